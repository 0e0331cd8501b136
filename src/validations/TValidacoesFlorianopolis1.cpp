// The bracketed code group that companies of Florianopolis write in the
// observation of their service notes: one form for sales, one for purchases.
#include "Numeros1.h"
#include "TDadosEmpresa1.h"
#include "TDocumento1.h"
#include "TValidacoes1.h"
#include "TextoAnsi1.h"

namespace {

// KESH's code of the municipality.
constexpr int32_t kMunicipioFlorianopolis = 81051;
// Blanks after the observation, so that every position of the forms exists.
constexpr size_t kFolga = 26;

// S[p], 1-based.
char em(const std::string& s, size_t p) { return p - 1 < s.size() ? s[p - 1] : ' '; }
bool digito(char c) { return c >= '0' && c <= '9'; }
// The four characters at p read as an integer; 0 when they are none.
int32_t codigo(const std::string& s, size_t p) {
  return lerInteiro32Def(p - 1 < s.size() ? s.substr(p - 1, 4) : std::string(), 0);
}
bool entre(int32_t v, int32_t de, int32_t ate) { return v >= de && v <= ate; }

}  // namespace

void TValidacoes::ValidarObservacaoFlorianopolis() {
  int32_t especie = documento_->GetCodigoEspecie();
  if (especie != 99 && especie != 91) return;
  if (ObservacaoInvalidaFlorianopolis())
    Erro("Formato da 'Observação' inválido para Florianópolis. Observação: " + documento_->GetOBS());
}

bool TValidacoes::ObservacaoInvalidaFlorianopolis() const {
  TDadosEmpresa* empresa = Empresa();
  if (empresa->GetCodigoMunicipio() != kMunicipioFlorianopolis || aparar(empresa->GetInscricaoMunicipal()).empty() ||
      UfEmpresa() != "SC")
    return false;
  std::string s = documento_->GetOBS() + std::string(kFolga, ' ');
  if (em(s, 1) != '<') return true;
  return Venda() ? !FormatoObservacaoSaida(s) : !FormatoObservacaoEntrada(s);
}

// '<', E/C/X, service code, taxation character, two groups of 7 digits, '>'.
bool TValidacoes::FormatoObservacaoSaida(const std::string& s) {
  char tipo = em(s, 2);
  if (tipo != 'E' && tipo != 'C' && tipo != 'X') return false;
  int32_t servico = codigo(s, 3);
  if (em(s, 3) == '>' || !(servico == 0 || entre(servico, 9101, 9107) || entre(servico, 9201, 9211))) return false;
  return CaracterTributacaoValido(s, 7) && SeteDigitos(s, 8) && SeteDigitos(s, 15) && em(s, 22) == '>';
}

// '<', '1', code 9001-9007, '>'; or '<', '0'/'2', 7 digits, service code, a
// separator that is no taxation character, digit, '.', digit, '>'.
bool TValidacoes::FormatoObservacaoEntrada(const std::string& s) {
  char tipo = em(s, 2);
  if (tipo == '1') return entre(codigo(s, 3), 9001, 9007) && em(s, 7) == '>';
  if (tipo != '0' && tipo != '2') return false;
  return SeteDigitos(s, 3) && CodigoServicoValido(s, 10) && !CaracterTributacaoValido(s, 14) && em(s, 15) != '>' &&
         digito(em(s, 15)) && em(s, 16) == '.' && digito(em(s, 17)) && em(s, 18) == '>';
}

bool TValidacoes::SeteDigitos(const std::string& s, size_t p) {
  if (em(s, p) == '>') return false;
  for (size_t i = p; i < p + 7; ++i)
    if (!digito(em(s, i))) return false;
  return true;
}

bool TValidacoes::CodigoServicoValido(const std::string& s, size_t p) {
  if (em(s, p) == '>') return false;
  int32_t c = codigo(s, p);
  return c == 0 || entre(c, 9001, 9007) || entre(c, 9101, 9107) || entre(c, 9201, 9211) || entre(c, 9301, 9304);
}

bool TValidacoes::CaracterTributacaoValido(const std::string& s, size_t p) {
  char c = em(s, p);
  if (c == '>') return false;
  if (digito(c)) return true;
  for (char letra : std::string("abjlmnop"))
    if (c == letra) return true;
  return false;
}
