// The kept bytes of the message file's last block: what another program
// wrote there is neither written over at the start nor left unguarded, and
// what a cut broke of the service's own append is put back or taken out.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../record_files/ApoioTabela.h"
#include "AmbienteSetorZerado.h"
#include "TColecaoMensagens1.h"

namespace {

using namespace interligacao;

// The host's run after a power cut: another boot.
constexpr const char* kDepoisDaQueda = "3f1c0a52-0000-4000-8000-depoisdaqueda";

// The environment of a run that starts as the one before it, or after a power cut.
class AmbienteInicio : public AmbienteTeste {
 public:
  explicit AmbienteInicio(bool queda) {
    caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
    if (queda) inicializacao = kDepoisDaQueda;
  }
};

// A power cut under an append whose records reach the disk as zeros while
// the file's size and the kept file do: every write into the watched file
// after `descargasAntes` of its flushes lands on the disk as zeros (the
// first one with the `zerados` bytes around its start), while the process
// reads back what it wrote, as from the page cache; the file's next flush
// ends the process.
class AmbienteBytesPerdidos : public AmbienteTeste {
 public:
  std::string nome = "INTERLIG.PD";
  int descargasAntes = 0;
  int64_t zerados = 512;

  int64_t EscreverArquivo(int fd, const void* dados, size_t tamanho, int64_t posicao) override {
    if (posicao < 0 || !Vigiado(fd) || descargas_ < descargasAntes)
      return AmbienteTeste::EscreverArquivo(fd, dados, tamanho, posicao);
    if (!zerou_) {
      zerou_ = true;
      inicio_ = posicao / zerados * zerados;
      sombra_.assign(static_cast<size_t>(posicao - inicio_), '\0');
      if (AmbienteTeste::LerArquivo(fd, sombra_.data(), sombra_.size(), inicio_) != static_cast<int64_t>(sombra_.size()))
        _exit(5);
    }
    const auto onde = static_cast<size_t>(posicao - inicio_);
    if (sombra_.size() < onde + tamanho) sombra_.resize(onde + tamanho, '\0');
    sombra_.replace(onde, tamanho, static_cast<const char*>(dados), tamanho);
    const std::string zeros(sombra_.size() - static_cast<size_t>(posicao - inicio_), '\0');
    const std::string antes(static_cast<size_t>(posicao - inicio_), '\0');
    if (AmbienteTeste::EscreverArquivo(fd, (antes + zeros).data(), antes.size() + zeros.size(), inicio_) !=
        static_cast<int64_t>(antes.size() + zeros.size()))
      _exit(5);
    return static_cast<int64_t>(tamanho);
  }
  int64_t LerArquivo(int fd, void* destino, size_t tamanho, int64_t posicao) override {
    const int64_t n = AmbienteTeste::LerArquivo(fd, destino, tamanho, posicao);
    if (n <= 0 || !zerou_ || !Vigiado(fd)) return n;
    for (int64_t p = std::max(posicao, inicio_); p < std::min(posicao + n, inicio_ + static_cast<int64_t>(sombra_.size())); ++p)
      static_cast<char*>(destino)[p - posicao] = sombra_[static_cast<size_t>(p - inicio_)];
    return n;
  }
  bool SincronizarArquivo(int fd) override {
    if (Vigiado(fd)) {
      if (zerou_) _exit(falhas.codigoSaida);
      ++descargas_;
    }
    return AmbienteTeste::SincronizarArquivo(fd);
  }

