// The company record and the reading of its EMPRESAS.PD record.
#include "TDadosEmpresa1.h"

#include "Arquivos1.h"
#include "Numeros1.h"
#include "TextoAnsi1.h"
#include "TextoLimitado1.h"

std::string TDadosEmpresa::GetUF() const { return aparar(uf_.data()); }

// The account is kept as text and parsed at each call, so the setter takes digits while readers
// get a number.
int32_t TDadosEmpresa::GetContaCaixa() const { return lerInteiroInicial32(contaCaixa_.data()); }

int32_t TDadosEmpresa::GetContaRetencoes() const {
  return lerInteiroInicial32(contaRetencoes_.data());
}

int32_t TDadosEmpresa::GetCodigoMunicipio() const {
  // Parsed in the same way as the codes of the municipality table, which lets the IBGE search
  // compare the two as integers.
  return lerInteiroInicial32(codigoMunicipio_.data());
}

void TDadosEmpresa::SetTexto(const std::string& valor) { copiarLimitado(texto_, valor); }
void TDadosEmpresa::SetCNPJ(const std::string& valor) { copiarLimitado(cnpj_, valor); }
void TDadosEmpresa::SetInscricaoMunicipal(const std::string& valor) {
  copiarLimitado(inscricaoMunicipal_, valor);
}
// The room of 4 leaves 3 characters for the UF.
void TDadosEmpresa::SetUF(const std::string& valor) { copiarLimitado(uf_, valor); }
void TDadosEmpresa::SetContaCaixa(const std::string& valor) { copiarLimitado(contaCaixa_, valor); }
void TDadosEmpresa::SetContaRetencoes(const std::string& valor) {
  copiarLimitado(contaRetencoes_, valor);
}
void TDadosEmpresa::SetCodigoMunicipio(const std::string& valor) {
  copiarLimitado(codigoMunicipio_, valor);
}
void TDadosEmpresa::SetCodigoIbgeMunicipio(const std::string& valor) {
  // The room of 10 leaves 9 characters, enough for the 7 digits of an IBGE code.
  copiarLimitado(codigoIbgeMunicipio_, valor);
}

std::string chaveRegistroEmpresas(const TVisaoRegistro& registro) {
  std::string chave = registro.LerTextoAteFim(leiaute_empresas::kCnpj);
  // When both fields are empty the key is empty too, and a search for an empty cnpj would stop at
  // such a record.
  if (chave.empty()) chave = registro.LerTextoAteFim(leiaute_empresas::kChaveAlternativa);
  return chave;
}

// The caller's array doubles as the read buffer. After a false it is not a result: it holds the
// last bytes read, or is untouched when the open failed.
bool buscarRegistroEmpresas(const std::string& pasta, const std::string& cnpj,
                            std::array<uint8_t, leiaute_empresas::kTamanho>& registro) {
  TArquivoCompartilhado arquivo;
  if (!arquivo.Abrir(pasta + leiaute_empresas::kNomeArquivo, TAcessoArquivo::Leitura,
                     TCompartilhamento::Livre, false))
    return false;
  // Cleared so that a short first read is followed by zeros and not by what the caller had in the
  // array.
  registro.fill(0);
  // Built once before the loop: it looks at registro's own bytes, so each read changes what it
  // shows.
  const TVisaoRegistro imagem(registro);
  // A short last read leaves the previous record's tail behind, as one reused
  // buffer does; the key is still read from the bytes in the buffer.
  while (arquivo.Ler(registro.data(), registro.size()) > 0) {
    // The comparison is exact, so cnpj must be written as in the file; one with dots and slash
    // does not equal the bare digits. The first match ends the search.
    if (chaveRegistroEmpresas(imagem) == cnpj) return true;
  }
  return false;
}

void preencherDadosEmpresa(TDadosEmpresa& empresa, const TVisaoRegistro& registro) {
  using namespace leiaute_empresas;
  empresa.SetCodigo(registro.LerU16(kCodigo));
  empresa.SetTexto(registro.LerTextoAteFim(kTexto));
  empresa.SetCNPJ(registro.LerTextoAteFim(kCnpj));
  empresa.SetInscricaoMunicipal(registro.LerTextoAteFim(kInscricaoMunicipal));
  empresa.SetConsolidacaoIcms(registro.LerU8(kConsolidacaoIcms));
  empresa.SetIrpj(registro.LerU8(kIrpj));
  empresa.SetUF(registro.LerTextoAteFim(kUf));
  // Provisional: aplicarParametroSped may replace it, and only there is the SPED generation flag
  // set.
  empresa.SetParametroSped(registro.LerU8(kParametroSped));
  // Together with the UF this is what CarregaMunicipios later uses to find the IBGE code.
  empresa.SetCodigoMunicipio(registro.LerTextoAteFim(kCodigoMunicipio));
  empresa.SetIpi(registro.LerU8(kIpi));
  empresa.SetIss(registro.LerU8(kIss));
  empresa.SetIcmsSubstituto(registro.LerU8(kIcmsSubstituto));
  // KESH stores the flag inverted.
  empresa.SetRegistroMagneticoSrf(registro.LerU8(kRegistroMagneticoSrf) == 0 ? 1 : 0);
  empresa.SetDetalhamentoItens(registro.LerU8(kDetalhamentoItens));
  empresa.SetParametroCodigoContabil(registro.LerU8(kParametroCodigoContabil));
  empresa.SetCodigoMatriz(registro.LerU16(kCodigoMatriz));
  // The starting period is derived from this year: 2024 gives 202401.
  empresa.SetAnoInicial(registro.LerU16(kAnoInicial));
}

void aplicarParametroSped(TDadosEmpresa& empresa, std::optional<uint32_t> parametroEmVigor) {
  if (parametroEmVigor) empresa.SetParametroSped(*parametroEmVigor);
  // Derived after the replacement: an EMPRESAS.PD value of 1 with a parameter of 0 in effect gives
  // 0, while the same 1 with no parameter gives 1.
  empresa.SetGeracaoSped(empresa.GetParametroSped() != 0 ? 1 : 0);
}
