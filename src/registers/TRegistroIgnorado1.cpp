#include "TRegistroIgnorado1.h"

#include "TCampoAlfa1.h"

TRegDesconhecido::TRegDesconhecido(const std::string& linha) : linha_(linha) {
  SetCodigo(kCodigoDesconhecido);
  SetOrdinal(1);
  SetQuantidadeCampos(1);
  SetNivel(7);
  SetSeparar(false);
  SetErroRegistro();
  auto campo = std::make_unique<TCampo>();
  campo->SetValor(linha);
  AdicionarCampo(std::move(campo));
}

void TRegDesconhecido::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  mensagens.push_back(std::make_unique<TMensagemValidacao>(TMensagemValidacao::kTipoErro, kCodigoDesconhecido,
                                                           GetNumeroLinha(), "Registro não identificado.", "", 0));
}

TRegistroIgnorado::TRegistroIgnorado(const std::string& linha) {
  SetCodigo(linha.size() > 1 ? linha.substr(1, 4) : std::string());
  SetBloco(linha.size() > 1 ? linha.substr(1, 1) : std::string());
  SetOrdinal(1);
  SetQuantidadeCampos(1);
  SetNivel(0);
  SetSeparar(false);
  SetErroRegistro();
  auto campo = std::make_unique<TCampoAlfa>(1, 232, 1, "IGNOR", "Registro Ignorado.", "", 0, EnderecoCodigo(), 0);
  campo->SetValor(linha);
  AdicionarCampo(std::move(campo));
}

void TRegistroIgnorado::Validar(TListaMensagens& mensagens) {
  mensagens.push_back(std::make_unique<TMensagemValidacao>(
      TMensagemValidacao::kTipoAdvertencia, GetCodigoRegistro(), GetNumeroLinha(),
      "Este registro está sendo gerado sem necessidade, pois o mesmo é ignorado", "", 0));
}
