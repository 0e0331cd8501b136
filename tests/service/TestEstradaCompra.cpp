// One keyed purchase file through the running service, from the import folder
// to KESH's purchase books: the records read back from disk, the cadastres it
// fills, the messages in INTERLIG.PD and on the message line.
#include <gtest/gtest.h>

#include "ApoioServico.h"
#include "ArquivoVenda.h"
#include "LinhaRegistro.h"
#include "OuvinteTcp.h"
#include "Registro1.h"
#include "TCatalogoTabelas1.h"
#include "TPersistenciaFornecedor1.h"
#include "TSpedQV01.h"
#include "TSpedQVC1.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::vector<uint8_t>> vivos(const fs::path& arquivo, size_t tamanho) { return registrosVivos(arquivo, tamanho); }

// The test purchase with a unit and a product KESH does not know yet.
std::vector<std::string> compraComCadastrosNovos() {
  auto linhas = arquivoCompra();
  for (size_t i = 1; i < linhas.size(); ++i) {
    std::string& l = linhas[i];
    for (auto [de, para] : {std::pair<std::string, std::string>{"|A1|", "|NOVO1|"}, {"|UN|", "|CX|"}})
      for (size_t p = l.find(de); p != std::string::npos; p = l.find(de, p + para.size())) l.replace(p, de.size(), para);
  }
  return linhas;
}

struct Estrada {
  Estrada() {
    t.dadosReais = true;
    t.despachoReal = true;
    // The lock date observed and before the purchase: a stored booking may be rewritten.
    gravarEmpresaTeste(t.inst.Kesh(), 0, {0, 20221231});
    t.inst.GravarConfig("[SOCKET]\r\nEndereco=127.0.0.1\r\nPorta=" + ouvinte.PortaTexto() +
                        "\r\nEnviar=sim\r\n[GERAL]\r\nIniciarGaro=nao\r\n");
    empresa = t.inst.Kesh().Pasta(t.inst.Kesh().PastaKeshEmpresa("0001"));
  }
  // One cycle of a service over the installation, the message line read as it arrives.
  void Ciclo() {
    auto s = t.Criar();
    s->TratarTimer();
    if (ouvinte.Aceitar())
      bombearAte(lacoPrincipal(), [&] {
        linha += ouvinte.LerDisponivel();
        return linha.find("sucesso") != std::string::npos || linha.find("Inválido") != std::string::npos;
      });
  }
  std::vector<std::vector<uint8_t>> Mestres() const { return vivos(empresa + "ENTMV23.PD", leiaute_entmv::kTamanho); }
  std::vector<std::vector<uint8_t>> Itens() const { return vivos(empresa + "ENTDIT23.PD", leiaute_entdit::kTamanho); }

  ServicoTeste t;
  OuvinteTcp ouvinte;
  std::string empresa, linha;
};

