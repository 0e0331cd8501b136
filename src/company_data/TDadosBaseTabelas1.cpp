// The code tables of the company data: their loaders, the dated company
// tables that complete the company record, and the lookups.
#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <typeinfo>

#include "GuardadosPorEstado1.h"
#include "Log1.h"
#include "Numeros1.h"
#include "TCatalogoTabelas1.h"
#include "TDadosBase1.h"
#include "TextoLimitado1.h"

namespace {

// Any nonzero flag byte counts as deleted, not just 1.
bool excluido(const TImagemRegistro& r) { return r.LerU8(moldura::kFlagExcluido) != 0; }

// The key of a CST: the integer value of its digits (00 and 0 are both 0).
std::string chaveCst(TImagemRegistro& r) {
  return std::to_string(lerInteiroInicial32(r.LerTexto(leiaute_cst::kCodigo)));
}

std::string semHifens(std::string texto) {
  // std::remove only moves the kept characters forward and returns the new end; erase then cuts
  // the leftover tail. So 35-50308 becomes 3550308.
  texto.erase(std::remove(texto.begin(), texto.end(), '-'), texto.end());
  return texto;
}

// Walks a table of records in effect from a start value and hands each record
// taken to take; the start of a record is read by start. The rules of KESH:
// a record starting after the compared value is skipped; with skipOlder one
// starting before the last taken is skipped too; deleted records are skipped
// when the table has the flag; the walk ends at the record taken right after
// one that started exactly on the compared value.
template <typename FInicio, typename FTomar>
void lerVigente(TLeitorKesh& leitor, uint32_t comparado, bool pularAnteriores, bool testarExcluido,
                FInicio inicio, FTomar tomar) {
  // Zero stands for nothing taken yet, so pularAnteriores cannot reject the first candidate.
  uint32_t ultimo = 0;
  while (leitor.Proximo()) {
    const TImagemRegistro r = leitor.Imagem();
    const uint32_t comeco = inicio(r);
    if (comeco > comparado) continue;
    // Without this skip the last record in file order wins, even if it starts earlier; with it the
    // greatest start wins, and on a tie the later record.
    if (pularAnteriores && comeco < ultimo) continue;
    if (testarExcluido && excluido(r)) continue;
    tomar(r);
    // Tested before ultimo is updated, so the record that starts on the compared value does not
    // end the walk itself. With comparado 202403 and starts 202401, 202403, 202403, 202403, the
    // first three are taken and the walk stops at the third. The callers overwrite their result at
    // each call, so the last one taken counts.
    if (ultimo == comparado) break;
    ultimo = comeco;
  }
}

// The code tables read whole, kept for the import files that follow (of the
// same company or of another one on the same files) while each file keeps
// the state it was read in. KESH writes its tables in place, so the state
// taken at the open of every file decides; a table is weighed by its records
// and the least recently used go when the weight passes the budget.
class TTabelasGuardadas {
 public:
  // Counted in records, not bytes: a table of wide records weighs the same as one of narrow
  // records with the same count.
  static constexpr size_t kMaximoRegistros = 4000000;

  // One store for the whole process, built at the first call. Its entries are typed void, so the
  // key under which a table is filed has to carry the table's type.
  static TGuardadosPorEstado<void>& Processo() {
    static TGuardadosPorEstado<void> tabelas(kMaximoRegistros);
    return tabelas;
  }
};

}  // namespace

void TMunicipio::SetNome(const std::string& nome) { copiarLimitado(nome_, nome); }
void TMunicipio::SetCodigo(const std::string& codigo) { copiarLimitado(codigo_, codigo); }
void TMunicipio::SetCodigoSecundario(const std::string& codigo) { copiarLimitado(codigoSecundario_, codigo); }
std::string TMunicipio::GetUF() const { return aparar(uf_.data()); }
void TMunicipio::SetUF(const std::string& uf) { copiarLimitado(uf_, uf); }

