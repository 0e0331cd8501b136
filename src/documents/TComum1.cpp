/*
 * Walks a file's registers in order, takes the company's identity from 0000 and files the block-0
 * registers in lookup lists for the derived documents. LerRegistros drives the walk: a register it
 * does not skip goes to LerParticipante and the virtual ProcessarRegistro, and ConcluirLeitura
 * closes the reading. itemAtual_ carries the last item code from a 0200 to the registers below it,
 * so file order matters. Inicializar must come before a repeated walk, because LerRegistros clears
 * no list.
 */
#include "TComum1.h"

#include <memory>

#include "PosicoesRegistros1.h"
#include "TColecaoMensagens1.h"
#include "TDesmContabil1.h"

TComum::TComum(const TListaRegistros& registros, TColecaoMensagens* mensagens, TDadosBase* dadosBase)
    : registros_(&registros), mensagens_(mensagens), dadosBase_(dadosBase) {
  // Only this list holds objects created here; the others point at registers that belong to
  // registros_, so they must not own them.
  ajustesSimplesNacional_.SetOwnsObjects(true);
}

void TComum::Finalizar() { LiberarListas(); }

void TComum::Inicializar() {
  LiberarListasComuns();
  registroAtual_ = nullptr;
}

void TComum::LiberarListas() { LiberarListasComuns(); }

void TComum::LiberarListasComuns() {
  for (TStringList* lista : {&posicoesParticipantes_, &participantes_, &unidades_, &codigosItem_,
                             &codigosCombustivel_, &fatoresConversao_, &ajustesSimplesNacional_})
    lista->Clear();
}

std::string TComum::CampoTexto(const TReg* registro, int32_t indice, int32_t limite) {
  const std::string& valor = registro->GetCampo(indice)->GetValor();
  // A limit of 0 or less means the whole text; with 3, "ABCDE" gives "ABC", and a shorter text
  // comes back as it is.
  return limite > 0 ? valor.substr(0, static_cast<size_t>(limite)) : valor;
}

int32_t TComum::CampoInteiro(const TReg* registro, int32_t indice) {
  return registro->GetCampo(indice)->GetValorInteiro();
}

double TComum::CampoDouble(const TReg* registro, int32_t indice) {
  return registro->GetCampo(indice)->GetValorDouble();
}

bool TComum::EhAberturaFechamentoBloco(const std::string& codigo) {
  static const char* const kCodigos[] = {"0001", "0990", "A001", "A990", "C001",
                                         "C990", "D001", "D990", "H001", "H990"};
  // One letter decides for block G, so "G125" is skipped as well as its opening and closing
  // registers.
  if (!codigo.empty() && codigo[0] == 'G') return true;
  for (const char* c : kCodigos)
    if (codigo == c) return true;
  return false;
}

void TComum::LerRegistros() {
  for (size_t i = 0; i < registros_->size(); ++i) {
    TReg* registro = (*registros_)[i].get();
    registroAtual_ = registro;
    const std::string& codigo = registro->GetCodigoRegistro();
    if (EhAberturaFechamentoBloco(codigo)) continue;
    if (codigo == "0000") {
      LerAbertura(registro);
      continue;
    }
    // The index goes along because posicoesParticipantes_ stores positions, which
    // BuscarParticipante later turns back into registers.
    LerParticipante(registro, static_cast<int32_t>(i));
    ProcessarRegistro(registro);
    // The first register of block 9 is still processed, then the walk ends; ConcluirLeitura runs
    // either way.
    if (!codigo.empty() && codigo[0] == '9') break;
  }
  ConcluirLeitura();
}

void TComum::LerAbertura(TReg* registro) {
  SetCNPJ(CampoTexto(registro, pos0000::kCNPJ));
  // A company without a CNPJ is identified by its CPF, kept in the same field.
  if (cnpj_.Vazio()) SetCNPJ(CampoTexto(registro, pos0000::kCPF));
  if (mensagens_) mensagens_->SetIdentificador(CampoTexto(registro, pos0000::kID_UNICO));
  SetDataEntradaSaida(CampoTexto(registro, pos0000::kDT_INI));
}

void TComum::LerParticipante(TReg* registro, int32_t posicao) {
  if (registro->GetCodigoRegistro() != "0150") return;
  // The position is stored even when the participant has neither CNPJ nor CPF, so an index in this
  // list need not match the same index in participantes_.
  posicoesParticipantes_.Add(std::to_string(posicao));
  std::string numero = CampoTexto(registro, pos0150::kCNPJ);
  if (numero.empty()) numero = CampoTexto(registro, pos0150::kCPF);
  if (!numero.empty()) participantes_.Add(numero);
}

void TComum::ProcessarRegistro(TReg* registro) {
  const std::string& codigo = registro->GetCodigoRegistro();
  if (codigo == "0190") {
    unidades_.AddObject(CampoTexto(registro, pos0190::kUNID), registro);
  } else if (codigo == "0200") {
    std::string item = CampoTexto(registro, pos0200::kCOD_ITEM);
    codigosItem_.AddObject(item, registro);
    // A blank COD_ITEM leaves the previous item current, and a 0206 or QV0201 that follows is
    // filed under that one.
    if (!item.empty()) itemAtual_ = item;
  } else if (codigo == "0206") {
    codigosCombustivel_.AddObject(itemAtual_, registro);
  } else if (codigo == "0220") {
    fatoresConversao_.AddObject(CampoTexto(registro, pos0220::kUNID_CONV), registro);
  } else if (codigo == "QV0201") {
    // The values are converted now into a record of its own, which the list then owns, unlike the
    // branches above that file the register itself.
    auto ajuste = std::make_unique<TAjusteSimplesNacional>();
    auto byte = [registro](int32_t indice) { return lerByteMembro(CampoTexto(registro, indice)); };
    ajuste->SetCLAS_SN(byte(posQV0201::kCLAS_SN));
    ajuste->SetIMP_SN(byte(posQV0201::kIMP_SN));
    ajuste->SetTIP_SN(byte(posQV0201::kTIP_SN));
    ajuste->SetALIQ_PIS_MONO(byte(posQV0201::kALIQ_PIS_MONO));
    ajuste->SetALIQ_COFINS_MONO(byte(posQV0201::kALIQ_COFINS_MONO));
    adicionarPossuido(ajustesSimplesNacional_, itemAtual_, std::move(ajuste));
  }
}

TReg* TComum::BuscarParticipante(const std::string& codigo) const {
  for (int i = 0; i < posicoesParticipantes_.Count(); ++i) {
    int32_t posicao = lerInteiroInicial32(posicoesParticipantes_.Strings(i));
    // The list is reachable through its getter, so a position is checked against the register
    // count before it serves as an index.
    if (posicao < 0 || static_cast<size_t>(posicao) >= registros_->size()) continue;
    TReg* registro = (*registros_)[static_cast<size_t>(posicao)].get();
    if (CampoTexto(registro, pos0150::kCOD_PART) == codigo) return registro;
  }
  return nullptr;
}
