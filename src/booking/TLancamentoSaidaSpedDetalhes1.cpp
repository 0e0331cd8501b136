// The records under one item of a SPED sale: medicines (SAIDIM), firearms
// (SAIDIA), new vehicles (SAIDIV) and ICMS adjustments (SAIAJI), each keyed
// by the item's SAIDS record. Each replaces what an earlier item with that
// record number left, and is cleared once, before its first row.
#include <cstdint>
#include <string>
#include <vector>

#include "CamposSped1.h"
#include "LeituraCampos1.h"
#include "Registro1.h"
#include "TComum1.h"
#include "TItemSped1.h"
#include "TLancamentoPadrao1.h"
#include "TLancamentoSaidaSped1.h"
#include "TSpedQVC1.h"
#include "Utilitarios1.h"

namespace {

using namespace leitura_campos;

namespace camposC174 {
// Positions are looked up by field name in the layout table at compile time, so the callbacks
// below never count fields by hand.
constexpr int32_t kIND_ARM = posicao(kLeiauteQVC174, "IND_ARM");
constexpr int32_t kNUM_ARM = posicao(kLeiauteQVC174, "NUM_ARM");
constexpr int32_t kDESCR_COMPL = posicao(kLeiauteQVC174, "DESCR_COMPL");
}  // namespace camposC174

// Just under one cent, so an amount of 0.01 counts even though a double can't hold it exactly,
// while 0.009 is treated as nothing.
constexpr double kValorMinimo = 0.0099;

// Toward zero, kept inside the u32 room.
uint32_t inteiroTruncado(double valor) {
  // Written as a negated comparison so that NaN also ends here along with zero and negatives;
  // converting any of those that falls outside the u32 range would be undefined.
  if (!(valor > 0)) return 0;
  // A double holds 4294967295 exactly, so the limit itself is not rounded. A value of 5000000000
  // is held at the limit, and 12.9 goes on to the cast and becomes 12.
  if (valor >= 4294967295.0) return UINT32_MAX;
  return static_cast<uint32_t>(valor);
}

}  // namespace

// Runs the six writers for one item. They all take their key from the item's record number, so the
// item's own record must already be written and its number set on the item before this is called.
// Firearms, medicines and vehicles are tied to the item alone; the other three also store the
// entry number.
void TLancamentoSaidaSped::GravarComplementosItem(TItemSaidaSped& item, int32_t lancamento) {
  GravarMedicamentos(item);
  GravarArmas(item);
  GravarVeiculos(item);
  GravarAjustesItem(item, lancamento);
  GravarRessarcimentoSt(item, lancamento);
  GravarOutrosValoresItem(item, lancamento);
}

// Shows the scheme the list writers here share: GravarLinhas gets the table, the item's number as
// key, whether there are rows, how many, one record buffer, and a callback that fills row i. The
// callback captures by reference, so the list, the number and the item must outlive the call.
void TLancamentoSaidaSped::GravarMedicamentos(TItemSaidaSped& item) {
  namespace l = leiaute_saidim;
  namespace c = camposC173;
  const TListaRegistrosFilhos& lista = item.GetListaC173();
  const auto numero = static_cast<uint32_t>(item.GetNumeroRegistro());
  std::vector<uint8_t> registro(l::kTamanho);
  GravarLinhas(
      *medicamentos_, formatarInteiro11(item.GetNumeroRegistro()), !lista.empty(), lista.size(), registro,
      [&](size_t i, TImagemRegistro& g) {
        // The buffer is shared by all rows and cleared only before the first, so every field is
        // written for every row, even when it is zero. A field written only under a condition
        // would carry the value of the row before it.
        const TReg* r = lista[i];
        g.U32(l::kItem, numero);
        g.Texto(l::kLOTE_MED, texto(r, c::kLOTE_MED));
        // Only whole units are kept: a quantity of 2.75 is stored as 2, and a negative one as 0.
        g.U32(l::kQTD_ITEM, inteiroTruncado(decimal(r, c::kQTD_ITEM)));
        g.Data(l::kDT_FAB, DataCampo(r, c::kDT_FAB));
        g.Data(l::kDT_VAL, DataCampo(r, c::kDT_VAL));
        g.U8(l::kIND_MED, indicador(r, c::kIND_MED));
        g.U8(l::kTP_PROD, indicador(r, c::kTP_PROD));
        g.Double(l::kVL_TAB_MAX, decimal(r, c::kVL_TAB_MAX));
        return true;
      },
      true);
}

