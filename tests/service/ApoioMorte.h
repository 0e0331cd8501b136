// What the tests of a death around a kept booking share: an installation
// with its company, the file kinds tried, the tables a clean cycle leaves, and
// a cycle that a death ends at a chosen write or move.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "AmbienteTeste.h"
#include "ApoioServico.h"
#include "Diario1.h"
#include "TDocumento1.h"
#include "TMovimentoBomba1.h"

namespace apoio_morte {

namespace fs = std::filesystem;
using Retrato = std::map<std::string, std::string>;

inline const std::vector<std::string> kCompra = arquivoCompra();

inline std::vector<std::string> bombas(const std::string& serie = "SER01") {
  std::vector<std::string> l{kCompra[0], kCompra[2], kCompra[3], "|1350|" + serie + "|Fabricante|Modelo|1|",
                             "|1360|LACRE1|15012023|", "|1370|1|A1|T1|"};
  l.push_back("|9999|" + std::to_string(l.size() + 1) + "|");
  return l;
}

// The document of the lines as another one (number 1234, or the one given) of another file id.
inline std::vector<std::string> outroDocumento(std::vector<std::string> l, const std::string& numero = "1234") {
  auto trocar = [](std::string& linha, const std::string& de, const std::string& para) {
    const size_t p = linha.find(de);
    if (p != std::string::npos) linha.replace(p, de.size(), para);
  };
  trocar(l[0], "|ID-1|", "|ID-2|");
  for (std::string& linha : l)
    if (linha.rfind("|C100|", 0) == 0) {
      trocar(linha, "|123|", "|" + numero + "|");
      trocar(linha, "000000123", std::string(9 - numero.size(), '0') + numero);
    }
  return l;
}
inline std::vector<std::string> outraCompra(const std::string& numero = "1234") { return outroDocumento(kCompra, numero); }

// How the installation goes elsewhere before the next start: renamed, copied
// with its files' times (cp -a), or copied without them (cp -r: new times and
// new inodes).
enum class Mudanca { Movida, Copiada, CopiadaSemDatas };

inline const char* nomeMudanca(Mudanca m) {
  switch (m) {
    case Mudanca::Movida:
      return "movida";
    case Mudanca::Copiada:
      return "copiada";
    case Mudanca::CopiadaSemDatas:
      return "copiada sem datas";
  }
  return "";
}

// The company of each file: the purchase's never overwrites a stored booking;
// the pumps need a SPED company.
struct Instalacao {
  // fundo: the folders of the installation below its temporary folder.
  explicit Instalacao(bool sped, const fs::path& fundo = {}) : t(fundo) {
    t.dadosReais = true;
    t.despachoReal = true;
    if (sped)
      gravarEmpresaTeste(t.inst.Kesh(), 0, {0, 20221231}, 1);
    else
      gravarEmpresaTeste(t.inst.Kesh());
    empresa = t.inst.Kesh().Pasta(t.inst.Kesh().PastaKeshEmpresa("0001"));
  }
  // The installation moved or copied elsewhere (InstalacaoTeste::Mudar).
  void Mudar(const fs::path& fundo, Mudanca mudanca) {
    t.inst.Mudar(fundo, mudanca != Mudanca::Movida, mudanca != Mudanca::CopiadaSemDatas);
    empresa = t.inst.Kesh().Pasta(t.inst.Kesh().PastaKeshEmpresa("0001"));
  }
  // Every run under the same clock: the tables of two runs compare byte for byte.
  void Preparar(AmbienteTeste& env) const {
    env.caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
    env.momento = {2023, 3, 10, 9, 0, 0, 0};
  }
  Retrato Tabelas() const { return retratoPasta(empresa, TDiario::kNomeArquivo); }
  // The next start (its look at what a death left) and its first cycle, in env.
  void Reiniciar(AmbienteTeste& env) {
    Preparar(env);
    auto s = t.Criar();
    s->ServiceStart();
    s->TratarTimer();
    s->ServiceStop();
  }
  // The file moved, with one success message, and booked once.
  void ConferirUmaVez(const std::string& nome, const std::string& mensagem, const Retrato& referencia) const {
    EXPECT_EQ(t.inst.Local(nome), "processados") << t.inst.Log();
    EXPECT_EQ(Vezes(mensagem), 1u) << t.inst.Log();
    EXPECT_EQ(t.inst.Log().find("Configurado para não sobrepor"), std::string::npos) << t.inst.Log();
    EXPECT_EQ(Tabelas(), referencia);
  }
  size_t Vezes(const std::string& mensagem) const {
    const auto m = t.inst.Mensagens();
    return static_cast<size_t>(std::count_if(m.begin(), m.end(), [&](const auto& e) { return e.Texto == mensagem; }));
  }
  ServicoTeste t;
  std::string empresa;
};

// The kinds tried: a document, which a second booking refuses as booked, and
// a block, which it books twice.
struct Tipo {
  const char* nome;
  std::vector<std::string> linhas;
  bool sped;
  std::string mensagem;
  std::vector<std::string> outro;  // another file of the kind
  std::vector<std::string> outroDoMesmoTamanho;
};
inline std::vector<Tipo> tipos() {
  return {{"compra", kCompra, false, TDocumento::kMensagemSucesso, outraCompra(), outraCompra("124")},
          {"bombas", bombas(), true, TMovimentoBomba::kMensagemSucesso, bombas("SER02"), bombas("SER02")}};
}

// The tables one clean cycle leaves of the files (name, text), booked in
// turn; `escritasDiario` gets how many writes its journal took.
inline Retrato tabelasLimpas(const Tipo& tipo, const std::vector<std::pair<std::string, std::string>>& arquivos,
                      int* escritasDiario = nullptr) {
  Instalacao limpa(tipo.sped);
  for (const auto& [nome, texto] : arquivos) limpa.t.inst.Importacao(nome, texto);
  AmbienteTeste env;
  limpa.Preparar(env);
  env.falhas.filtro = TDiario::kNomeArquivo;
  limpa.t.Criar()->TratarTimer();
  for (const auto& a : arquivos) EXPECT_EQ(limpa.t.inst.Local(a.first), "processados") << limpa.t.inst.Log();
  EXPECT_EQ(limpa.Vezes(tipo.mensagem), arquivos.size());
  if (escritasDiario) *escritasDiario = env.escritas;
  return limpa.Tabelas();
}

// A kind's two files (name, text) booked in turn, an earlier one and the one
// a fault cuts, with the tables one clean cycle leaves of both.
struct DoisArquivos {
  explicit DoisArquivos(const Tipo& tipo)
      : arquivos{{std::string("a_") + tipo.nome + ".SPEDQV", ServicoTeste::Arquivo(tipo.linhas)},
                 {std::string("b_") + tipo.nome + ".SPEDQV", ServicoTeste::Arquivo(tipo.outro)}},
        referencia(tabelasLimpas(tipo, arquivos)) {}
  std::vector<std::pair<std::string, std::string>> arquivos;
  Retrato referencia;
};

// The purchase (or a file of another kind), with the tables one clean cycle
// leaves of it and how many writes its journal took there.
struct CompraLimpa {
  explicit CompraLimpa(Tipo t = tipos()[0]) : tipo(std::move(t)) {}
  Tipo tipo;
  std::string nome = std::string(tipo.nome) + ".SPEDQV";
  std::string arquivo = ServicoTeste::Arquivo(tipo.linhas);
  int escritasDiario = 0;
  Retrato referencia = tabelasLimpas(tipo, {{nome, arquivo}}, &escritasDiario);
};
// Any kind's file, as CompraLimpa.
using ArquivoLimpo = CompraLimpa;

struct Morte {
  const char* nome;
  std::string filtro;       // the writes counted
  bool ultimaDoDiario;      // ended at the journal's last write: its rest
  std::string filtroMover;  // the moves counted
  int sairNoMover, falharNoMover;
  bool refeita;  // the booking was undone at the start and is made again
  bool moverFalhaDepois;  // every move fails from the failing one on
};

inline const Morte kMortes[] = {
    {"antes do repouso", TDiario::kNomeArquivo, true, "", 0, 0, true, false},
    {"na mudança do diário em repouso", "", false, TDiario::kPrefixoReserva, 2, 0, false, false},
    {"antes das mensagens", "INTERLIG.PD", false, "", 0, 0, false, false},
    // The state's third write of the file, the move owed: its messages were delivered.
    {"depois das mensagens", "", false, TServicoVORX::kArquivoEmProcesso, 3, 0, false, false},
    {"no movimento do arquivo", "", false, "Arquivos_Processados", 1, 0, false, false},
    {"movimento que falha", "", false, "Arquivos_Processados", 0, 1, false, false},
};
// No move from the journal's move beside the program on: the journal stays at
// rest in the company folder, the state with the kept booking.
inline const Morte kDiarioNaPasta = {"diário em repouso na pasta", "", false, TDiario::kPrefixoReserva, 0, 2, false, true};

// A cycle of the installation that ends as the death says, in a child; the
// file stays in the import folder.
inline void morrerNoCiclo(Instalacao& i, const Morte& morte, const std::string& nome, int escritasDiario) {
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
    env.falhas.moverFalhaDepois = morte.moverFalhaDepois;
    i.t.Criar()->TratarTimer();
    _exit(0);
  }
  int estado = 0;
  ASSERT_EQ(waitpid(filho, &estado, 0), filho);
  ASSERT_TRUE(WIFEXITED(estado));
  ASSERT_EQ(WEXITSTATUS(estado), morte.falharNoMover ? 0 : AmbienteTeste::TFalhas{}.codigoSaida);
  ASSERT_EQ(i.t.inst.Local(nome), "importar");
}

// Another program folder on the same data (B beside A, or a copy of A): its start and one cycle.
inline void rodarAoLado(Instalacao& i, const fs::path& binB) {
  AmbienteTeste env;
  i.Preparar(env);
  env.caminhoExecutavel = (binB / "ServicoVORX").string();
  auto s = i.t.Criar();
  s->ServiceStart();
  s->TratarTimer();
  s->ServiceStop();
}

}  // namespace apoio_morte

using namespace apoio_morte;
