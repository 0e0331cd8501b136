/*
 * Exercises the common register base through small subclasses whose layouts are tables in the
 * code: a line is split at the bars, its pieces are loaded into fields, the fields are validated
 * into a message list, and a line is written back. Error marks sit on the register and on its
 * fields, and the tests follow how they are set and cleared together. Two catch-all registers, for
 * unknown and for ignored lines, keep the whole line in their first field.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TReg1.h"
#include "TRegistroIgnorado1.h"

namespace {

const TCabecalhoRegistro kCab0190 = {"0190", 7, 3, "0", "0001", 3, "Identificação das unidades de medida."};
const TDescritorCampo kCampos0190[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Texto fixo contendo 0190."},
    {2, "UNID", TTipoCampo::Alfa, 0, 1, 6, 0, 0, "", 0, "Código da unidade de medida."},
    {3, "DESCR", TTipoCampo::Alfa, 0, 1, 101, 1, 0, "", 0, "Descrição da unidade de medida."},
};

class Reg0190 : public TReg {
 public:
  Reg0190(const std::string& linha, TPeriodo* periodo, int32_t numero)
      : TReg(kCab0190, kCampos0190, std::size(kCampos0190), linha, periodo, numero) {}
  using TReg::AdicionarErro;
};

// 13 standard fields and 10 extension fields, the first IDE_QV.
const TCabecalhoRegistro kCabExtra = {"C170", 30, 4, "C", "C100", 13, "Itens do documento."};
std::vector<TDescritorCampo> camposPadrao() {
  // A deque does not move its elements when it grows at the end. A vector would move the strings
  // on reallocation and could leave the c_str() pointers already stored in the rows dangling.
  static std::deque<std::string> nomes;  // keeps the name pointers valid
  std::vector<TDescritorCampo> v;
  for (int i = 1; i <= 13; ++i) {
    const std::string numero = std::to_string(i);
    nomes.push_back("P" + numero);
    v.push_back({i, nomes.back().c_str(), TTipoCampo::Alfa, 0, 0, 60, 3, 0, "", 0, "Padrão."});
  }
  return v;
}
std::vector<TDescritorCampo> camposExtras() {
  static std::deque<std::string> nomes;  // keeps the name pointers valid
  std::vector<TDescritorCampo> v;
  for (int i = 0; i < 10; ++i) {
    const std::string numero = std::to_string(i);
    nomes.push_back(i == 0 ? "IDE_QV" : "E" + numero);
    // Extension fields are numbered from 1000, apart from the standard 1 to 13, and GetCampo
    // accepts that number.
    v.push_back({1000 + i, nomes.back().c_str(), TTipoCampo::Alfa, 0, 0, 60, 3, 0, "", 0, "Extra."});
  }
  return v;
}

class RegExtra : public TReg {
 public:
  // The base loads the 13 standard fields first; the extension fields are then appended from the
  // same line, which puts the first of them at position 13. No period is given, and 4 is the line
  // number.
  explicit RegExtra(const std::string& linha) : TReg(kCabExtra, padrao().data(), padrao().size(), linha, nullptr, 4) {
    AdicionarCamposExtras(extras().data(), extras().size(), linha);
  }
  static const std::vector<TDescritorCampo>& padrao() {
    static auto v = camposPadrao();
    return v;
  }
  static const std::vector<TDescritorCampo>& extras() {
    static auto v = camposExtras();
    return v;
  }
};

std::string linhaPadrao(int extras) {
  std::string l = "|C170";
  for (int i = 2; i <= 13; ++i) l += "|v" + std::to_string(i);
  // The spaces around each extension value are there to show trimming: " x1 " must load as "x1".
  for (int i = 0; i < extras; ++i) l += "| x" + std::to_string(i) + " ";
  return l + "|";
}

// Each bar ends a piece, so a line that starts with a bar has an empty piece at index 0 and the
// register code at index 1. Text after the last bar counts only if there is some, so the closing
// bar may be missing without changing the result.
TEST(TReg, SepararLinha) {
  using V = TPedacos;
  EXPECT_EQ(TReg::SepararLinha(""), V{});
  EXPECT_EQ(TReg::SepararLinha("|0190|UN|Unidade|"), (V{"", "0190", "UN", "Unidade"}));
  EXPECT_EQ(TReg::SepararLinha("|0190|UN|Unidade"), (V{"", "0190", "UN", "Unidade"}));
  EXPECT_EQ(TReg::SepararLinha("|0190||x||"), (V{"", "0190", "", "x", ""}));
}

// Every bar position in lines of every length up to a few words, against a
// plain split, with the bytes next to a bar in value ('{', '}') and high bytes.
TEST(TReg, SepararLinhaEmTodaPosicao) {
  auto simples = [](const std::string& linha) {
    TPedacos v;
    std::string pedaco;
    for (char c : linha) {
      if (c == '|') {
        v.push_back(pedaco);
        pedaco.clear();
      } else {
        pedaco += c;
      }
    }
    if (!pedaco.empty()) v.push_back(pedaco);
    return v;
  };
  // A bar is 0x7C. The fillers include its neighbours 0x7B and 0x7D and also 0xFC, the bar with
  // its top bit set, which a search working on several bytes at once could take for a bar.
  const std::string enchimentos[] = {"a", "}", "{", "\xFC", "\x7D\x7B"};
  for (size_t tamanho = 0; tamanho <= 27; ++tamanho)
    for (const std::string& enchimento : enchimentos)
      for (uint32_t semente = 0; semente < 40; ++semente) {
        std::string linha;
        // The bars are placed by a generator started from seed and length, with unsigned
        // arithmetic that wraps, so each run tests the same lines.
        uint32_t x = semente * 2654435761u + static_cast<uint32_t>(tamanho);
        for (size_t i = 0; i < tamanho; ++i) {
          x = x * 1103515245u + 12345u;
          linha += (x >> 16) % 3 == 0 ? '|' : enchimento[i % enchimento.size()];
        }
        ASSERT_EQ(TReg::SepararLinha(linha), simples(linha)) << tamanho << " " << semente;
      }
  const std::string barras(19, '|');
  EXPECT_EQ(TReg::SepararLinha(barras), TPedacos(19, ""));
  EXPECT_EQ(TReg::SepararLinha("|C170|12345678|" + std::string(9, 'x')),
            (TPedacos{"", "C170", "12345678", std::string(9, 'x')}));
}

// Standard fields are kept as read: surrounding spaces stay, fields the line does not reach are
// empty, and an empty line leaves even REG empty instead of taking 0190 from the header.
TEST(TReg, CarregaValoresComoEstaoEFaltantesVazios) {
  TPeriodo p;
  Reg0190 curta("|0190|UN|", &p, 5);
  EXPECT_EQ(curta.GetCampo(0)->GetValor(), "0190");
  EXPECT_EQ(curta.GetCampo(1)->GetValor(), "UN");
  EXPECT_EQ(curta.GetCampo(2)->GetValor(), "");
  Reg0190 brancos("|0190|| Uni |", &p, 5);
  EXPECT_EQ(brancos.GetCampo(1)->GetValor(), "");
  EXPECT_EQ(brancos.GetCampo(2)->GetValor(), " Uni ");
  EXPECT_EQ(brancos.GetCampo(1)->GetRegistro(), "0190");
  Reg0190 vazia("", &p, 9);
  EXPECT_EQ(vazia.GetNumeroLinha(), 9);
  EXPECT_EQ(vazia.GetCampo(0)->GetValor(), "");
}

TEST(TReg, RequeridoConformeIndicadorDeOperacao) {
  TPeriodo p;
  Reg0190 r("|0190|UN|", &p, 5);
  // Field 2 has obligation code 0, field 3 code 1.
  const std::pair<int, std::pair<bool, bool>> casos[] = {
      {0, {true, true}}, {1, {true, false}}, {2, {true, true}}, {5, {false, false}}, {-1, {false, false}}};
  // Code 0 is required under operations 0, 1 and 2, code 1 under 0 and 2 but not 1. Under 5 or -1
  // neither field is required.
  for (auto [ind, esperado] : casos) {
    r.SetIND_OPER(ind);
    EXPECT_EQ(r.CampoObrigatorio(1), esperado.first) << ind;
    EXPECT_EQ(r.CampoObrigatorio(2), esperado.second) << ind;
  }
  // Under operation 0 the line lacks just the required DESCR, so one message is expected, for
  // field number 3, which is position 2.
  r.SetIND_OPER(0);
  TListaMensagens lista;
  r.Validar(lista);
  ASSERT_EQ(lista.size(), 1u);
  EXPECT_EQ(lista[0]->GetMensagem(), "É requerido.");
  EXPECT_EQ(lista[0]->GetNumeroCampo(), 3);
  EXPECT_EQ(lista[0]->NomeCampo(), "DESCR");
  EXPECT_EQ(lista[0]->GetLinha(), 5);
  EXPECT_EQ(lista[0]->GetRegistro(), "0190");
  EXPECT_TRUE(r.GetErro());
  EXPECT_TRUE(r.GetCampo(2)->GetErro());
  r.SetErro(false);
  EXPECT_FALSE(r.GetCampo(2)->GetErro());
}

// A register that takes a field built elsewhere.
class Reg0190Aberto : public Reg0190 {
 public:
  using Reg0190::Reg0190;
  using TReg::AdicionarCampo;
};

std::vector<std::string> textos(const TListaMensagens& lista) {
  std::vector<std::string> v;
  for (const auto& m : lista)
    v.push_back(m->GetMensagem() + "/" + m->NomeCampo() + "/" + std::to_string(m->GetLinha()));
  return v;
}

// Clearing a register's error clears every mark on its fields, however and
// whenever they were set, and a register validated again reports what it did
// the first time.
TEST(TReg, LimparErroLimpaTodoCampoMarcado) {
  TPeriodo p;
  struct TCaso {
    const char* nome;
    // Sets the marks and returns the fields that must then carry one. The second register is there
    // to be marked separately from the first.
    std::function<std::vector<TCampo*>(Reg0190Aberto&, Reg0190Aberto&)> marcar;
  };
  const TCaso casos[] = {
      {"nenhum", [](Reg0190Aberto&, Reg0190Aberto&) { return std::vector<TCampo*>{}; }},
      {"de fora", [](Reg0190Aberto& r, Reg0190Aberto&) {
         r.GetCampo(1)->SetErro(true);
         return std::vector<TCampo*>{r.GetCampo(1)};
       }},
      {"limpo e marcado de novo", [](Reg0190Aberto& r, Reg0190Aberto&) {
         r.GetCampo(0)->SetErro(true);
         r.SetErro(false);
         r.GetCampo(0)->SetErro(true);
         return std::vector<TCampo*>{r.GetCampo(0)};
       }},
      {"em outro registro", [](Reg0190Aberto& r, Reg0190Aberto& outro) {
         r.SetErro(false);
         outro.GetCampo(2)->SetErro(true);
         return std::vector<TCampo*>{};
       }},
      {"pela validação", [](Reg0190Aberto& r, Reg0190Aberto&) {
         TListaMensagens lista;
         r.Validar(lista);
         return std::vector<TCampo*>{r.GetCampo(1), r.GetCampo(2)};
       }},
  };
  for (const TCaso& caso : casos) {
    Reg0190Aberto r("|0190|UNIDADE||", &p, 7);  // UNID too long, DESCR required
    Reg0190Aberto outro("|0190|UN|Unidade|", &p, 8);
    for (TCampo* c : caso.marcar(r, outro)) EXPECT_TRUE(c->GetErro()) << caso.nome;
    r.SetErro(false);
    outro.SetErro(false);
    EXPECT_FALSE(r.GetErro()) << caso.nome;
    for (int i = 0; i < r.GetQuantidadeCamposLista(); ++i) {
      EXPECT_FALSE(r.GetCampo(i)->GetErro()) << caso.nome << " " << i;
      EXPECT_FALSE(outro.GetCampo(i)->GetErro()) << caso.nome << " " << i;
    }
    // Validated twice with a clearing between: the same findings and marks.
    for (int vez = 0; vez < 2; ++vez) {
      TListaMensagens lista;
      // Clearing before each pass returns the register to its starting state, so the second pass
      // has to find both faults again by itself.
      r.SetErro(false);
      r.Validar(lista);
      EXPECT_EQ(textos(lista), (std::vector<std::string>{"Possui mais caracteres do que o permitido./UNID/7",
                                                         "É requerido./DESCR/7"}))
          << caso.nome;
      EXPECT_TRUE(r.GetErro()) << caso.nome;
      EXPECT_FALSE(r.GetCampo(0)->GetErro()) << caso.nome;
      EXPECT_TRUE(r.GetCampo(1)->GetErro()) << caso.nome;
      EXPECT_TRUE(r.GetCampo(2)->GetErro()) << caso.nome;
    }
  }
  // A field marked before its register was built, handed over to it, is
  // cleared with it.
  auto campo = std::make_unique<TCampo>();
  campo->SetErro(true);
  // The raw pointer is kept because the move empties campo; from then on the field belongs to the
  // register.
  TCampo* entregue = campo.get();
  Reg0190Aberto r("|0190|UN|Unidade|", &p, 3);
  r.AdicionarCampo(std::move(campo));
  r.SetErro(false);
  EXPECT_FALSE(entregue->GetErro());
}

TEST(TReg, ValidarCompletaSoMensagensPendentes) {
  TPeriodo p;
  Reg0190 r("|0190|UNIDADE|Unidade|", &p, 12);  // UNID runs over 6 characters
  TListaMensagens lista;
  r.AdicionarErro(lista, "já completa");
  // This message already has a register and a line. Validar must complete just the messages that
  // lack them, otherwise findings of other registers gathered in the same list would be moved to
  // this one.
  lista[0]->SetLinha(3);
  lista[0]->SetRegistro("0150");
  r.Validar(lista);
  ASSERT_EQ(lista.size(), 2u);
  EXPECT_EQ(lista[0]->GetRegistro(), "0150");
  EXPECT_EQ(lista[1]->GetMensagem(), "Possui mais caracteres do que o permitido.");
  EXPECT_EQ(lista[1]->GetRegistro(), "0190");
  EXPECT_EQ(lista[1]->GetLinha(), 12);
}

TEST(TReg, CamposExtrasCarregamSoComDoisPedacosAMais) {
  // One piece beyond the 13 is not enough: the ten extension fields exist but stay empty. With
  // three, the first takes the fixed text _SPED_QV_ in place of x0, and the next two take x1 and
  // x2.
  RegExtra um(linhaPadrao(1));
  EXPECT_EQ(um.GetQuantidadeCamposExtras(), 10);
  EXPECT_EQ(um.GetCampo(1000)->GetValor(), "");
  RegExtra tres(linhaPadrao(3));
  EXPECT_EQ(tres.GetCampo(1000)->GetValor(), "_SPED_QV_");
  EXPECT_EQ(tres.GetCampo(1001)->GetValor(), "x1");
  EXPECT_EQ(tres.GetCampo(1002)->GetValor(), "x2");
  EXPECT_EQ(tres.GetCampo(1003)->GetValor(), "");
  EXPECT_EQ(tres.GetCampo(12)->GetNome(), "P13");
  // 13 is the position right after the standard fields and 1000 the number of the same field. The
  // positions end at 22 and the extension numbers at 1009, so 23 and 1010 throw.
  EXPECT_EQ(tres.GetCampo(1000), tres.GetCampo(13));
  EXPECT_THROW(tres.GetCampo(1010), EListError);
  EXPECT_THROW(tres.GetCampo(23), EListError);
  EXPECT_THROW(tres.GetCampo(-1), EListError);
}

TEST(TReg, MontarLinha) {
  TPeriodo p;
  Reg0190 r("|0190|UN|Unidade", &p, 1);
  EXPECT_EQ(r.MontarLinha(true, false), "|0190|UN|Unidade|");
  RegExtra e(linhaPadrao(2));
  e.GetCampo(1001)->SetValor("y");
  std::string padrao = "|C170|v2|v3|v4|v5|v6|v7|v8|v9|v10|v11|v12|v13|";
  EXPECT_EQ(e.MontarLinha(false, false), padrao);
  EXPECT_EQ(e.MontarLinha(true, true), padrao);
  // Ten extension fields: the mark, the y set above and eight empty ones, each closed by its bar.
  EXPECT_EQ(e.MontarLinha(true, false), padrao + "_SPED_QV_|y|" + std::string(8, '|'));
  e.LerLinha(linhaPadrao(3));
  EXPECT_EQ(e.GetCampo(1002)->GetValor(), "x2");
  // Reading another line does not change the line number given at construction.
  EXPECT_EQ(e.GetNumeroLinha(), 4);
}

TEST(TRegDesconhecido, GuardaALinhaEAcusaUmErro) {
  TRegDesconhecido r("|XYZW|1|2|");
  EXPECT_EQ(r.GetCodigoRegistro(), "????");
  EXPECT_EQ(r.GetNivel(), 7);
  EXPECT_TRUE(r.GetErro());
  EXPECT_EQ(r.GetCampo(0)->GetValor(), "|XYZW|1|2|");
  TListaMensagens lista;
  r.Validar(lista);
  ASSERT_EQ(lista.size(), 1u);
  EXPECT_EQ(lista[0]->GetTipo(), 1);
  EXPECT_EQ(lista[0]->GetMensagem(), "Registro não identificado.");
  EXPECT_EQ(lista[0]->GetRegistro(), "????");
  EXPECT_EQ(lista[0]->GetLinha(), 0);
  EXPECT_EQ(lista[0]->GetNumeroCampo(), 0);
}

TEST(TRegistroIgnorado, CodigoDaLinhaEAdvertencia) {
  TRegistroIgnorado r("|XYZW|1|2|");
  r.SetNumeroLinha(8);
  EXPECT_EQ(r.GetCodigoRegistro(), "XYZW");
  EXPECT_EQ(r.GetBloco(), "X");
  EXPECT_EQ(r.GetNivel(), 0);
  EXPECT_TRUE(r.GetErro());
  EXPECT_EQ(r.GetCampo(0)->GetNome(), "IGNOR");
  EXPECT_EQ(r.GetCampo(0)->GetValor(), "|XYZW|1|2|");
  TListaMensagens lista;
  r.Validar(lista);
  ASSERT_EQ(lista.size(), 1u);
  EXPECT_EQ(lista[0]->GetTipo(), 0);
  EXPECT_EQ(lista[0]->GetMensagem(), "Este registro está sendo gerado sem necessidade, pois o mesmo é ignorado");
  EXPECT_EQ(lista[0]->GetRegistro(), "XYZW");
  EXPECT_EQ(lista[0]->GetLinha(), 8);
  // A code shorter than four characters and without a closing bar is taken as it stands.
  EXPECT_EQ(TRegistroIgnorado("|AB").GetCodigoRegistro(), "AB");
}

// Layout rows read once per run of rows: a run rewritten at the same address
// gives new facts to the registers built after, and those built before keep theirs.
class RegTemporario : public TReg {
 public:
  RegTemporario(const TDescritorCampo* campos, const std::string& linha)
      : TReg(kCab0190, campos, 2, linha, nullptr, 1) {}
};

TEST(TReg, LinhasDeLeiauteReescritasNoMesmoLugar) {
  // Both registers get the same address with different rows behind it. A reader that remembered
  // rows by address alone would give the second register UNID instead of QTD.
  static TDescritorCampo linhas[2];
  linhas[0] = {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Texto fixo."};
  linhas[1] = {2, "UNID", TTipoCampo::Alfa, 0, 1, 6, 0, 0, "", 0, "Unidade."};
  RegTemporario antes(linhas, "|0190|UN|");
  linhas[1] = {2, "QTD", TTipoCampo::Double, 2, 1, 9, 1, 0, "", 0, "Quantidade."};
  RegTemporario depois(linhas, "|0190|2|");
  EXPECT_EQ(antes.GetCampo(1)->GetNome(), "UNID");
  EXPECT_EQ(antes.GetCampo(1)->GetTipo(), TCampo::kTipoTexto);
  EXPECT_EQ(depois.GetCampo(1)->GetNome(), "QTD");
  EXPECT_EQ(depois.GetCampo(1)->GetTipo(), TCampo::kTipoDecimal);
  EXPECT_EQ(depois.GetCampo(1)->GetValorFormatado(), "2,00");
  EXPECT_EQ(depois.GetCampo(1)->GetRegistro(), "0190");
}

}  // namespace
