// The variable displays as the user reaches them: the program started, a
// model opened, "&Exibir Variáveis ..." (the direct and transformed pages)
// and the model's "&Variáveis ..." (the three-variable chart) chosen; their
// statistics, grids, charts, up-down controls and commands. Also the numbers
// apart from the widgets, and the statistical-table window.
#include "CMainFrame.h"
#include "CTabelasView.h"
#include "CTarsolinApp.h"
#include "ui/Comandos.h"
#include "ui/ImpressaoGrade.h"
#include "ProgramaEquacao.h"
#include "ui/RoteadorComandos.h"
#include "controls/CTableCtrlEx.h"
#include "views/charts/CGrafico3D.h"
#include "views/charts/CTChart.h"
#include "views/equation/CExibirVariaveis.h"
#include "views/equation/CExibirVariaveisTab.h"
#include "views/equation/CGraficoVariaveis.h"
#include "views/equation/ControleSetas.h"
#include "views/equation/EstatisticasVariaveis.h"
#include "views/charts/EstiloGrafico.h"
#include "tests/support/Pdf.h"

#include "model/CTarsolinDoc.h"
#include "platform/Dialogo.h"
#include "platform/Programa.h"
#include "platform/TextoNumerico.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QRadioButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {
using teste::ModeloEquacao;
using C = CabecalhoModelo;

// Collects the trimmed text of every column of top-level item i, so padded cells compare by their
// digits alone. The index must exist, since the item is used without a check.
QStringList LinhaLista(QTreeWidget* l, int i) {
  QStringList r;
  for (int c = 0; c < l->columnCount(); ++c) r << l->topLevelItem(i)->text(c).trimmed();
  return r;
}

// Starts at row 1 to skip the heading row and trims each cell. For example, the position cell "
// 5" comes back as "5". Callers check padding on single cells instead.
QStringList Coluna(CTableCtrl* g, int col) {
  QStringList r;
  for (int row = 1; row < g->GetRowCount(); ++row) r << g->GetCellText(row, col).trimmed();
  return r;
}

// Runs three rounds of event processing, each dispatching DeferredDelete too. This lets queued
// command triggers finish and lets windows removed with deleteLater actually go before the test
// reads the document's window handles.
void Espera() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// A = 1..5 with two decimal places, B negative, VU the dependent.
ModeloEquacao ModeloCinco() {
  // One list of values per variable, in name order: A is 1..5, B is -5..-1 and VU is 10..50.
  ModeloEquacao m({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("VU")},
                  {{1, 2, 3, 4, 5}, {-5, -4, -3, -2, -1}, {10, 20, 30, 40, 50}});
  // Two decimal places for every variable is why the list and grid show values such as "1,00" and
  // "50,00".
  m.cab->SetCasasDecimais(0, 2);
  m.cab->SetCasasDecimais(1, 2);
  m.cab->SetCasasDecimais(2, 2);
  // Record i gets the address with letter 'E' - i, so records 0..4 read Rua E, D, C, B, A. That is
  // the reverse of file order, so an ascending sort by address visibly reorders them.
  for (int i = 0; i < 5; ++i) m.dados[std::size_t(i)].SetEndereco(QStringLiteral("Rua %1").arg(QChar('E' - i)));
  return m;
}

// Three records on a line at (0,0), (3,4), (6,8): distances 5, 10 and 5; y = 1, 2, 3.
ModeloEquacao ModeloTresPontos() {
  ModeloEquacao m({QStringLiteral("CX"), QStringLiteral("CY"), QStringLiteral("VU")}, {{0, 3, 6}, {0, 4, 8}, {1, 2, 3}});
  // Indexes 0 and 1 point the header at CX and CY, the columns the open reads as coordinates.
  m.cab->SetI32(C::OffVariavelX, 0);
  m.cab->SetI32(C::OffVariavelY, 1);
  m.cab->SetI32(C::OffEspacialCalculado, 1);  // W is built from the coordinates at the open
  return m;
}

