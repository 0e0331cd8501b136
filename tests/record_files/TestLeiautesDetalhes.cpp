// Tests of the sale and SPED purchase detail layouts: each one is of its
// file's size, and a sale's retention and instalment records go through the
// purchase's table classes and are found by their indexes.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ApoioTabela.h"
#include "Registro1.h"
#include "TabelasEntradaSped1.h"
#include "TabelasSaidaDetalhes1.h"
#include "Utilitarios1.h"

using namespace apoio_tabela;

namespace {

struct CasoTamanho {
  const char* tabela;
  size_t leiaute;
  size_t arquivo;  // the record size of KESH's file
};

}  // namespace

TEST(LeiautesDetalhes, CadaLeiauteTemOTamanhoDoSeuArquivo) {
  const CasoTamanho casos[] = {
      {"SAIDIC", leiaute_saidic::kTamanho, 79},  {"SAIDVC", leiaute_saidvc::kTamanho, 86},
      {"SAIDCG", leiaute_saidcg::kTamanho, 233}, {"SAIDRT", leiaute_saidrt::kTamanho, 69},
      {"SAIDIR", leiaute_saidir::kTamanho, 71},  {"SAIASN", leiaute_saiasn::kTamanho, 768},
      {"SAIFTP", leiaute_saiftp::kTamanho, 256}, {"SAIDED", leiaute_saided::kTamanho, 187},
      {"SAIAPC", leiaute_saiapc::kTamanho, 435}, {"ENTSOI", leiaute_entsoi::kTamanho, 128},
      {"ENTDCB", leiaute_entdcb::kTamanho, 128}, {"ENTDIM", leiaute_entdim::kTamanho, 128},
      {"ENTDIV", leiaute_entdiv::kTamanho, 128}, {"ENTOVN", leiaute_entovn::kTamanho, 128},
      {"ENTSTR", leiaute_entstr::kTamanho, 653},
  };
  for (const CasoTamanho& c : casos) EXPECT_EQ(c.leiaute, c.arquivo) << c.tabela;
}

class TabelasDetalhesSaida : public TesteTabela {};

namespace {

std::vector<uint8_t> parcela(uint32_t lancamento, const std::string& numero, int32_t vencimento, double valor) {
  namespace L = leiaute_saiftp;
  std::vector<uint8_t> r(L::kTamanho);
  TImagemRegistro img(r);
  img.Novo();
  img.U32(L::kLancamento, lancamento);
  img.U8(L::kIND_TIT, 1);
  img.Texto(L::kDESC_TIT, "DUPLICATA");
  img.Texto(L::kNUM_TIT, numero);
  img.Data(L::kDT_VCTO, vencimento);
  img.Double(L::kVL_PARC, valor);
  return r;
}

}  // namespace

// Two instalments of one sale: the booking number finds the first, the due
// date index the one of that date, in the files written before.
TEST_F(TabelasDetalhesSaida, ParcelaEncontradaPeloLancamentoEPeloVencimento) {
  namespace L = leiaute_saiftp;
  {
    TPersistenciaFaturamento t(Pasta(), "SAIFTP25", L::kTamanho);
    ASSERT_TRUE(t.Abrir(TPersistencia::kModoLeituraEscrita));
    t.Inserir(parcela(42, "123/1", 20250315, 150.25), true);
    t.Inserir(parcela(42, "123/2", 20250415, 99.5), true);
  }
  TPersistenciaFaturamento t(Pasta(), "SAIFTP25", L::kTamanho);
  ASSERT_TRUE(t.Abrir(TPersistencia::kModoLeitura));
  std::vector<uint8_t> b(L::kTamanho);
  const TVisaoRegistro r(b);

  ASSERT_GT(t.Buscar(formatarInteiro11(42), b), 0);
  EXPECT_EQ(r.LerTexto(L::kNUM_TIT), "123/1");

  t.SelecionarIndice(2);
  ASSERT_GT(t.Buscar(formatarInteiro11(20250415), b), 0);
  EXPECT_EQ(r.LerTexto(L::kNUM_TIT), "123/2");
  EXPECT_EQ(r.LerU32(L::kLancamento), 42u);
  EXPECT_EQ(r.LerTexto(L::kDESC_TIT), "DUPLICATA");
  EXPECT_EQ(r.LerDouble(L::kVL_PARC), 99.5);
  EXPECT_EQ(r.LerU8(L::kFim), moldura::kMarca);
  EXPECT_EQ(t.Buscar(formatarInteiro11(20250515), b), 0);
  EXPECT_TRUE(erros(t).empty());
}

// The sale's retention is a byte shorter than the purchase's, in the same
// table class: its records lie back to back at their own size.
TEST_F(TabelasDetalhesSaida, RetencaoDeVendaGravadaNoSeuTamanho) {
  namespace L = leiaute_saidrt;
  TPersistenciaRetencao t(Pasta(), "SAIDRT25", L::kTamanho);
  ASSERT_TRUE(t.Abrir(TPersistencia::kModoLeituraEscrita));
  std::vector<uint8_t> r(L::kTamanho);
  TImagemRegistro img(r);
  for (uint8_t tipo : {uint8_t{1}, uint8_t{30}}) {
    img.Novo();
    img.U32(L::kLancamento, 7);
    img.U8(L::kTIP_RET, tipo);
    img.U8(L::kTIP_RET2, tipo);
    img.Double(L::kVL_BC_RET, 1000.0);
    img.Double(L::kALIQ_RET, tipo == 1 ? 11.0 : 1.0);
    img.Double(L::kVL_RET, tipo == 1 ? 110.0 : 10.0);
    img.U32(L::kConta, 500u + tipo);
    t.Inserir(r, false);
  }
  t.Reindexar();

  std::vector<uint8_t> b(L::kTamanho);
  const TVisaoRegistro lido(b);
  ASSERT_GT(t.Buscar(formatarInteiro11(7), b), 0);
  EXPECT_EQ(lido.LerU8(L::kTIP_RET), 1);
  EXPECT_EQ(lido.LerDouble(L::kVL_RET), 110.0);
  EXPECT_EQ(lido.LerU32(L::kConta), 501u);
  EXPECT_EQ(lido.LerU8(L::kFim), moldura::kMarca);
  t.Fechar();
  EXPECT_EQ(std::filesystem::file_size(Pasta() + "SAIDRT25.PD"), 2u * L::kTamanho);
  EXPECT_TRUE(erros(t).empty());
}
