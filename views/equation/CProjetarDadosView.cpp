/*
 * The "Projeções" page of the projection window: a grid of the appraisal records, backed by
 * registros_, a copy of the model's records in which the exact values sit behind cells that show
 * them cut to each variable's decimals. The columns are 0 a marker, 1 the record number, 2 to 6
 * the five address texts, then one column per variable and the two mean columns "Valor Médio RL"
 * and "Valor Médio RE". OnGridNotify takes each finished cell edit into registros_, marks the page
 * and the document modified and has the form page show the row again. GravaGrade writes
 * registros_, the row texts and attributes and the column widths into the document.
 * AdicionaRegistro and ExcluiRegistro keep linhas_, registros_, the grid and the form's estimates
 * the same size.
 */
#include "CProjetar.h"
#include "ui/Comandos.h"

#include "ImpressaoJanela.h"

#include "controls/CTableCell.h"
#include "controls/CTableCtrlEx.h"
#include "controls/ImpressaoPagina.h"
#include "controls/LeituraCaixa.h"
#include "model/CabecalhoModelo.h"
#include "model/TextoNumero.h"
#include "model/dadoP.h"
#include "platform/Mensagem.h"
#include "platform/TabelaTextos.h"
#include "platform/Dialogo.h"
#include "views/data/CDadosAdicionar.h"

#include <QTimer>
#include <memory>
#include <cstring>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace {
using C = CabecalhoModelo;
// The edit and save command ids this page answers besides the window's own ids.
constexpr int kColar = ID_EDIT_PASTE, kCopiar = ID_EDIT_COPY, kSalvar = ID_FILE_SAVE;
// Ids into the text table shown through plat::MessageBox and plat::Texto; TxtMaximo gets the row
// limit and TxtExcluir the record number as their argument.
constexpr int TxtUmDado = 3015, TxtExcluir = 3037, TxtMaximo = 3064, TxtAbrirArea = 4002, TxtLerArea = 4001;
// Headers of grid columns 2 to 6, in the order of the texts dadoP::Texto(c) returns.
const char* const kTitulos[] = {"Logradouro", "Complemento", "Bairro", "Municipio", "UF"};

// The primary screen's logical horizontal dots per inch, or 96 when there is no screen.
int Ppi() {
  const QScreen* s = QGuiApplication::primaryScreen();
  return s ? int(s->logicalDotsPerInchX()) : 96;
}
// Twips to pixels at 1440 twips per inch, with integer division: at 96 dpi, 220 twips is
// 220*96/1440 = 14 px.
int Pixels(int twips) { return twips * Ppi() / 1440; }
// The inverse of Pixels, guarded against a zero dpi. A round trip can lose twips: 14 px at 96 dpi
// gives back 210 twips, not 220.
int Twips(int px) { return px * 1440 / std::max(Ppi(), 1); }

}  // namespace

// The third tab (index 2). The filters on the grid and on its viewport let eventFilter see Enter
// presses and right clicks before the grid handles them.
CProjetarDadosView::CProjetarDadosView(CProjetarFrame* frame) : PaginaProjecao(frame, 2) {
  setObjectName(QStringLiteral("1109"));
  grade_ = new CTableCtrlEx(0, 0, 0, 0, this);
  grade_->SetDlgCtrlID(1081);
  grade_->setObjectName(QStringLiteral("1081"));
  grade_->SetOwner(this);
  grade_->SetDocument(frame->Documento());
  grade_->installEventFilter(this);
  grade_->viewport()->installEventFilter(this);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(1, 1, 1, 1);
  l->addWidget(grade_);
}

// A model is locked when its header marks it protected and not unlocked. With no document or no
// header it is not locked.
bool CProjetarDadosView::Bloqueado() const {
  const CabecalhoModelo* c = Documento() ? Documento()->GetCabecalho() : nullptr;
  return c && c->U8(C::OffProtegido) && !c->U8(C::OffDesbloqueado);
}