// Gives the table from the store when the file's state matches, otherwise builds it with montar
// and files it. A null result means the open or the read failed, with the code in erro; on success
// erro is 0. Callers replace a null with an empty table, since the lookups dereference their table
// pointers without a test.
template <typename T, typename F>
TDadosBase::TTabela<T> TDadosBase::TabelaGuardada(const std::string& caminho, size_t tamanho, F&& montar,
                                                   int& erro) {
  TLeitorKesh leitor(tamanho);
  erro = 0;
  // Opened first, as a fresh read would: a file that cannot be opened now cannot be read now.
  if (!leitor.Abrir(caminho)) {
    erro = leitor.Erro();
    return nullptr;
  }
  TGuardadosPorEstado<void>& guardadas = TTabelasGuardadas::Processo();
  // The type name in the key is what makes the static_pointer_cast below valid. montar is not part
  // of the key: all callers that use the same path, size and T must build the same content, or one
  // would receive the other's table.
  const std::string chave = caminho + '\n' + std::to_string(tamanho) + '\n' + typeid(T).name();
  TEstadoArquivo estado;
  // Taken together with the state before any record is read, so the table is filed under the state
  // the file had at the open, not one it reached during the read.
  const int64_t visto = leitor.Visto();
  const bool comEstado = leitor.Estado(estado);
  if (comEstado) {
    if (auto guardada = guardadas.Buscar(chave, estado)) return std::static_pointer_cast<const T>(guardada);
  }
  // Built as a mutable T and handed out as const: once filed, other imports may hold the same
  // object.
  auto tabela = std::make_shared<T>();
  montar(leitor, *tabela);
  // Read in part: neither kept nor given.
  if ((erro = leitor.Erro()) != 0) return nullptr;
  // Without a state there is nothing to compare at the next open, so the table is returned but not
  // filed. The weight is at least 1, so that an empty table still counts against the budget.
  if (comEstado)
    guardadas.Guardar(chave, estado, tabela, std::max<size_t>(leitor.Quantidade(), 1),
                      !tabelaMudouHaPouco(estado, visto));
  return tabela;
}

// The message needs a message list and the log needs a text; each is skipped on its own when
// missing.
void TDadosBase::CodigoNaoEncontrado(const std::string& cadastro, int32_t tipo, const std::string& log) {
  if (mensagens_) mensagens_->AdicionaMensagem(tipo, "Cadastro de '" + cadastro + "' não encontrado no KESH", true);
  if (!log.empty()) gravarLog(log);
}

// Loads a table of which only the presence of a key matters. A null aceita takes every record. On
// failure lista becomes an empty table, never null, and false is returned, leaving the caller to
// decide on the message.
bool TDadosBase::CarregaListaSimples(const std::string& caminho, size_t tamanho, TTabela<TListaCodigos<char>>& lista,
                                     std::string (*chave)(TImagemRegistro&), bool (*aceita)(TImagemRegistro&),
                                     int& erro) {
  // The lambda holds references to chave and aceita; it runs inside TabelaGuardada and is not kept
  // after that call.
  auto lida = TabelaGuardada<TListaCodigos<char>>(caminho, tamanho, [&](TLeitorKesh& leitor, TListaCodigos<char>& l) {
    l.Reservar(leitor.Quantidade());
    while (leitor.Proximo()) {
      TImagemRegistro r = leitor.Imagem();
      if (!aceita || aceita(r)) l.Adicionar(chave(r), 0);
    }
  }, erro);
  if (!lida) {
    lista = std::make_shared<const TListaCodigos<char>>();
    return false;
  }
  lista = std::move(lida);
  return true;
}

