// Everything one import file needs about its company, read from KESH's own
// files: the interlink configuration, the folders, the period and lock date,
// the company record, the change-tracking tables, the code tables with their
// lookups and, on demand, the accounting history with its standard booking.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <functional>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "CodigosResultado1.h"
#include "Arquivos1.h"
#include "Classes1.h"
#include "Diario1.h"
#include "LeiautesKesh1.h"
#include "Registro1.h"
#include "TCache1.h"
#include "TColecaoMensagens1.h"
#include "TDadosEmpresa1.h"
#include "TLancamentoPadrao1.h"
#include "TextoAnsi1.h"

class TArquivo;

// Where the folders that KESH stores lie on this host. CONFINT.PD holds Windows
// paths ("X:\DADOS\0001\"); section UNIDADES of Instalacao.ini in the program's
// folder names the folder of each drive letter (X=/srv/kesh). The result uses
// "/" and ends in it. Refused, with the reason: a drive without a folder, a path
// with "..", a path that is not absolute, an absolute path outside every mapped
// folder, and the mapped folder itself (its parent, the base folder, would lie
// outside it).
constexpr const char* kSecaoUnidades = "UNIDADES";
// semUnidade: refused because its drive has no folder here, a fault of the
// installation rather than of KESH's data.
bool mapearPastaKesh(const std::string& pastaKesh, std::string& pasta, std::string& motivo,
                     bool* semUnidade = nullptr);
// The folder as KESH would store it ("X:\DADOS\0001\"), by the drive of
// Instalacao.ini whose folder holds it now: what names it wherever the
// installation is moved, mapearPastaKesh taking it back. Empty when no drive
// maps it (or the name would not come back the same).
std::string pastaKeshDaPasta(const std::string& pasta);
// A folder's path as an older file of the installation names it (the state,
// the list of journals), placed in the installation where it is found: as it
// is inside a mapped drive's folder; else, for a drive whose folder lies in
// this installation's root (the general data folder's parent), by what
// follows that folder's path below the root ("UNIDADE_X/") in it, under the
// drive's folder now. Empty when it cannot be placed.
std::string situarPastaAntiga(const std::string& caminho);

// Plays back the journal a booking cut short left in the company folder
// (recuperarDiario, the record engine rebuilding its index files) and logs
// what it reports. A journal that stays is played back again by the start,
// by every cycle and by each of the company's files: each of its lines is
// logged once in the process's run. One undone, or gone, starts anew.
TRecuperacao recuperarDiarioEmpresa(const std::string& pasta, std::string& relato,
                                    std::vector<std::string>* mantidos = nullptr);
// The spares beside the program left under an older path's name of their
// folder (recuperarReservasMudadas, placed by situarPastaAntiga), before the
// folders `conhecidas` are played back: each line logged. `guardado`: whether
// a kept booking's record still needs the rest of a mark.
void recuperarReservasEmpresas(const std::vector<std::string>& conhecidas,
                               const std::function<bool(uint64_t marca)>& guardado = {});

// Reads a KESH table by the convention shared with KESH: read-only, shared with
// every other process, record after record into one buffer cleared once, until
// a read returns nothing. Reads are grouped into blocks; a short last record
// leaves the previous record's tail in the buffer, as one read per record does.
class TLeitorKesh {
 public:
  explicit TLeitorKesh(size_t tamanhoRegistro);
  bool Abrir(const std::string& caminho);
  // As Abrir, the records then given from the file's bytes kept by the
  // process for the state the file has now (read whole and kept when none
  // are): for the tables read at every import file, or again and again
  // while one is imported.
  bool AbrirGuardado(const std::string& caminho);
  // The next record; false at the end or when a read fails.
  bool Proximo();
  // Why the last open failed, or the read that ended the table before its
  // end; 0 when neither. ENOENT only when nothing is at the name: a link to
  // nothing is kErroNaoRegular, a table there that cannot be read.
  int Erro() const { return erro_; }
  // The whole records the file held when it was opened.
  size_t Quantidade() const { return quantidade_; }
  // The state of the file as it was opened; false when it could not be taken.
  bool Estado(TEstadoArquivo& estado) const {
    estado = estado_;
    return comEstado_;
  }
  // The file clock just before that state was taken.
  int64_t Visto() const { return visto_; }
  uint8_t* Dados() { return registro_.data(); }
  TImagemRegistro Imagem() { return TImagemRegistro(registro_.data(), registro_.size()); }

