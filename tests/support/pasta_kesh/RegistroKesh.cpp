/*
 * Builds record images in memory and puts them on disk. registroKesh frames a new image and passes
 * it to gravarValores, which picks the write by each field's kind and can also be called again on
 * the same image. Finished images go out raw through gravarRegistros or through an engine table
 * with inserirRegistros.
 */
#include "RegistroKesh.h"

#include <fstream>
#include <stdexcept>

void gravarValores(std::vector<uint8_t>& registro, std::initializer_list<ValorCampo> valores) {
  using K = TTipoCampoRegistro;
  TImagemRegistro r(registro);
  for (const ValorCampo& v : valores) {
    const TCampoRegistro& c = v.campo;
    const size_t p = c.posicao;
    // Always throws, so the pointers tested below are not null when dereferenced.
    auto recusar = [&c]() {
      throw std::invalid_argument("valor de outro tipo para o campo na posição " + std::to_string(c.posicao));
    };
    if (v.tipo == K::Texto) {
      const auto* texto = std::get_if<std::string>(&v.valor);
      if (!texto) recusar();
      const TCampoTexto campo(p, c.largura, c.regra);
      // Clears the whole width first, so a shorter text leaves nothing of a longer one written
      // before.
      r.Limpar(campo);
      r.Texto(campo, *texto);
    } else if (v.tipo == K::F32 || v.tipo == K::F64) {
      const auto* real = std::get_if<double>(&v.valor);
      if (!real) recusar();
      if (v.tipo == K::F32)
        r.Float(TCampoF32(p), static_cast<float>(*real));
      else
        r.Double(TCampoF64(p), *real);
    } else {
      const auto* inteiro = std::get_if<int64_t>(&v.valor);
      if (!inteiro) recusar();
      // The casts below keep the low bits without a range check: 300 in a U8 field is stored as
      // 44.
      const int64_t n = *inteiro;
      switch (v.tipo) {
        case K::U8: r.U8(TCampoU8(p), static_cast<uint8_t>(n)); break;
        case K::U16: r.U16(TCampoU16(p), static_cast<uint16_t>(n)); break;
        case K::U32: r.U32(TCampoU32(p), static_cast<uint32_t>(n)); break;
        case K::I32: r.I32(TCampoI32(p), static_cast<int32_t>(n)); break;
        case K::Data: r.Data(TCampoDataRegistro(p), static_cast<int32_t>(n)); break;
        default: recusar();
      }
    }
  }
}

std::vector<uint8_t> registroKesh(size_t tamanho, std::initializer_list<ValorCampo> valores, bool excluido) {
  std::vector<uint8_t> r = registroNovo(tamanho, excluido);
  gravarValores(r, valores);
  return r;
}

void gravarRegistros(const std::filesystem::path& arquivo, const std::vector<std::vector<uint8_t>>& registros) {
  std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
  for (const auto& r : registros)
    out.write(reinterpret_cast<const char*>(r.data()), static_cast<std::streamsize>(r.size()));
}

void inserirRegistros(TPersistencia& tabela, const std::vector<std::vector<uint8_t>>& registros) {
  // Remembered so that a table the caller had open stays open, and one opened here is closed
  // again.
  const bool aberto = tabela.Aberto();
  if (!aberto && !tabela.Abrir(TPersistencia::kModoLeituraEscrita))
    throw std::runtime_error("tabela não abriu: " + tabela.GetNomeArquivo());
  for (const auto& r : registros) tabela.Inserir(r, false);
  tabela.Reindexar();
  if (!aberto) tabela.Fechar();
}
