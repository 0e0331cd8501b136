/*
 * Collects validation messages in memory and delivers them when the object is destroyed. Adding a
 * message only touches the list, the duplicate filter and the error flag; the slow work is left to
 * the delivery, which walks the list in order. Each message goes first to the sender, when one is
 * set and switched on, as a line of "$"-ended fields, and then as a fixed-size binary record at
 * the end of INTERLIG.PD. The company, document and period values are read at delivery, so those
 * last set apply to the whole list. A failed send or write is logged and the next message still
 * gets its turn.
 */
#include "TColecaoMensagens1.h"

#include <exception>
#include <memory>
#include <vector>

#include "LacoEventos1.h"
#include "Log1.h"
#include "Numeros1.h"
#include "Registro1.h"
#include "Relogio1.h"

namespace {

const char* const kArquivoInterligacao = "INTERLIG.PD";
constexpr int kPausaSocket = 2000;  // paces the message server
// KESH holds INTERLIG.PD while it reads it: the write waits for it a while.
constexpr int kTentativasInterligacao = 10;
// With ten repeats, a file that stays held costs each message ten of these waits before it is
// given up.
constexpr int kEsperaInterligacao = 500;

// The line has no escaping: a "$" or a line break inside a field (an ID_UNICO
// from the file, a text quoting the file) would add fields or lines at the peer.
std::string campoLinha(std::string campo) {
  for (char& c : campo)
    if (c == '$' || c == '\r' || c == '\n') c = ' ';
  return campo;
}

// Texts of the record keep their terminator: a longer text loses its tail.
void gravarTextoTerminado(TImagemRegistro& r, size_t posicao, size_t largura, const std::string& texto) {
  // One byte of the room is kept for the terminator: a largura of 15 lets 14 bytes through. The
  // largura must be at least 1, because 0 - 1 wraps around in size_t and would cut nothing.
  r.GravarTexto(posicao, largura, texto.substr(0, largura - 1));
}

std::string doisDigitos(int n) {
  std::string s = std::to_string(n);
  // 7 gives "07" and 12 stays "12", so the hour and minute keep a fixed width.
  return s.size() < 2 ? "0" + s : s;
}

}  // namespace

TColecaoMensagens::TColecaoMensagens(IEnvioMensagem* envio) : envio_(envio) {}

TColecaoMensagens::~TColecaoMensagens() {
  // The destruction is the delivery; nothing may escape a destructor.
  try {
    GravaPendentes();
  } catch (const std::exception& e) {
    gravarLog(std::string("Erro ao gravar na tabela de log. ") + e.what());
  } catch (...) {
    gravarLog("Erro ao gravar na tabela de log. ");
  }
}

void TColecaoMensagens::AdicionaMensagem(int32_t tipo, const std::string& texto, bool filtrar) {
  // A restart empties the list and the filter before anything else, so the restart message itself
  // becomes the first of the new list and texts seen earlier can enter again.
  if (tipo == kTipoReinicio) {
    filtro_.Clear();
    LimparMensagens();
  }
  // The size counts bytes, not letters. A text over the limit throws before it reaches the filter
  // or the list.
  if (texto.size() > kMaximoMensagem)
    throw Exception("A mensagem '" + texto +
                    "' - Possui caracteres além do que foi definido no parâmetro 'Mensagem' da classe 'TMensagem'.");
  if (mensagens_ == nullptr) throw Exception("Lista de mensagens não definida.");
  // Set ahead of the filter, so an error dropped as a repeat still marks the collection as having
  // errors.
  if (tipo == TMensagemValidacao::kTipoErro) erro_ = true;
  // The type is part of the key: the same text as an error and as a warning makes two messages.
  std::string chave = std::to_string(tipo) + texto;
  // Only calls with filtrar are held back, but every accepted text enters the filter, so a
  // filtered call also sees the texts added without filtering.
  if (filtrar && filtro_.Contem(chave)) return;
  filtro_.Add(chave);
  mensagens_->push_back(std::make_unique<TMensagemValidacao>(tipo, "", 0, texto, "", 0));
}

void TColecaoMensagens::LimparMensagens() {
  if (mensagens_ != nullptr) mensagens_->clear();
}

void TColecaoMensagens::GravaPendentes() {
  if (mensagens_ != nullptr) GravaMensagens();
}

std::string TColecaoMensagens::TextoEntregue(const TMensagemValidacao& mensagem) {
  std::string texto = mensagem.GetMensagem();
  std::string registro = mensagem.GetRegistro();
  // Record and field are added only when known: text "Valor" with record "C100" and field 5 gives
  // "Valor Registro: C100 - Campo: 5"; with no record and field 0 it stays "Valor".
  if (!registro.empty()) texto += " Registro: " + registro;
  if (mensagem.GetNumeroCampo() > 0) texto += " - Campo: " + std::to_string(mensagem.GetNumeroCampo());
  return texto;
}

std::string TColecaoMensagens::MontarLinha(const TMensagemValidacao& mensagem, const std::string& data) const {
  // The order of these values is the line's format: the peer has only the position to tell them
  // apart. The date fills two places.
  const std::string campos[] = {"GRAVAR",        identificador_,           "DOCUMENTO", cnpjEmpresa_,
                                cnpj_,           software_,                sistemaOrigem_, data,
                                data,            TextoEntregue(mensagem), mensagem.GetNomeTipo()};
  std::string linha;
  // An empty field still writes its "$", which keeps the later ones in place; the last field ends
  // in "$" too.
  for (const std::string& campo : campos) linha += campoLinha(campo) + "$";
  return linha;
}

