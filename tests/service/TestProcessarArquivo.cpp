// The per-file driver: every way out with its result code, the messages it
// delivers and the order of its checks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <new>

#include "AmbienteTeste.h"
#include "ApoioServico.h"
#include "TArquivoSpedQV1.h"
#include "LeiautesKesh1.h"
#include "TextoAnsi1.h"

namespace {

using ::testing::ElementsAre;

// Works on its own copy of the purchase's lines, so a change made for one case does not reach the
// next. The key is added afterwards by ServicoTeste::Arquivo, which is why a changed file still
// gets past the key check and fails, or passes, on its content.
std::vector<std::string> compraCom(const std::function<void(std::vector<std::string>&)>& mudar) {
  auto l = arquivoCompra();
  mudar(l);
  return l;
}

// Six characters become two, so the field stays in place but empty and the fields after it keep
// their positions.
std::string semIdUnico() {
  return ServicoTeste::Arquivo(compraCom([](auto& l) { l[0].replace(l[0].find("|ID-1|"), 6, "||"); }));
}

TEST(ProcessarArquivo, RecusasAntesDaColecaoNaoEntregamNada) {
  std::string valido = ServicoTeste::Arquivo();
  // The last '|' ends the last line; skipping it and its CR LF (3 characters) lands on the 40
  // characters of the key.
  std::string chave = valido.substr(valido.rfind('|') + 3, 40);
  std::string semChave = valido.substr(0, valido.size() - 42);  // the lines and CR LF, no key
  std::string minusculas = semChave;
  // The cast matters: std::tolower is undefined for a negative char.
  for (char c : chave) minusculas += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  minusculas += "\r\n";
  // Forty characters again, so the refusal comes from comparing the key and not from its length.
  std::string errada = semChave + std::string(40, 'A') + "\r\n";
  // The binary cases pass an explicit length because they hold NUL bytes, where a plain literal
  // would end. The last case has two faults at once, an empty ID_UNICO and a wrong key:
  // kSemIdUnico as its result shows that the identifier is checked before the key.
  const struct {
    const char* caso;
    std::string conteudo;
    int32_t codigo;
  } casos[] = {
      {"arquivo vazio", "", resultado::kArquivoVazio},
      {"só a linha da chave", chave + "\r\n", resultado::kExcecao},
      {"binário sem quebra", std::string("\x01\x02\x00\x7F\x80\x90", 6), resultado::kExcecao},
      {"binário com quebras", std::string("\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR", 16), resultado::kSemIdUnico},
      {"chave errada", errada, resultado::kChaveDiferente},
      {"chave em minúsculas", minusculas, resultado::kChaveDiferente},
      {"linha vazia depois da chave", valido + "\r\n", resultado::kChaveDiferente},
      {"ID_UNICO vazio antes da chave", semIdUnico().substr(0, semIdUnico().size() - 42) + errada.substr(semChave.size()),
       resultado::kSemIdUnico},
  };
  for (const auto& c : casos) {
    // A new fixture per case starts the messages and the dispatch count from nothing, so an
    // earlier case cannot hide or cause a failure.
    ServicoTeste t;
    EXPECT_EQ(t.Processar("a.SPEDQV", c.conteudo), c.codigo) << c.caso;
    EXPECT_TRUE(t.Textos().empty()) << c.caso;
    EXPECT_EQ(t.despachos, 0) << c.caso;
  }
}

TEST(ProcessarArquivo, ArquivoQueOutroGravaNaoELidoNemRecusado) {
  ServicoTeste t;
  std::string conteudo = ServicoTeste::Arquivo();
  auto caminho = t.inst.Importacao("a.SPEDQV", conteudo);
  TArquivoCompartilhado produtor;
  // The producer's handle lets others open the file too, so kArquivoEmUso has to come from
  // noticing the open writer, not from a sharing refusal set by the producer.
  ASSERT_TRUE(produtor.Abrir(caminho.string(), TAcessoArquivo::Escrita, TCompartilhamento::Livre, false));
  auto s = t.Criar();
  EXPECT_EQ(s->ProcessarArquivo(caminho.string(), "a.SPEDQV"), resultado::kArquivoEmUso);
  // The code must stay outside the refused ones, or a file still being written would count as not
  // imported.
  EXPECT_FALSE(TServicoVORX::ResultadoNaoImportado(resultado::kArquivoEmUso));
  EXPECT_TRUE(t.Textos().empty());
  EXPECT_EQ(t.despachos, 0);
  EXPECT_EQ(lerArquivo(caminho), conteudo);
  produtor.Fechar();
  // The same service and the same file, now closed: the result of the dispatch shows that the
  // earlier attempt left nothing behind that blocks a retry.
  EXPECT_EQ(s->ProcessarArquivo(caminho.string(), "a.SPEDQV"), resultado::kNaoEnquadrado);
}

// Spaces around the number are accepted. An absent or empty key, zero, a negative, a fraction, a
// word and a number too large for 32 bits each give the default of 512 rather than a partial
// reading: "1,5" does not become 1.
TEST(ProcessarArquivo, LimiteDeTamanhoPelaConfiguracao) {
  const struct {
    const char* geral;  // the GERAL section's lines
    int32_t mb;
  } casos[] = {
      {"", 512},
      {"TamanhoMaximoArquivoMB=64\r\n", 64},
      {"TamanhoMaximoArquivoMB= 2 \r\n", 2},
      {"TamanhoMaximoArquivoMB=\r\n", 512},
      {"TamanhoMaximoArquivoMB=0\r\n", 512},
      {"TamanhoMaximoArquivoMB=-5\r\n", 512},
      {"TamanhoMaximoArquivoMB=1,5\r\n", 512},
      {"TamanhoMaximoArquivoMB=muito\r\n", 512},
      {"TamanhoMaximoArquivoMB=99999999999\r\n", 512},
  };
  for (const auto& c : casos) {
    ServicoTeste t;
    // GERAL has to be the last section, since the case's line is appended to the end of the text
    // and would otherwise fall under another section.
    t.inst.GravarConfig(std::string("[SOCKET]\r\nEnviar=nao\r\n[GERAL]\r\nIniciarGaro=nao\r\n") + c.geral);
    EXPECT_EQ(t.Criar()->TamanhoMaximoArquivoMB(), c.mb) << c.geral;
  }
}

// A file above the limit is refused before it is read: reading 2 GB whole
// would take the host's memory.
TEST(ProcessarArquivo, ArquivoAcimaDoLimiteERecusadoSemSerLido) {
  constexpr size_t kMB = 1024 * 1024;
  const std::string config = "[SOCKET]\r\nEnviar=nao\r\n[GERAL]\r\nTamanhoMaximoArquivoMB=1\r\n";
  std::string valido = ServicoTeste::Arquivo();
  {  // exactly at the limit: read (a single line, so only its key: 13)
    ServicoTeste t;
    t.inst.GravarConfig(config);
    // kExcecao is the result of a file with no line but its key, so getting it here proves that
    // 1048576 bytes passed the size check; the limit itself is still allowed.
    EXPECT_EQ(t.Processar("a.SPEDQV", std::string(kMB, 'x')), resultado::kExcecao);
    EXPECT_TRUE(t.Textos().empty());
  }
  ServicoTeste t;
  t.inst.GravarConfig(config);
  // The excess goes after a complete valid file, so the first line stays readable and can supply
  // the CNPJ checked below.
  t.inst.Importacao("a.SPEDQV", valido + std::string(kMB, 'x'));
  t.Criar()->TratarTimer();
  EXPECT_EQ(t.inst.Local("a.SPEDQV"), "nao_importados");
  EXPECT_EQ(t.despachos, 0);
  auto m = t.inst.Mensagens();
  // Code 6 normally delivers "Documento é Inválido"; here the text about the limit is the single
  // message.
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].Texto, "Arquivo maior que o limite de 1 MB: não importado.");
  EXPECT_EQ(m[0].Tipo, 1);
  EXPECT_EQ(m[0].NomeArquivo, "a.SPEDQV");
  EXPECT_EQ(m[0].Cnpj, "11222333000181");  // from the first line alone
  EXPECT_NE(t.inst.Log().find("Arquivo \"a.SPEDQV\" com " + std::to_string(valido.size() + kMB) +
                              " bytes maior que o limite de 1 MB (TamanhoMaximoArquivoMB de Config.ini): não importado."),
            std::string::npos);
  EXPECT_NE(t.inst.Log().find("Arquivo \"a.SPEDQV\": resultado 6."), std::string::npos);
  // Without a readable first line the message still goes, under the file's name.
  t.inst.Importacao("b.SPEDQV", std::string(kMB + 1, '\0'));
  // The messages of the first file are still there, so the one for this file is the second, m[1].
  t.Criar()->TratarTimer();
  EXPECT_EQ(t.inst.Local("b.SPEDQV"), "nao_importados");
  m = t.inst.Mensagens();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[1].Texto, "Arquivo maior que o limite de 1 MB: não importado.");
  EXPECT_EQ(m[1].NomeArquivo, "b.SPEDQV");
}

