// What a killed booking left is undone before anything reads the company's
// tables, whatever entry point runs next, and one instance per installation:
// a second one refuses to start, and a journal a live process holds is not
// played back under it.
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>

#include "AmbienteTeste.h"
#include "ApoioServico.h"
#include "Arquivos1.h"
#include "Diario1.h"
#include "DiarioForjado.h"
#include "PastaKesh.h"
#include "TCache1.h"
#include "ServicoHost1.h"
#include "TLancamento1.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Retrato = std::map<std::string, std::string>;

const std::vector<std::string> kCompra = arquivoCompra();

// An inventory of `produtos` products the company does not have yet.
std::vector<std::string> inventarioNovo(int produtos) {
  std::vector<std::string> linhas{kCompra[0], kCompra[2]};
  for (int i = 0; i < produtos; ++i) {
    char codigo[16];
    std::snprintf(codigo, sizeof codigo, "N%05d", i);
    // The test purchase's item under a code and barcode of its own (EAN-13).
    char barras[16];
    std::snprintf(barras, sizeof barras, "789%09d", i);
    int soma = 0;
    for (int k = 0; k < 12; ++k) soma += (barras[k] - '0') * (k % 2 ? 3 : 1);
    barras[12] = static_cast<char>('0' + (10 - soma % 10) % 10);
    barras[13] = '\0';
    std::string item = kCompra[3];
    item.replace(item.find("|A1|Refrigerante 2L|7891234567895|"), 34,
                 std::string("|") + codigo + "|Produto " + codigo + "|" + barras + "|");
    linhas.push_back(item);
  }
  const std::string total = std::to_string(produtos * 2363 / 100) + "," + std::to_string(produtos * 2363 % 100 / 10) +
                            std::to_string(produtos * 2363 % 10);
  linhas.push_back("|H005|31012023|" + total + "|01|");
  for (int i = 0; i < produtos; ++i) {
    char codigo[16];
    std::snprintf(codigo, sizeof codigo, "N%05d", i);
    linhas.push_back(std::string("|H010|") + codigo + "|UN|10,500|2,250000|23,63|0|||1.1.3|23,63|");
    linhas.push_back("|H020|000|23,63|4,02|");
  }
  linhas.push_back("|9999|" + std::to_string(linhas.size() + 1) + "|");
  return linhas;
}

// The tables of products and of the inventory's date.
Retrato tabelas(const std::string& pasta) {
  Retrato r;
  for (const auto& [nome, bytes] : retratoPasta(pasta, TDiario::kNomeArquivo))
    if (nome.rfind("PRDSVN", 0) == 0 || nome.find("310123") != std::string::npos) r[nome] = bytes;
  return r;
}

void restaurar(const std::string& pasta, const Retrato& r) {
  for (const auto& e : fs::directory_iterator(pasta))
    if (e.is_regular_file() && !r.count(e.path().filename().string())) fs::remove(e.path());
  for (const auto& [nome, bytes] : r) gravarArquivo(fs::path(pasta) / nome, bytes);
}

std::string diferencas(const Retrato& a, const Retrato& b) {
  std::string d;
  for (const auto& [nome, bytes] : a)
    if (!b.count(nome) || b.at(nome) != bytes) d += nome + "(" + std::to_string(bytes.size()) + ") ";
  for (const auto& [nome, bytes] : b)
    if (!a.count(nome)) d += "+" + nome + " ";
  return d;
}

struct Inventario {
  explicit Inventario(int produtos) {
    t.dadosReais = true;
    t.despachoReal = true;
    gravarEmpresaTeste(t.inst.Kesh(), 0, {0, 20221231}, 1);
    empresa = t.inst.Kesh().Pasta(t.inst.Kesh().PastaKeshEmpresa("0001"));
    arquivo = ServicoTeste::Arquivo(inventarioNovo(produtos));
  }
  // The booking by the per-file driver in a child process that the test
  // environment ends at write n (of the company's files); its writes when it
  // got to its end.
  int MorrerNaEscrita(int n) {
    pid_t filho = fork();
    if (filho == 0) {
      AmbienteTeste env;
      env.caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
      env.momento = ambienteSistema().Agora();
      env.falhas.filtro = empresa;
      env.falhas.semSincronizar = true;
      env.falhas.sairNaEscrita = n;
      env.falhas.parteAntesDeSair = 5;
      const int32_t r = t.Processar(kNome, arquivo);
      _exit(r == resultado::kGravado ? 0 : 1);
    }
    int estado = 0;
    waitpid(filho, &estado, 0);
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
  }
  static constexpr const char* kNome = "inventario.SPEDQV";
  ServicoTeste t;
  std::string empresa, arquivo;
};

