/*
 * Shows the model's summary figures in a property grid and lets the user pick the current
 * equation. The constructor only hooks document updates. OnInitialUpdate builds the grid from
 * GruposResultadosRL, keeps each item in itens_ by its caption and calls Atualiza, which writes
 * every value and colour from resumo::Valores. Only the "Correlação" item is editable; choosing
 * one of its entries goes through EscolheEquacao, which saves the model and notifies the views.
 * The three print commands run the model's print job on resumo::Pagina.
 */
#include "CPropertyGridView.h"
#include "ui/Comandos.h"

#include "ResumoModelo.h"

#include "controls/ImpressaoPagina.h"
#include "model/CabecalhoModelo.h"
#include "platform/Dialogo.h"
#include "platform/Mensagem.h"
#include "ui/ImpressaoTrabalho.h"
#include "views/charts/CTChart.h"
#include "views/modelo/ImpressaoModelo.h"
#include "views/modelo/PaineisModelo.h"

#include <QFontMetrics>
#include <algorithm>
#include <QPainter>
#include <QPrinter>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {
using C = CabecalhoModelo;
constexpr int kImprimir = ID_FILE_PRINT, kImprimirDireto = ID_FILE_PRINT_DIRECT, kVisualizar = ID_FILE_PRINT_PREVIEW,
kAtualizaPaineis = ID_ATUALIZA_RESULTADOS;
const QColor kFundo(250, 250, 219);

// The header's current equation, held to 0 … MaxEquacoes − 1 so that it can index the equation
// list.
int Corrente(const C& h) { return std::clamp(h.EquacaoCorrente(), 0, C::MaxEquacoes - 1); }
}  // namespace

// ------------------------------------------------------------ item

CXTPPropertyGridItemEx::CXTPPropertyGridItemEx(const QString& legenda, const QString& valor, int32_t cor)
    : PropertyGridItem(legenda, valor), cor_(cor) {
  DefineCor(cor);
}

void CXTPPropertyGridItemEx::DefineCor(int32_t cor) {
  cor_ = cor;
  // The value's colour holds for read-only items too: the delegate greys only
  // items without a colour of their own.
  setForeground(1, QBrush(CorValor()));
}

QColor CXTPPropertyGridItemEx::CorValor() const {
  // resumo::Padrao draws black; any other value is taken as a COLORREF.
  return cor_ == resumo::Padrao ? QColor(Qt::black) : CorDeColorref(cor_);
}

// ------------------------------------------------------------ view

CPropertyGridView::CPropertyGridView(CTarsolinDoc* doc, QWidget* parent) : QWidget(parent), doc_(doc) {
  setObjectName(QStringLiteral("CPropertyGridView"));
  setWindowTitle(doc->GetTitle() + QStringLiteral(" - Resumo do Modelo"));
  connect(doc_, &plat::Documento::documentUpdated, this, [this](QObject*, int) {
    // Updates that arrive before OnInitialUpdate are ignored, because the grid and its items do
    // not exist yet.
    if (!primeira_) Atualiza();
  });
  resize(640, 720);
}

void CPropertyGridView::OnInitialUpdate() {
  primeira_ = false;
  grade_ = new PropertyGrid(this);
  grade_->setObjectName(QStringLiteral("1092"));
  QPalette pal = grade_->palette();
  pal.setColor(QPalette::Base, kFundo);
  pal.setColor(QPalette::AlternateBase, kFundo);
  pal.setColor(QPalette::Text, Qt::black);
  grade_->setPalette(pal);
  // The system's grey-text colour: readable on the categories' button face.
  const QBrush cinza(QColor(109, 109, 109));
  for (const GrupoResultados& g : GruposResultadosRL) {
    PropertyGridItem* categoria = grade_->AddCategory(QString::fromUtf8(g.categoria));
    categoria->setForeground(0, cinza);
    for (const char* legenda : g.itens) {
      // Null entries in a group's caption list are skipped.
      if (!legenda) continue;
      auto* it = new CXTPPropertyGridItemEx(QString::fromUtf8(legenda), QString(), resumo::Preto);
      categoria->AddChildItem(it);
      // Figures of the model: only the equation is chosen here.
      it->SetReadOnly(true);
      // From here on, Atualiza and EscolheEquacao look items up by caption.
      itens_.insert(it->GetCaption(), it);
    }
    categoria->Expand();
  }
  CXTPPropertyGridItemEx* correlacao = itens_.value(QStringLiteral("Correlação"));
  correlacao->SetReadOnly(false);
  // The combo's entries are set in Atualiza, from the model's equations.
  correlacao->SetFlags(PropertyGridItem::HasComboButton);
  itens_.value(QStringLiteral("Determinação"))
      ->setToolTip(1, QStringLiteral("Coeficiente de Determinação da Equação Ajustada."));
  connect(grade_, &PropertyGrid::valueChanged, this, &CPropertyGridView::EscolheEquacao);

  // The captions as wide as the widest, so none ends clipped.
  const QFontMetrics fm(grade_->font());
  int largura = 0;
  for (QTreeWidgetItemIterator it(grade_); *it; ++it)
    largura = std::max(largura, fm.horizontalAdvance((*it)->text(0)) + 2 * grade_->indentation());
  grade_->SetCaptionWidth(largura + 12);

  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(grade_);
  Atualiza();
}