TEST(ProcessarArquivo, ArquivoDe2GbRecusadoPeloLimitePadrao) {
  ServicoTeste t;
  auto caminho = t.inst.Importacao("grande.SPEDQV", ServicoTeste::Arquivo());
  // 2147483648 bytes is one more than a signed 32-bit integer holds, so a size kept in 32 bits
  // would turn negative and slip under the limit. The uint64_t keeps the shift itself from
  // overflowing.
  std::filesystem::resize_file(caminho, uint64_t{2} << 30);  // sparse: no disk, no time
  // Resizing renews the modification time, so the ageing has to come after it.
  envelhecerArquivo(caminho);
  t.Criar()->TratarTimer();
  EXPECT_EQ(t.inst.Local("grande.SPEDQV"), "nao_importados");
  EXPECT_THAT(t.Textos(), ElementsAre("Arquivo maior que o limite de 512 MB: não importado."));
  EXPECT_EQ(t.despachos, 0);
}

TEST(ProcessarArquivo, ChaveCobreAsLinhasComCrLfQualquerQueSejaAQuebra) {
  std::string crlf = ServicoTeste::Arquivo();
  std::string lf;
  // Dropping CR leaves LF endings and, below, dropping LF leaves CR endings. The key is still the
  // one made for the CR LF text.
  for (char c : crlf)
    if (c != '\r') lf += c;
  std::string cr;
  for (char c : crlf)
    if (c != '\n') cr += c;
  // The fourth variant puts a UTF-8 byte order mark before the first line; it must not enter the
  // key nor spoil the first register. Reaching the dispatch's result, instead of kChaveDiferente,
  // is the proof for the four.
  for (const std::string& conteudo : {crlf, lf, cr, std::string("\xEF\xBB\xBF") + crlf}) {
    ServicoTeste t;
    EXPECT_EQ(t.Processar("a.SPEDQV", conteudo), resultado::kNaoEnquadrado);
    EXPECT_THAT(t.Textos(), ElementsAre("Não se enquadra no processo"));
  }
}

