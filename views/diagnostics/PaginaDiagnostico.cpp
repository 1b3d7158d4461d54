/*
 * Implements the page base shared by the diagnostic windows and the tabbed window that hosts those
 * pages. A page is built in two stages. The constructor creates the two charts, the up-down
 * control and the check box. OnInitialUpdate then calls the subclass's Prepara and Calcula,
 * creates the table, and calls ConfiguraGraficos, AtualizaGraficos, MontaTabela and PreencheTabela
 * in that order. After that, every documentUpdated signal goes through OnUpdate, which closes the
 * host window, skips the update the initial build triggered itself, or recomputes through
 * Atualiza. Printing puts the table's pages first and the charts on one final page.
 */
#include "PaginaDiagnostico.h"
#include "ui/Comandos.h"

#include "model/TextoNumero.h"
#include "ui/ComparadoresValor.h"
#include "ui/RegistroJanelas.h"
#include "ui/ServicosAplicacao.h"
#include "views/charts/EstiloGrafico.h"
#include "views/charts/CopiaGrafico.h"
#include "views/charts/ImpressaoGraficos.h"
#include "ui/ImpressaoTrabalho.h"
#include "views/charts/CTChart.h"
#include "views/equation/ControleSetas.h"
#include "views/equation/CResultados.h"
#include "views/data/CClassificar.h"

#include "controls/CTableCell.h"
#include "controls/CTableCtrlEx.h"
#include "controls/ImpressaoPagina.h"
#include "model/CabecalhoModelo.h"
#include "platform/Dialogo.h"
#include "platform/Mensagem.h"

#include <QApplication>
#include <QCheckBox>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPrinter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {
using C = CabecalhoModelo;
// Local names for the command ids tested in TemComando, OnUpdateCmd and OnCmdMsg.
constexpr int kClassificar = ID_CLASSIFICAR, kEscolhaEquacao = ID_ESCOLHA_EQUACAO, kNumerar = ID_NUMERAR_PONTOS,
kConfigurarPagina = ID_FILE_PAGE_SETUP, kImprimir = ID_FILE_PRINT,
              kImprimirDireto = ID_FILE_PRINT_DIRECT, kVisualizar = ID_FILE_PRINT_PREVIEW, kCopiar = ID_EDIT_COPY;

}  // namespace

PaginaDiagnostico::PaginaDiagnostico(const ConfigDiagnostico& config, CTarsolinDoc* doc, JanelaDiagnostico* host,
                                     QWidget* parent)
    : QWidget(parent), config_(config), doc_(doc), host_(host) {
  setObjectName(QString::number(config.id));
  setAccessibleName(QString::fromUtf8(config.aba));
  for (int i = 0; i < 2; ++i) {
    graficos_[i] = new CTChart(this);
    // The two charts get the object names 1121 and 1122, in the order of graficos_.
    graficos_[i]->setObjectName(QString::number(1121 + i));
    graficos_[i]->setFocusPolicy(Qt::ClickFocus);
  }
  // The up-down control passes each step's direction to MoveSetas; the base version ignores it and
  // pages override it.
  setas_ = new ControleSetas(this, 1112, QStringLiteral("Spin1"), [this](int d) { MoveSetas(d); });
  setas_->setToolTip(QStringLiteral("Variável a exibir"));
  caixa_ = new QCheckBox(this);
  caixa_->setObjectName(QStringLiteral("1030"));
  caixa_->setToolTip(QStringLiteral("Res. da Variável / Modelo"));
  caixa_->setAccessibleName(QStringLiteral("Res. da Variável / Modelo"));
  // clicked fires only on user clicks, not on setChecked, so a page that sets the box from code
  // does not re-enter CaixaMudou.
  connect(caixa_, &QCheckBox::clicked, this, [this](bool marcada) { CaixaMudou(marcada); });
  // Every model update reaches OnUpdate, including the one the initial update below sends itself.
  connect(doc_, &plat::Documento::documentUpdated, this, [this](QObject*, int) { OnUpdate(); });
}

PaginaDiagnostico::~PaginaDiagnostico() = default;

QObject* PaginaDiagnostico::DocumentoAlvo() { return doc_; }

