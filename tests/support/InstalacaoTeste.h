// A temporary installation of the service: the program folder (bin/, set as
// the running program's folder while the object lives, with the key words in
// Instalacao.ini), the general data folder with its import folders, and the
// message file read back record by record.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Apoio.h"

// One record of INTERLIG.PD, as far as the tests read it.
struct TMensagemEntregue {
  int32_t Tipo = 0;
  std::string Texto;
  std::string NomeArquivo;
  std::string Cnpj;
};

std::vector<TMensagemEntregue> lerInterligacao(const std::filesystem::path& arquivo);

class InstalacaoTeste {
 public:
  InstalacaoTeste();
  ~InstalacaoTeste();
  InstalacaoTeste(const InstalacaoTeste&) = delete;
  InstalacaoTeste& operator=(const InstalacaoTeste&) = delete;

  std::filesystem::path Raiz() const { return pasta_.Caminho(); }
  std::filesystem::path Bin() const { return Raiz() / "bin"; }
  std::filesystem::path Dados() const { return Raiz() / "DADOSGERAIS"; }
  std::filesystem::path Importar() const { return Dados() / "KESH" / "Arquivos_Importar"; }
  std::filesystem::path Processados() const { return Dados() / "KESH" / "Arquivos_Processados"; }
  std::filesystem::path NaoImportados() const { return Processados() / "Nao_Importados"; }
  std::filesystem::path Config() const { return Bin() / "Config.ini"; }

  void GravarConfig(const std::string& texto) const;
  // Writes a file into the import folder (created when missing); its full path.
  std::filesystem::path Importacao(const std::string& nome, const std::string& conteudo) const;
  // "importar", "processados", "nao_importados", or "" when the file is nowhere.
  std::string Local(const std::string& nome) const;
  std::vector<TMensagemEntregue> Mensagens() const { return lerInterligacao(Dados() / "INTERLIG.PD"); }
  std::string Log() const;

 private:
  PastaTemporaria pasta_;
};
