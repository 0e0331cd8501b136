// What the tests of an all-or-nothing purchase booking share: the company's
// tables snapshot and restored, the purchase under other numbers, a deep
// installation whose messages are cut, and the purchase booked or ended at a
// chosen write in a child.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "AmbienteTeste.h"
#include "Apoio.h"
#include "ApoioServico.h"
#include "Diario1.h"
#include "TColecaoMensagens1.h"
#include "TMensagemValidacao1.h"
#include "TabelasEntrada1.h"

namespace apoio_escrituracao {

namespace fs = std::filesystem;
using Retrato = std::map<std::string, std::string>;

inline Retrato retrato(const std::string& pasta) { return retratoPasta(pasta, TDiario::kNomeArquivo); }

inline void restaurar(const std::string& pasta, const Retrato& r) {
  for (const auto& e : fs::directory_iterator(pasta))
    if (e.is_regular_file() && !r.count(e.path().filename().string())) fs::remove(e.path());
  for (const auto& [nome, bytes] : r) gravarArquivo(fs::path(pasta) / nome, bytes);
}

inline size_t vivos(const std::string& arquivo, size_t tamanho) { return registrosVivos(arquivo, tamanho).size(); }

// The document of the file as number `numero`, with its own file id.
inline std::string numerado(std::vector<std::string> linhas, const std::string& numero) {
  auto trocar = [](std::string& linha, const std::string& de, const std::string& para) {
    const size_t p = linha.find(de);
    ASSERT_NE(p, std::string::npos) << de;
    linha.replace(p, de.size(), para);
  };
  trocar(linhas[0], "|ID-1|", "|ID-" + numero + "|");
  for (std::string& l : linhas)
    if (l.rfind("|C100|", 0) == 0) {
      trocar(l, "|123|", "|" + numero + "|");
      trocar(l, "000000123", std::string(9 - numero.size(), '0') + numero);
    }
  return ServicoTeste::Arquivo(linhas);
}

// Folders above an installation deep enough that every table's path is some
// 700 characters: each message naming one is past the message's room.
inline fs::path fundoLongo() {
  fs::path fundo;
  for (char c : {'a', 'b', 'c', 'd'}) fundo /= std::string(170, c);
  return fundo;
}

// A message naming the table: whole, or under a deep installation cut in
// the path's folders, the table's name and the error kept.
inline void conferirMensagem(const std::string& texto, const std::string& esperado, const std::string& tabela) {
  EXPECT_EQ(texto, cortarMensagem(esperado, TColecaoMensagens::kMaximoMensagem));
  EXPECT_LE(texto.size(), TColecaoMensagens::kMaximoMensagem);
  EXPECT_NE(texto.find("/" + tabela + "' "), std::string::npos) << texto;
}

struct Compra {
  // fundo: folders above the installation (a deep one).
  explicit Compra(const fs::path& fundo = {}) : t(fundo) {
    t.dadosReais = true;
    t.despachoReal = true;
    gravarEmpresaTeste(t.inst.Kesh(), 0, {0, 20221231});
    empresa = t.inst.Kesh().Pasta(t.inst.Kesh().PastaKeshEmpresa("0001"));
    arquivo = ServicoTeste::Arquivo();
  }
  // The booking of the purchase file by the per-file driver, under the environment given.
  int32_t Escriturar(AmbienteTeste* env = nullptr) {
    if (env) {
      env->caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
      env->momento = ambienteSistema().Agora();
      env->falhas.filtro = filtro_.empty() ? empresa : filtro_;
      env->falhas.semSincronizar = true;
    }
    return t.Processar("compra.SPEDQV", arquivo);
  }
  // In a child process that the environment ends at write n (of the files
  // under `filtro`, the company folder when empty); its exit code.
  int EscriturarAte(int n, const std::string& filtro = "") {
    pid_t filho = fork();
    if (filho == 0) {
      AmbienteTeste env;
      env.falhas.sairNaEscrita = n;
      filtro_ = filtro;
      Escriturar(&env);
      _exit(0);
    }
    int estado = 0;
    waitpid(filho, &estado, 0);
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
  }
  size_t Mestres() const { return vivos(empresa + "ENTMV23.PD", leiaute_entmv::kTamanho); }
  size_t Itens() const { return vivos(empresa + "ENTDIT23.PD", leiaute_entdit::kTamanho); }
  // A death that leaves the purchase's master written and not its item, from
  // the tables `antes`: the write it ends at, 0 when none does.
  int MorrerEntreMestreEItem(const std::map<std::string, std::string>& antes, size_t mestres = 1) {
    int escritas = 0;
    {
      AmbienteTeste env;
      if (Escriturar(&env) != resultado::kGravado) return 0;
      escritas = env.escritas;
    }
    for (int k = 1; k < escritas; ++k) {
      restaurar(empresa, antes);
      if (EscriturarAte(k) == AmbienteTeste::TFalhas{}.codigoSaida && Mestres() == mestres && Itens() == mestres - 1)
        return k;
    }
    return 0;
  }

  ServicoTeste t;
  std::string empresa, arquivo;
  std::string filtro_;
};

inline std::vector<std::string> textosComErro(const ServicoTeste& t) {
  std::vector<std::string> r;
  for (const auto& m : t.inst.Mensagens())
    if (m.Tipo == 1) r.push_back(m.Texto);
  return r;
}

}  // namespace apoio_escrituracao

using namespace apoio_escrituracao;
