/*
 * Defines the indexes of the fuel tables, which the constructor of TTabelaCatalogo gives to
 * adicionarIndices when a table is built. Besides finding a record by its own data, they let code
 * walk from a parent to its children: from a pump to its nozzles and seals, and from a daily
 * movement to its tanks and on to their sale volumes.
 */
#include "TabelasCombustivel1.h"

// Pump 3 with nozzles 1 and 2 has the keys (3, 1) and (3, 2) in index 1, and the key 3 twice in
// index 2.
const TDefinicaoTabela TPersistenciaBico::kDefinicao = {
    {
        {1,
         kNormalizado,
         {segmentoNumero(leiaute_cmbsbc::kNumeroBomba, TCampoIndice::kCardinal),
          segmentoNumero(leiaute_cmbsbc::kNumeroBico, TCampoIndice::kCardinal)}},
        {2, kNormalizado, {segmentoNumero(leiaute_cmbsbc::kNumeroBomba, TCampoIndice::kCardinal)}},
    },
    2};

const TDefinicaoTabela TPersistenciaBomba::kDefinicao = {
    {
        {1, kNormalizado, {segmentoTexto(leiaute_cmbsbb::kSerie)}},
        {2, kNormalizado, {segmentoNumero(leiaute_cmbsbb::kNumero, TCampoIndice::kCardinal)}},
    },
    1};

// Seals whose numbers agree in the first 40 characters share a key in index 3, so compare the
// whole field after a match.
const TDefinicaoTabela TPersistenciaLacre::kDefinicao = {
    {
        {1, kNormalizado, {segmentoNumero(leiaute_cmbslc::kNumeroBomba, TCampoIndice::kCardinal)}},
        {2,
         kNormalizado,
         {segmentoNumero(leiaute_cmbslc::kNumeroBomba, TCampoIndice::kCardinal),
          segmentoNumero(leiaute_cmbslc::kDataAplicacao, TCampoIndice::kCardinal)}},
        // The seal number keys on its first 40 characters.
        {3, kNormalizado, {segmentoTexto(leiaute_cmbslc::kNumeroLacre, 40)}},
        {4,
         kNormalizado,
         {segmentoNumero(leiaute_cmbslc::kNumeroBomba, TCampoIndice::kCardinal),
          segmentoNumero(leiaute_cmbslc::kDataAplicacao, TCampoIndice::kCardinal),
          segmentoTexto(leiaute_cmbslc::kNumeroLacre, 40)}},
    },
    1};

// Indexes 1 and 3 hold the same pair in opposite order, one led by the product and the other by
// the closing date. Index 2 resolves the number that tank records keep.
const TDefinicaoTabela TPersistenciaMovimentoCombustivel::kDefinicao = {
    {
        {1, kNormalizado, {segmentoNumero(leiaute_cmbsmd::kCodigoProduto, TCampoIndice::kCardinal), segmentoNumero(leiaute_cmbsmd::kDataFechamento, TCampoIndice::kCardinal)}},
        {2, kNormalizado, {segmentoNumero(leiaute_cmbsmd::kNumero, TCampoIndice::kCardinal)}},
        {3, kNormalizado, {segmentoNumero(leiaute_cmbsmd::kDataFechamento, TCampoIndice::kCardinal), segmentoNumero(leiaute_cmbsmd::kCodigoProduto, TCampoIndice::kCardinal)}},
    },
    1};

const TDefinicaoTabela TPersistenciaTanque::kDefinicao = {
    {
        {1, kNormalizado, {segmentoNumero(leiaute_cmbspt::kNumero, TCampoIndice::kCardinal)}},
        {2, kNormalizado, {segmentoNumero(leiaute_cmbspt::kMovimento, TCampoIndice::kCardinal)}},
    },
    2};

const TDefinicaoTabela TPersistenciaVolumeVenda::kDefinicao = {
    {
        {1, kNormalizado, {segmentoNumero(leiaute_cmbsvv::kTanque, TCampoIndice::kCardinal)}},
    },
    1};
