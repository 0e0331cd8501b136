// Document consistency checks of the EFD file: a C100 against its items,
// their combinations and its analytic totals.
#include <algorithm>
#include <cmath>
#include <string_view>
#include <typeinfo>

#include "Numeros1.h"
#include "TArquivoIcms1.h"
#include "TIcmsC1.h"
#include "TextoAnsi1.h"

namespace {

// The combination table of one document has this many entries.
constexpr size_t kMaximoCombinacoes = 1000;

// ValidarDocumento throws this text as an exception when a document needs a 1001st combination; it
// is not added to the message list there.
const char* const kMuitasCombinacoes = "Muitas combinações de CST, CFOP e Aliquota de ICMS diferentes";
// Ends in a space because the label of the repeated field is appended directly; C171, C174 and
// C175 share it.
const char* const kRepetidoNoCampo =
    "Não podem ser informados para um mesmo documento fiscal, dois ou mais registros com o mesmo conteúdo no campo ";
// Middle piece of the C190 messages: the name of the summed field goes before it and the label of
// the compared value after it, so the spaces at both ends must stay.
const char* const kMesmaCombinacao = " do registro C170 de mesma combinação de CST, CFOP e Alíquota. Valor C170 ";

// Field positions (field number - 1) read by these checks, by name in the layouts.
namespace c100 {
constexpr int32_t kIND_EMIT = TIcmsC100::kIND_EMIT;
constexpr int32_t kCOD_MOD = TIcmsC100::kCOD_MOD;
constexpr int32_t kDT_DOC = TIcmsC100::kDT_DOC;
// Looked up by name at compile time, so a field inserted earlier in the layout moves this position
// along with it and no number needs editing here.
constexpr int32_t kVL_DOC = posicao(kCamposC100, "VL_DOC");
constexpr int32_t kVL_DESC = posicao(kCamposC100, "VL_DESC");
constexpr int32_t kVL_MERC = posicao(kCamposC100, "VL_MERC");
// Extension field of the extended layout, found by name: the IPI of a return,
// the opening value of the item total. A plain EFD C100 has no such field.
constexpr std::string_view kDEVOLUCAO_IPI = "DEVOLUCAO_IPI";
}  // namespace c100

namespace c170 {
constexpr int32_t kVL_ITEM = TIcmsC170::kVL_ITEM;
constexpr int32_t kVL_DESC = posicao(kCamposC170, "VL_DESC");
constexpr int32_t kCST_ICMS = TIcmsC170::kCST_ICMS;
constexpr int32_t kCFOP = posicao(kCamposC170, "CFOP");
constexpr int32_t kVL_BC_ICMS = TIcmsC170::kVL_BC_ICMS;
constexpr int32_t kALIQ_ICMS = TIcmsC170::kALIQ_ICMS;
constexpr int32_t kVL_ICMS = TIcmsC170::kVL_ICMS;
constexpr int32_t kVL_BC_ICMS_ST = posicao(kCamposC170, "VL_BC_ICMS_ST");
constexpr int32_t kVL_ICMS_ST = posicao(kCamposC170, "VL_ICMS_ST");
}  // namespace c170

constexpr int32_t kC171_NUM_TANQUE = posicao(kCamposC171, "NUM_TANQUE");
constexpr int32_t kC173_LOTE_MED = posicao(kCamposC173, "LOTE_MED");
constexpr int32_t kC173_QTD_ITEM = posicao(kCamposC173, "QTD_ITEM");
constexpr int32_t kC173_DT_FAB = posicao(kCamposC173, "DT_FAB");
constexpr int32_t kC173_DT_VAL = posicao(kCamposC173, "DT_VAL");
constexpr int32_t kC174_NUM_ARM = posicao(kCamposC174, "NUM_ARM");
constexpr int32_t kC175_IND_VEIC_OPER = TIcmsC175::kIND_VEIC_OPER;
constexpr int32_t kC175_CNPJ = posicao(kCamposC175, "CNPJ");
constexpr int32_t kC175_UF = posicao(kCamposC175, "UF");
constexpr int32_t kC175_CHASSI_VEIC = posicao(kCamposC175, "CHASSI_VEIC");
constexpr int32_t kC176_DT_ULT_E = posicao(kCamposC176, "DT_ULT_E");

namespace c190 {
// These constants repeat names of c170 but are positions in the C190 layout. All are plain
// int32_t, so a mixed-up namespace would still compile and would read a different field.
constexpr int32_t kCST_ICMS = posicao(kCamposC190, "CST_ICMS");
constexpr int32_t kCFOP = posicao(kCamposC190, "CFOP");
constexpr int32_t kALIQ_ICMS = posicao(kCamposC190, "ALIQ_ICMS");
constexpr int32_t kVL_OPR = posicao(kCamposC190, "VL_OPR");
constexpr int32_t kVL_BC_ICMS = posicao(kCamposC190, "VL_BC_ICMS");
constexpr int32_t kVL_ICMS = posicao(kCamposC190, "VL_ICMS");
constexpr int32_t kVL_BC_ICMS_ST = posicao(kCamposC190, "VL_BC_ICMS_ST");
constexpr int32_t kVL_ICMS_ST = posicao(kCamposC190, "VL_ICMS_ST");
constexpr int32_t kVL_RED_BC = posicao(kCamposC190, "VL_RED_BC");
}  // namespace c190

// The items of one document that share CST, CFOP and rate, added up. The
// texts are kept whole, so two codes that share a prefix never merge.
struct TotalCombinacao {
  // The sums start at zero because ValidarDocumento creates an entry with its three keys only and
  // then adds the item that caused it, through the same lines as every later item.
  double VL_BC_ICMS = 0;
  double VL_ICMS = 0;
  double VL_BC_ICMS_ST = 0;
  double VL_ICMS_ST = 0;
  double VL_ITEM = 0;
  double VL_DESC = 0;
  double Aliquota = 0;
  std::string CFOP;
  std::string CST;

