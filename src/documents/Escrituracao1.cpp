#include "Escrituracao1.h"

#include "Classes1.h"
#include "TDadosBase1.h"

namespace {
IFabricaEscrituracao* fabricaInstalada = nullptr;
}

void definirFabricaEscrituracao(IFabricaEscrituracao* fabrica) { fabricaInstalada = fabrica; }

IFabricaEscrituracao& fabricaEscrituracao() {
  if (!fabricaInstalada) throw Exception("Escrituração indisponível: nenhum lançamento foi instalado.");
  return *fabricaInstalada;
}

namespace {

// The company data as the document readers ask for it.
class TDadosDocumentoBase : public IDadosDocumento {
 public:
  explicit TDadosDocumentoBase(TDadosBase& dados) : dados_(dados) {}
  uint32_t GetOpcaoInterligacao() const override { return dados_.GetOpcaoInterligacao(); }
  bool GetEmpresaIpi() const override { return dados_.GetEmpresa() && dados_.GetEmpresa()->GetIpi() != 0; }
  std::string GetCodigoIbgeMunicipioEmpresa() const override {
    return dados_.GetEmpresa() ? dados_.GetEmpresa()->GetCodigoIbgeMunicipio() : std::string();
  }
  std::string ObterCodigoMunicipioSecundario(const std::string& ibge) const override {
    return dados_.ObterCodigoMunicipioSecundario(ibge);
  }
  bool CarregaHistorico(int32_t codigo) override { return dados_.CarregaHistorico(codigo); }
  int32_t GetPeriodo() const override { return dados_.GetPeriodo(); }
  void SetPeriodo(const std::string& periodo) override { dados_.SetPeriodo(periodo); }
  bool GetEmpresaSimplesNacional() const override {
    return dados_.GetEmpresa() && dados_.GetEmpresa()->GetSimplesNacional() != 0;
  }
  std::string GetSistemaOrigem() const override { return dados_.GetSistemaOrigem(); }
  bool ExisteAjusteIcms(const std::string& codigo) const override { return dados_.ExisteAjusteIcms(codigo); }

 private:
  TDadosBase& dados_;
};

}  // namespace

std::unique_ptr<IDadosDocumento> criarDadosDocumento(TDadosBase* dadosBase) {
  if (!dadosBase) return nullptr;
  return std::make_unique<TDadosDocumentoBase>(*dadosBase);
}
