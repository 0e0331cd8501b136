/*
 * Defines which indexes each cadastre table has and which record fields make up their keys. The
 * constructor of TTabelaCatalogo first builds its base with the checked record size and then hands
 * the table's list to adicionarIndices. An entry gives the index number, a normalisation flag and
 * the key segments in order. The segments name fields of the layouts in the header, so moving or
 * resizing a field there also changes the keys built here.
 */
#include "TabelasCadastro1.h"

// The layout prefix is needed: in this initialiser a bare kNome would mean the class's own file
// name, not the customer's name field. No entry is keyed on the customer's kCodigo, so these six
// indexes can't find a record by it.
const TDefinicaoTabela TPersistenciaCliente::kDefinicao = {
    {
        {1, kNormalizado, {segmentoTexto(leiaute_clientes::kNome)}},
        {2, kNormalizado, {segmentoTexto(leiaute_clientes::kCnpj)}},
        {3, kNormalizado, {segmentoTexto(leiaute_clientes::kCpf)}},
        {4, kNormalizado, {segmentoTexto(leiaute_clientes::kIe)}},
        {5, kNormalizado, {segmentoTexto(leiaute_clientes::kTextoIndice5)}},
        {6, kNormalizado, {segmentoTexto(leiaute_clientes::kUf)}},
    },
    2};

// A product with the units CX and DZ gives the same key twice in index 1 and two different keys in
// index 2. Index 2 skips normalisation, as index 1 of UNMED does, so the unit is keyed under the
// same flag in both tables.
const TDefinicaoTabela TPersistenciaFatorConversao::kDefinicao = {
    {
        {1, kNormalizado, {segmentoNumero(leiaute_psftcv::kCodigoProduto, TCampoIndice::kCardinal)}},
        {2,
         kSemNormalizacao,
         {segmentoNumero(leiaute_psftcv::kCodigoProduto, TCampoIndice::kCardinal),
          segmentoTexto(leiaute_psftcv::kUnidade)}},
    },
    2};

const TDefinicaoTabela TPersistenciaInformacaoComplementar::kDefinicao = {
    {
        {1, kNormalizado, {segmentoTexto(leiaute_infcmp::kCodigo)}},
    },
    1};

// Two descriptions that differ only after character 50 share a key in index 2, so a match there
// doesn't prove that the whole texts are equal.
const TDefinicaoTabela TPersistenciaNaturezaOperacao::kDefinicao = {
    {
        {1, kNormalizado, {segmentoTexto(leiaute_pdsnop::kCodigo)}},
        // The key takes the first 50 characters of the description.
        {2, kNormalizado, {segmentoTexto(leiaute_pdsnop::kDescricao, 50)}},
    },
    1};

const TDefinicaoTabela TPersistenciaObservacao::kDefinicao = {
    {
        {1, kNormalizado, {segmentoTexto(leiaute_observ::kTexto)}},
    },
    1};

const TDefinicaoTabela TPersistenciaProduto::kDefinicao = {
    {
        {1, kNormalizado, {segmentoTexto(leiaute_prdsvn::kCodigoItem)}},
        {2, kNormalizado, {segmentoTexto(leiaute_prdsvn::kNcm)}},
        {3, kNormalizado, {segmentoTexto(leiaute_prdsvn::kDescricao)}},
        {4, kNormalizado, {segmentoTexto(leiaute_prdsvn::kDescricao), segmentoTexto(leiaute_prdsvn::kNcm)}},
        {5, kNormalizado, {segmentoTexto(leiaute_prdsvn::kCodigoBarras)}},
        {6, kNormalizado, {segmentoNumero(leiaute_prdsvn::kCodigo, TCampoIndice::kCardinal)}},
    },
    1};

// Product 7 classified from 202301 and again from 202401 has key 7 twice in index 1, but the keys
// (7, 202301) and (7, 202401) in index 2.
const TDefinicaoTabela TPersistenciaProdutoPisCofins::kDefinicao = {
    {
        {1, kNormalizado, {segmentoNumero(leiaute_pdstb::kCodigoProduto, TCampoIndice::kCardinal)}},
        {2,
         kNormalizado,
         {segmentoNumero(leiaute_pdstb::kCodigoProduto, TCampoIndice::kCardinal),
          segmentoNumero(leiaute_pdstb::kPeriodo, TCampoIndice::kCardinal)}},
    },
    1};

const TDefinicaoTabela TPersistenciaProdutoSimplesNacional::kDefinicao = {
    {
        {1, kNormalizado, {segmentoNumero(leiaute_psajsn::kPeriodo, TCampoIndice::kCardinal)}},
        {2, kNormalizado, {segmentoNumero(leiaute_psajsn::kCodigoProduto, TCampoIndice::kCardinal)}},
        {3,
         kNormalizado,
         {segmentoNumero(leiaute_psajsn::kCodigoProduto, TCampoIndice::kCardinal),
          segmentoNumero(leiaute_psajsn::kPeriodo, TCampoIndice::kCardinal),
          segmentoTexto(leiaute_psajsn::kClasseTexto),
          segmentoTexto(leiaute_psajsn::kImpostoTexto)}},
        // KESH keys its first segment on the four bytes from the tax text on.
        {4,
         kNormalizado,
         {segmentoNumero(leiaute_psajsn::kImpostoTexto, TCampoIndice::kCardinal),
          segmentoNumero(leiaute_psajsn::kPeriodo, TCampoIndice::kCardinal),
          segmentoTexto(leiaute_psajsn::kClasseTexto),
          segmentoNumero(leiaute_psajsn::kImposto2, TCampoIndice::kByte)}},
    },
    2};

const TDefinicaoTabela TPersistenciaUnidade::kDefinicao = {
    {
        {1, kSemNormalizacao, {segmentoTexto(leiaute_unmed::kUnidade)}},
        // The key stops at the 50 characters the description keeps.
        {2, kNormalizado, {segmentoTexto(leiaute_unmed::kDescricao, 50)}},
    },
    1};
