// A purchase booking undone after a death or a failure: at the service's
// start, under a folder that takes no writes, a disk that cannot create or
// flush, a company reached by another path; what KESH writes meanwhile stays,
// and a shared observation goes with the booking.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>

#include "AmbienteTeste.h"
#include "AmbienteVigia.h"
#include "ApoioEscrituracao.h"
#include "ApoioServico.h"
#include "ArquivoVenda.h"
#include "Diario1.h"
#include "DiarioForjado.h"
#include "TCatalogoTabelas1.h"
#include "TColecaoMensagens1.h"
#include "TDadosBase1.h"
#include "TDocumento1.h"
#include "TIniFile1.h"
#include "TPersistencia1.h"
#include "Log1.h"

namespace {

// A booking cut short by a death is undone when the service starts again,
// before any cycle, with one log line.
TEST(EscrituracaoAtomica, InicioDoServicoDesfazOQueUmaMorteDeixou) {
  Compra c;
  const Retrato antes = retrato(c.empresa);
  ASSERT_EQ(c.EscriturarAte(60), AmbienteTeste::TFalhas{}.codigoSaida);
  ASSERT_TRUE(fs::exists(c.empresa + TDiario::kNomeArquivo));
  ASSERT_NE(retrato(c.empresa), antes);
  auto s = c.t.Criar();
  s->ServiceStart();
  s->ServiceStop();
  EXPECT_FALSE(fs::exists(c.empresa + TDiario::kNomeArquivo));
  EXPECT_EQ(retrato(c.empresa), antes) << diferencas(retrato(c.empresa), antes);
  EXPECT_NE(c.t.inst.Log().find("Escrituração interrompida desfeita pelo diário '" + c.empresa + TDiario::kNomeArquivo),
            std::string::npos)
      << c.t.inst.Log();
}

// A purchase killed between its master and its item, and at the service's
// start the company folder read-only: the journal stays, and its line advises
// making the folder writable, not restoring it; the start and every cycle
// play it back again, and the line is logged once; a new cause (one table
// the service may not open) gives its own line, once too. Once the folder takes
// writes, the next cycle undoes the half booking and books the file once,
// with one success.
TEST(EscrituracaoAtomica, PastaSomenteLeituraAconselhaUmaVezEDesfazQuandoGravavel) {
  Compra c;
  ASSERT_GT(c.MorrerEntreMestreEItem(retrato(c.empresa)), 0);
  const std::string diario = c.empresa + TDiario::kNomeArquivo;
  ASSERT_TRUE(fs::exists(diario));
  c.t.inst.Importacao("compra.SPEDQV", c.arquivo);
  const size_t mensagens = c.t.Textos().size();  // of the runs that found where to kill it
  auto s = c.t.Criar();
  const std::string linha = "- Diário '" + diario + "' não desfeito: não foi possível restaurar '";
  // The journal's lines in the log, each with the error and the advice that follow it.
  auto linhas = [&] {
    std::vector<std::string> r;
    const std::string log = c.t.inst.Log();
    for (size_t p = log.find(linha); p != std::string::npos; p = log.find(linha, p + 1))
      r.push_back(log.substr(p, log.find('\n', p) - p));
    return r;
  };
  {
    AmbienteTeste env;
    env.caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
    env.momento = ambienteSistema().Agora();
    env.falhas.somenteLeitura = c.empresa;
    s->ServiceStart();
    for (int ciclo = 0; ciclo < 3; ++ciclo) s->TratarTimer();
  }
  std::vector<std::string> vistas = linhas();
  ASSERT_EQ(vistas.size(), 1u) << c.t.inst.Log();
  EXPECT_NE(vistas[0].find("(Erro: " + textoErro(EROFS) + ")"), std::string::npos) << vistas[0];
  EXPECT_NE(vistas[0].find(" Para prosseguir, torne gravável o sistema de arquivos da pasta da empresa"),
            std::string::npos)
      << vistas[0];
  EXPECT_NE(vistas[0].find(diario_forjado::kTentaDeNovo), std::string::npos) << vistas[0];
  EXPECT_EQ(c.t.inst.Local("compra.SPEDQV"), "importar");
  EXPECT_EQ(c.Itens(), 0u);
  {
    AmbienteTeste env;
    env.caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
    env.momento = ambienteSistema().Agora();
    env.falhas.ilegivel = c.empresa + "PRDSVN.PD";
    for (int ciclo = 0; ciclo < 3; ++ciclo) s->TratarTimer();
  }
  vistas = linhas();
  ASSERT_EQ(vistas.size(), 2u) << c.t.inst.Log();
  EXPECT_NE(vistas[1].find("PRDSVN.PD' (Erro: " + textoErro(EACCES) + "). Para prosseguir, dê ao serviço permissão"),
            std::string::npos)
      << vistas[1];
  EXPECT_EQ(c.t.inst.Local("compra.SPEDQV"), "importar");
  s->TratarTimer();
  s->ServiceStop();
  EXPECT_EQ(c.t.inst.Local("compra.SPEDQV"), "processados") << c.t.inst.Log();
  EXPECT_FALSE(fs::exists(diario));
  EXPECT_EQ(ocorrencias(c.t.inst.Log(), "Escrituração interrompida desfeita pelo diário '" + diario), 1u)
      << c.t.inst.Log();
  EXPECT_EQ(c.Mestres(), 1u);
  EXPECT_EQ(c.Itens(), 1u);
  std::vector<std::string> textos = c.t.Textos();
  textos.erase(textos.begin(), textos.begin() + static_cast<std::ptrdiff_t>(mensagens));
  EXPECT_EQ(std::count(textos.begin(), textos.end(), std::string(TDocumento::kMensagemSucesso)), 1)
      << ::testing::PrintToString(textos);
  EXPECT_EQ(linhas().size(), 2u);
}

}  // namespace

