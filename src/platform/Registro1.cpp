/*
 * Moves numbers and texts between a caller's record buffer and program values. Reads and writes
 * check their room against the record's size first and throw EForaDoRegistro when it does not fit,
 * before a byte is touched. Numbers then pass through one byte-order step, floating-point ones as
 * the unsigned integer with the same bits. Neither view owns the buffer, so it must outlive them.
 */
#include "Registro1.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// Its own inverse, so reading and writing share it: a big-endian host turns 0x1234 into 0x3412, a
// little-endian one changes nothing.
template <typename T>
T trocarSeGrande(T v) {
  if constexpr (std::endian::native == std::endian::big && sizeof(T) > 1) {
    T r = 0;
    for (size_t i = 0; i < sizeof(T); ++i) r = static_cast<T>((r << 8) | ((v >> (8 * i)) & 0xFF));
    return r;
  }
  return v;
}

}  // namespace

EForaDoRegistro::EForaDoRegistro(size_t posicao, size_t largura, size_t tamanho)
    : Exception("Campo fora do registro: posição " + std::to_string(posicao) + ", largura " +
                std::to_string(largura) + ", registro de " + std::to_string(tamanho) + " bytes.") {}

void TVisaoRegistro::verificar(size_t posicao, size_t largura) const {
  // The offset is tested first so that the subtraction cannot wrap; adding offset and width could
  // overflow. In a 10-byte record, offset 8 with width 4 throws, since 4 > 2.
  if (posicao > tamanho_ || largura > tamanho_ - posicao) throw EForaDoRegistro(posicao, largura, tamanho_);
}

template <typename T>
T TVisaoRegistro::ler(size_t posicao) const {
  verificar(posicao, sizeof(T));
  T v;
  // Copied bytewise because a field's offset need not be aligned for T.
  std::memcpy(&v, dados_ + posicao, sizeof(T));
  return trocarSeGrande(v);
}

template <typename T>
void TImagemRegistro::gravar(size_t posicao, T valor) {
  verificar(posicao, sizeof(T));
  valor = trocarSeGrande(valor);
  std::memcpy(dados_ + posicao, &valor, sizeof(T));
}

float TVisaoRegistro::LerFloat(size_t posicao) const { return std::bit_cast<float>(ler<uint32_t>(posicao)); }
double TVisaoRegistro::LerDouble(size_t posicao) const { return std::bit_cast<double>(ler<uint64_t>(posicao)); }
void TImagemRegistro::GravarFloat(size_t posicao, float valor) { gravar(posicao, std::bit_cast<uint32_t>(valor)); }
void TImagemRegistro::GravarDouble(size_t posicao, double valor) {
  gravar(posicao, std::bit_cast<uint64_t>(valor));
}
std::string TVisaoRegistro::LerTexto(size_t posicao, size_t largura) const {
  verificar(posicao, largura);
  const uint8_t* inicio = dados_ + posicao;
  const void* nul = std::memchr(inicio, 0, largura);
  size_t n = nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - inicio) : largura;
  return std::string(reinterpret_cast<const char*>(inicio), n);
}

std::string TVisaoRegistro::LerTextoAteFim(size_t posicao) const {
  // A start at or past the end gives an empty text, not an exception.
  if (posicao >= tamanho_) return std::string();
  return LerTexto(posicao, tamanho_ - posicao);
}

void TImagemRegistro::GravarTexto(size_t posicao, size_t largura, const std::string& texto) {
  verificar(posicao, largura);
  size_t n = texto.size() < largura ? texto.size() : largura;
  if (n) std::memcpy(dados_ + posicao, texto.data(), n);
  // Clears the whole remainder, where Texto writes a single NUL.
  if (largura > n) std::memset(dados_ + posicao + n, 0, largura - n);
}

void TImagemRegistro::Texto(const TCampoTexto& campo, const std::string& texto, size_t maximo) {
  verificar(campo.posicao, campo.largura);
  // A Terminado room of 10 keeps at most 9 characters, a PodeEncher one 10.
  const size_t n = std::min({texto.size(), maximo, campo.MaximoTexto()});
  if (n) std::memcpy(dados_ + campo.posicao, texto.data(), n);
  // A filled room gets no NUL: it would land on the byte after the field.
  if (n < campo.largura) dados_[campo.posicao + n] = 0;
}

void TImagemRegistro::Limpar(const TCampoRegistro& campo) {
  verificar(campo.posicao, campo.largura);
  std::memset(dados_ + campo.posicao, 0, campo.largura);
}

void TImagemRegistro::Emoldurar() {
  const size_t tamanho = Tamanho();
  // Rejects an empty record before its size minus 1 wraps around.
  verificar(0, 2);
  dados_[moldura::kInicio.posicao] = moldura::kMarca;
  dados_[moldura::kFlagExcluido.posicao] = 0;
  dados_[moldura::fim(tamanho).posicao] = moldura::kMarca;
}

void TImagemRegistro::Novo(bool excluido) {
  verificar(0, 2);
  std::memset(dados_, 0, Tamanho());
  Emoldurar();
  // Must follow Emoldurar, which resets the flag to 0.
  if (excluido) dados_[moldura::kFlagExcluido.posicao] = moldura::kExcluido;
}

std::vector<uint8_t> registroNovo(size_t tamanho, bool excluido) {
  std::vector<uint8_t> r(tamanho, 0);
  TImagemRegistro(r).Novo(excluido);
  return r;
}

void verificarTamanhoRegistro(size_t tamanhoBuffer, size_t tamanhoRegistro) {
  if (tamanhoBuffer != tamanhoRegistro)
    throw ETamanhoRegistro("Registro de " + std::to_string(tamanhoBuffer) + " bytes onde a tabela tem " +
                           std::to_string(tamanhoRegistro) + " bytes.");
}

// The header's inline methods use these templates from other sources, while the bodies are here: a
// new width needs its own line or fails to link.
template uint8_t TVisaoRegistro::ler<uint8_t>(size_t) const;
template uint16_t TVisaoRegistro::ler<uint16_t>(size_t) const;
template uint32_t TVisaoRegistro::ler<uint32_t>(size_t) const;
template uint64_t TVisaoRegistro::ler<uint64_t>(size_t) const;
template void TImagemRegistro::gravar<uint8_t>(size_t, uint8_t);
template void TImagemRegistro::gravar<uint16_t>(size_t, uint16_t);
template void TImagemRegistro::gravar<uint32_t>(size_t, uint32_t);
template void TImagemRegistro::gravar<uint64_t>(size_t, uint64_t);
