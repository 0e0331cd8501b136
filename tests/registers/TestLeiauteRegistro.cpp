// Layout objects: positions by name, the reference lists a layout's
// constructor takes, and the line builder the tests share.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "LinhaRegistro.h"
#include "TIcms11.h"
#include "TIcmsC1.h"

namespace {

// Positions are compile-time constants: 0 is REG, extension fields from 1000.
constexpr TDescritorCampo kExtras[] = {
    texto(1000, "IDE_QV", 9, 9, Sempre, "Identificador."),
    decimal(1001, "VL_EXTRA", 2, 3, 12, Opcional, "Valor."),
};
constexpr TLeiauteRegistro kEstendido = estender(kLeiauteC100, 2, "0000", kExtras);
static_assert(posicao(kCamposC100, "REG") == 0);
static_assert(posicao(kCamposC100, "VL_DOC") == 11);
static_assert(posicao(kEstendido, "VL_DOC") == 11);
static_assert(posicao(kEstendido, "VL_EXTRA") == 1001);
static_assert(kEstendido.cabecalho.nivel == 2 && kLeiauteC100.cabecalho.nivel == 3);

TEST(LeiauteRegistro, ListasNaOrdemDosCamposQueAsAlimentam) {
  struct Caso {
    const TLeiauteRegistro& leiaute;
    std::vector<std::string> cadastros;
  };
  const Caso casos[] = {
      {kLeiauteC170, {"0200", "0190", "0400"}},
      {kLeiauteC176, {"0150"}},  // two fields, one list; neither is looked up
      {kLeiaute1300, {"0200"}},
      {kLeiauteC111, {}},
  };
  for (const auto& c : casos) {
    TCadastrosReferenciados r = cadastrosReferenciados(c.leiaute);
    std::vector<std::string> obtidos(r.codigos, r.codigos + r.quantidade);
    EXPECT_EQ(obtidos, c.cadastros) << c.leiaute.cabecalho.codigo;
  }
}

TEST(LeiauteRegistro, UsoDeCadastroNaoEConferido) {
  const TDescritorCampo& d = kCampos1300[TIcms1300::kCOD_ITEM];
  EXPECT_STREQ(d.listaReferencias, "0200");
  EXPECT_STREQ(d.referenciado, "");
  EXPECT_EQ(d.referencia, 0);
}

TEST(LinhaRegistro, MontaALinhaPeloNomeDosCampos) {
  EXPECT_EQ(linha(kLeiauteC111), "|C111|||");
  EXPECT_EQ(linha(kLeiauteC111, {{"IND_PROC", "9"}, {"NUM_PROC", "P1"}}), "|C111|P1|9|");
  // The extension fields are written once one of them is named.
  EXPECT_EQ(linha(estender(kLeiauteC111, 4, nullptr, kExtras)), "|C111|||");
  EXPECT_EQ(linha(estender(kLeiauteC111, 4, nullptr, kExtras), {{"VL_EXTRA", "1,00"}}), "|C111||||1,00|");
  EXPECT_THROW(linha(kLeiauteC111, {{"NUM_PROCESSO", "P1"}}), std::invalid_argument);
}

TEST(LinhaRegistro, AchadosDaListaDeMensagens) {
  TPeriodo periodo{20240101, 20240131};
  TIcmsC111 r(linha(kLeiauteC111, {{"NUM_PROC", "P1"}}), &periodo, 7);
  TListaMensagens lista;
  r.Validar(lista);
  ASSERT_FALSE(achados(lista).empty());
  EXPECT_EQ(achados(lista)[0], (Achado{TMensagemValidacao::kTipoErro, "C111", 7, 3, "É requerido."}));
}

}  // namespace
