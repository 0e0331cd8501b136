// The kept bytes of the message file's last block: what another program
// wrote there is neither written over at the start nor left unguarded.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../record_files/ApoioTabela.h"
#include "AmbienteSetorZerado.h"
#include "TColecaoMensagens1.h"

namespace {

using namespace interligacao;

class TesteFimInterligacao : public apoio_tabela::TesteTabela {
 protected:
  void SetUp() override {
    TesteTabela::SetUp();
    std::filesystem::create_directory(pasta_.Caminho() / "DADOSGERAIS");
  }
  std::string Interligacao() const { return Pasta() + "DADOSGERAIS/INTERLIG.PD"; }
  // A run of the service: its queue on the kept files beside the program.
  void Iniciar(TInterligacoesPendentes& p) const {
    p.GuardarEm(ambiente(), Pasta() + "Bin/INTERLIG.pendentes", Pasta() + "Bin/INTERLIG.setor");
  }
  // A framed record of the text, as any program gives it.
  static std::string Registro(const std::string& texto) {
    std::string r(kTamanho, '\0');
    r[kInicio] = '*';
    r[kFim] = '*';
    r.replace(kMensagem, texto.size(), texto);
    return r;
  }
};

// Between two runs another program rewrote the file (emptied it and gave its
// own records) or appended to it: the start leaves its bytes as they are,
// and a cut under the next append gives them back whole too.
TEST_F(TesteFimInterligacao, OQueOutroProgramaGravouNaoESobrescritoEFicaGuardado) {
  const struct {
    const char* nome;
    bool reescrito;  // else appended
  } casos[] = {{"reescrito", true}, {"acrescentado", false}};
  for (const auto& caso : casos)
    for (const int64_t zerados : {512, 4096}) {
      SCOPED_TRACE(std::string(caso.nome) + ", " + std::to_string(zerados) + " bytes zerados");
      std::filesystem::remove(Interligacao());
      {
        TInterligacoesPendentes p;
        Iniciar(p);
        p.Gravar(Registro("A"), "A", ambiente());
      }
      const std::string outro = caso.reescrito ? Registro("B longo") + Registro("B2") : Registro("A") + Registro("P");
      gravarArquivo(Interligacao(), outro);
      {
        TInterligacoesPendentes p;  // the start: nothing put back over the other program's bytes
        Iniciar(p);
        EXPECT_EQ(lerArquivo(Interligacao()), outro);
      }
      ASSERT_TRUE(morreNaEscrita([&] {
        AmbienteSetorZerado env;
        env.caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
        env.nome = "INTERLIG.PD";
        env.zerados = zerados;
        TInterligacoesPendentes p;
        Iniciar(p);
        p.Gravar(Registro("C"), "C", env);
      }));
      ASSERT_NE(lerArquivo(Interligacao()).substr(0, outro.size()), outro);
      TInterligacoesPendentes p;
      Iniciar(p);
      EXPECT_EQ(lerArquivo(Interligacao()), outro) << Log();
      p.Gravar(Registro("D"), "D", ambiente());
      EXPECT_EQ(lerArquivo(Interligacao()), outro + Registro("D"));
    }
}

}  // namespace
