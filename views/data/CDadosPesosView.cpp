/*
 * Shows and edits a square matrix of weights, one row and one column per record, on a virtual data
 * grid. OnInitialUpdate copies the document's W into the local N_ x N_ matrix w_, and Exibe draws
 * every cell from w_ and the per-row excluido_ flags, so the grid stores no text of its own.
 * Values reach w_ only through the bar's value box (ConfirmaValor, then DefineElemento): in-cell
 * editing is refused and paste is swallowed. Added or deleted rows reshape w_, CalculaW refills it
 * from distances between records, and ArmazenaGrade copies it back into the document and posts
 * refresh commands.
 */
#include "CDadosPesosView.h"
#include "ui/Comandos.h"

#include "CCalculoW.h"
#include "CDadosEditarView.h"
#include "CDadosFrame.h"

#include "model/CTarsolinDoc.h"
#include "model/CabecalhoModelo.h"
#include "model/MatrizesModelo.h"
#include "model/TextoNumero.h"
#include "model/dado.h"
#include "platform/Dialogo.h"
#include "platform/Mensagem.h"
#include "ui/ModeloCorrente.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {
using C = CabecalhoModelo;
constexpr int kCalcularW = ID_CALCULAR_W;
}  // namespace

CDadosPesosView::CDadosPesosView(CTarsolinDoc* doc, CDadosFrame* frame, QWidget* parent)
    : PaginaDados(doc, frame, 1108, parent) {}

void CDadosPesosView::OnInitialUpdate() {
  if (!doc_ || !doc_->GetCabecalho()) return;
  modificado_ = valoresAlterados_ = enterDaBarra_ = false;
  caminho_ = doc_->GetPathName();
  // The stored record count is clamped to 0..MaxRegistrosW, so a negative count gives an empty
  // matrix.
  N_ = std::clamp(Cab().I32(C::OffNumDados), 0, CTarsolinDoc::MaxRegistrosW);
  const bool carregou = doc_->CarregaRegistros();
  if (!carregou) plat::MessageBox(QStringLiteral("Acesso ao arquivo negado !"));
  // One flag per row. When the records could not be loaded every flag stays 0, and every record
  // shows as considered.
  excluido_.assign(std::size_t(N_), 0);
  if (carregou)
    for (int i = 0; i < std::min(N_, doc_->NumDados()); ++i) excluido_[std::size_t(i)] = doc_->GetDados()[i].excluido != 0;
  // A model with no W (or one of another size) shows zeros.
  try {
    const NEWMAT::Matrix& W = doc_->GetW();
    w_.ReSize(N_, N_);
    w_ = 0.0;
    // Only the block both matrices share is copied. For example, N_ = 5 with a 3 x 3 W fills rows
    // and columns 1..3 and leaves the rest at zero.
    const int m = std::min({N_, W.Nrows(), W.Ncols()});
    for (int i = 1; i <= m; ++i)
      for (int j = 1; j <= m; ++j) w_(i, j) = W(i, j);
  } catch (...) {
    // Any throw, such as a failed N x N allocation, leaves the page with no rows before the limit
    // message is shown.
    w_.ReSize(0, 0);
    N_ = 0;
    excluido_.clear();
    CTarsolinDoc::RecusaLimiteW();
  }
  // The records were loaded only to read their exclusion flags, so they are released again here.
  if (carregou && doc_->RegistrosCarregados()) doc_->LiberaRegistros();

  grade_->SetVirtual(true);
  grade_->SetCallbackFunc([this](GridDisplayRequest* p, intptr_t) { return Exibe(p); }, 0);
  // Row 0 holds the headings. Column 0 holds the exclusion mark, column 1 the record number, and
  // grid column c >= 2 shows W's column c - 1.
  PreparaGrade(N_ + 1, N_ + 2);
  grade_->SetHeaderSort(false);
  grade_->SetEditable(false);
  grade_->SetWidthOfColumn(0, Pixels(230));
  grade_->SetWidthOfColumn(1, Pixels(566));
  direcaoEnter_ = 1;
  // The focus starts on W(1,1).
  SelecionaCelula(1, 2);
}

// Builds a zero N x N matrix that keeps the top-left block of w_. Shrinking drops the rows and
// columns beyond N.
void CDadosPesosView::Redimensiona(int N) {
  NEWMAT::Matrix novo(N, N);
  novo = 0.0;
  const int m = std::min({N, w_.Nrows(), w_.Ncols()});
  for (int i = 1; i <= m; ++i)
    for (int j = 1; j <= m; ++j) novo(i, j) = w_(i, j);
  w_ = novo;
}

