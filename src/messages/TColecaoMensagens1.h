// Everything said about one import file: the messages are gathered here while
// the file is processed and delivered when the collection is destroyed, as one
// record each in INTERLIG.PD (read by KESH) and, when configured, one line each
// to the message sender.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Ambiente1.h"
#include "Arquivos1.h"
#include "Classes1.h"
#include "FimInterligacao1.h"
#include "Registro1.h"
#include "TMensagemValidacao1.h"

// What the collection needs of the message sender (TEnvioMensagem).
class IEnvioMensagem {
 public:
  virtual ~IEnvioMensagem() = default;
  virtual bool GetEnviarSocket() const = 0;
  virtual bool GetEnviarBanco() const = 0;
  // True when the line reached its peer: only then does the socket pause follow it.
  virtual bool Envia(const std::string& linha) = 0;
  // A new import cycle starts: what the sender gave up on in the last one is tried again.
  virtual void IniciarCiclo() {}
};

// The INTERLIG.PD record: every field follows the one before it. Bytes not
// written stay 0; texts keep a NUL.
namespace interligacao {
inline constexpr TCampoU8 kInicio = moldura::kInicio;  // '*'
inline constexpr TCampoRegistro kReservado = depois(kInicio, 1);
inline constexpr TCampoU8 kVersao = depois<TCampoU8>(kReservado);  // 1
inline constexpr TCampoTexto kOrigem = depois(kVersao, 20);  // "ERP"
inline constexpr TCampoTexto kCnpj = depois(kOrigem, 20);
inline constexpr TCampoTexto kDataHora = depois(kCnpj, 17);  // dd/mm/yyyy hh:mm
inline constexpr TCampoU8 kTipo = depois<TCampoU8>(kDataHora);
inline constexpr TCampoRegistro kReservado2 = depois(kTipo, 1);
inline constexpr TCampoTexto kMensagem = depois(kReservado2, 1152);
inline constexpr TCampoU8 kTipoLancamento = depois<TCampoU8>(kMensagem);  // low byte
inline constexpr TCampoU32 kNumeroDocumento = depois<TCampoU32>(kTipoLancamento);  // u32
inline constexpr TCampoU32 kLinha = depois<TCampoU32>(kNumeroDocumento);  // u32, line + 1, 0 = none
inline constexpr TCampoTexto kRegistro = depois(kLinha, 6);
inline constexpr TCampoU16 kNumeroCampo = depois<TCampoU16>(kRegistro);  // u16
inline constexpr TCampoU32 kRegistroLancamento = depois<TCampoU32>(kNumeroCampo);  // u32
inline constexpr TCampoU32 kPeriodo = depois<TCampoU32>(kRegistroLancamento);  // u32 AAAAMM
inline constexpr TCampoU16 kCfop = depois<TCampoU16>(kPeriodo);  // u16
inline constexpr TCampoTexto kNomeArquivo = depois(kCfop, 20);
inline constexpr TCampoTexto kChave = depois(kNomeArquivo, 541);  // NF-e imports only
inline constexpr TCampoU8 kFim = depois<TCampoU8>(kChave);           // '*'
inline constexpr size_t kTamanho = kFim.Fim();
static_assert(kTamanho == 1803, "KESH reads records of 1803 bytes");
static_assert(leiauteValido(kTamanho, {kInicio, kReservado, kVersao, kOrigem, kCnpj, kDataHora, kTipo, kReservado2,
                                       kMensagem, kTipoLancamento, kNumeroDocumento, kLinha, kRegistro, kNumeroCampo,
                                       kRegistroLancamento, kPeriodo, kCfop, kNomeArquivo, kChave, kFim}));
// The widths under their older names, taken from the fields.
inline constexpr size_t kLarguraOrigem = kOrigem.largura;
inline constexpr size_t kLarguraCnpj = kCnpj.largura;
inline constexpr size_t kLarguraDataHora = kDataHora.largura;
inline constexpr size_t kLarguraMensagem = kMensagem.largura;
inline constexpr size_t kLarguraRegistro = kRegistro.largura;
inline constexpr size_t kLarguraNomeArquivo = kNomeArquivo.largura;
inline constexpr size_t kLarguraChave = kChave.largura;
}  // namespace interligacao

