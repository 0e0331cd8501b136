// INTERLIG.PD through a power cut or a death while it takes records: every
// record flushed before comes back whole, and every message is given once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "AmbienteSetorZerado.h"
#include "ApoioMorte.h"
#include "ApoioServico.h"
#include "TColecaoMensagens1.h"

namespace {

using namespace apoio_morte;

// The host's run after a power cut: another boot.
constexpr const char* kDepoisDaQueda = "3f1c0a52-0000-4000-8000-depoisdaqueda";

std::string bytesInterligacao(const Instalacao& i) { return lerArquivo(i.t.inst.Dados() / "INTERLIG.PD"); }

// The message file a clean cycle of the kind's two files leaves, and its records.
struct CicloLimpo {
  std::string bytes;
  std::vector<TMensagemEntregue> mensagens;
};
CicloLimpo cicloLimpoDosDois(const Tipo& tipo, const std::string& primeiro, const std::string& segundo) {
  Instalacao limpa(tipo.sped);
  limpa.t.inst.Importacao(primeiro, ServicoTeste::Arquivo(tipo.linhas));
  limpa.t.inst.Importacao(segundo, ServicoTeste::Arquivo(tipo.outro));
  AmbienteTeste env;
  limpa.Preparar(env);
  limpa.t.Criar()->TratarTimer();
  return {bytesInterligacao(limpa), limpa.t.inst.Mensagens()};
}

// How many times each text is in the message file.
std::map<std::string, int> contagem(const Instalacao& i) {
  std::map<std::string, int> c;
  for (const auto& m : i.t.inst.Mensagens()) ++c[m.NomeArquivo + ": " + m.Texto];
  return c;
}

// A cut while an append rewrites the sector (or block) holding the tail of
// the records flushed before it, an earlier cycle's or the same cycle's
// first file's: they come back whole, the zeros the cut left past them are
// cut off, and the file cut gets its messages once.
TEST(MensagensUmaVez, SetorZeradoSobOFimDoInterligNaoPerdeRegistroAnterior) {
  for (const Tipo& tipo : tipos())
    for (const int64_t zerados : {512, 4096})
      for (const bool mesmoCiclo : {false, true}) {
        SCOPED_TRACE(std::string(tipo.nome) + ", " + std::to_string(zerados) + " bytes zerados" +
                     (mesmoCiclo ? ", no mesmo ciclo" : ""));
        const std::string primeiro = std::string("a_") + tipo.nome + ".SPEDQV";
        const std::string segundo = std::string("b_") + tipo.nome + ".SPEDQV";
        std::string antes;
        if (mesmoCiclo) {
          // The records the cycle's first file gives, from a clean cycle of both.
          const auto [limpos, m] = cicloLimpoDosDois(tipo, primeiro, segundo);
          ASSERT_FALSE(m.empty());
          const auto outro = std::find_if(m.begin(), m.end(), [&](const auto& e) { return e.NomeArquivo != m[0].NomeArquivo; });
          antes = limpos.substr(0, static_cast<size_t>(outro - m.begin()) * interligacao::kTamanho);
        }
        Instalacao i(tipo.sped);
        i.t.inst.Importacao(primeiro, ServicoTeste::Arquivo(tipo.linhas));
        if (!mesmoCiclo) {
          AmbienteTeste env;
          i.Preparar(env);
          i.t.Criar()->TratarTimer();
          ASSERT_EQ(i.t.inst.Local(primeiro), "processados") << i.t.inst.Log();
          antes = bytesInterligacao(i);
        }
        ASSERT_FALSE(antes.empty());
        ASSERT_NE(antes.size() % zerados, 0u);  // the append starts inside a sector
        i.t.inst.Importacao(segundo, ServicoTeste::Arquivo(tipo.outro));
        ASSERT_TRUE(morreNaEscrita([&] {
          AmbienteSetorZerado env;
          i.Preparar(env);
          env.nome = "INTERLIG.PD";
          env.zerados = zerados;
          env.descargasAntes = mesmoCiclo ? 1 : 0;
          i.t.Criar()->TratarTimer();
        })) << i.t.inst.Log() << bytesInterligacao(i).size();
        ASSERT_NE(bytesInterligacao(i).substr(0, antes.size()), antes);  // the cut took some of it

        AmbienteTeste env;
        env.inicializacao = kDepoisDaQueda;
        i.Reiniciar(env);
        const std::string log = i.t.inst.Log();
        const std::string depois = bytesInterligacao(i);
        EXPECT_EQ(depois.substr(0, antes.size()), antes) << log;
        EXPECT_EQ(depois.size() % interligacao::kTamanho, 0u) << log;
        EXPECT_EQ(i.t.inst.Local(primeiro), "processados") << log;
        EXPECT_EQ(i.t.inst.Local(segundo), "processados") << log;
        EXPECT_EQ(i.Vezes(tipo.mensagem), 2u) << log;
        EXPECT_NE(log.find("zerados por uma queda de energia durante uma gravação, foram repostos"),
                  std::string::npos)
            << log;
      }
}

// A death at a call on the message file or the kept one.
class AmbienteMorteNaChamada : public AmbienteTeste {
 public:
  std::string descarga;  // the flush of the file of this name ends the process
  std::string remocao;   // as does the removal of the file of this name
  bool SincronizarArquivo(int fd) override {
    if (!descarga.empty() && Termina(CaminhoDe(fd), descarga)) _exit(falhas.codigoSaida);
    return AmbienteTeste::SincronizarArquivo(fd);
  }
  bool RemoverArquivo(const std::string& caminho) override {
    if (!remocao.empty() && Termina(caminho, remocao)) _exit(falhas.codigoSaida);
    return AmbienteTeste::RemoverArquivo(caminho);
  }

