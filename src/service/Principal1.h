// The import service: start-up and settings, the timer-driven import cycle
// with its folders and marker files, and the per-file driver with its result
// codes. Everything runs on the main thread's event loop.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Arquivos1.h"
#include "Classes1.h"
#include "ChavesConfiguracao1.h"
#include "CodigosResultado1.h"
#include "TColecaoMensagens1.h"
#include "TDadosBase1.h"
#include "TFabricaDespacho1.h"
#include "TIniFile1.h"

class IControleServico;
class TLogRetido;
class IFabricaEscrituracao;
class TArquivoSpedQV;
class TLacoEventos;
class TServicoVORX;

// What the per-file driver needs of the company data loaded from KESH's files.
class IDadosBase {
 public:
  virtual ~IDadosBase() = default;
  // 2 loaded; 0 not loaded, 15 change tracking not opened, 16 lock date missing,
  // 20 a table of the installation cannot be read.
  virtual int32_t CarregaDados(TArquivoSpedQV& arquivo) = 0;
  virtual std::string GetSistemaOrigem() const = 0;
  // The loaded data the documents are built with; none behind a stand-in.
  virtual TDadosBase* Base() { return nullptr; }
  // Whether the company record carries the SPED parameter.
  virtual bool EmpresaSped() const { return false; }
  // After result 0 or 20: the table that failed, by its path, and what is wrong with it.
  virtual std::string MotivoNaoCarregado() const { return std::string(); }
};

// The company data read from KESH's files, behind the driver's seam.
class TDadosBaseKesh : public IDadosBase {
 public:
  explicit TDadosBaseKesh(TColecaoMensagens& colecao) : dados_(&colecao) {}
  int32_t CarregaDados(TArquivoSpedQV& arquivo) override;
  std::string GetSistemaOrigem() const override { return dados_.GetSistemaOrigem(); }
  TDadosBase* Base() override { return &dados_; }
  bool EmpresaSped() const override;
  std::string MotivoNaoCarregado() const override { return dados_.GetMotivoNaoCarregado(); }
  TDadosBase& Dados() { return dados_; }

 private:
  TDadosBase dados_;
};

// The delivery settings the message sender is created with, in the order it takes them.
struct TConfiguracaoEnvio {
  std::string Endereco;
  std::string Porta;
  bool EnviarSocket = false;
  bool EnviarBanco = false;
  std::string PortaBanco;
};

// The service's collaborators; an empty entry takes the real one.
struct TDependenciasServico {
  TLacoEventos* Laco = nullptr;            // lacoPrincipal()
  IControleServico* Controle = nullptr;    // systemd
  std::function<std::unique_ptr<IEnvioMensagem>(const TConfiguracaoEnvio&)> CriarEnvio;
  std::function<std::unique_ptr<IDadosBase>(TColecaoMensagens&)> CriarDadosBase;  // TDadosBaseKesh
  // The whole dispatch of a valid file, in place of the handlers.
  std::function<int32_t(TServicoVORX&)> GravarDocumentos;
  // The classes the handlers create; empty: fabricaDespachoPadrao().
  std::function<TFabricaDespacho()> CriarFabricaDespacho;
  // The bookings and booking checks the documents reach while a file is
  // dispatched; empty: the service's own.
  IFabricaEscrituracao* Escrituracao = nullptr;
  // The version-history report run first at start-up; what it raises is
  // logged (and said on standard error) and the start goes on without it.
  std::function<void()> RegistrarVersao;
};