// Fixture built on the equation-program fixture, which supplies app, Abre and the temporary folder
// pasta. Each test opens its own models through it.
class ExibirVariaveis : public teste::ProgramaEquacao {
protected:
  void SetUp() override {
    // Decimal comma and thousands dot are set before the base SetUp starts the program, so every
    // formatted number reads like "2,75". TearDown restores them only after the program is torn
    // down.
    plat::DefineSeparadoresUsuario(QLatin1Char(','), QLatin1Char('.'));
    teste::ProgramaEquacao::SetUp();
  }
  void TearDown() override {
    teste::ProgramaEquacao::TearDown();
    plat::RestauraSeparadoresUsuario();
  }
  // Triggers the main-frame action, lets events settle, then fetches the window the document
  // registered for the variable display. Returns null if none was registered or its widget is not
  // the tabbed display.
  CExibirVariaveisTab* AbreExibir(CTarsolinDoc* doc) {
    app->MainFrame()->Acao(32912)->trigger();
    Espera();
    auto* sub = qobject_cast<QMdiSubWindow*>(doc->Janela(CTarsolinDoc::JanelaExibirVariaveis).data());
    return sub ? qobject_cast<CExibirVariaveisTab*>(sub->widget()) : nullptr;
  }
  // Same pattern for the three-variable chart: trigger, settle, then look up the document's
  // registered chart window.
  CGraficoVariaveis* AbreGrafico(CTarsolinDoc* doc) {
    app->MainFrame()->Acao(32853)->trigger();
    Espera();
    auto* sub = qobject_cast<QMdiSubWindow*>(doc->Janela(CTarsolinDoc::JanelaGraficoVariaveis).data());
    return sub ? qobject_cast<CGraficoVariaveis*>(sub->widget()) : nullptr;
  }
  // Each up-down control holds two tool buttons found by object name. "acima" raises the index and
  // "abaixo" lowers it.
  static void Clica(QWidget* setas, bool acima) {
    setas->findChild<QToolButton*>(acima ? QStringLiteral("acima") : QStringLiteral("abaixo"))->click();
  }
};

// ------------------------------------------------------------ numbers

TEST(EstatisticasVariaveis, MeanExtremesSpreadAndWyAgainstAHandComputation) {
  // Wy over the raw distances: W turned into weights only when the model asks.
  ModeloEquacao m = ModeloCinco();
  // Returns one entry per variable, in header order, over the five records, all of them considered
  // here.
  const std::vector<EstatisticaVariavel> e = CalculaEstatisticasVariaveis(*m.cab, m.dados.data(), 5, false);
  ASSERT_EQ(e.size(), 3u);
  // The mean of 1..5 is 3 and the range is 5 - 1 = 4.
  EXPECT_DOUBLE_EQ(e[0].media, 3.0);
  EXPECT_DOUBLE_EQ(e[0].Amplitude(), 4.0);
  // Sample deviation: the squared deviations 4+1+0+1+4 = 10, divided by n-1 = 4, give sqrt(2.5) ≈
  // 1.5811. That is the figure the display shows later.
  EXPECT_NEAR(e[0].dp, std::sqrt(10.0 / 4.0), 1e-12);
  // CV = 100·s/mean = 100·1.5811/3 ≈ 52.70, shown as "52,70%" on the page.
  EXPECT_NEAR(e[0].CV(), 100 * std::sqrt(2.5) / 3, 1e-9);
  EXPECT_DOUBLE_EQ(e[1].maximo, -1.0);  // all negative: the largest, not 0
  // One considered record: the spread divides by zero and is not finite.
  for (int i = 1; i < 5; ++i) m.dados[std::size_t(i)].excluido = 1;
  const auto um = CalculaEstatisticasVariaveis(*m.cab, m.dados.data(), 5, false);
  EXPECT_DOUBLE_EQ(um[0].media, 1.0);
  EXPECT_FALSE(std::isfinite(um[0].dp));

  ModeloEquacao t = ModeloTresPontos();
  NEWMAT::Matrix W(3, 3);
  // The symmetric distance matrix of the three points, so fill order does not change it.
  W << 0 << 5 << 10 << 5 << 0 << 5 << 10 << 5 << 0;
  NEWMAT::ColumnVector wy;
  ASSERT_TRUE(CalculaWy(*t.cab, t.dados.data(), 3, W, wy));
  // Each entry is the row of W times y: 0·1 + 5·2 + 10·3 = 40, then 20 and 20. These are the
  // values the display's Wy column shows.
  EXPECT_DOUBLE_EQ(wy(1), 5 * 2 + 10 * 3);
  EXPECT_DOUBLE_EQ(wy(2), 5 * 1 + 5 * 3);
  EXPECT_DOUBLE_EQ(wy(3), 10 * 1 + 5 * 2);
  // Row-normalised weights; the first record left out: W cut to the other two.
  t.cab->SetU8(C::OffNormalizaW, 1);
  t.dados[0].excluido = 1;
  ASSERT_TRUE(CalculaWy(*t.cab, t.dados.data(), 3, W, wy));
  ASSERT_EQ(wy.Nrows(), 2);
  // With record 0 out, W shrinks to [[0,5],[5,0]]. Normalising each row to sum 1 gives
  // [[0,1],[1,0]], so each record's Wy is the other's y: 3 and 2.
  EXPECT_DOUBLE_EQ(wy(1), 3.0);
  EXPECT_DOUBLE_EQ(wy(2), 2.0);
  // A W that does not match the records gives no Wy.
  EXPECT_FALSE(CalculaWy(*t.cab, t.dados.data(), 3, NEWMAT::Matrix(2, 2), wy));
  EXPECT_EQ(wy.Nrows(), 0);
}