 private:
  static bool Termina(const std::string& caminho, const std::string& nome) {
    return caminho.size() > nome.size() && caminho.compare(caminho.size() - nome.size(), nome.size(), nome) == 0 &&
           caminho[caminho.size() - nome.size() - 1] == '/';
  }
};

// The records the kept pending messages hold, in order.
std::vector<std::string> entradasGuardadas(const Instalacao& i) {
  const std::string g = lerArquivo(i.t.inst.Bin() / TServicoVORX::kArquivoMensagensPendentes);
  std::vector<std::string> r;
  // The marks (the first entry, which tells the format, too) are not messages.
  for (size_t p = 0; p + interligacao::kTamanho <= g.size(); p += interligacao::kTamanho)
    if (g.compare(p, 8, "VXPENDM1") != 0) r.push_back(g.substr(p, interligacao::kTamanho));
  return r;
}

// The messages kept in Bin/INTERLIG.pendentes while another program held
// the message file: a death while the next run writes them into it, after
// the first one's write, before the flush, before the kept file's removal;
// the start after it gives each of them once, the ones the message file
// took not again.
TEST(MensagensUmaVez, MorteAoGravarAsMensagensGuardadasNaoAsDaDuasVezes) {
  const struct {
    const char* nome;
    int sairNaEscrita;
    const char* descarga;
    const char* remocao;
  } casos[] = {{"depois da escrita da primeira", 2, "", ""},
               {"antes da descarga", 0, "INTERLIG.PD", ""},
               {"antes da remoção das guardadas", 0, "", TServicoVORX::kArquivoMensagensPendentes}};
  for (const Tipo& tipo : tipos())
    for (const auto& caso : casos) {
      SCOPED_TRACE(std::string(tipo.nome) + ", morte " + caso.nome);
      const std::string nome = std::string(tipo.nome) + ".SPEDQV";
      Instalacao i(tipo.sped);
      i.t.inst.Importacao(nome, ServicoTeste::Arquivo(tipo.linhas));
      {
        // Another program holds the message file for the whole cycle.
        TArquivoCompartilhado leitor;
        ASSERT_TRUE(leitor.Abrir((i.t.inst.Dados() / "INTERLIG.PD").string(), TAcessoArquivo::Leitura,
                                 TCompartilhamento::Livre, true));
        AmbienteTeste env;
        i.Preparar(env);
        i.t.Criar()->TratarTimer();
      }
      ASSERT_TRUE(i.t.inst.Mensagens().empty()) << i.t.inst.Log();
      const std::vector<std::string> guardadas = entradasGuardadas(i);
      ASSERT_FALSE(guardadas.empty()) << i.t.inst.Log();
      if (caso.sairNaEscrita > 0 && guardadas.size() < 2) continue;  // one record alone
      std::map<std::string, int> uma;
      for (const std::string& g : guardadas) ++uma[nome + ": " + std::string(g.c_str() + interligacao::kMensagem.posicao)];

      ASSERT_TRUE(morreNaEscrita([&] {
        AmbienteMorteNaChamada env;
        i.Preparar(env);
        env.falhas.filtro = "INTERLIG.PD";
        env.falhas.sairNaEscrita = caso.sairNaEscrita;
        env.descarga = caso.descarga;
        env.remocao = caso.remocao;
        auto s = i.t.Criar();
        s->ServiceStart();
        s->TratarTimer();
      }));
      ASSERT_FALSE(i.t.inst.Mensagens().empty());

      AmbienteTeste env;
      i.Reiniciar(env);
      const std::string log = i.t.inst.Log();
      EXPECT_EQ(contagem(i), uma) << log;
      EXPECT_EQ(i.Vezes(tipo.mensagem), 1u) << log;
      EXPECT_FALSE(std::filesystem::exists(i.t.inst.Bin() / TServicoVORX::kArquivoMensagensPendentes)) << log;
    }
}

// Each record of the message file, by its bytes, counted.
std::map<std::string, int> registrosContados(const Instalacao& i) {
  const std::string d = bytesInterligacao(i);
  std::map<std::string, int> c;
  for (size_t p = 0; p + interligacao::kTamanho <= d.size(); p += interligacao::kTamanho)
    ++c[d.substr(p, interligacao::kTamanho)];
  return c;
}

// Another program holds the message file while the service runs the cycles:
// each cycle books the files given to it, and their messages wait in
// Bin/INTERLIG.pendentes. The service stops with the file still held.
using Arquivos = std::vector<std::pair<std::string, std::string>>;  // name, text

void ciclosComInterligSeguro(Instalacao& i, const std::vector<Arquivos>& ciclos) {
  TArquivoCompartilhado leitor;
  ASSERT_TRUE(leitor.Abrir((i.t.inst.Dados() / "INTERLIG.PD").string(), TAcessoArquivo::Leitura,
                           TCompartilhamento::Livre, true));
  AmbienteTeste env;
  i.Preparar(env);
  auto s = i.t.Criar();
  s->ServiceStart();
  for (const auto& arquivos : ciclos) {
    for (const auto& [nome, texto] : arquivos) i.t.inst.Importacao(nome, texto);
    s->TratarTimer();
    for (const auto& a : arquivos) ASSERT_EQ(i.t.inst.Local(a.first), "processados") << i.t.inst.Log();
  }
  s->ServiceStop();
}

// `n` pumps files of other series, a_bombas.SPEDQV on, booked in one cycle
// while another program holds the message file: their successes wait kept.
void bombasGuardadas(Instalacao& i, int n) {
  Arquivos arquivos;
  for (int k = 0; k < n; ++k)
    arquivos.push_back({std::string(1, static_cast<char>('a' + k)) + "_bombas.SPEDQV",
                        ServicoTeste::Arquivo(bombas("SER0" + std::to_string(k + 1)))});
  ciclosComInterligSeguro(i, {arquivos});
}

// The same pumps file sent again within the minute: its success is byte for
// byte the one given before. One that waited for the message file is given
// at the next start all the same, each once.
TEST(MensagensUmaVez, SucessoIgualAoJaDadoQueAguardouEDado) {
  const Tipo tipo = tipos()[1];
  const std::string nome = "bombas.SPEDQV";
  const std::string arquivo = ServicoTeste::Arquivo(tipo.linhas);
  for (const int guardadas : {1, 2}) {
    SCOPED_TRACE(std::to_string(guardadas) + " guardadas");
    Instalacao i(tipo.sped);
    i.t.inst.Importacao(nome, arquivo);
    {
      AmbienteTeste env;
      i.Preparar(env);
      i.t.Criar()->TratarTimer();
    }
    ASSERT_EQ(i.Vezes(tipo.mensagem), 1u) << i.t.inst.Log();
    const std::string dada = bytesInterligacao(i);
    ASSERT_EQ(dada.size(), interligacao::kTamanho);
    ciclosComInterligSeguro(i, std::vector(static_cast<size_t>(guardadas), Arquivos{{nome, arquivo}}));
    ASSERT_EQ(entradasGuardadas(i), std::vector<std::string>(static_cast<size_t>(guardadas), dada)) << i.t.inst.Log();

    AmbienteTeste env;
    i.Reiniciar(env);
    const std::string log = i.t.inst.Log();
    EXPECT_EQ(registrosContados(i), (std::map<std::string, int>{{dada, guardadas + 1}})) << log;
    EXPECT_FALSE(std::filesystem::exists(i.t.inst.Bin() / TServicoVORX::kArquivoMensagensPendentes)) << log;
  }
}

// A power cut while the start writes the kept messages into the message
// file, each write the fate the case gives it on the disk: one that did not
// land whole (zeros, torn, never written) before or between ones that did.
class AmbienteCorteNasGuardadas : public AmbienteTeste {
 public:
  enum Destino { Inteiro, Zerado, Rasgado, Perdido };
  std::vector<Destino> destinos;  // of the message file's writes, in turn; the flush after them cuts
  int64_t EscreverArquivo(int fd, const void* dados, size_t tamanho, int64_t posicao) override {
    if (!Interlig(fd) || escritas_ >= destinos.size())
      return AmbienteTeste::EscreverArquivo(fd, dados, tamanho, posicao);
    switch (destinos[escritas_++]) {
      case Inteiro:
        return AmbienteTeste::EscreverArquivo(fd, dados, tamanho, posicao);
      case Zerado: {
        const std::string zeros(tamanho, '\0');
        AmbienteTeste::EscreverArquivo(fd, zeros.data(), tamanho, posicao);
        return static_cast<int64_t>(tamanho);
      }
      case Rasgado:
        AmbienteTeste::EscreverArquivo(fd, dados, tamanho / 2, posicao);
        return static_cast<int64_t>(tamanho);
      case Perdido:
        return static_cast<int64_t>(tamanho);
    }
    return -1;
  }
  bool SincronizarArquivo(int fd) override {
    if (Interlig(fd) && escritas_ >= destinos.size()) _exit(falhas.codigoSaida);
    return AmbienteTeste::SincronizarArquivo(fd);
  }
  std::vector<bool> SincronizarDadosDe(std::span<const int> fds, size_t pastas = 0) override {
    for (const int fd : fds)
      if (Interlig(fd) && escritas_ >= destinos.size()) _exit(falhas.codigoSaida);
    return AmbienteTeste::SincronizarDadosDe(fds, pastas);
  }

