// One import file at a time through the per-file driver (TServicoVORX::
// ProcessarArquivo with the real dispatch), each iteration a new document,
// against the company's purchase and sale books (master and item tables, plain
// and SPED) grown to N records as KESH's users would have written them:
// records appended and index files as a rebuild writes them. Per kind and item
// count: the time of a file and the flushes it waits for one after the other;
// the first booking after KESH wrote the tables against the next one; and the
// floor, the rewrite of each index file's tail from where the booking's entry
// lands.
//
// The grown books are kept in a temporary folder for every benchmark of their
// size (registered together), and made again only for another size.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ArquivoChave.h"
#include "ArquivoCompra.h"
#include "ArquivoVenda.h"
#include "ControleServico1.h"
#include "InstalacaoTeste.h"
#include "LacoEventos1.h"
#include "LinhaRegistro.h"
#include "OutroPrograma.h"
#include "Principal1.h"
#include "Rapido.h"
#include "Registro1.h"
#include "TSpedQVC1.h"
#include "TabelasEntrada1.h"
#include "TabelasSaida1.h"
#include "UtilitariosFiscais1.h"

namespace {

namespace fs = std::filesystem;

// The system's environment, every call passed on, counting the flushes the
// caller waits for: a batch flushed together (SincronizarDadosDe) is one.
class AmbienteContado : public TAmbiente {
 public:
  TDataHora Agora() const override { return s().Agora(); }
  int64_t AgoraEmNanossegundos() const override { return s().AgoraEmNanossegundos(); }
  void Dormir(int ms) override { s().Dormir(ms); }
  std::string CaminhoExecutavel() const override { return s().CaminhoExecutavel(); }
  int NumeroProcessadores() const override { return s().NumeroProcessadores(); }
  bool RestringirAfinidade(int k) override { return s().RestringirAfinidade(k); }
  void ProcessarPendentes() override { s().ProcessarPendentes(); }
  bool PararServico() override { return s().PararServico(); }
  int AbrirArquivo(const std::string& caminho, int flags, int modo) override {
    return s().AbrirArquivo(caminho, flags, modo);
  }
  int FecharArquivo(int fd) override { return s().FecharArquivo(fd); }
  int64_t LerArquivo(int fd, void* destino, size_t tamanho, int64_t posicao) override {
    return s().LerArquivo(fd, destino, tamanho, posicao);
  }
  int64_t EscreverArquivo(int fd, const void* dados, size_t tamanho, int64_t posicao) override {
    return s().EscreverArquivo(fd, dados, tamanho, posicao);
  }
  int64_t EscreverPartes(int fd, std::span<const iovec> partes, int64_t posicao) override {
    return s().EscreverPartes(fd, partes, posicao);
  }
  bool TruncarArquivo(int fd, int64_t tamanho) override { return s().TruncarArquivo(fd, tamanho); }
  bool ReservarArquivo(int fd, int64_t tamanho) override { return s().ReservarArquivo(fd, tamanho); }
  bool SincronizarArquivo(int fd) override {
    ++descargas;
    return s().SincronizarArquivo(fd);
  }
  bool SincronizarDados(int fd) override {
    ++descargas;
    return s().SincronizarDados(fd);
  }
  std::vector<bool> SincronizarDadosDe(std::span<const int> fds, size_t pastas = 0) override {
    if (!fds.empty()) ++descargas;
    return s().SincronizarDadosDe(fds, pastas);
  }
  bool RenomearArquivo(const std::string& origem, const std::string& destino, bool substituir) override {
    return s().RenomearArquivo(origem, destino, substituir);
  }
  bool RemoverArquivo(const std::string& caminho) override { return s().RemoverArquivo(caminho); }
  std::vector<std::string> ListarArquivos(const std::string& pasta, const std::string& padrao,
                                          bool seguirLigacoes, std::vector<std::string>* ligacoes) override {
    return s().ListarArquivos(pasta, padrao, seguirLigacoes, ligacoes);
  }
  std::string IdentificadorInicializacao() const override { return s().IdentificadorInicializacao(); }

  std::atomic<int64_t> descargas{0};

