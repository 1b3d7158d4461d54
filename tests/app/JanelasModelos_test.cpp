// The windows of the models as the user moves between them: the window that
// comes to the front when one closes, the main window's title, the titles
// after "Salvar como", and a value typed in the data bar when the program is
// closed from the window manager.
#include "CChildFrame.h"
#include "CMainFrame.h"
#include "CTarsolinApp.h"
#include "ui/ModeloCorrente.h"
#include "ui/RoteadorComandos.h"
#include "tests/support/Arquivos.h"
#include "views/data/CDadosFrame.h"
#include "views/data/PaginaDados.h"
#include "views/modelo/CTarsolinView.h"

#include "controls/CTableCtrlEx.h"
#include "model/CTarsolinDoc.h"
#include "model/dado.h"
#include "platform/ArquivoSeguro.h"
#include "platform/Dialogo.h"
#include "platform/Mensagem.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

class JanelasModelos : public ::testing::Test {
protected:
  void SetUp() override {
    qputenv("XDG_RUNTIME_DIR", pasta.path().toLocal8Bit());  // no other instance to ask
    plat::DefineModoRoteiro(true);
    plat::LimpaRoteiros();
    // Every model opens in its main view, as in the program.
    CTarsolinApp::DefineFabricaJanelaModelo(CChildFrame::CriaJanelaModelo);
    Inicia();
  }
  void Inicia() {
    app.reset();
    app = std::make_unique<CTarsolinApp>();
    ASSERT_TRUE(app->InitInstance({"--sem-boas-vindas"}));
    frame = app->MainFrame();
    frame->show();
  }
  void TearDown() override {
    app.reset();
    plat::LimpaRoteiros();
    CTarsolinApp::DefineFabricaJanelaModelo({});
    plat::DefineModoRoteiro(false);
  }
  // A copy of the sample model under `nome` (in the folder `subpasta`), opened.
  CTarsolinDoc* AbreCopia(const QString& nome, const QString& subpasta = QStringLiteral(".")) {
    QDir(pasta.path()).mkpath(subpasta);
    const QString caminho = QDir(pasta.filePath(subpasta)).filePath(nome);
    EXPECT_TRUE(QFile::copy(QStringLiteral(TARSOLIN_SOURCE_DIR "/examples/baltimore.tsn"), caminho));
    QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner);
    CTarsolinDoc* doc = app->OpenDocumentFile(caminho);
    Espera();
    return doc;
  }
  static void Espera() {
    for (int i = 0; i < 4; ++i) {
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // A menu command, chosen as the user chooses it.
  void Comando(int id) {
    QAction* a = frame->Acao(id);
    ASSERT_NE(a, nullptr) << id;
    RoteadorComandos::Instancia().AtualizaAcoes();
    ASSERT_TRUE(a->isEnabled()) << id;
    a->trigger();
    Espera();
  }
  // Modelo > Calcular RL with the general method over x and ln(x); the
  // equation chooser that follows is cancelled.
  void Calcula() {
    plat::RoteiroPara(QStringLiteral("dlg142"), [](QDialog& d) {
      plat::DefineMarcado(d, 1030, true);
      for (int id : {1016, 1018, 1019, 1020, 1021, 1022}) plat::DefineMarcado(d, id, false);
      plat::DefineMarcado(d, 1017, true);
      plat::Pressiona(d, 1);
    });
    Comando(32831);
  }
  // A key pressed with the main window in front.
  void Tecla(int tecla, Qt::KeyboardModifiers mod = Qt::NoModifier) {
    QApplication::setActiveWindow(frame);
    Espera();
    QWidget* foco = QApplication::focusWidget();
    QTest::keyClick(foco ? foco : frame, Qt::Key(tecla), mod);
    Espera();
  }
  QMdiSubWindow* Janela(QWidget* w) const { return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr; }
  QMdiSubWindow* Auxiliar(CTarsolinDoc* doc, int slot) const {
    return qobject_cast<QMdiSubWindow*>(doc->Janela(slot).data());
  }

  QTemporaryDir pasta;
  plat::GravadorMensagens mensagens{plat::IDYES};
  std::unique_ptr<CTarsolinApp> app;
  CMainFrame* frame = nullptr;
};

// Two models open, the second calculated and its correlations window open
// over it. The correlations window closes (Ctrl+F4, or Modelo > Outliers,
// which closes the model's auxiliary windows before its dialog): the front
// goes back to the window active before it, the second model's, and the next
// Modelo > Calcular RL rewrites the second model's file, not the first's.
TEST_F(JanelasModelos, FecharUmaJanelaDevolveAFrenteAJanelaAtivaAntesDela) {
  const struct {
    const char* nome;
    bool outliers;  // closed by Modelo > Outliers, else by Ctrl+F4
  } casos[] = {{"Ctrl+F4", false}, {"Outliers", true}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    Inicia();
    CTarsolinDoc* m1 = AbreCopia(QStringLiteral("m1.tsn"), QString::fromLatin1(caso.nome));
    CTarsolinDoc* m2 = AbreCopia(QStringLiteral("m2.tsn"), QString::fromLatin1(caso.nome));
    ASSERT_TRUE(m1 && m2);
    QMdiArea* mdi = frame->Mdi();
    QMdiSubWindow* janela2 = Janela(frame->MolduraModelo(m2));
    ASSERT_EQ(mdi->activeSubWindow(), janela2);
    Calcula();
    Comando(32833);  // Modelo > Correlações
    QMdiSubWindow* correlacoes = Auxiliar(m2, CTarsolinDoc::JanelaCorrelacoes);
    ASSERT_NE(correlacoes, nullptr) << mensagens.Textos().join('|').toStdString();
    ASSERT_EQ(mdi->activeSubWindow(), correlacoes);
    EXPECT_EQ(frame->windowTitle().toStdString(), "Tarsolin Windows - m2.tsn - Correlações");

    if (caso.outliers) Comando(32838);
    else Tecla(Qt::Key_F4, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mdi->subWindowList().contains(correlacoes); }, 2000));
    EXPECT_EQ(mdi->activeSubWindow(), janela2);
    EXPECT_EQ(frame->windowTitle().toStdString(), "Tarsolin Windows - [m2.tsn]");
    EXPECT_EQ(ModeloCorrente, m2);

    const QString arquivo1 = m1->GetPathName(), arquivo2 = m2->GetPathName();
    const QByteArray antes1 = teste::LeArquivo(arquivo1);
    const plat::IdentidadeArquivo identidade1 = plat::IdentidadeDe(arquivo1);
    const plat::IdentidadeArquivo identidade2 = plat::IdentidadeDe(arquivo2);
    Calcula();
    EXPECT_TRUE(teste::LeArquivo(arquivo1) == antes1) << "m1.tsn rewritten";
    EXPECT_TRUE(plat::IdentidadeDe(arquivo1) == identidade1);
    EXPECT_FALSE(plat::IdentidadeDe(arquivo2) == identidade2) << "m2.tsn not rewritten";
  }
}

