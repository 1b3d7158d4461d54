/*
 * Shows partial correlations between the model's enabled variables. Two read-only tables sit in
 * tabs in the top half of the window, and two bar charts for one selected variable sit below them;
 * a spin control chooses that variable. Every document update closes the window if the model is
 * uncalculated. Otherwise it rebuilds the tables when the count of enabled variables changes, then
 * calls ordinal 1 of a library with the model path to fill the isolated and influence matrices.
 * Finally it refills the tables and the charts. Printing gives one page per enabled variable, each
 * showing both charts, and model commands are run on the model window.
 */
#include "CCorrelacoesView.h"
#include "ui/Comandos.h"

#include "ui/EncaminhamentoModelo.h"
#include "ui/ModulosCalculo.h"
#include "ui/RegistroJanelas.h"
#include "ui/ImpressaoTrabalho.h"
#include "views/charts/CTChart.h"
#include "views/charts/CopiaGrafico.h"
#include "views/charts/ImpressaoGraficos.h"
#include "views/charts/EstiloGrafico.h"
#include "views/equation/CResultados.h"
#include "views/equation/ControleSetas.h"

#include "controls/CTableCtrlEx.h"
#include "controls/ImpressaoPagina.h"
#include "model/CabecalhoModelo.h"
#include "platform/Dialogo.h"
#include "platform/Mensagem.h"
#include "platform/Modulo.h"
#include "platform/TabelaTextos.h"
#include "platform/TextoNumerico.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {
using C = CabecalhoModelo;
constexpr int kEscolhaEquacao = ID_ESCOLHA_EQUACAO, kConfigurarPagina = ID_FILE_PAGE_SETUP, kImprimir = ID_FILE_PRINT,
kImprimirDireto = ID_FILE_PRINT_DIRECT,
              kVisualizar = ID_FILE_PRINT_PREVIEW, kCopiar = ID_EDIT_COPY, kDados = ID_DADOS;
// Indices into EstilosGraficos for the isolated chart and the influence chart; they are also used
// for the chart title colours.
constexpr int kEstiloIsoladas = 6, kEstiloInfluencia = 7;

// The model commands this window runs on the model window.
const EncaminhamentoModelo kEncaminhados({ID_CALCULAR_RL, ID_RESIDUOS, ID_EQUACAO, ID_OUTLIERS, ID_PROJETAR,
                                        ID_RESULTADOS, ID_EDITAR_DADOS, ID_OPERAR_DADOS, ID_RECONSIDERAR,
                                        ID_ALTERAR_NOME,
                                        ID_EXCLUIR_VARIAVEL, ID_INCLUIR_VARIAVEL, ID_OPERAR_VARIAVEL,
                                        ID_VARIAVEL_DEPENDENTE, ID_HABILITAR_VARIAVEL, kDados, ID_ADERENCIA,
                                        ID_GRAFICO_VARIAVEIS, ID_EXIBIR_VARIAVEIS, ID_PROPRIEDADES});

// Ordinal 1 of the correlations library: the model path and the two arrays.
using FuncaoCorrelacoes = int (*)(const char* caminho, double* isoladas, double* influencias);

// Centimetres to pixels at the primary screen's logical DPI, or 96 DPI without a screen. At 96
// DPI, 3.0 cm gives int(113.4) = 113, 1.0 cm gives 37 and 0.7 cm gives 26.
int Pixels(double cm) {
  const QScreen* tela = QGuiApplication::primaryScreen();
  const double ppi = tela ? tela->logicalDotsPerInchX() : 96.0;
  return int(ppi * cm / 2.54);
}

}  // namespace

// Only the charts and the spinner exist after construction; the tables come from OnInitialUpdate.
// Until then, OnUpdate returns early on document updates.
CCorrelacoesView::CCorrelacoesView(CTarsolinDoc* doc, QWidget* parent)
    : JanelaAbas(parent, Disposicao::Propria), doc_(doc), isoladas_(Lado * Lado, 0.0), influencias_(Lado * Lado, 0.0) {
  setObjectName(QStringLiteral("CCorrelacoesView"));
  setWindowTitle(doc->GetTitle() + QStringLiteral(" - Correlações"));
  for (int i = 0; i < 2; ++i) {
    graficos_[i] = new CTChart(this);
    graficos_[i]->setObjectName(QString::number(1121 + i));
    graficos_[i]->setFocusPolicy(Qt::ClickFocus);
  }
  setas_ = new ControleSetas(this, 1112, QStringLiteral("Spin1"), [this](int d) { MoveSetas(d); });
  setas_->setToolTip(QStringLiteral("Variável a exibir"));
  connect(doc_, &plat::Documento::documentUpdated, this, [this](QObject*, int) { OnUpdate(); });
  resize(1000, 700);
}

