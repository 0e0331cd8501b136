// The demo installation of scripts/run: "preparar <folder>" lays it out (the
// settings, the key words, the data folder and a few keyed import files);
// The company of the files is written into a KESH data folder with its code
// tables. "relatorio <folder>" tells where each file went, its result and the
// messages of INTERLIG.PD.
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ArquivoChave.h"
#include "Classes1.h"
#include "ArquivoCompra.h"
#include "InstalacaoTeste.h"
#include "PastaKesh.h"
#include "TCatalogoTabelas1.h"
#include "TextoAnsi1.h"

namespace fs = std::filesystem;

namespace {

const TPalavrasChave kPalavrasDemo{"DEMO", "PALAVRA_DEM"};

// Names fit the message record's file-name room (19 characters).
struct TArquivoDemo {
  const char* nome;
  const char* descricao;
};
const TArquivoDemo kArquivos[] = {
    {"valida.SPEDQV", "uma compra válida com a sua chave"},
    {"chave_errada.SPEDQV", "a mesma compra com a chave de outro texto"},
    {"sem_cadastro.SPEDQV", "uma compra cujo item não tem cadastro 0200"},
};

void dizer(const std::string& texto) { std::printf("%s\n", ansiParaUtf8(texto).c_str()); }

int preparar(const fs::path& raiz) {
  TPastaKesh kesh(raiz);
  gravarEmpresaTeste(kesh);
  auto bin = kesh.PastaPrograma();
  auto dados = raiz / "DADOSGERAIS";
  auto importar = dados / "KESH" / "Arquivos_Importar";
  fs::create_directories(importar);
  gravarArquivo(bin / "Config.ini",
                "[EMPRESA]\r\nCnpj=11222333000181\r\nSoftware=KESH\r\n"
                "[SOCKET]\r\nEndereco=\r\nPorta=\r\nEnviar=nao\r\n"
                "[TEMPO]\r\nIntervalo=5000\r\n"
                "[GERAL]\r\nIniciarGaro=nao\r\n");
  gravarInstalacaoChave(bin, kPalavrasDemo);

  auto compra = arquivoCompra();
  gravarArquivo(importar / kArquivos[0].nome, gerarArquivoComChave(compra, kPalavrasDemo));
  std::string outra = gerarArquivoComChave({"|0000|outro texto|"}, kPalavrasDemo);
  gravarArquivo(importar / kArquivos[1].nome, textoDaChave(compra) + outra.substr(outra.rfind('|') + 3));
  auto semCadastro = compra;
  semCadastro[5].replace(semCadastro[5].find("|A1|"), 4, "|B9|");
  gravarArquivo(importar / kArquivos[2].nome, gerarArquivoComChave(semCadastro, kPalavrasDemo));
  for (const auto& a : kArquivos) dizer(std::string("  ") + a.nome + ": " + a.descricao);
  return 0;
}

// The result the service logged for each file, the last one counting.
std::map<std::string, std::string> resultadosDoLog(const fs::path& bin) {
  std::map<std::string, std::string> r;
  for (const auto& e : fs::directory_iterator(bin)) {
    std::string nome = e.path().filename().string();
    if (nome.rfind("Log", 0) != 0) continue;
    for (const auto& linha : dividirLinhas(lerArquivo(e.path()))) {
      size_t a = linha.find("Arquivo \"");
      size_t b = linha.find("\": resultado ");
      if (a == std::string::npos || b == std::string::npos || b < a) continue;
      std::string arquivo = linha.substr(a + 9, b - a - 9);
      r[arquivo] = linha.substr(b + 13, linha.size() - b - 14);
    }
  }
  return r;
}

int relatorio(const fs::path& raiz) {
  auto dados = raiz / "DADOSGERAIS";
  auto processados = dados / "KESH" / "Arquivos_Processados";
  const std::pair<fs::path, const char*> lugares[] = {
      {dados / "KESH" / "Arquivos_Importar", "ficou em Arquivos_Importar"},
      {processados / "Nao_Importados", "foi para Arquivos_Processados/Nao_Importados"},
      {processados, "foi para Arquivos_Processados"},
  };
  auto resultados = resultadosDoLog(TPastaKesh(raiz).PastaPrograma());
  auto mensagens = lerInterligacao(dados / "INTERLIG.PD");
  for (const auto& a : kArquivos) {
    std::string onde = "não foi encontrado";
    for (const auto& [pasta, texto] : lugares)
      if (fs::exists(pasta / a.nome)) {
        onde = texto;
        break;
      }
    auto r = resultados.find(a.nome);
    dizer(std::string(a.nome) + " " + onde + ", resultado " + (r == resultados.end() ? "?" : r->second));
    bool alguma = false;
    for (const auto& m : mensagens) {
      if (m.NomeArquivo != a.nome) continue;
      dizer("    [" + std::string(m.Tipo == 0 ? "advertência" : m.Tipo == 1 ? "erro" : "sucesso") + "] " + m.Texto);
      alguma = true;
    }
    if (!alguma) dizer("    (nenhuma mensagem com o nome deste arquivo)");
  }
  // What the bookings left in the company's purchase books.
  TPastaKesh kesh(raiz);
  std::string entmv = kesh.Pasta(kesh.PastaKeshEmpresa("0001")) + "ENTMV23.PD";
  size_t lancamentos = 0;
  if (fs::exists(entmv)) {
    std::string d = lerArquivo(entmv);
    for (size_t p = 0; p + leiaute_entmv::kTamanho <= d.size(); p += leiaute_entmv::kTamanho)
      lancamentos += d[p + leiaute_entmv::kExcluido.posicao] == 0;
  }
  dizer("Livro de entradas do KESH (ENTMV23.PD): " + std::to_string(lancamentos) + " lançamento(s).");
  size_t semNome = 0;
  for (const auto& m : mensagens) semNome += m.NomeArquivo.empty();
  if (semNome > 0) {
    dizer("Mensagens entregues antes de o arquivo ter nome no registro:");
    for (const auto& m : mensagens)
      if (m.NomeArquivo.empty()) dizer("    " + m.Texto);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "preparar") return preparar(argv[2]);
  if (argc == 3 && std::string(argv[1]) == "relatorio") return relatorio(argv[2]);
  std::fprintf(stderr, "Uso: vorx_demo preparar|relatorio <pasta>\n");
  return 2;
}
