// The booking frame: its five cadastre tables, opening and releasing them on
// every path, the booking steps' results, the yearly table names and the
// accounts of an accounting-split line.
#include <stdexcept>

#include "AmbienteTeste.h"
#include "ApoioLancamento.h"
#include "Arquivos1.h"
#include "Diario1.h"
#include "Registro1.h"
#include "TDesmContabil1.h"
#include "TLancamento1.h"
#include "TLancamentoDocumento1.h"

namespace {

using namespace apoio_lancamento;

// The names are in the order in which the booking opens its tables; the first test pairs them by
// index with the getters and record sizes.
const char* const kCadastros[] = {"UNMED", "PRDSVN", "FORNEC", "PDSTB", "PSAJSN"};

// A booking whose Lancar answers what it is told, or throws it.
class LancamentoFixo : public TLancamento {
 public:
  // `resultado` is what Lancar returns, except for two values that make it throw: 1000 a write
  // refused by the record, 1001 an unrelated failure.
  LancamentoFixo(TComum* dono, IDadosLancamento* dados, int32_t resultado)
      : TLancamento(dono, dados), resultado_(resultado) {}
  int32_t Lancar() override {
    ++lancamentos;
    // Four bytes at position 510 would end at 514, past a record of 512; the error message is
    // later recognised by its "posição 510".
    if (resultado_ == 1000) throw EForaDoRegistro(510, 4, 512);
    if (resultado_ == 1001) throw std::runtime_error("outra falha");
    return resultado_;
  }
  int lancamentos = 0;

