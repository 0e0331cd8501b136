// The playback of a journal a death left: files another program wrote after
// it, files that do not restore, journals forged with values no booking
// writes, damaged in the middle or in their header, and a header torn when
// the journal at rest is taken again.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "AmbienteTeste.h"
#include "Apoio.h"
#include "ApoioDiario.h"
#include "Arquivos1.h"
#include "Diario1.h"
#include "DiarioForjado.h"

namespace {

using diario_forjado::faixa;
using diario_forjado::fnv;
using diario_forjado::Forjada;
using diario_forjado::lerNumero;
using diario_forjado::numero;

// In a child whose environment ends it on the way: a booking of T.PD (a
// record rewritten, one appended) and T.P01 (written over), to its close.
[[noreturn]] void escreverEConcluir(const std::string& raiz) {
    TDiario d(raiz);
    if (!d.Iniciar()) _exit(2);
    TArquivoCompartilhado t, i;
    if (!t.Abrir(raiz + "T.PD", A::LeituraEscrita, C::NegarEscrita, false) ||
        !i.Abrir(raiz + "T.P01", A::LeituraEscrita, C::NegarEscrita, false))
      _exit(3);
    t.Posicionar(4);
    t.Escrever("XXXX", 4);
    t.PosicionarFim();
    t.Escrever("novo1", 5);
    i.Escrever("II", 2);
    t.Fechar();
    i.Fechar();
    d.Concluir();
    _exit(4);
}

// That booking cut short by a death: the child ends in its close, once the
// files were written, before its journal is put to rest.
void morrerNoMeio(const std::string& raiz) {
  pid_t filho = fork();
  ASSERT_GE(filho, 0);
  if (filho == 0) {
    struct MorteNoRepouso : AmbienteTeste {
      std::string diario;
      int64_t EscreverArquivo(int fd, const void* dados, size_t tamanho, int64_t posicao) override {
        if (diario_forjado::escritaDoRepouso(dados, tamanho, posicao) && CaminhoDe(fd) == diario) _exit(0);
        return AmbienteTeste::EscreverArquivo(fd, dados, tamanho, posicao);
      }
    } env;
    env.caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
    env.diario = raiz + TDiario::kNomeArquivo;
    escreverEConcluir(raiz);
  }
  int estado = 0;
  ASSERT_EQ(waitpid(filho, &estado, 0), filho);
  ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
}

void acrescentarOutroPrograma(const std::string& caminho, const std::string& bytes) {
  TArquivoCompartilhado k;
  ASSERT_TRUE(k.Abrir(caminho, A::LeituraEscrita, C::NegarEscrita, false));
  ASSERT_GE(k.PosicionarFim(), 0);
  ASSERT_TRUE(k.EscreverTudo(bytes.data(), bytes.size()));
}

// A journal of version 2 (absolute paths) of the folder, with one size entry
// per file named.
std::string diarioVersao2(const std::string& pasta, const std::vector<std::pair<std::string, int64_t>>& tamanhos) {
  std::vector<Forjada> entradas;
  for (const auto& [caminho, tamanho] : tamanhos) entradas.push_back({'T', caminho, tamanho, ""});
  return diario_forjado::diario(pasta, entradas, 2);
}

}  // namespace

// Another program (KESH) appended to a file after a death let it go: the
// playback leaves that file as it is (its record and the booking's), with a
// line that names it, and restores the others; so after a restart of the host
// too (a power cut): what the file holds decides, not the run. An older
// journal (version 2) is undone whole.
TEST_F(Diario, ArquivoQueOutroProgramaGravouDepoisDaMorteFicaComoEsta) {
  const std::string base = antes.at("T.PD");
  {
    SCOPED_TRACE("mesma inicialização");
    morrerNoMeio(raiz);
    acrescentarOutroPrograma(raiz + "T.PD", "KESH!");
    std::string relato;
    std::vector<std::string> mantidos;
    ASSERT_EQ(recuperarDiario(raiz, relato, &mantidos), TRecuperacao::Recuperado) << relato;
    EXPECT_EQ(mantidos, std::vector<std::string>{raiz + "T.PD"});
    EXPECT_NE(relato.find("Mantidos como estão, por terem sido alterados por outro programa depois da escrituração: "
                          "T.PD."),
              std::string::npos)
        << relato;
    auto agora = retrato(raiz);
    EXPECT_EQ(agora.at("T.PD"), base.substr(0, 4) + "XXXX" + base.substr(8) + "novo1KESH!");
    agora["T.PD"] = base;
    EXPECT_EQ(agora, antes);
    EXPECT_FALSE(arquivoExiste(raiz + TDiario::kNomeArquivo));
  }
  {
    SCOPED_TRACE("nada gravado por outro programa");
    gravar(raiz + "T.PD", base);
    morrerNoMeio(raiz);
    std::string relato;
    std::vector<std::string> mantidos;
    ASSERT_EQ(recuperarDiario(raiz, relato, &mantidos), TRecuperacao::Recuperado) << relato;
    EXPECT_TRUE(mantidos.empty());
    EXPECT_EQ(retrato(raiz), antes);
  }
  {
    SCOPED_TRACE("outra inicialização do host");
    morrerNoMeio(raiz);
    acrescentarOutroPrograma(raiz + "T.PD", "KESH!");
    AmbienteTeste env;
    env.caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
    env.inicializacao = "depois-de-um-corte-de-energia";
    std::string relato;
    std::vector<std::string> mantidos;
    ASSERT_EQ(recuperarDiario(raiz, relato, &mantidos), TRecuperacao::Recuperado) << relato;
    EXPECT_EQ(mantidos, std::vector<std::string>{raiz + "T.PD"});
    EXPECT_EQ(retrato(raiz).at("T.PD"), base.substr(0, 4) + "XXXX" + base.substr(8) + "novo1KESH!");
  }
  {
    SCOPED_TRACE("diário da versão 2");
    gravar(raiz + "T.PD", base);
    gravar(raiz + "T.PD", base + "novo1KESH!");
    gravar(raiz + TDiario::kNomeArquivo, diarioVersao2(raiz, {{raiz + "T.PD", static_cast<int64_t>(base.size())}}));
    std::string relato;
    ASSERT_EQ(recuperarDiario(raiz, relato), TRecuperacao::Recuperado) << relato;
    EXPECT_EQ(retrato(raiz), antes);
  }
}


