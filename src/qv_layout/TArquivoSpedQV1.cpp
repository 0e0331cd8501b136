/*
 * Builds and checks the register model of an import file that mixes EFD registers with the
 * family's own. CarregarLinhas places the opening register before the base load, and CriarRegistro
 * turns a line into a register. Around that creation, AntesDeCriar notes the file kind and flags
 * from the code, and DepoisDeCriar carries the document situation from a C100 to the C170
 * registers after it. The validation methods run the base checks first and then add exact look-ups
 * of 0460, which rely on the key and reference lists being filled beforehand.
 */
#include "TArquivoSpedQV1.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <unordered_map>

#include "Numeros1.h"
#include "TIcmsC1.h"
#include "TIcmsD1.h"
#include "TRegistroIgnorado1.h"
#include "TSpedQV01.h"

namespace {

constexpr const char* kIgnorados[] = {
    "0001", "0005", "0015", "0100", "0175", "0205", "0300", "0305", "0500", "0600", "0990", "A001", "A990", "C001",
    "C105", "C116", "C130", "C140", "C141", "C190", "C390", "C410", "C465", "C490", "C495", "C590", "C690", "C990",
    "D001", "D190", "D360", "D390", "D420", "D590", "D990", "H001", "H990", "1390", "1391", "1400"};
constexpr const char* kPrefixosIgnorados[] = {"C7", "C8", "D6", "10", "11", "12", "15", "17", "18", "19"};

// Views of the literals: their lengths are known, so most codes differ at once.
bool umDe(std::string_view codigo, std::initializer_list<std::string_view> codigos) {
  return std::any_of(codigos.begin(), codigos.end(), [codigo](std::string_view c) { return codigo == c; });
}

const char* const kNaoReferenciado0460 = "Cadastro não referenciado em nenhum outro registro no arquivo";

}  // namespace

TArquivoSpedQV::TArquivoSpedQV() {
  // This layout looks its observations up exactly, with regard to case.
  GetChaves("0460")->SetCaseSensitive(true);
  GetReferencias("0460")->SetCaseSensitive(true);
}

// Tests whole codes, then two-character prefixes, then the first letter: "1010" is ignored through
// "10" and "9900" through its 9, while "9999" is not. An empty code answers false. CriarRegistro
// asks this after the family's table, so a code listed there is created even if it matches here.
bool TArquivoSpedQV::RegistroIgnorado(const std::string& codigo) {
  for (const char* c : kIgnorados)
    if (codigo == c) return true;
  for (const char* p : kPrefixosIgnorados)
    if (codigo.compare(0, 2, p) == 0) return true;
  if (!codigo.empty() && (codigo[0] == 'E' || codigo[0] == 'G')) return true;
  return !codigo.empty() && codigo[0] == '9' && !textoIgual(codigo, "9999");
}

void TArquivoSpedQV::CarregarLinhas() {
  const std::vector<std::string>* linhas = GetLinhas();
  if (!linhas || linhas->empty()) throw EListError(0);
  // The opening register must be register 0, because GetCNPJ, GetID_UNICO and ImportacaoNfe read
  // their fields from that index.
  Registros.push_back(std::make_unique<TSpedQV0000>((*linhas)[0], GetPeriodo(), 0));
  // Assumed open until AntesDeCriar meets a 9999 line, so it must be set before the base load, not
  // after.
  semFechamento_ = true;
  TArquivoIcms::CarregarLinhas();
}

void TArquivoSpedQV::MontarNiveis() {
  // The factory table never changes: its level list is built once for the program.
  static const TStringList* const niveis = [] {
    // The opening register, then every code of the factory as its register answers it.
    std::vector<const TCabecalhoRegistro*> cabecalhos{&TSpedQV0000::kLeiaute.cabecalho};
    for (const auto& f : tabelaFabricaSpedQV()) cabecalhos.push_back(&f.leiaute->cabecalho);
    return NovaListaNiveis(cabecalhos);
  }();
  SetListaNiveis(niveis);
}

