// The customer cadastre of the sales booking: finds the sale's 0150 in
// CLIENTES by its CNPJ, its CPF or, for another establishment of the same
// person, its IE, and inserts or refreshes its record.
#include <vector>

#include "LeituraCampos1.h"
#include "Registro1.h"
#include "TDocumento1.h"
#include "TLancamentoSaida1.h"
#include "TReg1.h"
#include "TSpedQV01.h"
#include "Utilitarios1.h"

namespace {

using namespace leitura_campos;


// CLIENTES's indexes by what they key.
constexpr uint16_t kIndiceCnpj = 2, kIndiceCpf = 3, kIndiceIe = 4;
constexpr size_t kMaximoNome = 40, kMaximoNomeFantasia = 50;

}  // namespace

bool TLancamentoSaida::EspecieSemCliente() const {
  switch (GetDocumento()->GetCodigoEspecie()) {
    case 2: case 7: case 8: case 10: case 11: case 12: case 58: case 59: case 60: case 61: case 62:
      return true;
    default:
      return false;
  }
}

uint32_t TLancamentoSaida::BuscarCliente(std::span<uint8_t> registro, TReg* registro0150) {
  using namespace campos0150;
  namespace l = leiaute_clientes;
  TImagemRegistro g(registro);
  // Each key normalised as its index normalises the stored text; an empty
  // identity finds nothing and is not searched at all.
  auto buscar = [&](uint16_t indice, const std::string& chave) {
    clientes_->SelecionarIndice(indice);
    if (!chave.empty() && clientes_->Buscar(chave, registro) != 0) return true;
    clientes_->LimparRegistro(registro);
    return false;
  };
  const std::string cpf = normalizarChave(texto(registro0150, kCPF));
  const std::string ie = normalizarChave(texto(registro0150, kIE));
  if (buscar(kIndiceCnpj, normalizarChave(texto(registro0150, kCNPJ)))) return g.LerU32(l::kCodigo);
  if (!buscar(kIndiceCpf, cpf)) return 0;
  const std::string ieGravada = normalizarChave(g.LerTexto(l::kIe));
  if (ieGravada.empty() || ie.empty() || ieGravada == ie) return g.LerU32(l::kCodigo);
  // Another establishment of the same person.
  if (!buscar(kIndiceIe, ie)) return 0;
  if (normalizarChave(g.LerTexto(l::kCpf)) == cpf) return g.LerU32(l::kCodigo);
  // The state registration is another person's: the new customer is a copy
  // of the CPF's record with the participant's own IE.
  buscar(kIndiceCpf, cpf);
  g.U32(l::kCodigo, 0);
  g.Texto(l::kIe, texto(registro0150, kIE));
  return 0;
}

uint32_t TLancamentoSaida::CadastrarCliente(TReg* registro0150) {
  using namespace campos0150;
  namespace l = leiaute_clientes;
  if (!registro0150 || EspecieSemCliente() || !clientes_) return 0;
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);
  clientes_->LimparRegistro(registro);
  uint32_t codigo = BuscarCliente(registro, registro0150);
  if (codigo != 0 && GetDadosBase()->GetOpcaoInterligacao2() == 1) return codigo;
  // Found among the customers this table inserted in this booking: the
  // table answers the code only, without the record or its place.
  if (codigo != 0 && registro[moldura::kInicio.posicao] != moldura::kMarca) return codigo;
  const std::vector<uint8_t> achado = registro;

  g.Emoldurar();
  g.Texto(l::kNome, texto(registro0150, kNOME), kMaximoNome);
  g.Texto(l::kNomeFantasia, texto(registro0150, kNOM_FANT), kMaximoNomeFantasia);
  g.Texto(l::kCnpj, texto(registro0150, kCNPJ));
  g.Texto(l::kCpf, texto(registro0150, kCPF));
  g.Texto(l::kIe, texto(registro0150, kIE));
  std::string endereco = texto(registro0150, kEND), tipo, logradouro;
  g.Texto(l::kEndereco, endereco);
  if (separarEndereco(endereco, tipo, logradouro)) {
    g.Texto(l::kEndereco, logradouro);
    g.Texto(l::kTipoLogradouro, tipo);
  }
  g.Texto(l::kNumero, texto(registro0150, kNUM));
  g.Texto(l::kComplemento, texto(registro0150, kCOMPL));
  g.Texto(l::kBairro, texto(registro0150, kBAIRRO));
  g.Texto(l::kCep, texto(registro0150, kCEP));
  g.Texto(l::kTelefone, texto(registro0150, kTEL));
  g.Texto(l::kEmail, texto(registro0150, kEMAIL));
  g.Texto(l::kUf, texto(registro0150, kUF));
  g.Texto(l::kMunicipio, GetDadosBase()->ObterNomeMunicipio(std::to_string(inteiro(registro0150, kCOD_MUN))));
  g.U32(l::kContaContabil, static_cast<uint32_t>(inteiro(registro0150, kCOD_CONT)));
  g.U32(l::kCaixaPostal, static_cast<uint32_t>(inteiro(registro0150, kCX_POST)));
  g.Texto(l::kCepCaixaPostal, texto(registro0150, kCEP_CX_POST));
  g.Texto(l::kFax, texto(registro0150, kFAX));
  g.Texto(l::kSuframa, texto(registro0150, kSUFRAMA));
  g.U32(l::kCodigoMunicipio, static_cast<uint32_t>(inteiro(registro0150, kCOD_MUN)));
  g.Texto(l::kCodigoPais, std::to_string(inteiro(registro0150, kCOD_PAIS)));

  if (codigo == 0) {
    codigo = static_cast<uint32_t>(clientes_->QuantidadeRegistros());
    g.U32(l::kCodigo, codigo);
    clientes_->Inserir(registro, true);
    return codigo;
  }
  // Written over only when it changes: the same bytes again would cost the
  // booking a journal flush and a disk write for nothing.
  if (registro != achado) clientes_->RegravarEncontrado(registro);
  return codigo;
}
