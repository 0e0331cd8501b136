/*
 * Keeps a history file of fixed-size records, one for each change of program revision, and reports
 * the unsent ones over HTTP. Construction compares the running revision with the last record and
 * appends a new one when they differ; EnviarHistorico later walks the file from its start, posts
 * each record still flagged 0 and sets its flag in place. The file is the shared state between the
 * two, so the record layout must stay the same for writer and readers.
 */
#include "TControleVersao1.h"

#include <algorithm>

#include "Arquivos1.h"
#include "Log1.h"
#include "Numeros1.h"
#include "Relogio1.h"
#include "Sistema1.h"
#include "TIniFile1.h"
#include "TInternet1.h"
#include "TextoAnsi1.h"
#include "Utilitarios1.h"

namespace lv = layout_versao;

// Revisao decides whether a record is written: changing Versao alone adds none. It must read as an
// integer, or it counts as 0.
const TVersaoSistema& iniciarVersaoSistema() {
  static const TVersaoSistema versao{"0.81", "1505", "VORX"};
  return versao;
}

TConfiguracaoVersao lerConfiguracaoVersao() {
  TConfiguracaoVersao c;
  const TIniFile ini(obterPastaExecutavel() + "/" + kArquivoInstalacao);
  int32_t codigo = 0;
  // A value that is no integer leaves the code unset, which EnviarRegistro treats differently from
  // a code of 0.
  if (lerInteiro32(ini.ReadString("VERSAO", "CodigoCliente", ""), codigo)) c.CodigoCliente = codigo;
  std::string lista = ini.ReadString("VERSAO", "SemEnvio", "");
  for (char& ch : lista)
    if (ch == ';') ch = ',';
  size_t inicio = 0;
  // The <= lets the last piece through, and fim + 1 then ends the loop. "12;7" becomes "12,7":
  // pieces at 0 and 3, then inicio is 5, past the size of 4. Pieces that are not integers are
  // skipped.
  while (inicio <= lista.size()) {
    size_t fim = lista.find(',', inicio);
    if (fim == std::string::npos) fim = lista.size();
    int32_t excluido = 0;
    if (lerInteiro32(aparar(lista.substr(inicio, fim - inicio)), excluido)) c.SemEnvio.push_back(excluido);
    inicio = fim + 1;
  }
  c.Endereco = ini.ReadString("VERSAO", "Endereco", "");
  c.ProblemaLeitura = ini.ProblemaDeLeitura();
  return c;
}

// An exception from GravarRegistro leaves the constructor, so no object exists when a needed
// record cannot be written.
TControleVersao::TControleVersao(TConfiguracaoVersao configuracao, std::string pasta)
    : configuracao_(std::move(configuracao)), nomeArquivo_(kArquivo), pasta_(std::move(pasta)) {
  Atualizar();
}

void TControleVersao::Atualizar() {
  if (!VersaoAlterada()) return;
  TRegistroVersao registro{};
  MontarRegistro(registro);
  GravarRegistro(registro);
}

bool TControleVersao::VersaoAlterada() {
  // Compared for difference, not order: going back to an older revision is recorded too.
  return static_cast<uint32_t>(lerInteiro32Def(iniciarVersaoSistema().Revisao, 0)) != UltimaRevisao();
}

// Reads only the last kTamanho bytes. A missing, short or unreadable file gives 0, which differs
// from a nonzero revision and so leads to a new record.
uint32_t TControleVersao::UltimaRevisao() {
  TArquivoCompartilhado arquivo;
  if (!arquivo.AbrirProprio(Caminho(), TAcessoArquivo::Leitura, TCompartilhamento::Livre, false)) return 0;
  int64_t tamanho = arquivo.Tamanho();
  TRegistroVersao registro{};
  if (tamanho < static_cast<int64_t>(lv::kTamanho) || !arquivo.Posicionar(tamanho - lv::kTamanho) ||
      arquivo.Ler(registro.data(), registro.size()) != static_cast<int64_t>(registro.size()))
    return 0;
  return TVisaoRegistro(registro).LerU32(lv::kRevisao);
}

// Leaves kSequencia unset, since that number is known only once GravarRegistro has the file open.
void TControleVersao::MontarRegistro(TRegistroVersao& registro) {
  const TVersaoSistema& v = iniciarVersaoSistema();
  TImagemRegistro imagem(registro);
  imagem.U8(lv::kMarca, moldura::kMarca);
  imagem.U8(lv::kZero, '0');
  imagem.Texto(lv::kVersao, v.Versao);
  imagem.U32(lv::kRevisao, static_cast<uint32_t>(lerInteiro32Def(v.Revisao, 0)));
  TDataHora hoje = agora();
  // Packed as year, month, day in decimal: 5 March 2024 gives 20240000 + 300 + 5 = 20240305.
  imagem.U32(lv::kData, static_cast<uint32_t>(hoje.ano * 10000 + hoje.mes * 100 + hoje.dia));
  imagem.U8(lv::kEnviado, 0);
  imagem.U8(lv::kFim, moldura::kMarca);
}

