#include "TReg1.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <typeinfo>

#include "Numeros1.h"
#include "Utilitarios1.h"

#include "TCampoAlfa1.h"
#include "TCampoCep1.h"
#include "TCampoCnpj1.h"
#include "TCampoCpf1.h"
#include "TCampoData1.h"
#include "TCampoDouble1.h"
#include "TCampoFone1.h"
#include "TCampoIe1.h"
#include "TCampoInscMista1.h"
#include "TCampoInt1.h"
#include "TCampoUf1.h"
#include "TextoAnsi1.h"

std::unique_ptr<TCampo> criarCampo(const TDescritorCampo& d, const std::string* registro, TPeriodo* periodo) {
  std::unique_ptr<TCampo> c;
  switch (d.tipo) {
    case TTipoCampo::Alfa:
      c = std::make_unique<TCampoAlfa>(d.numero, d.maximo, d.minimo, d.nome, d.descricao, d.referenciado,
                                       d.obrigatoriedade, registro, d.dominio);
      break;
    case TTipoCampo::Int:
      c = std::make_unique<TCampoInt>(d.numero, d.maximo, d.minimo, d.nome, d.descricao, d.referenciado,
                                      d.obrigatoriedade, registro, d.dominio);
      break;
    case TTipoCampo::Uf:
      c = std::make_unique<TCampoUf>(d.numero, d.nome, d.descricao, d.referenciado, d.obrigatoriedade, registro);
      break;
    case TTipoCampo::Data:
      c = std::make_unique<TCampoData>(d.numero, d.maximo, d.minimo, d.nome, d.descricao, periodo, d.referenciado,
                                       d.obrigatoriedade, registro);
      break;
    case TTipoCampo::Double:
      c = std::make_unique<TCampoDouble>(d.numero, d.maximo, d.minimo, d.nome, d.descricao, d.obrigatoriedade,
                                         registro, d.casas);
      break;
    case TTipoCampo::Cnpj:
      c = std::make_unique<TCampoCnpj>(d.numero, d.maximo, d.minimo, d.nome, d.descricao, d.referenciado,
                                       d.obrigatoriedade, registro);
      break;
    case TTipoCampo::Cpf:
      c = std::make_unique<TCampoCpf>(d.numero, d.maximo, d.minimo, d.nome, d.descricao, d.referenciado,
                                      d.obrigatoriedade, registro);
      break;
    case TTipoCampo::Ie:
      c = std::make_unique<TCampoIe>(d.numero, d.maximo, d.minimo, d.nome, d.descricao, d.referenciado, registro,
                                     d.obrigatoriedade);
      break;
    case TTipoCampo::Cep:
      c = std::make_unique<TCampoCep>(d.numero, d.maximo, d.minimo, d.nome, d.descricao, d.referenciado,
                                      d.obrigatoriedade, registro);
      break;
    case TTipoCampo::Fone:
      c = std::make_unique<TCampoFone>(d.numero, d.maximo, d.minimo, d.nome, d.descricao, d.referenciado,
                                       d.obrigatoriedade, registro);
      break;
    case TTipoCampo::InscMista:
      c = std::make_unique<TCampoInscMista>(d.numero, d.maximo, d.minimo, d.nome, d.descricao, d.referenciado,
                                            d.obrigatoriedade, registro);
      break;
  }
  if (d.referencia > 0) c->SetReferenciaObrigatoria(d.referencia);
  return c;
}

TReg::TReg() = default;
TReg::~TReg() = default;

TReg::TReg(const TCabecalhoRegistro& cabecalho, const TDescritorCampo* campos, size_t quantidade,
           const std::string& linha, TPeriodo* periodo, int32_t numeroLinha) {
  DefinirCabecalho(cabecalho, periodo, numeroLinha);
  CriarCampos(campos, quantidade);
  CarregarCampos(SepararLinha(linha), numeroLinha);
}

