// The cargo of a SPED sales transport document (SAISTC: one record per
// document that travels with each D160, with its places of collection and
// delivery) and the legs of a multimodal transport (SAISTM). Both records are
// cleared once per document: a D160 without a D161 or D162 of its own keeps
// the previous record's bytes there, as KESH's own import writes them.
#include <string>
#include <vector>

#include "LeituraCampos1.h"
#include "Registro1.h"
#include "TComum1.h"
#include "TDocumentoSaidaSped1.h"
#include "TLancamentoSaidaSped1.h"
#include "TSpedQVD1.h"
#include "Utilitarios1.h"

namespace {

using namespace leitura_campos;

namespace camposD160 {
// Field positions are looked up by name in the record layout while compiling, so reading a record
// costs no name search. Each record type has its own namespace because names such as
// kCOD_MUN_DEST, kCOD_MOD and kNUM_DOC recur with positions of their own; each method picks its
// set through the alias `c`.
constexpr int32_t kDESPACHO = posicao(kLeiauteQVD160, "DESPACHO");
constexpr int32_t kCNPJ_CPF_REM = posicao(kLeiauteQVD160, "CNPJ_CPF_REM");
constexpr int32_t kIE_REM = posicao(kLeiauteQVD160, "IE_REM");
constexpr int32_t kCOD_MUN_ORI = posicao(kLeiauteQVD160, "COD_MUN_ORI");
constexpr int32_t kCNPJ_CPF_DEST = posicao(kLeiauteQVD160, "CNPJ_CPF_DEST");
constexpr int32_t kIE_DEST = posicao(kLeiauteQVD160, "IE_DEST");
constexpr int32_t kCOD_MUN_DEST = posicao(kLeiauteQVD160, "COD_MUN_DEST");
}  // namespace camposD160
namespace camposD161 {
constexpr int32_t kIND_CARGA = posicao(kLeiauteQVD161, "IND_CARGA");
constexpr int32_t kCNPJ_CPF_COL = posicao(kLeiauteQVD161, "CNPJ_CPF_COL");
constexpr int32_t kIE_COL = posicao(kLeiauteQVD161, "IE_COL");
constexpr int32_t kCOD_MUN_COL = posicao(kLeiauteQVD161, "COD_MUN_COL");
constexpr int32_t kCNPJ_CPF_ENTG = posicao(kLeiauteQVD161, "CNPJ_CPF_ENTG");
constexpr int32_t kIE_ENTG = posicao(kLeiauteQVD161, "IE_ENTG");
constexpr int32_t kCOD_MUN_ENTG = posicao(kLeiauteQVD161, "COD_MUN_ENTG");
}  // namespace camposD161
namespace camposD162 {
constexpr int32_t kCOD_MOD = posicao(kLeiauteQVD162, "COD_MOD");
constexpr int32_t kSER = posicao(kLeiauteQVD162, "SER");
constexpr int32_t kNUM_DOC = posicao(kLeiauteQVD162, "NUM_DOC");
constexpr int32_t kDT_DOC = posicao(kLeiauteQVD162, "DT_DOC");
constexpr int32_t kVL_DOC = posicao(kLeiauteQVD162, "VL_DOC");
constexpr int32_t kVL_MERC = posicao(kLeiauteQVD162, "VL_MERC");
constexpr int32_t kQTD_VOL = posicao(kLeiauteQVD162, "QTD_VOL");
constexpr int32_t kPESO_BRT = posicao(kLeiauteQVD162, "PESO_BRT");
constexpr int32_t kPESO_LIQ = posicao(kLeiauteQVD162, "PESO_LIQ");
}  // namespace camposD162
namespace camposD180 {
constexpr int32_t kIND_EMIT = posicao(kLeiauteQVD180, "IND_EMIT");
constexpr int32_t kCNPJ_CPF_EMIT = posicao(kLeiauteQVD180, "CNPJ_CPF_EMIT");
constexpr int32_t kUF_EMIT = posicao(kLeiauteQVD180, "UF_EMIT");
constexpr int32_t kIE_EMIT = posicao(kLeiauteQVD180, "IE_EMIT");
constexpr int32_t kCOD_MUN_ORIG = posicao(kLeiauteQVD180, "COD_MUN_ORIG");
constexpr int32_t kCNPJ_CPF_TOM = posicao(kLeiauteQVD180, "CNPJ_CPF_TOM");
constexpr int32_t kUF_TOM = posicao(kLeiauteQVD180, "UF_TOM");
constexpr int32_t kIE_TOM = posicao(kLeiauteQVD180, "IE_TOM");
constexpr int32_t kCOD_MUN_DEST = posicao(kLeiauteQVD180, "COD_MUN_DEST");
constexpr int32_t kCOD_MOD = posicao(kLeiauteQVD180, "COD_MOD");
constexpr int32_t kSER = posicao(kLeiauteQVD180, "SER");
constexpr int32_t kSUB = posicao(kLeiauteQVD180, "SUB");
constexpr int32_t kNUM_DOC = posicao(kLeiauteQVD180, "NUM_DOC");
constexpr int32_t kDT_DOC = posicao(kLeiauteQVD180, "DT_DOC");
constexpr int32_t kVL_DOC = posicao(kLeiauteQVD180, "VL_DOC");
}  // namespace camposD180

// Gives null when the slot is empty or holds something other than a TReg, so callers test the
// result before reading fields.
const TReg* registroEm(TStringList* lista, int i) { return dynamic_cast<const TReg*>(lista->Objects(i)); }

}  // namespace

