#include "TMensagemValidacao1.h"

#include <algorithm>

namespace {

// What a room of that capacity keeps of a text: up to the first NUL byte, at
// most the capacity minus the terminator.
std::string limitar(const std::string& origem, size_t capacidade) {
  const size_t nul = std::min(origem.find('\0'), origem.size());
  return origem.substr(0, std::min(nul, capacidade - 1));
}

}  // namespace

TMensagemValidacao::TMensagemValidacao(int32_t tipo, const std::string& registro, int32_t linha,
                                       const std::string& mensagem, const std::string& campo,
                                       int32_t numeroCampo)
    : tipo_(tipo),
      linha_(linha),
      numeroCampo_(numeroCampo),
      registro_(limitar(registro, kTamanhoRegistro)),
      mensagem_(limitar(mensagem, kTamanhoMensagem)),
      campo_(limitar(campo, kTamanhoCampo)) {}

std::string TMensagemValidacao::GetNomeTipo() const {
  switch (tipo_) {
    case kTipoAdvertencia: return "Advertencia";
    case kTipoErro: return "Erro";
    case kTipoConfirmacao: return "ConfirmacaoInsercao";
    default: return "NaoIdentificado";
  }
}

void TMensagemValidacao::SetRegistro(const std::string& registro) { registro_ = limitar(registro, kTamanhoRegistro); }

std::string TMensagemValidacao::GetRegistro() const { return registro_; }

std::string TMensagemValidacao::GetMensagem() const { return mensagem_.substr(0, kMaximoLido); }

std::string TMensagemValidacao::NomeCampo() const { return campo_; }

std::string TMensagemValidacao::MensagemCompleta() const { return mensagem_; }

void adicionarErroCampo(TListaMensagens& lista, const std::string& texto, const std::string& nomeCampo,
                        int32_t numeroCampo) {
  lista.push_back(std::make_unique<TMensagemValidacao>(TMensagemValidacao::kTipoErro, "----", -1, texto,
                                                       nomeCampo, numeroCampo));
}
