// A table of KESH's the load or the history reads, there but not readable (a
// folder, a link to nothing in its place): never taken for a missing or empty
// one, whose answers would refuse the file or book it without the table's
// records. The load says which table and why, and the file waits.
#include <algorithm>
#include <filesystem>

#include "ApoioDadosBase.h"
#include "Arquivos1.h"

namespace {

using namespace apoio_dados;
namespace fs = std::filesystem;

// The fault put at the table's name.
void estragar(const std::string& caminho, bool ligacao) {
  fs::remove_all(caminho);
  if (ligacao) {
    fs::create_symlink(caminho + ".nada", caminho);
  } else {
    fs::create_directory(caminho);
  }
}

std::string linhaDe(const std::string& caminho) {
  return "Tabela inacessível: o arquivo '" + caminho + "' não pode ser lido. Erro: " + textoErro(kErroNaoRegular) +
         ". " + kConselhoNaoRegular + " O arquivo será processado novamente quando a tabela for corrigida.";
}

class TabelasInacessiveis : public TesteDadosBase {
 public:
  void SetUp() override {
    TesteDadosBase::SetUp();
    TEmpresaKesh e;
    e.uf = "SC";
    e.parametroSped = 1;
    GravarEmpresaMinima(e);
  }
  // A load of its own, with a collection that has given no message yet.
  void Novo() {
    dados_.reset();
    colecao_.reset();
    lista_.clear();
    colecao_ = std::make_unique<TColecaoMensagens>();
    colecao_->SetMensagens(lista_);
    dados_ = std::make_unique<TDadosBase>(colecao_.get());
  }
  // The messages that name a table that cannot be read.
  size_t Inacessiveis() const {
    const TMensagens m = Mensagens();
    return static_cast<size_t>(std::count_if(m.begin(), m.end(), [](const auto& x) {
      return x.second.find("Tabela inacessível") != std::string::npos;
    }));
  }
};

TEST_F(TabelasInacessiveis, CargaEsperaPelaTabelaQueNaoPodeSerLida) {
  const struct {
    const char* arquivo;
    bool daEmpresa;
  } tabelas[] = {{"SVCDATAS.PD", true}, {"CFGCT.PD", true},   {"CFOP.PD", false},   {"CSTICMS.PD", false},
                 {"CSTIPI.PD", false},  {"MUNICIP.PD", false}, {"UNMED.PD", true},   {"PRDSVN.PD", true},
                 {"EQSMPND.PD", true},  {"ALFED.PD", true},    {"EMPRAPAR.PD", true}, {"CAJSPED.PD", false}};
  for (const auto& t : tabelas) {
    for (const bool ligacao : {false, true}) {
      SCOPED_TRACE(std::string(t.arquivo) + (ligacao ? ", ligação a nada" : ", pasta"));
      const std::string caminho = kesh_.Pasta(t.daEmpresa ? Empresa() : Base()) + t.arquivo;
      estragar(caminho, ligacao);
      Novo();
      EXPECT_EQ(Carregar(), resultado::kTabelasNaoAbertas);
      const TMensagens m = Mensagens();
      ASSERT_FALSE(m.empty());
      EXPECT_EQ(m.back(), (TMensagens::value_type{1, cortarMensagem(linhaDe(caminho), TColecaoMensagens::kMaximoMensagem)}));
      EXPECT_EQ(Inacessiveis(), 1u);
      EXPECT_NE(Log().find(linhaDe(caminho)), std::string::npos) << Log();
      // Gone, it is a missing table again: the load goes on as it always did.
      fs::remove(caminho);
      Novo();
      EXPECT_NE(Carregar(), resultado::kTabelasNaoAbertas);
      EXPECT_EQ(Inacessiveis(), 0u);
    }
  }
}

// The history, its standard booking and its detail lines: a document is never
// booked with a history built without a table that is there.
TEST_F(TabelasInacessiveis, HistoricoNaoSeMontaSemATabelaQueNaoPodeSerLida) {
  const struct {
    const char* arquivo;
    bool daEmpresa;
  } tabelas[] = {{"HIST.PD", false}, {"LCPD.PD", true}, {"LPDTVC.PD", true}};
  ASSERT_EQ(Carregar(), resultado::kGravado);
  for (const auto& t : tabelas) {
    for (const bool ligacao : {false, true}) {
      SCOPED_TRACE(std::string(t.arquivo) + (ligacao ? ", ligação a nada" : ", pasta"));
      kesh_.GravarHistoricos(Base(), {{7, {}, 0, 0}});
      kesh_.GravarLancamentos(Empresa(), {{7, 1, {}}});
      kesh_.GravarDetalhes(Empresa(), {{1, 11, 12}});
      ASSERT_TRUE(dados_->CarregaHistorico(7));
      const std::string caminho = kesh_.Pasta(t.daEmpresa ? Empresa() : Base()) + t.arquivo;
      estragar(caminho, ligacao);
      Novo();
      ASSERT_EQ(Carregar(), resultado::kGravado);
      lista_.clear();
      EXPECT_FALSE(dados_->CarregaHistorico(7));
      EXPECT_FALSE(dados_->GetHistoricoCarregado());
      EXPECT_EQ(Mensagens(),
                (TMensagens{{1, cortarMensagem(linhaDe(caminho), TColecaoMensagens::kMaximoMensagem)}}));
      fs::remove(caminho);
    }
  }
}

}  // namespace
