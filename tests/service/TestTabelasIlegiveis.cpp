// A table of KESH's that a booking only reads, there but not readable (another
// account's, a FIFO, a folder, a socket, a link to nothing, a read that
// fails): the file waits in the import folder with a line that names the
// table, its error and what to do, and is booked once when the table reads
// again. A table that is not there refuses the file with its message.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "AmbienteTeste.h"
#include "ApoioServico.h"
#include "ArquivoVenda.h"
#include "TCatalogoTabelas1.h"
#include "TabelasCombustivel1.h"

namespace {

namespace fs = std::filesystem;

enum class Defeito { OutraConta, Fifo, Pasta, Soquete, LigacaoSolta, LeituraFalha, Ausente };

// A unix socket left bound at the path: bound under a short name (a socket's
// path is short), then moved there.
void criarSoquete(const std::string& caminho) {
  const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(s, 0);
  const std::string curto = fs::path(caminho).parent_path().string() + "/s";
  const std::string nome = curto.size() < sizeof(sockaddr_un{}.sun_path) ? curto : "/tmp/vorx-soquete-" +
                                                                                      std::to_string(::getpid());
  sockaddr_un endereco{};
  endereco.sun_family = AF_UNIX;
  std::strcpy(endereco.sun_path, nome.c_str());
  EXPECT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&endereco), sizeof(endereco)), 0) << std::strerror(errno);
  ::close(s);
  fs::rename(nome, caminho);
  struct stat st {};
  EXPECT_TRUE(::lstat(caminho.c_str(), &st) == 0 && S_ISSOCK(st.st_mode));
}

struct Tipo {
  const char* nome;
  std::vector<std::string> linhas;
  uint8_t parametroSped;
  const char* tabela;  // what its booking fills, in the company folder
  size_t tamanho;
  bool leHistorico;
};

const std::vector<std::string> kCompra = arquivoCompra();

std::vector<std::string> bombas() {
  std::vector<std::string> linhas{kCompra[0], kCompra[2], kCompra[3], "|1350|SER01|Fabricante|Modelo|1|",
                                  "|1360|LACRE1|15012023|", "|1370|1|A1|T1|"};
  linhas.push_back("|9999|" + std::to_string(linhas.size() + 1) + "|");
  return linhas;
}

