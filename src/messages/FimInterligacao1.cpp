/*
 * Announces each append to the message file in a small two-slot file, and after a restart of the
 * host uses the newest slot to mend the message file's end. Usar names the kept file, Conferir
 * settles what an earlier run left, and then an append goes through Proteger, one Escrito per
 * whole record, and Firmar. Gravar and LerSalas are the two sides of one slot layout and must
 * change together. They share numero_ and sala_, while emCurso_, vida_ and resumos_ carry the
 * append from Proteger to Firmar. Failures of the kept file are logged and hold no message back.
 */
#include "FimInterligacao1.h"

#include <fcntl.h>
#include <sys/stat.h>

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

// The digest of a slot: its bytes before the digest, then what follows it.
uint64_t resumoSala(std::string_view sala, size_t carga) {
  // The digest of the first 152 bytes seeds the digest of the load from byte 160 on. The digest's
  // own field, bytes 152 to 159, enters neither, so the result is the same before and after that
  // field is filled.
  return resumoBytes(sala.substr(kPosicaoCarga, carga), resumoBytes(sala.substr(0, kPosicaoResumo)));
}

// Escrito stores this value and Corte computes it again from the disk, so both must go through
// here.
uint32_t resumoRegistro(std::string_view bytes) { return static_cast<uint32_t>(resumoBytes(bytes)); }

bool soZeros(std::string_view bytes) { return bytes.find_first_not_of('\0') == std::string_view::npos; }

// Rounds down to a multiple of the block: 10000 gives 8192. A position already on a boundary gives
// itself, so the range from here to it is empty.
int64_t inicioDoBloco(int64_t p) { return p / kBloco * kBloco; }

}  // namespace

// The same path again changes nothing, since a reset would make Conferir due once more and forget
// an announced append. numero_ and sala_ keep their values here; Conferir sets them from the slots
// it reads.
void TFimInterligacao::Usar(const std::string& caminho) {
  if (caminho == caminho_) return;
  caminho_ = caminho;
  conferido_ = false;
  emCurso_ = -1;
}

// Logs a line only when it differs from the last one, so a failure repeated at every append is
// told once. falha_ is shared with FalhaDoProprio, and GravarFirme clears it on success so that a
// failure that comes back is told again.
void TFimInterligacao::Falha(const std::string& o_que, int erro) {
  const std::string linha = o_que + " " + caminho_ + ": " + textoErro(erro) + ".";
  if (linha == falha_) return;
  falha_ = linha;
  gravarLog(linha);
}

void TFimInterligacao::FalhaDoProprio(int erro) {
  const std::string linha = "Não foi possível usar " + caminho_ + ": " + textoErro(erro) + ". " +
                            conselhoArquivoProprio(erro) + " Até lá, as mensagens são gravadas em " +
                            caminhoInterligacao() +
                            " sem a cópia do seu fim que guarda os registros já gravados de uma queda de energia.";
  if (linha == falha_) return;
  falha_ = linha;
  gravarLog(linha);
}

// Reads until the range is full or the file ends. An early end still returns true with a shorter
// string, so callers that need the whole range compare its size. The error is copied to errno
// because the callers log from there.
bool TFimInterligacao::LerDe(TArquivoCompartilhado& arquivo, int64_t inicio, int64_t fim, std::string& bytes) {
  bytes.assign(static_cast<size_t>(std::max<int64_t>(fim - inicio, 0)), '\0');
  size_t lidos = 0;
  while (lidos < bytes.size()) {
    const int64_t n = arquivo.LerEm(inicio + static_cast<int64_t>(lidos), bytes.data() + lidos, bytes.size() - lidos);
    if (n < 0) {
      errno = arquivo.Erro();
      return false;
    }
    if (n == 0) break;
    lidos += static_cast<size_t>(n);
  }
  bytes.resize(lidos);
  return true;
}

