#pragma once
// The model commands an auxiliary window of a model does not run itself: it
// passes them on to its model window, where they run as if chosen there, and
// enables them exactly when they work there (and, for the result commands,
// only while the model holds results). Every auxiliary window goes through
// this one routine, each with its own list.
#include "ui/AlvoComando.h"

#include <vector>

class CTarsolinDoc;
class QWidget;

class EncaminhamentoModelo {
public:
  // `comandos` are passed on; `resultados` among them need a calculated model.
  explicit EncaminhamentoModelo(std::vector<int> comandos, std::vector<int> resultados = {});

  // The list of the data, equation and projection windows.
  static const EncaminhamentoModelo& Padrao();

  bool Encaminha(int id) const;
  // The model window of `doc` (null when there is none).
  static QWidget* Moldura(const CTarsolinDoc* doc);

  // False when `id` is not passed on; otherwise runs it (queued) on the model
  // window of `doc`, or on `moldura` when the window knows its model window.
  bool Executa(const CTarsolinDoc* doc, int id) const;
  bool ExecutaEm(QWidget* moldura, int id) const;
  // False when `id` is not passed on; otherwise sets its state from this
  // window's rule and the model window's (that of `doc`, or `moldura`).
  bool Estado(const CTarsolinDoc* doc, int id, EstadoComando& estado) const;
  bool EstadoEm(const CTarsolinDoc* doc, QWidget* moldura, int id, EstadoComando& estado) const;

private:
  std::vector<int> comandos_;
  std::vector<int> resultados_;
};
