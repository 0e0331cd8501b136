// Cash-register checks of the EFD file: reductions, totalisers, coupons and
// their analytic summaries against each other.
#include <bit>
#include <cmath>
#include <iterator>
#include <set>
#include <string_view>

#include "Numeros1.h"
#include "TArquivoIcms1.h"
#include "TIcmsC3.h"
#include "TextoAnsi1.h"
#include "Utilitarios1.h"

namespace {

// The C490 layout, for the group totals when the file's factory has no class for it.
constexpr TCabecalhoRegistro kCabecalhoC490 = {"C490", 64, 5, "C", "C405", 8,
                                               "Registro analítico do movimento diário (código 02, 2D e 60)."};

constexpr TDescritorCampo kCamposC490[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0, "Texto fixo contendo C490."},
    {2, "CST_ICMS", TTipoCampo::Int, 0, 3, 3, 2, 0, "", 0,
     "Código da Situação Tributária, conforme a Tabela indicada no item 4.3.1."},
    {3, "CFOP", TTipoCampo::Int, 0, 4, 4, 2, 0, "", 0, "Código Fiscal de Operação e Prestação."},
    {4, "ALIQ_ICMS", TTipoCampo::Double, 2, 1, 6, 3, 0, "", 0, "Alíquota do ICMS."},
    {5, "VL_OPR", TTipoCampo::Double, 2, 3, 25, 2, 0, "", 0,
     "Valor da operação correspondente à combinação de CST_ICMS, CFOP, e alíquota do ICMS."},
    {6, "VL_BC_ICMS", TTipoCampo::Double, 2, 3, 25, 2, 0, "", 0,
     "Valor acumulado da base de cálculo do ICMS, referente à combinação de CST_ICMS, CFOP, e alíquota do ICMS."},
    {7, "VL_ICMS", TTipoCampo::Double, 2, 3, 25, 2, 0, "", 0,
     "Valor acumulado do ICMS, referente à combinação de CST_ICMS, CFOP e alíquota do ICMS."},
    {8, "COD_OBS", TTipoCampo::Alfa, 0, 1, 6, 3, 0, "", 0,
     "Código da observação do lançamento fiscal (campo 02 do Registro 0460)."},
};

// Field positions (field number - 1) read by these checks, by name in the layouts.
constexpr int32_t kC405_VL_BRT = posicao(kCamposC405, "VL_BRT");
constexpr int32_t kC420_COD_TOT_PAR = posicao(kCamposC420, "COD_TOT_PAR");
constexpr int32_t kC420_VLR_ACUM_TOT = posicao(kCamposC420, "VLR_ACUM_TOT");
constexpr int32_t kC425_VL_ITEM = posicao(kCamposC425, "VL_ITEM");
constexpr int32_t kC460_VL_DOC = posicao(kCamposC460, "VL_DOC");
constexpr int32_t kC470_VL_ITEM = posicao(kCamposC470, "VL_ITEM");
constexpr int32_t kC470_CST_ICMS = posicao(kCamposC470, "CST_ICMS");
constexpr int32_t kC470_CFOP = posicao(kCamposC470, "CFOP");
constexpr int32_t kC470_ALIQ_ICMS = posicao(kCamposC470, "ALIQ_ICMS");
// The C490 positions come from the table above but also read the C490 registers that the factory
// builds, so both layouts have to keep the same field order.
constexpr int32_t kC490_CST_ICMS = posicao(kCamposC490, "CST_ICMS");
constexpr int32_t kC490_CFOP = posicao(kCamposC490, "CFOP");
constexpr int32_t kC490_ALIQ_ICMS = posicao(kCamposC490, "ALIQ_ICMS");
constexpr int32_t kC490_VL_OPR = posicao(kCamposC490, "VL_OPR");
constexpr int32_t kC490_VL_BC_ICMS = posicao(kCamposC490, "VL_BC_ICMS");
constexpr int32_t kC490_VL_ICMS = posicao(kCamposC490, "VL_ICMS");

constexpr double kMaiorDiferenca = 9999999999999.0;

// Amounts and rates are doubles, so equality allows a difference up to and including the
// tolerance.
bool iguais(double a, double b) { return std::fabs(a - b) <= kToleranciaValor; }

bool umDe(const std::string& texto, std::initializer_list<const char*> lista) {
  for (const char* c : lista)
    if (texto == c) return true;
  return false;
}

bool contem(const std::string& texto, const char* parte) { return texto.find(parte) != std::string::npos; }

// The tax code of a CST: its second and third characters.
std::string tributacao(const std::string& codigo) { return codigo.size() > 1 ? codigo.substr(1, 2) : std::string(); }
// Gives "60" for "060" and an empty view for a one-character code. The view points into codigo,
// which has to outlive it.
std::string_view tributacaoVista(const std::string& codigo) {
  return codigo.size() > 1 ? std::string_view(codigo).substr(1, 2) : std::string_view();
}