void TDadosBase::CarregaCfop() {
  namespace L = leiaute_cfop;
  // Passed on as a plain function pointer, so this lambda and listado must capture nothing.
  auto chave = [](TImagemRegistro& r) { return formatarInteiroSemSinal(r.LerU32(L::kCodigo)); };
  // Only codes whose block field is zero enter the list; a blocked CFOP is then not found, just
  // like one that does not exist.
  auto listado = [](TImagemRegistro& r) { return r.LerU32(L::kBloqueio) == 0; };
  const std::string caminho = pastaBase_ + L::kNomeArquivo;
  int erro = 0;
  // The order of the tests matters: Inacessivel is asked only after a failed load, and the
  // not-found message follows only when it answers false.
  if (!CarregaListaSimples(caminho, L::kTamanho, cfops_, chave, listado, erro) && !Inacessivel(caminho, erro))
    CodigoNaoEncontrado("CFOP", 1, "Nao consegue carregar dados de CFOP");
}

void TDadosBase::CarregaCstIcms() {
  namespace L = leiaute_cst;
  const std::string caminho = pastaBase_ + L::kNomeArquivoIcms;
  int erro = 0;
  // The ICMS and IPI files share the layout, the record size and chaveCst; only the file name and
  // the target list differ. No filter is passed, so every record is listed.
  if (!CarregaListaSimples(caminho, L::kTamanho, cstsIcms_, chaveCst, nullptr, erro) && !Inacessivel(caminho, erro))
    CodigoNaoEncontrado("CST-ICMS", 1, "Nao consegue carregar dados de CST-ICMS");
}

void TDadosBase::CarregaCstIpi() {
  namespace L = leiaute_cst;
  const std::string caminho = pastaBase_ + L::kNomeArquivoIpi;
  int erro = 0;
  if (!CarregaListaSimples(caminho, L::kTamanho, cstsIpi_, chaveCst, nullptr, erro) && !Inacessivel(caminho, erro))
    CodigoNaoEncontrado("CST-IPI", 1, "Nao consegue carregar dados de CST-IPI");
}

// Builds the municipality table and then completes the company record with its IBGE code. The
// company's UF and KESH municipality code must already be set, since the search at the end uses
// both.
void TDadosBase::CarregaMunicipios() {
  namespace L = leiaute_municip;
  auto montar = [](TLeitorKesh& leitor, TTabelaMunicipios& t) {
    t.municipios.Reservar(leitor.Quantidade());
    // Each record adds three keys, all led by the UF: the name, the IBGE code without hyphens and
    // the KESH code.
    t.chaves.Reservar(3 * leitor.Quantidade());
    t.registros.reserve(leitor.Quantidade());
    while (leitor.Proximo()) {
      const TImagemRegistro r = leitor.Imagem();
      TMunicipio municipio;
      municipio.SetNome(r.LerTexto(L::kNome));
      municipio.SetCodigo(r.LerTexto(L::kCodigo));
      municipio.SetCodigoSecundario(r.LerTexto(L::kCodigoSecundario));
      municipio.SetUF(r.LerTexto(L::kUf));
      const std::string ibge = semHifens(r.LerTexto(L::kCodigoIbge));
      const std::string uf = r.LerTexto(L::kUf);  // as stored, blanks kept
      t.municipios.Adicionar(ibge, std::move(municipio));
      t.chaves.Adicionar(uf + r.LerTexto(L::kNome), 0);
      t.chaves.Adicionar(uf + ibge, 0);
      t.chaves.Adicionar(uf + r.LerTexto(L::kCodigo), 0);
      // The code is kept as an integer because Ibge compares it with the company's code, which
      // GetCodigoMunicipio parses in the same way; leading zeros then make no difference.
      t.registros.push_back({lerInteiroInicial32(r.LerTexto(L::kCodigo)), uf, ibge});
    }
  };
  const std::string caminho = pastaBase_ + L::kNomeArquivo;
  int erro = 0;
  municipios_ = TabelaGuardada<TTabelaMunicipios>(caminho, L::kTamanho, montar, erro);
  if (!municipios_) {
    // An empty table keeps ExisteMunicipio and BuscaMunicipio usable; both return paths below
    // leave the company's IBGE code untouched.
    municipios_ = std::make_shared<const TTabelaMunicipios>();
    if (Inacessivel(caminho, erro)) return;
    CodigoNaoEncontrado("Municipios", 1, "Nao consegue carregar dados dos Municipios");
    return;
  }
  // When no record matches, the company keeps the IBGE code it had.
  if (const std::string* ibge = municipios_->Ibge(empresa_->GetUF(), empresa_->GetCodigoMunicipio()))
    empresa_->SetCodigoIbgeMunicipio(*ibge);
}

