#include "TSpedQV1.h"

#include <cmath>
#include <iterator>

#include "Numeros1.h"

namespace {

// Layouts, in field order. Ids are the numbers the messages show; some
// registers skip numbers.

const TDescritorCampo kCamposQV100[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 8, 8, 0, 0, "", 0, "Texto fixo contendo _QV_100_."},
    {2, "VL_CONT", TTipoCampo::Double, 2, 3, 9, 0, 0, "", 0, "Valor do desmembramento."},
    {3, "COD_CTA_DEB", TTipoCampo::Int, 0, 1, 6, 3, 0, "", 0, "Código da conta contábil débito."},
    {4, "COD_CTA_CRED", TTipoCampo::Int, 0, 1, 6, 3, 0, "", 0, "Código da conta contábil crédito."},
    {5, "DESCR", TTipoCampo::Alfa, 0, 1, 40, 3, 0, "", 0, "Descrição do registro."},
    {6, "CEN_CUST_DEB", TTipoCampo::Int, 0, 1, 5, 3, 0, "", 0, "Centro de custo débito."},
    {7, "CEN_CUST_CRED", TTipoCampo::Int, 0, 1, 5, 3, 0, "", 0, "Centro de custo crédito."},
};

const TDescritorCampo kCamposQV200[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 8, 8, 0, 0, "", 0, "Texto fixo contendo _QV_200_."},
    {2, "CLASS_DES", TTipoCampo::Alfa, 0, 1, 1, 0, 31, "", 0,
     "Classificação desmembramento:|0 - Revenda de mercadorias|1 - Mercadoria industrializada pelo contribuinte|2 - "
     "Locação de bens móveis|3 - Serviços Anexo III (exceto locação de bens móveis)|4 - Serviços Anexo IV|5 - Serviços "
     "Anexo V (exceto transportes e escritórios contábeis)|6 - Escritórios contábeis|7 - Transportes intermunicipais e "
     "interestaduais|8 - Mercadoria industrializada pelo contribuinte com ISS|9 - Serviços Anexo V."},
    {5, "VL_DES", TTipoCampo::Double, 2, 3, 12, 0, 0, "", 0, "Valor do desmembramento."},
};

const TDescritorCampo kCamposQV210[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 8, 8, 0, 0, "", 0, "Texto fixo contendo _QV_210_."},
    {3, "IMP_DET", TTipoCampo::Alfa, 0, 1, 1, 0, 63, "", 0,
     "Imposto do detalhamento:|0 - ICMS|1 - ISS|2 - PIS|3 - COFINS|4 - IRPJ|5 - CSLL|6 - IPI|7 - INSS."},
    {4, "TIPO_DET", TTipoCampo::Alfa, 0, 1, 1, 0, 63, "", 0,
     "Tipo do detalhamento conforme o imposto:|0 - Imunidade|1 - Exigibilidade Suspensa|2 - Substituição Tributária "
     "(Somente ICMS, ISS, PIS e COFINS no campo 2)|3 - Tributação. Monofásica (Somente PIS e COFINS no campo 2)|4 - "
     "Antecipação Encargo Tributado (Somente ICMS no campo 2)|5 - Tributação Monofásica (PIS 2,2% e COFINS 10,3%)|6 - "
     "Tributação Monofásica (PIS 2,3% e COFINS 10,8%)|7 - Tributação Monofásica (PIS 1,86% e COFINS 8,58%)."},
    {5, "VL_DET", TTipoCampo::Double, 2, 3, 12, 0, 0, "", 0, "Valor do detalhamento."},
};

const TDescritorCampo kCamposQV300[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 8, 8, 0, 0, "", 0, "Texto fixo contendo _QV_300_."},
    {2, "TIP_RET", TTipoCampo::Alfa, 0, 1, 2, 0, 69, "", 0,
     "Tipo retenção:|0 - IRF|1 - INSS|2 - ISS|3 - CSLL|4 - COFINS|5 - PIS|6 - FUNRURAL(Entradas) / ICMS-ST (Saídas)|30 "
     "- CSLL(Indiv.)|40 - COFINS(Indiv.)|50 - PIS(Indiv.)."},
    {3, "VL_BC_RET", TTipoCampo::Double, 2, 3, 12, 0, 0, "", 0, "Valor da base de cálculo da retenção."},
    {4, "ALIQ_RET", TTipoCampo::Double, 2, 3, 6, 0, 0, "", 0, "Alíquota da retenção."},
    {5, "VL_RET", TTipoCampo::Double, 2, 3, 12, 0, 0, "", 0, "Valor da retenção."},
    {6, "CTR_EXT", TTipoCampo::Alfa, 0, 1, 1, 1, 1, "", 0,
     "Controle externo:0 - Processada pelo próprio sistema|1 - Controlada por outro software."},
};

