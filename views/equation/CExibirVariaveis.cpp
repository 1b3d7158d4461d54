/*
 * Builds and drives one page of the variable display: a statistics list across the top, and below
 * it a grid of the chosen x and y values beside a scatter chart with a trend line, each choice
 * moved by its own up-down control. OnInitialUpdate styles the chart, reads the counts through
 * Recarrega, sizes the grid and fills everything through Preenche. The up-down controls change x_
 * or y_ and refill the grid and chart without recomputing statistics, while a document update with
 * hint 4 reloads the counts and recomputes them. Commands in the forwarding table go to the model
 * window; sorting, point numbering, copying and printing are handled here, and the page closes its
 * host window once the model has no data left.
 */
#include "CExibirVariaveis.h"
#include "ui/Comandos.h"

#include "ControleSetas.h"
#include "ui/EncaminhamentoModelo.h"
#include "GradeVariaveis.h"

#include "controls/CTableCtrlEx.h"
#include "model/CTarsolinDoc.h"
#include "model/CabecalhoModelo.h"
#include "model/TextoNumero.h"
#include "model/dado.h"
#include "platform/Dialogo.h"
#include "platform/TextoNumerico.h"
#include "ui/ComparadoresValor.h"
#include "ui/ImpressaoGrade.h"
#include "views/charts/CTChart.h"
#include "views/charts/CopiaGrafico.h"
#include "views/charts/EstiloGrafico.h"
#include "views/data/CClassificar.h"

#include <QApplication>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>

namespace {
using C = CabecalhoModelo;

// The commands this page handles itself; TemComando offers each of them only once cab_ has been
// read.
constexpr int kClassificar = ID_CLASSIFICAR, kNumerar = ID_NUMERAR_PONTOS, kCopiar = ID_EDIT_COPY,
kImprimir = ID_FILE_PRINT, kImprimirDireto = ID_FILE_PRINT_DIRECT,
              kVisualizar = ID_FILE_PRINT_PREVIEW;

// The commands passed on to the model window, built once on first use as a function-local static;
// the second list is a subset of the first, given to the same table.
const EncaminhamentoModelo& Encaminhados() {
  static const EncaminhamentoModelo e({ID_EDITAR_DADOS, ID_DADOS, ID_OPERAR_DADOS, ID_RECONSIDERAR, ID_CALCULAR_RL,
                                      ID_CORRELACOES, ID_EQUACAO, ID_OUTLIERS, ID_PROJETAR, ID_RESIDUOS, ID_RESULTADOS,
                                       ID_ADERENCIA, ID_GRAFICO_VARIAVEIS, ID_PROPRIEDADES, ID_HABILITAR_VARIAVEL,
                                       ID_ALTERAR_NOME, ID_EXCLUIR_VARIAVEL, ID_INCLUIR_VARIAVEL, ID_OPERAR_VARIAVEL,
                                       ID_VARIAVEL_DEPENDENTE},
                                      {ID_CORRELACOES, ID_EQUACAO, ID_OUTLIERS, ID_PROJETAR, ID_RESIDUOS,
                                      ID_RESULTADOS});
  return e;
}

// The DrawText-style format for every data cell: right-aligned, vertically centred, one line, with
// '&' shown as itself rather than as a mnemonic.
constexpr uint32_t kDireita = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
}  // namespace

