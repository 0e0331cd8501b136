// Where a cycle's file ends and how it gets there: an archived file never
// written over, only regular files listed, moves that fail or are barred, and
// the state of the file in hand, with the move it owes, across a death.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "AmbienteTeste.h"
#include "ApoioServico.h"
#include "Processo1.h"

namespace {

namespace fs = std::filesystem;

// An archived file is the only copy of what became of it: a later file of the
// same name goes beside it under the first free numbered name, never over it.
TEST(CicloImportacao, ArquivoDeMesmoNomeNaoSobrepoeOArquivado) {
  const struct {
    const char* caso;
    int32_t resultado;
    bool recusado;
  } casos[] = {{"processed", resultado::kGravado, false}, {"not imported", resultado::kInvalido, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    ServicoTeste t;
    const int32_t r = c.resultado;
    t.despacho = [r](TServicoVORX&) { return r; };
    const fs::path pasta = c.recusado ? t.inst.NaoImportados() : t.inst.Processados();
    fs::create_directories(pasta);
    gravarArquivo(pasta / "a_1.SPEDQV", "outro");  // a numbered name taken is passed over
    auto s = t.Criar();
    std::vector<std::string> versoes;
    for (const char* id : {"|ID-1|", "|ID-2|", "|ID-3|"}) {
      auto linhas = arquivoCompra();
      linhas[0].replace(linhas[0].find("|ID-1|"), 6, id);
      versoes.push_back(ServicoTeste::Arquivo(linhas));
      t.inst.Importacao("a.SPEDQV", versoes.back());
      s->TratarTimer();
    }
    EXPECT_FALSE(fs::exists(t.inst.Importar() / "a.SPEDQV"));
    EXPECT_EQ(lerArquivo(pasta / "a.SPEDQV"), versoes[0]);
    EXPECT_EQ(lerArquivo(pasta / "a_1.SPEDQV"), "outro");
    EXPECT_EQ(lerArquivo(pasta / "a_2.SPEDQV"), versoes[1]);
    EXPECT_EQ(lerArquivo(pasta / "a_3.SPEDQV"), versoes[2]);
    const std::string log = t.inst.Log();
    EXPECT_NE(log.find("Já existe um arquivo \"a.SPEDQV\" em \"" + (pasta / "").string() + "\": o arquivo \"" +
                       (t.inst.Importar() / "a.SPEDQV").string() + "\" foi movido para \"" +
                       (pasta / "a_3.SPEDQV").string() + "\"."),
              std::string::npos)
        << log;
  }
}

// A move owed that a power cut kept under both names (a file system that
// does not keep a rename whole) is finished without a second name: the file
// is in the archive already.
TEST(CicloImportacao, MovimentoDevidoJaFeitoNaoGanhaOutroNome) {
  ServicoTeste t;
  t.despacho = [](TServicoVORX&) { return resultado::kGravado; };
  fs::create_directories(t.inst.Processados());
  gravarArquivo(t.inst.Processados() / "a.SPEDQV", "antigo");
  const std::string arquivo = ServicoTeste::Arquivo();
  t.inst.Importacao("a.SPEDQV", arquivo);
  {
    AmbienteTeste env;
    env.caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
    env.falhas.filtroMover = "Arquivos_Processados";
    env.falhas.falharNoMover = 1;
    t.Criar()->TratarTimer();
  }
  ASSERT_EQ(t.inst.Local("a.SPEDQV"), "importar") << t.inst.Log();
  ASSERT_TRUE(fs::exists(t.inst.Bin() / TServicoVORX::kArquivoEmProcesso));
  fs::create_hard_link(t.inst.Importar() / "a.SPEDQV", t.inst.Processados() / "a_1.SPEDQV");

  auto s = t.Criar();
  s->TratarTimer();
  EXPECT_FALSE(fs::exists(t.inst.Importar() / "a.SPEDQV"));
  EXPECT_EQ(lerArquivo(t.inst.Processados() / "a.SPEDQV"), "antigo");
  EXPECT_EQ(lerArquivo(t.inst.Processados() / "a_1.SPEDQV"), arquivo);
  EXPECT_FALSE(fs::exists(t.inst.Processados() / "a_2.SPEDQV"));
  EXPECT_EQ(t.despachos, 1);
  EXPECT_FALSE(fs::exists(t.inst.Bin() / TServicoVORX::kArquivoEmProcesso));
}

TEST(CicloImportacao, SoArquivosRegularesSaoListados) {
  ServicoTeste t;
  t.inst.Importacao("a.spedqv", "");
  fs::create_directories(t.inst.Importar() / "pasta.SPEDQV");
  gravarArquivo(t.inst.Raiz() / "fora.SPEDQV", "");
  fs::create_symlink(t.inst.Raiz() / "fora.SPEDQV", t.inst.Importar() / "ligacao.SPEDQV");
  t.inst.Importacao("outro.txt", "");
  TStringList lista;
  auto s = t.Criar();
  s->BuscarArquivos((t.inst.Importar() / "").string(), lista);
  ASSERT_EQ(lista.Count(), 1);
  EXPECT_EQ(lista.Strings(0), "a.spedqv");
  s->TratarTimer();
  EXPECT_TRUE(fs::is_symlink(t.inst.Importar() / "ligacao.SPEDQV"));
  EXPECT_TRUE(fs::exists(t.inst.Raiz() / "fora.SPEDQV"));
}

// An import file the service cannot take waits, named in the log once: a
// link (followed, it could read or move a file from anywhere) and a file the
// service's account may not read.
TEST(CicloImportacao, LigacaoEArquivoIlegivelSaoNomeadosUmaVez) {
  ServicoTeste t;
  t.despacho = [](TServicoVORX&) { return resultado::kGravado; };
  gravarArquivo(t.inst.Raiz() / "fora.SPEDQV", ServicoTeste::Arquivo());
  t.inst.Importacao("ilegivel.SPEDQV", ServicoTeste::Arquivo());
  fs::create_symlink(t.inst.Raiz() / "fora.SPEDQV", t.inst.Importar() / "ligacao.SPEDQV");
  fs::create_symlink(t.inst.Raiz() / "nenhum.SPEDQV", t.inst.Importar() / "quebrada.SPEDQV");
  AmbienteTeste env;
  env.caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
  env.falhas.ilegivel = "ilegivel.SPEDQV";
  auto s = t.Criar();
  for (int ciclo = 0; ciclo < 3; ++ciclo) s->TratarTimer();
  EXPECT_EQ(t.inst.Local("ilegivel.SPEDQV"), "importar");
  EXPECT_TRUE(fs::is_symlink(t.inst.Importar() / "ligacao.SPEDQV"));
  EXPECT_TRUE(fs::exists(t.inst.Raiz() / "fora.SPEDQV"));
  EXPECT_EQ(t.despachos, 0);
  const std::string log = t.inst.Log();
  for (const char* nome : {"ligacao.SPEDQV", "quebrada.SPEDQV"})
    EXPECT_EQ(ocorrencias(log, std::string("Arquivo \"") + nome + "\" é uma ligação simbólica, que o serviço não "
                                                                  "segue: fica na pasta de importação sem ser importado."),
              1u)
        << log;
  EXPECT_EQ(ocorrencias(log, "Arquivo \"ilegivel.SPEDQV\" não pode ser lido pelo serviço (Permission denied): fica na "
                             "pasta de importação até que possa ser lido."),
            1u)
      << log;
  // Readable again: it goes on.
  env.falhas.ilegivel.clear();
  s->TratarTimer();
  EXPECT_EQ(t.inst.Local("ilegivel.SPEDQV"), "processados");
}

TEST(CicloImportacao, MovimentoQueFalhaSoERepetidoSemProcessarDeNovo) {
  ServicoTeste t;
  t.despacho = [](TServicoVORX&) { return resultado::kGravado; };
  t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
  // A read-only processed folder refuses the move.
  fs::create_directories(t.inst.Processados());
  fs::permissions(t.inst.Processados(), fs::perms::owner_read | fs::perms::owner_exec);
  auto s = t.Criar();
  s->TratarTimer();
  bool root = ::geteuid() == 0;  // root writes anyway: then the first move succeeds
  if (!root) {
    EXPECT_EQ(t.inst.Local("a.SPEDQV"), "importar");
    EXPECT_NE(t.inst.Log().find("Não foi possível mover o arquivo"), std::string::npos);
    s->TratarTimer();
    EXPECT_EQ(t.inst.Local("a.SPEDQV"), "importar");
  }
  fs::permissions(t.inst.Processados(), fs::perms::owner_all);
  s->TratarTimer();
  EXPECT_EQ(t.inst.Local("a.SPEDQV"), "processados");
  EXPECT_EQ(t.despachos, 1);
}

// A data folder that turns read-only once the file's marker is taken (a file
// is never booked without it) refuses the messages and the moves: the log
// gives the system's reason, and the file moves once the folder takes it.
TEST(CicloImportacao, PastaDeDadosSomenteLeituraDizOMotivo) {
  const struct {
    const char* caso;
    bool pastaExiste;  // the processed folder was made before
    const char* motivo;
  } casos[] = {
      {"processed folder missing", false, "a pasta de destino não pode ser criada (Read-only file system)"},
      {"processed folder there", true, "Read-only file system"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    ServicoTeste t;
    AmbienteTeste env;
    env.caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
    t.despacho = [&](TServicoVORX& s) {
      if (!c.pastaExiste) fs::remove(t.inst.Processados());  // the cycle made it
      env.falhas.somenteLeitura = t.inst.Dados().string();
      s.GetColecaoMensagens()->AdicionaMensagem(2, "Gravado", true);  // a success
      return resultado::kGravado;
    };
    t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
    if (c.pastaExiste) fs::create_directories(t.inst.Processados());
    auto s = t.Criar();
    s->TratarTimer();
    EXPECT_EQ(t.inst.Local("a.SPEDQV"), "importar");
    const std::string log = t.inst.Log();
    EXPECT_NE(log.find("Não foi possível mover o arquivo \"" + (t.inst.Importar() / "a.SPEDQV").string() + "\" para \"" +
                       (t.inst.Processados() / "a.SPEDQV").string() + "\": " + c.motivo + "."),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("fora da pasta de dados"), std::string::npos) << log;
    EXPECT_NE(log.find("Mensagem não gravada em " + (t.inst.Dados() / "INTERLIG.PD").string() +
                       " (Read-only file system): Gravado"),
              std::string::npos)
        << log;
    env.falhas.somenteLeitura.clear();
    s->TratarTimer();
    EXPECT_EQ(t.inst.Local("a.SPEDQV"), "processados");
    EXPECT_EQ(t.despachos, 1);
  }
}

TEST(CicloImportacao, MovimentoBarradoPorArquivoNoLugarDaPasta) {
  // Works for root too: a file where Nao_Importados should be makes the move fail.
  ServicoTeste t;
  t.inst.Importacao("a.SPEDQV", "");
  fs::create_directories(t.inst.Processados());
  gravarArquivo(t.inst.NaoImportados(), "não é pasta");
  auto s = t.Criar();
  s->TratarTimer();
  EXPECT_EQ(t.inst.Local("a.SPEDQV"), "importar");
  fs::remove(t.inst.NaoImportados());
  t.inst.Importacao("b.SPEDQV", "");
  s->TratarTimer();
  EXPECT_EQ(t.inst.Local("a.SPEDQV"), "nao_importados");
  EXPECT_EQ(t.inst.Local("b.SPEDQV"), "nao_importados");
}

// A destination reached through a link is taken only when it lies inside the
// data folder; plain folders below the data folder always are.
TEST(CicloImportacao, DestinoPorLigacaoSoDentroDaPastaDeDados) {
  const struct {
    const char* nome;
    bool ligacaoForaDosDados;  // else inside them
    bool naoImportadosLigado;  // else the processed folder itself
    int32_t resultado;
    bool movido;
  } casos[] = {
      {"processed folder linked outside", true, false, resultado::kGravado, false},
      {"processed folder linked inside", false, false, resultado::kGravado, true},
      {"refused files' folder linked outside", true, true, resultado::kInvalido, false},
      {"refused files' folder linked inside", false, true, resultado::kInvalido, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    ServicoTeste t;
    const int32_t r = c.resultado;
    t.despacho = [r](TServicoVORX&) { return r; };
    const fs::path alvo = c.ligacaoForaDosDados ? t.inst.Raiz() / "fora" : t.inst.Dados() / "outra";
    fs::create_directories(alvo);
    const fs::path ligada = c.naoImportadosLigado ? t.inst.NaoImportados() : t.inst.Processados();
    fs::create_directories(ligada.parent_path());
    fs::create_directory_symlink(alvo, ligada);
    t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
    t.Criar()->TratarTimer();
    EXPECT_EQ(fs::exists(alvo / "a.SPEDQV"), c.movido);
    EXPECT_EQ(fs::exists(t.inst.Importar() / "a.SPEDQV"), !c.movido);
    EXPECT_EQ(t.inst.Log().find("a pasta de destino fica fora da pasta de dados") != std::string::npos, !c.movido);
  }
}

}  // namespace

namespace {

fs::path estadoEmProcesso(const ServicoTeste& t) { return t.inst.Bin() / "EMPROCESSO.TXT"; }

TEST(CicloImportacao, EstadoDeProcessamentoGravadoAntesEApagadoNoFim) {
  ServicoTeste t;
  t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
  std::string durante;
  t.despacho = [&](TServicoVORX&) {
    durante = lerArquivo(estadoEmProcesso(t));
    return resultado::kGravado;
  };
  t.Criar()->TratarTimer();
  EXPECT_EQ(durante, "0\na.SPEDQV");  // by its name: the state holds wherever the installation goes
  EXPECT_FALSE(fs::exists(estadoEmProcesso(t)));
  EXPECT_EQ(t.inst.Local("a.SPEDQV"), "processados");
}

// A file that kills the service (the kernel, a power cut) is retried at the
// next start and refused at the second, instead of blocking every start.
TEST(CicloImportacao, ArquivoQueDerrubaOServicoDuasVezesVaiParaNaoImportados) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the children share this installation
  ServicoTeste t;
  auto caminho = t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
  t.despacho = [](TServicoVORX&) -> int32_t { std::_Exit(9); };
  auto morrer = [&t] {
    t.Criar()->TratarTimer();
    std::_Exit(0);
  };
  EXPECT_EXIT(morrer(), ::testing::ExitedWithCode(9), "");
  EXPECT_EQ(lerArquivo(estadoEmProcesso(t)), "0\na.SPEDQV");
  EXPECT_EXIT(morrer(), ::testing::ExitedWithCode(9), "");  // retried once
  EXPECT_EQ(lerArquivo(estadoEmProcesso(t)), "1\na.SPEDQV");
  EXPECT_NE(t.inst.Log().find("O serviço parou durante o processamento do arquivo \"a.SPEDQV\": será processado de "
                              "novo."),
            std::string::npos);
  EXPECT_EQ(t.inst.Local("a.SPEDQV"), "importar");

  t.despacho = nullptr;
  auto s = t.Criar();
  s->TratarTimer();
  EXPECT_EQ(t.despachos, 0);
  EXPECT_EQ(t.inst.Local("a.SPEDQV"), "nao_importados");
  EXPECT_FALSE(fs::exists(estadoEmProcesso(t)));
  auto m = t.inst.Mensagens();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].Texto, "O processamento do arquivo foi interrompido 2 vezes: não importado.");
  EXPECT_EQ(m[0].NomeArquivo, "a.SPEDQV");
  EXPECT_EQ(m[0].Cnpj, "11222333000181");
  EXPECT_NE(t.inst.Log().find("O serviço parou 2 vezes durante o processamento do arquivo \"a.SPEDQV\": não "
                              "importado."),
            std::string::npos);
  // Only at the start: later cycles of the same service look at it no more.
  t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
  gravarArquivo(estadoEmProcesso(t), "1\n" + caminho.string());
  s->TratarTimer();
  EXPECT_EQ(t.despachos, 1);
}

// A death after the second interruption's refusal was delivered and before
// the file's move: the next start moves it without giving it again. One
// before the delivery has it given then.
TEST(CicloImportacao, RecusaDepoisDaSegundaInterrupcaoEDadaUmaVez) {
  const struct {
    const char* nome;
    std::string filtro, filtroMover;  // the first write, or the first move, that ends the process
  } mortes[] = {{"antes da entrega", "INTERLIG.PD", ""}, {"no movimento", "", "Nao_Importados"}};
  for (const auto& morte : mortes) {
    SCOPED_TRACE(morte.nome);
    ServicoTeste t;
    auto caminho = t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
    gravarArquivo(estadoEmProcesso(t), "1\n" + caminho.string());
    ASSERT_TRUE(morreNaEscrita([&] {
      AmbienteTeste env;
      env.caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
      env.falhas.filtro = morte.filtro;
      env.falhas.sairNaEscrita = morte.filtro.empty() ? 0 : 1;
      env.falhas.filtroMover = morte.filtroMover;
      env.falhas.sairNoMover = morte.filtroMover.empty() ? 0 : 1;
      t.Criar()->TratarTimer();
    }));
    ASSERT_EQ(t.inst.Local("a.SPEDQV"), "importar");

    t.Criar()->TratarTimer();
    EXPECT_EQ(t.despachos, 0);
    EXPECT_EQ(t.inst.Local("a.SPEDQV"), "nao_importados") << t.inst.Log();
    EXPECT_FALSE(fs::exists(estadoEmProcesso(t)));
    const auto m = t.inst.Mensagens();
    ASSERT_EQ(m.size(), 1u) << t.inst.Log();
    EXPECT_EQ(m[0].Texto, "O processamento do arquivo foi interrompido 2 vezes: não importado.");
  }
}

TEST(CicloImportacao, EstadoDeProcessamentoDanificadoOuDeOutroArquivoEIgnorado) {
  const struct {
    std::string conteudo;  // "@" stands for the import file's path
    bool danificado;
  } casos[] = {
      {"", true},
      {"1", true},
      {"1\n", true},
      {"x\n@", true},
      {"-1\n@", true},
      {"+1\n@", true},
      {"1\nrelativo/a.SPEDQV", true},
      {"99999999999\n@", true},
      {"1\n@" + std::string(9000, 'x'), true},
      {"1\n/outra/pasta/a.SPEDQV", false},
      {"1\n@.antigo", false},  // no longer in the import folder
  };
  for (const auto& c : casos) {
    ServicoTeste t;
    auto caminho = t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
    std::string conteudo = c.conteudo;
    if (size_t p = conteudo.find('@'); p != std::string::npos) conteudo.replace(p, 1, caminho.string());
    gravarArquivo(estadoEmProcesso(t), conteudo);
    t.despacho = [](TServicoVORX&) { return resultado::kGravado; };
    t.Criar()->TratarTimer();
    EXPECT_EQ(t.inst.Local("a.SPEDQV"), "processados") << c.conteudo.substr(0, 40);
    EXPECT_EQ(t.despachos, 1) << c.conteudo.substr(0, 40);
    EXPECT_FALSE(fs::exists(estadoEmProcesso(t))) << c.conteudo.substr(0, 40);
    EXPECT_EQ(t.inst.Log().find("danificado: ignorado.") != std::string::npos, c.danificado)
        << c.conteudo.substr(0, 40);
  }
}

// The program's folder as the working folder, as systemd starts the service,
// while it lives: a relative path reaches below it.
struct PastaDeTrabalho {
  explicit PastaDeTrabalho(const fs::path& pasta) : anterior(fs::current_path()) { fs::current_path(pasta); }
  ~PastaDeTrabalho() { fs::current_path(anterior); }
  fs::path anterior;
};

// A record of the state that does not read whole, or a move owed to anywhere
// but the processed folder or its Nao_Importados, is dropped with a log line
// and nothing is made for it: the file is processed as a new one. A move
// owed of either folder, by its name there or by the older form's path of
// an installation anywhere, is finished.
TEST(CicloImportacao, RegistroDoEstadoDanificadoEDescartadoSemCriarNada) {
  constexpr const char* kFora = "fora da pasta dos arquivos processados e da sua Nao_Importados: registro danificado";
  constexpr const char* kDanificado = "registro danificado descartado: \"";
  const struct {
    const char* caso;
    std::string registro;  // "@" stands for the file's identity, "#" for the installation's root
    const char* log;       // a piece of the line that drops it; empty: kept
    const char* local;
    const char* criada;  // below the root: what the record must not make
  } casos[] = {
      {"processed", "MOVER @ a.SPEDQV", "", "processados", ""},
      {"not imported", "MOVER @ Nao_Importados/a.SPEDQV", "", "nao_importados", ""},
      {"older form, another root", "MOVER @ /antes/DADOSGERAIS/KESH/Arquivos_Processados/Nao_Importados/a.SPEDQV", "",
       "nao_importados", ""},
      {"relative, beside the program's folder", "MOVER @ ../fora/a.SPEDQV", kFora, "processados", "fora"},
      {"a folder below the processed one", "MOVER @ sub/a.SPEDQV", kFora, "processados", "Bin/sub"},
      {"absolute, outside", "MOVER @ #/fora/a.SPEDQV", kFora, "processados", "fora"},
      {"older form, elsewhere in the data", "MOVER @ #/DADOSGERAIS/fora/a.SPEDQV", kFora, "processados",
       "DADOSGERAIS/fora"},
      {"move owed cut short", "MOVER 1 2", kDanificado, "processados", ""},
      {"kept booking cut short", "FEITO 0123456789abcdef 1 2", kDanificado, "processados", ""},
      {"delivery size", "ENTREGA x", kDanificado, "processados", ""},
      {"unknown", "OUTRO 1", kDanificado, "processados", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    ServicoTeste t;
    t.despacho = [](TServicoVORX&) { return resultado::kGravado; };
    const fs::path arquivo = t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
    std::string registro = c.registro;
    if (const size_t p = registro.find('@'); p != std::string::npos)
      registro.replace(p, 1, identidadeNoEstado(arquivo));
    if (const size_t p = registro.find('#'); p != std::string::npos) registro.replace(p, 1, t.inst.Raiz().string());
    gravarArquivo(estadoEmProcesso(t), std::string("0\na.SPEDQV") + '\0' + registro);
    {
      PastaDeTrabalho trabalho(t.inst.Bin());
      t.Criar()->TratarTimer();
    }
    const std::string log = t.inst.Log();
    EXPECT_EQ(t.inst.Local("a.SPEDQV"), c.local) << log;
    EXPECT_EQ(t.despachos, *c.log ? 1 : 0) << log;
    EXPECT_EQ(ocorrencias(log, *c.log ? c.log : "registro danificado"), *c.log ? 1u : 0u) << log;
    EXPECT_TRUE(!*c.criada || !fs::exists(t.inst.Raiz() / c.criada)) << c.criada << "\n" << log;
    EXPECT_FALSE(fs::exists(estadoEmProcesso(t))) << log;
  }
}

// A move owed into a folder that lies outside the data folder (the processed
// folder became a link to another place) makes nothing there, and its failure
// is logged once, with its reason, not at every cycle; once the folder is
// back the file is moved.
TEST(CicloImportacao, MovimentoDevidoForaDaPastaDeDadosNaoCriaNadaEEInformadoUmaVez) {
  ServicoTeste t;
  t.despacho = [](TServicoVORX&) { return resultado::kInvalido; };
  t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
  auto s = t.Criar();
  {
    AmbienteTeste env;
    env.caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
    env.falhas.filtroMover = "Nao_Importados";
    env.falhas.falharNoMover = 1;
    s->TratarTimer();
  }
  ASSERT_EQ(t.inst.Local("a.SPEDQV"), "importar") << t.inst.Log();
  const fs::path guardada = t.inst.Raiz() / "processados_guardada", fora = t.inst.Raiz() / "fora";
  fs::rename(t.inst.Processados(), guardada);
  fs::create_directories(fora);
  fs::create_directory_symlink(fora, t.inst.Processados());
  for (int ciclo = 0; ciclo < 3; ++ciclo) s->TratarTimer();
  const std::string motivo = "a pasta de destino fica fora da pasta de dados";
  EXPECT_FALSE(fs::exists(fora / "Nao_Importados")) << t.inst.Log();
  EXPECT_EQ(ocorrencias(t.inst.Log(), motivo), 1u) << t.inst.Log();
  EXPECT_EQ(t.inst.Local("a.SPEDQV"), "importar");

  fs::remove(t.inst.Processados());
  fs::rename(guardada, t.inst.Processados());
  s->TratarTimer();
  EXPECT_EQ(t.inst.Local("a.SPEDQV"), "nao_importados") << t.inst.Log();
  EXPECT_EQ(ocorrencias(t.inst.Log(), motivo), 1u);
  EXPECT_EQ(t.despachos, 1);
}

// A line break in a file's name stays inside its log line.
TEST(CicloImportacao, NomeComQuebraDeLinhaNaoPartiALinhaDoLog) {
  ServicoTeste t;
  const std::string nome = "a\r\n01-01-2025 - forjada\n.SPEDQV";
  auto caminho = t.inst.Importacao(nome, "");
  gravarArquivo(estadoEmProcesso(t), "1\n" + caminho.string());
  t.Criar()->TratarTimer();
  EXPECT_EQ(t.inst.Local(nome), "nao_importados");
  std::string log = t.inst.Log();
  EXPECT_EQ(log.find("\n01-01-2025 - forjada"), std::string::npos);
  EXPECT_NE(log.find("arquivo \"a\\r\\n01-01-2025 - forjada\\n.SPEDQV\": não importado."), std::string::npos) << log;
}

}  // namespace
