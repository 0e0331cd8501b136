// The import cycle end to end on a temporary installation: where each result
// goes, the markers, the integrator check, the heartbeat, the stop and the
// company's data from KESH. The moves and the files that wait have files of
// their own (TestCicloMovimentos, TestCicloEspera).
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <functional>
#include <utility>

#include "AmbienteTeste.h"
#include "ApoioServico.h"
#include "OuvinteTcp.h"
#include "Processo1.h"
#include "ServicoHost1.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// The code a test dispatch answers for a file named "rN....SPEDQV".
int32_t codigoDoNome(TServicoVORX& s) {
  const std::string& nome = s.GetColecaoMensagens()->GetNomeArquivo();
  return std::stoi(nome.substr(1, nome.find('.') - 1));
}

TEST(CicloImportacao, CadaResultadoTerminaNaSuaPasta) {
  ServicoTeste t;
  t.despacho = codigoDoNome;
  for (int c = 0; c <= 18; ++c) {
    const std::string numero = std::to_string(c);
    t.inst.Importacao("r" + numero + ".SPEDQV", ServicoTeste::Arquivo());
  }
  auto s = t.Criar();
  s->TratarTimer();
  for (int c = 0; c <= 18; ++c) {
    std::string esperado = c == 2 || c == 9 ? "processados"
                           : TServicoVORX::ResultadoNaoImportado(c) ? "nao_importados"
                                                                    : "importar";
    const std::string numero = std::to_string(c);
    EXPECT_EQ(t.inst.Local("r" + numero + ".SPEDQV"), esperado) << c;
  }
  // Each refused or waiting code with a text delivered it once, under its file's name.
  std::map<std::string, std::string> porArquivo;
  for (const auto& m : t.inst.Mensagens()) porArquivo[m.NomeArquivo] += m.Texto;
  EXPECT_EQ(porArquivo["r4.SPEDQV"], "Não se enquadra no processo");
  EXPECT_EQ(porArquivo["r3.SPEDQV"], "Empresa não configurada para SPED");
  EXPECT_EQ(porArquivo.count("r2.SPEDQV"), 0u);
  EXPECT_EQ(t.despachos, 19);
  EXPECT_EQ(t.controle.paradas, 0);
  EXPECT_TRUE(s->TimerArmado());
  // No marker is left behind.
  for (const auto& e : fs::directory_iterator(t.inst.Dados()))
    EXPECT_EQ(e.path().filename().string().rfind("IMPVORX", 0), std::string::npos) << e.path();
}

TEST(CicloImportacao, RecusasDoProprioArquivoVaoParaNaoImportados) {
  ServicoTeste t;
  auto semFechamento = arquivoCompra();
  semFechamento.pop_back();
  auto semId = arquivoCompra();
  semId[0].replace(semId[0].find("|ID-1|"), 6, "||");
  std::string valido = ServicoTeste::Arquivo();
  t.inst.Importacao("chave.SPEDQV", valido.substr(0, valido.size() - 42) + std::string(40, 'F') + "\r\n");
  t.inst.Importacao("fechamento.SPEDQV", ServicoTeste::Arquivo(semFechamento));
  t.inst.Importacao("id.SPEDQV", ServicoTeste::Arquivo(semId));
  t.inst.Importacao("vazio.SPEDQV", "");
  t.inst.Importacao("binario.SPEDQV", std::string("\x00\x01\x02\xFF\x80", 5));
  t.Criar()->TratarTimer();
  for (const char* n : {"chave.SPEDQV", "fechamento.SPEDQV", "id.SPEDQV", "vazio.SPEDQV", "binario.SPEDQV"})
    EXPECT_EQ(t.inst.Local(n), "nao_importados") << n;
  EXPECT_THAT(t.Textos(), ElementsAre("Arquivo sem Registro de Fechamento - 9999."));
  EXPECT_EQ(t.despachos, 0);
}

