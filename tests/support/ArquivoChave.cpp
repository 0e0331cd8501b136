#include "ArquivoChave.h"

#include "Apoio.h"

TPalavrasChave palavrasChaveTeste() { return {"TSTE", "PALAVRA_FIX"}; }

std::string gerarArquivoComChave(const std::vector<std::string>& linhas, const TPalavrasChave& palavras) {
  std::string texto = textoDaChave(linhas);
  return texto + gerarChaveArquivo(texto, palavras) + "\r\n";
}

void gravarInstalacaoChave(const std::filesystem::path& pasta, const TPalavrasChave& palavras) {
  gravarArquivo(pasta / kArquivoInstalacao, std::string("[") + kSecaoChave + "]\r\n" + kChavePalavra1 + "=" +
                                                palavras.Palavra1 + "\r\n" + kChavePalavra2 + "=" +
                                                palavras.Palavra2 + "\r\n");
}
