// The block 0 registers: the opening register with the file's period and the
// declaring entity, and the cadastres the documents refer to (participants,
// units, items with fuel code and conversion factors, operation natures,
// complementary information and observation texts).
#pragma once

#include <cstdint>
#include <string>

#include "Classes1.h"
#include "Periodo1.h"
#include "TReg1.h"

// Layouts, in field order.

inline constexpr TDescritorCampo kCampos0000[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo 0000."),
    inteiro(2, "COD_VER", 3, 3, Sempre, "Código da versão do leiaute conforme a tabela indicada no Ato COTEPE."),
    texto(3, "COD_FIN", 1, 1, Sempre, dominio(1),
        "Código da finalidade do arquivo:|0 - Remessa do arquivo original.|1 - Remessa do arquivo substituto."),
    data(4, "DT_INI", 8, 8, Sempre, "Data inicial das informações contidas no arquivo."),
    data(5, "DT_FIM", 8, 8, Sempre, "Data final das informações contidas no arquivo."),
    texto(6, "NOME", 1, 100, Sempre, "Nome empresarial da entidade."),
    cnpj(7, "CNPJ", 14, 14, Opcional, "Número de inscrição da entidade no CNPJ."),
    cpf(8, "CPF", 11, 11, Opcional, "Número de inscrição da entidade no CPF."),
    uf(9, "UF", Sempre, "Sigla da unidade da federação da entidade."),
    ie(10, "IE", 5, 14, Sempre, "Inscrição Estadual da entidade."),
    inteiro(11, "COD_MUN", 7, 7, Sempre,
        "Código do município do domicílio fiscal da entidade, conforme a tabela IBGE."),
    texto(12, "IM", 1, 15, Opcional, "Inscrição Municipal da entidade."),
    texto(13, "SUFRAMA", 9, 9, Opcional, "Inscrição da entidade na SUFRAMA."),
    texto(14, "IND_PERFIL", 1, 1, Sempre, dominio(2),
        "Perfil de apresentação do arquivo fiscal.|A – Perfil A.|B – Perfil B.|C – Perfil C."),
    texto(15, "IND_ATIV", 1, 1, Sempre, dominio(1),
        "Indicador de tipo de atividade:|0 – Industrial ou equiparado a industrial. |1 – Outros."),
};
// The header values are code, ordinal, level, block, parent, field count and description; the
// empty parent marks a register that names none. The count 15 is typed by hand and does not follow
// the array, so a new row means changing both.
inline constexpr TLeiauteRegistro kLeiaute0000{
    {"0000", 1, 1, "0", "", 15, "Abertura de arquivo digital e identificação da entidade."},
    kCampos0000};

// CNPJ, CPF, IE and COD_MUN are Opcional here because their real obligation depends on COD_PAIS,
// which a row cannot express; TIcms0150 adds that part. Its messages spell out field numbers 4, 5,
// 6 and 8 as text, so renumbering these rows means editing them too.
inline constexpr TDescritorCampo kCampos0150[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo 0150."),
    texto(2, "COD_PART", 1, 60, Sempre, "Código de identificação do participante no arquivo."),
    texto(3, "NOME", 1, 100, Sempre, "Nome pessoal ou empresarial do participante"),
    inteiro(4, "COD_PAIS", 1, 5, Sempre, "Código do país do participante, conforme a tabela indicada no item 3.2.1."),
    cnpj(5, "CNPJ", 14, 14, Opcional, "Número de CNPJ do participante."),
    cpf(6, "CPF", 11, 11, Opcional, "Número de CPF do participante."),
    ie(7, "IE", 5, 14, Opcional, "Inscrição Estadual do participante."),
    inteiro(8, "COD_MUN", 7, 7, Opcional, "Código do município, conforme a tabela IBGE."),
    texto(9, "SUFRAMA", 9, 9, Opcional, "Número de inscrição do participante na SUFRAMA."),
    texto(10, "END", 1, 60, Sempre, "Logradouro e endereço do imóvel."),
    texto(11, "NUM", 1, 10, Opcional, "Número do imóvel."),
    texto(12, "COMPL", 1, 60, Opcional, "Dados complementares do endereço."),
    texto(13, "BAIRRO", 1, 60, Opcional, "Bairro em que o imóvel está situado."),
};
// The layout holds a span over the array, not a copy, which is sound because the array has static
// storage. The extension fields are left out and so stay empty.
inline constexpr TLeiauteRegistro kLeiaute0150{
    {"0150", 6, 3, "0", "0001", 13, "Tabela de cadastro do participante."},
    kCampos0150};

