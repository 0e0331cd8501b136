#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AmbienteTeste.h"
#include "../record_files/ApoioTabela.h"
#include "Arquivos1.h"
#include "TColecaoMensagens1.h"
#include "TEnvioMensagem1.h"

namespace {

using apoio_tabela::SonoContado;

using namespace interligacao;

// The entry a kept file this release writes whole starts with, which tells it
// from an older release's.
constexpr size_t kEntradaDoFormato = 1;

// Records every line it is given; the transports are switched as the test says.
class EnvioFalso : public IEnvioMensagem {
 public:
  EnvioFalso(bool socket, bool banco) : socket_(socket), banco_(banco) {}
  bool GetEnviarSocket() const override { return socket_; }
  bool GetEnviarBanco() const override { return banco_; }
  bool Envia(const std::string& linha) override {
    linhas.push_back(linha);
    if (falhar) throw std::runtime_error("servidor fora");
    return true;
  }
  std::vector<std::string> linhas;
  bool falhar = false;

 private:
  bool socket_, banco_;
};

// Little-endian placement written out by hand, apart from the record codec.
void por(std::string& r, size_t pos, uint64_t valor, int largura) {
  for (int i = 0; i < largura; ++i) r[pos + i] = static_cast<char>((valor >> (8 * i)) & 0xFF);
}
void por(std::string& r, size_t pos, const std::string& texto) { r.replace(pos, texto.size(), texto); }

class TesteColecaoMensagens : public apoio_tabela::TesteTabela {
 protected:
  void SetUp() override {
    TesteTabela::SetUp();
    std::filesystem::create_directory(pasta_.Caminho() / "DADOSGERAIS");
  }
  std::string Interligacao() const { return Pasta() + "DADOSGERAIS/INTERLIG.PD"; }
  std::vector<std::string> Registros() const {
    std::string d = lerArquivo(Interligacao());
    EXPECT_EQ(d.size() % kTamanho, 0u);
    std::vector<std::string> r;
    for (size_t i = 0; i + kTamanho <= d.size(); i += kTamanho) r.push_back(d.substr(i, kTamanho));
    return r;
  }
  static std::vector<std::string> Textos(const TListaMensagens& l) {
    std::vector<std::string> t;
    for (const auto& m : l) t.push_back(std::to_string(m->GetTipo()) + m->GetMensagem());
    return t;
  }
  void Identificar(TColecaoMensagens& c) {
    c.SetIdentificador("ID-77");
    c.SetCNPJEmpresa("11222333000181");
    c.SetCNPJ("44555666000199");
    c.SetSoftware("VORX");
    c.SetSistemaOrigem("SISTEMA");
  }
  TListaMensagens lista_;
  SonoContado sono_;
};

TEST_F(TesteColecaoMensagens, RecordsAreExactAndTheMissingFileIsCreated) {
  ASSERT_FALSE(std::filesystem::exists(Interligacao()));
  {
    TColecaoMensagens c;
    c.SetMensagens(lista_);
    c.SetCNPJ("44555666000199");
    c.SetTipoLancamento(0x1203);  // only the low byte is kept
    c.SetNumeroDocumento(123456);
    c.SetRegistroLancamento(987);
    c.SetPeriodo("202502");
    c.SetCFOP(5102);
    c.SetNomeArquivo("EFD_0225.txt");
    c.SetChaveDocumento("35250211222333000181550010000001231000001234");
    lista_.push_back(std::make_unique<TMensagemValidacao>(1, "C100", 41, "Valor inválido", "VL_DOC", 7));
    c.AdicionaMensagem(2, "Documento gravado", true);
  }
  std::vector<std::string> r = Registros();
  ASSERT_EQ(r.size(), 2u);

  std::string esperado(kTamanho, '\0');
  por(esperado, kInicio, "*");
  por(esperado, kVersao, 1, 1);
  por(esperado, kOrigem, "ERP");
  por(esperado, kCnpj, "44555666000199");
  por(esperado, kDataHora, "04/03/2025 10:20");
  por(esperado, kTipo, 1, 1);
  por(esperado, kMensagem, "Valor inválido");
  por(esperado, kTipoLancamento, 0x03, 1);
  por(esperado, kNumeroDocumento, 123456, 4);
  por(esperado, kLinha, 42, 4);
  por(esperado, kRegistro, "C100");
  por(esperado, kNumeroCampo, 7, 2);
  por(esperado, kRegistroLancamento, 987, 4);
  por(esperado, kPeriodo, 202502, 4);
  por(esperado, kCfop, 5102, 2);
  por(esperado, kNomeArquivo, "EFD_0225.txt");
  por(esperado, kFim, "*");
  EXPECT_EQ(r[0], esperado);  // not an NF-e import: no key

  // The collection's own message: no register, no field, no line.
  std::string proprio = esperado;
  por(proprio, kTipo, 2, 1);
  proprio.replace(kMensagem, kLarguraMensagem, std::string(kLarguraMensagem, '\0'));
  por(proprio, kMensagem, "Documento gravado");
  por(proprio, kLinha, 0, 4);
  por(proprio, kRegistro, std::string(kLarguraRegistro, '\0'));
  por(proprio, kNumeroCampo, 0, 2);
  EXPECT_EQ(r[1], proprio);
}

TEST_F(TesteColecaoMensagens, NfeImportCarriesTheKeyAndLongTextsKeepTheirTerminator) {
  std::string chave(600, 'K');
  {
    TColecaoMensagens c;
    c.SetMensagens(lista_);
    c.SetImportacaoNfe(true);
    c.SetChaveDocumento(chave);
    c.SetNomeArquivo("UM_NOME_DE_ARQUIVO_LONGO.txt");
    c.SetCNPJ("123456789012345678");  // cut to the 14 of its room
    lista_.push_back(std::make_unique<TMensagemValidacao>(0, "0000", -1, "Aviso", "", 0));
  }
  std::vector<std::string> r = Registros();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].substr(kChave, kLarguraChave), std::string(kLarguraChave - 1, 'K') + '\0');
  EXPECT_EQ(r[0].substr(kNomeArquivo, kLarguraNomeArquivo), std::string("UM_NOME_DE_ARQUIVO_") + '\0');
  EXPECT_EQ(r[0].substr(kCnpj, kLarguraCnpj), "12345678901234" + std::string(kLarguraCnpj - 14, '\0'));
  EXPECT_EQ(r[0].substr(kLinha, 4), std::string(4, '\0'));  // line -1: not set
  EXPECT_EQ(r[0][kFim], '*');
}

