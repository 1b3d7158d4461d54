/*
 * Serves as the base for data pages that show records in a CTableCtrlEx grid filling the widget,
 * and keeps each record's exact numeric values in valores_, stored row-major with nValores_ per
 * record. Subclasses fill the grid with ComecaPreenchimento, TitulosVariaveis and then
 * TerminaPreenchimento, map grid columns to variables through VariavelDaColuna, and write back
 * through ArmazenaGrade. Typed text, from the bar's value box or an in-cell edit, goes through
 * ArmazenaDigitado into both valores_ and the cell's text. MarcaEdicao records whether values
 * changed so that Fecha can post a recalculation. When maxRegistros_ > 0, rows are linked to
 * records by the number in column 1, so sorting the rows keeps each record's values attached.
 */
#include "PaginaDados.h"
#include "ui/Comandos.h"

#include "CClassificar.h"
#include "CDadosAdicionar.h"
#include "CDadosFrame.h"

#include "controls/CTableCell.h"
#include "model/CTarsolinDoc.h"
#include "model/CabecalhoModelo.h"
#include "model/TextoNumero.h"
#include "platform/Dialogo.h"
#include "platform/Mensagem.h"
#include "platform/TabelaTextos.h"
#include "controls/LeituraCaixa.h"
#include "ui/ComparadoresValor.h"
#include "ui/ImpressaoGrade.h"
#include "ui/MascaraFormato.h"
#include "ui/ModulosCalculo.h"
#include "ui/RoteadorComandos.h"
#include "ui/EncaminhamentoModelo.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QTextCharFormat>
#include <cmath>
#include <utility>

namespace {
using C = CabecalhoModelo;

constexpr int kSalvar = ID_FILE_SAVE, kCopiar = ID_EDIT_COPY, kColar = ID_EDIT_PASTE,
kVisualizar = ID_FILE_PRINT_PREVIEW, kImprimir = ID_FILE_PRINT;
constexpr int kNegrito = ID_NEGRITO, kItalico = ID_ITALICO, kSublinhado = ID_SUBLINHADO, kCorTexto = ID_COR_TEXTO,
kCorFundo = ID_COR_FUNDO;

// Value cells by the signed exact values behind them, not by their texts,
// which are cut to the variable's decimals.
int ComparaValorCelulas(const CTableCellBase* a, const CTableCellBase* b, intptr_t) {
  // A mismatch is impossible to miss here: both sides go through ValorDaCelula, which prefers the
  // exact value prepared for the sort.
  const double x = PaginaDados::ValorDaCelula(a), y = PaginaDados::ValorDaCelula(b);
  return x < y ? -1 : (x > y ? 1 : 0);
}

}  // namespace

PaginaDados::PaginaDados(CTarsolinDoc* doc, CDadosFrame* frame, int id, QWidget* parent, int maxRegistros,
                         bool registrosDoCalculo)
    : QWidget(parent), doc_(doc), frame_(frame), maxRegistros_(maxRegistros), registrosDoCalculo_(registrosDoCalculo) {
  // The page is named by its id number and the grid by 1081, presumably so that findChild lookups
  // by that number can reach them.
  setObjectName(QString::number(id));
  grade_ = new CTableCtrlEx(0, 0, 0, 0, this);
  grade_->SetDlgCtrlID(1081);
  grade_->setObjectName(QStringLiteral("1081"));
  grade_->SetOwner(this);
  grade_->SetDocument(doc);
  vista_ = grade_->viewport();
  // Both the grid and its viewport are filtered: keys arrive at the grid and mouse presses at the
  // viewport.
  grade_->installEventFilter(this);
  vista_->installEventFilter(this);
  // Resolutions are kept at 1 or more, so Twips never divides by zero.
  ppiX_ = std::max(1, logicalDpiX());
  ppiY_ = std::max(1, logicalDpiY());
  if (doc_) {
    caminho_ = doc_->GetPathName();
    connect(doc_, &plat::Documento::documentUpdated, this, [this](QObject*, int hint) {
      if (frame_ && frame_->PaginaAtiva() == this) HabilitaBarra();
      // An update with hint 4 stores the grid, but only if it has unsaved edits.
      if (hint == 4 && modificado_) ArmazenaGrade();
    });
  }
}

PaginaDados::~PaginaDados() {
  // The grid goes first: it must not notify a page that is half destroyed,
  // nor send its last events through the page's filter while it is destroyed.
  grade_->removeEventFilter(this);
  vista_->removeEventFilter(this);
  CTableCtrlEx* g = grade_;
  // Setting grade_ to null before the delete makes eventFilter ignore any event still delivered
  // during it.
  grade_ = nullptr;
  vista_ = nullptr;
  delete g;
}

CabecalhoModelo& PaginaDados::Cab() const { return *doc_->GetCabecalho(); }
CDadosBar* PaginaDados::Barra() const { return frame_ ? frame_->Barra() : nullptr; }
// Uses 1440 twips per inch. At 96 dpi, 566 twips gives 566 * 96 / 1440 = 37 px after truncation.
int PaginaDados::Pixels(int twips) const { return twips * ppiX_ / 1440; }
int PaginaDados::Twips(int pixels) const { return pixels * 1440 / std::max(1, ppiX_); }