bool TFimInterligacao::VidaAtual(TArquivoCompartilhado* arquivo, TAmbiente& ambiente, Vida& vida) const {
  vida = {};
  if (arquivo) {
    TEstadoArquivo e;
    if (!arquivo->Estado(e)) {
      errno = arquivo->Erro();
      return false;
    }
    vida.dispositivo = e.dispositivo;
    vida.inode = e.inode;
  }
  // Lowered only once the message file has been looked at, so on a false return it tells Conferir
  // which look failed: the folder, and the start goes on, or the message file, and the start is
  // tried again.
  vida.pastaVista = false;
  // Without a slash, rfind gives npos, and npos + 1 wraps to 0: the folder comes out empty and is
  // looked up as ".".
  const std::string pasta = caminho_.substr(0, caminho_.rfind('/') + 1);
  TIdentidadePasta instalacao;
  if (!identidadeDaPasta(pasta.empty() ? "." : pasta, instalacao)) return false;
  vida.pastaVista = true;
  vida.pastaDispositivo = instalacao.dispositivo;
  vida.pastaInode = instalacao.inode;
  // Cut to the 64 bytes a slot can hold. A longer id would otherwise differ from its own stored
  // copy and make the same run look like a restart.
  vida.inicializacao = ambiente.IdentificadorInicializacao().substr(0, kLarguraInicializacao);
  return true;
}

// Builds the slot in a zeroed buffer and puts the digest in last, as it covers the other fields.
// With numero_ 0 and sala_ 1, the first slot gets number 1 at offset 0 and the next gets number 2
// at offset 8192.
int TFimInterligacao::Gravar(const Sala& s, TAmbiente& ambiente) {
  // Asked before the open, which creates the file and would hide that its name is new to the
  // folder.
  const bool existia = arquivoExiste(caminho_);
  const int fd = abrirProprio(caminho_, O_RDWR | O_CREAT | O_CLOEXEC, 0640);
  if (fd < 0) return -1;
  if (!existia) pastaPendente_ = true;
  std::string sala(kPosicaoCarga + s.carga.size(), '\0');
  std::memcpy(sala.data(), kMarca, sizeof kMarca);
  gravarLE(sala, kPosicaoNumero, numero_ + 1, 8);
  sala[kPosicaoTipo] = s.tipo;
  gravarLE(sala, kPosicaoDesde, static_cast<uint64_t>(s.desde), 8);
  gravarLE(sala, kPosicaoFim, static_cast<uint64_t>(s.fim), 8);
  gravarLE(sala, kPosicaoArquivo, s.vida.dispositivo, 8);
  gravarLE(sala, kPosicaoArquivo + 8, s.vida.inode, 8);
  gravarLE(sala, kPosicaoPasta, s.vida.pastaDispositivo, 8);
  gravarLE(sala, kPosicaoPasta + 8, s.vida.pastaInode, 8);
  gravarLE(sala, kPosicaoAlterado, static_cast<uint64_t>(s.alterado), 8);
  sala.replace(kPosicaoInicializacao, s.vida.inicializacao.size(), s.vida.inicializacao);
  // Bytes for a 'B', digests of four bytes for an 'R': a load of 12 bytes is stored as 3, and
  // LerSalas multiplies it back.
  gravarLE(sala, kPosicaoQuantidade, static_cast<uint32_t>(s.tipo == 'B' ? s.carga.size() : s.carga.size() / 4), 4);
  sala.replace(kPosicaoCarga, s.carga.size(), s.carga);
  gravarLE(sala, kPosicaoResumo, resumoSala(sala, s.carga.size()), 8);
  const int destino = 1 - sala_;
  if (!escreverTudoEm(ambiente, fd, sala.data(), sala.size(), static_cast<int64_t>(destino) * kSala)) {
    const int erro = errno;
    ambiente.FecharArquivo(fd);
    errno = erro;
    return -1;
  }
  // Advanced only after the whole write, so a failed one is retried over the same slot and the
  // newest good slot stays untouched.
  ++numero_;
  sala_ = destino;
  return fd;
}