// Also by the next run of the service, when it stopped (or died) first: the
// records wait in a file of their own beside the program.
TEST(CicloImportacao, MensagensQueOInterligNaoAceitouVaoNoCicloSeguinteAntesDasNovas) {
  for (const bool outraExecucao : {false, true}) {
    SCOPED_TRACE(outraExecucao ? "outra execução" : "o mesmo serviço");
    ServicoTeste t;
    t.despacho = codigoDoNome;
    t.inst.Importacao("r3.SPEDQV", ServicoTeste::Arquivo());
    auto s = t.Criar();
    // Another program holds the message file for the whole first cycle.
    auto leitor = std::make_unique<TArquivoCompartilhado>();
    ASSERT_TRUE(leitor->Abrir((t.inst.Dados() / "INTERLIG.PD").string(), TAcessoArquivo::Leitura,
                              TCompartilhamento::Livre, true));
    s->TratarTimer();
    EXPECT_TRUE(t.inst.Mensagens().empty());
    EXPECT_EQ(s->GetInterligacoesPendentes().Quantidade(), 1u);
    const fs::path guardadas = t.inst.Bin() / TServicoVORX::kArquivoMensagensPendentes;
    EXPECT_TRUE(fs::exists(guardadas));
    if (outraExecucao) {
      s.reset();
      s = t.Criar();
    }

    leitor.reset();
    t.inst.Importacao("r4.SPEDQV", ServicoTeste::Arquivo());
    s->TratarTimer();
    EXPECT_EQ(t.Textos(),
              (std::vector<std::string>{"Empresa não configurada para SPED", "Não se enquadra no processo"}));
    EXPECT_EQ(s->GetInterligacoesPendentes().Quantidade(), 0u);
    EXPECT_FALSE(fs::exists(guardadas));
  }
}

TEST(CicloImportacao, MarcadorDoKeshNoInicioPulaOCiclo) {
  ServicoTeste t;
  t.inst.GravarConfig("[SOCKET]\r\nEnviar=nao\r\n[TULK]\r\nMonitorar=\r\n");
  gravarArquivo(t.inst.Dados() / "IMPKESH.PD", "");
  auto s = t.Criar();
  s->ServiceStart();
  s->TratarTimer();
  EXPECT_FALSE(fs::exists(t.inst.Importar()));
  EXPECT_FALSE(fs::exists(t.inst.Processados()));
  EXPECT_EQ(t.controle.consultados.size(), 1u);                 // the integrator was checked
  EXPECT_TRUE(fs::exists(t.inst.Bin() / "monitoramento.tulk"));  // and the heartbeat written
  EXPECT_TRUE(s->TimerArmado());
}

TEST(CicloImportacao, MarcadorDoKeshDuranteOCicloParaAntesDoProximoArquivo) {
  ServicoTeste t;
  t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
  t.inst.Importacao("b.SPEDQV", ServicoTeste::Arquivo());
  bool marcadorProprio = false;
  t.despacho = [&](TServicoVORX&) {
    marcadorProprio = fs::exists(t.inst.Dados() / "IMPVORX11222333000181.PD");
    gravarArquivo(t.inst.Dados() / "IMPKESH.PD", "");
    return resultado::kGravado;
  };
  auto s = t.Criar();
  s->TratarTimer();
  EXPECT_TRUE(marcadorProprio);
  EXPECT_EQ(t.despachos, 1);
  int processados = (t.inst.Local("a.SPEDQV") == "processados") + (t.inst.Local("b.SPEDQV") == "processados");
  int esperando = (t.inst.Local("a.SPEDQV") == "importar") + (t.inst.Local("b.SPEDQV") == "importar");
  EXPECT_EQ(processados, 1);
  EXPECT_EQ(esperando, 1);
  EXPECT_FALSE(fs::exists(t.inst.Dados() / "IMPVORX11222333000181.PD"));
  EXPECT_TRUE(s->TimerArmado());
}

