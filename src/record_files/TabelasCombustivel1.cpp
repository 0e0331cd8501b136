#include "TabelasCombustivel1.h"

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

const TDefinicaoTabela TPersistenciaMovimentoCombustivel::kDefinicao = {
    {
        {1, kNormalizado, {{6, TCampoIndice::kCardinal, 0}, {10, TCampoIndice::kCardinal, 0}}},
        {2, kNormalizado, {{2, TCampoIndice::kCardinal, 0}}},
        {3, kNormalizado, {{10, TCampoIndice::kCardinal, 0}, {6, TCampoIndice::kCardinal, 0}}},
    },
    1};

const TDefinicaoTabela TPersistenciaTanque::kDefinicao = {
    {
        {1, kNormalizado, {{2, TCampoIndice::kCardinal, 0}}},
        {2, kNormalizado, {{6, TCampoIndice::kCardinal, 0}}},
    },
    2};

const TDefinicaoTabela TPersistenciaVolumeVenda::kDefinicao = {
    {
        {1, kNormalizado, {{2, TCampoIndice::kCardinal, 0}}},
    },
    1};
