/*
 * Sets up a temporary installation on disk, fills its KESH tables with test companies and reads
 * back what a run left there: messages, log and the folder a file ended in. The constructor and
 * Mudar point the process-wide executable path at the current root, and the destructor resets it,
 * so only one installation should be alive at a time. Paths are worked out from raiz_ and kesh_ on
 * each call, so those obtained before Mudar still name the old place.
 */
#include "InstalacaoTeste.h"

#include "ArquivoChave.h"
#include "Log1.h"
#include "Sistema1.h"
#include "TColecaoMensagens1.h"

namespace {

// Cuts a fixed-width field at its first NUL. A field filled to its full width has none, and then
// find returns npos and the whole width is kept.
std::string textoTerminado(const std::string& registro, size_t inicio, size_t largura) {
  std::string t = registro.substr(inicio, largura);
  return t.substr(0, t.find('\0'));
}

}  // namespace

std::vector<TMensagemEntregue> lerInterligacao(const std::filesystem::path& arquivo) {
  using namespace interligacao;
  std::string dados = lerArquivo(arquivo);
  std::vector<TMensagemEntregue> r;
  // Only whole records are read: a file of two and a half records yields two messages, and an
  // empty one yields none.
  for (size_t p = 0; p + kTamanho <= dados.size(); p += kTamanho) {
    std::string reg = dados.substr(p, kTamanho);
    TMensagemEntregue m;
    // Without the cast, a byte above 127 would turn negative where char is signed.
    m.Tipo = static_cast<unsigned char>(reg[kTipo]);
    m.Texto = textoTerminado(reg, kMensagem, kLarguraMensagem);
    m.NomeArquivo = textoTerminado(reg, kNomeArquivo, kLarguraNomeArquivo);
    m.Cnpj = textoTerminado(reg, kCnpj, kLarguraCnpj);
    r.push_back(m);
  }
  return r;
}

void gravarEmpresaTeste(const TPastaKesh& kesh, size_t registros, const TBloqueioTeste& bloqueio,
                        uint8_t parametroSped) {
  gravarEmpresasTeste(kesh, {{"11222333000181", "0001", parametroSped}}, registros, bloqueio);
}

void gravarEmpresasTeste(const TPastaKesh& kesh, const std::vector<TEmpresaTeste>& empresas, size_t registros,
                         const TBloqueioTeste& bloqueio) {
  std::vector<TConfintKesh> confint;
  std::vector<TEmpresaKesh> cadastro;
  for (size_t i = 0; i < empresas.size(); ++i) {
    TConfintKesh c;
    c.cnpj = empresas[i].cnpj;
    c.pasta = kesh.PastaKeshEmpresa(empresas[i].pasta);
    c.modoDataBloqueio = bloqueio.modo;
    TEmpresaKesh e;
    // Codes follow the order of the list from 1, so reordering the companies renumbers them.
    e.codigo = static_cast<uint16_t>(i + 1);
    e.texto = "EMPRESA DE TESTE";
    e.uf = "SC";
    e.cnpj = c.cnpj;
    e.parametroSped = empresas[i].parametroSped;
    confint.push_back(c);
    cadastro.push_back(e);
  }
  std::string base = kesh.PastaKeshBase();
  kesh.GravarConfint(confint);
  kesh.GravarEmpresas(base, cadastro);

  // The code tables, with the codes of the test purchase among the filler ones.
  std::vector<TCfopKesh> cfops{{1102, 0}, {5102, 0}};
  std::vector<std::string> csts{"000", "00", "01", "99"};
  std::vector<TMunicipioKesh> municipios{{"SC", "8105", "", "FLORIANOPOLIS", "4205407"}};
  std::vector<TUnidadeKesh> unidades{{"UN", "UNIDADE"}};
  std::vector<TProdutoKesh> produtos{{1, "A1"}};
  // With registros 2 this adds CFOPs 10000 and 10001 and products 2 and 3, named P0 and P1. Filler
  // CFOPs have five digits and filler products start at 2, so neither meets the entries set above.
  for (size_t i = 0; i < registros; ++i) {
    std::string n = std::to_string(i);
    cfops.push_back({static_cast<uint32_t>(10000 + i), 0});
    municipios.push_back({"SP", "9" + n, "", "MUNICIPIO " + n, std::to_string(3500000 + i)});
    unidades.push_back({"U" + n, "UNIDADE " + n});
    produtos.push_back({static_cast<uint32_t>(i + 2), "P" + n});
  }
  kesh.GravarCfop(base, cfops);
  kesh.GravarCstIcms(base, csts);
  kesh.GravarCstIpi(base, csts);
  kesh.GravarMunicipios(base, municipios);
  // The history the test purchase names (HIST_IDE 12).
  kesh.GravarHistoricos(base, {{12, {}, 0, 0}});
  // The tables before this are written once to the shared base folder; those below go into each
  // company's own folder.
  for (const auto& c : confint) {
    kesh.GravarSvcDatas(c.pasta, {bloqueio.data});
    kesh.CriarCheckArquivo(c.pasta);
    kesh.GravarUnidades(c.pasta, unidades);
    kesh.GravarProdutos(c.pasta, produtos);
    kesh.GravarAliquotas(c.pasta, {{202301, 1.65f, 7.6f}});
  }
}