// The marker, empty and held while each file is processed, comes from the
// file at rest beside the program and goes back there; a marker already there
// (left by a service that died) is taken and emptied as before.
TEST(CicloImportacao, MarcadorVemDoArquivoEmRepousoEVoltaParaEle) {
  for (bool deixado : {false, true}) {
    SCOPED_TRACE(deixado ? "marcador deixado" : "sem marcador");
    ServicoTeste t;
    const fs::path marcador = t.inst.Dados() / "IMPVORX11222333000181.PD";
    const fs::path livre = t.inst.Bin() / TServicoVORX::kMarcadorLivre;
    if (deixado) gravarArquivo(marcador, "restos");
    t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
    t.inst.Importacao("b.SPEDQV", ServicoTeste::Arquivo());
    std::vector<std::string> durante;
    t.despacho = [&](TServicoVORX&) {
      durante.push_back(fs::exists(marcador) ? lerArquivo(marcador) : "ausente");
      EXPECT_FALSE(fs::exists(livre));
      return resultado::kGravado;
    };
    auto s = t.Criar();
    s->TratarTimer();
    EXPECT_EQ(durante, (std::vector<std::string>{"", ""}));
    EXPECT_FALSE(fs::exists(marcador));
    ASSERT_TRUE(fs::exists(livre));
    EXPECT_EQ(fs::file_size(livre), 0u);
  }
}

// Two copies of the program folder on one data folder: while the first
// processes a file, two cycles of the second (another process) find the
// file's marker held and leave the file, with one log line; the file is
// processed once.
TEST(CicloImportacao, OutraInstalacaoNaMesmaPastaDeDadosNaoTomaOArquivo) {
  ServicoTeste t;
  t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
  const fs::path outra = t.inst.Raiz() / "Bin2";
  fs::create_directories(outra);
  gravarInstalacaoChave(outra, palavrasChaveTeste());
  fs::copy_file(t.inst.Config(), outra / "Config.ini");
  const pid_t pai = getpid();
  int saida = -1;
  t.despacho = [&](TServicoVORX&) {
    if (getpid() != pai) _exit(9);  // the second took the file
    const pid_t filho = fork();
    if (filho == 0) {
      ambienteSistema().SetCaminhoExecutavel((outra / "ServicoVORX").string());
      auto segunda = t.Criar();
      segunda->TratarTimer();
      segunda->TratarTimer();
      _exit(0);
    }
    int estado = 0;
    waitpid(filho, &estado, 0);
    saida = WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
    return resultado::kGravado;
  };
  auto s = t.Criar();
  s->TratarTimer();
  EXPECT_EQ(saida, 0);
  EXPECT_EQ(t.despachos, 1);
  EXPECT_EQ(t.inst.Local("a.SPEDQV"), "processados");
  const std::string log = lerArquivo(outra / "LogServicoVORX.txt");
  EXPECT_EQ(ocorrencias(log, "Arquivos cujo marcador IMPVORX está com outro processo de importação ficam para um "
                             "próximo ciclo: \"a.SPEDQV\"."),
            1u)
      << log;
  EXPECT_FALSE(fs::exists(t.inst.Dados() / "IMPVORX11222333000181.PD"));
}

namespace {

// Runs `antes` once, just before the first move from `origem`.
struct AmbienteAntesDoMovimento : AmbienteTeste {
  AmbienteAntesDoMovimento(std::string de, std::function<void()> f) : origem(std::move(de)), antes(std::move(f)) {
    caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
    momento = ambienteSistema().Agora();
  }
  bool RenomearArquivo(const std::string& de, const std::string& para, bool substituir) override {
    if (de == origem && antes) std::exchange(antes, nullptr)();
    return AmbienteTeste::RenomearArquivo(de, para, substituir);
  }
  std::string origem;
  std::function<void()> antes;
};

}  // namespace

// The file another importer was on when this one listed and opened it,
// moved away by that importer just before its marker came free: not
// processed again from the descriptor still open.
TEST(CicloImportacao, ArquivoMovidoPorOutroImportadorAntesDoMarcadorNaoEProcessado) {
  ServicoTeste t;
  t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
  const fs::path livre = t.inst.Bin() / TServicoVORX::kMarcadorLivre;
  gravarArquivo(livre, "");
  AmbienteAntesDoMovimento env(livre.string(), [&] {
    fs::create_directories(t.inst.Processados());
    fs::rename(t.inst.Importar() / "a.SPEDQV", t.inst.Processados() / "a.SPEDQV");
  });
  t.despacho = [](TServicoVORX&) { return resultado::kGravado; };
  auto s = t.Criar();
  s->TratarTimer();
  EXPECT_EQ(env.antes, nullptr);
  EXPECT_EQ(t.despachos, 0);
  EXPECT_EQ(t.inst.Local("a.SPEDQV"), "processados");
  EXPECT_TRUE(t.inst.Mensagens().empty());
}

