#include "TIndice1.h"

#include <string>
#include <vector>

#include "Numeros1.h"
#include "Registro1.h"
#include "TPersistencia1.h"

namespace {

// "%.<digitos>u": at least that many digits, zero-filled. A digit segment of
// length 0 still gives "0" (the RETPGTOS keys end in it).
std::string formatarSemSinal(uint32_t valor, size_t digitos) {
  std::string texto = std::to_string(valor);
  if (texto.size() < digitos) texto.insert(0, digitos - texto.size(), '0');
  return texto;
}

}  // namespace

int32_t TCampoIndice::TamanhoBytes() const {
  switch (tipo_) {
    case kByte: return 1;
    case kTexto: return tamanho_ == 0 ? 1 : tamanho_;
    case kWord:
    case kWord2: return 2;
    case kCardinal:
    case kInteiro:
    case kSingle: return 4;
    case kDouble: return 8;
    case kByteLargo: return tamanho_;
    default: return 0;
  }
}

int32_t TCampoIndice::TamanhoChave() const {
  switch (tipo_) {
    case kByte: return 2;
    case kTexto: return tamanho_ == 0 ? 1 : tamanho_;
    case kWord:
    case kWord2: return 6;
    case kCardinal:
    case kInteiro:
    case kSingle: return 11;
    case kDouble: return 8;
    case kByteLargo: return tamanho_;
    default: return 0;
  }
}

std::string TCampoIndice::TextoChave(const uint8_t* bytes) const {
  int32_t n = TamanhoBytes();
  // The segment's bytes followed by one zero byte.
  std::vector<uint8_t> copia(bytes, bytes + n);
  copia.push_back(0);
  TImagemRegistro v(copia.data(), copia.size());
  switch (tipo_) {
    case kByte: return formatarSemSinal(v.LerU8(0), 2);
    case kTexto: {
      std::string texto = v.LerTexto(0, static_cast<size_t>(n));
      texto.resize(static_cast<size_t>(n), ' ');  // "%-Ns": left-justified, blank-filled
      return texto;
    }
    case kWord:
    case kWord2: return formatarSemSinal(v.LerU16(0), 6);
    case kCardinal: return formatarSemSinal(v.LerU32(0), 11);
    case kInteiro: {
      int32_t valor = v.LerI32(0);
      // "%.11d": the sign in front of the zero-filled digits.
      uint32_t absoluto = valor < 0 ? 0u - static_cast<uint32_t>(valor) : static_cast<uint32_t>(valor);
      return (valor < 0 ? "-" : "") + formatarSemSinal(absoluto, 11);
    }
    case kSingle: return formatarDecimalGeral(static_cast<double>(v.LerFloat(0)));
    case kDouble: return formatarDecimalGeral(v.LerDouble(0));
    case kByteLargo: return formatarSemSinal(v.LerU8(0), tamanho_);
    default: return std::string();
  }
}

void TIndice::AdicionarCampo(int32_t posicao, int32_t tipo, uint16_t tamanho) {
  campos_.push_back(std::make_unique<TCampoIndice>(posicao, tipo, tamanho));
  tamanhoChave_ += campos_.back()->TamanhoChave();
}

void adicionarIndices(TPersistencia& tabela, const TDefinicaoTabela& definicao) {
  for (const TDefinicaoIndice& d : definicao.indices) {
    auto* indice = new TIndice(d.numero);
    for (const TSegmentoIndice& s : d.segmentos) indice->AdicionarCampo(s.posicao, s.tipo, s.tamanho);
    indice->SetSemNormalizacao(d.semNormalizacao);
    tabela.AdicionarIndice(indice);
  }
  tabela.SelecionarIndice(definicao.indicePadrao);
}
