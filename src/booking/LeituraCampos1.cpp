/*
 * Reads register fields by position for the bookings. One lookup turns a null register, or a
 * position that GetCampo refuses with EListError, into a null field; the readers turn that into
 * empty text or 0.
 */
#include "LeituraCampos1.h"

#include "Numeros1.h"
#include "TCampoDouble1.h"
#include "TComum1.h"
#include "TReg1.h"
#include "Utilitarios1.h"

namespace leitura_campos {

namespace {
const TCampo* campo(const TReg* registro, int32_t indice) {
  if (!registro) return nullptr;
  try {
    return registro->GetCampo(indice);
  } catch (const EListError&) {
    return nullptr;
  }
}
}  // namespace

std::string texto(const TReg* registro, int32_t indice) {
  const TCampo* c = campo(registro, indice);
  return c ? c->GetValor() : std::string();
}

int32_t digitosIniciais(const TReg* registro, int32_t indice) { return lerInteiroInicial32(texto(registro, indice)); }

int32_t inteiro(const TReg* registro, int32_t indice) { return lerInteiro32Def(texto(registro, indice), 0); }

double decimal(const TReg* registro, int32_t indice) {
  const TCampo* c = campo(registro, indice);
  if (!c) return 0;
  // GetValorDouble is called just on a field that is a TCampoDouble; other kinds are converted
  // from their text.
  if (dynamic_cast<const TCampoDouble*>(c)) return c->GetValorDouble();
  return converterEmDouble(c->GetValor());
}

}  // namespace leitura_campos