 private:
  bool Interlig(int fd) const {
    const std::string c = CaminhoDe(fd);
    return c.size() > 12 && c.compare(c.size() - 12, 12, "/INTERLIG.PD") == 0;
  }
  size_t escritas_ = 0;
};

// Three pumps files booked while another program held the message file:
// their successes wait; the start's write of them is cut as the case says.
// The start after it gives each one that did not land whole, and only those:
// every success is in the message file once.
TEST(MensagensUmaVez, CorteAoGravarAsGuardadasDaCadaUmaUmaVez) {
  using D = AmbienteCorteNasGuardadas;
  const struct {
    const char* nome;
    std::vector<D::Destino> destinos;
  } casos[] = {{"a primeira zerada", {D::Zerado, D::Inteiro, D::Inteiro}},
               {"a primeira rasgada", {D::Rasgado, D::Inteiro, D::Inteiro}},
               {"a primeira nunca escrita, a terceira perdida", {D::Perdido, D::Inteiro, D::Perdido}},
               {"a segunda rasgada", {D::Inteiro, D::Rasgado, D::Inteiro}}};
  const Tipo tipo = tipos()[1];
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    Instalacao i(tipo.sped);
    bombasGuardadas(i, 3);
    const std::vector<std::string> guardadas = entradasGuardadas(i);
    ASSERT_EQ(guardadas.size(), 3u) << i.t.inst.Log();
    ASSERT_TRUE(morreNaEscrita([&] {
      AmbienteCorteNasGuardadas env;
      i.Preparar(env);
      env.destinos = caso.destinos;
      auto s = i.t.Criar();
      s->ServiceStart();
      s->TratarTimer();
    }));
    ASSERT_GT(registrosContados(i).size(), 1u);  // some landed

    AmbienteTeste env;
    i.Reiniciar(env);
    const std::string log = i.t.inst.Log();
    const std::map<std::string, int> contados = registrosContados(i);
    for (size_t g = 0; g < guardadas.size(); ++g) {
      const auto c = contados.find(guardadas[g]);
      EXPECT_EQ(c == contados.end() ? 0 : c->second, 1) << "mensagem " << g + 1 << "\n" << log;
    }
    EXPECT_FALSE(std::filesystem::exists(i.t.inst.Bin() / TServicoVORX::kArquivoMensagensPendentes)) << log;
    EXPECT_EQ(log.find("não se sabe"), std::string::npos) << log;  // no one emptied it
  }
}

