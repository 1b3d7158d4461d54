// The database manager's tool bars as the user sees them: a picture for every
// command, its words kept for the tool tip and the screen reader, and every
// command on its bar at the sizes the window opens with on a 1,280 x 1,024
// screen.
#include "dbmanager/CMainFrame.h"

#include "platform/Dialogo.h"
#include "tests/support/BarrasFerramentas.h"

#include <QCoreApplication>
#include <QDockWidget>
#include <QSettings>

namespace {

struct Barra {
  const char* nome;  // the bar's object name, its resource id
  QStringList palavras;
};
const Barra kBarras[] = {
    {"128", {"Nova Consulta", "Abrir", "Salvar", "Recortar", "Copiar", "Colar"}},
    {"145", {"SQL Objects", "Executar", "Cancelar Consulta em execução", "Anterior", "Próxima", "Primeira", "Última",
             "Mensagens", "Sobre o Brenk"}},
    {"4", {"Exportar Dados"}},
};

class BarrasBrenk : public ::testing::Test {
protected:
  void SetUp() override {
    plat::LimpaRoteiros();
    plat::DefineModoRoteiro(true);
    QSettings().remove(QStringLiteral("Settings"));
    frame.show();
    QCoreApplication::processEvents();
  }
  void TearDown() override {
    plat::DefineModoRoteiro(false);
    plat::LimpaRoteiros();
  }
  QToolBar* BarraDe(const char* nome) { return frame.findChild<QToolBar*>(QString::fromLatin1(nome)); }
  brenk::CMainFrame frame;
};

TEST_F(BarrasBrenk, CadaComandoUmaImagemSemPalavrasQueFicamNaDicaENoNome) {
  QHash<QByteArray, QString> vistos;
  for (const Barra& b : kBarras) {
    QToolBar* barra = BarraDe(b.nome);
    ASSERT_NE(barra, nullptr) << b.nome;
    teste::ChecaImagens(barra, b.palavras, vistos);
  }
  // "SQL Objects" keeps the arrow of its drop-down.
  EXPECT_EQ(frame.BotaoObjetosSql()->popupMode(), QToolButton::MenuButtonPopup);
}

TEST_F(BarrasBrenk, NenhumComandoAtrasDaExtensaoAoAbrirNemMaximizada) {
  struct Caso {
    const char* nome;
    QSize tamanho;
  };
  // With nothing stored the window opens at three quarters of the screen;
  // maximised, the screen's width less nothing, its height less a panel.
  const Caso casos[] = {{"aberta", QSize(960, 768)}, {"maximizada", QSize(1280, 990)}};
  for (const Caso& c : casos) {
    frame.resize(c.tamanho);
    QCoreApplication::processEvents();
    ASSERT_EQ(frame.size(), c.tamanho) << c.nome;
    for (const Barra& b : kBarras) {
      QToolBar* barra = BarraDe(b.nome);
      ASSERT_NE(barra, nullptr) << b.nome;
      teste::ChecaSemExtensao(barra, c.nome);
    }
  }
}

}  // namespace
