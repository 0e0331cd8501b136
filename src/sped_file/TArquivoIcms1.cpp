/*
 * Turns the lines of an EFD ICMS/IPI file into register objects and extends the base class checks
 * to the 0460 cadastre. Carregar passes the lines to the base class, sets the level list and then
 * has CriarRegistro build one register for each line after the first. CriarRegistro finds the
 * class by code and falls back to the unknown register. A register with a class is offered to the
 * cadastres, and a C100 also leaves its situation code in the file for what is read after it. The
 * cadastre overrides run the base version and then the shared helper on par0460_.
 */
#include "TArquivoIcms1.h"

#include <unordered_map>

#include "TIcms01.h"
#include "TIcmsC1.h"
#include "TRegistroIgnorado1.h"
#include "TextoAnsi1.h"
#include "Utilitarios1.h"

// par0460_ keeps pointers to the two lists, which the class declares before it, so both exist when
// it is built.
TArquivoIcms::TArquivoIcms() : par0460_{"0460", &chaves0460_, &refs0460_} {}

TArquivoIcms::~TArquivoIcms() { Registros.clear(); }

const TParCadastro* TArquivoIcms::ProcurarPar(const std::string& codigo) const {
  return codigo == par0460_.codigo ? &par0460_ : TArquivo::ProcurarPar(codigo);
}

void TArquivoIcms::ValidarCadastrosNaoReferenciados(int32_t indice) {
  TArquivo::ValidarCadastrosNaoReferenciados(indice);
  ValidarCadastroNaoReferenciadoPar(indice, par0460_);
}

void TArquivoIcms::ValidarReferencias(int32_t indice) {
  TArquivo::ValidarReferencias(indice);
  ValidarReferenciasPar(indice, par0460_);
}

void TArquivoIcms::AtualizarReferencias() {
  // Emptied before the base call, so that entries added during that call are not wiped.
  refs0460_.Clear();
  TArquivo::AtualizarReferencias();
}

void TArquivoIcms::AdicionarCadastro(TReg& registro) {
  TArquivo::AdicionarCadastro(registro);
  AdicionarCadastroPar(registro, par0460_);
}

void TArquivoIcms::AdicionarReferencias(TReg& registro) {
  TArquivo::AdicionarReferencias(registro);
  AdicionarReferenciasPar(registro, par0460_);
}

void TArquivoIcms::Carregar(const std::vector<std::string>& linhas) {
  TArquivo::Carregar(linhas);
  MontarNiveis();
  CarregarLinhas();
}

// The line |C100|0| gives C100, while a line of one character or none gives an empty code.
std::string TArquivoIcms::CodigoDaLinha(const std::string& linha) {
  std::string codigo = linha.size() > 1 ? linha.substr(1, 10) : std::string();
  size_t barra = codigo.find('|');
  return barra == std::string::npos ? codigo : codigo.substr(0, barra);
}

void TArquivoIcms::CarregarLinhas() {
  const std::vector<std::string>* linhas = GetLinhas();
  if (!linhas) return;
  for (size_t i = 1; i < linhas->size(); ++i) {
    const std::string& linha = (*linhas)[i];
    Registros.push_back(CriarRegistro(CodigoDaLinha(linha), linha, static_cast<int32_t>(i)));
  }
}

void TArquivoIcms::MontarNiveis() {
  // The factory table never changes: its level list is built once for the program.
  static const TStringList* const niveis = [] {
    std::vector<const TCabecalhoRegistro*> cabecalhos;
    for (const auto& f : TabelaFabrica()) cabecalhos.push_back(&f.leiaute->cabecalho);
    return NovaListaNiveis(cabecalhos);
  }();
  SetListaNiveis(niveis);
}

namespace {

// The first entry of the factory table for each code, built once.
const TFabricaRegistro* fabricaDoCodigo(const std::string& codigo) {
  static const std::unordered_map<std::string, const TFabricaRegistro*> porCodigo = [] {
    std::unordered_map<std::string, const TFabricaRegistro*> m;
    // The map keeps pointers into the table, so TabelaFabrica has to return the same unchanged
    // vector for the whole run.
    for (const auto& f : TArquivoIcms::TabelaFabrica()) m.try_emplace(f.leiaute->cabecalho.codigo, &f);
    return m;
  }();
  auto it = porCodigo.find(codigo);
  return it == porCodigo.end() ? nullptr : it->second;
}

}  // namespace

std::unique_ptr<TReg> TArquivoIcms::CriarRegistro(const std::string& codigo, const std::string& linha,
                                                  int32_t indice) {
  if (const TFabricaRegistro* fabrica = fabricaDoCodigo(codigo)) {
    const TFabricaRegistro& f = *fabrica;
    std::unique_ptr<TReg> registro = f.criar(*this, linha, indice);
    AdicionarCadastro(*registro);
    if (auto* documento = dynamic_cast<TIcmsC100*>(registro.get())) SetCOD_SIT(documento->GetCOD_SIT());
    return registro;
  }
  auto registro = std::make_unique<TRegDesconhecido>(linha);
  registro->SetNumeroLinha(indice);
  return registro;
}

// Reads the rate out of a taxed totaliser code: T1800 and 01T1800 both give "18,00", that is 18.
// The size test makes position 2 readable, and parte returns an empty text past the end. The rate
// is 0 whenever the answer is false.
bool TArquivoIcms::ObterAliquotaTotalizador(const std::string& codigo, double& aliquota) {
  auto parte = [&codigo](size_t pos, size_t n) { return pos < codigo.size() ? codigo.substr(pos, n) : std::string(); };
  aliquota = 0;
  if (codigo.size() <= 3) return false;
  if (codigo[0] == 'T') {
    aliquota = converterEmDouble(parte(1, 2) + "," + parte(3, 2));
    return true;
  }
  if (codigo[2] == 'T') {
    aliquota = converterEmDouble(parte(3, 2) + "," + parte(5, 2));
    return true;
  }
  return false;
}

// Upper-cased because the cash-register checks compare the profile with "A" and "B" exactly.
std::string TArquivoIcms::GetIND_PERFIL() { return converterMaiusculas(GetCampo(0, TIcms0000::kIND_PERFIL)->GetValorTexto()); }

std::string TArquivoIcms::GetCNPJ() { return GetCampo(0, TIcms0000::kCNPJ)->GetValorSemFormatacao(); }