// Each table with each fault, under the file of that kind.
void conferirTipo(const Tipo& tipo) {
  const struct {
    const char* arquivo;
    bool daEmpresa;     // in the company folder, else in the base folder
    const char* falta;  // the message when it is not there
  } tabelas[] = {{"CFOP.PD", false, "Cadastro de 'CFOP' não encontrado no KESH"},
                 {"CSTICMS.PD", false, "Cadastro de 'CST-ICMS' não encontrado no KESH"},
                 {"CSTIPI.PD", false, "Cadastro de 'CST-IPI' não encontrado no KESH"},
                 {"MUNICIP.PD", false, "Cadastro de 'Municipios' não encontrado no KESH"},
                 {"HIST.PD", false, "Cadastro de 'Histórico' não encontrado no KESH"},
                 {"ALFED.PD", true, "Cadastro de 'Alíquotas de Impostos Federais' não encontrado no KESH"}};
  const struct {
    const char* nome;
    Defeito defeito;
  } defeitos[] = {{"de outra conta", Defeito::OutraConta}, {"FIFO", Defeito::Fifo},
                  {"pasta", Defeito::Pasta},               {"soquete", Defeito::Soquete},
                  {"ligação a nada", Defeito::LigacaoSolta}, {"leitura que falha", Defeito::LeituraFalha},
                  {"ausente", Defeito::Ausente}};
  const std::string espera = " O arquivo será processado novamente quando a tabela for corrigida.";
  for (const auto& tabela : tabelas) {
    for (const auto& d : defeitos) {
      SCOPED_TRACE(std::string(tipo.nome) + ", " + tabela.arquivo + ", " + d.nome);
      ServicoTeste t;
      t.dadosReais = true;
      t.despachoReal = true;
      gravarEmpresaTeste(t.inst.Kesh(), 0, {0, 20221231}, tipo.parametroSped);
      const TPastaKesh& kesh = t.inst.Kesh();
      const std::string empresa = kesh.Pasta(kesh.PastaKeshEmpresa("0001"));
      const std::string caminho = (tabela.daEmpresa ? empresa : kesh.Pasta(kesh.PastaKeshBase())) + tabela.arquivo;
      const std::string bytes = lerArquivo(caminho);
      ASSERT_FALSE(bytes.empty());
      // The service under its own account: another's file refuses its open.
      AmbienteTeste env;
      env.caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
      env.momento = ambienteSistema().Agora();
      env.falhas.semSincronizar = true;  // no power cut here: the flushes only counted
      int erro = kErroNaoRegular;
      switch (d.defeito) {
        case Defeito::OutraConta:
          env.DeOutraConta(caminho);
          erro = EACCES;
          break;
        case Defeito::LeituraFalha:
          env.falhas.ilegivel = caminho;
          env.falhas.legivelAte = 0;
          erro = EIO;
          break;
        default:
          fs::remove(caminho);
          if (d.defeito == Defeito::Fifo) {
            ASSERT_EQ(::mkfifo(caminho.c_str(), 0600), 0);
          } else if (d.defeito == Defeito::Pasta) {
            fs::create_directory(caminho);
          } else if (d.defeito == Defeito::Soquete) {
            criarSoquete(caminho);
          } else if (d.defeito == Defeito::LigacaoSolta) {
            fs::create_symlink(caminho + ".nada", caminho);
          }
      }
      const std::string nome = std::string(tipo.nome) + ".SPEDQV";
      t.inst.Importacao(nome, ServicoTeste::Arquivo(tipo.linhas));
      auto s = t.Criar();
      s->TratarTimer();
      s->TratarTimer();
      const std::string log = t.inst.Log();
      std::vector<std::string> erros;
      for (const auto& m : t.inst.Mensagens())
        if (m.Tipo == 1) erros.push_back(m.Texto);
      const bool leTabela = tipo.leHistorico || std::string(tabela.arquivo) != "HIST.PD";
      if (!leTabela) {
        EXPECT_EQ(t.inst.Local(nome), "processados") << log;
        continue;
      }
      if (d.defeito == Defeito::Ausente) {
        // As before: refused with the table's message.
        EXPECT_EQ(t.inst.Local(nome), "nao_importados") << log;
        EXPECT_NE(std::find(erros.begin(), erros.end(), tabela.falta), erros.end()) << log;
        EXPECT_EQ(registrosVivos(empresa + tipo.tabela, tipo.tamanho).size(), 0u);
        continue;
      }
      EXPECT_EQ(t.inst.Local(nome), "importar") << log;
      EXPECT_EQ(ocorrencias(log, "Arquivo \"" + nome + "\": resultado 1."), 1u) << log;
      const std::string conselho = erro == EACCES           ? " Dê ao usuário do serviço acesso ao arquivo."
                                   : erro == kErroNaoRegular ? std::string(" ") + kConselhoNaoRegular
                                                             : std::string();
      const std::string linha = "Tabela inacessível: o arquivo '" + caminho + "' não pode ser lido. Erro: " +
                                textoErro(erro) + "." + conselho + espera;
      EXPECT_EQ(ocorrencias(log, linha), 1u) << log;
      EXPECT_EQ(std::count(erros.begin(), erros.end(), linha), 1) << log;
      EXPECT_EQ(ocorrencias(log, "não encontrado no KESH"), 0u) << log;
      for (const auto& e : erros) EXPECT_EQ(e.find("não encontrado"), std::string::npos) << e;
      EXPECT_EQ(registrosVivos(empresa + tipo.tabela, tipo.tamanho).size(), 0u);
      if (d.defeito == Defeito::Fifo) {
        struct stat st {};
        EXPECT_TRUE(::lstat(caminho.c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
      }
      if (d.defeito == Defeito::LigacaoSolta) {
        EXPECT_FALSE(fs::exists(caminho + ".nada"));
      }
      // Put right: the table reads again, the next cycle books the file once.
      env.falhas.deOutraConta.clear();
      env.falhas.ilegivel.clear();
      if (d.defeito != Defeito::OutraConta && d.defeito != Defeito::LeituraFalha) {
        fs::remove_all(caminho);
        gravarArquivo(caminho, bytes);
      }
      s->TratarTimer();
      s->TratarTimer();
      const std::string depois = t.inst.Log();
      EXPECT_EQ(t.inst.Local(nome), "processados") << depois;
      EXPECT_EQ(ocorrencias(depois, "Arquivo \"" + nome + "\": resultado 2."), 1u) << depois;
      EXPECT_EQ(registrosVivos(empresa + tipo.tabela, tipo.tamanho).size(), 1u);
    }
  }
}

TEST(TabelasIlegiveis, CompraEsperaATabelaEEEscrituradaUmaVezQuandoElaVolta) {
  conferirTipo({"compra", kCompra, 0, "ENTMV23.PD", leiaute_entmv::kTamanho, true});
}

TEST(TabelasIlegiveis, VendaSpedEsperaATabelaEEEscrituradaUmaVezQuandoElaVolta) {
  conferirTipo({"vendasped", vendaSped(), 1, "SAIMV23.PD", leiaute_saimv::kTamanho, true});
}

// The pumps read no history: HIST.PD has no say in them.
TEST(TabelasIlegiveis, BombasEsperamATabelaESaoEscrituradasUmaVezQuandoElaVolta) {
  conferirTipo({"bombas", bombas(), 1, "CMBSBB.PD", leiaute_cmbsbb::kTamanho, false});
}

}  // namespace