// An inventory of many new products killed at several of its writes, then
// the file taken again by each entry point (the per-file driver, one cycle
// on request, the service's start and its cycle), with the list of journal
// folders beside the program and without it: the products and the
// inventory's tables are those of a booking that was never interrupted.
TEST(DiarioInicio, MorteNoInventarioDesfeitaAntesDeLerAsTabelas) {
  constexpr int kProdutos = 100;
  Inventario limpo(kProdutos);
  const Retrato antes = retratoPasta(limpo.empresa, TDiario::kNomeArquivo);
  int escritas = 0;
  {
    AmbienteTeste env;
    env.caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
    env.momento = ambienteSistema().Agora();
    env.falhas.filtro = limpo.empresa;
    env.falhas.semSincronizar = true;
    ASSERT_EQ(limpo.t.Processar(Inventario::kNome, limpo.arquivo), resultado::kGravado) << ::testing::PrintToString(limpo.t.Textos());
    escritas = env.escritas;
  }
  const Retrato esperado = tabelas(limpo.empresa);
  ASSERT_GT(registrosVivos(limpo.empresa + "PRDSVN.PD", leiaute_prdsvn::kTamanho).size(),
            static_cast<size_t>(kProdutos));
  // Its journal's entries, then the tables' changes held until the close,
  // written a run of pages at a time: enough places to die at.
  ASSERT_GT(escritas, 50);

  enum class Entrada { Arquivo, UmCiclo, Inicio };
  const struct {
    const char* nome;
    Entrada entrada;
    bool comLista;
  } casos[] = {{"arquivo", Entrada::Arquivo, true},
               {"um ciclo", Entrada::UmCiclo, true},
               {"um ciclo sem lista", Entrada::UmCiclo, false},
               {"início", Entrada::Inicio, true},
               {"início sem lista", Entrada::Inicio, false}};
  for (const auto& caso : casos) {
    for (int n : {escritas / 3, escritas * 9 / 10}) {
      SCOPED_TRACE(std::string(caso.nome) + ", morte na escrita " + std::to_string(n) + " de " +
                   std::to_string(escritas));
      Inventario c(kProdutos);
      restaurar(c.empresa, antes);
      ASSERT_EQ(c.MorrerNaEscrita(n), AmbienteTeste::TFalhas{}.codigoSaida);
      ASSERT_TRUE(fs::exists(c.empresa + TDiario::kNomeArquivo));
      if (!caso.comLista) fs::remove(c.t.inst.Bin() / kListaDiarios);
      if (caso.entrada == Entrada::Arquivo) {
        EXPECT_EQ(c.t.Processar(Inventario::kNome, c.arquivo), resultado::kGravado) << c.t.inst.Log();
      } else {
        auto s = c.t.Criar();
        if (caso.entrada == Entrada::UmCiclo) {
          s->UmCiclo();
        } else {
          s->ServiceStart();
          s->TratarTimer();
          s->ServiceStop();
        }
        EXPECT_EQ(c.t.inst.Local(Inventario::kNome), "processados") << c.t.inst.Log();
      }
      EXPECT_FALSE(fs::exists(c.empresa + TDiario::kNomeArquivo));
      const Retrato agora = tabelas(c.empresa);
      EXPECT_TRUE(agora == esperado) << diferencas(agora, esperado);
    }
  }
}

