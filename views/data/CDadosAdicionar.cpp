/*
 * Asks how many rows to add. When the dialog is first shown, m_nNumero is the largest count
 * allowed, and accept replaces it with the chosen count. The edit holds the count, and the arrow
 * buttons step it within 1 to that limit.
 */
#include "CDadosAdicionar.h"

#include "controls/CHoverButton.h"
#include "controls/LeituraCaixa.h"
#include "model/TextoNumero.h"
#include "platform/Mensagem.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr int TxtNumeroInvalido = 3072;
}

CDadosAdicionar::CDadosAdicionar(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("dlg511"));
  setWindowTitle(QStringLiteral("Incluir Dados"));
  edit_ = new QLineEdit(QStringLiteral("1"), this);
  edit_->setObjectName(QStringLiteral("1056"));
  // Four characters keep typed values at or below 9,999.
  edit_->setMaxLength(4);
  edit_->setAlignment(Qt::AlignRight);
  edit_->setAccessibleName(QStringLiteral("Número de dados"));
  // The up-down control beside the edit (its buddy).
  auto* setas = new QWidget(this);
  setas->setObjectName(QStringLiteral("1112"));
  setas->setAccessibleName(QStringLiteral("Número de dados"));
  auto* ls = new QVBoxLayout(setas);
  ls->setContentsMargins(0, 0, 0, 0);
  ls->setSpacing(0);
  for (int d : {1, -1}) {
    auto* b = new QToolButton(setas);
    b->setObjectName(d > 0 ? QStringLiteral("acima") : QStringLiteral("abaixo"));
    b->setAccessibleName(d > 0 ? QStringLiteral("Mais um") : QStringLiteral("Menos um"));
    b->setArrowType(d > 0 ? Qt::UpArrow : Qt::DownArrow);
    // Holding an arrow repeats the step.
    b->setAutoRepeat(true);
    b->setFixedSize(18, 12);
    connect(b, &QToolButton::clicked, this, [this, d] { Passo(d); });
    ls->addWidget(b);
  }
  auto* rotulo = new QLabel(QStringLiteral("Número de dados:"), this);
  rotulo->setBuddy(edit_);

  auto* adicionar = new CHoverButton(QStringLiteral("Adicionar"), this);
  adicionar->setObjectName(QStringLiteral("1"));
  // Being the default button, Adicionar makes Enter run accept.
  adicionar->setDefault(true);
  auto* cancelar = new CHoverButton(QStringLiteral("Cancelar"), this);
  cancelar->setObjectName(QStringLiteral("2"));
  adicionar->SetStateIcons(149, CHoverButton::RepousoCinza);
  cancelar->SetStateIcons(148, CHoverButton::RepousoCinza);

  auto* g = new QGridLayout(this);
  g->addWidget(rotulo, 0, 0);
  auto* campo = new QHBoxLayout;
  campo->setSpacing(0);
  campo->addWidget(edit_);
  campo->addWidget(setas);
  g->addLayout(campo, 0, 1);
  auto* b = new QHBoxLayout;
  b->addStretch();
  b->addWidget(adicionar);
  b->addWidget(cancelar);
  g->addLayout(b, 1, 0, 1, 2);
  connect(adicionar, &QPushButton::clicked, this, &CDadosAdicionar::accept);
  connect(cancelar, &QPushButton::clicked, this, &CDadosAdicionar::reject);
}

void CDadosAdicionar::showEvent(QShowEvent* e) {
  // Only the first show captures m_nNumero as the arrow limit and resets the edit to 1; iniciado_
  // is never cleared here, so later shows keep the text and the limit.
  if (!iniciado_) {
    iniciado_ = true;
    limite_ = m_nNumero;
    edit_->setText(QStringLiteral("1"));
    edit_->selectAll();
    edit_->setFocus();
  }
  QDialog::showEvent(e);
}

void CDadosAdicionar::Passo(int delta) {
  int n = 1;
  // Unreadable text restarts from 1. The result is clamped to 1..limite_, with an upper bound of
  // at least 1 so the clamp range is valid. For example, with limite_ 5, text "5" plus up stays 5,
  // and text "x" plus down gives 1.
  if (!ConverteInteiro(edit_->text(), &n)) n = 1;
  edit_->setText(QString::number(std::clamp(n + delta, 1, std::max(limite_, 1))));
}

void CDadosAdicionar::accept() {
  int n = 0;
  // If the box cannot be read as an integer, the dialog stays open.
  if (!LeInteiroCaixa(edit_, &n)) return;
  // Nothing to add is no number of rows either.
  if (n < 1 || n > m_nNumero) {
    // An out-of-range count keeps the dialog open, with the text refocused and selected for
    // retyping.
    plat::MessageBox(TxtNumeroInvalido, plat::MB_ICONSTOP);
    edit_->setFocus();
    edit_->selectAll();
    return;
  }
  // After a successful accept, m_nNumero holds the chosen count rather than the limit.
  m_nNumero = n;
  QDialog::accept();
}
