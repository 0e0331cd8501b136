#include "RegistroKesh.h"

#include <fstream>
#include <stdexcept>

void gravarValores(std::vector<uint8_t>& registro, std::initializer_list<ValorCampo> valores) {
  TImagemRegistro r(registro);
  for (const ValorCampo& v : valores) {
    const TCampoRegistro& c = v.campo;
    if (const auto* texto = std::get_if<std::string>(&v.valor)) {
      r.GravarTexto(c, *texto);
    } else if (const auto* real = std::get_if<double>(&v.valor)) {
      if (c.largura == 4)
        r.GravarFloat(c, static_cast<float>(*real));
      else
        r.GravarDouble(c, *real);
    } else {
      const int64_t n = std::get<int64_t>(v.valor);
      switch (c.largura) {
        case 1: r.GravarU8(c, static_cast<uint8_t>(n)); break;
        case 2: r.GravarU16(c, static_cast<uint16_t>(n)); break;
        case 4: r.GravarU32(c, static_cast<uint32_t>(n)); break;
        case 8: r.GravarI64(c, n); break;
        default: throw std::invalid_argument("campo de " + std::to_string(c.largura) + " bytes para um inteiro");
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
  const bool aberto = tabela.Aberto();
  if (!aberto && !tabela.Abrir(TPersistencia::kModoLeituraEscrita))
    throw std::runtime_error("tabela não abriu: " + tabela.GetNomeArquivo());
  for (const auto& r : registros) tabela.Inserir(r, false);
  tabela.Reindexar();
  if (!aberto) tabela.Fechar();
}
