// A processing state that cannot be opened or read (a run as root left it,
// mode 0600, for the service's account): it may hold a kept booking or moves
// owed, so it is never taken for damaged, overwritten or renamed aside. The
// cycles take no import file until it reads, and the start's look at it is
// made again at each cycle until then.
#include "Principal1.h"

#include "Arquivos1.h"
#include "Log1.h"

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
                        ". Nenhum arquivo é importado até que ele possa ser lido; ele não é apagado nem substituído. "
                        "Dê ao usuário do serviço acesso ao arquivo.",
                    "Estado de processamento \"" + arquivo + "\" não impede mais a importação: os arquivos voltam a "
                    "ser importados.");
}

// The state says that the file was booked, and the journal whose rest tells
// whether that booking was kept cannot be read (a spare that a run as root
// left to root): taken for one undone, the file would be booked twice.
void TServicoVORX::InformarDiarioIlegivel(const std::string& diario, int erro, const std::string& nome) {
  ImpedirImportacao(diario, erro,
                    "Diário \"" + diario + "\", que diz se a escrituração do arquivo \"" + nomeArquivoAnsi(nome) +
                        "\" foi mantida, não pode ser lido. Erro: " + textoErro(erro) +
                        ". Nenhum arquivo é importado até que ele possa ser lido; ele não é apagado nem substituído. "
                        "Dê ao usuário do serviço acesso ao arquivo.",
                    "Diário \"" + diario + "\" não impede mais a importação: os arquivos voltam a ser importados.");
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