// Only builds the child widgets; nothing is read from the model or filled until OnInitialUpdate,
// and OnUpdate ignores document updates until then.
CExibirVariaveis::CExibirVariaveis(CTarsolinDoc* doc, bool transformado, QWidget* parent)
    : QWidget(parent), doc_(doc), transformado_(transformado) {
  setObjectName(transformado ? QStringLiteral("1108") : QStringLiteral("1107"));
  setAccessibleName(transformado ? QStringLiteral("Transformada") : QStringLiteral("Direta"));
  lista_ = CriaListaVariaveis(this, 1076, QStringLiteral("Estatísticas das variáveis"));
  grade_ = CriaGradeVariaveis(this, 3);
  // The grid reports its notifications to this page, which reaches OnGridNotify.
  grade_->SetOwner(this);
  grafico_ = new CTChart(this);
  grafico_->setObjectName(QStringLiteral("1121"));
  grafico_->setAccessibleName(QStringLiteral("Gráfico das variáveis"));
  grafico_->setFocusPolicy(Qt::StrongFocus);
  setasY_ = new ControleSetas(this, 1112, QStringLiteral("Variável y"), [this](int d) { MoveY(d); });
  setasX_ = new ControleSetas(this, 1113, QStringLiteral("Variável x"), [this](int d) { MoveX(d); });
  // Document updates are connected only when a document was given; the sender is ignored and only
  // the hint is passed on.
  if (doc_) connect(doc_, &plat::Documento::documentUpdated, this, [this](QObject*, int hint) { OnUpdate(hint); });
}

// Deleting the grid here also takes it out of this widget's children before QWidget's destructor
// runs; the other child widgets go with their parent.
CExibirVariaveis::~CExibirVariaveis() { delete grade_; }

// ------------------------------------------------------------ set-up and updates

void CExibirVariaveis::OnInitialUpdate() {
  // Without a document or model header the page stays empty and iniciada_ stays false, so later
  // updates are ignored as well.
  if (!doc_ || !doc_->GetCabecalho()) return;
  // Only the transformed page turns repainting off during the chart set-up; both pages turn it
  // back on once the series are styled.
  if (transformado_) grafico_->DefineRepinturaAutomatica(false);
  // The two pages take different entries of the shared chart styles; PreencheGrafico takes its
  // point colour from the same entry.
  const EstiloGrafico& estilo = EstilosGraficos[transformado_ ? 3 : 2];
  // The points, and their least-squares line in the style's line colour.
  grafico_->AdicionaSerie(CTChart::SeriePontos);
  grafico_->DefineMarcasVisiveis(0, false);
  grafico_->DefinePonteiro(0, CTChart::PonteiroCirculo, 3, 3);
  grafico_->DefineCorSerie(0, estilo.corPontos);
  // The trend series comes after the point series, and its index is what the width and colour
  // calls use.
  const int tendencia = grafico_->AdicionaTendencia(0);
  grafico_->DefineLarguraLinha(tendencia, 2);
  grafico_->DefineCorSerie(tendencia, estilo.corLinhas);
  grafico_->AplicaEstilo(estilo);
  grafico_->DefineRepinturaAutomatica(true);

  // Recarrega must run first, because the row count below depends on n_, and the statistics depend
  // on nv_ and wyDisponivel_.
  Recarrega();
  // One header row plus one row per considered record, in three columns: record number, x and y.
  // For example, with 10 records of which 7 are considered, the grid gets 8 rows.
  ConfiguraGradeVariaveis(*grade_, doc_, ContaConsiderados(doc_->GetDados(), n_) + 1, {40, 80, 80});
  // The direct page always sorts by value; the transformed page picks its comparer per pressed
  // column in OnGridNotify.
  if (!transformado_) grade_->SetSortComparer(&ComparaCelulasValor);

  // With no records, Preenche is never called, so the list, grid and chart stay empty.
  if (n_ > 0) Preenche(true);
  iniciada_ = true;
  // A null event lays out the children from the current size without passing anything to
  // QWidget::resizeEvent.
  resizeEvent(nullptr);
  grade_->FitColumnsToContents();
  grade_->setFocus();
  // Numbering starts off, matching the point marks hidden on series 0 above.
  numerar_ = false;
}

