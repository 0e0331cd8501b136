// The code tables, histories and standard bookings kept from one import file
// to the next: an unchanged file is not read again, a file another program
// changed in any way is, and a company in another folder gets its own tables.
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "ApoioDadosBase.h"
#include "Arquivos1.h"

namespace {

using namespace apoio_dados;
namespace fs = std::filesystem;

// The host's file calls, with the reads counted by file name.
class AmbienteLeituras : public TAmbiente {
 public:
  // The object installs itself for the whole process and takes itself out when destroyed. As a
  // member of the fixture below, it is built after the base part and destroyed before it.
  AmbienteLeituras() { definirAmbiente(this); }
  ~AmbienteLeituras() override { definirAmbiente(nullptr); }
  TDataHora Agora() const override { return ambienteSistema().Agora(); }
  void Dormir(int ms) override { ambienteSistema().Dormir(ms); }
  std::string CaminhoExecutavel() const override { return ambienteSistema().CaminhoExecutavel(); }
  int NumeroProcessadores() const override { return ambienteSistema().NumeroProcessadores(); }
  bool RestringirAfinidade(int k) override { return ambienteSistema().RestringirAfinidade(k); }
  void ProcessarPendentes() override {}
  bool PararServico() override { return false; }
  // Reads carry only a descriptor, so the name is noted at opening. A failed open has no
  // descriptor and is not noted.
  int AbrirArquivo(const std::string& caminho, int flags, int modo) override {
    const int fd = TAmbiente::AbrirArquivo(caminho, flags, modo);
    if (fd >= 0) nomes_[fd] = fs::path(caminho).filename().string();
    return fd;
  }
  int FecharArquivo(int fd) override {
    // The name goes before the descriptor is closed, because the system may give the same number
    // to the next file opened.
    nomes_.erase(fd);
    return TAmbiente::FecharArquivo(fd);
  }
  // Each call counts, even one that returns nothing or fails. Only the file name is the key, not
  // its folder, so tables of the same name in two company folders share one count.
  int64_t LerArquivo(int fd, void* destino, size_t tamanho, int64_t posicao) override {
    ++leituras[nomes_[fd]];
    return TAmbiente::LerArquivo(fd, destino, tamanho, posicao);
  }
  std::map<std::string, int> leituras;

