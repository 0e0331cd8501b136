// The register base: one line of an import file as an object with its header,
// its owned field list, line splitting and loading, the required-field rule,
// the register check and the writing back as a line. Register layouts are
// static descriptor tables (LeiauteRegistro1.h) that one routine turns into fields.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <span>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "Classes1.h"
#include "LeiauteRegistro1.h"
#include "Periodo1.h"
#include "TCampo1.h"
#include "TMensagemValidacao1.h"

// A text against a literal, as ==: the length first, then a count of bytes
// known here, which the compiler compares in place instead of calling memcmp.
// Register codes are compared so several times a line.
template <size_t N>
inline bool textoIgual(std::string_view texto, const char (&literal)[N]) {
  return texto.size() == N - 1 && std::memcmp(texto.data(), literal, N - 1) == 0;
}

// Builds the field object a descriptor declares, owned by the caller.
std::unique_ptr<TCampo> criarCampo(const TDescritorCampo& d, const std::string* registro, TPeriodo* periodo);

using TPedacos = std::vector<std::string>;

// The reference lists a register constructor takes, in the order of the
// cadastres that its layout refers to (cadastrosReferenciados); a missing list
// only loses the references.
using TListasReferencia = std::array<TStringList*, kMaximoListasReferencia>;

class TReg : public TObject {
 public:
  // Field positions from this value on address the extension fields.
  static constexpr int32_t kPrimeiroExtra = 1000;
  static constexpr const char* kCodigoDesconhecido = "????";

  TReg();
  ~TReg() override;
  TReg(const TReg&) = delete;
  TReg& operator=(const TReg&) = delete;

  virtual bool CampoObrigatorio(int32_t indice);
  // The base required-field rule: a field's obligation code under an operation indicator.
  static bool ObrigatorioNaOperacao(int32_t obrigatoriedade, int32_t operacao);
  virtual void LerLinha(const std::string& linha);
  virtual void Validar(TListaMensagens& mensagens);
  virtual std::string MontarLinha(bool incluirExtras, bool formatado);
  virtual int32_t GetIND_OPER();

  static TPedacos SepararLinha(const std::string& linha);
  void CarregarCampos(TPedacos pedacos, int32_t numeroLinha);
  void CompletarMensagens(TListaMensagens& mensagens) const;

  // The field at a position (0 is REG; 1000 + k the k-th extension field).
  // A position outside the list raises EListError.
  TCampo* GetCampo(int32_t indice) const {
    // Every rule reaches its fields through here: the common case stays inline.
    const int64_t posicao = indice >= kPrimeiroExtra ? int64_t{quantidadeCampos_} + (indice - kPrimeiroExtra) : indice;
    if (posicao < 0 || posicao >= static_cast<int64_t>(Quantidade())) ForaDaLista(indice);
    return Campo(static_cast<size_t>(posicao));
  }
  int32_t GetQuantidadeCamposLista() const { return static_cast<int32_t>(Quantidade()); }

  const std::string& GetCodigoRegistro() const { return *codigo_; }
  const std::string& GetBloco() const { return *bloco_; }
  const std::string& GetRegistroPai() const { return *pai_; }
  uint8_t GetNivel() const { return nivel_; }
  uint16_t GetOrdinal() const { return ordinal_; }
  uint8_t GetQuantidadeCampos() const { return quantidadeCampos_; }
  uint8_t GetQuantidadeCamposExtras() const { return quantidadeExtras_; }
  const std::string& GetDescricao() const { return *descricao_; }
  int32_t GetNumeroLinha() const { return numeroLinha_; }
  void SetNumeroLinha(int32_t linha) { numeroLinha_ = linha; }
  void SetIND_OPER(int32_t indicador) { indOper_ = indicador; }
  bool GetErro() const { return erro_; }
  // Storing false also clears the error flag of every field.
  void SetErro(bool erro);
  TPeriodo* GetPeriodo() const { return periodo_; }

