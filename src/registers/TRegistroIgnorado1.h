// Placeholders for lines that are not parsed into a layout: the unknown
// register (a code no factory knows) and the ignored register (a code the
// extended layout does not import). Both keep the whole line in one field.
#pragma once

#include "TReg1.h"

class TRegDesconhecido : public TReg {
 public:
  explicit TRegDesconhecido(const std::string& linha);
  void Validar(TListaMensagens& mensagens) override;
  const std::string& GetLinha() const { return linha_; }

 private:
  std::string linha_;
};

class TRegistroIgnorado : public TReg {
 public:
  explicit TRegistroIgnorado(const std::string& linha);
  void Validar(TListaMensagens& mensagens) override;
};
