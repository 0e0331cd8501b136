// The company data load: configuration, folders, period, lock date, company
// record, change-tracking tables, and the history with its standard booking.
#include "TDadosBase1.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <set>

#include "Diario1.h"
#include "GuardadosPorEstado1.h"
#include "Log1.h"
#include "Numeros1.h"
#include "Relogio1.h"
#include "TArquivo1.h"
#include "TIcms01.h"
#include "TIniFile1.h"
#include "TPersistencia1.h"
#include "TextoLimitado1.h"

namespace {

constexpr int32_t kTipoAdvertencia = 0;
constexpr int32_t kTipoErro = 1;

// The folder names of a path split at '\' and '/', without empty names and
// ".". False when a name is "..".
bool dividirPasta(const std::string& caminho, std::vector<std::string>& partes) {
  partes.clear();
  std::string parte;
  auto fechar = [&]() {
    if (parte == "..") return false;
    if (!parte.empty() && parte != ".") partes.push_back(parte);
    parte.clear();
    return true;
  };
  for (char c : caminho) {
    if (c == '\\' || c == '/') {
      if (!fechar()) return false;
    } else {
      parte += c;
    }
  }
  return fechar();
}

bool letraUnidade(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// What a line naming a file of KESH's that could not be opened says to do,
// after its error's sentence: with its blank, or empty when nothing the
// operator does is known to help.
std::string conselhoAbertura(int erro) {
  if (erro == kErroCompartilhamento) return " Outro programa o mantém aberto.";
  if (erro == kErroNaoRegular || erro == EACCES || erro == EPERM)
    return std::string(" ") + conselhoArquivoProprio(erro);
  return std::string();
}

// The table that gave no record for the CNPJ, by its path, and why; ilegivel
// when the table itself cannot be read, so that a record may be hidden in it.
std::string motivoTabela(const std::string& caminho, size_t tamanhoRegistro, const std::string& cnpj,
                         bool& ilegivel) {
  const std::string diagnostico = diagnosticarTabelaKesh(caminho, tamanhoRegistro, &ilegivel);
  return caminho + (diagnostico.empty() ? " não tem registro do CNPJ '" + cnpj + "'" : " " + diagnostico);
}

}  // namespace

std::string diagnosticarTabelaKesh(const std::string& caminho, size_t tamanhoRegistro, bool* ilegivel) {
  bool semUso = false;
  bool& falha = ilegivel ? *ilegivel : semUso;
  // Every answer but the empty table and the readable one.
  falha = true;
  TArquivoCompartilhado arquivo;
  if (!arquivo.Abrir(caminho, TAcessoArquivo::Leitura, TCompartilhamento::Livre, false)) {
    if (arquivo.Erro() == kErroNaoRegular) return "não é um arquivo comum";
    return arquivo.Erro() == ENOENT ? "não existe" : std::string("não pode ser aberto: ") + std::strerror(arquivo.Erro());
  }
  const int64_t tamanho = arquivo.Tamanho();
  falha = tamanho != 0;
  if (tamanho == 0) return "está vazio";
  const auto r = static_cast<int64_t>(tamanhoRegistro);
  if (tamanho < 0 || r <= 0 || tamanho % r != 0)
    return "está danificado: " + std::to_string(tamanho) + " bytes não são registros inteiros de " +
           std::to_string(r) + " bytes";
  std::vector<uint8_t> registro(tamanhoRegistro);
  for (int64_t p = 0; p < tamanho; p += r) {
    const int64_t lidos = arquivo.LerEm(p, registro.data(), registro.size());
    if (lidos < 0) return std::string("está danificado: erro de leitura: ") + std::strerror(arquivo.Erro());
    if (lidos < r) break;
    if (registro.front() == moldura::kMarca && registro.back() == moldura::kMarca) {
      falha = false;
      return std::string();
    }
  }
  return "está danificado: nenhum registro legível";
}

bool mapearPastaKesh(const std::string& pastaKesh, std::string& pasta, std::string& motivo, bool* semUnidade) {
  pasta.clear();
  motivo.clear();
  if (semUnidade) *semUnidade = false;
  const std::string texto = aparar(pastaKesh);
  const TIniFile ini(obterPastaExecutavel() + "/" + kArquivoInstalacao);
  // The folder names of a drive's mapped folder; empty when it has none usable.
  auto raizDa = [&ini](char letra, std::vector<std::string>& partes) {
    std::string raiz = ini.ReadString(kSecaoUnidades, std::string(1, letra), "");
    return !raiz.empty() && raiz[0] == '/' && dividirPasta(raiz, partes);
  };

  std::vector<std::string> raiz, partes;
  if (texto.size() >= 2 && letraUnidade(texto[0]) && texto[1] == ':') {
    const char letra = maiusculaAnsi(texto[0]);
    if (!raizDa(letra, raiz)) {
      if (semUnidade) *semUnidade = true;
      motivo = std::string("unidade ") + letra + ": sem pasta na seção " + kSecaoUnidades + " de " +
               kArquivoInstalacao;
      return false;
    }
    const std::string resto = texto.substr(2);
    if (resto.empty() || (resto[0] != '\\' && resto[0] != '/')) {
      motivo = "caminho relativo";
      return false;
    }
    if (!dividirPasta(resto, partes)) {
      motivo = "caminho com '..'";
      return false;
    }
  } else if (texto.size() >= 1 && texto[0] == '/' && (texto.size() < 2 || texto[1] != '/')) {
    // A host path is taken only inside the folder of some drive.
    if (!dividirPasta(texto, partes)) {
      motivo = "caminho com '..'";
      return false;
    }
    bool dentro = false;
    for (char letra = 'A'; letra <= 'Z' && !dentro; ++letra) {
      std::vector<std::string> r;
      if (raizDa(letra, r) && r.size() <= partes.size() && std::equal(r.begin(), r.end(), partes.begin())) {
        raiz = r;
        partes.erase(partes.begin(), partes.begin() + static_cast<std::ptrdiff_t>(r.size()));
        dentro = true;
      }
    }
    if (!dentro) {
      motivo = "fora das pastas de dados";
      return false;
    }
  } else {
    motivo = "caminho sem unidade";
    return false;
  }
  // The base folder is the company folder's parent: it must stay inside too.
  if (partes.empty()) {
    motivo = "pasta da unidade sem pasta da empresa";
    return false;
  }
  pasta = "/";
  for (const auto& p : raiz) pasta += p + "/";
  for (const auto& p : partes) pasta += p + "/";
  return true;
}

std::string pastaKeshDaPasta(const std::string& pasta) {
  std::vector<std::string> partes;
  if (pasta.empty() || pasta[0] != '/' || !dividirPasta(pasta, partes)) return std::string();
  const std::string alvo = pasta.back() == '/' ? pasta : pasta + "/";
  const TIniFile ini(obterPastaExecutavel() + "/" + kArquivoInstalacao);
  std::string melhor;
  size_t maior = 0;
  for (char letra = 'A'; letra <= 'Z'; ++letra) {
    const std::string raiz = ini.ReadString(kSecaoUnidades, std::string(1, letra), "");
    std::vector<std::string> r;
    if (raiz.empty() || raiz[0] != '/' || !dividirPasta(raiz, r) || r.size() >= partes.size() ||
        !std::equal(r.begin(), r.end(), partes.begin()) || (!melhor.empty() && r.size() <= maior))
      continue;
    std::string kesh = std::string(1, letra) + ":\\";
    for (size_t i = r.size(); i < partes.size(); ++i) kesh += partes[i] + "\\";
    std::string volta, motivo;
    if (mapearPastaKesh(kesh, volta, motivo) && volta == alvo) {
      melhor = std::move(kesh);
      maior = r.size();
    }
  }
  return melhor;
}

std::string situarPastaAntiga(const std::string& caminho) {
  std::string pasta, motivo;
  if (mapearPastaKesh(caminho, pasta, motivo)) return pasta;
  std::vector<std::string> partes, raiz;
  const std::string dados = obterPastaDadosGerais();
  if (caminho.empty() || caminho[0] != '/' || !dividirPasta(caminho, partes) || dados.size() < 2 ||
      !dividirPasta(dados.substr(0, dados.rfind('/', dados.size() - 2) + 1), raiz) || raiz.empty())
    return std::string();
  const TIniFile ini(obterPastaExecutavel() + "/" + kArquivoInstalacao);
  size_t maior = 0;
  for (char letra = 'A'; letra <= 'Z'; ++letra) {
    const std::string texto = ini.ReadString(kSecaoUnidades, std::string(1, letra), "");
    std::vector<std::string> unidade;
    if (texto.empty() || texto[0] != '/' || !dividirPasta(texto, unidade) || unidade.size() <= raiz.size() ||
        !std::equal(raiz.begin(), raiz.end(), unidade.begin()))
      continue;
    // The drive's folder below the root, as whole names; its last place in the
    // path, which the old root may also hold; the deepest drive wins.
    const auto abaixo = unidade.begin() + static_cast<std::ptrdiff_t>(raiz.size());
    const auto achado = std::find_end(partes.begin(), partes.end(), abaixo, unidade.end());
    if (achado == partes.end() || achado + (unidade.end() - abaixo) == partes.end() ||
        (!pasta.empty() && unidade.size() <= maior))
      continue;
    pasta = "/";
    for (const auto& p : unidade) pasta += p + "/";
    for (auto p = achado + (unidade.end() - abaixo); p != partes.end(); ++p) pasta += *p + "/";
    maior = unidade.size();
  }
  return pasta;
}

TRecuperacao recuperarDiarioEmpresa(const std::string& pasta, std::string& relato,
                                    std::vector<std::string>* mantidos) {
  registrarRefazedorIndices();  // its index files are rebuilt by the record engine
  const TRecuperacao r = recuperarDiario(pasta, relato, mantidos);
  // The lines logged of each folder's journal that stays.
  static std::mutex trava;
  static std::map<std::string, std::set<std::string>> ditos;
  bool novo = true;
  {
    std::lock_guard<std::mutex> l(trava);
    if (r == TRecuperacao::Falhou)
      novo = ditos[pasta].insert(relato).second;
    else
      ditos.erase(pasta);
  }
  if (r == TRecuperacao::SemDiario) return r;
  if (novo)
    gravarLog(relato);
  else
    anotarLogRepetido(relato);
  return r;
}

namespace {

// The known folders that a folder no longer placed by its path could be: each
// whose path below its drive's folder (its company as KESH names it) ends it.
std::vector<std::string> pastasQuePodeSer(const std::string& caminho, const std::vector<std::string>& conhecidas) {
  std::vector<std::string> partes, r;
  if (!dividirPasta(caminho, partes)) return r;
  for (const std::string& c : conhecidas) {
    const std::string kesh = pastaKeshDaPasta(c);
    std::vector<std::string> cauda;
    if (kesh.size() > 2 && dividirPasta(kesh.substr(2), cauda) && !cauda.empty() && cauda.size() < partes.size() &&
        std::equal(cauda.rbegin(), cauda.rend(), partes.rbegin()))
      r.push_back(c);
  }
  return r;
}

}  // namespace

void recuperarReservasEmpresas(const std::vector<std::string>& conhecidas,
                               const std::function<bool(uint64_t marca)>& guardado) {
  registrarRefazedorIndices();  // its index files are rebuilt by the record engine
  std::vector<std::string> relatos;
  const TIniFile ini(obterPastaExecutavel() + "/" + kArquivoInstalacao);
  const std::string problema = ini.ProblemaDeLeitura();
  recuperarReservasMudadas(
      situarPastaAntiga, conhecidas, relatos, guardado,
      [&conhecidas](const std::string& caminho) { return pastasQuePodeSer(caminho, conhecidas); },
      problema.empty() ? std::string() : "o mapeamento das unidades, em '" + ini.FileName() + "', " + problema);
  for (const std::string& relato : relatos) gravarLog(relato);
}

TLeitorKesh::TLeitorKesh(size_t tamanhoRegistro) : registro_(tamanhoRegistro, 0) {
  constexpr size_t kBloco = 64 * 1024;
  bloco_.tamanho = std::max<size_t>(1, kBloco / std::max<size_t>(tamanhoRegistro, 1)) * tamanhoRegistro;
  bloco_.dados = std::make_unique_for_overwrite<uint8_t[]>(bloco_.tamanho);
}

bool TLeitorKesh::Abrir(const std::string& caminho) {
  inicio_ = fim_ = quantidade_ = 0;
  guardado_.reset();
  comEstado_ = false;
  lidos_ = 0;
  erro_ = 0;
  if (!arquivo_.Abrir(caminho, TAcessoArquivo::Leitura, TCompartilhamento::Livre, false)) {
    erro_ = arquivo_.Erro();
    // The open followed a link at the name to nothing: the table is there, not readable.
    if (erro_ == ENOENT && ligacaoNoNome(caminho)) erro_ = kErroNaoRegular;
    return false;
  }
  // One look gives the size and the state the kept copies are checked against.
  visto_ = relogioArquivos();
  comEstado_ = arquivo_.Estado(estado_);
  const int64_t tamanho = comEstado_ ? estado_.tamanho : arquivo_.Tamanho();
  if (tamanho > 0) quantidade_ = static_cast<size_t>(tamanho) / registro_.size();
  return true;
}

bool tabelaMudouHaPouco(const TEstadoArquivo& estado, int64_t visto) {
  static const int64_t resolucao = resolucaoRelogioArquivos();
  return std::max(estado.alterado, estado.modificado) + resolucao >= visto;
}

namespace {

// The bytes of the files read whole by AbrirGuardado, by path, while each file
// keeps the state it was read in (as the code tables are kept).
class TImagensGuardadas {
 public:
  static constexpr int64_t kMaximoArquivo = 16 * 1024 * 1024;
  static constexpr size_t kMaximoTotal = 64 * 1024 * 1024;

