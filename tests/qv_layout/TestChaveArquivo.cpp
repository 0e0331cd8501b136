/*
 * Checks the key line that ends a file: a SHA-1 digest made from the lines before it and two fixed
 * words. The tests build up in that order, from the digest class, to the recipe of the key, to the
 * splitting and checking of a whole file, to the loading of the words from Instalacao.ini beside
 * the program. Most file cases go through aceito, which splits the text with separarLinhaChave and
 * hands the lines and key to verificarChaveArquivo. The fixture points the shared system
 * environment at a temporary folder, so its tests depend on SetUp and TearDown.
 */
#include <gtest/gtest.h>

#include "Ambiente1.h"
#include "Apoio.h"
#include "ArquivoChave.h"
#include "ChaveArquivo1.h"
#include "Log1.h"
#include "SHA11.h"
#include "Sistema1.h"

namespace {

// Writes the highest four bits of each word first and keeps leading zeros, so 0x0098BA82 gives
// "0098BA82" and the text has 40 digits for any digest.
std::string hexa(const std::array<uint32_t, 5>& r) {
  std::string s;
  static const char kHex[] = "0123456789ABCDEF";
  for (uint32_t w : r)
    for (int d = 28; d >= 0; d -= 4) s += kHex[(w >> d) & 0xF];
  return s;
}

void alimentar(SHA1& sha, const std::string& texto) {
  sha.Input(reinterpret_cast<const unsigned char*>(texto.data()), texto.size());
}

TEST(SHA1, VetoresDeTeste) {
  const struct {
    std::string texto;
    const char* esperado;
  } casos[] = {
      {"", "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"},
      {"abc", "A9993E364706816ABA3E25717850C26C9CD0D89D"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983E441C3BD26EBAAE4AA1F95129E5E54670F1"},
      {std::string(1000000, 'a'), "34AA973CD4C4DAA4F61EEB2BDBAD27316534016F"},
      // The padding fits in the block at 55 bytes, needs a block of its own at 64.
      {std::string(55, 'a'), "C1C8BBDC22796E28C0E15163D20899B65621D65A"},
      {std::string(64, 'a'), "0098BA824B5C16427BD7A1122A5A442A25EC644D"},
      // Bytes above 127 are taken as they are, not sign-extended or converted.
      {"çãoÿ€", "EDD153401733FCFD4054778AD01C25611655451F"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(gerarHashSHA1(c.texto), c.esperado) << c.texto.size();
    SHA1 emPartes;  // fed in uneven pieces, the same digest
    // 37 does not divide the 64-byte block, so pieces cross block limits: the second one covers
    // bytes 37 to 73. For the empty text the loop does not run, and Result must work with no Input
    // before it.
    for (size_t i = 0; i < c.texto.size(); i += 37) alimentar(emPartes, c.texto.substr(i, 37));
    std::array<uint32_t, 5> r{};
    ASSERT_TRUE(emPartes.Result(r));
    EXPECT_EQ(hexa(r), c.esperado) << c.texto.size();
  }
}

TEST(SHA1, ResultadoRepetidoEEntradaDepoisDoResultado) {
  SHA1 sha;
  alimentar(sha, "abc");
  std::array<uint32_t, 5> r1{}, r2{};
  ASSERT_TRUE(sha.Result(r1));
  // Asking again must give the same digest: finishing the message a second time would change it.
  ASSERT_TRUE(sha.Result(r2));
  EXPECT_EQ(hexa(r1), "A9993E364706816ABA3E25717850C26C9CD0D89D");
  EXPECT_EQ(r1, r2);

  // Bytes after the result corrupt the object: no digest, so the text is "-2".
  alimentar(sha, "d");
  std::array<uint32_t, 5> r3{};
  EXPECT_FALSE(sha.Result(r3));
  // The corruption lasts: more input does not bring a digest back, and the object is usable again
  // after Reset.
  alimentar(sha, "e");
  EXPECT_FALSE(sha.Result(r3));

  sha.Reset();
  alimentar(sha, "abc");
  ASSERT_TRUE(sha.Result(r3));
  EXPECT_EQ(r3, r1);
}

// Starts near the end of the 64-bit length, which no real message reaches.
class SHA1QuaseCheio : public SHA1 {
 public:
  // The length is counted in bits, in two 32-bit halves. With the high half full and 0xFFFFFFF0 in
  // the low one, the count stands 16 bits, or two bytes, short of 2^64.
  explicit SHA1QuaseCheio(uint32_t baixo) {
    tamanhoAlto_ = 0xFFFFFFFF;
    tamanhoBaixo_ = baixo;
  }
};

TEST(SHA1, MensagemAlemDe2Elevado64BitsCorrompe) {
  std::array<uint32_t, 5> r{};
  SHA1QuaseCheio cabe(0xFFFFFFF0);
  alimentar(cabe, "a");  // 2^64 - 8 bits: still a message
  EXPECT_TRUE(cabe.Result(r));
  SHA1QuaseCheio passa(0xFFFFFFF0);
  // The second byte brings the count to exactly 2^64, which the two halves cannot hold, so there
  // is no digest.
  alimentar(passa, "ab");
  EXPECT_FALSE(passa.Result(r));
}

TEST(ChaveArquivo, ChaveEODigestoDasPalavrasEmVoltaDoDigestoDobrado) {
  const std::string texto = "|0000|\r\n|9999|1|\r\n";
  const std::string d = "6504884A3237DDE5F77E2BB4212E7F5F5760CE6D";
  EXPECT_EQ(gerarHashSHA1(texto), d);
  EXPECT_EQ(gerarChaveArquivo(texto, palavrasChaveTeste()), "E0343801CA8BC921577543EB1D39F6B8A6C023A8");
  // The recipe spelled out: the digest enters twice as upper-case hexadecimal text, not as raw
  // bytes, so the text hashed here has 4 + 40 + 40 + 11 = 95 characters.
  EXPECT_EQ(gerarChaveArquivo(texto, palavrasChaveTeste()), gerarHashSHA1("TSTE" + d + d + "PALAVRA_FIX"));
  // Each line gets a CR LF, the last one included; leaving it out would give another key.
  EXPECT_EQ(textoDaChave({"|0000|", "|9999|1|"}), texto);
}

// Splits a whole file text and checks its key with the test words.
bool aceito(const std::string& arquivo, const TPalavrasChave& palavras = palavrasChaveTeste()) {
  std::vector<std::string> linhas;
  std::string chave;
  // A text that cannot be split is refused here, before any key is calculated.
  return separarLinhaChave(arquivo, linhas, chave) && verificarChaveArquivo(linhas, chave, palavras);
}

std::string trocar(std::string texto, const std::string& de, const std::string& para) {
  // The search goes on after the inserted text, so a replacement that contains de is not replaced
  // again. An empty de would match at every position and the loop would not end.
  for (size_t p = texto.find(de); p != std::string::npos; p = texto.find(de, p + para.size()))
    texto.replace(p, de.size(), para);
  return texto;
}

std::string minusculas(std::string t) {
  for (char& c : t)
    if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
  return t;
}

TEST(ChaveArquivo, RegrasDaLinhaChave) {
  const std::vector<std::string> linhas = {"|0000|ÇÃO|", "|C100|0|1|", "|9999|3|"};
  const std::string arquivo = gerarArquivoComChave(linhas, palavrasChaveTeste());
  const std::string dados = textoDaChave(linhas);
  const std::string chave = gerarChaveArquivo(dados, palavrasChaveTeste());
  ASSERT_EQ(arquivo, dados + chave + "\r\n");

  // The key is calculated over lines joined again with CR LF, so the kind of break in the file
  // does not matter. The key line itself is compared exactly, with no trimming or change of case,
  // and must be the last line.
  const struct {
    std::string texto;
    bool aceito;
    const char* caso;
  } casos[] = {
      {arquivo, true, "CR LF"},
      {trocar(arquivo, "\r\n", "\n"), true, "LF"},
      {trocar(arquivo, "\r\n", "\r"), true, "CR"},
      {dados + chave, true, "no break after the key"},
      {dados + minusculas(chave) + "\r\n", false, "lower-case key"},
      {dados + chave + " \r\n", false, "blank after the key"},
      {dados + " " + chave + "\r\n", false, "blank before the key"},
      {arquivo + "\r\n", false, "empty line after the key"},
      {dados + "\r\n" + chave + "\r\n", false, "empty line added before the key"},
      {textoDaChave({linhas[0], linhas[1]}) + chave + "\r\n", false, "last line removed"},
      {textoDaChave({linhas[1], linhas[2]}) + chave + "\r\n", false, "first line removed"},
      {dados + "|9999|3|\r\n" + chave + "\r\n", false, "line added"},
      {gerarArquivoComChave(linhas, {"TSTF", "PALAVRA_FIX"}), false, "other words"},
  };
  for (const auto& c : casos) EXPECT_EQ(aceito(c.texto), c.aceito) << c.caso;

  // Any changed character of the keyed lines changes the key.
  for (size_t i = 0; i < dados.size(); ++i) {
    if (dados[i] == '\r' || dados[i] == '\n') continue;
    std::string alterado = arquivo;
    // Flipping the lowest bit always gives a different byte: "0" becomes "1" and "|" becomes "}".
    alterado[i] = static_cast<char>(alterado[i] ^ 0x01);
    EXPECT_FALSE(aceito(alterado)) << i;
  }
}

TEST(ChaveArquivo, LinhaVaziaAntesDaChaveEntraNaChave) {
  const std::string comVazia = gerarArquivoComChave({"|0000|", ""}, palavrasChaveTeste());
  // Six characters, their CR LF and the CR LF of the empty line make 10, so substr(10) below is
  // the key line alone.
  EXPECT_EQ(comVazia.substr(0, 10), "|0000|\r\n\r\n");
  EXPECT_TRUE(aceito(comVazia));
  EXPECT_NE(comVazia, gerarArquivoComChave({"|0000|"}, palavrasChaveTeste()));
  EXPECT_FALSE(aceito("|0000|\r\n" + comVazia.substr(10)));  // the same key without the empty line
}

TEST(ChaveArquivo, ArquivoSemLinhasOuSoComAChave) {
  // Both start with leftovers, to show that a failed split empties them instead of leaving old
  // values to the caller.
  std::vector<std::string> linhas = {"resto"};
  std::string chave = "resto";
  EXPECT_FALSE(separarLinhaChave("", linhas, chave));
  EXPECT_TRUE(linhas.empty());
  EXPECT_TRUE(chave.empty());

  // A key over no line at all is a valid digest, yet a file holding only it is refused.
  const std::string soChave = gerarChaveArquivo("", palavrasChaveTeste());
  ASSERT_TRUE(separarLinhaChave(soChave + "\r\n", linhas, chave));
  EXPECT_TRUE(linhas.empty());
  EXPECT_EQ(chave, soChave);
  // The split succeeds and the digest matches, so it is the check of the key that must refuse an
  // empty list of lines.
  EXPECT_FALSE(verificarChaveArquivo(linhas, chave, palavrasChaveTeste()));
  EXPECT_FALSE(aceito("\r\n"));
}

class PalavrasChaveTeste : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(pasta.Caminho() / "Bin");
    // No program is created at this path; its folder is what tells where Instalacao.ini is looked
    // for.
    ambienteSistema().SetCaminhoExecutavel(pasta.Texto() + "/Bin/servico");
  }
  // The environment is shared and outlives the fixture, so the path must not stay set for the
  // tests that follow.
  void TearDown() override { ambienteSistema().SetCaminhoExecutavel(""); }
  std::filesystem::path Bin() const { return pasta.Caminho() / "Bin"; }
  PastaTemporaria pasta;
  RelogioFixo relogio{{2025, 3, 4, 5, 6, 7, 0}};
};

TEST_F(PalavrasChaveTeste, LidasDeInstalacaoIniAoLadoDoPrograma) {
  // The first section is a decoy with the same key name. Section and key names differ in case from
  // those used elsewhere, and the blanks around "ABCD" must not become part of the word.
  gravarArquivo(Bin() / "Instalacao.ini", "[Outra]\nPalavra1=XXXX\n[chave]\n palavra1 = ABCD \nPALAVRA2=_BC_EFGHIJK\n");
  TPalavrasChave p;
  // Starts with text to show that a successful load clears it.
  std::string motivo = "x";
  ASSERT_TRUE(carregarPalavrasChave(p, motivo));
  EXPECT_EQ(motivo, "");
  EXPECT_EQ(p.Palavra1, "ABCD");
  EXPECT_EQ(p.Palavra2, "_BC_EFGHIJK");
  EXPECT_FALSE(std::filesystem::exists(caminhoLog()));

  gravarInstalacaoChave(Bin(), palavrasChaveTeste());
  ASSERT_TRUE(carregarPalavrasChave(p, motivo));
  EXPECT_TRUE(aceito(gerarArquivoComChave({"|0000|", "|9999|2|"}, palavrasChaveTeste()), p));
}

TEST_F(PalavrasChaveTeste, AusentesOuInvalidasRecusamTodaChaveENomeiamOArquivo) {
  const std::string arquivo = (Bin() / "Instalacao.ini").string();
  const std::string semPalavras =
      arquivo + " não tem as palavras fixas válidas da chave de arquivo (seção CHAVE)";
  const struct {
    const char* conteudo;  // of Instalacao.ini; null: no file
    const char* caso;
    std::string motivo = "";  // empty: the words are what is wrong
  } casos[] = {
      {nullptr, "no file", arquivo + " não existe"},
      {nullptr, "folder", arquivo + " é uma pasta"},
      {"\xFF\xFE[\0C\0", "UTF-16", arquivo + " não é um arquivo de texto"},
      {"[CHAVE]\r\nPalavra1 TSTE\r\n", "garbage", arquivo + " tem na linha 2 o que não é seção, chave nem comentário"},
      {"[CHAVE]\r\n", "no keys"},
      {"[CHAVE]\r\nPalavra1=TSTE\r\n", "second word missing"},
      {"[CHAVE]\r\nPalavra1=\r\nPalavra2=PALAVRA_FIX\r\n", "first word empty"},
      {"[CHAVE]\r\nPalavra1=TSTEX\r\nPalavra2=PALAVRA_FIX\r\n", "first word too long"},
      {"[CHAVE]\r\nPalavra1=TSTE\r\nPalavra2=PALAVRA_FI\r\n", "second word too short"},
      {"[CHAVE]\r\nPalavra1=tste\r\nPalavra2=PALAVRA_FIX\r\n", "lower case"},
      {"[CHAVE]\r\nPalavra1=TST1\r\nPalavra2=PALAVRA_FIX\r\n", "digit"},
      {"[CHAVE]\r\nPalavra1=TSTÉ\r\nPalavra2=PALAVRA_FIX\r\n", "accented letter"},
      {"[CHAVE]\r\nPalavra1=TSTE\r\nPalavra2=PALAVRA FIX\r\n", "inner blank"},
      {"[OUTRA]\r\nPalavra1=TSTE\r\nPalavra2=PALAVRA_FIX\r\n", "other section"},
  };
  for (const auto& c : casos) {
    // The case before may have left a file, a folder or nothing; remove_all handles all three. The
    // log goes too, so that the check below speaks for this case alone.
    std::filesystem::remove_all(Bin() / "Instalacao.ini");
    std::filesystem::remove(caminhoLog());
    const std::string caso = c.caso;
    // The UTF-16 content has NULs inside, so its six bytes are counted out; read as a C string it
    // would stop after the third.
    if (c.conteudo) gravarArquivo(Bin() / "Instalacao.ini", caso == "UTF-16" ? std::string(c.conteudo, 6) : c.conteudo);
    if (caso == "folder") std::filesystem::create_directory(Bin() / "Instalacao.ini");
    // Starts with leftovers, since a failed load must empty both words: a caller that went on
    // regardless would otherwise check keys with old ones.
    TPalavrasChave p{"LIXO", "LIXO"};
    std::string motivo;
    EXPECT_FALSE(carregarPalavrasChave(p, motivo)) << c.caso;
    EXPECT_TRUE(p.Palavra1.empty() && p.Palavra2.empty()) << c.caso;
    // It names the file and what is wrong, never a value; the caller logs it.
    EXPECT_EQ(motivo, c.motivo.empty() ? semPalavras : c.motivo) << c.caso;
    EXPECT_FALSE(std::filesystem::exists(caminhoLog())) << c.caso;
    // Whatever words a file was keyed with, these refuse it.
    EXPECT_FALSE(aceito(gerarArquivoComChave({"|0000|"}, p), p)) << c.caso;
    // The file is keyed and checked with the same words, so its key matches. It is refused because
    // the second word has 10 characters and not 11, which shows that the check tests the words
    // itself and does not rely on the loading.
    EXPECT_FALSE(aceito(gerarArquivoComChave({"|0000|"}, {"TSTE", "PALAVRA_FI"}), {"TSTE", "PALAVRA_FI"}))
        << c.caso;
  }
}

}  // namespace
