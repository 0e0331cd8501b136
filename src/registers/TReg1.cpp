#include "TReg1.h"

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

void TReg::AdicionarErro(TListaMensagens& mensagens, const std::string& texto, const TCampo* campo) {
  mensagens.push_back(std::make_unique<TMensagemValidacao>(TMensagemValidacao::kTipoErro, codigo_, numeroLinha_,
                                                           texto, campo ? campo->GetNome() : std::string(),
                                                           campo ? campo->GetNumero() : 0));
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
