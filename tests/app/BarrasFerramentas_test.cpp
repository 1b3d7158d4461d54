// The workbench's tool bars as the user sees them: a picture for every
// command, its words kept for the tool tip and the screen reader, the
// standard commands from the desktop's icon theme, and every command on its
// bar at the sizes the main window opens with on a 1,280 x 1,024 screen.
#include "Ajuda.h"
#include "CMainFrame.h"
#include "CSplashWnd.h"
#include "CTarsolinApp.h"
#include "ui/Comandos.h"

#include "platform/Dialogo.h"
#include "platform/Icones.h"
#include "tests/support/BarrasFerramentas.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Barra {
  const char* nome;  // the bar's object name, its resource id
  QStringList palavras;
};
const Barra kBarras[] = {
    {"100", {"Novo", "Abrir", "Salvar", "Localizar", "Desfazer", "Recortar", "Copiar", "Colar",
             "Visualizar Impressão", "Imprimir"}},
    {"2005", {"Editar Dados", "Operar Dados", "Classificar", "Exibir Variáveis", "Incluir Variáveis",
              "Excluir Variáveis", "Operar Variáveis"}},
    {"2000", {"Calcular", "Equações", "Projetar", "Equação", "Resíduos", "Outiliers", "Correlações", "Aderência"}},
    {"2007", {"Negrito", "Itálico", "Sublinhado", "Cor", "Cor de fundo", "Alinhar à esquerda", "Centralizar",
              "Alinhar à direita"}},
    {"2006", {"Ajuda", "Data e Hora", "Calculadora", "Finalizar"}},
};

class BarrasPrograma : public ::testing::Test {
protected:
  void SetUp() override {
    qputenv("XDG_RUNTIME_DIR", pasta.path().toLocal8Bit());  // no other instance to ask
    plat::DefineModoRoteiro(true);
    plat::LimpaRoteiros();
  }
  void TearDown() override {
    if (CJanelaAjuda* j = ajuda::Janela()) j->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    plat::LimpaRoteiros();
  }
  // The main window as the program starts it, the splash gone.
  CMainFrame* Inicia() {
    if (!app.InitInstance({"--sem-boas-vindas"})) return nullptr;
    if (CSplashWnd* splash = CSplashWnd::Atual()) splash->CloseSplash();
    QCoreApplication::processEvents();
    return app.MainFrame();
  }
  static QToolBar* BarraDe(QWidget* janela, const char* nome) {
    return janela->findChild<QToolBar*>(QString::fromLatin1(nome));
  }
  QTemporaryDir pasta;
  CTarsolinApp app;
};

TEST_F(BarrasPrograma, CadaComandoUmaImagemSemPalavrasQueFicamNaDicaENoNome) {
  CMainFrame* f = Inicia();
  ASSERT_NE(f, nullptr);
  QHash<QByteArray, QString> vistos;
  for (const Barra& b : kBarras) {
    QToolBar* barra = BarraDe(f, b.nome);
    ASSERT_NE(barra, nullptr) << b.nome;
    teste::ChecaImagens(barra, b.palavras, vistos);
  }
  // "Editar Dados" keeps the arrow of its drop-down.
  auto* editar = qobject_cast<QToolButton*>(BarraDe(f, "2005")->widgetForAction(f->Acao(ID_EDITAR_DADOS)));
  ASSERT_NE(editar, nullptr);
  EXPECT_EQ(editar->popupMode(), QToolButton::MenuButtonPopup);
  EXPECT_NE(editar->menu(), nullptr);
  // A menu entry of a command on a bar shows the same picture beside its words.
  bool achado = false;
  for (QAction* m : f->menuBar()->actions())
    if (m->menu())
      for (QAction* a : m->menu()->actions())
        if (a == f->Acao(ID_CALCULAR_RL)) {
          achado = true;
          EXPECT_FALSE(a->icon().isNull());
          EXPECT_EQ(a->text(), QStringLiteral("&Calcular RL ..."));
        }
  EXPECT_TRUE(achado);

  // The help window's bar, opened by the "Ajuda" button.
  QTest::mouseClick(BarraDe(f, "2006")->widgetForAction(f->Acao(ID_CONTEXT_HELP)), Qt::LeftButton);
  QCoreApplication::processEvents();
  CJanelaAjuda* guia = ajuda::Janela();
  ASSERT_NE(guia, nullptr);
  QToolBar* barraAjuda = BarraDe(guia, "barraAjuda");
  ASSERT_NE(barraAjuda, nullptr);
  QHash<QByteArray, QString> vistosAjuda;
  teste::ChecaImagens(barraAjuda, {"Voltar", "Avançar", "Conteúdo"}, vistosAjuda);
  f->close();
}

