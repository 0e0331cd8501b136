// The result codes of one import file, the one list every folder uses: the
// per-file driver, the document and movement drivers and the company data.
#pragma once

#include <cstdint>

namespace resultado {
constexpr int32_t kDadosNaoCarregados = 0;
constexpr int32_t kTabelasNaoAbertas = 1;  // retried in the next cycle
constexpr int32_t kGravado = 2;
constexpr int32_t kEmpresaSemSped = 3;
constexpr int32_t kNaoEnquadrado = 4;  // no handler takes the file; it stays
constexpr int32_t kSemHistorico = 5;
constexpr int32_t kInvalido = 6;
constexpr int32_t kChaveDiferente = 7;
constexpr int32_t kSemFechamento = 8;
constexpr int32_t kExclusaoGravada = 9;
constexpr int32_t kNaoSobrepor = 11;
constexpr int32_t kArquivoVazio = 12;
constexpr int32_t kExcecao = 13;
constexpr int32_t kExcluidoAntes = 14;
constexpr int32_t kRastreioIndisponivel = 15;  // stays; the cycle goes on
constexpr int32_t kDataBloqueioAusente = 16;
constexpr int32_t kFaltaMemoria = 17;
constexpr int32_t kSemIdUnico = 18;
// Another program still writes the file: it stays, untouched and without a
// message, for a later cycle.
constexpr int32_t kArquivoEmUso = 19;
// A setting or table of the installation cannot be read (Instalacao.ini,
// CONFINT.PD, EMPRESAS.PD): a fault of the installation, not of the file,
// which stays, without a message, until it is repaired.
constexpr int32_t kInstalacaoComDefeito = 20;
}  // namespace resultado