 private:
  TArquivoCompartilhado arquivo_;
  std::vector<uint8_t> registro_;
  // Read into before any of it is used: not zeroed (a reader per table per file).
  struct TBloco {
    std::unique_ptr<uint8_t[]> dados;
    size_t tamanho = 0;
    uint8_t* data() { return dados.get(); }
    size_t size() const { return tamanho; }
  };
  TBloco bloco_;
  std::shared_ptr<const std::vector<uint8_t>> guardado_;  // AbrirGuardado's bytes, from inicio_
  size_t inicio_ = 0;
  size_t fim_ = 0;
  size_t quantidade_ = 0;
  TEstadoArquivo estado_;
  bool comEstado_ = false;
  size_t lidos_ = 0;  // from the file, by Proximo
  int64_t visto_ = 0;
  int erro_ = 0;
};

// Whether a file seen at `visto` (file clock) changed so shortly before that a
// second change within the same clock tick could keep its size and times:
// what was read from it then is not kept for later files.
bool tabelaMudouHaPouco(const TEstadoArquivo& estado, int64_t visto);

// What is wrong with a KESH table of records of that size: "não existe", "não
// pode ser aberto: ...", "está vazio", "está danificado: ..." (a size that is not
// a whole number of records, a failed read, no record with its frame); empty
// when it reads whole.
// ilegivel, when given, tells a table that cannot be read (missing, not
// opened, damaged) from one that reads (empty, or with a readable record).
std::string diagnosticarTabelaKesh(const std::string& caminho, size_t tamanhoRegistro, bool* ilegivel = nullptr);

// "%lu" of a u32: the CFOP keys are made with it.
std::string formatarInteiroSemSinal(uint32_t valor);

class TMunicipio : public TObject {
 public:
  static constexpr size_t kLarguraNome = 61;
  static constexpr size_t kLarguraCodigo = 10;
  static constexpr size_t kLarguraUf = 11;

  std::string GetNome() const { return nome_.data(); }
  void SetNome(const std::string& nome);
  std::string GetCodigo() const { return codigo_.data(); }
  void SetCodigo(const std::string& codigo);
  std::string GetCodigoSecundario() const { return codigoSecundario_.data(); }
  void SetCodigoSecundario(const std::string& codigo);
  // Without leading and trailing blanks.
  std::string GetUF() const;
  void SetUF(const std::string& uf);

 private:
  std::array<char, kLarguraNome> nome_{};
  std::array<char, kLarguraCodigo> codigo_{};
  std::array<char, kLarguraCodigo> codigoSecundario_{};
  std::array<char, kLarguraUf> uf_{};
};

class TAjusteIcms : public TObject {
 public:
  explicit TAjusteIcms(uint8_t tipo = 0) : tipo_(tipo) {}
  uint8_t GetTipoAjuste() const { return tipo_; }
  void SetTipoAjuste(uint8_t tipo) { tipo_ = tipo; }

 private:
  uint8_t tipo_;
};

// A code list: keys compared without regard to letter case (the program's one
// upper-case table), the first entry of a key kept. Open addressing over one
// array of slots and one array of entries: a load of 10^5 codes makes no
// allocation per code and a lookup costs the same in any table size. The
// entries do not move once the list is filled.
template <typename T>
class TListaCodigos {
 public:
  // False, and the value dropped, when the key is already listed.
  bool Adicionar(const std::string& chave, T valor) {
    std::string k = maiusculasAnsi(chave);
    const size_t h = std::hash<std::string>{}(k);
    if ((entradas_.size() + 1) * 2 > slots_.size()) Reservar(2 * entradas_.size() + 1);
    size_t i = Procurar(k, h);
    if (slots_[i].indice != kVazio) return false;
    slots_[i] = {static_cast<uint32_t>(entradas_.size()), marca(h)};
    entradas_.push_back({std::move(k), h, std::move(valor)});
    return true;
  }
  const T* Buscar(const std::string& chave) const {
    if (entradas_.empty()) return nullptr;
    const std::string k = maiusculasAnsi(chave);
    const size_t i = Procurar(k, std::hash<std::string>{}(k));
    return slots_[i].indice == kVazio ? nullptr : &entradas_[slots_[i].indice].valor;
  }
  bool Contem(const std::string& chave) const { return Buscar(chave) != nullptr; }
  size_t Quantidade() const { return entradas_.size(); }
  // Room for n codes without growing.
  void Reservar(size_t n) {
    entradas_.reserve(n);
    size_t tamanho = 16;
    while (tamanho < 2 * n) tamanho *= 2;
    if (tamanho <= slots_.size()) return;
    slots_.assign(tamanho, {kVazio, 0});
    for (uint32_t j = 0; j < entradas_.size(); ++j) {
      size_t i = entradas_[j].hash & (tamanho - 1);
      while (slots_[i].indice != kVazio) i = (i + 1) & (tamanho - 1);
      slots_[i] = {j, marca(entradas_[j].hash)};
    }
  }

