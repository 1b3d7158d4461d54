/*
 * Builds the data window: a bar of controls along the top and a tab host holding the data page and
 * either the weights or the projections page. Each bar control emits its id through comando, and
 * the frame forwards it to the active page's OnCmdMsg; Enter in the value box also moves the
 * grid's focus cell. Cria builds the frame and only then runs every page's initial update, after
 * the pages exist and are linked. Closing asks the active page first and then clears every page's
 * modified flag.
 */
#include "CDadosFrame.h"

#include "CDadosAvalView.h"
#include "CDadosEditarView.h"
#include "CDadosPesosView.h"
#include "PaginaDados.h"

#include "model/CTarsolinDoc.h"
#include "ui/ServicosAplicacao.h"
#include "ui/EncaminhamentoModelo.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// ------------------------------------------------------------ bar

CDadosBar::CDadosBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("512"));
  rotulo_ = new QLabel(this);
  // Each control's object name is its numeric id from ControleBarraDados.
  rotulo_->setObjectName(QString::number(kBarraRotulo));
  rotulo_->setAlignment(Qt::AlignCenter);
  rotulo_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  rotulo_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000/Complemento____")));
  rotulo_->setAutoFillBackground(true);
  rotulo_->setBackgroundRole(QPalette::Base);
  direcao_ = new QToolButton(this);
  direcao_->setObjectName(QString::number(kBarraDirecao));
  valor_ = new QLineEdit(this);
  valor_->setObjectName(QString::number(kBarraValor));
  valor_->setAccessibleName(QStringLiteral("Valor da célula"));
  // The filter below turns the box's focus changes and Enter into commands.
  valor_->installEventFilter(this);
  considerado_ = new QCheckBox(this);
  considerado_->setObjectName(QString::number(kBarraConsiderado));
  considerado_->setToolTip(QStringLiteral("Considerar o dado no cálculo"));
  considerado_->setAccessibleName(considerado_->toolTip());
  validacao_ = new QCheckBox(this);
  validacao_->setObjectName(QString::number(kBarraValidacao));
  validacao_->setToolTip(QStringLiteral("Dado de validação"));
  validacao_->setAccessibleName(validacao_->toolTip());
  auto* adicionar = new QToolButton(this);
  adicionar->setObjectName(QString::number(kBarraAdicionar));
  adicionar->setText(QStringLiteral("+"));
  adicionar->setToolTip(QStringLiteral("Adicionar"));
  auto* excluir = new QToolButton(this);
  excluir->setObjectName(QString::number(kBarraExcluir));
  excluir->setText(QStringLiteral("−"));
  excluir->setToolTip(QStringLiteral("Excluir"));
  auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
  fechar->setObjectName(QString::number(kBarraFechar));
  auto* l = new QHBoxLayout(this);
  l->setContentsMargins(4, 2, 4, 2);
  l->setSpacing(4);
  l->addWidget(rotulo_);
  l->addWidget(direcao_);
  l->addWidget(valor_, 1);
  l->addWidget(considerado_);
  l->addWidget(validacao_);
  l->addWidget(adicionar);
  l->addWidget(excluir);
  l->addWidget(fechar);
  MostraDirecao(1);
  // The frame connects to comando and sends each id to the active page.
  connect(direcao_, &QToolButton::clicked, this, [this] { emit comando(kBarraDirecao); });
  connect(considerado_, &QCheckBox::clicked, this, [this] { emit comando(kBarraConsiderado); });
  connect(validacao_, &QCheckBox::clicked, this, [this] { emit comando(kBarraValidacao); });
  connect(adicionar, &QToolButton::clicked, this, [this] { emit comando(kBarraAdicionar); });
  connect(excluir, &QToolButton::clicked, this, [this] { emit comando(kBarraExcluir); });
  connect(fechar, &QPushButton::clicked, this, [this] { emit comando(kBarraFechar); });
}

void CDadosBar::MostraDirecao(int direcao) {
  // Any value other than 1 shows the down arrow.
  direcao_->setIcon(style()->standardIcon(direcao == 1 ? QStyle::SP_ArrowRight : QStyle::SP_ArrowDown));
  direcao_->setToolTip(direcao == 1 ? QStringLiteral("Enter move para a direita")
                                    : QStringLiteral("Enter move para baixo"));
}

bool CDadosBar::eventFilter(QObject* o, QEvent* e) {
  if (o == valor_) {
    if (e->type() == QEvent::FocusOut) emit comando(kBarraValor);
    else if (e->type() == QEvent::FocusIn) {
      // Reached by a click or a key the user pressed to go there, the box
      // selects its text; reached by typing into the grid, it keeps that key.
      const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
      if (r == Qt::MouseFocusReason || r == Qt::TabFocusReason || r == Qt::BacktabFocusReason ||
          r == Qt::ShortcutFocusReason)
        QTimer::singleShot(0, valor_, &QLineEdit::selectAll);
    }
    else if (e->type() == QEvent::KeyPress) {
      const int k = static_cast<QKeyEvent*>(e)->key();
      if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        // The value is sent before enter, so it reaches the page before the frame moves the focus
        // cell; returning true keeps the line edit from handling the key as well.
        emit comando(kBarraValor);
        emit enter();
        return true;
      }
    }
  }
  return QWidget::eventFilter(o, e);
}

// ------------------------------------------------------------ tab hosts

