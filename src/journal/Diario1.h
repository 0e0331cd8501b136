// The rollback journal of one booking: a booking's writes and cuts of the
// files of the company folder are held in memory (DiarioRetido1.h) until its
// end, when the size of every file it changed and the old bytes of every
// page its close writes (whole pages, so that a sector a power cut zeroes
// under the write loses no earlier record) are written to a journal file
// there and flushed at once;
// then the changes are written into their files, which are flushed together
// with the folders whose names changed; then the journal is put to rest (its
// note says so, flushed, so that nothing plays it back) and moved
// beside the program, where the next booking takes it again instead of
// creating a file. A file created or removed is journaled and flushed before
// its name changes, when it happens. A journal found later (the process died,
// or the booking failed) is played back: every file it names gets its old
// bytes and its old size again, and a file it created goes. A journal that a
// power cut left under the spare's name (its move into the folder never
// reached the disk) is found there as well.
//
// The journal is this service's own file; the tables keep their formats. Its
// bytes (the current version's, then the history of the earlier ones, all
// still read), the order in which a booking writes them and how a start
// tells what a journal it finds holds are DiarioFormato1.h's.
//
// Besides the folder, a booking may cover the files of a table in the
// folder's parent (the base folder, shared by the companies). While the
// booking runs, the handles of its files keep their share marks past their
// close (the journal holds them) until the booking is concluded or undone.
//
// What a playback does (DiarioDesfazer1.cpp has the rules):
//   - each file an entry names is placed in the folder where the journal is
//     found, whatever path reached that folder when it was written (an
//     absolute path of the earliest versions as of the folder their header
//     names, wherever that folder is now). A journal naming a file it cannot
//     place there, or with a value no booking writes (a size or an offset
//     past 2^40, a record size above kMaiorRegistro, a range past the size it
//     restores or whose old bytes it lacks, ranges of a file that overlap),
//     is not played back, nor removed: the company's files wait;
//   - a file whose changed ranges the journal knows ('E' entries) gets its old
//     bytes back only where it still holds what the booking wrote there (or
//     its old bytes); anything else found in a range was written by another
//     program since, and is kept: the whole file, or in a file of records
//     that record alone. What the booking appended is cut off only when the
//     file holds nothing past it; else the booking's appended records are
//     marked deleted (definirMarcadorExcluidos);
//   - a file without 'E' entries (every file of the versions before 5),
//     played back in the run of the host that wrote the journal, is left
//     alone (log line, message) when it is longer than its last 'F' (its
//     first size without one): another program wrote it after the booking
//     let it go, and cutting it would take that program's records;
//   - a file with an 'R' entry is rebuilt instead of getting its old bytes
//     back: every other file is restored first, then each such file gets what
//     the rebuilder (definirRefazedor) makes of those bytes; without one, or
//     when it fails, the playback fails and the journal stays;
//   - a journal that does not read as one to play back (DiarioFormato1.h
//     tells which) stays, with its line, but at rest or when nothing of it
//     reached the disk.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Classes1.h"
#include "DiarioFormato1.h"
#include "DiarioMantido1.h"
#include "DiarioRetido1.h"

// A change of a booking's files failed (a full disk, a write cut short): the
// booking is undone and the import file waits for a later cycle.
class EGravacaoFalhou : public Exception {
 public:
  using Exception::Exception;
};

class TDiario {
 public:
  static constexpr const char* kNomeArquivo = "VORXDIARIO.JNL";
  // The journal at rest between bookings, in the program's folder: this,
  // a mark of the company folder (16 hex digits) and ".livre".
  static constexpr const char* kPrefixoReserva = "VORXDIARIO.";
  // The journal's room taken when it starts; entries past it grow the file.
  static constexpr int64_t kReserva = int64_t{64} << 10;
  // The largest record of the KESH layouts (EMPRESAS.PD's): a file of larger
  // records is journaled as a plain file, and a journal naming a larger
  // record size is not played back.
  static constexpr int64_t kMaiorRegistro = 3454;

  // The journal of the files under the folder (ending in '/'); nothing is
  // written until Iniciar.
  explicit TDiario(std::string pasta, bool sincronizar = true);
  // A journal still running is played back: the booking did not end.
  ~TDiario();
  TDiario(const TDiario&) = delete;
  TDiario& operator=(const TDiario&) = delete;

