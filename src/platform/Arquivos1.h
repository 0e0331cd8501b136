// Files by handle with Windows-like share modes, and the folder operations of
// the program: every file the service shares with KESH goes through here, and
// from here through the environment's file calls (Ambiente1.h).
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class TDiario;
class TArquivoRetido;

// Writes every byte or fails; a short write (a full disk) is a failure.
bool escreverTudo(int fd, const std::string& dados);
// A system error as the messages give it: its number and its text, "28 (No space left on device)".
std::string textoErro(int erro);

// The error of a name that holds something other than a regular file (a
// FIFO, a socket, a device, a folder; for the service's own files a symbolic
// link too): refused rather than opened, as textoErro names it.
constexpr int kErroNaoRegular = EMEDIUMTYPE;
// What a line naming such a file of the service's own says to do.
inline constexpr const char* kConselhoNaoRegular =
    "Em seu lugar há uma ligação simbólica, um FIFO, uma pasta ou outro que não é um arquivo comum: substitua-o "
    "pelo arquivo, ou remova-o.";
// What a line naming a file of the service's own that exists but cannot be
// opened or read says to do: the file itself where something else stands at
// its name, else the service's access to it.
inline const char* conselhoArquivoProprio(int erro) {
  return erro == kErroNaoRegular ? kConselhoNaoRegular : "Dê ao usuário do serviço acesso ao arquivo.";
}
// The advice of a line naming a file of KESH's that could not be opened to
// write, after a sentence that ends: with its blank, or empty when the error
// is not that of something else than a regular file (a link among them) in
// the file's place.
inline std::string conselhoSeNaoRegular(int erro) {
  return erro == kErroNaoRegular ? std::string(" ") + kConselhoNaoRegular : std::string();
}

// Opens a regular file without ever waiting at the open: anything else in its
// place (a FIFO with no writer would hold the open for good) is refused with
// kErroNaoRegular, but for the host's own errors (EISDIR: a folder opened to
// write, ELOOP: a loop of links above it). Read through a link at its name,
// but never written nor created through one (opened to write or with
// O_CREAT: kErroNaoRegular, its target untouched). As TAmbiente::AbrirArquivo
// otherwise: a descriptor (its flags as asked), or -1 with errno.
int abrirRegular(const std::string& caminho, int flags, int modo = 0);
// As abrirRegular, for a file of the service's own (its state, journals and
// spares, lists, marker, lock, log, pending messages, version): a symbolic
// link at its name is refused too, its target never read nor written, and
// every other thing than a regular file gives kErroNaoRegular.
int abrirProprio(const std::string& caminho, int flags, int modo = 0);
// A file of the service's own that is written whole and then renamed over
// another: opened as abrirProprio, created when missing; a link, FIFO or node
// in its place is removed first (only ever this service's name, and the name
// it is renamed to replaces whatever is there, a link included, without
// following it). -1 with errno (EISDIR: a folder in its place).
int abrirTemporarioProprio(const std::string& caminho, int flags, int modo);

enum class TAcessoArquivo { Leitura, Escrita, LeituraEscrita };

// What tells one version of a file from another without reading it: the file
// itself, its size and its last change times (nanoseconds).
struct TEstadoArquivo {
  uint64_t dispositivo = 0;
  uint64_t inode = 0;
  int64_t tamanho = -1;
  int64_t modificado = 0;
  int64_t alterado = 0;  // status change: moves with every write, also one that keeps the time of modification
  bool operator==(const TEstadoArquivo&) const = default;
};
// The state of a file by name; false when it cannot be read (a missing file).
bool estadoArquivo(const std::string& caminho, TEstadoArquivo& estado);
// The state of an open file; false (errno) when it cannot be read.
bool estadoDescritor(int fd, TEstadoArquivo& estado);
// Which of the given files some process of the host holds open for writing
// (the answer's i-th for arquivos[i], matched by device and inode), as /proc
// shows every process's descriptors and their flags: a writer that takes no
// lock is seen too. Processes whose descriptors cannot be looked at (another
// account's, one that ended meanwhile) are skipped; so are writers on other
// hosts. Without /proc no writer is seen.
std::vector<bool> abertosParaEscrita(const std::vector<TEstadoArquivo>& arquivos);
// The real-time clock as file times are stamped (coarse), and its resolution,
// both in nanoseconds.
int64_t relogioArquivos();
int64_t resolucaoRelogioArquivos();
// Whether the file system of the folder stamps a change made after a look at
// a file's state with a time past the one looked at, even within one tick of
// the coarse clock (fine-grained stamps once the times were read): then a
// state seen by fstat or stat tells every later write, the process's own or
// another program's, without waiting for the clock to move. Found once per
// folder with an unnamed temporary file; false where that cannot be made.
bool carimbosFinos(const std::string& pasta);