// The demo installation (one file of each kind the service books, two
// companies), under the test environment's fixed clock.
struct Demo {
  Demo() {
    fs::create_directories(raiz.Caminho() / "Bin");
    const std::string comando = std::string(VORX_DEMO) + " preparar '" + raiz.Texto() + "' >/dev/null";
    EXPECT_EQ(std::system(comando.c_str()), 0);
    TPastaKesh kesh(raiz.Caminho());
    base = kesh.Pasta(kesh.PastaKeshBase());
    exe = (kesh.PastaPrograma() / "ServicoVORX").string();
  }
  // The environment of a run: the program beside the demo's settings, the
  // company tables' writes counted (and the process ended at write n).
  void Preparar(AmbienteTeste& env, int n = 0) const {
    env.caminhoExecutavel = exe;
    env.falhas.filtro = base;
    env.falhas.semSincronizar = true;
    env.falhas.sairNaEscrita = n;
  }
  std::unique_ptr<TServicoVORX> Criar() {
    TDependenciasServico d;
    d.Laco = &laco;
    d.Controle = &controle;
    return std::make_unique<TServicoVORX>(d);
  }
  // Every table of the KESH data but the shared observations, and where each import file went.
  Retrato Estado() const {
    Retrato r;
    for (const auto& e : fs::recursive_directory_iterator(base)) {
      const std::string nome = e.path().filename().string();
      if (!e.is_regular_file() || nome == TDiario::kNomeArquivo || nome.rfind("OBSERV", 0) == 0) continue;
      std::string bytes = lerArquivo(e.path());
      // The change tracking's records hold the tables' file times, which no two runs share.
      if (nome == "CHKFILE.PD")
        for (size_t p = 0; p + leiaute_chkfile::kTamanho <= bytes.size(); p += leiaute_chkfile::kTamanho)
          bytes.replace(p + leiaute_chkfile::kDataHora.posicao, 4, 4, '\0');
      r[fs::relative(e.path(), base).string()] = bytes;
    }
    const fs::path kesh = raiz.Caminho() / "DADOSGERAIS" / "KESH";
    for (const char* pasta : {"Arquivos_Importar", "Arquivos_Processados", "Arquivos_Processados/Nao_Importados"})
      for (const auto& e : fs::directory_iterator(kesh / pasta))
        if (e.is_regular_file()) r[std::string(pasta) + "/" + e.path().filename().string()] = "";
    return r;
  }
  PastaTemporaria raiz;
  std::string base, exe;
  TLacoEventos laco;
  ControleFalso controle;
};

// A cycle over one file of each kind killed at a few points of its bookings,
// then run again by the service's start (with the list of journal folders and
// without it) or by one cycle on request: every table ends as one clean cycle
// leaves it, every file where that cycle put it.
TEST(DiarioInicio, MorteNoCicloDeCadaTipoDesfeitaEmCadaEntrada) {
  Retrato limpo;
  int escritas = 0;
  {
    Demo d;
    AmbienteTeste env;
    d.Preparar(env);
    d.Criar()->TratarTimer();
    escritas = env.escritas;
    limpo = d.Estado();
  }
  ASSERT_GT(escritas, 50);
  for (const auto& [nome, bytes] : limpo)
    if (nome.rfind("Arquivos_Importar/", 0) == 0) ADD_FAILURE() << nome;
  enum class Entrada { UmCiclo, Inicio, InicioSemLista };
  std::mt19937 sorteio(46);
  for (Entrada entrada : {Entrada::UmCiclo, Entrada::Inicio, Entrada::InicioSemLista}) {
    for (int vez = 0; vez < 2; ++vez) {
      const int n = 1 + static_cast<int>(sorteio() % static_cast<unsigned>(escritas));
      SCOPED_TRACE("entrada " + std::to_string(static_cast<int>(entrada)) + ", morte na escrita " +
                   std::to_string(n) + " de " + std::to_string(escritas));
      Demo d;
      pid_t filho = fork();
      if (filho == 0) {
        AmbienteTeste env;
        d.Preparar(env, n);
        d.Criar()->TratarTimer();
        _exit(0);
      }
      int estado = 0;
      ASSERT_EQ(waitpid(filho, &estado, 0), filho);
      ASSERT_TRUE(WIFEXITED(estado));
      EXPECT_EQ(WEXITSTATUS(estado), AmbienteTeste::TFalhas{}.codigoSaida);
      if (entrada == Entrada::InicioSemLista) fs::remove(fs::path(d.exe).parent_path() / kListaDiarios);
      AmbienteTeste env;
      d.Preparar(env);
      auto s = d.Criar();
      if (entrada == Entrada::UmCiclo) {
        s->UmCiclo();
      } else {
        s->ServiceStart();
        s->TratarTimer();
        s->ServiceStop();
      }
      const Retrato agora = d.Estado();
      EXPECT_TRUE(agora == limpo) << diferencas(agora, limpo);
    }
  }
}

