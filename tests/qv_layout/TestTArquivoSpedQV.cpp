/*
 * Loads short lists of lines into a file object and checks what loading alone settles: the class
 * chosen for a line, the identification, the movement type and the document flags. Carregado does
 * the loading in its constructor, so those tests start from a loaded file. Messages about
 * references between registers are read only after ValidarEstrutura has run on that file. The key
 * test starts from whole text instead, splitting off the key line before the load, and the factory
 * test builds records one by one without loading anything.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

#include "ArquivoChave.h"
#include "TArquivoSpedQV1.h"
#include "TSpedQV01.h"

namespace {

// The identifier is the last field, right after the 15 standard ones and the _SPED_QV_ mark. An
// empty cnpj or cpf leaves its field empty without moving the others.
std::string linha0000(const std::string& cnpj, const std::string& cpf, const std::string& idUnico) {
  return "|0000|017|0|01032024|31032024|EMPRESA|" + cnpj + "|" + cpf + "|SC|253888050|4205407|||A|1|_SPED_QV_|" +
         idUnico + "|";
}

// Members are built in this order, so linhas is filled before Carregar reads it, and the lines
// live as long as the file object. The load must use the member, since l has been moved from.
struct Carregado {
  std::vector<std::string> linhas;
  TArquivoSpedQV arquivo;
  explicit Carregado(std::vector<std::string> l) : linhas(std::move(l)) { arquivo.Carregar(linhas); }
};

TEST(TArquivoSpedQV, PrimeiraLinhaSempreVira0000) {
  // The position decides, not the code: XYZW on the first line still becomes a TSpedQV0000. It has
  // no extension fields, hence the empty identifier at the end.
  Carregado c({"|XYZW|qualquer|", "|0000|017|", "|9999|3|"});
  TArquivoSpedQV& a = c.arquivo;
  ASSERT_EQ(a.GetQuantidadeRegistros(), 3);
  EXPECT_NE(dynamic_cast<TSpedQV0000*>(a.GetRegistro(0)), nullptr);
  EXPECT_EQ(a.GetRegistro(1)->GetCodigoRegistro(), "0000");  // a later 0000 is the EFD one
  EXPECT_EQ(dynamic_cast<TSpedQV0000*>(a.GetRegistro(1)), nullptr);
  EXPECT_EQ(a.GetRegistro(2)->GetNivel(), 0);
  EXPECT_FALSE(a.GetSemFechamento());
  EXPECT_EQ(a.GetID_UNICO(), "");
}

TEST(TArquivoSpedQV, IdentificacaoDoArquivo) {
  Carregado c({linha0000("11222333000181", "", "Imp_Nfe")});
  EXPECT_EQ(c.arquivo.GetID_UNICO(), "Imp_Nfe");
  EXPECT_TRUE(c.arquivo.ImportacaoNfe());
  EXPECT_EQ(c.arquivo.GetCNPJ(), "11222333000181");
  EXPECT_TRUE(c.arquivo.GetSemFechamento());
  Carregado pessoa({linha0000("", "11144477735", "ABC-1")});
  // With the CNPJ field empty, GetCNPJ returns the CPF; with both empty, an empty string.
  EXPECT_EQ(pessoa.arquivo.GetCNPJ(), "11144477735");
  EXPECT_FALSE(pessoa.arquivo.ImportacaoNfe());
  Carregado ninguem({linha0000("", "", "x")});
  EXPECT_EQ(ninguem.arquivo.GetCNPJ(), "");
}

TEST(TArquivoSpedQV, SemLinhasLancaErroDefinido) {
  std::vector<std::string> nada;
  TArquivoSpedQV a;
  EXPECT_THROW(a.Carregar(nada), EListError);
}

TEST(TArquivoSpedQV, TipoDeMovimentoPelaUltimaAnotacao) {
  const std::string z = linha0000("11222333000181", "", "1");
  // Order matters here. With _QV_800_ ahead of D500 the type is kRendimentosPagos, with D500 first
  // it is kCompras. 1300 after the inventory lines wins over them, and 1601 wins over an earlier
  // 1600. 1310 and 1370 without their parent lines leave the type at kCompras.
  const struct {
    std::vector<std::string> linhas;
    int tipo;
  } casos[] = {
      {{z, "|_QV_800_|", "|D500|1|"}, TArquivoSpedQV::kRendimentosPagos},
      {{z, "|D500|1|", "|_QV_800_|"}, TArquivoSpedQV::kCompras},
      {{z, "|H005|31032024|0|01|", "|H010|X|", "|1300|X|"}, TArquivoSpedQV::kMovimentoCombustivel},
      {{z, "|1350|1|"}, TArquivoSpedQV::kBombas},
      {{z, "|1601|P|"}, TArquivoSpedQV::kPagamentosEletronicos},
      {{z, "|1600|P|1,00|2,00|"}, TArquivoSpedQV::kOperacoesCartao},
      {{z, "|1600|P|", "|1601|P|"}, TArquivoSpedQV::kPagamentosEletronicos},
      {{z, "|H020|1|"}, TArquivoSpedQV::kInventario},
      {{z, "|1310|1|", "|1370|1|"}, TArquivoSpedQV::kCompras},
  };
  for (const auto& caso : casos) {
    Carregado c(caso.linhas);
    EXPECT_EQ(c.arquivo.GetTipoMovimento(), caso.tipo) << caso.linhas[1];
  }
}

TEST(TArquivoSpedQV, DocumentosEOutrosDocumentos) {
  const std::string z = linha0000("11222333000181", "", "1");
  // For D100 the fifth field decides: 67 counts as a document, while 57 and even the non-numeric
  // XX count as other documents.
  Carregado modelo67({z, "|D100|0|0|P1|67|00|1||1|||01032024|||||||||||||4205407|4205407||"});
  EXPECT_TRUE(modelo67.arquivo.GetPossuiDocumentos());
  EXPECT_FALSE(modelo67.arquivo.GetPossuiOutrosDocumentos());
  Carregado outro({z, "|D100|0|0|P1|57|00|1|||"});
  EXPECT_FALSE(outro.arquivo.GetPossuiDocumentos());
  EXPECT_TRUE(outro.arquivo.GetPossuiOutrosDocumentos());
  Carregado texto({z, "|D100|0|0|P1|XX|"});
  EXPECT_TRUE(texto.arquivo.GetPossuiOutrosDocumentos());
  Carregado caixa({z, "|C400|2D|ECF|1|"});
  EXPECT_EQ(caixa.arquivo.GetIND_OPER(), 1);
  EXPECT_TRUE(caixa.arquivo.GetPossuiOutrosDocumentos());
  Carregado energia({z, "|C500|0|0|P1|06|00|"});
  EXPECT_TRUE(energia.arquivo.GetPossuiOutrosDocumentos());
  EXPECT_EQ(energia.arquivo.GetIND_OPER(), 0);
}

TEST(TArquivoSpedQV, ListaDeIgnorados) {
  for (const char* c : {"9900", "9990", "1010", "1990", "E100", "G110", "C700", "C800", "D695", "0001", "C190",
                        "C490", "H990", "1400", "0600", "9"})
    EXPECT_TRUE(TArquivoSpedQV::RegistroIgnorado(c)) << c;
  for (const char* c : {"9999", "1300", "1601", "1600", "C100", "", "QV100", "0201"})
    EXPECT_FALSE(TArquivoSpedQV::RegistroIgnorado(c)) << c;
  Carregado c({linha0000("11222333000181", "", "1"), "|9900|0000|1|", "|QV100|1|", "|0201|1|", "|1600|1|", ""});
  EXPECT_EQ(c.arquivo.GetRegistro(1)->GetCodigoRegistro(), "9900");
  EXPECT_EQ(c.arquivo.GetRegistro(1)->GetNumeroLinha(), 1);
  // These codes match no register: QV100 lacks the underscores of _QV_100_, 0201 lacks the family
  // mark, and the last line is empty. Each still takes its place in the list, so index and line
  // stay in step.
  for (int i : {2, 3, 5}) EXPECT_EQ(c.arquivo.GetRegistro(i)->GetCodigoRegistro(), "????") << i;
  // Card operations have a register of their own in the family.
  EXPECT_EQ(c.arquivo.GetRegistro(4)->GetCodigoRegistro(), "1600");
}

TEST(TArquivoSpedQV, CadastroDeObservacoesComparaCaixa) {
  // The codes must match in case: obs1 does not find OBS1 and is reported, while the D195 with
  // OBS1 finds it and so keeps the first 0460 from being reported as unused.
  Carregado c({linha0000("11222333000181", "", "1"), "|0460|OBS1|Texto|", "|0460|OBS2|Texto|",
               "|D195|obs1|complemento|", "|D195|OBS1|complemento|", "|9999|5|"});
  c.arquivo.ValidarEstrutura();
  std::vector<std::string> textos;
  for (const auto& m : c.arquivo.GetMensagens())
    if (m->GetRegistro() == "0460" || m->GetRegistro() == "D195") textos.push_back(m->GetRegistro() + " " + m->GetMensagem());
  EXPECT_NE(std::find(textos.begin(), textos.end(),
                      "0460 Cadastro não referenciado em nenhum outro registro no arquivo"),
            textos.end());
  EXPECT_NE(std::find(textos.begin(), textos.end(),
                      "D195 O valor do campo 2 COD_OBS não foi encontrado em sua referência (Registro: 0460, Campo: 2)."),
            textos.end());
  EXPECT_EQ(std::count_if(textos.begin(), textos.end(),
                          [](const std::string& t) { return t.rfind("0460 Cadastro", 0) == 0; }),
            1);  // OBS1 is referenced, OBS2 is not
}

// The family's registers hold only extension fields: their participant is looked up too.
TEST(TArquivoSpedQV, RendimentoPagoComParticipanteSemCadastro) {
  Carregado c({linha0000("11222333000181", "", "1"), "|0150|P1|Fulano|1058|", "|_QV_800_|P1|",
               "|_QV_800_|P2|", "|9999|4|"});
  c.arquivo.ValidarEstrutura();
  std::vector<int> linhas;
  for (const auto& m : c.arquivo.GetMensagens())
    if (m->GetMensagem() == "Não possui valor referenciado em seu cadastro (Registro: 0150, Campo: 2).")
      linhas.push_back(m->GetLinha());
  EXPECT_EQ(linhas, std::vector<int>{3});
}

TEST(TArquivoSpedQV, InserirLinhaDeRegistroDaFamilia) {
  Carregado c({linha0000("11222333000181", "", "1"), "|9999|2|"});
  c.arquivo.InserirLinha("QV0201", "ignorada", 1);
  ASSERT_EQ(c.arquivo.GetQuantidadeRegistros(), 3);
  EXPECT_EQ(c.arquivo.GetRegistro(1)->GetCodigoRegistro(), "QV0201");
  // The 9999 now stands at index 2 but carries line number 3, so after an insertion the number
  // cannot serve as an index.
  EXPECT_EQ(c.arquivo.GetRegistro(2)->GetNumeroLinha(), 3);
}

TEST(TArquivoSpedQV, ArquivoComChaveCarregaEConfere) {
  const TPalavrasChave palavras = palavrasChaveTeste();
  std::vector<std::string> original = {linha0000("11222333000181", "", "ID-77"), "|0150|P1|Fulano|1058|", "|1601|P1|P1|10,00|",
                                       "|9999|4|"};
  std::string texto = gerarArquivoComChave(original, palavras);
  // LF-only line ends are the same text for the key.
  std::string soLf;
  for (char ch : texto)
    if (ch != '\r') soLf.push_back(ch);
  for (const std::string& conteudo : {texto, soLf}) {
    std::vector<std::string> linhas;
    std::string chave;
    ASSERT_TRUE(separarLinhaChave(conteudo, linhas, chave));
    TArquivoSpedQV a;
    a.Carregar(linhas);
    EXPECT_EQ(a.GetID_UNICO(), "ID-77");
    // Checked after the load, which shows that Carregar leaves the lines as the key needs them.
    EXPECT_TRUE(verificarChaveArquivo(linhas, chave, palavras));
    EXPECT_FALSE(a.GetSemFechamento());
    EXPECT_EQ(a.GetTipoMovimento(), TArquivoSpedQV::kPagamentosEletronicos);
    EXPECT_EQ(a.GetQuantidadeRegistros(), 4);
    // One trailing space is enough to break the key.
    linhas[1] += " ";
    EXPECT_FALSE(verificarChaveArquivo(linhas, chave, palavras));
  }
}

TEST(TArquivoSpedQV, FabricaDaFamiliaAntesDaEfd) {
  // The comparison is exact, order included, so a register added to or moved within the factory
  // table must be changed here too.
  const std::string ordem =
      "0150 0190 0200 0206 0220 0400 0450 0460 A100 A170 C100 C101 C110 C111 C112 C113 C114 C115 C120 C160 C165 "
      "C170 C171 C173 C174 C175 C176 C177 C178 C179 C195 C197 C300 C310 C320 C321 C350 C370 C400 C405 C420 C425 "
      "C460 C470 C500 C510 C600 C601 C610 D100 D101 D110 D120 D130 D140 D150 D160 D161 D162 D170 D180 D195 D197 "
      "D300 D301 D310 D350 D355 D365 D370 D400 D410 D411 D500 D510 D530 H005 H010 H020 _QV_0201_ _QV_100_ "
      "_QV_200_ _QV_210_ _QV_300_ _QV_400_ _QV_500_ _QV_600_ _QV_610_ _QV_700_ _QV_800_ _QV_810_ 1300 1310 1320 "
      "1350 1360 1370 1600 1601 9999";
  std::string tabela;
  for (const auto& f : tabelaFabricaSpedQV()) tabela += (tabela.empty() ? "" : " ") + std::string(f.codigo);
  EXPECT_EQ(tabela, ordem);
  TArquivoSpedQV a;
  std::string anterior;
  for (const auto& f : tabelaFabricaSpedQV()) {
    std::string codigo = f.codigo;
    // The line holds nothing but the code, so each class must also accept a line that ends right
    // there.
    auto r = a.CriarRegistro(codigo, "|" + codigo + "|", 9);
    std::string esperado;
    for (char ch : codigo)
      if (ch != '_') esperado.push_back(ch);
    EXPECT_EQ(r->GetCodigoRegistro(), esperado);
    EXPECT_EQ(r->GetNumeroLinha(), 9);
    // The name from typeid depends on the compiler, so the class name is only searched for within
    // it. The prefix already ends in QV, so a leading QV is cut from the code: _QV_0201_ gives
    // QV0201, then TSpedQV0201, while 0150 gives TSpedQV0150.
    EXPECT_NE(std::string(typeid(*r).name()).find("TSpedQV" + esperado.substr(esperado.rfind("QV") == 0 ? 2 : 0)),
              std::string::npos)
        << codigo;
  }
  // A family register is built wherever it stands, also out of its group.
  EXPECT_EQ(a.CriarRegistro("_QV_610_", "|_QV_610_|", 3)->GetCodigoRegistro(), "QV610");
  EXPECT_EQ(a.CriarRegistro("C172", "|C172|", 3)->GetCodigoRegistro(), "C172");  // EFD class
}

}  // namespace
