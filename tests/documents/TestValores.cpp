// The value records of the document model: how each member keeps its text and
// what its getter reads from it, over texts with comma and point, empty,
// over-long and non-numeric; the defaults and the conversions of the records.
#include <gtest/gtest.h>

#include <functional>

#include "TDesmContabil1.h"
#include "TDocumento1.h"
#include "TIpi1.h"
#include "TItem1.h"
#include "TItemSped1.h"
#include "TTanque1.h"
#include "TTransporte1.h"

namespace {

// A fresh record of kind T given the text through the setter, read through the getter.
template <class T, class R, class B1, class B2>
std::function<R(const std::string&)> via(void (B1::*definir)(const std::string&), R (B2::*ler)() const) {
  // Captures both member pointers by value, so the function stays valid after via returns. T is
  // named by the caller, while B1 and B2 are deduced separately because a member inherited by T
  // has the base class in its pointer type.
  return [definir, ler](const std::string& texto) {
    // A new record for every call keeps one case from leaving text behind for the next; T must be
    // default constructible.
    T registro;
    (registro.*definir)(texto);
    return (registro.*ler)();
  };
}

// One table row: R is the getter's result type, so decimals, integers and texts share the same
// shape.
template <class R>
struct Caso {
  const char* caso;
  // Usually made by via, but any function from text to R fits, such as a lambda where the getter's
  // result needs converting.
  std::function<R(const std::string&)> ler;
  std::string texto;
  R esperado;
};

// Neither mark is ever taken as a thousands separator: "1,500" and "1.500" both give 1.5. Reading
// stops at the first character that cannot continue the number, so "12,50xyz" gives 12.5, and text
// with no leading number gives 0.
TEST(Valores, DecimaisAceitamVirgulaOuPontoEGuardamOTextoInteiro) {
  const Caso<double> casos[] = {
      {"quantidade com virgula", via<TItem>(&TItem::SetQTD, &TItem::GetQTD), "1,500", 1.5},
      {"quantidade com ponto", via<TItem>(&TItem::SetQTD, &TItem::GetQTD), "1.500", 1.5},
      {"vazio", via<TItem>(&TItem::SetVL_ITEM, &TItem::GetVL_ITEM), "", 0.0},
      {"nao numerico", via<TItem>(&TItem::SetVL_ITEM, &TItem::GetVL_ITEM), "abc", 0.0},
      {"numero inicial", via<TItem>(&TItem::SetVL_ITEM, &TItem::GetVL_ITEM), "12,50xyz", 12.5},
      {"aliquota de cinco caracteres", via<TItem>(&TItem::SetALIQ_ST, &TItem::GetALIQ_ST), "18,00", 18.0},
      // Amounts keep every integer digit: 1e9 is not cut into 1e8.
      {"item acima da largura", via<TItem>(&TItem::SetVL_ITEM, &TItem::GetVL_ITEM), "1000000000,00", 1e9},
      {"frete acima da largura", via<TValoresDocumento>(&TValoresDocumento::SetVL_FRT, &TValoresDocumento::GetVL_FRT),
       "1000000000.00", 1e9},
      {"aliquota 100 ou mais", via<TIcmsST>(&TIcmsST::SetALIQ_ST, &TIcmsST::GetALIQ_ST), "123456.78", 123456.78},
      // Import files write amounts with a comma: every record reads it.
      {"outras despesas do transporte", via<TTransporte>(&TTransporte::SetVL_OUT, &TTransporte::GetVL_OUT), "12,50",
       12.5},
      {"pedagio", via<TRodoviario>(&TRodoviario::SetVL_PEDG, &TRodoviario::GetVL_PEDG), "7,25", 7.25},
      {"frete da marinha mercante", via<TAquaviario>(&TAquaviario::SetVL_FRT_MM, &TAquaviario::GetVL_FRT_MM),
       "3,5", 3.5},
      {"taxa ad valorem", via<TAereo>(&TAereo::SetVL_TX_ADV, &TAereo::GetVL_TX_ADV), "0,75", 0.75},
      {"gris", via<TMultimodal>(&TMultimodal::SetVL_GRIS, &TMultimodal::GetVL_GRIS), "10,01", 10.01},
      {"peso bruto", via<TRegMagSRF>(&TRegMagSRF::SetPESO_BRT, &TRegMagSRF::GetPESO_BRT), "1234,567", 1234.567},
      {"energia injetada", via<TFornecimento>(&TFornecimento::SetENER_INJET, &TFornecimento::GetENER_INJET),
       "150,75", 150.75},
      {"consumo", via<TFornecimentoConsolidacao>(&TFornecimentoConsolidacao::SetCONS,
                                                 &TFornecimentoConsolidacao::GetCONS),
       "99,9", 99.9},
      {"valor do bilhete", via<TBilhetePas>(&TBilhetePas::SetVL_SERV, &TBilhetePas::GetVL_SERV), "12,50", 12.5},
      {"estoque de abertura", via<TTanque>(&TTanque::SetESTQ_ABERT, &TTanque::GetESTQ_ABERT), "1500,250", 1500.25},
      {"desmembramento", via<TDesmContabil>(&TDesmContabil::SetVL_CONT, &TDesmContabil::GetVL_CONT), "250,10",
       250.10},
      {"aliquota de retencao", via<TRetencao>(&TRetencao::SetALIQ_RET, &TRetencao::GetALIQ_RET), "4,65", 4.65},
      {"parcela", via<TFaturamento>(&TFaturamento::SetVL_PARC, &TFaturamento::GetVL_PARC), "33,33", 33.33},
      {"aliquota do ISS", via<TIss>(&TIss::SetALIQ_ISS, &TIss::GetALIQ_ISS), "2,5", 2.5},
      {"servico sem mercadoria", via<TItemServ>(&TItemServ::SetVL_MAT, &TItemServ::GetVL_MAT), "8,8", 8.8},
      {"fator de conversao", via<TItemSped>(&TItemSped::SetFAT_CONV, &TItemSped::GetFAT_CONV), "12,000000", 12.0},
      // No import field reaches these two: the point-only reading stops at a comma.
      {"percentual adicional", via<TItemNormal>(&TItemNormal::SetPercentualAdicional,
                                                &TItemNormal::GetPercentualAdicional),
       "1,5", 1.0},
      {"valor adicional", via<TItemNormal>(&TItemNormal::SetValorAdicional, &TItemNormal::GetValorAdicional), "2.5",
       2.5},
  };
  // EXPECT_DOUBLE_EQ allows a few units in the last place, enough for values such as 33.33 that
  // binary cannot hold exactly.
  for (const auto& c : casos) EXPECT_DOUBLE_EQ(c.ler(c.texto), c.esperado) << c.caso;
}

// The text is first cut to the member's capacity and only then read, so a long code loses its last
// digits instead of overflowing: "1234" in NUM_ITEM gives 123. Leading zeros vanish, and a text
// that is empty or starts with a letter gives 0.
TEST(Valores, InteirosLeemOsDigitosIniciaisDoTextoCortado) {
  // Fifty digits, far beyond an int32_t. The expected 1234567 shows that seven characters are kept
  // before the conversion.
  const std::string conta50 = "1234567890" + std::string(40, '9');
  // The due date is also reordered: day, month, year "05032024" becomes 20240305, so later dates
  // compare as larger numbers. An empty date is 0.
  const Caso<int32_t> casos[] = {
      {"situacao com origem", via<TItem>(&TItem::SetCST_ICMS, &TItem::GetCST_ICMS), "060", 60},
      {"numero do item cortado", via<TItem>(&TItem::SetNUM_ITEM, &TItem::GetNUM_ITEM), "1234", 123},
      {"vazio", via<TItem>(&TItem::SetCST_PIS, &TItem::GetCST_PIS), "", 0},
      {"consignatario com letras", via<TTransporte>(&TTransporte::SetCOD_PART_CONSG,
                                                    &TTransporte::GetCOD_PART_CONSG),
       "PART01", 0},
      {"consignatario com zeros", via<TTransporte>(&TTransporte::SetCOD_PART_CONSG,
                                                   &TTransporte::GetCOD_PART_CONSG),
       "000123", 123},
      {"viagem de 12 caracteres", via<TAquaviario>(&TAquaviario::SetVIAGEM, &TAquaviario::GetVIAGEM),
       "123456789012", 12345678},
      {"conta de 50 caracteres", via<TItemSped>(&TItemSped::SetCOD_CTA, &TItemSped::GetCOD_CTA), conta50, 1234567},
      {"centro de custo", via<TDesmContabil>(&TDesmContabil::SetCEN_CUST_DEB, &TDesmContabil::GetCEN_CUST_DEB),
       "65535", 65535},
      {"tipo de medicao vazio", via<TBomba>(&TBomba::SetTIPO_MEDICAO, &TBomba::GetTIPO_MEDICAO), "", 0},
      {"vencimento", via<TFaturamento>(&TFaturamento::SetDT_VCTO, &TFaturamento::GetDT_VCTO), "05032024",
       20240305},
      {"sem vencimento", via<TFaturamento>(&TFaturamento::SetDT_VCTO, &TFaturamento::GetDT_VCTO), "", 0},
      {"situacao de dois digitos", via<TValoresDocumento>(&TValoresDocumento::SetCOD_SIT,
                                                          &TValoresDocumento::GetCOD_SIT),
       "02", 2},
      {"numero com letra inicial", via<TValoresDocumento>(&TValoresDocumento::SetNUM_DOC,
                                                          &TValoresDocumento::GetNUM_DOC),
       "A12", 0},
      {"quantidade de bilhetes", via<TBilhetePas>(&TBilhetePas::SetQTD_BILH, &TBilhetePas::GetQTD_BILH), "5", 5},
      {"indicador do navio",
       [](const std::string& t) {
         // Written out by hand to convert the getter's result. The braces refuse a narrowing
         // conversion, so the result type has to fit in an int32_t.
         TAquaviario a;
         a.SetIND_NAV(t);
         return int32_t{a.GetIND_NAV()};
       },
       "1", 1},
  };
  for (const auto& c : casos) EXPECT_EQ(c.ler(c.texto), c.esperado) << c.caso;
}

// Over-long text is cut without an error, and the capacity belongs to the record, not to the
// field's name: VEIC_ID holds 9 characters in TTransporte, 20 in TAquaviario and 40 in TAereo.
TEST(Valores, TextosGuardamOsPrimeirosCaracteresDaCapacidade) {
  // Longer than the largest capacity tested, 1000, so each use of it must be cut.
  const std::string longo(1200, 'x');
  // Some setters also change the text: UF is put in capitals and SER loses its dashes, "1-A-"
  // giving "1A". In the last row 39 letters plus "ç" fill 40 characters, though that is 41 bytes
  // in UTF-8; the cut counts characters and never splits one.
  const Caso<std::string> casos[] = {
      {"descricao do servico", via<TItemServ>(&TItemServ::SetDESCR_ITEM, &TItemServ::GetDESCR_ITEM), longo,
       std::string(44, 'x')},
      {"complemento do item", via<TItemSped>(&TItemSped::SetDESCR_COMPL, &TItemSped::GetDESCR_COMPL), longo,
       std::string(30, 'x')},
      {"veiculo do transporte", via<TTransporte>(&TTransporte::SetVEIC_ID, &TTransporte::GetVEIC_ID), "ABC1234XYZ",
       "ABC1234XY"},
      {"embarcacao", via<TAquaviario>(&TAquaviario::SetVEIC_ID, &TAquaviario::GetVEIC_ID), std::string(30, 'E'),
       std::string(20, 'E')},
      {"aeronave", via<TAereo>(&TAereo::SetVEIC_ID, &TAereo::GetVEIC_ID), std::string(45, 'A'), std::string(40, 'A')},
      {"texto complementar", via<TInformacaoComplementar>(&TInformacaoComplementar::SetTXT_COMPL,
                                                          &TInformacaoComplementar::GetTXT_COMPL),
       longo, std::string(1000, 'x')},
      {"participante de 40", via<TRendimentoPago>(&TRendimentoPago::SetCOD_PART, &TRendimentoPago::GetCOD_PART),
       std::string(40, 'P'), std::string(40, 'P')},
      {"participante de 70", via<TRendimentoPago>(&TRendimentoPago::SetCOD_PART, &TRendimentoPago::GetCOD_PART),
       std::string(70, 'P'), std::string(60, 'P')},
      {"UF do transportador", via<TRegMagSRF>(&TRegMagSRF::SetUF, &TRegMagSRF::GetUF), "sc", "SC"},
      {"serie sem tracos", via<TValoresDocumento>(&TValoresDocumento::SetSER, &TValoresDocumento::GetSER), "1-A-",
       "1A"},
      {"acentos sao um caractere", via<TDesmContabil>(&TDesmContabil::SetDESCR, &TDesmContabil::GetDESCR),
       std::string(39, 'a') + "çã", std::string(39, 'a') + "ç"},
  };
  for (const auto& c : casos) EXPECT_EQ(c.ler(c.texto), c.esperado) << c.caso;
}

// Code that fills only some members relies on these values for the rest. Most are zero or empty,
// so the ones that differ deserve care when a constructor changes.
TEST(Valores, ValoresIniciais) {
  TIpi ipi;
  for (double v : {ipi.GetVL_BC_IPI(), ipi.GetALIQ_IPI(), ipi.GetVL_IPI(), ipi.GetValorOutras(),
                   ipi.GetValorIsentas(), ipi.GetValorIcmsStRetido(), ipi.GetVL_ICMS_ST()})
    EXPECT_EQ(v, 0.0);
  TIcmsSTEnt st;
  EXPECT_EQ(st.GetALIQ_ST(), 0.0);
  EXPECT_EQ(st.GetTIP_LCTO_ICMS_ST(), 0);

  TValoresDocumento d;
  EXPECT_EQ(d.GetTipoFrete(), 0);  // IND_FRT starts as "9"
  // TIP_FAT and IND_OPER start at 1, so a document whose setters were never called does not read
  // as 0 in them.
  EXPECT_EQ(d.GetTIP_FAT(), 1);
  EXPECT_EQ(d.GetIND_OPER(), 1);
  EXPECT_EQ(d.GetIND_EMIT(), 0);
  EXPECT_EQ(d.GetAliquotaIcms(), 0.0);
  EXPECT_EQ(d.GetCodigoReservado(), "");
  EXPECT_EQ(d.GetValorReservado(), 0.0);
  EXPECT_EQ(d.GetValorDeducoesSimples(), 0.0);

  TRodoviario rodoviario;
  EXPECT_EQ(rodoviario.GetModal(), TTransporte::kModalRodoviario);
  EXPECT_EQ(rodoviario.GetCHV_CTE_REF(), "");
  EXPECT_EQ(rodoviario.GetVL_OUT(), 0.0);
  // The base class reports modal 0; each subclass supplies its own number on construction.
  EXPECT_EQ(TTransporte().GetModal(), 0);
  EXPECT_EQ(TAquaviario().GetModal(), 3);
  EXPECT_EQ(TAereo().GetModal(), 4);
  EXPECT_EQ(TMultimodal().GetModal(), 5);
  EXPECT_EQ(TTanque().GetNumeroRegistro(), 0);

  TItemSped item;
  EXPECT_EQ(item.GetValorAcrescimoItem(), 0.0);
  EXPECT_EQ(item.GetValorDeducaoItem(), 0.0);
  // Null until an entry is set, so users of this pointer have to test it first.
  EXPECT_EQ(item.GetUltimaEntrada(), nullptr);
  EXPECT_EQ(item.GetNumeroRegistro(), 0);
  EXPECT_TRUE(item.GetListaC173().empty());
}

// The conversion cannot be undone: 33, 34 and 36 all become 23, and both 20 and 22 become 21. Keep
// the original code wherever it may be needed again.
TEST(Valores, EnquadramentoPisCofinsNaNumeracaoDosArquivos) {
  // Covers the swapped pairs 18 with 19 and 20 with 21, codes that pass through unchanged such as
  // 24, 32 and 66, and a negative code, where -3 gives -2.
  const std::pair<int32_t, int32_t> casos[] = {
      {0, 0},   {1, 2},   {-3, -2}, {18, 19}, {19, 18}, {20, 21}, {21, 20}, {22, 21}, {23, 22}, {24, 24},
      {32, 32}, {33, 23}, {34, 23}, {35, 63}, {36, 23}, {37, 37}, {40, 33}, {53, 46}, {54, 54}, {60, 33},
      {61, 35}, {62, 37}, {63, 39}, {64, 41}, {65, 43}, {66, 66}};
  for (auto [codigo, esperado] : casos) EXPECT_EQ(TItem::ConverterEnquadramento(codigo), esperado) << codigo;

  // The record stores the code as given and converts only when the getter is passed true, so both
  // numberings stay available from one member.
  TItemNormal normal;
  EXPECT_EQ(normal.GetENQ_PIS_COFINS(false), 0);
  normal.SetENQ_PIS_COFINS("19");
  EXPECT_EQ(normal.GetENQ_PIS_COFINS(false), 19);
  EXPECT_EQ(normal.GetENQ_PIS_COFINS(true), 18);

  // TItemSped holds three codes set independently. Each is given its own check so that a setter
  // writing into another's member shows up: 60 stays 60 or converts to 33, while the copy's 21
  // converts to 20.
  TItemSped sped;
  sped.SetENQ_PIS_COFINS("60");
  sped.SetEnquadramentoPisCofins("60");
  sped.SetEnquadramentoPisCofinsCopia("21");
  EXPECT_EQ(sped.GetENQ_PIS_COFINS(), 60);
  EXPECT_EQ(sped.GetEnquadramentoPisCofins(true), 33);
  EXPECT_EQ(sped.GetEnquadramentoPisCofins(false), 60);
  EXPECT_EQ(sped.GetEnquadramentoPisCofinsCopia(true), 20);
}

// Without the origin, "060" gives "60" and a text that is already two digits stays whole. "0600"
// also gives "60", not its last two digits "00", because the fourth character does not count.
TEST(Valores, TributacaoIcmsSemOuComOrigem) {
  const struct {
    const char* cst;
    // True asks for the code with its origin digit, exactly as "060" was given.
    bool completo;
    const char* esperado;
  } casos[] = {{"060", false, "60"}, {"60", false, "60"}, {"060", true, "060"}, {"", false, ""}, {"0600", false, "60"}};
  for (const auto& c : casos) {
    TItemSped item;
    item.SetCST_ICMS(c.cst);
    EXPECT_EQ(item.GetTributacaoIcms(c.completo), c.esperado) << c.cst << " " << c.completo;
  }
}

// The item code must outlive Inicializar, so a caller that needs a blank item has to create a new
// one instead of calling it.
TEST(Valores, InicializarDeUmItemLimpaSoOQueASubclasseAcrescenta) {
  TItemNormal normal;
  normal.SetCOD_ITEM("A1");
  normal.SetCST_PREP("10");
  normal.SetTIP_PROD_PIS_COFINS("7");
  normal.Inicializar();
  EXPECT_EQ(normal.GetCOD_ITEM(), "A1");
  EXPECT_EQ(normal.GetCST_PREP(), 0);
  EXPECT_EQ(normal.GetTIP_PROD_PIS_COFINS(), 0);

  TItemSped sped;
  sped.SetCOD_ITEM("B2");
  sped.SetCFOP("5102");
  sped.SetNumeroRegistro(42);
  // A null entry is enough here: the list only has to be non-empty beforehand for the later check
  // to mean something.
  sped.AdicionarC197(nullptr);
  TItem& base = sped;
  base.Inicializar();  // through the base, as the documents call it
  EXPECT_EQ(sped.GetCOD_ITEM(), "B2");
  // CFOP and the C197 list are cleared although the call went through TItem&, so Inicializar must
  // stay virtual.
  EXPECT_EQ(sped.GetCFOP(), 0);
  EXPECT_TRUE(sped.GetListaC197().empty());
}

// The rate is (VL_ICMS_ST + valor) x 100 / VL_BC_ICMS_ST: (80 + 100) x 100 / 1000 = 18. A base of
// 0,0099 counts as none, which avoids the division. The result has no ceiling: 20 over a base of
// 10 gives 200.
TEST(Valores, AliquotaDoIcmsStIncluiOValorDado) {
  const struct {
    const char* base;
    const char* icms;
    double valor;
    double esperado;
  } casos[] = {
      {"1000,00", "80,00", 100.0, 18.0},
      {"0,0099", "80,00", 100.0, 7.5},  // no base: the rate stays as it was
      {"", "", 100.0, 7.5},
      {"10,00", "20,00", 0.0, 200.0},
  };
  for (const auto& c : casos) {
    TIcmsST st;
    // A starting rate other than 0 tells "left as it was" apart from "set to zero".
    st.SetALIQ_ST("7,50");
    st.SetVL_BC_ICMS_ST(c.base);
    st.SetVL_ICMS_ST(c.icms);
    // Works on the base and tax already stored, so both setters must come before it.
    st.CalcularAliquota(c.valor);
    EXPECT_DOUBLE_EQ(st.GetALIQ_ST(), c.esperado) << c.base;
  }
}

// These codes are mapped, not copied, and the mappings are irregular: freight "2" becomes 4, and
// situations "01" and "02" change places as 2 and 1.
TEST(Valores, CodigosDoDocumentoNaNumeracaoDosLancamentos) {
  // Empty text behaves like "0" and gives 1, whereas "9" and the unlisted "5" give 0. An unset
  // indicator and an empty one therefore differ, since the member starts as "9".
  const std::pair<const char*, int32_t> fretes[] = {{"0", 1}, {"1", 2}, {"2", 4}, {"3", 5},
                                                    {"4", 6}, {"9", 0}, {"5", 0}, {"", 1}};
  for (auto [indicador, tipo] : fretes) {
    TValoresDocumento d;
    d.SetIND_FRT(indicador);
    EXPECT_EQ(d.GetTipoFrete(), tipo) << indicador;
  }
  const std::pair<const char*, int32_t> situacoes[] = {{"00", 0}, {"01", 2}, {"02", 1}, {"03", 3}, {"08", 8}};
  for (auto [situacao, codigo] : situacoes) {
    TValoresDocumento d;
    d.SetCOD_SIT(situacao);
    EXPECT_EQ(d.GetCodigoSituacao(), codigo) << situacao;
  }
  // Stricter than the other integers: the whole text must be a number, so "12A" gives 0 and not
  // its leading digits.
  const std::pair<const char*, int32_t> finalidades[] = {{"1", 1}, {"12A", 0}, {"", 0}, {"x", 0}};
  for (auto [texto, valor] : finalidades) {
    TValoresDocumento d;
    d.SetFIN_DOCe(texto);
    EXPECT_EQ(d.GetFIN_DOCe(), valor) << texto;
  }
  TValoresDocumento d;
  d.SetDT_DOC("05032024");
  // True gives year, month, day as one number. False reads the text as it stands, so "05032024"
  // loses its leading zero and becomes 5032024.
  EXPECT_EQ(d.GetDT_DOC(true), 20240305);
  EXPECT_EQ(d.GetDT_DOC(false), 5032024);
}

// Only decimals may be dropped to fit. "123.456" in 5 characters becomes "123.4"; in 4 the cut
// would end on the point, which goes too, leaving "123". Ten integer digits do not fit in 9, so
// the function refuses, and a minus sign takes up a place: "-1234" does not fit in 4.
TEST(Valores, TextoNumericoCabeNaLarguraDoRegistroSemPerderInteiros) {
  const struct {
    const char* texto;
    size_t largura;
    // The expected return value; when false, the saida column is not compared.
    bool cabe;
    const char* saida;
  } casos[] = {
      {"1000000000.00", 9, false, ""}, {"1000000000.00", 10, true, "1000000000"}, {"123.456", 5, true, "123.4"},
      {"123.456", 4, true, "123"},     {"12,50", 12, true, "12,50"},              {"12345", 5, true, "12345"},
      {"-1234", 4, false, ""},         {"", 3, true, ""},
  };
  for (const auto& c : casos) {
    // The marker is a text the function would not produce from these cases, so finding it
    // afterwards proves that a refusal leaves the caller's string untouched.
    std::string saida = "?";
    EXPECT_EQ(textoNumericoNaLargura(c.texto, c.largura, saida), c.cabe) << c.texto << " em " << c.largura;
    if (c.cabe) EXPECT_EQ(saida, c.saida) << c.texto;
    else EXPECT_EQ(saida, "?") << c.texto;
  }
}

}  // namespace