 private:
  int32_t resultado_;
};

class Lancamento : public TesteLancamento {
 protected:
  // True when another writer can take the table's record file: nothing holds it.
  bool Livre(const std::string& tabela) {
    // The probe asks for read and write access while denying writing to others, so it fails while
    // the table is held elsewhere. The file object is local, so the probe itself keeps nothing
    // held afterwards.
    TArquivoCompartilhado a;
    return a.Abrir(Pasta() + tabela + ".PD", TAcessoArquivo::LeituraEscrita, TCompartilhamento::NegarEscrita, true);
  }
  bool TodosLivres() {
    for (const char* t : kCadastros)
      if (!Livre(t)) return false;
    return true;
  }
  // One document serves all bookings of a test, so its messages add up; tests that count them per
  // case clear the list first.
  Documento dono{{linha0000(), "|9999|2|"}};
};

// Constructing the booking only names the tables: no record file exists until AbrirArquivos.
// Closing also discards the table objects, so the getters return null afterwards and a pointer
// taken earlier must not be used.
TEST_F(Lancamento, CriaOsCincoCadastrosSemAbrirNadaEFecharLiberaTodos) {
  TLancamento l(&dono.documento, &dados);
  const TPersistencia* tabelas[] = {l.GetUnidades(), l.GetProdutos(), l.GetFornecedores(), l.GetProdutosPisCofins(),
                                    l.GetProdutosSimplesNacional()};
  const int32_t tamanhos[] = {256, 512, 1904, 126, 124};
  for (size_t i = 0; i < 5; ++i) {
    ASSERT_NE(tabelas[i], nullptr);
    EXPECT_EQ(tabelas[i]->GetNomeArquivo(), Pasta() + kCadastros[i] + ".PD");
    EXPECT_EQ(tabelas[i]->GetTamanhoRegistro(), tamanhos[i]);
    EXPECT_FALSE(arquivoExiste(Pasta() + kCadastros[i] + ".PD"));
  }
  ASSERT_TRUE(l.AbrirArquivos());
  EXPECT_FALSE(Livre("PSAJSN"));
  l.FecharArquivos();
  l.FecharArquivos();  // a second close finds nothing to release
  EXPECT_EQ(l.GetUnidades(), nullptr);
  EXPECT_EQ(l.GetProdutosSimplesNacional(), nullptr);
  EXPECT_TRUE(TodosLivres());
}

// FORNEC is third in the opening order. The two tables before it stay open after the failure, so
// the caller still has to release them, and the two after it are never tried. The reason is kept
// in the error list of the table that failed.
TEST_F(Lancamento, AberturaParaNaPrimeiraTabelaPresaEDeixaAsSeguintesFechadas) {
  Segurar("FORNEC");
  TLancamento l(&dono.documento, &dados);
  EXPECT_FALSE(l.AbrirArquivos());
  EXPECT_TRUE(l.GetUnidades()->Aberto());
  EXPECT_TRUE(l.GetProdutos()->Aberto());
  EXPECT_FALSE(l.GetProdutosPisCofins()->Aberto());
  EXPECT_FALSE(l.GetProdutosSimplesNacional()->Aberto());
  ASSERT_NE(l.GetFornecedores()->GetErros(), nullptr);
  EXPECT_EQ(l.GetFornecedores()->GetErros()->Count(), 1);
}

// The step waits once, for 5000, before it reports that the tables did not open, and Lancar's
// answer of 7 plays no part.
TEST_F(Lancamento, PassoDoDocumentoEsperaEDevolve1QuandoUmaTabelaNaoAbre) {
  Segurar("PDSTB");
  LancamentoFixo l(&dono.documento, &dados, 7);
  EXPECT_EQ(escriturar(l), resultado::kTabelasNaoAbertas);
  EXPECT_EQ(sono.esperas, std::vector<int>{5000});
  // The test's own hold on PDSTB must go first, or the check below would find that table taken.
  Soltar();
  EXPECT_TRUE(TodosLivres());
}

// The step maps a negative answer, zero and a positive one to three different results, and turns a
// refused write into kExcecao instead of letting it out. The four cases share one document, so the
// single error found at the end comes from the 1000 case alone.
TEST_F(Lancamento, PassoDoDocumentoTraduzOResultadoEFechaTudo) {
  struct Caso {
    int32_t lancar, resultado;
  } casos[] = {{-1, resultado::kExcluidoAntes}, {0, resultado::kNaoSobrepor}, {7, resultado::kGravado},
               {1000, resultado::kExcecao}};
  for (const auto& c : casos) {
    LancamentoFixo l(&dono.documento, &dados, c.lancar);
    EXPECT_EQ(escriturar(l), c.resultado) << c.lancar;
    EXPECT_TRUE(TodosLivres()) << c.lancar;
  }
  EXPECT_TRUE(sono.esperas.empty());
  // The refused write is reported as the booking's error.
  const auto erros = mensagens(dono.lista, TMensagemValidacao::kTipoErro);
  ASSERT_EQ(erros.size(), 1u);
  EXPECT_NE(erros[0].find("Falha na escrituração: Campo fora do registro: posição 510"), std::string::npos);
  EXPECT_TRUE(dono.mensagens.GetErro());
}

// These inner steps let both kinds of exception through, but release the tables before the
// exception reaches the caller.
TEST_F(Lancamento, OutraExcecaoSegueAdianteComAsTabelasLiberadas) {
  LancamentoFixo a(&dono.documento, &dados, 1001);
  EXPECT_THROW(escriturarDocumento(a, a.GetMensagens()), std::runtime_error);
  EXPECT_TRUE(TodosLivres());
  LancamentoFixo b(&dono.documento, &dados, 1000);
  EXPECT_THROW(escriturarBloco(b, b.GetMensagens()), EForaDoRegistro);
  EXPECT_TRUE(TodosLivres());
}

TEST_F(Lancamento, PassoDoBlocoDevolveFalsoSemEsperaQuandoNaoAbre) {
  {
    Segurar("PRDSVN");
    LancamentoFixo l(&dono.documento, &dados, 7);
    EXPECT_FALSE(escriturarBloco(l, l.GetMensagens()));
    Soltar();
    EXPECT_TRUE(TodosLivres());
  }
  // An answer of 0 still gives true: the block step's result tells whether the tables opened, not
  // what Lancar answered.
  LancamentoFixo l(&dono.documento, &dados, 0);
  EXPECT_TRUE(escriturarBloco(l, l.GetMensagens()));
  EXPECT_TRUE(TodosLivres());
  EXPECT_TRUE(sono.esperas.empty());
}

// Period 202401 gives "24", so the services go to DTSERV24.PD.
TEST_F(Lancamento, TabelaAnualLevaOsDoisDigitosDoAnoDoPeriodo) {
  dados.periodo = 202401;
  TLancamentoDocumento l(&dono.documento, &dados);
  l.CriarArquivos();
  ASSERT_NE(l.GetServicos(), nullptr);
  EXPECT_EQ(l.GetServicos()->GetNomeArquivo(), Pasta() + "DTSERV24.PD");
  EXPECT_FALSE(l.GetRecusado());
}

// A suffix that is not exactly two digits would end up in a file name, as "2/" would with its path
// separator. CriarArquivos marks the booking as refused and makes no yearly table; escriturar then
// ends without waiting or creating a file. Both calls together leave one error message.
TEST_F(Lancamento, SufixoQueNaoSaoDoisDigitosRecusaAntesDeAbrirQualquerTabela) {
  for (const char* sufixo : {"2/", "2", "245", "/."}) {
    dono.lista.clear();
    dados.sufixo = sufixo;
    auto l = std::make_unique<TLancamentoDocumento>(&dono.documento, &dados);
    l->CriarArquivos();
    EXPECT_TRUE(l->GetRecusado()) << sufixo;
    EXPECT_EQ(l->GetServicos(), nullptr) << sufixo;
    EXPECT_EQ(escriturar(*l), resultado::kExcecao) << sufixo;
    EXPECT_EQ(mensagens(dono.lista, TMensagemValidacao::kTipoErro).size(), 1u) << sufixo;
    for (const char* t : kCadastros) EXPECT_FALSE(arquivoExiste(Pasta() + t + ".PD")) << sufixo << " " << t;
  }
  EXPECT_TRUE(sono.esperas.empty());
}

// An account given on the line itself wins. Without one, the index picks the company's detail
// counted from zero, so 2 gives the third pair, 13 and 23. Once that pair is removed, index 2 is
// past the end and the account is 0.
TEST_F(Lancamento, ContasDaLinhaDoDesmembramento) {
  TLancamento l(&dono.documento, &dados);
  TDesmContabil propria, vazia;
  propria.SetCOD_CTA_DEB("123");
  propria.SetCOD_CTA_CRED("456");
  dados.detalhes = {{11, 21}, {12, 22}, {13, 23}};
  EXPECT_EQ(l.ContaDebito(propria, 2), 123u);
  EXPECT_EQ(l.ContaCredito(propria, 2), 456u);
  EXPECT_EQ(l.ContaDebito(vazia, 2), 13u);
  EXPECT_EQ(l.ContaCredito(vazia, 2), 23u);
  dados.detalhes.pop_back();
  EXPECT_EQ(l.ContaDebito(vazia, 2), 0u);
  EXPECT_EQ(l.ContaCredito(vazia, 2), 0u);
}

}  // namespace

