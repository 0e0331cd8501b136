/*
 * Checks and compares whole-number fields whose text is either plain digits or a code from a value
 * domain. The domain id in the field's facts decides which test applies, and Validar adds the zero
 * rule only for fields without a domain. Comparisons convert both sides to 32-bit integers, while
 * the zero rule reads 64 bits.
 */
#include "TCampoInt1.h"

#include <algorithm>
#include <string_view>

#include "Numeros1.h"

namespace {

// Numeric fields of the layouts for which zero is a meaningful value.
constexpr std::string_view kCamposAceitamZero[] = {
    "CST_ICMS", "SUB", "COD_MUN", "TP_CT-e", "VIAGEM", "CHV_CFE", "NUM_CCF", "NR_INTERV", "COD_GEN",
    "CAP_VOLUM", "COD_GRUPO", "VIDA_UTIL", "CST_ISS", "COD_CTA_DEB", "COD_CTA_CRED", "CEN_CUST_DEB",
    "CEN_CUST_CRED"};

bool somenteDigitos(std::string_view texto) {
  return std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int32_t lerTexto(const std::string& texto) { return lerInteiro32Def(texto, 0); }

}  // namespace

// The match is exact and case-sensitive. Validar does not consult this list; it reads the
// aceitaZero flag of the facts.
bool TCampoInt::AceitaZero(const std::string& nome) {
  return std::find(std::begin(kCamposAceitamZero), std::end(kCamposAceitamZero), nome) !=
         std::end(kCamposAceitamZero);
}

TCampoInt::TCampoInt() { DefinirTipo(kTipoInteiro); }

TCampoInt::TCampoInt(int32_t numero, int maximo, int minimo, const std::string& nome,
                     const std::string& descricao, const std::string& registroReferenciado,
                     int32_t obrigatoriedade, const std::string* registro, uint8_t idDominio)
    : TCampo(kTipoInteiro, numero, maximo, minimo, nome, descricao, registroReferenciado, obrigatoriedade,
             registro) {
  FichaPropria().DefinirDominio(idDominio);
}


bool TCampoInt::ValorValido(const std::string& texto) const { return Aceita(texto); }

bool TCampoInt::Aceita(std::string_view texto) const {
  const TFichaCampo& f = GetFicha();
  // A domain replaces the digit test, so its codes may hold letters. An id without a loaded list
  // refuses every text. Without a domain, an empty text passes, since all_of is true for an empty
  // range.
  if (f.idDominio > 0) return f.dominio && f.dominio->Contem(std::string(texto));
  return somenteDigitos(texto);
}

void TCampoInt::Validar(TListaMensagens& mensagens) {
  TCampo::Validar(mensagens);
  const TValor valor = GetValor();
  if (valor.empty()) return;
  if (!Aceita(valor)) {
    AdicionarErro(mensagens, GetIdDominio() > 0
                                 ? "Possui valor inválido de acordo com o padrão definido pelo Leiaute da EFD."
                                 : "Possui valor inválido para campo numérico.");
    // Stopping here keeps a malformed value from also drawing the zero error below.
    return;
  }
  if (GetIdDominio() > 0 || GetFicha().aceitaZero) return;
  // A value too long for 64 bits reads as 0 and so counts as not positive.
  if (lerInteiro64Def(valor.Texto(), 0) <= 0) AdicionarErro(mensagens, "Deve possuir valor maior que '0' (zero).");
}

int32_t TCampoInt::GetValorInteiro() const { return lerTexto(GetValor()); }

// The argument stands on the left of each comparison: with a stored value of 10, Menor("5") is
// true because 5 < 10. As numbers are compared, "007" equals "7".
bool TCampoInt::Menor(const std::string& texto) const { return lerTexto(texto) < GetValorInteiro(); }
bool TCampoInt::MenorOuIgual(const std::string& texto) const { return lerTexto(texto) <= GetValorInteiro(); }
bool TCampoInt::Maior(const std::string& texto) const { return lerTexto(texto) > GetValorInteiro(); }
bool TCampoInt::MaiorOuIgual(const std::string& texto) const { return lerTexto(texto) >= GetValorInteiro(); }
bool TCampoInt::Igual(const std::string& texto) const { return lerTexto(texto) == GetValorInteiro(); }
