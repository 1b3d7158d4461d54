// The grid's data, rows and columns, geometry, painting, scroll bars and
// notifications.
#include "CTableCtrl.h"

#include "COffscreenDC.h"
#include "CTableAccessible.h"
#include "CTitleTip.h"
#include "platform/Mensagem.h"
#include "platform/TabelaTextos.h"
#include "platform/TextoNumerico.h"

#include <QAccessible>
#include <QApplication>
#include <QLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <numeric>

namespace {

// The first word of a buffer from GetColumnLayout; SetColumnLayout refuses any buffer that does
// not start with it.
constexpr int32_t MagiaLayout = 0x05FD4E64;

// The framework's report when memory runs out while the grid grows.
void FaltaMemoria() { plat::MessageBox(QStringLiteral("Memória insuficiente."), QString(), plat::MB_ICONSTOP); }

}  // namespace

// ---------------------------------------------------------------- construction

CTableCtrl::CTableCtrl(int nRows, int nCols, int nFixedRows, int nFixedCols, QWidget* parent)
    : QAbstractScrollArea(parent) {
  GridAccessibleInstall();
  // corFora_ paints the area outside the cells. coresLembradas_ records the system colours in use
  // now, so AtualizaCoresSistema can tell which default colours still follow the system.
  corFora_ = GridColour::Sys(GridColour::ButtonShadow);
  coresLembradas_[0] = GridColour::Sys(GridColour::WindowText);
  coresLembradas_[1] = GridColour::Sys(GridColour::Window);
  coresLembradas_[2] = GridColour::Sys(GridColour::ButtonFace);
  coresLembradas_[3] = GridColour::Sys(GridColour::ButtonShadow);
  linhasRoda_ = QApplication::wheelScrollLines();
  // Four default cells, in the order GetDefaultCell reads them: 0 data, 1 fixed column, 2 fixed
  // row, 3 corner. All start with a button-face background, and only the data cell then takes the
  // window colour.
  for (auto& p : padroes_) {
    p = std::make_unique<CTableDefaultCell>();
    p->AttachToGrid(this);
    p->AssignTextColour(coresLembradas_[0]);
    p->AssignBackColour(coresLembradas_[2]);
  }
  padroes_[0]->AssignBackColour(coresLembradas_[1]);
  // A single reusable cell that CelulaVirtual refills on every lookup in virtual mode.
  celulaVirtual_ = std::make_unique<CTableCell>();

  setFrameShape(QFrame::StyledPanel);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  viewport()->setMouseTracking(true);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setAcceptDrops(true);
  // Both bars start hidden; ResetScrollBars turns each one on only when the content overflows that
  // way.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A click on either bar goes to AcaoBarra, which replaces the slider's own step with the grid's.
  connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this,
          [this](int acao) { AcaoBarra(Qt::Horizontal, acao); });
  connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
          [this](int acao) { AcaoBarra(Qt::Vertical, acao); });

  dica_ = std::make_unique<CTitleTip>(this);
  SetNumberOfRows(nRows);
  SetNumberOfColumns(nCols);
  SetNumberOfFixedRows(nFixedRows);
  SetNumberOfFixedColumns(nFixedCols);
  SetPrintLayout(2, 2, 4, 4, 1, 1, 1);
  // The count changes above mark the grid modified, so a new grid clears the flag before its first
  // use.
  modificado_ = false;
}

CTableCtrl::~CTableCtrl() {
  // Setting destruindo_ first makes NotifyOwner and CelulaVirtual leave the owner alone while the
  // children are torn down.
  destruindo_ = true;
  timerRolagem_.stop();
  // An open edit box must not report to a grid that is going.
  for (QObject* filho : viewport()->children())
    if (auto* e = qobject_cast<QWidget*>(filho)) e->blockSignals(true);
  // Stored cells are raw pointers held by the rows, so each one is deleted here before the row
  // vectors go.
  for (int r = 0; r < int(linhas_.size()); ++r) {
    if (!linhas_[size_t(r)]) continue;
    for (CTableCellBase* c : *linhas_[size_t(r)]) delete c;
  }
  linhas_.clear();
  dica_.reset();
}

// Parents, places and names the grid by id; it always reports success.
bool CTableCtrl::Create(const QRect& rect, QWidget* parent, int id, bool visivel) {
  setParent(parent);
  setGeometry(rect);
  SetDlgCtrlID(id);
  if (visivel) show();
  return true;
}

// Takes the place of the dialog child whose object name is the number id, with the same parent,
// geometry and layout slot. The old widget is hidden and deleted later, and replaceWidget hands
// back the old layout item, which is deleted at once.
bool CTableCtrl::SubclassDlgItem(int id, QWidget* dialogo) {
  if (!dialogo) return false;
  QWidget* lugar = dialogo->findChild<QWidget*>(QString::number(id));
  if (!lugar || lugar == this) return false;
  QWidget* pai = lugar->parentWidget();
  setParent(pai);
  setGeometry(lugar->geometry());
  if (pai && pai->layout()) delete pai->layout()->replaceWidget(lugar, this);
  lugar->hide();
  lugar->deleteLater();
  SetDlgCtrlID(id);
  setFrameShape(QFrame::StyledPanel);  // the client edge
  show();
  ResetScrollBars();
  return true;
}

// The object name carries the id, which is how SubclassDlgItem finds a placeholder with findChild.
void CTableCtrl::SetDlgCtrlID(int id) {
  id_ = id;
  setObjectName(QString::number(id));
}

// An owner set explicitly wins; otherwise the nearest ancestor implementing CTableOwner is found
// by dynamic_cast up the parent chain, and the result is null when there is none.
CTableOwner* CTableCtrl::GetOwner() const {
  if (dono_) return dono_;
  for (QObject* p = parent(); p; p = p->parent())
    if (auto* d = dynamic_cast<CTableOwner*>(p)) return d;
  return nullptr;
}

// ---------------------------------------------------------------- notifications

int CTableCtrl::NotifyOwner(GridNmHdr& hdr) {
  if (destruindo_) return 0;
  hdr.hwndFrom = this;
  hdr.idFrom = id_;
  // donoLote_, when set, takes every notification in place of the owner; with neither, the call
  // returns 0.
  CTableOwner* dono = donoLote_ ? donoLote_ : GetOwner();
  return dono ? dono->OnGridNotify(hdr) : 0;
}

int CTableCtrl::NotifyOwner(int codigo, int row, int col) {
  NM_GRIDVIEW nm;
  nm.hdr.code = codigo;
  nm.iRow = row;
  nm.iColumn = col;
  return NotifyOwner(nm.hdr);
}

void CTableCtrl::NotifyOwnerOfRange(const CCellRange& range) {
  // A GVN_ODCACHEHINT tells the owner which range is about to be read. PaintGrid and the auto-size
  // methods send the range before reading and an empty CCellRange once they are done.
  GridCacheHint dica;
  dica.hdr.code = GVN_ODCACHEHINT;
  dica.range = range;
  NotifyOwner(dica.hdr);
}

// ---------------------------------------------------------------- default cells and cells

CTableDefaultCell* CTableCtrl::GetDefaultCell(bool linhaFixa, bool colunaFixa) const {
  if (linhaFixa && colunaFixa) return padroes_[3].get();
  if (linhaFixa) return padroes_[2].get();
  if (colunaFixa) return padroes_[1].get();
  return padroes_[0].get();
}

CTableCellBase* CTableCtrl::CreateCell(int row, int col) {
  // Without a cell class that can create cells and derives from CTableCellBase, no cell is made
  // and the slot stays null.
  if (!classeCelula_ || !classeCelula_->create || !classeCelula_->IsDerivedFrom(&CTableCellBase::classe)) return nullptr;
  CTableCellBase* c = classeCelula_->create();
  if (!c) return nullptr;
  c->AttachToGrid(this);
  c->AssignPosition(row, col);
  uint32_t estado = c->State();
  // Cells in fixed rows or columns start with the fixed state bits, and each cell takes the format
  // of the default cell for its kind.
  if (col < nFixedCols_) estado |= GVIS_FIXED | GVIS_FIXEDCOL;
  if (row < nFixedRows_) estado |= GVIS_FIXED | GVIS_FIXEDROW;
  c->AssignState(estado);
  c->AssignFormat(GetDefaultCell(row < nFixedRows_, col < nFixedCols_)->Format());
  return c;
}

void CTableCtrl::DestroyCell(int row, int col) {
  // col is a display index, and ordemColunas_ maps it to the storage slot in the row. Clearing the
  // state first also takes the cell out of the selection set.
  if (virtual_ || row < 0 || row >= int(linhas_.size()) || col < 0 || col >= nCols_) return;
  Linha& l = *linhas_[size_t(row)];
  const size_t k = size_t(ordemColunas_[size_t(col)]);
  if (k >= l.size() || !l[k]) return;
  SetCellState(row, col, 0);
  delete l[k];
  l[k] = nullptr;
}

bool CTableCtrl::CriaCelulasLinha(Linha& linha, int row) {
  // The row gets nCols_ slots, and each new cell goes to the storage slot of its display column.
  linha.assign(size_t(nCols_), nullptr);
  for (int c = 0; c < nCols_; ++c) linha[size_t(ordemColunas_[size_t(c)])] = CreateCell(row, c);
  return true;
}

void CTableCtrl::DestroiLinha(int row) {
  if (virtual_ || row < 0 || row >= int(linhas_.size()) || !linhas_[size_t(row)]) return;
  for (int c = 0; c < nCols_; ++c) DestroyCell(row, c);
  // This second pass over storage deletes any cell the display walk missed; slots DestroyCell
  // already emptied are null by now.
  for (CTableCellBase* c : *linhas_[size_t(row)]) delete c;  // cells not reached through the order
  linhas_[size_t(row)]->clear();
}

