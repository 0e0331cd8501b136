// Register layouts as data: the descriptor of one field, the header of a
// register kind, the layout object that joins them, the helpers that write a
// descriptor row as the layout text reads, and field positions found by name
// at compile time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// The field kinds a layout declares.
enum class TTipoCampo : uint8_t { Alfa, Int, Uf, Data, Double, Cnpj, Cpf, Ie, Cep, Fone, InscMista };

// Obligation codes of the required-field rule, by the register's operation indicator.
enum TObrigatoriedade : int32_t {
  Sempre = 0,     // entry, exit and neither
  NaEntrada = 1,  // entry and neither
  NaSaida = 2,    // exit and neither
  Opcional = 3,   // never by the base rule
};

// A value-domain id, written dominio(73) in a row.
struct TDominio {
  uint8_t id;
};
constexpr TDominio dominio(uint8_t id) { return TDominio{id}; }

// One field of a register layout.
struct TDescritorCampo {
  int32_t numero;
  const char* nome;
  TTipoCampo tipo;
  uint8_t casas;     // decimal places of a decimal field
  uint8_t minimo;
  uint8_t maximo;
  int32_t obrigatoriedade;
  uint8_t dominio;   // 0 = no value domain
  const char* referenciado;  // referenced cadastre register, "" for none
  uint8_t referencia;        // reference flag; the layouts set 2 where a field refers
  const char* descricao;
  // The cadastre whose reference list receives the value as a use of its code
  // (a referring field's own cadastre), "" for none.
  const char* listaReferencias = "";
};

// The header of a register kind.
struct TCabecalhoRegistro {
  const char* codigo;
  uint16_t ordinal;
  uint8_t nivel;
  const char* bloco;
  const char* pai;
  uint8_t quantidadeCampos;
  const char* descricao;
};

// The whole layout of a register kind: header, standard fields in layout order
// and the extension fields that follow them (addressed from 1000 on).
struct TLeiauteRegistro {
  TCabecalhoRegistro cabecalho;
  std::span<const TDescritorCampo> campos;
  std::span<const TDescritorCampo> extras{};
};

// The family's layout of a register: the EFD layout at another level (and
// parent, where given), with extension fields where given.
constexpr TLeiauteRegistro estender(const TLeiauteRegistro& base, uint8_t nivel, const char* pai = nullptr,
                                    std::span<const TDescritorCampo> extras = {}) {
  TLeiauteRegistro l = base;
  l.cabecalho.nivel = nivel;
  if (pai) l.cabecalho.pai = pai;
  l.extras = extras;
  return l;
}

// Descriptor rows by field kind, in the order of the layout text: number,
// name, [decimal places,] length minimum..maximum, obligation, [domain,]
// [cadastre,] description.
namespace leiaute_detalhe {
constexpr TDescritorCampo campo(int32_t numero, const char* nome, TTipoCampo tipo, uint8_t casas, uint8_t minimo,
                                uint8_t maximo, TObrigatoriedade obrigatoriedade, uint8_t dominio,
                                const char* descricao, const char* referenciado = "", uint8_t referencia = 0,
                                const char* lista = "") {
  return TDescritorCampo{numero, nome,     tipo,       casas,     minimo, maximo, obrigatoriedade,
                         dominio, referenciado, referencia, descricao, lista};
}
}  // namespace leiaute_detalhe

constexpr TDescritorCampo texto(int32_t numero, const char* nome, uint8_t minimo, uint8_t maximo,
                                TObrigatoriedade o, const char* descricao) {
  return leiaute_detalhe::campo(numero, nome, TTipoCampo::Alfa, 0, minimo, maximo, o, 0, descricao);
}
constexpr TDescritorCampo texto(int32_t numero, const char* nome, uint8_t minimo, uint8_t maximo,
                                TObrigatoriedade o, TDominio d, const char* descricao) {
  return leiaute_detalhe::campo(numero, nome, TTipoCampo::Alfa, 0, minimo, maximo, o, d.id, descricao);
}
constexpr TDescritorCampo inteiro(int32_t numero, const char* nome, uint8_t minimo, uint8_t maximo,
                                  TObrigatoriedade o, const char* descricao) {
  return leiaute_detalhe::campo(numero, nome, TTipoCampo::Int, 0, minimo, maximo, o, 0, descricao);
}
constexpr TDescritorCampo inteiro(int32_t numero, const char* nome, uint8_t minimo, uint8_t maximo,
                                  TObrigatoriedade o, TDominio d, const char* descricao) {
  return leiaute_detalhe::campo(numero, nome, TTipoCampo::Int, 0, minimo, maximo, o, d.id, descricao);
}
constexpr TDescritorCampo decimal(int32_t numero, const char* nome, uint8_t casas, uint8_t minimo, uint8_t maximo,
                                  TObrigatoriedade o, const char* descricao) {
  return leiaute_detalhe::campo(numero, nome, TTipoCampo::Double, casas, minimo, maximo, o, 0, descricao);
}
// A state code: always two letters of the state domain.
constexpr TDescritorCampo uf(int32_t numero, const char* nome, TObrigatoriedade o, const char* descricao) {
  return leiaute_detalhe::campo(numero, nome, TTipoCampo::Uf, 0, 2, 2, o, 59, descricao);
}
// Dates, CNPJ, CPF, CPF-or-CNPJ, state registrations, postal codes, phones:
// number, name, length minimum..maximum, obligation, description.
namespace leiaute_detalhe {
template <TTipoCampo tipo>
constexpr TDescritorCampo simples(int32_t numero, const char* nome, uint8_t minimo, uint8_t maximo,
                                  TObrigatoriedade o, const char* descricao) {
  return campo(numero, nome, tipo, 0, minimo, maximo, o, 0, descricao);
}
}  // namespace leiaute_detalhe
inline constexpr auto& data = leiaute_detalhe::simples<TTipoCampo::Data>;
inline constexpr auto& cnpj = leiaute_detalhe::simples<TTipoCampo::Cnpj>;
inline constexpr auto& cpf = leiaute_detalhe::simples<TTipoCampo::Cpf>;
inline constexpr auto& cpfOuCnpj = leiaute_detalhe::simples<TTipoCampo::InscMista>;
inline constexpr auto& ie = leiaute_detalhe::simples<TTipoCampo::Ie>;
inline constexpr auto& cep = leiaute_detalhe::simples<TTipoCampo::Cep>;
inline constexpr auto& fone = leiaute_detalhe::simples<TTipoCampo::Fone>;

