// The equation window as the user reaches it: the program started, a model
// opened, "&Equação ..." chosen; its tabs, tables, texts, charts, up-down
// control and commands.
#include "CChildFrame.h"
#include "CMainFrame.h"
#include "CTarsolinApp.h"
#include "ui/Comandos.h"
#include "ProgramaEquacao.h"
#include "ui/RoteadorComandos.h"
#include "views/charts/CTChart.h"
#include "views/equation/CEquacaoViewTab.h"
#include "views/equation/PaginaEquacao.h"

#include "model/CTarsolinDoc.h"
#include "platform/Dialogo.h"
#include "platform/Mensagem.h"
#include "platform/TextoNumerico.h"
#include "views/charts/EstiloGrafico.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {
using teste::ModeloEquacao;
using C = CabecalhoModelo;

class JanelaEquacao : public teste::ProgramaEquacao {
protected:
  // Clears the handler for dialog 32841 after the base teardown, because
  // ModelCommandsRunOnTheModelWindow registers one that captures its local counters by reference;
  // a handler left registered would refer to those locals after that test has ended.
  void TearDown() override {
    teste::ProgramaEquacao::TearDown();
    RegistroJanelas::RegistraDialogo(32841, {});
  }
  // Reads the six column texts of row i of the page's list, so i must be an existing row. Trimming
  // is needed because values are written with field widths such as "%8.4f", and the expected
  // strings carry no leading spaces.
  static QStringList Linha(PaginaEquacao* p, int i) {
    QStringList r;
    for (int c = 0; c < 6; ++c) r << p->Lista()->topLevelItem(i)->text(c).trimmed();
    return r;
  }
  // Three rounds of processEvents followed by sending DeferredDelete events. This lets posted
  // commands run, including any events they post in turn, and lets windows closed with deleteLater
  // really go before the test checks doc->Janela(...). processEvents alone does not deliver
  // deferred deletes.
  static void Espera() {
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
};

TEST_F(JanelaEquacao, TwoTabsWithoutASpatialModelFourWithOne) {
  ModeloEquacao linear = teste::ModeloSensibilidade();
  CTarsolinDoc* doc = Abre(linear);
  // The equation command is enabled as soon as a model with results is open.
  EXPECT_TRUE(app->MainFrame()->Acao(32836)->isEnabled());
  CEquacaoViewTab* janela = AbreEquacao(doc);
  ASSERT_NE(janela, nullptr);
  QStringList abas;
  for (int i = 0; i < janela->Abas()->count(); ++i) abas << janela->Abas()->tabText(i);
  EXPECT_EQ(abas, (QStringList{"Função Estimativa", "Equação Regressão"}));
  EXPECT_EQ(janela->Abas()->tabPosition(), QTabWidget::South);
  EXPECT_TRUE(app->MainFrame()->Painel(59507)->isHidden());  // the preview layout
  // Opening it again raises the same window.
  EXPECT_EQ(AbreEquacao(doc), janela);

  ModeloEquacao espacial = teste::ModeloSensibilidade();
  // The spatial model's page coefficients are 0.7 for A, 0.2 for B and 1.5 for the intercept, as
  // the estimate in LagModelShowsRhoAndSaysWhenWIsMissing shows. Here the flag is false, unlike
  // the lag test.
  espacial.Espacial({0.7, 0.2, 1.5}, 0.4, false);
  espacial.cab->SetI32(C::OffVariavelX, 0);  // W is rebuilt from these at the open
  espacial.cab->SetI32(C::OffVariavelY, 1);
  // Opened under its own name so its file does not replace the first model's.
  CTarsolinDoc* doc2 = Abre(espacial, QStringLiteral("e.tsn"));
  CEquacaoViewTab* janela2 = AbreEquacao(doc2);
  ASSERT_NE(janela2, nullptr);
  abas.clear();
  for (int i = 0; i < janela2->Abas()->count(); ++i) abas << janela2->Abas()->tabText(i);
  EXPECT_EQ(abas, (QStringList{"Função Estimativa", "Equação Regressão", "Função Estimativa RE", "Equação Regressão RE"}));
  QStringList ids;
  for (int i = 0; i < 4; ++i) ids << janela2->Pagina(i)->objectName();
  EXPECT_EQ(ids, (QStringList{"1107", "1108", "1109", "1110"}));
  // With both coordinate variables set, W is built, so unlike the lag test no message is shown at
  // the open.
  EXPECT_TRUE(mensagens.Textos().isEmpty()) << mensagens.Textos().join('|').toStdString();
}

TEST_F(JanelaEquacao, TablesTextsAndTheContradictingRow) {
  ModeloEquacao m = teste::ModeloSensibilidade();
  m.cab->SetF64VE(C::OffEstatisticaT, 0, 0, 2.5);
  m.cab->SetF64VE(C::OffEstatisticaT, 1, 0, -1.25);
  // A's expected relation disagrees with its positive t of 2.5. That is the case
  // LinhaEmContradicao flags for row 0, which is drawn in red and bold.
  m.cab->SetRelacao(0, 1);  // A expected "Negativa", yet it raises the estimate
  m.cab->SetRelacao(1, 0);
  CTarsolinDoc* doc = Abre(m);
  CEquacaoViewTab* janela = AbreEquacao(doc);
  ASSERT_NE(janela, nullptr);
  PaginaEquacao* f = janela->Pagina(0);
  QStringList titulos;
  for (int c = 0; c < 6; ++c) titulos << f->Lista()->headerItem()->text(c);
  EXPECT_EQ(titulos, (QStringList{"Variável", "Valor Médio", "T Observado", "Coef.Equação", "Forma", "Cresc"}));
  EXPECT_EQ(Linha(f, 0), (QStringList{"A", "250,0000", "2,50", "+0,8", "ln(x)", "9,49"}));
  EXPECT_EQ(Linha(f, 1), (QStringList{"B *", "0,0000", "-1,25", "+0,1", "x", "10,52"}));
  EXPECT_EQ(Linha(f, 2), (QStringList{"VU", "225,2405", "T-Indep", "+1", "ln(x)", ""}));
  EXPECT_TRUE(f->LinhaEmContradicao(0));
  EXPECT_FALSE(f->LinhaEmContradicao(1));
  EXPECT_FALSE(f->LinhaEmContradicao(2));
  EXPECT_EQ(f->Lista()->topLevelItem(0)->foreground(1).color(), QColor(Qt::red));
  EXPECT_TRUE(f->Lista()->topLevelItem(0)->font(0).bold());
  EXPECT_FALSE(f->Lista()->topLevelItem(1)->font(0).bold());
  EXPECT_TRUE(f->Texto()->toPlainText().startsWith(QStringLiteral("Função Estimativa:\n\nVU = e^(\t\n\t+1\n\t+0,8 * ln (A)")))
      << f->Texto()->toPlainText().toStdString();
  // The printed text is the screen text with its tabs and line breaks removed: "VU =
  // e^(\t\n\t+1\n\t+0,8 * ln (A)" becomes "VU = e^(+1+0,8 * ln (A)".
  EXPECT_EQ(f->TextoImpressao(), QStringLiteral("Função Estimativa:VU = e^(+1+0,8 * ln (A)+0,1 * B)"));

  // The regression-equation page: transformed values, no colour warning.
  PaginaEquacao* t = janela->Pagina(1);
  // The regression page shows A's mean in the transformed scale: (ln 100 + ln 200 + ln 300 + ln
  // 400) / 4 ≈ 5.3997.
  const double mediaLn = (std::log(100.0) + std::log(200.0) + std::log(300.0) + std::log(400.0)) / 4;
  EXPECT_EQ(Linha(t, 0)[1], plat::FormataC("%8.4f", {mediaLn}).trimmed());
  // VU's row is the intercept plus A's term at that mean: 1 + 0.8 · 5.3997 ≈ 5.3197. B adds
  // nothing, since its mean is 0.
  EXPECT_EQ(Linha(t, 2)[1], plat::FormataC("%8.4f", {1.0 + 0.8 * mediaLn}).trimmed());
  EXPECT_FALSE(t->LinhaEmContradicao(0));
  EXPECT_TRUE(t->Texto()->toPlainText().startsWith(QStringLiteral("Equação Regressão:\n\nln (VU) = ")));
}

TEST_F(JanelaEquacao, ChartFollowsTheUpDownControlWithoutWrapping) {
  ModeloEquacao m = teste::ModeloSensibilidade();
  CTarsolinDoc* doc = Abre(m);
  CEquacaoViewTab* janela = AbreEquacao(doc);
  ASSERT_NE(janela, nullptr);
  PaginaEquacao* f = janela->Pagina(0);
  CTChart* g = f->Grafico();
  // The estimate page's chart has four series. Series 1 is the curve with 11 points, series 0
  // holds a two-valued regressor's ends, series 2 holds yellow rectangle markers and series 3
  // holds the step from the mean.
  ASSERT_EQ(g->NumSeries(), 4);
  EXPECT_EQ(g->Titulo(), QStringLiteral("Estimativa p/A"));
  EXPECT_EQ(g->NumPontos(1), 11);
  EXPECT_EQ(g->CorPonto(1, 0), g->CorSerie(1));
  EXPECT_EQ(g->CorSerie(1), CorDeColorref(EstilosGraficos[1].corLinhas));
  EXPECT_EQ(g->NumPontos(0), 0);  // A is not two-valued
  ASSERT_EQ(g->NumPontos(3), 3);  // the step from the mean
  // The step starts at A's mean of 250 with the page's estimate E, and its third point carries the
  // altered estimate.
  EXPECT_EQ(g->Ponto(3, 0), QPointF(250.0, f->Sensibilidade().E));
  EXPECT_EQ(g->Ponto(3, 2), QPointF(280.0, f->Sensibilidade().alterada[0]));
  EXPECT_EQ(g->Rotulo(3, 2), QStringLiteral("AAA"));
  EXPECT_EQ(g->CorPonto(2, 1), QColor(Qt::yellow));
  EXPECT_EQ(g->EstiloPonteiroSerie(2), CTChart::PonteiroRetangulo);

  auto* acima = f->Setas()->findChild<QToolButton*>(QStringLiteral("acima"));
  auto* abaixo = f->Setas()->findChild<QToolButton*>(QStringLiteral("abaixo"));
  // There are only two regressors, A and B, so the control moves between indices 0 and 1 and stops
  // at either end instead of wrapping: a second "acima" stays at 1, and two "abaixo" from 1 stop
  // at 0.
  acima->click();
  EXPECT_EQ(f->RegressorAtual(), 1);
  EXPECT_EQ(g->Titulo(), QStringLiteral("Estimativa p/B"));
  ASSERT_EQ(g->NumPontos(0), 2);  // two-valued: the curve's two ends, yellow, no step line
  EXPECT_EQ(g->CorPonto(0, 0), QColor(Qt::yellow));
  EXPECT_EQ(g->Ponto(0, 1).x(), 1.0);
  EXPECT_EQ(g->NumPontos(3), 0);
  acima->click();
  EXPECT_EQ(f->RegressorAtual(), 1);  // the last regressor
  abaixo->click();
  abaixo->click();
  EXPECT_EQ(f->RegressorAtual(), 0);

  PaginaEquacao* t = janela->Pagina(1);
  // The regression page draws two series, and its estimate takes style 0's line colour, where the
  // estimate page takes style 1's.
  EXPECT_EQ(t->Grafico()->NumSeries(), 2);
  EXPECT_EQ(t->Grafico()->Titulo(), QStringLiteral("Projeção p/A"));
  EXPECT_EQ(t->Grafico()->CorSerie(1), CorDeColorref(EstilosGraficos[0].corLinhas));
}

TEST_F(JanelaEquacao, ZeroEstimateShowsErroAndNoRecordRefusesTheWindow) {
  ModeloEquacao zero({"X", "Y"}, {{1, 2, 3}, {3, 4, 6}});
  // Coefficient 1 is the intercept (-2) and coefficient 0 is X's (1). At X's mean of 2 the
  // estimate is -2 + 1·2 = 0, and growth relative to a zero estimate is shown as "Erro".
  zero.Coeficiente(1, -2.0).Coeficiente(0, 1.0);
  CEquacaoViewTab* janela = AbreEquacao(Abre(zero));
  ASSERT_NE(janela, nullptr);
  EXPECT_EQ(Linha(janela->Pagina(0), 0)[5], QStringLiteral("Erro"));

  ModeloEquacao vazio({"X", "Y"}, {{1, 3}, {3, 4}});
  // With every record excluded and none counted, the window is refused with a single message.
  for (dado& d : vazio.dados) d.excluido = 1;
  vazio.cab->SetNumConsiderados(0);
  CTarsolinDoc* doc = Abre(vazio, QStringLiteral("v.tsn"));
  EXPECT_EQ(AbreEquacao(doc), nullptr);
  EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Nenhum dado considerado !")});
}

TEST_F(JanelaEquacao, LagModelShowsRhoAndSaysWhenWIsMissing) {
  ModeloEquacao m = teste::ModeloSensibilidade();
  m.Espacial({0.7, 0.2, 1.5}, 0.4, true);
  CTarsolinDoc* doc = Abre(m);  // no coordinates: W cannot be built
  // The first message comes from the open itself; AbreEquacao adds a second one, read at index 1.
  ASSERT_EQ(mensagens.Textos().size(), 1);  // the coordinates are missing, said at the open
  CEquacaoViewTab* janela = AbreEquacao(doc);
  ASSERT_NE(janela, nullptr);
  EXPECT_EQ(mensagens.Textos().value(1),
            QStringLiteral("Matriz de pesos W não construída: o termo de defasagem espacial não é considerado !"));
  PaginaEquacao* re = janela->Pagina(2);
  EXPECT_TRUE(re->TextoEquacao().endsWith(QStringLiteral("\r\n\t+0,4 *w*y)"))) << re->TextoEquacao().toStdString();
  QStringList titulos;
  for (int c = 0; c < 6; ++c) titulos << re->Lista()->headerItem()->text(c);
  EXPECT_EQ(titulos, (QStringList{"Variável", "Valor Médio", "t Calculado", "Coef.Equação", "Transf.", "Relac."}));
  EXPECT_EQ(Linha(re, 2)[3], QStringLiteral("+1,5"));
  // The estimate uses only the page coefficients at the means, 1.5 + 0.7·ln 250, with B's mean of
  // 0 adding nothing. The 0.4 lag term is not in it.
  EXPECT_NEAR(re->Sensibilidade().E, std::exp(1.5 + 0.7 * std::log(250.0)), 1e-9);
  EXPECT_EQ(janela->Pagina(3)->Grafico()->CorSerie(1), CorDeColorref(EstilosGraficos[1].corLinhas));
}

TEST_F(JanelaEquacao, AnotherEquationFromTheChooserIsNeverMixedWithTheOld) {
  ModeloEquacao m = teste::ModeloSensibilidade();
  // Equation 1 gets its own codes and coefficients: intercept 5, A 0.5, B 2.
  m.cab->SetNumEquacoes(2);
  m.Codigo(0, 1, 0, 1).Codigo(1, 1, 0, 1).Codigo(2, 1, 0, 1);
  m.Coeficiente(2, 5.0, 1).Coeficiente(0, 0.5, 1).Coeficiente(1, 2.0, 1);
  CTarsolinDoc* doc = Abre(m);
  CEquacaoViewTab* janela = AbreEquacao(doc);
  ASSERT_NE(janela, nullptr);
  janela->Abas()->setCurrentIndex(1);
  // The dialog script has to be set before the dispatch, because dialog 541 runs modally inside
  // Despacha. It picks the second entry of combo 1040 and presses button 1.
  auto escolheSegunda = [] {
    plat::RoteiroPara(QStringLiteral("dlg541"), [](QDialog& d) {
      d.findChild<QComboBox*>(QStringLiteral("1040"))->setCurrentIndex(1);
      plat::Pressiona(d, 1);
    });
  };
  escolheSegunda();
  ASSERT_TRUE(RoteadorComandos::Instancia().Despacha(32837));
  Espera();
  EXPECT_EQ(doc->GetCabecalho()->EquacaoCorrente(), 1);
  EXPECT_FALSE(doc->IsModified());  // saved
  // The regression page stays and shows equation 1 whole: codes, coefficients and values.
  ASSERT_TRUE(doc->Janela(CTarsolinDoc::JanelaEquacao));
  PaginaEquacao* t = janela->Pagina(1);
  // The estimate at the means is 130, so the growth column is 0.5 · 30 · 100 / 130.
  EXPECT_EQ(Linha(t, 0), (QStringList{"A", "250,0000", "0,00", "+0,5", "x", plat::FormataC("%8.2f", {0.5 * 30 * 100 / 130.0}).trimmed()}));
  EXPECT_EQ(Linha(t, 2)[1], QStringLiteral("130,0000"));  // 5 + 0.5·250 + 2·0

  // From the estimate-function page the window closes.
  janela->Abas()->setCurrentIndex(0);
  plat::RoteiroPara(QStringLiteral("dlg541"), [](QDialog& d) {
    d.findChild<QComboBox*>(QStringLiteral("1040"))->setCurrentIndex(0);
    plat::Pressiona(d, 1);
  });
  ASSERT_TRUE(RoteadorComandos::Instancia().Despacha(32837));
  Espera();
  EXPECT_EQ(doc->GetCabecalho()->EquacaoCorrente(), 0);
  EXPECT_FALSE(doc->Janela(CTarsolinDoc::JanelaEquacao));
}

TEST_F(JanelaEquacao, ModelCommandsRunOnTheModelWindow) {
  int resultados = 0;
  CTarsolinDoc* visto = nullptr;
  RegistroJanelas::RegistraDialogo(32841, [&](CTarsolinDoc& d) {
    ++resultados;
    visto = &d;
    return true;
  });
  ModeloEquacao m = teste::ModeloSensibilidade();
  CTarsolinDoc* doc = Abre(m);
  CEquacaoViewTab* janela = AbreEquacao(doc);
  ASSERT_NE(janela, nullptr);
  RoteadorComandos& r = RoteadorComandos::Instancia();
  EXPECT_EQ(app->MainFrame()->Mdi()->activeSubWindow()->widget(), janela);
  EXPECT_TRUE(r.Estado(32841).habilitado);
  EXPECT_FALSE(r.Estado(32838).habilitado);  // no residual beyond two standard errors
  EXPECT_TRUE(r.Estado(32909).habilitado);  // the model window's renaming dialog answers from here
  EXPECT_FALSE(r.Estado(32832).habilitado);  // not a command of the equation window
  EXPECT_TRUE(r.Estado(ID_FILE_PRINT_PREVIEW).habilitado);
  ASSERT_TRUE(r.Despacha(32841));
  // The command is posted, so the handler runs only once Espera delivers the event.
  EXPECT_EQ(resultados, 0);  // posted
  Espera();
  EXPECT_EQ(resultados, 1);
  EXPECT_EQ(visto, doc);

  // A model without results closes the window at its next update.
  doc->GetCabecalho()->SetEstadoCalculo(0);
  doc->UpdateAllViews(nullptr, 3);
  Espera();
  EXPECT_FALSE(doc->Janela(CTarsolinDoc::JanelaEquacao));
}

TEST_F(JanelaEquacao, CopyTakesTheChartWhenItHasTheFocusElseTheText) {
  ModeloEquacao m = teste::ModeloSensibilidade();
  CEquacaoViewTab* janela = AbreEquacao(Abre(m));
  ASSERT_NE(janela, nullptr);
  PaginaEquacao* f = janela->Pagina(0);
  // The main frame is activated so that the setFocus calls below actually move the application's
  // focus widget.
  app->MainFrame()->activateWindow();
  QGuiApplication::clipboard()->clear();
  f->Texto()->selectAll();
  f->Texto()->setFocus();
  ASSERT_TRUE(RoteadorComandos::Instancia().Despacha(ID_EDIT_COPY));
  EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Função Estimativa:")));
  f->Grafico()->setFocus();
  // The chart check runs only if the focus really reached the chart; otherwise the copy would take
  // the text again.
  if (QApplication::focusWidget() && f->Grafico()->isAncestorOf(QApplication::focusWidget())) {
    ASSERT_TRUE(RoteadorComandos::Instancia().Despacha(ID_EDIT_COPY));
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
  }
}

TEST_F(JanelaEquacao, ChartStylesEditorFromTheModelWindowPrintingFromTheMenu) {
  ModeloEquacao m = teste::ModeloSensibilidade();
  Abre(m);
  bool aberto = false;
  plat::RoteiroPara(QStringLiteral("dlg509"), [&](QDialog& d) {
    aberto = d.windowTitle() == QStringLiteral("Personalizar Gráficos");
    // Button 2 closes the styles dialog; the test only needs to know that it opened with its
    // title.
    plat::Pressiona(d, 2);
  });
  app->MainFrame()->Acao(32850)->trigger();
  EXPECT_TRUE(aberto);
  // Printing from the menu reaches the active equation page.
  CEquacaoViewTab* janela = AbreEquacao(app->OpenDocumentFile(pasta.filePath(QStringLiteral("m.tsn"))));
  ASSERT_NE(janela, nullptr);
  // Action states are refreshed only by AtualizaAcoes, so it has to run before isEnabled is read.
  RoteadorComandos::Instancia().AtualizaAcoes();
  bool noMenu = false;
  // Finds the "&Arquivo" menu and checks that the print action is one of its entries.
  for (QAction* a : app->MainFrame()->menuBar()->actions())
    if (a->text() == QStringLiteral("&Arquivo")) noMenu = a->menu()->actions().contains(app->MainFrame()->Acao(ID_FILE_PRINT));
  EXPECT_TRUE(noMenu);
  EXPECT_TRUE(app->MainFrame()->Acao(ID_FILE_PRINT)->isEnabled());
  EXPECT_TRUE(app->MainFrame()->Acao(ID_FILE_PRINT_PREVIEW)->isEnabled());
}

}  // namespace
