// A register's fields keep their values as views of the register's line: the
// value loaded from the line is the one SetValor would store, and it outlives
// the caller's line and later reads of other lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Periodo1.h"
#include "TReg1.h"

namespace {

// What a field shows after loading and validating, gathered so that two ways of loading can be
// compared piece by piece.
struct TResultado {
  std::string valor;
  std::vector<std::string> mensagens;
  bool erro;
  // A copy of the period the field was given by address, so that a date written into it is
  // compared as well.
  TPeriodo periodo;
};

TResultado validar(TCampo& campo, const TPeriodo& periodo) {
  TListaMensagens lista;
  campo.Validar(lista);
  // The value and the mark are read after Validar has run, so a change made by the validation
  // counts too.
  TResultado r{campo.GetValor(), {}, campo.GetErro(), periodo};
  for (const auto& m : lista) r.mensagens.push_back(m->GetMensagem());
  return r;
}

TEST(ValoresDaLinha, CarregarDoTextoGuardaOQueSetValorGuarda) {
  const TDescritorCampo kinds[] = {
      texto(2, "COD_ITEM", 1, 60, Sempre, "Texto."),
      texto(3, "IND_MOV", 1, 1, Sempre, dominio(73), "Domínio."),
      texto(4, "CHV_NFE", 44, 44, Opcional, "Chave."),
      texto(5, "IDE_QV", 0, 9, Opcional, "Marca."),
      inteiro(6, "NUM_ITEM", 1, 3, Sempre, "Inteiro."),
      inteiro(7, "CST_ICMS", 3, 3, Sempre, "Aceita zero."),
      uf(8, "UF", Sempre, "Estado."),
      data(9, "DT_INI", 8, 8, Sempre, "Data do período."),
      decimal(10, "VL_ITEM", 2, 0, 255, Sempre, "Duas casas."),
      decimal(11, "QTD", 5, 0, 255, Sempre, "Cinco casas."),
      decimal(18, "VL_FORN", 0, 0, 255, Sempre, "Sem casas."),
      cnpj(12, "CNPJ", 14, 14, Opcional, "CNPJ."),
      cpf(13, "CPF", 11, 11, Opcional, "CPF."),
      cpfOuCnpj(14, "CNPJ_CPF", 11, 14, Opcional, "CPF ou CNPJ."),
      ie(15, "IE", 2, 14, Opcional, "Inscrição."),
      cep(16, "CEP", 8, 8, Opcional, "CEP."),
      fone(17, "FONE", 0, 11, Opcional, "Fone."),
  };
  // Each text goes to each kind of field, so many pairs do not fit, such as SC in a CNPJ.
  // Malformed and overlong texts must also give the same value, messages and mark by both routes.
  const std::string textos[] = {"",          "0",        "000",        "7",          "12,00",       "12,50",
                                "1,5",       "1,00000",  "0,00",       "12,0a",      ",5",          "abc",
                                "12,",       "1,,00",    "10,0,0",     "1,00,0",     "0,00000",     "-1,00",
                                "SC",        "01012024", "1/1/2024",   "31/12/2023", "32012024",    "012024",
                                "11222333000181",         "11.222.333/0001-81",     "123.456.789-09", "88010-000",
                                "88010000",  " 5 ",      "_SPED_QV_",  "ISENTO",     "(48)3333-4444",
                                std::string(44, '3'),    std::string(300, '9')};
  const std::string registro = "0000";
  for (const TDescritorCampo& d : kinds) {
    for (const std::string& t : textos) {
      // Separate periods: with a shared one, a date written by the first field would hide a
      // missing write by the second.
      TPeriodo pa, pb;
      std::unique_ptr<TCampo> a = criarCampo(d, &registro, &pa);
      std::unique_ptr<TCampo> b = criarCampo(d, &registro, &pb);
      a->SetValor(t);
      const std::string linha = "|" + t + "|";  // the text stays where the field found it
      // The view covers the text between the bars; for an empty text, substr(1, 0) is still valid
      // on "||". The string must outlive the validation below.
      b->CarregarTexto(std::string_view(linha).substr(1, t.size()));
      const TResultado ra = validar(*a, pa), rb = validar(*b, pb);
      const std::string caso = std::string(d.nome) + " \"" + t + "\"";
      EXPECT_EQ(rb.valor, ra.valor) << caso;
      EXPECT_EQ(rb.mensagens, ra.mensagens) << caso;
      EXPECT_EQ(rb.erro, ra.erro) << caso;
      EXPECT_EQ(rb.periodo.DT_INI, ra.periodo.DT_INI) << caso;
    }
  }
}

const TCabecalhoRegistro kCabecalho = {"C170", 30, 4, "C", "C100", 4, "Itens do documento."};
const TDescritorCampo kPadrao[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo C170."),
    texto(2, "COD_ITEM", 1, 60, Sempre, "Código do item."),
    decimal(3, "VL_ITEM", 2, 0, 255, Sempre, "Valor do item."),
    texto(4, "DESCR_COMPL", 0, 255, Opcional, "Descrição complementar."),
};
const TDescritorCampo kExtras[] = {
    texto(1000, "IDE_QV", 0, 9, Opcional, "Marca."),
    texto(1001, "OBS", 0, 255, Opcional, "Observação."),
};
const TLeiauteRegistro kLeiaute{kCabecalho, kPadrao, kExtras};

// Adds nothing but the base's constructors; the layout comes in through the template argument.
class RegLinha : public TRegistroLeiaute<kLeiaute> {
 public:
  using TRegistroLeiaute::TRegistroLeiaute;
};

TEST(ValoresDaLinha, ValoresSobrevivemALinhaDoChamadorEAOutraLeitura) {
  const std::string observacao(200, 'o');  // longer than any text kept inside a string
  // Held on the heap so that it can be destroyed while the register lives on; a value still
  // pointing into it would then dangle.
  auto linha = std::make_unique<std::string>("|C170|ITEM-1|10,00|" + std::string(80, 'd') + "|_SPED_QV_|" +
                                             observacao + "|");
  TPeriodo p;
  RegLinha r(*linha, &p, 7);
  linha.reset();  // the register holds its own copy of the line
  EXPECT_EQ(r.GetCampo(1)->GetValor(), "ITEM-1");
  // A decimal value is kept without its zero decimals, so 10,00 reads as 10.
  EXPECT_EQ(r.GetCampo(2)->GetValor(), "10");
  EXPECT_EQ(r.GetCampo(3)->GetValor(), std::string(80, 'd'));
  EXPECT_EQ(r.GetCampo(1001)->GetValor(), observacao);

  // A line without extension fields leaves them as they were, after the old line is gone.
  r.LerLinha("|C170|ITEM-2|5,50|");
  // This line has no third field, so the 5,50 of the previous one must go and leave the field
  // empty, whereas the extension fields keep their values.
  r.LerLinha("|C170|ITEM-3|");
  EXPECT_EQ(r.GetCampo(1)->GetValor(), "ITEM-3");
  EXPECT_EQ(r.GetCampo(2)->GetValor(), "");
  EXPECT_EQ(r.GetCampo(1000)->GetValor(), "_SPED_QV_");
  EXPECT_EQ(r.GetCampo(1001)->GetValor(), observacao);

  // A value set later is the field's own, whatever the line says.
  r.GetCampo(3)->SetValor("nova descrição");
  // The three letters are copied into a string of their own before the call, since they come from
  // the very value being replaced.
  r.GetCampo(1001)->SetValor(std::string(r.GetCampo(1001)->GetValor().substr(0, 3)));
  EXPECT_EQ(r.GetCampo(3)->GetValor(), "nova descrição");
  EXPECT_EQ(r.GetCampo(1001)->GetValor(), "ooo");
  // The line is written from the fields' present values and not from the last line read: the empty
  // amount gives two bars in a row, and the mark still comes from the first line.
  EXPECT_EQ(r.MontarLinha(true, false), "|C170|ITEM-3||nova descrição|_SPED_QV_|ooo|");
}

}  // namespace