TEST_F(TesteColecaoMensagens, FilterRefusesRepeatedKindAndTextOnly) {
  TColecaoMensagens c;
  c.SetMensagens(lista_);
  EXPECT_FALSE(c.GetErro());
  c.AdicionaMensagem(1, "Documento é Inválido", true);
  c.AdicionaMensagem(1, "Documento é Inválido", true);
  c.AdicionaMensagem(1, "DOCUMENTO É INVÁLIDO", true);  // letter case is ignored
  c.AdicionaMensagem(0, "Documento é Inválido", true);
  EXPECT_TRUE(c.GetErro());
  c.AdicionaMensagem(2, "Gravado", false);
  c.AdicionaMensagem(2, "Gravado", false);
  c.AdicionaMensagem(2, "Gravado", true);
  EXPECT_EQ(Textos(lista_), (std::vector<std::string>{"1Documento é Inválido", "0Documento é Inválido",
                                                      "2Gravado", "2Gravado"}));
  lista_.clear();  // the collection would write them on destruction
}

TEST_F(TesteColecaoMensagens, WarningsDoNotSetTheErrorFlag) {
  TColecaoMensagens c;
  c.SetMensagens(lista_);
  c.AdicionaMensagem(0, "Aviso", true);
  c.AdicionaMensagem(2, "Gravado", true);
  EXPECT_FALSE(c.GetErro());
  c.LimparMensagens();
}

// A text past the room is cut, in a path's folders when it has one, never
// refused: the file's name and the error stay, and the filter knows the cut text.
TEST_F(TesteColecaoMensagens, TextOver600CharactersIsCut) {
  TColecaoMensagens c;
  c.SetMensagens(lista_);
  std::string limite(600, 'a');
  c.AdicionaMensagem(1, limite, true);
  ASSERT_EQ(lista_.size(), 1u);
  EXPECT_EQ(lista_[0]->GetMensagem(), limite);
  const std::string caminho = "/" + std::string(400, 'p') + "/" + std::string(300, 'q') + "/ENTMV23.PD";
  const std::string longo = "Tabela danificada: o arquivo '" + caminho + "' não tem um número inteiro de registros.";
  ASSERT_NO_THROW(c.AdicionaMensagem(1, longo, true));
  c.AdicionaMensagem(1, longo, true);
  ASSERT_EQ(lista_.size(), 2u);
  const std::string m = lista_[1]->MensagemCompleta();
  EXPECT_EQ(m.size(), TColecaoMensagens::kMaximoMensagem);
  EXPECT_EQ(m.rfind("Tabela danificada: o arquivo '/ppp", 0), 0u) << m;
  const std::string fim = "qqq/ENTMV23.PD' não tem um número inteiro de registros.";
  EXPECT_EQ(m.substr(m.size() - fim.size()), fim) << m;
  c.LimparMensagens();
}

TEST_F(TesteColecaoMensagens, ClearingKeepsTheFilterAndKindThreeEmptiesBoth) {
  TColecaoMensagens c;
  c.SetMensagens(lista_);
  c.AdicionaMensagem(1, "Erro A", true);
  c.AdicionaMensagem(0, "Aviso B", true);
  c.LimparMensagens();
  EXPECT_TRUE(lista_.empty());
  c.AdicionaMensagem(1, "Erro A", true);
  EXPECT_TRUE(lista_.empty());  // still in the filter

  c.AdicionaMensagem(0, "Outro", true);
  c.AdicionaMensagem(3, "Reinício", true);
  ASSERT_EQ(lista_.size(), 1u);
  EXPECT_EQ(lista_[0]->GetNomeTipo(), "NaoIdentificado");
  EXPECT_TRUE(c.GetErro());  // kind 3 keeps the error flag
  c.AdicionaMensagem(1, "Erro A", true);
  EXPECT_EQ(Textos(lista_), (std::vector<std::string>{"3Reinício", "1Erro A"}));
  c.LimparMensagens();
}

TEST_F(TesteColecaoMensagens, AddingWithoutAListIsRefused) {
  TColecaoMensagens c;
  EXPECT_THROW(c.AdicionaMensagem(1, "Erro", true), Exception);
  EXPECT_FALSE(c.GetErro());
}

TEST_F(TesteColecaoMensagens, LinesAreSentAndSocketLinesPaced) {
  EnvioFalso envio(true, false);
  {
    TColecaoMensagens c(&envio);
    Identificar(c);
    c.SetMensagens(lista_);
    lista_.push_back(std::make_unique<TMensagemValidacao>(1, "C100", 41, "Valor inválido", "VL_DOC", 7));
    c.AdicionaMensagem(2, "Gravado", true);
  }
  EXPECT_EQ(envio.linhas,
            (std::vector<std::string>{
                "GRAVAR$ID-77$DOCUMENTO$11222333000181$44555666000199$VORX$SISTEMA$04/03/2025$04/03/2025$"
                "Valor inválido Registro: C100 - Campo: 7$Erro$",
                "GRAVAR$ID-77$DOCUMENTO$11222333000181$44555666000199$VORX$SISTEMA$04/03/2025$04/03/2025$"
                "Gravado$ConfirmacaoInsercao$"}));
  EXPECT_EQ(sono_.esperas, (std::vector<int>{2000, 2000}));
  EXPECT_EQ(Registros().size(), 2u);
}

