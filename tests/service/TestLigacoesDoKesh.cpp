// A symbolic link at the name of a file of KESH's that a booking writes (a
// table, its index, its memo, the company's CHKFILE) is never written nor
// created through: the booking waits with a line that names the file and says
// what to do, and once the file is back it is booked once.
#include <gtest/gtest.h>

#include "ApoioEscrituracao.h"
#include "TCache1.h"

namespace {

TEST(LigacoesDoKesh, ArquivoDaEscrituracaoNuncaGravadoPorLigacao) {
  const std::string desfeita = "Falha na gravação da escrituração, desfeita; o arquivo será processado novamente: ";
  const std::string naoRegular = textoErro(kErroNaoRegular) + ". " + kConselhoNaoRegular;
  const std::string chkfile = std::string(TPersistenciaCheckArquivo::kPasta) + "CHKFILE.PD";
  const struct {
    std::string arquivo;
    std::function<std::string(const std::string&)> linha;  // what names the file, by its path
    int32_t resultado;
  } casos[] = {
      {"ENTDIT23.PD",
       [&](const std::string& c) {
         return "Tabela inacessível: o arquivo '" + c + "' não pode ser aberto para gravação. Erro: " + naoRegular +
                " O arquivo será processado novamente quando a tabela for corrigida.";
       },
       resultado::kTabelasNaoAbertas},
      {"ENTMV23.P01",
       [&](const std::string& c) {
         return desfeita + "Não foi possível abrir o arquivo '" + c + "' para gravação. Erro: " + naoRegular;
       },
       resultado::kTabelasNaoAbertas},
      {"ENTMV23.PM",
       [&](const std::string& c) {
         return desfeita + "Não foi possível abrir o arquivo '" + c + "' para gravação. Erro: " + naoRegular;
       },
       resultado::kTabelasNaoAbertas},
      {chkfile,
       [&](const std::string& c) {
         return "Não foi possível abrir o arquivo CHKFILE da Empresa: " + c + ". Erro: " + naoRegular +
                " Os arquivos da empresa esperam na pasta de importação até que ele possa ser aberto.";
       },
       resultado::kRastreioIndisponivel},
  };
  for (const auto& caso : casos) {
    for (const bool solta : {false, true}) {
      SCOPED_TRACE(caso.arquivo + (solta ? ", ligação solta" : ", ligação"));
      Compra c;
      ASSERT_EQ(c.Escriturar(), resultado::kGravado);
      const std::string caminho = c.empresa + caso.arquivo;
      const std::string bytes = lerArquivo(caminho);
      // Outside the installation: a copy the link leads to, or nothing.
      PastaTemporaria fora;
      const fs::path alvo = fora.Caminho() / "alvo";
      if (!solta) gravarArquivo(alvo, bytes);
      fs::remove(caminho);
      fs::create_symlink(alvo, caminho);
      const std::string pasta = caminho.substr(0, caminho.rfind('/') + 1);
      const Retrato antes = retrato(pasta);
      const std::string segunda = numerado(arquivoCompra(), "45");
      // Either result keeps the file in the import folder for a later cycle.
      EXPECT_EQ(c.t.Processar("segunda.SPEDQV", segunda), caso.resultado);
      EXPECT_EQ(retrato(pasta), antes) << diferencas(retrato(pasta), antes);
      EXPECT_TRUE(fs::is_symlink(caminho));
      if (solta) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(alvo)));
      } else {
        EXPECT_EQ(lerArquivo(alvo), bytes);
      }
      EXPECT_EQ(fs::directory_iterator(fora.Caminho()) == fs::directory_iterator(), solta);
      EXPECT_EQ(c.Mestres(), 1u);
      const std::string linha = caso.linha(caminho);
      if (caso.resultado == resultado::kRastreioIndisponivel) {
        EXPECT_EQ(ocorrencias(c.t.inst.Log(), linha), 1u) << c.t.inst.Log();
      } else {
        const auto erros = textosComErro(c.t);
        EXPECT_EQ(erros.empty() ? std::string() : erros.back(), linha);
      }
      // Put right: the file itself in its place, booked once.
      fs::remove(caminho);
      gravarArquivo(caminho, bytes);
      EXPECT_EQ(c.t.Processar("segunda.SPEDQV", segunda), resultado::kGravado);
      EXPECT_EQ(c.Mestres(), 2u);
      EXPECT_EQ(c.Itens(), 2u);
      if (!solta) {
        EXPECT_EQ(lerArquivo(alvo), bytes);
      }
    }
  }
}

}  // namespace
