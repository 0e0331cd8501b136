// The company data load: results, configuration, folders, period, lock date,
// company record and change-tracking tables, from installations that the test
// support writes.
#include <functional>

#include "ApoioDadosBase.h"
#include "Arquivos1.h"
#include "Log1.h"
#include "TIniFile1.h"

namespace {

using namespace apoio_dados;

// Only names the suite: all behaviour comes from the base fixture. gtest builds a new fixture
// object for each test, so a test starts with its own temporary installation, an empty message
// list and a clock fixed at 15 March 2024. A test first writes tables through kesh_, then calls
// Carregar, which builds a two-line import file and returns the code of CarregaDados, and last
// looks at dados_, Mensagens() and Log(). Tables must be written before Carregar, because the load
// reads them during that call.
class DadosBase : public TesteDadosBase {};

TEST_F(DadosBase, CarregaEmpresaConfiguracaoEPeriodo) {
  // Mode 0 depends on a stored lock date: the load has to give back the 20240229 written below,
  // while the same mode with a date of 0 ends in result 16, as ResultadosDaCarga shows.
  TConfintKesh c = Configuracao(0);
  c.sistemaOrigem = 3;
  c.opcaoInterligacao = 2;
  c.opcaoInterligacao2 = 1;
  c.opcaoInterligacao3 = 1;
  // A value other than 1 is used on purpose in this check: 7 has to come back as true from a
  // getter that yields a flag.
  c.opcaoInterligacao4 = 7;
  TEmpresaKesh e;
  e.codigo = 12;
  e.uf = "SC";
  e.codigoMunicipio = "08105";
  e.anoInicial = 2020;
  e.parametroSped = 2;
  kesh_.GravarEmpresaMinima(c, e, 20240229);
  // The two accounts come from different records. The first record would give 555 for retentions
  // but is marked deleted, so 777 from the third is expected, and the cash account 321 comes from
  // the second.
  kesh_.GravarContas(Empresa(), {{11, 0, 555, true}, {0, 321, 0, false}, {11, 0, 777, false}});
  // The company record has municipality 08105 and this table has 8105, so the match must not
  // depend on the leading zero. The code 42-05407 is then expected without its hyphen, as 4205407.
  kesh_.GravarMunicipios(Base(), {{"SC", "8105", "X1", "FLORIANOPOLIS", "42-05407"}});

  // ASSERT rather than EXPECT, because the checks below dereference the company that only a
  // finished load provides.
  ASSERT_EQ(Carregar("01032024"), resultado::kGravado);
  EXPECT_EQ(dados_->GetPastaEmpresa(), kesh_.Pasta(Empresa()));
  EXPECT_EQ(dados_->GetPastaBase(), kesh_.Pasta(Base()));
  // The text 01032024 is day, month, year. It becomes the date 20240301, whose year and month give
  // the period 202403 and whose year gives the suffix 24.
  EXPECT_EQ(dados_->GetPeriodo(), 202403);
  EXPECT_EQ(dados_->GetDT_INI(), 20240301);
  EXPECT_EQ(dados_->SufixoAno(), "24");
  // The load also hands its period to the message collection, so both objects must agree on it.
  EXPECT_EQ(colecao_->GetPeriodo(), 202403);
  EXPECT_EQ(dados_->GetDataBloqueio(), 20240229u);
  EXPECT_FALSE(dados_->IgnorarConferido());
  EXPECT_EQ(dados_->GetSistemaOrigem(), "TULK");
  EXPECT_EQ(dados_->GetOpcaoInterligacao(), 2u);
  EXPECT_EQ(dados_->GetOpcaoInterligacao2(), 1);
  EXPECT_EQ(dados_->GetOpcaoInterligacao3(), 1);
  EXPECT_TRUE(dados_->GetOpcaoInterligacao4());
  const TDadosEmpresa& emp = *dados_->GetEmpresa();
  EXPECT_EQ(emp.GetCodigo(), 12);
  EXPECT_STREQ(emp.GetCNPJ(), kCnpj);
  // The first period is January of the first year: 2020 * 100 + 1 = 202001.
  EXPECT_EQ(emp.GetPeriodoInicial(), 202001);
  EXPECT_EQ(emp.GetContaCaixa(), 321);       // the deleted record is skipped
  EXPECT_EQ(emp.GetContaRetencoes(), 777);
  EXPECT_EQ(emp.GetCodigoIbgeMunicipio(), "4205407");
  // No company-parameter record: the EMPRESAS.PD value stays.
  EXPECT_EQ(emp.GetParametroSped(), 2u);
  // Generation is derived from the parameter above: 2 is not zero, so it is switched on.
  EXPECT_EQ(emp.GetGeracaoSped(), 1u);
  EXPECT_EQ(dados_->GetCodigoEmpresa(), 12);
  // The tables not written are reported in load order; CAJSPED.PD missing is silent.
  EXPECT_EQ(Mensagens(), (TMensagens{{1, "Cadastro de 'CFOP' não encontrado no KESH"},
                                     {1, "Cadastro de 'CST-ICMS' não encontrado no KESH"},
                                     {1, "Cadastro de 'CST-IPI' não encontrado no KESH"},
                                     {0, "Cadastro de 'Unidades' não encontrado no KESH"},
                                     {0, "Cadastro de 'Produtos' não encontrado no KESH"},
                                     {1, "Cadastro de 'Alíquotas de Impostos Federais' não encontrado no KESH"}}));
}

// Needs no installation tables, since the code is set straight on the object made by SetUp. Code
// 5, one past the last named origin, falls back to the same name as code 0.
TEST_F(DadosBase, OrigemPeloCodigo) {
  const std::pair<uint32_t, const char*> casos[] = {{0, "QV"},   {1, "VELMARO"}, {2, "QUINTRAL"},
                                                    {3, "TULK"}, {4, "ZOD"},     {5, "QV"}};
  for (const auto& [codigo, nome] : casos) {
    dados_->SetCodigoSistemaOrigem(codigo);
    EXPECT_EQ(dados_->GetSistemaOrigem(), nome) << codigo;
  }
}

// Each case prepares the installation, then the load gives its result,
// leaves exactly these messages and writes a log line holding the text.
TEST_F(DadosBase, ResultadosDaCarga) {
  struct Caso {
    const char* nome;
    // Receives the running fixture, so that a case can write its tables after the loop has emptied
    // the folders.
    std::function<void(DadosBase&)> preparar;
    int32_t resultado;
    TMensagens mensagens;
    // Text that the log must hold. An empty text turns the check round: the load must then add no
    // line with "Nao carregou".
    const char* log;
  };
  const std::string naoHabilitada =
      std::string("Empresa não habilitada nas configurações para interligação do KESH. CNPJ: ") + kCnpj;
  const Caso casos[] = {
      // A table that cannot be read is the installation's fault: the file
      // waits, and the service logs it once per cycle for all files.
      {"sem CONFINT.PD", [](DadosBase&) {}, resultado::kInstalacaoComDefeito, {{1, naoHabilitada}}, ""},
      {"CNPJ com pontuação só na configuração",
       [](DadosBase& t) {
         // These are the digits of the import file's CNPJ, but the stored text is compared with
         // its punctuation and does not match. The table itself was readable, hence result 0 and
         // not the one for a defective installation.
         TConfintKesh c = t.Configuracao();
         c.cnpj = "11.222.333/0001-81";
         t.kesh_.GravarConfint({c});
       },
       0, {{1, naoHabilitada}}, "Nao carregou dados das configuracoes de interligacao"},
      {"modo 0 sem SVCDATAS.PD", [](DadosBase& t) { t.kesh_.GravarConfint({t.Configuracao(0)}); }, 16, {}, ""},
      {"modo 0 com data 0",
       [](DadosBase& t) {
         // The lock date record exists here but holds 0, which counts as no date in mode 0: the
         // same result 16 as with the table missing, and again no message.
         t.kesh_.GravarEmpresaMinima(t.Configuracao(0), {}, 0);
       },
       16, {}, ""},
      {"modo 0 com SVCDATAS.PD vazio",
       [](DadosBase& t) {
         // An empty table differs from a missing one in the message only. The result stays 16, but
         // the user is told that the lock date could not be loaded.
         t.kesh_.GravarConfint({t.Configuracao(0)});
         t.kesh_.GravarSvcDatas(t.Empresa(), {});
       },
       16, {{0, "Não foi possível carregar a data de bloqueio do KESH para a Empresa"}}, ""},
      {"sem EMPRESAS.PD, mensagens anteriores removidas",
       [](DadosBase& t) {
         // EMPRESAS.PD is never written, so the load stops there. The empty SVCDATAS.PD, which
         // gives a lock date message in mode 0, must leave no trace in the list: just the company
         // message is expected.
         t.kesh_.GravarConfint({t.Configuracao(3)});
         t.kesh_.GravarSvcDatas(t.Empresa(), {});
       },
       resultado::kInstalacaoComDefeito, {{1, "Empresa não encontrada da Base do KESH."}}, ""},
      {"empresa ausente de EMPRESAS.PD",
       [](DadosBase& t) {
         // EMPRESAS.PD can be read and holds a record, only of another CNPJ. That makes it a
         // matter of this company, result 0, instead of a fault of the installation.
         t.kesh_.GravarConfint({t.Configuracao()});
         TEmpresaKesh outra;
         outra.cnpj = "99999999000199";
         t.kesh_.GravarEmpresas(t.Base(), {outra});
       },
       0, {{1, "Empresa não encontrada da Base do KESH."}}, "Nao carregou dados da empresa"},
  };
  for (const auto& c : casos) {
    // The old collection delivers its messages when it is destroyed, so it has to go before the
    // folders are emptied. Done later, it could leave its output in the installation prepared for
    // the next case.
    TearDown();
    std::filesystem::remove_all(kesh_.PastaDadosGerais());
    std::filesystem::remove_all(kesh_.PastaUnidade());
    // The folder must exist again before the case runs, and the first case writes no table that
    // could bring it back.
    std::filesystem::create_directories(kesh_.PastaDadosGerais());
    lista_.clear();
    // Makes the company folder again under the emptied drive folder and builds a new collection
    // and new company data, so no state passes from one case to the next.
    SetUp();
    c.preparar(*this);
    // The loop does not clear the log, so its length before the load marks where the lines of this
    // case begin.
    const size_t antes = Log().size();
    EXPECT_EQ(Carregar(), c.resultado) << c.nome;
    EXPECT_EQ(Mensagens(), c.mensagens) << c.nome;
    if (*c.log) {
      EXPECT_NE(Log().find(c.log), std::string::npos) << c.nome;
    } else {
      // Starting at the old length leaves out earlier cases. From the beginning, the search would
      // meet the line logged by the punctuation case and fail here.
      EXPECT_EQ(Log().find("Nao carregou", antes), std::string::npos) << c.nome;
    }
  }
}

// Results 0 and 20 say which table failed, by its path, and what is wrong
// with it: 20 for a table that cannot be read (it may hold the company).
TEST_F(DadosBase, MotivoDoResultado0NomeiaATabelaEOQueHaComEla) {
  const std::string confint = (kesh_.PastaDadosGerais() / "CONFINT.PD").string();
  const std::string empresas = kesh_.Pasta(Base()) + "EMPRESAS.PD";
  std::string registroEmpresa;  // one framed EMPRESAS.PD record of another company
  {
    TEmpresaKesh outra;
    outra.cnpj = "99999999000199";
    kesh_.GravarEmpresas(Base(), {outra});
    // The file holds one record, so its bytes are that record with its frame, 3454 in all. The
    // cases below write them back unchanged for a readable table without the company, or with two
    // more bytes, 3456, for a damaged one.
    registroEmpresa = lerArquivo(empresas);
  }
  struct Caso {
    const char* nome;
    std::function<void(DadosBase&)> preparar;
    // The whole reason, starting with the path. For CONFINT.PD, 500 bytes are one record of 303
    // and 197 left over, so the length is reported. 606 bytes are exactly two records, so the
    // length passes and the unreadable records are reported instead.
    std::string motivo;
    // The default suits tables that could be read but did not give the company, an empty file
    // among them. Cases with a missing or damaged table override it with kIlegivel.
    int32_t codigo = resultado::kDadosNaoCarregados;
  };
  constexpr int32_t kIlegivel = resultado::kInstalacaoComDefeito;
  // With CONFINT.PD in order the load gets past the configuration, so what fails next is the
  // company folder or EMPRESAS.PD.
  auto soConfint = [](DadosBase& t) { t.kesh_.GravarConfint({t.Configuracao()}); };
  const Caso casos[] = {
      {"CONFINT.PD ausente", [](DadosBase&) {}, confint + " não existe", kIlegivel},
      {"CONFINT.PD vazio", [&](DadosBase&) { gravarArquivo(confint, ""); }, confint + " está vazio"},
      {"CONFINT.PD com registro cortado", [&](DadosBase&) { gravarArquivo(confint, std::string(500, '*')); },
       confint + " está danificado: 500 bytes não são registros inteiros de 303 bytes", kIlegivel},
      {"CONFINT.PD sem moldura", [&](DadosBase&) { gravarArquivo(confint, std::string(606, '\0')); },
       confint + " está danificado: nenhum registro legível", kIlegivel},
      {"CONFINT.PD sem o CNPJ",
       [](DadosBase& t) {
         TConfintKesh c = t.Configuracao();
         c.cnpj = "99999999000199";
         t.kesh_.GravarConfint({c});
       },
       confint + " não tem registro do CNPJ '" + kCnpj + "'"},
      {"EMPRESAS.PD ausente", soConfint, empresas + " não existe", kIlegivel},
      // Its folder missing (a drive not mounted): the installation's fault, named by the folder.
      {"pasta da empresa ausente",
       [&](DadosBase& t) {
         // SetUp has already made the company folder, so it must be removed here to get a
         // configuration that points to a folder that is not there.
         soConfint(t);
         std::filesystem::remove_all(t.kesh_.Pasta(t.Empresa()));
       },
       kesh_.Pasta(Empresa()) + " não existe (pasta da empresa em CONFINT.PD)", kIlegivel},
      {"EMPRESAS.PD vazio",
       [&](DadosBase& t) {
         soConfint(t);
         // A file of zero bytes counts as a table without records, not as a damaged one, so the
         // default result 0 applies.
         gravarArquivo(empresas, "");
       },
       empresas + " está vazio"},
      {"EMPRESAS.PD com bytes a mais",
       [&](DadosBase& t) {
         soConfint(t);
         gravarArquivo(empresas, registroEmpresa + "**");
       },
       empresas + " está danificado: 3456 bytes não são registros inteiros de 3454 bytes", kIlegivel},
      {"EMPRESAS.PD sem a empresa",
       [&](DadosBase& t) {
         soConfint(t);
         gravarArquivo(empresas, registroEmpresa);
       },
       empresas + " não tem registro do CNPJ '" + kCnpj + "'"},
  };
  for (const auto& c : casos) {
    TearDown();
    std::filesystem::remove_all(kesh_.PastaDadosGerais());
    // Removes just the table and not the drive folder, unlike the loop of the test above, so the
    // base folder stays for the cases that write raw bytes into it.
    std::filesystem::remove(empresas);
    std::filesystem::create_directories(kesh_.PastaDadosGerais());
    lista_.clear();
    SetUp();
    c.preparar(*this);
    EXPECT_EQ(Carregar(), c.codigo) << c.nome;
    EXPECT_EQ(dados_->GetMotivoNaoCarregado(), c.motivo) << c.nome;
  }
  // A load that succeeds leaves no reason behind.
  GravarEmpresaMinima();
  // No SetUp comes after the last case, so dados_ still holds the reason of that failure. The
  // empty text below shows that a new load on the same object clears it.
  ASSERT_EQ(Carregar(), resultado::kGravado);
  EXPECT_EQ(dados_->GetMotivoNaoCarregado(), "");
}

// Both records have the CNPJ and differ in origin and folder, so each check tells which one was
// used. The deleted mark does not make the load pass over the first record: origin 4 gives ZOD and
// the folder is 0001, not 0002.
TEST_F(DadosBase, PrimeiroRegistroDaConfiguracaoValeMesmoExcluido) {
  TConfintKesh primeiro = Configuracao();
  primeiro.excluido = true;
  primeiro.sistemaOrigem = 4;
  TConfintKesh segundo = Configuracao();
  segundo.sistemaOrigem = 1;
  segundo.pasta = kesh_.PastaKeshEmpresa("0002");
  kesh_.GravarConfint({primeiro, segundo});
  kesh_.GravarEmpresas(Base(), {TEmpresaKesh{.cnpj = kCnpj}});
  ASSERT_EQ(Carregar(), resultado::kGravado);
  EXPECT_EQ(dados_->GetSistemaOrigem(), "ZOD");
  EXPECT_EQ(dados_->GetPastaEmpresa(), kesh_.Pasta(Empresa()));
}

// Mode 1 works the lock date out from the clock and DT_INI. With today at 20 January 2025, a file
// of January gets the last day of December, 20241231. A file of December 2024 gets 31 - 5 = 26, so
// 20241226. February 2024 seen from March gives 29 - 5 = 24.
TEST_F(DadosBase, DataBloqueioCalculadaPeloDiaDeHoje) {
  struct Caso {
    TDataHora hoje;
    const char* dtIni;
    uint32_t bloqueio;
  };
  const Caso casos[] = {
      {{2025, 1, 20}, "01012025", 20241231},  // current month: the whole previous month
      {{2025, 1, 20}, "01122024", 20241226},  // otherwise five days before its end
      {{2024, 3, 10}, "01022024", 20240224},
      {{2024, 3, 10}, "01032024", 20240229},
  };
  for (const auto& c : casos) {
    // The clock has to be moved before the load, because the choice between the two rules compares
    // today's month with that of DT_INI.
    relogio_.Definir(c.hoje);
    kesh_.GravarConfint({Configuracao(1)});
    kesh_.GravarEmpresas(Base(), {TEmpresaKesh{.cnpj = kCnpj}});
    // New company data for each case, so that a lock date worked out for the previous one cannot
    // satisfy the check.
    dados_ = std::make_unique<TDadosBase>(colecao_.get());
    EXPECT_EQ(Carregar(c.dtIni), resultado::kGravado) << c.dtIni;
    EXPECT_EQ(dados_->GetDataBloqueio(), c.bloqueio) << c.dtIni;
  }
}

// In mode 0 a missing date stops the load with result 16. In mode 2 the load goes on with date 0,
// does not report the date as missing, and answers true to IgnorarConferido, which was false in
// the load with a stored date.
TEST_F(DadosBase, ModoDoisSemDataDeBloqueioSegueEIgnoraConferido) {
  kesh_.GravarConfint({Configuracao(2)});
  kesh_.GravarEmpresas(Base(), {TEmpresaKesh{.cnpj = kCnpj}});
  ASSERT_EQ(Carregar(), resultado::kGravado);
  EXPECT_EQ(dados_->GetDataBloqueio(), 0u);
  EXPECT_FALSE(dados_->FaltaDataBloqueio());
  EXPECT_TRUE(dados_->IgnorarConferido());
}

TEST_F(DadosBase, UltimoDiaDoMesESufixoDoAno) {
  const std::tuple<uint16_t, uint16_t, uint16_t> dias[] = {
      {2, 2100, 29}, {2, 1900, 29}, {2, 2023, 28}, {2, 2024, 29}, {1, 2023, 31}, {4, 2023, 30}, {12, 2023, 31}};
  for (const auto& [mes, ano, dia] : dias) EXPECT_EQ(TDadosBase::UltimoDiaMes(mes, ano), dia) << mes << "/" << ano;
  // Periods are given as year and month. The suffix keeps its leading zero: 200912 gives "09", not
  // "9".
  dados_->SetPeriodo("200912");
  EXPECT_EQ(dados_->SufixoAno(), "09");
  dados_->SetPeriodo("2024031");  // only six characters are kept
  EXPECT_EQ(dados_->GetPeriodo(), 202403);
}

// The load succeeds in all four cases, so a CHKFILE that does not exist is no error. The first
// case shows the order: without the company's file the head office object is not even created,
// although its own file is there.
TEST_F(DadosBase, TabelasDeRastreioDaEmpresaEDaMatriz) {
  struct Caso {
    const char* nome;
    bool checkEmpresa;
    // Code 0 means that the company has no head office, so its tracking object stays null.
    uint16_t matriz;
    bool checkMatriz;
    bool empresaAberta;
    // Kept apart from the next field because the object may exist without an open file: that is
    // the third case, where head office 7 has no CHKFILE.
    bool matrizExiste;
    bool matrizAberta;
  };
  const Caso casos[] = {
      {"sem CHKFILE da empresa", false, 7, true, false, false, false},
      {"sem matriz", true, 0, true, true, false, false},
      {"matriz sem CHKFILE", true, 7, false, true, true, false},
      {"empresa e matriz", true, 7, true, true, true, true},
  };
  for (const auto& c : casos) {
    // Also removes the CHKFILE of the previous case, which would otherwise still be there for a
    // case that expects none.
    std::filesystem::remove_all(kesh_.PastaUnidade());
    GravarEmpresaMinima(TEmpresaKesh{.codigoMatriz = c.matriz});
    if (c.checkEmpresa) kesh_.CriarCheckArquivo(Empresa());
    // The head office folder is named by its code without padding: code 7 gives the folder 7 under
    // the base, not 0007.
    if (c.checkMatriz) kesh_.CriarCheckArquivo(kesh_.PastaKeshEmpresa("7"));
    dados_ = std::make_unique<TDadosBase>(colecao_.get());
    ASSERT_EQ(Carregar(), resultado::kGravado) << c.nome;
    // The company's object is there even when its file is not, so the path below can be checked in
    // all cases.
    ASSERT_NE(dados_->GetCheckArquivo(), nullptr) << c.nome;
    EXPECT_EQ(dados_->GetCheckArquivo()->Aberto(), c.empresaAberta) << c.nome;
    EXPECT_EQ(dados_->GetCheckArquivo()->GetNomeArquivo(), kesh_.Pasta(Empresa()) + "CCHS/CHKFILE.PD");
    EXPECT_EQ(dados_->GetCheckArquivoMatriz() != nullptr, c.matrizExiste) << c.nome;
    if (c.matrizExiste) {
      EXPECT_EQ(dados_->GetCheckArquivoMatriz()->Aberto(), c.matrizAberta) << c.nome;
      EXPECT_EQ(dados_->GetCheckArquivoMatriz()->GetNomeArquivo(), kesh_.Pasta(Base()) + "7/CCHS/CHKFILE.PD");
    }
  }
}

// The loaded company data is what the change tracking of a booked table uses.
TEST_F(DadosBase, TabelaRastreadaAtualizaEmpresaEMatriz) {
  GravarEmpresaMinima(TEmpresaKesh{.codigo = 12, .codigoMatriz = 7});
  kesh_.CriarCheckArquivo(Empresa());
  kesh_.CriarCheckArquivo(kesh_.PastaKeshEmpresa("7"));
  ASSERT_EQ(Carregar(), resultado::kGravado);
  {
    // The inner scope ends the table's life before the tracking files are read below.
    TPersistenciaComCaches tabela(kesh_.Pasta(Empresa()), "UNMED", 256);
    // The company data is attached before opening, so the table knows the company and both
    // tracking files by the time it is opened for writing. No record is written through it, yet
    // both files get an entry.
    tabela.SetDadosBase(dados_.get());
    ASSERT_TRUE(tabela.Abrir(TPersistencia::kModoLeituraEscrita));
  }
  for (const std::string& pasta : {kesh_.Pasta(Empresa()), kesh_.Pasta(Base()) + "7/"}) {
    const std::string d = lerArquivo(pasta + "CCHS/CHKFILE.PD");
    ASSERT_EQ(d.size(), 284u) << pasta;
    // Two bytes precede the name. The 12 compared are the 11 characters of 12\UNMED.PD and the
    // terminator. The prefix is the company code in both files, so the entry at head office 7
    // still says that the table belongs to company 12.
    EXPECT_EQ(d.substr(2, 12), std::string("12\\UNMED.PD") + '\0') << pasta;
  }
}

// A CHKFILE that cannot be opened to write: the line names it, says why and
// what to do; held by KESH, bytes past its last whole record, a link at its
// name (its target untouched) or one to nothing (never created).
TEST_F(DadosBase, CheckArquivoQueNaoAbreDaResultado15) {
  enum class Lugar { Segurado, Irregular, Ligacao, LigacaoSolta };
  const std::string fim = " Os arquivos da empresa esperam na pasta de importação até que ele possa ser aberto.";
  const std::string naoRegular = ". Erro: " + textoErro(kErroNaoRegular) + ". " + kConselhoNaoRegular + fim;
  const struct {
    const char* nome;
    Lugar lugar;
    std::string motivo;  // after the path
  } casos[] = {
      {"segurado", Lugar::Segurado,
       ". Erro: " + textoErro(kErroCompartilhamento) + ". Outro programa o mantém aberto." + fim},
      {"bytes soltos", Lugar::Irregular, ". Ele não tem um número inteiro de registros: corrija-o." + fim},
      {"ligação", Lugar::Ligacao, naoRegular},
      {"ligação solta", Lugar::LigacaoSolta, naoRegular},
  };
  for (const auto& c : casos) {
    // Only one of the two files is spoiled while the other stays in order, so the logged line must
    // name the right one.
    for (const std::string quem : {"Empresa", "Matriz"}) {
      SCOPED_TRACE(std::string(c.nome) + " " + quem);
      std::filesystem::remove_all(kesh_.PastaUnidade());
      GravarEmpresaMinima(TEmpresaKesh{.codigoMatriz = 7});
      kesh_.CriarCheckArquivo(Empresa());
      kesh_.CriarCheckArquivo(kesh_.PastaKeshEmpresa("7"));
      const std::string arquivo =
          (quem == "Empresa" ? kesh_.Pasta(Empresa()) : kesh_.Pasta(Base()) + "7/") + "CCHS/CHKFILE.PD";
      const std::string bytes = lerArquivo(arquivo);
      // A second temporary folder, so that the links lead out of the installation.
      PastaTemporaria fora;
      const std::filesystem::path alvo = fora.Caminho() / "CHKFILE.PD";
      // Declared outside the branch so that the exclusive hold lasts through the load. It ends
      // with this pass, before the next one removes the folders.
      TArquivoCompartilhado kesh;
      if (c.lugar == Lugar::Segurado) {
        ASSERT_TRUE(kesh.Abrir(arquivo, TAcessoArquivo::LeituraEscrita, TCompartilhamento::Exclusivo, false));
      } else if (c.lugar == Lugar::Irregular) {
        gravarArquivo(arquivo, bytes + "abc");
      } else {
        if (c.lugar == Lugar::Ligacao) gravarArquivo(alvo, bytes);
        // The real file must go first: create_symlink fails when the name is already taken.
        std::filesystem::remove(arquivo);
        std::filesystem::create_symlink(alvo, arquivo);
      }
      dados_ = std::make_unique<TDadosBase>(colecao_.get());
      EXPECT_EQ(Carregar(), resultado::kRastreioIndisponivel);
      EXPECT_NE(Log().find("Não foi possível abrir o arquivo CHKFILE da " + quem + ": " + arquivo + c.motivo),
                std::string::npos)
          << Log();
      if (c.lugar == Lugar::Ligacao) {
        EXPECT_EQ(lerArquivo(alvo), bytes);
      }
      if (c.lugar == Lugar::LigacaoSolta) {
        // symlink_status looks at the path itself without following a link, so even a new link
        // left at the target would be noticed.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(alvo)));
      }
    }
  }
}

// Folders stored in CONFINT.PD become host folders by the drive mapping, and
// never reach outside the mapped folder.
TEST_F(DadosBase, PastasDoKeshMapeadasPelaUnidade) {
  // The host folder that stands for drive X. Accepted paths keep their parts below it, with either
  // slash, doubled slashes, "." and trailing spaces tidied up, and end in exactly one slash.
  const std::string raiz = kesh_.PastaUnidade().string();
  struct Caso {
    std::string guardada;
    std::string esperada;  // empty: refused
  };
  const Caso casos[] = {
      {"X:\\DADOS\\0001\\", raiz + "/DADOS/0001/"},
      {"x:\\DADOS\\0001", raiz + "/DADOS/0001/"},
      {"X:/DADOS//./0001/  ", raiz + "/DADOS/0001/"},
      {raiz + "/DADOS/0001", raiz + "/DADOS/0001/"},
      {"X:\\DADOS\\..\\..\\etc\\", ""},
      {"X:\\..", ""},
      {"X:\\", ""},                 // the base folder would lie outside
      {"X:DADOS\\0001\\", ""},      // relative to the drive
      {"Y:\\DADOS\\0001\\", ""},    // a drive without a folder
      {"\\\\servidor\\DADOS\\", ""},
      {"\\DADOS\\0001\\", ""},
      {"DADOS\\0001\\", ""},
      {"/etc/", ""},
      {raiz + "/../etc/", ""},
      {"", ""},
  };
  for (const auto& c : casos) {
    // Declared inside the loop so that they start empty: a folder or reason left by the case
    // before would spoil the checks. A refusal must leave the folder empty and give a reason, an
    // acceptance the reverse.
    std::string pasta, motivo;
    EXPECT_EQ(mapearPastaKesh(c.guardada, pasta, motivo), !c.esperada.empty()) << c.guardada;
    EXPECT_EQ(pasta, c.esperada) << c.guardada;
    EXPECT_EQ(motivo.empty(), !c.esperada.empty()) << c.guardada;
  }
}

TEST_F(DadosBase, PastaRecusadaCarregaComoEmpresaAusente) {
  TConfintKesh c = Configuracao();
  c.pasta = "X:\\DADOS\\..\\..\\..\\etc\\";
  kesh_.GravarConfint({c});
  // A refused folder is the fault of this company's configuration record, so the result is 0. A
  // folder that is well formed but missing gives the installation result instead.
  EXPECT_EQ(Carregar(), resultado::kDadosNaoCarregados);
  EXPECT_EQ(Mensagens(), (TMensagens{{1, "Empresa não encontrada da Base do KESH."}}));
  EXPECT_NE(Log().find("Pasta da empresa recusada em CONFINT.PD (caminho com '..'): 'X:\\DADOS\\..\\..\\..\\etc\\'"),
            std::string::npos);
  EXPECT_NE(Log().find("Nao carregou dados da empresa"), std::string::npos);
  EXPECT_EQ(dados_->GetPastaEmpresa(), "");
  EXPECT_EQ(dados_->GetMotivoNaoCarregado(), (kesh_.PastaDadosGerais() / "CONFINT.PD").string() +
                                                 ": pasta da empresa recusada (caminho com '..'): "
                                                 "'X:\\DADOS\\..\\..\\..\\etc\\'");
}

TEST_F(DadosBase, UnidadeSemPastaNaInstalacao) {
  // SetUp has already made the company folder, so the tables can still be written below. What
  // fails is the load, which has to turn the stored X: path into a host folder.
  TIniFile((kesh_.PastaPrograma() / kArquivoInstalacao).string()).WriteString(kSecaoUnidades, "X", "");
  GravarEmpresaMinima();
  // A fault of the installation, not of the file: it waits, with nothing delivered.
  EXPECT_EQ(Carregar(), resultado::kInstalacaoComDefeito);
  EXPECT_NE(dados_->GetMotivoNaoCarregado().find("unidade X: sem pasta na seção UNIDADES de Instalacao.ini"),
            std::string::npos);
}

}  // namespace
