// The engine of one KESH record-file table: the record file, its memo file and
// its numbered index files, all in one folder and named after the table.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Ambiente1.h"
#include "Arquivos1.h"
#include "Classes1.h"
#include "Registro1.h"
#include "TIndice1.h"

// The stop of the program's own service and the pending events between the
// retries of an index-file write come from the table's environment
// (Ambiente1.h: TAmbiente::PararServico, TAmbiente::ProcessarPendentes).
// Without a stop installed the stop command is only written to the log.

// The record size of a table that opens one layout's file: the layout's.
// Another size given raises ETamanhoRegistro.
int32_t tamanhoDoLeiaute(int32_t tamanhoRegistro, size_t tamanhoLeiaute);

// Makes the record engine the rebuilder of the index files a booking's journal
// plays back (definirRefazedor) and the marker of the appended records it
// cannot cut off (definirMarcadorExcluidos); every start that may play one
// back calls it.
void registrarRefazedorIndices();

// The key a search looks for, made of the one asked: upper-cased by the code
// page, then cut of every trailing code of 32 or less.
void maiusculaSemFinal(std::string& s);

// The binary search of an index: the position of an entry whose key compares
// equal (`comparar(i)`: below 0 when entry i's key is lower), or -1. Which of
// equal keys it lands on is the search's own: callers walk back to the first.
template <typename F>
int64_t buscaBinaria(int64_t quantidade, F&& comparar) {
  int64_t lo = 0, hi = quantidade - 1;
  while (lo <= hi) {
    const int64_t meio = (lo + hi) / 2;
    const int comparacao = comparar(meio);
    if (comparacao == 0) return meio;
    if (comparacao < 0)
      lo = meio + 1;
    else
      hi = meio - 1;
  }
  return -1;
}

class TPersistencia : public TObject {
 public:
  // Modes of Abrir.
  static constexpr int32_t kModoLeitura = 0;
  static constexpr int32_t kModoEscrita = 1;
  static constexpr int32_t kModoLeituraEscrita = 2;
  // The record framing the engine writes when it deletes a record.
  static constexpr uint8_t kMoldura = moldura::kMarca;
  static constexpr size_t kPosicaoExcluido = moldura::kFlagExcluido.posicao;
  static constexpr uint8_t kExcluido = moldura::kExcluido;
  // Waits and attempts of the shared files.
  static constexpr int kTentativasMemo = 50;
  static constexpr int kEsperaMemoMs = 3000;
  static constexpr int kTentativasIndice = 10;
  static constexpr int kEsperaIndiceMs = 500;
  // Longest error text the list takes.
  static constexpr size_t kMaximoMensagem = 600;

