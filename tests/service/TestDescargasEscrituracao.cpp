// How many flushes a booking waits for one after the other: each file of any
// kind, also one that creates tables, waits for its journal's old bytes, then
// its tables with their names, then the journal's rest (and, once per journal
// file, its first note at rest before those).
#include <gtest/gtest.h>

#include <fcntl.h>

#include "AmbienteTeste.h"
#include "ApoioServico.h"
#include "ArquivoVenda.h"
#include "Diario1.h"

namespace {

// Counts the flushes from the journal's start (its file created, or taken
// from beside the program) to its move back there once at rest.
class AmbienteDescargas : public AmbienteTeste {
 public:
  explicit AmbienteDescargas(std::string empresa) : diario_(std::move(empresa) + TDiario::kNomeArquivo) {
    caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
    momento = ambienteSistema().Agora();
  }
  int AbrirArquivo(const std::string& caminho, int flags, int modo) override {
    if (caminho == diario_ && (flags & O_CREAT)) Comecar();
    return AmbienteTeste::AbrirArquivo(caminho, flags, modo);
  }
  bool RenomearArquivo(const std::string& origem, const std::string& destino, bool substituir) override {
    const bool ok = AmbienteTeste::RenomearArquivo(origem, destino, substituir);
    if (ok && destino == diario_) Comecar();
    if (ok && origem == diario_) Terminar();
    return ok;
  }
  bool RemoverArquivo(const std::string& caminho) override {
    const bool ok = AmbienteTeste::RemoverArquivo(caminho);
    if (ok && caminho == diario_) Terminar();
    return ok;
  }
  std::vector<int> seguidas;  // of each booking, in order

 private:
  void Comecar() {
    if (inicio_ < 0) inicio_ = descargasSeguidas;
  }
  void Terminar() {
    if (inicio_ >= 0) seguidas.push_back(descargasSeguidas - inicio_);
    inicio_ = -1;
  }
  std::string diario_;
  int inicio_ = -1;
};

const std::vector<std::string> kCompra = arquivoCompra();

// The purchase's header, then a block's lines instead of the documents.
std::vector<std::string> arquivoBloco(std::vector<std::string> bloco) {
  bloco.insert(bloco.begin(), kCompra[0]);
  bloco.push_back("|9999|" + std::to_string(bloco.size() + 1) + "|");
  return bloco;
}

// Each kind booked three times in a row: the first creates the tables, the
// later ones find them.
TEST(DescargasEscrituracao, CadaTipoEsperaNoMaximoTresDescargasSeguidas) {
  const std::string& k0150 = kCompra[1];
  const std::string& k0190 = kCompra[2];
  const std::string& k0200 = kCompra[3];
  const struct {
    const char* nome;
    std::vector<std::string> linhas;
    bool sped;
  } casos[] = {
      {"compra", kCompra, false},
      {"venda", arquivoVenda(), false},
      {"compraSped", compraSped(), true},
      {"vendaSped", vendaSped(), true},
      {"inventario",
       arquivoBloco({k0190, k0200, "|H005|31012023|23,63|01|", "|H010|A1|UN|10,500|2,250000|23,63|0|||1.1.3|23,63|",
                     "|H020|000|23,63|4,02|"}),
       true},
      {"combustivel",
       arquivoBloco({k0190, k0200, "|1300|A1|10012023|1000,500|200,000|1200,500|300,250|900,250|1,000|2,000|901,250|",
                     "|1310|T1|500,000|100,000|600,000|150,125|449,875|0,500|0,000|449,375|",
                     "|1320|1||||||1500,750|1200,250|20,000|280,500|"}),
       true},
      {"bombas", arquivoBloco({k0190, k0200, "|1350|SER01|Fabricante|Modelo|1|", "|1360|LACRE1|15012023|",
                               "|1370|1|A1|T1|"}),
       true},
      {"rendimentos", arquivoBloco({k0150, "|_QV_800_|P001|2|123|10012023|17001|5000,00|1||1100|2200|Pagamento|Sem obs|",
                                    "|_QV_810_|1|5000,00|1,50|75,00|2200|561|"}),
       true},
      {"pagamentos", arquivoBloco({k0150, "|1601|P001||100,00|10,25|3,50|"}), true},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    ServicoTeste t;
    t.dadosReais = true;
    t.despachoReal = true;
    gravarEmpresaTeste(t.inst.Kesh(), 0, {0, 20221231}, caso.sped ? 1 : 0);
    const std::string empresa = t.inst.Kesh().Pasta(t.inst.Kesh().PastaKeshEmpresa("0001"));
    AmbienteDescargas env(empresa);
    for (int vez = 1; vez <= 3; ++vez) {
      const std::string nome = std::string(caso.nome) + std::to_string(vez) + ".SPEDQV";
      t.inst.Importacao(nome, ServicoTeste::Arquivo(caso.linhas));
      t.Criar()->TratarTimer();
      ASSERT_EQ(t.inst.Local(nome), "processados") << t.inst.Log();
    }
    ASSERT_EQ(env.seguidas.size(), 3u);
    // The first creates tables and the product table's memo, and its journal's
    // file, whose note at rest reaches the disk before its header (one flush
    // more, once per journal file); the second finds the tables the first
    // made, some still without records or index files, and the later ones
    // take the journal at rest again.
    for (size_t vez = 0; vez < env.seguidas.size(); ++vez)
      EXPECT_LE(env.seguidas[vez], vez == 0 ? 4 : 3)
          << env.seguidas[0] << " " << env.seguidas[1] << " " << env.seguidas[2];
  }
}

}  // namespace