// Saved under another name, every window of the model takes the new name; the
// main window's title names the window in front, not the maximised model
// window behind it.
TEST_F(JanelasModelos, SalvarComoDaONovoNomeATodasAsJanelasDoModelo) {
  CTarsolinDoc* doc = AbreCopia(QStringLiteral("c1.tsn"));
  ASSERT_NE(doc, nullptr);
  Calcula();
  Comando(32836);  // Modelo > Equação
  QMdiSubWindow* equacao = Auxiliar(doc, CTarsolinDoc::JanelaEquacao);
  ASSERT_NE(equacao, nullptr);
  QMdiSubWindow* modelo = Janela(frame->MolduraModelo(doc));
  ASSERT_TRUE(modelo->isMaximized());
  ASSERT_FALSE(equacao->isMaximized());
  EXPECT_EQ(equacao->windowTitle().toStdString(), "c1.tsn:2");
  EXPECT_EQ(frame->windowTitle().toStdString(), "Tarsolin Windows - c1.tsn:2");

  const QString novo = pasta.filePath(QStringLiteral("c1b.tsn"));
  plat::RoteiroPara(QStringLiteral("dlgSalvarModelo"), [novo](QDialog& d) {
    static_cast<QFileDialog&>(d).selectFile(novo);
    d.accept();
  });
  Comando(57604);  // Arquivo > Salvar como
  ASSERT_EQ(doc->GetPathName(), novo);
  EXPECT_EQ(equacao->windowTitle().toStdString(), "c1b.tsn:2");
  EXPECT_EQ(modelo->windowTitle().toStdString(), "c1b.tsn");
  EXPECT_EQ(frame->windowTitle().toStdString(), "Tarsolin Windows - c1b.tsn:2");
  // Back on the model window: its name only.
  frame->Mdi()->setActiveSubWindow(modelo);
  Espera();
  EXPECT_EQ(frame->windowTitle().toStdString(), "Tarsolin Windows - [c1b.tsn]");
}