void PaginaDados::GuardaLargura(std::size_t offset, int col) {
  CabecalhoModelo& c = Cab();
  const int largura = grade_->WidthOfColumn(col);
  // Writes only when the width really changed. A stored 566 twips reads back as 37 px at 96 dpi,
  // so it is not overwritten with 555, the value 37 px converts to.
  if (largura != Pixels(c.I32(offset))) c.SetI32(offset, Twips(largura));
}

int PaginaDados::LarguraColunaDado() const {
  QFont negrito = GridFont(*grade_->GetDefaultCell(true, true)->FontData());
  negrito.setBold(true);
  // The column is at least 566 twips wide, or as wide as the bold heading "Dado" plus 12 px if
  // that is wider.
  return std::max(Pixels(566), QFontMetrics(negrito).horizontalAdvance(QStringLiteral("Dado")) + 12);
}

// A page with no document or no header counts as unlocked.
bool PaginaDados::Bloqueado() const { return doc_ && doc_->GetCabecalho() && drivers::Bloqueado(Cab()); }

bool PaginaDados::RecusaBloqueado() {
  if (!Bloqueado()) return false;
  plat::MessageBox(3080, plat::MB_ICONEXCLAMATION);
  return true;
}

// Returns the 1-based record number of the row at linha_, or 0 when the delete is refused. That
// happens when the page is locked, only one row is left (message 3015), linha_ is out of range,
// the row names no valid record, or the answer is not Yes.
int PaginaDados::ConfirmaExclusao(int linhas) {
  if (RecusaBloqueado()) return 0;
  if (linhas <= 1) {
    plat::MessageBox(3015, plat::MB_ICONEXCLAMATION);
    return 0;
  }
  if (linha_ < 1 || linha_ > linhas) return 0;
  const int k = RegistroDaLinha(linha_) + 1;
  if (k < 1) return 0;
  if (plat::MessageBox(plat::Texto(3037).replace(QStringLiteral("%1"), Numero(k)), QString(),
                       plat::MB_YESNO | plat::MB_ICONQUESTION) != plat::IDYES)
    return 0;
  return k;
}

// Compares record numbers, not row positions, because the rows may be sorted. For example, after
// record 3 of 1..5 is deleted, the remaining rows 1, 2, 4 and 5 become 1, 2, 3 and 4.
void PaginaDados::RenumeraApos(int linhas, int k) {
  for (int r = 1; r <= linhas; ++r) {
    bool ok = false;
    const int j = grade_->GetCellText(r, 1).trimmed().toInt(&ok);
    if (ok && j > k) grade_->SetCellText(r, 1, Numero(j - 1));
  }
}

void PaginaDados::AvisaLimiteLinhas(int maximo) {
  plat::MessageBox(plat::Texto(3064).replace(QStringLiteral("%1"), QString::number(maximo)), QString(),
                   plat::MB_ICONSTOP);
}

GridCompareFunc PaginaDados::Comparador(int col) const {
  return VariavelDaColuna(col) >= 0 ? &ComparaValorCelulas : &CTableCtrl::CompareCellText;
}

// Uses the exact value from the owning page's valoresOrdem_ when PreparaOrdem added this cell;
// otherwise the shown text is parsed back.
double PaginaDados::ValorDaCelula(const CTableCellBase* c) {
  if (!c) return 0.0;
  if (const CTableCtrl* g = c->OwnerGrid())
    if (const auto* p = dynamic_cast<const PaginaDados*>(g->GetOwner())) {
      const auto it = p->valoresOrdem_.find(c);
      if (it != p->valoresOrdem_.end()) return it->second;
    }
  return ValorMostrado(c->Text());
}

// Maps each cell of the column to its record's exact value. The key is the cell pointer, so each
// value follows its row while the sort moves the rows. A column that is not a value column leaves
// the map empty.
void PaginaDados::PreparaOrdem(int col) {
  valoresOrdem_.clear();
  const int v = VariavelDaColuna(col);
  if (v < 0) return;
  const int linhas = grade_->GetRowCount();
  valoresOrdem_.reserve(std::size_t(std::max(0, linhas - 1)));
  for (int r = 1; r < linhas; ++r) {
    const int k = RegistroDaLinha(r);
    if (const CTableCellBase* c = grade_->CellAt(r, col); c && k >= 0) valoresOrdem_.emplace(c, Valor(k, v));
  }
}

void PaginaDados::OrdenaColuna(int col, bool ascendente) {
  PreparaOrdem(col);
  grade_->SortRowsByColumn(Comparador(col), col, ascendente);
  // The map is cleared after the sort so that no cell pointer outlives it.
  valoresOrdem_.clear();
}

int PaginaDados::Decimais(int col) const {
  const int v = VariavelDaColuna(col);
  // Each variable's decimals sit 4 bytes apart from OffCasasDecimais and are clamped to 0..11. A
  // column that is not a value column gets 0.
  return v < 0 ? 0 : std::clamp(Cab().I32(C::OffCasasDecimais + 4 * std::size_t(v)), 0, 11);
}

// A colour of 0 means the default and is not applied. The font is touched only if some flag is
// set: bold is only ever turned on, but italic and underline are both written from their flags.
void PaginaDados::AplicaAtributos(int row, int col, int32_t texto, int32_t fundo, uint8_t negrito, uint8_t italico,
                                  uint8_t sublinhado) {
  if (texto != 0) grade_->SetCellTextColour(row, col, COLORREF(texto));
  if (fundo != 0) grade_->SetCellBackColour(row, col, COLORREF(fundo));
  if (negrito || italico || sublinhado) {
    LOGFONT lf = *grade_->GetCellFont(row, col);
    if (negrito) lf.lfWeight = 700;
    lf.lfItalic = italico ? 1 : 0;
    lf.lfUnderline = sublinhado ? 1 : 0;
    grade_->SetCellFont(row, col, &lf);
  }
}

