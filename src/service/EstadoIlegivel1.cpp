// A processing state that cannot be opened or read (a run as root left it,
// mode 0600, for the service's account): it may hold a kept booking or moves
// owed, so it is never taken for damaged, overwritten or renamed aside. The
// cycles take no import file until it reads, and the start's look at it is
// made again at each cycle until then. So for a file the state's kept
// booking needs read: its journal at rest, the message file, the file the
// messages that file did not take wait in. The import folder that cannot be
// listed keeps the cycles from the files too, said the same way.
#include "Principal1.h"

#include <cerrno>

#include "Arquivos1.h"
#include "Log1.h"
#include "TextoAnsi1.h"

namespace {

// What the line of a file that keeps the cycles from the import files says
// after its error: what to do fits the error (a FIFO, a folder or a link at
// its name needs the file itself, not an access right).
std::string ateSerLido(int erro) {
  return std::string(". Nenhum arquivo é importado até que ele possa ser lido; ele não é apagado nem substituído. ") +
         conselhoArquivoProprio(erro);
}

}  // namespace

bool TServicoVORX::EmProcessoVerificado(const std::string& importar, const std::string& processados) {
  if (!emProcessoVerificado_ || erroEmProcesso_ != 0) {
    emProcessoVerificado_ = true;
    VerificarEmProcesso(importar, processados);
  }
  return erroEmProcesso_ == 0;
}

void TServicoVORX::InformarEstadoIlegivel(const std::string& arquivo, int erro) {
  ImpedirImportacao(arquivo, erro,
                    "Estado de processamento \"" + arquivo + "\" não pode ser lido. Erro: " + textoErro(erro) +
                        ateSerLido(erro),
                    "Estado de processamento \"" + arquivo + "\" não impede mais a importação: os arquivos voltam a "
                    "ser importados.");
}

// A file that tells what the state's file needs (whether its kept booking
// was kept: the journal at rest, a spare that a run as root left to root;
// whether its message was given: INTERLIG.PD) cannot be read: taken for
// absent, the file would be booked, or its message given, twice.
void TServicoVORX::InformarIlegivel(const std::string& rotulo, const std::string& arquivo, int erro,
                                    const std::string& decide) {
  ImpedirImportacao(arquivo, erro,
                    rotulo + " \"" + arquivo + "\", que diz " + decide + ", não pode ser lido. Erro: " +
                        textoErro(erro) + ateSerLido(erro),
                    rotulo + " \"" + arquivo + "\" não impede mais a importação: os arquivos voltam a ser importados.");
}

void TServicoVORX::ImpedirImportacao(const std::string& arquivo, int erro, const std::string& linha,
                                     const std::string& liberacao) {
  // Cycles come every few seconds for years: a line per error, not per cycle.
  if (erro == erroEmProcesso_ && (erro == 0 || arquivo == impedimento_)) return;
  if (erroEmProcesso_ != 0 && arquivo != impedimento_) gravarLog(liberacao_);
  if (erro != 0) gravarLog(linha);
  erroEmProcesso_ = erro;
  impedimento_ = erro != 0 ? arquivo : std::string();
  liberacao_ = erro != 0 ? liberacao : std::string();
}

namespace {

// What to do about an import folder that cannot be listed, by the error.
std::string conselhoPastaImportacao(int erro) {
  switch (erro) {
    case ENOTDIR:
      return " Em seu lugar, ou no de uma pasta acima dela, há um arquivo: mova-o ou remova-o, e o serviço cria a "
             "pasta.";
    case EACCES:
    case EPERM:
      return " Dê ao usuário do serviço leitura e acesso à pasta e às pastas acima dela.";
    case ENOENT:
      return " Crie a pasta, ou dê ao usuário do serviço escrita na pasta acima dela.";
    default:
      return std::string();
  }
}

}  // namespace

void TServicoVORX::InformarPastaImportacao(const std::string& pasta, int erro) {
  // Cycles come every few seconds for years: a line per error, not per cycle.
  if (erro == erroPastaImportacao_) return;
  const std::string nome = nomeArquivoAnsi(pasta);
  if (erro != 0)
    gravarLog("Pasta de importação \"" + nome + "\" não pode ser lida. Erro: " + textoErro(erro) +
              ". Nenhum arquivo é importado até que ela possa ser lida." + conselhoPastaImportacao(erro));
  else
    gravarLog("Pasta de importação \"" + nome + "\" pode ser lida de novo: os arquivos voltam a ser importados.");
  erroPastaImportacao_ = erro;
}
