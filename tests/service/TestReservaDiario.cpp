// The journals that tell a start whether a kept booking was kept, where the
// start cannot read them or where they no longer bear their folder's name:
// nothing is booked twice, and nothing waits for good.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AmbienteTeste.h"
#include "ApoioMorte.h"
#include "ApoioServico.h"
#include "Arquivos1.h"
#include "Diario1.h"
#include "TDadosBase1.h"
#include "TIniFile1.h"
#include "TLancamento1.h"

namespace {

namespace fs = std::filesystem;

// A death after the kept booking, then a start that cannot open a file that
// tells what became of it (a run as root left it to root): the journal whose
// rest tells that the booking was kept (its spare beside the program, or the
// company folder's journal that could not move there), or the message file
// that tells whether its success was given (the death came after the
// messages; or a bad block past its first bytes), or the file the messages
// that the message file did not take wait in (another program held it). The state and every file wait, the file named once with the
// error; once it reads, the file is moved as booked, with its one success.
TEST(ReservaDiario, DiarioIlegivelFicaEAdiaAImportacaoAteSerLido) {
  enum class Qual { Reserva, DiarioNaPasta, Mensagens, Pendentes };
  const struct {
    const char* nome;
    const Morte& morte;
    Qual qual;
    int erro = EACCES;
    int64_t legivelAte = -1;  // EIO: the bytes before it read
  } casos[] = {{"reserva", kMortes[2], Qual::Reserva},
               {"diário na pasta", kDiarioNaPasta, Qual::DiarioNaPasta},
               {"mensagens", kMortes[3], Qual::Mensagens},
               {"mensagens, bloco ruim", kMortes[3], Qual::Mensagens, EIO, 10},
               {"mensagens pendentes", kMortes[3], Qual::Pendentes},
               {"mensagens pendentes, bloco ruim", kMortes[3], Qual::Pendentes, EIO, 10}};
  for (const Tipo& tipo : tipos()) {
    const ArquivoLimpo limpo(tipo);
    ASSERT_FALSE(testing::Test::HasFailure());
    for (const auto& c : casos) {
      SCOPED_TRACE(std::string(tipo.nome) + ", " + c.nome);
      Instalacao i(tipo.sped);
      i.t.inst.Importacao(limpo.nome, limpo.arquivo);
      std::unique_ptr<TArquivoCompartilhado> leitor;
      if (c.qual == Qual::Pendentes) {
        // Another program holds the message file: the success waits beside the program.
        leitor = std::make_unique<TArquivoCompartilhado>();
        ASSERT_TRUE(leitor->Abrir((i.t.inst.Dados() / "INTERLIG.PD").string(), TAcessoArquivo::Leitura,
                                  TCompartilhamento::Livre, true));
      }
      morrerNoCiclo(i, c.morte, limpo.nome, limpo.escritasDiario);
      leitor.reset();
      ASSERT_FALSE(testing::Test::HasFatalFailure());
      const fs::path estado = i.t.inst.Bin() / TServicoVORX::kArquivoEmProcesso;
      const std::string bytes = lerArquivo(estado);
      ASSERT_NE(bytes.find("FEITO "), std::string::npos);
      const std::string ilegivel = c.qual == Qual::Reserva         ? caminhoReservaDiario(i.empresa)
                                   : c.qual == Qual::DiarioNaPasta ? i.empresa + TDiario::kNomeArquivo
                                   : c.qual == Qual::Mensagens
                                       ? (i.t.inst.Dados() / "INTERLIG.PD").string()
                                       : (i.t.inst.Bin() / TServicoVORX::kArquivoMensagensPendentes).string();
      const std::string linha =
          c.qual == Qual::Mensagens || c.qual == Qual::Pendentes
              ? std::string(c.qual == Qual::Pendentes ? "Arquivo de mensagens pendentes" : "Arquivo de mensagens") +
                    " \"" + ilegivel + "\", que diz se a mensagem do arquivo \"" + limpo.nome + "\" já foi entregue"
              : "Diário \"" + ilegivel + "\", que diz se a escrituração do arquivo \"" + limpo.nome + "\" foi mantida";
      ASSERT_TRUE(fs::exists(ilegivel));
      const Retrato escrituradas = i.Tabelas();
      const size_t dadas = i.Vezes(tipo.mensagem);  // given before some deaths
      AmbienteTeste env;
      i.Preparar(env);
      env.falhas.ilegivel = ilegivel;
      env.falhas.legivelAte = c.legivelAte;
      auto s = i.t.Criar();
      s->ServiceStart();
      s->TratarTimer();
      const std::string log = i.t.inst.Log();
      EXPECT_EQ(ocorrencias(log, linha + ", não pode ser lido. Erro: " + textoErro(c.erro) +
                                     ". Nenhum arquivo é importado até que ele possa ser lido"),
                1u)
          << log;
      EXPECT_EQ(log.find("O serviço parou durante"), std::string::npos) << log;
      for (int ciclo = 0; ciclo < 2; ++ciclo) s->TratarTimer();
      EXPECT_EQ(i.t.inst.Log(), log);
      EXPECT_EQ(lerArquivo(estado), bytes);
      EXPECT_TRUE(fs::exists(ilegivel));
      EXPECT_EQ(i.t.inst.Local(limpo.nome), "importar");
      EXPECT_EQ(i.Vezes(tipo.mensagem), dadas);
      EXPECT_EQ(i.Tabelas(), escrituradas);

      env.falhas.ilegivel.clear();
      s->TratarTimer();
      s->ServiceStop();
      i.ConferirUmaVez(limpo.nome, tipo.mensagem, limpo.referencia);
      const std::string depois = i.t.inst.Log().substr(log.size());
      EXPECT_EQ(ocorrencias(depois, "\"" + ilegivel + "\" não impede mais a importação"), 1u) << depois;
      EXPECT_NE(depois.find("sem ser escriturado de novo"), std::string::npos) << depois;
      EXPECT_FALSE(fs::exists(estado));
      // The success it kept went to the message file: nothing left to give again.
      if (c.qual == Qual::Pendentes) {
        EXPECT_FALSE(fs::exists(ilegivel));
      }
    }
  }
}

// The spares beside the program.
std::vector<std::string> reservas(const fs::path& bin) {
  std::vector<std::string> r;
  for (const auto& e : fs::directory_iterator(bin))
    if (e.path().filename().string().rfind(TDiario::kPrefixoReserva, 0) == 0) r.push_back(e.path().string());
  return r;
}

// The spare a death left: running (the booking's journal, moved to the
// spare's name by the test) or at rest.
struct ReservaDeixada {
  const char* nome;
  const Morte& morte;
  bool emExecucao;
};
const ReservaDeixada kReservaEmExecucaoOuEmRepouso[] = {{"em execução", kMortes[0], true},
                                                        {"em repouso", kMortes[3], false}};

// A journal beside the program under the spare's name, left by a death: a
// running one (a booking that took the spare and whose move into the folder a
// power cut lost; laid out by moving the running journal there), or one at
// rest. Then the installation renamed (mv) or copied (cp -a), so that the
// folder's path, and the spare's name after it, differ: the start plays the
// running journal back where the renamed folder is and the file is booked
// once; the spare at rest is the folder's under its new name; nothing is left
// under the old one (the line of the one played back names the folder), and
// a copy leaves the original as it was. A copy's
// folder is not the one the running journal was written in (it may have been
// made before the booking): the journal stays with its line and the copy's
// company waits, its tables as they were, until the operator puts the journal
// into the copy's folder, as the line says; then it is played back there.
TEST(ReservaDiario, DiarioComONomeDaReservaEAchadoOndeAInstalacaoForMudada) {
  for (const Tipo& tipo : tipos()) {
    const ArquivoLimpo limpo(tipo);
    ASSERT_FALSE(testing::Test::HasFailure());
    for (const auto& c : kReservaEmExecucaoOuEmRepouso)
      for (const Mudanca mudanca : {Mudanca::Movida, Mudanca::Copiada}) {
        SCOPED_TRACE(std::string(tipo.nome) + ", " + c.nome + ", " + nomeMudanca(mudanca));
        Instalacao i(tipo.sped, "antes/servico");
        i.t.inst.Importacao(limpo.nome, limpo.arquivo);
        morrerNoCiclo(i, c.morte, limpo.nome, limpo.escritasDiario);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        const std::string reserva = caminhoReservaDiario(i.empresa);
        if (c.emExecucao) fs::rename(i.empresa + TDiario::kNomeArquivo, reserva);
        ASSERT_EQ(reservas(i.t.inst.Bin()), std::vector<std::string>{reserva});
        const std::string empresaAntiga = i.empresa;
        const Retrato original = retratoPasta(empresaAntiga);
        i.Mudar("depois/servico", mudanca);
        ASSERT_NE(fs::path(caminhoReservaDiario(i.empresa)).filename(), fs::path(reserva).filename());

        const std::string copiada = caminhoReservaDiario(empresaAntiga);
        AmbienteTeste env;
        if (c.emExecucao && mudanca == Mudanca::Copiada) {
          const Retrato tabelas = i.Tabelas();
          const std::string bytes = lerArquivo(copiada);
          i.Reiniciar(env);
          const std::string log = i.t.inst.Log();
          EXPECT_EQ(ocorrencias(log, "Diário '" + copiada + "' não desfeito: a pasta '" + empresaAntiga +
                                         "' que ele nomeia não pôde ser reconhecida entre as pastas das empresas "
                                         "desta instalação que ela pode ser ('" +
                                         i.empresa + "')"),
                    1u)
              << log;
          EXPECT_EQ(i.t.inst.Local(limpo.nome), "importar") << log;
          EXPECT_EQ(diferencas(tabelas, i.Tabelas()), "");
          EXPECT_EQ(lerArquivo(copiada), bytes);
          fs::rename(copiada, i.empresa + TDiario::kNomeArquivo);
        }
        i.Reiniciar(env);
        i.ConferirUmaVez(limpo.nome, tipo.mensagem, limpo.referencia);
        EXPECT_EQ(i.t.inst.Log().find("Escrituração interrompida desfeita") != std::string::npos, c.emExecucao)
            << i.t.inst.Log();
        // The line names the folder the spare was played back in, which its own path does not.
        if (c.emExecucao && mudanca == Mudanca::Movida) {
          EXPECT_NE(i.t.inst.Log().find("Escrituração interrompida desfeita pelo diário '" + copiada +
                                        "' na pasta '" + i.empresa + "': "),
                    std::string::npos)
              << i.t.inst.Log();
        }
        EXPECT_EQ(reservas(i.t.inst.Bin()), std::vector<std::string>{caminhoReservaDiario(i.empresa)});
        if (mudanca == Mudanca::Copiada) {
          EXPECT_EQ(diferencas(original, retratoPasta(empresaAntiga)), "");
        }
      }
  }
}

// The same, the company folder reached another way now, the installation
// where it was: the drive mapped to a link to the same folder, the drive's
// folder renamed with the mapping following, or the booking made through a
// link to the drive's folder that is gone now. The running journal is played
// back in the folder under its new path and the file booked once; the one at
// rest takes the folder's name.
TEST(ReservaDiario, ReservaAchadaPeloQueAPastaE) {
  enum class Como { MapeadaNumaLigacao, PastaRenomeada, LigacaoDesfeita };
  const struct {
    const char* nome;
    Como como;
  } mudancas[] = {{"unidade mapeada numa ligação", Como::MapeadaNumaLigacao},
                  {"pasta da unidade renomeada", Como::PastaRenomeada},
                  {"ligação desfeita", Como::LigacaoDesfeita}};
  for (const Tipo& tipo : tipos()) {
    const ArquivoLimpo limpo(tipo);
    ASSERT_FALSE(testing::Test::HasFailure());
    for (const auto& c : kReservaEmExecucaoOuEmRepouso)
      for (const auto& m : mudancas) {
        SCOPED_TRACE(std::string(tipo.nome) + ", " + c.nome + ", " + m.nome);
        Instalacao i(tipo.sped);
        const fs::path unidade = i.t.inst.Kesh().PastaUnidade();
        const fs::path ligacao = i.t.inst.Raiz() / "LIGACAO";
        const std::string ini = (i.t.inst.Bin() / kArquivoInstalacao).string();
        const std::string abaixo = i.empresa.substr(unidade.string().size());
        // The drive's folder under another path now, and the company's with it.
        auto naUnidade = [&](const fs::path& pasta) {
          ASSERT_TRUE(TIniFile(ini).WriteString(kSecaoUnidades, "X", pasta.string()));
          i.empresa = pasta.string() + abaixo;
        };
        if (m.como == Como::LigacaoDesfeita) {
          fs::create_directory_symlink(unidade, ligacao);
          naUnidade(ligacao);
        }
        i.t.inst.Importacao(limpo.nome, limpo.arquivo);
        morrerNoCiclo(i, c.morte, limpo.nome, limpo.escritasDiario);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        const std::string reserva = caminhoReservaDiario(i.empresa);
        if (c.emExecucao) fs::rename(i.empresa + TDiario::kNomeArquivo, reserva);
        ASSERT_EQ(reservas(i.t.inst.Bin()), std::vector<std::string>{reserva});
        switch (m.como) {
          case Como::MapeadaNumaLigacao:
            fs::create_directory_symlink(unidade, ligacao);
            naUnidade(ligacao);
            break;
          case Como::PastaRenomeada:
            fs::rename(unidade, i.t.inst.Raiz() / "DADOS_NOVOS");
            naUnidade(i.t.inst.Raiz() / "DADOS_NOVOS");
            break;
          case Como::LigacaoDesfeita:
            fs::remove(ligacao);
            naUnidade(unidade);
            break;
        }
        ASSERT_NE(caminhoReservaDiario(i.empresa), reserva);

        AmbienteTeste env;
        i.Reiniciar(env);
        const std::string log = i.t.inst.Log();
        i.ConferirUmaVez(limpo.nome, tipo.mensagem, limpo.referencia);
        EXPECT_EQ(log.find("Escrituração interrompida desfeita") != std::string::npos, c.emExecucao) << log;
        EXPECT_EQ(log.find("não é de nenhuma empresa"), std::string::npos) << log;
        EXPECT_EQ(reservas(i.t.inst.Bin()), std::vector<std::string>{caminhoReservaDiario(i.empresa)});
      }
  }
}

// The company's spare at rest beside the program, its company no longer one
// of this installation (its drive taken out of Instalacao.ini): it holds
// nothing to play back, but while the state's kept booking needs its rest
// (the death came before the file's move) it stays, and the file is moved as
// booked, not booked again; the next start, nothing needing it, removes it
// with its line.
TEST(ReservaDiario, ReservaDeUmaPastaDeForaFicaEnquantoOEstadoAPrecisa) {
  const CompraLimpa c;
  ASSERT_FALSE(testing::Test::HasFailure());
  Instalacao i(c.tipo.sped);
  i.t.inst.Importacao(c.nome, c.arquivo);
  morrerNoCiclo(i, kMortes[3], c.nome, c.escritasDiario);  // kept, its success given, its move owed
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  const std::string reserva = caminhoReservaDiario(i.empresa);
  ASSERT_EQ(reservas(i.t.inst.Bin()), std::vector<std::string>{reserva});
  ASSERT_NE(lerArquivo(i.t.inst.Bin() / TServicoVORX::kArquivoEmProcesso).find("FEITO "), std::string::npos);
  ASSERT_TRUE(TIniFile((i.t.inst.Bin() / kArquivoInstalacao).string()).WriteString(kSecaoUnidades, "X", ""));
  const Retrato tabelas = i.Tabelas();
  AmbienteTeste env;
  i.Reiniciar(env);
  const std::string log = i.t.inst.Log();
  EXPECT_EQ(i.t.inst.Local(c.nome), "processados") << log;
  EXPECT_NE(log.find("sem ser escriturado de novo"), std::string::npos) << log;
  EXPECT_EQ(i.Vezes(c.tipo.mensagem), 1u);
  EXPECT_EQ(i.Tabelas(), tabelas);
  EXPECT_EQ(reservas(i.t.inst.Bin()), std::vector<std::string>{reserva});
  EXPECT_EQ(log.find("em repouso removido"), std::string::npos) << log;

  i.Reiniciar(env);
  const std::string depois = i.t.inst.Log().substr(log.size());
  EXPECT_EQ(ocorrencias(depois, "Diário '" + reserva + "' em repouso removido: a pasta '" + i.empresa +
                                    "' que ele nomeia não é de nenhuma empresa desta instalação"),
            1u)
      << depois;
  EXPECT_TRUE(reservas(i.t.inst.Bin()).empty());
  i.Reiniciar(env);
  EXPECT_EQ(i.t.inst.Log().find("em repouso removido", log.size() + depois.size()), std::string::npos);
}

// Instalacao.ini, which maps the drives, left unreadable by a run as root:
// no spare beside the program is judged by a mapping that was not read. The
// company's spare at rest stays as it is, one line says why none was
// examined, none says that a spare is of no company of this installation or
// that the customer code is not set; once it reads, the spare is the
// company's again and its next file takes it.
TEST(ReservaDiario, InstalacaoIlegivelNaoJulgaAsReservas) {
  const CompraLimpa c;
  ASSERT_FALSE(testing::Test::HasFailure());
  Instalacao i(c.tipo.sped);
  AmbienteTeste env;
  i.Preparar(env);
  i.t.inst.Importacao(c.nome, c.arquivo);
  i.t.Criar()->TratarTimer();
  ASSERT_EQ(i.t.inst.Local(c.nome), "processados") << i.t.inst.Log();
  const std::string reserva = caminhoReservaDiario(i.empresa);
  ASSERT_EQ(reservas(i.t.inst.Bin()), std::vector<std::string>{reserva});
  const std::string repouso = lerArquivo(reserva);
  const fs::path ini = i.t.inst.Bin() / kArquivoInstalacao;
  // Written anew first: no read of it is kept from before.
  gravarArquivo(ini.string() + ".novo", lerArquivo(ini));
  fs::rename(ini.string() + ".novo", ini);
  const size_t antes = i.t.inst.Log().size();
  env.falhas.ilegivel = ini.string();
  i.Reiniciar(env);
  const std::string log = i.t.inst.Log().substr(antes);
  EXPECT_EQ(ocorrencias(log, "Diários '" + i.t.inst.Bin().string() + "/" + TDiario::kPrefixoReserva +
                                 "*.livre' não examinados: o mapeamento das unidades, em '" + ini.string() +
                                 "', não pode ser lido: " + textoErro(EACCES) + ". Nenhum deles"),
            1u)
      << log;
  EXPECT_EQ(log.find("não é de nenhuma empresa"), std::string::npos) << log;
  EXPECT_EQ(log.find("código do cliente não definido"), std::string::npos) << log;
  EXPECT_NE(log.find("código do cliente desconhecido: " + std::string(kArquivoInstalacao) + " não pode ser lido: " +
                     textoErro(EACCES)),
            std::string::npos)
      << log;
  EXPECT_EQ(reservas(i.t.inst.Bin()), std::vector<std::string>{reserva});
  EXPECT_EQ(lerArquivo(reserva), repouso);

  env.falhas.ilegivel.clear();
  const std::string outro = "outra.SPEDQV";
  i.t.inst.Importacao(outro, ServicoTeste::Arquivo(outraCompra()));
  i.Reiniciar(env);
  EXPECT_EQ(i.t.inst.Local(outro), "processados") << i.t.inst.Log();
  EXPECT_EQ(reservas(i.t.inst.Bin()), std::vector<std::string>{reserva});
  EXPECT_NE(lerArquivo(reserva), repouso);
}

// The word files that a kept booking leaves in the folder (none once its file is moved).
std::vector<std::string> palavrasMantidas(const fs::path& pasta) {
  std::vector<std::string> achadas;
  for (const auto& e : fs::directory_iterator(pasta))
    if (e.path().extension() == ".mantida") achadas.push_back(e.path().string());
  return achadas;
}

// Two installations on the same company folders. A dies between its kept
// booking's rest and the rest's move beside its program (the journal rests in
// the company folder, A's state holds the kept booking), or later before the
// file's move (or before the rest: the booking is undone and made again). Then B runs: a copy of A's installation (cp -a, made before,
// its drive mapping kept: it reaches A's company folders by the same path)
// that starts and books a file of its own of the company, taking that rest;
// or a second program folder beside A's, on the same data and import folder,
// whose cycle meets A's waiting file and never reads A's state. Then A starts
// again. A's file is booked once, moved with its one success, never refused as
// booked; B's own file too; and nothing is left of what told it.
TEST(ReservaDiario, OutraInstalacaoNasMesmasPastasNaoEscrituraDeNovoAEscrituracaoMantida) {
  enum class Leiaute { Copia, AoLado };
  const struct {
    Leiaute leiaute;
    const Morte& morte;
  } casos[] = {{Leiaute::Copia, kMortes[1]},  {Leiaute::AoLado, kMortes[0]}, {Leiaute::AoLado, kMortes[1]},
               {Leiaute::AoLado, kMortes[2]},
               {Leiaute::AoLado, kMortes[3]}, {Leiaute::AoLado, kMortes[4]}, {Leiaute::AoLado, kDiarioNaPasta}};
  for (const Tipo& tipo : tipos()) {
    const DoisArquivos dois(tipo);
    const std::string& deA = dois.arquivos[0].first;
    const std::string& deB = dois.arquivos[1].first;
    int escritasDiario = 0;
    const Retrato soDeA = tabelasLimpas(tipo, {dois.arquivos[0]}, &escritasDiario);
    ASSERT_FALSE(testing::Test::HasFailure());
    for (const auto& c : casos) {
      const Leiaute leiaute = c.leiaute;
      SCOPED_TRACE(std::string(tipo.nome) + (leiaute == Leiaute::Copia ? ", cópia, " : ", ao lado, ") + c.morte.nome);
      Instalacao i(tipo.sped, "a");
      // B's program folder, and the folder its data lies beside.
      fs::path binB, raizB = i.t.inst.Raiz();
      if (leiaute == Leiaute::Copia) {
        raizB = i.t.inst.Raiz().parent_path() / "copia";
        ASSERT_EQ(std::system(("cp -a '" + i.t.inst.Raiz().string() + "' '" + raizB.string() + "'").c_str()), 0);
        binB = raizB / "Bin";
        fs::remove_all(raizB / "UNIDADE_X");  // its mapping reaches A's drive folder
      } else {
        binB = i.t.inst.Raiz() / "BinB";
        fs::create_directory(binB);
        for (const auto& e : fs::directory_iterator(i.t.inst.Bin()))
          if (e.path().extension() == ".ini") fs::copy_file(e.path(), binB / e.path().filename());
      }
      const fs::path importarB = raizB / "DADOSGERAIS" / "KESH" / "Arquivos_Importar";
      i.t.inst.Importacao(deA, dois.arquivos[0].second);
      morrerNoCiclo(i, c.morte, deA, escritasDiario);
      ASSERT_FALSE(testing::Test::HasFatalFailure());
      if (&c.morte == &kMortes[1] || &c.morte == &kDiarioNaPasta) {
        ASSERT_TRUE(fs::exists(i.empresa + TDiario::kNomeArquivo));
      }

      if (leiaute == Leiaute::Copia) {
        fs::create_directories(importarB);
        gravarArquivo(importarB / deB, dois.arquivos[1].second);
        envelhecerArquivo(importarB / deB);
      }
      rodarAoLado(i, binB);
      const std::string logB = lerArquivo(binB / "LogServicoVORX.txt");
      EXPECT_EQ(logB.find("Configurado para não sobrepor"), std::string::npos) << logB;
      if (leiaute == Leiaute::Copia) {
        EXPECT_TRUE(fs::exists(raizB / "DADOSGERAIS" / "KESH" / "Arquivos_Processados" / deB)) << logB;
        const auto mensagensB = lerInterligacao(raizB / "DADOSGERAIS" / "INTERLIG.PD");
        EXPECT_EQ(std::count_if(mensagensB.begin(), mensagensB.end(),
                                [&](const auto& m) { return m.Texto == tipo.mensagem; }),
                  1)
            << logB;
        EXPECT_TRUE(palavrasMantidas(raizB / "DADOSGERAIS").empty());
      } else {
        // Moved as booked by B, with A's one success; booked by B once
        // A's booking, not kept, is undone (its word with it).
        EXPECT_EQ(i.t.inst.Local(deA), "processados") << logB;
        EXPECT_EQ(logB.find("já foi escriturado por outra instalação") == std::string::npos, c.morte.refeita) << logB;
        EXPECT_EQ(i.Vezes(tipo.mensagem), 1u) << logB;
        EXPECT_EQ(i.Tabelas(), soDeA);
      }

      AmbienteTeste env;
      i.Reiniciar(env);
      const std::string log = i.t.inst.Log();
      EXPECT_EQ(i.t.inst.Local(deA), "processados") << log;
      EXPECT_EQ(log.find("Configurado para não sobrepor"), std::string::npos) << log;
      EXPECT_EQ(log.find("não foi mantida"), std::string::npos) << log;
      EXPECT_EQ(i.Vezes(tipo.mensagem), 1u) << log;
      EXPECT_EQ(i.Tabelas(), leiaute == Leiaute::Copia ? dois.referencia : soDeA);
      for (const fs::path& pasta : {fs::path(i.empresa), i.t.inst.Dados(), raizB / "DADOSGERAIS"})
        EXPECT_EQ(palavrasMantidas(pasta), std::vector<std::string>{}) << pasta;
    }
  }
}

// The list of the folders with a journal, which a start plays back before
// KESH reads their tables, left unreadable by a run as root: named once with
// the error, as not empty; the booking the death left running is still
// undone before its file is booked again, once.
TEST(ReservaDiario, ListaDeDiariosIlegivelEDitaNoInicio) {
  const CompraLimpa c;
  ASSERT_FALSE(testing::Test::HasFailure());
  Instalacao i(c.tipo.sped);
  i.t.inst.Importacao(c.nome, c.arquivo);
  morrerNoCiclo(i, kMortes[0], c.nome, c.escritasDiario);  // a booking left running
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  const fs::path lista = i.t.inst.Bin() / kListaDiarios;
  ASSERT_TRUE(fs::exists(lista));
  AmbienteTeste env;
  i.Preparar(env);
  env.falhas.ilegivel = lista.string();
  auto s = i.t.Criar();
  s->ServiceStart();
  s->TratarTimer();
  s->TratarTimer();
  s->ServiceStop();
  EXPECT_EQ(ocorrencias(i.t.inst.Log(), "Lista de diários '" + lista.string() + "' não pode ser lida. Erro: " +
                                            textoErro(EACCES) + "."),
            1u)
      << i.t.inst.Log();
  i.ConferirUmaVez(c.nome, c.tipo.mensagem, c.referencia);
}

// The company's spare at rest beside the program, left unreadable by a run as
// root, may as well be a running journal whose move into the folder a power
// cut lost: the company's next file waits, the spare named with what to do,
// and once it reads that file is booked, taking it.
TEST(ReservaDiario, ReservaIlegivelAdiaAsEscrituracoesDaEmpresa) {
  const Tipo tipo = tipos()[0];
  const std::vector<std::pair<std::string, std::string>> arquivos{
      {"a.SPEDQV", ServicoTeste::Arquivo(tipo.linhas)}, {"b.SPEDQV", ServicoTeste::Arquivo(tipo.outro)}};
  Instalacao i(tipo.sped);
  AmbienteTeste env;
  i.Preparar(env);
  i.t.inst.Importacao(arquivos[0].first, arquivos[0].second);
  i.t.Criar()->TratarTimer();
  const std::string reserva = caminhoReservaDiario(i.empresa);
  ASSERT_TRUE(fs::exists(reserva)) << i.t.inst.Log();
  const Retrato antes = i.Tabelas();

  i.t.inst.Importacao(arquivos[1].first, arquivos[1].second);
  env.falhas.ilegivel = reserva;
  auto s = i.t.Criar();
  s->TratarTimer();
  const std::string log = i.t.inst.Log();
  EXPECT_NE(log.find("Não foi possível abrir o diário '" + reserva + "'. Erro: " + textoErro(EACCES) +
                     ". Dê ao usuário do serviço acesso ao arquivo."),
            std::string::npos)
      << log;
  EXPECT_EQ(i.t.inst.Local(arquivos[1].first), "importar") << log;
  EXPECT_EQ(i.Tabelas(), antes);
  EXPECT_TRUE(fs::exists(reserva));

  env.falhas.ilegivel.clear();
  s->TratarTimer();
  EXPECT_EQ(i.t.inst.Local(arquivos[1].first), "processados") << i.t.inst.Log();
  EXPECT_EQ(i.Vezes(tipo.mensagem), 2u);
  EXPECT_EQ(registrosVivos(i.empresa + "ENTMV23.PD", leiaute_entmv::kTamanho).size(), 2u);
  EXPECT_TRUE(fs::exists(reserva));
}

// The running journal under the spare's older name, after the installation
// was renamed, cannot be read by the service's account: it is named with
// what to do and stays, and so does the file its state records as booked;
// nothing tells whose it is, so another file of the company waits too, the
// line naming the company's folder as one that waits. Once it reads it is
// played back where the renamed folder is, and both files are booked.
TEST(ReservaDiario, ReservaMudadaIlegivelFicaComSuaLinha) {
  const CompraLimpa c;
  ASSERT_FALSE(testing::Test::HasFailure());
  Instalacao i(c.tipo.sped, "antes/servico");
  i.t.inst.Importacao(c.nome, c.arquivo);
  morrerNoCiclo(i, kMortes[0], c.nome, c.escritasDiario);
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  fs::rename(i.empresa + TDiario::kNomeArquivo, caminhoReservaDiario(i.empresa));
  i.Mudar("depois/servico", Mudanca::Movida);
  const std::vector<std::string> antes = reservas(i.t.inst.Bin());
  ASSERT_EQ(antes.size(), 1u);
  const Retrato tabelas = i.Tabelas();
  const std::string outro = "outra.SPEDQV";
  i.t.inst.Importacao(outro, ServicoTeste::Arquivo(outraCompra()));
  AmbienteTeste env;
  env.falhas.ilegivel = antes[0];
  i.Reiniciar(env);
  const std::string log = i.t.inst.Log();
  EXPECT_NE(log.find("Não foi possível abrir o diário '" + antes[0] + "'. Erro: " + textoErro(EACCES) +
                     ". Dê ao usuário do serviço acesso ao arquivo. Ele pode guardar uma escrituração interrompida "
                     "de qualquer das pastas das empresas desta instalação ('" +
                     i.empresa + "'), cujas escriturações esperam até que ele possa ser lido"),
            std::string::npos)
      << log;
  EXPECT_EQ(reservas(i.t.inst.Bin()), antes);
  EXPECT_EQ(i.t.inst.Local(c.nome), "importar") << log;
  EXPECT_EQ(i.t.inst.Local(outro), "importar") << log;
  EXPECT_EQ(i.Tabelas(), tabelas);
  EXPECT_EQ(i.Vezes(c.tipo.mensagem), 0u);

  env.falhas.ilegivel.clear();
  i.Reiniciar(env);
  const std::string depois = i.t.inst.Log().substr(log.size());
  EXPECT_NE(depois.find("Escrituração interrompida desfeita pelo diário '" + antes[0] + "'"), std::string::npos)
      << depois;
  EXPECT_EQ(i.t.inst.Local(c.nome), "processados") << depois;
  EXPECT_EQ(i.t.inst.Local(outro), "processados") << depois;
  EXPECT_EQ(i.Vezes(c.tipo.mensagem), 2u);
}

}  // namespace
