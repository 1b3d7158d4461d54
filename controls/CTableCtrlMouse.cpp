// The grid's focus cell, selection, mouse modes, keyboard and sorting.
#include "CTableCtrl.h"

#include "CTitleTip.h"
#include "platform/Cp1252.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace {
// Tests one modifier bit of a key or mouse event, so each shortcut check below reads as a single
// call.
bool Ctrl(Qt::KeyboardModifiers m) { return m & Qt::ControlModifier; }
bool Shift(Qt::KeyboardModifiers m) { return m & Qt::ShiftModifier; }

// The wait cursor while a large selection or sort works.
struct CursorEspera {
  // Whether this instance pushed the wait cursor, so the destructor pops only what the constructor
  // pushed.
  bool ligado;
  // Pushes the wait cursor only when asked. Because the destructor restores it, every early return
  // in the enclosing scope still leaves the cursor stack balanced.
  explicit CursorEspera(bool l) : ligado(l) { if (ligado) QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~CursorEspera() { if (ligado) QGuiApplication::restoreOverrideCursor(); }
};
}  // namespace

// ---------------------------------------------------------------- focus

CCellID CTableCtrl::MoveFocusCell(int row, int col) {
  // Asking for the current focus returns it and repaints nothing. Otherwise the cell that had the
  // focus before is returned.
  if (CCellID(row, col) == foco_) return foco_;
  const CCellID antigo = foco_;
  // A focus inside the headings is pushed to the first non-fixed row or column, while -1 is kept
  // to mean no focus. With one fixed row, row 0 becomes row 1.
  if (row != -1 && row < nFixedRows_) row = nFixedRows_;
  if (col != -1 && col < nFixedCols_) col = nFixedCols_;
  // The old cell's focused flag is cleared only if it still lies inside the grid. A virtual grid
  // holds no cell objects, so there it is only repainted.
  if (antigo.IsValid() && antigo.row < nRows_ && antigo.col < nCols_) {
    if (!virtual_)
      if (CTableCellBase* c = CellAt(antigo.row, antigo.col)) c->AssignState(c->State() & ~GVIS_FOCUSED);
    RedrawCell(antigo.row, antigo.col);
  }
  foco_ = CCellID(row, col);
  if (foco_.IsValid() && foco_.row < nRows_ && foco_.col < nCols_) {
    if (!virtual_)
      if (CTableCellBase* c = CellAt(foco_.row, foco_.col)) c->AssignState(c->State() | GVIS_FOCUSED);
    RedrawCell(foco_.row, foco_.col);
    // The accessible child index is row times column count plus column. For example, row 2, column
    // 3 of a 5-column grid gives 13. std::max keeps the factor at least 1.
    if (QAccessible::isActive() && hasFocus()) {
      QAccessibleEvent ev(this, QAccessible::Focus);
      ev.setChild(foco_.row * std::max(1, nCols_) + foco_.col);
      QAccessible::updateAccessibility(&ev);
    }
  }
  // When headings mark the focus, the fixed cells of the old and new column and row are repainted
  // so their highlight follows the focus.
  if (marcaCabecalhosFoco_) {
    if (antigo.col != foco_.col) {
      for (int r = 0; r < nFixedRows_; ++r) {
        RedrawCell(r, antigo.col);
        RedrawCell(r, foco_.col);
      }
    }
    if (antigo.row != foco_.row) {
      for (int c = 0; c < nFixedCols_; ++c) {
        RedrawCell(antigo.row, c);
        RedrawCell(foco_.row, c);
      }
    }
  }
  return antigo;
}

// ---------------------------------------------------------------- selection

bool CTableCtrl::IsCellSelected(int row, int col) const {
  // Answers false whenever selection is disabled, whatever the set still holds.
  return selecionavel_ && selecao_.Contains(row, col);
}

CCellRange CTableCtrl::GetSelectedCellRange() {
  // An empty selection yields a range whose minimums are the row and column counts and whose
  // maximums are -1.
  const CCellRange b = selecao_.Bounds();
  return b.IsValid() ? b : CCellRange(nRows_, nCols_, -1, -1);
}

// Lists only visible non-fixed rows, each with all fixed columns plus the visible non-fixed
// columns. Fixed rows are never listed. Ten rows by five columns plus one fixed column reserve 60
// ids.
std::vector<CCellID> CTableCtrl::CelulasVisiveis() {
  std::vector<CCellID> v;
  const CCellRange vis = GetVisibleNonFixedCellRange();
  if (!vis.IsValid()) return v;
  v.reserve(size_t(vis.Rows()) * size_t(vis.Cols() + nFixedCols_));
  for (int r = vis.minRow; r <= vis.maxRow; ++r) {
    for (int c = 0; c < nFixedCols_; ++c) v.emplace_back(r, c);
    for (int c = vis.minCol; c <= vis.maxCol; ++c) v.emplace_back(r, c);
  }
  return v;
}

void CTableCtrl::RepintaCelulas(const std::vector<CCellID>& celulas, bool repintaJa) {
  // Nothing is repainted while redrawing is off or when no cell changed.
  if (celulas.empty() || !redesenha_) return;
  QRect area;
  QRect r;
  // One bounding rectangle of every cell that has a rectangle, so cells lying between changed ones
  // may be repainted too.
  for (const CCellID& c : celulas)
    if (GetCellRect(c.row, c.col, &r)) area = area.united(r);
  if (area.isEmpty()) return;
  // repintaJa paints at once; otherwise the update is queued to the event loop.
  if (repintaJa) viewport()->repaint(area);
  else viewport()->update(area);
}

// The previous-selection base is dropped even when nothing is selected. Only visible cells that
// were selected get repainted.
void CTableCtrl::LimpaSelecao() {
  anterior_.Clear();
  baseEhAnterior_ = false;
  if (selecao_.Empty()) return;
  const std::vector<CCellID> visiveis = CelulasVisiveis();
  std::vector<CCellID> mudam;
  for (const CCellID& c : visiveis)
    if (selecao_.Contains(c.row, c.col)) mudam.push_back(c);
  selecao_.Clear();
  RepintaCelulas(mudam, false);
}