 private:
  static TAmbienteSistema& s() { return ambienteSistema(); }
};

// Installed for the whole run and never destroyed: the tables keep it.
AmbienteContado& contador() {
  static AmbienteContado* a = [] {
    auto* novo = new AmbienteContado;
    definirAmbiente(novo);
    return novo;
  }();
  return *a;
}

enum class Tipo { Compra, Venda, CompraSped, VendaSped };

bool ehSped(Tipo t) { return t == Tipo::CompraSped || t == Tipo::VendaSped; }

const char* nomeDe(Tipo t) {
  switch (t) {
    case Tipo::Compra: return "compra";
    case Tipo::Venda: return "venda";
    case Tipo::CompraSped: return "compra_sped";
    case Tipo::VendaSped: return "venda_sped";
  }
  return "";
}

std::vector<std::string> linhasDe(Tipo t) {
  switch (t) {
    case Tipo::Compra: return arquivoCompra();
    case Tipo::Venda: return arquivoVenda();
    case Tipo::CompraSped: return compraSped();
    case Tipo::VendaSped: return vendaSped();
  }
  return {};
}

// Field numbers as the line builders count them: REG is 1.
constexpr size_t kNumItem = posicao(kLeiauteQVC170, "NUM_ITEM") + 1;
constexpr size_t kVlItem = posicao(kLeiauteQVC170, "VL_ITEM") + 1;
constexpr size_t kVlBcIcms = posicao(kLeiauteQVC170, "VL_BC_ICMS") + 1;
constexpr size_t kVlIcms = posicao(kLeiauteQVC170, "VL_ICMS") + 1;
constexpr size_t kNumTanque = posicao(kLeiauteQVC171, "NUM_TANQUE") + 1;

// The file's one item (its C170 with the children that follow it) given n
// times, numbered 1..n, the amounts split so that the document's totals stay,
// each in a tank of its own.
std::vector<std::string> comItens(std::vector<std::string> linhas, int n) {
  if (n == 1) return linhas;
  auto inicio = std::find_if(linhas.begin(), linhas.end(), [](const std::string& l) { return l.rfind("|C170|", 0) == 0; });
  auto fim = std::find_if(inicio, linhas.end(), [](const std::string& l) { return l.rfind("|9999|", 0) == 0; });
  const std::vector<std::string> bloco(inicio, fim);
  std::vector<std::string> itens;
  auto valor = [n](double total) {
    char texto[32];
    std::snprintf(texto, sizeof texto, "%.2f", total / n);
    std::string s = texto;
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
  };
  for (int k = 1; k <= n; ++k) {
    std::vector<std::string> copia = bloco;
    copia[0] = comCampos(copia[0], {{kNumItem, std::to_string(k)},
                                    {kVlItem, valor(100)},
                                    {kVlBcIcms, valor(100)},
                                    {kVlIcms, valor(17)}});
    // A fuel tank holds one item of a document.
    std::string tanque = "T";
    tanque += std::to_string(k);
    for (std::string& l : copia)
      if (l.rfind("|C171|", 0) == 0) l = comCampos(l, {{kNumTanque, tanque}});
    itens.insert(itens.end(), copia.begin(), copia.end());
  }
  fim = linhas.erase(inicio, fim);
  linhas.insert(fim, itens.begin(), itens.end());
  linhas.back() = "|9999|" + std::to_string(linhas.size()) + "|";
  return linhas;
}

// The document as number `numero` with its own file id: a new booking.
std::string numerado(std::vector<std::string> linhas, uint32_t numero) {
  auto trocar = [](std::string& linha, const std::string& de, const std::string& para) {
    const size_t p = linha.find(de);
    if (p == std::string::npos) throw std::runtime_error("sem '" + de + "' na linha " + linha);
    linha.replace(p, de.size(), para);
  };
  const std::string texto = std::to_string(numero);
  trocar(linhas[0], "|ID-1|", "|ID-" + texto + "|");
  for (std::string& l : linhas)
    if (l.rfind("|C100|", 0) == 0) {
      trocar(l, "|123|", "|" + texto + "|");
      trocar(l, "000000123", std::string(9 - texto.size(), '0') + texto);
    }
  return gerarArquivoComChave(linhas, palavrasChaveTeste());
}

// ---------------------------------------------------------------------------
// The grown books. Record i of N: booking number i + 1, one item per booking,
// the documents of 1,000 participants dated over the file's month in booking
// order, even document numbers (the benchmark's own documents take odd ones,
// from the middle of the range, so they never meet a grown one) and 5,000
// products.

// A record past the N grown ones (KESH's later appends) takes the month's last day.
uint32_t dataDe(int64_t i, int64_t n) {
  return 20230101 + static_cast<uint32_t>(n > 0 ? std::min(i, n - 1) * 31 / n : 0);
}
uint32_t numeroDe(int64_t i) { return static_cast<uint32_t>(2 * (i + 1)); }
uint32_t participanteDe(int64_t i) { return static_cast<uint32_t>(1 + i % 1000); }
uint32_t produtoDe(int64_t i) { return static_cast<uint32_t>(1 + (i * 7919) % 5000); }

void mestreEntrada(TImagemRegistro& r, int64_t i, int64_t n) {
  namespace l = leiaute_entmv;
  r.U32(l::kLancamento, static_cast<uint32_t>(i + 1));
  r.U32(l::kParticipante, participanteDe(i));
  r.Data(l::kDataEntrada, static_cast<int32_t>(dataDe(i, n)));
  r.Data(l::kDT_DOC, static_cast<int32_t>(dataDe(i, n)));
  r.Texto(l::kSerie, "1");
  r.U32(l::kNUM_DOC, numeroDe(i));
  r.U32(l::kCFOP, i % 4 ? 1102 : 2102);
  r.Double(l::kVL_DOC, 100.0);
}

void mestreSaida(TImagemRegistro& r, int64_t i, int64_t n) {
  namespace l = leiaute_saimv;
  // The species of the benchmark's sales (electronic invoices), which heads most of this table's keys.
  static const uint8_t especie = static_cast<uint8_t>(converterEspecieSaida(converterModeloEmEspecie("55")));
  r.U32(l::kLancamento, static_cast<uint32_t>(i + 1));
  r.U8(l::kEspecie, especie);
  r.U8(l::kEspecie2, especie);
  r.Data(l::kDT_DOC, static_cast<int32_t>(dataDe(i, n)));
  r.U32(l::kCliente, participanteDe(i));
  r.Texto(l::kSerie, "1");
  r.U32(l::kNUM_DOC, numeroDe(i));
  r.U32(l::kCFOP, i % 4 ? 5102 : 6102);
}

template <typename L>
void itemSimples(TImagemRegistro& r, int64_t i) {
  r.U32(L::kLancamento, static_cast<uint32_t>(i + 1));
  r.U16(L::kNUM_ITEM, 1);
  r.U32(L::kProduto, produtoDe(i));
  r.Double(L::kVL_ITEM, 100.0);
}

struct EntditL {
  static constexpr auto kLancamento = leiaute_entdit::kLancamento;
  static constexpr auto kNUM_ITEM = leiaute_entdit::kNUM_ITEM;
  static constexpr auto kProduto = leiaute_entdit::kProduto;
  static constexpr auto kVL_ITEM = leiaute_entdit::kVL_ITEM;
};
struct SaiditL {
  static constexpr auto kLancamento = leiaute_saidit::kLancamento;
  static constexpr auto kNUM_ITEM = leiaute_saidit::kNUM_ITEM;
  static constexpr auto kProduto = leiaute_saidit::kProduto;
  static constexpr auto kVL_ITEM = leiaute_saidit::kVL_ITEM;
};
struct EntdsL {
  static constexpr auto kLancamento = leiaute_entds::kLancamento;
  static constexpr auto kNUM_ITEM = leiaute_entds::kNUM_ITEM;
  static constexpr auto kProduto = leiaute_entds::kProduto;
  static constexpr auto kVL_ITEM = leiaute_entds::kVL_ITEM;
};
struct SaidsL {
  static constexpr auto kLancamento = leiaute_saids::kLancamento;
  static constexpr auto kNUM_ITEM = leiaute_saids::kNUM_ITEM;
  static constexpr auto kProduto = leiaute_saids::kProduto;
  static constexpr auto kVL_ITEM = leiaute_saids::kVL_ITEM;
};

// One grown table: its file name, record size, record i of n, and the engine
// table over its files (for the rebuild and for KESH's own appends).
struct TabelaCrescida {
  const char* nome;
  size_t tamanho;
  std::function<void(TImagemRegistro&, int64_t, int64_t)> preencher;
  std::function<std::unique_ptr<TPersistencia>(const std::string&)> abrir;
};

template <typename T>
std::function<std::unique_ptr<TPersistencia>(const std::string&)> tabelaDe(const char* nome, size_t tamanho) {
  return [nome, tamanho](const std::string& pasta) -> std::unique_ptr<TPersistencia> {
    return std::make_unique<T>(pasta, nome, static_cast<int32_t>(tamanho));
  };
}

const std::vector<TabelaCrescida>& tabelasCrescidas() {
  static const std::vector<TabelaCrescida> t = {
      {"ENTMV23", leiaute_entmv::kTamanho, mestreEntrada, tabelaDe<TPersistenciaEntrada>("ENTMV23", leiaute_entmv::kTamanho)},
      {"ENTDIT23", leiaute_entdit::kTamanho, [](TImagemRegistro& r, int64_t i, int64_t) { itemSimples<EntditL>(r, i); },
       tabelaDe<TPersistenciaDetalItemEntrada>("ENTDIT23", leiaute_entdit::kTamanho)},
      {"ENTDS23", leiaute_entds::kTamanho, [](TImagemRegistro& r, int64_t i, int64_t) { itemSimples<EntdsL>(r, i); },
       tabelaDe<TPersistenciaDetalItemEntradaSped>("ENTDS23", leiaute_entds::kTamanho)},
      {"SAIMV23", leiaute_saimv::kTamanho, mestreSaida, tabelaDe<TPersistenciaSaida>("SAIMV23", leiaute_saimv::kTamanho)},
      {"SAIDIT23", leiaute_saidit::kTamanho, [](TImagemRegistro& r, int64_t i, int64_t) { itemSimples<SaiditL>(r, i); },
       tabelaDe<TPersistenciaDetalItemSaida>("SAIDIT23", leiaute_saidit::kTamanho)},
      {"SAIDS23", leiaute_saids::kTamanho, [](TImagemRegistro& r, int64_t i, int64_t) { itemSimples<SaidsL>(r, i); },
       tabelaDe<TPersistenciaDetalItemSaidaSped>("SAIDS23", leiaute_saids::kTamanho)},
  };
  return t;
}

// The master and item tables a kind books into.
std::vector<const TabelaCrescida*> tabelasDoTipo(Tipo t) {
  const auto& todas = tabelasCrescidas();
  auto achar = [&todas](const char* nome) {
    return &*std::find_if(todas.begin(), todas.end(), [nome](const TabelaCrescida& c) { return std::strcmp(c.nome, nome) == 0; });
  };
  switch (t) {
    case Tipo::Compra: return {achar("ENTMV23"), achar("ENTDIT23")};
    case Tipo::Venda: return {achar("SAIMV23"), achar("SAIDIT23")};
    case Tipo::CompraSped: return {achar("ENTMV23"), achar("ENTDS23")};
    case Tipo::VendaSped: return {achar("SAIMV23"), achar("SAIDS23")};
  }
  return {};
}

std::vector<uint8_t> registroCrescido(const TabelaCrescida& t, int64_t i, int64_t n) {
  std::vector<uint8_t> r(t.tamanho, 0);
  TImagemRegistro v(r.data(), r.size());
  v.Emoldurar();
  t.preencher(v, i, n);
  return r;
}

// The tasks another program does on the books: the index files of a table
// rebuilt, or one more document of a kind booked as KESH does (each record
// appended and its index entries put in key order). True when done.
bool fazerComoOutroPrograma(const std::vector<std::string>& tarefa) {
  if (tarefa.size() == 3 && tarefa[0] == "reindexar") {
    const auto& todas = tabelasCrescidas();
    auto t = std::find_if(todas.begin(), todas.end(), [&](const TabelaCrescida& c) { return tarefa[2] == c.nome; });
    if (t == todas.end()) return false;
    auto tabela = t->abrir(tarefa[1]);
    if (!tabela->Abrir(TPersistencia::kModoLeituraEscrita)) return false;
    tabela->Reindexar();
    return tabela->GetErros() == nullptr;
  }
  if (tarefa.size() == 4 && tarefa[0] == "kesh") {
    const auto tipo = static_cast<Tipo>(std::stoi(tarefa[2]));
    const int64_t n = std::stoll(tarefa[3]);
    for (const TabelaCrescida* t : tabelasDoTipo(tipo)) {
      auto tabela = t->abrir(tarefa[1]);
      if (!tabela->Abrir(TPersistencia::kModoLeituraEscrita)) return false;
      const int64_t i = tabela->QuantidadeRegistros();
      tabela->Inserir(registroCrescido(*t, i, std::max(n, i + 1)), true);
      if (tabela->GetErros() || tabela->QuantidadeRegistros() != i + 1) return false;
    }
    return true;
  }
  return false;
}

// This program started again with a task does only that task.
const bool outroProgramaDefinido = [] {
  outroPrograma() = [](const char* t) {
    std::vector<std::string> partes;
    for (std::string_view resto = t;;) {
      const size_t fim = resto.find('\n');
      partes.emplace_back(resto.substr(0, fim));
      if (fim == std::string_view::npos) break;
      resto.remove_prefix(fim + 1);
    }
    return fazerComoOutroPrograma(partes) ? 0 : 1;
  };
  return true;
}();

// Runs the task in this program started again, so that nothing this process
// keeps of the tables (index copies, file states) knows of what it wrote: to
// the service the files are another program's. Spawned, not forked: a fork
// would share this process's pages with the child, and the service's next
// writes into its large index copies would each fault to copy them, which
// KESH, a program of its own, never causes. Throws when the child fails.
void emOutroPrograma(const std::vector<std::string>& tarefa, const std::string& oque) {
  std::string junta;
  for (const std::string& p : tarefa) junta += (junta.empty() ? "" : "\n") + p;
  std::vector<std::string> ambiente{std::string(kOutroPrograma) + "=" + junta};
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, kOutroPrograma, std::strlen(kOutroPrograma)) != 0) ambiente.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : ambiente) envp.push_back(e.data());
  envp.push_back(nullptr);
  // The program's own path, not /proc/self/exe: under valgrind that names the
  // tool, and this path (which valgrind gives) runs the program itself.
  std::string programa = fs::read_symlink("/proc/self/exe").string();
  char* argv[] = {programa.data(), nullptr};
  std::fflush(nullptr);
  pid_t filho = -1;
  int estado = 0;
  if (posix_spawn(&filho, programa.c_str(), nullptr, nullptr, argv, envp.data()) != 0 || waitpid(filho, &estado, 0) != filho ||
      !WIFEXITED(estado) || WEXITSTATUS(estado) != 0)
    throw std::runtime_error("falhou: " + oque);
}

