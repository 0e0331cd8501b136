// The item checks of SPED documents and the item totals compared with the
// document's own.
#include <cmath>

#include "Numeros1.h"
#include "TDadosBase1.h"
#include "TDocumento1.h"
#include "TDocumentoEntrada1.h"
#include "TDocumentoSaida1.h"
#include "TDocumentoSped1.h"
#include "TIpi1.h"
#include "TItemSped1.h"
#include "TLancamentoPadrao1.h"
#include "TValidacoes1.h"
#include "Utilitarios1.h"
#include "UtilitariosFiscais1.h"

namespace {

// Quantities are tested against a much finer limit than money, so that a small but real quantity
// such as 0.001 is not taken for zero.
constexpr double kToleranciaQuantidade = 0.0000099;
constexpr double kToleranciaFator = 0.000099;
// Allowed rounding per unit of quantity, multiplied by the item's quantity in ValidarIpiItem.
constexpr double kToleranciaIpiUnidade = 0.01;


// Tells whether a difference can be accepted: either it is negligible itself, or one of the
// remainders is zero once known amounts are taken off. If a is 50.00 and the freight is 50.00, the
// remainder a - t.F is 0 and nothing is reported.
bool explicada(double a, std::initializer_list<double> diferencas) {
  if (!acima(a)) return true;
  for (double d : diferencas)
    if (!difere(d, 0)) return true;
  return false;
}

std::string numero(double valor) { return formatarDecimalGeral(valor); }

}  // namespace

using regras::umDe;

// Carries the amounts from IniciarTotais through AcumularItem to ConferirTotais. The zero defaults
// matter: fields of an IPI, substitution or entry record that the document lacks are never
// assigned and must still compare as 0.
struct TValidacoes::TTotaisItens {
  // Taken from the document: freight, insurance, other expenses, discount, the abatement, returned
  // IPI and the document value.
  double F = 0, Sg = 0, Od = 0, Ds = 0, Ab = 0, Dv = 0, V = 0;
  // Also from the document: IPI base, tax, other amounts and retained ST, then the ST retained on
  // a purchase and the ST base and tax of an entry of type 0.
  double Bi = 0, Pi = 0, Oi = 0, Ri = 0, Rt = 0, Bs = 0, Vs = 0;
  // Vc and Is start from document amounts and grow with each item, while St is complete before the
  // loop. The others in this row are sums of the items, with Ng holding the excess of bases over
  // item values.
  double Vc = 0, St = 0, Sbc = 0, Sv = 0, Is = 0, Ou = 0, Ng = 0;
  // Sums of the items only, to be held against the document's IPI and ST amounts.
  double Sbi = 0, Spi = 0, Soi = 0, Sds = 0, Sbs = 0, Sst = 0;
};

// Drops the leading origin digit: 060 gives 60 and 110 gives 10. A three-digit Simples Nacional
// code loses its first digit too, 102 giving 2 and 500 giving 0, which is why callers keep the
// full code beside this result.
int32_t TValidacoes::TributacaoCst(const std::string& codigo) {
  return lerInteiro32Def(codigo.size() >= 3 ? codigo.substr(1, 2) : codigo, 0);
}

// The date is a number in the form yyyymmdd, so dividing by 10000 leaves the year. From 2013 on,
// 300, 400 and 500 are ambiguous, as 300 can also be origin 3 with CST 00; they then count as
// Simples codes only for a company under that regime.
bool TValidacoes::CodigoSimplesNacional(int32_t codigo, int32_t data) const {
  if (!umDe(codigo, {101, 102, 103, 201, 202, 203, 300, 400, 500, 900})) return false;
  if (data / 10000 < 2013 || !umDe(codigo, {300, 400, 500})) return true;
  return Empresa()->GetSimplesNacional() != 0;
}

// One combination is let off: CFOP 5929 in a document of status 8 with CST 00.
bool TValidacoes::CfopExigeIcms(uint32_t cfop, int32_t cst) const {
  return !(cfop == 5929 && documento_->GetCOD_SIT() == 8 && cst == 0);
}

// CFOP 5910 is let off whatever the CST, but 6910 only with CST 10 and for a company in SC.
bool TValidacoes::CfopDispensaIcms(uint32_t cfop, int32_t cst) const {
  return cfop == 5910 || (cfop == 6910 && cst == 10 && UfEmpresa() == "SC");
}

// Takes the two-digit CST and the full Simples code separately, because 300 and 400 both shorten
// to 0 and could not be told from CST 00.
bool TValidacoes::CstIcmsIsento(int32_t cst, int32_t codigo) {
  return umDe(cst, {20, 30, 40, 41, 70}) || umDe(codigo, {103, 300, 400});
}

// Covers the entry codes 02 to 04 and their counterparts for sales, 52 to 54.
bool TValidacoes::CstIpiIsento(int32_t cst) { return umDe(cst, {2, 3, 4, 52, 53, 54}); }

