// The KESH files that the test support writes, checked byte by byte at the
// offsets KESH uses (written here as plain numbers, apart from the layouts),
// and the block reader over a short last record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "AmbienteTeste.h"
#include "Apoio.h"
#include "PastaKesh.h"
#include "TDadosBase1.h"
#include "TLancamentoPadrao1.h"

namespace {

std::string ler(const std::string& caminho) { return lerArquivo(caminho); }

uint32_t u32(const std::string& d, size_t p) {
  uint32_t v;
  std::memcpy(&v, d.data() + p, 4);  // the test host is little-endian
  return v;
}

TEST(PastaKesh, ArquivosNosBytesDoKesh) {
  PastaTemporaria pasta;
  TPastaKesh kesh(pasta.Caminho());
  const std::string empresa = kesh.PastaKeshEmpresa("0001");
  TConfintKesh c{"12345678000195", empresa, 3, 2, 1, 4, 5, 6};
  kesh.GravarConfint({c, c});
  kesh.GravarSvcDatas(empresa, {20240131});
  kesh.GravarLancamentos(empresa, {{77, 2, {{leiaute_lcpd::kDebitoRetencaoCsll, 136},
                                            {leiaute_lcpd::kCreditoSemParticipante, 260}}}});
  kesh.GravarHistoricos(kesh.PastaKeshBase(), {{42, {{leiaute_hist::kDiferencialAliquota, 9}}, 5, 202401}});
  kesh.GravarDetalhes(empresa, {{3, 10, 14}});
  kesh.GravarMunicipios(kesh.PastaKeshBase(), {{"SC", "8105", "S", "NOME", "42-05407"}});

  const std::string confint = ler((kesh.PastaDadosGerais() / "CONFINT.PD").string());
  ASSERT_EQ(confint.size(), 2u * 303);
  EXPECT_EQ(confint[0], '*');
  EXPECT_EQ(confint[302], '*');
  EXPECT_EQ(confint[1], 0);
  EXPECT_EQ(confint.substr(2, 15), std::string("12345678000195") + '\0');
  EXPECT_EQ(confint.substr(22, 14), "X:\\DADOS\\0001\\");
  EXPECT_EQ(confint[223], 3);
  EXPECT_EQ(confint[224], 2);
  EXPECT_EQ(confint[225], 1);
  EXPECT_EQ(confint[235], 4);
  EXPECT_EQ(confint[236], 5);
  EXPECT_EQ(confint[241], 6);
  EXPECT_EQ(confint[303], '*');

  const std::string pastaEmpresa = kesh.Pasta(empresa);
  const std::string svc = ler(pastaEmpresa + "SVCDATAS.PD");
  ASSERT_EQ(svc.size(), 263u);
  EXPECT_EQ(u32(svc, 4), 20240131u);

  const std::string lcpd = ler(pastaEmpresa + "LCPD.PD");
  ASSERT_EQ(lcpd.size(), 512u);
  EXPECT_EQ(u32(lcpd, 2), 77u);
  EXPECT_EQ(lcpd[6], 2);
  EXPECT_EQ(u32(lcpd, 136), 136u);
  EXPECT_EQ(u32(lcpd, 260), 260u);
  EXPECT_EQ(lcpd[511], '*');

  const std::string hist = ler(kesh.Pasta(kesh.PastaKeshBase()) + "HIST.PD");
  ASSERT_EQ(hist.size(), 1024u);
  EXPECT_EQ(u32(hist, 2), 42u);
  EXPECT_EQ(hist[120], 9);
  EXPECT_EQ(u32(hist, 114), 5u);
  EXPECT_EQ(u32(hist, 352), 202401u);

  const std::string det = ler(pastaEmpresa + "LPDTVC.PD");
  ASSERT_EQ(det.size(), 128u);
  EXPECT_EQ(u32(det, 6), 3u);
  EXPECT_EQ(u32(det, 10), 10u);
  EXPECT_EQ(u32(det, 14), 14u);

  const std::string mun = ler(kesh.Pasta(kesh.PastaKeshBase()) + "MUNICIP.PD");
  ASSERT_EQ(mun.size(), 211u);
  EXPECT_EQ(mun.substr(2, 3), std::string("SC") + '\0');
  EXPECT_EQ(mun.substr(15, 4), "8105");
  EXPECT_EQ(mun.substr(25, 1), "S");
  EXPECT_EQ(mun.substr(35, 4), "NOME");
  EXPECT_EQ(mun.substr(110, 9), std::string("42-05407") + '\0');
  EXPECT_EQ(mun[210], '*');
}

TEST(PastaKesh, LeitorEntregaORestoDoUltimoRegistroCurto) {
  PastaTemporaria pasta;
  // 2.5 records of 4 bytes.
  gravarArquivo(pasta.Caminho() / "T.PD", "AAAABBBBCC");
  TLeitorKesh leitor(4);
  ASSERT_TRUE(leitor.Abrir(pasta.Texto() + "/T.PD"));
  std::vector<std::string> lidos;
  while (leitor.Proximo()) lidos.emplace_back(reinterpret_cast<char*>(leitor.Dados()), 4);
  // The short read overwrites only its own bytes, as one read per record does.
  EXPECT_EQ(lidos, (std::vector<std::string>{"AAAA", "BBBB", "CCBB"}));
  EXPECT_FALSE(leitor.Abrir(pasta.Texto() + "/NADA.PD"));
  EXPECT_FALSE(leitor.Proximo());
}

TEST(PastaKesh, LeitorAtravessaBlocos) {
  PastaTemporaria pasta;
  // More records than one block holds.
  std::string dados;
  for (int i = 0; i < 200; ++i) dados += std::string(1000, static_cast<char>('A' + i % 26));
  gravarArquivo(pasta.Caminho() / "T.PD", dados);
  TLeitorKesh leitor(1000);
  ASSERT_TRUE(leitor.Abrir(pasta.Texto() + "/T.PD"));
  int n = 0;
  while (leitor.Proximo()) {
    const std::string r(reinterpret_cast<char*>(leitor.Dados()), 1000);
    ASSERT_EQ(r, std::string(1000, static_cast<char>('A' + n % 26))) << n;
    ++n;
  }
  EXPECT_EQ(n, 200);
}

// The reads of one table, by the order they are made: a chosen one gives only
// part of what it asks for, another fails.
class AmbienteLeiturasDaTabela : public AmbienteTeste {
 public:
  int64_t LerArquivo(int fd, void* destino, size_t tamanho, int64_t posicao) override {
    if (CaminhoDe(fd).find("T.PD") == std::string::npos) return AmbienteTeste::LerArquivo(fd, destino, tamanho, posicao);
    ++leituras;
    if (leituras == falhar) {
      errno = EIO;
      return -1;
    }
    if (leituras == curta) tamanho = std::min<size_t>(tamanho, 6);
    return AmbienteTeste::LerArquivo(fd, destino, tamanho, posicao);
  }
  int leituras = 0;
  int curta = 0;
  int falhar = 0;
};

// The end is known from the read that returned nothing: no read after it. A
// read that fails before every byte the open found is read is not the end.
TEST(PastaKesh, LeitorParaNoFimEContinuaDepoisDeUmaFalha) {
  const struct {
    const char* nome;
    int curta, falhar;
    int leituras;
  } casos[] = {
      {"whole", 0, 0, 2},  // the data, then nothing
      {"a read fails after part of the file", 1, 2, 4},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    PastaTemporaria pasta;
    gravarArquivo(pasta.Caminho() / "T.PD", "AAAABBBBCCCC");
    AmbienteLeiturasDaTabela amb;
    amb.curta = c.curta;
    amb.falhar = c.falhar;
    TLeitorKesh leitor(4);
    ASSERT_TRUE(leitor.Abrir(pasta.Texto() + "/T.PD"));
    std::vector<std::string> lidos;
    while (leitor.Proximo()) lidos.emplace_back(reinterpret_cast<char*>(leitor.Dados()), 4);
    EXPECT_EQ(lidos, (std::vector<std::string>{"AAAA", "BBBB", "CCCC"}));
    EXPECT_EQ(amb.leituras, c.leituras);
  }
}

}  // namespace