  // Creates the journal file and makes this the journal of the file layer
  // (diarioAtivo). False, with GetErro, when it cannot be created.
  bool Iniciar();
  // The booking's files are whole: flushed, then the journal removed. False
  // (the journal played back) when a change failed or a flush did.
  bool Concluir();
  // Plays the journal back and removes it. False when some file could not be
  // restored (the journal then stays, for the next attempt; GetRelatoDesfazer
  // says why).
  bool Desfazer();
  // What the last playback (Desfazer, or Concluir's when it failed) reported.
  const std::string& GetRelatoDesfazer() const { return relatoDesfazer_; }

  // Whether the file layer reports the changes of this path here.
  bool Cobre(const std::string& caminho) const;
  // The files of the folder's parent whose names start with `prefixo` (a
  // table's path without its extension, up to its dot) are covered too.
  void CobrirTambem(const std::string& prefixo);
  // A handle of a covered file closes: its descriptor, with its share marks,
  // is held until the booking is concluded or undone (one per path).
  void Reter(const std::string& caminho, int fd);
  // The descriptor held for the path, handed back to a new handle; -1 when none.
  int Retomar(const std::string& caminho);
  // The path is removed or moved: what is held of it is let go.
  void Soltar(const std::string& caminho);
  // The file layer's reports. False: the journal could not take the entry,
  // and the change must not be made; so for every change once the journal
  // failed. A file created or removed is journaled and flushed before (rare
  // in a booking: a flush of its own); every other change is held.
  bool AntesDeCriar(const std::string& caminho);
  bool AntesDeExcluir(const std::string& caminho);
  // As AntesDeExcluir, for the origin of a move: the changes held of it are
  // written into it first, so that they go with it to its new name.
  bool AntesDeMover(const std::string& caminho);
  // The changes held of a file the booking writes or cuts through a handle of
  // descriptor fd (where its size and old bytes are read the first time);
  // null when the journal failed or could not take the file.
  TArquivoRetido* Alterar(const std::string& caminho, int fd);
  // The changes held of the path, that every read of it goes through; null
  // when the booking holds none.
  TArquivoRetido* Retido(const std::string& caminho);
  // Kept for the holders that tell their files ahead: the old bytes are
  // journaled at the close, so nothing is written now. False once the journal failed.
  bool Anunciar(const std::string& caminho, int fdLeitura, int64_t posicao, size_t tamanho);
  // As Anunciar, for a file that its holder knows a rebuild (described by
  // `descricao`, for the rebuilder) makes again byte for byte from what the
  // other files held before the booking: once old bytes of it would be kept,
  // while none were, the 'R' entry instead, and no old bytes of it from then
  // on. Otherwise the bytes are journaled as by Anunciar.
  bool AnunciarRefazer(const std::string& caminho, int fdLeitura, int64_t posicao, size_t tamanho,
                       std::string_view descricao);
  // The size of a file whose holder has just looked at it (`tamanho`)
  // through the handle it changes it by: its size entry, written now.
  bool AnunciarTamanho(const std::string& caminho, int64_t tamanho);
  // The file is a table's record file of records of that size, each apart
  // from the others: its playback judges it record by record, and marks
  // deleted (definirMarcadorExcluidos) the records the booking appended that
  // it cannot cut off.
  void AnunciarRegistros(const std::string& caminho, int64_t tamanhoRegistro);
  // A file outside the booking (the list of the journals' folders) whose
  // bytes must be on the disk before the booking changes any file: flushed
  // with the journal's next entries rather than on its own.
  void DescarregarComODiario(const std::string& caminho);
  // A change that failed or was cut short: the booking fails.
  void Falhou(const std::string& texto);

  bool GetFalhou() const { return falhou_; }
  // The first failure's text.
  const std::string& GetErro() const { return erro_; }
  const std::string& GetPasta() const { return pasta_; }