TEST(EstradaCompra, CompraChaveadaTerminaEscrituradaNosLivrosDoKesh) {
  Estrada e;
  e.t.inst.Importacao("compra.SPEDQV", ServicoTeste::Arquivo(compraComCadastrosNovos()));
  e.Ciclo();
  EXPECT_EQ(e.t.inst.Local("compra.SPEDQV"), "processados");
  EXPECT_NE(e.t.inst.Log().find("Arquivo \"compra.SPEDQV\": resultado 2."), std::string::npos);

  auto mestres = e.Mestres();
  ASSERT_EQ(mestres.size(), 1u);
  TVisaoRegistro m(mestres[0]);
  namespace l = leiaute_entmv;
  EXPECT_EQ(m.LerU8(l::kInicio), '*');
  EXPECT_EQ(m.LerU8(l::kTamanho - 1), '*');
  EXPECT_EQ(m.LerU32(l::kLancamento), 1u);
  EXPECT_EQ(m.LerU32(l::kParticipante), 1u);  // the supplier, first in FORNEC
  EXPECT_EQ(m.LerData(l::kDataEntrada), 20230106);
  EXPECT_EQ(m.LerData(l::kDT_DOC), 20230105);
  EXPECT_EQ(m.LerU32(l::kNUM_DOC), 123u);
  EXPECT_EQ(m.LerU32(l::kCFOP), 1102u);
  EXPECT_EQ(m.LerU32(l::kHistorico), 12u);
  EXPECT_EQ(m.LerDouble(l::kVL_DOC), 100.0);

  auto itens = e.Itens();
  ASSERT_EQ(itens.size(), 1u);
  TVisaoRegistro i(itens[0]);
  EXPECT_EQ(i.LerU32(leiaute_entdit::kLancamento), 1u);
  EXPECT_EQ(i.LerU16(leiaute_entdit::kNUM_ITEM), 1u);
  EXPECT_EQ(i.LerTexto(leiaute_entdit::kCOD_ITEM), "NOVO1");
  EXPECT_EQ(i.LerDouble(leiaute_entdit::kVL_ITEM), 100.0);
  EXPECT_EQ(i.LerDouble(leiaute_entdit::kALIQ_ICMS), 17.0);

  // The unit, the product and the supplier were registered.
  auto unidades = vivos(e.empresa + "UNMED.PD", leiaute_unmed::kTamanho);
  ASSERT_EQ(unidades.size(), 2u);  // UN of the company data, then CX
  EXPECT_EQ(TVisaoRegistro(unidades[1]).LerTexto(leiaute_unmed::kUnidade), "CX");
  auto produtos = vivos(e.empresa + "PRDSVN.PD", leiaute_prdsvn::kTamanho);
  ASSERT_EQ(produtos.size(), 2u);
  TVisaoRegistro p(produtos[1]);
  EXPECT_EQ(p.LerTexto(leiaute_prdsvn::kCodigoItem), "NOVO1");
  EXPECT_EQ(i.LerU32(leiaute_entdit::kProduto), p.LerU32(leiaute_prdsvn::kCodigo));
  auto fornecedores = vivos(e.empresa + "FORNEC.PD", leiaute_fornec::kTamanho);
  ASSERT_EQ(fornecedores.size(), 1u);
  EXPECT_EQ(TVisaoRegistro(fornecedores[0]).LerTexto(leiaute_fornec::kCnpj), "12345678000195");

  // The messages: in INTERLIG.PD under the file's name, and on the line.
  std::vector<std::string> textos;
  for (const auto& msg : e.t.inst.Mensagens()) {
    EXPECT_EQ(msg.NomeArquivo, "compra.SPEDQV");
    textos.push_back(msg.Texto);
  }
  EXPECT_NE(std::find(textos.begin(), textos.end(), "Escriturado com sucesso"), textos.end());
  EXPECT_EQ(e.linha.rfind("GRAVAR$ID-1$", 0), 0u) << e.linha;
  EXPECT_NE(e.linha.find("Escriturado com sucesso"), std::string::npos) << e.linha;

  // The same file again rewrites the same booking.
  auto antes = mestres;
  auto itensAntes = itens;
  e.t.inst.Importacao("compra.SPEDQV", ServicoTeste::Arquivo(compraComCadastrosNovos()));
  e.Ciclo();
  EXPECT_EQ(e.t.inst.Local("compra.SPEDQV"), "processados");
  // The same master under the same number; only the memo texts are written anew.
  auto depois = e.Mestres();
  ASSERT_EQ(depois.size(), 1u);
  for (auto* r : {&antes[0], &depois[0]})
    for (const TCampoU32& c : {l::kMemoObservacao, l::kMemoChaveAcesso, l::kMemoObservacaoVolumes})
      TImagemRegistro(*r).U32(c, 0);
  EXPECT_EQ(depois, antes);
  EXPECT_EQ(e.Itens(), itensAntes);
  EXPECT_EQ(vivos(e.empresa + "PRDSVN.PD", leiaute_prdsvn::kTamanho).size(), 2u);
  EXPECT_EQ(vivos(e.empresa + "FORNEC.PD", leiaute_fornec::kTamanho).size(), 1u);
}

}  // namespace

