#include "TPersistencia1.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "Log1.h"
#include "Registro1.h"
#include "TMensagemValidacao1.h"
#include "TextoAnsi1.h"
#include "Utilitarios1.h"

namespace {

// Upper-cased by the code page, then cut of every trailing code of 32 or less.
std::string maiusculaSemFinal(const std::string& texto) {
  std::string s = maiusculasAnsi(texto);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32) s.pop_back();
  return s;
}

int32_t paraI32(int64_t valor) {
  if (valor > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (valor < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(valor);
}

std::string textoModo(int32_t modo) {
  if (modo == TPersistencia::kModoLeitura) return "'Somente Leitura'.";
  if (modo == TPersistencia::kModoEscrita) return "'Somente Escrita'.";
  return "'Leitura e Escrita'.";
}

TAcessoArquivo acessoModo(int32_t modo) {
  if (modo == TPersistencia::kModoLeitura) return TAcessoArquivo::Leitura;
  if (modo == TPersistencia::kModoEscrita) return TAcessoArquivo::Escrita;
  return TAcessoArquivo::LeituraEscrita;
}

// Creates an empty file where none is; what fails here fails again at the open.
void criarVazioSeFaltar(const std::string& caminho) {
  if (arquivoExiste(caminho)) return;
  TArquivoCompartilhado novo;
  novo.Abrir(caminho, TAcessoArquivo::LeituraEscrita, TCompartilhamento::Exclusivo, true);
}

}  // namespace

int32_t tamanhoDoLeiaute(int32_t tamanhoRegistro, size_t tamanhoLeiaute) {
  verificarTamanhoRegistro(static_cast<size_t>(tamanhoRegistro), tamanhoLeiaute);
  return tamanhoRegistro;
}

TPersistencia::TPersistencia(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro)
    : pasta_(pasta),
      nome_(nome),
      tamanhoRegistro_(tamanhoRegistro),
      indices_(true, TDuplicates::dupIgnore),
      posicoesExcluidas_(true, TDuplicates::dupIgnore),
      ambiente_(&ambiente()) {
  // The framing needs bytes 0, 1 and R - 1.
  if (tamanhoRegistro < 2) throw Exception("Tamanho de registro inválido: " + std::to_string(tamanhoRegistro));
  indices_.SetOwnsObjects(true);
  DerivarNomes();
  // The buffer exists from the start so that a read before LimparRegistro cannot crash.
  buffer_.assign(static_cast<size_t>(tamanhoRegistro_), 0);
}

TPersistencia::~TPersistencia() { Fechar(); }

void TPersistencia::DerivarNomes() {
  nomeArquivo_ = pasta_ + nome_ + ".PD";
  nomeArquivoMemo_ = pasta_ + nome_ + ".PM";
  nomeArquivoPE_ = pasta_ + nome_ + ".PE";
}

void TPersistencia::SetNome(const std::string& nome) {
  nome_ = nome;
  DerivarNomes();
}

std::string TPersistencia::NomeArquivoIndice(uint16_t numero) const {
  std::string n = std::to_string(numero);
  if (n.size() < 2) n.insert(0, 2 - n.size(), '0');
  return pasta_ + nome_ + ".P" + n;
}

void TPersistencia::RegistrarErro(const std::string& texto) {
  if (texto.size() > kMaximoMensagem)
    throw Exception("A mensagem '" + texto +
                    "' - Possui caracteres além do que foi definido no parâmetro 'Mensagem' da classe 'TMensagem'.");
  if (!erros_) {
    erros_ = std::make_unique<TStringList>(true, TDuplicates::dupIgnore);
    erros_->SetOwnsObjects(true);
  }
  if (erros_->IndexOf(texto) >= 0) return;
  erros_->AddObject(texto, new TMensagemValidacao(TMensagemValidacao::kTipoErro, "", 0, texto, "", 0));
}

bool TPersistencia::Abrir(int32_t modo) {
  // A second open would otherwise leave the first handle holding the file.
  arquivo_.Fechar();
  criarVazioSeFaltar(nomeArquivo_);
  if (!arquivo_.Abrir(nomeArquivo_, acessoModo(modo), TCompartilhamento::NegarEscrita, false)) {
    RegistrarErro("Não foi possível abrir arquivo '" + nomeArquivo_ + "' como " + textoModo(modo) +
                  ".Erro: " + std::to_string(arquivo_.Erro()));
    return false;
  }
  return true;
}

void TPersistencia::Fechar() { arquivo_.Fechar(); }

void TPersistencia::LimparRegistro(uint8_t* registro) {
  buffer_.assign(static_cast<size_t>(tamanhoRegistro_), 0);
  if (registro) std::memset(registro, 0, static_cast<size_t>(tamanhoRegistro_));
}

void TPersistencia::LimparRegistro(std::span<uint8_t> registro) {
  verificarTamanhoRegistro(registro.size(), static_cast<size_t>(tamanhoRegistro_));
  LimparRegistro(registro.data());
}

void TPersistencia::Inserir(std::span<const uint8_t> registro, bool reindexar) {
  const auto r = static_cast<size_t>(tamanhoRegistro_);
  verificarTamanhoRegistro(registro.size(), r);
  if (arquivo_.PosicionarFim() < 0 || arquivo_.Escrever(registro.data(), r) != static_cast<int64_t>(r)) {
    RegistrarErro("Não foi possível inserir registro no arquivo '" + nomeArquivo_ + "'");
    return;
  }
  if (reindexar) Reindexar();
  int64_t fim = arquivo_.PosicionarFim();
  registroAtual_ = fim < 0 ? 0 : paraI32(fim / tamanhoRegistro_);
}

void TPersistencia::Regravar(std::span<const uint8_t> registro) {
  const auto r = static_cast<size_t>(tamanhoRegistro_);
  verificarTamanhoRegistro(registro.size(), r);
  int64_t p = arquivo_.Posicao();
  // Without a whole record before the position nothing is written: a write at
  // the position itself would land on another record.
  bool ok = p >= tamanhoRegistro_ && arquivo_.Posicionar(p - tamanhoRegistro_) &&
            arquivo_.Escrever(registro.data(), r) == static_cast<int64_t>(r);
  if (!ok) RegistrarErro("Não foi possível gravar registro no arquivo '" + nomeArquivo_ + "'.");
  int64_t depois = arquivo_.Posicao();
  registroAtual_ = depois < 0 ? 0 : paraI32(depois / tamanhoRegistro_);
}

void TPersistencia::RegravarEncontrado(std::span<const uint8_t> registro) {
  verificarTamanhoRegistro(registro.size(), static_cast<size_t>(tamanhoRegistro_));
  if (encontrado_ < 0 || !arquivo_.Posicionar((encontrado_ + 1) * tamanhoRegistro_)) {
    RegistrarErro("Não foi possível gravar registro no arquivo '" + nomeArquivo_ + "'.");
    return;
  }
  Regravar(registro);
}

bool TPersistencia::Posicionar(int64_t posicao) { return arquivo_.Posicionar(posicao); }

bool TPersistencia::Ler() { return arquivo_.Ler(buffer_.data(), buffer_.size()) >= 0; }

int32_t TPersistencia::QuantidadeRegistros() {
  int64_t fim = arquivo_.PosicionarFim();
  return paraI32((fim < 0 ? 0 : fim / tamanhoRegistro_) + 1);
}

int64_t TPersistencia::LerRegistro(int64_t indiceRegistro, std::span<uint8_t> destino) {
  if (!arquivo_.Posicionar(indiceRegistro * tamanhoRegistro_)) return -1;
  return arquivo_.Ler(destino.data(), destino.size());
}

void TPersistencia::LiberarIndiceCarregado() {
  indiceCarregado_.clear();
  indiceCarregado_.shrink_to_fit();
}

void TPersistencia::AdicionarIndice(TIndice* indice) {
  if (!indice) return;
  int i = indices_.AddObject(std::to_string(indice->GetNumero()), indice);
  // A number already defined keeps its first index; the table owns the other too.
  if (indices_.Objects(i) != indice) delete indice;
}

void TPersistencia::SelecionarIndice(uint16_t numero) {
  int i = indices_.IndexOf(std::to_string(numero));
  if (i < 0) throw EListError(i);
  indiceAtual_ = static_cast<TIndice*>(indices_.Objects(i));
  nomeArquivoIndice_ = NomeArquivoIndice(numero);
}

std::string TPersistencia::MontarChave(std::span<const uint8_t> registro) const {
  verificarTamanhoRegistro(registro.size(), static_cast<size_t>(tamanhoRegistro_));
  if (!indiceAtual_) return std::string();
  const std::vector<uint8_t> copia(registro.begin(), registro.end());
  std::string chave;
  for (const auto& campo : indiceAtual_->GetCampos()) {
    int64_t posicao = campo->GetPosicao();
    int64_t bytes = campo->TamanhoBytes();
    if (posicao < 0 || posicao + bytes > tamanhoRegistro_)
      throw EForaDoRegistro(static_cast<size_t>(posicao), static_cast<size_t>(bytes), copia.size());
    chave += campo->TextoChave(copia.data() + posicao);
  }
  if (indiceAtual_->GetSemNormalizacao() == 0) return normalizarChave(chave);
  if (indiceAtual_->GetSemNormalizacao() == 1) return maiusculaSemFinal(chave);
  return chave;
}

bool TPersistencia::CarregarIndice() {
  LiberarIndiceCarregado();
  if (!arquivo_.Aberto()) {
    RegistrarErro("É necessário que o Arquivo '" + nomeArquivo_ + "' esteja aberto para carregar os índices.");
    return false;
  }
  if (!indiceAtual_) return false;
  if (!arquivoExiste(nomeArquivoIndice_)) Reindexar();
  int64_t tamanho = arquivo_.Tamanho();
  if (tamanho <= 0) return false;

  TArquivoCompartilhado indice;
  if (!indice.Abrir(nomeArquivoIndice_, TAcessoArquivo::Leitura, TCompartilhamento::NegarEscrita, false))
    throw Exception("Não foi possível abrir arquivo '" + nomeArquivoIndice_ + "'");
  // No more entries than the record file has whole records.
  int64_t entradas = std::max<int64_t>(indice.Tamanho(), 0) / 4;
  entradas = std::min<int64_t>(entradas, tamanho / tamanhoRegistro_);
  std::vector<uint8_t> dados(static_cast<size_t>(entradas) * 4);
  int64_t lidos = indice.Ler(dados.data(), dados.size());
  entradas = std::max<int64_t>(lidos, 0) / 4;
  TImagemRegistro imagem(dados.data(), dados.size());
  indiceCarregado_.reserve(static_cast<size_t>(entradas));
  for (int64_t i = 0; i < entradas; ++i) indiceCarregado_.push_back(imagem.LerU32(static_cast<size_t>(i) * 4));
  return true;
}

int32_t TPersistencia::Buscar(const std::string& chave, std::span<uint8_t> registro) {
  const auto r = static_cast<size_t>(tamanhoRegistro_);
  verificarTamanhoRegistro(registro.size(), r);
  encontrado_ = -1;
  std::fill(registro.begin(), registro.end(), 0);
  if (chave.empty()) return 0;
  if (!arquivo_.Aberto()) {
    RegistrarErro("É necessário que o Arquivo '" + nomeArquivo_ + "' esteja aberto para fazer a busca.");
    return 0;
  }
  if (!CarregarIndice()) return 0;
  const std::string alvo = maiusculaSemFinal(chave);

  int64_t lo = 0, hi = static_cast<int64_t>(indiceCarregado_.size()) - 1, meio = -1;
  bool achou = false;
  while (lo <= hi) {
    meio = (lo + hi) / 2;
    LerRegistro(indiceCarregado_[static_cast<size_t>(meio)], registro);
    std::string t = MontarChave(registro);
    if (t == alvo) {
      achou = true;
      break;
    }
    if (t < alvo)
      lo = meio + 1;
    else
      hi = meio - 1;
  }
  if (!achou) {
    std::fill(registro.begin(), registro.end(), 0);
    return 0;
  }
  // Back to the first equal key; the file position ends right after the
  // record left in the buffer, ready for Regravar.
  int64_t achado = meio;
  std::vector<uint8_t> rascunho(r);
  for (int64_t j = meio - 1; j >= 0; --j) {
    LerRegistro(indiceCarregado_[static_cast<size_t>(j)], rascunho);
    if (MontarChave(rascunho) != alvo) {
      arquivo_.Posicionar((static_cast<int64_t>(indiceCarregado_[static_cast<size_t>(j + 1)]) + 1) *
                          tamanhoRegistro_);
      break;
    }
    std::copy(rascunho.begin(), rascunho.end(), registro.begin());
    achado = j;
  }
  encontrado_ = indiceCarregado_[static_cast<size_t>(achado)];
  return paraI32(achado + 1);
}

bool TPersistencia::BuscarUltimo(const std::string& chave, std::span<uint8_t> registro) {
  verificarTamanhoRegistro(registro.size(), static_cast<size_t>(tamanhoRegistro_));
  int32_t posicao = Buscar(chave, std::span<uint8_t>(buffer_));
  if (posicao == 0) return false;
  size_t ultimo = static_cast<size_t>(posicao) - 1;
  for (size_t i = ultimo + 1; i < indiceCarregado_.size(); ++i) {
    // A short read stops the walk: it would compare a stale buffer.
    if (LerRegistro(indiceCarregado_[i], buffer_) != tamanhoRegistro_) break;
    if (MontarChave(buffer_) != chave) break;
    ultimo = i;
  }
  LerRegistro(indiceCarregado_[ultimo], registro);
  encontrado_ = indiceCarregado_[ultimo];
  return true;
}

void TPersistencia::Excluir(const std::string& chave) {
  int32_t posicao = Buscar(chave, std::span<uint8_t>(buffer_));
  if (posicao == 0) return;
  // The records found are marked deleted: nothing stays to rewrite.
  EsquecerEncontrado();
  CarregarIndice();
  for (size_t i = static_cast<size_t>(posicao) - 1; i < indiceCarregado_.size(); ++i) {
    uint32_t k = indiceCarregado_[i];
    // A short read stops too: the rewrite would land on the record before.
    if (LerRegistro(k, buffer_) != tamanhoRegistro_) break;
    if (MontarChave(buffer_) != chave) break;
    TImagemRegistro(buffer_).Emoldurar(true);
    Regravar(buffer_);
    posicoesExcluidas_.Add(std::to_string(static_cast<int64_t>(k) * tamanhoRegistro_));
  }
  excluirArquivo(nomeArquivoPE_);
  LiberarIndiceCarregado();
}

void TPersistencia::Recriar() {
  EsquecerEncontrado();
  Fechar();
  excluirArquivo(nomeArquivo_);
  excluirArquivo(nomeArquivoMemo_);
  excluirArquivo(nomeArquivoPE_);
  for (int i = 0; i < indices_.Count(); ++i)
    excluirArquivo(NomeArquivoIndice(static_cast<TIndice*>(indices_.Objects(i))->GetNumero()));
  Abrir(kModoLeituraEscrita);
}

void TPersistencia::CriarRange(const std::string& chave) {
  range_ = std::make_unique<std::string>();
  posicaoRange_ = 0;
  const auto r = static_cast<size_t>(tamanhoRegistro_);
  std::vector<uint8_t> registro(r);
  if (!arquivo_.Posicionar(0)) return;
  while (arquivo_.Ler(registro.data(), r) == static_cast<int64_t>(r)) {
    if (MontarChave(registro) == chave) range_->append(reinterpret_cast<const char*>(registro.data()), r);
  }
}

bool TPersistencia::LerRange(std::span<uint8_t> registro) {
  if (!range_) throw Exception("Um range deve ser criado para poder ser lido.");
  const auto r = static_cast<size_t>(tamanhoRegistro_);
  verificarTamanhoRegistro(registro.size(), r);
  size_t n = std::min(r, range_->size() - posicaoRange_);
  if (n) std::memcpy(registro.data(), range_->data() + posicaoRange_, n);
  posicaoRange_ += n;
  return n == r;
}

uint32_t TPersistencia::GravarMemo(const char* texto) {
  if (!texto) texto = "";
  criarVazioSeFaltar(nomeArquivoMemo_);
  TArquivoCompartilhado memo;
  bool aberto = false;
  for (int tentativa = 0; tentativa < kTentativasMemo && !aberto; ++tentativa) {
    aberto = memo.Abrir(nomeArquivoMemo_, TAcessoArquivo::LeituraEscrita, TCompartilhamento::NegarEscrita, false);
    if (!aberto) ambiente_->Dormir(kEsperaMemoMs);
  }
  if (!aberto) {
    RegistrarErro("Não foi possível abrir arquivo '" + nomeArquivoMemo_ + "' como " + "'Leitura e Escrita'.");
    return 0;
  }
  int64_t deslocamento = memo.PosicionarFim();
  // An offset past 32 bits cannot be stored by the owning record.
  if (deslocamento < 0 || deslocamento > std::numeric_limits<uint32_t>::max()) {
    RegistrarErro("Não foi possível gravar no arquivo '" + nomeArquivoMemo_ + "'.");
    return 0;
  }
  const char marca = '#', zero = 0;
  memo.Escrever(&marca, 1);
  size_t n = std::strlen(texto);
  if (memo.Escrever(texto, n) != static_cast<int64_t>(n))
    RegistrarErro("Não foi possível gravar no arquivo '" + nomeArquivoMemo_ + "'.");
  memo.Escrever(&marca, 1);
  memo.Escrever(&zero, 1);
  return static_cast<uint32_t>(deslocamento);
}

void TPersistencia::Reindexar() {
  const bool havia = indiceAtual_ != nullptr;
  const uint16_t lembrado = havia ? indiceAtual_->GetNumero() : 0;
  try {
    // A scan that cannot read the records must not empty the shared index files.
    if (!arquivo_.Aberto()) throw Exception("O arquivo '" + nomeArquivo_ + "' não está aberto.");
    arquivo_.Posicionar(0);
    const int quantidade = indices_.Count();
    std::vector<std::vector<std::pair<std::string, uint32_t>>> listas(static_cast<size_t>(quantidade));
    const auto r = static_cast<size_t>(tamanhoRegistro_);
    std::vector<uint8_t> registro(r);
    for (;;) {
      int64_t lidos = arquivo_.Ler(registro.data(), r);
      if (lidos < 0) throw Exception("Não foi possível ler o arquivo '" + nomeArquivo_ + "'.");
      if (lidos < static_cast<int64_t>(r)) break;
      if (registro[kPosicaoExcluido] == kExcluido) continue;
      int64_t k = arquivo_.Posicao() / tamanhoRegistro_ - 1;
      if (k < 0 || k > std::numeric_limits<uint32_t>::max()) break;
      for (int i = 0; i < quantidade; ++i) {
        auto* indice = static_cast<TIndice*>(indices_.Objects(i));
        try {
          indiceAtual_ = indice;
          std::string chave = MontarChave(registro);
          chave.resize(static_cast<size_t>(std::max(indice->GetTamanhoChave(), 0)), '\0');
          listas[static_cast<size_t>(i)].emplace_back(std::move(chave), static_cast<uint32_t>(k));
        } catch (...) {
          gravarLog("Erro na posição: " + std::to_string(k) + " - Índice: " + nomeArquivo_ + " - " +
                    std::to_string(indice->GetNumero()) + ".");
          if (!ambiente_->PararServico()) gravarLog("NET STOP ServicoVORX");
          gravarLog("Finalizou o serviço");
        }
      }
    }
    try {
      GravarIndices(listas);
    } catch (const std::exception& e) {
      gravarLog(std::string("Erro ao processar índices. ") + e.what());
    } catch (...) {
      gravarLog("Erro ao processar índices. ");
    }
  } catch (const std::exception& e) {
    gravarLog(std::string("Erro ao reindexar. ") + e.what());
  } catch (...) {
    gravarLog("Erro ao reindexar. ");
  }
  if (havia) {
    SelecionarIndice(lembrado);
  } else {
    indiceAtual_ = nullptr;
  }
}

void TPersistencia::GravarIndices(std::vector<std::vector<std::pair<std::string, uint32_t>>>& listas) {
  for (int i = 0; i < indices_.Count(); ++i) {
    auto* indice = static_cast<TIndice*>(indices_.Objects(i));
    nomeArquivoIndice_ = NomeArquivoIndice(indice->GetNumero());
    size_t barra = nomeArquivoIndice_.rfind('/');
    if (barra != std::string::npos && barra > 0) {
      std::string pasta = nomeArquivoIndice_.substr(0, barra);
      if (!pastaExiste(pasta)) criarPastas(pasta);
    }
    auto& pares = listas[static_cast<size_t>(i)];
    // Keys are W bytes each; equal keys keep the record order.
    std::stable_sort(pares.begin(), pares.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string dados(pares.size() * 4, '\0');
    TImagemRegistro imagem(reinterpret_cast<uint8_t*>(dados.data()), dados.size());
    for (size_t j = 0; j < pares.size(); ++j) imagem.GravarU32(j * 4, pares[j].second);
    pares.clear();
    pares.shrink_to_fit();
    GravarArquivoIndice(dados);
  }
}

void TPersistencia::GravarArquivoIndice(const std::string& dados) {
  TArquivoCompartilhado indice;
  bool aberto = false;
  for (int tentativa = 0; tentativa < kTentativasIndice && !aberto; ++tentativa) {
    aberto = indice.Abrir(nomeArquivoIndice_, TAcessoArquivo::LeituraEscrita, TCompartilhamento::NegarEscrita, true);
    if (!aberto) {
      RegistrarErro("Não foi possível abrir arquivo '" + nomeArquivoIndice_ + "'");
      ambiente_->Dormir(kEsperaIndiceMs);
      ambiente_->ProcessarPendentes();
    }
  }
  if (!aberto || !indice.Truncar(0)) {
    RegistrarErro("Erro atualizando arquivo." + nomeArquivoIndice_);
    return;
  }
  int64_t escritos = indice.Escrever(dados.data(), dados.size());
  if (escritos < 0) {
    RegistrarErro("Não foi possível gravar arquivo '" + nomeArquivoIndice_);
    return;
  }
  if (escritos != static_cast<int64_t>(dados.size()))
    RegistrarErro("Diferença de informações ao gravar arquivo '" + nomeArquivoIndice_);
}