const TDescritorCampo kCamposQV400[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 8, 8, 2, 0, "", 0, "Texto fixo contendo _QV_400_."},
    {2, "VL_BC_IRPJ", TTipoCampo::Double, 2, 3, 9, 3, 0, "", 0, "Valor da base de cálculo do IRPJ."},
    {3, "ALIQ_IRPJ", TTipoCampo::Double, 2, 3, 6, 3, 0, "", 0, "Alíquota do IRPJ:|0,00|1,60|8,00|16,00|32,00."},
    {4, "VL_BC_CSLL", TTipoCampo::Double, 2, 3, 9, 3, 0, "", 0, "Valor da base de cálculo da CSLL."},
    {5, "ALIQ_CSLL", TTipoCampo::Double, 2, 3, 6, 3, 0, "", 0, "Alíquota da CSLL:|0,00|12,00|32,00."},
};

const TDescritorCampo kCamposQV500[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 8, 8, 0, 0, "", 0, "Texto fixo contendo _QV_500_."},
    {2, "COD_DIEF_DIME", TTipoCampo::Alfa, 0, 1, 1, 0, 9, "", 0,
     "Código Exclusões DIEF/DIME - SC:|1 - Prestações de Serviços Sujeitas ao ISS|2 - 25% Transferências efetuadas a "
     "preços de venda a varejo|3 - IPI Aquisição e/ou saídas matérias-primas e mercadorias|4 - Parcela ICMS paga na "
     "fonte."},
    {3, "VL_DIEF_DIME", TTipoCampo::Double, 2, 3, 12, 0, 0, "", 0, "Valor."},
};

const TDescritorCampo kCamposQV600[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 8, 8, 0, 0, "", 0, "Texto fixo contendo _QV_600_."},
    {2, "IND_EMIT", TTipoCampo::Alfa, 0, 1, 1, 0, 1, "", 0,
     "Indicador do emitente do título:|0- Emissão própria.|1- Terceiros."},
    {3, "IND_TIT", TTipoCampo::Alfa, 0, 2, 2, 0, 8, "", 0,
     "Indicador do tipo de título de crédito:|00- Duplicata|01- Cheque|02- Promissória|03- Recibo|99- Outros "
     "(descrever)."},
    {4, "DESC_TIT", TTipoCampo::Alfa, 0, 1, 50, 3, 0, "", 0, "Descrição complementar do título de crédito."},
    {5, "NUM_TIT", TTipoCampo::Alfa, 0, 1, 20, 0, 0, "", 0, "Número ou código identificador do título de crédito."},
    {6, "QTD_PARC", TTipoCampo::Int, 0, 1, 2, 0, 0, "", 0, "Quantidade de parcelas a receber/pagar."},
    {7, "VL_TIT", TTipoCampo::Double, 2, 3, 12, 0, 0, "", 0, "Valor total dos títulos de créditos."},
};

const TDescritorCampo kCamposQV610[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 8, 8, 0, 0, "", 0, "Texto fixo contendo _QV_610_."},
    {2, "NUM_PARC", TTipoCampo::Int, 0, 1, 2, 0, 0, "", 0, "Número da parcela a receber/pagar."},
    {3, "DT_VCTO", TTipoCampo::Data, 0, 8, 8, 0, 0, "", 0, "Data de vencimento da parcela."},
    {4, "VL_PARC", TTipoCampo::Double, 2, 3, 10, 0, 0, "", 0, "Valor da parcela a receber/pagar."},
};

const TDescritorCampo kCamposQV700[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 8, 8, 0, 0, "", 0, "Texto fixo contendo _QV_700_."},
    {2, "VLR_ICMS_INCID_NAO_CRED", TTipoCampo::Double, 2, 4, 12, 1, 0, "", 0,
     "Valor de ICMS Incidente Não Creditado - valor relativo ao ICMS não creditado, abatido da base de PIS/COFINS."},
};

