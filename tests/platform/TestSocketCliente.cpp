/*
 * Runs a client socket against a listener in the same process and checks what it reports. Eventos
 * gathers the callbacks, and conectar opens the socket and waits for the connection, the common
 * start of the first two tests. Results that come later are awaited with bombearAte, which turns
 * the event loop until a condition holds, while the return values of Abrir and Enviar are checked
 * at once. The cases go from a normal exchange and close to a reset, refused connections and
 * events cancelled before delivery.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "LacoEventos1.h"
#include "OuvinteTcp.h"
#include "TSocketCliente1.h"

namespace {

struct Eventos {
  int conectou = 0, fechou = 0;
  std::string lido;
  std::vector<std::pair<TErroSocket, int>> erros;
  // The callbacks hold this, so the object must stay where it is for as long as the socket can
  // raise events.
  void ligar(TSocketCliente& s) {
    s.SetAoConectar([this] { ++conectou; });
    s.SetAoLer([this](const std::string& d) { lido += d; });
    s.SetAoErro([this](TErroSocket e, int c) { erros.emplace_back(e, c); });
    s.SetAoFechar([this] { ++fechou; });
  }
};

// A socket with its events recorded, connected to the listener.
void conectar(TLacoEventos& laco, TSocketCliente& s, Eventos& ev, const OuvinteTcp& ouvinte) {
  ev.ligar(s);
  s.SetEndereco("127.0.0.1");
  s.SetPorta(ouvinte.Porta());
  ASSERT_TRUE(s.Abrir());
  EXPECT_TRUE(s.Ativo());
  EXPECT_FALSE(s.Abrir());  // already open
  // A true Abrir means the attempt has started; the connection itself is completed while the loop
  // turns.
  ASSERT_TRUE(bombearAte(laco, [&] { return s.Conectado(); }));
  EXPECT_EQ(ev.conectou, 1);
}

TEST(SocketCliente, ConectaEnviaLeEVeOServidorFechar) {
  TLacoEventos laco;
  OuvinteTcp ouvinte;
  TSocketCliente s(laco);
  Eventos ev;
  conectar(laco, s, ev, ouvinte);

  // 8-bit bytes, a NUL included, arrive exactly.
  std::string dados = std::string("GRAVAR$Ação$") + '\0' + "\xFF" + "0";
  // The system finishes the handshake from the listen queue, so the client can send before the
  // server calls Aceitar.
  ASSERT_TRUE(s.Enviar(dados));
  ASSERT_TRUE(ouvinte.Aceitar());
  EXPECT_EQ(ouvinte.Ler(dados.size()), dados);

  // A large send goes out in pieces as the connection takes it.
  std::string grande(4 * 1024 * 1024, 'x');
  ASSERT_TRUE(s.Enviar(grande));
  std::string recebido;
  // The condition does the server's reading. Without it the system's buffers would fill and the
  // rest of the 4 MiB would not leave the client.
  ASSERT_TRUE(bombearAte(laco, [&] {
    recebido += ouvinte.LerDisponivel();
    return recebido.size() == grande.size();
  }));
  EXPECT_EQ(recebido, grande);

  // The server answers and closes: the answer is read, then the close reported.
  ASSERT_TRUE(ouvinte.Escrever("OK"));
  ouvinte.FecharConexao();
  ASSERT_TRUE(bombearAte(laco, [&] { return ev.fechou == 1; }));
  EXPECT_EQ(ev.lido, "OK");
  EXPECT_FALSE(s.Ativo());
  EXPECT_TRUE(ev.erros.empty());
  EXPECT_FALSE(s.Enviar("x"));
  EXPECT_EQ(s.UltimoErro(), ENOTCONN);
}

TEST(SocketCliente, ServidorQueReiniciaAConexaoEhErroDeRecebimento) {
  TLacoEventos laco;
  OuvinteTcp ouvinte;
  TSocketCliente s(laco);
  Eventos ev;
  conectar(laco, s, ev, ouvinte);
  ASSERT_TRUE(ouvinte.Aceitar());
  ASSERT_TRUE(s.Enviar("x"));
  ASSERT_EQ(ouvinte.Ler(1), "x");
  ouvinte.Reiniciar();
  // A plain close ends the wait too, so a wrong outcome fails at the next check instead of waiting
  // on.
  ASSERT_TRUE(bombearAte(laco, [&] { return !ev.erros.empty() || ev.fechou > 0; }));
  ASSERT_EQ(ev.erros.size(), 1u);
  EXPECT_EQ(ev.erros[0].first, TErroSocket::Recebimento);
  EXPECT_EQ(ev.erros[0].second, ECONNRESET);
  EXPECT_FALSE(s.Ativo());
}

TEST(SocketCliente, RecusasChegamComoEventoDeErro) {
  struct Caso {
    const char* endereco;
    int porta;
    int codigo;
  } casos[] = {
      {"127.0.0.1", OuvinteTcp::PortaFechada(), ECONNREFUSED},
      {"127.0.0.1", 0, ECONNREFUSED},
      {"localhost", 80, EINVAL},  // a name is never resolved
      {"127.0.0.1", 70000, EINVAL},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.endereco) + ":" + std::to_string(c.porta));
    TLacoEventos laco;
    TSocketCliente s(laco);
    Eventos ev;
    ev.ligar(s);
    s.SetEndereco(c.endereco);
    s.SetPorta(c.porta);
    // Even an address or port that cannot be used, such as 70000 above the limit of 65535, lets
    // Abrir return true; the refusal comes as an event.
    EXPECT_TRUE(s.Abrir());
    EXPECT_TRUE(ev.erros.empty());  // never from inside Abrir
    ASSERT_TRUE(bombearAte(laco, [&] { return !ev.erros.empty(); }));
    ASSERT_EQ(ev.erros.size(), 1u);
    EXPECT_EQ(ev.erros[0].first, TErroSocket::Conexao);
    EXPECT_EQ(ev.erros[0].second, c.codigo);
    EXPECT_FALSE(s.Ativo());
    EXPECT_EQ(ev.conectou, 0);
  }
}

TEST(SocketCliente, FecharOuDestruirNaoDeixaEventoPendente) {
  TLacoEventos laco;
  Eventos ev;
  {
    TSocketCliente s(laco);
    ev.ligar(s);
    s.SetEndereco("localhost");  // its error is posted for the next turn
    s.Abrir();
    // Fechar must cancel the error already posted, so the turn after it delivers nothing.
    s.Fechar();
    laco.ProcessarPendentes();
    EXPECT_TRUE(ev.erros.empty());
    // Posts the error again, this time for the destructor at the end of the block to cancel.
    s.Abrir();
  }
  laco.ProcessarPendentes();  // the socket is gone: the posted error is dropped
  EXPECT_TRUE(ev.erros.empty());
}

}  // namespace
