#include "TIniFile1.h"


#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "Ambiente1.h"
#include "GuardadosPorEstado1.h"
#include "Arquivos1.h"
#include "Numeros1.h"
#include "TextoAnsi1.h"

namespace {

// One line of the file as it is on disk: its text and the break that ends it
// (empty for a last line without one), so that a rewrite keeps it byte for byte.
struct Linha {
  std::string texto;
  std::string quebra;
};

enum class Tipo { outra, secao, chave };

struct Analise {
  Tipo tipo = Tipo::outra;
  std::string nome;
  std::string valor;
};

// A value written in matching quotes, double or single, reads without them, as
// the Windows reader gives it; the blanks inside stay. A lone or unmatched
// quote is part of the value.
std::string semAspas(const std::string& valor) {
  if (valor.size() >= 2 && (valor.front() == '"' || valor.front() == '\'') && valor.back() == valor.front())
    return valor.substr(1, valor.size() - 2);
  return valor;
}

Analise analisar(const std::string& texto) {
  Analise a;
  std::string t = aparar(texto);
  if (t.empty() || t[0] == ';') return a;
  if (t[0] == '[') {
    size_t fim = t.find(']');
    a.tipo = Tipo::secao;
    a.nome = aparar(t.substr(1, fim == std::string::npos ? std::string::npos : fim - 1));
    return a;
  }
  size_t igual = t.find('=');
  if (igual == std::string::npos) return a;
  a.nome = aparar(t.substr(0, igual));
  if (a.nome.empty()) return a;
  a.tipo = Tipo::chave;
  a.valor = semAspas(aparar(t.substr(igual + 1)));
  return a;
}

// The sections of the file in their order, each with its keys in their order
// (repeats kept: the first one counts); the lines before the first section,
// which no read reaches, are left out. Made once per version of the file.
struct TIniAnalisado {
  struct TSecao {
    std::string nome;
    std::vector<std::pair<std::string, std::string>> chaves;
  };
  std::vector<TSecao> secoes;
};

std::shared_ptr<const TIniAnalisado> analisarConteudo(const std::string& conteudo) {
  auto r = std::make_shared<TIniAnalisado>();
  for (const std::string& texto : dividirLinhas(conteudo)) {
    Analise a = analisar(texto);
    if (a.tipo == Tipo::secao)
      r->secoes.push_back({std::move(a.nome), {}});
    else if (a.tipo == Tipo::chave && !r->secoes.empty())
      r->secoes.back().chaves.emplace_back(std::move(a.nome), std::move(a.valor));
  }
  return r;
}

std::vector<Linha> separarLinhas(const std::string& conteudo) {
  std::vector<Linha> linhas;
  size_t inicio = 0;
  while (inicio < conteudo.size()) {
    size_t fim = conteudo.find_first_of("\r\n", inicio);
    if (fim == std::string::npos) {
      linhas.push_back({conteudo.substr(inicio), ""});
      break;
    }
    size_t tamanhoQuebra = conteudo[fim] == '\r' && fim + 1 < conteudo.size() && conteudo[fim + 1] == '\n' ? 2 : 1;
    linhas.push_back({conteudo.substr(inicio, fim - inicio), conteudo.substr(fim, tamanhoQuebra)});
    inicio = fim + tamanhoQuebra;
  }
  return linhas;
}

enum class Leitura { lido, ausente, falhou };

Leitura lerConteudo(const std::string& caminho, std::string& conteudo) {
  conteudo.clear();
  TAmbiente& host = ambiente();
  // A link is the operator's to make; a FIFO in its place is never waited on.
  int fd = abrirRegular(caminho, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? Leitura::ausente : Leitura::falhou;
  char buf[8192];
  for (;;) {
    int64_t n = host.LerArquivo(fd, buf, sizeof buf, -1);
    if (n < 0) {
      host.FecharArquivo(fd);
      conteudo.clear();
      return Leitura::falhou;
    }
    if (n == 0) break;
    conteudo.append(buf, static_cast<size_t>(n));
  }
  host.FecharArquivo(fd);
  return Leitura::lido;
}

std::string pastaDe(const std::string& caminho) {
  size_t barra = caminho.rfind('/');
  if (barra == std::string::npos) return ".";
  return barra == 0 ? "/" : caminho.substr(0, barra);
}

// The contents of the settings files as last read, by path, each kept while the
// file is in the state it was read in: then one look at the state stands for
// the open and the read, and any change by anyone (a hand edit, a rename over
// it, a removal) shows at the very next read as a new state.
class TConteudosGuardados {
 public:
  static constexpr size_t kMaximoArquivo = 1024 * 1024;
  static constexpr size_t kMaximoTotal = 64 * kMaximoArquivo;

  static TGuardadosPorEstado<TIniAnalisado>& Processo() {
    // never destroyed: read until the process ends
    static auto* conteudos = new TGuardadosPorEstado<TIniAnalisado>(kMaximoTotal);
    return *conteudos;
  }
};

// The contents looked at on this thread while a TLeiturasConfiguracao lives.
struct TLeiturasDaThread {
  int vivas = 0;
  std::map<std::string, std::shared_ptr<const TIniAnalisado>> vistos;
};

TLeiturasDaThread& leiturasDaThread() {
  thread_local TLeiturasDaThread leituras;
  return leituras;
}

std::shared_ptr<const TIniAnalisado> conteudoAgora(const std::string& caminho);

// What a read answers: the look already taken while the reads are grouped,
// else the file now.
std::shared_ptr<const TIniAnalisado> conteudoAtual(const std::string& caminho) {
  TLeiturasDaThread& leituras = leiturasDaThread();
  if (leituras.vivas == 0) return conteudoAgora(caminho);
  auto visto = leituras.vistos.find(caminho);
  if (visto != leituras.vistos.end()) return visto->second;
  auto conteudo = conteudoAgora(caminho);
  leituras.vistos.emplace(caminho, conteudo);
  return conteudo;
}

// What a read finds in the file now. The state is looked at before the read:
// a change after the look shows as another state at the next one. A file that
// changed within a tick of the clock before the look could change again in
// the same tick without a new state, so it is kept only where the folder
// stamps finely.
std::shared_ptr<const TIniAnalisado> conteudoAgora(const std::string& caminho) {
  static const int64_t resolucao = resolucaoRelogioArquivos();
  static const auto* vazio = new std::shared_ptr<const TIniAnalisado>(std::make_shared<const TIniAnalisado>());
  TGuardadosPorEstado<TIniAnalisado>& guardados = TConteudosGuardados::Processo();
  const int64_t visto = relogioArquivos();
  TEstadoArquivo estado;
  if (!estadoArquivo(caminho, estado)) {
    // Missing, or no regular file: it reads as an empty one, as a failed open would.
    guardados.Esquecer(caminho);
    return *vazio;
  }
  if (auto guardado = guardados.Buscar(caminho, estado)) return guardado;
  std::string conteudo;
  if (lerConteudo(caminho, conteudo) != Leitura::lido) return *vazio;
  const bool recente = std::max(estado.alterado, estado.modificado) + resolucao >= visto;
  // Bytes of another size than the state's are another version: not kept.
  const bool inteiro = conteudo.size() == static_cast<size_t>(estado.tamanho);
  auto analisado = analisarConteudo(conteudo);
  if (inteiro && conteudo.size() <= TConteudosGuardados::kMaximoArquivo &&
      (!recente || carimbosFinos(pastaDe(caminho))))
    guardados.Guardar(caminho, estado, analisado, std::max<size_t>(conteudo.size(), 1));
  return analisado;
}

// Writes the new contents beside the file, makes them durable, then puts them
// in its place with one rename: readers see the old file or the new one whole.
bool substituirArquivo(const std::string& caminho, const std::string& conteudo) {
  static std::atomic<unsigned> sequencia{0};
  struct stat original {};
  bool existia = ::stat(caminho.c_str(), &original) == 0;

  TAmbiente& host = ambiente();
  std::string temporario;
  int fd = -1;
  for (int tentativa = 0; tentativa < 100 && fd < 0; ++tentativa) {
    temporario = caminho + ".tmp" + std::to_string(::getpid()) + "." + std::to_string(sequencia++);
    fd = host.AbrirArquivo(temporario, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;

  bool ok = escreverTudo(fd, conteudo);
  if (ok && existia) ok = ::fchmod(fd, original.st_mode & 07777) == 0;
  if (ok) ok = host.SincronizarArquivo(fd);
  ok = host.FecharArquivo(fd) == 0 && ok;
  if (ok) ok = host.RenomearArquivo(temporario, caminho, true);
  if (!ok) {
    host.RemoverArquivo(temporario);
    return false;
  }
  // The rename itself becomes durable with the folder; the file is whole either way.
  sincronizarPasta(pastaDe(caminho));
  return true;
}

bool temQuebra(const std::string& t) { return t.find_first_of("\r\n") != std::string::npos; }

}  // namespace

TLeiturasConfiguracao::TLeiturasConfiguracao() { ++leiturasDaThread().vivas; }

TLeiturasConfiguracao::~TLeiturasConfiguracao() {
  TLeiturasDaThread& leituras = leiturasDaThread();
  if (--leituras.vivas == 0) leituras.vistos.clear();
}

TIniFile::TIniFile(const std::string& caminho) : caminho_(caminho) {}

bool TIniFile::Ler(const std::string& secao, const std::string& chave, std::string& valor) const {
  const auto conteudo = conteudoAtual(caminho_);
  const std::string s = aparar(secao), k = aparar(chave);
  for (const auto& secaoLida : conteudo->secoes) {
    if (!textosIguaisAnsi(secaoLida.nome, s)) continue;
    // Only the first section of the name is searched, as the Windows reader does.
    for (const auto& [nome, lido] : secaoLida.chaves) {
      if (textosIguaisAnsi(nome, k)) {
        valor = lido;
        return true;
      }
    }
    return false;
  }
  return false;
}

std::string TIniFile::ReadString(const std::string& secao, const std::string& chave,
                                 const std::string& padrao) const {
  std::string valor;
  return Ler(secao, chave, valor) ? valor : padrao;
}

int32_t TIniFile::ReadInteger(const std::string& secao, const std::string& chave, int32_t padrao) const {
  std::string valor;
  return Ler(secao, chave, valor) ? lerInteiro32Def(valor, padrao) : padrao;
}

bool TIniFile::ReadBool(const std::string& secao, const std::string& chave, bool padrao) const {
  return ReadInteger(secao, chave, padrao ? 1 : 0) != 0;
}

namespace {

// What keeps the file's bytes from being read (TIniFile::ProblemaDeLeitura),
// the bytes into `conteudo` when they read.
std::string problemaDeLeitura(const std::string& caminho, std::string& conteudo) {
  struct stat st{};
  if (::stat(caminho.c_str(), &st) != 0) {
    const int erro = errno;
    if (erro != ENOENT) return "não pode ser lido: " + textoErro(erro);
    if (ligacaoNoNome(caminho))
      return "é uma ligação simbólica para um arquivo que não existe (crie o arquivo para onde ela aponta, ou "
             "remova-a)";
    return "não existe";
  }
  if (S_ISDIR(st.st_mode)) return "é uma pasta";
  if (!S_ISREG(st.st_mode))
    return "não é um arquivo comum (há em seu lugar um FIFO, um dispositivo ou outro; substitua-o pelo arquivo, ou "
           "remova-o)";
  if (lerConteudo(caminho, conteudo) != Leitura::lido) return "não pode ser lido: " + textoErro(errno);
  return std::string();
}

}  // namespace

std::string TIniFile::ProblemaDeLeitura() const {
  std::string conteudo;
  return problemaDeLeitura(caminho_, conteudo);
}

std::string TIniFile::Problema() const {
  std::string conteudo;
  if (std::string problema = problemaDeLeitura(caminho_, conteudo); !problema.empty()) return problema;
  // Text in another encoding (UTF-16 has a zero in every other byte) or no text at all.
  if (conteudo.find('\0') != std::string::npos) return "não é um arquivo de texto";
  bool secao = false;
  int numero = 0;
  for (const std::string& texto : dividirLinhas(conteudo)) {
    ++numero;
    const Analise a = analisar(texto);
    const std::string t = aparar(texto);
    if (a.tipo == Tipo::secao) secao = true;
    if (a.tipo == Tipo::outra && !t.empty() && t[0] != ';')
      return "tem na linha " + std::to_string(numero) + " o que não é seção, chave nem comentário";
    if (a.tipo == Tipo::chave && !secao) return "tem na linha " + std::to_string(numero) + " uma chave fora de seção";
  }
  return std::string();
}

bool TIniFile::SectionExists(const std::string& secao) const {
  const auto conteudo = conteudoAtual(caminho_);
  const std::string s = aparar(secao);
  for (const auto& secaoLida : conteudo->secoes)
    if (textosIguaisAnsi(secaoLida.nome, s)) return true;
  return false;
}

bool TIniFile::ValueExists(const std::string& secao, const std::string& chave) const {
  std::string valor;
  return Ler(secao, chave, valor);
}

namespace {

// Adds the name unless it is there already in any letter case.
void acrescentarNome(std::vector<std::string>& nomes, const std::string& nome) {
  for (const std::string& n : nomes)
    if (textosIguaisAnsi(n, nome)) return;
  nomes.push_back(nome);
}

}  // namespace

std::vector<std::string> TIniFile::ReadSections() const {
  std::vector<std::string> nomes;
  for (const auto& secaoLida : conteudoAtual(caminho_)->secoes) acrescentarNome(nomes, secaoLida.nome);
  return nomes;
}

std::vector<std::string> TIniFile::ReadSection(const std::string& secao) const {
  std::vector<std::string> nomes;
  const std::string s = aparar(secao);
  for (const auto& secaoLida : conteudoAtual(caminho_)->secoes) {
    if (!textosIguaisAnsi(secaoLida.nome, s)) continue;
    for (const auto& chave : secaoLida.chaves) acrescentarNome(nomes, chave.first);
    break;
  }
  return nomes;
}

std::vector<TRepeticaoIni> TIniFile::Repeticoes() const {
  std::vector<TRepeticaoIni> repeticoes;
  std::string conteudo;
  if (!problemaDeLeitura(caminho_, conteudo).empty()) return repeticoes;
  // Each section's entry, and while in a section's first occurrence, its keys'.
  std::vector<size_t> secoes;
  std::vector<size_t> chaves;
  bool primeira = false;
  int numero = 0;
  const auto entrada = [&](const std::vector<size_t>& vistas, const std::string& secao, const std::string& chave) {
    for (size_t i : vistas)
      if (textosIguaisAnsi(repeticoes[i].secao, secao) && textosIguaisAnsi(repeticoes[i].chave, chave)) return i;
    return repeticoes.size();
  };
  for (const std::string& texto : dividirLinhas(conteudo)) {
    ++numero;
    Analise a = analisar(texto);
    if (a.tipo == Tipo::secao) {
      const size_t i = entrada(secoes, a.nome, "");
      primeira = i == repeticoes.size();
      chaves.clear();
      if (primeira) {
        secoes.push_back(i);
        repeticoes.push_back({std::move(a.nome), "", numero, {}});
      } else {
        repeticoes[i].repetidas.push_back(numero);
      }
    } else if (a.tipo == Tipo::chave && primeira) {
      const std::string secao = repeticoes[secoes.back()].secao;
      const size_t i = entrada(chaves, secao, a.nome);
      if (i < repeticoes.size()) {
        repeticoes[i].repetidas.push_back(numero);
      } else if (!a.nome.empty()) {
        chaves.push_back(i);
        repeticoes.push_back({secao, std::move(a.nome), numero, {}});
      }
    }
  }
  std::erase_if(repeticoes, [](const TRepeticaoIni& r) { return r.repetidas.empty(); });
  return repeticoes;
}

bool TIniFile::WriteString(const std::string& secao, const std::string& chave, const std::string& valor) {
  const std::string s = aparar(secao), k = aparar(chave), v = aparar(valor);
  // Anything that would read back as another line, section or key is refused.
  if (s.empty() || k.empty() || temQuebra(s) || temQuebra(k) || temQuebra(v)) return false;
  if (s.find(']') != std::string::npos || k.find('=') != std::string::npos || k[0] == ';' || k[0] == '[')
    return false;

  std::string conteudo;
  // An existing file that cannot be read is never replaced: its settings would be lost.
  if (lerConteudo(caminho_, conteudo) == Leitura::falhou) return false;
  std::vector<Linha> linhas = separarLinhas(conteudo);

  std::string quebra = "\r\n";  // new lines follow the file's own line breaks
  for (const Linha& l : linhas)
    if (!l.quebra.empty()) {
      quebra = l.quebra;
      break;
    }
  const std::string novaLinha = k + "=" + v;

  size_t cabecalho = linhas.size();
  for (size_t i = 0; i < linhas.size() && cabecalho == linhas.size(); ++i) {
    Analise a = analisar(linhas[i].texto);
    if (a.tipo == Tipo::secao && textosIguaisAnsi(a.nome, s)) cabecalho = i;
  }

  if (cabecalho == linhas.size()) {
    if (!linhas.empty() && linhas.back().quebra.empty()) linhas.back().quebra = quebra;
    linhas.push_back({"[" + s + "]", quebra});
    linhas.push_back({novaLinha, quebra});
  } else {
    size_t ultima = cabecalho;  // the last non-blank line of the section
    bool trocada = false;
    for (size_t i = cabecalho + 1; i < linhas.size(); ++i) {
      Analise a = analisar(linhas[i].texto);
      if (a.tipo == Tipo::secao) break;
      if (a.tipo == Tipo::chave && textosIguaisAnsi(a.nome, k)) {
        linhas[i].texto = novaLinha;
        trocada = true;
        break;
      }
      if (!aparar(linhas[i].texto).empty()) ultima = i;
    }
    if (!trocada) {
      if (linhas[ultima].quebra.empty()) linhas[ultima].quebra = quebra;
      linhas.insert(linhas.begin() + static_cast<std::ptrdiff_t>(ultima) + 1, Linha{novaLinha, quebra});
    }
  }

  std::string novo;
  for (const Linha& l : linhas) novo += l.texto + l.quebra;
  const bool ok = substituirArquivo(caminho_, novo);
  // Whatever happened, the next read takes the file as it is then.
  TConteudosGuardados::Processo().Esquecer(caminho_);
  leiturasDaThread().vistos.erase(caminho_);
  return ok;
}

bool TIniFile::WriteInteger(const std::string& secao, const std::string& chave, int32_t valor) {
  return WriteString(secao, chave, std::to_string(valor));
}
