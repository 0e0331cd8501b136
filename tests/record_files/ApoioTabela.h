// Helpers of the record-file tests: a small table on a temporary folder, its
// record images, a counting sleeper and the log of the test program.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "Apoio.h"
#include "Arquivos1.h"
#include "Registro1.h"
#include "RegistroKesh.h"
#include "Relogio1.h"
#include "Sistema1.h"

// A file as the program reads it: with the changes a booking's journal holds
// of it until the booking's end (the disk keeps the file as it was till then).
inline std::string lerComoOPrograma(const std::string& caminho) {
  TArquivoCompartilhado a;
  if (!a.Abrir(caminho, TAcessoArquivo::Leitura, TCompartilhamento::Livre, false)) return lerArquivo(caminho);
  std::string d(static_cast<size_t>(std::max<int64_t>(a.Tamanho(), 0)), '\0');
  d.resize(static_cast<size_t>(std::max<int64_t>(a.LerEm(0, d.data(), d.size()), 0)));
  return d;
}
#include "TPersistencia1.h"

namespace apoio_tabela {

// Record of the test table: '*', deleted flag, u32 code at 2, text of 10 at 6
// (which may fill its room), a byte at 16, '*' at the end.
constexpr int32_t kTamanho = 20;
constexpr TCampoU32 kCodigo = depois<TCampoU32>(moldura::kFlagExcluido);
constexpr TCampoTexto kTexto = depois(kCodigo, 10, TRegraTexto::PodeEncher);
constexpr size_t kLarguraTexto = kTexto.largura;
constexpr TCampoU8 kByte = depois<TCampoU8>(kTexto);
static_assert(leiauteValido(kTamanho, {moldura::kInicio, moldura::kFlagExcluido, kCodigo, kTexto, kByte,
                                       moldura::fim(kTamanho)}));

inline std::vector<uint8_t> registro(uint32_t codigo, const std::string& texto, uint8_t byte = 0) {
  return registroKesh(kTamanho, {{kCodigo, codigo}, {kTexto, texto}, {kByte, byte}});
}

inline uint32_t codigoDe(std::span<const uint8_t> r) { return TVisaoRegistro(r).LerU32(kCodigo); }

inline std::vector<std::string> erros(const TPersistencia& t) {
  std::vector<std::string> textos;
  if (const TStringList* l = t.GetErros())
    for (int i = 0; i < l->Count(); ++i) textos.push_back(l->Strings(i));
  return textos;
}

// A table with index 1 on the code, index 2 on the text (normalised) and
// index 3 on the text and the byte (upper-cased only); index 1 selected.
class TabelaTeste : public TPersistencia {
 public:
  explicit TabelaTeste(const std::string& pasta, const std::string& nome = "TESTE")
      : TPersistencia(pasta, nome, kTamanho) {
    auto* codigo = new TIndice(1);
    codigo->AdicionarCampo(static_cast<int32_t>(kCodigo), TCampoIndice::kCardinal, 0);
    AdicionarIndice(codigo);
    auto* texto = new TIndice(2);
    texto->AdicionarCampo(static_cast<int32_t>(kTexto), TCampoIndice::kTexto, kLarguraTexto);
    AdicionarIndice(texto);
    auto* bruto = new TIndice(3);
    bruto->AdicionarCampo(static_cast<int32_t>(kTexto), TCampoIndice::kTexto, kLarguraTexto);
    bruto->AdicionarCampo(static_cast<int32_t>(kByte), TCampoIndice::kByte, 0);
    bruto->SetSemNormalizacao(1);
    AdicionarIndice(bruto);
    SelecionarIndice(1);
  }
};

// Counts the waits instead of sleeping; installs itself while it lives.
class SonoContado : public ISono {
 public:
  SonoContado() { ambienteSistema().SetSono(this); }
  ~SonoContado() override { ambienteSistema().SetSono(nullptr); }
  void Dormir(int ms) override { esperas.push_back(ms); }
  std::vector<int> esperas;
};

// A temporary folder with its path ending in the separator, and the log of
// the program placed in it.
class TesteTabela : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(pasta_.Caminho() / "Bin");
    ambienteSistema().SetCaminhoExecutavel(pasta_.Texto() + "/Bin/servico");
  }
  void TearDown() override { ambienteSistema().SetCaminhoExecutavel(""); }
  std::string Pasta() const { return pasta_.Texto() + "/"; }
  std::string Log() const { return lerArquivo(pasta_.Texto() + "/Bin/Logservico.txt"); }
  std::vector<uint32_t> Entradas(const std::string& arquivo) const {
    std::string d = lerComoOPrograma(Pasta() + arquivo);
    std::vector<uint32_t> e(d.size() / 4);
    if (!e.empty()) std::memcpy(e.data(), d.data(), e.size() * 4);  // the test host is little-endian
    return e;
  }
  PastaTemporaria pasta_;
  RelogioFixo relogio_{{2025, 3, 4, 10, 20, 30, 0}};
};

}  // namespace apoio_tabela
