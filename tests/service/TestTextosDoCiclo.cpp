// What the import cycle writes about the host: file names as the system's
// text, and the integrator check's failures once while they last.
#include <gtest/gtest.h>

#include <set>

#include "ApoioServico.h"

namespace {

namespace fs = std::filesystem;

TEST(TextosDoCiclo, NomesDoSistemaDeArquivosNoLogENasMensagensEmWindows1252) {
  const struct {
    std::string nome, exibido;
  } casos[] = {
      {"a\xC3\xA7\xC3\xA3o \xE2\x82\xAC.SPEDQV", "ação €.SPEDQV"},  // UTF-8, as the host writes it
      {"Relat\xF3rio.SPEDQV", "Relat\\xF3rio.SPEDQV"},            // no UTF-8: its byte kept as an escape
  };
  ServicoTeste t;
  t.despacho = [](TServicoVORX&) { return resultado::kInvalido; };
  for (const auto& c : casos) t.inst.Importacao(c.nome, ServicoTeste::Arquivo());
  t.Criar()->TratarTimer();
  const std::string log = t.inst.Log();
  std::set<std::string> nasMensagens;
  for (const auto& m : t.inst.Mensagens()) nasMensagens.insert(m.NomeArquivo);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.exibido);
    // Moved by its own bytes, shown in the system's text.
    EXPECT_EQ(t.inst.Local(c.nome), "nao_importados");
    EXPECT_EQ(ocorrencias(log, "Arquivo \"" + c.exibido + "\": resultado " +
                                   std::to_string(resultado::kInvalido) + "."),
              1u)
        << log;
    EXPECT_EQ(nasMensagens.count(c.exibido), 1u);
  }
  EXPECT_EQ(nasMensagens.size(), 2u);
}

TEST(TextosDoCiclo, FalhaDaConsultaDoIntegradorUmaVezEnquantoDura) {
  const char* const kSemGerenciador =
      "Não consegue abrir o gerenciador de tarefar para verificar se o GARO está executando";
  const char* const kNaoExiste = "O Serviço do GARO não existe.";
  const struct {
    TEstadoServico estado;
    const char* log;  // the line this cycle adds, if any
  } ciclos[] = {
      {TEstadoServico::GerenciadorIndisponivel, kSemGerenciador},
      {TEstadoServico::GerenciadorIndisponivel, nullptr},
      {TEstadoServico::NaoInstalado, kNaoExiste},
      {TEstadoServico::NaoInstalado, nullptr},
      {TEstadoServico::Executando, nullptr},
      {TEstadoServico::NaoInstalado, kNaoExiste},  // back after an answer: said again
      {TEstadoServico::Parado, nullptr},
      {TEstadoServico::GerenciadorIndisponivel, kSemGerenciador},
  };
  ServicoTeste t;  // IniciarGaro=nao: asked every cycle all the same
  auto s = t.Criar();
  std::string antes = t.inst.Log();
  for (size_t i = 0; i < std::size(ciclos); ++i) {
    SCOPED_TRACE(i);
    t.controle.estado = ciclos[i].estado;
    t.sono.esperas.clear();
    s->TratarTimer();
    const std::string log = t.inst.Log();
    const std::string novo = log.substr(antes.size());
    antes = log;
    EXPECT_EQ(ocorrencias(novo, kSemGerenciador) + ocorrencias(novo, kNaoExiste), ciclos[i].log ? 1u : 0u) << novo;
    if (ciclos[i].log) {
      EXPECT_EQ(ocorrencias(novo, ciclos[i].log), 1u) << novo;
    }
    // Only a service that is there and stopped costs the wait, and nothing is started.
    const bool espera = ciclos[i].estado == TEstadoServico::Parado;
    EXPECT_EQ(t.sono.esperas, espera ? std::vector<int>{20000} : std::vector<int>{});
  }
  EXPECT_TRUE(t.controle.iniciados.empty());
}

}  // namespace