void TLancamentoSaidaSped::GravarCargasTransportadas(int32_t lancamento) {
  namespace l = leiaute_saistc;
  namespace c = camposD160;
  TStringList* cargas = documentoSaidaSped_->GetRegistrosD160();
  // Leaves before the deletion below, which is why a sale without D160 keeps the rows it had.
  if (cargas->Count() == 0 || !cargasSped_) return;
  TPersistencia& tabela = *cargasSped_;
  // The buffer is a member because PreencherLocaisCarga and GravarDocumentosTransportados write
  // into the same bytes. It gets its full size before the record view is made over it and must not
  // be resized until the step ends.
  cargaSped_.assign(l::kTamanho, 0);
  TImagemRegistro g(cargaSped_);
  tabela.LimparRegistro(cargaSped_);
  // Removes the rows of an earlier run of this booking. It has to stay ahead of the loop, since
  // inside it each D160 would delete the rows of the one before.
  tabela.Excluir(formatarInteiro11(lancamento));
  for (int i = 0; i < cargas->Count(); ++i) {
    const TReg* d160 = registroEm(cargas, i);
    if (!d160) continue;
    // This string ties the three lists together: the D161 and D162 of this D160 are found under
    // the same key.
    const std::string chave = cargas->Strings(i);
    g.Emoldurar();
    g.U32(l::kLancamento, static_cast<uint32_t>(lancamento));
    g.Texto(l::kDESPACHO, texto(d160, c::kDESPACHO));
    g.Texto(l::kCNPJ_CPF_REM, texto(d160, c::kCNPJ_CPF_REM));
    g.Texto(l::kIE_REM, texto(d160, c::kIE_REM));
    g.Texto(l::kCOD_MUN_ORI, texto(d160, c::kCOD_MUN_ORI));
    g.Texto(l::kCNPJ_CPF_DEST, texto(d160, c::kCNPJ_CPF_DEST));
    g.Texto(l::kIE_DEST, texto(d160, c::kIE_DEST));
    g.Texto(l::kCOD_MUN_DEST, texto(d160, c::kCOD_MUN_DEST));
    // The places must be in the buffer before the next call, which inserts the rows from it.
    PreencherLocaisCarga(chave);
    // With two D162 the call writes two rows and returns true; with none it returns false and one
    // row is inserted here. So a first D160 with two documents and a second with none give three
    // rows, the third showing the second D160's parties beside the document fields of row two.
    if (!GravarDocumentosTransportados(chave, tabela)) tabela.Inserir(cargaSped_, true);
  }
  // Runs once after the last row rather than after every insert.
  tabela.ReindexarSeNecessario();
  // From here the buffer has no bytes, so the two helpers may only be called from within this
  // step.
  cargaSped_.clear();
}

void TLancamentoSaidaSped::PreencherLocaisCarga(const std::string& chave) {
  namespace l = leiaute_saistc;
  namespace c = camposD161;
  TStringList* locais = documentoSaidaSped_->GetRegistrosD161();
  // The D161 stays in its list, unlike the D162, so two D160 with an equal key both receive the
  // same places. Without a match the method returns and the place fields are left as they were.
  const int i = locais->IndexOf(chave);
  const TReg* d161 = i >= 0 ? registroEm(locais, i) : nullptr;
  if (!d161) return;
  TImagemRegistro g(cargaSped_);
  // The field is one byte wide, so only the low eight bits of the number are kept.
  g.U8(l::kIND_CARGA, static_cast<uint8_t>(TComum::CampoInteiro(d161, c::kIND_CARGA)));
  g.Texto(l::kCNPJ_CPF_COL, texto(d161, c::kCNPJ_CPF_COL));
  g.Texto(l::kIE_COL, texto(d161, c::kIE_COL));
  g.Texto(l::kCOD_MUN_COL, texto(d161, c::kCOD_MUN_COL));
  g.Texto(l::kCNPJ_CPF_ENTG, texto(d161, c::kCNPJ_CPF_ENTG));
  g.Texto(l::kIE_ENTG, texto(d161, c::kIE_ENTG));
  g.Texto(l::kCOD_MUN_ENTG, texto(d161, c::kCOD_MUN_ENTG));
}

