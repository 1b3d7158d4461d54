/*
 * A view widget that holds a report list control built without a parent. The control is created
 * only on the first OnInitialUpdate, with the style PreCreateWindow leaves plus child, visible and
 * tab-stop. After that, each resize stretches it over the view, and focus given to the view passes
 * on to it. SetDocument ties one document's update signal to OnUpdate, which does nothing here.
 */
#include "CListReportView.h"

#include "platform/Documento.h"

#include <QFocusEvent>
#include <new>

CListReportView::CListReportView(QWidget* parent) : QWidget(parent), embutido_(new CListReportCtrl) {
  setFocusPolicy(Qt::StrongFocus);
}

CListReportView::~CListReportView() {
  // Never created as a child: owned here.
  if (embutido_ && !embutido_->parentWidget()) delete embutido_;
}

CListReportCtrl* CListReportView::GetReportCtrl() { return embutido_; }

void CListReportView::PreCreateWindow(quint32&) {}

void CListReportView::OnInitialUpdate() {
  if (inicializado_) return;
  quint32 estilo = 0;
  PreCreateWindow(estilo);
  estiloCriacao_ = estilo;
  CListReportCtrl* c = GetReportCtrl();
  if (c == embutido_) {
    const quint32 filhoVisivel = ReportWindowStyle::Child | ReportWindowStyle::Visible | ReportWindowStyle::TabStop;
    // A failed Create is thrown as bad_alloc before inicializado_ is set, so a later call tries
    // again.
    if (!embutido_->Create(estiloCriacao_ | filhoVisivel, rect(), this, 0)) throw std::bad_alloc();
  }
  inicializado_ = true;
  if (c && c->parentWidget() == this) c->setGeometry(rect());
}

void CListReportView::SetDocument(plat::Documento* doc) {
  // Connections to the previous document are dropped first, so updates arrive from only one
  // document.
  if (doc_) disconnect(doc_, nullptr, this, nullptr);
  doc_ = doc;
  if (doc_) connect(doc_, &plat::Documento::documentUpdated, this, &CListReportView::OnUpdate);
}

void CListReportView::OnUpdate(QObject*, int) {}

void CListReportView::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  CListReportCtrl* c = GetReportCtrl();
  if (inicializado_ && c && c->parentWidget() == this) {
    c->setGeometry(rect());
    c->update();
  }
}

void CListReportView::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  CListReportCtrl* c = GetReportCtrl();
  if (inicializado_ && c && c->parentWidget()) c->setFocus(e->reason());
}