// The marker goes back to rest while still held: another importer opening it
// then is refused, instead of holding a marker this move takes away.
TEST(CicloImportacao, MarcadorVoltaAoRepousoAindaPreso) {
  ServicoTeste t;
  t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
  const std::string marcador = (t.inst.Dados() / "IMPVORX11222333000181.PD").string();
  bool tomado = true;
  AmbienteAntesDoMovimento env(marcador, [&] {
    TArquivoCompartilhado outro;
    tomado = outro.Abrir(marcador, TAcessoArquivo::LeituraEscrita, TCompartilhamento::Exclusivo, true);
  });
  t.despacho = [](TServicoVORX&) { return resultado::kGravado; };
  auto s = t.Criar();
  s->TratarTimer();
  EXPECT_EQ(env.antes, nullptr);
  EXPECT_FALSE(tomado);
  EXPECT_FALSE(fs::exists(marcador));
  EXPECT_EQ(t.inst.Local("a.SPEDQV"), "processados");
}

TEST(CicloImportacao, NomeDoMarcadorSoLevaDigitosDeCnpjOuCpf) {
  const struct {
    std::string cnpj, nome;
  } casos[] = {
      {"11222333000181", "IMPVORX11222333000181.PD"},
      {"12345678901", "IMPVORX12345678901.PD"},
      {"", "IMPVORX.PD"},
      {"1122233300018", "IMPVORX.PD"},
      {"../../tmp/x", "IMPVORX.PD"},
      {"11222333/00018", "IMPVORX.PD"},
      {"11.222.333/0001-81", "IMPVORX.PD"},
  };
  for (const auto& c : casos) EXPECT_EQ(TServicoVORX::NomeMarcador(c.cnpj), c.nome) << c.cnpj;
}

TEST(CicloImportacao, CnpjDaPrimeiraLinhaComMenosDeSeteCamposDaMarcadorVazio) {
  ServicoTeste t;
  auto curta = t.inst.Importacao("curta.SPEDQV", "|0000|017|0|\r\n");
  auto hostil = t.inst.Importacao("hostil.SPEDQV", "|0000|017|0|1|2|X|../../fora|\r\n");
  auto s = t.Criar();
  EXPECT_EQ(s->LerCnpjArquivo(curta.string()), "");
  EXPECT_EQ(s->LerCnpjArquivo(hostil.string()), "../../fora");
  EXPECT_EQ(s->LerCnpjArquivo((t.inst.Importar() / "nenhum.SPEDQV").string()), "");
  s->TratarTimer();
  EXPECT_EQ(t.inst.Local("curta.SPEDQV"), "nao_importados");
  EXPECT_EQ(t.inst.Local("hostil.SPEDQV"), "nao_importados");
  EXPECT_FALSE(fs::exists(t.inst.Raiz() / "fora.PD"));
  EXPECT_FALSE(fs::exists(t.inst.Dados() / "IMPVORX.PD"));
}

TEST(CicloImportacao, Resultado15FicaEOCicloSegue) {
  ServicoTeste t;
  t.codigoDados = resultado::kRastreioIndisponivel;
  t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
  t.inst.Importacao("b.SPEDQV", ServicoTeste::Arquivo());
  t.Criar()->TratarTimer();
  EXPECT_EQ(t.inst.Local("a.SPEDQV"), "importar");
  EXPECT_EQ(t.inst.Local("b.SPEDQV"), "importar");
  EXPECT_TRUE(t.Textos().empty());
}