// Members are initialised in declaration order, so pasta_ must stay declared before raiz_, and
// raiz_ before kesh_. With an empty fundo the temporary folder itself is the root.
InstalacaoTeste::InstalacaoTeste(const std::filesystem::path& fundo)
    : raiz_(fundo.empty() ? pasta_.Caminho() : pasta_.Caminho() / fundo), kesh_(raiz_) {
  std::filesystem::create_directories(Dados());
  ambienteSistema().SetCaminhoExecutavel((Bin() / "ServicoVORX").string());
  gravarInstalacaoChave(Bin(), palavrasChaveTeste());
}

InstalacaoTeste::~InstalacaoTeste() { ambienteSistema().SetCaminhoExecutavel(""); }

// Needs an installation built with a nonempty fundo: otherwise the new place would lie inside the
// tree being moved or copied, and a folder cannot be renamed into itself. A copy leaves the old
// tree where it was, but this object then follows the new one.
void InstalacaoTeste::Mudar(const std::filesystem::path& fundo, bool copiar, bool comDatas) {
  namespace fs = std::filesystem;
  const fs::path nova = pasta_.Caminho() / fundo;
  fs::create_directories(nova.parent_path());
  if (copiar) {
    fs::create_directory(nova);
    // The iterator gives a folder before its contents, so each destination folder exists by the
    // time its files are copied.
    for (const auto& e : fs::recursive_directory_iterator(raiz_)) {
      const fs::path destino = nova / fs::relative(e.path(), raiz_);
      if (e.is_directory()) {
        fs::create_directory(destino);
      } else {
        fs::copy_file(e.path(), destino);
        if (comDatas)
          fs::last_write_time(destino, fs::last_write_time(e.path()));
        else
          envelhecerArquivo(destino);  // a time of its own, long ago: settled for the next cycle
      }
    }
  } else {
    fs::rename(raiz_, nova);
  }
  raiz_ = nova;
  // Bin() is taken from kesh_, so this must come before the executable path is set, or the path
  // would still name the old root.
  kesh_ = TPastaKesh(raiz_);  // the drive's folder in Instalacao.ini, now under the new root
  ambienteSistema().SetCaminhoExecutavel((Bin() / "ServicoVORX").string());
}

void InstalacaoTeste::GravarConfig(const std::string& texto) const { gravarArquivo(Config(), texto); }

std::filesystem::path InstalacaoTeste::Importacao(const std::string& nome, const std::string& conteudo) const {
  std::filesystem::create_directories(Importar());
  gravarArquivo(Importar() / nome, conteudo);
  // Writing sets a new modification time, so the ageing has to come after it.
  envelhecerArquivo(Importar() / nome);
  return Importar() / nome;
}

// The import folder is asked first and wins if the name is in several places. Each test looks only
// directly in its folder, so a file in Nao_Importados is not taken for a processed one though that
// folder lies inside Processados.
std::string InstalacaoTeste::Local(const std::string& nome) const {
  if (std::filesystem::exists(Importar() / nome)) return "importar";
  if (std::filesystem::exists(NaoImportados() / nome)) return "nao_importados";
  if (std::filesystem::exists(Processados() / nome)) return "processados";
  return "";
}

void InstalacaoTeste::GravarEmpresa() const { gravarEmpresaTeste(kesh_); }

std::string InstalacaoTeste::Log() const { return lerArquivo(caminhoLog()); }