bool TFimInterligacao::GravarFirme(const Sala& s, TAmbiente& ambiente) {
  const int fd = Gravar(s, ambiente);
  const bool ok = fd >= 0 && ambiente.SincronizarDados(fd);
  // Taken before the close, which may change errno.
  const int erro = errno;
  if (fd >= 0) ambiente.FecharArquivo(fd);
  if (!ok) {
    FalhaDoProprio(erro);
    return false;
  }
  FirmarPasta();
  falha_.clear();
  return true;
}

void TFimInterligacao::FirmarPasta() {
  // A failed folder flush leaves the flag up, and the next slot flushed tries again.
  if (pastaPendente_ && sincronizarPasta(caminho_.substr(0, caminho_.rfind('/') + 1))) pastaPendente_ = false;
}

bool TFimInterligacao::LerSalas(TAmbiente& ambiente, Sala salas[2], int& quantas) {
  quantas = 0;
  std::string dados(2 * kSala, '\0');
  // Opened to write too: a slot that could not be replaced would answer for
  // its append again at every later restart.
  const int fd = abrirProprio(caminho_, O_RDWR | O_CLOEXEC);
  // A missing file is no failure: the caller gets no slots and numbering starts afresh.
  if (fd < 0) return errno == ENOENT;
  size_t lidos = 0;
  const bool lido = lerAteOFim(ambiente, fd, dados.data(), dados.size(), 0, lidos);
  const int erro = errno;
  ambiente.FecharArquivo(fd);
  if (!lido) {
    errno = erro;
    return false;
  }
  for (int n = 0; n < 2; ++n) {
    // What a short read left is no slot.
    const size_t p = static_cast<size_t>(n) * kSala;
    // The second slot needs at least 8192 + 160 = 8352 bytes read before its header can be looked
    // at.
    if (lidos < p + kPosicaoCarga) continue;
    const std::string sala = dados.substr(p, kSala);
    Sala s;
    s.tipo = sala[kPosicaoTipo];
    const size_t quantidade = lerLE(sala, kPosicaoQuantidade, 4);
    const size_t carga = s.tipo == 'B' ? quantidade : quantidade * 4;
    // The order matters: the load's size is checked against the slot and the bytes read before
    // resumoSala uses it to take the digest.
    if (std::memcmp(sala.data(), kMarca, sizeof kMarca) != 0 || (s.tipo != 'B' && s.tipo != 'R') ||
        carga > kSala - kPosicaoCarga || lidos < p + kPosicaoCarga + carga ||
        lerLE(sala, kPosicaoResumo, 8) != resumoSala(sala, carga))
      continue;
    s.numero = lerLE(sala, kPosicaoNumero, 8);
    s.sala = n;
    s.desde = static_cast<int64_t>(lerLE(sala, kPosicaoDesde, 8));
    s.fim = static_cast<int64_t>(lerLE(sala, kPosicaoFim, 8));
    s.vida.dispositivo = lerLE(sala, kPosicaoArquivo, 8);
    s.vida.inode = lerLE(sala, kPosicaoArquivo + 8, 8);
    s.vida.pastaDispositivo = lerLE(sala, kPosicaoPasta, 8);
    s.vida.pastaInode = lerLE(sala, kPosicaoPasta + 8, 8);
    s.alterado = static_cast<int64_t>(lerLE(sala, kPosicaoAlterado, 8));
    const std::string inicializacao = sala.substr(kPosicaoInicializacao, kLarguraInicializacao);
    s.vida.inicializacao = inicializacao.substr(0, inicializacao.find('\0'));
    s.carga = sala.substr(kPosicaoCarga, carga);
    // A 'B' must hold exactly the bytes from the block's start to `desde`: for 10000 that is 10000
    // - 8192 = 1808. Reparar writes the load back at the block's start and relies on this to end
    // at `desde`.
    if (s.desde < 0 || s.fim < s.desde || (s.tipo == 'B' && carga != static_cast<size_t>(s.desde % kBloco))) continue;
    salas[quantas++] = std::move(s);
  }
  // Callers take the first entry as the newest.
  if (quantas == 2 && salas[1].numero > salas[0].numero) std::swap(salas[0], salas[1]);
  return true;
}