void PaginaDiagnostico::OnInitialUpdate() {
  // Without a model header the page is left unbuilt.
  if (!doc_ || !doc_->GetCabecalho()) return;
  // pular_ makes the OnUpdate call below return early. Otherwise Atualiza would compute a second
  // time and fill the charts before ConfiguraGraficos has given them any series.
  pular_ = true;
  // A failed Prepara leaves the page empty: no table is created, the controls are hidden, and
  // vazia_ makes every later update return early.
  if (!Prepara()) {
    vazia_ = true;
    pular_ = false;
    setas_->hide();
    caixa_->hide();
    return;
  }
  // Calcula runs before the table exists, so MontaTabela can size the rows from its results.
  Calcula();
  OnUpdate();  // the framework's initial update: consumed by the flag
  // The table exists only from here on, so tabela_ stays null on empty pages; the printing, sort
  // and layout paths test it first.
  tabela_ = new CTableCtrlEx(0, 0, 0, 0, this);
  tabela_->SetDlgCtrlID(config_.tabela);
  tabela_->setObjectName(QString::number(config_.tabela));
  tabela_->SetDocument(doc_);
  tabela_->SetWholeRowSelection(true);
  tabela_->SetEditable(false);
  tabela_->SetHeaderSort(true);
  tabela_->SetFixedColumnSelection(true);
  tabela_->SetGridLineColour(ColorrefDeCor(palette().color(QPalette::Inactive, QPalette::Mid)));
  // On residual pages, sorting from a header click compares the cells by absolute value.
  if (config_.residual) tabela_->SetSortComparer(&ComparaCelulasValorAbsoluto);
  tabela_->show();
  // Order matters here. The charts get their series before AtualizaGraficos fills them. The table
  // gets its columns and rows from MontaTabela before PreencheTabela writes the cells and
  // AjustaColunas measures them.
  ConfiguraGraficos();
  AtualizaGraficos();
  MontaTabela();
  PreencheTabela();
  AjustaColunas();
  // The up-down control and the check box lie over the charts' area (see Dispoe). Raising them
  // keeps them above the table, which was created after them.
  setas_->raise();
  caixa_->raise();
  Dispoe();
  numerar_ = false;
  DefineRotulos();
}

// A model whose EstadoCalculo is 0 has no results to show, so the window closes instead of
// redrawing.
bool PaginaDiagnostico::FechaSemResultados() const { return Cab().EstadoCalculo() == 0; }

void PaginaDiagnostico::OnUpdate() {
  if (!doc_ || !doc_->GetCabecalho()) return;
  if (FechaSemResultados()) {
    // FechaJanela only queues the close, so this call returns at once and the other pages'
    // OnUpdate calls still arrive.
    host_->FechaJanela();
    return;
  }
  if (pular_) {
    pular_ = false;
    return;
  }
  if (vazia_) return;
  Atualiza();
}

void PaginaDiagnostico::Atualiza() {
  Calcula();
  if (tabela_) PreencheTabela();
  AtualizaGraficos();
  DefineRotulos();
}

void PaginaDiagnostico::AjustaColunas() {
  if (tabela_ && config_.ajustaColunas) tabela_->AutoSize();
}

// The row count includes the heading row: callers pass the data rows plus one, and max(1, …) keeps
// row 0 when that sum is zero. Example: 12 considered records give 13 rows, with headings in row 0
// and data in rows 1–12.
void PaginaDiagnostico::DefineCabecalhos(const QStringList& titulos, int linhas, int colunasFixas) {
  tabela_->SetNumberOfColumns(int(titulos.size()));
  tabela_->SetNumberOfRows(std::max(1, linhas));
  tabela_->SetNumberOfFixedRows(1);
  tabela_->SetNumberOfFixedColumns(colunasFixas);
  // The default cells the table returns for the flag pairs (true, false) and (false, true) both
  // take their font with weight 700, which is bold.
  for (bool linha : {true, false}) {
    CTableDefaultCell* d = tabela_->GetDefaultCell(linha, !linha);
    if (!d) continue;
    LOGFONT lf = *d->FontData();
    lf.lfWeight = 700;
    d->AssignFont(&lf);
  }
  for (int c = 0; c < int(titulos.size()); ++c) tabela_->SetCellText(0, c, titulos[c]);
}

void PaginaDiagnostico::Celula(int linha, int coluna, const QString& texto) {
  tabela_->SetCellText(linha, coluna, texto);
  tabela_->SetCellFormat(linha, coluna, DT_RIGHT);
}

