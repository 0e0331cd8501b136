/*
 * Defines the index keys of the two inventory tables, building each segment from the field
 * positions in the header, so moving a field there moves its key too.
 */
#include "TabelasInventario1.h"

// The word segment spans bytes 27 and 28, and no declared field covers 28. The second key omits
// the CST.
const TDefinicaoTabela TPersistenciaInformacaoComplInventario::kDefinicao = {
    {
        // KESH keys the reason byte with the byte after it.
        {1,
         kNormalizado,
         {segmentoNumero(leiaute_ic::kCodigoProduto, TCampoIndice::kCardinal),
          segmentoTexto(leiaute_ic::kCstIcms),
          segmentoNumero(leiaute_ic::kMotivo, TCampoIndice::kWord)}},
        {2,
         kNormalizado,
         {segmentoNumero(leiaute_ic::kCodigoProduto, TCampoIndice::kCardinal),
          segmentoNumero(leiaute_ic::kMotivo, TCampoIndice::kWord)}},
    },
    1};

// The two-byte segments start at 38 and 65, so they take in the first byte of kConta (39) and of
// kValorItemIr (66); changing either field can change the second key.
const TDefinicaoTabela TPersistenciaInventario::kDefinicao = {
    {
        {1, kNormalizado, {segmentoNumero(leiaute_is::kCodigoProduto, TCampoIndice::kCardinal)}},
        // KESH keys each ownership byte with the byte after it.
        {2,
         kNormalizado,
         {segmentoNumero(leiaute_is::kCodigoProduto, TCampoIndice::kCardinal),
          segmentoTexto(leiaute_is::kPropriedade, 2),
          segmentoNumero(leiaute_is::kCodigoParticipante, TCampoIndice::kCardinal),
          segmentoTexto(leiaute_is::kPropriedade3, 2)}},
    },
    1};
