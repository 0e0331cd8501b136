/*
 * Stores a field's value and layout facts, and checks, compares and formats that value through
 * virtual hooks that the field kinds can override. Text enters through CarregarTexto or SetValor,
 * loses its mask, and is kept by DefinirValor as a view of the current origin or as an owned copy.
 * Facts are shared between fields until one needs a difference; FichaPropria then gives that field
 * its own copy. Ownership of facts and the error and changed flags travel in the low bits of
 * ficha_, so code that replaces the address must carry them over.
 */
#include "TCampo1.h"

#include <cstring>

#include "TCampoAlfa1.h"
#include "TCampoInt1.h"
#include "Utilitarios1.h"

namespace {
const char* const kIncompatibilidade = "Erro - Incompatibilidade de tipos.\n";
}

namespace {

// The facts of a field built without any, by kind.
const TFichaCampo* fichaVazia(int32_t tipo) {
  // The index is the kind constant itself, 0 to 2. The entries are static, so fields may point at
  // them without owning them, and DefinirTipo can recognise them by address.
  static const TFichaCampo vazias[3] = {[] { TFichaCampo f; f.tipo = TCampo::kTipoTexto; return f; }(),
                                        [] { TFichaCampo f; f.tipo = TCampo::kTipoInteiro; return f; }(),
                                        [] { TFichaCampo f; f.tipo = TCampo::kTipoDecimal; return f; }()};
  return tipo >= 0 && tipo < 3 ? &vazias[tipo] : nullptr;
}

}  // namespace

// Both lengths are stored in one byte, so they must lie within 0 to 255. The kind, register and
// domain are not set here; they keep their defaults until assigned.
TFichaCampo::TFichaCampo(int32_t numero_, int maximo_, int minimo_, const std::string& nome_,
                         const std::string& descricao_, const std::string& registroReferenciado_,
                         int32_t obrigatoriedade_)
    : numero(numero_),
      obrigatoriedade(obrigatoriedade_),
      maximo(static_cast<uint8_t>(maximo_)),
      minimo(static_cast<uint8_t>(minimo_)),
      ideQv(nome_ == "IDE_QV"),
      aceitaZero(TCampoInt::AceitaZero(nome_)),
      chaveDocumento(TCampoAlfa::EhCampoChave(nome_)),
      regraPeriodo(nome_ == "PER_APUR" || nome_ == "PER_ESCRIT" || nome_ == "PER_APUR_ANT" ? 1
                   : nome_ == "PER_APU_CRED" || nome_ == "PR_REC_RET"                     ? 2
                                                                                          : 0),
      nome(nome_),
      descricao(descricao_),
      registroReferenciado(registroReferenciado_) {}

void TFichaCampo::DefinirDominio(uint8_t id) {
  idDominio = id;
  dominio = TCampo::Dominio(id);
}

TCampo::TCampo() : ficha_(Endereco(fichaVazia(kTipoTexto))) {}

TCampo::~TCampo() {
  // Only facts marked kPropria are deleted; shared ones also serve other fields.
  if (ficha_ & kPropria) delete &Ficha();
  Liberar();
}

namespace {
// One origin per thread, so threads loading different lines do not see each other's text. TOrigem
// objects must end in reverse order of creation, as scopes do, for the restored value to be right.
thread_local std::string_view origemValores;
const char kMarcaQv[] = "_SPED_QV_";
}  // namespace

TCampo::TOrigem::TOrigem(std::string_view texto) : anterior_(origemValores) { origemValores = texto; }
TCampo::TOrigem::~TOrigem() { origemValores = anterior_; }

void TCampo::DefinirValor(std::string_view valor) {
  const char* dados = nullptr;
  bool dono = false;
  if (valor.empty()) {
  } else if (valor.size() <= origemValores.size() &&
             std::memcmp(valor.data(), origemValores.data(), valor.size()) == 0) {
    // The view points into the origin, not into `valor`, which may be a temporary. With origin
    // "ABC" the values "ABC" and "AB" are both shared, while "BC" is copied.
    dados = origemValores.data();
  } else {
    char* copia = new char[valor.size()];
    std::memcpy(copia, valor.data(), valor.size());
    dados = copia;
    dono = true;
  }
  // The new text first: the old one may be what `valor` views.
  Liberar();
  dados_ = dados;
  tamanho_ = static_cast<uint32_t>(valor.size());
  dono_ = dono;
}

