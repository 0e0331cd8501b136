#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../record_files/ApoioTabela.h"
#include "TColecaoMensagens1.h"
#include "LacoEventos1.h"
#include "OuvinteTcp.h"
#include "ServidorPostgres.h"
#include "TEnvioMensagem1.h"

namespace {

// Counts the waits; each lasts a millisecond of real time only, so that a
// loopback connect can finish while the sender polls for it.
class SonoCurto : public ISono {
 public:
  SonoCurto() { ambienteSistema().SetSono(this); }
  ~SonoCurto() override { ambienteSistema().SetSono(nullptr); }
  void Dormir(int ms) override {
    esperas.push_back(ms);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::vector<int> esperas;
};

class TesteEnvio : public apoio_tabela::TesteTabela {
 protected:
  void Instalacao(const std::string& conteudo) { gravarArquivo(Pasta() + "Bin/Instalacao.ini", conteudo); }
  void Socket(TEnvioMensagem& e, int porta) {
    e.SetEndereco("127.0.0.1");
    e.SetPorta(std::to_string(porta));
    e.SetEnviarSocket(true);
  }
  // The message table of a real server on loopback, created by the test.
  void PrepararBanco() {
    ServidorPostgres& pg = ServidorPostgres::Instancia();
    pg.Executar("tulk",
                "DROP TABLE IF EXISTS tb_mensagens_interligacoes; "
                "CREATE TABLE tb_mensagens_interligacoes (id serial, identificador text, mensagem text)");
    Instalacao("[TULK]\nSenhaBanco=" + pg.Senha() + "\n");
  }
  static std::vector<std::vector<std::string>> Linhas() {
    return ServidorPostgres::Instancia().Consultar(
        "tulk", "SELECT identificador, mensagem FROM tb_mensagens_interligacoes ORDER BY id");
  }
  void Banco(TEnvioMensagem& e) {
    e.SetEnviarBanco(true);
    e.SetPortaBanco(ServidorPostgres::Instancia().PortaTexto());
  }
  SonoCurto sono_;
};

const char* const kSocketSuspenso =
    "04/03/2025 10:20:30 - Envio ao Servidor Socket suspenso até o próximo ciclo depois da falha de conexão: as "
    "mensagens seguem só para INTERLIG.PD.\r\n";

TEST_F(TesteEnvio, AcessoresEIdentificador) {
  TEnvioMensagem e;
  EXPECT_EQ(e.GetErro(), 0);
  EXPECT_EQ(e.GetEndereco(), "");
  EXPECT_EQ(e.GetPortaBanco(), "");
  EXPECT_FALSE(e.GetEnviarSocket());
  EXPECT_FALSE(e.GetEnviarBanco());
  const std::pair<const char*, const char*> portas[] = {{"80", "80"}, {"", "0"}, {"abc", "0"}, {"8O", "0"},
                                                        {"0081", "81"}, {"-5", "-5"}};
  for (const auto& [texto, lida] : portas) {
    e.SetPorta(texto);
    EXPECT_EQ(e.GetPorta(), lida) << texto;
  }
  const std::pair<const char*, const char*> linhas[] = {
      {"GRAVAR$ABC123$DOCUMENTO$", "ABC123"}, {"GRAVAR$ABC123", ""}, {"", ""},
      {"$$", ""},                             {"x$y$z$", "y"},       {"GRAVAR$$DOCUMENTO$", ""}};
  for (const auto& [linha, id] : linhas) EXPECT_EQ(TEnvioMensagem::ObterIdentificador(linha), id) << linha;
}

TEST_F(TesteEnvio, BancoDadosPadroesESenhaDaInstalacao) {
  {
    TBancoDados b;
    EXPECT_EQ(b.GetServer(), "127.0.0.1");
    EXPECT_EQ(b.GetDatabase(), "tulk");
    EXPECT_EQ(b.GetUserName(), "postgres");
    EXPECT_EQ(b.GetPassword(), "");  // nothing built in
    EXPECT_EQ(b.GetPort(), "12345");
    EXPECT_EQ(b.GetDriverID(), "PG");
    EXPECT_EQ(b.GetCharacterSet(), "WIN1252");
  }
  Instalacao("[TULK]\r\nSenhaBanco=Ab12Cd34Ef56Gh78\r\n");
  TBancoDados b;
  EXPECT_EQ(b.GetPassword(), "Ab12Cd34Ef56Gh78");
  // A value with blanks or "=" stays one value: no keyword can be slipped in.
  b.SetPort("5432 host=10.0.0.9");
  TConexaoBanco::Parametros p = b.ParametrosConexao();
  ASSERT_EQ(p.size(), 8u);
  EXPECT_EQ(p[1], (std::pair<std::string, std::string>{"port", "5432 host=10.0.0.9"}));
  EXPECT_EQ(p[5], (std::pair<std::string, std::string>{"client_encoding", "WIN1252"}));
  EXPECT_EQ(p[7], (std::pair<std::string, std::string>{"options", "-c statement_timeout=5000"}));
}

TEST_F(TesteEnvio, LinhasPelaMesmaConexaoComOZeroAoFim) {
  OuvinteTcp ouvinte;
  TEnvioMensagem e;
  Socket(e, ouvinte.Porta());
  e.Envia("GRAVAR$ID-1$Ação válida$");
  e.Envia("GRAVAR$ID-2$");
  ASSERT_TRUE(ouvinte.Aceitar());
  std::string esperado = std::string("GRAVAR$ID-1$Ação válida$") + "0" + "GRAVAR$ID-2$" + "0";
  EXPECT_EQ(ouvinte.Ler(esperado.size()), esperado);
  EXPECT_FALSE(ouvinte.ConexaoPendente());  // one connection for both lines
  EXPECT_EQ(Log(), "");
}

TEST_F(TesteEnvio, ServidorRecusandoSuspendeOSocketAteOProximoCiclo) {
  const char* const kRecusa = "04/03/2025 10:20:30 - Houve um erro ao conectar ao Servidor Socket: 127.0.0.1\r\n";
  TEnvioMensagem e;
  Socket(e, OuvinteTcp::PortaFechada());
  for (const char* linha : {"GRAVAR$1$", "GRAVAR$2$", "GRAVAR$3$"}) EXPECT_FALSE(e.Envia(linha)) << linha;
  // The refusal comes at the first pump: no long wait, and no second try in the cycle.
  EXPECT_EQ(sono_.esperas, (std::vector<int>{500}));
  EXPECT_EQ(e.GetErro(), 0);
  EXPECT_EQ(Log(), std::string(kRecusa) + kSocketSuspenso);

  // The next cycle tries again: a non-numeric port connects to port 0, refused as well.
  e.IniciarCiclo();
  e.SetPorta("porta");
  EXPECT_FALSE(e.Envia("GRAVAR$4$"));
  EXPECT_EQ(Log(), std::string(kRecusa) + kSocketSuspenso + kRecusa);
}

TEST_F(TesteEnvio, ConexaoPerdidaCustaUmaLinhaDeLogEAProximaLinhaReconecta) {
  const struct {
    const char* nome;
    bool lacoViu;  // the loop turned between the reset and the next line
    const char* log;
  } casos[] = {
      {"error event", true, "04/03/2025 10:20:30 - Erro na comunicação com o Servidor Socket: 127.0.0.1\r\n"},
      {"failed write", false, "04/03/2025 10:20:30 - Erro ao enviar mensagem ao Servidor Socket: 127.0.0.1\r\n"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    gravarArquivo(Pasta() + "Bin/Logservico.txt", "");
    OuvinteTcp ouvinte;
    TEnvioMensagem e;
    Socket(e, ouvinte.Porta());
    e.Envia("GRAVAR$A$");
    ASSERT_TRUE(ouvinte.Aceitar());
    ASSERT_EQ(ouvinte.Ler(10), "GRAVAR$A$0");

    ouvinte.Reiniciar();
    if (c.lacoViu) {
      // The error event closes the socket and leaves the flag set.
      ASSERT_TRUE(bombearAte(lacoPrincipal(), [&] { return !Log().empty(); }));
      EXPECT_EQ(e.GetErro(), 1);
    } else {
      // The sender still takes the connection for open; the write fails.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      e.Envia("GRAVAR$B$");
      e.SetErro(1);
    }
    // A flag left by that failure does not cost the next line.
    e.Envia("GRAVAR$C$");
    ASSERT_TRUE(ouvinte.Aceitar());
    EXPECT_EQ(ouvinte.Ler(10), "GRAVAR$C$0");
    EXPECT_EQ(e.GetErro(), 0);
    EXPECT_EQ(Log(), c.log);
  }
}

TEST_F(TesteEnvio, ServidorQueNaoAceitaEsgotaAsTrintaEsperas) {
  // A backlog of 0 holds one connection; the next connect stays unanswered.
  OuvinteTcp ouvinte(0);
  TSocketCliente ocupante;
  ocupante.SetEndereco("127.0.0.1");
  ocupante.SetPorta(ouvinte.Porta());
  ocupante.Abrir();
  ASSERT_TRUE(bombearAte(lacoPrincipal(), [&] { return ocupante.Conectado(); }));

  TEnvioMensagem e;
  Socket(e, ouvinte.Porta());
  EXPECT_FALSE(e.Envia("GRAVAR$1$"));
  EXPECT_FALSE(e.Envia("GRAVAR$2$"));  // not tried again in this cycle
  EXPECT_EQ(sono_.esperas, std::vector<int>(30, 500));
  EXPECT_EQ(Log(), std::string("04/03/2025 10:20:30 - Timeout de conexao ao Servidor Socket: 127.0.0.1\r\n") +
                       kSocketSuspenso);
}

const char* const kSuspenso =
    "04/03/2025 10:20:30 - Gravação no banco de dados suspensa até o próximo ciclo depois da falha anterior: as "
    "mensagens seguem só para INTERLIG.PD.\r\n";

size_t Ocorrencias(const std::string& texto, const std::string& parte) {
  size_t n = 0;
  for (size_t p = 0; (p = texto.find(parte, p)) != std::string::npos; p += parte.size()) ++n;
  return n;
}

TEST_F(TesteEnvio, BancoQueAceitaENaoRespondeCustaUmaEsperaPorCiclo) {
  // The kernel completes the handshakes; nothing ever answers libpq's first packet.
  OuvinteTcp mudo;
  Instalacao("[TULK]\nSenhaBanco=Ab12Cd34Ef56Gh78\n");
  TEnvioMensagem e;
  e.SetEnviarBanco(true);
  e.SetPortaBanco(mudo.PortaTexto());
  e.SetLimitesBanco(100, 100);
  for (int ciclo = 0; ciclo < 2; ++ciclo) {
    SCOPED_TRACE(ciclo);
    gravarArquivo(Pasta() + "Bin/Logservico.txt", "");
    if (ciclo > 0) e.IniciarCiclo();
    for (int i = 0; i < 5; ++i) e.Envia("GRAVAR$" + std::to_string(i) + "$");
    // Five lines, one connection attempt, closed by the sender at its limit.
    ASSERT_TRUE(mudo.Aceitar());
    EXPECT_FALSE(mudo.ConexaoPendente());
    EXPECT_EQ(Log(),
              "04/03/2025 10:20:30 - Erro ao tentar conectar no banco de dados: tempo esgotado ao conectar no banco "
              "de dados\r\n"
              "04/03/2025 10:20:30 - Erro ao criar componentes necessários para conexão com banco de dados\r\n" +
                  std::string(kSuspenso));
  }
  EXPECT_TRUE(sono_.esperas.empty());
}

class TesteEnvioBanco : public TesteEnvio {
 protected:
  void SetUp() override {
    TesteEnvio::SetUp();
    PrepararBanco();
  }
};

TEST_F(TesteEnvioBanco, LinhasViramLinhasDaTabelaByteAByte) {
  OuvinteTcp ouvinte;
  TEnvioMensagem e;
  Socket(e, ouvinte.Porta());  // both on: the database only
  Banco(e);
  const std::string linhas[] = {
      "GRAVAR$ABC123$DOCUMENTO$Nota é válida$ConfirmacaoInsercao$",
      "GRAVAR$ID'7$DOCUMENTO$marcado como 'Conferido'.$Erro$",
      "GRAVAR sem segundo$",
      std::string("GRAVAR$\x80\x9C\xE7\xFF$"),
      "GRAVAR$D'Ávila\\$C:\\KESH\\ '');--$",
  };
  for (const auto& l : linhas) e.Envia(l);
  EXPECT_EQ(Linhas(), (std::vector<std::vector<std::string>>{
                          {"ABC123", linhas[0]},
                          {"ID'7", linhas[1]},  // as it is: a bound text is no literal
                          {"", linhas[2]},
                          {"\x80\x9C\xE7\xFF", linhas[3]},
                          {"D'Ávila\\", linhas[4]},
                      }));
  EXPECT_FALSE(ouvinte.ConexaoPendente());
  EXPECT_TRUE(sono_.esperas.empty());
  EXPECT_EQ(Log(), "");
}

TEST_F(TesteEnvioBanco, FalhasDoBancoRegistradasSemASenha) {
  ServidorPostgres& pg = ServidorPostgres::Instancia();
  TEnvioMensagem e;
  Banco(e);

  // A wrong password: libpq's text, never the password itself.
  Instalacao("[TULK]\nSenhaBanco=Errada123Errada4\n");
  e.Envia("GRAVAR$1$");
  std::string log = Log();
  EXPECT_EQ(log.rfind("04/03/2025 10:20:30 - Erro ao tentar conectar no banco de dados: ", 0), 0u) << log;
  EXPECT_NE(log.find("password authentication failed"), std::string::npos) << log;
  EXPECT_EQ(log.find("Errada123Errada4"), std::string::npos);
  EXPECT_EQ(log.find(pg.Senha()), std::string::npos);
  EXPECT_NE(log.find("\r\n04/03/2025 10:20:30 - Erro ao criar componentes necessários para conexão com banco de dados\r\n"),
            std::string::npos);
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;

  // The table missing: the insert fails and is rolled back. Each case in a
  // cycle of its own: a failure stops the database for the rest of its cycle.
  e.IniciarCiclo();
  Instalacao("[TULK]\nSenhaBanco=" + pg.Senha() + "\n");
  pg.Executar("tulk", "DROP TABLE tb_mensagens_interligacoes");
  gravarArquivo(Pasta() + "Bin/Logservico.txt", "");
  e.Envia("GRAVAR$2$");
  EXPECT_EQ(Log().rfind("04/03/2025 10:20:30 - Erro ao gravar mensagem no banco: ", 0), 0u) << Log();
  EXPECT_NE(Log().find("tb_mensagens_interligacoes"), std::string::npos);

  // The server down: connection refused, each line logged, nothing raised.
  gravarArquivo(Pasta() + "Bin/Logservico.txt", "");
  pg.Parar();
  e.IniciarCiclo();
  e.Envia("GRAVAR$3$");
  pg.Iniciar();
  log = Log();
  EXPECT_EQ(log.rfind("04/03/2025 10:20:30 - Erro ao tentar conectar no banco de dados: ", 0), 0u) << log;
  EXPECT_NE(log.find("Erro ao criar componentes necessários"), std::string::npos);
}

TEST_F(TesteEnvioBanco, CicloBomDepoisDeUmCicloFalhoGravaDeNovo) {
  ServidorPostgres& pg = ServidorPostgres::Instancia();
  TEnvioMensagem e;
  Banco(e);
  pg.Parar();
  e.Envia("GRAVAR$1$");
  e.Envia("GRAVAR$2$");
  pg.Iniciar();
  // Back already, but not tried again in the same cycle.
  e.Envia("GRAVAR$3$");
  EXPECT_TRUE(Linhas().empty());
  std::string log = Log();
  EXPECT_EQ(Ocorrencias(log, "Erro ao tentar conectar no banco de dados: "), 1u) << log;
  EXPECT_EQ(Ocorrencias(log, kSuspenso), 1u) << log;
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 3) << log;

  e.IniciarCiclo();
  e.Envia("GRAVAR$4$");
  e.Envia("GRAVAR$5$");
  EXPECT_EQ(Linhas(), (std::vector<std::vector<std::string>>{{"4", "GRAVAR$4$"}, {"5", "GRAVAR$5$"}}));
  EXPECT_EQ(Log(), log);
}

TEST_F(TesteEnvioBanco, ComandoSemRespostaFechaAConexaoNoLimite) {
  ServidorPostgres& pg = ServidorPostgres::Instancia();
  TBancoDados banco;
  banco.SetPort(pg.PortaTexto());
  // The sender's sessions carry the server's own statement timeout.
  TConexaoBanco sessao;
  ASSERT_TRUE(sessao.Conectar(banco.ParametrosConexao())) << sessao.Erro();
  EXPECT_TRUE(sessao.Executar("DO $$BEGIN IF current_setting('statement_timeout') <> '5s' THEN "
                              "RAISE EXCEPTION 'sem limite'; END IF; END$$"))
      << sessao.Erro();
  // A lock held here keeps the sender's insert waiting for an answer.
  ASSERT_TRUE(sessao.Executar("BEGIN"));
  ASSERT_TRUE(sessao.Executar("LOCK TABLE tb_mensagens_interligacoes IN ACCESS EXCLUSIVE MODE"));

  TEnvioMensagem e;
  Banco(e);
  e.SetLimitesBanco(TConexaoBanco::kLimiteConexao, 100);
  e.Envia("GRAVAR$1$");
  e.Envia("GRAVAR$2$");
  EXPECT_EQ(Log(),
            "04/03/2025 10:20:30 - Erro ao gravar mensagem no banco: tempo esgotado esperando a resposta do banco "
            "de dados\r\n" +
                std::string(kSuspenso));
  ASSERT_TRUE(sessao.Executar("ROLLBACK"));

  // The insert that timed out was never committed.
  e.IniciarCiclo();
  e.Envia("GRAVAR$3$");
  EXPECT_EQ(Linhas(), (std::vector<std::vector<std::string>>{{"3", "GRAVAR$3$"}}));
}

TEST_F(TesteEnvioBanco, SemSenhaUmaLinhaDeLogPorExecucaoENadaGravado) {
  Instalacao("[TULK]\n");
  TEnvioMensagem e;
  Banco(e);
  e.Envia("GRAVAR$1$");
  e.Envia("GRAVAR$2$");
  EXPECT_TRUE(Linhas().empty());
  EXPECT_EQ(Log(),
            "04/03/2025 10:20:30 - Senha do banco de dados não definida em Instalacao.ini (seção TULK, chave "
            "SenhaBanco): as mensagens não são gravadas no banco.\r\n");
}

// A collection of two messages delivered through the real sender.
class TesteColecaoEntregue : public TesteEnvio {
 protected:
  void SetUp() override {
    TesteEnvio::SetUp();
    std::filesystem::create_directory(pasta_.Caminho() / "DADOSGERAIS");
  }
  void Entregar(TEnvioMensagem& e) {
    TListaMensagens lista;
    TColecaoMensagens c(&e);
    c.SetIdentificador("ID-77");
    c.SetCNPJEmpresa("11222333000181");
    c.SetCNPJ("44555666000199");
    c.SetSoftware("VORX");
    c.SetSistemaOrigem("SISTEMA");
    c.SetMensagens(lista);
    lista.push_back(std::make_unique<TMensagemValidacao>(1, "C100", 41, "Valor 'inválido'", "VL_DOC", 7));
    c.AdicionaMensagem(2, "Gravado", true);
  }
  size_t Registros() const {
    return lerArquivo(Pasta() + "DADOSGERAIS/INTERLIG.PD").size() / interligacao::kTamanho;
  }
  size_t Pausas() const { return std::count(sono_.esperas.begin(), sono_.esperas.end(), 2000); }
  static constexpr const char* kLinha1 =
      "GRAVAR$ID-77$DOCUMENTO$11222333000181$44555666000199$VORX$SISTEMA$04/03/2025$04/03/2025$"
      "Valor 'inválido' Registro: C100 - Campo: 7$Erro$";
  static constexpr const char* kLinha2 =
      "GRAVAR$ID-77$DOCUMENTO$11222333000181$44555666000199$VORX$SISTEMA$04/03/2025$04/03/2025$"
      "Gravado$ConfirmacaoInsercao$";
};

TEST_F(TesteColecaoEntregue, PeloSocket) {
  OuvinteTcp ouvinte;
  TEnvioMensagem e;
  Socket(e, ouvinte.Porta());
  Entregar(e);
  ASSERT_TRUE(ouvinte.Aceitar());
  std::string esperado = std::string(kLinha1) + "0" + kLinha2 + "0";
  EXPECT_EQ(ouvinte.Ler(esperado.size()), esperado);
  EXPECT_EQ(Pausas(), 2u);
  EXPECT_EQ(Registros(), 2u);
  EXPECT_EQ(Log(), "");
}

// A peer that is down, or no address, costs one failed connection a cycle and
// no pause; the next cycle tries again and paces every line delivered.
TEST_F(TesteColecaoEntregue, SocketForaSuspensoNoCicloSemPausas) {
  for (const char* endereco : {"127.0.0.1", ""}) {
    SCOPED_TRACE(endereco);
    gravarArquivo(Pasta() + "Bin/Logservico.txt", "");
    sono_.esperas.clear();
    TEnvioMensagem e;
    Socket(e, OuvinteTcp::PortaFechada());
    e.SetEndereco(endereco);
    e.IniciarCiclo();
    const size_t antes = Registros();
    for (int arquivo = 0; arquivo < 3; ++arquivo) Entregar(e);
    EXPECT_EQ(Registros(), antes + 6);  // every message still reaches INTERLIG.PD
    EXPECT_EQ(Pausas(), 0u);
    const std::string log = Log();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
    EXPECT_NE(log.find(kSocketSuspenso), std::string::npos) << log;

    OuvinteTcp ouvinte;
    Socket(e, ouvinte.Porta());
    e.IniciarCiclo();
    Entregar(e);
    ASSERT_TRUE(ouvinte.Aceitar());
    std::string esperado = std::string(kLinha1) + "0" + kLinha2 + "0";
    EXPECT_EQ(ouvinte.Ler(esperado.size()), esperado);
    EXPECT_EQ(Pausas(), 2u);
    EXPECT_EQ(Log(), log);
  }
}

TEST_F(TesteColecaoEntregue, PeloBanco) {
  PrepararBanco();
  TEnvioMensagem e;
  Banco(e);
  Entregar(e);
  EXPECT_EQ(Linhas(), (std::vector<std::vector<std::string>>{{"ID-77", kLinha1}, {"ID-77", kLinha2}}));
  EXPECT_EQ(Pausas(), 0u);
  EXPECT_EQ(Registros(), 2u);
}

TEST_F(TesteColecaoEntregue, PeerForaOArquivoRecebeTudoEOLogCadaFalha) {
  const char* const kSocket = "04/03/2025 10:20:30 - Houve um erro ao conectar ao Servidor Socket: 127.0.0.1\r\n";
  {
    TEnvioMensagem e;
    Socket(e, OuvinteTcp::PortaFechada());
    Entregar(e);
    EXPECT_EQ(Registros(), 2u);
    EXPECT_EQ(Log(), std::string(kSocket) + kSocketSuspenso);
  }
  PrepararBanco();
  gravarArquivo(Pasta() + "Bin/Logservico.txt", "");
  ServidorPostgres& pg = ServidorPostgres::Instancia();
  pg.Parar();
  {
    TEnvioMensagem e;
    Banco(e);
    Entregar(e);
  }
  pg.Iniciar();
  EXPECT_EQ(Registros(), 4u);
  // The first message pays for the failure; the second is not tried in the same cycle.
  std::string log = Log();
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 3) << log;
  size_t conexao = 0;
  for (size_t p = 0; (p = log.find("Erro ao tentar conectar no banco de dados: ", p)) != std::string::npos; ++p)
    ++conexao;
  EXPECT_EQ(conexao, 1u) << log;
  EXPECT_NE(log.find(kSuspenso), std::string::npos) << log;
}

}  // namespace