void PaginaDados::LeAtributos(int row, int col, int32_t& texto, int32_t& fundo, uint8_t& negrito, uint8_t& italico,
                              uint8_t& sublinhado) const {
  const LOGFONT* lf = grade_->GetCellFont(row, col);
  // Only a weight of exactly 700 counts as bold, which matches the weight AplicaAtributos and
  // Formata set.
  negrito = lf && lf->lfWeight == 700;
  italico = lf && lf->lfItalic != 0;
  sublinhado = lf && lf->lfUnderline != 0;
  // A cell without a colour of its own stores 0, the records' "default".
  const auto cor = [](COLORREF c) { return c == GridColour::Default ? 0 : int32_t(c); };
  texto = cor(grade_->GetCellTextColour(row, col));
  fundo = cor(grade_->GetCellBackColour(row, col));
}

void PaginaDados::PreparaGrade(int linhas, int colunas) {
  // Configures the grid shared by every data page: one fixed heading row and two fixed columns.
  grade_->SetCellClass(&CTableCellLimText::classe);
  grade_->SetNumberOfRows(linhas);
  grade_->SetNumberOfColumns(colunas);
  grade_->SetNumberOfFixedRows(1);
  grade_->SetNumberOfFixedColumns(2);
  for (bool linhaFixa : {true, false})
    for (bool colunaFixa : {true, false}) {
      // Of the four default cells, only the one for ordinary cells keeps its font; the headings,
      // the fixed columns and their corner turn bold.
      if (!linhaFixa && !colunaFixa) continue;
      CTableDefaultCell* d = grade_->GetDefaultCell(linhaFixa, colunaFixa);
      LOGFONT lf = *d->FontData();
      lf.lfWeight = 700;
      d->AssignFont(&lf);
    }
  grade_->SetGridLineColour(GridColour::Sys(GridColour::InactiveBorder));
  grade_->SetTrackFocusCell(false);
  grade_->EnableSelection(true);
  grade_->SetPrintAtScreenScale(true);
}

void PaginaDados::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (grade_) grade_->setGeometry(rect());
}

void PaginaDados::SelecionaCelula(int row, int col) {
  // Row 0 and rows or columns past the end are refused, so only a data cell is ever selected.
  if (row < 1 || row >= grade_->GetRowCount() || col >= grade_->GetColumnCount()) return;
  grade_->setFocus();
  grade_->MoveFocusCell(row, col);
  grade_->SelectRange(row, col, row, col, true);
  grade_->EnsureVisible(row, col);
  AtualizaBarra(row, col);
}

void PaginaDados::HabilitaBarra() {
  CDadosBar* b = Barra();
  if (!b) return;
  b->Valor()->setEnabled(!Bloqueado());
  // The bar's buttons work only for the page that handles them.
  for (int id : {kBarraAdicionar, kBarraExcluir, kBarraConsiderado, kBarraValidacao})
    if (auto* w = b->findChild<QWidget*>(QString::number(id))) w->setEnabled(TemComando(id) && !Bloqueado());
}

void PaginaDados::Ativada(bool ativa) {
  if (!ativa) return;
  // On activation the page puts back its Enter direction in the bar. With no focus cell it selects
  // the last remembered linha_ and coluna_.
  if (CDadosBar* b = Barra()) b->MostraDirecao(direcaoEnter_);
  HabilitaBarra();
  const CCellID f = grade_->GetFocusCell();
  if (f.IsValid()) AtualizaBarra(f.row, f.col);
  else SelecionaCelula(linha_, coluna_);
  grade_->setFocus();
}

// ------------------------------------------------------------ rows of records

PaginaDados::Espera::Espera() { CTarsolinDoc::Servicos().CursorEspera(true); }
// Paired with the constructor, so the wait cursor stays on for the guard's lifetime, including
// when an exception leaves the scope.
PaginaDados::Espera::~Espera() { CTarsolinDoc::Servicos().CursorEspera(false); }

// Returns a 0-based record index, or -1. With maxRegistros_ <= 0, row r is simply record r - 1.
// Otherwise the number in column 1 must lie in 1..registros_; for example, " 12" gives 11.
int PaginaDados::RegistroDaLinha(int row) {
  if (maxRegistros_ <= 0) return row - 1;
  bool ok = false;
  const int k = grade_->GetCellText(row, 1).trimmed().toInt(&ok);
  return ok && k >= 1 && k <= registros_ ? k - 1 : -1;
}

// Fills registro[r] with the record of row r; index 0 is unused and stays -1. It fails on the
// first unreadable or repeated number, e.g. rows reading 2, 1, 2 fail at row 3.
bool PaginaDados::MapaLinhas(std::vector<int>& registro, bool avisa) {
  // Rows that do not name distinct records 1..N cannot be written back.
  registro.assign(std::size_t(registros_) + 1, -1);
  std::vector<char> visto(std::size_t(registros_), 0);
  for (int r = 1; r <= registros_; ++r) {
    const int k = RegistroDaLinha(r);
    if (k < 0 || visto[std::size_t(k)]) {
      if (avisa) plat::MessageBox(QStringLiteral("Acesso ao arquivo negado !"));
      return false;
    }
    visto[std::size_t(k)] = 1;
    registro[std::size_t(r)] = k;
  }
  return true;
}