// UNID is the key that UNID_INV of 0200 and UNID_CONV of 0220 refer to. All three are declared
// with length 1 to 6, and a change to one should reach the others.
inline constexpr TDescritorCampo kCampos0190[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo 0190."),
    texto(2, "UNID", 1, 6, Sempre, "Código da unidade de medida."),
    texto(3, "DESCR", 1, 50, Sempre, "Descrição da unidade de medida."),
};
inline constexpr TLeiauteRegistro kLeiaute0190{
    {"0190", 8, 3, "0", "0001", 3, "Identificação das unidades de medida."},
    kCampos0190};

// The referencia row stores "0190" both as the cadastre to look up and as the list that records
// the use, so cadastrosReferenciados yields one code for this layout. In the decimal row the
// numbers after the name are decimal places, then minimum and maximum length: ALIQ_ICMS has 2
// places and a length of 2 to 6.
inline constexpr TDescritorCampo kCampos0200[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo 0200."),
    texto(2, "COD_ITEM", 1, 50, Sempre, "Codigo do item."),
    texto(3, "DESCR_ITEM", 1, 101, Sempre, "Descrição do item."),
    texto(4, "COD_BARRA", 1, 20, Opcional, "Representação alfanumérico do código de barra do produto, se houver."),
    texto(5, "COD_ANT", 1, 20, Opcional, "Código anterior do item com relação à última informação apresentada."),
    referencia(6, "UNID_INV", 1, 6, Sempre, "0190", "Unidade de medida utilizada na quantificação de estoques."),
    inteiro(7, "TIPO_ITEM", 2, 2, Sempre, dominio(3),
        "Tipo do item – Atividades Industriais, Comerciais e Serviços:|00 – Mercadoria para Revenda.|01 – "
        "Matéria-Prima.|02 – Embalagem.|03 – Produto em Processo.|04 – Produto Acabado.|05 – Subproduto.|06 – "
        "Produto Intermediário.|07 – Material de Uso e Consumo.|08 – Ativo Imobilizado.|09 – Serviços.|10 – Outros "
        "insumos.|99 – Outras."),
    texto(8, "COD_NCM", 8, 8, Opcional, "Código da Nomenclatura Comum do Mercosul."),
    texto(9, "EX_IPI", 1, 3, Opcional, "Código EX, conforme a TIPI."),
    texto(10, "COD_GEN", 2, 2, Opcional, "Código do gênero do item, conforme a Tabela 4.2.1."),
    texto(11, "COD_LIST", 1, 5, Opcional,
        "Código do serviço conforme lista do Anexo I da Lei Complementar Federal nº 116/03."),
    decimal(12, "ALIQ_ICMS", 2, 2, 6, Opcional, "Alíquota de ICMS aplicável ao item nas operações internas."),
    inteiro(13, "CEST", 7, 7, Opcional, "Código Especificador da Substituição Tributária."),
};
// Registers 0206 and 0220 name this one as their parent and sit one level deeper, at 4 against 3.
inline constexpr TLeiauteRegistro kLeiaute0200{
    {"0200", 9, 3, "0", "0001", 13, "Tabela de identificação do item (produto e serviços)."},
    kCampos0200};

// Neither row names a cadastre, so cadastrosReferenciados gives a quantity of 0 for this layout.
inline constexpr TDescritorCampo kCampos0206[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo 0206."),
    texto(2, "COD_COMB", 1, 15, Sempre, "Código do combustível, conforme tabela publicada pela ANP."),
};
inline constexpr TLeiauteRegistro kLeiaute0206{
    {"0206", 11, 4, "0", "0200", 2, "Código de produto conforme tabela públicada pela ANP (Combustíveis)."},
    kCampos0206};