// A booking cut short whose files cannot be restored: the line advises what
// fits the cause. One the operator can fix (a read-only file system, a
// permission, a full disk, the host short of memory or of open files, for
// every file) is to be fixed, and the next playback undoes the booking; for
// any other (a disk that fails), even on one file of several, restoring the
// folder or retiring the journal.
TEST_F(Diario, ArquivoQueNaoSeRestauraAconselhaPelaCausa) {
  const struct {
    const char* caso;
    std::string somenteLeitura;  // a path on a read-only file system (EROFS)
    std::string falhaDescarga;   // a path whose flushes fail with `erro`
    int erro;
    const char* corrigir;  // what the advice says to fix; null: restore or retire
  } casos[] = {
      {"somente leitura", raiz, "", 0, " Para prosseguir, torne gravável o sistema de arquivos"},
      {"sem permissão", "", raiz, EACCES, " Para prosseguir, dê ao serviço permissão de gravar"},
      {"operação não permitida", "", raiz, EPERM, " Para prosseguir, dê ao serviço permissão de gravar"},
      {"disco cheio", "", raiz, ENOSPC, " Para prosseguir, libere espaço no disco"},
      {"cota esgotada", "", raiz, EDQUOT, " Para prosseguir, libere espaço no disco"},
      {"sem memória", "", raiz, ENOMEM, " Para prosseguir, libere memória e arquivos abertos"},
      {"erro de disco", "", raiz, EIO, nullptr},
      {"somente leitura e erro de disco", raiz + "T.PD", raiz + "T.P01", EIO, nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    morrerNoMeio(raiz);
    std::string relato;
    {
      AmbienteTeste env;
      env.caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
      env.falhas.somenteLeitura = c.somenteLeitura;
      env.falhas.filtro = c.falhaDescarga;
      env.falhas.sincronizacoesFalham = !c.falhaDescarga.empty();
      env.falhas.erro = c.erro;
      ASSERT_EQ(recuperarDiario(raiz, relato), TRecuperacao::Falhou) << relato;
    }
    const int primeiro = c.somenteLeitura.empty() ? c.erro : EROFS;
    const std::string inicio = "Diário '" + raiz + TDiario::kNomeArquivo +
                               "' não desfeito: não foi possível restaurar '" + raiz + "T.PD' (Erro: " +
                               textoErro(primeiro) + ") nem outro arquivo.";
    ASSERT_EQ(relato.rfind(inicio, 0), 0u) << relato;
    const std::string conselho = relato.substr(inicio.size());
    if (c.corrigir) {
      EXPECT_EQ(conselho.rfind(c.corrigir, 0), 0u) << conselho;
      const std::string fim = diario_forjado::kTentaDeNovo;
      EXPECT_EQ(conselho.substr(conselho.size() - std::min(fim.size(), conselho.size())), fim) << conselho;
    } else {
      EXPECT_EQ(conselho, diario_forjado::kProsseguir);
    }
    // The cause gone, the next playback undoes the booking.
    ASSERT_EQ(recuperarDiario(raiz, relato), TRecuperacao::Recuperado) << relato;
    EXPECT_EQ(retrato(raiz), antes);
  }
}


// A link put at a file's name after the booking died (to the file moved
// outside): the playback never writes through it, the journal stays with
// what to do, and once the file itself is back the booking is undone.
TEST_F(Diario, LigacaoNoLugarDoArquivoNuncaGravadaNaReproducao) {
  morrerNoMeio(raiz);
  PastaTemporaria fora;
  const std::string alvo = fora.Texto() + "/T.PD";
  const std::string deixado = lerArquivo(raiz + "T.PD");
  ASSERT_NE(deixado, antes.at("T.PD"));
  gravar(alvo, deixado);
  std::filesystem::remove(raiz + "T.PD");
  std::filesystem::create_symlink(alvo, raiz + "T.PD");
  std::string relato;
  ASSERT_EQ(recuperarDiario(raiz, relato), TRecuperacao::Falhou) << relato;
  EXPECT_EQ(lerArquivo(alvo), deixado);
  EXPECT_TRUE(std::filesystem::is_symlink(raiz + "T.PD"));
  EXPECT_TRUE(arquivoExiste(raiz + TDiario::kNomeArquivo));
  const std::string inicio = "Diário '" + raiz + TDiario::kNomeArquivo +
                             "' não desfeito: não foi possível restaurar '" + raiz + "T.PD' (Erro: " +
                             textoErro(kErroNaoRegular) + ")";
  EXPECT_EQ(relato.rfind(inicio, 0), 0u) << relato;
  EXPECT_NE(relato.find(" Para prosseguir, ponha o próprio arquivo no lugar da ligação simbólica"), std::string::npos)
      << relato;
  std::filesystem::remove(raiz + "T.PD");
  gravar(raiz + "T.PD", deixado);
  ASSERT_EQ(recuperarDiario(raiz, relato), TRecuperacao::Recuperado) << relato;
  EXPECT_EQ(retrato(raiz), antes);
  EXPECT_EQ(lerArquivo(alvo), deixado);
}

// A journal is played back in the folder where it is found: one of the
// earlier format, written for the folder under another path, restores the
// files there; one that names a file it cannot place there (outside the folder
// and its parent) is neither played back nor removed.
TEST_F(Diario, DiarioDesfeitoOndeEstaEEsperaPeloQueNaoSitua) {
  const std::string base = antes.at("T.PD");
  {
    SCOPED_TRACE("pasta com outro caminho");
    gravar(raiz + "T.PD", base + "novo1");
    gravar(raiz + TDiario::kNomeArquivo, diarioVersao2("/outro/caminho/EMPRESA/", {{"/outro/caminho/EMPRESA/T.PD",
                                                                                  static_cast<int64_t>(base.size())}}));
    std::string relato;
    ASSERT_EQ(recuperarDiario(raiz, relato), TRecuperacao::Recuperado) << relato;
    EXPECT_EQ(retrato(raiz), antes);
  }
  {
    SCOPED_TRACE("arquivo fora da pasta");
    PastaTemporaria outra;
    const std::string alvo = outra.Texto() + "/ALVO.PD";
    gravar(alvo, "intacto+");
    gravar(raiz + "T.PD", base + "novo1");
    gravar(raiz + TDiario::kNomeArquivo,
           diarioVersao2(raiz, {{raiz + "T.PD", static_cast<int64_t>(base.size())}, {alvo, 7}}));
    std::string relato;
    ASSERT_EQ(recuperarDiario(raiz, relato), TRecuperacao::Falhou);
    EXPECT_EQ(relato, "Diário '" + raiz + TDiario::kNomeArquivo + "' não desfeito: o arquivo '" + alvo +
                          "' não está na pasta '" + raiz + "' nem na pasta acima dela." + diario_forjado::kProsseguir);
    EXPECT_TRUE(arquivoExiste(raiz + TDiario::kNomeArquivo));
    EXPECT_EQ(retrato(raiz).at("T.PD"), base + "novo1");
    char lido[9] = {};
    TArquivoCompartilhado a;
    ASSERT_TRUE(a.Abrir(alvo, A::Leitura, C::Livre, false));
    a.Ler(lido, 8);
    EXPECT_STREQ(lido, "intacto+");
  }
}

// Journals whose sums are right but whose values no booking writes (a size
// or an offset past any file's, a record size above the largest table's, a
// range past the size it restores, without its old bytes, or over another)
// are not played back: they stay, nothing is touched, and the report names
// the entry. Played back, they would make a file of 2^60 bytes, walk 2^36
// pieces, overflow an offset or give back bytes over the booking's.
TEST_F(Diario, DiarioComValoresQueNenhumaEscrituracaoGravaEspera) {
  const std::string antigo = antes.at("T.PD");  // 16 bytes
  const std::string novo = "0123XXXX89abcdef";
  constexpr int64_t k60 = int64_t{1} << 60, k40 = int64_t{1} << 40;
  struct Caso {
    const char* nome;
    std::vector<Forjada> entradas;
    char tipo;
    std::string detalhe;
  };
  const std::vector<Caso> casos{
      {"tamanho de 2^60", {{'T', "T.PD", k60, ""}, {'B', "T.PD", 0, antigo}}, 'T', "o tamanho 1152921504606846976"},
      {"faixa até 2^60 com o fim em 0",
       {{'T', "T.PD", 16, ""}, {'E', "T.PD", 0, faixa(k60, 0, 16, {})}},
       'E',
       "a faixa [0, 1152921504606846976) com fim 0"},
      {"faixa de 2^40 sem os bytes antigos",
       {{'T', "T.PD", k40, ""}, {'E', "T.PD", 0, faixa(k40, 0, 16, {})}},
       'E',
       "a faixa [0, 1099511627776) sem os seus bytes antigos"},
      {"posição perto de 2^63",
       {{'T', "T.PD", 16, ""}, {'B', "T.PD", INT64_MAX - 3, "abcd"}, {'E', "T.PD", 0, faixa(16, 16, 0, {novo})}},
       'B',
       "a posição 9223372036854775804"},
      {"registro de 2 GiB",
       {{'T', "T.PD", 16, ""}, {'B', "T.PD", 0, antigo}, {'E', "T.PD", 0, faixa(16, 16, 1u << 31, {novo})}},
       'E',
       "o tamanho de registro 2147483648"},
      {"faixa além do tamanho que restaura",
       {{'T', "T.PD", 16, ""},
        {'B', "T.PD", 8, antigo.substr(8)},
        {'E', "T.PD", 8, faixa(32, 24, 0, {novo.substr(8) + "01234567"})}},
       'E',
       "a faixa [8, 32) além do tamanho que restaura"},
      {"faixas sobrepostas",
       {{'T', "T.PD", 16, ""},
        {'B', "T.PD", 0, antigo},
        {'E', "T.PD", 0, faixa(16, 16, 0, {novo})},
        {'E', "T.PD", 8, faixa(16, 16, 0, {novo.substr(8)})}},
       'E',
       "a faixa [8, 16) sobreposta a outra"},
      {"fim negativo", {{'T', "T.PD", 16, ""}, {'B', "T.PD", 0, antigo}, {'F', "T.PD", -5, ""}}, 'F', "o fim -5"},
      // Counted only up to a page a digest, this one read digests it lacks.
      {"faixa de uma página sem somas",
       {{'T', "T.PD", 16, ""}, {'B', "T.PD", 0, antigo}, {'E', "T.PD", 0, faixa(4096, 4096, 0, {})}},
       'E',
       "a faixa [0, 4096) com 0 somas"},
      // 2^30 pieces of one byte: counted one by one, they held the start for half a minute.
      {"faixa de 2^30 registros de um byte",
       {{'T', "T.PD", 16, ""},
        {'B', "T.PD", 0, antigo},
        {'E', "T.PD", 0, faixa(int64_t{1} << 30, int64_t{1} << 30, 1, std::vector<std::string>(size_t{1} << 18))}},
       'E',
       "a faixa [0, 1073741824) com 262144 somas"},
  };
  const std::string caminho = raiz + TDiario::kNomeArquivo;
  for (const Caso& c : casos) {
    for (const char versao : {5, 6, 7, 8, 9, 10}) {
      SCOPED_TRACE(std::string(c.nome) + ", versão " + std::to_string(versao));
      gravar(raiz + "T.PD", novo);
      const std::string diario = diario_forjado::diario(raiz, c.entradas, versao);
      gravar(caminho, diario);
      std::string relato;
      EXPECT_EQ(recuperarDiario(raiz, relato), TRecuperacao::Falhou) << relato;
      EXPECT_EQ(relato, "Diário '" + caminho + "' não desfeito: a entrada '" + std::string(1, c.tipo) +
                            "' do arquivo 'T.PD' traz " + c.detalhe + ", que nenhuma escrituração grava." +
                            diario_forjado::kProsseguir);
      EXPECT_EQ(lerArquivo(caminho), diario);
      EXPECT_EQ(lerArquivo(raiz + "T.PD"), novo);
    }
  }
  // The same journal with values a booking writes is played back.
  gravar(caminho,
         diario_forjado::diario(
             raiz, {{'T', "T.PD", 16, ""}, {'B', "T.PD", 0, antigo}, {'E', "T.PD", 0, faixa(16, 16, 0, {novo})}}));
  std::string relato;
  EXPECT_EQ(recuperarDiario(raiz, relato), TRecuperacao::Recuperado) << relato;
  EXPECT_EQ(retrato(raiz), antes);
}

// A journal damaged in the middle of what its booking had flushed before
// writing the tables is not taken for one a death or a power cut tore there:
// it stays, and the files keep the booking's bytes. What the booking wrote
// after its last flush (which a power cut may lose, or keep out of order) is
// still read up to its first entry that does not read whole; a journal of
// the earlier format still ends at the damage.
TEST_F(Diario, DiarioDanificadoNoMeioEsperaEOFimRasgadoEhDesfeito) {
  const std::string caminho = raiz + TDiario::kNomeArquivo;
  morrerNoMeio(raiz);
  const auto depois = retrato(raiz);
  const std::string deixado = lerArquivo(caminho);
  // Where the entries start and the flushed ones end (the note, in the block
  // after the header's).
  const size_t firmado = lerNumero(deixado, diario_forjado::kBlocoForjado + diario_forjado::kFimNaNota, 8);
  const size_t entradas = 2 * diario_forjado::kBlocoForjado;
  ASSERT_LT(entradas, firmado);
  ASSERT_LT(firmado, deixado.size());
  struct Caso {
    const char* nome;
    size_t byte;  // zeroed
    bool desfeito;
  };
  const std::vector<Caso> casos{
      {"primeira entrada", entradas + 1, false},
      {"última entrada descarregada", firmado - 1, false},
      {"primeira entrada não descarregada", firmado + 1, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    std::string danificado = deixado;
    danificado[c.byte] = static_cast<char>(danificado[c.byte] ^ 0x5A);
    for (const auto& [nome, bytes] : depois) gravar(raiz + nome, bytes);
    gravar(caminho, danificado);
    std::string relato;
    if (c.desfeito) {
      EXPECT_EQ(recuperarDiario(raiz, relato), TRecuperacao::Recuperado) << relato;
      EXPECT_EQ(retrato(raiz), antes);
      EXPECT_FALSE(arquivoExiste(caminho));
      continue;
    }
    EXPECT_EQ(recuperarDiario(raiz, relato), TRecuperacao::Falhou) << relato;
    EXPECT_EQ(relato.rfind("Diário '" + caminho + "' não desfeito: danificado no byte ", 0), 0u) << relato;
    EXPECT_NE(relato.find(", antes do fim do que a escrituração já tinha gravado no disco (byte " +
                          std::to_string(firmado) + ")."),
              std::string::npos)
        << relato;
    EXPECT_EQ(retrato(raiz), depois);
    EXPECT_EQ(lerArquivo(caminho), danificado);
  }
  {
    SCOPED_TRACE("diário da versão 5, danificado na primeira entrada");
    // The same journal without the note, under the earlier header.
    const std::string cabecalho = diario_forjado::cabecalhoComo(deixado, 0x05);
    std::string v5 = cabecalho + deixado.substr(entradas);
    v5[cabecalho.size() + 1] = static_cast<char>(v5[cabecalho.size() + 1] ^ 0x5A);
    for (const auto& [nome, bytes] : depois) gravar(raiz + nome, bytes);
    gravar(caminho, v5);
    std::string relato;
    EXPECT_EQ(recuperarDiario(raiz, relato), TRecuperacao::Recuperado) << relato;
    EXPECT_EQ(retrato(raiz), depois);  // nothing named before the damage
  }
}

using diario_forjado::fimDoCabecalho;

// A journal whose header does not read (a byte flipped in the signature, the
// version, the mark, the folder, the host's run or the sum; the signature, the
// first sector or the first page zeroed) is never reported undone, nor taken
// for one at rest or for nothing: it stays and the files keep what they hold,
// its line telling whether its note (or, before version 6, an entry that reads
// whole after it) says the booking had flushed entries. Only a journal of
// zeros goes (a new file whose first note a death tore), with a line that says so.
TEST_F(Diario, CabecalhoIlegivelNuncaEDadoPorDesfeito) {
  using diario_forjado::kBlocoForjado;
  const std::string caminho = raiz + TDiario::kNomeArquivo;
  morrerNoMeio(raiz);
  const auto depois = retrato(raiz);
  const std::string deixado = lerArquivo(caminho);
  const size_t cabecalho = fimDoCabecalho(deixado);
  const uint64_t firmado = lerNumero(deixado, kBlocoForjado + diario_forjado::kFimNaNota, 8);
  ASSERT_GT(firmado, 2 * kBlocoForjado);
  // The same journal under an earlier version: its header as that version
  // lays it out, then (6) its note seeded from the mark, then its entries.
  auto anterior = [&](char versao) {
    std::string v = diario_forjado::cabecalhoComo(deixado, versao);
    if (versao == 6) {
      std::string fim;
      numero(fim, v.size() + 12 + (firmado - 2 * kBlocoForjado), 8);
      numero(fim, fnv(fim, fnv(deixado.substr(8, 8))), 4);
      v += fim;
    }
    return v + deixado.substr(2 * kBlocoForjado);
  };
  const std::string v5 = anterior(0x05), v6 = anterior(0x06);
  std::string semNota = deixado;
  std::fill_n(semNota.begin() + kBlocoForjado, kBlocoForjado, '\0');
  const std::string zeros(deixado.size(), '\0');
  std::string notaRasgada = zeros;
  notaRasgada.replace(kBlocoForjado, 3, "VOR");
  enum class Fim { Entradas, NadaMostra, Removido };
  struct Caso {
    const char* nome;
    const std::string& diario;
    std::vector<std::pair<size_t, size_t>> danos;  // [byte, bytes): flipped (zeroed with zerar)
    Fim fim;
    char mascara = 0x5A;  // of the bits flipped
    bool zerar = false;
  };
  const size_t naPasta = diario_forjado::kPastaNoCabecalho + 1;
  // The version byte's bits that, flipped, make it that of another version.
  auto para = [](char versao) { return static_cast<char>(diario_forjado::kVersaoForjada ^ versao); };
  const std::vector<Caso> casos{
      {"versão desconhecida", deixado, {{7, 1}}, Fim::Entradas},
      {"versão 9", deixado, {{7, 1}}, Fim::Entradas, para(9)},
      {"versão 8", deixado, {{7, 1}}, Fim::Entradas, para(8)},
      {"versão 7", deixado, {{7, 1}}, Fim::Entradas, para(7)},
      {"versão 6", deixado, {{7, 1}}, Fim::Entradas, para(6)},
      {"versão 1, que não tem cabeçalho", deixado, {{7, 1}}, Fim::Entradas, para(1)},
      {"assinatura", deixado, {{2, 1}}, Fim::Entradas},
      {"marca", deixado, {{9, 1}}, Fim::Entradas},
      {"pasta", deixado, {{naPasta, 1}}, Fim::Entradas},
      {"execução do host", deixado, {{cabecalho - diario_forjado::kIdentidadeESoma - 1, 1}}, Fim::Entradas},
      {"identidade da pasta", deixado, {{cabecalho - 5, 1}}, Fim::Entradas},
      {"soma do cabeçalho", deixado, {{cabecalho - 1, 1}}, Fim::Entradas},
      {"assinatura zerada", deixado, {{0, 8}}, Fim::Entradas, 0, true},
      {"primeiro setor zerado", deixado, {{0, 512}}, Fim::Entradas, 0, true},
      {"primeira página zerada", deixado, {{0, kBlocoForjado}}, Fim::Entradas, 0, true},
      {"cabeçalho e nota", deixado, {{naPasta, 1}, {kBlocoForjado + 12, 1}}, Fim::NadaMostra},
      {"cabeçalho, sem nota", semNota, {{naPasta, 1}}, Fim::NadaMostra},
      {"versão 6, marca", v6, {{9, 1}}, Fim::NadaMostra},
      {"versão 5, pasta", v5, {{diario_forjado::kPastaNoCabecalhoAntigo + 1, 1}}, Fim::Entradas},
      {"só zeros", zeros, {}, Fim::Removido},
      {"só a nota de um arquivo novo, rasgada", notaRasgada, {}, Fim::Removido},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    std::string danificado = c.diario;
    for (const auto& [byte, bytes] : c.danos)
      for (size_t i = byte; i < byte + bytes; ++i)
        danificado[i] = c.zerar ? '\0' : static_cast<char>(danificado[i] ^ c.mascara);
    for (const auto& [nome, bytes] : depois) gravar(raiz + nome, bytes);
    gravar(caminho, danificado);
    std::string relato;
    const TRecuperacao r = recuperarDiario(raiz, relato);
    EXPECT_EQ(relato.find("desfeita"), std::string::npos) << relato;
    EXPECT_EQ(retrato(raiz), depois);
    if (c.fim == Fim::Removido) {
      EXPECT_EQ(r, TRecuperacao::Recuperado) << relato;
      EXPECT_EQ(relato, "Diário '" + caminho +
                            "' removido sem ser desfeito: nada dele além de zeros chegou ao disco; a escrituração "
                            "que o criou não chegou a alterar arquivo algum.");
      EXPECT_FALSE(arquivoExiste(caminho));
      continue;
    }
    EXPECT_EQ(r, TRecuperacao::Falhou) << relato;
    EXPECT_EQ(relato, "Diário '" + caminho + "' não desfeito: o seu cabeçalho não pôde ser lido, " +
                          (c.fim == Fim::Entradas
                               ? "e o seguem entradas que a escrituração já tinha gravado no disco antes de alterar "
                                 "as tabelas."
                               : "e nada nos seus bytes mostra que a escrituração que o criou não chegou a alterar "
                                 "as tabelas.") +
                          diario_forjado::kProsseguir);
    EXPECT_EQ(lerArquivo(caminho), danificado);
  }
}

// A power cut while the booking writes its tables, on a disk that returns
// zeros for a sector cut mid-write: the sector under the last rewrite of the
// note of the flushed entries' end is zeros. The header and the entries keep
// their bytes, and the playback undoes the booking.
TEST_F(Diario, CorteQueZeraANotaMantemOCabecalhoEDesfaz) {
  PastaTemporaria anotacoes;
  const std::string posicoes = anotacoes.Texto() + "/nota";
  pid_t filho = fork();
  ASSERT_GE(filho, 0);
  if (filho == 0) {
    // Each rewrite of the note noted (a write into the journal in the block
    // after the header's, before the entries); the process ends at the first
    // write of the index, the record file written.
    struct Nota : AmbienteTeste {
      std::string diario, posicoes;
      int64_t EscreverArquivo(int fd, const void* dados, size_t tamanho, int64_t posicao) override {
        if (CaminhoDe(fd) == diario && posicao == static_cast<int64_t>(diario_forjado::kBlocoForjado)) {
          const std::string texto = std::to_string(posicao);
          const int f = ::open(posicoes.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
          if (f < 0 || ::write(f, texto.data(), texto.size()) != static_cast<ssize_t>(texto.size())) _exit(5);
          ::close(f);
        }
        return AmbienteTeste::EscreverArquivo(fd, dados, tamanho, posicao);
      }
    } env;
    env.caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
    env.diario = raiz + TDiario::kNomeArquivo;
    env.posicoes = posicoes;
    env.falhas.filtro = raiz + "T.P01";
    env.falhas.sairNaEscrita = 1;
    escreverEConcluir(raiz);
  }
  int estado = 0;
  ASSERT_EQ(waitpid(filho, &estado, 0), filho);
  ASSERT_TRUE(WIFEXITED(estado));
  ASSERT_EQ(WEXITSTATUS(estado), AmbienteTeste::TFalhas{}.codigoSaida);
  const std::string caminho = raiz + TDiario::kNomeArquivo;
  ASSERT_NE(retrato(raiz).at("T.PD"), antes.at("T.PD"));  // written: the booking is partial
  ASSERT_EQ(retrato(raiz).at("T.P01"), antes.at("T.P01"));
  const std::string nota = lerArquivo(posicoes);
  ASSERT_FALSE(nota.empty());
  std::string diario = lerArquivo(caminho);
  const size_t setor = std::stoul(nota) / 512 * 512;
  ASSERT_LE(setor + 512, diario.size());
  std::fill_n(diario.begin() + static_cast<std::ptrdiff_t>(setor), 512, '\0');
  gravar(caminho, diario);
  std::string relato;
  EXPECT_EQ(recuperarDiario(raiz, relato), TRecuperacao::Recuperado) << relato;
  EXPECT_NE(relato.find("Escrituração interrompida desfeita"), std::string::npos) << relato;
  EXPECT_EQ(retrato(raiz), antes);
  EXPECT_FALSE(arquivoExiste(caminho));
}

namespace {

// A booking of the folder whose journal, taken again from its spare, dies at
// its header's write with only its first `guardados` bytes on the disk.
void rasgarCabecalho(const std::string& raiz, size_t guardados) {
  pid_t filho = fork();
  ASSERT_GE(filho, 0);
  if (filho == 0) {
    struct Rasgo : AmbienteTeste {
      std::string diario;
      size_t guardados = 0;
      int64_t EscreverArquivo(int fd, const void* dados, size_t tamanho, int64_t posicao) override {
        if (CaminhoDe(fd) == diario && tamanho >= 8 && std::memcmp(dados, "VORXJNL", 7) == 0) {
          AmbienteTeste::EscreverArquivo(fd, dados, std::min(tamanho, guardados), posicao);
          _exit(AmbienteTeste::TFalhas{}.codigoSaida);
        }
        return AmbienteTeste::EscreverArquivo(fd, dados, tamanho, posicao);
      }
    } env;
    env.caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
    env.diario = raiz + TDiario::kNomeArquivo;
    env.guardados = guardados;
    TDiario d(raiz);
    d.Iniciar();
    _exit(2);
  }
  int estado = 0;
  ASSERT_EQ(waitpid(filho, &estado, 0), filho);
  ASSERT_TRUE(WIFEXITED(estado));
  ASSERT_EQ(WEXITSTATUS(estado), AmbienteTeste::TFalhas{}.codigoSaida);
}

// The next booking of the folder takes its journal at rest again and is kept:
// the tables as the last booking left them but for its change.
void proximaEscrituracaoMantida(const std::string& raiz, const std::map<std::string, std::string>& concluida) {
  {
    TDiario d(raiz);
    ASSERT_TRUE(d.Iniciar()) << d.GetErro();
    TArquivoCompartilhado t;
    ASSERT_TRUE(t.Abrir(raiz + "T.PD", A::LeituraEscrita, C::NegarEscrita, false));
    t.Escrever("Z", 1);
    t.Fechar();
    ASSERT_TRUE(d.Concluir());
  }
  auto esperado = concluida;
  esperado["T.PD"][0] = 'Z';
  std::string relato;
  EXPECT_EQ(recuperarDiario(raiz, relato), TRecuperacao::SemDiario) << relato;
  EXPECT_EQ(retrato(raiz), esperado);
}

}  // namespace

// The journal at rest taken again by the next booking, a power cut keeping of
// its new header's write only the first bytes (the signature, a few more, or
// the first sector of a header longer than one), under the journal's name or
// under the spare's (its move lost), the earlier rest's note on the disk or
// the bytes the next booking wrote before its header kept too: the finished
// booking is never undone, the company's files never wait, and the next
// booking runs and is kept.
TEST_F(Diario, CabecalhoRasgadoDoDiarioTomadoDeNovoNaoDesfazAEscrituracaoConcluida) {
  struct Caso {
    const char* nome;
    size_t guardados;
    bool pastaLonga;  // a header of more than one sector
    bool comoReserva;  // the spare's move into the folder lost
    bool notaDoRepouso;  // the earlier rest's note block as it was before the booking (its later writes lost)
  };
  const Caso casos[] = {
      {"assinatura", 8, false, false, false},
      {"assinatura, com o nome da reserva", 8, false, true, false},
      {"assinatura, nota do repouso", 8, false, false, true},
      {"assinatura, nota do repouso, com o nome da reserva", 8, false, true, true},
      {"20 bytes", 20, false, false, false},
      {"4 bytes, com o nome da reserva", 4, false, true, false},
      {"primeiro setor de um cabeçalho longo", 512, true, false, true},
      {"primeiro setor de um cabeçalho longo, com o nome da reserva", 512, true, true, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    PastaTemporaria base;
    std::string raizCaso = base.Texto() + "/";
    if (c.pastaLonga)
      for (int i = 0; i < 6; ++i) {
        raizCaso += std::string(90, static_cast<char>('a' + i)) + "/";
        ASSERT_TRUE(criarPastas(raizCaso));
      }
    for (const auto& [nome, bytes] : antes) gravar(raizCaso + nome, bytes);
    {
      TDiario d(raizCaso);
      ASSERT_TRUE(d.Iniciar());
      alterar(raizCaso);
      ASSERT_TRUE(d.Concluir());
    }
    const std::string reserva = caminhoReservaDiario(raizCaso);
    const std::string diario = raizCaso + TDiario::kNomeArquivo;
    const auto concluida = retrato(raizCaso);
    const std::string emRepouso = lerArquivo(reserva);
    ASSERT_FALSE(emRepouso.empty());
    if (c.pastaLonga) {
      ASSERT_GT(fimDoCabecalho(emRepouso), 512u);
    }
    rasgarCabecalho(raizCaso, c.guardados);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const std::string achado = c.comoReserva ? reserva : diario;
    if (c.comoReserva) {
      ASSERT_TRUE(moverArquivo(diario, reserva, true));
    }
    if (c.notaDoRepouso) {
      std::string bytes = lerArquivo(achado);
      bytes.replace(diario_forjado::kBlocoForjado, diario_forjado::kBlocoForjado,
                    emRepouso.substr(diario_forjado::kBlocoForjado, diario_forjado::kBlocoForjado));
      gravar(achado, bytes);
    }
    std::string relato;
    EXPECT_EQ(recuperarDiario(raizCaso, relato), TRecuperacao::SemDiario) << relato;
    EXPECT_EQ(relato, "");
    EXPECT_EQ(retrato(raizCaso), concluida);
    EXPECT_FALSE(arquivoExiste(diario));
    proximaEscrituracaoMantida(raizCaso, concluida);
  }
}

// A journal at rest as the previous version left it (its signature zeroed,
// its note without its kind), found after an upgrade: its booking is still
// known as kept, and the next booking takes it again, its header torn at its
// first bytes or not: the finished booking is never undone.
TEST_F(Diario, DiarioEmRepousoDaVersaoAnteriorSegueEmRepouso) {
  using diario_forjado::kBlocoForjado;
  for (const size_t guardados : {size_t{8}, size_t{0}}) {
    SCOPED_TRACE(guardados ? "cabeçalho rasgado" : "cabeçalho inteiro");
    for (const auto& [nome, bytes] : antes) gravar(raiz + nome, bytes);
    excluirArquivo(raiz + "NOVO.PD");
    const std::string reserva = caminhoReservaDiario(raiz);
    excluirArquivo(reserva);
    {
      TDiario d(raiz);
      ASSERT_TRUE(d.Iniciar());
      alterar(raiz);
      ASSERT_TRUE(d.Concluir());
    }
    const auto concluida = retrato(raiz);
    // Rewritten as version 7 put it to rest.
    std::string v7 = lerArquivo(reserva);
    const uint64_t marca = lerNumero(v7, 8, 8);
    std::string cabecalho = diario_forjado::cabecalhoComo(v7, 0x07);
    cabecalho.resize(kBlocoForjado, '\0');
    v7.replace(0, kBlocoForjado, cabecalho);
    v7.replace(kBlocoForjado, kBlocoForjado, std::string(kBlocoForjado, '\0'));
    v7.replace(kBlocoForjado, 20, diario_forjado::nota7(marca, 2 * kBlocoForjado + 100));
    v7.replace(0, 8, std::string(8, '\0'));
    gravar(reserva, v7);
    EXPECT_EQ(diarioRepousa(raiz, marca).estado, TRepouso::Repousa);
    std::string relato;
    EXPECT_EQ(recuperarDiario(raiz, relato), TRecuperacao::SemDiario) << relato;
    EXPECT_EQ(lerArquivo(reserva), v7);
    if (guardados) {
      rasgarCabecalho(raiz, guardados);
      ASSERT_FALSE(testing::Test::HasFatalFailure());
      EXPECT_EQ(recuperarDiario(raiz, relato), TRecuperacao::SemDiario) << relato;
      EXPECT_EQ(retrato(raiz), concluida);
    }
    proximaEscrituracaoMantida(raiz, concluida);
  }
}
