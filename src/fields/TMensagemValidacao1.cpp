#include "TMensagemValidacao1.h"

#include <algorithm>
#include <string_view>
#include <vector>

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
  if (texto.size() <= maximo) return texto;
  // The folder part of each stretch without quotes (a quoted path is one
  // stretch): after its first '/' up to its last one. A cut lies inside one
  // part and takes no quote and neither of its two slashes, so every part
  // keeps its length until it is cut: all are found in one pass, and they give
  // way longest first (the first of equal ones), a whole part at a time until
  // one piece of the last is enough.
  struct TParte {
    size_t inicio, tamanho, corte;
  };
  std::vector<TParte> partes;
  // A part that can give way takes seven characters at least: "/" four "/" and a quote.
  partes.reserve(texto.size() / 7 + 1);
  size_t maior = 0;
  for (size_t i = 0, primeira = std::string::npos, ultima = 0; i <= texto.size(); ++i) {
    const char c = i < texto.size() ? texto[i] : '\'';
    if (c == '/') {
      if (primeira == std::string::npos) primeira = i;
      ultima = i;
    } else if (c == '\'' || c == '"') {
      if (primeira != std::string::npos && ultima > primeira + 1 && ultima - primeira - 1 > kCorte.size()) {
        partes.push_back({primeira + 1, ultima - primeira - 1, 0});
        maior = std::max(maior, ultima - primeira - 1);
      }
      primeira = std::string::npos;
    }
  }
  // The parts by length, longest first, in the text's order within one length
  // (a counting sort: the lengths are below the text's).
  std::vector<size_t> inicioDoTamanho(maior + 2, 0), ordem(partes.size());
  for (const TParte& p : partes) ++inicioDoTamanho[maior - p.tamanho + 1];
  for (size_t t = 1; t < inicioDoTamanho.size(); ++t) inicioDoTamanho[t] += inicioDoTamanho[t - 1];
  for (size_t k = 0; k < partes.size(); ++k) ordem[inicioDoTamanho[maior - partes[k].tamanho]++] = k;
  size_t tamanho = texto.size();
  for (size_t k : ordem) {
    if (tamanho <= maximo) break;
    TParte& p = partes[k];
    p.corte = std::min(tamanho - maximo + kCorte.size(), p.tamanho);
    tamanho -= p.corte - kCorte.size();
  }
  // Only what the room keeps is put together: a text too long for its
  // folders to make room loses its end all the same.
  std::string cortado;
  cortado.reserve(std::min(tamanho, maximo));
  size_t de = 0;
  for (const TParte& p : partes) {
    if (cortado.size() >= maximo) break;
    if (p.corte == 0) continue;
    const size_t onde = p.inicio + (p.tamanho - p.corte) / 2;
    cortado.append(texto, de, onde - de).append(kCorte);
    de = onde + p.corte;
  }
  if (cortado.size() < maximo) cortado.append(texto, de, maximo - cortado.size());
  cortado.resize(std::min(cortado.size(), maximo));
  return cortado;
}
