// The settings file: reads and writes of a Windows profile (INI) file. Every
// read answers what the file holds at that moment, so that a hand edit takes
// effect without a restart; the contents are read again only when the file's
// state (one stat) shows it changed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes1.h"

// While one lives on a thread, each settings file is looked at once there:
// the reads after the first answer what that look found, and a write through
// TIniFile is seen by the reads after it. The service holds one while it
// processes one import file: the reads of one file agree with each other, and
// a setting changed between two files is seen at the next one.
class TLeiturasConfiguracao {
 public:
  TLeiturasConfiguracao();
  ~TLeiturasConfiguracao();
  TLeiturasConfiguracao(const TLeiturasConfiguracao&) = delete;
  TLeiturasConfiguracao& operator=(const TLeiturasConfiguracao&) = delete;
};

// A section, or a key of a section's first occurrence, that the file holds
// more than once: the reads take the one at `linha` (counted from 1), never
// those at `repetidas`.
struct TRepeticaoIni {
  std::string secao;  // as first spelt
  std::string chave;  // as first spelt; empty for the section itself
  int linha = 0;
  std::vector<int> repetidas;
};

// Lines "key=value" under "[section]"; section and key names are matched
// without regard to case (Windows-1252), names and values are trimmed of
// surrounding blanks, a value in matching quotes (double or single) reads
// without them, ";" lines are comments, CR LF or LF end a line. When a
// section or key occurs twice, the first one counts. A missing or unreadable
// file reads as an empty one: every read answers its default.
class TIniFile : public TObject {
 public:
  explicit TIniFile(const std::string& caminho);

  const std::string& FileName() const { return caminho_; }

  // A key that is present with an empty value reads as empty, not as the default.
  std::string ReadString(const std::string& secao, const std::string& chave, const std::string& padrao) const;
  // The default when the key is missing or its value is not a whole integer.
  int32_t ReadInteger(const std::string& secao, const std::string& chave, int32_t padrao) const;
  // As an integer: 0 is false, any other integer true, anything else the default.
  bool ReadBool(const std::string& secao, const std::string& chave, bool padrao) const;

  // Sets the key, adding the section or the key when missing and keeping every
  // other line as it was; creates the file. The new file replaces the old one
  // whole (a crash leaves the old or the new one, never a mix). False when the
  // file could not be written, or when a name or the value cannot be stored as
  // one line (an empty name, a line break, "=" in a key, "]" in a section).
  bool WriteString(const std::string& secao, const std::string& chave, const std::string& valor);
  bool WriteInteger(const std::string& secao, const std::string& chave, int32_t valor);

  // What keeps the file from reading as settings, for a log line: "não
  // existe", "é uma pasta", "não pode ser lido: ...", or a line that is no
  // section, key or comment (a key before every section, bytes of no text);
  // empty when it reads as a profile file.
  std::string Problema() const;
  // As Problema, only what keeps its bytes from being read at all (missing,
  // a folder, no regular file, an open or read that fails): its settings
  // were not read, not found empty. Empty when its bytes read.
  std::string ProblemaDeLeitura() const;

  // Whether a "[section]" header is present (even with no key under it).
  bool SectionExists(const std::string& secao) const;
  // Whether the key is present in the section, with or without a value.
  bool ValueExists(const std::string& secao, const std::string& chave) const;
  // The names of the sections in their order, each once as first spelt.
  std::vector<std::string> ReadSections() const;
  // The names of the keys a read of the section finds (those of its first
  // occurrence), in their order, each once as first spelt.
  std::vector<std::string> ReadSection(const std::string& secao) const;
  // Every section and key that occurs again, in the order of their first
  // lines; none when the bytes cannot be read.
  std::vector<TRepeticaoIni> Repeticoes() const;

 private:
  bool Ler(const std::string& secao, const std::string& chave, std::string& valor) const;

  std::string caminho_;
};
