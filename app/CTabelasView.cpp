/*
 * Window showing the normal-distribution table: a raised caption label above a CTableCtrl grid,
 * loaded from and saved to a tab-separated file in the program folder. The command router asks
 * TemComando, OnUpdateCmd and OnCmdMsg in turn. Copy and paste follow the grid's own state, and
 * save, print and preview are always offered. resizeEvent lays out the caption and the grid by
 * hand and is also called with null from OnInitialUpdate.
 */
#include "CTabelasView.h"
#include "ui/Comandos.h"

#include "ui/ImpressaoGrade.h"
#include "controls/CTableCtrl.h"
#include "platform/Programa.h"

#include <QLabel>

namespace {
constexpr int kSalvar = ID_FILE_SAVE, kImprimir = ID_FILE_PRINT, kImprimirDireto = ID_FILE_PRINT_DIRECT,
kVisualizar = ID_FILE_PRINT_PREVIEW, kCopiar = ID_EDIT_COPY,
              kColar = ID_EDIT_PASTE;
}

CTabelasView::CTabelasView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CTabelasView"));
  setWindowTitle(QStringLiteral("Tabela Normal"));
  setAccessibleName(QStringLiteral("Tabela Normal"));
  legenda_ = new QLabel(QStringLiteral("Distribuição Normal Padrão: P(0 ≤ Z ≤ z)"), this);
  legenda_->setObjectName(QStringLiteral("1130"));
  legenda_->setAlignment(Qt::AlignCenter);
  legenda_->setFrameShape(QFrame::Panel);
  legenda_->setFrameShadow(QFrame::Raised);
  legenda_->setAutoFillBackground(true);
  legenda_->setBackgroundRole(QPalette::Dark);
  legenda_->setForegroundRole(QPalette::BrightText);
  QFont f = legenda_->font();
  f.setBold(true);
  legenda_->setFont(f);
  grade_ = new CTableCtrl;
  // Created with an empty rectangle; resizeEvent gives the grid its real geometry.
  grade_->Create(QRect(), this, 1094);
  grade_->setAccessibleName(QStringLiteral("Tabela Normal"));
  resize(700, 500);
}

CTabelasView::~CTabelasView() { delete grade_; }

QString CTabelasView::Arquivo() { return plat::CaminhoPrograma(QStringLiteral("TabelaNormal.dat")); }

void CTabelasView::OnInitialUpdate() {
  // The first line and the first field of each line are the table's headings.
  if (grade_->LoadFromText(Arquivo(), QLatin1Char('\t')) && grade_->GetRowCount() > 1 && grade_->GetColumnCount() > 1) {
    grade_->SetNumberOfFixedRows(1);
    grade_->SetNumberOfFixedColumns(1);
    grade_->FitColumnsToContents();
  }
  grade_->SetWholeRowSelection(true);
  grade_->setFocus();
  legenda_->show();
  // Called with null to lay out once; resizeEvent skips the base call when the event is null.
  resizeEvent(nullptr);
}

bool CTabelasView::Salva() { return grade_->SaveAsText(Arquivo(), QLatin1Char('\t')); }

void CTabelasView::resizeEvent(QResizeEvent* e) {
  if (e) QWidget::resizeEvent(e);
  // The caption is its hint height plus 6 pixels and the grid fills the rest. For example, a
  // 20-pixel hint gives a 26-pixel caption, with the grid starting at y = 26.
  const int c = legenda_->sizeHint().height() + 6;
  legenda_->setGeometry(0, 0, width() - 2, c);
  legenda_->raise();
  grade_->setGeometry(0, c, width(), height() - c);
}

bool CTabelasView::TemComando(int id) const {
  switch (id) {
    case kSalvar: case kImprimir: case kImprimirDireto: case kVisualizar: case kCopiar: case kColar:
      return true;
    default:
      return false;
  }
}

bool CTabelasView::OnUpdateCmd(int id, EstadoComando& estado) {
  switch (id) {
    case kCopiar: estado.habilitado = grade_->CanCopy(); return true;
    case kColar: estado.habilitado = grade_->CanPaste(); return true;
    default: return false;
  }
}

bool CTabelasView::OnCmdMsg(int id) {
  switch (id) {
    case kSalvar: Salva(); return true;
    case kCopiar: grade_->OnEditCopy(); return true;
    case kColar: grade_->OnEditPaste(); return true;
    // Print and direct print do the same thing; the last argument chooses the preview.
    case kImprimir: case kImprimirDireto: ImprimeGrade(*grade_, nullptr, window(), false); return true;
    case kVisualizar: ImprimeGrade(*grade_, nullptr, window(), true); return true;
    default: return false;
  }
}
