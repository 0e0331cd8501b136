// The code tables of the company data: what each loader lists, the dated
// company tables in effect, the lookups and the tables that are missing.
#include <algorithm>

#include "ApoioDadosBase.h"
#include "Arquivos1.h"

namespace {

using namespace apoio_dados;

// Carregar is left to each test, which first writes the tables it is about and then loads. Tests
// that try several sets of records build a new TDadosBase for each one, so that nothing read for
// the case before can answer for the next.
class TabelasCodigo : public TesteDadosBase {
 public:
  void SetUp() override {
    TesteDadosBase::SetUp();
    TEmpresaKesh e;
    e.uf = "SC";
    // The leading zero is deliberate: the municipality test stores both 8105 and 08105, and both
    // have to match this company.
    e.codigoMunicipio = "08105";
    // A value other than 0 turns SPED generation on, which the adjustment table needs in order to
    // be read. It is also the value that stays when no dated parameter applies.
    e.parametroSped = 1;
    GravarEmpresaMinima(e);
  }
};

TEST_F(TabelasCodigo, ListasSimplesAchamENaoAcham) {
  kesh_.GravarCfop(Base(), {{5102, 0}, {5405, 1}, {1102, 0}, {5102, 0}});
  // Codes are listed without leading zeros: 00 becomes 0 and 060 becomes 60. The text looked up is
  // not changed in the same way, so asking for 060 finds nothing while 60 does.
  kesh_.GravarCstIcms(Base(), {"00", "0", "060", "41"});
  kesh_.GravarCstIpi(Base(), {"50", "099"});
  // Units compare without regard to case, but every character counts: kg. is found as KG. and not
  // as KG, and UN with a trailing space is not found.
  kesh_.GravarUnidades(Empresa(), {{"UN", "Unidade"}, {"kg.", "Quilo"}, {"CX", "Caixa"}});
  ASSERT_EQ(Carregar(), resultado::kGravado);

  struct Caso {
    // A pointer to member lets one table of cases drive the four lookups, which share this
    // signature.
    bool (TDadosBase::*existe)(const std::string&) const;
    const char* codigo;
    bool achado;
  };
  const Caso casos[] = {
      {&TDadosBase::ExisteCfop, "5102", true},     {&TDadosBase::ExisteCfop, "1102", true},
      {&TDadosBase::ExisteCfop, "5405", false},    // its byte 115 is set
      {&TDadosBase::ExisteCfop, "05102", false},   {&TDadosBase::ExisteCfop, "", false},
      {&TDadosBase::ExisteCstIcms, "0", true},     {&TDadosBase::ExisteCstIcms, "00", false},
      {&TDadosBase::ExisteCstIcms, "60", true},    {&TDadosBase::ExisteCstIcms, "060", false},
      {&TDadosBase::ExisteCstIcms, "41", true},    {&TDadosBase::ExisteCstIcms, "50", false},
      {&TDadosBase::ExisteCstIpi, "50", true},     {&TDadosBase::ExisteCstIpi, "99", true},
      {&TDadosBase::ExisteCstIpi, "0", false},     {&TDadosBase::ExisteUnidade, "un", true},
      {&TDadosBase::ExisteUnidade, "UN", true},    {&TDadosBase::ExisteUnidade, "KG.", true},
      {&TDadosBase::ExisteUnidade, "KG", false},   {&TDadosBase::ExisteUnidade, "UN ", false},
  };
  for (const auto& c : casos) EXPECT_EQ((dados_.get()->*c.existe)(c.codigo), c.achado) << c.codigo;
}

// A1 and a1 are the same code for the lookup, so products 10 and 30 compete and the first in the
// file, 10, is given for both spellings. A product number of 0 means that the code was not found.
TEST_F(TabelasCodigo, ProdutosPeloCodigoOPrimeiroVale) {
  kesh_.GravarProdutos(Empresa(), {{10, "A1"}, {20, "B2"}, {30, "a1"}, {40, "C3"}});
  // The table was written through the engine with every index of the catalogue.
  for (const char* indice : {"P01", "P02", "P03", "P04", "P05", "P06"})
    EXPECT_TRUE(arquivoExiste(kesh_.Pasta(Empresa()) + "PRDSVN." + indice)) << indice;
  ASSERT_EQ(Carregar(), resultado::kGravado);
  EXPECT_EQ(dados_->BuscaProduto("A1"), 10u);
  EXPECT_EQ(dados_->BuscaProduto("a1"), 10u);
  EXPECT_EQ(dados_->BuscaProduto("C3"), 40u);
  EXPECT_EQ(dados_->BuscaProduto("Z9"), 0u);
  EXPECT_EQ(dados_->BuscaProduto(""), 0u);
}

TEST_F(TabelasCodigo, MunicipiosPeloIbgeEPelasChaves) {
  // The IBGE code is kept by its digits, so 42-05407 is found as 4205407 and no longer under the
  // stored text.
  kesh_.GravarMunicipios(Base(), {{"SC", "8105", "S1", "FLORIANOPOLIS", "42-05407"},
                                  {"SP", "7107", "S2", "SAO PAULO", "3550308"},
                                  {"SC", "08105", "S3", "OUTRA", "4200000"},  // also matches the company
                                  {"PR", "8105", "S4", "MESMO CODIGO", "4100000"}});
  ASSERT_EQ(Carregar(), resultado::kGravado);
  TMunicipio* m = dados_->BuscaMunicipio("4205407");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetNome(), "FLORIANOPOLIS");
  EXPECT_EQ(m->GetCodigo(), "8105");
  EXPECT_EQ(m->GetCodigoSecundario(), "S1");
  EXPECT_EQ(m->GetUF(), "SC");
  EXPECT_EQ(dados_->BuscaMunicipio("42-05407"), nullptr);
  EXPECT_EQ(dados_->ObterNomeMunicipio("3550308"), "SAO PAULO");
  // An unknown code gives an empty text from the three Obter methods, where BuscaMunicipio gives a
  // null pointer.
  EXPECT_EQ(dados_->ObterNomeMunicipio("1"), "");
  EXPECT_EQ(dados_->ObterCodigoMunicipio("3550308"), "7107");
  EXPECT_EQ(dados_->ObterCodigoMunicipioSecundario("3550308"), "S2");
  EXPECT_EQ(dados_->ObterCodigoMunicipio(""), "");
  EXPECT_EQ(dados_->ObterCodigoMunicipioSecundario("9"), "");
  // A municipality answers to its IBGE digits alone, and to its UF followed by the name, the IBGE
  // digits or the KESH code. Case does not matter, as the two spellings of the name show.
  for (const char* chave : {"4205407", "SCFLORIANOPOLIS", "scflorianopolis", "SC4205407", "SC8105", "SP7107"})
    EXPECT_TRUE(dados_->ExisteMunicipio(chave)) << chave;
  // The name alone is not a key, and SP8105 joins a code to a UF that has no such record.
  for (const char* chave : {"FLORIANOPOLIS", "SP8105", "42-05407", ""})
    EXPECT_FALSE(dados_->ExisteMunicipio(chave)) << chave;
  // The company's code and UF match two records: the last one wins.
  EXPECT_EQ(dados_->GetEmpresa()->GetCodigoIbgeMunicipio(), "4200000");
}

