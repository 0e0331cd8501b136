// Fakes of the service's collaborators and a service over a temporary installation.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ArquivoChave.h"
#include "ArquivoCompra.h"
#include "Arquivos1.h"
#include "ControleServico1.h"
#include "InstalacaoTeste.h"
#include "LacoEventos1.h"
#include "Principal1.h"
#include "Relogio1.h"
#include "Escrituracao1.h"
#include "TArquivoSpedQV1.h"

// How many times the piece stands in the text (a log's lines, say).
inline size_t ocorrencias(const std::string& texto, const std::string& trecho) {
  size_t n = 0;
  for (size_t p = texto.find(trecho); p != std::string::npos; p = texto.find(trecho, p + 1)) ++n;
  return n;
}

// What a MOVER record of the state gives as the file's identity.
inline std::string identidadeNoEstado(const std::filesystem::path& arquivo) {
  TEstadoArquivo e;
  EXPECT_TRUE(estadoArquivo(arquivo.string(), e));
  return std::to_string(e.dispositivo) + " " + std::to_string(e.inode) + " " + std::to_string(e.tamanho) + " " +
         std::to_string(e.modificado);
}

class ControleFalso : public IControleServico {
 public:
  TEstadoServico Consultar(const std::string& nome) override {
    consultados.push_back(nome);
    return estado;
  }
  bool Iniciar(const std::string& nome) override {
    iniciados.push_back(nome);
    return true;
  }
  void SolicitarParada() override { ++paradas; }

  TEstadoServico estado = TEstadoServico::Executando;
  std::vector<std::string> consultados, iniciados;
  int paradas = 0;
};

// Records the waits instead of sleeping; installs itself while it lives.
class SonoRegistrado : public ISono {
 public:
  SonoRegistrado() { ambienteSistema().SetSono(this); }
  ~SonoRegistrado() override { ambienteSistema().SetSono(nullptr); }
  void Dormir(int ms) override { esperas.push_back(ms); }
  std::vector<int> esperas;
};

class DadosFalsos : public IDadosBase {
 public:
  // tipo: the file kind the load leaves in the file model; -1 keeps the parser's.
  DadosFalsos(int32_t codigo, std::string sistema, bool sped = false, int32_t tipo = -1)
      : codigo_(codigo), sistema_(std::move(sistema)), sped_(sped), tipo_(tipo) {}
  int32_t CarregaDados(TArquivoSpedQV& arquivo) override {
    if (tipo_ >= 0) arquivo.SetTipoMovimento(tipo_);
    return codigo_;
  }
  std::string GetSistemaOrigem() const override { return sistema_; }
  bool EmpresaSped() const override { return sped_; }

 private:
  int32_t codigo_;
  std::string sistema_;
  bool sped_;
  int32_t tipo_;
};

// A service over a temporary installation whose deliveries are off.
struct ServicoTeste {
  explicit ServicoTeste(const std::filesystem::path& fundo = {}) : inst(fundo) {
    inst.GravarConfig("[SOCKET]\r\nEnviar=nao\r\n[GERAL]\r\nIniciarGaro=nao\r\n");
  }
  std::unique_ptr<TServicoVORX> Criar() {
    TDependenciasServico d;
    d.Laco = &laco;
    d.Controle = &controle;
    if (!dadosReais)
      d.CriarDadosBase = [this](TColecaoMensagens&) {
        return std::make_unique<DadosFalsos>(codigoDados, "ERP", empresaSped, tipoArquivo);
      };
    d.Escrituracao = escrituracao;
    if (fabrica) {
      d.CriarFabricaDespacho = [this] { return *fabrica; };
    } else if (!despachoReal) {
      d.GravarDocumentos = [this](TServicoVORX& s) {
        ++despachos;
        return despacho ? despacho(s) : resultado::kNaoEnquadrado;
      };
    }
    return std::make_unique<TServicoVORX>(d);
  }
  // A purchase file with its key, as its producer writes it.
  static std::string Arquivo(const std::vector<std::string>& linhas = arquivoCompra()) {
    return gerarArquivoComChave(linhas, palavrasChaveTeste());
  }
  int32_t Processar(const std::string& nome, const std::string& conteudo) {
    auto caminho = inst.Importacao(nome, conteudo);
    auto s = Criar();
    return s->ProcessarArquivo(caminho.string(), nome);
  }
  std::vector<std::string> Textos() const {
    std::vector<std::string> t;
    for (const auto& m : inst.Mensagens()) t.push_back(m.Texto);
    return t;
  }

  InstalacaoTeste inst;
  SonoRegistrado sono;
  TLacoEventos laco;
  ControleFalso controle;
  int32_t codigoDados = resultado::kGravado;
  bool dadosReais = false;  // the company data of KESH's files instead of the fake
  bool empresaSped = false;
  int32_t tipoArquivo = -1;
  // The handlers' classes; without them (and without despachoReal) the whole
  // dispatch is the stand-in below.
  std::optional<TFabricaDespacho> fabrica;
  bool despachoReal = false;
  IFabricaEscrituracao* escrituracao = nullptr;  // the service's own when none
  std::function<int32_t(TServicoVORX&)> despacho;
  int despachos = 0;
};
