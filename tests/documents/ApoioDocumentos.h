// Builders of the document tests: a small family file parsed into its
// registers, and the fixed lines most tests start from.
#pragma once

#include <string>
#include <vector>

#include "TArquivoSpedQV1.h"

// The lines and the parsed model of one import file; the model keeps a
// pointer to the lines, so both live together.
struct ArquivoCarregado {
  explicit ArquivoCarregado(std::vector<std::string> l) : linhas(std::move(l)) { arquivo.Carregar(linhas); }
  const TListaRegistros& Registros() const { return arquivo.Registros; }
  std::vector<std::string> linhas;
  TArquivoSpedQV arquivo;
};

inline std::string linha0000(const std::string& cnpj = "11222333000181", const std::string& cpf = "",
                             const std::string& idUnico = "ID-1") {
  return "|0000|017|0|01012023|31012023|EMPRESA|" + cnpj + "|" + cpf +
         "|SC|253888050|4205407|||A|1|_SPED_QV_|" + idUnico + "|";
}

inline std::string linha0150(const std::string& codigo, const std::string& cnpj, const std::string& cpf = "") {
  return "|0150|" + codigo + "|Participante " + codigo + "|1058|" + cnpj + "|" + cpf +
         "||4205407||Rua A|10||Centro|_SPED_QV_|||SC|88000000||||||";
}

inline std::string linha0200(const std::string& codigo, const std::string& descricao = "Produto") {
  return "|0200|" + codigo + "|" + descricao + "|7891234567895||UN|00|22021000||||||";
}
