// The playback's decision for each file a journal names: restore its old
// bytes and size, keep it as another program left it, or wait (the journal
// stays). It relies on the order in which a booking writes (Diario1.h):
//   1. a file's 'T' (its size before the booking) and, for a file rebuilt on
//      playback, its 'R', are in the journal before anything changes it;
//   2. the old bytes of every range the booking changes ('B') are in the
//      journal and flushed before the first of those changes is written;
//   3. an 'F' (where the booking may leave the file's end) is written before a
//      change that makes the file longer and after one that makes it shorter;
//   4. a file created or removed has its entry flushed before its name changes;
//   5. the journal is put to rest only once every file it names is flushed.
// So a file no longer than its last 'F' holds nothing but the booking's
// writes over its old bytes, and a torn entry ends the journal before any
// change it would have announced.
#include <fcntl.h>
#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include "Ambiente1.h"
#include "Arquivos1.h"
#include "DiarioInterno1.h"
#include "DiarioRetido1.h"

namespace diario_interno {

// Plays back the journal's entries of files in the folder (and of the shared
// tables in its parent), then removes it. retidos: the booking's own process,
// its files held all along.
TRecuperacao desfazerDiario(const std::string& caminho, const std::string& conteudo, const std::string& pasta,
                            std::string& relato, std::vector<std::string>* mantidos, bool retidos) {
  TAmbiente& host = ambiente();
  const std::string reserva = caminhoReservaDiario(pasta);
  // Each file with its size before the booking, its old bytes and where the booking left its end.
  struct TArquivoDiario {
    int64_t tamanho;
    std::vector<const TEntrada*> blocos;
    int64_t fim;
    const TEntrada* refazer;  // its 'R': rebuilt once the others are restored
  };
  std::vector<std::string> ordem;
  std::map<std::string, TArquivoDiario> arquivos;
  const TCabecalho cabecalho = lerCabecalho(conteudo);
  const std::vector<TEntrada> entradas = lerEntradas(conteudo, cabecalho);
  for (const TEntrada& e : entradas) {
    // Played back in the folder where it is found; a file it cannot place
    // there (outside the folder and its parent) is not given up: the journal waits.
    const std::string c = situarEntrada(cabecalho, e.caminho, pasta);
    if (c.empty()) {
      relato = "Diário '" + caminho + "' não desfeito: o arquivo '" + e.caminho + "' não está na pasta '" + pasta +
               "' nem na pasta acima dela.";
      return TRecuperacao::Falhou;
    }
    // never the journal's own files
    if (c == caminho || c == pasta + TDiario::kNomeArquivo || c == reserva) continue;
    auto a = arquivos.find(c);
    if (e.tipo == 'T') {
      if (a == arquivos.end()) {
        arquivos[c] = {e.valor, {}, std::max<int64_t>(e.valor, 0), nullptr};
        ordem.push_back(c);
      }
    } else if (a != arquivos.end()) {
      if (e.tipo == 'F')
        a->second.fim = e.valor;
      else if (e.tipo == 'R')
        a->second.refazer = a->second.tamanho >= 0 ? &e : nullptr;
      else
        a->second.blocos.push_back(&e);
    }
  }
  // The first file not restored, with its error, and how many were not: the
  // report goes into a message of bounded length.
  std::string primeiro;
  size_t naoRestaurados = 0;
  std::string restaurados;
  // Another program may have written a file since a death let it go; in
  // another run of the host the unflushed 'F' entries may be lost (a power
  // cut), and the booking is undone whole as before.
  const std::string inicializacao = cabecalho.comFim && !retidos ? host.IdentificadorInicializacao() : std::string();
  const bool conferir = !inicializacao.empty() && inicializacao == cabecalho.inicializacao;
  std::string alheios;
  // The files to rebuild read what the others hold: they come last, and only
  // once every other one is restored (else the next attempt rebuilds them).
  std::vector<std::string> emOrdem;
  for (const bool refeitos : {false, true})
    for (const std::string& c : ordem)
      if ((arquivos[c].refazer != nullptr) == refeitos) emOrdem.push_back(c);
  for (const std::string& c : emOrdem) {
    const auto& [tamanho, blocos, fim, refazer] = arquivos[c];
    if (refazer && naoRestaurados > 0) break;
    const size_t barra = c.rfind('/');
    const std::string nome = barra == std::string::npos ? c : c.substr(barra + 1);
    // A file rebuilt from one left alone takes that program's records too. One
    // left alone itself keeps that program's bytes, as one of old bytes would:
    // an index then matches its record file only when that was left alone as
    // well, and the check of a damaged index finds it otherwise.
    struct stat st {};
    if (conferir && ::stat(c.c_str(), &st) == 0 && static_cast<int64_t>(st.st_size) > fim) {
      alheios += (alheios.empty() ? "" : ", ") + nome;
      if (mantidos) mantidos->push_back(c);
      continue;
    }
    bool este = true;
    int erro = 0;
    if (refazer) {
      std::string refeito;
      erro = refazedorDefinido() ? refazedorDefinido()(refazer->bytes, pasta, refeito) : ENOSYS;
      const int f = erro == 0 ? host.AbrirArquivo(c, O_RDWR | O_CREAT | O_CLOEXEC, 0664) : -1;
      este = f >= 0 && escreverTudoEm(host, f, refeito.data(), refeito.size(), 0) &&
             host.TruncarArquivo(f, static_cast<int64_t>(refeito.size())) && host.SincronizarArquivo(f);
      if (!este && erro == 0) erro = errno;
      if (f >= 0) host.FecharArquivo(f);
    } else if (tamanho < 0) {
      este = host.RemoverArquivo(c) || errno == ENOENT;
      if (!este) erro = errno;
    } else {
      int f = host.AbrirArquivo(c, O_RDWR | O_CREAT | O_CLOEXEC, 0664);
      este = f >= 0;
      for (const TEntrada* b : blocos)
        este = este && escreverTudoEm(host, f, b->bytes.data(), b->bytes.size(), b->valor);
      este = este && host.TruncarArquivo(f, tamanho) && host.SincronizarArquivo(f);
      if (!este) erro = errno;
      if (f >= 0) host.FecharArquivo(f);
    }
    if (!este) {
      if (naoRestaurados++ == 0) primeiro = "'" + c + "' (Erro: " + textoErro(erro) + ")";
    } else {
      restaurados += (restaurados.empty() ? "" : ", ") + nome;
    }
  }
  if (naoRestaurados > 0) {
    relato = "Diário '" + caminho + "' não desfeito: não foi possível restaurar " + primeiro;
    if (naoRestaurados == 2) relato += " nem outro arquivo";
    if (naoRestaurados > 2) relato += " nem outros " + std::to_string(naoRestaurados - 1) + " arquivos";
    relato += ".";
    return TRecuperacao::Falhou;
  }
  if (!host.RemoverArquivo(caminho) && errno != ENOENT) {
    relato = "Não foi possível remover o diário '" + caminho + "'. Erro: " + textoErro(errno);
    return TRecuperacao::Falhou;
  }
  relato = "Escrituração interrompida desfeita pelo diário '" + caminho + "': " +
           (restaurados.empty() ? std::string("nenhum arquivo alterado") : restaurados) + ".";
  if (!alheios.empty())
    relato += " Mantidos como estão, por terem sido alterados por outro programa depois da escrituração: " +
              alheios + ".";
  return TRecuperacao::Recuperado;
}


}  // namespace diario_interno