// What the other handles of the file may do while this one is open.
enum class TCompartilhamento {
  NegarEscrita,  // others may read but not write
  Exclusivo,     // others may neither read nor write
  Livre,         // others may read and write (the shared read-only readers)
};

// The error code of a handle refused by another handle's share mode.
constexpr int kErroCompartilhamento = 11;  // EAGAIN, as a conflicting lock reports it

// One open file. Share modes hold between processes and between two handles of
// one process: each handle marks its access and its denials with open-file-
// description read locks on bytes far beyond any data, then looks for a
// conflicting mark of another handle; a conflict refuses the open.
// The handle keeps its file position itself: reads and writes go to it with
// positioned calls, so that moving or asking for it costs no system call.
class TArquivoCompartilhado {
 public:
  TArquivoCompartilhado() = default;
  ~TArquivoCompartilhado();
  TArquivoCompartilhado(const TArquivoCompartilhado&) = delete;
  TArquivoCompartilhado& operator=(const TArquivoCompartilhado&) = delete;
  TArquivoCompartilhado(TArquivoCompartilhado&& outro) noexcept;
  TArquivoCompartilhado& operator=(TArquivoCompartilhado&& outro) noexcept;

  // Closes a file already open first. False with Erro() set when the file
  // cannot be opened (or created) or another handle's share mode refuses it.
  // A name that holds no regular file is refused (abrirRegular), never waited
  // on; so is a link at its name unless the access is Leitura.
  bool Abrir(const std::string& caminho, TAcessoArquivo acesso, TCompartilhamento compartilhamento,
             bool criarSeFaltar);
  // As Abrir, for a file of the service's own (abrirProprio): a link at its name refused too.
  bool AbrirProprio(const std::string& caminho, TAcessoArquivo acesso, TCompartilhamento compartilhamento,
                    bool criarSeFaltar);
  void Fechar();
  bool Aberto() const { return fd_ >= 0; }
  // The errno of the last failure of this handle.
  int Erro() const { return erro_; }

  // Bytes read (0 at the end of the file), -1 when the read fails.
  int64_t Ler(void* destino, size_t tamanho);
  // Bytes written before a failure; -1 when the first write fails. While a
  // booking's journal covers the file (Diario1.h), its writes and cuts are
  // held until the booking's end, and every handle of the file reads, sizes
  // and states it as changed; a write that fails at the end fails the booking.
  int64_t Escrever(const void* dados, size_t tamanho);
  bool EscreverTudo(const void* dados, size_t tamanho) {
    return Escrever(dados, tamanho) == static_cast<int64_t>(tamanho);
  }
  // While a booking's journal covers the file: journals now what a later
  // overwrite of these bytes (or a cut to `posicao` when tamanho is the rest)
  // will need, without flushing. Each change flushes the entries written before
  // it, so a table that announces all its files first flushes once for them.
  // False (the booking failed) when the journal could not take it.
  bool Anunciar(int64_t posicao, size_t tamanho);
  // As Anunciar, for a file that a rebuild described by `descricao` makes
  // again from the booking's other files (TDiario::AnunciarRefazer).
  bool AnunciarRefazer(int64_t posicao, size_t tamanho, std::string_view descricao);
  // Moves to a byte counted from the start; false for a negative one or a closed file.
  bool Posicionar(int64_t posicao);
  // Moves to the end; the new position (the size) or -1.
  int64_t PosicionarFim();
  int64_t Posicao();
  int64_t Tamanho();
  bool Truncar(int64_t tamanho);
  // What was written reaches the disk.
  bool Sincronizar();
  // As Sincronizar, in one wait with `outros` (TAmbiente::SincronizarDadosDe,
  // none of them folders), whose results go to `feitos`.
  bool SincronizarCom(std::span<const int> outros, std::vector<bool>& feitos);
  // Reads at a byte counted from the start without moving the position; as Ler.
  int64_t LerEm(int64_t posicao, void* destino, size_t tamanho);
  bool Estado(TEstadoArquivo& estado);