  static TGuardadosPorEstado<std::vector<uint8_t>>& Processo() {
    static TGuardadosPorEstado<std::vector<uint8_t>> imagens(kMaximoTotal);
    return imagens;
  }
};

}  // namespace

bool TLeitorKesh::AbrirGuardado(const std::string& caminho) {
  if (!Abrir(caminho)) return false;
  TEstadoArquivo estado;
  const int64_t visto = Visto();
  if (!Estado(estado) || estado.tamanho > TImagensGuardadas::kMaximoArquivo) return true;
  TGuardadosPorEstado<std::vector<uint8_t>>& imagens = TImagensGuardadas::Processo();
  guardado_ = imagens.Buscar(caminho, estado);
  if (!guardado_) {
    // Read to the end as Proximo reads; a failed read keeps nothing.
    auto bytes = std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(estado.tamanho));
    size_t lidos = 0;
    for (;;) {
      if (lidos == bytes->size()) bytes->resize(lidos + std::max<size_t>(registro_.size(), 4096));
      const int64_t n = arquivo_.Ler(bytes->data() + lidos, bytes->size() - lidos);
      if (n < 0) {
        // A table read in part would answer for the records it could not give.
        erro_ = arquivo_.Erro();
        arquivo_.Fechar();
        return false;
      }
      if (n == 0) break;
      lidos += static_cast<size_t>(n);
    }
    bytes->resize(lidos);
    imagens.Guardar(caminho, estado, bytes, bytes->size(), !tabelaMudouHaPouco(estado, visto));
    guardado_ = std::move(bytes);
  }
  arquivo_.Fechar();
  return true;
}

