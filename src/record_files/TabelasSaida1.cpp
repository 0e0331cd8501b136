#include "TabelasSaida1.h"

const TDefinicaoTabela TPersistenciaSaida::kDefinicao = {
    {
        {1, kNormalizado, {{36, TCampoIndice::kCardinal, 0}}},
        {3, kNormalizado, {{41, TCampoIndice::kCardinal, 0}, {27, TCampoIndice::kCardinal, 0}}},
        {4, kNormalizado, {{494, TCampoIndice::kCardinal, 0}}},
        {6,
         kNormalizado,
         {{36, TCampoIndice::kCardinal, 0},
          {7, TCampoIndice::kByte, 0},
          {27, TCampoIndice::kCardinal, 0},
          {50, TCampoIndice::kCardinal, 0}}},
        {7,
         kNormalizado,
         {{731, TCampoIndice::kByte, 0},
          {812, TCampoIndice::kCardinal, 0},
          {36, TCampoIndice::kCardinal, 0}}},
        {8,
         kNormalizado,
         {{731, TCampoIndice::kByte, 0},
          {16, TCampoIndice::kTexto, 8},
          {27, TCampoIndice::kCardinal, 0},
          {385, TCampoIndice::kCardinal, 0},
          {50, TCampoIndice::kCardinal, 0}}},
        {9,
         kNormalizado,
         {{731, TCampoIndice::kByte, 0},
          {16, TCampoIndice::kTexto, 8},
          {27, TCampoIndice::kCardinal, 0},
          {385, TCampoIndice::kTexto, 4}}},
        {10,
         kNormalizado,
         {{731, TCampoIndice::kByte, 0},
          {16, TCampoIndice::kTexto, 8},
          {36, TCampoIndice::kCardinal, 0},
          {27, TCampoIndice::kCardinal, 0}}},
        {11, kNormalizado, {{27, TCampoIndice::kCardinal, 0}}},
        {12,
         kNormalizado,
         {{731, TCampoIndice::kByte, 0},
          {27, TCampoIndice::kCardinal, 0},
          {385, TCampoIndice::kTexto, 4}}},
    },
    8};

const TDefinicaoTabela TPersistenciaDetalItemSaida::kDefinicao = {
    {
        {1, kNormalizado, {{2, TCampoIndice::kCardinal, 0}}},
        {2, kNormalizado, {{167, TCampoIndice::kTexto, 3}, {6, TCampoIndice::kWord, 0}}},
    },
    1};

const TDefinicaoTabela TPersistenciaDetalItemSaidaSped::kDefinicao = {
    {
        {1, kNormalizado, {{2, TCampoIndice::kCardinal, 0}}},
        {2, kNormalizado, {{6, TCampoIndice::kCardinal, 0}}},
        {3, kNormalizado, {{12, TCampoIndice::kCardinal, 0}}},
    },
    1};
