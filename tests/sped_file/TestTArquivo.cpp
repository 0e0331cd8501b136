#include <gtest/gtest.h>

#include <limits>

#include "TArquivoIcms1.h"
#include "TRegistroIgnorado1.h"
#include "Classes1.h"

namespace {

// Small registers of this test: just enough layout to exercise the file model.
const TDescritorCampo kCampos0000[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Texto fixo contendo 0000."},
    {2, "COD_VER", TTipoCampo::Alfa, 0, 3, 3, 3, 0, "", 0, "Versão."},
    {3, "COD_FIN", TTipoCampo::Alfa, 0, 1, 1, 3, 0, "", 0, "Finalidade."},
    {4, "DT_INI", TTipoCampo::Alfa, 0, 8, 8, 3, 0, "", 0, "Início."},
    {5, "DT_FIM", TTipoCampo::Alfa, 0, 8, 8, 3, 0, "", 0, "Fim."},
    {6, "NOME", TTipoCampo::Alfa, 0, 1, 100, 3, 0, "", 0, "Nome."},
    {7, "CNPJ", TTipoCampo::Cnpj, 0, 14, 14, 3, 0, "", 0, "CNPJ."},
    {8, "CPF", TTipoCampo::Alfa, 0, 11, 11, 3, 0, "", 0, "CPF."},
    {9, "UF", TTipoCampo::Alfa, 0, 2, 2, 3, 0, "", 0, "UF."},
    {10, "IE", TTipoCampo::Alfa, 0, 1, 14, 3, 0, "", 0, "IE."},
    {11, "COD_MUN", TTipoCampo::Alfa, 0, 7, 7, 3, 0, "", 0, "Município."},
    {12, "IM", TTipoCampo::Alfa, 0, 1, 15, 3, 0, "", 0, "IM."},
    {13, "SUFRAMA", TTipoCampo::Alfa, 0, 9, 9, 3, 0, "", 0, "SUFRAMA."},
    {14, "IND_PERFIL", TTipoCampo::Alfa, 0, 1, 1, 3, 2, "", 0, "Perfil."},
    {15, "IND_ATIV", TTipoCampo::Alfa, 0, 1, 1, 3, 0, "", 0, "Atividade."},
};
const TCabecalhoRegistro kCab0000 = {"0000", 1, 1, "0", "", 15, "Abertura."};

const TDescritorCampo kCamposCadastro[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Registro."},
    {2, "CODIGO", TTipoCampo::Alfa, 0, 1, 60, 0, 0, "", 0, "Código."},
};
const TCabecalhoRegistro kCab0150 = {"0150", 6, 2, "0", "0000", 2, "Participante."};
const TCabecalhoRegistro kCab0190 = {"0190", 7, 2, "0", "0000", 2, "Unidade."};
const TCabecalhoRegistro kCab0200 = {"0200", 8, 2, "0", "0000", 2, "Item."};
const TCabecalhoRegistro kCab1601 = {"1601", 50, 2, "1", "0000", 2, "Instrumento."};
const TCabecalhoRegistro kCab9999 = {"9999", 90, 1, "9", "", 2, "Encerramento."};

const TDescritorCampo kCamposC100[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Registro."},
    {2, "IND_OPER", TTipoCampo::Alfa, 0, 1, 1, 0, 0, "", 0, "Operação."},
    {3, "COD_PART", TTipoCampo::Alfa, 0, 1, 60, 3, 0, "0150", 2, "Participante."},
    {4, "X", TTipoCampo::Alfa, 0, 0, 9, 3, 0, "", 0, "X."},
    {5, "X", TTipoCampo::Alfa, 0, 0, 9, 3, 0, "", 0, "X."},
    {6, "X", TTipoCampo::Alfa, 0, 0, 9, 3, 0, "", 0, "X."},
    {7, "X", TTipoCampo::Alfa, 0, 0, 9, 3, 0, "", 0, "X."},
    {8, "X", TTipoCampo::Alfa, 0, 0, 9, 3, 0, "", 0, "X."},
    {9, "CHV_NFE", TTipoCampo::Alfa, 0, 0, 44, 3, 0, "", 0, "Chave."},
};
const TCabecalhoRegistro kCabC100 = {"C100", 22, 2, "C", "0000", 9, "Documento."};

const TDescritorCampo kCamposC170[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Registro."},
    {2, "NUM_ITEM", TTipoCampo::Alfa, 0, 1, 3, 0, 0, "", 0, "Item."},
    {3, "COD_ITEM", TTipoCampo::Alfa, 0, 1, 60, 0, 0, "0200", 2, "Código do item."},
    {4, "UNID", TTipoCampo::Alfa, 0, 1, 6, 0, 0, "0190", 2, "Unidade."},
    {5, "SAIDA", TTipoCampo::Alfa, 0, 1, 6, 2, 0, "", 0, "Só na saída."},
};
const TCabecalhoRegistro kCabC170 = {"C170", 30, 3, "C", "C100", 5, "Item do documento."};

class RegTeste : public TReg {
 public:
  RegTeste(const TCabecalhoRegistro& c, const TDescritorCampo* campos, size_t n, const std::string& linha,
           TPeriodo* p, int32_t numero)
      : TReg(c, campos, n, linha, p, numero) {}
};

class RegC100 : public RegTeste {
 public:
  RegC100(const std::string& linha, TPeriodo* p, int32_t n, TStringList* refs0150)
      : RegTeste(kCabC100, kCamposC100, std::size(kCamposC100), linha, p, n) {
    refs0150->Add(GetCampo(2)->GetValor());
  }
  int32_t GetIND_OPER() override { return GetCampo(1)->GetValor() == "1" ? 1 : 0; }
};

class RegC170 : public RegTeste {
 public:
  RegC170(const std::string& linha, TPeriodo* p, int32_t n, TStringList* refs0200, TStringList* refs0190)
      : RegTeste(kCabC170, kCamposC170, std::size(kCamposC170), linha, p, n) {
    refs0200->Add(GetCampo(2)->GetValor());
    refs0190->Add(GetCampo(3)->GetValor());
  }
};

// The file of this test: builds 0000 from the first line and knows the test registers.
class ArquivoTeste : public TArquivoIcms {
 public:
  void CarregarLinhas() override {
    Registros.push_back(std::make_unique<RegTeste>(kCab0000, kCampos0000, std::size(kCampos0000),
                                                   (*GetLinhas())[0], GetPeriodo(), 0));
    TArquivoIcms::CarregarLinhas();
  }
  std::unique_ptr<TReg> CriarRegistro(const std::string& codigo, const std::string& linha, int32_t i) override {
    std::unique_ptr<TReg> r;
    auto cadastro = [&](const TCabecalhoRegistro& c) {
      return std::make_unique<RegTeste>(c, kCamposCadastro, std::size(kCamposCadastro), linha, GetPeriodo(), i);
    };
    if (codigo == "0150") r = cadastro(kCab0150);
    else if (codigo == "0190") r = cadastro(kCab0190);
    else if (codigo == "0200") r = cadastro(kCab0200);
    else if (codigo == "1601") r = cadastro(kCab1601);
    else if (codigo == "9999") r = cadastro(kCab9999);
    else if (codigo == "C100") r = std::make_unique<RegC100>(linha, GetPeriodo(), i, GetReferencias("0150"));
    else if (codigo == "C170")
      r = std::make_unique<RegC170>(linha, GetPeriodo(), i, GetReferencias("0200"), GetReferencias("0190"));
    else return TArquivoIcms::CriarRegistro(codigo, linha, i);
    AdicionarCadastro(*r);
    return r;
  }
  // The test C100 has only a few fields: the document checks are tested on their own.
  bool ValidarDocumento(int32_t, bool) override { return false; }
  bool ValidarEmissaoPropria(int32_t, bool) override { return false; }
};

struct Esperada {
  int linha;
  std::string registro, texto, campo;
  int tipo = 1;
};

std::vector<Esperada> mensagens(const TArquivo& a) {
  std::vector<Esperada> v;
  for (const auto& m : a.GetMensagens())
    v.push_back({m->GetLinha(), m->GetRegistro(), m->GetMensagem(), m->NomeCampo(), m->GetTipo()});
  return v;
}

void esperarMensagens(const TArquivo& a, const std::vector<Esperada>& esperadas) {
  auto obtidas = mensagens(a);
  ASSERT_EQ(obtidas.size(), esperadas.size());
  for (size_t i = 0; i < obtidas.size(); ++i) {
    EXPECT_EQ(obtidas[i].linha, esperadas[i].linha) << i;
    EXPECT_EQ(obtidas[i].registro, esperadas[i].registro) << i;
    EXPECT_EQ(obtidas[i].texto, esperadas[i].texto) << i;
    EXPECT_EQ(obtidas[i].campo, esperadas[i].campo) << i;
    EXPECT_EQ(obtidas[i].tipo, esperadas[i].tipo) << i;
  }
}

const std::string k0000 = "|0000|017|0|01032024|31032024|EMPRESA|11222333000181||SC|1|4205407|||a|1|";

TEST(TArquivoIcms, CadaLinhaDepoisDaPrimeiraViraUmRegistro) {
  std::vector<std::string> linhas = {k0000, "|0150|P1|", "|c100|0|", "C100|0|", "", "|C190|x|", "|9999|2|"};
  ArquivoTeste a;
  a.Carregar(linhas);
  ASSERT_EQ(a.GetQuantidadeRegistros(), 7);
  const char* codigos[] = {"0000", "0150", "????", "????", "????", "????", "9999"};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(a.GetRegistro(i)->GetCodigoRegistro(), codigos[i]);
    EXPECT_EQ(a.GetRegistro(i)->GetNumeroLinha(), i);
  }
  EXPECT_EQ(a.GetRegistro(5)->GetNivel(), 7);
  EXPECT_EQ(a.GetRegistro(5)->GetCampo(0)->GetValor(), "|C190|x|");
  EXPECT_EQ(a.GetChaves("0150")->Count(), 1);
  EXPECT_EQ(a.GetCNPJ(), "11222333000181");
  EXPECT_EQ(a.GetIND_PERFIL(), "A");
  EXPECT_THROW(a.GetRegistro(7), EListError);
  EXPECT_THROW(a.GetCampo(1, 2), EListError);

