// The document booking template: its steps in order through a fake document
// booking, the natures of operation, complementary information and service
// items it writes itself, and the conversions of the detail writers.
#include "ApoioLancamento.h"
#include "TItem1.h"
#include "TLancamentoDocumento1.h"

namespace {

using namespace apoio_lancamento;

// A document booking whose master step answers a fixed number and whose detail
// steps note themselves with what they see of the tables already written.
class LancamentoDocumentoTeste : public virtual TLancamentoDocumento {
 public:
  // The number given as mestre is what GravarMestre will answer, so a test can choose between an
  // accepted booking (42) and a refused one (0 or -1). The folder is kept because the steps count
  // records by reading the table files.
  LancamentoDocumentoTeste(TComum* dono, IDadosLancamento* dados, int32_t mestre, const std::string& pasta)
      : TLancamentoDocumento(dono, dados), mestre_(mestre), pasta_(pasta) {
    // During construction a virtual call reaches no further than the class being built, and the
    // qualified name makes that plain. The tables must exist before the test calls AbrirArquivos.
    LancamentoDocumentoTeste::CriarArquivos();
  }
  void CriarArquivos() override {
    TLancamentoDocumento::CriarArquivos();
    // The overridden steps below put no rows in these five tables, so the record size of 64 has no
    // bearing on what the tests check.
    detalhesIcms_ = CriarTabela<TPersistenciaDetLancamentoComum>("ENTDIC", 64);
    desmembramento_ = CriarTabela<TPersistenciaDetLancamentoComum>("ENTDVC", 64);
    retencoes_ = CriarTabela<TPersistenciaRetencao>("ENTDRT", 64);
    simplesNacional_ = CriarTabela<TPersistenciaDetLancamentoComum>("ENTASN", 64);
    faturamento_ = CriarTabela<TPersistenciaFaturamento>("ENTFTP", 64);
  }
  int32_t GravarMestre() override {
    // The three counts are taken from disk at the moment the master step runs. They show that
    // units, natures and complementary texts are written before the master, whatever it then
    // answers.
    passos.push_back("GravarMestre UNMED " + contar("UNMED", 256) + " PDSNOP " + contar("PDSNOP", 256) + " INFCMP " +
                     contar("INFCMP", 256));
    return mestre_;
  }
  void GravarDetalhesIcms(int32_t r) override { nota("GravarDetalhesIcms", r); }
  void GravarDesmembramentoContabil(int32_t r) override { nota("GravarDesmembramentoContabil", r); }
  // The steps on either side of the service items pass true, so each records the DTSERV count: 0
  // here and 1 in GravarRetencoes places the writing between them.
  void GravarItens(int32_t r) override { nota("GravarItens", r, true); }
  void GravarRetencoes(int32_t r) override { nota("GravarRetencoes", r, true); }
  void GravarSimplesNacional(int32_t r) override { nota("GravarSimplesNacional", r); }
  void GravarAdicional(int32_t r) override { nota("GravarAdicional", r); }
  void GravarFaturamento(int32_t r) override { nota("GravarFaturamento", r); }
  void GravarDime(int32_t r) override { nota("GravarDime", r); }
  void GravarPisCofins(int32_t r) override { nota("GravarPisCofins", r); }
  void GravarRendimentosPagos(int32_t r) override { nota("GravarRendimentosPagos", r); }

  std::vector<std::string> passos;