TEST(CicloImportacao, IntegradorConsultadoEIniciadoConformeAConfiguracao) {
  const struct {
    TEstadoServico estado;
    const char* iniciar;  // nullptr: key missing
    bool inicia;
    bool espera;
    const char* log;
  } casos[] = {
      {TEstadoServico::Executando, "sim", false, false, nullptr},
      {TEstadoServico::Parado, "sim", true, true, nullptr},
      {TEstadoServico::Parado, "", true, true, nullptr},
      {TEstadoServico::Parado, "nao", false, true, nullptr},
      {TEstadoServico::Parado, "NAO", false, true, nullptr},
      {TEstadoServico::Parado, "Nao", false, true, nullptr},
      {TEstadoServico::Parado, nullptr, false, true, nullptr},
      {TEstadoServico::NaoInstalado, "sim", false, false, "O Serviço do GARO não existe."},
      {TEstadoServico::GerenciadorIndisponivel, "sim", false, false,
       "Não consegue abrir o gerenciador de tarefar para verificar se o GARO está executando"},
  };
  for (const auto& c : casos) {
    ServicoTeste t;
    t.controle.estado = c.estado;
    t.inst.GravarConfig(std::string("[SOCKET]\r\nEnviar=nao\r\n") +
                        (c.iniciar ? std::string("[GERAL]\r\nIniciarGaro=") + c.iniciar + "\r\n" : ""));
    t.Criar()->TratarTimer();
    EXPECT_EQ(t.controle.iniciados, c.inicia ? std::vector<std::string>{"IntegradorQV"} : std::vector<std::string>{})
        << c.iniciar;
    EXPECT_EQ(t.sono.esperas, c.espera ? std::vector<int>{20000} : std::vector<int>{}) << c.iniciar;
    if (c.log) {
      EXPECT_NE(t.inst.Log().find(c.log), std::string::npos);
    }
    for (const auto& n : t.controle.consultados) EXPECT_EQ(n, "IntegradorQV");
  }
}

TEST(CicloImportacao, MonitoramentoSoComAChavePresenteEDiferenteDeNao) {
  const struct {
    const char* tulk;
    bool grava;
  } casos[] = {{"", false}, {"[TULK]\r\nMonitorar=\r\n", true}, {"[TULK]\r\nMonitorar=sim\r\n", true},
               {"[TULK]\r\nMonitorar=NAO\r\n", false}};
  for (const auto& c : casos) {
    ServicoTeste t;
    t.inst.GravarConfig(std::string("[SOCKET]\r\nEnviar=nao\r\n") + c.tulk);
    gravarArquivo(t.inst.Bin() / "monitoramento.tulk", "antigo");
    fs::remove(t.inst.Bin() / "monitoramento.tulk");
    if (c.grava) gravarArquivo(t.inst.Bin() / "monitoramento.tulk", "antigo");
    t.Criar()->TratarTimer();
    if (c.grava)
      EXPECT_EQ(lerArquivo(t.inst.Bin() / "monitoramento.tulk"), "") << c.tulk;  // truncated
    else
      EXPECT_FALSE(fs::exists(t.inst.Bin() / "monitoramento.tulk")) << c.tulk;
  }
}

TEST(CicloImportacao, PastaVaziaRearmaOTimer) {
  ServicoTeste t;
  auto s = t.Criar();
  s->ServiceStart();
  s->TratarTimer();
  EXPECT_TRUE(fs::is_directory(t.inst.Importar()));
  EXPECT_TRUE(fs::is_directory(t.inst.Processados()));
  EXPECT_TRUE(s->TimerArmado());
  s->ServiceStop();
  s->TratarTimer();  // a cycle that was running when the stop came does not re-arm
  EXPECT_FALSE(s->TimerArmado());
}

// The service as the program runs it, in the foreground host on the loop,
// over the fake company data with the given dispatch (and the installation's
// fake service control unless another is given); aoFim sees the service after
// the host returned. The host's exit status.
int executarComoPrograma(ServicoTeste& t, TLacoEventos& laco, std::function<int32_t(TServicoVORX&)> gravar,
                         IControleServico* controle = nullptr,
                         const std::function<void(TServicoVORX&)>& aoFim = nullptr) {
  TDependenciasServico d;
  d.Laco = &laco;
  d.Controle = controle ? controle : &t.controle;
  d.CriarDadosBase = [](TColecaoMensagens&) { return std::make_unique<DadosFalsos>(2, "ERP"); };
  d.GravarDocumentos = std::move(gravar);
  TServicoVORX s(d);
  TEventosServico eventos;
  eventos.Iniciar = [&]() { return s.ServiceStart(); };
  eventos.Executar = [&]() { s.ServiceExecute(); };
  eventos.Parar = [&]() { s.ServiceStop(); };
  const int r = executarServicoPrimeiroPlano(laco, eventos);
  if (aoFim) aoFim(s);
  return r;
}

