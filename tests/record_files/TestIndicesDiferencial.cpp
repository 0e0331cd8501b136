// The service's changes of a table and another writer's, in orders drawn from
// fixed seeds, against a rebuild of the record file. The other writer works
// as KESH may: between bookings it drops, swaps or cuts index entries,
// rebuilds an index, appends records (putting their entries in place or not)
// and rewrites records without their indexes. After every change of the
// service each index file is byte for byte what a rebuild writes and every
// live record is found on every index; a booking undone gives every file back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ApoioTabela.h"
#include "Diario1.h"

namespace {

using namespace apoio_tabela;
using Retrato = std::map<std::string, std::string>;

constexpr const char* kIndices[] = {"TESTE.P01", "TESTE.P02", "TESTE.P03"};
constexpr uint16_t kNumeros[] = {1, 2, 3};
constexpr size_t kR = kTamanho;

class IndicesDiferencial : public TesteTabela, public ::testing::WithParamInterface<uint32_t> {
 protected:
  uint32_t Sorteio(uint32_t n) { return static_cast<uint32_t>(acaso_() % n); }
  std::vector<uint8_t> Novo() {
    return registro(Sorteio(40) * 10, "t" + std::to_string(Sorteio(15)), static_cast<uint8_t>(Sorteio(3)));
  }
  static bool vivo(const uint8_t* r) { return r[TPersistencia::kPosicaoExcluido] != TPersistencia::kExcluido; }
  // The files as the program sees them (a booking's held changes included).
  std::string Ler(const std::string& nome) const { return lerComoOPrograma(dados_ + nome); }
  std::vector<std::string> Indices() const {
    std::vector<std::string> v;
    for (const char* n : kIndices) v.push_back(Ler(n));
    return v;
  }
  // What a rebuild of the record file as it stands writes, per index file:
  // every live record once, by its key, equal keys by record.
  std::vector<std::string> Reconstruidos() {
    const std::string registros = Ler("TESTE.PD");
    std::vector<std::string> v;
    for (uint16_t n : kNumeros) {
      chaves_.SelecionarIndice(n);
      std::vector<std::pair<std::string, uint32_t>> vivos;
      for (uint32_t k = 0; size_t{k} * kR + kR <= registros.size(); ++k)
        if (const auto r = RegistroDe(registros, k); vivo(r.data())) vivos.emplace_back(chaves_.MontarChave(r), k);
      std::sort(vivos.begin(), vivos.end());
      // The test host is little-endian.
      std::string bytes;
      for (const auto& [chave, k] : vivos) bytes.append(reinterpret_cast<const char*>(&k), 4);
      v.push_back(bytes);
    }
    return v;
  }
  // The same by the table's own rebuild, in another folder.
  std::vector<std::string> ReconstruidosPelaTabela() {
    std::filesystem::remove_all(ref_);
    std::filesystem::create_directory(ref_);
    gravarArquivo(ref_ + "TESTE.PD", Ler("TESTE.PD"));
    {
      TabelaTeste outra(ref_);
      EXPECT_TRUE(outra.Abrir(0));
      outra.Reindexar();
    }
    std::vector<std::string> v;
    for (const char* n : kIndices) v.push_back(lerArquivo(ref_ + n));
    return v;
  }
  static std::span<const uint8_t> RegistroDe(const std::string& registros, uint32_t k) {
    return {reinterpret_cast<const uint8_t*>(registros.data()) + size_t{k} * kR, kR};
  }
  // The live records a binary search over an index as it stands does not
  // reach among the entries of their key, by index and record.
  std::string NaoAchados() {
    const std::string registros = Ler("TESTE.PD");
    const size_t quantos = registros.size() / kR;
    std::string faltam;
    for (size_t i = 0; i < std::size(kIndices); ++i) {
      chaves_.SelecionarIndice(kNumeros[i]);
      const std::string bytes = Ler(kIndices[i]);
      std::vector<uint32_t> entradas(bytes.size() / 4);
      if (!entradas.empty()) std::memcpy(entradas.data(), bytes.data(), entradas.size() * 4);
      std::vector<std::string> chaveDe(entradas.size());
      for (size_t j = 0; j < entradas.size(); ++j)
        if (entradas[j] < quantos) chaveDe[j] = chaves_.MontarChave(RegistroDe(registros, entradas[j]));
      const auto n = static_cast<int64_t>(entradas.size());
      auto entrada = [&](int64_t j) { return entradas[static_cast<size_t>(j)]; };
      auto chave = [&](int64_t j) -> const std::string& { return chaveDe[static_cast<size_t>(j)]; };
      for (uint32_t k = 0; k < quantos; ++k) {
        if (!vivo(RegistroDe(registros, k).data())) continue;
        const std::string alvo = chaves_.MontarChave(RegistroDe(registros, k));
        int64_t j = buscaBinaria(n, [&](int64_t e) { return chave(e).compare(alvo); });
        while (j > 0 && chave(j - 1) == alvo) --j;
        while (j >= 0 && j < n && chave(j) == alvo && entrada(j) != k) ++j;
        if (j < 0 || j >= n || entrada(j) != k) faltam += " " + std::to_string(kNumeros[i]) + ":" + std::to_string(k);
      }
    }
    return faltam;
  }
  // A live record of the file, or none.
  bool Sortear(std::vector<uint8_t>& saida) {
    const std::string d = Ler("TESTE.PD");
    std::vector<size_t> vivos;
    for (size_t k = 0; k + kR <= d.size(); k += kR)
      if (vivo(reinterpret_cast<const uint8_t*>(d.data() + k))) vivos.push_back(k);
    if (vivos.empty()) return false;
    const size_t k = vivos[Sorteio(static_cast<uint32_t>(vivos.size()))];
    saida.assign(d.begin() + static_cast<std::ptrdiff_t>(k), d.begin() + static_cast<std::ptrdiff_t>(k + kR));
    return true;
  }
  void Abrir() {
    if (t_) return;
    t_ = std::make_unique<TabelaTeste>(dados_);
    t_->SetRefazerIndicesDanificados(true);
    ASSERT_TRUE(t_->Abrir(2));
    foraDesdeAbertura_ = regravadoSemIndices_ = false;
  }
  void Fechar() { t_.reset(); }