void CTableCtrl::SelectRange(const CCellRange& range, bool repintaJa, bool seleciona) {
  if (!selecionavel_) return;
  CCellRange r = range;
  // The lowest selectable column is 0 when whole rows include their fixed columns, otherwise the
  // first non-fixed column.
  const int colMin = linhaIncluiFixas_ ? 0 : nFixedCols_;
  // Rows and columns inside the headings are raised to the first selectable one, while -1 stays as
  // it is. With one fixed row, rows 0..3 become 1..3.
  if (r.minRow != -1 && r.minRow < nFixedRows_) r.minRow = nFixedRows_;
  if (r.maxRow != -1 && r.maxRow < nFixedRows_) r.maxRow = nFixedRows_;
  if (r.minCol != -1 && r.minCol < colMin) r.minCol = colMin;
  if (r.maxCol != -1 && r.maxCol < colMin) r.maxCol = colMin;
  const bool dentro = r.IsValid() && r.maxRow < nRows_ && r.maxCol < nCols_;
  const bool linhaUnica = linhaInteira_ && linhaUnica_;
  // The product is taken in 64 bits: 50000 rows by 50000 columns is 2.5e9, past int. The wait
  // cursor shows only above a million cells.
  CursorEspera espera(dentro && int64_t(r.Rows()) * r.Cols() > 1000000);

  // What the visible cells show now, to repaint only those that change.
  const std::vector<CCellID> visiveis = CelulasVisiveis();
  // One byte per visible cell records whether it was selected, so after the change only cells
  // whose state flipped are repainted.
  std::vector<uint8_t> antes(visiveis.size());
  for (size_t k = 0; k < visiveis.size(); ++k) antes[k] = selecao_.Contains(visiveis[k].row, visiveis[k].col);

  // Keeps in the selection only the cells inside the range.
  auto soDentro = [&](GridCellSet& s) {
    // An invalid range empties the set. An empty set has no bounds, so it is left alone.
    s.Materialize();
    if (!r.IsValid()) { s.Clear(); return; }
    const CCellRange b = s.Bounds();
    if (!b.IsValid()) return;
    // Rows outside the range are cleared across every column first. Columns are then cut only
    // within the range's rows, since nothing else is left. Bounds rows 1..9 and range rows 3..5,
    // cols 2..4 clear rows 1..2 and 6..9, then columns 0..1 and 5..last of rows 3..5.
    if (b.minRow < r.minRow) s.SetRange(CCellRange(b.minRow, 0, r.minRow - 1, nCols_ - 1), false);
    if (b.maxRow > r.maxRow) s.SetRange(CCellRange(r.maxRow + 1, 0, b.maxRow, nCols_ - 1), false);
    if (b.minCol < r.minCol) s.SetRange(CCellRange(r.minRow, 0, r.maxRow, r.minCol - 1), false);
    if (b.maxCol > r.maxCol) s.SetRange(CCellRange(r.minRow, r.maxCol + 1, r.maxRow, nCols_ - 1), false);
  };

  if (seleciona) {
    // The previous selection is copied once per gesture; baseEhAnterior_ stays true across the
    // following drag calls, so later calls only call SetRect with the new rectangle.
    if (!linhaUnica && r.minRow != -1 && dentro) {
      // The previous selection plus the range: while a drag keeps extending
      // from the same previous selection only the rectangle moves.
      if (!baseEhAnterior_) {
        selecao_.CopyFrom(anterior_);
        baseEhAnterior_ = true;
      }
      selecao_.SetRect(r);
    } else {
      // Single-row mode, a range at -1 or a range outside the grid: the set is trimmed to the
      // range and the base flag reset. The previous selection is re-added except in single-row
      // mode, and the range is set if it lies inside.
      soDentro(selecao_);
      baseEhAnterior_ = false;
      if (!linhaUnica && r.minRow != -1) selecao_.Add(anterior_);
      if (dentro) selecao_.SetRange(r, true);
    }
  } else {
    // Deselecting ends any drag base, so the next extension copies anterior_ again. The previous
    // selection is merged back before the range is removed from it.
    baseEhAnterior_ = false;
    if (!linhaUnica && r.minRow != -1) {
      selecao_.Materialize();
      selecao_.Add(anterior_);
    } else if (!linhaUnica) {
      return;  // a range starting at row -1 ends here
    }
    // Only an in-grid range is removed. Single-row mode reaches here without merging the previous
    // selection.
    if (dentro) selecao_.SetRange(r, false);
  }

  // Compares against the snapshot so only visible cells whose state flipped are repainted.
  std::vector<CCellID> mudam;
  for (size_t k = 0; k < visiveis.size(); ++k)
    if (bool(antes[k]) != selecao_.Contains(visiveis[k].row, visiveis[k].col)) mudam.push_back(visiveis[k]);
  RepintaCelulas(mudam, repintaJa);
  // Accessibility clients hear of the change even when no visible cell changed.
  if (QAccessible::isActive()) {
    QAccessibleEvent ev(this, QAccessible::SelectionWithin);
    QAccessible::updateAccessibility(&ev);
  }
}

void CTableCtrl::SelectAllCells() {
  if (!selecionavel_) return;
  SelectRange(CCellRange(nFixedRows_, nFixedCols_, nRows_ - 1, nCols_ - 1));
}

void CTableCtrl::SelectColumns(CCellID cell, bool repintaJa, bool seleciona) {
  // Presses on fixed columns or outside the grid are ignored.
  if (!selecionavel_ || !cell.IsValid() || cell.row >= nRows_ || cell.col >= nCols_ || cell.col < nFixedCols_) return;
  int c0 = cell.col, c1 = cell.col;
  // A non-fixed anchor stretches the span. Anchor column 2 and cell column 5 select columns 2..5
  // over all non-fixed rows. Single-column mode ignores the anchor.
  if (!colunaUnica_ && ancora_.col >= nFixedCols_) {
    c0 = std::min(ancora_.col, cell.col);
    c1 = std::max(ancora_.col, cell.col);
  }
  SelectRange(CCellRange(nFixedRows_, c0, nRows_ - 1, c1), repintaJa, seleciona);
}

void CTableCtrl::SelectRows(CCellID cell, bool repintaJa, bool seleciona) {
  if (!selecionavel_ || !cell.IsValid() || cell.row >= nRows_ || cell.col >= nCols_ || cell.row < nFixedRows_) return;
  int r0 = cell.row, r1 = cell.row;
  // Same span rule for rows, ignored in single-row mode. The rows start at column 0 when they
  // include fixed columns.
  if (!(linhaInteira_ && linhaUnica_) && ancora_.row >= nFixedRows_) {
    r0 = std::min(ancora_.row, cell.row);
    r1 = std::max(ancora_.row, cell.row);
  }
  SelectRange(CCellRange(r0, linhaIncluiFixas_ ? 0 : nFixedCols_, r1, nCols_ - 1), repintaJa, seleciona);
}

void CTableCtrl::SelectCells(CCellID cell, bool repintaJa, bool seleciona) {
  if (!selecionavel_ || !cell.IsValid() || cell.row >= nRows_ || cell.col >= nCols_ || cell.row < nFixedRows_ ||
      cell.col < nFixedCols_)
    return;
  // An anchor missing, in the headings or outside the grid falls back to the cell itself, giving a
  // one-cell range.
  CCellID a = ancora_;
  if (!a.IsValid() || a.row < nFixedRows_ || a.col < nFixedCols_ || a.row >= nRows_ || a.col >= nCols_) a = cell;
  SelectRange(CCellRange(std::min(a.row, cell.row), std::min(a.col, cell.col), std::max(a.row, cell.row),
                         std::max(a.col, cell.col)),
              repintaJa, seleciona);
}

// Applies the current mouse mode from its anchor to the cell, always selecting and queueing the
// repaint. Other modes change nothing.
void CTableCtrl::EstendeSelecaoPorModo(CCellID cell) {
  switch (modoMouse_) {
    case MOUSE_SELECT_ALL: SelectAllCells(); break;
    case MOUSE_SELECT_COL: SelectColumns(cell, false, true); break;
    case MOUSE_SELECT_ROW: SelectRows(cell, false, true); break;
    case MOUSE_SELECT_CELLS: SelectCells(cell, false, true); break;
    default: break;
  }
}

// The base is emptied before SelectRange, so that call cannot merge the old selection back. The
// focus is then removed.
void CTableCtrl::ClearSelection() {
  anterior_.Clear();
  baseEhAnterior_ = false;
  SelectRange(CCellRange(), false, true);
  MoveFocusCell(-1, -1);
}

// The current selection is cleared before the flag changes.
void CTableCtrl::EnableSelection(bool on) {
  LimpaSelecao();
  selecionavel_ = on;
}

