#include "ControleServico1.h"

#include <vector>

#include "Processo1.h"

namespace {

std::string valorPropriedade(const std::string& saida, const std::string& chave) {
  size_t inicio = 0;
  while (inicio < saida.size()) {
    size_t fim = saida.find('\n', inicio);
    if (fim == std::string::npos) fim = saida.size();
    std::string linha = saida.substr(inicio, fim - inicio);
    if (linha.compare(0, chave.size() + 1, chave + "=") == 0) return linha.substr(chave.size() + 1);
    inicio = fim + 1;
  }
  return std::string();
}

}  // namespace

bool nomeUnidadeValido(const std::string& nome) {
  if (nome.empty() || nome.size() > 200 || nome[0] == '-') return false;
  for (unsigned char c : nome)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
          c == '.' || c == '@'))
      return false;
  return true;
}

std::string TControleSystemd::Systemctl() const {
  return localizarPrograma({"/usr/bin/systemctl", "/bin/systemctl"});
}

TEstadoServico TControleSystemd::InterpretarEstado(const std::string& saida) {
  std::string carga = valorPropriedade(saida, "LoadState");
  if (carga.empty()) return TEstadoServico::GerenciadorIndisponivel;
  if (carga == "not-found") return TEstadoServico::NaoInstalado;
  return valorPropriedade(saida, "ActiveState") == "active" ? TEstadoServico::Executando : TEstadoServico::Parado;
}

TEstadoServico TControleSystemd::Consultar(const std::string& nome) {
  std::string programa = Systemctl();
  if (programa.empty()) return TEstadoServico::GerenciadorIndisponivel;
  if (!nomeUnidadeValido(nome)) return TEstadoServico::NaoInstalado;
  std::string saida;
  int status = executarPrograma({programa, "show", "--property=LoadState", "--property=ActiveState", "--",
                                 nome + ".service"},
                                &saida);
  // systemctl answers 1 when it cannot reach the manager (no systemd running).
  if (status != 0) return TEstadoServico::GerenciadorIndisponivel;
  return InterpretarEstado(saida);
}

bool TControleSystemd::Iniciar(const std::string& nome) {
  std::string programa = Systemctl();
  if (programa.empty() || !nomeUnidadeValido(nome)) return false;
  return executarPrograma({programa, "start", "--no-block", "--", nome + ".service"}) == 0;
}

void TControleSystemd::SolicitarParada() { pedirParadaProcesso(); }

bool TControleSystemd::RecarregarUnidades() {
  std::string programa = Systemctl();
  return !programa.empty() && executarPrograma({programa, "daemon-reload"}) == 0;
}

bool TControleSystemd::Habilitar(const std::string& nome) {
  std::string programa = Systemctl();
  return !programa.empty() && nomeUnidadeValido(nome) &&
         executarPrograma({programa, "enable", "--", nome + ".service"}) == 0;
}

bool TControleSystemd::Desabilitar(const std::string& nome) {
  std::string programa = Systemctl();
  return !programa.empty() && nomeUnidadeValido(nome) &&
         executarPrograma({programa, "disable", "--", nome + ".service"}) == 0;
}