// "060" gives "60"; a code of two characters or fewer comes back whole.
std::string ultimosDois(const std::string& codigo) {
  return codigo.size() > 2 ? codigo.substr(codigo.size() - 2) : codigo;
}

double valor(const TReg& r, int32_t posicao) { return r.GetCampo(posicao)->GetValorDouble(); }
std::string formatado(const TReg& r, int32_t posicao) { return r.GetCampo(posicao)->GetValorFormatado(); }

bool codigoFechaGrupo(const std::string& codigo) { return umDe(codigo, {"C405", "C420", "C425"}); }

// An error on a register, against one of its fields or none; the caller flags the register.
void adicionarErro(TListaMensagens& mensagens, const TReg& r, const std::string& texto, const TCampo* campo) {
  // Without a field the message carries an empty field name and the number 0.
  mensagens.push_back(std::make_unique<TMensagemValidacao>(TMensagemValidacao::kTipoErro, r.GetCodigoRegistro(),
                                                           r.GetNumeroLinha(), texto,
                                                           campo ? campo->GetNome() : std::string(),
                                                           campo ? campo->GetNumero() : 0));
}

// Built from an empty line on the local tables, so the kC490 positions hold for it whatever the
// factory knows.
class TTotalC490 : public TReg {
 public:
  explicit TTotalC490(TPeriodo* periodo)
      : TReg(kCabecalhoC490, kCamposC490, std::size(kCamposC490), "", periodo, 1) {}
};

// Taxed totalisers carry a rate; F, I and N ones (substitution, exemption,
// non-incidence) name no cancellation and no service.
bool ehTotalizadorFIN(const std::string& codigo) {
  // The exclusions have to come first: CAN-O contains an N and would otherwise pass as a
  // non-incidence totaliser.
  if (contem(codigo, "CAN") || contem(codigo, "S")) return false;
  return contem(codigo, "F") || contem(codigo, "I") || contem(codigo, "N");
}

// Whether a summary's CST or CSOSN falls under an F, I or N totaliser.
bool regraFIN(const std::string& totalizador, const std::string& cst) {
  const std::string t = tributacao(cst);
  if (contem(totalizador, "F") && (t == "60" || cst == "500")) return true;
  if (contem(totalizador, "I") && (t == "40" || umDe(cst, {"103", "102", "300", "400"}))) return true;
  if (contem(totalizador, "N") && (t == "41" || umDe(cst, {"103", "102", "300", "400"}))) return true;
  return false;
}

struct TEntradaTotalizador {
  std::string chave;
  TReg* registro;
};

// A C490 group waiting for its totaliser. The key is the rate, a semicolon and the tax code or
// CSOSN, and the entry owns the summed register.
struct TEntradaGrupo {
  std::string chave;
  std::unique_ptr<TReg> total;
};

using TListaTotalizadores = std::vector<TEntradaTotalizador>;
using TListaGrupos = std::vector<TEntradaGrupo>;

