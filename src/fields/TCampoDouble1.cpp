/*
 * Holds a number as text with a decimal comma and a number of decimals fixed per field. The two
 * length methods compute the size that masking or unmasking would give without building the text,
 * so each must change together with its partner. CarregarTexto likewise repeats in one pass the
 * character, decimals and zero tests that other methods make separately. Validation works on the
 * text; the comparisons work on the parsed number.
 */
#include "TCampoDouble1.h"

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <string_view>

#include "Numeros1.h"

namespace {

bool ehDigito(char c) { return c >= '0' && c <= '9'; }

bool contem(std::initializer_list<std::string_view> lista, std::string_view texto) {
  for (std::string_view item : lista)
    if (texto == item) return true;
  return false;
}

}  // namespace

TCampoDouble::TCampoDouble() { DefinirTipo(kTipoDecimal); }

TCampoDouble::TCampoDouble(int32_t numero, int maximo, int minimo, const std::string& nome,
                           const std::string& descricao, int32_t obrigatoriedade, const std::string* registro,
                           uint8_t casasDecimais)
    : TCampo(kTipoDecimal, numero, maximo, minimo, nome, descricao, std::string(), obrigatoriedade, registro) {
  FichaPropria().casasDecimais = casasDecimais;
}


std::string TCampoDouble::RemoverMascara(const std::string& texto) const {
  const size_t virgula = texto.find(',');
  if (virgula == std::string::npos) return texto;
  // Only a decimal part of exactly d zeros is dropped; anything else after the
  // comma (a stray blank, a letter, another comma) stays for the checks to see.
  const size_t casas = CasasDecimais();
  // With two decimals, 150,00 becomes 150, while 150,10 and 150,0 come back whole. With no
  // decimals, a bare trailing comma is dropped.
  if (texto.size() - virgula - 1 == casas && texto.find_first_not_of('0', virgula + 1) == std::string::npos)
    return texto.substr(0, virgula);
  return texto;
}

std::string TCampoDouble::AplicarMascara(const std::string& texto) const {
  if (texto.empty()) return texto;
  const size_t virgula = texto.find(',');
  if (virgula != std::string::npos) {
    std::string decimais;
    // Later commas are left out and missing decimals filled with zeros, but surplus ones are not
    // cut: with two decimals, 1,5 gives 1,50, 1,2,3 gives 1,23 and 1,234 stays.
    for (size_t i = virgula + 1; i < texto.size(); ++i)
      if (texto[i] != ',') decimais.push_back(texto[i]);
    if (decimais.size() < CasasDecimais()) decimais.append(CasasDecimais() - decimais.size(), '0');
    return texto.substr(0, virgula) + "," + decimais;
  }
  // Also without room for the comma and the decimals (a length of at least the
  // maximum minus 1) the whole integer is shown with its zero decimals: cutting
  // it to the room would show another amount.
  return texto + "," + std::string(CasasDecimais(), '0');
}

size_t TCampoDouble::TamanhoMascarado(std::string_view texto) const {
  if (texto.empty()) return 0;
  const size_t virgula = texto.find(',');
  // Counts the comma even for a field with no decimals, because AplicarMascara writes it there
  // too.
  if (virgula == std::string::npos) return texto.size() + 1 + CasasDecimais();
  size_t decimais = 0;
  for (size_t i = virgula + 1; i < texto.size(); ++i)
    if (texto[i] != ',') ++decimais;
  // The larger count mirrors the padding: short decimals grow to the field's number, longer ones
  // keep their length.
  return virgula + 1 + std::max<size_t>(decimais, CasasDecimais());
}

bool TCampoDouble::ValidarCaracteres(std::string_view texto) {
  for (char c : texto) {
    if (ehDigito(c)) continue;
    // A comma needs a text of at least three characters, so 1,5 passes but 5, and ,5 do not. Its
    // place and number are not looked at here.
    if (c == ',' && texto.size() > 2) continue;
    return false;
  }
  return true;
}

bool TCampoDouble::ValidarCasasDecimais(std::string_view texto) const {
  const size_t virgula = texto.find(',');
  // A whole number passes without decimals; otherwise everything after the first comma must have
  // the exact length, so 1,5 fails in a field with two decimals.
  return virgula == std::string::npos || texto.size() - virgula - 1 == CasasDecimais();
}

bool TCampoDouble::ValorValido(const std::string& texto) const { return Aceita(texto); }

size_t TCampoDouble::TamanhoSemMascara(std::string_view texto) const {
  // As RemoverMascara: only a decimal part of exactly d zeros is dropped.
  const size_t virgula = texto.find(',');
  if (virgula == std::string_view::npos) return texto.size();
  if (texto.size() - virgula - 1 == CasasDecimais() &&
      texto.find_first_not_of('0', virgula + 1) == std::string_view::npos)
    return virgula;
  return texto.size();
}