// A stop mid-cycle (systemd's SIGTERM while the second file is booked) ends
// after the file in hand: its booking, every one of its messages in
// INTERLIG.PD and its move; the lines it still owed the TCP peer are given up
// with one log line, and the other files stay untouched for the next start.
TEST(CicloImportacao, SigtermDuranteUmCicloTerminaOArquivoEmMaosEDeixaOsOutros) {
  ServicoTeste t;
  OuvinteTcp ouvinte;
  t.inst.GravarConfig("[SOCKET]\r\nEndereco=127.0.0.1\r\nPorta=" + ouvinte.PortaTexto() +
                      "\r\nEnviar=sim\r\n[TEMPO]\r\nIntervalo=1\r\n[GERAL]\r\nIniciarGaro=nao\r\n");
  const std::vector<std::string> nomes{"a.SPEDQV", "b.SPEDQV", "c.SPEDQV", "d.SPEDQV", "e.SPEDQV", "f.SPEDQV"};
  std::map<std::string, fs::file_time_type> datas;
  for (const auto& n : nomes) datas[n] = fs::last_write_time(t.inst.Importacao(n, ServicoTeste::Arquivo()));
  std::vector<std::string> despachados;  // in the cycle's order
  auto gravar = [&](TServicoVORX& s) {
    for (const char* m : {"Mensagem 1", "Mensagem 2", "Mensagem 3"}) s.GetColecaoMensagens()->AdicionaMensagem(2, m, true);
    despachados.push_back(s.GetColecaoMensagens()->GetNomeArquivo());
    if (despachados.size() == 2) pedirParadaProcesso();
    return resultado::kGravado;
  };
  bool armado = true;
  // On the loop the sender's waits turn, as in the program.
  EXPECT_EQ(executarComoPrograma(t, lacoPrincipal(), gravar, nullptr, [&](TServicoVORX& s) { armado = s.TimerArmado(); }),
            0);

  ASSERT_EQ(despachados.size(), 2u);
  for (const auto& n : nomes) {
    if (n == despachados[0] || n == despachados[1]) {
      EXPECT_EQ(t.inst.Local(n), "processados") << n;
      continue;
    }
    ASSERT_EQ(t.inst.Local(n), "importar") << n;
    EXPECT_EQ(lerArquivo(t.inst.Importar() / n), ServicoTeste::Arquivo()) << n;
    EXPECT_EQ(fs::last_write_time(t.inst.Importar() / n), datas[n]) << n;
  }
  std::map<std::string, std::vector<std::string>> porArquivo;
  for (const auto& m : t.inst.Mensagens()) porArquivo[m.NomeArquivo].push_back(m.Texto);
  for (const auto& n : despachados) EXPECT_THAT(porArquivo[n], ElementsAre("Mensagem 1", "Mensagem 2", "Mensagem 3")) << n;
  EXPECT_EQ(porArquivo.size(), 2u);
  // On the line: the first file's three, and the second's one sent before the stop was read.
  ASSERT_TRUE(ouvinte.Aceitar());
  std::string linha;
  std::vector<std::string> entregues;
  // The service is done: the four lines it sent (11 fields, each ended by "$") wait on the connection.
  bombearAte(lacoPrincipal(), [&] {
    linha += ouvinte.LerDisponivel();
    return std::count(linha.begin(), linha.end(), '$') >= 4 * 11;
  });
  linha += ouvinte.LerDisponivel();
  for (size_t p = linha.find("GRAVAR$"); p != std::string::npos; p = linha.find("GRAVAR$", p + 1))
    entregues.push_back(linha.substr(p, linha.find("GRAVAR$", p + 1) - p));
  ASSERT_EQ(entregues.size(), 4u) << linha;
  EXPECT_NE(entregues[3].find("Mensagem 1"), std::string::npos) << entregues[3];
  // A pause follows each line sent, none the lines given up.
  EXPECT_EQ(std::count(t.sono.esperas.begin(), t.sono.esperas.end(), 2000), 4);
  const std::string log = t.inst.Log();
  const std::string desistencia =
      "Parada do serviço: as mensagens ainda não entregues ao Servidor Socket ficam só em INTERLIG.PD.";
  ASSERT_NE(log.find(desistencia), std::string::npos) << log;
  EXPECT_EQ(log.find(desistencia, log.find(desistencia) + 1), std::string::npos) << log;
  EXPECT_NE(log.find("Parada do serviço: 4 arquivo(s) ainda não vistos neste ciclo ficam na pasta de importação "
                     "para o próximo início."),
            std::string::npos)
      << log;
  EXPECT_FALSE(armado);
  EXPECT_FALSE(fs::exists(t.inst.Dados() / "IMPVORX11222333000181.PD"));
}

