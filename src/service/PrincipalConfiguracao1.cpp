// The service's settings: Config.ini opened (created when missing) and
// checked, and the reads of its values, each by its key's row of
// kChavesConfiguracao; a value set that is not taken, a section or key the
// table does not know, and one the file repeats, gets one log line naming it.
#include "Principal1.h"

#include <arpa/inet.h>

#include "Arquivos1.h"
#include "Log1.h"
#include "Numeros1.h"
#include "PrincipalInterno1.h"
#include "TextoAnsi1.h"

using namespace servico_interno;

namespace {

bool secaoConhecida(const std::string& secao) {
  for (const auto& c : kChavesConfiguracao)
    if (textosIguaisAnsi(secao, c.secao)) return true;
  return false;
}

bool chaveConhecida(const std::string& secao, const std::string& chave) {
  for (const auto& c : kChavesConfiguracao)
    if (textosIguaisAnsi(secao, c.secao) && textosIguaisAnsi(chave, c.nome)) return true;
  return false;
}

// The sections of the table in its order (only those a new Config.ini holds, when escritas).
std::vector<std::string> secoesConhecidas(bool escritas) {
  std::vector<std::string> secoes;
  for (const auto& c : kChavesConfiguracao)
    if ((!escritas || c.escrito != nullptr) && (secoes.empty() || secoes.back() != c.secao))
      secoes.push_back(c.secao);
  return secoes;
}

// "a, b e c", each name as the table spells it, a section in brackets.
std::string listaNomes(const std::vector<std::string>& nomes, bool secoes) {
  std::string lista;
  for (size_t i = 0; i < nomes.size(); ++i)
    lista += (i == 0 ? "" : i + 1 == nomes.size() ? " e " : ", ") + (secoes ? "[" + nomes[i] + "]" : nomes[i]);
  return lista;
}

std::string chavesConhecidas(const std::string& secao) {
  std::vector<std::string> chaves;
  for (const auto& c : kChavesConfiguracao)
    if (textosIguaisAnsi(secao, c.secao)) chaves.push_back(c.nome);
  return listaNomes(chaves, false);
}

// The key of valoresNaoAceitos_.
std::string nomeChave(const TChaveConfiguracao& chave) { return std::string(chave.secao) + "/" + chave.nome; }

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
  for (const auto& c : kChavesConfiguracao)
    if (c.escrito != nullptr) configuracao_->WriteString(c.secao, c.nome, c.escrito);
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
  const std::string problema = configuracao_->Problema();
  std::string defeitos = problema;
  // The sections a Config.ini the service creates holds.
  if (defeitos.empty())
    for (const std::string& secao : secoesConhecidas(true))
      if (!configuracao_->SectionExists(secao))
        defeitos += (defeitos.empty() ? "não tem a seção [" : ", nem a seção [") + secao + "]";
  if (!defeitos.empty()) {
    // The defaults named are those the reads take now: every key that is missing.
    std::string padroes, secao;
    for (const auto& p : kChavesConfiguracao) {
      if (configuracao_->ValueExists(p.secao, p.nome)) continue;
      if (secao != p.secao) padroes += std::string(padroes.empty() ? "" : "; ") + "[" + p.secao + "] ";
      else padroes += ", ";
      padroes += std::string(p.nome) + "=" + p.padrao;
      secao = p.secao;
    }
    gravarLog("Configuração \"" + caminho + "\" " + defeitos +
              (padroes.empty() ? "." : ": valem os valores padrão " + padroes + "."));
  }
  if (!problema.empty()) return;
  // A misspelt name would leave its key at the default without a word. The
  // value is not said: it may be a secret put in the wrong file.
  for (const std::string& secao : configuracao_->ReadSections()) {
    if (!secaoConhecida(secao)) {
      gravarLog("Configuração \"" + caminho + "\": a seção [" + secao +
                "] não é conhecida e suas chaves não são lidas (as seções são " + listaNomes(secoesConhecidas(false), true) +
                ").");
      continue;
    }
    for (const std::string& chave : configuracao_->ReadSection(secao))
      if (!chaveConhecida(secao, chave))
        gravarLog("Configuração \"" + caminho + "\": [" + secao + "] " + chave +
                  " não é uma chave conhecida e não é lida (as chaves de [" + secao + "] são " +
                  chavesConhecidas(secao) + ").");
  }
  // A repeated section or key: the reads take the first one, and an edit made
  // in the other would change nothing without a word.
  for (const TRepeticaoIni& r : configuracao_->Repeticoes()) {
    if (!secaoConhecida(r.secao) || (!r.chave.empty() && !chaveConhecida(r.secao, r.chave))) continue;
    std::vector<std::string> numeros;
    for (int n : r.repetidas) numeros.push_back(std::to_string(n));
    const bool varias = numeros.size() > 1;
    const std::string onde = std::string(varias ? "nas linhas " : "na linha ") + listaNomes(numeros, false) +
                             ": vale a da linha " + std::to_string(r.linha);
    if (r.chave.empty())
      gravarLog("Configuração \"" + caminho + "\": a seção [" + r.secao + "] se repete " + onde + ", e as chaves " +
                (varias ? "das repetições" : "da repetição") + " não são lidas.");
    else
      gravarLog("Configuração \"" + caminho + "\": [" + r.secao + "] " + r.chave + " se repete " + onde + ".");
  }
}

