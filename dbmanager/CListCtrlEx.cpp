/*
 * A flat, report-style list built on QTreeWidget that paints its own rows. Each row can have a
 * 16-pixel image, each cell's text is cut with an ellipsis to fit its column, and the highlight
 * covers either the first cell's label or the whole row. InsereLinhaLista adds rows from
 * bar-separated text as LinhaListaEx items. Their comparison reads the column and numeric flag
 * that a CListCtrlSorter places on the list for as long as the sorter lives. Text colours and
 * images are stored and take effect at the next repaint.
 */
#include "dbmanager/CListCtrlEx.h"

#include "model/TextoNumero.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace brenk {

namespace {

// The image index of a row lives in its first cell under this role.
constexpr int kPapelImagem = Qt::UserRole + 1;

// A row reads the list's sort request when the list compares two rows.
class LinhaListaEx : public QTreeWidgetItem {
public:
  LinhaListaEx() : QTreeWidgetItem(QTreeWidgetItem::UserType) {}

  // Sorting uses the column set by a live CListCtrlSorter, or else the header's sort column.
  // Numeric mode compares parsed values, so "10" sorts after "9"; otherwise text is compared
  // ignoring case.
  bool operator<(const QTreeWidgetItem& outra) const override {
    const auto* lista = qobject_cast<const CListCtrlEx*>(treeWidget());
    const int coluna = lista && lista->ColunaOrdem() >= 0 ? lista->ColunaOrdem() : (treeWidget() ? treeWidget()->sortColumn() : 0);
    if (lista && lista->OrdemNumerica()) return Numero(text(coluna)) < Numero(outra.text(coluna));
    return QString::compare(text(coluna), outra.text(coluna), Qt::CaseInsensitive) < 0;
  }

private:
  // A number as the program shows it ("1.234", "-0,5"); any other text sorts as 0.
  static double Numero(const QString& t) {
    double v = 0.0;
    return ConverteStringNumero(t, &v) ? v : 0.0;
  }
};

// Rows keep at most this many characters of a cell when they are drawn.
constexpr int kMaxTextoCelula = 259;

}  // namespace

CListCtrlEx::CListCtrlEx(QWidget* parent) : QTreeWidget(parent) {
  // A report: rows without a tree, the whole row selected, headings that sort.
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setIndentation(0);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  header()->setSectionsClickable(true);
  header()->setStretchLastSection(false);
  // Colours start from the active palette: window text for cells, and the base colour for both the
  // list and the cell background.
  texto_ = palette().color(QPalette::Active, QPalette::WindowText);
  fundoTexto_ = fundo_ = palette().color(QPalette::Active, QPalette::Base);
}

bool CListCtrlEx::SetFullRowSelection(bool ligado) {
  // Returns whether the mode changed; a repeated call does nothing and returns false.
  if (linhaInteira_ == ligado) return false;
  setUpdatesEnabled(false);
  linhaInteira_ = ligado;
  setUpdatesEnabled(true);
  viewport()->update();
  return true;
}

void CListCtrlEx::SetTextColor(const QColor& c) {
  texto_ = c;
  viewport()->update();
}

void CListCtrlEx::SetTextBkColor(const QColor& c) {
  fundoTexto_ = c;
  viewport()->update();
}

// Unlike the other setters, this one goes through the palette, so the area outside the rows takes
// the colour. drawRow fills the labels with fundoTexto_ instead.
void CListCtrlEx::SetBkColor(const QColor& c) {
  fundo_ = c;
  QPalette p = palette();
  p.setColor(QPalette::Base, c);
  setPalette(p);
}

void CListCtrlEx::SetImageList(const QList<QIcon>& imagens) {
  imagens_ = imagens;
  viewport()->update();
}

int CListCtrlEx::ImagemLinha(const QTreeWidgetItem* item) {
  const QVariant v = item ? item->data(0, kPapelImagem) : QVariant();
  // -1 means no image: either there is no item, or InsereLinhaLista stored no index for it.
  return v.isValid() ? v.toInt() : -1;
}

void CListCtrlEx::SelecionaLinha(int linha) {
  const int n = topLevelItemCount();
  if (n == 0) return;
  // A negative row selects everything. In single selection it instead makes the last row current
  // and scrolls to it.
  if (linha < 0) {
    if (selectionMode() == QAbstractItemView::SingleSelection) {
      setCurrentItem(topLevelItem(n - 1));
      scrollToItem(topLevelItem(n - 1));
    } else {
      selectAll();
    }
    return;
  }
  // Rows past the end are ignored.
  if (linha >= n) return;
  setCurrentItem(topLevelItem(linha));
  topLevelItem(linha)->setSelected(true);
  scrollToItem(topLevelItem(linha));
}

