// A death (or a move that fails) after a file's booking was kept and before
// the file was moved: the next start moves it with its success message once,
// and books nothing again; a booking the death left running is undone and the
// file booked once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "AmbienteTeste.h"
#include "ApoioServico.h"
#include "Diario1.h"
#include "TDocumento1.h"
#include "TMovimentoBomba1.h"

namespace {

namespace fs = std::filesystem;
using Retrato = std::map<std::string, std::string>;

const std::vector<std::string> kCompra = arquivoCompra();

std::vector<std::string> bombas() {
  std::vector<std::string> l{kCompra[0], kCompra[2], kCompra[3], "|1350|SER01|Fabricante|Modelo|1|",
                             "|1360|LACRE1|15012023|", "|1370|1|A1|T1|"};
  l.push_back("|9999|" + std::to_string(l.size() + 1) + "|");
  return l;
}

// The purchase as another document (number 1234) of another file id.
std::vector<std::string> outraCompra() {
  std::vector<std::string> l = kCompra;
  auto trocar = [](std::string& linha, const std::string& de, const std::string& para) {
    const size_t p = linha.find(de);
    if (p != std::string::npos) linha.replace(p, de.size(), para);
  };
  trocar(l[0], "|ID-1|", "|ID-2|");
  for (std::string& linha : l)
    if (linha.rfind("|C100|", 0) == 0) {
      trocar(linha, "|123|", "|1234|");
      trocar(linha, "000000123", "000001234");
    }
  return l;
}

// The company of each file: the purchase's never overwrites a stored booking;
// the pumps need a SPED company.
struct Instalacao {
  explicit Instalacao(bool sped) {
    t.dadosReais = true;
    t.despachoReal = true;
    if (sped)
      gravarEmpresaTeste(t.inst.Kesh(), 0, {0, 20221231}, 1);
    else
      gravarEmpresaTeste(t.inst.Kesh());
    empresa = t.inst.Kesh().Pasta(t.inst.Kesh().PastaKeshEmpresa("0001"));
  }
  // Every run under the same clock: the tables of two runs compare byte for byte.
  void Preparar(AmbienteTeste& env) const {
    env.caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
    env.momento = {2023, 3, 10, 9, 0, 0, 0};
  }
  Retrato Tabelas() const { return retratoPasta(empresa, TDiario::kNomeArquivo); }
  size_t Vezes(const std::string& mensagem) const {
    const auto m = t.inst.Mensagens();
    return static_cast<size_t>(std::count_if(m.begin(), m.end(), [&](const auto& e) { return e.Texto == mensagem; }));
  }
  ServicoTeste t;
  std::string empresa;
};

struct Morte {
  const char* nome;
  std::string filtro;       // the writes counted
  bool ultimaDoDiario;      // ended at the journal's last write: its rest
  std::string filtroMover;  // the moves counted
  int sairNoMover, falharNoMover;
  bool refeita;  // the booking was undone at the start and is made again
};

const Morte kMortes[] = {
    {"antes do repouso", TDiario::kNomeArquivo, true, "", 0, 0, true},
    {"na mudança do diário em repouso", "", false, TDiario::kPrefixoReserva, 2, 0, false},
    {"antes das mensagens", "INTERLIG", false, "", 0, 0, false},
    // The state's third write of the file, the move owed: its messages were delivered.
    {"depois das mensagens", "", false, TServicoVORX::kArquivoEmProcesso, 3, 0, false},
    {"no movimento do arquivo", "", false, "Arquivos_Processados", 1, 0, false},
    {"movimento que falha", "", false, "Arquivos_Processados", 0, 1, false},
};

TEST(MorteDepoisDaEscrituracao, ProximoInicioMoveOArquivoSemEscriturarDeNovo) {
  const struct {
    const char* nome;
    std::vector<std::string> linhas;
    bool sped;
    std::string mensagem;
  } tipos[] = {{"compra", kCompra, false, TDocumento::kMensagemSucesso},
               {"bombas", bombas(), true, TMovimentoBomba::kMensagemSucesso}};
  for (const auto& tipo : tipos) {
    const std::string nome = std::string(tipo.nome) + ".SPEDQV";
    const std::string arquivo = ServicoTeste::Arquivo(tipo.linhas);
    // One clean run: its tables, and its journal's writes.
    Retrato referencia;
    int escritasDiario = 0;
    {
      Instalacao limpa(tipo.sped);
      limpa.t.inst.Importacao(nome, arquivo);
      AmbienteTeste env;
      limpa.Preparar(env);
      env.falhas.filtro = TDiario::kNomeArquivo;
      limpa.t.Criar()->TratarTimer();
      ASSERT_EQ(limpa.t.inst.Local(nome), "processados") << limpa.t.inst.Log();
      ASSERT_EQ(limpa.Vezes(tipo.mensagem), 1u);
      referencia = limpa.Tabelas();
      escritasDiario = env.escritas;
    }
    for (const Morte& morte : kMortes) {
      SCOPED_TRACE(std::string(tipo.nome) + ", " + morte.nome);
      Instalacao i(tipo.sped);
      i.t.inst.Importacao(nome, arquivo);
      const pid_t filho = fork();
      ASSERT_GE(filho, 0);
      if (filho == 0) {
        AmbienteTeste env;
        i.Preparar(env);
        env.falhas.filtro = morte.filtro;
        env.falhas.sairNaEscrita = morte.filtro.empty() ? 0 : morte.ultimaDoDiario ? escritasDiario : 1;
        env.falhas.filtroMover = morte.filtroMover;
        env.falhas.sairNoMover = morte.sairNoMover;
        env.falhas.falharNoMover = morte.falharNoMover;
        i.t.Criar()->TratarTimer();
        _exit(0);
      }
      int estado = 0;
      ASSERT_EQ(waitpid(filho, &estado, 0), filho);
      ASSERT_TRUE(WIFEXITED(estado));
      ASSERT_EQ(WEXITSTATUS(estado), morte.falharNoMover ? 0 : AmbienteTeste::TFalhas{}.codigoSaida);
      ASSERT_EQ(i.t.inst.Local(nome), "importar");

      AmbienteTeste env;
      i.Preparar(env);
      auto s = i.t.Criar();
      s->ServiceStart();
      s->TratarTimer();
      s->ServiceStop();
      EXPECT_EQ(i.t.inst.Local(nome), "processados") << i.t.inst.Log();
      EXPECT_EQ(i.Vezes(tipo.mensagem), 1u) << i.t.inst.Log();
      EXPECT_EQ(i.Tabelas(), referencia);
      EXPECT_EQ(i.t.inst.Log().find("Configurado para não sobrepor"), std::string::npos);
      EXPECT_EQ(i.t.inst.Log().find("Escrituração interrompida desfeita") != std::string::npos, morte.refeita)
          << i.t.inst.Log();
      EXPECT_FALSE(fs::exists(i.t.inst.Bin() / TServicoVORX::kArquivoEmProcesso));
    }
  }
}

// A booking whose record the state cannot take (a full disk) is not kept: a
// death after it would have the next start book the file again and refuse it
// as booked. Undone, the file waits and a later cycle books it once.
TEST(MorteDepoisDaEscrituracao, EscrituracaoQueOEstadoNaoRegistraEDesfeita) {
  Instalacao i(false);
  i.t.inst.Importacao("compra.SPEDQV", ServicoTeste::Arquivo());
  const Retrato antes = i.Tabelas();
  {
    AmbienteTeste env;
    i.Preparar(env);
    // The state's second write of the file: the one that records its kept booking.
    env.falhas.filtroMover = TServicoVORX::kArquivoEmProcesso;
    env.falhas.falharNoMover = 2;
    env.falhas.erro = ENOSPC;
    i.t.Criar()->TratarTimer();
  }
  EXPECT_EQ(i.t.inst.Local("compra.SPEDQV"), "importar") << i.t.inst.Log();
  EXPECT_EQ(i.Tabelas(), antes);
  EXPECT_EQ(i.Vezes(TDocumento::kMensagemSucesso), 0u);
  EXPECT_NE(i.t.inst.Log().find("Não foi possível registrar a escrituração no estado de processamento"),
            std::string::npos)
      << i.t.inst.Log();

  AmbienteTeste env;
  i.Preparar(env);
  i.t.Criar()->TratarTimer();
  EXPECT_EQ(i.t.inst.Local("compra.SPEDQV"), "processados") << i.t.inst.Log();
  EXPECT_EQ(i.Vezes(TDocumento::kMensagemSucesso), 1u);
  EXPECT_EQ(registrosVivos(i.empresa + "ENTMV23.PD", leiaute_entmv::kTamanho).size(), 1u);
}

// The record of a kept booking names the file it was made from: another file
// put under the same name before the next start is booked as a new one.
TEST(MorteDepoisDaEscrituracao, OutroArquivoDeMesmoNomeEEscrituradoNormalmente) {
  Instalacao i(false);
  i.t.inst.Importacao("compra.SPEDQV", ServicoTeste::Arquivo());
  const pid_t filho = fork();
  ASSERT_GE(filho, 0);
  if (filho == 0) {
    AmbienteTeste env;
    i.Preparar(env);
    env.falhas.filtroMover = "Arquivos_Processados";
    env.falhas.sairNoMover = 1;
    i.t.Criar()->TratarTimer();
    _exit(0);
  }
  int estado = 0;
  ASSERT_EQ(waitpid(filho, &estado, 0), filho);
  ASSERT_TRUE(WIFEXITED(estado));
  ASSERT_EQ(WEXITSTATUS(estado), AmbienteTeste::TFalhas{}.codigoSaida);
  fs::remove(i.t.inst.Importar() / "compra.SPEDQV");
  i.t.inst.Importacao("compra.SPEDQV", ServicoTeste::Arquivo(outraCompra()));

  AmbienteTeste env;
  i.Preparar(env);
  auto s = i.t.Criar();
  s->ServiceStart();
  s->TratarTimer();
  EXPECT_EQ(i.t.inst.Local("compra.SPEDQV"), "processados") << i.t.inst.Log();
  EXPECT_EQ(i.Vezes(TDocumento::kMensagemSucesso), 2u);
  EXPECT_EQ(registrosVivos(i.empresa + "ENTMV23.PD", leiaute_entmv::kTamanho).size(), 2u);
}

}  // namespace