TEST_F(TabelasCodigo, TextosDoMunicipioCortadosNaSala) {
  const std::string nome(75, 'N');
  // Every text is longer than its room: 75 letters of name are cut to 60, the 12 digits of the
  // code to 9 and the 10 letters of the second code to 9. The UF has a space on each side, which
  // GetUF drops.
  kesh_.GravarMunicipios(Base(), {{" SC ", "123456789012", "ABCDEFGHIJ", nome, "1"}});
  ASSERT_EQ(Carregar(), resultado::kGravado);
  TMunicipio* m = dados_->BuscaMunicipio("1");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetNome(), std::string(60, 'N'));
  EXPECT_EQ(m->GetCodigo(), "123456789");
  EXPECT_EQ(m->GetCodigoSecundario(), "ABCDEFGHI");
  EXPECT_EQ(m->GetUF(), "SC");
  // The keys keep the UF as stored.
  EXPECT_TRUE(dados_->ExisteMunicipio(" SC 1"));
  EXPECT_FALSE(dados_->ExisteMunicipio("SC1"));
}

TEST_F(TabelasCodigo, AjustesSoParaEmpresaComSped) {
  // The repeated code keeps its first type, 0, and not the later 5.
  kesh_.GravarAjustes(Base(), {{"SC10000001", 0}, {"SC20000002", 11}, {"SC10000001", 5}});
  ASSERT_EQ(Carregar(), resultado::kGravado);
  EXPECT_EQ(dados_->TipoAjusteIcms("SC10000001"), 0);
  EXPECT_EQ(dados_->TipoAjusteIcms("SC20000002"), 11);
  // A listed code may well have type 0, so a code that is not listed needs a value of its own.
  EXPECT_EQ(dados_->TipoAjusteIcms("SC99999999"), TDadosBase::kAjusteNaoListado);
  EXPECT_TRUE(dados_->ExisteAjusteIcms("SC20000002"));
  EXPECT_FALSE(dados_->ExisteAjusteIcms("SC99999999"));

  // A company without SPED generation never reads them.
  GravarEmpresaMinima(TEmpresaKesh{.parametroSped = 0});
  // The file still holds SC20000002 and only the company's parameter changed, so a new object that
  // does not find the code shows that the table was skipped.
  dados_ = std::make_unique<TDadosBase>(colecao_.get());
  ASSERT_EQ(Carregar(), resultado::kGravado);
  EXPECT_EQ(dados_->TipoAjusteIcms("SC20000002"), TDadosBase::kAjusteNaoListado);
  EXPECT_FALSE(dados_->ExisteAjusteIcms("SC20000002"));
}