TEST(EstatisticasVariaveis, TicksOfTheThreeDimensionalChartAreRoundAndCoverTheRange) {
  struct Caso { double a, b; std::vector<double> esperado; };
  // Steps of 2 over 0..10 and 1 over 1..5, including negative ranges. Equal ends give a single
  // tick. A fractional range steps by 0.05, hence the 1e-12 tolerance.
  const Caso casos[] = {{0, 10, {0, 2, 4, 6, 8, 10}}, {1, 5, {1, 2, 3, 4, 5}}, {-5, -1, {-5, -4, -3, -2, -1}},
                        {7, 7, {7}}, {0.1, 0.35, {0.1, 0.15, 0.2, 0.25, 0.3, 0.35}}};
  for (const Caso& c : casos) {
    const std::vector<double> r = CGrafico3D::Marcas(c.a, c.b);
    // Streaming both ends names the failing case in the message.
    ASSERT_EQ(r.size(), c.esperado.size()) << c.a << " " << c.b;
    for (std::size_t i = 0; i < r.size(); ++i) EXPECT_NEAR(r[i], c.esperado[i], 1e-12);
  }
}

// ------------------------------------------------------------ the variable display

TEST_F(ExibirVariaveis, StatisticsListGridAndChartOfTheDirectPage) {
  ModeloEquacao m = ModeloCinco();
  // The header's considered count is set to match the one excluded record.
  m.dados[3].excluido = 1;  // record 4 is not considered
  m.cab->SetNumConsiderados(4);
  CTarsolinDoc* doc = Abre(m);
  ASSERT_TRUE(app->MainFrame()->Acao(32912)->isEnabled());
  CExibirVariaveisTab* janela = AbreExibir(doc);
  ASSERT_NE(janela, nullptr);
  EXPECT_EQ(janela->Abas()->tabText(0), "Direta");
  EXPECT_EQ(janela->Abas()->tabText(1), "Transformada");
  EXPECT_EQ(janela->Abas()->tabPosition(), QTabWidget::South);
  CExibirVariaveis* p = janela->Direta();
  QTreeWidget* l = p->Lista();
  EXPECT_EQ(l->headerItem()->text(6), "CV");
  // One row per variable, A, B and VU.
  ASSERT_EQ(l->topLevelItemCount(), 3);
  // 1, 2, 3, 5: mean 2.75, s = 1.7078.
  EXPECT_EQ(LinhaLista(l, 0), (QStringList{"A", "2,75", "1,00", "5,00", "4,00", "1,7078", "62,10%"}));
  // B's maximum over the considered records is still -1. Record 4's -2 is dropped.
  EXPECT_EQ(LinhaLista(l, 1)[3], "-1,00");
  // x is A and y VU: both rows in blue.
  EXPECT_EQ(l->topLevelItem(0)->foreground(0).color(), QColor(0, 0, 255));
  // B is neither x nor y, so its row keeps another colour.
  EXPECT_NE(l->topLevelItem(1)->foreground(0).color(), QColor(0, 0, 255));
  CTableCtrlEx* g = p->Grade();
  EXPECT_EQ(g->GetCellText(0, 1), "x = A");
  EXPECT_EQ(g->GetCellText(0, 2), "y = VU");
  EXPECT_EQ(Coluna(g, 0), (QStringList{"1", "2", "3", "5"}));  // positions in the file
  // Position cells are padded to four characters. Coluna trims this away, so it is checked only
  // here.
  EXPECT_EQ(g->GetCellText(4, 0), "   5");
  EXPECT_EQ(Coluna(g, 1), (QStringList{"1,00", "2,00", "3,00", "5,00"}));
  CTChart* ch = p->Grafico();
  ASSERT_EQ(ch->NumPontos(0), 4);
  // Point 3 is record 5: x = A = 5 and y = VU = 50. It is labelled with its position in the file.
  EXPECT_EQ(ch->Ponto(0, 3), QPointF(5, 50));
  EXPECT_EQ(ch->Rotulo(0, 3), "5");
  EXPECT_EQ(ch->NumSeries(), 2);  // the points and their trend line
  // The trend line is drawn with two points.
  EXPECT_EQ(ch->NumPontos(1), 2);
  EXPECT_TRUE(app->MainFrame()->Painel(59507)->isHidden());  // the preview layout
}

