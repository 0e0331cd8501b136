// The complementary information of a SPED sale (SAISIC) with the documents
// and places each refers to (SAISRA to SAISRE), and its fuel operations
// (SAISOC). Each writer clears its record once, before its first row: what a
// row leaves unwritten (the tail of a shorter text) is the previous row's.
#include <string>
#include <vector>

#include "CamposSped1.h"
#include "LeituraCampos1.h"
#include "Registro1.h"
#include "TDocumentoSaidaSped1.h"
#include "TIpi1.h"
#include "TLancamentoSaidaSped1.h"
#include "TSpedQVC1.h"
#include "Utilitarios1.h"

namespace {

using namespace leitura_campos;

namespace camposC115 {
// These positions serve GravarLocaisColetaEntrega: the first group is the collection side, and the
// names ending in ENTG the delivery side.
constexpr int32_t kIND_CARGA = posicao(kLeiauteQVC115, "IND_CARGA");
constexpr int32_t kCNPJ_COL = posicao(kLeiauteQVC115, "CNPJ_COL");
constexpr int32_t kIE_COL = posicao(kLeiauteQVC115, "IE_COL");
constexpr int32_t kCPF_COL = posicao(kLeiauteQVC115, "CPF_COL");
constexpr int32_t kCOD_MUN_COL = posicao(kLeiauteQVC115, "COD_MUN_COL");
constexpr int32_t kCNPJ_ENTG = posicao(kLeiauteQVC115, "CNPJ_ENTG");
constexpr int32_t kIE_ENTG = posicao(kLeiauteQVC115, "IE_ENTG");
constexpr int32_t kCPF_ENTG = posicao(kLeiauteQVC115, "CPF_ENTG");
constexpr int32_t kCOD_MUN_ENTG = posicao(kLeiauteQVC115, "COD_MUN_ENTG");
}  // namespace camposC115
namespace camposC165 {
constexpr int32_t kCOD_AUT = posicao(kLeiauteQVC165, "COD_AUT");
constexpr int32_t kNR_PASSE = posicao(kLeiauteQVC165, "NR_PASSE");
constexpr int32_t kHORA = posicao(kLeiauteQVC165, "HORA");
constexpr int32_t kTEMPER = posicao(kLeiauteQVC165, "TEMPER");
constexpr int32_t kQTD_VOL = posicao(kLeiauteQVC165, "QTD_VOL");
constexpr int32_t kPESO_BRT = posicao(kLeiauteQVC165, "PESO_BRT");
constexpr int32_t kPESO_LIQ = posicao(kLeiauteQVC165, "PESO_LIQ");
constexpr int32_t kNOM_MOT = posicao(kLeiauteQVC165, "NOM_MOT");
constexpr int32_t kCPF = posicao(kLeiauteQVC165, "CPF");
}  // namespace camposC165

}  // namespace

// Replaces the entry's information rows together with everything that hangs from them. Old
// referenced rows are removed first, then the old information rows; after that each information is
// inserted and at once followed by its own referenced documents.
void TLancamentoSaidaSped::GravarInformacoesComplementares(int32_t lancamento) {
  namespace l = leiaute_saisic;
  TDocumentoSped* d = GetDocumentoSped();
  if (!d || !informacoesSped_) return;
  TPersistencia& tabela = *informacoesSped_;
  TStringList* lista = d->GetRegistrosC110();
  const std::string chave = formatarInteiro11(lancamento);
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);
  tabela.LimparRegistro(registro);
  // Leaves early only when there is nothing new and nothing old. An empty list with an earlier row
  // goes on, so that the row and its referenced documents are deleted.
  if (lista->Count() == 0 && tabela.Buscar(chave, registro) == 0) return;
  // The old records' referenced documents go first, while their numbers are known.
  tabela.CriarRange(chave);
  ExcluirDocumentosReferenciados(tabela);
  tabela.Excluir(chave);
  tabela.LimparRegistro(registro);
  for (int i = 0; i < lista->Count(); ++i) {
    // The list holds general objects, so an entry that is null or of another type gives null here
    // and is passed over without a row.
    auto* informacao = dynamic_cast<TInformacaoComplementar*>(lista->Objects(i));
    if (!informacao) continue;
    g.Emoldurar();
    // The count is taken before this row is inserted, so with 5 records in the table the new row
    // is numbered 5.
    g.U32(l::kNumero, static_cast<uint32_t>(tabela.QuantidadeRegistros()));
    g.U32(l::kLancamento, static_cast<uint32_t>(lancamento));
    g.Texto(l::kCOD_INF, informacao->GetCOD_INF());
    g.U32(l::kMemoTexto, tabela.GravarMemo(informacao->GetTXT_COMPL().c_str()));
    tabela.Inserir(registro, true);
    // The number is known only after the insert and must be set before the next call, because
    // every referenced row stores it as its link to the information.
    informacao->SetNumeroRegistro(tabela.GetRegistroAtual());
    GravarDocumentosReferenciados(*informacao);
  }
  // Stands outside the loop so that it also runs when no row was inserted and only deletions took
  // place.
  tabela.ReindexarSeNecessario();
}

