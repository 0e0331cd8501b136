#include "TValidacoes1.h"

#include <cstdio>

#include "Numeros1.h"
#include "PosicoesRegistros1.h"
#include "TAjustePC1.h"
#include "TColecaoMensagens1.h"
#include "TDadosBase1.h"
#include "TDesmContabil1.h"
#include "TDocumento1.h"
#include "TDocumentoEntrada1.h"
#include "TDocumentoEntradaSped1.h"
#include "TDocumentoSaida1.h"
#include "TDocumentoSped1.h"
#include "TIpi1.h"
#include "TReg1.h"
#include "Utilitarios1.h"

std::string formatarCodigo(uint16_t valor) { return std::to_string(valor); }
// The signed variant is needed for negative codes: -1 gives "-1" here, but 65535 when passed
// through the unsigned formatarCodigo.
std::string formatarCodigoSinal(int16_t valor) { return std::to_string(valor); }
std::string formatarNumero(uint32_t valor) { return std::to_string(valor); }

// Hands the checks out behind their interface; the caller owns the result. The message collection
// must exist, since Erro and Aviso use it untested, while a null dadosBase is tolerated by
// Empresa.
std::unique_ptr<IValidacoes> criarValidacoes(TColecaoMensagens* mensagens, TDadosBase* dadosBase) {
  return std::make_unique<TValidacoes>(mensagens, dadosBase);
}

TValidacoes::TValidacoes(TColecaoMensagens* mensagens, TDadosBase* dadosBase)
    : mensagens_(mensagens), dadosBase_(dadosBase) {
  criarStringList(contasContabeis_, true);
}

TValidacoes::~TValidacoes() { liberarStringList(contasContabeis_); }

// Keeps the address of the document, not a copy, so it must stay alive while the checks use it.
void TValidacoes::Valida(TDocumento& documento) {
  documento_ = &documento;
  // A refused date ends everything: no view is prepared and no later check adds messages.
  if (!ValidarDataBloqueio()) return;
  PrepararDocumentoSped();
  PrepararDocumentoSaida();
  PrepararDocumentoEntrada();
  // Needs documento_ and must come before the item checks, which look accounts up in the list it
  // fills.
  TotalizarContasContabeis();
  ipi_ = documento.GetIpi();
  iss_ = documento.GetIss();

  ValidarHistorico();
  ValidarCfop(static_cast<uint32_t>(documento.GetCFOP()));
  ValidarCfopDocumento();
  ValidarSerie();
  ValidarEspecie();
  ValidarSequencia();
  ValidarMunicipioOrigem();
  ValidarMunicipioDestino();
  ValidarModeloDocumento();
  ValidarDocumentosCancelados();
  ValidarDocumentosCanceladosPerfil();
  ValidarSituacao();
  ValidarObservacoes();
  ValidarDataEntrada();
  ValidarChaveEletronica();
  ValidarCodigoAtividade();
  ValidarRetencoes();
  ValidarBasesIrpj();
  ValidarDeducoesSimples();
  ValidarDesmembramentoContabil();
  ValidarObservacaoIcmsSt();
  ValidarIcms();
  ValidarIpi();
  ValidarIss();
  ValidarIcmsSubstituto();
  ValidarExclusaoDiefDime();
  ValidarDetalhamentoItens();
  ValidarTransporteCargas();
  ValidarServicos();
  ValidarCsll();
  ValidarSimplesNacional();

  // Set only at this point, so it is current for the checks from ValidarFaturas on; one that needs
  // it must not be moved above.
  regMagSRF_ = documento.GetRegMagSRF();

  ValidarFaturas();
  ValidarBilhetePassagem();
  ValidarResumoDiario();
  ValidarDescricoesDuplicadas();
  ValidarItens();
  ValidarCupomFiscal();
  ValidarTransportadorVolumes();
  ValidarDataMinima();
  ValidarDifal();
  ValidarContaParticipante();
  ValidarAjustesIcms();
  ValidarCstIcms();
  ValidarIcmsIncidenteNc();
  ValidarCentroCusto();
}

// Views. Only IND_OPER 0 and 1 have one: any other value reaches neither, and
// every check that needs a view tests it first.

void TValidacoes::PrepararDocumentoSped() {
  // The cast gives null when the document is not of this type, so the view must be tested before
  // use.
  if (documento_->GetSped()) documentoSped_ = dynamic_cast<TDocumentoSped*>(documento_);
}

void TValidacoes::PrepararDocumentoSaida() {
  if (documento_->GetIND_OPER() != 1) return;
  documentoSaida_ = dynamic_cast<TDocumentoSaida*>(documento_);
  // The tax is kept twice: as the general type for either direction and as the outgoing type,
  // which is null when the cast does not fit.
  icmsST_ = documento_->GetIcmsST();
  icmsSTSaida_ = dynamic_cast<TIcmsSTSai*>(icmsST_);
}

void TValidacoes::PrepararDocumentoEntrada() {
  if (documento_->GetIND_OPER() != 0) return;
  documentoEntrada_ = dynamic_cast<TDocumentoEntrada*>(documento_);
  documentoEntradaSped_ = dynamic_cast<TDocumentoEntradaSped*>(documento_);
  icmsST_ = documento_->GetIcmsST();
  icmsSTEntrada_ = dynamic_cast<TIcmsSTEnt*>(icmsST_);
}

