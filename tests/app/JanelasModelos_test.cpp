// The windows of the models as the user moves between them: the window that
// comes to the front when one closes, the main window's title, the titles
// after "Salvar como", and a value typed in the data bar when the program or
// a window is closed, each by every way the user has.
#include "CChildFrame.h"
#include "CMainFrame.h"
#include "CTarsolinApp.h"
#include "ui/ModeloCorrente.h"
#include "ui/Comandos.h"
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
#include <QMenu>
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
  // The close a window's title bar button (or the window system) asks for:
  // a close event through the window system's path, QWidget::close.
  static void FechaPelaBarraDeTitulo(QMdiSubWindow* sub) {
    sub->close();
    Espera();
  }
  // "Fechar" chosen on a window's system menu.
  static void FecharNoMenuSistema(QMdiSubWindow* sub) {
    QMenu* menu = sub->systemMenu();
    ASSERT_NE(menu, nullptr);
    QAction* fechar = nullptr;
    for (QAction* a : menu->actions())
      if (QString t = a->text().remove(QLatin1Char('&')); t == QLatin1String("Fechar") || t == QLatin1String("Close"))
        fechar = a;
    ASSERT_NE(fechar, nullptr);
    ASSERT_TRUE(fechar->isEnabled());
    fechar->trigger();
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

// Two models open, the second calculated and a window in front of it: its
// correlations window, or a third model's window opened after it. That
// window closes, by any of the user's ways (Ctrl+F4; Modelo > Outliers,
// which closes the model's auxiliary windows before its dialog; the title
// bar's close button; "Fechar" on its system menu; Arquivo > Fechar for a
// model): the front goes back to the window active before it, the second
// model's, and the next Modelo > Calcular RL rewrites the second model's
// file, not the first's.
TEST_F(JanelasModelos, FecharUmaJanelaDevolveAFrenteAJanelaAtivaAntesDela) {
  enum class Modo { CtrlF4, Outliers, BotaoFechar, MenuSistema, ArquivoFechar };
  const struct {
    const char* nome;
    bool terceiroModelo;  // the window in front is a third model's, else the correlations window
    Modo modo;
  } casos[] = {{"Ctrl+F4", false, Modo::CtrlF4},
               {"Outliers", false, Modo::Outliers},
               {"botao fechar", false, Modo::BotaoFechar},
               {"menu de sistema", false, Modo::MenuSistema},
               {"Arquivo > Fechar", true, Modo::ArquivoFechar},
               {"Ctrl+F4 num modelo", true, Modo::CtrlF4}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    const QString subpasta = QString::fromLatin1(caso.nome).replace(QLatin1Char('>'), QLatin1Char('_'));
    Inicia();
    CTarsolinDoc* m1 = AbreCopia(QStringLiteral("m1.tsn"), subpasta);
    CTarsolinDoc* m2 = AbreCopia(QStringLiteral("m2.tsn"), subpasta);
    ASSERT_TRUE(m1 && m2);
    QMdiArea* mdi = frame->Mdi();
    QMdiSubWindow* janela2 = Janela(frame->MolduraModelo(m2));
    ASSERT_EQ(mdi->activeSubWindow(), janela2);
    Calcula();
    QMdiSubWindow* frente = nullptr;
    if (caso.terceiroModelo) {
      CTarsolinDoc* m3 = AbreCopia(QStringLiteral("m3.tsn"), subpasta);
      ASSERT_NE(m3, nullptr);
      frente = Janela(frame->MolduraModelo(m3));
      ASSERT_EQ(mdi->activeSubWindow(), frente);
      EXPECT_EQ(frame->windowTitle().toStdString(), "Tarsolin Windows - [m3.tsn]");
    } else {
      Comando(32833);  // Modelo > Correlações
      frente = Auxiliar(m2, CTarsolinDoc::JanelaCorrelacoes);
      ASSERT_NE(frente, nullptr) << mensagens.Textos().join('|').toStdString();
      ASSERT_EQ(mdi->activeSubWindow(), frente);
      EXPECT_EQ(frame->windowTitle().toStdString(), "Tarsolin Windows - m2.tsn - Correlações");
    }

    switch (caso.modo) {
      case Modo::CtrlF4: Tecla(Qt::Key_F4, Qt::ControlModifier); break;
      case Modo::Outliers: Comando(32838); break;
      case Modo::BotaoFechar: FechaPelaBarraDeTitulo(frente); break;
      case Modo::MenuSistema: FecharNoMenuSistema(frente); break;
      case Modo::ArquivoFechar: Comando(ID_FILE_CLOSE); break;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mdi->subWindowList().contains(frente); }, 2000));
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

// A value typed in the data bar's box, Enter not pressed, then the program,
// the model or the data window closed by any of the user's ways: the value
// goes in before the model is offered for saving, and "Sim" saves it.
TEST_F(JanelasModelos, ValorDigitadoNaBarraEntraAntesDeFechar) {
  enum class Modo { JanelaPrincipal, ArquivoSair, BotaoFecharDados, MenuSistemaDados, MenuSistemaModelo, ArquivoFechar };
  const struct {
    const char* nome;
    Modo modo;
    bool fechaModelo;  // the model closes, else only its data window
  } casos[] = {{"janela principal fechada pelo gerenciador de janelas", Modo::JanelaPrincipal, true},
               {"Arquivo > Sair", Modo::ArquivoSair, true},
               {"botao fechar da janela de dados", Modo::BotaoFecharDados, false},
               {"Fechar no menu de sistema da janela de dados", Modo::MenuSistemaDados, false},
               {"Fechar no menu de sistema da janela do modelo", Modo::MenuSistemaModelo, true},
               {"clique na janela do modelo, Arquivo > Fechar", Modo::ArquivoFechar, true}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    Inicia();
    plat::GravadorMensagens perguntas{plat::IDYES};
    const QString subpasta = QString::fromLatin1(caso.nome).replace(QLatin1Char('>'), QLatin1Char('_'));
    CTarsolinDoc* doc = AbreCopia(QStringLiteral("enter.tsn"), subpasta);
    ASSERT_NE(doc, nullptr);
    const QString arquivo = doc->GetPathName();
    QMdiSubWindow* modelo = Janela(frame->MolduraModelo(doc));
    ASSERT_NE(modelo, nullptr);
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

    switch (caso.modo) {
      case Modo::JanelaPrincipal: EXPECT_TRUE(frame->close()); break;  // the title bar's close button
      case Modo::ArquivoSair: Comando(ID_APP_EXIT); break;
      case Modo::BotaoFecharDados: FechaPelaBarraDeTitulo(janela); break;
      case Modo::MenuSistemaDados: FecharNoMenuSistema(janela); break;
      case Modo::MenuSistemaModelo: FecharNoMenuSistema(modelo); break;
      case Modo::ArquivoFechar: {
        // A click on the model window where the data window leaves it
        // uncovered brings it in front; then Arquivo > Fechar.
        QWidget* area = frame->Mdi()->viewport();
        const QPoint canto = area->mapToGlobal(QPoint(area->width() - 8, area->height() - 8));
        ASSERT_FALSE(janela->geometry().contains(area->mapFromGlobal(canto)));
        QWidget* alvo = QApplication::widgetAt(canto);
        ASSERT_NE(alvo, nullptr);
        ASSERT_TRUE(modelo->isAncestorOf(alvo)) << alvo->metaObject()->className();
        QTest::mouseClick(alvo, Qt::LeftButton, Qt::NoModifier, alvo->mapFromGlobal(canto));
        Espera();
        ASSERT_EQ(frame->Mdi()->activeSubWindow(), modelo);
        Comando(ID_FILE_CLOSE);
        break;
      }
    }
    Espera();
    if (caso.fechaModelo) {
      EXPECT_TRUE(app->Documentos().empty());
    } else {
      EXPECT_EQ(app->Documentos().size(), 1u);
      EXPECT_FALSE(frame->Mdi()->subWindowList().contains(janela));
    }
    // One question, "Sim" to it; the other ways go on to be tried after a failure.
    EXPECT_EQ(perguntas.Textos().size(), 1) << perguntas.Textos().join('|').toStdString();
    if (!perguntas.Textos().isEmpty())
      EXPECT_TRUE(perguntas.Textos()[0].contains(QStringLiteral("enter.tsn"))) << perguntas.Textos()[0].toStdString();

    // The file holds 57 as the first value of that record.
    CTarsolinDoc relido;
    EXPECT_TRUE(relido.AbreArquivo(arquivo) && relido.CarregaRegistros());
    if (relido.RegistrosCarregados()) EXPECT_EQ(relido.GetDados()[registro].valor[0], 57.0);
    EXPECT_FALSE(teste::LeArquivo(arquivo) == antes);
  }
}

}  // namespace