  // Shared checks of the register classes. Field objects or field positions;
  // findings go to the list with this register's code and line.
  void ValidarDataFimPeriodo(TCampo* campo, TListaMensagens& mensagens);
  void ValidarDataNoPeriodo(TCampo* campo, TListaMensagens& mensagens);
  void ValidarPeriodoAnterior(TCampo* campo, TListaMensagens& mensagens);
  void ValidarPeriodoAteArquivo(TCampo* campo, TListaMensagens& mensagens);
  void ValidarDataPosterior(TCampo* anterior, TCampo* posterior, TListaMensagens& mensagens);
  void ValidarDatasNoPeriodo(TCampo* primeiro, TCampo* segundo, TListaMensagens& mensagens);
  bool ValidarValorPositivo(int32_t indice, TListaMensagens& mensagens);
  // Raises Exception when a field is not a decimal field.
  void Concomitancia(TListaMensagens& mensagens, int32_t IndiceCampo1, int32_t IndiceCampo2);
  void Concomitancia(TListaMensagens& mensagens, int32_t IndMultiplicando, int32_t IndMultiplicador,
                     int32_t IndResultado);
  void ValidarCST(TListaMensagens& mensagens, int32_t valor1, int32_t valor2, int32_t valor3, int32_t cst);
  void ValidarCalculo(TListaMensagens& mensagens, int32_t fatorA, int32_t fatorB, int32_t resultado,
                      double aliquota);
  void ValidarIgualdade(TListaMensagens& mensagens, int32_t campoA, int32_t campoB);
  static std::string DescricaoSituacao(int32_t situacao);
  static std::string DescricaoSituacaoCancelada(int32_t situacao);
  // The cancelled-situation text of a situation written as text ("02", "03"); empty otherwise.
  static std::string DescricaoSituacaoCanceladaTexto(const std::string& situacao);
  // The identification of a fiscal document (REG, IND_OPER, IND_EMIT, COD_MOD,
  // COD_SIT, SER, NUM_DOC): what a cancelled, denied or voided document keeps.
  static bool CampoIdentificacaoDocumento(std::string_view nome);
  // The class name of the register object, as messages about misuse show it.
  std::string NomeClasse() const;

  // A walk over many registers asks for the next ones before it reaches them:
  // their headers first, their fields and line once the header is in.
  void AnteciparCabecalho() const { __builtin_prefetch(this); }
  void AnteciparCampos() const;

  int32_t GetTipoRegistro() const { return tipoRegistro_; }
  bool GetSeparar() const { return separar_; }