// A journal that a live process holds (its booking still being written) is
// not played back, whoever looks; once its holder died, it is.
TEST(DiarioInicio, DiarioDeProcessoVivoNaoEDesfeito) {
  Inventario c(1);
  const std::string tabela = c.empresa + "PRDSVN.PD";
  const std::string original = lerArquivo(tabela);
  int pronto[2], fim[2];
  ASSERT_EQ(pipe(pronto), 0);
  ASSERT_EQ(pipe(fim), 0);
  pid_t filho = fork();
  if (filho == 0) {
    // Its change held until the close, which stops before the journal's rest
    // (its note 'R'), the table written.
    struct AntesDoRepouso : AmbienteTeste {
      std::string diario;
      int pronto = -1, fim = -1;
      int64_t EscreverArquivo(int fd, const void* dados, size_t tamanho, int64_t posicao) override {
        if (diario_forjado::escritaDoRepouso(dados, tamanho, posicao) && CaminhoDe(fd) == diario) {
          char b = 'o';
          (void)!write(pronto, &b, 1);
          (void)!read(fim, &b, 1);  // never answered: killed while the booking runs
          _exit(0);
        }
        return AmbienteTeste::EscreverArquivo(fd, dados, tamanho, posicao);
      }
    } env;
    env.caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
    env.diario = c.empresa + TDiario::kNomeArquivo;
    env.pronto = pronto[1];
    env.fim = fim[0];
    TDiario d(c.empresa);
    TArquivoCompartilhado a;
    const bool ok = d.Iniciar() && a.Abrir(tabela, TAcessoArquivo::LeituraEscrita, TCompartilhamento::Livre, false) &&
                    a.PosicionarFim() >= 0 && a.EscreverTudo("registro", 8);
    a.Fechar();
    if (ok) d.Concluir();
    char b = 'x';
    (void)!write(pronto[1], &b, 1);
    (void)!read(fim[0], &b, 1);
    _exit(0);
  }
  struct Filho {  // killed whatever the test's end: its booking never ends by itself
    pid_t pid;
    ~Filho() {
      if (pid > 0 && kill(pid, SIGKILL) == 0) waitpid(pid, nullptr, 0);
    }
  } guarda{filho};
  char b = 0;
  ASSERT_EQ(read(pronto[0], &b, 1), 1);
  ASSERT_EQ(b, 'o');
  EXPECT_EQ(lerArquivo(tabela), original + "registro");
  // Neither the journal's playback, nor the start, nor a file's load undoes it.
  std::string relato;
  EXPECT_EQ(recuperarDiario(c.empresa, relato), TRecuperacao::Falhou);
  EXPECT_EQ(relato, "Diário '" + c.empresa + TDiario::kNomeArquivo + "' em uso por outro processo: não desfeito.");
  auto s = c.t.Criar();
  s->ServiceStart();
  s->ServiceStop();
  EXPECT_EQ(c.t.Processar(Inventario::kNome, c.arquivo), resultado::kTabelasNaoAbertas);
  EXPECT_EQ(lerArquivo(tabela), original + "registro");
  EXPECT_TRUE(fs::exists(c.empresa + TDiario::kNomeArquivo));
  const auto textos = c.t.Textos();
  ASSERT_FALSE(textos.empty());
  EXPECT_EQ(textos.back(), "Escrituração adiada: " + relato);
  kill(filho, SIGKILL);
  waitpid(filho, nullptr, 0);
  guarda.pid = -1;
  EXPECT_EQ(recuperarDiario(c.empresa, relato), TRecuperacao::Recuperado) << relato;
  EXPECT_EQ(lerArquivo(tabela), original);
  EXPECT_EQ(c.t.Processar(Inventario::kNome, c.arquivo), resultado::kGravado) << c.t.inst.Log();
  for (int f : {pronto[0], pronto[1], fim[0], fim[1]}) close(f);
}

