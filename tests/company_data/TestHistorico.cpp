// The history a document names, its standard booking and detail lines, loaded
// on demand from HIST.PD, LCPD.PD and LPDTVC.PD.
#include "ApoioDadosBase.h"

namespace {

using namespace apoio_dados;
namespace H = leiaute_hist;
namespace L = leiaute_lcpd;

// Each test starts with a loaded company. It writes HIST.PD in the base folder and LCPD.PD and
// LPDTVC.PD in the company's folder, asks dados_ for a history by code, then checks the history,
// its standard booking and the messages left in lista_. The files are written after Carregar
// because CarregaHistorico reads them only when it is called.
class Historico : public TesteDadosBase {
 public:
  // The base part runs first and the company is written before Carregar, which has to find it. A
  // load that does not end in kGravado stops the test here.
  void SetUp() override {
    TesteDadosBase::SetUp();
    GravarEmpresaMinima();
    ASSERT_EQ(Carregar(), resultado::kGravado);
    // Whatever the company load reported is dropped, so that a test comparing Mensagens() sees
    // only what CarregaHistorico added.
    lista_.clear();
  }
  // Every one-byte field of the history with a value of its own.
  static THistoricoKesh HistoricoCompleto(uint32_t codigo) {
    THistoricoKesh h{codigo, {}, 987654, 202312};
    // The eighteen fields get 1 to 18 in list order, from kGrupo 1 to kDiferencialAliquota 18. The
    // table of getters in the test below counts on this order, so a field inserted here shifts the
    // expected values after it. Starting at 1 keeps a field that was not read, and stays 0, from
    // passing.
    uint8_t valor = 1;
    for (const TCampoU8& c :
         {H::kGrupo, H::kPisCofins, H::kCreditoPisCofins, H::kCsll, H::kConfiguraIrpjCsll, H::kIrpj, H::kIss,
          H::kExclusivoIss, H::kDeducoesSimples, H::kSubstituicaoSimplesNacional, H::kExclusaoDiefDime,
          H::kInformaMunicipio, H::kIcmsSubstituto, H::kDetalhamentoItens, H::kRetencoes,
          H::kDesmembramentoContabil, H::kIcmsSubstituido, H::kDiferencialAliquota})
      h.bytes.emplace_back(c, valor++);
    // These two getters are signed. Read as unsigned, the bytes would come back as 255 and 254 and
    // the comparisons with -1 and -2 would fail.
    h.bytes.emplace_back(H::kClasse, 0xFF);                  // signed: -1
    h.bytes.emplace_back(H::kSubstituicaoTributaria, 0xFE);  // signed: -2
    return h;
  }
};

// Callers get an object rather than a null pointer even before any load, with a booking inside it
// that is marked as not loaded.
TEST_F(Historico, AntesDaPrimeiraCargaUmHistoricoVazio) {
  THistorico* h = dados_->GetHistorico();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->GetCodigo(), 0);
  EXPECT_FALSE(dados_->GetHistoricoCarregado());
  ASSERT_NE(h->GetLancamentoPadrao(), nullptr);
  EXPECT_EQ(h->GetLancamentoPadrao()->GetCarregado(), 0);
  // With no detail lines at all, index 0 gives 0 instead of throwing. Once there are lines, an
  // index past them throws, as the next test shows.
  EXPECT_EQ(h->GetDetalhe(0), 0);
}

