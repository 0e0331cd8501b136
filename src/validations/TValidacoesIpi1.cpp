// The document's IPI values against the company's IPI setting and the
// history's IPI accounts, the volume carrier of the SRF magnetic register and
// the cargo-transport detail.
#include "HistoricoCarregado1.h"
#include "Numeros1.h"
#include "TDadosBase1.h"
#include "TDadosEmpresa1.h"
#include "TDocumento1.h"
#include "TIpi1.h"
#include "TLancamentoPadrao1.h"
#include "TTransporte1.h"
#include "TValidacoes1.h"

using regras::umDe;

// Any of the four IPI amounts is an error for a company without IPI. The accounts are looked at
// only when there is tax to book, so a base alone does not ask for them.
void TValidacoes::ValidarIpi() {
  if (!ipi_) return;
  double valor = ipi_->GetVL_IPI();
  if (!Empresa()->GetIpi() &&
      acima(ipi_->GetVL_BC_IPI() + valor + ipi_->GetValorIsentas() + ipi_->GetValorOutras()))
    Erro("Documento com valores de IPI para Empresa sem IPI. Documento: " + std::to_string(documento_->GetNUM_DOC()));
  if (!dadosBase_ || !dadosBase_->GetHistoricoCarregado() || !acima(valor)) return;
  const TLancamentoPadrao* lancamento = lancamentoCarregado(dadosBase_);
  // A booking that could not be loaded counts as one without accounts and gives the same warning.
  if (!lancamento || lancamento->GetContaDebitoIpi() == 0 || lancamento->GetContaCreditoIpi() == 0)
    Aviso("Falta Codificação Contábil para IPI. Histórico: " + std::to_string(dadosBase_->GetHistorico()->GetCodigo()));
}

// A company without the SRF register gets at most a warning, and only if it generates SPED; the
// municipality is then not checked.
void TValidacoes::ValidarTransportadorVolumes() {
  if (!regMagSRF_) return;
  if (!Empresa()->GetRegistroMagneticoSrf()) {
    if (Empresa()->GetGeracaoSped() != 0) Aviso("Informado Registro Volumes Transportados para empresa não configurada");
    return;
  }
  if (!umDe(documento_->GetCodigoEspecie(), {1, 55}) || regMagSRF_->GetUF() != UfEmpresa()) return;
  // The lookup key is the state followed by the municipality code. An empty code, or no
  // dadosBase_, is reported as not registered.
  std::string municipio = regMagSRF_->GetCOD_MUN();
  if (municipio.empty() || !dadosBase_ || !dadosBase_->ExisteMunicipio(regMagSRF_->GetUF() + municipio))
    Erro("Município do Transportador de Volumes não cadastrado. Município: " + municipio);
}

// Nothing sets the flag yet: no document carries cargo-transport detail values.
void TValidacoes::ValidarTransporteCargas() {
  // The two errors are independent, so one document can raise both.
  if (!transporteCargas_) return;
  if (!umDe(documento_->GetCodigoEspecie(), {7, 57, 6}))
    Erro("Documento com valores de Detalhamento Transportes Cargas para modelo que não necessita. ");
  if (Empresa()->GetRegistroMagneticoSrf()) Erro("Documento com valores para Detalhamento Transporte Cargas");
}
