/*
 * Holds one import file as an ordered register list and checks it in a single forward walk. The
 * walk carries state from register to register: the operation indicator of the last document, the
 * last code seen at each level, and the item and instrument codes already met. Cadastre keys and
 * references are gathered in paired lists, which must be filled before the walk compares them.
 * Checks that depend on a layout are virtual and do nothing here, so a subclass supplies them.
 * Faults become messages and also mark the register, and often the field.
 */
#include "TArquivo1.h"

#include <algorithm>
#include <limits>
#include "TIcms01.h"
#include "TIcms11.h"
#include "TIcmsC1.h"
#include "TextoAnsi1.h"

namespace {

const char* const kNaoReferenciado = "Cadastro não referenciado em nenhum outro registro no arquivo.";

// These registers bring their own operation indicator. A code added here has its IND_OPER read by
// ValidarEstrutura instead of overwritten.
bool ehDocumento(const std::string& codigo) {
  return textoIgual(codigo, "A100") || textoIgual(codigo, "C100") || textoIgual(codigo, "C500") ||
         textoIgual(codigo, "D100") || textoIgual(codigo, "D500");
}

}  // namespace

// The pairs hold pointers to this object's own key and reference lists, so a copy would point into
// the original; the class is therefore not copyable.
TArquivo::TArquivo()
    : periodo_(std::make_unique<TPeriodo>()),
      pares_{{{"0150", &chaves0150_, &refs0150_},
              {"0190", &chaves0190_, &refs0190_},
              {"0200", &chaves0200_, &refs0200_},
              {"0400", &chaves0400_, &refs0400_},
              {"0450", &chaves0450_, &refs0450_}}} {
}

// Members are destroyed in reverse order of declaration, and Registros is declared before
// periodo_. Without the explicit clear, the period block would be gone while registers still
// pointed at it.
TArquivo::~TArquivo() {
  // Registers first: they point at the period block.
  Registros.clear();
}

const TParCadastro* TArquivo::ProcurarPar(const std::string& codigo) const {
  for (const auto& par : pares_)
    if (codigo == par.codigo) return &par;
  return nullptr;
}

TStringList* TArquivo::GetChaves(const std::string& codigo) const {
  const TParCadastro* par = ProcurarPar(codigo);
  return par ? par->chaves : nullptr;
}

TStringList* TArquivo::GetReferencias(const std::string& codigo) const {
  const TParCadastro* par = ProcurarPar(codigo);
  return par ? par->referencias : nullptr;
}

// Default bodies of the layout-specific operations: this class knows no layout.
std::unique_ptr<TReg> TArquivo::CriarRegistro(const std::string&, const std::string&, int32_t) { return nullptr; }
std::unique_ptr<std::vector<TReg*>> TArquivo::ListarItens(int32_t, double&) { return nullptr; }
bool TArquivo::ValidarDocumento(int32_t, bool) { return false; }
bool TArquivo::ValidarEmissaoPropria(int32_t, bool) { return false; }
// True is the passing answer here, while for ValidarDocumento and ValidarEmissaoPropria the walk
// takes true as a fault. With these defaults none of the three marks a register.
bool TArquivo::ValidarDocumentoServico(int32_t, bool) { return true; }
bool TArquivo::ValidarC425(int32_t, double&, bool) { return false; }
bool TArquivo::ValidarC470C490(int32_t, bool, double&) { return false; }
bool TArquivo::ValidarC420C490(int32_t, bool) { return false; }
bool TArquivo::ValidarCalculoIcms(int32_t, bool) { return false; }
bool TArquivo::ValidarC470Documento(int32_t, bool, int32_t&, int32_t&) { return false; }
TReg* TArquivo::ValidarC490(int32_t, bool) { return nullptr; }
bool TArquivo::ObterAliquotaTotalizador(const std::string&, double&) { return false; }
std::string TArquivo::GetIND_PERFIL() { return std::string(); }
std::string TArquivo::GetCNPJ() { return std::string(); }

void TArquivo::Carregar(const std::vector<std::string>& linhas) {
  linhas_ = &linhas;
  Registros.clear();
}

// A line for which CriarRegistro gives no register is dropped silently. The reference taken before
// the move stays valid, because moving the pointer does not move the register.
void TArquivo::InserirLinha(const std::string& codigo, const std::string& linha, int32_t posicao) {
  std::unique_ptr<TReg> registro = CriarRegistro(codigo, linha, 0);
  if (!registro) return;
  TReg& r = *registro;
  InserirRegistro(posicao, std::move(registro));
  AdicionarReferencias(r);
}