 private:
  struct TArquivo {
    int64_t tamanho = -1;  // before the booking; -1: it did not exist
    std::vector<std::pair<int64_t, int64_t>> salvos;  // [inicio, fim) ranges already journaled
    bool alterado = false;  // changed by the booking, not only announced
    int64_t fim = 0;        // the size its last 'F' (or its first size) gives
    bool refazivel = false;  // its 'R' written: rebuilt on playback, no bytes of it journaled
    std::unique_ptr<TArquivoRetido> retido;  // the booking's changes, written at the close
    uint64_t ordem = 0;  // of its first change held: the close writes the files in that order
  };
  // The close's steps: the old bytes of every change held, journaled with one
  // flush; the changes written; the files, names and journal flushed together.
  struct TGravado {
    const std::string* caminho;
    TArquivo* arquivo;
    int fd;
    bool proprio;  // opened for the close, closed after it
  };
  bool GuardarAntigos(std::vector<TGravado>& gravados);
  // The start's steps (Iniciar), in turn, over what it found at the journal's
  // names: the spare at rest taken again, else the folder's own file; held;
  // then DiarioFormato1.h's order of writes, steps 1 and 2.
  struct TInicio {
    bool proprio = false;       // the folder's own file, not the spare
    uint64_t anterior = 0;      // the mark of the rest the header goes over (0: none)
    bool repousoAtual = false;  // a rest of the current version lies under the header
    bool cortar = false;        // a rest taken as a new file: what it holds is cut away
    TIdentidadePasta identidade;  // what the folder is
  };
  bool TomarReserva(TInicio& inicio);
  bool AbrirDiarioProprio(TInicio& inicio);
  bool Reservar(TInicio& inicio);
  bool CortarAntigo(const TInicio& inicio);
  bool PrepararRepouso(const TInicio& inicio);
  // The header of a new mark (empty: the folder's path too long for it).
  std::string NovoCabecalho(const TInicio& inicio);
  bool GravarCabecalho(const TInicio& inicio, const std::string& cabecalho);
  // The journal given up, with the reason (NaoGravado: its file removed too).
  bool Recusar(std::string texto);
  bool NaoGravado();
  std::string NaoReservado() const;
  // The 'E' entries of a file whose old bytes are journaled: the ranges it
  // changed (`faixas`, then what it appended) with the digests of the bytes the
  // booking leaves there, read through the held changes.
  bool AnotarEscritos(const std::string& caminho, const TArquivo& a, int fd,
                      const std::vector<std::pair<int64_t, int64_t>>& faixas);
  bool GravarRetidos(std::vector<TGravado>& gravados);
  bool DescarregarTudo(std::vector<TGravado>& gravados);
  // Whether the journal keeps the old bytes of the file (its size always).
  bool GuardaBytes(const TArquivo& a) const;
  // A file of a table that no file on the disk holds yet (its record file, or
  // a file of a table whose record file this booking created), or an index of
  // a table whose record file on the disk is empty.
  bool DeTabelaNova(const std::string& caminho) const;
  bool AntesDeTruncar(const std::string& caminho, int fdLeitura, int64_t tamanho);
  // A removal or a move's origin (levar: the held changes written into it first).
  bool Excluindo(const std::string& caminho, bool levar);
  bool GravarJa(const std::string& caminho, TArquivo& a);
  // Its size after the change may pass the last told: told first.
  bool AnotarFim(const std::string& caminho, TArquivo& a, int64_t fim);
  void SoltarRetidos();
  TArquivo* Conhecer(const std::string& caminho, int fdLeitura, bool& ok);
  // The file's size entry written and the file known from now on; null when
  // the journal could not take the entry.
  TArquivo* Conhecido(std::map<std::string, TArquivo>::iterator lugar, const std::string& caminho, int64_t tamanho);
  bool SalvarFaixa(const std::string& caminho, TArquivo& a, int fdLeitura, int64_t inicio, int64_t fim);
  // firmar: the change waits for the entry's flush (not for an 'F').
  bool Anotar(char tipo, const std::string& caminho, int64_t valor, const void* bytes, uint32_t tamanho,
              bool firmar = true);
  // The entries written since the last flush reach the disk: the change they
  // announce may be made. False (the booking failed) when the flush fails.
  bool Firmar(bool ok);
  // The folder of a file whose name the booking creates or removes: flushed
  // before the journal is put to rest.
  void NomeMudou(const std::string& caminho);