 private:
  // Counts by file size, so records marked deleted still count and only what has already reached
  // the disk is seen. A 256-byte PDSNOP.PD gives 1.
  std::string contar(const std::string& tabela, size_t tamanho) const {
    return std::to_string(lerArquivo(pasta_ + tabela + ".PD").size() / tamanho);
  }
  void nota(const std::string& passo, int32_t r, bool servicos = false) {
    passos.push_back(passo + " " + std::to_string(r) + (servicos ? " DTSERV " + contar("DTSERV24", 203) : ""));
  }
  int32_t mestre_;
  std::string pasta_;
};

// SetUp builds the default document, and a test calls Montar again to change it. The folder's
// tables survive a new Montar, which is how the rebooking tests meet earlier records.
class Modelo : public TesteLancamento {
 protected:
  void SetUp() override {
    TesteLancamento::SetUp();
    Montar();
  }
  // The file: a unit, a service product, two natures sharing their first nine
  // characters and a complementary text; the readers' lists filled by hand.
  void Montar(int32_t operacao = 0, int itensServico = 1) {
    doc = std::make_unique<Documento>(std::vector<std::string>{
        linha0000(), "|0190|HR|Hora|", linha0200QV("S1", "SERVICO DE MANUTENCAO PREVENTIVA DE EQUIPAMENTOS"),
        "|0400|NATUREZA01|" + std::string(300, 'N') + "|", "|0400|natureza02|Outra|", "|0450|inf-1|Texto livre|",
        "|9999|9|"});
    TDocumento& d = doc->documento;
    d.SetIND_OPER(operacao);
    for (int i = 0; i < 2; ++i) d.GetNaturezasOperacao()->AddObject("N" + std::to_string(i), doc->Registro("0400", i));
    d.GetInformacoesComplementares()->AddObject("inf-1", doc->Registro("0450"));
    for (int i = 0; i < itensServico; ++i) {
      auto* item = new TItemServ;
      item->SetCOD_ITEM("S1");
      // These are 45 characters, one more than fit in the record's 45-byte room with its closing
      // NUL, so the test of the stored item expects the last N to be cut.
      item->SetDESCR_ITEM("SERVICO DE MANUTENCAO PREVENTIVA DE EQUIPAMEN");
      item->SetDESCR_COMPL("Complemento " + std::to_string(i));
      item->SetVL_ITEM("100,50");
      item->SetVL_DESC("1,5");
      item->SetVL_MAT("2");
      item->SetVL_BC_ISS("97");
      item->SetALIQ_ISS("5");
      item->SetVL_ISS("4,85");
      item->SetVL_BC_RET_INSS("50");
      item->SetALIQ_RET_INSS("11");
      item->SetVL_RET_INSS("5,5");
      item->SetCOD_ATIV("ATV");
      item->SetCST_ISS("3");
      item->SetNAT_BC_CRED("13");
      item->SetCOD_CTA("200");
      d.GetItensServico()->AddObject("S1", item);
    }
  }
  // Each call makes a new booking over the same folder, so a second call finds what the first one
  // stored. The tables are closed before returning because the tests then read the files, and the
  // steps are copied out before the booking object goes away.
  int32_t Lancar(int32_t mestre, std::vector<std::string>* passos = nullptr) {
    LancamentoDocumentoTeste l(&doc->documento, &dados, mestre, Pasta());
    EXPECT_TRUE(l.AbrirArquivos());
    int32_t r = l.Lancar();
    l.FecharArquivos();
    if (passos) *passos = l.passos;
    return r;
  }
};

TEST_F(Modelo, PassosNaOrdemComONumeroDoMestre) {
  std::vector<std::string> passos;
  EXPECT_EQ(Lancar(42, &passos), 42);
  const std::vector<std::string> esperado = {
      "GravarMestre UNMED 1 PDSNOP 1 INFCMP 1", "GravarDetalhesIcms 42", "GravarDesmembramentoContabil 42",
      "GravarItens 42 DTSERV 0",  // the service items come right after the items
      "GravarRetencoes 42 DTSERV 1", "GravarSimplesNacional 42", "GravarAdicional 42", "GravarFaturamento 42",
      "GravarDime 42", "GravarPisCofins 42", "GravarRendimentosPagos 42"};
  EXPECT_EQ(passos, esperado);
  EXPECT_EQ(doc->mensagens.GetRegistroLancamento(), 42);
}

TEST_F(Modelo, MestreRecusadoParaOModeloMasOsCadastrosFicam) {
  // The second pass runs over the tables left by the first, so counts that stay at 1 also show
  // that the registrations are not repeated.
  for (int32_t mestre : {0, -1}) {
    std::vector<std::string> passos;
    EXPECT_EQ(Lancar(mestre, &passos), mestre);
    // A single noted step means that neither 0 nor -1 lets any detail step run.
    ASSERT_EQ(passos.size(), 1u) << mestre;
    EXPECT_EQ(passos[0], "GravarMestre UNMED 1 PDSNOP 1 INFCMP 1");
    EXPECT_EQ(Quantidade("DTSERV24.PD", 203), 0u);
    EXPECT_EQ(doc->mensagens.GetRegistroLancamento(), 0);
  }
  // The unit's warning came once: the second booking found it.
  EXPECT_EQ(mensagens(doc->lista, TMensagemValidacao::kTipoAdvertencia), std::vector<std::string>{"Inserida Unidade 'HR"});
}

TEST_F(Modelo, NaturezasEInformacoesComplementaresNovasSoUmaVez) {
  Lancar(42);
  Lancar(43);
  ASSERT_EQ(Quantidade("PDSNOP.PD", 256), 1u);
  auto n = Registro("PDSNOP.PD", 256, 1);
  TImagemRegistro vn(n.data(), n.size());
  EXPECT_EQ(n[0], '*');
  EXPECT_EQ(n[255], '*');
  // The room is 10 bytes with the NUL, leaving nine characters. NATUREZA01 and natureza02 both
  // come down to NATUREZA0, hence one record for two natures.
  EXPECT_EQ(vn.LerTexto(2, 10), "NATUREZA0");
  // Of the 300 characters, 242 fit in the 243-byte room; position 255 right after it must still
  // hold the closing mark.
  EXPECT_EQ(vn.LerTexto(12, 243), std::string(242, 'N'));
  ASSERT_EQ(Quantidade("INFCMP.PD", 256), 1u);
  auto i = Registro("INFCMP.PD", 256, 1);
  TImagemRegistro vi(i.data(), i.size());
  // The code inf-1 is stored in capitals and without its hyphen.
  EXPECT_EQ(vi.LerTexto(2, 25), "INF1");
  EXPECT_EQ(vi.LerU32(27), 0u);
  EXPECT_EQ(i[255], '*');
  // The explicit length of 14 keeps the final NUL in the expected string: two marks, eleven
  // characters of text and the NUL.
  EXPECT_EQ(lerArquivo(Pasta() + "INFCMP.PM"), std::string("#Texto livre#\0", 14));
}

TEST_F(Modelo, ItensDeServicoGravadosSobAChaveDoDocumento) {
  // The key is E for operation 0 or S for operation 1, then the master number padded to six
  // digits. The seven digits of 1234567 show that a longer number is not cut.
  struct Caso {
    int32_t operacao, mestre;
    std::string chave;
  } casos[] = {{0, 42, "E000042"}, {1, 1234567, "S1234567"}};
  for (const auto& c : casos) {
    // With the first case's table gone, each case finds its own item as record 1.
    std::filesystem::remove(Pasta() + "DTSERV24.PD");
    Montar(c.operacao);
    Lancar(c.mestre);
    ASSERT_EQ(Quantidade("DTSERV24.PD", 203), 1u) << c.chave;
    auto r = Registro("DTSERV24.PD", 203, 1);
    TImagemRegistro v(r.data(), r.size());
    EXPECT_EQ(r[0], '*');
    EXPECT_EQ(r[1], 0);
    EXPECT_EQ(r[202], '*');
    EXPECT_EQ(v.LerTexto(2, 11), c.chave);
    EXPECT_EQ(v.LerU32(13), 1u);
    EXPECT_DOUBLE_EQ(v.LerDouble(17), 100.5);
    EXPECT_DOUBLE_EQ(v.LerDouble(25), 1.5);
    EXPECT_DOUBLE_EQ(v.LerDouble(33), 2);
    EXPECT_DOUBLE_EQ(v.LerDouble(41), 97);
    EXPECT_FLOAT_EQ(v.LerFloat(49), 5);
    EXPECT_DOUBLE_EQ(v.LerDouble(53), 4.85);
    EXPECT_DOUBLE_EQ(v.LerDouble(61), 50);
    EXPECT_FLOAT_EQ(v.LerFloat(69), 11);
    EXPECT_DOUBLE_EQ(v.LerDouble(73), 5.5);
    EXPECT_EQ(v.LerTexto(81, 45), "SERVICO DE MANUTENCAO PREVENTIVA DE EQUIPAME");
    EXPECT_EQ(v.LerU32(126), 3u);
    EXPECT_EQ(v.LerTexto(130, 10), "ATV");
    EXPECT_EQ(r[140], 13);
    EXPECT_EQ(r[141], 200);
    const std::string memo = lerArquivo(Pasta() + "DTSERV24.PM");
    // The text is looked up through the offset stored at 153, not at the start of the file, since
    // the memo file is not removed between the cases.
    EXPECT_EQ(memo.substr(v.LerU32(153)), std::string("#Complemento 0#\0", 16));
  }
  // The service product is registered with class 9.
  auto p = Registro("PRDSVN.PD", 512, 1);
  EXPECT_EQ(p[151], 9);
}

TEST_F(Modelo, NovaEscrituracaoSubstituiOsItensDeServico) {
  Lancar(42);
  Montar(0, 2);
  Lancar(42);
  // One record from the first booking plus two from the second: replaced items are flagged in byte
  // 1 and stay in the file, while new ones are appended.
  ASSERT_EQ(Quantidade("DTSERV24.PD", 203), 3u);
  EXPECT_EQ(Registro("DTSERV24.PD", 203, 1)[1], 1) << "the first booking's record is marked deleted";
  EXPECT_EQ(Registro("DTSERV24.PD", 203, 2)[1], 0);
  EXPECT_EQ(Registro("DTSERV24.PD", 203, 3)[1], 0);
  EXPECT_EQ(Quantidade("PRDSVN.PD", 512), 1u) << "the product inserted by the first item is found by the second";
  // With no service items left, the old ones go and the index forgets them.
  Montar(0, 0);
  Lancar(42);
  EXPECT_EQ(Quantidade("DTSERV24.PD", 203), 3u);
  for (size_t n = 1; n <= 3; ++n) EXPECT_EQ(Registro("DTSERV24.PD", 203, n)[1], 1) << n;
  EXPECT_EQ(lerArquivo(Pasta() + "DTSERV24.P01").size(), 0u);
}

TEST(ConversoesModelo, TabelasDosEscritoresDeDetalhe) {
  // Code 3 goes to position 4, not 3, and the codes outside 1 to 3 tried here, 0 and 4, share
  // position 10.
  const std::pair<int32_t, int16_t> dime[] = {{1, 1}, {2, 2}, {3, 4}, {0, 10}, {4, 10}};
  for (auto [codigo, posicao] : dime) EXPECT_EQ(TLancamentoDocumento::PosicaoDime(codigo), posicao) << codigo;
  // Indexed by class. The last two entries, for 9 and 10, lie past the known classes and give R,
  // the same letter as class 0.
  const char* classes[] = {"R", "I", "L", "V", "X", "Y", "W", "Z", "S", "R", "R"};
  for (int32_t c = 0; c <= 10; ++c) EXPECT_EQ(TLancamentoDocumento::LetraClasseDesmembramento(c), classes[c]) << c;
  // Types 0 to 7 have a letter or digit; 8 and -1, just outside either end, give an empty text.
  const char* tipos[] = {"I", "E", "S", "M", "T", "1", "2", "3", ""};
  for (int32_t t = 0; t <= 8; ++t) EXPECT_EQ(TLancamentoDocumento::LetraTipoDetalhamento(t), tipos[t]) << t;
  EXPECT_EQ(TLancamentoDocumento::LetraTipoDetalhamento(-1), "");
}

}  // namespace
