// The main model view and the result and data panes over the sample model,
// fitted once by the real libraries (a linear regression, then the lag model).
#include "CChildFrame.h"
#include "CMainFrame.h"
#include "CRelatorio.h"
#include "DriversCalculo.h"
#include "JanelaModeloBasica.h"
#include "ui/MascaraFormato.h"
#include "ui/ModeloCorrente.h"
#include "views/modelo/PaineisModelo.h"
#include "views/modelo/CTarsolinView.h"
#include "views/modelo/ImpressaoModelo.h"

#include "controls/CCustomItemSpin.h"
#include "controls/CTableCtrlEx.h"
#include "controls/PropertyGrid.h"
#include "model/CTarsolinDoc.h"
#include "model/CabecalhoModelo.h"
#include "model/TextoNumero.h"
#include "model/dado.h"
#include "platform/Dialogo.h"
#include "platform/Mensagem.h"
#include "platform/TabelaTextos.h"
#include "tests/support/Arquivos.h"

#include <QDockWidget>
#include <QAction>
#include <QApplication>
#include <QCollator>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QFontInfo>
#include <QKeyEvent>
#include <QToolBar>
#include <QTreeWidgetItemIterator>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <cstdio>
#include <map>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace {
using C = CabecalhoModelo;

// Stands in for the document services so that commands a document posts are only appended to
// `postados` and never run; the fixture and the fitting routine install it before opening a
// document and remove it afterwards.
struct ServicosGravados : ServicosDocumento {
  std::vector<int> postados;
  void PostaComando(int c) override { postados.push_back(c); }
};

// printf in the C library, the decimal point shown as a comma: an
// independent rendering of the pictures the panes use.
template <typename... A>
QString Fmt(const char* formato, A... args) {
  // The buffer holds 255 characters plus the terminator; longer output is cut by snprintf rather
  // than overflowing.
  char b[256];
  std::snprintf(b, sizeof b, formato, args...);
  // Every dot in the result becomes a comma, including any dot written literally in the format, so
  // Fmt("%5.4f", 0.5) gives "0,5000" and Fmt("%-9.2f", 1.25) gives "1,25     ".
  return QString::fromUtf8(b).replace('.', ',');
}

// Short readers of a double and an int at a byte offset in the header, so the expectations below
// read like the pane's own sums.
double F(const C& h, std::size_t off) { return h.F64(off); }
int I(const C& h, std::size_t off) { return h.I32(off); }

// The sample model after 32831 (general method, x and ln x) and 32832 (lag model).
const QByteArray& ModeloAjustado() {
  // The fitted file is cached for the whole test process: the first caller pays for both fits and
  // every later caller gets the same bytes back; an empty array marks the cache as not yet filled.
  static QByteArray bytes;
  if (!bytes.isEmpty()) return bytes;
  // The temporary folder and the working copy vanish when this function returns, which is why the
  // file is read into `bytes` before that.
  QTemporaryDir pasta;
  const QString caminho = pasta.filePath("baltimore.tsn");
  EXPECT_TRUE(QFile::copy(QStringLiteral(TARSOLIN_SOURCE_DIR "/examples/baltimore.tsn"), caminho));
  // The copy is given owner read and write permission so the document can save the fitted results
  // back into it, whatever permissions the sample carries in the source tree.
  QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner);
  // Resets the calculation module names to their default-constructed value so the fit does not
  // depend on what an earlier test left there.
  drivers::Modulos() = drivers::NomesModulos{};
  ServicosGravados servicos;
  // Installed before the document opens, so anything the document posts during fitting goes into
  // `servicos` and is not run.
  CTarsolinDoc::DefineServicos(&servicos);
  plat::GravadorMensagens mensagens;
  // In script mode a dialog runs the script registered under its name instead of waiting for a
  // user; without it the two commands below would block on their dialogs.
  plat::DefineModoRoteiro(true);
  {
    // The document and its frame live in this inner block so both are destroyed, and the file
    // closed, before the scripts and services are torn down and the bytes are read back.
    CTarsolinDoc doc;
    EXPECT_TRUE(doc.AbreArquivo(caminho));
    CChildFrame moldura(&doc, new JanelaModeloBasica(&doc));
    // The script for "dlg142" sets the named controls by id, clears the six in the loop, and
    // confirms with button 1; it runs only when command 32831 opens that dialog.
    plat::RoteiroPara(QStringLiteral("dlg142"), [](QDialog& d) {
      plat::DefineMarcado(d, 1030, true);
      for (int id : {1016, 1018, 1019, 1020, 1021, 1022}) plat::DefineMarcado(d, id, false);
      plat::DefineMarcado(d, 1017, true);
      plat::Pressiona(d, 1);
    });
    // OnCmdMsg returns true only when the frame handled the command.
    EXPECT_TRUE(moldura.OnCmdMsg(32831));
    // The two scripts registered here answer the dialogs raised by the second command; "dlg505"
    // presses 1016 and checks 1096 before confirming.
    plat::RoteiroPara(QStringLiteral("dlg506"), [](QDialog& d) { plat::Pressiona(d, 1); });
    plat::RoteiroPara(QStringLiteral("dlg505"), [](QDialog& d) {
      plat::Pressiona(d, 1016);
      plat::DefineMarcado(d, 1096, true);
      plat::Pressiona(d, 1);
    });
    // Reports raised during the second fit would otherwise wait for a click: every 20 ms the timer
    // looks through the top-level windows and presses button 2 of any CRelatorio whose button 2
    // reads "&Fechar". It fires only while an event loop runs, which the command's own windows
    // provide.
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* r = qobject_cast<CRelatorio*>(w); r && plat::Texto(*r, 2) == QStringLiteral("&Fechar"))
          plat::Pressiona(*r, 2);
    });
    vigia.start(20);
    EXPECT_TRUE(moldura.OnCmdMsg(32832));
    // Stopped before the block ends so the lambda, which captures by reference, cannot fire after
    // the frame is gone.
    vigia.stop();
  }
  // Global state is undone in the reverse order it was set, leaving script mode off and no
  // services installed for the tests that follow.
  plat::LimpaRoteiros();
  plat::DefineModoRoteiro(false);
  CTarsolinDoc::DefineServicos(nullptr);
  // The bytes are read only after the document has been destroyed, so they hold whatever it wrote
  // on the way out.
  bytes = teste::LeArquivo(caminho);
  // A copy of the fitted model for whoever wants to look at it in the program.
  const QString copia = qEnvironmentVariable("TARSOLIN_MODELO_AJUSTADO");
  // Set the variable to a path to get a copy of the fitted file; left unset or empty, nothing is
  // written.
  if (!copia.isEmpty()) teste::GravaBytes(copia, bytes);
  return bytes;
}

// Each test gets its own copy of the fitted bytes in a private folder, opened into `doc`; `h`
// points at that document's header, and ModeloCorrente is set so the panes read this document.
class VistaModelo : public ::testing::Test {
protected:
  void SetUp() override {
    const QByteArray& b = ModeloAjustado();
    // The file must hold more than the fixed-size header, or there would be no records for the
    // data tests to read.
    ASSERT_GT(b.size(), C::Tamanho);
    caminho = pasta.filePath("modelo.tsn");
    ASSERT_TRUE(teste::GravaBytes(caminho, b));
    CTarsolinDoc::DefineServicos(&servicos);
    ASSERT_TRUE(doc.AbreArquivo(caminho));
    h = doc.GetCabecalho();
    // These three preconditions are what the tests lean on: a calculated model, a calculated
    // spatial model, and at least two equations so a test can switch to another one.
    ASSERT_NE(h->EstadoCalculo(), 0);
    ASSERT_NE(h->I32(C::OffEspacialCalculado), 0);
    ASSERT_GT(h->NumEquacoes(), 1);
    // Each test starts with an empty settings file in its own folder, so no arrangement leaks from
    // one test into the next.
    configuracoes = std::make_unique<QSettings>(pasta.filePath("vista.ini"), QSettings::IniFormat);
    CTarsolinView::DefineConfiguracoes(configuracoes.get());
    // The panes take their data from this global, not from a document passed to them.
    ModeloCorrente = &doc;
  }
  // The globals are cleared here because the members, `doc` among them, are destroyed right after
  // TearDown; otherwise ModeloCorrente and the view settings would point at freed objects.
  void TearDown() override {
    ModeloCorrente = nullptr;
    CTarsolinView::DefineConfiguracoes(nullptr);
    CTarsolinDoc::DefineServicos(nullptr);
  }
  // Looks a caption up in the linear grid when `linear` is true and in the spatial grid otherwise;
  // a caption that is missing is reported as a failure and read as empty text.
  QString Texto(PaineisModelo& p, bool linear, const char* legenda) {
    PropertyGridItem* it = linear ? p.ItemRL(QString::fromUtf8(legenda)) : p.ItemRE(QString::fromUtf8(legenda));
    EXPECT_NE(it, nullptr) << legenda;
    return it ? it->GetValue() : QString();
  }

  // Declared first, so it is destroyed last: the document and the settings file are gone before
  // the folder is removed.
  QTemporaryDir pasta;
  QString caminho;
  ServicosGravados servicos;
  CTarsolinDoc doc;
  // Points into `doc`, so it is valid only while `doc` lives; it is refreshed in SetUp.
  CabecalhoModelo* h = nullptr;
  std::unique_ptr<QSettings> configuracoes;
};

