/*
 * Ties each purchase table class to its indices, giving for each one a number and the fields that
 * make its key. The detail tables start with the booking number, which leads from a master record
 * to its details; the master itself is keyed by entry date, carrier and document.
 */
#include "TabelasEntrada1.h"

// Index 2 adds the item number, keyed as kWord because kNUM_ITEM is a u16.
const TDefinicaoTabela TPersistenciaDetalItemEntrada::kDefinicao = {
    {
        {1, kNormalizado, {segmentoNumero(leiaute_entdit::kLancamento, TCampoIndice::kCardinal)}},
        {2,
         kNormalizado,
         {segmentoNumero(leiaute_entdit::kLancamento, TCampoIndice::kCardinal),
          segmentoNumero(leiaute_entdit::kNUM_ITEM, TCampoIndice::kWord)}},
    },
    1};

const TDefinicaoTabela TPersistenciaDetalItemEntradaSped::kDefinicao = {
    {
        {1, kNormalizado, {segmentoNumero(leiaute_entds::kLancamento, TCampoIndice::kCardinal)}},
        {2, kNormalizado, {segmentoNumero(leiaute_entds::kProduto, TCampoIndice::kCardinal)}},
    },
    1};

// Index 6 takes 8 characters of the 11-byte series room, so series that differ only after the
// eighth give the same key part.
const TDefinicaoTabela TPersistenciaEntrada::kDefinicao = {
    {
        {1, kNormalizado, {segmentoNumero(leiaute_entmv::kDataEntrada, TCampoIndice::kCardinal)}},
        {3, kNormalizado, {segmentoNumero(leiaute_entmv::kTransportador, TCampoIndice::kCardinal)}},
        {2,
         kNormalizado,
         {segmentoNumero(leiaute_entmv::kParticipante, TCampoIndice::kCardinal),
          segmentoNumero(leiaute_entmv::kNUM_DOC, TCampoIndice::kCardinal),
          segmentoNumero(leiaute_entmv::kCFOP, TCampoIndice::kCardinal)}},
        {TPersistenciaEntrada::kIndiceDocumento,
         kNormalizado,
         {segmentoNumero(leiaute_entmv::kParticipante, TCampoIndice::kCardinal),
          segmentoTexto(leiaute_entmv::kSerie, 8),
          segmentoNumero(leiaute_entmv::kNUM_DOC, TCampoIndice::kCardinal),
          segmentoNumero(leiaute_entmv::kCFOP, TCampoIndice::kCardinal)}},
    },
    TPersistenciaEntrada::kIndiceDocumento};

// The text segment of index 2 covers bytes 7 and 8: kTIP_RET2 and the first byte of kVL_BC_RET.
const TDefinicaoTabela TPersistenciaRetencao::kDefinicao = {
    {
        {1, kNormalizado, {segmentoNumero(leiaute_entdrt::kLancamento, TCampoIndice::kCardinal)}},
        // KESH's key: two bytes from the second retention kind on.
        {2,
         kNormalizado,
         {segmentoNumero(leiaute_entdrt::kLancamento, TCampoIndice::kCardinal),
          segmentoTexto(leiaute_entdrt::kTIP_RET2, 2)}},
    },
    1};

// Due dates are yyyymmdd numbers, so numeric order is date order.
const TDefinicaoTabela TPersistenciaFaturamento::kDefinicao = {
    {
        {1, kNormalizado, {segmentoNumero(leiaute_entftp::kLancamento, TCampoIndice::kCardinal)}},
        {2, kNormalizado, {segmentoNumero(leiaute_entftp::kDT_VCTO, TCampoIndice::kCardinal)}},
    },
    1};