namespace {

// A booking that writes a unit record, then answers or throws as told.
class LancamentoQueGrava : public LancamentoFixo {
 public:
  using LancamentoFixo::LancamentoFixo;
  // The record is written before the base class answers or throws, so a failing booking has
  // something in the table to undo.
  int32_t Lancar() override {
    std::vector<uint8_t> r(static_cast<size_t>(GetUnidades()->GetTamanhoRegistro()));
    TImagemRegistro(r).Emoldurar();
    GetUnidades()->Inserir(r, true);
    return LancamentoFixo::Lancar();
  }
};

// The successful case runs first and leaves a file for the others to compare with. It grows the
// table by one record of 256 bytes; the two that throw must leave the file byte for byte as
// before. In all three the journal is gone at the end.
TEST_F(Lancamento, PassoGuardaSoOLancamentoCompleto) {
  const std::string unidades = Pasta() + "UNMED.PD";
  const struct {
    int32_t lancar;
    bool fica;
  } casos[] = {{7, true}, {1000, false}, {1001, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.lancar);
    const std::string antes = arquivoExiste(unidades) ? lerArquivo(unidades) : std::string();
    LancamentoQueGrava l(&dono.documento, &dados, c.lancar);
    if (c.lancar == 1000) {
      EXPECT_THROW(escriturarDocumento(l, l.GetMensagens()), EForaDoRegistro);
    } else if (c.lancar == 1001) {
      EXPECT_THROW(escriturarDocumento(l, l.GetMensagens()), std::runtime_error);
    } else {
      EXPECT_EQ(escriturarDocumento(l, l.GetMensagens()), 7);
    }
    EXPECT_TRUE(TodosLivres());
    EXPECT_FALSE(arquivoExiste(Pasta() + TDiario::kNomeArquivo));
    const std::string depois = lerArquivo(unidades);
    if (c.fica) {
      EXPECT_EQ(depois.size(), antes.size() + 256);
    } else {
      EXPECT_EQ(depois, antes);
    }
  }
  // The refused record write gives the booking's error message.
  const auto erros = mensagens(dono.lista, TMensagemValidacao::kTipoErro);
  // Only the refused write adds a message here; the runtime_error passes through without one.
  ASSERT_EQ(erros.size(), 1u);
  EXPECT_NE(erros[0].find("Falha na escrituração: Campo fora do registro: posição 510"), std::string::npos);
}

}  // namespace