namespace {

const std::string kDesfeita = "Falha na gravação da escrituração, desfeita; o arquivo será processado novamente: ";

// A table, index or memo file of a new purchase that the disk cannot create
// (full, or failing): the booking is undone at once with the disk's error, with
// no wait as for a file another program holds, and the file waits; once the
// disk is sound it is booked once. Under a deep installation too: the index
// file's message past its room is cut, not thrown and swallowed with the
// booking kept.
TEST(EscrituracaoAtomica, ArquivoQueODiscoNaoCriaDesfazSemEsperar) {
  const struct {
    const char* arquivo;
    int erro;
    const char* texto;
    bool fundo = false;  // a deep installation: the message is cut
  } casos[] = {{"ENTMV23.PD", ENOSPC, "28 (No space left on device)"}, {"ENTMV23.PD", EIO, "5 (Input/output error)"},
               {"ENTMV23.P01", ENOSPC, "28 (No space left on device)"}, {"ENTMV23.P01", EIO, "5 (Input/output error)"},
               {"ENTMV23.PM", ENOSPC, "28 (No space left on device)"}, {"ENTMV23.PM", EIO, "5 (Input/output error)"},
               {"ENTMV23.P01", ENOSPC, "28 (No space left on device)", true}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::string(caso.arquivo) + " " + caso.texto + (caso.fundo ? " numa instalação funda" : ""));
    Compra c(caso.fundo ? fundoLongo() : fs::path());
    const std::string caminho = c.empresa + caso.arquivo;
    ASSERT_FALSE(fs::exists(caminho));
    const Retrato antes = retrato(c.empresa);
    int32_t r;
    std::vector<int> esperas;
    {
      AmbienteTeste env;
      env.caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
      env.momento = ambienteSistema().Agora();
      env.falhas.filtro = caminho;
      env.falhas.falharNaCriacao = 1;
      env.falhas.erro = caso.erro;
      r = c.t.Processar("compra.SPEDQV", c.arquivo);
      esperas = env.esperas;
    }
    EXPECT_EQ(r, resultado::kTabelasNaoAbertas);
    EXPECT_EQ(esperas, std::vector<int>{});
    EXPECT_EQ(retrato(c.empresa), antes) << diferencas(retrato(c.empresa), antes);
    EXPECT_FALSE(fs::exists(c.empresa + TDiario::kNomeArquivo));
    const auto erros = textosComErro(c.t);
    ASSERT_FALSE(erros.empty());
    conferirMensagem(erros.back(),
                     kDesfeita + "Não foi possível abrir o arquivo '" + caminho + "' para gravação. Erro: " +
                         caso.texto + ".",
                     caso.arquivo);
    ASSERT_EQ(c.Escriturar(), resultado::kGravado);
    EXPECT_EQ(c.Mestres(), 1u);
  }
}