// Direction 1 scans up, 2 down, 3 left, 4 right from the start cell. Any other value scans row by
// row after it, fixed cells included. A cell matches when it has every bit of estado, so 0 matches
// any existing cell. An invalid start scans from (0, 0). No match returns a default id.
CCellID CTableCtrl::GetNextCell(CCellID de, uint32_t estado, int direcao) {
  auto casa = [&](int r, int c) {
    CTableCellBase* cel = CellAt(r, c);
    return cel && (cel->State() & estado) == estado;
  };
  const int r0 = de.IsValid() ? de.row : 0, c0 = de.IsValid() ? de.col : -1;
  switch (direcao) {
    case 1:
      for (int r = r0 - 1; r >= 0; --r) if (casa(r, c0)) return {r, c0};
      break;
    case 2:
      for (int r = r0 + 1; r < nRows_; ++r) if (casa(r, c0)) return {r, c0};
      break;
    case 3:
      for (int c = c0 - 1; c >= 0; --c) if (casa(r0, c)) return {r0, c};
      break;
    case 4:
      for (int c = c0 + 1; c < nCols_; ++c) if (casa(r0, c)) return {r0, c};
      break;
    default:
      for (int r = r0; r < nRows_; ++r)
        for (int c = (r == r0 ? c0 + 1 : 0); c < nCols_; ++c)
          if (casa(r, c)) return {r, c};
      break;
  }
  return {};
}

// ---------------------------------------------------------------- sorting

namespace {
// The cell as an ordinary one, whose text is its own UTF-8 bytes; the two
// classes the grid makes are known without a dynamic_cast.
const CTableCell* CelulaComum(const CTableCellBase* c) {
  // typeid on the polymorphic object gives its dynamic type. The two exact classes are cast
  // statically, and anything else goes through dynamic_cast, which yields null for cells not
  // derived from CTableCell.
  if (!c) return nullptr;
  const std::type_info& t = typeid(*c);
  if (t == typeid(CTableCell) || t == typeid(CTableCellLimText)) return static_cast<const CTableCell*>(c);
  return dynamic_cast<const CTableCell*>(c);
}
}  // namespace

// Null cells compare equal. Two ordinary cells compare their stored bytes directly; otherwise both
// texts are converted to UTF-8 and compared with the same function. The third argument is unused.
int CTableCtrl::CompareCellText(const CTableCellBase* a, const CTableCellBase* b, intptr_t) {
  if (!a || !b) return 0;
  const auto* ca = CelulaComum(a);
  const auto* cb = CelulaComum(b);
  if (ca && cb) return GridText::CompareCp1252(ca->TextBytes(), cb->TextBytes());
  const QByteArray ua = a->Text().toUtf8(), ub = b->Text().toUtf8();
  return GridText::CompareCp1252({ua.constData(), size_t(ua.size())}, {ub.constData(), size_t(ub.size())});
}

// Only the leading base-10 integer counts: "12abc" gives 12 and text with no digits gives 0.
// Out-of-range values are clamped by strtol to the long limits.
int CTableCtrl::CompareCellNumeric(const CTableCellBase* a, const CTableCellBase* b, intptr_t) {
  if (!a || !b) return 0;
  const long x = std::strtol(a->Text().toLatin1().constData(), nullptr, 10);
  const long y = std::strtol(b->Text().toLatin1().constData(), nullptr, 10);
  return x < y ? -1 : (x > y ? 1 : 0);
}

// Setting the current sort column again changes nothing.
void CTableCtrl::SetSortColumn(int col) {
  if (colunaOrdem_ == col) return;
  const int antiga = colunaOrdem_;
  colunaOrdem_ = col;
  // The heading keeps its whole text beside the sort arrow it now draws.
  if (col >= 0 && col < nCols_ && nFixedRows_ > 0 && WidthOfColumn(col) > 0)
    if (const CTableCellBase* c = CellAt(0, col); c && !(c->FontData() && GridFontIsVertical(*c->FontData()))) {
      const QFont* f = c->FontObject();
      const QFontMetrics fm(f ? *f : font(), viewport());
      const int seta = std::max(0, fm.boundingRect(QStringLiteral("M")).height() - 4);
      const int preciso = c->MeasureCell(nullptr).width() + seta;
      if (WidthOfColumn(col) < preciso) SetWidthOfColumn(col, preciso);
    }
  // The row-0 cells of the old and new sort column are repainted to move the arrow.
  if (nFixedRows_ > 0 || nRows_ > 0) {
    if (antiga >= 0) RedrawCell(0, antiga);
    if (col >= 0) RedrawCell(0, col);
  }
}

bool CTableCtrl::SortByColumn(int col, bool ascendente, intptr_t dados) {
  // A comparer set on the grid wins; otherwise cell text is compared.
  return SortRowsByColumn(comparador_ ? comparador_ : &CompareCellText, col, ascendente, dados);
}

bool CTableCtrl::SortTextItems(int col, bool ascendente, intptr_t dados) {
  // Always the text comparer, whatever comparer is set on the grid.
  return SortRowsByColumn(&CompareCellText, col, ascendente, dados);
}

bool CTableCtrl::SortRowsByColumn(GridCompareFunc compara, int col, bool ascendente, intptr_t dados) {
  // An invalid column changes nothing. Past this point the sort column and direction are set and
  // the selection cleared, even when fewer than two data rows make the call return false.
  if (col < 0 || col >= nCols_) return false;
  SetSortColumn(col);
  ordemAscendente_ = ascendente;
  ClearSelection();
  if (nRows_ - nFixedRows_ < 2) return false;
  CursorEspera espera(nRows_ > 10000);
  // A virtual grid reorders only its row-number table after the fixed rows, through
  // comparaLinhas_. stable_sort keeps equal rows in their current order. The column is mapped
  // through ordemColunas_ into colunaArrastada_ first.
  if (virtual_) {
    if (!comparaLinhas_) return false;
    colunaArrastada_ = ordemColunas_[size_t(col)];
    auto inicio = ordemLinhas_.begin() + nFixedRows_;
    if (ascendente)
      std::stable_sort(inicio, ordemLinhas_.end(), [&](int a, int b) { return comparaLinhas_(a, b); });
    else  // the reverse order: compare (b, a), which keeps a strict weak order
      std::stable_sort(inicio, ordemLinhas_.end(), [&](int a, int b) { return comparaLinhas_(b, a); });
  } else {
    // Rows nFixedRows_..nRows_-1 are rearranged in place; a null comparer falls back to text.
    SortNormal(compara ? compara : &CompareCellText, col, ascendente, dados, nFixedRows_, nRows_ - 1);
  }
  // Any row may have moved, so the whole viewport is repainted.
  viewport()->update();
  return true;
}

namespace {
// The quicksort the stored row order of equal keys depends on: the middle
// row's key as the pivot, equal keys never exchanged. The smaller part is
// sorted first by recursion and the larger one by the loop (the two parts are
// independent, so the result is the same and the stack stays shallow).
// `chave(r)` is row r's key, `compara` orders two keys, `troca` exchanges two rows.
template <class Chave, class Compara, class Troca>
void Quicksort(int baixo, int alto, bool asc, const Chave& chave, const Compara& compara, const Troca& troca) {
  while (baixo < alto) {
    int i = baixo, j = alto;
    // The pivot is copied as a key: a string_view into the copied bytes or a cell pointer. Both
    // stay valid while rows are exchanged.
    const auto pivo = chave((baixo + alto) / 2);
    while (i <= j) {
      // Descending order flips both comparisons. The bounds stop each scan at the ends of the
      // current part.
      if (asc) {
        while (i < alto && compara(chave(i), pivo) < 0) ++i;
        while (j > baixo && compara(chave(j), pivo) > 0) --j;
      } else {
        while (i < alto && compara(chave(i), pivo) > 0) ++i;
        while (j > baixo && compara(chave(j), pivo) < 0) --j;
      }
      if (i <= j) {
        // i and j still advance past equal keys, so the partition ends even when every key is
        // equal.
        if (compara(chave(i), chave(j)) != 0) troca(i, j);
        ++i;
        --j;
      }
    }
    // After partitioning, baixo..j and i..alto remain. With baixo 0, alto 9, j 2 and i 4, part
    // 0..2 is recursed and the loop continues on 4..9. This bounds the depth to about log2 of the
    // row count.
    if (j - baixo < alto - i) {
      if (baixo < j) Quicksort(baixo, j, asc, chave, compara, troca);
      baixo = i;
    } else {
      if (i < alto) Quicksort(i, alto, asc, chave, compara, troca);
      alto = j;
    }
  }
}
}  // namespace