// Reads the two middle digits: 5152 % 1000 is 152, and 152 / 10 is 15. The first digit plays no
// part, so entries and sales in any region match.
bool TValidacoes::CfopTransferencia(uint32_t cfop) { return (cfop % 1000) / 10 == 15; }

bool TValidacoes::CupomEcfPerfilB() const {
  return Empresa()->GetParametroSped() == 2 && documento_->GetCodigoEspecie() == 61;
}

// Without dadosBase_ there is no table to search, and the code is reported as not found.
void TValidacoes::ValidarCstIcmsCadastrado(const std::string& cst) {
  if (!dadosBase_ || !dadosBase_->ExisteCstIcms(cst))
    Erro("'CST-ICMS' não encontrado no Cadastro de CST-ICMS. CST: " + cst);
}

void TValidacoes::ValidarDetalhamentoSrf(const TStringList& itens) {
  if (itens.Count() == 0 && documento_->GetCodigoEspecie() == 61 && Empresa()->GetRegistroMagneticoSrf() != 0)
    Aviso("Falta detalhamento de itens para empresa com 'Registro Magnético SRF.");
}

// Fills the totals from the document, then checks and adds up each item, and compares the result
// at the end. A document of status 2 skips the loop but still reaches ConferirTotais, where the
// sums of the items are then 0.
void TValidacoes::ValidarItens() {
  if (!documentoSped_) return;
  TStringList* itens = documento_->GetItens();
  if (itens->Count() == 0) return;
  TTotaisItens t;
  IniciarTotais(t);
  // This is a member that ConferirTotais reads, so it is cleared here; a match left from an
  // earlier run would hide a missing CFOP.
  cfopEncontrado_ = false;
  if (documento_->GetCOD_SIT() != 2) {
    const bool simples = Empresa()->GetSimplesNacional() != 0;
    for (int i = 0; i < itens->Count(); ++i) {
      auto* item = dynamic_cast<TItemSped*>(static_cast<TObject*>(itens->Objects(i)));
      // Entries that are not SPED items are passed over and add nothing to the totals.
      if (!item) continue;
      if (abaixo(item->GetQTD(), kToleranciaQuantidade)) Erro("'Quantidade do Item' deve ser maior que 0.00");
      // This member and cstItem_ must be set before the item checks, which read them instead of
      // taking them as parameters.
      tributacaoItem_ = lerInteiroInicial32(item->GetTributacaoIcms(simples));
      cstItem_ = TributacaoCst(formatarCodigo(static_cast<uint16_t>(tributacaoItem_)));
      ValidarCstIcmsCadastrado(formatarCodigo(static_cast<uint16_t>(tributacaoItem_)));
      if (Venda()) {
        ValidarValorIcmsItem(*item);
        ValidarBaseIcmsItem(*item);
        ValidarValorIcmsStItem(item->GetVL_ICMS_ST(), tributacaoItem_);
        ValidarBaseIcmsStItem(item->GetVL_BC_ICMS_ST(), tributacaoItem_);
      }
      std::string conta = std::to_string(item->GetCOD_CTA());
      // Each item adds its value, ST and IPI to its own account; the discount is not taken off
      // here.
      SomarValorItensConta(conta, item->GetVL_ITEM() + item->GetVL_ICMS_ST() + item->GetVL_IPI());
      ValidarContaItem(conta, item->GetCOD_ITEM());
      ValidarCodigoAnterior(*item);
      ValidarCfopItem(static_cast<uint32_t>(item->GetCFOP()));
      ValidarIpiItem(*item);
      ValidarPisCofinsItem(*item);
      ValidarParticipanteItem(*item);
      ValidarProdutoAnterior(*item);
      ValidarFatorConversao(*item);
      // Must stay after the ICMS checks, which need the full code, and before AcumularItem. A code
      // 300 that means origin 3 with CST 00 would otherwise be added up as an exempt Simples code;
      // once cleared, cstItem_ alone decides.
      if (!CodigoSimplesNacional(tributacaoItem_, DataDocumento())) tributacaoItem_ = 0;
      ValidarCstIcmsCadastrado(formatarCodigo(static_cast<uint16_t>(tributacaoItem_)));
      // One item with the document's CFOP is enough for the check in ConferirTotais.
      if (documento_->GetCFOP() == item->GetCFOP()) cfopEncontrado_ = true;
      AcumularItem(t, *item, tributacaoItem_, cstItem_);
      ValidarAjustesItem(*item);
      ValidarIcmsIncidenteNcItem(*item);
    }
  }
  ConferirTotais(t);
}

// With neither tax nor base, the CSTs 00, 10, 20 and 70 are an error unless the CFOP excuses them.
// Simples codes have to be excluded first: 500 shortens to 0 and would look like CST 00.
void TValidacoes::ValidarValorIcmsItem(TItemSped& item) {
  const int32_t c = cstItem_;
  const uint32_t cfop = static_cast<uint32_t>(item.GetCFOP());
  if (!acima(item.GetVL_ICMS() + item.GetVL_BC_ICMS())) {
    if (!CodigoSimplesNacional(tributacaoItem_, DataDocumento()) && umDe(c, {0, 10, 20, 70}) &&
        CfopExigeIcms(cfop, c) && !CfopDispensaIcms(cfop, c))
      Erro("Item sem valor de ICMS e com CST incompatível. CST: " + std::to_string(c));
  } else if ((c >= 30 && c <= 60 && c != 51) || c == 90) {
    Aviso("Existe valor de ICMS com CST incompatível. CST: " + std::to_string(c));
  }
}