TReg::TReg(const TLeiauteRegistro& leiaute, const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
           const TListasReferencia& listas) {
  DefinirCabecalho(leiaute.cabecalho, periodo, numeroLinha);
  CriarCampos(leiaute.campos.data(), leiaute.campos.size());
  CriarCampos(leiaute.extras.data(), leiaute.extras.size());
  quantidadeExtras_ = static_cast<uint8_t>(leiaute.extras.size());
  CarregarCampos(SepararLinha(linha), numeroLinha);
  const TCadastrosReferenciados cadastros = cadastrosReferenciados(leiaute);
  size_t i = 0;
  auto referenciar = [&](const TDescritorCampo& d) {
    const std::string_view lista = d.listaReferencias;
    for (size_t k = 0; k < cadastros.quantidade && !lista.empty(); ++k)
      if (lista == cadastros.codigos[k] && listas[k]) listas[k]->Add(campos_[i]->GetValor());
    ++i;
  };
  for (const auto& d : leiaute.campos) referenciar(d);
  for (const auto& d : leiaute.extras) referenciar(d);
}

void TReg::DefinirCabecalho(const TCabecalhoRegistro& c, TPeriodo* periodo, int32_t numeroLinha) {
  ordinal_ = c.ordinal;
  numeroLinha_ = numeroLinha;
  quantidadeCampos_ = c.quantidadeCampos;
  nivel_ = c.nivel;
  bloco_ = c.bloco;
  pai_ = c.pai;
  periodo_ = periodo;
  descricao_ = c.descricao;
  codigo_ = c.codigo;
  campos_.reserve(c.quantidadeCampos);
}

void TReg::CriarCampos(const TDescritorCampo* campos, size_t quantidade) {
  for (size_t i = 0; i < quantidade; ++i) campos_.push_back(criarCampo(campos[i], &codigo_, periodo_));
}

void TReg::AdicionarCampo(std::unique_ptr<TCampo> campo) { campos_.push_back(std::move(campo)); }

void TReg::AdicionarCamposExtras(const TDescritorCampo* campos, size_t quantidade, const std::string& linha) {
  if (quantidade == 0) return;
  campos_.reserve(campos_.size() + quantidade);
  CriarCampos(campos, quantidade);
  quantidadeExtras_ = static_cast<uint8_t>(quantidadeExtras_ + quantidade);
  CarregarCampos(SepararLinha(linha), numeroLinha_);
}

TPedacos TReg::SepararLinha(const std::string& linha) {
  TPedacos pedacos;
  if (linha.empty()) return pedacos;
  size_t inicio = 0;
  for (;;) {
    size_t barra = linha.find('|', inicio);
    if (barra == std::string::npos) {
      pedacos.push_back(linha.substr(inicio));
      break;
    }
    pedacos.push_back(linha.substr(inicio, barra - inicio));
    inicio = barra + 1;
    if (inicio == linha.size()) break;  // a closing bar adds no empty piece
  }
  return pedacos;
}

void TReg::CarregarCampos(TPedacos pedacos, int32_t numeroLinha) {
  if (!separar_ || pedacos.empty()) return;
  numeroLinha_ = numeroLinha;
  const size_t s = quantidadeCampos_;
  const size_t e = quantidadeExtras_;
  const size_t total = std::min(campos_.size(), s + e);
  for (size_t i = 0; i < s && i < campos_.size(); ++i) {
    if (i + 1 >= pedacos.size()) pedacos.resize(i + 2);
    campos_[i]->SetValor(pedacos[i + 1]);
  }
  if (pedacos.size() > s + 2) {
    for (size_t i = s; i < total && i + 1 < pedacos.size(); ++i) campos_[i]->SetValor(aparar(pedacos[i + 1]));
  } else if (s == 0 && e > 0) {
    for (size_t i = 0; i < total; ++i) campos_[i]->SetValor(i + 1 < pedacos.size() ? aparar(pedacos[i + 1]) : "");
  }
}