// UNID_CONV makes "0190" the single reference list of this layout. FAT_CONV allows 6 decimal
// places within a length of 1 to 20; that it must also be positive is checked in
// TIcms0220::Validar, since a row has no place for such a rule.
inline constexpr TDescritorCampo kCampos0220[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo 0220."),
    referencia(2, "UNID_CONV", 1, 6, Sempre, "0190",
        "Unidade comercial a ser convertida na unidade de estoque, referida no registro 0200."),
    decimal(3, "FAT_CONV", 6, 1, 20, Sempre,
        "Fator de conversão: fator utilizado para converter (multiplicar) a unidade a ser convertida na unidade "
        "adotada no inventário."),
    texto(4, "COD_BARRA", 1, 20, Opcional, "Representação alfanumérico do código de barra do produto, se houver."),
};
// The ordinals rise with the register codes but leave gaps, as from 12 here to 15 for 0400, so
// they cannot serve as indexes into the layouts of this header.
inline constexpr TLeiauteRegistro kLeiaute0220{
    {"0220", 12, 4, "0", "0200", 4, "Fatores de conversão de unidades."},
    kCampos0220};

// The maximum of 255 is the largest that the descriptor's uint8_t can hold. A limit of 256 passed
// to texto would wrap to 0.
inline constexpr TDescritorCampo kCampos0400[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo 0400."),
    texto(2, "COD_NAT", 1, 10, Sempre, "Código da natureza da operação/prestação."),
    texto(3, "DESCR_NAT", 1, 255, Sempre, "Descrição da natureza da operação/prestação."),
};
inline constexpr TLeiauteRegistro kLeiaute0400{
    {"0400", 15, 3, "0", "0001", 3, "Tabela de natureza da operação/prestação."},
    kCampos0400};

inline constexpr TDescritorCampo kCampos0450[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo 0450."),
    texto(2, "COD_INF", 1, 6, Sempre, "Código da informação complementar do documento fiscal."),
    texto(3, "TXT", 1, 255, Sempre,
        "Texto livre da informação complementar existente no documento fiscal, inclusive espécie de normas legais, "
        "poder normativo, número, capitulação, data e demais referências pertinentes com indicação referentes ao "
        "tributo."),
};
inline constexpr TLeiauteRegistro kLeiaute0450{
    {"0450", 16, 3, "0", "0001", 3, "Tabela de informação complementar do documento fiscal."},
    kCampos0450};

// TXT is also a field name in 0450. That is no conflict, because posicao searches one layout at a
// time and rejects duplicates only within it.
inline constexpr TDescritorCampo kCampos0460[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo 0460."),
    texto(2, "COD_OBS", 1, 6, Sempre, "Código da Observação do lançamento fiscal."),
    texto(3, "TXT", 1, 255, Sempre, "Descrição da observação vinculada ao lançamento fiscal."),
};
inline constexpr TLeiauteRegistro kLeiaute0460{
    {"0460", 17, 3, "0", "0001", 3, "Tabela de observações do lançamento fiscal."},
    kCampos0460};

// Adds to the layout what its rows cannot state: the period taken from the dates, and the rule
// that the entity gives exactly one of CNPJ and CPF.
class TIcms0000 : public TRegistroLeiaute<kLeiaute0000> {
 public:
  // Positions count from zero while the rows number from one, so DT_INI, row 4, gives 3. They are
  // resolved by name at compile time: moving a row updates them, and a misspelt name stops the
  // build.
  static constexpr int32_t kDT_INI = posicao(kCampos0000, "DT_INI");
  static constexpr int32_t kDT_FIM = posicao(kCampos0000, "DT_FIM");
  static constexpr int32_t kCNPJ = posicao(kCampos0000, "CNPJ");
  static constexpr int32_t kCPF = posicao(kCampos0000, "CPF");
  static constexpr int32_t kIND_PERFIL = posicao(kCampos0000, "IND_PERFIL");

