// The first booking after the upgrade, over the spare that the previous
// release left at rest (journal format 8: its header, its note 'R', and past
// them the entries of the booking it kept): whatever a power cut or a death
// leaves while that spare is taken again, the next start never plays back
// the booking it kept, nor holds the company, and the new file is booked once.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "AmbienteSetorZerado.h"
#include "AmbienteTeste.h"
#include "Apoio.h"
#include "ApoioMorte.h"
#include "ApoioServico.h"
#include "Diario1.h"
#include "DiarioForjado.h"

namespace {

// A power cut once the journal's note is flushed, at its next flush: the
// header, written since, is lost; what was written after it is on the disk.
struct CabecalhoPerdido : AmbienteTeste {
  int64_t EscreverArquivo(int fd, const void* dados, size_t tamanho, int64_t posicao) override {
    if (CaminhoDe(fd) == diario && tamanho >= 8 && std::memcmp(dados, "VORXJNL", 7) == 0) {
      perdido = true;
      return static_cast<int64_t>(tamanho);
    }
    return AmbienteTeste::EscreverArquivo(fd, dados, tamanho, posicao);
  }
  bool SincronizarArquivo(int fd) override {
    if (perdido && CaminhoDe(fd) == diario) _exit(TFalhas{}.codigoSaida);
    return AmbienteTeste::SincronizarArquivo(fd);
  }
  std::string diario;
  bool perdido = false;
};

// Each kind's earlier file booked by the previous release (its spare
// rewritten as that release put it to rest), then its next file booked until
// the fault: the note the booking writes over that rest torn, its sector or
// block zeroed, the header lost after the note's flush, or a death between
// that flush and the header's write. The next start leaves the earlier
// booking whole, holds nothing, and books the new file once.
TEST(ReservaDaVersao8, TomadaDeNovoNaoDesfazAEscrituracaoAnteriorNemRetemAEmpresa) {
  enum class Falha { Rasgada, Zerada, CabecalhoPerdido, Morte };
  const struct {
    const char* nome;
    Falha falha;
    int64_t bytes;  // torn after them, or zeroed around the note
  } casos[] = {{"nota rasgada depois de 8 bytes", Falha::Rasgada, 8},
               {"nota rasgada depois de 20 bytes", Falha::Rasgada, 20},
               {"setor da nota zerado", Falha::Zerada, 512},
               {"bloco da nota zerado", Falha::Zerada, 4096},
               {"cabeçalho perdido depois da descarga da nota", Falha::CabecalhoPerdido, 0},
               {"morte entre a descarga da nota e o cabeçalho", Falha::Morte, 0}};
  const std::vector<Tipo> todos = tipos();
  std::vector<DoisArquivos> arquivosDe;
  for (const Tipo& tipo : todos) arquivosDe.emplace_back(tipo);
  ASSERT_FALSE(testing::Test::HasFailure());
  for (size_t k = 0; k < todos.size(); ++k) {
    const Tipo& tipo = todos[k];
    const auto& arquivos = arquivosDe[k].arquivos;
    const Retrato& referencia = arquivosDe[k].referencia;
    for (const auto& c : casos) {
      SCOPED_TRACE(std::string(tipo.nome) + ", " + c.nome);
      Instalacao i(tipo.sped);
      i.t.inst.Importacao(arquivos[0].first, arquivos[0].second);
      {
        AmbienteTeste env;
        i.Preparar(env);
        i.t.Criar()->TratarTimer();
      }
      ASSERT_EQ(i.t.inst.Local(arquivos[0].first), "processados") << i.t.inst.Log();
      const std::string reserva = caminhoReservaDiario(i.empresa);
      ASSERT_TRUE(std::filesystem::exists(reserva));
      gravarArquivo(reserva, diario_forjado::repousoComo8(lerArquivo(reserva)));
      const Retrato anteriores = i.Tabelas();

      i.t.inst.Importacao(arquivos[1].first, arquivos[1].second);
      const std::string diario = i.empresa + TDiario::kNomeArquivo;
      ASSERT_TRUE(morreNaEscrita([&] {
        if (c.falha == Falha::Zerada) {
          AmbienteSetorZerado env;
          i.Preparar(env);
          env.nome = TDiario::kNomeArquivo;
          env.zerados = c.bytes;
          i.t.Criar()->TratarTimer();
        } else if (c.falha == Falha::CabecalhoPerdido) {
          CabecalhoPerdido env;
          i.Preparar(env);
          env.diario = diario;
          i.t.Criar()->TratarTimer();
        } else {
          // The journal's first write is the note; its second, the header.
          AmbienteTeste env;
          i.Preparar(env);
          env.falhas.filtro = TDiario::kNomeArquivo;
          env.falhas.sairNaEscrita = c.falha == Falha::Rasgada ? 1 : 2;
          env.falhas.parteAntesDeSair = c.bytes;
          i.t.Criar()->TratarTimer();
        }
      }));
      ASSERT_EQ(i.t.inst.Local(arquivos[1].first), "importar");
      ASSERT_EQ(i.Tabelas(), anteriores);

      AmbienteTeste env;
      i.Reiniciar(env);
      const std::string log = i.t.inst.Log();
      EXPECT_EQ(i.t.inst.Local(arquivos[1].first), "processados") << log;
      EXPECT_EQ(i.Vezes(tipo.mensagem), 2u) << log;
      EXPECT_EQ(diferencas(referencia, i.Tabelas()), "") << log;
      EXPECT_EQ(log.find("Escrituração interrompida desfeita"), std::string::npos) << log;
      EXPECT_EQ(log.find("não desfeito"), std::string::npos) << log;
    }
  }
}

}  // namespace
