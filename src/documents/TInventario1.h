// The inventory of an H-block file: one total per H005 with its H010 items
// and their H020 registers, read over the common walk and booked through the
// inventory booking, whose tables are named from the inventory date.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CodigosResultado1.h"
#include "TComum1.h"
#include "TextoFixo1.h"

class TReg;

// One H010.
class TItemInventario : public TObject {
 public:
  // VL_ITEM_IR keeps the point-only reading: no import line fills it.
  double GetVL_ITEM_IR() const { return lerDecimalPontoMembro(mVL_ITEM_IR.Texto()); }
  void SetVL_ITEM_IR(const std::string& v) { mVL_ITEM_IR.Definir(v); }
  void AdicionarH020(TReg* registro) { listaH020_.push_back(registro); }
  const std::vector<TReg*>& GetListaH020() const { return listaH020_; }

 private:
  TTextoFixo<12> mVL_ITEM_IR;
  std::vector<TReg*> listaH020_;  // the file's registers

  VORX_MEMBRO_TEXTO(COD_ITEM, 60)
  VORX_MEMBRO_SEM_GETTER(UNID, 6)
  VORX_MEMBRO_DECIMAL(QTD, 13)
  VORX_MEMBRO_DECIMAL(VL_UNIT, 16)
  VORX_MEMBRO_DECIMAL(VL_ITEM, 16)
  VORX_MEMBRO_INTEIRO(IND_PROP, 1)
  VORX_MEMBRO_TEXTO(COD_PART, 60)
  VORX_MEMBRO_TEXTO(TXT_COMPL, 50)
  VORX_MEMBRO_TEXTO(COD_CTA, 15)
};

// One H005 with its items.
class TTotalInventario : public TObject {
 public:
  using TItens = std::vector<std::unique_ptr<TItemInventario>>;

  // DDMMAAAA as AAAAMMDD when asked; otherwise the text's leading integer.
  int32_t GetDT_INV(bool converter) const {
    return converter ? converterDataEmInteiro(mDT_INV.Texto()) : lerInteiroMembro(mDT_INV.Texto());
  }
  void SetDT_INV(const std::string& v) { mDT_INV.Definir(v); }
  std::string GetTextoDT_INV() const { return mDT_INV.Texto(); }
  TItemInventario* AdicionarItem(std::unique_ptr<TItemInventario> item);
  const TItens& GetItens() const { return itens_; }

 private:
  TTextoFixo<8> mDT_INV;
  TItens itens_;

  VORX_MEMBRO_INTEIRO(MOT_INV, 2)
  VORX_MEMBRO_SEM_GETTER(VL_INV, 12)
};

// The name of an inventory table ("IS" or "IC" and the date AAAAMMDD), built
// only from a date of exactly eight digits; none for anything else.
std::optional<std::string> nomeTabelaInventario(const std::string& prefixo, const TTotalInventario& total);

// The name KESH reads an inventory table by: "IS" or "IC", the day and month
// and the year's last two digits (IS311223); none unless the date is one of
// eight digits.
std::optional<std::string> nomeArquivoInventario(const std::string& prefixo, const TTotalInventario& total);

class TInventario : public TComum {
 public:
  static constexpr const char* kMensagemSucesso = "Inventário escriturado com sucesso";
  using TTotais = std::vector<std::unique_ptr<TTotalInventario>>;

  TInventario(const TListaRegistros& registros, TColecaoMensagens* mensagens, TDadosBase* dadosBase)
      : TComum(registros, mensagens, dadosBase) {}

  // Reads and books the inventory: 2 booked, 1 tables not opened (messages
  // emptied), 6 an inventory date that cannot name the tables (with its
  // message); a booking undone for the disk raises EGravacaoFalhou, its message given.
  int32_t Escriturar();
  void ProcessarRegistro(TReg* registro) override;
  // False when the booking's tables did not open; whatever opened is closed.
  // EGravacaoFalhou when a change failed (undone).
  bool LancarInventario();
  const TTotais& GetTotais() const { return totais_; }

 private:
  // Adds an error for every total whose date cannot name the tables.
  bool ValidarDatas();

  TTotais totais_;
  TTotalInventario* totalAtual_ = nullptr;
  TItemInventario* itemAtual_ = nullptr;
};
