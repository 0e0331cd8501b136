// The inventory: totals and items read from H005, H010 and H020, the table
// names from the inventory date, and the booking's results.
#include <gtest/gtest.h>

#include "ApoioDocumentos.h"
#include "PosicoesRegistros1.h"
#include "TInventario1.h"

namespace {

// The last field is fixed at 01, which GetMOT_INV returns as the number 1.
std::string linhaH005(const std::string& data, const std::string& valor = "1000,00") {
  return "|H005|" + data + "|" + valor + "|01|";
}

// VL_ITEM_IR is filled here on purpose: a 0 read back then means the import skipped the field, not
// that the line left it empty.
std::string linhaH010(const std::string& codigo, const std::string& valor = "1234,56") {
  return montarLinha("H010", 11, {{posH010::kCOD_ITEM, codigo},
                                  {posH010::kUNID, "UN"},
                                  {posH010::kQTD, "10,5"},
                                  {posH010::kVL_UNIT, "117,577"},
                                  {posH010::kVL_ITEM, valor},
                                  {posH010::kIND_PROP, "1"},
                                  {posH010::kCOD_PART, "P1"},
                                  {posH010::kTXT_COMPL, "Em terceiros"},
                                  {posH010::kCOD_CTA, "1.1.3"},
                                  {posH010::kVL_ITEM_IR, "99,50"}});
}

// Member order matters: the factory and the inventory are initialised from the messages and the
// file, so those must be declared first. Both keep to members of this same object, so build it in
// place and do not copy it. Constructing the factory is enough to install it; nothing hands it to
// the inventory.
struct CenarioInventario {
  explicit CenarioInventario(std::vector<std::string> linhas) : arquivo(std::move(linhas)) {
    mensagens.SetMensagens(lista);
  }
  // The destructor body runs before any member is destroyed, so the list is emptied while the
  // collection it was given to still exists.
  ~CenarioInventario() { lista.clear(); }
  ArquivoCarregado arquivo;
  TListaMensagens lista;
  TColecaoMensagens mensagens;
  FabricaFalsa fabrica{&mensagens};
  TInventario inventario{arquivo.Registros(), &mensagens, nullptr};
  // Joins type and text so that one comparison checks both, as in "2 Inventário escriturado com
  // sucesso" for type 2.
  std::vector<std::string> Mensagens() const {
    std::vector<std::string> r;
    for (const auto& m : lista) r.push_back(std::to_string(m->GetTipo()) + " " + m->GetMensagem());
    return r;
  }
};

// Only A1 has a 0200, yet the items with the long code and B1 are kept too: the file needs some
// product record, not one for each item code.
TEST(Inventario, TotaisComSeusItensEEscrituracao) {
  std::string codigoLongo(100, 'C');
  CenarioInventario c({linha0000(), linha0200("A1"), linhaH005("31122022"), linhaH010(codigoLongo),
                       "|H020|000|100,00|10,00|", "|H020|010|50,00|5,00|", linhaH010("A1", "10"),
                       linhaH005("30062023", "50,00"), linhaH010("B1"), "|9999|10|"});
  EXPECT_EQ(c.inventario.Escriturar(), 2);
  EXPECT_EQ(c.Mensagens(), std::vector<std::string>{"2 Inventário escriturado com sucesso"});
  EXPECT_EQ(c.fabrica.eventos, (std::vector<std::string>{"CriarLancamentoInventario", "AbrirArquivos", "Lancar",
                                                         "FecharArquivos", "Liberar"}));
  EXPECT_EQ(c.fabrica.inventario, &c.inventario);
  const auto& totais = c.inventario.GetTotais();
  ASSERT_EQ(totais.size(), 2u);
  // With true the day-first text 31122022 becomes the year-first number 20221231, the form the
  // table names use; with false the digits stay in file order.
  EXPECT_EQ(totais[0]->GetDT_INV(true), 20221231);
  EXPECT_EQ(totais[0]->GetDT_INV(false), 31122022);
  EXPECT_EQ(totais[0]->GetMOT_INV(), 1);
  ASSERT_EQ(totais[0]->GetItens().size(), 2u);
  ASSERT_EQ(totais[1]->GetItens().size(), 1u);
  const TItemInventario& item = *totais[0]->GetItens()[0];
  EXPECT_EQ(item.GetCOD_ITEM(), codigoLongo.substr(0, 60));
  EXPECT_DOUBLE_EQ(item.GetQTD(), 10.5);
  EXPECT_DOUBLE_EQ(item.GetVL_UNIT(), 117.577);
  EXPECT_DOUBLE_EQ(item.GetVL_ITEM(), 1234.56);
  EXPECT_EQ(item.GetIND_PROP(), 1);
  EXPECT_EQ(item.GetCOD_PART(), "P1");
  EXPECT_EQ(item.GetTXT_COMPL(), "Em terceiros");
  EXPECT_EQ(item.GetCOD_CTA(), "1.1.3");
  EXPECT_DOUBLE_EQ(item.GetVL_ITEM_IR(), 0.0);  // the import layout never loads it
  ASSERT_EQ(item.GetListaH020().size(), 2u);
  // Counting lines from zero, 5 is the second H020, so the list keeps file order. Both H020 belong
  // to the H010 before them, which is why the A1 item that follows has none.
  EXPECT_EQ(item.GetListaH020()[1], c.arquivo.arquivo.GetRegistro(5));
  EXPECT_TRUE(totais[0]->GetItens()[1]->GetListaH020().empty());
  EXPECT_EQ(nomeTabelaInventario("IS", *totais[0]), "IS20221231");
  EXPECT_EQ(nomeTabelaInventario("IC", *totais[1]), "IC20230630");
}

// Without a 0200 the H010 leaves no item, but the total remains and the booking still ends with 2.
TEST(Inventario, SemProdutosOsTotaisFicamSemItens) {
  CenarioInventario c({linha0000(), linhaH005("31122022"), linhaH010("A1"), "|H020|000|1|1|", "|9999|5|"});
  EXPECT_EQ(c.inventario.Escriturar(), 2);
  ASSERT_EQ(c.inventario.GetTotais().size(), 1u);
  EXPECT_TRUE(c.inventario.GetTotais()[0]->GetItens().empty());
}

TEST(Inventario, TabelasQueNaoAbremFechamOQueAbriuSemPausa) {
  CenarioInventario c({linha0000(), linha0200("A1"), linhaH005("31122022"), linhaH010("A1"), "|9999|5|"});
  SonoGravado sono;
  c.fabrica.abre = false;
  c.mensagens.AdicionaMensagem(0, "Advertência do arquivo.", true);
  // When the tables do not open, Lancar is skipped but closing and freeing still happen, and the
  // warning added beforehand is no longer in the list.
  EXPECT_EQ(c.inventario.Escriturar(), 1);
  EXPECT_TRUE(c.Mensagens().empty());
  EXPECT_EQ(c.fabrica.eventos,
            (std::vector<std::string>{"CriarLancamentoInventario", "AbrirArquivos", "FecharArquivos", "Liberar"}));
  EXPECT_TRUE(sono.pausas.empty());
}

TEST(Inventario, DataQueNaoNomeiaTabelasRecusaAntesDoLancamento) {
  const struct {
    std::vector<std::string> linhas;
    std::string mensagem;
  } casos[] = {
      {{linha0000(), linhaH005("3112202"), "|9999|3|"},
       "1 Data do inventário inválida (DT_INV '3112202'): inventário não escriturado."},
      {{linha0000(), linhaH005("31122022"), linhaH005("../..\\x"), "|9999|4|"},
       "1 Data do inventário inválida (DT_INV '../..\\x'): inventário não escriturado."},
      {{linha0000(), linhaH005(""), "|9999|3|"},
       "1 Data do inventário inválida (DT_INV ''): inventário não escriturado."},
      {{linha0000(), "|9999|2|"}, "1 Inventário sem registro H005: não há data para nomear as tabelas."},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.mensagem);
    CenarioInventario c(caso.linhas);
    // The refusal comes before the factory is asked for anything. One bad date is enough: in the
    // second case the first H005 is valid and still nothing is booked.
    EXPECT_EQ(c.inventario.Escriturar(), 6);
    EXPECT_EQ(c.Mensagens(), std::vector<std::string>{caso.mensagem});
    EXPECT_TRUE(c.fabrica.eventos.empty());
  }
  TTotalInventario total;
  // Eight digits are not enough: "00000000" has the right length and still gives no name.
  for (const char* data : {"2022123", "31-12-22", "1234567x", "00000000", ""}) {
    total.SetDT_INV(data);
    EXPECT_FALSE(nomeTabelaInventario("IS", total)) << data;
  }
}

}  // namespace
