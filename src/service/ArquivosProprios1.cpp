// The service's own files beside the program, by their names, for the
// install: a run as root before it leaves them root's, and the account could
// then neither read its state nor take its lock.
#include "Principal1.h"

#include "Arquivos1.h"
#include "Diario1.h"
#include "Log1.h"
#include "PrincipalInterno1.h"
#include "TControleVersao1.h"
#include "TLancamento1.h"

using namespace servico_interno;

std::vector<std::string> arquivosPropriosServico() {
  if (obterPastaExecutavel().empty()) return {};
  const std::string pasta = pastaPrograma();
  std::vector<std::string> arquivos{pasta + TServicoVORX::kArquivoEmProcesso,
                                    pasta + TServicoVORX::kArquivoEmProcesso + ".novo",
                                    pasta + TServicoVORX::kArquivoInstancia,
                                    obterPastaDadosGerais() + TServicoVORX::kArquivoInstancia,
                                    caminhoLog(),
                                    pasta + kListaDiarios,
                                    pasta + TControleVersao::kArquivo,
                                    pasta + TServicoVORX::kArquivoMensagensPendentes,
                                    pasta + TServicoVORX::kArquivoMensagensPendentes + ".novo",
                                    pasta + TServicoVORX::kArquivoFimMensagens,
                                    pasta + TServicoVORX::kMarcadorLivre,
                                    pasta + TServicoVORX::kArquivoMonitoramento};
  // Every spare, a link's name included: the install names what it will not give.
  std::vector<std::string> ligacoes;
  for (const auto& nome : listarArquivos(pasta, std::string(TDiario::kPrefixoReserva) + "*.livre", false, &ligacoes))
    arquivos.push_back(pasta + nome);
  for (const auto& nome : ligacoes) arquivos.push_back(pasta + nome);
  // The files' markers a death left in the data folder: the next start takes them back.
  const std::string dados = obterPastaDadosGerais();
  for (const auto& nome : TServicoVORX::MarcadoresNaPasta(dados)) arquivos.push_back(dados + nome);
  return arquivos;
}
