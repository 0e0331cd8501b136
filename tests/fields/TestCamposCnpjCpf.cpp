// CNPJ, CPF and CPF-or-CNPJ fields: check digits, storage, masks and messages.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TCampoCep1.h"
#include "TCampoCnpj1.h"
#include "TCampoCpf1.h"
#include "TCampoFone1.h"
#include "TCampoInscMista1.h"

namespace {

// The unnamed namespace gives these constants and helpers internal linkage, so other test sources
// can reuse the same names without clashing at link time.
const std::string kRegistro = "0150";
const char* const kMais = "Possui mais caracteres do que o permitido.";
const char* const kMenos = "Possui menos caracteres do que o permitido.";
const char* const kCnpj = "Possui valor inválido para o tipo CNPJ. Este campo deve ser informado sem formatação.";
const char* const kCpf = "Possui valor inválido para o tipo CPF. Este campo deve ser informado sem formatação.";
const char* const kMista =
    "Possui valor inválido para o tipo CPF/CNPJ. Este campo deve ser informado sem formatação.";

// Order is preserved on purpose: the tables below expect a length message ahead of the one about
// the number.
std::vector<std::string> textos(const TListaMensagens& lista) {
  std::vector<std::string> r;
  for (const auto& m : lista) r.push_back(m->GetMensagem());
  return r;
}

// Returns the base type so that rows for different kinds of field can share one loop; the caller
// owns the field.
std::unique_ptr<TCampo> novoCnpj() {
  return std::make_unique<TCampoCnpj>(7, 14, 14, "CNPJ", "CNPJ do participante.", "", 3, &kRegistro);
}
std::unique_ptr<TCampo> novoCpf() {
  return std::make_unique<TCampoCpf>(8, 11, 11, "CPF", "CPF do participante.", "", 3, &kRegistro);
}
// The limits span both numbers, 11 to 14. Lengths of 12 and 13 therefore pass the length checks
// and have to be caught by the value check.
std::unique_ptr<TCampo> novoMista() {
  return std::make_unique<TCampoInscMista>(5, 14, 11, "CNPJ_CPF", "CNPJ ou CPF.", "", 3, &kRegistro);
}

struct CasoNumero {
  std::string texto;
  bool valido;
};

// By the usual modulo-11 weights, 112223330001 sums to 102, remainder 3, giving 8; with that 8
// added the second sum is 120, remainder 10, giving 1. All zeros satisfy this arithmetic, so they
// need a refusal of their own. All nines fail it anyway, as their check digits would be 62.
TEST(TCampoCnpj, ValidarCnpj) {
  const std::vector<CasoNumero> casos = {
      {"11222333000181", true},
      {"12345678000195", true},
      {"60601000000179", true},
      {"00000000000191", true},
      {"10000000000900", true},   // both remainders below 2
      {"99999999999962", true},
      {"11222333000182", false},  // second digit wrong
      {"11222333000191", false},  // first digit wrong
      {"00000000000000", false},
      {"99999999999999", false},
      {"1122233300018", false},
      {"112223330001810", false},
      {"11.222.333/0001-81", false},
      // A letter or separator in place of a zero is no digit at all.
      {"11222333A00181", false},
      {"11222333/00181", false},
      {"", false},
  };
  for (const auto& c : casos) EXPECT_EQ(TCampoCnpj::ValidarCnpj(c.texto), c.valido) << c.texto;
}

// For 529982247 the weights 10 to 2 sum to 295, remainder 9, giving 2; the second sum is 347,
// remainder 6, giving 5. Equal ones also satisfy the arithmetic (sums 54 and 65, both remainder
// 10) and must pass; equal zeros must not. In 10000000108 the first sum is 12, remainder 1, which
// gives 0.
TEST(TCampoCpf, ValidarCpf) {
  const std::vector<CasoNumero> casos = {
      {"52998224725", true},
      {"11144477735", true},
      {"12345678909", true},
      {"98765432100", true},
      {"00000000191", true},
      {"10000000108", true},  // first check digit 0
      {"11111111111", true},  // equal digits are not refused
      {"52998224724", false},
      {"52998224715", false},
      {"00000000000", false},
      {"5299822472", false},
      {"529982247250", false},
      {"529.982.247-25", false},
      // The check digits read as a number would take 8a, " 8" or +8 for 08.
      {"1000000018a", false},
      {"100000001 8", false},
      {"100000001+8", false},
      {"1A000000108", false},
      {"", false},
  };
  for (const auto& c : casos) EXPECT_EQ(TCampoCpf::ValidarCpf(c.texto), c.valido) << c.texto;
}

// Eleven characters are judged as a CPF and fourteen as a CNPJ; other lengths fail. Fourteen nines
// are accepted here although ValidarCnpj refuses them. The empty string is not a valid value, yet
// an empty field validates without messages in the table further down.
TEST(TCampoInscMista, ValorValidoPeloComprimento) {
  TCampoInscMista campo;
  const std::vector<CasoNumero> casos = {
      {"52998224725", true},        {"11222333000181", true},  {"99999999999999", true},
      {"00000000000000", false},    {"00000000000", false},    {"112223330001", false},
      {"1122233300018", false},     {"52998224724", false},    {"11222333000182", false},
      {"11.222.333/0001-81", false}, {"1000000018a", false},   {"", false},
  };
  for (const auto& c : casos) EXPECT_EQ(campo.ValorValido(c.texto), c.valido) << c.texto;
}

// The row holds a factory, not a field: an initializer list copies its elements, which a
// unique_ptr does not allow, and a factory also gives each case an untouched field.
struct CasoCampo {
  std::function<std::unique_ptr<TCampo>()> criar;
  std::string entrada;
  std::string armazenado;
  std::string formatado;
  std::string texto;
  std::vector<std::string> mensagens;
};

// GetValorFormatado masks just the values that pass the check and returns the others as stored,
// whereas GetValorTexto strips punctuation even from a refused value. The minimum depends on the
// mask: ten digits in a CPF field mask to thirteen characters and escape kMenos, but the mixed
// field leaves ten digits unmasked, so 10 is under 11 and both messages appear.
TEST(CamposCnpjCpf, ArmazenarMostrarValidar) {
  const std::vector<CasoCampo> casos = {
      {novoCnpj, "11222333000181", "11222333000181", "11.222.333/0001-81", "11222333000181", {}},
      // Punctuated: kept as given and reported, no length message first.
      {novoCnpj, "11.222.333/0001-81", "11.222.333/0001-81", "11.222.333/0001-81", "11222333000181", {kCnpj}},
      // Thirteen digits pass the minimum once masked; the check catches them.
      {novoCnpj, "1122233300018", "1122233300018", "1122233300018", "1122233300018", {kCnpj}},
      {novoCnpj, "112223330001810", "112223330001810", "112223330001810", "112223330001810", {kMais, kCnpj}},
      {novoCnpj, "00000000000000", "00000000000000", "00000000000000", "00000000000000", {kCnpj}},
      {novoCnpj, "99999999999999", "99999999999999", "99999999999999", "99999999999999", {kCnpj}},
      {novoCnpj, "11222333A00181", "11222333A00181", "11222333A00181", "11222333A00181", {kCnpj}},
      {novoCnpj, "", "", "", "", {}},
      {novoCpf, "52998224725", "52998224725", "529.982.247-25", "52998224725", {}},
      {novoCpf, "11111111111", "11111111111", "111.111.111-11", "11111111111", {}},
      {novoCpf, "529.982.247-25", "529.982.247-25", "529.982.247-25", "52998224725", {kCpf}},
      {novoCpf, "00000000000", "00000000000", "00000000000", "00000000000", {kCpf}},
      {novoCpf, "1000000018a", "1000000018a", "1000000018a", "1000000018a", {kCpf}},
      {novoCpf, "5299822472", "5299822472", "5299822472", "5299822472", {kCpf}},
      {novoCpf, "529982247250", "529982247250", "529982247250", "529982247250", {kMais, kCpf}},
      {novoCpf, "", "", "", "", {}},
      {novoMista, "52998224725", "52998224725", "529.982.247-25", "52998224725", {}},
      {novoMista, "11222333000181", "11222333000181", "11.222.333/0001-81", "11222333000181", {}},
      {novoMista, "99999999999999", "99999999999999", "99.999.999/9999-99", "99999999999999", {}},
      {novoMista, "00000000000000", "00000000000000", "00000000000000", "00000000000000", {kMista}},
      {novoMista, "00000000000", "00000000000", "00000000000", "00000000000", {kMista}},
      {novoMista, "112223330001", "112223330001", "112223330001", "112223330001", {kMista}},
      {novoMista, "1122233300018", "1122233300018", "1122233300018", "1122233300018", {kMista}},
      {novoMista, "11.222.333/0001-81", "11.222.333/0001-81", "11.222.333/0001-81", "11222333000181", {kMista}},
      {novoMista, "529.982.247-25", "529.982.247-25", "529.982.247-25", "52998224725", {kMista}},
      {novoMista, "5299822472", "5299822472", "5299822472", "5299822472", {kMenos, kMista}},
      {novoMista, "", "", "", "", {}},
  };
  for (const auto& c : casos) {
    auto campo = c.criar();
    campo->SetValor(c.entrada, false);
    // Unlike the CEP field, these keep the punctuation they are given, which is why a punctuated
    // number is refused and not quietly normalised.
    EXPECT_EQ(campo->GetValor(), c.armazenado) << campo->GetNome() << " " << c.entrada;
    EXPECT_EQ(campo->GetValorFormatado(), c.formatado) << campo->GetNome() << " " << c.entrada;
    EXPECT_EQ(campo->GetValorTexto(), c.texto) << campo->GetNome() << " " << c.entrada;
    TListaMensagens lista;
    campo->Validar(lista);
    EXPECT_EQ(textos(lista), c.mensagens) << campo->GetNome() << " " << c.entrada;
    EXPECT_EQ(campo->PossuiErro(), !c.mensagens.empty()) << campo->GetNome() << " " << c.entrada;
  }
}

TEST(CamposCnpjCpf, MensagemLevaNomeENumeroDoCampo) {
  auto campo = novoCpf();
  // The last digit is one off from a valid CPF and the length is right, so exactly one message is
  // expected.
  campo->SetValor("52998224724", false);
  TListaMensagens lista;
  campo->Validar(lista);
  ASSERT_EQ(lista.size(), 1u);
  EXPECT_EQ(lista[0]->GetTipo(), TMensagemValidacao::kTipoErro);
  EXPECT_EQ(lista[0]->GetRegistro(), "----");
  EXPECT_EQ(lista[0]->GetLinha(), -1);
  EXPECT_EQ(lista[0]->NomeCampo(), "CPF");
  EXPECT_EQ(lista[0]->GetNumeroCampo(), 8);
}

// Masking goes by position and does not check the number: the CNPJ separators follow characters 2,
// 5, 8 and 12, the CPF ones characters 3, 6 and 9. The mixed field can pick a mask only at 11 or
// 14 characters and returns other lengths unchanged.
TEST(CamposCnpjCpf, Mascaras) {
  struct Caso {
    std::function<std::unique_ptr<TCampo>()> criar;
    std::string texto;
    std::string mascarado;
  };
  const std::vector<Caso> casos = {
      {novoCnpj, "11222333000181", "11.222.333/0001-81"},
      {novoCnpj, "112223330001", "11.222.333/0001-"},  // the separator after the last character too
      {novoCnpj, "1122", "11.22"},
      {novoCnpj, "11", "11."},
      {novoCnpj, "", ""},
      {novoCpf, "52998224725", "529.982.247-25"},
      {novoCpf, "529982247", "529.982.247-"},
      {novoCpf, "529", "529."},
      {novoCpf, "", ""},
      {novoMista, "52998224725", "529.982.247-25"},
      {novoMista, "11222333000181", "11.222.333/0001-81"},
      {novoMista, "112223330001", "112223330001"},
      {novoMista, "529982247", "529982247"},
  };
  for (const auto& c : casos) EXPECT_EQ(c.criar()->AplicarMascara(c.texto), c.mascarado) << c.texto;
}

// The doubled backslash in the literals is a single character. The CNPJ and mixed fields drop
// either slash; the CPF field must leave it in, so the result still shows that the text was no
// CPF.
TEST(CamposCnpjCpf, RemoverMascara) {
  EXPECT_EQ(novoCnpj()->RemoverMascara("11.222.333\\0001-81"), "11222333000181");
  EXPECT_EQ(novoCnpj()->RemoverMascara("11.222.333/0001-81"), "11222333000181");
  EXPECT_EQ(novoMista()->RemoverMascara("11.222.333\\0001-81"), "11222333000181");
  // The CPF mask has no slash.
  EXPECT_EQ(novoCpf()->RemoverMascara("529.982.247/25"), "529982247/25");
}

// The steps build on each other, so their order matters. The first load passes false and leaves
// the flag clear; the later calls pass true and may set it.
TEST(CamposCnpjCpf, ValorInvalidoNaoMexeNoIndicadorDeAlteracao) {
  auto campo = novoCnpj();
  campo->SetValor("11222333000181", false);
  campo->SetValor("11222333000181", true);
  EXPECT_FALSE(campo->GetAlterado());
  // The refused text replaces the stored value, but the flag stays as it was.
  campo->SetValor("11.222.333/0001-81", true);
  EXPECT_FALSE(campo->GetAlterado());
  EXPECT_EQ(campo->GetValor(), "11.222.333/0001-81");
  campo->SetValor("12345678000195", true);
  EXPECT_TRUE(campo->GetAlterado());
  // The rule holds in the other direction too: a refused value does not clear a flag that is
  // already set.
  campo->SetValor("123", true);
  EXPECT_TRUE(campo->GetAlterado());
  EXPECT_EQ(campo->GetValor(), "123");
}

TEST(CamposCnpjCpf, LeituraSomenteComoTexto) {
  // Filled by push_back because a vector of unique_ptr cannot be built from an initializer list.
  std::vector<std::unique_ptr<TCampo>> campos;
  campos.push_back(novoCnpj());
  campos.push_back(novoCpf());
  campos.push_back(novoMista());
  campos.push_back(std::make_unique<TCampoCep>(10, 8, 8, "CEP", "CEP.", "", 3, &kRegistro));
  campos.push_back(std::make_unique<TCampoFone>(14, 12, 8, "FONE", "Telefone.", "", 3, &kRegistro));
  for (const auto& campo : campos) {
    EXPECT_EQ(campo->GetTipo(), TCampo::kTipoTexto) << campo->GetNome();
    // No value has been set, so the exception has to come from the kind of field and not from text
    // that fails to convert.
    EXPECT_THROW(campo->GetValorInteiro(), Exception) << campo->GetNome();
    EXPECT_THROW(campo->GetValorDouble(), Exception) << campo->GetNome();
    EXPECT_NO_THROW(campo->GetValorTexto()) << campo->GetNome();
  }
}

}  // namespace
