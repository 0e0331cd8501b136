#include "TMensagemValidacao1.h"

#include <cstring>

namespace {

// Zero-fills the room and copies at most its capacity minus the terminator.
void copiarLimitado(char* destino, size_t capacidade, const std::string& origem) {
  std::memset(destino, 0, capacidade);
  size_t n = origem.size() < capacidade - 1 ? origem.size() : capacidade - 1;
  std::memcpy(destino, origem.data(), n);
}

std::string lerSala(const char* sala, size_t capacidade) {
  return std::string(sala, strnlen(sala, capacidade));
}

}  // namespace

TMensagemValidacao::TMensagemValidacao(int32_t tipo, const std::string& registro, int32_t linha,
                                       const std::string& mensagem, const std::string& campo,
                                       int32_t numeroCampo)
    : tipo_(tipo), linha_(linha), numeroCampo_(numeroCampo) {
  copiarLimitado(registro_, kTamanhoRegistro, registro);
  copiarLimitado(mensagem_, kTamanhoMensagem, mensagem);
  copiarLimitado(campo_, kTamanhoCampo, campo);
}

std::string TMensagemValidacao::GetNomeTipo() const {
  switch (tipo_) {
    case kTipoAdvertencia: return "Advertencia";
    case kTipoErro: return "Erro";
    case kTipoConfirmacao: return "ConfirmacaoInsercao";
    default: return "NaoIdentificado";
  }
}

void TMensagemValidacao::SetRegistro(const std::string& registro) {
  copiarLimitado(registro_, kTamanhoRegistro, registro);
}

std::string TMensagemValidacao::GetRegistro() const { return lerSala(registro_, kTamanhoRegistro); }

std::string TMensagemValidacao::GetMensagem() const {
  return lerSala(mensagem_, kTamanhoMensagem).substr(0, kMaximoLido);
}

std::string TMensagemValidacao::NomeCampo() const { return lerSala(campo_, kTamanhoCampo); }

std::string TMensagemValidacao::MensagemCompleta() const { return lerSala(mensagem_, kTamanhoMensagem); }

void adicionarErroCampo(TListaMensagens& lista, const std::string& texto, const std::string& nomeCampo,
                        int32_t numeroCampo) {
  lista.push_back(std::make_unique<TMensagemValidacao>(TMensagemValidacao::kTipoErro, "----", -1, texto,
                                                       nomeCampo, numeroCampo));
}