CCorrelacoesView::~CCorrelacoesView() = default;

// Rounds up to whole hundredths, and the −1e−9 keeps a product that is already whole from being
// pushed one higher. For example, 0.123 gives 12.3, which becomes 13, while 0.5 stays 50 and
// −0.004 gives 0.
double CCorrelacoesView::Centesimos(double r) {
  // + 0.0: a small negative r gives 0, not "-0".
  return std::ceil(100.0 * r - 1e-9) + 0.0;
}

// Codes 1..7 index the fixed forms, so code 3 gives "ln(x)". A code below 1 shows a power with the
// stored exponent to two decimals, such as "x^0.50", and a code above 7 gives an empty text.
QString CCorrelacoesView::Forma(const CabecalhoModelo& cab, int v, int e) {
  static const char* const formas[] = {"x", "1/x", "ln(x)", "x²", "x½", "1/x²", "1/x½"};
  const int codigo = cab.Transformacao(v, e);
  if (codigo < 1) return plat::FormataC("x^%3.2f", {cab.Expoente(v, e)});
  return codigo <= 7 ? QString::fromUtf8(formas[codigo - 1]) : QString();
}

// The variable count is clamped to 0..MaxVariaveis before the enabled flags are read, so a bad
// header cannot run the loop past the table.
int CCorrelacoesView::ContaHabilitadas() const {
  const CabecalhoModelo& c = Cab();
  const int nv = std::clamp(c.NumVariaveis(), 0, C::MaxVariaveis);
  int m = 0;
  for (int v = 0; v < nv; ++v) m += c.Habilitada(v) ? 1 : 0;
  return m;
}

// Creates the two tables as tabs with repaint off, then sends the first update, which sizes and
// fills them, and lays the window out. The focus goes to the first correlation cell (1, 3) when
// the tables have one, and both tables are made read-only.
void CCorrelacoesView::OnInitialUpdate() {
  if (!doc_ || !doc_->GetCabecalho()) return;
  setUpdatesEnabled(false);
  primeira_ = true;
  s_ = 0;
  m_ = ContaHabilitadas();
  const char* abas[2] = {"Isoladas", "Influência"};
  for (int i = 0; i < 2; ++i) {
    tabelas_[i] = new CTableCtrlEx(0, 0, 0, 0, abas_);
    tabelas_[i]->SetDlgCtrlID(1092 + i);
    tabelas_[i]->setObjectName(QString::number(1092 + i));
    tabelas_[i]->SetDocument(doc_);
    tabelas_[i]->setAccessibleName(QString::fromUtf8(abas[i]));
    abas_->addTab(tabelas_[i], QString::fromUtf8(abas[i]));
  }
  abas_->setCurrentIndex(0);
  abas_->raise();
  setUpdatesEnabled(true);
  AfastaPaineisModelo();
  OnUpdate();  // the form view's initial update sends the first update
  Dispoe();
  for (CTableCtrlEx* t : tabelas_) {
    if (t->GetRowCount() > 1 && t->GetColumnCount() > 3) t->MoveFocusCell(1, 3);
    t->SetEditable(false);
  }
}

// primeira_ forces the first build, and the chart series are configured only then. When the count
// changes, s_ is clamped into the new range; for example, 5 variables shrinking to 3 with s_ = 4
// gives s_ = 2. A failed library call keeps the shown figures.
void CCorrelacoesView::OnUpdate() {
  if (!doc_ || !doc_->GetCabecalho() || !tabelas_[0]) return;
  if (Cab().EstadoCalculo() == 0) {
    Fecha();
    return;
  }
  // The enabled variables cannot change while the window is open (those
  // commands close it first); should they, the tables follow.
  const int m = ContaHabilitadas();
  if (primeira_ || m != m_) {
    m_ = m;
    s_ = std::clamp(s_, 0, std::max(0, m_ - 1));
    MontaTabelas();
    if (primeira_) ConfiguraGraficos();
    primeira_ = false;
  }
  if (!ChamaBiblioteca()) return;
  PreencheTabelas();
  PreencheGraficos();
}

