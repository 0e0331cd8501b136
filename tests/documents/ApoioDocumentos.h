// Builders of the document tests: a small family file parsed into its
// registers, the fixed lines most tests start from, and the scripted company
// data, bookings, checks and sleeper the documents run against.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Escrituracao1.h"
#include "LinhaRegistro.h"
#include "Numeros1.h"
#include "Relogio1.h"
#include "TArquivoSpedQV1.h"
#include "TColecaoMensagens1.h"

// The lines and the parsed model of one import file; the model keeps a
// pointer to the lines, so both live together.
struct ArquivoCarregado {
  explicit ArquivoCarregado(std::vector<std::string> l) : linhas(std::move(l)) { arquivo.Carregar(linhas); }
  const TListaRegistros& Registros() const { return arquivo.Registros; }
  std::vector<std::string> linhas;
  TArquivoSpedQV arquivo;
};

inline std::string linha0000(const std::string& cnpj = "11222333000181", const std::string& cpf = "",
                             const std::string& idUnico = "ID-1") {
  return "|0000|017|0|01012023|31012023|EMPRESA|" + cnpj + "|" + cpf +
         "|SC|253888050|4205407|||A|1|_SPED_QV_|" + idUnico + "|";
}

inline std::string linha0150(const std::string& codigo, const std::string& cnpj, const std::string& cpf = "") {
  return "|0150|" + codigo + "|Participante " + codigo + "|1058|" + cnpj + "|" + cpf +
         "||4205407||Rua A|10||Centro|_SPED_QV_|||SC|88000000||||||";
}

inline std::string linha0200(const std::string& codigo, const std::string& descricao = "Produto") {
  return "|0200|" + codigo + "|" + descricao + "|7891234567895||UN|00|22021000||||||";
}

// A line of the family layout by field position (REG is 0, 1000 + k the k-th
// extension field, 1000 itself IDE_QV): the standard fields up to campos - 1,
// then the extension fields up to the highest given; the rest empty.
using TCamposLinha = std::map<int32_t, std::string>;
inline std::string montarLinha(const std::string& codigo, int32_t campos, const TCamposLinha& valores) {
  auto valor = [&valores](int32_t n) {
    auto it = valores.find(n);
    return it == valores.end() ? std::string() : it->second;
  };
  std::string linha = "|" + codigo + "|";
  for (int32_t n = 1; n < campos; ++n) linha += valor(n) + "|";
  int32_t ultimo = valores.empty() ? 0 : valores.rbegin()->first;
  for (int32_t n = 1000; n <= ultimo; ++n) linha += (n == 1000 ? std::string("_SPED_QV_") : valor(n)) + "|";
  return linha;
}
inline TCamposLinha juntarCampos(TCamposLinha base, const TCamposLinha& mudancas) {
  for (const auto& [n, v] : mudancas) base[n] = v;
  return base;
}

// Named values with changes: a name given again takes its new value, a new one is added.
inline TValoresLinha comValores(TValoresLinha base, const TValoresLinha& mudancas) {
  for (const auto& [nome, valor] : mudancas) {
    bool trocado = false;
    for (auto& atual : base)
      if (atual.first == nome) {
        atual.second = valor;
        trocado = true;
      }
    if (!trocado) base.emplace_back(nome, valor);
  }
  return base;
}

// The company data a document reads, as a test sets it.
class DadosDocumentoFalso : public IDadosDocumento {
 public:
  uint32_t GetOpcaoInterligacao() const override { return opcao; }
  bool GetEmpresaIpi() const override { return ipi; }
  std::string GetCodigoIbgeMunicipioEmpresa() const override { return ibgeEmpresa; }
  std::string ObterCodigoMunicipioSecundario(const std::string& ibge) const override {
    auto it = municipios.find(ibge);
    return it == municipios.end() ? std::string() : it->second;
  }
  std::string ObterCodigoMunicipio(const std::string& ibge) const override {
    auto it = codigosMunicipio.find(ibge);
    return it == codigosMunicipio.end() ? std::string() : it->second;
  }
  bool CarregaHistorico(int32_t codigo) override {
    historicosPedidos.push_back(codigo);
    return historicoDisponivel;
  }
  bool TabelaInacessivel() const override { return false; }
  int32_t GetPeriodo() const override { return lerInteiroInicial32(periodo); }
  void SetPeriodo(const std::string& p) override { periodo = p; }
  bool GetEmpresaSimplesNacional() const override { return simplesNacional; }
  std::string GetSistemaOrigem() const override { return sistemaOrigem; }
  bool ExisteAjusteIcms(const std::string& codigo) const override { return ajustesIcms.count(codigo) > 0; }