// Another taking of the instance lock while one holds it: refused in this
// process with `esperada`, and in another process too.
void conferirRecusa(const std::string& esperada) {
  TTravaInstancia segunda;
  std::string recusa;
  EXPECT_FALSE(travarInstancia(segunda, recusa));
  EXPECT_EQ(recusa, esperada);
  pid_t filho = fork();
  if (filho == 0) {
    TTravaInstancia outra;
    std::string r;
    _exit(travarInstancia(outra, r) ? 0 : 3);
  }
  int estado = 0;
  waitpid(filho, &estado, 0);
  EXPECT_EQ(WEXITSTATUS(estado), 3);
}

// The installation's lock: taken by one holder at a time, the process's own
// second attempt and another process's refused, free again once it goes.
TEST(DiarioInicio, UmaInstanciaPorInstalacao) {
  InstalacaoTeste inst;  // the program's folder: its Bin()
  std::string recusa;
  {
    TTravaInstancia primeira;
    ASSERT_TRUE(travarInstancia(primeira, recusa)) << recusa;
    conferirRecusa("Outra instância do ServicoVORX está em execução nesta instalação (trava '" +
                   (inst.Bin() / TServicoVORX::kArquivoInstancia).string() + "'): esta não foi iniciada.");
  }
  TTravaInstancia depois;
  EXPECT_TRUE(travarInstancia(depois, recusa)) << recusa;
}

// A lock the service's account may not open (left by a run as root, or in a
// folder it may not write in) is told from one another instance holds, with
// what to do.
TEST(DiarioInicio, TravaQueNaoPodeSerAbertaDizOQueFazer) {
  InstalacaoTeste inst;
  const fs::path trava = inst.Bin() / TServicoVORX::kArquivoInstancia;
  const passwd* conta = ::getpwuid(::geteuid());
  ASSERT_NE(conta, nullptr);
  const std::string usuario = conta->pw_name;
  for (const bool existe : {true, false}) {
    SCOPED_TRACE(existe ? "do root" : "pasta sem escrita");
    if (existe) gravarArquivo(trava, "");
    else fs::remove(trava);
    AmbienteTeste env;
    env.caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
    env.falhas.ilegivel = trava.string();
    TTravaInstancia instancia;
    std::string recusa;
    EXPECT_FALSE(travarInstancia(instancia, recusa));
    const std::string inicio = "Não foi possível obter a trava de instância '" + trava.string() +
                               "'. Erro: " + textoErro(EACCES) + ". O ServicoVORX não foi iniciado.";
    EXPECT_EQ(recusa, inicio + (existe ? " A trava foi criada por outro usuário (uma execução anterior como root?): "
                                         "dê o arquivo ao usuário " + usuario + " do serviço (chown " + usuario +
                                             " '" + trava.string() + "') ou, se nenhuma outra instância do "
                                             "ServicoVORX estiver em execução, apague-o."
                                       : " Dê ao usuário " + usuario + " do serviço escrita na pasta '" +
                                             inst.Bin().string() + "/'."));
  }
}