// Finds the IBGE code for a UF and KESH code, remembering each answer in respostas_. The table may
// be shared by several imports, so the lock covers the search and the memo. The pointer returned
// leads into registros and is valid only while the table lives and registros is not changed.
const std::string* TDadosBase::TTabelaMunicipios::Ibge(const std::string& uf, int32_t codigo) const {
  std::lock_guard trava(mutex_);
  // The null is inserted before the search, so a pair that matches nothing is remembered too and
  // the records are not walked again for it.
  auto [resposta, nova] = respostas_.try_emplace({codigo, uf}, nullptr);
  if (!nova) return resposta->second;
  // Every record is tested: the last one that matches wins.
  for (auto r = registros.rbegin(); r != registros.rend(); ++r) {
    if (r->codigo == codigo && r->uf == uf) {
      resposta->second = &r->ibge;
      break;
    }
  }
  return resposta->second;
}

// Units are read from the company's folder, not the base folder, and the unit text as read is the
// key.
void TDadosBase::CarregaUnidades() {
  auto chave = [](TImagemRegistro& r) { return r.LerTexto(leiaute_unmed::kUnidade); };
  const std::string caminho = pastaEmpresa_ + TPersistenciaUnidade::kNome + ".PD";
  int erro = 0;
  if (!CarregaListaSimples(caminho, leiaute_unmed::kTamanho, unidades_, chave, nullptr, erro) &&
      !Inacessivel(caminho, erro))
    CodigoNaoEncontrado("Unidades", 0, "Nao consegue carregar dados das Unidades");
}

void TDadosBase::CarregaProdutos() {
  namespace L = leiaute_prdsvn;
  const std::string caminho = pastaEmpresa_ + TPersistenciaProduto::kNome + ".PD";
  int erro = 0;
  // Not built through CarregaListaSimples because each item code needs its number as the value,
  // which BuscaProduto returns.
  produtos_ = TabelaGuardada<TListaCodigos<uint32_t>>(
      caminho, L::kTamanho, [](TLeitorKesh& leitor, TListaCodigos<uint32_t>& produtos) {
        produtos.Reservar(leitor.Quantidade());
        while (leitor.Proximo()) {
          const TImagemRegistro r = leitor.Imagem();
          produtos.Adicionar(r.LerTexto(L::kCodigoItem), r.LerU32(L::kCodigo));
        }
      },
      erro);
  if (!produtos_) {
    produtos_ = std::make_shared<const TListaCodigos<uint32_t>>();
    if (Inacessivel(caminho, erro)) return;
    CodigoNaoEncontrado("Produtos", 0, "Nao consegue carregar dados dos Produtos '" + caminho + "'");
  }
}

uint32_t TDadosBase::BuscaProduto(const std::string& codigo) const {
  const uint32_t* sequencial = produtos_->Buscar(codigo);
  // 0 means the code is not listed; a record that stores 0 as its number gives the same answer.
  return sequencial ? *sequencial : 0;
}

