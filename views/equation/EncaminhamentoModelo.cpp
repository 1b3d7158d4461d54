/*
 * A table-driven form of model-command routing: each instance holds the ids it passes on and the
 * subset that needs results. It posts those commands to the document's model window and works out
 * their enabled state.
 */
#include "EncaminhamentoModelo.h"

#include "ui/ServicosAplicacao.h"
#include "ui/RoteadorComandos.h"

#include "model/CTarsolinDoc.h"
#include "model/CabecalhoModelo.h"

#include <QWidget>

#include <algorithm>

EncaminhamentoModelo::EncaminhamentoModelo(std::initializer_list<int> comandos, std::initializer_list<int> resultados)
    : comandos_(comandos), resultados_(resultados) {}

bool EncaminhamentoModelo::Encaminha(int id) const {
  return std::find(comandos_.begin(), comandos_.end(), id) != comandos_.end();
}

QWidget* EncaminhamentoModelo::Moldura(CTarsolinDoc* doc) {
  return doc ? ServicosAplicacao::Servicos().MolduraModelo(doc) : nullptr;
}

bool EncaminhamentoModelo::Executa(CTarsolinDoc* doc, int id) const {
  // Any listed id returns true, even when no model window exists and nothing is posted.
  if (!Encaminha(id)) return false;
  if (QWidget* moldura = Moldura(doc)) RoteadorComandos::Instancia().PostaEm(moldura, id);
  return true;
}

bool EncaminhamentoModelo::Estado(CTarsolinDoc* doc, int id, EstadoComando& estado) const {
  // Unlisted ids return false and leave estado untouched.
  if (!Encaminha(id)) return false;
  const CabecalhoModelo* c = doc ? doc->GetCabecalho() : nullptr;
  const bool precisaResultados = std::find(resultados_.begin(), resultados_.end(), id) != resultados_.end();
  QWidget* moldura = Moldura(doc);
  estado.habilitado = c && moldura && (!precisaResultados || c->EstadoCalculo() != 0) &&
                      RoteadorComandos::EstadoEm(moldura, id).habilitado;
  return true;
}