bool CTableCtrl::SortNormal(GridCompareFunc compara, int col, bool asc, intptr_t dados, int baixo, int alto) {
  // The display column is mapped through ordemColunas_ to the index of the cell inside each stored
  // row.
  const size_t k = size_t(ordemColunas_[size_t(col)]);
  auto celula = [&](int r) -> const CTableCellBase* { return (*linhas_[size_t(r)])[k]; };
  // Heights are exchanged with the row pointers, so each row keeps its own height.
  auto trocaLinhas = [&](int i, int j) {
    std::swap(linhas_[size_t(i)], linhas_[size_t(j)]);
    alturas_.Swap(i, j);
  };
  // The copied-text path is taken only for the built-in text comparer.
  if (compara == &CompareCellText) {
    // The text comparer on ordinary cells: their bytes copied once, one after
    // another, so each comparison is the byte comparison alone and reads no
    // cell (cells lie all over the heap; the copy stays in the cache).
    std::vector<std::string_view> textos(size_t(alto - baixo + 1));
    // inicio holds one offset more than there are rows, and inicio[i + 1] is where row i's text
    // ends. Texts "ab", "" and "xyz" give offsets 0, 2, 2, 5.
    std::vector<size_t> inicio(textos.size() + 1);
    std::string bytes;
    // The first cell that is null or not ordinary stops the copying, and the general path below
    // sorts instead.
    bool todas = true;
    for (int r = baixo; r <= alto && todas; ++r) {
      const auto* c = CelulaComum(celula(r));
      if (c) bytes.append(c->TextBytes());
      else todas = false;
      inicio[size_t(r - baixo) + 1] = bytes.size();
    }
    if (todas) {
      // The views are made only after all appends, since appending could move the buffer and leave
      // earlier views dangling.
      const std::string_view todos(bytes);
      for (size_t i = 0; i < textos.size(); ++i) textos[i] = todos.substr(inicio[i], inicio[i + 1] - inicio[i]);
      Quicksort(
          baixo, alto, asc, [&](int r) { return textos[size_t(r - baixo)]; },
          [](std::string_view a, std::string_view b) { return GridText::CompareCp1252(a, b); },
          [&](int i, int j) {
            // Views are exchanged with the rows, so chave(r) keeps returning row r's text.
            trocaLinhas(i, j);
            std::swap(textos[size_t(i - baixo)], textos[size_t(j - baixo)]);
          });
      return true;
    }
  }
  // General path: each comparison reads both cells through linhas_ and passes dados to the
  // comparer.
  Quicksort(
      baixo, alto, asc, celula, [&](const CTableCellBase* a, const CTableCellBase* b) { return compara(a, b, dados); },
      trocaLinhas);
  return true;
}

// ---------------------------------------------------------------- heading clicks

void CTableCtrl::FixedRowClicked(CCellID cell) {
  if (cliqueOrdena_) {
    CursorEspera espera(true);
    // A new column sorts ascending, and the current column toggles. If column 3 is ascending,
    // clicking it gives descending, while clicking column 4 gives ascending.
    const bool asc = cell.col != colunaOrdem_ || !ordemAscendente_;
    SortByColumn(cell.col, asc);
    viewport()->update();
  }
  if (linhaFixaSelecionaColunas_) {
    // The corner heading selects everything; any other heading selects its column.
    modoMouse_ = cell.col < nFixedCols_ ? MOUSE_SELECT_ALL : MOUSE_SELECT_COL;
    EstendeSelecaoPorModo(cell);
  }
}

void CTableCtrl::FixedColumnClicked(CCellID cell) {
  if (colunaFixaSelecionaLinhas_) {
    // A fixed cell in a fixed row selects everything; otherwise the row is selected.
    modoMouse_ = cell.row < nFixedRows_ ? MOUSE_SELECT_ALL : MOUSE_SELECT_ROW;
    EstendeSelecaoPorModo(cell);
  }
}

// ---------------------------------------------------------------- dividers and cursor

bool CTableCtrl::SobreDivisorLinha(QPoint p) {
  // Only the fixed-column area offers row dividers. The point must lie within faixaCaptura_ of the
  // cell's bottom edge, or of its top edge except on row 0. For a cell at 40 with height 20 and a
  // range of 3, y 58..62 hits the bottom edge.
  if (p.x() >= GetFixedColumnWidth()) return false;
  const CCellID id = GetCellFromPt(p);
  QRect r;
  if (!id.IsValid() || !GetCellRect(id.row, id.col, &r)) return false;
  const int topo = r.top(), fundo = r.top() + r.height();
  return (id.row != 0 && std::abs(p.y() - topo) < faixaCaptura_) || std::abs(fundo - p.y()) < faixaCaptura_;
}

bool CTableCtrl::SobreDivisorColuna(QPoint p) {
  // Same test for column dividers, limited to the fixed-row area and the cell's left and right
  // edges.
  if (p.y() >= GetFixedRowHeight()) return false;
  const CCellID id = GetCellFromPt(p);
  QRect r;
  if (!id.IsValid() || !GetCellRect(id.row, id.col, &r)) return false;
  const int esq = r.left(), dir = r.left() + r.width();
  return (id.col != 0 && std::abs(p.x() - esq) < faixaCaptura_) || std::abs(dir - p.x()) < faixaCaptura_;
}

void CTableCtrl::CursorPara(QPoint p) {
  switch (modoMouse_) {
    // Hovering or sizing shows a resize cursor, and a drag leaves the cursor alone.
    case MOUSE_OVER_ROW_DIVIDE: case MOUSE_SIZING_ROW: viewport()->setCursor(Qt::SizeVerCursor); return;
    case MOUSE_OVER_COL_DIVIDE: case MOUSE_SIZING_COL: viewport()->setCursor(Qt::SizeHorCursor); return;
    case MOUSE_DRAGGING: return;
    default: break;
  }
  if (!virtual_) {
    const CCellID id = GetCellFromPt(p);
    if (CTableCellBase* c = id.IsValid() ? CellAt(id.row, id.col) : nullptr) {
      // A true return means the cell set its own cursor. Virtual grids skip this lookup.
      if (c->CursorRequest()) return;
    }
  }
  viewport()->setCursor(Qt::ArrowCursor);
}

void CTableCtrl::AtualizaModoSobre(QPoint p) {
  // Column dividers are checked before row dividers. Leaving a divider resets only the hover
  // modes; any other mode stays.
  if (colunasRedimensionam_ && SobreDivisorColuna(p)) modoMouse_ = MOUSE_OVER_COL_DIVIDE;
  else if (linhasRedimensionam_ && SobreDivisorLinha(p)) modoMouse_ = MOUSE_OVER_ROW_DIVIDE;
  else if (modoMouse_ == MOUSE_OVER_COL_DIVIDE || modoMouse_ == MOUSE_OVER_ROW_DIVIDE) modoMouse_ = MOUSE_NOTHING;
  CursorPara(p);
}

void CTableCtrl::InverteLinhaRastreio(int pos, bool vertical) {
  // The paint code draws the sizing line from these two fields, so the whole viewport is
  // repainted.
  linhaRastreio_ = pos;
  rastreioVertical_ = vertical;
  viewport()->update();
}