void CPropertyGridView::Atualiza() {
  if (!grade_ || !doc_) return;
  const CabecalhoModelo* h = doc_->GetCabecalho();
  const QMap<QString, resumo::Valor> valores = resumo::Valores(h);
  for (auto it = itens_.cbegin(); it != itens_.cend(); ++it) {
    // A caption with no entry in the map gets a default Valor.
    const resumo::Valor v = valores.value(it.key());
    it.value()->SetValue(v.texto);
    it.value()->DefineCor(v.cor);
  }
  CXTPPropertyGridItemEx* correlacao = itens_.value(QStringLiteral("Correlação"));
  correlacao->GetConstraints() = resumo::EntradasEquacoes(h);
  // With no header, or a model not yet calculated, no entry is selected (−1).
  correlacao->SetConstraintIndex(h && h->EstadoCalculo() != 0 ? Corrente(*h) : -1);
  grade_->viewport()->update();
}

void CPropertyGridView::EscolheEquacao(PropertyGridItem* item) {
  CXTPPropertyGridItemEx* correlacao = itens_.value(QStringLiteral("Correlação"));
  if (!doc_ || !doc_->GetCabecalho() || item != correlacao) return;
  CabecalhoModelo& h = *doc_->GetCabecalho();
  const int escolhida = item->GetConstraintIndex();
  doc_->SaveModified();
  // After SaveModified the document may be gone (doc_ is a QPointer) or may still be modified. In
  // either case, or when the index lies outside the entries, nothing changes and Atualiza puts the
  // list back.
  if (!doc_ || doc_->IsModified() || escolhida < 0 || escolhida >= item->GetConstraints().size()) {
    // Pending changes kept (or nothing chosen): the list goes back to the equation in force.
    Atualiza();
    return;
  }
  // Choosing the equation already in force changes nothing further.
  if (escolhida == Corrente(h)) return;
  h.SetEquacaoCorrente(escolhida);
  doc_->SetModifiedFlag(true);
  // The new equation is written to the model's own file at once, and update hint 3 then refreshes
  // the other views.
  doc_->DoSave(doc_->GetPathName());
  doc_->UpdateAllViews(nullptr, 3);
  // The result panes show the current equation too.
  CTarsolinDoc::Servicos().PostaComando(kAtualizaPaineis);
}

// ------------------------------------------------------------ commands

bool CPropertyGridView::TemComando(int id) const {
  return id == kImprimir || id == kImprimirDireto || id == kVisualizar;
}

bool CPropertyGridView::OnUpdateCmd(int id, EstadoComando& estado) {
  if (!TemComando(id)) return false;
  estado.habilitado = doc_ && doc_->GetCabecalho();
  return true;
}

bool CPropertyGridView::OnCmdMsg(int id) {
  if (!TemComando(id) || !doc_ || !doc_->GetCabecalho()) return false;
  // The preview command gets the preview, and only the plain print command gets the print dialog;
  // direct print gets neither.
  Imprime(id == kVisualizar, id == kImprimir);
  return true;
}

int CPropertyGridView::ImprimeEm(QPrinter& impressora, bool previa) {
  if (!doc_) return 0;
  // Without a document nothing is printed and 0 pages are reported.
  return ImprimeTrabalhoEm(TrabalhoImpressaoModelo(doc_, resumo::Pagina), impressora, previa);
}

void CPropertyGridView::Imprime(bool previa, bool comDialogo) {
  OpcoesImpressao opcoes;
  opcoes.dialogo = comDialogo;
  ExecutaImpressao(TrabalhoImpressaoModelo(doc_, resumo::Pagina), window(), previa, opcoes);
}

CPropertyGridView* CriaJanelaResumo(CTarsolinDoc* doc) {
  // No window is made without a model header; otherwise the initial update runs before the window
  // is handed back.
  if (!doc || !doc->GetCabecalho()) return nullptr;
  auto* vista = new CPropertyGridView(doc);
  vista->OnInitialUpdate();
  return vista;
}