bool TLeitorKesh::Proximo() {
  const size_t r = registro_.size();
  if (guardado_) {
    const size_t resto = guardado_->size() - inicio_;
    if (resto == 0) return false;
    const size_t n = std::min(r, resto);
    std::memcpy(registro_.data(), guardado_->data() + inicio_, n);
    inicio_ += n;
    return true;
  }
  if (fim_ - inicio_ < r && arquivo_.Aberto()) {
    const size_t resto = fim_ - inicio_;
    std::memmove(bloco_.data(), bloco_.data() + inicio_, resto);
    inicio_ = 0;
    fim_ = resto;
    while (fim_ < r) {
      const size_t pedido = bloco_.size() - fim_;
      int64_t lidos = arquivo_.Ler(bloco_.data() + fim_, pedido);
      if (lidos <= 0) {
        // The end, or a failed read, ends the table; Erro tells the failed read.
        if (lidos < 0) erro_ = arquivo_.Erro();
        arquivo_.Fechar();
        break;
      }
      fim_ += static_cast<size_t>(lidos);
      lidos_ += static_cast<size_t>(lidos);
      // Short, with every byte the open found read: a read inside returned
      // nothing, so this was the end. Short of them, a read failed: it is tried again.
      if (static_cast<size_t>(lidos) < pedido && comEstado_ && lidos_ >= static_cast<size_t>(estado_.tamanho)) {
        arquivo_.Fechar();
        break;
      }
    }
  }
  if (fim_ == inicio_) return false;
  const size_t n = std::min(r, fim_ - inicio_);
  std::memcpy(registro_.data(), bloco_.data() + inicio_, n);
  inicio_ += n;
  return true;
}