  // The folder ends in the path separator; the record size must be positive.
  TPersistencia(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
  ~TPersistencia() override;
  TPersistencia(const TPersistencia&) = delete;
  TPersistencia& operator=(const TPersistencia&) = delete;

  void SetNome(const std::string& nome);
  std::string GetNomeArquivo() const { return nomeArquivo_; }
  int32_t GetTamanhoRegistro() const { return tamanhoRegistro_; }
  bool Abrir(int32_t modo);
  void Fechar();
  bool Aberto() const { return arquivo_.Aberto(); }
  // Whether the last Abrir for writing refused a file whose size is not a
  // whole number of records.
  bool GetTamanhoIrregular() const { return tamanhoIrregular_; }
  // The system error of the last Abrir that could not open the record file; 0 otherwise.
  int GetErroAbertura() const { return erroAbertura_; }

  // Records. Every image is R bytes: a buffer of another size raises
  // ETamanhoRegistro.
  //
  // The file position. Regravar writes over the record that ends at the
  // current position, so it matters which calls move it:
  //   Abrir             to the start
  //   Inserir           to the end (Reindexar when asked, then the end)
  //   Regravar          right after the record written
  //   Posicionar, Ler   to the position given; after the bytes read
  //   QuantidadeRegistros, Reindexar, CriarRange   to the end
  //   Buscar, BuscarUltimo   right after the record found (not found: anywhere)
  //   Excluir           right after the last record it marked
  //   CarregarIndice    only when it rebuilds a missing index file (to the end)
  // MontarChave, GravarMemo, ReservarMemo, LerRange, SelecionarIndice and the
  // accessors leave it.
  // RegravarEncontrado does not depend on it.
  // Zeroes the table's own buffer, and the caller's record when given.
  void LimparRegistro();
  void LimparRegistro(std::span<uint8_t> registro);
  std::span<uint8_t> GetRegistro() { return buffer_; }
  virtual void Inserir(std::span<const uint8_t> registro, bool reindexar);
  // Inserir(registro, true) of each record in turn, and the number each took
  // (GetRegistroAtual after it). An index file held for the booking that
  // several of them land inside has its tail written once, after the last.
  std::vector<int32_t> InserirVarios(std::span<const std::vector<uint8_t>> registros);
  // A rewrite that moves index entries (a live record's keys changed, a
  // deleted record's slot taken again) moves them in place, over indexes
  // checked first when they are not known to hold a rebuild's output, and
  // rebuilds them where it cannot; one that keeps the keys leaves the indexes.
  // A live record marked deleted leaves its entries to Excluir's callers.
  void Regravar(std::span<const uint8_t> registro);
  // Rewrites the record that the last Buscar or BuscarUltimo found, wherever the
  // file position stands now. Without one (nothing found, or the record since
  // deleted by Excluir or the table re-created) nothing is written and the
  // rewrite error is recorded.
  void RegravarEncontrado(std::span<const uint8_t> registro);
  // Tells the booking's journal now of a later rewrite of the record the last
  // search found (TArquivoCompartilhado::Anunciar); nothing without one.
  void AnunciarRegravacaoEncontrado();
  // The same for `quantidade` records from `registro`, found by other means
  // than a search.
  void AnunciarRegravacao(int64_t registro, int64_t quantidade = 1);
  // The record index of what the last search found; -1 without one.
  int64_t GetEncontrado() const { return encontrado_; }
  // A number this process gives each open of a table (0 while closed): the
  // copies made of the files under one open tell it from a later one.
  uint64_t GetAbertura() const { return abertura_; }
  // The open record file's state, and its bytes at a position (the file
  // position stays); as TArquivoCompartilhado::Estado and LerEm.
  bool EstadoRegistros(TEstadoArquivo& estado) { return arquivo_.Estado(estado); }
  int64_t LerRegistrosEm(int64_t posicao, void* destino, size_t tamanho) {
    return arquivo_.LerEm(posicao, destino, tamanho);
  }
  bool Posicionar(int64_t posicao);
  bool Ler();
  int32_t QuantidadeRegistros();
  int32_t GetRegistroAtual() const { return registroAtual_; }
  virtual int32_t Buscar(const std::string& chave, std::span<uint8_t> registro);
  bool BuscarUltimo(const std::string& chave, std::span<uint8_t> registro);
  // The first record, in index order, among those whose key equals `chave`
  // that `aceitar` takes; each is shown whole and `aceitar` must not use the
  // table. The one taken is left in the buffer, the file position right after
  // it, and is the record found (RegravarEncontrado, ExcluirEncontrado). None
  // taken: false, the buffer cleared and nothing found.
  bool BuscarAceito(const std::string& chave, std::span<uint8_t> registro,
                    const std::function<bool(std::span<const uint8_t>)>& aceitar);
  // Marks the records of the key deleted. Indexes that held a rebuild's output
  // lose those records' entries in place and still do; indexes not known to
  // (another writer's, or none this process checked) are checked first and
  // the key searched again, and a rebuild follows where the entries cannot
  // leave in place.
  void Excluir(const std::string& chave);
  // Marks only the record that the last search found deleted, as Excluir marks
  // each of its records (the file position then right after it), its entries
  // leaving indexes in step as Excluir's do; without one nothing changes.
  void ExcluirEncontrado();
  TStringList* GetPosicoesExcluidas() { return &posicoesExcluidas_; }
  void Recriar();
  // Empties the open table in place, under the hold it was opened with: the
  // record and memo files truncated (through the booking's journal, so an undo
  // brings them back), the indexes rebuilt empty. Unlike Recriar no name is
  // removed, so a process that holds the files sees the new contents. False
  // when the table is not open or a file cannot be truncated.
  bool Esvaziar();
  void CriarRange(const std::string& chave);
  bool LerRange(std::span<uint8_t> registro);
  uint32_t GravarMemo(const char* texto);
  // A memo entry for the record that the next Inserir appends, bound for its
  // field `campo`: returns the offset the entry will take and leaves the write
  // to that Inserir, after the insert's own journal entries are announced, so
  // that one journal flush covers memo and record. Inserir puts the offset the
  // entry took into the field (0 when its write failed, as GravarMemo returns).
  // Any other change of the table, a memo read or the close writes the
  // reserved entries first. The memo file stays held until they are written.
  uint32_t ReservarMemo(const TCampoU32& campo, const char* texto);
  // The text of the memo entry at `deslocamento`, up to its closing '#'. False
  // when the offset lies past the memo file, no '#' opens the entry there or
  // none closes it within `maximo` characters, or the file cannot be read.
  // The record file's position stays where it is.
  bool LerMemo(uint32_t deslocamento, std::string& texto, size_t maximo);

  // The host calls of the table (sleeps, pending events, the service stop);
  // the current environment at construction unless set. Not owned.
  void SetAmbiente(TAmbiente& ambiente) { ambiente_ = &ambiente; }

  // For a booking, which adds a record that a search misses: once per index
  // and open for writing, and again after another writer changed the index
  // file since, a miss on index files not known to hold what a
  // rebuild writes checks the index against the record file, and rebuilds the
  // index files and searches again when they are not what a rebuild writes
  // (cut short, emptied, entries past the records, twice or out of key order,
  // unreadable; equal keys may stand in any order). Off, a search follows the index as it is.
  void SetRefazerIndicesDanificados(bool refazer) { refazerDanificados_ = refazer; }
  bool GetRefazerIndicesDanificados() const { return refazerDanificados_; }

  // Indexes.
  void AdicionarIndice(TIndice* indice);
  void SelecionarIndice(uint16_t numero);
  std::string MontarChave(std::span<const uint8_t> registro) const;
  bool CarregarIndice();
  void Reindexar();
  // Told of every Reindexar of a table that holds records, by its record file's
  // path: what tells a rebuild from an update entry by entry, which leaves the
  // same files. Null (the default): nobody is told.
  using TObservadorReconstrucao = void (*)(const std::string& arquivo);
  static void SetObservadorReconstrucao(TObservadorReconstrucao observador);
  // Reindexar unless the index files are known to hold what it would write.
  void ReindexarSeNecessario();

  // The recorded errors: text -> TMensagemValidacao; nullptr until the first one.
  const TStringList* GetErros() const { return erros_.get(); }

  // The contents a rebuild gives an index file of a booking's journal, from
  // the description its table wrote (AnunciarIndice) and the record file as it
  // stands; 0, or the errno of the failure. The journal's rebuilder (TRefazedor).
  static int RefazerIndiceDoDiario(std::string_view descricao, const std::string& pasta, std::string& bytes);

 protected:
  // Records an error of kind 1 once per text; a text over 600 characters raises.
  void RegistrarErro(const std::string& texto);
  // Forgets the record found by the last search (RegravarEncontrado then writes nothing).
  void EsquecerEncontrado() { encontrado_ = -1; }

 private:
  // The index files as this table last read or wrote them, and whether they
  // hold what a rebuild of the record file would write (TMemoriaIndices1.h).
  struct TMemoriaIndices;
  struct TChavesIndice;

  std::string NomeArquivoIndice(uint16_t numero) const;
  // Buscar on the index files as they are.
  int32_t BuscarNoIndice(const std::string& chave, std::span<uint8_t> saida);
  // Whether the selected index holds what a rebuild writes: its entries read
  // whole, each live record once and no deleted one, in key order.
  bool IndiceConfere();
  // CarregarIndice, giving the record file's state it took when `registros` is given.
  bool CarregarIndice(TEstadoArquivo* registros);
  void DerivarNomes();
  int64_t LerRegistro(int64_t indiceRegistro, std::span<uint8_t> destino);
  void LiberarIndiceCarregado();
  void MontarChaveEm(const TIndice& indice, const uint8_t* registro, std::string& chave) const;
  // The entries of a record about to be appended at `posicao`: places found,
  // files opened and their moved bytes announced (false: the caller rebuilds);
  // then, once the record is written, the entries written.
  struct TInsercaoIndices;
  // `acrescentado`: the record goes past every other (an append), not into a deleted one's slot.
  bool InserirNosIndices(int64_t posicao, const uint8_t* registro, TInsercaoIndices& insercao,
                         bool acrescentado = true);
  // `depois`, when given, is the record file's state taken since the record's write.
  void GravarNosIndices(int64_t posicao, const uint8_t* registro, TInsercaoIndices& insercao,
                        const TEstadoArquivo* depois);
  // Whether every index file is known to hold a rebuild's output of the record file as it is.
  bool IndicesEmDia();
  // Whether index file `numero` still holds exactly its copy (a held file or one opened to read).
  bool ArquivoIndiceConfere(uint16_t numero);
  // Before a change moves index entries in place: index files not known to
  // hold a rebuild's output of the record file as it stands (another writer's,
  // or none this process has checked) are checked with one scan, and rebuilt
  // unless every one holds exactly that. Whether they are known afterwards.
  bool AcertarIndices();
  // Reindexar, the file position kept.
  void ReindexarNoLugar();
  // The log line of a damaged index, and the rebuild.
  void RefazerDanificado();
  // The entries of records just marked deleted taken out of every index,
  // where the indexes were in step before the marks (false: the caller rebuilds).
  bool ExcluirDosIndices(const std::vector<uint32_t>& registros);
  // What an insert or a removal will overwrite of an index file, from entry
  // `lugar` of its `entradas` on, told to the booking's journal: a file held
  // exactly as a rebuild writes it (`exata`) is rebuilt on playback from the
  // restored record file, its moved bytes not kept.
  bool AnunciarIndice(TArquivoCompartilhado& arquivo, const TIndice& indice, bool exata, size_t lugar,
                      size_t entradas);
  // Made once per object (the names or the indexes changing make it again).
  const std::string& Assinatura() const;
  // The memo file held open for writing (the waits of kTentativasMemo while
  // another program holds it); false with the error recorded, and a booking's
  // journal failed with it.
  bool AbrirMemo();
  // One entry appended at the open memo file's end: its offset, 0 with the
  // error recorded (a write that fails takes its bytes back).
  uint32_t AcrescentarMemo(const std::string& bytes);
  // Appends the reserved memo entries one by one at the memo file's end; the
  // offset each took (0: not written) into `registro` when given. Whether any
  // took another offset than the one reserved.
  bool EscreverMemosReservados(std::span<uint8_t> registro);
  void Guardar();
  // The record file's size told to the booking's journal ahead of its first
  // change, with the flush of whichever change of the booking comes first. Only
  // the files the table holds: one that others can write until the table opens
  // it must have its size taken under that open.
  void AnunciarTamanhoRegistros();
  // Whether a state seen at `visto` (file clock) may hide a later change: see
  // mudouHaPouco; never on a folder whose file system stamps finely.
  bool Recente(const TEstadoArquivo& estado, int64_t visto);
  bool Finos();
  void AdotarGuardado(const TEstadoArquivo* visto);
  void GravarIndices(std::vector<TChavesIndice>* listas);
  // Inside a booking a table holds its existing index files from its first
  // insert to its close, and from its open in the later bookings once it took
  // one, their sizes journaled under that hold (with the booking's next flush,
  // as the record file's): an insert then journals only the bytes it moves.
  // Outside a booking each use opens the file anew.
  static std::set<std::string>& TabelasComInsercao();
  void SegurarIndices();
  void SegurarIndice(const TIndice& indice);
  TArquivoCompartilhado* IndiceSeguro(uint16_t numero);

  std::vector<uint8_t> buffer_;
  std::string pasta_;
  std::string nome_;
  std::string nomeArquivo_;
  std::string nomeArquivoIndice_;
  std::string nomeArquivoMemo_;
  std::string nomeArquivoPE_;
  TArquivoCompartilhado arquivo_;
  // Reserved memo entries: their field in the next inserted record, the
  // offset returned, the bytes. The memo file is held from the first one.
  struct TMemoReservado {
    size_t posicao;
    uint32_t deslocamento;
    std::string bytes;
  };
  std::vector<TMemoReservado> memosReservados_;
  TArquivoCompartilhado memo_;
  int64_t fimMemo_ = 0;  // the memo file's end past the reserved entries
  std::map<uint16_t, TArquivoCompartilhado> indicesSeguros_;
  // Within InserirVarios: the held index files whose copy took entries the
  // file has not, by the first entry that moved. The file keeps its state.
  std::map<uint16_t, size_t> caudasAdiadas_;
  bool adiarCaudas_ = false;
  void EscreverCaudasAdiadas();
  bool segurarIndices_ = false;
  int32_t tamanhoRegistro_;
  mutable std::string assinatura_;  // empty until Assinatura
  std::unique_ptr<TMemoriaIndices> memoria_;
  int32_t registroAtual_ = 0;
  std::unique_ptr<TStringList> erros_;
  TStringList indices_;
  TStringList posicoesExcluidas_;
  std::unique_ptr<std::string> range_;
  size_t posicaoRange_ = 0;
  TIndice* indiceAtual_ = nullptr;
  int64_t encontrado_ = -1;  // record index of the last search's find
  bool tamanhoIrregular_ = false;
  int erroAbertura_ = 0;
  bool refazerDanificados_ = false;
  bool escrita_ = false;              // the last open may write
  std::set<uint16_t> conferidosNaBusca_;  // the indexes a miss of this open checked
  bool finos_ = false;  // carimbosFinos of the folder, once found true
  uint64_t abertura_ = 0;
  TAmbiente* ambiente_;
};