 private:
  static constexpr uint32_t kVazio = 0xFFFFFFFF;
  struct Slot {
    uint32_t indice;
    uint32_t marca;  // high bits of the hash: most probes end without reading an entry
  };
  struct Entrada {
    std::string chave;  // upper-cased
    size_t hash;
    T valor;
  };
  static uint32_t marca(size_t h) { return static_cast<uint32_t>(static_cast<uint64_t>(h) >> 32); }
  // The slot of the key, or the empty slot where it would go.
  size_t Procurar(const std::string& k, size_t h) const {
    const size_t mascara = slots_.size() - 1;
    const uint32_t m = marca(h);
    size_t i = h & mascara;
    for (; slots_[i].indice != kVazio; i = (i + 1) & mascara) {
      if (slots_[i].marca != m) continue;
      const Entrada& e = entradas_[slots_[i].indice];
      if (e.hash == h && e.chave == k) break;
    }
    return i;
  }

  std::vector<Slot> slots_;
  std::vector<Entrada> entradas_;
};

class TDadosBase : public TObject, public IDadosCache {
 public:
  // Adjustment type of a code that is not listed.
  static constexpr uint8_t kAjusteNaoListado = 98;

  // The collection is the file's; it is not owned and must outlive this object.
  explicit TDadosBase(TColecaoMensagens* mensagens);
  ~TDadosBase() override;
  TDadosBase(const TDadosBase&) = delete;
  TDadosBase& operator=(const TDadosBase&) = delete;

  // 2 loaded; 0 company not enabled or not found; 16 lock date missing; 15 a CHKFILE could not be opened;
  // 20 CONFINT.PD or EMPRESAS.PD cannot be read (GetMotivoNaoCarregado says which and why); 1 another
  // table of KESH's is there but cannot be read (GetTabelaInacessivel), or a journal is not yet undone.
  int32_t CarregaDados(TArquivo& arquivo);
  bool CarregaConfiguracao(const std::string& cnpj);
  void CarregaPeriodo(TArquivo& arquivo);
  void CarregaDataBloqueio();
  bool CarregaEmpresa(const std::string& cnpj);
  void PreencheEmpresa(const TImagemRegistro& registro);
  bool CarregaCheckArquivo();
  // Why the last load returned 0 or 20: the table, by its path, and what is wrong with
  // it (missing, empty, damaged, without the company's record, a folder refused).
  const std::string& GetMotivoNaoCarregado() const { return motivoNaoCarregado_; }
  // The table of KESH's, by its path, that stands at its name but could not
  // be read by the last load or history (its line given): it would answer as
  // one without its records, so the file waits. Empty when none.
  const std::string& GetTabelaInacessivel() const { return tabelaInacessivel_; }

  // Folders, each ending in the separator.
  std::string GetPastaBase() const { return pastaBase_; }
  void SetPastaBase(const std::string& pasta);
  std::string GetPastaEmpresa() const override { return pastaEmpresa_; }
  void SetPastaEmpresa(const std::string& pasta);

  std::string GetSistemaOrigem() const;
  void SetCodigoSistemaOrigem(uint32_t codigo) { sistemaOrigem_ = codigo; }
  uint32_t GetOpcaoInterligacao() const { return opcaoInterligacao_; }
  void SetOpcaoInterligacao(uint32_t v) { opcaoInterligacao_ = v; }
  uint16_t GetModoDataBloqueio() const { return modoDataBloqueio_; }
  void SetModoDataBloqueio(uint16_t v) { modoDataBloqueio_ = v; }
  uint16_t GetOpcaoInterligacao2() const { return opcaoInterligacao2_; }
  void SetOpcaoInterligacao2(uint16_t v) { opcaoInterligacao2_ = v; }
  uint16_t GetOpcaoInterligacao3() const { return opcaoInterligacao3_; }
  void SetOpcaoInterligacao3(uint16_t v) { opcaoInterligacao3_ = v; }
  bool GetOpcaoInterligacao4() const { return opcaoInterligacao4_ == 1; }
  void SetOpcaoInterligacao4(uint8_t v) { opcaoInterligacao4_ = v; }

