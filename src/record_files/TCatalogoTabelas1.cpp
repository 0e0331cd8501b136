/*
 * Fixes, table by table, which bytes of a record form the keys of its indices, and registers those
 * indices on a table object while it is being constructed. A static definition lists each index as
 * a number, a normalisation mode and an ordered run of segments, then closes with the number of
 * one of the listed indices. Control runs one way: the base constructor receives folder, name and
 * record size, then the constructor body hands the shared definition to adicionarIndices. The
 * segment order is part of the key, so changing an offset, kind, length or order makes keys that
 * an index file built earlier does not match.
 */
#include "TCatalogoTabelas1.h"

#include "TPersistenciaFornecedor1.h"

// The index numbers are identifiers, not positions: this table has 1 and 3 and no 2, so callers
// must not count the list. A bare segment gives offset, kind and length. The numeric segments
// written this way carry length 0 because the kind sets the width: a cardinal at 2 covers offsets
// 2 to 5, and the one at 6 covers 6 to 9.
const TDefinicaoTabela TPersistenciaAjusteIcms::kDefinicao = {
    {
        {1, kNormalizado, {{2, TCampoIndice::kCardinal, 0}}},
        {3, kNormalizado, {{6, TCampoIndice::kCardinal, 0}}},
    },
    1};
// The record size goes to the base exactly as the caller gives it, with no layout to compare
// against. It has to reach at least offset 9, the last byte the second key reads.
TPersistenciaAjusteIcms::TPersistenciaAjusteIcms(const std::string& pasta, const std::string& nome,
                                                 int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoRegistro) {
  // Runs in the body, so the base is already complete when the indices are added to it. The
  // definition is only read, and one copy serves all objects of the class.
  adicionarIndices(*this, kDefinicao);
}

// Index 2 is the first segment of index 1 on its own: it reaches the nozzles of a pump without
// knowing a nozzle number, while index 1 needs both. Pump 3 with nozzles 1 and 2 gives two
// different keys in index 1 and one shared key in index 2.
const TDefinicaoTabela TPersistenciaBico::kDefinicao = {
    {
        {1,
         kNormalizado,
         {segmentoNumero(leiaute_cmbsbc::kNumeroBomba, TCampoIndice::kCardinal),
          segmentoNumero(leiaute_cmbsbc::kNumeroBico, TCampoIndice::kCardinal)}},
        {2, kNormalizado, {segmentoNumero(leiaute_cmbsbc::kNumeroBomba, TCampoIndice::kCardinal)}},
    },
    2};
// The size passes through tamanhoDoLeiaute together with kTamanho, because the segments take their
// positions from that layout. The direct base is TPersistencia, so destroying this table does not
// run the TPersistenciaComCaches destructor that reports a changed file.
TPersistenciaBico::TPersistenciaBico(const std::string& pasta, const std::string& nome,
                                     int32_t tamanhoRegistro)
    : TPersistencia(pasta, nome, tamanhoDoLeiaute(tamanhoRegistro, kTamanho)) {
  adicionarIndices(*this, kDefinicao);
}

// The serial number is keyed as text and the pump number as a four-byte number, so a search has to
// build its key in the kind of the index it uses.
const TDefinicaoTabela TPersistenciaBomba::kDefinicao = {
    {
        {1, kNormalizado, {segmentoTexto(leiaute_cmbsbb::kSerie)}},
        {2, kNormalizado, {segmentoNumero(leiaute_cmbsbb::kNumero, TCampoIndice::kCardinal)}},
    },
    1};
TPersistenciaBomba::TPersistenciaBomba(const std::string& pasta, const std::string& nome,
                                       int32_t tamanhoRegistro)
    : TPersistencia(pasta, nome, tamanhoDoLeiaute(tamanhoRegistro, kTamanho)) {
  adicionarIndices(*this, kDefinicao);
}

// Six independent text keys of one segment each. No length is given, so the width follows the
// field in the layout, and widening a field there also changes its key. The closing number picks
// the CNPJ index, not the name index that stands first.
const TDefinicaoTabela TPersistenciaCliente::kDefinicao = {
    {
        {1, kNormalizado, {segmentoTexto(leiaute_clientes::kNome)}},
        {2, kNormalizado, {segmentoTexto(leiaute_clientes::kCnpj)}},
        {3, kNormalizado, {segmentoTexto(leiaute_clientes::kCpf)}},
        {4, kNormalizado, {segmentoTexto(leiaute_clientes::kIe)}},
        {5, kNormalizado, {segmentoTexto(leiaute_clientes::kTextoIndice5)}},
        {6, kNormalizado, {segmentoTexto(leiaute_clientes::kUf)}},
    },
    2};