TEST_F(VistaModelo, PaineisMostramOsResultadosDoCabecalho) {
  QWidget pai;
  PaineisModelo p(&pai);
  EXPECT_EQ(Texto(p, true, "Dados "), QStringLiteral("aaa"));
  p.AtualizaResultados();
  // nv counts every variable, N every record, n the records considered, and e is the zero-based
  // index of the current equation.
  const int nv = h->NumVariaveis(), N = h->NumDados(), n = h->NumConsiderados(), e = h->EquacaoCorrente();
  int k = 0;
  // k counts the variables whose enable flag, stored as a 4-byte int per variable, is non-zero.
  for (int v = 0; v < nv; ++v) k += I(*h, C::OffHabilitadas + 4 * v) != 0;
  // Each equation has one double in each of the two blocks, hence the stride of 8. Ro2 keeps the
  // sign of Ro: Ro = -0.3 gives -0.09, whereas Ro * Ro would give +0.09.
  const double R = F(*h, 163440 + 8 * e), Ro = F(*h, 164240 + 8 * e), R2 = R * R, Ro2 = Ro * std::fabs(Ro);
  // The four counts appear in both grids with the same pictures, so both grids are checked in one
  // loop.
  for (bool linear : {true, false}) {
    // "%-2d" pads on the right to two places: nine variables read "9 ".
    EXPECT_EQ(Texto(p, linear, "Variáveis"), Fmt("%-2d", nv));
    EXPECT_EQ(Texto(p, linear, "Variáveis Consideradas"), Fmt("%-2d", k));
    // The caption really ends in a space, and "%-4d" turns 211 records into "211 ".
    EXPECT_EQ(Texto(p, linear, "Dados "), Fmt("%-4d", N));
    EXPECT_EQ(Texto(p, linear, "Dados Considerados"), Fmt("%-4d", n));
  }
  // The equation is shown one-based, then the two correlations: e = 0 with R = 0.81 and Ro = 0.79
  // reads "1 - 0,8100 / 0,7900".
  EXPECT_EQ(Texto(p, true, "Correlação"), Fmt("%i - %5.4f / %5.4f", e + 1, R, Ro));
  EXPECT_EQ(Texto(p, true, "Determinação"), Fmt("%i - %5.4f / %5.4f", e + 1, R2, Ro2));
  // Adjusted R² = 1 - (n - 1)(1 - R²)/(n - k); with n = 211, k = 9 and R² = 0.64 it is 1 - 210 ×
  // 0.36 / 202 = 0.6257.
  EXPECT_EQ(Texto(p, true, "R2 Ajustado"), Fmt("%i - %5.4f / %5.4f", e + 1, 1 - (n - 1) * (1 - R2) / (n - k),
                                                1 - (n - 1) * (1 - Ro2) / (n - k)));
  EXPECT_EQ(Texto(p, true, "F Calculado"), Fmt("%-9.4G", F(*h, 262640 + 8 * e)));
  // The pane shows one minus the stored value, with two decimals.
  EXPECT_EQ(Texto(p, true, "Significância Modelo"), Fmt("%3.2f", 1 - F(*h, 263440 + 8 * e)));
  // This double sits past a block of 800 bytes per variable; the value -1.0 means there is nothing
  // to show, and then the item is empty.
  const double d = F(*h, 164240 + 800 * nv + 8 * e);
  if (d == -1.0) {
    EXPECT_EQ(Texto(p, true, "D Calculado"), QString());
  } else {
    // When a value exists, the text starts with the number padded to nine places and carries more
    // text after it, which the next check requires without pinning down its wording.
    EXPECT_TRUE(Texto(p, true, "D Calculado").startsWith(Fmt("%-9.2f", d))) << Texto(p, true, "D Calculado").toStdString();
    EXPECT_GT(Texto(p, true, "D Calculado").size(), Fmt("%-9.2f", d).size());
  }
  // "%3.2d" zero-pads to two digits inside a width of three, so 5 reads " 05%" and 68 reads "
  // 68%".
  EXPECT_EQ(Texto(p, true, "-1 e +1 desvios padrões"), Fmt("%3.2d%%", I(*h, 65832 + 4 * e)));
  EXPECT_EQ(Texto(p, true, "-1,64 e +1,64 desvios padrões"), Fmt("%3.2d%%", I(*h, 66232 + 4 * e)));
  EXPECT_EQ(Texto(p, true, "-1,96 e +1,96 desvios padrões"), Fmt("%3.2d%%", I(*h, 66632 + 4 * e)));
  EXPECT_EQ(Texto(p, true, "Desvio Padrão"), Fmt("%-9.5G", F(*h, 213040 + 8 * e)));
  const int c = I(*h, 67032 + 4 * e);
  // The count is followed by its share of the considered records: 3 outliers out of n = 120 read
  // "3    ( 2,50%)".
  EXPECT_EQ(Texto(p, true, "Outliers do Modelo"), Fmt("%-4.1d (%5.2f%%)", c, c * 100.0 / n));
  const char* const metodos[] = {"", "Geral       ", "Simplificado", "Dirigido    "};
  // The calculation state indexes the names after being clamped to 0..3: state 0 shows an empty
  // string, and any state above 3 shows the last name.
  EXPECT_EQ(Texto(p, true, "Método de Cálculo"), QString::fromUtf8(metodos[std::clamp(h->EstadoCalculo(), 0, 3)]));
  // One drop-down entry per kept equation, the current one chosen.
  PropertyGridItem* correlacao = p.ItemRL(QStringLiteral("Correlação"));
  // The drop-down has one entry per equation, so its size must match NumEquacoes before index 1 is
  // read below.
  ASSERT_EQ(correlacao->GetConstraints().size(), h->NumEquacoes());
  EXPECT_EQ(correlacao->GetConstraintIndex(), e);
  // Entry 1 is built from the second double of each block (offset + 8), numbered "2".
  EXPECT_EQ(correlacao->GetConstraints()[1], Fmt("%i - %5.4f / %5.4f", 2, F(*h, 163440 + 8), F(*h, 164240 + 8)));
  EXPECT_EQ(correlacao->GetFlags() & PropertyGridItem::HasComboButton, PropertyGridItem::HasComboButton);

  // The spatial grid.
  const double r2 = F(*h, 409296), s2 = F(*h, 409280);
  // The pane derives the correlation as the square root of the stored determination rather than
  // reading it.
  EXPECT_EQ(Texto(p, false, "Correlação"), Fmt("%5.4f", std::sqrt(r2)));
  EXPECT_EQ(Texto(p, false, "Determinação"), Fmt("%5.4f", r2));
  EXPECT_EQ(Texto(p, false, "R2 Ajustado"), Fmt("%5.4f", F(*h, 409288)));
  EXPECT_EQ(Texto(p, false, "F Calculado"), Fmt("%-9.4G", F(*h, 410304)));
  EXPECT_EQ(Texto(p, false, "Significância Modelo"), Fmt("%3.2f", 1 - F(*h, 410312)));
  // The spatial grid keeps both Durbin-Watson captions but always leaves them empty for this
  // model.
  EXPECT_EQ(Texto(p, false, "D Calculado"), QString());
  EXPECT_EQ(Texto(p, false, "Durbin Watson"), QString());
  EXPECT_EQ(Texto(p, false, "rho"), Fmt("%-9.4G", F(*h, 409256)));
  EXPECT_EQ(Texto(p, false, "t. rho"), Fmt("%-9.4G", F(*h, 410264)));
  // The significance of rho is shown as 100 minus the stored value.
  EXPECT_EQ(Texto(p, false, "Sig. rho (%)"), Fmt("%-9.4G", 100 - F(*h, 410320)));
  EXPECT_EQ(Texto(p, false, "-1 e +1 desvios padrões"), Fmt("%3.2d%%", I(*h, 410276)));
  EXPECT_EQ(Texto(p, false, "-1,64 e +1,64 desvios padrões"), Fmt("%3.2d%%", I(*h, 410280)));
  EXPECT_EQ(Texto(p, false, "-1,96 e +1,96 desvios padrões"), Fmt("%3.2d%%", I(*h, 410284)));
  // The standard deviation is the square root of the stored variance, and both are shown with five
  // significant digits.
  EXPECT_EQ(Texto(p, false, "Desvio Padrão"), Fmt("%-9.5G", std::sqrt(s2)));
  EXPECT_EQ(Texto(p, false, "Variância"), Fmt("%-9.5G", s2));
  const int ce = I(*h, 410272);
  EXPECT_EQ(Texto(p, false, "Outliers do Modelo"), Fmt("%-4.1d (%5.2f%%)", ce, ce * 100.0 / n));
  EXPECT_EQ(Texto(p, false, "Log-likelihood"), Fmt("%-9.5G", F(*h, 409272)));
  EXPECT_EQ(Texto(p, false, "Modelo Espacial"), QStringLiteral("sar"));
  EXPECT_EQ(Texto(p, false, "Método de Cálculo"), QStringLiteral("Máxima Verossimilhança"));
  // "rho" holds its two children.
  EXPECT_EQ(p.ItemRE(QStringLiteral("rho"))->childCount(), 2);

  // No current model: every value empties.
  ModeloCorrente = nullptr;
  // With no current model, a refresh empties every value and the drop-down list; `correlacao`
  // still points at the same item, so its list can be checked afterwards.
  p.AtualizaResultados();
  EXPECT_EQ(Texto(p, true, "Dados "), QString());
  EXPECT_EQ(Texto(p, false, "rho"), QString());
  EXPECT_TRUE(correlacao->GetConstraints().isEmpty());
}

TEST_F(VistaModelo, EscolherEquacaoNaListaGravaEAtualiza) {
  QWidget pai;
  PaineisModelo p(&pai);
  p.AtualizaResultados();
  int dicas = 0;
  // Counts only the update notifications whose hint is 3; other hints are ignored.
  QObject::connect(&doc, &plat::Documento::documentUpdated, [&](QObject*, int d) { dicas += d == 3; });
  PropertyGridItem* correlacao = p.ItemRL(QStringLiteral("Correlação"));
  // Chooses an index other than the current one: 1 becomes 0, any other becomes 1, which relies on
  // SetUp's guarantee of at least two equations.
  const int outra = h->EquacaoCorrente() == 1 ? 0 : 1;
  correlacao->SetConstraintIndex(outra);
  // Setting the index alone changes nothing; OnValueChanged with the entry's text is what the pane
  // reacts to, as a user's choice would.
  correlacao->OnValueChanged(correlacao->GetConstraints()[outra]);
  EXPECT_EQ(h->EquacaoCorrente(), outra);
  // The choice is written straight into the file and the document is left unmodified.
  EXPECT_FALSE(doc.IsModified());
  // The four bytes of the current-equation field in the file must equal `outra` as the machine
  // stores an int.
  EXPECT_EQ(teste::LeArquivo(caminho).mid(C::OffEquacaoCorrente, 4),
            QByteArray(reinterpret_cast<const char*>(&outra), 4));
  EXPECT_EQ(dicas, 1);
  // The other items are refreshed to the new equation: equation 0 makes "Determinação" start with
  // "1 - ".
  EXPECT_TRUE(p.ItemRL(QStringLiteral("Determinação"))->GetValue().startsWith(QString::number(outra + 1) + " - "));

  // With pending changes the user keeps: the list goes back, nothing is saved.
  doc.SetModifiedFlag(true);
  const QByteArray antes = teste::LeArquivo(caminho);
  // The recorder answers IDCANCEL to the question, which the pane treats as keeping the pending
  // changes.
  plat::GravadorMensagens msgs(plat::IDCANCEL);
  correlacao->SetConstraintIndex(1 - outra);
  correlacao->OnValueChanged(correlacao->GetConstraints()[1 - outra]);
  // Exactly one message is raised, and after it the equation, the list's index and its text all go
  // back, and the file keeps every byte.
  EXPECT_EQ(msgs.Mensagens().size(), 1u);
  EXPECT_EQ(h->EquacaoCorrente(), outra);
  EXPECT_EQ(correlacao->GetConstraintIndex(), outra);
  EXPECT_EQ(correlacao->GetValue(), correlacao->GetConstraints()[outra]);
  EXPECT_EQ(teste::LeArquivo(caminho), antes);
}

