// A booking over the company data loaded from a KESH installation written by
// the test support: the cadastres read the company's folder, code tables and
// period through it.
#include "../company_data/ApoioDadosBase.h"
#include "ApoioLancamento.h"
#include "TLancamentoDocumento1.h"

namespace {

class LancamentoEmpresa : public apoio_dados::TesteDadosBase {};

// The minimal company is extended with unit UN and product P5, so only KG and P6 are new and may
// give warnings.
TEST_F(LancamentoEmpresa, CadastrosUsamAPastaETabelasDaEmpresaCarregada) {
  GravarEmpresaMinima();
  kesh_.GravarUnidades(Empresa(), {{"UN", "Unidade"}});
  kesh_.GravarProdutos(Empresa(), {{5, "P5"}});
  // The date is day, month and year: 1 March 2024. It decides both the "24" in the yearly table's
  // name and the 20240301 stored in the new product.
  ASSERT_EQ(Carregar("01032024"), resultado::kGravado);

  apoio_lancamento::Documento doc({linha0000(), "|0190|UN|Unidade|", "|0190|KG|Quilo|",
                                   apoio_lancamento::linha0200QV("P5", "Cinco"),
                                   apoio_lancamento::linha0200QV("P6", "Seis"), "|9999|9|"});
  apoio_lancamento::DocumentoTeste dono(doc.arquivo.Registros(), &doc.mensagens, dados_.get());
  dono.Inicializar();
  dono.LerRegistros();

  auto l = std::make_unique<TLancamentoDocumento>(&dono);
  l->CriarArquivos();
  const std::string pasta = kesh_.Pasta(Empresa());
  EXPECT_EQ(l->GetServicos()->GetNomeArquivo(), pasta + "DTSERV24.PD");
  l.reset();
  auto c = std::make_unique<TLancamento>(&dono);
  ASSERT_TRUE(c->AbrirArquivos());
  c->CadastrarUnidades();
  // P5 is answered with the number 5 it has in the company's product table, and its different
  // description causes no insertion warning.
  EXPECT_EQ(c->CadastrarProduto(doc.Registro("0200", 0), 0, ""), 5u);  // known to the company
  const uint32_t novo = c->CadastrarProduto(doc.Registro("0200", 1), 0, "");
  c->FecharArquivos();

  EXPECT_EQ(apoio_lancamento::mensagens(doc.lista, TMensagemValidacao::kTipoAdvertencia),
            (std::vector<std::string>{"Inserida Unidade 'KG",
                                      "Inserido Produto 'P6 - Seis' - Sequencial: " + std::to_string(novo)}));
  const std::string produtos = lerArquivo(pasta + "PRDSVN.PD");
  ASSERT_EQ(produtos.size() % 512, 0u);
  // The new number equals the count of records, so the new product is the last record and starts
  // at (novo - 1) * 512.
  ASSERT_EQ(produtos.size() / 512, novo);
  TImagemRegistro v(reinterpret_cast<uint8_t*>(const_cast<char*>(produtos.data())) + (novo - 1) * 512, 512);
  EXPECT_EQ(v.LerTexto(6, 65), "P6");
  EXPECT_EQ(v.LerU32(500), 20240301u);
}

}  // namespace
