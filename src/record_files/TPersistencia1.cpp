// The table and its cursor: construction, names, open and close, the record
// position and plain reads, the index definitions, re-creating and emptying,
// and the ranges.
#include "TPersistencia1.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <string_view>

#include "Diario1.h"
#include "Registro1.h"
#include "TMemoriaIndices1.h"
#include "TMensagemValidacao1.h"
#include "TPersistenciaInterno1.h"
#include "TextoAnsi1.h"

using namespace persistencia_interna;

void maiusculaSemFinal(std::string& s) {
  for (char& c : s) c = maiusculaAnsi(c);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32) s.pop_back();
}

namespace {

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
  memoria_ = std::make_unique<TMemoriaIndices>();
  DerivarNomes();
  // The buffer exists from the start so that a read before LimparRegistro cannot crash.
  buffer_.assign(static_cast<size_t>(tamanhoRegistro_), 0);
}

TPersistencia::~TPersistencia() { Fechar(); }

namespace {

// The folder, the name and the extension, in one allocation: every table
// object of a booking makes its names anew.
std::string nomeComExtensao(const std::string& pasta, const std::string& nome, std::string_view extensao) {
  std::string n;
  n.reserve(pasta.size() + nome.size() + extensao.size());
  n.append(pasta).append(nome).append(extensao);
  return n;
}

}  // namespace

void TPersistencia::DerivarNomes() {
  nomeArquivo_ = nomeComExtensao(pasta_, nome_, ".PD");
  nomeArquivoMemo_ = nomeComExtensao(pasta_, nome_, ".PM");
  nomeArquivoPE_ = nomeComExtensao(pasta_, nome_, ".PE");
}

void TPersistencia::SetNome(const std::string& nome) {
  EscreverMemosReservados({});
  nome_ = nome;
  assinatura_.clear();
  DerivarNomes();
  memoria_->Esquecer();
}

std::string TPersistencia::NomeArquivoIndice(uint16_t numero) const {
  char extensao[8];
  const int n = std::snprintf(extensao, sizeof extensao, ".P%02u", static_cast<unsigned>(numero));
  return nomeComExtensao(pasta_, nome_, std::string_view(extensao, static_cast<size_t>(n)));
}

void TPersistencia::RegistrarErro(const std::string& dado) {
  // A deep installation makes every text with a path long: cut, never thrown,
  // so that the failure it reports still takes its course.
  const std::string texto = cortarMensagem(dado, kMaximoMensagem);
  if (!erros_) {
    erros_ = std::make_unique<TStringList>(true, TDuplicates::dupIgnore);
    erros_->SetOwnsObjects(true);
  }
  if (erros_->IndexOf(texto) >= 0) return;
  erros_->AddObject(texto, new TMensagemValidacao(TMensagemValidacao::kTipoErro, "", 0, texto, "", 0));
}

bool TPersistencia::Abrir(int32_t modo) {
  // A second open would otherwise leave the first handle holding the file.
  Fechar();
  // A missing file is created empty and opened again.
  bool aberto = arquivo_.Abrir(nomeArquivo_, acessoModo(modo), TCompartilhamento::NegarEscrita, false);
  int erroCriacao = 0;
  if (!aberto && arquivo_.Erro() == ENOENT) {
    erroCriacao = criarVazioSeFaltar(nomeArquivo_);
    aberto = !erroCriacao && arquivo_.Abrir(nomeArquivo_, acessoModo(modo), TCompartilhamento::NegarEscrita, false);
  }
  erroAbertura_ = aberto ? 0 : erroCriacao ? erroCriacao : arquivo_.Erro();
  if (!aberto) {
    RegistrarErro("Não foi possível abrir arquivo '" + nomeArquivo_ + "' como " + textoModo(modo) +
                  ".Erro: " + std::to_string(erroAbertura_));
    // Not created: no busy file to wait for, the booking fails with the disk's error.
    if (erroCriacao) falharEscrituracao(nomeArquivo_, erroCriacao);
    return false;
  }
  // Stray bytes at the end (a write cut short by any program) would put every
  // later record out of step: such a table is not written to.
  tamanhoIrregular_ = false;
  // One look at the file serves the size check and the adoption below.
  TEstadoArquivo estado;
  const bool estadoLido = modo != kModoLeitura && arquivo_.Estado(estado);
  if (modo != kModoLeitura) {
    const int64_t tamanho = estado.tamanho;
    if (tamanho < 0 || tamanho % tamanhoRegistro_ != 0) {
      tamanhoIrregular_ = true;
      RegistrarErro("O arquivo '" + nomeArquivo_ + "' tem " + std::to_string(tamanho) +
                    " bytes, que não formam registros inteiros de " + std::to_string(tamanhoRegistro_) +
                    " bytes: nada será gravado nele até que seja corrigido.");
      arquivo_.Fechar();
      return false;
    }
  }
  AdotarGuardado(estadoLido ? &estado : nullptr);
  // Held from here on: its size joins the flush of the booking's first change.
  if (modo != kModoLeitura) {
    // The size just looked at is the one the journal keeps: no second look.
    TDiario* diario = diarioAtivo();
    if (estadoLido && diario && diario->Cobre(nomeArquivo_)) {
      diario->AnunciarTamanho(nomeArquivo_, estado.tamanho);
      // Its records are apart from each other: the playback judges them one by one.
      diario->AnunciarRegistros(nomeArquivo_, tamanhoRegistro_);
    } else
      AnunciarTamanhoRegistros();
    if (TabelasComInsercao().count(nomeArquivo_)) SegurarIndices();
  }
  escrita_ = modo != kModoLeitura;
  conferidosNaBusca_.clear();
  static std::atomic<uint64_t> aberturas{0};
  abertura_ = ++aberturas;
  return true;
}

