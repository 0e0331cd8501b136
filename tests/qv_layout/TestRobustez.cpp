// Damaged import files, one small edit away from sound ones, go through
// loading, the key check and the whole validation as the per-file processing
// runs them: none may crash, trip the sanitizers, hang, or raise anything but
// the exceptions that processing turns into its result code.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "ArquivoChave.h"
#include "ArquivoCompra.h"
#include "Classes1.h"
#include "TArquivoSpedQV1.h"
#include "VariantesArquivo.h"

namespace {

struct Semente {
  const char* nome;
  std::vector<std::string> linhas;
};

// A purchase of the family's layout, a sale with an inventory in plain EFD
// lines, and movement blocks with a cash register.
std::vector<Semente> sementes() {
  return {
      {"compra", arquivoCompra()},
      {"venda",
       {"|0000|017|0|01022024|29022024|EMPRESA|11222333000181||SC|253888050|4205407|||A|1|_SPED_QV_|ID-2|",
        "|0150|C001|Cliente|1058|12345678000195|||4205407||Rua B|20||Centro|",
        "|0190|KG|Quilograma|",
        "|0200|B2|Arroz 5kg|7891234567895||KG|00|10063021|||||",
        "|C100|1|0|C001|55|00|1|456|35240212345678000195550010000004561123456780|10022024|10022024|50,00|0|0,00|"
        "0,00|50,00|9|0,00|0,00|0,00|50,00|9,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
        "|C170|1|B2||2,00000|KG|50,00|0,00|0|000|5102||50,00|18,00|9,00|0,00|0,00|0,00|0|||0,00|0,00|0,00|01|0,00|"
        "0,00|0,00|0,00|0,00|01|0,00|0,00|0,00|0,00|0,00||0,00|",
        "|C190|000|5102|18,00|50,00|50,00|9,00|0,00|0,00|0,00|0,00||",
        "|H005|29022024|100,00|01|",
        "|H010|B2|KG|10,000|10,00|100,00|0|||||",
        "|9999|10|"}},
      {"movimentos",
       {"|0000|017|0|01032024|31032024|EMPRESA|11222333000181||SC|253888050|4205407|||B|1|_SPED_QV_|ID-3|",
        "|0150|P1|Operadora|1058|12345678000195|||4205407||Rua C|30||Centro|_SPED_QV_||||||||||",
        "|0200|GAS|Gasolina|||L|04|27101259|||||",
        "|1300|GAS|05032024|1000,000|500,000|1500,000|400,000|1100,000|0,000|1100,000|",
        "|1310|1|1000,000|500,000|1500,000|400,000|1100,000|0,000|1100,000|",
        "|1320|1|3|10000,000|10400,000|0,000||||400,000|",
        "|1350|SERIE1|FAB|MOD|1|",
        "|1601|P1|P1|10,00|0,00|0,00||",
        "|C400|2D|MODELO|FAB123|1|",
        "|C405|15032024|1|10|100|1000,00|100,00|",
        "|C420|T1700|100,00|||",
        "|C460|2D|00|123|15032024|100,00|||||",
        "|C470|IT1|1,000||UN|100,00|000|5102|17,00|||",
        "|C490|000|5102|17,00|100,00|100,00|17,00||",
        "|_QV_800_|P1|15032024|1000,00|150,00|",
        "|9999|16|"}},
  };
}

// The file as a producer writes it: the lines with CR LF and the key of the
// lines as they will be read back (a lone CR inside a line ends it there).
std::string comChave(const std::vector<std::string>& linhas, const TPalavrasChave& palavras) {
  std::string texto;
  for (const auto& l : linhas) texto += l + "\r\n";
  return texto + gerarChaveArquivo(textoDaChave(dividirLinhas(texto)), palavras) + "\r\n";
}

struct Variante {
  std::string nome;
  std::string texto;
};

// The one-edit variants of a seed's lines, each keyed anew, then its key line
// itself damaged.
std::vector<Variante> variantes(const Semente& s, const TPalavrasChave& palavras) {
  std::vector<Variante> v;
  for (const TVariante& e : variantesDeUmaEdicao(s.linhas))
    v.push_back({std::string(s.nome) + ": " + e.nome, comChave(e.linhas, palavras)});
  const std::string certo = comChave(s.linhas, palavras);
  const std::string semChave = certo.substr(0, certo.rfind("|\r\n") + 3);
  const std::string corpoChave = certo.substr(semChave.size());
  auto minusculas = corpoChave;
  for (char& ch : minusculas) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  const std::pair<const char*, std::string> chaves[] = {
      {"sem linha de chave", semChave},
      {"chave em minúsculas", semChave + minusculas},
      {"linha vazia depois da chave", certo + "\r\n"},
      {"sem a última quebra", certo.substr(0, certo.size() - 2)},
      {"chave dobrada", certo + corpoChave},
      {"só a chave", corpoChave},
      {"vazio", ""},
      {"quebras só LF", [&] {
         std::string t;
         for (char ch : certo)
           if (ch != '\r') t.push_back(ch);
         return t;
       }()},
  };
  for (const auto& [nome, texto] : chaves) v.push_back({std::string(s.nome) + ": " + nome, texto});
  return v;
}

// The steps of the per-file processing up to the dispatch, with their result codes.
int processar(const std::string& texto, const TPalavrasChave& palavras) {
  std::vector<std::string> linhas;
  std::string chave;
  if (!separarLinhaChave(texto, linhas, chave)) return 12;
  TArquivoSpedQV arquivo;
  arquivo.Carregar(linhas);
  if (arquivo.GetID_UNICO().empty()) return 18;
  if (!verificarChaveArquivo(linhas, chave, palavras)) return 7;
  if (arquivo.GetSemFechamento()) return 8;
  arquivo.ValidarEstrutura();
  const int32_t tipo = arquivo.GetTipoMovimento();
  if (tipo < 2 || tipo > 7) arquivo.SetTipoMovimento(arquivo.GetIND_OPER());
  size_t tamanho = arquivo.GetChaveDocumento().size() + static_cast<size_t>(arquivo.GetTotalMensagens() > 0);
  for (const auto& m : arquivo.GetMensagens()) tamanho += m->GetMensagem().size() + m->GetRegistro().size();
  EXPECT_GT(tamanho, 0u);
  return arquivo.PossuiErro() ? 6 : 2;
}

TEST(Robustez, VariantesDeArquivosComChave) {
  // Far beyond what any of these small files takes, even under the sanitizers.
  constexpr auto kLimite = std::chrono::seconds(5);
  const TPalavrasChave palavras = palavrasChaveTeste();
  std::map<int, int> resultados;
  auto maisLonga = std::chrono::steady_clock::duration::zero();
  std::string nomeMaisLonga;
  size_t total = 0;
  for (const Semente& s : sementes()) {
    const std::vector<Variante> lista = variantes(s, palavras);
    EXPECT_EQ(processar(lista.front().texto, palavras), std::string(s.nome) == "compra" ? 2 : 6) << s.nome;
    for (const Variante& v : lista) {
      const auto inicio = std::chrono::steady_clock::now();
      int resultado = 0;
      try {
        resultado = processar(v.texto, palavras);
      } catch (const std::exception& e) {
        EXPECT_TRUE(excecaoPrevista(e)) << v.nome << ": " << e.what();
        resultado = 13;
      } catch (...) {
        ADD_FAILURE() << v.nome << ": exceção sem mensagem";
        resultado = 13;
      }
      const auto duracao = std::chrono::steady_clock::now() - inicio;
      if (duracao > maisLonga) {
        maisLonga = duracao;
        nomeMaisLonga = v.nome;
      }
      EXPECT_LT(duracao, kLimite) << v.nome;
      ++resultados[resultado];
      ++total;
    }
  }
  // Most variants keep their key and identifier and reach the whole validation.
  EXPECT_GT(resultados[6] + resultados[2], static_cast<int>(total / 2));
  std::string resumo;
  for (const auto& [codigo, n] : resultados)
    resumo.append(" ").append(std::to_string(codigo)).append(":").append(std::to_string(n));
  std::cout << total << " variantes;" << resumo << "; a mais longa ("
            << std::chrono::duration_cast<std::chrono::milliseconds>(maisLonga).count() << " ms): " << nomeMaisLonga
            << "\n";
}

}  // namespace
