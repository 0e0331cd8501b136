#include "TCatalogoTabelas1.h"

#include "TPersistenciaFornecedor1.h"

const TDefinicaoTabela TPersistenciaAjusteIcms::kDefinicao = {
    {
        {1, kNormalizado, {{2, TCampoIndice::kCardinal, 0}}},
        {3, kNormalizado, {{6, TCampoIndice::kCardinal, 0}}},
    },
    1};
TPersistenciaAjusteIcms::TPersistenciaAjusteIcms(const std::string& pasta, const std::string& nome,
                                                 int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

const TDefinicaoTabela TPersistenciaBico::kDefinicao = {
    {
        {1, kNormalizado, {{2, TCampoIndice::kCardinal, 0}, {6, TCampoIndice::kCardinal, 0}}},
        {2, kNormalizado, {{2, TCampoIndice::kCardinal, 0}}},
    },
    2};
TPersistenciaBico::TPersistenciaBico(const std::string& pasta, const std::string& nome,
                                     int32_t tamanhoRegistro)
    : TPersistencia(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

const TDefinicaoTabela TPersistenciaBomba::kDefinicao = {
    {
        {1, kNormalizado, {{6, TCampoIndice::kTexto, 40}}},
        {2, kNormalizado, {{2, TCampoIndice::kCardinal, 0}}},
    },
    1};
TPersistenciaBomba::TPersistenciaBomba(const std::string& pasta, const std::string& nome,
                                       int32_t tamanhoRegistro)
    : TPersistencia(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

const TDefinicaoTabela TPersistenciaCliente::kDefinicao = {
    {
        {1, kNormalizado, {{6, TCampoIndice::kTexto, 111}}},
        {2, kNormalizado, {{228, TCampoIndice::kTexto, 20}}},
        {3, kNormalizado, {{248, TCampoIndice::kTexto, 17}}},
        {4, kNormalizado, {{265, TCampoIndice::kTexto, 20}}},
        {5, kNormalizado, {{893, TCampoIndice::kTexto, 18}}},
        {6, kNormalizado, {{756, TCampoIndice::kTexto, 5}}},
    },
    2};
TPersistenciaCliente::TPersistenciaCliente(const std::string& pasta, const std::string& nome,
                                           int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

const TDefinicaoTabela TPersistenciaCupomFiscalReferenciado::kDefinicao = {
    {
        {1, kNormalizado, {{2, TCampoIndice::kInteiro, 0}}},
    },
    1};
TPersistenciaCupomFiscalReferenciado::TPersistenciaCupomFiscalReferenciado(
    const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

const TDefinicaoTabela TPersistenciaDetLancamentoComum::kDefinicao = {
    {
        {1, kNormalizado, {{2, TCampoIndice::kCardinal, 0}}},
    },
    1};
TPersistenciaDetLancamentoComum::TPersistenciaDetLancamentoComum(const std::string& pasta, const std::string& nome,
                                                                 int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

const TDefinicaoTabela TPersistenciaDetalItemEntrada::kDefinicao = {
    {
        {1, kNormalizado, {{2, TCampoIndice::kCardinal, 0}}},
        {2, kNormalizado, {{2, TCampoIndice::kCardinal, 0}, {6, TCampoIndice::kWord, 0}}},
    },
    1};
TPersistenciaDetalItemEntrada::TPersistenciaDetalItemEntrada(const std::string& pasta, const std::string& nome,
                                                             int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

const TDefinicaoTabela TPersistenciaDetalItemEntradaSped::kDefinicao = {
    {
        {1, kNormalizado, {{2, TCampoIndice::kCardinal, 0}}},
        {2, kNormalizado, {{8, TCampoIndice::kCardinal, 0}}},
    },
    1};
TPersistenciaDetalItemEntradaSped::TPersistenciaDetalItemEntradaSped(const std::string& pasta, const std::string& nome,
                                                                     int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

const TDefinicaoTabela TPersistenciaDetalItemSaida::kDefinicao = {
    {
        {1, kNormalizado, {{2, TCampoIndice::kCardinal, 0}}},
        {2, kNormalizado, {{167, TCampoIndice::kTexto, 3}, {6, TCampoIndice::kWord, 0}}},
    },
    1};
TPersistenciaDetalItemSaida::TPersistenciaDetalItemSaida(const std::string& pasta, const std::string& nome,
                                                         int32_t tamanhoRegistro)
    : TPersistencia(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

const TDefinicaoTabela TPersistenciaDetalItemSaidaSped::kDefinicao = {
    {
        {1, kNormalizado, {{2, TCampoIndice::kCardinal, 0}}},
        {2, kNormalizado, {{6, TCampoIndice::kCardinal, 0}}},
        {3, kNormalizado, {{12, TCampoIndice::kCardinal, 0}}},
    },
    1};
TPersistenciaDetalItemSaidaSped::TPersistenciaDetalItemSaidaSped(const std::string& pasta, const std::string& nome,
                                                                 int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

const TDefinicaoTabela TPersistenciaDetalItemServico::kDefinicao = {
    {
        {1, kNormalizado, {{2, TCampoIndice::kTexto, 10}}},
        {2, kNormalizado, {{13, TCampoIndice::kCardinal, 0}, {2, TCampoIndice::kTexto, 10}}},
    },
    1};
TPersistenciaDetalItemServico::TPersistenciaDetalItemServico(const std::string& pasta, const std::string& nome,
                                                             int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

const TDefinicaoTabela TPersistenciaDocArrecadacaoReferenciado::kDefinicao = {
    {
        {1, kNormalizado, {{2, TCampoIndice::kInteiro, 0}}},
    },
    1};
TPersistenciaDocArrecadacaoReferenciado::TPersistenciaDocArrecadacaoReferenciado(
    const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

const TDefinicaoTabela TPersistenciaDocFiscalReferenciado::kDefinicao = {
    {
        {1, kNormalizado, {{2, TCampoIndice::kInteiro, 0}}},
    },
    1};
TPersistenciaDocFiscalReferenciado::TPersistenciaDocFiscalReferenciado(
    const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

const TDefinicaoTabela TPersistenciaEntrada::kDefinicao = {
    {
        {1, kNormalizado, {{12, TCampoIndice::kCardinal, 0}}},
        {3, kNormalizado, {{388, TCampoIndice::kCardinal, 0}}},
        {2,
         kNormalizado,
         {{7, TCampoIndice::kCardinal, 0},
          {40, TCampoIndice::kCardinal, 0},
          {45, TCampoIndice::kCardinal, 0}}},
        {6,
         kNormalizado,
         {{7, TCampoIndice::kCardinal, 0},
          {29, TCampoIndice::kTexto, 8},
          {40, TCampoIndice::kCardinal, 0},
          {45, TCampoIndice::kCardinal, 0}}},
    },
    6};
TPersistenciaEntrada::TPersistenciaEntrada(const std::string& pasta, const std::string& nome,
                                           int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

const TDefinicaoTabela TPersistenciaFatorConversao::kDefinicao = {
    {
        {1, kNormalizado, {{2, TCampoIndice::kCardinal, 0}}},
        {2, kSemNormalizacao, {{2, TCampoIndice::kCardinal, 0}, {6, TCampoIndice::kTexto, 10}}},
    },
    2};
TPersistenciaFatorConversao::TPersistenciaFatorConversao(const std::string& pasta, const std::string& nome,
                                                         int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

const TDefinicaoTabela TPersistenciaFaturamento::kDefinicao = {
    {
        {1, kNormalizado, {{2, TCampoIndice::kCardinal, 0}}},
        {2, kNormalizado, {{29, TCampoIndice::kCardinal, 0}}},
    },
    1};
TPersistenciaFaturamento::TPersistenciaFaturamento(const std::string& pasta, const std::string& nome,
                                                   int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

const TDefinicaoTabela TPersistenciaFornecedor::kDefinicao = {
    {
        {1, kNormalizado, {{6, TCampoIndice::kTexto, 111}}},
        {2, kNormalizado, {{228, TCampoIndice::kTexto, 20}}},
        {3, kNormalizado, {{248, TCampoIndice::kTexto, 17}}},
        {4, kNormalizado, {{265, TCampoIndice::kTexto, 20}}},
        {5, kNormalizado, {{866, TCampoIndice::kTexto, 18}}},
        {6, kNormalizado, {{729, TCampoIndice::kTexto, 5}}},
    },
    2};

const TDefinicaoTabela TPersistenciaInformacaoComplInventario::kDefinicao = {
    {
        {1,
         kNormalizado,
         {{2, TCampoIndice::kCardinal, 0},
          {6, TCampoIndice::kTexto, 5},
          {27, TCampoIndice::kWord, 0}}},
        {2, kNormalizado, {{2, TCampoIndice::kCardinal, 0}, {27, TCampoIndice::kWord, 0}}},
    },
    1};
TPersistenciaInformacaoComplInventario::TPersistenciaInformacaoComplInventario(
    const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro)
    : TPersistencia(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

const TDefinicaoTabela TPersistenciaInformacaoComplementar::kDefinicao = {
    {
        {1, kNormalizado, {{2, TCampoIndice::kTexto, 25}}},
    },
    1};
TPersistenciaInformacaoComplementar::TPersistenciaInformacaoComplementar(
    const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro)
    : TPersistencia(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

const TDefinicaoTabela TPersistenciaInformacaoComplementarSped::kDefinicao = {
    {
        {1, kNormalizado, {{6, TCampoIndice::kCardinal, 0}}},
    },
    1};
TPersistenciaInformacaoComplementarSped::TPersistenciaInformacaoComplementarSped(
    const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

const TDefinicaoTabela TPersistenciaInventario::kDefinicao = {
    {
        {1, kNormalizado, {{6, TCampoIndice::kCardinal, 0}}},
        {2,
         kNormalizado,
         {{6, TCampoIndice::kCardinal, 0},
          {38, TCampoIndice::kTexto, 2},
          {59, TCampoIndice::kCardinal, 0},
          {65, TCampoIndice::kTexto, 2}}},
    },
    1};
TPersistenciaInventario::TPersistenciaInventario(const std::string& pasta, const std::string& nome,
                                                 int32_t tamanhoRegistro)
    : TPersistencia(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

const TDefinicaoTabela TPersistenciaLacre::kDefinicao = {
    {
        {1, kNormalizado, {{2, TCampoIndice::kCardinal, 0}}},
        {2, kNormalizado, {{2, TCampoIndice::kCardinal, 0}, {6, TCampoIndice::kCardinal, 0}}},
        {3, kNormalizado, {{10, TCampoIndice::kTexto, 40}}},
        {4,
         kNormalizado,
         {{2, TCampoIndice::kCardinal, 0},
          {6, TCampoIndice::kCardinal, 0},
          {10, TCampoIndice::kTexto, 40}}},
    },
    1};
TPersistenciaLacre::TPersistenciaLacre(const std::string& pasta, const std::string& nome,
                                       int32_t tamanhoRegistro)
    : TPersistencia(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

const TDefinicaoTabela TPersistenciaMovimentoCombustivel::kDefinicao = {
    {
        {1, kNormalizado, {{6, TCampoIndice::kCardinal, 0}, {10, TCampoIndice::kCardinal, 0}}},
        {2, kNormalizado, {{2, TCampoIndice::kCardinal, 0}}},
        {3, kNormalizado, {{10, TCampoIndice::kCardinal, 0}, {6, TCampoIndice::kCardinal, 0}}},
    },
    1};
TPersistenciaMovimentoCombustivel::TPersistenciaMovimentoCombustivel(const std::string& pasta, const std::string& nome,
                                                                     int32_t tamanhoRegistro)
    : TPersistencia(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

const TDefinicaoTabela TPersistenciaNaturezaOperacao::kDefinicao = {
    {
        {1, kNormalizado, {{2, TCampoIndice::kTexto, 10}}},
        {2, kNormalizado, {{12, TCampoIndice::kTexto, 50}}},
    },
    1};
TPersistenciaNaturezaOperacao::TPersistenciaNaturezaOperacao(const std::string& pasta, const std::string& nome,
                                                             int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

const TDefinicaoTabela TPersistenciaObservacao::kDefinicao = {
    {
        {1, kNormalizado, {{6, TCampoIndice::kTexto, 71}}},
    },
    1};
TPersistenciaObservacao::TPersistenciaObservacao(const std::string& pasta, const std::string& nome,
                                                 int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

const TDefinicaoTabela TPersistenciaObservacaoDocumento::kDefinicao = {
    {
        {1, kNormalizado, {{6, TCampoIndice::kInteiro, 0}}},
    },
    1};
TPersistenciaObservacaoDocumento::TPersistenciaObservacaoDocumento(const std::string& pasta, const std::string& nome,
                                                                   int32_t tamanhoRegistro)
    : TPersistencia(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

const TDefinicaoTabela TPersistenciaOperacaoCartao::kDefinicao = {
    {
        {1, kNormalizado, {{2, TCampoIndice::kCardinal, 0}}},
        {2, kNormalizado, {{2, TCampoIndice::kCardinal, 0}, {6, TCampoIndice::kCardinal, 0}}},
    },
    2};
TPersistenciaOperacaoCartao::TPersistenciaOperacaoCartao(const std::string& pasta, const std::string& nome,
                                                         int32_t tamanhoRegistro)
    : TPersistencia(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

const TDefinicaoTabela TPersistenciaProcessoReferenciado::kDefinicao = {
    {
        {1, kNormalizado, {{2, TCampoIndice::kInteiro, 0}}},
    },
    1};
TPersistenciaProcessoReferenciado::TPersistenciaProcessoReferenciado(const std::string& pasta, const std::string& nome,
                                                                     int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

const TDefinicaoTabela TPersistenciaProduto::kDefinicao = {
    {
        {1, kNormalizado, {{6, TCampoIndice::kTexto, 65}}},
        {2, kNormalizado, {{71, TCampoIndice::kTexto, 20}}},
        {3, kNormalizado, {{368, TCampoIndice::kTexto, 121}}},
        {4, kNormalizado, {{368, TCampoIndice::kTexto, 121}, {71, TCampoIndice::kTexto, 20}}},
        {5, kNormalizado, {{209, TCampoIndice::kTexto, 25}}},
        {6, kNormalizado, {{2, TCampoIndice::kCardinal, 0}}},
    },
    1};
TPersistenciaProduto::TPersistenciaProduto(const std::string& pasta, const std::string& nome,
                                           int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

const TDefinicaoTabela TPersistenciaProdutoPisCofins::kDefinicao = {
    {
        {1, kNormalizado, {{2, TCampoIndice::kCardinal, 0}}},
        {2, kNormalizado, {{2, TCampoIndice::kCardinal, 0}, {6, TCampoIndice::kCardinal, 0}}},
    },
    1};
TPersistenciaProdutoPisCofins::TPersistenciaProdutoPisCofins(const std::string& pasta, const std::string& nome,
                                                             int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

const TDefinicaoTabela TPersistenciaProdutoSimplesNacional::kDefinicao = {
    {
        {1, kNormalizado, {{10, TCampoIndice::kCardinal, 0}}},
        {2, kNormalizado, {{6, TCampoIndice::kCardinal, 0}}},
        {3,
         kNormalizado,
         {{6, TCampoIndice::kCardinal, 0},
          {10, TCampoIndice::kCardinal, 0},
          {15, TCampoIndice::kTexto, 3},
          {19, TCampoIndice::kTexto, 3}}},
        {4,
         kNormalizado,
         {{19, TCampoIndice::kCardinal, 0},
          {10, TCampoIndice::kCardinal, 0},
          {15, TCampoIndice::kTexto, 3},
          {25, TCampoIndice::kByte, 0}}},
    },
    2};
TPersistenciaProdutoSimplesNacional::TPersistenciaProdutoSimplesNacional(
    const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

const TDefinicaoTabela TPersistenciaRendimentoPago::kDefinicao = {
    {
        {1, kNormalizado, {{6, TCampoIndice::kCardinal, 0}}},
        {2, kNormalizado, {{14, TCampoIndice::kCardinal, 0}, {6, TCampoIndice::kCardinal, 0}}},
        {3, kNormalizado, {{14, TCampoIndice::kCardinal, 0}}},
        {4, kNormalizado, {{18, TCampoIndice::kCardinal, 0}}},
        {5, kNormalizado, {{299, TCampoIndice::kCardinal, 0}, {6, TCampoIndice::kCardinal, 0}}},
        {6,
         kNormalizado,
         {{10, TCampoIndice::kCardinal, 0},
          {244, TCampoIndice::kCardinal, 0},
          {18, TCampoIndice::kCardinal, 0}}},
    },
    6};
TPersistenciaRendimentoPago::TPersistenciaRendimentoPago(const std::string& pasta, const std::string& nome,
                                                         int32_t tamanhoRegistro)
    : TPersistencia(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

// The digit segments of length 0 take no bytes and add nothing to the key
// width, but each adds the text of the value 0, "0", to the key.
const TDefinicaoTabela TPersistenciaRendimentoPagoRetencao::kDefinicao = {
    {
        {1, kNormalizado, {{4, TCampoIndice::kCardinal, 0}}},
        {2, kNormalizado, {{4, TCampoIndice::kCardinal, 0}, {13, TCampoIndice::kByteLargo, 0}}},
        {3, kNormalizado, {{8, TCampoIndice::kCardinal, 0}, {13, TCampoIndice::kByteLargo, 0}}},
    },
    1};
TPersistenciaRendimentoPagoRetencao::TPersistenciaRendimentoPagoRetencao(
    const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro)
    : TPersistencia(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

const TDefinicaoTabela TPersistenciaRetencao::kDefinicao = {
    {
        {1, kNormalizado, {{2, TCampoIndice::kCardinal, 0}}},
        {2, kNormalizado, {{2, TCampoIndice::kCardinal, 0}, {7, TCampoIndice::kTexto, 2}}},
    },
    1};
TPersistenciaRetencao::TPersistenciaRetencao(const std::string& pasta, const std::string& nome,
                                             int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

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
TPersistenciaSaida::TPersistenciaSaida(const std::string& pasta, const std::string& nome,
                                       int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

const TDefinicaoTabela TPersistenciaTanque::kDefinicao = {
    {
        {1, kNormalizado, {{2, TCampoIndice::kCardinal, 0}}},
        {2, kNormalizado, {{6, TCampoIndice::kCardinal, 0}}},
    },
    2};
TPersistenciaTanque::TPersistenciaTanque(const std::string& pasta, const std::string& nome,
                                         int32_t tamanhoRegistro)
    : TPersistencia(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

const TDefinicaoTabela TPersistenciaUnidade::kDefinicao = {
    {
        {1, kSemNormalizacao, {{2, TCampoIndice::kTexto, 10}}},
        {2, kNormalizado, {{12, TCampoIndice::kTexto, 50}}},
    },
    1};
TPersistenciaUnidade::TPersistenciaUnidade(const std::string& pasta, const std::string& nome,
                                           int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

const TDefinicaoTabela TPersistenciaVolumeVenda::kDefinicao = {
    {
        {1, kNormalizado, {{2, TCampoIndice::kCardinal, 0}}},
    },
    1};
TPersistenciaVolumeVenda::TPersistenciaVolumeVenda(const std::string& pasta, const std::string& nome,
                                                   int32_t tamanhoRegistro)
    : TPersistencia(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

