// The document class tree and the life of a document: one TDocumento part in a
// combined class, the initial state, the walk over a family file and the
// release of everything it built, on every path.
#include <gtest/gtest.h>

#include <type_traits>

#include "ApoioDocumentos.h"
#include "TColecaoMensagens1.h"
#include "TDocumentoEntradaSped1.h"
#include "TDocumentoSaidaSped1.h"
#include "TItemSped1.h"

namespace {

// The check holds while TDocumento keeps at least one pure virtual function. DocumentoDeTeste
// below becomes concrete by overriding Escriturar.
static_assert(std::is_abstract_v<TDocumento>, "a document that books nothing cannot be created");
static_assert(std::is_abstract_v<TDocumentoSped>);
static_assert(std::is_abstract_v<TDocumentoEntrada> && std::is_abstract_v<TDocumentoSaida>);
// Deleting a derived object through a TComum pointer is defined behaviour only with a virtual
// destructor, so losing it must break the build.
static_assert(std::has_virtual_destructor_v<TComum>);

// The booking arrives with the booking classes; here it only counts.
template <class Base>
class DocumentoDeTeste : public Base {
 public:
  // TDocumento is a virtual base, so the most derived class has to construct it. The arguments
  // that Base passes on to TDocumento are ignored here, and leaving this initializer out would
  // require a default constructor.
  DocumentoDeTeste(const TListaRegistros& registros, TColecaoMensagens* mensagens)
      : TDocumento(registros, mensagens, nullptr), Base(registros, mensagens, nullptr) {}
  int32_t Escriturar() override { return 2; }
  using TDocumento::desmSimples_;
  using TDocumento::retencoes_;
};
using CompraSped = DocumentoDeTeste<TDocumentoEntradaSped>;
using VendaSped = DocumentoDeTeste<TDocumentoSaidaSped>;

// One participant, one unit and one item give the counts of 1 checked after the walk. There is no
// C100, so nothing here comes from a document header. The 9 in the last line counts the lines,
// itself included.
std::vector<std::string> arquivoCompra() {
  return {linha0000(),
          linha0150("P1", "12345678000195"),
          "|0190|UN|Unidade|",
          linha0200("A1"),
          "|0400|N1|Venda|",
          "|0450|I1|Texto complementar|",
          "|0460|O1|Observacao|",
          "|C001|0|",
          "|9999|9|"};
}

TEST(Documento, UmaSoParteDocumentoNaClasseCombinada) {
  // The file and the messages are declared before the document, so reverse destruction order keeps
  // them alive for as long as the document refers to them.
  ArquivoCarregado a(arquivoCompra());
  TColecaoMensagens mensagens;
  CompraSped compra(a.Registros(), &mensagens);
  TDocumentoSped& sped = compra;
  TDocumentoEntrada& entrada = compra;
  // Both routes must reach the same address. With two TDocumento parts, a value set through the
  // SPED side would not be seen from the purchase side.
  EXPECT_EQ(&static_cast<TDocumento&>(sped), &static_cast<TDocumento&>(entrada));
  EXPECT_EQ(compra.GetMensagens(), &mensagens);
}

TEST(Documento, InicializarPreparaOEstadoInicialDeCadaRamo) {
  ArquivoCarregado a(arquivoCompra());
  TColecaoMensagens mensagens;
  CompraSped compra(a.Registros(), &mensagens);
  VendaSped venda(a.Registros(), &mensagens);
  EXPECT_EQ(compra.GetIpi(), nullptr);  // nothing is built before Inicializar
  compra.Inicializar();
  venda.Inicializar();
  // The shared base pointer lets one set of checks cover both branches.
  for (TDocumento* d : {static_cast<TDocumento*>(&compra), static_cast<TDocumento*>(&venda)}) {
    EXPECT_TRUE(d->GetSped());
    ASSERT_NE(d->GetIpi(), nullptr);
    ASSERT_NE(d->GetIss(), nullptr);
    ASSERT_NE(d->GetIcmsST(), nullptr);
    EXPECT_EQ(d->GetIcmsST()->GetVL_BC_ICMS_ST(), 0.0);
    // These pointers are still null after Inicializar, so code that runs before the walk must not
    // dereference them.
    EXPECT_EQ(d->GetFornecimento(), nullptr);
    EXPECT_EQ(d->GetRegMagSRF(), nullptr);
    EXPECT_EQ(d->GetParticipante(), nullptr);
    EXPECT_EQ(d->GetIND_OPER(), 1);
    EXPECT_EQ(d->GetTIP_FAT(), 1);
    EXPECT_EQ(d->GetTipoFrete(), 0);
    EXPECT_EQ(d->GetVL_BC_ICMS(), 0.0);
    EXPECT_FALSE(d->MarcadoExclusao());
  }
  // The general getter and the branch's own getter must return the same object, otherwise a reader
  // could fill one while the booking used the other.
  EXPECT_EQ(compra.GetIcmsST(), compra.GetIcmsSTEntrada());
  EXPECT_EQ(venda.GetIcmsST(), venda.GetIcmsSTSaida());
}

TEST(Documento, OPercursoMontaAsListasDoCadastroEGuardaAAbertura) {
  ArquivoCarregado a(arquivoCompra());
  TColecaoMensagens mensagens;
  CompraSped compra(a.Registros(), &mensagens);
  compra.Inicializar();
  compra.LerRegistros();
  EXPECT_EQ(compra.GetCNPJ(), "11222333000181");
  EXPECT_EQ(compra.GetDataEntradaSaida(), "01012023");
  EXPECT_EQ(mensagens.GetIdentificador(), "ID-1");
  EXPECT_EQ(compra.GetParticipantes()->Count(), 1);
  EXPECT_EQ(compra.GetUnidades()->Count(), 1);
  EXPECT_EQ(compra.GetCodigosItem()->Count(), 1);
  EXPECT_NE(compra.BuscarParticipante("P1"), nullptr);
}

TEST(Documento, ValoresDoCabecalhoNaNumeracaoDosLancamentos) {
  ArquivoCarregado a(arquivoCompra());
  TColecaoMensagens mensagens;
  CompraSped compra(a.Registros(), &mensagens);
  compra.Inicializar();
  compra.SetCOD_MOD("55");
  EXPECT_EQ(compra.GetCodigoEspecie(), 55);
  compra.SetCOD_SIT("02");
  EXPECT_EQ(compra.GetCOD_SIT(), 2);  // both characters kept: a cancelled document
  EXPECT_EQ(compra.GetCodigoSituacao(), 1);
  // The flags build on each other: the service flag replaces model 55 with 99, and the key then
  // turns 99 into 91 while the service flag is still set.
  compra.SetServico(true);
  EXPECT_EQ(compra.GetCodigoEspecie(), 99);
  compra.SetPossuiChave(true);
  EXPECT_EQ(compra.GetCodigoEspecie(), 91);
}

TEST(Documento, FinalizarLiberaTudoEInicializarRecomeca) {
  ArquivoCarregado a(arquivoCompra());
  TColecaoMensagens mensagens;
  CompraSped compra(a.Registros(), &mensagens);
  compra.Inicializar();
  compra.LerRegistros();
  // The value and the flag are moved away from their initial state so that the later Inicializar
  // has something to reset.
  compra.SetVL_DOC("100,00");
  compra.SetSped(false);
  adicionarPossuido(*compra.GetItens(), "A1", std::make_unique<TItemSped>());
  adicionarPossuido(*compra.GetItensServico(), "S1", std::make_unique<TItemServ>());
  compra.retencoes_.push_back(std::make_unique<TRetencao>());
  // Finalizar leaves two kinds of state: the tax objects become null, while the lists stay usable
  // and only lose their contents.
  compra.Finalizar();
  EXPECT_EQ(compra.GetIpi(), nullptr);
  EXPECT_EQ(compra.GetIcmsST(), nullptr);
  EXPECT_EQ(compra.GetItens()->Count(), 0);
  EXPECT_EQ(compra.GetItensServico()->Count(), 0);
  EXPECT_TRUE(compra.GetRetencoes().empty());
  EXPECT_EQ(compra.GetUnidades()->Count(), 0);
  compra.Finalizar();  // a second release is harmless
  compra.Inicializar();
  EXPECT_EQ(compra.GetVL_DOC(), 0.0);
  EXPECT_TRUE(compra.GetSped());
}

TEST(Documento, UmDocumentoDestruidoSemFinalizarNaoPerdeMemoria) {
  // The path of an exception in the per-file driver: the document goes without
  // Finalizar; the leak checker of the sanitizer build sees anything left.
  ArquivoCarregado a(arquivoCompra());
  TColecaoMensagens mensagens;
  {
    // The inner block destroys the document while the file and the messages still exist.
    VendaSped venda(a.Registros(), &mensagens);
    venda.Inicializar();
    venda.LerRegistros();
    adicionarPossuido(*venda.GetItens(), "A1", std::make_unique<TItemSped>());
    adicionarPossuido(*venda.GetDetalhesIcms(), "18.00", std::make_unique<TItem>());
    auto desm = std::make_unique<TDesmSimplesNacional>();
    // Ownership is nested: the detail belongs to desm, and desm moves into the document, so the
    // destructor has to release two levels.
    desm->AdicionarDetalhamento(std::make_unique<TDetalhamentoSimplesNacional>());
    venda.desmSimples_.push_back(std::move(desm));
  }
  TStringList lista(true);
  lista.SetOwnsObjects(true);
  // A non-null result means that the list took the object. The list ignores case, so "k" repeats
  // "K", is refused with null and leaves the count at 1.
  EXPECT_NE(adicionarPossuido(lista, "K", std::make_unique<TItem>()), nullptr);
  EXPECT_EQ(adicionarPossuido(lista, "k", std::make_unique<TItem>()), nullptr);  // duplicate: freed here
  EXPECT_EQ(lista.Count(), 1);
}

}  // namespace