// Turns the wait cursor on and redraw off; TerminaPreenchimento must follow to restore both.
// guardaOrdem ties the grid's sort state to ordenado_.
void PaginaDados::ComecaPreenchimento(int registros, int variaveis, int colunas, int larguraEstado, bool guardaOrdem) {
  CTarsolinDoc::Servicos().CursorEspera(true);
  modificado_ = valoresAlterados_ = enterDaBarra_ = false;
  caminho_ = doc_->GetPathName();
  registros_ = registros;
  grade_->AllowRedraw(false);
  PreparaGrade(registros + 1, colunas);
  grade_->SetHeaderSort(true);
  grade_->SetStoreSortInModel(guardaOrdem);
  if (guardaOrdem) grade_->SetSortedFlag(&ordenado_);
  grade_->SetCellText(0, 1, QStringLiteral("Dado"));
  grade_->SetWidthOfColumn(0, Pixels(larguraEstado));
  grade_->SetWidthOfColumn(1, LarguraColunaDado());
  IniciaValores(registros, variaveis);
}

// Names are read as 31-byte texts and enabled flags as 4-byte values, one per variable. A disabled
// variable's heading gets a "* " prefix, and widths are read in twips from offLarguras.
void PaginaDados::TitulosVariaveis(int primeira, int quantas, std::size_t offLarguras) {
  const CabecalhoModelo& c = Cab();
  for (int v = 0; v < quantas; ++v) {
    const QString nome = c.Texto(C::OffNomesVariaveis + 31 * std::size_t(v), 31);
    const bool habilitada = c.I32(C::OffHabilitadas + 4 * std::size_t(v)) != 0;
    grade_->SetCellText(0, primeira + v, habilitada ? nome : QStringLiteral("* ") + nome);
    grade_->SetWidthOfColumn(primeira + v, Pixels(c.I32(offLarguras + 4 * std::size_t(v))));
  }
}

void PaginaDados::TerminaPreenchimento(const std::function<void()>& preenche) {
  const bool carregou = doc_->CarregaRegistros();
  if (!carregou) plat::MessageBox(QStringLiteral("Acesso ao arquivo negado !"));
  // A model with no records gets one blank row, and preenche runs only when there are records and
  // they could be loaded.
  if (registros_ < 1) NovasLinhas(1);  // one empty row to type into
  else if (carregou) preenche();
  if (doc_->RegistrosCarregados()) doc_->LiberaRegistros();
  grade_->AllowRedraw(true, true);
  CTarsolinDoc::Servicos().CursorEspera(false);
  direcaoEnter_ = 1;
  const CabecalhoModelo& c = Cab();
  // Re-applies a stored sort. OffOrdemAscendente = 0 means descending, and inicial = true keeps
  // the header and the modified flag untouched.
  if (c.U8(C::OffOrdenadoOutra)) Classifica(c.U8(C::OffColunaOrdem), c.U8(C::OffOrdemAscendente) == 0, true);
}

// valores_ grows with zeros before the rows are added, so that every new row already has a
// record's values.
void PaginaDados::NovasLinhas(int quantas) {
  if (quantas <= 0) return;
  const int primeira = registros_ + 1;
  registros_ += quantas;
  AdicionaValores(quantas);
  grade_->SetNumberOfRows(registros_ + 1);
  for (int r = primeira; r <= registros_; ++r) {
    NumeraLinha(r);
    for (int c = 2; c < grade_->GetColumnCount(); ++c)
      if (VariavelDaColuna(c) >= 0) grade_->SetCellFormat(r, c, DT_RIGHT);
  }
  // Subclasses react to the added records through this hook, after the rows exist.
  RegistrosAdicionados(quantas);
}

void PaginaDados::NumeraLinha(int r) {
  grade_->SetCellText(r, 0, QStringLiteral(" "));
  grade_->SetCellText(r, 1, Numero(r));
  grade_->SetCellTextColour(r, 1, GridColour::Sys(GridColour::WindowText));
}

bool PaginaDados::AdicionaDado() {
  if (RecusaBloqueado()) return false;
  // Adding is refused at maxRegistros_. The edit counts as a value change only if
  // registrosDoCalculo_ is set.
  if (registros_ >= maxRegistros_) {
    AvisaLimiteLinhas(maxRegistros_);
    return false;
  }
  NovasLinhas(1);
  MarcaEdicao(registrosDoCalculo_);
  SelecionaCelula(registros_, 2);
  return true;
}

void PaginaDados::AdicionaDados(int quantos) {
  if (RecusaBloqueado() || quantos <= 0) return;
  // Adds as many records as fit. For example, with room for 100, 95 rows and a request for 10, it
  // adds 5 and then warns. At the limit nothing is added, but the warning still appears.
  const int cabem = std::min(quantos, maxRegistros_ - registros_);
  grade_->AllowRedraw(false);
  NovasLinhas(cabem);
  if (cabem > 0) MarcaEdicao(registrosDoCalculo_);
  grade_->AllowRedraw(true, true);
  SelecionaCelula(registros_, 2);
  if (cabem < quantos) AvisaLimiteLinhas(maxRegistros_);
}

