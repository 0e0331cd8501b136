// The company record and the reading of its EMPRESAS.PD record.
#include "TDadosEmpresa1.h"

#include "Arquivos1.h"
#include "Numeros1.h"
#include "TextoAnsi1.h"
#include "TextoLimitado1.h"

std::string TDadosEmpresa::GetUF() const { return aparar(uf_.data()); }

// The account is held as text and converted at each call, so setting it never fails on a text that
// is not a number.
int32_t TDadosEmpresa::GetContaCaixa() const { return lerInteiroInicial32(contaCaixa_.data()); }

int32_t TDadosEmpresa::GetContaRetencoes() const {
  return lerInteiroInicial32(contaRetencoes_.data());
}

int32_t TDadosEmpresa::GetCodigoMunicipio() const {
  return lerInteiroInicial32(codigoMunicipio_.data());
}

// The setters pass the destination array itself to copiarLimitado, so no width is repeated here
// that would have to follow a change of the field.
void TDadosEmpresa::SetTexto(const std::string& valor) { copiarLimitado(texto_, valor); }
void TDadosEmpresa::SetCNPJ(const std::string& valor) { copiarLimitado(cnpj_, valor); }
void TDadosEmpresa::SetInscricaoMunicipal(const std::string& valor) {
  copiarLimitado(inscricaoMunicipal_, valor);
}
void TDadosEmpresa::SetUF(const std::string& valor) { copiarLimitado(uf_, valor); }
void TDadosEmpresa::SetContaCaixa(const std::string& valor) { copiarLimitado(contaCaixa_, valor); }
void TDadosEmpresa::SetContaRetencoes(const std::string& valor) {
  copiarLimitado(contaRetencoes_, valor);
}
void TDadosEmpresa::SetCodigoMunicipio(const std::string& valor) {
  copiarLimitado(codigoMunicipio_, valor);
}
void TDadosEmpresa::SetCodigoIbgeMunicipio(const std::string& valor) {
  copiarLimitado(codigoIbgeMunicipio_, valor);
}

std::string lerTextoEmpresas(const TImagemRegistro& registro, size_t posicao) {
  // A position at or past the end gives an empty text. The check also protects the subtraction
  // below, which would wrap around in size_t.
  if (posicao >= registro.Tamanho()) return std::string();
  // The room offered is the rest of the record, not the field's own width: position 100 of a
  // 500-byte record offers 400 bytes.
  return registro.LerTexto(posicao, registro.Tamanho() - posicao);
}

std::string chaveRegistroEmpresas(const TImagemRegistro& registro) {
  std::string chave = lerTextoEmpresas(registro, layout_empresas::kCnpj);
  // The alternative key counts only when the first is empty; a record with both is found by its
  // CNPJ alone.
  if (chave.empty()) chave = lerTextoEmpresas(registro, layout_empresas::kChaveAlternativa);
  return chave;
}

bool buscarRegistroEmpresas(const std::string& pasta, const std::string& cnpj,
                            std::array<uint8_t, layout_empresas::kTamanho>& registro) {
  // The search is a plain scan from the start of the file, without an index. False means either
  // that the file did not open or that no record matched.
  TArquivoCompartilhado arquivo;
  if (!arquivo.Abrir(pasta + layout_empresas::kNomeArquivo, TAcessoArquivo::Leitura,
                     TCompartilhamento::Livre, false))
    return false;
  // Zeros first, so that a short first read is followed by empty bytes and not by what the
  // caller's buffer held.
  registro.fill(0);
  // Made once over the buffer: each read below fills the same bytes, and the key is taken from
  // them through this image.
  TImagemRegistro imagem(registro.data(), registro.size());
  // A short last read leaves the previous record's tail behind, as one reused
  // buffer does; the key is still read from the bytes in the buffer.
  while (arquivo.Ler(registro.data(), registro.size()) > 0) {
    // The first match wins and stays in registro for the caller. When nothing matches, registro
    // holds what the last read left, so it is meaningful only on true.
    if (chaveRegistroEmpresas(imagem) == cnpj) return true;
  }
  return false;
}

void preencherDadosEmpresa(TDadosEmpresa& empresa, const TImagemRegistro& registro) {
  using namespace layout_empresas;
  // The accounts and the IBGE municipality code are not taken from this record; their setters have
  // to be called separately.
  empresa.SetCodigo(registro.LerU16(kCodigo));
  empresa.SetTexto(lerTextoEmpresas(registro, kTexto));
  empresa.SetCNPJ(lerTextoEmpresas(registro, kCnpj));
  empresa.SetInscricaoMunicipal(lerTextoEmpresas(registro, kInscricaoMunicipal));
  empresa.SetConsolidacaoIcms(registro.LerU8(kConsolidacaoIcms));
  empresa.SetIrpj(registro.LerU8(kIrpj));
  empresa.SetUF(lerTextoEmpresas(registro, kUf));
  // A starting value only: aplicarParametroSped may replace it, and it also derives the generation
  // flag, so it has to run after this function.
  empresa.SetParametroSped(registro.LerU8(kParametroSped));
  empresa.SetCodigoMunicipio(lerTextoEmpresas(registro, kCodigoMunicipio));
  empresa.SetIpi(registro.LerU8(kIpi));
  empresa.SetIss(registro.LerU8(kIss));
  empresa.SetIcmsSubstituto(registro.LerU8(kIcmsSubstituto));
  // KESH stores the flag inverted.
  empresa.SetRegistroMagneticoSrf(registro.LerU8(kRegistroMagneticoSrf) == 0 ? 1 : 0);
  empresa.SetDetalhamentoItens(registro.LerU8(kDetalhamentoItens));
  empresa.SetParametroCodigoContabil(registro.LerU8(kParametroCodigoContabil));
  empresa.SetCodigoMatriz(registro.LerU16(kCodigoMatriz));
  empresa.SetAnoInicial(registro.LerU16(kAnoInicial));
}

void aplicarParametroSped(TDadosEmpresa& empresa, std::optional<uint32_t> parametroEmVigor) {
  // A value in force wins even when it is 0: record 1 with 0 in force ends as 0. Without one, the
  // record's value stands.
  if (parametroEmVigor) empresa.SetParametroSped(*parametroEmVigor);
  // Derived after the replacement above, so the flag follows the final parameter: 2 gives 1, and 0
  // gives 0.
  empresa.SetGeracaoSped(empresa.GetParametroSped() != 0 ? 1 : 0);
}