// The table's record file written in one pass, then its index files by the
// engine's rebuild, in another program.
void crescer(const std::string& pasta, const TabelaCrescida& t, int64_t n) {
  {
    FILE* f = std::fopen((pasta + t.nome + ".PD").c_str(), "wb");
    if (!f) throw std::runtime_error(std::string("não criou ") + t.nome);
    std::vector<uint8_t> bloco;
    bloco.reserve((1 << 22) + t.tamanho);
    for (int64_t i = 0; i < n; ++i) {
      auto r = registroCrescido(t, i, n);
      bloco.insert(bloco.end(), r.begin(), r.end());
      if (bloco.size() >= (1 << 22) || i + 1 == n) {
        if (std::fwrite(bloco.data(), 1, bloco.size(), f) != bloco.size()) throw std::runtime_error("escrita curta");
        bloco.clear();
      }
    }
    if (std::fclose(f) != 0) throw std::runtime_error("fclose");
  }
  emOutroPrograma({"reindexar", pasta, t.nome}, std::string("reindexar ") + t.nome);
}

// KESH books one more document into the kind's tables, as its own program does.
void keshEscritura(const std::string& pasta, Tipo tipo, int64_t n) {
  emOutroPrograma({"kesh", pasta, std::to_string(static_cast<int>(tipo)), std::to_string(n)},
                  std::string("escrituração do KESH em ") + nomeDe(tipo));
}