void PaginaDados::ExcluiDado() {
  const int k = ConfirmaExclusao(registros_);
  if (k == 0) return;
  // Removes the grid row at linha_ but the values of record k - 1, because after a sort the row
  // and the record can differ.
  grade_->RemoveRow(linha_);
  --registros_;
  // A deleted record takes the records after it down one place.
  RenumeraApos(registros_, k);
  ExcluiValores(k - 1);
  RegistroExcluido(k);
  MarcaEdicao(registrosDoCalculo_);
  // Keeps the selection in range when the last row was deleted.
  if (linha_ > registros_) linha_ = registros_;
  SelecionaCelula(linha_, 2);
  grade_->viewport()->update();
}

void PaginaDados::Classifica(int chave, bool descendente, bool inicial) {
  // A negative column means the key names no column, and nothing is sorted.
  const int coluna = ColunaDaChave(chave);
  if (coluna < 0) return;
  OrdenaColuna(coluna, !descendente);
  grade_->viewport()->update();
  if (inicial) return;
  CabecalhoModelo& c = Cab();
  // The flag is cleared only for key 1 ascending; any other key makes TerminaPreenchimento sort
  // again on the next fill. A sort counts as an edit with no value change.
  c.SetU8(C::OffOrdenadoOutra, chave == 1 && !descendente ? 0 : 1);
  c.SetU8(C::OffOrdemAscendente, descendente ? 0 : 1);
  c.SetU8(C::OffColunaOrdem, uint8_t(chave));
  MarcaEdicao(false);
}

// ------------------------------------------------------------ values

void PaginaDados::IniciaValores(int registros, int variaveis) {
  // Record r's value for variable v sits at r * nValores_ + v. For example, with 3 variables,
  // record 2's variable 1 is at index 7.
  nValores_ = std::max(0, variaveis);
  valores_.assign(std::size_t(std::max(0, registros)) * std::size_t(nValores_), 0.0);
}

double PaginaDados::Valor(int registro, int v) const {
  const std::size_t i = std::size_t(registro) * std::size_t(nValores_) + std::size_t(v);
  // Any index out of range reads as 0.
  return registro >= 0 && v >= 0 && v < nValores_ && i < valores_.size() ? valores_[i] : 0.0;
}

void PaginaDados::MostraValor(int row, int col, int registro, double x) {
  const std::size_t i = std::size_t(registro) * std::size_t(nValores_) + std::size_t(VariavelDaColuna(col));
  // The value is stored only at a valid index, but the cell's text is set in every case.
  if (registro >= 0 && VariavelDaColuna(col) >= 0 && i < valores_.size()) valores_[i] = x;
  grade_->SetCellText(row, col, TextoCelula(x, Decimais(col)));
}

void PaginaDados::AdicionaValores(int registros) {
  // New records' values are appended, matching the rows NovasLinhas adds at the end.
  valores_.resize(valores_.size() + std::size_t(std::max(0, registros)) * std::size_t(nValores_), 0.0);
}

// Erases one record's block so the later records move down one place, as RenumeraApos does for
// their numbers.
void PaginaDados::ExcluiValores(int registro) {
  const std::size_t a = std::size_t(registro) * std::size_t(nValores_);
  if (registro < 0 || a + std::size_t(nValores_) > valores_.size()) return;
  valores_.erase(valores_.begin() + std::ptrdiff_t(a), valores_.begin() + std::ptrdiff_t(a + std::size_t(nValores_)));
}

// A value cell gives its full stored value; any other cell, or a heading, gives the text as shown.
QString PaginaDados::TextoExato(int row, int col) {
  const int v = VariavelDaColuna(col);
  const int k = row >= 1 ? RegistroDaLinha(row) : -1;
  if (v < 0 || k < 0) return grade_->GetCellText(row, col);
  return TextoCelulaExato(Valor(k, v));
}

// ------------------------------------------------------------ editing

bool PaginaDados::LeValorDigitado(const QString& texto, double* valor) { return ConverteStringNumero(texto, valor); }

bool PaginaDados::ArmazenaDigitado(int row, int col, const QString& texto) {
  double x = 0.0;
  const int k = RegistroDaLinha(row);
  if (k < 0 || !LeValorDigitado(texto, &x)) {
    // A paste or clear of many cells says it once, when it ends.
    if (grade_->CurrentBatch() != GridBatch::None) ++recusadasLote_;
    else AvisaNumeroInvalido();
    return false;
  }
  MostraValor(row, col, k, x);
  return true;
}

// std::exchange resets the count to 0 while handing it on, so the next batch starts from zero.
void PaginaDados::OnGridBatchEnd(CTableCtrl*, GridBatch tipo) { AvisaCelulasRecusadas(std::exchange(recusadasLote_, 0), tipo); }

void PaginaDados::MostraNaBarra(const QString& texto, int limite) {
  CDadosBar* b = Barra();
  if (!b) return;
  b->Valor()->setMaxLength(limite);
  b->Valor()->setText(texto);
  // mostrado_ keeps the text as the box holds it after setMaxLength may have cut it. ConfirmaValor
  // then sees an untouched box as unchanged.
  mostrado_ = b->Valor()->text();
}

