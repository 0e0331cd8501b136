// A power cut while a booking's close writes a table, on a disk that reads
// back as zeros the sector (or the block) under a write cut midway: the
// records earlier bookings left in that sector come back as they were, and
// the file is booked once.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "AmbienteSetorZerado.h"
#include "ApoioMorte.h"
#include "ApoioServico.h"
#include "ArquivoVenda.h"

namespace {

// The table's first sector (and block) holds an earlier booking's bytes: the
// purchase's and the SPED sale's memo, the pumps' record, the change-tracking
// record of a file both bookings change. The start undoes the booking cut, every earlier
// record as it was, keeps nothing as another program's, and books the file
// once, with its one success; so too where the journal's entry telling that
// the table's write started was lost with the cut.
TEST(CorteNaGravacaoDaTabela, SetorZeradoNaoPerdeRegistroAnterior) {
  const struct {
    size_t tipo;
    const char* tabela;
  } casos[] = {{0, "ENTMV23.PM"}, {0, "CHKFILE.PD"}, {1, "CMBSBB.PD"}, {2, "SAIMV23.PM"}};
  std::vector<Tipo> todos = tipos();
  const std::vector<std::string> venda = vendaSped();
  todos.push_back({"vendaSped", venda, true, TDocumento::kMensagemSucesso, outroDocumento(venda), {}});
  // Each kind's two files, an earlier one and the one cut, booked in turn.
  std::vector<DoisArquivos> arquivosDe;
  for (const Tipo& tipo : todos) arquivosDe.emplace_back(tipo);
  ASSERT_FALSE(testing::Test::HasFailure());
  for (const auto& caso : casos) {
    const Tipo& tipo = todos[caso.tipo];
    const auto& arquivos = arquivosDe[caso.tipo].arquivos;
    const std::string& primeiro = arquivos[0].first;
    const std::string& segundo = arquivos[1].first;
    const Retrato& referencia = arquivosDe[caso.tipo].referencia;
    for (const int64_t zerados : {512, 4096})
      for (const bool perderDiario : {false, true}) {
        SCOPED_TRACE(std::string(caso.tabela) + ", " + std::to_string(zerados) + " bytes zerados" +
                     (perderDiario ? ", o que o diário gravou depois da sua descarga perdido" : ""));
        Instalacao i(tipo.sped);
        i.t.inst.Importacao(primeiro, arquivos[0].second);
        {
          AmbienteTeste env;
          i.Preparar(env);
          i.t.Criar()->TratarTimer();
        }
        ASSERT_EQ(i.t.inst.Local(primeiro), "processados") << i.t.inst.Log();
        i.t.inst.Importacao(segundo, arquivos[1].second);
        ASSERT_TRUE(morreNaEscrita([&] {
          AmbienteSetorZerado env;
          i.Preparar(env);
          env.nome = caso.tabela;
          env.zerados = zerados;
          env.perderDiario = perderDiario;
          i.t.Criar()->TratarTimer();
        }));
        ASSERT_EQ(i.t.inst.Local(segundo), "importar");

        AmbienteTeste env;
        i.Reiniciar(env);
        const std::string log = i.t.inst.Log();
        EXPECT_EQ(i.t.inst.Local(segundo), "processados") << log;
        EXPECT_EQ(i.Vezes(tipo.mensagem), 2u) << log;
        EXPECT_EQ(diferencas(referencia, i.Tabelas()), "") << log;
        EXPECT_NE(log.find("Escrituração interrompida desfeita"), std::string::npos) << log;
        EXPECT_EQ(log.find("Mantidos como estão"), std::string::npos) << log;
        EXPECT_EQ(log.find("não desfeito"), std::string::npos) << log;
      }
  }
}

}  // namespace