// The message records that INTERLIG.PD could not take yet (the file held by
// another program, a failed write, a file whose size is not a whole number of
// records), kept in their order: a newer record is never written before them.
// The service keeps one for its whole life, so that they are written at a later
// cycle, and keeps them in a file of its own while any wait (GuardarEm), so
// that a stop or a death before that cycle loses none; a collection without
// one keeps its own, lost (and logged) with it.
// INTERLIG.PD in the shared data folder.
std::string caminhoInterligacao();

class TInterligacoesPendentes {
 public:
  static constexpr size_t kMaximoPadrao = 5000;  // about 9 MB of records

  explicit TInterligacoesPendentes(size_t maximo = kMaximoPadrao) : maximo_(maximo) {}

  // Appends the record after the pending ones and writes what the file takes.
  // A record that stays is logged once, with its text; past the maximum the
  // oldest is dropped, with a log line.
  void Gravar(const std::string& registro, const std::string& texto, TAmbiente& ambiente);
  // Writes the pending records in their order, each one whole or not at all;
  // a held file is waited for a while when esperar. True when none is left.
  bool Descarregar(TAmbiente& ambiente, bool esperar = true);
  size_t Quantidade() const { return fila_.size(); }
  // Whether a waiting record satisfies `igual`, asked of each in the order
  // they go in: those of a kept file not read yet (the message file held at
  // the start) first.
  bool Aguarda(const std::function<bool(const std::string&)>& igual) const;
  // From now on the waiting records are kept in `caminho` too (appended as
  // each one starts waiting, flushed; written anew or removed once the message
  // file took some), and what it held, left by an earlier run, waits ahead of
  // the records given since. A file there that cannot be read (no access, a
  // bad block) is never written over nor removed: it is read again at the
  // next call (each cycle) and whenever a record is to be kept, its error
  // logged once; till then the records the message file does not take wait
  // in memory alone (and the log).
  // `fim`, when given, keeps the flushed bytes of the block where the
  // message file's next append starts (TFimInterligacao); the first call
  // puts back what a power cut took of them, before anything reads the
  // message file. The kept records the message file took (a death or a cut
  // after their write, before the kept file was written anew) wait no more:
  // each one found whole where its write went (JaEntregues).
  void GuardarEm(TAmbiente& ambiente, const std::string& caminho, const std::string& fim = {});
  // Why the kept file, which may hold records an earlier run gave, could not
  // be read yet; 0 once it was read (or was missing).
  int ErroGuarda() const { return guardaLida_ ? 0 : guardaIlegivel_; }
  const std::string& Guarda() const { return guarda_; }

  // While one lives, the file opened for a record stays open for the next
  // ones given to Gravar: the messages of one import file cost one open, not
  // one each. Every rule of a single write holds for each record; a failure
  // closes the file, so the next record opens it again as it would alone.
  class TLote {
   public:
    explicit TLote(TInterligacoesPendentes& pendentes);
    ~TLote();
    TLote(const TLote&) = delete;
    TLote& operator=(const TLote&) = delete;

   private:
    friend class TInterligacoesPendentes;
    TInterligacoesPendentes& pendentes_;
    bool ativo_ = false;  // a batch inside another one leaves the file to the outer one
    TArquivoCompartilhado arquivo_;
    int64_t tamanho_ = 0;  // of the open file: only this service writes it while it is held
    bool escrito_ = false;  // records written through it and not flushed yet
  };