void TServicoVORX::InformarValorNaoAceito(const TChaveConfiguracao& chave, const std::string& valor,
                                          const std::string& motivo, const std::string& vale) const {
  // Some keys are read every cycle or every file: said once while the value stays.
  // An empty value is a value too: the map holds only what was said.
  const auto [dito, novo] = valoresNaoAceitos_.try_emplace(nomeChave(chave), valor);
  if (!novo && dito->second == valor) return;
  dito->second = valor;
  gravarLog("Configuração \"" + configuracao_->FileName() + "\": [" + chave.secao + "] " + chave.nome + "=" +
            valor + " " + motivo + ": vale " + vale + ".");
}

std::string TServicoVORX::LerTextoConfiguracao(const TChaveConfiguracao& chave) const {
  return configuracao_->ReadString(chave.secao, chave.nome, chave.padrao);
}

int32_t TServicoVORX::LerInteiroConfiguracao(const TChaveConfiguracao& chave, bool exigido) const {
  const std::string texto = configuracao_->ReadString(chave.secao, chave.nome, chave.padrao);
  int32_t valor = 0;
  if (lerInteiro32(texto, valor) && valor >= chave.minimo && valor <= chave.maximo) {
    valoresNaoAceitos_.erase(nomeChave(chave));
    return valor;
  }
  // Empty, as the service writes a new Config.ini: the default, without a word.
  if (exigido || !aparar(texto).empty())
    InformarValorNaoAceito(chave, texto, chave.motivo, "o padrão " + std::string(chave.padrao));
  return lerInteiro32Def(chave.padrao, 0);
}

std::string TServicoVORX::LerEnderecoConfiguracao(const TChaveConfiguracao& chave, bool usado) const {
  const std::string texto = configuracao_->ReadString(chave.secao, chave.nome, chave.padrao);
  in_addr endereco{};
  if (!usado || texto.empty() || ::inet_pton(AF_INET, texto.c_str(), &endereco) == 1)
    valoresNaoAceitos_.erase(nomeChave(chave));
  else
    InformarValorNaoAceito(chave, texto, chave.motivo, "nenhum: as mensagens ao Servidor Socket ficam só em INTERLIG.PD");
  return texto;
}

bool TServicoVORX::LerSimNao(const TChaveConfiguracao& chave) const {
  const std::string texto = configuracao_->ReadString(chave.secao, chave.nome, chave.padrao);
  const std::string valor = maiusculasAnsi(texto);
  if (valor == "SIM" || valor == "NAO" || valor.empty()) {
    valoresNaoAceitos_.erase(nomeChave(chave));
    return valor == "SIM" || (valor.empty() && chave.senao);
  }
  InformarValorNaoAceito(chave, texto, "não é sim nem nao", chave.senao ? "sim" : "nao");
  return chave.senao;
}

void TServicoVORX::LerIntervalo() { intervalo_ = LerInteiroConfiguracao(chaveConfiguracao("TEMPO", "Intervalo")); }

int32_t TServicoVORX::EsperaArquivoSegundos() const {
  return LerInteiroConfiguracao(chaveConfiguracao("GERAL", kChaveEsperaArquivo));
}

int32_t TServicoVORX::TamanhoMaximoArquivoMB() const {
  return LerInteiroConfiguracao(chaveConfiguracao("GERAL", kChaveTamanhoMaximo));
}