TEST_F(TesteColecaoMensagens, ClockAndPacingComeFromTheCollectionsEnvironment) {
  EnvioFalso envio(true, false);
  AmbienteTeste outro({2026, 7, 8, 9, 5, 0, 0});
  outro.caminhoExecutavel = Pasta() + "Bin/servico";
  {
    TColecaoMensagens c(&envio);
    c.SetAmbiente(outro);
    Identificar(c);
    c.SetMensagens(lista_);
    c.AdicionaMensagem(2, "Gravado", true);
  }
  ASSERT_EQ(envio.linhas.size(), 1u);
  EXPECT_NE(envio.linhas[0].find("$08/07/2026$08/07/2026$"), std::string::npos);
  EXPECT_EQ(outro.esperas, (std::vector<int>{2000}));
  EXPECT_TRUE(sono_.esperas.empty());
  ASSERT_EQ(Registros().size(), 1u);
  EXPECT_EQ(Registros()[0].substr(kDataHora, kDataHora.largura), std::string("08/07/2026 09:05") + '\0');
}

TEST_F(TesteColecaoMensagens, WhoGetsTheLines) {
  struct Caso {
    const char* nome;
    bool socket, banco;
    const char* origem;
    size_t linhas;
    size_t esperas;
  } casos[] = {
      {"banco", false, true, "SISTEMA", 1, 0},
      {"banco e socket", true, true, "SISTEMA", 1, 1},
      {"nenhum transporte", false, false, "SISTEMA", 0, 0},
      {"origem TULK", true, true, "TULK", 0, 0},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    std::filesystem::remove(Interligacao());
    sono_.esperas.clear();
    lista_.clear();
    EnvioFalso envio(k.socket, k.banco);
    {
      TColecaoMensagens c(&envio);
      Identificar(c);
      c.SetSistemaOrigem(k.origem);
      c.SetMensagens(lista_);
      c.AdicionaMensagem(1, "Erro", true);
    }
    EXPECT_EQ(envio.linhas.size(), k.linhas);
    EXPECT_EQ(sono_.esperas.size(), k.esperas);
    EXPECT_EQ(Registros().size(), 1u);  // the record always reaches the file
  }
}

TEST_F(TesteColecaoMensagens, WarningsOmittedAreNeitherWrittenNorSent) {
  EnvioFalso envio(false, true);
  {
    TColecaoMensagens c(&envio);
    Identificar(c);
    c.SetMensagens(lista_);
    c.SetOmitirAdvertencias(true);
    c.AdicionaMensagem(0, "Aviso", true);
    c.AdicionaMensagem(1, "Erro", true);
    c.AdicionaMensagem(2, "Gravado", true);
  }
  ASSERT_EQ(envio.linhas.size(), 2u);
  EXPECT_NE(envio.linhas[0].find("$Erro$Erro$"), std::string::npos);
  EXPECT_NE(envio.linhas[1].find("$Gravado$ConfirmacaoInsercao$"), std::string::npos);
  std::vector<std::string> r = Registros();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0][kTipo], 1);
  EXPECT_EQ(r[1][kTipo], 2);
}

TEST_F(TesteColecaoMensagens, FailingSenderDoesNotStopTheDelivery) {
  EnvioFalso envio(false, true);
  envio.falhar = true;
  {
    TColecaoMensagens c(&envio);
    c.SetMensagens(lista_);
    c.AdicionaMensagem(1, "Primeiro", true);
    c.AdicionaMensagem(1, "Segundo", true);
  }
  EXPECT_EQ(envio.linhas.size(), 2u);
  EXPECT_EQ(Registros().size(), 2u);
}

TEST_F(TesteColecaoMensagens, RecordsAppendAndAHeldFileIsWaitedForThenTheLossLogged) {
  gravarArquivo(Interligacao(), std::string(kTamanho, 'x'));
  {
    TColecaoMensagens c;
    c.SetMensagens(lista_);
    c.AdicionaMensagem(1, "Depois", true);
  }
  std::vector<std::string> r = Registros();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0], std::string(kTamanho, 'x'));
  EXPECT_EQ(r[1].substr(kMensagem, 7), std::string("Depois") + '\0');
  EXPECT_TRUE(sono_.esperas.empty());

  // KESH holds the file for good: ten waits, then the lost message is logged with its text.
  auto leitor = std::make_unique<TArquivoCompartilhado>();
  ASSERT_TRUE(leitor->Abrir(Interligacao(), TAcessoArquivo::Leitura, TCompartilhamento::Livre, false));
  {
    TColecaoMensagens c;
    c.SetMensagens(lista_);
    lista_.clear();
    lista_.push_back(std::make_unique<TMensagemValidacao>(1, "C100", 41, "Perdido", "VL_DOC", 7));
  }
  EXPECT_EQ(Registros().size(), 2u);
  EXPECT_EQ(sono_.esperas, std::vector<int>(10, 500));
  EXPECT_EQ(Log(), "04/03/2025 10:20:30 - Mensagem não gravada em " + Interligacao() +
                       ": Perdido Registro: C100 - Campo: 7\r\n");

  // Released during the waits: the record lands after them.
  struct SonoQueLibera : ISono {
    std::unique_ptr<TArquivoCompartilhado>* leitor;
    int esperas = 0;
    void Dormir(int) override {
      if (++esperas == 3) leitor->reset();
    }
  } libera;
  libera.leitor = &leitor;
  ambienteSistema().SetSono(&libera);
  {
    TColecaoMensagens c;
    c.SetMensagens(lista_);
    lista_.clear();
    c.AdicionaMensagem(1, "Esperou", true);
  }
  ambienteSistema().SetSono(&sono_);
  EXPECT_EQ(libera.esperas, 3);
  r = Registros();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[2].substr(kMensagem, 8), std::string("Esperou") + '\0');
}

