// The unit and product cadastres of a booking: units of the file's 0190 into
// UNMED, one product (0200) into PRDSVN with its PIS/COFINS history in PDSTB
// and its Simples Nacional rows in PSAJSN.
#include <vector>

#include "Registro1.h"
#include "LeituraCampos1.h"
#include "TComum1.h"
#include "TDesmContabil1.h"
#include "TLancamento1.h"
#include "TReg1.h"
#include "TSpedQV01.h"
#include "Utilitarios1.h"

namespace {

using namespace leitura_campos;

// The fields read, by name in the family's layouts.
namespace campos0190 {
// Positions are looked up by field name while compiling, so a changed layout moves them without
// edits here.
constexpr int32_t kUNID = posicao(kLeiauteQV0190, "UNID");
constexpr int32_t kDESCR = posicao(kLeiauteQV0190, "DESCR");
}  // namespace campos0190
namespace campos0200 {
constexpr int32_t kCOD_ITEM = posicao(kLeiauteQV0200, "COD_ITEM");
constexpr int32_t kDESCR_ITEM = posicao(kLeiauteQV0200, "DESCR_ITEM");
constexpr int32_t kCOD_BARRA = posicao(kLeiauteQV0200, "COD_BARRA");
constexpr int32_t kCOD_ANT = posicao(kLeiauteQV0200, "COD_ANT");
constexpr int32_t kUNID_INV = posicao(kLeiauteQV0200, "UNID_INV");
constexpr int32_t kCOD_NCM = posicao(kLeiauteQV0200, "COD_NCM");
constexpr int32_t kEX_IPI = posicao(kLeiauteQV0200, "EX_IPI");
constexpr int32_t kCOD_LIST = posicao(kLeiauteQV0200, "COD_LIST");
constexpr int32_t kALIQ_ICMS = posicao(kLeiauteQV0200, "ALIQ_ICMS");
constexpr int32_t kCEST = posicao(kLeiauteQV0200, "CEST");
constexpr int32_t kCOD_TAB_REFR_FB = posicao(kLeiauteQV0200, "COD_TAB_REFR_FB");
constexpr int32_t kCOD_GRUPO = posicao(kLeiauteQV0200, "COD_GRUPO");
constexpr int32_t kTAB_PIS_COFINS = posicao(kLeiauteQV0200, "TAB_PIS_COFINS");
constexpr int32_t kITE_TAB_PIS_COFINS = posicao(kLeiauteQV0200, "ITE_TAB_PIS_COFINS");
constexpr int32_t kSUB_ITEM_PIS_COFINS = posicao(kLeiauteQV0200, "SUB_ITEM_PIS_COFINS");
constexpr int32_t kFAT_CONV_QTDE_PIS_COFINS = posicao(kLeiauteQV0200, "FAT_CONV_QTDE_PIS_COFINS");
constexpr int32_t kAPU_SEC_PIS_COFINS = posicao(kLeiauteQV0200, "APU_SEC_PIS_COFINS");
constexpr int32_t kVL_BC_ICMS_ST = posicao(kLeiauteQV0200, "VL_BC_ICMS_ST");
constexpr int32_t kVL_RED_BC = posicao(kLeiauteQV0200, "VL_RED_BC");
constexpr int32_t kCRED_PRES = posicao(kLeiauteQV0200, "CRED_PRES");
constexpr int32_t kCFOP_ECF = posicao(kLeiauteQV0200, "CFOP_ECF");
constexpr int32_t kALIQ_IPI = posicao(kLeiauteQV0200, "ALIQ_IPI");
constexpr int32_t kALIQ_ISS = posicao(kLeiauteQV0200, "ALIQ_ISS");
constexpr int32_t kCOD_ATIV_SERV = posicao(kLeiauteQV0200, "COD_ATIV_SERV");
constexpr int32_t kCOD_SERV = posicao(kLeiauteQV0200, "COD_SERV");
constexpr int32_t kCOD_DNF = posicao(kLeiauteQV0200, "COD_DNF");
constexpr int32_t kFAT_CONV_UE = posicao(kLeiauteQV0200, "FAT_CONV_UE");
constexpr int32_t kCAP_VOLUM = posicao(kLeiauteQV0200, "CAP_VOLUM");
}  // namespace campos0200

// Longest unit description kept; CadastrarUnidades passes it as the limit when it stores DESCR.
constexpr size_t kMaximoDescricaoUnidade = 50;

// Drops the dots of a service code and keeps all other characters: "14.01" becomes "1401".
std::string semPontos(const std::string& texto) {
  std::string r;
  for (char c : texto)
    if (c != '.') r.push_back(c);
  return r;
}

// A PIS/COFINS classification: table, item, sub-item and quantity factor.
struct TClassificacaoPisCofins {
  // The defaulted comparison covers all four members, and the factor is compared exactly: 1.0 and
  // 1.0001 count as two classifications and lead to a new history row.
  uint8_t tabela = 0;
  uint16_t item = 0;
  std::string subItem;
  double fator = 0;
  bool operator==(const TClassificacaoPisCofins&) const = default;
};

TClassificacaoPisCofins classificacaoDoRegistro(const TReg* registro) {
  using namespace campos0200;
  // The numbers are narrowed to the widths of the stored columns, so the result can be compared
  // directly with what classificacaoDoProduto and classificacaoDaLinha read back.
  return {static_cast<uint8_t>(digitosIniciais(registro, kTAB_PIS_COFINS)),
          static_cast<uint16_t>(digitosIniciais(registro, kITE_TAB_PIS_COFINS)),
          texto(registro, kSUB_ITEM_PIS_COFINS), decimal(registro, kFAT_CONV_QTDE_PIS_COFINS)};
}

TClassificacaoPisCofins classificacaoDoProduto(const TImagemRegistro& produto) {
  using namespace leiaute_prdsvn;
  return {produto.LerU8(kTabelaPisCofins), produto.LerU16(kItemPisCofins), produto.LerTexto(kSubItemPisCofins),
          produto.LerDouble(kFatorQuantidadePisCofins)};
}

TClassificacaoPisCofins classificacaoDaLinha(const TImagemRegistro& linha) {
  using namespace leiaute_pdstb;
  return {linha.LerU8(kTabela), linha.LerU16(kItem), linha.LerTexto(kSubItem), linha.LerDouble(kFatorQuantidade)};
}

// Writes the same four columns that classificacaoDaLinha reads; the two must stay in step, or a
// row just written would no longer compare equal to its source. The product code and the period of
// the row are left alone.
void gravarClassificacao(TImagemRegistro& linha, const TClassificacaoPisCofins& c) {
  using namespace leiaute_pdstb;
  linha.U8(kTabela, c.tabela);
  linha.U16(kItem, c.item);
  linha.Texto(kSubItem, c.subItem);
  linha.Double(kFatorQuantidade, c.fator);
}

}  // namespace