  ArquivoTeste vazio;
  EXPECT_THROW(vazio.GetCNPJ(), EListError);
  EXPECT_FALSE(vazio.PossuiErro());
  EXPECT_EQ(vazio.GetTotalMensagens(), 0);
  EXPECT_EQ(vazio.GetChaveDocumento(), "");
  EXPECT_EQ(vazio.GetPeriodo()->DT_INI, 0);
}

TEST(TArquivoIcms, CodigoDaLinha) {
  const std::pair<const char*, const char*> casos[] = {
      {"|C100|0|1|", "C100"}, {"C100|0|", "100"}, {"", ""}, {"|", ""}, {"|ABCDEFGHIJKL", "ABCDEFGHIJ"}, {"||", ""}};
  for (auto [linha, codigo] : casos) EXPECT_EQ(TArquivoIcms::CodigoDaLinha(linha), codigo) << linha;
}

TEST(TArquivoIcms, AliquotaDoTotalizador) {
  const struct {
    const char* codigo;
    bool ok;
    double aliquota;
  } casos[] = {{"T1700", true, 17.0}, {"01T1200", true, 12.0}, {"T170", true, 17.0}, {"T17", false, 0},
               {"t1700", false, 0},   {"CAN-O", false, 0},     {"F1", false, 0},      {"T0725", true, 7.25}};
  ArquivoTeste a;
  for (const auto& c : casos) {
    double aliquota = -1;
    EXPECT_EQ(a.ObterAliquotaTotalizador(c.codigo, aliquota), c.ok) << c.codigo;
    EXPECT_DOUBLE_EQ(aliquota, c.aliquota) << c.codigo;
  }
}