TEST_F(ExibirVariaveis, ValuesOneToFiveWithTwoDecimals) {
  ModeloEquacao m = ModeloCinco();
  CTarsolinDoc* doc = Abre(m);
  CExibirVariaveisTab* janela = AbreExibir(doc);
  ASSERT_NE(janela, nullptr);
  // All five records count, so the list shows the hand-computed mean 3, deviation 1.5811 and CV
  // 52,70%.
  EXPECT_EQ(LinhaLista(janela->Direta()->Lista(), 0), (QStringList{"A", "3,00", "1,00", "5,00", "4,00", "1,5811", "52,70%"}));
  // A disabled variable is starred in the list and in its grid heading.
  m.cab->SetHabilitada(0, false);
  // The change goes to m after the first open. A second open under another file name gives a new
  // document that reads it.
  CTarsolinDoc* doc2 = Abre(m, QStringLiteral("d.tsn"));
  CExibirVariaveisTab* j2 = AbreExibir(doc2);
  ASSERT_NE(j2, nullptr);
  EXPECT_EQ(LinhaLista(j2->Direta()->Lista(), 0)[0], "* A");
  EXPECT_EQ(j2->Direta()->Grade()->GetCellText(0, 1), "x = * A");
}

TEST_F(ExibirVariaveis, UpDownControlsMoveTheChoiceWithoutWrappingAndWyComesAfterTheLastVariable) {
  ModeloEquacao m = ModeloTresPontos();
  CTarsolinDoc* doc = Abre(m);
  // Three coordinate pairs give a 3×3 W.
  ASSERT_EQ(doc->GetW().Nrows(), 3);  // built from the coordinates at the open
  CExibirVariaveisTab* janela = AbreExibir(doc);
  ASSERT_NE(janela, nullptr);
  CExibirVariaveis* p = janela->Direta();
  ASSERT_TRUE(p->WyDisponivel());
  // Down at index 0 keeps it at 0 instead of wrapping to the end.
  Clica(p->SetasX(), false);  // already at the first
  EXPECT_EQ(p->VariavelX(), 0);
  // Five ups from 0 stop at 3, one past the variables 0..2, where Wy sits.
  for (int i = 0; i < 5; ++i) Clica(p->SetasX(), true);
  EXPECT_EQ(p->VariavelX(), 3);  // Wy, and no further
  EXPECT_EQ(p->Grade()->GetCellText(0, 1), "Wy");
  // These are the 40, 20, 20 traced in the number test, shown with four decimals.
  EXPECT_EQ(Coluna(p->Grade(), 1), (QStringList{"40,0000", "20,0000", "20,0000"}));
  // Record 1 plots at (Wy = 40, VU = 1) because y is still VU.
  EXPECT_EQ(p->Grafico()->Ponto(0, 0), QPointF(40, 1));
  // The statistics stay as they were.
  EXPECT_EQ(p->Lista()->topLevelItemCount(), 3);
  // y starts on VU at index 2, so a single up reaches Wy.
  Clica(p->SetasY(), true);
  EXPECT_EQ(p->VariavelY(), 3);
  EXPECT_EQ(p->Grade()->GetCellText(0, 2), "Wy");
  // The transformed page has no Wy.
  CExibirVariaveis* t = janela->Transformada();
  EXPECT_FALSE(t->WyDisponivel());
  for (int i = 0; i < 5; ++i) Clica(t->SetasX(), true);
  // Without Wy the last reachable index is 2.
  EXPECT_EQ(t->VariavelX(), 2);
}