 protected:
  // Construction steps 2 to 4 of a register kind: header, fields, loading.
  TReg(const TCabecalhoRegistro& cabecalho, const TDescritorCampo* campos, size_t quantidade,
       const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
  // Steps 2 to 5 from a layout: header, standard and extension fields, loading,
  // and every value of the reference-list column appended to its cadastre's list.
  TReg(const TLeiauteRegistro& leiaute, const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
       const TListasReferencia& listas);

  void DefinirCabecalho(const TCabecalhoRegistro& cabecalho, TPeriodo* periodo, int32_t numeroLinha);
  void CriarCampos(const TDescritorCampo* campos, size_t quantidade);
  // Appends extension fields and, when any were appended, loads the line again.
  void AdicionarCamposExtras(const TDescritorCampo* campos, size_t quantidade, const std::string& linha);
  void AdicionarCampo(std::unique_ptr<TCampo> campo);
  void SetCodigo(const std::string& codigo) { codigo_ = TextoGuardado(codigo); }
  void SetBloco(const std::string& bloco) { bloco_ = TextoGuardado(bloco); }
  void SetRegistroPai(const std::string& pai) { pai_ = TextoGuardado(pai); }
  void SetNivel(uint8_t nivel) { nivel_ = nivel; }
  void SetOrdinal(uint16_t ordinal) { ordinal_ = ordinal; }
  void SetQuantidadeCampos(uint8_t n) { quantidadeCampos_ = n; }
  void SetQuantidadeCamposExtras(uint8_t n) { quantidadeExtras_ = n; }
  void SetDescricao(const std::string& d);
  void SetSeparar(bool separar) { separar_ = separar; }
  void SetTipoRegistro(int32_t tipo) { tipoRegistro_ = tipo; }
  void SetErroRegistro() { erro_ = true; }
  // An error of this register, with its line and code, against a field or none;
  // sets the register's error flag.
  void AdicionarErro(TListaMensagens& mensagens, const std::string& texto, const TCampo* campo = nullptr);
  // Appends the value of a referring field to a reference list of the file, as
  // stored, empty values included; a missing list only loses the reference.
  void AdicionarReferencia(TStringList* lista, int32_t posicao) const;
  // Reports, with its flag, every field (extension fields included) that holds a
  // value although a document in the situation described may not carry it;
  // `permitido` answers for the fields it keeps.
  void ValidarCamposSituacao(TListaMensagens& mensagens, const std::string& descricao,
                             const std::function<bool(const TCampo&)>& permitido);
  // A message of any type that sets no flag.
  void AdicionarMensagem(TListaMensagens& mensagens, int32_t tipo, const std::string& texto,
                         const TCampo* campo = nullptr) const;
  // The code's text, kept for the whole program.
  const std::string* EnderecoCodigo() const { return codigo_; }

 private:
  [[noreturn]] static void ForaDaLista(int32_t indice);
  // One copy of a header text for the whole program, never changed or freed.
  static const std::string* TextoGuardado(const std::string& texto);
  using TVistas = std::vector<std::string_view>;
  // SepararLinha's pieces as views into the line.
  static void SepararVistas(std::string_view linha, TVistas& pedacos);
  // CarregarCampos over views; `estaveis` when they view the register's own line.
  void CarregarVistas(const TVistas& pedacos, int32_t numeroLinha, bool estaveis);
  // The line copied into the register, split once and loaded: its fields
  // view their values in that copy.
  // `lugar`, when given, is room for the copy that the register already owns.
  void CarregarLinha(const std::string& linha, int32_t numeroLinha, char* lugar = nullptr);

  TPeriodo* periodo_ = nullptr;
  uint16_t ordinal_ = 0;
  uint8_t quantidadeCampos_ = 0;
  uint8_t quantidadeExtras_ = 0;
  uint8_t nivel_ = 0;
  bool erro_ = false;
  bool separar_ = true;
  // The field error-mark count at which every field of this register was last
  // known clean (TCampo::MarcasDeErro): read before any field exists, so a
  // field built here starts clean under it; 0 when not known.
  uint64_t limpoEm_ = TCampo::MarcasDeErro();
  // Header texts: the layout's, shared by every register of it.
  static inline const std::string kTextoVazio{};
  const std::string* bloco_ = &kTextoVazio;
  const std::string* pai_ = &kTextoVazio;
  int32_t numeroLinha_ = 0;
  const std::string* codigo_ = &kTextoVazio;
  int32_t indOper_ = 0;
  int32_t tipoRegistro_ = 0;
  // The register's copy of its line, which the fields' values view: in the
  // room after its first block of fields, or (linhaPropria_) an allocation of its own.
  char* linha_ = nullptr;
  const std::string* descricao_ = nullptr;  // the layout's shared text, or descricaoPropria_
  std::unique_ptr<std::string> descricaoPropria_;
  // The fields in position order. Those a layout declares live side by side in
  // blocks of their own (one allocation per block, not per field); the others
  // were handed over one by one and are deleted one by one.
  struct TBlocoCampos;
  static constexpr size_t kCabecalhoBloco = 16;
  TBlocoCampos* blocos_ = nullptr;
  // A register whose fields are one block of its layout finds them through
  // the offsets its layout shares with every register of it, not through a
  // pointer per field; any other register lists its fields in campos_.
  const uint32_t* deslocamentos_ = nullptr;
  uint32_t quantidadeTabela_ = 0;
  uint32_t tamanhoLinha_ = 0;
  bool linhaPropria_ = false;
  std::vector<TCampo*> campos_;
  TCampo* Campo(size_t i) const {
    return deslocamentos_
               ? std::launder(reinterpret_cast<TCampo*>(reinterpret_cast<std::byte*>(blocos_) + kCabecalhoBloco +
                                                        deslocamentos_[i]))
               : campos_[i];
  }
  size_t Quantidade() const { return deslocamentos_ ? quantidadeTabela_ : campos_.size(); }
  // Turns the shared offsets into the register's own list, before fields are added.
  void Desagrupar();
  // Places the fields of descriptor runs in one new block.
  // `sobra` bytes after the fields come with the block; their address is returned.
  std::byte* CriarCamposBloco(std::initializer_list<std::span<const TDescritorCampo>> runs, size_t sobra = 0);
  bool NoBloco(const TCampo* campo) const;
};

// A register kind declared by its layout alone. Its constructor takes the line,
// the period block, the line number and the reference lists of the cadastres
// its fields refer to; a kind with rules of its own derives from it.
template <const TLeiauteRegistro& L>
class TRegistroLeiaute : public TReg {
 public:
  static constexpr const TLeiauteRegistro& kLeiaute = L;
  static constexpr const TCabecalhoRegistro& kCabecalho = L.cabecalho;

  TRegistroLeiaute() = default;
  TRegistroLeiaute(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* lista1 = nullptr,
                   TStringList* lista2 = nullptr, TStringList* lista3 = nullptr)
      : TReg(L, linha, periodo, numeroLinha, {lista1, lista2, lista3}) {}

 protected:
  // For a kind of the extended layout: the same register under a layout of its own.
  TRegistroLeiaute(const TLeiauteRegistro& leiaute, const std::string& linha, TPeriodo* periodo,
                   int32_t numeroLinha, const TListasReferencia& listas)
      : TReg(leiaute, linha, periodo, numeroLinha, listas) {}
};