class TServicoVORX : public TObject {
 public:
  static constexpr const char* kNome = "ServicoVORX";
  static constexpr const char* kNomeExibicao = "Serviço VORX";
  static constexpr const char* kServicoGaro = "IntegradorQV";
  static constexpr const char* kArquivoConfiguracao = "Config.ini";
  static constexpr const char* kArquivoMonitoramento = "monitoramento.tulk";
  static constexpr const char* kMarcadorKesh = "IMPKESH.PD";
  static constexpr const char* kPastaImportar = "KESH/Arquivos_Importar/";
  static constexpr const char* kPastaProcessados = "KESH/Arquivos_Processados/";
  static constexpr const char* kPastaNaoImportados = "Nao_Importados/";
  static constexpr int32_t kIntervaloPadrao = padraoInteiro(chaveConfiguracao("TEMPO", "Intervalo"));
  // Config.ini, section GERAL: the largest import file read, in MB (2^20 bytes).
  static constexpr const char* kChaveTamanhoMaximo = chaveConfiguracao("GERAL", "TamanhoMaximoArquivoMB").nome;
  static constexpr int32_t kTamanhoMaximoPadraoMB = padraoInteiro(chaveConfiguracao("GERAL", kChaveTamanhoMaximo));
  // Config.ini, section GERAL: how long an import file must have held still
  // (size and time of modification) before it is read, for the writers that
  // no descriptor under /proc shows (another account's, another host's).
  static constexpr const char* kChaveEsperaArquivo = chaveConfiguracao("GERAL", "EsperaArquivoSegundos").nome;
  static constexpr int32_t kEsperaArquivoPadraoSegundos =
      padraoInteiro(chaveConfiguracao("GERAL", kChaveEsperaArquivo));
  // Beside the program while a file is processed: its count of interruptions,
  // a line break, and its name; then, each after a NUL, the record that the
  // file's booking was kept and the moves still owed, every path relative to
  // its folder. Left behind by a service that died, or that owes a move.
  static constexpr const char* kArquivoEmProcesso = "EMPROCESSO.TXT";
  // The message records INTERLIG.PD did not take yet, beside the program while any wait.
  static constexpr const char* kArquivoMensagensPendentes = "INTERLIG.pendentes";
  // The bytes of the message file's block under its end, kept before an append rewrites it.
  static constexpr const char* kArquivoFimMensagens = "INTERLIG.setor";
  // The own marker at rest between import files, in the program's folder.
  static constexpr const char* kMarcadorLivre = "VORXMARCADOR.livre";
  // Beside the program and in the data folder, held by the running instance
  // (the service, or one cycle) for its life: a second one on the
  // installation, or another installation on the same data, refuses to start.
  static constexpr const char* kArquivoInstancia = "VORXINSTANCIA.trava";
  // The interruptions after which a file is refused instead of retried.
  static constexpr int32_t kMaximoInterrupcoes = 2;
  static constexpr int kEsperaGaro = 20000;

  explicit TServicoVORX(TDependenciasServico dependencias = {});
  ~TServicoVORX() override;
  TServicoVORX(const TServicoVORX&) = delete;
  TServicoVORX& operator=(const TServicoVORX&) = delete;

  // Start-up and life cycle.
  void RegistrarVersao();
  void AumentarPrioridade();
  void AbrirConfiguracao();
  void LerConfiguracao();
  bool ServiceStart();
  void ServiceExecute();
  bool ServiceStop();

  // The import cycle.
  void TratarTimer();
  // One cycle at once (--um-ciclo), after what deaths left as at a start.
  void UmCiclo();
  bool VerificarServicoGaro();
  void IniciarServicoGaro();
  void GravarMonitoramento();
  bool ImportacaoKeshAtiva();
  std::string LerCnpjArquivo(const std::string& caminho);
  // False when the import folder cannot be listed: nothing is taken, nor forgotten.
  bool BuscarArquivos(const std::string& pasta, TStringList& lista);
  // One line per error of the import folder's listing (erro: 0 when it was
  // listed), and one when it is listed again.
  void InformarPastaImportacao(const std::string& pasta, int erro);

