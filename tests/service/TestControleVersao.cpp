// The version history: VERSAO.PD byte by byte and its post to a local HTTP server.
#include <gtest/gtest.h>

#include "AmbienteTeste.h"
#include "Apoio.h"
#include "ApoioServico.h"
#include "Arquivos1.h"
#include "Log1.h"
#include "Registro1.h"
#include "ServidorHttp.h"
#include "Sistema1.h"
#include "TControleVersao1.h"
#include "TIniFile1.h"
#include "TextoAnsi1.h"

namespace {

namespace fs = std::filesystem;
namespace lv = layout_versao;

// The first sentence is the text of the exception that TControleVersao throws; the second is what
// the service adds when it starts anyway. It is compared as it stands with the log, but goes
// through ansiParaUtf8 before it is looked for on standard error.
constexpr const char* kSemRelatorio =
    "Não é possível gravar histórico de versão. O serviço segue sem o relatório de versão.";

// An installation whose report goes to a local server, on 5 March 2025.
struct Versao {
  // The hook captures this and reads serial at each call, so a test may change the field after
  // construction and before Iniciar. The members exist before this body runs, which is why
  // servidor.Base() can already be written to the settings.
  Versao() {
    definirSerialVolume([this](const std::string&) { return serial; });
    Configurar("42", "", servidor.Base());
  }
  // Removes the hook before the members go away, since it still points at this object.
  ~Versao() { definirSerialVolume(nullptr); }

  // Iniciar reads these settings afresh, so a call here takes effect at the next start.
  void Configurar(const std::string& codigo, const std::string& semEnvio, const std::string& endereco) {
    TIniFile ini((inst.Bin() / kArquivoInstalacao).string());
    ini.WriteString("VERSAO", "CodigoCliente", codigo);
    ini.WriteString("VERSAO", "SemEnvio", semEnvio);
    ini.WriteString("VERSAO", "Endereco", endereco);
  }
  // One call stands for one start of the service: the constructor sees to the record of the
  // running revision and throws if it cannot, then EnviarHistorico posts what is pending. Calling
  // it twice on the same installation simulates a restart.
  void Iniciar() { TControleVersao(lerConfiguracaoVersao(), inst.Bin().string() + "/").EnviarHistorico(); }
  fs::path Arquivo() const { return inst.Bin() / "VERSAO.PD"; }
  std::string Bytes() const { return lerArquivo(Arquivo()); }
  // The record i of the file.
  TVisaoRegistro Registro(size_t i) {
    // The returned view points into copia, so the next call to Registro invalidates it. Read the
    // field at once and don't keep two views of the same object.
    copia = Bytes();
    return TVisaoRegistro(reinterpret_cast<const uint8_t*>(copia.data()) + i * lv::kTamanho, lv::kTamanho);
  }
  // A record of another revision, as an older program left it.
  void GravarAnterior(uint32_t revisao, uint8_t enviado) {
    auto r = registroNovo(lv::kTamanho);
    TImagemRegistro im(r);
    im.U8(lv::kZero, '0');
    // Sequence numbers start at 1 and follow the file's size: an empty file gives 1, a file of 526
    // bytes gives 2.
    im.U32(lv::kSequencia, static_cast<uint32_t>(Bytes().size() / lv::kTamanho + 1));
    im.Texto(lv::kVersao, "0.80");
    im.U32(lv::kRevisao, revisao);
    im.U32(lv::kData, 20240101);
    im.U8(lv::kEnviado, enviado);
    gravarArquivo(Arquivo(), Bytes() + std::string(r.begin(), r.end()));
  }

  InstalacaoTeste inst;
  RelogioFixo relogio{{2025, 3, 5, 8, 0, 0, 0}};
  SonoRegistrado sono;
  ServidorHttp servidor;
  // Above the signed 32-bit maximum on purpose: it is posted as 4026531840 - 4294967296 =
  // -268435456.
  std::optional<uint32_t> serial = 4026531840u;
  std::string copia;
};

TEST(ControleVersao, PrimeiroInicioGravaORegistroEEnviaOsCamposEmOrdem) {
  Versao t;
  t.Iniciar();
  std::string b = t.Bytes();
  ASSERT_EQ(b.size(), 526u);
  // Bytes not set below must be zero, so the comparison also covers the padding after the version
  // text and the unused rest of the record.
  std::string esperado(526, '\0');
  esperado[0] = '*';
  esperado[1] = '0';
  esperado[2] = 1;  // sequence number 1
  esperado.replace(6, 4, "0.81");
  // Numbers are little-endian: 1505 is 5 * 256 + 225, so byte 16 holds 225 and byte 17 holds 5.
  esperado[16] = static_cast<char>(1505 & 0xFF);
  esperado[17] = static_cast<char>(1505 >> 8);
  uint32_t data = 20250305;
  for (int i = 0; i < 4; ++i) esperado[20 + i] = static_cast<char>((data >> (8 * i)) & 0xFF);
  esperado[24] = 1;  // the server answered "OK"
  esperado[525] = '*';
  EXPECT_EQ(b, esperado);

  auto r = t.servidor.Requisicoes();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].Caminho, "/historico_versoes.php");
  EXPECT_EQ(camposFormulario(r[0].Corpo),
            (std::vector<std::string>{"codigoCliente=42", "serialHD=-268435456", "versao=0.81", "revisao=1505",
                                      "dataAtualizacao=05/03/2025", "nomeSistema=VORX"}));
  // Waits happen only when the file is busy; a free one is opened at the first attempt.
  EXPECT_TRUE(t.sono.esperas.empty());
}