bool TFimInterligacao::Corte(TArquivoCompartilhado& arquivo, int64_t tamanho, const Sala& nova, const Sala* antes,
                             int64_t& corte, bool& repor) {
  // The file's own size means no cut; it is replaced only once every check has passed.
  corte = tamanho;
  repor = false;
  const auto registro = static_cast<int64_t>(interligacao::kTamanho);
  if (tamanho < nova.desde || nova.desde % registro != 0) return true;  // not the file the append left
  int64_t ate = tamanho;  // the records up to it read as written
  if (nova.tipo == 'B') {
    // Case 3: what lies from `desde` on is the append's own, none of it known.
    ate = nova.desde;
  } else {
    // Case 4: the file as this append left it, or another program's doing.
    TEstadoArquivo e;
    if (!arquivo.Estado(e)) {
      errno = arquivo.Erro();
      return false;
    }
    // A size below `fim` goes on to the digests, since a cut may have lost the end of the append.
    if (tamanho > nova.fim || e.alterado > nova.alterado) return true;
    const size_t conhecidos = nova.carga.size() / 4;
    std::string bytes;
    ate = nova.desde;
    size_t k = 0;
    // Stops at the first record that differs, with `ate` at its start: if the second of three
    // known records is wrong, one record past `desde` is kept. A slot with no digests skips the
    // loop and counts as fully matched.
    for (; k < conhecidos && ate + registro <= tamanho; ++k, ate += registro) {
      if (!LerDe(arquivo, ate, ate + registro, bytes)) return false;
      if (bytes.size() != static_cast<size_t>(registro) || resumoRegistro(bytes) != lerLE(nova.carga, k * 4, 4)) break;
    }
    // Records past those the slot holds are not known broken: they stay.
    if (k == conhecidos) ate = tamanho - (tamanho - nova.desde) % registro;
  }
  // The block's bytes before `desde`: as kept, or zeros where a cut read
  // them so; anything else is not this append's doing.
  if (antes && nova.desde % kBloco != 0) {
    const int64_t inicio = inicioDoBloco(nova.desde);
    std::string bytes;
    if (!LerDe(arquivo, inicio, nova.desde, bytes)) return false;
    // Compared a sector at a time, because a cut may zero one and spare its neighbour. For `desde`
    // 10000 the 1808 bytes make three sectors of 512 and a last piece of 272.
    for (size_t p = 0; p < bytes.size(); p += static_cast<size_t>(kSetor)) {
      const std::string_view lido = std::string_view(bytes).substr(p, static_cast<size_t>(kSetor));
      if (lido == std::string_view(antes->carga).substr(p, lido.size())) continue;
      if (!soZeros(lido)) return true;
      repor = true;
    }
  }
  corte = ate;
  return true;
}

// Puts back first, then cuts, then flushes both at once. `antes` is read only when `repor` is set,
// so it may be null otherwise. `tamanho` follows the cut, and the file position is left for the
// caller to set.
bool TFimInterligacao::Reparar(TArquivoCompartilhado& arquivo, int64_t& tamanho, const Sala* antes, bool repor,
                               int64_t corte) {
  const std::string mensagens = caminhoInterligacao();
  const bool mudou = repor || corte < tamanho;
  if (repor) {
    const int64_t inicio = inicioDoBloco(antes->desde);
    if (!arquivo.Posicionar(inicio) || !arquivo.EscreverTudo(antes->carga.data(), antes->carga.size())) {
      Falha("Não foi possível repor em " + mensagens + " os bytes guardados em", arquivo.Erro());
      return false;
    }
    gravarLog("Os bytes " + std::to_string(inicio) + " a " + std::to_string(antes->desde - 1) + " de " + mensagens +
              ", zerados por uma queda de energia durante uma gravação, foram repostos de " + caminho_ + ".");
  }
  if (corte < tamanho) {
    // Read before the cut, as the log line depends on whether the bytes were all zeros.
    std::string resto;
    if (!LerDe(arquivo, corte, tamanho, resto)) {
      Falha("Não foi possível ler " + mensagens + " para conferir o seu fim com", errno);
      return false;
    }
    if (!arquivo.Truncar(corte)) {
      Falha("Não foi possível cortar o fim de " + mensagens + ", conferido com", arquivo.Erro());
      return false;
    }
    const std::string bytes = std::to_string(tamanho - corte);
    gravarLog(soZeros(resto) ? "Os " + bytes + " bytes zerados que uma queda de energia deixou no fim de " + mensagens +
                                   " foram removidos."
                             : "Os " + bytes + " bytes do fim de " + mensagens +
                                   ", de mensagens cuja gravação uma queda de energia interrompeu, foram removidos.");
    tamanho = corte;
  }
  // Must succeed before Conferir writes its new slot: until then the old slots can still drive the
  // same repair again.
  if (mudou && !arquivo.Sincronizar()) {
    Falha("Falha na descarga de " + mensagens + ", conferido com", arquivo.Erro());
    return false;
  }
  return true;
}