void CTableCtrl::MostraDicaTitulo(CCellID id) {
  if (!dica_ || !id.IsValid()) return;
  CTableCellBase* c = CellAt(id.row, id.col);
  if (!c) return;
  // The cell hears of the hover even when tips are off. No tip appears for empty tip text or a
  // cell being edited.
  c->MouseOver();
  if (!dicas_) return;
  const QString texto = c->TipText();
  if (texto.isEmpty() || c->IsBeingEdited()) return;
  QRect cel;
  if (!GetCellRect(id.row, id.col, &cel)) return;
  QRect area = cel;
  // The cell may change the area the tip covers. The tip uses the cell's font, or the widget's
  // font when the cell has none.
  c->TipArea(area);
  const QFont fonte = c->FontObject() ? *c->FontObject() : font();
  dica_->Show(area, texto, c->Margin(), cel, fonte, corTextoDica_, corFundoDica_);
}

// ---------------------------------------------------------------- mouse

void CTableCtrl::mousePressEvent(QMouseEvent* e) {
  // Only the left button is handled here; right clicks are handled on release.
  if (e->button() != Qt::LeftButton) {
    QAbstractScrollArea::mousePressEvent(e);
    return;
  }
  const QPoint p = e->position().toPoint();
  const Qt::KeyboardModifiers mods = e->modifiers();
  setFocus(Qt::MouseFocusReason);
  pontoBotao_ = p;
  colunaArrastada_ = -1;
  botaoEsquerdo_ = true;
  if (dica_) dica_->Hide();

  celulaBotao_ = GetCellFromPt(p);
  // A press outside every cell stops here, leaving the mode and ultimoPonto_ as they were.
  if (!celulaBotao_.IsValid()) return;
  linhaBotao_ = celulaBotao_.row;
  // Shift keeps the existing anchor, or takes the focus when there is none, so the selection
  // extends from it.
  if (Shift(mods)) {
    if (!ancora_.IsValid()) ancora_ = foco_;
  } else {
    ancora_ = celulaBotao_;
  }
  // Any edit in progress ends before the press changes focus or selection.
  FinishEditing();
  QRect cel;
  GetCellRect(celulaBotao_.row, celulaBotao_.col, &cel);
  if (CTableCellBase* c = CellAt(celulaBotao_.row, celulaBotao_.col)) c->PressedDown(p - cel.topLeft());

  // Pressing the focused cell's text without Ctrl prepares an edit. It starts on release unless
  // the pointer moves past the drag distance first.
  if (celulaBotao_ == foco_ && !Ctrl(mods)) {
    CTableCellBase* c = CellAt(celulaBotao_.row, celulaBotao_.col);
    QRect texto = cel;
    if (c) c->TextArea(texto);
    if (c && texto.contains(p) && editavel_ && !c->IsReadOnlyCell()) {
      modoMouse_ = MOUSE_PREPARE_EDIT;
      return;
    }
  }

  // The divider state comes from hover tracking before the press.
  const bool sobreDivisor = modoMouse_ == MOUSE_OVER_COL_DIVIDE || modoMouse_ == MOUSE_OVER_ROW_DIVIDE;
  // On a selected cell the focus moves there. Ctrl removes the range from the anchor and stops;
  // without Ctrl a drag may start.
  if (IsCellSelected(celulaBotao_.row, celulaBotao_.col)) {
    MoveFocusCell(celulaBotao_.row, celulaBotao_.col);
    if (Ctrl(mods)) {
      if (linhaInteira_) SelectRows(celulaBotao_, true, false);
      else SelectCells(celulaBotao_, true, false);
      return;
    }
    if (arrastar_) modoMouse_ = MOUSE_PREPARE_DRAG;
  } else if (!sobreDivisor) {
    // A press on a fixed cell removes the focus, and a press on a divider keeps it.
    const bool fixa = celulaBotao_.row < nFixedRows_ || celulaBotao_.col < nFixedCols_;
    if (fixa) MoveFocusCell(-1, -1);
    else MoveFocusCell(celulaBotao_.row, celulaBotao_.col);
  }

  // The dividers are tested again in case no move event came before the press.
  if (modoMouse_ == MOUSE_NOTHING) {
    if (colunasRedimensionam_ && SobreDivisorColuna(p)) modoMouse_ = MOUSE_OVER_COL_DIVIDE;
    else if (linhasRedimensionam_ && SobreDivisorLinha(p)) modoMouse_ = MOUSE_OVER_ROW_DIVIDE;
  }

  if (modoMouse_ == MOUSE_OVER_COL_DIVIDE) {
    ComecaRedimensionar(Qt::Horizontal, p);
    // No resizable row or column was found, so the press does nothing more.
    if (modoMouse_ == MOUSE_NOTHING) return;
  } else if (modoMouse_ == MOUSE_OVER_ROW_DIVIDE) {
    ComecaRedimensionar(Qt::Vertical, p);
    if (modoMouse_ == MOUSE_NOTHING) return;
  } else if (modoMouse_ != MOUSE_PREPARE_DRAG) {
    NotifyOwner(GVN_SELCHANGING, celulaBotao_.row, celulaBotao_.col);
    // With Ctrl the current selection becomes the base the new range adds to; without it the base
    // is empty.
    if (Ctrl(mods)) {
      selecao_.Materialize();
      anterior_.CopyFrom(selecao_);
    } else {
      anterior_.Clear();
    }
    baseEhAnterior_ = false;
    if (celulaBotao_.row < nFixedRows_) {
      FixedRowClicked(celulaBotao_);
      // With draggable headings, a press on a data column's heading clears the selection and
      // prepares a drag of that column.
      if (cabecalhosArrastam_ && celulaBotao_.col >= nFixedCols_) {
        ClearSelection();
        modoMouse_ = MOUSE_PREPARE_DRAG;
        colunaArrastada_ = celulaBotao_.col;
      }
    } else if (celulaBotao_.col < nFixedCols_) {
      FixedColumnClicked(celulaBotao_);
    } else {
      // A press in data cells selects from the anchor and starts the auto-scroll timer, which runs
      // until release.
      modoMouse_ = linhaInteira_ ? MOUSE_SELECT_ROW : MOUSE_SELECT_CELLS;
      EstendeSelecaoPorModo(celulaBotao_);
      ComecaAutoRolagem();
    }
  }
  ultimoPonto_ = p;
}

void CTableCtrl::ComecaRedimensionar(Qt::Orientation o, QPoint p) {
  // Which column (row) the divider under the point resizes: the last one when
  // it is narrower than the capture range and the point is at the end of the
  // cells; hidden ones skipped leftwards unless they may be widened; the one
  // before when the point is at the left (top) edge of the cell under it.
  const bool h = o == Qt::Horizontal;
  modoMouse_ = h ? MOUSE_SIZING_COL : MOUSE_SIZING_ROW;
  // alvo aliases celulaBotao_'s column or row, so the chosen index is written back there and the
  // release resizes it.
  int& alvo = h ? celulaBotao_.col : celulaBotao_.row;
  const int sob = alvo;
  int i = alvo;
  QRect vis;
  GetVisibleNonFixedCellRange(&vis);
  const int ultima = (h ? nCols_ : nRows_) - 1;
  const int coord = h ? p.x() : p.y();
  // A last column narrower than the range is chosen when the point is within the range of the
  // cells' right end. With range 3 and the last column 2 wide, a press 1 pixel past the end picks
  // it.
  if (Tamanho(o, ultima) < faixaCaptura_ && std::abs(coord - ((h ? vis.right() : vis.bottom()) + 1)) < faixaCaptura_)
    i = ultima;
  if (!(h ? colunaOcultaRedimensiona_ : linhaOcultaRedimensiona_))
    while (i >= 0 && Tamanho(o, i) == 0) --i;
  // Every candidate to the left is hidden, so no sizing starts.
  if (i < 0) {
    modoMouse_ = MOUSE_NOTHING;
    return;
  }
  QRect r;
  const bool temRect = h ? GetCellRect(celulaBotao_.row, i, &r) : GetCellRect(i, celulaBotao_.col, &r);
  // Near the left edge of the cell the previous one is resized. With range 3, a press 2 pixels
  // right of column 4's left edge sizes column 3.
  if (temRect && std::abs(coord - (h ? r.left() : r.top())) < faixaCaptura_ && i > 0 &&
      !(i == ultima && Tamanho(o, ultima) >= faixaCaptura_ && i != sob))
    --i;
  alvo = i;
  InverteLinhaRastreio(coord, h);
}

