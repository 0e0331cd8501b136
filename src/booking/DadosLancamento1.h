// What a booking reads of the company data of its file: folders, period,
// integration options, the code tables it asks and the standard booking's
// detail lines. Read-only during the booking.
#pragma once

#include <cstdint>
#include <string>

class IDadosCache;
class TLancamentoPadrao;

class IDadosLancamento {
 public:
  virtual ~IDadosLancamento() = default;
  // The company's data folder, ending in the separator.
  virtual std::string GetPastaEmpresa() const = 0;
  // AAAAMM of the file's 0000.
  virtual int32_t GetPeriodo() const = 0;
  // The third and fourth characters of the period.
  virtual std::string SufixoAno() const = 0;
  // DT_INI of the file's 0000, AAAAMMDD.
  virtual int32_t GetDT_INI() const = 0;
  // The first period of the company's starting year.
  virtual int32_t GetPeriodoInicial() const = 0;
  // Byte 224 of the configuration: 1 keeps the item class of a known product.
  virtual uint32_t GetOpcaoInterligacao() const = 0;
  // Byte 236: 1 keeps known participants unchanged.
  virtual uint16_t GetOpcaoInterligacao3() const = 0;
  // Byte 241 equals 1: known products are kept unchanged.
  virtual bool GetOpcaoInterligacao4() const = 0;
  virtual bool ExisteUnidade(const std::string& unidade) const = 0;
  // The sequential code of the product in KESH's product list; 0 when unknown.
  virtual uint32_t BuscaProduto(const std::string& codigo) const = 0;
  // The municipality's name by its IBGE code; empty when unknown.
  virtual std::string ObterNomeMunicipio(const std::string& ibge) const = 0;
  // Debit and credit accounts of the loaded history's standard-booking detail
  // line of that index; 0 when there is no such line.
  virtual uint32_t GetDetalhe(int16_t indice) const = 0;
  virtual uint32_t GetDetalheConta(int16_t indice) const = 0;
  // What the tracked tables register their changes with; null leaves them untracked.
  virtual IDadosCache* GetDadosCache() = 0;

  // What a purchase booking reads besides. The defaults are those of a company
  // without lock date, history or retention account.
  // The company's lock date AAAAMMDD; 0 when none.
  virtual uint32_t GetDataBloqueio() const { return 0; }
  // True when a stored booking may never be overwritten (lock-date mode 2).
  virtual bool IgnorarConferido() const { return false; }
  // The standard booking of the history loaded for the document; null when none.
  virtual const TLancamentoPadrao* GetLancamentoPadrao() const { return nullptr; }
  // The loaded history asks for the substitution values of the Simples Nacional split.
  virtual bool GetSubstituicaoSimplesNacional() const { return false; }
  // The company's account for the ICMS-ST retentions; 0 when not configured.
  virtual uint32_t GetContaRetencoes() const { return 0; }

  // What a sales booking reads besides.
  // Byte 235 of the configuration: 1 keeps known customers unchanged.
  virtual uint16_t GetOpcaoInterligacao2() const { return 0; }
  // The loaded history asks for the origin municipality of every sale.
  virtual bool GetInformaMunicipio() const { return false; }
  // What a SPED booking reads besides.
  // The folder shared by every company (OBSERV lies there), ending in the separator.
  virtual std::string GetPastaBase() const { return GetPastaEmpresa(); }
  // The type of an ICMS adjustment code in the company's adjustment table; 98 when unknown.
  virtual uint8_t TipoAjusteIcms(const std::string&) const { return 98; }
};
