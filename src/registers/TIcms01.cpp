// The block 0 registers: their layouts as data, the period written by the
// opening register, the unit references of items and conversion factors, and
// the entity and participant rules.
#include "TIcms01.h"

#include <iterator>

#include "Numeros1.h"

namespace {

// number, name, kind, decimal places, min, max, obligation, domain, referenced
// register, reference flag, description
const TDescritorCampo kCampos0000[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Texto fixo contendo 0000."},
    {2, "COD_VER", TTipoCampo::Int, 0, 3, 3, 0, 0, "", 0, "Código da versão do leiaute conforme a tabela indicada no Ato COTEPE."},
    {3, "COD_FIN", TTipoCampo::Alfa, 0, 1, 1, 0, 1, "", 0, "Código da finalidade do arquivo:|0 - Remessa do arquivo original.|1 - Remessa do arquivo substituto."},
    {4, "DT_INI", TTipoCampo::Data, 0, 8, 8, 0, 0, "", 0, "Data inicial das informações contidas no arquivo."},
    {5, "DT_FIM", TTipoCampo::Data, 0, 8, 8, 0, 0, "", 0, "Data final das informações contidas no arquivo."},
    {6, "NOME", TTipoCampo::Alfa, 0, 1, 100, 0, 0, "", 0, "Nome empresarial da entidade."},
    {7, "CNPJ", TTipoCampo::Cnpj, 0, 14, 14, 3, 0, "", 0, "Número de inscrição da entidade no CNPJ."},
    {8, "CPF", TTipoCampo::Cpf, 0, 11, 11, 3, 0, "", 0, "Número de inscrição da entidade no CPF."},
    {9, "UF", TTipoCampo::Uf, 0, 2, 2, 0, 59, "", 0, "Sigla da unidade da federação da entidade."},
    {10, "IE", TTipoCampo::Ie, 0, 5, 14, 0, 0, "", 0, "Inscrição Estadual da entidade."},
    {11, "COD_MUN", TTipoCampo::Int, 0, 7, 7, 0, 0, "", 0, "Código do município do domicílio fiscal da entidade, conforme a tabela IBGE."},
    {12, "IM", TTipoCampo::Alfa, 0, 1, 15, 3, 0, "", 0, "Inscrição Municipal da entidade."},
    {13, "SUFRAMA", TTipoCampo::Alfa, 0, 9, 9, 3, 0, "", 0, "Inscrição da entidade na SUFRAMA."},
    {14, "IND_PERFIL", TTipoCampo::Alfa, 0, 1, 1, 0, 2, "", 0, "Perfil de apresentação do arquivo fiscal.|A – Perfil A.|B – Perfil B.|C – Perfil C."},
    {15, "IND_ATIV", TTipoCampo::Alfa, 0, 1, 1, 0, 1, "", 0, "Indicador de tipo de atividade:|0 – Industrial ou equiparado a industrial. |1 – Outros."},
};

const TDescritorCampo kCampos0150[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Texto fixo contendo 0150."},
    {2, "COD_PART", TTipoCampo::Alfa, 0, 1, 60, 0, 0, "", 0, "Código de identificação do participante no arquivo."},
    {3, "NOME", TTipoCampo::Alfa, 0, 1, 100, 0, 0, "", 0, "Nome pessoal ou empresarial do participante"},
    {4, "COD_PAIS", TTipoCampo::Int, 0, 1, 5, 0, 0, "", 0, "Código do país do participante, conforme a tabela indicada no item 3.2.1."},
    {5, "CNPJ", TTipoCampo::Cnpj, 0, 14, 14, 3, 0, "", 0, "Número de CNPJ do participante."},
    {6, "CPF", TTipoCampo::Cpf, 0, 11, 11, 3, 0, "", 0, "Número de CPF do participante."},
    {7, "IE", TTipoCampo::Ie, 0, 5, 14, 3, 0, "", 0, "Inscrição Estadual do participante."},
    {8, "COD_MUN", TTipoCampo::Int, 0, 7, 7, 3, 0, "", 0, "Código do município, conforme a tabela IBGE."},
    {9, "SUFRAMA", TTipoCampo::Alfa, 0, 9, 9, 3, 0, "", 0, "Número de inscrição do participante na SUFRAMA."},
    {10, "END", TTipoCampo::Alfa, 0, 1, 60, 0, 0, "", 0, "Logradouro e endereço do imóvel."},
    {11, "NUM", TTipoCampo::Alfa, 0, 1, 10, 3, 0, "", 0, "Número do imóvel."},
    {12, "COMPL", TTipoCampo::Alfa, 0, 1, 60, 3, 0, "", 0, "Dados complementares do endereço."},
    {13, "BAIRRO", TTipoCampo::Alfa, 0, 1, 60, 3, 0, "", 0, "Bairro em que o imóvel está situado."},
};

const TDescritorCampo kCampos0190[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Texto fixo contendo 0190."},
    {2, "UNID", TTipoCampo::Alfa, 0, 1, 6, 0, 0, "", 0, "Código da unidade de medida."},
    {3, "DESCR", TTipoCampo::Alfa, 0, 1, 50, 0, 0, "", 0, "Descrição da unidade de medida."},
};

const TDescritorCampo kCampos0200[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Texto fixo contendo 0200."},
    {2, "COD_ITEM", TTipoCampo::Alfa, 0, 1, 50, 0, 0, "", 0, "Codigo do item."},
    {3, "DESCR_ITEM", TTipoCampo::Alfa, 0, 1, 101, 0, 0, "", 0, "Descrição do item."},
    {4, "COD_BARRA", TTipoCampo::Alfa, 0, 1, 20, 3, 0, "", 0, "Representação alfanumérico do código de barra do produto, se houver."},
    {5, "COD_ANT", TTipoCampo::Alfa, 0, 1, 20, 3, 0, "", 0, "Código anterior do item com relação à última informação apresentada."},
    {6, "UNID_INV", TTipoCampo::Alfa, 0, 1, 6, 0, 0, "0190", 2, "Unidade de medida utilizada na quantificação de estoques."},
    {7, "TIPO_ITEM", TTipoCampo::Int, 0, 2, 2, 0, 3, "", 0, "Tipo do item – Atividades Industriais, Comerciais e Serviços:|00 – Mercadoria para Revenda.|01 – Matéria-Prima.|02 – Embalagem.|03 – Produto em Processo.|04 – Produto Acabado.|05 – Subproduto.|06 – Produto Intermediário.|07 – Material de Uso e Consumo.|08 – Ativo Imobilizado.|09 – Serviços.|10 – Outros insumos.|99 – Outras."},
    {8, "COD_NCM", TTipoCampo::Alfa, 0, 8, 8, 3, 0, "", 0, "Código da Nomenclatura Comum do Mercosul."},
    {9, "EX_IPI", TTipoCampo::Alfa, 0, 1, 3, 3, 0, "", 0, "Código EX, conforme a TIPI."},
    {10, "COD_GEN", TTipoCampo::Alfa, 0, 2, 2, 3, 0, "", 0, "Código do gênero do item, conforme a Tabela 4.2.1."},
    {11, "COD_LIST", TTipoCampo::Alfa, 0, 1, 5, 3, 0, "", 0, "Código do serviço conforme lista do Anexo I da Lei Complementar Federal nº 116/03."},
    {12, "ALIQ_ICMS", TTipoCampo::Double, 2, 2, 6, 3, 0, "", 0, "Alíquota de ICMS aplicável ao item nas operações internas."},
    {13, "CEST", TTipoCampo::Int, 0, 7, 7, 3, 0, "", 0, "Código Especificador da Substituição Tributária."},
};

const TDescritorCampo kCampos0206[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Texto fixo contendo 0206."},
    {2, "COD_COMB", TTipoCampo::Alfa, 0, 1, 15, 0, 0, "", 0, "Código do combustível, conforme tabela publicada pela ANP."},
};

const TDescritorCampo kCampos0220[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Texto fixo contendo 0220."},
    {2, "UNID_CONV", TTipoCampo::Alfa, 0, 1, 6, 0, 0, "0190", 2, "Unidade comercial a ser convertida na unidade de estoque, referida no registro 0200."},
    {3, "FAT_CONV", TTipoCampo::Double, 6, 1, 20, 0, 0, "", 0, "Fator de conversão: fator utilizado para converter (multiplicar) a unidade a ser convertida na unidade adotada no inventário."},
    {4, "COD_BARRA", TTipoCampo::Alfa, 0, 1, 20, 3, 0, "", 0, "Representação alfanumérico do código de barra do produto, se houver."},
};

const TDescritorCampo kCampos0400[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Texto fixo contendo 0400."},
    {2, "COD_NAT", TTipoCampo::Alfa, 0, 1, 10, 0, 0, "", 0, "Código da natureza da operação/prestação."},
    {3, "DESCR_NAT", TTipoCampo::Alfa, 0, 1, 255, 0, 0, "", 0, "Descrição da natureza da operação/prestação."},
};

const TDescritorCampo kCampos0450[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Texto fixo contendo 0450."},
    {2, "COD_INF", TTipoCampo::Alfa, 0, 1, 6, 0, 0, "", 0, "Código da informação complementar do documento fiscal."},
    {3, "TXT", TTipoCampo::Alfa, 0, 1, 255, 0, 0, "", 0, "Texto livre da informação complementar existente no documento fiscal, inclusive espécie de normas legais, poder normativo, número, capitulação, data e demais referências pertinentes com indicação referentes ao tributo."},
};

const TDescritorCampo kCampos0460[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Texto fixo contendo 0460."},
    {2, "COD_OBS", TTipoCampo::Alfa, 0, 1, 6, 0, 0, "", 0, "Código da Observação do lançamento fiscal."},
    {3, "TXT", TTipoCampo::Alfa, 0, 1, 255, 0, 0, "", 0, "Descrição da observação vinculada ao lançamento fiscal."},
};

}  // namespace

