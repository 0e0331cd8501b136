// What the dispatch of a valid import file creates and runs: one entry per
// handler, each building its document, inventory or movement class over the
// file's registers, message collection and company data, running it and
// answering its result code. An empty entry (a class this program does not
// have) answers 4: no handler takes the file.
#pragma once

#include <cstdint>
#include <functional>

#include "TArquivo1.h"

class TColecaoMensagens;
class TDadosBase;

// The file's registers, its message collection and the company data.
struct TContextoDespacho {
  const TListaRegistros& Registros;
  TColecaoMensagens* Mensagens;
  TDadosBase* Dados;
};

using TEntradaDespacho = std::function<int32_t(const TContextoDespacho&)>;

struct TFabricaDespacho {
  TEntradaDespacho SaidaSped, EntradaSped, Saida, Entrada, Inventario, MovimentoDiarioCombustivel, MovimentoBomba,
      OperacaoCartao, PagamentoEletronico, RendimentoPago;
};

// The classes this program books with.
TFabricaDespacho fabricaDespachoPadrao();

// A document: Processa, Finalizar, destruction; the result of Processa.
template <class TDoc>
int32_t processarDocumento(const TContextoDespacho& c) {
  TDoc documento(c.Registros, c.Mensagens, c.Dados);
  int32_t r = documento.Processa();
  documento.Finalizar();
  return r;
}

// The inventory or a movement driver: Escriturar, Finalizar, destruction.
template <class TMov>
int32_t escriturarMovimento(const TContextoDespacho& c) {
  TMov movimento(c.Registros, c.Mensagens, c.Dados);
  int32_t r = movimento.Escriturar();
  movimento.Finalizar();
  return r;
}
