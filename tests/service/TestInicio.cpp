// Start-up, settings and life cycle of the service object.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "ApoioServico.h"
#include "OuvinteTcp.h"
#include "Sistema1.h"
#include "TextoAnsi1.h"

namespace {

namespace fs = std::filesystem;

struct Inicio {
  InstalacaoTeste inst;
  TLacoEventos laco;
  ControleFalso controle;
  std::vector<TConfiguracaoEnvio> envios;

  std::unique_ptr<TServicoVORX> Criar() {
    TDependenciasServico d;
    d.Laco = &laco;
    d.Controle = &controle;
    d.CriarEnvio = [this](const TConfiguracaoEnvio& c) -> std::unique_ptr<IEnvioMensagem> {
      envios.push_back(c);
      return nullptr;
    };
    return std::make_unique<TServicoVORX>(d);
  }
};

// Counts the cycles the service announces to its sender.
class EnvioCiclos : public IEnvioMensagem {
 public:
  explicit EnvioCiclos(int& ciclos) : ciclos_(ciclos) {}
  bool GetEnviarSocket() const override { return false; }
  bool GetEnviarBanco() const override { return true; }
  bool Envia(const std::string&) override { return true; }
  void IniciarCiclo() override { ++ciclos_; }

 private:
  int& ciclos_;
};

TEST(Inicio, CadaCicloEAnunciadoAoEnviador) {
  Inicio t;
  t.inst.GravarConfig("[SOCKET]\r\nEnviar=nao\r\n[TULK]\r\nEnviar=sim\r\n[GERAL]\r\nIniciarGaro=nao\r\n");
  int ciclos = 0;
  TDependenciasServico d;
  d.Laco = &t.laco;
  d.Controle = &t.controle;
  d.CriarEnvio = [&ciclos](const TConfiguracaoEnvio&) -> std::unique_ptr<IEnvioMensagem> {
    return std::make_unique<EnvioCiclos>(ciclos);
  };
  TServicoVORX s(d);
  SonoRegistrado sono;
  s.TratarTimer();
  s.TratarTimer();
  EXPECT_EQ(ciclos, 2);
}

// The file that holds the database password gets a warning at start when
// other accounts may read it (its group may: the service's); the password is not logged.
TEST(Inicio, SenhaQueOutrosPodemLerDaUmAviso) {
  const struct {
    const char* caso;
    mode_t modo;
    bool senha;
    bool aviso;
  } casos[] = {
      {"owner only", 0600, true, false},       {"the service's group", 0640, true, false},
      {"everyone reads", 0644, true, true},    {"others only", 0604, true, true},
      {"without a password", 0644, false, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Inicio t;
    const fs::path ini = t.inst.Bin() / "Instalacao.ini";
    if (c.senha) TIniFile(ini.string()).WriteString("TULK", "SenhaBanco", "Ab12Cd34Ef56Gh78");
    ASSERT_EQ(::chmod(ini.c_str(), c.modo), 0);
    t.Criar();
    char modo[8];
    std::snprintf(modo, sizeof modo, "%04o", static_cast<unsigned>(c.modo));
    const std::string log = t.inst.Log();
    EXPECT_EQ(ocorrencias(log, "Aviso: \"" + ini.string() + "\" guarda a senha do banco de dados e pode ser lido por "
                               "outros usuários (permissões " + modo + "): devem ser 0600, ou 0640 com o grupo do "
                               "serviço."),
              c.aviso ? 1u : 0u)
        << log;
    EXPECT_EQ(log.find("Ab12Cd34Ef56Gh78"), std::string::npos);
  }
}

// A Config.ini that cannot be read says so once, with the defaults its reads
// take, and again only when it changes.
TEST(Inicio, ConfigIlegivelDaUmaLinhaDeLogPorMudanca) {
  const std::string todos =
      "[EMPRESA] Cnpj=, Software=KESH, CnpjExcecaoIcms=; [SOCKET] Endereco=, Porta=80, Enviar=sim; "
      "[TEMPO] Intervalo=10000; [GERAL] IniciarGaro=nao, TamanhoMaximoArquivoMB=512, EsperaArquivoSegundos=5; "
      "[TULK] Enviar=nao, PortaBanco=, Monitorar=nao.";
  const struct {
    const char* caso;
    const char* conteudo;  // nullptr: a folder in its place
    std::string linha;     // after the file's quoted path
  } casos[] = {
      {"folder", nullptr, " é uma pasta: valem os valores padrão " + todos},
      {"garbage", "\x7F\x45LF\x02\r\n", " tem na linha 1 o que não é seção, chave nem comentário: valem os valores padrão " + todos},
      {"UTF-16", "\xFF\xFE[\0", " não é um arquivo de texto: valem os valores padrão " + todos},
      {"missing sections", "[SOCKET]\r\nEnviar=nao\r\n[GERAL]\r\nIniciarGaro=nao\r\n",
       " não tem a seção [EMPRESA], nem a seção [TEMPO]: valem os valores padrão [EMPRESA] Cnpj=, Software=KESH, "
       "CnpjExcecaoIcms=; [SOCKET] Endereco=, Porta=80; [TEMPO] Intervalo=10000; [GERAL] "
       "TamanhoMaximoArquivoMB=512, EsperaArquivoSegundos=5; [TULK] Enviar=nao, PortaBanco=, Monitorar=nao."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Inicio t;
    if (c.conteudo)
      t.inst.GravarConfig(std::string(c.conteudo, std::string(c.caso) == "UTF-16" ? 4 : std::strlen(c.conteudo)));
    else
      fs::create_directory(t.inst.Config());
    auto s = t.Criar();
    SonoRegistrado sono;
    t.inst.Importacao("a.SPEDQV", "");
    t.inst.Importacao("b.SPEDQV", "");
    s->TratarTimer();
    s->TratarTimer();
    const std::string linha = "Configuração \"" + t.inst.Config().string() + "\"" + c.linha;
    EXPECT_EQ(ocorrencias(t.inst.Log(), linha), 1u) << t.inst.Log();
    EXPECT_EQ(ocorrencias(t.inst.Log(), "Configuração \""), 1u) << t.inst.Log();
    // Repaired, nothing more is said; broken again, it is said again.
    fs::remove_all(t.inst.Config());
    t.inst.GravarConfig("[EMPRESA]\r\n[SOCKET]\r\nEnviar=nao\r\n[TEMPO]\r\n[GERAL]\r\nIniciarGaro=nao\r\n");
    s->TratarTimer();
    EXPECT_EQ(ocorrencias(t.inst.Log(), "Configuração \""), 1u) << t.inst.Log();
    t.inst.GravarConfig("lixo\r\n[EMPRESA]\r\n[SOCKET]\r\nEnviar=nao\r\n[TEMPO]\r\n[GERAL]\r\n");
    s->TratarTimer();
    s->TratarTimer();
    EXPECT_EQ(ocorrencias(t.inst.Log(), "Configuração \""), 2u) << t.inst.Log();
    EXPECT_NE(t.inst.Log().find("\" tem na linha 1 o que não é seção, chave nem comentário: valem os valores padrão "
                                "[EMPRESA] Cnpj=, Software=KESH, CnpjExcecaoIcms=; [SOCKET] Endereco=, Porta=80; "
                                "[TEMPO] Intervalo=10000; [GERAL] IniciarGaro=nao,"),
              std::string::npos)
        << t.inst.Log();
  }
}

TEST(Inicio, ConfigCriadaPeloServicoDesligaTudo) {
  Inicio t;
  auto s = t.Criar();
  EXPECT_EQ(lerArquivo(t.inst.Config()),
            "[EMPRESA]\r\nCnpj=\r\nSoftware=\r\n[SOCKET]\r\nEndereco=\r\nPorta=\r\nEnviar=\r\n[TEMPO]\r\nIntervalo=\r\n"
            "[GERAL]\r\nIniciarGaro=nao\r\n");
  EXPECT_TRUE(t.envios.empty());  // both Enviar keys are present and empty
  EXPECT_EQ(s->GetEnvio(), nullptr);
  EXPECT_FALSE(s->TimerArmado());
  s->ServiceStart();
  EXPECT_EQ(s->GetIntervalo(), 10000);
  EXPECT_TRUE(s->TimerArmado());
  EXPECT_EQ(s->GetConfiguracao()->ReadString("EMPRESA", "Software", "KESH"), "");
  // The integrator start and the heartbeat are off as well.
  t.controle.estado = TEstadoServico::Parado;
  SonoRegistrado sono;
  s->TratarTimer();
  EXPECT_TRUE(t.controle.iniciados.empty());
  EXPECT_FALSE(fs::exists(t.inst.Bin() / "monitoramento.tulk"));
}

// A link at Config.ini is the operator's: read through when it leads to a
// file; one that leads to nothing is neither created through nor replaced,
// and is named with what to do while the defaults hold.
TEST(Inicio, ConfigLigacaoNuncaCriadaPorEla) {
  PastaTemporaria fora;
  const fs::path alvo = fora.Caminho() / "Config.ini";
  for (const bool solta : {false, true}) {
    SCOPED_TRACE(solta ? "ligação solta" : "ligação");
    Inicio t;
    const std::string config = "[EMPRESA]\r\n[SOCKET]\r\nEnviar=nao\r\n[TEMPO]\r\nIntervalo=250\r\n[GERAL]\r\n";
    if (!solta) gravarArquivo(alvo, config);
    fs::create_symlink(alvo, t.inst.Config());
    auto s = t.Criar();
    s->ServiceStart();
    EXPECT_TRUE(fs::is_symlink(t.inst.Config()));
    EXPECT_EQ(s->GetIntervalo(), solta ? 10000 : 250);
    if (!solta) {
      EXPECT_EQ(lerArquivo(alvo), config);
      EXPECT_EQ(t.inst.Log().find("Configuração \""), std::string::npos) << t.inst.Log();
      fs::remove(alvo);
      continue;
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(alvo)));
    const std::string linha = "Configuração \"" + t.inst.Config().string() +
                              "\" é uma ligação simbólica para um arquivo que não existe (crie o arquivo para onde ela "
                              "aponta, ou remova-a): valem os valores padrão ";
    EXPECT_EQ(ocorrencias(t.inst.Log(), linha), 1u) << t.inst.Log();
  }
}

TEST(Inicio, EnviadorCriadoComAsChavesEPadroes) {
  const struct {
    const char* config;
    bool cria, socket, banco;
    const char *endereco, *porta, *portaBanco;
  } casos[] = {
      {"[SOCKET]\r\nEndereco=10.0.0.5\r\n", true, true, false, "10.0.0.5", "80", ""},
      {"[SOCKET]\r\nEnviar=sim\r\nPorta=9000\r\n", true, true, false, "", "9000", ""},
      {"[SOCKET]\r\nEnviar=Sim\r\n", true, true, false, "", "80", ""},
      {"[SOCKET]\r\nEnviar=SIM\r\n", true, true, false, "", "80", ""},
      {"[SOCKET]\r\nEnviar=s\r\n", false, false, false, "", "", ""},
      {"[SOCKET]\r\nEnviar=yes\r\n", false, false, false, "", "", ""},
      {"[SOCKET]\r\nEnviar=1\r\n", false, false, false, "", "", ""},
      {"[SOCKET]\r\nEnviar=nao\r\n[TULK]\r\nEnviar=sim\r\nPortaBanco=5433\r\n", true, false, true, "", "80", "5433"},
      // A port that is not taken gives the default.
      {"[SOCKET]\r\nEnviar=sim\r\nPorta=abc\r\n", true, true, false, "", "80", ""},
      {"[SOCKET]\r\nEnviar=sim\r\nPorta=\r\n", true, true, false, "", "80", ""},
      {"[SOCKET]\r\nEnviar=sim\r\nPorta=70000\r\n", true, true, false, "", "80", ""},
      {"[SOCKET]\r\nEnviar=sim\r\nPorta=65535\r\n", true, true, false, "", "65535", ""},
  };
  for (const auto& c : casos) {
    Inicio t;
    t.inst.GravarConfig(c.config);
    t.Criar();
    ASSERT_EQ(t.envios.size(), c.cria ? 1u : 0u) << c.config;
    if (!c.cria) continue;
    const auto& e = t.envios[0];
    EXPECT_EQ(e.EnviarSocket, c.socket) << c.config;
    EXPECT_EQ(e.EnviarBanco, c.banco) << c.config;
    EXPECT_EQ(e.Endereco, c.endereco) << c.config;
    EXPECT_EQ(e.Porta, c.porta) << c.config;
    EXPECT_EQ(e.PortaBanco, c.portaBanco) << c.config;
  }
  // An existing file is read, never rewritten.
  Inicio t;
  t.inst.GravarConfig("[SOCKET]\r\nEnviar=nao\r\n");
  t.Criar();
  EXPECT_EQ(lerArquivo(t.inst.Config()), "[SOCKET]\r\nEnviar=nao\r\n");
}

TEST(Inicio, IntervaloDoTimer) {
  // A value set that the timer cannot keep (not a number, 0 or less) takes
  // the default with one log line; an empty or missing one without a word.
  const struct {
    const char* valor;
    int32_t intervalo;
    bool logado;
  } casos[] = {{nullptr, 10000, false}, {"", 10000, false}, {"abc", 10000, true}, {"2500", 2500, false},
               {"12x", 10000, true},     {"0", 10000, true}, {"-300", 10000, true}};
  for (const auto& c : casos) {
    Inicio t;
    t.inst.GravarConfig(std::string("[SOCKET]\r\nEnviar=nao\r\n") +
                        (c.valor ? std::string("[TEMPO]\r\nIntervalo=") + c.valor + "\r\n" : ""));
    auto s = t.Criar();
    EXPECT_TRUE(s->ServiceStart());
    const std::string nome = c.valor ? c.valor : "(sem chave)";
    EXPECT_EQ(s->GetIntervalo(), c.intervalo) << nome;
    const std::string linha = "Configuração \"" + t.inst.Config().string() + "\": [TEMPO] Intervalo=" +
                              (c.valor ? c.valor : "") +
                              " não é um número positivo de milissegundos: vale o padrão 10000.";
    EXPECT_EQ(t.inst.Log().find(linha) != std::string::npos, c.logado) << nome << "\n" << t.inst.Log();
    EXPECT_TRUE(s->TimerArmado());
    EXPECT_TRUE(s->ServiceStop());
    EXPECT_FALSE(s->TimerArmado());
  }
}

// Every value set that is not taken gets one line naming it and what applies
// instead, once however often it is read; one that is taken, none.
TEST(Inicio, ValorNaoAceitoDaConfiguracaoTemSuaLinha) {
  const struct {
    const char* config;
    const char* linha;  // after the file's name; nullptr: none
    int32_t espera, tamanho, intervalo;
  } casos[] = {
      {"[GERAL]\r\nEsperaArquivoSegundos=-3\r\n",
       "[GERAL] EsperaArquivoSegundos=-3 não é um número inteiro de segundos, 0 ou mais: vale o padrão 5.", 5, 512,
       10000},
      {"[GERAL]\r\nEsperaArquivoSegundos=cinco\r\n",
       "[GERAL] EsperaArquivoSegundos=cinco não é um número inteiro de segundos, 0 ou mais: vale o padrão 5.", 5, 512,
       10000},
      {"[GERAL]\r\nTamanhoMaximoArquivoMB=0\r\n",
       "[GERAL] TamanhoMaximoArquivoMB=0 não é um número positivo de MB: vale o padrão 512.", 5, 512, 10000},
      {"[GERAL]\r\nTamanhoMaximoArquivoMB=-1\r\n",
       "[GERAL] TamanhoMaximoArquivoMB=-1 não é um número positivo de MB: vale o padrão 512.", 5, 512, 10000},
      {"[GERAL]\r\nIniciarGaro=talvez\r\n", "[GERAL] IniciarGaro=talvez não é sim nem nao: vale sim.", 5, 512,
       10000},
      {"[TEMPO]\r\nIntervalo=abc\r\n",
       "[TEMPO] Intervalo=abc não é um número positivo de milissegundos: vale o padrão 10000.", 5, 512, 10000},
      {"[SOCKET]\r\nEnviar=yes\r\n", "[SOCKET] Enviar=yes não é sim nem nao: vale nao.", 5, 512, 10000},
      {"[TULK]\r\nMonitorar=talvez\r\n", "[TULK] Monitorar=talvez não é sim nem nao: vale sim.", 5, 512, 10000},
      {"[SOCKET]\r\nEnviar=sim\r\nPorta=abc\r\n",
       "[SOCKET] Porta=abc não é um número de porta, de 1 a 65535: vale o padrão 80.", 5, 512, 10000},
      {"[SOCKET]\r\nEnviar=nao\r\nPorta=0\r\n[TULK]\r\nEnviar=sim\r\n",
       "[SOCKET] Porta=0 não é um número de porta, de 1 a 65535: vale o padrão 80.", 5, 512, 10000},
      // The line cannot go without a port.
      {"[SOCKET]\r\nEnviar=sim\r\nPorta=\r\n",
       "[SOCKET] Porta= não é um número de porta, de 1 a 65535: vale o padrão 80.", 5, 512, 10000},
      {"[SOCKET]\r\nEnviar=nao\r\nPorta=\r\n[TULK]\r\nEnviar=sim\r\n", nullptr, 5, 512, 10000},
      {"[SOCKET]\r\nEnviar=sim\r\nPorta=8080\r\n", nullptr, 5, 512, 10000},
      // A name is not resolved: its connection would only fail, cycle after cycle.
      {"[SOCKET]\r\nEnviar=sim\r\nEndereco=localhost\r\nPorta=8080\r\n",
       "[SOCKET] Endereco=localhost não é um endereço IPv4 na forma 192.168.0.10 (um nome não é resolvido): vale "
       "nenhum: as mensagens ao Servidor Socket ficam só em INTERLIG.PD.",
       5, 512, 10000},
      {"[SOCKET]\r\nEnviar=sim\r\nEndereco=127.0.0.1\r\nPorta=8080\r\n", nullptr, 5, 512, 10000},
      {"[SOCKET]\r\nEnviar=nao\r\nEndereco=localhost\r\n[TULK]\r\nEnviar=sim\r\n", nullptr, 5, 512, 10000},
      {"[SOCKET]\r\nEnviar=sim\r\nEndereco=localhost\r\n[TULK]\r\nEnviar=sim\r\n", nullptr, 5, 512, 10000},
      {"[GERAL]\r\nEsperaArquivoSegundos=0\r\nTamanhoMaximoArquivoMB=2\r\nIniciarGaro=SIM\r\n"
       "[TEMPO]\r\nIntervalo=250\r\n[TULK]\r\nMonitorar=Nao\r\n",
       nullptr, 0, 2, 250},
      {"[GERAL]\r\nEsperaArquivoSegundos=\r\nTamanhoMaximoArquivoMB=\r\nIniciarGaro=\r\n[TEMPO]\r\nIntervalo=\r\n",
       nullptr, 5, 512, 10000},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.config);
    Inicio t;
    t.controle.estado = TEstadoServico::Parado;  // IniciarGaro is read only then
    SonoRegistrado sono;
    const std::string config = c.config;
    t.inst.GravarConfig(config.find("[SOCKET]") == std::string::npos ? "[SOCKET]\r\nEnviar=nao\r\n" + config
                                                                     : config);
    auto s = t.Criar();
    ASSERT_TRUE(s->ServiceStart());
    for (int vez = 0; vez < 2; ++vez) {
      s->TratarTimer();
      EXPECT_EQ(s->EsperaArquivoSegundos(), c.espera);
      EXPECT_EQ(s->TamanhoMaximoArquivoMB(), c.tamanho);
    }
    EXPECT_EQ(s->GetIntervalo(), c.intervalo);
    s->ServiceStop();
    const std::string log = t.inst.Log();
    if (c.linha)
      EXPECT_EQ(ocorrencias(log, "Configuração \"" + t.inst.Config().string() + "\": " + c.linha), 1u) << log;
    else
      EXPECT_EQ(log.find(" não é "), std::string::npos) << log;
  }
}

// The settings lines of a Config.ini: each said once after the file's name
// (and `marca` as often as there are lines), never a value of the database's
// password; said again once the file changes, and no more once `corrigido`
// takes its place.
void linhasUmaVezPorMudanca(const std::string& config, const std::vector<std::string>& linhas,
                            const std::string& marca, const std::string& corrigido) {
  Inicio t;
  t.inst.GravarConfig(config);
  auto s = t.Criar();
  SonoRegistrado sono;
  s->TratarTimer();
  s->TratarTimer();
  const std::string log = t.inst.Log();
  for (const auto& l : linhas)
    EXPECT_EQ(ocorrencias(log, "Configuração \"" + t.inst.Config().string() + "\": " + l), 1u) << log;
  EXPECT_EQ(ocorrencias(log, marca), linhas.size()) << log;
  EXPECT_EQ(log.find("Ab12Cd34Ef56Gh78"), std::string::npos) << log;
  if (linhas.empty()) return;
  t.inst.GravarConfig(config + "; comentario\r\n");
  s->TratarTimer();
  EXPECT_EQ(ocorrencias(t.inst.Log(), marca), 2 * linhas.size()) << t.inst.Log();
  t.inst.GravarConfig(corrigido);
  s->TratarTimer();
  EXPECT_EQ(ocorrencias(t.inst.Log(), marca), 2 * linhas.size()) << t.inst.Log();
}

// A section or key Config.ini does not have is not read: a misspelt name
// would leave its key at the default without a word. One line each, naming
// the known ones and never the value, once until the file changes.
TEST(Inicio, SecaoOuChaveDesconhecidaTemSuaLinha) {
  // Every key of the table, in any letter case, is known.
  std::string todas, secao;
  for (const auto& c : kChavesConfiguracao) {
    if (secao != c.secao) todas += "[" + (secao = c.secao) + "]\r\n";
    todas += maiusculasAnsi(c.nome) + "=" + c.padrao + "\r\n";
  }
  const std::string geral = "(as chaves de [GERAL] são IniciarGaro, TamanhoMaximoArquivoMB e EsperaArquivoSegundos).";
  const struct {
    std::string config;
    std::vector<std::string> linhas;  // after the file's name
  } casos[] = {
      {todas, {}},
      {"[SOCKET]\r\nEnviar=nao\r\n[GERAL]\r\nEsperaArquivoSegundo=0\r\n",
       {"[GERAL] EsperaArquivoSegundo não é uma chave conhecida e não é lida " + geral}},
      {"[SOCKET]\r\nEnviar=nao\r\n[GERALL]\r\nEsperaArquivoSegundos=0\r\n",
       {"a seção [GERALL] não é conhecida e suas chaves não são lidas (as seções são [EMPRESA], [SOCKET], [TEMPO], "
        "[GERAL] e [TULK])."}},
      // The database password belongs in another file: named, never said.
      {"[SOCKET]\r\nEnviar=nao\r\nPorto=9000\r\n[TULK]\r\nSenhaBanco=Ab12Cd34Ef56Gh78\r\n",
       {"[SOCKET] Porto não é uma chave conhecida e não é lida (as chaves de [SOCKET] são Endereco, Porta e Enviar).",
        "[TULK] SenhaBanco não é uma chave conhecida e não é lida (as chaves de [TULK] são Enviar, PortaBanco e "
        "Monitorar)."}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.config);
    linhasUmaVezPorMudanca(c.config, c.linhas, " conhecida",
                           "[SOCKET]\r\nEnviar=nao\r\n[GERAL]\r\nEsperaArquivoSegundos=0\r\n");
  }
}

// A section or key Config.ini repeats: the reads take the first, and the line
// names the one taken and the ones not read, once until the file changes. A
// name not known has its own line already.
TEST(Inicio, SecaoOuChaveRepetidaTemSuaLinha) {
  const struct {
    std::string config;
    std::vector<std::string> linhas;  // after the file's name
  } casos[] = {
      {"[SOCKET]\r\nEnviar=nao\r\nPorta=81\r\nPorta=82\r\n",
       {"[SOCKET] Porta se repete na linha 4: vale a da linha 3."}},
      {"[SOCKET]\r\nEnviar=nao\r\n[TEMPO]\r\nIntervalo=250\r\n[SOCKET]\r\nEnviar=sim\r\n",
       {"a seção [SOCKET] se repete na linha 5: vale a da linha 1, e as chaves da repetição não são lidas."}},
      {"[socket]\r\nEnviar=nao\r\n; outra\r\nENVIAR=sim\r\n[SOCKET]\r\nPorta=1\r\n[Socket]\r\n",
       {"[socket] Enviar se repete na linha 4: vale a da linha 2.",
        "a seção [socket] se repete nas linhas 5 e 7: vale a da linha 1, e as chaves das repetições não são lidas."}},
      {"[SOCKET]\r\nEnviar=nao\r\nPorto=1\r\nPorto=2\r\n[GERALL]\r\n[GERALL]\r\n", {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.config);
    linhasUmaVezPorMudanca(c.config, c.linhas, " se repete ", "[SOCKET]\r\nEnviar=nao\r\n");
  }
}

TEST(Inicio, TimerDisparaOCicloNoLacoEOCicloNaoSeSobrepoe) {
  Inicio t;
  t.inst.GravarConfig("[SOCKET]\r\nEnviar=nao\r\n[TEMPO]\r\nIntervalo=1\r\n");
  int ciclos = 0;
  TDependenciasServico d;
  d.Laco = &t.laco;
  d.Controle = &t.controle;
  d.CriarDadosBase = [](TColecaoMensagens&) { return std::make_unique<DadosFalsos>(2, "ERP"); };
  TServicoVORX* servico = nullptr;
  d.GravarDocumentos = [&](TServicoVORX&) {
    ++ciclos;
    // A pump inside a cycle (as the sender's waits do) starts no second cycle.
    for (int i = 0; i < 5; ++i) t.laco.ProcessarPendentes();
    t.laco.Parar();
    servico->ServiceStop();
    return resultado::kNaoEnquadrado;
  };
  TServicoVORX s(d);
  servico = &s;
  t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
  s.ServiceStart();
  s.ServiceExecute();
  EXPECT_EQ(ciclos, 1);
}

TEST(Inicio, AfinidadeAjustadaNoInicio) {
  const struct {
    int processadores, afinidade;
  } casos[] = {{4, 3}, {2, -2}, {3, -2}, {10, 8}};
  for (const auto& c : casos) {
    Inicio t;
    t.inst.GravarConfig("[SOCKET]\r\nEnviar=nao\r\n");
    ambienteSistema().SetNumeroProcessadores(c.processadores);
    int antes = ultimaAfinidadeSolicitada();
    t.Criar()->ServiceStart();
    EXPECT_EQ(ultimaAfinidadeSolicitada(), c.afinidade == -2 ? antes : c.afinidade) << c.processadores;
    ambienteSistema().SetNumeroProcessadores(0);
  }
}

}  // namespace

namespace {

TEST(Inicio, EnviadorRealEntregaAsMensagensDoArquivoPeloSocket) {
  InstalacaoTeste inst;
  OuvinteTcp ouvinte;
  inst.GravarConfig("[SOCKET]\r\nEndereco=127.0.0.1\r\nPorta=" + ouvinte.PortaTexto() + "\r\nEnviar=sim\r\n");
  ControleFalso controle;
  TDependenciasServico d;
  d.Controle = &controle;
  d.CriarDadosBase = [](TColecaoMensagens&) { return std::make_unique<DadosFalsos>(2, "ERP"); };
  d.GravarDocumentos = [](TServicoVORX&) { return resultado::kNaoEnquadrado; };
  TServicoVORX s(d);
  ASSERT_NE(s.GetEnvio(), nullptr);
  EXPECT_TRUE(s.GetEnvio()->GetEnviarSocket());
  auto caminho = inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
  EXPECT_EQ(s.ProcessarArquivo(caminho.string(), "a.SPEDQV"), resultado::kNaoEnquadrado);
  ASSERT_TRUE(ouvinte.Aceitar());
  std::string recebido;
  bombearAte(lacoPrincipal(), [&]() {
    recebido += ouvinte.LerDisponivel();
    return recebido.find("processo") != std::string::npos;
  });
  EXPECT_EQ(recebido.rfind("GRAVAR$ID-1$", 0), 0u) << recebido;
  EXPECT_NE(recebido.find("Não se enquadra no processo"), std::string::npos) << recebido;
}

}  // namespace