// The codes fall into three groups. Those in the lists must have no base, except 51, 90, 101 and
// 102, which may have one or not. The remaining codes, such as CST 00 or 20, need a base unless
// the CFOP excuses them.
void TValidacoes::ValidarBaseIcmsItem(TItemSped& item) {
  const int32_t c = cstItem_;
  const int32_t t = tributacaoItem_;
  const uint32_t cfop = static_cast<uint32_t>(item.GetCFOP());
  const double base = item.GetVL_BC_ICMS();
  if (umDe(c, {30, 40, 41, 50, 51, 53, 60, 61, 90}) || umDe(t, {101, 102, 103, 201, 202, 203, 400, 500, 900})) {
    if (c != 51 && c != 90 && t != 101 && t != 102 && acima(base))
      Erro("'Valor da Base de Cálculo ICMS' não deve ser informada para o CST " + std::to_string(t));
  } else if (abaixo(base) && CfopExigeIcms(cfop, c) && !CfopDispensaIcms(cfop, c)) {
    Erro("'Valor da Base de Cálculo ICMS' deve ser informada para o CST " + std::to_string(t));
  }
}

// CSTs 10, 30 and 70 must carry ST tax and other CSTs must not. The Simples codes 201 to 203 pass
// either way: 201 shortens to 1, so the first test ignores it, and the second names the code
// itself.
void TValidacoes::ValidarValorIcmsStItem(double valor, int32_t codigo) {
  const int32_t c = TributacaoCst(formatarCodigoSinal(static_cast<int16_t>(codigo)));
  if (!acima(valor) && umDe(c, {10, 30, 70}))
    Erro("Item sem valor de ICMS Substituição e com CST incompatível. CST " + std::to_string(c));
  if (acima(valor) && !umDe(c, {10, 30, 70}) && !umDe(codigo, {201, 202, 203}))
    Erro("Existe valor de ICMS Substituição com CST incompatível. CST: " + std::to_string(c));
}

// Stricter than the check of the tax: here 201 to 203 also need a base, just like CSTs 10, 30 and
// 70.
void TValidacoes::ValidarBaseIcmsStItem(double base, int32_t codigo) {
  const int32_t c = TributacaoCst(formatarCodigoSinal(static_cast<int16_t>(codigo)));
  if (umDe(c, {10, 30, 70}) || umDe(codigo, {201, 202, 203})) {
    if (abaixo(base)) Erro("'Base de Cálculo ICMS Substituição' deve ser informada para o CST: " + std::to_string(c));
  } else if (acima(base)) {
    Erro("'Base de Cálculo ICMS Substituição' não deve ser informada para este CST: " + std::to_string(c));
  }
}

void TValidacoes::ValidarCodigoAnterior(TItemSped& item) {
  if (item.GetCOD_ANT() == item.GetCOD_ITEM())
    Erro("O campo Código Anterior do Item deve ter valor diferente do campo Código do Item");
}

// The checks do not stop at the first failure, so one bad CFOP can give several messages.
void TValidacoes::ValidarCfopItem(uint32_t cfop) {
  const uint32_t documento = static_cast<uint32_t>(documento_->GetCFOP());
  ValidarCfopCadastrado(cfop);
  if (cfop <= 1000)
    Erro("Código Fiscal de Operações informado no detalhamento de item é inválido: " + formatarNumero(cfop));
  ValidarCfopAgrupador(cfop);
  // The thousands digit tells entry from exit and the region of the operation. An item with 6102
  // in a document with 5102 compares 6 with 5 and is an error.
  if (cfop / 1000 != documento / 1000)
    Erro("Código Fiscal de Operações deve ter o primeiro dígito igual ao do Documento. CFOP Item: " +
         formatarNumero(cfop) + " - CFOP Documento: " + formatarNumero(documento));
  if (Venda())
    ValidarCfopSaida(cfop);
  else
    ValidarCfopEntrada(cfop);
}

