/*
 * Builds the projection window: a frame holding three tab pages (form, max/min chart and
 * projections grid) and a docked pane with the projection intervals and their parameters. Pane and
 * pages never call each other for work: they post command ids through RoteadorComandos, and the
 * active page runs them in PaginaProjecao::OnCmdMsg after model-forwarded commands are tried. Cria
 * creates the frame only for a calculated model and initialises the pages in a fixed order, and
 * Documentou keeps the window in step with the document, reprojecting on changes and closing
 * itself once the model is no longer calculated.
 */
#include "CProjetar.h"
#include "ui/Comandos.h"

#include "ui/EncaminhamentoModelo.h"
#include "ImpressaoJanela.h"

#include "controls/CCustomItemSlider.h"
#include "controls/PropertyGrid.h"
#include "model/CabecalhoModelo.h"
#include "platform/Icones.h"
#include "platform/Mensagem.h"
#include "ui/RegistroJanelas.h"
#include "ui/RoteadorComandos.h"
#include "ui/ServicosAplicacao.h"

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
using C = CabecalhoModelo;
// Short names for the shared file and calculator command ids.
constexpr int kConfigurarPagina = ID_FILE_PAGE_SETUP, kImprimir = ID_FILE_PRINT, kVisualizar = ID_FILE_PRINT_PREVIEW,
kCalculadora = ID_CALCULADORA;

// Interval categories in the order their items are numbered: three items each, so the first two
// hold the RE items.
const char* const kCategorias[] = {"Valor unitário - RE", "Valor total - RE", "Valor unitário - RL",
                                   "Valor total - RL"};
}  // namespace

// ---------------------------------------------------------------- interval frame

CFrameIntervalo::CFrameIntervalo(CProjetarFrame* frame) : QMainWindow(nullptr, Qt::Widget), frame_(frame) {
  setObjectName(QStringLiteral("CFrameIntervalo"));
  barra_ = new QToolBar(QStringLiteral("Projeção"), this);
  barra_->setObjectName(QStringLiteral("2013"));
  barra_->setMovable(false);
  struct Botao { int id; const char* texto; const char* imagem; };
  const Botao botoes[] = {{CmdProjetarValores, "Projetar Valores", ":/tarsolin/projetar-valores.svg"},
                          {0, nullptr, nullptr},
                          {CmdProjVoltar, "Voltar", "go-previous"},
                          {CmdProjAvancar, "Avançar", "go-next"},
                          {0, nullptr, nullptr},
                          {CmdProjAdicionar, "Adicionar", "list-add"},
                          {CmdProjExcluir, "Excluir registro", "list-remove"}};
  // Entries with id 0 become separators; every other entry becomes an action carrying its command
  // id.
  for (const Botao& b : botoes) {
    if (!b.id) {
      barra_->addSeparator();
      continue;
    }
    QAction* a = barra_->addAction(plat::IconeComando(b.imagem), QString::fromUtf8(b.texto));
    a->setData(b.id);
    a->setObjectName(QString::number(b.id));
    // Posted to the projection frame only, to run once on its page shown.
    RoteadorComandos::Instancia().RegistraAcao(a, frame_);
  }
  plat::MostraSoImagens(barra_);
  addToolBar(barra_);

  grade_ = new PropertyGrid(this);
  grade_->setObjectName(QStringLiteral("59648"));
  setCentralWidget(grade_);
  int item = 0;
  // Items are numbered 0, 1, 2 within each category; a category that starts at an index up to
  // TotalREMinimo is recorded at index item / 3 for RecolheRE.
  for (const char* nome : kCategorias) {
    PropertyGridItem* cat = grade_->AddCategory(QString::fromUtf8(nome));
    if (item < TotalREMinimo + 1) categoriasRE_[item / 3] = cat;
    for (int i = 0; i < 3; ++i, ++item) {
      // Interval values are display only.
      itens_[item] = cat->AddChildItem(new PropertyGridItem(TextosIntervalo::LegendaPadrao(item)));
      itens_[item]->SetReadOnly(true);
    }
    cat->Expand();
  }
  PropertyGridItem* arbitrio = grade_->AddCategory(QStringLiteral("Campo Arbítrio"));
  // Only the adopted value can be typed in; the deviation is a slider from -15 to 15.
  for (int i = MinimoRE; i <= Adotado; ++i) {
    itens_[i] = arbitrio->AddChildItem(new PropertyGridItem(TextosIntervalo::LegendaPadrao(i)));
    itens_[i]->SetReadOnly(i != Adotado);
  }
  itens_[::Desvio] = arbitrio->AddChildItem(new CCustomItemSlider(QStringLiteral("Desvio"), -15, 15));
  arbitrio->Expand();
  PropertyGridItem* parametros = grade_->AddCategory(QStringLiteral("Parâmetros"));
  nivel_ = parametros->AddChildItem(new PropertyGridItem(QStringLiteral("Nível de Confiança")));
  // Ten confidence levels; index and text are both set so that the default, index 4, shows as
  // "80%".
  nivel_->GetConstraints() = {"99%", "98%", "95%", "90%", "80%", "60%", "50%", "40%", "20%", "10%"};
  nivel_->SetConstraintIndex(4);
  nivel_->SetValue(QStringLiteral("80%"));
  nivel_->SetFlags(PropertyGridItem::HasComboButton);
  tendencia_ = parametros->AddChildItem(new PropertyGridItem(QStringLiteral("Estimativa pela")));
  // The tendency list defaults to index 0, "Moda"; Tendencia() returns this index.
  tendencia_->GetConstraints() = {"Moda", "Mediana", "Média"};
  tendencia_->SetConstraintIndex(0);
  tendencia_->SetValue(QStringLiteral("Moda"));
  tendencia_->SetFlags(PropertyGridItem::HasComboButton);
  parametros->Expand();
  grade_->SetCaptionWidth(170);  // "Nível de Confiança" and the captions with percentages in full
  connect(grade_, &PropertyGrid::valueChanged, this, &CFrameIntervalo::Mudou);
}

