// The model summary window as the user reaches it ("Resumo do Modelo ..." of
// the model menu), and the variogram view, which no command opens.
#include "../equation/ProgramaEquacao.h"
#include "../support/Pdf.h"
#include "CMainFrame.h"
#include "ui/RoteadorComandos.h"
#include "views/charts/CTChart.h"
#include "views/diagnostics/CPropertyGridView.h"
#include "views/diagnostics/CVariogramaView.h"
#include "views/diagnostics/ResumoModelo.h"

#include "controls/CTableCtrlEx.h"
#include "controls/PropertyGrid.h"
#include "model/ArquivoModelo.h"
#include "model/CTarsolinDoc.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QPrinter>
#include <gtest/gtest.h>

namespace {
using teste::ModeloEquacao;
using C = CabecalhoModelo;

// Twelve records on a line, two kept equations (the first current), their
// statistics stored; record 4 excluded.
ModeloEquacao ModeloResumo() {
  std::vector<double> a, y;
  for (int i = 0; i < 12; ++i) {
    a.push_back(1.0 + i);
    y.push_back(5.0 + 3.0 * a.back() + (i % 3 - 1) * 0.5);
  }
  ModeloEquacao m({QStringLiteral("Area"), QStringLiteral("Valor")}, {a, y});
  // Index 3 is the fourth record; excluding it leaves the 11 considered records set just below,
  // which the window shows as "11  ".
  m.dados[3].excluido = 1;
  m.cab->SetNumConsiderados(11);
  m.cab->SetNumEquacoes(2);
  // Each statistic is one double per equation, stored 8 bytes apart from its offset: equation 0
  // gets correlation 0.99, F 400 and standard error 0.5, and equation 1 gets 0.94, 300 and 1.5.
  for (int e = 0; e < 2; ++e) {
    m.cab->SetF64(C::OffCorrelacao + 8 * e, 0.99 - 0.05 * e);
    m.cab->SetF64(C::OffEstatisticasEquacao + 8 * e, 0.98 - 0.05 * e);
    m.cab->SetF64(C::OffF + 8 * e, 400.0 - 100 * e);
    m.cab->SetF64(C::OffErroPadrao + 8 * e, 0.5 + e);
    m.cab->SetF64VE(C::OffEstatisticasEquacao, 2, e, 1.9);
    m.cab->SetF64VE(C::OffEstatisticaT, 0, e, 20.0 - e);
    m.Codigo(0, 1, 0.0, e).Codigo(1, 1, 0.0, e);
  }
  // 3 and 5 are the slope and constant used to build Valor above.
  m.Coeficiente(0, 3.0).Coeficiente(1, 5.0);
  return m;
}

class JanelaResumoModelo : public teste::ProgramaEquacao {
protected:
  // Returns null when the action made no window in the summary slot, or when that subwindow holds
  // another widget type.
  CPropertyGridView* AbreResumo(CTarsolinDoc* doc) {
    app->MainFrame()->Acao(32941)->trigger();
    // Lets the events posted by the trigger run before the document's window slot is read.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    auto* sub = qobject_cast<QMdiSubWindow*>(doc->Janela(JanelaResumo).data());
    return sub ? qobject_cast<CPropertyGridView*>(sub->widget()) : nullptr;
  }
  // Does nothing unless TARSOLIN_CAPTURAS is set; it enlarges and maximizes the window first, so
  // every picture has the same size.
  static void Captura(QWidget* w, const char* nome) {
    const QString pasta = qEnvironmentVariable("TARSOLIN_CAPTURAS");
    if (pasta.isEmpty() || !w) return;
    w->window()->resize(1400, 900);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->showMaximized();
    QCoreApplication::processEvents();
    w->grab().save(pasta + "/" + nome + ".png");
  }
};

TEST_F(JanelaResumoModelo, OpensFromItsMenuEntryShowsTheModelAndPrintsTwoPages) {
  // The enabled states are refreshed only here, so this call must come before each isEnabled
  // check.
  RoteadorComandos::Instancia().AtualizaAcoes();
  EXPECT_FALSE(app->MainFrame()->Acao(32941)->isEnabled());  // no model
  ModeloEquacao m = ModeloResumo();
  CTarsolinDoc* doc = Abre(m);
  ASSERT_NE(doc, nullptr);
  RoteadorComandos::Instancia().AtualizaAcoes();
  ASSERT_TRUE(app->MainFrame()->Acao(32941)->isEnabled());
  EXPECT_EQ(app->MainFrame()->Acao(32941)->text(), "Resu&mo do Modelo ...");
  CPropertyGridView* v = AbreResumo(doc);
  ASSERT_NE(v, nullptr);
  const auto valores = resumo::Valores(doc->GetCabecalho());
  ASSERT_EQ(valores.size(), 17);
  // Every one of the 17 keys must exist in the grid and show exactly the text the summary computes
  // from the header.
  for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
    ASSERT_NE(v->Item(it.key()), nullptr) << it.key().toStdString();
    EXPECT_EQ(v->Item(it.key())->GetValue(), it.value().texto) << it.key().toStdString();
  }
  EXPECT_EQ(v->Item("Dados ")->GetValue(), "12  ");
  EXPECT_EQ(v->Item("Dados Considerados")->GetValue(), "11  ");
  EXPECT_EQ(v->Item("Correlação")->CorValor(), QColor(0, 0, 255));
  // The two constraints are one per stored equation. That makes Correlação the editable row,
  // unlike the read-only Determinação.
  EXPECT_EQ(v->Item("Correlação")->GetConstraints().size(), 2);
  EXPECT_TRUE(v->Item("Determinação")->GetReadOnly());
  EXPECT_FALSE(v->Item("Correlação")->GetReadOnly());
  Captura(v, "resumo_modelo");