namespace {

// The IPI fields of an item, with the sales-only ones 0 for a purchase item.
struct TIpiItem {
  explicit TIpiItem(const TItemSped& item) {
    texto = item.GetCST_IPI();
    cst = lerInteiro32Def(texto, 0);
    enquadramento = lerInteiroInicial32(item.GetCOD_ENQ());
    base = item.GetVL_BC_IPI();
    valor = item.GetVL_IPI();
    aliquota = item.GetALIQ_IPI();
    // The cast gives null for a purchase item, and the sales fields then keep their initial empty
    // text and zeros.
    if (auto* saida = dynamic_cast<const TItemSaidaSped*>(&item)) {
      selo = saida->GetCOD_SELO_IPI();
      quantidadeSelo = saida->GetQT_SELO_IPI();
      classe = saida->GetCL_ENQ();
      unidade = saida->GetVL_UNID();
      quantidade = saida->GetQUANT_PAD();
    }
  }
  // A CST text of 00 counts as information although its number is 0, so an item carrying only that
  // is not empty.
  bool Vazio() const {
    return texto.empty() && enquadramento < 1 && !acima(base) && !acima(aliquota) && !acima(unidade) &&
           !acima(quantidade) && !acima(valor) && selo.empty() && quantidadeSelo < 1 && classe < 1;
  }
  // Per-unit IPI stands in for a base and a rate.
  bool SemUnidade() const { return abaixo(unidade) || abaixo(quantidade) || abaixo(valor); }

  // The text is kept beside the number because an empty CST and 00 both read as 0, yet only 00 is
  // a real code.
  std::string texto, selo;
  int32_t cst = 0, enquadramento = 0, quantidadeSelo = 0, classe = 0;
  double base = 0, valor = 0, aliquota = 0, unidade = 0, quantidade = 0;
};

}  // namespace

// The amounts and their combination are checked for sales only; the CST itself is checked for
// purchases as well.
void TValidacoes::ValidarIpiItem(TItemSped& item) {
  const TIpiItem ipi(item);
  const bool empresaIpi = Empresa()->GetIpi() != 0;
  if (Venda()) {
    const int32_t especie = documento_->GetCodigoEspecie();
    if ((especie == 61 || !empresaIpi) && !ipi.Vazio())
      Erro("Empresa não configurada ou Modelo de Documento não permite informações de IPI. Modelo Documento: " +
           NomeModeloDocumento(especie));
    ValidarBaseIpiItem(item);
    ValidarAliquotaIpiItem(item);
    // IPI is charged either per unit or by base and rate, so a unit value excludes both of the
    // others.
    if (acima(ipi.unidade) && (acima(ipi.base) || acima(ipi.aliquota)))
      Erro("'Valor por unidade padrão de IPI' não pode ser informada com 'Base de Cálculo IPI/Alíquota IPI'. Valor "
           "por unidade: " +
           numero(ipi.unidade) + " - Base de Cálculo: " + numero(ipi.base) + " - Aliquota: " + numero(ipi.aliquota));
    if (acima(ipi.unidade)) {
      double calculado = converterEmDouble(formatarDouble(ipi.unidade * ipi.quantidade, 2));
      // The margin grows with the quantity, as each unit may have been rounded: 200 units at 0.155
      // give 31.00, and an informed IPI may differ from it by up to 2.00.
      if (difere(ipi.valor, calculado, ipi.quantidade * kToleranciaIpiUnidade))
        Erro("'Valor IPI Debitado/Creditado' não confere com 'Valor por unidade' x 'Quantidade total de produtos na "
             "unidade'. Valor IPI: " +
             numero(ipi.valor) + " - Valor Calculado: " + numero(calculado));
    }
  }
  // The number 0 is not looked up, as it stands for a missing CST as well as for 00. A missing one
  // is handled by the next test.
  if (ipi.cst != 0 && (!dadosBase_ || !dadosBase_->ExisteCstIpi(formatarCodigo(static_cast<uint16_t>(ipi.cst)))))
    Erro("'CST de IPI' não encontrado no Cadastro de CST-IPI. CST:" + std::to_string(ipi.cst));
  if (empresaIpi && ipi.texto.empty() &&
      (!abaixo(ipi.valor) || !abaixo(ipi.base) || !abaixo(ipi.aliquota)))
    Erro("'CST de IPI' deve ser informado");
}

// CSTs 00, 01 and 50 need a base, unless unit value, quantity and IPI are all filled in. CSTs 49,
// 99 and 51 may have one or not. Any other code, and a missing CST, must have none: a base with
// CST 52 is an error.
void TValidacoes::ValidarBaseIpiItem(TItemSped& item) {
  const TIpiItem ipi(item);
  const int32_t n = ipi.cst;
  if ((n != 0 || ipi.texto.empty()) && n != 1 && n % 10 != 9 && n != 50) {
    if (acima(ipi.base) && n != 51)
      Erro("'Base de Cálculo IPI' não deve ser informada para este 'CST de IPI'. CST:" + std::to_string(n));
  } else if (abaixo(ipi.base) && n != 49 && n != 99 && ipi.SemUnidade()) {
    Erro("'Base de Cálculo IPI' deve ser informada para este 'CST de IPI'. CST: " + std::to_string(n));
  }
}

// Differs from the check of the base for 01 and 51, which must have no rate. Only 00 and 50 need
// one, again unless the IPI is charged per unit, while 49 and 99 are free.
void TValidacoes::ValidarAliquotaIpiItem(TItemSped& item) {
  const TIpiItem ipi(item);
  const int32_t n = ipi.cst;
  if ((n != 0 || ipi.texto.empty()) && n % 10 != 9 && n != 50) {
    if (acima(ipi.aliquota))
      Erro("'Alíquota IPI' não deve ser informada para este 'CST de IPI'. CST: " + std::to_string(n));
  } else if (abaixo(ipi.aliquota) && n != 49 && n != 99 && ipi.SemUnidade()) {
    Erro("'Alíquota IPI' deve ser informada para este 'CST de IPI'. CST: " + std::to_string(n));
  }
}