 private:
  std::map<int, std::string> nomes_;
};

// The seven tables written by SetUp whose reads are compared between one load and the next.
constexpr const char* kTabelas[] = {"CFOP.PD", "CSTICMS.PD", "CSTIPI.PD", "MUNICIP.PD", "UNMED.PD", "PRDSVN.PD",
                                    "CAJSPED.PD"};

class TabelasGuardadas : public TesteDadosBase {
 public:
  // Every table a load looks for is written, so tests can expect no message at all. Units and
  // products go to the company's folder through GravarTabelas and the other code tables to the
  // base folder, which the test with two companies depends on.
  void SetUp() override {
    TesteDadosBase::SetUp();
    TEmpresaKesh e;
    e.uf = "SC";
    e.codigoMunicipio = "8105";
    e.parametroSped = 1;
    GravarEmpresaMinima(e);
    GravarTabelas(Empresa(), "A1");
    kesh_.GravarCfop(Base(), {{1102, 0}, {5102, 0}, {5405, 0}});
    kesh_.GravarCstIcms(Base(), {"00", "60"});
    kesh_.GravarCstIpi(Base(), {"50"});
    kesh_.GravarMunicipios(Base(), {{"SC", "8105", "", "FLORIANOPOLIS", "4205407"}});
    kesh_.GravarAjustes(Base(), {{"SC10000001", 3}});
    kesh_.GravarAliquotas(Empresa(), {{202301, 1.65f, 7.6f}});
  }
  // The product number is 7 for every company, so a test tells whose table was loaded by the
  // product code, A1 or B2.
  void GravarTabelas(const std::string& empresa, const std::string& produto) {
    kesh_.GravarUnidades(empresa, {{"UN", "Unidade"}});
    kesh_.GravarProdutos(empresa, {{7, produto}});
  }
  // A load by new objects, as the service makes them for each file.
  int32_t CarregarNovo(const std::string& cnpj = kCnpj) {
    // dados_ was built with a pointer to colecao_, so it goes first, before the collection is
    // replaced. What survives from one call to the next is therefore kept outside these objects.
    dados_.reset();
    colecao_ = std::make_unique<TColecaoMensagens>();
    lista_.clear();
    colecao_->SetMensagens(lista_);
    dados_ = std::make_unique<TDadosBase>(colecao_.get());
    return Carregar("01032024", cnpj);
  }
  std::string Cfop() const { return kesh_.Pasta(Base()) + "CFOP.PD"; }
  AmbienteLeituras leituras_;
};

TEST_F(TabelasGuardadas, ArquivoSemMudancaNaoELidoDeNovo) {
  // Lets the files' times fall behind the clock. Files just written count as recent and would be
  // read again, and the zero counts below would fail.
  passarRelogioArquivos(pasta_.Caminho());
  ASSERT_EQ(CarregarNovo(), resultado::kGravado);
  // These counts above zero show that the counter sees each table, without which the zeros of the
  // second load would prove nothing.
  for (const char* t : kTabelas) EXPECT_GT(leituras_.leituras[t], 0) << t;
  leituras_.leituras.clear();
  ASSERT_EQ(CarregarNovo(), resultado::kGravado);
  for (const char* t : kTabelas) EXPECT_EQ(leituras_.leituras[t], 0) << t;
  // The kept tables answer as read, and the company record still gets its municipality.
  EXPECT_TRUE(dados_->ExisteCfop("5102"));
  EXPECT_FALSE(dados_->ExisteCfop("5933"));
  EXPECT_TRUE(dados_->ExisteCstIcms("60"));
  EXPECT_TRUE(dados_->ExisteCstIpi("50"));
  EXPECT_TRUE(dados_->ExisteUnidade("un"));
  EXPECT_EQ(dados_->BuscaProduto("A1"), 7u);
  EXPECT_EQ(dados_->ObterNomeMunicipio("4205407"), "FLORIANOPOLIS");
  EXPECT_TRUE(dados_->ExisteMunicipio("SCFLORIANOPOLIS"));
  EXPECT_EQ(dados_->GetEmpresa()->GetCodigoIbgeMunicipio(), "4205407");
  EXPECT_EQ(dados_->TipoAjusteIcms("SC10000001"), 3);
  EXPECT_TRUE(Mensagens().empty());
}

// CFOP 5102 (the second record) blocked: the bytes keep their size.
std::string comCfopBloqueado(const std::string& caminho) {
  std::string bytes = lerArquivo(caminho);
  // One whole record is skipped to reach the second one, then the offset of the blocking byte is
  // added. The order in which the CFOP records are written thus matters: 5102 must stay second.
  const size_t p = leiaute_cfop::kTamanho + leiaute_cfop::kBloqueio.posicao;
  bytes[p] = '\1';
  return bytes;
}

void reescreverNoLugar(const std::string& caminho) {
  const std::string bytes = comCfopBloqueado(caminho);
  // The file is opened without truncating and the same number of bytes is written over it, so it
  // stays the same file with the same size; only its contents and times move.
  const int fd = ::open(caminho.c_str(), O_WRONLY);
  ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}

// Access and modification times can be set back, but the system moves the change time on this very
// call. That is what is left to tell the file was touched.
void devolverHora(const std::string& caminho, const struct stat& antes) {
  const struct timespec horas[2] = {antes.st_atim, antes.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, caminho.c_str(), horas, 0), 0);
}