 private:
  // Opens the file, waiting while it is held when esperar, and checks its size;
  // -1 when nothing may be written now.
  int64_t AbrirParaAcrescentar(TArquivoCompartilhado& arquivo, TAmbiente& ambiente, bool esperar);
  // The records written reach the disk, and the file's name when it was
  // created: a message KESH has not read yet outlasts a power cut.
  void Firmar(TArquivoCompartilhado& arquivo, int64_t tamanho);
  // The failure's line, with the system's error, unless it is the one `informada` holds.
  static void InformarFalha(std::string& informada, const std::string& falha, int erro);
  // The kept file as the queue stands: its last record appended, or the file
  // written anew (`inteira`; removed when nothing waits).
  void Guardar(TAmbiente& ambiente, bool inteira);
  // What the kept file holds, put ahead of the queue; false while it exists
  // and cannot be read (the error logged once).
  bool LerGuarda(TAmbiente& ambiente);
  struct Pendente {
    std::string registro;
    std::string texto;
    bool informado = false;
    bool guardada = false;  // in the kept file
    int64_t entrada = -1;   // its entry there, counted from 0; -1 unknown
  };
  // A mark of the kept file: its entries [entrada, entrada + quantas) are
  // being written one after the other into the message file of that device
  // and inode, from `posicao` on (its size then, and its status change time).
  struct Marca {
    int64_t entrada = 0;
    int64_t quantas = 0;
    int64_t posicao = 0;
    uint64_t dispositivo = 0;
    uint64_t inode = 0;
    int64_t alterado = 0;
  };
  // Drops from `guardadas` the kept records the message file took, and says
  // how many. A kept record counts as taken only where a mark said its write
  // went and the whole record lies there now: its bytes anywhere else prove
  // nothing (a success given before may be byte for byte the same), and one
  // a cut left broken there is written again. `incertas` gets how many no one
  // can tell, the file being emptied or replaced since their mark: they are
  // written again. `inicial`, when known, is the file as the run found it,
  // before its repair (TFimInterligacao) cut or wrote it. -1 (errno) when the
  // file cannot be read.
  static int64_t JaEntregues(std::deque<Pendente>& guardadas, const std::vector<Marca>& marcas,
                             const std::optional<TEstadoArquivo>& inicial, TAmbiente& ambiente, size_t& incertas);
  // The entry of a mark, with its digest.
  static std::string BytesDaMarca(const Marca& m);
  // The same for an older release's kept file, by the rule it was written with.
  static int64_t JaEntreguesPelaRegraAntiga(std::deque<Pendente>& guardadas, TAmbiente& ambiente);
  // Before the kept records at the queue's front are written from `inicio`
  // on: the marks that say where each goes are on the disk in the kept file.
  void Marcar(TArquivoCompartilhado& arquivo, int64_t inicio, TAmbiente& ambiente);
  // Appends whole entries to the kept file, flushed; false (errno) when not.
  bool AcrescentarGuarda(const std::string& entradas, TAmbiente& ambiente);
  std::deque<Pendente> fila_;
  size_t maximo_;
  bool desalinhadoInformado_ = false;
  bool naoRegularInformado_ = false;  // a link or other than a regular file in its place, logged
  // Why the file took no record last (0: it took them, or another program holds it).
  int erro_ = 0;
  // The failures of the file last logged, each said once until it changes or the file works again.
  std::string falhaEscrita_, falhaDescarga_;
  bool pastaPendente_ = false;  // the file was created and its folder not flushed since
  TLote* lote_ = nullptr;
  std::string guarda_;           // the kept file, empty while none
  bool guardaAtrasada_ = false;  // holds records that no longer wait
  bool guardaExiste_ = false;
  int guardaIlegivel_ = 0;  // why the file did not read last (logged once), 0 if it did
  bool guardaLida_ = false;  // what it held is in the queue: from now on it holds the queue's records
  bool guardaFalhou_ = false;    // its last write failed (logged once): written anew next
  int64_t entradas_ = 0;         // entries it holds; -1 unknown (a failed append): no mark goes after them
  int erroEntregues_ = 0;  // why the message file could not be read for the kept records (logged once)
  std::optional<TEstadoArquivo> inicial_;  // the message file as found before the kept file was read (tamanho -1: none)
  TFimInterligacao fim_;
};

class TColecaoMensagens : public TObject {
 public:
  static constexpr int32_t kTipoReinicio = 3;  // empties the collection before adding itself
  static constexpr size_t kMaximoMensagem = 600;

  // The sender may be null: then only the message file is written. Not owned.
  explicit TColecaoMensagens(IEnvioMensagem* envio = nullptr);
  ~TColecaoMensagens() override;
  TColecaoMensagens(const TColecaoMensagens&) = delete;
  TColecaoMensagens& operator=(const TColecaoMensagens&) = delete;

  // A text past kMaximoMensagem is cut to it (cortarMensagem), never refused.
  void AdicionaMensagem(int32_t tipo, const std::string& texto, bool filtrar);
  void LimparMensagens();
  // What the delivery would give of each message, apart from its time and the
  // file's identification: a file that waits compares it from cycle to cycle.
  std::vector<std::string> Conteudo() const;
  void SetMensagens(TListaMensagens& lista) { mensagens_ = &lista; }
  void GravaPendentes();
  void GravaMensagens();
  void GravaInterligacao(const TMensagemValidacao& mensagem);
  // Opens the message file for writing, exclusively, creating it when missing.
  bool AbrirInterligacao(TArquivoCompartilhado& arquivo) const;