TEST_F(VistaModelo, ListaDasVariaveis) {
  // The model window comes from the same factory the program uses; the view is found as a child
  // because the window owns it.
  std::unique_ptr<QWidget> janela(CChildFrame::CriaJanelaModelo(&doc));
  auto* vista = janela->findChild<CTarsolinView*>();
  ASSERT_NE(vista, nullptr);
  CMyReportCtrl* l = vista->Lista();
  const int nv = h->NumVariaveis(), e = h->EquacaoCorrente();
  ASSERT_EQ(l->RowCount(), nv);
  for (int v = 0; v < nv; ++v) {
    // Each row's item data is the index of its variable, so rows map to variables even if the list
    // is later sorted.
    EXPECT_EQ(l->GetItemData(v), v);
    EXPECT_EQ(l->ItemText(v, 3), h->NomeVariavel(v));
    EXPECT_EQ(l->GetItemCheck(v, 0) != 0, h->Habilitada(v));
    const bool ultima = v == nv - 1;
    // The last variable and every disabled one have no statistics: column 6 is empty and column 2
    // shows image 4.
    if (ultima || !h->Habilitada(v)) {
      EXPECT_EQ(l->ItemText(v, 6), QString()) << v;
      EXPECT_EQ(l->GetItemImage(v, 2), 4) << v;
    } else {
      // Column 6 holds the t statistic with two decimals, column 7 the significance as 100 minus
      // the stored value, and column 8 the spatial result stored at slot 66 + v.
      EXPECT_EQ(l->ItemText(v, 6), FormataNumero(h->F64VE(C::OffEstatisticaT, v, e), 2));
      EXPECT_EQ(l->ItemText(v, 7), FormataNumero(100 - h->F64VE(C::OffSignificancias, v, e), 2));
      EXPECT_EQ(l->ItemText(v, 8), FormataNumero(h->F64(C::OffResultadosEspaciais + 8 * (66 + v)), 2));
      EXPECT_FALSE(l->ItemText(v, 9).isEmpty());
      // Image 5 marks a variation whose sign agrees with the variable's relation (0 with a
      // positive change, 1 with a negative one); any other combination, or any other relation
      // value, gets image 7.
      const double g = h->F64VE(C::OffVariacaoPercentual, v, e);
      const bool concorda = (h->Relacao(v) == 0 && g > 0) || (h->Relacao(v) == 1 && g < 0);
      EXPECT_EQ(l->GetItemImage(v, 2), concorda ? 5 : 7) << v;
    }
  }
  // The dependent variable: image 0, its transformation, no statistics, bold.
  EXPECT_EQ(l->GetItemImage(nv - 1, 1), 0);
  EXPECT_FALSE(l->ItemText(nv - 1, 4).isEmpty());
  EXPECT_TRUE(l->CelulaNegrito(nv - 1, 3));

  // Code 0 with exponent 0.5.
  h->SetTransformacao(0, e, 0);
  h->SetExpoente(0, e, 0.5);
  doc.UpdateAllViews(nullptr, 3);
  EXPECT_EQ(l->ItemText(0, 4), QStringLiteral("x^0,50"));

  // A double click shows the description under the row, a second hides it.
  h->SetDescricaoVariavel(0, QStringLiteral("Área privativa do imóvel, em metros quadrados"));
  ReportNotifyInfo duplo;
  duplo.code = ReportCode::LDoubleClick;
  duplo.item = 0;
  duplo.column = 3;
  ReportItemInfo info;
  info.item = 0;
  // Column -1 together with the ExtraHeight mask asks for the row's extra height rather than a
  // cell.
  info.column = -1;
  info.mask = ReportMask::ExtraHeight;
  vista->Notificacao(duplo);
  l->GetRowItem(info);
  // The first double click leaves more than 4 pixels under the row; the second takes them all
  // away.
  EXPECT_GT(info.extraHeight, 4);
  vista->Notificacao(duplo);
  l->GetRowItem(info);
  EXPECT_EQ(info.extraHeight, 0);
}

TEST_F(VistaModelo, DesmarcarVariavelLimpaOsResultados) {
  std::unique_ptr<QWidget> janela(CChildFrame::CriaJanelaModelo(&doc));
  auto* vista = janela->findChild<CTarsolinView*>();
  CMyReportCtrl* l = vista->Lista();
  ASSERT_TRUE(h->Habilitada(0));
  ReportNotifyInfo clique;
  clique.code = ReportCode::LButtonDown;
  clique.item = 0;
  clique.column = 0;
  // The Check hit flag marks the click as falling on the check box; the notification returns 0
  // once handled.
  clique.flags = ReportHit::Check;
  EXPECT_EQ(vista->Notificacao(clique), 0);
  EXPECT_FALSE(h->Habilitada(0));
  EXPECT_EQ(l->GetItemCheck(0, 0), 0);
  // Disabling a variable discards both calculations, linear and spatial, and marks the document
  // modified.
  EXPECT_EQ(h->EstadoCalculo(), 0);
  EXPECT_EQ(h->I32(C::OffEspacialCalculado), 0);
  EXPECT_TRUE(doc.IsModified());
  // Columns 4 through 9 are emptied on every row, not just on the row clicked.
  for (int v = 0; v < l->RowCount(); ++v)
    for (int c = 4; c <= 9; ++c) EXPECT_EQ(l->ItemText(v, c), QString()) << v << " " << c;
  QWidget pai;
  PaineisModelo p(&pai);
  p.AtualizaResultados();
  EXPECT_EQ(Texto(p, true, "Correlação"), QString());
  EXPECT_EQ(Texto(p, false, "rho"), QString());
  // k is recounted after the change; the pane must show one variable fewer considered while the
  // total stays.
  int k = 0;
  for (int v = 0; v < h->NumVariaveis(); ++v) k += h->Habilitada(v);
  EXPECT_EQ(Texto(p, true, "Variáveis Consideradas"), Fmt("%-2d", k));
  EXPECT_FALSE(Texto(p, true, "Variáveis").isEmpty());
  EXPECT_TRUE(p.ItemRL(QStringLiteral("Correlação"))->GetConstraints().isEmpty());
  // A click beside the check box changes nothing.
  clique.item = 1;
  // A click with the Text hit flag, even on a row's first column, leaves the variable enabled.
  clique.flags = ReportHit::Text;
  vista->Notificacao(clique);
  EXPECT_TRUE(h->Habilitada(1));
}

TEST_F(VistaModelo, ConfiguracoesVaziasDaoOArranjoPadrao) {
  std::unique_ptr<QWidget> janela(CChildFrame::CriaJanelaModelo(&doc));
  auto* vista = janela->findChild<CTarsolinView*>();
  CMyReportCtrl* l = vista->Lista();
  // With no settings, the view writes its default arrangement back, and the stored string begins
  // with "(10,9) ".
  EXPECT_TRUE(configuracoes->value("Settings/ReportCtrl").toString().startsWith("(10,9) "))
      << configuracoes->value("Settings/ReportCtrl").toString().toStdString();
  EXPECT_FALSE(l->IsColumnShown(2));
  // The starting arrangement hides column 2 and gives column 3 a width of 170.
  EXPECT_EQ(l->GetColumnWidth(3), 170);
  const quint32 estilo = l->GetControlStyle();
  EXPECT_EQ(estilo & (ReportStyle::HorizontalGrid | ReportStyle::VerticalGrid | ReportStyle::AlternateColours |
                      ReportStyle::ShowSelectionAlways), 0u);
  EXPECT_TRUE(estilo & ReportStyle::ColumnRemoval);
  EXPECT_TRUE(estilo & ReportStyle::LabelTips);
  // The toggles, their checks, and the settings they leave.
  EstadoComando s;
  // OnUpdateCmd returns true when the view handles the command and fills `s` with its state.
  ASSERT_TRUE(vista->OnUpdateCmd(32929, s));
  EXPECT_FALSE(s.marcado);
  // Three toggles in a row; their sum is saved as GridH 16, Color 8 and GridV 0.
  EXPECT_TRUE(vista->OnCmdMsg(32929));
  EXPECT_TRUE(vista->OnCmdMsg(32916));
  ASSERT_TRUE(vista->OnUpdateCmd(32929, s));
  EXPECT_TRUE(s.marcado);
  EXPECT_TRUE(vista->OnCmdMsg(32920));
  EXPECT_EQ(configuracoes->value("Settings/GridH").toInt(), 16);
  EXPECT_EQ(configuracoes->value("Settings/Color").toInt(), 8);
  EXPECT_EQ(configuracoes->value("Settings/GridV").toInt(), 0);
  // The default arrangement shows every column.
  ASSERT_TRUE(vista->OnUpdateCmd(32826, s));
  EXPECT_TRUE(s.habilitado);
  EXPECT_TRUE(vista->OnCmdMsg(32826));
  EXPECT_TRUE(l->IsColumnShown(2));
  EXPECT_EQ(l->GetColumnWidth(3), 174);
  // A second view reads them back.
  std::unique_ptr<QWidget> outra(CChildFrame::CriaJanelaModelo(&doc));
  const quint32 lido = outra->findChild<CTarsolinView*>()->Lista()->GetControlStyle();
  EXPECT_TRUE(lido & ReportStyle::HorizontalGrid);
  EXPECT_TRUE(lido & ReportStyle::AlternateColours);
  EXPECT_FALSE(lido & ReportStyle::VerticalGrid);
  // Copying needs a selected row.
  ASSERT_TRUE(vista->OnUpdateCmd(57634, s));
  EXPECT_FALSE(s.habilitado);
  l->SelectRow(0, false);
  ASSERT_TRUE(vista->OnUpdateCmd(57634, s));
  EXPECT_TRUE(s.habilitado);
}