// A text field that refers to a cadastre: its value is looked up among the
// cadastre's keys and counts as a use of that key.
constexpr TDescritorCampo referencia(int32_t numero, const char* nome, uint8_t minimo, uint8_t maximo,
                                     TObrigatoriedade o, const char* cadastro, const char* descricao) {
  return leiaute_detalhe::campo(numero, nome, TTipoCampo::Alfa, 0, minimo, maximo, o, 0, descricao, cadastro, 2,
                                cadastro);
}
// A text field whose value only counts as a use of a cadastre's key: it names
// no referenced cadastre, so it is never looked up.
constexpr TDescritorCampo usoDeCadastro(int32_t numero, const char* nome, uint8_t minimo, uint8_t maximo,
                                        TObrigatoriedade o, const char* cadastro, const char* descricao) {
  return leiaute_detalhe::campo(numero, nome, TTipoCampo::Alfa, 0, minimo, maximo, o, 0, descricao, "", 0,
                                cadastro);
}

// Field positions by name. A name missing from the layout, or one that it
// declares twice, is no constant: the position does not build.
namespace leiaute_detalhe {
consteval int32_t indice(std::span<const TDescritorCampo> campos, std::string_view nome) {
  int32_t achado = -1;
  for (size_t i = 0; i < campos.size(); ++i) {
    if (nome != campos[i].nome) continue;
    if (achado >= 0) throw "campo declarado duas vezes no leiaute";
    achado = static_cast<int32_t>(i);
  }
  return achado;
}
}  // namespace leiaute_detalhe

// The position of a standard field (0 is REG).
consteval int32_t posicao(std::span<const TDescritorCampo> campos, std::string_view nome) {
  int32_t i = leiaute_detalhe::indice(campos, nome);
  if (i < 0) throw "campo inexistente no leiaute";
  return i;
}

// The position of a field of a whole layout: standard fields from 0, extension
// fields from 1000.
inline constexpr int32_t kPrimeiraPosicaoExtra = 1000;
consteval int32_t posicao(const TLeiauteRegistro& leiaute, std::string_view nome) {
  int32_t padrao = leiaute_detalhe::indice(leiaute.campos, nome);
  int32_t extra = leiaute_detalhe::indice(leiaute.extras, nome);
  if (padrao >= 0 && extra >= 0) throw "campo declarado duas vezes no leiaute";
  if (padrao >= 0) return padrao;
  if (extra < 0) throw "campo inexistente no leiaute";
  return kPrimeiraPosicaoExtra + extra;
}

// The cadastres whose reference lists a register's constructor takes, in the
// order of its arguments: each cadastre of the fields' reference-list column
// once, in field order (standard fields first).
inline constexpr size_t kMaximoListasReferencia = 3;
struct TCadastrosReferenciados {
  const char* codigos[kMaximoListasReferencia]{};
  size_t quantidade = 0;
};

constexpr TCadastrosReferenciados cadastrosReferenciados(const TLeiauteRegistro& leiaute) {
  TCadastrosReferenciados r;
  auto incluir = [&r](const char* codigo) {
    if (!codigo || !*codigo) return;  // most fields name none: no length is taken for them
    for (size_t k = 0; k < r.quantidade; ++k)
      if (std::string_view(r.codigos[k]) == codigo) return;
    if (r.quantidade == kMaximoListasReferencia) throw "mais cadastros referenciados que listas";
    r.codigos[r.quantidade++] = codigo;
  };
  for (const auto& c : leiaute.campos) incluir(c.listaReferencias);
  for (const auto& c : leiaute.extras) incluir(c.listaReferencias);
  return r;
}