class ControleParado : public IControleServico {
 public:
  TEstadoServico Consultar(const std::string&) override { return TEstadoServico::Executando; }
  bool Iniciar(const std::string&) override { return true; }
  void SolicitarParada() override {}
};

// One installation whose company books hold `registros` records in each grown
// table; the company set up for SPED or not, as the kind asks.
struct Livros {
  explicit Livros(int64_t n) : registros(n) {
    contador();
    Empresa(false);
    inst.GravarConfig("[SOCKET]\r\nEnviar=nao\r\n[GERAL]\r\nIniciarGaro=nao\r\n");
    empresa = inst.Kesh().Pasta(inst.Kesh().PastaKeshEmpresa("0001"));
    if (n > 0)
      for (const TabelaCrescida& t : tabelasCrescidas()) crescer(empresa, t, n);
    // The benchmark's documents: odd numbers from the middle of the grown ones.
    proximo = static_cast<uint32_t>(n | 1);
  }
  // The lock date observed and before the documents.
  void Empresa(bool comSped) {
    gravarEmpresaTeste(inst.Kesh(), 0, {0, 20221231}, comSped ? 1 : 0);
    sped = comSped;
    servico.reset();
  }
  TServicoVORX& Servico(Tipo t) {
    if (ehSped(t) != sped) Empresa(ehSped(t));
    if (!servico) {
      TDependenciasServico d;
      d.Laco = &laco;
      d.Controle = &controle;
      servico = std::make_unique<TServicoVORX>(d);
      // As the cycle does first: the message file's records kept and guarded beside the program.
      servico->GetInterligacoesPendentes().GuardarEm(ambiente(),
                                                     (inst.Bin() / TServicoVORX::kArquivoMensagensPendentes).string(),
                                                     (inst.Bin() / TServicoVORX::kArquivoFimMensagens).string());
    }
    return *servico;
  }
  // The next new document of the kind in the import folder.
  fs::path Proximo(Tipo t, int itens) {
    return inst.Importacao("doc.SPEDQV", numerado(comItens(linhasDe(t), itens), proximo += 2));
  }
  // Books the file; false, with the log shown and the benchmark stopped, when it was not booked.
  bool Escriturar(benchmark::State& state, Tipo t, const fs::path& caminho) {
    const int32_t r = Servico(t).ProcessarArquivo(caminho.string(), "doc.SPEDQV");
    if (r == resultado::kGravado) return true;
    std::fprintf(stderr, "%s\n", inst.Log().c_str());
    for (const auto& m : inst.Mensagens()) std::fprintf(stderr, "%d %s\n", m.Tipo, m.Texto.c_str());
    state.SkipWithError(("the file was not booked: result " + std::to_string(r)).c_str());
    return false;
  }

