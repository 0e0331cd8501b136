/*
 * Carries one fiscal document from its registers to a result code. Processa sets the order: reset,
 * read through TComum's walk, complete the IPI, load the history, validate and book, with an early
 * return at each step that fails. The records built while reading belong to the document, and the
 * "Atual" pointers only refer into them, so both are released together. Messages gather in the
 * shared collection, whose error state decides the validation.
 */
#include "TDocumento1.h"

#include "PosicoesRegistros1.h"
#include "Relogio1.h"
#include "TColecaoMensagens1.h"
#include "UtilitariosFiscais1.h"

std::string TValoresDocumento::GetSER() const {
  std::string serie;
  // Dashes go wherever they stand: "1-A" becomes "1A".
  for (char c : mSER.Texto())
    if (c != '-') serie.push_back(c);
  return serie;
}

int32_t TValoresDocumento::GetTipoFrete() const {
  switch (lerInteiroMembro(mIND_FRT.Texto())) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 4;
    case 3: return 5;
    case 4: return 6;
    // The initial IND_FRT of "9" lands here, so a document whose freight was not read answers 0.
    default: return 0;
  }
}

int32_t TValoresDocumento::GetCodigoSituacao() const {
  int32_t situacao = GetCOD_SIT();
  if (situacao == 1) return 2;
  if (situacao == 2) return 1;
  return situacao;
}

TDocumento::TDocumento(const TListaRegistros& registros, TColecaoMensagens* mensagens, TDadosBase* dadosBase)
    : TComum(registros, mensagens, dadosBase) {
  // These four lists own their records; observacoes_, by contrast, refers to registers of the
  // file.
  for (TStringList* lista : {&itens_, &detalhesIcms_, &desmembramentos_, &itensServico_})
    lista->SetOwnsObjects(true);
}

TDocumento::~TDocumento() = default;

void TDocumento::Inicializar() {
  TComum::Inicializar();
  LiberarRegistrosDocumento();
  LiberarListasDocumento();
  itemCorrente_ = nullptr;
  participante_ = nullptr;
  transportador_ = nullptr;
  cabecalhoLido_ = false;
  segundoCabecalho_ = nullptr;
  // Assigns only the header-value base, so its defaults return (IND_OPER 1, IND_FRT "9") while the
  // lists and the company data stay untouched.
  static_cast<TValoresDocumento&>(*this) = TValoresDocumento();
  // LiberarListasDocumento has just dropped these three, so they are created after it; the readers
  // then find empty records instead of null.
  ipi_ = std::make_unique<TIpi>();
  iss_ = std::make_unique<TIss>();
  ajustePC_ = std::make_unique<TAjustePC>();
}

void TDocumento::LiberarListas() {
  TComum::LiberarListas();
  LiberarListasDocumento();
}

void TDocumento::LiberarListasDocumento() {
  fornecimento_.reset();
  ipi_.reset();
  iss_.reset();
  ajustePC_.reset();
  for (TStringList* lista : {&naturezasOperacao_, &informacoesComplementares_, &observacoes_, &aliquotasIpi_})
    lista->Clear();
  regMagSRF_.reset();
  desmembramentoNovo_.reset();
}

void TDocumento::Finalizar() {
  // The base calls the virtual LiberarListas, which lands in this class's override, so the
  // document's lists go too; the owned records are left for the next call.
  TComum::Finalizar();
  LiberarRegistrosDocumento();
}

void TDocumento::LiberarRegistrosDocumento() {
  for (TStringList* lista : {&itens_, &desmembramentos_, &detalhesIcms_, &itensServico_}) lista->Clear();
  retencoes_.clear();
  dimes_.clear();
  faturamentos_.clear();
  desmSimples_.clear();
  // These pointers refer into the records just freed and would dangle if they were kept.
  itemCorrente_ = nullptr;
  desmembramentoAtual_ = nullptr;
  retencaoAtual_ = nullptr;
  desmSimplesAtual_ = nullptr;
  dimeAtual_ = nullptr;
  faturamentoAtual_ = nullptr;
}

