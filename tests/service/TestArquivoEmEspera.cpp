// A file that waits for the company's disk (result 1) cycle after cycle: its
// messages name it, in INTERLIG.PD and on the message line, and are given once
// while it waits with the same ones, again when they or its result change.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "AmbienteTeste.h"
#include "ApoioServico.h"
#include "Diario1.h"
#include "OuvinteTcp.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// A company of KESH's files, booked by the service's own handlers, with its
// faults injected by a test environment.
struct Empresa {
  Empresa() {
    t.dadosReais = true;
    t.despachoReal = true;
    gravarEmpresaTeste(t.inst.Kesh(), 0, {0, 20221231});
    pasta = t.inst.Kesh().Pasta(t.inst.Kesh().PastaKeshEmpresa("0001"));
  }
  // The environment's faults fall on the company's files only; flushes are counted.
  void Preparar(AmbienteTeste& env) const {
    env.caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
    env.momento = ambienteSistema().Agora();
    env.falhas.filtro = pasta;
    env.falhas.semSincronizar = true;
  }
  // What INTERLIG.PD holds, per file name, in order.
  std::map<std::string, std::vector<std::string>> PorArquivo() const {
    std::map<std::string, std::vector<std::string>> r;
    for (const auto& m : t.inst.Mensagens()) r[m.NomeArquivo].push_back(m.Texto);
    return r;
  }
  ServicoTeste t;
  std::string pasta;
};

// The test purchase under another ID_UNICO.
std::string compraDeId(const std::string& id) {
  auto linhas = arquivoCompra();
  linhas[0].replace(linhas[0].find("|ID-1|"), 6, "|" + id + "|");
  return ServicoTeste::Arquivo(linhas);
}

// A booking killed in the middle leaves the company's journal, and the
// company's folder turns read-only, so that the journal cannot be played back: the
// company's two files wait with the message the load of the company data adds,
// each named by its file in INTERLIG.PD and by its ID_UNICO on the line, given
// once over three cycles, with one log line of each file's wait and one of the journal's.
TEST(ArquivoEmEspera, DiarioQueNaoSeDesfazNomeiaCadaArquivoUmaVez) {
  int escritas = 0;
  {
    Empresa medida;
    AmbienteTeste env;
    medida.Preparar(env);
    ASSERT_EQ(medida.t.Processar("medida.SPEDQV", ServicoTeste::Arquivo()), resultado::kGravado);
    escritas = env.escritas;
  }
  Empresa e;
  ASSERT_TRUE(morreNaEscrita([&] {
    AmbienteTeste env;
    e.Preparar(env);
    env.falhas.sairNaEscrita = escritas - 1;
    e.t.Processar("morta.SPEDQV", ServicoTeste::Arquivo());
  }));
  ASSERT_TRUE(fs::exists(e.pasta + TDiario::kNomeArquivo));
  fs::remove(e.t.inst.Dados() / "INTERLIG.PD");
  fs::remove(e.t.inst.Importar() / "morta.SPEDQV");
  e.t.inst.Importacao("a.SPEDQV", compraDeId("ID-A"));
  e.t.inst.Importacao("b.SPEDQV", compraDeId("ID-B"));
  OuvinteTcp ouvinte;
  e.t.inst.GravarConfig("[SOCKET]\r\nEndereco=127.0.0.1\r\nPorta=" + ouvinte.PortaTexto() +
                        "\r\nEnviar=sim\r\n[GERAL]\r\nIniciarGaro=nao\r\n");
  std::string linha;
  {
    AmbienteTeste env;
    e.Preparar(env);
    env.falhas.somenteLeitura = e.pasta;
    auto s = e.t.Criar();
    for (int ciclo = 0; ciclo < 3; ++ciclo) {
      s->TratarTimer();
      if (ciclo == 0) {
        ASSERT_TRUE(ouvinte.Aceitar());
      }
    }
    bombearAte(lacoPrincipal(), [&] {
      linha += ouvinte.LerDisponivel();
      return ocorrencias(linha, "GRAVAR$") >= 2;
    });
    linha += ouvinte.LerDisponivel();
  }
  EXPECT_EQ(e.t.inst.Local("a.SPEDQV"), "importar");
  EXPECT_EQ(e.t.inst.Local("b.SPEDQV"), "importar");
  const std::string adiada = "Escrituração adiada: Diário '" + e.pasta + TDiario::kNomeArquivo + "' não desfeito: ";
  const auto porArquivo = e.PorArquivo();
  EXPECT_EQ(porArquivo.count(""), 0u) << "a message without its file's name";
  for (const char* nome : {"a.SPEDQV", "b.SPEDQV"}) {
    SCOPED_TRACE(nome);
    ASSERT_EQ(porArquivo.count(nome), 1u);
    const std::vector<std::string>& textos = porArquivo.at(nome);
    ASSERT_EQ(textos.size(), 1u) << ::testing::PrintToString(textos);
    EXPECT_EQ(textos[0].rfind(adiada, 0), 0u) << textos[0];
    EXPECT_EQ(ocorrencias(e.t.inst.Log(), std::string("Arquivo \"") + nome + "\": resultado 1."), 1u);
  }
  // The line's second field is the file's ID_UNICO: one line each.
  EXPECT_EQ(ocorrencias(linha, "GRAVAR$"), 2u) << linha;
  EXPECT_EQ(ocorrencias(linha, "GRAVAR$ID-A$DOCUMENTO$"), 1u) << linha;
  EXPECT_EQ(ocorrencias(linha, "GRAVAR$ID-B$DOCUMENTO$"), 1u) << linha;
  EXPECT_EQ(ocorrencias(linha, adiada), 2u) << linha;
  // The load's log line keeps the whole text: once for the journal, whichever file found it.
  EXPECT_EQ(ocorrencias(e.t.inst.Log(), "- Diário '" + e.pasta + TDiario::kNomeArquivo + "' não desfeito: "), 1u)
      << e.t.inst.Log();
}

