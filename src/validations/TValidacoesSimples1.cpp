// The checks of a Simples Nacional company's split of the document value by
// revenue class (QV200) and its details per tax (QV210), against the
// history's class and substitution settings, the direction of the document,
// the company's MEI status and the document's ICMS-ST and ISS values.
#include <cmath>

#include "HistoricoValidacoes1.h"
#include "Numeros1.h"
#include "TDadosBase1.h"
#include "TDadosEmpresa1.h"
#include "TDesmContabil1.h"
#include "TDocumento1.h"
#include "TIpi1.h"
#include "TValidacoes1.h"
#include "Utilitarios1.h"

using regras::umDe;
using namespace historico_validacoes;

namespace {

// A detail of this kind is a tax-substitution value.
constexpr int32_t kDetalheSubstituicao = 2;
// The history class that asks for the split in detail.
constexpr int32_t kClasseDetalhado = 9;
// A class of the split record, not of the history, where 8 stands for 'Transportes/Comunicações'.
constexpr int32_t kClasseIndustriaIss = 8;

// Sums a record's substitution details for the given taxes; an empty list means no filter by tax.
// With substitution details of 30 for tax 0 and 20 for tax 1, the list {0, 2, 3} gives 30 and the
// empty list 50.
double somaSubstituicao(const TDesmSimplesNacional& r, std::initializer_list<int32_t> impostos) {
  double soma = 0.0;
  for (const auto& d : r.GetDetalhamentos())
    if (d->GetTIPO_DET() == kDetalheSubstituicao && (impostos.size() == 0 || umDe(d->GetIMP_DET(), impostos)))
      soma += d->GetVL_DET();
  return soma;
}

}  // namespace

// Names the class of a split record. Any code outside 0 to 7, not just 8, gets the last name.
std::string TValidacoes::NomeClasseDesmembramento(int32_t classe) {
  switch (classe) {
    case 0: return "Revenda de mercadorias";
    case 1: return "Mercadoria industrializada pelo contribuinte";
    case 2: return "Locação de bens móveis";
    case 3: return "Serviços Anexo III (exceto locação de bens móveis)";
    case 4: return "Serviços Anexo IV";
    case 5: return "Serviços Anexo V (exceto transportes e escritórios contábeis)";
    case 6: return "Escritórios contábeis";
    case 7: return "Transportes intermunicipais e interestaduais";
    default: return "Mercadoria industrializada pelo contribuinte com ISS";
  }
}

// Names the class of a history, whose numbers run one ahead of the split's for the shared classes:
// 'Revenda' is 1 here and 0 in NomeClasseDesmembramento. The two must not be mixed;
// ValidarStClasseSimples relies on this offset.
std::string TValidacoes::NomeClasseHistorico(int32_t classe) {
  switch (classe) {
    case 0: return "Não se aplica";
    case 1: return "Revenda";
    case 2: return "Industria";
    case 3: return "Locação de bens móveis";
    case 4: return "Serviços Anexo III";
    case 5: return "Serviços Anexo IV";
    case 6: return "Serviços Anexo V";
    case 7: return "Escritórios contábeis";
    case 8: return "Transportes/Comunicações";
    default: return "Detalhado";
  }
}

// The part of a record that enters the general substitution sum. Classes 0 and 1 count tax 0,
// class 8 counts tax 1 in its place, and all three add taxes 2 and 3. Other classes give 0; of
// these, 3, 4 and 5 are summed in ValorIssStDesmembramento.
double TValidacoes::ValorStDesmembramento(const TDesmSimplesNacional& registro) {
  if (registro.GetDetalhamentos().empty()) return 0.0;
  int32_t classe = registro.GetCLASS_DES();
  if (classe == 0 || classe == 1) return somaSubstituicao(registro, {0, 2, 3});
  if (classe == kClasseIndustriaIss) return somaSubstituicao(registro, {1, 2, 3});
  return 0.0;
}

// Service classes 3, 4 and 5 only; their substitution details count whatever the tax, hence the
// empty list.
double TValidacoes::ValorIssStDesmembramento(const TDesmSimplesNacional& registro) {
  if (registro.GetDetalhamentos().empty() || !umDe(registro.GetCLASS_DES(), {3, 4, 5})) return 0.0;
  return somaSubstituicao(registro, {});
}