bool TLancamentoSaidaSped::GravarDocumentosTransportados(const std::string& chave, TPersistencia& tabela) {
  namespace l = leiaute_saistc;
  namespace c = camposD162;
  TStringList* documentos = documentoSaidaSped_->GetRegistrosD162();
  TImagemRegistro g(cargaSped_);
  bool gravou = false;
  // The first match each time: every booked document leaves the list.
  for (int i = documentos->IndexOf(chave); i >= 0; i = documentos->IndexOf(chave)) {
    const TReg* d162 = registroEm(documentos, i);
    if (d162) {
      g.Texto(l::kCOD_MOD, texto(d162, c::kCOD_MOD));
      g.Texto(l::kSER, texto(d162, c::kSER));
      g.U32(l::kNUM_DOC, static_cast<uint32_t>(TComum::CampoInteiro(d162, c::kNUM_DOC)));
      // The D162 date is read as text and converted, whereas GravarModais reads the D180 date
      // directly as an integer.
      g.Data(l::kDT_DOC, converterDataEmInteiro(texto(d162, c::kDT_DOC)));
      g.Double(l::kVL_DOC, decimal(d162, c::kVL_DOC));
      g.Double(l::kVL_MERC, decimal(d162, c::kVL_MERC));
      g.U32(l::kQTD_VOL, static_cast<uint32_t>(TComum::CampoInteiro(d162, c::kQTD_VOL)));
      g.Double(l::kPESO_BRT, decimal(d162, c::kPESO_BRT));
      g.Double(l::kPESO_LIQ, decimal(d162, c::kPESO_LIQ));
      // Only the nine document fields change between these rows; the parties and places already in
      // the buffer are repeated in each one.
      tabela.Inserir(cargaSped_, true);
      gravou = true;
    }
    // Stands outside the test on purpose: an entry that is not a TReg must go too, or IndexOf
    // would return it again and the loop would never end.
    documentos->Delete(i);
  }
  return gravou;
}

void TLancamentoSaidaSped::GravarModais(int32_t lancamento) {
  namespace l = leiaute_saistm;
  namespace c = camposD180;
  const TListaRegistrosFilhos& lista = documentoSaidaSped_->GetRegistrosD180();
  // As with the cargo, an empty list returns before anything is deleted.
  if (lista.empty() || !modais_) return;
  TPersistencia& tabela = *modais_;
  // A local buffer is enough here, since no other method fills part of this record.
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);
  tabela.LimparRegistro(registro);
  tabela.Excluir(formatarInteiro11(lancamento));
  // Writes one row per D180 in list order, so three legs give three rows. All fifteen D180 fields
  // are set again on every pass, so none of them carries over from the leg before.
  for (const TReg* r : lista) {
    g.Emoldurar();
    g.U32(l::kLancamento, static_cast<uint32_t>(lancamento));
    g.U8(l::kIND_EMIT, static_cast<uint8_t>(inteiro(r, c::kIND_EMIT)));
    g.Texto(l::kCNPJ_CPF_EMIT, texto(r, c::kCNPJ_CPF_EMIT));
    g.Texto(l::kUF_EMIT, texto(r, c::kUF_EMIT));
    g.Texto(l::kIE_EMIT, texto(r, c::kIE_EMIT));
    g.Texto(l::kCOD_MUN_ORIG, texto(r, c::kCOD_MUN_ORIG));
    g.Texto(l::kCNPJ_CPF_TOM, texto(r, c::kCNPJ_CPF_TOM));
    g.Texto(l::kUF_TOM, texto(r, c::kUF_TOM));
    g.Texto(l::kIE_TOM, texto(r, c::kIE_TOM));
    g.Texto(l::kCOD_MUN_DEST, texto(r, c::kCOD_MUN_DEST));
    g.Texto(l::kCOD_MOD, texto(r, c::kCOD_MOD));
    g.Texto(l::kSER, texto(r, c::kSER));
    g.Texto(l::kSUB, texto(r, c::kSUB));
    g.U32(l::kNUM_DOC, static_cast<uint32_t>(TComum::CampoInteiro(r, c::kNUM_DOC)));
    g.Data(l::kDT_DOC, TComum::CampoInteiro(r, c::kDT_DOC));
    g.Double(l::kVL_DOC, decimal(r, c::kVL_DOC));
    tabela.Inserir(registro, true);
  }
  tabela.ReindexarSeNecessario();
}
