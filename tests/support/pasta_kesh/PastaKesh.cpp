#include "PastaKesh.h"

#include <stdexcept>

#include "Log1.h"
#include "Registro1.h"
#include "TCache1.h"
#include "TCatalogoTabelas1.h"
#include "TDadosBase1.h"
#include "TDadosEmpresa1.h"
#include "TIniFile1.h"
#include "TLancamentoPadrao1.h"
#include "TPersistencia1.h"

namespace {

using TRegistros = std::vector<std::vector<uint8_t>>;

// A record with its frame: '*' at both ends and the deleted flag.
std::vector<uint8_t> novoRegistro(size_t tamanho, bool excluido = false) {
  std::vector<uint8_t> r(tamanho, 0);
  r.front() = TPersistencia::kMoldura;
  r.back() = TPersistencia::kMoldura;
  r[moldura_kesh::kExcluido.posicao] = excluido ? TPersistencia::kExcluido : 0;
  return r;
}

TImagemRegistro imagem(std::vector<uint8_t>& r) { return TImagemRegistro(r.data(), r.size()); }

void texto(std::vector<uint8_t>& r, const TCampoKesh& campo, const std::string& valor) {
  imagem(r).GravarTexto(campo.posicao, campo.largura, valor);
}
void u8(std::vector<uint8_t>& r, const TCampoKesh& campo, uint8_t valor) { imagem(r).GravarU8(campo.posicao, valor); }
void u32(std::vector<uint8_t>& r, const TCampoKesh& campo, uint32_t valor) {
  imagem(r).GravarU32(campo.posicao, valor);
}

void falharSeErros(const TPersistencia& tabela) {
  const TStringList* erros = tabela.GetErros();
  if (erros && erros->Count() > 0)
    throw std::runtime_error("TPastaKesh: " + tabela.GetNomeArquivo() + ": " + erros->Strings(0));
}

// Writes the records in order into a new table file (any earlier one and its
// indexes are removed), then rebuilds the indexes the table defines.
void gravarPela(TPersistencia& tabela, const TRegistros& registros, bool comIndices) {
  tabela.Recriar();
  if (!tabela.Aberto()) throw std::runtime_error("TPastaKesh: não abriu " + tabela.GetNomeArquivo());
  for (const auto& r : registros) tabela.Inserir(r.data(), false);
  if (comIndices) tabela.Reindexar();
  falharSeErros(tabela);
}

// A table KESH reads by handle only: the record file alone.
void gravarArquivo(const std::string& pasta, const char* nomeArquivo, size_t tamanho, const TRegistros& registros) {
  std::string nome(nomeArquivo);
  nome.erase(nome.rfind(".PD"));
  TPersistencia tabela(pasta, nome, static_cast<int32_t>(tamanho));
  gravarPela(tabela, registros, false);
}

}  // namespace

TPastaKesh::TPastaKesh(std::filesystem::path raiz, char unidade) : raiz_(std::move(raiz)), unidade_(unidade) {
  std::filesystem::create_directories(PastaPrograma());
  std::filesystem::create_directories(PastaDadosGerais());
  std::filesystem::create_directories(PastaUnidade());
  TIniFile ini((PastaPrograma() / kArquivoInstalacao).string());
  if (!ini.WriteString(kSecaoUnidades, std::string(1, unidade_), PastaUnidade().string()))
    throw std::runtime_error("TPastaKesh: não gravou " + ini.FileName());
}

std::filesystem::path TPastaKesh::PastaUnidade() const { return raiz_ / (std::string("UNIDADE_") + unidade_); }

std::string TPastaKesh::PastaKeshBase() const { return std::string(1, unidade_) + ":\\DADOS\\"; }

std::string TPastaKesh::PastaKeshEmpresa(const std::string& nome) const { return PastaKeshBase() + nome + "\\"; }

std::string TPastaKesh::Pasta(const std::string& pastaKesh) const {
  if (pastaKesh.size() < 2 || pastaKesh[1] != ':' || (pastaKesh[0] | 0x20) != (unidade_ | 0x20))
    throw std::runtime_error("TPastaKesh: pasta fora da unidade " + std::string(1, unidade_) + ": " + pastaKesh);
  std::string resto = pastaKesh.substr(2);
  for (char& c : resto)
    if (c == '\\') c = '/';
  std::filesystem::path pasta = PastaUnidade() / std::filesystem::path(resto).relative_path();
  std::filesystem::create_directories(pasta);
  std::string texto = pasta.string();
  return texto.back() == '/' ? texto : texto + "/";
}