void CExibirVariaveis::Recarrega() {
  cab_ = doc_->GetCabecalho();
  // Records are loaded on demand; when they still aren't loaded, n_ is 0 and everything that loops
  // over records does nothing.
  if (!doc_->RegistrosCarregados()) doc_->CarregaRegistros();
  n_ = doc_->RegistrosCarregados() ? doc_->NumDados() : 0;
  nv_ = std::clamp(cab_->NumVariaveis(), 0, C::MaxVariaveis);
  const NEWMAT::Matrix& W = doc_->GetW();
  // Wy needs the direct page, some records, and W square with one row and column per record. For
  // example, with n_ = 50, W must be 50 by 50.
  wyDisponivel_ = !transformado_ && n_ > 0 && W.Nrows() == n_ && W.Ncols() == n_;
  habilitadas_ = 0;
  for (int v = 0; v < nv_; ++v) habilitadas_ += cab_->Habilitada(v) ? 1 : 0;
  x_ = 0;
  // With one variable, x and y are both 0; with none, both stay 0.
  y_ = std::max(0, nv_ - 1);
}

bool CExibirVariaveis::SemDados() const {
  const CabecalhoModelo* c = doc_ ? doc_->GetCabecalho() : nullptr;
  // Any one of these conditions makes the page close itself on the next update.
  return !c || c->NumDados() <= 0 || c->NumConsiderados() <= 0 || c->NumVariaveis() <= 0;
}

void CExibirVariaveis::FechaJanela() {
  // The fechando_ flag keeps a second update from scheduling another close while the first is
  // still pending.
  if (fechando_) return;
  fechando_ = true;
  // The host's MDI window goes once the current event is done.
  QWidget* janela = this;
  while (janela->parentWidget() && !qobject_cast<QMdiSubWindow*>(janela)) janela = janela->parentWidget();
  // The loop stops at the nearest QMdiSubWindow, or at the top-level widget when there is none;
  // because janela is the context of the single-shot call, the call is dropped if janela is gone
  // first.
  QTimer::singleShot(0, janela, [janela] { janela->close(); });
}

void CExibirVariaveis::OnUpdate(int hint) {
  if (!iniciada_ || !doc_) return;
  if (SemDados()) {
    FechaJanela();
    return;
  }
  // Hint 4 reloads everything: the counts, Wy's availability, the choices reset to first and last,
  // the row count, and the statistics. Any other hint only repaints.
  if (hint == 4) {
    Recarrega();
    // The row count is set before refilling, because Preenche stops at the grid's row count.
    grade_->SetNumberOfRows(ContaConsiderados(doc_->GetDados(), n_) + 1);
    Preenche(true);
  }
  update();
  grade_->viewport()->update();
}

// ------------------------------------------------------------ values

double CExibirVariaveis::Valor(int registro, int k, int v) const {
  // Choices at or past nv_ stand for Wy, read at position k among the considered records; the k +
  // 1 is there because NEWMAT vectors are indexed from 1. When wy_ is empty, this gives 0.
  if (v >= nv_) return k < wy_.Nrows() ? wy_(k + 1) : 0.0;
  return ValorExibido(*cab_, doc_->GetDados(), registro, v, transformado_);
}

QString CExibirVariaveis::Texto(double valor, int v) const {
  // Wy always shows 4 decimals; each variable shows its own number of places for the page.
  return FormataNumero(valor, v >= nv_ ? 4 : CasasExibidas(*cab_, v, transformado_));
}

QString CExibirVariaveis::NomeEscolha(int v) const {
  return v >= nv_ ? QStringLiteral("Wy") : cab_->NomeVariavel(v);
}

QString CExibirVariaveis::Cabecalho(const char* eixo, int v) const {
  if (v >= nv_) return QStringLiteral("Wy");
  // A disabled variable is marked with an asterisk, giving for example "x = * name".
  const QString formato = cab_->Habilitada(v) ? QStringLiteral("%1 = %2") : QStringLiteral("%1 = * %2");
  return formato.arg(QLatin1String(eixo), cab_->NomeVariavel(v));
}

