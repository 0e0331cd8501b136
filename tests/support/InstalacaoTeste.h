// A temporary installation of the service: the program folder (set as the
// running program's folder while the object lives, with the key words in
// Instalacao.ini), the general data folder with its import folders, the KESH
// data of the company of the test files, and the message file read back
// record by record.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Apoio.h"
#include "PastaKesh.h"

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
  // fundo: folders between the temporary folder and the installation (a deep one).
  explicit InstalacaoTeste(const std::filesystem::path& fundo = {});
  ~InstalacaoTeste();
  InstalacaoTeste(const InstalacaoTeste&) = delete;
  InstalacaoTeste& operator=(const InstalacaoTeste&) = delete;

  std::filesystem::path Raiz() const { return raiz_; }
  std::filesystem::path Bin() const { return kesh_.PastaPrograma(); }
  std::filesystem::path Dados() const { return Raiz() / "DADOSGERAIS"; }
  std::filesystem::path Importar() const { return Dados() / "KESH" / "Arquivos_Importar"; }
  std::filesystem::path Processados() const { return Dados() / "KESH" / "Arquivos_Processados"; }
  std::filesystem::path NaoImportados() const { return Processados() / "Nao_Importados"; }
  std::filesystem::path Config() const { return Bin() / "Config.ini"; }

  // The installation moved to `fundo` (folders below the same temporary folder,
  // as the constructor's), or copied there as an administrator copies it
  // (cp -a: the files' bytes and times of modification; without comDatas, as
  // cp -r: the bytes alone, each file dated anew, at a time no other file
  // had): its drive mapping in Instalacao.ini and the running program's
  // folder point at the new place, and so does every path this object gives
  // from then on.
  void Mudar(const std::filesystem::path& fundo, bool copiar, bool comDatas = true);

  void GravarConfig(const std::string& texto) const;
  // Writes a file into the import folder (created when missing), dated as
  // written long ago (envelhecerArquivo); its full path.
  std::filesystem::path Importacao(const std::string& nome, const std::string& conteudo) const;
  // "importar", "processados", "nao_importados", or "" when the file is nowhere.
  std::string Local(const std::string& nome) const;
  std::vector<TMensagemEntregue> Mensagens() const { return lerInterligacao(Dados() / "INTERLIG.PD"); }
  std::string Log() const;

  // The KESH data of the test files' company (CNPJ 11222333000181): one that
  // loads, with no lock date asked for and its change-tracking tables.
  void GravarEmpresa() const;
  const TPastaKesh& Kesh() const { return kesh_; }

 private:
  PastaTemporaria pasta_;
  std::filesystem::path raiz_;
  TPastaKesh kesh_;
};

// The same company in any KESH installation (the demo's, the benchmark's),
// with its code tables: the codes of the test purchase plus `registros` more
// in each of the CFOP, municipality, unit and product tables.
// The lock-date setting of that company: by default the lock date is not
// observed (and stored bookings are then never overwritten); mode 0 observes
// the date given (kept in SVCDATAS.PD).
struct TBloqueioTeste {
  uint8_t modo = 2;
  uint32_t data = 0;  // AAAAMMDD
};
// parametroSped nonzero: a company configured for SPED.
void gravarEmpresaTeste(const TPastaKesh& kesh, size_t registros = 0, const TBloqueioTeste& bloqueio = {},
                        uint8_t parametroSped = 0);
// Several companies of the same code tables in one installation, each with
// its CNPJ, KESH folder name ("0001") and SPED parameter.
struct TEmpresaTeste {
  std::string cnpj;
  std::string pasta;
  uint8_t parametroSped = 0;
};
void gravarEmpresasTeste(const TPastaKesh& kesh, const std::vector<TEmpresaTeste>& empresas, size_t registros = 0,
                         const TBloqueioTeste& bloqueio = {});