void CTableCtrl::ReiniciaOrdemColunas() {
  // Cells and widths move into display order, which becomes 0..n-1.
  bool identidade = true;
  for (int c = 0; c < int(ordemColunas_.size()); ++c) identidade = identidade && ordemColunas_[size_t(c)] == c;
  if (!identidade) {
    // Example: order {2,0,1} with stored widths {10,20,30} becomes widths {30,10,20}, and cells
    // are moved the same way.
    std::vector<int> larg(ordemColunas_.size());
    for (size_t c = 0; c < ordemColunas_.size(); ++c) larg[c] = larguras_[size_t(ordemColunas_[c])];
    larguras_ = larg;
    for (auto& l : linhas_) {
      if (!l) continue;
      Linha nova(l->size(), nullptr);
      for (size_t c = 0; c < ordemColunas_.size() && c < nova.size(); ++c) nova[c] = (*l)[size_t(ordemColunas_[c])];
      l->swap(nova);
    }
  }
  // The order becomes identity at the current nCols_, which callers may already have changed.
  ordemColunas_.resize(size_t(nCols_));
  std::iota(ordemColunas_.begin(), ordemColunas_.end(), 0);
}

void CTableCtrl::ReiniciaOrdemLinhas() {
  ordemLinhas_.resize(size_t(nRows_));
  std::iota(ordemLinhas_.begin(), ordemLinhas_.end(), 0);
}

// Both selection sets are resized to the grid after every change of counts.
void CTableCtrl::AjustaSelecao() {
  selecao_.Resize(nRows_, nCols_);
  anterior_.Resize(nRows_, nCols_);
}

// Builds the cell of a virtual grid on demand. Selection and focus give its state, and the
// matching default cell gives its attributes; the callback, or without one a GVN_GETDISPINFO to
// the owner, then supplies the text and any changes. The returned cell is the shared
// celulaVirtual_, overwritten by the next call, so callers must not hold it across lookups.
CTableCellBase* CTableCtrl::CelulaVirtual(int row, int col) {
  const bool linhaFixa = row < nFixedRows_, colunaFixa = col < nFixedCols_;
  const CTableDefaultCell* def = GetDefaultCell(linhaFixa, colunaFixa);
  GridItem& it = pedido_.item;
  it.row = row;
  it.col = col;
  it.mask = GVIF_ALL;
  it.nState = 0;
  if (selecao_.Contains(row, col)) it.nState |= GVIS_SELECTED;
  if (linhaFixa) it.nState |= GVIS_FIXED | GVIS_FIXEDROW;
  if (colunaFixa) it.nState |= GVIS_FIXED | GVIS_FIXEDCOL;
  if (foco_ == CCellID(row, col)) it.nState |= GVIS_FOCUSED;
  it.nFormat = def->Format();
  it.iImage = def->Image();
  it.crBkClr = def->BackColour();
  it.crFgClr = def->TextColour();
  it.lParam = def->Data();
  it.lfFont = *def->FontData();
  it.nMargin = def->Margin();
  it.strText.clear();
  if (!destruindo_) {
    // The request carries the storage row and column, mapped through the row and column orders, so
    // a sort or a moved column fetches the right data; the display position is put back
    // afterwards.
    it.row = row < int(ordemLinhas_.size()) ? ordemLinhas_[size_t(row)] : row;
    it.col = col < int(ordemColunas_.size()) ? ordemColunas_[size_t(col)] : col;
    if (callback_) {
      callback_(&pedido_, usuarioCallback_);
    } else {
      pedido_.hdr.code = GVN_GETDISPINFO;
      NotifyOwner(pedido_.hdr);
    }
    it.row = row;
    it.col = col;
  }
  CTableCell& c = *celulaVirtual_;
  c.AssignState(it.nState);
  c.AssignFormat(it.nFormat);
  c.AssignImage(it.iImage);
  c.AssignData(it.lParam);
  c.AssignBackColour(it.crBkClr);
  c.AssignTextColour(it.crFgClr);
  c.AssignFont(&it.lfFont);
  c.AssignMargin(it.nMargin);
  c.AssignText(it.strText);
  c.AttachToGrid(this);
  return &c;
}

// Refuses a class that cannot create cells or does not derive from CTableCellBase, keeping the old
// class.
bool CTableCtrl::SetCellClass(const GridCellClass* classe) {
  if (!classe || !classe->create || !classe->IsDerivedFrom(&CTableCellBase::classe)) return false;
  classeCelula_ = classe;
  return true;
}

// ---------------------------------------------------------------- counts

bool CTableCtrl::SetNumberOfRows(int n) {
  if (n < 0) return false;
  if (n == nRows_) return true;
  // The cached top-left cell is dropped, and the fixed rows and the focus are trimmed to fit n.
  InvalidaTopoEsquerdo();
  if (nFixedRows_ > n) nFixedRows_ = n;
  if (foco_.row >= n) foco_ = CCellID();
  const int antes = nRows_;
  try {
    if (n < antes) {
      // A virtual grid stores no rows, so linhas_ is emptied and only the heights follow the
      // count.
      if (!virtual_)
        for (int r = n; r < antes; ++r) DestroiLinha(r);
      linhas_.resize(virtual_ ? 0 : size_t(n));
      alturas_.Resize(n);
      nRows_ = n;
    } else {
      // New rows take the data default cell's height. Reserving first avoids repeated regrowth on
      // large fills.
      const int altura = padroes_[0]->DefaultHeight();
      alturas_.Reserve(n);
      if (!virtual_) linhas_.reserve(size_t(n));
      for (int r = antes; r < n; ++r) {
        if (!virtual_) {
          auto l = std::make_unique<Linha>();
          CriaCelulasLinha(*l, r);
          linhas_.push_back(std::move(l));
        }
        alturas_.Append(altura);
        // nRows_ rises one row at a time, so when memory runs out partway the count covers only
        // the rows already built.
        nRows_ = r + 1;
      }
    }
  } catch (const std::bad_alloc&) {
    // On bad_alloc the count falls back to what both the heights and the rows reached. The
    // selection is resized to match, and the user gets the out-of-memory message.
    nRows_ = alturas_.size();
    if (!virtual_) nRows_ = std::min(nRows_, int(linhas_.size()));
    AjustaSelecao();
    FaltaMemoria();
    return false;
  }
  // A virtual grid's row order restarts as identity, which drops any sort.
  if (virtual_) ReiniciaOrdemLinhas();
  AjustaSelecao();
  ResetScrollBars();
  SetModified(true);
  viewport()->update();
  return true;
}

bool CTableCtrl::SetNumberOfColumns(int n) {
  if (n < 0) return false;
  if (n == nCols_) return true;
  InvalidaTopoEsquerdo();
  if (nFixedCols_ > n) nFixedCols_ = n;
  if (foco_.col >= n) foco_ = CCellID();
  const int antes = nCols_;
  try {
    // The column order goes back to identity first, moving cells and widths into display order, so
    // columns added or cut at the end line up with storage.
    ReiniciaOrdemColunas();
    if (n < antes) {
      if (!virtual_)
        for (int r = 0; r < nRows_; ++r)
          for (int c = n; c < antes; ++c) DestroyCell(r, c);
      // Each stored row is cut to n slots; in virtual mode linhas_ is empty and this does nothing.
      for (auto& l : linhas_) l->resize(size_t(n));
      larguras_.resize(size_t(n));
      nCols_ = n;
    } else {
      // New columns take the width of the fixed-column default cell.
      const int largura = padroes_[1]->DefaultWidth();
      larguras_.resize(size_t(n), largura);
      nCols_ = n;
      ordemColunas_.resize(size_t(n));
      std::iota(ordemColunas_.begin(), ordemColunas_.end(), 0);
      if (!virtual_) {
        for (int r = 0; r < nRows_; ++r) {
          Linha& l = *linhas_[size_t(r)];
          l.resize(size_t(n), nullptr);
          for (int c = antes; c < n; ++c) l[size_t(c)] = CreateCell(r, c);
        }
      }
    }
  } catch (const std::bad_alloc&) {
    AjustaSelecao();
    FaltaMemoria();
    return false;
  }
  // Both paths end with the order as identity at the final column count.
  ordemColunas_.resize(size_t(nCols_));
  std::iota(ordemColunas_.begin(), ordemColunas_.end(), 0);
  AjustaSelecao();
  ResetScrollBars();
  SetModified(true);
  viewport()->update();
  return true;
}

bool CTableCtrl::SetNumberOfFixedRows(int n) { return DefineFixas(Qt::Vertical, n); }
bool CTableCtrl::SetNumberOfFixedColumns(int n) { return DefineFixas(Qt::Horizontal, n); }

bool CTableCtrl::DefineFixas(Qt::Orientation o, int n) {
  // Rows (columns) that become fixed get the fixed state and default colours;
  // those that stop being fixed lose it, keeping what a fixed column (row) gives.
  const bool linhas = o == Qt::Vertical;
  if (n < 0) return false;
  // A fixed count larger than the grid grows the grid first; if that growth fails, nothing
  // changes.
  if (n > (linhas ? nRows_ : nCols_) && !(linhas ? SetNumberOfRows(n) : SetNumberOfColumns(n))) return false;
  // The selection is cleared, and the focus is dropped when it now falls inside the fixed rows
  // (columns).
  selecao_.Clear();
  baseEhAnterior_ = false;
  if (foco_.IsValid() && (linhas ? foco_.row : foco_.col) < n) foco_ = CCellID();
  int& fixas = linhas ? nFixedRows_ : nFixedCols_;
  const int antes = fixas;
  const uint32_t propria = linhas ? GVIS_FIXEDROW : GVIS_FIXEDCOL;
  if (!virtual_) {
    for (int r = 0; r < nRows_; ++r)
      for (int c = 0; c < nCols_; ++c) {
        const int i = linhas ? r : c;
        // Only cells whose row (column) index lies between the old and new counts change: going
        // from 1 fixed row to 3 touches rows 1 and 2, which enter.
        const bool entra = i >= antes && i < n, sai = i >= n && i < antes;
        if (!entra && !sai) continue;
        CTableCellBase* cel = CelulaArmazenada(r, c);
        if (!cel) continue;
        const bool outraFixa = linhas ? c < nFixedCols_ : r < nFixedRows_;
        if (entra) cel->AssignState(cel->State() | GVIS_FIXED | propria);
        else cel->AssignState(cel->State() & ~(outraFixa ? propria : (GVIS_FIXED | propria)));
        // Entering and leaving cells alike go back to GridColour::Default, so any colour set on
        // them is lost.
        cel->AssignTextColour(GridColour::Default);
        cel->AssignBackColour(GridColour::Default);
      }
  }
  fixas = n;
  InvalidaTopoEsquerdo();
  ResetScrollBars();
  viewport()->update();
  return true;
}

