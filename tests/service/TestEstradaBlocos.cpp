// One keyed block file of each kind through the running service: booked,
// moved to the processed folder and reported with its block's message.
#include <gtest/gtest.h>

#include "ApoioServico.h"
#include "OuvinteTcp.h"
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

// A SPED company with its lock date before the files' period, and the message line.
struct Estrada {
  Estrada() {
    t.dadosReais = true;
    t.despachoReal = true;
    gravarEmpresaTeste(t.inst.Kesh(), 0, {0, 20221231}, 1);
    t.inst.GravarConfig("[SOCKET]\r\nEndereco=127.0.0.1\r\nPorta=" + ouvinte.PortaTexto() +
                        "\r\nEnviar=sim\r\n[GERAL]\r\nIniciarGaro=nao\r\n");
    empresa = t.inst.Kesh().Pasta(t.inst.Kesh().PastaKeshEmpresa("0001"));
  }
  // The file in the import folder, then one cycle of a service; the line read
  // up to the block's answer when one is awaited.
  void Ciclo(const std::string& nome, const std::vector<std::string>& linhas, bool aguardarResposta = true) {
    t.inst.Importacao(nome, ServicoTeste::Arquivo(linhas));
    auto s = t.Criar();
    s->TratarTimer();
    if (aguardarResposta && ouvinte.Aceitar())
      bombearAte(lacoPrincipal(), [&] {
        linha += ouvinte.LerDisponivel();
        return linha.find("sucesso") != std::string::npos || linha.find("Inválido") != std::string::npos;
      });
  }
  ServicoTeste t;
  OuvinteTcp ouvinte;
  std::string empresa, linha;
};

const std::vector<std::string> kInventario = {"|H005|31012023|23,63|01|",
                                              "|H010|A1|UN|10,500|2,250000|23,63|0|||1.1.3|23,63|",
                                              "|H020|000|23,63|4,02|"};

TEST(EstradaBlocos, CadaBlocoChaveadoTerminaEscriturado) {
  const struct {
    const char* nome;
    std::vector<std::string> bloco;
    std::string mensagem;
    const char* tabela;  // a table the booking fills
    size_t tamanho;
  } casos[] = {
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

}  // namespace