// conferido_ stays false on the paths that return false, so the next open repeats the whole check.
// The other outcomes settle it for this path.
bool TFimInterligacao::Conferir(TArquivoCompartilhado* arquivo, int64_t& tamanho, TAmbiente& ambiente) {
  if (!Devido()) return true;
  Sala salas[2];
  int quantas = 0;
  Vida agora;
  if (!VidaAtual(arquivo, ambiente, agora)) {
    if (!agora.pastaVista) {
      FalhaDoProprio(errno);  // the kept file's folder
      conferido_ = true;
      return true;
    }
    Falha("Não foi possível ler " + caminhoInterligacao() + " para conferir o seu fim com", errno);
    return false;
  }
  if (!LerSalas(ambiente, salas, quantas)) {
    // Case 1: a guard that cannot be read holds no message back.
    FalhaDoProprio(errno);
    conferido_ = true;
    return true;
  }
  // With no slot that reads whole, the next write gets number 1 and goes to slot 0.
  numero_ = 0;
  sala_ = 1;
  if (quantas > 0) {
    numero_ = salas[0].numero;
    sala_ = salas[0].sala;
  }
  const Sala& nova = salas[0];
  // Case 2: only this installation's slot of this file, from a run the host
  // ended (a boot id that could not be read proves no restart).
  const bool deste = quantas > 0 && arquivo && nova.vida.dispositivo == agora.dispositivo &&
                     nova.vida.inode == agora.inode && nova.vida.pastaDispositivo == agora.pastaDispositivo &&
                     nova.vida.pastaInode == agora.pastaInode && !nova.vida.inicializacao.empty() &&
                     !agora.inicializacao.empty() && nova.vida.inicializacao != agora.inicializacao;
  if (deste) {
    // The 'B' of the append: the slot itself, or the other one for an 'R'.
    const Sala* antes = &nova;
    // An 'R' numbered 8 pairs only with a 'B' numbered 7 of the same start and file. Without that
    // pair the bytes before `desde` are not checked, but the digests can still cut the end.
    if (nova.tipo == 'R')
      antes = quantas > 1 && salas[1].tipo == 'B' && salas[1].numero + 1 == nova.numero &&
                      salas[1].desde == nova.desde && salas[1].vida.dispositivo == nova.vida.dispositivo &&
                      salas[1].vida.inode == nova.vida.inode
                  ? &salas[1]
                  : nullptr;
    int64_t corte = tamanho;
    bool repor = false;
    if (!Corte(*arquivo, tamanho, nova, antes, corte, repor)) {
      Falha("Não foi possível ler " + caminhoInterligacao() + " para conferir o seu fim com", errno);
      return false;
    }
    if (!Reparar(*arquivo, tamanho, antes, repor, corte)) return false;
  }
  // Case 5: from now on no earlier slot answers for anything.
  Sala repouso;
  // An 'R' with no digests and equal ends: a later start that finds the file unchanged computes a
  // cut at its present size, which takes nothing.
  repouso.desde = repouso.fim = tamanho;
  repouso.vida = agora;
  TEstadoArquivo e;
  // Looked at after Reparar, whose writes move the status change time.
  if (arquivo && arquivo->Estado(e)) repouso.alterado = e.alterado;
  GravarFirme(repouso, ambiente);
  conferido_ = true;
  return true;
}