  int64_t registros;
  InstalacaoTeste inst;
  std::string empresa;
  bool sped = false;
  uint32_t proximo = 1;
  TLacoEventos laco;
  ControleParado controle;
  std::unique_ptr<TServicoVORX> servico;
};

std::unique_ptr<Livros> livrosAtuais;

Livros& livros(int64_t n) {
  if (!livrosAtuais || livrosAtuais->registros != n) {
    livrosAtuais.reset();
    livrosAtuais = std::make_unique<Livros>(n);
    static const bool liberar = std::atexit([] { livrosAtuais.reset(); }) == 0;
    (void)liberar;
  }
  return *livrosAtuais;
}

double ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A booking of the kind before the timed ones, so that they meet the books as
// this service left them (no first load, no table first created).
bool preparar(benchmark::State& state, Livros& l, Tipo tipo, int itens) {
  return l.Escriturar(state, tipo, l.Proximo(tipo, itens));
}

// The records of the kind's master and item tables.
std::vector<int64_t> registrosDe(const Livros& l, Tipo tipo) {
  std::vector<int64_t> r;
  for (const TabelaCrescida* t : tabelasDoTipo(tipo))
    r.push_back(static_cast<int64_t>(fs::file_size(l.empresa + t->nome + ".PD") / t->tamanho));
  return r;
}