void TValidacoes::ValidarPisCofinsItem(TItemSped& item) {
  ValidarCstPisCofinsEntrada(item);
  ValidarEnquadramentoPisCofins(item);
}

// Concerns purchases of a company under non-cumulative PIS/COFINS whose history takes no credit.
// CSTs 50 to 75 and 98 are accepted, so 73 passes and 99 is an error; a missing CST gives only a
// warning.
void TValidacoes::ValidarCstPisCofinsEntrada(TItemSped& item) {
  if (!Compra() || !dadosBase_) return;
  if (dadosBase_->GetHistorico()->GetCreditoPisCofins() || !Empresa()->GetPisCofinsNaoCumulativo()) return;
  const int32_t cst = item.GetCST_PIS();
  if (cst == 0)
    Aviso("CST PIS/COFINS não informado para Entrada sem crédito. Item: " + item.GetCOD_ITEM());
  else if (cst < 50 || (cst > 75 && cst != 98))
    Erro("CST PIS/COFINS inválido para Entrada. CST :" + std::to_string(cst) + " - Item: " + item.GetCOD_ITEM());
}

void TValidacoes::ValidarEnquadramentoPisCofins(TItemSped& item) {
  const int32_t e = item.GetENQ_PIS_COFINS();
  const std::string& codigo = item.GetCOD_ITEM();
  if (e == 0) {
    if (item.GetTAB_PIS_COFINS() != 0)
      Aviso("Quando não informado o 'Enquadramento PIS/COFINS' não deve ser informada a 'Tabela PIS/COFINS'. "
            "Código Item: " +
            codigo);
    if (item.GetITE_TAB_PIS_COFINS() != 0)
      Aviso("Quando não informado o 'Enquadramento PIS/COFINS' não deve ser informado o 'Item da tabela "
            "PIS/COFINS'. Código Item: " +
            codigo);
  }
  if (Compra()) {
    // The classes of this list are refused for every purchase, returns included. Those of the next
    // list are tested only if the document's CFOP is not a return, since a returned sale keeps the
    // class it was sold with.
    if (umDe(e, {5, 8, 13, 15, 16, 20, 23, 26, 28, 31}))
      Erro("O 'Enquadramento PIS/COFINS' informado é exclusivo para Saídas. Código Item: " + codigo);
    else if (!ehCfopDevolucao(documento_->GetCFOP()) &&
             umDe(e, {1, 2, 3, 4, 6, 10, 11, 12, 14, 19, 21, 22, 25, 27, 32}))
      Erro("O 'Enquadramento PIS/COFINS' informado só deve ser utilizado quando for Entrada de Devoluções. Código "
           "Item: " +
           codigo);
  } else if (Venda() && (e < 40 || e > 51)) {
    if (item.GetTAB_PIS_COFINS() == 0) Erro("Informe a 'Tabela PIS/COFINS'. Código Item: " + codigo);
    if (item.GetITE_TAB_PIS_COFINS() == 0) Erro("Informe o 'Item da tabela PIS/COFINS'. Código Item: " + codigo);
  }
}

// The participant must be present exactly when TipoReceitaItem names a revenue type; either one
// without the other is an error. An item that is not a sales item counts as having no participant.
void TValidacoes::ValidarParticipanteItem(TItemSped& item) {
  if (!Venda()) return;
  auto* saida = dynamic_cast<TItemSaidaSped*>(&item);
  const bool participante = saida && saida->GetParticipante();
  std::string receita = TipoReceitaItem(item);
  if (receita.empty() && participante)
    Erro("'Participante' Energia/Comunic./Tele/Água/Gás não deve ser informado para 'Modelo de Documento': " +
         NomeModeloDocumento(documento_->GetCodigoEspecie()));
  if (!receita.empty() && !participante)
    Erro("'Participante' Energia/Comunic./Tele/Água/Gás deve ser informado para 'Tipo Receita': " + receita);
}

// A text comes back only for third-party revenue: type 1 for species 5 and 18, types 5 and 9 for
// species 15 and 16. Own revenue gives an empty text, which the caller takes as no participant
// needed.
std::string TValidacoes::TipoReceitaItem(TItemSped& item) const {
  const int32_t especie = documento_->GetCodigoEspecie();
  const int32_t receita = item.GetIND_REC();
  if ((especie == 5 || especie == 18) && receita == 1) return NomeTipoReceitaEnergia(1);
  if ((especie == 15 || especie == 16) && (receita == 5 || receita == 9)) return NomeTipoReceitaComunicacao(receita);
  return std::string();
}

std::string TValidacoes::NomeTipoReceitaEnergia(int32_t codigo) {
  return codigo == 0 ? "Receita própria" : "Receita de terceiros";
}

