// A small HTTP server on 127.0.0.1 for the tests of the version report: it
// answers each request on its own thread (the post under test blocks the
// test's thread) with the answers it was given, in order, and keeps every
// request it received.
#pragma once

#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct RequisicaoHttp {
  std::string Metodo, Caminho, TipoConteudo, Corpo;
  std::vector<std::string> Cabecalhos;
};

struct RespostaHttp {
  int Status = 200;
  std::string Corpo = "OK";
  std::string Cabecalhos;  // extra header lines, each ending in CR LF
};

class ServidorHttp {
 public:
  ServidorHttp();
  ~ServidorHttp();
  ServidorHttp(const ServidorHttp&) = delete;
  ServidorHttp& operator=(const ServidorHttp&) = delete;

  int Porta() const { return porta_; }
  // "http://127.0.0.1:port/"
  std::string Base() const;
  // The answer to give after those queued are used up.
  void Responder(RespostaHttp resposta);
  // Answers given once each, in order, before the standing one.
  void Enfileirar(RespostaHttp resposta);
  std::vector<RequisicaoHttp> Requisicoes() const;

 private:
  void Atender();
  void Tratar(int conexao);

  int escuta_ = -1;
  int porta_ = 0;
  std::atomic<bool> parar_{false};
  mutable std::mutex mutex_;
  RespostaHttp padrao_;
  std::deque<RespostaHttp> fila_;
  std::vector<RequisicaoHttp> requisicoes_;
  std::thread thread_;
};

// The form body's fields, decoded, in order: "name=value" each.
std::vector<std::string> camposFormulario(const std::string& corpo);