  // Printing: both pages, with the model's figures.
  QPrinter impressora(QPrinter::HighResolution);
  impressora.setOutputFormat(QPrinter::PdfFormat);
  const QString pdf = pasta.filePath("resumo.pdf");
  impressora.setOutputFileName(pdf);
  // The page count returned by the view must match the pages actually written to the PDF.
  EXPECT_EQ(v->ImprimeEm(impressora, false), 2);
  EXPECT_EQ(teste::PaginasPdf(pdf), 2);
  const QString p1 = teste::TextoPdf(pdf, 1, 1), p2 = teste::TextoPdf(pdf, 2, 2);
  EXPECT_TRUE(p1.contains("Resultados Estatísticos"));
  EXPECT_TRUE(p1.contains("Correlação = " + valores.value("Correlação").texto)) << p1.toStdString();
  EXPECT_TRUE(p2.contains("dos Regressores")) << p2.toStdString();  // "fi" may come out as a ligature
  EXPECT_TRUE(p2.contains("Area"));

  // Choosing the second equation makes it current and saves the model.
  PropertyGridItem* correlacao = v->Item("Correlação");
  // Sets the index, then calls the change handler with the second constraint's text, as a pick
  // from the list does.
  correlacao->SetConstraintIndex(1);
  correlacao->OnValueChanged(correlacao->GetConstraints().value(1));
  QCoreApplication::processEvents();
  EXPECT_EQ(doc->GetCabecalho()->EquacaoCorrente(), 1);
  // Reading the header back from disk checks that the choice reached the file, not only the
  // in-memory header.
  auto lido = std::make_unique<CabecalhoModelo>();
  ASSERT_TRUE(LeCabecalhoModelo(doc->GetPathName(), lido.get()));
  EXPECT_EQ(lido->EquacaoCorrente(), 1);
  EXPECT_EQ(v->Item("Correlação")->GetValue(), correlacao->GetConstraints().value(1));
  // The other rows follow the new current equation: Desvio Padrão is recomputed from the updated
  // header.
  EXPECT_EQ(v->Item("Desvio Padrão")->GetValue(), resumo::Valores(doc->GetCabecalho()).value("Desvio Padrão").texto);