void TArquivo::InserirRegistro(int32_t posicao, std::unique_ptr<TReg> registro) {
  if (posicao < 0 || posicao > GetQuantidadeRegistros()) throw EListError(posicao);
  Registros.insert(Registros.begin() + posicao, std::move(registro));
  for (int32_t k = posicao; k < GetQuantidadeRegistros(); ++k) Registros[static_cast<size_t>(k)]->SetNumeroLinha(k + 1);
}

TReg* TArquivo::GetRegistro(int32_t indice) const {
  if (indice < 0 || indice >= GetQuantidadeRegistros()) throw EListError(indice);
  return Registros[static_cast<size_t>(indice)].get();
}

TCampo* TArquivo::GetCampo(int32_t indice, int32_t posicao) const { return GetRegistro(indice)->GetCampo(posicao); }

bool TArquivo::PossuiErro() const {
  for (const auto& m : mensagens_)
    if (m->GetTipo() == TMensagemValidacao::kTipoErro) return true;
  return false;
}

// Without a field, the message carries an empty field name and field number 0.
void TArquivo::AdicionarMensagem(int32_t tipo, const TReg& registro, const std::string& texto, const TCampo* campo) {
  mensagens_.push_back(std::make_unique<TMensagemValidacao>(tipo, registro.GetCodigoRegistro(),
                                                            registro.GetNumeroLinha(), texto,
                                                            campo ? campo->GetNome() : std::string(),
                                                            campo ? campo->GetNumero() : 0));
}

// Cadastre keys and references.

void TArquivo::AdicionarCadastroPar(TReg& registro, const TParCadastro& par) {
  // Registers of another code are ignored, so AdicionarCadastro can offer any register to every
  // pair.
  if (registro.GetCodigoRegistro() == par.codigo) par.chaves->AddPendente(registro.GetCampo(kPosicaoChaveCadastro)->GetValor());
}

void TArquivo::AdicionarCadastro(TReg& registro) {
  for (const auto& par : pares_) AdicionarCadastroPar(registro, par);
}

void TArquivo::AdicionarReferenciasPar(TReg& registro, const TParCadastro& par) {
  for (int32_t i = 0; i < registro.GetQuantidadeCampos(); ++i) {
    TCampo* campo = registro.GetCampo(i);
    if (campo->GetRegistroReferenciado() == par.codigo) par.referencias->AddPendente(campo->GetValor());
  }
}

void TArquivo::AdicionarReferencias(TReg& registro) {
  for (const auto& par : pares_) AdicionarReferenciasPar(registro, par);
}

// The lists are emptied first because adding only ever appends; otherwise values from removed or
// changed registers would still count as references. The key lists are not touched.
void TArquivo::AtualizarReferencias() {
  for (const auto& par : pares_) par.referencias->Clear();
  for (auto& r : Registros) AdicionarReferencias(*r);
}

// Looks from the cadastre side: the key must appear among the gathered references, so those lists
// have to be up to date before this runs.
void TArquivo::ValidarCadastroNaoReferenciadoPar(int32_t indice, const TParCadastro& par) {
  TReg& r = *GetRegistro(indice);
  if (r.GetCodigoRegistro() != par.codigo) return;
  TCampo* chave = r.GetCampo(kPosicaoChaveCadastro);
  if (par.referencias->Contem(chave->GetValor())) return;
  AdicionarMensagem(TMensagemValidacao::kTipoErro, r, kNaoReferenciado, chave);
  r.SetErro(true);
  chave->SetErro(true);
}

void TArquivo::ValidarCadastrosNaoReferenciados(int32_t indice) {
  for (const auto& par : pares_) ValidarCadastroNaoReferenciadoPar(indice, par);
}

// Looks from the referring side: a mandatory, filled field must have its value among the pair's
// keys. Optional or empty fields, and fields that refer to another cadastre, pass without a
// message.
void TArquivo::ValidarReferenciaCampo(TReg& registro, TCampo& campo, const TParCadastro& par) {
  if (campo.GetReferenciaObrigatoria() == 0 || campo.GetValor().empty()) return;
  if (campo.GetRegistroReferenciado() != par.codigo || par.chaves->Contem(campo.GetValor())) return;
  AdicionarMensagem(TMensagemValidacao::kTipoErro, registro,
                    std::string("Não possui valor referenciado em seu cadastro (Registro: ") + par.codigo +
                        ", Campo: 2).",
                    &campo);
  registro.SetErro(true);
  campo.SetErro(true);
}

