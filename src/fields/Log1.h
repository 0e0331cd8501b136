// The program's diagnostic log, the folders derived from the executable's
// location, and the small host services of spreading over the processors,
// the beep and the message box.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Relogio1.h"

// Appends "date time - text" to the log beside the program; never fails towards the caller.
// The text's control bytes are escaped (textoLinhaLog), so an entry is always one line.
void gravarLog(const std::string& texto);
// The same entry, and its text on standard error (the systemd journal) too,
// for what the operator must see at once; said there once when the log fails.
void gravarLogEErro(const std::string& texto);
// A text the log already holds, said again: the TLogRetido that lives sees it
// as said (a file that waits compares it with what it said), nothing is written.
void anotarLogRepetido(const std::string& texto);
// While one lives, the entries this thread gives gravarLog are seen by it:
// written as they come, or, when it holds them, kept with their time until it
// writes them (Liberar, or its end) or drops them (Descartar). A file that
// waits cycle after cycle is logged once: what it would say again is compared
// with what it said.
class TLogRetido {
 public:
  explicit TLogRetido(bool reter);
  ~TLogRetido();
  TLogRetido(const TLogRetido&) = delete;
  TLogRetido& operator=(const TLogRetido&) = delete;

  // The texts seen so far, in order, whether written or held.
  const std::vector<std::string>& Textos() const { return textos_; }
  // The held entries are written, each with its own time; later ones go straight to the log.
  void Liberar();
  // The held entries are dropped; later ones go straight to the log.
  void Descartar();

 private:
  friend void gravarLog(const std::string& texto);
  friend void anotarLogRepetido(const std::string& texto);
  TLogRetido* anterior_;
  bool reter_;
  bool ativo_ = true;
  std::vector<std::string> textos_;
  std::vector<std::pair<TDataHora, std::string>> retidos_;
};

// The text as one log line: CR, LF and tab as \r, \n, \t, every other control
// byte (below 0x20, and 0x7F) as \xNN. A backslash stays as it is: the log is
// read by people and the stored KESH paths are full of them, so the escape is
// not meant to be undone.
std::string textoLinhaLog(const std::string& texto);
// The log file: the executable's folder, "/Log", the executable's file name, ".txt".
std::string caminhoLog();
// The path cut after its n-th separator counted from the end (the separator stays).
std::string cortarCaminho(const std::string& caminho, int32_t niveis);
// The executable's folder without its trailing separator.
std::string obterPastaExecutavel();
std::string obterPastaDadosGerais();
// The installation settings beside the program: read, never written.
constexpr const char* kArquivoInstalacao = "Instalacao.ini";
int32_t obterNumeroProcessadores();
// Keeps the process off the highest processors (obterNumeroProcessadores of
// them, from 3 on), unless the host restricted it already: that mask stays,
// with a log line.
void ajustarAfinidade();
// Without a desktop these show nothing and never block: the beep does nothing,
// the message box writes its text to the log and answers "OK".
void emitirBipe();
int32_t exibirMensagem(const std::string& texto, const std::string& titulo, int32_t opcoes);

constexpr int32_t kRespostaOk = 1;