// Expects the caller to have set the range on the information table. For every old information row
// it deletes the rows stored under that row's number in all the tables of referenced documents.
void TLancamentoSaidaSped::ExcluirDocumentosReferenciados(TPersistencia& informacoes) {
  // These are the same five tables that GravarDocumentosReferenciados fills. A table added there
  // has to be added here too, or its old rows would stay behind. All five must be set, as they are
  // used without a test.
  TPersistencia* tabelas[] = {processos_.get(), arrecadacoes_.get(), documentosFiscais_.get(), cupons_.get(),
                              locais_.get()};
  std::vector<uint8_t> registro(leiaute_saisic::kTamanho);
  bool lido = false;
  while (informacoes.LerRange(registro)) {
    lido = true;
    // The key is the number stored in the old row itself, which is why this has to happen before
    // the information rows are deleted.
    const auto numero = static_cast<int32_t>(TVisaoRegistro(registro).LerU32(leiaute_saisic::kNumero));
    for (TPersistencia* t : tabelas) t->Excluir(formatarInteiro11(numero));
  }
  // The indexes are brought up to date once, after the whole range, and left alone if the range
  // held no row.
  if (lido)
    for (TPersistencia* t : tabelas) t->ReindexarSeNecessario();
}

// Called once per inserted information, after its record number is set. Each writer takes its own
// list from the same object and fills its own table, so none depends on another's rows.
void TLancamentoSaidaSped::GravarDocumentosReferenciados(TInformacaoComplementar& informacao) {
  GravarProcessosReferenciados(informacao);
  GravarDocumentosArrecadacao(informacao);
  GravarDocumentosFiscaisReferenciados(informacao);
  GravarCuponsFiscaisReferenciados(informacao);
  GravarLocaisColetaEntrega(informacao);
}

// As in the writers that follow, GravarRegistrosLista calls the callback with each record and the
// row to fill. No key is given for deleting, since the old rows were removed before the
// informations were written.
void TLancamentoSaidaSped::GravarProcessosReferenciados(TInformacaoComplementar& informacao) {
  namespace l = leiaute_saisra;
  namespace c = camposC111;
  GravarRegistrosLista(*processos_, l::kTamanho, informacao.GetListaC111(), false, [&](const TReg* r, TImagemRegistro& g) {
    g.I32(l::kInformacao, informacao.GetNumeroRegistro());
    g.U8(l::kIND_PROC, indicador(r, c::kIND_PROC));
    g.Texto(l::kNUM_PROC, texto(r, c::kNUM_PROC));
  });
}

void TLancamentoSaidaSped::GravarDocumentosArrecadacao(TInformacaoComplementar& informacao) {
  namespace l = leiaute_saisrb;
  namespace c = camposC112;
  GravarRegistrosLista(*arrecadacoes_, l::kTamanho, informacao.GetListaC112(), false, [&](const TReg* r, TImagemRegistro& g) {
    g.I32(l::kInformacao, informacao.GetNumeroRegistro());
    g.U8(l::kCOD_DA, indicador(r, c::kCOD_DA));
    g.Texto(l::kUF, texto(r, c::kUF));
    g.Texto(l::kNUM_DA, texto(r, c::kNUM_DA));
    g.Texto(l::kCOD_AUT, texto(r, c::kCOD_AUT));
    g.Double(l::kVL_DA, decimal(r, c::kVL_DA));
    g.Data(l::kDT_VCTO, DataCampo(r, c::kDT_VCTO));
    g.Data(l::kDT_PGTO, DataCampo(r, c::kDT_PGTO));
  });
}

// Besides its row, a referenced document may enter its participant in the supplier cadastre.
void TLancamentoSaidaSped::GravarDocumentosFiscaisReferenciados(TInformacaoComplementar& informacao) {
  namespace l = leiaute_saisrc;
  namespace c = camposC113;
  GravarRegistrosLista(
      *documentosFiscais_, l::kTamanho, informacao.GetListaC113(), false, [&](const TReg* r, TImagemRegistro& g) {
        TReg* participante = GetDono()->BuscarParticipante(texto(r, c::kCOD_PART));
        g.I32(l::kInformacao, informacao.GetNumeroRegistro());
        g.U8(l::kIND_OPER, indicador(r, c::kIND_OPER));
        g.U8(l::kIND_EMIT, indicador(r, c::kIND_EMIT));
        // An unknown participant code is stored as 0 and does not hold back the row.
        g.U32(l::kParticipante, participante ? CadastrarFornecedor(participante) : 0);
        g.Texto(l::kCOD_MOD, texto(r, c::kCOD_MOD));
        g.Texto(l::kSER, texto(r, c::kSER));
        g.Texto(l::kSUB, texto(r, c::kSUB));
        g.U32(l::kNUM_DOC, static_cast<uint32_t>(inteiro(r, c::kNUM_DOC)));
        g.Data(l::kDT_DOC, DataCampo(r, c::kDT_DOC));
        g.Texto(l::kCHV_DOCE, texto(r, c::kCHV_DOCE));
      });
}