// With comEstatisticas set, this recomputes Wy, the statistics and the list; without it, only the
// grid headings, the grid cells and the chart follow the new choices.
void CExibirVariaveis::Preenche(bool comEstatisticas) {
  if (!doc_ || !cab_) return;
  // When the records can't be loaded, nothing on the page changes.
  if (!doc_->RegistrosCarregados() && !doc_->CarregaRegistros()) return;
  const dado* dados = doc_->GetDados();
  if (comEstatisticas) {
    // When Wy is unavailable, wy_ is emptied so Valor returns 0 for the Wy choice.
    if (wyDisponivel_) CalculaWy(*cab_, dados, n_, doc_->GetW(), wy_);
    else wy_.ReSize(0);
    est_ = CalculaEstatisticasVariaveis(*cab_, dados, n_, transformado_);
  }
  grade_->SetCellText(0, 1, Cabecalho("x", x_));
  grade_->SetCellText(0, 2, Cabecalho("y", y_));
  // k counts only the considered records, so grid row k + 1 and Wy entry k belong to the same
  // record.
  int k = 0;
  for (int r = 0; r < n_; ++r) {
    if (!dados[r].Considerado()) continue;
    const int linha = k + 1;
    // Filling stops at the grid's last row rather than writing past it.
    if (linha >= grade_->GetRowCount()) break;
    // Rows show the 1-based record number, so skipped records leave gaps. For example, when record
    // 3 is not considered, the rows read 1, 2 and 4.
    grade_->SetCellText(linha, 0, plat::FormataC("%4d", {r + 1}));
    grade_->SetCellText(linha, 1, Texto(Valor(r, k, x_), x_));
    grade_->SetCellText(linha, 2, Texto(Valor(r, k, y_), y_));
    // The numeric value is stored beside the text so that ComparaCelulasValor can sort by number.
    DefineValorCelula(grade_, linha, 1, Valor(r, k, x_));
    DefineValorCelula(grade_, linha, 2, Valor(r, k, y_));
    for (int c = 0; c < 3; ++c) grade_->SetCellFormat(linha, c, kDireita);
    ++k;
  }
  if (comEstatisticas) PreencheLista();
  // Marking runs after the list is refilled, so the new rows get the colours as well.
  MarcaEscolhidas();
  grade_->viewport()->update();
  PreencheGrafico();
}

void CExibirVariaveis::PreencheLista() {
  lista_->clear();
  QStringList colunas{QStringLiteral("Variável")};
  // The transformed page adds an "Equação" column after the name, which shifts the numeric columns
  // one place to the right.
  if (transformado_) colunas << QStringLiteral("Equação");
  colunas << QStringLiteral("Valor Médio") << QStringLiteral("Valor Mínimo") << QStringLiteral("Valor Máximo")
          << QStringLiteral("Amplitude") << QStringLiteral("DP") << QStringLiteral("CV");
  lista_->setColumnCount(int(colunas.size()));
  lista_->setHeaderLabels(colunas);
  const int primeiraNumerica = transformado_ ? 2 : 1;
  lista_->header()->resizeSection(0, 100);
  // The transformation column is 40 pixels wide, or as wide as its heading needs.
  if (transformado_)
    lista_->header()->resizeSection(1, std::max(40, lista_->header()->fontMetrics().horizontalAdvance(colunas[1]) + 16));
  for (int c = primeiraNumerica; c < colunas.size(); ++c) {
    lista_->header()->resizeSection(c, 95);
    lista_->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
  }
  if (transformado_) lista_->headerItem()->setTextAlignment(1, Qt::AlignHCenter | Qt::AlignVCenter);
  // Rows are limited by both nv_ and the number of computed statistics, so the two never need to
  // match.
  for (int v = 0; v < nv_ && v < int(est_.size()); ++v) {
    const EstatisticaVariavel& e = est_[std::size_t(v)];
    const int casas = CasasExibidas(*cab_, v, transformado_);
    QStringList textos{cab_->Habilitada(v) ? cab_->NomeVariavel(v) : QStringLiteral("* ") + cab_->NomeVariavel(v)};
    if (transformado_) textos << TransformacaoExibida(*cab_, v);
    textos << FormataNumero(e.media, casas) << FormataNumero(e.minimo, casas) << FormataNumero(e.maximo, casas)
           << FormataNumero(e.Amplitude(), casas) << FormataNumero(e.dp, 4) << FormataNumeroPercentual(e.CV(), 2, 1);
    auto* item = new QTreeWidgetItem(lista_, textos);
    for (int c = primeiraNumerica; c < textos.size(); ++c) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    if (transformado_) item->setTextAlignment(1, Qt::AlignHCenter | Qt::AlignVCenter);
  }
}