// Inserts the units of the owner's list that are not known yet. A unit is passed over when the
// booking data knows it, when the index finds it, or when the index finds it after being brought
// up to date. Existing units are not refreshed. Without an owner or a list nothing happens.
void TLancamento::CadastrarUnidades() {
  TStringList* lista = dono_ ? dono_->GetUnidades() : nullptr;
  if (!lista) return;
  std::vector<uint8_t> registro(leiaute_unmed::kTamanho);
  for (int i = 0; i < lista->Count(); ++i) {
    const auto* r0190 = dynamic_cast<const TReg*>(lista->Objects(i));
    if (!r0190) continue;
    const std::string unidade = texto(r0190, campos0190::kUNID);
    // The cheap question comes first: a unit known here needs neither a search nor a possible
    // index rebuild.
    if (dados_->ExisteUnidade(unidade)) continue;
    unidades_->LimparRegistro(registro);
    if (unidades_->Buscar(unidade, registro) != 0) continue;
    // The index may lag behind the file: rebuilt, unless it is known to be in
    // step, before a duplicate is inserted.
    unidades_->ReindexarSeNecessario();
    if (unidades_->Buscar(unidade, registro) != 0) continue;

    TImagemRegistro g(registro);
    // Both searches used this buffer, so the new record is started afresh before its fields are
    // set.
    g.Novo();
    g.Texto(leiaute_unmed::kUnidade, unidade);
    g.Texto(leiaute_unmed::kDescricao, texto(r0190, campos0190::kDESCR), kMaximoDescricaoUnidade);
    unidades_->Inserir(registro, true);
    Advertir("Inserida Unidade '" + g.LerTexto(leiaute_unmed::kUnidade));
  }
}

