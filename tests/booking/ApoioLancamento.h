// Helpers of the booking tests: the company data a booking reads, a document
// over a parsed family file, register lines with the family's fields, record
// reads from disk and a KESH company folder on a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../documents/ApoioDocumentos.h"
#include "../record_files/ApoioTabela.h"
#include "AmbienteTeste.h"
#include "Arquivos1.h"
#include "CodigosResultado1.h"
#include "DadosLancamento1.h"
#include "Diario1.h"
#include "Escrituracao1.h"
#include "Registro1.h"
#include "Sistema1.h"
#include "TColecaoMensagens1.h"
#include "TDocumento1.h"
#include "TLancamento1.h"
#include "TLancamentoPadrao1.h"
#include "TIndice1.h"
#include "TMensagemValidacao1.h"

namespace apoio_lancamento {

// A booking through the documents' booking step, its result as a purchase
// document and the per-file driver give it: 1 when the tables did not open or
// a write failed (undone), 13 when the booking raised, else what the
// document makes of Lancar's answer (14, 11, 2).
inline int32_t escriturar(TLancamento& lancamento) {
  try {
    const std::optional<int32_t> r = escriturarDocumento(lancamento, lancamento.GetMensagens());
    if (!r) return resultado::kTabelasNaoAbertas;
    if (*r == kLancarExclusaoInexistente) return resultado::kExcluidoAntes;
    if (*r == kLancarNaoSobrescrever) return resultado::kNaoSobrepor;
    return resultado::kGravado;
  } catch (const EGravacaoFalhou&) {
    return resultado::kTabelasNaoAbertas;
  } catch (const std::exception&) {
    return resultado::kExcecao;
  }
}

// The company data of the tests: every value settable.
class DadosTeste : public IDadosLancamento {
 public:
  std::string pasta;
  int32_t periodo = 202405;
  std::string sufixo;  // empty: from the period
  int32_t dtIni = 20240501;
  int32_t periodoInicial = 202401;
  uint32_t opcao = 0;
  uint16_t opcao3 = 0;
  bool opcao4 = false;
  std::set<std::string> unidades;
  std::map<std::string, uint32_t> produtos;
  std::map<std::string, std::string> municipios;
  std::vector<std::pair<uint32_t, uint32_t>> detalhes;  // debit, credit

  std::string GetPastaEmpresa() const override { return pasta; }
  int32_t GetPeriodo() const override { return periodo; }
  std::string SufixoAno() const override { return sufixo.empty() ? std::to_string(periodo).substr(2, 2) : sufixo; }
  int32_t GetDT_INI() const override { return dtIni; }
  int32_t GetPeriodoInicial() const override { return periodoInicial; }
  uint32_t GetOpcaoInterligacao() const override { return opcao; }
  uint16_t GetOpcaoInterligacao3() const override { return opcao3; }
  bool GetOpcaoInterligacao4() const override { return opcao4; }
  bool ExisteUnidade(const std::string& u) const override { return unidades.count(u) > 0; }
  uint32_t BuscaProduto(const std::string& c) const override {
    auto it = produtos.find(c);
    return it == produtos.end() ? 0 : it->second;
  }
  std::string ObterNomeMunicipio(const std::string& ibge) const override {
    auto it = municipios.find(ibge);
    return it == municipios.end() ? std::string() : it->second;
  }
  uint32_t GetDetalhe(int16_t i) const override {
    return i >= 0 && static_cast<size_t>(i) < detalhes.size() ? detalhes[static_cast<size_t>(i)].first : 0;
  }
  uint32_t GetDetalheConta(int16_t i) const override {
    return i >= 0 && static_cast<size_t>(i) < detalhes.size() ? detalhes[static_cast<size_t>(i)].second : 0;
  }
  IDadosCache* GetDadosCache() override { return nullptr; }

  uint32_t dataBloqueio = 0;
  bool ignorarConferido = false;
  bool comPadrao = true;
  TLancamentoPadrao padrao;
  bool substituicaoSimples = false;
  uint32_t contaRetencoes = 0;
  uint32_t GetDataBloqueio() const override { return dataBloqueio; }
  bool IgnorarConferido() const override { return ignorarConferido; }
  const TLancamentoPadrao* GetLancamentoPadrao() const override { return comPadrao ? &padrao : nullptr; }
  bool GetSubstituicaoSimplesNacional() const override { return substituicaoSimples; }
  uint32_t GetContaRetencoes() const override { return contaRetencoes; }

