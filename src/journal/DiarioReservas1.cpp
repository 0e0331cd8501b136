// The spares beside the program that no longer bear their folder's name: a
// spare is named after its folder's path (caminhoReservaDiario), and once the
// installation is moved, copied or reached through a link that path, and so
// the name the folder's playback looks under, differs.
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
  struct stat alvo {};
  if (::stat(pasta.c_str(), &alvo) != 0 || !S_ISDIR(alvo.st_mode)) return std::string();
  for (const std::string& c : conhecidas) {
    struct stat st {};
    if (::stat(c.c_str(), &st) == 0 && st.st_dev == alvo.st_dev && st.st_ino == alvo.st_ino) return c;
  }
  return std::string();
}

// Whether nothing is at the path any more (its folder renamed or moved away).
bool semNadaEm(const std::string& caminho) {
  struct stat st {};
  return ::stat(caminho.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

std::string listaDePastas(const std::vector<std::string>& pastas) {
  std::string texto;
  for (const std::string& p : pastas) texto += (texto.empty() ? "'" : ", '") + p + "'";
  return texto;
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

void recuperarReservasMudadas(const std::function<std::string(const std::string&)>& situar,
                              const std::vector<std::string>& conhecidas, std::vector<std::string>& relatos,
                              const std::function<bool(uint64_t marca)>& guardado,
                              const std::function<std::vector<std::string>(const std::string&)>& candidatas,
                              const std::string& semMapeamento) {
  TAmbiente& host = ambiente();
  const std::string executavel = host.CaminhoExecutavel();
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
  // A link, FIFO or folder at a spare's name (another folder's, of an older
  // path) holds no journal to take: named, never opened (a FIFO's open
  // would wait for a writer), nor removed.
  for (const std::string& nome : listarNaoRegulares(programa, padrao)) {
    const std::string reserva = programa + nome;
    if (std::find(proprias.begin(), proprias.end(), reserva) != proprias.end()) continue;
    relatos.push_back("Não foi possível abrir o diário '" + reserva + "'. Erro: " + textoErro(kErroNaoRegular) + ". " +
                      conselhoArquivoProprio(kErroNaoRegular));
  }
  for (const std::string& nome : listarArquivos(programa, padrao, false)) {
    const std::string reserva = programa + nome;
    if (std::find(proprias.begin(), proprias.end(), reserva) != proprias.end()) continue;
    std::string cabeca, relato;
    int erro = 0;
    const TRecuperacao lida = lerDiario(reserva, cabeca, relato, kInicioEntradas, nullptr, &erro);
    if (lida == TRecuperacao::Falhou && erro != kErroCompartilhamento) {
      // It may hold a running booking of a folder it no longer tells: never taken for absent.
      relatos.push_back(relatoIlegivel(relato, erro));
      continue;
    }
    if (lida != TRecuperacao::Recuperado) continue;
    const TLeituraDiario l = lerEstadoDiario(cabeca);
    // The header names the folder where it was written, at rest too (it is
    // written once, before the first flush; up to version 7 kept under the
    // rest's zeroed signature); placed where that folder is now.
    const TCabecalho cabecalho = l.cabecalho.valido ? l.cabecalho : lerCabecalho(cabeca);
    const bool comPasta = cabecalho.valido && cabecalho.comPasta;
    std::string pasta = comPasta ? situar(cabecalho.pasta) : std::string();
    // Else the known folder that is the same folder, whatever path reaches
    // it; else, where nothing is left at its path (the data folder renamed
    // or moved, the mapping following), the one folder it could be.
    std::vector<std::string> podeSer;
    if (comPasta && pasta.empty()) pasta = mesmaPasta(cabecalho.pasta, conhecidas);
    if (comPasta && pasta.empty() && candidatas) {
      podeSer = candidatas(cabecalho.pasta);
      if (podeSer.size() == 1 && semNadaEm(cabecalho.pasta)) pasta = podeSer.front();
    }
    const std::string propria = pasta.empty() ? std::string() : caminhoReservaDiario(pasta);
    if (!propria.empty() && propria == reserva) continue;  // its own name: the folder's playback reads it
    const std::string suaPasta = cabecalho.valido && cabecalho.comPasta
                                     ? "a pasta '" + cabecalho.pasta + "' que ele nomeia não é de nenhuma empresa "
                                       "desta instalação"
                                     : std::string("ele não nomeia a pasta da sua empresa");
    if (l.estado == TEstadoDiario::Repouso) {
      // Its booking was kept: taken again under the folder's name now, or gone
      // when the folder has a spare of its own. A header torn over its rest
      // was the next booking's, which changed nothing and went over the kept
      // one only once that one's file owed no journal: gone too. One that no
      // folder of this installation can take holds nothing to play back: gone,
      // but while a kept booking's record still needs its rest.
      if (!cabecalho.valido ||
          (!propria.empty() && !host.RenomearArquivo(reserva, propria, false) && errno == EEXIST))
        host.RemoverArquivo(reserva);
      else if (propria.empty() && !(guardado && guardado(l.marca)) && host.RemoverArquivo(reserva))
        relatos.push_back("Diário '" + reserva + "' em repouso removido: " + suaPasta +
                          ", e ele não guarda escrituração a desfazer.");
      continue;
    }
    // A running one that tells no folder of this installation is left as it
    // is, with its line: a journal that cannot be placed waits. One that tells
    // nothing (damage, or nothing but zeros) is read whole: removed only where
    // its bytes show no table was touched, else it stays with its line.
    if (l.estado == TEstadoDiario::Executando && pasta.empty() && !podeSer.empty()) {
      // Any of them may hold its booking half made: none books over it.
      {
        TRetidas& r = retidas();
        std::lock_guard<std::mutex> trava(r.trava);
        for (const std::string& p : podeSer) r.porPasta[p] = reserva;
      }
      relatos.push_back("Diário '" + reserva + "' não desfeito: a pasta '" + cabecalho.pasta +
                        "' que ele nomeia não pôde ser reconhecida entre as pastas das empresas desta instalação que "
                        "ela pode ser (" + listaDePastas(podeSer) + "), cujas escriturações esperam por ele." +
                        kConselho +
                        "devolva a pasta da empresa ao lugar que ele nomeia, ou mapeie nele a sua unidade em "
                        "Instalacao.ini: o próximo início desfaz nela a escrituração interrompida. Ele não é apagado: "
                        "sem ele, a escrituração ficaria nas tabelas como foi interrompida.");
      continue;
    }
    if (l.estado == TEstadoDiario::Executando && pasta.empty()) {
      relatos.push_back("Diário '" + reserva + "' não desfeito: " + suaPasta + "." + kConselho +
                        "devolva a pasta da empresa a esta instalação (ao lugar em que uma das suas unidades a "
                        "mapeia): o próximo início desfaz nela a escrituração interrompida. Ele não é apagado: sem "
                        "ele, a escrituração ficaria nas tabelas como foi interrompida.");
      continue;
    }
    // Held from its read to its removal, as the folder's own playback holds it.
    struct TTravado {
      int fd = -1;
      ~TTravado() {
        if (fd >= 0) ambiente().FecharArquivo(fd);
      }
    } travado;
    std::string tudo;
    TRecuperacao r = lerDiario(reserva, tudo, relato, std::string::npos, &travado.fd);
    if (r == TRecuperacao::Recuperado) r = desfazerDiario(reserva, tudo, pasta, relato, nullptr, false);
    if (r != TRecuperacao::SemDiario) relatos.push_back(relato);
  }
}