std::string formatarInteiroSemSinal(uint32_t valor) { return std::to_string(valor); }

TDadosBase::TDadosBase(TColecaoMensagens* mensagens)
    : mensagens_(mensagens),
      historico_(std::make_unique<THistorico>()),
      empresa_(std::make_unique<TDadosEmpresa>()),
      cfops_(std::make_shared<const TListaCodigos<char>>()),
      unidades_(cfops_),
      produtos_(std::make_shared<const TListaCodigos<uint32_t>>()),
      cstsIcms_(cfops_),
      cstsIpi_(cfops_),
      municipios_(std::make_shared<const TTabelaMunicipios>()),
      ajustes_(std::make_shared<const TListaCodigos<TAjusteIcms>>()),
      lancamentoPadrao_(std::make_unique<TLancamentoPadrao>()) {
  historico_->SetLancamentoPadrao(lancamentoPadrao_.get());
}

TDadosBase::~TDadosBase() = default;

void TDadosBase::AdicionaErro(const std::string& texto) {
  if (mensagens_) mensagens_->AdicionaMensagem(kTipoErro, texto, true);
}

void TDadosBase::AdicionaAdvertencia(const std::string& texto) {
  if (mensagens_) mensagens_->AdicionaMensagem(kTipoAdvertencia, texto, true);
}

