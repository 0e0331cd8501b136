// One keyed block file of each kind through the running service: booked,
// moved to the processed folder and reported with its block's message; under
// a failing disk, undone and left waiting with its message.
#include <gtest/gtest.h>

#include <cerrno>

#include "AmbienteTeste.h"
#include "ApoioServico.h"
#include "Diario1.h"
#include "OuvinteTcp.h"
#include "TCatalogoTabelas1.h"
#include "TMovimentoBomba1.h"
#include "TMovimentoDiarioCombustivel1.h"
#include "TMovimentoOperacaoCartao1.h"
#include "TMovimentoRendimentoPago1.h"

namespace {

namespace fs = std::filesystem;

// The purchase file's header, then the block's lines (with the cadastres they
// reference: an unreferenced one is an error) instead of the documents.
const std::vector<std::string> kCompra = arquivoCompra();
const std::string& k0150 = kCompra[1];
const std::string& k0190 = kCompra[2];
const std::string& k0200 = kCompra[3];

std::vector<std::string> arquivoBloco(const std::vector<std::string>& bloco) {
  std::vector<std::string> linhas{kCompra[0]};
  linhas.insert(linhas.end(), bloco.begin(), bloco.end());
  linhas.push_back("|9999|" + std::to_string(linhas.size() + 1) + "|");
  return linhas;
}

size_t registros(const std::string& arquivo, size_t tamanho) { return registrosVivos(arquivo, tamanho).size(); }

// A SPED company (or one of plain books) with its lock date before the files'
// period, and the message line.
struct Estrada {
  explicit Estrada(bool sped = true) {
    t.dadosReais = true;
    t.despachoReal = true;
    gravarEmpresaTeste(t.inst.Kesh(), 0, {0, 20221231}, sped ? 1 : 0);
    t.inst.GravarConfig("[SOCKET]\r\nEndereco=127.0.0.1\r\nPorta=" + ouvinte.PortaTexto() +
                        "\r\nEnviar=sim\r\n[GERAL]\r\nIniciarGaro=nao\r\n");
    empresa = t.inst.Kesh().Pasta(t.inst.Kesh().PastaKeshEmpresa("0001"));
  }
  // The file in the import folder, then one cycle of a service; the line read
  // up to the block's answer (`resposta`) when one is awaited.
  void Ciclo(const std::string& nome, const std::vector<std::string>& linhas, bool aguardarResposta = true,
             const std::string& resposta = "sucesso") {
    t.inst.Importacao(nome, ServicoTeste::Arquivo(linhas));
    auto s = t.Criar();
    s->TratarTimer();
    if (aguardarResposta && ouvinte.Aceitar())
      bombearAte(lacoPrincipal(), [&] {
        linha += ouvinte.LerDisponivel();
        return linha.find(resposta) != std::string::npos || linha.find("Inválido") != std::string::npos;
      });
  }
  ServicoTeste t;
  OuvinteTcp ouvinte;
  std::string empresa, linha;
};

const std::vector<std::string> kInventario = {"|H005|31012023|23,63|01|",
                                              "|H010|A1|UN|10,500|2,250000|23,63|0|||1.1.3|23,63|",
                                              "|H020|000|23,63|4,02|"};

// One file of each block kind, with a table its booking fills (none: its
// tables are checked elsewhere) and its success message.
struct CasoBloco {
  const char* nome;
  std::vector<std::string> bloco;
  std::string mensagem;
  const char* tabela;
  size_t tamanho;
};

const std::vector<CasoBloco>& casosBlocos() {
  static const std::vector<CasoBloco> casos = {
      {"inventario", {k0190, k0200, kInventario[0], kInventario[1], kInventario[2]},
       "Inventário escriturado com sucesso", "IS310123.PD", 124},
      {"bombas", {k0190, k0200, "|1350|SER01|Fabricante|Modelo|1|", "|1360|LACRE1|15012023|", "|1370|1|A1|T1|"},
       TMovimentoBomba::kMensagemSucesso, "", 0},
      {"combustivel", {k0190, k0200, "|1300|A1|10012023|1000,500|200,000|1200,500|300,250|900,250|1,000|2,000|901,250|",
                       "|1310|T1|500,000|100,000|600,000|150,125|449,875|0,500|0,000|449,375|",
                       "|1320|1||||||1500,750|1200,250|20,000|280,500|"},
       TMovimentoDiarioCombustivel::kMensagemSucesso, "", 0},
      {"rendimentos", {k0150, "|_QV_800_|P001|2|123|10012023|17001|5000,00|1||1100|2200|Pagamento|Sem obs|",
                       "|_QV_810_|1|5000,00|1,50|75,00|2200|561|"},
       TMovimentoRendimentoPago::kMensagemSucesso, "", 0},
      {"cartoes", {k0150, "|1600|P001|500,50|20,25|"}, TMovimentoOperacaoCartao::kMensagemSucesso, "CCRDS.PD", 132},
      {"pagamentos", {k0150, "|1601|P001||100,00|10,25|3,50|"}, TMovimentoPagamentoEletronico::kMensagemSucesso,
       "CCRDS.PD", 132},
  };
  return casos;
}

TEST(EstradaBlocos, CadaBlocoChaveadoTerminaEscriturado) {
  const auto& casos = casosBlocos();
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    Estrada e;
    const std::string nome = std::string(caso.nome) + ".SPEDQV";
    e.Ciclo(nome, arquivoBloco(caso.bloco));
    auto& t = e.t;
    const std::string& linha = e.linha;
    const std::string& empresa = e.empresa;
    EXPECT_EQ(t.inst.Local(nome), "processados") << t.inst.Log();
    EXPECT_NE(t.inst.Log().find("Arquivo \"" + nome + "\": resultado 2."), std::string::npos) << t.inst.Log();
    std::vector<std::string> textos;
    std::string todas;
    for (const auto& m : t.inst.Mensagens()) {
      textos.push_back(m.Texto);
      todas += std::to_string(m.Tipo) + " " + m.Texto + "\n";
    }
    EXPECT_NE(std::find(textos.begin(), textos.end(), caso.mensagem), textos.end()) << todas;
    EXPECT_NE(linha.find(caso.mensagem), std::string::npos) << linha;
    if (*caso.tabela) {
      EXPECT_EQ(registros(empresa + caso.tabela, caso.tamanho), 1u) << caso.tabela;
    }
  }
}

