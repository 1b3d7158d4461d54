#pragma once
// The model of the window in front, its model window or one of its auxiliary
// windows (null at start and when that model closes); the main frame's panes
// show it.
class CTarsolinDoc;
extern CTarsolinDoc* ModeloCorrente;