namespace {

TEST(EstradaCompra, CompraRecusadaPelaValidacaoNaoGravaNada) {
  Estrada e;
  // The company's books are closed up to the end of the purchase's month.
  gravarEmpresaTeste(e.t.inst.Kesh(), 0, {0, 20230131});
  e.t.inst.Importacao("recusada.SPEDQV", ServicoTeste::Arquivo(compraComCadastrosNovos()));
  e.Ciclo();
  EXPECT_EQ(e.t.inst.Local("recusada.SPEDQV"), "nao_importados");
  std::vector<std::string> erros;
  for (const auto& m : e.t.inst.Mensagens())
    if (m.Tipo == 1) erros.push_back(m.Texto);
  ASSERT_EQ(erros.size(), 2u);
  EXPECT_EQ(erros[0].rfind("'Data de Operação' do Documento é menor ou igual que a 'Data Bloqueio'", 0), 0u) << erros[0];
  EXPECT_NE(erros[0].find("Data de Operação: 06/01/2023 - Data Bloqueio: 31/01/2023"), std::string::npos) << erros[0];
  EXPECT_EQ(erros[1], "Documento é Inválido");
  EXPECT_NE(e.linha.find("Documento é Inválido"), std::string::npos) << e.linha;
  // No record of the purchase, nor of its cadastres.
  EXPECT_TRUE(e.Mestres().empty());
  EXPECT_TRUE(e.Itens().empty());
  EXPECT_TRUE(vivos(e.empresa + "FORNEC.PD", leiaute_fornec::kTamanho).empty());
  EXPECT_EQ(vivos(e.empresa + "PRDSVN.PD", leiaute_prdsvn::kTamanho).size(), 1u);
  EXPECT_EQ(vivos(e.empresa + "UNMED.PD", leiaute_unmed::kTamanho).size(), 1u);
}

}  // namespace

namespace {

TEST(EstradaCompra, CompraSpedChaveadaTerminaEscrituradaNasTabelasSped) {
  Estrada e;
  gravarEmpresaTeste(e.t.inst.Kesh(), 0, {0, 20221231}, 1);
  e.t.inst.Importacao("sped.SPEDQV", ServicoTeste::Arquivo(compraSped()));
  e.Ciclo();
  EXPECT_EQ(e.t.inst.Local("sped.SPEDQV"), "processados") << e.t.inst.Log();
  EXPECT_NE(e.t.inst.Log().find("Arquivo \"sped.SPEDQV\": resultado 2."), std::string::npos) << e.t.inst.Log();
  EXPECT_NE(e.linha.find("Escriturado com sucesso"), std::string::npos) << e.linha;

  ASSERT_EQ(e.Mestres().size(), 1u);
  // The SPED item table in place of the plain one, and each SPED table under the booking.
  EXPECT_TRUE(e.Itens().empty());
  auto itens = vivos(e.empresa + "ENTDS23.PD", leiaute_entds::kTamanho);
  ASSERT_EQ(itens.size(), 1u);
  EXPECT_EQ(TVisaoRegistro(itens[0]).LerU32(leiaute_entds::kLancamento), 1u);
  EXPECT_DOUBLE_EQ(TVisaoRegistro(itens[0]).LerDouble(leiaute_entds::kVL_ITEM), 100.0);
  const struct {
    const char* arquivo;
    size_t tamanho;
    size_t pai;
    uint32_t numero;
  } tabelas[] = {{"ENTSIC23.PD", leiaute_entsic::kTamanho, leiaute_entsic::kLancamento, 1},
                 {"ENTSRC23.PD", leiaute_entsrc::kTamanho, leiaute_entsrc::kInformacao, 1},
                 {"ENTSOI23.PD", leiaute_entsoi::kTamanho, leiaute_entsoi::kLancamento, 1},
                 {"ENTDCB23.PD", leiaute_entdcb::kTamanho, leiaute_entdcb::kItem, 1},
                 {"ENTSOL23.PD", leiaute_entsol::kTamanho, leiaute_entsol::kLancamento, 1},
                 {"ENTSTR23.PD", leiaute_entstr::kTamanho, leiaute_entstr::kLancamento, 1}};
  for (const auto& t : tabelas) {
    auto r = vivos(e.empresa + t.arquivo, t.tamanho);
    ASSERT_EQ(r.size(), 1u) << t.arquivo;
    EXPECT_EQ(TVisaoRegistro(r[0]).LerU32(t.pai), t.numero) << t.arquivo;
  }
  // The observation is common to all companies: it lies in KESH's shared folder.
  EXPECT_EQ(vivos(e.t.inst.Kesh().Pasta(e.t.inst.Kesh().PastaKeshBase()) + "OBSERV.PD", leiaute_observ::kTamanho).size(),
            1u);

  // Booked again: the same records, nothing doubled.
  e.t.inst.Importacao("sped.SPEDQV", ServicoTeste::Arquivo(compraSped()));
  e.Ciclo();
  EXPECT_EQ(e.t.inst.Local("sped.SPEDQV"), "processados");
  EXPECT_EQ(e.Mestres().size(), 1u);
  for (const auto& t : tabelas) EXPECT_EQ(vivos(e.empresa + t.arquivo, t.tamanho).size(), 1u) << t.arquivo;
  EXPECT_EQ(vivos(e.empresa + "ENTDS23.PD", leiaute_entds::kTamanho).size(), 1u);
}

}  // namespace