// A journal that cannot be played back (every flush of the company's files
// fails): the next booking is put off with one message within the message's
// room, naming the journal and the first file and counting the others, and
// the file waits instead of being refused for good; once the disk is sound
// the journal is played back and the file booked once.
TEST(EscrituracaoAtomica, DiarioQueNaoSeDesfazDeixaOArquivoEsperando) {
  int escritas = 0;
  {
    Compra medida;
    AmbienteTeste env;
    ASSERT_EQ(medida.Escriturar(&env), resultado::kGravado);
    escritas = env.escritas;
  }
  Compra c;
  ASSERT_EQ(c.EscriturarAte(escritas - 1), AmbienteTeste::TFalhas{}.codigoSaida);
  ASSERT_TRUE(fs::exists(c.empresa + TDiario::kNomeArquivo));
  {
    AmbienteTeste env;
    env.falhas.sincronizacoesFalham = true;
    EXPECT_EQ(c.Escriturar(&env), resultado::kTabelasNaoAbertas);
  }
  const auto erros = textosComErro(c.t);
  ASSERT_EQ(erros.size(), 1u);
  const std::string& e = erros[0];
  // The log keeps the whole text; in the message the paths give way.
  const std::string inicio = "Diário '" + c.empresa + TDiario::kNomeArquivo +
                             "' não desfeito: não foi possível restaurar '" + c.empresa;
  EXPECT_NE(c.t.inst.Log().find(inicio), std::string::npos) << c.t.inst.Log();
  EXPECT_EQ(e.rfind("Escrituração adiada: Diário '", 0), 0u) << e;
  EXPECT_NE(e.find(std::string(TDiario::kNomeArquivo) + "' não desfeito: não foi possível restaurar '"),
            std::string::npos)
      << e;
  EXPECT_NE(e.find("' (Erro: 5 (Input/output error)) nem outros "), std::string::npos) << e;
  // What the operator can do is never cut.
  const std::string fim = std::string(" arquivos.") + diario_forjado::kProsseguir;
  EXPECT_EQ(e.substr(e.size() - fim.size()), fim) << e;
  EXPECT_LE(e.size(), TColecaoMensagens::kMaximoMensagem);
  ASSERT_EQ(c.Escriturar(), resultado::kGravado);
  EXPECT_EQ(c.Mestres(), 1u);
  EXPECT_EQ(c.Itens(), 1u);
  EXPECT_FALSE(fs::exists(c.empresa + TDiario::kNomeArquivo));
}

// What KESH does between our bookings, from a process of its own (no journal
// of ours): open the table for writing, as the service's share modes let it,
// and append one record. True when it got in.
bool keshAcrescenta(const std::string& tabela, size_t tamanho) {
  pid_t filho = fork();
  if (filho == 0) {
    TArquivoCompartilhado k;
    if (!k.Abrir(tabela, TAcessoArquivo::LeituraEscrita, TCompartilhamento::NegarEscrita, true)) _exit(10);
    const std::string registro = "*" + std::string(tamanho - 2, 'K') + "*";
    _exit(k.PosicionarFim() >= 0 && k.EscreverTudo(registro.data(), registro.size()) ? 11 : 12);
  }
  int estado = 0;
  waitpid(filho, &estado, 0);
  return WIFEXITED(estado) && WEXITSTATUS(estado) == 11;
}

bool terminaComKesh(const std::string& tabela, size_t tamanho) {
  const std::string d = lerArquivo(tabela);
  return d.size() >= tamanho && d.compare(d.size() - tamanho, tamanho, "*" + std::string(tamanho - 2, 'K') + "*") == 0;
}

