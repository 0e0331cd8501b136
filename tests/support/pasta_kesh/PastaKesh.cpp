/*
 * Turns lists of plain values into KESH record files on disk, under a root folder that stands for
 * an installation. A table writer builds one fixed-size image per value with registroKesh, in the
 * order given, and hands the images to gravarPela, which recreates the file, inserts them and
 * throws if the table has gathered errors. Folders given in KESH form pass through Pasta, which
 * maps the drive letter to a host folder and creates it. The constructor must have run first,
 * since it makes the base folders and records the drive mapping. The object keeps only the root
 * and the letter, so the writers share state through the disk alone.
 */
#include "PastaKesh.h"

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

#include "Log1.h"
#include "Registro1.h"
#include "RegistroKesh.h"
#include "TCache1.h"
#include "TCatalogoTabelas1.h"
#include "TDadosBase1.h"
#include "TDadosEmpresa1.h"
#include "TIniFile1.h"
#include "TLancamentoPadrao1.h"
#include "TPersistencia1.h"

namespace {

using TRegistros = std::vector<std::vector<uint8_t>>;

// Turns the table's gathered errors into an exception carrying the file name and the first message
// only. Both a null list and an empty one count as success.
void falharSeErros(const TPersistencia& tabela) {
  const TStringList* erros = tabela.GetErros();
  if (erros && erros->Count() > 0)
    throw std::runtime_error("TPastaKesh: " + tabela.GetNomeArquivo() + ": " + erros->Strings(0));
}

// Writes the records in order into a new table file (any earlier one and its
// indexes are removed), then rebuilds the indexes the table defines.
void gravarPela(TPersistencia& tabela, const TRegistros& registros, bool comIndices) {
  // Recriar has to leave the table open, which the next line tests: the inserts below do not open
  // it themselves.
  tabela.Recriar();
  if (!tabela.Aberto()) throw std::runtime_error("TPastaKesh: não abriu " + tabela.GetNomeArquivo());
  for (const auto& r : registros) tabela.Inserir(r, false);
  // Runs after the last insert, so that one rebuild covers every record instead of one per record.
  if (comIndices) tabela.Reindexar();
  // No insert is checked on its own; errors left by the inserts or by the rebuild surface here,
  // after the file has already been written in part or in full.
  falharSeErros(tabela);
}

// A table KESH reads by handle only: the record file alone.
void gravarArquivo(const std::string& pasta, const char* nomeArquivo, size_t tamanho, const TRegistros& registros) {
  // The layouts give the full file name while the engine is given the name without its extension,
  // so everything from the last ".PD" on is cut. The name must contain ".PD": without it rfind
  // gives npos and erase throws std::out_of_range.
  std::string nome(nomeArquivo);
  nome.erase(nome.rfind(".PD"));
  TPersistencia tabela(pasta, nome, static_cast<int32_t>(tamanho));
  gravarPela(tabela, registros, false);
}

}  // namespace

// Prepares the root so that the writers can run: folders first, then the ini entry whose key is
// the drive letter and whose value is the host folder. Building a second object on the same root
// with the same letter keeps the tables already there, as nothing here deletes files.
TPastaKesh::TPastaKesh(std::filesystem::path raiz, char unidade) : raiz_(std::move(raiz)), unidade_(unidade) {
  std::filesystem::create_directories(PastaPrograma());
  std::filesystem::create_directories(PastaDadosGerais());
  std::filesystem::create_directories(PastaUnidade());
  // It may hold the database password: readable by its owner only, as an installation keeps it.
  const std::string instalacao = (PastaPrograma() / kArquivoInstalacao).string();
  // The mode 0600 counts only when open creates the file, so this has to come before TIniFile
  // writes to it. There is no O_TRUNC, so the entries of an existing file stay. A failed open is
  // not reported here; the write below is what throws.
  if (const int fd = ::open(instalacao.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600); fd >= 0) ::close(fd);
  TIniFile ini(instalacao);
  if (!ini.WriteString(kSecaoUnidades, std::string(1, unidade_), PastaUnidade().string()))
    throw std::runtime_error("TPastaKesh: não gravou " + ini.FileName());
}