void TColecaoMensagens::GravaMensagens() {
  if (mensagens_ == nullptr) return;
  for (const auto& m : *mensagens_) {
    // An omitted warning reaches neither the sender nor INTERLIG.PD.
    if (omitirAdvertencias_ && m->GetTipo() == TMensagemValidacao::kTipoAdvertencia) continue;
    // Origin "TULK" skips only the sender; the record below is still written.
    if (envio_ != nullptr && (envio_->GetEnviarSocket() || envio_->GetEnviarBanco()) && sistemaOrigem_ != "TULK") {
      std::string linha = MontarLinha(*m, formatarDataCurta(agora()));
      // A failing sender costs its line only; the record and the other messages still go.
      try {
        envio_->Envia(linha);
      } catch (const std::exception& e) {
        gravarLog(e.what());
      }
      // The pause also follows a failed send, and is not taken when only the database is in use.
      if (envio_->GetEnviarSocket()) dormir(kPausaSocket);
    }
    GravaInterligacao(*m);
    // The socket's events (a server that closed, an error) are handled between messages.
    lacoPrincipal().ProcessarPendentes();
  }
}

bool TColecaoMensagens::AbrirInterligacao(TArquivoCompartilhado& arquivo) const {
  return arquivo.Abrir(obterPastaDadosGerais() + kArquivoInterligacao, TAcessoArquivo::Escrita,
                       TCompartilhamento::Exclusivo, true);
}

std::string TColecaoMensagens::MontarInterligacao(const TMensagemValidacao& m) const {
  using namespace interligacao;
  // Starting from zeros leaves each field not written below as an empty text or a zero number.
  std::vector<uint8_t> dados(kTamanho, 0);
  TImagemRegistro r(dados.data(), dados.size());
  r.GravarU8(kInicio, '*');
  r.GravarU8(kVersao, 1);
  gravarTextoTerminado(r, kOrigem, kLarguraOrigem, "ERP");
  gravarTextoTerminado(r, kCnpj, kLarguraCnpj, cnpj_);
  TDataHora d = agora();
  gravarTextoTerminado(r, kDataHora, kLarguraDataHora,
                       formatarDataCurta(d) + " " + doisDigitos(d.hora) + ":" + doisDigitos(d.minuto));
  r.GravarU8(kTipo, static_cast<uint8_t>(m.GetTipo()));
  // The bare text goes here, without the additions of TextoEntregue, since record and field number
  // have places of their own in the layout.
  gravarTextoTerminado(r, kMensagem, kLarguraMensagem, m.GetMensagem());
  r.GravarU8(kTipoLancamento, static_cast<uint8_t>(tipoLancamento_));
  r.GravarU32(kNumeroDocumento, static_cast<uint32_t>(numeroDocumento_));
  // Stored lines count from 0; 0 here means no line. Unsigned, so no overflow.
  int32_t linha = m.GetLinha();
  r.GravarU32(kLinha, linha > 0 ? static_cast<uint32_t>(linha) + 1u : 0u);
  gravarTextoTerminado(r, kRegistro, kLarguraRegistro, m.GetRegistro());
  r.GravarU16(kNumeroCampo, static_cast<uint16_t>(m.GetNumeroCampo()));
  r.GravarU32(kRegistroLancamento, static_cast<uint32_t>(registroLancamento_));
  r.GravarU32(kPeriodo, static_cast<uint32_t>(GetPeriodo()));
  r.GravarU16(kCfop, static_cast<uint16_t>(cfop_));
  gravarTextoTerminado(r, kNomeArquivo, kLarguraNomeArquivo, nomeArquivo_);
  // Outside an NFe import the key's room stays zero, even when chaveDocumento_ holds a value.
  if (importacaoNfe_) gravarTextoTerminado(r, kChave, kLarguraChave, chaveDocumento_);
  r.GravarU8(kFim, '*');
  // The string carries the binary image with its zero bytes, so it must be written by size() and
  // never as a C string.
  return std::string(dados.begin(), dados.end());
}

void TColecaoMensagens::GravaInterligacao(const TMensagemValidacao& mensagem) {
  TArquivoCompartilhado arquivo;
  bool aberto = AbrirInterligacao(arquivo);
  // The attempt above comes on top of these, so the file is tried up to eleven times.
  for (int t = 0; !aberto && t < kTentativasInterligacao; ++t) {
    dormir(kEsperaInterligacao);
    aberto = AbrirInterligacao(arquivo);
  }
  if (!aberto) {
    // Never lost in silence: the log keeps what KESH did not get.
    gravarLog("Mensagem não gravada em " + obterPastaDadosGerais() + kArquivoInterligacao + ": " +
              TextoEntregue(mensagem));
    return;
  }
  try {
    std::string registro = MontarInterligacao(mensagem);
    // Each record is appended, and the file is opened and closed per message, so KESH can get at
    // it between two of them.
    if (arquivo.PosicionarFim() < 0 || !arquivo.EscreverTudo(registro.data(), registro.size()))
      throw Exception("Falha na escrita de " + obterPastaDadosGerais() + kArquivoInterligacao);
  } catch (const std::exception& e) {
    gravarLog(std::string("Erro ao gravar na tabela de log. ") + e.what());
  }
  // Reached after a failed write too, because the catch above ends the error there; the exclusive
  // hold must not outlast the message.
  arquivo.Fechar();
}

// A longer value is cut to its room without an error, here and in the two setters below.
void TColecaoMensagens::SetPeriodo(const std::string& periodo) { periodo_ = periodo.substr(0, kSalaPeriodo); }

int32_t TColecaoMensagens::GetPeriodo() const { return lerInteiro32Def(periodo_, 0); }

void TColecaoMensagens::SetCNPJ(const std::string& cnpj) { cnpj_ = cnpj.substr(0, kSalaCnpj); }

void TColecaoMensagens::SetIdentificador(const std::string& identificador) {
  identificador_ = identificador.substr(0, kSalaIdentificador);
}