TEST_F(VistaModelo, ImpressaoEmDuasPaginas) {
  std::unique_ptr<QWidget> janela(CChildFrame::CriaJanelaModelo(&doc));
  auto* vista = janela->findChild<CTarsolinView*>();
  // PaginaModelo builds the printed items of page 0 or page 1 from the header alone, with no
  // printer involved.
  const std::vector<ItemImpresso> p1 = PaginaModelo(*h, 0), p2 = PaginaModelo(*h, 1);
  ASSERT_FALSE(p1.empty());
  EXPECT_EQ(p1[0].texto, QStringLiteral("Resultados Estatísticos"));
  EXPECT_EQ(p1[0].linha, 4);
  const QMap<QString, QString> rl = TextosResultadosRL(h);
  bool achou = false;
  for (const ItemImpresso& i : p1)
    if (i.linha == 17) {
      EXPECT_EQ(i.texto, QStringLiteral("Correlação = ") + rl.value(QStringLiteral("Correlação")));
      achou = true;
    }
  EXPECT_TRUE(achou);
  ASSERT_FALSE(p2.empty());
  EXPECT_EQ(p2[0].texto, QStringLiteral("Significância dos Regressores"));
  // The regressors in order from line 9, then the dependent, then the rule.
  QStringList nomes;
  int ultimaLinha = 0;
  for (const ItemImpresso& i : p2)
    if (!i.regra && i.x == 0 && i.linha >= 9) {
      nomes << i.texto;
      EXPECT_EQ(i.linha, 9 + nomes.size() - 1);
      ultimaLinha = i.linha;
    }
  QStringList esperados;
  // Enabled regressors come in variable order, then the last variable whether it is enabled or
  // not.
  for (int v = 0; v + 1 < h->NumVariaveis(); ++v)
    if (h->Habilitada(v)) esperados << h->NomeVariavel(v);
  esperados << h->NomeVariavel(h->NumVariaveis() - 1);
  EXPECT_EQ(nomes, esperados);
  // The page closes with a rule on the line right after the last name.
  EXPECT_TRUE(p2.back().regra);
  EXPECT_EQ(p2.back().linha, ultimaLinha + 1);

  QPrinter impressora(QPrinter::HighResolution);
  impressora.setOutputFormat(QPrinter::PdfFormat);
  const QString pdf = pasta.filePath("modelo.pdf");
  impressora.setOutputFileName(pdf);
  ASSERT_TRUE(vista->ImprimeEm(impressora, false));
  const QByteArray conteudo = teste::LeArquivo(pdf);
  EXPECT_TRUE(conteudo.startsWith("%PDF"));
  // "/Type /Page" also matches inside every "/Type /Pages", so the count of the latter is
  // subtracted, leaving the real pages, which must be two.
  EXPECT_EQ(conteudo.count("/Type /Page") - conteudo.count("/Type /Pages"), 2);
}

TEST_F(VistaModelo, PainelDadosPercorreOsRegistros) {
  QWidget pai;
  PaineisModelo p(&pai);
  p.AtualizaPainelDados();
  // Refreshing the data pane loads the document's records.
  ASSERT_TRUE(doc.RegistrosCarregados());
  PropertyGridItem* no = p.Dados()->FindItem(QStringLiteral("Dado no."));
  ASSERT_NE(no, nullptr);
  // Record numbers are one-based and zero-padded to five digits.
  EXPECT_EQ(no->GetValue(), QStringLiteral("00001"));
  const dado& d0 = doc.GetDados()[0];
  EXPECT_EQ(p.Dados()->FindItem(QStringLiteral("Logradouro"))->GetValue(), d0.Endereco());
  EXPECT_EQ(p.Dados()->FindItem(h->NomeVariavel(0))->GetValue(), FormataNumero(d0.valor[0], h->CasasDecimais(0)));
  // A step of the spin, a number past N, text that is not a number.
  static_cast<CCustomItemSpin*>(no)->Step(1);
  QApplication::processEvents();
  EXPECT_EQ(p.RegistroAtual(), 2);
  EXPECT_EQ(p.Dados()->FindItem(QStringLiteral("Dado no."))->GetValue(), QStringLiteral("00002"));
  const int N = h->NumDados();
  // Text that is no number is said and changes nothing: the pane stays on its record.
  plat::GravadorMensagens mensagens;
  const QString naoNumero = QStringLiteral("Este não é um número válido!");
  const struct {
    QString texto;
    int esperado;
    bool dito;
  } casos[] = {{"99999", N, false}, {"abc", N, true}, {"12abc3", N, true}, {"0.750", N, true}, {"0", 1, false}};
  for (const auto& c : casos) {
    PropertyGridItem* it = p.Dados()->FindItem(QStringLiteral("Dado no."));
    const qsizetype antes = mensagens.Textos().size();
    it->OnValueChanged(c.texto);
    QApplication::processEvents();
    EXPECT_EQ(p.RegistroAtual(), c.esperado) << c.texto.toStdString();
    // "%.5i" pads the expected record with zeros: 2 gives "00002".
    EXPECT_EQ(p.Dados()->FindItem(QStringLiteral("Dado no."))->GetValue(), Fmt("%.5i", c.esperado)) << c.texto.toStdString();
    // Only the messages raised by this case are compared, taken from the count saved before it.
    EXPECT_EQ(mensagens.Textos().mid(antes), c.dito ? QStringList{naoNumero} : QStringList{}) << c.texto.toStdString();
  }
}

// The "Dados" pane's tool bar: its two orders, enabled while a record shows.
TEST_F(VistaModelo, BarraDoPainelDadosOrdenaOsItens) {
  QWidget pai;
  pai.resize(400, 600);
  // Built without a model so the bar's first state can be checked before any record shows.
  ModeloCorrente = nullptr;
  PaineisModelo p(&pai);
  PropertyGrid* g = p.Dados();
  g->resize(380, 500);
  // The parent is shown so that isVisible and the geometry compared below have real values.
  pai.show();
  QWidget* barra = g->ToolBar();
  ASSERT_NE(barra, nullptr);
  QAction* categoria = g->AcaoOrdenacao(PropertyGrid::PorCategoria);
  QAction* alfabetica = g->AcaoOrdenacao(PropertyGrid::Alfabetica);
  ASSERT_TRUE(categoria && alfabetica);
  EXPECT_EQ(categoria->text(), QStringLiteral("Por Categoria"));
  EXPECT_EQ(alfabetica->text(), QStringLiteral("Ordem Alfabética"));
  EXPECT_TRUE(barra->isVisible());
  // The items start below the bar.
  EXPECT_GE(g->viewport()->geometry().top(), barra->geometry().bottom());
  // No model: nothing to order.
  p.AtualizaPainelDados();
  EXPECT_FALSE(categoria->isEnabled());
  EXPECT_FALSE(alfabetica->isEnabled());

  ModeloCorrente = &doc;
  p.AtualizaPainelDados();
  EXPECT_TRUE(categoria->isEnabled());
  EXPECT_TRUE(alfabetica->isEnabled());
  EXPECT_TRUE(categoria->isChecked());
  // Walks the tree in display order, children included, and keeps the text of every item that is
  // not hidden.
  auto visiveis = [&] {
    QStringList r;
    for (QTreeWidgetItemIterator it(g); *it; ++it)
      if (!(*it)->isHidden()) r << (*it)->text(0);
    return r;
  };
  // Under the categories, each category is followed by its items, the variables in header order.
  QStringList porCategoria{QStringLiteral("Id. dado"), QStringLiteral("Dado no."), QStringLiteral("Variáveis")};
  for (int v = 0; v < h->NumVariaveis(); ++v) porCategoria << h->NomeVariavel(v);
  porCategoria << QStringLiteral("Endereço") << QStringLiteral("Logradouro") << QStringLiteral("Complemento");
  EXPECT_EQ(visiveis(), porCategoria);

  // Alphabetical: every item at the top, by caption, no category shown; the
  // browsing goes on in that order.
  alfabetica->trigger();
  EXPECT_EQ(g->GetPropertySort(), PropertyGrid::Alfabetica);
  EXPECT_TRUE(alfabetica->isChecked());
  EXPECT_FALSE(categoria->isChecked());
  QStringList itens = porCategoria;
  // The alphabetical view drops the three category rows and keeps their items.
  for (const char* c : {"Id. dado", "Variáveis", "Endereço"}) itens.removeOne(QString::fromUtf8(c));
  // Case-insensitive numeric collation: "V2" comes before "V10", and "area" sorts beside "Area";
  // stable_sort keeps equal captions in their category order.
  QCollator ordem;
  ordem.setCaseSensitivity(Qt::CaseInsensitive);
  ordem.setNumericMode(true);
  std::stable_sort(itens.begin(), itens.end(), [&](const QString& a, const QString& b) { return ordem.compare(a, b) < 0; });
  EXPECT_EQ(visiveis(), itens);
  // No visible top-level item has children, which shows the items were lifted out of their
  // categories.
  for (int i = 0; i < g->topLevelItemCount(); ++i) {
    if (!g->topLevelItem(i)->isHidden()) {
      EXPECT_EQ(g->topLevelItem(i)->childCount(), 0);
    }
  }
  // Browsing still works in alphabetical order, and the order survives the change of record.
  static_cast<CCustomItemSpin*>(g->FindItem(QStringLiteral("Dado no.")))->Step(1);
  QApplication::processEvents();
  EXPECT_EQ(p.RegistroAtual(), 2);
  EXPECT_EQ(g->FindItem(QStringLiteral("Dado no."))->GetValue(), QStringLiteral("00002"));
  EXPECT_EQ(g->FindItem(h->NomeVariavel(0))->GetValue(), FormataNumero(doc.GetDados()[1].valor[0], h->CasasDecimais(0)));
  EXPECT_EQ(visiveis(), itens);

  // Back under the categories, in their own order.
  categoria->trigger();
  EXPECT_EQ(g->GetPropertySort(), PropertyGrid::PorCategoria);
  EXPECT_EQ(visiveis(), porCategoria);
  // Back under the categories, "Dado no." is again a child of "Id. dado".
  EXPECT_EQ(g->FindItem(QStringLiteral("Dado no."))->parent()->text(0), QStringLiteral("Id. dado"));
  ModeloCorrente = nullptr;
  p.AtualizaPainelDados();
  EXPECT_FALSE(alfabetica->isEnabled());
}

// The formatting bar's answers: the list's face and size only; a face or a
// size chosen there changes only that part of the list's font.
TEST_F(VistaModelo, BarraDeFormatacaoTrocaAFonteDaLista) {
  std::unique_ptr<QWidget> janela(CChildFrame::CriaJanelaModelo(&doc));
  auto* vista = janela->findChild<CTarsolinView*>();
  ASSERT_NE(vista, nullptr);
  QFont inicial = vista->Lista()->font();
  // The list's font is given a size of 13 pixels so the size the bar reports can be checked.
  inicial.setPixelSize(13);
  vista->Lista()->setFont(inicial);
  QTextCharFormat f;
  ASSERT_TRUE(vista->OnPedeFormato(f));
  EXPECT_EQ(formatacao::MascaraDe(f), 0xA8000000u);
  // The 13-pixel font is reported as a point size of 13.
  EXPECT_EQ(f.fontPointSize(), 13.0);
  EXPECT_EQ(f.fontFamilies().toStringList().value(0), inicial.family());
  EXPECT_EQ(formatacao::MascaraDe(formatacao::FormatoDezPontos(QStringLiteral("Arial"))), 0xF800001Fu);

  QTextCharFormat tamanho;
  tamanho.setFontPointSize(18);
  // A format carrying only a size changes the size and keeps the family.
  ASSERT_TRUE(vista->OnDefineFormato(tamanho));
  EXPECT_EQ(QFontInfo(vista->Lista()->font()).pixelSize(), 18);
  EXPECT_EQ(vista->Lista()->font().family(), inicial.family());
  QTextCharFormat face;
  face.setFontFamilies({QStringLiteral("DejaVu Serif")});
  // A format carrying only a family changes the family and keeps the 18 set before.
  ASSERT_TRUE(vista->OnDefineFormato(face));
  EXPECT_EQ(vista->Lista()->font().family(), QStringLiteral("DejaVu Serif"));
  EXPECT_EQ(QFontInfo(vista->Lista()->font()).pixelSize(), 18);
  ASSERT_TRUE(vista->OnPedeFormato(f));
  EXPECT_EQ(f.fontPointSize(), 18.0);
}