// Sizes each table to m_ + 1 rows and m_ + 3 columns, with three fixed columns for row number,
// form and name and one column per enabled variable. For example, m_ = 4 gives 5 rows and 7
// columns.
void CCorrelacoesView::MontaTabelas() {
  for (CTableCtrlEx* t : tabelas_) {
    t->SetNumberOfRows(m_ + 1);
    t->SetNumberOfColumns(m_ + 3);
    t->SetNumberOfFixedRows(1);
    t->SetNumberOfFixedColumns(3);
    t->SetGridLineColour(ColorrefDeCor(palette().color(QPalette::Inactive, QPalette::Mid)));
    t->SetCellText(0, 0, QString());
    t->SetCellText(0, 1, plat::Texto(3043));
    t->SetCellText(0, 2, plat::Texto(3115));
    for (int r = 1; r <= m_; ++r) t->SetCellText(r, 0, plat::FormataC("%i", {r}));
    t->SetWidthOfColumn(0, Pixels(0.7));
    t->SetWidthOfColumn(1, Pixels(1.0));
    t->SetWidthOfColumn(2, Pixels(3.0));
  }
}

// Each chart gets a single bar series with a colour per point, so series 0 is the one the fill
// code uses.
void CCorrelacoesView::ConfiguraGraficos() {
  const int estilos[2] = {kEstiloIsoladas, kEstiloInfluencia};
  for (int i = 0; i < 2; ++i) {
    CTChart* g = graficos_[i];
    g->DefineRepinturaAutomatica(false);
    g->RemoveSeries();
    const int s = g->AdicionaSerie(CTChart::SerieBarras);
    g->DefineCorPorPonto(s, true);
    g->AplicaEstilo(EstilosGraficos[estilos[i]]);
  }
}

// The path is passed in the local 8-bit encoding. Only "not loaded" and "no ordinal" count as
// failures with a message; any other module state returns true.
bool CCorrelacoesView::ChamaBiblioteca() {
  // Whatever the library leaves unfilled reads as no correlation, not as the
  // previous model's figures.
  std::fill(isoladas_.begin(), isoladas_.end(), 0.0);
  std::fill(influencias_.begin(), influencias_.end(), 0.0);
  const QByteArray caminho = doc_->GetPathName().toLocal8Bit();
  const QString modulo = drivers::Modulos().mirsalto;
  const plat::EstadoModulo estado = plat::ChamaModulo(modulo, 1, [&](void* f) {
    reinterpret_cast<FuncaoCorrelacoes>(f)(caminho.constData(), isoladas_.data(), influencias_.data());
  });
  if (estado == plat::EstadoModulo::NaoCarregado) {
    plat::MessageBox(QStringLiteral("Não foi possível carregar a biblioteca %1 !").arg(modulo), QString(), plat::MB_OK);
    return false;
  }
  if (estado == plat::EstadoModulo::SemOrdinal) {
    plat::MessageBox(QStringLiteral("Não foi possível executar esta rotina !"), QString(), plat::MB_OK);
    return false;
  }
  return true;
}

// The r-th enabled variable fills table row r and heading column r + 2. Its values come from
// matrix row r − 1, stored row-major with stride Lado, of which only the first m_ entries are
// read. The diagonal and non-finite values stay blank; 0.873 shows as "88".
void CCorrelacoesView::PreencheTabelas() {
  const CabecalhoModelo& c = Cab();
  const int nv = std::clamp(c.NumVariaveis(), 0, C::MaxVariaveis);
  const int e = std::clamp(c.EquacaoCorrente(), 0, C::MaxEquacoes - 1);
  const std::vector<double>* matrizes[2] = {&isoladas_, &influencias_};
  for (int t = 0; t < 2; ++t) {
    CTableCtrlEx* tab = tabelas_[t];
    const std::vector<double>& M = *matrizes[t];
    int r = 0;
    for (int v = 0; v < nv && r < m_; ++v) {
      if (!c.Habilitada(v)) continue;
      ++r;
      const QString nome = c.NomeVariavel(v);
      tab->SetCellText(0, r + 2, nome);
      tab->SetCellText(r, 2, nome);
      tab->SetCellText(r, 1, Forma(c, v, e));
      for (int j = 0; j < m_; ++j) {
        const double x = M[std::size_t(Lado * (r - 1) + j)];
        const bool vazia = j == r - 1 || !std::isfinite(x);
        tab->SetCellText(r, j + 3, vazia ? QString() : plat::FormataC("%2.0f", {Centesimos(x)}));
        tab->SetCellFormat(r, j + 3, DT_RIGHT);
      }
    }
    // Names and forms must show whole, at least at the widths the window sets.
    for (int col = 1; col < m_ + 3; ++col) {
      // After autosizing, the form and name columns keep at least the widths MontaTabelas gave
      // them.
      const int minimo = col == 1 ? Pixels(1.0) : col == 2 ? Pixels(3.0) : 0;
      tab->AutoSizeColumn(col, CTableCtrl::GVS_BOTH, false);
      if (tab->WidthOfColumn(col) < minimo) tab->SetWidthOfColumn(col, minimo);
    }
    tab->viewport()->update();
  }
}