void TReg::LerLinha(const std::string& linha) {
  if (!separar_) return;
  TPedacos pedacos = SepararLinha(linha);
  if (pedacos.empty()) return;
  int32_t linhaAtual = numeroLinha_;
  CarregarCampos(std::move(pedacos), linhaAtual);
}

TCampo* TReg::GetCampo(int32_t indice) const {
  int64_t posicao = indice >= kPrimeiroExtra ? int64_t{quantidadeCampos_} + (indice - kPrimeiroExtra) : indice;
  if (posicao < 0 || posicao >= static_cast<int64_t>(campos_.size())) throw EListError(indice);
  return campos_[static_cast<size_t>(posicao)].get();
}

int32_t TReg::GetIND_OPER() { return indOper_; }

void TReg::SetErro(bool erro) {
  if (!erro)
    for (auto& c : campos_) c->SetErro(false);
  erro_ = erro;
}

bool TReg::CampoObrigatorio(int32_t indice) {
  int32_t p = GetCampo(indice)->GetObrigatoriedade();
  switch (GetIND_OPER()) {
    case 0: return p == 0 || p == 1;
    case 1: return p == 0 || p == 2;
    case 2: return p == 0 || p == 1 || p == 2;
    default: return false;
  }
}

void TReg::AdicionarMensagem(TListaMensagens& mensagens, int32_t tipo, const std::string& texto,
                             const TCampo* campo) const {
  mensagens.push_back(std::make_unique<TMensagemValidacao>(tipo, codigo_, numeroLinha_, texto,
                                                           campo ? campo->GetNome() : std::string(),
                                                           campo ? campo->GetNumero() : 0));
}

void TReg::AdicionarReferencia(TStringList* lista, int32_t posicao) const {
  if (lista) lista->Add(GetCampo(posicao)->GetValor());
}

void TReg::AdicionarErro(TListaMensagens& mensagens, const std::string& texto, const TCampo* campo) {
  AdicionarMensagem(mensagens, TMensagemValidacao::kTipoErro, texto, campo);
  erro_ = true;
}

void TReg::Validar(TListaMensagens& mensagens) {
  if (codigo_ == kCodigoDesconhecido) {
    erro_ = true;
    return;
  }
  TListaMensagens proprias;
  for (size_t i = 0; i < campos_.size(); ++i) {
    TCampo& campo = *campos_[i];
    if (CampoObrigatorio(static_cast<int32_t>(i)) && campo.GetValor().empty()) {
      AdicionarErro(proprias, "É requerido.", &campo);
      campo.SetErro(true);
    }
    const std::string& nome = campo.GetNome();
    if (nome == "PER_APUR" || nome == "PER_ESCRIT" || nome == "PER_APUR_ANT")
      ValidarPeriodoAnterior(&campo, proprias);
    else if (nome == "PER_APU_CRED" || nome == "PR_REC_RET")
      ValidarPeriodoAteArquivo(&campo, proprias);
    campo.Validar(proprias);
    if (campo.GetErro()) erro_ = true;
  }
  CompletarMensagens(proprias);
  for (auto& m : proprias) mensagens.push_back(std::move(m));
}

void TReg::CompletarMensagens(TListaMensagens& mensagens) const {
  for (auto& m : mensagens) {
    if (m->GetLinha() == -1) m->SetLinha(numeroLinha_);
    if (m->GetRegistro() == "----") m->SetRegistro(codigo_);
  }
}

std::string TReg::MontarLinha(bool incluirExtras, bool formatado) {
  std::string linha = "|";
  const size_t s = std::min<size_t>(quantidadeCampos_, campos_.size());
  auto escrever = [&linha, formatado](TCampo& c) {
    bool decimal = c.GetTipo() == TCampo::kTipoDecimal;
    linha += (formatado || decimal ? c.GetValorFormatado() : c.GetValorSemFormatacao()) + "|";
  };
  for (size_t i = 0; i < s; ++i) escrever(*campos_[i]);
  if (formatado || !incluirExtras) return linha;
  for (size_t i = s; i < campos_.size(); ++i) {
    TCampo& c = *campos_[i];
    if (c.GetNome() == "IDE_QV") {
      c.SetValor("_SPED_QV_");
      linha += "_SPED_QV_|";
    } else {
      escrever(c);
    }
  }
  return linha;
}