QString CListCtrlEx::AbreviaTexto(const QFontMetrics& fm, const QString& texto, int largura, int deslocamento) {
  // Text that fits together with its offset is returned unchanged. Otherwise it is cut to
  // kMaxTextoCelula characters and then shortened one character at a time until text, offset and
  // "..." fit, never below one character. With width 100, offset 12 and a 15-pixel "...", the kept
  // part must measure at most 73.
  if (texto.isEmpty() || fm.horizontalAdvance(texto) + deslocamento <= largura) return texto;
  static const QString pontos = QStringLiteral("...");
  const int larguraPontos = fm.horizontalAdvance(pontos);
  QString copia = texto.left(kMaxTextoCelula);
  while (copia.size() > 1 && fm.horizontalAdvance(copia) + deslocamento + larguraPontos > largura) copia.chop(1);
  return copia + pontos;
}

void CListCtrlEx::drawRow(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const {
  const QTreeWidgetItem* item = itemFromIndex(indice);
  if (!item) return;
  const QRect linha = opcao.rect;
  const bool selecionada = selectionModel() && selectionModel()->isSelected(indice);
  const QHeaderView* h = header();

  // The first cell and the row's right end, from the heading.
  const int x0 = h->sectionViewportPosition(0);
  const int largura0 = h->isSectionHidden(0) ? 0 : h->sectionSize(0);
  int direita = x0 + largura0;
  // direita ends up as the right edge of the rightmost visible column.
  for (int c = 1; c < h->count(); ++c)
    if (!h->isSectionHidden(c)) direita = qMax(direita, h->sectionViewportPosition(c) + h->sectionSize(c));

  const int imagem = ImagemLinha(item);
  const bool comIcone = !imagens_.isEmpty();
  // The 16×16 icon is centred vertically, 2 pixels into the first column. Whenever an image list
  // is set, the label starts 3 pixels after the icon, at x0 + 20, even on rows without an image.
  QRect icone(x0 + 2, linha.top() + (linha.height() - 16) / 2, 16, 16);
  const int inicioRotulo = comIcone ? icone.right() + 3 : x0;
  QRect rotulo(inicioRotulo, linha.top(), x0 + largura0 - inicioRotulo, linha.height());

  // The highlighted area: the first cell's label, or to the row's end (and
  // on to the list's right edge) with full-row selection.
  QRect area = rotulo;
  if (linhaInteira_) {
    area.setRight(qMax(direita, viewport()->width()) - 1);
  }
  const QPalette& pal = palette();
  const QColor corSelecao = pal.color(QPalette::Active, QPalette::Highlight);
  const QColor corTexto = selecionada ? pal.color(QPalette::Active, QPalette::HighlightedText) : texto_;
  p->save();
  // Unselected rows are filled too, over the same area, with the text background colour.
  p->fillRect(area, selecionada ? corSelecao : fundoTexto_);

  if (comIcone && imagem >= 0 && imagem < imagens_.size() && linha.width() > 1) {
    const QPixmap px = imagens_[imagem].pixmap(16, 16);
    p->drawPixmap(icone.topLeft(), px);
    if (selecionada) {
      // The image blended half with the highlight.
      QPixmap mistura(px.size());
      mistura.fill(Qt::transparent);
      QPainter m(&mistura);
      m.drawPixmap(0, 0, px);
      // SourceAtop paints the half-transparent highlight only where the image has pixels, so its
      // transparent parts stay clear.
      m.setCompositionMode(QPainter::CompositionMode_SourceAtop);
      QColor meia = corSelecao;
      meia.setAlphaF(0.5);
      m.fillRect(mistura.rect(), meia);
      m.end();
      p->drawPixmap(icone.topLeft(), mistura);
    }
  }

  p->setPen(corTexto);
  p->setFont(opcao.font);
  const QFontMetrics fm(opcao.font);
  const int bandeiras = Qt::TextSingleLine | Qt::TextDontClip | Qt::AlignVCenter;
  if (!h->isSectionHidden(0)) {
    // The first column reserves 4 pixels for its 2-pixel inner margins; the other columns reserve
    // 12 for their 6-pixel margins.
    const QString t = AbreviaTexto(fm, item->text(0).left(kMaxTextoCelula), rotulo.width(), 4);
    p->drawText(rotulo.adjusted(2, 0, -2, 0), bandeiras | Qt::AlignLeft, t);
  }
  for (int c = 1; c < columnCount(); ++c) {
    if (h->isSectionHidden(c)) continue;
    const QRect celula(h->sectionViewportPosition(c), linha.top(), h->sectionSize(c), linha.height());
    const QString inteiro = item->text(c).left(kMaxTextoCelula);
    const QString t = AbreviaTexto(fm, inteiro, celula.width(), 12);
    // A cut text starts at the left; a whole one follows the column.
    Qt::Alignment alinha = Qt::AlignLeft;
    // Alignment comes from the header item for that column. Without a header item, or without a
    // right or centre bit, the text stays left-aligned.
    if (t == inteiro) {
      const int a = headerItem() ? headerItem()->textAlignment(c) : 0;
      if (a & Qt::AlignRight) alinha = Qt::AlignRight;
      else if (a & Qt::AlignHCenter) alinha = Qt::AlignHCenter;
    }
    p->drawText(celula.adjusted(6, 0, -6, 0), bandeiras | alinha, t);
  }

  // The focus frame covers the highlighted area of the current row, and only while the list has
  // focus.
  if (hasFocus() && currentIndex().isValid() && currentIndex().row() == indice.row() &&
      currentIndex().parent() == indice.parent()) {
    QStyleOptionFocusRect foco;
    foco.initFrom(this);
    foco.rect = area;
    foco.backgroundColor = selecionada ? corSelecao : fundoTexto_;
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &foco, p, this);
  }
  p->restore();
}