const TCabecalhoRegistro TIcms0000::kCabecalho = {"0000", 1, 1, "0", "", 15, "Abertura de arquivo digital e identificação da entidade."};
const TCabecalhoRegistro TIcms0150::kCabecalho = {"0150", 6, 3, "0", "0001", 13, "Tabela de cadastro do participante."};
const TCabecalhoRegistro TIcms0190::kCabecalho = {"0190", 8, 3, "0", "0001", 3, "Identificação das unidades de medida."};
const TCabecalhoRegistro TIcms0200::kCabecalho = {"0200", 9, 3, "0", "0001", 13, "Tabela de identificação do item (produto e serviços)."};
const TCabecalhoRegistro TIcms0206::kCabecalho = {"0206", 11, 4, "0", "0200", 2, "Código de produto conforme tabela públicada pela ANP (Combustíveis)."};
const TCabecalhoRegistro TIcms0220::kCabecalho = {"0220", 12, 4, "0", "0200", 4, "Fatores de conversão de unidades."};
const TCabecalhoRegistro TIcms0400::kCabecalho = {"0400", 15, 3, "0", "0001", 3, "Tabela de natureza da operação/prestação."};
const TCabecalhoRegistro TIcms0450::kCabecalho = {"0450", 16, 3, "0", "0001", 3, "Tabela de informação complementar do documento fiscal."};
const TCabecalhoRegistro TIcms0460::kCabecalho = {"0460", 17, 3, "0", "0001", 3, "Tabela de observações do lançamento fiscal."};