// The letter is used as given, without folding its case: 'X' gives UNIDADE_X and 'x' gives
// UNIDADE_x, two folders on a case-sensitive file system.
std::filesystem::path TPastaKesh::PastaUnidade() const { return raiz_ / (std::string("UNIDADE_") + unidade_); }

std::string TPastaKesh::PastaKeshBase() const { return std::string(1, unidade_) + ":\\DADOS\\"; }

std::string TPastaKesh::PastaKeshEmpresa(const std::string& nome) const { return PastaKeshBase() + nome + "\\"; }

// Maps "X:\DADOS\0001\" to <root>/UNIDADE_X/DADOS/0001/. The closing slash matters to callers,
// which append names to the result directly.
std::string TPastaKesh::Pasta(const std::string& pastaKesh) const {
  // Setting bit 0x20 makes ASCII letters compare without regard to case, so "x:\DADOS\" is
  // accepted for drive 'X'. The size test comes first because the next two read positions 0 and 1.
  if (pastaKesh.size() < 2 || pastaKesh[1] != ':' || (pastaKesh[0] | 0x20) != (unidade_ | 0x20))
    throw std::runtime_error("TPastaKesh: pasta fora da unidade " + std::string(1, unidade_) + ": " + pastaKesh);
  std::string resto = pastaKesh.substr(2);
  for (char& c : resto)
    if (c == '\\') c = '/';
  // What follows the colon starts with a slash, and joining an absolute path would discard
  // PastaUnidade and leave the root; relative_path drops that leading slash.
  std::filesystem::path pasta = PastaUnidade() / std::filesystem::path(resto).relative_path();
  std::filesystem::create_directories(pasta);
  std::string texto = pasta.string();
  return texto.back() == '/' ? texto : texto + "/";
}

// CONFINT belongs to the general data and not to a drive, so Pasta is bypassed and the closing
// slash is added by hand. A record marked excluido is still written, with its deleted flag set,
// and keeps its place in the file.
void TPastaKesh::GravarConfint(const std::vector<TConfintKesh>& registros) const {
  namespace L = leiaute_confint;
  TRegistros rs;
  for (const auto& c : registros)
    rs.push_back(registroKesh(L::kTamanho,
                              {{L::kCnpj, c.cnpj},
                               {L::kPasta, c.pasta},
                               {L::kSistemaOrigem, c.sistemaOrigem},
                               {L::kOpcaoInterligacao, c.opcaoInterligacao},
                               {L::kModoDataBloqueio, c.modoDataBloqueio},
                               {L::kOpcaoInterligacao2, c.opcaoInterligacao2},
                               {L::kOpcaoInterligacao3, c.opcaoInterligacao3},
                               {L::kOpcaoInterligacao4, c.opcaoInterligacao4}},
                              c.excluido));
  gravarArquivo(PastaDadosGerais().string() + "/", L::kNomeArquivo, L::kTamanho, rs);
}