class TesteInterligacaoPendente : public TesteColecaoMensagens {
 protected:
  // A collection of the service's kind: its records wait in the shared queue.
  void Entregar(const std::vector<std::string>& textos) {
    {
      TColecaoMensagens c;
      c.SetPendentes(pendentes_);
      c.SetMensagens(lista_);
      for (const auto& t : textos) c.AdicionaMensagem(1, t, true);
    }
    lista_.clear();
  }
  std::vector<std::string> Gravadas() const {
    std::vector<std::string> t;
    for (const auto& r : Registros()) t.push_back(r.substr(kMensagem, r.find('\0', kMensagem) - kMensagem));
    return t;
  }
  // Another program holding the file: this service's exclusive open is refused.
  void Segurar() {
    leitor_ = std::make_unique<TArquivoCompartilhado>();
    ASSERT_TRUE(leitor_->Abrir(Interligacao(), TAcessoArquivo::Leitura, TCompartilhamento::Livre, true));
  }
  // erro: the system's error the write met, empty when the file was held.
  std::string NaoGravada(const std::string& texto, const std::string& erro = "") const {
    return "04/03/2025 10:20:30 - Mensagem não gravada em " + Interligacao() + (erro.empty() ? "" : " (" + erro + ")") +
           ": " + texto + "\r\n";
  }
  std::string FalhaEscrita(const std::string& erro) const {
    return "04/03/2025 10:20:30 - Erro ao gravar na tabela de log. Falha na escrita de " + Interligacao() + " (" +
           erro + ")\r\n";
  }
  TInterligacoesPendentes pendentes_;
  std::unique_ptr<TArquivoCompartilhado> leitor_;
};

TEST_F(TesteInterligacaoPendente, HeldFileKeepsTheMessagesUntilItIsFreeThenWritesThemFirstInOrder) {
  Segurar();
  Entregar({"A", "B"});
  Entregar({"C"});  // a later file, the file still held
  EXPECT_EQ(pendentes_.Quantidade(), 3u);
  EXPECT_TRUE(Registros().empty());
  // Only the first message waits for the file; each is logged once, when kept.
  EXPECT_EQ(sono_.esperas, std::vector<int>(10, 500));
  EXPECT_EQ(Log(), NaoGravada("A") + NaoGravada("B") + NaoGravada("C"));

  leitor_.reset();
  gravarArquivo(Pasta() + "Bin/Logservico.txt", "");
  Entregar({"D"});
  EXPECT_EQ(Gravadas(), (std::vector<std::string>{"A", "B", "C", "D"}));
  EXPECT_EQ(pendentes_.Quantidade(), 0u);
  EXPECT_EQ(Log(), "04/03/2025 10:20:30 - Gravadas em " + Interligacao() + " 3 mensagens que estavam pendentes.\r\n");

  // The service writes what is left at the start of a cycle, before any new message.
  Segurar();
  Entregar({"E"});
  leitor_.reset();
  EXPECT_TRUE(pendentes_.Descarregar(ambiente()));
  EXPECT_EQ(Gravadas(), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
  EXPECT_TRUE(pendentes_.Descarregar(ambiente()));  // nothing left: nothing opened, nothing written
  EXPECT_EQ(Registros().size(), 5u);
}

// Kept in a file of their own while they wait: the next run of the service (a
// queue started again on that file) writes them first, in order, then the
// new ones, and the file goes once the message file took them.
TEST_F(TesteInterligacaoPendente, WaitingMessagesOutliveTheRunInAFileOfTheirOwn) {
  const std::string guarda = Pasta() + "Bin/INTERLIG.pendentes";
  pendentes_.GuardarEm(ambiente(), guarda);
  Entregar({"0"});
  EXPECT_FALSE(arquivoExiste(guarda));  // nothing waited: no file
  Segurar();
  Entregar({"A", "B"});
  Entregar({"C"});
  EXPECT_EQ(lerArquivo(guarda).size(), (kEntradaDoFormato + 3) * kTamanho);

  pendentes_ = TInterligacoesPendentes();  // the run ends with the file still held
  pendentes_.GuardarEm(ambiente(), guarda);
  EXPECT_EQ(pendentes_.Quantidade(), 3u);
  Entregar({"D"});
  EXPECT_EQ(lerArquivo(guarda).size(), (kEntradaDoFormato + 4) * kTamanho);
  leitor_.reset();
  Entregar({"E"});
  EXPECT_EQ(Gravadas(), (std::vector<std::string>{"0", "A", "B", "C", "D", "E"}));
  EXPECT_EQ(pendentes_.Quantidade(), 0u);
  EXPECT_FALSE(arquivoExiste(guarda));

  pendentes_ = TInterligacoesPendentes();  // nothing left for the next run
  pendentes_.GuardarEm(ambiente(), guarda);
  EXPECT_EQ(pendentes_.Quantidade(), 0u);
}

// An older release's kept file (its records alone, no mark) after a death
// between their write into the message file and its removal: the upgraded
// start goes by the rule that release wrote it with, so they are given once;
// those the message file did not take are written. A file of this release
// that never began their write gives them however many equal records the
// message file holds (a success given before may be byte for byte the same).
TEST_F(TesteInterligacaoPendente, AnOlderReleasesKeptFileGivesEachOnceAfterTheUpgrade) {
  const std::string guarda = Pasta() + "Bin/INTERLIG.pendentes";
  const struct {
    const char* nome;
    bool antigo;     // the kept file as an older release writes it
    bool tomadas;    // the message file took them before the death
    std::vector<std::string> gravadas;
  } casos[] = {{"antigo, já tomadas", true, true, {"A", "B"}},
               {"antigo, não tomadas", true, false, {"A", "B"}},
               {"desta versão, nunca gravadas", false, true, {"A", "B", "A", "B"}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    std::filesystem::remove(guarda);
    std::filesystem::remove(Interligacao());
    pendentes_ = TInterligacoesPendentes();
    pendentes_.GuardarEm(ambiente(), guarda);
    Segurar();
    Entregar({"A", "B"});
    leitor_.reset();
    const std::string desta = lerArquivo(guarda);
    ASSERT_EQ(desta.size(), (kEntradaDoFormato + 2) * kTamanho);
    const std::string registros = desta.substr(kEntradaDoFormato * kTamanho);
    if (c.antigo) gravarArquivo(guarda, registros);
    gravarArquivo(Interligacao(), c.tomadas ? registros : std::string());

    pendentes_ = TInterligacoesPendentes();  // the upgraded start
    pendentes_.GuardarEm(ambiente(), guarda);
    EXPECT_TRUE(pendentes_.Descarregar(ambiente()));
    EXPECT_EQ(Gravadas(), c.gravadas) << Log();
    EXPECT_FALSE(arquivoExiste(guarda));
  }
}

// A power cut under the append of a waiting message leaves part of it at
// the kept file's end: the next run drops it with its line, and the
// messages kept after it read back in step, each whole.
TEST_F(TesteInterligacaoPendente, PartOfAKeptMessageACutLeftIsCutOffAndTheNextOnesReadInStep) {
  const std::string guarda = Pasta() + "Bin/INTERLIG.pendentes";
  pendentes_.GuardarEm(ambiente(), guarda);
  Segurar();
  Entregar({"A", "B"});
  const std::string antes = lerArquivo(guarda);
  ASSERT_EQ(antes.size(), (kEntradaDoFormato + 2) * kTamanho);
  gravarArquivo(guarda, antes + antes.substr(0, kTamanho / 2));  // C's append, cut midway

  pendentes_ = TInterligacoesPendentes();  // the next run, the file still held
  gravarArquivo(Pasta() + "Bin/Logservico.txt", "");
  pendentes_.GuardarEm(ambiente(), guarda);
  EXPECT_EQ(pendentes_.Quantidade(), 2u);
  EXPECT_NE(Log().find("Mensagem pendente incompleta em " + guarda + ": descartada."), std::string::npos) << Log();
  Entregar({"D"});

  pendentes_ = TInterligacoesPendentes();  // and the one after it, the file free
  leitor_.reset();
  pendentes_.GuardarEm(ambiente(), guarda);
  EXPECT_TRUE(pendentes_.Descarregar(ambiente()));
  EXPECT_EQ(Gravadas(), (std::vector<std::string>{"A", "B", "D"}));
  EXPECT_FALSE(arquivoExiste(guarda));
}

// A link to a file outside, or a FIFO, at the file's name or at the name
// beside that it is written under: nothing waits, nothing is written through
// the link, and the waiting messages are kept in a file of their own there;
// at the file's name it is named once, with what to do.
TEST_F(TesteInterligacaoPendente, ALinkOrFifoInTheFilesPlaceTakesNothing) {
  namespace fs = std::filesystem;
  const Alarme alarme(60);
  const std::string guarda = Pasta() + "Bin/INTERLIG.pendentes";
  const std::string fora = Pasta() + "fora.txt";
  for (const std::string& nome : {guarda, guarda + ".novo"}) {
    for (const bool fifo : {false, true}) {
      SCOPED_TRACE(nome + (fifo ? ", FIFO" : ", ligação"));
      gravarArquivo(fora, "de fora");
      fs::remove(guarda);
      fs::remove(guarda + ".novo");
      if (fifo) {
        ASSERT_EQ(::mkfifo(nome.c_str(), 0600), 0);
      } else {
        fs::create_symlink(fora, nome);
      }
      pendentes_ = TInterligacoesPendentes();
      const size_t antes = Log().size();
      pendentes_.GuardarEm(ambiente(), guarda);
      pendentes_.GuardarEm(ambiente(), guarda);  // cycles read it again until the state reads
      const std::string dito = Log().substr(antes);
      const std::string linha = "Mensagens pendentes \"" + guarda + "\" não podem ser lidas. Erro: " +
                                textoErro(kErroNaoRegular) + ". " + kConselhoNaoRegular;
      const size_t primeira = dito.find(linha);
      EXPECT_EQ(primeira != std::string::npos, nome == guarda) << dito;
      EXPECT_EQ(dito.find(linha, primeira + 1), std::string::npos) << dito;
      Segurar();
      Entregar({"A"});
      Entregar({"B"});
      EXPECT_EQ(lerArquivo(fora), "de fora");
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(guarda)));
      EXPECT_EQ(lerArquivo(guarda).size(), (kEntradaDoFormato + 2) * kTamanho);
      leitor_.reset();
    }
  }
}