// Adds the ledger splits up by account: two splits of 100 and 50 on one account leave a single
// entry of 150. Item values are later added to the same entries by SomarValorItensConta, so both
// sums can be compared.
void TValidacoes::TotalizarContasContabeis() {
  TStringList* lista = documento_->GetDesmembramentosContabeis();
  for (int i = 0; i < lista->Count(); ++i) {
    desmembramento_ = static_cast<TDesmContabil*>(lista->Objects(i));
    const std::string& conta = lista->Strings(i);
    int indice = contasContabeis_->IndexOf(conta);
    if (indice >= 0) {
      auto* total = static_cast<TContaContabil*>(contasContabeis_->Objects(indice));
      total->SetValorDesmembramento(total->GetValorDesmembramento() + desmembramento_->GetVL_CONT());
    } else {
      auto* total = new TContaContabil();
      total->SetValorDesmembramento(desmembramento_->GetVL_CONT());
      contasContabeis_->AddObject(conta, total);
    }
  }
}

void TValidacoes::SomarValorItensConta(const std::string& conta, double valor) {
  int indice = contasContabeis_->IndexOf(conta);
  // An account without a split gets no entry here; reporting it is left to ValidarContaItem.
  if (indice < 0) return;
  auto* total = static_cast<TContaContabil*>(contasContabeis_->Objects(indice));
  total->SetValorItens(total->GetValorItens() + valor);
}

void TValidacoes::ValidarContaItem(const std::string& conta, const std::string& item) {
  // A document without any split is not held to this rule, otherwise each of its items would be
  // warned about.
  if (contasContabeis_->Count() == 0 || contasContabeis_->IndexOf(conta) >= 0) return;
  Aviso("'Código Conta Contábil' do item não encontrado no Desmembramento Contábil. Código Item: " + item);
}

std::string TValidacoes::NomeModeloDocumento(int32_t especie) {
  switch (especie) {
    case 1: return "Nota Fiscal";
    case 2: return "Nota Fiscal de Venda ao Consumidor";
    case 3: return "Nota Fiscal de Produtor";
    case 4: return "Nota Fiscal de Entrada";
    case 5: return "Nota Fiscal Conta de Energia Elétrica";
    case 6: return "Nota Fiscal de Serviço de Transporte";
    case 7: return "Conhecimento Rodoviário";
    case 8: return "Conhecimento Aquaviário";
    case 9: return "Conhecimento Aéreo";
    case 10: return "Bilhete de Passagem Rodoviário";
    case 11: return "Bilhete de Passagem Aquaviário";
    case 12: return "Bilhete de Passagem Nota Fiscal de Bagagem";
    case 13: return "Resumo Diário";
    case 14: return "Conhecimento Rodoviário";
    case 15: return "Nota Fiscal de Serviço de Comunicações";
    case 16: return "Nota Fiscal de Serviço de Telecomunicações";
    case 17: return "Conhecimento Modal";
    case 18: return "Nota Fiscal Consumo Fornecimento de Gás";
    case 19: return "Nota Fiscal Consumo Fornecimento de Água";
    case 55: return "Nota Fiscal Eletrônica";
    case 57: return "Conhecimento de Transporte Eletrônico";
    case 58: return "Cumpom Fiscal Bilhete Passagem";
    case 59: return "Cupom Fiscal Máquina Registradora";
    case 60: return "Cupom Fiscal PDV";
    case 61: return "Cupom Fiscal ECF";
    case 62: return "Bilhete de Passagem";
    case 63: return "Bilhete De Passagem Eletrônico";
    case 65: return "Nota Fiscal de Venda ao Consumidor Eletrônica";
    case 66: return "Nota Fiscal de Energia Eletrônica";
    case 67: return "Conhecimento de Transporte Eletrônico para Outros Serviços";
    case 91: return "Nota Fiscal de Serviço Eletrônica";
    case 99: return "Nota Fiscal de Serviço";
    // A number with no case, such as 20, ends here, so the result is never empty.
    default: return "Não Gera Registro Magnético";
  }
}

// Messages: a text that carries file text is cut to what the collection takes,
// so a long value refuses the document instead of ending the file.

void TValidacoes::Erro(const std::string& texto) {
  // Type 1 marks an error and 0, in Aviso, a warning. A text within the limit passes substr
  // unchanged.
  mensagens_->AdicionaMensagem(1, texto.substr(0, TColecaoMensagens::kMaximoMensagem), true);
}

void TValidacoes::Aviso(const std::string& texto) {
  mensagens_->AdicionaMensagem(0, texto.substr(0, TColecaoMensagens::kMaximoMensagem), true);
}

TDadosEmpresa* TValidacoes::Empresa() const {
  // Spares callers a null test. The empty company is one object shared by all instances, so it
  // must not be written to.
  static TDadosEmpresa vazia;
  TDadosEmpresa* empresa = dadosBase_ ? dadosBase_->GetEmpresa() : nullptr;
  return empresa ? empresa : &vazia;
}

// Venda and Compra are not opposites: for an IND_OPER other than 0 and 1 both are false.
bool TValidacoes::Venda() const { return documento_->GetIND_OPER() == 1; }
bool TValidacoes::Compra() const { return documento_->GetIND_OPER() == 0; }

std::string TValidacoes::UfParticipante() const {
  TReg* participante = documento_->GetParticipante();
  if (!participante) return std::string();
  // A participant register whose UF field is out of reach raises EListError and counts as having
  // no UF, like a missing participant. Upper case makes the result comparable with UfEmpresa.
  try {
    return converterMaiusculas(participante->GetCampo(pos0150::kUF)->GetValor());
  } catch (const EListError&) {
    return std::string();
  }
}

std::string TValidacoes::UfEmpresa() const { return converterMaiusculas(Empresa()->GetUF()); }

int32_t TValidacoes::DataDocumento() const { return documento_->GetDT_DOC(true); }

int32_t TValidacoes::DataEntradaSaida() const { return converterDataEmInteiro(documento_->GetDataEntradaSaida()); }

// Entry points of the checks whose rules live in their own files later; in the
// order they run, they report nothing yet.