// KESH empties or removes the message file after the kept messages' write
// reached it, before their kept file went (a death there): nothing can tell
// whether KESH read them. They are given again, with a line that says so.
TEST(MensagensUmaVez, InterligEsvaziadoDepoisDasGuardadasDizQueNaoSeSabe) {
  const Tipo tipo = tipos()[1];
  for (const bool removido : {false, true}) {
    SCOPED_TRACE(removido ? "removido" : "esvaziado");
    Instalacao i(tipo.sped);
    bombasGuardadas(i, 2);
    const std::vector<std::string> guardadas = entradasGuardadas(i);
    ASSERT_EQ(guardadas.size(), 2u) << i.t.inst.Log();
    ASSERT_TRUE(morreNaEscrita([&] {
      AmbienteMorteNaChamada env;
      i.Preparar(env);
      env.remocao = TServicoVORX::kArquivoMensagensPendentes;
      auto s = i.t.Criar();
      s->ServiceStart();
      s->TratarTimer();
    }));
    ASSERT_EQ(registrosContados(i).size(), 2u);
    const std::filesystem::path interlig = i.t.inst.Dados() / "INTERLIG.PD";
    if (removido)
      std::filesystem::remove(interlig);
    else
      std::filesystem::resize_file(interlig, 0);

    AmbienteTeste env;
    i.Reiniciar(env);
    const std::string log = i.t.inst.Log();
    EXPECT_EQ(registrosContados(i), (std::map<std::string, int>{{guardadas[0], 1}, {guardadas[1], 1}})) << log;
    EXPECT_NE(log.find("2 mensagens pendentes guardadas em " +
                       (i.t.inst.Bin() / TServicoVORX::kArquivoMensagensPendentes).string() +
                       " começaram a ser gravadas em " + interlig.string() +
                       ", que foi esvaziado ou substituído desde então: não se sabe se ele as tinha, e são gravadas "
                       "de novo."),
              std::string::npos)
        << log;
  }
}

