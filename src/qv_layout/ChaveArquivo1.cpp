/*
 * Derives and checks a SHA-1 key that stands as the last line of a text, using two fixed words
 * read from a settings file in the executable's folder. The lines, each ended by CR LF, are
 * digested to hexadecimal text; that digest, written twice between the two words, is digested
 * again to give the key. To check a text, load the words, split off the key line, then verify the
 * remaining lines against it.
 */
#include "ChaveArquivo1.h"

#include <array>
#include <cstdint>

#include "Classes1.h"
#include "Log1.h"
#include "SHA11.h"
#include "TIniFile1.h"

namespace {

constexpr size_t kTamanhoPalavra1 = 4;
constexpr size_t kTamanhoPalavra2 = 11;

// The exact length also refuses a missing setting, which reads as empty.
bool palavraValida(const std::string& palavra, size_t tamanho) {
  if (palavra.size() != tamanho) return false;
  for (char c : palavra)
    if (!((c >= 'A' && c <= 'Z') || c == '_')) return false;
  return true;
}

}  // namespace

namespace {

// The digest text of what the object was fed, "-2" when it has none.
std::string textoDoResumo(SHA1& sha) {
  std::array<uint32_t, 5> resumo{};
  if (!sha.Result(resumo)) return "-2";
  static const char kHex[] = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(40);
  // Shifts from 28 down to 0 give eight digits per word with leading zeros kept: 0x0000000F is
  // "0000000F", and five words make 40.
  for (uint32_t palavra : resumo)
    for (int deslocamento = 28; deslocamento >= 0; deslocamento -= 4) hex += kHex[(palavra >> deslocamento) & 0xF];
  return hex;
}

void alimentar(SHA1& sha, const std::string& texto) {
  sha.Input(reinterpret_cast<const unsigned char*>(texto.data()), texto.size());
}

std::string chaveDoResumo(const std::string& d, const TPalavrasChave& palavras) {
  // With valid words and a full digest the text is 4 + 40 + 40 + 11 = 95 characters.
  return gerarHashSHA1(palavras.Palavra1 + d + d + palavras.Palavra2);
}

}  // namespace

std::string gerarHashSHA1(const std::string& texto) {
  SHA1 sha;
  alimentar(sha, texto);
  return textoDoResumo(sha);
}

std::string gerarChaveArquivo(const std::string& texto, const TPalavrasChave& palavras) {
  return chaveDoResumo(gerarHashSHA1(texto), palavras);
}

bool palavrasChaveValidas(const TPalavrasChave& palavras) {
  return palavraValida(palavras.Palavra1, kTamanhoPalavra1) && palavraValida(palavras.Palavra2, kTamanhoPalavra2);
}

bool carregarPalavrasChave(TPalavrasChave& palavras, std::string& motivo) {
  TIniFile ini(obterPastaExecutavel() + "/" + kArquivoInstalacao);
  palavras.Palavra1 = ini.ReadString(kSecaoChave, kChavePalavra1, "");
  palavras.Palavra2 = ini.ReadString(kSecaoChave, kChavePalavra2, "");
  motivo.clear();
  if (palavrasChaveValidas(palavras)) return true;
  // Replaces both, so that a valid Palavra1 does not stay beside an invalid Palavra2.
  palavras = TPalavrasChave{};
  // The file itself when it does not read as settings, else its words.
  const std::string problema = ini.Problema();
  motivo = ini.FileName() + " " +
           (problema.empty() ? "não tem as palavras fixas válidas da chave de arquivo (seção " +
                                   std::string(kSecaoChave) + ")"
                             : problema);
  return false;
}

std::string textoDaChave(const std::vector<std::string>& linhas) {
  size_t tamanho = 0;
  // The 2 is the CR LF added after each line, the last included: "A" and "BC" give 7 bytes.
  for (const std::string& l : linhas) tamanho += l.size() + 2;
  std::string texto;
  texto.reserve(tamanho);
  for (const std::string& l : linhas) {
    texto += l;
    texto += "\r\n";
  }
  return texto;
}

bool separarLinhaChave(const std::string& texto, std::vector<std::string>& linhas, std::string& chave) {
  linhas = dividirLinhas(texto);
  chave.clear();
  if (linhas.empty()) return false;
  // A text of one line leaves linhas empty and still returns true; verificarChaveArquivo refuses
  // that case.
  chave = std::move(linhas.back());
  linhas.pop_back();
  return true;
}

bool verificarChaveArquivo(const std::vector<std::string>& linhas, const std::string& chave,
                           const TPalavrasChave& palavras) {
  // Without the shared words no key can be trusted, and a file with nothing
  // but its key line carries nothing to prove.
  if (!palavrasChaveValidas(palavras) || linhas.empty()) return false;
  // The digest of textoDaChave(linhas), fed line by line without joining them.
  SHA1 sha;
  static const unsigned char kFimDeLinha[] = {'\r', '\n'};
  // The bytes fed must equal those of textoDaChave, or a key that gerarChaveArquivo made from that
  // text would not match here.
  for (const std::string& linha : linhas) {
    alimentar(sha, linha);
    sha.Input(kFimDeLinha, sizeof kFimDeLinha);
  }
  // Compared exactly: the digits are upper case, so a key written in lower case fails.
  return chaveDoResumo(textoDoResumo(sha), palavras) == chave;
}