TEST_F(TabelasCodigo, TabelasAusentesComMensagemELog) {
  // An empty rates file is enough to keep a message about missing federal rates out of the exact
  // list compared below.
  kesh_.GravarAliquotas(Empresa(), {});
  // The adjustment file exists but KESH holds it exclusively: not a missing
  // one, the file waits for it with its line.
  kesh_.GravarAjustes(Base(), {{"X", 1}});
  const std::string ajustes = kesh_.Pasta(Base()) + "CAJSPED.PD";
  TArquivoCompartilhado kesh;
  // This handle plays the other program and stays open until the test ends, so the load meets the
  // lock.
  ASSERT_TRUE(kesh.Abrir(ajustes, TAcessoArquivo::LeituraEscrita, TCompartilhamento::Exclusivo, false));
  // The held table alone decides this result; a table that is merely missing leaves a message and
  // still lets the load end in kGravado.
  ASSERT_EQ(Carregar(), resultado::kTabelasNaoAbertas);
  const std::string retido = "Tabela inacessível: o arquivo '" + ajustes + "' não pode ser lido. Erro: " +
                             textoErro(kErroCompartilhamento) + ". Outro programa o mantém aberto. O arquivo será "
                             "processado novamente quando a tabela for corrigida.";
  // Units and products are reported with kind 0, the others with kind 1. The text about the held
  // file is cut to kMaximoMensagem here, while the log below must contain it whole.
  EXPECT_EQ(Mensagens(), (TMensagens{{1, "Cadastro de 'CFOP' não encontrado no KESH"},
                                     {1, "Cadastro de 'CST-ICMS' não encontrado no KESH"},
                                     {1, "Cadastro de 'CST-IPI' não encontrado no KESH"},
                                     {1, "Cadastro de 'Municipios' não encontrado no KESH"},
                                     {0, "Cadastro de 'Unidades' não encontrado no KESH"},
                                     {0, "Cadastro de 'Produtos' não encontrado no KESH"},
                                     {1, cortarMensagem(retido, TColecaoMensagens::kMaximoMensagem)}}));
  const std::string log = Log();
  // The list needs a single element type, so retido goes in as c_str() beside the literals, and
  // each entry becomes a string for the search.
  for (std::string linha : {"Nao consegue carregar dados de CFOP", "Nao consegue carregar dados de CST-ICMS",
                            "Nao consegue carregar dados de CST-IPI", "Nao consegue carregar dados dos Municipios",
                            "Nao consegue carregar dados das Unidades", retido.c_str()})
    EXPECT_NE(log.find(linha), std::string::npos) << linha;
  EXPECT_NE(log.find("Nao consegue carregar dados dos Produtos '" + kesh_.Pasta(Empresa()) + "PRDSVN.PD'"),
            std::string::npos);
  // Lookups in tables that were not loaded answer as for an unknown code.
  EXPECT_FALSE(dados_->ExisteCfop("5102"));
  EXPECT_EQ(dados_->BuscaProduto("A"), 0u);
  EXPECT_EQ(dados_->BuscaMunicipio("4205407"), nullptr);
}

