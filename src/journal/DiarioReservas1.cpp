// The spares beside the program that no longer bear their folder's name: a
// spare is named after its folder's path (caminhoReservaDiario), and once the
// installation is moved, copied or reached through a link that path, and so
// the name the folder's playback looks under, differs. A running one is
// played back only in the folder it was written in, told by what that folder
// is (the header's device and inode), never by a path: the same path, or the
// same company below another drive's folder, may be a copy, a backup or
// another installation's data now.
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Ambiente1.h"
#include "Arquivos1.h"
#include "Diario1.h"
#include "DiarioInterno1.h"

using namespace diario_interno;

namespace {

// The running spares that could not be placed in one folder, by each folder
// they could be: its bookings wait while the spare is there.
struct TRetidas {
  std::mutex trava;
  std::map<std::string, std::string> porPasta;  // folder -> spare
};

TRetidas& retidas() {
  static TRetidas r;
  return r;
}

// The one folder of `conhecidas` that is the folder itself (device and
// inode), whatever path reaches it; empty when none is, or it cannot be looked at.
std::string mesmaPasta(const std::string& pasta, const std::vector<std::string>& conhecidas) {
  TIdentidadePasta alvo;
  return identidadeDaPasta(pasta, alvo) ? pastaDeIdentidade(alvo, conhecidas) : std::string();
}

// Whether nothing is at the path any more (its folder renamed or moved away).
bool semNadaEm(const std::string& caminho) {
  struct stat st {};
  return ::stat(caminho.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

}  // namespace

bool reservaRetemPasta(const std::string& pasta, std::string& relato) {
  TRetidas& r = retidas();
  std::lock_guard<std::mutex> l(r.trava);
  const auto e = r.porPasta.find(pasta);
  if (e == r.porPasta.end()) return false;
  struct stat st {};
  if (::lstat(e->second.c_str(), &st) != 0 && errno == ENOENT) {
    r.porPasta.erase(e);  // taken away by the operator: nothing left to wait for
    return false;
  }
  relato = "Diário '" + e->second + "' não desfeito: ele pode guardar uma escrituração interrompida da pasta '" +
           pasta + "', cujas escriturações esperam por ele.";
  return true;
}

namespace {

// What a spare's header tells of its folder in this installation.
struct TLugarReserva {
  // Where a running one is played back: the folder it was written in, by
  // what that folder is (version 10 on); of an earlier version, the folder
  // its path places (`situar`), or the known one that its path reaches.
  std::string pasta;
  // Where one at rest is taken again: that folder, else the one its path
  // places, reaches, or (nothing left at it) is the one known folder it could be.
  std::string repouso;
  // The folders a running one not placed could be: each one it is placed or
  // could be by its path (the same company under a drive's folder now).
  std::vector<std::string> podeSer;
};

TLugarReserva lugarDaReserva(const TCabecalho& cabecalho,
                             const std::function<std::string(const std::string&)>& situar,
                             const std::vector<std::string>& conhecidas,
                             const std::function<std::vector<std::string>(const std::string&)>& candidatas) {
  TLugarReserva l;
  if (!cabecalho.valido || !cabecalho.comPasta) return l;
  const std::string situada = situar(cabecalho.pasta);
  const std::string alcancada = situada.empty() ? mesmaPasta(cabecalho.pasta, conhecidas) : std::string();
  const std::vector<std::string> cauda = candidatas ? candidatas(cabecalho.pasta) : std::vector<std::string>{};
  if (cabecalho.comIdentidade) {
    // A path proves nothing: the same path may reach a copy, a backup or
    // another installation's data now, and the folder may be elsewhere.
    l.pasta = pastaComprovada(cabecalho, situada) ? situada : pastaDeIdentidade(cabecalho.identidade, conhecidas);
  } else {
    l.pasta = situada.empty() ? alcancada : situada;
  }
  l.repouso = !l.pasta.empty() ? l.pasta : !situada.empty() ? situada : alcancada;
  if (l.repouso.empty() && cauda.size() == 1 && semNadaEm(cabecalho.pasta)) l.repouso = cauda.front();
  if (!l.pasta.empty()) return l;
  for (const std::string& p : std::vector<std::string>{situada, alcancada})
    if (!p.empty()) l.podeSer.push_back(p);
  for (const std::string& p : cauda)
    if (std::find(l.podeSer.begin(), l.podeSer.end(), p) == l.podeSer.end()) l.podeSer.push_back(p);
  return l;
}

// The folders wait for the running spare while it is there (reservaRetemPasta).
void reter(const std::vector<std::string>& pastas, const std::string& reserva) {
  TRetidas& r = retidas();
  std::lock_guard<std::mutex> trava(r.trava);
  for (const std::string& p : pastas) r.porPasta[p] = reserva;
}

// A spare that cannot be read may hold a running booking of any known
// folder (its name tells none now): each waits until it reads.
void reterIlegivel(const std::string& reserva, const std::string& relato, int erro,
                   const std::vector<std::string>& conhecidas, std::vector<std::string>& relatos) {
  reter(conhecidas, reserva);
  std::string linha = relato + (relato.ends_with('.') ? "" : ".") + conselhoAcesso(erro);
  if (conhecidas.empty())
    linha += " Nenhuma pasta de empresa desta instalação espera por ele; ele não é apagado nem substituído.";
  else
    linha += " Ele pode guardar uma escrituração interrompida de qualquer das pastas das empresas desta instalação (" +
             listaDePastas(conhecidas) +
             "), cujas escriturações esperam até que ele possa ser lido; ele não é apagado nem substituído.";
  relatos.push_back(std::move(linha));
}

// At rest, its booking was kept: nothing to play back.
void retomarRepouso(const std::string& reserva, const TLeituraDiario& l, const TCabecalho& cabecalho,
                    const TLugarReserva& lugar, const std::function<bool(uint64_t marca)>& guardado,
                    std::vector<std::string>& relatos) {
  TAmbiente& host = ambiente();
  // A header torn over its rest was the next booking's, which changed
  // nothing and went over the kept one only once that one's file owed no journal.
  if (!cabecalho.valido) {
    host.RemoverArquivo(reserva);
    return;
  }
  // Taken again under the folder's name now; gone when the folder has a spare of its own.
  if (!lugar.repouso.empty()) {
    if (!host.RenomearArquivo(reserva, caminhoReservaDiario(lugar.repouso), false) && errno == EEXIST)
      host.RemoverArquivo(reserva);
    return;
  }
  // No folder of this installation can take it: gone, but while a kept
  // booking's record still needs its rest.
  if (guardado && guardado(l.marca)) return;
  if (host.RemoverArquivo(reserva))
    relatos.push_back("Diário '" + reserva + "' em repouso removido: a pasta '" + cabecalho.pasta +
                      "' que ele nomeia não é de nenhuma empresa desta instalação, e ele não guarda escrituração a "
                      "desfazer.");
}

// A running one that tells no folder of this installation is left as it is,
// with its line: a journal that cannot be placed waits.
void dizerSemPasta(const std::string& reserva, const TCabecalho& cabecalho, std::vector<std::string>& relatos) {
  const std::string motivo = cabecalho.valido && cabecalho.comPasta
                                 ? "a pasta '" + cabecalho.pasta + "' que ele nomeia não é de nenhuma empresa desta "
                                   "instalação"
                                 : std::string("ele não nomeia a pasta da sua empresa");
  relatos.push_back("Diário '" + reserva + "' não desfeito: " + motivo + "." + kConselho +
                    "devolva a pasta da empresa a esta instalação (ao lugar em que uma das suas unidades a mapeia): "
                    "o próximo início desfaz nela a escrituração interrompida. Ele não é apagado: sem ele, a "
                    "escrituração ficaria nas tabelas como foi interrompida.");
}

// Played back in its folder (`pasta`). One that tells nothing (damage, or
// nothing but zeros; `pasta` empty) is read whole: removed only where its
// bytes show no table was touched, else it stays with its line.
void desfazerReserva(const std::string& reserva, const std::string& pasta, std::vector<std::string>& relatos) {
  // Held from its read to its removal, as the folder's own playback holds it.
  struct TTravado {
    int fd = -1;
    ~TTravado() {
      if (fd >= 0) ambiente().FecharArquivo(fd);
    }
  } travado;
  std::string tudo, relato;
  TRecuperacao r = lerDiario(reserva, tudo, relato, std::string::npos, &travado.fd);
  if (r == TRecuperacao::Recuperado) r = desfazerDiario(reserva, tudo, pasta, relato, nullptr, false);
  if (r != TRecuperacao::SemDiario) relatos.push_back(relato);
}

// One spare under a name no known folder has now.
void examinarReserva(const std::string& reserva, const std::function<std::string(const std::string&)>& situar,
                     const std::vector<std::string>& conhecidas, std::vector<std::string>& relatos,
                     const std::function<bool(uint64_t marca)>& guardado,
                     const std::function<std::vector<std::string>(const std::string&)>& candidatas) {
  std::string cabeca, relato;
  int erro = 0;
  const TRecuperacao lida = lerDiario(reserva, cabeca, relato, kInicioEntradas, nullptr, &erro);
  // It may hold a running booking of a folder it no longer tells: never taken
  // for absent. One a live process holds is that process's.
  if (lida == TRecuperacao::Falhou && erro != kErroCompartilhamento) return reterIlegivel(reserva, relato, erro, conhecidas, relatos);
  if (lida != TRecuperacao::Recuperado) return;
  const TLeituraDiario l = lerEstadoDiario(cabeca);
  // The header names the folder where it was written, at rest too (it is
  // written once, before the first flush; up to version 7 kept under the
  // rest's zeroed signature).
  const TCabecalho cabecalho = l.cabecalho.valido ? l.cabecalho : lerCabecalho(cabeca);
  const TLugarReserva lugar = lugarDaReserva(cabecalho, situar, conhecidas, candidatas);
  const std::string& destino = l.estado == TEstadoDiario::Repouso ? lugar.repouso : lugar.pasta;
  // Its own name: the folder's playback reads it.
  if (!destino.empty() && caminhoReservaDiario(destino) == reserva) return;
  if (l.estado == TEstadoDiario::Repouso) return retomarRepouso(reserva, l, cabecalho, lugar, guardado, relatos);
  if (l.estado == TEstadoDiario::Executando && lugar.pasta.empty()) {
    if (lugar.podeSer.empty()) return dizerSemPasta(reserva, cabecalho, relatos);
    // Any of them may hold its booking half made: none books over it.
    reter(lugar.podeSer, reserva);
    relatos.push_back(relatoNaoReconhecida(reserva, cabecalho.pasta, lugar.podeSer));
    return;
  }
  desfazerReserva(reserva, lugar.pasta, relatos);
}

}  // namespace

void recuperarReservasMudadas(const std::function<std::string(const std::string&)>& situar,
                              const std::vector<std::string>& conhecidas, std::vector<std::string>& relatos,
                              const std::function<bool(uint64_t marca)>& guardado,
                              const std::function<std::vector<std::string>(const std::string&)>& candidatas,
                              const std::string& semMapeamento) {
  const std::string executavel = ambiente().CaminhoExecutavel();
  const size_t barra = executavel.rfind('/');
  if (barra == std::string::npos || barra == 0) return;
  const std::string programa = executavel.substr(0, barra + 1);
  const std::string padrao = std::string(TDiario::kPrefixoReserva) + "*.livre";
  // Without the mapping no folder can be told to be or not be this
  // installation's: every spare stays as it is, untouched.
  if (!semMapeamento.empty()) {
    if (!listarArquivos(programa, padrao, false).empty() || !listarNaoRegulares(programa, padrao).empty())
      relatos.push_back("Diários '" + programa + padrao + "' não examinados: " + semMapeamento +
                        ". Nenhum deles é desfeito nem removido até que ele possa ser lido.");
    return;
  }
  {
    TRetidas& r = retidas();
    std::lock_guard<std::mutex> l(r.trava);
    r.porPasta.clear();
  }
  std::vector<std::string> proprias;  // the spares the known folders' playback reads itself
  for (const std::string& pasta : conhecidas) proprias.push_back(caminhoReservaDiario(pasta));
  auto propria = [&](const std::string& reserva) {
    return std::find(proprias.begin(), proprias.end(), reserva) != proprias.end();
  };
  // A link, FIFO or folder at a spare's name (another folder's, of an older
  // path) holds no journal to take: named, never opened (a FIFO's open
  // would wait for a writer), nor removed.
  for (const std::string& nome : listarNaoRegulares(programa, padrao))
    if (!propria(programa + nome))
      relatos.push_back("Não foi possível abrir o diário '" + programa + nome + "'. Erro: " +
                        textoErro(kErroNaoRegular) + ". " + conselhoArquivoProprio(kErroNaoRegular));
  for (const std::string& nome : listarArquivos(programa, padrao, false))
    if (!propria(programa + nome)) examinarReserva(programa + nome, situar, conhecidas, relatos, guardado, candidatas);
}
