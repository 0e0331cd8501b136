// Fixed rooms of 8-bit text inside in-memory records: a longer text keeps its
// first characters and the room always keeps its terminator.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>

// Copies at most N - 1 characters and fills the rest of the room with NUL.
template <size_t N>
void copiarLimitado(std::array<char, N>& destino, const std::string& texto) {
  static_assert(N > 0);
  size_t n = std::min(texto.size(), N - 1);
  std::memcpy(destino.data(), texto.data(), n);
  std::fill(destino.begin() + static_cast<std::ptrdiff_t>(n), destino.end(), '\0');
}