void TLancamentoSaidaSped::GravarCuponsFiscaisReferenciados(TInformacaoComplementar& informacao) {
  namespace l = leiaute_saisrd;
  namespace c = camposC114;
  GravarRegistrosLista(*cupons_, l::kTamanho, informacao.GetListaC114(), false, [&](const TReg* r, TImagemRegistro& g) {
    g.I32(l::kInformacao, informacao.GetNumeroRegistro());
    // The model arrives as text and is stored as the single byte that ModeloCupomReferenciado
    // returns for it.
    g.U8(l::kModelo, ModeloCupomReferenciado(texto(r, c::kCOD_MOD)));
    g.Texto(l::kECF_FAB, texto(r, c::kECF_FAB));
    g.U16(l::kECF_CX, static_cast<uint16_t>(inteiro(r, c::kECF_CX)));
    g.U32(l::kNUM_DOC, static_cast<uint32_t>(inteiro(r, c::kNUM_DOC)));
    g.Data(l::kDT_DOC, DataCampo(r, c::kDT_DOC));
  });
}

void TLancamentoSaidaSped::GravarLocaisColetaEntrega(TInformacaoComplementar& informacao) {
  namespace l = leiaute_saisre;
  namespace c = camposC115;
  // Only the sale's kind of information carries a C115 list. The caller passes the base type, so
  // any other kind ends here without writing places.
  const auto* saida = dynamic_cast<const TInformacaoComplementarSaida*>(&informacao);
  if (!saida) return;
  GravarRegistrosLista(*locais_, l::kTamanho, saida->GetListaC115(), false, [&](const TReg* r, TImagemRegistro& g) {
    g.U32(l::kInformacao, static_cast<uint32_t>(informacao.GetNumeroRegistro()));
    g.U8(l::kIND_CARGA, indicador(r, c::kIND_CARGA));
    g.Texto(l::kCNPJ_COL, texto(r, c::kCNPJ_COL));
    g.Texto(l::kCPF_COL, texto(r, c::kCPF_COL));
    g.Texto(l::kIE_COL, texto(r, c::kIE_COL));
    // The municipality code passes through an integer, so it is stored without leading zeros, and
    // one read as 0 becomes the text "0" and not an empty one. The delivery code below is treated
    // the same way.
    g.Texto(l::kCOD_MUN_COL, std::to_string(inteiro(r, c::kCOD_MUN_COL)));
    g.Texto(l::kCNPJ_ENTG, texto(r, c::kCNPJ_ENTG));
    g.Texto(l::kCPF_ENTG, texto(r, c::kCPF_ENTG));
    g.Texto(l::kIE_ENTG, texto(r, c::kIE_ENTG));
    g.Texto(l::kCOD_MUN_ENTG, std::to_string(inteiro(r, c::kCOD_MUN_ENTG)));
  });
}

// Writes one row per C165 record, tied to the entry and not to an information row, so it doesn't
// depend on the writers above.
void TLancamentoSaidaSped::GravarOperacoesCombustiveis(int32_t lancamento) {
  namespace l = leiaute_saisoc;
  namespace c = camposC165;
  const TListaRegistrosFilhos& lista = documentoSaidaSped_->GetRegistrosC165();
  // Without operations the earlier rows stay as they are.
  if (lista.empty() || !combustiveis_) return;
  TPersistencia& tabela = *combustiveis_;
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);
  tabela.LimparRegistro(registro);
  // The delete stands before the loop because all rows share the entry's key; inside it, each pass
  // would remove the rows inserted by the passes before.
  tabela.Excluir(formatarInteiro11(lancamento));
  for (const TReg* r : lista) {
    g.Emoldurar();
    g.U32(l::kLancamento, static_cast<uint32_t>(lancamento));
    g.Texto(l::kCOD_AUT, texto(r, c::kCOD_AUT));
    g.Texto(l::kNR_PASSE, texto(r, c::kNR_PASSE));
    g.Texto(l::kHORA, texto(r, c::kHORA));
    g.Double(l::kTEMPER, decimal(r, c::kTEMPER));
    g.U32(l::kQTD_VOL, static_cast<uint32_t>(inteiro(r, c::kQTD_VOL)));
    g.Double(l::kPESO_BRT, decimal(r, c::kPESO_BRT));
    g.Double(l::kPESO_LIQ, decimal(r, c::kPESO_LIQ));
    g.Texto(l::kNOM_MOT, texto(r, c::kNOM_MOT));
    g.Texto(l::kCPF, texto(r, c::kCPF));
    tabela.Inserir(registro, true);
  }
  tabela.ReindexarSeNecessario();
}