void CExibirVariaveis::MarcaEscolhidas() {
  // The rows of the chosen x and y variables are written in blue.
  for (int v = 0; v < lista_->topLevelItemCount(); ++v) {
    QTreeWidgetItem* item = lista_->topLevelItem(v);
    const bool escolhida = v == x_ || v == y_;
    for (int c = 0; c < lista_->columnCount(); ++c)
      item->setForeground(c, escolhida ? QBrush(QColor(0, 0, 255)) : QBrush());
  }
}

void CExibirVariaveis::PreencheGrafico() {
  // Only the point series is cleared; the trend series added at set-up stays in place.
  grafico_->LimpaSerie(0);
  grafico_->DefineRepinturaAutomatica(false);
  const dado* dados = doc_->GetDados();
  const int32_t cor = EstilosGraficos[transformado_ ? 3 : 2].corPontos;
  int k = 0;
  for (int r = 0; dados && r < n_; ++r) {
    if (!dados[r].Considerado()) continue;
    // Each point is labelled with its 1-based record number and takes the style's point colour.
    grafico_->AdicionaPonto(0, Valor(r, k, x_), Valor(r, k, y_), QString::number(r + 1), cor);
    ++k;
  }
  grafico_->DefineTituloEixo(Qt::Horizontal, NomeEscolha(x_));
  grafico_->DefineTituloEixo(Qt::Vertical, NomeEscolha(y_));
  grafico_->LimpaTitulo();
  grafico_->DefineRepinturaAutomatica(true);
}

// The step is clamped at both ends, and nothing is refilled when the choice doesn't change. For
// example, with 5 variables and Wy, UltimaEscolha is 5; a step up from 5 stays at 5.
void CExibirVariaveis::MoveX(int passo) {
  if (!cab_) return;
  const int antes = x_;
  x_ = passo > 0 ? std::min(x_ + 1, UltimaEscolha()) : std::max(x_ - 1, 0);
  if (x_ != antes) Preenche(false);
}

void CExibirVariaveis::MoveY(int passo) {
  if (!cab_) return;
  const int antes = y_;
  y_ = passo > 0 ? std::min(y_ + 1, UltimaEscolha()) : std::max(y_ - 1, 0);
  if (y_ != antes) Preenche(false);
}

// ------------------------------------------------------------ layout

void CExibirVariaveis::resizeEvent(QResizeEvent* e) {
  if (e) QWidget::resizeEvent(e);
  const int w = width(), h = height();
  lista_->setGeometry(2, 2, w - 6, h / 2 - 4);
  grade_->setGeometry(2, h / 2 + 2, w / 2 - 4, h - h / 2 - 4);
  const int gx = w / 2 + 2, gy = h / 2 + 2;
  grafico_->setGeometry(gx, gy, (w - 4) - gx, (h - 2) - gy);
  setasY_->move(gx, gy);
  setasX_->move(w - setasX_->width() - 4, h - setasX_->height() - 2);
  setasY_->raise();
  setasX_->raise();
}

// ------------------------------------------------------------ commands

bool CExibirVariaveis::TemComando(int id) const {
  // Forwarded commands are offered only while the model window exists; the local ones are offered
  // once the header has been read.
  if (Encaminhados().Encaminha(id)) return EncaminhamentoModelo::Moldura(doc_) != nullptr;
  switch (id) {
    case kClassificar: case kNumerar: case kCopiar: case kImprimir: case kImprimirDireto: case kVisualizar:
      return cab_ != nullptr;
    default:
      return false;
  }
}