void TPastaKesh::GravarConfint(const std::vector<TConfintKesh>& registros) const {
  namespace L = layout_confint;
  TRegistros rs;
  for (const auto& c : registros) {
    auto r = novoRegistro(L::kTamanho, c.excluido);
    texto(r, L::kCnpj, c.cnpj);
    texto(r, L::kPasta, c.pasta);
    u8(r, L::kSistemaOrigem, c.sistemaOrigem);
    u8(r, L::kOpcaoInterligacao, c.opcaoInterligacao);
    u8(r, L::kModoDataBloqueio, c.modoDataBloqueio);
    u8(r, L::kOpcaoInterligacao2, c.opcaoInterligacao2);
    u8(r, L::kOpcaoInterligacao3, c.opcaoInterligacao3);
    u8(r, L::kOpcaoInterligacao4, c.opcaoInterligacao4);
    rs.push_back(std::move(r));
  }
  gravarArquivo(PastaDadosGerais().string() + "/", L::kNomeArquivo, L::kTamanho, rs);
}

void TPastaKesh::GravarEmpresas(const std::string& pastaBase, const std::vector<TEmpresaKesh>& registros) const {
  namespace L = layout_empresas;
  TRegistros rs;
  for (const auto& e : registros) {
    auto r = novoRegistro(L::kTamanho);
    TImagemRegistro v = imagem(r);
    // The layout gives where each text starts; each is written with its terminator.
    auto txt = [&v](size_t posicao, const std::string& valor) { v.GravarTexto(posicao, valor.size() + 1, valor); };
    v.GravarU16(L::kCodigo, e.codigo);
    txt(L::kTexto, e.texto);
    txt(L::kCnpj, e.cnpj);
    txt(L::kUf, e.uf);
    txt(L::kCodigoMunicipio, e.codigoMunicipio);
    txt(L::kInscricaoMunicipal, e.inscricaoMunicipal);
    txt(L::kChaveAlternativa, e.chaveAlternativa);
    v.GravarU16(L::kAnoInicial, e.anoInicial);
    v.GravarU8(L::kIpi, e.ipi);
    v.GravarU8(L::kIss, e.iss);
    v.GravarU8(L::kIrpj, e.irpj);
    v.GravarU8(L::kIcmsSubstituto, e.icmsSubstituto);
    v.GravarU8(L::kDetalhamentoItens, e.detalhamentoItens);
    v.GravarU8(L::kRegistroMagneticoSrf, e.registroMagneticoSrf);
    v.GravarU8(L::kParametroCodigoContabil, e.parametroCodigoContabil);
    v.GravarU8(L::kConsolidacaoIcms, e.consolidacaoIcms);
    v.GravarU8(L::kParametroSped, e.parametroSped);
    v.GravarU16(L::kCodigoMatriz, e.codigoMatriz);
    rs.push_back(std::move(r));
  }
  gravarArquivo(Pasta(pastaBase), L::kNomeArquivo, L::kTamanho, rs);
}

void TPastaKesh::GravarSvcDatas(const std::string& pastaEmpresa, const std::vector<uint32_t>& datas) const {
  namespace L = layout_svcdatas;
  TRegistros rs;
  for (uint32_t d : datas) {
    auto r = novoRegistro(L::kTamanho);
    u32(r, L::kDataBloqueio, d);
    rs.push_back(std::move(r));
  }
  gravarArquivo(Pasta(pastaEmpresa), L::kNomeArquivo, L::kTamanho, rs);
}

void TPastaKesh::GravarCfop(const std::string& pastaBase, const std::vector<TCfopKesh>& registros) const {
  namespace L = layout_cfop;
  TRegistros rs;
  for (const auto& c : registros) {
    auto r = novoRegistro(L::kTamanho);
    u32(r, L::kCodigo, c.codigo);
    u32(r, L::kBloqueio, c.bloqueio);
    rs.push_back(std::move(r));
  }
  gravarArquivo(Pasta(pastaBase), L::kNomeArquivo, L::kTamanho, rs);
}

namespace {
TRegistros registrosCst(const std::vector<std::string>& codigos) {
  TRegistros rs;
  for (const auto& c : codigos) {
    auto r = novoRegistro(layout_cst::kTamanho);
    texto(r, layout_cst::kCodigo, c);
    rs.push_back(std::move(r));
  }
  return rs;
}
}  // namespace

