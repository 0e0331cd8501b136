// The company record: filled from an EMPRESAS.PD image written to a folder and
// found by its key, and its own rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>

#include "Apoio.h"
#include "Arquivos1.h"
#include "Registro1.h"
#include "RegistroKesh.h"
#include "TDadosEmpresa1.h"

namespace {

using Registro = std::array<uint8_t, leiaute_empresas::kTamanho>;
namespace L = leiaute_empresas;

// Gives a record of full size with just the code and the CNPJ filled, for the tests to complete.
// The copy has no bound of its own and relies on the image being no longer than the array.
Registro registroEmpresa(const std::string& cnpj, uint16_t codigo) {
  auto imagem = registroKesh(L::kTamanho, {{L::kCodigo, codigo}, {L::kCnpj, cnpj}});
  Registro r{};
  std::copy(imagem.begin(), imagem.end(), r.begin());
  return r;
}

// The file name is appended directly, so the folder must end in a slash. Records are written in
// the order given, which matters to the tests about which record wins.
void gravarEmpresas(const std::string& pasta, const std::vector<Registro>& registros) {
  std::vector<std::vector<uint8_t>> imagens;
  for (const auto& r : registros) imagens.emplace_back(r.begin(), r.end());
  gravarRegistros(pasta + L::kNomeArquivo, imagens);
}

TEST(TDadosEmpresa, ComecaLimpo) {
  TDadosEmpresa e;
  EXPECT_EQ(e.GetCodigo(), 0);
  EXPECT_STREQ(e.GetCNPJ(), "");
  EXPECT_EQ(e.GetUF(), "");
  EXPECT_EQ(e.GetContaCaixa(), 0);
  EXPECT_EQ(e.GetContaRetencoes(), 0);
  EXPECT_EQ(e.GetCodigoMunicipio(), 0);
  EXPECT_EQ(e.GetCodigoIbgeMunicipio(), "");
  EXPECT_EQ(e.GetParametroSped(), 0u);
  EXPECT_EQ(e.GetGeracaoSped(), 0u);
  EXPECT_EQ(e.GetCodigoMatriz(), 0u);
  // The first period is the year times 100 plus 1, so a year of 0 leaves 1 and not 0.
  EXPECT_EQ(e.GetPeriodoInicial(), 1);
}

TEST(TDadosEmpresa, RegistroGravadoELidoDaPasta) {
  PastaTemporaria pasta;
  const std::string base = pasta.Texto() + "/";
  Registro outra = registroEmpresa("11111111000111", 3);
  Registro r = registroEmpresa("22222222000122", 7);
  // The view writes into the bytes of r, so the fields must be set before gravarEmpresas copies
  // the record.
  TImagemRegistro v(r.data(), r.size());
  v.GravarTexto(L::kTexto.posicao, 60, "EMPRESA DE TESTE");
  v.GravarTexto(L::kUf.posicao, 5, "SC  ");
  v.GravarTexto(L::kCodigoMunicipio.posicao, 20, "08105");
  v.GravarTexto(L::kInscricaoMunicipal.posicao, 30, "12345-6");
  v.U16(L::kAnoInicial, 2020);
  v.U8(L::kIpi, 1);
  v.U8(L::kIss, 2);
  v.U8(L::kIrpj, 3);
  v.U8(L::kIcmsSubstituto, 4);
  v.U8(L::kDetalhamentoItens, 200);
  // Stored as 0 and expected back as 1, because this field is kept inverted.
  v.U8(L::kRegistroMagneticoSrf, 0);
  // The largest byte, like 65535 for the head office below, shows that the values are read without
  // a sign: a signed read would give -1.
  v.U8(L::kParametroCodigoContabil, 255);
  v.U8(L::kConsolidacaoIcms, 6);
  v.U8(L::kParametroSped, 2);
  v.U16(L::kCodigoMatriz, 65535);
  // The other company goes first, so the search has to pass over a record that does not match.
  gravarEmpresas(base, {outra, r});

  Registro lido{};
  ASSERT_TRUE(buscarRegistroEmpresas(base, "22222222000122", lido));
  TDadosEmpresa e;
  preencherDadosEmpresa(e, TImagemRegistro(lido.data(), lido.size()));
  EXPECT_EQ(e.GetCodigo(), 7);
  EXPECT_STREQ(e.GetCNPJ(), "22222222000122");
  EXPECT_EQ(e.GetUF(), "SC");
  EXPECT_EQ(e.GetCodigoMunicipio(), 8105);
  EXPECT_EQ(e.GetInscricaoMunicipal(), "12345-6");
  EXPECT_EQ(e.GetAnoInicial(), 2020);
  EXPECT_EQ(e.GetPeriodoInicial(), 202001);
  EXPECT_EQ(e.GetIpi(), 1);
  EXPECT_EQ(e.GetIss(), 2);
  EXPECT_EQ(e.GetIrpj(), 3);
  EXPECT_EQ(e.GetIcmsSubstituto(), 4);
  EXPECT_EQ(e.GetDetalhamentoItens(), 200u);
  EXPECT_EQ(e.GetRegistroMagneticoSrf(), 1);
  EXPECT_EQ(e.GetParametroCodigoContabil(), 255);
  EXPECT_EQ(e.GetConsolidacaoIcms(), 6);
  EXPECT_EQ(e.GetParametroSped(), 2u);
  EXPECT_EQ(e.GetCodigoMatriz(), 65535u);
  // Left to the code tables.
  EXPECT_EQ(e.GetGeracaoSped(), 0u);
  EXPECT_EQ(e.GetContaRetencoes(), 0);
  EXPECT_EQ(e.GetMei(), 0);
  EXPECT_EQ(e.GetSimplesNacional(), 0);
}

// Only a stored 0 reads as 1. Both 1 and 255 read as 0, so the test is against zero and not a flip
// of one bit.
TEST(TDadosEmpresa, RegistroMagneticoGuardadoInvertido) {
  for (uint8_t byte : {0, 1, 255}) {
    Registro r = registroEmpresa("1", 1);
    TImagemRegistro v(r.data(), r.size());
    v.U8(L::kRegistroMagneticoSrf, byte);
    TDadosEmpresa e;
    preencherDadosEmpresa(e, v);
    EXPECT_EQ(e.GetRegistroMagneticoSrf(), byte == 0 ? 1 : 0) << int(byte);
  }
}

TEST(TDadosEmpresa, BuscaPelaSegundaChaveQuandoOCnpjEstaVazio) {
  PastaTemporaria pasta;
  const std::string base = pasta.Texto() + "/";
  Registro semCnpj = registroEmpresa("", 4);
  // The temporary view ends with this statement, but the text stays, since it was written into the
  // record itself.
  TImagemRegistro(semCnpj.data(), semCnpj.size()).GravarTexto(L::kChaveAlternativa.posicao, 19, "123456789");
  Registro comCnpj = registroEmpresa("99", 5);
  TImagemRegistro(comCnpj.data(), comCnpj.size()).GravarTexto(L::kChaveAlternativa.posicao, 19, "99");
  Registro repetido = registroEmpresa("99", 6);
  // Two records share the key 99, with codes 5 and 6, so their order here decides the answer
  // expected below.
  gravarEmpresas(base, {comCnpj, semCnpj, repetido});

  Registro lido{};
  ASSERT_TRUE(buscarRegistroEmpresas(base, "123456789", lido));
  EXPECT_EQ(TImagemRegistro(lido.data(), lido.size()).LerU16(L::kCodigo), 4);
  // The first record with the key wins.
  ASSERT_TRUE(buscarRegistroEmpresas(base, "99", lido));
  EXPECT_EQ(TImagemRegistro(lido.data(), lido.size()).LerU16(L::kCodigo), 5);
  // Keys compare whole, character for character.
  EXPECT_FALSE(buscarRegistroEmpresas(base, "9", lido));
  EXPECT_FALSE(buscarRegistroEmpresas(base, "12345678", lido));
}

// A missing file, a table without records and a table with another CNPJ all answer false, so the
// caller cannot tell them apart by this result. An empty key finds nothing in an empty table
// either.
TEST(TDadosEmpresa, BuscaSemArquivoOuSemRegistro) {
  PastaTemporaria pasta;
  const std::string base = pasta.Texto() + "/";
  Registro lido{};
  EXPECT_FALSE(buscarRegistroEmpresas(base, "1", lido));
  gravarEmpresas(base, {});
  EXPECT_FALSE(buscarRegistroEmpresas(base, "", lido));
  gravarEmpresas(base, {registroEmpresa("2", 1)});
  EXPECT_FALSE(buscarRegistroEmpresas(base, "1", lido));
}

TEST(TDadosEmpresa, BuscaNaoSeOpoeAoUsoDoKesh) {
  PastaTemporaria pasta;
  const std::string base = pasta.Texto() + "/";
  gravarEmpresas(base, {registroEmpresa("1", 9)});
  // KESH holds the file open for writing, others excluded from writing only.
  TArquivoCompartilhado kesh;
  ASSERT_TRUE(kesh.Abrir(base + L::kNomeArquivo, TAcessoArquivo::LeituraEscrita,
                         TCompartilhamento::NegarEscrita, false));
  Registro lido{};
  // The search has to open the file while another handle already has write access, so its own
  // sharing must allow for a writer.
  EXPECT_TRUE(buscarRegistroEmpresas(base, "1", lido));
  // And the search leaves no handle behind that would refuse an exclusive open.
  kesh.Fechar();
  // The first handle was closed just above, so a refusal of this exclusive open could come only
  // from a handle that the search left open.
  TArquivoCompartilhado exclusivo;
  EXPECT_TRUE(exclusivo.Abrir(base + L::kNomeArquivo, TAcessoArquivo::LeituraEscrita,
                              TCompartilhamento::Exclusivo, false));
}

// Texts longer than their room keep width - 1 characters; a record text that
// runs on without a terminator stops at the room too.
TEST(TDadosEmpresa, TextosCortadosNaLargura) {
  struct Caso {
    size_t posicao;
    std::string gravado;
    // A plain function pointer is enough, as the lambdas below capture nothing. It lets one loop
    // check fields that have different getters.
    std::string (*ler)(const TDadosEmpresa&);
    std::string esperado;
  };
  const Caso casos[] = {
      {L::kCnpj, std::string(40, '7'), [](const TDadosEmpresa& e) { return std::string(e.GetCNPJ()); },
       std::string(18, '7')},
      {L::kUf, " SCXYZ", [](const TDadosEmpresa& e) { return e.GetUF(); }, "SC"},
      {L::kUf, "SCXYZ", [](const TDadosEmpresa& e) { return e.GetUF(); }, "SCX"},
      {L::kInscricaoMunicipal, std::string(30, 'A'),
       [](const TDadosEmpresa& e) { return e.GetInscricaoMunicipal(); }, std::string(14, 'A')},
  };
  // The cut comes before the trimming. " SCXYZ" is cut to three characters, " SC", and then
  // trimmed to "SC"; trimming first would give "SCX", the result of the case without the blank.
  for (const auto& c : casos) {
    Registro r{};
    TImagemRegistro v(r.data(), r.size());
    // The width equals the text's length, so the whole text is stored even where it runs past the
    // field.
    v.GravarTexto(c.posicao, c.gravado.size(), c.gravado);
    TDadosEmpresa e;
    preencherDadosEmpresa(e, v);
    EXPECT_EQ(c.ler(e), c.esperado) << c.posicao;
  }
  // Municipality code of twelve digits keeps nine of them.
  Registro r{};
  TImagemRegistro v(r.data(), r.size());
  v.GravarTexto(L::kCodigoMunicipio.posicao, 12, "123456789012");
  TDadosEmpresa e;
  preencherDadosEmpresa(e, v);
  EXPECT_EQ(e.GetCodigoMunicipio(), 123456789);
  // A text at the very end of the record is read without passing it.
  Registro fim{};
  // The last byte is not a terminator, so just the record's end can stop the read. Starting at
  // kTamanho, one past that byte, gives an empty text.
  fim.back() = 'Z';
  EXPECT_EQ(TVisaoRegistro(fim).LerTextoAteFim(L::kTamanho - 1), "Z");
  EXPECT_EQ(TVisaoRegistro(fim).LerTextoAteFim(L::kTamanho), "");
}

TEST(TDadosEmpresa, ContasEMunicipioComoInteiros) {
  struct Caso {
    const char* texto;
    int32_t valor;
  };
  // Reading stops at the first character that is not a digit, and no leading digit gives 0. Ten
  // nines are first cut to nine characters, giving 999999999, which fits in 32 bits.
  const Caso casos[] = {{"", 0}, {"08105", 8105}, {"123abc", 123}, {"abc", 0}, {"9999999999", 999999999}};
  for (const auto& c : casos) {
    TDadosEmpresa e;
    e.SetContaCaixa(c.texto);
    e.SetContaRetencoes(c.texto);
    e.SetCodigoMunicipio(c.texto);
    EXPECT_EQ(e.GetContaCaixa(), c.valor) << c.texto;
    EXPECT_EQ(e.GetContaRetencoes(), c.valor) << c.texto;
    EXPECT_EQ(e.GetCodigoMunicipio(), c.valor) << c.texto;
  }
  TDadosEmpresa e;
  // The same limit of nine characters applies here, but the value stays text: 42054071234 becomes
  // "420540712".
  e.SetCodigoIbgeMunicipio("42054071234");
  EXPECT_EQ(e.GetCodigoIbgeMunicipio(), "420540712");
}

TEST(TDadosEmpresa, ParametroSpedEGeracao) {
  struct Caso {
    uint8_t byteEmpresas;
    // No value and the value 0 are different: without one the byte of EMPRESAS.PD stays, while a 0
    // replaces it.
    std::optional<uint32_t> emVigor;
    uint32_t parametro;
    uint32_t geracao;
  };
  const Caso casos[] = {
      {2, std::nullopt, 2, 1},  // no company-parameter record applies
      {0, std::nullopt, 0, 0},
      {2, 0u, 0, 0},            // the record in effect switches it off
      {0, 3u, 3, 1},
  };
  for (const auto& c : casos) {
    Registro r{};
    TImagemRegistro v(r.data(), r.size());
    v.U8(L::kParametroSped, c.byteEmpresas);
    TDadosEmpresa e;
    preencherDadosEmpresa(e, v);
    // Must follow preencherDadosEmpresa, whose parameter it keeps or replaces. Generation then
    // follows the final parameter: byte 2 replaced by 0 gives 0, and byte 0 replaced by 3 gives 1.
    aplicarParametroSped(e, c.emVigor);
    EXPECT_EQ(e.GetParametroSped(), c.parametro) << int(c.byteEmpresas);
    EXPECT_EQ(e.GetGeracaoSped(), c.geracao) << int(c.byteEmpresas);
  }
}

}  // namespace
