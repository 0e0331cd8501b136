/*
 * Keeps a date as day-first text and turns it year-first whenever a number or an order is needed,
 * because only then do integer and byte-wise order follow the calendar. The conversions move
 * characters by position, so separators have to be gone before they run. Storing a value also
 * refreshes the period block, and so a change to how a date is stored must keep that last step.
 */
#include "TCampoData1.h"

#include "Numeros1.h"

namespace {

bool ehSeparador(char c) { return c == '/' || c == '\\'; }

}  // namespace

TCampoData::TCampoData() { DefinirTipo(kTipoInteiro); }

TCampoData::TCampoData(int32_t numero, int maximo, int minimo, const std::string& nome,
                       const std::string& descricao, TPeriodo* periodo, const std::string& registroReferenciado,
                       int32_t obrigatoriedade, const std::string* registro)
    : TCampo(kTipoInteiro, numero, maximo, minimo, nome, descricao, registroReferenciado, obrigatoriedade,
             registro),
      periodo_(periodo) {}


std::string TCampoData::RemoverMascara(const std::string& texto) const {
  std::string r;
  r.reserve(texto.size());
  for (char c : texto)
    if (!ehSeparador(c)) r.push_back(c);
  return r;
}

std::string TCampoData::AplicarMascara(const std::string& texto) const {
  // Takes the mask off first, so masked and bare text show alike: 31012024 and 31/01/2024 both
  // pass through 20240131 and come out as 31/01/2024.
  return ConverterParaExibicao(ConverterParaAnoMesDia(RemoverMascara(texto)));
}

std::string TCampoData::ConverterParaAnoMesDia(const std::string& texto) {
  if (texto.size() == 8) return texto.substr(4, 4) + texto.substr(2, 2) + texto.substr(0, 2);
  if (texto.size() == 6) return texto.substr(2, 4) + texto.substr(0, 2);
  return texto;
}

std::string TCampoData::ConverterParaDiaMesAno(const std::string& texto) {
  if (texto.size() == 8) return texto.substr(6, 2) + texto.substr(4, 2) + texto.substr(0, 4);
  if (texto.size() == 6) return texto.substr(4, 2) + texto.substr(0, 4);
  return texto;
}

std::string TCampoData::ConverterParaExibicao(const std::string& texto) {
  if (texto.size() == 8) return texto.substr(6, 2) + "/" + texto.substr(4, 2) + "/" + texto.substr(0, 4);
  if (texto.size() == 6) return texto.substr(4, 2) + "/" + texto.substr(0, 4);
  return texto;
}

bool TCampoData::ValidarData(const std::string& texto) {
  if (texto.size() != 8 && texto.size() != 6) return false;
  // A separator inside 8 or 6 characters is a short masked date (1/1/2024):
  // stored without it, its characters would shift and spell another date.
  for (char c : texto)
    if (ehSeparador(c)) return false;
  if (lerInteiroInicial32(texto) == 0) return false;
  // Day 01 in front of a month and year lets one set of tests serve both lengths: 022024 is tested
  // as 01022024.
  const std::string data = texto.size() == 6 ? "01" + texto : texto;
  const int32_t dia = lerInteiroInicial32(data.substr(0, 2));
  const int32_t mes = lerInteiroInicial32(data.substr(2, 2));
  const int32_t ano = lerInteiroInicial32(data.substr(4, 4));
  if (mes > 12) return false;
  if ((mes == 4 || mes == 6 || mes == 9 || mes == 11) && dia > 30) return false;
  if (dia > 31) return false;
  if (mes == 2 && dia > 29) return false;
  // Divisibility by 4 is the whole leap-year rule here.
  if (mes == 2 && ano % 4 != 0 && dia > 28) return false;
  // The tests above set only upper limits, so zeros are caught here: 00012024 fails on this line,
  // 00002024 on the next and 01002024 on the last.
  if (dia == 0 && mes != 0) return false;
  if (dia == 0 && mes == 0 && ano != 0) return false;
  if (dia != 0 && mes == 0) return false;
  return true;
}

bool TCampoData::ValorValido(const std::string& texto) const { return ValidarData(texto); }

void TCampoData::SetValor(const std::string& texto, bool comparar) {
  if (ValorValido(texto))
    TCampo::SetValor(texto, comparar);
  else
    DefinirValor(texto);
  // Runs after both branches, so an invalid text reaches the period block too, as the number
  // GetValorInteiro makes of it.
  AtualizarPeriodo();
}

size_t TCampoData::TamanhoSemMascara(std::string_view texto) const {
  size_t n = 0;
  for (char c : texto)
    if (!ehSeparador(c)) ++n;
  return n;
}

void TCampoData::CarregarTexto(std::string_view texto) {
  // A valid date has no separator, so SetValor keeps any text as it is.
  if (GetFicha().ideQv) {
    TCampo::CarregarTexto(texto);
    return;
  }
  // This path goes round SetValor, so the period block has to be refreshed separately; the text is
  // not judged until Validar.
  DefinirVista(texto);
  AtualizarPeriodo();
}

void TCampoData::AtualizarPeriodo() {
  // A field without a period block, or outside register 0000, changes nothing. The new value must
  // already be stored, since it is read back through GetValorInteiro.
  if (periodo_ == nullptr || GetRegistro() != "0000") return;
  if (GetNome() == "DT_INI")
    periodo_->DT_INI = GetValorInteiro();
  else if (GetNome() == "DT_FIM")
    periodo_->DT_FIM = GetValorInteiro();
}

void TCampoData::Validar(TListaMensagens& mensagens) {
  TCampo::Validar(mensagens);
  if (TamanhoSemMascara(GetValor()) == 0) return;
  if (!ValorValido(GetValor()))
    AdicionarErro(mensagens, "Possui valor inválido para o tipo Data. Este campo deve ser informado sem formatação.");
}

int32_t TCampoData::GetValorInteiro() const {
  // 31012024 gives 20240131, while 012024 gives the six-digit 202401, so numbers of the two forms
  // are not on one scale.
  return lerInteiro32Def(ConverterParaAnoMesDia(GetValor()), kDataInvalida);
}

int TCampoData::Comparar(const std::string& texto) const {
  // The argument stands on the left: Menor(x) asks whether x is earlier than this field.
  // Unconverted, 01022024 would sort before 31012024 although it is the later day. A month without
  // a day sorts before the full dates in it, being their prefix.
  return ConverterParaAnoMesDia(texto).compare(ConverterParaAnoMesDia(GetValor()));
}

bool TCampoData::Menor(const std::string& texto) const { return Comparar(texto) < 0; }
bool TCampoData::MenorOuIgual(const std::string& texto) const { return !(Comparar(texto) > 0); }
bool TCampoData::Maior(const std::string& texto) const { return Comparar(texto) > 0; }
bool TCampoData::MaiorOuIgual(const std::string& texto) const { return !(Comparar(texto) < 0); }
bool TCampoData::Igual(const std::string& texto) const { return Comparar(texto) == 0; }