// One full load over the three files: the bytes come from HIST.PD, the accounts and operation type
// from LCPD.PD, and the detail lines from LPDTVC.PD through the position of the booking in its
// file.
TEST_F(Historico, CamposDoHistoricoELancamentoDoTerceiroRegistro) {
  // The two histories differ only in their code, and the wanted one is second, so the search has
  // to pass over the first.
  kesh_.GravarHistoricos(Base(), {HistoricoCompleto(11), HistoricoCompleto(12)});
  std::vector<std::pair<TCampoU32, uint32_t>> contas;
  // The forty accounts get 1000 to 1039 in list order, and the getters table further down repeats
  // that order. Two accounts swapped in the layout or in a getter therefore show up as wrong
  // numbers.
  uint32_t conta = 1000;
  for (const TCampoU32& c :
       {L::kDebitoValorContabil, L::kCreditoValorContabil, L::kDebitoEntrada, L::kCreditoEntrada, L::kDebitoIcms,
        L::kCreditoIcms, L::kDebitoIpi, L::kCreditoIpi, L::kDebitoIss, L::kCreditoIss, L::kDebitoIcmsSubstituto,
        L::kCreditoIcmsSubstituto, L::kDebitoDiferencialAliquota, L::kCreditoDiferencialAliquota,
        L::kCreditoIcms2, L::kCreditoIcms3, L::kCreditoIcms4, L::kDebitoRetencaoIrf, L::kCreditoRetencaoIrf,
        L::kDebitoRetencaoInss, L::kCreditoRetencaoInss, L::kDebitoRetencaoIss, L::kCreditoRetencaoIss,
        L::kCreditoBaseIss, L::kDebitoRetencaoCsll, L::kCreditoRetencaoCsll, L::kDebitoRetencaoCofins,
        L::kCreditoRetencaoCofins, L::kDebitoRetencaoPis, L::kCreditoRetencaoPis, L::kDebitoAjusteTipo0,
        L::kCreditoAjusteTipo0, L::kDebitoAjusteTipo11, L::kCreditoAjusteTipo11, L::kDebitoSpedSaida,
        L::kCreditoSpedSaida, L::kDebitoSped, L::kCreditoSped, L::kDebitoSemParticipante,
        L::kCreditoSemParticipante})
    contas.emplace_back(c, conta++);
  // Booking 12 is the third record on purpose: its position, not its code, is what the detail
  // lines refer to. The records for 11 and 99 carry no accounts, so reading one of them by mistake
  // gives zeros.
  kesh_.GravarLancamentos(Empresa(), {{11, 1, {}}, {99, 1, {}}, {12, 1, contas}});
  kesh_.GravarDetalhes(Empresa(), {{3, 501, 601}, {1, 502, 602}, {3, 503, 603}, {30, 504, 604}});

  ASSERT_TRUE(dados_->CarregaHistorico(12));
  EXPECT_TRUE(dados_->GetHistoricoCarregado());
  EXPECT_TRUE(Mensagens().empty());
  const THistorico& h = *dados_->GetHistorico();
  EXPECT_EQ(h.GetCodigo(), 12);
  // GetTipoOperacao is the odd one in this table: its 1 comes from the booking record written
  // above, not from HIST.PD.
  const std::pair<uint8_t (THistorico::*)() const, int> bytes[] = {
      {&THistorico::GetGrupo, 1},
      {&THistorico::GetPisCofins, 2},
      {&THistorico::GetCreditoPisCofins, 3},
      {&THistorico::GetCsll, 4},
      {&THistorico::GetConfiguraIrpjCsll, 5},
      {&THistorico::GetIrpj, 6},
      {&THistorico::GetIss, 7},
      {&THistorico::GetExclusivoIss, 8},
      {&THistorico::GetDeducoesSimples, 9},
      {&THistorico::GetSubstituicaoSimplesNacional, 10},
      {&THistorico::GetExclusaoDiefDime, 11},
      {&THistorico::GetInformaMunicipio, 12},
      {&THistorico::GetIcmsSubstituto, 13},
      {&THistorico::GetDetalhamentoItens, 14},
      {&THistorico::GetRetencoes, 15},
      {&THistorico::GetDesmembramentoContabil, 16},
      {&THistorico::GetIcmsSubstituido, 17},
      {&THistorico::GetDiferencialAliquota, 18},
      {&THistorico::GetTipoOperacao, 1},
  };
  // The expected value is printed on failure and points to the getter, except that 1 is shared by
  // GetGrupo and GetTipoOperacao.
  for (const auto& [getter, valor] : bytes) EXPECT_EQ((h.*getter)(), valor) << valor;
  EXPECT_EQ(h.GetClasse(), -1);
  EXPECT_EQ(h.GetSubstituicaoTributaria(), -2);
  EXPECT_EQ(h.GetDataInativacao(), 202312);

  // Detail lines of the third LCPD.PD record, in file order.
  ASSERT_EQ(h.GetDetalhes().size(), 2u);
  EXPECT_EQ(h.GetDetalhe(0), 601);
  EXPECT_EQ(h.GetDetalheConta(0), 501);
  EXPECT_EQ(h.GetDetalhe(1), 603);
  EXPECT_EQ(h.GetDetalheConta(1), 503);
  // The two getters have different limits. With two lines, index 2 gives 0 from GetDetalheConta
  // but throws from GetDetalhe; GetDetalheConta throws from index 3 on.
  EXPECT_EQ(h.GetDetalheConta(2), 0);
  EXPECT_THROW(h.GetDetalhe(2), EListError);
  EXPECT_THROW(h.GetDetalheConta(3), EListError);

  const TLancamentoPadrao& lp = *h.GetLancamentoPadrao();
  // There is one booking object, reached either through the history or through dados_, so both
  // paths see the same accounts.
  EXPECT_EQ(&lp, dados_->GetLancamentoPadrao());
  EXPECT_EQ(lp.GetCarregado(), 1);
  // The last eight rows, adjustment types 1, 2, 3 and 10, have no account in the record written
  // above, so their getters stay at 0.
  const std::pair<uint32_t (TLancamentoPadrao::*)() const, uint32_t> getters[] = {
      {&TLancamentoPadrao::GetContaDebitoValorContabil, 1000},
      {&TLancamentoPadrao::GetContaCreditoValorContabil, 1001},
      {&TLancamentoPadrao::GetContaDebitoEntrada, 1002},
      {&TLancamentoPadrao::GetContaCreditoEntrada, 1003},
      {&TLancamentoPadrao::GetContaDebitoIcms, 1004},
      {&TLancamentoPadrao::GetContaCreditoIcms, 1005},
      {&TLancamentoPadrao::GetContaDebitoIpi, 1006},
      {&TLancamentoPadrao::GetContaCreditoIpi, 1007},
      {&TLancamentoPadrao::GetContaDebitoIss, 1008},
      {&TLancamentoPadrao::GetContaCreditoIss, 1009},
      {&TLancamentoPadrao::GetContaDebitoIcmsSubstituto, 1010},
      {&TLancamentoPadrao::GetContaCreditoIcmsSubstituto, 1011},
      {&TLancamentoPadrao::GetContaDebitoDiferencialAliquota, 1012},
      {&TLancamentoPadrao::GetContaCreditoDiferencialAliquota, 1013},
      {&TLancamentoPadrao::GetContaCreditoIcms2, 1014},
      {&TLancamentoPadrao::GetContaCreditoIcms3, 1015},
      {&TLancamentoPadrao::GetContaCreditoIcms4, 1016},
      {&TLancamentoPadrao::GetContaDebitoRetencaoIrf, 1017},
      {&TLancamentoPadrao::GetContaCreditoRetencaoIrf, 1018},
      {&TLancamentoPadrao::GetContaDebitoRetencaoInss, 1019},
      {&TLancamentoPadrao::GetContaCreditoRetencaoInss, 1020},
      {&TLancamentoPadrao::GetContaDebitoRetencaoIss, 1021},
      {&TLancamentoPadrao::GetContaCreditoRetencaoIss, 1022},
      {&TLancamentoPadrao::GetContaCreditoBaseIss, 1023},
      {&TLancamentoPadrao::GetContaDebitoRetencaoCsll, 1024},
      {&TLancamentoPadrao::GetContaCreditoRetencaoCsll, 1025},
      {&TLancamentoPadrao::GetContaDebitoRetencaoCofins, 1026},
      {&TLancamentoPadrao::GetContaCreditoRetencaoCofins, 1027},
      {&TLancamentoPadrao::GetContaDebitoRetencaoPis, 1028},
      {&TLancamentoPadrao::GetContaCreditoRetencaoPis, 1029},
      {&TLancamentoPadrao::GetContaDebitoAjusteTipo0, 1030},
      {&TLancamentoPadrao::GetContaCreditoAjusteTipo0, 1031},
      {&TLancamentoPadrao::GetContaDebitoAjusteTipo11, 1032},
      {&TLancamentoPadrao::GetContaCreditoAjusteTipo11, 1033},
      {&TLancamentoPadrao::GetContaDebitoSpedSaida, 1034},
      {&TLancamentoPadrao::GetContaCreditoSpedSaida, 1035},
      {&TLancamentoPadrao::GetContaDebitoSped, 1036},
      {&TLancamentoPadrao::GetContaCreditoSped, 1037},
      {&TLancamentoPadrao::GetContaDebitoSemParticipante, 1038},
      {&TLancamentoPadrao::GetContaCreditoSemParticipante, 1039},
      {&TLancamentoPadrao::GetContaDebitoAjusteTipo1, 0},
      {&TLancamentoPadrao::GetContaCreditoAjusteTipo1, 0},
      {&TLancamentoPadrao::GetContaDebitoAjusteTipo2, 0},
      {&TLancamentoPadrao::GetContaCreditoAjusteTipo2, 0},
      {&TLancamentoPadrao::GetContaDebitoAjusteTipo3, 0},
      {&TLancamentoPadrao::GetContaCreditoAjusteTipo3, 0},
      {&TLancamentoPadrao::GetContaDebitoAjusteTipo10, 0},
      {&TLancamentoPadrao::GetContaCreditoAjusteTipo10, 0},
  };
  for (const auto& [getter, valor] : getters) EXPECT_EQ((lp.*getter)(), valor) << valor;
  // Retention accounts by kind and side (1 debit).
  const std::tuple<int32_t, int32_t, uint32_t> retencoes[] = {
      {0, 1, 1017}, {0, 2, 1018}, {1, 1, 1019}, {2, 0, 1022}, {3, 1, 1024}, {30, 1, 1024},
      {4, 2, 1027}, {5, 1, 1028}, {6, 1, 1010}, {6, 2, 1011}, {7, 1, 0},    {-1, 1, 0}};
  // Side 1 picks the debit account; the rows with 2 and with 0 both give the credit one, as in
  // kind 2 with side 0, which gives 1022. Kinds 3 and 30 share the CSLL accounts, kind 6 uses the
  // substituted ICMS ones, and unknown kinds such as 7 and -1 give 0.
  for (const auto& [tipo, lado, valor] : retencoes) EXPECT_EQ(lp.ContaRetencao(tipo, lado), valor) << tipo;
  EXPECT_TRUE(lp.TemCodificacaoContabil());
}