  // One change of the service, named in `nome`.
  void DoServico(std::string& nome) {
    Abrir();
    TabelaTeste& t = *t_;
    std::array<uint8_t, kR> b{};
    std::vector<uint8_t> r;
    const uint16_t indice = kNumeros[Sorteio(3)];
    t.SelecionarIndice(indice);
    switch (Sorteio(8)) {
      case 0: {
        nome = "inserção";
        r = Novo();
        t.Buscar(t.MontarChave(r), b);
        t.Inserir(r, true);
        break;
      }
      case 1: {
        nome = "inserção de registro excluído";
        r = Novo();
        r[TPersistencia::kPosicaoExcluido] = TPersistencia::kExcluido;
        t.Inserir(r, true);
        break;
      }
      case 2: {
        nome = "inserção de vários";
        std::vector<std::vector<uint8_t>> novos;
        for (uint32_t n = 2 + Sorteio(3); n > 0; --n) novos.push_back(Novo());
        t.InserirVarios(novos);
        break;
      }
      case 3:
      case 4: {
        nome = "regravação com outras chaves (índice " + std::to_string(indice) + ")";
        if (!Sortear(r) || t.Buscar(t.MontarChave(r), b) == 0) break;
        std::vector<uint8_t> novo(b.begin(), b.end());
        const auto outro = Novo();
        if (Sorteio(2)) std::copy_n(outro.begin() + kCodigo.posicao, 4, novo.begin() + kCodigo.posicao);
        else  // the text and the byte after it
          std::copy_n(outro.begin() + kTexto.posicao, kLarguraTexto + 1, novo.begin() + kTexto.posicao);
        t.RegravarEncontrado(novo);
        break;
      }
      case 5: {
        nome = "exclusão pela chave (índice " + std::to_string(indice) + ")";
        if (Sortear(r)) t.Excluir(t.MontarChave(r));
        break;
      }
      case 6: {
        nome = "exclusão do encontrado (índice " + std::to_string(indice) + ")";
        if (Sortear(r) && t.Buscar(t.MontarChave(r), b) > 0) t.ExcluirEncontrado();
        break;
      }
      case 7: {
        // A document's detail rows: all of its code removed and written again.
        nome = "detalhes excluídos e gravados de novo";
        if (!Sortear(r)) break;
        t.SelecionarIndice(1);
        t.Excluir(t.MontarChave(r));
        std::vector<std::vector<uint8_t>> linhas;
        for (uint32_t n = 1 + Sorteio(3); n > 0; --n) {
          auto linha = Novo();
          std::copy_n(r.begin() + kCodigo.posicao, 4, linha.begin() + kCodigo.posicao);
          linhas.push_back(linha);
        }
        if (linhas.size() == 1)
          t.Inserir(linhas[0], true);
        else
          t.InserirVarios(linhas);
        break;
      }
    }
    EXPECT_TRUE(erros(t).empty());
  }

