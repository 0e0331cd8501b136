#include "InstalacaoTeste.h"

#include "ArquivoChave.h"
#include "Log1.h"
#include "Sistema1.h"
#include "TColecaoMensagens1.h"

namespace {

std::string textoTerminado(const std::string& registro, size_t inicio, size_t largura) {
  std::string t = registro.substr(inicio, largura);
  return t.substr(0, t.find('\0'));
}

}  // namespace

std::vector<TMensagemEntregue> lerInterligacao(const std::filesystem::path& arquivo) {
  using namespace interligacao;
  std::string dados = lerArquivo(arquivo);
  std::vector<TMensagemEntregue> r;
  for (size_t p = 0; p + kTamanho <= dados.size(); p += kTamanho) {
    std::string reg = dados.substr(p, kTamanho);
    TMensagemEntregue m;
    m.Tipo = static_cast<unsigned char>(reg[kTipo]);
    m.Texto = textoTerminado(reg, kMensagem, kLarguraMensagem);
    m.NomeArquivo = textoTerminado(reg, kNomeArquivo, kLarguraNomeArquivo);
    m.Cnpj = textoTerminado(reg, kCnpj, kLarguraCnpj);
    r.push_back(m);
  }
  return r;
}

InstalacaoTeste::InstalacaoTeste() {
  std::filesystem::create_directories(Bin());
  std::filesystem::create_directories(Dados());
  definirCaminhoExecutavel((Bin() / "ServicoVORX").string());
  gravarInstalacaoChave(Bin(), palavrasChaveTeste());
}

InstalacaoTeste::~InstalacaoTeste() { definirCaminhoExecutavel(""); }

void InstalacaoTeste::GravarConfig(const std::string& texto) const { gravarArquivo(Config(), texto); }

std::filesystem::path InstalacaoTeste::Importacao(const std::string& nome, const std::string& conteudo) const {
  std::filesystem::create_directories(Importar());
  gravarArquivo(Importar() / nome, conteudo);
  return Importar() / nome;
}

std::string InstalacaoTeste::Local(const std::string& nome) const {
  if (std::filesystem::exists(Importar() / nome)) return "importar";
  if (std::filesystem::exists(NaoImportados() / nome)) return "nao_importados";
  if (std::filesystem::exists(Processados() / nome)) return "processados";
  return "";
}

std::string InstalacaoTeste::Log() const { return lerArquivo(caminhoLog()); }