// A table flush at the close fails: the booking is undone while its tables
// still hold their share marks, so KESH cannot append in between (its record
// would go with the playback); once the booking is undone it can.
TEST(EscrituracaoAtomica, TabelasFicamMarcadasAteAEscrituracaoSerDesfeita) {
  struct AmbienteKesh : AmbienteTeste {
    std::string alvo;
    int tentativas = 0;
    bool entrou = false;
    bool SincronizarArquivo(int fd) override {
      if (CaminhoDe(fd) != alvo || tentativas++ > 0) return AmbienteTeste::SincronizarArquivo(fd);
      entrou = keshAcrescenta(alvo, leiaute_entmv::kTamanho);
      errno = EIO;
      return false;
    }
  };
  Compra c;
  const Retrato antes = retrato(c.empresa);
  const std::string mestres = c.empresa + "ENTMV23.PD";
  AmbienteKesh env;
  env.alvo = mestres;
  EXPECT_EQ(c.Escriturar(&env), resultado::kTabelasNaoAbertas);
  ASSERT_GE(env.tentativas, 1);
  EXPECT_FALSE(env.entrou);
  if (env.entrou) {
    EXPECT_TRUE(terminaComKesh(mestres, leiaute_entmv::kTamanho)) << "a reversão levou o registro do KESH";
  }
  EXPECT_EQ(retrato(c.empresa), antes) << diferencas(retrato(c.empresa), antes);
  EXPECT_TRUE(keshAcrescenta(mestres, leiaute_entmv::kTamanho));
  EXPECT_TRUE(terminaComKesh(mestres, leiaute_entmv::kTamanho));
}

// The service dies between a purchase's master and its item; KESH appends a
// record to the master table while it is down. The next start keeps KESH's
// record, says so, and undoes the rest of the booking: the booking's master,
// which it cannot cut off without KESH's record, is marked deleted (and the
// log says so), so that the purchase is booked again, not refused as there.
TEST(EscrituracaoAtomica, RegistroQueOKeshGravouDepoisDaMorteFica) {
  Compra c;
  const Retrato antes = retrato(c.empresa);
  ASSERT_GT(c.MorrerEntreMestreEItem(antes), 0) << "nenhuma morte entre o mestre e o item";
  const std::string mestres = c.empresa + "ENTMV23.PD";
  ASSERT_TRUE(keshAcrescenta(mestres, leiaute_entmv::kTamanho));
  auto s = c.t.Criar();
  s->ServiceStart();
  s->ServiceStop();
  EXPECT_FALSE(fs::exists(c.empresa + TDiario::kNomeArquivo));
  EXPECT_TRUE(terminaComKesh(mestres, leiaute_entmv::kTamanho));
  Retrato agora = retrato(c.empresa);
  agora.erase("ENTMV23.PD");
  Retrato esperado = antes;
  esperado.erase("ENTMV23.PD");
  EXPECT_EQ(agora, esperado) << diferencas(agora, esperado);
  EXPECT_NE(c.t.inst.Log().find("Mantidos como estão, por terem sido alterados por outro programa depois da "
                                "escrituração: ENTMV23.PD."),
            std::string::npos)
      << c.t.inst.Log();
  // KESH's stand-in record is not framed as a live one: none is left live.
  EXPECT_EQ(c.Mestres(), 0u);
  EXPECT_EQ(lerArquivo(mestres)[1], static_cast<char>(TPersistencia::kExcluido));
  EXPECT_NE(c.t.inst.Log().find("marcados como excluídos, por haver outro programa gravado depois deles: "
                                "ENTMV23.PD (1)."),
            std::string::npos)
      << c.t.inst.Log();
  EXPECT_EQ(c.Escriturar(), resultado::kGravado);
  EXPECT_EQ(c.Mestres(), 1u);
  EXPECT_EQ(c.Itens(), 1u);
}