// The company parameters in effect on DT_INI, from records in file order.
TEST_F(TabelasCodigo, ParametrosDaEmpresaEmVigor) {
  struct Caso {
    const char* nome;
    // A record holds its start date as year, month, day, then the parameter, then a deleted flag;
    // dtIni is written day first, so 01032024 is 1 March 2024.
    std::vector<TParametroKesh> registros;
    const char* dtIni;
    uint32_t parametro;
  };
  // The walk takes a record that starts on or before DT_INI unless it is older than the one
  // already taken. With 4 from 20240101 held, the record of 20230101 does not replace it. In the
  // last case 5 is taken, 6 replaces it on the same date and ends the walk, and 7 is not reached.
  const Caso casos[] = {
      {"o de 2024", {{20230101, 3}, {20240101, 4}}, "01032024", 4},
      {"o de 2023", {{20230101, 3}, {20240101, 4}}, "31122023", 3},
      {"o mais antigo depois é pulado", {{20240101, 4}, {20230101, 3}}, "01032024", 4},
      {"excluído é pulado", {{20230101, 3}, {20240101, 4, true}}, "01032024", 3},
      {"nenhum: fica o de EMPRESAS.PD", {{20250101, 0}}, "01032024", 1},
      {"desliga o SPED", {{20240101, 0}}, "01032024", 0},
      // The walk ends at the second record starting on DT_INI.
      {"para no segundo igual", {{20240301, 5}, {20240301, 6}, {20240301, 7}}, "01032024", 6},
  };
  for (const auto& c : casos) {
    kesh_.GravarParametros(Empresa(), c.registros);
    dados_ = std::make_unique<TDadosBase>(colecao_.get());
    ASSERT_EQ(Carregar(c.dtIni), resultado::kGravado) << c.nome;
    EXPECT_EQ(dados_->GetEmpresa()->GetParametroSped(), c.parametro) << c.nome;
    // The generation flag is only 0 or 1, whatever the parameter: 3, 4 and 6 all give 1.
    EXPECT_EQ(dados_->GetEmpresa()->GetGeracaoSped(), c.parametro != 0 ? 1u : 0u) << c.nome;
  }
}

