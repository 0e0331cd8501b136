// The participant cadastre: the record of a new participant at its offsets,
// each search road, the refresh of a known one and the option that keeps it.
#include "AmbienteTeste.h"
#include "ApoioLancamento.h"
#include "TLancamento1.h"

namespace {

using namespace apoio_lancamento;

// Fills the FORNEC table with ready-made records, opens a booking over 0150 lines and checks both
// the code the cadastre answers and the bytes left on disk.
class Fornecedor : public TesteLancamento {
 protected:
  // Counts the 0150 lines from 0 in the order given to Abrir; past the last one it gives nullptr.
  // The record belongs to `doc`, so the pointer is good until the next Abrir.
  TReg* Participante(int ordem) { return doc->Registro("0150", ordem); }
  // A stored participant: code, name and the three identities.
  static std::vector<uint8_t> Gravado(uint32_t codigo, const std::string& nome, const std::string& cnpj = "",
                                      const std::string& cpf = "", const std::string& ie = "") {
    // A whole record of 1904 bytes: '*' at both ends and byte 1 left zero, which marks it live.
    // The name takes bytes 6 to 116, and the identities follow one another from 228: 228 + 20 =
    // 248, 248 + 17 = 265.
    std::vector<uint8_t> r(1904, 0);
    r.front() = r.back() = '*';
    TImagemRegistro v(r.data(), r.size());
    v.GravarU32(2, codigo);
    v.GravarTexto(6, 111, nome);
    v.GravarTexto(228, 20, cnpj);
    v.GravarTexto(248, 17, cpf);
    v.GravarTexto(265, 20, ie);
    return r;
  }
  // Hides the template of the base class, hence the qualified call. It must run before Abrir, so
  // that the booking opens a table already filled and indexed.
  void Preencher(const std::vector<std::vector<uint8_t>>& registros) {
    TesteLancamento::Preencher<TPersistenciaFornecedor>("FORNEC", 1904, registros);
  }
};

TEST_F(Fornecedor, NovoParticipanteGravadoCampoACampo) {
  // Codes 1 to 57, with the identities "1" to "57", which do not match the new participant: it
  // must come out as code 58 and as the 58th record.
  std::vector<std::vector<uint8_t>> existentes;
  for (uint32_t i = 1; i <= 57; ++i) {
    const std::string numero = std::to_string(i);
    existentes.push_back(Gravado(i, "P" + numero, numero));
  }
  Preencher(existentes);
  // The line gives just the number of the municipality. The record keeps both, the name looked up
  // here at 734 and the number itself at 862.
  dados.municipios = {{"4205407", "Florianópolis"}};
  const std::string nome = "Comercio de Parafusos e Porcas do Sul Ltda Filial";
  // Keys below 1000 are layout fields counted from 1, so 2 replaces the default name at index 1 of
  // the line. Keys from 1001 count on from IDE_QV at index 12, so 1001 goes to index 13.
  Abrir({linha0150QV("F1", {{2, nome},
                            {4, "11222333000181"},
                            {6, "253888050"},
                            {7, "4205407"},
                            {8, "123456789"},
                            {9, "  Rua das Flores, 100"},
                            {10, "10"},
                            {11, "Sala 2"},
                            {12, "Centro"},
                            {1001, "Fantasia"},
                            {1002, "ABC"},
                            {1003, "SC"},
                            {1004, "88000000"},
                            {1005, "123"},
                            {1006, "88000001"},
                            {1007, "4833334444"},
                            {1008, "4833335555"},
                            {1009, "a@b.com"}})});
  EXPECT_EQ(lancamento->CadastrarFornecedor(Participante(0)), 58u);
  // The booking holds its changes until it closes, so the file is read after this.
  lancamento->FecharArquivos();

  ASSERT_EQ(Quantidade("FORNEC.PD", 1904), 58u);
  auto r = Registro("FORNEC.PD", 1904, 58);
  TImagemRegistro v(r.data(), r.size());
  EXPECT_EQ(r[0], '*');
  EXPECT_EQ(r[1], 0);
  EXPECT_EQ(r[1903], '*');
  EXPECT_EQ(v.LerU32(2), 58u);
  // The name has 49 characters and is cut to 40, ending in "Sul Lt", although the field is 111
  // wide.
  EXPECT_EQ(v.LerTexto(6, 111), nome.substr(0, 40));
  EXPECT_EQ(v.LerTexto(117, 111), "Fantasia");
  EXPECT_EQ(v.LerTexto(228, 20), "11222333000181");
  EXPECT_EQ(v.LerTexto(248, 17), "");
  EXPECT_EQ(v.LerTexto(265, 20), "253888050");
  // The address is split: leading blanks go, the first word with its blank is stored here, the
  // rest up to the comma at 315. The ", 100" is dropped, and the number at 426 comes from its own
  // field.
  EXPECT_EQ(v.LerTexto(300, 15), "Rua ");
  EXPECT_EQ(v.LerTexto(315, 111), "das Flores");
  EXPECT_EQ(v.LerTexto(426, 10), "10");
  EXPECT_EQ(v.LerTexto(436, 81), "Sala 2");
  EXPECT_EQ(v.LerTexto(517, 61), "Centro");
  EXPECT_EQ(v.LerTexto(578, 14), "88000000");
  EXPECT_EQ(v.LerTexto(592, 16), "4833334444");
  EXPECT_EQ(v.LerTexto(608, 121), "a@b.com");
  EXPECT_EQ(v.LerTexto(729, 5), "SC");
  EXPECT_EQ(v.LerTexto(734, 71), "Florianópolis");
  EXPECT_EQ(v.LerU32(805), 0u);  // COD_CONT ABC is no number
  EXPECT_EQ(v.LerU32(810), 123u);
  EXPECT_EQ(v.LerTexto(814, 14), "88000001");
  EXPECT_EQ(v.LerTexto(828, 16), "4833335555");
  EXPECT_EQ(v.LerTexto(844, 18), "123456789");
  EXPECT_EQ(v.LerU32(862), 4205407u);
  // The country is not in the map above; it is the default of linha0150QV.
  EXPECT_EQ(v.LerTexto(884, 6), "1058");
  EXPECT_TRUE(mensagens(doc->lista, TMensagemValidacao::kTipoAdvertencia).empty());
}

TEST_F(Fornecedor, EncontradoPorCadaCaminhoDaBusca) {
  const std::string longo = "Empresa Estrangeira de Nome Muito Comprido Inc";  // 46 characters
  // Each stored participant can be reached by one road. The state registration of 12 has
  // punctuation, and its digits are the 253888050 of the line that looks for it.
  Preencher({Gravado(10, "PRIMEIRO", "11222333000181"), Gravado(11, "SEGUNDO", "", "12345678909"),
             Gravado(12, "TERCEIRO", "", "", "25.388.805-0"), Gravado(13, "Empresa Estrangeira Ltda."),
             Gravado(14, longo.substr(0, 40))});
  Abrir({linha0150QV("ESTR", {{2, "EMPRESA ESTRANGEIRA LTDA"}, {3, "249"}}),
         linha0150QV("CNPJ", {{4, "11222333000181"}, {6, "999"}}), linha0150QV("CPF", {{5, "12345678909"}}),
         linha0150QV("IE", {{6, "253888050"}}),
         linha0150QV("BR", {{2, "EMPRESA ESTRANGEIRA LTDA"}, {3, "01058"}}),
         linha0150QV("LONGO", {{2, longo}, {3, "249"}}), linha0150QV("NADA", {{3, "1058"}})});
  struct Caso {
    // Country 249 is searched by name, ignoring case and the final dot, which gives 13. The CNPJ
    // finds 10 although the registration 999 matches nobody. With 01058, read as 1058 despite the
    // zero, the same name finds nothing, since a participant from Brazil is looked up by identity.
    // The 46-character name finds 14 by its first 40.
    int ordem;
    uint32_t codigo;
  } casos[] = {{0, 13}, {1, 10}, {2, 11}, {3, 12}, {4, 0}, {5, 14}, {6, 0}};
  // Filled with a value no search leaves behind, so that the zeros expected after a miss prove the
  // search cleared the buffer.
  std::vector<uint8_t> buffer(1904, 0xEE);
  for (const auto& c : casos) {
    // The earlier search left the name index current; the identities search their own.
    EXPECT_EQ(lancamento->BuscarFornecedor(buffer, Participante(c.ordem)), c.codigo) << c.ordem;
    if (c.codigo == 0) {
      EXPECT_EQ(buffer, std::vector<uint8_t>(1904, 0)) << c.ordem;
    } else {
      EXPECT_EQ(buffer[0], '*') << c.ordem;
      EXPECT_EQ(TImagemRegistro(buffer.data(), buffer.size()).LerU32(2), c.codigo) << c.ordem;
    }
  }
  // A foreign participant inserted with a long name is found again, not inserted twice.
  lancamento->FecharArquivos();
  // The table starts again empty, so the code 1 below can come from nothing but a new insertion.
  // The document is kept, because the participants belong to it.
  std::filesystem::remove(Pasta() + "FORNEC.PD");
  lancamento = std::make_unique<TLancamento>(&doc->documento, &dados);
  ASSERT_TRUE(lancamento->AbrirArquivos());
  // The insertion stores 40 of the 46 characters. The second call must cut the name in the same
  // way before searching, or it would insert code 2.
  EXPECT_EQ(lancamento->CadastrarFornecedor(Participante(5)), 1u);
  EXPECT_EQ(lancamento->CadastrarFornecedor(Participante(5)), 1u);
  lancamento->FecharArquivos();
  EXPECT_EQ(Quantidade("FORNEC.PD", 1904), 1u);
}

TEST_F(Fornecedor, ConhecidoEhAtualizadoGuardandoOQueNaoEhDoCadastro) {
  auto antigo = Gravado(10, "ANTIGO", "11222333000181");
  TImagemRegistro v(antigo.data(), antigo.size());
  // Two values that the new line does not supply: a street type, and a marker at byte 1000, past
  // the last field the cadastre fills, which ends at 889. A refresh that rebuilt the record from
  // zeros would lose both.
  v.GravarTexto(300, 15, "Av. ");
  v.GravarU8(1000, 0x5A);
  Preencher({antigo});
  const std::string semDivisao = "Rodovia " + std::string(45, 'X');  // a street part over 40 characters
  // The option that keeps the record comes first. In the reverse order the record would already
  // hold the new data, and an unchanged file would prove nothing.
  for (uint16_t opcao3 : {1, 0}) {
    doc.reset();
    dados.opcao3 = opcao3;
    Abrir({linha0150QV("F", {{2, "NOVO NOME"}, {4, "11222333000181"}, {9, semDivisao + "  "}})});
    // Taken after Abrir, so that just the cadastre call and the close lie between the two
    // readings.
    const std::string antes = lerArquivo(Pasta() + "FORNEC.PD");
    EXPECT_EQ(lancamento->CadastrarFornecedor(Participante(0)), 10u);
    lancamento->FecharArquivos();
    ASSERT_EQ(Quantidade("FORNEC.PD", 1904), 1u);
    auto r = Registro("FORNEC.PD", 1904, 1);
    TImagemRegistro lido(r.data(), r.size());
    if (opcao3 == 1) {
      EXPECT_EQ(lerArquivo(Pasta() + "FORNEC.PD"), antes);
      continue;
    }
    EXPECT_EQ(lido.LerU32(2), 10u);
    EXPECT_EQ(lido.LerTexto(6, 111), "NOVO NOME");
    EXPECT_EQ(lido.LerTexto(300, 15), "Av. ");
    // The 53-character street is stored whole, without its two trailing blanks. As it was not
    // divided, there is no new street type and the old "Av. " stays at 300.
    EXPECT_EQ(lido.LerTexto(315, 111), semDivisao);
    EXPECT_EQ(r[1000], 0x5A);
  }
}

// A known participant whose cadastre data did not change is not written over
// (the write would cost the booking a journal flush for the same bytes); one
// whose data changed still is.
TEST_F(Fornecedor, ConhecidoSemMudancaNaoEhRegravado) {
  Preencher({});
  const struct {
    const char* nome;
    // Each case starts from the record the one before it left: an insertion, the same data, a
    // changed name, the same data again. Reordering them changes what is expected.
    bool grava;
  } casos[] = {{"PRIMEIRO", true}, {"PRIMEIRO", false}, {"OUTRO NOME", true}, {"OUTRO NOME", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // A new environment for each case, so the count of writes starts from zero, and set before
    // Abrir so that the whole booking runs under it.
    AmbienteTeste env;
    env.falhas.filtro = "FORNEC.PD";
    doc.reset();
    Abrir({linha0150QV("F", {{2, c.nome}, {4, "11222333000181"}})});
    EXPECT_EQ(lancamento->CadastrarFornecedor(Participante(0)), 1u);
    lancamento->FecharArquivos();
    // Checked after the close, since a held change would not have been counted before it.
    EXPECT_EQ(env.escritas > 0, c.grava);
    ASSERT_EQ(Quantidade("FORNEC.PD", 1904), 1u);
    auto r = Registro("FORNEC.PD", 1904, 1);
    EXPECT_EQ(TImagemRegistro(r.data(), r.size()).LerTexto(6, 111), c.nome);
  }
}

TEST_F(Fornecedor, ReencontrarUmInseridoNaoGravaSobreOutro) {
  Abrir({linha0150QV("A", {{2, "PRIMEIRO"}, {4, "11222333000181"}}),
         linha0150QV("B", {{2, "SEGUNDO"}, {4, "44555666000172"}})});
  EXPECT_EQ(lancamento->CadastrarFornecedor(Participante(0)), 1u);
  EXPECT_EQ(lancamento->CadastrarFornecedor(Participante(1)), 2u);
  // A is found again while both insertions are still held by the booking. Were its data put in the
  // place of the latest insertion, record 2 would read PRIMEIRO.
  EXPECT_EQ(lancamento->CadastrarFornecedor(Participante(0)), 1u);
  // No participant gives code 0 and adds nothing, as the count of 2 confirms.
  EXPECT_EQ(lancamento->CadastrarFornecedor(nullptr), 0u);
  lancamento->FecharArquivos();
  ASSERT_EQ(Quantidade("FORNEC.PD", 1904), 2u);
  auto b = Registro("FORNEC.PD", 1904, 2);
  TImagemRegistro v(b.data(), b.size());
  EXPECT_EQ(v.LerU32(2), 2u);
  EXPECT_EQ(v.LerTexto(6, 111), "SEGUNDO");
}

// A participant from abroad has no identity to be found by: inserted first,
// it answers neither for the new participants of the same booking that lack
// one of the identities nor for another participant without any.
TEST_F(Fornecedor, EstrangeiroSemIdentidadesNaoRespondePorOsNovos) {
  Abrir({linha0150QV("EX", {{2, "Foreign Supplier Inc"}, {3, "249"}}),
         linha0150QV("CNPJ", {{4, "11222333000181"}}), linha0150QV("CPF", {{5, "12345678909"}}),
         linha0150QV("IE", {{6, "253888050"}}), linha0150QV("NADA", {{2, "Sem Documentos"}}),
         linha0150QV("EX2", {{2, "Other Supplier Ltd"}, {3, "249"}})});
  ASSERT_EQ(lancamento->CadastrarFornecedor(Participante(0)), 1u);
  // Each a participant of its own, in the order inserted.
  for (int ordem = 1; ordem <= 5; ++ordem)
    EXPECT_EQ(lancamento->CadastrarFornecedor(Participante(ordem)), static_cast<uint32_t>(ordem + 1)) << ordem;
  // Found again by what they have: the first by its name, the others by an identity.
  for (int ordem : {0, 1, 2, 3, 5})
    EXPECT_EQ(lancamento->CadastrarFornecedor(Participante(ordem)), static_cast<uint32_t>(ordem + 1)) << ordem;
  // The empty identity finds nothing, in the participants inserted as in the table.
  std::vector<uint8_t> buffer(1904, 0xEE);
  // The participant NADA was inserted as code 5 but has the default country 1058 and no identity,
  // so no search reaches it. That is why the loop above skips 4: registering it again would add a
  // seventh record.
  EXPECT_EQ(lancamento->BuscarFornecedor(buffer, Participante(4)), 0u);
  EXPECT_EQ(buffer, std::vector<uint8_t>(1904, 0));
  for (uint16_t indice : {1, 2, 3, 4}) {
    // Asks each index directly, without the choice of road that BuscarFornecedor makes, so that an
    // empty key is seen to match none of the blank identities.
    lancamento->GetFornecedores()->SelecionarIndice(indice);
    EXPECT_EQ(lancamento->GetFornecedores()->Buscar("", std::span<uint8_t>(buffer)), 0) << indice;
  }
  lancamento->FecharArquivos();
  // Six records for six lines: the second round of calls inserted nobody.
  ASSERT_EQ(Quantidade("FORNEC.PD", 1904), 6u);
  auto r = Registro("FORNEC.PD", 1904, 1);
  EXPECT_EQ(TImagemRegistro(r.data(), r.size()).LerTexto(6, 111), "Foreign Supplier Inc");
}

}  // namespace
