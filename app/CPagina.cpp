/*
 * Page-setup dialog for a model: two title lines and four print check boxes stored in the document
 * header, plus margins chosen through the system page-setup dialog or the program's own one. The
 * check boxes and the margins write into the header, and the margins also into the app's options
 * and printer, as soon as they change. The constructor keeps the initial flags, margins, app
 * margins and printer so that reject can put them back. accept stores the two lines only when
 * something changed and offers the document for saving. Registra ties the dialog to the page-setup
 * command.
 */
#include "CPagina.h"
#include "ui/Comandos.h"

#include "CChildFrame.h"
#include "CTarsolinApp.h"
#include "controls/ImpressaoPagina.h"
#include "model/CTarsolinDoc.h"
#include "model/CabecalhoModelo.h"
#include "platform/Dialogo.h"
#include "report/CPageSetupDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
using C = CabecalhoModelo;
// Maximum characters of each title line. accept writes each line into a field of TamLinha + 1
// bytes.
constexpr int TamLinha = 50;
}  // namespace

// Metric when the units option is 1. Without an app instance, UnidadePadrao decides.
bool CPagina::UnidadeMetrica() {
  CTarsolinApp* app = CTarsolinApp::Instancia();
  return (app ? app->Opcoes().Units : UnidadePadrao()) == 1;
}

void CPagina::Registra() {
  // Returns true to the registry once the dialog closes, whichever button closed it.
  RegistroJanelas::RegistraDialogo(ID_FILE_PAGE_SETUP, [](CTarsolinDoc& doc) {
    CPagina dlg(&doc);
    plat::ExecutaDialogo(dlg);
    return true;
  });
}

CPagina::CPagina(CTarsolinDoc* doc, QWidget* parent) : QDialog(parent), doc_(doc) {
  setObjectName(QStringLiteral("dlg533"));
  setWindowTitle(QStringLiteral("Configurar Página"));
  // doc must be non-null and have a header: it is dereferenced here and in every handler.
  C& c = *doc_->GetCabecalho();

  auto* grupo = new QGroupBox(QStringLiteral("Cabeçalho"), this);
  auto* lg = new QGridLayout(grupo);
  auto campo = [&](int id, const QString& rotulo, int linha) {
    auto* e = new QLineEdit(grupo);
    e->setObjectName(QString::number(id));
    e->setMaxLength(TamLinha);
    // Wide enough for about 30 'M' characters of the box's font.
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 30);
    auto* l = new QLabel(rotulo, grupo);
    l->setBuddy(e);
    e->setAccessibleName(rotulo);
    lg->addWidget(l, linha, 0);
    lg->addWidget(e, linha, 1);
    return e;
  };
  linha1_ = campo(1056, QStringLiteral("1o. Linha"), 0);
  linha2_ = campo(1057, QStringLiteral("2o. Linha"), 1);
  auto caixa = [&](int id, const QString& rotulo) {
    auto* b = new QCheckBox(rotulo, grupo);
    b->setObjectName(QString::number(id));
    return b;
  };
  numera_ = caixa(1031, QStringLiteral("Numerar Página"));
  data_ = caixa(1032, QStringLiteral("Imprimir Data do Sistema"));
  semCabecalho_ = caixa(1030, QStringLiteral("Não utilizar cabeçalho"));
  semRodape_ = caixa(1033, QStringLiteral("Não utilizar rodapé"));
  lg->addWidget(numera_, 2, 0, 1, 2);
  lg->addWidget(data_, 3, 0, 1, 2);
  lg->addWidget(semCabecalho_, 4, 0, 1, 2);
  lg->addWidget(semRodape_, 5, 0, 1, 2);

  auto* margens = new QPushButton(QStringLiteral("&Margens"), this);
  margens->setObjectName(QStringLiteral("32859"));
  margens->setDefault(true);
  auto* fechar = new QPushButton(QStringLiteral("&Fechar"), this);
  fechar->setObjectName(QStringLiteral("1"));
  auto* botoes = new QVBoxLayout;
  botoes->addWidget(margens);
  botoes->addWidget(fechar);
  botoes->addStretch(1);
  auto* l = new QHBoxLayout(this);
  l->addWidget(grupo, 1);
  l->addLayout(botoes);

  // Initial values; what Escape restores.
  for (int k = 0; k < 4; ++k) {
    // Keeps the four flag bytes starting at OffImprimeCabecalho and the four 4-byte margins;
    // reject writes back exactly these ranges.
    flags_[k] = c.U8(C::OffImprimeCabecalho + size_t(k));
    margens_[k] = c.I32(C::OffMargens + 4 * size_t(k));
  }
  if (CTarsolinApp* app = CTarsolinApp::Instancia()) {
    margensApp_ = app->Opcoes().PageMargin;
    impressoraApp_ = app->ImpressoraPadrao();
  }
  // Each title line is a fixed field of TamLinhaTitulo, the second right after the first, and the
  // shown text is cut to TamLinha characters.
  linha1_->setText(c.Texto(C::OffLinhaTitulo, C::TamLinhaTitulo).left(TamLinha));
  linha2_->setText(c.Texto(C::OffLinhaTitulo + C::TamLinhaTitulo, C::TamLinhaTitulo).left(TamLinha));
  data_->setChecked(c.U8(C::OffImprimeData));
  numera_->setChecked(c.U8(C::OffNumeraPaginas));
  // The "no header" and "no footer" boxes are the inverse of the print flags, matching how Marca
  // writes them.
  semCabecalho_->setChecked(!c.U8(C::OffImprimeCabecalho));
  semRodape_->setChecked(!c.U8(C::OffImprimeRodape));
  // A protected header that is not unlocked disables the title lines and every check box except
  // semRodape_; the margins button stays usable.
  if (c.U8(C::OffProtegido) && !c.U8(C::OffDesbloqueado)) {
    for (QWidget* w : std::initializer_list<QWidget*>{linha1_, linha2_, semCabecalho_, numera_, data_}) w->setEnabled(false);
  }

  // Either line typed marks the dialog, so a change of the second line alone is stored too.
  connect(linha1_, &QLineEdit::textEdited, this, [this] { mudou_ = true; });
  connect(linha2_, &QLineEdit::textEdited, this, [this] { mudou_ = true; });
  // Each box passes its object name, read as a number, to Marca as the id.
  for (QCheckBox* b : {numera_, data_, semCabecalho_, semRodape_})
    connect(b, &QCheckBox::clicked, this, [this, b](bool marcado) { Marca(b->objectName().toInt(), marcado); });
  connect(margens, &QPushButton::clicked, this, &CPagina::Margens);
  connect(fechar, &QPushButton::clicked, this, &CPagina::accept);
}