// No file is read here. Accounts for IRF retention, SPED and entry do not count as accounting
// codes by themselves; the first main account set turns the answer to true.
TEST_F(Historico, CodificacaoContabilSoPelasContasPrincipais) {
  TLancamentoPadrao lp;
  lp.SetContaDebitoRetencaoIrf(1);
  lp.SetContaCreditoSped(2);
  lp.SetContaDebitoEntrada(3);
  EXPECT_FALSE(lp.TemCodificacaoContabil());
  lp.SetContaCreditoIcmsSubstituto(4);
  EXPECT_TRUE(lp.TemCodificacaoContabil());
}

TEST_F(Historico, TipoDeOperacaoDoisLidoComoZero) {
  kesh_.GravarHistoricos(Base(), {HistoricoCompleto(5)});
  // The same dados_ loads history 5 four times while LCPD.PD is rewritten between loads, so each
  // round also needs the new record to be seen. Only a stored 2 changes on reading; 0, 1 and 3
  // come back as they are.
  for (const auto& [guardado, lido] : {std::pair<uint8_t, uint8_t>{2, 0}, {1, 1}, {0, 0}, {3, 3}}) {
    kesh_.GravarLancamentos(Empresa(), {{5, guardado, {}}});
    ASSERT_TRUE(dados_->CarregaHistorico(5));
    // The cast makes the label a number; a uint8_t would be printed as a character.
    EXPECT_EQ(dados_->GetHistorico()->GetTipoOperacao(), lido) << int(guardado);
  }
}

