#include <gtest/gtest.h>

#include <random>
#include <string_view>

#include "TMensagemValidacao1.h"

namespace {

TEST(TMensagemValidacao, GuardaOTextoInteiroELeSeiscentos) {
  std::string longo(700, 'x');
  TMensagemValidacao m(1, "C100", 4, longo, "COD_ITEM", 3);
  EXPECT_EQ(m.MensagemCompleta().size(), 700u);
  EXPECT_EQ(m.GetMensagem(), std::string(600, 'x'));
  EXPECT_EQ(m.GetRegistro(), "C100");
  EXPECT_EQ(m.GetLinha(), 4);
  EXPECT_EQ(m.GetNumeroCampo(), 3);
  EXPECT_EQ(m.NomeCampo(), "COD_ITEM");
}

TEST(TMensagemValidacao, CortaTextosAcimaDaCapacidade) {
  TMensagemValidacao m(0, "C1000X", -1, std::string(1500, 'y'), std::string(80, 'n'), 1);
  EXPECT_EQ(m.GetRegistro(), "C100");
  EXPECT_EQ(m.MensagemCompleta().size(), 999u);
  EXPECT_EQ(m.NomeCampo().size(), 49u);
}

// As in the record's rooms, a NUL byte ends each text.
TEST(TMensagemValidacao, TextoTerminaNoPrimeiroNul) {
  TMensagemValidacao m(1, std::string("C1\0X", 4), 2, std::string("antes\0depois", 12), std::string("NO\0ME", 5), 1);
  EXPECT_EQ(m.GetRegistro(), "C1");
  EXPECT_EQ(m.MensagemCompleta(), "antes");
  EXPECT_EQ(m.NomeCampo(), "NO");
}

// A text past the room gives way in a path's folders, in their middle: what
// stands before the path, the file's name and the error after it stay.
TEST(TMensagemValidacao, MensagemLongaCortadaNasPastasDoCaminho) {
  const std::string fundo = "/" + std::string(300, 'a') + "/" + std::string(300, 'b') + "/";
  const struct {
    const char* caso;
    std::string texto;
    std::string inicio, fim;  // what the cut text starts and ends with
  } casos[] = {
      {"caminho entre aspas", "Não foi possível abrir arquivo '" + fundo + "ENTMV23.P01' como 'Leitura e Escrita'.",
       "Não foi possível abrir arquivo '/aaa", "bbb/ENTMV23.P01' como 'Leitura e Escrita'."},
      {"caminho colado ao texto", "Erro atualizando arquivo." + fundo + "ENTMV23.P02",
       "Erro atualizando arquivo./aaa", "bbb/ENTMV23.P02"},
      // The longest path gives first; the next one too when one is not enough.
      {"dois caminhos",
       "Diário '/" + std::string(348, 'a') + "/D.JNL' não desfeito: '/" + std::string(348, 'b') + "/X.PD' " +
           std::string(200, 'e') + " (Erro: 5).",
       "Diário '/.../D.JNL' não desfeito: '/bbb", "bbb/X.PD' " + std::string(200, 'e') + " (Erro: 5)."},
      {"sem caminho", std::string(700, 'z'), std::string(600, 'z'), ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const std::string cortado = cortarMensagem(c.texto);
    EXPECT_EQ(cortado.size(), TMensagemValidacao::kMaximoLido) << cortado;
    EXPECT_EQ(cortado.rfind(c.inicio, 0), 0u) << cortado;
    ASSERT_GE(cortado.size(), c.fim.size());
    EXPECT_EQ(cortado.substr(cortado.size() - c.fim.size()), c.fim) << cortado;
    EXPECT_EQ(cortado.find("...") == std::string::npos, c.fim.empty()) << cortado;
  }
  const std::string curto = "Arquivo '" + fundo.substr(0, 500) + "/X.PD' sem erro.";
  ASSERT_LE(curto.size(), 600u);
  EXPECT_EQ(cortarMensagem(curto), curto);
  // A path too short to give the room: the end goes as a last resort.
  const std::string pouco = "'/ab/X.PD' " + std::string(650, 'e');
  EXPECT_EQ(cortarMensagem(pouco), pouco.substr(0, 600));
}

// The cut as it was first written, one search over the whole text for every
// part it gives way: the reference the one-pass cut must agree with.
std::string cortarComoAntes(std::string texto, size_t maximo) {
  static constexpr std::string_view kCorte = "...";
  while (texto.size() > maximo) {
    size_t inicio = 0, tamanho = 0;
    for (size_t i = 0; i < texto.size();) {
      const size_t fim = std::min(texto.find_first_of("'\"", i), texto.size());
      const size_t primeira = texto.find('/', i);
      if (primeira < fim) {
        const size_t ultima = texto.rfind('/', fim - 1);
        if (ultima > primeira + 1 && ultima - primeira - 1 > tamanho) {
          inicio = primeira + 1;
          tamanho = ultima - primeira - 1;
        }
      }
      i = fim + 1;
    }
    if (tamanho <= kCorte.size()) break;
    const size_t corte = std::min(texto.size() - maximo + kCorte.size(), tamanho);
    texto.replace(inicio + (tamanho - corte) / 2, corte, kCorte);
  }
  if (texto.size() > maximo) texto.resize(maximo);
  return texto;
}

// Texts of paths, quotes and words in every mix, some of equal folder
// lengths, some with a quote left open, cut to rooms from none to past the
// text: the same text as the reference, byte for byte.
TEST(TMensagemValidacao, CorteIgualAoDeUmaBuscaPorParte) {
  std::mt19937 gerador(61);
  auto ate = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n)(gerador); };
  const std::string pedacos[] = {"/", "/", "'", "\"", "a", "bb", "/pasta", "/x/", "...", " ", "\0", "ção"};
  size_t cortados = 0;
  for (int caso = 0; caso < 2000; ++caso) {
    std::string texto;
    const size_t partes = ate(caso % 2 ? 40 : 250);
    for (size_t k = 0; k < partes; ++k) {
      const std::string& p = pedacos[ate(std::size(pedacos) - 1)];
      texto += p == "a" ? std::string(ate(30), 'a') : p;
    }
    for (size_t maximo : {size_t{0}, size_t{3}, ate(texto.size()), ate(texto.size()), texto.size(), size_t{600}}) {
      const std::string esperado = cortarComoAntes(texto, maximo);
      ASSERT_EQ(cortarMensagem(texto, maximo), esperado) << "caso " << caso << ", máximo " << maximo << ": " << texto;
      cortados += esperado != texto.substr(0, maximo);
    }
  }
  EXPECT_GT(cortados, 500u);  // the cases did reach the folders, not only the end
}