// A full company disk: the file's messages and its wait's log lines are given
// in the first cycle only (a file that left the folder and came back is a new
// one); a disk that takes part of the booking changes its message, which is
// given once again; once the disk has room the file is
// booked, with its success.
TEST(ArquivoEmEspera, DiscoCheioDaAsMensagensUmaVezEDeNovoQuandoMudam) {
  Empresa e;
  e.t.inst.Importacao("compra.SPEDQV", ServicoTeste::Arquivo());
  auto s = e.t.Criar();
  // Each cycle on a disk with that many bytes free (-1: room enough).
  auto ciclos = [&](int n, int64_t livres) {
    for (int ciclo = 0; ciclo < n; ++ciclo) {
      AmbienteTeste env;
      e.Preparar(env);
      env.falhas.bytesLivres = livres;
      s->TratarTimer();
    }
  };
  auto erros = [&] {
    std::vector<std::string> r;
    for (const auto& m : e.t.inst.Mensagens())
      if (m.Tipo == 1) r.push_back(m.Texto.substr(0, m.Texto.find(" '")));
    return r;
  };
  const std::string espera = "Arquivo \"compra.SPEDQV\": resultado 1.";
  const std::string naoConcluida = "Escrituração não concluída, arquivo mantido para o próximo ciclo";
  ciclos(4, 0);
  EXPECT_EQ(e.t.inst.Local("compra.SPEDQV"), "importar");
  EXPECT_THAT(erros(), ElementsAre("Escrituração adiada: Não foi possível gravar o diário"));
  const size_t primeiras = e.t.inst.Mensagens().size();
  EXPECT_EQ(ocorrencias(e.t.inst.Log(), espera), 1u) << e.t.inst.Log();
  EXPECT_EQ(ocorrencias(e.t.inst.Log(), naoConcluida), 1u);
  // Out of the folder for a cycle and back, the same file is a new one.
  fs::rename(e.t.inst.Importar() / "compra.SPEDQV", e.t.inst.Raiz() / "compra.SPEDQV");
  ciclos(1, 0);
  fs::rename(e.t.inst.Raiz() / "compra.SPEDQV", e.t.inst.Importar() / "compra.SPEDQV");
  ciclos(2, 0);
  EXPECT_EQ(e.t.inst.Mensagens().size(), 2 * primeiras);
  EXPECT_EQ(ocorrencias(e.t.inst.Log(), espera), 2u) << e.t.inst.Log();
  ciclos(3, 3072);
  EXPECT_EQ(e.t.inst.Local("compra.SPEDQV"), "importar");
  const auto depois = erros();
  ASSERT_EQ(depois.size(), 3u) << e.t.inst.Log();
  EXPECT_EQ(depois[2].rfind("Falha na gravação da escrituração", 0), 0u) << depois[2];
  EXPECT_EQ(e.t.inst.Mensagens().size(), 3 * primeiras);
  EXPECT_EQ(ocorrencias(e.t.inst.Log(), espera), 3u) << e.t.inst.Log();
  EXPECT_EQ(ocorrencias(e.t.inst.Log(), naoConcluida), 3u);
  ciclos(1, -1);
  EXPECT_EQ(e.t.inst.Local("compra.SPEDQV"), "processados") << e.t.inst.Log();
  EXPECT_EQ(ocorrencias(e.t.inst.Log(), "Arquivo \"compra.SPEDQV\": resultado 2."), 1u);
  const auto textos = e.t.Textos();
  ASSERT_FALSE(textos.empty());
  EXPECT_NE(textos.back().find("sucesso"), std::string::npos) << textos.back();
}

}  // namespace