// Builds V + 8 columns. Variables 0 to V-2 go in columns 7 to V+5, and record values V-1 and V go
// in the two mean columns V+6 and V+7. With V = 4 that gives 12 columns: variables at 7 to 9, RL
// at 10, RE at 11.
void CProjetarDadosView::OnInitialUpdate() {
  CTarsolinDoc* doc = Documento();
  const CabecalhoModelo& cab = *doc->GetCabecalho();
  // Counts from the header are clamped, so a damaged header cannot size the grid past the variable
  // or row limits.
  const int V = std::clamp(cab.NumVariaveis(), 0, C::MaxVariaveis);
  linhas_ = std::clamp(cab.NumDadosP(), 0, MaxLinhasProjecao);
  editada_ = valoresMudaram_ = false;
  grade_->SetCellClass(&CTableCellLimText::classe);
  grade_->EnableDragAndDrop(true);
  grade_->SetPrintAtScreenScale(true);
  grade_->SetTrackFocusCell(false);
  grade_->SetNumberOfColumns(V + 8);
  grade_->SetNumberOfRows(linhas_ + 1);
  grade_->SetNumberOfFixedRows(1);
  grade_->SetNumberOfFixedColumns(2);
  grade_->SetEditable(true);
  // A bold copy of the grid font, for the header row only.
  LOGFONT negrito = grade_->GetGridFont();
  negrito.lfWeight = 700;
  grade_->SetCellText(0, 1, QStringLiteral("Dado"));
  for (int c = 0; c < 5; ++c) grade_->SetCellText(0, c + 2, QString::fromUtf8(kTitulos[c]));
  // A variable that is not enabled shows with "* " before its name.
  for (int v = 0; v < V - 1; ++v)
    grade_->SetCellText(0, v + 7, (cab.Habilitada(v) ? QString() : QStringLiteral("* ")) + cab.NomeVariavel(v));
  grade_->SetCellText(0, V + 6, QStringLiteral("Valor Médio RL"));
  grade_->SetCellText(0, V + 7, QStringLiteral("Valor Médio RE"));
  for (int c = 0; c < V + 8; ++c) grade_->SetCellFont(0, c, &negrito);
  grade_->SetWidthOfColumn(0, Pixels(220));
  // The number column is at least 566 twips, or one and a half times the width of "Dado" plus 8
  // pixels when that is wider.
  grade_->SetWidthOfColumn(1, std::max(Pixels(566), grade_->fontMetrics().horizontalAdvance(QStringLiteral("Dado")) * 3 / 2 + 8));
  for (int c = 0; c < 5; ++c)
    grade_->SetWidthOfColumn(c + 2, std::max(5, Pixels(cab.I32(C::OffLargurasFixasAvaliacao + 4 * std::size_t(c)))));
  for (int v = 0; v <= V; ++v)
    grade_->SetWidthOfColumn(v + 7, std::max(5, Pixels(cab.I32(C::OffLargurasAvaliacao + 4 * std::size_t(v)))));
  // Widths never stored (a new model) would hide the columns.
  for (int c = 2; c < V + 8; ++c)
    if (grade_->WidthOfColumn(c) <= 5) grade_->SetWidthOfColumn(c, c < 7 ? 120 : 90);
  // The mean columns are always at least 110 px wide, whatever was stored.
  for (int c = V + 6; c < V + 8; ++c) grade_->SetWidthOfColumn(c, std::max(grade_->WidthOfColumn(c), 110));

  // When the file holds no records, the method skips loading and asks at once how many rows to
  // add.
  if (linhas_ >= 1) {
    CargaRegistros carga(*doc);
    if (!carga.Ok()) {
      // When loading fails, the method returns before moving the focus, and the grid has its rows
      // but no record texts.
      plat::MessageBox(QStringLiteral("Acesso ao arquivo negado !"), QString(), plat::MB_ICONEXCLAMATION);
      return;
    }
    PreencheGrade();
  } else {
    // The new rows are stored into records this view loads and keeps until the model is saved.
    AdicionaRegistros();
  }
  // The focus starts on the first data row, at the first address column.
  grade_->MoveFocusCell(1, 2);
  grade_->setFocus();
}

