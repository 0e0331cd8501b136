// A running journal beside the program (a booking that took its spare and
// whose move into the company folder a power cut lost), then the company's
// data folder gone from its path and its drive mapped to another data folder
// holding the same company: nothing proves that folder is the one the
// journal was written in, so nothing of it is written; the journal stays, the
// company waits for it, named with its line.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "AmbienteTeste.h"
#include "ApoioMorte.h"
#include "ApoioServico.h"
#include "ArquivoVenda.h"
#include "Arquivos1.h"
#include "Diario1.h"
#include "TDadosBase1.h"
#include "TIniFile1.h"

namespace {

namespace fs = std::filesystem;

// Every file under the folder, by its path below it, with its bytes.
std::map<std::string, std::string> retratoArvore(const fs::path& pasta) {
  std::map<std::string, std::string> r;
  for (const auto& e : fs::recursive_directory_iterator(pasta))
    if (e.is_regular_file()) r[fs::relative(e.path(), pasta).string()] = lerArquivo(e.path());
  return r;
}

// How many writes the file's journal takes, booked in a new journal file
// after another file of the kind.
int escritasDepoisDeOutro(const Tipo& tipo, const ArquivoLimpo& limpo) {
  Instalacao k(tipo.sped);
  AmbienteTeste env;
  k.Preparar(env);
  k.t.inst.Importacao("anterior.SPEDQV", ServicoTeste::Arquivo(tipo.outro));
  k.t.Criar()->TratarTimer();
  EXPECT_EQ(k.t.inst.Local("anterior.SPEDQV"), "processados") << k.t.inst.Log();
  fs::remove(caminhoReservaDiario(k.empresa));
  k.t.inst.Importacao(limpo.nome, limpo.arquivo);
  env.falhas.filtro = TDiario::kNomeArquivo;
  env.escritas = 0;
  k.t.Criar()->TratarTimer();
  EXPECT_EQ(k.t.inst.Local(limpo.nome), "processados") << k.t.inst.Log();
  return env.escritas;
}

TEST(ReservaNaPastaCerta, ReservaEmExecucaoNuncaDesfeitaNumaPastaQueNaoEASua) {
  enum class Outra { OutraInstalacao, CopiaQueEscriturou, LigacaoNoCaminhoAntigo, LigacaoNoProprioCaminho, Copia };
  const struct {
    const char* nome;
    Outra outra;
  } casos[] = {
      // Its own bookings (another file of the kind), from the same data.
      {"dados de outra instalação", Outra::OutraInstalacao},
      // A copy made before the booking, which then booked the same file and gave its success.
      {"cópia que escriturou o mesmo arquivo", Outra::CopiaQueEscriturou},
      // The drive mapped to the other data, the old path made a link to it.
      {"caminho antigo ligado aos outros dados", Outra::LigacaoNoCaminhoAntigo},
      // The mapping kept, the old path itself a link to the other data: the journal bears the folder's name.
      {"o próprio caminho ligado aos outros dados", Outra::LigacaoNoProprioCaminho},
      // A backup older than the company's last booking, restored elsewhere.
      {"cópia de segurança mais antiga", Outra::Copia},
  };
  std::vector<Tipo> todos = tipos();
  const std::vector<std::string> venda = vendaSped();
  todos.push_back({"venda SPED", venda, true, TDocumento::kMensagemSucesso, outroDocumento(venda), {}});
  for (const Tipo& tipo : todos) {
    const ArquivoLimpo limpo(tipo);
    const int escritasDepois = escritasDepoisDeOutro(tipo, limpo);
    ASSERT_GT(limpo.escritasDiario, 0);
    ASSERT_GT(escritasDepois, 0);
    for (const auto& c : casos) {
      SCOPED_TRACE(std::string(tipo.nome) + ", " + c.nome);
      Instalacao i(tipo.sped);
      const fs::path unidade = i.t.inst.Kesh().PastaUnidade();
      const fs::path outra = i.t.inst.Raiz() / "OUTROS_DADOS";
      const std::string ini = (i.t.inst.Bin() / kArquivoInstalacao).string();
      const std::string abaixo = i.empresa.substr(unidade.string().size());
      auto mapear = [&](const fs::path& pasta) {
        ASSERT_TRUE(TIniFile(ini).WriteString(kSecaoUnidades, "X", pasta.string()));
      };
      // A booking of its own, clean, under the mapping given.
      auto escriturar = [&](const fs::path& pasta, const std::string& nome, const std::vector<std::string>& linhas) {
        mapear(pasta);
        i.t.inst.Importacao(nome, ServicoTeste::Arquivo(linhas));
        AmbienteTeste env;
        i.Preparar(env);
        i.t.Criar()->TratarTimer();
        mapear(unidade);
        return i.t.inst.Local(nome) == "processados";
      };
      fs::copy(unidade, outra, fs::copy_options::recursive);
      if (c.outra == Outra::CopiaQueEscriturou) {
        ASSERT_TRUE(escriturar(outra, limpo.nome, tipo.linhas)) << i.t.inst.Log();
      } else if (c.outra == Outra::Copia) {
        // The company books on after the backup (its spare put aside: the next journal is a new file).
        ASSERT_TRUE(escriturar(unidade, "anterior.SPEDQV", tipo.outro)) << i.t.inst.Log();
        fs::remove(caminhoReservaDiario(i.empresa));
      } else {
        ASSERT_TRUE(escriturar(outra, "outro.SPEDQV", tipo.outro)) << i.t.inst.Log();
      }

      i.t.inst.Importacao(limpo.nome, limpo.arquivo);
      morrerNoCiclo(i, kMortes[0], limpo.nome, c.outra == Outra::Copia ? escritasDepois : limpo.escritasDiario);
      ASSERT_FALSE(testing::Test::HasFatalFailure());
      const std::string nomeada = i.empresa;
      const std::string reserva = caminhoReservaDiario(nomeada);
      fs::rename(nomeada + TDiario::kNomeArquivo, reserva);
      const std::string bytes = lerArquivo(reserva);

      fs::remove_all(unidade);
      if (c.outra == Outra::LigacaoNoCaminhoAntigo || c.outra == Outra::LigacaoNoProprioCaminho)
        fs::create_directory_symlink(outra, unidade);
      if (c.outra != Outra::LigacaoNoProprioCaminho) {
        mapear(outra);
        i.empresa = outra.string() + abaixo;
      }
      const auto antes = retratoArvore(outra);

      AmbienteTeste env;
      i.Reiniciar(env);
      const std::string log = i.t.inst.Log();
      EXPECT_EQ(diferencas(antes, retratoArvore(outra)), "") << log;
      EXPECT_EQ(lerArquivo(reserva), bytes);
      EXPECT_EQ(ocorrencias(log, "Diário '" + reserva + "' não desfeito: a pasta '" + nomeada +
                                     "' que ele nomeia não pôde ser reconhecida entre as pastas das empresas desta "
                                     "instalação que ela pode ser ('" +
                                     i.empresa + "')"),
                1u)
          << log;
      EXPECT_EQ(log.find("Escrituração interrompida desfeita"), std::string::npos) << log;
      EXPECT_EQ(i.t.inst.Local(limpo.nome), "importar") << log;
    }
  }
}

}  // namespace
