/*
 * Builds one tab of the equation window from a ConfigPagina: a six-column table of the equation's
 * variables, the equation as formatted text, and a sensitivity chart for one regressor at a time.
 * The constructor creates the child widgets and ties every document update to OnUpdate. OnUpdate
 * closes the host window when the model has no results. Otherwise it sets the page up on its first
 * call, recomputes sens_, and refills the table, the text and the chart in that order. The up-down
 * control and MostraRegressor change only atual_ and rebuild only the chart. Commands go first to
 * the model window's routing, then to page printing, and last to the equation chooser and copy.
 */
#include "PaginaEquacao.h"
#include "ui/Comandos.h"

#include "ControleSetas.h"
#include "CEquacaoViewTab.h"
#include "CResultados.h"
#include "ui/EncaminhamentoModelo.h"
#include "ui/ImpressaoTrabalho.h"
#include "ImpressaoEquacao.h"
#include "TextoEquacao.h"

#include "model/CTarsolinDoc.h"
#include "model/CabecalhoModelo.h"
#include "platform/Dialogo.h"
#include "platform/TextoNumerico.h"
#include "ui/MascaraFormato.h"
#include "ui/RegistroJanelas.h"
#include "ui/RoteadorComandos.h"
#include "views/charts/CTChart.h"
#include "views/charts/CopiaGrafico.h"
#include "views/charts/EstiloGrafico.h"

#include <QApplication>
#include <QHeaderView>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {
using C = CabecalhoModelo;

// Local names for the shared command ids that this page answers directly.
constexpr int kEscolhaEquacao = ID_ESCOLHA_EQUACAO, kConfigurarPagina = ID_FILE_PAGE_SETUP, kImprimir = ID_FILE_PRINT,
kVisualizar = ID_FILE_PRINT_PREVIEW,
              kCopiar = ID_EDIT_COPY;


// Each heading set has six entries, and the width and alignment tables below are indexed by the
// same column number 0..5.
const char* const kColunasLineares[] = {"Variável", "Valor Médio", "T Observado", "Coef.Equação", "Forma", "Cresc"};
const char* const kColunasEspaciais[] = {"Variável", "Valor Médio", "t Calculado", "Coef.Equação", "Transf.", "Relac."};
constexpr int kLarguras[] = {160, 100, 100, 140, 60, 70};
constexpr Qt::Alignment kAlinhamentos[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight,
                                           Qt::AlignRight, Qt::AlignHCenter, Qt::AlignHCenter};

// A growth that is not a number (a zero estimate at the mean) shows as an error.
QString Crescimento(double g) { return std::isfinite(g) ? plat::FormataC("%8.2f", {g}) : QStringLiteral("Erro"); }
}  // namespace

// The up-down control is raised after the chart is created so that it stays on top where
// resizeEvent puts it, at the chart's top-right corner. The update lambda ignores its sender and
// hint, so every document update leads to a full OnUpdate.
PaginaEquacao::PaginaEquacao(const ConfigPagina& config, CTarsolinDoc* doc, CEquacaoViewTab* host, QWidget* parent)
    : QWidget(parent), config_(config), doc_(doc), host_(host) {
  setObjectName(QString::number(config.id));
  setAccessibleName(QString::fromUtf8(config.aba));
  lista_ = new QTreeWidget(this);
  lista_->setObjectName(QStringLiteral("1074"));
  lista_->setAccessibleName(QStringLiteral("Variáveis da equação"));
  lista_->setRootIsDecorated(false);
  lista_->setUniformRowHeights(true);
  lista_->setSelectionBehavior(QAbstractItemView::SelectRows);
  lista_->setAllColumnsShowFocus(true);
  texto_ = new QTextEdit(this);
  texto_->setObjectName(QStringLiteral("1105"));
  texto_->setAccessibleName(QStringLiteral("Equação"));
  texto_->setReadOnly(true);
  texto_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  texto_->setTabStopDistance(48);
  grafico_ = new CTChart(this);
  grafico_->setObjectName(QStringLiteral("1121"));
  setas_ = new ControleSetas(this, 1112, QStringLiteral("Spin1"), [this](int d) { MoveRegressor(d); });
  setas_->raise();
  connect(doc_, &plat::Documento::documentUpdated, this, [this](QObject*, int) { OnUpdate(); });
}