double TValidacoes::SomaStImposto(const TDesmSimplesNacional& registro, int32_t imposto) {
  return somaSubstituicao(registro, {imposto, 2, 3});
}

double TValidacoes::StClasseRevenda(const TDesmSimplesNacional& registro) {
  if (registro.GetCLASS_DES() != 0 || registro.GetDetalhamentos().empty()) return 0.0;
  return SomaStImposto(registro, 0);
}

// Takes any class but 8, so a class 0 record counts here as well as in StClasseRevenda.
double TValidacoes::StClasseIndustria(const TDesmSimplesNacional& registro) {
  if (registro.GetDetalhamentos().empty() || registro.GetCLASS_DES() == kClasseIndustriaIss) return 0.0;
  return SomaStImposto(registro, 0);
}

// Besides class 8, the history must have its ISS setting on; otherwise the record adds nothing to
// this sum.
double TValidacoes::StClasseIndustriaIss(const TDesmSimplesNacional& registro) const {
  if (registro.GetCLASS_DES() != kClasseIndustriaIss || registro.GetDetalhamentos().empty() ||
      !historico(dadosBase_).GetIss())
    return 0.0;
  return SomaStImposto(registro, 1);
}

// Checks the records one by one while building the sums, then holds the sums against the history
// and the document. Without records, the only question left is whether the history demands them,
// and that only for a document with a value.
void TValidacoes::ValidarSimplesNacional() {
  const auto& registros = documento_->GetDetalhamentosSimplesNacional();
  if (registros.empty()) {
    if (acima(documento_->GetVL_DOC())) ValidarHistoricoSimples(false);
    return;
  }
  double desmembrado = 0.0, st = 0.0, issSt = 0.0, revenda = 0.0, industria = 0.0, industriaIss = 0.0;
  // Lives outside the loop so that ValidarDetalhamentoHistoricoSimples can report once per
  // document instead of once per record.
  bool primeiraVez = true;
  // If the history refuses the records, the loop is skipped and the sums stay at zero. The checks
  // after it still run; for a document with a positive value, only ValidarStInformadoSimples can
  // then add a message.
  if (ValidarHistoricoSimples(true)) {
    for (const auto& r : registros) {
      ValidarDetalhamentoHistoricoSimples(*r, primeiraVez);
      desmembrado += r->GetVL_DES();
      st += ValorStDesmembramento(*r);
      issSt += ValorIssStDesmembramento(*r);
      revenda += StClasseRevenda(*r);
      industria += StClasseIndustria(*r);
      industriaIss += StClasseIndustriaIss(*r);
      ValidarClasseDesmembramento(*r);
      ValidarStClasseSimples(*r);
      ValidarSomaDetalhamentoSimples(*r);
    }
  }
  ValidarStHistoricoSimples(st);
  ValidarTotalDesmembramentoSimples(desmembrado);
  ValidarStValorContabil(st);
  ValidarSomaStClasse(revenda, 0);
  ValidarSomaStClasse(industria, 1);
  ValidarSomaStClasse(industriaIss, kClasseIndustriaIss);
  ValidarStInformadoSimples(st);
  ValidarIssStSimples(issSt);
}

// Covers two opposite cases: a history of class 0 refuses records, one of class 9 demands them.
// Classes 1 to 8 pass either way. The result matters only when there are records, where false
// keeps the caller out of its loop.
bool TValidacoes::ValidarHistoricoSimples(bool comRegistros) {
  const THistorico& h = historico(dadosBase_);
  const std::string codigo = std::to_string(h.GetCodigo());
  if (comRegistros && h.GetClasse() == 0) {
    Erro("Informados registros de Desmembramento dos Valores do Simples Nacional para Histórico não configurado. "
         "Histórico: " +
         codigo);
    return false;
  }
  if (!comRegistros && h.GetClasse() == kClasseDetalhado) {
    Erro("Desmembramento dos Valores do Simples Nacional não informado para Histórico configurado. Histórico: " +
         codigo);
    return false;
  }
  return true;
}