// Writes the flag at once. The 1030 and 1033 boxes are stored inverted because they say "do not
// use". Any other id returns without setting mudou_.
void CPagina::Marca(int id, bool marcado) {
  C& c = *doc_->GetCabecalho();
  switch (id) {
    case 1030: c.SetU8(C::OffImprimeCabecalho, marcado ? 0 : 1); break;
    case 1031: c.SetU8(C::OffNumeraPaginas, marcado ? 1 : 0); break;
    case 1032: c.SetU8(C::OffImprimeData, marcado ? 1 : 0); break;
    case 1033: c.SetU8(C::OffImprimeRodape, marcado ? 0 : 1); break;
    default: return;
  }
  mudou_ = true;
}

void CPagina::Margens() {
  C& c = *doc_->GetCabecalho();
  const int atual[4] = {c.I32(C::OffMargens), c.I32(C::OffMargens + 4), c.I32(C::OffMargens + 8), c.I32(C::OffMargens + 12)};
  if (QPrinterInfo::availablePrinters().isEmpty()) {
    // No printer for the system's page setup: the program's own margins dialog, in twips.
    CPageSetupDlg dlg(this);
    dlg.m_nLeftMargin = atual[0];
    dlg.m_nRightMargin = atual[1];
    dlg.m_nTopMargin = atual[2];
    dlg.m_nBottomMargin = atual[3];
    if (plat::ExecutaDialogo(dlg) != QDialog::Accepted) return;
    GuardaMargens(dlg.m_nLeftMargin, dlg.m_nRightMargin, dlg.m_nTopMargin, dlg.m_nBottomMargin, QString());
    return;
  }
  const bool metrico = UnidadeMetrica();
  // For example, in metric mode a dialog value of 2500 becomes 25.0 millimetres.
  const double escala = metrico ? 100.0 : 1000.0;  // dialog units per millimetre or inch
  const QPageLayout::Unit unidade = metrico ? QPageLayout::Millimeter : QPageLayout::Inch;
  auto valor = [&](int k) { return MargemParaDialogo(atual[k], metrico) / escala; };
  // QMarginsF takes left, top, right, bottom, while the header holds left, right, top, bottom;
  // hence the indices 0, 2, 1, 3.
  const QMarginsF m(valor(0), valor(2), valor(1), valor(3));  // left, top, right, bottom

  QPrinter impressora(QPrinter::HighResolution);
  CTarsolinApp* app = CTarsolinApp::Instancia();
  if (app && !app->ImpressoraPadrao().isEmpty()) impressora.setPrinterName(app->ImpressoraPadrao());
  QPageLayout layout = impressora.pageLayout();
  layout.setUnits(unidade);
  layout.setMode(QPageLayout::FullPageMode);  // any margins the header holds can be shown
  layout.setMargins(m);
  layout.setMode(QPageLayout::StandardMode);
  impressora.setPageLayout(layout);

  QPageSetupDialog dlg(&impressora, this);
  dlg.setObjectName(QStringLiteral("dlgPageSetup"));
  if (plat::ExecutaDialogo(dlg) != QDialog::Accepted) return;
  const QMarginsF n = impressora.pageLayout().margins(unidade);
  // A margin the dialog gives back as it showed it keeps its twips whole: the
  // dialog's units are coarser than twips.
  auto twips = [&](double v, int k) {
    // If a margin's rounded dialog units equal what the stored twips convert to, the stored twips
    // are kept. Only margins the user actually changed are converted back.
    const int d = qRound(v * escala);
    return d == MargemParaDialogo(atual[k], metrico) ? atual[k] : MargemDoDialogo(d, metrico);
  };
  GuardaMargens(twips(n.left(), 0), twips(n.right(), 1), twips(n.top(), 2), twips(n.bottom(), 3),
                impressora.printerName());
}

