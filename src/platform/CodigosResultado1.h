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

// What a code means, in a few words, for whoever reads a report of the files
// (the messages to the peers are the per-file driver's own texts); empty for
// a number that is no code.
inline const char* significado(int32_t codigo) {
  switch (codigo) {
    case kDadosNaoCarregados: return "dados da empresa não carregados";
    case kTabelasNaoAbertas: return "escrituração impossível agora, tentada de novo no próximo ciclo";
    case kGravado: return "escriturado";
    case kEmpresaSemSped: return "empresa não configurada para SPED";
    case kNaoEnquadrado: return "não se enquadra no processo: nenhum tratador aceita o arquivo";
    case kSemHistorico: return "histórico do documento não carregado";
    case kInvalido: return "documento inválido ou maior que o limite";
    case kChaveDiferente: return "a chave do arquivo não confere com as palavras de Instalacao.ini";
    case kSemFechamento: return "sem o registro de fechamento 9999";
    case kExclusaoGravada: return "exclusão escriturada";
    case kNaoSobrepor: return "lançamento que não pode ser sobreposto, ou já conferido";
    case kArquivoVazio: return "arquivo vazio";
    case kExcecao: return "erro inesperado no processamento (o log diz qual)";
    case kExcluidoAntes: return "lançamento excluído anteriormente";
    case kRastreioIndisponivel: return "rastreio de alterações da empresa indisponível";
    case kDataBloqueioAusente: return "'Observar Data Bloqueio' sem data de bloqueio informada";
    case kFaltaMemoria: return "falta de memória";
    case kSemIdUnico: return "ID_UNICO do registro 0000 vazio";
    case kArquivoEmUso: return "arquivo ainda em gravação por outro programa";
    case kInstalacaoComDefeito: return "instalação com defeito (o log diz qual)";
    default: return "";
  }
}
}  // namespace resultado