  // One change of the other writer, outside the bookings, named in `nome`.
  void DeOutroPrograma(std::string& nome) {
    const size_t i = Sorteio(3);
    const std::string indice = dados_ + kIndices[i];
    std::string e = lerArquivo(indice);
    const auto entradas = static_cast<uint32_t>(e.size() / 4);
    uint32_t mudanca = Sorteio(7);
    // A record rewritten in place shows to the next open only alone: beside
    // other changes the open judges those, and takes the other records as
    // they were (reading them all would cost the open a whole scan).
    if (mudanca == 6 && foraDesdeAbertura_) mudanca = 3;
    sujo_ = foraDesdeAbertura_ = true;
    switch (mudanca) {
      case 0:
        nome = std::string("entrada tirada de ") + kIndices[i];
        if (entradas) e.erase(Sorteio(entradas) * 4, 4);
        gravarArquivo(indice, e);
        break;
      case 1: {
        nome = std::string("entradas de chaves diferentes trocadas em ") + kIndices[i];
        const std::string d = lerArquivo(dados_ + "TESTE.PD");
        chaves_.SelecionarIndice(kNumeros[i]);
        auto chaveDe = [&](uint32_t j) {
          uint32_t k = 0;
          std::memcpy(&k, e.data() + j * 4, 4);
          return size_t{k} * kR + kR <= d.size() ? chaves_.MontarChave(RegistroDe(d, k)) : std::string();
        };
        for (int tentativa = 0; entradas >= 2 && tentativa < 20; ++tentativa) {
          const uint32_t a = Sorteio(entradas), c = Sorteio(entradas);
          if (chaveDe(a) == chaveDe(c)) continue;
          std::swap_ranges(e.begin() + a * 4, e.begin() + a * 4 + 4, e.begin() + c * 4);
          break;
        }
        gravarArquivo(indice, e);
        break;
      }
      case 2: {
        const size_t corte = Sorteio(2) ? 2 : 4;
        nome = std::string(kIndices[i]) + " cortado em " + std::to_string(corte) + " bytes";
        e.resize(e.size() >= corte ? e.size() - corte : 0);
        gravarArquivo(indice, e);
        break;
      }
      case 3:
        nome = std::string(kIndices[i]) + " refeito";
        gravarArquivo(indice, Reconstruidos()[i]);
        break;
      case 4:
      case 5: {
        // Records appended, the indexes brought up to them (as KESH books) or left behind.
        const bool comIndices = Sorteio(3) != 0;
        nome = comIndices ? "registros acrescentados com seus índices" : "registros acrescentados sem índices";
        Fechar();
        std::string d = lerArquivo(dados_ + "TESTE.PD");
        for (uint32_t n = 1 + Sorteio(3); n > 0; --n) {
          auto r = Novo();
          if (Sorteio(4) == 0) r[TPersistencia::kPosicaoExcluido] = TPersistencia::kExcluido;
          d.append(r.begin(), r.end());
        }
        gravarArquivo(dados_ + "TESTE.PD", d);
        if (comIndices) {
          const auto refeitos = Reconstruidos();
          for (size_t j = 0; j < refeitos.size(); ++j) gravarArquivo(dados_ + kIndices[j], refeitos[j]);
        }
        break;
      }
      case 6: {
        nome = "registro regravado sem seus índices";
        regravadoSemIndices_ = true;
        Fechar();
        std::string d = lerArquivo(dados_ + "TESTE.PD");
        if (d.empty()) break;
        const size_t k = Sorteio(static_cast<uint32_t>(d.size() / kR)) * kR;
        auto r = Novo();
        if (Sorteio(4) == 0) r[TPersistencia::kPosicaoExcluido] = TPersistencia::kExcluido;
        std::copy(r.begin(), r.end(), d.begin() + static_cast<std::ptrdiff_t>(k));
        gravarArquivo(dados_ + "TESTE.PD", d);
        break;
      }
    }
  }