  // The rate is compared as a number and without tolerance, so 17.99 and 18 are two combinations.
  // The same test groups the C170 items and later finds their C190, which keeps both sides on one
  // definition of equality.
  bool Mesma(const std::string& cst, const std::string& cfop, double aliquota) const {
    return Aliquota == aliquota && textosIguaisAnsi(CST, cst) && textosIguaisAnsi(CFOP, cfop);
  }
};

// The register's extension field of that name; none when its layout has no such field.
const TCampo* campoExtra(const TReg& registro, std::string_view nome) {
  // Whatever the field list holds beyond the declared fields is an extension: 31 in the list
  // against 29 declared gives two, read at kPrimeiroExtra and kPrimeiroExtra + 1. With no surplus
  // the loop does not run.
  const int32_t extras = registro.GetQuantidadeCamposLista() - registro.GetQuantidadeCampos();
  for (int32_t k = 0; k < extras; ++k) {
    const TCampo* campo = registro.GetCampo(TReg::kPrimeiroExtra + k);
    if (campo->GetNome() == nome) return campo;
  }
  // Callers must test for null; ValidarDocumento then opens the item total with 0.
  return nullptr;
}

// Appends one error, owned by the list from then on. Without a field the message has an empty
// field name and number 0, which suits findings about a whole register or several fields. It does
// not know gerarMensagens, so a caller that wants silence must test that first.
void adicionar(TListaMensagens& mensagens, const std::string& registro, int32_t linha, const std::string& texto,
               const TCampo* campo = nullptr) {
  mensagens.push_back(std::make_unique<TMensagemValidacao>(TMensagemValidacao::kTipoErro, registro, linha, texto,
                                                           campo ? campo->GetNome() : std::string(),
                                                           campo ? campo->GetNumero() : 0));
}

}  // namespace

// Collects the C170 registers below the register at indice, in file order, and sets total to the
// sum of their VL_ITEM. The caller owns the vector but not the registers it points to. Nothing
// found gives an empty vector and 0, not null. Unlike ValidarDocumento, it does not add
// DEVOLUCAO_IPI to the sum.
std::unique_ptr<std::vector<TReg*>> TArquivoIcms::ListarItens(int32_t indice, double& total) {
  auto itens = std::make_unique<std::vector<TReg*>>();
  total = 0;
  const uint8_t nivel = GetRegistro(indice)->GetNivel();
  // Children are recognised by depth: the walk ends at the first register that is not deeper than
  // the starting one, so the items of the next document are never included.
  for (int32_t j = indice + 1; j < GetQuantidadeRegistros() && GetRegistro(j)->GetNivel() > nivel; ++j) {
    TReg* registro = GetRegistro(j);
    if (!textoIgual(registro->GetCodigoRegistro(), "C170")) continue;
    total += GetCampo(j, c170::kVL_ITEM)->GetValorDouble();
    itens->push_back(registro);
  }
  return itens;
}

