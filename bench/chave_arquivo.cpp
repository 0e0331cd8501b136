// The file key against the raw read and split of the same import file: a
// file of about 32 MB of bookkeeping lines in a temporary folder under /tmp.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Arquivos1.h"
#include "Rapido.h"
#include "ChaveArquivo1.h"
#include "SHA11.h"

namespace {

const TPalavrasChave kPalavras{"TSTE", "PALAVRA_FIX"};

struct ArquivoTeste {
  ArquivoTeste() {
    char modelo[] = "/tmp/vorx_bench_chave_XXXXXX";
    pasta = mkdtemp(modelo);
    caminho = pasta + "/ARQUIVO.TXT";
    std::vector<std::string> originais;
    std::string texto;
    for (int i = 0; texto.size() < seRapido(1u << 20, 32u << 20); ++i) {
      std::string linha = "|C170|" + std::to_string(i % 999 + 1) + "|PROD" + std::to_string(i) +
                          "|PRODUTO DE TESTE COM DESCRICAO|10,000|UN|1234,56|0,00|0|000|5102|001|1234,56|18,00|222,22|";
      texto += linha + "\r\n";
      originais.push_back(std::move(linha));
    }
    texto += gerarChaveArquivo(textoDaChave(originais), kPalavras) + "\r\n";
    gravar(texto);
    bytes = static_cast<int64_t>(texto.size());
    separarLinhaChave(ler(), linhas, chave);
  }
  ~ArquivoTeste() { std::filesystem::remove_all(pasta); }
  void gravar(const std::string& texto) const {
    TArquivoCompartilhado f;
    f.Abrir(caminho, TAcessoArquivo::Escrita, TCompartilhamento::Exclusivo, true);
    f.Truncar(0);
    f.EscreverTudo(texto.data(), texto.size());
  }
  std::string ler() const {
    TArquivoCompartilhado f;
    f.Abrir(caminho, TAcessoArquivo::Leitura, TCompartilhamento::NegarEscrita, false);
    std::string texto(static_cast<size_t>(f.Tamanho()), '\0');
    f.Ler(texto.data(), texto.size());
    return texto;
  }
  std::string pasta, caminho;
  int64_t bytes = 0;
  std::vector<std::string> linhas;  // as read back and split, the key line taken off
  std::string chave;
};

ArquivoTeste& arquivo() {
  static ArquivoTeste a;
  return a;
}

// What the service does before any key: the file read whole and split into lines.
void BM_LerEDividir(benchmark::State& state) {
  ArquivoTeste& a = arquivo();
  std::vector<std::string> linhas;
  std::string chave;
  for (auto _ : state) {
    benchmark::DoNotOptimize(separarLinhaChave(a.ler(), linhas, chave));
  }
  state.SetBytesProcessed(state.iterations() * a.bytes);
}

// The key check over the lines already split.
void BM_VerificarChave(benchmark::State& state) {
  ArquivoTeste& a = arquivo();
  bool ok = true;
  for (auto _ : state) ok = ok && verificarChaveArquivo(a.linhas, a.chave, kPalavras);
  if (!ok) state.SkipWithError("the key did not match");
  state.SetBytesProcessed(state.iterations() * a.bytes);
}

// The key of the lines joined into one text first, as a producer computes it.
void BM_ChaveDoTextoUnido(benchmark::State& state) {
  ArquivoTeste& a = arquivo();
  for (auto _ : state) benchmark::DoNotOptimize(gerarChaveArquivo(textoDaChave(a.linhas), kPalavras));
  state.SetBytesProcessed(state.iterations() * a.bytes);
}

// For comparison: the same text joined and fed to SHA-1 one byte per call.
void BM_ChaveByteAByte(benchmark::State& state) {
  ArquivoTeste& a = arquivo();
  for (auto _ : state) {
    const std::string texto = textoDaChave(a.linhas);
    SHA1 sha;
    for (char c : texto) {
      unsigned char byte = static_cast<unsigned char>(c);
      sha.Input(&byte, 1);
    }
    std::array<uint32_t, 5> resumo{};
    benchmark::DoNotOptimize(sha.Result(resumo));
  }
  state.SetBytesProcessed(state.iterations() * a.bytes);
}

BENCHMARK(BM_LerEDividir)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerificarChave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChaveDoTextoUnido)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChaveByteAByte)->Unit(benchmark::kMillisecond);

}  // namespace
