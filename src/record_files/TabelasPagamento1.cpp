/*
 * Sets out the index keys of three payment tables: income paid, its retentions, and card
 * operations. Each definition pairs index numbers with the ordered segments that form each key.
 * The segments take their offsets from the leiaute_ constants in the header, so moving a field
 * there moves its keys too.
 */
#include "TabelasPagamento1.h"

// A block stores 0 as kNumeroLancamento, so blocks share one value in index 1. In index 5 the
// cardinal segment begins at kAno, offset 299, and covers 299 to 302: the u16 year plus the first
// two bytes of kInscricaoScp. The year alone does not give that key.
const TDefinicaoTabela TPersistenciaRendimentoPago::kDefinicao = {
    {
        {1, kNormalizado, {segmentoNumero(leiaute_pgtosrei::kNumeroLancamento, TCampoIndice::kCardinal)}},
        {2,
         kNormalizado,
         {segmentoNumero(leiaute_pgtosrei::kPeriodo, TCampoIndice::kCardinal),
          segmentoNumero(leiaute_pgtosrei::kNumeroLancamento, TCampoIndice::kCardinal)}},
        {3, kNormalizado, {segmentoNumero(leiaute_pgtosrei::kPeriodo, TCampoIndice::kCardinal)}},
        {4, kNormalizado, {segmentoNumero(leiaute_pgtosrei::kDataFatoGerador, TCampoIndice::kCardinal)}},
        // KESH keys the year on the four bytes from it on.
        {5,
         kNormalizado,
         {segmentoNumero(leiaute_pgtosrei::kAno, TCampoIndice::kCardinal),
          segmentoNumero(leiaute_pgtosrei::kNumeroLancamento, TCampoIndice::kCardinal)}},
        {6,
         kNormalizado,
         {segmentoNumero(leiaute_pgtosrei::kCodigoParticipante, TCampoIndice::kCardinal),
          segmentoNumero(leiaute_pgtosrei::kNumeroDocumento, TCampoIndice::kCardinal),
          segmentoNumero(leiaute_pgtosrei::kDataFatoGerador, TCampoIndice::kCardinal)}},
    },
    6};

// The digit segments of length 0 take no bytes and add nothing to the key
// width, but each adds the text of the value 0, "0", to the key.
const TDefinicaoTabela TPersistenciaRendimentoPagoRetencao::kDefinicao = {
    {
        {1, kNormalizado, {segmentoNumero(leiaute_retpgtos::kNumeroRendimento, TCampoIndice::kCardinal)}},
        {2,
         kNormalizado,
         {segmentoNumero(leiaute_retpgtos::kNumeroRendimento, TCampoIndice::kCardinal),
          segmentoNumero(leiaute_retpgtos::kTipoRetencao2, TCampoIndice::kByteLargo)}},
        {3,
         kNormalizado,
         {segmentoNumero(leiaute_retpgtos::kNumeroIndice3, TCampoIndice::kCardinal),
          segmentoNumero(leiaute_retpgtos::kTipoRetencao2, TCampoIndice::kByteLargo)}},
    },
    1};

// Index 1 repeats a period once for each participant in it. Period 202401 with participants 7 and
// 9 gives two equal values there, but two different pairs in index 2.
const TDefinicaoTabela TPersistenciaOperacaoCartao::kDefinicao = {
    {
        {1, kNormalizado, {segmentoNumero(leiaute_ccrds::kPeriodo, TCampoIndice::kCardinal)}},
        {2,
         kNormalizado,
         {segmentoNumero(leiaute_ccrds::kPeriodo, TCampoIndice::kCardinal),
          segmentoNumero(leiaute_ccrds::kCodigoParticipante, TCampoIndice::kCardinal)}},
    },
    2};