// Shared checks.

namespace {


int32_t dataInicial(const TPeriodo* p) { return p ? p->DT_INI : 0; }
int32_t dataFinal(const TPeriodo* p) { return p ? p->DT_FIM : 0; }

}  // namespace

std::string TReg::NomeClasse() const {
  const char* bruto = typeid(*this).name();
  int estado = 0;
  char* nome = abi::__cxa_demangle(bruto, nullptr, nullptr, &estado);
  std::string r = estado == 0 && nome ? nome : bruto;
  std::free(nome);
  return r;
}

void TReg::ValidarDataFimPeriodo(TCampo* campo, TListaMensagens& mensagens) {
  if (campo->GetValorInteiro() > dataFinal(periodo_)) {
    AdicionarErro(mensagens, "Deve possuir data menor ou igual a data final do registro '0000'.", campo);
    campo->SetErro(true);
  }
}

void TReg::ValidarDataNoPeriodo(TCampo* campo, TListaMensagens& mensagens) {
  int32_t x = campo->GetValorInteiro();
  if (x < dataInicial(periodo_) || x > dataFinal(periodo_)) {
    AdicionarErro(mensagens, "Deve possuir dentro do período descrito no registro '0000'.", campo);
    campo->SetErro(true);
  }
}

void TReg::ValidarPeriodoAnterior(TCampo* campo, TListaMensagens& mensagens) {
  if (campo->GetValorInteiro() >= dataInicial(periodo_) / 100) {
    AdicionarErro(mensagens, "Deve possuir data anterior ao período contemplado no registro '0000'.", campo);
    campo->SetErro(true);
  }
}

void TReg::ValidarPeriodoAteArquivo(TCampo* campo, TListaMensagens& mensagens) {
  if (campo->GetValorInteiro() > dataInicial(periodo_) / 100) {
    AdicionarErro(mensagens, "Deve possuir data igual ou anterior ao período contemplado no arquivo.", campo);
    campo->SetErro(true);
  }
}

void TReg::ValidarDataPosterior(TCampo* anterior, TCampo* posterior, TListaMensagens& mensagens) {
  int32_t x = anterior->GetValorInteiro();
  int32_t y = posterior->GetValorInteiro();
  if (y < x && y > 0) {
    AdicionarErro(mensagens,
                  "Deve possuir data posterior ou igual a data do campo " + std::to_string(anterior->GetNumero()) +
                      " - " + anterior->GetNome() + ".",
                  posterior);
    posterior->SetErro(true);
    anterior->SetErro(true);
  }
}

void TReg::ValidarDatasNoPeriodo(TCampo* primeiro, TCampo* segundo, TListaMensagens& mensagens) {
  auto fora = [this](int32_t v) { return v < dataInicial(periodo_) || v > dataFinal(periodo_); };
  if (fora(primeiro->GetValorInteiro()) && fora(segundo->GetValorInteiro())) {
    AdicionarErro(mensagens,
                  "Pelo menos um dos dois campos data (" + std::to_string(primeiro->GetNumero()) + " - " +
                      primeiro->GetNome() + " e " + std::to_string(segundo->GetNumero()) + " - " +
                      segundo->GetNome() + ") deve possuir data dentro do período descrito no registro '0000'.");
    segundo->SetErro(true);
    primeiro->SetErro(true);
  }
}

bool TReg::ValidarValorPositivo(int32_t indice, TListaMensagens& mensagens) {
  TCampo* campo = GetCampo(indice);
  const std::string& valor = campo->GetValor();
  size_t virgula = valor.find(',');
  std::string inteira = virgula == std::string::npos ? valor : valor.substr(0, virgula);
  std::string decimal = virgula == std::string::npos ? valor : valor.substr(virgula + 1);
  if (lerInteiro64Saturado(inteira) <= 0 && lerInteiro64Saturado(decimal) <= 0) {
    AdicionarMensagem(mensagens, TMensagemValidacao::kTipoErro, "Deve possuir valor maior que '0' (zero).", campo);
    return true;
  }
  return false;
}