 private:
  bool Vigiado(int fd) const {
    const std::string c = CaminhoDe(fd);
    return c.size() > nome.size() && c.compare(c.size() - nome.size(), nome.size(), nome) == 0 &&
           c[c.size() - nome.size() - 1] == '/';
  }
  int descargas_ = 0;
  bool zerou_ = false;
  int64_t inicio_ = 0;  // what the process reads back from here on, as it wrote it
  std::string sombra_;
};

class TesteFimInterligacao : public apoio_tabela::TesteTabela {
 protected:
  void SetUp() override {
    TesteTabela::SetUp();
    std::filesystem::create_directory(pasta_.Caminho() / "DADOSGERAIS");
  }
  std::string Interligacao() const { return Pasta() + "DADOSGERAIS/INTERLIG.PD"; }
  std::string Setor() const { return Pasta() + "Bin/INTERLIG.setor"; }
  // A run of the service: its queue on the kept files beside the program.
  void Iniciar(TInterligacoesPendentes& p) const {
    p.GuardarEm(ambiente(), Pasta() + "Bin/INTERLIG.pendentes", Setor());
  }
  // A framed record of the text, as any program gives it.
  static std::string Registro(const std::string& texto) {
    std::string r(kTamanho, '\0');
    r[kInicio] = '*';
    r[kFim] = '*';
    r.replace(kMensagem, texto.size(), texto);
    return r;
  }
  // One run that gives the texts, one append each.
  void Dar(const std::vector<std::string>& textos) const {
    TInterligacoesPendentes p;
    Iniciar(p);
    for (const std::string& t : textos) p.Gravar(Registro(t), t, ambiente());
  }
  // A run that gives the text and is cut under its append: the sector (or
  // block) of `zerados` bytes under the write read back as zeros. True when it died there.
  bool MorreAoDar(const std::string& texto, int64_t zerados) const {
    return morreNaEscrita([&] {
      AmbienteSetorZerado env;
      env.caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
      env.nome = "INTERLIG.PD";
      env.zerados = zerados;
      TInterligacoesPendentes p;
      Iniciar(p);
      p.Gravar(Registro(texto), texto, env);
    });
  }
  // The next run's start, after a power cut or not, leaves the file as
  // `esperado`, and its next record goes after it.
  void ProximaExecucaoDeixa(const std::string& esperado, bool queda, const std::string& texto) const {
    AmbienteInicio env(queda);
    TInterligacoesPendentes p;
    Iniciar(p);
    EXPECT_EQ(lerArquivo(Interligacao()), esperado) << Log();
    p.Gravar(Registro(texto), texto, ambiente());
    EXPECT_EQ(lerArquivo(Interligacao()), esperado + Registro(texto)) << Log();
  }
  // Whether the file holds whole records only, each of the given ones at most once.
  static ::testing::AssertionResult SoRegistrosInteiros(const std::string& bytes, const std::vector<std::string>& textos) {
    if (bytes.size() % kTamanho != 0) return ::testing::AssertionFailure() << bytes.size() << " bytes";
    std::map<std::string, int> vezes;
    for (size_t p = 0; p < bytes.size(); p += kTamanho) {
      const std::string r = bytes.substr(p, kTamanho);
      const std::string texto(r.c_str() + kMensagem.posicao);
      if (r != Registro(texto) || std::find(textos.begin(), textos.end(), texto) == textos.end())
        return ::testing::AssertionFailure() << "registro " << p / kTamanho << " quebrado";
      if (++vezes[texto] > 1) return ::testing::AssertionFailure() << texto << " duas vezes";
    }
    return ::testing::AssertionSuccess();
  }
};

// Between two runs another program rewrote the file (emptied it and gave its
// own records) or appended to it: the start leaves its bytes as they are,
// and a cut under the next append gives them back whole too.
TEST_F(TesteFimInterligacao, OQueOutroProgramaGravouNaoESobrescritoEFicaGuardado) {
  const struct {
    const char* nome;
    bool reescrito;  // else appended
  } casos[] = {{"reescrito", true}, {"acrescentado", false}};
  for (const auto& caso : casos)
    for (const int64_t zerados : {512, 4096}) {
      SCOPED_TRACE(std::string(caso.nome) + ", " + std::to_string(zerados) + " bytes zerados");
      std::filesystem::remove(Interligacao());
      {
        TInterligacoesPendentes p;
        Iniciar(p);
        p.Gravar(Registro("A"), "A", ambiente());
      }
      const std::string outro = caso.reescrito ? Registro("B longo") + Registro("B2") : Registro("A") + Registro("P");
      gravarArquivo(Interligacao(), outro);
      {
        TInterligacoesPendentes p;  // the start: nothing put back over the other program's bytes
        Iniciar(p);
        EXPECT_EQ(lerArquivo(Interligacao()), outro);
      }
      ASSERT_TRUE(MorreAoDar("C", zerados));
      ASSERT_NE(lerArquivo(Interligacao()).substr(0, outro.size()), outro);
      ProximaExecucaoDeixa(outro, true, "D");
    }
}

// Zeros are another program's as much as a cut's: a record of the service's
// blanked with zeros, or a record of zeros appended, between two runs (the
// host restarted in between or not) stays as it is, and the next record
// goes after it.
TEST_F(TesteFimInterligacao, ZerosDeOutroProgramaFicamComoEstao) {
  const struct {
    const char* nome;
    size_t branco;  // the record blanked; past the last: a record of zeros appended
  } casos[] = {{"o último registro zerado", 1}, {"o primeiro registro zerado", 0}, {"registro de zeros acrescentado", 2}};
  for (const auto& caso : casos)
    for (const bool queda : {false, true}) {
      SCOPED_TRACE(std::string(caso.nome) + (queda ? ", depois de uma queda de energia" : ""));
      std::filesystem::remove(Interligacao());
      Dar({"A", "B"});
      std::string outro = lerArquivo(Interligacao());
      ASSERT_EQ(outro, Registro("A") + Registro("B"));
      if (caso.branco * kTamanho < outro.size())
        outro.replace(caso.branco * kTamanho, kTamanho, std::string(kTamanho, '\0'));
      else
        outro += std::string(kTamanho, '\0');
      gravarArquivo(Interligacao(), outro);

      ProximaExecucaoDeixa(outro, queda, "C");
    }
}

// A run that died in the middle of an append (the host still up) leaves
// nothing that answers for the file once the next start has seen it: what
// another program appends afterwards, zeros included, stays through a later
// power cut.
TEST_F(TesteFimInterligacao, AcrescimoInterrompidoPorMorteNaoRespondeDepoisDoInicio) {
  Dar({"A"});
  ASSERT_TRUE(morreNaEscrita([&] {
    AmbienteInicio env(false);
    env.falhas.filtro = "INTERLIG.PD";
    env.falhas.sairNaEscrita = 1;
    Dar({"B"});
  }));
  ASSERT_EQ(lerArquivo(Interligacao()), Registro("A"));
  {
    TInterligacoesPendentes p;  // the next start, the host still up
    Iniciar(p);
  }
  const std::string outro = Registro("A") + Registro("K") + std::string(kTamanho, '\0');
  gravarArquivo(Interligacao(), outro);
  ProximaExecucaoDeixa(outro, true, "C");
}

// A boot id that cannot be read (no /proc, no descriptor left) proves no
// restart: after a death of a run that could not read it, the next start,
// the host still up, cuts none of the records the dead run wrote.
TEST_F(TesteFimInterligacao, InicializacaoIlegivelNaoPassaPorQuedaDeEnergia) {
  class SemInicializacao : public AmbienteInicio {
   public:
    SemInicializacao() : AmbienteInicio(false) {}
    std::string IdentificadorInicializacao() const override { return std::string(); }
  };
  Dar({"A"});
  ASSERT_TRUE(morreNaEscrita([&] {
    SemInicializacao env;
    env.falhas.filtro = "INTERLIG.PD";
    env.falhas.sairNaEscrita = 2;  // B written whole, the death at C's write
    TInterligacoesPendentes p;
    Iniciar(p);
    TInterligacoesPendentes::TLote lote(p);  // one append: B's end not told yet
    p.Gravar(Registro("B"), "B", env);
    p.Gravar(Registro("C"), "C", env);
  }));
  ASSERT_EQ(lerArquivo(Interligacao()), Registro("A") + Registro("B"));
  ProximaExecucaoDeixa(Registro("A") + Registro("B"), false, "D");
}

// A kept file that reads but cannot be written (a read-only disk): its slot
// could never be replaced, so it answers for nothing. A run dies in the
// middle of an append; the next ones, the first in the same run of the host
// and the second after a restart, find the kept file read-only: every record
// written since stays.
TEST_F(TesteFimInterligacao, SetorQueNaoSeGravaNaoRespondeDeNovo) {
  Dar({"A"});
  ASSERT_TRUE(morreNaEscrita([&] {
    AmbienteInicio env(false);
    env.falhas.filtro = "INTERLIG.PD";
    env.falhas.sairNaEscrita = 2;  // C written whole, the death at X's write
    TInterligacoesPendentes p;
    Iniciar(p);
    TInterligacoesPendentes::TLote lote(p);
    p.Gravar(Registro("C"), "C", env);
    p.Gravar(Registro("X"), "X", env);
  }));
  std::string esperado = Registro("A") + Registro("C");
  ASSERT_EQ(lerArquivo(Interligacao()), esperado);
  for (const bool queda : {false, true}) {
    SCOPED_TRACE(queda ? "depois de uma queda de energia" : "no mesmo funcionamento do computador");
    AmbienteInicio env(queda);
    env.falhas.somenteLeitura = Setor();
    TInterligacoesPendentes p;
    Iniciar(p);
    const std::string texto = queda ? "E" : "D";
    p.Gravar(Registro(texto), texto, env);
    esperado += Registro(texto);
    EXPECT_EQ(lerArquivo(Interligacao()), esperado) << Log();
  }
}

// A slot taken before another program emptied or removed the message file
// answers for nothing in the file's next life: a cut under the first append
// to it after that writes none of the old bytes back.
TEST_F(TesteFimInterligacao, SalaDeAntesDoArquivoEsvaziadoNaoEReposta) {
  for (const bool removido : {false, true})
    for (const int64_t zerados : {512, 4096}) {
      SCOPED_TRACE(std::string(removido ? "removido" : "esvaziado") + ", " + std::to_string(zerados) + " bytes zerados");
      std::filesystem::remove(Interligacao());
      Dar({"A"});
      if (removido)
        std::filesystem::remove(Interligacao());
      else
        gravarArquivo(Interligacao(), "");
      ASSERT_TRUE(MorreAoDar("C", zerados));

      ProximaExecucaoDeixa(std::string(), true, "D");
    }
}

// Another installation's kept file copied in over this one's, after a cut
// zeroed the end block of this installation's message file: none of its
// bytes are written into it.
TEST_F(TesteFimInterligacao, SetorDeOutraInstalacaoNaoEscreveNada) {
  for (const int64_t zerados : {512, 4096}) {
    SCOPED_TRACE(std::to_string(zerados) + " bytes zerados");
    const std::string esta = Pasta() + "esta" + std::to_string(zerados) + "/";
    const std::string outra = Pasta() + "outra" + std::to_string(zerados) + "/";
    for (const std::string& raiz : {esta, outra}) {
      std::filesystem::create_directories(raiz + "Bin");
      std::filesystem::create_directories(raiz + "DADOSGERAIS");
    }
    auto em = [](const std::string& raiz) { ambienteSistema().SetCaminhoExecutavel(raiz + "Bin/servico"); };
    auto iniciar = [](const std::string& raiz, TInterligacoesPendentes& p) {
      p.GuardarEm(ambiente(), raiz + "Bin/INTERLIG.pendentes", raiz + "Bin/INTERLIG.setor");
    };
    em(outra);
    {
      TInterligacoesPendentes p;
      iniciar(outra, p);
      p.Gravar(Registro("compra_3.SPEDQV Escriturado com sucesso"), "X", ambiente());
      p.Gravar(Registro("X2"), "X2", ambiente());
    }
    em(esta);
    {
      TInterligacoesPendentes p;
      iniciar(esta, p);
      p.Gravar(Registro("E1"), "E1", ambiente());
    }
    ASSERT_TRUE(morreNaEscrita([&] {
      AmbienteSetorZerado env;
      env.caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
      env.nome = "INTERLIG.PD";
      env.zerados = zerados;
      TInterligacoesPendentes p;
      iniciar(esta, p);
      p.Gravar(Registro("E2"), "E2", env);
    }));
    std::filesystem::copy_file(outra + "Bin/INTERLIG.setor", esta + "Bin/INTERLIG.setor",
                               std::filesystem::copy_options::overwrite_existing);
    const std::string antes = lerArquivo(esta + "DADOSGERAIS/INTERLIG.PD");

    AmbienteInicio env(true);
    TInterligacoesPendentes p;
    iniciar(esta, p);
    const std::string depois = lerArquivo(esta + "DADOSGERAIS/INTERLIG.PD");
    EXPECT_EQ(depois, antes) << lerArquivo(esta + "Bin/Logservico.txt");
    EXPECT_EQ(depois.find("compra_3"), std::string::npos);
    EXPECT_EQ(lerArquivo(outra + "DADOSGERAIS/INTERLIG.PD"),
              Registro("compra_3.SPEDQV Escriturado com sucesso") + Registro("X2"));
    em(Pasta());
  }
}

// One import file's records, one write each, flushed together: a cut during
// the second write (zeroing the sector that holds the first one's end), or
// one that keeps the file's size and the kept file but not the records'
// bytes, leaves each record whole or absent and the records flushed before
// whole; the next record goes after them.
TEST_F(TesteFimInterligacao, CorteNaGravacaoDeUmArquivoDeixaRegistrosInteirosOuNenhum) {
  const std::vector<std::string> textos = {"A", "B1", "B2", "B3", "D"};
  const struct {
    const char* nome;
    bool perdidos;  // the records' bytes lost, else a cut at the second write
  } casos[] = {{"na segunda escrita", false}, {"tamanho e cópia sem os bytes", true}};
  for (const auto& caso : casos)
    for (const int64_t zerados : {512, 4096}) {
      SCOPED_TRACE(std::string(caso.nome) + ", " + std::to_string(zerados) + " bytes zerados");
      std::filesystem::remove(Interligacao());
      Dar({"A"});
      auto gravarLote = [&](TAmbiente& env) {
        TInterligacoesPendentes p;
        Iniciar(p);
        TInterligacoesPendentes::TLote lote(p);
        for (const char* t : {"B1", "B2", "B3"}) p.Gravar(Registro(t), t, env);
      };
      ASSERT_TRUE(morreNaEscrita([&] {
        if (caso.perdidos) {
          AmbienteBytesPerdidos env;
          env.caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
          env.zerados = zerados;
          gravarLote(env);
        } else {
          AmbienteSetorZerado env;
          env.caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
          env.nome = "INTERLIG.PD";
          env.zerados = zerados;
          env.escritasAntes = 1;
          gravarLote(env);
        }
      }));
      ASSERT_FALSE(SoRegistrosInteiros(lerArquivo(Interligacao()), textos));  // the cut broke some

      AmbienteInicio env(true);
      TInterligacoesPendentes p;
      Iniciar(p);
      const std::string depois = lerArquivo(Interligacao());
      EXPECT_EQ(depois.substr(0, kTamanho), Registro("A")) << Log();
      EXPECT_TRUE(SoRegistrosInteiros(depois, textos)) << Log();
      p.Gravar(Registro("D"), "D", ambiente());
      EXPECT_EQ(lerArquivo(Interligacao()), depois + Registro("D"));
    }
}

// A kept file that cannot be used (left by a run as root, a FIFO, a folder,
// a link, a link to nothing) holds no message back: they go into the
// message file, with one line that names it and what to do.
TEST_F(TesteFimInterligacao, SetorInutilizavelNaoRetemMensagens) {
  const struct {
    const char* nome;
    const char* conselho;
  } casos[] = {{"de outra conta", "Dê ao usuário do serviço acesso ao arquivo."},
               {"FIFO", kConselhoNaoRegular},
               {"pasta", kConselhoNaoRegular},
               {"ligação", kConselhoNaoRegular},
               {"ligação para nada", kConselhoNaoRegular}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    std::filesystem::remove(Interligacao());
    std::filesystem::remove_all(Setor());
    std::filesystem::remove(Pasta() + "Bin/Logservico.txt");
    AmbienteInicio env(false);
    const std::string nome(caso.nome);
    if (nome == "de outra conta") {
      gravarArquivo(Setor(), std::string(100, 'x'));
      env.DeOutraConta(Setor());
    } else if (nome == "FIFO") {
      ASSERT_EQ(::mkfifo(Setor().c_str(), 0600), 0);
    } else if (nome == "pasta") {
      std::filesystem::create_directory(Setor());
    } else {
      gravarArquivo(Pasta() + "alvo", "alvo");
      std::filesystem::create_symlink(Pasta() + (nome == "ligação" ? "alvo" : "nada"), Setor());
    }
    {
      TInterligacoesPendentes p;
      Iniciar(p);
      p.Gravar(Registro("A"), "A", env);
      p.Gravar(Registro("B"), "B", env);
      EXPECT_EQ(p.Quantidade(), 0u);
    }
    EXPECT_EQ(lerArquivo(Interligacao()), Registro("A") + Registro("B")) << Log();
    const std::string log = Log();
    const std::string linha = "Não foi possível usar " + Setor() + ": ";
    const size_t onde = log.find(linha);
    ASSERT_NE(onde, std::string::npos) << log;
    EXPECT_EQ(log.find(linha, onde + 1), std::string::npos) << log;
    EXPECT_NE(log.find(caso.conselho, onde), std::string::npos) << log;
    // What stands there stays as it is.
    if (nome == "ligação") {
      EXPECT_EQ(lerArquivo(Pasta() + "alvo"), "alvo");
    }
    if (nome == "FIFO") {
      EXPECT_TRUE(std::filesystem::is_fifo(Setor()));
    }
    std::filesystem::remove(Pasta() + "alvo");
  }
}

}  // namespace