bool CListCtrlEx::viewportEvent(QEvent* e) {
  // The list shows no tool tips.
  if (e->type() == QEvent::ToolTip) return true;
  return QTreeWidget::viewportEvent(e);
}

void CListCtrlEx::focusInEvent(QFocusEvent* e) {
  QTreeWidget::focusInEvent(e);
  // With full-row selection the whole viewport is repainted, so the row-wide focus frame appears
  // or disappears with the focus.
  if (linhaInteira_) viewport()->update();
}

void CListCtrlEx::focusOutEvent(QFocusEvent* e) {
  QTreeWidget::focusOutEvent(e);
  if (linhaInteira_) viewport()->update();
}

// Fields are separated by '|'. The text before the first bar goes to column 0, and each later
// field needs a closing bar, so "Nome|10|x" fills "Nome" and "10" and drops "x". Text without any
// bar, or a null list, adds nothing and returns -1. The insert position is clamped to 0..count,
// and the result is the row the item holds after its texts are set.
int InsereLinhaLista(CListCtrlEx* lista, const QString& texto, int imagem, int linha) {
  qsizetype barra = texto.indexOf(QLatin1Char('|'));
  if (!lista || barra < 0) return -1;
  auto* item = new LinhaListaEx;
  item->setText(0, texto.left(barra));
  if (imagem != -1) item->setData(0, kPapelImagem, imagem);
  lista->insertTopLevelItem(qBound(0, linha, lista->topLevelItemCount()), item);
  QString resto = texto.mid(barra + 1);
  for (int sub = 1; (barra = resto.indexOf(QLatin1Char('|'))) >= 0; ++sub) {
    item->setText(sub, resto.left(barra));
    resto = resto.mid(barra + 1);
  }
  return lista->indexOfTopLevelItem(item);
}

// Sets the list's sort column and numeric flag for as long as the sorter lives. The destructor
// restores -1 and text order, so later comparisons fall back to the header's column.
CListCtrlSorter::CListCtrlSorter(CListCtrlEx* lista, int coluna, bool numerico) : lista_(lista), coluna_(coluna) {
  if (!lista_) return;
  lista_->colunaOrdem_ = coluna;
  lista_->ordemNumerica_ = numerico;
}

CListCtrlSorter::~CListCtrlSorter() {
  if (!lista_) return;
  lista_->colunaOrdem_ = -1;
  lista_->ordemNumerica_ = false;
}

void CListCtrlSorter::Ordena(bool crescente) {
  // Both the row order and the compared column come from the sorter's column.
  if (lista_) lista_->sortItems(coluna_, crescente ? Qt::AscendingOrder : Qt::DescendingOrder);
}

// Searches from inicio, ignoring case. A start outside 0..length, or no match, gives -1.
int LocalizaTexto(const QString& texto, const QString& agulha, int inicio) {
  if (inicio < 0 || inicio > texto.size()) return -1;
  return int(texto.toLower().indexOf(agulha.toLower(), inicio));
}

}  // namespace brenk