void TCampo::DefinirMarcaQv() { DefinirVista(std::string_view(kMarcaQv, sizeof kMarcaQv - 1)); }

void TCampo::CarregarTexto(std::string_view texto) {
  thread_local std::string apoio;
  apoio.assign(texto);
  // The origin is the caller's text and not `apoio`, whose buffer the next call on this thread
  // overwrites. `apoio` exists because SetValor takes a std::string; reusing it saves allocations.
  TOrigem origem(texto);
  SetValor(apoio);
}

void TCampo::Desprender(const char* inicio, const char* fim) {
  // Where the value starts decides: `inicio` is inside the range, `fim` is not. The old text must
  // still be readable here, because it is copied below.
  if (dono_ || tamanho_ == 0 || dados_ < inicio || dados_ >= fim) return;
  char* copia = new char[tamanho_];
  std::memcpy(copia, dados_, tamanho_);
  dados_ = copia;
  dono_ = true;
}

TCampo::TCampo(int32_t tipo, int32_t numero, int maximo, int minimo, const std::string& nome,
               const std::string& descricao, const std::string& registroReferenciado, int32_t obrigatoriedade,
               const std::string* registro) {
  auto* f = new TFichaCampo(numero, maximo, minimo, nome, descricao, registroReferenciado, obrigatoriedade);
  f->tipo = static_cast<int8_t>(tipo);
  f->registro = registro;
  // The facts' 8-byte alignment leaves the low three bits free, so the ownership mark can share
  // the word with the address.
  ficha_ = Endereco(f) | kPropria;
}

void TCampo::AjustarFicha(int32_t tipo, const std::string* registro) {
  // Comparing first avoids a needless private copy. Registers are compared by address, not by
  // their text.
  if (Ficha().tipo != tipo) FichaPropria().tipo = static_cast<int8_t>(tipo);
  if (Ficha().registro != registro) FichaPropria().registro = registro;
}

TFichaCampo& TCampo::FichaPropria() {
  // The shared facts are copied, not freed, and the error and changed flags move to the new word.
  // Later calls return this same copy.
  if (!(ficha_ & kPropria)) ficha_ = Endereco(new TFichaCampo(Ficha())) | kPropria | (ficha_ & (kErro | kAlterado));
  return const_cast<TFichaCampo&>(Ficha());
}

void TCampo::DefinirTipo(int32_t tipo) {
  if (tipo == Ficha().tipo) return;
  const TFichaCampo* vazia = fichaVazia(tipo);
  // A field still on the empty shared facts just switches to those of the new kind, without
  // allocating. A kind outside 0 to 2 has none, so it falls through to a private copy.
  if (!(ficha_ & kPropria) && vazia && &Ficha() == fichaVazia(Ficha().tipo)) {
    ficha_ = Endereco(vazia) | (ficha_ & (kErro | kAlterado));
    return;
  }
  FichaPropria().tipo = static_cast<int8_t>(tipo);
}

void TCampo::SetReferenciaObrigatoria(uint8_t valor) {
  if (valor != Ficha().referencia) FichaPropria().referencia = valor;
}

std::string TCampo::RemoverMascara(const std::string& texto) const { return texto; }
std::string TCampo::AplicarMascara(const std::string& texto) const { return texto; }

bool TCampo::PrepararValor(const std::string& texto, bool comparar) {
  if (Ficha().ideQv) {
    DefinirMarcaQv();
    return false;
  }
  // This must run before the new value is stored. Text equal to either the masked or the unmasked
  // form counts as unchanged. Without `comparar` the flag keeps its earlier state.
  if (comparar) Marcar(kAlterado, texto != GetValorFormatado() && texto != GetValorSemFormatacao());
  return true;
}

void TCampo::SetValor(const std::string& texto, bool comparar) {
  if (PrepararValor(texto, comparar)) DefinirValor(RemoverMascara(texto));
}

