#include "TPersistenciaFornecedor1.h"

#include "Registro1.h"

const TDefinicaoTabela TPersistenciaFornecedor::kDefinicao = {
    {
        {1, kNormalizado, {segmentoTexto(leiaute_fornec::kNome)}},
        {2, kNormalizado, {segmentoTexto(leiaute_fornec::kCnpj)}},
        {3, kNormalizado, {segmentoTexto(leiaute_fornec::kCpf)}},
        {4, kNormalizado, {segmentoTexto(leiaute_fornec::kIe)}},
        {5, kNormalizado, {segmentoTexto(leiaute_fornec::kTextoIndice5)}},
        {6, kNormalizado, {segmentoTexto(leiaute_fornec::kUf)}},
    },
    2};

TPersistenciaFornecedor::TPersistenciaFornecedor(const std::string& pasta, const std::string& nome,
                                                 int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoDoLeiaute(tamanhoRegistro, kTamanho)),
      inseridos_(true, TDuplicates::dupIgnore) {
  inseridos_.SetOwnsObjects(true);
  adicionarIndices(*this, kDefinicao);
}

TPersistenciaFornecedor::~TPersistenciaFornecedor() = default;

std::string TPersistenciaFornecedor::ChaveInserido(const TVisaoRegistro& registro) {
  namespace L = leiaute_fornec;
  // Each text runs to its NUL, but never past the record.
  return registro.LerTextoAteFim(L::kCnpj) + registro.LerTextoAteFim(L::kCpf) + registro.LerTextoAteFim(L::kIe);
}

void TPersistenciaFornecedor::Inserir(std::span<const uint8_t> registro, bool reindexar) {
  TBaseComCaches::Inserir(registro, reindexar);
  const TVisaoRegistro v(registro);
  auto* inserido = new TRegistro(v.LerU32(leiaute_fornec::kCodigo));
  ultimoRegistro_ = registro.data();
  // A participant without any identity (one from abroad) has no key to be
  // found by: kept under the empty text, it would answer every later search
  // of an empty identity. A key already present keeps its first entry.
  const std::string chave = ChaveInserido(v);
  if (chave.empty()) {
    delete inserido;
    return;
  }
  int i = inseridos_.AddObject(chave, inserido);
  if (inseridos_.Objects(i) != inserido) delete inserido;
}

int32_t TPersistenciaFornecedor::Buscar(const std::string& chave, std::span<uint8_t> registro) {
  // An empty key finds nothing, here as in the table.
  int i = chave.empty() ? -1 : inseridos_.IndexOf(chave);
  if (i < 0) return TBaseComCaches::Buscar(chave, registro);
  verificarTamanhoRegistro(registro.size(), kTamanho);
  // Found in memory: no record was read, so none is there to rewrite.
  EsquecerEncontrado();
  ultimoRegistro_ = registro.data();
  const uint32_t numero = static_cast<TRegistro*>(inseridos_.Objects(i))->GetNumero();
  TImagemRegistro(registro).U32(leiaute_fornec::kCodigo, numero);
  return static_cast<int32_t>(numero);
}