// Works as the medicines do, except that the callback also needs the table itself, because the
// description is kept in the table's memo and not in the row.
void TLancamentoSaidaSped::GravarArmas(TItemSaidaSped& item) {
  namespace l = leiaute_saidia;
  namespace c = camposC174;
  const TListaRegistrosFilhos& lista = item.GetListaC174();
  const auto numero = static_cast<uint32_t>(item.GetNumeroRegistro());
  TPersistencia& tabela = *armas_;
  std::vector<uint8_t> registro(l::kTamanho);
  GravarLinhas(
      tabela, formatarInteiro11(item.GetNumeroRegistro()), !lista.empty(), lista.size(), registro,
      [&](size_t i, TImagemRegistro& g) {
        const TReg* r = lista[i];
        g.U32(l::kItem, numero);
        g.U8(l::kIND_ARM, indicador(r, c::kIND_ARM));
        g.Texto(l::kNUM_ARM, texto(r, c::kNUM_ARM));
        // The row holds only the number that ReservarMemo returns for the description. It has to
        // be reserved in the same table that receives the row, for the same memo field.
        g.U32(l::kMemoComplemento, tabela.ReservarMemo(l::kMemoComplemento, texto(r, c::kDESCR_COMPL).c_str()));
        return true;
      },
      true);
}

// One row for each C175 record, with the item's number as the link back. The list order is kept,
// since the callback reads element i for row i.
void TLancamentoSaidaSped::GravarVeiculos(TItemSaidaSped& item) {
  namespace l = leiaute_saidiv;
  namespace c = camposC175;
  const TListaRegistrosFilhos& lista = item.GetListaC175();
  const auto numero = static_cast<uint32_t>(item.GetNumeroRegistro());
  std::vector<uint8_t> registro(l::kTamanho);
  GravarLinhas(
      *veiculos_, formatarInteiro11(item.GetNumeroRegistro()), !lista.empty(), lista.size(), registro,
      [&](size_t i, TImagemRegistro& g) {
        const TReg* r = lista[i];
        g.U32(l::kItem, numero);
        g.U8(l::kIND_VEIC_OPER, indicador(r, c::kIND_VEIC_OPER));
        g.Texto(l::kCNPJ, texto(r, c::kCNPJ));
        g.Texto(l::kUF, texto(r, c::kUF));
        g.Texto(l::kCHASSI_VEIC, texto(r, c::kCHASSI_VEIC));
        return true;
      },
      true);
}

// Writes one row for each C197 record, tied both to the item and to the entry. The amounts come
// from the record, while the accounts come from the standard entry of the base data and are
// therefore the same on every row of the item.
void TLancamentoSaidaSped::GravarAjustesItem(TItemSaidaSped& item, int32_t lancamento) {
  namespace l = leiaute_saiaji;
  namespace c = camposC197;
  const TListaRegistrosFilhos& lista = item.GetListaC197();
  const auto numero = static_cast<uint32_t>(item.GetNumeroRegistro());
  // Stands in when the base data has no standard entry, so the rows are still written, with the
  // accounts of a default-built TLancamentoPadrao. It is declared outside the callback because
  // padrao may refer to it until the last row is written.
  const TLancamentoPadrao vazio;
  const TLancamentoPadrao* encontrado = GetDadosBase()->GetLancamentoPadrao();
  const TLancamentoPadrao& padrao = encontrado ? *encontrado : vazio;
  std::vector<uint8_t> registro(l::kTamanho);
  GravarLinhas(
      *ajustes_, formatarInteiro11(item.GetNumeroRegistro()), !lista.empty(), lista.size(), registro,
      [&](size_t i, TImagemRegistro& g) {
        const TReg* r = lista[i];
        g.U32(l::kItem, numero);
        g.U32(l::kLancamento, static_cast<uint32_t>(lancamento));
        g.Texto(l::kCOD_AJ, texto(r, c::kCOD_AJ));
        g.Float(l::kALIQ_ICMS_FCP, static_cast<float>(decimal(r, c::kALIQ_ICMS_FCP)));
        g.Float(l::kALIQ_INTEREST, static_cast<float>(decimal(r, c::kALIQ_INTEREST)));
        // These start from the record's ordinary ICMS fields and give way below only when the
        // destination values count.
        double base = decimal(r, c::kVL_BC_ICMS);
        double aliquota = decimal(r, c::kALIQ_ICMS);
        double valor = decimal(r, c::kVL_ICMS);
        // The destination state's values, as soon as any of them counts.
        const double baseDestino = decimal(r, c::kVL_BC_ICMS_DEST);
        const double aliquotaDestino = decimal(r, c::kALIQ_INT_DEST);
        const double valorDestino = decimal(r, c::kVL_ICMS_DEST);
        // One value above the threshold is enough to replace all three, so a row never mixes the
        // two sources. With a destination base of 1000.00 and destination rate and value of 0, the
        // row gets 1000.00, 0 and 0, even if the ordinary fields hold 18 and 180.00.
        if (baseDestino > kValorMinimo || aliquotaDestino > kValorMinimo || valorDestino > kValorMinimo) {
          base = baseDestino;
          aliquota = aliquotaDestino;
          valor = valorDestino;
        }
        g.Double(l::kVL_BC_ICMS, base);
        g.Float(l::kALIQ_ICMS, static_cast<float>(aliquota));
        g.Double(l::kVL_ICMS, valor);
        g.Texto(l::kDESCR_COMPL_AJ, texto(r, c::kDESCR_COMPL_AJ));
        // The two fields with a number in their name take the accounts of the Saida pair, credit
        // here and debit further down; kContaCredito and kContaDebito take the general pair.
        // Swapping the pairs would still compile, as all four are plain u32 values.
        g.U32(l::kContaSped236, padrao.GetContaCreditoSpedSaida());
        g.U32(l::kContaCredito, padrao.GetContaCreditoSped());
        g.U32(l::kContaDebito, padrao.GetContaDebitoSped());
        g.Double(l::kVL_FCP_DEST, decimal(r, c::kVL_FCP_DEST));
        g.Double(l::kVL_ICMS_REM, decimal(r, c::kVL_ICMS_REM));
        g.U32(l::kContaSped232, padrao.GetContaDebitoSpedSaida());
        g.Double(l::kVL_OUTROS, decimal(r, c::kVL_OUTROS));
        return true;
      },
      true);
}

