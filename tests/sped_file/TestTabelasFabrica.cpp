// Both factory tables against the layouts of their classes: every register the
// factories build carries its layout's header, field count, field numbering
// and names, and appends exactly the fields of its layout's reference-list
// column to the lists of their cadastres.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "LinhaRegistro.h"
#include "TArquivoIcms1.h"
#include "TArquivoSpedQV1.h"

namespace {

// A distinct value for every field that feeds a reference list.
TValoresLinha valoresReferencia(const TLeiauteRegistro& l, std::map<std::string, std::set<std::string>>& esperado) {
  TValoresLinha valores;
  auto marcar = [&](const TDescritorCampo& c) {
    if (std::string_view(c.listaReferencias).empty()) return;
    const std::string numero = std::to_string(c.numero);
    std::string valor = "R" + numero;
    valores.push_back({c.nome, valor});
    esperado[c.listaReferencias].insert(valor);
  };
  for (const auto& c : l.campos) marcar(c);
  for (const auto& c : l.extras) marcar(c);
  return valores;
}

std::set<std::string> conteudo(const TStringList* lista) {
  std::set<std::string> r;
  for (int i = 0; lista && i < lista->Count(); ++i) r.insert(lista->Strings(i));
  return r;
}

void conferir(TArquivoIcms& arquivo, const std::string& codigo, const TLeiauteRegistro& l) {
  SCOPED_TRACE(codigo);
  const TCabecalhoRegistro& c = l.cabecalho;
  // Header and field count.
  EXPECT_EQ(c.quantidadeCampos, l.campos.size());
  std::map<std::string, std::set<std::string>> esperado;
  std::unique_ptr<TReg> r = arquivo.CriarRegistro(codigo, linha(l, valoresReferencia(l, esperado)), 5);
  EXPECT_EQ(r->GetCodigoRegistro(), c.codigo);
  EXPECT_EQ(r->GetOrdinal(), c.ordinal);
  EXPECT_EQ(r->GetNivel(), c.nivel);
  EXPECT_EQ(r->GetBloco(), c.bloco);
  EXPECT_EQ(r->GetRegistroPai(), c.pai);
  EXPECT_EQ(r->GetDescricao(), c.descricao);
  EXPECT_EQ(r->GetNumeroLinha(), 5);
  ASSERT_EQ(r->GetQuantidadeCampos(), l.campos.size());
  ASSERT_EQ(r->GetQuantidadeCamposExtras(), l.extras.size());
  ASSERT_EQ(r->GetQuantidadeCamposLista(), l.campos.size() + l.extras.size());
  // Numbering: standard fields 1..n; extension fields from 1000 on, or, for a
  // register of extension fields only, rising from 1.
  ASSERT_FALSE(l.campos.empty() && l.extras.empty());
  EXPECT_STREQ((l.campos.empty() ? l.extras : l.campos)[0].nome, "REG");
  for (size_t i = 0; i < l.campos.size(); ++i) {
    EXPECT_EQ(l.campos[i].numero, static_cast<int32_t>(i + 1)) << l.campos[i].nome;
    EXPECT_EQ(r->GetCampo(static_cast<int32_t>(i))->GetNome(), l.campos[i].nome);
  }
  for (size_t k = 0; k < l.extras.size(); ++k) {
    const TDescritorCampo& d = l.extras[k];
    if (!l.campos.empty()) {
      EXPECT_EQ(d.numero, static_cast<int32_t>(TReg::kPrimeiroExtra + k)) << d.nome;
    } else if (k > 0) {
      EXPECT_GT(d.numero, l.extras[k - 1].numero) << d.nome;
    }
    TCampo* campo = r->GetCampo(static_cast<int32_t>(TReg::kPrimeiroExtra + k));
    EXPECT_EQ(campo->GetNome(), d.nome);
    EXPECT_EQ(campo->GetNumero(), d.numero);
  }
  // A field that refers to a cadastre feeds that cadastre's list.
  for (const auto* campos : {&l.campos, &l.extras})
    for (const auto& d : *campos)
      if (d.referencia > 0) {
        EXPECT_STREQ(d.listaReferencias, d.referenciado) << d.nome;
      }
  // The reference lists: exactly the values of the column's fields.
  for (const char* cadastro : {"0150", "0190", "0200", "0400", "0450", "0460"})
    EXPECT_EQ(conteudo(arquivo.GetReferencias(cadastro)), esperado[cadastro]) << cadastro;
}

TEST(TabelasFabrica, CadaRegistroEfdConcordaComSeuLeiaute) {
  for (const auto& f : TArquivoIcms::TabelaFabrica()) {
    TArquivoIcms arquivo;
    conferir(arquivo, f.cabecalho->codigo, *f.leiaute);
  }
}

TEST(TabelasFabrica, CadaRegistroDaFamiliaConcordaComSeuLeiaute) {
  for (const auto& f : tabelaFabricaSpedQV()) {
    TArquivoSpedQV arquivo;
    conferir(arquivo, f.codigo, *f.leiaute);
  }
}

}  // namespace