void TPastaKesh::GravarCstIcms(const std::string& pastaBase, const std::vector<std::string>& codigos) const {
  gravarArquivo(Pasta(pastaBase), layout_cst::kNomeArquivoIcms, layout_cst::kTamanho, registrosCst(codigos));
}

void TPastaKesh::GravarCstIpi(const std::string& pastaBase, const std::vector<std::string>& codigos) const {
  gravarArquivo(Pasta(pastaBase), layout_cst::kNomeArquivoIpi, layout_cst::kTamanho, registrosCst(codigos));
}

void TPastaKesh::GravarMunicipios(const std::string& pastaBase, const std::vector<TMunicipioKesh>& registros) const {
  namespace L = layout_municipio;
  TRegistros rs;
  for (const auto& m : registros) {
    auto r = novoRegistro(L::kTamanho);
    texto(r, L::kUf, m.uf);
    texto(r, L::kCodigo, m.codigo);
    texto(r, L::kCodigoSecundario, m.codigoSecundario);
    texto(r, L::kNome, m.nome);
    texto(r, L::kCodigoIbge, m.ibge);
    rs.push_back(std::move(r));
  }
  gravarArquivo(Pasta(pastaBase), L::kNomeArquivo, L::kTamanho, rs);
}

void TPastaKesh::GravarUnidades(const std::string& pastaEmpresa, const std::vector<TUnidadeKesh>& registros) const {
  namespace L = layout_unidade;
  TRegistros rs;
  for (const auto& u : registros) {
    auto r = novoRegistro(L::kTamanho);
    texto(r, L::kCodigo, u.codigo);
    texto(r, L::kDescricao, u.descricao);
    rs.push_back(std::move(r));
  }
  TPersistenciaUnidade tabela(Pasta(pastaEmpresa), L::kNome, static_cast<int32_t>(L::kTamanho));
  gravarPela(tabela, rs, true);
}

void TPastaKesh::GravarProdutos(const std::string& pastaEmpresa, const std::vector<TProdutoKesh>& registros) const {
  namespace L = layout_produto;
  TRegistros rs;
  rs.reserve(registros.size());
  for (const auto& p : registros) {
    auto r = novoRegistro(L::kTamanho);
    u32(r, L::kSequencial, p.sequencial);
    texto(r, L::kCodigo, p.codigo);
    rs.push_back(std::move(r));
  }
  TPersistenciaProduto tabela(Pasta(pastaEmpresa), L::kNome, static_cast<int32_t>(L::kTamanho));
  gravarPela(tabela, rs, true);
}

void TPastaKesh::GravarEnquadramentos(const std::string& pastaEmpresa,
                                      const std::vector<TEnquadramentoKesh>& registros) const {
  namespace L = layout_enquadramento;
  TRegistros rs;
  for (const auto& e : registros) {
    auto r = novoRegistro(L::kTamanho, e.excluido);
    u32(r, L::kPeriodo, e.periodo);
    u8(r, L::kEnquadramento, e.enquadramento);
    u8(r, L::kMei, e.mei);
    rs.push_back(std::move(r));
  }
  gravarArquivo(Pasta(pastaEmpresa), L::kNomeArquivo, L::kTamanho, rs);
}

void TPastaKesh::GravarAliquotas(const std::string& pastaEmpresa, const std::vector<TAliquotaKesh>& registros) const {
  namespace L = layout_aliquotas;
  TRegistros rs;
  for (const auto& a : registros) {
    auto r = novoRegistro(L::kTamanho);
    u32(r, L::kPeriodo, a.periodo);
    imagem(r).GravarFloat(L::kPis.posicao, a.pis);
    imagem(r).GravarFloat(L::kCofins.posicao, a.cofins);
    rs.push_back(std::move(r));
  }
  gravarArquivo(Pasta(pastaEmpresa), L::kNomeArquivo, L::kTamanho, rs);
}

void TPastaKesh::GravarParametros(const std::string& pastaEmpresa,
                                  const std::vector<TParametroKesh>& registros) const {
  namespace L = layout_parametros;
  TRegistros rs;
  for (const auto& p : registros) {
    auto r = novoRegistro(L::kTamanho, p.excluido);
    u32(r, L::kData, p.data);
    u8(r, L::kParametroSped, p.parametroSped);
    rs.push_back(std::move(r));
  }
  gravarArquivo(Pasta(pastaEmpresa), L::kNomeArquivo, L::kTamanho, rs);
}