int32_t TDadosBase::CarregaDados(TArquivo& arquivo) {
  motivoNaoCarregado_.clear();
  tabelaIlegivel_ = false;
  tabelaInacessivel_.clear();
  const std::string cnpj = arquivo.GetCNPJ();
  if (!CarregaConfiguracao(cnpj)) {
    // A table that cannot be read may hold the company: the file waits for its repair.
    if (tabelaIlegivel_) return resultado::kInstalacaoComDefeito;
    gravarLog("Nao carregou dados das configuracoes de interligacao");
    return resultado::kDadosNaoCarregados;
  }
  // A folder that may not be used answers as a company folder that is missing.
  if (pastaRecusada_) {
    // The installation maps no folder for its drive: the file waits for the repair.
    if (unidadeSemPasta_) return resultado::kInstalacaoComDefeito;
    EmpresaNaoEncontrada();
    gravarLog("Nao carregou dados da empresa");
    return resultado::kDadosNaoCarregados;
  }
  // A company folder that is not there (a drive not mounted, a folder moved)
  // is the installation's fault, not the file's: it waits for the repair.
  struct stat st {};
  // Looked at without its last '/', so that a file in its place reads as no folder.
  const std::string pasta = pastaEmpresa_.size() > 1 && pastaEmpresa_.back() == '/'
                                ? pastaEmpresa_.substr(0, pastaEmpresa_.size() - 1)
                                : pastaEmpresa_;
  const bool vista = ::stat(pasta.c_str(), &st) == 0;
  if (!vista || !S_ISDIR(st.st_mode)) {
    const std::string falta = vista ? "não é uma pasta"
                              : errno == ENOENT || errno == ENOTDIR
                                  ? "não existe"
                                  : std::string("não pode ser aberta: ") + std::strerror(errno);
    motivoNaoCarregado_ =
        pastaEmpresa_ + " " + falta + " (pasta da empresa em " + leiaute_confint::kNomeArquivo + ")";
    return resultado::kInstalacaoComDefeito;
  }
  // What a booking cut short left is undone before anything reads the
  // company's tables, whatever started the process; until it is, the file waits.
  std::string relato;
  std::vector<std::string> mantidos;
  switch (recuperarDiarioEmpresa(pastaEmpresa_, relato, &mantidos)) {
    case TRecuperacao::SemDiario:
      break;
    case TRecuperacao::Recuperado:
      // Another program's records kept in a file the undone booking also wrote: the operator is told.
      if (!mantidos.empty()) AdicionaAdvertencia(textoArquivosMantidos(mantidos));
      break;
    case TRecuperacao::Falhou:
      // Paths make it long: the collection cuts it to the message's room, the log keeps it whole.
      AdicionaErro("Escrituração adiada: " + relato);
      return resultado::kTabelasNaoAbertas;
  }
  CarregaPeriodo(arquivo);
  CarregaDataBloqueio();
  // A table there that cannot be read would answer as one without its
  // records: the file waits, named by its first such table.
  if (!tabelaInacessivel_.empty()) return resultado::kTabelasNaoAbertas;
  if (FaltaDataBloqueio()) return resultado::kDataBloqueioAusente;
  if (!CarregaEmpresa(cnpj)) {
    motivoNaoCarregado_ = motivoTabela(pastaBase_ + leiaute_empresas::kNomeArquivo, leiaute_empresas::kTamanho, cnpj,
                                       tabelaIlegivel_);
    if (tabelaIlegivel_) return resultado::kInstalacaoComDefeito;
    gravarLog("Nao carregou dados da empresa");
    return resultado::kDadosNaoCarregados;
  }
  if (!tabelaInacessivel_.empty()) return resultado::kTabelasNaoAbertas;
  if (!CarregaCheckArquivo()) return resultado::kRastreioIndisponivel;
  // The order matters: the municipalities complete the company record, the
  // framing decides whether the federal rates are read, and the parameters
  // whether the adjustment codes are.
  for (void (TDadosBase::*carregar)() :
       {&TDadosBase::CarregaCfop, &TDadosBase::CarregaCstIcms, &TDadosBase::CarregaCstIpi,
        &TDadosBase::CarregaMunicipios, &TDadosBase::CarregaUnidades, &TDadosBase::CarregaProdutos,
        &TDadosBase::CarregaEnquadramentoSimples, &TDadosBase::CarregaAliquotasFederais,
        &TDadosBase::CarregaParametrosEmpresa, &TDadosBase::CarregaAjustesSped}) {
    (this->*carregar)();
    if (!tabelaInacessivel_.empty()) return resultado::kTabelasNaoAbertas;
  }
  return resultado::kGravado;
}

bool TDadosBase::CarregaConfiguracao(const std::string& cnpj) {
  namespace L = leiaute_confint;
  TLeitorKesh leitor(L::kTamanho);
  bool achou = false;
  const std::string caminho = obterPastaDadosGerais() + L::kNomeArquivo;
  if (leitor.AbrirGuardado(caminho)) {
    while (!achou && leitor.Proximo()) achou = leitor.Imagem().LerTexto(L::kCnpj) == cnpj;
  }
  if (!achou) {
    motivoNaoCarregado_ = motivoTabela(caminho, L::kTamanho, cnpj, tabelaIlegivel_);
    AdicionaErro("Empresa não habilitada nas configurações para interligação do KESH. CNPJ: " + cnpj);
    return false;
  }
  const TImagemRegistro r = leitor.Imagem();
  const std::string texto = r.LerTexto(L::kPasta);
  std::string pasta, motivo;
  if (mapearPastaKesh(texto, pasta, motivo, &unidadeSemPasta_)) {
    SetPastaBase(cortarCaminho(pasta, 1));
    SetPastaEmpresa(pasta);
  } else {
    pastaRecusada_ = true;
    // A drive without its folder keeps the files waiting: the cycle's one line
    // names the drive, for the files of every company on it.
    if (unidadeSemPasta_) {
      motivoNaoCarregado_ = motivo;
    } else {
      motivoNaoCarregado_ = caminho + ": pasta da empresa recusada (" + motivo + "): '" + texto + "'";
      gravarLog("Pasta da empresa recusada em " + std::string(L::kNomeArquivo) + " (" + motivo + "): '" + texto + "'");
    }
  }
  SetCodigoSistemaOrigem(r.LerU8(L::kSistemaOrigem));
  SetOpcaoInterligacao(r.LerU8(L::kOpcaoInterligacao));
  SetModoDataBloqueio(r.LerU8(L::kModoDataBloqueio));
  SetOpcaoInterligacao2(r.LerU8(L::kOpcaoInterligacao2));
  SetOpcaoInterligacao3(r.LerU8(L::kOpcaoInterligacao3));
  SetOpcaoInterligacao4(r.LerU8(L::kOpcaoInterligacao4) != 0 ? 1 : 0);
  return true;
}