// The text shows `casas` places, while DefineValorCelula stores the unrounded x on the cell. For
// example, 0.004 and 0.001 both read 0.00 at 2 places, yet the stored values still tell them
// apart.
void PaginaDiagnostico::CelulaNumero(int linha, int coluna, double x, int casas) {
  Celula(linha, coluna, FormataNumero(x, casas));
  DefineValorCelula(tabela_, linha, coluna, x);
}

void PaginaDiagnostico::EstiloGraficoPadrao(CTChart* g, const EstiloGrafico& e, bool linhas) {
  // Repainting stays off while series are removed and added, so the chart redraws once at the end.
  g->DefineRepinturaAutomatica(false);
  g->RemoveSeries();
  if (linhas) {
    // The three reference lines are series 0–2, and the points series follows as 3; without lines
    // it is series 0. Referencias and Dispersao write into these fixed indices.
    for (int i = 0; i < 3; ++i) {
      g->AdicionaSerie(CTChart::SerieLinhaRapida);
      g->DefineCorSerie(i, e.corLinhas);
    }
  }
  const int s = g->AdicionaSerie(CTChart::SeriePontos);
  g->DefinePonteiro(s, CTChart::PonteiroCirculo, 4, 4);
  g->DefineMarcasVisiveis(s, false);
  g->AplicaEstilo(e);
  g->DefineRepinturaAutomatica(true);
}

void PaginaDiagnostico::ConfiguraGraficos() {
  EstiloGraficoPadrao(graficos_[0], EstilosGraficos[config_.estilo1], true);
  EstiloGraficoPadrao(graficos_[1], EstilosGraficos[config_.estilo2], true);
}

// Example with limite 2: valor -2.3 gives 255, and 1.9 gives the style's points colour.
int32_t PaginaDiagnostico::CorPonto(const EstiloGrafico& e, double valor, double limite) {
  return std::fabs(valor) >= limite ? 255 : e.corPontos;
}

void PaginaDiagnostico::DefineRotulos() {
  for (CTChart* g : graficos_) {
    // A seriePontos of -1 selects each chart's last series, which is the points series however
    // many lines come before it.
    const int s = config_.seriePontos < 0 ? g->NumSeries() - 1 : config_.seriePontos;
    g->DefineMarcasVisiveis(s, numerar_);
  }
}

void PaginaDiagnostico::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  Dispoe();
}

void PaginaDiagnostico::Dispoe() {
  if (!tabela_) return;
  // Example at 1000 by 700: h is 350 and the table gets 1000 by 346 at the top. The charts are 499
  // by 348 each from y 348, the left one at x 0 and the right at x 501, with a 2-pixel gap between
  // them.
  const int cx = width(), cy = height(), h = cy / 2;
  tabela_->setGeometry(0, 0, cx, h - 4);
  graficos_[0]->setGeometry(0, h - 2, cx / 2 - 1, cy - 4 - (h - 2));
  graficos_[1]->setGeometry(cx / 2 + 1, h - 2, cx - (cx / 2 + 1), cy - 4 - (h - 2));
  // The arrows sit at the top-right of the right chart and the check box at the top-left of the
  // left chart.
  setas_->move(cx - setas_->width(), h - 2);
  caixa_->move(0, h - 2);
}

// ------------------------------------------------------------ commands

bool PaginaDiagnostico::TemComando(int id) const {
  // Forwarded ids are offered only while the model window exists, since they run there.
  if (config_.encaminhados.Encaminha(id)) return host_->MolduraModelo() != nullptr;
  switch (id) {
    case kNumerar: case kCopiar: return true;
    case kEscolhaEquacao: return config_.imprime;
    // The residual tables sort; the fitted-values pages keep the command, disabled.
    case kClassificar: return config_.imprime;
    // Printing needs the table, which empty pages never create.
    case kImprimir: case kImprimirDireto: case kVisualizar: return config_.imprime && tabela_;
    // Page setup is offered only when its dialog is registered.
    case kConfigurarPagina: return config_.imprime && bool(RegistroJanelas::DialogoRegistrado(kConfigurarPagina));
    default: return false;
  }
}

