// The register walk of the common base: which registers reach the handler, where
// the walk stops, and the block-0 lists it builds.
#include <gtest/gtest.h>

#include "ApoioDocumentos.h"
#include "TColecaoMensagens1.h"
#include "TComum1.h"
#include "TDesmContabil1.h"

namespace {

// Notes every register that reaches the handler and every end of reading.
class ComumGravador : public TComum {
 public:
  using TComum::TComum;
  // The code is noted before the base class runs, so a register is on the list even if its
  // handling throws. The call to the base must stay: it builds the block-0 lists that other tests
  // look at.
  void ProcessarRegistro(TReg* registro) override {
    codigos.push_back(registro->GetCodigoRegistro());
    TComum::ProcessarRegistro(registro);
  }
  // Counts the calls so that tests can require exactly one end of reading, also for a file without
  // a closing register.
  void ConcluirLeitura() override { ++conclusoes; }

  std::vector<std::string> codigos;
  int conclusoes = 0;
};

// Loads the lines, then prepares and walks them in the constructor, so a test can go straight to
// the results. Inicializar comes before LerRegistros, as in the header tests.
struct Leitura {
  explicit Leitura(std::vector<std::string> linhas)
      : arquivo(std::move(linhas)), comum(arquivo.Registros(), &mensagens, nullptr) {
    comum.Inicializar();
    comum.LerRegistros();
  }
  // The order of these three members matters. The walker receives the registers and the address of
  // the messages, so both must be built before it and destroyed after it.
  ArquivoCarregado arquivo;
  TColecaoMensagens mensagens;
  ComumGravador comum;
};

// Returns the keys in the order the list holds them, so comparing with a vector checks the sorting
// as well as the content.
std::vector<std::string> chaves(TStringList* lista) {
  std::vector<std::string> r;
  for (int i = 0; i < lista->Count(); ++i) r.push_back(lista->Strings(i));
  return r;
}

TEST(Comum, ArquivoSemRegistrosDeDadosDeixaAsListasVaziasEGuardaAAbertura) {
  Leitura l({linha0000(), "|0001|0|", "|0990|3|", "|9999|4|"});
  // The opening register 0000 does not pass through the handler, yet its data is available below:
  // it is read apart from the walk.
  EXPECT_EQ(l.comum.codigos, std::vector<std::string>{"9999"});
  EXPECT_EQ(l.comum.conclusoes, 1);
  EXPECT_EQ(l.comum.GetCNPJ(), "11222333000181");
  EXPECT_EQ(l.comum.GetDataEntradaSaida(), "01012023");
  // The identifier goes to the message collection given to the walker, which the test owns and can
  // read directly.
  EXPECT_EQ(l.mensagens.GetIdentificador(), "ID-1");
  for (TStringList* lista : {l.comum.GetParticipantes(), l.comum.GetUnidades(), l.comum.GetCodigosItem(),
                             l.comum.GetCodigosCombustivel(), l.comum.GetFatoresConversao(),
                             l.comum.GetAjustesSimplesNacional(), l.comum.GetPosicoesParticipantes()})
    EXPECT_EQ(lista->Count(), 0);
}

TEST(Comum, AberturaSemCnpjGuardaOCpf) {
  // The CNPJ is left empty and the CPF takes its place in the same getter.
  Leitura l({linha0000("", "12345678909"), "|9999|2|"});
  EXPECT_EQ(l.comum.GetCNPJ(), "12345678909");
}

// The first block-9 register is still handled and then the walk stops: with 9001 first, neither
// 9900 nor 9999 is seen. A file without block 9 is simply read to its end.
TEST(Comum, APrimeiraLinhaDoBloco9EncerraALeitura) {
  const struct {
    const char* caso;
    std::vector<std::string> linhas;
    std::vector<std::string> lidos;
  } casos[] = {
      {"9999 e nada depois", {"|0190|UN|Unidade|", "|9999|3|", "|0190|KG|Quilo|"}, {"0190", "9999"}},
      {"9001 antes do 9999", {"|9001|0|", "|9900|0000|1|", "|9999|4|"}, {"9001"}},
      {"bloco 1 e aberturas sem pulo", {"|1001|0|", "|1990|2|", "|9999|4|"}, {"1001", "1990", "9999"}},
      {"aberturas e fechamentos pulados",
       {"|C001|0|", "|C990|2|", "|D001|0|", "|D990|2|", "|H001|0|", "|H990|2|", "|A001|0|", "|A990|2|",
        "|9999|10|"},
       {"9999"}},
      {"sem registro de fechamento", {"|0190|UN|Unidade|"}, {"0190"}},
  };
  for (const auto& c : casos) {
    // Each file starts with the opening register, which is absent from the expected lists because
    // it never reaches the handler.
    std::vector<std::string> linhas = {linha0000()};
    linhas.insert(linhas.end(), c.linhas.begin(), c.linhas.end());
    Leitura l(linhas);
    EXPECT_EQ(l.comum.codigos, c.lidos) << c.caso;
    EXPECT_EQ(l.comum.conclusoes, 1) << c.caso;
  }
}

// Despite the function's name, G110 is also in the skipped set. The second list holds codes that
// look alike but are not skipped, such as 1001, 1990 and B001.
TEST(Comum, RegistrosDoBlocoGEAberturasNuncaChegamAoTratamento) {
  for (const char* codigo : {"0001", "0990", "A001", "A990", "C001", "C990", "D001", "D990", "H001", "H990", "G110",
                             "G990"})
    EXPECT_TRUE(TComum::EhAberturaFechamentoBloco(codigo)) << codigo;
  for (const char* codigo : {"1001", "1990", "9001", "9900", "9990", "9999", "0000", "C100", "B001"})
    EXPECT_FALSE(TComum::EhAberturaFechamentoBloco(codigo)) << codigo;
}

TEST(Comum, CadastrosDoBloco0FormamAsListasComOPrimeiroDeCadaChave) {
  Leitura l({linha0000(),
             "|0206|320102001|",            // before any 0200: empty item code
             "|_QV_0201_|2|1|99|0|1|",       // likewise
             linha0150("P1", "12345678000195"),
             linha0150("P2", "", "12345678909"),
             linha0150("P3", ""),            // neither CNPJ nor CPF: only its position
             "|0190|UN|Unidade|",
             "|0190|un|Repetida|",          // keys ignore case: the first stays
             linha0200("A1", "Primeiro"),
             linha0200("A1", "Segundo"),
             "|0206|320102002|",
             "|0220|CX|12|",
             "|_QV_0201_|1|0|0|1|0|",
             linha0200("", "Sem codigo"),   // keeps the current item code
             "|0206|320102003|",
             "|9999|16|"});
  auto& comum = l.comum;
  // The key is the CNPJ, or the CPF when there is no CNPJ; P3 has neither and is left out.
  EXPECT_EQ(chaves(comum.GetParticipantes()), (std::vector<std::string>{"12345678000195", "12345678909"}));
  // Positions count from the opening as 0, so P1, the fourth line, is at 3. P3 is listed here even
  // without a document number.
  EXPECT_EQ(chaves(comum.GetPosicoesParticipantes()), (std::vector<std::string>{"3", "4", "5"}));
  ASSERT_EQ(chaves(comum.GetUnidades()), std::vector<std::string>{"UN"});
  EXPECT_EQ(TComum::CampoTexto(static_cast<TReg*>(comum.GetUnidades()->Objects(0)), 2), "Unidade");
  // The empty key comes first although its 0200 is later in the file, so this list is sorted. Of
  // the two A1 lines the first is kept, hence "Primeiro".
  ASSERT_EQ(chaves(comum.GetCodigosItem()), (std::vector<std::string>{"", "A1"}));
  EXPECT_EQ(TComum::CampoTexto(static_cast<TReg*>(comum.GetCodigosItem()->Objects(1)), 2), "Primeiro");
  EXPECT_EQ(comum.GetItemAtual(), "A1");
  // The fuel code after the empty 0200 goes to A1 again, a duplicate key: the first stays.
  ASSERT_EQ(chaves(comum.GetCodigosCombustivel()), (std::vector<std::string>{"", "A1"}));
  EXPECT_EQ(TComum::CampoTexto(static_cast<TReg*>(comum.GetCodigosCombustivel()->Objects(1)), 1), "320102002");
  EXPECT_EQ(chaves(comum.GetFatoresConversao()), std::vector<std::string>{"CX"});

  TStringList* ajustes = comum.GetAjustesSimplesNacional();
  ASSERT_EQ(chaves(ajustes), (std::vector<std::string>{"", "A1"}));  // file order, unsorted
  auto* primeiro = static_cast<TAjusteSimplesNacional*>(ajustes->Objects(0));
  EXPECT_EQ(primeiro->GetCLAS_SN(), 2);
  EXPECT_EQ(primeiro->GetIMP_SN(), 1);
  EXPECT_EQ(primeiro->GetTIP_SN(), 99);
  EXPECT_EQ(primeiro->GetALIQ_PIS_MONO(), 0);
  EXPECT_EQ(primeiro->GetALIQ_COFINS_MONO(), 1);
  auto* segundo = static_cast<TAjusteSimplesNacional*>(ajustes->Objects(1));
  // The second line has the PIS and COFINS flags the other way round from the first, 1 and 0
  // against 0 and 1, so swapped fields would show.
  EXPECT_EQ(segundo->GetALIQ_PIS_MONO(), 1);
  EXPECT_EQ(segundo->GetALIQ_COFINS_MONO(), 0);
}

// Positions are kept as text, so "10" sorts before "2". With a repeated code, the search returns
// the first in that order, which here is the later line of the file.
TEST(Comum, ParticipanteEBuscadoNaOrdemDeTextoDasPosicoes) {
  std::vector<std::string> linhas = {linha0000(), "|0190|UN|Unidade|", linha0150("P1", "11111111000191")};
  // Seven filler lines take positions 3 to 9 and put the second P1 exactly at 10. With one fewer
  // it would be at 9, after "2", and the search would find the first P1 instead.
  for (int i = 0; i < 7; ++i) linhas.push_back("|0190|U" + std::to_string(i) + "|Unidade|");
  linhas.push_back(linha0150("P1", "22222222000191"));  // position 10, before "2" in text order
  linhas.push_back(linha0150("P9", "33333333000191"));
  linhas.push_back("|9999|13|");
  Leitura l(linhas);
  EXPECT_EQ(chaves(l.comum.GetPosicoesParticipantes()), (std::vector<std::string>{"10", "11", "2"}));
  TReg* achado = l.comum.BuscarParticipante("P1");
  ASSERT_NE(achado, nullptr);
  EXPECT_EQ(TComum::CampoTexto(achado, 4), "22222222000191");
  EXPECT_NE(l.comum.BuscarParticipante("P9"), nullptr);
  EXPECT_EQ(l.comum.BuscarParticipante("p9"), nullptr);  // codes compare exactly
  EXPECT_EQ(l.comum.BuscarParticipante("P5"), nullptr);
}

// These readers take a register and a field position, with the register code itself at position 0.
TEST(Comum, LeitoresDeCampoPorPosicao) {
  ArquivoCarregado a({linha0000(), linha0200("A1", "Refrigerante 2L"), "|9999|3|"});
  TReg* r0000 = a.arquivo.GetRegistro(0);
  TReg* r0200 = a.arquivo.GetRegistro(1);
  EXPECT_EQ(TComum::CampoTexto(r0200, 2), "Refrigerante 2L");
  // The third argument limits the length: 5 keeps "Refri".
  EXPECT_EQ(TComum::CampoTexto(r0200, 2, 5), "Refri");
  EXPECT_EQ(TComum::CampoString(r0200, 0), "0200");
  EXPECT_EQ(TComum::CampoTexto(r0000, 1001), "ID-1");
  EXPECT_EQ(TComum::CampoInteiro(r0000, 3), 20230101);  // a date field reads AAAAMMDD
  // Text that is not a number raises an exception in both numeric readers, so a wrong position is
  // not silently read as zero.
  EXPECT_THROW(TComum::CampoInteiro(r0200, 2), Exception);
  EXPECT_THROW(TComum::CampoDouble(r0200, 2), Exception);
  // A position beyond the fields of the register raises EListError instead of giving empty text.
  EXPECT_THROW(TComum::CampoTexto(r0200, 99), EListError);
}

}  // namespace
