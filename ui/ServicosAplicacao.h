#pragma once
// What the windows and the report editor ask of the program around them: the
// main window (parent of dialogs, status text, menu entries, panes, layouts,
// tool bars), adding and finding windows, the options, the recent files, the
// file dialog and the printer. The shell answers through its implementation,
// installed while the application lives; the defaults are a program without
// a main window (tests and tools): no window, no options, nothing remembered.
#include <QMetaObject>
#include <QString>
#include <functional>

class CTarsolinDoc;
class QAction;
class QDockWidget;
class QMdiSubWindow;
class QObject;
class QStatusBar;
class QWidget;
struct OpcoesAplicacao;

class ServicosAplicacao {
public:
  virtual ~ServicosAplicacao() = default;

  // The services every window uses; null restores the defaults. Not owned.
  static void DefineServicos(ServicosAplicacao* servicos);
  static ServicosAplicacao& Servicos();

  // The main window (the parent of the program's dialogs); null when none.
  virtual QWidget* JanelaPrincipal();
  // The main window's status bar; null when none.
  virtual QStatusBar* BarraEstado();
  // Hides the main window's tool bar `id` (its resource id).
  virtual void OcultaBarraFerramentas(int id);
  // A window's own entry in the menu titled `menu`, once per command (see the main frame).
  virtual QAction* AdicionaEntradaMenu(const QString& menu, int id, const QString& texto, bool marcavel = false);
  // The main window's pane `id`; null when none.
  virtual QDockWidget* Painel(int id);
  // The two layouts of the panes: normal (all panes) and preview.
  virtual void AplicaLayoutNormal();
  virtual void AplicaLayoutPreview();

  // Adds `janela` to the main window's area as a window of `doc` (null for
  // none); null when there is no main window.
  virtual QMdiSubWindow* AdicionaJanela(QWidget* janela, CTarsolinDoc* doc);
  // Makes `sub` the active window of the area.
  virtual void AtivaJanela(QMdiSubWindow* sub);
  // The model window of `doc` (the frame holding its main view); null when none.
  virtual QWidget* MolduraModelo(CTarsolinDoc* doc);

  // The process-wide options; null when no application holds them.
  virtual OpcoesAplicacao* Opcoes();
  // Puts a file at the top of the recent-file list and saves the list.
  virtual void AdicionaArquivoRecente(const QString& caminho);
  // The file dialog over the file-type table; `tipo` receives the chosen type.
  // False when cancelled (and always without an application).
  virtual bool PedeNomeArquivo(QString& nome, int idTitulo, bool abrir, int* tipo);

  // Tells every window that listens that the printer changed (refreshing the
  // default printer first when `atualiza`).
  virtual void NotificaImpressora(bool atualiza);
  // Runs `f` in `contexto`'s thread on each printer change while `contexto` lives.
  virtual QMetaObject::Connection AoMudarImpressora(QObject* contexto, std::function<void()> f);
};
