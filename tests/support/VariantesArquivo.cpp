/*
 * Produces damaged copies of an import file and tells expected exceptions from others. Each line
 * is first edited whole, then split at its bars, changed in one field and joined again. Every
 * result after the first is a full copy with a single edit, made from the untouched original.
 * Names count lines from 0 and fields from 1, where field 1 is the text after the first bar.
 */
#include "VariantesArquivo.h"

#include <functional>
#include <iterator>
#include <utility>

#include "Classes1.h"

namespace {

// Gives one part more than there are bars, empty ones included: "|C100|5|" becomes "", "C100",
// "5", "". juntarCampos therefore restores the line exactly.
std::vector<std::string> partirCampos(const std::string& linha) {
  std::vector<std::string> campos;
  size_t inicio = 0;
  for (size_t barra; (barra = linha.find('|', inicio)) != std::string::npos; inicio = barra + 1)
    campos.push_back(linha.substr(inicio, barra - inicio));
  campos.push_back(linha.substr(inicio));
  return campos;
}

std::string juntarCampos(const std::vector<std::string>& campos) {
  std::string linha;
  for (size_t i = 0; i < campos.size(); ++i) linha += (i ? "|" : "") + campos[i];
  return linha;
}

}  // namespace

std::vector<TVariante> variantesDeUmaEdicao(const std::vector<std::string>& original) {
  std::vector<TVariante> v = {{"original", original}};
  for (size_t i = 0; i < original.size(); ++i) {
    const std::string onde = "linha " + std::to_string(i);
    auto linhas = original;
    linhas.erase(linhas.begin() + static_cast<std::ptrdiff_t>(i));
    v.push_back({onde + " apagada", linhas});
    linhas = original;
    linhas.insert(linhas.begin() + static_cast<std::ptrdiff_t>(i), original[i]);
    v.push_back({onde + " dobrada", linhas});
    linhas = original;
    linhas[i].clear();
    v.push_back({onde + " vazia", linhas});

    const std::vector<std::string> campos = partirCampos(original[i]);
    const std::pair<const char*, std::function<void(std::vector<std::string>&, size_t)>> edicoes[] = {
        {"apagado", [](auto& c, size_t j) { c.erase(c.begin() + static_cast<std::ptrdiff_t>(j)); }},
        {"dobrado", [](auto& c, size_t j) { c.insert(c.begin() + static_cast<std::ptrdiff_t>(j), c[j]); }},
        {"vazio", [](auto& c, size_t j) { c[j].clear(); }},
        {"longo", [](auto& c, size_t j) { c[j] = std::string(1200, 'A') + c[j]; }},
        {"digitos", [](auto& c, size_t j) { c[j] = std::string(40, '9'); }},
        {"data", [](auto& c, size_t j) { c[j] = "31022024"; }},
        {"bytes altos", [](auto& c, size_t j) { c[j] += "\xC7\xE3\x80\xFF"; }},
        {"CR", [](auto& c, size_t j) { c[j].insert(c[j].size() / 2, 1, '\r'); }},
    };
    // The text before the first bar and after the last one is no field.
    for (size_t j = 1; j + 1 < campos.size(); ++j)
      for (size_t k = (i + j) % 4; k < std::size(edicoes); k += 4) {
        auto c = campos;
        edicoes[k].second(c, j);
        linhas = original;
        linhas[i] = juntarCampos(c);
        v.push_back({onde + " campo " + std::to_string(j) + " " + edicoes[k].first, linhas});
      }
  }
  return v;
}

// Apart from EListError, exceptions are known by how their text begins, so these literals must
// match the raised messages letter by letter.
bool excecaoPrevista(const std::exception& e) {
  if (dynamic_cast<const EListError*>(&e)) return true;
  const std::string texto = e.what();
  for (const char* inicio : {"Erro - Incompatibilidade de tipos.", "O campo referente ao parâmentro '",
                             "Muitas combinações de CST, CFOP e Aliquota de ICMS diferentes"})
    if (texto.rfind(inicio, 0) == 0) return true;
  return false;
}