// posicao -1 or nCols_ appends; otherwise it must lie from the first non-fixed column up to
// nCols_, or the call returns -1. A grid with no rows first gets one row to hold the heading.
int CTableCtrl::AddColumn(const QString& heading, uint32_t formato, int posicao) {
  if (posicao == -1 || posicao == nCols_) posicao = nCols_;
  else if (posicao < nFixedCols_ || posicao > nCols_) return -1;
  LimpaSelecao();
  if (nRows_ < 1 && !SetNumberOfRows(1)) return -1;
  try {
    // Resetting the order makes posicao a storage index as well, for the inserts below.
    ReiniciaOrdemColunas();
    // The width starts at 0 and is set from the measured heading further down.
    larguras_.insert(larguras_.begin() + posicao, 0);
    ++nCols_;
    ordemColunas_.resize(size_t(nCols_));
    std::iota(ordemColunas_.begin(), ordemColunas_.end(), 0);
    if (!virtual_)
      for (int r = 0; r < nRows_; ++r) {
        Linha& l = *linhas_[size_t(r)];
        l.insert(l.begin() + posicao, nullptr);
        l[size_t(posicao)] = CreateCell(r, posicao);
      }
  } catch (const std::bad_alloc&) {
    FaltaMemoria();
    return -1;
  }
  AjustaSelecao();
  InvalidaTopoEsquerdo();
  if (!virtual_) {
    for (int r = 0; r < nRows_; ++r)
      if (CTableCellBase* c = CelulaArmazenada(r, posicao)) c->AssignFormat(formato);
    // Row 0 holds the heading, and the column's width becomes the heading's measured width.
    if (CTableCellBase* c = CelulaArmazenada(0, posicao)) {
      c->AssignText(heading);
      larguras_[size_t(posicao)] = c->MeasureCell(nullptr).width();
    }
  } else {
    // A virtual grid has no stored cell, so a temporary fixed-row cell measures the heading.
    CTableCell medida;
    medida.AttachToGrid(this);
    medida.AssignState(GVIS_FIXED | GVIS_FIXEDROW);
    medida.AssignText(heading);
    larguras_[size_t(posicao)] = medida.MeasureCell(nullptr).width();
  }
  // A focus at or right of the new column moves one column along, so it stays on the same cell.
  if (foco_.IsValid() && foco_.col >= posicao) ++foco_.col;
  SetModified(true);
  ResetScrollBars();
  viewport()->update();
  return posicao;
}

// -1 appends; otherwise posicao must be an existing non-fixed row, and the new row goes in before
// it. nRows_ itself is refused.
int CTableCtrl::AddRow(const QString& heading, int posicao) {
  const bool acrescenta = posicao == -1;
  if (acrescenta) posicao = nRows_;
  else if (posicao < nFixedRows_ || posicao >= nRows_) return -1;
  LimpaSelecao();
  if (nCols_ < 1 && !SetNumberOfColumns(1)) return -1;
  try {
    if (!virtual_) {
      auto l = std::make_unique<Linha>();
      CriaCelulasLinha(*l, posicao);
      linhas_.insert(linhas_.begin() + posicao, std::move(l));
    }
    alturas_.Insert(posicao, 0);
    ++nRows_;
  } catch (const std::bad_alloc&) {
    FaltaMemoria();
    return -1;
  }
  if (virtual_) {
    // Appending extends the row order with the new storage index, and an insert resets the order
    // to identity.
    if (acrescenta) ordemLinhas_.push_back(posicao);
    else ReiniciaOrdemLinhas();
  }
  AjustaSelecao();
  InvalidaTopoEsquerdo();
  // The height is the fixed-row default, or the heading's measured height when there is a heading.
  int altura = GetDefaultCell(true, false)->DefaultHeight();
  if (!virtual_) {
    if (CTableCellBase* c = CelulaArmazenada(posicao, 0)) {
      c->AssignText(heading);
      if (!heading.isEmpty()) altura = c->MeasureCell(nullptr).height();
    }
  } else if (!heading.isEmpty()) {
    CTableCell medida;
    medida.AttachToGrid(this);
    medida.AssignText(heading);
    altura = medida.MeasureCell(nullptr).height();
  }
  alturas_.Set(posicao, altura);
  if (foco_.IsValid() && foco_.row >= posicao) ++foco_.row;
  SetModified(true);
  ResetScrollBars();
  viewport()->update();
  return posicao;
}

bool CTableCtrl::RemoveColumn(int col) {
  if (col < 0 || col >= nCols_) return false;
  LimpaSelecao();
  // Resetting the order first makes col the storage index for the erase below.
  ReiniciaOrdemColunas();
  if (!virtual_)
    for (int r = 0; r < nRows_; ++r) {
      DestroyCell(r, col);
      Linha& l = *linhas_[size_t(r)];
      l.erase(l.begin() + col);
    }
  larguras_.erase(larguras_.begin() + col);
  --nCols_;
  ordemColunas_.resize(size_t(nCols_));
  std::iota(ordemColunas_.begin(), ordemColunas_.end(), 0);
  if (col < nFixedCols_) --nFixedCols_;
  if (foco_.col == col) foco_ = CCellID();
  else if (foco_.col > col) --foco_.col;
  // The sort column is dropped if it was the one removed, and shifted left if it lay beyond it.
  if (colunaOrdem_ == col) colunaOrdem_ = -1;
  else if (colunaOrdem_ > col) --colunaOrdem_;
  AjustaSelecao();
  InvalidaTopoEsquerdo();
  SetModified(true);
  ResetScrollBars();
  viewport()->update();
  return true;
}

bool CTableCtrl::RemoveRow(int row) {
  if (row < 0 || row >= nRows_) return false;
  LimpaSelecao();
  if (virtual_) {
    // In virtual mode only the row order changes, and ShiftRowOrder renumbers the stored indices
    // above the removed one.
    ShiftRowOrder(row, -1);
  } else {
    DestroiLinha(row);
    linhas_.erase(linhas_.begin() + row);
  }
  alturas_.Erase(row);
  --nRows_;
  if (row < nFixedRows_) --nFixedRows_;
  if (foco_.row == row) foco_ = CCellID();
  else if (foco_.row > row) --foco_.row;
  AjustaSelecao();
  InvalidaTopoEsquerdo();
  SetModified(true);
  ResetScrollBars();
  viewport()->update();
  return true;
}

bool CTableCtrl::RemoveNonFixedRows() {
  LimpaSelecao();
  if (virtual_) {
    // A virtual grid just shrinks to its fixed rows and restarts its row order.
    SetNumberOfRows(nFixedRows_);
    ReiniciaOrdemLinhas();
    return true;
  }
  // Removing from the bottom up keeps the indices of the rows still to remove unchanged.
  for (int r = nRows_ - 1; r >= nFixedRows_; --r) RemoveRow(r);
  return true;
}

bool CTableCtrl::ClearAll() {
  LimpaSelecao();
  FinishEditing();
  if (!virtual_)
    for (int r = 0; r < int(linhas_.size()); ++r) DestroiLinha(r);
  linhas_.clear();
  alturas_.Clear();
  larguras_.clear();
  ordemLinhas_.clear();
  ordemColunas_.clear();
  foco_ = CCellID();
  // Every count, fixed ones included, ends at 0, yet the grid is still marked modified.
  nRows_ = nFixedRows_ = nCols_ = nFixedCols_ = 0;
  AjustaSelecao();
  InvalidaTopoEsquerdo();
  SetModified(true);
  ResetScrollBars();
  viewport()->update();
  return true;
}

// Switching either way empties the grid. Virtual mode also turns off editing and two selection
// options, and makes auto-size default to the header rows.
bool CTableCtrl::SetVirtual(bool on) {
  ClearAll();
  virtual_ = on;
  if (on) {
    editavel_ = false;
    linhaFixaSelecionaColunas_ = false;
    colunaFixaSelecionaLinhas_ = false;
    escopoAuto_ = GVS_HEADER;
    ReiniciaOrdemLinhas();
  }
  return true;
}

void CTableCtrl::SetWholeRowSelection(bool on) {
  LimpaSelecao();
  SetSortColumn(-1);
  linhaInteira_ = on;
  colunaFixaSelecionaLinhas_ = false;
  viewport()->update();
}

void CTableCtrl::ShiftRowOrder(int indice, int delta) {
  if (delta <= 0) {
    // Removing: the entry at `indice` goes and the stored indices above it
    // close the gap, whatever order a sort left them in.
    if (indice < 0 || indice >= int(ordemLinhas_.size())) return;
    // Example: order {2,0,1} with indice 1 removes 0, leaving {2,1}, and then closes the gap to
    // {1,0}.
    const int removido = ordemLinhas_[size_t(indice)];
    ordemLinhas_.erase(ordemLinhas_.begin() + indice);
    for (int& v : ordemLinhas_)
      if (v > removido) --v;
  } else {
    // Inserting: stored indices from indice up move by delta, and indice itself goes in at
    // position indice, clamped. Order {2,0,1} with indice 1 and delta 1 becomes {3,0,2}, then
    // {3,1,0,2}.
    for (int& v : ordemLinhas_)
      if (v >= indice) v += delta;
    ordemLinhas_.insert(ordemLinhas_.begin() + std::clamp(indice, 0, int(ordemLinhas_.size())), indice);
  }
}

// ---------------------------------------------------------------- sizes and geometry

int CTableCtrl::HeightOfRow(int row) const {
  // Heights are indexed by display row, while widths go through ordemColunas_ to their storage
  // slot.
  return row < 0 || row >= nRows_ ? -1 : alturas_[size_t(row)];
}

int CTableCtrl::WidthOfColumn(int col) const {
  return col < 0 || col >= nCols_ ? -1 : larguras_[size_t(ordemColunas_[size_t(col)])];
}

bool CTableCtrl::SetHeightOfRow(int row, int altura) {
  if (row < 0 || row >= nRows_ || altura < 0) return false;
  alturas_.Set(row, altura);
  ResetScrollBars();
  viewport()->update();
  return true;
}