// The service dies between a purchase's master and its item; the company's
// data is then reached by another path (moved to another disk, or through a
// link): the playback there restores every table byte for byte, and the file
// is booked again once, as a clean booking books it.
TEST(EscrituracaoAtomica, PastaAlcancadaPorOutroCaminhoAindaEDesfeita) {
  for (const bool ligacao : {false, true}) {
    SCOPED_TRACE(ligacao ? "ligação simbólica" : "pasta movida");
    Compra c;
    const Retrato antes = retrato(c.empresa);
    ASSERT_GT(c.MorrerEntreMestreEItem(antes), 0) << "nenhuma morte entre o mestre e o item";
    ASSERT_TRUE(fs::exists(c.empresa + TDiario::kNomeArquivo));
    // The drive's folder under another name, which Instalacao.ini maps now.
    const fs::path unidade = c.t.inst.Kesh().PastaUnidade();
    const fs::path outra = unidade.parent_path() / (ligacao ? "MAPEADA" : "DISCO_NOVO");
    if (ligacao)
      fs::create_directory_symlink(unidade, outra);
    else
      fs::rename(unidade, outra);
    TIniFile ini((c.t.inst.Bin() / kArquivoInstalacao).string());
    ASSERT_TRUE(ini.WriteString(kSecaoUnidades, "X", outra.string()));
    const std::string empresa = outra.string() + c.empresa.substr(unidade.string().size());
    ASSERT_NE(retrato(empresa), antes);
    std::string relato;
    ASSERT_EQ(recuperarDiario(empresa, relato), TRecuperacao::Recuperado) << relato;
    EXPECT_EQ(relato.find("nenhum arquivo alterado"), std::string::npos) << relato;
    EXPECT_EQ(retrato(empresa), antes) << diferencas(retrato(empresa), antes);
    EXPECT_FALSE(fs::exists(empresa + TDiario::kNomeArquivo));
    // Booked again there: one master, one item.
    c.empresa = empresa;
    EXPECT_EQ(c.Escriturar(), resultado::kGravado);
    EXPECT_EQ(c.Mestres(), 1u);
    EXPECT_EQ(c.Itens(), 1u);
  }
}

// KESH writes the master table while the service is down, after a death
// before the table's own write or after it: what it wrote stays, and the
// rest of the booking is undone byte for byte. A record the booking never
// changed, rewritten in place, is not written back (the booking appended
// the next record, in the same page); a record appended that has exactly
// the length the booking planned to append is not cut off.
TEST(EscrituracaoAtomica, OQueOKeshGravouDepoisDaMorteFica) {
  constexpr size_t kTamanho = leiaute_entmv::kTamanho;
  struct Caso {
    const char* nome;
    bool reescreve;  // KESH rewrites record 0 in place; else appends one
    bool depoisDaTabela;  // the death after the master table's write
  };
  for (const Caso& caso : {Caso{"reescrita antes da gravação", true, false},
                           Caso{"reescrita depois da gravação", true, true},
                           Caso{"acréscimo do tamanho planejado", false, false}}) {
    SCOPED_TRACE(caso.nome);
    Compra c;
    const std::string mestres = c.empresa + "ENTMV23.PD";
    // A purchase booked before: record 0 of the master table.
    ASSERT_EQ(c.Escriturar(), resultado::kGravado);
    c.arquivo = numerado(arquivoCompra(), "124");
    const Retrato antes = retrato(c.empresa);
    ASSERT_EQ(antes.at("ENTMV23.PD").size(), kTamanho);
    if (caso.depoisDaTabela) {
      ASSERT_GT(c.MorrerEntreMestreEItem(antes, 2), 0);
    } else {
      restaurar(c.empresa, antes);
      ASSERT_EQ(c.EscriturarAte(1, mestres), AmbienteTeste::TFalhas{}.codigoSaida);
      ASSERT_EQ(lerArquivo(mestres), antes.at("ENTMV23.PD"));
    }
    ASSERT_TRUE(fs::exists(c.empresa + TDiario::kNomeArquivo));
    std::string esperado = antes.at("ENTMV23.PD");
    if (caso.reescreve) {
      // Its last byte before the closing '*', which no key reads.
      std::string agora = lerArquivo(mestres);
      agora[kTamanho - 2] = static_cast<char>(agora[kTamanho - 2] ^ 0x5A);
      esperado[kTamanho - 2] = agora[kTamanho - 2];
      gravarArquivo(mestres, agora);
    } else {
      ASSERT_TRUE(keshAcrescenta(mestres, kTamanho));
      esperado = lerArquivo(mestres);
    }
    auto s = c.t.Criar();
    s->ServiceStart();
    s->ServiceStop();
    EXPECT_FALSE(fs::exists(c.empresa + TDiario::kNomeArquivo));
    EXPECT_EQ(lerArquivo(mestres), esperado);
    Retrato agora = retrato(c.empresa);
    agora.erase("ENTMV23.PD");
    Retrato resto = antes;
    resto.erase("ENTMV23.PD");
    EXPECT_EQ(agora, resto) << diferencas(agora, resto);
  }
}