// The same pumps file sent again within the minute while the first one's
// success still waits for the message file, another program holding it: a
// death after the second one's booking rested, before its success was given
// or after. The start gives the second success only when it was not given:
// the first one's, byte for byte the same, is not the second's.
TEST(MensagensUmaVez, MorteDepoisDeEscriturarOMesmoArquivoComOSucessoAnteriorAguardando) {
  const Tipo tipo = tipos()[1];
  const std::string nome = "bombas.SPEDQV";
  const std::string arquivo = ServicoTeste::Arquivo(tipo.linhas);
  // With the message file held, the success goes to the kept messages: the
  // death before the messages is the first write there.
  Morte antes = kMortes[2];
  antes.filtro = TServicoVORX::kArquivoMensagensPendentes;
  for (const Morte& morte : {antes, kMortes[3]}) {
    SCOPED_TRACE(morte.nome);
    Instalacao i(tipo.sped);
    ciclosComInterligSeguro(i, {{{nome, arquivo}}});
    const std::vector<std::string> guardadas = entradasGuardadas(i);
    ASSERT_EQ(guardadas.size(), 1u) << i.t.inst.Log();
    i.t.inst.Importacao(nome, arquivo);
    {
      TArquivoCompartilhado leitor;
      ASSERT_TRUE(leitor.Abrir((i.t.inst.Dados() / "INTERLIG.PD").string(), TAcessoArquivo::Leitura,
                               TCompartilhamento::Livre, true));
      morrerNoCiclo(i, morte, nome, 0);
    }
    if (HasFatalFailure()) return;

    AmbienteTeste env;
    i.Reiniciar(env);
    const std::string log = i.t.inst.Log();
    EXPECT_EQ(i.t.inst.Local(nome), "processados") << log;
    EXPECT_EQ(i.Vezes(tipo.mensagem), 2u) << log;
  }
}

}  // namespace