TEST(ProcessarArquivo, SemFechamentoTemUmaMensagemSo) {
  ServicoTeste t;
  // Removes the last line, the closing register, before the key is made, so the key is right and
  // the missing 9999 is what stops the file.
  auto linhas = compraCom([](auto& l) { l.pop_back(); });
  EXPECT_EQ(t.Processar("a.SPEDQV", ServicoTeste::Arquivo(linhas)), resultado::kSemFechamento);
  auto m = t.inst.Mensagens();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].Texto, "Arquivo sem Registro de Fechamento - 9999.");
  EXPECT_EQ(m[0].Tipo, 1);
  EXPECT_EQ(m[0].Cnpj, "11222333000181");
  EXPECT_EQ(t.despachos, 0);
}

TEST(ProcessarArquivo, ErroDeValidacaoDaInvalidoSemDespacho) {
  ServicoTeste t;
  // The replacement has the same length and leaves the line well formed; what fails is the
  // validation of the value.
  auto linhas = compraCom([](auto& l) { l[5].replace(l[5].find("|A1|"), 4, "|B9|"); });
  EXPECT_EQ(t.Processar("a.SPEDQV", ServicoTeste::Arquivo(linhas)), resultado::kInvalido);
  auto textos = t.Textos();
  // At least two: one or more messages naming the fault, then the general one, which has to come
  // last.
  ASSERT_GE(textos.size(), 2u);
  EXPECT_EQ(textos.back(), "Documento é Inválido");
  EXPECT_EQ(t.despachos, 0);
  for (const auto& m : t.inst.Mensagens()) EXPECT_EQ(m.NomeArquivo, "a.SPEDQV");
}

