// The report dialogs: measurements, the button box, the date list, margins and tabs.
#include "report/CButtonDialog.h"
#include "report/CDateDialog.h"
#include "report/CFormatTabDlg.h"
#include "report/CHelpDialog.h"
#include "report/CLaudoView.h"
#include "report/CPageSetupDlg.h"
#include "report/Medida.h"
#include "app/CTarsolinApp.h"
#include "report/UnidadesMedida.h"
#include "platform/Dialogo.h"
#include "platform/Mensagem.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh application with inches as its unit and with dialogs in script mode. In
// that mode ExecutaDialogo runs the script registered under the dialog's name. TearDown drops
// leftover scripts before leaving the mode, so none reaches the next test.
class DialogosRelatorio : public ::testing::Test {
protected:
  void SetUp() override {
    // Units are loaded before anything reads or writes a measurement.
    CarregaUnidadesMedida();
    app_ = std::make_unique<CTarsolinApp>();
    app_->Opcoes().Units = 0;  // inches
    plat::DefineModoRoteiro(true);
  }
  void TearDown() override {
    plat::LimpaRoteiros();
    plat::DefineModoRoteiro(false);
    app_.reset();
  }
  std::unique_ptr<CTarsolinApp> app_;
};

TEST_F(DialogosRelatorio, MeasurementTypedInAnotherUnitKeepsWhatItShows) {
  int twips = 0;
  // "2 cm" reads as 1136 twips, which prints as 0,79" at two decimals in inches.
  ASSERT_TRUE(medida::Le(QStringLiteral("2 cm"), &twips));
  EXPECT_EQ(twips, 1136);
  EXPECT_EQ(medida::Escreve(twips, 2), QStringLiteral("0,79\""));
  QLineEdit caixa;
  caixa.setText(QStringLiteral("2 cm"));
  // Reading the box gives the value of what it shows, 0,79", that is 1138 twips, not the 1136 of
  // "2 cm" itself.
  ASSERT_TRUE(medida::LeCaixa(&caixa, &twips));
  EXPECT_EQ(twips, 1138);  // the reading of "0,79\""
  plat::GravadorMensagens mensagens;
  caixa.setText(QStringLiteral("dois"));
  EXPECT_FALSE(medida::LeCaixa(&caixa, &twips));
  EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Esta não é uma medida válida.")});
  caixa.clear();
  // An empty box is accepted and yields the SemValor marker instead of a number.
  ASSERT_TRUE(medida::LeCaixa(&caixa, &twips));
  EXPECT_EQ(twips, medida::SemValor);
}

TEST_F(DialogosRelatorio, PageSetupRefusesAnEmptyMargin) {
  plat::GravadorMensagens mensagens;
  CPageSetupDlg dlg;
  dlg.m_nTopMargin = 1440;
  dlg.m_nBottomMargin = 1440;
  dlg.m_nLeftMargin = 720;
  dlg.m_nRightMargin = 720;
  bool aberto = false;
  // The left margin of 720 twips shows as 0,5". The first OK, with an empty top margin, must be
  // refused with the range message and leave the dialog visible. The second OK, with 1,27 cm,
  // closes it.
  plat::RoteiroPara(QStringLiteral("dlg532"), [&](QDialog& d) {
    EXPECT_EQ(plat::Texto(d, 1052), QStringLiteral("0,5\""));
    plat::DefineTexto(d, 1055, QString());
    plat::Pressiona(d, 1);
    aberto = d.isVisible();
    plat::DefineTexto(d, 1055, QStringLiteral("1,27 cm"));
    plat::Pressiona(d, 1);
  });
  EXPECT_EQ(plat::ExecutaDialogo(dlg), QDialog::Accepted);
  EXPECT_TRUE(aberto);
  ASSERT_EQ(mensagens.Textos().size(), 1);
  EXPECT_EQ(mensagens.Textos()[0], QStringLiteral("Valores deverão estar entre  -22\" e 22\"."));
  // 1,27 cm comes back as 720 twips, half an inch, and the left margin is unchanged.
  EXPECT_EQ(dlg.m_nTopMargin, 720);
  EXPECT_EQ(dlg.m_nLeftMargin, 720);
}

TEST_F(DialogosRelatorio, SystemPageSetupUnitsComeBackAsTwips) {
  // 1.27 cm is 1270 hundredths of a millimetre; 0.5 inch is 500 thousandths.
  EXPECT_EQ(CLaudoView::MargemDoDialogo(1270, true), 720);
  // Metric values are hundredths of a millimetre and imperial ones thousandths of an inch. So 1270
  // and 500 both become 720 twips, at 1440 twips per inch.
  EXPECT_EQ(CLaudoView::MargemDoDialogo(500, false), 720);
  // 1800 twips is 1,25 inch, or 3175 hundredths of a millimetre, rounded up to 3180. 1440 twips is
  // one inch, or 1000 thousandths.
  EXPECT_EQ(CLaudoView::MargemParaDialogo(1800, true), 3180);  // 3175 rounds up to a multiple of 10
  EXPECT_EQ(CLaudoView::MargemParaDialogo(1440, false), 1000);
}

