// The form post of the version report against a local HTTP server.
#include <gtest/gtest.h>

#include "Classes1.h"
#include "OuvinteTcp.h"
#include "ServidorHttp.h"
#include "TInternet1.h"

namespace {

// Errors from the request itself start with this text, so the tests look for it at position 0 and
// then check the detail after it. An empty URL has its own message without it.
const std::string kPrefixo = "Erro recebendo dados do servidor. TInternet::postSiteContent() \r\n";

// Each call builds its own TInternet, so no URL or field carries over from one post to the next.
std::string postar(const std::string& url, const std::vector<std::string>& campos) {
  TInternet internet;
  internet.SetURL(url);
  internet.SetParametros(campos);
  return internet.postSiteContent();
}

// Gives the message of the exception as the result. A post that goes through returns "(sem erro)",
// which matches none of the expected texts, so a missing exception fails the test.
std::string erroDoPost(const std::string& url) {
  try {
    postar(url, {"a=1"});
  } catch (const Exception& e) {
    return e.what();
  }
  return "(sem erro)";
}

TEST(Internet, PostaOsCamposEmOrdemComoFormularioEDevolveOCorpo) {
  ServidorHttp servidor;
  servidor.Responder({200, "OK\r\n", ""});
  TStringList campos;
  campos.Add("codigoCliente=42");
  campos.Add("serialHD=-268435456");
  campos.Add("versao=0.81");
  campos.Add("texto=a b&c=d/é");  // CP1252 é
  campos.Add("vazio=");
  TInternet internet;
  internet.SetURL(servidor.Base() + "historico_versoes.php");
  internet.SetParametros(campos);
  // The body exactly as the server sent it: no trimming.
  EXPECT_EQ(internet.postSiteContent(), "OK\r\n");
  auto r = servidor.Requisicoes();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].Metodo, "POST");
  EXPECT_EQ(r[0].Caminho, "/historico_versoes.php");
  EXPECT_EQ(r[0].TipoConteudo, "application/x-www-form-urlencoded");
  // Values are percent-encoded byte by byte in CP1252: the space becomes %20 and not +, the &
  // inside the value %26, its second = %3D, and é the single byte %E9. The = after the name stays
  // bare, and an empty value still sends "vazio=".
  EXPECT_EQ(r[0].Corpo, "codigoCliente=42&serialHD=-268435456&versao=0.81&texto=a%20b%26c%3Dd%2F%E9&vazio=");
  EXPECT_EQ(camposFormulario(r[0].Corpo),
            (std::vector<std::string>{"codigoCliente=42", "serialHD=-268435456", "versao=0.81", "texto=a b&c=d/é",
                                      "vazio="}));
}

TEST(Internet, FalhasDoPostViramExcecaoComOTextoDoCliente) {
  EXPECT_EQ(erroDoPost(""), "URL inexistente.");

  ServidorHttp servidor;
  servidor.Responder({500, "falhou", ""});
  std::string erro = erroDoPost(servidor.Base() + "x.php");
  EXPECT_EQ(erro.rfind(kPrefixo, 0), 0u) << erro;
  EXPECT_NE(erro.find("500"), std::string::npos) << erro;

  erro = erroDoPost("http://127.0.0.1:" + std::to_string(OuvinteTcp::PortaFechada()) + "/x.php");
  EXPECT_EQ(erro.rfind(kPrefixo, 0), 0u) << erro;
}

TEST(Internet, HttpSemCriptografiaSoParaOLoopback) {
  // Refused before any connection is tried: no traffic leaves the machine.
  for (const char* url : {"http://192.0.2.10/historico_versoes.php", "http://exemplo.invalid/x.php",
                          "ftp://127.0.0.1/x", "file:///etc/passwd"}) {
    std::string erro = erroDoPost(url);
    EXPECT_EQ(erro.rfind(kPrefixo, 0), 0u) << url << ": " << erro;
  }
  const struct {
    const char* url;
    bool loopback;
  } casos[] = {{"http://127.0.0.1:8080/a", true}, {"http://127.5.6.7/a", true},   {"http://localhost/a", true},
               {"http://[::1]:81/a", true},      {"https://10.0.0.1/a", false}, {"http://127.0.0.1.exemplo.com/", false},
               {"http://1127.0.0.1/", false},     {"sem esquema", false}};
  for (const auto& c : casos) EXPECT_EQ(urlLoopback(c.url), c.loopback) << c.url;
}

TEST(Internet, RedirecionamentoNaoESeguido) {
  ServidorHttp outro;
  ServidorHttp servidor;
  servidor.Responder({302, "OK", "Location: " + outro.Base() + "historico_versoes.php\r\n"});
  // The Location points at a second running server, so a followed redirect would show in its
  // request list.
  EXPECT_EQ(erroDoPost(servidor.Base() + "historico_versoes.php"), kPrefixo + "HTTP 302");
  EXPECT_EQ(servidor.Requisicoes().size(), 1u);
  EXPECT_TRUE(outro.Requisicoes().empty());
}

}  // namespace