// The kept file an earlier run left cannot be read (no access: a run as root
// left it to root; a bad block past its first record): what it holds may be
// a success the message file never got. It is never written over nor
// removed, and named once however many cycles find it so; the records given
// meanwhile wait in memory (and in the log). Once it reads, at the next
// cycle or at the next record to keep, its records go ahead of those, the
// file is written anew with them all, and the message file gets each once, in order.
TEST_F(TesteInterligacaoPendente, AnUnreadableKeptFileIsNeverWrittenOverAndIsReadOnceItCan) {
  namespace fs = std::filesystem;
  const std::string guarda = Pasta() + "Bin/INTERLIG.pendentes";
  const bool root = ::geteuid() == 0;  // root reads a file of mode 000: then its opens are refused here
  const struct {
    const char* nome;
    int erro;
    int64_t legivelAte;  // EIO: the bytes before it read
    bool relidoNoCiclo;  // read again by the next cycle, else by the next record to keep
  } casos[] = {{"sem acesso", EACCES, -1, true},
               {"sem acesso, relido ao guardar", EACCES, -1, false},
               {"bloco ruim", EIO, static_cast<int64_t>((kEntradaDoFormato + 1) * kTamanho) + 100, false}};
  auto ocorrencias = [](const std::string& texto, const std::string& trecho) {
    size_t n = 0;
    for (size_t p = texto.find(trecho); p != std::string::npos; p = texto.find(trecho, p + 1)) ++n;
    return n;
  };
  auto textos = [](const std::string& bytes) {
    std::vector<std::string> t;
    for (size_t i = 0; i + kTamanho <= bytes.size(); i += kTamanho)
      if (bytes.compare(i, 8, "VXPENDM1") != 0)  // a mark: no message
        t.push_back(bytes.substr(i + kMensagem, bytes.find('\0', i + kMensagem) - i - kMensagem));
    return t;
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    fs::remove(guarda);
    fs::remove(Interligacao());
    pendentes_ = TInterligacoesPendentes();
    pendentes_.GuardarEm(ambiente(), guarda);
    Segurar();
    Entregar({"A", "B"});
    const std::string antes = lerArquivo(guarda);
    ASSERT_EQ(textos(antes), (std::vector<std::string>{"A", "B"}));

    pendentes_ = TInterligacoesPendentes();  // the next run, the message file still held
    AmbienteTeste amb;
    amb.caminhoExecutavel = Pasta() + "Bin/servico";
    const bool simulado = root || c.erro != EACCES;
    if (simulado) {
      amb.falhas.ilegivel = guarda;
      amb.falhas.legivelAte = c.legivelAte;
    } else {
      fs::permissions(guarda, fs::perms::none);
    }
    const size_t inicio = Log().size();
    pendentes_.GuardarEm(ambiente(), guarda);
    pendentes_.GuardarEm(ambiente(), guarda);  // the next cycle
    Entregar({"C"});
    pendentes_.GuardarEm(ambiente(), guarda);
    EXPECT_EQ(pendentes_.Quantidade(), 1u);
    EXPECT_EQ(pendentes_.ErroGuarda(), c.erro);
    const std::string dito = Log().substr(inicio);
    EXPECT_EQ(ocorrencias(dito, "Mensagens pendentes \"" + guarda + "\" não podem ser lidas. Erro: " +
                                    textoErro(c.erro) + ". Dê ao usuário do serviço acesso ao arquivo. Ele não é "
                                    "apagado nem substituído"),
              1u)
        << dito;
    EXPECT_NE(dito.find(NaoGravada("C")), std::string::npos) << dito;
    EXPECT_EQ(dito.find("Não foi possível guardar"), std::string::npos) << dito;
    EXPECT_FALSE(fs::exists(guarda + ".novo"));

    // Readable again.
    if (simulado)
      amb.falhas.ilegivel.clear();
    else
      fs::permissions(guarda, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(lerArquivo(guarda), antes);
    std::vector<std::string> esperadas{"A", "B", "C"};
    if (c.relidoNoCiclo) {
      pendentes_.GuardarEm(ambiente(), guarda);
    } else {
      Entregar({"D"});
      esperadas.push_back("D");
    }
    EXPECT_EQ(pendentes_.ErroGuarda(), 0);
    EXPECT_EQ(pendentes_.Quantidade(), esperadas.size());
    EXPECT_EQ(textos(lerArquivo(guarda)), esperadas);
    EXPECT_EQ(ocorrencias(Log().substr(inicio), "Mensagens pendentes \"" + guarda + "\" lidas"), 1u);
    pendentes_.GuardarEm(ambiente(), guarda);  // read once: nothing taken twice
    EXPECT_EQ(pendentes_.Quantidade(), esperadas.size());
    leitor_.reset();
    EXPECT_TRUE(pendentes_.Descarregar(ambiente()));
    EXPECT_EQ(Gravadas(), esperadas);
    EXPECT_FALSE(fs::exists(guarda));
  }
}

TEST_F(TesteInterligacaoPendente, PendingMessagesAreBoundedTheOldestDropped) {
  pendentes_ = TInterligacoesPendentes(2);
  Segurar();
  Entregar({"A", "B", "C"});
  EXPECT_EQ(pendentes_.Quantidade(), 2u);
  EXPECT_EQ(Log(), NaoGravada("A") + NaoGravada("B") + NaoGravada("C") +
                       "04/03/2025 10:20:30 - Mensagem pendente descartada, mais de 2 aguardam " + Interligacao() +
                       ": A\r\n");
  leitor_.reset();
  EXPECT_TRUE(pendentes_.Descarregar(ambiente()));
  EXPECT_EQ(Gravadas(), (std::vector<std::string>{"B", "C"}));
}

TEST_F(TesteInterligacaoPendente, AFileOfABrokenSizeIsNeverAppendedTo) {
  const std::string quebrado = std::string(kTamanho, 'x') + "12345";
  gravarArquivo(Interligacao(), quebrado);
  Entregar({"A", "B"});
  Entregar({"C"});
  EXPECT_EQ(lerArquivo(Interligacao()), quebrado);
  EXPECT_EQ(pendentes_.Quantidade(), 3u);
  EXPECT_TRUE(sono_.esperas.empty());  // the file opens: nothing to wait for
  // One line names the file, however many messages find it so.
  EXPECT_EQ(Log(), "04/03/2025 10:20:30 - O arquivo " + Interligacao() + " tem " +
                       std::to_string(kTamanho + 5) + " bytes, que não são registros de 1803 bytes inteiros: "
                       "nenhuma mensagem é acrescentada a ele até que seja corrigido; as mensagens ficam "
                       "pendentes.\r\n" +
                       NaoGravada("A") + NaoGravada("B") + NaoGravada("C"));

  // Put right by hand: the messages follow the whole records.
  gravarArquivo(Interligacao(), std::string(kTamanho, 'x'));
  EXPECT_TRUE(pendentes_.Descarregar(ambiente()));
  std::vector<std::string> r = Registros();
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0], std::string(kTamanho, 'x'));
  EXPECT_EQ(r[3].substr(kMensagem, 2), std::string("C") + '\0');
}