TEST_F(ExibirVariaveis, TransformedPageShowsTheEquationsTransformations) {
  ModeloEquacao m = teste::ModeloSensibilidade();  // A and VU in ln, B as x
  CTarsolinDoc* doc = Abre(m);
  CExibirVariaveisTab* janela = AbreExibir(doc);
  ASSERT_NE(janela, nullptr);
  CExibirVariaveis* t = janela->Transformada();
  QTreeWidget* l = t->Lista();
  // One more column than the direct list's seven: "Equação" at index 1.
  ASSERT_EQ(l->columnCount(), 8);
  EXPECT_EQ(l->headerItem()->text(1), "Equação");
  EXPECT_EQ(LinhaLista(l, 0)[1], "ln(x)");
  EXPECT_EQ(LinhaLista(l, 1)[1], "x");
  EXPECT_EQ(t->Grade()->GetCellText(1, 1), "4,60517018");  // ln 100, eight places
  const QString media = LinhaLista(l, 0)[2];  // eight places for a transformed variable
  // The size minus the comma's index is 9, meaning the comma plus eight digits.
  EXPECT_EQ(media.size() - media.indexOf(','), 9) << media.toStdString();
  // The heading keeps the variable's own name, not its transformed form.
  EXPECT_EQ(t->Grade()->GetCellText(0, 1), "x = A");
}