void TPastaKesh::GravarEmpresas(const std::string& pastaBase, const std::vector<TEmpresaKesh>& registros) const {
  namespace L = leiaute_empresas;
  // The layout gives where each text starts; each is written with its terminator.
  auto txt = [](const TCampoRegistro& campo, const std::string& valor) {
    // The width follows the value: "SP" makes a field of 3 bytes, two letters and the terminator.
    // An empty text still takes one byte.
    return ValorCampo{TCampoTexto(campo.posicao, valor.size() + 1), valor};
  };
  TRegistros rs;
  for (const auto& e : registros)
    rs.push_back(registroKesh(L::kTamanho, {{L::kCodigo, e.codigo},
                                            txt(L::kTexto, e.texto),
                                            txt(L::kCnpj, e.cnpj),
                                            txt(L::kUf, e.uf),
                                            txt(L::kCodigoMunicipio, e.codigoMunicipio),
                                            txt(L::kInscricaoMunicipal, e.inscricaoMunicipal),
                                            txt(L::kChaveAlternativa, e.chaveAlternativa),
                                            {L::kAnoInicial, e.anoInicial},
                                            {L::kIpi, e.ipi},
                                            {L::kIss, e.iss},
                                            {L::kIrpj, e.irpj},
                                            {L::kIcmsSubstituto, e.icmsSubstituto},
                                            {L::kDetalhamentoItens, e.detalhamentoItens},
                                            {L::kRegistroMagneticoSrf, e.registroMagneticoSrf},
                                            {L::kParametroCodigoContabil, e.parametroCodigoContabil},
                                            {L::kConsolidacaoIcms, e.consolidacaoIcms},
                                            {L::kParametroSped, e.parametroSped},
                                            {L::kCodigoMatriz, e.codigoMatriz}}));
  gravarArquivo(Pasta(pastaBase), L::kNomeArquivo, L::kTamanho, rs);
}

// Dates become records in the order given, so the first element is the one that counts for a
// reader of the first record.
void TPastaKesh::GravarSvcDatas(const std::string& pastaEmpresa, const std::vector<uint32_t>& datas) const {
  namespace L = leiaute_svcdatas;
  TRegistros rs;
  for (uint32_t d : datas) rs.push_back(registroKesh(L::kTamanho, {{L::kDataBloqueio, d}}));
  gravarArquivo(Pasta(pastaEmpresa), L::kNomeArquivo, L::kTamanho, rs);
}

void TPastaKesh::GravarCfop(const std::string& pastaBase, const std::vector<TCfopKesh>& registros) const {
  namespace L = leiaute_cfop;
  TRegistros rs;
  for (const auto& c : registros)
    rs.push_back(registroKesh(L::kTamanho, {{L::kCodigo, c.codigo}, {L::kBloqueio, c.bloqueio}}));
  gravarArquivo(Pasta(pastaBase), L::kNomeArquivo, L::kTamanho, rs);
}

namespace {
// The ICMS and IPI tables share one layout; their writers differ only in the file name they pass
// on.
TRegistros registrosCst(const std::vector<std::string>& codigos) {
  namespace L = leiaute_cst;
  TRegistros rs;
  for (const auto& c : codigos) rs.push_back(registroKesh(L::kTamanho, {{L::kCodigo, c}}));
  return rs;
}
}  // namespace

void TPastaKesh::GravarCstIcms(const std::string& pastaBase, const std::vector<std::string>& codigos) const {
  gravarArquivo(Pasta(pastaBase), leiaute_cst::kNomeArquivoIcms, leiaute_cst::kTamanho, registrosCst(codigos));
}

void TPastaKesh::GravarCstIpi(const std::string& pastaBase, const std::vector<std::string>& codigos) const {
  gravarArquivo(Pasta(pastaBase), leiaute_cst::kNomeArquivoIpi, leiaute_cst::kTamanho, registrosCst(codigos));
}

void TPastaKesh::GravarMunicipios(const std::string& pastaBase, const std::vector<TMunicipioKesh>& registros) const {
  namespace L = leiaute_municip;
  TRegistros rs;
  for (const auto& m : registros)
    rs.push_back(registroKesh(L::kTamanho, {{L::kUf, m.uf},
                                            {L::kCodigo, m.codigo},
                                            {L::kCodigoSecundario, m.codigoSecundario},
                                            {L::kNome, m.nome},
                                            {L::kCodigoIbge, m.ibge}}));
  gravarArquivo(Pasta(pastaBase), L::kNomeArquivo, L::kTamanho, rs);
}

