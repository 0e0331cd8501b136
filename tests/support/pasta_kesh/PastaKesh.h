// Writes a KESH installation from values a test (or the demo installation)
// gives: CONFINT.PD in DADOSGERAIS, the drive mapping in Instalacao.ini, and
// in the company and base folders EMPRESAS.PD, SVCDATAS.PD, the code tables,
// HIST.PD, LCPD.PD, LPDTVC.PD and the change-tracking table, byte for byte in
// the layouts the company data reads, through the record-file engine.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "LeiautesKesh1.h"

// One CONFINT.PD record.
struct TConfintKesh {
  std::string cnpj{};
  std::string pasta{};  // as KESH stores it: "X:\DADOS\0001\"
  uint8_t sistemaOrigem = 0;
  uint8_t opcaoInterligacao = 0;
  uint8_t modoDataBloqueio = 0;
  uint8_t opcaoInterligacao2 = 0;
  uint8_t opcaoInterligacao3 = 0;
  uint8_t opcaoInterligacao4 = 0;
  bool excluido = false;
};

// One EMPRESAS.PD record.
struct TEmpresaKesh {
  uint16_t codigo = 1;
  std::string texto{};
  std::string cnpj{};
  std::string chaveAlternativa{};  // the key when the CNPJ is empty
  std::string uf{};
  std::string codigoMunicipio{};   // KESH's own code
  std::string inscricaoMunicipal{};
  uint16_t anoInicial = 0;
  uint8_t ipi = 0;
  uint8_t iss = 0;
  uint8_t irpj = 0;
  uint8_t icmsSubstituto = 0;
  uint8_t detalhamentoItens = 0;
  uint8_t registroMagneticoSrf = 0;  // as stored: 0 means on
  uint8_t parametroCodigoContabil = 0;
  uint8_t consolidacaoIcms = 0;
  uint8_t parametroSped = 0;
  uint16_t codigoMatriz = 0;
};

struct TCfopKesh {
  uint32_t codigo = 0;
  uint32_t bloqueio = 0;  // nonzero: not listed
};

struct TMunicipioKesh {
  std::string uf{};
  std::string codigo{};
  std::string codigoSecundario{};
  std::string nome{};
  std::string ibge{};
};

struct TUnidadeKesh {
  std::string codigo{};
  std::string descricao{};
};

struct TProdutoKesh {
  uint32_t sequencial = 0;
  std::string codigo{};
};

struct TAjusteKesh {
  std::string codigo{};
  uint8_t tipo = 0;
};

struct TEnquadramentoKesh {
  uint32_t periodo = 0;  // AAAAMM
  uint8_t enquadramento = 0;
  uint8_t mei = 0;
  bool excluido = false;
};

struct TAliquotaKesh {
  uint32_t periodo = 0;  // AAAAMM
  float pis = 0;
  float cofins = 0;
};

struct TParametroKesh {
  uint32_t data = 0;  // AAAAMMDD
  uint8_t parametroSped = 0;
  bool excluido = false;
};

struct TContaKesh {
  uint8_t tipo = 0;  // 0 cash, 11 retentions
  uint32_t contaCaixa = 0;
  uint32_t contaRetencoes = 0;
  bool excluido = false;
};

// One HIST.PD record: the code, the one-byte fields by their layout name
// (leiaute_hist), and the two numbers.
struct THistoricoKesh {
  uint32_t codigo = 0;
  std::vector<std::pair<TCampoU8, uint8_t>> bytes{};
  uint32_t valor114 = 0;
  uint32_t inativacao = 0;
};

// One LCPD.PD record: the accounts by their layout name (leiaute_lcpd).
struct TLancamentoKesh {
  uint32_t historico = 0;
  uint8_t tipoOperacao = 0;
  std::vector<std::pair<TCampoU32, uint32_t>> contas{};
};