bool CTableCtrl::SetWidthOfColumn(int col, int largura) {
  if (col < 0 || col >= nCols_ || largura < 0) return false;
  larguras_[size_t(ordemColunas_[size_t(col)])] = largura;
  ResetScrollBars();
  viewport()->update();
  return true;
}

// alturas_.Start(n) serves throughout as the offset where row n begins, so Start(nFixedRows_) is
// the fixed rows' total height; the 64-bit value is capped at INT32_MAX.
int CTableCtrl::GetFixedRowHeight() const { return int(std::min<int64_t>(alturas_.Start(nFixedRows_), INT32_MAX)); }

// A sum of display widths, with no cap, unlike the virtual sizes.
int CTableCtrl::GetFixedColumnWidth() const {
  int w = 0;
  for (int c = 0; c < nFixedCols_; ++c) w += WidthOfColumn(c);
  return w;
}

int CTableCtrl::GetVirtualHeight() const { return int(std::min<int64_t>(alturas_.Total(), INT32_MAX)); }

// Widths are summed in 64 bits and capped at INT32_MAX, matching GetVirtualHeight.
int CTableCtrl::GetVirtualWidth() const {
  int64_t w = 0;
  for (int v : larguras_) w += v;
  return int(std::min<int64_t>(w, INT32_MAX));
}

// A hidden bar reads as position 0, whatever value it still holds.
int CTableCtrl::GetScrollPos(Qt::Orientation o) const {
  const QScrollBar* b = o == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
  const Qt::ScrollBarPolicy p = o == Qt::Horizontal ? horizontalScrollBarPolicy() : verticalScrollBarPolicy();
  return p == Qt::ScrollBarAlwaysOff ? 0 : b->value();
}

// The top-left non-fixed cell is cached in topoEsquerdo_ until InvalidaTopoEsquerdo runs after
// count, size and scroll changes; recalcula forces a fresh value.
CCellID CTableCtrl::GetTopleftNonFixedCell(bool recalcula) {
  if (topoEsquerdo_.IsValid() && !recalcula) return topoEsquerdo_;
  const int px = GetScrollPos(Qt::Horizontal), py = GetScrollPos(Qt::Vertical);
  // Columns are walked, adding widths until the sum reaches the horizontal position. With widths
  // 100 and 80 at px 150 the walk stops after both, so the first column shown is the third
  // non-fixed one.
  int col = nFixedCols_, soma = 0;
  while (soma < px && col < nCols_ - 1) soma += WidthOfColumn(col++);
  // The first row whose start is at least the position below the fixed rows
  // (at most the last row).
  int row = nFixedRows_;
  // The row search works in the same running total: the fixed rows' height plus py.
  if (py > 0 && row < nRows_ - 1)
    row = std::min(nRows_ - 1, alturas_.FirstStartingAtOrBelow(alturas_.Start(nFixedRows_) + py, nFixedRows_, nRows_ - 1));
  topoEsquerdo_ = CCellID(row, col);
  return topoEsquerdo_;
}

// Gives a cell's top-left pixel in the viewport. Fixed cells are measured from 0, and others from
// the fixed edge plus the sizes between the top-left cell and them. A cell scrolled off above or
// to the left returns false; one below or right still gets a position past the window.
bool CTableCtrl::PosicaoCelula(int row, int col, QPoint* p) {
  if (row < 0 || col < 0 || row >= nRows_ || col >= nCols_) return false;
  const CCellID tl = GetTopleftNonFixedCell();
  if ((row >= nFixedRows_ && row < tl.row) || (col >= nFixedCols_ && col < tl.col)) return false;
  int x = 0, y = 0;
  if (col < nFixedCols_) {
    for (int c = 0; c < col; ++c) x += WidthOfColumn(c);
  } else {
    x = GetFixedColumnWidth();
    for (int c = tl.col; c < col; ++c) x += WidthOfColumn(c);
  }
  // Example for a non-fixed row: fixed height 20, Start(12) = 320 and top row Start(10) = 270 give
  // y = 20 + 320 - 270 = 70.
  if (row < nFixedRows_) y = int(alturas_.Start(row));
  else y = int(std::clamp<int64_t>(alturas_.Start(nFixedRows_) + alturas_.Start(row) - alturas_.Start(tl.row), INT32_MIN, INT32_MAX));
  *p = QPoint(x, y);
  return true;
}

bool CTableCtrl::GetCellOrigin(int row, int col, QPoint* p) { return p && PosicaoCelula(row, col, p); }

bool CTableCtrl::GetCellRect(int row, int col, QRect* r) {
  QPoint o;
  if (!r || !PosicaoCelula(row, col, &o)) return false;
  *r = QRect(o, QSize(WidthOfColumn(col), HeightOfRow(row)));
  return true;
}

// Maps a viewport point to a cell. Fixed rows and columns are found only when permiteFixas is set,
// and a point where no row or column is found returns CCellID().
CCellID CTableCtrl::GetCellFromPt(QPoint p, bool permiteFixas) {
  const CCellID tl = GetTopleftNonFixedCell();
  const int fw = GetFixedColumnWidth(), fh = GetFixedRowHeight();
  CCellID id;
  if (p.x() < 0 || (!permiteFixas && p.x() < fw)) {
    id.col = -1;
  } else if (p.x() < fw) {
    int x = 0;
    for (int c = 0; c < nFixedCols_; ++c) {
      x += WidthOfColumn(c);
      if (x > p.x()) { id.col = c; break; }
    }
  } else {
    int x = fw;
    for (int c = tl.col; c < nCols_; ++c) {
      x += WidthOfColumn(c);
      if (x > p.x()) { id.col = c; break; }
    }
  }
  if (p.y() < 0 || (!permiteFixas && p.y() < fh)) {
    id.row = -1;
  } else if (p.y() < fh) {
    // FirstEndingBelow is used to find the row whose span holds the point, searching from the
    // given row.
    id.row = alturas_.FirstEndingBelow(p.y(), 0);
  } else if (tl.row < nRows_) {
    // Below the fixed band the point becomes a running total: Start(tl.row) plus its distance
    // under the fixed rows.
    id.row = alturas_.FirstEndingBelow(alturas_.Start(tl.row) + (p.y() - fh), tl.row);
  }
  if (id.row < 0 || id.col < 0) return CCellID();
  return id;
}

CCellRange CTableCtrl::GetVisibleNonFixedCellRange(QRect* rect) {
  const QRect cliente = viewport()->rect();
  const CCellID tl = GetTopleftNonFixedCell();
  // The first row from the top one whose bottom reaches the window's bottom
  // (all of them when none does).
  int bottom = GetFixedRowHeight(), row = tl.row;
  if (row < nRows_) {
    const int64_t topo = alturas_.Start(tl.row);
    row = alturas_.FirstEndingBelow(topo + (cliente.height() - bottom), tl.row, true);
    if (row < 0) row = nRows_;
    // bottom is the fixed height plus the heights from the top row through the row found, kept
    // within int.
    bottom += int(std::min<int64_t>(alturas_.Start(std::min(row + 1, nRows_)) - topo, INT32_MAX - bottom));
  }
  int right = GetFixedColumnWidth(), col = tl.col;
  for (; col < nCols_; ++col) {
    right += WidthOfColumn(col);
    // The walk stops at the first column whose right edge reaches the window's width, so that
    // column may be cut off.
    if (right >= cliente.width()) break;
  }
  const int maxRow = std::min(row, nRows_ - 1), maxCol = std::min(col, nCols_ - 1);
  if (rect) *rect = QRect(QPoint(GetFixedColumnWidth(), GetFixedRowHeight()), QPoint(right - 1, bottom - 1));
  // An empty grid, or a top-left beyond the counts, gives an invalid range.
  if (tl.row >= nRows_ || tl.col >= nCols_ || maxRow < tl.row || maxCol < tl.col) return CCellRange();
  return CCellRange(tl.row, tl.col, maxRow, maxCol);
}

// Drops the last row and column when they are cut at the window edge, but never to fewer than one
// of each.
CCellRange CTableCtrl::GetFullyVisibleNonFixedCellRange(QRect* rect) {
  CCellRange r = GetVisibleNonFixedCellRange(rect);
  if (!r.IsValid()) return r;
  const QRect cliente = viewport()->rect();
  QRect cel;
  if (GetCellRect(r.maxRow, r.minCol, &cel) && cel.bottom() >= cliente.height() && r.maxRow > r.minRow) --r.maxRow;
  if (GetCellRect(r.minRow, r.maxCol, &cel) && cel.right() >= cliente.width() && r.maxCol > r.minCol) --r.maxCol;
  return r;
}

// The same rows as the visible non-fixed range, with the fixed columns in place of its columns;
// the range is invalid when there are no fixed columns.
CCellRange CTableCtrl::GetVisibleFixedCellRange(QRect* rect) {
  CCellRange r = GetVisibleNonFixedCellRange(rect);
  if (nFixedCols_ == 0) return CCellRange();
  r.minCol = 0;
  r.maxCol = nFixedCols_ - 1;
  if (!r.IsValid()) return CCellRange();
  return r;
}

bool CTableCtrl::IsCellVisible(int row, int col) {
  // A row above or below the view is answered before any column is walked.
  if (row >= nFixedRows_ && row < nRows_ && col >= 0 && col < nCols_) {
    const CCellID tl = GetTopleftNonFixedCell();
    if (row < tl.row || alturas_.Start(nFixedRows_) + alturas_.Start(row) - alturas_.Start(tl.row) >= viewport()->height())
      return false;
  }
  QPoint o;
  if (!PosicaoCelula(row, col, &o)) return false;
  const QRect cliente = viewport()->rect();
  // PosicaoCelula already refused cells left of or above the view; this checks the right and
  // bottom edges.
  return o.x() < cliente.width() && o.y() < cliente.height();
}

// ---------------------------------------------------------------- scroll bars and scrolling

int CTableCtrl::MaximoRolagem(Qt::Orientation o) const {
  const QScrollBar* b = o == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
  return b->maximum();
}

