/*
 * Sends a list of "name=value" lines as an HTML form POST through libcurl and hands back the
 * answer body. The object keeps one easy handle from construction to destruction; the URL and
 * fields set beforehand are read at each post, which builds the body, sets the options anew and
 * blocks until the transfer ends or a limit expires. The URL's host decides whether plain HTTP is
 * allowed, and failures come out as exceptions.
 */
#include "TInternet1.h"

#include <curl/curl.h>

#include <mutex>

namespace {

// curl_global_init has to run before other libcurl use; the once_flag holds it to one run even
// when objects are built on several threads.
void iniciarCurl() {
  static std::once_flag uma;
  std::call_once(uma, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// libcurl calls this for each received chunk, so the body grows piece by piece. Returning a count
// other than the bytes given would abort the transfer.
size_t guardarResposta(char* dados, size_t tamanho, size_t quantidade, void* destino) {
  static_cast<std::string*>(destino)->append(dados, tamanho * quantidade);
  return tamanho * quantidade;
}

// Percent-encoding of every byte outside the unreserved set.
std::string codificar(const std::string& texto) {
  static const char* hex = "0123456789ABCDEF";
  std::string r;
  for (unsigned char c : texto) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      r += static_cast<char>(c);
    } else {
      r += '%';
      // c is unsigned, so both halves index 0 to 15: byte 0xE9 gives "%E9".
      r += hex[c >> 4];
      r += hex[c & 15];
    }
  }
  return r;
}

// Empty when the URL does not parse, which urlLoopback then takes as not loopback.
std::string hostDaUrl(const std::string& url) {
  std::string host;
  CURLU* u = curl_url();
  if (!u) return host;
  char* h = nullptr;
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK && curl_url_get(u, CURLUPART_HOST, &h, 0) == CURLUE_OK)
    host = h;
  curl_free(h);
  curl_url_cleanup(u);
  return host;
}

const char* kPrefixoErro = "Erro recebendo dados do servidor. TInternet::postSiteContent() ";

}  // namespace

bool urlLoopback(const std::string& url) {
  std::string host = hostDaUrl(url);
  if (host == "localhost" || host == "[::1]" || host == "::1") return true;
  int partes = 0, valor = -1;
  bool comeca127 = host.rfind("127.", 0) == 0;
  for (char c : host) {
    if (c == '.') {
      if (valor < 0 || valor > 255) return false;
      ++partes;
      valor = -1;
    } else if (c >= '0' && c <= '9') {
      valor = (valor < 0 ? 0 : valor * 10) + (c - '0');
      if (valor > 255) return false;
    } else {
      return false;
    }
  }
  return comeca127 && partes == 3 && valor >= 0;
}

TInternet::TInternet() {
  iniciarCurl();
  cliente_ = curl_easy_init();
}

TInternet::~TInternet() {
  if (cliente_) curl_easy_cleanup(static_cast<CURL*>(cliente_));
}

void TInternet::SetParametros(const TStringList& parametros) {
  parametros_.clear();
  for (int i = 0; i < parametros.Count(); ++i) parametros_.push_back(parametros.Strings(i));
}

std::string TInternet::CorpoFormulario() const {
  std::string corpo;
  for (const auto& linha : parametros_) {
    // Every field adds at least "=", so an empty body means that no field came before.
    if (!corpo.empty()) corpo += '&';
    size_t igual = linha.find('=');
    if (igual == std::string::npos) {
      corpo += codificar(linha) + "=";
    } else {
      // Only the first "=" separates: "a=b=c" becomes "a=b%3Dc".
      corpo += codificar(linha.substr(0, igual)) + "=" + codificar(linha.substr(igual + 1));
    }
  }
  return corpo;
}

std::string TInternet::postSiteContent() {
  if (url_.empty()) throw Exception("URL inexistente.");
  CURL* c = static_cast<CURL*>(cliente_);
  if (!c) throw Exception(std::string(kPrefixoErro) + "\r\n" + "cliente HTTP indisponível");
  ocupado_ = true;
  std::string corpo = CorpoFormulario();
  std::string resposta;
  char erro[CURL_ERROR_SIZE] = {0};
  curl_easy_reset(c);
  curl_easy_setopt(c, CURLOPT_URL, url_.c_str());
  // Plain HTTP only to this machine; everything else over HTTPS with the certificate checked.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, urlLoopback(url_) ? "http,https" : "https");
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, kLimiteConexaoMs);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, kLimiteTotalMs);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  // Makes a status of 400 or more fail the transfer itself; the status check at the end catches
  // the rest, such as a 302.
  curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(c, CURLOPT_POST, 1L);
  // libcurl keeps the pointer and does not copy the text, so corpo has to live until the transfer
  // ends.
  curl_easy_setopt(c, CURLOPT_POSTFIELDS, corpo.c_str());
  curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(corpo.size()));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, guardarResposta);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &resposta);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
  curl_easy_setopt(c, CURLOPT_USERAGENT, "ServicoVORX");
  CURLcode r = curl_easy_perform(c);
  ocupado_ = false;
  if (r != CURLE_OK) {
    std::string texto = erro[0] ? erro : curl_easy_strerror(r);
    if (texto.find("Socket capture aborted") != std::string::npos) throw Exception(texto);
    throw Exception(std::string(kPrefixoErro) + "\r\n" + texto);
  }
  // A redirect is not followed: its answer is no answer of the server asked.
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  if (status < 200 || status > 299)
    throw Exception(std::string(kPrefixoErro) + "\r\n" + "HTTP " + std::to_string(status));
  return resposta;
}