void TValidacoes::ValidarDetalhamentoHistoricoSimples(const TDesmSimplesNacional& registro, bool& primeiraVez) {
  const THistorico& h = historico(dadosBase_);
  // The flag is cleared only after an actual report, so a leading record of class 6 or without a
  // value does not use up the one message.
  if (!primeiraVez || registro.GetCLASS_DES() == 6 || h.GetClasse() == kClasseDetalhado ||
      !acima(registro.GetVL_DES()))
    return;
  Erro("Informados registros de Desmembramento dos Valores do Simples Nacional para Histórico não configurado para "
       "detalhamento. Histórico: " +
       std::to_string(h.GetCodigo()));
  primeiraVez = false;
}

// Leaves classes 0, 1 and 8 to purchases, and 0, 1, 3 and 8 to the sales of a MEI company.
void TValidacoes::ValidarClasseDesmembramento(const TDesmSimplesNacional& registro) {
  int32_t classe = registro.GetCLASS_DES();
  if (Compra() && umDe(classe, {2, 3, 4, 5, 6, 7}))
    Erro("Registro com Classificação '" + NomeClasseDesmembramento(classe) + "' não deve ser informado para entradas");
  if (Venda() && Empresa()->GetMei() && umDe(classe, {2, 4, 5, 6, 7}))
    Erro("Registro com Classificação '" + NomeClasseDesmembramento(classe) +
         "' não deve ser informado para Empresa MEI LC 128");
}

void TValidacoes::ValidarStClasseSimples(const TDesmSimplesNacional& registro) {
  if (registro.GetDetalhamentos().empty()) return;
  double st = somaSubstituicao(registro, {});
  // The limit is the value of the whole document, and the substitution of this single record is
  // tested against it; anything up to that value ends the method here.
  if (!acima(st - documento_->GetVL_DOC())) return;
  int32_t classeHistorico = historico(dadosBase_).GetClasse();
  const std::string nome = NomeClasseDesmembramento(registro.GetCLASS_DES());
  // The history's class is one ahead of the record's, so history class 2 matches record class 1
  // and gets the first message. History class 3 with record class 1 gets the second. A detailed
  // history (9) gets neither, except for record class 8, which the subtraction matches.
  if (classeHistorico - 1 == registro.GetCLASS_DES())
    Erro("Valor de Substituição Tributária informado no Desmembramento dos Valores do Simples Nacional maior que "
         "Valor Desmembrado para classe '" +
         nome);
  else if (classeHistorico != kClasseDetalhado)
    Erro("Valor de Substituição Tributária informado no Desmembramento dos Valores do Simples Nacional com classe "
         "diferente da informada no Histórico. Classe Desmembramento: " +
         nome + " - Classe Histórico: " + NomeClasseHistorico(classeHistorico));
}

// Only a detailed history is checked. Details of every kind count, not just substitution, and they
// may add up to less than the record's value but not to more.
void TValidacoes::ValidarSomaDetalhamentoSimples(const TDesmSimplesNacional& registro) {
  if (historico(dadosBase_).GetClasse() != kClasseDetalhado) return;
  double soma = 0.0;
  for (const auto& d : registro.GetDetalhamentos()) soma += d->GetVL_DET();
  double valor = registro.GetVL_DES();
  if (acima(soma - valor))
    Erro("A soma do Detalhamento dos Valores do Simples Nacional não pode ser maior que o 'Valor de "
         "Desmembramento'. Valor Desmembramento: " +
         formatarDecimalGeral(valor) + " - Soma Detalhamento: " + formatarDecimalGeral(soma));
}

// The counterpart of ValidarStInformadoSimples: substitution given although the history does not
// provide for it is an error, while substitution expected but absent is only a warning.
void TValidacoes::ValidarStHistoricoSimples(double st) {
  const THistorico& h = historico(dadosBase_);
  if (!h.GetSubstituicaoSimplesNacional() && acima(st))
    Erro("Valor de Substituição Tributária informado no Desmembramento dos Valores do Simples Nacional para "
         "Histórico não configurado. Histórico: " +
         std::to_string(h.GetCodigo()));
}

