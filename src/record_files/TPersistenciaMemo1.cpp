// Memos: entries appended to the table's memo file, the entries reserved for
// the next insert, and the read of an entry's text.
#include "TPersistencia1.h"

#include <cerrno>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "TPersistenciaInterno1.h"

using namespace persistencia_interna;

namespace {

// A memo entry as the file holds it: the text between marks, then a NUL.
std::string bytesDoMemo(const char* texto) {
  std::string bytes;
  const size_t n = std::strlen(texto);
  bytes.reserve(n + 3);
  bytes += '#';
  bytes.append(texto, n);
  bytes += '#';
  bytes += '\0';
  return bytes;
}

}  // namespace

bool TPersistencia::AbrirMemo() {
  if (memo_.Aberto()) return true;
  bool aberto = false;
  bool criado = false;
  int erro = 0;
  for (int tentativa = 0; tentativa < kTentativasMemo && !aberto; ++tentativa) {
    aberto = memo_.Abrir(nomeArquivoMemo_, TAcessoArquivo::LeituraEscrita, TCompartilhamento::NegarEscrita, false);
    erro = aberto ? 0 : memo_.Erro();
    // A missing file is created empty once, and opened again at once.
    if (!aberto && !criado && erro == ENOENT) {
      criado = true;
      erro = criarVazioSeFaltar(nomeArquivoMemo_);
      aberto = !erro && memo_.Abrir(nomeArquivoMemo_, TAcessoArquivo::LeituraEscrita, TCompartilhamento::NegarEscrita,
                                    false);
      if (!aberto && !erro) erro = memo_.Erro();
    }
    // Only a file another program holds frees itself.
    if (!aberto && erro != kErroCompartilhamento) break;
    if (!aberto) ambiente_->Dormir(kEsperaMemoMs);
  }
  if (!aberto) {
    RegistrarErro("Não foi possível abrir arquivo '" + nomeArquivoMemo_ + "' como " + "'Leitura e Escrita'.");
    falharEscrituracao(nomeArquivoMemo_, erro);
    return false;
  }
  return true;
}

uint32_t TPersistencia::AcrescentarMemo(const std::string& bytes) {
  int64_t deslocamento = memo_.PosicionarFim();
  // An offset past 32 bits cannot be stored by the owning record.
  if (deslocamento < 0 || deslocamento > std::numeric_limits<uint32_t>::max()) {
    RegistrarErro("Não foi possível gravar no arquivo '" + nomeArquivoMemo_ + "'.");
    return 0;
  }
  // The whole memo in one write, or nothing: a text cut short goes.
  if (!memo_.EscreverTudo(bytes.data(), bytes.size())) {
    memo_.Truncar(deslocamento);
    RegistrarErro("Não foi possível gravar no arquivo '" + nomeArquivoMemo_ + "'.");
    return 0;
  }
  return static_cast<uint32_t>(deslocamento);
}

uint32_t TPersistencia::GravarMemo(const char* texto) {
  if (!texto) texto = "";
  EscreverMemosReservados({});
  if (!AbrirMemo()) return 0;
  // The record that holds the memo's offset follows: its file's size goes with the memo's flush.
  AnunciarTamanhoRegistros();
  const uint32_t deslocamento = AcrescentarMemo(bytesDoMemo(texto));
  memo_.Fechar();
  return deslocamento;
}

uint32_t TPersistencia::ReservarMemo(const TCampoU32& campo, const char* texto) {
  if (!texto) texto = "";
  if (!AbrirMemo()) return 0;
  AnunciarTamanhoRegistros();
  if (memosReservados_.empty()) fimMemo_ = memo_.PosicionarFim();
  if (fimMemo_ < 0 || fimMemo_ > std::numeric_limits<uint32_t>::max()) {
    RegistrarErro("Não foi possível gravar no arquivo '" + nomeArquivoMemo_ + "'.");
    if (memosReservados_.empty()) memo_.Fechar();
    return 0;
  }
  const auto deslocamento = static_cast<uint32_t>(fimMemo_);
  std::string bytes = bytesDoMemo(texto);
  fimMemo_ += static_cast<int64_t>(bytes.size());
  memosReservados_.push_back({campo.posicao, deslocamento, std::move(bytes)});
  return deslocamento;
}

bool TPersistencia::EscreverMemosReservados(std::span<uint8_t> registro) {
  if (memosReservados_.empty()) return false;
  const std::vector<TMemoReservado> reservados = std::move(memosReservados_);
  memosReservados_.clear();
  bool outro = false;
  for (const TMemoReservado& r : reservados) {
    // Each entry at the end the file has then, as GravarMemo writes it: after
    // a failed one the next takes its place.
    const uint32_t deslocamento = AcrescentarMemo(r.bytes);
    outro = outro || deslocamento != r.deslocamento;
    if (r.posicao + 4 <= registro.size())
      TImagemRegistro(registro).GravarU32(r.posicao, deslocamento);
  }
  memo_.Fechar();
  return outro;
}

bool TPersistencia::LerMemo(uint32_t deslocamento, std::string& texto, size_t maximo) {
  texto.clear();
  EscreverMemosReservados({});
  TArquivoCompartilhado memo;
  if (!memo.Abrir(nomeArquivoMemo_, TAcessoArquivo::Leitura, TCompartilhamento::NegarEscrita, false)) return false;
  // The opening mark, at most `maximo` characters and the closing mark: a read
  // of that many stops at the end of the file by itself, so only a longest
  // entry past any buffer asks the size first.
  constexpr size_t kSemTamanhoAte = size_t{64} << 10;
  size_t bytes = maximo + 2;
  if (maximo > kSemTamanhoAte) {
    const int64_t tamanho = memo.Tamanho();
    if (tamanho < 0 || int64_t{deslocamento} >= tamanho) return false;
    const int64_t resta = tamanho - int64_t{deslocamento};
    bytes = static_cast<size_t>(
        maximo >= static_cast<size_t>(resta) ? resta : std::min<int64_t>(resta, static_cast<int64_t>(maximo) + 2));
  }
  std::string lido(bytes, '\0');
  const int64_t n = memo.LerEm(deslocamento, lido.data(), bytes);
  if (n < 1 || lido[0] != '#') return false;
  lido.resize(static_cast<size_t>(n));
  const size_t fim = lido.find('#', 1);
  if (fim == std::string::npos) return false;
  texto.assign(lido, 1, fim - 1);
  return true;
}