TPersistenciaCliente::TPersistenciaCliente(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoDoLeiaute(tamanhoRegistro, kTamanho)) {
  adicionarIndices(*this, kDefinicao);
}

// The key is a kInteiro, not the kCardinal used for the fields at the same offset in other tables.
// Keep the kind when building a search key, since the kind is part of how the bytes are read.
const TDefinicaoTabela TPersistenciaCupomFiscalReferenciado::kDefinicao = {
    {
        {1, kNormalizado, {{2, TCampoIndice::kInteiro, 0}}},
    },
    1};
TPersistenciaCupomFiscalReferenciado::TPersistenciaCupomFiscalReferenciado(
    const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

// The key position comes from the shared detail layout, so moving kLancamento there moves this key
// too.
const TDefinicaoTabela TPersistenciaDetLancamentoComum::kDefinicao = {
    {
        {1, kNormalizado, {segmentoNumero(leiaute_detalhe::kLancamento, TCampoIndice::kCardinal)}},
    },
    1};
// Although the key uses a layout, the record size is taken from the caller unchanged. The caller
// must pass a size that covers the keyed field.
TPersistenciaDetLancamentoComum::TPersistenciaDetLancamentoComum(const std::string& pasta, const std::string& nome,
                                                                 int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

// Index 1 gathers the items of one entry, and index 2 adds the item number to reach a single line.
// The item number is a word, two bytes, so its segment must not be turned into a cardinal: that
// would draw the two following bytes into the key.
const TDefinicaoTabela TPersistenciaDetalItemEntrada::kDefinicao = {
    {
        {1, kNormalizado, {segmentoNumero(leiaute_entdit::kLancamento, TCampoIndice::kCardinal)}},
        {2,
         kNormalizado,
         {segmentoNumero(leiaute_entdit::kLancamento, TCampoIndice::kCardinal),
          segmentoNumero(leiaute_entdit::kNUM_ITEM, TCampoIndice::kWord)}},
    },
    1};
TPersistenciaDetalItemEntrada::TPersistenciaDetalItemEntrada(const std::string& pasta, const std::string& nome,
                                                             int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoDoLeiaute(tamanhoRegistro, kTamanho)) {
  adicionarIndices(*this, kDefinicao);
}

// Two separate links, each with its own index: the cardinals cover offsets 2 to 5 and 8 to 11. The
// bytes at 6 and 7 are in neither key, so changing them leaves both indices as they are.
const TDefinicaoTabela TPersistenciaDetalItemEntradaSped::kDefinicao = {
    {
        {1, kNormalizado, {{2, TCampoIndice::kCardinal, 0}}},
        {2, kNormalizado, {{8, TCampoIndice::kCardinal, 0}}},
    },
    1};
TPersistenciaDetalItemEntradaSped::TPersistenciaDetalItemEntradaSped(const std::string& pasta, const std::string& nome,
                                                                     int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

// Segments follow key order, not record order: index 2 takes three characters from offset 167
// first and then the word at 6. Records therefore group by that text before the number. Text
// segments carry their length, here 3, as the kind alone does not give it.
const TDefinicaoTabela TPersistenciaDetalItemSaida::kDefinicao = {
    {
        {1, kNormalizado, {{2, TCampoIndice::kCardinal, 0}}},
        {2, kNormalizado, {{167, TCampoIndice::kTexto, 3}, {6, TCampoIndice::kWord, 0}}},
    },
    1};
// The caller's size is used as it is and must reach offset 169, the last of the three characters
// keyed by index 2.
TPersistenciaDetalItemSaida::TPersistenciaDetalItemSaida(const std::string& pasta, const std::string& nome,
                                                         int32_t tamanhoRegistro)
    : TPersistencia(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

// Three single-number keys at offsets 2, 6 and 12, none of them a prefix of another. A search on
// two of these values together has to use one index and compare the other value in the records
// found.
const TDefinicaoTabela TPersistenciaDetalItemSaidaSped::kDefinicao = {
    {
        {1, kNormalizado, {{2, TCampoIndice::kCardinal, 0}}},
        {2, kNormalizado, {{6, TCampoIndice::kCardinal, 0}}},
        {3, kNormalizado, {{12, TCampoIndice::kCardinal, 0}}},
    },
    1};
TPersistenciaDetalItemSaidaSped::TPersistenciaDetalItemSaidaSped(const std::string& pasta, const std::string& nome,
                                                                 int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

// The document key is keyed on its 10 characters, without the NUL of its room.
const TDefinicaoTabela TPersistenciaDetalItemServico::kDefinicao = {
    {
        {1, kNormalizado, {segmentoTexto(leiaute_dtserv::kDocumento, 10)}},
        {2,
         kNormalizado,
         {segmentoNumero(leiaute_dtserv::kSequencial, TCampoIndice::kCardinal),
          segmentoTexto(leiaute_dtserv::kDocumento, 10)}},
    },
    1};
// Index 2 puts the sequential number ahead of the document, so it cannot serve a search by
// document alone; index 1 is there for that.
TPersistenciaDetalItemServico::TPersistenciaDetalItemServico(const std::string& pasta, const std::string& nome,
                                                             int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoDoLeiaute(tamanhoRegistro, kTamanho)) {
  adicionarIndices(*this, kDefinicao);
}

// Same key shape as the referenced fiscal coupon: one kInteiro at offset 2 and nothing else.
// Records with the same value there share a key, so a search has to be ready to step through
// several.
const TDefinicaoTabela TPersistenciaDocArrecadacaoReferenciado::kDefinicao = {
    {
        {1, kNormalizado, {{2, TCampoIndice::kInteiro, 0}}},
    },
    1};
TPersistenciaDocArrecadacaoReferenciado::TPersistenciaDocArrecadacaoReferenciado(
    const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

const TDefinicaoTabela TPersistenciaDocFiscalReferenciado::kDefinicao = {
    {
        {1, kNormalizado, {{2, TCampoIndice::kInteiro, 0}}},
    },
    1};
// The size is the caller's and must cover offsets 2 to 5, which the single key reads.
TPersistenciaDocFiscalReferenciado::TPersistenciaDocFiscalReferenciado(
    const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

// The list runs 1, 3, 2 and then kIndiceDocumento, so an index has to be addressed by number and
// not by place. Index 2 leaves the series out: document 100 of one participant and CFOP has the
// same key there in series 1 and series 2. The document index puts eight characters of the series
// between participant and number, which keeps the two apart. The closing number uses the same
// constant as the index entry, so both change together.
const TDefinicaoTabela TPersistenciaEntrada::kDefinicao = {
    {
        {1, kNormalizado, {segmentoNumero(leiaute_entmv::kDataEntrada, TCampoIndice::kCardinal)}},
        {3, kNormalizado, {segmentoNumero(leiaute_entmv::kTransportador, TCampoIndice::kCardinal)}},
        {2,
         kNormalizado,
         {segmentoNumero(leiaute_entmv::kParticipante, TCampoIndice::kCardinal),
          segmentoNumero(leiaute_entmv::kNUM_DOC, TCampoIndice::kCardinal),
          segmentoNumero(leiaute_entmv::kCFOP, TCampoIndice::kCardinal)}},
        {TPersistenciaEntrada::kIndiceDocumento,
         kNormalizado,
         {segmentoNumero(leiaute_entmv::kParticipante, TCampoIndice::kCardinal),
          segmentoTexto(leiaute_entmv::kSerie, 8),
          segmentoNumero(leiaute_entmv::kNUM_DOC, TCampoIndice::kCardinal),
          segmentoNumero(leiaute_entmv::kCFOP, TCampoIndice::kCardinal)}},
    },
    TPersistenciaEntrada::kIndiceDocumento};
TPersistenciaEntrada::TPersistenciaEntrada(const std::string& pasta, const std::string& nome,
                                           int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoDoLeiaute(tamanhoRegistro, kTamanho)) {
  adicionarIndices(*this, kDefinicao);
}

// Index 2 is not normalised, so the unit enters the key as it is stored: two spellings that
// normalisation would make equal remain different keys. The mode belongs to the whole index, and a
// search must pass the unit as written in the record. Index 1 holds the product alone and finds
// its factors whatever the unit.
const TDefinicaoTabela TPersistenciaFatorConversao::kDefinicao = {
    {
        {1, kNormalizado, {segmentoNumero(leiaute_psftcv::kCodigoProduto, TCampoIndice::kCardinal)}},
        {2,
         kSemNormalizacao,
         {segmentoNumero(leiaute_psftcv::kCodigoProduto, TCampoIndice::kCardinal),
          segmentoTexto(leiaute_psftcv::kUnidade)}},
    },
    2};
TPersistenciaFatorConversao::TPersistenciaFatorConversao(const std::string& pasta, const std::string& nome,
                                                         int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoDoLeiaute(tamanhoRegistro, kTamanho)) {
  adicionarIndices(*this, kDefinicao);
}

// One key leads back to the entry and the other orders the instalments by due date. The date is
// keyed as a number, so date ranges depend on the number's order and not on a formatted text.
const TDefinicaoTabela TPersistenciaFaturamento::kDefinicao = {
    {
        {1, kNormalizado, {segmentoNumero(leiaute_entftp::kLancamento, TCampoIndice::kCardinal)}},
        {2, kNormalizado, {segmentoNumero(leiaute_entftp::kDT_VCTO, TCampoIndice::kCardinal)}},
    },
    1};
// The size is not compared with the entftp layout here, so it must cover both the launch number
// and the due date on the caller's word.
TPersistenciaFaturamento::TPersistenciaFaturamento(const std::string& pasta, const std::string& nome,
                                                   int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

// The same six keys, order and closing index as the Cliente definition, but read through the
// supplier layout. The positions may differ between the two layouts, so a key segment cannot be
// borrowed from one for the other.
const TDefinicaoTabela TPersistenciaFornecedor::kDefinicao = {
    {
        {1, kNormalizado, {segmentoTexto(leiaute_fornec::kNome)}},
        {2, kNormalizado, {segmentoTexto(leiaute_fornec::kCnpj)}},
        {3, kNormalizado, {segmentoTexto(leiaute_fornec::kCpf)}},
        {4, kNormalizado, {segmentoTexto(leiaute_fornec::kIe)}},
        {5, kNormalizado, {segmentoTexto(leiaute_fornec::kTextoIndice5)}},
        {6, kNormalizado, {segmentoTexto(leiaute_fornec::kUf)}},
    },
    2};

// Index 2 is index 1 without the CST, for a search that knows the product and the reason only.
// Since the reason segment is two bytes wide, reason 1 followed by a byte of 0 and reason 1
// followed by a byte of 2 are different keys: whoever writes a record or builds a search key must
// set the second byte too.
const TDefinicaoTabela TPersistenciaInformacaoComplInventario::kDefinicao = {
    {
        // KESH keys the reason byte with the byte after it.
        {1,
         kNormalizado,
         {segmentoNumero(leiaute_ic::kCodigoProduto, TCampoIndice::kCardinal),
          segmentoTexto(leiaute_ic::kCstIcms),
          segmentoNumero(leiaute_ic::kMotivo, TCampoIndice::kWord)}},
        {2,
         kNormalizado,
         {segmentoNumero(leiaute_ic::kCodigoProduto, TCampoIndice::kCardinal),
          segmentoNumero(leiaute_ic::kMotivo, TCampoIndice::kWord)}},
    },
    1};
TPersistenciaInformacaoComplInventario::TPersistenciaInformacaoComplInventario(
    const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro)
    : TPersistencia(pasta, nome, tamanhoDoLeiaute(tamanhoRegistro, kTamanho)) {
  adicionarIndices(*this, kDefinicao);
}

// A single text key over the code. The width comes from the layout field, as no length is passed.
const TDefinicaoTabela TPersistenciaInformacaoComplementar::kDefinicao = {
    {
        {1, kNormalizado, {segmentoTexto(leiaute_infcmp::kCodigo)}},
    },
    1};
TPersistenciaInformacaoComplementar::TPersistenciaInformacaoComplementar(
    const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro)
    : TPersistencia(pasta, nome, tamanhoDoLeiaute(tamanhoRegistro, kTamanho)) {
  adicionarIndices(*this, kDefinicao);
}

// The key starts at offset 6, not 2, so the four bytes before it take no part in any search
// through the index.
const TDefinicaoTabela TPersistenciaInformacaoComplementarSped::kDefinicao = {
    {
        {1, kNormalizado, {{6, TCampoIndice::kCardinal, 0}}},
    },
    1};
TPersistenciaInformacaoComplementarSped::TPersistenciaInformacaoComplementarSped(
    const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

// Index 1 finds the stock lines of a product. Index 2 narrows that by ownership and participant,
// and the participant number stands between the two ownership segments, so a search key must be
// put together in that same order. Each ownership segment is two characters long, which makes the
// neighbouring byte count when keys are compared.
const TDefinicaoTabela TPersistenciaInventario::kDefinicao = {
    {
        {1, kNormalizado, {segmentoNumero(leiaute_is::kCodigoProduto, TCampoIndice::kCardinal)}},
        // KESH keys each ownership byte with the byte after it.
        {2,
         kNormalizado,
         {segmentoNumero(leiaute_is::kCodigoProduto, TCampoIndice::kCardinal),
          segmentoTexto(leiaute_is::kPropriedade, 2),
          segmentoNumero(leiaute_is::kCodigoParticipante, TCampoIndice::kCardinal),
          segmentoTexto(leiaute_is::kPropriedade3, 2)}},
    },
    1};
TPersistenciaInventario::TPersistenciaInventario(const std::string& pasta, const std::string& nome,
                                                 int32_t tamanhoRegistro)
    : TPersistencia(pasta, nome, tamanhoDoLeiaute(tamanhoRegistro, kTamanho)) {
  adicionarIndices(*this, kDefinicao);
}

// Indices 1, 2 and 4 build on each other: pump, then pump and date, then pump, date and seal.
// Index 3 finds a seal without knowing its pump. With 40 characters keyed, two seal numbers that
// differ only from character 41 on have equal keys, and the caller has to compare the full field
// to tell them apart.
const TDefinicaoTabela TPersistenciaLacre::kDefinicao = {
    {
        {1, kNormalizado, {segmentoNumero(leiaute_cmbslc::kNumeroBomba, TCampoIndice::kCardinal)}},
        {2,
         kNormalizado,
         {segmentoNumero(leiaute_cmbslc::kNumeroBomba, TCampoIndice::kCardinal),
          segmentoNumero(leiaute_cmbslc::kDataAplicacao, TCampoIndice::kCardinal)}},
        // The seal number keys on its first 40 characters.
        {3, kNormalizado, {segmentoTexto(leiaute_cmbslc::kNumeroLacre, 40)}},
        {4,
         kNormalizado,
         {segmentoNumero(leiaute_cmbslc::kNumeroBomba, TCampoIndice::kCardinal),
          segmentoNumero(leiaute_cmbslc::kDataAplicacao, TCampoIndice::kCardinal),
          segmentoTexto(leiaute_cmbslc::kNumeroLacre, 40)}},
    },
    1};
TPersistenciaLacre::TPersistenciaLacre(const std::string& pasta, const std::string& nome,
                                       int32_t tamanhoRegistro)
    : TPersistencia(pasta, nome, tamanhoDoLeiaute(tamanhoRegistro, kTamanho)) {
  adicionarIndices(*this, kDefinicao);
}

// Indices 1 and 3 hold the same two numbers in opposite order. Index 1 groups by the number at
// offset 6, index 3 by the one at 10, so a search that knows just one of them can start from the
// index that leads with it. Merging the two would lose one of these groupings.
const TDefinicaoTabela TPersistenciaMovimentoCombustivel::kDefinicao = {
    {
        {1, kNormalizado, {{6, TCampoIndice::kCardinal, 0}, {10, TCampoIndice::kCardinal, 0}}},
        {2, kNormalizado, {{2, TCampoIndice::kCardinal, 0}}},
        {3, kNormalizado, {{10, TCampoIndice::kCardinal, 0}, {6, TCampoIndice::kCardinal, 0}}},
    },
    1};
TPersistenciaMovimentoCombustivel::TPersistenciaMovimentoCombustivel(const std::string& pasta, const std::string& nome,
                                                                     int32_t tamanhoRegistro)
    : TPersistencia(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

// Descriptions that agree in their first 50 characters get the same key in index 2, so a match
// there does not prove that the whole descriptions are equal. The code in index 1 is keyed at its
// layout width.
const TDefinicaoTabela TPersistenciaNaturezaOperacao::kDefinicao = {
    {
        {1, kNormalizado, {segmentoTexto(leiaute_pdsnop::kCodigo)}},
        // The key takes the first 50 characters of the description.
        {2, kNormalizado, {segmentoTexto(leiaute_pdsnop::kDescricao, 50)}},
    },
    1};
TPersistenciaNaturezaOperacao::TPersistenciaNaturezaOperacao(const std::string& pasta, const std::string& nome,
                                                             int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoDoLeiaute(tamanhoRegistro, kTamanho)) {
  adicionarIndices(*this, kDefinicao);
}

// The observation text itself is the key, so editing the text of a record also changes its place
// in the index.
const TDefinicaoTabela TPersistenciaObservacao::kDefinicao = {
    {
        {1, kNormalizado, {segmentoTexto(leiaute_observ::kTexto)}},
    },
    1};
TPersistenciaObservacao::TPersistenciaObservacao(const std::string& pasta, const std::string& nome,
                                                 int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoDoLeiaute(tamanhoRegistro, kTamanho)) {
  adicionarIndices(*this, kDefinicao);
}

const TDefinicaoTabela TPersistenciaObservacaoDocumento::kDefinicao = {
    {
        {1, kNormalizado, {{6, TCampoIndice::kInteiro, 0}}},
    },
    1};
TPersistenciaObservacaoDocumento::TPersistenciaObservacaoDocumento(const std::string& pasta, const std::string& nome,
                                                                   int32_t tamanhoRegistro)
    : TPersistencia(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

// Index 1 walks a whole period; index 2, the closing number, goes to one participant within it. A
// search by participant without the period has no index that starts with that field.
const TDefinicaoTabela TPersistenciaOperacaoCartao::kDefinicao = {
    {
        {1, kNormalizado, {segmentoNumero(leiaute_ccrds::kPeriodo, TCampoIndice::kCardinal)}},
        {2,
         kNormalizado,
         {segmentoNumero(leiaute_ccrds::kPeriodo, TCampoIndice::kCardinal),
          segmentoNumero(leiaute_ccrds::kCodigoParticipante, TCampoIndice::kCardinal)}},
    },
    2};
TPersistenciaOperacaoCartao::TPersistenciaOperacaoCartao(const std::string& pasta, const std::string& nome,
                                                         int32_t tamanhoRegistro)
    : TPersistencia(pasta, nome, tamanhoDoLeiaute(tamanhoRegistro, kTamanho)) {
  adicionarIndices(*this, kDefinicao);
}

const TDefinicaoTabela TPersistenciaProcessoReferenciado::kDefinicao = {
    {
        {1, kNormalizado, {{2, TCampoIndice::kInteiro, 0}}},
    },
    1};
TPersistenciaProcessoReferenciado::TPersistenciaProcessoReferenciado(const std::string& pasta, const std::string& nome,
                                                                     int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

// Index 4 extends index 3 with the NCM, so products with the same description are told apart and
// ordered by NCM. The item code in index 1 is text while the code in index 6 is a number from
// another field: the two are not interchangeable in a search.
const TDefinicaoTabela TPersistenciaProduto::kDefinicao = {
    {
        {1, kNormalizado, {segmentoTexto(leiaute_prdsvn::kCodigoItem)}},
        {2, kNormalizado, {segmentoTexto(leiaute_prdsvn::kNcm)}},
        {3, kNormalizado, {segmentoTexto(leiaute_prdsvn::kDescricao)}},
        {4, kNormalizado, {segmentoTexto(leiaute_prdsvn::kDescricao), segmentoTexto(leiaute_prdsvn::kNcm)}},
        {5, kNormalizado, {segmentoTexto(leiaute_prdsvn::kCodigoBarras)}},
        {6, kNormalizado, {segmentoNumero(leiaute_prdsvn::kCodigo, TCampoIndice::kCardinal)}},
    },
    1};
TPersistenciaProduto::TPersistenciaProduto(const std::string& pasta, const std::string& nome,
                                           int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoDoLeiaute(tamanhoRegistro, kTamanho)) {
  adicionarIndices(*this, kDefinicao);
}

// Index 1 returns the product's records for its various periods, and index 2 one period of it. The
// product leads in both, so a search by period alone finds no index here.
const TDefinicaoTabela TPersistenciaProdutoPisCofins::kDefinicao = {
    {
        {1, kNormalizado, {segmentoNumero(leiaute_pdstb::kCodigoProduto, TCampoIndice::kCardinal)}},
        {2,
         kNormalizado,
         {segmentoNumero(leiaute_pdstb::kCodigoProduto, TCampoIndice::kCardinal),
          segmentoNumero(leiaute_pdstb::kPeriodo, TCampoIndice::kCardinal)}},
    },
    1};
TPersistenciaProdutoPisCofins::TPersistenciaProdutoPisCofins(const std::string& pasta, const std::string& nome,
                                                             int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoDoLeiaute(tamanhoRegistro, kTamanho)) {
  adicionarIndices(*this, kDefinicao);
}

// Index 3 identifies a record by product, period, class and tax, the last two as text. Index 4
// leaves out the product and leads with the tax. Its first segment reads the tax text field as a
// cardinal, so the four raw bytes count, including those after a shorter text. A search key for
// index 4 must reproduce those bytes and cannot reuse the text segment of index 3.
const TDefinicaoTabela TPersistenciaProdutoSimplesNacional::kDefinicao = {
    {
        {1, kNormalizado, {segmentoNumero(leiaute_psajsn::kPeriodo, TCampoIndice::kCardinal)}},
        {2, kNormalizado, {segmentoNumero(leiaute_psajsn::kCodigoProduto, TCampoIndice::kCardinal)}},
        {3,
         kNormalizado,
         {segmentoNumero(leiaute_psajsn::kCodigoProduto, TCampoIndice::kCardinal),
          segmentoNumero(leiaute_psajsn::kPeriodo, TCampoIndice::kCardinal),
          segmentoTexto(leiaute_psajsn::kClasseTexto),
          segmentoTexto(leiaute_psajsn::kImpostoTexto)}},
        // KESH keys its first segment on the four bytes from the tax text on.
        {4,
         kNormalizado,
         {segmentoNumero(leiaute_psajsn::kImpostoTexto, TCampoIndice::kCardinal),
          segmentoNumero(leiaute_psajsn::kPeriodo, TCampoIndice::kCardinal),
          segmentoTexto(leiaute_psajsn::kClasseTexto),
          segmentoNumero(leiaute_psajsn::kImposto2, TCampoIndice::kByte)}},
    },
    2};
TPersistenciaProdutoSimplesNacional::TPersistenciaProdutoSimplesNacional(
    const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoDoLeiaute(tamanhoRegistro, kTamanho)) {
  adicionarIndices(*this, kDefinicao);
}

// Index 3 is the leading part of index 2, and index 5 leads with the year where index 2 has the
// period. The four-byte year segment also takes in what follows the year, so a key made from the
// year alone, with other bytes after it, does not match. Index 6, the closing number, looks a
// payment up by participant, document number and date of the taxable event, without its launch
// number.
const TDefinicaoTabela TPersistenciaRendimentoPago::kDefinicao = {
    {
        {1, kNormalizado, {segmentoNumero(leiaute_pgtosrei::kNumeroLancamento, TCampoIndice::kCardinal)}},
        {2,
         kNormalizado,
         {segmentoNumero(leiaute_pgtosrei::kPeriodo, TCampoIndice::kCardinal),
          segmentoNumero(leiaute_pgtosrei::kNumeroLancamento, TCampoIndice::kCardinal)}},
        {3, kNormalizado, {segmentoNumero(leiaute_pgtosrei::kPeriodo, TCampoIndice::kCardinal)}},
        {4, kNormalizado, {segmentoNumero(leiaute_pgtosrei::kDataFatoGerador, TCampoIndice::kCardinal)}},
        // KESH keys the year on the four bytes from it on.
        {5,
         kNormalizado,
         {segmentoNumero(leiaute_pgtosrei::kAno, TCampoIndice::kCardinal),
          segmentoNumero(leiaute_pgtosrei::kNumeroLancamento, TCampoIndice::kCardinal)}},
        {6,
         kNormalizado,
         {segmentoNumero(leiaute_pgtosrei::kCodigoParticipante, TCampoIndice::kCardinal),
          segmentoNumero(leiaute_pgtosrei::kNumeroDocumento, TCampoIndice::kCardinal),
          segmentoNumero(leiaute_pgtosrei::kDataFatoGerador, TCampoIndice::kCardinal)}},
    },
    6};
TPersistenciaRendimentoPago::TPersistenciaRendimentoPago(const std::string& pasta, const std::string& nome,
                                                         int32_t tamanhoRegistro)
    : TPersistencia(pasta, nome, tamanhoDoLeiaute(tamanhoRegistro, kTamanho)) {
  adicionarIndices(*this, kDefinicao);
}

// The digit segments of length 0 take no bytes and add nothing to the key
// width, but each adds the text of the value 0, "0", to the key.
const TDefinicaoTabela TPersistenciaRendimentoPagoRetencao::kDefinicao = {
    {
        {1, kNormalizado, {segmentoNumero(leiaute_retpgtos::kNumeroRendimento, TCampoIndice::kCardinal)}},
        {2,
         kNormalizado,
         {segmentoNumero(leiaute_retpgtos::kNumeroRendimento, TCampoIndice::kCardinal),
          segmentoNumero(leiaute_retpgtos::kTipoRetencao2, TCampoIndice::kByteLargo)}},
        {3,
         kNormalizado,
         {segmentoNumero(leiaute_retpgtos::kNumeroIndice3, TCampoIndice::kCardinal),
          segmentoNumero(leiaute_retpgtos::kTipoRetencao2, TCampoIndice::kByteLargo)}},
    },
    1};
TPersistenciaRendimentoPagoRetencao::TPersistenciaRendimentoPagoRetencao(
    const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro)
    : TPersistencia(pasta, nome, tamanhoDoLeiaute(tamanhoRegistro, kTamanho)) {
  adicionarIndices(*this, kDefinicao);
}

// Index 1 finds the retentions of an entry. In index 2 the kind is two characters of text, so both
// bytes must agree, not just the first.
const TDefinicaoTabela TPersistenciaRetencao::kDefinicao = {
    {
        {1, kNormalizado, {segmentoNumero(leiaute_entdrt::kLancamento, TCampoIndice::kCardinal)}},
        // KESH's key: two bytes from the second retention kind on.
        {2,
         kNormalizado,
         {segmentoNumero(leiaute_entdrt::kLancamento, TCampoIndice::kCardinal),
          segmentoTexto(leiaute_entdrt::kTIP_RET2, 2)}},
    },
    1};
// The size reaches the base unchanged although the keys use the entdrt layout; it must cover the
// two bytes from kTIP_RET2 on.
TPersistenciaRetencao::TPersistenciaRetencao(const std::string& pasta, const std::string& nome,
                                             int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

// Numbers 2 and 5 are not used. The four bytes at offset 385 are a cardinal in index 8 and a text
// in indices 9 and 12, so a search key has to follow the kind of its own index. Indices 7 to 10
// and 12 lead with the byte at 731, and a search that lacks it must use another one. Index 8, the
// closing number, shares its first three segments with index 9 but goes on with the numbers at 385
// and 50.
const TDefinicaoTabela TPersistenciaSaida::kDefinicao = {
    {
        {1, kNormalizado, {{36, TCampoIndice::kCardinal, 0}}},
        {3, kNormalizado, {{41, TCampoIndice::kCardinal, 0}, {27, TCampoIndice::kCardinal, 0}}},
        {4, kNormalizado, {{494, TCampoIndice::kCardinal, 0}}},
        {6,
         kNormalizado,
         {{36, TCampoIndice::kCardinal, 0},
          {7, TCampoIndice::kByte, 0},
          {27, TCampoIndice::kCardinal, 0},
          {50, TCampoIndice::kCardinal, 0}}},
        {7,
         kNormalizado,
         {{731, TCampoIndice::kByte, 0},
          {812, TCampoIndice::kCardinal, 0},
          {36, TCampoIndice::kCardinal, 0}}},
        {8,
         kNormalizado,
         {{731, TCampoIndice::kByte, 0},
          {16, TCampoIndice::kTexto, 8},
          {27, TCampoIndice::kCardinal, 0},
          {385, TCampoIndice::kCardinal, 0},
          {50, TCampoIndice::kCardinal, 0}}},
        {9,
         kNormalizado,
         {{731, TCampoIndice::kByte, 0},
          {16, TCampoIndice::kTexto, 8},
          {27, TCampoIndice::kCardinal, 0},
          {385, TCampoIndice::kTexto, 4}}},
        {10,
         kNormalizado,
         {{731, TCampoIndice::kByte, 0},
          {16, TCampoIndice::kTexto, 8},
          {36, TCampoIndice::kCardinal, 0},
          {27, TCampoIndice::kCardinal, 0}}},
        {11, kNormalizado, {{27, TCampoIndice::kCardinal, 0}}},
        {12,
         kNormalizado,
         {{731, TCampoIndice::kByte, 0},
          {27, TCampoIndice::kCardinal, 0},
          {385, TCampoIndice::kTexto, 4}}},
    },
    8};
// No layout backs this size: the caller's value must reach offset 815, the last byte of the
// cardinal at 812 that index 7 reads.
TPersistenciaSaida::TPersistenciaSaida(const std::string& pasta, const std::string& nome,
                                       int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

// Both keys are plain cardinals side by side, at 2 to 5 and 6 to 9, and the closing number chooses
// the second.
const TDefinicaoTabela TPersistenciaTanque::kDefinicao = {
    {
        {1, kNormalizado, {{2, TCampoIndice::kCardinal, 0}}},
        {2, kNormalizado, {{6, TCampoIndice::kCardinal, 0}}},
    },
    2};
TPersistenciaTanque::TPersistenciaTanque(const std::string& pasta, const std::string& nome,
                                         int32_t tamanhoRegistro)
    : TPersistencia(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

// The unit is keyed without normalisation, as in index 2 of TPersistenciaFatorConversao, so its
// spelling has to match exactly. The description index does normalise, so the two need differently
// prepared search keys.
const TDefinicaoTabela TPersistenciaUnidade::kDefinicao = {
    {
        {1, kSemNormalizacao, {segmentoTexto(leiaute_unmed::kUnidade)}},
        // The key stops at the 50 characters the description keeps.
        {2, kNormalizado, {segmentoTexto(leiaute_unmed::kDescricao, 50)}},
    },
    1};
TPersistenciaUnidade::TPersistenciaUnidade(const std::string& pasta, const std::string& nome,
                                           int32_t tamanhoRegistro)
    : TBaseComCaches(pasta, nome, tamanhoDoLeiaute(tamanhoRegistro, kTamanho)) {
  adicionarIndices(*this, kDefinicao);
}

// The one key covers offsets 2 to 5; a search on another field has to go through the records.
const TDefinicaoTabela TPersistenciaVolumeVenda::kDefinicao = {
    {
        {1, kNormalizado, {{2, TCampoIndice::kCardinal, 0}}},
    },
    1};
TPersistenciaVolumeVenda::TPersistenciaVolumeVenda(const std::string& pasta, const std::string& nome,
                                                   int32_t tamanhoRegistro)
    : TPersistencia(pasta, nome, tamanhoRegistro) {
  adicionarIndices(*this, kDefinicao);
}