// 0000

TIcms0000::TIcms0000(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCampos0000, std::size(kCampos0000), linha, periodo, numeroLinha) {
  if (periodo != nullptr) {
    periodo->DT_INI = GetCampo(kDT_INI)->GetValorInteiro();
    periodo->DT_FIM = GetCampo(kDT_FIM)->GetValorInteiro();
  }
}

bool TIcms0000::CampoObrigatorio(int32_t indice) {
  if (TReg::CampoObrigatorio(indice)) return true;
  return (indice == kCNPJ || indice == kCPF) && GetCampo(kCNPJ)->GetValor().empty() &&
         GetCampo(kCPF)->GetValor().empty();
}

void TIcms0000::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  TCampo* cnpj = GetCampo(kCNPJ);
  TCampo* cpf = GetCampo(kCPF);
  if (!cnpj->GetValor().empty() && !cpf->GetValor().empty()) {
    AdicionarErro(mensagens, "Apenas um dos campos 7 - CNPJ ou 8 - CPF devem ser preenchidos.");
    cnpj->SetErro(true);
    cpf->SetErro(true);
  }
}

// 0150

TIcms0150::TIcms0150(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCampos0150, std::size(kCampos0150), linha, periodo, numeroLinha) {}

bool TIcms0150::CampoObrigatorio(int32_t indice) {
  if (TReg::CampoObrigatorio(indice)) return true;
  // The country is compared as written here, as a number in Validar.
  const std::string& pais = GetCampo(kCOD_PAIS)->GetValor();
  if (pais != "1058" && pais != "01058") return false;
  if (indice == kCOD_MUN) return true;
  return (indice == kCNPJ || indice == kCPF) && GetCampo(kCNPJ)->GetValor().empty() &&
         GetCampo(kCPF)->GetValor().empty();
}

