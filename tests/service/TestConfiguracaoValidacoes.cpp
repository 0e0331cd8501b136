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

}  // namespace