// Something else than a file at the lock's name (a link, a FIFO, a folder, a
// socket) is named with what to do, as every other file of the service's own;
// an installation under a folder the account may not enter names that folder.
TEST(DiarioInicio, TravaQueNaoEArquivoOuNaoSeAlcancaDizOQueFazer) {
  const passwd* conta = ::getpwuid(::geteuid());
  ASSERT_NE(conta, nullptr);
  const std::string usuario = conta->pw_name;
  enum class Lugar { Ligacao, Fifo, Pasta, Soquete, SemEntrada };
  for (const Lugar lugar : {Lugar::Ligacao, Lugar::Fifo, Lugar::Pasta, Lugar::Soquete, Lugar::SemEntrada}) {
    SCOPED_TRACE(static_cast<int>(lugar));
    InstalacaoTeste inst;
    const fs::path trava = inst.Bin() / TServicoVORX::kArquivoInstancia;
    fs::remove(trava);
    AmbienteTeste env;
    env.caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
    int soquete = -1;
    switch (lugar) {
      case Lugar::Ligacao:
        fs::create_symlink(inst.Raiz() / "fora.trava", trava);
        break;
      case Lugar::Fifo:
        ASSERT_EQ(::mkfifo(trava.c_str(), 0600), 0);
        break;
      case Lugar::Pasta:
        fs::create_directory(trava);
        break;
      case Lugar::Soquete: {
        sockaddr_un endereco{};
        endereco.sun_family = AF_UNIX;
        ASSERT_LT(trava.string().size(), sizeof endereco.sun_path);
        std::strcpy(endereco.sun_path, trava.c_str());
        soquete = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(soquete, 0);
        ASSERT_EQ(::bind(soquete, reinterpret_cast<const sockaddr*>(&endereco), sizeof endereco), 0);
        break;
      }
      case Lugar::SemEntrada:
        env.falhas.ilegivel = inst.Bin().string();  // the folder above it lacks its search permission
        break;
    }
    TTravaInstancia instancia;
    std::string recusa;
    EXPECT_FALSE(travarInstancia(instancia, recusa));
    if (soquete >= 0) ::close(soquete);
    const int erro = lugar == Lugar::SemEntrada ? EACCES : kErroNaoRegular;
    EXPECT_EQ(recusa, "Não foi possível obter a trava de instância '" + trava.string() + "'. Erro: " +
                          textoErro(erro) + ". O ServicoVORX não foi iniciado. " +
                          (lugar == Lugar::SemEntrada
                               ? "Dê ao usuário " + usuario + " do serviço permissão de entrada (x) na pasta '" +
                                     inst.Bin().parent_path().string() + "/': sem ela o serviço não chega à pasta '" +
                                     inst.Bin().string() + "/'."
                               : std::string(kConselhoNaoRegular)));
  }
}

// What a run leaves beside the program (and its lock and the files' markers
// in the data folder) is what the install gives the service's account: each
// file is named, and given (by root to another account), a death's state,
// spare and marker included.
TEST(DiarioInicio, InstalacaoDaAContaCadaArquivoQueUmaExecucaoDeixou) {
  ServicoTeste t;
  t.dadosReais = true;
  t.despachoReal = true;
  gravarEmpresaTeste(t.inst.Kesh());
  auto nomes = [](const fs::path& pasta) {
    std::set<std::string> n;
    for (const auto& e : fs::directory_iterator(pasta)) n.insert(e.path().string());
    return n;
  };
  const std::set<std::string> antes = nomes(t.inst.Bin());
  {
    TTravaInstancia trava;
    std::string recusa;
    ASSERT_TRUE(travarInstancia(trava, recusa)) << recusa;
    t.inst.Importacao("compra.SPEDQV", ServicoTeste::Arquivo());
    t.Criar()->TratarTimer();
  }
  // A death's: the state of a file in hand (a spare is there already).
  gravarArquivo(t.inst.Bin() / TServicoVORX::kArquivoEmProcesso, "0\ncompra.SPEDQV");
  std::set<std::string> deixados = nomes(t.inst.Bin());
  for (const auto& n : antes) deixados.erase(n);
  deixados.insert((t.inst.Dados() / TServicoVORX::kArquivoInstancia).string());
  // And a death's marker in the data folder (KESH would take that company for one being imported).
  const fs::path marcador = t.inst.Dados() / TServicoVORX::NomeMarcador("11222333000181");
  gravarArquivo(marcador, "");
  deixados.insert(marcador.string());
  const std::vector<std::string> proprios = arquivosPropriosServico();
  for (const auto& n : deixados)
    EXPECT_NE(std::find(proprios.begin(), proprios.end(), n), proprios.end()) << n;
  EXPECT_TRUE(std::any_of(deixados.begin(), deixados.end(), [](const std::string& n) {
    return n.find(TDiario::kPrefixoReserva) != std::string::npos && n.size() > 6 && n.substr(n.size() - 6) == ".livre";
  }));

  const passwd* conta = ::geteuid() == 0 ? ::getpwnam("nobody") : ::getpwuid(::geteuid());
  ASSERT_NE(conta, nullptr);
  TDefinicaoServico s{TServicoVORX::kNome, TServicoVORX::kNomeExibicao, "/opt/vorx/bin/ServicoVORX", conta->pw_name};
  s.Proprios = proprios;
  std::string erro;
  ASSERT_TRUE(entregarArquivosProprios(s, erro)) << erro;
  for (const auto& n : deixados) {
    struct stat st;
    ASSERT_EQ(::lstat(n.c_str(), &st), 0) << n;
    EXPECT_EQ(st.st_uid, conta->pw_uid) << n;
    EXPECT_EQ(st.st_gid, conta->pw_gid) << n;
  }
}