  // The record of one message, as GravaInterligacao appends it.
  std::string MontarInterligacao(const TMensagemValidacao& mensagem) const;
  std::string MontarLinha(const TMensagemValidacao& mensagem, const std::string& data) const;
  static std::string TextoEntregue(const TMensagemValidacao& mensagem);

  void SetPeriodo(const std::string& periodo);
  int32_t GetPeriodo() const;
  void SetCNPJ(const std::string& cnpj);
  std::string GetCNPJ() const { return cnpj_; }
  void SetIdentificador(const std::string& identificador);
  std::string GetIdentificador() const { return identificador_; }
  void SetNumeroDocumento(int32_t numero) { numeroDocumento_ = numero; }
  int32_t GetNumeroDocumento() const { return numeroDocumento_; }
  void SetCFOP(int32_t cfop) { cfop_ = cfop; }
  int32_t GetCFOP() const { return cfop_; }
  void SetRegistroLancamento(int32_t registro) { registroLancamento_ = registro; }
  int32_t GetRegistroLancamento() const { return registroLancamento_; }
  void SetTipoLancamento(int32_t tipo) { tipoLancamento_ = tipo; }
  int32_t GetTipoLancamento() const { return tipoLancamento_; }
  void SetCNPJEmpresa(const std::string& cnpj) { cnpjEmpresa_ = cnpj; }
  std::string GetCNPJEmpresa() const { return cnpjEmpresa_; }
  void SetSoftware(const std::string& software) { software_ = software; }
  std::string GetSoftware() const { return software_; }
  void SetSistemaOrigem(const std::string& sistema) { sistemaOrigem_ = sistema; }
  std::string GetSistemaOrigem() const { return sistemaOrigem_; }
  void SetErro(bool erro) { erro_ = erro; }
  bool GetErro() const { return erro_; }
  void SetNomeArquivo(const std::string& nome) { nomeArquivo_ = nome; }
  std::string GetNomeArquivo() const { return nomeArquivo_; }
  void SetOmitirAdvertencias(bool omitir) { omitirAdvertencias_ = omitir; }
  bool GetOmitirAdvertencias() const { return omitirAdvertencias_; }
  void SetImportacaoNfe(bool nfe) { importacaoNfe_ = nfe; }
  bool GetImportacaoNfe() const { return importacaoNfe_; }
  void SetChaveDocumento(const std::string& chave) { chaveDocumento_ = chave; }
  // The clock and the sleeper of the deliveries; the current environment at
  // construction unless set. Not owned.
  void SetAmbiente(TAmbiente& ambiente) { ambiente_ = &ambiente; }
  // Where the records that cannot be written now wait; the collection's own
  // unless set. Not owned.
  void SetPendentes(TInterligacoesPendentes& pendentes) { pendentes_ = &pendentes; }
  std::string GetChaveDocumento() const { return chaveDocumento_; }

 private:
  // Rooms of the file's identification, without their terminators.
  static constexpr size_t kSalaPeriodo = 6;
  static constexpr size_t kSalaCnpj = 14;
  static constexpr size_t kSalaIdentificador = 101;

  // A warning of a file whose exclusion was booked is not delivered.
  bool Omitida(const TMensagemValidacao& m) const {
    return omitirAdvertencias_ && m.GetTipo() == TMensagemValidacao::kTipoAdvertencia;
  }

  int32_t tipoLancamento_ = 0;
  std::string periodo_;
  std::string cnpj_;
  std::string identificador_;
  int32_t numeroDocumento_ = 0;
  int32_t cfop_ = 0;
  int32_t registroLancamento_ = 0;
  std::string cnpjEmpresa_;
  std::string software_;
  std::string sistemaOrigem_;
  bool erro_ = false;
  TStringList filtro_{true, TDuplicates::dupIgnore};
  TListaMensagens* mensagens_ = nullptr;
  IEnvioMensagem* envio_ = nullptr;
  std::string nomeArquivo_;
  bool omitirAdvertencias_ = false;
  bool importacaoNfe_ = false;
  std::string chaveDocumento_;
  TAmbiente* ambiente_ = &ambiente();
  TInterligacoesPendentes proprias_;
  TInterligacoesPendentes* pendentes_ = &proprias_;
};
