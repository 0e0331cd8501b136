// The demo installation of scripts/run: "preparar <folder>" lays it out (the
// settings, the key words, the data folder and one keyed import file of each
// kind the service books, and a few it refuses); the two companies of the
// files are written into a KESH data folder with their code tables.
// "relatorio <folder>" tells where each file went, its result with the code's
// meaning, the messages of INTERLIG.PD and the log lines that name it;
// "conferir <folder>" fails when a file is not where one cycle should have put it.
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ArquivoChave.h"
#include "Classes1.h"
#include "CodigosResultado1.h"
#include "ArquivoCompra.h"
#include "ArquivoVenda.h"
#include "InstalacaoTeste.h"
#include "Numeros1.h"
#include "PastaKesh.h"
#include "TCatalogoTabelas1.h"
#include "TextoAnsi1.h"

namespace fs = std::filesystem;

namespace {

const TPalavrasChave kPalavrasDemo{"DEMO", "PALAVRA_DEM"};

// The company of the test files keeps plain books; the second one is
// configured for SPED and takes the SPED documents and the movement blocks.
const char* const kCnpjSped = "11444777000161";

// Names fit the message record's file-name room (19 characters). `esperado`
// is where the file ends after one cycle.
struct TArquivoDemo {
  const char* nome;
  const char* descricao;
  const char* esperado;  // "processados", "nao_importados" or "importar"
};
const TArquivoDemo kArquivos[] = {
    {"compra.SPEDQV", "uma compra com a sua chave", "processados"},
    {"venda.SPEDQV", "uma venda das mesmas mercadorias", "processados"},
    {"compra_sped.SPEDQV", "uma compra da empresa com SPED", "processados"},
    {"venda_sped.SPEDQV", "uma venda da empresa com SPED", "processados"},
    {"inventario.SPEDQV", "um inventário (H005, H010)", "processados"},
    {"bombas.SPEDQV", "as bombas, lacres e bicos (1350 a 1370)", "processados"},
    {"combustivel.SPEDQV", "a movimentação diária de combustível (1300 a 1320)", "processados"},
    {"rendimentos.SPEDQV", "um rendimento pago e o seu imposto (QV800, QV810)", "processados"},
    {"pagamento.SPEDQV", "um pagamento eletrônico (1601)", "processados"},
    {"chave_errada.SPEDQV", "a compra com a chave de outro texto", "nao_importados"},
    {"sem_cadastro.SPEDQV", "uma compra cujo item não tem cadastro 0200", "nao_importados"},
    {"sem_empresa.SPEDQV", "uma compra de um CNPJ fora da tabela de interligação", "nao_importados"},
};

void dizer(const std::string& texto) { std::printf("%s\n", ansiParaUtf8(texto).c_str()); }

std::vector<std::string> trocarCnpj(std::vector<std::string> linhas, const std::string& de, const std::string& para) {
  for (std::string& l : linhas)
    for (size_t p = l.find(de); p != std::string::npos; p = l.find(de, p + para.size())) l.replace(p, de.size(), para);
  return linhas;
}

// A movement block of the SPED company: the test purchase's 0000, its
// participant (0150) and item (0190, 0200) when the block names them, the
// block's lines and the closing count.
std::vector<std::string> movimentoSped(bool participante, bool item, const std::vector<std::string>& bloco) {
  auto compra = trocarCnpj(arquivoCompra(), "11222333000181", kCnpjSped);
  std::vector<std::string> linhas{compra[0]};
  if (participante) linhas.push_back(compra[1]);
  if (item) linhas.insert(linhas.end(), {compra[2], compra[3]});
  linhas.insert(linhas.end(), bloco.begin(), bloco.end());
  linhas.push_back("|9999|" + std::to_string(linhas.size() + 1) + "|");
  return linhas;
}

std::string linhaCampos(const std::string& codigo, const std::vector<std::string>& campos) {
  std::string l = "|" + codigo + "|";
  for (const auto& c : campos) l += c + "|";
  return l;
}

int preparar(const fs::path& raiz) {
  TPastaKesh kesh(raiz);
  gravarEmpresasTeste(kesh, {{"11222333000181", "0001", 0}, {kCnpjSped, "0002", 1}});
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

  auto gravar = [&](size_t i, const std::vector<std::string>& linhas) {
    gravarArquivo(importar / kArquivos[i].nome, gerarArquivoComChave(linhas, kPalavrasDemo));
  };
  auto compra = arquivoCompra();
  gravar(0, compra);
  gravar(1, arquivoVenda());
  gravar(2, trocarCnpj(compraSped(), "11222333000181", kCnpjSped));
  gravar(3, trocarCnpj(vendaSped(), "11222333000181", kCnpjSped));
  gravar(4, movimentoSped(true, true,
                          {"|H005|31122022|23,63|01|",
                           linhaCampos("H010", {"A1", "UN", "10,500", "2,250000", "23,63", "1", "P001", "Em terceiros",
                                                "1.1.3", ""})}));
  gravar(5, movimentoSped(false, true,
                          {linhaCampos("1350", {"SER 01", "Fabricante A", "Modelo X", "1"}),
                           linhaCampos("1360", {"LACRE-1", "15012023"}), linhaCampos("1370", {"3", "A1", "T1"})}));
  const std::vector<std::string> volumes{"1000,000", "200,000", "1200,000", "300,000",
                                         "900,000",  "1,000",   "2,000",    "901,000"};
  std::vector<std::string> c1300{"A1", "15012023"}, c1310{"T1"};
  c1300.insert(c1300.end(), volumes.begin(), volumes.end());
  c1310.insert(c1310.end(), volumes.begin(), volumes.end());
  gravar(6, movimentoSped(false, true,
                          {linhaCampos("1300", c1300), linhaCampos("1310", c1310),
                           linhaCampos("1320", {"3", "1", "Troca", "Fulano", kCnpjSped, "", "1500,000", "1200,000",
                                                "0,000", "300,000"})}));
  gravar(7, movimentoSped(true, false,
                          {"|_QV_800_|P001|2|123|10012023|17001|5000,00|1||1100|2200|Pagamento|Sem obs|",
                           "|_QV_810_|1|5000,00|1,50|75,00|2200|561|"}));
  gravar(8, movimentoSped(true, false, {linhaCampos("1601", {"P001", "P001", "100,00", "10,25", "3,50"})}));
  std::string outra = gerarArquivoComChave({"|0000|outro texto|"}, kPalavrasDemo);
  gravarArquivo(importar / kArquivos[9].nome, textoDaChave(compra) + outra.substr(outra.rfind('|') + 3));
  auto semCadastro = compra;
  semCadastro[5].replace(semCadastro[5].find("|A1|"), 4, "|B9|");
  gravar(10, semCadastro);
  gravar(11, trocarCnpj(compra, "11222333000181", "33000167000101"));
  for (const auto& a : kArquivos) {
    // Delivered before the cycle: a file that changed within the settle time
    // (EsperaArquivoSegundos) would wait for a later one.
    envelhecerArquivo(importar / a.nome);
    dizer(std::string("  ") + a.nome + ": " + a.descricao);
  }
  return 0;
}

// What the service logged of each file: its result (the last one counting)
// and the other lines that name it, which tell why a file that delivered no
// message was refused.
struct TLogArquivo {
  std::string resultado;
  std::vector<std::string> linhas;
};
std::map<std::string, TLogArquivo> logPorArquivo(const fs::path& bin) {
  std::map<std::string, TLogArquivo> r;
  for (const auto& e : fs::directory_iterator(bin)) {
    std::string nome = e.path().filename().string();
    if (nome.rfind("Log", 0) != 0) continue;
    for (const auto& linha : dividirLinhas(lerArquivo(e.path()))) {
      size_t a = linha.find("Arquivo \"");
      size_t b = linha.find("\": ", a == std::string::npos ? 0 : a);
      if (a == std::string::npos || b == std::string::npos) continue;
      std::string arquivo = linha.substr(a + 9, b - a - 9);
      std::string resto = linha.substr(b + 3);
      if (resto.rfind("resultado ", 0) == 0)
        r[arquivo].resultado = resto.substr(10, resto.size() - 11);
      else
        r[arquivo].linhas.push_back(resto);
    }
  }
  return r;
}

struct TLugar {
  fs::path pasta;
  const char* codigo;
  const char* texto;
};

std::vector<TLugar> lugares(const fs::path& raiz) {
  auto kesh = raiz / "DADOSGERAIS" / "KESH";
  return {{kesh / "Arquivos_Importar", "importar", "ficou em Arquivos_Importar (aguardando)"},
          {kesh / "Arquivos_Processados" / "Nao_Importados", "nao_importados",
           "foi para Arquivos_Processados/Nao_Importados (não importado)"},
          {kesh / "Arquivos_Processados", "processados", "foi para Arquivos_Processados (processado)"}};
}

// Where the file is: one of the places, or none.
const TLugar* lugarDe(const std::vector<TLugar>& ls, const std::string& nome) {
  for (const auto& l : ls)
    if (fs::exists(l.pasta / nome)) return &l;
  return nullptr;
}

// 0 when every demo file is where one cycle should have put it.
int conferir(const fs::path& raiz) {
  auto ls = lugares(raiz);
  int r = 0;
  for (const auto& a : kArquivos) {
    const TLugar* l = lugarDe(ls, a.nome);
    if (l && std::string(l->codigo) == a.esperado) continue;
    std::string texto = std::string(a.nome) + ": esperado em " + a.esperado + ", está em " +
                        (l ? l->codigo : "nenhum lugar");
    std::fprintf(stderr, "%s\n", ansiParaUtf8(texto).c_str());
    r = 1;
  }
  return r;
}

int relatorio(const fs::path& raiz) {
  auto dados = raiz / "DADOSGERAIS";
  auto ls = lugares(raiz);
  auto log = logPorArquivo(TPastaKesh(raiz).PastaPrograma());
  auto mensagens = lerInterligacao(dados / "INTERLIG.PD");
  for (const auto& a : kArquivos) {
    const TLugar* l = lugarDe(ls, a.nome);
    std::string onde = l ? l->texto : "não foi encontrado";
    auto g = log.find(a.nome);
    const bool noLog = g != log.end();
    // The code's meaning beside it: a refused file may have no message of its own.
    std::string codigoDito = noLog && !g->second.resultado.empty() ? g->second.resultado : "?";
    if (int32_t codigo = 0; lerInteiro32(codigoDito, codigo) && *resultado::significado(codigo))
      codigoDito += std::string(" (") + resultado::significado(codigo) + ")";
    dizer(std::string(a.nome) + " " + onde + ", resultado " + codigoDito);
    bool alguma = false;
    for (const auto& m : mensagens) {
      if (m.NomeArquivo != a.nome) continue;
      dizer("    [" + std::string(m.Tipo == 0 ? "advertência" : m.Tipo == 1 ? "erro" : "sucesso") + "] " + m.Texto);
      alguma = true;
    }
    if (noLog)
      for (const auto& linha : g->second.linhas) {
        dizer("    [log] " + linha);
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
  if (argc == 3 && std::string(argv[1]) == "conferir") return conferir(argv[2]);
  std::fprintf(stderr, "Uso: vorx_demo preparar|relatorio|conferir <pasta>\n");
  return 2;
}
