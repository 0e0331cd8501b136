// One keyed sales file through the running service, from the import folder
// to KESH's sales books: the master, item and customer records read back from
// disk, the file moved to the processed folder and the result reported.
#include <gtest/gtest.h>

#include "ApoioServico.h"
#include "ArquivoVenda.h"
#include "OuvinteTcp.h"
#include "Registro1.h"
#include "LinhaRegistro.h"
#include "TCatalogoTabelas1.h"
#include "TSpedQV01.h"
#include "TSpedQVC1.h"

namespace {

namespace fs = std::filesystem;

// Runs the same sale through two services, one after the other, and compares the books on disk
// after each, so a second booking under a new number would show up as two masters.
TEST(EstradaVenda, VendaChaveadaTerminaEscrituradaNosLivrosDoKesh) {
  ServicoTeste t;
  t.dadosReais = true;
  t.despachoReal = true;
  // The lock date, 31/12/2022, lies before the sale, so the date check does not refuse it. With
  // the last argument left out, the company keeps plain books.
  gravarEmpresaTeste(t.inst.Kesh(), 0, {0, 20221231});
  OuvinteTcp ouvinte;
  // Written before any service is created, because the sender's settings are read when the service
  // is built; the port is known only once the listener exists.
  t.inst.GravarConfig("[SOCKET]\r\nEndereco=127.0.0.1\r\nPorta=" + ouvinte.PortaTexto() +
                      "\r\nEnviar=sim\r\n[GERAL]\r\nIniciarGaro=nao\r\n");
  const std::string empresa = t.inst.Kesh().Pasta(t.inst.Kesh().PastaKeshEmpresa("0001"));
  std::string linha;
  auto ciclo = [&] {
    // A "sucesso" left from the previous cycle would end the next wait at once.
    linha.clear();
    // Held in a variable so that the service is still alive while the loop is pumped for its
    // message.
    auto s = t.Criar();
    s->TratarTimer();
    if (ouvinte.Aceitar())
      bombearAte(lacoPrincipal(), [&] {
        // The text may arrive in pieces, so it is accumulated and searched whole; a refusal
        // ("Inválido") ends the wait too.
        linha += ouvinte.LerDisponivel();
        return linha.find("sucesso") != std::string::npos || linha.find("Inválido") != std::string::npos;
      });
  };
  auto mestres = [&] { return registrosVivos(empresa + "SAIMV23.PD", leiaute_saimv::kTamanho); };

  t.inst.Importacao("venda.SPEDQV", ServicoTeste::Arquivo(arquivoVenda()));
  ciclo();
  EXPECT_EQ(t.inst.Local("venda.SPEDQV"), "processados");
  EXPECT_NE(t.inst.Log().find("Arquivo \"venda.SPEDQV\": resultado 2."), std::string::npos) << t.inst.Log();
  EXPECT_NE(linha.find("Escriturado com sucesso"), std::string::npos) << linha;

  auto antes = mestres();
  // Stops the test here when the count is wrong, since the next line indexes the first record.
  ASSERT_EQ(antes.size(), 1u);
  TVisaoRegistro m(antes[0]);
  namespace l = leiaute_saimv;
  EXPECT_EQ(m.LerU32(l::kLancamento), 1u);
  EXPECT_EQ(m.LerU32(l::kCliente), 1u);
  EXPECT_EQ(m.LerU32(l::kNUM_DOC), 123u);
  EXPECT_EQ(m.LerU32(l::kCFOP), 5102u);
  EXPECT_EQ(m.LerDouble(l::kVL_DOC), 100.0);
  auto itens = registrosVivos(empresa + "SAIDIT23.PD", leiaute_saidit::kTamanho);
  ASSERT_EQ(itens.size(), 1u);
  EXPECT_EQ(TVisaoRegistro(itens[0]).LerTexto(leiaute_saidit::kCOD_ITEM), "A1");
  auto clientes = registrosVivos(empresa + "CLIENTES.PD", leiaute_clientes::kTamanho);
  ASSERT_EQ(clientes.size(), 1u);
  EXPECT_EQ(TVisaoRegistro(clientes[0]).LerTexto(leiaute_clientes::kCnpj), "12345678000195");

  // The same file again rewrites the same booking.
  t.inst.Importacao("venda.SPEDQV", ServicoTeste::Arquivo(arquivoVenda()));
  // A new service handles the second file, so the earlier booking has to be found on disk, not in
  // memory.
  ciclo();
  EXPECT_EQ(t.inst.Local("venda.SPEDQV"), "processados");
  auto depois = mestres();
  ASSERT_EQ(depois.size(), 1u);
  EXPECT_EQ(TVisaoRegistro(depois[0]).LerU32(l::kLancamento), 1u);
  EXPECT_EQ(registrosVivos(empresa + "SAIDIT23.PD", leiaute_saidit::kTamanho).size(), 1u);
  EXPECT_EQ(registrosVivos(empresa + "CLIENTES.PD", leiaute_clientes::kTamanho).size(), 1u);
}

// No listener is used here: the outcome is judged by the folder, the log and the tables.
TEST(EstradaVenda, VendaSpedChaveadaTerminaEscrituradaNasTabelasSped) {
  ServicoTeste t;
  t.dadosReais = true;
  t.despachoReal = true;
  gravarEmpresaTeste(t.inst.Kesh(), 0, {0, 20221231}, 1);
  const std::string empresa = t.inst.Kesh().Pasta(t.inst.Kesh().PastaKeshEmpresa("0001"));
  // Each table goes with the record size needed to split it into records; SAISOL23.PD uses the
  // size of the entsol layout.
  const struct {
    const char* arquivo;
    size_t tamanho;
  } tabelas[] = {{"SAIMV23.PD", leiaute_saimv::kTamanho}, {"SAIDGR23.PD", leiaute_saidgr::kTamanho},
                 {"SAIDS23.PD", leiaute_saids::kTamanho}, {"SAISIC23.PD", leiaute_saisic::kTamanho},
                 {"SAISOL23.PD", leiaute_entsol::kTamanho}};
  // The first pass creates the booking and the second repeats it; a duplicated record would give 2
  // only in the second.
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    // Put in again on each pass, because a booked file leaves the import folder.
    t.inst.Importacao("sped.SPEDQV", ServicoTeste::Arquivo(vendaSped()));
    t.Criar()->TratarTimer();
    EXPECT_EQ(t.inst.Local("sped.SPEDQV"), "processados") << t.inst.Log();
    EXPECT_NE(t.inst.Log().find("Arquivo \"sped.SPEDQV\": resultado 2."), std::string::npos) << t.inst.Log();
    // Booked again: the same records, nothing doubled.
    for (const auto& tabela : tabelas)
      EXPECT_EQ(registrosVivos(empresa + tabela.arquivo, tabela.tamanho).size(), 1u) << tabela.arquivo;
    // The SPED item table in place of the plain one.
    EXPECT_TRUE(registrosVivos(empresa + "SAIDIT23.PD", leiaute_saidit::kTamanho).empty());
    auto itens = registrosVivos(empresa + "SAIDS23.PD", leiaute_saids::kTamanho);
    ASSERT_EQ(itens.size(), 1u);
    EXPECT_DOUBLE_EQ(TVisaoRegistro(itens[0]).LerDouble(leiaute_saids::kVL_ITEM), 100.0);
  }
}

}  // namespace