void TPersistencia::Fechar() {
  EscreverMemosReservados({});
  if (arquivo_.Aberto() && memoria_->coerentes) Guardar();
  indicesSeguros_.clear();
  segurarIndices_ = false;
  arquivo_.Fechar();
  abertura_ = 0;
  // While the file is not held others can write it.
  memoria_->coerentes = false;
  memoria_->EsquecerChaves();
}

void TPersistencia::LimparRegistro() { buffer_.assign(static_cast<size_t>(tamanhoRegistro_), 0); }

void TPersistencia::LimparRegistro(std::span<uint8_t> registro) {
  verificarTamanhoRegistro(registro.size(), static_cast<size_t>(tamanhoRegistro_));
  LimparRegistro();
  std::fill(registro.begin(), registro.end(), 0);
}

void TPersistencia::AnunciarTamanhoRegistros() { arquivo_.Anunciar(0, 0); }

void TPersistencia::AnunciarRegravacaoEncontrado() { AnunciarRegravacao(encontrado_); }

void TPersistencia::AnunciarRegravacao(int64_t registro, int64_t quantidade) {
  if (registro >= 0 && quantidade > 0)
    arquivo_.Anunciar(registro * tamanhoRegistro_, static_cast<size_t>(quantidade * tamanhoRegistro_));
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
  memoria_->carregado = nullptr;
  memoria_->carregadas = 0;
}

void TPersistencia::AdicionarIndice(TIndice* indice) {
  if (!indice) return;
  memoria_->coerentes = false;
  memoria_->EsquecerChaves();
  assinatura_.clear();
  int i = indices_.AddObject(std::to_string(indice->GetNumero()), indice);
  // A number already defined keeps its first index; the table owns the other too.
  if (indices_.Objects(i) != indice) {
    delete indice;
    return;
  }
  if (arquivo_.Aberto()) SegurarIndice(*indice);
}

void TPersistencia::SelecionarIndice(uint16_t numero) {
  int i = indices_.IndexOf(std::to_string(numero));
  if (i < 0) throw EListError(i);
  indiceAtual_ = static_cast<TIndice*>(indices_.Objects(i));
  nomeArquivoIndice_ = NomeArquivoIndice(numero);
}

void TPersistencia::Recriar() {
  EsquecerEncontrado();
  memoria_->Esquecer();
  Fechar();
  excluirArquivo(nomeArquivo_);
  excluirArquivo(nomeArquivoMemo_);
  excluirArquivo(nomeArquivoPE_);
  for (int i = 0; i < indices_.Count(); ++i)
    excluirArquivo(NomeArquivoIndice(static_cast<TIndice*>(indices_.Objects(i))->GetNumero()));
  Abrir(kModoLeituraEscrita);
}

bool TPersistencia::Esvaziar() {
  EscreverMemosReservados({});
  EsquecerEncontrado();
  memoria_->Esquecer();
  LiberarIndiceCarregado();
  if (!arquivo_.Aberto()) return false;
  AnunciarTamanhoRegistros();
  ++memoria_->escritas;
  if (!arquivo_.Truncar(0)) return false;
  if (arquivoExiste(nomeArquivoMemo_)) {
    TArquivoCompartilhado memo;
    if (!memo.Abrir(nomeArquivoMemo_, TAcessoArquivo::LeituraEscrita, TCompartilhamento::NegarEscrita, false) ||
        !memo.Truncar(0))
      return false;
  }
  excluirArquivo(nomeArquivoPE_);
  Reindexar();
  return true;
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