TEST(ProcessarArquivo, AdvertenciasSoNaoMarcamErroNemBarramODespacho) {
  ServicoTeste t;
  // Starts as true so that the check below fails if the dispatch never runs.
  bool erroNoDespacho = true;
  t.despacho = [&](TServicoVORX& s) {
    erroNoDespacho = s.GetColecaoMensagens()->GetErro();
    return resultado::kNaoEnquadrado;
  };
  // A register of the ignore list is kept with a warning.
  auto linhas = compraCom([](auto& l) { l.insert(l.end() - 1, "|9900|C100|1|"); });
  EXPECT_EQ(t.Processar("a.SPEDQV", ServicoTeste::Arquivo(linhas)), resultado::kNaoEnquadrado);
  EXPECT_EQ(t.despachos, 1);
  EXPECT_FALSE(erroNoDespacho);
  auto m = t.inst.Mensagens();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].Tipo, 0);
  EXPECT_EQ(m[1].Texto, "Não se enquadra no processo");
}

TEST(ProcessarArquivo, ResultadosDaCargaDaEmpresa) {
  const struct {
    int32_t carga;
    int32_t codigo;
    std::vector<std::string> textos;
  } casos[] = {
      {0, 0, {}},
      {15, 15, {}},
      {16, 16,
       {"Quando selecionado 'Observar Data Bloqueio' na 'Configuração Interligação', a mesma deve estar informada "
        "em 'Outras Opções'"}},
      {1, 1, {}},
  };
  for (const auto& c : casos) {
    ServicoTeste t;
    // Sets the result of loading the company's data. With the four codes tried here the file ends
    // at that point with the same code, and the dispatch is not called.
    t.codigoDados = c.carga;
    // A warning in the file shows that result 0 discards what was collected.
    auto linhas = compraCom([](auto& l) { l.insert(l.end() - 1, "|9900|C100|1|"); });
    EXPECT_EQ(t.Processar("a.SPEDQV", ServicoTeste::Arquivo(linhas)), c.codigo) << c.carga;
    auto textos = t.Textos();
    if (c.carga == 0) {
      EXPECT_TRUE(textos.empty());
    } else {
      ASSERT_FALSE(textos.empty()) << c.carga;  // the warning of the ignored register
      // The warning comes first; once it is removed, what remains is exactly what the load's code
      // added. For 15 and 1 that is nothing, for 16 one text.
      textos.erase(textos.begin());
      EXPECT_EQ(textos, c.textos) << c.carga;
    }
    EXPECT_EQ(t.despachos, 0);
  }
}