  // The per-file driver.
  int32_t ProcessarArquivo(const std::string& caminho, const std::string& nome);
  void PrepararMensagens();
  // A file refused without being read: the collection gets the identification
  // of its first line (when it parses) and its name, and no other message.
  void IdentificarPelaPrimeiraLinha(const std::string& caminho, const std::string& nome);
  // The size limit of an import file: a positive integer, else the default.
  int32_t TamanhoMaximoArquivoMB() const;
  // The settle time of an import file: a whole number of seconds, 0 or more, else the default.
  int32_t EsperaArquivoSegundos() const;
  // Once per change of Config.ini: a file that cannot be read, does not read
  // as settings or lacks a section gets one log line naming it and the
  // defaults its reads take; a section or key the service does not know,
  // one line each.
  void VerificarConfiguracao();
  void AdicionarMensagemResultado(int32_t codigo);
  static bool ResultadoNaoImportado(int32_t codigo);
  int32_t GravarDocumentos();
  // The dispatch handlers, asked in this order; 4: the handler does not take the file.
  int32_t ProcessarSaidaSped();
  int32_t ProcessarEntradaSped();
  int32_t ProcessarSaida();
  int32_t ProcessarEntrada();
  int32_t ProcessarInventario();
  int32_t ProcessarMovimentoDiarioCombustivel();
  int32_t ProcessarMovimentoBomba();
  int32_t ProcessarOperacaoCartao();
  int32_t ProcessarPagamentoEletronico();
  int32_t ProcessarRendimentoPago();
  // The text of a result code's message; empty for a code that adds none.
  static std::string TextoResultado(int32_t codigo);

  // Valid only while ProcessarArquivo runs.
  TArquivoSpedQV* GetArquivo() const { return arquivo_.get(); }
  TColecaoMensagens* GetColecaoMensagens() const { return colecao_.get(); }
  IDadosBase* GetDadosBase() const { return dados_.get(); }

  TIniFile* GetConfiguracao() const { return configuracao_.get(); }
  IEnvioMensagem* GetEnvio() const { return envio_.get(); }
  // The message records waiting for INTERLIG.PD; written first in every cycle.
  TInterligacoesPendentes& GetInterligacoesPendentes() { return interligacoesPendentes_; }
  bool TimerArmado() const { return armado_; }
  int32_t GetIntervalo() const { return intervalo_; }
  // The name that a file's marker gets: only a CNPJ or CPF of digits goes into it.
  static std::string NomeMarcador(const std::string& cnpj);
  // The names of the folder's files that are markers of that name.
  static std::vector<std::string> MarcadoresNaPasta(const std::string& pasta);

 private:
  // What tells one file from another under the same name.
  struct TIdentidadeArquivo {
    uint64_t dispositivo = 0, inode = 0;
    int64_t tamanho = 0, modificado = 0;
    bool operator==(const TIdentidadeArquivo&) const = default;
  };
  struct TMovimentoPendente {
    std::string destino;
    TIdentidadeArquivo identidade;
    std::optional<uint64_t> resumo;  // of the file's bytes, when it was read
  };
  // The booking of the file being processed was kept: its journal was put to
  // rest in that folder under that mark.
  struct TEscrituracaoFeita {
    std::string pasta;
    uint64_t marca = 0;
    int32_t tipo = 0;  // the file kind, whose success message it gave
    TIdentidadeArquivo identidade;
    std::optional<uint64_t> resumo;  // of the bytes it was booked from
  };