void TControleVersao::GravarRegistro(TRegistroVersao& registro) {
  TArquivoCompartilhado arquivo;
  if (!AbrirArquivo(arquivo)) throw Exception("Não é possível gravar histórico de versão.");
  // Counted after the open, while this handle denies writing to others, so the number matches the
  // place the record is appended to.
  TImagemRegistro(registro).U32(lv::kSequencia, TamanhoArquivo());
  if (arquivo.PosicionarFim() < 0 || !arquivo.EscreverTudo(registro.data(), registro.size()))
    throw Exception("Não é possível gravar histórico de versão.");
}

void TControleVersao::EnviarHistorico() {
  const auto& sem = configuracao_.SemEnvio;
  // An excluded customer's records stay flagged 0, so they would go out if the code left the list.
  if (configuracao_.CodigoCliente &&
      std::find(sem.begin(), sem.end(), *configuracao_.CodigoCliente) != sem.end())
    return;
  TArquivoCompartilhado arquivo;
  if (!AbrirArquivo(arquivo)) return;
  TRegistroVersao registro{};
  int64_t posicao = 0;
  while (arquivo.Posicionar(posicao) &&
         arquivo.Ler(registro.data(), registro.size()) == static_cast<int64_t>(registro.size())) {
    TImagemRegistro imagem(registro);
    // A failed send keeps the flag at 0 and the walk goes on; the record is tried again at the
    // next call.
    if (imagem.LerU8(lv::kEnviado) == 0 && EnviarRegistro(registro)) {
      imagem.U8(lv::kEnviado, 1);
      // The read moved the position past the record, so it is set back to overwrite the same
      // bytes.
      if (!arquivo.Posicionar(posicao) || !arquivo.EscreverTudo(registro.data(), registro.size())) {
        gravarLog("Não foi possível marcar como enviado o histórico de versão em " + Caminho() + ".");
        return;
      }
    }
    posicao += static_cast<int64_t>(registro.size());
  }
}

bool TControleVersao::EnviarRegistro(const TRegistroVersao& registro) {
  try {
    // No customer code set for this installation: nothing identifies the report.
    if (!configuracao_.CodigoCliente && !configuracao_.ProblemaLeitura.empty())
      throw Exception(std::string("código do cliente desconhecido: ") + kArquivoInstalacao + " " +
                      configuracao_.ProblemaLeitura + ".");
    if (!configuracao_.CodigoCliente)
      throw Exception(std::string("código do cliente não definido em ") + kArquivoInstalacao +
                      " (seção VERSAO, chave CodigoCliente).");
    TInternet internet;
    internet.SetParametros(MontarParametros(registro));
    std::string base = configuracao_.Endereco;
    // An empty base stays empty instead of becoming a bare page path; otherwise exactly one slash
    // is added if the base lacks it.
    internet.SetURL(base.empty() ? base : base + (base.back() == '/' ? "" : "/") + kPagina);
    return internet.postSiteContent() == "OK";
  } catch (const std::exception& e) {
    // Failures, the missing customer code included, end here as a log line and false, so one
    // record cannot stop the walk.
    gravarLog(std::string("Histórico de versão não enviado: ") + e.what());
    return false;
  }
}

std::vector<std::string> TControleVersao::MontarParametros(const TRegistroVersao& registro) {
  TVisaoRegistro r(registro);
  std::optional<uint32_t> serial = serialVolume(pasta_);
  // Written as a signed number: 0xFFFFFFFF gives "-1". No serial, or zero, gives empty text.
  std::string serialTexto = serial && *serial != 0 ? std::to_string(static_cast<int32_t>(*serial)) : std::string();
  return {
      "codigoCliente=" + std::to_string(configuracao_.CodigoCliente.value_or(0)),
      "serialHD=" + serialTexto,
      "versao=" + r.LerTexto(lv::kVersao),
      "revisao=" + std::to_string(r.LerU32(lv::kRevisao)),
      "dataAtualizacao=" + formatarData(std::to_string(r.LerU32(lv::kData))),
      "nomeSistema=" + iniciarVersaoSistema().NomeSistema,
  };
}

void TControleVersao::CriarArquivo() {
  if (arquivoExiste(Caminho())) return;
  TArquivoCompartilhado novo;
  // The result is not checked here: a failed creation shows up when AbrirArquivo tries to open the
  // file.
  novo.AbrirProprio(Caminho(), TAcessoArquivo::Escrita, TCompartilhamento::NegarEscrita, true);
}

bool TControleVersao::AbrirArquivo(TArquivoCompartilhado& arquivo) {
  CriarArquivo();
  for (int i = 0; i < kTentativasAbertura; ++i) {
    if (arquivo.AbrirProprio(Caminho(), TAcessoArquivo::LeituraEscrita, TCompartilhamento::NegarEscrita, false))
      return true;
    dormir(kPausaAbertura);
  }
  return false;
}

// Gives the next record's sequence number, not a size: three whole records give 4, an empty or
// unopenable file 1.
uint32_t TControleVersao::TamanhoArquivo() {
  TArquivoCompartilhado arquivo;
  if (!arquivo.AbrirProprio(Caminho(), TAcessoArquivo::Leitura, TCompartilhamento::Livre, false)) return 1;
  int64_t tamanho = arquivo.Tamanho();
  if (tamanho < 0) return 1;
  return static_cast<uint32_t>(tamanho / static_cast<int64_t>(lv::kTamanho) + 1);
}