// Two copies of the program folder on one data folder: the second refuses
// to start while the first runs, in this process or another, and names the
// data folder; once the first is gone it starts.
TEST(DiarioInicio, UmaInstanciaPorPastaDeDados) {
  InstalacaoTeste inst;
  const fs::path outraPasta = inst.Raiz() / "Bin2";
  fs::create_directories(outraPasta);
  const std::string trava = (inst.Dados() / TServicoVORX::kArquivoInstancia).string();
  std::string recusa;
  {
    TTravaInstancia primeira;
    ASSERT_TRUE(travarInstancia(primeira, recusa)) << recusa;
    EXPECT_TRUE(fs::exists(trava));
    ambienteSistema().SetCaminhoExecutavel((outraPasta / "ServicoVORX").string());
    conferirRecusa("Outra instância do ServicoVORX está em execução sobre a mesma pasta de dados '" +
                   inst.Dados().string() + "/' (trava '" + trava + "'): esta não foi iniciada.");
  }
  {
    TTravaInstancia depois;
    EXPECT_TRUE(travarInstancia(depois, recusa)) << recusa;
  }
  ambienteSistema().SetCaminhoExecutavel((inst.Bin() / "ServicoVORX").string());
}

// The program itself: one cycle on request while another instance holds the
// installation refuses to start, books nothing and says why; once the other
// is gone it runs. Installing needs no lock.
TEST(DiarioInicio, ProgramaRecusaSegundaInstancia) {
  InstalacaoTeste inst;
  const fs::path exe = inst.Bin() / "ServicoVORX";
  fs::copy_file(VORX_PROGRAMA, exe);
  inst.GravarConfig("[SOCKET]\r\nEnviar=nao\r\n");
  inst.Importacao("vazio.SPEDQV", "");
  auto executar = [&](const std::vector<std::string>& argumentos) {
    std::vector<std::string> a{exe.string()};
    a.insert(a.end(), argumentos.begin(), argumentos.end());
    std::vector<char*> argv;
    for (auto& s : a) argv.push_back(s.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_addopen(&acoes, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    EXPECT_EQ(::posix_spawn(&pid, argv[0], &acoes, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&acoes);
    int estado = 0;
    ::waitpid(pid, &estado, 0);
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
  };
  {
    TTravaProcesso outra;
    ASSERT_TRUE(outra.Travar((inst.Bin() / TServicoVORX::kArquivoInstancia).string()));
    EXPECT_EQ(executar({"--um-ciclo"}), 1);
    EXPECT_EQ(inst.Local("vazio.SPEDQV"), "importar");
    EXPECT_NE(inst.Log().find("Outra instância do ServicoVORX está em execução nesta instalação"), std::string::npos)
        << inst.Log();
  }
  EXPECT_EQ(executar({"--um-ciclo"}), 0);
  EXPECT_EQ(inst.Local("vazio.SPEDQV"), "nao_importados");
}

}  // namespace