// Returns the code of the product in PRDSVN, or 0 without a 0200. A product that is found is
// refreshed over its stored image; a new one is inserted with a code taken from the record count
// and then gets its PIS/COFINS and Simples Nacional rows. Those rows are written for new products
// only.
uint32_t TLancamento::CadastrarProduto(TReg* registro0200, uint8_t classe, const std::string& combustivel) {
  using namespace campos0200;
  namespace l = leiaute_prdsvn;
  if (!registro0200) return 0;
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);
  produtos_->LimparRegistro(registro);

  // The previous code is resolved first and its number copied out, because the search for the item
  // itself loads into the same buffer. It stays 0 when no such product is found.
  uint32_t anterior = 0;
  if (produtos_->Buscar(normalizarChave(texto(registro0200, kCOD_ANT)), registro) != 0)
    anterior = g.LerU32(l::kCodigo);

  const std::string codigoItem = texto(registro0200, kCOD_ITEM);
  uint32_t sequencial = 0;
  std::vector<uint8_t> achado;
  if (produtos_->Buscar(normalizarChave(codigoItem), registro) != 0) {
    // Kept as found, so that the end of the method can tell whether the refresh changed a single
    // byte.
    achado = registro;
    sequencial = g.LerU32(l::kCodigo);
  } else if (uint32_t conhecido = dados_->BuscaProduto(codigoItem)) {
    // The table search found nothing but the booking data knows the code: it is returned at once,
    // since there is no stored image here to refresh and an insert would duplicate the product.
    return conhecido;
  }
  // With this option on, an existing product is used as it stands and none of its fields are
  // touched.
  if (sequencial != 0 && dados_->GetOpcaoInterligacao4()) return sequencial;

  const bool novo = sequencial == 0;
  const std::string unidade = texto(registro0200, kUNID_INV);
  std::string servico = texto(registro0200, kCOD_LIST);
  // COD_LIST has precedence; COD_SERV is used only when COD_LIST is empty. The dots are removed
  // further down, when the code is stored.
  if (servico.empty()) servico = texto(registro0200, kCOD_SERV);
  const std::string grupo = texto(registro0200, kCOD_GRUPO);

  // The image is framed, not started afresh: for a found product, columns not set below, such as
  // its code and start of validity, keep their stored values, and the group memo number is still
  // read from it.
  g.Emoldurar();
  g.Texto(l::kCodigoItem, codigoItem);
  g.Texto(l::kNcm, texto(registro0200, kCOD_NCM));
  // The class is set on new products; on existing ones the stored class survives when the option
  // is 1.
  if (novo || dados_->GetOpcaoInterligacao() != 1) g.U8(l::kClasseItem, classe);
  g.Texto(l::kUnidadeInventario, unidade);
  g.Float(l::kAliquotaIpi, static_cast<float>(decimal(registro0200, kALIQ_IPI)));
  g.Float(l::kAliquotaIcms, static_cast<float>(decimal(registro0200, kALIQ_ICMS)));
  g.Float(l::kReducaoBase, static_cast<float>(decimal(registro0200, kVL_RED_BC)));
  g.Double(l::kBaseIcmsSt, decimal(registro0200, kVL_BC_ICMS_ST));
  g.Texto(l::kCodigoDnf, texto(registro0200, kCOD_DNF));
  g.Double(l::kFatorConversao, decimal(registro0200, kFAT_CONV_UE));
  g.Float(l::kCapacidadeVolume, static_cast<float>(inteiro(registro0200, kCAP_VOLUM)));
  g.Texto(l::kUnidade, unidade);
  g.Texto(l::kCodigoBarras, texto(registro0200, kCOD_BARRA));
  g.U32(l::kCodigoAnterior, anterior);
  g.Texto(l::kExIpi, texto(registro0200, kEX_IPI));
  g.Texto(l::kCodigoServico, semPontos(servico));
  g.Texto(l::kCodigoCombustivel, combustivel);
  g.Double(l::kAliquotaIss, decimal(registro0200, kALIQ_ISS));
  g.Texto(l::kAtividadeServico, texto(registro0200, kCOD_ATIV_SERV));
  g.U8(l::kTabelaReferencia, static_cast<uint8_t>(digitosIniciais(registro0200, kCOD_TAB_REFR_FB)));
  g.U16(l::kGrupo, static_cast<uint16_t>(inteiro(registro0200, kCOD_GRUPO)));
  // A new product reserves its memo for the insert that follows. For an existing one the stored
  // memo number is read from the image before this call replaces it. The group is thus held twice,
  // as a number in kGrupo and as text in the memo.
  g.U32(l::kMemoGrupo, novo ? produtos_->ReservarMemo(l::kMemoGrupo, grupo.c_str())
                             : ReaproveitarMemo(*produtos_, g.LerU32(l::kMemoGrupo), grupo.c_str()));
  g.U8(l::kApuracaoPisCofins, static_cast<uint8_t>(digitosIniciais(registro0200, kAPU_SEC_PIS_COFINS)));
  g.U8(l::kCreditoPresumido, static_cast<uint8_t>(digitosIniciais(registro0200, kCRED_PRES)));
  g.U32(l::kCfopEcf, static_cast<uint32_t>(inteiro(registro0200, kCFOP_ECF)));
  g.U32(l::kCest, static_cast<uint32_t>(inteiro(registro0200, kCEST)));
  g.Texto(l::kDescricao, texto(registro0200, kDESCR_ITEM), l::kMaximoDescricao);

  if (!novo) {
    // Written over only when it changes (a flush and a write saved).
    if (registro != achado) produtos_->Regravar(registro);
    return sequencial;
  }
  // The code is the record count before the insert. Nothing may be added to the table between
  // these steps, or two products could receive the same code.
  sequencial = static_cast<uint32_t>(produtos_->QuantidadeRegistros());
  g.U32(l::kCodigo, sequencial);
  g.Data(l::kInicioValidade, dados_->GetDT_INI());
  produtos_->Inserir(registro, true);
  // These two need the new code, so they follow the insert; the filled image goes along because
  // the PIS/COFINS history compares it with the 0200.
  GravarProdutoPisCofins(sequencial, registro0200, registro);
  GravarProdutoSimplesNacional(sequencial, g.LerTexto(l::kCodigoItem));
  Advertir("Inserido Produto '" + g.LerTexto(l::kCodigoItem) + " - " + g.LerTexto(l::kDescricao) +
           "' - Sequencial: " + std::to_string(sequencial));
  return sequencial;
}