// Does nothing while redraw is off, or when re-entered from its own bar and policy changes.
void CTableCtrl::ResetScrollBars() {
  if (!redesenha_ || rolandoInterno_) return;
  InvalidaTopoEsquerdo();
  QScrollBar* hb = horizontalScrollBar();
  QScrollBar* vb = verticalScrollBar();
  const bool hMostrada = horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
  const bool vMostrada = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
  const int larguraBarra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vb);
  // w and h add back any bar shown now, so the need is judged on the full area before any bar
  // takes its share.
  int w = viewport()->width() + (vMostrada ? vb->sizeHint().width() : 0);
  int h = viewport()->height() + (hMostrada ? hb->sizeHint().height() : 0);
  if (w <= 0 || h <= 0) return;
  const int fw = GetFixedColumnWidth(), fh = GetFixedRowHeight();
  const int totalW = GetVirtualWidth() - fw, totalH = GetVirtualHeight() - fh;
  bool precisaV = false, precisaH = false;
  if (fw < w && fh < h && nRows_ > 0 && nCols_ > 0) {
    // The vertical need is decided first, and its bar's width comes off before the horizontal
    // test: content 780 wide fits a 790-pixel page, but not the 775 left after a 15-pixel vertical
    // bar.
    precisaV = h - fh < totalH;
    if (precisaV) w -= std::max(larguraBarra, vb->sizeHint().width());
    precisaH = w - fw < totalW;
    if (precisaH) h -= std::max(larguraBarra, hb->sizeHint().height());
  }
  rolandoInterno_ = true;
  const int pagV = std::max(0, h - fh), pagH = std::max(0, w - fw);
  if (precisaV) {
    // The range is the content less one page, so at the maximum the last pixel sits at the bottom
    // edge; a single step is one default row height (one default width across).
    vb->setRange(0, std::max(0, totalH - pagV));
    vb->setPageStep(std::max(1, pagV));
    vb->setSingleStep(std::max(1, padroes_[0]->DefaultHeight()));
  } else {
    vb->setRange(0, 0);
    vb->setValue(0);
  }
  if (precisaH) {
    hb->setRange(0, std::max(0, totalW - pagH));
    hb->setPageStep(std::max(1, pagH));
    hb->setSingleStep(std::max(1, padroes_[0]->DefaultWidth()));
  } else {
    hb->setRange(0, 0);
    hb->setValue(0);
  }
  // rolandoInterno_ stays set through the policy changes, so the viewport resize they cause does
  // not call back into this method from resizeEvent.
  setVerticalScrollBarPolicy(precisaV ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(precisaH ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  rolandoInterno_ = false;
  InvalidaTopoEsquerdo();
}

// Moves the bar as an internal change, clamped to its range; the caller's flag is restored
// afterwards so nested calls keep theirs.
void CTableCtrl::RolaPara(Qt::Orientation o, int pos, bool repinta) {
  QScrollBar* b = o == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
  const bool antes = rolandoInterno_;
  rolandoInterno_ = true;
  b->setValue(std::clamp(pos, 0, b->maximum()));
  rolandoInterno_ = antes;
  InvalidaTopoEsquerdo();
  if (repinta) viewport()->update();
}

void CTableCtrl::AcaoBarra(Qt::Orientation o, int acao) {
  // A step of the bar moves by whole cells: the position the bar proposes is
  // replaced by the grid's own before the bar applies it.
  QScrollBar* b = o == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
  int codigo = -1;
  switch (acao) {
    case QAbstractSlider::SliderSingleStepAdd: codigo = SB_LINEDOWN; break;
    case QAbstractSlider::SliderSingleStepSub: codigo = SB_LINEUP; break;
    case QAbstractSlider::SliderPageStepAdd: codigo = SB_PAGEDOWN; break;
    case QAbstractSlider::SliderPageStepSub: codigo = SB_PAGEUP; break;
    case QAbstractSlider::SliderToMinimum: codigo = SB_TOP; break;
    case QAbstractSlider::SliderToMaximum: codigo = SB_BOTTOM; break;
    default: break;
  }
  FinishEditing();
  if (dica_) dica_->Hide();
  // Slider drags and any other action are left to Qt and arrive through scrollContentsBy.
  if (codigo < 0) return;
  rolandoInterno_ = true;
  Rola(o, codigo, 0);
  // QAbstractSlider applies the slider position after actionTriggered, so setting it to the value
  // Rola chose makes the bar keep the grid's position instead of its own step.
  b->setSliderPosition(b->value());
  rolandoInterno_ = false;
}

void CTableCtrl::OnHScroll(int codigo, int posicao) { Rola(Qt::Horizontal, codigo, posicao); }
void CTableCtrl::OnVScroll(int codigo, int posicao) { Rola(Qt::Vertical, codigo, posicao); }

int CTableCtrl::Tamanho(Qt::Orientation o, int i) const { return o == Qt::Horizontal ? WidthOfColumn(i) : HeightOfRow(i); }

// Every move ends editing and hides the tip before anything else.
void CTableCtrl::Rola(Qt::Orientation o, int codigo, int posicao) {
  // Horizontal in columns and widths; vertical in rows and heights.
  FinishEditing();
  if (dica_) dica_->Hide();
  const bool h = o == Qt::Horizontal;
  const int n = h ? nCols_ : nRows_, fixas = h ? nFixedCols_ : nFixedRows_;
  const int pagina = h ? viewport()->width() - GetFixedColumnWidth() : viewport()->height() - GetFixedRowHeight();
  const int pos = GetScrollPos(o);
  const int max = MaximoRolagem(o);
  const CCellID tl = GetTopleftNonFixedCell();
  const int primeira = h ? tl.col : tl.row;
  switch (codigo) {
    case SB_LINEDOWN:
      if (pos < max) {
        // A line step moves by the size of the first shown item, skipping zero-sized ones: a top
        // row 25 high at position 300 moves to 325.
        int i = primeira;
        while (i < n - 1 && Tamanho(o, i) == 0) ++i;
        RolaPara(o, pos + std::max(0, Tamanho(o, i)), false);
        if (GetScrollPos(o) != pos) viewport()->update();
      }
      break;
    case SB_LINEUP:
      if (pos > 0) {
        int i = primeira - 1;
        while (i >= fixas && Tamanho(o, i) == 0) --i;
        // A line back moves by the size of the item before the top one; with no such item past the
        // fixed ones, it returns to 0.
        RolaPara(o, std::max(0, pos - (i >= fixas ? Tamanho(o, i) : pos)), true);
      }
      break;
    // A page is the viewport less the fixed band, so in an 800-pixel view with a 20-pixel header a
    // page down from 0 lands on 780, clamped to the maximum.
    case SB_PAGEDOWN: RolaPara(o, std::min(max, pos + pagina), true); break;
    case SB_PAGEUP: RolaPara(o, std::max(0, pos - pagina), true); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      RolaPara(o, posicao, false);
      // A thumb move repaints only when the freshly computed top-left cell differs from the one
      // before.
      if (GetTopleftNonFixedCell(true) != tl) viewport()->update();
      break;
    case SB_TOP: RolaPara(o, 0, true); break;
    case SB_BOTTOM: RolaPara(o, max, true); break;
    default: break;
  }
}

void CTableCtrl::scrollContentsBy(int, int) {
  // Thumb moves arrive here; line and page steps already set the position.
  InvalidaTopoEsquerdo();
  if (!rolandoInterno_) {
    FinishEditing();
    if (dica_) dica_->Hide();
  }
  viewport()->update();
}

int CTableCtrl::PosicaoQueMostra(Qt::Orientation o, int i, int primeira) {
  // Rows through their running heights; columns, few, by a walk.
  const bool h = o == Qt::Horizontal;
  auto inicio = [&](int k) -> int64_t {
    if (!h) return alturas_.Start(k);
    int64_t x = 0;
    for (int c = 0; c < k; ++c) x += WidthOfColumn(c);
    return x;
  };
  // base is the fixed band's size. Positions are measured past it, so the result is the target
  // offset minus base.
  const int64_t base = inicio(h ? nFixedCols_ : nFixedRows_);
  const int64_t pagina = (h ? viewport()->width() : viewport()->height()) - base;
  int64_t alvo;
  // An item above or left of the view is brought to the top (left) edge.
  if (i < primeira) {
    alvo = inicio(i);
  } else {
    const int64_t fim = inicio(i + 1), topo = inicio(primeira);
    // An item that ends within one page of the first shown item is already in view, so the
    // position stays: page 760, first start 1000, end 1700.
    if (fim - topo <= pagina) return GetScrollPos(o);
    // The first item from which the view reaches the end of item i; item i
    // itself when it is taller than the view.
    int t = primeira;
    int64_t x = topo;
    if (!h) {
      // Otherwise the view starts at the first row beginning at or past fim - pagina. With rows 25
      // high, page 760 and row i ending at 5000, that row starts at 4250, and row i ends inside
      // 4250 + 760.
      t = alturas_.FirstStartingAtOrBelow(fim - pagina, primeira, i);
      x = t <= i ? alturas_.Start(t) : 0;
    } else {
      while (t <= i && x < fim - pagina) x += WidthOfColumn(t++);
    }
    alvo = t > i ? inicio(i) : x;
  }
  // The target is clamped to the bar's range.
  return int(std::clamp<int64_t>(alvo - base, 0, MaximoRolagem(o)));
}

void CTableCtrl::EnsureVisible(int row, int col) {
  // One move to the position that shows the cell whole, however far it is.
  if (!redesenha_) return;
  if (row < 0 || col < 0 || row >= nRows_ || col >= nCols_) return;
  const CCellID tl = GetTopleftNonFixedCell();
  const int x0 = GetScrollPos(Qt::Horizontal), y0 = GetScrollPos(Qt::Vertical);
  // A fixed row or column leaves its axis where it is.
  const int x = col >= nFixedCols_ ? PosicaoQueMostra(Qt::Horizontal, col, tl.col) : x0;
  const int y = row >= nFixedRows_ ? PosicaoQueMostra(Qt::Vertical, row, tl.row) : y0;
  // When neither axis moves there is no editing end, no tip hiding and no repaint.
  if (x == x0 && y == y0) return;
  FinishEditing();
  if (dica_) dica_->Hide();
  if (x != x0) RolaPara(Qt::Horizontal, x, true);
  if (y != y0) RolaPara(Qt::Vertical, y, true);
}

void CTableCtrl::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  // Skipped while an internal scroll or ResetScrollBars is under way, since their bar changes
  // resize the viewport.
  if (!rolandoInterno_) ResetScrollBars();
}

