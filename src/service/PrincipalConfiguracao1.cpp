// The service's settings: Config.ini opened (created when missing) and
// checked, and the reads of its values; a value set that is not taken gets
// one log line naming it and what applies instead.
#include "Principal1.h"

#include "Arquivos1.h"
#include "Log1.h"
#include "Numeros1.h"
#include "PrincipalInterno1.h"
#include "TextoAnsi1.h"

using namespace servico_interno;

namespace {

// The keys of Config.ini with the defaults their reads take when missing.
struct TPadraoConfiguracao {
  const char* secao;
  const char* chave;
  const char* padrao;
};
constexpr TPadraoConfiguracao kPadroesConfiguracao[] = {
    {"EMPRESA", "Cnpj", ""},
    {"EMPRESA", "Software", "KESH"},
    {"EMPRESA", "CnpjExcecaoIcms", ""},
    {"SOCKET", "Endereco", ""},
    {"SOCKET", "Porta", "80"},
    {"SOCKET", "Enviar", "sim"},
    {"TEMPO", "Intervalo", "10000"},
    {"GERAL", "IniciarGaro", "nao"},
    {"GERAL", TServicoVORX::kChaveTamanhoMaximo, "512"},
    {"GERAL", TServicoVORX::kChaveEsperaArquivo, "5"},
    {"TULK", "Enviar", "nao"},
    {"TULK", "PortaBanco", ""},
    {"TULK", "Monitorar", "nao"},
};
// The sections a Config.ini the service creates holds.
constexpr const char* kSecoesConfiguracao[] = {"EMPRESA", "SOCKET", "TEMPO", "GERAL"};

}  // namespace

void TServicoVORX::AbrirConfiguracao() {
  std::string caminho = pastaPrograma() + kArquivoConfiguracao;
  if (arquivoExiste(caminho)) {
    configuracao_ = std::make_unique<TIniFile>(caminho);
    VerificarConfiguracao();
    return;
  }
  TArquivoCompartilhado novo;
  const bool criado = novo.Abrir(caminho, TAcessoArquivo::Escrita, TCompartilhamento::NegarEscrita, true);
  novo.Fechar();
  configuracao_ = std::make_unique<TIniFile>(caminho);
  // A link to nothing (or a FIFO) at its name stays the operator's: neither
  // written through nor replaced, read as a missing file and named.
  if (!criado && novo.Erro() == kErroNaoRegular) {
    VerificarConfiguracao();
    return;
  }
  TIniFile& ini = *configuracao_;
  ini.WriteString("EMPRESA", "Cnpj", "");
  ini.WriteString("EMPRESA", "Software", "");
  ini.WriteString("SOCKET", "Endereco", "");
  ini.WriteString("SOCKET", "Porta", "");
  ini.WriteString("SOCKET", "Enviar", "");
  ini.WriteString("TEMPO", "Intervalo", "");
  ini.WriteString("GERAL", "IniciarGaro", "nao");
  VerificarConfiguracao();  // the keys written, or a place where they cannot be
}

void TServicoVORX::VerificarConfiguracao() {
  if (!configuracao_) return;
  const std::string& caminho = configuracao_->FileName();
  TEstadoArquivo estado;  // missing, or no regular file: the empty state
  estadoArquivo(caminho, estado);
  if (configuracaoVerificada_ && estado == estadoConfiguracao_) return;
  configuracaoVerificada_ = true;
  estadoConfiguracao_ = estado;
  std::string defeitos = configuracao_->Problema();
  if (defeitos.empty())
    for (const char* secao : kSecoesConfiguracao)
      if (!configuracao_->SectionExists(secao))
        defeitos += (defeitos.empty() ? "não tem a seção [" : ", nem a seção [") + std::string(secao) + "]";
  if (defeitos.empty()) return;
  // The defaults named are those the reads take now: every key that is missing.
  std::string padroes, secao;
  for (const auto& p : kPadroesConfiguracao) {
    if (configuracao_->ValueExists(p.secao, p.chave)) continue;
    if (secao != p.secao) padroes += std::string(padroes.empty() ? "" : "; ") + "[" + p.secao + "] ";
    else padroes += ", ";
    padroes += std::string(p.chave) + "=" + p.padrao;
    secao = p.secao;
  }
  gravarLog("Configuração \"" + caminho + "\" " + defeitos +
            (padroes.empty() ? "." : ": valem os valores padrão " + padroes + "."));
}

void TServicoVORX::InformarValorNaoAceito(const char* secao, const char* chave, const std::string& valor,
                                          const std::string& motivo, const std::string& vale) const {
  // Some keys are read every cycle or every file: said once while the value stays.
  std::string& dito = valoresNaoAceitos_[std::string(secao) + "/" + chave];
  if (dito == valor) return;
  dito = valor;
  gravarLog("Configuração \"" + configuracao_->FileName() + "\": [" + secao + "] " + chave + "=" + valor + " " +
            motivo + ": vale " + vale + ".");
}

int32_t TServicoVORX::LerInteiroConfiguracao(const char* secao, const char* chave, int32_t minimo, int32_t padrao,
                                             const char* motivo) const {
  const std::string texto = configuracao_->ReadString(secao, chave, "");
  int32_t valor = 0;
  if (lerInteiro32(texto, valor) && valor >= minimo) {
    valoresNaoAceitos_.erase(std::string(secao) + "/" + chave);
    return valor;
  }
  // Empty, as the service writes a new Config.ini: the default, without a word.
  if (!aparar(texto).empty()) InformarValorNaoAceito(secao, chave, texto, motivo, "o padrão " + std::to_string(padrao));
  return padrao;
}

bool TServicoVORX::LerSimNao(const char* secao, const char* chave, const char* padrao, bool outro) const {
  const std::string texto = configuracao_->ReadString(secao, chave, padrao);
  const std::string valor = maiusculasAnsi(texto);
  if (valor == "SIM" || valor == "NAO" || valor.empty()) {
    valoresNaoAceitos_.erase(std::string(secao) + "/" + chave);
    return valor == "SIM" || (valor.empty() && outro);
  }
  InformarValorNaoAceito(secao, chave, texto, "não é sim nem nao", outro ? "sim" : "nao");
  return outro;
}

void TServicoVORX::LerIntervalo() {
  // A timer of 0 or less would never fire, and no cycle would ever run.
  intervalo_ = LerInteiroConfiguracao("TEMPO", "Intervalo", 1, kIntervaloPadrao,
                                      "não é um número positivo de milissegundos");
}

int32_t TServicoVORX::EsperaArquivoSegundos() const {
  return LerInteiroConfiguracao("GERAL", kChaveEsperaArquivo, 0, kEsperaArquivoPadraoSegundos,
                                "não é um número inteiro de segundos, 0 ou mais");
}

int32_t TServicoVORX::TamanhoMaximoArquivoMB() const {
  return LerInteiroConfiguracao("GERAL", kChaveTamanhoMaximo, 1, kTamanhoMaximoPadraoMB,
                                "não é um número positivo de MB");
}
