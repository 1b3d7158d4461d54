/*
 * Hosts the bottom tab control of paged windows. In Preenche mode a margin-free layout stretches
 * the tabs over the whole window; in Propria mode there is no layout and the subclass positions
 * abas_ itself.
 */
#include "JanelaAbas.h"
#include "ServicosAplicacao.h"

#include <QTabWidget>
#include <QVBoxLayout>

JanelaAbas::JanelaAbas(QWidget* parent, Disposicao disposicao) : QWidget(parent) {
  abas_ = new QTabWidget(this);
  // The object name carries the tab control's id, 1066.
  abas_->setObjectName(QStringLiteral("1066"));
  abas_->setTabPosition(QTabWidget::South);
  abas_->setDocumentMode(true);
  if (disposicao == Disposicao::Preenche) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(abas_);
  }
}

// Delegates to the application services' preview layout.
void JanelaAbas::AfastaPaineisModelo() { ServicosAplicacao::Servicos().AplicaLayoutPreview(); }
