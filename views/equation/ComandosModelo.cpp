/*
 * Free functions that decide which model commands are passed on to a document's model window, post
 * them there and compute their enabled state. ComandoDoModelo tests membership in a fixed list.
 * The overloads taking a document look up its model window and delegate to the overloads taking
 * the window.
 */
#include "ComandosModelo.h"
#include "ui/Comandos.h"

#include "ui/AlvoComando.h"
#include "ui/ServicosAplicacao.h"
#include "ui/RoteadorComandos.h"

#include "model/CTarsolinDoc.h"
#include "model/CabecalhoModelo.h"

#include <QWidget>

#include <algorithm>
#include <iterator>

namespace {
constexpr int kEncaminhados[] = {ID_CALCULAR_RL, ID_CORRELACOES, ID_RESIDUOS, ID_OUTLIERS, ID_PROJETAR, ID_RESULTADOS,
                                 ID_EDITAR_DADOS, ID_OPERAR_DADOS, ID_RECONSIDERAR,
                                 ID_ALTERAR_NOME, ID_EXCLUIR_VARIAVEL, ID_INCLUIR_VARIAVEL, ID_OPERAR_VARIAVEL,
                                 ID_VARIAVEL_DEPENDENTE, ID_HABILITAR_VARIAVEL, ID_EXIBIR_VARIAVEIS, ID_ADERENCIA,
                                 ID_PROPRIEDADES, ID_EQUACAO};
}  // namespace

bool ComandoDoModelo(int id) {
  // A linear search; any id outside the list returns false.
  return std::find(std::begin(kEncaminhados), std::end(kEncaminhados), id) != std::end(kEncaminhados);
}

QWidget* MolduraDoModelo(const CTarsolinDoc* doc) {
  // A null document yields no window. The const_cast only adapts to the service's non-const
  // parameter.
  return doc ? ServicosAplicacao::Servicos().MolduraModelo(const_cast<CTarsolinDoc*>(doc)) : nullptr;
}

void EncaminhaAoModelo(const CTarsolinDoc* doc, int id) { EncaminhaAoModelo(MolduraDoModelo(doc), id); }

void EncaminhaAoModelo(QWidget* moldura, int id) {
  // With no model window the command is dropped without notice.
  if (moldura) RoteadorComandos::Instancia().PostaEm(moldura, id);
}

void EstadoComandoDoModelo(const CTarsolinDoc* doc, int id, EstadoComando& estado) {
  EstadoComandoDoModelo(doc, MolduraDoModelo(doc), id, estado);
}

// Without a document every command is disabled. The five result commands also need a nonzero
// calculation state.
void EstadoComandoDoModelo(const CTarsolinDoc* doc, QWidget* moldura, int id, EstadoComando& estado) {
  const CabecalhoModelo* c = doc ? doc->GetCabecalho() : nullptr;
  bool regra = c != nullptr;
  if (c) {
    switch (id) {
      case ID_EQUACAO: case ID_OUTLIERS: case ID_PROJETAR: case ID_RESIDUOS: case ID_RESULTADOS:
        regra = c->EstadoCalculo() != 0;
        break;
      default: break;
    }
  }
  // The command runs on the model window: it must work there too.
  estado.habilitado = regra && moldura && RoteadorComandos::EstadoEm(moldura, id).habilitado;
}
