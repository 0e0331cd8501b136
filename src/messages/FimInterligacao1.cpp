#include "FimInterligacao1.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "DiarioRetido1.h"
#include "Log1.h"
#include "Numeros1.h"
#include "TColecaoMensagens1.h"

namespace {

using namespace fim_interligacao;

uint64_t lerU64(const std::string& s, size_t p) {
  uint64_t v = 0;
  for (size_t i = 0; i < 8; ++i) v |= static_cast<uint64_t>(static_cast<unsigned char>(s[p + i])) << (8 * i);
  return v;
}

void gravarU64(std::string& s, size_t p, uint64_t v) {
  for (size_t i = 0; i < 8; ++i) s[p + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The digest of a slot: its number, the size and the bytes.
uint64_t resumoSala(const std::string& sala, size_t bytes) {
  return resumoBytes(std::string_view(sala).substr(kPosicaoBytes, bytes),
                     resumoBytes(std::string_view(sala).substr(0, kPosicaoResumo)));
}

bool soZeros(std::string_view bytes) { return bytes.find_first_not_of('\0') == std::string_view::npos; }

}  // namespace

void TFimInterligacao::Usar(const std::string& caminho) {
  if (caminho == caminho_) return;
  caminho_ = caminho;
  conferido_ = false;
  copia_ = {};
}

void TFimInterligacao::Falha(const std::string& o_que, int erro) {
  const std::string linha = o_que + " " + caminho_ + ": " + textoErro(erro) + ".";
  if (linha == falha_) return;
  falha_ = linha;
  gravarLog(linha);
}

bool TFimInterligacao::LerBloco(TArquivoCompartilhado& arquivo, int64_t fim, std::string& bytes) {
  const int64_t inicio = fim / kBloco * kBloco;
  bytes.assign(static_cast<size_t>(fim - inicio), '\0');
  size_t lidos = 0;
  while (lidos < bytes.size()) {
    const int64_t n = arquivo.LerEm(inicio + static_cast<int64_t>(lidos), bytes.data() + lidos, bytes.size() - lidos);
    if (n <= 0) {
      errno = n < 0 ? arquivo.Erro() : EIO;
      return false;
    }
    lidos += static_cast<size_t>(n);
  }
  return true;
}

int TFimInterligacao::Gravar(const Copia& copia, TAmbiente& ambiente) {
  const bool existia = arquivoExiste(caminho_);
  const int fd = abrirProprio(caminho_, O_RDWR | O_CREAT | O_CLOEXEC, 0640);
  if (fd < 0) return -1;
  if (!existia) pastaPendente_ = true;
  std::string sala(kPosicaoBytes + copia.bytes.size(), '\0');
  std::memcpy(sala.data(), kMarca, sizeof kMarca);
  gravarU64(sala, kPosicaoNumero, numero_ + 1);
  gravarU64(sala, kPosicaoTamanho, static_cast<uint64_t>(copia.fim));
  sala.replace(kPosicaoBytes, copia.bytes.size(), copia.bytes);
  gravarU64(sala, kPosicaoResumo, resumoSala(sala, copia.bytes.size()));
  if (!escreverTudoEm(ambiente, fd, sala.data(), sala.size(), static_cast<int64_t>(1 - sala_) * kSala)) {
    const int erro = errno;
    ambiente.FecharArquivo(fd);
    errno = erro;
    return -1;
  }
  ++numero_;
  return fd;
}

void TFimInterligacao::FirmarPasta() {
  if (pastaPendente_ && sincronizarPasta(caminho_.substr(0, caminho_.rfind('/') + 1))) pastaPendente_ = false;
}

bool TFimInterligacao::Conferir(TArquivoCompartilhado* arquivo, int64_t& tamanho, TAmbiente& ambiente) {
  if (!Devido()) return true;
  // Both slots: what was left by a short read is no slot.
  std::string dados(2 * kSala, '\0');
  const int fd = abrirProprio(caminho_, O_RDONLY | O_CLOEXEC);
  if (fd < 0 && errno != ENOENT) {
    Falha("Não foi possível ler", errno);
    return false;
  }
  size_t lidos = 0;
  const bool lido = fd < 0 || lerAteOFim(ambiente, fd, dados.data(), dados.size(), 0, lidos);
  const int erro = errno;
  if (fd >= 0) ambiente.FecharArquivo(fd);
  if (!lido) {
    Falha("Não foi possível ler", erro);
    return false;
  }
  struct Sala {
    uint64_t numero;
    int sala;
    Copia copia;
  };
  std::vector<Sala> salas;
  for (int s = 0; s < 2; ++s) {
    const size_t p = static_cast<size_t>(s) * kSala;
    if (lidos < p + kPosicaoBytes) continue;
    const std::string sala = dados.substr(p, kSala);
    const uint64_t fim = lerU64(sala, kPosicaoTamanho);
    const size_t bytes = static_cast<size_t>(fim % kBloco);
    if (std::memcmp(sala.data(), kMarca, sizeof kMarca) != 0 || fim % interligacao::kTamanho != 0 ||
        fim > static_cast<uint64_t>(INT64_MAX) || lidos < p + kPosicaoBytes + bytes ||
        lerU64(sala, kPosicaoResumo) != resumoSala(sala, bytes))
      continue;
    salas.push_back({lerU64(sala, kPosicaoNumero), s, {static_cast<int64_t>(fim), sala.substr(kPosicaoBytes, bytes)}});
  }
  // The newer first: it covers an older one of its block (taken before the append it came with).
  std::sort(salas.begin(), salas.end(), [](const Sala& a, const Sala& b) { return a.numero > b.numero; });
  if (!salas.empty()) {
    numero_ = salas.front().numero;
    sala_ = salas.front().sala;  // the next copy takes the older one's place
  }
  std::vector<int64_t> blocos;  // the blocks a slot answered for
  const std::string mensagens = caminhoInterligacao();
  bool mudou = false;
  int64_t coberto = -1;
  const Sala* emUso = nullptr;
  for (const Sala& s : salas) {
    // The append it came with never landed, or another program cut the file.
    if (!arquivo || s.copia.fim > tamanho) continue;
    const int64_t inicio = s.copia.fim / kBloco * kBloco;
    if (std::find(blocos.begin(), blocos.end(), inicio) != blocos.end()) continue;
    std::string atual;
    if (!LerBloco(*arquivo, s.copia.fim, atual)) {
      Falha("Não foi possível ler " + mensagens + " para conferir o seu fim com", errno);
      return false;
    }
    if (atual != s.copia.bytes) {
      // A cut reads back whole sectors as zeros: any other difference is another program's.
      const size_t setor = static_cast<size_t>(kSetor);
      bool zerado = true;
      for (size_t p = 0; zerado && p < atual.size(); p += setor) {
        const std::string_view a = std::string_view(atual).substr(p, setor);
        zerado = a == std::string_view(s.copia.bytes).substr(p, setor) || soZeros(a);
      }
      if (!zerado) continue;
      if (!arquivo->Posicionar(inicio) || !arquivo->EscreverTudo(s.copia.bytes.data(), s.copia.bytes.size())) {
        Falha("Não foi possível repor em " + mensagens + " os bytes guardados em", arquivo->Erro());
        return false;
      }
      gravarLog("Os bytes " + std::to_string(inicio) + " a " + std::to_string(s.copia.fim - 1) + " de " + mensagens +
                ", zerados por uma queda de energia durante uma gravação, foram repostos de " + caminho_ + ".");
      mudou = true;
    }
    blocos.push_back(inicio);
    coberto = std::max(coberto, s.copia.fim);
    if (s.copia.fim == tamanho && !emUso) emUso = &s;
  }
  // Past the end a slot covers, zeros are what a cut left of an append: no record.
  if (arquivo && coberto >= 0 && tamanho > coberto && tamanho - coberto <= 2 * kBloco) {
    std::string resto(static_cast<size_t>(tamanho - coberto), '\0');
    if (arquivo->LerEm(coberto, resto.data(), resto.size()) == static_cast<int64_t>(resto.size()) && soZeros(resto)) {
      if (!arquivo->Truncar(coberto)) {
        Falha("Não foi possível cortar os zeros do fim de " + mensagens + ", conferido com", arquivo->Erro());
        return false;
      }
      gravarLog("Os " + std::to_string(tamanho - coberto) + " bytes zerados que uma queda de energia deixou no fim de " +
                mensagens + " foram removidos.");
      tamanho = coberto;
      mudou = true;
      for (const Sala& s : salas)
        if (s.copia.fim == tamanho && !emUso) emUso = &s;
    }
  }
  if (mudou && !arquivo->Sincronizar()) {
    Falha("Falha na descarga de " + mensagens + ", conferido com", arquivo->Erro());
    return false;
  }
  if (emUso) {
    copia_ = emUso->copia;
    sala_ = emUso->sala;
  }
  conferido_ = true;
  falha_.clear();
  return true;
}

void TFimInterligacao::Proteger(TArquivoCompartilhado& arquivo, int64_t fim, TAmbiente& ambiente) {
  if (!Usado() || fim % kBloco == 0) return;  // the block holds no byte of an earlier write
  Copia atual{fim, {}};
  bool ok = LerBloco(arquivo, fim, atual.bytes);
  if (ok && copia_.fim == fim && copia_.bytes == atual.bytes) return;
  const int fd = ok ? Gravar(atual, ambiente) : -1;
  ok = fd >= 0 && ambiente.SincronizarDados(fd);
  const int erro = errno;
  if (fd >= 0) ambiente.FecharArquivo(fd);
  if (ok) FirmarPasta();
  copia_ = {};
  if (!ok) {
    // Written all the same: the messages are not held back by this file.
    Falha("Não foi possível guardar o fim de " + caminhoInterligacao() + " antes de acrescentar a ele em", erro);
    return;
  }
  copia_ = std::move(atual);
  sala_ = 1 - sala_;
  falha_.clear();
}

bool TFimInterligacao::Firmar(TArquivoCompartilhado& arquivo, int64_t fim, TAmbiente& ambiente) {
  Copia nova{fim, {}};
  const bool guardar = Usado() && fim % kBloco != 0;
  const int fd = guardar && LerBloco(arquivo, fim, nova.bytes) ? Gravar(nova, ambiente) : -1;
  copia_ = {};
  if (fd < 0) {
    if (guardar) Falha("Não foi possível guardar o fim de " + caminhoInterligacao() + " em", errno);
    const bool firme = arquivo.Sincronizar();
    if (!guardar && firme) copia_ = std::move(nova);
    return firme;
  }
  // The next append's block kept in the same wait as the records.
  std::vector<bool> feitos;
  const int fds[] = {fd};
  const bool firme = arquivo.SincronizarCom(fds, feitos);
  ambiente.FecharArquivo(fd);
  if (!feitos[0]) return firme;
  FirmarPasta();
  if (firme) {
    copia_ = std::move(nova);
    sala_ = 1 - sala_;
  }
  return firme;
}
