#include <gtest/gtest.h>

#include <sstream>
#include <typeinfo>

#include "TArquivoIcms1.h"

namespace {

std::vector<std::string> codigosEmOrdem() {
  std::istringstream in(
      "0000 0150 0190 0200 0206 0220 0400 0450 0460 C100 C110 C111 C112 C113 C114 C115 C116 C120 C160 C165 C170 "
      "C171 C172 C173 C174 C175 C176 C177 C178 C179 C195 C197 C300 C310 C320 C321 C350 C370 C390 C400 C405 C420 "
      "C425 C460 C470 C500 C510 C600 C601 C610 D100 D110 D120 D130 D140 D150 D160 D161 D162 D170 D180 D190 D195 "
      "D197 D300 D301 D310 D350 D355 D365 D370 D400 D410 D411 D500 D510 D530 H001 H005 H010 H020 H990 1300 1310 "
      "1320 1350 1360 1370 1601 9999");
  std::vector<std::string> v;
  for (std::string c; in >> c;) v.push_back(c);
  return v;
}

TEST(FabricaIcms, CadaCodigoDaTabelaCriaSuaClasse) {
  const auto esperados = codigosEmOrdem();
  ASSERT_EQ(esperados.size(), 90u);
  EXPECT_EQ(TArquivoIcms::TabelaFabrica().size(), esperados.size());
  TArquivoIcms arquivo;
  size_t proximo = 0;
  for (const auto& f : TArquivoIcms::TabelaFabrica()) {
    std::string codigo = f.cabecalho->codigo;
    // The table keeps the order of comparison.
    while (proximo < esperados.size() && esperados[proximo] != codigo) ++proximo;
    ASSERT_LT(proximo, esperados.size()) << codigo << " fora de ordem ou desconhecido";
    auto r = arquivo.CriarRegistro(codigo, "|" + codigo + "|", 17);
    EXPECT_EQ(r->GetCodigoRegistro(), codigo);
    EXPECT_EQ(r->GetNumeroLinha(), 17);
    EXPECT_NE(std::string(typeid(*r).name()).find("TIcms" + codigo), std::string::npos) << codigo;
  }
}

TEST(FabricaIcms, CodigosSemClasseViramMarcadores) {
  TArquivoIcms arquivo;
  for (const char* codigo : {"C190", "C490", "0001", "C001", "C990", "9900", "c100", ""}) {
    auto r = arquivo.CriarRegistro(codigo, std::string("|") + codigo + "|", 4);
    EXPECT_EQ(r->GetCodigoRegistro(), "????") << codigo;
    EXPECT_EQ(r->GetNivel(), 7);
    EXPECT_EQ(r->GetNumeroLinha(), 4);
  }
}

TEST(FabricaIcms, ConstrutoresPreenchemAsListasDeReferencia) {
  TArquivoIcms arquivo;
  arquivo.CriarRegistro("H010", "|H010|IT1|UN|1|10,00|100,00|1|P9||||", 3);
  EXPECT_TRUE(arquivo.GetReferencias("0200")->Contem("IT1"));
  EXPECT_TRUE(arquivo.GetReferencias("0150")->Contem("P9"));
}

}  // namespace
