// The in-memory model of one import file: its lines, its registers in file
// order, its message list, the sets and lists of the structure, uniqueness and
// cross-reference checks, and the period block that its registers share.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Classes1.h"
#include "Periodo1.h"
#include "TMensagemValidacao1.h"
#include "TReg1.h"

using TListaRegistros = std::vector<std::unique_ptr<TReg>>;

// A cadastre code with its key list and the list of values that refer to it.
struct TParCadastro {
  const char* codigo;
  TStringList* chaves;
  TStringList* referencias;
};

class TArquivo : public TObject {
 public:
  static constexpr int kNiveis = 9;

  TArquivo();
  ~TArquivo() override;
  TArquivo(const TArquivo&) = delete;
  TArquivo& operator=(const TArquivo&) = delete;

  virtual void ValidarCadastrosNaoReferenciados(int32_t indice);
  virtual void ValidarReferencias(int32_t indice);
  virtual std::unique_ptr<TReg> CriarRegistro(const std::string& codigo, const std::string& linha, int32_t indice);
  virtual std::unique_ptr<std::vector<TReg*>> ListarItens(int32_t indice, double& total);
  virtual void AtualizarReferencias();
  virtual bool ValidarDocumento(int32_t indice, bool relatar);
  virtual bool ValidarEmissaoPropria(int32_t indice, bool relatar);
  virtual bool ValidarDocumentoServico(int32_t indice, bool relatar);
  virtual bool ValidarC425(int32_t indice, double& total, bool relatar);
  virtual bool ValidarC470C490(int32_t indice, bool relatar, double& total);
  virtual bool ValidarC420C490(int32_t indice, bool relatar);
  virtual bool ValidarCalculoIcms(int32_t indice, bool relatar);
  virtual bool ValidarC470Documento(int32_t indice, bool relatar, int32_t& primeiro, int32_t& ultimo);
  virtual TReg* ValidarC490(int32_t indice, bool relatar);
  virtual bool ObterAliquotaTotalizador(const std::string& codigo, double& aliquota);
  // Keeps the lines (the caller keeps them alive while this runs) and empties the register list.
  virtual void Carregar(const std::vector<std::string>& linhas);
  virtual void InserirLinha(const std::string& codigo, const std::string& linha, int32_t posicao);
  virtual void AdicionarCadastro(TReg& registro);
  virtual void AdicionarReferencias(TReg& registro);
  virtual std::string GetIND_PERFIL();
  virtual std::string GetCNPJ();

  void InserirRegistro(int32_t posicao, std::unique_ptr<TReg> registro);
  // Index outside the register or field list: EListError.
  TReg* GetRegistro(int32_t indice) const;
  TCampo* GetCampo(int32_t indice, int32_t posicao) const;
  int32_t GetQuantidadeRegistros() const { return static_cast<int32_t>(Registros.size()); }
  TListaMensagens& GetMensagens() { return mensagens_; }
  const TListaMensagens& GetMensagens() const { return mensagens_; }
  int32_t GetTotalMensagens() const { return totalMensagens_; }
  void LimparMensagens() { mensagens_.clear(); }
  bool PossuiErro() const;
  void SetChaveDocumento(const std::string& chave) { chaveDocumento_ = chave; }
  const std::string& GetChaveDocumento() const { return chaveDocumento_; }
  TPeriodo* GetPeriodo() const { return periodo_.get(); }

  void ValidarEstrutura();
  void ValidarRegistroEstrutura(int32_t indice);
  void ValidarRepeticao1601(int32_t indice);

  // The key and reference lists of one cadastre code; nullptr for another code.
  TStringList* GetChaves(const std::string& codigo) const;
  TStringList* GetReferencias(const std::string& codigo) const;

  // The registers in file order; the file owns them.
  TListaRegistros Registros;

 protected:
  // The checks and list upkeep of one cadastre pair, shared by the subclasses.
  void AdicionarCadastroPar(TReg& registro, const TParCadastro& par);
  void AdicionarReferenciasPar(TReg& registro, const TParCadastro& par);
  void ValidarCadastroNaoReferenciadoPar(int32_t indice, const TParCadastro& par);
  void ValidarReferenciasPar(int32_t indice, const TParCadastro& par);
  void ValidarReferenciaCampo(TReg& registro, TCampo& campo, const TParCadastro& par);
  void AdicionarMensagem(int32_t tipo, const TReg& registro, const std::string& texto, const TCampo* campo);
  const std::vector<std::string>* GetLinhas() const { return linhas_; }
  int32_t GetIndicadorOperacao() const { return indicadorOperacao_; }
  void SetIndicadorOperacao(int32_t indicador) { indicadorOperacao_ = indicador; }
  const TStringList* GetListaNiveis() const { return niveis_; }
  // A list kept for the whole program and only read, shared by the files of one layout.
  void SetListaNiveis(const TStringList* niveis) { niveis_ = niveis; }
  // The level of each code of the headers, the first header of a code counting,
  // in a list made for the whole program (never destroyed) and indexed, so that
  // any number of files read it at once.
  static const TStringList* NovaListaNiveis(const std::vector<const TCabecalhoRegistro*>& cabecalhos);
  // The cadastre pairs this class handles itself (0150, 0190, 0200, 0400, 0450).
  const std::array<TParCadastro, 5>& GetPares() const { return pares_; }
  // While a structure walk runs, a number of its own (never 0); 0 outside one.
  // The registers do not change during a walk, so a check may keep what it
  // learns of them for as long as this number stays the same.
  uint32_t GetPassadaEstrutura() const { return passadaAtual_; }

 private:
  // Upper-case COD_ITEM of 0200 -> index of the first register that gave it;
  // upper-case COD_PART_IP of 1601 (both compared without regard to case).
  std::unordered_map<std::string, int32_t> itens_;
  std::unordered_set<std::string> instrumentos_;
  TStringList chaves0150_{true}, chaves0190_{true}, chaves0200_{true}, chaves0400_{true}, chaves0450_{true};
  std::string chaveDocumento_;
  int32_t totalMensagens_ = 0;
  int32_t indicadorOperacao_ = 0;
  uint32_t passadas_ = 0, passadaAtual_ = 0;
  std::unique_ptr<TPeriodo> periodo_;
  TListaMensagens mensagens_;
  TStringList refs0150_{true}, refs0190_{true}, refs0200_{true}, refs0400_{true}, refs0450_{true};
  std::array<std::string, kNiveis> hierarquia_;
  const std::vector<std::string>* linhas_ = nullptr;
  const TStringList* niveis_ = nullptr;
  std::array<TParCadastro, 5> pares_;

 protected:
  // The subclasses may add cadastre pairs of their own; these lookups see them.
  virtual const TParCadastro* ProcurarPar(const std::string& codigo) const;
};
