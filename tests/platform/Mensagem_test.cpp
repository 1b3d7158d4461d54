// The message function: recorded and answered in tests, written to standard
// error when no GUI application runs.
#include "platform/Mensagem.h"
#include "platform/TabelaTextos.h"

#include "AplicacaoTeste.h"
#include "ImprimeQString.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace {

using ::testing::ElementsAre;

// The recorder takes every MessageBox call while it lives and answers it without showing anything.
// A default-built recorder answers IDOK. The one-argument overload gets its title from
// TituloPadrao.
TEST(Mensagem, GravadorRegistraTextoTituloEstilo) {
  plat::GravadorMensagens gravador;
  EXPECT_EQ(plat::MessageBox(QString::fromUtf8("Número de dados insuficiente !"), QStringLiteral("Ostrimo"),
                             plat::MB_OK | plat::MB_ICONSTOP),
            plat::IDOK);
  plat::MessageBox(QStringLiteral("Sem título"));
  ASSERT_EQ(gravador.Mensagens().size(), 2u);
  EXPECT_EQ(gravador.Mensagens()[0].titulo, "Ostrimo");
  EXPECT_EQ(gravador.Mensagens()[0].estilo, plat::MB_OK | plat::MB_ICONSTOP);
  EXPECT_EQ(gravador.Mensagens()[1].titulo, plat::TituloPadrao());
  EXPECT_THAT(gravador.Textos(), ElementsAre(QString::fromUtf8("Número de dados insuficiente !"),
                                             QStringLiteral("Sem título")));
}

// Queued replies are handed out first in, first out: IDNO, then IDYES. Once the queue is empty,
// every later call gets the constructor's answer, IDCANCEL. All four calls are still recorded.
TEST(Mensagem, RespostasNaOrdemDepoisOPadrao) {
  plat::GravadorMensagens gravador(plat::IDCANCEL);
  gravador.Responde(plat::IDNO);
  gravador.Responde(plat::IDYES);
  EXPECT_EQ(plat::MessageBox("a", "", plat::MB_YESNOCANCEL), plat::IDNO);
  EXPECT_EQ(plat::MessageBox("b", "", plat::MB_YESNOCANCEL), plat::IDYES);
  EXPECT_EQ(plat::MessageBox("c", "", plat::MB_YESNOCANCEL), plat::IDCANCEL);
  EXPECT_EQ(plat::MessageBox("d", "", plat::MB_YESNOCANCEL), plat::IDCANCEL);
  EXPECT_EQ(gravador.Mensagens().size(), 4u);
}

// Recorders nest like a stack. While the inner one lives it takes the calls. After it goes, the
// outer one answers again with its own default, which is IDOK even for MB_YESNO. The outer one has
// seen only the text sent after the inner one ended.
TEST(Mensagem, GravadoresAninhadosRestauramOAnterior) {
  plat::GravadorMensagens externo;
  {
    plat::GravadorMensagens interno(plat::IDNO);
    EXPECT_EQ(plat::MessageBox("dentro", "", plat::MB_YESNO), plat::IDNO);
    EXPECT_EQ(interno.Mensagens().size(), 1u);
  }
  EXPECT_EQ(plat::MessageBox("fora", "", plat::MB_YESNO), plat::IDOK);
  EXPECT_THAT(externo.Textos(), ElementsAre("fora"));
}

// The numeric overload looks its text up through plat::Texto, so the recorded text must equal that
// table entry. The non-empty check makes sure id 57344 really has a text, so the equality is not
// just between two empty strings.
TEST(Mensagem, TextoDaTabelaPeloId) {
  plat::GravadorMensagens gravador;
  plat::MessageBox(57344, plat::MB_OK);
  ASSERT_EQ(gravador.Mensagens().size(), 1u);
  EXPECT_EQ(gravador.Mensagens()[0].texto, plat::Texto(57344));
  EXPECT_FALSE(gravador.Mensagens()[0].texto.isEmpty());
}