  std::string pasta_;
  std::string caminhoDiario_;
  std::string caminhoReserva_;  // empty: no spare kept
  uint32_t semente_ = 0;        // the entries' sums start here
  uint64_t marca_ = 0;
  int64_t fimEntradas_ = 0;     // where the journal's next entry goes
  bool pastaPendente_ = false;  // a new journal file whose name its folder has not flushed yet
  std::set<std::string> pastasAlteradas_;
  bool sincronizar_;
  bool pastaLimpa_;  // the folder holds no "/../" nor NUL: what Cobre needs not look at again
  int fd_ = -1;
  bool ativo_ = false;
  bool falhou_ = false;
  bool pendente_ = false;  // entries written and not flushed yet
  bool cabecalhoNoDisco_ = false;  // the journal flushed since its header was written
  bool fimPendente_ = false;  // 'F' entries not flushed yet: flushed with the files at the close
  std::vector<std::string> cobertos_;  // CobrirTambem's prefixes
  std::vector<std::string> comODiario_;  // DescarregarComODiario's files, until the next flush
  std::vector<std::string> comOsArquivos_;  // the rest's notice's files, flushed with the booking's
  std::map<std::string, int> retidos_;  // descriptors held, by path
  std::string erro_;
  std::string relatoDesfazer_;
  std::map<std::string, TArquivo> arquivos_;
  std::map<std::string, int64_t> registros_;  // AnunciarRegistros's record sizes, by path
  uint64_t contagemRetidos_ = 0;  // files whose changes were held, counted
  std::map<std::string, TArquivo>::iterator ultimo_;  // the file last looked up; end() when none
  mutable std::string coberto_;  // the path Cobre last found covered
  std::string entrada_;  // the entry being written, kept for the next one's bytes
};

// The journal the file layer reports to; nullptr when no booking runs.
TDiario* diarioAtivo();

// Where the journal of the folder rests between bookings: beside the program;
// empty when the program's folder is not known.
std::string caminhoReservaDiario(const std::string& pasta);

// Told once a booking's files and names are on the disk, just before its
// journal is put to rest, when the booking changed a file: the folder and the
// booking's mark, which the journal at rest keeps (diarioRepousa). What must
// know that the booking was kept records it then: a death after the rest
// would otherwise leave no trace of it. False when it could not: the booking
// is undone, since a booking kept without its record could be taken after a
// death for one never made. The paths it puts in `comOsArquivos` (a folder
// ending in '/') reach the disk with the booking's files, before the rest: a
// power cut then cannot keep the rest without the record. Empty: nobody is told.
using TAvisoRepouso =
    std::function<bool(const std::string& pasta, uint64_t marca, std::vector<std::string>& comOsArquivos)>;
void definirAvisoRepouso(TAvisoRepouso aviso);
// Whether the folder's journal of that mark was put to rest (beside the
// program, or still in the folder), or its word tells it (repousoMantido)
// while no journal of the folder may still run it: the booking it ran was kept. `reserva`:
// the name its spare beside the program had (caminhoReservaDiario) when the
// folder was elsewhere, before the installation moved. Unknown (Ilegivel)
// while a journal that may be that one cannot be read (`ilegivel`, with the
// errno `erro`) and none that reads rests under the mark.
struct TRepouso {
  enum TEstado { Repousa, NaoRepousa, Ilegivel } estado = NaoRepousa;
  std::string ilegivel;
  int erro = 0;
};
TRepouso diarioRepousa(const std::string& pasta, uint64_t marca, const std::string& reserva = std::string());

