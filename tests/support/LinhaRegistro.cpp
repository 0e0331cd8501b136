/*
 * Writes register lines from layouts, with values given by field name or by number, and turns
 * validation messages into plain values that tests can compare. Both forms of linha throw on a
 * field the layout lacks, so a mistyped field fails the test instead of vanishing. The validation
 * helpers run a register's Validar on a fresh list and reduce the messages to full records or to
 * pairs of field number and text.
 */
#include "LinhaRegistro.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "TReg1.h"

namespace {

// The value named for one field, empty when none is.
std::string valorDe(const TDescritorCampo& campo, const TValoresLinha& valores, size_t& usados) {
  // The first entry with the name wins. usados counts the fields that found an entry, which linha
  // later compares with the number of values given.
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
    // The first field falls back to the register's code, so callers normally leave it out, yet a
    // test can still give another code on purpose.
    if (primeiro && valor.empty()) valor = leiaute.cabecalho.codigo;
    primeiro = false;
    texto += valor + "|";
  }
  // The extra fields are written all or not at all: naming one brings the others along, empty. A
  // layout without standard fields has them written in any case.
  if (nomeado(leiaute.extras, valores) || leiaute.campos.empty())
    for (const auto& c : leiaute.extras) texto += valorDe(c, valores, usados) + "|";
  // Equal counts skip the search by name. A name given twice also makes them differ, but the
  // layout knows it, so nothing is thrown and its first value stands.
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

std::string linha(const TLeiauteRegistro& leiaute, const TValoresPorNumero& valores) {
  auto declarado = [](std::span<const TDescritorCampo> campos, int numero) {
    for (const auto& c : campos)
      if (c.numero == numero) return true;
    return false;
  };
  bool extras = leiaute.campos.empty();
  for (const auto& [numero, valor] : valores) {
    const bool extra = declarado(leiaute.extras, numero);
    if (!extra && !declarado(leiaute.campos, numero))
      throw std::invalid_argument("campo " + std::to_string(numero) + " fora do leiaute " + leiaute.cabecalho.codigo);
    // Being present in the map is enough: an extra field given with an empty value still brings
    // out all the extras.
    extras = extras || extra;
  }
  auto valor = [&valores](const TDescritorCampo& c) {
    auto it = valores.find(c.numero);
    return it == valores.end() ? std::string() : it->second;
  };
  std::string texto = "|";
  for (const auto& c : leiaute.campos) {
    std::string v = valor(c);
    // The first field is recognised by its address, so the loop must go on taking c by reference;
    // a copy would never match and the code would be missing.
    if (&c == leiaute.campos.data() && v.empty()) v = leiaute.cabecalho.codigo;
    texto += v + "|";
  }
  if (extras)
    for (const auto& c : leiaute.extras) texto += valor(c) + "|";
  return texto;
}

// Changes win over the base and may add numbers: {2: "0"} with {2: "1", 3: "X"} gives {2: "1", 3:
// "X"}. The base is taken by value, so the caller's map stays as it was.
TValoresPorNumero juntar(TValoresPorNumero base, const TValoresPorNumero& mudancas) {
  for (const auto& [numero, valor] : mudancas) base[numero] = valor;
  return base;
}

std::string comCampos(const std::string& linha, const std::vector<std::pair<size_t, std::string>>& valores) {
  TPedacos pedacos = TReg::SepararLinha(linha);
  for (const auto& [numero, valor] : valores) pedacos.at(numero) = valor;
  std::string r;
  // A bar is put after each piece and none before the first, so a leading bar comes back only when
  // SepararLinha gives an empty piece 0.
  for (const auto& p : pedacos) r += p + "|";
  return r;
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

// The operation is set on the caller's register and remains set after the call.
std::vector<Achado> validarNaOperacao(TReg& registro, int32_t operacao) {
  registro.SetIND_OPER(operacao);
  TListaMensagens lista;
  registro.Validar(lista);
  return achados(lista);
}

std::vector<AchadoCampo> achadosPorCampo(const TListaMensagens& lista) {
  std::vector<AchadoCampo> r;
  for (const auto& m : lista) r.emplace_back(m->GetNumeroCampo(), m->GetMensagem());
  return r;
}

std::vector<AchadoCampo> errosDoRegistro(TReg& registro) {
  TListaMensagens lista;
  registro.Validar(lista);
  // EXPECT_EQ records a failure and goes on, so the caller still gets the full list, and the
  // message text shows which entry was wrong.
  for (const auto& m : lista) {
    EXPECT_EQ(m->GetTipo(), TMensagemValidacao::kTipoErro) << m->GetMensagem();
    EXPECT_EQ(m->GetRegistro(), registro.GetCodigoRegistro()) << m->GetMensagem();
    EXPECT_EQ(m->GetLinha(), registro.GetNumeroLinha()) << m->GetMensagem();
  }
  return achadosPorCampo(lista);
}

// Keeps the order of the findings and repeats a field's number for each finding with exactly this
// text.
std::vector<int32_t> camposCom(const std::vector<AchadoCampo>& achados, const std::string& texto) {
  std::vector<int32_t> r;
  for (const auto& [numero, t] : achados)
    if (t == texto) r.push_back(numero);
  return r;
}

std::vector<std::string> itens(const TStringList& lista) {
  std::vector<std::string> r;
  for (int i = 0; i < lista.Count(); ++i) r.push_back(lista.Strings(i));
  return r;
}