void TArquivo::ValidarReferenciasPar(int32_t indice, const TParCadastro& par) {
  TReg& r = *GetRegistro(indice);
  for (int32_t i = 0; i < r.GetQuantidadeCampos(); ++i) ValidarReferenciaCampo(r, *r.GetCampo(i), par);
}

void TArquivo::ValidarReferencias(int32_t indice) {
  // One walk over the fields, so a register's messages come in field order.
  TReg& r = *GetRegistro(indice);
  for (int32_t i = 0; i < r.GetQuantidadeCampos(); ++i) {
    TCampo& campo = *r.GetCampo(i);
    // ValidarReferenciaCampo repeats this test because ValidarReferenciasPar calls it unfiltered;
    // here it spares comparing such a field with every pair.
    if (campo.GetReferenciaObrigatoria() == 0 || campo.GetValor().empty()) continue;
    for (const auto& par : pares_) ValidarReferenciaCampo(r, campo, par);
  }
}

const TStringList* TArquivo::NovaListaNiveis(const std::vector<const TCabecalhoRegistro*>& cabecalhos) {
  auto* lista = new TStringList(true);
  lista->SetCaseSensitive(true);
  lista->SetOwnsObjects(true);
  for (const TCabecalhoRegistro* c : cabecalhos) {
    int pos = 0;
    // The lookup before adding is what lets the first header of a code win; pos only receives
    // Find's output and is not used.
    if (!lista->Find(c->codigo, pos)) lista->AddObject(c->codigo, new TInteiro(c->nivel));
  }
  lista->Indexar();
  return lista;
}

// Structure and hierarchy.

namespace {
// Headers are requested 8 registers ahead and fields 4 ahead, so a register's header is asked for
// before its fields.
constexpr size_t kAntecipacao = 8;
}  // namespace

void TArquivo::ValidarEstrutura() {
  itens_.clear();
  instrumentos_.clear();
  totalMensagens_ = 0;
  // A new walk number (0 stays for outside a walk), given back also when a
  // check raises, so nothing learnt in this walk is used after it.
  struct TPassada {
    uint32_t& atual;
    ~TPassada() { atual = 0; }
  } passada{passadaAtual_};
  // Zero is skipped when the counter wraps: after 4294967295 the first increment gives 0 and the
  // second gives 1.
  passadaAtual_ = ++passadas_ == 0 ? ++passadas_ : passadas_;
  for (int32_t i = 0; i < GetQuantidadeRegistros(); ++i) {
    // The model is far bigger than the caches: the registers a few steps
    // ahead are asked for while this one is checked.
    const size_t u = static_cast<size_t>(i);
    if (u + kAntecipacao < Registros.size())
      if (const TReg* adiante = Registros[u + kAntecipacao].get()) adiante->AnteciparCabecalho();
    if (u + kAntecipacao / 2 < Registros.size())
      if (const TReg* adiante = Registros[u + kAntecipacao / 2].get()) adiante->AnteciparCampos();
    TReg& r = *Registros[u];
    // A document's indicator is passed on to the registers after it until the next document; block
    // 0 registers keep their own. This comes before the register's checks so that they see the
    // inherited value.
    if (ehDocumento(r.GetCodigoRegistro()))
      indicadorOperacao_ = r.GetIND_OPER();
    else if (!textoIgual(r.GetBloco(), "0"))
      r.SetIND_OPER(indicadorOperacao_);
    ValidarRegistroEstrutura(i);
  }
}