// What rebuilds a file of an 'R' entry on playback: from its description and
// the journal's folder, the file's whole contents in `bytes`; 0, or the errno
// of the failure. The files it reads must lie where the journal may touch
// (diarioPodeTocar). Set by the layer that writes those entries before any
// playback; nullptr: none, and such a playback fails.
using TRefazedor = int (*)(std::string_view descricao, const std::string& pasta, std::string& bytes);
// Whether a description is one the rebuilder's layer writes (a record size up
// to TDiario::kMaiorRegistro among its checks): asked of every 'R' before the
// playback touches a file. nullptr: the rebuilder alone judges.
using TConferidorRefazer = bool (*)(std::string_view descricao);
void definirRefazedor(TRefazedor refazedor, TConferidorRefazer conferidor = nullptr);
// What marks deleted, on playback, the records a booking appended to a
// table's record file where another program wrote behind them (so that they
// cannot be cut off): the file, its record size and the records by number,
// each marked as the table's own deletes mark it, their entries taken out of
// the table's indexes. 0, or the errno of the failure. Set by the layer that
// tells the journal of record files (AnunciarRegistros); nullptr: none, and
// such a playback fails.
using TMarcadorExcluidos = int (*)(const std::string& caminho, int64_t tamanhoRegistro,
                                   const std::vector<int64_t>& registros);
void definirMarcadorExcluidos(TMarcadorExcluidos marcador);
// Whether a journal of the folder may touch the file: inside the folder, or
// right in its parent.
bool diarioPodeTocar(const std::string& caminho, const std::string& pasta);

// The name a journal of the folder gives a file it may touch: relative to the
// folder ("../" and the name for a file right in its parent).
std::string nomeNoDiario(const std::string& caminho, const std::string& pasta);
// The file that name stands for in the folder where the journal is found
// (ending in '/'); empty when it lies anywhere else.
std::string situarNoDiario(const std::string& nome, const std::string& pasta);

// What a journal left in a folder became.
enum class TRecuperacao { SemDiario, Recuperado, Falhou };
// Plays back the journal left in the folder (ending in '/'), if any, and the
// spare when it holds a journal of this folder (of version 10 on, written in
// this very folder: else the folder waits for it); `relato` says what was
// restored or why it could not be. `mantidos` (may be null) gets the files
// left as they were because another program wrote them after the booking
// (relato names them too).
TRecuperacao recuperarDiario(const std::string& pasta, std::string& relato,
                             std::vector<std::string>* mantidos = nullptr);
// Every spare beside the program that does not bear its folder's name now
// (the installation moved, copied or reached through a link since it was
// written), by the folder its header names, placed in this installation by
// `situar` (empty: it cannot be): a running one is played back there, one at
// rest takes the folder's name (or goes, when the folder has a spare of its
// own; when no folder can take it, it goes, with its line, unless
// `guardado` says a kept booking's record still needs the rest of its mark).
// The spares of the folders `conhecidas` are their own playback's.
// `relatos` gets a line for each one played back, removed for want of a
// folder, that cannot be read (a link, FIFO or folder at its name too), or
// running where no folder can take it.
// A running one is played back only in the folder it was written in: of
// version 10 on, the folder `situar` places or the known one whose device
// and inode are the header's, whatever path reaches it; of an earlier
// version, the folder `situar` places, else the known one its path reaches.
// One not placed so holds each folder it could be (reservaRetemPasta): those,
// and each that `candidatas` says it could be (the same company under a
// drive's folder now), which proves nothing. One at rest takes the name of
// that folder, else of the one its path places or reaches, else, when
// nothing is left at its path, of the one folder `candidatas` gives. One
// that cannot be read holds every folder of `conhecidas`.
// `semMapeamento`: why the folders' mapping could not be read; then no spare
// is judged, and one line says so.
void recuperarReservasMudadas(const std::function<std::string(const std::string&)>& situar,
                              const std::vector<std::string>& conhecidas, std::vector<std::string>& relatos,
                              const std::function<bool(uint64_t marca)>& guardado = {},
                              const std::function<std::vector<std::string>(const std::string&)>& candidatas = {},
                              const std::string& semMapeamento = {});
// Whether the folder's bookings wait for a running spare that could not be
// placed (recuperarReservasMudadas) and is still there; `relato` says so.
bool reservaRetemPasta(const std::string& pasta, std::string& relato);
// The line of a journal that stays (recuperarDiario's relato) without what it
// advises the operator: for a message that tells itself what follows.
std::string relatoSemConselho(const std::string& relato);
// The message of a playback that left files to another program's records:
// the first named, the rest counted, so that it stays short.
std::string textoArquivosMantidos(const std::vector<std::string>& mantidos);