// The dispatch's code is returned unchanged, and the code alone decides the text added. A null
// text means that nothing is delivered for that code.
TEST(ProcessarArquivo, MensagensDosResultadosDoDespacho) {
  const struct {
    int32_t codigo;
    const char* texto;
  } casos[] = {
      {2, nullptr},
      {3, "Empresa não configurada para SPED"},
      {4, "Não se enquadra no processo"},
      {5, "Não foi possível carregar o Histórico"},
      {6, "Documento é Inválido"},
      {11, "Configurado para não sobrepor lançamentos ou lançamento já marcado como 'Conferido'."},
      {14, "Lançamento excluído anteriormente. Se ação foi realizada manualmente, é uma forma errônea, pois o comando "
           "deve vir da origem automaticamente."},
      {1, nullptr},
      {13, nullptr},
  };
  for (const auto& c : casos) {
    ServicoTeste t;
    t.despacho = [&](TServicoVORX&) { return c.codigo; };
    EXPECT_EQ(t.Processar("a.SPEDQV", ServicoTeste::Arquivo()), c.codigo);
    auto m = t.inst.Mensagens();
    if (!c.texto) {
      EXPECT_TRUE(m.empty()) << c.codigo;
      continue;
    }
    // Stops here on a wrong count, since m[0] would be out of range on an empty list.
    ASSERT_EQ(m.size(), 1u) << c.codigo;
    EXPECT_EQ(m[0].Texto, c.texto);
    EXPECT_EQ(m[0].Tipo, 1);
    EXPECT_EQ(m[0].NomeArquivo, "a.SPEDQV");
  }
}

// One message of each type, 0, 1 and 2, goes in. After kExclusaoGravada the type 0 is left out
// while the error and the confirmation stay in their order; after kGravado the three are
// delivered.
TEST(ProcessarArquivo, ExclusaoGravadaOmiteAsAdvertencias) {
  for (int32_t codigo : {resultado::kGravado, resultado::kExclusaoGravada}) {
    ServicoTeste t;
    t.despacho = [&](TServicoVORX& s) {
      s.GetColecaoMensagens()->AdicionaMensagem(0, "Aviso do documento", true);
      s.GetColecaoMensagens()->AdicionaMensagem(1, "Erro do documento", true);
      s.GetColecaoMensagens()->AdicionaMensagem(2, "Documento gravado", true);
      return codigo;
    };
    EXPECT_EQ(t.Processar("a.SPEDQV", ServicoTeste::Arquivo()), codigo);
    if (codigo == resultado::kGravado) {
      EXPECT_THAT(t.Textos(), ElementsAre("Aviso do documento", "Erro do documento", "Documento gravado"));
    } else {
      EXPECT_THAT(t.Textos(), ElementsAre("Erro do documento", "Documento gravado"));
    }
  }
}

// A memory shortage is recognised both by the type std::bad_alloc and by the text "Out of memory"
// in an ordinary Exception. Both ask for one stop of the service; other exceptions end the file
// and leave the service running. A null log means that the log's text is not checked.
TEST(ProcessarArquivo, ExcecoesTerminamO13OuO17DepoisDeEntregar) {
  const struct {
    const char* caso;
    std::function<void()> lancar;
    int32_t codigo;
    const char* log;
  } casos[] = {
      {"exceção comum", [] { throw Exception("Falha qualquer no despacho"); }, resultado::kExcecao,
       "Falha qualquer no despacho"},
      {"índice fora da lista", [] { throw EListError(3); }, resultado::kExcecao, nullptr},
      {"falta de memória", [] { throw std::bad_alloc(); }, resultado::kFaltaMemoria,
       "Finalizou o serviço - Falta de Memória"},
      {"texto de falta de memória", [] { throw Exception("Out of memory"); }, resultado::kFaltaMemoria,
       "Finalizou o serviço - Falta de Memória"},
  };
  for (const auto& c : casos) {
    ServicoTeste t;
    t.despacho = [&](TServicoVORX& s) -> int32_t {
      // Collected before the throw, so its delivery shows that the exception does not lose what
      // was already gathered.
      s.GetColecaoMensagens()->AdicionaMensagem(1, "Antes da falha", true);
      c.lancar();
      return 2;
    };
    EXPECT_EQ(t.Processar("a.SPEDQV", ServicoTeste::Arquivo()), c.codigo) << c.caso;
    EXPECT_THAT(t.Textos(), ElementsAre("Antes da falha")) << c.caso;
    if (c.log) {
      EXPECT_NE(t.inst.Log().find(c.log), std::string::npos) << c.caso;
    }
    EXPECT_EQ(t.controle.paradas, c.codigo == resultado::kFaltaMemoria ? 1 : 0) << c.caso;
  }
}

