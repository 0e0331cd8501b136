// The word that a kept booking was kept, in its company folder: what stands
// at its name and is no word, and company folders where the rest never
// leaves (another file system than the program's).
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "AmbienteTeste.h"
#include "ApoioMorte.h"
#include "ApoioServico.h"
#include "Arquivos1.h"
#include "Diario1.h"
#include "PastaKesh.h"
#include "TIniFile1.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> palavras(const fs::path& pasta) {
  std::vector<std::string> achadas;
  for (const auto& e : fs::directory_iterator(pasta))
    if (e.path().extension() == ".mantida") achadas.push_back(e.path().string());
  return achadas;
}

// The mark of the kept booking the state records.
std::string marcaNoEstado(const Instalacao& i) {
  const std::string estado = lerArquivo(i.t.inst.Bin() / TServicoVORX::kArquivoEmProcesso);
  const size_t feito = estado.find("FEITO ");
  return feito == std::string::npos ? std::string() : estado.substr(feito + 6, 16);
}

// A dies between its kept booking's rest and the rest's move; something that
// is not a regular file stands at the word's name (in the company folder,
// and where an older release left it). B, beside A on the same import folder,
// meets A's waiting file: the rest is not taken, the link's target is never
// written, a FIFO never waits; the file waits with the word's line. Once the
// name is cleared, A's start moves it as booked, once.
TEST(RepousoMantido, OQueNaoEArquivoNoNomeDaPalavraFazAEscrituracaoEsperar) {
  enum class Coisa { Ligacao, LigacaoANada, Fifo, Pasta, Soquete };
  const struct {
    const char* nome;
    Coisa coisa;
  } casos[] = {{"ligação", Coisa::Ligacao},
               {"ligação a nada", Coisa::LigacaoANada},
               {"FIFO", Coisa::Fifo},
               {"pasta", Coisa::Pasta},
               {"soquete", Coisa::Soquete}};
  for (const Tipo& tipo : tipos()) {
    const ArquivoLimpo limpo(tipo);
    ASSERT_FALSE(testing::Test::HasFailure());
    for (const auto& c : casos) {
      SCOPED_TRACE(std::string(tipo.nome) + ", " + c.nome);
      Instalacao i(tipo.sped, "a");
      const fs::path binB = i.t.inst.Raiz() / "BinB";
      fs::create_directory(binB);
      for (const auto& e : fs::directory_iterator(i.t.inst.Bin()))
        if (e.path().extension() == ".ini") fs::copy_file(e.path(), binB / e.path().filename());
      i.t.inst.Importacao(limpo.nome, limpo.arquivo);
      morrerNoCiclo(i, kMortes[1], limpo.nome, 0);
      ASSERT_FALSE(testing::Test::HasFatalFailure());
      const std::string marca = marcaNoEstado(i);
      ASSERT_EQ(marca.size(), 16u);
      const std::string nome = std::string(TDiario::kPrefixoReserva) + marca + ".mantida";
      const fs::path alvo = i.t.inst.Raiz() / "alvo.txt";
      gravarArquivo(alvo, "alvo");
      std::vector<int> soquetes;
      for (const fs::path& palavra : {fs::path(i.empresa) / nome, i.t.inst.Dados() / nome}) {
        fs::remove(palavra);
        switch (c.coisa) {
          case Coisa::Ligacao:
            fs::create_symlink(alvo, palavra);
            break;
          case Coisa::LigacaoANada:
            fs::create_symlink(i.t.inst.Raiz() / "nada", palavra);
            break;
          case Coisa::Fifo:
            ASSERT_EQ(::mkfifo(palavra.c_str(), 0600), 0);
            break;
          case Coisa::Pasta:
            fs::create_directory(palavra);
            break;
          case Coisa::Soquete: {
            sockaddr_un endereco{};
            endereco.sun_family = AF_UNIX;
            ASSERT_LT(palavra.string().size(), sizeof endereco.sun_path);
            std::strcpy(endereco.sun_path, palavra.c_str());
            const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
            ASSERT_GE(s, 0);
            soquetes.push_back(s);
            ASSERT_EQ(::bind(s, reinterpret_cast<const sockaddr*>(&endereco), sizeof endereco), 0);
            break;
          }
        }
      }
      const Retrato deixadas = i.Tabelas();

      rodarAoLado(i, binB);
      const std::string logB = lerArquivo(binB / "LogServicoVORX.txt");
      EXPECT_EQ(i.t.inst.Local(limpo.nome), "importar") << logB;
      EXPECT_NE(logB.find("'" + i.empresa + nome + "', que diz que a escrituração de um diário em repouso foi "
                          "mantida"),
                std::string::npos)
          << logB;
      EXPECT_NE(logB.find(kConselhoNaoRegular), std::string::npos) << logB;
      EXPECT_TRUE(fs::exists(i.empresa + TDiario::kNomeArquivo));  // the rest stays
      EXPECT_EQ(i.Vezes(tipo.mensagem), 0u);
      EXPECT_EQ(i.Tabelas(), deixadas);
      EXPECT_EQ(lerArquivo(alvo), "alvo");

      for (int s : soquetes) ::close(s);
      for (const fs::path& palavra : {fs::path(i.empresa) / nome, i.t.inst.Dados() / nome}) fs::remove(palavra);
      AmbienteTeste env;
      i.Reiniciar(env);
      i.ConferirUmaVez(limpo.nome, tipo.mensagem, limpo.referencia);
      EXPECT_EQ(lerArquivo(alvo), "alvo");
    }
  }
}