QString CDadosPesosView::TextoElemento(int i, int j) const {
  if (i < 1 || j < 1 || i > w_.Nrows() || j > w_.Ncols()) return QString();
  const double v = w_(i, j);
  // An exact zero is shown without decimals and any other value with 6.
  return TextoCelula(v, v != 0.0 ? 6 : 0);
}

// The grid calls this back for every cell it draws. A heading in grid column c shows the number c
// - 1, which is W's column index.
bool CDadosPesosView::Exibe(GridDisplayRequest* p) {
  GridItem& it = p->item;
  const int r = it.row, c = it.col;
  if (r == 0) {
    if (c == 1) it.strText = QStringLiteral("Dado");
    else if (c >= 2) {
      it.strText = QString::asprintf("%4d", c - 1);
      it.nFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    }
    return true;
  }
  if (c == 0) {
    // Rows past the end of excluido_ show as not excluded.
    const bool excl = r - 1 < int(excluido_.size()) && excluido_[std::size_t(r - 1)];
    it.strText = excl ? QStringLiteral("*") : QStringLiteral(" ");
  } else if (c == 1) {
    it.strText = QString::asprintf("%4d", r);
    const bool excl = r - 1 < int(excluido_.size()) && excluido_[std::size_t(r - 1)];
    it.crFgClr = excl ? GridColour::FromQt(QPalette().color(QPalette::Disabled, QPalette::WindowText))
                      : GridColour::Sys(GridColour::WindowText);
  } else {
    it.strText = TextoElemento(r, c - 1);
    it.nFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
  }
  return true;
}

// The new rows and columns of w_ are zeros. Each new column copies the width of the column to its
// left, so all of them take the width of the last old column.
void CDadosPesosView::AdicionaLinhas(int quantas) {
  if (quantas <= 0) return;
  N_ += quantas;
  Redimensiona(N_);
  excluido_.resize(std::size_t(N_), 0);
  grade_->SetNumberOfRows(N_ + 1);
  grade_->SetNumberOfColumns(N_ + 2);
  for (int c = N_ + 2 - quantas; c < N_ + 2; ++c) grade_->SetWidthOfColumn(c, grade_->WidthOfColumn(c - 1));
  // Stored with the rows once the data page stores them.
  modificado_ = true;
}

// Removes row k and column k together so W stays square. For example, N_ = 3 and k = 2 keep (1,1),
// (1,3), (3,1) and (3,3) as a 2 x 2 matrix.
void CDadosPesosView::ExcluiLinha(int k) {
  if (k < 1 || k > N_) return;
  NEWMAT::Matrix novo(N_ - 1, N_ - 1);
  for (int i = 1, a = 1; i <= N_; ++i) {
    if (i == k) continue;
    for (int j = 1, b = 1; j <= N_; ++j) {
      if (j == k) continue;
      novo(a, b++) = w_(i, j);
    }
    ++a;
  }
  w_ = novo;
  excluido_.erase(excluido_.begin() + (k - 1));
  --N_;
  grade_->SetNumberOfRows(N_ + 1);
  grade_->SetNumberOfColumns(N_ + 2);
  grade_->viewport()->update();
  MarcaEdicao(true);
}

bool CDadosPesosView::DefineElemento(int i, int j, const QString& texto) {
  // i and j are W's 1-based indices; the grid shows element (i, j) in column j + 1.
  if (i < 1 || j < 1 || i > N_ || j > N_) return false;
  double v = 0.0;
  if (!LeValorDigitado(texto, &v)) return false;
  w_(i, j) = v;
  MarcaEdicao(true);
  grade_->RedrawCell(i, j + 1);
  return true;
}

// The focus column minus one gives W's column. Columns 0 and 1 commit nothing.
void CDadosPesosView::ConfirmaValor() {
  CDadosBar* b = Barra();
  if (!b || Bloqueado() || confirmando_) return;
  const CCellID f = grade_->GetFocusCell();
  if (f.row < 1 || f.col < 2) return;
  const QString texto = b->Valor()->text();
  if (texto == mostrado_) return;  // nothing typed
  const bool ok = DefineElemento(f.row, f.col - 1, texto);
  // The box is rewritten from w_ either way, so a rejected entry shows the old value again before
  // the message appears.
  MostraNaBarra(TextoElemento(f.row, f.col - 1), 18);
  if (!ok) {
    // The message box takes the focus from the value box: that is no second commit.
    confirmando_ = true;
    plat::MessageBox(3072, plat::MB_ICONSTOP);
    confirmando_ = false;
  }
}