// ---------------------------------------------------------------- cell attributes

bool CTableCtrl::SetCellText(int row, int col, const QString& texto) {
  // Goes through Atribui with marking on, so the cell and the grid become modified and a sort on
  // this column is dropped.
  return Atribui(row, col, true, [&](CTableCellBase& c) { c.AssignText(texto); });
}

QString CTableCtrl::GetCellText(int row, int col) {
  CTableCellBase* c = CellAt(row, col);
  return c ? c->Text() : QString();
}

// Printf-style text, refused in virtual mode before any formatting.
bool CTableCtrl::SetCellTextFmt(int row, int col, const char* formato, std::initializer_list<plat::ArgFormato> args) {
  if (virtual_) return false;
  return SetCellText(row, col, plat::FormataC(formato, args));
}

bool CTableCtrl::SetCellTextFmtID(int row, int col, int idFormato, std::initializer_list<plat::ArgFormato> args) {
  if (virtual_) return false;
  // The format string is looked up in the text table by id and converted to UTF-8.
  return SetCellText(row, col, plat::FormataC(plat::Texto(idFormato).toUtf8().constData(), args));
}

template <class F> bool CTableCtrl::Atribui(int row, int col, bool marca, F f) {
  // The setters of a cell's attributes: refused in virtual mode and without a cell.
  if (virtual_) return false;
  CTableCellBase* c = CellAt(row, col);
  if (!c) return false;
  f(*c);
  // Text, image and data changes mark the cell modified; format, colour and font changes pass
  // false and do not.
  if (marca) SetModified(true, row, col);
  return true;
}

bool CTableCtrl::SetCellFormat(int row, int col, uint32_t formato) {
  return Atribui(row, col, false, [&](CTableCellBase& c) { c.AssignFormat(formato); });
}
bool CTableCtrl::SetCellImage(int row, int col, int imagem) {
  return Atribui(row, col, true, [&](CTableCellBase& c) { c.AssignImage(imagem); });
}
bool CTableCtrl::SetCellData(int row, int col, intptr_t dados) {
  return Atribui(row, col, true, [&](CTableCellBase& c) { c.AssignData(dados); });
}
bool CTableCtrl::SetCellTextColour(int row, int col, COLORREF cor) {
  return Atribui(row, col, false, [&](CTableCellBase& c) { c.AssignTextColour(cor); });
}
bool CTableCtrl::SetCellBackColour(int row, int col, COLORREF cor) {
  return Atribui(row, col, false, [&](CTableCellBase& c) { c.AssignBackColour(cor); });
}
bool CTableCtrl::SetCellFont(int row, int col, const LOGFONT* fonte) {
  return Atribui(row, col, false, [&](CTableCellBase& c) { c.AssignFont(fonte); });
}

uint32_t CTableCtrl::GetCellFormat(int row, int col) {
  CTableCellBase* c = CellAt(row, col);
  return c ? c->Format() : 0;
}
int CTableCtrl::GetCellImage(int row, int col) {
  CTableCellBase* c = CellAt(row, col);
  return c ? c->Image() : -1;
}
intptr_t CTableCtrl::GetCellData(int row, int col) {
  CTableCellBase* c = CellAt(row, col);
  return c ? c->Data() : 0;
}
COLORREF CTableCtrl::GetCellTextColour(int row, int col) {
  CTableCellBase* c = CellAt(row, col);
  return c ? c->TextColour() : GridColour::Default;
}
COLORREF CTableCtrl::GetCellBackColour(int row, int col) {
  CTableCellBase* c = CellAt(row, col);
  return c ? c->BackColour() : GridColour::Default;
}
const LOGFONT* CTableCtrl::GetCellFont(int row, int col) {
  CTableCellBase* c = CellAt(row, col);
  if (c) return c->FontData();
  // Without a cell, the answer is the font of the default cell for that row and column kind;
  // negative indices count as non-fixed.
  return GetDefaultCell(row >= 0 && row < nFixedRows_, col >= 0 && col < nFixedCols_)->FontData();
}

bool CTableCtrl::IsCellEditing(int row, int col) {
  CTableCellBase* c = CellAt(row, col);
  return c && c->IsBeingEdited();
}

// The selection set follows GVIS_SELECTED even in virtual mode, which stores nothing else; any
// change there clears baseEhAnterior_.
bool CTableCtrl::SetCellState(int row, int col, uint32_t estado) {
  if (row < 0 || col < 0 || row >= nRows_ || col >= nCols_) return false;
  const bool sel = estado & GVIS_SELECTED;
  if (selecao_.Contains(row, col) != sel) {
    selecao_.Set(row, col, sel);
    baseEhAnterior_ = false;
  }
  if (virtual_) return true;
  CTableCellBase* c = CelulaArmazenada(row, col);
  if (!c) return false;
  c->AssignState(estado);
  return true;
}

uint32_t CTableCtrl::GetCellState(int row, int col) {
  CTableCellBase* c = CellAt(row, col);
  return c ? c->State() : 0;
}

// Only the fields named in mask are applied, and the cell is marked modified before any of them.
// State goes through SetCellState so the selection set follows.
bool CTableCtrl::SetItem(const GridItem& it) {
  if (virtual_) return false;
  CTableCellBase* c = CellAt(it.row, it.col);
  if (!c) return false;
  SetModified(true, it.row, it.col);
  if (it.mask & GVIF_TEXT) c->AssignText(it.strText);
  if (it.mask & GVIF_PARAM) c->AssignData(it.lParam);
  if (it.mask & GVIF_IMAGE) c->AssignImage(it.iImage);
  if (it.mask & GVIF_STATE) SetCellState(it.row, it.col, it.nState);
  if (it.mask & GVIF_FORMAT) c->AssignFormat(it.nFormat);
  if (it.mask & GVIF_BKCLR) c->AssignBackColour(it.crBkClr);
  if (it.mask & GVIF_FGCLR) c->AssignTextColour(it.crFgClr);
  if (it.mask & GVIF_FONT) c->AssignFont(&it.lfFont);
  if (it.mask & GVIF_MARGIN) c->AssignMargin(it.nMargin);
  return true;
}

bool CTableCtrl::GetItem(GridItem* it) {
  if (!it) return false;
  CTableCellBase* c = CellAt(it->row, it->col);
  if (!c) return false;
  if (it->mask & GVIF_TEXT) it->strText = c->Text();
  if (it->mask & GVIF_PARAM) it->lParam = c->Data();
  if (it->mask & GVIF_IMAGE) it->iImage = c->Image();
  if (it->mask & GVIF_STATE) it->nState = c->State();
  if (it->mask & GVIF_FORMAT) it->nFormat = c->Format();
  if (it->mask & GVIF_BKCLR) it->crBkClr = c->BackColour();
  if (it->mask & GVIF_FGCLR) it->crFgClr = c->TextColour();
  // The font is copied only when the cell has font data.
  if ((it->mask & GVIF_FONT) && c->FontData()) it->lfFont = *c->FontData();
  if (it->mask & GVIF_MARGIN) it->nMargin = c->Margin();
  return true;
}

// Replaces the cell at (row, col) with a new one of the class, after CopyFrom from the old one,
// then deletes the old. Refused in virtual mode, for an unsuitable class, or when there is no
// cell.
bool CTableCtrl::SetCellType(int row, int col, const GridCellClass* classe) {
  if (virtual_ || !classe || !classe->create || !classe->IsDerivedFrom(&CTableCellBase::classe)) return false;
  CTableCellBase* antiga = CellAt(row, col);
  if (!antiga) return false;
  CTableCellBase* nova = classe->create();
  if (!nova) return false;
  nova->CopyFrom(*antiga);
  Linha& l = *linhas_[size_t(row)];
  l[size_t(ordemColunas_[size_t(col)])] = nova;
  delete antiga;
  return true;
}

void CTableCtrl::SetModified(bool on, int row, int col) {
  // A change to the grid as a whole (col < 0), or to the sort column, drops the sort.
  if (col < 0 || col == colunaOrdem_) SetSortColumn(-1);
  if (row < 0 || col < 0) {
    modificado_ = on;
  } else if (!virtual_) {
    if (CTableCellBase* c = CellAt(row, col)) {
      const uint32_t s = c->State();
      c->AssignState(on ? (s | GVIS_MODIFIED) : (s & ~GVIS_MODIFIED));
      if (on) modificado_ = true;
    }
  }
  // Clearing the grid's flag also clears GVIS_MODIFIED on every stored cell; setting it touches no
  // cell.
  if (!modificado_ && !virtual_) {
    for (auto& l : linhas_)
      for (CTableCellBase* c : *l)
        if (c && (c->State() & GVIS_MODIFIED)) c->AssignState(c->State() & ~GVIS_MODIFIED);
  }
}

bool CTableCtrl::GetModified(int row, int col) {
  if (row < 0 || col < 0) return modificado_;
  CTableCellBase* c = CellAt(row, col);
  return c && (c->State() & GVIS_MODIFIED);
}

// ---------------------------------------------------------------- redrawing

void CTableCtrl::AllowRedraw(bool on, bool recalculaBarras) {
  // While redraw is off, ResetScrollBars, EnsureVisible, the redraw methods and PaintGrid do
  // nothing; turning it back on repaints and, when asked, recomputes the bars.
  redesenha_ = on;
  if (on) {
    if (recalculaBarras) ResetScrollBars();
    viewport()->update();
  }
}

// Without a painter it only queues the cell's rectangle for repaint. With one, it draws the cell
// and, for a non-fixed cell, its own grid lines.
bool CTableCtrl::RedrawCell(int row, int col, QPainter* dc) {
  if (!redesenha_ || !IsCellVisible(row, col)) return false;
  QRect r;
  if (!GetCellRect(row, col, &r)) return false;
  if (!dc) {
    viewport()->update(r);
    return true;
  }
  CTableCellBase* c = CellAt(row, col);
  if (!c) return false;
  c->AssignPosition(row, col);
  const bool fixa = row < nFixedRows_ || col < nFixedCols_;
  c->DrawCell(dc, row, col, r, true);
  if (!fixa) {
    dc->save();
    dc->setPen(QPen(GridColour::ToQt(corLinhas_), 0));
    // Grid-line modes: 1 draws horizontal lines, 2 vertical ones, 3 both; any other value draws
    // none.
    if (linhasGrade_ == 1 || linhasGrade_ == 3) dc->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    if (linhasGrade_ == 2 || linhasGrade_ == 3) dc->drawLine(r.right(), r.top(), r.right(), r.bottom());
    dc->restore();
  }
  return true;
}

