// Tests of the detail layouts of a booked SPED sale: each layout has its
// file's record size, and a record built field by field through its layout
// is found by the detail class under its master and reads back whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ApoioTabela.h"
#include "Registro1.h"
#include "TabelasDocumento1.h"
#include "TabelasSaidaSped1.h"

using namespace apoio_tabela;

namespace {

struct CasoTamanho {
  const char* tabela;
  size_t leiaute;
  size_t arquivo;
};

TEST(LeiautesSaidaSped, CadaLeiauteTemOTamanhoDoSeuArquivo) {
  const CasoTamanho casos[] = {
      {"SAISIC", leiaute_entsic::kTamanho, 128}, {"SAISRA", leiaute_entsra::kTamanho, 128},
      {"SAISRB", leiaute_entsrb::kTamanho, 256}, {"SAISRC", leiaute_entsrc::kTamanho, 128},
      {"SAISRD", leiaute_entsrd::kTamanho, 128}, {"SAISRE", leiaute_saisre::kTamanho, 256},
      {"SAISOC", leiaute_saisoc::kTamanho, 293}, {"SAIDGR", leiaute_saidgr::kTamanho, 256},
      {"SAIDIM", leiaute_saidim::kTamanho, 128}, {"SAIDIA", leiaute_saidia::kTamanho, 128},
      {"SAIDIV", leiaute_saidiv::kTamanho, 128}, {"SAISOL", leiaute_entsol::kTamanho, 107},
      {"SAIAJI", leiaute_saiaji::kTamanho, 253}, {"SAJIST", leiaute_sajist::kTamanho, 512},
      {"SAISET", leiaute_saiset::kTamanho, 803}, {"SAISBR", leiaute_saisbr::kTamanho, 128},
      {"SAISTC", leiaute_saistc::kTamanho, 384}, {"SAISTR", leiaute_saistr::kTamanho, 640},
      {"SAISTM", leiaute_saistm::kTamanho, 256}, {"SAISTF", leiaute_saistf::kTamanho, 128},
      {"SAISMD", leiaute_saismd::kTamanho, 257}, {"SIDIF", leiaute_sidif::kTamanho, 126},
      {"SAIOV", leiaute_saiov::kTamanho, 128},   {"SAIAJT", leiaute_saiajt::kTamanho, 128},
  };
  for (const CasoTamanho& c : casos) EXPECT_EQ(c.leiaute, c.arquivo) << c.tabela;
}

class RegistroSaidaSped : public TesteTabela {};

// A transport record with the common part, the air block and the multimodal
// block written: texts that fill their rooms keep every character and leave
// the next field alone, and the class keys the record on its master.
TEST_F(RegistroSaidaSped, TransporteGravadoPorCampoVoltaInteiroPelaChaveDoMestre) {
  namespace L = leiaute_saistr;
  const std::string chave(L::kCHV_CTE_REF.largura, '7');
  const std::string otm(L::multimodal::kOTM.largura, 'M');
  auto registro = [&](uint32_t mestre, double pesoTaxado) {
    std::vector<uint8_t> r(L::kTamanho, 0xEE);
    TImagemRegistro img(r);
    img.Novo();
    img.U32(L::kLancamento, mestre);
    img.U8(L::kTP_CT_e, 2);
    img.Texto(L::kCHV_CTE_REF, chave);
    img.Texto(L::kCOD_MUN_DEST, "3550308");
    img.U32(L::kConsignatario, 901);
    img.Texto(L::aereo::kVEIC_ID, "PT-ABC");
    img.Double(L::aereo::kVL_PESO_TX, pesoTaxado);
    img.Double(L::aereo::kVL_TX_ADV, 0.25);
    img.Texto(L::multimodal::kOTM, otm);
    img.U8(L::multimodal::kIND_NAT_FRT, 1);
    img.Double(L::multimodal::kVL_OUT, 1234.5);
    return r;
  };
  {
    TPersistenciaDetLancamentoComum t(Pasta(), "SAISTR25", L::kTamanho);
    ASSERT_TRUE(t.Abrir(TPersistencia::kModoLeituraEscrita));
    t.Inserir(registro(41, 1.5), false);
    t.Inserir(registro(42, 99.75), false);
    t.Reindexar();
  }
  TPersistenciaDetLancamentoComum t(Pasta(), "SAISTR25", L::kTamanho);
  ASSERT_TRUE(t.Abrir(TPersistencia::kModoLeitura));
  std::vector<uint8_t> b(L::kTamanho);
  ASSERT_EQ(t.Buscar("00000000042", b), 2);
  EXPECT_EQ(b, registro(42, 99.75));
  const TVisaoRegistro v(b);
  EXPECT_EQ(v.LerU32(L::kLancamento), 42u);
  EXPECT_EQ(v.LerU8(L::kTP_CT_e), 2);
  EXPECT_EQ(v.LerTexto(L::kCHV_CTE_REF), chave);
  EXPECT_EQ(v.LerTexto(L::kCOD_MUN_DEST), "3550308");
  EXPECT_EQ(v.LerU32(L::kConsignatario), 901u);
  EXPECT_EQ(v.LerU32(L::kRedespachante), 0u);
  EXPECT_EQ(v.LerTexto(L::aereo::kVEIC_ID), "PT-ABC");
  EXPECT_EQ(v.LerDouble(L::aereo::kVL_PESO_TX), 99.75);
  EXPECT_EQ(v.LerDouble(L::aereo::kVL_TX_ADV), 0.25);
  EXPECT_EQ(v.LerTexto(L::multimodal::kOTM), otm);
  EXPECT_EQ(v.LerU8(L::multimodal::kIND_NAT_FRT), 1);
  EXPECT_EQ(v.LerDouble(L::multimodal::kVL_OUT), 1234.5);
  // The other modes' blocks stay as the cleared record left them.
  EXPECT_EQ(v.LerDouble(L::rodoviario::kVL_OUT), 0.0);
  EXPECT_EQ(v.LerDouble(L::aquaviario::kVL_OUT), 0.0);
  EXPECT_EQ(v.LerU8(L::kFim), moldura::kMarca);
  EXPECT_EQ(t.Buscar("00000000043", b), 0);
  EXPECT_TRUE(erros(t).empty());
}

}  // namespace