// Copies the first M records, where M is the smaller of linhas_ and the document's count, then
// pads registros_ with empty records up to linhas_. Rows past M get only their number.
void CProjetarDadosView::PreencheGrade() {
  CTarsolinDoc* doc = Documento();
  const CabecalhoModelo& cab = *doc->GetCabecalho();
  const int V = std::clamp(cab.NumVariaveis(), 0, C::MaxVariaveis);
  const dadoP* dados = doc->GetDadosP();
  const int M = std::min(linhas_, doc->NumDadosP());
  registros_.assign(dados, dados + M);
  registros_.resize(std::size_t(linhas_), dadoP{});
  // Redraw stays off while the cells are filled, and is turned back on at the end.
  grade_->AllowRedraw(false);
  const LOGFONT base = grade_->GetGridFont();
  // A colour of 0 means the record has no colour of its own, so none is set. A cell gets its own
  // font only when it is bold, italic or underlined.
  auto atributos = [&](int linha, int col, int32_t cor, bool n, bool i, bool s) {
    if (cor) grade_->SetCellTextColour(linha, col, COLORREF(cor));
    if (n || i || s) {
      LOGFONT f = base;
      f.lfWeight = n ? 700 : 400;
      f.lfItalic = i;
      f.lfUnderline = s;
      grade_->SetCellFont(linha, col, &f);
    }
  };
  for (int i = 0; i < M; ++i) {
    const dadoP& d = dados[i];
    const int r = i + 1;
    grade_->SetCellText(r, 0, QStringLiteral(" "));
    // Column 1 holds the record number, right-aligned in 4 places (row 7 shows "   7").
    // RegistroDaLinha reads this text back to find the row's record.
    grade_->SetCellText(r, 1, QStringLiteral("%1").arg(r, 4));
    for (int c = 0; c < 5; ++c) {
      grade_->SetCellText(r, c + 2, d.Texto(c));
      atributos(r, c + 2, d.fixas[c].corTexto, d.fixas[c].negrito, d.fixas[c].italico, d.fixas[c].sublinhado);
    }
    for (int j = 0; j <= V; ++j) {
      // Both mean columns use the decimals of variable V-1: with V = 4, j = 4 uses
      // CasasDecimais(3).
      grade_->SetCellText(r, j + 7, FormataNumero(d.valor[j], cab.CasasDecimais(std::min(j, V - 1))));
      grade_->SetCellFormat(r, j + 7, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
      atributos(r, j + 7, d.corTexto[j], d.negrito[j], d.italico[j], d.sublinhado[j]);
    }
  }
  for (int r = M + 1; r <= linhas_; ++r) grade_->SetCellText(r, 1, QStringLiteral("%1").arg(r, 4));
  grade_->AllowRedraw(true);
}

// Returns false when nothing was edited or when the document cannot load or resize its records.
// Records loaded here stay loaded, with the edits, until the model is saved.
bool CProjetarDadosView::GravaGrade() {
  if (!editada_) return false;
  CTarsolinDoc* doc = Documento();
  // Loaded here, the records stay loaded with the edits until the model is saved.
  if (!doc->RegistrosCarregados() && !doc->CarregaRegistros()) return false;
  CabecalhoModelo& cab = *doc->GetCabecalho();
  const int V = std::clamp(cab.NumVariaveis(), 0, C::MaxVariaveis);
  // The document's record array is resized to the grid's row count before anything is written into
  // it.
  if (doc->NumDadosP() != linhas_ && !doc->RecriaDadosP(linhas_)) return false;
  dadoP* dados = doc->GetDadosP();
  // Widths are stored back in twips, at the same offsets OnInitialUpdate reads them from.
  for (int j = 0; j <= V; ++j) cab.SetI32(C::OffLargurasAvaliacao + 4 * std::size_t(j), Twips(grade_->WidthOfColumn(j + 7)));
  for (int c = 0; c < 5; ++c) cab.SetI32(C::OffLargurasFixasAvaliacao + 4 * std::size_t(c), Twips(grade_->WidthOfColumn(c + 2)));
  // Stores the form's current row, clamped to the last row.
  cab.SetI32(C::OffLinhaProjecao, std::min(linhas_ - 1, frame_->Form()->LinhaAtual()));
  for (int l = 1; l <= linhas_; ++l) {
    const int i = RegistroDaLinha(l);
    if (i < 0) continue;
    // The record as the window holds it (its exact values among it), with
    // the texts and attributes of its row.
    dadoP& d = dados[i];
    d = registros_[std::size_t(i)];
    // The default colour is stored as 0, which PreencheGrade reads as "none". A cell without its
    // own font leaves the record's bold, italic and underline flags as they were.
    auto atributos = [&](int col, int32_t& cor, uint8_t& n, uint8_t& it, uint8_t& s) {
      const COLORREF c = grade_->GetCellTextColour(l, col);
      cor = c == GridColour::Default ? 0 : int32_t(c);
      if (const LOGFONT* f = grade_->GetCellFont(l, col)) {
        n = f->lfWeight >= 700;
        it = f->lfItalic;
        s = f->lfUnderline;
      }
    };
    for (int c = 0; c < 5; ++c) {
      d.SetTexto(c, grade_->GetCellText(l, c + 2));
      atributos(c + 2, d.fixas[c].corTexto, d.fixas[c].negrito, d.fixas[c].italico, d.fixas[c].sublinhado);
    }
    // Only variables 0 to V-2 take attributes from the grid; the two mean columns keep what the
    // record held.
    for (int v = 0; v < V - 1; ++v) atributos(v + 7, d.corTexto[v], d.negrito[v], d.italico[v], d.sublinhado[v]);
    // The written record is copied back, so registros_ and the document agree after a save.
    registros_[std::size_t(i)] = d;
  }
  return true;
}

// Row 3 labelled "   3" gives record 2. A row out of range, a number that does not parse, or a
// number past registros_ gives -1.
int CProjetarDadosView::RegistroDaLinha(int linha) const {
  if (linha < 1 || linha > linhas_) return -1;
  bool ok = false;
  const int i = grade_->GetCellText(linha, 1).trimmed().toInt(&ok) - 1;
  return ok && i >= 0 && i < int(registros_.size()) ? i : -1;
}

const dadoP* CProjetarDadosView::Registro(int linha) const {
  const int i = RegistroDaLinha(linha);
  return i >= 0 ? &registros_[std::size_t(i)] : nullptr;
}

// Gives 0.0 when the row has no record or v is out of range.
double CProjetarDadosView::Valor(int linha, int v) const {
  const dadoP* d = Registro(linha);
  return d && v >= 0 && v < dadoP::NumColunas ? d->valor[v] : 0.0;
}

void CProjetarDadosView::DefineValor(int linha, int v, double x) {
  const int i = RegistroDaLinha(linha);
  if (i < 0 || v < 0 || v >= dadoP::NumColunas) return;
  registros_[std::size_t(i)].valor[v] = x;
  const CabecalhoModelo& cab = *Documento()->GetCabecalho();
  // The cell shows the value cut to the variable's decimals, while registros_ keeps the full
  // value.
  grade_->SetCellText(linha, v + 7, FormataNumero(x, cab.CasasDecimais(v)));
  grade_->RedrawCell(linha, v + 7);
  MarcaEditada();
}

void CProjetarDadosView::MarcaEditada() {
  editada_ = true;
  // Setting the document's modified flag is what makes a save or close ask the user.
  if (Documento()) Documento()->SetModifiedFlag(true);
}

// A locked model or a grid at the row limit refuses the row with a message. With grava false
// nothing is saved and the form is not told, so the caller can do both once for a batch.
bool CProjetarDadosView::AdicionaRegistro(bool grava) {
  if (Bloqueado()) {
    plat::MessageBox(3080, plat::MB_ICONEXCLAMATION);
    return false;
  }
  if (linhas_ >= MaxLinhasProjecao) {
    plat::MessageBox(plat::Texto(TxtMaximo).arg(MaxLinhasProjecao), QString(),
                     plat::MB_ICONSTOP);
    return false;
  }
  const CabecalhoModelo& cab = *Documento()->GetCabecalho();
  const int V = std::clamp(cab.NumVariaveis(), 0, C::MaxVariaveis);
  const int r = grade_->AddRow(QStringLiteral(" "));
  ++linhas_;
  registros_.resize(std::size_t(linhas_), dadoP{});
  // The new row's number equals linhas_ after the increment, so its column 1 points at the record
  // just appended to registros_.
  grade_->SetCellText(r, 1, QStringLiteral("%1").arg(linhas_, 4));
  for (int j = 0; j <= V; ++j) {
    grade_->SetCellText(r, j + 7, FormataNumero(0.0, cab.CasasDecimais(std::min(j, V - 1))));
    grade_->SetCellFormat(r, j + 7, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  }
  grade_->MoveFocusCell(r, 2);
  grade_->EnsureVisible(r, 2);
  // valoresMudaram_ makes the next projection command reload the form's values.
  valoresMudaram_ = true;
  MarcaEditada();
  // The form's estimate array follows the row count.
  frame_->Form()->RedimensionaEstimativas(linhas_);
  if (!grava) return true;
  const bool gravou = GravaGrade();
  // Passes the row count from before this row was added.
  RegistrosAdicionados(linhas_ - 1);
  return gravou;
}

// Tells the form about rows added to a grid that held `antes` rows. A form not yet built returns
// here, since it reads the rows when it is built.
void CProjetarDadosView::RegistrosAdicionados(int antes) {
  CProjetarFormView* form = frame_->Form();
  if (!form->Iniciada()) return;  // the form reads the rows when it is built
  // The form counts the new rows; a grid that had none shows its first.
  if (antes < 1) {
    form->DefineLinhaAtual(0);
    form->MostraRegistro(true);
  } else {
    form->AtualizaLegenda();
  }
}

void CProjetarDadosView::AdicionaRegistros() {
  CDadosAdicionar dlg(this);
  // The dialog starts with the room left under the limit, and on OK holds the count to add.
  dlg.m_nNumero = MaxLinhasProjecao - linhas_;
  if (plat::ExecutaDialogo(dlg) != QDialog::Accepted) return;
  grade_->AllowRedraw(false);
  const int antes = linhas_;
  int adicionadas = 0;
  // adicionadas grows only after a row is added, so a refusal leaves it at the count added. From
  // 9998 rows, asking for 5 adds 2, and the third call stops at the limit.
  for (int i = 0; i < dlg.m_nNumero; ++i, ++adicionadas)
    if (!AdicionaRegistro(false)) break;
  // Stored once for the whole batch.
  if (adicionadas) {
    GravaGrade();
    RegistrosAdicionados(antes);
  }
  grade_->AllowRedraw(true);
}

// A locked model and the last remaining row are refused with a message; the grid always keeps at
// least one row.
void CProjetarDadosView::ExcluiRegistro() {
  if (Bloqueado()) {
    plat::MessageBox(3080, plat::MB_ICONEXCLAMATION);
    return;
  }
  if (linhas_ <= 1) {
    plat::MessageBox(TxtUmDado, plat::MB_ICONEXCLAMATION);
    return;
  }
  const CCellID foco = grade_->GetFocusCell();
  if (!foco.IsValid() || foco.row < 1) return;
  // d is the focused row's record number (1-based), not its grid row.
  const int d = grade_->GetCellText(foco.row, 1).trimmed().toInt();
  if (plat::MessageBox(plat::Texto(TxtExcluir).arg(QStringLiteral("%1").arg(d, 4)), QString(),
                       plat::MB_YESNO | plat::MB_ICONQUESTION) != plat::IDYES)
    return;
  CProjetarFormView* form = frame_->Form();
  // The form keeps showing the row it showed; when that row is the one that
  // goes, the row before it (the first row stays the first).
  if (form->LinhaAtual() >= d - 1) form->DefineLinhaAtual(std::max(0, form->LinhaAtual() - 1));
  grade_->RemoveRow(foco.row);
  // The record leaves registros_ at index d - 1.
  if (d >= 1 && d <= int(registros_.size())) registros_.erase(registros_.begin() + (d - 1));
  --linhas_;
  // Labels above d drop by one, so column 1 again numbers 1 to linhas_ and matches the indices of
  // registros_.
  for (int r = 1; r <= linhas_; ++r) {
    const int n = grade_->GetCellText(r, 1).trimmed().toInt();
    if (n > d) grade_->SetCellText(r, 1, QStringLiteral("%1").arg(n - 1, 4));
  }
  grade_->setFocus();
  MarcaEditada();
  grade_->viewport()->update();
  form->RedimensionaEstimativas(linhas_);
  // The form row is clamped to the new row count before the save and the reload.
  form->DefineLinhaAtual(std::min(form->LinhaAtual(), linhas_ - 1));
  GravaGrade();
  form->MostraRegistro(true);
}

void CProjetarDadosView::ColaTexto() {
  grade_->setFocus();
  const QMimeData* m = QApplication::clipboard()->mimeData();
  if (!m) {
    plat::MessageBox(TxtAbrirArea, plat::MB_ICONEXCLAMATION);
    return;
  }
  if (!m->hasText()) {
    plat::MessageBox(TxtLerArea, plat::MB_ICONEXCLAMATION);
    return;
  }
  const CCellID foco = grade_->GetFocusCell();
  if (!foco.IsValid()) return;
  if (Bloqueado()) {
    plat::MessageBox(3080, plat::MB_ICONEXCLAMATION);
    return;
  }
  // Cell by cell as typing is: every field is read, and checked, by the cell's rule.
  grade_->PasteTextAt(foco.row, foco.col, m, true);
  grade_->viewport()->update();
}

void CProjetarDadosView::OnGridBatchEnd(CTableCtrl*, GridBatch tipo) {
  // std::exchange reads the count and resets it to zero for the next batch; a batch with no
  // refusals shows nothing.
  if (const int n = std::exchange(recusadasLote_, 0)) AvisaCelulasRecusadas(n, tipo);
}

int CProjetarDadosView::OnGridNotify(GridNmHdr& hdr) {
  const auto& nm = reinterpret_cast<NM_GRIDVIEW&>(hdr);
  CTarsolinDoc* doc = Documento();
  if (!doc || !doc->GetCabecalho()) return 0;
  const CabecalhoModelo& cab = *doc->GetCabecalho();
  const int V = std::clamp(cab.NumVariaveis(), 0, C::MaxVariaveis);
  if (hdr.code == GVN_BEGINLABELEDIT) {
    // Only columns 2 to V+5 can be edited, which leaves out the marker, the number and the two
    // mean columns. A locked model refuses every edit, and -1 is the refusal.
    if (nm.iColumn > V + 5 || nm.iColumn < 2 || Bloqueado()) return -1;
    if (auto* c = dynamic_cast<CTableCellLimText*>(grade_->CellAt(nm.iRow, nm.iColumn)))
      c->SetMaxLength(nm.iColumn <= 6 ? dadoP::LimiteTexto[nm.iColumn - 2] : 18);
    return 0;
  }
  if (hdr.code != GVN_ENDLABELEDIT) return 0;
  const int row = nm.iRow, col = nm.iColumn;
  if (col >= 7) {
    double x = 0.0;
    const int k = RegistroDaLinha(row);
    // A row without a record, a mean column, or text that does not convert refuses the edit, so
    // the cell keeps its value.
    if (k < 0 || col > V + 5 || !ConverteStringNumero(grade_->GetCellText(row, col), &x)) {
      // A paste says it once, when it ends; the cell keeps its value.
      if (grade_->CurrentBatch() != GridBatch::None) ++recusadasLote_;
      else AvisaNumeroInvalido();
      return -1;
    }
    // The full value goes into the record, and the cell is rewritten cut to the variable's
    // decimals.
    registros_[std::size_t(k)].valor[col - 7] = x;
    grade_->SetCellText(row, col, FormataNumero(x, cab.CasasDecimais(col - 7)));
    // A changed value clears the form's projected result.
    frame_->Form()->Calculo().LimpaProjetado();
    valoresMudaram_ = true;
    // A paste leaves the form on the row it shows; a typed value shows its row.
    if (grade_->CurrentBatch() == GridBatch::None) {
      frame_->Form()->DefineLinhaAtual(row - 1);
      // Deferred with a zero timer so the form reloads after the grid has finished the edit.
      QTimer::singleShot(0, this, [this] { frame_->Form()->MostraRegistro(true); });
    }
  } else {
    const QString t = grade_->GetCellText(row, col);
    // Columns 0 and 1 get limit 0, which leaves their text uncut.
    const int limite = col <= 6 && col >= 2 ? dadoP::LimiteTexto[col - 2] : 0;
    if (limite > 0 && t.size() > limite) grade_->SetCellText(row, col, t.left(limite));
    if (grade_->CurrentBatch() == GridBatch::None)
      QTimer::singleShot(0, this, [this] { frame_->Form()->MostraRegistro(true); });
  }
  // Reached only by accepted edits, because refused ones have already returned -1.
  MarcaEditada();
  return 0;
}

bool CProjetarDadosView::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    const CCellID foco = grade_->GetFocusCell();
    // Enter outside an edit moves through the grid. At the last column of the last row it adds a
    // row, at the end of any other row it goes to column 2 of the next row, and otherwise it moves
    // right. The key is consumed in every case.
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !grade_->IsCellEditing(foco.row, foco.col)) {
      if (foco.row == linhas_ && foco.col == grade_->GetColumnCount() - 1) AdicionaRegistro();
      else if (foco.col < grade_->GetColumnCount() - 1) grade_->MoveFocusCell(foco.row, foco.col + 1);
      else if (foco.row < linhas_) grade_->MoveFocusCell(foco.row + 1, 2);
      return true;
    }
  } else if (e->type() == QEvent::MouseButtonRelease && o == grade_->viewport() &&
             static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
    QMenu menu(this);
    menu.addAction(QStringLiteral("Copiar"), this, [this] { grade_->OnEditCopy(); });
    QAction* colar = menu.addAction(QStringLiteral("Colar"), this, [this] { ColaTexto(); });
    // "Colar" is enabled only when the clipboard holds text.
    colar->setEnabled(QApplication::clipboard()->mimeData() && QApplication::clipboard()->mimeData()->hasText());
    menu.addSeparator();
    menu.addAction(QStringLiteral("Adicionar"), this, [this] { AdicionaRegistro(); });
    menu.addAction(QStringLiteral("Excluir ..."), this, [this] { ExcluiRegistro(); });
    menu.addAction(QStringLiteral("Salvar"), this, [this] { Comando(kSalvar); });
    menu.addSeparator();
    menu.exec(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
    return true;
  }
  return QWidget::eventFilter(o, e);
}

