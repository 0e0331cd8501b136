// The checks of a document's header that do not depend on its items.
#include "Numeros1.h"
#include "TDadosBase1.h"
#include "TDocumento1.h"
#include "TDocumentoEntrada1.h"
#include "TDocumentoSaida1.h"
#include "TDocumentoSped1.h"
#include "TIpi1.h"
#include "TValidacoes1.h"
#include "TTransporte1.h"
#include "Utilitarios1.h"
#include "UtilitariosFiscais1.h"

namespace {

// KESH's municipality codes that the header checks name.
constexpr int32_t kMunicipioSemSerie = 80810;


}  // namespace

using regras::umDe;

// Situations 2 to 5 count as without effect, so 1 and 6 fall outside. ValidarCfopDocumento and
// ValidarCfopUf rely on this to skip the comparison of CFOP and state; widening the range loosens
// both.
bool TValidacoes::DocumentoSemEfeito(int32_t situacao) { return situacao >= 2 && situacao <= 5; }

// For these species the CFOP is not held against the states of company and participant; the table,
// grouping and direction checks still run on it.
bool TValidacoes::EspecieTransporte(int32_t especie) { return umDe(especie, {7, 8, 9, 14, 17, 57, 67}); }

void TValidacoes::ValidarEspecie() {
  int32_t especie = documento_->GetCodigoEspecie();
  // The rule works one way: species 61 and 58 demand 'CF', while 'CF' with another species is not
  // questioned here.
  if ((especie == 61 || especie == 58) && documento_->GetSiglaEspecie() != "CF")
    Erro("Espécie deve conter 'CF' conforme o modelo de documento informado: " + documento_->GetSiglaEspecie() +
         " - Modelo Documento: " + NomeModeloDocumento(especie));
}

void TValidacoes::ValidarSerie() {
  if (!Venda()) return;
  // A missing series is only a warning, so by itself it does not get the document refused.
  if (documento_->GetSER().empty() && Empresa()->GetCodigoMunicipio() != kMunicipioSemSerie)
    Aviso("A 'Série' deve ser informada obrigatóriamente em documentos emitidos por Empresas que não pertencem ao "
          "Município de Chapecó");
}

void TValidacoes::ValidarSequencia() {
  if (!documentoSaida_) return;
  uint32_t final = documentoSaida_->GetNUM_DOC_FIN();
  uint32_t numero = static_cast<uint32_t>(documento_->GetNUM_DOC());
  // Zero means that no final number was given. Otherwise it must lie above the document's number:
  // for number 100, a final number of 100 draws the warning and 101 passes.
  if (final != 0 && final <= numero)
    Aviso("'Sequência' deve ser maior que o 'Número' do Documento. Número: " + formatarNumero(numero) +
          " - Sequencia: " + formatarNumero(final));
}

void TValidacoes::ValidarModeloDocumento() {
  int32_t especie = documento_->GetCodigoEspecie();
  if (documento_->GetSped() && especie == 0)
    Erro("O 'Modelo Documento' não é aceito em Empresa SPED. Modelo: " + NomeModeloDocumento(0));
  // Independent of the test above: a SPED document that has a key and species 0 collects both
  // errors, since 0 is not in the list.
  if (documento_->GetPossuiChave() && !umDe(especie, {57, 8, 55, 91, 63, 67, 65}))
    Erro("O 'Modelo do Documento' é inválido para Documento identificado como Eletrônico. Modelo: " +
         NomeModeloDocumento(especie));
}

void TValidacoes::ValidarDocumentosCancelados() {
  if (!documentoSaida_ || documentoSaida_->GetDocumentosCancelados()->Count() == 0) return;
  uint32_t final = documentoSaida_->GetNUM_DOC_FIN();
  // Cancelled numbers make sense only within a range. A final number of 0, or one equal to the
  // document's own, stands for a single document: number 50 with final 50 is refused, with final
  // 60 accepted.
  if (final == 0 || final == static_cast<uint32_t>(documento_->GetNUM_DOC()))
    Erro("'Documentos Cancelados' do não devem ser informados para um único documento");
}