  // Intervalo of Config.ini: a positive number of milliseconds, else the
  // default, with a log line when a value was set.
  void LerIntervalo();
  // A value of Config.ini that is not taken: one log line naming it, why (motivo)
  // and what applies instead (vale), once while the key keeps that value.
  void InformarValorNaoAceito(const TChaveConfiguracao& chave, const std::string& valor, const std::string& motivo,
                              const std::string& vale) const;
  // The reads of Config.ini, each by its key's row (kChavesConfiguracao).
  // A text key: its value as it is.
  std::string LerTextoConfiguracao(const TChaveConfiguracao& chave) const;
  // A whole-number key within its limits; else the default, with its line
  // when a value was set (an empty one, as a new Config.ini has, says
  // nothing unless `exigido`: the key is needed now).
  int32_t LerInteiroConfiguracao(const TChaveConfiguracao& chave, bool exigido = false) const;
  // An address key as it is; one that is not a dotted IPv4 address gets its
  // line while it is `usado` (its connection would only fail, cycle after cycle).
  std::string LerEnderecoConfiguracao(const TChaveConfiguracao& chave, bool usado) const;
  // A key of "sim" or "nao" in any letter case: true for "sim", false for
  // "nao", and the row's `senao` for an empty value or any other one (this one with its line).
  bool LerSimNao(const TChaveConfiguracao& chave) const;
  void ArmarTimer();
  void DesarmarTimer();
  // At a start, which holds the instance lock of the data folder: a file's
  // marker a death left there (KESH takes that company for one being
  // imported) is taken back beside the program, or removed, with a line.
  // One another process holds stays.
  void RetirarMarcadoresDeixados();
  int32_t ExecutarEtapas(const std::string& caminho, const std::string& nome);
  static bool ResultadoEspera(int32_t codigo);
  // Before the file's messages are delivered: a file that waits as it waited
  // in the last cycle gives no message again (and its log lines, held in
  // `log`, are dropped); any other gives them, and its log lines are written.
  void EncerrarEspera(const std::string& nome, bool identificado, const TIdentidadeArquivo& identidade,
                      int32_t r, TLogRetido& log);
  // The objects of one file, in the order the driver creates them.
  void CriarObjetosArquivo();
  // A document handler: its file kind and the company's SPED state.
  int32_t ProcessarDocumento(int32_t tipo, bool sped, const TEntradaDespacho& entrada);
  // An inventory or movement handler: its file kind, whether it needs a SPED company.
  int32_t ProcessarMovimento(int32_t tipo, bool exigeSped, const TEntradaDespacho& entrada);
  int32_t Executar(const TEntradaDespacho& entrada);
  void LiberarArquivo() noexcept;
  // The files a cycle left waiting, each for its reason: said once the list is done or left.
  struct TEsperasCiclo {
    std::vector<std::string> emGravacao, marcadorAlheio;
    std::vector<std::string> assentando;  // still inside the settle time
    std::map<std::string, std::vector<std::string>> instalacao;  // by the fault of the installation
  };
  // The clock of a cycle's list and the settle time (ns) its files must have held still.
  struct TAssentamento {
    int64_t agora = 0, espera = 0;
  };
  // The cycle's files in their listed order, each through ProcessarListado.
  void ProcessarLista(const std::string& pastaDados, const std::string& importar, const std::string& processados,
                      const TStringList& lista);
  // What the cycles keep of a file no longer listed is dropped.
  void EsquecerForaDaLista(const TStringList& lista);
  // Before the list's i-th file: a stop asked meanwhile ends the list (true), with a line of the files left.
  bool ParadaNaLista(const TStringList& lista, int i, const std::string& importar);
  void InformarEsperas(const TEsperasCiclo& esperas);
  // One listed file: settled, looked at (open), a move owed resumed, its
  // marker taken, the state written, booked and ended by its result. False
  // when the cycle ends at it (KESH began importing).
  bool ProcessarListado(const std::string& pastaDados, const std::string& caminho, const std::string& nome,
                        const TEstadoArquivo& listado, bool escrito, const TAssentamento& assentamento,
                        const std::string& processados, TEsperasCiclo& esperas);
  // The per-file driver, its booking's rest recorded in the state.
  int32_t EscriturarListado(const std::string& caminho, const std::string& nome);
  // A processed file by its result r: left waiting, left as changed, or moved.
  void ConcluirListado(const std::string& caminho, const std::string& nome, const TEstadoArquivo& listado,
                       const std::string& processados, int32_t r, bool escriturado, TEsperasCiclo& esperas);
  // The move of a finished file; a failure is logged and only the move is
  // retried later (false). The folder is flushed after the move.
  bool MoverArquivo(const std::string& origem, const std::string& pastaDestino, const std::string& nome);
  // Once per start: a file that a dead service left unfinished is retried,
  // or refused when it was interrupted kMaximoInterrupcoes times.
  void VerificarEmProcesso(const std::string& importar, const std::string& processados);
  // Whether the state, as the disk holds it, may record a kept booking of
  // that mark, whose journal's rest tells it was kept: so while it cannot be read.
  static bool EstadoGuardaRepouso(uint64_t marca);
  // VerificarEmProcesso at the first cycle, and again at each cycle while the
  // state, or a file its kept booking needs, cannot be read: false then, and
  // the cycle takes no import file.
  bool EmProcessoVerificado(const std::string& importar, const std::string& processados);
  // The state could not be read (erro: why), or a file that tells what the
  // state's file needs (`rotulo` names its kind, `decide` what it tells): the
  // cycles take no import file. One log line per file and error, and one
  // when it no longer stands in the way (LiberarImportacao).
  void InformarEstadoIlegivel(const std::string& arquivo, int erro);
  void InformarIlegivel(const std::string& rotulo, const std::string& arquivo, int erro, const std::string& decide);
  void ImpedirImportacao(const std::string& arquivo, int erro, const std::string& linha, const std::string& liberacao);
  void LiberarImportacao() { ImpedirImportacao(std::string(), 0, std::string(), std::string()); }
  // False, logged, when the state could not be written. A state that records
  // a kept booking or moves owed is flushed, or, given comOsArquivos, its
  // paths go there to be flushed with the booking's files.
  bool GravarEmProcesso(const std::string& caminho, int32_t interrupcoes,
                        std::vector<std::string>* comOsArquivos = nullptr);
  // The state of a file about to be processed; false when the file waits: its
  // state could not be written while moves are owed, whose proof a booking
  // could take (a kept booking's journal at rest).
  bool ComecarEmProcesso(const std::string& caminho, const std::string& nome);
  // Between files: the state rests, or keeps the moves still owed.
  void EncerrarEmProcesso();
  // Told just before the booking's journal rests: the state records it, to
  // reach the disk with the booking's files (comOsArquivos). False when it
  // could not, and the booking is undone.
  bool RegistrarEscrituracao(const std::string& caminho, const std::string& pasta, uint64_t marca,
                             std::vector<std::string>& comOsArquivos);
  // The file's message of that kind and text, unless INTERLIG.PD took it
  // since its size `entrega` or it waits for it: a death came after it.
  void DarMensagemUmaVez(int32_t tipo, const std::string& texto, int64_t entrega, const std::string& nome);
  // What a start makes of the state's record of a kept booking (FEITO), one
  // fact each, each told by its own line.
  enum class TEscrituracaoGuardada {
    SemRegistro,     // none for a file waiting in the import folder
    Mantida,         // its journal rests: the file is moved, not booked again
    ArquivoMudou,    // the import file is not the one it was made from
    NaoMantida,      // its journal does not rest: undone at the start, booked again
    DiarioIlegivel,  // a journal that may hold its rest cannot be read: all waits
    ArquivoIlegivel,  // the import file's bytes cannot be read to tell it: all waits
    Danificada,      // the record does not read whole
  };
  // The fact of the record for the import file at `caminho` (formaAtual: of
  // the state's current form): the booking it tells in `f`, the file as it is
  // now in `atual`; the journal or file that cannot be read in `ilegivel`, `erro`.
  TEscrituracaoGuardada DecidirEscriturado(const std::string& caminho, const std::string& registro, bool formaAtual,
                                           TEscrituracaoFeita& f, TIdentidadeArquivo& atual, std::string& ilegivel,
                                           int& erro);
  // A kept booking of this very file (the same import folder, the file's
  // identity) whose word lies in its company folder, made by a program
  // folder that never reads this one's state and died before the file's
  // move: the file is moved as booked (its move owed, as a booking's), its
  // success given once; -1 when there is none. A word there that cannot be
  // read has the file wait; one of this import folder whose name holds
  // another file, or whose file lies in the processed folder, goes. After
  // the company's data is loaded.
  int32_t EscrituracaoMantidaAlheia(const std::string& caminho, const std::string& nome);
  // A file whose kept booking a death left unmoved: its success message and
  // its move, without a booking.
  void ConcluirEscriturado(const std::string& caminho, const std::string& nome, const TEscrituracaoFeita& f,
                           const TIdentidadeArquivo& atual, int64_t entrega, const std::string& processados);
  // A file a dead service left unfinished: retried, or refused once it was
  // interrupted kMaximoInterrupcoes times.
  void RetomarInterrompido(const std::string& caminho, const std::string& nome, int32_t interrupcoes,
                           int64_t entrega, const std::string& processados);
  // The state's records but its kept booking: the moves owed taken for the
  // cycles (LerMovimentoDevido), the line of one that does not read added to
  // `linhas`; INTERLIG.PD's size before the file's messages returned (-1:
  // none). A file of a move owed that cannot be read: in `ilegivel`, `erro`,
  // and no move taken.
  int64_t LerRegistrosEmProcesso(const std::vector<std::string>& registros, bool formaAtual,
                                 const std::string& importar, const std::string& processados,
                                 std::vector<std::string>& linhas, std::string& ilegivel, int& erro);
  // A move owed (MOVER) of the state, taken for the cycles when its file is
  // still waiting; false when the record does not read whole.
  bool LerMovimentoDevido(const std::string& registro, bool formaAtual, const std::string& importar,
                          const std::string& processados, std::vector<std::string>& linhas, std::string& ilegivel,
                          int& erro);
  // The files of this cycle that wait because another program still writes them.
  void InformarEmGravacao(const std::vector<std::string>& nomes);
  // The files of this cycle that wait because they have not held still for the settle time.
  void InformarAssentando(const std::vector<std::string>& nomes);
  // The files of this cycle that wait because another importer holds their marker.
  void InformarMarcadorAlheio(const std::vector<std::string>& nomes);
  // Whether the listed file held still for the settle time (espera, in ns) by
  // the clock (agora): modified that long before it, or seen in the same
  // state by a look that long ago.
  bool Assentado(const std::string& nome, const TEstadoArquivo& estado, int64_t agora, int64_t espera);
  // One line per fault of the installation this cycle met, with the files it keeps waiting.
  void InformarInstalacaoComDefeito(const std::map<std::string, std::vector<std::string>>& porMotivo);
  bool RetomarMovimento(const std::string& origem, const std::string& nome);
  // A move owed that failed: one log line, with the reason, until it succeeds or the reason changes.
  void InformarFalhaMovimento(const std::string& origem, const std::string& destino, const std::string& nome,
                              const std::string& motivo);
  // A file that no handler took stays for later cycles, but its messages are
  // delivered once: while it is unchanged it is not processed again.
  bool NaoEnquadradoInformado(const std::string& caminho, const std::string& nome);
  // An import file the service cannot take (a link, a file it may not read)
  // is named in the log once, with what is wrong, until that changes or it goes.
  void AvisarArquivo(const std::string& nome, const std::string& situacao);
  // The import file as the look before its processing left it open, for the
  // reads of that same path; null when it is to be opened anew.
  TArquivoCompartilhado* ImportacaoAberta(const std::string& caminho) const;
  // The digest of the file at that path when it is the one last read whole.
  std::optional<uint64_t> ResumoLido(const std::string& caminho) const;