void TArquivo::ValidarRegistroEstrutura(int32_t i) {
  TReg& r = *GetRegistro(i);
  const std::string& codigo = r.GetCodigoRegistro();
  // The mark is cleared before any check, so it reflects this run alone and the steps below may
  // only set it.
  r.SetErro(false);

  if (textoIgual(r.GetBloco(), "0") && textoIgual(codigo, "0200")) {
    TCampo* campo = r.GetCampo(TIcms0200::kCOD_ITEM);
    // The first register with a code keeps its index. If indexes 3 and 10 share a code, only 10 is
    // reported; comparing indexes lets register 3 be checked again without counting as its own
    // duplicate.
    auto [item, novo] = itens_.try_emplace(maiusculasAnsi(campo->GetValor()), i);
    if (!novo && item->second != i) {
      AdicionarMensagem(TMensagemValidacao::kTipoErro, r, "Não deve ter seu valor repetido dentre os registros 0200.",
                        campo);
      r.SetErro(true);
      campo->SetErro(true);
    }
  }

  if (textoIgual(codigo, "A100")) {
    if (!ValidarDocumentoServico(i, true)) r.SetErro(true);
  } else if (textoIgual(codigo, "C100")) {
    // The key is stored before the document checks run, so they can read it through
    // GetChaveDocumento.
    SetChaveDocumento(r.GetCampo(TIcmsC100::kCHV_NFE)->GetValorTexto());
    if (ValidarEmissaoPropria(i, false)) r.SetErro(true);
    if (ValidarDocumento(i, false)) {
      AdicionarMensagem(TMensagemValidacao::kTipoErro, r, "Este documento possui erros de fechamento.", nullptr);
      r.SetErro(true);
    }
  } else if (textoIgual(codigo, "C405")) {
    // For this and the following codes the returned values and totals are discarded; the calls
    // matter only for what the overriding checks do themselves.
    ValidarC420C490(i, true);
  } else if (textoIgual(codigo, "C420")) {
    double total = 0;
    ValidarC425(i, total, true);
    ValidarC490(i, true);
  } else if (textoIgual(codigo, "C490")) {
    double total = 0;
    ValidarCalculoIcms(i, true);
    ValidarC470C490(i, true, total);
  } else if (textoIgual(codigo, "C460")) {
    int32_t primeiro = 0, ultimo = 0;
    ValidarC470Documento(i, true, primeiro, ultimo);
  }

  ValidarCadastrosNaoReferenciados(i);
  ValidarReferencias(i);

  // Levels up to 2 may open a new block, but a deeper register must share the block of the one
  // before it. The message has no register code, only the line number.
  if (r.GetNivel() > 2 && i > 0) {
    const TReg& anterior = *GetRegistro(i - 1);
    if (r.GetBloco() != anterior.GetBloco()) {
      mensagens_.push_back(std::make_unique<TMensagemValidacao>(
          TMensagemValidacao::kTipoErro, "", r.GetNumeroLinha(),
          "Sequência de registros incorreta dentro do bloco " + anterior.GetBloco() + ".", "", 0));
      r.SetErro(true);
    }
  }

  if (r.GetNivel() < kNiveis) {
    // Each level remembers its latest code, and the parent is looked up one level above. A level 3
    // register whose parent is C100 passes only if the latest level 2 register was a C100. Levels
    // of 9 or more skip this check.
    hierarquia_[r.GetNivel()] = codigo;
    if (!textoIgual(codigo, "0000") && r.GetNivel() > 0 && r.GetRegistroPai() != hierarquia_[r.GetNivel() - 1u]) {
      r.SetErro(true);
      AdicionarMensagem(TMensagemValidacao::kTipoErro, r, "Hierarquia de registros incorreta.", nullptr);
    }
  }

  ValidarRepeticao1601(i);
  r.Validar(mensagens_);
  // The total grows by the whole list, so a long faulty file passes 2^31: it
  // stays at the largest value instead of wrapping to a "clean" negative one.
  if (r.GetErro() && !mensagens_.empty()) {
    // The sum is made in 64 bits and then capped: 2147483640 plus 20 messages gives 2147483647.
    // Since the whole list is added for each faulty register, lists of 3 and then 5 messages total
    // 8, not 5.
    const int64_t total = int64_t{totalMensagens_} + static_cast<int64_t>(mensagens_.size());
    totalMensagens_ = static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max()));
  }
}

void TArquivo::ValidarRepeticao1601(int32_t i) {
  TReg& r = *GetRegistro(i);
  if (!textoIgual(r.GetCodigoRegistro(), "1601")) return;
  TCampo* campo = r.GetCampo(TIcms1601::kCOD_PART_IP);
  // The insertion fails when the value is already in the set, so the first register to give it
  // stays unmarked and each later one is reported.
  if (!instrumentos_.insert(maiusculasAnsi(campo->GetValor())).second) {
    AdicionarMensagem(TMensagemValidacao::kTipoErro, r, "Não deve ter seu valor repetido dentre os registros 1601.",
                      campo);
    r.SetErro(true);
    campo->SetErro(true);
  }
}