void TValidacoes::ValidarTotalDesmembramentoSimples(double desmembrado) {
  // Taking the absolute value keeps a negative split in the comparison; only a split of
  // practically zero is left out.
  if (abaixo(std::abs(desmembrado))) return;
  // The document's ICMS-ST is not part of the records, so it is added before comparing: a split of
  // 90 and an ICMS-ST of 10 close with a value of 100.
  double total = desmembrado + (icmsST_ ? icmsST_->GetVL_ICMS_ST() : 0.0);
  double valor = documento_->GetVL_DOC();
  if (difere(total, valor))
    Erro("Desmembramento dos Valores do Simples Nacional não fecha com 'Valor Contábil'. Valor Desmembramento: " +
         formatarDecimalGeral(total) + " - Valor Contábil: " + formatarDecimalGeral(valor));
}

void TValidacoes::ValidarStValorContabil(double st) {
  if (abaixo(st)) return;
  const THistorico& h = historico(dadosBase_);
  // Joins the document's own ICMS-ST with the substitution found in the records.
  // ValidarStClasseSimples and ValidarSomaStClasse, by contrast, test the records' amounts alone.
  double total = (icmsST_ ? icmsST_->GetVL_ICMS_ST() : 0.0) + st;
  double valor = documento_->GetVL_DOC();
  // Here the excess may reach 0,01 itself.
  if (acima(total - valor, 0.01) && h.GetSubstituicaoTributaria() == 2)
    Erro("ICMS Substituição + Substituição Simples Nacional maior que 'Valor Contábil'. Valor Substituição: " +
         formatarDecimalGeral(total) + " - Valor Contábil: " + formatarDecimalGeral(valor));
  // Independent of the test above, so both errors can appear: an ICMS-ST of 30 plus 80 from the
  // records exceeds a value of 100, and a history of class 2 with substitution setting 2 reports
  // it twice.
  if (h.GetClasse() != kClasseDetalhado && acima(total - valor))
    Erro("Valor de Substituição Tributária informado no Desmembramento dos Valores do Simples Nacional maior que "
         "'Valor Contábil'. Valor Desmembramento: " +
         formatarDecimalGeral(total) + " - Valor Contábil: " + formatarDecimalGeral(valor));
}

// The class only picks the name in the message; the limit is the document value for each of the
// three sums.
void TValidacoes::ValidarSomaStClasse(double valor, int32_t classe) {
  double contabil = documento_->GetVL_DOC();
  if (!acima(valor - contabil)) return;
  const std::string nome = NomeClasseDesmembramento(classe);
  Erro("A soma dos valores de Substituição Tributária desmembrados para Simples Nacional não fecha com o valor "
       "informado em '" +
       nome + "'. Soma de Valores : " + formatarDecimalGeral(valor) + " - Valor de " + nome + ": " +
       formatarDecimalGeral(contabil));
}

void TValidacoes::ValidarStInformadoSimples(double st) {
  const THistorico& h = historico(dadosBase_);
  if (abaixo(st) && acima(documento_->GetVL_DOC()) && h.GetSubstituicaoSimplesNacional())
    Aviso("Valores de Substituição Tributária não informados no Desmembramento dos Valores do Simples Nacional para "
          "Histórico configurado. Histórico:" +
          std::to_string(h.GetCodigo()));
}

void TValidacoes::ValidarIssStSimples(double issSt) {
  // A document without ISS substitution in its records is not compared, even if its ISS record
  // holds such a base.
  if (abaixo(issSt)) return;
  double baseSt = iss_ ? iss_->GetVL_BC_ISS_ST() : 0.0;
  // The ISS base plus the substitution base are expected only when ISS was retained and the
  // substitution base is above zero. Bases of 60 and 40 with some ISS retained expect 100; without
  // retained ISS the expectation is 0, so any amount that got this far is warned about. The test
  // of iss_ comes first and guards the reads after it.
  double esperado =
      iss_ && acima(iss_->GetVL_ISS_RET()) && acima(baseSt) ? iss_->GetVL_BC_ISS() + baseSt : 0.0;
  if (difere(issSt, esperado))
    Aviso("'Base' + 'Valor ST' de ISS difere dos valores informados no Desmembramento dos Valores do Simples "
          "Nacional. Base e Valor ST de ISS: " +
          formatarDecimalGeral(esperado) + " - Valor Desmembramento: " + formatarDecimalGeral(issSt));
}
