// A booking's changes held until its close: every handle of a file reads them
// while the disk keeps the file as it was, the file's state moves with each of
// them, and once kept the state the engine last saw still tells the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "Ambiente1.h"
#include "Apoio.h"
#include "Arquivos1.h"
#include "Diario1.h"

namespace {

using A = TAcessoArquivo;
using C = TCompartilhamento;

class DiarioRetido : public ::testing::Test {
 protected:
  void SetUp() override {
    ambienteSistema().SetCaminhoExecutavel(programa.Texto() + "/servico");
    raiz = pasta.Texto() + "/";
    gravarArquivo(raiz + "T.PD", std::string(9000, 'a') + std::string(3000, 'b'));
  }
  void TearDown() override { ambienteSistema().SetCaminhoExecutavel(""); }
  static std::string ler(TArquivoCompartilhado& a) {
    std::string s(static_cast<size_t>(std::max<int64_t>(a.Tamanho(), 0)), '\0');
    EXPECT_EQ(a.LerEm(0, s.data(), s.size()), static_cast<int64_t>(s.size()));
    return s;
  }
  PastaTemporaria programa;
  PastaTemporaria pasta;
  std::string raiz;
};

// The host's own writes, each taking at most 1000 bytes of the parts it is
// given, as a host may.
class AmbienteCurto : public TAmbienteSistema {
 public:
  int64_t EscreverPartes(int fd, std::span<const iovec> partes, int64_t posicao) override {
    std::vector<iovec> ate;
    size_t resta = 1000;
    for (const iovec& p : partes) {
      if (resta == 0) break;
      ate.push_back({p.iov_base, std::min(resta, p.iov_len)});
      resta -= ate.back().iov_len;
    }
    return TAmbienteSistema::EscreverPartes(fd, ate, posicao);
  }
};

// The same writes and cuts, across pages and past the end, on a file under
// the journal and on a copy outside it: each read of the held file gives what
// the copy holds, the disk keeps the old file until the close, and the close
// leaves the copy's bytes, also when the host writes less than asked. Also
// over a wider file, where tiny writes far apart and long ones that span,
// join or split the runs they meet alternate.
TEST_F(DiarioRetido, LeiturasVeemAsMudancasEODiscoSoNoFim) {
  const std::string original = lerArquivo(raiz + "T.PD");
  PastaTemporaria fora;
  const std::string copia = fora.Texto() + "/T.PD";
  gravarArquivo(copia, original);
  AmbienteCurto curto;
  curto.SetCaminhoExecutavel(programa.Texto() + "/servico");
  const struct {
    const char* caso;
    bool concluir;
    bool curtas;
    uint32_t alcance;  // positions below it
    uint32_t maior;    // the longest write
  } casos[] = {{"concluída", true, false, 20000, 6000},
               {"desfeita", false, false, 20000, 6000},
               {"concluída em escritas curtas", true, true, 20000, 6000},
               {"concluída, escritas esparsas e longas", true, false, 300000, 90000},
               {"desfeita, escritas esparsas e longas", false, false, 300000, 90000}};
  for (const auto& [caso, concluir, curtas, alcance, maior] : casos) {
    SCOPED_TRACE(caso);
    definirAmbiente(curtas ? &curto : nullptr);
    gravarArquivo(raiz + "T.PD", original);
    gravarArquivo(copia, original);
    std::mt19937 aleatorio(7);
    TDiario d(raiz);
    ASSERT_TRUE(d.Iniciar());
    {
      TArquivoCompartilhado t, c, leitor;
      ASSERT_TRUE(t.Abrir(raiz + "T.PD", A::LeituraEscrita, C::NegarEscrita, false));
      ASSERT_TRUE(c.Abrir(copia, A::LeituraEscrita, C::NegarEscrita, false));
      ASSERT_TRUE(leitor.Abrir(raiz + "T.PD", A::Leitura, C::Livre, false));
      for (int i = 0; i < 300; ++i) {
        SCOPED_TRACE("passo " + std::to_string(i));
        const int64_t posicao = static_cast<int64_t>(aleatorio() % alcance);
        if (aleatorio() % 5 == 0) {
          ASSERT_TRUE(t.Truncar(posicao));
          ASSERT_TRUE(c.Truncar(posicao));
        } else {
          const uint32_t ate = alcance > 20000 && aleatorio() % 3 == 0 ? 16 : maior;
          const std::string bytes(aleatorio() % ate + 1, static_cast<char>('c' + i % 20));
          ASSERT_TRUE(t.Posicionar(posicao) && t.EscreverTudo(bytes.data(), bytes.size()));
          ASSERT_TRUE(c.Posicionar(posicao) && c.EscreverTudo(bytes.data(), bytes.size()));
        }
        ASSERT_EQ(leitor.PosicionarFim(), c.Tamanho());
        ASSERT_EQ(ler(leitor), ler(c));
        // A read that starts inside and runs past the end, as a table's last record.
        char fim[64];
        const int64_t perto = std::max<int64_t>(c.Tamanho() - 10, 0);
        ASSERT_EQ(t.LerEm(perto, fim, sizeof fim), c.Tamanho() - perto);
      }
      EXPECT_EQ(lerArquivo(raiz + "T.PD"), original);
    }
    EXPECT_FALSE(d.GetFalhou()) << d.GetErro();
    if (concluir) {
      ASSERT_TRUE(d.Concluir());
      EXPECT_EQ(lerArquivo(raiz + "T.PD"), lerArquivo(copia));
    } else {
      ASSERT_TRUE(d.Desfazer());
      EXPECT_EQ(lerArquivo(raiz + "T.PD"), original);
    }
  }
  definirAmbiente(nullptr);
}

// The host's own reads, their bytes counted.
class AmbienteLeituras : public TAmbienteSistema {
 public:
  int64_t LerArquivo(int fd, void* destino, size_t tamanho, int64_t posicao) override {
    const int64_t n = TAmbienteSistema::LerArquivo(fd, destino, tamanho, posicao);
    if (n > 0) lidos += n;
    return n;
  }
  int64_t lidos = 0;
};

// A write that covers a page in part reads from the disk only the bytes of
// that page it leaves, and none past the file's end: a tail rewritten to the
// end, as an index's, reads the start of its first page only. The file reads
// as the write leaves it, and so it is after the close.
TEST_F(DiarioRetido, EscritaLeDoDiscoSoOQueDeixaDasPaginas) {
  const std::string original = lerArquivo(raiz + "T.PD");  // 12000 bytes
  AmbienteLeituras contador;
  contador.SetCaminhoExecutavel(programa.Texto() + "/servico");
  struct TRestaurar {
    ~TRestaurar() { definirAmbiente(nullptr); }
  } restaurar;
  const struct {
    const char* caso;
    int64_t posicao;
    size_t tamanho;
    int64_t lidos;
  } casos[] = {{"até depois do fim, do meio de uma página", 5000, 7004, 5000 - 4096},
               {"dentro de uma página", 5000, 10, 4096},
               {"do começo de uma página ao meio dela", 8192, 808, 12000 - 9000},
               {"páginas inteiras", 4096, 4096, 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    gravarArquivo(raiz + "T.PD", original);
    definirAmbiente(&contador);
    TDiario d(raiz);
    ASSERT_TRUE(d.Iniciar());
    std::string esperado = original;
    const std::string bytes(c.tamanho, 'x');
    esperado.resize(std::max(esperado.size(), static_cast<size_t>(c.posicao) + c.tamanho));
    esperado.replace(static_cast<size_t>(c.posicao), c.tamanho, bytes);
    {
      TArquivoCompartilhado t;
      ASSERT_TRUE(t.Abrir(raiz + "T.PD", A::LeituraEscrita, C::NegarEscrita, false));
      contador.lidos = 0;
      ASSERT_TRUE(t.Posicionar(c.posicao) && t.EscreverTudo(bytes.data(), bytes.size()));
      EXPECT_EQ(contador.lidos, c.lidos);
      EXPECT_EQ(ler(t), esperado);
    }
    ASSERT_TRUE(d.Concluir()) << d.GetErro();
    definirAmbiente(nullptr);
    EXPECT_EQ(lerArquivo(raiz + "T.PD"), esperado);
  }
}

// Each held change tells a new state, by handle and by name alike; once kept,
// the file tells the last of them until another program writes it.
TEST_F(DiarioRetido, EstadoMudaACadaMudancaEFicaDepoisDeConcluida) {
  const std::string nome = raiz + "T.PD";
  TEstadoArquivo antes, visto, porNome;
  ASSERT_TRUE(estadoArquivo(nome, antes));
  {
    TDiario d(raiz);
    ASSERT_TRUE(d.Iniciar());
    TArquivoCompartilhado t;
    ASSERT_TRUE(t.Abrir(nome, A::LeituraEscrita, C::NegarEscrita, false));
    TEstadoArquivo anterior = antes;
    for (int64_t posicao : {int64_t{10}, int64_t{10}, int64_t{12000}}) {
      ASSERT_TRUE(t.Posicionar(posicao) && t.EscreverTudo("xy", 2));
      ASSERT_TRUE(t.Estado(visto));
      ASSERT_TRUE(estadoArquivo(nome, porNome));
      EXPECT_EQ(porNome, visto);
      EXPECT_NE(visto, anterior);
      EXPECT_GT(visto.modificado, anterior.modificado);
      EXPECT_EQ(visto.tamanho, std::max<int64_t>(12000, posicao + 2));
      anterior = visto;
    }
    ASSERT_TRUE(t.Truncar(5));
    ASSERT_TRUE(t.Estado(visto));
    EXPECT_EQ(visto.tamanho, 5);
    t.Fechar();
    ASSERT_TRUE(d.Concluir());
  }
  ASSERT_TRUE(estadoArquivo(nome, porNome));
  EXPECT_EQ(porNome, visto);
  TArquivoCompartilhado k;
  ASSERT_TRUE(k.Abrir(nome, A::LeituraEscrita, C::NegarEscrita, false));
  TEstadoArquivo peloHandle;
  ASSERT_TRUE(k.Estado(peloHandle));
  EXPECT_EQ(peloHandle, visto);
  EXPECT_EQ(lerArquivo(nome), std::string(5, 'a'));
  // Another program's write: the file's own state again.
  ASSERT_TRUE(k.Posicionar(5) && k.EscreverTudo("K", 1));
  ASSERT_TRUE(estadoArquivo(nome, porNome));
  EXPECT_NE(porNome, visto);
  EXPECT_EQ(porNome.tamanho, 6);
}

}  // namespace