// Records a change of classification by period. Example: the product image holds table 0, the 0200
// gives table 3 and no row exists. A row with table 0 is inserted for the initial period; then
// table 3 overwrites it if the current period is that same one, or else goes into a second row for
// the current period.
void TLancamento::GravarProdutoPisCofins(uint32_t sequencial, TReg* registro0200, std::span<const uint8_t> produto) {
  namespace l = leiaute_pdstb;
  const std::string chave = formatarInteiro11(static_cast<int32_t>(sequencial));
  const TClassificacaoPisCofins doRegistro = classificacaoDoRegistro(registro0200);
  // The record view works on writable bytes while the caller's record is read-only, so a private
  // copy is viewed.
  std::vector<uint8_t> copiaProduto(produto.begin(), produto.end());
  const TClassificacaoPisCofins doProduto = classificacaoDoProduto(TImagemRegistro(copiaProduto));
  const bool mudou = !(doRegistro == doProduto);

  std::vector<uint8_t> linha(l::kTamanho);
  TImagemRegistro g(linha);
  produtosPisCofins_->LimparRegistro(linha);
  const bool temLinha = produtosPisCofins_->BuscarUltimo(chave, linha);
  // The first change also needs the state before it: the product's own classification is stored
  // under the initial period. The buffer keeps this row, and the steps below go on from it.
  if (!temLinha && mudou) {
    g.Novo();
    g.U32(l::kCodigoProduto, sequencial);
    g.U32(l::kPeriodo, static_cast<uint32_t>(dados_->GetPeriodoInicial()));
    gravarClassificacao(g, doProduto);
    produtosPisCofins_->Inserir(linha, true);
  }
  // When the 0200 agrees with the product image nothing is written, whether or not rows exist.
  if (!mudou) return;
  // The latest row already holds this classification, so importing again adds no repeated row.
  if (classificacaoDaLinha(g) == doRegistro) return;

  gravarClassificacao(g, doRegistro);
  const auto periodo = static_cast<uint32_t>(dados_->GetPeriodo());
  // The period in the buffer is still that of the row found or just inserted, so it must be
  // compared before it is replaced. One period keeps one row: the same period is rewritten,
  // another gets a new row.
  if (g.LerU32(l::kPeriodo) == periodo) {
    produtosPisCofins_->Regravar(linha);
    return;
  }
  g.U32(l::kPeriodo, periodo);
  produtosPisCofins_->Inserir(linha, true);
}