// A standard booking that is not found brings nothing of another record.
TEST_F(Historico, SemLancamentoPadraoNadaDeOutroRegistro) {
  kesh_.GravarHistoricos(Base(), {HistoricoCompleto(7)});
  // Lines exist for positions 1, 2 and 3. The file below holds two bookings, so this covers each
  // of them and also the position just after the last, where a failed search could end.
  kesh_.GravarDetalhes(Empresa(), {{1, 11, 12}, {2, 21, 22}, {3, 31, 32}});
  struct Caso {
    const char* nome;
    bool comArquivo;
    TMensagens mensagens;
  };
  // A missing record is silent, while a missing file leaves a message of kind 0. Neither makes the
  // load fail.
  const Caso casos[] = {
      {"sem o registro", true, {}},
      {"sem LCPD.PD", false, {{0, "Cadastro de 'Lançamento Padrão' não encontrado no KESH"}}},
  };
  for (const auto& c : casos) {
    lista_.clear();
    // Takes away the file the case before wrote. Removing a file that is not there is no error, so
    // the line suits both cases.
    std::filesystem::remove(kesh_.Pasta(Empresa()) + "LCPD.PD");
    if (c.comArquivo) kesh_.GravarLancamentos(Empresa(), {{8, 1, {{L::kDebitoIcms, 44}}}, {9, 1, {}}});
    ASSERT_TRUE(dados_->CarregaHistorico(7)) << c.nome;
    EXPECT_EQ(Mensagens(), c.mensagens) << c.nome;
    const THistorico& h = *dados_->GetHistorico();
    EXPECT_EQ(h.GetCodigo(), 7) << c.nome;
    EXPECT_EQ(h.GetTipoOperacao(), 0) << c.nome;
    EXPECT_TRUE(h.GetDetalhes().empty()) << c.nome;
    EXPECT_EQ(h.GetLancamentoPadrao()->GetCarregado(), 0) << c.nome;
    // The 44 belongs to booking 8 and would appear here if the last record read were kept after a
    // failed search.
    EXPECT_EQ(h.GetLancamentoPadrao()->GetContaDebitoIcms(), 0u) << c.nome;
  }
}

