// The participant cadastre of a booking: finds a 0150 in FORNEC by its tax
// identities or, abroad, by its name, and inserts or refreshes its record.
#include <vector>

#include "Registro1.h"
#include "LeituraCampos1.h"
#include "TLancamento1.h"
#include "TReg1.h"
#include "TSpedQV01.h"
#include "Utilitarios1.h"

namespace {

using namespace leitura_campos;

// The fields read, by name in the family's layout.

// FORNEC's indexes by what they key.
constexpr uint16_t kIndiceNome = 1, kIndiceCnpj = 2, kIndiceCpf = 3, kIndiceIe = 4;
constexpr int32_t kPaisBrasil = 1058;

}  // namespace

uint32_t TLancamento::BuscarFornecedor(std::span<uint8_t> registro, TReg* registro0150) {
  using namespace campos0150;
  TImagemRegistro g(registro);
  // Each key is normalised as its index normalises the stored text.
  const std::pair<uint16_t, int32_t> identidades[] = {{kIndiceCnpj, kCNPJ}, {kIndiceCpf, kCPF}, {kIndiceIe, kIE}};
  // An empty identity finds nothing: it is not searched at all.
  auto buscar = [&](uint16_t indice, const std::string& chave) {
    fornecedores_->SelecionarIndice(indice);
    return !chave.empty() && fornecedores_->Buscar(chave, registro) != 0;
  };
  for (const auto& [indice, campo] : identidades)
    if (buscar(indice, normalizarChave(texto(registro0150, campo)))) return g.LerU32(leiaute_fornec::kCodigo);
  if (inteiro(registro0150, kCOD_PAIS) != kPaisBrasil) {
    // The name as the record stores it: its first 40 characters.
    const std::string nome = texto(registro0150, kNOME).substr(0, leiaute_fornec::kMaximoNome);
    if (buscar(kIndiceNome, normalizarChave(nome))) return g.LerU32(leiaute_fornec::kCodigo);
  }
  fornecedores_->LimparRegistro(registro);
  return 0;
}

uint32_t TLancamento::CadastrarFornecedor(TReg* registro0150) {
  using namespace campos0150;
  namespace l = leiaute_fornec;
  if (!registro0150) return 0;
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);
  fornecedores_->LimparRegistro(registro);
  uint32_t codigo = BuscarFornecedor(registro, registro0150);
  if (codigo != 0 && dados_->GetOpcaoInterligacao3() == 1) return codigo;
  // Found among the participants this table inserted in this booking: the
  // table answers the code only, without the record or its place, and a
  // rewrite would land on whatever record the file position shows.
  if (codigo != 0 && registro[moldura::kInicio.posicao] != moldura::kMarca) return codigo;
  const std::vector<uint8_t> achado = registro;

  g.Emoldurar();
  g.Texto(l::kNome, texto(registro0150, kNOME), l::kMaximoNome);
  g.Texto(l::kNomeFantasia, texto(registro0150, kNOM_FANT), l::kMaximoNomeFantasia);
  g.Texto(l::kCnpj, texto(registro0150, kCNPJ));
  g.Texto(l::kCpf, texto(registro0150, kCPF));
  g.Texto(l::kIe, texto(registro0150, kIE));
  std::string endereco = texto(registro0150, kEND), tipo, logradouro;
  g.Texto(l::kEndereco, endereco);
  if (separarEndereco(endereco, tipo, logradouro)) {
    g.Texto(l::kTipoLogradouro, tipo);
    g.Texto(l::kEndereco, logradouro);
  } else {
    g.Texto(l::kEndereco, endereco);
  }
  g.Texto(l::kNumero, texto(registro0150, kNUM));
  g.Texto(l::kComplemento, texto(registro0150, kCOMPL));
  g.Texto(l::kBairro, texto(registro0150, kBAIRRO));
  g.Texto(l::kCep, texto(registro0150, kCEP));
  g.Texto(l::kTelefone, texto(registro0150, kTEL));
  g.Texto(l::kEmail, texto(registro0150, kEMAIL));
  g.Texto(l::kUf, texto(registro0150, kUF));
  g.Texto(l::kMunicipio, dados_->ObterNomeMunicipio(texto(registro0150, kCOD_MUN)));
  g.U32(l::kContaContabil, static_cast<uint32_t>(inteiro(registro0150, kCOD_CONT)));
  g.U32(l::kCaixaPostal, static_cast<uint32_t>(inteiro(registro0150, kCX_POST)));
  g.Texto(l::kCepCaixaPostal, texto(registro0150, kCEP_CX_POST));
  g.Texto(l::kFax, texto(registro0150, kFAX));
  g.Texto(l::kSuframa, texto(registro0150, kSUFRAMA));
  g.U32(l::kCodigoMunicipio, static_cast<uint32_t>(inteiro(registro0150, kCOD_MUN)));
  g.Texto(l::kCodigoPais, texto(registro0150, kCOD_PAIS));

  if (codigo == 0) {
    codigo = static_cast<uint32_t>(fornecedores_->QuantidadeRegistros());
    g.U32(l::kCodigo, codigo);
    fornecedores_->Inserir(registro, true);
    return codigo;
  }
  // Written over only when it changes: the same bytes again would cost the
  // booking a journal flush and a disk write for nothing.
  if (registro != achado) fornecedores_->Regravar(registro);
  return codigo;
}