  uint16_t opcao2 = 0;
  bool informaMunicipio = false;
  uint16_t GetOpcaoInterligacao2() const override { return opcao2; }
  bool GetInformaMunicipio() const override { return informaMunicipio; }
};

// A document that books nothing itself: the booking tests drive its booking.
class DocumentoTeste : public TDocumento {
 public:
  using TDocumento::TDocumento;
  int32_t Escriturar() override { return 0; }
};

// A register line from its fields after the code.
inline std::string linha(const std::string& codigo, const std::vector<std::string>& campos) {
  std::string l = "|" + codigo + "|";
  for (const auto& c : campos) l += c + "|";
  return l;
}

// A family 0200: the 12 layout fields, IDE_QV, then the extension fields 1001..1019.
inline std::string linha0200QV(const std::string& codigo, const std::string& descricao,
                               std::map<int, std::string> campos = {}) {
  std::vector<std::string> v(12 + 1 + 19);
  v[0] = codigo;
  v[1] = descricao;
  v[4] = "UN";
  v[5] = "00";
  v[12] = "_SPED_QV_";
  for (const auto& [n, valor] : campos) v[static_cast<size_t>(n >= 1000 ? 12 + (n - 1000) : n - 1)] = valor;
  return linha("0200", v);
}

// A family 0150: the 12 layout fields, IDE_QV, then 1001..1009.
inline std::string linha0150QV(const std::string& codigo, std::map<int, std::string> campos = {}) {
  std::vector<std::string> v(12 + 1 + 9);
  v[0] = codigo;
  v[1] = "Participante " + codigo;
  v[2] = "1058";
  v[12] = "_SPED_QV_";
  for (const auto& [n, valor] : campos) v[static_cast<size_t>(n >= 1000 ? 12 + (n - 1000) : n - 1)] = valor;
  return linha("0150", v);
}

// One parsed file read by a document: its lists are those of the file.
struct Documento {
  explicit Documento(std::vector<std::string> linhas) : arquivo(std::move(linhas)) {
    mensagens.SetMensagens(lista);
    documento.Inicializar();
    documento.LerRegistros();
  }
  // Nothing is delivered: the tests read the list itself.
  ~Documento() { lista.clear(); }
  TReg* Registro(const std::string& codigo, int ordem = 0) const {
    for (const auto& r : arquivo.Registros())
      if (r->GetCodigoRegistro() == codigo && ordem-- == 0) return r.get();
    return nullptr;
  }
  ArquivoCarregado arquivo;
  TListaMensagens lista;
  TColecaoMensagens mensagens;
  DocumentoTeste documento{arquivo.Registros(), &mensagens, nullptr};
};

// The texts of the collection's messages of one kind, in order.
inline std::vector<std::string> mensagens(const TListaMensagens& lista, int32_t tipo) {
  std::vector<std::string> r;
  for (const auto& m : lista)
    if (m->GetTipo() == tipo) r.push_back(m->GetMensagem());
  return r;
}

// A temporary company folder with the program's log in it and counted sleeps.
class TesteLancamento : public apoio_tabela::TesteTabela {
 protected:
  void SetUp() override {
    TesteTabela::SetUp();
    dados.pasta = Pasta();
  }
  // Record n (from 1) of a record file as it is on disk.
  std::vector<uint8_t> Registro(const std::string& arquivo, size_t tamanho, size_t n) const {
    const std::string d = lerArquivo(Pasta() + arquivo);
    if (d.size() < n * tamanho) return {};
    return std::vector<uint8_t>(d.begin() + static_cast<std::ptrdiff_t>((n - 1) * tamanho),
                                d.begin() + static_cast<std::ptrdiff_t>(n * tamanho));
  }
  size_t Quantidade(const std::string& arquivo, size_t tamanho) const {
    return lerArquivo(Pasta() + arquivo).size() / tamanho;
  }
  // Parses the file (0000 and 9999 around the lines) and opens a booking over it.
  void Abrir(std::vector<std::string> linhas) {
    linhas.insert(linhas.begin(), linha0000());
    linhas.push_back("|9999|9|");
    doc = std::make_unique<Documento>(std::move(linhas));
    lancamento = std::make_unique<TLancamento>(&doc->documento, &dados);
    ASSERT_TRUE(lancamento->AbrirArquivos());
  }
  // Appends records to a table through the engine, indexed once at the end.
  template <class T>
  void Preencher(const std::string& nome, size_t tamanho, const std::vector<std::vector<uint8_t>>& registros) {
    T t(Pasta(), nome, static_cast<int32_t>(tamanho));
    ASSERT_TRUE(t.Abrir(TPersistencia::kModoLeituraEscrita));
    for (const auto& r : registros) t.Inserir(r, false);
    t.Reindexar();
  }
  // Holds a table's record file the way KESH does while it writes, until Soltar.
  void Segurar(const std::string& tabela) {
    kesh_.emplace_back();
    ASSERT_TRUE(kesh_.back().Abrir(Pasta() + tabela + ".PD", TAcessoArquivo::LeituraEscrita,
                                   TCompartilhamento::NegarEscrita, true));
  }
  void Soltar() { kesh_.clear(); }
  DadosTeste dados;
  apoio_tabela::SonoContado sono;
  std::list<TArquivoCompartilhado> kesh_;
  std::unique_ptr<Documento> doc;
  std::unique_ptr<TLancamento> lancamento;
};

// The index files of a table (its name without the extension) in the folder
// are what a rebuild of the table writes.
template <class Tabela>
void indicesComoNumaReconstrucao(const std::string& pasta, const std::string& nome, size_t tamanho) {
  std::map<std::string, std::string> indices;
  for (const auto& e : std::filesystem::directory_iterator(pasta))
    if (e.path().filename().string().rfind(nome + ".P0", 0) == 0)
      indices[e.path().filename().string()] = lerArquivo(e.path());
  ASSERT_FALSE(indices.empty());
  {
    Tabela t(pasta, nome, tamanho);
    ASSERT_TRUE(t.Abrir(TPersistencia::kModoLeituraEscrita));
    t.Reindexar();
  }
  for (const auto& [arquivo, bytes] : indices) EXPECT_EQ(lerArquivo(pasta + arquivo), bytes) << arquivo;
}

// Appends n live records to a table whose index segments each hold a value
// of their own, past those the bookings of the tests write (numbers from
// 10^6, texts from "Z"), in an order other than the records'; the indexes are
// rebuilt once at the end, so that the next table of the files knows them.
template <class Tabela>
void crescer(const std::string& pasta, const std::string& nome, size_t tamanho, uint32_t n) {
  Tabela t(pasta, nome, static_cast<int32_t>(tamanho));
  ASSERT_TRUE(t.Abrir(TPersistencia::kModoLeituraEscrita));
  std::vector<uint8_t> r(tamanho);
  TImagemRegistro g(r);
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t v = 1000000 + i * 7919 % n;
    g.Novo();
    for (const TDefinicaoIndice& indice : Tabela::kDefinicao.indices)
      for (const TSegmentoIndice& s : indice.segmentos) {
        const auto p = static_cast<size_t>(s.posicao);
        switch (s.tipo) {
          case TCampoIndice::kByte:
          case TCampoIndice::kByteLargo:
            g.GravarU8(p, static_cast<uint8_t>(100 + v % 100));
            break;
          case TCampoIndice::kWord:
          case TCampoIndice::kWord2:
            g.GravarU16(p, static_cast<uint16_t>(30000 + v % 30000));
            break;
          case TCampoIndice::kSingle:
            g.GravarFloat(p, static_cast<float>(v));
            break;
          case TCampoIndice::kDouble:
            g.GravarDouble(p, v);
            break;
          case TCampoIndice::kTexto:
            g.GravarTexto(p, s.tamanho, "Z" + std::to_string(v));
            break;
          default:
            g.GravarU32(p, v);
        }
      }
    t.Inserir(r, false);
  }
  t.Reindexar();
}

