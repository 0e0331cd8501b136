// Fiscal code helpers shared by the whole program: the old three-digit CFOP
// of a current one, document species from models and into the species codes of
// the record files, return CFOPs, the CST without its origin digit and the
// check digit of participants' accounting codes.
#pragma once

#include <cstdint>
#include <string>

// The code of the earlier three-digit table; a value below 1000 already is
// one and comes back unchanged; 0 for a CFOP the table lacks.
uint16_t converterCfopAntigo(uint32_t cfop);
// Whether the CFOP marks a return, decided by the three digits after its first.
bool ehCfopDevolucao(int32_t cfop);
// A three-digit CST loses its first (origin) digit; other values stay.
int32_t removerOrigemCst(int32_t cst);

// Document model of the import files (exact text) to species; 0 when unknown.
uint16_t converterModeloEmEspecie(const std::string& modelo);
// Abbreviation of a species; empty when it has none.
std::string obterSiglaEspecie(int32_t especie);
// Species to the species code of the record files, in general and for sales
// and purchase records; 0 when there is none.
uint16_t converterEspecie(int32_t especie);
uint16_t converterEspecieSaida(int32_t especie);
uint16_t converterEspecieEntrada(int32_t especie);

// Sides of a document's operation and check methods of accounting codes.
constexpr int32_t kLadoVenda = 1;
constexpr int32_t kLadoCompra = 2;
constexpr uint16_t kMetodoModulo11 = 2;
constexpr uint16_t kMetodoSemVerificacao = 3;

// Whether a participant's accounting code is acceptable for the side under
// the company's check method (modulus 11, none, or else modulus 9).
bool validarCodigoContabil(const std::string& codigo, int32_t lado, uint16_t metodo);