  uint32_t opcao = 0;
  bool ipi = false;
  std::string ibgeEmpresa;
  std::map<std::string, std::string> municipios;  // secondary codes
  std::map<std::string, std::string> codigosMunicipio;
  bool historicoDisponivel = true;
  std::vector<int32_t> historicosPedidos;
  std::string periodo;
  bool simplesNacional = false;
  std::string sistemaOrigem = "QV";
  std::set<std::string> ajustesIcms;
};

// The bookings and the checks, as a test scripts them: every call is noted in
// order in the shared log; installs itself while it lives.
class FabricaFalsa : public IFabricaEscrituracao {
 public:
  struct Lancamento : ILancamento {
    Lancamento(FabricaFalsa& f) : fabrica(f) {}
    bool AbrirArquivos() override {
      fabrica.eventos.push_back("AbrirArquivos");
      return fabrica.abre;
    }
    int32_t Lancar() override {
      fabrica.eventos.push_back("Lancar");
      if (fabrica.lancarLanca) throw Exception("falha no lançamento");
      if (fabrica.mensagemLancamento && fabrica.mensagens)
        fabrica.mensagens->AdicionaMensagem(1, "Lançamento conferido não pode ser alterado.", true);
      return fabrica.resultadoLancar;
    }
    void FecharArquivos() override { fabrica.eventos.push_back("FecharArquivos"); }
    ~Lancamento() override { fabrica.eventos.push_back("Liberar"); }
    FabricaFalsa& fabrica;
  };
  struct Validacoes : IValidacoes {
    Validacoes(FabricaFalsa& f, TColecaoMensagens* m) : fabrica(f), mensagens(m) {}
    void Valida(TDocumento&) override {
      fabrica.eventos.push_back("Valida");
      for (const auto& erro : fabrica.errosValidacao) mensagens->AdicionaMensagem(1, erro, true);
    }
    FabricaFalsa& fabrica;
    TColecaoMensagens* mensagens;
  };

  explicit FabricaFalsa(TColecaoMensagens* m = nullptr) : mensagens(m) { definirFabricaEscrituracao(this); }
  ~FabricaFalsa() override { definirFabricaEscrituracao(nullptr); }
  std::unique_ptr<ILancamento> CriarLancamento(TDocumento&, TTipoLancamento t) override {
    eventos.push_back("CriarLancamento");
    tipos.push_back(t);
    return std::make_unique<Lancamento>(*this);
  }
  std::unique_ptr<ILancamento> CriarLancamentoInventario(TInventario& i) override {
    eventos.push_back("CriarLancamentoInventario");
    inventario = &i;
    return std::make_unique<Lancamento>(*this);
  }
  std::unique_ptr<IValidacoes> CriarValidacoes(TColecaoMensagens* m, TDadosBase*) override {
    return std::make_unique<Validacoes>(*this, m);
  }

  TColecaoMensagens* mensagens;
  bool abre = true;
  int32_t resultadoLancar = 1;
  bool mensagemLancamento = false;
  bool lancarLanca = false;
  std::vector<std::string> errosValidacao;
  std::vector<std::string> eventos;
  std::vector<TTipoLancamento> tipos;
  TInventario* inventario = nullptr;
};

// A sleeper that only notes the pauses; installs itself while it lives.
class SonoGravado : public ISono {
 public:
  SonoGravado() { ambienteSistema().SetSono(this); }
  ~SonoGravado() override { ambienteSistema().SetSono(nullptr); }
  void Dormir(int milissegundos) override { pausas.push_back(milissegundos); }
  std::vector<int> pausas;
};

// A parsed file, its message collection (whose list is emptied before the
// collection goes, so tests deliver nothing) and the company data a document
// reads; Ler builds a document over them and reads it as Processa does.
struct CenarioDocumento {
  explicit CenarioDocumento(std::vector<std::string> linhas) : arquivo(std::move(linhas)) {
    mensagens.SetMensagens(lista);
  }
  ~CenarioDocumento() { lista.clear(); }
  template <class D>
  std::unique_ptr<D> Criar() {
    auto documento = std::make_unique<D>(arquivo.Registros(), &mensagens, nullptr);
    documento->SetDadosDocumento(&dados);
    return documento;
  }
  template <class D>
  std::unique_ptr<D> Ler() {
    auto documento = Criar<D>();
    documento->Inicializar();
    documento->LerRegistros();
    documento->CalcularIpi();
    return documento;
  }
  std::vector<std::string> Mensagens() const {
    std::vector<std::string> r;
    for (const auto& m : lista) r.push_back(std::to_string(m->GetTipo()) + " " + m->GetMensagem());
    return r;
  }

  ArquivoCarregado arquivo;
  TListaMensagens lista;
  TColecaoMensagens mensagens;
  DadosDocumentoFalso dados;
};
