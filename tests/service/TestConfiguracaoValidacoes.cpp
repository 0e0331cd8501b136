// The booking checks' settings of Config.ini, as each file's processing reads them.
#include <gtest/gtest.h>

#include "ApoioServico.h"
#include "TValidacoes1.h"

namespace {

// The ICMS exception participant: named in [EMPRESA], none without the key,
// and a later file without it clears a previous file's value.
TEST(ConfiguracaoValidacoes, ParticipanteExcecaoIcmsPorArquivo) {
  const struct {
    const char* empresa;  // the EMPRESA section's lines
    const char* esperado;
  } casos[] = {
      {"CnpjExcecaoIcms=12345678000195\r\n", "12345678000195"},
      {"", ""},
      {"CnpjExcecaoIcms=\r\n", ""},
  };
  configuracaoValidacoes().cnpjExcecaoIcms = "valor anterior";
  for (const auto& c : casos) {
    ServicoTeste t;
    t.inst.GravarConfig(std::string("[SOCKET]\r\nEnviar=nao\r\n[EMPRESA]\r\n") + c.empresa);
    t.Processar("a.SPEDQV", ServicoTeste::Arquivo());
    EXPECT_EQ(configuracaoValidacoes().cnpjExcecaoIcms, c.esperado) << c.empresa;
  }
  configuracaoValidacoes().cnpjExcecaoIcms.clear();
}

// One service, two files: a setting edited while the first file is processed
// is read at the second one, of the same size as the old file or not.
TEST(ConfiguracaoValidacoes, MudancaDuranteUmArquivoValeNoSeguinte) {
  const struct {
    const char* nome;
    const char* novo;
  } casos[] = {{"same size", "22222222000122"}, {"another size", "3"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    ServicoTeste t;
    const std::string antes = "[SOCKET]\r\nEnviar=nao\r\n[EMPRESA]\r\nCnpjExcecaoIcms=11111111000111\r\n";
    t.inst.GravarConfig(antes);
    std::vector<std::string> vistos;
    t.despacho = [&](TServicoVORX&) {
      vistos.push_back(configuracaoValidacoes().cnpjExcecaoIcms);
      if (vistos.size() == 1)
        t.inst.GravarConfig(std::string("[SOCKET]\r\nEnviar=nao\r\n[EMPRESA]\r\nCnpjExcecaoIcms=") + c.novo + "\r\n");
      return resultado::kGravado;
    };
    auto s = t.Criar();
    for (const char* nome : {"a.SPEDQV", "b.SPEDQV"}) {
      auto caminho = t.inst.Importacao(nome, ServicoTeste::Arquivo());
      EXPECT_EQ(s->ProcessarArquivo(caminho.string(), nome), resultado::kGravado);
    }
    EXPECT_EQ(vistos, (std::vector<std::string>{"11111111000111", c.novo}));
  }
  configuracaoValidacoes().cnpjExcecaoIcms.clear();
}

}  // namespace