// Called once before the first record of a batch. emCurso_ is set only when the 'B' is on the
// disk; while it is -1, Escrito does nothing and Firmar only flushes the message file.
void TFimInterligacao::Proteger(TArquivoCompartilhado& arquivo, int64_t fim, TAmbiente& ambiente) {
  emCurso_ = -1;
  if (!Usado()) return;
  Sala b;
  b.tipo = 'B';
  b.desde = b.fim = fim;
  // An end on a block boundary, such as 8192, gives an empty load, which is valid. A shorter read
  // than asked means the file ended before `fim`, and errno may then be 0, hence the EIO.
  if (!VidaAtual(&arquivo, ambiente, b.vida) || !LerDe(arquivo, inicioDoBloco(fim), fim, b.carga) ||
      b.carga.size() != static_cast<size_t>(fim % kBloco)) {
    // Written all the same: the messages are not held back by this file.
    Falha("Não foi possível guardar o fim de " + caminhoInterligacao() + " antes de acrescentar a ele em",
          errno != 0 ? errno : EIO);
    return;
  }
  if (!GravarFirme(b, ambiente)) return;
  emCurso_ = fim;
  vida_ = b.vida;
  resumos_.clear();
}

void TFimInterligacao::Escrito(const std::string& registro) {
  // A slot has room for (8192 - 160) / 4 = 2008 digests; records after that go without one.
  if (emCurso_ < 0 || resumos_.size() / 4 >= kResumosPorSala) return;
  resumos_.resize(resumos_.size() + 4);
  gravarLE(resumos_, resumos_.size() - 4, resumoRegistro(registro), 4);
}

bool TFimInterligacao::Firmar(TArquivoCompartilhado& arquivo, int64_t fim, TAmbiente& ambiente) {
  const int64_t desde = emCurso_;
  // Cleared before any return, so the append counts as ended however the flush goes.
  emCurso_ = -1;
  if (!Usado() || desde < 0) return arquivo.Sincronizar();
  Sala r;
  r.desde = desde;
  r.fim = fim;
  r.vida = vida_;
  // The records as they were given: a digest read back would take what the disk holds.
  const auto registros = static_cast<size_t>((fim - desde) / static_cast<int64_t>(interligacao::kTamanho));
  // Four bytes a record: an append of three gives 12. One that wrote nothing gives an empty load.
  r.carga = resumos_.substr(0, std::min(registros, kResumosPorSala) * 4);
  TEstadoArquivo e;
  // Must come after the last record's write, since Corte takes any later status change for another
  // program's.
  const bool visto = arquivo.Estado(e);
  r.alterado = e.alterado;
  const int fd = visto ? Gravar(r, ambiente) : -1;
  // Without its slot the append still needs its flush, so the message file is flushed alone.
  if (fd < 0) {
    if (visto) FalhaDoProprio(errno);
    return arquivo.Sincronizar();
  }
  // The append's end told in the same wait as its records.
  std::vector<bool> feitos;
  const int fds[] = {fd};
  // The return value is the message file's outcome and feitos[0] the slot's; they can differ, and
  // only the first is passed on to the caller.
  const bool firme = arquivo.SincronizarCom(fds, feitos);
  const int erro = errno;
  ambiente.FecharArquivo(fd);
  if (feitos[0])
    FirmarPasta();
  else
    FalhaDoProprio(erro);
  // Where the host stamps times within a tick of its clock, a write of
  // another program after this one could carry the same status change: the
  // file is let go only once the clock has passed it.
  const std::string pasta = caminhoInterligacao().substr(0, caminhoInterligacao().rfind('/') + 1);
  // At most 100 short sleeps, so a clock that stands still cannot hold the file forever.
  if (visto && !carimbosFinos(pasta))
    for (int i = 0; i < 100 && relogioArquivos() <= r.alterado; ++i) ambiente.Dormir(1);
  return firme;
}