// A link at the file's name, to a file outside or to nothing, is never
// written through nor its target created: the messages wait, one line names
// the file and what to do, and once the file is put right each goes once.
TEST_F(TesteInterligacaoPendente, ALinkAtItsNameIsNeverWrittenThrough) {
  for (const bool solta : {false, true}) {
    SCOPED_TRACE(solta ? "ligação solta" : "ligação");
    PastaTemporaria fora;
    const std::filesystem::path alvo = fora.Caminho() / "INTERLIG.PD";
    const std::string inteiro(kTamanho, 'x');
    if (!solta) gravarArquivo(alvo, inteiro);
    std::filesystem::remove(Interligacao());
    std::filesystem::create_symlink(alvo, Interligacao());
    gravarArquivo(Pasta() + "Bin/Logservico.txt", "");
    pendentes_ = TInterligacoesPendentes();
    Entregar({"A", "B"});
    Entregar({"C"});
    EXPECT_EQ(pendentes_.Quantidade(), 3u);
    EXPECT_TRUE(sono_.esperas.empty());  // waiting does not cure a link
    EXPECT_TRUE(std::filesystem::is_symlink(Interligacao()));
    if (solta) {
      EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(alvo)));
    } else {
      EXPECT_EQ(lerArquivo(alvo), inteiro);
    }
    const std::string erro = "não é um arquivo comum";
    EXPECT_EQ(Log(), "04/03/2025 10:20:30 - O arquivo " + Interligacao() + " não é um arquivo comum. " +
                         kConselhoNaoRegular + " Até lá, as mensagens ficam pendentes.\r\n" + NaoGravada("A", erro) +
                         NaoGravada("B", erro) + NaoGravada("C", erro));

    // Put right: the file itself in its place.
    std::filesystem::remove(Interligacao());
    gravarArquivo(Interligacao(), "");
    EXPECT_TRUE(pendentes_.Descarregar(ambiente()));
    EXPECT_EQ(Gravadas(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(pendentes_.Descarregar(ambiente()));
    EXPECT_EQ(Registros().size(), 3u);
    if (!solta) {
      EXPECT_EQ(lerArquivo(alvo), inteiro);
    }
  }
}