void CTableCtrl::mouseMoveEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  // The tip sees every move, even outside the cells.
  if (dica_) dica_->PointerMoved(p);
  const bool dentro = viewport()->rect().contains(p);
  if (!dentro && modoMouse_ != MOUSE_DRAGGING) {
    ultimoPonto_ = p;  // the auto-scroll timer follows the pointer outside
    return;
  }
  // These moves need the left button held and an active mode.
  if (botaoEsquerdo_ && modoMouse_ != MOUSE_NOTHING && celulaBotao_.IsValid()) {
    switch (modoMouse_) {
      case MOUSE_SELECT_ALL: case MOUSE_SELECT_COL: case MOUSE_SELECT_ROW: case MOUSE_SELECT_CELLS: {
        const CCellID id = GetCellFromPt(p);
        // Moves within the focused cell or off the cells change nothing.
        if (!id.IsValid() || id == foco_) break;
        const bool fixa = id.row < nFixedRows_ || id.col < nFixedCols_;
        EstendeSelecaoPorModo(id);
        // The focus follows the pointer. In row or column modes it is kept out of the headings:
        // over heading row 0 it goes to row nFixedRows_.
        if (!fixa || modoMouse_ == MOUSE_SELECT_COL || modoMouse_ == MOUSE_SELECT_ROW)
          MoveFocusCell(std::max(id.row, nFixedRows_), std::max(id.col, nFixedCols_));
        break;
      }
      case MOUSE_SIZING_ROW: InverteLinhaRastreio(p.y(), false); break;
      case MOUSE_SIZING_COL: InverteLinhaRastreio(p.x(), true); break;
      case MOUSE_PREPARE_EDIT: case MOUSE_PREPARE_DRAG:
        // Distance is Manhattan. Past the platform drag distance both prepared edit and prepared
        // drag become a drag, so a moved press never edits.
        if ((p - pontoBotao_).manhattanLength() >= QApplication::startDragDistance()) {
          modoMouse_ = MOUSE_PREPARE_DRAG;
          StartDrag();
        }
        break;
      default: break;
    }
  } else {
    // Without a held button only hover state and tips update. Virtual grids show tips only when
    // dicas_ is set.
    AtualizaModoSobre(p);
    if (modoMouse_ == MOUSE_NOTHING && (!virtual_ || dicas_)) {
      const CCellID id = GetCellFromPt(p);
      if (id.IsValid()) MostraDicaTitulo(id);
    }
  }
  ultimoPonto_ = p;
}

void CTableCtrl::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  // A right click ends any edit and refocuses the clicked cell outside the headings. Clearing the
  // focus first makes the second move a full one even on the same cell. The owner hears GVN_RCLICK
  // even outside the cells.
  if (e->button() == Qt::RightButton) {
    const CCellID id = GetCellFromPt(p);
    FinishEditing();
    if (id.IsValid()) {
      MoveFocusCell(-1, -1);
      MoveFocusCell(std::max(id.row, nFixedRows_), std::max(id.col, nFixedCols_));
      QRect r;
      GetCellRect(id.row, id.col, &r);
      if (CTableCellBase* c = CellAt(id.row, id.col)) c->RightClicked(p - r.topLeft());
    }
    NotifyOwner(GVN_RCLICK, id.row, id.col);
    return;
  }
  if (e->button() != Qt::LeftButton) {
    QAbstractScrollArea::mouseReleaseEvent(e);
    return;
  }
  // Auto-scroll stops with the button.
  botaoEsquerdo_ = false;
  ParaAutoRolagem();
  // The release point relative to the focus cell's top-left corner.
  auto relativoFoco = [&]() {
    QRect r;
    GetCellRect(foco_.row, foco_.col, &r);
    return p - r.topLeft();
  };
  switch (modoMouse_) {
    case MOUSE_PREPARE_EDIT:
      EditCell(foco_.row, foco_.col, relativoFoco(), VK_LBUTTON);
      break;
    // A press on a selected cell released without dragging is a click. The owner hears click,
    // changing, then changed. ClearSelection removes the focus, so GVN_SELCHANGED carries row and
    // column -1.
    case MOUSE_PREPARE_DRAG:
      if (CTableCellBase* c = CellAt(foco_.row, foco_.col)) c->Clicked(relativoFoco());
      NotifyOwner(GVN_CLICK, celulaBotao_.row, celulaBotao_.col);
      NotifyOwner(GVN_SELCHANGING, celulaBotao_.row, celulaBotao_.col);
      ClearSelection();
      NotifyOwner(GVN_SELCHANGED, foco_.row, foco_.col);
      break;
    case MOUSE_SIZING_COL: {
      linhaRastreio_ = -1;
      viewport()->update();
      // The new width is pointer x minus the column's left edge, at least 1 unless zero is
      // allowed. With a left edge of 100, a release at 160 gives 60 and one at 90 gives 1 or 0. A
      // release at the press point or at (0, 0) keeps the width.
      if (p != pontoBotao_ && p != QPoint(0, 0)) {
        QRect r;
        if (GetCellRect(std::max(0, celulaBotao_.row), celulaBotao_.col, &r)) {
          const int largura = std::max(p.x() - r.left(), colunaEncolheZero_ ? 0 : 1);
          SetWidthOfColumn(celulaBotao_.col, largura);
        }
      }
      break;
    }
    // Same rule for height, using the pointer y and the row's top edge.
    case MOUSE_SIZING_ROW: {
      linhaRastreio_ = -1;
      viewport()->update();
      if (p != pontoBotao_ && p != QPoint(0, 0)) {
        QRect r;
        if (GetCellRect(celulaBotao_.row, std::max(0, celulaBotao_.col), &r)) {
          const int altura = std::max(p.y() - r.top(), linhaEncolheZero_ ? 0 : 1);
          SetHeightOfRow(celulaBotao_.row, altura);
        }
      }
      break;
    }
    default:
      // Selection and idle modes report the change first, then the cell's click, then GVN_CLICK.
      NotifyOwner(GVN_SELCHANGED, foco_.row, foco_.col);
      if (CTableCellBase* c = CellAt(foco_.row, foco_.col)) c->Clicked(relativoFoco());
      NotifyOwner(GVN_CLICK, celulaBotao_.row, celulaBotao_.col);
      break;
  }
  modoMouse_ = MOUSE_NOTHING;
  viewport()->setCursor(Qt::ArrowCursor);
  if (celulaBotao_.IsValid()) {
    // The command reaches the owner from the event loop. QPointer and destruindo_ skip it if the
    // grid is gone or being destroyed by then.
    QPointer<CTableCtrl> eu(this);
    QTimer::singleShot(0, this, [eu]() {
      if (!eu || eu->destruindo_) return;
      if (CTableOwner* d = eu->GetOwner()) d->OnGridCommand(eu, eu->id_);
    });
  }
  // Releasing the capture moves the pointer as far as the grid knows: a
  // divider under it is hovered again.
  if (viewport()->rect().contains(p)) AtualizaModoSobre(p);
}

