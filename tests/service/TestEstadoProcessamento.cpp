// What a start says of the processing state a dead service left, when what
// it records does not stand.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "AmbienteTeste.h"
#include "ApoioServico.h"

namespace {

namespace fs = std::filesystem;

// A state whose file is not one waiting in the import folder (no name, a name
// with "..", an absolute path with "..", another name, a dangling link) is
// dropped, as before: the file there is processed as a new one. The line
// names the state and what it dropped: its kept booking, or its count of
// interruptions.
TEST(EstadoProcessamento, ArquivoQueNaoEstaAEsperaEDescartadoComSuaLinha) {
  const struct {
    const char* caso;
    std::string nome;  // "#" stands for the import folder
    bool feito;        // the state records a kept booking of it
  } casos[] = {
      {"sem nome", "", true},
      {"..", "..", true},
      {"absoluto com ..", "#../Arquivos_Importar/a.SPEDQV", true},
      {"outro nome", "b.SPEDQV", true},
      {"ligação pendente", "c.SPEDQV", true},
      {"contagem de outro nome", "b.SPEDQV", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    ServicoTeste t;
    t.despacho = [](TServicoVORX&) { return resultado::kGravado; };
    const fs::path arquivo = t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
    fs::create_symlink(t.inst.Importar() / "sumido.SPEDQV", t.inst.Importar() / "c.SPEDQV");
    std::string nome = c.nome;
    if (const size_t p = nome.find('#'); p != std::string::npos) nome.replace(p, 1, t.inst.Importar().string() + "/");
    const fs::path estado = t.inst.Bin() / TServicoVORX::kArquivoEmProcesso;
    std::string texto = "1\n" + nome;
    if (c.feito)
      texto += std::string(1, '\0') + "FORMA 2" + '\0' + "FEITO 0123456789abcdef 1 " + identidadeNoEstado(arquivo) +
               " s- - X:\\DADOS\\0001\\";
    gravarArquivo(estado, texto);
    t.Criar()->TratarTimer();
    const std::string log = t.inst.Log();
    EXPECT_EQ(ocorrencias(log, "Estado de processamento \"" + estado.string() + "\": \"" + nome +
                                   "\" não é um arquivo à espera na pasta de importação: " +
                                   (c.feito ? "a escrituração mantida" : "a contagem de interrupções") +
                                   " que ele registra para esse arquivo é descartada."),
              1u)
        << log;
    EXPECT_EQ(t.inst.Local("a.SPEDQV"), "processados") << log;
    EXPECT_EQ(t.despachos, 1) << log;
    EXPECT_FALSE(fs::exists(estado)) << log;
  }
}

// The state's temporary that cannot be opened (a folder in its place, which
// is never removed; another account's file, 0600): the line names the
// temporary, its error and what to do.
TEST(EstadoProcessamento, TemporarioQueNaoAbreENomeadoComOQueFazer) {
  const struct {
    const char* caso;
    bool pasta;
  } casos[] = {{"pasta", true}, {"do root", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    ServicoTeste t;
    t.despacho = [](TServicoVORX&) { return resultado::kGravado; };
    t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
    const fs::path estado = t.inst.Bin() / TServicoVORX::kArquivoEmProcesso;
    const fs::path novo = estado.string() + ".novo";
    AmbienteTeste env;
    env.caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
    env.momento = ambienteSistema().Agora();
    if (c.pasta) {
      fs::create_directory(novo);
    } else {
      gravarArquivo(novo, "");
      env.DeOutraConta(novo.string());
    }
    t.Criar()->TratarTimer();
    const std::string log = t.inst.Log();
    const int erro = c.pasta ? kErroNaoRegular : EACCES;
    EXPECT_NE(log.find("Não foi possível gravar o estado de processamento \"" + estado.string() +
                       "\": o arquivo temporário \"" + novo.string() + "\" não pode ser aberto. Erro: " +
                       textoErro(erro) + ". " + conselhoArquivoProprio(erro)),
              std::string::npos)
        << log;
    EXPECT_EQ(fs::is_directory(novo), c.pasta);
  }
}

}  // namespace