PaginaEquacao::~PaginaEquacao() = default;

QObject* PaginaEquacao::DocumentoAlvo() { return doc_; }

// The chart style is an entry of the shared style table, chosen by the page's configured index.
const EstiloGrafico& PaginaEquacao::Estilo() const { return EstilosGraficos[config_.estilo]; }

// The first OnUpdate runs with inicial_ set. resizeEvent(nullptr) lays out the children without
// passing an event to QWidget. The text is scrolled back to its title, and a visible page moves
// focus to the chart, away from the list that OnUpdate focused.
void PaginaEquacao::OnInitialUpdate() {
  inicial_ = true;
  OnUpdate();
  inicial_ = false;
  resizeEvent(nullptr);
  texto_->moveCursor(QTextCursor::Start);
  if (isVisible()) grafico_->setFocus();
}

void PaginaEquacao::OnUpdate() {
  // doc_ is a QPointer, so it becomes null once the document is deleted.
  if (!doc_ || !doc_->GetCabecalho()) return;
  // A model without results has no equation to show: the window goes.
  if (doc_->GetCabecalho()->EstadoCalculo() == 0) {
    host_->FechaJanela();
    return;
  }
  // The rows are created only here, one per variable present at the first update. Later updates
  // only rewrite their texts, and PreencheTabela checks topLevelItemCount for that reason.
  if (!configurada_) ConfiguraPrimeiraVez();
  // sens_ must be recomputed first, because the table, the text and the chart all read its
  // equation index, E, growths and curves.
  CalculaSensibilidade();
  PreencheTabela();
  MontaTexto();
  MontaGrafico();
  if (isVisible()) lista_->setFocus();
}

// The leading :: calls the free function of the same name, not this member.
void PaginaEquacao::CalculaSensibilidade() {
  ::CalculaSensibilidade(sens_, host_->Estatisticas(), *cab_, config_.forma);
}

// cab_ is cached here and used by every later fill; the chart starts at the first regressor.
void PaginaEquacao::ConfiguraPrimeiraVez() {
  configurada_ = true;
  cab_ = doc_->GetCabecalho();
  atual_ = 0;
  const EstiloGrafico& estilo = Estilo();
  // Step pages use four series: 0 circles for the two-value points, 1 the sensitivity curve, 2
  // rectangles at the step's ends, and 3 the step line in colour 0. Other pages use only series 0
  // and 1.
  if (config_.degrau) {
    for (int classe : {CTChart::SeriePontos, CTChart::SerieLinha, CTChart::SeriePontos, CTChart::SerieLinha})
      grafico_->AdicionaSerie(classe);
    grafico_->DefinePonteiro(0, CTChart::PonteiroCirculo, 8, 8);
    grafico_->DefinePonteiro(2, CTChart::PonteiroRetangulo, 4, 4);
    grafico_->DefineCorSerie(3, 0);
  } else {
    for (int classe : {CTChart::SeriePontos, CTChart::SerieLinha}) grafico_->AdicionaSerie(classe);
    grafico_->DefinePonteiro(0, CTChart::PonteiroCirculo, 8, 8);
  }
  grafico_->DefineCorSerie(1, estilo.corLinhas);
  grafico_->AplicaEstilo(estilo);

  QFont fonte = lista_->font();
  fonte.setWeight(QFont::Bold);
  // Bold copy of the list font, used for rows in contradiction.
  negrito_ = fonte;
  const char* const* titulos = config_.colunasEspaciais ? kColunasEspaciais : kColunasLineares;
  QStringList cabecalhos;
  for (int c = 0; c < 6; ++c) cabecalhos << QString::fromUtf8(titulos[c]);
  lista_->setHeaderLabels(cabecalhos);
  lista_->header()->setStretchLastSection(false);
  for (int c = 0; c < 6; ++c) {
    lista_->setColumnWidth(c, kLarguras[c]);
    lista_->headerItem()->setTextAlignment(c, kAlinhamentos[c] | Qt::AlignVCenter);
  }
  const EstatisticasEquacao& s = host_->Estatisticas();
  // The dependent variable is the last of the k mapped variables, so it gets the last row.
  for (int i = 0; i < s.k; ++i) {
    auto* item = new QTreeWidgetItem(lista_);
    item->setText(0, cab_->NomeVariavel(s.mapa[i]));
    for (int c = 0; c < 6; ++c) item->setTextAlignment(c, kAlinhamentos[c] | Qt::AlignVCenter);
  }
}