TEST(ControleVersao, MesmaRevisaoNaoAcrescentaMasEnviaOsPendentes) {
  Versao t;
  t.GravarAnterior(1400, 1);
  // Already the running revision, so the start appends nothing, yet its unsent mark still gets it
  // posted.
  t.GravarAnterior(1505, 0);
  t.Iniciar();
  ASSERT_EQ(t.Bytes().size(), 2 * 526u);
  EXPECT_EQ(t.Registro(1).LerU8(lv::kEnviado), 1);
  auto r = t.servidor.Requisicoes();
  ASSERT_EQ(r.size(), 1u);  // the one already reported is never posted again
  // Version and date come from the stored record, not from the running program, which would give
  // 0.81 and 05/03/2025.
  EXPECT_EQ(camposFormulario(r[0].Corpo)[2], "versao=0.80");
  EXPECT_EQ(camposFormulario(r[0].Corpo)[4], "dataAtualizacao=01/01/2024");

  // A new revision appends with the next sequence number.
  Versao u;
  u.GravarAnterior(1400, 1);
  u.Iniciar();
  ASSERT_EQ(u.Bytes().size(), 2 * 526u);
  EXPECT_EQ(u.Registro(1).LerU32(lv::kSequencia), 2u);
  EXPECT_EQ(u.Registro(1).LerU32(lv::kRevisao), 1505u);
  EXPECT_EQ(u.Registro(1).LerU8(lv::kEnviado), 1);
}

TEST(ControleVersao, SoORespostaExataOKMarcaComoEnviado) {
  // Acceptance needs both status 200 and a body of exactly these two characters: a line end,
  // another case, a leading blank or a redirect leaves the record pending.
  const struct {
    RespostaHttp resposta;
    uint8_t enviado;
  } casos[] = {{{200, "OK", ""}, 1},       {{200, "OK\r\n", ""}, 0}, {{200, "ok", ""}, 0},
               {{200, " OK", ""}, 0},      {{200, "", ""}, 0},       {{500, "OK", ""}, 0},
               {{302, "OK", "Location: /outra\r\n"}, 0}};
  for (const auto& c : casos) {
    Versao t;
    t.servidor.Responder(c.resposta);
    t.Iniciar();
    EXPECT_EQ(t.Registro(0).LerU8(lv::kEnviado), c.enviado) << c.resposta.Status << " " << c.resposta.Corpo;
  }
}

TEST(ControleVersao, RegistroNaoEnviadoETentadoDeNovoEOsSeguintesAindaSao) {
  Versao t;
  t.GravarAnterior(1400, 0);
  // The queued reply serves the first request only; the following ones get the server's usual OK.
  t.servidor.Enfileirar({500, "erro", ""});
  t.Iniciar();  // the older record fails, the new one is still posted
  EXPECT_EQ(t.Registro(0).LerU8(lv::kEnviado), 0);
  EXPECT_EQ(t.Registro(1).LerU8(lv::kEnviado), 1);
  EXPECT_NE(t.inst.Log().find("Histórico de versão não enviado: Erro recebendo dados do servidor."),
            std::string::npos);
  t.Iniciar();  // the next start posts it again, and only it
  EXPECT_EQ(t.Registro(0).LerU8(lv::kEnviado), 1);
  // Two posts at the first start and one at the second.
  EXPECT_EQ(t.servidor.Requisicoes().size(), 3u);
}

TEST(ControleVersao, SemEnderecoOuSemCodigoOuExcluidoNadaEEnviado) {
  // The exclusion setting is a list: in "7; 42" the client 42 is found despite the blank after the
  // separator. Exclusion is not checked for a log message, hence the null.
  const struct {
    const char *codigo, *semEnvio;
    bool endereco;
    const char* log;
  } casos[] = {
      {"42", "", false, "Histórico de versão não enviado: URL inexistente."},
      {"", "", true, "código do cliente não definido em Instalacao.ini"},
      {"42", "7; 42", true, nullptr},
      {"42", "42", true, nullptr},
  };
  for (const auto& c : casos) {
    Versao t;
    t.Configurar(c.codigo, c.semEnvio, c.endereco ? t.servidor.Base() : "");
    // Two starts, so that the size below also proves that an unsent record is not appended again.
    t.Iniciar();
    t.Iniciar();
    EXPECT_EQ(t.Bytes().size(), 526u) << c.codigo << c.semEnvio;  // still recorded, once
    EXPECT_EQ(t.Registro(0).LerU8(lv::kEnviado), 0);
    EXPECT_TRUE(t.servidor.Requisicoes().empty());
    if (c.log) {
      EXPECT_NE(t.inst.Log().find(c.log), std::string::npos) << t.inst.Log();
    }
  }
}