// An earlier release left the word in DADOSGERAIS/, none in the company
// folder, when its playback took A's rest away beside another program
// folder: A's start still moves the file as booked, once, and the word goes.
TEST(RepousoMantido, PalavraDeUmaVersaoAnteriorEmDadosGeraisAindaVale) {
  const ArquivoLimpo limpo(tipos()[1]);  // pumps: booked twice when not known for kept
  ASSERT_FALSE(testing::Test::HasFailure());
  Instalacao i(true, "a");
  i.t.inst.Importacao(limpo.nome, limpo.arquivo);
  morrerNoCiclo(i, kMortes[1], limpo.nome, 0);
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  const std::string nome = std::string(TDiario::kPrefixoReserva) + marcaNoEstado(i) + ".mantida";
  ASSERT_TRUE(fs::exists(fs::path(i.empresa) / nome));
  fs::remove(fs::path(i.empresa) / nome);
  fs::create_directory(i.t.inst.Raiz() / "BinB");
  fs::rename(i.empresa + TDiario::kNomeArquivo,
             i.t.inst.Raiz() / "BinB" / (std::string(TDiario::kPrefixoReserva) + "0123456789abcdef.livre"));
  gravarArquivo(i.t.inst.Dados() / nome, "");
  AmbienteTeste env;
  i.Reiniciar(env);
  i.ConferirUmaVez(limpo.nome, limpo.tipo.mensagem, limpo.referencia);
  EXPECT_FALSE(fs::exists(i.t.inst.Dados() / nome));
}

// A folder of /dev/shm, removed with the test.
struct PastaEmMemoria {
  PastaEmMemoria() {
    std::random_device rd;
    caminho = fs::path("/dev/shm") / ("vorx-teste-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    fs::create_directory(caminho);
  }
  ~PastaEmMemoria() {
    std::error_code erro;
    fs::remove_all(caminho, erro);
  }
  fs::path caminho;
};

// The company folders on another file system than the program's folder: the
// rest of each booking never moves beside the program (EXDEV), as the README
// allows, and stays in the company folder. Start after start, each booking
// leaves no word behind, in the company folder nor in DADOSGERAIS.
TEST(RepousoMantido, PastasDaEmpresaEmOutroSistemaDeArquivosNaoDeixamPalavras) {
  Instalacao i(false, "a");
  struct stat memoria {}, raiz {};
  if (::stat("/dev/shm", &memoria) != 0 || ::stat(i.t.inst.Raiz().c_str(), &raiz) != 0 ||
      memoria.st_dev == raiz.st_dev)
    GTEST_SKIP() << "no file system other than the temporary folder's at /dev/shm";
  const PastaEmMemoria unidade;
  // The drive mapped to a folder there, the company's data moved into it.
  const fs::path antiga = i.t.inst.Raiz() / "UNIDADE_X";
  fs::copy(antiga, unidade.caminho, fs::copy_options::recursive);
  fs::remove_all(antiga);
  TIniFile ini((i.t.inst.Bin() / kArquivoInstalacao).string());
  ASSERT_TRUE(ini.WriteString(kSecaoUnidades, "X", unidade.caminho.string()));
  i.empresa = (unidade.caminho / "DADOS" / "0001").string() + "/";

  const std::vector<std::pair<std::string, std::vector<std::string>>> arquivos{
      {"a.SPEDQV", kCompra}, {"b.SPEDQV", outraCompra("1234")}, {"c.SPEDQV", outraCompra("124")}};
  for (const auto& [nome, linhas] : arquivos) {
    SCOPED_TRACE(nome);
    i.t.inst.Importacao(nome, ServicoTeste::Arquivo(linhas));
    AmbienteTeste env;
    i.Reiniciar(env);
    EXPECT_EQ(i.t.inst.Local(nome), "processados") << i.t.inst.Log();
    EXPECT_TRUE(fs::exists(i.empresa + TDiario::kNomeArquivo));  // its rest, which never left
    EXPECT_EQ(palavras(i.empresa), std::vector<std::string>{});
    EXPECT_EQ(palavras(i.t.inst.Dados()), std::vector<std::string>{});
  }
  EXPECT_EQ(i.Vezes(tipos()[0].mensagem), arquivos.size());
}

}  // namespace