void BM_Escriturar(benchmark::State& state, Tipo tipo, int itens, int64_t n) {
  Livros& l = livros(n);
  if (!preparar(state, l, tipo, itens)) return;
  const std::vector<int64_t> antes = registrosDe(l, tipo);
  int64_t descargas = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path caminho = l.Proximo(tipo, itens);
    const int64_t antes = contador().descargas;
    state.ResumeTiming();
    if (!l.Escriturar(state, tipo, caminho)) break;
    state.PauseTiming();
    descargas += contador().descargas - antes;
    state.ResumeTiming();
  }
  state.counters["descargas"] = benchmark::Counter(static_cast<double>(descargas), benchmark::Counter::kAvgIterations);
  // Every file a new document: one master record and its items more each.
  const std::vector<int64_t> depois = registrosDe(l, tipo);
  const int64_t vezes = static_cast<int64_t>(state.iterations());
  if (!state.error_occurred() && (depois[0] - antes[0] != vezes || depois[1] - antes[1] != vezes * itens))
    state.SkipWithError("the books did not grow by the documents booked");
}

// Each iteration: KESH books a document into the kind's tables (not timed),
// then the service's first booking after it (timed), then the next one, whose
// time is the counter `seguinte_ms`.
void BM_PrimeiraAposKesh(benchmark::State& state, Tipo tipo, int64_t n) {
  Livros& l = livros(n);
  if (!preparar(state, l, tipo, 1)) return;
  double seguinte = 0, primeira = 0;
  for (auto _ : state) {
    state.PauseTiming();
    keshEscritura(l.empresa, tipo, l.registros);
    fs::path caminho = l.Proximo(tipo, 1);
    state.ResumeTiming();
    const auto inicio = std::chrono::steady_clock::now();
    if (!l.Escriturar(state, tipo, caminho)) break;
    const auto meio = std::chrono::steady_clock::now();
    state.PauseTiming();
    caminho = l.Proximo(tipo, 1);
    const auto depois = std::chrono::steady_clock::now();
    if (!l.Escriturar(state, tipo, caminho)) break;
    seguinte += ms(std::chrono::steady_clock::now() - depois);
    primeira += ms(meio - inicio);
    state.ResumeTiming();
  }
  state.counters["seguinte_ms"] = benchmark::Counter(seguinte, benchmark::Counter::kAvgIterations);
  state.counters["razao"] = seguinte > 0 ? primeira / seguinte : 0;
}