// Returns true when the rule is broken, with or without messages. Two opposite rules share one
// scan: model 55 with IND_EMIT 0 must have no C170, while other documents must have at least one.
// The register at indice has to be a C100, because the fields are read by C100 positions.
bool TArquivoIcms::ValidarEmissaoPropria(int32_t indice, bool gerarMensagens) {
  const TReg& documento = *GetRegistro(indice);
  const bool nfePropria = GetCampo(indice, c100::kCOD_MOD)->GetValorSemFormatacao() == "55" &&
                          GetCampo(indice, c100::kIND_EMIT)->GetValorSemFormatacao() == "0";
  for (int32_t j = indice + 1; j < GetQuantidadeRegistros(); ++j) {
    const TReg& registro = *GetRegistro(j);
    // The document ended before a C170 appeared: right for an own NF-e, a missing detail for the
    // others.
    if (registro.GetNivel() <= documento.GetNivel()) {
      if (nfePropria) return false;
      if (gerarMensagens)
        adicionar(GetMensagens(), documento.GetCodigoRegistro(), documento.GetNumeroLinha(),
                  "Deve apresentar detalhamento de itens (Registros C170)");
      return true;
    }
    if (textoIgual(registro.GetCodigoRegistro(), "C170")) {
      // The first C170 settles both rules, so the remaining children need not be read.
      if (!nfePropria) return false;
      if (gerarMensagens)
        adicionar(GetMensagens(), documento.GetCodigoRegistro(), documento.GetNumeroLinha(),
                  "Notas Fiscais Eletrônicas - NF-e de emissão própria: regra geral, devem ser apresentados "
                  "somente os registros C100 e C190.");
      return true;
    }
  }
  return false;
}