// A click on column 0 or 1 shows W(row,1). The label shows the row and grid column zero-padded to
// five digits, e.g. row 3, column 2 gives "00003/00002".
void CDadosPesosView::AtualizaBarra(int row, int col) {
  if (row < 0 || col < 0 || row >= grade_->GetRowCount() || col >= grade_->GetColumnCount()) return;
  linha_ = row;
  coluna_ = col;
  CDadosBar* b = Barra();
  if (!b || row < 1) return;
  const int coluna = col < 2 ? 2 : col;
  MostraNaBarra(TextoElemento(row, coluna - 1), 18);
  b->Considerado()->setChecked(!(row - 1 < int(excluido_.size()) && excluido_[std::size_t(row - 1)]));
  b->Rotulo()->setText(QString::asprintf("%.5d/%.5d", row, coluna));
}



bool CDadosPesosView::ArmazenaGrade() {
  if (!doc_ || !doc_->GetCabecalho() || Bloqueado()) return false;
  if (!doc_->CarregaRegistros()) return false;
  CabecalhoModelo& c = Cab();
  // This flag is cleared before the copy, so it stays cleared even when the copy fails.
  c.SetI32(C::OffEspacialCalculado, 0);
  NEWMAT::Matrix& W = doc_->GetW();
  try {
    W = w_;
  } catch (...) {
    CTarsolinDoc::RecusaLimiteW();
    return false;
  }
  // Edited weights are kept in the file as its stored elements.
  c.SetU8(C::OffSemElementosW, 0);
  // The current model is set to this document before the three refresh commands are posted.
  ModeloCorrente = doc_;
  for (int id : {ID_ATUALIZA_RESULTADOS, ID_AJUSTA_LISTA,
  ID_ATUALIZA_PAINEL_DADOS}) CTarsolinDoc::Servicos().PostaComando(id);
  return true;
}

// The dialog fills a local matrix through CalculaDaGrade. On acceptance w_ keeps its size, is
// zeroed, and receives the top-left block of up to N_ rows of the result.
void CDadosPesosView::CalculaW() {
  if (RecusaBloqueado()) return;
  CCalculoW dlg;
  dlg.documento = doc_;
  NEWMAT::Matrix calculada;
  dlg.matriz = &calculada;
  dlg.calculo = [this](int x, int y, NEWMAT::Matrix& m) { return CalculaDaGrade(x, y, m); };
  if (plat::ExecutaDialogo(dlg) != QDialog::Accepted) return;
  const int m = std::min(N_, calculada.Nrows());
  w_ = 0.0;
  for (int i = 1; i <= m; ++i)
    for (int j = 1; j <= m; ++j) w_(i, j) = calculada(i, j);
  // Without the data page the document loaded its records for the distances.
  if (!dados_ && doc_->RegistrosCarregados() && !modificado_) doc_->LiberaRegistros();
  MarcaEdicao(true);
  grade_->viewport()->update();
}

// x and y are the variables used as each record's coordinates. Values are read for records 0..N_-1
// through dados_->Valor.
bool CDadosPesosView::CalculaDaGrade(int x, int y, NEWMAT::Matrix& destino) {
  // Row i of W is record i: the records as the data page holds them now, its
  // deletions, additions and unsaved values included.
  if (!dados_) return doc_->CalculaMatrizW(destino);
  if (N_ > CTarsolinDoc::MaxRegistrosW) {
    CTarsolinDoc::RecusaLimiteW();
    return false;
  }
  std::vector<double> xs(static_cast<std::size_t>(N_)), ys(static_cast<std::size_t>(N_));
  for (int k = 0; k < N_; ++k) {
    xs[std::size_t(k)] = dados_->Valor(k, x);
    ys[std::size_t(k)] = dados_->Valor(k, y);
  }
  // The wait cursor is switched off again on both the success path and the failure path.
  CTarsolinDoc::Servicos().CursorEspera(true);
  bool ok = true;
  try {
    MatrizDistancias(xs.data(), ys.data(), N_, destino);
  } catch (...) {  // no memory for N x N doubles
    destino.ReSize(0, 0);
    ok = false;
  }
  CTarsolinDoc::Servicos().CursorEspera(false);
  if (!ok) CTarsolinDoc::RecusaLimiteW();
  return ok;
}

bool CDadosPesosView::TemComando(int id) const {
  // Only this page handles the W calculation; every other command goes to the base.
  if (id == kCalcularW) return true;
  return PaginaDados::TemComando(id);
}

bool CDadosPesosView::OnCmdMsg(int id) {
  if (id == kCalcularW) {
    CalculaW();
    return true;
  }
  // The grid's text is W's: copying works, pasting does not.
  if (id == ID_EDIT_PASTE) return true;
  return PaginaDados::OnCmdMsg(id);
}

int CDadosPesosView::OnGridNotify(GridNmHdr& hdr) {
  // Returning -1 refuses in-cell editing, so the bar is the only way to edit.
  if (hdr.code == GVN_BEGINLABELEDIT) return -1;
  return PaginaDados::OnGridNotify(hdr);
}

bool CDadosPesosView::Fecha() { return PaginaDados::Fecha(); }