// The stop's line counts the files it leaves: one its producer took away
// while the first file was processed (before the stop came) is not among them.
TEST(CicloImportacao, ParadaContaOsArquivosQueFicam) {
  ServicoTeste t;
  t.inst.GravarConfig("[SOCKET]\r\nEnviar=nao\r\n[TEMPO]\r\nIntervalo=1\r\n[GERAL]\r\nIniciarGaro=nao\r\n");
  const std::vector<std::string> nomes{"a.SPEDQV", "b.SPEDQV", "c.SPEDQV", "d.SPEDQV"};
  for (const auto& n : nomes) t.inst.Importacao(n, ServicoTeste::Arquivo());
  std::string levado;
  auto gravar = [&](TServicoVORX& s) {
    const std::string emMaos = s.GetColecaoMensagens()->GetNomeArquivo();
    levado = emMaos == nomes[0] ? nomes[1] : nomes[0];
    fs::remove(t.inst.Importar() / levado);
    pedirParadaProcesso();
    return resultado::kGravado;
  };
  EXPECT_EQ(executarComoPrograma(t, lacoPrincipal(), gravar), 0);
  ASSERT_FALSE(levado.empty());
  size_t ficaram = 0;
  for (const auto& n : nomes) ficaram += t.inst.Local(n) == "importar";
  EXPECT_EQ(ficaram, 2u);
  EXPECT_NE(t.inst.Log().find("Parada do serviço: 2 arquivo(s) ainda não vistos neste ciclo ficam na pasta de "
                              "importação para o próximo início."),
            std::string::npos)
      << t.inst.Log();
}

TEST(CicloImportacao, PedidoDeParadaPorFaltaDeMemoriaParaOServicoDepoisDoCiclo) {
  ServicoTeste t;
  t.inst.GravarConfig("[SOCKET]\r\nEnviar=nao\r\n[TEMPO]\r\nIntervalo=1\r\n");
  t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
  t.despacho = [](TServicoVORX&) -> int32_t { throw std::bad_alloc(); };
  TControleSystemd real;  // its stop request is the signal the host watches
  EXPECT_EQ(executarComoPrograma(t, t.laco, t.despacho, &real), 0);
  EXPECT_EQ(t.inst.Local("a.SPEDQV"), "importar");  // 17 leaves the file for later
  EXPECT_NE(t.inst.Log().find("Finalizou o serviço - Falta de Memória"), std::string::npos);
}

}  // namespace

