#include "Registro1.h"

#include <bit>
#include <cstring>

namespace {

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

void TImagemRegistro::verificar(size_t posicao, size_t largura) const {
  if (posicao > tamanho_ || largura > tamanho_ - posicao) throw EForaDoRegistro(posicao, largura, tamanho_);
}

template <typename T>
T TImagemRegistro::ler(size_t posicao) const {
  verificar(posicao, sizeof(T));
  T v;
  std::memcpy(&v, dados_ + posicao, sizeof(T));
  return trocarSeGrande(v);
}

template <typename T>
void TImagemRegistro::gravar(size_t posicao, T valor) {
  verificar(posicao, sizeof(T));
  valor = trocarSeGrande(valor);
  std::memcpy(dados_ + posicao, &valor, sizeof(T));
}

float TImagemRegistro::LerFloat(size_t posicao) const { return std::bit_cast<float>(ler<uint32_t>(posicao)); }
double TImagemRegistro::LerDouble(size_t posicao) const { return std::bit_cast<double>(ler<uint64_t>(posicao)); }
void TImagemRegistro::GravarFloat(size_t posicao, float valor) { gravar(posicao, std::bit_cast<uint32_t>(valor)); }
void TImagemRegistro::GravarDouble(size_t posicao, double valor) {
  gravar(posicao, std::bit_cast<uint64_t>(valor));
}

std::string TImagemRegistro::LerTexto(size_t posicao, size_t largura) const {
  verificar(posicao, largura);
  const uint8_t* inicio = dados_ + posicao;
  const void* nul = std::memchr(inicio, 0, largura);
  size_t n = nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - inicio) : largura;
  return std::string(reinterpret_cast<const char*>(inicio), n);
}

void TImagemRegistro::GravarTexto(size_t posicao, size_t largura, const std::string& texto) {
  verificar(posicao, largura);
  size_t n = texto.size() < largura ? texto.size() : largura;
  if (n) std::memcpy(dados_ + posicao, texto.data(), n);
  if (largura > n) std::memset(dados_ + posicao + n, 0, largura - n);
}

template uint8_t TImagemRegistro::ler<uint8_t>(size_t) const;
template uint16_t TImagemRegistro::ler<uint16_t>(size_t) const;
template uint32_t TImagemRegistro::ler<uint32_t>(size_t) const;
template uint64_t TImagemRegistro::ler<uint64_t>(size_t) const;
template void TImagemRegistro::gravar<uint8_t>(size_t, uint8_t);
template void TImagemRegistro::gravar<uint16_t>(size_t, uint16_t);
template void TImagemRegistro::gravar<uint32_t>(size_t, uint32_t);
template void TImagemRegistro::gravar<uint64_t>(size_t, uint64_t);