TEST_F(TabelasGuardadas, MudancaDeOutroProgramaEVistaNoArquivoSeguinte) {
  // The cases take away one sign of change after another: first the modification time moves, then
  // it is put back, then a different file takes the name with equal size and times. The last two
  // leave no table to read.
  const struct {
    const char* nome;
    void (*mudar)(const std::string& caminho, const struct stat& antes);
    bool falta;  // the next load finds no table
  } casos[] = {
      {"rewritten in place", [](const std::string& c, const struct stat&) { reescreverNoLugar(c); }, false},
      {"rewritten in place, modification time put back",
       [](const std::string& c, const struct stat& antes) {
         reescreverNoLugar(c);
         devolverHora(c, antes);
       },
       false},
      {"replaced by a file of the same size and times",
       [](const std::string& c, const struct stat& antes) {
         // The new content is written beside the table and gets the old times before the rename,
         // which puts a different file under the same name in one step.
         gravarArquivo(c + ".novo", comCfopBloqueado(c));
         devolverHora(c + ".novo", antes);
         fs::rename(c + ".novo", c);
       },
       false},
      {"removed", [](const std::string& c, const struct stat&) { fs::remove(c); }, true},
      {"held exclusively by KESH", [](const std::string&, const struct stat&) {}, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // The round before changed or removed the table, so it is written again, and the first load of
    // the round has to find 5102 free.
    kesh_.GravarCfop(Base(), {{1102, 0}, {5102, 0}, {5405, 0}});
    passarRelogioArquivos(pasta_.Caminho());
    ASSERT_EQ(CarregarNovo(), resultado::kGravado);
    ASSERT_TRUE(dados_->ExisteCfop("5102"));
    // Taken before the change, since the cases that put the times back need the old ones.
    struct stat antes{};
    ASSERT_EQ(::stat(Cfop().c_str(), &antes), 0);
    c.mudar(Cfop(), antes);
    TArquivoCompartilhado kesh;  // held while the next file loads
    // Of the two cases with falta set, only the held one still has its file here, so this
    // condition picks it out without another field.
    if (c.falta && fs::exists(Cfop())) {
      ASSERT_TRUE(kesh.Abrir(Cfop(), TAcessoArquivo::LeituraEscrita, TCompartilhamento::Exclusivo, false));
    }
    leituras_.leituras.clear();
    // Held, the table is there: the file waits for it rather than be refused for a missing one.
    const bool retida = c.falta && fs::exists(Cfop());
    ASSERT_EQ(CarregarNovo(), retida ? resultado::kTabelasNaoAbertas : resultado::kGravado);
    // 5102 is gone in every case, either blocked or with its whole table. The check on 1102 tells
    // the two apart: it is still found when the table was really read again.
    EXPECT_FALSE(dados_->ExisteCfop("5102"));
    EXPECT_EQ(dados_->ExisteCfop("1102"), !c.falta);
    if (retida) {
      ASSERT_EQ(Mensagens().size(), 1u);
      // Searching backwards from position 0 can match only at the start, so this checks how the
      // message begins and leaves the system's error text open.
      EXPECT_EQ(Mensagens()[0].second.rfind("Tabela inacessível: o arquivo '" + Cfop() + "'", 0), 0u)
          << Mensagens()[0].second;
    } else if (c.falta) {
      EXPECT_EQ(Mensagens(), (TMensagens{{1, "Cadastro de 'CFOP' não encontrado no KESH"}}));
    } else {
      EXPECT_GT(leituras_.leituras["CFOP.PD"], 0);
      EXPECT_TRUE(Mensagens().empty());
    }
    // Tables are kept one by one: the change to CFOP.PD must not cause these to be read again.
    for (const char* t : {"MUNICIP.PD", "UNMED.PD", "PRDSVN.PD"}) EXPECT_EQ(leituras_.leituras[t], 0) << t;
  }
}

// The small tables read at every file (the configuration, the lock date, the
// federal rates) are kept while unchanged; another program's change is seen at
// the next file, and a table held by KESH is not stood in for by its copy.
TEST_F(TabelasGuardadas, TabelasPequenasGuardadasAteMudarem) {
  // First the tables must settle, so that the second load can take them from what was kept.
  passarRelogioArquivos(pasta_.Caminho());
  ASSERT_EQ(CarregarNovo(), resultado::kGravado);
  leituras_.leituras.clear();
  ASSERT_EQ(CarregarNovo(), resultado::kGravado);
  for (const char* t : {"CONFINT.PD", "SVCDATAS.PD", "ALFED.PD"}) EXPECT_EQ(leituras_.leituras[t], 0) << t;
  EXPECT_EQ(dados_->GetDataBloqueio(), 0u);
  EXPECT_EQ(dados_->GetEmpresa()->GetPisCofinsNaoCumulativo(), 1);

  // No wait follows these writes: a file that has just changed is read again anyway. The lock date
  // goes from 0 to 20240215, and the COFINS rate from 7.6 to 3.0, which turns the non-cumulative
  // flag off.
  kesh_.GravarSvcDatas(Empresa(), {20240215});
  kesh_.GravarAliquotas(Empresa(), {{202301, 0.65f, 3.0f}});
  ASSERT_EQ(CarregarNovo(), resultado::kGravado);
  EXPECT_EQ(dados_->GetDataBloqueio(), 20240215u);
  EXPECT_EQ(dados_->GetEmpresa()->GetPisCofinsNaoCumulativo(), 0);
  EXPECT_TRUE(Mensagens().empty());

  TArquivoCompartilhado kesh;
  // The rates were loaded a moment before, so a copy is at hand; the load must still end in
  // kTabelasNaoAbertas instead of answering from it.
  ASSERT_TRUE(
      kesh.Abrir(kesh_.Pasta(Empresa()) + "ALFED.PD", TAcessoArquivo::LeituraEscrita, TCompartilhamento::Exclusivo, false));
  ASSERT_EQ(CarregarNovo(), resultado::kTabelasNaoAbertas);
  ASSERT_EQ(Mensagens().size(), 1u);
  EXPECT_EQ(Mensagens()[0].second.rfind("Tabela inacessível: o arquivo '" + kesh_.Pasta(Empresa()) + "ALFED.PD'", 0),
            0u)
      << Mensagens()[0].second;
}

// A file whose time is not yet a tick behind the look may still change in the
// same tick without a new state: it is read again at every file until it is.
TEST_F(TabelasGuardadas, ArquivoDeMudancaRecenteELidoACadaArquivo) {
  passarRelogioArquivos(pasta_.Caminho());
  // UTIME_OMIT leaves the access time alone, so only the modification time is moved.
  struct timespec horas[2] = {{0, UTIME_OMIT}, {}};
  ::clock_gettime(CLOCK_REALTIME, &horas[1]);
  horas[1].tv_sec += 60;  // stamped ahead: recent at every look of this test
  ASSERT_EQ(::utimensat(AT_FDCWD, Cfop().c_str(), horas, 0), 0);
  for (int arquivo = 0; arquivo < 3; ++arquivo) {
    leituras_.leituras.clear();
    ASSERT_EQ(CarregarNovo(), resultado::kGravado);
    EXPECT_TRUE(dados_->ExisteCfop("5102"));
    EXPECT_GT(leituras_.leituras["CFOP.PD"], 0) << arquivo;
    // The first load reads everything. From the second on, the products are served from what was
    // kept while CFOP.PD is read each time, so the repeated reading is limited to the recent file.
    if (arquivo > 0) {
      EXPECT_EQ(leituras_.leituras["PRDSVN.PD"], 0) << arquivo;
    }
  }
}

TEST_F(TabelasGuardadas, EmpresaDeOutraPastaCarregaAsSuas) {
  const std::string outraCnpj = "99888777000166";
  const std::string outra = kesh_.PastaKeshEmpresa("0002");
  // The second company copies the first one's configuration and changes only the CNPJ and the
  // folder, so any difference in the tables comes from the folder.
  TConfintKesh segunda = Configuracao();
  segunda.cnpj = outraCnpj;
  segunda.pasta = outra;
  kesh_.GravarConfint({Configuracao(), segunda});
  TEmpresaKesh e1, e2;
  e1.cnpj = kCnpj;
  e1.uf = "SC";
  e1.codigoMunicipio = "8105";
  e2.cnpj = outraCnpj;
  e2.uf = "SP";
  e2.codigoMunicipio = "7107";
  // Replaces the company file written by SetUp, so the first company has to be given again beside
  // the second.
  kesh_.GravarEmpresas(Base(), {e1, e2});
  kesh_.GravarSvcDatas(outra, {0});
  kesh_.GravarMunicipios(Base(), {{"SC", "8105", "", "FLORIANOPOLIS", "4205407"},
                                  {"SP", "7107", "", "SAO PAULO", "3550308"}});
  GravarTabelas(outra, "B2");
  passarRelogioArquivos(pasta_.Caminho());
  ASSERT_EQ(CarregarNovo(), resultado::kGravado);
  leituras_.leituras.clear();
  ASSERT_EQ(CarregarNovo(outraCnpj), resultado::kGravado);
  EXPECT_EQ(dados_->BuscaProduto("B2"), 7u);
  // A1 belongs to the first company's folder and would be found here if its kept products were
  // used for the second.
  EXPECT_EQ(dados_->BuscaProduto("A1"), 0u);
  EXPECT_EQ(dados_->GetEmpresa()->GetCodigoIbgeMunicipio(), "3550308");
  EXPECT_GT(leituras_.leituras["PRDSVN.PD"], 0);
  // The base folder's tables are the same files for both.
  for (const char* t : {"CFOP.PD", "MUNICIP.PD"}) EXPECT_EQ(leituras_.leituras[t], 0) << t;
  // Going back to the first company must bring its own products and municipality again, not those
  // of the load just before.
  ASSERT_EQ(CarregarNovo(), resultado::kGravado);
  EXPECT_EQ(dados_->BuscaProduto("A1"), 7u);
  EXPECT_EQ(dados_->BuscaProduto("B2"), 0u);
  EXPECT_EQ(dados_->GetEmpresa()->GetCodigoIbgeMunicipio(), "4205407");
}

}  // namespace

