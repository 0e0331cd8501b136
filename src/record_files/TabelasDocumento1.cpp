/*
 * Gives each table class of the matching header its static kDefinicao: a list of numbered indices,
 * each with the record fields that make its key, then a closing number. The fields come from the
 * layout namespaces, so moving one there moves its key as well. Fields declared u32 are keyed as
 * kCardinal and i32 fields as kInteiro, and the two must stay in step.
 */
#include "TabelasDocumento1.h"

const TDefinicaoTabela TPersistenciaDetLancamentoComum::kDefinicao = {
    {
        {1, kNormalizado, {segmentoNumero(leiaute_detalhe::kLancamento, TCampoIndice::kCardinal)}},
    },
    1};

// The document key is keyed on its 10 characters, without the NUL of its room.
const TDefinicaoTabela TPersistenciaDetalItemServico::kDefinicao = {
    {
        {1, kNormalizado, {segmentoTexto(leiaute_dtserv::kDocumento, 10)}},
        {2,
         kNormalizado,
         {segmentoNumero(leiaute_dtserv::kSequencial, TCampoIndice::kCardinal),
          segmentoTexto(leiaute_dtserv::kDocumento, 10)}},
    },
    1};

const TDefinicaoTabela TPersistenciaInformacaoComplementarSped::kDefinicao = {
    {
        {1, kNormalizado, {segmentoNumero(leiaute_entsic::kLancamento, TCampoIndice::kCardinal)}},
    },
    1};

const TDefinicaoTabela TPersistenciaProcessoReferenciado::kDefinicao = {
    {
        {1, kNormalizado, {segmentoNumero(leiaute_entsra::kInformacao, TCampoIndice::kInteiro)}},
    },
    1};

const TDefinicaoTabela TPersistenciaDocArrecadacaoReferenciado::kDefinicao = {
    {
        {1, kNormalizado, {segmentoNumero(leiaute_entsrb::kInformacao, TCampoIndice::kInteiro)}},
    },
    1};

const TDefinicaoTabela TPersistenciaDocFiscalReferenciado::kDefinicao = {
    {
        {1, kNormalizado, {segmentoNumero(leiaute_entsrc::kInformacao, TCampoIndice::kInteiro)}},
    },
    1};

const TDefinicaoTabela TPersistenciaCupomFiscalReferenciado::kDefinicao = {
    {
        {1, kNormalizado, {segmentoNumero(leiaute_entsrd::kInformacao, TCampoIndice::kInteiro)}},
    },
    1};

// Index 1 finds the adjustments of one item record, index 3 those of a whole booking. The numbers
// identify the indices, so they need not be consecutive.
const TDefinicaoTabela TPersistenciaAjusteIcms::kDefinicao = {
    {
        {1, kNormalizado, {segmentoNumero(leiaute_entaji::kItem, TCampoIndice::kCardinal)}},
        {3, kNormalizado, {segmentoNumero(leiaute_entaji::kLancamento, TCampoIndice::kCardinal)}},
    },
    1};

// kLancamento is i32 in this layout, so its key is kInteiro.
const TDefinicaoTabela TPersistenciaObservacaoDocumento::kDefinicao = {
    {
        {1, kNormalizado, {segmentoNumero(leiaute_entsol::kLancamento, TCampoIndice::kInteiro)}},
    },
    1};