const TDescritorCampo kCamposQV800[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 8, 8, 1, 0, "", 0, "Texto fixo contendo _QV_800_."},
    {2, "COD_PART", TTipoCampo::Alfa, 0, 1, 60, 1, 0, "0150", 2,
     "Código do participante emitente do documento | Validação: o valor informado deve existir no campo COD_PART do "
     "registro 0150."},
    {3, "TIP_DOC", TTipoCampo::Int, 0, 1, 1, 1, 93, "", 0,
     "Tipo documento:|0 - Fatura|1 - Duplicata|2 - Recibo|3 - Contrato|4 - Nota Fiscal|5 - Outros."},
    {4, "NUM_DOC", TTipoCampo::Alfa, 0, 1, 9, 3, 0, "", 0, "Número documento."},
    {5, "DT_FAT_GER", TTipoCampo::Data, 0, 8, 8, 1, 0, "", 0, "Data do fato gerador."},
    {6, "COD_NAT", TTipoCampo::Int, 0, 5, 5, 1, 0, "", 0, "Código da natureza."},
    {7, "VL_REND_PAG", TTipoCampo::Double, 2, 4, 12, 1, 0, "", 0, "Valor pago."},
    {8, "ORI_DECIS_JUDIC", TTipoCampo::Int, 0, 1, 1, 3, 1, "", 0, "Oriundo decisão judicial:|0 - Não|1 - Sim."},
    {9, "ISNCR_SCP", TTipoCampo::Cnpj, 0, 14, 14, 3, 0, "", 0, "Inscrição SCP (CNPJ)."},
    {10, "COD_CDC", TTipoCampo::Int, 0, 1, 8, 3, 0, "", 0, "Conta débido contábil."},
    {11, "COD_CCC", TTipoCampo::Int, 0, 1, 8, 3, 0, "", 0, "Conta crédito contábil."},
    {12, "HIS_CONT", TTipoCampo::Alfa, 0, 1, 49, 3, 0, "", 0, "Histórico contábil."},
    {13, "OBS", TTipoCampo::Alfa, 0, 1, 200, 3, 0, "", 0, "Observações."},
};

const TDescritorCampo kCamposQV810[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 8, 8, 0, 0, "", 0, "Texto fixo contendo _QV_810_."},
    {2, "TIP_RET", TTipoCampo::Alfa, 0, 1, 1, 1, 98, "", 0,
     "Tipo documento:|1 - IR|2 - Agregado (CSLL, COFINS e PIS/PASEP)|3 - CSLL|4 - COFINS|5 - PIS/PASEP."},
    {3, "BC_RET", TTipoCampo::Double, 2, 4, 12, 1, 0, "", 0, "Base de cálculo."},
    {4, "ALIQ_RET", TTipoCampo::Double, 2, 4, 6, 1, 0, "", 0, "Alíquota."},
    {5, "VL_RET", TTipoCampo::Double, 2, 4, 12, 1, 0, "", 0, "Valor."},
    {6, "COD_CCC", TTipoCampo::Int, 0, 1, 8, 3, 0, "", 0, "Conta crédito contábil."},
    {7, "COD_REC", TTipoCampo::Int, 0, 1, 6, 3, 0, "", 0,
     "Código recolhimento (obrigatório quando TIP_RET for 1 - IR)."},
};


}  // namespace

// No standard fields: the header declares none and all fields are extension fields.

const TCabecalhoRegistro TSpedQV100::kCabecalho = {
    "QV100", 0, 2, "0", "0000", 0, "Desmembramento contábil(Exclusivo QV)."};

const TCabecalhoRegistro TSpedQV200::kCabecalho = {
    "QV200", 0, 2, "0", "0000", 0, "Desmembramento dos valores do simples nacional(Exclusivo QV)."};

const TCabecalhoRegistro TSpedQV210::kCabecalho = {
    "QV210", 0, 3, "0", "QV200", 0, "Detalhamento dos valores do simples nacional(Exclusivo QV)."};

const TCabecalhoRegistro TSpedQV300::kCabecalho = {"QV300", 0, 2, "0", "0000", 0, "Retenções (Exclusivo QV)."};

const TCabecalhoRegistro TSpedQV400::kCabecalho = {
    "QV400", 0, 2, "0", "0000", 0, "Detalhamento alíquotas IRPJ/CSLL (Exclusivo QV)."};

const TCabecalhoRegistro TSpedQV500::kCabecalho = {
    "QV500", 0, 2, "0", "0000", 0, "Exclusão DIEF/DIME - SC (Exclusivo QV)."};