TEST_F(DialogosRelatorio, ButtonBoxAnswersTheIndexAndWrapsLongText) {
  // Pressing control 11 makes the call answer 1, the index of the second button.
  plat::RoteiroPara(QStringLiteral("CButtonDialog"), [](QDialog& d) { plat::Pressiona(d, 11); });
  EXPECT_EQ(CButtonDialog::AskWithButtons(QStringLiteral("Texto"), QStringLiteral("Título"),
                                          QStringLiteral("&Um\n&Dois\nTrês"), plat::MB_ICONQUESTION, 0, 2),
            1);
  // A rejected dialog answers the last argument, here 3. With no button text the call answers that
  // argument too, and -1 becomes 0.
  plat::RoteiroPara(QStringLiteral("CButtonDialog"), [](QDialog& d) { d.reject(); });
  EXPECT_EQ(CButtonDialog::AskWithButtons(QStringLiteral("T"), QStringLiteral("C"), QStringLiteral("A\nB\nC\nD"), 0, 0, 3), 3);
  EXPECT_EQ(CButtonDialog::AskWithButtons(QStringLiteral("T"), QStringLiteral("C"), QString(), 0, 0, 2), 2);
  EXPECT_EQ(CButtonDialog::AskWithButtons(QStringLiteral("T"), QStringLiteral("C"), QString(), 0, 0, -1), 0);
  plat::RoteiroPara(QStringLiteral("CButtonDialog"), [](QDialog& d) { plat::Pressiona(d, 11); });
  // A list of three ids for four buttons leaves the answer for control 11 unchanged.
  EXPECT_EQ(CButtonDialog::AskWithButtons(QStringLiteral("T"), QStringLiteral("C"), QStringLiteral("A\nB\nC\nD"), 0, 0, 3,
                                          {1017, 1009, 1008}),
            1);

  // A 1600-character text must wrap. The label named 65535 is capped at five eighths of the
  // primary screen's width.
  const QString longo = QString(QStringLiteral("palavra ")).repeated(200);
  CButtonDialog dlg(longo, QStringLiteral("C"), {QStringLiteral("OK")}, plat::MB_ICONINFORMATION, 0, 0, {}, nullptr);
  auto* texto = dlg.findChild<QLabel*>(QStringLiteral("65535"));
  ASSERT_TRUE(texto);
  EXPECT_TRUE(texto->wordWrap());
  EXPECT_EQ(texto->maximumWidth(), QGuiApplication::primaryScreen()->geometry().width() * 5 / 8);
}

TEST_F(DialogosRelatorio, DateDialogListsEachTextOnce) {
  // Each text for the date appears once, and the first in the list is the one chosen from the
  // start.
  CDateDialog dlg(nullptr, QDateTime(QDate(2024, 1, 5), QTime(0, 0)));
  QStringList textos = dlg.Textos();
  ASSERT_FALSE(textos.isEmpty());
  EXPECT_EQ(textos.removeDuplicates(), 0);
  EXPECT_EQ(dlg.Escolhido(), textos.first());
}

// The paragraph already holds 32 tabs at 90-twip steps, 90 to 2880. Adding 5" must be refused with
// the too-many message. The dialog is then cancelled with id 2, leaving the list as it was.
TEST_F(DialogosRelatorio, TabDialogRefusesTheThirtyThirdTab) {
  FormatoParagrafo p;
  p.mascara = FormatoParagrafo::Tabulacoes;
  for (int i = 1; i <= 32; ++i) p.tabs.push_back(i * 90);
  CFormatTabDlg dlg(p);
  plat::GravadorMensagens mensagens;
  plat::RoteiroPara(QStringLiteral("dlg523"), [](QDialog& d) {
    plat::DefineTexto(d, 1037, QStringLiteral("5\""));
    plat::Pressiona(d, 1015);
    plat::Pressiona(d, 2);
  });
  EXPECT_EQ(plat::ExecutaDialogo(dlg), QDialog::Rejected);
  EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Existem muitas tabulações definidas neste parágrafo.")});
  EXPECT_EQ(dlg.Tabulacoes().size(), 32u);
  // Removing one makes room; the new position is inserted in order.
  CFormatTabDlg outro(p);
  // Control 1013 removes the tab at 90 twips. Then 5" is added with OK, so the 32 tabs run from
  // 180 to 7200.
  plat::RoteiroPara(QStringLiteral("dlg523"), [](QDialog& d) {
    plat::DefineTexto(d, 1037, QStringLiteral("0,06\""));  // 90 twips
    plat::Pressiona(d, 1013);
    plat::DefineTexto(d, 1037, QStringLiteral("5\""));
    plat::Pressiona(d, 1);
  });
  EXPECT_EQ(plat::ExecutaDialogo(outro), QDialog::Accepted);
  const std::vector<int> t = outro.Resultado().tabs;
  ASSERT_EQ(t.size(), 32u);
  EXPECT_EQ(t.front(), 180);
  EXPECT_EQ(t.back(), 7200);
}