  // A model that lost its results keeps the window, with the counts only.
  doc->GetCabecalho()->SetEstadoCalculo(0);
  doc->UpdateAllViews(nullptr, 3);
  QCoreApplication::processEvents();
  ASSERT_FALSE(doc->Janela(JanelaResumo).isNull());
  EXPECT_EQ(v->Item("Variáveis")->GetValue(), "2 ");
  EXPECT_TRUE(v->Item("Correlação")->GetValue().isEmpty());
  EXPECT_TRUE(v->Item("Correlação")->GetConstraints().isEmpty());
  RoteadorComandos::Instancia().AtualizaAcoes();
}

// The variogram view: its table holds only headings, its charts stay empty
// whatever the up-down control does, and it prints as a residual page.
TEST_F(JanelaResumoModelo, VariogramViewShowsAnEmptyTableAndChartsAndPrintsTheChartPage) {
  ModeloEquacao m = ModeloResumo();
  CTarsolinDoc* doc = Abre(m);
  ASSERT_NE(doc, nullptr);
  // No command opens this view, so the test creates it directly; the unique_ptr deletes it when
  // the test ends.
  std::unique_ptr<JanelaDiagnostico> j(CriaJanelaVariograma(doc));
  ASSERT_NE(j, nullptr);
  j->resize(1200, 800);
  j->show();
  QCoreApplication::processEvents();
  auto* v = qobject_cast<CVariogramaView*>(j->Pagina(0));
  ASSERT_NE(v, nullptr);
  CTableCtrlEx* t = v->Tabela();
  // 12 rows: the heading plus the 11 considered records.
  ASSERT_EQ(t->GetRowCount(), 12);  // n + 1
  ASSERT_EQ(t->GetColumnCount(), 6);
  EXPECT_EQ(t->GetCellText(0, 1), "Valor Observado");
  EXPECT_EQ(t->GetCellText(0, 5), "Resíduo/DP");
  for (int r = 1; r < t->GetRowCount(); ++r)
    for (int c = 0; c < 6; ++c) EXPECT_TRUE(t->GetCellText(r, c).isEmpty()) << r << "," << c;
  ASSERT_NE(v->Grade()->FindItem("Dado no."), nullptr);
  EXPECT_EQ(v->Grade()->objectName(), "1093");
  EXPECT_FALSE(v->Caixa()->isVisibleTo(v));
  // With 2 variables the spin starts at 1. MoveSetas(1) stays at 1, the top, and -1 followed by 0
  // leaves it at 0.
  EXPECT_EQ(v->Variavel(), 1);  // m - 1
  v->MoveSetas(1);
  EXPECT_EQ(v->Variavel(), 1);
  v->MoveSetas(-1);
  v->MoveSetas(0);
  EXPECT_EQ(v->Variavel(), 0);
  // Both charts keep their 4 series but plot no points.
  for (CTChart* g : {v->Grafico1(), v->Grafico2()}) {
    ASSERT_EQ(g->NumSeries(), 4);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(g->NumPontos(s), 0);
  }
  Captura(j.get(), "variograma");

  QPrinter impressora(QPrinter::HighResolution);
  impressora.setOutputFormat(QPrinter::PdfFormat);
  const QString pdf = pasta.filePath("variograma.pdf");
  impressora.setOutputFileName(pdf);
  // The table's pages come first and the chart page last, hence at least 2 pages; only the last
  // page is searched for the residual heading.
  const int paginas = v->ImprimeEm(impressora, false);
  EXPECT_GE(paginas, 2);
  EXPECT_EQ(teste::PaginasPdf(pdf), paginas);
  const QString ultima = teste::TextoPdf(pdf, paginas, paginas);
  EXPECT_TRUE(ultima.contains("Análise dos Resíduos")) << ultima.toStdString();
  EXPECT_TRUE(ultima.contains("Modelo : Modelo de teste")) << ultima.toStdString();

  // A model that lost its results closes the view at its next update.
  doc->GetCabecalho()->SetEstadoCalculo(0);
  doc->UpdateAllViews(nullptr, 3);
  // Closing happens in the update's aftermath, so several event rounds run before the visibility
  // is checked.
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  EXPECT_FALSE(j->isVisible());
}

}  // namespace