TEST_F(ExibirVariaveis, NumberingSortingAndCommandsReachTheSelectedPage) {
  ModeloEquacao m = ModeloCinco();
  CTarsolinDoc* doc = Abre(m);
  CExibirVariaveisTab* janela = AbreExibir(doc);
  ASSERT_NE(janela, nullptr);
  CExibirVariaveis* p = janela->Direta();
  QAction* numerar = app->MainFrame()->Acao(32851);
  ASSERT_NE(numerar, nullptr);
  // Refreshes enabled and checked states from the current command chain before they are read.
  RoteadorComandos::Instancia().AtualizaAcoes();
  EXPECT_TRUE(numerar->isEnabled());
  EXPECT_FALSE(numerar->isChecked());
  // Each trigger toggles numbering on the selected page. The first shows position labels such as
  // "3" on the chart; the second hides them.
  numerar->trigger();
  Espera();
  EXPECT_TRUE(p->Numerando());
  EXPECT_TRUE(numerar->isChecked());
  EXPECT_TRUE(p->Grafico()->RotulosVisiveis().contains("3"));
  numerar->trigger();
  Espera();
  EXPECT_FALSE(p->Grafico()->RotulosVisiveis().contains("3"));

  // Sort on y, descending.
  plat::RoteiroPara("dlg508", [](QDialog& d) {
    d.findChild<QRadioButton*>("1098")->click();
    d.findChild<QRadioButton*>("1100")->click();
    d.accept();
  });
  app->MainFrame()->Acao(32812)->trigger();
  Espera();
  // Rows now run from y = 50 down, and the positions follow their rows, 5 to 1.
  EXPECT_EQ(Coluna(p->Grade(), 2), (QStringList{"50,00", "40,00", "30,00", "20,00", "10,00"}));
  EXPECT_EQ(Coluna(p->Grade(), 0), (QStringList{"5", "4", "3", "2", "1"}));
  // The address is not a column of this grid: the order stays.
  plat::RoteiroPara("dlg508", [](QDialog& d) {
    d.findChild<QRadioButton*>("1095")->click();
    d.accept();
  });
  app->MainFrame()->Acao(32812)->trigger();
  Espera();
  EXPECT_EQ(Coluna(p->Grade(), 0), (QStringList{"5", "4", "3", "2", "1"}));
  // Cancelled: nothing sorted.
  plat::RoteiroPara("dlg508", [](QDialog& d) { d.reject(); });
  app->MainFrame()->Acao(32812)->trigger();
  Espera();
  EXPECT_EQ(Coluna(p->Grade(), 0), (QStringList{"5", "4", "3", "2", "1"}));

  // The transformed tab takes the commands once selected.
  janela->Abas()->setCurrentIndex(1);
  // Switching tabs puts the transformed page at the head of the command chain.
  EXPECT_EQ(RoteadorComandos::Instancia().Cadeia().front(), janela->Transformada());
  // Result commands need a calculated model; the rest runs on the model window.
  RoteadorComandos::Instancia().AtualizaAcoes();
  EXPECT_TRUE(app->MainFrame()->Acao(32836)->isEnabled());
  EXPECT_TRUE(app->MainFrame()->Acao(32853)->isEnabled());
}

TEST_F(ExibirVariaveis, APrintedGridCarriesItsHeadingsAndValues) {
  ModeloEquacao m = ModeloCinco();
  CTarsolinDoc* doc = Abre(m);
  CExibirVariaveisTab* janela = AbreExibir(doc);
  ASSERT_NE(janela, nullptr);
  // The grid is printed to a PDF in the fixture's folder. Its text and page count are then read
  // back; five rows fit on one page.
  QPrinter impressora(QPrinter::HighResolution);
  impressora.setOutputFormat(QPrinter::PdfFormat);
  const QString pdf = pasta.filePath("grade.pdf");
  impressora.setOutputFileName(pdf);
  ASSERT_TRUE(ImprimeGradeEm(*janela->Direta()->Grade(), doc, impressora, false));
  const QString texto = teste::TextoPdf(pdf);
  EXPECT_TRUE(texto.contains("y = VU")) << texto.toStdString();
  EXPECT_TRUE(texto.contains("50,00"));
  EXPECT_EQ(teste::PaginasPdf(pdf), 1);
}

TEST_F(ExibirVariaveis, AModelThatLosesItsRecordsClosesTheDisplay) {
  ModeloEquacao m = ModeloCinco();
  CTarsolinDoc* doc = Abre(m);
  ASSERT_NE(AbreExibir(doc), nullptr);
  // Zero considered records plus a view update makes the display close itself.
  doc->GetCabecalho()->SetNumConsiderados(0);
  doc->UpdateAllViews(nullptr, 3);
  Espera();
  // After Espera the deferred deletion has run, so the document's handle is null.
  EXPECT_TRUE(doc->Janela(CTarsolinDoc::JanelaExibirVariaveis).isNull());
}

// ------------------------------------------------------------ the three-variable chart