bool PaginaDados::MostraCelula(int row, int col) {
  if (row < 0 || col < 0 || row >= grade_->GetRowCount() || col >= grade_->GetColumnCount()) return false;
  linha_ = row;
  coluna_ = col;
  grade_->SetSortComparer(Comparador(col));
  CDadosBar* b = Barra();
  if (!b || row < 1) return false;
  // The label shows the record number from column 1, padded to four digits. It then shows the
  // variable's name, cut to 25 characters, or the column heading when the column is not a value
  // column.
  const int k = grade_->GetCellText(row, 1).trimmed().toInt();
  const int coluna = col < 2 ? 2 : col;
  MostraNaBarra(grade_->GetCellText(row, coluna), LimiteColuna(coluna));
  const int v = VariavelDaColuna(coluna);
  b->Rotulo()->setText(QString::asprintf("%.4d/", k) +
                       (v >= 0 ? Cab().Texto(C::OffNomesVariaveis + 31 * std::size_t(v), 31).left(25)
                               : grade_->GetCellText(0, coluna)));
  return true;
}

void PaginaDados::Digita(const QString& primeira) {
  CDadosBar* b = Barra();
  if (!b) return;
  // The box takes the key as typed: it must not select it for the next key to replace.
  b->Valor()->setFocus(Qt::OtherFocusReason);
  b->Valor()->setText(primeira);
  b->Valor()->setCursorPosition(int(b->Valor()->text().size()));
}

// Any edit marks the page and the document as modified. valores says whether record values
// changed, which makes Fecha post a recalculation.
void PaginaDados::MarcaEdicao(bool valores) {
  modificado_ = true;
  if (valores) valoresAlterados_ = true;
  if (doc_) doc_->SetModifiedFlag(true);
}

void PaginaDados::ConfirmaValor() {
  CDadosBar* b = Barra();
  if (!b || !doc_ || confirmando_) return;
  const CCellID f = grade_->GetFocusCell();
  if (f.row < 1 || f.row >= grade_->GetRowCount() || f.col < 0 || f.col >= grade_->GetColumnCount()) return;
  if (Bloqueado()) return;
  // Columns 0 and 1 commit to column 2, the same column the bar shows for them.
  const int col = f.col < 2 ? 2 : f.col;
  const QString texto = b->Valor()->text();
  if (texto == mostrado_) return;  // nothing typed
  const bool valor = VariavelDaColuna(col) >= 0;
  if (valor) {
    // The message box takes the focus from the value box: that is no second commit.
    confirmando_ = true;
    const bool ok = ArmazenaDigitado(f.row, col, texto);
    confirmando_ = false;
    if (!ok) {
      // After a rejected value, the box shows the cell's current text again.
      MostraNaBarra(grade_->GetCellText(f.row, col), LimiteColuna(col));
      return;
    }
  } else {
    // A cell that is not a value cell takes the text as typed, already limited by the box's
    // maximum length.
    grade_->SetCellText(f.row, col, texto);
  }
  grade_->RedrawCell(f.row, col);
  MostraNaBarra(grade_->GetCellText(f.row, col), LimiteColuna(col));
  MarcaEdicao(valor);
}

void PaginaDados::TeclaEnter() {
  const CCellID f0 = grade_->GetFocusCell();
  // Enter on the last column of the last record adds a record, except when the Enter came from the
  // formatting bar.
  if (maxRegistros_ > 0 && !enterDaBarra_ && f0.row == registros_ && f0.col == grade_->GetColumnCount() - 1) {
    AdicionaDado();
    return;
  }
  enterDaBarra_ = false;
  grade_->setFocus();
  CCellID f = grade_->GetFocusCell();
  if (!f.IsValid()) f = CCellID(linha_, coluna_);
  int row = f.row, col = f.col;
  // Direction 1 moves right and wraps to column 2 of the next row, e.g. from (2,4) in a 5-column
  // grid to (3,2). Direction 0 moves down. At the last cell the focus stays where it is.
  if (direcaoEnter_ == 1) {
    if (col + 1 < grade_->GetColumnCount()) ++col;
    else if (row + 1 < grade_->GetRowCount()) { ++row; col = 2; }
  } else if (row + 1 < grade_->GetRowCount()) {
    ++row;
  }
  SelecionaCelula(row, col);
}

int PaginaDados::OnGridNotify(GridNmHdr& hdr) {
  auto& nm = reinterpret_cast<NM_GRIDVIEW&>(hdr);
  switch (hdr.code) {
    case GVN_SELCHANGING: case GVN_SELCHANGED: case GVN_CLICK:
      if (nm.iRow >= 0 && nm.iColumn >= 0) AtualizaBarra(nm.iRow, nm.iColumn);
      return 0;
    case GVN_BEGINLABELEDIT: {
      // Returning -1 refuses the edit: at the start when the page is locked, and at the end when
      // the text is not a number.
      if (Bloqueado()) return -1;
      if (auto* c = dynamic_cast<CTableCellLimText*>(grade_->CellAt(nm.iRow, nm.iColumn)))
        c->SetMaxLength(LimiteColuna(nm.iColumn));
      return 0;
    }
    case GVN_ENDLABELEDIT: {
      const bool valor = VariavelDaColuna(nm.iColumn) >= 0;
      if (valor) {
        if (!ArmazenaDigitado(nm.iRow, nm.iColumn, grade_->GetCellText(nm.iRow, nm.iColumn))) return -1;
      } else {
        const QString t = grade_->GetCellText(nm.iRow, nm.iColumn);
        // Text in a column that is not a value column is cut to the column's limit.
        if (t.size() > LimiteColuna(nm.iColumn)) grade_->SetCellText(nm.iRow, nm.iColumn, t.left(LimiteColuna(nm.iColumn)));
      }
      MarcaEdicao(valor);
      if (nm.iRow == linha_ && nm.iColumn == coluna_) AtualizaBarra(linha_, coluna_);
      return 0;
    }
    default:
      return 0;
  }
}