std::string TValidacoes::NomeTipoReceitaComunicacao(int32_t codigo) {
  switch (codigo) {
    case 0: return "Receita própria - serviços prestados";
    case 1: return "Receita própria - cobrança de débitos";
    case 2: return "Receita própria - venda de mercadorias";
    case 3: return "Receita própria - venda de serviço pré-pago";
    case 4: return "Outras receitas próprias";
    case 5: return "Receitas de terceiros (co-faturamento)";
    // Type 9 ends here, as does any code without a case of its own.
    default: return "Outras receitas de terceiros";
  }
}

void TValidacoes::ValidarProdutoAnterior(TItemSped& item) {
  const std::string anterior = item.GetCOD_ANT();
  // An empty previous code is allowed and not searched for; without dadosBase_ a filled one is
  // reported as not found.
  if (!anterior.empty() && (!dadosBase_ || dadosBase_->BuscaProduto(anterior) == 0))
    Erro("'Código Anterior do Item' - " + anterior + ", não encontrado no cadastro de produtos. Código Produto:" +
         item.GetCOD_ITEM());
}

// The factor matters only if the inventory unit is filled in and differs from the item's unit;
// with equal units no conversion takes place.
void TValidacoes::ValidarFatorConversao(TItemSped& item) {
  const std::string inventario = item.GetUNID_INV();
  if (!inventario.empty() && inventario != item.GetUNID() && abaixo(item.GetFAT_CONV(), kToleranciaFator))
    Erro("'Fator de Conversão' deve ser informado quando Unidades de Medidas diferem. Produto: " +
         item.GetCOD_ITEM());
}

// Totals.

void TValidacoes::IniciarTotais(TTotaisItens& t) const {
  // These amounts exist once per document, so they are read before the loop and not in
  // AcumularItem, where they would be added for every item.
  t.F = documento_->GetVL_FRT();
  t.Sg = documento_->GetVL_SEG();
  t.Od = documento_->GetVL_OUT_DA();
  t.Ds = documento_->GetVL_DESC();
  t.Ab = documento_->GetVL_ABAT_NT();
  t.Dv = documentoSped_ ? documentoSped_->GetDEVOLUCAO_IPI() : 0.0;
  t.V = documento_->GetVL_DOC();
  if (ipi_) {
    t.Bi = ipi_->GetVL_BC_IPI();
    t.Pi = ipi_->GetVL_IPI();
    t.Oi = ipi_->GetValorOutras();
    t.Ri = ipi_->GetValorIcmsStRetido();
  }
  const double st = icmsST_ ? icmsST_->GetVL_ICMS_ST() : 0.0;
  // The expected document value starts with what the items do not show. Freight 30.00, insurance
  // 5.00 and discount 10.00 give 25.00, so items worth 975.00 bring it to 1000.00.
  t.Vc = t.F + t.Sg + t.Od - t.Ds - t.Ab + t.Dv;
  t.St = st;
  t.Is = t.Dv;
  if (documentoEntrada_) {
    // On a purchase the retained ST is part of what was paid, so it joins both the expected value
    // and the ST total.
    t.Rt = documentoEntrada_->GetVL_ICMS_ST_RET();
    t.Vc += t.Rt + t.Ri;
    t.St += t.Rt;
    // Only an entry of type 0 gives the ST base and tax that ConferirTotais compares with the
    // items; for other types both stay 0.
    if (icmsSTEntrada_ && icmsSTEntrada_->GetTIP_LCTO_ICMS_ST() == 0) {
      t.Bs = icmsSTEntrada_->GetVL_BC_ICMS_ST();
      t.Vs = icmsSTEntrada_->GetVL_ICMS_ST();
    }
  }
}