TEST_F(Historico, HistoricoQueNaoCarrega) {
  // No HIST.PD at all.
  EXPECT_FALSE(dados_->CarregaHistorico(3));
  // The booking's message comes first and has kind 0, the history's follows with kind 1. The order
  // is part of the comparison.
  EXPECT_EQ(Mensagens(), (TMensagens{{0, "Cadastro de 'Lançamento Padrão' não encontrado no KESH"},
                                     {1, "Cadastro de 'Histórico' não encontrado no KESH"}}));

  kesh_.GravarHistoricos(Base(), {HistoricoCompleto(3)});
  kesh_.GravarLancamentos(Empresa(), {{3, 1, {}}});
  // A successful load of history 3 comes first, so that the failing one for 4 has an earlier
  // history to leave in place.
  ASSERT_TRUE(dados_->CarregaHistorico(3));
  lista_.clear();
  EXPECT_FALSE(dados_->CarregaHistorico(4));
  EXPECT_EQ(Mensagens(), (TMensagens{{1, "'Historico' não encontrado no KESH. Histórico: 4"}}));
  // The earlier history stays, no longer marked as loaded.
  EXPECT_FALSE(dados_->GetHistoricoCarregado());
  EXPECT_EQ(dados_->GetHistorico()->GetCodigo(), 3);
}

TEST_F(Historico, CodigoComparadoNosDezesseisBitsBaixos) {
  // 70000 keeps four digits as the history code (7000); the standard booking
  // is taken when its low 16 bits match the code's.
  kesh_.GravarHistoricos(Base(), {HistoricoCompleto(70000)});
  kesh_.GravarLancamentos(Empresa(), {{70000, 1, {{L::kDebitoIcms, 9}}}});
  ASSERT_TRUE(dados_->CarregaHistorico(70000));
  EXPECT_EQ(dados_->GetHistorico()->GetCodigo(), 7000);
  // 70000 is 65536 + 4464, so the booking's low 16 bits are 4464. The history code was cut to
  // 7000, the two differ, and the booking is not taken even though both files hold 70000.
  EXPECT_EQ(dados_->GetLancamentoPadrao()->GetCarregado(), 0);
  EXPECT_EQ(dados_->GetHistorico()->GetDetalhes().size(), 0u);

  // The copy test of PreencheLancamentoPadrao by itself.
  std::array<uint8_t, L::kTamanho> registro{};
  // 65536 + 7000 has 7000 in its low 16 bits, so this record matches history 7000 although the
  // full numbers differ.
  TImagemRegistro(registro.data(), registro.size()).U32(L::kHistorico, 0x10000 + 7000);
  TImagemRegistro(registro.data(), registro.size()).U32(L::kDebitoIcms, 9);
  THistorico h;
  h.SetCodigo("7000");
  // The raw record is handed over directly, without the search in the file, so only the comparison
  // and the copy are at work.
  dados_->PreencheLancamentoPadrao(h, registro.data());
  EXPECT_EQ(h.GetLancamentoPadrao()->GetCarregado(), 1);
  EXPECT_EQ(h.GetLancamentoPadrao()->GetContaDebitoIcms(), 9u);
}

}  // namespace