namespace {

TCampo* campoDecimal(TReg& r, int32_t indice, const char* parametro) {
  TCampo* c = r.GetCampo(indice);
  if (c->GetTipo() != TCampo::kTipoDecimal)
    throw Exception(std::string("O campo referente ao parâmentro '") + parametro +
                    "' informado no método Concomitancia da classe " + r.NomeClasse() + " não é do tipo double.");
  return c;
}

}  // namespace

void TReg::Concomitancia(TListaMensagens& mensagens, int32_t IndiceCampo1, int32_t IndiceCampo2) {
  TCampo* c1 = campoDecimal(*this, IndiceCampo1, "IndiceCampo1");
  TCampo* c2 = campoDecimal(*this, IndiceCampo2, "IndiceCampo2");
  double a = c1->GetValorDouble();
  double b = c2->GetValorDouble();
  if ((a > kToleranciaValor && b < kToleranciaValor) || (b > kToleranciaValor && a < kToleranciaValor))
    AdicionarMensagem(mensagens, TMensagemValidacao::kTipoErro,
                      "Quando for informado valor no campo '" + c1->GetRotulo() +
                          "', é necessário informar também, um valor no campo '" + c2->GetRotulo() +
                          "' ou vice-versa.",
                      c1);
}

void TReg::Concomitancia(TListaMensagens& mensagens, int32_t IndMultiplicando, int32_t IndMultiplicador,
                         int32_t IndResultado) {
  TCampo* cm = campoDecimal(*this, IndMultiplicando, "IndMultiplicando");
  TCampo* cd = campoDecimal(*this, IndMultiplicador, "IndMultiplicador");
  TCampo* cr = campoDecimal(*this, IndResultado, "IndResultado");
  double m = cm->GetValorDouble();
  double d = cd->GetValorDouble();
  double r = cr->GetValorDouble();
  auto texto = [](TCampo* x, TCampo* y, TCampo* falta) {
    return "Quando forem informados valores nos campos " + x->GetRotulo() + " e " + y->GetRotulo() +
           ", é necessário informar também, um valor no campo " + falta->GetRotulo() + " ou vice-versa.";
  };
  if (m > kToleranciaValor && d > kToleranciaValor && r < kToleranciaValor)
    AdicionarMensagem(mensagens, TMensagemValidacao::kTipoErro, texto(cm, cd, cr));
  else if (m > kToleranciaValor && d < kToleranciaValor && r > kToleranciaValor)
    AdicionarMensagem(mensagens, TMensagemValidacao::kTipoErro, texto(cm, cr, cd));
  else if (m < kToleranciaValor && d > kToleranciaValor && r > kToleranciaValor)
    AdicionarMensagem(mensagens, TMensagemValidacao::kTipoErro, texto(cd, cr, cm));
}

void TReg::ValidarCST(TListaMensagens& mensagens, int32_t valor1, int32_t valor2, int32_t valor3, int32_t cst) {
  TCampo* v1 = GetCampo(valor1);
  TCampo* v2 = GetCampo(valor2);
  TCampo* v3 = GetCampo(valor3);
  TCampo* s = GetCampo(cst);
  std::string codigo = completarComZeros(std::to_string(s->GetValorInteiro()), 3);
  std::string origem = codigo.substr(0, 1);
  std::string situacao = codigo.substr(1, 2);
  if (origem != "0" && origem != "1" && origem != "2") return;
  double a = v1->GetValorDouble(), b = v2->GetValorDouble(), c = v3->GetValorDouble();
  const char* regra = nullptr;
  if (situacao == "00" || situacao == "10") {
    if (b < kToleranciaValor || a < kToleranciaValor || c < kToleranciaValor) regra = ", devem possuir valor quando o CST for igual a ";
  } else if (situacao == "40" || situacao == "41" || situacao == "50" || situacao == "60") {
    if (b > kToleranciaValor || a > kToleranciaValor || c > kToleranciaValor) regra = ", não devem possuir valor quando o CST for igual a ";
  }
  if (!regra) return;
  AdicionarErro(mensagens, "Os campos " + v2->GetRotulo() + ", " + v1->GetRotulo() + ", " + v3->GetRotulo() +
                               regra + situacao + " no campo " + s->GetRotulo() + " registro " + GetCodigoRegistro() +
                               ".");
  s->SetErro(true);
}

