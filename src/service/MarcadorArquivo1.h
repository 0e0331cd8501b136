// The file's marker in the data folder (IMPVORX + CNPJ + .PD), which tells
// KESH that this service is on that company's tables: one outcome a case,
// each with its line. Shared by the cycle and the start's take-back.
#pragma once

#include <string>

#include "Arquivos1.h"

namespace servico_interno {

// The marker's spare beside the program; empty when the program's folder is not known.
std::string caminhoMarcadorLivre();
// The name of the service's account, as a line tells it what to do.
std::string usuarioServico();
// What a line says to do about a file of the service's own that another
// account made (a run as root, before the install): give it to the account.
std::string conselhoOutroUsuario(const std::string& caminho);

// What became of a file's marker: one case each, each with its line. The
// file is booked only under a marker taken.
enum class TMarcacao {
  Tomada,    // held by this service, empty
  Alheia,    // another importer holds it: the cycle names the files that wait (InformarMarcadorAlheio)
  NaoComum,  // a link, a FIFO or a folder at its name: named once while it stays
  Recusada,  // it cannot be opened (nor taken back): named once with its error while it stays
};

// The marker of one file: created or truncated, held open without sharing,
// deleted when the file is done (only when this service holds it). The
// empty file kept beside the program is moved into place when no marker is
// there, and back when the file is done: a new file and a removal for every
// import file cost more than some files' whole booking on some file systems.
// Without the marker KESH could write the company's tables under the booking:
// a file whose marker is not taken waits in the import folder.
class TMarcadorArquivo {
 public:
  TMarcadorArquivo(std::string caminho, std::string livre);
  ~TMarcadorArquivo() { Liberar(); }
  TMarcadorArquivo(const TMarcadorArquivo&) = delete;
  TMarcadorArquivo& operator=(const TMarcadorArquivo&) = delete;
  TMarcacao Marcacao() const { return marcacao_; }
  void Liberar();

 private:
  bool Abrir();
  TMarcacao Tomar();
  // Whether the spare's name holds a regular file or nothing; else its line, once.
  static bool Comum(const std::string& caminho);

  std::string caminho_;
  std::string livre_;
  TArquivoCompartilhado arquivo_;
  TMarcacao marcacao_ = TMarcacao::Recusada;
};

}  // namespace servico_interno