void TValidacoes::ValidarDocumentosCanceladosPerfil() {
  if (!documentoSaida_) return;
  // The list of cancelled numbers is built only when the company's parameter is not 2; with 2 the
  // left side already settles the test.
  if (Empresa()->GetParametroSped() != 2 && !documentoSaida_->MontarNumerosCancelados().empty())
    Erro("'Documentos Cancelados' devem ser informados somente para Empresa SPED do Perfil B");
}

void TValidacoes::ValidarSituacao() {
  int32_t situacao = documento_->GetCOD_SIT();
  int32_t especie = documento_->GetCodigoEspecie();
  // Situations 4 and 5 are accepted for species 55 and 57 alone.
  if ((situacao == 4 || situacao == 5) && especie != 57 && especie != 55)
    Erro("Situação do documento inválida para modelo definido");
}

void TValidacoes::ValidarObservacoes() {
  if (Empresa()->GetGeracaoSped() == 0 && documento_->GetOBS().size() > 24)
    Erro("'Observações' não deve conter mais de 24 caracteres para Empresa não SPED");
}

void TValidacoes::ValidarDataEntrada() {
  if (!Compra()) return;
  int32_t entrada = DataEntradaSaida();
  int32_t data = DataDocumento();
  // Dates are integers with the year first, then month and day, so comparing the numbers compares
  // the days: entry 20240131 for a document of 20240201 is refused, and the same day passes.
  if (entrada < data)
    Erro("'Data do Documento' não pode ser posterior à 'Data de Entrada'. Data do Documento:" +
         std::to_string(data) + " - Data de Entrada: " + std::to_string(entrada));
}

void TValidacoes::ValidarBasesIrpj() {
  if (!documentoSaida_) return;
  double base = documentoSaida_->GetTotalBaseIRPJ();
  // A sale without IRPJ bases is not checked; otherwise the zero sum would be reported against the
  // document's value.
  if (!acima(base)) return;
  // IPI and ICMS-ST are optional parts and count as zero when absent. Bases of 900 with 50 of IPI
  // and 50 of ICMS-ST have to meet a document value of 1000.
  double soma = (ipi_ ? ipi_->GetVL_IPI() : 0.0) + base + (icmsST_ ? icmsST_->GetVL_ICMS_ST() : 0.0);
  double valor = documento_->GetVL_DOC();
  if (difere(soma, valor))
    Erro("Soma das Bases de IRPJ não fecham com 'Valor Contábil' - 'Valor IPI' - 'Valor ICMS-ST'. Valor Contabil: " +
         formatarDecimalGeral(valor) + " - Soma das Bases(IRPJ + IPI + ICMS-ST): " + formatarDecimalGeral(soma));
}

void TValidacoes::ValidarDeducoesSimples() {
  if (!Venda() || UfEmpresa() != "PR") return;
  double deducoes = documento_->GetValorDeducoesSimples();
  double valor = documento_->GetVL_DOC();
  // Only the excess is tested: deductions of 120 on a document of 100 leave 20 and are refused.
  if (acima(deducoes - valor))
    Erro("Valor 'Deduções SIMPLES/ME/EPP-UF' é maior que o 'Valor Contábil'. Deduções SIMPLES/ME/EPP-UF:" +
         formatarDecimalGeral(deducoes) + " - Valor Contábil:" + formatarDecimalGeral(valor));
}

void TValidacoes::ValidarMunicipioOrigem() {
  if (!documentoSped_ || !documentoSped_->GetTransporte() || !dadosBase_) return;
  std::string codigo = documentoSped_->GetTransporte()->GetCOD_MUN_ORIG();
  // An empty code is no error here; only a code that was filled in has to exist in the table.
  if (!codigo.empty() && !dadosBase_->ExisteMunicipio(codigo)) {
    Erro("'Município de Origem' informado no Documento não foi encontrado. Informe código IBGE. Município Origem: " +
         codigo);
    // Stops here because an unknown code has no state to compare below.
    return;
  }
  if (documento_->GetCodigoEspecie() != 63 || codigo.empty()) return;
  TMunicipio* municipio = dadosBase_->BuscaMunicipio(codigo);
  // The municipality's state is upper-cased first so that its spelling in the table cannot cause a
  // false mismatch.
  if (municipio && converterMaiusculas(municipio->GetUF()) != UfEmpresa())
    Erro("Para modelo de documento '" + NomeModeloDocumento(63) +
         "', o 'Município de Origem' deve pertencer ao Estado da empresa.");
}

