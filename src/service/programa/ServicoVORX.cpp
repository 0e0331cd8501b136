// The program: installs or removes its systemd unit, or runs the import
// service in the foreground until systemd (or a signal) stops it.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "Arquivos1.h"
#include "LacoEventos1.h"
#include "Log1.h"
#include "Principal1.h"
#include "Processo1.h"
#include "ServicoHost1.h"
#include "Sistema1.h"
#include "TPersistencia1.h"
#include "TextoAnsi1.h"

namespace {

constexpr const char* kUsuarioServico = "vorx";

void dizer(const std::string& texto) { std::fprintf(stderr, "%s\n", ansiParaUtf8(texto).c_str()); }

constexpr const char* kUso =
    "Uso: ServicoVORX [--install | --uninstall] [/SILENT] [--um-ciclo] [--help]\n"
    "  (sem opção)   executa o serviço em primeiro plano, como o systemd o executa;\n"
    "                SIGTERM ou SIGINT o param ao fim do arquivo em processamento;\n"
    "                SIGHUP não o para\n"
    "  --install     instala o serviço no systemd e cria a conta vorx (também /INSTALL, -install)\n"
    "  --uninstall   remove o serviço do systemd (também /UNINSTALL, -uninstall)\n"
    "  /SILENT       com --install ou --uninstall: nada é dito quando dá certo\n"
    "  --um-ciclo    executa um ciclo de importação já e termina\n"
    "  --help, -h    mostra esta ajuda";

}  // namespace

int main(int argc, char** argv) {
  TLinhaComando linha = analisarLinhaComando(std::vector<std::string>(argv + 1, argv + argc));
  if (!linha.Desconhecidos.empty()) {
    dizer("Opção desconhecida: " + linha.Desconhecidos[0]);
    dizer(kUso);
    return 2;
  }
  if (linha.Ajuda) {
    std::printf("%s\n", ansiParaUtf8(kUso).c_str());
    return 0;
  }
  TDefinicaoServico definicao{TServicoVORX::kNome, TServicoVORX::kNomeExibicao, caminhoExecutavel(),
                              kUsuarioServico, {obterPastaExecutavel() + "/" + kArquivoInstalacao}};
  if (linha.Comando != TComandoServico::Executar) {
    std::string erro, feito;
    if (linha.Comando == TComandoServico::Instalar) {
      definicao.Proprios = arquivosPropriosServico();
      if (std::string inicio; instalarServico(definicao, kPastaUnidadesSystemd, erro, &inicio))
        feito = std::string("Serviço instalado: ") + TServicoVORX::kNome + " (usuário " + kUsuarioServico +
                "; ele precisa de escrita na pasta do programa e em DADOSGERAIS). " + inicio;
    } else {
      switch (desinstalarServico(definicao, kPastaUnidadesSystemd, erro)) {
        case TRemocaoServico::Removido:
          feito = std::string("Serviço removido: ") + TServicoVORX::kNome + ".";
          break;
        case TRemocaoServico::RemovidoEmExecucao:
          // Said also when silent, and no success: the service still runs.
          erro = std::string("Serviço removido: ") + TServicoVORX::kNome + ". " + erro;
          break;
        case TRemocaoServico::NadaInstalado:
          feito = std::string("Nada a remover: o serviço ") + TServicoVORX::kNome + " não está instalado (não há " +
                  kPastaUnidadesSystemd + TServicoVORX::kNome + ".service).";
          break;
        case TRemocaoServico::Falhou:
          break;
      }
    }
    if (feito.empty()) {
      dizer(erro);
      return 1;
    }
    if (!linha.Silencioso) dizer(feito);
    return 0;
  }

  // A SIGTERM from now on (systemd's stop right after its start) waits for the
  // service's signal watch: the start's own writes are never cut short, and
  // the stop still ends with 0.
  reterSinaisServico();
  // One instance per installation and per data folder, held until the program
  // ends: a second one would play back the first's running booking, or take its files.
  TTravaInstancia instancia;
  if (std::string recusa; !travarInstancia(instancia, recusa)) {
    gravarLog(recusa);
    dizer(recusa);
    return 1;
  }
  // A table that cannot be rebuilt stops the service as the service manager would.
  ambienteSistema().SetPararServico(pedirParadaProcesso);
  try {
    TLacoEventos& laco = lacoPrincipal();
    TServicoVORX servico;
    TEventosServico eventos;
    eventos.Iniciar = [&]() {
      if (!linha.UmCiclo) return servico.ServiceStart();
      laco.Postar([&]() {
        servico.UmCiclo();
        pedirParadaProcesso();
      });
      return true;
    };
    eventos.Executar = [&]() { servico.ServiceExecute(); };
    eventos.Parar = [&]() { servico.ServiceStop(); };
    eventos.Informar = [](const std::string& linha) { gravarLog(linha); };
    return executarServicoPrimeiroPlano(laco, eventos);
  } catch (const std::exception& e) {
    gravarLog(e.what());
    dizer(e.what());
    return 1;
  }
}
