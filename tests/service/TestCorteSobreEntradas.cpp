// A power cut on a disk without power-safe overwrite while a booking appends
// to its journal the first entries after one of its flushes: the 512-byte
// sector (or the 4096-byte block) under them reads back as zeros, and the
// note of where the flushed entries end, written in place after that flush,
// is on the disk or lost. No flushed entry goes with them: the next start
// undoes the booking whole and books the file once, with one success, and
// holds nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "AmbienteTeste.h"
#include "ApoioServico.h"
#include "Apoio.h"
#include "Diario1.h"
#include "DiarioForjado.h"
#include "ApoioMorte.h"

namespace {

// A company of the kind and its file waiting.
struct InstalacaoComArquivo : Instalacao {
  explicit InstalacaoComArquivo(const Tipo& tipo) : Instalacao(tipo.sped) {
    t.inst.Importacao(nome, ServicoTeste::Arquivo(tipo.linhas));
  }
  std::string nome = "arquivo.SPEDQV";
};

const Tipo& compra() { static const Tipo t = tipos()[0]; return t; }
const Tipo& bombasTipo() { static const Tipo t = tipos()[1]; return t; }

bool doDiario(const std::string& caminho) {
  const std::string nome = TDiario::kNomeArquivo;
  return caminho.size() > nome.size() && caminho.compare(caminho.size() - nome.size(), nome.size(), nome) == 0;
}

// Counts the journal's flushes of a booking.
struct Descargas : AmbienteTeste {
  bool SincronizarArquivo(int fd) override {
    if (doDiario(CaminhoDe(fd))) ++descargas;
    return AmbienteTeste::SincronizarArquivo(fd);
  }
  int descargas = 0;
};

// The cut: once the journal's flush `descarga` (from 1) is done, the first
// write of entries after it is noted; at the journal's next flush or its
// rest, whichever comes first (until then nothing written since was on the
// disk), the `zerados` bytes around where that write went are zeros, the
// note is as that flush left it when `perderNota`, and the process ends.
struct Corte : AmbienteTeste {
  bool SincronizarArquivo(int fd) override {
    const std::string caminho = CaminhoDe(fd);
    if (doDiario(caminho)) {
      if (alvo >= 0) Cortar(caminho);
      if (++descargas == descarga) notaFirmada = Ler(caminho, diario_forjado::kBlocoForjado, kTamanhoNota);
    }
    return AmbienteTeste::SincronizarArquivo(fd);
  }
  int64_t EscreverArquivo(int fd, const void* dados, size_t tamanho, int64_t posicao) override {
    const std::string caminho = CaminhoDe(fd);
    if (doDiario(caminho) && descargas >= descarga) {
      if (alvo >= 0 && diario_forjado::escritaDoRepouso(dados, tamanho, posicao)) Cortar(caminho);
      if (alvo < 0 && posicao >= static_cast<int64_t>(2 * diario_forjado::kBlocoForjado)) alvo = posicao;
    }
    return AmbienteTeste::EscreverArquivo(fd, dados, tamanho, posicao);
  }
  static std::string Ler(const std::string& caminho, size_t posicao, size_t tamanho) {
    std::string bytes(tamanho, '\0');
    const int f = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC);
    if (f < 0 || ::pread(f, bytes.data(), tamanho, static_cast<off_t>(posicao)) != static_cast<ssize_t>(tamanho))
      _exit(5);
    ::close(f);
    return bytes;
  }
  [[noreturn]] void Cortar(const std::string& caminho) const {
    const int f = ::open(caminho.c_str(), O_WRONLY | O_CLOEXEC);
    const std::string zeros(static_cast<size_t>(zerados), '\0');
    if (f < 0 || ::pwrite(f, zeros.data(), zeros.size(), alvo / zerados * zerados) != zerados) _exit(5);
    if (perderNota && ::pwrite(f, notaFirmada.data(), notaFirmada.size(), diario_forjado::kBlocoForjado) !=
                          static_cast<ssize_t>(notaFirmada.size()))
      _exit(5);
    ::close(f);
    _exit(TFalhas{}.codigoSaida);
  }
  static constexpr size_t kTamanhoNota = diario_forjado::kFimNaNota + 8 + 4;
  int descarga = 0;
  int64_t zerados = 0;
  bool perderNota = false;
  int descargas = 0;
  int64_t alvo = -1;  // where the first entries after that flush went; -1: not yet
  std::string notaFirmada;
};

