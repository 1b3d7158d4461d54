#pragma once
// What every tool bar of the two programs keeps: each command a picture of the
// style's tool-bar size with no words beside it; its words its tool tip, its
// status-bar prompt and its button's accessible name, as a screen reader reads
// it; and, at a size the window opens with, no command behind the bar's
// extension button.
#include <QAccessible>
#include <QAction>
#include <QCoreApplication>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace teste {

// The command buttons of a bar in their order: the buttons of its actions and
// tool buttons placed on it as widgets (separators and boxes aside).
inline QList<QToolButton*> BotoesComando(QToolBar* barra) {
  QList<QToolButton*> botoes;
  for (QAction* a : barra->actions()) {
    auto* botao = qobject_cast<QToolButton*>(barra->widgetForAction(a));
    if (botao && botao->defaultAction()) botoes << botao;
  }
  return botoes;
}

// What a screen reader and an outside driver read as the button's name.
inline QString NomeAcessivel(QWidget* w) {
  QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
  return i ? i->text(QAccessible::Name) : QString();
}

// The picture as drawn at the bar's icon size; a null image when nothing shows.
inline QImage Desenho(const QIcon& icone, const QSize& tamanho) {
  QImage img = icone.pixmap(tamanho).toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qAlpha(img.pixel(x, y)) != 0) return img;
  return {};
}

// The bar's buttons show pictures alone and carry `palavras`, in order.
// `vistos` gathers the pictures of a window's bars: no two commands share one.
inline void ChecaImagens(QToolBar* barra, const QStringList& palavras, QHash<QByteArray, QString>& vistos) {
  SCOPED_TRACE(barra->objectName().toStdString());
  const int tamanho = barra->style()->pixelMetric(QStyle::PM_ToolBarIconSize, nullptr, barra);
  EXPECT_EQ(barra->iconSize(), QSize(tamanho, tamanho));
  QStringList nomes;
  for (QToolButton* botao : BotoesComando(barra)) {
    QAction* a = botao->defaultAction();
    const QString nome = NomeAcessivel(botao);
    nomes << nome;
    EXPECT_EQ(botao->toolButtonStyle(), Qt::ToolButtonIconOnly) << nome.toStdString();
    EXPECT_FALSE(a->toolTip().isEmpty()) << nome.toStdString();
    EXPECT_FALSE(a->statusTip().isEmpty()) << nome.toStdString();
    const QImage img = Desenho(a->icon(), barra->iconSize());
    if (img.isNull()) {
      ADD_FAILURE() << "no picture: " << nome.toStdString();
      continue;
    }
    const QByteArray bytes(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes());
    const QString outro = vistos.value(bytes);
    EXPECT_TRUE(outro.isEmpty() || outro == nome) << nome.toStdString() << " looks like " << outro.toStdString();
    vistos.insert(bytes, nome);
  }
  EXPECT_EQ(nomes, palavras);
}

// Every command of the visible bar is on it, none behind the extension button.
inline void ChecaSemExtensao(QToolBar* barra, const char* caso) {
  SCOPED_TRACE(barra->objectName().toStdString() + " " + caso);
  ASSERT_TRUE(barra->isVisible());
  auto* extensao = barra->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
  EXPECT_TRUE(!extensao || !extensao->isVisible());
  for (QAction* a : barra->actions()) {
    if (a->isSeparator()) continue;
    QWidget* w = barra->widgetForAction(a);
    ASSERT_NE(w, nullptr) << a->iconText().toStdString();
    EXPECT_TRUE(w->isVisible()) << a->iconText().toStdString();
    EXPECT_TRUE(barra->rect().contains(w->geometry())) << a->iconText().toStdString();
  }
}

}  // namespace teste