void TDadosBase::CarregaPeriodo(TArquivo& arquivo) {
  const std::string data = std::to_string(arquivo.GetRegistro(0)->GetCampo(TIcms0000::kDT_INI)->GetValorInteiro());
  SetDT_INI(data);
  SetPeriodo(data.substr(0, 6));
  if (mensagens_) mensagens_->SetPeriodo(data.substr(0, 6));
}

uint16_t TDadosBase::UltimoDiaMes(uint16_t mes, uint16_t ano) {
  static constexpr uint16_t kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (mes < 1 || mes > 12) return 0;
  // Every fourth year, centuries included, as KESH counts.
  if (mes == 2 && ano % 4 == 0) return 29;
  return kDias[mes - 1];
}

void TDadosBase::CarregaDataBloqueio() {
  dataBloqueio_ = 0;
  if (modoDataBloqueio_ == 1) {
    const TDataHora hoje = agora();
    const int32_t atual = hoje.ano * 100 + hoje.mes;
    const int32_t anoAnterior = hoje.mes == 1 ? hoje.ano - 1 : hoje.ano;
    const int32_t mesAnterior = hoje.mes == 1 ? 12 : hoje.mes - 1;
    const int32_t ultimo = UltimoDiaMes(static_cast<uint16_t>(mesAnterior), static_cast<uint16_t>(anoAnterior));
    // In the current month the whole previous month is closed; otherwise all
    // but its last five days.
    const int32_t dia = atual == GetPeriodo() ? ultimo : ultimo - 5;
    dataBloqueio_ = static_cast<uint32_t>(anoAnterior * 10000 + mesAnterior * 100 + dia);
    return;
  }
  namespace L = leiaute_svcdatas;
  TLeitorKesh leitor(L::kTamanho);
  const std::string caminho = pastaEmpresa_ + L::kNomeArquivo;
  if (!leitor.AbrirGuardado(caminho)) {
    Inacessivel(caminho, leitor.Erro());
    return;
  }
  if (!leitor.Proximo() && !Inacessivel(caminho, leitor.Erro())) AdicionaAdvertencia("Não foi possível carregar a data de bloqueio do KESH para a Empresa");
  dataBloqueio_ = leitor.Imagem().LerU32(L::kDataBloqueio);
}

void TDadosBase::EmpresaNaoEncontrada() {
  if (mensagens_) mensagens_->LimparMensagens();
  AdicionaErro("Empresa não encontrada da Base do KESH.");
}

bool TDadosBase::CarregaEmpresa(const std::string& cnpj) {
  std::array<uint8_t, leiaute_empresas::kTamanho> registro{};
  if (!buscarRegistroEmpresas(pastaBase_, cnpj, registro)) {
    EmpresaNaoEncontrada();
    return false;
  }
  PreencheEmpresa(TImagemRegistro(registro.data(), registro.size()));
  return true;
}

void TDadosBase::PreencheEmpresa(const TImagemRegistro& registro) {
  preencherDadosEmpresa(*empresa_, registro);
  // The accounts come from the accounting configuration; no other field does.
  CarregaConfiguracaoContabil();
}

bool TDadosBase::AbrirCheckArquivo(TPersistenciaCheckArquivo& tabela, std::span<uint8_t> buffer, const std::string& quem) {
  tabela.LimparRegistro(buffer);
  // A table whose damaged index hides its record would get a second one.
  tabela.SetRefazerIndicesDanificados(true);
  if (tabela.Abrir(TPersistencia::kModoLeituraEscrita)) return true;
  const int erro = tabela.GetErroAbertura();
  std::string motivo;
  if (tabela.GetTamanhoIrregular())
    motivo = " Ele não tem um número inteiro de registros: corrija-o.";
  else
    motivo = " Erro: " + textoErro(erro) + "." + conselhoAbertura(erro);
  gravarLog("Não foi possível abrir o arquivo CHKFILE da " + quem + ": " + tabela.GetNomeArquivo() + "." + motivo +
            " Os arquivos da empresa esperam na pasta de importação até que ele possa ser aberto.");
  return false;
}