CDadosViewTab::CDadosViewTab(CTarsolinDoc* doc, bool pesos, QWidget* parent) : JanelaAbas(parent), doc_(doc) {
  setObjectName(pesos ? QStringLiteral("CDadosViewTabW") : QStringLiteral("CDadosViewTab"));
  // Null when the parent is not a CDadosFrame; the pages then get no frame.
  auto* frame = qobject_cast<CDadosFrame*>(parent);
  // Repaints are held until both pages are built and added.
  setUpdatesEnabled(false);
  auto* dados = new CDadosEditarView(doc, frame, abas_);
  PaginaDados* segunda = nullptr;
  if (pesos) {
    auto* w = new CDadosPesosView(doc, frame, abas_);
    // The data and weights pages point at each other, so added or deleted rows and validation
    // marks reach the weights page.
    dados->LigaPesos(w);
    w->LigaDados(dados);
    segunda = w;
  } else {
    segunda = new CDadosAvalView(doc, frame, abas_);
  }
  abas_->addTab(dados, QStringLiteral("Dados"));
  abas_->addTab(segunda, pesos ? QStringLiteral("Pesos") : QStringLiteral("Projeções"));
  abas_->setCurrentIndex(0);
  setUpdatesEnabled(true);
  // Every other page is deactivated before the new one is activated and announced, so only one
  // page is active at a time.
  connect(abas_, &QTabWidget::currentChanged, this, [this](int i) {
    for (int k = 0; k < abas_->count(); ++k)
      if (k != i)
        if (auto* p = Pagina(k)) p->Ativada(false);
    if (PaginaDados* p = Pagina(i)) {
      p->Ativada(true);
      emit paginaAtivada(p);
    }
  });
}

CDadosViewTab::~CDadosViewTab() {
  // The document's slot is cleared by its QPointer when the window goes.
}

PaginaDados* CDadosViewTab::Pagina(int i) const { return qobject_cast<PaginaDados*>(abas_->widget(i)); }
PaginaDados* CDadosViewTab::PaginaAtiva() const { return qobject_cast<PaginaDados*>(abas_->currentWidget()); }
// The data page is always added first, at index 0.
CDadosEditarView* CDadosViewTab::PaginaDadosEditar() const { return qobject_cast<CDadosEditarView*>(abas_->widget(0)); }

void CDadosViewTab::InicializaPaginas() {
  for (int i = 0; i < abas_->count(); ++i)
    if (PaginaDados* p = Pagina(i)) p->OnInitialUpdate();
  // All pages are initialised before the active one is activated.
  if (PaginaDados* p = PaginaAtiva()) p->Ativada(true);
}

// ------------------------------------------------------------ frame

CDadosFrame::CDadosFrame(CTarsolinDoc* doc, bool comPesos, QWidget* parent) : QWidget(parent), doc_(doc) {
  setObjectName(QStringLiteral("CDadosFrame"));
  setWindowTitle(doc->GetTitle() + QStringLiteral(":1"));
  setAccessibleName(comPesos ? QStringLiteral("Dados e W (Matriz pesos)") : QStringLiteral("Editar dados"));
  barra_ = new CDadosBar(this);
  host_ = comPesos ? new CDadosViewTabW(doc, this) : new CDadosViewTab(doc, this);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);
  l->addWidget(barra_);
  l->addWidget(host_, 1);
  connect(barra_, &CDadosBar::comando, this, [this](int id) {
    // Bar commands go to whichever page is in front; nothing happens when there is no page.
    if (PaginaDados* p = PaginaAtiva()) p->OnCmdMsg(id);
  });
  connect(barra_, &CDadosBar::enter, this, [this] {
    if (PaginaDados* p = PaginaAtiva()) {
      // An Enter from the bar moves the focus cell; it never adds a row.
      p->DefineEnterDaBarra();
      p->Grade()->setFocus();
      p->TeclaEnter();
    }
  });
  resize(900, 600);
}

CDadosFrame::~CDadosFrame() = default;

CDadosFrame* CDadosFrame::Cria(CTarsolinDoc* doc, bool comPesos, QWidget* parent) {
  // No window is made without a document and its header; the caller gets nullptr.
  if (!doc || !doc->GetCabecalho()) return nullptr;
  auto* f = new CDadosFrame(doc, comPesos, parent);
  JanelaAbas::AfastaPaineisModelo();
  // Initial updates run here, not in the constructor, once the frame and its bar exist for the
  // pages to use.
  f->host_->InicializaPaginas();
  return f;
}

PaginaDados* CDadosFrame::PaginaAtiva() const { return host_ ? host_->PaginaAtiva() : nullptr; }
QObject* CDadosFrame::VistaAtiva() { return PaginaAtiva(); }
QObject* CDadosFrame::DocumentoAlvo() { return doc_; }

QWidget* CDadosFrame::MolduraModelo() const { return EncaminhamentoModelo::Moldura(doc_); }

bool CDadosFrame::OfereceSalvar() {
  // Without a document there is nothing to save, and closing may go on.
  if (!doc_) return true;
  // A value still being typed in the bar is taken into its cell before the document is asked.
  if (PaginaDados* p = PaginaAtiva()) p->ConfirmaValor();
  // SaveModified returning false means the user cancelled, and the window stays.
  if (!doc_->SaveModified()) return false;
  // Não: the window goes, and its edits with it.
  doc_->SetModifiedFlag(false);
  // Every page's flag is cleared, so closing does not ask again.
  for (int i = 0; i < host_->Abas()->count(); ++i)
    if (PaginaDados* p = host_->Pagina(i)) p->DefineModificado(false);
  return true;
}

void CDadosFrame::closeEvent(QCloseEvent* e) {
  // The active page asks about its edits first; a cancelled save keeps the window.
  if (PaginaDados* p = PaginaAtiva(); p && !p->Fecha()) {
    e->ignore();
    return;
  }
  // The other page's edits went with the document's save or were discarded with it.
  for (int i = 0; i < host_->Abas()->count(); ++i)
    if (PaginaDados* p = host_->Pagina(i)) p->DefineModificado(false);
  e->accept();
}