void TReg::ValidarCalculo(TListaMensagens& mensagens, int32_t fatorA, int32_t fatorB, int32_t resultado,
                          double aliquota) {
  TCampo* a = GetCampo(fatorA);
  TCampo* b = GetCampo(fatorB);
  TCampo* r = GetCampo(resultado);
  double esperado = a->GetValorDouble() * b->GetValorDouble() / 100;
  double diferenca = std::fabs(esperado - r->GetValorDouble());
  if (diferenca <= kToleranciaValor) return;
  std::string texto = "O campo " + r->GetRotulo() + " possui valor que não fecha com o cálculo dos campos " +
                      a->GetRotulo() + " x " + b->GetRotulo() + " registro " + GetCodigoRegistro() + ".";
  if (aliquota < kToleranciaValor && diferenca > 0.0299) {
    AdicionarErro(mensagens, texto);
    r->SetErro(true);
  } else {
    AdicionarMensagem(mensagens, TMensagemValidacao::kTipoAdvertencia, texto);
  }
}

void TReg::ValidarIgualdade(TListaMensagens& mensagens, int32_t campoA, int32_t campoB) {
  TCampo* a = GetCampo(campoA);
  TCampo* b = GetCampo(campoB);
  if (a->GetValorInteiro() == b->GetValorInteiro()) return;
  AdicionarErro(mensagens,
                "Valor informado no campo " + b->GetRotulo() + "deve ser igual ao valor do campo " + a->GetRotulo() +
                    ".",
                b);
  a->SetErro(true);
  b->SetErro(true);
}

std::string TReg::DescricaoSituacao(int32_t situacao) {
  switch (situacao) {
    case 2: return "'02' (Documento cancelado)";
    case 3: return "'03' (Escrituração extemporânea de documento cancelado)";
    case 4: return "'04' (NF-e ou CT-e - denegado)";
    case 5: return "'05' (NF-e ou CT-e - Numeração inutilizada)";
    default: return std::string();
  }
}

std::string TReg::DescricaoSituacaoCancelada(int32_t situacao) {
  return situacao == 2 || situacao == 3 ? DescricaoSituacao(situacao) : std::string();
}

bool TReg::CampoIdentificacaoDocumento(const std::string& nome) {
  static constexpr const char* kIdentificacao[] = {"REG", "IND_OPER", "IND_EMIT", "COD_MOD", "COD_SIT", "SER", "NUM_DOC"};
  for (const char* n : kIdentificacao)
    if (nome == n) return true;
  return false;
}

std::string TReg::DescricaoSituacaoCanceladaTexto(const std::string& situacao) {
  if (situacao == "02") return DescricaoSituacaoCancelada(2);
  if (situacao == "03") return DescricaoSituacaoCancelada(3);
  return std::string();
}

void TReg::ValidarCamposSituacao(TListaMensagens& mensagens, const std::string& descricao,
                                 const std::function<bool(const TCampo&)>& permitido) {
  const std::string texto = "Não deve conter informações se o código de situação igual a '" + descricao + "'.";
  for (auto& c : campos_) {
    // IDE_QV always holds the layout's mark, never information of the document.
    if (c->GetNome() == "IDE_QV" || permitido(*c) || c->GetValorFormatado().empty()) continue;
    AdicionarErro(mensagens, texto, c.get());
    c->SetErro(true);
  }
}