 private:
  TDiario* Diario() const;
  // The changes a booking holds of the file, which its reads go through.
  TArquivoRetido* Retido() const;
  int64_t LerDe(int64_t posicao, void* destino, size_t tamanho);
  bool AbrirComo(const std::string& caminho, TAcessoArquivo acesso, TCompartilhamento compartilhamento,
                 bool criarSeFaltar, bool proprio);

  int fd_ = -1;
  int64_t posicao_ = 0;
  int erro_ = 0;
  bool le_ = false;  // whether the handle may read (a writer's description reads whatever its access)
  bool escreve_ = false;
  bool reter_ = false;  // a booking's journal keeps the descriptor at the close
  std::string caminho_;
};

// Whether a live process holds a file as its own (a running journal, the
// installation's instance lock): the holder takes a lock on an open
// descriptor of it (read-write), kept while that descriptor is open and gone
// when the process dies; any other open file description sees it. False, with
// errno (kErroCompartilhamento: another holds it), when it cannot be taken.
// Shared (a descriptor open for reading will do): several may hold it so, and
// none of them while another holds it as its own.
bool travarPosse(int fd, bool compartilhada = false);
// Whether another open file description holds the file so; false with falhou
// set when the look itself failed.
bool possuidoPorOutro(int fd, bool& falhou);

// The lock of one process per installation: a file (created when missing)
// held by travarPosse for the object's life.
class TTravaProcesso {
 public:
  TTravaProcesso() = default;
  ~TTravaProcesso();
  TTravaProcesso(const TTravaProcesso&) = delete;
  TTravaProcesso& operator=(const TTravaProcesso&) = delete;
  // False, with Erro() (kErroCompartilhamento: another process holds it), when not taken.
  bool Travar(const std::string& caminho);
  int Erro() const { return erro_; }

 private:
  int fd_ = -1;
  int erro_ = 0;
};

bool arquivoExiste(const std::string& caminho);
// Whether a symbolic link stands at the name itself (not in a folder above
// it), whatever it points at, nothing included.
bool ligacaoNoNome(const std::string& caminho);
bool pastaExiste(const std::string& caminho);
// What a folder is, whatever path reaches it: its device and inode.
struct TIdentidadePasta {
  uint64_t dispositivo = 0;
  uint64_t inode = 0;
  bool operator==(const TIdentidadePasta&) const = default;
};
// What the folder is now (a link followed); false (errno, ENOTDIR for
// another kind of file) when it cannot be looked at.
bool identidadeDaPasta(const std::string& pasta, TIdentidadePasta& identidade);
bool excluirArquivo(const std::string& caminho);
// Renames or moves a file; without substituir an existing target refuses the move.
bool moverArquivo(const std::string& origem, const std::string& destino, bool substituir);
// Flushes a folder, so that the names created, removed or renamed in it reach
// the disk; false when it cannot be opened or flushed.
bool sincronizarPasta(const std::string& pasta);
// Creates the folder with every missing parent; true when it exists afterwards,
// else false with errno.
bool criarPastas(const std::string& caminho);
// The names of the files of a folder that match a pattern of * and ?
// (letter case ignored, as the Windows listing does), in the order the file
// system returns them. Sub-folders are not listed; without seguirLigacoes
// neither are symbolic links, whatever they point at (those that match go to
// ligacoes, when given: the same walk of the folder). A folder that cannot
// be read leaves errno set (TAmbiente::ListarArquivos), 0 otherwise.
std::vector<std::string> listarArquivos(const std::string& pasta, const std::string& padrao,
                                        bool seguirLigacoes = true, std::vector<std::string>* ligacoes = nullptr);
// Whether a name matches a pattern of * and ?, letter case ignored.
bool casaPadrao(const std::string& nome, const std::string& padrao);
// The names of a folder that match the pattern and hold anything but a
// regular file (a symbolic link, whatever it points at, a FIFO, a folder, a
// socket, a device): never opened, only looked at.
std::vector<std::string> listarNaoRegulares(const std::string& pasta, const std::string& padrao);
