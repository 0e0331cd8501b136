// The import cycle end to end on a temporary installation: where each file
// goes, the markers, the integrator check, the heartbeat and the moves.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <functional>
#include <utility>

#include "AmbienteTeste.h"
#include "ApoioServico.h"
#include "OuvinteTcp.h"
#include "Processo1.h"
#include "ServicoHost1.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

constexpr const char* kEmGravacao = "ainda em gravação por outro programa";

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

// An archived file is the only copy of what became of it: a later file of the
// same name goes beside it under the first free numbered name, never over it.
TEST(CicloImportacao, ArquivoDeMesmoNomeNaoSobrepoeOArquivado) {
  const struct {
    const char* caso;
    int32_t resultado;
    bool recusado;
  } casos[] = {{"processed", resultado::kGravado, false}, {"not imported", resultado::kInvalido, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    ServicoTeste t;
    const int32_t r = c.resultado;
    t.despacho = [r](TServicoVORX&) { return r; };
    const fs::path pasta = c.recusado ? t.inst.NaoImportados() : t.inst.Processados();
    fs::create_directories(pasta);
    gravarArquivo(pasta / "a_1.SPEDQV", "outro");  // a numbered name taken is passed over
    auto s = t.Criar();
    std::vector<std::string> versoes;
    for (const char* id : {"|ID-1|", "|ID-2|", "|ID-3|"}) {
      auto linhas = arquivoCompra();
      linhas[0].replace(linhas[0].find("|ID-1|"), 6, id);
      versoes.push_back(ServicoTeste::Arquivo(linhas));
      t.inst.Importacao("a.SPEDQV", versoes.back());
      s->TratarTimer();
    }
    EXPECT_FALSE(fs::exists(t.inst.Importar() / "a.SPEDQV"));
    EXPECT_EQ(lerArquivo(pasta / "a.SPEDQV"), versoes[0]);
    EXPECT_EQ(lerArquivo(pasta / "a_1.SPEDQV"), "outro");
    EXPECT_EQ(lerArquivo(pasta / "a_2.SPEDQV"), versoes[1]);
    EXPECT_EQ(lerArquivo(pasta / "a_3.SPEDQV"), versoes[2]);
    const std::string log = t.inst.Log();
    EXPECT_NE(log.find("Já existe um arquivo \"a.SPEDQV\" em \"" + (pasta / "").string() + "\": o arquivo \"" +
                       (t.inst.Importar() / "a.SPEDQV").string() + "\" foi movido para \"" +
                       (pasta / "a_3.SPEDQV").string() + "\"."),
              std::string::npos)
        << log;
  }
}

// A move owed that a power cut kept under both names (a file system that
// does not keep a rename whole) is finished without a second name: the file
// is in the archive already.
TEST(CicloImportacao, MovimentoDevidoJaFeitoNaoGanhaOutroNome) {
  ServicoTeste t;
  t.despacho = [](TServicoVORX&) { return resultado::kGravado; };
  fs::create_directories(t.inst.Processados());
  gravarArquivo(t.inst.Processados() / "a.SPEDQV", "antigo");
  const std::string arquivo = ServicoTeste::Arquivo();
  t.inst.Importacao("a.SPEDQV", arquivo);
  {
    AmbienteTeste env;
    env.caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
    env.falhas.filtroMover = "Arquivos_Processados";
    env.falhas.falharNoMover = 1;
    t.Criar()->TratarTimer();
  }
  ASSERT_EQ(t.inst.Local("a.SPEDQV"), "importar") << t.inst.Log();
  ASSERT_TRUE(fs::exists(t.inst.Bin() / TServicoVORX::kArquivoEmProcesso));
  fs::create_hard_link(t.inst.Importar() / "a.SPEDQV", t.inst.Processados() / "a_1.SPEDQV");

  auto s = t.Criar();
  s->TratarTimer();
  EXPECT_FALSE(fs::exists(t.inst.Importar() / "a.SPEDQV"));
  EXPECT_EQ(lerArquivo(t.inst.Processados() / "a.SPEDQV"), "antigo");
  EXPECT_EQ(lerArquivo(t.inst.Processados() / "a_1.SPEDQV"), arquivo);
  EXPECT_FALSE(fs::exists(t.inst.Processados() / "a_2.SPEDQV"));
  EXPECT_EQ(t.despachos, 1);
  EXPECT_FALSE(fs::exists(t.inst.Bin() / TServicoVORX::kArquivoEmProcesso));
}

TEST(CicloImportacao, SoArquivosRegularesSaoListados) {
  ServicoTeste t;
  t.inst.Importacao("a.spedqv", "");
  fs::create_directories(t.inst.Importar() / "pasta.SPEDQV");
  gravarArquivo(t.inst.Raiz() / "fora.SPEDQV", "");
  fs::create_symlink(t.inst.Raiz() / "fora.SPEDQV", t.inst.Importar() / "ligacao.SPEDQV");
  t.inst.Importacao("outro.txt", "");
  TStringList lista;
  auto s = t.Criar();
  s->BuscarArquivos((t.inst.Importar() / "").string(), lista);
  ASSERT_EQ(lista.Count(), 1);
  EXPECT_EQ(lista.Strings(0), "a.spedqv");
  s->TratarTimer();
  EXPECT_TRUE(fs::is_symlink(t.inst.Importar() / "ligacao.SPEDQV"));
  EXPECT_TRUE(fs::exists(t.inst.Raiz() / "fora.SPEDQV"));
}

// An import file the service cannot take waits, named in the log once: a
// link (followed, it could read or move a file from anywhere) and a file the
// service's account may not read.
TEST(CicloImportacao, LigacaoEArquivoIlegivelSaoNomeadosUmaVez) {
  ServicoTeste t;
  t.despacho = [](TServicoVORX&) { return resultado::kGravado; };
  gravarArquivo(t.inst.Raiz() / "fora.SPEDQV", ServicoTeste::Arquivo());
  t.inst.Importacao("ilegivel.SPEDQV", ServicoTeste::Arquivo());
  fs::create_symlink(t.inst.Raiz() / "fora.SPEDQV", t.inst.Importar() / "ligacao.SPEDQV");
  fs::create_symlink(t.inst.Raiz() / "nenhum.SPEDQV", t.inst.Importar() / "quebrada.SPEDQV");
  AmbienteTeste env;
  env.caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
  env.falhas.ilegivel = "ilegivel.SPEDQV";
  auto s = t.Criar();
  for (int ciclo = 0; ciclo < 3; ++ciclo) s->TratarTimer();
  EXPECT_EQ(t.inst.Local("ilegivel.SPEDQV"), "importar");
  EXPECT_TRUE(fs::is_symlink(t.inst.Importar() / "ligacao.SPEDQV"));
  EXPECT_TRUE(fs::exists(t.inst.Raiz() / "fora.SPEDQV"));
  EXPECT_EQ(t.despachos, 0);
  const std::string log = t.inst.Log();
  for (const char* nome : {"ligacao.SPEDQV", "quebrada.SPEDQV"})
    EXPECT_EQ(ocorrencias(log, std::string("Arquivo \"") + nome + "\" é uma ligação simbólica, que o serviço não "
                                                                  "segue: fica na pasta de importação sem ser importado."),
              1u)
        << log;
  EXPECT_EQ(ocorrencias(log, "Arquivo \"ilegivel.SPEDQV\" não pode ser lido pelo serviço (Permission denied): fica na "
                             "pasta de importação até que possa ser lido."),
            1u)
      << log;
  // Readable again: it goes on.
  env.falhas.ilegivel.clear();
  s->TratarTimer();
  EXPECT_EQ(t.inst.Local("ilegivel.SPEDQV"), "processados");
}

TEST(CicloImportacao, MovimentoQueFalhaSoERepetidoSemProcessarDeNovo) {
  ServicoTeste t;
  t.despacho = [](TServicoVORX&) { return resultado::kGravado; };
  t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
  // A read-only processed folder refuses the move.
  fs::create_directories(t.inst.Processados());
  fs::permissions(t.inst.Processados(), fs::perms::owner_read | fs::perms::owner_exec);
  auto s = t.Criar();
  s->TratarTimer();
  bool root = ::geteuid() == 0;  // root writes anyway: then the first move succeeds
  if (!root) {
    EXPECT_EQ(t.inst.Local("a.SPEDQV"), "importar");
    EXPECT_NE(t.inst.Log().find("Não foi possível mover o arquivo"), std::string::npos);
    s->TratarTimer();
    EXPECT_EQ(t.inst.Local("a.SPEDQV"), "importar");
  }
  fs::permissions(t.inst.Processados(), fs::perms::owner_all);
  s->TratarTimer();
  EXPECT_EQ(t.inst.Local("a.SPEDQV"), "processados");
  EXPECT_EQ(t.despachos, 1);
}

// A read-only data folder refuses the messages and the moves: the log gives
// the system's reason, and the file moves once the folder takes it.
TEST(CicloImportacao, PastaDeDadosSomenteLeituraDizOMotivo) {
  const struct {
    const char* caso;
    bool pastaExiste;  // the processed folder was made before
    const char* motivo;
  } casos[] = {
      {"processed folder missing", false, "a pasta de destino não pode ser criada (Read-only file system)"},
      {"processed folder there", true, "Read-only file system"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    ServicoTeste t;
    t.despacho = [](TServicoVORX& s) {
      s.GetColecaoMensagens()->AdicionaMensagem(2, "Gravado", true);  // a success
      return resultado::kGravado;
    };
    t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
    if (c.pastaExiste) fs::create_directories(t.inst.Processados());
    AmbienteTeste env;
    env.caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
    env.falhas.somenteLeitura = t.inst.Dados().string();
    auto s = t.Criar();
    s->TratarTimer();
    EXPECT_EQ(t.inst.Local("a.SPEDQV"), "importar");
    const std::string log = t.inst.Log();
    EXPECT_NE(log.find("Não foi possível mover o arquivo \"" + (t.inst.Importar() / "a.SPEDQV").string() + "\" para \"" +
                       (t.inst.Processados() / "a.SPEDQV").string() + "\": " + c.motivo + "."),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("fora da pasta de dados"), std::string::npos) << log;
    EXPECT_NE(log.find("Mensagem não gravada em " + (t.inst.Dados() / "INTERLIG.PD").string() +
                       " (Read-only file system): Gravado"),
              std::string::npos)
        << log;
    env.falhas.somenteLeitura.clear();
    s->TratarTimer();
    EXPECT_EQ(t.inst.Local("a.SPEDQV"), "processados");
    EXPECT_EQ(t.despachos, 1);
  }
}

TEST(CicloImportacao, MovimentoBarradoPorArquivoNoLugarDaPasta) {
  // Works for root too: a file where Nao_Importados should be makes the move fail.
  ServicoTeste t;
  t.inst.Importacao("a.SPEDQV", "");
  fs::create_directories(t.inst.Processados());
  gravarArquivo(t.inst.NaoImportados(), "não é pasta");
  auto s = t.Criar();
  s->TratarTimer();
  EXPECT_EQ(t.inst.Local("a.SPEDQV"), "importar");
  fs::remove(t.inst.NaoImportados());
  t.inst.Importacao("b.SPEDQV", "");
  s->TratarTimer();
  EXPECT_EQ(t.inst.Local("a.SPEDQV"), "nao_importados");
  EXPECT_EQ(t.inst.Local("b.SPEDQV"), "nao_importados");
}

// A destination reached through a link is taken only when it lies inside the
// data folder; plain folders below the data folder always are.
TEST(CicloImportacao, DestinoPorLigacaoSoDentroDaPastaDeDados) {
  const struct {
    const char* nome;
    bool ligacaoForaDosDados;  // else inside them
    bool naoImportadosLigado;  // else the processed folder itself
    int32_t resultado;
    bool movido;
  } casos[] = {
      {"processed folder linked outside", true, false, resultado::kGravado, false},
      {"processed folder linked inside", false, false, resultado::kGravado, true},
      {"refused files' folder linked outside", true, true, resultado::kInvalido, false},
      {"refused files' folder linked inside", false, true, resultado::kInvalido, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    ServicoTeste t;
    const int32_t r = c.resultado;
    t.despacho = [r](TServicoVORX&) { return r; };
    const fs::path alvo = c.ligacaoForaDosDados ? t.inst.Raiz() / "fora" : t.inst.Dados() / "outra";
    fs::create_directories(alvo);
    const fs::path ligada = c.naoImportadosLigado ? t.inst.NaoImportados() : t.inst.Processados();
    fs::create_directories(ligada.parent_path());
    fs::create_directory_symlink(alvo, ligada);
    t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
    t.Criar()->TratarTimer();
    EXPECT_EQ(fs::exists(alvo / "a.SPEDQV"), c.movido);
    EXPECT_EQ(fs::exists(t.inst.Importar() / "a.SPEDQV"), !c.movido);
    EXPECT_EQ(t.inst.Log().find("a pasta de destino fica fora da pasta de dados") != std::string::npos, !c.movido);
  }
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

namespace {

// Two files of a broken installation wait through two cycles, with one log
// line that names the fault and nothing else logged, nothing refused, nothing
// delivered; a third file that starts waiting has the line said again; once
// it is repaired they go on.
void esperamPeloReparo(ServicoTeste& t, const std::string& motivo, const std::function<void()>& reparar,
                       const std::string& b = ServicoTeste::Arquivo()) {
  t.dadosReais = true;
  t.despacho = [](TServicoVORX&) { return resultado::kGravado; };
  t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
  t.inst.Importacao("b.SPEDQV", b);
  auto s = t.Criar();
  const size_t antes = ocorrencias(t.inst.Log(), "\r\n");
  s->TratarTimer();
  s->TratarTimer();
  EXPECT_EQ(t.inst.Local("a.SPEDQV"), "importar");
  EXPECT_EQ(t.inst.Local("b.SPEDQV"), "importar");
  EXPECT_EQ(t.despachos, 0);
  EXPECT_TRUE(t.inst.Mensagens().empty());
  const std::string linha =
      "Instalação com defeito: " + motivo + ". Ficam na pasta de importação até a correção: \"a.SPEDQV\" \"b.SPEDQV\"";
  EXPECT_EQ(ocorrencias(t.inst.Log(), linha + "."), 1u) << t.inst.Log();
  EXPECT_EQ(ocorrencias(t.inst.Log(), "\r\n") - antes, 1u) << t.inst.Log();  // nothing else
  t.inst.Importacao("c.SPEDQV", ServicoTeste::Arquivo());
  s->TratarTimer();
  s->TratarTimer();
  EXPECT_EQ(ocorrencias(t.inst.Log(), linha + " \"c.SPEDQV\"."), 1u) << t.inst.Log();
  EXPECT_EQ(ocorrencias(t.inst.Log(), "\r\n") - antes, 2u) << t.inst.Log();
  EXPECT_TRUE(t.inst.Mensagens().empty());
  reparar();
  s->TratarTimer();
  for (const char* n : {"a.SPEDQV", "b.SPEDQV", "c.SPEDQV"}) EXPECT_EQ(t.inst.Local(n), "processados") << n << t.inst.Log();
  EXPECT_EQ(t.despachos, 3);
}

// Tables and settings of the installation that cannot be read keep every file
// waiting, with one log line until that changes, until they are repaired; no file is
// refused and nothing is delivered for it.
TEST(CicloImportacao, InstalacaoComDefeitoDeixaOsArquivosEsperando) {
  const struct {
    const char* caso;
    std::function<fs::path(const InstalacaoTeste&)> arquivo;  // the file made faulty
    const char* conteudo;  // written in its place; nullptr: removed; "/": a folder; "|": a FIFO
    std::string motivo;    // after the file's path
  } casos[] = {
      {"no Instalacao.ini", [](const InstalacaoTeste& i) { return i.Bin() / "Instalacao.ini"; }, nullptr,
       " não existe"},
      {"Instalacao.ini a folder", [](const InstalacaoTeste& i) { return i.Bin() / "Instalacao.ini"; }, "/",
       " é uma pasta"},
      {"Instalacao.ini a FIFO", [](const InstalacaoTeste& i) { return i.Bin() / "Instalacao.ini"; }, "|",
       " não é um arquivo comum (há em seu lugar um FIFO, um dispositivo ou outro; substitua-o pelo arquivo, ou "
       "remova-o)"},
      {"no words", [](const InstalacaoTeste& i) { return i.Bin() / "Instalacao.ini"; }, "[CHAVE]\r\nPalavra1=TSTE\r\n",
       " não tem as palavras fixas válidas da chave de arquivo (seção CHAVE)"},
      {"no CONFINT.PD", [](const InstalacaoTeste& i) { return i.Dados() / "CONFINT.PD"; }, nullptr, " não existe"},
      {"CONFINT.PD damaged", [](const InstalacaoTeste& i) { return i.Dados() / "CONFINT.PD"; }, "*dano*",
       " está danificado: 6 bytes não são registros inteiros de 303 bytes"},
      {"no EMPRESAS.PD",
       [](const InstalacaoTeste& i) { return fs::path(i.Kesh().Pasta(i.Kesh().PastaKeshBase())) / "EMPRESAS.PD"; },
       nullptr, " não existe"},
  };
  const Alarme alarme(60);  // a FIFO read would wait for a writer for good
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    ServicoTeste t;
    t.inst.GravarEmpresa();
    const fs::path arquivo = c.arquivo(t.inst);
    const std::string original = lerArquivo(arquivo);
    fs::remove(arquivo);
    if (c.conteudo && std::string(c.conteudo) == "/")
      fs::create_directory(arquivo);
    else if (c.conteudo && std::string(c.conteudo) == "|")
      ASSERT_EQ(::mkfifo(arquivo.c_str(), 0600), 0);
    else if (c.conteudo)
      gravarArquivo(arquivo, c.conteudo);
    esperamPeloReparo(t, arquivo.string() + c.motivo, [&] {
      fs::remove_all(arquivo);
      gravarArquivo(arquivo, original);
    });
  }
}

// A company folder the installation does not reach (a drive not mounted, a
// folder moved, a drive with no folder in Instalacao.ini) is its fault, not
// the files': they wait with one log line and go on once it is back.
TEST(CicloImportacao, PastaDaEmpresaInacessivelDeixaOsArquivosEsperando) {
  const struct {
    const char* caso;
    std::string (*motivo)(const InstalacaoTeste&);  // after "Instalação com defeito: "
    void (*quebrar)(const InstalacaoTeste&);
    void (*reparar)(const InstalacaoTeste&);
    bool outraEmpresa;  // the second file of another company of the drive, under the same fault
  } casos[] = {
      {"company folder missing",
       [](const InstalacaoTeste& i) {
         return i.Kesh().Pasta(i.Kesh().PastaKeshEmpresa("0001")) + " não existe (pasta da empresa em CONFINT.PD)";
       },
       [](const InstalacaoTeste& i) {
         const std::string pasta = i.Kesh().Pasta(i.Kesh().PastaKeshEmpresa("0001"));
         fs::rename(pasta, i.Raiz() / "guardada");
       },
       [](const InstalacaoTeste& i) {
         fs::rename(i.Raiz() / "guardada", i.Kesh().Pasta(i.Kesh().PastaKeshBase()) + "0001");
       },
       false},
      {"drive not mapped",
       [](const InstalacaoTeste&) { return std::string("unidade X: sem pasta na seção UNIDADES de Instalacao.ini"); },
       [](const InstalacaoTeste& i) {
         TIniFile((i.Bin() / kArquivoInstalacao).string()).WriteString(kSecaoUnidades, "X", "");
       },
       [](const InstalacaoTeste& i) {
         TIniFile((i.Bin() / kArquivoInstalacao).string())
             .WriteString(kSecaoUnidades, "X", i.Kesh().PastaUnidade().string());
       },
       true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    ServicoTeste t;
    gravarEmpresasTeste(t.inst.Kesh(), {{"11222333000181", "0001"}, {"33000167000101", "0002"}});
    const std::string motivo = c.motivo(t.inst);
    c.quebrar(t.inst);
    auto outra = arquivoCompra();
    if (c.outraEmpresa) outra[0].replace(outra[0].find("11222333000181"), 14, "33000167000101");
    esperamPeloReparo(t, motivo, [&] { c.reparar(t.inst); }, ServicoTeste::Arquivo(outra));
  }
}

// Many waiting files are named by the first ten and a count.
TEST(CicloImportacao, InstalacaoComDefeitoNomeiaDezArquivosEConta) {
  ServicoTeste t;
  fs::remove(t.inst.Bin() / "Instalacao.ini");
  for (int i = 0; i < 12; ++i) t.inst.Importacao("f" + std::to_string(i) + ".SPEDQV", ServicoTeste::Arquivo());
  t.Criar()->TratarTimer();
  const std::string log = t.inst.Log();
  EXPECT_EQ(ocorrencias(log, "Instalação com defeito"), 1u) << log;
  EXPECT_NE(log.find(" e mais 2 arquivos.\r\n"), std::string::npos) << log;
  EXPECT_EQ(ocorrencias(log, ".SPEDQV\""), 10u) << log;
}

// A file that its producer still holds open for writing is neither read nor
// moved: its import would be lost when the producer finishes it.
TEST(CicloImportacao, ArquivoAbertoPeloProdutorEsperaQueEleTermine) {
  const struct {
    TAcessoArquivo acesso;
    TCompartilhamento compartilhamento;
  } produtores[] = {
      {TAcessoArquivo::Escrita, TCompartilhamento::Livre},
      {TAcessoArquivo::LeituraEscrita, TCompartilhamento::Exclusivo},
  };
  for (const auto& p : produtores) {
    ServicoTeste t;
    t.despacho = [](TServicoVORX&) { return resultado::kGravado; };
    auto caminho = t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
    t.inst.Importacao("b.SPEDQV", ServicoTeste::Arquivo());
    TArquivoCompartilhado produtor;
    ASSERT_TRUE(produtor.Abrir(caminho.string(), p.acesso, p.compartilhamento, false));
    auto s = t.Criar();
    s->TratarTimer();
    s->TratarTimer();
    EXPECT_EQ(t.inst.Local("a.SPEDQV"), "importar");
    EXPECT_EQ(t.inst.Local("b.SPEDQV"), "processados");
    EXPECT_EQ(t.despachos, 1);
    EXPECT_TRUE(t.inst.Mensagens().empty());
    // Said once, not once per cycle.
    EXPECT_EQ(ocorrencias(t.inst.Log(), kEmGravacao), 1u);
    EXPECT_NE(t.inst.Log().find(std::string(kEmGravacao) + " ficam para um próximo ciclo: \"a.SPEDQV\"."),
              std::string::npos);
    EXPECT_EQ(ocorrencias(t.inst.Log(), "Arquivo \"a.SPEDQV\": resultado"), 0u);
    produtor.Fechar();
    s->TratarTimer();
    EXPECT_EQ(t.inst.Local("a.SPEDQV"), "processados");
    EXPECT_EQ(t.despachos, 2);
  }
}

// The local time of a file time (ns since 1970) moved by some seconds, for a test clock.
TDataHora momentoDe(int64_t nanossegundos, int segundos) {
  const std::time_t t = static_cast<std::time_t>(nanossegundos / 1000000000) + segundos;
  std::tm tm{};
  ::localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, 0};
}

int64_t modificadoEm(const fs::path& caminho) {
  TEstadoArquivo e;
  EXPECT_TRUE(estadoArquivo(caminho.string(), e));
  return e.modificado;
}

// A writer that takes no lock (a shell redirect, a descriptor of its own)
// pauses half-way through the file: the file waits while it is open for
// writing, and is read whole once it is closed and has held still.
TEST(CicloImportacao, ArquivoDeGravadorSemTravaEsperaQueEleFecheEAssente) {
  for (bool shell : {true, false}) {
    SCOPED_TRACE(shell ? "shell" : "descriptor");
    ServicoTeste t;
    t.despacho = [](TServicoVORX&) { return resultado::kGravado; };
    const std::string conteudo = ServicoTeste::Arquivo();
    const std::string inicio = conteudo.substr(0, conteudo.size() / 2), resto = conteudo.substr(inicio.size());
    fs::create_directories(t.inst.Importar());
    const fs::path caminho = t.inst.Importar() / "a.SPEDQV";
    pid_t filho = -1;
    int canal = -1, fd = -1;
    if (shell) {
      int p[2];
      ASSERT_EQ(::pipe(p), 0);
      posix_spawn_file_actions_t acoes;
      ::posix_spawn_file_actions_init(&acoes);
      ::posix_spawn_file_actions_adddup2(&acoes, p[0], STDIN_FILENO);
      ::posix_spawn_file_actions_addclose(&acoes, p[1]);
      std::vector<std::string> a{"/bin/sh", "-c", "exec 3>\"$0\"; printf '%s' \"$1\" >&3; read x; printf '%s' \"$2\" >&3",
                                 caminho.string(), inicio, resto};
      std::vector<char*> argv;
      for (auto& x : a) argv.push_back(x.data());
      argv.push_back(nullptr);
      ASSERT_EQ(::posix_spawn(&filho, argv[0], &acoes, nullptr, argv.data(), environ), 0);
      ::posix_spawn_file_actions_destroy(&acoes);
      ::close(p[0]);
      canal = p[1];
      for (int i = 0; i < 3000 && !(fs::exists(caminho) && fs::file_size(caminho) == inicio.size()); ++i) ::usleep(1000);
    } else {
      fd = ::open(caminho.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      ASSERT_EQ(::write(fd, inicio.data(), inicio.size()), static_cast<ssize_t>(inicio.size()));
    }
    ASSERT_EQ(fs::file_size(caminho), inicio.size());
    // Whatever the clock says, a file open for writing is not read.
    RelogioFixo relogio(momentoDe(modificadoEm(caminho), 3600));
    auto s = t.Criar();
    s->TratarTimer();
    s->TratarTimer();
    EXPECT_EQ(t.inst.Local("a.SPEDQV"), "importar");
    EXPECT_EQ(t.despachos, 0);
    EXPECT_EQ(ocorrencias(t.inst.Log(), kEmGravacao), 1u) << t.inst.Log();
    EXPECT_EQ(ocorrencias(t.inst.Log(), "resultado"), 0u) << t.inst.Log();
    if (shell) {
      ASSERT_EQ(::write(canal, "\n", 1), 1);
      ::close(canal);
      int status = 0;
      ASSERT_EQ(::waitpid(filho, &status, 0), filho);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    } else {
      ASSERT_EQ(::write(fd, resto.data(), resto.size()), static_cast<ssize_t>(resto.size()));
      ::close(fd);
    }
    ASSERT_EQ(lerArquivo(caminho), conteudo);
    // Closed, but changed a second ago: it has not held still yet.
    relogio.Definir(momentoDe(modificadoEm(caminho), 1));
    s->TratarTimer();
    EXPECT_EQ(t.despachos, 0);
    relogio.Definir(momentoDe(modificadoEm(caminho), TServicoVORX::kEsperaArquivoPadraoSegundos + 1));
    s->TratarTimer();
    EXPECT_EQ(t.despachos, 1);  // read whole: its key holds
    EXPECT_EQ(t.inst.Local("a.SPEDQV"), "processados");
  }
}

// The settle time counts from the file's last change by the clock, or, for a
// file stamped ahead of the clock (another host's), from a look that found it
// in the same state; EsperaArquivoSegundos sets it, 0 turns it off.
TEST(CicloImportacao, ArquivoRecenteSoELidoDepoisDeAssentar) {
  const struct {
    const char* caso;
    const char* espera;           // EsperaArquivoSegundos; nullptr: the default
    std::vector<int> relogio;     // one cycle per moment, seconds after the file's change
    int mudarAntesDoCiclo = -1;   // the file is written again before this cycle
    size_t processadoNoCiclo;     // the first cycle that takes it (from 0); past the end: never
  } casos[] = {
      {"recent, then settled", nullptr, {1, 4, 6}, -1, 2},
      {"settled at once", nullptr, {6}, -1, 0},
      {"off", "0", {0}, -1, 0},
      {"negative: the default", "-3", {1, 6}, -1, 1},
      {"longer", "30", {6, 29, 31}, -1, 2},
      {"ahead of the clock", nullptr, {-3600, -3596, -3594}, -1, 2},
      {"ahead, changed meanwhile", nullptr, {-3600, -3594, -3590, -3588}, 1, 3},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    ServicoTeste t;
    std::string config = "[SOCKET]\r\nEnviar=nao\r\n[GERAL]\r\nIniciarGaro=nao\r\n";
    if (c.espera) config += std::string("EsperaArquivoSegundos=") + c.espera + "\r\n";
    t.inst.GravarConfig(config);
    t.despacho = [](TServicoVORX&) { return resultado::kGravado; };
    fs::create_directories(t.inst.Importar());
    const fs::path caminho = t.inst.Importar() / "a.SPEDQV";
    gravarArquivo(caminho, ServicoTeste::Arquivo());
    const int64_t modificado = modificadoEm(caminho);
    RelogioFixo relogio(momentoDe(modificado, c.relogio[0]));
    auto s = t.Criar();
    size_t processado = c.relogio.size();
    for (size_t i = 0; i < c.relogio.size() && processado == c.relogio.size(); ++i) {
      if (static_cast<int>(i) == c.mudarAntesDoCiclo) {
        // Written again a nanosecond later, as a slow writer does.
        auto linhas = arquivoCompra();
        linhas[1] += " ";
        gravarArquivo(caminho, ServicoTeste::Arquivo(linhas));
        const struct timespec tempo{static_cast<time_t>(modificado / 1000000000), modificado % 1000000000 + 1};
        const struct timespec tempos[2] = {tempo, tempo};
        ASSERT_EQ(::utimensat(AT_FDCWD, caminho.c_str(), tempos, 0), 0);
      }
      relogio.Definir(momentoDe(modificado, c.relogio[i]));
      s->TratarTimer();
      if (t.despachos > 0) processado = i;
    }
    EXPECT_EQ(processado, c.processadoNoCiclo);
    // Said once while it waits.
    EXPECT_EQ(ocorrencias(t.inst.Log(), kEmGravacao), c.processadoNoCiclo > 0 ? 1u : 0u) << t.inst.Log();
  }
}

TEST(CicloImportacao, ArquivoQueMudaDepoisDeListadoFicaParaOProximoCiclo) {
  ServicoTeste t;
  t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
  t.inst.Importacao("b.SPEDQV", ServicoTeste::Arquivo());
  std::string mudado;
  t.despacho = [&](TServicoVORX& s) {
    if (mudado.empty()) {
      // While the first file is processed, the producer goes on writing the other.
      mudado = s.GetColecaoMensagens()->GetNomeArquivo() == "a.SPEDQV" ? "b.SPEDQV" : "a.SPEDQV";
      std::string texto = lerArquivo(t.inst.Importar() / mudado);
      gravarArquivo(t.inst.Importar() / mudado, texto.substr(0, texto.size() / 2));
    }
    return resultado::kGravado;
  };
  auto s = t.Criar();
  s->TratarTimer();
  EXPECT_EQ(t.despachos, 1);
  EXPECT_EQ(t.inst.Local(mudado), "importar");
  EXPECT_NE(t.inst.Log().find(std::string(kEmGravacao) + " ficam para um próximo ciclo: \"" + mudado + "\"."),
            std::string::npos);
  t.inst.Importacao(mudado, ServicoTeste::Arquivo());  // finished
  s->TratarTimer();
  EXPECT_EQ(t.despachos, 2);
  EXPECT_EQ(t.inst.Local(mudado), "processados");
}

TEST(CicloImportacao, ArquivoReabertoPeloProdutorDuranteOProcessamentoNaoEMovido) {
  ServicoTeste t;
  auto caminho = t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
  TArquivoCompartilhado produtor;
  t.despacho = [&](TServicoVORX&) {
    if (t.despachos == 1) produtor.Abrir(caminho.string(), TAcessoArquivo::Escrita, TCompartilhamento::Livre, false);
    return resultado::kInvalido;
  };
  auto s = t.Criar();
  s->TratarTimer();
  ASSERT_TRUE(produtor.Aberto());
  EXPECT_EQ(t.inst.Local("a.SPEDQV"), "importar");
  EXPECT_NE(t.inst.Log().find("Arquivo \"a.SPEDQV\" alterado durante o processamento"), std::string::npos);
  produtor.Fechar();
  s->TratarTimer();
  EXPECT_EQ(t.despachos, 2);
  EXPECT_EQ(t.inst.Local("a.SPEDQV"), "nao_importados");
}

// A writer no descriptor shows (another account's) that goes on after a
// pause longer than the settle time: it appends the rest of the file at the
// service's second open of it, the look after the processing, once the reads
// are done and the state is compared; the time of modification it leaves is
// an old one, so the next cycle takes the file at once.
class AmbienteDoEscritor : public AmbienteTeste {
 public:
  AmbienteDoEscritor(std::string caminho, std::string resto) : caminho_(std::move(caminho)), resto_(std::move(resto)) {}
  int AbrirArquivo(const std::string& caminho, int flags, int modo) override {
    const int fd = AmbienteTeste::AbrirArquivo(caminho, flags, modo);
    if (caminho == caminho_ && ++aberturas_ == 2) {
      std::ofstream(caminho_, std::ios::binary | std::ios::app) << resto_;
      envelhecerArquivo(caminho_);
    }
    return fd;
  }

 private:
  std::string caminho_, resto_;
  int aberturas_ = 0;
};

// The writer's bytes come after the read and before the file is moved (a key
// that cannot match the half read, result 7) or remembered as not fitting
// (result 4): the file stays for the next cycle, with one log line, and that
// cycle processes it again, whole.
TEST(CicloImportacao, ArquivoEscritoDepoisDeLidoFicaParaOProximoCiclo) {
  const std::string completo = ServicoTeste::Arquivo();
  const size_t meio = completo.find('\n', completo.size() / 2) + 1;
  const struct {
    const char* caso;
    std::string lido, resto;
    int32_t primeiro;                 // the first cycle's result
    std::vector<int32_t> respostas;  // the dispatch's, one per call
  } casos[] = {
      {"metade lida", completo.substr(0, meio), completo.substr(meio), resultado::kChaveDiferente, {resultado::kGravado}},
      {"não se enquadra", completo, "\r\n", resultado::kNaoEnquadrado, {resultado::kNaoEnquadrado, resultado::kGravado}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    ServicoTeste t;
    const auto caminho = t.inst.Importacao("a.SPEDQV", c.lido);
    t.despacho = [&](TServicoVORX&) { return c.respostas.at(static_cast<size_t>(t.despachos - 1)); };
    auto s = t.Criar();
    AmbienteDoEscritor escritor(caminho.string(), c.resto);
    escritor.caminhoExecutavel = (t.inst.Bin() / "ServicoVORX").string();
    s->TratarTimer();
    const std::string linhaResultado = "Arquivo \"a.SPEDQV\": resultado ";
    EXPECT_NE(t.inst.Log().find(linhaResultado + std::to_string(c.primeiro) + "."), std::string::npos) << t.inst.Log();
    EXPECT_EQ(t.inst.Local("a.SPEDQV"), "importar");
    EXPECT_EQ(lerArquivo(caminho), c.lido + c.resto);
    s->TratarTimer();
    EXPECT_EQ(ocorrencias(t.inst.Log(), linhaResultado), 2u) << t.inst.Log();
    if (c.primeiro == resultado::kChaveDiferente) {
      EXPECT_EQ(t.inst.Local("a.SPEDQV"), "processados") << t.inst.Log();
      EXPECT_EQ(t.despachos, 1);
      EXPECT_EQ(ocorrencias(t.inst.Log(), "\"a.SPEDQV\" alterado durante o processamento"), 1u) << t.inst.Log();
    }
  }
}

// Counts the opens and the reads of one path.
class AmbienteQueContaAberturas : public AmbienteTeste {
 public:
  explicit AmbienteQueContaAberturas(std::string caminho) : caminho_(std::move(caminho)) {}
  int AbrirArquivo(const std::string& caminho, int flags, int modo) override {
    if (caminho == caminho_) ++aberturas;
    return AmbienteTeste::AbrirArquivo(caminho, flags, modo);
  }
  int64_t LerArquivo(int fd, void* destino, size_t tamanho, int64_t posicao) override {
    if (CaminhoDe(fd) == caminho_) ++leituras;
    return AmbienteTeste::LerArquivo(fd, destino, tamanho, posicao);
  }
  int aberturas = 0;
  int leituras = 0;

 private:
  std::string caminho_;
};

// The look before the processing leaves the file open for its reads (the
// first line for the marker, the whole text); the look after opens it again.
// A small file is read once, with its first line; a larger one again, whole:
// either way it is processed as when it is read on its own.
TEST(CicloImportacao, ArquivoLidoPelaAberturaQueOViuPronto) {
  std::vector<std::string> grande = arquivoCompra();
  for (int i = 0; i < 1000; ++i) grande.insert(grande.end() - 1, grande[grande.size() - 2]);
  const struct {
    const char* nome;
    std::string conteudo;
    int leituras;  // the first bytes (then nothing, for a small file); a larger one read whole after them
  } casos[] = {{"small", ServicoTeste::Arquivo(), 2}, {"over 64 KB", ServicoTeste::Arquivo(grande), 4}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    ASSERT_EQ(c.conteudo.size() > 64 * 1024 && c.conteudo.size() < 128 * 1024, c.leituras > 2);
    ServicoTeste sozinho;
    std::vector<std::string> vistos;
    sozinho.despacho = [&](TServicoVORX& s) {
      vistos.push_back(s.GetArquivo()->GetID_UNICO());
      return resultado::kGravado;
    };
    const int32_t r = sozinho.Processar("a.SPEDQV", c.conteudo);

    ServicoTeste t;
    auto caminho = t.inst.Importacao("a.SPEDQV", c.conteudo);
    t.despacho = sozinho.despacho;
    auto s = t.Criar();
    {
      AmbienteQueContaAberturas amb(caminho.string());
      amb.caminhoExecutavel = (t.inst.Bin() / "ServicoVORX").string();
      s->TratarTimer();
      EXPECT_EQ(amb.aberturas, 2);
      EXPECT_EQ(amb.leituras, c.leituras);
    }
    EXPECT_EQ(vistos.size(), static_cast<size_t>(sozinho.despachos + t.despachos));
    EXPECT_EQ(t.despachos, sozinho.despachos);
    EXPECT_NE(t.inst.Log().find("Arquivo \"a.SPEDQV\": resultado " + std::to_string(r) + "."), std::string::npos);
    EXPECT_EQ(t.Textos(), sozinho.Textos());
  }
}

// A file renamed over the listed one after it was looked at: the processing
// takes the file that was looked at, and the new one is left for the next cycle.
TEST(CicloImportacao, ArquivoSubstituidoDepoisDeVistoFicaParaOProximoCiclo) {
  ServicoTeste t;
  auto caminho = t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
  std::vector<std::string> linhas = arquivoCompra();
  linhas[0].replace(linhas[0].find("ID-1"), 4, "ID-2");
  std::vector<std::string> ids;
  bool substituir = true;
  TDependenciasServico d;
  d.Laco = &t.laco;
  d.Controle = &t.controle;
  d.CriarDadosBase = [&](TColecaoMensagens&) {
    if (substituir) {
      substituir = false;
      gravarArquivo(caminho.string() + ".novo", ServicoTeste::Arquivo(linhas));
      envelhecerArquivo(caminho.string() + ".novo");
      EXPECT_TRUE(moverArquivo(caminho.string() + ".novo", caminho.string(), true));
    }
    return std::make_unique<DadosFalsos>(resultado::kGravado, "ERP");
  };
  d.GravarDocumentos = [&](TServicoVORX& s) {
    ids.push_back(s.GetArquivo()->GetID_UNICO());
    return resultado::kGravado;
  };
  TServicoVORX s(d);
  s.TratarTimer();
  EXPECT_EQ(ids, std::vector<std::string>{"ID-1"});
  EXPECT_EQ(t.inst.Local("a.SPEDQV"), "importar");
  EXPECT_NE(t.inst.Log().find("Arquivo \"a.SPEDQV\" alterado durante o processamento"), std::string::npos);
  s.TratarTimer();
  EXPECT_EQ(ids, (std::vector<std::string>{"ID-1", "ID-2"}));
  EXPECT_EQ(t.inst.Local("a.SPEDQV"), "processados");
}

}  // namespace

namespace {

fs::path estadoEmProcesso(const ServicoTeste& t) { return t.inst.Bin() / "EMPROCESSO.TXT"; }

TEST(CicloImportacao, EstadoDeProcessamentoGravadoAntesEApagadoNoFim) {
  ServicoTeste t;
  t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
  std::string durante;
  t.despacho = [&](TServicoVORX&) {
    durante = lerArquivo(estadoEmProcesso(t));
    return resultado::kGravado;
  };
  t.Criar()->TratarTimer();
  EXPECT_EQ(durante, "0\na.SPEDQV");  // by its name: the state holds wherever the installation goes
  EXPECT_FALSE(fs::exists(estadoEmProcesso(t)));
  EXPECT_EQ(t.inst.Local("a.SPEDQV"), "processados");
}

// A file that kills the service (the kernel, a power cut) is retried at the
// next start and refused at the second, instead of blocking every start.
TEST(CicloImportacao, ArquivoQueDerrubaOServicoDuasVezesVaiParaNaoImportados) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the children share this installation
  ServicoTeste t;
  auto caminho = t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
  t.despacho = [](TServicoVORX&) -> int32_t { std::_Exit(9); };
  auto morrer = [&t] {
    t.Criar()->TratarTimer();
    std::_Exit(0);
  };
  EXPECT_EXIT(morrer(), ::testing::ExitedWithCode(9), "");
  EXPECT_EQ(lerArquivo(estadoEmProcesso(t)), "0\na.SPEDQV");
  EXPECT_EXIT(morrer(), ::testing::ExitedWithCode(9), "");  // retried once
  EXPECT_EQ(lerArquivo(estadoEmProcesso(t)), "1\na.SPEDQV");
  EXPECT_NE(t.inst.Log().find("O serviço parou durante o processamento do arquivo \"a.SPEDQV\": será processado de "
                              "novo."),
            std::string::npos);
  EXPECT_EQ(t.inst.Local("a.SPEDQV"), "importar");

  t.despacho = nullptr;
  auto s = t.Criar();
  s->TratarTimer();
  EXPECT_EQ(t.despachos, 0);
  EXPECT_EQ(t.inst.Local("a.SPEDQV"), "nao_importados");
  EXPECT_FALSE(fs::exists(estadoEmProcesso(t)));
  auto m = t.inst.Mensagens();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].Texto, "O processamento do arquivo foi interrompido 2 vezes: não importado.");
  EXPECT_EQ(m[0].NomeArquivo, "a.SPEDQV");
  EXPECT_EQ(m[0].Cnpj, "11222333000181");
  EXPECT_NE(t.inst.Log().find("O serviço parou 2 vezes durante o processamento do arquivo \"a.SPEDQV\": não "
                              "importado."),
            std::string::npos);
  // Only at the start: later cycles of the same service look at it no more.
  t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
  gravarArquivo(estadoEmProcesso(t), "1\n" + caminho.string());
  s->TratarTimer();
  EXPECT_EQ(t.despachos, 1);
}

// A death after the second interruption's refusal was delivered and before
// the file's move: the next start moves it without giving it again. One
// before the delivery has it given then.
TEST(CicloImportacao, RecusaDepoisDaSegundaInterrupcaoEDadaUmaVez) {
  const struct {
    const char* nome;
    std::string filtro, filtroMover;  // the first write, or the first move, that ends the process
  } mortes[] = {{"antes da entrega", "INTERLIG", ""}, {"no movimento", "", "Nao_Importados"}};
  for (const auto& morte : mortes) {
    SCOPED_TRACE(morte.nome);
    ServicoTeste t;
    auto caminho = t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
    gravarArquivo(estadoEmProcesso(t), "1\n" + caminho.string());
    ASSERT_TRUE(morreNaEscrita([&] {
      AmbienteTeste env;
      env.caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
      env.falhas.filtro = morte.filtro;
      env.falhas.sairNaEscrita = morte.filtro.empty() ? 0 : 1;
      env.falhas.filtroMover = morte.filtroMover;
      env.falhas.sairNoMover = morte.filtroMover.empty() ? 0 : 1;
      t.Criar()->TratarTimer();
    }));
    ASSERT_EQ(t.inst.Local("a.SPEDQV"), "importar");

    t.Criar()->TratarTimer();
    EXPECT_EQ(t.despachos, 0);
    EXPECT_EQ(t.inst.Local("a.SPEDQV"), "nao_importados") << t.inst.Log();
    EXPECT_FALSE(fs::exists(estadoEmProcesso(t)));
    const auto m = t.inst.Mensagens();
    ASSERT_EQ(m.size(), 1u) << t.inst.Log();
    EXPECT_EQ(m[0].Texto, "O processamento do arquivo foi interrompido 2 vezes: não importado.");
  }
}

TEST(CicloImportacao, EstadoDeProcessamentoDanificadoOuDeOutroArquivoEIgnorado) {
  const struct {
    std::string conteudo;  // "@" stands for the import file's path
    bool danificado;
  } casos[] = {
      {"", true},
      {"1", true},
      {"1\n", true},
      {"x\n@", true},
      {"-1\n@", true},
      {"+1\n@", true},
      {"1\nrelativo/a.SPEDQV", true},
      {"99999999999\n@", true},
      {"1\n@" + std::string(9000, 'x'), true},
      {"1\n/outra/pasta/a.SPEDQV", false},
      {"1\n@.antigo", false},  // no longer in the import folder
  };
  for (const auto& c : casos) {
    ServicoTeste t;
    auto caminho = t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
    std::string conteudo = c.conteudo;
    if (size_t p = conteudo.find('@'); p != std::string::npos) conteudo.replace(p, 1, caminho.string());
    gravarArquivo(estadoEmProcesso(t), conteudo);
    t.despacho = [](TServicoVORX&) { return resultado::kGravado; };
    t.Criar()->TratarTimer();
    EXPECT_EQ(t.inst.Local("a.SPEDQV"), "processados") << c.conteudo.substr(0, 40);
    EXPECT_EQ(t.despachos, 1) << c.conteudo.substr(0, 40);
    EXPECT_FALSE(fs::exists(estadoEmProcesso(t))) << c.conteudo.substr(0, 40);
    EXPECT_EQ(t.inst.Log().find("danificado: ignorado.") != std::string::npos, c.danificado)
        << c.conteudo.substr(0, 40);
  }
}

// The program's folder as the working folder, as systemd starts the service,
// while it lives: a relative path reaches below it.
struct PastaDeTrabalho {
  explicit PastaDeTrabalho(const fs::path& pasta) : anterior(fs::current_path()) { fs::current_path(pasta); }
  ~PastaDeTrabalho() { fs::current_path(anterior); }
  fs::path anterior;
};

// A record of the state that does not read whole, or a move owed to anywhere
// but the processed folder or its Nao_Importados, is dropped with a log line
// and nothing is made for it: the file is processed as a new one. A move
// owed of either folder, by its name there or by the older form's path of
// an installation anywhere, is finished.
TEST(CicloImportacao, RegistroDoEstadoDanificadoEDescartadoSemCriarNada) {
  constexpr const char* kFora = "fora da pasta dos arquivos processados e da sua Nao_Importados: registro danificado";
  constexpr const char* kDanificado = "registro danificado descartado: \"";
  const struct {
    const char* caso;
    std::string registro;  // "@" stands for the file's identity, "#" for the installation's root
    const char* log;       // a piece of the line that drops it; empty: kept
    const char* local;
    const char* criada;  // below the root: what the record must not make
  } casos[] = {
      {"processed", "MOVER @ a.SPEDQV", "", "processados", ""},
      {"not imported", "MOVER @ Nao_Importados/a.SPEDQV", "", "nao_importados", ""},
      {"older form, another root", "MOVER @ /antes/DADOSGERAIS/KESH/Arquivos_Processados/Nao_Importados/a.SPEDQV", "",
       "nao_importados", ""},
      {"relative, beside the program's folder", "MOVER @ ../fora/a.SPEDQV", kFora, "processados", "fora"},
      {"a folder below the processed one", "MOVER @ sub/a.SPEDQV", kFora, "processados", "Bin/sub"},
      {"absolute, outside", "MOVER @ #/fora/a.SPEDQV", kFora, "processados", "fora"},
      {"older form, elsewhere in the data", "MOVER @ #/DADOSGERAIS/fora/a.SPEDQV", kFora, "processados",
       "DADOSGERAIS/fora"},
      {"move owed cut short", "MOVER 1 2", kDanificado, "processados", ""},
      {"kept booking cut short", "FEITO 0123456789abcdef 1 2", kDanificado, "processados", ""},
      {"delivery size", "ENTREGA x", kDanificado, "processados", ""},
      {"unknown", "OUTRO 1", kDanificado, "processados", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    ServicoTeste t;
    t.despacho = [](TServicoVORX&) { return resultado::kGravado; };
    const fs::path arquivo = t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
    std::string registro = c.registro;
    if (const size_t p = registro.find('@'); p != std::string::npos)
      registro.replace(p, 1, identidadeNoEstado(arquivo));
    if (const size_t p = registro.find('#'); p != std::string::npos) registro.replace(p, 1, t.inst.Raiz().string());
    gravarArquivo(estadoEmProcesso(t), std::string("0\na.SPEDQV") + '\0' + registro);
    {
      PastaDeTrabalho trabalho(t.inst.Bin());
      t.Criar()->TratarTimer();
    }
    const std::string log = t.inst.Log();
    EXPECT_EQ(t.inst.Local("a.SPEDQV"), c.local) << log;
    EXPECT_EQ(t.despachos, *c.log ? 1 : 0) << log;
    EXPECT_EQ(ocorrencias(log, *c.log ? c.log : "registro danificado"), *c.log ? 1u : 0u) << log;
    EXPECT_TRUE(!*c.criada || !fs::exists(t.inst.Raiz() / c.criada)) << c.criada << "\n" << log;
    EXPECT_FALSE(fs::exists(estadoEmProcesso(t))) << log;
  }
}

// A move owed into a folder that lies outside the data folder (the processed
// folder became a link to another place) makes nothing there, and its failure
// is logged once, with its reason, not at every cycle; once the folder is
// back the file is moved.
TEST(CicloImportacao, MovimentoDevidoForaDaPastaDeDadosNaoCriaNadaEEInformadoUmaVez) {
  ServicoTeste t;
  t.despacho = [](TServicoVORX&) { return resultado::kInvalido; };
  t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
  auto s = t.Criar();
  {
    AmbienteTeste env;
    env.caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
    env.falhas.filtroMover = "Nao_Importados";
    env.falhas.falharNoMover = 1;
    s->TratarTimer();
  }
  ASSERT_EQ(t.inst.Local("a.SPEDQV"), "importar") << t.inst.Log();
  const fs::path guardada = t.inst.Raiz() / "processados_guardada", fora = t.inst.Raiz() / "fora";
  fs::rename(t.inst.Processados(), guardada);
  fs::create_directories(fora);
  fs::create_directory_symlink(fora, t.inst.Processados());
  for (int ciclo = 0; ciclo < 3; ++ciclo) s->TratarTimer();
  const std::string motivo = "a pasta de destino fica fora da pasta de dados";
  EXPECT_FALSE(fs::exists(fora / "Nao_Importados")) << t.inst.Log();
  EXPECT_EQ(ocorrencias(t.inst.Log(), motivo), 1u) << t.inst.Log();
  EXPECT_EQ(t.inst.Local("a.SPEDQV"), "importar");

  fs::remove(t.inst.Processados());
  fs::rename(guardada, t.inst.Processados());
  s->TratarTimer();
  EXPECT_EQ(t.inst.Local("a.SPEDQV"), "nao_importados") << t.inst.Log();
  EXPECT_EQ(ocorrencias(t.inst.Log(), motivo), 1u);
  EXPECT_EQ(t.despachos, 1);
}

// A line break in a file's name stays inside its log line.
TEST(CicloImportacao, NomeComQuebraDeLinhaNaoPartiALinhaDoLog) {
  ServicoTeste t;
  const std::string nome = "a\r\n01-01-2025 - forjada\n.SPEDQV";
  auto caminho = t.inst.Importacao(nome, "");
  gravarArquivo(estadoEmProcesso(t), "1\n" + caminho.string());
  t.Criar()->TratarTimer();
  EXPECT_EQ(t.inst.Local(nome), "nao_importados");
  std::string log = t.inst.Log();
  EXPECT_EQ(log.find("\n01-01-2025 - forjada"), std::string::npos);
  EXPECT_NE(log.find("arquivo \"a\\r\\n01-01-2025 - forjada\\n.SPEDQV\": não importado."), std::string::npos) << log;
}

}  // namespace

