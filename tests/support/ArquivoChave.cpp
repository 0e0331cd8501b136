/*
 * Builds the text of a test import file with a key line computed over the lines before it, and
 * stores the two key words in an installation's settings file.
 */
#include "ArquivoChave.h"

#include "Apoio.h"
#include "TIniFile1.h"

TPalavrasChave palavrasChaveTeste() { return {"TSTE", "PALAVRA_FIX"}; }

std::string gerarArquivoComChave(const std::vector<std::string>& linhas, const TPalavrasChave& palavras) {
  std::string texto = textoDaChave(linhas);
  // The key covers exactly the returned text, so the lines must be final before this call.
  return texto + gerarChaveArquivo(texto, palavras) + "\r\n";
}

void gravarInstalacaoChave(const std::filesystem::path& pasta, const TPalavrasChave& palavras) {
  // Other sections of the file (a test installation's drive folders) stay.
  TIniFile ini((pasta / kArquivoInstalacao).string());
  ini.WriteString(kSecaoChave, kChavePalavra1, palavras.Palavra1);
  ini.WriteString(kSecaoChave, kChavePalavra2, palavras.Palavra2);
}
