#pragma once
// Edit > Copy in a window with charts: the chart that holds the focus (on it
// or within it) is copied as a picture; otherwise the window copies its own
// text or table.
#include <QApplication>
#include <QWidget>

template <class Grafico>
bool CopiaGraficoComFoco(Grafico* grafico) {
  const QWidget* foco = QApplication::focusWidget();
  if (!grafico || !foco || (foco != grafico && !grafico->isAncestorOf(foco))) return false;
  grafico->CopiaParaAreaTransferencia();
  return true;
}