// Walks the children once to check them and gather totals, then compares those totals with the
// C100 and C190 values. With gerarMensagens false, the total comparisons stop at the first
// difference and return true; with it true they add messages and the result is false, so the
// caller must read the list. A register other than C100 also gives false. More than 1000
// combinations throw.
bool TArquivoIcms::ValidarDocumento(int32_t indice, bool gerarMensagens) {
  TReg& documento = *GetRegistro(indice);
  if (!textoIgual(documento.GetCodigoRegistro(), "C100")) return false;
  TListaMensagens& mensagens = GetMensagens();
  const std::string& codigo = documento.GetCodigoRegistro();
  const int32_t linha = documento.GetNumeroLinha();
  const uint8_t nivel = documento.GetNivel();

  const TCampo* dtDoc = GetCampo(indice, c100::kDT_DOC);
  const int32_t dataDocumento = dtDoc->GetValorInteiro();
  const double vlMerc = GetCampo(indice, c100::kVL_MERC)->GetValorDouble();
  const double vlDoc = GetCampo(indice, c100::kVL_DOC)->GetValorDouble();
  const double vlDesc = GetCampo(indice, c100::kVL_DESC)->GetValorDouble();
  const TCampo* devolucaoIpi = campoExtra(documento, c100::kDEVOLUCAO_IPI);
  // The returned IPI opens the sum: items of 1000 and an IPI of 50 must match a VL_MERC of 1050.
  // Without the field the items alone must match.
  double totalItens = devolucaoIpi ? devolucaoIpi->GetValorDouble() : 0.0;
  double totalOperacoes = 0;
  const std::string fraseData = dtDoc->GetDescricao() + " do registro '" + "C100" + "'";

  std::vector<TotalCombinacao> combinacoes;
  // Values already seen, kept for this call only, so the same tank, batch, weapon or chassis in
  // another document is no repetition.
  TStringList tanques(true), lotes(true), armas(true), chassis(true);
  bool possuiItens = false;
  int32_t primeiroC190 = -1;

  int32_t fim = indice + 1;
  // fim is declared outside the loop because the C190 passes below reuse it as their limit; it
  // ends one past the last child. The depth test also takes in the children of the items.
  for (; fim < GetQuantidadeRegistros() && GetRegistro(fim)->GetNivel() > nivel; ++fim) {
    const int32_t j = fim;
    const std::string& filho = GetRegistro(j)->GetCodigoRegistro();
    if (textoIgual(filho, "C170")) {
      possuiItens = true;
      const double vlItem = GetCampo(j, c170::kVL_ITEM)->GetValorDouble();
      totalItens += vlItem;
      const std::string& cst = GetCampo(j, c170::kCST_ICMS)->GetValor();
      const std::string& cfop = GetCampo(j, c170::kCFOP)->GetValor();
      const double aliquota = GetCampo(j, c170::kALIQ_ICMS)->GetValorDouble();
      auto total = std::find_if(combinacoes.begin(), combinacoes.end(),
                                [&](const TotalCombinacao& t) { return t.Mesma(cst, cfop, aliquota); });
      if (total == combinacoes.end()) {
        // Tested only when a new entry is needed: the 1000th combination still enters, and further
        // items of known combinations are always accepted.
        if (combinacoes.size() >= kMaximoCombinacoes) throw Exception(kMuitasCombinacoes);
        TotalCombinacao nova;
        nova.Aliquota = aliquota;
        nova.CFOP = cfop;
        nova.CST = cst;
        combinacoes.push_back(nova);
        // push_back may move the vector's storage and invalidate the iterator from find_if, so it
        // is taken again before the sums below use it.
        total = combinacoes.end() - 1;
      }
      total->VL_BC_ICMS += GetCampo(j, c170::kVL_BC_ICMS)->GetValorDouble();
      total->VL_ICMS += GetCampo(j, c170::kVL_ICMS)->GetValorDouble();
      total->VL_BC_ICMS_ST += GetCampo(j, c170::kVL_BC_ICMS_ST)->GetValorDouble();
      total->VL_ICMS_ST += GetCampo(j, c170::kVL_ICMS_ST)->GetValorDouble();
      // Item value and discount have no C190 field of their own to match; they are kept to work
      // out the expected base reduction.
      total->VL_ITEM += vlItem;
      total->VL_DESC += GetCampo(j, c170::kVL_DESC)->GetValorDouble();
    } else if (textoIgual(filho, "C171")) {
      const TCampo* tanque = GetCampo(j, kC171_NUM_TANQUE);
      if (tanques.Contem(tanque->GetValor()))
        adicionar(mensagens, filho, linha, kRepetidoNoCampo + tanque->GetRotulo(), tanque);
      // Added after the test, otherwise each tank would meet itself. Three equal tanks give two
      // messages, one for each repetition.
      tanques.Add(tanque->GetValor());
    } else if (textoIgual(filho, "C173")) {
      const TCampo* lote = GetCampo(j, kC173_LOTE_MED);
      const TCampo* quantidade = GetCampo(j, kC173_QTD_ITEM);
      const std::string chave = lote->GetValor() + quantidade->GetValor();
      if (lotes.Contem(chave))
        adicionar(mensagens, filho, linha,
                  "Não podem ser informados para um mesmo documento fiscal, dois ou mais registros com o mesmo "
                  "conteúdo nos campos " +
                      lote->GetRotulo() + " e " + quantidade->GetRotulo());
      lotes.Add(chave);
      const TCampo* fabricacao = GetCampo(j, kC173_DT_FAB);
      const TCampo* validade = GetCampo(j, kC173_DT_VAL);
      // Equal dates are accepted; only a manufacture date later than the expiry date is reported.
      if (fabricacao->GetValorInteiro() > validade->GetValorInteiro())
        adicionar(mensagens, filho, linha,
                  "A data informada no campo " + fabricacao->GetRotulo() + " não pode ser maior que a do campo " +
                      validade->GetRotulo(),
                  fabricacao);
    } else if (textoIgual(filho, "C174")) {
      const TCampo* arma = GetCampo(j, kC174_NUM_ARM);
      if (armas.Contem(arma->GetValor()))
        adicionar(mensagens, filho, linha, kRepetidoNoCampo + arma->GetRotulo(), arma);
      armas.Add(arma->GetValor());
    } else if (textoIgual(filho, "C175")) {
      const TCampo* indicador = GetCampo(j, kC175_IND_VEIC_OPER);
      // Text that cannot be read as a number falls back to 0, so it is checked under the rule of
      // operation 0 and the messages quote '0'.
      const int32_t operacao = lerInteiro32Def(indicador->GetValor(), 0);
      const TCampo* cnpj = GetCampo(j, kC175_CNPJ);
      const TCampo* uf = GetCampo(j, kC175_UF);
      const TCampo* chassi = GetCampo(j, kC175_CHASSI_VEIC);
      if (chassis.Contem(chassi->GetValor()))
        adicionar(mensagens, filho, linha, kRepetidoNoCampo + chassi->GetRotulo(), chassi);
      chassis.Add(chassi->GetValor());
      const std::string quando =
          " quando informado o valor '" + std::to_string(operacao) + "' no campo " + indicador->GetRotulo();
      // Operation 0 requires both CNPJ and UF, and each is tested separately, so one register can
      // give two messages. For every other operation both must be empty.
      if (operacao == 0) {
        if (cnpj->GetValor().empty())
          adicionar(mensagens, filho, linha, "Deve ser informado um valor para o campo " + cnpj->GetRotulo() + quando,
                    cnpj);
        if (uf->GetValor().empty())
          adicionar(mensagens, filho, linha, "Deve ser informado um valor para o campo " + uf->GetRotulo() + quando,
                    uf);
      } else {
        if (!cnpj->GetValor().empty()) {
          adicionar(mensagens, filho, linha,
                    "Não deve ser informado um valor para o campo " + cnpj->GetRotulo() + quando, cnpj);
          documento.SetErro(true);
        }
        if (!uf->GetValor().empty()) {
          adicionar(mensagens, filho, linha, "Não deve ser informado um valor para o campo " + uf->GetRotulo() + quando,
                    uf);
          documento.SetErro(true);
        }
      }
    } else if (textoIgual(filho, "C176")) {
      const TCampo* ultimaEntrada = GetCampo(j, kC176_DT_ULT_E);
      // The last entry may fall on the document's own date, but not after it.
      if (ultimaEntrada->GetValorInteiro() > dataDocumento)
        adicionar(mensagens, filho, linha,
                  "A data informada no campo " + ultimaEntrada->GetRotulo() + " do registro '" + "C176" +
                      "', não pode ser maior que a do campo '" + fraseData + ".",
                  ultimaEntrada);
    } else if (textoIgual(filho, "C190")) {
      // Only the first position is kept; the passes below start there, and -1 means the document
      // has no C190.
      if (primeiroC190 < 0) primeiroC190 = j;
    }
  }

  // Without a C170 there is no item sum, so VL_MERC is left uncompared instead of being measured
  // against zero.
  if (possuiItens && difere(totalItens, vlMerc)) {
    if (!gerarMensagens) return true;
    adicionar(mensagens, codigo, linha,
              "'" + formatarDecimalGeral(vlMerc) + "' É diferente do total do campo 7-VL_ITEM do registro C170 '" +
                  formatarDecimalGeral(totalItens) + "'.",
              GetCampo(indice, c100::kVL_MERC));
  }

  bool c190Encontrado = false;
  if (!combinacoes.empty()) {
    // One comparison of a C190 with its combination; true when the check ends
    // here (a difference without messages).
    auto interrompe = [&](int32_t j, int32_t k, int32_t posicao, double total, const std::string& meio) {
      const TCampo* campo = GetCampo(j, posicao);
      if (!difere(campo->GetValorDouble(), total)) return false;
      if (!gerarMensagens) return true;
      // The message points to the C190, not to the C100. The text in meio closes the quote around
      // the field's value and opens the one around the total, so each text passed in must begin
      // with a quote and end with one.
      const TReg& analitico = *GetRegistro(j);
      adicionar(
          mensagens, analitico.GetCodigoRegistro(), analitico.GetNumeroLinha(),
          "Nº " + std::to_string(k) + " '" + campo->GetValorFormatado() + meio + formatarDecimalGeral(total) + "'.",
          campo);
      return false;
    };
    int32_t k = 0;
    for (const TotalCombinacao& t : combinacoes) {
      // Reset for each combination, so that a match found for an earlier one cannot hide a missing
      // C190 of this one.
      c190Encontrado = false;
      // The test on primeiroC190 keeps the loop from starting at register -1 when the document has
      // no C190.
      for (int32_t j = primeiroC190; primeiroC190 >= 0 && j < fim; ++j) {
        if (!textoIgual(GetRegistro(j)->GetCodigoRegistro(), "C190")) continue;
        ++k;
        if (!t.Mesma(GetCampo(j, c190::kCST_ICMS)->GetValor(), GetCampo(j, c190::kCFOP)->GetValor(),
                     GetCampo(j, c190::kALIQ_ICMS)->GetValorDouble()))
          continue;
        // The search goes on after a match: another C190 of the same combination is compared with
        // the same full totals, and its VL_OPR is added as well.
        c190Encontrado = true;
        if (interrompe(j, k, c190::kVL_BC_ICMS, t.VL_BC_ICMS,
                       std::string("' Possui valor diferente do total do campo 13-VL_BC_ICMS") + kMesmaCombinacao +
                           "13-VL_BC_ICMS: '"))
          return true;
        if (interrompe(j, k, c190::kVL_ICMS, t.VL_ICMS,
                       std::string("' Possui valor diferente do total do campo 15-VL_ICMS") + kMesmaCombinacao +
                           "15-VL_ICMS: '"))
          return true;
        if (interrompe(j, k, c190::kVL_BC_ICMS_ST, t.VL_BC_ICMS_ST,
                       std::string("' Possui valor diferente do total do campo 16-VL_BC_ICMS_ST") + kMesmaCombinacao +
                           "16-VL_BC_ICMS_ST: '"))
          return true;
        if (interrompe(j, k, c190::kVL_ICMS_ST, t.VL_ICMS_ST,
                       std::string("' Possui valor diferente do total do campo 18-VL_ICMS_ST") + kMesmaCombinacao +
                           "18-VL_ICMS_ST: '"))
          return true;
        // The reduction is what remains of the items after base and discount: items of 1000, a
        // base of 600 and a discount of 50 expect a VL_RED_BC of 350. It is examined only when
        // both sums exceed the tolerance and the items exceed the base.
        if (t.VL_ITEM > kToleranciaValor && t.VL_BC_ICMS > kToleranciaValor && t.VL_ITEM > t.VL_BC_ICMS) {
          // Only a CST of reduced base (x20, x70) must show the reduction.
          const std::string cst = GetCampo(j, c190::kCST_ICMS)->GetValorFormatado();
          // Skips the first character and takes the next two: "020" gives "20" and "170" gives
          // "70". The length test avoids calling substr(1, 2) on an empty text, which would throw.
          const std::string tributacao = cst.size() > 1 ? cst.substr(1, 2) : std::string();
          if ((tributacao == "70" || tributacao == "20") &&
              interrompe(j, k, c190::kVL_RED_BC, t.VL_ITEM - t.VL_BC_ICMS - t.VL_DESC,
                         std::string("' Possui valor diferente da diferença entre os totais dos campos 7-VL_ITEM, "
                                     "13-VL_BC_ICMS e 8-VL_DESC") +
                             kMesmaCombinacao + "7-VL_ITEM - 13-VL_BC_ICMS - 8-VL_DESC: '"))
            return true;
        }
        // Only C190 registers that matched a combination reach this sum, which is compared with
        // the document value at the end.
        totalOperacoes += GetCampo(j, c190::kVL_OPR)->GetValorDouble();
      }
      // Only the EFD file itself reports a missing total: the extended layout ignores its C190 lines.
      if (!c190Encontrado && typeid(*this) == typeid(TArquivoIcms)) {
        if (!gerarMensagens) return true;
        adicionar(mensagens, codigo, linha,
                  "Não existe totalização para C170 cujo 'CST_ICMS' = " + t.CST + ", 'CFOP' = " + t.CFOP +
                      " e 'ALIQ_ICMS' = " + formatarDecimalGeral(t.Aliquota) + ".");
      }
    }
  } else if (primeiroC190 >= 0) {
    // Without items there is nothing to match, so the run of consecutive C190 registers is simply
    // added up. The limit is tested before the register is read.
    for (int32_t j = primeiroC190; j < fim && textoIgual(GetRegistro(j)->GetCodigoRegistro(), "C190"); ++j)
      totalOperacoes += GetCampo(j, c190::kVL_OPR)->GetValorDouble();
    // Opens the document comparison below, which otherwise depends on a match with the items.
    c190Encontrado = true;
  }

  // A VL_DOC of 950 and a VL_DESC of 50 must meet a VL_OPR sum of 1000. The discount is added back
  // before comparing.
  if (c190Encontrado && difere(vlDoc + vlDesc, totalOperacoes)) {
    if (!gerarMensagens) return true;
    adicionar(mensagens, codigo, linha,
              "A soma dos campos 12-VL_DOC e 14-VL_DESC: '" + formatarDecimalGeral(vlDoc + vlDesc) +
                  "' não corresponde ao total do campo 5-VL_OPR: '" + formatarDecimalGeral(totalOperacoes) + "'.");
  }
  return false;
}
