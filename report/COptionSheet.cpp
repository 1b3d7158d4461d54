/*
 * Shows the program's options in a property sheet with one page for the measurement unit and
 * automatic word selection, and four identical word-wrap pages, one per report file type. The
 * constructor copies the application options into the pages' fields, then Carrega moves each field
 * into its widgets. On OK, accept runs Guarda to copy the widgets back into the fields. Executa
 * writes the fields to the options only when the dialog was accepted, so cancelling leaves the
 * options as they were.
 */
#include "COptionSheet.h"

#include "ui/OpcoesAplicacao.h"
#include "ui/ServicosAplicacao.h"
#include "platform/Dialogo.h"
#include "platform/TabelaTextos.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

// Each radio's id in the button group is its position in the table, so m_nUnits holds 0 for
// inches, 1 centimetres, 2 points and 3 picas, not the radio's object name.
CUnitsPage::CUnitsPage(QWidget* parent) : CHelpPropertyPage(529, plat::Texto(3074), parent) {
  auto* grupo = new QGroupBox(QStringLiteral("Unidades de medidas"), this);
  grupo->setObjectName(QStringLiteral("1004"));
  auto* g = new QVBoxLayout(grupo);
  unidades_ = new QButtonGroup(this);
  const std::pair<int, const char*> radios[] = {{1134, "&Polegadas"}, {1133, "&Centímetros"}, {1136, "&Pontos"},
                                                {1135, "Pic&as"}};
  for (int i = 0; i < 4; ++i) {
    auto* r = new QRadioButton(QString::fromUtf8(radios[i].second), grupo);
    r->setObjectName(QString::number(radios[i].first));
    unidades_->addButton(r, i);
    g->addWidget(r);
  }
  selecao_ = new QCheckBox(QStringLiteral("&Seleção automática de palavras"), this);
  selecao_->setObjectName(QStringLiteral("1139"));
  auto* l = new QVBoxLayout(this);
  l->addWidget(grupo);
  l->addWidget(selecao_);
  l->addStretch();
}

void CUnitsPage::Carrega() {
  // button() returns null for an id with no radio (negative or above 3), and then no radio gets
  // checked.
  if (auto* b = unidades_->button(m_nUnits)) b->setChecked(true);
  selecao_->setChecked(m_bWordSel);
}

void CUnitsPage::Guarda() {
  // checkedId() is -1 while no radio is checked, and then the field keeps the value it was loaded
  // with.
  if (unidades_->checkedId() >= 0) m_nUnits = unidades_->checkedId();
  m_bWordSel = selecao_->isChecked();
}

// The ids 0, 1 and 2 are the wrap modes of CLaudoView::WordWrap: 0 no wrap, 1 to the window, 2 to
// the ruler.
CDocOptPage::CDocOptPage(int idTitulo, QWidget* parent) : CHelpPropertyPage(530, plat::Texto(idTitulo), parent) {
  auto* grupo = new QGroupBox(QStringLiteral("Ajuste do texto"), this);
  grupo->setObjectName(QStringLiteral("1004"));
  auto* g = new QVBoxLayout(grupo);
  quebra_ = new QButtonGroup(this);
  const std::pair<int, const char*> radios[] = {{1140, "&Sem quebra"}, {1142, "&Ajusta na janela"},
                                                {1141, "Ajusta na &regua"}};
  for (int i = 0; i < 3; ++i) {
    auto* r = new QRadioButton(QString::fromUtf8(radios[i].second), grupo);
    r->setObjectName(QString::number(radios[i].first));
    quebra_->addButton(r, i);
    g->addWidget(r);
  }
  auto* l = new QVBoxLayout(this);
  l->addWidget(grupo);
  l->addStretch();
}

void CDocOptPage::Carrega() {
  if (auto* b = quebra_->button(m_nWordWrap)) b->setChecked(true);
}

void CDocOptPage::Guarda() {
  if (quebra_->checkedId() >= 0) m_nWordWrap = quebra_->checkedId();
}

COptionSheet::COptionSheet(const QString& titulo, QWidget* parent, int primeiraPagina)
    : CHelpPropertySheet(titulo, parent) {
  setObjectName(QStringLiteral("COptionSheet"));
  unidades = new CUnitsPage(this);
  // The four wrap pages differ only in their title; each is paired below with the type
  // tipos::Texto (8), Rtf (7), Word6 (4) or Write (6).
  texto = new CDocOptPage(3102, this);
  rtf = new CDocOptPage(3085, this);
  word6 = new CDocOptPage(3122, this);
  write = new CDocOptPage(3128, this);
  for (CHelpPropertyPage* p : std::initializer_list<CHelpPropertyPage*>{unidades, texto, rtf, word6, write})
    AdicionaPagina(p);
  // Without an options object the pages load whatever their fields already held.
  if (OpcoesAplicacao* opcoes = ServicosAplicacao::Servicos().Opcoes()) {
    unidades->m_nUnits = opcoes->Units;
    unidades->m_bWordSel = opcoes->WordSel != 0;
    texto->m_nWordWrap = opcoes->DoTipo(8).wrap;
    rtf->m_nWordWrap = opcoes->DoTipo(7).wrap;
    word6->m_nWordWrap = opcoes->DoTipo(4).wrap;
    write->m_nWordWrap = opcoes->DoTipo(6).wrap;
  }
  unidades->Carrega();
  for (CDocOptPage* p : {texto, rtf, word6, write}) p->Carrega();
  // The page is chosen only after all five pages have been added.
  DefinePaginaAtiva(primeiraPagina);
}

void COptionSheet::accept() {
  // The fields must be filled before the base accept closes the dialog, because Executa reads the
  // fields after it returns.
  unidades->Guarda();
  for (CDocOptPage* p : {texto, rtf, word6, write}) p->Guarda();
  CHelpPropertySheet::accept();
}

int COptionSheet::Executa() {
  const int r = plat::ExecutaDialogo(*this);
  // Any result other than Accepted returns at once, and no option is written.
  if (r != QDialog::Accepted) return r;
  if (OpcoesAplicacao* opcoes = ServicosAplicacao::Servicos().Opcoes()) {
    opcoes->Units = unidades->m_nUnits;
    opcoes->WordSel = unidades->m_bWordSel ? 1 : 0;
    // The type numbers must match those used in the constructor, or a page would load one type's
    // setting and save it to another type.
    opcoes->DoTipo(8).wrap = texto->m_nWordWrap;
    opcoes->DoTipo(7).wrap = rtf->m_nWordWrap;
    opcoes->DoTipo(4).wrap = word6->m_nWordWrap;
    opcoes->DoTipo(6).wrap = write->m_nWordWrap;
  }
  return r;
}
