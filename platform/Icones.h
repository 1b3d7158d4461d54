#pragma once
// The pictures of the commands on tool bars and menus: the desktop's icon
// theme by freedesktop names, with pictures compiled into the program where
// the theme has none, and tool bars that show the pictures alone.
#include <QIcon>

class QToolBar;

namespace plat {

// At program start: where the platform names no icon theme of its own
// (offscreen, a bare X server, whose only theme is hicolor), the theme the
// project installs ("breeze") stands in for it.
void DefineTemaIcones();

// The picture of a command. A name beginning with ':' is a picture drawn for
// the program and compiled into it; any other is a freedesktop icon name,
// taken from the theme, else from the copy compiled in at ":/tema/<name>.svg".
QIcon IconeComando(const char* nome);

// Shows the bar's commands as pictures alone, at the style's tool-bar icon
// size. The words stay the tool tip, the accessible name of the button and,
// where the command has none of its own, its prompt in the status bar.
// Called once the bar holds its commands.
void MostraSoImagens(QToolBar* barra);

}  // namespace plat
