// Helpers of the company-data tests: an installation written by TPastaKesh on
// a temporary folder, the file's message collection, the import file model
// whose first line gives the CNPJ and DT_INI, and the company data under test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Apoio.h"
#include "PastaKesh.h"
#include "Sistema1.h"
#include "TArquivoSpedQV1.h"
#include "TColecaoMensagens1.h"
#include "TDadosBase1.h"

namespace apoio_dados {

inline constexpr const char* kCnpj = "11222333000181";

using TMensagens = std::vector<std::pair<int32_t, std::string>>;

class TesteDadosBase : public ::testing::Test {
 public:
  void SetUp() override {
    ambienteSistema().SetCaminhoExecutavel(kesh_.CaminhoExecutavel());
    kesh_.Pasta(Empresa());  // the company's folder, there as in any installation
    colecao_ = std::make_unique<TColecaoMensagens>();
    colecao_->SetMensagens(lista_);
    dados_ = std::make_unique<TDadosBase>(colecao_.get());
  }
  void TearDown() override {
    dados_.reset();
    colecao_.reset();  // delivers into the temporary installation
    ambienteSistema().SetCaminhoExecutavel("");
  }

  std::string Base() const { return kesh_.PastaKeshBase(); }
  std::string Empresa() const { return kesh_.PastaKeshEmpresa("0001"); }
  TConfintKesh Configuracao(uint8_t modo = 2) const {
    TConfintKesh c;
    c.cnpj = kCnpj;
    c.pasta = Empresa();
    c.modoDataBloqueio = modo;
    return c;
  }
  // A company that loads in lock-date mode 2 with no lock date.
  void GravarEmpresaMinima(TEmpresaKesh empresa = {}) { kesh_.GravarEmpresaMinima(Configuracao(), empresa, 0); }

  // Loads for an import file of the CNPJ whose DT_INI is ddmmaaaa.
  int32_t Carregar(const std::string& dtIni = "01032024", const std::string& cnpj = kCnpj) {
    linhas_ = {"|0000|017|0|" + dtIni + "|" + dtIni + "|EMPRESA|" + cnpj +
                   "||SC|253888050|4205407|||A|1|_SPED_QV_|ID-1|",
               "|9999|2|"};
    arquivo_ = std::make_unique<TArquivoSpedQV>();
    arquivo_->Carregar(linhas_);
    return dados_->CarregaDados(*arquivo_);
  }

  TMensagens Mensagens() const {
    TMensagens m;
    for (const auto& x : lista_) m.emplace_back(x->GetTipo(), x->GetMensagem());
    return m;
  }
  std::string Log() const { return lerArquivo(kesh_.PastaPrograma() / "Logservico.txt"); }

  PastaTemporaria pasta_;
  TPastaKesh kesh_{pasta_.Caminho()};
  RelogioFixo relogio_{{2024, 3, 15, 10, 0, 0, 0}};
  TListaMensagens lista_;
  std::unique_ptr<TColecaoMensagens> colecao_;
  std::vector<std::string> linhas_;
  std::unique_ptr<TArquivoSpedQV> arquivo_;
  std::unique_ptr<TDadosBase> dados_;
};

}  // namespace apoio_dados