// Adds one item to the sums. The code is the full Simples code, or 0 if the item has none, and the
// CST its two-digit form; together they decide whether an amount is exempt or other.
void TValidacoes::AcumularItem(TTotaisItens& t, TItemSped& item, int32_t codigo, int32_t cst) const {
  const double valor = item.GetVL_ITEM();
  const double desconto = item.GetVL_DESC();
  const double base = item.GetVL_BC_ICMS();
  const double st = item.GetVL_ICMS_ST();
  const double ipi = item.GetVL_IPI();
  const double baseIpi = item.GetVL_BC_IPI();
  const int32_t cstIpi = lerInteiro32Def(item.GetCST_IPI(), 0);

  t.Vc += valor + st - desconto;
  // The items' IPI joins the expected value only when the document has no retained ST in its IPI
  // record.
  if (abaixo(t.Ri)) t.Vc += ipi;
  t.Sbc += base;
  t.Sv += item.GetVL_ICMS();
  // Without a base, or with CST 10, the whole net value goes to exempt or other. CST 00 and 10 add
  // to neither, as they are taxed, unless the full code is an exempt one such as 300.
  if (!acima(base) || cst == 10) {
    const double resto = valor - desconto;
    if (CstIcmsIsento(cst, codigo))
      t.Is += resto;
    else if (cst != 0 && cst != 10)
      t.Ou += resto;
  } else {
    // The part of the net value not covered by the base: value 1000.00 with base 700.00 leaves
    // 300.00, exempt for CST 20 and other for the rest. A base of 1050.00 leaves -50.00, which
    // goes to t.Ng as 50.00 so that it does not lower the sums of other items.
    double resto = valor - desconto - base;
    if (abaixo(resto)) {
      t.Ng += std::fabs(resto);
      resto = 0;
    }
    if (cst == 20)
      t.Is += resto;
    else
      t.Ou += resto;
  }
  // IPI and ST lie outside the ICMS base and count as other amounts whatever the CST.
  t.Ou += ipi + st;
  t.Sbi += baseIpi;
  // For a purchase the IPI counts only if it comes with a base, while for a sale it always does.
  if (Venda() || acima(baseIpi)) t.Spi += ipi;
  double b = valor - item.GetValorDeducaoItem() + item.GetValorOutrasDespesas() + item.GetValorAcrescimoItem() + st;
  if (acima(ipi)) b = b - baseIpi - item.GetValorDeducaoItem();
  // Collected only if the document itself states other IPI amounts; the ST is taken back out
  // because it is compared separately.
  if (acima(t.Oi) && CstIpiIsento(cstIpi)) t.Soi += b - st;
  if (umDe(cstIpi, {0, 1, 2, 3, 4, 50, 51, 52, 53, 54})) t.Sds += desconto;
  t.Sbs += item.GetVL_BC_ICMS_ST();
  t.Sst += st;
}