bool CProjetarDadosView::TemComandoProprio(int id) const {
  switch (id) {
    // The commands this page handles itself rather than through PaginaProjecao.
    case CmdProjAdicionarVarios: case CmdProjAdicionar: case CmdProjExcluir: case kColar: case kCopiar: case kSalvar:
      return true;
    default: return false;
  }
}

bool CProjetarDadosView::OnUpdateCmd(int id, EstadoComando& estado) {
  if (id == CmdProjAdicionarVarios || id == CmdProjAdicionar) {
    // Adding is enabled only below the row limit.
    estado.habilitado = linhas_ < MaxLinhasProjecao;
    return true;
  }
  if (id == kColar) {
    estado.habilitado = QApplication::clipboard()->mimeData() && QApplication::clipboard()->mimeData()->hasText();
    return true;
  }
  return PaginaProjecao::OnUpdateCmd(id, estado);
}

bool CProjetarDadosView::Comando(int id) {
  switch (id) {
    case CmdProjetarValores:
      // The form reloads its values only when they changed since the last projection. The page
      // stays marked edited, so closing still asks when the document is modified.
      frame_->Form()->MostraRegistro(valoresMudaram_);
      valoresMudaram_ = false;
      editada_ = true;
      return true;
    case CmdProjAdicionarVarios: AdicionaRegistros(); return true;
    case CmdProjAdicionar: AdicionaRegistro(); return true;
    case CmdProjExcluir: ExcluiRegistro(); return true;
    case kColar: ColaTexto(); return true;
    case kCopiar: grade_->OnEditCopy(); return true;
    case kSalvar:
      // editada_ is cleared only when the save succeeds.
      if (Documento() && Documento()->OnSaveDocument(Documento()->GetPathName())) editada_ = false;
      return true;
    default: return false;
  }
}