  TDependenciasServico dependencias_;
  TFabricaDespacho fabricaDespacho_;
  std::unique_ptr<IFabricaEscrituracao> escrituracaoPropria_;
  IFabricaEscrituracao* escrituracao_ = nullptr;
  TLacoEventos* laco_;
  IControleServico* controle_;
  std::unique_ptr<IControleServico> controlePadrao_;

  // Message records INTERLIG.PD did not take yet; before the collection, which writes into it.
  TInterligacoesPendentes interligacoesPendentes_;
  std::unique_ptr<TArquivoSpedQV> arquivo_;
  std::unique_ptr<TColecaoMensagens> colecao_;
  std::unique_ptr<IDadosBase> dados_;
  std::unique_ptr<std::vector<std::string>> linhas_;
  int timer_ = 0;
  bool armado_ = false;
  bool parado_ = false;
  bool emCiclo_ = false;
  int32_t intervalo_ = kIntervaloPadrao;
  std::unique_ptr<IEnvioMensagem> envio_;
  std::unique_ptr<IEnvioMensagem> envioArquivos_;  // envio_ until a stop, for the files' collections
  std::unique_ptr<TIniFile> configuracao_;
  std::map<std::string, TMovimentoPendente> movimentosPendentes_;
  std::map<std::string, std::string> falhasMovimento_;  // the reason last logged of a failing move, by file
  std::map<std::string, TIdentidadeArquivo> naoEnquadrados_;
  std::set<std::string> emGravacao_;  // logged as waiting in the last cycle
  std::set<std::string> assentando_;  // likewise, for the settle time
  std::string falhaGaroInformada_;    // the integrator check's failure last logged; empty once it answered
  std::set<std::string> marcadorAlheio_;  // likewise, for a marker another importer held
  std::map<std::string, std::string> avisados_;  // the import files named by AvisarArquivo, with what was said
  int erroPastaImportacao_ = 0;  // why the import folder could not be listed, logged; 0: it could
  struct TVistoArquivo {
    TEstadoArquivo estado;
    int64_t desde = 0;  // the clock when the file was first seen in that state
  };
  std::map<std::string, TVistoArquivo> vistos_;  // listed files that had not settled yet
  std::string motivoInstalacao_;  // what the last file's result 20 met
  // The faults of the installation last logged, each with the files it kept waiting.
  std::map<std::string, std::set<std::string>> instalacaoInformada_;
  // A file that waits (results 1, 15, 20) as its processing left it: while it
  // waits unchanged with the same result, messages and log lines, they are
  // given once.
  struct TEsperaArquivo {
    TIdentidadeArquivo identidade;
    int32_t resultado = 0;
    std::vector<std::string> mensagens, log;
    bool operator==(const TEsperaArquivo&) const = default;
  };
  std::map<std::string, TEsperaArquivo> esperas_;
  bool esperaRepetida_ = false;  // the last file processed waits as it did: nothing of it is said again
  bool configuracaoVerificada_ = false;
  TEstadoArquivo estadoConfiguracao_;  // Config.ini when it was last looked at
  // The keys of Config.ini whose value was not taken, with the value last said.
  mutable std::map<std::string, std::string> valoresNaoAceitos_;
  bool emProcessoVerificado_ = false;
  int erroEmProcesso_ = 0;  // why the state could not be read at the last look, logged; 0: it could
  std::string impedimento_;  // the file erroEmProcesso_ is of (the state, or a journal)
  std::string liberacao_;    // the line once it no longer stands in the way
  std::string caminhoEmProcesso_;  // the state last written: the file's path and interruptions
  int32_t interrupcoesEmProcesso_ = 0;
  std::optional<TEscrituracaoFeita> feita_;
  int64_t entrega_ = -1;  // INTERLIG.PD's size before the file's messages, recorded with them; -1: none
  int64_t entregaAnteriores_ = 0;  // and the records of the file's name that waited for it then
  bool movimentosGravados_ = false;  // the state on disk holds moves owed
  std::string interrompido_;  // the file a dead service left, retried
  int32_t interrupcoes_ = 0;
  TArquivoCompartilhado* importacaoAberta_ = nullptr;  // while ProcessarLista holds the file
  std::string caminhoAberto_;
  std::optional<std::string> inicioAberto_;  // the first bytes read through it
  // The file last read whole and the digest of its bytes: what still tells it
  // in a copy of the installation that kept no times.
  std::string caminhoLido_;
  uint64_t resumoLido_ = 0;
};

// The instance lock: one beside the program, one in the data folder (another
// installation's service would take the same import files).
struct TTravaInstancia {
  TTravaProcesso programa;
  TTravaProcesso dados;
};
// Takes the instance lock (kArquivoInstancia beside the program, then in the
// data folder, created when missing) into trava, held until trava goes; false
// with the Portuguese text to show when another instance holds either or one
// cannot be taken.
bool travarInstancia(TTravaInstancia& trava, std::string& recusa);
// The files the service makes for itself beside the program (and its lock and
// the files' markers in the data folder) that are there now: what the install
// gives its account when an earlier run as root left them.
std::vector<std::string> arquivosPropriosServico();
