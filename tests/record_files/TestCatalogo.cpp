// Tests of the table catalogue: every table class builds the indexes of its
// file, and searches on a unit table and the supplier table work end to end.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "ApoioTabela.h"
#include "Registro1.h"
#include "RegistroKesh.h"
#include "TCatalogoTabelas1.h"
#include "TPersistenciaFornecedor1.h"

using namespace apoio_tabela;

namespace {

// One part of a key: where the field starts in the record, its type code and its size. Size stays
// 0 when the text gives just two numbers, so "2:3" becomes {2, 3, 0} and "6:1:10" becomes {6, 1,
// 10}.
struct Segmento {
  int32_t posicao, tipo, tamanho;
};
// One index as the catalogue text describes it. The order of segmentos matters, because the key is
// their texts joined in that order; largura is the total key width the test compares with the sum
// over the segments, and bruto marks an index whose keys are not normalised.
struct Indice {
  uint16_t numero;
  std::vector<Segmento> segmentos;
  int32_t largura;
  bool bruto;
};

// Reads the digits at the start of s and stops at the first other character. from_chars leaves v
// untouched when it finds no number or the number overflows, so -1 means unreadable; leading
// blanks are not skipped, so callers must cut the text exactly.
int32_t numero(const std::string& s) {
  int32_t v = -1;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

// Splits s at each sep and keeps empty parts. Text without a separator comes back whole as the one
// part, which is how an index of a single segment passes through the same loop as the others. sep
// must not be empty: it would be found at i again and the loop would not end.
std::vector<std::string> partir(const std::string& s, const std::string& sep) {
  std::vector<std::string> partes;
  size_t i = 0;
  for (size_t p; (p = s.find(sep, i)) != std::string::npos; i = p + sep.size()) partes.push_back(s.substr(i, p - i));
  partes.push_back(s.substr(i));
  return partes;
}

// "1 = 2:3 + 6:1:10 (W 21), bruto; 2 = ..." as written in the table notes.
std::vector<Indice> lerIndices(const std::string& texto) {
  std::vector<Indice> indices;
  // Splitting on "; " leaves ", bruto" inside the item it belongs to, so the flag is looked for
  // item by item.
  for (const std::string& item : partir(texto, "; ")) {
    Indice ind{};
    // Both marks must be present, since the cuts below are measured from them. In "1 = 2:3 (W 11)"
    // igual is 1 and w is 7: the number is the text before 1, the width is the 2 characters from
    // 11 on, and the segments are the 3 characters from 4 on, "2:3".
    size_t igual = item.find(" = "), w = item.find(" (W ");
    ind.numero = static_cast<uint16_t>(numero(item.substr(0, igual)));
    ind.largura = numero(item.substr(w + 4, item.find(')', w) - w - 4));
    ind.bruto = item.find(", bruto") != std::string::npos;
    for (const std::string& seg : partir(item.substr(igual + 3, w - igual - 3), " + ")) {
      auto p = partir(seg, ":");
      // The third number is optional, as some field types are listed without a size; 0 stands in
      // for it and is passed on to TCampoIndice as it is.
      ind.segmentos.push_back({numero(p[0]), numero(p[1]), p.size() > 2 ? numero(p[2]) : 0});
    }
    indices.push_back(ind);
  }
  return indices;
}

using Fabrica = std::function<std::unique_ptr<TPersistencia>(const std::string&, const std::string&, int32_t)>;

// One row of the catalogue: what the test expects of a class and how to build it. padrao is the
// number of the index selected right after construction. comCaches is the expectation written by
// hand, comCachesDaClasse the value taken from the class, kept apart so that the test can compare
// them.
struct Caso {
  const char* classe;
  bool comCaches;
  const char* indices;
  uint16_t padrao;
  int32_t tamanho;
  Fabrica criar;
  bool comCachesDaClasse;
};

// A table of one file takes its record size from its layout and refuses
// another; the others are given the size of the file they open.
template <typename T>
Caso caso(const char* classe, bool comCaches, const char* indices, uint16_t padrao, int32_t tamanho) {
  // Captures nothing, so it can be kept in the row and called later with a folder, a table name
  // and a record size. The checks inside run on each call and do not stop it: the table is still
  // returned when one of them fails.
  Fabrica criar = [](const std::string& p, const std::string& n, int32_t r) -> std::unique_ptr<TPersistencia> {
    // Decided at compile time for each T, because a class without the two-text constructor could
    // not compile the lines inside.
    if constexpr (std::is_constructible_v<T, std::string, std::string>) {
      EXPECT_EQ(T(p, n).GetTamanhoRegistro(), r) << n;
      EXPECT_THROW(T(p, n, r + 1), ETamanhoRegistro) << n;
    }
    return std::make_unique<T>(p, n, r);
  };
  return {classe, comCaches, indices, padrao, tamanho, criar, T::kComCaches};
}

// Letters in no short period, so that a segment at a wrong position gives
// another key text.
std::vector<uint8_t> padrao(int32_t tamanho) {
  // Fills the record from a fixed seed, so the same size gives the same bytes on each run. The
  // unsigned product wraps at 32 bits by definition, and the letter is taken from bit 16 up
  // because the low bits of such a generator repeat quickly. The first step gives 54236 after the
  // shift, a multiple of 26, hence 'A'.
  std::vector<uint8_t> r(static_cast<size_t>(tamanho));
  uint32_t x = 12345;
  for (auto& b : r) {
    x = x * 1103515245u + 12345u;
    b = static_cast<uint8_t>('A' + (x >> 16) % 26);
  }
  return r;
}

// The key an index gives for the record, built segment by segment.
std::string chaveEsperada(const Indice& ind, const std::vector<uint8_t>& r) {
  // Each field gets a pointer already moved to its position, so every segment must lie inside r.
  // The text of one field comes from TCampoIndice itself: comparing with this key checks which
  // fields an index takes and in what order, and is no independent check of how a field is turned
  // into text.
  std::string chave;
  for (const Segmento& s : ind.segmentos)
    chave += TCampoIndice(s.posicao, s.tipo, static_cast<uint16_t>(s.tamanho)).TextoChave(r.data() + s.posicao);
  return chave;
}

// Built on the first call and kept for the whole run, so the returned reference stays valid and
// the tests share one list. Index numbers may have gaps and need not be in rising order, as in
// TPersistenciaEntrada with 1, 3, 2, 6.
const std::vector<Caso>& casos() {
  static const std::vector<Caso> lista = {
      caso<TPersistenciaAjusteIcms>("TPersistenciaAjusteIcms", true, "1 = 2:3 (W 11); 3 = 6:3 (W 11)", 1, 253),
      caso<TPersistenciaBico>("TPersistenciaBico", false, "1 = 2:3 + 6:3 (W 22); 2 = 2:3 (W 11)", 2, 124),
      caso<TPersistenciaBomba>("TPersistenciaBomba", false, "1 = 6:1:40 (W 40); 2 = 2:3 (W 11)", 1, 260),
      caso<TPersistenciaCheckArquivo>("TPersistenciaCheckArquivo", false, "1 = 2:1:256 (W 256)", 1, 284),
      caso<TPersistenciaCliente>("TPersistenciaCliente", true,
                                 "1 = 6:1:111 (W 111); 2 = 228:1:20 (W 20); 3 = 248:1:17 (W 17); 4 = 265:1:20 (W 20); "
                                 "5 = 893:1:18 (W 18); 6 = 756:1:5 (W 5)",
                                 2, 1926),
      caso<TPersistenciaCupomFiscalReferenciado>("TPersistenciaCupomFiscalReferenciado", true, "1 = 2:4 (W 11)", 1,
                                                 128),
      caso<TPersistenciaDetLancamentoComum>("TPersistenciaDetLancamentoComum", true, "1 = 2:3 (W 11)", 1, 79),
      caso<TPersistenciaDetalItemEntrada>("TPersistenciaDetalItemEntrada", true, "1 = 2:3 (W 11); 2 = 2:3 + 6:2 (W 17)",
                                          1, 246),
      caso<TPersistenciaDetalItemEntradaSped>("TPersistenciaDetalItemEntradaSped", true,
                                              "1 = 2:3 (W 11); 2 = 8:3 (W 11)", 1, 328),
      caso<TPersistenciaDetalItemSaida>("TPersistenciaDetalItemSaida", false, "1 = 2:3 (W 11); 2 = 167:1:3 + 6:2 (W 9)",
                                        1, 246),
      caso<TPersistenciaDetalItemSaidaSped>("TPersistenciaDetalItemSaidaSped", true,
                                            "1 = 2:3 (W 11); 2 = 6:3 (W 11); 3 = 12:3 (W 11)", 1, 331),
      caso<TPersistenciaDetalItemServico>("TPersistenciaDetalItemServico", true,
                                          "1 = 2:1:10 (W 10); 2 = 13:3 + 2:1:10 (W 21)", 1, 203),
      caso<TPersistenciaDocArrecadacaoReferenciado>("TPersistenciaDocArrecadacaoReferenciado", true, "1 = 2:4 (W 11)",
                                                    1, 256),
      caso<TPersistenciaDocFiscalReferenciado>("TPersistenciaDocFiscalReferenciado", true, "1 = 2:4 (W 11)", 1, 128),
      caso<TPersistenciaEntrada>(
          "TPersistenciaEntrada", true,
          "1 = 12:3 (W 11); 3 = 388:3 (W 11); 2 = 7:3 + 40:3 + 45:3 (W 33); 6 = 7:3 + 29:1:8 + 40:3 + 45:3 (W 41)", 6,
          803),
      caso<TPersistenciaFatorConversao>("TPersistenciaFatorConversao", true,
                                        "1 = 2:3 (W 11); 2 = 2:3 + 6:1:10 (W 21), bruto", 2, 128),
      caso<TPersistenciaFaturamento>("TPersistenciaFaturamento", true, "1 = 2:3 (W 11); 2 = 29:3 (W 11)", 1, 256),
      caso<TPersistenciaFornecedor>("TPersistenciaFornecedor", true,
                                    "1 = 6:1:111 (W 111); 2 = 228:1:20 (W 20); 3 = 248:1:17 (W 17); 4 = 265:1:20 (W "
                                    "20); 5 = 866:1:18 (W 18); 6 = 729:1:5 (W 5)",
                                    2, 1904),
      caso<TPersistenciaInformacaoComplInventario>("TPersistenciaInformacaoComplInventario", false,
                                                   "1 = 2:3 + 6:1:5 + 27:2 (W 22); 2 = 2:3 + 27:2 (W 17)", 1, 128),
      caso<TPersistenciaInformacaoComplementar>("TPersistenciaInformacaoComplementar", false, "1 = 2:1:25 (W 25)", 1,
                                                256),
      caso<TPersistenciaInformacaoComplementarSped>("TPersistenciaInformacaoComplementarSped", true, "1 = 6:3 (W 11)",
                                                    1, 128),
      caso<TPersistenciaInventario>("TPersistenciaInventario", false,
                                    "1 = 6:3 (W 11); 2 = 6:3 + 38:1:2 + 59:3 + 65:1:2 (W 26)", 1, 124),
      caso<TPersistenciaLacre>(
          "TPersistenciaLacre", false,
          "1 = 2:3 (W 11); 2 = 2:3 + 6:3 (W 22); 3 = 10:1:40 (W 40); 4 = 2:3 + 6:3 + 10:1:40 (W 62)", 1, 128),
      caso<TPersistenciaMovimentoCombustivel>("TPersistenciaMovimentoCombustivel", false,
                                              "1 = 6:3 + 10:3 (W 22); 2 = 2:3 (W 11); 3 = 10:3 + 6:3 (W 22)", 1, 132),
      caso<TPersistenciaNaturezaOperacao>("TPersistenciaNaturezaOperacao", true,
                                          "1 = 2:1:10 (W 10); 2 = 12:1:50 (W 50)", 1, 256),
      caso<TPersistenciaObservacao>("TPersistenciaObservacao", true, "1 = 6:1:71 (W 71)", 1, 200),
      caso<TPersistenciaObservacaoDocumento>("TPersistenciaObservacaoDocumento", false, "1 = 6:4 (W 11)", 1, 107),
      caso<TPersistenciaOperacaoCartao>("TPersistenciaOperacaoCartao", false, "1 = 2:3 (W 11); 2 = 2:3 + 6:3 (W 22)", 2,
                                        132),
      caso<TPersistenciaProcessoReferenciado>("TPersistenciaProcessoReferenciado", true, "1 = 2:4 (W 11)", 1, 128),
      caso<TPersistenciaProduto>("TPersistenciaProduto", true,
                                 "1 = 6:1:65 (W 65); 2 = 71:1:20 (W 20); 3 = 368:1:121 (W 121); 4 = 368:1:121 + "
                                 "71:1:20 (W 141); 5 = 209:1:25 (W 25); 6 = 2:3 (W 11)",
                                 1, 512),
      caso<TPersistenciaProdutoPisCofins>("TPersistenciaProdutoPisCofins", true, "1 = 2:3 (W 11); 2 = 2:3 + 6:3 (W 22)",
                                          1, 126),
      caso<TPersistenciaProdutoSimplesNacional>("TPersistenciaProdutoSimplesNacional", true,
                                                "1 = 10:3 (W 11); 2 = 6:3 (W 11); 3 = 6:3 + 10:3 + 15:1:3 + 19:1:3 (W "
                                                "28); 4 = 19:3 + 10:3 + 15:1:3 + 25:0 (W 27)",
                                                2, 124),
      caso<TPersistenciaRendimentoPago>("TPersistenciaRendimentoPago", false,
                                        "1 = 6:3 (W 11); 2 = 14:3 + 6:3 (W 22); 3 = 14:3 (W 11); 4 = 18:3 (W 11); 5 = "
                                        "299:3 + 6:3 (W 22); 6 = 10:3 + 244:3 + 18:3 (W 33)",
                                        6, 503),
      caso<TPersistenciaRendimentoPagoRetencao>("TPersistenciaRendimentoPagoRetencao", false,
                                                "1 = 4:3 (W 11); 2 = 4:3 + 13:8:0 (W 11); 3 = 8:3 + 13:8:0 (W 11)", 1,
                                                203),
      caso<TPersistenciaRetencao>("TPersistenciaRetencao", true, "1 = 2:3 (W 11); 2 = 2:3 + 7:1:2 (W 13)", 1, 70),
      caso<TPersistenciaSaida>(
          "TPersistenciaSaida", true,
          "1 = 36:3 (W 11); 3 = 41:3 + 27:3 (W 22); 4 = 494:3 (W 11); 6 = 36:3 + 7:0 + 27:3 + 50:3 (W 35); 7 = 731:0 + "
          "812:3 + 36:3 (W 24); 8 = 731:0 + 16:1:8 + 27:3 + 385:3 + 50:3 (W 43); 9 = 731:0 + 16:1:8 + 27:3 + 385:1:4 "
          "(W 25); 10 = 731:0 + 16:1:8 + 36:3 + 27:3 (W 32); 11 = 27:3 (W 11); 12 = 731:0 + 27:3 + 385:1:4 (W 17)",
          8, 962),
      caso<TPersistenciaTanque>("TPersistenciaTanque", false, "1 = 2:3 (W 11); 2 = 6:3 (W 11)", 2, 132),
      caso<TPersistenciaUnidade>("TPersistenciaUnidade", true, "1 = 2:1:10 (W 10), bruto; 2 = 12:1:50 (W 50)", 1, 256),
      caso<TPersistenciaVolumeVenda>("TPersistenciaVolumeVenda", false, "1 = 2:3 (W 11)", 1, 384),
  };
  return lista;
}

}  // namespace

class Catalogo : public TesteTabela {};

// Takes each row through three stages on one table object: the key of the default index, the key
// and width of each listed index, then the index files a rebuild leaves in the folder. The order
// matters, since selecting an index replaces the default one.
TEST_F(Catalogo, CadaTabelaDefineSeusIndices) {
  // A class added to or dropped from the list must change this count too, so that a row cannot
  // vanish unnoticed.
  ASSERT_EQ(casos().size(), 39u);
  int n = 0;
  for (const Caso& c : casos()) {
    SCOPED_TRACE(c.classe);
    // All tables share the test's folder, so each needs its own name for its files to be told
    // apart in the listing below.
    const std::string nome = "TAB" + std::to_string(++n);
    auto tabela = c.criar(Pasta(), nome, c.tamanho);
    EXPECT_EQ(c.comCachesDaClasse, c.comCaches);
    EXPECT_EQ(tabela->GetTamanhoRegistro(), c.tamanho);
    const auto r = padrao(c.tamanho);
    const auto indices = lerIndices(c.indices);

    // Right after construction the default index builds the keys.
    const auto padraoDef =
        std::find_if(indices.begin(), indices.end(), [&](const Indice& i) { return i.numero == c.padrao; });
    // Stops here when the row names a default index it does not describe; the next line would
    // otherwise read past the end of the list.
    ASSERT_NE(padraoDef, indices.end());
    EXPECT_EQ(tabela->MontarChave(r), chaveEsperada(*padraoDef, r));

    std::vector<std::string> esperados;
    for (const Indice& ind : indices) {
      SCOPED_TRACE(ind.numero);
      // The width is the sum of the widths of the segments. Index 2 of TPersistenciaFatorConversao
      // has a type 3 field of 11 and a text of 10, which gives the 21 in its row.
      int32_t largura = 0;
      for (const Segmento& s : ind.segmentos)
        largura += TCampoIndice(s.posicao, s.tipo, static_cast<uint16_t>(s.tamanho)).TamanhoChave();
      EXPECT_EQ(largura, ind.largura);
      tabela->SelecionarIndice(ind.numero);
      // Letters and digits only: normalising leaves the key as built.
      EXPECT_EQ(tabela->MontarChave(r), chaveEsperada(ind, r));
      // The number takes two digits in the file name: index 2 of TAB1 is TAB1.P02, and index 10
      // would be TAB1.P10.
      esperados.push_back(nome + ".P" + (ind.numero < 10 ? "0" : "") + std::to_string(ind.numero));
    }

    // A rebuild writes one index file per index, and no other.
    ASSERT_TRUE(tabela->Abrir(TPersistencia::kModoLeituraEscrita));
    tabela->Reindexar();
    tabela->Fechar();
    std::vector<std::string> escritos;
    for (const auto& e : std::filesystem::directory_iterator(pasta_.Caminho())) {
      std::string f = e.path().filename().string();
      // rfind from 0 tests for a prefix. With the dot in it, TAB1.P does not match the files of
      // TAB10, and the length leaves exactly two characters after the P, as in TAB1.P01.
      if (f.rfind(nome + ".P", 0) == 0 && f.size() == nome.size() + 4 && f != nome + ".PD" && f != nome + ".PM" &&
          f != nome + ".PE")
        escritos.push_back(f);
    }
    // Neither list has a dependable order: a directory is listed in no set order, and the expected
    // names follow the row. Sorting both leaves the comparison to the names alone, and an extra or
    // missing file still fails it.
    std::sort(escritos.begin(), escritos.end());
    std::sort(esperados.begin(), esperados.end());
    EXPECT_EQ(escritos, esperados);
  }
}

// First checks the catalogue's own text, then the behaviour of one of the two classes, because the
// flag in the text alone would not show that the table obeys it.
TEST_F(Catalogo, SoUnidadeEFatorConversaoTemIndiceSemNormalizacao) {
  for (const Caso& c : casos()) {
    bool algum = false;
    for (const Indice& i : lerIndices(c.indices)) algum = algum || i.bruto;
    EXPECT_EQ(algum,
              std::string(c.classe) == "TPersistenciaUnidade" || std::string(c.classe) == "TPersistenciaFatorConversao")
        << c.classe;
  }
  // The flag itself reaches the index: a dot survives only there.
  TPersistenciaFatorConversao fator(Pasta(), "FATOR", 128);
  namespace L = leiaute_psftcv;
  // Index 2, the default, joins the code padded to 11 digits and the unit. The unit is still put
  // in capitals, but its dot stays and the blanks that fill the field add nothing, so the key is
  // shorter than the full width of 21.
  const std::vector<uint8_t> r = registroKesh(L::kTamanho, {{L::kCodigoProduto, 7}, {L::kUnidade, "cx."}});
  EXPECT_EQ(fator.MontarChave(r), "00000000007CX.");
  fator.SelecionarIndice(1);
  EXPECT_EQ(fator.MontarChave(r), "00000000007");
}

namespace {

// The code is stored with the case and trailing blanks it was given; folding them is left to the
// key, which is what the searches below rely on.
std::vector<uint8_t> unidade(const std::string& codigo, const std::string& descricao) {
  namespace L = leiaute_unmed;
  return registroKesh(L::kTamanho, {{L::kUnidade, codigo}, {L::kDescricao, descricao}});
}

}  // namespace

// Two units differ in nothing but the dot of their code, "kg." and "kg". On a normalised index
// both would have the key KG and one search would return the other's record.
TEST_F(Catalogo, UnidadeGravadaEEncontradaPeloCodigoComPonto) {
  {
    // The inner block destroys this table before the next one opens, so the searches below depend
    // on what was left in the files and not on this object's memory.
    TPersistenciaUnidade t(Pasta(), "UNMED", 256);
    ASSERT_TRUE(t.Abrir(TPersistencia::kModoLeituraEscrita));
    t.Inserir(unidade("UN", "Unidade"), false);
    auto kg = unidade("kg.       ", "Quilo grama");
    EXPECT_EQ(t.MontarChave(kg), "KG.");
    t.Inserir(kg, false);
    t.Inserir(unidade("kg", "Quilo sem ponto"), true);
  }
  TPersistenciaUnidade t(Pasta(), "UNMED", 256);
  ASSERT_TRUE(t.Abrir(TPersistencia::kModoLeitura));
  std::vector<uint8_t> b(256);
  EXPECT_GT(t.Buscar("kg.", b), 0);
  EXPECT_EQ(TImagemRegistro(b.data(), b.size()).LerTexto(12, 50), "Quilo grama");
  EXPECT_GT(t.Buscar("KG", b), 0);
  EXPECT_EQ(TImagemRegistro(b.data(), b.size()).LerTexto(12, 50), "Quilo sem ponto");
  // The description index is normalised: blanks and case do not count.
  t.SelecionarIndice(2);
  // The match comes through index 2, and the code read back shows that the record still holds its
  // original text, lower case and blanks included.
  EXPECT_GT(t.Buscar("QUILOGRAMA", b), 0);
  EXPECT_EQ(TImagemRegistro(b.data(), b.size()).LerTexto(2, 10), "kg.       ");
  // A missing key answers 0, and the line after it shows that this does not count as an error of
  // the table.
  EXPECT_EQ(t.Buscar("PECA", b), 0);
  EXPECT_TRUE(erros(t).empty());
}

namespace {

constexpr int32_t kFornecedor = TPersistenciaFornecedor::kTamanho;
const std::string kCnpj = "12345678000195";

// The arguments follow the order in which the texts are joined for the key in memory: t228 goes
// into the kCnpj field, cnpj into kCpf and t265 into kIe. An empty text adds nothing to that key.
std::vector<uint8_t> fornecedor(uint32_t numero, const std::string& t228, const std::string& cnpj,
                                const std::string& t265) {
  namespace L = leiaute_fornec;
  return registroKesh(L::kTamanho, {{L::kCodigo, numero},
                                    {L::kNome, "Fornecedor " + std::to_string(numero)},
                                    {L::kCnpj, t228},
                                    {L::kCpf, cnpj},
                                    {L::kIe, t265}});
}

}  // namespace

// An inserted supplier can be found by its joined key before any index file exists. Such a hit
// returns the supplier's number and fills in just that number, unlike a search of the files.
TEST_F(Catalogo, FornecedorInseridoEncontradoNaMemoriaAntesDaReindexacao) {
  TPersistenciaFornecedor t(Pasta());
  ASSERT_TRUE(t.Abrir(TPersistencia::kModoLeituraEscrita));
  // Held in a variable because the table is expected to point at this very buffer after the
  // insert; a temporary would be gone by the time the pointers are compared.
  auto primeiro = fornecedor(77, "", kCnpj, "");
  t.Inserir(primeiro, false);
  EXPECT_EQ(t.GetUltimoRegistro(), primeiro.data());
  // Same key again: the first entry stays.
  t.Inserir(fornecedor(78, "", kCnpj, ""), false);

  // The filler makes every byte the search writes visible: after the hit, bytes 2 to 5 hold the
  // number 77 and all the others must still be 0xEE.
  std::vector<uint8_t> b(kFornecedor, 0xEE);
  EXPECT_EQ(t.Buscar(kCnpj, b), 77);
  // The last record now means the buffer passed to the search, so the pointer is good for as long
  // as the caller keeps that buffer.
  EXPECT_EQ(t.GetUltimoRegistro(), b.data());
  EXPECT_EQ(TImagemRegistro(b.data(), b.size()).LerU32(2), 77u);
  // Only the number is written; the rest is the caller's.
  EXPECT_TRUE(std::all_of(b.begin(), b.begin() + 2, [](uint8_t x) { return x == 0xEE; }));
  EXPECT_TRUE(std::all_of(b.begin() + 6, b.end(), [](uint8_t x) { return x == 0xEE; }));
  // The search was answered without building the file of index 2; the next test shows that file
  // appearing once a search misses in memory.
  EXPECT_FALSE(std::filesystem::exists(Pasta() + "FORNEC.P02"));

  // The key is the three texts run together, compared without case.
  t.Inserir(fornecedor(90, "ie-abc", "99888777000166", "x"), false);
  // The three stored texts are "ie-abc", "99888777000166" and "x". The hyphen is part of the key
  // and just the case is ignored.
  EXPECT_EQ(t.Buscar("IE-ABC99888777000166X", b), 90);
}

// With two texts filled, the key in memory is "12345612345678000195", so neither text alone
// matches it and both searches go on to the files.
TEST_F(Catalogo, FornecedorComOutroTextoProcuradoSoNosArquivos) {
  TPersistenciaFornecedor t(Pasta());
  ASSERT_TRUE(t.Abrir(TPersistencia::kModoLeituraEscrita));
  t.Inserir(fornecedor(5, "123456", kCnpj, ""), false);
  std::vector<uint8_t> b(kFornecedor, 0xEE);
  // Not in memory: the search of index 2 (the text at 228) runs on the files.
  EXPECT_EQ(t.Buscar(kCnpj, b), 0);
  // A search that fails on the files clears the whole buffer, so the 0xEE filler is gone; a caller
  // cannot count on its old contents after a miss.
  EXPECT_TRUE(std::all_of(b.begin(), b.end(), [](uint8_t x) { return x == 0; }));
  EXPECT_TRUE(std::filesystem::exists(Pasta() + "FORNEC.P02"));
  // Found through the files, the supplier gives 1 and not its number 5. The result therefore means
  // different things for the two paths, and the number itself must be read from the record.
  EXPECT_EQ(t.Buscar("123456", b), 1);
  EXPECT_EQ(TImagemRegistro(b.data(), b.size()).LerU32(2), 5u);
  // The same text that index 2 could not find is found here, since index 3 reads the field the
  // helper fills from cnpj. The name is checked because a hit in the files loads the record, not
  // just its number.
  t.SelecionarIndice(3);
  EXPECT_EQ(t.Buscar(kCnpj, b), 1);
  EXPECT_EQ(TImagemRegistro(b.data(), b.size()).LerTexto(6, 111), "Fornecedor 5");
}