namespace {

namespace camposC176 {
// The names starting here are used by GravarRessarcimentoSt alone, and their positions are also
// resolved at compile time.
constexpr int32_t kCHAVE_NFE_ULT_E = posicao(kLeiauteQVC176, "CHAVE_NFE_ULT_E");
constexpr int32_t kNUM_ITEM_ULT_E = posicao(kLeiauteQVC176, "NUM_ITEM_ULT_E");
constexpr int32_t kVL_UNIT_BC_ICMS_ULT_E = posicao(kLeiauteQVC176, "VL_UNIT_BC_ICMS_ULT_E");
constexpr int32_t kALIQ_ICMS_ULT_E = posicao(kLeiauteQVC176, "ALIQ_ICMS_ULT_E");
constexpr int32_t kVL_UNIT_LIMITE_BC_ICMS_ULT_E = posicao(kLeiauteQVC176, "VL_UNIT_LIMITE_BC_ICMS_ULT_E");
constexpr int32_t kVL_UNIT_ICMS_ULT_E = posicao(kLeiauteQVC176, "VL_UNIT_ICMS_ULT_E");
constexpr int32_t kALIQ_ST_ULT_E = posicao(kLeiauteQVC176, "ALIQ_ST_ULT_E");
constexpr int32_t kVL_UNIT_RES = posicao(kLeiauteQVC176, "VL_UNIT_RES");
constexpr int32_t kCOD_RESP_RET = posicao(kLeiauteQVC176, "COD_RESP_RET");
constexpr int32_t kCOD_MOT_RES = posicao(kLeiauteQVC176, "COD_MOT_RES");
constexpr int32_t kCHAVE_NFE_RET = posicao(kLeiauteQVC176, "CHAVE_NFE_RET");
constexpr int32_t kCOD_PART_NFE_RET = posicao(kLeiauteQVC176, "COD_PART_NFE_RET");
constexpr int32_t kSER_NFE_RET = posicao(kLeiauteQVC176, "SER_NFE_RET");
constexpr int32_t kNUM_NFE_RET = posicao(kLeiauteQVC176, "NUM_NFE_RET");
constexpr int32_t kITEM_NFE_RET = posicao(kLeiauteQVC176, "ITEM_NFE_RET");
constexpr int32_t kCOD_DA = posicao(kLeiauteQVC176, "COD_DA");
constexpr int32_t kNUM_DA = posicao(kLeiauteQVC176, "NUM_DA");
constexpr int32_t kVL_UNIT_RES_FCP_ST = posicao(kLeiauteQVC176, "VL_UNIT_RES_FCP_ST");
// The eighteen constants span positions 9 to 26, both included. A field added to or taken from the
// layout ahead of the last one moves at least one end and stops the build, before rows could be
// filled from a shifted layout.
static_assert(kCHAVE_NFE_ULT_E == 9 && kVL_UNIT_RES_FCP_ST == 26);
}  // namespace camposC176

}  // namespace