namespace {

// A booking whose files do not reach the disk is undone at once, and its
// message says so; when the disk fails the playback too, the message says
// that it is not undone yet (the journal stays) and the next start undoes it.
TEST_F(Lancamento, EscrituracaoQueFalhaDizSeFoiDesfeita) {
  const std::string unidades = Pasta() + "UNMED.PD";
  const std::string diario = Pasta() + TDiario::kNomeArquivo;
  const struct {
    const char* nome;
    bool sempre;  // every flush of the table fails, the playback's too
    std::string mensagem;
  } casos[] = {
      {"só a descarga da escrituração falha", false,
       "Falha na gravação da escrituração, desfeita; o arquivo será processado novamente: "},
      {"a reprodução do diário também falha", true,
       "Falha na gravação da escrituração, ainda não desfeita: será desfeita no próximo início, antes de o arquivo "
       "ser processado novamente: "},
  };
  {
    // The tables there first: undoing the record appended takes a flush of the table.
    LancamentoQueGrava l(&dono.documento, &dados, 7);
    ASSERT_EQ(escriturarDocumento(l, l.GetMensagens()), 7);
  }
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    dono.lista.clear();
    const std::string antes = arquivoExiste(unidades) ? lerArquivo(unidades) : std::string();
    {
      // The faults last only for this inner block, so the recovery further down runs with a
      // working disk. The filter names the unit table alone, so the journal can still be written.
      AmbienteTeste env;
      env.falhas.filtro = unidades;
      // The first flush of the table fails in both cases. Undoing the booking needs another flush,
      // and `sincronizacoesFalham` decides whether that one fails too.
      env.falhas.falharNaSincronizacao = 1;
      env.falhas.sincronizacoesFalham = c.sempre;
      LancamentoQueGrava l(&dono.documento, &dados, 7);
      EXPECT_THROW(escriturarDocumento(l, l.GetMensagens()), EGravacaoFalhou);
    }
    const auto erros = mensagens(dono.lista, TMensagemValidacao::kTipoErro);
    ASSERT_EQ(erros.size(), 1u);
    // rfind with position 0 matches only at the start, because the rest of the text depends on the
    // case.
    EXPECT_EQ(erros[0].rfind(c.mensagem + "Não foi possível gravar '" + unidades + "' no disco.", 0), 0u) << erros[0];
    EXPECT_EQ(arquivoExiste(diario), c.sempre);
    if (c.sempre) {
      // What the operator can do waits for the next playback's own line, should it fail too.
      const std::string fim = "Diário '" + diario + "' não desfeito: não foi possível restaurar '" + unidades +
                              "' (Erro: " + textoErro(EIO) + ").";
      ASSERT_GE(erros[0].size(), fim.size());
      EXPECT_EQ(erros[0].substr(erros[0].size() - fim.size()), fim) << erros[0];
      std::string relato;
      // Playing the journal back now restores the table, so the two checks after this block hold
      // for both cases: the old bytes are there and the journal is gone.
      EXPECT_EQ(recuperarDiario(Pasta(), relato), TRecuperacao::Recuperado) << relato;
    }
    EXPECT_EQ(arquivoExiste(unidades) ? lerArquivo(unidades) : std::string(), antes);
    EXPECT_FALSE(arquivoExiste(diario));
  }
}

}  // namespace