TEST_F(TabelasCodigo, EnquadramentoEAliquotasEmVigor) {
  struct Caso {
    const char* nome;
    std::vector<TEnquadramentoKesh> enquadramentos;
    std::vector<TAliquotaKesh> aliquotas;
    uint8_t simples, mei, naoCumulativo;
  };
  // The load below starts on 1 May 2023, so records from 202312 are left out. Unlike the company
  // parameters, these are not compared by age: 202201 placed after 202301 wins. A Simples company
  // stays at 0 for non-cumulative even with rates of 1.65 and 7.6.
  const Caso casos[] = {
      {"Simples", {{202301, 1}}, {{202301, 1.65f, 7.6f}}, 1, 0, 0},
      {"todos em ordem do arquivo: vale o último", {{202301, 1}, {202201, 0}}, {}, 0, 0, 0},
      {"MEI", {{202201, 0, 3}}, {{202201, 0.65f, 3.0f}}, 0, 1, 0},
      {"MEI não vale com enquadramento 2", {{202201, 2, 2}}, {}, 0, 0, 0},
      {"excluído é pulado", {{202201, 1}, {202301, 0, 0, true}}, {}, 1, 0, 0},
      {"depois do período é pulado", {{202312, 1}}, {{202301, 1.65f, 7.6f}}, 0, 0, 1},
      {"COFINS acima de 7,6098", {}, {{202301, 0.65f, 7.62f}}, 0, 0, 1},
      {"alíquotas cumulativas", {}, {{202301, 0.65f, 3.0f}}, 0, 0, 0},
      {"a mais nova depois da mais antiga", {}, {{202201, 0.65f, 3.0f}, {202301, 1.65f, 7.6f}}, 0, 0, 1},
  };
  for (const auto& c : casos) {
    kesh_.GravarEnquadramentos(Empresa(), c.enquadramentos);
    kesh_.GravarAliquotas(Empresa(), c.aliquotas);
    dados_ = std::make_unique<TDadosBase>(colecao_.get());
    ASSERT_EQ(Carregar("01052023"), resultado::kGravado) << c.nome;
    const TDadosEmpresa& e = *dados_->GetEmpresa();
    EXPECT_EQ(e.GetSimplesNacional(), c.simples) << c.nome;
    EXPECT_EQ(e.GetMei(), c.mei) << c.nome;
    EXPECT_EQ(e.GetPisCofinsNaoCumulativo(), c.naoCumulativo) << c.nome;
  }
}

TEST_F(TabelasCodigo, EmpresaDoSimplesNaoLeAliquotas) {
  kesh_.GravarEnquadramentos(Empresa(), {{202001, 1}});
  ASSERT_EQ(Carregar(), resultado::kGravado);
  EXPECT_EQ(dados_->GetEmpresa()->GetPisCofinsNaoCumulativo(), 0);
  // No rates file was written, so a load that looked for one would have left a message; its
  // absence shows that the Simples company skips the table.
  for (const auto& m : Mensagens()) EXPECT_EQ(m.second.find("Alíquotas"), std::string::npos) << m.second;

  // Without this table the company no longer counts as Simples, so the same load now looks for the
  // rates and reports them missing.
  std::filesystem::remove(kesh_.Pasta(Empresa()) + "EQSMPND.PD");
  dados_ = std::make_unique<TDadosBase>(colecao_.get());
  lista_.clear();
  ASSERT_EQ(Carregar(), resultado::kGravado);
  EXPECT_EQ(dados_->GetEmpresa()->GetSimplesNacional(), 0);
  const TMensagens m = Mensagens();
  // Only this message is searched for, since other tables not written here leave messages too.
  EXPECT_NE(std::find(m.begin(), m.end(),
                      TMensagens::value_type{1, "Cadastro de 'Alíquotas de Impostos Federais' não encontrado no KESH"}),
            m.end());
}

TEST_F(TabelasCodigo, ContasDaConfiguracaoContabil) {
  struct Caso {
    std::vector<TContaKesh> contas;
    int32_t caixa, retencoes;
  };
  // Type 0 gives the cash account from the second number, type 11 the retention account from the
  // third. In the third case the reading ends once both types were seen, so 103 is not taken; in
  // the fourth, 102 comes before that point and replaces 101. Deleted records and other types give
  // nothing.
  const Caso casos[] = {
      {{}, 0, 0},
      {{{0, 101, 0}}, 101, 0},
      {{{11, 0, 202}, {0, 101, 0}, {0, 103, 0}}, 101, 202},  // both seen: the reading stops
      {{{0, 101, 0}, {0, 102, 0}, {11, 0, 202}}, 102, 202},  // a later record of a type overwrites
      {{{0, 101, 0, true}, {5, 9, 9}}, 0, 0},
  };
  for (const auto& c : casos) {
    kesh_.GravarContas(Empresa(), c.contas);
    dados_ = std::make_unique<TDadosBase>(colecao_.get());
    ASSERT_EQ(Carregar(), resultado::kGravado);
    EXPECT_EQ(dados_->GetEmpresa()->GetContaCaixa(), c.caixa) << c.contas.size();
    EXPECT_EQ(dados_->GetEmpresa()->GetContaRetencoes(), c.retencoes) << c.contas.size();
  }
}

}  // namespace