// Sets the Simples Nacional and MEI flags from the record in effect for the period. Without a file
// or a fitting record both become 0; when the file is inaccessible the company keeps its earlier
// values. It must run before CarregaAliquotasFederais, which reads the first flag.
void TDadosBase::CarregaEnquadramentoSimples() {
  namespace L = leiaute_eqsmpnd;
  uint8_t simples = 0, mei = 0;
  TLeitorKesh leitor(L::kTamanho);
  const std::string caminho = pastaEmpresa_ + L::kNomeArquivo;
  if (leitor.AbrirGuardado(caminho)) {
    lerVigente(
        leitor, static_cast<uint32_t>(GetPeriodo()), false, true,
        [](const TImagemRegistro& r) { return r.LerU32(L::kPeriodo); },
        [&](const TImagemRegistro& r) {
          const uint8_t enquadramento = r.LerU8(L::kEnquadramento);
          const uint8_t indicador = r.LerU8(L::kMei);
          simples = enquadramento == 1 ? 1 : 0;
          // MEI does not require enquadramento 1: values 0 and 2 give simples 0 and mei 1, while
          // enquadramento 2 with indicador 3 gives 0 for both.
          mei = (indicador == 2 || indicador == 3) && enquadramento != 2 ? 1 : 0;
        });
  }
  if (Inacessivel(caminho, leitor.Erro())) return;
  empresa_->SetSimplesNacional(simples);
  empresa_->SetMei(mei);
}

void TDadosBase::CarregaAliquotasFederais() {
  namespace L = leiaute_alfed;
  uint8_t naoCumulativo = 0;
  // A Simples Nacional company does not pay these rates: the file is not read.
  if (empresa_->GetSimplesNacional() == 0) {
    TLeitorKesh leitor(L::kTamanho);
    const std::string caminho = pastaEmpresa_ + L::kNomeArquivo;
    if (leitor.AbrirGuardado(caminho)) {
      lerVigente(
          leitor, static_cast<uint32_t>(GetPeriodo()), false, false,
          [](const TImagemRegistro& r) { return r.LerU32(L::kPeriodo); },
          [&](const TImagemRegistro& r) {
            const double pis = r.LerFloat(L::kPis);
            const double cofins = r.LerFloat(L::kCofins);
            // One rate above its limit is enough. Each record taken overwrites the flag, so a
            // later record with lower rates sets it back to 0.
            naoCumulativo = (pis - 0.99 > kToleranciaValor) || (cofins - 7.5999 > kToleranciaValor) ? 1 : 0;
          });
      if (Inacessivel(caminho, leitor.Erro())) return;
    } else if (!Inacessivel(caminho, leitor.Erro())) {
      CodigoNaoEncontrado("Alíquotas de Impostos Federais", 1, "");
    }
  }
  empresa_->SetPisCofinsNaoCumulativo(naoCumulativo);
}

void TDadosBase::CarregaParametrosEmpresa() {
  namespace L = leiaute_emprapar;
  // Empty means no record was taken, which differs from a record that holds 0: the latter replaces
  // the EMPRESAS.PD value.
  std::optional<uint32_t> emVigor;
  TLeitorKesh leitor(L::kTamanho);
  const std::string caminho = pastaEmpresa_ + L::kNomeArquivo;
  if (leitor.AbrirGuardado(caminho)) {
    // Compared with the start date, not the period, and with older starts skipped, so the order of
    // the records in the file does not let an earlier one replace a later one.
    lerVigente(
        leitor, static_cast<uint32_t>(GetDT_INI()), true, true,
        [](const TImagemRegistro& r) { return r.LerU32(L::kData); },
        [&](const TImagemRegistro& r) { emVigor = r.LerU8(L::kParametroSped); });
  }
  if (Inacessivel(caminho, leitor.Erro())) return;
  // Runs even when no record applied, because the SPED generation flag is derived there. The
  // EMPRESAS.PD values must be in the record before this.
  aplicarParametroSped(*empresa_, emVigor);
}