namespace {

using namespace apoio_dados;

TEST_F(TabelasGuardadas, HistoricoELancamentoPadraoGuardadosAteMudarem) {
  namespace H = leiaute_hist;
  kesh_.GravarHistoricos(Base(), {{11, {{H::kGrupo, 1}}}, {12, {{H::kGrupo, 2}}}});
  // Booking 12 is the second record, so of the two detail lines below only the one for position 2
  // is its own; hence the single line expected in the lambda.
  kesh_.GravarLancamentos(Empresa(), {{11, 1, {}}, {12, 3, {{leiaute_lcpd::kDebitoIcms, 555}}}});
  kesh_.GravarDetalhes(Empresa(), {{2, 501, 601}, {1, 502, 602}});
  passarRelogioArquivos(pasta_.Caminho());
  const char* tabelas[] = {"HIST.PD", "LCPD.PD", "LPDTVC.PD"};
  // The company is loaded before the counts are cleared, so they cover only CarregaHistorico. The
  // checks inside are EXPECT because ASSERT returns without a value, which a lambda that returns a
  // pair cannot do.
  auto historico = [&] {
    EXPECT_EQ(CarregarNovo(), resultado::kGravado);
    leituras_.leituras.clear();
    EXPECT_TRUE(dados_->CarregaHistorico(12));
    const THistorico& h = *dados_->GetHistorico();
    EXPECT_EQ(h.GetLancamentoPadrao()->GetCarregado(), 1);
    EXPECT_EQ(h.GetDetalhes().size(), 1u);
    // The group comes from HIST.PD and the operation type from LCPD.PD, so the pair shows which of
    // the two files was read anew.
    return std::pair{h.GetGrupo(), h.GetTipoOperacao()};
  };
  EXPECT_EQ(historico(), std::pair(uint8_t{2}, uint8_t{3}));
  for (const char* t : tabelas) EXPECT_GT(leituras_.leituras[t], 0) << t;
  EXPECT_EQ(historico(), std::pair(uint8_t{2}, uint8_t{3}));
  for (const char* t : tabelas) EXPECT_EQ(leituras_.leituras[t], 0) << t;

  // The group of history 12 (the second record) rewritten in place.
  const std::string hist = kesh_.Pasta(Base()) + H::kNomeArquivo;
  const int fd = ::open(hist.c_str(), O_WRONLY);
  const char grupo = 7;
  // A single byte is overwritten, one record further than the group of history 11, so neither the
  // file's size nor its other fields change.
  ASSERT_EQ(::pwrite(fd, &grupo, 1, static_cast<off_t>(H::kTamanho + H::kGrupo.posicao)), 1);
  ::close(fd);
  // The new group 7 appears beside the unchanged type 3. HIST.PD is read again while LCPD.PD is
  // still served as kept, which shows that a change to one file does not discard the other.
  EXPECT_EQ(historico(), std::pair(uint8_t{7}, uint8_t{3}));
  EXPECT_GT(leituras_.leituras["HIST.PD"], 0);
  EXPECT_EQ(leituras_.leituras["LCPD.PD"], 0);
  EXPECT_TRUE(Mensagens().empty());
}

}  // namespace