bool TDadosBase::Inacessivel(const std::string& caminho, int erro) {
  if (erro == 0 || erro == ENOENT) return false;
  if (!tabelaInacessivel_.empty()) return true;
  tabelaInacessivel_ = caminho;
  const std::string texto = "Tabela inacessível: o arquivo '" + caminho + "' não pode ser lido. Erro: " +
                            textoErro(erro) + "." + conselhoAbertura(erro) +
                            " O arquivo será processado novamente quando a tabela for corrigida.";
  gravarLog(texto);
  // Paths make it long: the collection cuts it to the message's room, the log keeps it whole.
  AdicionaErro(texto);
  return true;
}

bool TDadosBase::CarregaCheckArquivo() {
  using T = TPersistenciaCheckArquivo;
  checkArquivo_ = std::make_unique<T>(pastaEmpresa_ + T::kPasta, T::kNome, T::kTamanho);
  // A link at its name, a dangling one too, is refused by the open, never taken for a missing file.
  const auto ausente = [](const std::string& nome) { return !arquivoExiste(nome) && !ligacaoNoNome(nome); };
  if (ausente(checkArquivo_->GetNomeArquivo())) return true;
  if (!AbrirCheckArquivo(*checkArquivo_, registroCheck_, "Empresa")) return false;
  const uint32_t matriz = empresa_->GetCodigoMatriz();
  if (matriz == 0) return true;
  checkArquivoMatriz_ =
      std::make_unique<T>(pastaBase_ + std::to_string(matriz) + "/" + T::kPasta, T::kNome, T::kTamanho);
  if (ausente(checkArquivoMatriz_->GetNomeArquivo())) return true;
  return AbrirCheckArquivo(*checkArquivoMatriz_, registroCheckMatriz_, "Matriz");
}

namespace {
std::string comSeparadorFinal(const std::string& pasta) {
  return !pasta.empty() && pasta.back() == '/' ? pasta : pasta + "/";
}
}  // namespace

void TDadosBase::SetPastaBase(const std::string& pasta) { pastaBase_ = comSeparadorFinal(pasta); }
void TDadosBase::SetPastaEmpresa(const std::string& pasta) { pastaEmpresa_ = comSeparadorFinal(pasta); }

std::string TDadosBase::GetSistemaOrigem() const {
  switch (sistemaOrigem_) {
    case 1: return "VELMARO";
    case 2: return "QUINTRAL";
    case 3: return "TULK";
    case 4: return "ZOD";
    default: return "QV";
  }
}

int32_t TDadosBase::GetPeriodo() const { return lerInteiroInicial32(periodo_.data()); }
void TDadosBase::SetPeriodo(const std::string& periodo) { copiarLimitado(periodo_, periodo); }
int32_t TDadosBase::GetDT_INI() const { return lerInteiroInicial32(dtIni_.data()); }
void TDadosBase::SetDT_INI(const std::string& data) { copiarLimitado(dtIni_, data); }

std::string TDadosBase::SufixoAno() const {
  const std::string periodo = periodo_.data();
  return periodo.size() > 2 ? periodo.substr(2, 2) : std::string();
}

int32_t TDadosBase::BuscaLancamentoPadrao(int32_t codigo, uint8_t* lancamento) {
  namespace L = leiaute_lcpd;
  std::memset(lancamento, 0, L::kTamanho);
  lancamentoEncontrado_ = false;
  TLeitorKesh leitor(L::kTamanho);
  const std::string caminho = pastaEmpresa_ + L::kNomeArquivo;
  if (!leitor.AbrirGuardado(caminho)) {
    if (!Inacessivel(caminho, leitor.Erro()))
      AdicionaAdvertencia("Cadastro de 'Lançamento Padrão' não encontrado no KESH");
    return 1;
  }
  int32_t contador = 0;
  for (;;) {
    ++contador;
    if (!leitor.Proximo()) break;
    std::memcpy(lancamento, leitor.Dados(), L::kTamanho);
    if (leitor.Imagem().LerU32(L::kHistorico) == static_cast<uint32_t>(codigo)) {
      lancamentoEncontrado_ = true;
      break;
    }
  }
  Inacessivel(caminho, leitor.Erro());
  return contador;
}

TListaDetalhes TDadosBase::CarregaDetalhesLancamentoPadrao(int32_t numero) {
  namespace L = leiaute_lpdtvc;
  TListaDetalhes detalhes;
  TLeitorKesh leitor(L::kTamanho);
  const std::string caminho = pastaEmpresa_ + L::kNomeArquivo;
  if (!leitor.AbrirGuardado(caminho)) {
    Inacessivel(caminho, leitor.Erro());
    return detalhes;
  }
  while (leitor.Proximo()) {
    const TImagemRegistro r = leitor.Imagem();
    if (r.LerU32(L::kLancamento) != static_cast<uint32_t>(numero)) continue;
    detalhes.emplace_back(r.LerI32(L::kDebito), r.LerI32(L::kCredito));
  }
  Inacessivel(caminho, leitor.Erro());
  return detalhes;
}