// Row s_ of each matrix becomes m_ bars. The influence chart takes the isolated chart's point
// colours, and column 0 of both tables takes them too, so each variable has one colour everywhere.
// Automatic repaint stays off until the titles are set.
void CCorrelacoesView::PreencheGraficos() {
  if (m_ <= 0) return;
  s_ = std::clamp(s_, 0, m_ - 1);
  for (CTChart* g : graficos_) {
    g->DefineRepinturaAutomatica(false);
    g->LimpaSerie(0);
  }
  for (int i = 0; i < m_; ++i) {
    const double iso = isoladas_[std::size_t(Lado * s_ + i)], inf = influencias_[std::size_t(Lado * s_ + i)];
    graficos_[0]->AdicionaPonto(0, i + 1, std::isfinite(iso) ? Centesimos(iso) : 0.0, QString());
    const QColor cor = graficos_[0]->CorPonto(0, i);
    graficos_[1]->AdicionaPonto(0, i + 1, std::isfinite(inf) ? Centesimos(inf) : 0.0, QString(), ColorrefDeCor(cor));
    // The row number stays readable on a dark colour.
    const QColor texto = cor.lightness() < 100 ? Qt::white : Qt::black;
    for (CTableCtrlEx* t : tabelas_) {
      t->SetCellBackColour(i + 1, 0, ColorrefDeCor(cor));
      t->SetCellTextColour(i + 1, 0, ColorrefDeCor(texto));
    }
  }
  // The title uses the name shown in the selected variable's row, column 2.
  const QString nome = tabelas_[0]->GetCellText(s_ + 1, 2);
  const char* titulos[2] = {"Correlações Isoladas p/", "Correlações Influência p/"};
  const int estilos[2] = {kEstiloIsoladas, kEstiloInfluencia};
  for (int k = 0; k < 2; ++k) {
    CTChart* g = graficos_[k];
    g->LimpaTitulo();
    g->AdicionaLinhaTitulo(QString::fromUtf8(titulos[k]) + nome);
    g->DefineCorTitulo(EstilosGraficos[estilos[k]].corTitulo);
    g->DefineFonteTitulo(true, 8);
    g->DefineRepinturaAutomatica(true);
  }
  for (CTableCtrlEx* t : tabelas_) t->viewport()->update();
}

// Steps the selected variable by one within 0..m_ − 1 and redraws the charts only when it moved.
void CCorrelacoesView::MoveSetas(int passo) {
  const int antes = s_;
  if (passo < 0 && s_ > 0) --s_;
  if (passo > 0 && s_ < m_ - 1) ++s_;
  if (s_ != antes) PreencheGraficos();
}

void CCorrelacoesView::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  Dispoe();
}

// The tabs take the top half. The charts split the bottom half at w/2, and the spinner sits at the
// top right of the bottom half. For the initial 1000 × 700 size, the tabs are 348 high, and the
// charts start at 351, are 347 high and are 499 wide each.
void CCorrelacoesView::Dispoe() {
  if (!tabelas_[0]) return;
  const int w = width(), h = height();
  abas_->setGeometry(0, 0, w - 2, h / 2 - 2);
  const int topo = h / 2 + 1, altura = (h - 2) - topo;
  graficos_[0]->setGeometry(0, topo, w / 2 - 1, altura);
  graficos_[1]->setGeometry(w / 2 + 1, topo, w - (w / 2 + 1), altura);
  setas_->move(w - 2 - setas_->width(), topo);
  setas_->raise();
}

QWidget* CCorrelacoesView::MolduraModelo() const {
  return EncaminhamentoModelo::Moldura(doc_);
}

// fechando_ keeps repeated updates from queueing several closes. The close is posted with a zero
// timer, so it runs after the current update returns, and it closes the MDI subwindow when there
// is one.
void CCorrelacoesView::Fecha() {
  if (fechando_) return;
  fechando_ = true;
  QWidget* janela = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
  QTimer::singleShot(0, janela, [janela] { janela->close(); });
}

// ------------------------------------------------------------ commands