bool PaginaDiagnostico::OnUpdateCmd(int id, EstadoComando& estado) {
  // Returning false means this page gives no state for the id.
  if (!doc_ || !doc_->GetCabecalho() || !TemComando(id)) return false;
  const CabecalhoModelo& c = Cab();
  const bool calculado = c.EstadoCalculo() != 0;
  if (id == kNumerar) {
    // Numbering is disabled on empty pages and while the model has no results; the check mark
    // follows numerar_.
    estado.habilitado = calculado && !vazia_;
    estado.marcado = numerar_;
    return true;
  }
  if (id == kEscolhaEquacao) {
    estado.habilitado = calculado;
    return true;
  }
  if (id == kClassificar) {
    // Only residual pages that have a table can sort, so the adherence pages show the command
    // disabled.
    estado.habilitado = config_.residual && tabela_;
    return true;
  }
  const EncaminhamentoModelo& e = config_.encaminhados;
  // Any other id gets its state only when it is forwarded, and then from the model window.
  return e.Encaminha(id) && e.EstadoEm(doc_, host_->MolduraModelo(), id, estado);
}

bool PaginaDiagnostico::OnCmdMsg(int id) {
  if (!TemComando(id)) return false;
  if (config_.encaminhados.Encaminha(id)) return config_.encaminhados.ExecutaEm(host_->MolduraModelo(), id);
  // ExecutaComandoPagina takes the shared page commands first, with a callback that prints with or
  // without preview through Imprime.
  if (ExecutaComandoPagina(id, doc_, [this](bool previa) { Imprime(previa); })) return true;
  switch (id) {
    case kEscolhaEquacao: EscolheEquacaoESalva(doc_, window()); break;
    case kClassificar:
      if (config_.residual && tabela_) Classifica();
      break;
    case kNumerar:
      numerar_ = !numerar_;
      DefineRotulos();
      break;
    case kCopiar: Copia(); break;
    default: break;
  }
  // Every id that TemComando accepted counts as handled, even when the sort was skipped.
  return true;
}

void PaginaDiagnostico::Classifica() {
  // The dialog edits chave_ and descendente_ in place, so the next sort opens on the last choice;
  // descendente_ 0 sorts ascending.
  CClassificarVar dlg(&chave_, &descendente_, tabela_, window());
  if (plat::ExecutaDialogo(dlg) != QDialog::Accepted) return;
  // Only the table's rows move: the records and the model file keep their order.
  tabela_->SortRowsByColumn(&ComparaCelulasValorAbsoluto, CClassificarVar::ColunaGrade(chave_), descendente_ == 0);
  tabela_->viewport()->update();
  // After the sort the focused cell may sit on another row; it is scrolled back into view when a
  // cell has the focus, that is, when row and column are not negative.
  const CCellID foco = tabela_->GetFocusCell();
  if (foco.row >= 0 && foco.col >= 0) tabela_->EnsureVisible(foco.row, foco.col);
}

void PaginaDiagnostico::Copia() {
  // A chart that takes the copy ends it; only otherwise does the table copy.
  for (CTChart* g : graficos_)
    if (CopiaGraficoComFoco(g)) return;
  if (tabela_) tabela_->OnEditCopy();
}

// ------------------------------------------------------------ printing

int PaginaDiagnostico::PreparaImpressao(QPainter& p, CPrintInfo& info) {
  // Pages that are not residual, or have no table, print a single chart page.
  paginasTabela_ = 0;
  if (config_.residual && tabela_) {
    int layout[7];
    // The layout keeps its own entries 0, 1 and 6. The four margins come from four consecutive
    // int32 fields of the model header, starting at OffMargens.
    tabela_->GetPrintLayout(layout);
    const CabecalhoModelo& c = Cab();
    tabela_->SetPrintLayout(layout[0], layout[1], c.I32(C::OffMargens), c.I32(C::OffMargens + 4),
                            c.I32(C::OffMargens + 8), c.I32(C::OffMargens + 12), layout[6]);
    tabela_->BeginPrinting(&p, &info);
    // BeginPrinting sets the number of pages the table needs, and one chart page is added after
    // them. Example: 3 table pages give 4 pages, with the charts on page 4.
    paginasTabela_ = info.GetMaxPage();
  }
  info.SetMaxPage(paginasTabela_ + 1);
  return paginasTabela_ + 1;
}