struct TDetalheKesh {
  uint32_t lancamento = 0;  // LCPD.PD record number from 1
  uint32_t credito = 0;
  uint32_t debito = 0;
};

// An installation root on disk. Its program folder "Bin" holds Instalacao.ini
// with the folder of one drive, its "DADOSGERAIS" the general data; the drive's
// folder is "UNIDADE_" + the letter under the root. Folders of the Gravar
// operations are given as KESH stores them ("X:\DADOS\0001\"). Every operation
// replaces the file it writes; a failure throws std::runtime_error.
class TPastaKesh {
 public:
  explicit TPastaKesh(std::filesystem::path raiz, char unidade = 'X');

  const std::filesystem::path& Raiz() const { return raiz_; }
  std::filesystem::path PastaPrograma() const { return raiz_ / "Bin"; }
  // The executable the service would be, for ambienteSistema().SetCaminhoExecutavel.
  std::string CaminhoExecutavel() const { return (PastaPrograma() / "servico").string(); }
  std::filesystem::path PastaDadosGerais() const { return raiz_ / "DADOSGERAIS"; }
  std::filesystem::path PastaUnidade() const;
  // "X:\DADOS\", and "X:\DADOS\" + nome + "\".
  std::string PastaKeshBase() const;
  std::string PastaKeshEmpresa(const std::string& nome) const;
  // The host folder of a KESH folder of this drive, ending in "/"; created.
  std::string Pasta(const std::string& pastaKesh) const;

  void GravarConfint(const std::vector<TConfintKesh>& registros) const;
  void GravarEmpresas(const std::string& pastaBase, const std::vector<TEmpresaKesh>& registros) const;
  // Only the first record is read; more are written when given.
  void GravarSvcDatas(const std::string& pastaEmpresa, const std::vector<uint32_t>& datasBloqueio) const;
  void GravarCfop(const std::string& pastaBase, const std::vector<TCfopKesh>& registros) const;
  void GravarCstIcms(const std::string& pastaBase, const std::vector<std::string>& codigos) const;
  void GravarCstIpi(const std::string& pastaBase, const std::vector<std::string>& codigos) const;
  void GravarMunicipios(const std::string& pastaBase, const std::vector<TMunicipioKesh>& registros) const;
  void GravarUnidades(const std::string& pastaEmpresa, const std::vector<TUnidadeKesh>& registros) const;
  void GravarProdutos(const std::string& pastaEmpresa, const std::vector<TProdutoKesh>& registros) const;
  void GravarEnquadramentos(const std::string& pastaEmpresa, const std::vector<TEnquadramentoKesh>& r) const;
  void GravarAliquotas(const std::string& pastaEmpresa, const std::vector<TAliquotaKesh>& registros) const;
  void GravarParametros(const std::string& pastaEmpresa, const std::vector<TParametroKesh>& registros) const;
  void GravarContas(const std::string& pastaEmpresa, const std::vector<TContaKesh>& registros) const;
  void GravarAjustes(const std::string& pastaBase, const std::vector<TAjusteKesh>& registros) const;
  void GravarHistoricos(const std::string& pastaBase, const std::vector<THistoricoKesh>& registros) const;
  void GravarLancamentos(const std::string& pastaEmpresa, const std::vector<TLancamentoKesh>& registros) const;
  void GravarDetalhes(const std::string& pastaEmpresa, const std::vector<TDetalheKesh>& registros) const;
  // An empty CCHS\CHKFILE.PD with its index in the folder.
  void CriarCheckArquivo(const std::string& pasta) const;

  // A company that loads: CONFINT.PD with this one record, EMPRESAS.PD with the
  // company (its CNPJ taken from the configuration), SVCDATAS.PD with the lock
  // date. The code tables are left to the caller.
  void GravarEmpresaMinima(const TConfintKesh& configuracao, TEmpresaKesh empresa, uint32_t dataBloqueio) const;

 private:
  std::filesystem::path raiz_;
  char unidade_;
};