void TIcms0150::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  TCampo* cnpj = GetCampo(kCNPJ);
  TCampo* cpf = GetCampo(kCPF);
  TCampo* ie = GetCampo(kIE);
  TCampo* municipio = GetCampo(kCOD_MUN);
  const bool brasil = GetCampo(kCOD_PAIS)->GetValorInteiro() == kBrasil;
  const int64_t codigoMunicipio = lerInteiro64Def(municipio->GetValor(), 0);
  const bool temCnpj = !cnpj->GetValor().empty();
  const bool temCpf = !cpf->GetValor().empty();

  if (temCnpj && temCpf) {
    AdicionarErro(mensagens, "Apenas um dos campos 5 - CNPJ ou 6 - CPF devem ser preenchidos.");
    cnpj->SetErro(true);
    cpf->SetErro(true);
  }
  if (!temCnpj && !temCpf && ie->GetValor().empty() && brasil)
    AdicionarMensagem(mensagens, TMensagemValidacao::kTipoErro,
                      "Informe pelo menos um dos campos " + cnpj->GetRotulo() + " - " + cpf->GetRotulo() + " - " +
                          ie->GetRotulo() + ".");
  if (brasil) {
    if (codigoMunicipio == 0) {
      AdicionarErro(mensagens,
                    "Se o campo 4 - COD_PAIS for '01058' ou '1058'(BRASIL) o campo 8 - COD_MUN deve ser preenchido "
                    "com um valor diferente de '0' (zero).",
                    municipio);
      municipio->SetErro(true);
    }
    return;
  }
  if (codigoMunicipio != 9999999 && codigoMunicipio > 0) {
    AdicionarErro(mensagens,
                  "Se o campo 4 - COD_PAIS for diferente de '01058' ou '1058'(diferente de BRASIL) o campo 8 - "
                  "COD_MUN deve ser preenchido com 'vazio' ou '9999999'.",
                  municipio);
    municipio->SetErro(true);
  }
  if (temCnpj || temCpf) {
    AdicionarErro(mensagens,
                  "Se 'COD_PAIS' for diferente de '01058' ou '1058'(diferente de BRASIL) os campos 5 - CNPJ e 6 - CPF "
                  "não devem ser preenchido.");
    cnpj->SetErro(true);
    cpf->SetErro(true);
  }
}

// 0190

TIcms0190::TIcms0190(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCampos0190, std::size(kCampos0190), linha, periodo, numeroLinha) {}

// 0200

TIcms0200::TIcms0200(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
                     TStringList* referencias0190)
    : TReg(kCabecalho, kCampos0200, std::size(kCampos0200), linha, periodo, numeroLinha) {
  AdicionarReferencia(referencias0190, kUNID_INV);
}

// 0206

TIcms0206::TIcms0206(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCampos0206, std::size(kCampos0206), linha, periodo, numeroLinha) {}

// 0220

TIcms0220::TIcms0220(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
                     TStringList* referencias0190)
    : TReg(kCabecalho, kCampos0220, std::size(kCampos0220), linha, periodo, numeroLinha) {
  AdicionarReferencia(referencias0190, kUNID_CONV);
}

void TIcms0220::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  // Reported only: a zero factor does not mark the register.
  ValidarValorPositivo(kFAT_CONV, mensagens);
}

// 0400, 0450, 0460

TIcms0400::TIcms0400(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCampos0400, std::size(kCampos0400), linha, periodo, numeroLinha) {}

TIcms0450::TIcms0450(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCampos0450, std::size(kCampos0450), linha, periodo, numeroLinha) {}

TIcms0460::TIcms0460(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCampos0460, std::size(kCampos0460), linha, periodo, numeroLinha) {}