TEST_F(ExibirVariaveis, ThreeVariableChartGridListAndUpDowns) {
  ModeloEquacao m = ModeloCinco();
  // Record 2 is excluded and record 1 gets an observation text.
  m.dados[1].excluido = 1;
  m.cab->SetNumConsiderados(4);
  m.dados[0].SetComplemento(QStringLiteral("esquina"));
  CTarsolinDoc* doc = Abre(m);
  ASSERT_TRUE(app->MainFrame()->Acao(32853)->isEnabled());
  CGraficoVariaveis* j = AbreGrafico(doc);
  ASSERT_NE(j, nullptr);
  // The defaults put x on A, y on VU and z on B.
  EXPECT_EQ(j->VariavelX(), 0);
  EXPECT_EQ(j->VariavelY(), 2);
  EXPECT_EQ(j->VariavelZ(), 1);
  CTableCtrlEx* g = j->Grade();
  // Six columns: position, x, y, z, address and observation.
  ASSERT_EQ(g->GetColumnCount(), 6);
  EXPECT_EQ(g->GetCellText(0, 3), "z = B");
  EXPECT_EQ(g->GetCellText(0, 4), "Endereço");
  EXPECT_EQ(g->GetCellText(0, 5), "Observação");
  // Positions 1, 3, 4 and 5; record 2 is skipped.
  EXPECT_EQ(Coluna(g, 0), (QStringList{"1", "3", "4", "5"}));
  EXPECT_EQ(g->GetCellText(1, 4), "Rua E");
  EXPECT_EQ(g->GetCellText(1, 5), "esquina");
  QTreeWidget* l = j->Lista();
  ASSERT_EQ(l->topLevelItemCount(), 3);
  // The mean of 1, 3, 4 and 5 is 13/4, shown with four places. Minimum and maximum keep A's two
  // places.
  EXPECT_EQ(LinhaLista(l, 0), (QStringList{"A", "3,2500", "1,00", "5,00"}));
  EXPECT_EQ(LinhaLista(l, 1)[3], "-1,00");
  CGrafico3D* ch = j->Grafico();
  ASSERT_EQ(ch->NumPontos(), 4);
  // Point 1 is record 3, with A = 3, VU = 30 and B = -3. The chart's Y holds the y variable and
  // its Z holds z.
  EXPECT_EQ(ch->X(1), 3);
  EXPECT_EQ(ch->Y(1), 30);
  EXPECT_EQ(ch->Z(1), -3);
  EXPECT_EQ(ch->TituloEixo(0), "A");
  EXPECT_EQ(ch->TituloEixo(2), "B");
  // Moving x changes the grid column, the bottom title and the points; not the list.
  Clica(j->findChild<QWidget*>("1113"), true);
  EXPECT_EQ(j->VariavelX(), 1);
  EXPECT_EQ(g->GetCellText(0, 1), "x = B");
  EXPECT_EQ(ch->TituloEixo(0), "B");
  // Point 0 is record 1, whose B is -5.
  EXPECT_EQ(ch->X(0), -5);
  // The statistics are not recomputed when the choice moves.
  EXPECT_EQ(LinhaLista(l, 0)[1], "3,2500");
  Clica(j->findChild<QWidget*>("1114"), true);
  Clica(j->findChild<QWidget*>("1114"), true);
  // z was at 1; the first up reaches 2 and the second stays, since there is no Wy here.
  EXPECT_EQ(j->VariavelZ(), 2);  // no further than the last
  // Numbering shows the labels on the drawn chart.
  ch->Imagem(QSize(400, 300));
  EXPECT_FALSE(ch->TextosVisiveis().contains("4"));
  app->MainFrame()->Acao(32851)->trigger();
  Espera();
  ch->Imagem(QSize(400, 300));
  EXPECT_TRUE(ch->TextosVisiveis().contains("4"));
  // Sorting by the address, ascending.
  plat::RoteiroPara("dlg508", [](QDialog& d) {
    d.findChild<QRadioButton*>("1095")->click();
    d.accept();
  });
  app->MainFrame()->Acao(32812)->trigger();
  Espera();
  // The considered records' addresses are Rua E, C, B and A. Sorted ascending they read A, B, C,
  // E.
  EXPECT_EQ(Coluna(g, 4), (QStringList{"Rua A", "Rua B", "Rua C", "Rua E"}));
  // Model updates do not reach it.
  doc->GetCabecalho()->SetHabilitada(0, false);
  doc->UpdateAllViews(nullptr, 3);
  Espera();
  // The first display test shows a disabled variable starred as "* A". Here the list keeps the
  // plain name because the update is ignored.
  EXPECT_EQ(LinhaLista(l, 0)[0], "A");
  // Printing is not one of its commands.
  RoteadorComandos::Instancia().AtualizaAcoes();
  EXPECT_FALSE(app->MainFrame()->Acao(ID_FILE_PRINT)->isEnabled());
}