TEST_F(TesteInterligacaoPendente, AFailedOrPartialWriteIsTakenBackAndTheMessageStays) {
  AmbienteTeste amb;
  amb.caminhoExecutavel = Pasta() + "Bin/servico";
  amb.falhas.filtro = "INTERLIG.PD";
  const std::string inteiro(kTamanho, 'x');
  gravarArquivo(Interligacao(), inteiro);
  const struct {
    const char* nome;
    int64_t bytesLivres;  // the disk takes part of the record, then is full
    bool falharNaProxima;  // the next write fails with nothing written
    const char* erro;
  } casos[] = {{"partial write", 1000, false, "No space left on device"}, {"failed write", -1, true, "Input/output error"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    gravarArquivo(Pasta() + "Bin/Logservico.txt", "");
    amb.falhas.bytesLivres = c.bytesLivres;
    if (c.falharNaProxima) amb.falhas.falharNaEscrita = amb.escritas + 1;
    Entregar({std::string("A ") + c.nome});
    EXPECT_EQ(lerArquivo(Interligacao()), inteiro);  // never a piece of a record
    EXPECT_EQ(pendentes_.Quantidade(), 1u);
    EXPECT_EQ(Log(), FalhaEscrita(c.erro) + NaoGravada(std::string("A ") + c.nome, c.erro));

    amb.falhas.bytesLivres = -1;  // room again
    Entregar({std::string("B ") + c.nome});
    std::vector<std::string> r = Registros();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0], inteiro);
    EXPECT_EQ(r[1].substr(kMensagem, 2), "A ");  // the one kept goes first
    EXPECT_EQ(r[2].substr(kMensagem, 2), "B ");
    gravarArquivo(Interligacao(), inteiro);
  }
}

// A disk that stays full is said once, with the system's error, however many
// cycles retry the message; a failure of another kind, or the same one after
// the file took records again, is said again.
TEST_F(TesteInterligacaoPendente, AWriteFailureIsLoggedOnceUntilItChanges) {
  AmbienteTeste amb;
  amb.caminhoExecutavel = Pasta() + "Bin/servico";
  amb.falhas.filtro = "INTERLIG.PD";
  gravarArquivo(Interligacao(), std::string(kTamanho, 'x'));
  const std::string cheio = "No space left on device", es = "Input/output error";
  amb.falhas.bytesLivres = 0;
  Entregar({"A"});
  for (int ciclo = 0; ciclo < 3; ++ciclo) EXPECT_FALSE(pendentes_.Descarregar(amb));
  EXPECT_EQ(Log(), FalhaEscrita(cheio) + NaoGravada("A", cheio));

  amb.falhas.bytesLivres = -1;
  amb.falhas.falharNaEscrita = amb.escritas + 1;
  EXPECT_FALSE(pendentes_.Descarregar(amb));
  EXPECT_EQ(Log(), FalhaEscrita(cheio) + NaoGravada("A", cheio) + FalhaEscrita(es));

  EXPECT_TRUE(pendentes_.Descarregar(amb));
  amb.falhas.bytesLivres = 0;
  Entregar({"B"});
  EXPECT_FALSE(pendentes_.Descarregar(amb));
  EXPECT_EQ(Log(), FalhaEscrita(cheio) + NaoGravada("A", cheio) + FalhaEscrita(es) +
                       "04/03/2025 10:20:30 - Gravadas em " + Interligacao() +
                       " 1 mensagens que estavam pendentes.\r\n" + FalhaEscrita(cheio) + NaoGravada("B", cheio));
  const std::vector<std::string> gravadas = Gravadas();
  ASSERT_EQ(gravadas.size(), 2u);
  EXPECT_EQ(gravadas[1], "A");
}

// Counts the opens of the message file for writing.
class AmbienteQueContaAberturas : public AmbienteTeste {
 public:
  int AbrirArquivo(const std::string& caminho, int flags, int modo) override {
    if (caminho.find("INTERLIG.PD") != std::string::npos && (flags & O_ACCMODE) != O_RDONLY) ++aberturas;
    return AmbienteTeste::AbrirArquivo(caminho, flags, modo);
  }
  int aberturas = 0;
};