TEST(TArquivo, ValidarEstruturaNumaSoPassada) {
  std::vector<std::string> linhas = {
      k0000,                    // 0
      "|0150|P1|",              // 1
      "|0150|P2|",              // 2: nobody refers to it
      "|0190|UN|",              // 3
      "|0200|A1|",              // 4
      "|0200|a1|",              // 5: repeated, case ignored
      "|C100|1|p1||||||4224|",  // 6: exit document
      "|C170|1|A1|UN||",        // 7: SAIDA required on exit
      "|C170|2|ZZ|KG|x|",       // 8: two references without cadastre
      "|0190|KG2|",             // 9: back in block 0 after C: sequence
      "|1601|X|",               // 10
      "|1601|x|",               // 11: repeated
      "|XYZW|",                 // 12: unknown, after block 1
      "|9999|2|",               // 13
  };
  ArquivoTeste a;
  a.Carregar(linhas);
  a.ValidarEstrutura();
  const std::string semRef = "Cadastro não referenciado em nenhum outro registro no arquivo.";
  esperarMensagens(a, {
                          {2, "0150", semRef, "CODIGO"},
                          {5, "0200", "Não deve ter seu valor repetido dentre os registros 0200.", "CODIGO"},
                          {7, "C170", "É requerido.", "SAIDA"},
                          {8, "C170", "Não possui valor referenciado em seu cadastro (Registro: 0200, Campo: 2).",
                           "COD_ITEM"},
                          {8, "C170", "Não possui valor referenciado em seu cadastro (Registro: 0190, Campo: 2).",
                           "UNID"},
                          {9, "0190", semRef, "CODIGO"},
                          {11, "1601", "Não deve ter seu valor repetido dentre os registros 1601.", "CODIGO"},
                          {12, "", "Sequência de registros incorreta dentro do bloco 1.", ""},
                          {12, "????", "Registro não identificado.", ""},
                      });
  EXPECT_EQ(a.GetChaveDocumento(), "4224");
  EXPECT_TRUE(a.PossuiErro());
  // The total grows by the whole list each time a register ends with an error.
  EXPECT_EQ(a.GetTotalMensagens(), 1 + 2 + 3 + 5 + 6 + 7 + 9);
  EXPECT_TRUE(a.GetRegistro(5)->GetCampo(1)->GetErro());
  EXPECT_FALSE(a.GetRegistro(4)->GetErro());
  EXPECT_EQ(a.GetRegistro(7)->GetIND_OPER(), 1);
  EXPECT_EQ(a.GetRegistro(10)->GetIND_OPER(), 1);  // outside block 0: the document's
  EXPECT_EQ(a.GetRegistro(9)->GetIND_OPER(), 0);   // block 0 keeps its own
}