// Pairs the totalisers of one reduction with its C490 groups, from the last
// entry to the first; what pairs leaves both lists, groups left over are
// reported. The messages go on the reduction; no register is flagged here.
bool ValidarCorrespondenciaC420C490(TArquivoIcms& arquivo, int32_t indice, TListaTotalizadores& totalizadores,
                                    TListaGrupos& grupos, bool relatar) {
  // The result is true when a discrepancy was found, whether or not relatar asks for messages.
  const TReg& reducao = *arquivo.GetRegistro(indice);
  TListaMensagens& mensagens = arquivo.GetMensagens();
  bool resultado = false;
  // Going from the last entry down lets the loop erase entry i without shifting the entries it has
  // yet to visit.
  for (size_t i = totalizadores.size(); i-- > 0;) {
    const TEntradaTotalizador& entrada = totalizadores[i];
    const TReg& totalizador = *entrada.registro;
    const std::string codigo = formatado(totalizador, kC420_COD_TOT_PAR);
    if (grupos.empty()) {
      resultado = true;
      if (relatar)
        adicionarErro(mensagens, reducao,
                      "O registro C420 cujo o campo COD_TOT_PAR tem o valor '" + codigo +
                          "' não possui um registro C490 correspondente.",
                      nullptr);
      totalizadores.erase(totalizadores.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    const double acumulado = valor(totalizador, kC420_VLR_ACUM_TOT);
    double menor = kMaiorDiferenca;
    size_t melhor = grupos.size();
    for (size_t j = grupos.size(); j-- > 0;) {
      const TEntradaGrupo& grupo = grupos[j];
      const bool confere = entrada.chave == grupo.chave.substr(0, grupo.chave.find(';')) ||
                           regraFIN(codigo, formatado(*grupo.total, kC490_CST_ICMS));
      if (!confere) continue;
      const double diferenca = std::fabs(acumulado - valor(*grupo.total, kC490_VL_OPR));
      // The first match is the best one even when its difference is beyond the start value.
      if (melhor == grupos.size() || diferenca < menor) {
        menor = diferenca;
        melhor = j;
      }
      // A group within the tolerance ends the search. With 100.00 accumulated and groups of 100.00
      // and 90.00, the last one is tried first with a difference of 10.00, then the first one
      // gives 0 and is taken.
      if (menor <= kToleranciaValor) break;
    }
    // With no matching group the totaliser stays in its list and the remaining groups stay
    // available to the other totalisers.
    if (melhor == grupos.size()) continue;
    if (menor > kToleranciaValor) {
      resultado = true;
      if (relatar)
        adicionarErro(mensagens, reducao,
                      "Existe diferença de fechamento entre o registro C420 linha: '" +
                          std::to_string(totalizador.GetNumeroLinha()) + "' e C490 linha: '" +
                          std::to_string(grupos[melhor].total->GetNumeroLinha()) + "'.",
                      nullptr);
    }
    // The pair leaves the lists even when its amounts differ, so a difference just reported is not
    // reported again as a group without a totaliser.
    totalizadores.erase(totalizadores.begin() + static_cast<std::ptrdiff_t>(i));
    grupos.erase(grupos.begin() + static_cast<std::ptrdiff_t>(melhor));
  }
  // The reference to the last group is used before pop_back destroys that register.
  while (!grupos.empty()) {
    const TReg& grupo = *grupos.back().total;
    resultado = true;
    if (relatar)
      adicionarErro(mensagens, reducao,
                    "O registro C490 de ALIQ_ICMS = '" + formatado(grupo, kC490_ALIQ_ICMS) + "' e CST_ICMS = '" +
                        formatado(grupo, kC490_CST_ICMS) + "' não possui um registro C420 correspondente. Linha: " +
                        std::to_string(grupo.GetNumeroLinha()) + ".",
                    nullptr);
    grupos.pop_back();
  }
  return resultado;
}

}  // namespace

// Decides how a code is grouped: true means a CST, compared by its tax code, and false means a
// CSOSN, compared whole.
bool TArquivoIcms::EhCst(const std::string& codigo, double aliquota, double base) {
  if (umDe(codigo, {"101", "102", "103", "201", "202", "203", "900"})) return false;
  // These three codes can be either kind, and a rate or a base above the tolerance marks a CST. So
  // "500" with rate 18 groups under tax code "00", while "500" with neither rate nor base groups
  // as the CSOSN 500.
  if (umDe(codigo, {"300", "400", "500"})) return aliquota > kToleranciaValor || base > kToleranciaValor;
  return true;
}

// Chooses the store for one check. Pass number 0 gives the caller's avulso, emptied, so the result
// must not outlive that object. Another number gives the member store, which is kept while the
// number stays the same and reset when it changes. Rates, codes and sums are remembered by
// register position, so the registers and their order must not change within a pass.
TArquivoIcms::TGruposC490& TArquivoIcms::GruposC490(TGruposC490& avulso) {
  const uint32_t passada = GetPassadaEstrutura();
  TGruposC490& grupos = passada == 0 ? avulso : gruposC490_;
  if (passada == 0 || grupos.passada != passada) {
    grupos = TGruposC490{};
    grupos.passada = passada;
    grupos.resumos.resize(static_cast<size_t>(GetQuantidadeRegistros()));
  }
  return grupos;
}

double TArquivoIcms::AliquotaC490(int32_t indice, TGruposC490& grupos) {
  TGruposC490::TResumo& resumo = grupos.resumos.at(static_cast<size_t>(indice));
  // A flag marks the value as read because 0 is a valid rate and could not serve as the mark.
  if (!resumo.aliquotaLida) {
    resumo.aliquota = valor(*GetRegistro(indice), kC490_ALIQ_ICMS);
    resumo.aliquotaLida = true;
  }
  return resumo.aliquota;
}

// The reference points into the store and holds until GruposC490 resets it.
const std::string& TArquivoIcms::CstC490(int32_t indice, TGruposC490& grupos) {
  TGruposC490::TResumo& resumo = grupos.resumos.at(static_cast<size_t>(indice));
  if (!resumo.cstLido) {
    resumo.cst = formatado(*GetRegistro(indice), kC490_CST_ICMS);
    resumo.cstLido = true;
  }
  return resumo.cst;
}

namespace {

bool pertenceAoMovimento(const TReg& r, uint8_t nivel) {
  return r.GetNivel() == nivel && r.GetCodigoRegistro() == "C490";
}

// A smaller level is a shallower register. The listed codes end the run whatever their level.
bool fimDoMovimento(const TReg& r, uint8_t nivel) {
  return r.GetNivel() < nivel || codigoFechaGrupo(r.GetCodigoRegistro());
}

}  // namespace

// The earliest C490 reached walking back from the summary before a shallower
// register or a C405, C420 or C425; coupons between are walked over. A C490
// met on the way whose start is known has the same start.
int32_t TArquivoIcms::InicioMovimentoC490(int32_t indice, TGruposC490& grupos) {
  const int32_t conhecido = grupos.resumos.at(static_cast<size_t>(indice)).inicio;
  if (conhecido >= 0) return conhecido;
  const uint8_t nivel = GetRegistro(indice)->GetNivel();
  int32_t inicio = indice;
  // With a C420 at position 19 and summaries at 20, 21 and 22, asking for 22 walks back to 19 and
  // gives 20. Asking for 23 afterwards stops at 22 and takes its known 20, which saves walking the
  // same coupons again.
  for (int32_t k = indice; k >= 1; --k) {
    const TReg& r = *GetRegistro(k);
    if (pertenceAoMovimento(r, nivel)) {
      if (k != indice && grupos.resumos[static_cast<size_t>(k)].inicio >= 0) {
        inicio = grupos.resumos[static_cast<size_t>(k)].inicio;
        break;
      }
      inicio = k;
    }
    if (fimDoMovimento(r, nivel)) break;
  }
  grupos.resumos[static_cast<size_t>(indice)].inicio = inicio;
  return inicio;
}

std::unique_ptr<TReg> TArquivoIcms::NovoGrupoC490(const TReg& referencia) {
  // The file's factory builds the group when it knows C490; otherwise the
  // layout of this file stands in for it.
  std::unique_ptr<TReg> grupo = CriarRegistro("C490", "", 1);
  // Besides the code, the field count is checked: position kC490_VL_ICMS is written below, so the
  // register needs more fields than that number.
  if (!grupo || grupo->GetCodigoRegistro() != "C490" || grupo->GetQuantidadeCamposLista() <= kC490_VL_ICMS)
    grupo = std::make_unique<TTotalC490>(GetPeriodo());
  grupo->SetNumeroLinha(1);
  // The sums start as the text 0 because SomarGrupoC490 adds to the value it reads back from these
  // fields.
  for (int32_t p : {kC490_VL_OPR, kC490_VL_BC_ICMS, kC490_VL_ICMS}) grupo->GetCampo(p)->SetValor("0", false);
  // Rate and CST come from the reference summary and identify the group in messages. CFOP is not
  // copied, since membership ignores it and a group may mix several.
  grupo->GetCampo(kC490_ALIQ_ICMS)->SetValor(referencia.GetCampo(kC490_ALIQ_ICMS)->GetValorSemFormatacao(), false);
  grupo->GetCampo(kC490_CST_ICMS)->SetValor(referencia.GetCampo(kC490_CST_ICMS)->GetValorSemFormatacao(), false);
  return grupo;
}

// Walks the run from its start and sums the members of the summary's group,
// each sum written back as its decimal text as it grows.
TArquivoIcms::TGruposC490::TSoma TArquivoIcms::SomarGrupoC490(int32_t indice, int32_t inicio,
                                                                TGruposC490& grupos) {
  // The reference summary sets the level, code, rate and base that the other summaries of the run
  // are compared with.
  const TReg& referencia = *GetRegistro(indice);
  const uint8_t nivel = referencia.GetNivel();
  std::unique_ptr<TReg> grupo = NovoGrupoC490(referencia);
  const std::string c = CstC490(indice, grupos);
  const double a = AliquotaC490(indice, grupos);
  const double b = valor(referencia, kC490_VL_BC_ICMS);
  const bool cst = EhCst(c, a, b);
  const std::string_view t = tributacaoVista(c);
  const bool porTributacao = umDe(std::string(t), {"60", "41", "40"});
  const bool porCodigo = umDe(c, {"103", "102", "300", "400", "500"});
  // Three rules admit a member: same code and same rate when the rate is above the tolerance; same
  // tax code when it is 60, 41 or 40, whatever the rate; same whole code when it is one of the
  // listed ones. So "000" and "100" at rate 18 are summed together, as both have tax code 00,
  // while "020" at 18 stays out. A reference with no rate and a code outside the lists matches
  // nothing, not even itself, and its sums stay 0.
  auto pertenceAoGrupo = [&](int32_t k) {
    const std::string& outro = CstC490(k, grupos);
    const bool mesmoCodigo = cst ? t == tributacaoVista(outro) : c == outro;
    if (a > kToleranciaValor && mesmoCodigo && iguais(AliquotaC490(k, grupos), a)) return true;
    if (porTributacao && tributacaoVista(outro) == t) return true;
    return porCodigo && outro == c;
  };

  TGruposC490::TSoma soma;
  const int32_t somados[] = {kC490_VL_OPR, kC490_VL_BC_ICMS, kC490_VL_ICMS};
  for (int32_t k = inicio; k < GetQuantidadeRegistros(); ++k) {
    const TReg& r = *GetRegistro(k);
    if (pertenceAoMovimento(r, nivel) && pertenceAoGrupo(k)) {
      for (size_t j = 0; j < std::size(somados); ++j) {
        TCampo* campo = grupo->GetCampo(somados[j]);
        // The next addition starts from the value of this text, not from a running double. Keeping
        // the sum in a double instead could change its last digits.
        soma.textos[j] = formatarDecimalGeral(campo->GetValorDouble() + valor(r, somados[j]));
        campo->SetValor(soma.textos[j], false);
      }
      // The member's own line number: a position plus one would name the next line.
      soma.linha = r.GetNumeroLinha();
    }
    if (fimDoMovimento(r, nivel)) break;
  }
  // Read back from the field, so that it equals what a register filled with the same text gives.
  soma.valorOperacao = valor(*grupo, kC490_VL_OPR);
  return soma;
}

// The sums of the summary's group, from the walk's store when another summary
// of the same run already gave the same members.
const TArquivoIcms::TGruposC490::TSoma& TArquivoIcms::SomaGrupoC490(int32_t indice, TGruposC490& grupos) {
  const int32_t conhecida = grupos.resumos.at(static_cast<size_t>(indice)).soma;
  if (conhecida >= 0) return grupos.somas[static_cast<size_t>(conhecida)];
  const TReg& referencia = *GetRegistro(indice);
  const int32_t inicio = InicioMovimentoC490(indice, grupos);
  const std::string c = CstC490(indice, grupos);
  const double a = AliquotaC490(indice, grupos);
  const bool cst = EhCst(c, a, valor(referencia, kC490_VL_BC_ICMS));
  // The rules that decide membership. Grouping by tax code already holds
  // every summary that the same tax code and rate would add, and a CSOSN of
  // the listed codes groups by itself whatever the rate.
  const bool porTributacao = umDe(tributacao(c), {"60", "41", "40"});
  const bool porCodigo = umDe(c, {"103", "102", "300", "400", "500"});
  // The rate takes part in the signature when it alone could bring members in. "060" at any rate
  // leaves it out and shares one sum per run, and so does "102". "300" at rate 18 counts as a CST
  // and keeps both the rate and its whole code.
  const bool porAliquota = a > kToleranciaValor && !porTributacao && !(porCodigo && !cst);
  // The signature has to cover everything the membership test in SomarGrupoC490 reads; a rule
  // added there and not here would make different groups share a sum. The rate enters by its exact
  // bits, so rates that differ within the tolerance are summed separately, each with its own
  // comparison.
  const TGruposC490::TAssinatura assinatura{inicio,
                                            referencia.GetNivel(),
                                            porAliquota,
                                            porAliquota && cst,
                                            porAliquota ? (cst ? tributacao(c) : c) : std::string(),
                                            porAliquota ? std::bit_cast<uint64_t>(a) : 0,
                                            porTributacao ? tributacao(c) : std::string(),
                                            porCodigo ? c : std::string()};
  // The index stored for a new signature is the slot that the push_back below fills, so nothing
  // between the two steps may add to somas.
  auto [entrada, nova] = grupos.porAssinatura.try_emplace(assinatura, static_cast<int32_t>(grupos.somas.size()));
  if (nova) grupos.somas.push_back(SomarGrupoC490(indice, inicio, grupos));
  grupos.resumos[static_cast<size_t>(indice)].soma = entrada->second;
  // somas is a deque, so references given out earlier stay valid when a later group is appended.
  return grupos.somas[static_cast<size_t>(entrada->second)];
}

// The local store serves a call made outside a structure walk and lives until the total has been
// built.
std::unique_ptr<TReg> TArquivoIcms::TotalizarC490(int32_t indice) {
  TGruposC490 avulso;
  return TotalizarC490(indice, GruposC490(avulso));
}

// Builds a new register owned by the caller, while the sums themselves may come from the store.
std::unique_ptr<TReg> TArquivoIcms::TotalizarC490(int32_t indice, TGruposC490& grupos) {
  std::unique_ptr<TReg> grupo = NovoGrupoC490(*GetRegistro(indice));
  const TGruposC490::TSoma soma = SomaGrupoC490(indice, grupos);
  const int32_t somados[] = {kC490_VL_OPR, kC490_VL_BC_ICMS, kC490_VL_ICMS};
  for (size_t j = 0; j < std::size(somados); ++j) grupo->GetCampo(somados[j])->SetValor(soma.textos[j], false);
  // The group takes the line number of its last member in the run, which is the line quoted in the
  // messages of ValidarC420C490.
  grupo->SetNumeroLinha(soma.linha);
  return grupo;
}

// Compares a coupon's VL_DOC with the sum of its C470 items, for profile A. The result is true
// when they differ. primeiro stays 0 when the coupon has no item, and it is filled in even when
// the totals agree.
bool TArquivoIcms::ValidarC470Documento(int32_t indice, bool relatar, int32_t& primeiro, int32_t& ultimo) {
  primeiro = 0;
  if (GetIND_PERFIL() != "A") return false;
  TReg& cupom = *GetRegistro(indice);
  const double valorDocumento = valor(cupom, kC460_VL_DOC);
  double soma = 0;
  for (int32_t k = indice + 1; k < GetQuantidadeRegistros(); ++k) {
    const TReg& r = *GetRegistro(k);
    // A register at the coupon's level or above closes it. For a coupon at position 10 with items
    // at 11 to 13 and the next coupon at 14, primeiro is 11 and ultimo is 13.
    if (r.GetNivel() <= cupom.GetNivel()) {
      ultimo = k - 1;
      break;
    }
    if (r.GetCodigoRegistro() == "C470") {
      if (primeiro <= 0) primeiro = k;
      soma += valor(r, kC470_VL_ITEM);
    }
  }
  if (iguais(valorDocumento, soma)) return false;
  if (relatar) {
    AdicionarMensagem(TMensagemValidacao::kTipoErro, cupom,
                      "Valor do documento: '" + formatarDecimalGeral(valorDocumento) +
                          "' não corresponde ao total dos itens (Registro C470, Campo 06-VL_ITEM): '" +
                          formatarDecimalGeral(soma) + "'.",
                      cupom.GetCampo(kC460_VL_DOC));
    cupom.SetErro(true);
  }
  return true;
}

// Compares a C420 with the sum of the C425 registers up to the next C420, for profile B. The
// result is true when they differ.
bool TArquivoIcms::ValidarC425(int32_t indice, double& total, bool relatar) {
  if (GetIND_PERFIL() != "B") return false;
  TReg& totalizador = *GetRegistro(indice);
  double soma = 0;
  for (int32_t k = indice + 1; k < GetQuantidadeRegistros(); ++k) {
    const TReg& r = *GetRegistro(k);
    if (r.GetCodigoRegistro() == "C420") break;
    if (r.GetCodigoRegistro() == "C425") soma += valor(r, kC425_VL_ITEM);
  }
  // A sum of zero, as when there is no C425, ends the check without an error and leaves total as
  // the caller set it.
  if (soma == 0.0) return false;
  total = soma;
  if (iguais(soma, valor(totalizador, kC420_VLR_ACUM_TOT))) return false;
  if (relatar) {
    AdicionarMensagem(TMensagemValidacao::kTipoErro, totalizador,
                      "Possui valor diferente do total dos campos 05-VL_ITEM dos registros C425: '" +
                          formatarDecimalGeral(soma) + "'.",
                      totalizador.GetCampo(kC420_VLR_ACUM_TOT));
    totalizador.SetErro(true);
  }
  return true;
}

// The result is true when VL_ICMS differs from base times rate over 100: a base of 200.00 at 18
// calls for 36.00. Without relatar the register is neither flagged nor given a message, which is
// how ValidarC420C490 uses it.
bool TArquivoIcms::ValidarCalculoIcms(int32_t indice, bool relatar) {
  TReg& resumo = *GetRegistro(indice);
  const double calculado = valor(resumo, kC490_VL_BC_ICMS) * valor(resumo, kC490_ALIQ_ICMS) / 100;
  if (iguais(valor(resumo, kC490_VL_ICMS), calculado)) return false;
  if (relatar) {
    AdicionarMensagem(TMensagemValidacao::kTipoErro, resumo,
                      "Possui valor diferente do calculado com a multiplicação da 'Base de Calculo de ICMS' (Campo "
                      "06-VL_BC_ICMS) pela 'Alíquota do ICMS' (Campo 04-ALIQ_ICMS). Valor calculado: '" +
                          formatarFixo(calculado, 2) + "'.",
                      resumo.GetCampo(kC490_VL_ICMS));
    resumo.SetErro(true);
  }
  return true;
}

// Compares a summary, for profile A, with the items that share its CST, CFOP and rate. The items
// come before the summary, so the walk goes backwards and the comparison runs at the first
// shallower register. If none is reached, the answer is false and total is not written.
bool TArquivoIcms::ValidarC470C490(int32_t indice, bool relatar, double& total) {
  TReg& resumo = *GetRegistro(indice);
  const std::string c = formatado(resumo, kC490_CST_ICMS);
  const std::string f = formatado(resumo, kC490_CFOP);
  const double a = valor(resumo, kC490_ALIQ_ICMS);
  const double o = valor(resumo, kC490_VL_OPR);
  const double b = valor(resumo, kC490_VL_BC_ICMS);
  if (GetIND_PERFIL() != "A") return false;
  double soma = 0;
  for (int32_t k = indice; k > 1; --k) {
    const TReg& r = *GetRegistro(k);
    // Deeper registers are the details of the coupons passed on the way, while registers at the
    // summary's own level, itself included, are stepped over.
    if (r.GetNivel() > resumo.GetNivel()) {
      if (r.GetCodigoRegistro() == "C470" && iguais(valor(r, kC470_ALIQ_ICMS), a) && formatado(r, kC470_CFOP) == f &&
          formatado(r, kC470_CST_ICMS) == c)
        soma += valor(r, kC470_VL_ITEM);
      continue;
    }
    if (r.GetNivel() == resumo.GetNivel()) continue;

    // Handed back before any comparison, so the caller has the sum even when the amounts agree or
    // the code exempts the summary.
    total = soma;
    bool resultado = false;
    const std::string inicio = "Não corresponde ao total dos itens (Registro C470, Campo 06-VL_ITEM): '" +
                               formatarDecimalGeral(soma) +
                               "' com esta mesma combinação de CST, CFOP e Alíquota. Difrença: ";
    if (!iguais(b, soma)) {
      // A CST or CSOSN without ICMS base has no base to compare, and its value is not compared either.
      if (umDe(ultimosDois(c), {"30", "40", "41", "50", "60"}) ||
          umDe(c, {"102", "103", "202", "203", "300", "500", "400"}))
        return false;
      resultado = true;
      if (relatar) {
        AdicionarMensagem(TMensagemValidacao::kTipoErro, resumo, inicio + formatarFixo(std::fabs(b - soma), 2) + "'.",
                          resumo.GetCampo(kC490_VL_BC_ICMS));
        resumo.SetErro(true);
      }
    }
    // Checked apart from the base, so a summary wrong in both fields gets two messages.
    if (!iguais(o, soma)) {
      resultado = true;
      if (relatar) {
        AdicionarMensagem(TMensagemValidacao::kTipoErro, resumo,
                          inicio + "'" + formatarFixo(std::fabs(o - soma), 2) + "'.", resumo.GetCampo(kC490_VL_OPR));
        resumo.SetErro(true);
      }
    }
    return resultado;
  }
  return false;
}

// Walks one reduction once, collecting its totalisers, one total per C490 group and the gross
// amount. Afterwards it pairs totalisers with groups and compares the gross with VL_BRT. The
// result is true when any of these checks fails, and relatar decides whether messages are added.
bool TArquivoIcms::ValidarC420C490(int32_t indice, bool relatar) {
  TReg& reducao = *GetRegistro(indice);
  bool resultado = false;
  double bruto = 0;
  TListaTotalizadores totalizadores;
  TListaGrupos grupos;
  std::set<std::string> chaves;  // upper-cased: a key is looked up ignoring case
  TGruposC490 avulso;
  TGruposC490& somas = GruposC490(avulso);
  for (int32_t k = indice + 1; k < GetQuantidadeRegistros(); ++k) {
    TReg& r = *GetRegistro(k);
    if (r.GetCodigoRegistro() == "C405" || r.GetNivel() <= reducao.GetNivel()) break;
    if (r.GetCodigoRegistro() == "C420") {
      const std::string codigo = formatado(r, kC420_COD_TOT_PAR);
      double aliquota = 0;
      // Pairing compares this key as text with the rate part of the group key, so both have to
      // come from formatarDecimalGeral.
      if (ObterAliquotaTotalizador(r.GetCampo(kC420_COD_TOT_PAR)->GetValorSemFormatacao(), aliquota))
        totalizadores.push_back({formatarDecimalGeral(aliquota), &r});
      else if (ehTotalizadorFIN(codigo))
        totalizadores.push_back({codigo, &r});
      if (!umDe(converterMaiusculas(codigo), {"AT", "AS", "OPNF", "DO", "AO", "CAN-O", "IOF"}))
        bruto += valor(r, kC420_VLR_ACUM_TOT);
    } else if (r.GetCodigoRegistro() == "C490") {
      const std::string cst = formatado(r, kC490_CST_ICMS);
      const double aliquota = valor(r, kC490_ALIQ_ICMS);
      // Skips summaries that would belong to no group under the rules of SomarGrupoC490, so that
      // each total built below includes at least its own summary.
      if (!(aliquota > kToleranciaValor || umDe(tributacao(cst), {"40", "60", "41"}) ||
            umDe(cst, {"102", "103", "300", "400", "500"})))
        continue;
      // "000" and "100" at rate 18 give the same key, the rate followed by 00.
      const std::string chave = formatarDecimalGeral(aliquota) + ";" +
                                (EhCst(cst, aliquota, valor(r, kC490_VL_BC_ICMS)) ? tributacao(cst) : cst);
      // TotalizarC490 already sums the whole run, so later summaries with the same key must not
      // add a second total.
      if (chaves.insert(maiusculasAnsi(chave)).second) grupos.push_back({chave, TotalizarC490(k, somas)});
      // Asked without messages: a wrong calculation makes the reduction fail, but no text is added
      // for it here.
      if (ValidarCalculoIcms(k, false)) resultado = true;
    }
  }
  // The pairing adds messages without flagging the reduction, so the flag is set here.
  if (ValidarCorrespondenciaC420C490(*this, indice, totalizadores, grupos, relatar)) {
    resultado = true;
    if (relatar) reducao.SetErro(true);
  }
  if (!iguais(bruto, valor(reducao, kC405_VL_BRT))) {
    resultado = true;
    if (relatar) {
      const std::string informado = formatado(reducao, kC405_VL_BRT);
      AdicionarMensagem(TMensagemValidacao::kTipoErro, reducao,
                        "'" + informado +
                            "' Não corresponde ao somatório dos campos 3-VLR_ACUM_TOT: '" + formatarDecimalGeral(bruto) +
                            "' dos registros C420 correspondentes.",
                        reducao.GetCampo(kC405_VL_BRT));
      reducao.SetErro(true);
    }
  }
  return resultado;
}

TReg* TArquivoIcms::ValidarC490(int32_t indice, bool relatar) {
  // Destroys the group returned by the previous call, so a pointer kept from it is no longer
  // valid.
  grupoC490_.reset();
  TReg& totalizador = *GetRegistro(indice);
  const std::string codigo = formatado(totalizador, kC420_COD_TOT_PAR);
  double aliquota = 0;
  const bool tributado =
      ObterAliquotaTotalizador(totalizador.GetCampo(kC420_COD_TOT_PAR)->GetValorSemFormatacao(), aliquota);
  if (!tributado && !ehTotalizadorFIN(codigo)) return nullptr;

  const double acumulado = valor(totalizador, kC420_VLR_ACUM_TOT);
  double menor = kMaiorDiferenca;
  int32_t melhor = -1;
  TGruposC490 avulso;
  TGruposC490& somas = GruposC490(avulso);
  // The loop condition ends the search as soon as a group lies within the tolerance.
  for (int32_t k = indice + 1; k < GetQuantidadeRegistros() && menor > kToleranciaValor; ++k) {
    const TReg& r = *GetRegistro(k);
    // A shallower register ends the search. Other C420 registers of the same reduction do not,
    // because the summaries may come after them.
    if (r.GetNivel() < totalizador.GetNivel()) break;
    if (r.GetCodigoRegistro() != "C490") continue;
    const bool candidato = tributado ? iguais(AliquotaC490(k, somas), aliquota) : regraFIN(codigo, CstC490(k, somas));
    if (!candidato) continue;
    // Each candidate is judged by the total of its whole group, not by its own amount. Within a
    // structure walk the store spares summing that group again for another totaliser.
    const double diferenca = std::fabs(acumulado - SomaGrupoC490(k, somas).valorOperacao);
    // The first candidate is the best one even when its difference is beyond the start value.
    if (melhor < 0 || diferenca < menor) {
      menor = diferenca;
      melhor = k;
    }
  }
  if (melhor < 0) {
    if (relatar) {
      AdicionarMensagem(TMensagemValidacao::kTipoErro, totalizador,
                        "Não foi possível encontrar registro C490 para este registro.", nullptr);
      totalizador.SetErro(true);
    }
    return nullptr;
  }
  // A register is built for the chosen group alone; the other candidates needed just their sums.
  grupoC490_ = TotalizarC490(melhor, somas);
  const TReg& grupo = *grupoC490_;
  if (!iguais(valor(grupo, kC490_VL_OPR), acumulado) && relatar) {
    AdicionarMensagem(TMensagemValidacao::kTipoErro, totalizador,
                      "Possui valor diferente do total do campo 5-VL_OPR dos registros C490 de Alíquota: '" +
                          formatado(grupo, kC490_ALIQ_ICMS) + "' e CST: '" + formatado(grupo, kC490_CST_ICMS) +
                          "'. Total C490 5-VL_OPR: '" + formatado(grupo, kC490_VL_OPR) + "'.",
                      totalizador.GetCampo(kC420_VLR_ACUM_TOT));
    totalizador.SetErro(true);
  }
  return grupoC490_.get();
}