// Runs before creation, so it also notes codes whose register ends up ignored. tipoMovimento_
// keeps the last match: an H005 followed by a 1600 leaves kOperacoesCartao.
void TArquivoSpedQV::AntesDeCriar(const std::string& codigo) {
  if (umDe(codigo, {"A100", "C100", "D500"})) {
    possuiDocumentos_ = true;
  } else if (umDe(codigo, {"C300", "C350", "C400", "C600", "D300", "D400"})) {
    possuiOutrosDocumentos_ = true;
    SetIndicadorOperacao(1);
  } else if (textoIgual(codigo, "D350")) {
    SetIndicadorOperacao(1);
  } else if (textoIgual(codigo, "C500")) {
    possuiOutrosDocumentos_ = true;
  } else if (umDe(codigo, {"H005", "H010", "H020"})) {
    tipoMovimento_ = kInventario;
  } else if (umDe(codigo, {"1300", "1320"})) {
    tipoMovimento_ = kMovimentoCombustivel;
  } else if (textoIgual(codigo, "1350")) {
    tipoMovimento_ = kBombas;
  } else if (textoIgual(codigo, "1600")) {
    tipoMovimento_ = kOperacoesCartao;
  } else if (textoIgual(codigo, "1601")) {
    tipoMovimento_ = kPagamentosEletronicos;
  } else if (textoIgual(codigo, "_QV_800_")) {
    // Depends on line order: documents seen earlier prevent this kind, but documents that come
    // later do not undo it.
    if (!possuiDocumentos_ && !possuiOutrosDocumentos_) tipoMovimento_ = kRendimentosPagos;
  } else if (textoIgual(codigo, "9999")) {
    semFechamento_ = false;
  }
}

void TArquivoSpedQV::DepoisDeCriar(const std::string& codigo, TReg& registro) {
  if (textoIgual(codigo, "C100")) {
    // The situation stays in the file object until the next C100 replaces it, so a C170 takes that
    // of the C100 before it.
    if (auto* c100 = dynamic_cast<TIcmsC100*>(&registro)) SetCOD_SIT(c100->GetCOD_SIT());
  } else if (textoIgual(codigo, "C170")) {
    if (auto* c170 = dynamic_cast<TIcmsC170*>(&registro)) c170->SetCOD_SIT(GetCOD_SIT());
  } else if (textoIgual(codigo, "D100")) {
    // The field position below has its meaning only in a register that answers D100.
    if (!textoIgual(registro.GetCodigoRegistro(), "D100")) return;
    // A COD_MOD of 67 clears possuiOutrosDocumentos_ even if an earlier line set it. Other values,
    // including text that is no number and reads as 0, set it and leave possuiDocumentos_ as it
    // was.
    if (lerInteiro32Def(registro.GetCampo(TIcmsD100::kCOD_MOD)->GetValor(), 0) == 67) {
      possuiOutrosDocumentos_ = false;
      possuiDocumentos_ = true;
    } else {
      possuiOutrosDocumentos_ = true;
    }
  }
}

std::unique_ptr<TReg> TArquivoSpedQV::CriarRegistro(const std::string& codigo, const std::string& linha,
                                                    int32_t indice) {
  AntesDeCriar(codigo);
  std::unique_ptr<TReg> registro;
  // The first entry of the family's table for each code, built once.
  static const std::unordered_map<std::string, const TFabricaRegistroQV*> porCodigo = [] {
    std::unordered_map<std::string, const TFabricaRegistroQV*> m;
    // try_emplace keeps the first entry of a repeated code, which preserves the table's order of
    // precedence. The map holds pointers into the table, so the table must outlive it and not be
    // reallocated.
    for (const auto& f : tabelaFabricaSpedQV()) m.try_emplace(f.codigo, &f);
    return m;
  }();
  if (auto f = porCodigo.find(codigo); f != porCodigo.end()) {
    registro = f->second->criar(*this, linha, indice);
    // Registers from the family's table are entered in the cadastres here; those made by the two
    // steps below do not pass through this call.
    AdicionarCadastro(*registro);
  }
  if (!registro && RegistroIgnorado(codigo)) {
    registro = std::make_unique<TRegistroIgnorado>(linha);
    // The constructor receives just the text, so the line number is set separately.
    registro->SetNumeroLinha(indice);
  }
  // DepoisDeCriar dereferences the result, so the base factory must return a register for whatever
  // code gets this far.
  if (!registro) registro = TArquivoIcms::CriarRegistro(codigo, linha, indice);
  DepoisDeCriar(codigo, *registro);
  return registro;
}

// The family's own handling of 0460 over the base cadastres.

void TArquivoSpedQV::AdicionarCadastro(TReg& registro) {
  TArquivo::AdicionarCadastro(registro);
  // These keys go to the list that ValidarReferencias searches for 0460.
  if (textoIgual(registro.GetCodigoRegistro(), "0460"))
    GetChaves("0460")->AddPendente(registro.GetCampo(kPosicaoChaveCadastro)->GetValor());
}

void TArquivoSpedQV::AdicionarReferencias(TReg& registro) {
  TArquivo::AdicionarReferencias(registro);
  for (int32_t i = 0; i < registro.GetQuantidadeCamposLista(); ++i) {
    TCampo* campo = registro.GetCampo(i);  // list positions: standard and extension fields
    if (textoIgual(campo->GetRegistroReferenciado(), "0460")) GetReferencias("0460")->AddPendente(campo->GetValor());
  }
}

