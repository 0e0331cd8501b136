// The document's IPI values against the company and the history's IPI
// accounts, and the carrier of the volumes (C160), through the whole run of
// checks.
#include <gtest/gtest.h>

#include "ApoioDocumentoSemSped.h"
#include "TDocumentoEntrada1.h"
#include "TIpi1.h"
#include "TSpedQVC1.h"
#include "TTransporte1.h"

using namespace apoio_validacoes;

namespace {

constexpr int32_t E = 1;
constexpr int32_t W = 0;

// The returned step keeps the three pointers, not copies of the text, and runs after this call.
// That holds because the rows pass string literals; text with a shorter life would need
// std::string.
TPasso ipi(const char* base, const char* valor, const char* outras = "0") {
  return [base, valor, outras](TesteValidacoes&, TDocumento& d) {
    d.GetIpi()->SetVL_BC_IPI(base);
    d.GetIpi()->SetVL_IPI(valor);
    d.GetIpi()->SetValorOutras(outras);
  };
}
TPasso municipioTransportador(const char* codigo) {
  // An empty code is a case too: it is reported like an unknown one, with nothing after the label.
  return [codigo](TesteValidacoes&, TDocumento& d) { d.GetRegMagSRF()->SetCOD_MUN(codigo); };
}
void empresaIpi(TesteValidacoes& t) { t.empresa_.ipi = 1; }

// Hangs the volumes, with carrier P001, below the document; the IPI rows leave it out.
const std::string kVolumes = linhaCampos(kLeiauteQVC160, {{"COD_PART", "P001"}, {"QTD_VOL", "1"}});

struct CasoIpi {
  const char* nome;
  TCampos documento;  // over the purchase C100
  std::vector<std::string> filhos;
  // Applied to the built document, in contrast to documento, which changes the C100 line before it
  // is read.
  std::vector<TPasso> passos;
  // May be null; acts on the fixture's company or participant.
  std::function<void(TesteValidacoes&)> ajuste;
  TMensagens esperadas;
};

void PrintTo(const CasoIpi& c, std::ostream* os) { *os << c.nome; }

class IpiVolumes : public TesteValidacoes, public ::testing::WithParamInterface<CasoIpi> {};

TEST_P(IpiVolumes, MensagensDoCaso) {
  const CasoIpi& c = GetParam();
  if (c.ajuste) c.ajuste(*this);
  // The steps need a document that does not exist yet, so they are left with the fixture and have
  // to be set before ValidarDocumento runs.
  passos(*this, c.passos);
  // comIcmsFechado receives the merged fields, so it works on the row's changes as well.
  EXPECT_EQ(ValidarDocumento<TDocumentoEntrada>(comIcmsFechado(juntar(c100Compra(), c.documento)), c.filhos), c.esperadas);
}

const std::string kSemIpi = "Documento com valores de IPI para Empresa sem IPI. Documento: 123";
const std::string kContasIpi = "Falta Codificação Contábil para IPI. Histórico: 12";
const std::string kMunicipio = "Município do Transportador de Volumes não cadastrado. Município: ";

// For a company without IPI the limit is on the sum of base, tax and other: 0,004 + 0,005 = 0,009
// passes and 0,005 + 0,005 = 0,01 is reported, though each amount alone is below a cent.
INSTANTIATE_TEST_SUITE_P(
    Casos, IpiVolumes,
    ::testing::Values(
        CasoIpi{"empresa_sem_ipi_valores_0_009", {}, {}, {ipi("0,004", "0", "0,005")}, nullptr, {}},
        CasoIpi{"empresa_sem_ipi_valores_0_01", {}, {}, {ipi("0,005", "0", "0,005")}, nullptr, {{E, kSemIpi}}},
        CasoIpi{"empresa_com_ipi_sem_conta_credito", {}, {},
                {ipi("100,00", "10,00"), historico({}, {{leiaute_lcpd::kDebitoIpi, 101}})}, empresaIpi,
                {{W, kContasIpi}}},
        CasoIpi{"empresa_com_ipi_com_contas", {}, {},
                {ipi("100,00", "10,00"),
                 historico({}, {{leiaute_lcpd::kDebitoIpi, 101}, {leiaute_lcpd::kCreditoIpi, 202}})},
                empresaIpi, {}},
        // Without IPI value no account is needed; without history nothing is asked.
        CasoIpi{"ipi_so_na_base", {}, {}, {ipi("100,00", "0"), historico({})}, empresaIpi, {}},
        CasoIpi{"ipi_sem_historico", {}, {}, {ipi("100,00", "10,00")}, empresaIpi, {}},
        // Both messages: the company has no IPI and the history no accounts.
        CasoIpi{"empresa_sem_ipi_e_sem_contas", {}, {}, {ipi("0", "10,00"), historico({})}, nullptr,
                {{E, kSemIpi}, {W, kContasIpi}}},
        // The carrier's municipality within the company's state.
        CasoIpi{"transportador_no_estado", {}, {kVolumes}, {}, nullptr, {}},
        CasoIpi{"transportador_municipio_desconhecido", {}, {kVolumes}, {municipioTransportador("9999999")}, nullptr,
                {{E, kMunicipio + "9999999"}}},
        CasoIpi{"transportador_sem_municipio", {}, {kVolumes}, {municipioTransportador("")}, nullptr,
                {{E, kMunicipio}}},
        CasoIpi{"transportador_de_outro_estado", {{"CFOP", "2102"}}, {kVolumes}, {municipioTransportador("9999999")},
                [](TesteValidacoes& t) { t.participanteUf_ = "PR"; }, {}},
        CasoIpi{"modelo_sem_volumes", {{"COD_MOD", "06"}, {"CHV_NFE", ""}}, {kVolumes}, {municipioTransportador("9999999")}, nullptr,
                {}},
        CasoIpi{"empresa_sem_registro_srf_nem_sped", {}, {kVolumes}, {municipioTransportador("9999999")},
                [](TesteValidacoes& t) { t.empresa_.registroMagneticoSrf = 1; }, {}},
        CasoIpi{"empresa_sem_registro_srf_com_sped", {}, {kVolumes}, {municipioTransportador("9999999")},
                [](TesteValidacoes& t) {
                  // With this flag alone, in the case before, nothing is reported; parametroSped
                  // turns that into a warning. In neither case is the unknown municipality 9999999
                  // reported.
                  t.empresa_.registroMagneticoSrf = 1;
                  t.empresa_.parametroSped = 1;
                },
                {{W, "Informado Registro Volumes Transportados para empresa não configurada"}}}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