  // Also writes the file's period block from its two dates.
  TIcms0000(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
  // Takes a zero-based position, not the layout's field number. It can only widen the base rule:
  // whatever the base requires stays required.
  bool CampoObrigatorio(int32_t indice) override;
  void Validar(TListaMensagens& mensagens) override;

 protected:
  // Lets a derived class supply its own layout and reference lists. The position constants above
  // come from kCampos0000, so the standard fields must keep their places in that layout; estender
  // ensures this by keeping added fields apart in extras.
  TIcms0000(const TLeiauteRegistro& leiaute, const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
            const TListasReferencia& listas);
};

// The country decides most of the rules here: Brazil needs identification and a municipality,
// while other countries must leave CNPJ and CPF empty.
class TIcms0150 : public TRegistroLeiaute<kLeiaute0150> {
 public:
  static constexpr int32_t kCOD_PAIS = posicao(kCampos0150, "COD_PAIS");
  static constexpr int32_t kCNPJ = posicao(kCampos0150, "CNPJ");
  static constexpr int32_t kCPF = posicao(kCampos0150, "CPF");
  static constexpr int32_t kIE = posicao(kCampos0150, "IE");
  static constexpr int32_t kCOD_MUN = posicao(kCampos0150, "COD_MUN");
  // Compared as a number in Validar, which makes "1058" and "01058" equal. CampoObrigatorio
  // compares text and has to list both spellings.
  static constexpr int32_t kBrasil = 1058;

  using TRegistroLeiaute::TRegistroLeiaute;
  // Makes COD_MUN required for Brazil, and CNPJ and CPF too while both are empty.
  bool CampoObrigatorio(int32_t indice) override;
  void Validar(TListaMensagens& mensagens) override;
};

// The layout given as template argument is all that sets this register apart. The using
// declaration is needed because a derived class does not take over its base's constructors by
// itself.
class TIcms0190 : public TRegistroLeiaute<kLeiaute0190> { public: using TRegistroLeiaute::TRegistroLeiaute; };

class TIcms0200 : public TRegistroLeiaute<kLeiaute0200> {
 public:
  static constexpr int32_t kCOD_ITEM = posicao(kCampos0200, "COD_ITEM");
  // Position 5, the field whose value must be a unit declared in a 0190 register.
  static constexpr int32_t kUNID_INV = posicao(kCampos0200, "UNID_INV");

  // Allows an item built without a line. Inheriting constructors never brings in the base's
  // default one, so this works through the derived class's own and depends on TRegistroLeiaute
  // being default constructible.
  TIcms0200() = default;
  using TRegistroLeiaute::TRegistroLeiaute;
};

// The fuel code has no rule of its own beyond what its layout rows declare.
class TIcms0206 : public TRegistroLeiaute<kLeiaute0206> { public: using TRegistroLeiaute::TRegistroLeiaute; };

class TIcms0220 : public TRegistroLeiaute<kLeiaute0220> {
 public:
  // This is position 1, as for the cadastre keys below, but here it holds a reference to a 0190
  // unit and not a key of this register. That is why 0220 has no assertion at the end.
  static constexpr int32_t kUNID_CONV = posicao(kCampos0220, "UNID_CONV");
  static constexpr int32_t kFAT_CONV = posicao(kCampos0220, "FAT_CONV");

  using TRegistroLeiaute::TRegistroLeiaute;
  // Runs the base validation, then requires the conversion factor to be positive.
  void Validar(TListaMensagens& mensagens) override;
};

class TIcms0400 : public TRegistroLeiaute<kLeiaute0400> { public: using TRegistroLeiaute::TRegistroLeiaute; };

class TIcms0450 : public TRegistroLeiaute<kLeiaute0450> { public: using TRegistroLeiaute::TRegistroLeiaute; };

class TIcms0460 : public TRegistroLeiaute<kLeiaute0460> { public: using TRegistroLeiaute::TRegistroLeiaute; };

// The key of a cadastre register: field 2 of each of them, where the file
// model reads it.
inline constexpr int32_t kPosicaoChaveCadastro = 1;
// These assertions tie each layout to the shared key position. COD_PART is row 2, so posicao gives
// 1; inserting a field before it would stop the build here instead of letting another field be
// read as the key.
static_assert(posicao(kCampos0150, "COD_PART") == kPosicaoChaveCadastro);
static_assert(posicao(kCampos0190, "UNID") == kPosicaoChaveCadastro);
// The same position is also published as TIcms0200::kCOD_ITEM.
static_assert(posicao(kCampos0200, "COD_ITEM") == kPosicaoChaveCadastro);
static_assert(posicao(kCampos0400, "COD_NAT") == kPosicaoChaveCadastro);
static_assert(posicao(kCampos0450, "COD_INF") == kPosicaoChaveCadastro);
// A further cadastre whose key is read through kPosicaoChaveCadastro needs its own line here,
// since the constant is not derived from any layout.
static_assert(posicao(kCampos0460, "COD_OBS") == kPosicaoChaveCadastro);
