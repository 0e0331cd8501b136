#include "TCampo1.h"

#include "Utilitarios1.h"

namespace {
const char* const kIncompatibilidade = "Erro - Incompatibilidade de tipos.\n";
}

TCampo::TCampo() = default;

TCampo::TCampo(int32_t tipo, int32_t numero, int maximo, int minimo, const std::string& nome,
               const std::string& descricao, const std::string& registroReferenciado, int32_t obrigatoriedade,
               const std::string* registro)
    : numero_(numero),
      maximo_(static_cast<uint8_t>(maximo)),
      minimo_(static_cast<uint8_t>(minimo)),
      obrigatoriedade_(obrigatoriedade),
      tipo_(tipo),
      registroReferenciado_(registroReferenciado),
      registro_(registro),
      nome_(nome),
      descricao_(descricao) {}

std::string TCampo::RemoverMascara(const std::string& texto) const { return texto; }
std::string TCampo::AplicarMascara(const std::string& texto) const { return texto; }

bool TCampo::PrepararValor(const std::string& texto, bool comparar) {
  if (nome_ == "IDE_QV") {
    valor_ = "_SPED_QV_";
    return false;
  }
  if (comparar) alterado_ = texto != GetValorFormatado() && texto != GetValorSemFormatacao();
  return true;
}

void TCampo::SetValor(const std::string& texto, bool comparar) {
  if (PrepararValor(texto, comparar)) valor_ = RemoverMascara(texto);
}

void TCampo::AdicionarErro(TListaMensagens& mensagens, const std::string& texto) {
  adicionarErroCampo(mensagens, texto, nome_, numero_);
  erro_ = true;
}

void TCampo::Validar(TListaMensagens& mensagens) {
  std::string semMascara = RemoverMascara(valor_);
  if (semMascara.empty()) return;
  if (semMascara.size() > maximo_ && maximo_ <= kMaximoControlado) {
    AdicionarErro(mensagens, "Possui mais caracteres do que o permitido.");
    return;
  }
  if (AplicarMascara(valor_).size() < minimo_ && !valor_.empty())
    AdicionarErro(mensagens, "Possui menos caracteres do que o permitido.");
}

void TCampo::ErroTipoInteiro() const {
  throw Exception(std::string(kIncompatibilidade) + "Para esta tarefa o método " + std::to_string(tipo_) +
                  " deve ser utilizado. Campo " + nome_);
}

void TCampo::ErroTipoTexto() const {
  throw Exception(std::string(kIncompatibilidade) + "Para esta tarefa o método " + std::to_string(tipo_) +
                  " deve ser utilizado.");
}

void TCampo::ErroTipoDouble() const {
  throw Exception(std::string(kIncompatibilidade) + "Para o Campo: '" + nome_ + "' o Método: '" +
                  std::to_string(tipo_) + "' deve ser utilizado.");
}

int32_t TCampo::GetValorInteiro() const { ErroTipoInteiro(); }
double TCampo::GetValorDouble() const { ErroTipoDouble(); }
std::string TCampo::GetValorTexto() const { ErroTipoTexto(); }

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
bool TCampo::Diferente(const std::string& t) const {
  return CompararSemFormatacao(t) != 0 && CompararFormatado(t) != 0;
}

bool TCampo::ValorValido(const std::string&) const { return true; }

std::string TCampo::GetValorFormatado() const { return ValorValido(valor_) ? AplicarMascara(valor_) : valor_; }

std::string TCampo::GetValorSemFormatacao() const {
  return ValorValido(valor_) ? RemoverMascara(valor_) : valor_;
}

double TCampo::GetValorNumerico(const std::string& texto) { return converterEmDouble(texto); }

std::string TCampo::GetRotulo() const { return "'" + std::to_string(numero_) + " - " + descricao_ + "'"; }