void TDadosBase::PreencheLancamentoPadrao(THistorico& historico, const uint8_t* lancamento) {
  namespace L = leiaute_lcpd;
  auto novo = std::make_unique<TLancamentoPadrao>();
  const TImagemRegistro r(const_cast<uint8_t*>(lancamento), L::kTamanho);
  if (lancamentoEncontrado_ &&
      static_cast<uint16_t>(historico.GetCodigo()) == static_cast<uint16_t>(r.LerU32(L::kHistorico)))
    novo->CopiarDe(lancamento);
  historico.SetLancamentoPadrao(novo.get());
  lancamentoPadrao_ = std::move(novo);
}

void TDadosBase::MontaHistorico(const uint8_t* lancamento, const uint8_t* registro, TListaDetalhes detalhes) {
  namespace H = leiaute_hist;
  const TImagemRegistro r(const_cast<uint8_t*>(registro), H::kTamanho);
  auto u8 = [&r](const TCampoU8& c) { return r.LerU8(c); };
  auto i8 = [&r](const TCampoU8& c) { return static_cast<int8_t>(r.LerU8(c)); };
  auto h = std::make_unique<THistorico>();
  h->SetCodigo(std::to_string(r.LerU32(H::kCodigo)));
  PreencheLancamentoPadrao(*h, lancamento);
  h->SetDetalhes(std::move(detalhes));
  h->SetGrupo(u8(H::kGrupo));
  h->SetPisCofins(u8(H::kPisCofins));
  h->SetCreditoPisCofins(u8(H::kCreditoPisCofins));
  h->SetCsll(u8(H::kCsll));
  h->SetConfiguraIrpjCsll(u8(H::kConfiguraIrpjCsll));
  h->SetIrpj(u8(H::kIrpj));
  h->SetIss(u8(H::kIss));
  h->SetExclusivoIss(u8(H::kExclusivoIss));
  h->SetSubstituicaoTributaria(i8(H::kSubstituicaoTributaria));
  h->SetDeducoesSimples(u8(H::kDeducoesSimples));
  h->SetClasse(i8(H::kClasse));
  h->SetSubstituicaoSimplesNacional(u8(H::kSubstituicaoSimplesNacional));
  h->SetExclusaoDiefDime(u8(H::kExclusaoDiefDime));
  h->SetInformaMunicipio(u8(H::kInformaMunicipio));
  h->SetIcmsSubstituto(u8(H::kIcmsSubstituto));
  h->SetDetalhamentoItens(u8(H::kDetalhamentoItens));
  h->SetRetencoes(u8(H::kRetencoes));
  h->SetTexto114(std::to_string(r.LerU32(H::kValor114)));
  h->SetDesmembramentoContabil(u8(H::kDesmembramentoContabil));
  h->SetIcmsSubstituido(u8(H::kIcmsSubstituido));
  h->SetDiferencialAliquota(u8(H::kDiferencialAliquota));
  h->SetDataInativacao(std::to_string(r.LerU32(H::kInativacao)));
  h->SetTipoOperacao(lancamento[leiaute_lcpd::kTipoOperacao.posicao]);
  historico_ = std::move(h);
}

bool TDadosBase::CarregaHistorico(int32_t codigo) {
  namespace H = leiaute_hist;
  std::array<uint8_t, leiaute_lcpd::kTamanho> lancamento{};
  tabelaInacessivel_.clear();
  const int32_t numero = BuscaLancamentoPadrao(codigo, lancamento.data());
  const bool encontrado = lancamentoEncontrado_;
  historicoCarregado_ = 0;
  TLeitorKesh leitor(H::kTamanho);
  const std::string caminho = pastaBase_ + H::kNomeArquivo;
  // Built from a table that could not be read, the history would book the document wrongly.
  bool abriu = tabelaInacessivel_.empty() && leitor.AbrirGuardado(caminho);
  bool achou = false;
  while (abriu && !achou && leitor.Proximo())
    achou = leitor.Imagem().LerU32(H::kCodigo) == static_cast<uint32_t>(codigo);
  TListaDetalhes detalhes;
  if (achou && encontrado) detalhes = CarregaDetalhesLancamentoPadrao(numero);
  if (!tabelaInacessivel_.empty() || Inacessivel(caminho, leitor.Erro())) {
    achou = false;
  } else if (achou) {
    // Without its standard booking a history takes nothing from another
    // record: no detail lines and entry/exit kind 0.
    if (!encontrado) lancamento.fill(0);
    MontaHistorico(lancamento.data(), leitor.Dados(), std::move(detalhes));
    historicoCarregado_ = 1;
  } else if (!abriu) {
    AdicionaErro("Cadastro de 'Histórico' não encontrado no KESH");
  } else {
    AdicionaErro("'Historico' não encontrado no KESH. Histórico: " + std::to_string(codigo));
  }
  lancamentoEncontrado_ = true;
  return achou;
}
