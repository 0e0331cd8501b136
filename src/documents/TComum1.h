// The common base of the documents, the inventory and the movement drivers:
// the walk over a parsed file's registers in file order, the field readers by
// position and the block-0 cadastre lists that every one of them needs.
#pragma once

#include <cstdint>
#include <string>

#include "Classes1.h"
#include "TArquivo1.h"
#include "TextoFixo1.h"

class TColecaoMensagens;
class TDadosBase;

class TComum {
 public:
  // The file's registers, its message collection and the company data; none
  // is owned, and all outlive this object. The lists exist from here on, empty.
  TComum(const TListaRegistros& registros, TColecaoMensagens* mensagens, TDadosBase* dadosBase);
  virtual ~TComum() = default;
  TComum(const TComum&) = delete;
  TComum& operator=(const TComum&) = delete;

  virtual void Finalizar();
  virtual void Inicializar();
  virtual void LiberarListas();
  virtual void LerRegistros();
  virtual void ProcessarRegistro(TReg* registro);
  virtual void ConcluirLeitura() {}

  // Field readers: 0 is REG, n the layout's field n + 1, 1000 + k the k-th
  // extension field. A position outside the register raises EListError.
  static std::string CampoTexto(const TReg* registro, int32_t indice, int32_t limite = 0);
  static std::string CampoString(const TReg* registro, int32_t indice) { return CampoTexto(registro, indice); }
  // Through the field's own conversion: a field kind without it raises.
  static int32_t CampoInteiro(const TReg* registro, int32_t indice);
  static double CampoDouble(const TReg* registro, int32_t indice);
  // The opening and closing registers of blocks 0, A, C, D and H, and block G.
  static bool EhAberturaFechamentoBloco(const std::string& codigo);

  TDadosBase* GetDadosBase() const { return dadosBase_; }
  TColecaoMensagens* GetMensagens() const { return mensagens_; }
  std::string GetCNPJ() const { return cnpj_.Texto(); }
  void SetCNPJ(const std::string& cnpj) { cnpj_.Definir(cnpj); }
  std::string GetItemAtual() const { return itemAtual_; }
  void SetItemAtual(const std::string& codigo) { itemAtual_ = codigo; }
  // DDMMAAAA: DT_INI of 0000, then the date of the document header.
  void SetDataEntradaSaida(const std::string& data) { data_.Definir(data); }
  std::string GetDataEntradaSaida() const { return data_.Texto(); }
  TStringList* GetParticipantes() { return &participantes_; }
  TStringList* GetUnidades() { return &unidades_; }
  TStringList* GetCodigosItem() { return &codigosItem_; }
  TStringList* GetCodigosCombustivel() { return &codigosCombustivel_; }
  TStringList* GetFatoresConversao() { return &fatoresConversao_; }
  TStringList* GetAjustesSimplesNacional() { return &ajustesSimplesNacional_; }
  TStringList* GetPosicoesParticipantes() { return &posicoesParticipantes_; }
  // The 0150 whose COD_PART is the one given, in the order of the positions list.
  TReg* BuscarParticipante(const std::string& codigo) const;

 protected:
  const TListaRegistros& GetRegistros() const { return *registros_; }
  TReg* GetRegistroAtual() const { return registroAtual_; }
  void LerParticipante(TReg* registro, int32_t posicao);

 private:
  void LerAbertura(TReg* registro);
  void LiberarListasComuns();

  TStringList participantes_{true};
  TStringList unidades_{true};
  TStringList codigosCombustivel_{true};
  TStringList fatoresConversao_{true};
  TStringList ajustesSimplesNacional_;  // owns its TAjusteSimplesNacional objects
  TReg* registroAtual_ = nullptr;
  TTextoFixo<15> cnpj_;
  std::string itemAtual_;
  const TListaRegistros* registros_;
  TStringList posicoesParticipantes_{true};
  TStringList codigosItem_{true};
  TColecaoMensagens* mensagens_;
  TDadosBase* dadosBase_;
  TTextoFixo<11> data_;
};