bool CExibirVariaveis::OnUpdateCmd(int id, EstadoComando& estado) {
  // The forwarded commands' state comes first; among the local commands only numbering and copying
  // set a state here, and the others return false.
  if (Encaminhados().Estado(doc_, id, estado)) return true;
  if (id == kNumerar && cab_) {
    estado.habilitado = true;
    estado.marcado = numerar_;
    return true;
  }
  if (id == kCopiar && cab_) {
    QWidget* foco = QApplication::focusWidget();
    // Copying is enabled when the focus is on the chart or inside it, or when the grid has
    // something to copy.
    const bool grafico = foco && (foco == grafico_ || grafico_->isAncestorOf(foco));
    estado.habilitado = grafico || grade_->CanCopy();
    return true;
  }
  return false;
}

bool CExibirVariaveis::OnCmdMsg(int id) {
  // Commands this page doesn't offer return false, meaning they were not handled.
  if (!TemComando(id)) return false;
  if (Encaminhados().Executa(doc_, id)) return true;
  switch (id) {
    case kClassificar: Classifica(); break;
    case kNumerar:
      numerar_ = !numerar_;
      grafico_->DefineMarcasVisiveis(0, numerar_);
      break;
    case kCopiar: Copia(); break;
    case kImprimir: case kImprimirDireto: case kVisualizar: {
      // The model's margins, the rest of the grid's layout unchanged.
      int layout[7];
      grade_->GetPrintLayout(layout);
      // The four margins are consecutive 32-bit values in the header, starting at OffMargens, and
      // they replace entries 2 to 5 of the layout.
      layout[2] = cab_->I32(C::OffMargens);
      layout[3] = cab_->I32(C::OffMargens + 4);
      layout[4] = cab_->I32(C::OffMargens + 8);
      layout[5] = cab_->I32(C::OffMargens + 12);
      grade_->SetPrintLayout(layout[0], layout[1], layout[2], layout[3], layout[4], layout[5], layout[6]);
      // Printing and direct printing take the same path; only the preview command asks for a
      // preview.
      ImprimeGrade(*grade_, doc_, window(), id == kVisualizar);
      break;
    }
    default: break;
  }
  return true;
}

void CExibirVariaveis::Classifica() {
  // The key and direction live in members, so the dialog opens with the previous choices.
  CClassificarVar dlg(&chave_, &descendente_, NomeEscolha(x_), NomeEscolha(y_), nullptr);
  if (plat::ExecutaDialogo(dlg) == QDialog::Rejected) return;
  // Keys 1 and 2 are the two variables' columns; address and complement are
  // not columns of this grid, so those choices leave the order as it was.
  const GridCompareFunc compara = (chave_ == 1 || chave_ == 2) ? &ComparaCelulasValor : &CTableCtrl::CompareCellText;
  // The sort is ascending when descendente_ is 0.
  grade_->SortRowsByColumn(compara, chave_, descendente_ == 0);
  grade_->viewport()->update();
  // The focus cell stays in sight after the sort.
  const CCellID foco = grade_->GetFocusCell();
  if (foco.row >= 0 && foco.col >= 0) grade_->EnsureVisible(foco.row, foco.col);
}

void CExibirVariaveis::Copia() {
  // When the chart doesn't take the copy, the grid's selection is copied instead.
  if (!CopiaGraficoComFoco(grafico_)) grade_->OnEditCopy();
}

// Always returns 0; the direct page keeps the value comparer set in OnInitialUpdate.
int CExibirVariaveis::OnGridNotify(GridNmHdr& hdr) {
  // The transformed page picks the comparer from the pressed column: numbers
  // in the first three columns, texts beyond.
  if (transformado_ && hdr.code == GVN_SELCHANGING) {
    const auto& nm = reinterpret_cast<const NM_GRIDVIEW&>(hdr);
    grade_->SetSortComparer(nm.iColumn <= 2 ? &ComparaCelulasValor : &CTableCtrl::CompareCellText);
  }
  return 0;
}