// The observation of a SPED document goes to OBSERV in the base folder,
// shared by the companies: it is flushed before the journal is put to rest,
// and a booking undone (a failed write, a death) leaves none behind, while an
// observation another program added after the death stays.
TEST(EscrituracaoAtomica, ObservacaoCompartilhadaVaiComAEscrituracao) {
  struct AmbienteDescargas : AmbienteTeste {
    std::vector<std::string> descargas;
    bool SincronizarArquivo(int fd) override {
      descargas.push_back(CaminhoDe(fd));
      return AmbienteTeste::SincronizarArquivo(fd);
    }
  };
  Compra c;
  gravarEmpresaTeste(c.t.inst.Kesh(), 0, {0, 20221231}, 1);
  c.arquivo = ServicoTeste::Arquivo(compraSped());
  const std::string base = c.t.inst.Kesh().Pasta(c.t.inst.Kesh().PastaKeshBase());
  const std::string observ = base + "OBSERV.PD";
  const Retrato antes = retrato(c.empresa), antesBase = retrato(base);
  int escritas = 0;
  {
    AmbienteDescargas env;
    ASSERT_EQ(c.Escriturar(&env), resultado::kGravado);
    escritas = env.escritas;
    ASSERT_EQ(vivos(observ, leiaute_observ::kTamanho), 1u);
    const auto& d = env.descargas;
    const auto tabela = std::find(d.begin(), d.end(), observ);
    const auto repouso = std::find(d.rbegin(), d.rend(), c.empresa + TDiario::kNomeArquivo);
    ASSERT_NE(tabela, d.end());
    ASSERT_NE(repouso, d.rend());
    EXPECT_LT(tabela - d.begin(), d.rend() - repouso - 1);
  }
  // Killed or failed at every write of the second half: whenever OBSERV got
  // the observation, the playback takes it away.
  int comObservacao = 0;
  for (int k = escritas / 2; k < escritas; k += std::max(1, escritas / 12)) {
    SCOPED_TRACE("escrita " + std::to_string(k));
    restaurar(c.empresa, antes);
    restaurar(base, antesBase);
    // A child may get to its end before write k (the parent's run left it index copies).
    if (c.EscriturarAte(k) != AmbienteTeste::TFalhas{}.codigoSaida || retrato(base) == antesBase) continue;
    ++comObservacao;
    std::string relato;
    ASSERT_EQ(recuperarDiario(c.empresa, relato), TRecuperacao::Recuperado) << relato;
    EXPECT_EQ(retrato(base), antesBase) << diferencas(retrato(base), antesBase);
    EXPECT_EQ(retrato(c.empresa), antes) << diferencas(retrato(c.empresa), antes);
    restaurar(c.empresa, antes);
    restaurar(base, antesBase);
    AmbienteTeste env;
    env.falhas.falharNaEscrita = k;
    EXPECT_EQ(c.Escriturar(&env), resultado::kTabelasNaoAbertas);
    EXPECT_EQ(retrato(base), antesBase) << diferencas(retrato(base), antesBase);
  }
  EXPECT_GT(comObservacao, 0);
  // Another program's observation after the death: both stay, the company's tables are undone.
  for (int k = escritas - 1; k > escritas / 2; --k) {
    restaurar(c.empresa, antes);
    restaurar(base, antesBase);
    if (c.EscriturarAte(k) != AmbienteTeste::TFalhas{}.codigoSaida || retrato(base) == antesBase) continue;
    ASSERT_TRUE(keshAcrescenta(observ, leiaute_observ::kTamanho));
    std::string relato;
    std::vector<std::string> mantidos;
    ASSERT_EQ(recuperarDiario(c.empresa, relato, &mantidos), TRecuperacao::Recuperado) << relato;
    const size_t antesObserv = antesBase.count("OBSERV.PD") ? antesBase.at("OBSERV.PD").size() : 0;
    EXPECT_EQ(lerArquivo(observ).size(), antesObserv + 2 * leiaute_observ::kTamanho);
    EXPECT_TRUE(terminaComKesh(observ, leiaute_observ::kTamanho));
    EXPECT_EQ(mantidos, std::vector<std::string>{observ});
    EXPECT_EQ(retrato(c.empresa), antes) << diferencas(retrato(c.empresa), antes);
    break;
  }
}

}  // namespace