void CTableCtrl::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) {
    QAbstractScrollArea::mouseDoubleClickEvent(e);
    return;
  }
  const QPoint p = e->position().toPoint();
  const CCellID id = GetCellFromPt(p);
  if (!id.IsValid()) return;
  QRect r;
  GetCellRect(id.row, id.col, &r);
  // A double click on a divider fits the column: the previous one near the left edge, then hidden
  // columns skipped leftwards, column 0 at least.
  if (modoMouse_ == MOUSE_OVER_COL_DIVIDE) {
    int col = id.col;
    if (std::abs(p.x() - r.left()) < faixaCaptura_ && col > 0) --col;
    while (col > 0 && WidthOfColumn(col) == 0) --col;
    AutoSizeColumn(col, escopoAuto_);
    viewport()->update();
  } else if (modoMouse_ == MOUSE_OVER_ROW_DIVIDE) {
    // Same rule for rows, fitted by AutoSizeRow.
    int row = id.row;
    if (std::abs(p.y() - r.top()) < faixaCaptura_ && row > 0) --row;
    while (row > 0 && HeightOfRow(row) == 0) --row;
    AutoSizeRow(row);
    viewport()->update();
  } else if (modoMouse_ == MOUSE_NOTHING) {
    // Only data cells start an edit, and only when the double click lands on their text. The cell
    // is looked up again afterwards, and DoubleClicked reaches fixed cells too.
    CTableCellBase* c = CellAt(id.row, id.col);
    if (c && id.row >= nFixedRows_ && id.col >= nFixedCols_) {
      QRect texto = r;
      c->TextArea(texto);
      if (texto.contains(p)) EditCell(id.row, id.col, p - r.topLeft(), VK_LBUTTON);
    }
    if ((c = CellAt(id.row, id.col))) c->DoubleClicked(p - r.topLeft());
    NotifyOwner(GVN_DBLCLK, id.row, id.col);
  }
  // Qt reports the second press of a double click only here: the button is down.
  botaoEsquerdo_ = true;
}

void CTableCtrl::wheelEvent(QWheelEvent* e) {
  // Deltas add up in restoRoda_, and each full 120 scrolls one step. Three deltas of 40 scroll
  // once, on the third. linhasRoda_ -1 scrolls a page per step. Horizontal deltas are ignored.
  restoRoda_ += e->angleDelta().y();
  while (std::abs(restoRoda_) >= 120) {
    const bool sobe = restoRoda_ > 0;
    restoRoda_ += sobe ? -120 : 120;
    if (linhasRoda_ == -1) {
      OnVScroll(sobe ? SB_PAGEUP : SB_PAGEDOWN);
    } else {
      for (int k = 0; k < linhasRoda_; ++k) OnVScroll(sobe ? SB_LINEUP : SB_LINEDOWN);
    }
  }
  e->accept();
}

// The timer fires every intervaloRolagem_ until the button is released.
void CTableCtrl::ComecaAutoRolagem() { timerRolagem_.start(intervaloRolagem_, this); }
void CTableCtrl::ParaAutoRolagem() { timerRolagem_.stop(); }

void CTableCtrl::timerEvent(QTimerEvent* e) {
  // Other timers go to the base class.
  if (e->timerId() != timerRolagem_.timerId()) {
    QAbstractScrollArea::timerEvent(e);
    return;
  }
  AutoRolagem();
}

// Each tick moves one row or column past an edge, however far outside the pointer is; both axes
// may move in one tick. TeclaNavegacao only moves the focus while a mouse mode is active. The
// selection is then extended to the edge cell nearest the pointer, or to the cell just inside the
// headings.
void CTableCtrl::AutoRolagem() {
  const QPoint p = ultimoPonto_;
  const QRect cliente = viewport()->rect();
  const int fw = GetFixedColumnWidth(), fh = GetFixedRowHeight();
  const int x = std::clamp(p.x(), 0, std::max(0, cliente.width() - 1));
  if (p.y() > cliente.bottom()) {
    TeclaNavegacao(VK_DOWN, Qt::NoModifier, false);
    const CCellID id = GetCellFromPt(QPoint(x, cliente.bottom()));
    if (id.IsValid()) EstendeSelecaoPorModo(id);
  } else if (p.y() < fh) {
    TeclaNavegacao(VK_UP, Qt::NoModifier, false);
    const CCellID id = GetCellFromPt(QPoint(x, fh + 1));
    if (id.IsValid()) EstendeSelecaoPorModo(id);
  }
  const int y = std::clamp(p.y(), 0, std::max(0, cliente.height() - 1));
  if (p.x() > cliente.right()) {
    TeclaNavegacao(VK_RIGHT, Qt::NoModifier, false);
    const CCellID id = GetCellFromPt(QPoint(cliente.right(), y));
    if (id.IsValid()) EstendeSelecaoPorModo(id);
  } else if (p.x() < fw) {
    TeclaNavegacao(VK_LEFT, Qt::NoModifier, false);
    const CCellID id = GetCellFromPt(QPoint(fw + 1, y));
    if (id.IsValid()) EstendeSelecaoPorModo(id);
  }
}

void CTableCtrl::focusOutEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusOutEvent(e);
  // Focus going to a popup keeps every mouse state.
  if (e->reason() == Qt::PopupFocusReason) return;
  // The capture goes with the focus.
  if (timerRolagem_.isActive() && !botaoEsquerdo_) ParaAutoRolagem();
  if (modoMouse_ == MOUSE_DRAGGING) modoMouse_ = MOUSE_NOTHING;
}

// ---------------------------------------------------------------- keyboard

bool CTableCtrl::focusNextPrevChild(bool next) {
  // The grid keeps Tab for itself unless it hands it on to the next control.
  if (guardaTab_ && !tabProximoControle_ && !(QApplication::keyboardModifiers() & Qt::ControlModifier)) return false;
  // Returning false above keeps Tab for keyPressEvent.
  return QAbstractScrollArea::focusNextPrevChild(next);
}

void CTableCtrl::keyPressEvent(QKeyEvent* e) {
  const Qt::KeyboardModifiers mods = e->modifiers();
  const int k = e->key();
  if (dica_) dica_->Hide();
  // Without a focus cell every key goes to the base class.
  if (!foco_.IsValid()) {
    QAbstractScrollArea::keyPressEvent(e);
    return;
  }
  if ((Ctrl(mods) && k == Qt::Key_C) || (Ctrl(mods) && k == Qt::Key_Insert)) { OnEditCopy(); return; }
  if (Ctrl(mods) && k == Qt::Key_X) { OnEditCut(); return; }
  if ((Ctrl(mods) && k == Qt::Key_V) || (Shift(mods) && k == Qt::Key_Insert)) { OnEditPaste(); return; }
  if (Ctrl(mods) && k == Qt::Key_A) { OnEditSelectAll(); return; }
  // Ctrl with keypad plus fits every column to its contents.
  if (Ctrl(mods) && k == Qt::Key_Plus && (mods & Qt::KeypadModifier)) {
    FitColumnsToContents(escopoAuto_);
    viewport()->update();
    return;
  }
  // Delete without Ctrl cuts the selected text.
  if (k == Qt::Key_Delete && !Ctrl(mods)) { CutSelectedText(); return; }
  if (k == Qt::Key_F2) { EditCell(foco_.row, foco_.col, QPoint(-1, -1), VK_F2); return; }
  // Backtab is treated as Tab, with Shift added below.
  const int vk = GridVirtualKey(k == Qt::Key_Backtab ? int(Qt::Key_Tab) : k);
  const bool navega = vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN || vk == VK_PRIOR ||
                      vk == VK_NEXT || vk == VK_HOME || vk == VK_END || vk == VK_TAB;
  if (navega) {
    // When Tab moves to another control, Shift or Backtab moves backwards.
    if (vk == VK_TAB && tabProximoControle_) {
      QAbstractScrollArea::focusNextPrevChild(!Shift(mods) && k != Qt::Key_Backtab);
      return;
    }
    // Tab the grid does not keep, or Ctrl+Tab, goes to the base class.
    if (vk == VK_TAB && (!guardaTab_ || Ctrl(mods))) {
      QAbstractScrollArea::keyPressEvent(e);
      return;
    }
    const Qt::KeyboardModifiers m = k == Qt::Key_Backtab ? (mods | Qt::ShiftModifier) : mods;
    TeclaNavegacao(vk, m, false);
    return;
  }
  // Characters start an edit of the focus cell.
  if (!Ctrl(mods) && modoMouse_ == MOUSE_NOTHING && k != Qt::Key_Escape) {
    if (k == Qt::Key_Backspace) { EditCell(foco_.row, foco_.col, QPoint(-1, -1), VK_BACK); return; }
    if (k == Qt::Key_Return || k == Qt::Key_Enter) { EditCell(foco_.row, foco_.col, QPoint(-1, -1), VK_RETURN); return; }
    const QString t = e->text();
    // Printable text starts an edit seeded with the typed characters.
    if (!t.isEmpty() && t[0].isPrint()) {
      EditCell(foco_.row, foco_.col, QPoint(-1, -1), 0, t);
      return;
    }
  }
  // Escape, Ctrl chords and keys during a mouse mode reach the base class.
  QAbstractScrollArea::keyPressEvent(e);
}

