/*
 * Forwards a fixed set of model commands from an auxiliary window to the model's main window.
 * Encaminha filters by the window's list, the Executa variants queue the command through the
 * command router, and the Estado variants build the enabled state. Each pair has a form that finds
 * the model window from the document and a form for callers that already hold the window.
 */
#include "EncaminhamentoModelo.h"

#include "ui/Comandos.h"
#include "ui/RoteadorComandos.h"
#include "ui/ServicosAplicacao.h"

#include "model/CTarsolinDoc.h"
#include "model/CabecalhoModelo.h"

#include <QWidget>

#include <algorithm>
#include <utility>

EncaminhamentoModelo::EncaminhamentoModelo(std::vector<int> comandos, std::vector<int> resultados)
    : comandos_(std::move(comandos)), resultados_(std::move(resultados)) {}

const EncaminhamentoModelo& EncaminhamentoModelo::Padrao() {
  // Built once on first use and shared by every window that uses the default list. The second list
  // holds the commands that only make sense once the model has results.
  static const EncaminhamentoModelo e(
      {ID_CALCULAR_RL, ID_CORRELACOES, ID_RESIDUOS, ID_OUTLIERS, ID_PROJETAR, ID_RESULTADOS, ID_EDITAR_DADOS,
       ID_OPERAR_DADOS, ID_RECONSIDERAR, ID_ALTERAR_NOME, ID_EXCLUIR_VARIAVEL, ID_INCLUIR_VARIAVEL, ID_OPERAR_VARIAVEL,
       ID_VARIAVEL_DEPENDENTE, ID_HABILITAR_VARIAVEL, ID_EXIBIR_VARIAVEIS, ID_ADERENCIA, ID_PROPRIEDADES, ID_EQUACAO},
      {ID_EQUACAO, ID_OUTLIERS, ID_PROJETAR, ID_RESIDUOS, ID_RESULTADOS});
  return e;
}

bool EncaminhamentoModelo::Encaminha(int id) const {
  // A linear search; the lists are short and fixed when the object is built.
  return std::find(comandos_.begin(), comandos_.end(), id) != comandos_.end();
}

QWidget* EncaminhamentoModelo::Moldura(const CTarsolinDoc* doc) {
  // const_cast because the application services take a mutable document; Moldura itself changes
  // nothing.
  return doc ? ServicosAplicacao::Servicos().MolduraModelo(const_cast<CTarsolinDoc*>(doc)) : nullptr;
}

bool EncaminhamentoModelo::Executa(const CTarsolinDoc* doc, int id) const {
  return Encaminha(id) && ExecutaEm(Moldura(doc), id);
}

bool EncaminhamentoModelo::ExecutaEm(QWidget* moldura, int id) const {
  if (!Encaminha(id)) return false;
  // With no model window the command is still reported as handled, so it does not fall through to
  // other targets; it simply goes nowhere.
  if (moldura) RoteadorComandos::Instancia().PostaEm(moldura, id);
  return true;
}

bool EncaminhamentoModelo::Estado(const CTarsolinDoc* doc, int id, EstadoComando& estado) const {
  return Encaminha(id) && EstadoEm(doc, Moldura(doc), id, estado);
}

bool EncaminhamentoModelo::EstadoEm(const CTarsolinDoc* doc, QWidget* moldura, int id, EstadoComando& estado) const {
  if (!Encaminha(id)) return false;
  const CabecalhoModelo* c = doc ? doc->GetCabecalho() : nullptr;
  const bool precisaResultados = std::find(resultados_.begin(), resultados_.end(), id) != resultados_.end();
  // The conditions are checked in order, so the router is only asked about the model window when a
  // header and a window exist. A result command such as ID_EQUACAO also needs EstadoCalculo
  // non-zero.
  estado.habilitado = c && moldura && (!precisaResultados || c->EstadoCalculo() != 0) &&
                      RoteadorComandos::EstadoEm(moldura, id).habilitado;
  // Returns true for every forwarded command, even when it ends up disabled, so no other target
  // decides its state.
  return true;
}