  void Rodar(uint32_t semente, int numeroPassos) {
    acaso_.seed(semente);
    dados_ = Pasta() + "d" + std::to_string(semente) + "/";
    ref_ = Pasta() + "r/";
    std::filesystem::create_directories(dados_);
    // Index files as KESH left them.
    std::string d;
    for (int k = 0; k < 60; ++k) {
      const auto r = Novo();
      d.append(r.begin(), r.end());
    }
    gravarArquivo(dados_ + "TESTE.PD", d);
    const auto refeitos = Reconstruidos();
    ASSERT_TRUE(refeitos == ReconstruidosPelaTabela());
    for (size_t j = 0; j < refeitos.size(); ++j) gravarArquivo(dados_ + kIndices[j], refeitos[j]);
    // Half the seeds start from files a table of this process rebuilt and knows.
    if (semente % 2 == 0) {
      Abrir();
      t_->Reindexar();
      Fechar();
    }
    Retrato antes;
    sujo_ = false;
    // The steps so far, shown with a failure.
    std::string passos;
    for (int passo = 0; passo < numeroPassos && !HasFailure(); ++passo) {
      std::string nome;
      bool conferir = true;
      const uint32_t sorte = Sorteio(20);
      if (diario_ && sorte < 3) {
        // The booking ends, kept or undone; undone, every file is as before it.
        Fechar();
        if (sorte == 0) {
          nome = "escrituração desfeita";
          EXPECT_TRUE(diario_->Desfazer());
          EXPECT_TRUE(retratoPasta(dados_) == antes) << diferencas(retratoPasta(dados_), antes);
          conferir = false;
        } else {
          nome = "escrituração concluída";
          EXPECT_TRUE(diario_->Concluir());
          // What the other writer spoilt before it and no change of it came to stays.
          conferir = !sujo_;
        }
        diario_.reset();
      } else if (!diario_ && sorte < 3) {
        nome = "escrituração iniciada";
        Fechar();
        antes = retratoPasta(dados_);
        diario_ = std::make_unique<TDiario>(dados_);
        ASSERT_TRUE(diario_->Iniciar());
        conferir = false;
      } else if (!diario_ && !regravadoSemIndices_ && sorte < 9) {
        DeOutroPrograma(nome);
        conferir = false;
      } else if (sorte == 9) {
        nome = "fechada e aberta de novo";
        Fechar();
        Abrir();
        conferir = false;
      } else {
        const std::string registros = Ler("TESTE.PD");
        DoServico(nome);
        // A change that wrote nothing (a search that missed) leaves the files as they were.
        conferir = Ler("TESTE.PD") != registros;
      }
      passos += "\n  " + std::to_string(passo) + ": " + nome;
      SCOPED_TRACE("semente " + std::to_string(semente) + ", passos:" + passos);
      if (!conferir) continue;
      EXPECT_TRUE(Indices() == Reconstruidos());
      const std::string faltam = NaoAchados();
      EXPECT_TRUE(faltam.empty()) << "não achados (índice:registro):" << faltam;
      sujo_ = false;
    }
    Fechar();
    if (diario_) {
      EXPECT_TRUE(diario_->Concluir());
    }
    diario_.reset();
  }

  std::string dados_, ref_;
  std::mt19937 acaso_;
  std::unique_ptr<TDiario> diario_;
  std::unique_ptr<TabelaTeste> t_;
  TabelaTeste chaves_{Pasta()};  // never opened: the keys of its indexes
  bool sujo_ = false;  // the other writer changed the files since the service's last change
  bool foraDesdeAbertura_ = false;  // and since the service's table was last opened
  bool regravadoSemIndices_ = false;  // a record among them rewritten in place
};

TEST_P(IndicesDiferencial, IndicesComoUmaReconstrucaoDepoisDeCadaMudanca) { Rodar(GetParam(), 600); }

INSTANTIATE_TEST_SUITE_P(Sementes, IndicesDiferencial, ::testing::Range<uint32_t>(1, 7));

}  // namespace