// The index files of the company folder (name.Pnn) with their bytes.
std::map<std::string, std::string> indices(const std::string& pasta) {
  std::map<std::string, std::string> r;
  for (const auto& e : fs::directory_iterator(pasta)) {
    const std::string ext = e.path().extension().string();
    if (e.is_regular_file() && ext.size() == 4 && ext[1] == 'P' && std::isdigit(static_cast<unsigned char>(ext[2])) &&
        std::isdigit(static_cast<unsigned char>(ext[3])))
      r[e.path().filename().string()] = lerArquivo(e.path());
  }
  return r;
}

// The floor of a booking of the kind: each index file it changed rewritten
// from the first entry the booking moved to its end (the entries shifted by
// one in memory, then written), on copies of those files. Found by comparing
// the index files before and after one booking (not timed). The counter
// `descarga_ms` is the flush of those files together after the rewrite.
void BM_Piso(benchmark::State& state, Tipo tipo, int itens, int64_t n) {
  Livros& l = livros(n);
  if (!preparar(state, l, tipo, itens)) return;
  const auto antes = indices(l.empresa);
  if (!l.Escriturar(state, tipo, l.Proximo(tipo, itens))) return;
  const auto depois = indices(l.empresa);
  PastaTemporaria copias;
  struct Cauda {
    int fd;
    int64_t inicio;
    std::string bytes;
  };
  std::vector<Cauda> caudas;
  int64_t total = 0;
  for (const auto& [nome, bytes] : depois) {
    auto it = antes.find(nome);
    size_t inicio = 0;
    if (it != antes.end()) {
      const std::string& velho = it->second;
      const size_t comum = std::min(velho.size(), bytes.size());
      while (inicio < comum && velho[inicio] == bytes[inicio]) ++inicio;
      if (inicio == bytes.size() && velho.size() == bytes.size()) continue;
      inicio -= inicio % 4;
    }
    const fs::path copia = copias.Caminho() / nome;
    gravarArquivo(copia, bytes);
    const int fd = ::open(copia.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
      state.SkipWithError("copy not opened");
      break;
    }
    caudas.push_back({fd, static_cast<int64_t>(inicio), bytes.substr(inicio)});
    total += static_cast<int64_t>(bytes.size() - inicio);
  }
  std::vector<int> fds;
  for (const Cauda& c : caudas) fds.push_back(c.fd);
  double descarga = 0;
  for (auto _ : state) {
    for (Cauda& c : caudas) {
      if (c.bytes.size() > 4) std::memmove(c.bytes.data() + 4, c.bytes.data(), c.bytes.size() - 4);
      if (::pwrite(c.fd, c.bytes.data(), c.bytes.size(), c.inicio) != static_cast<ssize_t>(c.bytes.size())) {
        state.SkipWithError("tail not written");
        break;
      }
    }
    state.PauseTiming();
    const auto inicio = std::chrono::steady_clock::now();
    ambienteSistema().SincronizarDadosDe(fds);
    descarga += ms(std::chrono::steady_clock::now() - inicio);
    state.ResumeTiming();
  }
  for (int fd : fds) ::close(fd);
  state.counters["arquivos"] = static_cast<double>(caudas.size());
  state.counters["caudas_kB"] = static_cast<double>(total) / 1024;
  state.counters["descarga_ms"] = benchmark::Counter(descarga, benchmark::Counter::kAvgIterations);
}