// Edits here post commands rather than run them: level or tendency reprojects, the adopted value
// is validated and the deviation applied, each by the form page.
void CFrameIntervalo::Mudou(PropertyGridItem* item) {
  if (item == nivel_ || item == tendencia_) frame_->Posta(CmdProjetarValores);
  else if (item == itens_[Adotado]) frame_->Posta(CmdProjAdotado);
  else if (item == itens_[::Desvio]) frame_->Posta(CmdProjDesvio);
}

// Sets every item's caption and value except the deviation, whose slider is only reset when the
// new deviation text is empty.
void CFrameIntervalo::Mostra(const TextosIntervalo& t) {
  for (int i = 0; i < NumItensIntervalo; ++i) {
    if (i == ::Desvio) continue;
    itens_[i]->SetCaption(t.legenda[i]);
    itens_[i]->SetValue(t.valor[i]);
  }
  if (t.valor[::Desvio].isEmpty()) itens_[::Desvio]->SetValue(QString());
}

// item must be a valid index below NumItensIntervalo; none of these accessors check it.
QString CFrameIntervalo::Valor(int item) const { return itens_[item]->GetValue(); }
void CFrameIntervalo::DefineValor(int item, const QString& valor) { itens_[item]->SetValue(valor); }
int CFrameIntervalo::Nivel() const { return nivel_->GetConstraintIndex(); }
int CFrameIntervalo::Tendencia() const { return tendencia_->GetConstraintIndex(); }
int CFrameIntervalo::Desvio() const { return static_cast<PropertyGridItemNumber*>(itens_[::Desvio])->GetNumber(); }
void CFrameIntervalo::DefineDesvio(int d) { static_cast<PropertyGridItemNumber*>(itens_[::Desvio])->SetNumber(d); }
void CFrameIntervalo::SelecionaAdotado() { itens_[Adotado]->Select(); }
void CFrameIntervalo::RecolheRE() {
  for (PropertyGridItem* c : categoriasRE_) c->Collapse();
}
void CFrameIntervalo::TendenciaSomenteLeitura() { tendencia_->SetReadOnly(true); }