void TPastaKesh::GravarUnidades(const std::string& pastaEmpresa, const std::vector<TUnidadeKesh>& registros) const {
  namespace L = leiaute_unmed;
  TRegistros rs;
  for (const auto& u : registros)
    rs.push_back(registroKesh(L::kTamanho, {{L::kUnidade, u.codigo}, {L::kDescricao, u.descricao}}));
  // This table class brings its own file name and indexes, so it goes straight to gravarPela with
  // the rebuild on, where gravarArquivo would write the records alone.
  TPersistenciaUnidade tabela(Pasta(pastaEmpresa));
  gravarPela(tabela, rs, true);
}

void TPastaKesh::GravarProdutos(const std::string& pastaEmpresa, const std::vector<TProdutoKesh>& registros) const {
  namespace L = leiaute_prdsvn;
  TRegistros rs;
  // One image per product, so the final size is known and a long list does not reallocate.
  rs.reserve(registros.size());
  for (const auto& p : registros)
    rs.push_back(registroKesh(L::kTamanho, {{L::kCodigo, p.sequencial}, {L::kCodigoItem, p.codigo}}));
  TPersistenciaProduto tabela(Pasta(pastaEmpresa));
  gravarPela(tabela, rs, true);
}

void TPastaKesh::GravarEnquadramentos(const std::string& pastaEmpresa,
                                      const std::vector<TEnquadramentoKesh>& registros) const {
  namespace L = leiaute_eqsmpnd;
  TRegistros rs;
  for (const auto& e : registros)
    rs.push_back(registroKesh(
        L::kTamanho, {{L::kPeriodo, e.periodo}, {L::kEnquadramento, e.enquadramento}, {L::kMei, e.mei}}, e.excluido));
  gravarArquivo(Pasta(pastaEmpresa), L::kNomeArquivo, L::kTamanho, rs);
}

// The float rates travel as the double alternative of ValorCampo, so the rate fields must be of a
// real kind; gravarValores refuses a real for an integer field.
void TPastaKesh::GravarAliquotas(const std::string& pastaEmpresa, const std::vector<TAliquotaKesh>& registros) const {
  namespace L = leiaute_alfed;
  TRegistros rs;
  for (const auto& a : registros)
    rs.push_back(registroKesh(L::kTamanho, {{L::kPeriodo, a.periodo}, {L::kPis, a.pis}, {L::kCofins, a.cofins}}));
  gravarArquivo(Pasta(pastaEmpresa), L::kNomeArquivo, L::kTamanho, rs);
}

void TPastaKesh::GravarParametros(const std::string& pastaEmpresa,
                                  const std::vector<TParametroKesh>& registros) const {
  namespace L = leiaute_emprapar;
  TRegistros rs;
  for (const auto& p : registros)
    rs.push_back(
        registroKesh(L::kTamanho, {{L::kData, p.data}, {L::kParametroSped, p.parametroSped}}, p.excluido));
  gravarArquivo(Pasta(pastaEmpresa), L::kNomeArquivo, L::kTamanho, rs);
}

// Both accounts are stored whatever the type is; choosing the one that fits the type is left to
// whoever reads the record.
void TPastaKesh::GravarContas(const std::string& pastaEmpresa, const std::vector<TContaKesh>& registros) const {
  namespace L = leiaute_cfgct;
  TRegistros rs;
  for (const auto& c : registros)
    rs.push_back(registroKesh(
        L::kTamanho,
        {{L::kTipo, c.tipo}, {L::kContaCaixa, c.contaCaixa}, {L::kContaRetencoes, c.contaRetencoes}},
        c.excluido));
  gravarArquivo(Pasta(pastaEmpresa), L::kNomeArquivo, L::kTamanho, rs);
}

void TPastaKesh::GravarAjustes(const std::string& pastaBase, const std::vector<TAjusteKesh>& registros) const {
  namespace L = leiaute_cajsped;
  TRegistros rs;
  for (const auto& a : registros)
    rs.push_back(registroKesh(L::kTamanho, {{L::kCodigo, a.codigo}, {L::kTipo, a.tipo}}));
  gravarArquivo(Pasta(pastaBase), L::kNomeArquivo, L::kTamanho, rs);
}