namespace {

TEST(CicloImportacao, ComOsDadosDaEmpresaDoKesh) {
  ServicoTeste t;
  t.dadosReais = true;
  t.inst.GravarEmpresa();
  auto semCadastro = arquivoCompra();
  semCadastro[5].replace(semCadastro[5].find("|A1|"), 4, "|B9|");
  t.inst.Importacao("valido.SPEDQV", ServicoTeste::Arquivo());
  t.inst.Importacao("invalido.SPEDQV", ServicoTeste::Arquivo(semCadastro));
  t.Criar()->TratarTimer();
  EXPECT_EQ(t.inst.Local("valido.SPEDQV"), "importar");  // no handler takes it yet: result 4
  EXPECT_EQ(t.inst.Local("invalido.SPEDQV"), "nao_importados");
  std::map<std::string, std::vector<std::string>> porArquivo;
  for (const auto& m : t.inst.Mensagens()) porArquivo[m.NomeArquivo].push_back(m.Texto);
  EXPECT_THAT(porArquivo["valido.SPEDQV"], ElementsAre("Não se enquadra no processo"));
  ASSERT_FALSE(porArquivo["invalido.SPEDQV"].empty());
  EXPECT_EQ(porArquivo["invalido.SPEDQV"].back(), "Documento é Inválido");
}

TEST(CicloImportacao, EmpresaDesconhecidaNoKeshDaResultado0SemMensagens) {
  ServicoTeste t;
  t.dadosReais = true;
  t.inst.GravarEmpresa();  // of another CNPJ than the file's
  auto linhas = arquivoCompra();
  linhas[0].replace(linhas[0].find("11222333000181"), 14, "33000167000101");
  t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo(linhas));
  auto s = t.Criar();
  EXPECT_EQ(s->ProcessarArquivo((t.inst.Importar() / "a.SPEDQV").string(), "a.SPEDQV"),
            resultado::kDadosNaoCarregados);
  s->TratarTimer();
  EXPECT_EQ(t.inst.Local("a.SPEDQV"), "nao_importados");
  EXPECT_TRUE(t.inst.Mensagens().empty());
}

TEST(CicloImportacao, TabelaDoKeshQueFaltaOuEstaDanificadaENomeadaNoLog) {
  const struct {
    const char* tabela;    // written badly over a company that loads
    const char* conteudo;  // nullptr: removed
    const char* motivo;
  } casos[] = {
      // Tables that read, but hold no company: the file's CNPJ is not enabled.
      {"CONFINT.PD", "", "está vazio"},
      {"EMPRESAS.PD", "", "está vazio"},
  };
  for (const auto& c : casos) {
    ServicoTeste t;
    t.dadosReais = true;
    t.inst.GravarEmpresa();
    const TPastaKesh& kesh = t.inst.Kesh();
    fs::path pasta = std::string(c.tabela) == "CONFINT.PD" ? t.inst.Dados() : fs::path(kesh.Pasta(kesh.PastaKeshBase()));
    fs::path tabela = pasta / c.tabela;
    if (c.conteudo)
      gravarArquivo(tabela, c.conteudo);
    else
      fs::remove(tabela);
    t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
    t.Criar()->TratarTimer();
    EXPECT_EQ(t.inst.Local("a.SPEDQV"), "nao_importados") << c.tabela << c.motivo;
    EXPECT_TRUE(t.inst.Mensagens().empty()) << c.tabela << c.motivo;
    EXPECT_NE(t.inst.Log().find("Arquivo \"a.SPEDQV\": dados da empresa não carregados - " + tabela.string() + " " +
                                c.motivo + "."),
              std::string::npos)
        << t.inst.Log();
  }
}

}  // namespace

namespace {

TEST(CicloImportacao, NaoEnquadradoEInformadoUmaVezSoEnquantoNaoMuda) {
  ServicoTeste t;  // the stand-in dispatch answers 4
  t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
  auto s = t.Criar();
  s->TratarTimer();
  s->TratarTimer();
  s->TratarTimer();
  EXPECT_EQ(t.inst.Local("a.SPEDQV"), "importar");
  EXPECT_EQ(t.despachos, 1);
  EXPECT_EQ(t.Textos(), std::vector<std::string>{"Não se enquadra no processo"});
  // The file written again by its producer is a new file.
  auto linhas = arquivoCompra();
  linhas[1] += " ";
  t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo(linhas));
  s->TratarTimer();
  EXPECT_EQ(t.despachos, 2);
  EXPECT_EQ(t.Textos().size(), 2u);
  // A file that leaves the folder and comes back under its name is processed again.
  fs::rename(t.inst.Importar() / "a.SPEDQV", t.inst.Raiz() / "a.SPEDQV");
  s->TratarTimer();
  fs::rename(t.inst.Raiz() / "a.SPEDQV", t.inst.Importar() / "a.SPEDQV");
  s->TratarTimer();
  EXPECT_EQ(t.despachos, 3);
}

}  // namespace