// Counts the full rebuilds of each table's indexes that its files show, by
// the record file's name: a scan of a record file that holds records (a read
// from its start asking for more than it holds or for a block of about 1 MB;
// a booking otherwise reads a record or a key at a time), and an index file
// written whole from its start and cut to what was written (an update of one
// entry writes from its place on, and a removal leaves the file shorter); and
// every rebuild the engine tells of, since a booking's held changes reach the
// disk only at its close.
class AmbienteReconstrucoes : public AmbienteTeste {
 public:
  AmbienteReconstrucoes() {
    atual() = this;
    TPersistencia::SetObservadorReconstrucao([](const std::string& arquivo) {
      if (atual()) ++atual()->reconstrucoes[Tabela(arquivo)];
    });
  }
  ~AmbienteReconstrucoes() override {
    TPersistencia::SetObservadorReconstrucao(nullptr);
    atual() = nullptr;
  }
  AmbienteReconstrucoes(const AmbienteReconstrucoes&) = delete;
  AmbienteReconstrucoes& operator=(const AmbienteReconstrucoes&) = delete;
  int64_t LerArquivo(int fd, void* destino, size_t tamanho, int64_t posicao) override {
    const std::string caminho = CaminhoDe(fd);
    std::error_code erro;
    const auto tamanhoArquivo = std::filesystem::file_size(caminho, erro);
    if (posicao == 0 && Extensao(caminho) == "PD" && !erro && tamanhoArquivo > 0 &&
        (tamanho > tamanhoArquivo || tamanho > (size_t{1} << 20) - 4096))
      ++reconstrucoes[Tabela(caminho)];
    return AmbienteTeste::LerArquivo(fd, destino, tamanho, posicao);
  }
  int64_t EscreverArquivo(int fd, const void* dados, size_t tamanho, int64_t posicao) override {
    const std::string caminho = CaminhoDe(fd);
    inteiras_.erase(fd);
    std::error_code erro;
    const auto antes = std::filesystem::file_size(caminho, erro);
    if (posicao == 0 && tamanho > 0 && Indice(caminho) && !erro && tamanho >= antes) inteiras_[fd] = tamanho;
    return AmbienteTeste::EscreverArquivo(fd, dados, tamanho, posicao);
  }
  bool TruncarArquivo(int fd, int64_t tamanho) override {
    auto inteira = inteiras_.find(fd);
    if (inteira != inteiras_.end() && static_cast<int64_t>(inteira->second) == tamanho)
      ++reconstrucoes[Tabela(CaminhoDe(fd))];
    inteiras_.erase(fd);
    return AmbienteTeste::TruncarArquivo(fd, tamanho);
  }
  std::map<std::string, int> reconstrucoes;

