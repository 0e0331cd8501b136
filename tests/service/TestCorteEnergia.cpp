// What a power cut could take from a file reported booked: the tables its
// booking created, the journal's own name, the file's move and its messages.
// The test environment keeps only what was flushed: a file's bytes, and the
// names of a folder once that folder was flushed.
#include <gtest/gtest.h>

#include <algorithm>

#include "AmbienteTeste.h"
#include "ApoioServico.h"
#include "ArquivoVenda.h"
#include "Diario1.h"
#include "DiarioForjado.h"

namespace {

namespace fs = std::filesystem;

std::string semBarraFinal(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

// The power-cut model watching one booking of the company folder: what a cut
// would lose at its first table change and when its journal is put to rest.
class AmbienteCorte : public AmbienteTeste {
 public:
  explicit AmbienteCorte(std::string empresa)
      : empresa_(std::move(empresa)), diario_(empresa_ + TDiario::kNomeArquivo) {
    caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
    momento = ambienteSistema().Agora();
    falhas.semSincronizar = true;  // the model tells what the flushes would keep
  }
  int64_t EscreverArquivo(int fd, const void* dados, size_t tamanho, int64_t posicao) override {
    const std::string caminho = CaminhoDe(fd);
    if (diarioAtivo() && !mudou && caminho != diario_ && caminho.rfind(empresa_, 0) == 0) {
      mudou = true;
      // Its name: the entries that the change needs were flushed (the watching
      // environment of the journal's tests checks that); the end-of-file notes
      // written since are kept only until the host restarts.
      diarioDuravelNaPrimeiraMudanca = NomeDuravel(diario_);
    }
    if (caminho == diario_ && diario_forjado::escritaDoRepouso(dados, tamanho, posicao)) {
      repousou = true;
      perdidosNoRepouso = NaoDuraveis(empresa_);
      std::erase(perdidosNoRepouso, diario_);  // under either of its names, as its playback looks
      descargasDaPasta =
          static_cast<int>(std::count(pastasDescarregadas.begin(), pastasDescarregadas.end(), semBarraFinal(empresa_)));
    }
    return AmbienteTeste::EscreverArquivo(fd, dados, tamanho, posicao);
  }
  bool mudou = false, diarioDuravelNaPrimeiraMudanca = false, repousou = false;
  std::vector<std::string> perdidosNoRepouso;
  int descargasDaPasta = 0;  // of the company folder, before the rest

 private:
  std::string empresa_, diario_;
};

std::string juntar(const std::vector<std::string>& v) {
  std::string r;
  for (const auto& s : v) r += s + " ";
  return r;
}

const std::vector<std::string> kCompra = arquivoCompra();

std::vector<std::string> inventario() {
  std::vector<std::string> l{kCompra[0], kCompra[2], kCompra[3], "|H005|31012023|23,63|01|",
                             "|H010|A1|UN|10,500|2,250000|23,63|0|||1.1.3|23,63|", "|H020|000|23,63|4,02|"};
  l.push_back("|9999|" + std::to_string(l.size() + 1) + "|");
  return l;
}

// Each file of a company in turn through a cycle of the service: the booking's
// new names and the journal's reach the disk before it is put to rest (each
// folder once: the company folder's with the word of the kept booking, when
// the booking creates nothing else), the file's move and its messages once
// the cycle is over.
TEST(CorteEnergia, OQueAEscrituracaoRelataSobreviveAoCorte) {
  struct Caso {
    const char* nome;
    std::vector<std::string> linhas;
    bool diarioNovo;  // the company's first booking creates its journal file
    int descargasDaPasta;  // of the company folder before the rest
  };
  const std::vector<Caso> plana{{"compra", kCompra, true, 2}},
      // The sale booked again re-creates some index and memo files; the third time, none but the word.
      sped{{"venda", vendaSped(), true, 2},
           {"inventario", inventario(), false, 1},
           {"venda", vendaSped(), false, 1},
           {"venda", vendaSped(), false, 1}};
  for (bool comSped : {false, true}) {
    ServicoTeste t;
    t.dadosReais = true;
    t.despachoReal = true;
    gravarEmpresaTeste(t.inst.Kesh(), 0, {0, 20221231}, comSped ? 1 : 0);
    const std::string empresa = t.inst.Kesh().Pasta(t.inst.Kesh().PastaKeshEmpresa("0001"));
    int vez = 0;
    for (const Caso& caso : comSped ? sped : plana) {
      SCOPED_TRACE(std::string(caso.nome) + " " + std::to_string(++vez));
      const std::string nome = std::string(caso.nome) + std::to_string(vez) + ".SPEDQV";
      t.inst.Importacao(nome, ServicoTeste::Arquivo(caso.linhas));
      AmbienteCorte env(empresa);
      t.Criar()->TratarTimer();
      ASSERT_EQ(t.inst.Local(nome), "processados") << t.inst.Log();
      ASSERT_TRUE(env.repousou);
      EXPECT_TRUE(env.perdidosNoRepouso.empty()) << juntar(env.perdidosNoRepouso);
      if (caso.diarioNovo) {
        EXPECT_TRUE(env.diarioDuravelNaPrimeiraMudanca);
      }
      EXPECT_EQ(env.descargasDaPasta, caso.descargasDaPasta);
      // The move and the messages, whatever the folders of the data held before.
      const std::string processado = (t.inst.Processados() / nome).string();
      EXPECT_TRUE(env.Duravel(processado));
      EXPECT_TRUE(env.Duravel((t.inst.Importar() / nome).string()));
      EXPECT_TRUE(env.Duravel((t.inst.Dados() / "INTERLIG.PD").string()));
    }
  }
}

}  // namespace