TEST_F(BarrasPrograma, ComandosPadraoVemDoTemaDeIconesPeloNome) {
  // A theme of this test's own, with a picture for every freedesktop name the bars ask for.
  struct Caso {
    int id;
    const char* nome;
  };
  const Caso casos[] = {
      {ID_FILE_NEW, "document-new"}, {ID_FILE_OPEN, "document-open"}, {ID_FILE_SAVE, "document-save"},
      {ID_EDIT_FIND, "edit-find"}, {ID_EDIT_UNDO, "edit-undo"}, {ID_EDIT_CUT, "edit-cut"},
      {ID_EDIT_COPY, "edit-copy"}, {ID_EDIT_PASTE, "edit-paste"}, {ID_FILE_PRINT_PREVIEW, "document-print-preview"},
      {ID_FILE_PRINT, "document-print"}, {ID_CLASSIFICAR, "view-sort-ascending"},
      {ID_NEGRITO, "format-text-bold"}, {ID_ITALICO, "format-text-italic"}, {ID_SUBLINHADO, "format-text-underline"},
      {ID_COR_TEXTO, "format-text-color"}, {ID_COR_FUNDO, "format-fill-color"},
      {ID_ALINHAR_ESQUERDA, "format-justify-left"}, {ID_CENTRALIZAR, "format-justify-center"},
      {ID_ALINHAR_DIREITA, "format-justify-right"}, {ID_CONTEXT_HELP, "help-contextual"},
      {ID_DATA_HORA, "view-calendar"}, {ID_CALCULADORA, "accessories-calculator"}, {ID_APP_EXIT, "application-exit"},
  };
  QTemporaryDir temas;
  const QDir raiz(temas.path());
  ASSERT_TRUE(raiz.mkpath(QStringLiteral("teste/24")));
  {
    QFile indice(raiz.filePath(QStringLiteral("teste/index.theme")));
    ASSERT_TRUE(indice.open(QIODevice::WriteOnly));
    indice.write("[Icon Theme]\nName=teste\nDirectories=24\n\n[24]\nSize=24\nType=Fixed\n");
  }
  for (const Caso& c : casos) {
    QPixmap p(24, 24);
    p.fill(Qt::darkGreen);
    ASSERT_TRUE(p.save(raiz.filePath(QStringLiteral("teste/24/%1.png").arg(QLatin1String(c.nome)))));
  }
  const QStringList caminhos = QIcon::themeSearchPaths();
  const QString tema = QIcon::themeName();
  QIcon::setThemeSearchPaths({temas.path()});
  QIcon::setThemeName(QStringLiteral("teste"));
  CMainFrame* f = Inicia();
  if (f) {
    for (const Caso& c : casos) EXPECT_EQ(f->Acao(c.id)->icon().name(), QLatin1String(c.nome)) << c.id;
    // The program's own commands keep their own pictures.
    EXPECT_TRUE(f->Acao(ID_CALCULAR_RL)->icon().name().isEmpty());
    f->close();
  }
  QIcon::setThemeName(tema);
  QIcon::setThemeSearchPaths(caminhos);
  ASSERT_NE(f, nullptr);
}

// Offscreen, as on a bare X server, the platform names no icon theme: the
// program takes the one the project installs, from the desktop's icon folders.
TEST_F(BarrasPrograma, SemTemaDaPlataformaOsComandosPadraoVemDoBreeze) {
  const QStringList caminhos = QIcon::themeSearchPaths();
  const QString tema = QIcon::themeName();
  ASSERT_TRUE(tema.isEmpty() || tema == QLatin1String("hicolor")) << tema.toStdString();
  plat::DefineTemaIcones();
  EXPECT_EQ(QIcon::themeName(), QStringLiteral("breeze"));
  CMainFrame* f = Inicia();
  if (f) {
    for (int id : {ID_FILE_NEW, ID_EDIT_PASTE, ID_NEGRITO}) {
      const QIcon icone = f->Acao(id)->icon();
      EXPECT_FALSE(icone.name().isEmpty()) << id << ": scripts/install-deps installs breeze-icon-theme and libqt6svg6";
      EXPECT_FALSE(teste::Desenho(icone, QSize(24, 24)).isNull()) << id;
    }
    f->close();
  }
  QIcon::setThemeName(tema);
  QIcon::setThemeSearchPaths(caminhos);
  ASSERT_NE(f, nullptr);
}

TEST_F(BarrasPrograma, NenhumComandoAtrasDaExtensaoAoAbrirNemMaximizada) {
  CMainFrame* f = Inicia();
  ASSERT_NE(f, nullptr);
  // The size the program gives its window, its normal geometry while maximised
  // (a desktop without a window manager keeps it); and maximised on the
  // 1,280 x 1,024 screen, its width less nothing, its height less a panel.
  const QSize abertura = f->normalGeometry().size();
  ASSERT_TRUE(abertura.isValid());
  ASSERT_LE(abertura.width(), 1280);
  f->showNormal();
  struct Caso {
    const char* nome;
    QSize tamanho;
  };
  const Caso casos[] = {{"aberta", abertura}, {"maximizada", QSize(1280, 990)}};
  for (const Caso& c : casos) {
    f->resize(c.tamanho);
    QCoreApplication::processEvents();
    ASSERT_EQ(f->size(), c.tamanho) << c.nome;
    for (const Barra& b : kBarras) {
      QToolBar* barra = BarraDe(f, b.nome);
      ASSERT_NE(barra, nullptr) << b.nome;
      teste::ChecaSemExtensao(barra, c.nome);
    }
  }
  f->close();
}

}  // namespace
