// The 44-digit access key of an NF-e or CT-e against the document's date and
// series and the issuer's tax number. Key layout, 1-based: 1-2 state, 3-4
// year, 5-6 month, 7-20 issuer's CNPJ, 21-22 model, 23-25 series, 26-34
// number, 35-44 the rest.
#include <algorithm>

#include "Numeros1.h"
#include "PosicoesRegistros1.h"
#include "TDadosBase1.h"
#include "TDocumento1.h"
#include "TDocumentoSaida1.h"
#include "TReg1.h"
#include "TValidacoes1.h"

namespace {

constexpr size_t kTamanhoChave = 44;
constexpr size_t kInicioAno = 3, kInicioMes = 5, kInicioCnpj = 7, kInicioSerie = 23;
constexpr size_t kTamanhoCnpj = 14, kTamanhoCpf = 11;
// Series from this one on are not issued under the issuer's own CNPJ.
constexpr int32_t kSerieSemCnpj = 890;

// n characters from the 1-based position; what lies past the end is left out.
std::string trecho(const std::string& texto, size_t posicao, size_t n) {
  return posicao - 1 < texto.size() ? texto.substr(posicao - 1, n) : std::string();
}

bool digitos(const std::string& texto) {
  return std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int32_t serie(const std::string& texto) { return lerInteiro32Def(texto, 0); }

std::string campo(TReg* registro, int32_t posicao) {
  try {
    return registro->GetCampo(posicao)->GetValor();
  } catch (const EListError&) {
    return std::string();
  }
}

}  // namespace

void TValidacoes::ValidarChaveEletronica() {
  int32_t especie = documento_->GetCodigoEspecie();
  if (especie != 55 && especie != 57) return;
  std::string chave = documento_->GetChaveAcesso();
  if (ChaveEletronicaZerada(chave)) return;
  if (chave.size() < kTamanhoChave || !digitos(chave.substr(0, kTamanhoChave))) {
    Erro("Chave Eletrônica' deve possuir 44 caracteres numéricos. Chave Eletrônica: " + chave);
    return;
  }
  ValidarCnpjChaveEletronica(chave);
  std::string data = std::to_string(DataDocumento());
  if (trecho(data, kInicioAno, 2) != trecho(chave, kInicioAno, 2) ||
      trecho(data, kInicioMes, 2) != trecho(chave, kInicioMes, 2))
    Erro("'Data Emissão' não compatível com 'Chave Eletrônica'. Chave Eletrônica: " + chave);
  if (serie(trecho(chave, kInicioSerie, 3)) != serie(documento_->GetSER()))
    Erro("'Série' não compatível com 'Chave Eletrônica'.");
}

// Blank only when nothing but zeros or blanks: a key with letters or signs is
// checked as a key, so it cannot pass as blank with only a warning.
bool TValidacoes::ChaveEletronicaZerada(const std::string& chave) {
  if (chave.find_first_not_of("0 ") != std::string::npos) return false;
  std::string texto = "'Chave Eletrônica' inválida. Chave Eletrônica: " + chave;
  if (Compra() && documento_->GetCOD_SIT() == 2)
    Erro(texto);
  else
    Aviso(texto);
  return true;
}

void TValidacoes::ValidarCnpjChaveEletronica(const std::string& chave) {
  if (serie(documento_->GetSER()) >= kSerieSemCnpj) return;
  std::string emitente = trecho(chave, kInicioCnpj, kTamanhoCnpj);
  const std::string texto = "'Chave Eletrônica' não compatível com CNPJ da empresa. Chave Eletrônica: " + chave;
  const std::string empresa = Empresa()->GetCNPJ();
  if (Venda()) {
    bool subcontratado = documentoSaida_ && documentoSaida_->GetSERV_SUBCONTRAT() != 0;
    if (emitente != empresa && !subcontratado) Erro(texto);
    return;
  }
  if (documento_->GetIND_EMIT() == 0) {
    if (emitente != empresa) Erro(texto);
    return;
  }
  TReg* participante = documento_->GetParticipante();
  if (!participante) return;
  std::string documento = campo(participante, pos0150::kCNPJ);
  if (documento.empty()) {
    emitente = trecho(emitente, kTamanhoCnpj - kTamanhoCpf + 1, kTamanhoCpf);
    documento = campo(participante, pos0150::kCPF);
  }
  if (emitente != documento) Erro(texto);
}