// With no GUI application the text goes to standard error and the default
// button answers; nothing blocks and nothing crashes.
TEST(Mensagem, SemAplicacaoGraficaEscreveNoErroPadrao) {
  // The standard-error path runs only when no application object exists, so this case is skipped
  // once any QCoreApplication is alive.
  if (QCoreApplication::instance()) GTEST_SKIP() << "an application object is alive in this process";
  // Each style is paired with the button that counts as its default. That is the first button
  // unless MB_DEFBUTTON2 picks the second. So OKCANCEL answers IDOK but IDCANCEL with DEFBUTTON2,
  // and YESNOCANCEL with DEFBUTTON2 answers IDNO.
  const struct { unsigned estilo; int resposta; } casos[] = {
      {plat::MB_OK, plat::IDOK},
      {plat::MB_OKCANCEL, plat::IDOK},
      {plat::MB_OKCANCEL | plat::MB_DEFBUTTON2, plat::IDCANCEL},
      {plat::MB_YESNO | plat::MB_ICONQUESTION, plat::IDYES},
      {plat::MB_YESNO | plat::MB_DEFBUTTON2, plat::IDNO},
      {plat::MB_YESNOCANCEL | plat::MB_DEFBUTTON2, plat::IDNO},
      {plat::MB_RETRYCANCEL, plat::IDRETRY},
  };
  for (const auto& c : casos) {
    ::testing::internal::CaptureStderr();
    const int r = plat::MessageBox(QString::fromUtf8("Não foi possível carregar a biblioteca Ostrimo.so!"),
                                   QStringLiteral("Tarsolin"), c.estilo);
    const std::string saida = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(r, c.resposta) << std::hex << c.estilo;
    // Every style gives the same "title: text" line plus a newline; icons and buttons leave no
    // trace in the output.
    EXPECT_EQ(saida, "Tarsolin: Não foi possível carregar a biblioteca Ostrimo.so!\n");
  }
}

// A QCoreApplication without widgets cannot show a box, so the call still writes to standard error
// and answers the default, IDYES for MB_YESNO.
TEST(Mensagem, ComAplicacaoNaoGraficaTambemEscreveNoErroPadrao) {
  if (QCoreApplication::instance()) GTEST_SKIP() << "an application object is alive in this process";
  int argc = 1;
  char nome[] = "platform_tests";
  char* argv[] = {nome, nullptr};
  QCoreApplication app(argc, argv);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(plat::MessageBox("Aviso", "Tarsolin", plat::MB_YESNO), plat::IDYES);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Tarsolin: Aviso\n");
}

// With a GUI application and no handler the box itself comes up (the widget
// half of the platform puts it in place when it is loaded): the user reads the
// text and the Portuguese captions and answers with a click.
class CaixaMensagem : public ::testing::Test {
protected:
  // A single GUI application serves the whole suite: it is created before the first test and
  // destroyed after the last.
  static void SetUpTestSuite() { AplicacaoTeste::Cria(); }
  static void TearDownTestSuite() { AplicacaoTeste::Destroi(); }
};

TEST_F(CaixaMensagem, SemTratadorMostraACaixaEAResposta) {
  QString texto, titulo;
  QStringList botoes;
  // The box is modal, so MessageBox runs its own event loop. This timer fires from that loop every
  // 10 ms and looks for the active modal QMessageBox. It stops after 500 empty ticks, about five
  // seconds, if none appears.
  QTimer vigia;
  int tentativas = 0;
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!caixa) {
      if (++tentativas > 500) vigia.stop();
      return;
    }
    vigia.stop();
    texto = caixa->text();
    titulo = caixa->windowTitle();
    for (QAbstractButton* b : caixa->buttons()) botoes << b->text();
    // Clicking No closes the box, and MessageBox must turn QMessageBox::No back into plat::IDNO.
    QTest::mouseClick(caixa->button(QMessageBox::No), Qt::LeftButton);
  });
  vigia.start(10);
  EXPECT_EQ(plat::MessageBox(QString::fromUtf8("Salvar as alterações ?"), QStringLiteral("Modelo"),
                             plat::MB_YESNOCANCEL | plat::MB_ICONQUESTION),
            plat::IDNO);
  EXPECT_EQ(texto, QString::fromUtf8("Salvar as alterações ?"));
  EXPECT_EQ(titulo, "Modelo");
  // Sorting makes the check independent of the order the style lays the buttons out in; the
  // captions keep their mnemonic ampersands.
  botoes.sort();
  EXPECT_THAT(botoes, ElementsAre("&Não", "&Sim", "Cancelar"));
}

}  // namespace