  // AAAAMM; 0 while the period is empty.
  int32_t GetPeriodo() const override;
  void SetPeriodo(const std::string& periodo);
  int32_t GetDT_INI() const;
  void SetDT_INI(const std::string& data);
  // The last two digits of the period's year.
  std::string SufixoAno() const;

  static uint16_t UltimoDiaMes(uint16_t mes, uint16_t ano);
  uint32_t GetDataBloqueio() const { return dataBloqueio_; }
  bool FaltaDataBloqueio() const { return dataBloqueio_ == 0 && modoDataBloqueio_ == 0; }
  bool IgnorarConferido() const { return modoDataBloqueio_ == 2; }

  TDadosEmpresa* GetEmpresa() const { return empresa_.get(); }
  TPersistenciaCheckArquivo* GetCheckArquivo() const override { return checkArquivo_.get(); }
  TPersistenciaCheckArquivo* GetCheckArquivoMatriz() const override { return checkArquivoMatriz_.get(); }
  int32_t GetCodigoEmpresa() const override { return empresa_->GetCodigo(); }
  int32_t GetCodigoMatriz() const override { return static_cast<int32_t>(empresa_->GetCodigoMatriz()); }

  // Code tables, in the order CarregaDados loads them.
  void CarregaCfop();
  void CarregaCstIcms();
  void CarregaCstIpi();
  void CarregaMunicipios();
  void CarregaUnidades();
  void CarregaProdutos();
  void CarregaEnquadramentoSimples();
  void CarregaAliquotasFederais();
  void CarregaParametrosEmpresa();
  void CarregaAjustesSped();
  // Run while the company record is filled.
  void CarregaConfiguracaoContabil();

  // Lookups; each code must have the form of its list's key.
  bool ExisteCfop(const std::string& cfop) const { return cfops_->Contem(cfop); }
  bool ExisteCstIcms(const std::string& cst) const { return cstsIcms_->Contem(cst); }
  bool ExisteCstIpi(const std::string& cst) const { return cstsIpi_->Contem(cst); }
  bool ExisteUnidade(const std::string& unidade) const { return unidades_->Contem(unidade); }
  // The sequential number of the product's record; 0 when unknown.
  uint32_t BuscaProduto(const std::string& codigo) const;
  bool ExisteMunicipio(const std::string& texto) const;
  // Read only: the list is shared with the later files of the company.
  TMunicipio* BuscaMunicipio(const std::string& ibge) const;
  std::string ObterNomeMunicipio(const std::string& ibge) const;
  std::string ObterCodigoMunicipio(const std::string& ibge) const;
  std::string ObterCodigoMunicipioSecundario(const std::string& ibge) const;
  uint8_t TipoAjusteIcms(const std::string& codigo) const;
  bool ExisteAjusteIcms(const std::string& codigo) const { return ajustes_->Contem(codigo); }

  // History and standard booking. False also when HIST.PD, LCPD.PD or
  // LPDTVC.PD cannot be read (GetTabelaInacessivel).
  bool CarregaHistorico(int32_t codigo);
  // Never null: before a history is found, an empty one (code 0) with an empty standard booking.
  THistorico* GetHistorico() const { return historico_.get(); }
  bool GetHistoricoCarregado() const { return historicoCarregado_ != 0; }
  void SetHistoricoCarregado(bool carregado) { historicoCarregado_ = carregado ? 1 : 0; }
  TLancamentoPadrao* GetLancamentoPadrao() const { return lancamentoPadrao_.get(); }
  // The LCPD.PD record number (from 1) of the history's standard booking, left in
  // lancamento (512 bytes); the record count + 1 when none matches, 1 without the file.
  int32_t BuscaLancamentoPadrao(int32_t codigo, uint8_t* lancamento);
  TListaDetalhes CarregaDetalhesLancamentoPadrao(int32_t numero);
  void MontaHistorico(const uint8_t* lancamento, const uint8_t* historico, TListaDetalhes detalhes);
  void PreencheLancamentoPadrao(THistorico& historico, const uint8_t* lancamento);