bool PaginaDados::eventFilter(QObject* o, QEvent* e) {
  if (!grade_) return false;
  if (o == grade_ && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
      TeclaEnter();
      return true;
    }
    // Typing edits through the bar's value box.
    const QString t = k->text();
    // Printable text with no Ctrl or Alt starts an edit in the bar. That happens only while the
    // box is enabled, meaning the page is not locked, and a data row has the focus.
    if (!t.isEmpty() && t.at(0).isPrint() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      CDadosBar* b = Barra();
      if (b && b->Valor()->isEnabled() && grade_->GetFocusCell().row >= 1) {
        Digita(t);
        return true;
      }
    }
  }
  if (o == vista_ && e->type() == QEvent::MouseButtonPress) {
    // A heading click sorts with the comparer of the column clicked, on the
    // exact values of a value column.
    const CCellID c = grade_->GetCellFromPt(static_cast<QMouseEvent*>(e)->position().toPoint());
    if (c.row == 0 && c.col >= 0) {
      grade_->SetSortComparer(Comparador(c.col));
      // The exact values are prepared only when heading clicks really sort.
      if (grade_->GetHeaderSort()) PreparaOrdem(c.col);
    }
  }
  // Each release clears the map, whether or not the press led to a sort.
  if (o == vista_ && e->type() == QEvent::MouseButtonRelease) valoresOrdem_.clear();
  if (o == vista_ && e->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
    MenuContexto(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
    return true;
  }
  return QWidget::eventFilter(o, e);
}

// ------------------------------------------------------------ commands

QWidget* PaginaDados::MolduraModelo() const { return EncaminhamentoModelo::Moldura(doc_); }

bool PaginaDados::TemComando(int id) const {
  // Commands forwarded to the model are available only while it has a frame. The record commands
  // belong only to pages that hold records.
  if (EncaminhamentoModelo::Padrao().Encaminha(id)) return MolduraModelo() != nullptr;
  switch (id) {
    case kBarraAdicionar: case kBarraExcluir: case ID_ADICIONAR: case ID_CLASSIFICAR:
      return maxRegistros_ > 0;
    case kBarraDirecao: case kBarraFechar: case kBarraValor:
    case kSalvar: case kCopiar: case kColar: case kVisualizar: case kImprimir:
    case kNegrito: case kItalico: case kSublinhado:
      return true;
    default:
      return false;
  }
}

bool PaginaDados::OnUpdateCmd(int id, EstadoComando& estado) {
  // Add and delete are enabled whenever the page holds records and is not locked, even without a
  // header.
  if (maxRegistros_ > 0 && (id == kBarraAdicionar || id == kBarraExcluir || id == ID_ADICIONAR)) {
    estado.habilitado = !Bloqueado();
    return true;
  }
  if (!doc_ || !doc_->GetCabecalho()) return false;
  switch (id) {
    case kNegrito: case kItalico: case kSublinhado: {
      const CCellID f = grade_->GetFocusCell();
      estado.habilitado = !Bloqueado() && grade_->hasFocus() && f.IsValid();
      if (estado.habilitado) {
        const LOGFONT* lf = grade_->GetCellFont(f.row, f.col);
        // Each style is checked from the focus cell's own font.
        estado.marcado = lf && (id == kNegrito ? lf->lfWeight == 700 : id == kItalico ? lf->lfItalic : lf->lfUnderline);
      }
      return true;
    }
    case kColar:
      estado.habilitado = !Bloqueado() && grade_->IsEditable() && grade_->CanPaste();
      return true;
    default:
      return EncaminhamentoModelo::Padrao().Estado(doc_, id, estado);
  }
}

// Returns true for every command the page accepts, even when nothing happened. The model's
// forwarding router is tried first.
bool PaginaDados::OnCmdMsg(int id) {
  if (!doc_ || !doc_->GetCabecalho() || !TemComando(id)) return false;
  if (EncaminhamentoModelo::Padrao().Executa(doc_, id)) return true;
  switch (id) {
    case kBarraDirecao:
      direcaoEnter_ = direcaoEnter_ == 1 ? 0 : 1;
      if (CDadosBar* b = Barra()) b->MostraDirecao(direcaoEnter_);
      grade_->setFocus();
      break;
    case kBarraFechar:
      if (frame_) {
        QWidget* janela = frame_->parentWidget() ? frame_->parentWidget() : frame_;
        // Queued, so the window closes only after this handler has returned.
        QMetaObject::invokeMethod(janela, &QWidget::close, Qt::QueuedConnection);
      }
      break;
    case kBarraValor: ConfirmaValor(); break;
    case kBarraAdicionar: AdicionaDado(); break;
    case kBarraExcluir: ExcluiDado(); break;
    case ID_ADICIONAR: {
      CDadosAdicionar dlg(this);
      // The dialog starts at the number of records that still fit.
      dlg.m_nNumero = maxRegistros_ - registros_;
      if (plat::ExecutaDialogo(dlg) == QDialog::Accepted) AdicionaDados(dlg.m_nNumero);
      break;
    }
    case ID_CLASSIFICAR: {
      // The sort dialog opens with key 4 in ascending order.
      int chave = 4, descendente = 0;
      CClassificar dlg(doc_, &chave, &descendente, this);
      if (plat::ExecutaDialogo(dlg) == QDialog::Accepted) Classifica(chave, descendente != 0);
      break;
    }
    case kSalvar: Salva(); break;
    case kCopiar: grade_->OnEditCopy(); break;
    case kColar:
      if (!RecusaBloqueado()) grade_->OnEditPaste();
      break;
    case kVisualizar: VisualizaImpressao(true); break;
    case kImprimir: VisualizaImpressao(false); break;
    case kNegrito: case kItalico: case kSublinhado: Formata(id); break;
    default: break;
  }
  return true;
}