// ---------------------------------------------------------------- pages

PaginaProjecao::PaginaProjecao(CProjetarFrame* frame, int indice) : QWidget(nullptr), frame_(frame), indice_(indice) {}

CTarsolinDoc* PaginaProjecao::Documento() const { return frame_->Documento(); }

// Model-forwarded commands are available only while a model frame exists, ID_PROJETAR excepted;
// page setup needs its registered dialog.
bool PaginaProjecao::TemComando(int id) const {
  if (EncaminhamentoModelo::Padrao().Encaminha(id)) return id != ID_PROJETAR && frame_->MolduraModelo() != nullptr;
  if (id == kConfigurarPagina) return bool(RegistroJanelas::DialogoRegistrado(kConfigurarPagina));
  return id == kImprimir || id == kVisualizar || id == CmdProjetarValores || TemComandoProprio(id);
}

// ID_PROJETAR is never enabled here; every other state comes from the model's forwarding.
bool PaginaProjecao::OnUpdateCmd(int id, EstadoComando& estado) {
  if (!Documento() || id == ID_PROJETAR) return false;
  return EncaminhamentoModelo::Padrao().EstadoEm(Documento(), frame_->MolduraModelo(), id, estado);
}

// Order of handling: forwarding to the model frame, then the page's own Comando, then page setup,
// printing and preview.
bool PaginaProjecao::OnCmdMsg(int id) {
  if (!TemComando(id)) return false;
  if (EncaminhamentoModelo::Padrao().ExecutaEm(frame_->MolduraModelo(), id)) return true;
  if (Comando(id)) return true;
  switch (id) {
    case kConfigurarPagina:
      if (Documento()) RegistroJanelas::DialogoRegistrado(kConfigurarPagina)(*Documento());
      return true;
    case kImprimir: case kVisualizar:
      ExecutaImpressao(Trabalho(), window(), id == kVisualizar);
      return true;
    default: return false;
  }
}

// ---------------------------------------------------------------- tab host

CProjetarTabView::CProjetarTabView(CProjetarFrame* frame) : JanelaAbas(frame), frame_(frame) {
  setObjectName(QStringLiteral("CProjetarTabView"));
  // Tab indices 0 and 1 match the page indices given to the form and chart pages.
  abas_->addTab(frame->Form(), QStringLiteral("Projeção"));
  abas_->addTab(frame->Graf(), QStringLiteral("Pontos Máximo/Mínimo"));
  abas_->addTab(frame->Dados(), QStringLiteral("Projeções"));
  abas_->setCurrentIndex(0);
  connect(abas_, &QTabWidget::currentChanged, this, &CProjetarTabView::AtivaPagina);
}

PaginaProjecao* CProjetarTabView::PaginaAtiva() const { return qobject_cast<PaginaProjecao*>(abas_->currentWidget()); }
int CProjetarTabView::AbaSelecionada() const { return abas_->currentIndex(); }

// Switching tabs refreshes which actions are enabled.
void CProjetarTabView::AtivaPagina() {
  // The chart follows the latest projection.
  if (abas_->currentIndex() == 1) frame_->Posta(CmdProjetarValores);
  RoteadorComandos::Instancia().AtualizaAcoes();
}

// ---------------------------------------------------------------- frame