namespace {

// The file's document block (its header up to the closing register) given a
// second time, the closing count kept right.
std::vector<std::string> comSegundoDocumento(std::vector<std::string> linhas, const std::string& cabecalho) {
  linhas.pop_back();
  size_t inicio = 0;
  while (linhas[inicio].rfind("|" + cabecalho + "|", 0) != 0) ++inicio;
  std::vector<std::string> bloco(linhas.begin() + static_cast<std::ptrdiff_t>(inicio), linhas.end());
  linhas.insert(linhas.end(), bloco.begin(), bloco.end());
  linhas.push_back("|9999|" + std::to_string(linhas.size() + 1) + "|");
  return linhas;
}

// One document per file: a second header refuses the file whole, plain or SPED.
TEST(EstradaCompra, SegundoDocumentoNoArquivoRecusaSemGravar) {
  const struct {
    const char* caso;
    std::vector<std::string> linhas;
    int sped;
    const char* livro;
    size_t tamanho;
  } casos[] = {
      {"compra", arquivoCompra(), 0, "ENTMV23.PD", leiaute_entmv::kTamanho},
      {"compra SPED", compraSped(), 1, "ENTMV23.PD", leiaute_entmv::kTamanho},
      {"venda", arquivoVenda(), 0, "SAIMV23.PD", leiaute_saimv::kTamanho},
      {"venda SPED", vendaSped(), 1, "SAIMV23.PD", leiaute_saimv::kTamanho},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Estrada e;
    gravarEmpresaTeste(e.t.inst.Kesh(), 0, {0, 20221231}, c.sped);
    const std::vector<std::string> linhas = comSegundoDocumento(c.linhas, "C100");
    size_t segundo = 0;
    for (size_t i = 0, vistos = 0; i < linhas.size(); ++i)
      if (linhas[i].rfind("|C100|", 0) == 0 && ++vistos == 2) segundo = i + 1;
    e.t.inst.Importacao("dois.SPEDQV", ServicoTeste::Arquivo(linhas));
    e.Ciclo();
    EXPECT_EQ(e.t.inst.Local("dois.SPEDQV"), "nao_importados") << e.t.inst.Log();
    EXPECT_NE(e.t.inst.Log().find("Arquivo \"dois.SPEDQV\": resultado 6."), std::string::npos) << e.t.inst.Log();
    std::vector<std::string> erros;
    for (const auto& m : e.t.inst.Mensagens())
      if (m.Tipo == 1) erros.push_back(m.Texto);
    EXPECT_EQ(erros, (std::vector<std::string>{
                         "Arquivo com mais de um documento: o registro C100 da linha " + std::to_string(segundo) +
                             " inicia um segundo documento. Cada arquivo deve conter um único documento; nada foi "
                             "escriturado.",
                         "Documento é Inválido"}));
    EXPECT_TRUE(vivos(e.empresa + c.livro, c.tamanho).empty());
  }
}

}  // namespace