// Writes one PSAJSN row for each adjustment listed under this item code, all for the current
// period, and removes each from the owner's list as it goes. A second call for the same code
// therefore finds nothing left.
void TLancamento::GravarProdutoSimplesNacional(uint32_t sequencial, const std::string& codigo) {
  namespace l = leiaute_psajsn;
  TStringList* lista = dono_ ? dono_->GetAjustesSimplesNacional() : nullptr;
  if (!lista || lista->Count() == 0) return;
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);
  for (int i = lista->IndexOf(codigo); i >= 0; i = lista->IndexOf(codigo)) {
    const auto* ajuste = dynamic_cast<const TAjusteSimplesNacional*>(lista->Objects(i));
    if (ajuste) {
      g.Novo();
      g.U32(l::kReservado, 0);
      g.U32(l::kCodigoProduto, sequencial);
      g.U32(l::kPeriodo, static_cast<uint32_t>(dados_->GetPeriodo()));
      g.U8(l::kClasse, ajuste->GetCLAS_SN());
      // The class is stored both as a number and as text, and so is the tax below; each pair must
      // come from the same value.
      g.Texto(l::kClasseTexto, std::to_string(ajuste->GetCLAS_SN()));
      g.U8(l::kImposto, ajuste->GetIMP_SN());
      g.Texto(l::kImpostoTexto, std::to_string(ajuste->GetIMP_SN()));
      g.U8(l::kTipo, ajuste->GetTIP_SN());
      g.U8(l::kAliquotaCofinsMono, ajuste->GetALIQ_COFINS_MONO());
      g.U8(l::kAliquotaPisMono, ajuste->GetALIQ_PIS_MONO());
      g.U8(l::kImposto2, ajuste->GetIMP_SN());
      produtosSimples_->Inserir(registro, true);
    }
    // Deleted even when the entry is not an adjustment: the loop searches by code from the start
    // each time, and an entry left in place would be found again without end.
    lista->Delete(i);
  }
}