TEST_F(VistaModelo, ListaDeDadosVirtual) {
  QWidget pai;
  PaineisModelo p(&pai);
  // Variable 1 is disabled before the columns are shaped, so its title carries the mark checked
  // below.
  h->SetHabilitada(1, false);
  p.AjustaColunasLista();
  CTableCtrlEx* l = p.Lista();
  const int nv = h->NumVariaveis(), N = h->NumDados();
  // Four columns beyond the variables, and one header row above the N records; two columns and one
  // row stay fixed.
  EXPECT_EQ(l->GetColumnCount(), nv + 4);
  EXPECT_EQ(l->GetRowCount(), N + 1);
  EXPECT_EQ(l->GetFixedColumnCount(), 2);
  EXPECT_EQ(l->GetFixedRowCount(), 1);
  const int ppi = pai.logicalDpiX();
  // Widths are stored at 1440 units per inch: at 96 dpi, 566 units give 96 × 566 / 1440 = 37
  // pixels, integer division dropping the fraction.
  EXPECT_GE(l->WidthOfColumn(1), ppi * 566 / 1440);
  EXPECT_GE(l->WidthOfColumn(1), QFontMetrics(*l->GetDefaultCell(true, false)->FontObject()).horizontalAdvance("Dado"));
  // The first variable column takes the width stored in the header, converted the same way.
  EXPECT_EQ(l->WidthOfColumn(4), ppi * h->I32(C::OffLargurasVariavel) / 1440);
  EXPECT_EQ(l->GetDefaultCell(true, false)->FontData()->lfWeight, 700);
  // Fills a request for a cell, returns whether the pane served it, and copies out the text and
  // format when asked for.
  auto pede = [&](int r, int c, QString* texto = nullptr, uint32_t* formato = nullptr) {
    GridDisplayRequest q;
    q.item.row = r;
    q.item.col = c;
    const bool ok = p.PedidoCelula(&q);
    if (texto) *texto = q.item.strText;
    if (formato) *formato = q.item.nFormat;
    return ok;
  };
  QString t;
  uint32_t f = 0;
  // The corner cell is not served.
  EXPECT_FALSE(pede(0, 0));
  ASSERT_TRUE(pede(0, 1, &t));
  EXPECT_EQ(t, QStringLiteral("Dado"));
  ASSERT_TRUE(pede(0, 4, &t));
  EXPECT_EQ(t, h->NomeVariavel(0));
  ASSERT_TRUE(pede(0, 5, &t));
  // A disabled variable's title carries a leading "*".
  EXPECT_EQ(t, "*" + h->NomeVariavel(1));
  ASSERT_TRUE(pede(1, 1, &t, &f));
  EXPECT_EQ(t, QStringLiteral("1"));
  // The low two bits of the format differ between the record-number column (1) and the value cells
  // (2).
  EXPECT_EQ(f & 3, 1u);
  ASSERT_TRUE(pede(3, 4, &t, &f));
  EXPECT_EQ(t, FormataNumero(doc.GetDados()[2].valor[0], h->CasasDecimais(0)));
  EXPECT_EQ(f & 3, 2u);
  // Row 3 shows record index 2, row 0 being the header; an excluded record gets "*" in column 0
  // and any other a single space.
  doc.GetDados()[2].excluido = 1;
  ASSERT_TRUE(pede(3, 0, &t));
  EXPECT_EQ(t, QStringLiteral("*"));
  ASSERT_TRUE(pede(2, 0, &t));
  EXPECT_EQ(t, QStringLiteral(" "));

  // Records that cannot be loaded are not asked for again until the next reshaping.
  doc.LiberaRegistros();
  const QByteArray inteiro = teste::LeArquivo(caminho);
  // The file's times are saved so the file can later be restored exactly as the document read it.
  struct stat antes;
  ASSERT_EQ(::stat(QFile::encodeName(caminho).constData(), &antes), 0);
  // Leaves the header and only 100 bytes of records, so loading fails.
  ASSERT_TRUE(teste::GravaBytes(caminho, inteiro.left(C::Tamanho + 100)));
  EXPECT_FALSE(pede(1, 2));
  // The file put back exactly as the document read it, modification time
  // included (a file changed since it was read gives no records).
  ASSERT_TRUE(teste::GravaBytes(caminho, inteiro));
  // utimensat takes the access time first, then the modification time.
  const struct timespec tempos[2] = {antes.st_atim, antes.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(caminho).constData(), tempos, 0), 0);
  // Even with the file intact again, the failure is remembered: nothing is loaded until the
  // columns are reshaped.
  EXPECT_FALSE(pede(1, 2));
  EXPECT_FALSE(doc.RegistrosCarregados());
  p.AjustaColunasLista();
  // Reshaping the list clears the remembered failure and the cell loads again.
  EXPECT_TRUE(pede(1, 2));
}

// ------------------------------------------------------------ headers made for the case

std::unique_ptr<CabecalhoModelo> Cabecalho(int nv, int considerados) {
  auto h = std::make_unique<CabecalhoModelo>();
  h->Zera();
  h->SetNumVariaveis(nv);
  h->SetNumDados(considerados);
  h->SetNumConsiderados(considerados);
  h->SetDependente(nv - 1);
  for (int v = 0; v < nv; ++v) {
    h->SetHabilitada(v, true);
    h->SetNomeVariavel(v, QStringLiteral("V%1").arg(v));
    h->SetTransformacao(v, 0, 1);
  }
  h->SetEstadoCalculo(1);
  h->SetNumEquacoes(1);
  return h;
}

TEST(TextosResultados, CasosDeBorda) {
  auto h = Cabecalho(3, 120);
  h->SetF64(C::OffCorrelacao, 0.9);
  h->SetF64(C::OffEstatisticasEquacao, 0.8);
  h->SetI32(C::OffPercentual1, 5);
  h->SetI32(C::OffPercentual164, 68);
  h->SetI32(C::OffForaDe2, 3);
  // -1.0 as the fourth equation statistic means there is no Durbin-Watson value, so both its items
  // stay empty.
  h->SetF64VE(C::OffEstatisticasEquacao, 3, 0, -1.0);  // no Durbin-Watson
  auto rl = TextosResultadosRL(h.get());
  EXPECT_EQ(rl.value("-1 e +1 desvios padrões"), QStringLiteral(" 05%"));
  EXPECT_EQ(rl.value("-1,64 e +1,64 desvios padrões"), QStringLiteral(" 68%"));
  // 3 outliers in 120 records is 2.50%, printed with width 5 as " 2,50".
  EXPECT_EQ(rl.value("Outliers do Modelo"), QStringLiteral("3    ( 2,50%)"));
  EXPECT_EQ(rl.value("D Calculado"), QString());
  EXPECT_EQ(rl.value("Durbin Watson"), QString());
  // n = k: no adjusted figure; no considered record: no share of outliers.
  h->SetNumConsiderados(3);
  EXPECT_EQ(TextosResultadosRL(h.get()).value("R2 Ajustado"), QString());
  // With no records considered, the share is dropped and only the padded count "3   " remains.
  h->SetNumConsiderados(0);
  rl = TextosResultadosRL(h.get());
  EXPECT_EQ(rl.value("Outliers do Modelo"), QStringLiteral("3   "));
  // No value may show the text printf gives for infinity or NaN after these divisions.
  for (const QString& t : rl) {
    EXPECT_FALSE(t.contains("inf")) << t.toStdString();
    EXPECT_FALSE(t.contains("nan")) << t.toStdString();
  }
  // A model never calculated: the counts alone.
  h->SetEstadoCalculo(0);
  rl = TextosResultadosRL(h.get());
  // State 0 leaves only the four counts, and no entries in the equation list.
  EXPECT_EQ(rl.size(), 4);
  EXPECT_TRUE(EntradasCorrelacao(h.get()).isEmpty());

  // The spatial grid: a negative R² has no square root; kind 0 is "sem".
  h->SetI32(C::OffEspacialCalculado, 1);
  // A negative determination has no square root, so the correlation and the standard deviation
  // read "Erro", while the determination itself is still printed.
  h->SetF64(409296, -0.2);
  h->SetF64(409280, -1.0);
  auto re = TextosResultadosRE(h.get());
  EXPECT_EQ(re.value("Correlação"), QStringLiteral("Erro"));
  EXPECT_EQ(re.value("Desvio Padrão"), QStringLiteral("Erro"));
  EXPECT_EQ(re.value("Determinação"), QStringLiteral("-0,2000"));
  EXPECT_EQ(re.value("Modelo Espacial"), QStringLiteral("sem"));
  // Kind 7 prints "sar", as in the sample.
  h->SetI32(C::OffTipoEspacial, 7);
  EXPECT_EQ(TextosResultadosRE(h.get()).value("Modelo Espacial"), QStringLiteral("sar"));
}

TEST(PaginaModelo, CincoVariaveisUmRegressorDesabilitado) {
  auto h = Cabecalho(5, 30);
  h->SetHabilitada(1, false);
  h->SetTransformacao(2, 0, 0);
  h->SetExpoente(2, 0, 0.5);
  // A t of 2.345 prints as "    2,35", eight wide with two decimals, and a significance of 1.5
  // prints as 100 - 1.5 = "98,50".
  h->SetF64VE(C::OffEstatisticaT, 0, 0, 2.345);
  h->SetF64VE(C::OffSignificancias, 0, 0, 1.5);
  const std::vector<ItemImpresso> p = PaginaModelo(*h, 1);
  std::map<int, QStringList> linhas;
  for (const ItemImpresso& i : p)
    if (!i.regra) linhas[i.linha] << i.texto;
  EXPECT_EQ(linhas[9], (QStringList{"V0", "x", "    2,35", "98,50"}));
  EXPECT_EQ(linhas[10].value(0), QStringLiteral("V2"));
  EXPECT_EQ(linhas[10].value(1), QStringLiteral(" "));  // a power prints a blank
  EXPECT_EQ(linhas[11].value(0), QStringLiteral("V3"));
  // The dependent row carries only its name and transformation, with no statistics.
  EXPECT_EQ(linhas[12], (QStringList{"V4", "x"}));
  ASSERT_TRUE(p.back().regra);
  // The rule follows the last row, with a thickness of 1.
  EXPECT_EQ(p.back().linha, 13);
  EXPECT_EQ(p.back().espessura, 1);
  // Not calculated: the title only.
  h->SetEstadoCalculo(0);
  // An uncalculated model prints only the title.
  EXPECT_EQ(PaginaModelo(*h, 1).size(), 1u);
}

}  // namespace

// ------------------------------------------------------------ in the program