TEST(ControleVersao, SerialDoVolume) {
  const struct {
    std::optional<uint32_t> serial;
    // A serial of zero and one that cannot be read are posted alike, as an empty field; the
    // request is still made.
    const char* campo;
  } casos[] = {{4026531840u, "serialHD=-268435456"}, {123456u, "serialHD=123456"}, {0u, "serialHD="},
               {std::nullopt, "serialHD="}};
  for (const auto& c : casos) {
    Versao t;
    t.serial = c.serial;
    t.Iniciar();
    auto r = t.servidor.Requisicoes();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(camposFormulario(r[0].Corpo)[1], c.campo);
  }
}

TEST(ControleVersao, ArquivoOcupadoNaoGravaEOServicoIniciaSemORelatorio) {
  Versao t;
  // Empty, so that the single record written further down makes the file exactly 526 bytes.
  gravarArquivo(t.Arquivo(), "");
  TArquivoCompartilhado outro;
  ASSERT_TRUE(outro.Abrir(t.Arquivo().string(), TAcessoArquivo::LeituraEscrita, TCompartilhamento::Exclusivo, false));
  try {
    TControleVersao controle(lerConfiguracaoVersao(), t.inst.Bin().string() + "/");
    FAIL() << "sem exceção";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Não é possível gravar histórico de versão.");
  }
  // Three waits of 100 between attempts before the constructor gives up and throws.
  EXPECT_EQ(t.sono.esperas, (std::vector<int>{100, 100, 100}));

  // The service's own start-up logs it and goes on.
  t.inst.GravarConfig("[SOCKET]\r\nEnviar=nao\r\n");
  ControleFalso controle;
  TLacoEventos laco;
  TDependenciasServico d;
  d.Laco = &laco;
  d.Controle = &controle;
  // The file is still held exclusively here, so the service meets the same exception and must
  // absorb it.
  EXPECT_NO_THROW({ TServicoVORX s(d); });
  EXPECT_NE(t.inst.Log().find(kSemRelatorio), std::string::npos);

  // Busy only for the upload (another reader denies writing): nothing is
  // posted and the start goes on; the record waits for a later start.
  outro.Fechar();
  // A refused reply leaves the new record pending, which gives the next starts something to post.
  t.servidor.Responder({200, "erro", ""});
  t.Iniciar();
  ASSERT_EQ(t.servidor.Requisicoes().size(), 1u);
  // Reading stays possible, so the start finds its revision already recorded and has nothing to
  // append; only the upload, which must write the sent mark, is blocked.
  ASSERT_TRUE(outro.Abrir(t.Arquivo().string(), TAcessoArquivo::Leitura, TCompartilhamento::NegarEscrita, false));
  t.servidor.Responder({200, "OK", ""});
  EXPECT_NO_THROW(t.Iniciar());
  // The count stays at one although the server would now accept: without write access no post is
  // made, so none can be accepted and left unmarked.
  EXPECT_EQ(t.servidor.Requisicoes().size(), 1u);
  outro.Fechar();
  t.Iniciar();
  EXPECT_EQ(t.Bytes().size(), 526u);
  EXPECT_EQ(t.Registro(0).LerU8(lv::kEnviado), 1);
}

// A start on a full disk: the record cannot be written, and the service
// starts all the same, saying so in the log and on standard error (the
// journal); with the whole disk full the log cannot take it, and standard
// error still has it.
TEST(ControleVersao, DiscoCheioNaoImpedeOInicioDoServico) {
  // The filter limits the failure to one file in the first row and leaves the log writable; noLog
  // is true where the log is expected to hold the message.
  const struct {
    const char* filtro;
    bool noLog;
  } casos[] = {{"VERSAO.PD", true}, {"", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.filtro);
    Versao t;
    t.inst.GravarConfig("[SOCKET]\r\nEnviar=nao\r\n");
    ControleFalso controle;
    TLacoEventos laco;
    TDependenciasServico d;
    d.Laco = &laco;
    d.Controle = &controle;
    // Declared outside the inner block because the service must outlive the full disk and be
    // started after it.
    std::unique_ptr<TServicoVORX> s;
    std::string erro;
    {
      // The failing environment lasts only for the construction; ServiceStart and the reading of
      // the log run after it is gone.
      AmbienteTeste env;
      env.caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
      env.falhas.filtro = c.filtro;
      env.falhas.bytesLivres = 0;
      testing::internal::CaptureStderr();
      EXPECT_NO_THROW(s = std::make_unique<TServicoVORX>(d));
      erro = testing::internal::GetCapturedStderr();
    }
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->ServiceStart());
    EXPECT_TRUE(s->TimerArmado());
    EXPECT_NE(erro.find(ansiParaUtf8(kSemRelatorio)), std::string::npos) << erro;
    EXPECT_EQ(t.inst.Log().find(kSemRelatorio) != std::string::npos, c.noLog) << t.inst.Log();
    // Without a stored record there is nothing to post, even though the server would answer OK.
    EXPECT_TRUE(t.servidor.Requisicoes().empty());
    s->ServiceStop();
  }
}

}  // namespace