void TCampoDouble::CarregarTexto(std::string_view texto) {
  // SetValor keeps the text, or its start without zero decimals: the checks
  // it makes on the way, taken in one pass.
  const size_t n = texto.size();
  size_t virgula = std::string_view::npos;
  bool caracteres = true, zeros = true;
  for (size_t i = 0; i < n; ++i) {
    const char c = texto[i];
    // Must come before the line that records the comma: otherwise the first comma would itself
    // count as a character other than zero and no decimal part could be dropped. A second comma
    // does clear the flag.
    if (virgula != std::string_view::npos && c != '0') zeros = false;
    if (c == ',' && virgula == std::string_view::npos) virgula = i;
    if (!ehDigito(c) && !(c == ',' && n > 2)) caracteres = false;
  }
  const bool casasCertas = virgula == std::string_view::npos || n - virgula - 1 == CasasDecimais();
  // Good characters with a wrong number of decimals keep the text as it is, even when ideQv is
  // set. Otherwise ideQv stores the mark in place of the text, and without it a zero decimal part
  // is cut: with two decimals, 7,00 is kept as 7 and 7,10 whole.
  if (caracteres && !casasCertas)
    DefinirVista(texto);
  else if (GetFicha().ideQv)
    DefinirMarcaQv();
  else
    DefinirVista(casasCertas && virgula != std::string_view::npos && zeros ? texto.substr(0, virgula) : texto);
}

void TCampoDouble::SetValor(const std::string& texto, bool comparar) {
  if (ValorValido(texto))
    TCampo::SetValor(texto, comparar);
  else
    DefinirValor(texto);
}

// Tells whether zero is an error for this field, by its name and register. For the first names the
// list holds the registers where zero is allowed; VL_MERC works the other way round and demands a
// positive value in D162 alone.
bool TCampoDouble::ExigeValorPositivo() const {
  // Views: most names differ from the ones below in length, which settles them at once.
  const std::string_view nome = GetNome();
  // The register pointer may be null, so it is tested before being read.
  const std::string_view registro = GetFicha().registro ? std::string_view(*GetFicha().registro) : std::string_view();
  if (nome == "QTD") return !contem({"C350", "C370", "D510", "H010", "1510"}, registro);
  if (nome == "VL_ITEM") return !contem({"C181", "C370", "D510", "H010", "1510", "D610"}, registro);
  if (nome == "VL_DOC") return !contem({"A100", "C100", "D200", "D100", "D180", "D500", "D600"}, registro);
  if (nome == "VL_DA") return !contem({"C500", "D500", "D600", "1500", "C600"}, registro);
  if (nome == "VL_BRT") return registro != "C405";
  if (contem({"VL_AJ_APUR", "VL_FORN", "VL_TAB_MAX", "VALOR", "QTD_CONS"}, nome)) return true;
  if (nome == "VL_MERC") return registro == "D162";
  return false;
}

void TCampoDouble::Validar(TListaMensagens& mensagens) {
  if (GetValor().empty()) return;  // nothing below applies to an empty value
  // Reached only with a value, so the shared checks are skipped for an empty one, whereas the date
  // field runs them first.
  TCampo::Validar(mensagens);
  const std::string_view valor = GetValor();
  if (TamanhoSemMascara(valor) == 0) return;
  if (!ValidarCaracteres(valor))
    AdicionarErro(mensagens,
                  "Possui valor inválido para o tipo numérico. Este campo deve ser informado com a ',' (vírgula) "
                  "como separador decimal.");
  if (!ValidarCasasDecimais(valor)) AdicionarErro(mensagens, "Possui quantidade inválida de casas decimais.");
  if (ExigeValorPositivo()) {
    const size_t virgula = valor.find(',');
    const std::string inteira(virgula == std::string::npos ? valor : valor.substr(0, virgula));
    // Without a comma both parts are the whole text, so the test below asks the same question
    // twice and its outcome rests on that one number.
    const std::string fracao(virgula == std::string::npos ? valor : valor.substr(virgula + 1));
    // One part above zero is enough: 0,50 passes on its fraction and 3,00 on its integer, while
    // 0,00 fails on both. Testing the parts as integers needs no rounding.
    if (lerInteiro64Saturado(inteira) <= 0 && lerInteiro64Saturado(fracao) <= 0)
      AdicionarErro(mensagens, "Deve possuir valor maior que '0' (zero).");
  }
}

double TCampoDouble::GetValorDouble() const {
  try {
    return GetValorNumerico(GetValor());
  } catch (const std::exception&) {
    // A value that cannot be read as a number becomes -1, so the comparisons below still give an
    // answer instead of throwing because of the stored text.
    return -1.0;
  }
}

// As with dates, the argument is the left side: in a field holding 10, Menor of 5 is true. Only
// the field's own value is guarded by the catch above; an exception raised while reading the
// argument would reach the caller.
bool TCampoDouble::Menor(const std::string& texto) const { return GetValorNumerico(texto) < GetValorDouble(); }
bool TCampoDouble::MenorOuIgual(const std::string& texto) const {
  return GetValorNumerico(texto) <= GetValorDouble();
}
bool TCampoDouble::Maior(const std::string& texto) const { return GetValorNumerico(texto) > GetValorDouble(); }
bool TCampoDouble::MaiorOuIgual(const std::string& texto) const {
  return GetValorNumerico(texto) >= GetValorDouble();
}
// Compares the two doubles exactly, with no tolerance.
bool TCampoDouble::Igual(const std::string& texto) const { return GetValorNumerico(texto) == GetValorDouble(); }
