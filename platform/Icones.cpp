#include "platform/Icones.h"

#include <QAction>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QToolBar>
#include <QToolButton>

namespace plat {

void DefineTemaIcones() {
  // hicolor holds applications' own icons, none of the command names.
  const QString tema = QIcon::themeName();
  if (!tema.isEmpty() && tema != QLatin1String("hicolor")) return;
  // Such a platform may not name the desktop's icon folders either (offscreen names none).
  QStringList caminhos = QIcon::themeSearchPaths();
  for (const QString& pasta : QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                                        QStandardPaths::LocateDirectory))
    if (!caminhos.contains(pasta)) caminhos << pasta;
  QIcon::setThemeSearchPaths(caminhos);
  QIcon::setThemeName(QStringLiteral("breeze"));
}

QIcon IconeComando(const char* nome) {
  const QString n = QString::fromLatin1(nome);
  if (n.startsWith(QLatin1Char(':'))) return QIcon(n);
  return QIcon::fromTheme(n, QIcon(QStringLiteral(":/tema/%1.svg").arg(n)));
}

void MostraSoImagens(QToolBar* barra) {
  barra->setToolButtonStyle(Qt::ToolButtonIconOnly);
  for (QAction* a : barra->actions()) {
    // A command's own button, or a button placed on the bar as a widget.
    auto* botao = qobject_cast<QToolButton*>(barra->widgetForAction(a));
    QAction* comando = botao ? botao->defaultAction() : nullptr;
    if (!comando) continue;
    botao->setToolButtonStyle(Qt::ToolButtonIconOnly);
    if (comando->statusTip().isEmpty()) comando->setStatusTip(comando->iconText());
  }
}

}  // namespace plat