// Compares the document with the sums in a fixed order and changes none of them. The differences
// found are reported independently, so one wrong item can show up in several messages.
void TValidacoes::ConferirTotais(const TTotaisItens& t) {
  const int32_t situacao = documento_->GetCOD_SIT();
  const uint32_t cfop = static_cast<uint32_t>(documento_->GetCFOP());

  // ConferirCfopItens
  if (!cfopEncontrado_ && documento_->GetItens()->Count() > 0 && situacao != 2 && situacao != 8)
    Erro("Código Fiscal de Operações do documento não foi encontrado em nenhum item. CFOP: " + formatarNumero(cfop));

  // A document of status 8 whose computed value is zero skips the comparison of value, ICMS base
  // and ICMS tax; the later comparisons still run.
  if (!(situacao == 8 && !acima(std::fabs(t.Vc)))) {
    // ConferirValorContabil
    if (difere(t.Vc, t.V)) {
      if (Compra() && difere(std::fabs(t.Vc - t.V), t.Rt))
        Aviso("'Valor Contábil' não confere com totalizações. Verifique o ICMS ST Retido. Valor Contábil: " +
              numero(t.V) + " - Valor Calculado: " + numero(t.Vc));
      else
        Aviso("'Valor Contábil' não confere com totalizações. Valor Contábil: " + numero(t.V) +
              " - Valor Calculado: " + numero(t.Vc));
    }
    // ConferirBaseIcms
    const double base = documento_->GetVL_BC_ICMS();
    if (difere(base, t.Sbc))
      Aviso("Total 'Base ICMS' não confere com totalizações 'Base ICMS detalhamento de Itens'. Base ICMS: " +
            numero(base) + " - Base ICMS detalhamento de Itens: " + numero(t.Sbc));
    // ConferirValorIcms
    const double icms = documento_->GetVL_ICMS();
    if (difere(icms, t.Sv))
      Aviso("Total 'ICMS' não confere com totalizações 'ICMS Debitado/Creditado detalhamento de Itens'. ICMS: " +
            numero(icms) + " - ICMS Debitado/Creditado detalhamento de Itens: " + numero(t.Sv));
  }

  // ConferirIsentasIcms
  const double isentas = documento_->GetVL_ISENT_ICMS();
  if (difere(isentas, t.Is)) {
    const double a = std::fabs(isentas - t.Is + t.Ds);
    // The difference is reported only if no combination of IPI, freight, ST and excess base
    // accounts for it. With 130.00 stated, 100.00 summed, no discount and a freight of 30.00, a is
    // 30.00 and a - t.F is 0, so there is no warning.
    if (!explicada(a, {a - t.Pi - t.F - t.St, a - t.Pi - t.F, a - t.Pi - t.St, a - t.F - t.St, a - t.Pi, a - t.F,
                       a - (t.St + t.Ng)}))
      Aviso("Valor de 'Isentas' não confere com totalizações 'Valor Item' - 'BC ICMS' conforme 'CST-ICMS'. Valor "
            "Isentas: " +
            numero(isentas) + " - Valor Calculado no Itens: " + numero(t.Is));
  }

  // ConferirOutrasIcms; a sale's coupon of a numbered register explains its ISS totaliser.
  const double outras = documento_->GetVL_OUT_ICMS();
  // Only a purchase has the retained ST of the IPI record among its other amounts.
  const double r = Compra() ? t.Ri : 0.0;
  const double x = t.F + t.Sg + t.Od + t.Ou + r;
  const TCupomFiscal* cupom = documentoSaida_ ? documentoSaida_->GetCupomFiscal() : nullptr;
  const double totalizadorIss = cupom && cupom->GetECF_CX() != 0 ? cupom->GetTotalS() : 0.0;
  if (difere(outras, t.Ou)) {
    const double a = std::fabs(x - t.Ou + t.Ds);
    const double semSt = std::fabs(a - t.St);
    // Works as for the exempt amounts, with more candidates. The last two set what is left without
    // ST against the insurance and against the coupon's ISS total.
    if (!explicada(a, {a - t.Pi - r - t.F - t.St, a - t.Pi - r - t.F, a - t.Pi - r - t.St, a - t.F - t.St,
                       a - t.Pi - r, a - t.F, a - t.St, t.Sg - semSt, semSt - totalizadorIss}))
      Aviso("Valor de 'Outras' não confere com totalizações 'Valor Item '-' BC ICMS' e conforme 'CST-ICMS'. Valor "
            "Outras: " +
            numero(x) + " - Valor Calculado: " + numero(t.Ou));
  }

  // ConferirTotalIpi
  if (!CfopTransferencia(cfop) && cfop != 6408) {
    // Adds up the document's own IPI amounts, without the items. Transfers and CFOP 6408 are not
    // held to this sum.
    const double ti = t.Bi + t.Pi + (ipi_ ? ipi_->GetValorIsentas() : 0.0) + t.Oi + t.Ri;
    // The sum may match the document value either after or before discounts: 1000.00 fits a value
    // of 900.00 with 100.00 of item discounts. A sum of zero, or a company without IPI, gives no
    // warning.
    if (!abaixo(std::fabs(t.V - ti)) && !abaixo(std::fabs(t.V + t.Sds - ti)) && acima(ti) &&
        Empresa()->GetIpi() != 0)
      Aviso("'Base IPI' + 'Valor IPI' + 'Isentas' + 'Outras' + 'ICMS ST Retido' não fecha com 'Valor Contábil'. "
            "Valor Contábil: " +
            numero(t.V) + " - Valor Calculado: " + numero(ti));
  }

  // For species 55 these comparisons need some IPI among the items; for other species they run in
  // any case, so an IPI stated only on the document is found there.
  if (acima(t.Spi + t.Soi) || documento_->GetCodigoEspecie() != 55) {
    if (difere(t.Bi, t.Sbi))
      Erro("Valor 'Base IPI' não confere com totalizações 'Base Cálculo IPI' nos Itens. Base IPI: " + numero(t.Bi) +
           " - Valor da soma nos Itens: " + numero(t.Sbi));
    if (difere(t.Pi, t.Spi))
      Erro("'Valor IPI' não confere com totalizações 'IPI Debitado/Creditado' nos Itens. Valor IPI: " + numero(t.Pi) +
           " - Valor da soma nos Itens: " + numero(t.Spi));
    if (acima(t.Sbi) || acima(t.Spi)) {
      const double d = std::fabs(t.Oi - t.Soi);
      // A gap equal to the insurance or to the items' ST is taken as explained. With 120.00
      // stated, 100.00 summed and 20.00 of insurance, d is 20.00 and nothing is reported.
      if (acima(d) && difere(t.Sg, d) && difere(d, t.Sst))
        Aviso("Valor 'Isentas' não confere com totalizações 'Valor Item' - 'Base Cálculo IPI' e conforme 'CST-IPI' "
              "nos Itens. Valor Isentas: " +
              numero(t.Oi) + " - Valor da soma nos Itens: " + numero(t.Soi));
      // With a 'Valor Contábil' the remainder is compared with itself: only
      // a sale without one can report.
      const double q = t.V - t.Sbi - t.Spi - t.Soi + t.Sds;
      if (!acima(t.V) && Venda() && acima(t.Sst - t.V))
        Aviso("Valor 'Outras' não confere com totalizações 'Valor Item' - 'Base Cálculo IPI' + 'ICMS-ST' e conforme "
              "'CST-IPI' nos Itens. Valor Outras: " +
              numero(t.V) + " - Valor da soma nos Itens:" + numero(q));
    }
  }

  if (Compra()) {
    // For an entry that is not of type 0, t.Bs is 0, so any ST base in the items is a difference.
    // CupomEcfPerfilB lifts this check of the base but not the check of the tax after it.
    if (difere(t.Bs, t.Sbs) && !CupomEcfPerfilB())
      Erro("Valor 'Base ICMS-ST' não confere com totalizações 'Base Cálculo ICMS-ST' nos Itens. Base ICMS-ST: " +
           numero(t.Bs) + " - Valor da soma nos Itens: " + numero(t.Sbs));
    if (difere(t.Vs, t.Sst))
      Erro("Valor 'ICMS-ST' não confere com totalizações 'ICMS-ST' nos Itens. ICMS-ST: " + numero(t.Vs) +
           " - Valor da soma nos Itens: " + numero(t.Sst));
  }
}