// A value typed in the data bar's box, Enter not pressed, then the main window
// closed by the window manager: the value goes in before the model is offered
// for saving, and "Sim" saves it.
TEST_F(JanelasModelos, ValorDigitadoNaBarraEntraAntesDeFecharOPrograma) {
  CTarsolinDoc* doc = AbreCopia(QStringLiteral("enter.tsn"));
  ASSERT_NE(doc, nullptr);
  const QString arquivo = doc->GetPathName();
  Comando(32813);  // Dados > Editar dados
  QMdiSubWindow* janela = Auxiliar(doc, CTarsolinDoc::JanelaDados);
  ASSERT_NE(janela, nullptr);
  auto* dados = qobject_cast<CDadosFrame*>(janela->widget());
  ASSERT_NE(dados, nullptr);
  EXPECT_EQ(frame->windowTitle().toStdString(), "Tarsolin Windows - enter.tsn:1");

  // A click on the first row, the arrow keys to its first value (the record
  // its "Dado" column names), then "57" typed: the keys go on in the bar's box.
  PaginaDados* pagina = dados->PaginaAtiva();
  ASSERT_NE(pagina, nullptr);
  QApplication::setActiveWindow(frame);
  CTableCtrlEx* grade = pagina->Grade();
  const int registro = grade->GetCellText(1, 1).trimmed().toInt() - 1;
  ASSERT_GE(registro, 0);
  grade->EnsureVisible(1, 2);
  Espera();
  QRect r;
  ASSERT_TRUE(grade->GetCellRect(1, 2, &r));
  QTest::mouseClick(grade->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
  Espera();
  ASSERT_EQ(grade->GetFocusCell().row, 1);
  for (int i = 0; i < 8 && grade->GetFocusCell().col != 4; ++i)
    Tecla(grade->GetFocusCell().col < 4 ? Qt::Key_Right : Qt::Key_Left);
  ASSERT_EQ(grade->GetFocusCell().col, 4);
  for (QChar c : QStringLiteral("57")) {
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClicks(QApplication::focusWidget(), QString(c));
  }
  Espera();
  ASSERT_EQ(QApplication::focusWidget(), dados->Barra()->Valor());
  ASSERT_EQ(dados->Barra()->Valor()->text(), QStringLiteral("57"));
  const QByteArray antes = teste::LeArquivo(arquivo);

  // The title bar's close button: the window manager's close.
  EXPECT_TRUE(frame->close());
  Espera();
  EXPECT_TRUE(app->Documentos().empty());
  ASSERT_EQ(mensagens.Textos().size(), 1) << mensagens.Textos().join('|').toStdString();
  EXPECT_TRUE(mensagens.Textos()[0].contains(QStringLiteral("enter.tsn"))) << mensagens.Textos()[0].toStdString();

  // The file holds 57 as the first value of that record.
  CTarsolinDoc relido;
  ASSERT_TRUE(relido.AbreArquivo(arquivo));
  ASSERT_TRUE(relido.CarregaRegistros());
  EXPECT_EQ(relido.GetDados()[registro].valor[0], 57.0);
  EXPECT_FALSE(teste::LeArquivo(arquivo) == antes);
}

}  // namespace

