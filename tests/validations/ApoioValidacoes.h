// Helpers of the booking-check tests: a KESH installation on a temporary
// folder written from the values a test sets (company, lock date, code
// tables), a small import file of one document built from named register
// fields, read through the real readers into the document class asked for,
// and the messages the checks added, as kind and CP1252 text.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Apoio.h"
#include "LinhaRegistro.h"
#include "PastaKesh.h"
#include "Sistema1.h"
#include "TArquivoSpedQV1.h"
#include "TColecaoMensagens1.h"
#include "TDadosBase1.h"
#include "TDocumento1.h"
#include "TSpedQV01.h"
#include "TSpedQV1.h"
#include "TSpedQVC1.h"
#include "TValidacoes1.h"

namespace apoio_validacoes {

using TMensagens = std::vector<std::pair<int32_t, std::string>>;
// Field name -> value; a later value of the same name wins.
using TCampos = std::map<std::string, std::string>;

inline TCampos juntar(TCampos base, const TCampos& mudancas) {
  for (const auto& [n, v] : mudancas) base[n] = v;
  return base;
}

inline std::string linhaCampos(const TLeiauteRegistro& leiaute, const TCampos& campos) {
  return linha(leiaute, TValoresLinha(campos.begin(), campos.end()));
}

// Access keys that agree with the documents below: January 2023, series 1,
// issued by the participant of a purchase and by the company for a sale.
inline const std::string kChaveCompra = "35230112345678000195550010000001231123456789";
inline const std::string kChaveVenda = "42230111222333000181550010000001231123456789";

// A purchase C100 of participant P001 with CFOP 1102 of 2023.
inline TCampos c100Compra() {
  return {{"IND_OPER", "0"}, {"IND_EMIT", "1"},       {"COD_PART", "P001"},   {"COD_MOD", "55"},
          {"COD_SIT", "00"}, {"SER", "1"},            {"NUM_DOC", "123"},     {"DT_DOC", "05012023"},
          {"DT_E_S", "06012023"}, {"VL_DOC", "100,00"}, {"VL_MERC", "100,00"}, {"IND_FRT", "9"},
          {"HIST_IDE", "12"}, {"CFOP", "1102"}, {"CHV_NFE", kChaveCompra}};
}
// The same as a sale of own issue with CFOP 5102.
inline TCampos c100Venda() {
  return juntar(c100Compra(), {{"IND_OPER", "1"}, {"IND_EMIT", "0"}, {"CFOP", "5102"}, {"CHV_NFE", kChaveVenda}});
}

// A 0150 of the state given, with the accounting code given.
inline std::string linha0150(const std::string& codigo, const std::string& uf, const std::string& conta = "") {
  return linhaCampos(kLeiauteQV0150, {{"COD_PART", codigo},
                                      {"NOME", "Participante " + codigo},
                                      {"COD_PAIS", "1058"},
                                      {"CNPJ", "12345678000195"},
                                      {"COD_MUN", "4205407"},
                                      {"COD_CONT", conta},
                                      {"UF", uf}});
}

class TesteValidacoes : public ::testing::Test {
 public:
  void SetUp() override {
    ambienteSistema().SetCaminhoExecutavel(kesh_.CaminhoExecutavel());
    empresa_.texto = "EMPRESA DE TESTE";
    empresa_.uf = "SC";
    empresa_.codigoMunicipio = "8105";
    empresa_.parametroCodigoContabil = 3;  // any accounting code passes
    empresa_.cnpj = "11222333000181";
    configuracao_.cnpj = "11222333000181";
    configuracao_.pasta = kesh_.PastaKeshEmpresa("0001");
    configuracao_.modoDataBloqueio = 2;
  }
  void TearDown() override {
    documento_.reset();
    lista_.clear();  // nothing is delivered
    dados_.reset();
    colecao_.reset();
    ambienteSistema().SetCaminhoExecutavel("");
  }