void PaginaDados::Formata(int comando) {
  if (RecusaBloqueado()) return;
  const CCellID f = grade_->GetFocusCell();
  if (!f.IsValid()) return;
  LOGFONT lf = *grade_->GetCellFont(f.row, f.col);
  // Bold switches between 400 and 700, and any other weight becomes 700.
  if (comando == kNegrito) lf.lfWeight = lf.lfWeight == 700 ? 400 : 700;
  else if (comando == kItalico) lf.lfItalic = lf.lfItalic == 1 ? 0 : 1;
  else lf.lfUnderline = lf.lfUnderline == 1 ? 0 : 1;
  grade_->SetCellFont(f.row, f.col, &lf);
  grade_->RedrawCell(f.row, f.col);
  MarcaEdicao(false);
}

void PaginaDados::OnCorFormatacao(unsigned cor, int comando) {
  if (RecusaBloqueado()) return;
  const CCellID f = grade_->GetFocusCell();
  if (!f.IsValid()) return;
  if (comando == kCorTexto) grade_->SetCellTextColour(f.row, f.col, cor);
  else grade_->SetCellBackColour(f.row, f.col, cor);
  grade_->RedrawCell(f.row, f.col);
  MarcaEdicao(false);
}

void PaginaDados::OnEnterFormatacao() {
  // The flag keeps the next Enter in TeclaEnter from adding a record.
  enterDaBarra_ = true;
  grade_->setFocus(Qt::OtherFocusReason);
}

bool PaginaDados::OnPedeFormato(QTextCharFormat& formato) {
  // The font family is cut to 32 characters.
  formato = formatacao::FormatoDezPontos(grade_->font().family().left(32));
  return true;
}

void PaginaDados::MenuContexto(QPoint global) {
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("menuDados"));
  auto item = [&](int id, const QString& texto, bool habilitado = true) {
    QAction* a = menu.addAction(texto);
    a->setData(id);
    // Every item is also disabled when the page does not handle its command. The chosen item is
    // dispatched through OnCmdMsg.
    a->setEnabled(habilitado && TemComando(id));
  };
  const QMimeData* m = QApplication::clipboard()->mimeData();
  item(kCopiar, QStringLiteral("Copiar"));
  item(kColar, QStringLiteral("Colar"), m && m->hasText());
  menu.addSeparator();
  item(kBarraAdicionar, QStringLiteral("Adicionar"));
  item(kBarraExcluir, QStringLiteral("Excluir ..."));
  item(kSalvar, QStringLiteral("Salvar"));
  const CDadosBar* b = Barra();
  // The consider item appears only for a handled command and a data row. Its label follows the
  // bar's check box.
  if (TemComando(ID_CONSIDERAR_REGISTRO) && linha_ >= 1 && b) {
    menu.addSeparator();
    item(ID_CONSIDERAR_REGISTRO,
    b->Considerado()->isChecked() ? QStringLiteral("Desabilitar") : QStringLiteral("Habilitar"));
  }
  if (QAction* a = menu.exec(global)) OnCmdMsg(a->data().toInt());
}

void PaginaDados::Salva() {
  if (RecusaBloqueado()) return;
  if (!doc_->DoSave(doc_->GetPathName())) return;
  // modificado_ is cleared only after a successful save, and the other views are told with hint 3.
  doc_->UpdateAllViews(this, 3);
  modificado_ = false;
}

void PaginaDados::PreparaMargens() {
  // The model's margins; the rest of the grid's print layout stays.
  int layout[7];
  grade_->GetPrintLayout(layout);
  const CabecalhoModelo& c = Cab();
  // Layout entries 2..5 are replaced with the four margins, stored 4 bytes apart from OffMargens.
  grade_->SetPrintLayout(layout[0], layout[1], c.I32(CabecalhoModelo::OffMargens), c.I32(CabecalhoModelo::OffMargens + 4),
                         c.I32(CabecalhoModelo::OffMargens + 8), c.I32(CabecalhoModelo::OffMargens + 12), layout[6]);
}

void PaginaDados::VisualizaImpressao(bool previa) {
  if (!doc_ || !doc_->GetCabecalho()) return;
  PreparaMargens();
  // The preview draws the margin lines under every page.
  ImprimeGrade(*grade_, doc_, window(), previa);
}

bool PaginaDados::Fecha() {
  if (!doc_) return true;
  // A value still in the bar's box is an edit like the others.
  ConfirmaValor();
  if (modificado_ || doc_->IsModified()) {
    // Returns false when the save is cancelled or fails, so the page stays open with its edits.
    if (!doc_->SaveModified()) return false;
  }
  doc_->UpdateAllViews(this, 3);
  // A recalculation is posted only when record values changed, not for formatting or sorting.
  if (valoresAlterados_) CTarsolinDoc::Servicos().PostaComandoModelo(*doc_, ID_CALCULAR_RL);
  doc_->SetModifiedFlag(false);
  modificado_ = false;
  return true;
}