// The header order is left, right, top, bottom, but Retangulo takes left, top, right, bottom. An
// empty name keeps the app's printer, because SelecionaImpressora ignores it, yet the app still
// notifies.
void CPagina::GuardaMargens(int esquerda, int direita, int superior, int inferior, const QString& nome) {
  C& c = *doc_->GetCabecalho();
  c.SetI32(C::OffMargens, esquerda);
  c.SetI32(C::OffMargens + 4, direita);
  c.SetI32(C::OffMargens + 8, superior);
  c.SetI32(C::OffMargens + 12, inferior);
  if (CTarsolinApp* app = CTarsolinApp::Instancia()) {
    app->Opcoes().PageMargin = Retangulo{esquerda, superior, direita, inferior};
    app->SelecionaImpressora(nome);
  }
  mudou_ = true;
}

// The flags and margins are already in the header. Here only the two title lines are written,
// after the modified flag is set, and SaveModified then offers to save. "&Fechar" comes here too,
// so it keeps the changes.
void CPagina::accept() {
  if (mudou_) {
    C& c = *doc_->GetCabecalho();
    doc_->SetModifiedFlag(true);
    c.SetTexto(C::OffLinhaTitulo, size_t(TamLinha) + 1, linha1_->text().left(TamLinha));
    c.SetTexto(C::OffLinhaTitulo + C::TamLinhaTitulo, size_t(TamLinha) + 1, linha2_->text().left(TamLinha));
    doc_->SaveModified();
  }
  QDialog::accept();
}

void CPagina::reject() {
  // Escape leaves the header, the default margins and the printer as they
  // were: the boxes and "&Margens" wrote them at once.
  C& c = *doc_->GetCabecalho();
  for (int k = 0; k < 4; ++k) {
    c.SetU8(C::OffImprimeCabecalho + size_t(k), flags_[k]);
    c.SetI32(C::OffMargens + 4 * size_t(k), margens_[k]);
  }
  if (CTarsolinApp* app = CTarsolinApp::Instancia()) {
    app->Opcoes().PageMargin = margensApp_;
    // RestauraImpressora notifies only when the printer actually differs from the saved one.
    app->RestauraImpressora(impressoraApp_);
  }
  QDialog::reject();
}