// F1 on a field of the page setup dialog must reach the hook once, with the dialog's id 532.
// Clearing the hook with an empty function leaves later dialogs without the context-help button.
TEST_F(DialogosRelatorio, HelpRequestsGoThroughTheHookOnlyWhenSet) {
  EXPECT_FALSE(CHelpDialog::TemAjuda());
  std::vector<std::pair<int, int>> pedidos;
  CHelpDialog::DefineAjuda([&](int d, int c) { pedidos.push_back({d, c}); });
  CPageSetupDlg dlg;
  EXPECT_TRUE(dlg.windowFlags() & Qt::WindowContextHelpButtonHint);
  dlg.show();
  auto* campo = dlg.findChild<QLineEdit*>(QStringLiteral("1049"));
  campo->setFocus();
  // Processing events lets the focus settle on the field before F1 is sent.
  QApplication::processEvents();
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(&dlg, &f1);
  CHelpDialog::DefineAjuda({});
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_EQ(pedidos[0].first, 532);
  CPageSetupDlg semAjuda;
  EXPECT_FALSE(semAjuda.windowFlags() & Qt::WindowContextHelpButtonHint);
}

}  // namespace

namespace {
// The six texts typed into the top margin with real keys: what is no measure
// is said with the measure boxes' own message, a number out of range with
// the range message; the dialog stays open and the margins keep their values.
// Margins left as shown keep their twips whole.
TEST_F(DialogosRelatorio, PageSetupReadsTheSixTextsAndKeepsUntouchedMargins) {
  const QString naoMedida = QStringLiteral("Esta não é uma medida válida.");
  const QString faixa = QStringLiteral("Valores deverão estar entre  -22\" e 22\".");
  // "1.234,5" and the empty text get the range message. "abc", "12abc3", "0.750" and "1e999" are
  // each refused as no measure.
  const struct {
    const char* texto;
    const QString* mensagem;
  } casos[] = {{"abc", &naoMedida},   {"12abc3", &naoMedida}, {"1.234,5", &faixa},
               {"0.750", &naoMedida}, {"1e999", &naoMedida},  {"", &faixa}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    plat::GravadorMensagens mensagens;
    CPageSetupDlg dlg;
    dlg.m_nTopMargin = 1440;
    // 1441 and 721 show as 1" and 0,5", and reading those back would give 1440 and 720. So equal
    // values afterwards show that untouched margins keep their raw twips.
    dlg.m_nBottomMargin = 1441;  // shows as 1" and stays 1441 when untouched
    dlg.m_nLeftMargin = 721;
    dlg.m_nRightMargin = 720;
    QStringList ditas;
    bool aberto = false, foco = false;
    plat::RoteiroPara(QStringLiteral("dlg532"), [&](QDialog& d) {
      // Real key events need an active window and a focused field.
      QApplication::setActiveWindow(&d);
      auto* topo = d.findChild<QLineEdit*>(QStringLiteral("1055"));
      topo->setFocus();
      topo->selectAll();
      // Backspace clears the selected text, so every case, the empty one included, types into an
      // empty box.
      QTest::keyClick(topo, Qt::Key_Backspace);
      QTest::keyClicks(topo, QString::fromUtf8(c.texto));
      QTest::mouseClick(d.findChild<QAbstractButton*>(QStringLiteral("1")), Qt::LeftButton);
      ditas = mensagens.Textos();
      aberto = d.isVisible();
      // After the refusal, focus must come back to the top margin.
      foco = QApplication::focusWidget() == topo;
      // Mended: the other margins go back as they were.
      topo->selectAll();
      // Typing over the selection replaces it; 0,5" gives the 720 twips checked below.
      QTest::keyClicks(topo, QStringLiteral("0,5"));
      QTest::mouseClick(d.findChild<QAbstractButton*>(QStringLiteral("1")), Qt::LeftButton);
    });
    EXPECT_EQ(plat::ExecutaDialogo(dlg), QDialog::Accepted);
    EXPECT_EQ(ditas, QStringList{*c.mensagem});
    EXPECT_TRUE(aberto);
    EXPECT_TRUE(foco);
    EXPECT_EQ(dlg.m_nTopMargin, 720);
    EXPECT_EQ(dlg.m_nBottomMargin, 1441);
    EXPECT_EQ(dlg.m_nLeftMargin, 721);
    EXPECT_EQ(dlg.m_nRightMargin, 720);
  }
}
}  // namespace
