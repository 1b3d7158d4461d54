/*
 * Hosts one report: a ruler stacked above the report view, both registered with the document so it
 * can send type messages back through MensagemTipo. Inside an MDI sub-window the frame keeps that
 * wrapper maximised and gives it the report's icon. Of the report's commands, it answers only the
 * close command itself.
 */
#include "CDocChildFrame.h"

#include "CLaudoDoc.h"
#include "CLaudoView.h"
#include "CRulerBar.h"
#include "ComandosRelatorio.h"
#include "FileTypeEntry.h"

#include "ui/OpcoesAplicacao.h"
#include "ui/ServicosAplicacao.h"

#include <QFileInfo>
#include <QMdiSubWindow>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

// The ruler is built on the view, so the view must exist first. DefineVista then gives the
// document both widgets, and the document ties the view's modified flag to its own.
CDocChildFrame::CDocChildFrame(CLaudoDoc* doc, QWidget* parent) : QWidget(parent), doc_(doc) {
  setObjectName(QStringLiteral("CDocChildFrame"));
  vista_ = new CLaudoView(doc, this);
  regua_ = new CRulerBar(vista_, this);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);
  l->addWidget(regua_);
  l->addWidget(vista_, 1);
  setWindowTitle(doc->GetTitle());
  connect(doc, &plat::Documento::titleChanged, this, &QWidget::setWindowTitle);
  doc->DefineVista(vista_, this);
  setFocusProxy(vista_);
}

CDocChildFrame::~CDocChildFrame() = default;

void CDocChildFrame::MensagemTipo(bool restaura, int tipo) {
  // Only restoring a known type acts here; SaveTypeState sends false, so it changes nothing in
  // this method.
  if (!restaura || tipo == -1) return;
  if (tipos::TipoTexto(tipo)) {
    ServicosAplicacao::Servicos().OcultaBarraFerramentas(2007);
    regua_->hide();
  }
  // Write is tested before TipoTexto, so it gets the contents-view icon whatever TipoTexto says of
  // it.
  const QStyle::StandardPixmap icone = tipo == tipos::Write          ? QStyle::SP_FileDialogContentsView
                                       : tipos::TipoTexto(tipo) ? QStyle::SP_FileIcon
                                                                : QStyle::SP_FileDialogDetailedView;
  setWindowIcon(style()->standardIcon(icone));
  // An MDI sub-window shows its own icon, so it receives a copy.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->setWindowIcon(windowIcon());
}

void CDocChildFrame::MostraRegua(bool mostra) {
  regua_->setVisible(mostra);
  // Activating the layout now lets the view take or give up the ruler's space at once, not at the
  // next layout pass.
  layout()->activate();
}

bool CDocChildFrame::RespondeAbertura(const QString& caminho) const {
  if (caminho.isEmpty() || !doc_ || doc_->GetPathName().isEmpty()) return false;
  // One file as the file system sees it: names that differ in case are two files here.
  return QFileInfo(caminho).absoluteFilePath() == doc_->GetPathName() ||
         MesmoArquivo(caminho, doc_->GetPathName());
}

void CDocChildFrame::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // A report window is always shown maximised.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !sub->isMaximized())
    QTimer::singleShot(0, sub, &QWidget::showMaximized);
}

void CDocChildFrame::moveEvent(QMoveEvent* e) {
  QWidget::moveEvent(e);
  emit vista_->layoutMudou();
}

QObject* CDocChildFrame::VistaAtiva() { return vista_; }
QObject* CDocChildFrame::DocumentoAlvo() { return doc_; }

bool CDocChildFrame::TemComando(int id) const { return id == relatorio::Fechar; }

bool CDocChildFrame::OnCmdMsg(int id) {
  if (id != relatorio::Fechar) return false;
  // Closing the sub-window also removes the wrapper from the MDI area. Any other id returns false,
  // as TemComando says.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
  else close();
  return true;
}
