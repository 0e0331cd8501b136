// The KESH tables this system writes: one class per record file (or per
// family of files of one kind), each its index definitions (a table of data,
// naming the fields of the record layout) and the index its searches start
// with. Each family lives in its own header; this one gathers them.
#pragma once

#include "TCache1.h"
#include "TIndice1.h"
#include "TPersistencia1.h"
#include "TabelaCatalogo1.h"
#include "TabelasCadastro1.h"
#include "TabelasCombustivel1.h"
#include "TabelasDocumento1.h"
#include "TabelasEntrada1.h"
#include "TabelasEntradaSped1.h"
#include "TabelasInventario1.h"
#include "TabelasPagamento1.h"
#include "TabelasSaida1.h"
#include "TabelasSaidaDetalhes1.h"
#include "TabelasSaidaSped1.h"