void PaginaEquacao::PreencheTabela() {
  const EstatisticasEquacao& s = host_->Estatisticas();
  const bool espacial = FormaEspacial(config_.forma), estimativa = FormaEstimativa(config_.forma);
  const int e = sens_.equacao;
  // If the chosen coefficient matrix does not have one row per variable, the table keeps its
  // previous contents.
  const NEWMAT::Matrix& b = espacial ? s.bS : s.b;
  if (b.Nrows() != s.k) return;
  for (int i = 0; i < s.k && i < lista_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = lista_->topLevelItem(i);
    const int v = s.mapa[i];
    const bool dependente = i == s.k - 1;
    QString nome = cab_->NomeVariavel(v);
    // A two-valued regressor's name is cut to 25 characters and marked " *".
    if (!dependente && s.DoisValores(i)) nome = nome.left(25) + QStringLiteral(" *");
    item->setText(0, nome);
    // The means are read one place further on than the row index; estimate forms use media, the
    // others mediaT. On the dependent's row, column 1 shows sens_.E instead.
    const double media = estimativa ? s.media[i + 1] : s.mediaT[i + 1];
    item->setText(1, plat::FormataC("%8.4f", {dependente ? sens_.E : media}));
    // Spatial forms read the double in slot 66 + v past the spatial-results offset, at eight bytes
    // a slot. Other forms read the per-variable, per-equation t statistic.
    const double t = espacial ? cab_->F64(C::OffResultadosEspaciais + 8 * std::size_t(66 + v))
                              : cab_->F64VE(C::OffEstatisticaT, v, e);
    item->setText(2, dependente ? QStringLiteral("T-Indep") : plat::FormataC("%8.2f", {t}));
    // NEWMAT indexes from 1. The dependent's row shows coefficient row 1, and regressor i shows
    // row i + 2, so the first regressor reads row 2.
    item->setText(3, plat::FormataC("%+10.6G", {b(dependente ? 1 : i + 2, 1)}));
    item->setText(4, NomeTransformacao(cab_->Transformacao(v, e), cab_->Expoente(v, e)));
    item->setText(5, dependente ? QStringLiteral(" ") : Crescimento(sens_.crescimento[i]));
    // Every cell is reset to the default brush and list font when the row does not contradict, so
    // a highlight goes away once the row no longer contradicts.
    const bool contradiz = LinhaEmContradicao(i);
    for (int c = 0; c < 6; ++c) {
      item->setForeground(c, contradiz ? QBrush(Qt::red) : QBrush());
      item->setFont(c, contradiz ? negrito_ : lista_->font());
    }
  }
}

// Returns false on pages without the warning, before the first setup (cab_ null), for an index
// outside the regressors, and for the dependent's row.
bool PaginaEquacao::LinhaEmContradicao(int linha) const {
  if (!config_.aviso || !host_ || !cab_) return false;
  const EstatisticasEquacao& s = const_cast<CEquacaoViewTab*>(host_)->Estatisticas();
  if (linha < 0 || linha >= s.k - 1) return false;  // the dependent's row never is
  return ContradizRelacao(sens_.crescimento[linha], cab_->Relacao(s.mapa[linha]));
}