#include "CMainFrame.h"
#include "CSplashWnd.h"
#include "CTarsolinApp.h"
#include "RegistroDialogos.h"
#include "ui/RoteadorComandos.h"
#include "ui/VisualizacaoImpressao.h"
#include "views/charts/CTChart.h"
#include "views/diagnostics/PaginaDiagnostico.h"
#include "views/diagnostics/PaginasResiduos.h"
#include "views/data/CDadosFrame.h"
#include "views/data/PaginaDados.h"
#include "controls/CTableCtrlEx.h"
#include "controls/CWizard.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <cstring>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

TEST(VistaNoPrograma, AbreOModeloNaVistaEnchePaineisEFecha) {
  QTemporaryDir pasta;
  qputenv("XDG_RUNTIME_DIR", pasta.path().toLocal8Bit());  // no other instance to ask
  const QString caminho = pasta.filePath("baltimore.tsn");
  ASSERT_TRUE(teste::GravaBytes(caminho, ModeloAjustado()));
  QSettings configuracoes(pasta.filePath("vista.ini"), QSettings::IniFormat);
  CTarsolinView::DefineConfiguracoes(&configuracoes);
  plat::DefineModoRoteiro(true);
  // With the factory set, the application opens each model in the model view built by CChildFrame.
  CTarsolinApp::DefineFabricaJanelaModelo(CChildFrame::CriaJanelaModelo);
  {
    // The application lives in this block, so it is destroyed before the factory, settings and
    // script mode are reset below.
    CTarsolinApp app;
    ASSERT_TRUE(app.InitInstance({"--sem-boas-vindas"}));
    CMainFrame* f = app.MainFrame();
    CTarsolinDoc* doc = app.OpenDocumentFile(caminho);
    ASSERT_NE(doc, nullptr);
    // The panes refresh through posted events, which run here.
    QApplication::processEvents();
    EXPECT_EQ(ModeloCorrente, doc);
    QMdiSubWindow* sub = f->Mdi()->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    auto* vista = sub->findChild<CTarsolinView*>();
    ASSERT_NE(vista, nullptr);
    EXPECT_EQ(vista->Lista()->RowCount(), doc->GetCabecalho()->NumVariaveis());
    // The panes show the model after the posted refreshes.
    EXPECT_EQ(f->Paineis()->ItemRL(QStringLiteral("Correlação"))->GetValue(),
              EntradasCorrelacao(doc->GetCabecalho()).value(doc->GetCabecalho()->EquacaoCorrente()));
    EXPECT_EQ(f->Paineis()->ItemRE(QStringLiteral("Modelo Espacial"))->GetValue(), QStringLiteral("sar"));
    EXPECT_EQ(f->Paineis()->Lista()->GetRowCount(), doc->GetCabecalho()->NumDados() + 1);
    EXPECT_NE(f->Paineis()->Dados()->FindItem(QStringLiteral("Dado no.")), nullptr);
    // The view's entries, in "Exibir", enabled and checked as the list is.
    RoteadorComandos& r = RoteadorComandos::Instancia();
    QAction* grade = f->Acao(32929);
    ASSERT_NE(grade, nullptr);
    bool noMenu = false;
    // Looks for the action in the menu captioned "E&xibir"; any other menu is skipped.
    for (QAction* m : f->menuBar()->actions())
      if (m->menu() && m->text() == QStringLiteral("E&xibir")) noMenu = m->menu()->actions().contains(grade);
    EXPECT_TRUE(noMenu);
    EXPECT_TRUE(r.Estado(32929).habilitado);
    EXPECT_FALSE(r.Estado(32929).marcado);
    // Dispatching the toggle through the router checks it, as the view's own handler did.
    EXPECT_TRUE(r.Despacha(32929));
    EXPECT_TRUE(r.Estado(32929).marcado);
    EXPECT_TRUE(r.Estado(32920).habilitado);
    EXPECT_TRUE(r.Estado(57609).habilitado);
    EXPECT_FALSE(r.Estado(57634).habilitado);
    // The formatting bar's boxes tell the view of their focus; Return gives it
    // back to the list. The start-up splash, which eats the first key, goes first.
    if (CSplashWnd* splash = CSplashWnd::Atual()) splash->CloseSplash();
    // Flushing deferred deletes makes sure the closed splash has really gone before any key is
    // sent.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const char* caixa : {"1067", "1068"}) {
      auto* box = f->findChild<QComboBox*>(QString::fromLatin1(caixa));
      ASSERT_NE(box, nullptr);
      QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
      QApplication::sendEvent(box, &entra);
      EXPECT_TRUE(vista->FocoFormatacao()) << caixa;
      // Losing focus to its own drop-down must keep the view's flag.
      QFocusEvent lista(QEvent::FocusOut, Qt::PopupFocusReason);  // its own drop-down
      QApplication::sendEvent(box, &lista);
      EXPECT_TRUE(vista->FocoFormatacao()) << caixa;
      box->setFocus();
      // Return in a box hands focus back to the list or to a widget inside it.
      QTest::keyClick(box, Qt::Key_Return);
      QWidget* foco = f->focusWidget();
      EXPECT_TRUE(foco == vista->Lista() || vista->Lista()->isAncestorOf(foco))
          << caixa << " " << (foco ? foco->metaObject()->className() : "nada") << " "
          << (foco ? foco->objectName().toStdString() : std::string());
      // A real focus change clears the flag.
      QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason);
      QApplication::sendEvent(box, &sai);
      EXPECT_FALSE(vista->FocoFormatacao()) << caixa;
    }
    // The preview hides "Resultados RL" and "Dados" while it shows, and brings them back.
    bool escondidos = false;
    // The script runs while the preview shows and records whether both panes were hidden at that
    // moment.
    plat::RoteiroPara(QStringLiteral("dlgVisualizar"), [&](QDialog&) {
      escondidos = f->Painel(59507)->isHidden() && f->Painel(32923)->isHidden();
    });
    {
      plat::GravadorMensagens mensagens;
      EXPECT_TRUE(r.Despacha(57609));
      EXPECT_TRUE(mensagens.Textos().isEmpty());
    }
    EXPECT_TRUE(escondidos);
    // After the preview closes, the pane is visible again.
    EXPECT_FALSE(f->Painel(59507)->isHidden());
    // Pictures of the main window with each pane in front, when asked for.
    const QString capturas = qEnvironmentVariable("TARSOLIN_CAPTURAS");
    if (!capturas.isEmpty()) {
      QDir().mkpath(capturas);
      f->showNormal();
      f->resize(1500, 950);
      f->Painel(32921)->show();
      sub->showMaximized();
      for (int id : {32923, 32924, 59507}) {
        f->Painel(id)->raise();
        QApplication::processEvents();
        EXPECT_TRUE(f->grab().save(QDir(capturas).filePath(QStringLiteral("principal_%1.png").arg(id))));
      }
    }
    // "Fechar" closes the model window through the frame.
    EXPECT_TRUE(r.Despacha(57602));
    QApplication::processEvents();
    EXPECT_TRUE(app.Documentos().empty());
    EXPECT_EQ(ModeloCorrente, nullptr);
    // The panes empty in a later round of events, hence the second pass.
    QApplication::processEvents();
    EXPECT_EQ(f->Paineis()->ItemRL(QStringLiteral("Correlação"))->GetValue(), QString());
    // The main window is closed before the application is destroyed at the end of the block.
    f->close();
  }
  CTarsolinApp::DefineFabricaJanelaModelo({});
  CTarsolinView::DefineConfiguracoes(nullptr);
  plat::DefineModoRoteiro(false);
}

// ------------------------------------------------------------ the sample in the program

