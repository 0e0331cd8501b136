// A death (or a move that fails, or a power cut) after a file's booking was
// kept and before the file was moved: the next start moves it with its
// success message once, and books nothing again; a booking the death left
// running is undone and the file booked once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "AmbienteTeste.h"
#include "ApoioMorte.h"
#include "ApoioServico.h"
#include "Diario1.h"
#include "Numeros1.h"
#include "TLancamento1.h"
#include "TDocumento1.h"
#include "TMovimentoBomba1.h"

namespace {

namespace fs = std::filesystem;

TEST(MorteDepoisDaEscrituracao, ProximoInicioMoveOArquivoSemEscriturarDeNovo) {
  for (const Tipo& tipo : tipos()) {
    const std::string nome = std::string(tipo.nome) + ".SPEDQV";
    const std::string arquivo = ServicoTeste::Arquivo(tipo.linhas);
    int escritasDiario = 0;
    const Retrato referencia = tabelasLimpas(tipo, {{nome, arquivo}}, &escritasDiario);
    ASSERT_FALSE(testing::Test::HasFailure());
    for (const Morte& morte : kMortes) {
      SCOPED_TRACE(std::string(tipo.nome) + ", " + morte.nome);
      Instalacao i(tipo.sped);
      i.t.inst.Importacao(nome, arquivo);
      morrerNoCiclo(i, morte, nome, escritasDiario);
      ASSERT_FALSE(testing::Test::HasFatalFailure());

      AmbienteTeste env;
      i.Reiniciar(env);
      i.ConferirUmaVez(nome, tipo.mensagem, referencia);
      EXPECT_EQ(i.t.inst.Log().find("Escrituração interrompida desfeita") != std::string::npos, morte.refeita)
          << i.t.inst.Log();
      EXPECT_FALSE(fs::exists(i.t.inst.Bin() / TServicoVORX::kArquivoEmProcesso));
    }
  }
}

// Every file under the folder, by its path below it, with its bytes (a
// folder by its path and "/").
Retrato retratoArvore(const fs::path& raiz) {
  Retrato r;
  for (const auto& e : fs::recursive_directory_iterator(raiz)) {
    const std::string nome = fs::relative(e.path(), raiz).string();
    if (e.is_directory())
      r[nome + "/"] = "";
    else
      r[nome] = lerArquivo(e.path());
  }
  return r;
}

// The death at the state's record of the move owed, or at the move itself
// (or a journal at rest that could not leave the company folder), then the
// installation copied (with its files' times or without them: the file is
// then told by its bytes) or moved elsewhere (its drive mapping pointed at
// the new place) before the next start: the file is moved once there, with
// its one success, nothing is booked again, and nothing is made where the
// installation was (a copy leaves the original as it was).
TEST(MorteDepoisDaEscrituracao, InstalacaoCopiadaOuMovidaMoveOArquivoSemEscriturarDeNovo) {
  const Morte* mortes[] = {&kMortes[3], &kMortes[4], &kDiarioNaPasta};
  for (const Tipo& tipo : tipos()) {
    const std::string nome = std::string(tipo.nome) + ".SPEDQV";
    const std::string arquivo = ServicoTeste::Arquivo(tipo.linhas);
    const Retrato referencia = tabelasLimpas(tipo, {{nome, arquivo}});
    ASSERT_FALSE(testing::Test::HasFailure());
    for (const Morte* morte : mortes)
      for (const Mudanca mudanca : {Mudanca::Copiada, Mudanca::CopiadaSemDatas, Mudanca::Movida}) {
        SCOPED_TRACE(std::string(tipo.nome) + ", " + morte->nome + ", " + nomeMudanca(mudanca));
        const bool copiar = mudanca != Mudanca::Movida;
        Instalacao i(tipo.sped, "antes/servico");
        i.t.inst.Importacao(nome, arquivo);
        morrerNoCiclo(i, *morte, nome, 0);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        ASSERT_EQ(fs::exists(i.empresa + TDiario::kNomeArquivo), morte == &kDiarioNaPasta);
        const fs::path antiga = i.t.inst.Raiz();
        const Retrato original = retratoArvore(antiga);
        const auto data = fs::last_write_time(i.t.inst.Importar() / nome);
        i.Mudar("depois/servico", mudanca);
        ASSERT_EQ(fs::last_write_time(i.t.inst.Importar() / nome) == data, mudanca != Mudanca::CopiadaSemDatas);

        AmbienteTeste env;
        i.Reiniciar(env);
        i.ConferirUmaVez(nome, tipo.mensagem, referencia);
        EXPECT_FALSE(fs::exists(i.t.inst.Bin() / TServicoVORX::kArquivoEmProcesso));
        if (copiar)
          EXPECT_EQ(diferencas(original, retratoArvore(antiga)), "");
        else
          EXPECT_FALSE(fs::exists(antiga)) << i.t.inst.Log();
        if (morte != &kDiarioNaPasta) continue;
        // The journal at rest, now beside the program under the folder's new
        // name, is the one the folder's next booking takes and puts back there.
        i.t.inst.Importacao("outro_" + nome, ServicoTeste::Arquivo(tipo.outro));
        AmbienteTeste outro;
        i.Preparar(outro);
        i.t.Criar()->TratarTimer();
        EXPECT_EQ(i.t.inst.Local("outro_" + nome), "processados") << i.t.inst.Log();
        EXPECT_FALSE(fs::exists(i.empresa + TDiario::kNomeArquivo));
        EXPECT_TRUE(fs::exists(caminhoReservaDiario(i.empresa)));
      }
  }
}

// A copy of the installation started on the same host plays back its own
// company folders only: the journal a death left in the original's stays
// for the original, whether the list of folders names them by drive, as it
// is written now, or by path, as older lists did.
TEST(MorteDepoisDaEscrituracao, CopiaDaInstalacaoSoDesfazOsSeusDiarios) {
  const CompraLimpa c;
  ASSERT_FALSE(testing::Test::HasFailure());
  for (const bool listaAntiga : {false, true}) {
    SCOPED_TRACE(listaAntiga ? "lista por caminho" : "lista por unidade");
    Instalacao i(c.tipo.sped, "original/servico");
    i.t.inst.Importacao(c.nome, c.arquivo);
    morrerNoCiclo(i, kMortes[0], c.nome, c.escritasDiario);  // a booking left running
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(fs::exists(i.empresa + TDiario::kNomeArquivo));
    const fs::path antiga = i.t.inst.Raiz();
    const std::string empresaOriginal = i.empresa;
    const Retrato original = retratoArvore(antiga);
    i.Mudar("copia/servico", Mudanca::Copiada);
    if (listaAntiga) gravarArquivo(i.t.inst.Bin() / kListaDiarios, empresaOriginal + "\r\n" + i.empresa + "\r\n");

    AmbienteTeste env;
    i.Reiniciar(env);
    i.ConferirUmaVez(c.nome, c.tipo.mensagem, c.referencia);
    EXPECT_NE(i.t.inst.Log().find("Escrituração interrompida desfeita"), std::string::npos) << i.t.inst.Log();
    EXPECT_EQ(diferencas(original, retratoArvore(antiga)), "");
  }
}

// The state and the list of journals rewritten as the older program wrote
// them: every path absolute, where the installation lies now; its kept
// booking with the company folder's path and without the spare (named after
// that path); no record with the file's digest, nor the record of the form.
void gravarFormaAntiga(const Instalacao& i) {
  const fs::path arquivo = i.t.inst.Bin() / TServicoVORX::kArquivoEmProcesso;
  const std::string estado = lerArquivo(arquivo);
  std::string texto;
  for (size_t p = 0; p <= estado.size();) {
    const size_t fim = std::min(estado.find('\0', p), estado.size());
    std::string parte = estado.substr(p, fim - p);
    std::vector<std::string> palavras;
    for (size_t q = 0; q <= parte.size();) {
      const size_t espaco = std::min(parte.find(' ', q), parte.size());
      palavras.push_back(parte.substr(q, espaco - q));
      q = espaco + 1;
    }
    auto primeiras = [&](size_t n) {
      std::string r = palavras[0];
      for (size_t k = 1; k < n; ++k) r += " " + palavras[k];
      return r;
    };
    if (parte == "FORMA 2") {
      p = fim + 1;
      continue;
    }
    if (p == 0) {
      const size_t quebra = parte.find('\n');
      if (quebra + 1 < parte.size())
        parte = parte.substr(0, quebra + 1) + (i.t.inst.Importar() / parte.substr(quebra + 1)).string();
    } else if (palavras[0] == "FEITO") {
      parte = primeiras(7) + " " + i.empresa;
    } else if (palavras[0] == "MOVER") {
      // After the identity and the digest word, the target's name whatever it holds.
      parte = primeiras(5) + " " + (i.t.inst.Processados() / parte.substr(primeiras(6).size() + 1)).string();
    }
    texto += (p == 0 ? "" : std::string(1, '\0')) + parte;
    p = fim + 1;
  }
  gravarArquivo(arquivo, texto);
  gravarArquivo(i.t.inst.Bin() / kListaDiarios, i.empresa + "\r\n");
}

// A death of the older program after the kept booking, its journal at rest
// still in the company folder, then the installation moved or copied: the
// start finds the journal in the folder where it lies now, and moves the file
// once, with its one success, booking nothing again and making nothing where
// the installation was.
TEST(MorteDepoisDaEscrituracao, EstadoAntigoEmInstalacaoMudadaNaoEscrituraDeNovo) {
  for (const Tipo& tipo : tipos()) {
    const std::string nome = std::string(tipo.nome) + ".SPEDQV";
    const std::string arquivo = ServicoTeste::Arquivo(tipo.linhas);
    const Retrato referencia = tabelasLimpas(tipo, {{nome, arquivo}});
    ASSERT_FALSE(testing::Test::HasFailure());
    for (const Mudanca mudanca : {Mudanca::Movida, Mudanca::Copiada}) {
      SCOPED_TRACE(std::string(tipo.nome) + ", " + nomeMudanca(mudanca));
      Instalacao i(tipo.sped, "antes/servico");
      i.t.inst.Importacao(nome, arquivo);
      morrerNoCiclo(i, kDiarioNaPasta, nome, 0);
      ASSERT_FALSE(testing::Test::HasFatalFailure());
      ASSERT_TRUE(fs::exists(i.empresa + TDiario::kNomeArquivo));
      gravarFormaAntiga(i);
      ASSERT_NE(lerArquivo(i.t.inst.Bin() / TServicoVORX::kArquivoEmProcesso).find(" " + i.empresa),
                std::string::npos);
      const fs::path antiga = i.t.inst.Raiz();
      const Retrato original = retratoArvore(antiga);
      i.Mudar("depois/servico", mudanca);

      AmbienteTeste env;
      i.Reiniciar(env);
      i.ConferirUmaVez(nome, tipo.mensagem, referencia);
      EXPECT_NE(i.t.inst.Log().find("sem ser escriturado de novo"), std::string::npos) << i.t.inst.Log();
      EXPECT_FALSE(fs::exists(i.t.inst.Bin() / TServicoVORX::kArquivoEmProcesso));
      if (mudanca == Mudanca::Copiada)
        EXPECT_EQ(diferencas(original, retratoArvore(antiga)), "");
      else
        EXPECT_FALSE(fs::exists(antiga)) << i.t.inst.Log();
    }
  }
}

// A booking the older program's death left running, its list naming the
// company folder by its path where the installation lay then: in the renamed
// installation the start plays the journal back before any cycle (KESH may
// read the tables before one books in the folder), and the file is booked once.
TEST(MorteDepoisDaEscrituracao, ListaAntigaEmInstalacaoMovidaDesfazODiario) {
  const CompraLimpa c;
  ASSERT_FALSE(testing::Test::HasFailure());
  Instalacao i(c.tipo.sped, "antes/servico");
  i.t.inst.Importacao(c.nome, c.arquivo);
  const Retrato antes = i.Tabelas();
  morrerNoCiclo(i, kMortes[0], c.nome, c.escritasDiario);
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  ASSERT_TRUE(fs::exists(i.empresa + TDiario::kNomeArquivo));
  ASSERT_NE(i.Tabelas(), antes);
  gravarFormaAntiga(i);
  i.Mudar("depois/servico", Mudanca::Movida);

  AmbienteTeste env;
  i.Preparar(env);
  auto s = i.t.Criar();
  s->ServiceStart();
  EXPECT_NE(i.t.inst.Log().find("Escrituração interrompida desfeita"), std::string::npos) << i.t.inst.Log();
  EXPECT_FALSE(fs::exists(i.empresa + TDiario::kNomeArquivo));
  EXPECT_EQ(i.Tabelas(), antes);
  s->TratarTimer();
  s->ServiceStop();
  i.ConferirUmaVez(c.nome, c.tipo.mensagem, c.referencia);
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

// What becomes of the import file after the death, before the next start.
enum class Toque {
  Tocado,        // its time changed (touch, a sync tool, an antivirus)
  MesmosBytes,   // written over with the same bytes (the same export sent again)
  OutroDeVolta,  // other bytes of its size, its time put back (touch -r)
};

// After a death with the booking kept (its record FEITO, or the move owed)
// the file is known by its size and bytes, whatever its time: touched or
// written over with the same bytes, it is moved once with its one success and
// nothing is booked again; other bytes of its size under its old time are
// another file, booked as one.
TEST(MorteDepoisDaEscrituracao, ArquivoConhecidoPeloTamanhoEPelosBytes) {
  const Morte* mortes[] = {&kMortes[2], &kMortes[4]};
  for (const Tipo& tipo : tipos()) {
    const std::string nome = std::string(tipo.nome) + ".SPEDQV";
    const std::string arquivo = ServicoTeste::Arquivo(tipo.linhas);
    const std::string outro = ServicoTeste::Arquivo(tipo.outroDoMesmoTamanho);
    ASSERT_EQ(outro.size(), arquivo.size());
    const Retrato referencia = tabelasLimpas(tipo, {{nome, arquivo}});
    // Both booked in turn under the one name.
    const Retrato ambos = [&] {
      Instalacao limpa(tipo.sped);
      AmbienteTeste env;
      limpa.Preparar(env);
      for (const std::string& texto : {arquivo, outro}) {
        limpa.t.inst.Importacao(nome, texto);
        limpa.t.Criar()->TratarTimer();
      }
      EXPECT_EQ(limpa.Vezes(tipo.mensagem), 2u) << limpa.t.inst.Log();
      return limpa.Tabelas();
    }();
    ASSERT_FALSE(testing::Test::HasFailure());
    const char* nomesToque[] = {"tocado", "mesmos bytes", "outro com a data de volta"};
    for (const Morte* morte : mortes)
      for (const Toque toque : {Toque::Tocado, Toque::MesmosBytes, Toque::OutroDeVolta}) {
        SCOPED_TRACE(std::string(tipo.nome) + ", " + morte->nome + ", " + nomesToque[static_cast<int>(toque)]);
        Instalacao i(tipo.sped);
        const fs::path caminho = i.t.inst.Importacao(nome, arquivo);
        morrerNoCiclo(i, *morte, nome, 0);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        const auto data = fs::last_write_time(caminho);
        const std::string identidade = identidadeNoEstado(caminho);
        if (toque != Toque::Tocado) gravarArquivo(caminho, toque == Toque::MesmosBytes ? arquivo : outro);
        fs::last_write_time(caminho, toque == Toque::OutroDeVolta ? data : data + std::chrono::hours(1));
        const std::string agora = identidadeNoEstado(caminho);
        // The same inode and size: only the time, or the bytes, tell.
        ASSERT_EQ(agora.substr(0, agora.rfind(' ')), identidade.substr(0, identidade.rfind(' ')));
        ASSERT_EQ(agora == identidade, toque == Toque::OutroDeVolta);

        AmbienteTeste env;
        i.Reiniciar(env);
        EXPECT_FALSE(fs::exists(i.t.inst.Bin() / TServicoVORX::kArquivoEmProcesso));
        if (toque != Toque::OutroDeVolta) {
          i.ConferirUmaVez(nome, tipo.mensagem, referencia);
          continue;
        }
        // The first file's success, when it was given before the death, and the other's.
        EXPECT_EQ(i.t.inst.Local(nome), "processados") << i.t.inst.Log();
        EXPECT_EQ(i.Vezes(tipo.mensagem), morte == &kMortes[4] ? 2u : 1u) << i.t.inst.Log();
        EXPECT_EQ(i.Tabelas(), ambos);
      }
  }
}

// A move owed reads back as it was written whatever the file's name, also
// one that begins like a digest word ("s" and 16 hex digits, or "s-" for
// none). It comes from a file read whose move failed (with the digest), from
// an older state, which the start rewrites before the move (without one), or
// from a state of the previous form, whose digest word was left out when there
// was none. The file is moved once and never processed again (unless, known
// by its size and time alone, it was touched: then it is a new file); another
// one, of the bytes whose digest its name begins with, is processed as a new
// file.
TEST(MorteDepoisDaEscrituracao, MovimentoDevidoLidoComoFoiGravadoQualquerQueSejaONome) {
  const std::string arquivo = ServicoTeste::Arquivo();
  char palavra[18];
  std::snprintf(palavra, sizeof palavra, "s%016llx", static_cast<unsigned long long>(resumoBytes(arquivo)));
  enum class Origem { MovimentoQueFalha, EstadoAntigo, EstadoAntigoTocado, FormaAnterior };
  const char* nomesOrigem[] = {"movimento que falha", "estado antigo", "estado antigo, tocado", "forma anterior"};
  for (const std::string& nome :
       {std::string(palavra) + " x.SPEDQV", std::string("s- x.SPEDQV"), std::string("a b.SPEDQV")})
    for (const Origem origem :
         {Origem::MovimentoQueFalha, Origem::EstadoAntigo, Origem::EstadoAntigoTocado, Origem::FormaAnterior}) {
      SCOPED_TRACE(nome + ", " + nomesOrigem[static_cast<int>(origem)]);
      ServicoTeste t;
      t.despacho = [](TServicoVORX&) { return resultado::kGravado; };
      const fs::path caminho = t.inst.Importacao(nome, arquivo);
      const fs::path estado = t.inst.Bin() / TServicoVORX::kArquivoEmProcesso;
      const std::string mover = std::string(1, '\0') + "MOVER " + identidadeNoEstado(caminho) + " ";
      if (origem == Origem::FormaAnterior) {
        gravarArquivo(estado, "0\n" + mover + nome);
      } else {
        if (origem != Origem::MovimentoQueFalha)
          gravarArquivo(estado, "0\n" + mover + (t.inst.Processados() / nome).string());
        AmbienteTeste env;
        env.caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
        env.falhas.filtroMover = "Arquivos_Processados";
        env.falhas.falharNoMover = 1;
        t.Criar()->TratarTimer();
        ASSERT_EQ(t.inst.Local(nome), "importar") << t.inst.Log();
        ASSERT_TRUE(fs::exists(estado));
      }
      const bool tocado = origem == Origem::EstadoAntigoTocado;
      if (tocado) fs::last_write_time(caminho, fs::last_write_time(caminho) + std::chrono::hours(1));
      const std::string processado = "Arquivo \"" + nome + "\": resultado";
      const size_t vezes = ocorrencias(t.inst.Log(), processado) + (tocado ? 1 : 0);
      t.inst.Importacao("x.SPEDQV", arquivo);

      t.Criar()->TratarTimer();
      EXPECT_EQ(t.inst.Local(nome), "processados") << t.inst.Log();
      EXPECT_EQ(ocorrencias(t.inst.Log(), processado), vezes) << t.inst.Log();
      EXPECT_EQ(t.inst.Local("x.SPEDQV"), "processados") << t.inst.Log();
      EXPECT_EQ(ocorrencias(t.inst.Log(), "Arquivo \"x.SPEDQV\": resultado"), 1u) << t.inst.Log();
      EXPECT_FALSE(fs::exists(estado));
    }
}

// Every move fails from the journal's move beside the program on (a disk
// that takes no more renames): the journal stays at rest in the company
// folder, and with the state's record it tells the later starts that the
// booking was kept, also once the next file of the folder came and went
// unbooked (it waits while the state cannot take the move owed). The file is
// moved once a start can, with one success and nothing booked twice.
TEST(MorteDepoisDaEscrituracao, DiarioQueNaoPodeMudarGuardaAEscrituracaoAteOMovimento) {
  for (const Tipo& tipo : tipos()) {
    SCOPED_TRACE(tipo.nome);
    const std::string primeiro = std::string("a_") + tipo.nome + ".SPEDQV";
    const std::string segundo = std::string("b_") + tipo.nome + ".SPEDQV";
    const std::vector<std::pair<std::string, std::string>> arquivos{
        {primeiro, ServicoTeste::Arquivo(tipo.linhas)}, {segundo, ServicoTeste::Arquivo(tipo.outro)}};
    const Retrato referencia = tabelasLimpas(tipo, arquivos);
    ASSERT_FALSE(testing::Test::HasFailure());
    Instalacao i(tipo.sped);
    for (const auto& [nome, texto] : arquivos) i.t.inst.Importacao(nome, texto);
    {
      AmbienteTeste env;
      i.Preparar(env);
      // The journal's second move: the one beside the program once at rest.
      env.falhas.filtroMover = TDiario::kPrefixoReserva;
      env.falhas.falharNoMover = 2;
      env.falhas.moverFalhaDepois = true;
      i.t.Criar()->TratarTimer();
    }
    ASSERT_EQ(i.t.inst.Local(primeiro), "importar");
    ASSERT_EQ(i.t.inst.Local(segundo), "importar");
    ASSERT_EQ(i.Vezes(tipo.mensagem), 1u) << i.t.inst.Log();
    for (const bool falham : {true, false}) {
      SCOPED_TRACE(falham ? "moves still failing" : "moves back");
      AmbienteTeste env;
      env.falhas.falharNoMover = falham ? 1 : 0;
      env.falhas.moverFalhaDepois = true;
      i.Reiniciar(env);
      EXPECT_EQ(i.t.inst.Log().find("Configurado para não sobrepor"), std::string::npos) << i.t.inst.Log();
      EXPECT_EQ(i.t.inst.Log().find("Escrituração interrompida desfeita"), std::string::npos) << i.t.inst.Log();
      EXPECT_EQ(i.Vezes(tipo.mensagem), falham ? 1u : 2u) << i.t.inst.Log();
    }
    EXPECT_EQ(i.t.inst.Local(primeiro), "processados") << i.t.inst.Log();
    EXPECT_EQ(i.t.inst.Local(segundo), "processados") << i.t.inst.Log();
    EXPECT_EQ(i.Tabelas(), referencia);
  }
}

// A death leaves the file's marker in the data folder, which tells KESH that
// this service imports a file of that company: the next start, whose move of
// the kept booking needs none, takes it back beside the program, with a line.
// A marker another process holds, and a name the service never gives, stay.
TEST(MorteDepoisDaEscrituracao, InicioRetiraOMarcadorQueAMorteDeixou) {
  const ArquivoLimpo limpo;
  ASSERT_FALSE(testing::Test::HasFailure());
  Instalacao i(limpo.tipo.sped);
  i.t.inst.Importacao(limpo.nome, limpo.arquivo);
  morrerNoCiclo(i, kMortes[2], limpo.nome, limpo.escritasDiario);  // kept, its success not given
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  const fs::path dados = i.t.inst.Dados(), livre = i.t.inst.Bin() / TServicoVORX::kMarcadorLivre;
  const std::vector<std::string> deixados = listarArquivos(dados.string() + "/", "IMPVORX*.PD");
  ASSERT_EQ(deixados.size(), 1u);
  ASSERT_FALSE(fs::exists(livre));
  const fs::path deixado = dados / deixados[0], alheio = dados / "IMPVORX99888777000166.PD",
                 outro = dados / "IMPVORXabc.PD";
  gravarArquivo(outro, "");
  TArquivoCompartilhado outroImportador;
  ASSERT_TRUE(outroImportador.Abrir(alheio.string(), TAcessoArquivo::LeituraEscrita, TCompartilhamento::Exclusivo,
                                    true));
  AmbienteTeste env;
  i.Reiniciar(env);
  i.ConferirUmaVez(limpo.nome, limpo.tipo.mensagem, limpo.referencia);
  EXPECT_FALSE(fs::exists(deixado)) << i.t.inst.Log();
  EXPECT_TRUE(fs::exists(livre));
  EXPECT_EQ(ocorrencias(i.t.inst.Log(), "Marcador \"" + deixado.string() +
                                            "\" deixado por uma interrupção do serviço retirado da pasta de dados."),
            1u)
      << i.t.inst.Log();
  EXPECT_TRUE(fs::exists(alheio));
  EXPECT_TRUE(fs::exists(outro));
}

// A state the service's account cannot read after a death in the kept
// booking's window (a run as root left it, mode 0600; a bad block past its
// first bytes; a folder, a FIFO or a link to the state kept elsewhere in its
// place): the start leaves it as it is, names it once with the error and what
// to do, blocks on nothing and takes no file, nor do the cycles after it; the
// link's target is never written. Readable again, the next cycle moves the
// file as booked, with its one success.
TEST(MorteDepoisDaEscrituracao, EstadoIlegivelFicaEAdiaAImportacaoAteSerLido) {
  enum class Lugar { Arquivo, Pasta, Fifo, Ligacao };
  const struct {
    const char* nome;
    int erro;
    int64_t legivelAte;  // EIO: the bytes before it read
    Lugar lugar;
  } casos[] = {{"sem acesso", EACCES, -1, Lugar::Arquivo},
               {"bloco ruim", EIO, 10, Lugar::Arquivo},
               {"pasta no lugar", kErroNaoRegular, -1, Lugar::Pasta},
               {"FIFO no lugar", kErroNaoRegular, -1, Lugar::Fifo},
               {"ligação no lugar", kErroNaoRegular, -1, Lugar::Ligacao}};
  // An open that blocks fails the test rather than hanging the run.
  const Alarme alarme(120);
  for (const Tipo& tipo : tipos()) {
    const ArquivoLimpo limpo(tipo);
    ASSERT_FALSE(testing::Test::HasFailure());
    for (const auto& c : casos) {
      SCOPED_TRACE(std::string(tipo.nome) + ", " + c.nome);
      Instalacao i(tipo.sped);
      i.t.inst.Importacao(limpo.nome, limpo.arquivo);
      morrerNoCiclo(i, kMortes[2], limpo.nome, limpo.escritasDiario);  // kept, its success not given
      ASSERT_FALSE(testing::Test::HasFatalFailure());
      const fs::path estado = i.t.inst.Bin() / TServicoVORX::kArquivoEmProcesso;
      const fs::path guardado = i.t.inst.Raiz() / "estado.guardado";
      const std::string bytes = lerArquivo(estado);
      ASSERT_NE(bytes.find("FEITO "), std::string::npos);
      const Retrato escrituradas = i.Tabelas();
      AmbienteTeste env;
      i.Preparar(env);
      const bool pasta = c.lugar != Lugar::Arquivo;
      if (pasta) {
        fs::rename(estado, guardado);
        if (c.lugar == Lugar::Pasta) fs::create_directory(estado);
        if (c.lugar == Lugar::Fifo) {
          ASSERT_EQ(::mkfifo(estado.c_str(), 0600), 0);
        }
        if (c.lugar == Lugar::Ligacao) fs::create_symlink(guardado, estado);
      } else {
        env.falhas.ilegivel = estado.string();
        env.falhas.legivelAte = c.legivelAte;
      }
      auto s = i.t.Criar();
      s->ServiceStart();
      s->TratarTimer();
      const std::string log = i.t.inst.Log();
      EXPECT_EQ(ocorrencias(log, "Estado de processamento \"" + estado.string() + "\" não pode ser lido. Erro: " +
                                     textoErro(c.erro) +
                                     ". Nenhum arquivo é importado até que ele possa ser lido"),
                1u)
          << log;
      // What to do fits the cause: a folder needs no access, it needs taking away.
      EXPECT_EQ(ocorrencias(log, kConselhoNaoRegular), pasta ? 1u : 0u) << log;
      EXPECT_EQ(ocorrencias(log, "Dê ao usuário do serviço acesso"), pasta ? 0u : 1u) << log;
      EXPECT_EQ(log.find("danificado"), std::string::npos) << log;
      for (int ciclo = 0; ciclo < 2; ++ciclo) s->TratarTimer();
      EXPECT_EQ(i.t.inst.Log(), log);
      const fs::file_status lugar = fs::symlink_status(estado);
      const bool comoFicou = c.lugar == Lugar::Pasta  ? fs::is_directory(lugar) && fs::is_empty(estado)
                             : c.lugar == Lugar::Fifo ? fs::is_fifo(lugar)
                             : c.lugar == Lugar::Ligacao ? fs::is_symlink(lugar)
                                                         : fs::is_regular_file(lugar);
      EXPECT_TRUE(comoFicou);
      EXPECT_EQ(lerArquivo(pasta ? guardado : estado), bytes);
      EXPECT_FALSE(fs::exists(estado.string() + ".novo"));
      EXPECT_EQ(i.t.inst.Local(limpo.nome), "importar");
      EXPECT_EQ(i.Vezes(tipo.mensagem), 0u);
      EXPECT_EQ(i.Tabelas(), escrituradas);

      if (pasta) {
        fs::remove(estado);
        fs::rename(guardado, estado);
      } else {
        env.falhas.ilegivel.clear();
      }
      s->TratarTimer();
      s->ServiceStop();
      i.ConferirUmaVez(limpo.nome, tipo.mensagem, limpo.referencia);
      const std::string depois = i.t.inst.Log().substr(log.size());
      EXPECT_EQ(ocorrencias(depois, "\" não impede mais a importação"), 1u) << depois;
      EXPECT_NE(depois.find("sem ser escriturado de novo"), std::string::npos) << depois;
      EXPECT_FALSE(fs::exists(estado));
    }
  }
}

// The import file that a kept booking or a move owed tells by its bytes
// cannot be read at the start (no access; a bad block past its first bytes):
// neither the file booked nor another one. All waits with its line, once;
// readable again, the file is moved as booked, with its one success.
TEST(MorteDepoisDaEscrituracao, ArquivoIlegivelNaoEOutroNemOMesmo) {
  const struct {
    const char* nome;
    int erro;
    int64_t legivelAte;
  } casos[] = {{"sem acesso", EACCES, -1}, {"bloco ruim", EIO, 10}};
  // The kept booking, its success not given; the move owed, its success given.
  const struct {
    const Morte& morte;
    const char* decide;
  } registros[] = {{kMortes[2], "escrituração mantida"}, {kMortes[4], "movimentação devida"}};
  for (const Tipo& tipo : tipos()) {
    const ArquivoLimpo limpo(tipo);
    ASSERT_FALSE(testing::Test::HasFailure());
    for (const auto& r : registros)
      for (const auto& c : casos) {
        SCOPED_TRACE(std::string(tipo.nome) + ", " + r.morte.nome + ", " + c.nome);
        Instalacao i(tipo.sped);
        const fs::path arquivo = i.t.inst.Importacao(limpo.nome, limpo.arquivo);
        morrerNoCiclo(i, r.morte, limpo.nome, limpo.escritasDiario);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        const Retrato escrituradas = i.Tabelas();
        const size_t dadas = i.Vezes(tipo.mensagem);
        AmbienteTeste env;
        i.Preparar(env);
        env.falhas.ilegivel = arquivo.string();
        env.falhas.legivelAte = c.legivelAte;
        auto s = i.t.Criar();
        s->ServiceStart();
        for (int ciclo = 0; ciclo < 3; ++ciclo) s->TratarTimer();
        const std::string log = i.t.inst.Log();
        EXPECT_EQ(ocorrencias(log, "Arquivo de importação \"" + arquivo.string() + "\", que diz se a " + r.decide +
                                       " que o estado de processamento registra vale para ele, não pode ser lido. "
                                       "Erro: " + textoErro(c.erro) + ". Nenhum arquivo é importado"),
                  1u)
            << log;
        EXPECT_EQ(log.find("processado de novo"), std::string::npos) << log;
        EXPECT_EQ(i.t.inst.Local(limpo.nome), "importar");
        EXPECT_EQ(i.Vezes(tipo.mensagem), dadas);
        EXPECT_EQ(i.Tabelas(), escrituradas);

        env.falhas.ilegivel.clear();
        s->TratarTimer();
        s->ServiceStop();
        i.ConferirUmaVez(limpo.nome, tipo.mensagem, limpo.referencia);
        const std::string depois = i.t.inst.Log().substr(log.size());
        EXPECT_EQ(ocorrencias(depois, "\" não impede mais a importação"), 1u) << depois;
      }
  }
}

// The power cut, at the journal's move beside the program or at the file's
// move: what was not flushed is lost. The state beside the program goes back
// to the one the file started with, or to none; the journal's move beside the
// program is undone.
class AmbienteCorteDepoisDoRepouso : public AmbienteTeste {
 public:
  AmbienteCorteDepoisDoRepouso(const Instalacao& i, bool noRepouso, bool nenhum)
      : noRepouso_(noRepouso), nenhum_(nenhum) {
    i.Preparar(*this);
    estado_ = (i.t.inst.Bin() / TServicoVORX::kArquivoEmProcesso).string();
    diario_ = i.empresa + TDiario::kNomeArquivo;
    reserva_ = caminhoReservaDiario(i.empresa);
    processados_ = i.t.inst.Processados().string();
  }
  bool RenomearArquivo(const std::string& origem, const std::string& destino, bool substituir) override {
    if (destino == estado_ && primeiro_.empty()) primeiro_ = lerArquivo(origem);
    if (noRepouso_ ? origem == diario_ && destino == reserva_ : destino.rfind(processados_, 0) == 0) Cortar();
    return AmbienteTeste::RenomearArquivo(origem, destino, substituir);
  }

 private:
  void Cortar() {
    if (!Duravel(estado_)) {
      if (nenhum_)
        fs::remove(estado_);
      else
        gravarArquivo(estado_, primeiro_);
    }
    if (fs::exists(reserva_) && !NomeDuravel(reserva_)) fs::rename(reserva_, diario_);
    _exit(falhas.codigoSaida);
  }
  bool noRepouso_, nenhum_;
  std::string estado_, diario_, reserva_, processados_, primeiro_;
};

TEST(MorteDepoisDaEscrituracao, CorteDeEnergiaDepoisDoRepousoNaoEscrituraDeNovo) {
  for (const Tipo& tipo : tipos()) {
    const std::string nome = std::string(tipo.nome) + ".SPEDQV";
    const std::string arquivo = ServicoTeste::Arquivo(tipo.linhas);
    const Retrato referencia = tabelasLimpas(tipo, {{nome, arquivo}});
    ASSERT_FALSE(testing::Test::HasFailure());
    for (const bool noRepouso : {true, false})
      for (const bool nenhum : {true, false}) {
        SCOPED_TRACE(std::string(tipo.nome) + (noRepouso ? ", no repouso" : ", no movimento") +
                     (nenhum ? ", sem estado" : ", estado antigo"));
        Instalacao i(tipo.sped);
        i.t.inst.Importacao(nome, arquivo);
        ASSERT_TRUE(morreNaEscrita([&] {
          AmbienteCorteDepoisDoRepouso env(i, noRepouso, nenhum);
          i.t.Criar()->TratarTimer();
        }));
        ASSERT_EQ(i.t.inst.Local(nome), "importar");

        AmbienteTeste env;
        i.Reiniciar(env);
        i.ConferirUmaVez(nome, tipo.mensagem, referencia);
      }
  }
}

}  // namespace

// A power cut as the journal is put to rest, its tables and the kept booking's
// record on the disk, on a disk without power-safe overwrite: the sector (or
// the whole block) under the rest's unflushed write in place is zeros. The
// start knows the booking as kept or undoes it, never both nor neither: the
// file is booked once, with one success.
TEST(MorteDepoisDaEscrituracao, CorteQueZeraOSetorDoRepousoEscrituraUmaVez) {
  for (const Tipo& tipo : tipos()) {
    const ArquivoLimpo limpo(tipo);
    ASSERT_FALSE(testing::Test::HasFailure());
    for (const int64_t zerados : {512, 4096}) {
      SCOPED_TRACE(std::string(tipo.nome) + ", " + std::to_string(zerados) + " bytes zerados");
      Instalacao i(tipo.sped);
      i.t.inst.Importacao(limpo.nome, limpo.arquivo);
      // The journal's last write, its rest, leaves zeros where it goes.
      ASSERT_TRUE(morreNaEscrita([&] {
        struct Corte : AmbienteTeste {
          int escritas = 0, ultima = 0;
          int64_t zerados = 0;
          int64_t EscreverArquivo(int fd, const void* dados, size_t tamanho, int64_t posicao) override {
            if (CaminhoDe(fd).find(TDiario::kNomeArquivo) != std::string::npos && ++escritas == ultima) {
              const std::string zeros(static_cast<size_t>(zerados), '\0');
              const int64_t onde = (posicao < 0 ? 0 : posicao) / zerados * zerados;
              AmbienteTeste::EscreverArquivo(fd, zeros.data(), zeros.size(), onde);
              _exit(AmbienteTeste::TFalhas{}.codigoSaida);
            }
            return AmbienteTeste::EscreverArquivo(fd, dados, tamanho, posicao);
          }
        } env;
        i.Preparar(env);
        env.ultima = limpo.escritasDiario;
        env.zerados = zerados;
        i.t.Criar()->TratarTimer();
      }));
      ASSERT_EQ(i.t.inst.Local(limpo.nome), "importar");

      AmbienteTeste env;
      i.Reiniciar(env);
      i.ConferirUmaVez(limpo.nome, tipo.mensagem, limpo.referencia);
      EXPECT_EQ(i.t.inst.Log().find("não desfeito"), std::string::npos) << i.t.inst.Log();
    }
  }
}