void TPastaKesh::GravarHistoricos(const std::string& pastaBase, const std::vector<THistoricoKesh>& registros) const {
  namespace L = leiaute_hist;
  TRegistros rs;
  for (const auto& h : registros) {
    auto r = registroKesh(L::kTamanho,
                          {{L::kCodigo, h.codigo}, {L::kValor114, h.valor114}, {L::kInativacao, h.inativacao}});
    // The list in registroKesh is fixed where it is written, while these fields are known only at
    // run time, so each pair is applied by its own call. They come after the fixed fields, and if
    // a field is named twice the last value stands.
    for (const auto& [campo, valor] : h.bytes) gravarValores(r, {{campo, valor}});
    rs.push_back(std::move(r));
  }
  gravarArquivo(Pasta(pastaBase), L::kNomeArquivo, L::kTamanho, rs);
}

void TPastaKesh::GravarLancamentos(const std::string& pastaEmpresa,
                                   const std::vector<TLancamentoKesh>& registros) const {
  namespace L = leiaute_lcpd;
  TRegistros rs;
  for (const auto& l : registros) {
    auto r = registroKesh(L::kTamanho, {{L::kHistorico, l.historico}, {L::kTipoOperacao, l.tipoOperacao}});
    // Accounts not named stay zero, because the image starts zeroed.
    for (const auto& [campo, conta] : l.contas) gravarValores(r, {{campo, conta}});
    rs.push_back(std::move(r));
  }
  gravarArquivo(Pasta(pastaEmpresa), L::kNomeArquivo, L::kTamanho, rs);
}

// The lancamento value refers to a position in the file GravarLancamentos writes: its first
// element is 1, its third is 3. Reordering that list changes which booking these details belong
// to.
void TPastaKesh::GravarDetalhes(const std::string& pastaEmpresa, const std::vector<TDetalheKesh>& registros) const {
  namespace L = leiaute_lpdtvc;
  TRegistros rs;
  for (const auto& d : registros)
    rs.push_back(registroKesh(
        L::kTamanho, {{L::kLancamento, d.lancamento}, {L::kCredito, d.credito}, {L::kDebito, d.debito}}));
  gravarArquivo(Pasta(pastaEmpresa), L::kNomeArquivo, L::kTamanho, rs);
}

void TPastaKesh::CriarCheckArquivo(const std::string& pasta) const {
  using T = TPersistenciaCheckArquivo;
  const std::string cchs = Pasta(pasta) + T::kPasta;
  // Pasta creates only the folder it was given, so the subfolder must be made before the table is
  // recreated in it.
  std::filesystem::create_directories(cchs);
  T tabela(cchs, T::kNome, T::kTamanho);
  // No records, yet the rebuild is on, so that the index exists beside the empty table.
  gravarPela(tabela, {}, true);
}

void TPastaKesh::GravarEmpresaMinima(const TConfintKesh& configuracao, TEmpresaKesh empresa,
                                     uint32_t dataBloqueio) const {
  GravarConfint({configuracao});
  // The configuration's CNPJ fills in only when the company has neither key. A company given with
  // just chaveAlternativa keeps its CNPJ empty, so that case can be set up too.
  if (empresa.cnpj.empty() && empresa.chaveAlternativa.empty()) empresa.cnpj = configuracao.cnpj;
  std::string base = configuracao.pasta;
  if (!base.empty() && base.back() == '\\') base.pop_back();
  // Leaves the parent folder: "X:\DADOS\0001\" has lost its last backslash above, the last one
  // left is at position 8, and erasing from 9 gives "X:\DADOS\". With no backslash at all, npos +
  // 1 is 0, the text becomes empty and Pasta throws, after CONFINT has been written.
  base.erase(base.rfind('\\') + 1);
  GravarEmpresas(base, {empresa});
  GravarSvcDatas(configuracao.pasta, {dataBloqueio});
}