// An inventory table that cannot be opened leaves the file for the next cycle,
// without the success message.
TEST(EstradaBlocos, InventarioComTabelaQueNaoAbreFicaParaOProximoCiclo) {
  Estrada e;
  ASSERT_TRUE(fs::create_directories(e.empresa + "IC310123.PD"));
  std::vector<std::string> bloco{k0190, k0200};
  bloco.insert(bloco.end(), kInventario.begin(), kInventario.end());
  e.Ciclo("inventario.SPEDQV", arquivoBloco(bloco), false);
  EXPECT_EQ(e.t.inst.Local("inventario.SPEDQV"), "importar");
  EXPECT_NE(e.t.inst.Log().find("Arquivo \"inventario.SPEDQV\": resultado 1."), std::string::npos) << e.t.inst.Log();
  for (const auto& m : e.t.inst.Mensagens()) EXPECT_EQ(m.Texto.find("sucesso"), std::string::npos) << m.Texto;
  EXPECT_EQ(registros(e.empresa + "IS310123.PD", 124), 0u);
}

// A file of every kind booked: the purchase (by a company of plain books),
// then one of each block.
struct ArquivoDeTipo {
  std::string nome;
  std::vector<std::string> linhas;
  std::string sucesso;
  const char* tabela;
  size_t tamanho;
  bool sped = true;
};

std::vector<ArquivoDeTipo> umDeCadaTipo() {
  std::vector<ArquivoDeTipo> r{{"compra", kCompra, "Escriturado com sucesso", "ENTMV23.PD", leiaute_entmv::kTamanho, false}};
  for (const auto& c : casosBlocos()) r.push_back({c.nome, arquivoBloco(c.bloco), c.mensagem, c.tabela, c.tamanho});
  return r;
}

// Faults of the disk over a cycle of the service, with its program and clock.
struct DiscoFalho : AmbienteTeste {
  DiscoFalho() {
    caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
    momento = ambienteSistema().Agora();
    falhas.filtro = TDiario::kNomeArquivo;  // the journal's writes and flushes
  }
};