void PaginaEquacao::MontaTexto() {
  const EstatisticasEquacao& s = host_->Estatisticas();
  const bool espacial = FormaEspacial(config_.forma);
  ParametrosTextoEquacao p;
  p.cab = cab_;
  p.mapa = s.mapa;
  p.k = s.k;
  p.b = espacial ? &s.bS : &s.b;
  p.equacao = sens_.equacao;
  p.estimativa = FormaEstimativa(config_.forma);
  // The lag term appears only on spatial forms, and only when the statistics report a lag.
  p.lag = espacial && s.lag;
  p.rho = s.rho;
  // textoEquacao_ keeps its "\r\n" breaks for TextoEquacao and TextoImpressao; only the copy shown
  // in the editor is changed below.
  textoEquacao_ = MontaTextoEquacao(p);

  texto_->clear();
  QTextCursor c(texto_->document());
  // Courier New bold: the title underlined, 10 points, blue; the equation 8 points, black.
  auto formato = [](bool sublinhado, int pontos, const QColor& cor) {
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("Courier New")});
    f.setFontWeight(QFont::Bold);
    f.setFontUnderline(sublinhado);
    f.setFontItalic(false);
    f.setFontPointSize(pontos);
    f.setForeground(cor);
    return f;
  };
  c.insertText(QString::fromUtf8(config_.titulo) + QStringLiteral(":\n\n"), formato(true, 10, QColor(0, 0, 255)));
  const QTextCharFormat corpo = formato(false, 8, Qt::black);
  // Each "\r\n" becomes a single "\n", so each line of the equation becomes one line of the
  // document.
  c.insertText(QString(textoEquacao_).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), corpo);
  texto_->moveCursor(QTextCursor::Start);
}

QString PaginaEquacao::TextoImpressao() const {
  QString t = QString::fromUtf8(config_.titulo) + QStringLiteral(":") + textoEquacao_;
  // Removes "\r\n" pairs first, then any lone '\n' and every tab. For example, "T" + ":" + "y
  // =\r\n\t2x" gives "T:y =2x".
  return t.remove(QStringLiteral("\r\n")).remove(QLatin1Char('\n')).remove(QLatin1Char('\t'));
}

void PaginaEquacao::MontaGrafico() {
  const EstatisticasEquacao& s = host_->Estatisticas();
  const int j = atual_;
  // Automatic repainting is off while the series are cleared and refilled, so the chart repaints
  // once at the end. It is turned back on on both exits.
  grafico_->DefineRepinturaAutomatica(false);
  for (int serie = 0; serie < grafico_->NumSeries(); ++serie) grafico_->LimpaSerie(serie);
  grafico_->LimpaTitulo();
  // An index outside 0..k-2 (the dependent's index, or k < 2) leaves the chart empty.
  if (j < 0 || j >= s.k - 1) {
    grafico_->DefineRepinturaAutomatica(true);
    return;
  }
  constexpr int32_t amarelo = 0x00FFFF, preto = 0;
  const bool dois = s.DoisValores(j);
  if (dois) {
    // Each regressor owns 11 curve points, at 11*j to 11*j+10; for j = 2 that is 22..32. A
    // two-valued regressor marks only the curve's first and last points.
    grafico_->AdicionaPonto(0, sens_.curvaX[11 * j], sens_.curvaY[11 * j], QString(), amarelo);
    grafico_->AdicionaPonto(0, sens_.curvaX[11 * j + 10], sens_.curvaY[11 * j + 10], QString(), amarelo);
  }
  if (config_.degrau && !dois) {
    // The rise of the estimate from the mean: up from E to E_j, then across to the changed value.
    const double media = s.media[j + 1];
    // The changed value is the mean plus a tenth of the range. With mean 50, minimum 0 and maximum
    // 100 it is 60. Series 3 then runs (50, E), (50, alterada), (60, alterada), and series 2 marks
    // the two ends.
    const double alterado = media + (s.maximo[j] - s.minimo[j]) / 10.0;
    grafico_->AdicionaPonto(3, media, sens_.E, QString(), preto);
    grafico_->AdicionaPonto(3, media, sens_.alterada[j], QString(), preto);
    grafico_->AdicionaPonto(3, alterado, sens_.alterada[j], QStringLiteral("AAA"), preto);
    grafico_->AdicionaPonto(2, media, sens_.E, QString(), amarelo);
    grafico_->AdicionaPonto(2, alterado, sens_.alterada[j], QString(), amarelo);
  }
  // All 11 points of the regressor's curve go into series 1 on every page.
  for (int u = 0; u <= 10; ++u)
    grafico_->AdicionaPonto(1, sens_.curvaX[11 * j + u], sens_.curvaY[11 * j + u], QString(), CTChart::CorPadrao);
  grafico_->AdicionaLinhaTitulo(QString::fromUtf8(config_.cabecalhoGrafico) + cab_->NomeVariavel(s.mapa[j]));
  grafico_->DefineFonteTitulo(true, 10);
  grafico_->DefineRepinturaAutomatica(true);
}