void TPastaKesh::GravarContas(const std::string& pastaEmpresa, const std::vector<TContaKesh>& registros) const {
  namespace L = layout_contabil;
  TRegistros rs;
  for (const auto& c : registros) {
    auto r = novoRegistro(L::kTamanho, c.excluido);
    u8(r, L::kTipo, c.tipo);
    u32(r, L::kContaCaixa, c.contaCaixa);
    u32(r, L::kContaRetencoes, c.contaRetencoes);
    rs.push_back(std::move(r));
  }
  gravarArquivo(Pasta(pastaEmpresa), L::kNomeArquivo, L::kTamanho, rs);
}

void TPastaKesh::GravarAjustes(const std::string& pastaBase, const std::vector<TAjusteKesh>& registros) const {
  namespace L = layout_ajuste;
  TRegistros rs;
  for (const auto& a : registros) {
    auto r = novoRegistro(L::kTamanho);
    texto(r, L::kCodigo, a.codigo);
    u8(r, L::kTipo, a.tipo);
    rs.push_back(std::move(r));
  }
  gravarArquivo(Pasta(pastaBase), L::kNomeArquivo, L::kTamanho, rs);
}

void TPastaKesh::GravarHistoricos(const std::string& pastaBase, const std::vector<THistoricoKesh>& registros) const {
  namespace L = layout_historico;
  TRegistros rs;
  for (const auto& h : registros) {
    auto r = novoRegistro(L::kTamanho);
    u32(r, L::kCodigo, h.codigo);
    for (const auto& [campo, valor] : h.bytes) u8(r, campo, valor);
    u32(r, L::kValor114, h.valor114);
    u32(r, L::kInativacao, h.inativacao);
    rs.push_back(std::move(r));
  }
  gravarArquivo(Pasta(pastaBase), L::kNomeArquivo, L::kTamanho, rs);
}

void TPastaKesh::GravarLancamentos(const std::string& pastaEmpresa,
                                   const std::vector<TLancamentoKesh>& registros) const {
  namespace L = layout_lancamento_padrao;
  TRegistros rs;
  for (const auto& l : registros) {
    auto r = novoRegistro(L::kTamanho);
    u32(r, L::kHistorico, l.historico);
    u8(r, L::kTipoOperacao, l.tipoOperacao);
    for (const auto& [campo, conta] : l.contas) u32(r, campo, conta);
    rs.push_back(std::move(r));
  }
  gravarArquivo(Pasta(pastaEmpresa), L::kNomeArquivo, L::kTamanho, rs);
}

void TPastaKesh::GravarDetalhes(const std::string& pastaEmpresa, const std::vector<TDetalheKesh>& registros) const {
  namespace L = layout_detalhe_lancamento;
  TRegistros rs;
  for (const auto& d : registros) {
    auto r = novoRegistro(L::kTamanho);
    u32(r, L::kLancamento, d.lancamento);
    u32(r, L::kCredito, d.credito);
    u32(r, L::kDebito, d.debito);
    rs.push_back(std::move(r));
  }
  gravarArquivo(Pasta(pastaEmpresa), L::kNomeArquivo, L::kTamanho, rs);
}

void TPastaKesh::CriarCheckArquivo(const std::string& pasta) const {
  using T = TPersistenciaCheckArquivo;
  const std::string cchs = Pasta(pasta) + T::kPasta;
  std::filesystem::create_directories(cchs);
  T tabela(cchs, T::kNome, T::kTamanho);
  gravarPela(tabela, {}, true);
}

void TPastaKesh::GravarEmpresaMinima(const TConfintKesh& configuracao, TEmpresaKesh empresa,
                                     uint32_t dataBloqueio) const {
  GravarConfint({configuracao});
  if (empresa.cnpj.empty() && empresa.chaveAlternativa.empty()) empresa.cnpj = configuracao.cnpj;
  std::string base = configuracao.pasta;
  if (!base.empty() && base.back() == '\\') base.pop_back();
  base.erase(base.rfind('\\') + 1);
  GravarEmpresas(base, {empresa});
  GravarSvcDatas(configuracao.pasta, {dataBloqueio});
}
