/*
 * Creates the variable-display window: a direct and a transformed page on one tab widget, each
 * given its initial update only after it has the window's size. VistaAtiva returns the current
 * tab, so commands reach the selected page, and a tab change asks the command router to refresh
 * its actions.
 */
#include "CExibirVariaveisTab.h"

#include "CExibirVariaveis.h"

#include "ui/RoteadorComandos.h"

#include <QTabWidget>

CExibirVariaveisTab::CExibirVariaveisTab(CTarsolinDoc* doc, QWidget* parent) : JanelaAbas(parent), doc_(doc) {
  setObjectName(QStringLiteral("CExibirVariaveisTab"));
  setWindowTitle(doc->GetTitle() + QStringLiteral(":2"));
  setAccessibleName(QStringLiteral("Exibir Variáveis"));
  // Updates stay off while the pages are added, so the half-built window isn't painted.
  setUpdatesEnabled(false);
  direta_ = new CExibirVariaveis(doc, abas_);
  transformada_ = new CExibirVariaveisT(doc, abas_);
  abas_->addTab(direta_, QStringLiteral("Direta"));
  abas_->addTab(transformada_, QStringLiteral("Transformada"));
  abas_->setCurrentIndex(0);
  // The selected page takes the commands from now on.
  connect(abas_, &QTabWidget::currentChanged, this, [] { RoteadorComandos::Instancia().AtualizaAcoes(); });
  setUpdatesEnabled(true);
  resize(900, 640);
}

CExibirVariaveisTab::~CExibirVariaveisTab() = default;

CExibirVariaveisTab* CExibirVariaveisTab::Cria(CTarsolinDoc* doc, QWidget* parent) {
  // Returns null without a document or header; no window is created.
  if (!doc || !doc->GetCabecalho()) return nullptr;
  auto* host = new CExibirVariaveisTab(doc, parent);
  // The result panes that belong to the model window step aside.
  AfastaPaineisModelo();
  // The pages get the host's size first, because their initial update lays them out from their
  // current size.
  host->direta_->resize(host->size());
  host->transformada_->resize(host->size());
  host->direta_->OnInitialUpdate();
  host->transformada_->OnInitialUpdate();
  return host;
}

CExibirVariaveis* CExibirVariaveisTab::PaginaAtiva() const {
  return qobject_cast<CExibirVariaveis*>(abas_->currentWidget());
}

QObject* CExibirVariaveisTab::VistaAtiva() { return PaginaAtiva(); }
