/*
 * Sets out the index keys of booked sales, their items and their SPED items. Segment offsets come
 * from the field constants in the header, while the segment widths are chosen here and can be
 * shorter or longer than the field they start at. Both item tables have the booking number as
 * index 1, which links items to their sale; the master record has no key on it.
 */
#include "TabelasSaida1.h"

namespace {
// One-byte segment, used for the two copies of the species.
constexpr int32_t kByte = TCampoIndice::kByte;
// Four-byte segment for numbers, codes and dates. In index 8 of the master it starts at the u16
// kCRO, offset 385, and so runs on to 388, over two bytes that no field names.
constexpr int32_t kCardinal = TCampoIndice::kCardinal;
}  // namespace

// Most keys start with the second copy of the species; the series keys on its
// first 8 characters. KESH keys the restart counter on the four bytes from it
// on, as a number or as text.
const TDefinicaoTabela TPersistenciaSaida::kDefinicao = {
    {
        {1, kNormalizado, {segmentoNumero(leiaute_saimv::kDT_DOC, kCardinal)}},
        {3,
         kNormalizado,
         {segmentoNumero(leiaute_saimv::kCliente, kCardinal), segmentoNumero(leiaute_saimv::kNUM_DOC, kCardinal)}},
        {4, kNormalizado, {segmentoNumero(leiaute_saimv::kTransportador, kCardinal)}},
        {6,
         kNormalizado,
         {segmentoNumero(leiaute_saimv::kDT_DOC, kCardinal),
          segmentoNumero(leiaute_saimv::kEspecie, kByte),
          segmentoNumero(leiaute_saimv::kNUM_DOC, kCardinal),
          segmentoNumero(leiaute_saimv::kCFOP, kCardinal)}},
        {7,
         kNormalizado,
         {segmentoNumero(leiaute_saimv::kEspecie2, kByte),
          segmentoNumero(leiaute_saimv::kNumeroIndice7, kCardinal),
          segmentoNumero(leiaute_saimv::kDT_DOC, kCardinal)}},
        {8,
         kNormalizado,
         {segmentoNumero(leiaute_saimv::kEspecie2, kByte),
          segmentoTexto(leiaute_saimv::kSerie, 8),
          segmentoNumero(leiaute_saimv::kNUM_DOC, kCardinal),
          segmentoNumero(leiaute_saimv::kCRO, kCardinal),
          segmentoNumero(leiaute_saimv::kCFOP, kCardinal)}},
        {9,
         kNormalizado,
         {segmentoNumero(leiaute_saimv::kEspecie2, kByte),
          segmentoTexto(leiaute_saimv::kSerie, 8),
          segmentoNumero(leiaute_saimv::kNUM_DOC, kCardinal),
          segmentoTexto(leiaute_saimv::kCRO, 4)}},
        {10,
         kNormalizado,
         {segmentoNumero(leiaute_saimv::kEspecie2, kByte),
          segmentoTexto(leiaute_saimv::kSerie, 8),
          segmentoNumero(leiaute_saimv::kDT_DOC, kCardinal),
          segmentoNumero(leiaute_saimv::kNUM_DOC, kCardinal)}},
        {11, kNormalizado, {segmentoNumero(leiaute_saimv::kNUM_DOC, kCardinal)}},
        {12,
         kNormalizado,
         {segmentoNumero(leiaute_saimv::kEspecie2, kByte),
          segmentoNumero(leiaute_saimv::kNUM_DOC, kCardinal),
          segmentoTexto(leiaute_saimv::kCRO, 4)}},
    },
    8};

// The document model keys on its first 3 characters.
const TDefinicaoTabela TPersistenciaDetalItemSaida::kDefinicao = {
    {
        {1, kNormalizado, {segmentoNumero(leiaute_saidit::kLancamento, kCardinal)}},
        {2,
         kNormalizado,
         {segmentoTexto(leiaute_saidit::kECF_MOD_DOC, 3), segmentoNumero(leiaute_saidit::kNUM_ITEM, TCampoIndice::kWord)}},
    },
    1};

// Index 2 gathers the items of one SAIDGR record, and index 3 those of one product. None of the
// keys holds kNUM_ITEM, so a sale with three items gives three equal values in index 1.
const TDefinicaoTabela TPersistenciaDetalItemSaidaSped::kDefinicao = {
    {
        {1, kNormalizado, {segmentoNumero(leiaute_saids::kLancamento, kCardinal)}},
        {2, kNormalizado, {segmentoNumero(leiaute_saids::kGrupo, kCardinal)}},
        {3, kNormalizado, {segmentoNumero(leiaute_saids::kProduto, kCardinal)}},
    },
    1};