void TCampo::AdicionarErro(TListaMensagens& mensagens, const std::string& texto) {
  adicionarErroCampo(mensagens, texto, Ficha().nome, Ficha().numero);
  SetErro(true);
}

void TCampo::Validar(TListaMensagens& mensagens) {
  const TValor valor_ = GetValor();
  const size_t semMascara = TamanhoSemMascara(valor_);
  if (semMascara == 0) return;
  const uint8_t maximo = Ficha().maximo;
  // The maximum counts characters without the mask, the minimum below counts them with it. A
  // maximum of 2 rejects "123", while one of 101 is not enforced. Empty values have already
  // returned without an error.
  if (semMascara > maximo && maximo <= kMaximoControlado) {
    AdicionarErro(mensagens, "Possui mais caracteres do que o permitido.");
    return;
  }
  // No text is shorter than a minimum of zero: the mask is only applied where one is set.
  if (Ficha().minimo > 0 && TamanhoMascarado(valor_) < Ficha().minimo && !valor_.empty())
    AdicionarErro(mensagens, "Possui menos caracteres do que o permitido.");
}

void TCampo::ErroTipoInteiro() const {
  throw Exception(std::string(kIncompatibilidade) + "Para esta tarefa o método " + std::to_string(GetTipo()) +
                  " deve ser utilizado. Campo " + Ficha().nome);
}

void TCampo::ErroTipoTexto() const {
  throw Exception(std::string(kIncompatibilidade) + "Para esta tarefa o método " + std::to_string(GetTipo()) +
                  " deve ser utilizado.");
}

void TCampo::ErroTipoDouble() const {
  throw Exception(std::string(kIncompatibilidade) + "Para o Campo: '" + Ficha().nome + "' o Método: '" +
                  std::to_string(GetTipo()) + "' deve ser utilizado.");
}

// The base has no typed reading, so these three throw unless a field kind overrides them.
int32_t TCampo::GetValorInteiro() const { ErroTipoInteiro(); }
double TCampo::GetValorDouble() const { ErroTipoDouble(); }
std::string TCampo::GetValorTexto() const { ErroTipoTexto(); }

// The sign is that of the argument against the field, so Menor(t) asks whether t sorts before the
// value. The order is by bytes: with value "9", Menor("10") is true.
int TCampo::CompararSemFormatacao(const std::string& texto) const { return texto.compare(GetValorSemFormatacao()); }
int TCampo::CompararFormatado(const std::string& texto) const { return texto.compare(GetValorFormatado()); }

bool TCampo::Menor(const std::string& t) const { return CompararSemFormatacao(t) < 0 || CompararFormatado(t) < 0; }
bool TCampo::MenorOuIgual(const std::string& t) const {
  return CompararSemFormatacao(t) <= 0 || CompararFormatado(t) <= 0;
}
bool TCampo::Maior(const std::string& t) const { return CompararSemFormatacao(t) > 0 || CompararFormatado(t) > 0; }
bool TCampo::MaiorOuIgual(const std::string& t) const {
  return CompararSemFormatacao(t) >= 0 || CompararFormatado(t) >= 0;
}
bool TCampo::Igual(const std::string& t) const { return CompararSemFormatacao(t) == 0 || CompararFormatado(t) == 0; }
// Both forms must differ, which makes this the exact opposite of Igual. The ordering tests accept
// either form, so Menor and Maior can both hold for one text.
bool TCampo::Diferente(const std::string& t) const {
  return CompararSemFormatacao(t) != 0 && CompararFormatado(t) != 0;
}

bool TCampo::ValorValido(const std::string&) const { return true; }

std::string TCampo::GetValorFormatado() const {
  std::string valor = GetValor();
  // A value that ValorValido rejects is returned as stored, without passing through the mask.
  return ValorValido(valor) ? AplicarMascara(valor) : valor;
}

std::string TCampo::GetValorSemFormatacao() const {
  std::string valor = GetValor();
  return ValorValido(valor) ? RemoverMascara(valor) : valor;
}

double TCampo::GetValorNumerico(std::string_view texto) { return converterEmDouble(texto); }

std::string TCampo::GetRotulo() const {
  const std::string numero = std::to_string(Ficha().numero);
  return "'" + numero + " - " + Ficha().descricao + "'";
}