bool CTableCtrl::RedrawRow(int row) {
  if (!redesenha_ || row < 0 || row >= nRows_) return false;
  QRect r;
  for (int c = 0; c < nCols_; ++c)
    if (GetCellRect(row, c, &r)) viewport()->update(r);
  return true;
}

bool CTableCtrl::RedrawColumn(int col) {
  if (!redesenha_ || col < 0 || col >= nCols_) return false;
  QRect r;
  for (int row = 0; row < nRows_; ++row)
    if (GetCellRect(row, col, &r)) viewport()->update(r);
  return true;
}

// The range is cut to what can be on screen: fixed cells plus the visible ones.
void CTableCtrl::InvalidateCellRect(const CCellRange& range) {
  if (!redesenha_ || !range.IsValid()) return;
  QRect a, b;
  const CCellRange vis = GetVisibleNonFixedCellRange();
  const CCellRange r = range.Intersect(CCellRange(0, 0, std::max(vis.maxRow, nFixedRows_ - 1), std::max(vis.maxCol, nFixedCols_ - 1)));
  if (!r.IsValid()) return;
  QPoint o;
  int r0 = r.minRow, c0 = r.minCol;
  // A start scrolled off above or left moves to the first visible cell so GetCellRect succeeds:
  // rows 5..500 with rows 100..130 visible repaint rows 100..130. Failing that, the whole viewport
  // repaints.
  if (r0 >= nFixedRows_ && r0 < vis.minRow) r0 = vis.minRow;
  if (c0 >= nFixedCols_ && c0 < vis.minCol) c0 = vis.minCol;
  if (!GetCellRect(r0, c0, &a) || !GetCellRect(r.maxRow, r.maxCol, &b)) {
    viewport()->update();
    return;
  }
  viewport()->update(a.united(b));
}

void CTableCtrl::SetGridLines(int modo) {
  linhasGrade_ = modo;
  viewport()->update();
}

void CTableCtrl::SetGridFont(const LOGFONT& fonte) {
  for (auto& p : padroes_) p->AssignFont(&fonte);
  viewport()->update();
}

LOGFONT CTableCtrl::GetGridFont() const { return *padroes_[0]->FontData(); }

// A font change rebuilds the grid font from the widget font at the screen's DPI, and a palette
// change follows the system colours.
void CTableCtrl::changeEvent(QEvent* e) {
  QAbstractScrollArea::changeEvent(e);
  if (e->type() == QEvent::FontChange) {
    SetGridFont(GridLogFont(font(), logicalDpiY()));
  } else if (e->type() == QEvent::PaletteChange || e->type() == QEvent::ApplicationPaletteChange) {
    AtualizaCoresSistema();
  }
}

// Only default colours still equal to the system colours recorded last time are replaced, so
// colours set by hand stay; a data background still at the old window colour takes the new one.
void CTableCtrl::AtualizaCoresSistema() {
  const COLORREF texto = GridColour::Sys(GridColour::WindowText), janela = GridColour::Sys(GridColour::Window);
  for (auto& p : padroes_) {
    if (p->TextColour() == coresLembradas_[0]) p->AssignTextColour(texto);
    if (p->BackColour() == coresLembradas_[1]) p->AssignBackColour(janela);
  }
  if (corFora_ == coresLembradas_[3]) corFora_ = GridColour::Sys(GridColour::ButtonShadow);
  coresLembradas_[0] = texto;
  coresLembradas_[1] = janela;
  coresLembradas_[2] = GridColour::Sys(GridColour::ButtonFace);
  coresLembradas_[3] = GridColour::Sys(GridColour::ButtonShadow);
  viewport()->update();
}

// ---------------------------------------------------------------- painting

void CTableCtrl::paintEvent(QPaintEvent* e) {
  // With buffer_ set, the grid is painted through COffscreenDC over the same rectangle; either
  // way, the resize tracking line goes on top, straight onto the widget.
  QPainter alvo(viewport());
  alvo.setClipRect(e->rect());
  if (buffer_) {
    COffscreenDC dc(&alvo, e->rect());
    dc->setClipRect(e->rect());
    PaintGrid(dc.Pintor());
  } else {
    PaintGrid(&alvo);
  }
  if (linhaRastreio_ >= 0) {
    // The resize tracking line: a 2-pixel inverted band.
    alvo.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    const QRect faixa = rastreioVertical_ ? QRect(linhaRastreio_, 0, 2, viewport()->height())
                                          : QRect(0, linhaRastreio_, viewport()->width(), 2);
    alvo.fillRect(faixa, Qt::white);
  }
}

void CTableCtrl::PaintGrid(QPainter* dc) {
  if (!redesenha_ || !dc) return;
  // Only the clip's bounding box is painted, or the whole viewport when there is no clip.
  const QRect clip = dc->hasClipping() ? dc->clipBoundingRect().toAlignedRect() : viewport()->rect();
  if (clip.isEmpty()) return;
  const QRect cliente = viewport()->rect();
  const int fw = GetFixedColumnWidth(), fh = GetFixedRowHeight();
  QRect visRect;
  const CCellRange vis = GetVisibleNonFixedCellRange(&visRect);
  // Right and bottom of the visible cells; an empty grid has none.
  int direita = fw, baixo = fh;
  if (vis.IsValid()) {
    for (int c = vis.minCol; c <= vis.maxCol; ++c) direita += WidthOfColumn(c);
    for (int r = vis.minRow; r <= vis.maxRow; ++r) baixo += HeightOfRow(r);
  }
  if (nRows_ == 0 || nCols_ == 0) direita = baixo = 0;

  // Backgrounds are painted first: the corner, the fixed column, the fixed row (from a pixel left
  // of the fixed edge) and the data area, each in its default cell's colour, then corFora_ right
  // of and below the cells.
  auto pinta = [&](const QRect& r, COLORREF cor) {
    const QRect x = r.intersected(clip);
    if (!x.isEmpty()) dc->fillRect(x, GridColour::ToQt(cor));
  };
  if (nRows_ > 0 && nCols_ > 0) {
    pinta(QRect(0, 0, fw, fh), padroes_[3]->BackColour());
    pinta(QRect(0, 0, fw, baixo), padroes_[1]->BackColour());
    pinta(QRect(fw - 1, 0, direita - fw + 1, fh), padroes_[2]->BackColour());
    pinta(QRect(fw, fh, direita - fw, baixo - fh), padroes_[0]->BackColour());
  }
  pinta(QRect(direita, 0, cliente.width() - direita, cliente.height()), corFora_);
  pinta(QRect(0, baixo, cliente.width(), cliente.height() - baixo), corFora_);
  if (nRows_ == 0 || nCols_ == 0) return;

  // A virtual grid gets a cache hint for the visible range before any cell is read, and an empty
  // range once painting ends.
  if (virtual_ && vis.IsValid()) NotifyOwnerOfRange(vis);
  dc->setFont(*padroes_[0]->FontObject());  // most cells draw in it: they need not select it again

  auto desenha = [&](int r, int c, int x, int y) {
    const QRect cel(x, y, WidthOfColumn(c), HeightOfRow(r));
    if (!cel.intersects(clip)) return;
    if (CTableCellBase* celula = CellAt(r, c)) {
      // The cell is given its position before it draws.
      celula->AssignPosition(r, c);
      celula->DrawCell(dc, r, c, cel, false);
    }
  };
  // Fixed corner cells.
  int y = 0;
  // Each loop stops once past the clip's bottom or right edge; zero-sized rows and columns draw
  // nothing but still add their 0 to the running offset.
  for (int r = 0; r < nFixedRows_ && y <= clip.bottom(); ++r) {
    const int h = HeightOfRow(r);
    if (h > 0) {
      int x = 0;
      for (int c = 0; c < nFixedCols_ && x <= clip.right(); ++c) {
        const int w = WidthOfColumn(c);
        if (w > 0) desenha(r, c, x, y);
        x += w;
      }
    }
    y += h;
  }
  if (vis.IsValid()) {
    // Fixed-column cells of the visible rows.
    y = fh;
    for (int r = vis.minRow; r <= vis.maxRow && y <= clip.bottom(); ++r) {
      const int h = HeightOfRow(r);
      if (h > 0) {
        int x = 0;
        for (int c = 0; c < nFixedCols_ && x <= clip.right(); ++c) {
          const int w = WidthOfColumn(c);
          if (w > 0) desenha(r, c, x, y);
          x += w;
        }
      }
      y += h;
    }
    // Fixed-row cells of the visible columns.
    y = 0;
    for (int r = 0; r < nFixedRows_ && y <= clip.bottom(); ++r) {
      const int h = HeightOfRow(r);
      if (h > 0) {
        int x = fw;
        for (int c = vis.minCol; c <= vis.maxCol && x <= clip.right(); ++c) {
          const int w = WidthOfColumn(c);
          if (w > 0) desenha(r, c, x, y);
          x += w;
        }
      }
      y += h;
    }
    // The visible non-fixed cells.
    y = fh;
    for (int r = vis.minRow; r <= vis.maxRow && y <= clip.bottom(); ++r) {
      const int h = HeightOfRow(r);
      // Rows that end above the clip are skipped without drawing, while y still advances.
      if (h > 0 && y + h > clip.top()) {
        int x = fw;
        for (int c = vis.minCol; c <= vis.maxCol && x <= clip.right(); ++c) {
          const int w = WidthOfColumn(c);
          if (w > 0) desenha(r, c, x, y);
          x += w;
        }
      }
      y += h;
    }
    // Grid lines over the non-fixed area.
    dc->setPen(QPen(GridColour::ToQt(corLinhas_), 0));
    // Vertical lines sit on the last pixel column of each visible cell, from the fixed band down
    // to the last visible row; horizontal lines sit on the last pixel row in the same way.
    if (linhasGrade_ == 2 || linhasGrade_ == 3) {
      int x = fw;
      for (int c = vis.minCol; c <= vis.maxCol; ++c) {
        const int w = WidthOfColumn(c);
        x += w;
        if (w > 0 && x - 1 >= clip.left() && x - 1 <= clip.right()) dc->drawLine(x - 1, fh, x - 1, baixo - 1);
      }
    }
    if (linhasGrade_ == 1 || linhasGrade_ == 3) {
      y = fh;
      for (int r = vis.minRow; r <= vis.maxRow; ++r) {
        const int h = HeightOfRow(r);
        y += h;
        if (h > 0 && y - 1 >= clip.top() && y - 1 <= clip.bottom()) dc->drawLine(fw, y - 1, direita - 1, y - 1);
      }
    }
  }
  // The empty range tells a virtual owner the painting's reads are over.
  if (virtual_) NotifyOwnerOfRange(CCellRange());
}

