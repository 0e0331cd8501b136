// Free text, number, date, key and address helpers shared by the whole
// program, and the creation and release of its string and object lists.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Classes1.h"

// Numbers and decimal texts.
double converterEmDouble(std::string_view texto);
std::string formatarDouble(double valor, int8_t casas);
std::string formatarDuasCasas(double valor);
std::string formatarInteiro(int32_t valor);
std::string formatarInteiro11(int32_t valor);
std::string formatarInteiro2(uint8_t valor);
std::string completarComZeros(const std::string& texto, int32_t largura);
std::string trocarEspacosPorZeros(const std::string& texto);

// Codes for display.
std::string formatarCnpj(const std::string& texto);
std::string formatarCpf(const std::string& texto);

// Dates: DDMMAAAA to the number AAAAMMDD, DD/MM/AAAA to the text AAAAMMDD,
// AAAAMMDD to DD/MM/AAAA and AAAAMM to MM/AAAA.
int32_t converterDataEmInteiro(const std::string& texto);
std::string converterDataBarras(const std::string& texto);
std::string formatarData(const std::string& texto);

// Keys and letters.
std::string converterMaiusculas(const std::string& texto);
bool ehAlfanumerico(char c);
char removerAcento(char c);
std::string normalizarChave(const std::string& texto);
// The same in place, for keys built over and over in one buffer.
void normalizarChaveEm(std::string& texto);

// Splits an address into its street type (the first word with the character
// that ends it) and its street (up to the first comma). The address is
// replaced by its trimmed form. False when the street runs over 40 characters;
// then the type is empty and the street is the whole trimmed address.
bool separarEndereco(std::string& endereco, std::string& tipoLogradouro, std::string& logradouro);

// Lists and objects.
void criarStringList(TStringList*& lista, bool ordenada);
void liberarObjeto(TObject* objeto);
void liberarStringList(TStringList* lista);
void liberarLista(TList* lista);