// The program on a copy of the fitted sample, its model window the model view.
class ProgramaAmostra : public ::testing::Test {
protected:
  void SetUp() override {
    const QByteArray& ajustado = ModeloAjustado();
    ASSERT_GT(ajustado.size(), C::Tamanho);
    qputenv("XDG_RUNTIME_DIR", pasta.path().toLocal8Bit());  // no other instance to ask
    configuracoes = std::make_unique<QSettings>(pasta.filePath("vista.ini"), QSettings::IniFormat);
    CTarsolinView::DefineConfiguracoes(configuracoes.get());
    plat::DefineModoRoteiro(true);
    // Clears scripts left by earlier tests before the application can open any dialog.
    plat::LimpaRoteiros();
    drivers::Modulos() = drivers::NomesModulos{};
    CTarsolinApp::DefineFabricaJanelaModelo(CChildFrame::CriaJanelaModelo);
    RegistraDialogosPequenos();  // as the program's start registers them
    app = std::make_unique<CTarsolinApp>();
    ASSERT_TRUE(app->InitInstance({"--sem-boas-vindas"}));
    // The start-up splash eats the first click: it goes first.
    if (CSplashWnd* splash = CSplashWnd::Atual()) splash->CloseSplash();
    AbreCopia(QStringLiteral("baltimore.tsn"));
  }
  void TearDown() override {
    // Modified flags are cleared so destroying the application asks no questions.
    for (CTarsolinDoc* d : app->Documentos()) d->SetModifiedFlag(false);
    app.reset();
    // Empty registrations undo dialogs that tests may have registered for these commands.
    for (int id : {32830, 32915}) RegistroJanelas::RegistraDialogo(id, {});
    CChildFrame::DefineExportadorV5({});
    CTarsolinApp::DefineDicaDoDia({});
    CTarsolinApp::DefineFabricaJanelaModelo({});
    CTarsolinView::DefineConfiguracoes(nullptr);
    plat::LimpaRoteiros();
    plat::DefineModoRoteiro(false);
  }
  // A fresh copy of the fitted sample opened in the program (the model open before it closed).
  void AbreCopia(const QString& nome) {
    if (doc) {
      doc->SetModifiedFlag(false);
      app->MainFrame()->AtivaDocumento(doc);
      app->MainFrame()->Acao(57602)->trigger();  // "Fechar"
      Espera();
      ASSERT_TRUE(app->Documentos().empty());
    }
    const QString caminho = pasta.filePath(nome);
    ASSERT_TRUE(teste::GravaBytes(caminho, ModeloAjustado()));
    // The document opens synchronously, but its window and panes settle through posted events, so
    // Espera follows.
    doc = app->OpenDocumentFile(caminho);
    ASSERT_NE(doc, nullptr);
    Espera();
    h = doc->GetCabecalho();
    vista = nullptr;
    // The view belonging to the new document is found among all model views in the main window.
    for (CTarsolinView* v : app->MainFrame()->findChildren<CTarsolinView*>())
      if (v->Documento() == doc) vista = v;
    ASSERT_NE(vista, nullptr);
    ASSERT_EQ(ModeloCorrente, doc);
  }
  // Some refreshes post further events, so four rounds of processing and deferred deletion are run
  // rather than one.
  static void Espera() {
    for (int i = 0; i < 4; ++i) {
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  PaineisModelo* Paineis() const { return app->MainFrame()->Paineis(); }
  // TARSOLIN_CAPTURAS names a folder that receives a picture of `w` as `nome`.
  static void Captura(QWidget* w, const QString& nome) {
    const QString pasta = qEnvironmentVariable("TARSOLIN_CAPTURAS");
    if (pasta.isEmpty() || !w) return;
    QDir().mkpath(pasta);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png"))));
  }
  // The "Dados" pane's variables as it lists them: caption and value.
  QList<QPair<QString, QString>> VariaveisDoPainel() const {
    QList<QPair<QString, QString>> r;
    PropertyGrid* g = Paineis()->Dados();
    PropertyGridItem* cat = g->FindItem(QStringLiteral("Variáveis"));
    if (!cat) return r;
    for (int i = 0; i < cat->childCount(); ++i)
      r << qMakePair(cat->child(i)->text(0), static_cast<PropertyGridItem*>(cat->child(i))->GetValue());
    return r;
  }
  // Asks the pane for each header cell from column 4 on, the variable columns; a cell not served
  // reads as empty.
  QStringList TitulosDaLista() const {
    QStringList r;
    for (int c = 4; c < Paineis()->Lista()->GetColumnCount(); ++c) {
      GridDisplayRequest q;
      q.item.row = 0;
      q.item.col = c;
      r << (Paineis()->PedidoCelula(&q) ? q.item.strText : QString());
    }
    return r;
  }

  QTemporaryDir pasta;
  // Records every message raised during a test, and answers them as the test sets through
  // Responde.
  plat::GravadorMensagens mensagens;
  std::unique_ptr<QSettings> configuracoes;
  std::unique_ptr<CTarsolinApp> app;
  CTarsolinDoc* doc = nullptr;
  CabecalhoModelo* h = nullptr;
  CTarsolinView* vista = nullptr;
};

// Unchecking a variable in the list clears both result panes at once: only
// the counts stay, with one variable less considered.
TEST_F(ProgramaAmostra, DesmarcarNaCaixaLimpaOsPaineisDeResultados) {
  const int nv = h->NumVariaveis();
  ASSERT_FALSE(Paineis()->ItemRL(QStringLiteral("Correlação"))->GetValue().isEmpty());
  ASSERT_FALSE(Paineis()->ItemRE(QStringLiteral("rho"))->GetValue().isEmpty());
  ASSERT_EQ(Paineis()->ItemRL(QStringLiteral("Variáveis Consideradas"))->GetValue(), Fmt("%-2d", nv));
  CMyReportCtrl* l = vista->Lista();
  QRect caixa;
  ASSERT_TRUE(l->GetCellRect(0, 0, caixa, 2));  // NROOM's check box
  QTest::mouseClick(l, Qt::LeftButton, Qt::NoModifier, caixa.center());
  Espera();
  ASSERT_FALSE(h->Habilitada(0));
  for (bool linear : {true, false}) {
    // A pointer to member picks the linear or the spatial grid, so one loop checks both.
    PropertyGridItem* (PaineisModelo::*item)(const QString&) const = linear ? &PaineisModelo::ItemRL : &PaineisModelo::ItemRE;
    for (const char* legenda : {"Correlação", "Determinação", "R2 Ajustado", "F Calculado", "Significância Modelo",
                                "-1 e +1 desvios padrões", "Desvio Padrão", "Outliers do Modelo", "Método de Cálculo"})
      EXPECT_EQ((Paineis()->*item)(QString::fromUtf8(legenda))->GetValue(), QString()) << linear << " " << legenda;
    // The considered count drops by one while the total count stays.
    EXPECT_EQ((Paineis()->*item)(QStringLiteral("Variáveis Consideradas"))->GetValue(), Fmt("%-2d", nv - 1)) << linear;
    EXPECT_EQ((Paineis()->*item)(QStringLiteral("Variáveis"))->GetValue(), Fmt("%-2d", nv)) << linear;
  }
  EXPECT_EQ(Paineis()->ItemRE(QStringLiteral("rho"))->GetValue(), QString());
  EXPECT_TRUE(Paineis()->ItemRL(QStringLiteral("Correlação"))->GetConstraints().isEmpty());
  // The data list marks the variable out of the calculation.
  EXPECT_EQ(TitulosDaLista().value(0), QStringLiteral("*NROOM"));
  // Pictures of the panes as the user now sees them.
  CMainFrame* f = app->MainFrame();
  f->showNormal();
  f->resize(1400, 950);
  // Each result pane is shown and raised in turn before its picture is taken.
  for (int id : {32923, 32924}) {
    f->Painel(id)->show();
    f->Painel(id)->raise();
    Captura(f, QStringLiteral("i38-paineis-desmarcada-%1").arg(id == 32923 ? QStringLiteral("RL") : QStringLiteral("RE")));
  }
}

// The "Dados" pane and the data list follow the variables whenever they
// change: excluded, renamed, or reordered by a new dependent variable.
TEST_F(ProgramaAmostra, PainelDadosSegueAsVariaveis) {
  // One case per command: its name, the command id, a script for the dialog it opens, and the
  // expected order of variables.
  struct Caso {
    const char* nome;
    int comando;
    std::function<void()> roteiro;
    // The variable at each position afterwards, by its position before (-1: a new name).
    std::function<std::vector<int>(int nv)> ordem;
  };
  const QString novoNome = QStringLiteral("QUARTOS");
  const Caso casos[] = {
      {"Excluir Variável", 32911,
       [&] {
         mensagens.Responde(plat::IDYES);  // "Deseja excluir as variáveis selecionadas !"
         plat::RoteiroPara(QStringLiteral("dlg130"), [](QDialog& d) {
           auto* l = d.findChild<QListWidget*>(QStringLiteral("1007"));
           QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, l->visualItemRect(l->item(0)).center());
           plat::Pressiona(d, 1);
         });
       },
       [](int nv) { std::vector<int> o; for (int v = 1; v < nv; ++v) o.push_back(v); return o; }},
      {"Alterar Nome", 32909,
       [&] {
         plat::RoteiroPara(QStringLiteral("dlg502"), [novoNome](QDialog& d) {
           auto* l = d.findChild<QListWidget*>(QStringLiteral("1074"));
           QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, l->visualItemRect(l->item(0)).center());
           auto* e = d.findChild<QLineEdit*>(QStringLiteral("1056"));
           e->selectAll();
           QTest::keyClicks(e, novoNome);
           plat::Pressiona(d, 1016);
           plat::Pressiona(d, 1);
         });
       },
       [](int nv) { std::vector<int> o{-1}; for (int v = 1; v < nv; ++v) o.push_back(v); return o; }},
      {"Definir Variável Dependente", 32915,
       [&] {
         plat::RoteiroPara(QStringLiteral("dlg545"), [](QDialog& d) {
           auto* l = d.findChild<QListWidget*>(QStringLiteral("1074"));
           QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, l->visualItemRect(l->item(12)).center());
           plat::Pressiona(d, 1);
         });
       },
       [](int nv) {
         std::vector<int> o;
         // Making variable 12 dependent swaps it with the last variable; every other one stays
         // put.
         for (int v = 0; v < nv; ++v) o.push_back(v == 12 ? nv - 1 : v == nv - 1 ? 12 : v);
         return o;
       }},
  };
  int copia = 0;
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // Each case works on a fresh copy, so one command does not affect the next case.
    AbreCopia(QStringLiteral("amostra%1.tsn").arg(++copia));
    const int nv = h->NumVariaveis();
    QStringList nomes;
    std::vector<int> casas;
    for (int v = 0; v < nv; ++v) nomes << h->NomeVariavel(v), casas.push_back(h->CasasDecimais(v));
    ASSERT_TRUE(doc->RegistrosCarregados());
    // The first record is copied before the command, which may change the records in the document.
    const dado primeiro = doc->GetDados()[0];
    ASSERT_EQ(VariaveisDoPainel().size(), nv);
    caso.roteiro();
    app->MainFrame()->Acao(caso.comando)->trigger();
    Espera();
    QList<QPair<QString, QString>> esperado;
    QStringList titulos;
    for (int antes : caso.ordem(nv)) {
      const QString nome = antes < 0 ? novoNome : nomes[antes];
      // The renamed variable reads its value and decimal places from its old position, 0.
      const int fonte = antes < 0 ? 0 : antes;
      esperado << qMakePair(nome, FormataNumero(primeiro.valor[fonte], casas[std::size_t(fonte)]));
      titulos << nome;
    }
    EXPECT_EQ(VariaveisDoPainel(), esperado);
    // The data list keeps four columns beyond the variables after every change.
    EXPECT_EQ(Paineis()->Lista()->GetColumnCount(), int(esperado.size()) + 4);
    QStringList lista = TitulosDaLista();
    // Disabled variables carry a "*" in their titles, stripped before comparing.
    for (QString& t : lista) t.remove(QLatin1Char('*'));  // the disabled ones are marked
    EXPECT_EQ(lista, titulos);
  }
}

// Moving the spin of the first residual chart to each regressor in turn: the
// 211 points of the sample stay inside the horizontal axis on both charts.
TEST_F(ProgramaAmostra, GraficosDeResiduosMostramTodosOsPontos) {
  app->MainFrame()->Acao(32840)->trigger();
  Espera();
  auto* sub = qobject_cast<QMdiSubWindow*>(doc->Janela(CTarsolinDoc::JanelaResiduos).data());
  ASSERT_NE(sub, nullptr);
  auto* janela = qobject_cast<JanelaDiagnostico*>(sub->widget());
  ASSERT_NE(janela, nullptr);
  sub->showMaximized();
  // Page 0 of the diagnostics window is the residuals page the clicks act on.
  auto* pagina = qobject_cast<CResiduosView*>(janela->Pagina(0));
  ASSERT_NE(pagina, nullptr);
  QWidget* setas = pagina->findChild<QWidget*>(QStringLiteral("1112"));
  ASSERT_NE(setas, nullptr);
  auto* abaixo = setas->findChild<QToolButton*>(QStringLiteral("abaixo"));
  ASSERT_NE(abaixo, nullptr);
  const int n = h->NumConsiderados();
  ASSERT_EQ(n, 211);
  // Clicks move the analysed variable down until it reaches 0, with at most 20 clicks.
  for (int passo = 0; passo < 20 && pagina->Analisada() > 0; ++passo) {
    QTest::mouseClick(abaixo, Qt::LeftButton);
    Espera();
    const int O = pagina->Analisada();
    for (CTChart* g : {pagina->Grafico1(), pagina->Grafico2()}) {
      // Series 3 of each chart holds one point per considered record.
      ASSERT_EQ(g->NumPontos(3), n) << O;
      const auto [lo, hi] = g->FaixaEixo(Qt::Horizontal);
      int fora = 0;
      // A point lies outside when its x is below the axis minimum or above its maximum.
      for (int i = 0; i < n; ++i) fora += g->Ponto(3, i).x() < lo || g->Ponto(3, i).x() > hi;
      EXPECT_EQ(fora, 0) << "variable " << O << (g == pagina->Grafico1() ? ", first chart" : ", second chart");
    }
  }
  ASSERT_EQ(pagina->Analisada(), 0);
  EXPECT_EQ(pagina->Grafico1()->Titulo(), QStringLiteral("Resíduos do modelo para NROOM"));
  CMainFrame* f = app->MainFrame();
  f->showNormal();
  f->resize(1400, 950);
  Espera();
  Captura(pagina->Grafico1(), QStringLiteral("i38-residuos-nroom"));
  Captura(janela, QStringLiteral("i38-residuos-janela-nroom"));
}

