#include "TPersistenciaFornecedor1.h"

#include "Registro1.h"

TPersistenciaFornecedor::TPersistenciaFornecedor(const std::string& pasta, const std::string& nome,
                                                 int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoRegistro), inseridos_(true, TDuplicates::dupIgnore) {
  inseridos_.SetOwnsObjects(true);
  adicionarIndices(*this, kDefinicao);
}

TPersistenciaFornecedor::~TPersistenciaFornecedor() = default;

std::string TPersistenciaFornecedor::ChaveInserido(const uint8_t* registro) const {
  const auto r = static_cast<size_t>(GetTamanhoRegistro());
  // Each text runs to its NUL, but never past the record.
  TImagemRegistro v(const_cast<uint8_t*>(registro), r);
  auto texto = [&](size_t posicao) { return posicao < r ? v.LerTexto(posicao, r - posicao) : std::string(); };
  return texto(kPosicaoTexto1) + texto(kPosicaoTexto2) + texto(kPosicaoTexto3);
}

void TPersistenciaFornecedor::Inserir(const uint8_t* registro, bool reindexar) {
  TBaseComCaches::Inserir(registro, reindexar);
  const auto r = static_cast<size_t>(GetTamanhoRegistro());
  auto* inserido = new TRegistro(TImagemRegistro(const_cast<uint8_t*>(registro), r).LerU32(kPosicaoNumero));
  ultimoRegistro_ = registro;
  // A key already present keeps its first entry.
  int i = inseridos_.AddObject(ChaveInserido(registro), inserido);
  if (inseridos_.Objects(i) != inserido) delete inserido;
}

int32_t TPersistenciaFornecedor::Buscar(const std::string& chave, uint8_t* registro) {
  int i = inseridos_.IndexOf(chave);
  if (i < 0) return TBaseComCaches::Buscar(chave, registro);
  ultimoRegistro_ = registro;
  const uint32_t numero = static_cast<TRegistro*>(inseridos_.Objects(i))->GetNumero();
  TImagemRegistro(registro, static_cast<size_t>(GetTamanhoRegistro())).GravarU32(kPosicaoNumero, numero);
  return static_cast<int32_t>(numero);
}