bool CProjetarDadosView::PodeFechar() {
  CTarsolinDoc* doc = Documento();
  // Nothing is asked when there is no document, nothing was edited, or the document is unmodified.
  if (!doc || !editada_ || !doc->IsModified()) return true;
  // The grid is written into the document first, so a "Yes" saves what the grid shows.
  GravaGrade();
  const int r = plat::MessageBox(plat::Texto(21001).arg(doc->GetTitle()), QString(),
                                 plat::MB_YESNOCANCEL | plat::MB_ICONEXCLAMATION);
  // Cancel, or a save that fails, keeps the window open.
  if (r == plat::IDCANCEL) return false;
  if (r == plat::IDYES) {
    if (!doc->DoSave(doc->GetPathName(), false)) return false;
  } else {
    // The edits are dropped: the records and header as the file holds them.
    if (doc->RegistrosCarregados()) doc->LiberaRegistros();
    doc->RelerCabecalho();
    doc->SetModifiedFlag(false);
  }
  editada_ = false;
  doc->UpdateAllViews(nullptr, 3);
  return true;
}

// The printout as three steps that share the grid and the document captured here: prepare, each
// page, end.
TrabalhoImpressao CProjetarDadosView::Trabalho() {
  TrabalhoImpressao t;
  CTableCtrlEx* g = grade_;
  t.prepara = [g, doc = Documento()](QPainter& p, CPrintInfo& info) {
    // The model's margins; the rest of the grid's print layout stays.
    if (doc && doc->GetCabecalho()) {
      const CabecalhoModelo& c = *doc->GetCabecalho();
      int layout[7];
      g->GetPrintLayout(layout);
      // Layout entries 2 to 5 become the model's four stored margins, and entries 0, 1 and 6 keep
      // the grid's values.
      g->SetPrintLayout(layout[0], layout[1], c.I32(C::OffMargens), c.I32(C::OffMargens + 4), c.I32(C::OffMargens + 8),
                        c.I32(C::OffMargens + 12), layout[6]);
    }
    g->BeginPrinting(&p, &info);
    // The page count is never less than 1.
    return std::max(1, info.GetMaxPage());
  };
  t.pagina = [g, doc = Documento()](QPainter& p, CPrintInfo& info) {
    // The model's margins are drawn only in a preview.
    if (info.m_bPreview) DesenhaMargens(doc, &p);
    g->PrintPage(&p, &info);
  };
  t.fim = [g](QPainter& p, CPrintInfo& info) { g->EndPrinting(&p, &info); };
  return t;
}
