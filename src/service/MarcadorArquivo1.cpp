// The file's marker: taken, let go, and each way it is not taken, with its line.
#include "MarcadorArquivo1.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <vector>

#include "Ambiente1.h"
#include "Log1.h"
#include "Principal1.h"
#include "PrincipalInterno1.h"
#include "TextoAnsi1.h"

namespace {

constexpr const char* kEspera = " Os arquivos dessa empresa ficam na pasta de importação até lá.";

// The line of each name that keeps its fault: said once while it stays so.
std::map<std::string, std::string>& ditos() {
  static std::map<std::string, std::string> linhas;
  return linhas;
}
void Dizer(const std::string& caminho, const std::string& linha) {
  std::string& dita = ditos()[caminho];
  if (dita == linha) return;
  dita = linha;
  gravarLog(linha);
}

}  // namespace

namespace servico_interno {

std::string caminhoMarcadorLivre() {
  return obterPastaExecutavel().empty() ? std::string() : pastaPrograma() + TServicoVORX::kMarcadorLivre;
}

std::string usuarioServico() {
  const passwd* conta = ::getpwuid(::geteuid());
  return conta ? conta->pw_name : std::to_string(::geteuid());
}

std::string conselhoOutroUsuario(const std::string& caminho) {
  const std::string usuario = usuarioServico();
  return "dê o arquivo ao usuário " + usuario + " do serviço (chown " + usuario + " '" + caminho + "')";
}

TMarcadorArquivo::TMarcadorArquivo(std::string caminho, std::string livre)
    : caminho_(std::move(caminho)), livre_(std::move(livre)) {
  // A spare that is no file of its own is never moved into the data folder:
  // each file makes its marker meanwhile, and lets it go by removing it.
  if (!livre_.empty() && !Comum(livre_)) livre_.clear();
  if (!livre_.empty()) ambiente().RenomearArquivo(livre_, caminho_, false);
  marcacao_ = Tomar();
  if (marcacao_ == TMarcacao::Tomada) ditos().erase(caminho_);
}

void TMarcadorArquivo::Liberar() {
  if (!arquivo_.Aberto()) return;
  // Out of its place while still held: another importer cannot open the
  // marker this one is letting go and then lose it to this move.
  if (livre_.empty() || !ambiente().RenomearArquivo(caminho_, livre_, true)) excluirArquivo(caminho_);
  arquivo_.Fechar();
}

bool TMarcadorArquivo::Abrir() {
  if (!arquivo_.AbrirProprio(caminho_, TAcessoArquivo::LeituraEscrita, TCompartilhamento::Exclusivo, true))
    return false;
  arquivo_.Truncar(0);
  return true;
}

TMarcacao TMarcadorArquivo::Tomar() {
  if (Abrir()) return TMarcacao::Tomada;
  int erro = arquivo_.Erro();
  std::string conselho;
  if (erro == EACCES || erro == EPERM) {
    // Another account's (a run as root left it, or the spare moved in, 0600
    // or 0644). No instance of this service holds it: each takes the data
    // folder's lock, and one of another account would have kept this one
    // from starting. Taken back where the folder lets its name go.
    if (ambiente().RemoverArquivo(caminho_)) {
      gravarLog("Marcador \"" + nomeArquivoAnsi(caminho_) + "\" de outro usuário (uma execução anterior como "
                "root?), que o serviço não podia abrir, substituído por um do serviço.");
      if (Abrir()) return TMarcacao::Tomada;
      erro = arquivo_.Erro();
    } else {
      const std::string motivo = textoErro(errno);
      conselho = " Ele foi criado por outro usuário (uma execução anterior como root?) e a pasta não deixa o "
                 "serviço apagá-lo (" + motivo + "): " + conselhoOutroUsuario(nomeArquivoAnsi(caminho_)) +
                 ", ou apague-o.";
    }
  }
  if (erro == kErroCompartilhamento) return TMarcacao::Alheia;
  if (erro == kErroNaoRegular) {
    Dizer(caminho_, "Marcador \"" + nomeArquivoAnsi(caminho_) + "\" não é um arquivo comum. " + kConselhoNaoRegular +
                        kEspera);
    return TMarcacao::NaoComum;
  }
  Dizer(caminho_, "Marcador \"" + nomeArquivoAnsi(caminho_) + "\" não pode ser aberto pelo serviço. Erro: " +
                      textoErro(erro) + "." + conselho + kEspera);
  return TMarcacao::Recusada;
}

bool TMarcadorArquivo::Comum(const std::string& caminho) {
  struct stat st {};
  if (::lstat(caminho.c_str(), &st) != 0 || S_ISREG(st.st_mode)) {
    ditos().erase(caminho);
    return true;
  }
  Dizer(caminho, "Marcador \"" + nomeArquivoAnsi(caminho) + "\" não é um arquivo comum. " + kConselhoNaoRegular +
                     " Enquanto isso cada arquivo cria e remove o seu marcador.");
  return false;
}

}  // namespace servico_interno

using namespace servico_interno;

std::string TServicoVORX::NomeMarcador(const std::string& cnpj) {
  bool digitos = cnpj.size() == 11 || cnpj.size() == 14;
  for (char c : cnpj) digitos = digitos && c >= '0' && c <= '9';
  return std::string("IMPVORX") + (digitos ? cnpj : std::string()) + ".PD";
}

std::vector<std::string> TServicoVORX::MarcadoresNaPasta(const std::string& pasta) {
  constexpr size_t kVolta = 7 + 3;  // "IMPVORX" and ".PD" around the CNPJ
  std::vector<std::string> nomes = listarArquivos(pasta, "IMPVORX*.PD", false);
  std::erase_if(nomes, [](const std::string& nome) {
    return nome.size() < kVolta || nome != NomeMarcador(nome.substr(7, nome.size() - kVolta));
  });
  return nomes;
}

void TServicoVORX::RetirarMarcadoresDeixados() {
  const std::string dados = obterPastaDadosGerais();
  const std::string livre = caminhoMarcadorLivre();
  for (const auto& nome : MarcadoresNaPasta(dados)) {
    // Held by no process: the one that made it is gone. Taken as a file's
    // marker is, and let go: back beside the program, or removed.
    TMarcadorArquivo marcador(dados + nome, livre);
    if (marcador.Marcacao() != TMarcacao::Tomada) continue;
    marcador.Liberar();
    gravarLog("Marcador \"" + nomeArquivoAnsi(dados + nome) +
              "\" deixado por uma interrupção do serviço retirado da pasta de dados.");
  }
}
