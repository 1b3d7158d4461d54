#pragma once
// A window whose pages stand on tabs along its bottom edge (the tab control
// "1066"): the tabs fill the window, or the window places them itself among
// its other children.
#include <QWidget>

class QTabWidget;

class JanelaAbas : public QWidget {
  Q_OBJECT
public:
  enum class Disposicao { Preenche, Propria };
  explicit JanelaAbas(QWidget* parent = nullptr, Disposicao disposicao = Disposicao::Preenche);
  QTabWidget* Abas() const { return abas_; }

  // A window of pages opened over a model: the model window's result panes step aside.
  static void AfastaPaineisModelo();

protected:
  QTabWidget* abas_;
};