void TValidacoes::ValidarMunicipioDestino() {
  if (!documentoSped_ || !documentoSped_->GetTransporte() || !dadosBase_) return;
  std::string codigo = documentoSped_->GetTransporte()->GetCOD_MUN_DEST();
  // Unlike the origin, the destination is only looked up; its state is not compared with the
  // company's, whatever the species.
  if (!codigo.empty() && !dadosBase_->ExisteMunicipio(codigo))
    Erro("'Município de Destino' informado no Documento não foi encontrado. Informe código IBGE. Município Destino: " +
         codigo);
}

void TValidacoes::ValidarCodigoAtividade() {
  if (!documentoEntrada_) return;
  int32_t especie = documento_->GetCodigoEspecie();
  // The activity code matters only for species 99 and 91, and a filled one ends the check before
  // the company is consulted.
  if ((especie != 99 && especie != 91) || !documentoEntrada_->GetCOD_ATIV().empty()) return;
  std::string uf = UfEmpresa();
  if (uf != "SC" && uf != "PR") return;
  int32_t municipio = Empresa()->GetCodigoMunicipio();
  if (umDe(municipio, {80454, 639, 80896, 81779, 1961}))
    Erro("Campo 'Código da Atividade' deve ser obrigatoriamente informado em Nota Fiscal de serviço para o "
         "Município a que pertence a Empresa. Código Municipio: " +
         std::to_string(municipio));
}

void TValidacoes::ValidarObservacaoIcmsSt() {
  if (!documentoEntrada_ || documento_->GetSped()) return;
  if (abaixo(documentoEntrada_->GetVL_ICMS_ST_RET())) return;
  // This limit is tighter than the 24 characters of ValidarObservacoes and is applied separately:
  // 11 to 24 characters fail only here, while a longer text can draw both errors.
  if (documento_->GetOBS().size() > 10)
    Erro("Observação deve possuir no máximo 10 Caracteres quando existir 'Valor ICMS Substituto Retido'. "
         "Observações: " +
         documento_->GetOBS());
}

void TValidacoes::ValidarDescricoesDuplicadas() {
  // The duplicates were detected before this point; the flags are merely turned into messages, and
  // both can be reported for one document.
  if (documento_->GetObservacaoDuplicada())
    Erro("'Descrição da observação vinculada ao lançamento fiscal' duplicada no Registro 0460");
  if (documentoSped_ && documentoSped_->GetInformacaoComplementarDuplicada())
    Erro("'Descrição complementar do código de referência' duplicada no Registro C110");
}

void TValidacoes::ValidarCfopDocumento() {
  if (!documentoEntrada_) return;
  uint32_t cfop = static_cast<uint32_t>(documentoEntrada_->GetCFOP_DOC());
  if (cfop != 0) {
    // This CFOP belongs to the issuer, for whom the purchase is a sale, hence the outgoing range
    // on an entry document.
    ValidarCfopSaida(cfop);
    ValidarCfopAgrupador(cfop);
    ValidarCfopCadastrado(cfop);
  }
  // Placed after the checks above on purpose: documents without effect and transport species skip
  // only the comparison of states.
  if (DocumentoSemEfeito(documento_->GetCOD_SIT()) || EspecieTransporte(documento_->GetCodigoEspecie())) return;
  if (cfop == 0) return;
  uint16_t antigo = converterCfopAntigo(cfop);
  // Without a participant the operation counts as one between states.
  if (documento_->GetParticipante() && UfEmpresa() == UfParticipante()) {
    // The converted code is compared, and within the state it must lie from 500 to 599.
    if (antigo < 500 || antigo > 599)
      Erro("CFOP do Documento inválido para operação dentro do estado: " + formatarNumero(cfop));
  } else if (antigo < 600) {
    // Between states a converted code below 600 gives just a warning, whereas the mismatch within
    // the state is an error.
    Aviso("CFOP Documento inválido para operação interestadual: " + formatarNumero(cfop));
  }
}