TEST_F(TesteInterligacaoPendente, AFilesMessagesGoThroughOneOpenWhenNothingIsSentBetweenThem) {
  const struct {
    const char* nome;
    bool socket, banco;
    const char* origem;
    int aberturas;
  } casos[] = {
      {"sem envio", false, false, "SISTEMA", 1},
      {"origem TULK", true, true, "TULK", 1},
      {"banco entre as mensagens", false, true, "SISTEMA", 3},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    std::filesystem::remove(Interligacao());
    AmbienteQueContaAberturas amb;
    amb.caminhoExecutavel = Pasta() + "Bin/servico";
    EnvioFalso envio(k.socket, k.banco);
    {
      TColecaoMensagens c(&envio);
      c.SetPendentes(pendentes_);
      c.SetAmbiente(amb);
      Identificar(c);
      c.SetSistemaOrigem(k.origem);
      c.SetMensagens(lista_);
      for (const char* t : {"A", "B", "C"}) c.AdicionaMensagem(1, t, true);
    }
    lista_.clear();
    EXPECT_EQ(amb.aberturas, k.aberturas);
    EXPECT_EQ(Gravadas(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(pendentes_.Quantidade(), 0u);
  }
}

// A batch inside another one writes through the outer one's open, and the
// file is free for KESH as soon as the outer one ends.
TEST_F(TesteInterligacaoPendente, ABatchInsideAnotherUsesItsOpenAndTheEndFreesTheFile) {
  AmbienteQueContaAberturas amb;
  amb.caminhoExecutavel = Pasta() + "Bin/servico";
  const std::string a(kTamanho, 'a'), b(kTamanho, 'b');
  {
    TInterligacoesPendentes::TLote fora(pendentes_);
    {
      TInterligacoesPendentes::TLote dentro(pendentes_);
      pendentes_.Gravar(a, "A", amb);
    }
    pendentes_.Gravar(b, "B", amb);
    EXPECT_EQ(amb.aberturas, 1);
  }
  EXPECT_EQ(lerArquivo(Interligacao()), a + b);
  EXPECT_TRUE(amb.esperas.empty());
  TArquivoCompartilhado kesh;
  EXPECT_TRUE(kesh.Abrir(Interligacao(), TAcessoArquivo::Escrita, TCompartilhamento::Exclusivo, false));
}

TEST_F(TesteInterligacaoPendente, AFailureInsideAFilesMessagesKeepsTheRulesOfOneMessageAtATime) {
  const std::string inteiro(kTamanho, 'x');
  const std::string recuperada =
      "04/03/2025 10:20:30 - Gravadas em " + Interligacao() + " 1 mensagens que estavam pendentes.\r\n";
  const struct {
    const char* nome;
    int falharNaEscrita;  // counted from the first record of the file
    int64_t bytesLivres;
    std::string log;
  } casos[] = {
      {"the second write fails", 2, -1,
       FalhaEscrita("Input/output error") + NaoGravada("B", "Input/output error") + recuperada},
      // The same failure again is not logged again.
      {"the disk fills inside the second record", 0, kTamanho + 100,
       FalhaEscrita("No space left on device") + NaoGravada("B", "No space left on device") +
           NaoGravada("C", "No space left on device")},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    gravarArquivo(Interligacao(), inteiro);
    gravarArquivo(Pasta() + "Bin/Logservico.txt", "");
    pendentes_ = TInterligacoesPendentes();
    AmbienteQueContaAberturas amb;
    amb.caminhoExecutavel = Pasta() + "Bin/servico";
    amb.falhas.filtro = "INTERLIG.PD";
    amb.falhas.bytesLivres = k.bytesLivres;
    if (k.falharNaEscrita > 0) amb.falhas.falharNaEscrita = amb.escritas + k.falharNaEscrita;
    Entregar({"A", "B", "C"});
    EXPECT_EQ(Log(), k.log);
    EXPECT_EQ(amb.aberturas, 2);  // after the failure the file opens again, as for a message alone
    // Never a piece of a record, and never one out of its order.
    const std::string d = lerArquivo(Interligacao());
    ASSERT_EQ(d.size() % kTamanho, 0u);
    std::vector<std::string> esperadas{"A", "B", "C"};
    esperadas.resize(d.size() / kTamanho - 1);
    std::vector<std::string> gravadas = Gravadas();
    gravadas.erase(gravadas.begin());  // the whole record that was there
    EXPECT_EQ(gravadas, esperadas);
    EXPECT_EQ(pendentes_.Quantidade(), 3u - esperadas.size());
  }
}

TEST_F(TesteColecaoMensagens, DollarsAndLineBreaksInsideFieldsBecomeBlanks) {
  EnvioFalso envio(false, true);
  {
    TColecaoMensagens c(&envio);
    c.SetIdentificador("ID$1\r\n");
    c.SetCNPJEmpresa("1$2");
    c.SetCNPJ("3\n4");
    c.SetSoftware("V\rX");
    c.SetSistemaOrigem("S$");
    c.SetMensagens(lista_);
    c.AdicionaMensagem(1, "Valor $10\r\nna linha", true);
  }
  ASSERT_EQ(envio.linhas.size(), 1u);
  EXPECT_EQ(envio.linhas[0],
            "GRAVAR$ID 1  $DOCUMENTO$1 2$3 4$V X$S $04/03/2025$04/03/2025$Valor  10  na linha$Erro$");
  EXPECT_EQ(TEnvioMensagem::ObterIdentificador(envio.linhas[0]), "ID 1  ");
  // The record keeps the text as it was.
  EXPECT_EQ(Registros()[0].substr(kMensagem, 20), std::string("Valor $10\r\nna linha") + '\0');
}

TEST_F(TesteColecaoMensagens, PeriodReadsAsANumber) {
  TColecaoMensagens c;
  EXPECT_EQ(c.GetPeriodo(), 0);
  c.SetPeriodo("202412");
  EXPECT_EQ(c.GetPeriodo(), 202412);
  c.SetPeriodo("2024");
  EXPECT_EQ(c.GetPeriodo(), 2024);
}

}  // namespace