const std::string kDesfeita = "Falha na gravação da escrituração, desfeita; o arquivo será processado novamente: ";

// After a cycle under a fault of the disk: the file waits, the company's
// tables are as before, and the message names the journal's error, in the
// message file and on the line; one sound cycle then books it once.
void conferirDesfeitaEDepoisEscriturada(Estrada& e, const ArquivoDeTipo& caso,
                                        const std::map<std::string, std::string>& antes, const std::string& erro) {
  const std::string nome = caso.nome + ".SPEDQV";
  auto& inst = e.t.inst;
  EXPECT_EQ(inst.Local(nome), "importar");
  EXPECT_NE(inst.Log().find("Arquivo \"" + nome + "\": resultado 1."), std::string::npos) << inst.Log();
  EXPECT_EQ(diferencas(retratoPasta(e.empresa, TDiario::kNomeArquivo), antes), "");
  const std::string mensagem = kDesfeita + "Não foi possível gravar o diário '" + e.empresa + TDiario::kNomeArquivo +
                               "'. Erro: " + erro;
  std::string todas;
  for (const auto& m : inst.Mensagens()) todas += std::to_string(m.Tipo) + " " + m.Texto + "\n";
  EXPECT_NE(todas.find("1 " + mensagem + "\n"), std::string::npos) << todas;
  EXPECT_NE(e.linha.find(mensagem), std::string::npos) << e.linha;
  EXPECT_EQ(todas.find("sucesso"), std::string::npos) << todas;
  e.Ciclo(nome, caso.linhas);
  EXPECT_EQ(inst.Local(nome), "processados") << inst.Log();
  EXPECT_NE(e.linha.find(caso.sucesso), std::string::npos) << e.linha;
  if (*caso.tabela) {
    EXPECT_EQ(registros(e.empresa + caso.tabela, caso.tamanho), 1u) << caso.tabela;
  }
}

// A storage error while a file of any kind is booked (the journal's first
// flush of entries fails, after the one of its new file's note at rest): the
// booking is undone and the file waits with its message.
TEST(EstradaBlocos, FalhaDoDiscoDesfazComMensagemEmTodoTipo) {
  for (const auto& caso : umDeCadaTipo()) {
    SCOPED_TRACE(caso.nome);
    Estrada e(caso.sped);
    const auto antes = retratoPasta(e.empresa, TDiario::kNomeArquivo);
    {
      DiscoFalho env;
      env.falhas.falharNaSincronizacao = 2;
      e.Ciclo(caso.nome + ".SPEDQV", caso.linhas, true, kDesfeita);
    }
    conferirDesfeitaEDepoisEscriturada(e, caso, antes, "5 (Input/output error)");
  }
}

// A journal entry cut short by a filling disk (half of it written, the rest
// refused) and room again for the entries after it: no later change is made,
// so the playback, which ends at the torn entry, undoes the whole booking;
// the file waits, and is booked once later instead of twice.
TEST(EstradaBlocos, EntradaCortadaDoDiarioParaAEscrituracao) {
  for (const auto& caso : umDeCadaTipo()) {
    int escritas = 0;  // of the journal, by a sound booking
    {
      Estrada e(caso.sped);
      DiscoFalho env;
      e.Ciclo(caso.nome + ".SPEDQV", caso.linhas);
      escritas = env.escritas;
    }
    // Midway: changes made before the torn entry, and more to come (every
    // place of it is the journal's own test).
    {
      const int n = escritas / 2;
      SCOPED_TRACE(caso.nome + ", escrita " + std::to_string(n) + " de " + std::to_string(escritas));
      Estrada e(caso.sped);
      const auto antes = retratoPasta(e.empresa, TDiario::kNomeArquivo);
      {
        DiscoFalho env;
        env.falhas.encurtarNaEscrita = n;
        env.falhas.falharNaEscrita = n + 1;
        env.falhas.erro = ENOSPC;
        e.Ciclo(caso.nome + ".SPEDQV", caso.linhas, true, kDesfeita);
      }
      conferirDesfeitaEDepoisEscriturada(e, caso, antes, "28 (No space left on device)");
    }
  }
}

}  // namespace