void TArquivoSpedQV::ValidarCadastrosNaoReferenciados(int32_t indice) {
  TArquivo::ValidarCadastrosNaoReferenciados(indice);
  TReg& r = *GetRegistro(indice);
  if (!textoIgual(r.GetCodigoRegistro(), "0460")) return;
  TCampo* chave = r.GetCampo(kPosicaoChaveCadastro);
  // The references of the whole file must be collected before this test, or a 0460 used by a later
  // register would be reported as unreferenced.
  if (GetReferencias("0460")->Contem(chave->GetValor())) return;
  AdicionarMensagem(TMensagemValidacao::kTipoErro, r, kNaoReferenciado0460, chave);
  r.SetErro(true);
  chave->SetErro(true);
}

void TArquivoSpedQV::ValidarReferencias(int32_t indice) {
  TArquivo::ValidarReferencias(indice);
  TReg& r = *GetRegistro(indice);
  // The family's own registers hold only extension fields, which the base
  // check never reaches: their referring fields are looked up here.
  // Only fields that refer to a cadastre and hold a value are looked up.
  auto consultado = [](const TCampo& c) { return c.GetReferenciaObrigatoria() != 0 && !c.GetValor().empty(); };
  // No standard fields means a register such as QV0201. Every pair from GetPares is tried on each
  // field that qualifies.
  if (r.GetQuantidadeCampos() == 0)
    for (int32_t i = 0; i < r.GetQuantidadeCamposLista(); ++i)
      if (TCampo& campo = *r.GetCampo(i); consultado(campo))
        for (const auto& par : GetPares()) ValidarReferenciaCampo(r, campo, par);
  for (int32_t i = 0; i < r.GetQuantidadeCamposLista(); ++i) {
    TCampo* campo = r.GetCampo(i);
    if (!consultado(*campo)) continue;
    // Applies to all registers, standard fields included, and compares with regard to case.
    if (!textoIgual(campo->GetRegistroReferenciado(), "0460") || GetChaves("0460")->Contem(campo->GetValor())) continue;
    // Fields are numbered from 1 in the message: list position 3 is reported as field 4.
    AdicionarMensagem(TMensagemValidacao::kTipoErro, r,
                      "O valor do campo " + std::to_string(i + 1) + " " + campo->GetNome() +
                          " não foi encontrado em sua referência (Registro: 0460, Campo: 2).",
                      campo);
    r.SetErro(true);
    campo->SetErro(true);
  }
}

// This layout runs no cash-register checks.
bool TArquivoSpedQV::ValidarC470C490(int32_t, bool, double&) { return false; }
bool TArquivoSpedQV::ValidarC420C490(int32_t, bool) { return false; }
bool TArquivoSpedQV::ValidarCalculoIcms(int32_t, bool) { return false; }
TReg* TArquivoSpedQV::ValidarC490(int32_t, bool) { return nullptr; }

void TArquivoSpedQV::InserirLinha(const std::string& codigo, const std::string& linha, int32_t posicao) {
  // A family code gets a line with nothing but its code, and linha is not used: QV0201 becomes
  // |_QV_0201_|. Pass the short form, since the first two characters are cut off whatever they
  // are.
  if (codigo.find("QV") == std::string::npos) {
    TArquivo::InserirLinha(codigo, linha, posicao);
    return;
  }
  // QV0201 is written _QV_0201_ in the file, QV100 _QV_100_.
  std::string codigoArquivo = "_QV_" + (codigo.size() > 2 ? codigo.substr(2) : std::string()) + "_";
  TArquivo::InserirLinha(codigoArquivo, "|" + codigoArquivo + "|", posicao);
}

// Prefers the CNPJ and falls back to the CPF, so the answer can be empty when both are. The lines
// must be loaded first.
std::string TArquivoSpedQV::GetCNPJ() {
  std::string cnpj = GetCampo(0, TIcms0000::kCNPJ)->GetValorSemFormatacao();
  return cnpj.empty() ? GetCampo(0, TIcms0000::kCPF)->GetValorSemFormatacao() : cnpj;
}

std::string TArquivoSpedQV::GetID_UNICO() const { return GetCampo(0, TSpedQV0000::kID_UNICO)->GetValor(); }

bool TArquivoSpedQV::ImportacaoNfe() const {
  // The comparison is exact, so a different use of capitals answers false.
  return GetCampo(0, TSpedQV0000::kID_UNICO)->GetValorSemFormatacao() == "Imp_Nfe";
}
