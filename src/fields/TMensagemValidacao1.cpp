#include "TMensagemValidacao1.h"

#include <algorithm>
#include <string_view>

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

std::string cortarMensagem(std::string texto, size_t maximo) {
  static constexpr std::string_view kCorte = "...";
  while (texto.size() > maximo) {
    // The longest folder part of a path: after its first '/' up to its last
    // one, inside one stretch without quotes (a quoted path is one stretch).
    size_t inicio = 0, tamanho = 0;
    for (size_t i = 0; i < texto.size();) {
      const size_t fim = std::min(texto.find_first_of("'\"", i), texto.size());
      const size_t primeira = texto.find('/', i);
      if (primeira < fim) {
        const size_t ultima = texto.rfind('/', fim - 1);
        if (ultima > primeira + 1 && ultima - primeira - 1 > tamanho) {
          inicio = primeira + 1;
          tamanho = ultima - primeira - 1;
        }
      }
      i = fim + 1;
    }
    if (tamanho <= kCorte.size()) break;
    const size_t corte = std::min(texto.size() - maximo + kCorte.size(), tamanho);
    texto.replace(inicio + (tamanho - corte) / 2, corte, kCorte);
  }
  if (texto.size() > maximo) texto.resize(maximo);
  return texto;
}