TEST_F(ExibirVariaveis, ThreeDimensionalChartDrawsItsPointsInTheStyleColour) {
  ModeloEquacao m = ModeloCinco();
  CTarsolinDoc* doc = Abre(m);
  CGraficoVariaveis* j = AbreGrafico(doc);
  ASSERT_NE(j, nullptr);
  const QImage img = j->Grafico()->Imagem(QSize(400, 300));
  // Counts pixels exactly equal to the style's point colour.
  const QColor cor = CorDeColorref(EstilosGraficos[12].corPontos);
  int pixels = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) pixels += QColor(img.pixel(x, y)) == cor ? 1 : 0;
  // More than fifty matching pixels, about ten per point.
  EXPECT_GT(pixels, 5 * 10);  // five filled circles
  EXPECT_TRUE(j->Grafico()->TextosVisiveis().contains("VU"));
}

// ------------------------------------------------------------ the statistical table

TEST_F(ExibirVariaveis, NormalTableOpensFromItsMenuEntrySavesAndReloadsTheSameTexts) {
  // The test edits the shared table file, so its original bytes are kept and written back at the
  // end.
  const QString arquivo = CTabelasView::Arquivo();
  ASSERT_TRUE(QFile::exists(arquivo)) << arquivo.toStdString();
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray original = f.readAll();
  f.close();
  QAction* acao = app->MainFrame()->Acao(ID_TABELA_NORMAL);
  ASSERT_NE(acao, nullptr);
  RoteadorComandos::Instancia().AtualizaAcoes();
  EXPECT_TRUE(acao->isEnabled());
  acao->trigger();
  Espera();
  auto* sub = app->MainFrame()->Mdi()->activeSubWindow();
  ASSERT_NE(sub, nullptr);
  auto* vista = qobject_cast<CTabelasView*>(sub->widget());
  ASSERT_NE(vista, nullptr);
  CTableCtrl* g = vista->Grade();
  // A heading row plus 40 rows from 0,0 to 3,9, and a first column plus 10 columns from 0,00 to
  // 0,09. Row 20 is 1,9 and column 7 is 0,06, so the cell holds P(0 < Z < 1,96).
  EXPECT_EQ(g->GetRowCount(), 41);
  EXPECT_EQ(g->GetColumnCount(), 11);
  EXPECT_EQ(g->GetCellText(0, 1), "0,00");
  EXPECT_EQ(g->GetCellText(20, 0), "1,9");
  EXPECT_EQ(g->GetCellText(20, 7), "0,4750");  // P(0 < Z < 1.96)
  RoteadorComandos::Instancia().AtualizaAcoes();
  // The table can be saved in place, but not under another name.
  EXPECT_TRUE(app->MainFrame()->Acao(ID_FILE_SAVE)->isEnabled());
  EXPECT_FALSE(app->MainFrame()->Acao(ID_FILE_SAVE_AS)->isEnabled());
  // An edit saved and loaded again: every text, headings included.
  g->SetCellText(3, 3, QStringLiteral("0,9999"));
  app->MainFrame()->Acao(ID_FILE_SAVE)->trigger();
  Espera();
  // A fresh view loads the file again, and every cell is compared, headings and the first column
  // included.
  CTabelasView outra;
  outra.OnInitialUpdate();
  for (int r = 0; r < g->GetRowCount(); ++r)
    for (int c = 0; c < g->GetColumnCount(); ++c) ASSERT_EQ(outra.Grade()->GetCellText(r, c), g->GetCellText(r, c));
  // A second request brings the same window forward.
  acao->trigger();
  Espera();
  // The action brings the existing window forward instead of opening a second one.
  EXPECT_EQ(app->MainFrame()->Mdi()->subWindowList().size(), 1);
  // Restores the original table file for later runs.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(original);
  f.close();
}

}  // namespace