namespace {

// Whether INTERLIG.PD holds whole records only: both frames, and the kind,
// text and file of a record a clean run gives, none twice.
::testing::AssertionResult registrosInteiros(const std::string& bytes, const std::string& limpos) {
  using namespace interligacao;
  if (bytes.size() % kTamanho != 0) return ::testing::AssertionFailure() << bytes.size() << " bytes";
  auto chave = [](const std::string& r) {
    return r.substr(kTipo.posicao, 1) + r.substr(kMensagem.posicao, kMensagem.largura) +
           r.substr(kNomeArquivo.posicao, kNomeArquivo.largura);
  };
  std::map<std::string, int> vezes;
  for (size_t p = 0; p < bytes.size(); p += kTamanho) {
    const std::string r = bytes.substr(p, kTamanho);
    bool conhecido = false;
    for (size_t q = 0; !conhecido && q + kTamanho <= limpos.size(); q += kTamanho)
      conhecido = chave(limpos.substr(q, kTamanho)) == chave(r);
    if (!conhecido || r[kInicio.posicao] != '*' || r[kFim.posicao] != '*')
      return ::testing::AssertionFailure() << "registro " << p / kTamanho << " quebrado";
    if (++vezes[chave(r)] > 1) return ::testing::AssertionFailure() << "registro " << p / kTamanho << " duas vezes";
  }
  return ::testing::AssertionSuccess();
}

// A cut during the second or a later record's write of a file's messages
// (one write a record, flushed together): the sector under it held the
// record before, written and not flushed. After the start every record is
// whole or absent, the earlier file's whole, and the file's success given once.
TEST(MensagensUmaVez, CorteNaSegundaEscritaDasMensagensNaoDeixaRegistroQuebrado) {
  int cortados = 0;
  for (const Tipo& tipo : tipos())
    for (const int64_t zerados : {512, 4096}) {
      SCOPED_TRACE(std::string(tipo.nome) + ", " + std::to_string(zerados) + " bytes zerados");
      const std::string primeiro = std::string("a_") + tipo.nome + ".SPEDQV";
      const std::string segundo = std::string("b_") + tipo.nome + ".SPEDQV";
      // The records a clean cycle of both gives.
      const auto [limpos, m] = cicloLimpoDosDois(tipo, primeiro, segundo);
      const auto doSegundo = std::count_if(m.begin(), m.end(), [&](const auto& e) { return e.NomeArquivo == segundo; });
      if (doSegundo < 2) continue;  // one record: no later write
      ++cortados;

      Instalacao i(tipo.sped);
      i.t.inst.Importacao(primeiro, ServicoTeste::Arquivo(tipo.linhas));
      {
        AmbienteTeste env;
        i.Preparar(env);
        i.t.Criar()->TratarTimer();
      }
      const std::string antes = bytesInterligacao(i);
      i.t.inst.Importacao(segundo, ServicoTeste::Arquivo(tipo.outro));
      ASSERT_TRUE(morreNaEscrita([&] {
        AmbienteSetorZerado env;
        i.Preparar(env);
        env.nome = "INTERLIG.PD";
        env.zerados = zerados;
        env.escritasAntes = 1;
        i.t.Criar()->TratarTimer();
      })) << i.t.inst.Log();
      ASSERT_FALSE(registrosInteiros(bytesInterligacao(i), limpos));  // the cut broke the first record

      AmbienteTeste env;
      env.inicializacao = kDepoisDaQueda;
      i.Reiniciar(env);
      const std::string log = i.t.inst.Log();
      const std::string depois = bytesInterligacao(i);
      EXPECT_EQ(depois.substr(0, antes.size()), antes) << log;
      EXPECT_TRUE(registrosInteiros(depois, limpos)) << log;
      EXPECT_EQ(i.t.inst.Local(segundo), "processados") << log;
      EXPECT_EQ(i.Vezes(tipo.mensagem), 2u) << log;
    }
  EXPECT_GT(cortados, 0);
}

// Bin/INTERLIG.setor left by a run as root, or a FIFO in its place: the
// cycle's messages reach INTERLIG.PD all the same, with one line that names
// it and what to do.
TEST(MensagensUmaVez, SetorInutilizavelNaoRetemAsMensagens) {
  for (const Tipo& tipo : tipos())
    for (const bool fifo : {false, true}) {
      SCOPED_TRACE(std::string(tipo.nome) + (fifo ? ", FIFO" : ", de outra conta"));
      const std::string nome = std::string(tipo.nome) + ".SPEDQV";
      Instalacao i(tipo.sped);
      i.t.inst.Importacao(nome, ServicoTeste::Arquivo(tipo.linhas));
      const std::string setor = (i.t.inst.Bin() / TServicoVORX::kArquivoFimMensagens).string();
      AmbienteTeste env;
      i.Preparar(env);
      if (fifo) {
        ASSERT_EQ(::mkfifo(setor.c_str(), 0600), 0);
      } else {
        gravarArquivo(setor, std::string(64, 'x'));
        env.DeOutraConta(setor);
      }
      auto s = i.t.Criar();
      s->ServiceStart();
      s->TratarTimer();
      s->ServiceStop();
      const std::string log = i.t.inst.Log();
      EXPECT_EQ(i.t.inst.Local(nome), "processados") << log;
      EXPECT_EQ(i.Vezes(tipo.mensagem), 1u) << log;
      EXPECT_FALSE(std::filesystem::exists(i.t.inst.Bin() / TServicoVORX::kArquivoMensagensPendentes)) << log;
      const std::string linha = "Não foi possível usar " + setor + ": ";
      const size_t onde = log.find(linha);
      ASSERT_NE(onde, std::string::npos) << log;
      EXPECT_EQ(log.find(linha, onde + 1), std::string::npos) << log;
      EXPECT_NE(log.find(fifo ? kConselhoNaoRegular : "Dê ao usuário do serviço acesso ao arquivo.", onde),
                std::string::npos)
          << log;
    }
}

}  // namespace
