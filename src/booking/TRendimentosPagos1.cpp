/*
 * Writes and deletes income records together with the retentions linked to them by the income's
 * number. Writing looks for an income with the same participant, document and date: a match is
 * rewritten under its number and its retentions replaced, otherwise a new record is appended.
 * Deleting goes by booking number and recovers each income's number from the position of its
 * deleted record, so that its retentions can go too.
 */
#include "TRendimentosPagos1.h"

#include <string>
#include <vector>

#include "Registro1.h"
#include "TComum1.h"
#include "TDesmContabil1.h"
#include "TReg1.h"
#include "TSpedQV1.h"
#include "Utilitarios1.h"

namespace {

// A u32 key segment as the engine writes it ("%.11u"): an empty date (-99)
// stored as its u32 must be searched the same way.
std::string chaveU32(uint32_t valor) {
  std::string s = std::to_string(valor);
  // Pads to 11 digits so that joined segments line up: 42 becomes 00000000042, and -99 held as a
  // u32 is 4294967197, giving 04294967197. A u32 has at most ten digits, so no segment grows
  // longer than 11.
  if (s.size() < 11) s.insert(0, 11 - s.size(), '0');
  return s;
}

// Index numbers: 6 finds an income by participant, document and date, and 1 finds it by booking.
// In the retention table, 1 finds rows by income number.
constexpr uint16_t kIndiceChave = 6;
constexpr uint16_t kIndiceLancamento = 1;
constexpr uint16_t kIndiceRendimento = 1;

// Removes the rows but does not reindex; the caller sees to that, by inserting or by calling
// ReindexarSeNecessario.
void excluirRetencoes(TPersistenciaRendimentoPagoRetencao& retencoes, uint32_t rendimento) {
  retencoes.SelecionarIndice(kIndiceRendimento);
  retencoes.Excluir(chaveU32(rendimento));
}

}  // namespace

void gravarRendimentoPago(TPersistenciaRendimentoPago& rendimentos, TPersistenciaRendimentoPagoRetencao& retencoes,
                          const TRendimentoPago& rendimento, const TOrigemRendimento& origem) {
  namespace l = leiaute_pgtosrei;
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);
  const auto data = static_cast<uint32_t>(rendimento.GetDT_FAT_GER());
  const auto documento = static_cast<uint32_t>(origem.numeroDocumento);
  rendimentos.SelecionarIndice(kIndiceChave);
  const bool guardado =
      rendimentos.Buscar(chaveU32(origem.participante) + chaveU32(documento) + chaveU32(data), registro) != 0;
  // On a match the buffer holds the stored record, whose number is needed below; otherwise it
  // starts cleared.
  if (!guardado) rendimentos.LimparRegistro(registro);
  g.Emoldurar();
  g.U32(l::kNumeroLancamento, origem.lancamento);
  g.U32(l::kCodigoParticipante, origem.participante);
  g.Data(l::kPeriodo, origem.periodo);
  g.Data(l::kDataFatoGerador, rendimento.GetDT_FAT_GER());
  g.U32(l::kCodigoNatureza, static_cast<uint32_t>(rendimento.GetCOD_NAT()));
  g.Double(l::kValorRendimento, rendimento.GetVL_REND_PAG());
  g.U8(l::kOrigemDecisao, rendimento.GetORI_DECIS_JUDIC());
  g.U32(l::kCodigoCdc, static_cast<uint32_t>(rendimento.GetCOD_CDC()));
  g.U32(l::kCodigoCcc, static_cast<uint32_t>(rendimento.GetCOD_CCC()));
  g.Texto(l::kObservacao, rendimento.GetOBS());
  g.U32(l::kNumeroDocumento, documento);
  g.U8(l::kTipoDocumento, rendimento.GetTIP_DOC());
  g.Texto(l::kHistorico, rendimento.GetHIS_CONT());
  g.U16(l::kAno, origem.ano);
  g.Texto(l::kInscricaoScp, rendimento.GetISNCR_SCP());
  uint32_t numero = g.LerU32(l::kNumero);
  // Keeping the number means the old retentions can be found by it, and they are deleted before
  // the new ones go in.
  if (guardado && numero != 0) {
    rendimentos.RegravarEncontrado(registro);
    excluirRetencoes(retencoes, numero);
  } else {
    // Read before Inserir, which changes the count the number is taken from.
    numero = static_cast<uint32_t>(rendimentos.QuantidadeRegistros());
    g.U32(l::kNumero, numero);
    rendimentos.Inserir(registro, true);
  }

  namespace r = leiaute_retpgtos;
  std::vector<uint8_t> retencao(r::kTamanho);
  TImagemRegistro h(retencao);
  for (TReg* q : rendimento.GetRetencoes()) {
    // A type that cannot be read is stored as 0. The same value goes into both type fields.
    const auto tipo = static_cast<uint8_t>(lerInteiro32Def(TComum::CampoTexto(q, posicao(kCamposQV810, "TIP_RET")), 0));
    h.Novo();
    h.U16(r::kNumero, static_cast<uint16_t>(retencoes.QuantidadeRegistros()));
    // This link is what excluirRetencoes searches by, so the income's number must be settled
    // before the loop.
    h.U32(r::kNumeroRendimento, numero);
    h.U8(r::kTipoRetencao, tipo);
    h.U8(r::kTipoRetencao2, tipo);
    h.Double(r::kBaseRetencao, TComum::CampoDouble(q, TSpedQV810::kBC_RET));
    h.Float(r::kAliquotaRetencao, static_cast<float>(TComum::CampoDouble(q, TSpedQV810::kALIQ_RET)));
    h.Double(r::kValorRetencao, TComum::CampoDouble(q, TSpedQV810::kVL_RET));
    h.U32(r::kCodigoCcc, static_cast<uint32_t>(TComum::CampoInteiro(q, posicao(kCamposQV810, "COD_CCC"))));
    h.U32(r::kCodigoReceita, static_cast<uint32_t>(TComum::CampoInteiro(q, posicao(kCamposQV810, "COD_REC"))));
    retencoes.Inserir(retencao, true);
  }
  // The deleted retentions leave the indexes even when none is written.
  if (rendimento.GetRetencoes().empty() && guardado) retencoes.ReindexarSeNecessario();
}

void excluirRendimentosPagos(TPersistenciaRendimentoPago& rendimentos, TPersistenciaRendimentoPagoRetencao& retencoes,
                             uint32_t lancamento) {
  // Searching for 0 would match the incomes booked from a block and delete them all.
  if (lancamento == 0) return;  // a block's incomes carry no booking
  rendimentos.SelecionarIndice(kIndiceLancamento);
  TStringList* posicoes = rendimentos.GetPosicoesExcluidas();
  // Leftover positions from an earlier deletion would otherwise cost other incomes their
  // retentions.
  posicoes->Clear();
  rendimentos.Excluir(chaveU32(lancamento));
  rendimentos.ReindexarSeNecessario();
  bool excluiu = false;
  while (posicoes->Count() > 0) {
    const int64_t posicao = std::stoll(posicoes->Strings(0));
    // The entry is removed once read, which is what ends the loop. A position of four record sizes
    // gives income number 4 + 1 = 5.
    posicoes->Delete(0);
    // An income's number is the number its record took when appended.
    excluirRetencoes(retencoes, static_cast<uint32_t>(posicao / static_cast<int64_t>(leiaute_pgtosrei::kTamanho) + 1));
    excluiu = true;
  }
  // A single reindex covers all the deletions, and it is skipped when the booking had no incomes.
  if (excluiu) retencoes.ReindexarSeNecessario();
}