bool CCorrelacoesView::TemComando(int id) const {
  // Model commands are offered only while the model window exists to run them.
  if (kEncaminhados.Encaminha(id)) return MolduraModelo() != nullptr;
  switch (id) {
    case kEscolhaEquacao: case kCopiar: return true;
    case kImprimir: case kImprimirDireto: case kVisualizar: return tabelas_[0] != nullptr;
    case kConfigurarPagina: return bool(RegistroJanelas::DialogoRegistrado(kConfigurarPagina));
    default: return false;
  }
}

bool CCorrelacoesView::OnUpdateCmd(int id, EstadoComando& estado) {
  if (!doc_ || !doc_->GetCabecalho() || !TemComando(id)) return false;
  if (id == kEscolhaEquacao) {
    // Choosing an equation is enabled only when the model is calculated.
    estado.habilitado = Cab().EstadoCalculo() != 0;
    return true;
  }
  return kEncaminhados.Estado(doc_, id, estado);
}

bool CCorrelacoesView::OnCmdMsg(int id) {
  if (!TemComando(id)) return false;
  if (kEncaminhados.Executa(doc_, id)) return true;
  // Forwarded commands are tried first, then the page and print commands, then this window's own;
  // any command TemComando accepts counts as handled.
  if (ExecutaComandoPagina(id, doc_, [this](bool previa) { Imprime(previa); })) return true;
  switch (id) {
    case kEscolhaEquacao: EscolheEquacaoESalva(doc_, window()); break;
    case kCopiar: Copia(); break;
    default: break;
  }
  return true;
}

void CCorrelacoesView::Copia() {
  // Only the charts are copied; the tables are not.
  for (CTChart* g : graficos_)
    if (CopiaGraficoComFoco(g)) return;
}

// ------------------------------------------------------------ printing

int CCorrelacoesView::PreparaImpressao(QPainter&, CPrintInfo& info) {
  // One page per enabled variable, and at least one page.
  info.SetMaxPage(std::max(1, m_));
  return info.GetMaxPage();
}

void CCorrelacoesView::ImprimePagina(QPainter& p, CPrintInfo& info) {
  if (info.m_bPreview) DesenhaMargens(doc_, &p);
  const CabecalhoModelo& c = Cab();
  if (c.U8(C::OffImprimeCabecalho)) ImprimeCabecalho(doc_, &p);
  // Page n prints variable n − 1: setting s_ here makes ImprimeGraficos refill the charts for it.
  // Margins are drawn only in the preview, and the header and footer follow the model's flags.
  s_ = std::clamp(info.m_nCurPage - 1, 0, std::max(0, m_ - 1));
  const RetanguloImpressao area = CalculaAreaImpressao(doc_->GetCabecalho(), &p, false);
  ImprimeGraficos(p, area);
  if (c.U8(C::OffImprimeRodape)) ImprimeRodape(doc_, &p, &info);
}

void CCorrelacoesView::TerminaImpressao(QPainter&, CPrintInfo&) {
  PreencheGraficos();  // the variable of the last page, with the screen's gradient
}

void CCorrelacoesView::ImprimeGraficos(QPainter& p, const RetanguloImpressao& area) {
  // The charts are refilled from s_ before they are drawn, so each page shows its own variable.
  PreencheGraficos();
  ImprimeDoisGraficos(p, area, QStringLiteral("Tahoma"), QStringLiteral("Correlações Parciais"),
                      Cab().Texto(C::OffNome, C::TamNome), *graficos_[0], EstilosGraficos[kEstiloIsoladas],
                      *graficos_[1], EstilosGraficos[kEstiloInfluencia]);
}

TrabalhoImpressao CCorrelacoesView::Trabalho() { return TrabalhoDaJanela(this); }

int CCorrelacoesView::ImprimeEm(QPrinter& impressora, bool previa) { return ImprimeTrabalhoEm(Trabalho(), impressora, previa); }

void CCorrelacoesView::Imprime(bool previa) {
  OpcoesImpressao opcoes;
  // Printing has no page range to choose, so every variable's page is printed.
  opcoes.intervalo = false;
  ExecutaImpressao(Trabalho(), window(), previa, opcoes);
}

CCorrelacoesView* CriaJanelaCorrelacoes(CTarsolinDoc* doc) {
  // No window is made for a document without a model header. Otherwise the initial update runs
  // before the window is returned, so its tables already exist.
  if (!doc || !doc->GetCabecalho()) return nullptr;
  auto* janela = new CCorrelacoesView(doc);
  janela->OnInitialUpdate();
  return janela;
}