  // Writes the installation, loads the company data for the lines, reads the
  // document and runs the checks; the messages the checks added.
  template <class D>
  TMensagens Validar(std::vector<std::string> corpo) {
    GravarKesh();
    linhas_ = {"|0000|017|0|01012023|31012023|EMPRESA|11222333000181||SC|253888050|4205407|||A|1|_SPED_QV_|ID-1|"};
    linhas_.insert(linhas_.end(), corpo.begin(), corpo.end());
    linhas_.push_back("|9999|" + std::to_string(linhas_.size() + 1) + "|");
    arquivo_ = std::make_unique<TArquivoSpedQV>();
    arquivo_->Carregar(linhas_);
    colecao_ = std::make_unique<TColecaoMensagens>();
    colecao_->SetMensagens(lista_);
    dados_ = std::make_unique<TDadosBase>(colecao_.get());
    EXPECT_EQ(dados_->CarregaDados(*arquivo_), resultado::kGravado);
    auto documento = std::make_unique<D>(arquivo_->Registros, colecao_.get(), dados_.get());
    documento->Inicializar();
    documento->LerRegistros();
    documento->CalcularIpi();
    D* lido = documento.get();
    documento_ = std::move(documento);
    if (antes_) antes_(*lido);
    size_t inicio = lista_.size();
    validacoes_ = std::make_unique<TValidacoes>(colecao_.get(), dados_.get());
    validacoes_->Valida(*lido);
    return Textos(inicio);
  }
  // A document of the default participant, state SC.
  template <class D>
  TMensagens ValidarDocumento(const TCampos& c100, std::vector<std::string> filhos = {}) {
    std::vector<std::string> corpo{linha0150("P001", participanteUf_, participanteConta_)};
    corpo.insert(corpo.end(), cadastro_.begin(), cadastro_.end());
    corpo.push_back(linhaCampos(kLeiauteQVC100, c100));
    corpo.insert(corpo.end(), filhos.begin(), filhos.end());
    corpo.insert(corpo.end(), depois_.begin(), depois_.end());
    return Validar<D>(corpo);
  }

  void GravarKesh() const {
    kesh_.GravarEmpresaMinima(configuracao_, empresa_, bloqueio_);
    kesh_.CriarCheckArquivo(configuracao_.pasta);
    std::string base = kesh_.PastaKeshBase();
    kesh_.GravarCfop(base, cfops_);
    kesh_.GravarCstIcms(base, cstsIcms_);
    kesh_.GravarCstIpi(base, cstsIpi_);
    kesh_.GravarMunicipios(base, municipios_);
    kesh_.GravarUnidades(configuracao_.pasta, {{"UN", "UNIDADE"}, {"CX", "CAIXA"}});
    kesh_.GravarProdutos(configuracao_.pasta, produtos_);
    kesh_.GravarAjustes(base, ajustes_);
    kesh_.GravarAliquotas(configuracao_.pasta, {{202301, 1.65f, 7.6f}});
  }

  TMensagens Textos(size_t inicio) const {
    TMensagens m;
    for (size_t i = inicio; i < lista_.size(); ++i) m.emplace_back(lista_[i]->GetTipo(), lista_[i]->GetMensagem());
    return m;
  }

  PastaTemporaria pasta_;
  TPastaKesh kesh_{pasta_.Caminho()};
  TConfintKesh configuracao_;
  TEmpresaKesh empresa_;
  uint32_t bloqueio_ = 0;
  std::vector<TCfopKesh> cfops_{{1102, 0}, {1353, 0}, {1556, 0}, {2102, 0},
                                   {5102, 0}, {5910, 0}, {6102, 0}};
  std::vector<std::string> cstsIcms_{"0", "00", "10", "20", "40", "60", "90", "101"};
  std::vector<std::string> cstsIpi_{"0", "1", "50", "99"};
  std::vector<TMunicipioKesh> municipios_{{"SC", "8105", "", "FLORIANOPOLIS", "4205407"},
                                          {"PR", "7535", "", "CURITIBA", "4106902"}};
  std::vector<TProdutoKesh> produtos_{{1, "A1"}, {2, "A0"}};
  std::vector<TAjusteKesh> ajustes_{{"SC10000001", 1}};
  std::string participanteUf_ = "SC";
  std::string participanteConta_;
  // Block-0 lines after the participant.
  std::vector<std::string> cadastro_;
  // Lines after the document's own.
  std::vector<std::string> depois_;
  // Runs on the document read, before the checks: what no reader fills yet.
  std::function<void(TDocumento&)> antes_;

  std::vector<std::string> linhas_;
  std::unique_ptr<TArquivoSpedQV> arquivo_;
  TListaMensagens lista_;
  std::unique_ptr<TColecaoMensagens> colecao_;
  std::unique_ptr<TDadosBase> dados_;
  std::unique_ptr<TDocumento> documento_;
  std::unique_ptr<TValidacoes> validacoes_;
};

}  // namespace apoio_validacoes