// ---------------------------------------------------------------- sizing to content

bool CTableCtrl::AutoSizeColumn(int col, uint32_t escopo, bool recalcula) {
  // Zero-width columns are left alone. The scope picks the rows: GVS_HEADER the fixed rows,
  // GVS_DATA the rest, both for all of them; GVS_DEFAULT uses escopoAuto_.
  if (col < 0 || col >= nCols_ || WidthOfColumn(col) == 0) return false;
  if (escopo == GVS_DEFAULT) escopo = escopoAuto_;
  const int r0 = (escopo & GVS_HEADER) ? 0 : nFixedRows_;
  const int r1 = (escopo & GVS_DATA) ? nRows_ - 1 : nFixedRows_ - 1;
  if (virtual_) NotifyOwnerOfRange(CCellRange(r0, col, r1, col));
  int largura = 0;
  for (int r = r0; r <= r1; ++r)
    if (CTableCellBase* c = CellAt(r, col)) largura = std::max(largura, c->MeasureCell(nullptr).width());
  if (virtual_) NotifyOwnerOfRange(CCellRange());
  // The width becomes the widest measured cell, or 0 when no cell was measured.
  larguras_[size_t(ordemColunas_[size_t(col)])] = largura;
  if (recalcula) ResetScrollBars();
  viewport()->update();
  return true;
}

bool CTableCtrl::AutoSizeRow(int row, bool recalcula) {
  if (row < 0 || row >= nRows_) return false;
  if (virtual_) NotifyOwnerOfRange(CCellRange(row, 0, row, nCols_ - 1));
  // The height becomes the tallest cell of the row across all columns, or 0 when there is none.
  int altura = 0;
  for (int c = 0; c < nCols_; ++c)
    if (CTableCellBase* cel = CellAt(row, c)) altura = std::max(altura, cel->MeasureCell(nullptr).height());
  if (virtual_) NotifyOwnerOfRange(CCellRange());
  alturas_.Set(row, altura);
  if (recalcula) ResetScrollBars();
  viewport()->update();
  return true;
}

// The bars are recomputed once at the end instead of once per column.
void CTableCtrl::FitColumnsToContents(uint32_t escopo) {
  for (int c = 0; c < nCols_; ++c)
    if (WidthOfColumn(c) > 0) AutoSizeColumn(c, escopo, false);
  ResetScrollBars();
}

void CTableCtrl::AutoSizeRows() {
  for (int r = 0; r < nRows_; ++r) AutoSizeRow(r, false);
  ResetScrollBars();
}

void CTableCtrl::AutoSize(uint32_t escopo) {
  if (escopo == GVS_DEFAULT) escopo = escopoAuto_;
  const int r0 = (escopo & GVS_HEADER) ? 0 : nFixedRows_;
  const int r1 = (escopo & GVS_DATA) ? nRows_ - 1 : nFixedRows_ - 1;
  if (virtual_) NotifyOwnerOfRange(CCellRange(r0, 0, r1, nCols_ - 1));
  // Heights in scope restart at 1 and grow to their tallest cell while the columns are measured,
  // so each cell is measured once for both sizes.
  for (int r = r0; r <= r1; ++r) alturas_.Set(r, 1);
  for (int c = 0; c < nCols_; ++c) {
    if (WidthOfColumn(c) == 0) continue;
    int largura = 0;
    for (int r = r0; r <= r1; ++r)
      if (CTableCellBase* cel = CellAt(r, c)) {
        const QSize t = cel->MeasureCell(nullptr);
        largura = std::max(largura, t.width());
        alturas_.Set(r, std::max(alturas_[size_t(r)], t.height()));
      }
    larguras_[size_t(ordemColunas_[size_t(c)])] = largura;
  }
  if (virtual_) NotifyOwnerOfRange(CCellRange());
  ResetScrollBars();
  viewport()->update();
}

namespace {
// Shares `livre` among the entries of `tamanhos` from `de` that are not 0:
// equal parts, the remainder a pixel at a time to the first ones.
void Reparte(std::vector<int*>& tamanhos, int livre) {
  std::vector<int*> visiveis;
  for (int* t : tamanhos)
    if (*t > 0) visiveis.push_back(t);
  if (visiveis.empty()) return;
  const int n = int(visiveis.size());
  // Example: 10 pixels over 3 sizes give 3 each and one more to the first; -10 gives -3 each and
  // one less from the first, since integer division truncates toward zero.
  const int parte = livre / n;
  int resto = livre % n;
  for (int* t : visiveis) *t += parte;
  for (int* t : visiveis) {
    if (resto == 0) break;
    if (resto > 0) { ++*t; --resto; }
    else { --*t; ++resto; }
  }
}
}  // namespace

// When fixed columns are excluded they count as used space; the free width, positive or negative,
// is shared among the non-zero columns.
void CTableCtrl::ExpandColumnsToFit(bool incluiFixas) {
  const int de = incluiFixas ? 0 : nFixedCols_;
  int usada = incluiFixas ? 0 : GetFixedColumnWidth();
  std::vector<int*> tamanhos;
  for (int c = de; c < nCols_; ++c) {
    usada += WidthOfColumn(c);
    tamanhos.push_back(&larguras_[size_t(ordemColunas_[size_t(c)])]);
  }
  Reparte(tamanhos, viewport()->width() - usada);
  ResetScrollBars();
  viewport()->update();
}

// Only grows: any free width goes to the last column of non-zero width when the total is narrower
// than the view.
void CTableCtrl::ExpandLastColumn() {
  int ultima = nCols_ - 1;
  while (ultima >= 0 && WidthOfColumn(ultima) == 0) --ultima;
  if (ultima < 0) return;
  const int livre = viewport()->width() - GetVirtualWidth();
  if (livre > 0) larguras_[size_t(ordemColunas_[size_t(ultima)])] += livre;
  ResetScrollBars();
  viewport()->update();
}

void CTableCtrl::ExpandRowsToFit(bool incluiFixas) {
  const int de = incluiFixas ? 0 : nFixedRows_;
  int usada = incluiFixas ? 0 : GetFixedRowHeight();
  // Heights are copied out so Reparte can work on plain ints, then written back into alturas_.
  std::vector<int> alturas;
  std::vector<int*> tamanhos;
  for (int r = de; r < nRows_; ++r) {
    usada += HeightOfRow(r);
    alturas.push_back(HeightOfRow(r));
  }
  for (int& a : alturas) tamanhos.push_back(&a);
  Reparte(tamanhos, viewport()->height() - usada);
  for (int r = de; r < nRows_; ++r) alturas_.Set(r, alturas[size_t(r - de)]);
  ResetScrollBars();
  viewport()->update();
}

void CTableCtrl::ExpandToFit(bool incluiFixas) {
  ExpandColumnsToFit(incluiFixas);
  ExpandRowsToFit(incluiFixas);
  ExpandColumnsToFit(incluiFixas);  // the vertical bar may have gone
}

// Enough default-sized columns and rows to cover the viewport plus one each, with one fixed row
// and column, then stretched to fit: 800 wide with a default width of 80 gives 11 columns.
void CTableCtrl::FillWindow() {
  const CTableDefaultCell* d = padroes_[0].get();
  SetNumberOfColumns(viewport()->width() / std::max(1, d->DefaultWidth()) + 1);
  SetNumberOfRows(viewport()->height() / std::max(1, d->DefaultHeight()) + 1);
  SetNumberOfFixedRows(1);
  SetNumberOfFixedColumns(1);
  ExpandToFit(true);
}

// ---------------------------------------------------------------- column layout

std::vector<int32_t> CTableCtrl::GetColumnLayout() const {
  // The layout buffer is the magic word, the count, then the order, then the widths by storage
  // slot: 2 + 2n words.
  std::vector<int32_t> b;
  b.reserve(size_t(2 + 2 * nCols_));
  b.push_back(MagiaLayout);
  b.push_back(nCols_);
  for (int c = 0; c < nCols_; ++c) b.push_back(ordemColunas_[size_t(c)]);
  for (int c = 0; c < nCols_; ++c) b.push_back(larguras_[size_t(c)]);
  return b;
}

bool CTableCtrl::SetColumnLayout(const std::vector<int32_t>& b) {
  // Refused unless the magic word and column count match and the buffer holds both halves.
  if (b.size() < 2 || b[0] != MagiaLayout || b[1] != nCols_ || b.size() < size_t(2 + 2 * nCols_)) return false;
  std::vector<int> ordem(b.begin() + 2, b.begin() + 2 + nCols_);
  std::vector<int> ordenada = ordem;
  std::sort(ordenada.begin(), ordenada.end());
  // A sorted copy that reads 0..n-1 proves each storage index appears exactly once: {1,1,0} sorts
  // to {0,1,1} and fails.
  for (int c = 0; c < nCols_; ++c)
    if (ordenada[size_t(c)] != c) return false;  // not a permutation
  ordemColunas_ = ordem;
  // Negative widths are raised to 0.
  for (int c = 0; c < nCols_; ++c) larguras_[size_t(c)] = std::max(0, int(b[size_t(2 + nCols_ + c)]));
  InvalidaTopoEsquerdo();
  ResetScrollBars();
  viewport()->update();
  return true;
}
