// The HTTP form post of the version report, on libcurl: the fields go as an
// HTML form in their order and the answer body comes back as 8-bit text.
// Only HTTPS with the peer's certificate checked leaves the machine; plain
// HTTP is allowed to a loopback address alone. No redirect is followed, and a
// connect (10 s) and a whole post (30 s) have their limits, so a hanging
// server cannot hold the program's start.
#pragma once

#include <string>
#include <vector>

#include "Classes1.h"

class TInternet {
 public:
  static constexpr long kLimiteConexaoMs = 10000;
  static constexpr long kLimiteTotalMs = 30000;

  TInternet();
  ~TInternet();
  TInternet(const TInternet&) = delete;
  TInternet& operator=(const TInternet&) = delete;

  void SetURL(const std::string& url) { url_ = url; }
  const std::string& GetURL() const { return url_; }
  // Each line "name=value"; replaces the fields given before.
  void SetParametros(const TStringList& parametros);
  void SetParametros(const std::vector<std::string>& parametros) { parametros_ = parametros; }
  const std::vector<std::string>& GetParametros() const { return parametros_; }

  // Posts the fields to the URL; the answer body. Raises Exception with
  // "URL inexistente." for an empty URL, and with the client's own text,
  // after "Erro recebendo dados do servidor. TInternet::postSiteContent() "
  // and CR LF, for a post that failed or answered other than 2xx.
  std::string postSiteContent();

  // The form body of the fields: each name and value percent-encoded, joined by "&".
  std::string CorpoFormulario() const;

 private:
  void* cliente_ = nullptr;  // the libcurl handle
  std::string url_;
  bool ocupado_ = false;
  std::vector<std::string> parametros_;
};

// Whether the URL names a loopback host (127.0.0.0/8, ::1 or localhost).
bool urlLoopback(const std::string& url);