IDadosDocumento& TDocumento::GetDadosDocumento() {
  // Data given through SetDadosDocumento wins; otherwise the document's own view is created on
  // first use and kept for later calls.
  if (!dadosDocumento_) {
    if (!dadosProprios_) dadosProprios_ = criarDadosDocumento(GetDadosBase());
    dadosDocumento_ = dadosProprios_.get();
  }
  // The factory may return null, which ends here as an exception.
  if (!dadosDocumento_) throw Exception("Dados da empresa indisponíveis para o documento.");
  return *dadosDocumento_;
}

int32_t TDocumento::GetCodigoEspecie() const {
  // The service flag is tested first, so COD_MOD has no say in the species of a service document.
  if (GetServico()) return GetPossuiChave() ? kEspecieServicoComChave : kEspecieServicoSemChave;
  return converterModeloEmEspecie(GetCOD_MOD());
}

std::string TDocumento::BuscarObservacao(const std::string& codigo) const {
  int indice = observacoes_.IndexOf(codigo);
  if (indice < 0) return std::string();
  return CampoTexto(static_cast<TReg*>(observacoes_.Objects(indice)), pos0460::kTXT);
}

int32_t TDocumento::Processa() {
  Inicializar();
  LerRegistros();
  // Read on, the second header would overwrite the first and book both
  // documents' items under it as one document.
  if (TReg* segundo = segundoCabecalho_) {
    GetMensagens()->AdicionaMensagem(
        TMensagemValidacao::kTipoErro,
        "Arquivo com mais de um documento: o registro " + segundo->GetCodigoRegistro() + " da linha " +
            std::to_string(segundo->GetNumeroLinha() + 1) +
            " inicia um segundo documento. Cada arquivo deve conter um único documento; nada foi escriturado.",
        true);
    return resultado::kInvalido;
  }
  // The IPI is completed after the whole file is read and before the checks, which see the
  // finished values.
  CalcularIpi();
  // A false answer has two causes, told apart by TabelaInacessivel: tables that could not be
  // reached, or a history that was not found.
  if (!GetDadosDocumento().CarregaHistorico(lerInteiroMembro(GetHIST_IDE())))
    return GetDadosDocumento().TabelaInacessivel() ? resultado::kTabelasNaoAbertas : resultado::kSemHistorico;
  if (!Validar()) return resultado::kInvalido;
  const int32_t escriturado = Escriturar();
  if (escriturado == resultado::kTabelasNaoAbertas || escriturado == resultado::kExcluidoAntes) {
    // For these two results the code alone speaks, so the messages gathered so far are dropped.
    GetMensagens()->LimparMensagens();
    return escriturado;
  }
  if (escriturado == resultado::kNaoSobrepor) return resultado::kNaoSobrepor;
  // An exclusion is recognised only after the booking has run, and it returns without the success
  // message.
  if (MarcadoExclusao()) return resultado::kExclusaoGravada;
  GetMensagens()->AdicionaMensagem(2, kMensagemSucesso, true);
  return resultado::kGravado;
}

bool TDocumento::Validar() {
  TColecaoMensagens* mensagens = GetMensagens();
  // The document's number, key, CFOP and operation are set before the checks run, so the
  // collection already knows the document when they add messages.
  mensagens->SetNumeroDocumento(GetNUM_DOC());
  mensagens->SetChaveDocumento(GetChaveAcesso());
  mensagens->SetCFOP(GetCFOP());
  mensagens->SetTipoLancamento(GetIND_OPER());
  fabricaEscrituracao().CriarValidacoes(mensagens, GetDadosBase())->Valida(*this);
  // The verdict comes from the collection, not from Valida, so an error already standing there
  // also refuses the document.
  return !mensagens->GetErro();
}

int32_t TDocumento::EscriturarLancamento(TTipoLancamento tipo, bool compra) {
  std::unique_ptr<ILancamento> lancamento = fabricaEscrituracao().CriarLancamento(*this, tipo);
  const std::optional<int32_t> registro = escriturarDocumento(*lancamento, GetMensagens());
  // No value means the files did not open, and this must be settled before the result is
  // dereferenced below.
  if (!registro) return resultado::kTabelasNaoAbertas;
  // Only a purchase reports an exclusion of something not booked; for a sale the same answer falls
  // through to kGravado.
  if (compra && *registro == kLancarExclusaoInexistente) return resultado::kExcluidoAntes;
  if (*registro == kLancarNaoSobrescrever) return resultado::kNaoSobrepor;
  return resultado::kGravado;
}
