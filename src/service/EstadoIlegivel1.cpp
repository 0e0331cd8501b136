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
  // Cycles come every few seconds for years: a line per error, not per cycle.
  if (erro == erroEmProcesso_) return;
  if (erro != 0)
    gravarLog("Estado de processamento \"" + arquivo + "\" não pode ser lido. Erro: " + textoErro(erro) +
              ". Nenhum arquivo é importado até que ele possa ser lido; ele não é apagado nem substituído. " +
              (erro == kErroNaoRegular ? std::string(kConselhoNaoRegular)
                                       : std::string("Dê ao usuário do serviço acesso ao arquivo.")));
  else
    gravarLog("Estado de processamento \"" + arquivo + "\" não impede mais a importação: os arquivos voltam a ser "
              "importados.");
  erroEmProcesso_ = erro;
}