 private:
  static std::string Extensao(const std::string& caminho) {
    const std::string nome = std::filesystem::path(caminho).filename().string();
    const size_t ponto = nome.rfind('.');
    return ponto == std::string::npos ? std::string() : nome.substr(ponto + 1);
  }
  static bool Indice(const std::string& caminho) {
    const std::string e = Extensao(caminho);
    return e.size() == 3 && e[0] == 'P' && std::isdigit(static_cast<unsigned char>(e[1])) &&
           std::isdigit(static_cast<unsigned char>(e[2]));
  }
  static std::string Tabela(const std::string& caminho) {
    const std::string nome = std::filesystem::path(caminho).filename().string();
    return nome.substr(0, nome.rfind('.')) + ".PD";
  }
  static AmbienteReconstrucoes*& atual() {
    static AmbienteReconstrucoes* ambiente = nullptr;
    return ambiente;
  }
  std::map<int, size_t> inteiras_;  // an index file written whole from its start, by descriptor
};

// Each case booked twice over grown tables: booked, with no rebuild of any
// table's indexes, and the index files as `conferir` finds them afterwards.
template <typename Casos, typename Escriturar, typename Conferir>
void duasVezesSemReconstrucao(const Casos& casos, Escriturar escriturar, Conferir conferir) {
  for (const auto& c : casos)
    for (int vez = 0; vez < 2; ++vez) {
      SCOPED_TRACE(std::string(c.caso) + " " + std::to_string(vez));
      AmbienteReconstrucoes ambiente;
      EXPECT_EQ(escriturar(c.linhas), resultado::kGravado);
      EXPECT_EQ(ambiente.reconstrucoes, (std::map<std::string, int>{}));
      conferir();
    }
}

}  // namespace apoio_lancamento