// The kind's file booked in a clean cycle, then with the cut at each flush
// of its journal, each size zeroed: the next start undoes the booking and
// books the file once.
void escrituraUmaVez(const Tipo& tipo, bool perderNota) {
  InstalacaoComArquivo limpa(tipo);
  Descargas contagem;
  limpa.Preparar(contagem);
  limpa.t.Criar()->TratarTimer();
  ASSERT_EQ(limpa.t.inst.Local(limpa.nome), "processados") << limpa.t.inst.Log();
  const Retrato referencia = limpa.Tabelas();
  ASSERT_GT(contagem.descargas, 1);
  int cortes = 0;
  for (int descarga = 1; descarga <= contagem.descargas; ++descarga)
    for (const int64_t zerados : {512, 4096}) {
      SCOPED_TRACE(std::string(tipo.nome) + ", descarga " + std::to_string(descarga) + " de " +
                   std::to_string(contagem.descargas) + ", " + std::to_string(zerados) + " bytes zerados" +
                   (perderNota ? ", nota perdida" : ", nota mantida"));
      InstalacaoComArquivo i(tipo);
      const pid_t filho = ::fork();
      ASSERT_GE(filho, 0);
      if (filho == 0) {
        Corte env;
        i.Preparar(env);
        env.descarga = descarga;
        env.zerados = zerados;
        env.perderNota = perderNota;
        i.t.Criar()->TratarTimer();
        _exit(0);
      }
      int estado = 0;
      ASSERT_EQ(::waitpid(filho, &estado, 0), filho);
      ASSERT_TRUE(WIFEXITED(estado));
      // No entries after the last flushes (the tables', the rest's): nothing to cut.
      const bool cortou = WEXITSTATUS(estado) == AmbienteTeste::TFalhas{}.codigoSaida;
      ASSERT_TRUE(cortou || WEXITSTATUS(estado) == 0) << WEXITSTATUS(estado);
      if (cortou) {
        ++cortes;
        ASSERT_EQ(i.t.inst.Local(i.nome), "importar");
      }

      AmbienteTeste env;
      i.Reiniciar(env);
      i.ConferirUmaVez(i.nome, tipo.mensagem, referencia);
      EXPECT_EQ(i.t.inst.Log().find("não desfeito"), std::string::npos) << i.t.inst.Log();
    }
  // The journal's first note, and the flush of the old bytes before the tables, at least.
  EXPECT_GE(cortes, 4);
}

// A journal whose header reads over no note of its booking (here the file
// cut inside the note's block, after a death as it was put to rest): the
// start neither plays it back as one that changed nothing nor removes it; the
// company waits, its file in the import folder, the line of the journal in
// the log, the tables as the death left them.
TEST(CorteSobreEntradas, CabecalhoSemNotaDaSuaEscrituracaoEspera) {
  const Tipo& tipo = compra();
  int escritas = 0;
  {
    InstalacaoComArquivo limpa(tipo);
    AmbienteTeste env;
    limpa.Preparar(env);
    env.falhas.filtro = TDiario::kNomeArquivo;
    limpa.t.Criar()->TratarTimer();
    ASSERT_EQ(limpa.t.inst.Local(limpa.nome), "processados") << limpa.t.inst.Log();
    escritas = env.escritas;
  }
  InstalacaoComArquivo i(tipo);
  ASSERT_TRUE(morreNaEscrita([&] {
    AmbienteTeste env;
    i.Preparar(env);
    env.falhas.filtro = TDiario::kNomeArquivo;
    env.falhas.sairNaEscrita = escritas;  // its rest
    i.t.Criar()->TratarTimer();
  }));
  const std::string diario = i.empresa + TDiario::kNomeArquivo;
  const std::string cortado = lerArquivo(diario).substr(0, diario_forjado::kBlocoForjado + 10);
  gravarArquivo(diario, cortado);
  const Retrato deixadas = i.Tabelas();
  AmbienteTeste env;
  i.Reiniciar(env);
  EXPECT_EQ(i.t.inst.Local(i.nome), "importar");
  EXPECT_EQ(ocorrencias(i.t.inst.Log(), "- Diário '" + diario +
                                            "' não desfeito: o seu cabeçalho foi lido, mas não o segue nota alguma "
                                            "da escrituração que o criou"),
            1u)
      << i.t.inst.Log();
  EXPECT_EQ(i.t.inst.Log().find("Escrituração interrompida desfeita"), std::string::npos) << i.t.inst.Log();
  EXPECT_EQ(i.Vezes(tipo.mensagem), 0u);
  EXPECT_EQ(i.Tabelas(), deixadas);
  EXPECT_EQ(lerArquivo(diario), cortado);
}

TEST(CorteSobreEntradas, CompraComANotaNoDiscoEscrituradaUmaVez) { escrituraUmaVez(compra(), false); }

TEST(CorteSobreEntradas, CompraSemANotaEscrituradaUmaVez) { escrituraUmaVez(compra(), true); }

TEST(CorteSobreEntradas, BombasComANotaNoDiscoEscrituradasUmaVez) { escrituraUmaVez(bombasTipo(), false); }

TEST(CorteSobreEntradas, BombasSemANotaEscrituradasUmaVez) { escrituraUmaVez(bombasTipo(), true); }

}  // namespace