TEST(TMensagemValidacao, NomesDosTipos) {
  const std::pair<int, const char*> casos[] = {
      {0, "Advertencia"}, {1, "Erro"}, {2, "ConfirmacaoInsercao"}, {3, "NaoIdentificado"}, {-1, "NaoIdentificado"}};
  for (auto [tipo, nome] : casos) EXPECT_EQ(TMensagemValidacao(tipo, "", 0, "", "", 0).GetNomeTipo(), nome);
}

TEST(TMensagemValidacao, CompletadaPeloRegistroSemRestos) {
  TMensagemValidacao m(1, "----", -1, "t", "REG", 1);
  m.SetRegistro("C170");
  m.SetLinha(12);
  EXPECT_EQ(m.GetRegistro(), "C170");
  EXPECT_EQ(m.GetLinha(), 12);
  m.SetRegistro("AB");
  EXPECT_EQ(m.GetRegistro(), "AB");
}

TEST(TMensagemValidacao, ErroDeCampoTemRegistroELinhaPendentes) {
  TListaMensagens lista;
  adicionarErroCampo(lista, "Possui mais caracteres do que o permitido.", "NOME", 3);
  ASSERT_EQ(lista.size(), 1u);
  EXPECT_EQ(lista[0]->GetTipo(), 1);
  EXPECT_EQ(lista[0]->GetRegistro(), "----");
  EXPECT_EQ(lista[0]->GetLinha(), -1);
  EXPECT_EQ(lista[0]->GetNumeroCampo(), 3);
}

}  // namespace