void PaginaDiagnostico::ImprimePagina(QPainter& p, CPrintInfo& info) {
  previa_ = info.m_bPreview;
  if (info.m_bPreview) DesenhaMargens(doc_, &p);
  // Pages up to paginasTabela_ belong to the table; with no table pages, page 1 is already the
  // chart page.
  if (info.m_nCurPage <= paginasTabela_) {
    tabela_->PrintPage(&p, &info);
    return;
  }
  const CabecalhoModelo& c = Cab();
  const bool moldura = config_.residual;
  // Residual pages always print the header and footer; the other pages print them only when the
  // OffImprimeCabecalho and OffImprimeRodape flags are set.
  if (moldura || c.U8(C::OffImprimeCabecalho)) ImprimeCabecalho(doc_, &p);
  const RetanguloImpressao area = CalculaAreaImpressao(doc_->GetCabecalho(), &p, false);
  ImprimeGraficos(p, area);
  if (moldura || c.U8(C::OffImprimeRodape)) ImprimeRodape(doc_, &p, &info);
}

void PaginaDiagnostico::TerminaImpressao(QPainter& p, CPrintInfo& info) {
  if (config_.residual && tabela_) tabela_->EndPrinting(&p, &info);
  AtualizaGraficos();  // printing changed their gradient
  DefineRotulos();
}

void PaginaDiagnostico::ImprimeGraficos(QPainter& p, const RetanguloImpressao& area) {
  // Residual pages print in Arial and the others in Tahoma, with the printout's title and the
  // model name taken from the header.
  ImprimeDoisGraficos(p, area, config_.residual ? QStringLiteral("Arial") : QStringLiteral("Tahoma"),
                      QString::fromUtf8(config_.tituloImpressao), Cab().Texto(C::OffNome, C::TamNome), *graficos_[0],
                      EstilosGraficos[config_.estilo1], *graficos_[1], EstilosGraficos[config_.estilo2]);
}

TrabalhoImpressao PaginaDiagnostico::Trabalho() { return TrabalhoDaJanela(this); }

int PaginaDiagnostico::ImprimeEm(QPrinter& impressora, bool previa) { return ImprimeTrabalhoEm(Trabalho(), impressora, previa); }

void PaginaDiagnostico::Imprime(bool previa) {
  OpcoesImpressao opcoes;
  opcoes.intervalo = false;
  ExecutaImpressao(Trabalho(), window(), previa, opcoes);
}

// ------------------------------------------------------------ window

JanelaDiagnostico::JanelaDiagnostico(CTarsolinDoc* doc, const QString& nome, const QString& titulo, QWidget* parent)
    : JanelaAbas(parent), doc_(doc) {
  setObjectName(nome);
  // The title is the document's own followed by the suffix, for example " - Resíduos".
  setWindowTitle(doc->GetTitle() + titulo);
  resize(1000, 700);
}

void JanelaDiagnostico::AdicionaPagina(PaginaDiagnostico* pagina) {
  paginas_.push_back(pagina);
  abas_->addTab(pagina, QString::fromUtf8(pagina->Config().aba));
  // The tab bar appears only once there is a second page.
  abas_->tabBar()->setVisible(paginas_.size() > 1);
}

void JanelaDiagnostico::Inicia() {
  // The first tab is selected, and then each page gets its initial update in the order it was
  // added.
  abas_->setCurrentIndex(0);
  AfastaPaineisModelo();
  for (PaginaDiagnostico* p : paginas_) p->OnInitialUpdate();
}

PaginaDiagnostico* JanelaDiagnostico::Pagina(int i) const {
  // An index out of range gives nullptr.
  return i >= 0 && i < int(paginas_.size()) ? paginas_[std::size_t(i)] : nullptr;
}

PaginaDiagnostico* JanelaDiagnostico::PaginaAtiva() const {
  return qobject_cast<PaginaDiagnostico*>(abas_->currentWidget());
}

QObject* JanelaDiagnostico::VistaAtiva() { return PaginaAtiva(); }

QWidget* JanelaDiagnostico::MolduraModelo() const {
  return ServicosAplicacao::Servicos().MolduraModelo(doc_);
}

void JanelaDiagnostico::FechaJanela() {
  // Several pages can ask to close on the same update; fechando_ lets only the first request
  // through.
  if (fechando_) return;
  fechando_ = true;
  // Inside an MDI area the subwindow is closed, otherwise this widget itself.
  QWidget* janela = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
  // The close is queued to run after the current update has finished, not inside the OnUpdate that
  // asked for it.
  QTimer::singleShot(0, janela, [janela] { janela->close(); });
}