TEST(ProcessarArquivo, PreparaAIdentificacaoDaColecao) {
  ServicoTeste t;
  // This CNPJ differs from the 11222333000181 in the file, so the check below tells that the
  // collection's company comes from the configuration.
  t.inst.GravarConfig("[SOCKET]\r\nEnviar=nao\r\n[EMPRESA]\r\nCnpj=99888777000166\r\n");
  std::string cnpjEmpresa, software, identificador, sistema, nome;
  // Zero is the expected value of both, so they start at -1 to show that it was really read.
  int32_t tipo = -1, movimento = -1;
  // The values are taken inside the dispatch because the identification must already be complete
  // when it starts.
  t.despacho = [&](TServicoVORX& s) {
    auto* c = s.GetColecaoMensagens();
    cnpjEmpresa = c->GetCNPJEmpresa();
    software = c->GetSoftware();
    identificador = c->GetIdentificador();
    sistema = c->GetSistemaOrigem();
    nome = c->GetNomeArquivo();
    tipo = c->GetTipoLancamento();
    movimento = s.GetArquivo()->GetTipoMovimento();
    return resultado::kNaoEnquadrado;
  };
  t.Processar("compra.SPEDQV", ServicoTeste::Arquivo());
  EXPECT_EQ(cnpjEmpresa, "99888777000166");
  EXPECT_EQ(software, "KESH");  // the key is missing, so its default
  EXPECT_EQ(identificador, "ID-1");
  EXPECT_EQ(sistema, "ERP");
  EXPECT_EQ(nome, "compra.SPEDQV");
  EXPECT_EQ(tipo, 0);
  EXPECT_EQ(movimento, 0);  // IND_OPER of the purchase
}

TEST(ProcessarArquivo, SemPalavrasDaChaveOArquivoEspera) {
  ServicoTeste t;
  // Without this file the key cannot be judged, so the result blames the installation and not the
  // imported file, and no message is sent.
  std::filesystem::remove(t.inst.Bin() / "Instalacao.ini");
  EXPECT_EQ(t.Processar("a.SPEDQV", ServicoTeste::Arquivo()), resultado::kInstalacaoComDefeito);
  EXPECT_EQ(t.despachos, 0);
  EXPECT_TRUE(t.inst.Mensagens().empty());
  // A file's own faults found before the key are still its own.
  EXPECT_EQ(t.Processar("b.SPEDQV", ""), resultado::kArquivoVazio);
}

TEST(ResultadoNaoImportado, CodigosRecusados) {
  // The range goes past both ends of the known codes, so a code added to the refused ones by
  // mistake is caught. Code 4 is not refused although it delivers an error message.
  for (int32_t c = -1; c <= 20; ++c) {
    bool esperado = c == 0 || c == 3 || c == 5 || c == 6 || c == 7 || c == 8 || c == 11 || c == 12 || c == 13 ||
                    c == 14 || c == 16 || c == 18;
    EXPECT_EQ(TServicoVORX::ResultadoNaoImportado(c), esperado) << c;
  }
}

}  // namespace