TEST(TArquivo, TotalDeMensagensParaNoMaiorValor) {
  // Each unknown line ends faulty with a message of its own (the first also
  // breaks the block sequence), so the k-th adds k + 1 to the total: 65,535 of
  // them would give 2,147,516,415, past the 32-bit limit.
  std::vector<std::string> linhas = {k0000};
  linhas.insert(linhas.end(), 65535, "|XYZW|");
  ArquivoTeste a;
  a.Carregar(linhas);
  a.ValidarEstrutura();
  ASSERT_EQ(a.GetMensagens().size(), 65536u);
  EXPECT_EQ(a.GetTotalMensagens(), std::numeric_limits<int32_t>::max());
}

TEST(TArquivo, HierarquiaPeloUltimoRegistroDeCadaNivel) {
  std::vector<std::string> linhas = {k0000, "|0150|P1|", "|C170|1|A1|UN||", "|C100|0|P1||||||1234|",
                                     "|C170|1|A1|UN||", "|0200|A1|", "|0190|UN|"};
  ArquivoTeste a;
  a.Carregar(linhas);
  a.ValidarEstrutura();
  // The first C170 hangs under no C100 (the last level-2 register is 0150), and
  // follows a block 0 register; the second one is in order.
  esperarMensagens(a, {
                          {2, "", "Sequência de registros incorreta dentro do bloco 0.", ""},
                          {2, "C170", "Hierarquia de registros incorreta.", ""},
                      });
  EXPECT_EQ(a.GetTotalMensagens(), 2);
}

TEST(TArquivo, InserirLinhaRenumeraELimparMensagens) {
  std::vector<std::string> linhas = {k0000};
  for (int i = 1; i < 10; ++i) linhas.push_back("|0150|P" + std::to_string(i) + "|");
  ArquivoTeste a;
  a.Carregar(linhas);
  a.InserirLinha("C100", "|C100|0|P3||||||1234|", 3);
  ASSERT_EQ(a.GetQuantidadeRegistros(), 11);
  EXPECT_EQ(a.GetRegistro(3)->GetCodigoRegistro(), "C100");
  for (int i = 3; i < 11; ++i) EXPECT_EQ(a.GetRegistro(i)->GetNumeroLinha(), i + 1);
  EXPECT_EQ(a.GetRegistro(2)->GetNumeroLinha(), 2);
  EXPECT_TRUE(a.GetReferencias("0150")->Contem("P3"));
  a.ValidarEstrutura();
  EXPECT_TRUE(a.PossuiErro());
  int total = a.GetTotalMensagens();
  a.LimparMensagens();
  EXPECT_FALSE(a.PossuiErro());
  EXPECT_EQ(a.GetTotalMensagens(), total);
  a.GetMensagens().push_back(std::make_unique<TMensagemValidacao>(0, "0150", 1, "aviso", "", 0));
  EXPECT_FALSE(a.PossuiErro());
}

TEST(TArquivo, AtualizarReferenciasRefazAsListas) {
  std::vector<std::string> linhas = {k0000, "|0150|P1|", "|C100|0|P1||||||1234|"};
  ArquivoTeste a;
  a.Carregar(linhas);
  a.GetReferencias("0150")->Add("OUTRO");
  a.AtualizarReferencias();
  EXPECT_EQ(a.GetReferencias("0150")->Count(), 1);
  EXPECT_TRUE(a.GetReferencias("0150")->Contem("P1"));
  EXPECT_EQ(a.GetCampo(2, 8)->GetValor(), "1234");
}

}  // namespace