 private:
  // The municipalities by IBGE code and by their other keys, and every record's
  // UF (as stored), KESH code and IBGE code in file order: the company's
  // municipality is the last record of its UF and code.
  struct TTabelaMunicipios {
    struct TCodigos {
      int32_t codigo;
      std::string uf;
      std::string ibge;
    };
    TListaCodigos<TMunicipio> municipios;
    TListaCodigos<char> chaves;
    std::vector<TCodigos> registros;
    // The IBGE code of the last record of the UF and code; null when none is.
    const std::string* Ibge(const std::string& uf, int32_t codigo) const;

   private:
    // The answers given, for the files that follow on the same table.
    mutable std::mutex mutex_;
    mutable std::map<std::pair<int32_t, std::string>, const std::string*> respostas_;
  };
  template <typename T>
  using TTabela = std::shared_ptr<const T>;

  void AdicionaErro(const std::string& texto);
  void AdicionaAdvertencia(const std::string& texto);
  // The table that montar(leitor, tabela) builds from the file's records, or
  // the one built from the file when it was last read in the state it still
  // has (by any TDadosBase of the process); null when it cannot be opened.
  // erro: TLeitorKesh::Erro of the open or read that failed.
  template <typename T, typename F>
  static TTabela<T> TabelaGuardada(const std::string& caminho, size_t tamanho, F&& montar, int& erro);
  static bool CarregaListaSimples(const std::string& caminho, size_t tamanho, TTabela<TListaCodigos<char>>& lista,
                                  std::string (*chave)(TImagemRegistro&), bool (*aceita)(TImagemRegistro&),
                                  int& erro);
  // Whether the table's open or read failed for another reason than nothing
  // at its name (erro, as TLeitorKesh::Erro gives it): then the first such
  // table of the load is named in the messages and the log, with what to do.
  bool Inacessivel(const std::string& caminho, int erro);
  void CodigoNaoEncontrado(const std::string& cadastro, int32_t tipo, const std::string& log);
  void EmpresaNaoEncontrada();
  bool AbrirCheckArquivo(TPersistenciaCheckArquivo& tabela, std::span<uint8_t> buffer, const std::string& quem);

  std::array<char, 7> periodo_{};
  std::array<char, 9> dtIni_{};
  uint8_t historicoCarregado_ = 0;
  TColecaoMensagens* mensagens_;
  std::string pastaBase_;
  std::string pastaEmpresa_;
  bool pastaRecusada_ = false;
  bool unidadeSemPasta_ = false;  // refused for a drive that Instalacao.ini does not map
  std::string motivoNaoCarregado_;
  bool tabelaIlegivel_ = false;  // the last load met a table that cannot be read
  std::string tabelaInacessivel_;
  uint32_t sistemaOrigem_ = 0;
  uint32_t opcaoInterligacao_ = 0;
  uint16_t modoDataBloqueio_ = 0;
  uint16_t opcaoInterligacao2_ = 0;
  uint16_t opcaoInterligacao3_ = 0;
  uint8_t opcaoInterligacao4_ = 0;
  std::unique_ptr<THistorico> historico_;
  std::unique_ptr<TDadosEmpresa> empresa_;
  // Never null; shared with other objects while their files keep their state.
  TTabela<TListaCodigos<char>> cfops_;
  TTabela<TListaCodigos<char>> unidades_;
  // Code -> the sequential number of its first record: the one value of the
  // record that any reader asks for.
  TTabela<TListaCodigos<uint32_t>> produtos_;
  TTabela<TListaCodigos<char>> cstsIcms_;
  TTabela<TListaCodigos<char>> cstsIpi_;
  TTabela<TTabelaMunicipios> municipios_;
  TTabela<TListaCodigos<TAjusteIcms>> ajustes_;
  std::unique_ptr<TLancamentoPadrao> lancamentoPadrao_;
  bool lancamentoEncontrado_ = true;
  uint32_t dataBloqueio_ = 0;
  std::unique_ptr<TPersistenciaCheckArquivo> checkArquivo_;
  std::unique_ptr<TPersistenciaCheckArquivo> checkArquivoMatriz_;
  std::array<uint8_t, TPersistenciaCheckArquivo::kTamanho> registroCheck_{};
  std::array<uint8_t, TPersistenciaCheckArquivo::kTamanho> registroCheckMatriz_{};
};