namespace {

// KESH blocks the purchase's CFOP while the service runs: the file after it
// sees the block, though the earlier ones left the company's tables loaded.
TEST(ProcessarArquivo, CadastroMudadoPorOutroProgramaEntreDoisArquivos) {
  ServicoTeste t;
  t.dadosReais = true;
  t.inst.GravarEmpresa();
  std::vector<bool> listado;  // CFOP 1102, as each file's dispatch finds it
  t.despacho = [&listado](TServicoVORX& s) {
    listado.push_back(s.GetDadosBase()->Base()->ExisteCfop("1102"));
    return resultado::kNaoEnquadrado;
  };
  // One service handles the three files. A new one per file would load the tables afresh and could
  // not show whether a stale copy is noticed.
  auto s = t.Criar();
  auto processar = [&](const std::string& nome) {
    return s->ProcessarArquivo(t.inst.Importacao(nome, ServicoTeste::Arquivo()).string(), nome);
  };
  passarRelogioArquivos(t.inst.Raiz());
  EXPECT_EQ(processar("1.SPEDQV"), resultado::kNaoEnquadrado);
  EXPECT_EQ(processar("2.SPEDQV"), resultado::kNaoEnquadrado);

  // The first record blocked in place: the table keeps its size.
  const auto cfop = t.inst.Kesh().Pasta(t.inst.Kesh().PastaKeshBase()) + leiaute_cfop::kNomeArquivo;
  const auto tamanho = std::filesystem::file_size(cfop);
  // Opening for input as well as output keeps the existing content; output alone would truncate
  // the table.
  std::fstream f(cfop, std::ios::in | std::ios::out | std::ios::binary);
  // The field's offset within the record serves as the offset in the file because the record
  // changed is the first.
  f.seekp(static_cast<std::streamoff>(leiaute_cfop::kBloqueio.posicao));
  f.put('\1');
  // Closing flushes the byte to disk before the third file is processed.
  f.close();
  ASSERT_EQ(std::filesystem::file_size(cfop), tamanho);

  EXPECT_EQ(processar("3.SPEDQV"), resultado::kNaoEnquadrado);
  // The second true shows that CFOP 1102 was still found with the tables loaded, the false that
  // the block was seen without restarting the service.
  EXPECT_EQ(listado, (std::vector<bool>{true, true, false}));
}

// The import file's reads in order: the first gives only part of what it
// asks for, the second fails.
class AmbienteLeituraQueFalha : public AmbienteTeste {
 public:
  // Reads of other files pass through and are not counted, so the failure always falls on the
  // import file. Its first read returns at most 100 bytes, the second fails with EIO, and from the
  // third on reads behave normally.
  int64_t LerArquivo(int fd, void* destino, size_t tamanho, int64_t posicao) override {
    if (CaminhoDe(fd).find(".SPEDQV") == std::string::npos)
      return AmbienteTeste::LerArquivo(fd, destino, tamanho, posicao);
    ++leituras;
    if (leituras == 2) {
      errno = EIO;
      return -1;
    }
    return AmbienteTeste::LerArquivo(fd, destino, leituras == 1 ? std::min<size_t>(tamanho, 100) : tamanho, posicao);
  }
  // Counts across every open of the import file, so the failure happens once per environment and
  // not once per open.
  int leituras = 0;
};

// A read that fails inside the file is not its end: the rest is read after it,
// whether the file is read on its own or through the open of the cycle's look
// (where the failure cuts the first bytes short, so they are not the file).
TEST(ProcessarArquivo, LeituraQueFalhaNoMeioNaoCortaOArquivo) {
  for (bool ciclo : {false, true}) {
    SCOPED_TRACE(ciclo ? "cycle" : "file alone");
    ServicoTeste t;
    t.despacho = [](TServicoVORX&) { return resultado::kGravado; };
    // Nothing hands this object to the service: it takes effect by existing, so it has to be
    // created before the file is processed.
    AmbienteLeituraQueFalha amb;
    // Points the replacement environment at this fixture's own installation.
    amb.caminhoExecutavel = (t.inst.Bin() / "ServicoVORX").string();
    if (ciclo) {
      t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
      t.Criar()->TratarTimer();
      EXPECT_EQ(t.inst.Local("a.SPEDQV"), "processados");
    } else {
      EXPECT_EQ(t.Processar("a.SPEDQV", ServicoTeste::Arquivo()), resultado::kGravado);
    }
    EXPECT_EQ(t.despachos, 1);
    // The short read, the failed one and at least one more for the rest. Without this check the
    // test could pass with the failure never having happened.
    EXPECT_GE(amb.leituras, 3);
  }
}

}  // namespace