void TDadosBase::CarregaAjustesSped() {
  namespace L = leiaute_cajsped;
  // The flag comes from aplicarParametroSped, so CarregaParametrosEmpresa has to run first. When
  // it is 0, ajustes_ stays as it was.
  if (empresa_->GetGeracaoSped() == 0) return;
  const std::string caminho = pastaBase_ + L::kNomeArquivo;
  int erro = 0;
  auto lidos = TabelaGuardada<TListaCodigos<TAjusteIcms>>(
      caminho, L::kTamanho, [](TLeitorKesh& leitor, TListaCodigos<TAjusteIcms>& ajustes) {
        while (leitor.Proximo()) {
          const TImagemRegistro r = leitor.Imagem();
          ajustes.Adicionar(r.LerTexto(L::kCodigo), TAjusteIcms(r.LerU8(L::kTipo)));
        }
      },
      erro);
  if (!lidos) {
    // A missing file is silent; one there that cannot be read makes the file wait.
    ajustes_ = std::make_shared<const TListaCodigos<TAjusteIcms>>();
    Inacessivel(caminho, erro);
    return;
  }
  ajustes_ = std::move(lidos);
}

void TDadosBase::CarregaConfiguracaoContabil() {
  namespace L = leiaute_cfgct;
  TLeitorKesh leitor(L::kTamanho);
  const std::string caminho = pastaEmpresa_ + L::kNomeArquivo;
  if (!leitor.AbrirGuardado(caminho)) {
    Inacessivel(caminho, leitor.Erro());
    return;
  }
  bool caixa = false, retencoes = false;
  // The flags are tested first, so no record is read once both accounts are found. Until then a
  // repeated type overwrites its account: cash 10, cash 20, retention 30, cash 40 ends with cash
  // 20 and retention 30.
  while (!(caixa && retencoes) && leitor.Proximo()) {
    const TImagemRegistro r = leitor.Imagem();
    if (excluido(r)) continue;
    const uint8_t tipo = r.LerU8(L::kTipo);
    if (tipo == L::kTipoCaixa) {
      empresa_->SetContaCaixa(std::to_string(r.LerU32(L::kContaCaixa)));
      caixa = true;
    } else if (tipo == L::kTipoRetencoes) {
      empresa_->SetContaRetencoes(std::to_string(r.LerU32(L::kContaRetencoes)));
      retencoes = true;
    }
  }
  Inacessivel(caminho, leitor.Erro());
}

// Accepts a bare IBGE code without hyphens, or the UF followed by the name, the IBGE code or the
// KESH code.
bool TDadosBase::ExisteMunicipio(const std::string& texto) const {
  return municipios_->municipios.Contem(texto) || municipios_->chaves.Contem(texto);
}

TMunicipio* TDadosBase::BuscaMunicipio(const std::string& ibge) const {
  // The record belongs to the shared table: callers should only read it, since a change would show
  // in every import holding the same table, and must not keep the pointer after municipios_ is
  // replaced.
  return const_cast<TMunicipio*>(municipios_->municipios.Buscar(ibge));
}

std::string TDadosBase::ObterNomeMunicipio(const std::string& ibge) const {
  const TMunicipio* m = BuscaMunicipio(ibge);
  return m ? m->GetNome() : std::string();
}

std::string TDadosBase::ObterCodigoMunicipio(const std::string& ibge) const {
  // A municipality stored without an IBGE code is filed under the empty key, so an empty argument
  // could otherwise match it.
  if (ibge.empty()) return std::string();
  const TMunicipio* m = BuscaMunicipio(ibge);
  return m ? m->GetCodigo() : std::string();
}

std::string TDadosBase::ObterCodigoMunicipioSecundario(const std::string& ibge) const {
  if (ibge.empty()) return std::string();
  const TMunicipio* m = BuscaMunicipio(ibge);
  return m ? m->GetCodigoSecundario() : std::string();
}

uint8_t TDadosBase::TipoAjusteIcms(const std::string& codigo) const {
  const TAjusteIcms* ajuste = ajustes_->Buscar(codigo);
  // An unlisted code gives kAjusteNaoListado, and so does every code after a failed load, which
  // leaves the list empty.
  return ajuste ? ajuste->GetTipoAjuste() : kAjusteNaoListado;
}
