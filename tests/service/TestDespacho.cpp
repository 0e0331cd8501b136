// The dispatch of a valid file to the handler of its kind and the company's SPED setting.
#include <gtest/gtest.h>

#include "ApoioServico.h"
#include "Escrituracao1.h"
#include "TFabricaDespacho1.h"

namespace {

// Every entry notes its name and answers its own code.
struct FabricaAnotada {
  // Names in call order. The entries made by Fabrica() append here through a captured this, so the
  // object must stay alive and in place while the factory is in use.
  std::vector<std::string> chamadas;
  TFabricaDespacho Fabrica() {
    TFabricaDespacho f;
    auto entrada = [this](const char* nome, int32_t codigo) {
      // The name and the code are captured by value because the outer lambda's parameters are gone
      // by the time the dispatch calls the entry.
      return [this, nome, codigo](const TContextoDespacho& c) {
        chamadas.push_back(nome);
        EXPECT_NE(c.Mensagens, nullptr);
        EXPECT_FALSE(c.Registros.empty());
        return codigo;
      };
    };
    // Each entry has a code of its own, so the result of Processar alone tells which one answered,
    // and chamadas confirms it by name.
    f.SaidaSped = entrada("SaidaSped", 21);
    f.EntradaSped = entrada("EntradaSped", 22);
    f.Saida = entrada("Saida", 23);
    f.Entrada = entrada("Entrada", 24);
    f.Inventario = entrada("Inventario", 25);
    f.MovimentoDiarioCombustivel = entrada("MovimentoDiarioCombustivel", 26);
    f.MovimentoBomba = entrada("MovimentoBomba", 27);
    f.OperacaoCartao = entrada("OperacaoCartao", 28);
    f.PagamentoEletronico = entrada("PagamentoEletronico", 29);
    f.RendimentoPago = entrada("RendimentoPago", 30);
    return f;
  }
};

// Crosses kinds 0 to 8 with both SPED settings. Kinds 0 and 1 have an entry for each setting,
// kinds 2 to 6 run only with SPED, kind 7 runs either way, and kind 8 matches no entry. For
// example, kind 1 without SPED must run Saida and return 23.
TEST(Despacho, CadaTipoESituacaoSpedChegaAoSeuManipulador) {
  const struct {
    int32_t tipo;
    bool sped;
    const char* chamada;  // nullptr: no entry runs
    int32_t resultado;
  } casos[] = {
      {0, true, "EntradaSped", 22},
      {0, false, "Entrada", 24},
      {1, true, "SaidaSped", 21},
      {1, false, "Saida", 23},
      {2, true, "Inventario", 25},
      {2, false, nullptr, resultado::kEmpresaSemSped},
      {3, true, "OperacaoCartao", 28},
      {3, false, nullptr, resultado::kEmpresaSemSped},
      {4, true, "MovimentoDiarioCombustivel", 26},
      {4, false, nullptr, resultado::kEmpresaSemSped},
      {5, true, "MovimentoBomba", 27},
      {5, false, nullptr, resultado::kEmpresaSemSped},
      {6, true, "PagamentoEletronico", 29},
      {6, false, nullptr, resultado::kEmpresaSemSped},
      {7, true, "RendimentoPago", 30},
      {7, false, "RendimentoPago", 30},  // income paid makes no SPED test
      {8, true, nullptr, resultado::kNaoEnquadrado},
      {8, false, nullptr, resultado::kNaoEnquadrado},
  };
  for (const auto& c : casos) {
    // A fresh service and factory for each case keep chamadas from carrying over the calls of the
    // case before.
    ServicoTeste t;
    FabricaAnotada anotada;
    t.fabrica = anotada.Fabrica();
    t.empresaSped = c.sped;
    t.tipoArquivo = c.tipo;
    std::string caso = std::to_string(c.tipo) + (c.sped ? " SPED" : " sem SPED");
    EXPECT_EQ(t.Processar("a.SPEDQV", ServicoTeste::Arquivo()), c.resultado) << caso;
    // Comparing the whole list also catches a second entry run for the same file; a null chamada
    // stands for an empty list.
    EXPECT_EQ(anotada.chamadas, c.chamada ? std::vector<std::string>{c.chamada} : std::vector<std::string>{})
        << caso;
  }
}

TEST(Despacho, ArquivoSemTipoNemIndicadorVaiParaACompra) {
  // The purchase file's C100 says entry (0); the parser noted no kind.
  ServicoTeste t;
  // Neither tipoArquivo nor empresaSped is set here, so the expected 24 is the code of the plain
  // Entrada entry.
  FabricaAnotada anotada;
  t.fabrica = anotada.Fabrica();
  EXPECT_EQ(t.Processar("a.SPEDQV", ServicoTeste::Arquivo()), 24);
  EXPECT_EQ(anotada.chamadas, std::vector<std::string>{"Entrada"});
}

TEST(Despacho, ClasseAusenteNaoAceitaOArquivo) {
  // This program books the purchases and the sales, plain and SPED, and
  // every movement block.
  TFabricaDespacho f = fabricaDespachoPadrao();
  // An entry without a handler converts to false, so these ten checks fail by name if the standard
  // factory leaves one unset.
  EXPECT_TRUE(f.Entrada);
  EXPECT_TRUE(f.EntradaSped);
  EXPECT_TRUE(f.Saida);
  EXPECT_TRUE(f.SaidaSped);
  EXPECT_TRUE(f.Inventario);
  EXPECT_TRUE(f.MovimentoBomba);
  EXPECT_TRUE(f.MovimentoDiarioCombustivel);
  EXPECT_TRUE(f.RendimentoPago);
  EXPECT_TRUE(f.OperacaoCartao);
  EXPECT_TRUE(f.PagamentoEletronico);
  const struct {
    int32_t tipo;
    bool sped;
    int32_t resultado;
  } casos[] = {{2, false, 3}};
  for (const auto& c : casos) {
    ServicoTeste t;
    // The real dispatch runs here instead of noted entries, so the refusal for a missing SPED
    // setting is tested through to its message.
    t.despachoReal = true;
    t.empresaSped = c.sped;
    t.tipoArquivo = c.tipo;
    EXPECT_EQ(t.Processar("a.SPEDQV", ServicoTeste::Arquivo()), c.resultado) << c.tipo << c.sped;
    // The driver turns 3 and 4 into their messages.
    std::string texto = c.resultado == 3 ? "Empresa não configurada para SPED" : "Não se enquadra no processo";
    // The text is looked for anywhere in the list, so other messages around it don't matter.
    EXPECT_NE(std::find(t.Textos().begin(), t.Textos().end(), texto), t.Textos().end()) << c.tipo;
  }
}

// Bookings and checks as a test scripts them: nothing is written. The
// service installs it for the dispatch of each file.
class EscrituracaoFalsa : public IFabricaEscrituracao {
 public:
  struct Lancamento : ILancamento {
    explicit Lancamento(int32_t r) : resultado(r) {}
    // Answering true lets the caller go on to Lancar, whose scripted result is then what the
    // booking reports.
    bool AbrirArquivos() override { return true; }
    int32_t Lancar() override { return resultado; }
    void FecharArquivos() override {}
    int32_t resultado;
  };
  struct Validacoes : IValidacoes {
    // Leaves the document as it came, so no check here can stop the booking.
    void Valida(TDocumento&) override {}
  };
  // Notes the kind asked for and hands out a booking that answers 1, the result the test below
  // expects to see as kGravado.
  std::unique_ptr<ILancamento> CriarLancamento(TDocumento&, TTipoLancamento t) override {
    tipos.push_back(t);
    return std::make_unique<Lancamento>(1);
  }
  // No inventory booking is scripted: an inventory file sent through this factory would get a null
  // pointer.
  std::unique_ptr<ILancamento> CriarLancamentoInventario(TInventario&) override { return nullptr; }
  std::unique_ptr<IValidacoes> CriarValidacoes(TColecaoMensagens*, TDadosBase*) override {
    return std::make_unique<Validacoes>();
  }
  std::vector<TTipoLancamento> tipos;
};

TEST(Despacho, CompraDeEmpresaSemSpedPassaPeloDocumentoDeEntrada) {
  ServicoTeste t;
  t.dadosReais = true;
  t.despachoReal = true;
  t.inst.GravarEmpresa();  // a company without the SPED parameter
  EscrituracaoFalsa escrituracao;
  // The service is given only the address of a local, which therefore has to outlive the call to
  // Processar.
  t.escrituracao = &escrituracao;
  EXPECT_EQ(t.Processar("a.SPEDQV", ServicoTeste::Arquivo()), resultado::kGravado);
  // Exactly one booking may be created, and of kind Entrada: a second one, or another kind, fails
  // the comparison.
  EXPECT_EQ(escrituracao.tipos, std::vector<TTipoLancamento>{TTipoLancamento::Entrada});
  EXPECT_NE(std::find(t.Textos().begin(), t.Textos().end(), "Escriturado com sucesso"), t.Textos().end());
}

}  // namespace