// Follows the same list scheme for the C176 records, with one side effect more: filling a row may
// also enter a participant in the supplier cadastre.
void TLancamentoSaidaSped::GravarRessarcimentoSt(TItemSaidaSped& item, int32_t lancamento) {
  namespace l = leiaute_sajist;
  namespace c = camposC176;
  const TListaRegistrosFilhos& lista = item.GetListaC176();
  const auto numero = static_cast<uint32_t>(item.GetNumeroRegistro());
  std::vector<uint8_t> registro(l::kTamanho);
  GravarLinhas(
      *ressarcimentos_, formatarInteiro11(item.GetNumeroRegistro()), !lista.empty(), lista.size(), registro,
      [&](size_t i, TImagemRegistro& g) {
        const TReg* r = lista[i];
        // The lookup runs for each row, since every record may name a different participant. The
        // result is null when the code is not found, which is handled where the field is written.
        TReg* participante = GetDono()->BuscarParticipante(texto(r, c::kCOD_PART_NFE_RET));
        g.U32(l::kItem, numero);
        g.U32(l::kLancamento, static_cast<uint32_t>(lancamento));
        g.Texto(l::kCHAVE_NFE_ULT_E, texto(r, c::kCHAVE_NFE_ULT_E));
        // The room here is 16 bits, so item numbers go up to 65535; the single-byte codes further
        // down go up to 255.
        g.U16(l::kNUM_ITEM_ULT_E, static_cast<uint16_t>(inteiro(r, c::kNUM_ITEM_ULT_E)));
        g.Double(l::kVL_UNIT_BC_ICMS_ULT_E, decimal(r, c::kVL_UNIT_BC_ICMS_ULT_E));
        g.Float(l::kALIQ_ICMS_ULT_E, static_cast<float>(decimal(r, c::kALIQ_ICMS_ULT_E)));
        g.Double(l::kVL_UNIT_LIMITE_BC_ICMS_ULT_E, decimal(r, c::kVL_UNIT_LIMITE_BC_ICMS_ULT_E));
        g.Double(l::kVL_UNIT_ICMS_ULT_E, decimal(r, c::kVL_UNIT_ICMS_ULT_E));
        g.Float(l::kALIQ_ST_ULT_E, static_cast<float>(decimal(r, c::kALIQ_ST_ULT_E)));
        g.Double(l::kVL_UNIT_RES, decimal(r, c::kVL_UNIT_RES));
        g.U8(l::kCOD_RESP_RET, static_cast<uint8_t>(inteiro(r, c::kCOD_RESP_RET)));
        g.U8(l::kCOD_MOT_RES, static_cast<uint8_t>(inteiro(r, c::kCOD_MOT_RES)));
        g.Texto(l::kCHAVE_NFE_RET, texto(r, c::kCHAVE_NFE_RET));
        // A participant that was not found is stored as 0 and the row is still written. One that
        // was found goes through CadastrarFornecedor, and the number it returns is what the row
        // refers to.
        g.U32(l::kParticipante, participante ? CadastrarFornecedor(participante) : 0);
        g.Texto(l::kSER_NFE_RET, texto(r, c::kSER_NFE_RET));
        g.U32(l::kNUM_NFE_RET, static_cast<uint32_t>(inteiro(r, c::kNUM_NFE_RET)));
        g.U16(l::kITEM_NFE_RET, static_cast<uint16_t>(inteiro(r, c::kITEM_NFE_RET)));
        g.U8(l::kCOD_DA, static_cast<uint8_t>(inteiro(r, c::kCOD_DA)));
        g.Texto(l::kNUM_DA, texto(r, c::kNUM_DA));
        g.Double(l::kVL_UNIT_RES_FCP_ST, decimal(r, c::kVL_UNIT_RES_FCP_ST));
        return true;
      },
      true);
}

// An item has at most one of these records, so it is deleted and inserted directly, without
// GravarLinhas.
void TLancamentoSaidaSped::GravarOutrosValoresItem(TItemSaidaSped& item, int32_t lancamento) {
  namespace l = leiaute_saiov;
  TPersistencia& tabela = *outrosValores_;
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);
  tabela.LimparRegistro(registro);
  // Comparing the count of deleted positions before and after Excluir tells whether a row was
  // really removed. If it is 3 both times, nothing went and the index needs no rebuilding.
  const int antes = tabela.GetPosicoesExcluidas()->Count();
  tabela.Excluir(formatarInteiro11(item.GetNumeroRegistro()));
  // The test comes after the delete on purpose: an item saved again without the value must lose
  // its earlier row. A value of 0.01 is written, while 0 or a negative one is not.
  if (item.GetVL_ABAT_NT() < kValorMinimo) {
    // No record follows to rebuild the index: it must not keep the one just deleted.
    if (tabela.GetPosicoesExcluidas()->Count() != antes) tabela.ReindexarSeNecessario();
    return;
  }
  g.Emoldurar();
  g.U32(l::kItem, static_cast<uint32_t>(item.GetNumeroRegistro()));
  g.U32(l::kLancamento, static_cast<uint32_t>(lancamento));
  g.Double(l::kVL_ABAT_NT, item.GetVL_ABAT_NT());
  tabela.Inserir(registro, true);
}
