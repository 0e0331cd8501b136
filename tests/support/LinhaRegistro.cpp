#include "LinhaRegistro.h"

#include <stdexcept>

namespace {

// The value named for one field, empty when none is.
std::string valorDe(const TDescritorCampo& campo, const TValoresLinha& valores, size_t& usados) {
  for (const auto& [nome, valor] : valores)
    if (nome == campo.nome) {
      ++usados;
      return valor;
    }
  return std::string();
}

bool nomeado(std::span<const TDescritorCampo> campos, const TValoresLinha& valores) {
  for (const auto& c : campos)
    for (const auto& v : valores)
      if (v.first == c.nome) return true;
  return false;
}

}  // namespace

std::string linha(const TLeiauteRegistro& leiaute, const TValoresLinha& valores) {
  size_t usados = 0;
  std::string texto = "|";
  bool primeiro = true;
  for (const auto& c : leiaute.campos) {
    std::string valor = valorDe(c, valores, usados);
    if (primeiro && valor.empty()) valor = leiaute.cabecalho.codigo;
    primeiro = false;
    texto += valor + "|";
  }
  if (nomeado(leiaute.extras, valores) || leiaute.campos.empty())
    for (const auto& c : leiaute.extras) texto += valorDe(c, valores, usados) + "|";
  if (usados != valores.size()) {
    for (const auto& v : valores) {
      bool achou = false;
      for (const auto& c : leiaute.campos) achou = achou || v.first == c.nome;
      for (const auto& c : leiaute.extras) achou = achou || v.first == c.nome;
      if (!achou) throw std::invalid_argument(std::string("campo ") + v.first + " fora do leiaute " +
                                              leiaute.cabecalho.codigo);
    }
  }
  return texto;
}

std::ostream& operator<<(std::ostream& os, const Achado& a) {
  return os << "{" << a.tipo << ", " << a.registro << ", linha " << a.linha << ", campo " << a.numeroCampo << ", \""
            << a.texto << "\"}";
}

std::vector<Achado> achados(const TListaMensagens& lista) {
  std::vector<Achado> r;
  for (const auto& m : lista)
    r.push_back({m->GetTipo(), m->GetRegistro(), m->GetLinha(), m->GetNumeroCampo(), m->GetMensagem()});
  return r;
}