CProjetarFrame::CProjetarFrame(CTarsolinDoc* doc) : QMainWindow(nullptr, Qt::Widget), doc_(doc) {
  setObjectName(QStringLiteral("CProjetarFrame"));
  setWindowTitle(doc->GetTitle() + QStringLiteral(":Projeção"));
  setAccessibleName(QStringLiteral("Projeção de valores"));
  // The pages must exist before the tab view, which adds them as tabs.
  form_ = new CProjetarFormView(this);
  graf_ = new CProjetarGrafView(this);
  dados_ = new CProjetarDadosView(this);
  tab_ = new CProjetarTabView(this);
  setCentralWidget(tab_);
  auto* painel = new QDockWidget(QStringLiteral("Projeções"), this);
  painel->setObjectName(QStringLiteral("painel1"));
  // The interval pane cannot be moved, floated or closed.
  painel->setFeatures(QDockWidget::NoDockWidgetFeatures);
  intervalo_ = new CFrameIntervalo(this);
  painel->setWidget(intervalo_);
  painel->setMinimumWidth(340);
  addDockWidget(Qt::LeftDockWidgetArea, painel);
  resize(1000, 680);
  // Every document update reaches Documentou.
  connect(doc, &plat::Documento::documentUpdated, this, &CProjetarFrame::Documentou);
}

CProjetarFrame::~CProjetarFrame() = default;

// Returns nullptr when there is no document or header, or when its calculation state is 0;
// otherwise the frame goes to the given model frame or the document's own.
CProjetarFrame* CProjetarFrame::Cria(CTarsolinDoc* doc, QWidget* moldura) {
  if (!doc || !doc->GetCabecalho()) return nullptr;
  if (doc->GetCabecalho()->EstadoCalculo() == 0) return nullptr;
  auto* frame = new CProjetarFrame(doc);
  frame->moldura_ = moldura ? moldura : EncaminhamentoModelo::Moldura(doc);
  JanelaAbas::AfastaPaineisModelo();
  // The grid first: the form reads its rows.
  frame->dados_->OnInitialUpdate();
  frame->graf_->OnInitialUpdate();
  frame->form_->OnInitialUpdate();
  return frame;
}

QWidget* CProjetarFrame::MolduraModelo() const { return moldura_.data(); }

void CProjetarFrame::Posta(int id) { RoteadorComandos::Instancia().PostaEm(this, id); }

// Hint 4 only saves pending grid edits.
void CProjetarFrame::Documentou(QObject*, int dica) {
  if (!doc_ || !doc_->GetCabecalho()) return;
  if (dica == 4) {
    if (dados_->Editada()) dados_->GravaGrade();
    return;
  }
  // A model no longer calculated has nothing to project.
  if (doc_->GetCabecalho()->EstadoCalculo() == 0 && !fechando_) {
    // fechando_ keeps a second update from scheduling another close or a projection while the
    // close is pending.
    fechando_ = true;
    // The close runs after the current notification returns: grid edits are discarded, then the
    // MDI subwindow closes, or the frame itself when it has none.
    QTimer::singleShot(0, this, [this] {
      dados_->DescartaEdicoes();
      if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
      else close();
    });
    return;
  }
  // Anything else the model tells its views: the shown row is projected again.
  if (!fechando_) Posta(CmdProjetarValores);
}

void CProjetarFrame::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // Its window in the model area, at the size it opens with or dragged to,
  // never leaves the pane and the pages less than they need side by side.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->setMinimumSize(sub->minimumSizeHint());
}

// Refused while the data page says it cannot close; otherwise the document's projection-window
// entry is cleared.
void CProjetarFrame::closeEvent(QCloseEvent* e) {
  if (!dados_->PodeFechar()) {
    e->ignore();
    return;
  }
  if (doc_) doc_->Janela(CTarsolinDoc::JanelaProjetar).clear();
  e->accept();
}

// The window's own command: the calculator, on every page, as on the model window.
bool CProjetarFrame::TemComando(int id) const {
  return id == kCalculadora && doc_ && bool(RegistroJanelas::DialogoRegistrado(kCalculadora));
}
bool CProjetarFrame::OnCmdMsg(int id) {
  if (!TemComando(id)) return false;
  RegistroJanelas::DialogoRegistrado(kCalculadora)(*doc_);
  return true;
}
bool CProjetarFrame::OnUpdateCmd(int id, EstadoComando& estado) { return false; }
// Page commands are routed to the current tab's page, or to none.
QObject* CProjetarFrame::VistaAtiva() { return tab_ ? tab_->PaginaAtiva() : nullptr; }
QObject* CProjetarFrame::DocumentoAlvo() { return doc_; }