// Sizes in order, each size's benchmarks together (its books made once), the
// plain kinds before the SPED ones (the company's setting changed once).
const bool registrados = [] {
  const Tipo tipos[] = {Tipo::Compra, Tipo::Venda, Tipo::CompraSped, Tipo::VendaSped};
  for (int64_t n : {int64_t{0}, int64_t{100000}, int64_t{1000000}}) {
    const std::string tamanho = "/registros:" + std::to_string(n);
    const int vezes = seRapido(1, n >= 1000000 ? 15 : 30);
    for (bool sped : {false, true}) {
      for (Tipo t : tipos) {
        if (ehSped(t) != sped) continue;
        for (int itens : {1, 10})
          benchmark::RegisterBenchmark((std::string("BM_Escriturar/") + nomeDe(t) + "/itens:" + std::to_string(itens) + tamanho).c_str(),
                                       BM_Escriturar, t, itens, n)
              ->Iterations(vezes)
              ->Unit(benchmark::kMillisecond);
      }
      for (Tipo t : tipos) {
        if (ehSped(t) != sped) continue;
        for (int itens : {1, 10})
          benchmark::RegisterBenchmark((std::string("BM_Piso/") + nomeDe(t) + "/itens:" + std::to_string(itens) + tamanho).c_str(),
                                       BM_Piso, t, itens, n)
              ->Iterations(seRapido(1, 50))
              ->Unit(benchmark::kMillisecond);
      }
      for (Tipo t : tipos) {
        if (ehSped(t) != sped) continue;
        benchmark::RegisterBenchmark((std::string("BM_PrimeiraAposKesh/") + nomeDe(t) + tamanho).c_str(),
                                     BM_PrimeiraAposKesh, t, n)
            ->Iterations(seRapido(1, n >= 1000000 ? 3 : 5))
            ->Unit(benchmark::kMillisecond);
      }
    }
  }
  return true;
}();

}  // namespace
