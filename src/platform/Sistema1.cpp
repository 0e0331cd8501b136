#include "Sistema1.h"

#include "Ambiente1.h"

std::string caminhoExecutavel() { return ambiente().CaminhoExecutavel(); }
void definirCaminhoExecutavel(const std::string& caminho) { ambienteSistema().SetCaminhoExecutavel(caminho); }
int numeroProcessadoresSistema() { return ambiente().NumeroProcessadores(); }
void definirNumeroProcessadores(int quantidade) { ambienteSistema().SetNumeroProcessadores(quantidade); }
bool restringirAfinidade(int k) { return ambiente().RestringirAfinidade(k); }
int ultimaAfinidadeSolicitada() { return ambienteSistema().GetUltimaAfinidade(); }