// Two models open: closing the second one's data window after an edit, with
// Sim, runs the calculation on the second model (its variables in "Opções de
// Cálculo") in its own window, brought to the front; a model made with the
// wizard opens in front of the one open before, its data window with it.
TEST_F(ProgramaAmostra, ComandosDeUmModeloVaoASuaJanela) {
  CMainFrame* f = app->MainFrame();
  CTarsolinDoc* primeiro = doc;
  // The second model: the sample with its variables renamed, so the dialog shows whose they are.
  QByteArray bytes = ModeloAjustado();
  // The header bytes are copied into a CabecalhoModelo, the variables renamed, and the header
  // copied back over the front of the file bytes.
  auto cab = std::make_unique<CabecalhoModelo>();
  std::memcpy(cab->bytes, bytes.constData(), C::Tamanho);
  QStringList esperados;
  for (int v = 0; v < cab->NumVariaveis(); ++v) {
    cab->SetNomeVariavel(v, QStringLiteral("SEG%1").arg(v));
    // Only enabled variables are expected in the calculation dialog's list.
    if (cab->Habilitada(v)) esperados << QStringLiteral("SEG%1").arg(v);
  }
  std::memcpy(bytes.data(), cab->bytes, C::Tamanho);
  ASSERT_TRUE(teste::GravaBytes(pasta.filePath(QStringLiteral("segundo.tsn")), bytes));
  CTarsolinDoc* segundo = app->OpenDocumentFile(pasta.filePath(QStringLiteral("segundo.tsn")));
  ASSERT_NE(segundo, nullptr);
  ASSERT_NE(segundo, primeiro);
  Espera();
  // Its data window, through the menu, and a value typed over a cell.
  f->Acao(32813)->trigger();
  Espera();
  auto* subDados = qobject_cast<QMdiSubWindow*>(segundo->Janela(CTarsolinDoc::JanelaDados).data());
  ASSERT_NE(subDados, nullptr);
  auto* dados = qobject_cast<CDadosFrame*>(subDados->widget());
  ASSERT_NE(dados, nullptr);
  PaginaDados* pagina = dados->PaginaAtiva();
  ASSERT_NE(pagina, nullptr);
  CTableCtrlEx* grade = pagina->Grade();
  grade->EnsureVisible(2, 4);
  Espera();
  QRect celula;
  ASSERT_TRUE(grade->GetCellRect(2, 4, &celula));
  // A click activates the window only when the main window is active.
  QApplication::setActiveWindow(f);  // a click brings the window to the front
  const QString antes = grade->GetCellText(2, 4);
  QTest::mouseClick(grade->viewport(), Qt::LeftButton, Qt::NoModifier, celula.center());
  Espera();
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  // Picks a value different from the cell's current text so the edit really changes it.
  const QString valor = antes == QStringLiteral("13") ? QStringLiteral("14") : QStringLiteral("13");
  for (QChar c : valor) {  // one key at a time, as a user types
    QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QCoreApplication::processEvents();
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  Espera();
  ASSERT_EQ(grade->GetCellText(2, 4), valor);
  // "Fechar", and Sim to saving: the calculation starts by itself.
  QStringList listados;
  QObject* emFrente = nullptr;  // the model of the active window while the dialog shows
  // While the calculation dialog shows, the script records its variable list and the document of
  // the active window, then presses button 2.
  plat::RoteiroPara(QStringLiteral("dlg142"), [&](QDialog& d) {
    auto* lista = d.findChild<QListWidget*>(QStringLiteral("1008"));
    for (int i = 0; lista && i < lista->count(); ++i) listados << lista->item(i)->text();
    if (QMdiSubWindow* ativa = f->Mdi()->activeSubWindow()) emFrente = ativa->property("documento").value<QObject*>();
    plat::Pressiona(d, 2);
  });
  // Answers yes to the save question raised by the close.
  mensagens.Responde(plat::IDYES);
  auto* fechar = dados->findChild<QPushButton*>(QStringLiteral("1018"));
  ASSERT_NE(fechar, nullptr);
  QTest::mouseClick(fechar, Qt::LeftButton);
  Espera();
  // The only message raised is the save question naming the second file.
  EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Deseja salvar as alterações em segundo.tsn?")});
  EXPECT_EQ(listados, esperados);
  EXPECT_EQ(emFrente, segundo);
  ASSERT_NE(f->Mdi()->activeSubWindow(), nullptr);
  // The calculation ends with the second model's own window active.
  EXPECT_EQ(f->Mdi()->activeSubWindow()->widget(), f->MolduraModelo(segundo));

  // A new model: the wizard, then its name.
  const QString novo = pasta.filePath(QStringLiteral("novo.tsn"));
  // The wizard script fills in two variable names, presses two buttons on the next page and
  // finishes.
  plat::RoteiroPara(QStringLiteral("dlgWizard"), [](QDialog& d) {
    auto& w = static_cast<CWizard&>(d);
    w.next();
    for (const char* nome : {"VALOR", "AREA"}) {
      auto* e = qobject_cast<QLineEdit*>(plat::Controle(*w.currentPage(), 1056));
      e->setText(QString::fromLatin1(nome));
      QTest::keyClick(e, Qt::Key_Return);
    }
    w.next();
    plat::Pressiona(*w.currentPage(), 1030);
    plat::Pressiona(*w.currentPage(), 1101);
    w.next();
    w.button(QWizard::FinishButton)->click();
  });
  // The save dialog is given the new file's path and accepted.
  plat::RoteiroPara(QStringLiteral("dlgSalvarModelo"), [&](QDialog& d) {
    static_cast<QFileDialog&>(d).selectFile(novo);
    d.accept();
  });
  f->Acao(57600)->trigger();  // "Novo"
  Espera();
  CTarsolinDoc* criado = nullptr;
  for (CTarsolinDoc* d : app->Documentos())
    if (d->GetPathName() == QFileInfo(novo).absoluteFilePath()) criado = d;
  ASSERT_NE(criado, nullptr);
  QMdiSubWindow* ativa = f->Mdi()->activeSubWindow();
  ASSERT_NE(ativa, nullptr);
  EXPECT_EQ(ativa->property("documento").value<QObject*>(), criado);
  // In front of the other models' windows.
  const QList<QMdiSubWindow*> pilha = f->Mdi()->subWindowList(QMdiArea::StackingOrder);
  QWidget* janelaNova = f->MolduraModelo(criado);
  ASSERT_NE(janelaNova, nullptr);
  for (CTarsolinDoc* outro : {primeiro, segundo})
    EXPECT_GT(pilha.indexOf(qobject_cast<QMdiSubWindow*>(janelaNova->parentWidget())),
              pilha.indexOf(qobject_cast<QMdiSubWindow*>(f->MolduraModelo(outro)->parentWidget())));
}

// "Correlações", "Aderência" and "Equação" open inside the MDI area, and the
// maximised model window stays maximised behind them.
TEST_F(ProgramaAmostra, JanelasAbremDentroDaArea) {
  CMainFrame* f = app->MainFrame();
  f->showNormal();
  f->resize(1400, 900);
  Espera();
  auto* modelo = qobject_cast<QMdiSubWindow*>(f->MolduraModelo(doc)->parentWidget());
  ASSERT_NE(modelo, nullptr);
  // The model window starts maximised, and must stay so as each window opens.
  ASSERT_TRUE(modelo->isMaximized());
  const struct {
    const char* nome;
    int comando;
    const char* captura;
  } janelas[] = {{"Correlações", 32833, "i42-correlacoes"}, {"Aderência", 32852, "i42-aderencia"},
                 {"Equação", 32836, "i42-equacao"}};
  for (const auto& j : janelas) {
    SCOPED_TRACE(j.nome);
    f->Acao(j.comando)->trigger();
    Espera();
    QMdiSubWindow* sub = f->Mdi()->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    ASSERT_NE(sub, modelo);
    // Each new window must fit entirely inside the MDI viewport.
    const QRect area = f->Mdi()->viewport()->rect();
    EXPECT_TRUE(area.contains(sub->geometry())) << "area " << area.width() << "x" << area.height() << ", window at "
                                                << sub->x() << "," << sub->y() << " " << sub->width() << "x"
                                                << sub->height();
    EXPECT_TRUE(modelo->isMaximized());
    Captura(f, QString::fromLatin1(j.captura));
  }
}

// A preview that cannot start says so (61705) and shows nothing; one that
// starts shows its pages after the caller's preparation.
TEST(VisualizacaoImpressao, FalhaMostraAMensagemDoComando) {
  plat::DefineModoRoteiro(true);
  struct Caso {
    const char* nome;
    std::function<bool(QPrinter&)> desenha;
    bool inicia;
  };
  // Three drawers: one that paints a line, one that reports failure, and one that succeeds without
  // painting any page.
  const Caso casos[] = {
      {"desenha", [](QPrinter& p) { QPainter d(&p); d.drawLine(0, 0, 100, 100); return true; }, true},
      {"o desenho falha", [](QPrinter&) { return false; }, false},
      {"nenhuma página", [](QPrinter&) { return true; }, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    bool mostrou = false, preparou = false;
    plat::RoteiroPara(QStringLiteral("dlgVisualizar"), [&](QDialog&) { mostrou = true; });
    plat::GravadorMensagens mensagens;
    QPrinter impressora(QPrinter::HighResolution);
    // VisualizaImpressao returns whether the preview started; the preparation callback and the
    // dialog run only in that case.
    EXPECT_EQ(VisualizaImpressao(impressora, nullptr, c.desenha, [&] { preparou = true; }), c.inicia);
    EXPECT_EQ(mostrou, c.inicia);
    EXPECT_EQ(preparou, c.inicia);
    // A preview that fails raises just the message with text 61705.
    EXPECT_EQ(mensagens.Textos(), c.inicia ? QStringList() : QStringList{plat::Texto(61705)});
    // The script is cleared after each case so the next case registers its own.
    plat::LimpaRoteiros();
  }
  EXPECT_EQ(plat::Texto(61705), QStringLiteral("Não foi possível executar o comando."));
  plat::DefineModoRoteiro(false);
}

}  // namespace
