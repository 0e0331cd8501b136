// The keys of Config.ini, one row each: its section and name, what a
// Config.ini the service creates holds, what a read takes when the key is
// missing, and what a value must be to be taken (with the words of the line
// a value not taken gets). The reads, the file the service creates and the
// lines about the file all go by this table; a read names its key by
// chaveConfiguracao(section, name), which does not build for a key not in it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string_view>

// What a value must be to be taken.
enum class TValorChave : uint8_t {
  Texto,    // any text, as it is
  SimNao,   // "sim" or "nao" in any letter case; an empty one counts as `senao`, without a word
  Inteiro,  // a whole number from `minimo` to `maximo`; an empty one takes the default, without a word
  // An IPv4 address in dotted form, as the socket takes it (a name is not
  // resolved); an empty one as it is, without a word.
  EnderecoIpv4,
};

struct TChaveConfiguracao {
  const char* secao;
  const char* nome;
  const char* escrito;  // what a Config.ini the service creates holds; nullptr: not written
  const char* padrao;   // what a read takes when the key is missing
  TValorChave valor;
  bool senao;              // SimNao: what an empty value, or one not taken, counts as
  int32_t minimo, maximo;  // Inteiro
  const char* motivo;      // Inteiro, EnderecoIpv4: why a value is not taken, in its line
};

namespace chaves_detalhe {
inline constexpr const char* kNaoEscrito = nullptr;
inline constexpr int32_t kSemLimite = std::numeric_limits<int32_t>::max();

constexpr TChaveConfiguracao texto(const char* secao, const char* nome, const char* escrito, const char* padrao) {
  return {secao, nome, escrito, padrao, TValorChave::Texto, false, 0, 0, ""};
}
constexpr TChaveConfiguracao simNao(const char* secao, const char* nome, const char* escrito, const char* padrao,
                                    bool senao) {
  return {secao, nome, escrito, padrao, TValorChave::SimNao, senao, 0, 0, ""};
}
constexpr TChaveConfiguracao inteiro(const char* secao, const char* nome, const char* escrito, const char* padrao,
                                     int32_t minimo, int32_t maximo, const char* motivo) {
  return {secao, nome, escrito, padrao, TValorChave::Inteiro, false, minimo, maximo, motivo};
}
constexpr TChaveConfiguracao enderecoIpv4(const char* secao, const char* nome, const char* escrito, const char* padrao,
                                          const char* motivo) {
  return {secao, nome, escrito, padrao, TValorChave::EnderecoIpv4, false, 0, 0, motivo};
}
}  // namespace chaves_detalhe

// In the order the lines about the file name them; the keys written, in the
// order a new Config.ini has them.
inline constexpr TChaveConfiguracao kChavesConfiguracao[] = {
    chaves_detalhe::texto("EMPRESA", "Cnpj", "", ""),
    chaves_detalhe::texto("EMPRESA", "Software", "", "KESH"),
    // The one participant spared the ICMS-by-rate check.
    chaves_detalhe::texto("EMPRESA", "CnpjExcecaoIcms", chaves_detalhe::kNaoEscrito, ""),
    chaves_detalhe::enderecoIpv4("SOCKET", "Endereco", "", "",
                                 "não é um endereço IPv4 na forma 192.168.0.10 (um nome não é resolvido)"),
    chaves_detalhe::inteiro("SOCKET", "Porta", "", "80", 1, 65535, "não é um número de porta, de 1 a 65535"),
    chaves_detalhe::simNao("SOCKET", "Enviar", "", "sim", false),
    // A timer of 0 or less would never fire, and no cycle would ever run.
    chaves_detalhe::inteiro("TEMPO", "Intervalo", "", "10000", 1, chaves_detalhe::kSemLimite,
                            "não é um número positivo de milissegundos"),
    // A present key starts the integrator unless it is "nao".
    chaves_detalhe::simNao("GERAL", "IniciarGaro", "nao", "nao", true),
    chaves_detalhe::inteiro("GERAL", "TamanhoMaximoArquivoMB", chaves_detalhe::kNaoEscrito, "512", 1,
                            chaves_detalhe::kSemLimite, "não é um número positivo de MB"),
    chaves_detalhe::inteiro("GERAL", "EsperaArquivoSegundos", chaves_detalhe::kNaoEscrito, "5", 0,
                            chaves_detalhe::kSemLimite, "não é um número inteiro de segundos, 0 ou mais"),
    chaves_detalhe::simNao("TULK", "Enviar", chaves_detalhe::kNaoEscrito, "nao", false),
    chaves_detalhe::texto("TULK", "PortaBanco", chaves_detalhe::kNaoEscrito, ""),
    chaves_detalhe::simNao("TULK", "Monitorar", chaves_detalhe::kNaoEscrito, "nao", true),
};

// The row of a key. A key missing from the table, or one it declares twice, does not build.
consteval const TChaveConfiguracao& chaveConfiguracao(std::string_view secao, std::string_view nome) {
  // By index, not by pointer: the sanitizer build cannot compare a table row's
  // address with null at compile time.
  constexpr size_t kNenhuma = std::size(kChavesConfiguracao);
  size_t achada = kNenhuma;
  for (size_t i = 0; i < std::size(kChavesConfiguracao); ++i) {
    const TChaveConfiguracao& c = kChavesConfiguracao[i];
    if (secao != c.secao || nome != c.nome) continue;
    if (achada != kNenhuma) throw "chave declarada duas vezes";
    achada = i;
  }
  if (achada == kNenhuma) throw "chave que Config.ini não tem";
  return kChavesConfiguracao[achada];
}

// The default of a whole-number key as a number; a default its own check would refuse does not build.
consteval int32_t padraoInteiro(const TChaveConfiguracao& c) {
  if (c.valor != TValorChave::Inteiro || *c.padrao == '\0') throw "chave sem padrão inteiro";
  int64_t n = 0;
  for (const char* p = c.padrao; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') throw "padrão que não é um número";
    n = n * 10 + (*p - '0');
  }
  if (n < c.minimo || n > c.maximo) throw "padrão fora dos limites da chave";
  return static_cast<int32_t>(n);
}