const TCabecalhoRegistro TSpedQV600::kCabecalho = {"QV600", 0, 2, "0", "0000", 0, "FATURAMENTO (Exclusivo QV)"};

const TCabecalhoRegistro TSpedQV610::kCabecalho = {
    "QV610", 0, 3, "0", "QV600", 0, "VENCIMENTO DA FATURA (Exclusivo QV)."};

const TCabecalhoRegistro TSpedQV700::kCabecalho = {"QV700", 0, 2, "0", "0000", 0, "OUTROS VALORES (Exclusivo QV)"};

const TCabecalhoRegistro TSpedQV800::kCabecalho = {"QV800", 0, 2, "0", "0000", 0, ""};

const TCabecalhoRegistro TSpedQV810::kCabecalho = {"QV810", 0, 3, "0", "QV800", 0, ""};

TSpedQV100::TSpedQV100(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, nullptr, 0, linha, periodo, numeroLinha) {
  AdicionarCamposExtras(kCamposQV100, std::size(kCamposQV100), linha);
}

TSpedQV200::TSpedQV200(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, nullptr, 0, linha, periodo, numeroLinha) {
  AdicionarCamposExtras(kCamposQV200, std::size(kCamposQV200), linha);
}

TSpedQV210::TSpedQV210(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, nullptr, 0, linha, periodo, numeroLinha) {
  AdicionarCamposExtras(kCamposQV210, std::size(kCamposQV210), linha);
}

TSpedQV300::TSpedQV300(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, nullptr, 0, linha, periodo, numeroLinha) {
  AdicionarCamposExtras(kCamposQV300, std::size(kCamposQV300), linha);
}

TSpedQV400::TSpedQV400(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, nullptr, 0, linha, periodo, numeroLinha) {
  AdicionarCamposExtras(kCamposQV400, std::size(kCamposQV400), linha);
}

void TSpedQV400::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  Concomitancia(mensagens, kVL_BC_IRPJ, kALIQ_IRPJ);
  Concomitancia(mensagens, kVL_BC_CSLL, kALIQ_CSLL);
  ValidarAliquotaLista(mensagens, kALIQ_IRPJ, {0, 1.6, 8, 16, 32},
                       " possui valor diferente dos determinados em lista no registro.");
  ValidarAliquotaLista(mensagens, kALIQ_CSLL, {0, 12, 32}, " possui valor diferente dos determinados na lista.");
}

void TSpedQV400::ValidarAliquotaLista(TListaMensagens& mensagens, int32_t indice,
                                      std::initializer_list<double> permitidas, const std::string& complemento) {
  TCampo* campo = GetCampo(indice);
  const double aliquota = campo->GetValorDouble();
  for (double p : permitidas)
    if (std::fabs(aliquota - p) <= kToleranciaValor) return;
  AdicionarErro(mensagens, "Campo " + campo->GetRotulo() + complemento, campo);
  campo->SetErro(true);
}

TSpedQV500::TSpedQV500(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, nullptr, 0, linha, periodo, numeroLinha) {
  AdicionarCamposExtras(kCamposQV500, std::size(kCamposQV500), linha);
}

TSpedQV600::TSpedQV600(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, nullptr, 0, linha, periodo, numeroLinha) {
  AdicionarCamposExtras(kCamposQV600, std::size(kCamposQV600), linha);
}

TSpedQV610::TSpedQV610(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, nullptr, 0, linha, periodo, numeroLinha) {
  AdicionarCamposExtras(kCamposQV610, std::size(kCamposQV610), linha);
}

TSpedQV700::TSpedQV700(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, nullptr, 0, linha, periodo, numeroLinha) {
  AdicionarCamposExtras(kCamposQV700, std::size(kCamposQV700), linha);
}

TSpedQV800::TSpedQV800(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150)
    : TReg(kCabecalho, nullptr, 0, linha, periodo, numeroLinha) {
  AdicionarCamposExtras(kCamposQV800, std::size(kCamposQV800), linha);
  if (referencias0150) referencias0150->Add(GetCampo(kCOD_PART)->GetValor());
}

TSpedQV810::TSpedQV810(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, nullptr, 0, linha, periodo, numeroLinha) {
  AdicionarCamposExtras(kCamposQV810, std::size(kCamposQV810), linha);
}

void TSpedQV810::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarCalculo(mensagens, kBC_RET, kALIQ_RET, kVL_RET, GetCampo(kALIQ_RET)->GetValorDouble());
}