// atual_ stays within the regressors, 0..k-2. At either end the move is ignored and the chart is
// not rebuilt.
void PaginaEquacao::MoveRegressor(int delta) {
  const int k = host_->Estatisticas().k;
  if (delta > 0) {
    if (atual_ >= k - 2) return;
    ++atual_;
  } else {
    if (atual_ <= 0) return;
    --atual_;
  }
  MontaGrafico();
}

void PaginaEquacao::MostraRegressor(int j) {
  // std::max keeps the upper bound at 0 or more when k < 2, so clamp never gets hi < lo. For
  // example, j = 7 with k = 5 gives 3.
  atual_ = std::clamp(j, 0, std::max(0, host_->Estatisticas().k - 2));
  MontaGrafico();
}

const EstatisticasEquacao& PaginaEquacao::Estatisticas() { return host_->Estatisticas(); }

// The list takes the top half, the text the bottom left, and the chart the bottom right. With cy =
// 400, h = 198: the text starts at 198 and is 200 high. A step page's chart starts at 199 and is
// 400 - 199 - 1 = 200 high.
void PaginaEquacao::resizeEvent(QResizeEvent* e) {
  if (e) QWidget::resizeEvent(e);
  const int cx = width(), cy = height();
  const int h = cy / 2 - 2;
  lista_->setGeometry(0, 0, cx, h);
  texto_->setGeometry(0, h, cx / 2 - 1, cy - h - 2);
  const int w = setas_->width();
  // The estimate-function page starts its chart at the middle, the others beside the text.
  const int topo = config_.degrau ? cy / 2 - 1 : h;
  const int altura = config_.degrau ? cy - (cy / 2 - 1) - 1 : cy - h - 2;
  grafico_->setGeometry(cx / 2 + 1, topo, cx - (cx / 2 + 1), altura);
  setas_->move(cx - w, topo);
  setas_->raise();
}

// ------------------------------------------------------------ commands

bool PaginaEquacao::TemComando(int id) const {
  // Model commands are offered only while the document has a model window to run them.
  if (EncaminhamentoModelo::Padrao().Encaminha(id)) return EncaminhamentoModelo::Moldura(doc_) != nullptr;
  // Page setup is available only when a dialog is registered for it.
  if (id == kConfigurarPagina) return bool(RegistroJanelas::DialogoRegistrado(kConfigurarPagina));
  return id == kEscolhaEquacao || id == kImprimir || id == kVisualizar || id == kCopiar;
}

bool PaginaEquacao::OnUpdateCmd(int id, EstadoComando& estado) {
  if (!doc_ || !doc_->GetCabecalho()) return false;
  return EncaminhamentoModelo::Padrao().Estado(doc_, id, estado);
}

bool PaginaEquacao::OnCmdMsg(int id) {
  if (!TemComando(id)) return false;
  if (EncaminhamentoModelo::Padrao().Executa(doc_, id)) return true;
  // Printing and preview go through the shared page-command runner, with the equation printout as
  // its callback.
  if (ExecutaComandoPagina(id, doc_, [this](bool previa) { ImprimeEquacao(*this, previa); })) return true;
  switch (id) {
    case kEscolhaEquacao: EscolheEquacao(); break;
    case kCopiar: Copia(); break;
    default: break;
  }
  // Any id that TemComando accepted counts as handled, even when the switch does nothing with it.
  return true;
}

void PaginaEquacao::EscolheEquacao() {
  // The window closes only after a choice is made and saved, and only on pages configured to
  // close.
  if (!EscolheEquacaoESalva(doc_, window())) return;
  if (config_.fechaAposEscolha) host_->FechaJanela();
}

void PaginaEquacao::Copia() {
  // When copying from the chart does not happen, the editor's selected text is copied instead.
  if (!CopiaGraficoComFoco(grafico_)) texto_->copy();
}

bool PaginaEquacao::OnPedeFormato(QTextCharFormat& formato) {
  // The list's font at 10 points, automatic colour.
  formato = formatacao::FormatoDezPontos(lista_->font().family().left(32));
  return true;
}

bool PaginaEquacao::OnDefineFormato(const QTextCharFormat&) { return true; }  // the page keeps its format