void CTableCtrl::inputMethodEvent(QInputMethodEvent* e) {
  // Only committed input-method text starts an edit; pre-edit text is ignored and the event is
  // always accepted.
  if (foco_.IsValid() && !e->commitString().isEmpty() && modoMouse_ == MOUSE_NOTHING)
    EditCell(foco_.row, foco_.col, QPoint(-1, -1), 0, e->commitString());
  e->accept();
}

void CTableCtrl::TeclaNavegacao(int vk, Qt::KeyboardModifiers mods, bool) {
  if (!foco_.IsValid()) return;
  CCellID novo = foco_;
  bool virouLinha = false;
  // These helpers skip hidden (zero-size) columns and rows and return -1 when none is left. The
  // backward ones stop before the headings.
  auto proximaColuna = [&](int c) { ++c; while (c < nCols_ && WidthOfColumn(c) == 0) ++c; return c < nCols_ ? c : -1; };
  auto colunaAnterior = [&](int c) { --c; while (c >= nFixedCols_ && WidthOfColumn(c) == 0) --c; return c >= nFixedCols_ ? c : -1; };
  auto proximaLinha = [&](int r) { ++r; while (r < nRows_ && HeightOfRow(r) == 0) ++r; return r < nRows_ ? r : -1; };
  auto linhaAnterior = [&](int r) { --r; while (r >= nFixedRows_ && HeightOfRow(r) == 0) --r; return r >= nFixedRows_ ? r : -1; };
  switch (vk) {
    case VK_LEFT: if (int c = colunaAnterior(foco_.col); c >= 0) novo.col = c; break;
    case VK_RIGHT: if (int c = proximaColuna(foco_.col); c >= 0) novo.col = c; break;
    case VK_UP: if (int r = linhaAnterior(foco_.row); r >= 0) novo.row = r; break;
    case VK_DOWN: if (int r = proximaLinha(foco_.row); r >= 0) novo.row = r; break;
    // Tab wraps to the next row's first visible data column, and Shift+Tab wraps to the previous
    // row's last visible column. At either end of the grid nothing moves.
    case VK_TAB:
      if (!Shift(mods)) {
        if (int c = proximaColuna(foco_.col); c >= 0) {
          novo.col = c;
        } else if (int r = proximaLinha(foco_.row); r >= 0) {
          novo.row = r;
          novo.col = proximaColuna(nFixedCols_ - 1);
          virouLinha = true;
        } else {
          return;  // the grid's end: nothing to move to
        }
      } else {
        if (int c = colunaAnterior(foco_.col); c >= 0) {
          novo.col = c;
        } else if (int r = linhaAnterior(foco_.row); r >= 0) {
          int c = nCols_ - 1;
          while (c >= nFixedCols_ && WidthOfColumn(c) == 0) --c;
          novo.row = r;
          novo.col = c;
          virouLinha = true;
        } else {
          return;
        }
      }
      break;
    // The focus moves as many rows as the top row scrolled. A top moving 10 to 30 takes focus 15
    // to 35. If the page did not move, the focus jumps to the last or first data row.
    case VK_PRIOR: case VK_NEXT: {
      const int antes = GetTopleftNonFixedCell().row;
      OnVScroll(vk == VK_NEXT ? SB_PAGEDOWN : SB_PAGEUP);
      const int depois = GetTopleftNonFixedCell(true).row;
      const int delta = depois - antes;
      if (delta == 0) novo.row = vk == VK_NEXT ? nRows_ - 1 : nFixedRows_;
      else novo.row = foco_.row + delta;
      novo.row = std::clamp(novo.row, nFixedRows_, nRows_ - 1);
      break;
    }
    // Home goes to the first visible data column, and Ctrl+Home also goes to the first data row.
    case VK_HOME: {
      OnHScroll(SB_TOP);
      if (int c = proximaColuna(nFixedCols_ - 1); c >= 0) novo.col = c;
      if (Ctrl(mods)) {
        OnVScroll(SB_TOP);
        if (int r = proximaLinha(nFixedRows_ - 1); r >= 0) novo.row = r;
      }
      break;
    }
    // End goes to the last column not hidden, or the first data column; Ctrl+End does the same for
    // rows.
    case VK_END: {
      OnHScroll(SB_BOTTOM);
      int c = nCols_ - 1;
      while (c > nFixedCols_ && WidthOfColumn(c) == 0) --c;
      novo.col = c;
      if (Ctrl(mods)) {
        OnVScroll(SB_BOTTOM);
        int r = nRows_ - 1;
        while (r > nFixedRows_ && HeightOfRow(r) == 0) --r;
        novo.row = r;
      }
      break;
    }
    default: return;
  }
  // No move, or an invalid target, leaves everything as it is.
  if (novo == foco_ || !novo.IsValid()) return;
  // The selection follows only when no mouse mode is active; auto-scroll during a drag moves just
  // the focus. Shift keeps the anchor, except for Tab.
  if (modoMouse_ == MOUSE_NOTHING) {
    anterior_.Clear();
    baseEhAnterior_ = false;
    if (!Shift(mods) || vk == VK_TAB) ancora_ = novo;
    NotifyOwner(GVN_SELCHANGING, novo.row, novo.col);
    if (linhaInteira_) SelectRows(novo, false, true);
    else SelectCells(novo, false, true);
    NotifyOwner(GVN_SELCHANGED, novo.row, novo.col);
  }
  // A target off screen scrolls one step in the key's direction, and a row wrapped by Tab resets
  // the horizontal position. EnsureVisible then brings the cell fully into view.
  if (!IsCellVisible(novo.row, novo.col)) {
    switch (vk) {
      case VK_RIGHT: OnHScroll(SB_LINEDOWN); break;
      case VK_LEFT: OnHScroll(SB_LINEUP); break;
      case VK_DOWN: OnVScroll(SB_LINEDOWN); break;
      case VK_UP: OnVScroll(SB_LINEUP); break;
      case VK_TAB:
        if (virouLinha) {
          OnVScroll(Shift(mods) ? SB_LINEUP : SB_LINEDOWN);
          OnHScroll(Shift(mods) ? SB_BOTTOM : SB_TOP);
        } else {
          OnHScroll(Shift(mods) ? SB_LINEUP : SB_LINEDOWN);
        }
        break;
      default: break;
    }
    EnsureVisible(novo.row, novo.col);
  }
  // The focus moves last, after the selection and scrolling.
  MoveFocusCell(novo.row, novo.col);
}
