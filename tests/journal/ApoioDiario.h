// What the journal's tests of a booking and of its playback share: a folder
// of a few tables, one booking's kinds of change over it, and its snapshot.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Ambiente1.h"
#include "Apoio.h"
#include "Arquivos1.h"
#include "Diario1.h"

namespace apoio_diario {

using A = TAcessoArquivo;
using C = TCompartilhamento;

inline std::map<std::string, std::string> retrato(const std::string& pasta) {
  return retratoPasta(pasta, TDiario::kNomeArquivo);
}

inline void gravar(const std::string& caminho, const std::string& conteudo) {
  TArquivoCompartilhado a;
  ASSERT_TRUE(a.Abrir(caminho, A::LeituraEscrita, C::Exclusivo, true));
  ASSERT_TRUE(a.Truncar(0));
  ASSERT_TRUE(a.EscreverTudo(conteudo.data(), conteudo.size()));
}

// One booking's kinds of change: a record rewritten in place, records
// appended, an index written over and cut shorter, a file created, one removed.
inline void alterar(const std::string& pasta) {
  TArquivoCompartilhado t;
  if (!t.Abrir(pasta + "T.PD", A::LeituraEscrita, C::NegarEscrita, false)) return;
  t.Posicionar(4);
  t.Escrever("XXXX", 4);
  t.PosicionarFim();
  t.Escrever("novo1", 5);
  t.Escrever("novo2", 5);
  t.Posicionar(2);
  t.Escrever("YYYYYY", 6);  // overlaps the first rewrite
  TArquivoCompartilhado i;
  if (!i.Abrir(pasta + "T.P01", A::LeituraEscrita, C::NegarEscrita, true)) return;
  i.Escrever("ab", 2);
  i.Truncar(2);
  TArquivoCompartilhado n;
  if (!n.Abrir(pasta + "NOVO.PD", A::Escrita, C::Exclusivo, true)) return;
  n.Escrever("criado", 6);
  excluirArquivo(pasta + "T.PE");
}

// One fixture for the suite across its files: gtest wants the same class.
class Diario : public ::testing::Test {
 protected:
  void SetUp() override {
    // The journal rests beside the program: here, a folder of the test's own.
    ambienteSistema().SetCaminhoExecutavel(programa.Texto() + "/servico");
    raiz = pasta.Texto() + "/";
    gravar(raiz + "T.PD", "0123456789abcdef");
    gravar(raiz + "T.P01", "indice-antigo");
    gravar(raiz + "T.PE", "pendente");
    gravar(raiz + "FORA.TXT", "fora");
    antes = retrato(raiz);
  }
  void TearDown() override { ambienteSistema().SetCaminhoExecutavel(""); }
  PastaTemporaria programa;
  PastaTemporaria pasta;
  std::string raiz;
  std::map<std::string, std::string> antes;
};

}  // namespace apoio_diario

using namespace apoio_diario;
