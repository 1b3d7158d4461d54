/*
 * Serves the program's window, menu, option, recent-file and printer requests by forwarding them
 * to the application object and its main window. Every call that needs the main window fetches it
 * again through Principal and, when there is none, returns null or does nothing, so callers must
 * accept nullptr. Options, recent files, the file-name prompt and printer notices go straight to
 * app_, which must point to a live application. Printer changes reach subscribers through the
 * application's impressoraMudou signal.
 */
#include "ServicosAplicacaoApp.h"

#include "CMainFrame.h"
#include "CTarsolinApp.h"

#include <QMdiArea>
#include <QStatusBar>
#include <QToolBar>

// Reads the frame on every call instead of keeping it, so each method sees the current main window
// or null when there is none.
CMainFrame* ServicosAplicacaoApp::Principal() const { return app_->MainFrame(); }

QWidget* ServicosAplicacaoApp::JanelaPrincipal() { return Principal(); }

QStatusBar* ServicosAplicacaoApp::BarraEstado() {
  CMainFrame* f = Principal();
  return f ? f->statusBar() : nullptr;
}

void ServicosAplicacaoApp::OcultaBarraFerramentas(int id) {
  if (CMainFrame* f = Principal())
    if (auto* barra = f->findChild<QToolBar*>(QString::number(id))) barra->hide();
}

QAction* ServicosAplicacaoApp::AdicionaEntradaMenu(const QString& menu, int id, const QString& texto, bool marcavel) {
  CMainFrame* f = Principal();
  return f ? f->AdicionaEntradaMenu(menu, id, texto, marcavel) : nullptr;
}

QDockWidget* ServicosAplicacaoApp::Painel(int id) {
  CMainFrame* f = Principal();
  return f ? f->Painel(id) : nullptr;
}

void ServicosAplicacaoApp::AplicaLayoutNormal() {
  if (CMainFrame* f = Principal()) f->AplicaLayoutNormal();
}

void ServicosAplicacaoApp::AplicaLayoutPreview() {
  if (CMainFrame* f = Principal()) f->AplicaLayoutPreview();
}

QMdiSubWindow* ServicosAplicacaoApp::AdicionaJanela(QWidget* janela, CTarsolinDoc* doc) {
  CMainFrame* f = Principal();
  return f ? f->AdicionaJanela(janela, doc) : nullptr;
}

void ServicosAplicacaoApp::AtivaJanela(QMdiSubWindow* sub) {
  if (CMainFrame* f = Principal()) f->Mdi()->setActiveSubWindow(sub);
}

QWidget* ServicosAplicacaoApp::MolduraModelo(CTarsolinDoc* doc) {
  CMainFrame* f = Principal();
  return f ? f->MolduraModelo(doc) : nullptr;
}

OpcoesAplicacao* ServicosAplicacaoApp::Opcoes() { return &app_->Opcoes(); }

void ServicosAplicacaoApp::AdicionaArquivoRecente(const QString& caminho) {
  app_->Recentes().Adiciona(caminho);
  // Written to the settings store right after adding, so the stored list matches the one in memory
  // after every call.
  app_->Recentes().Grava(*CTarsolinApp::Configuracoes());
}

bool ServicosAplicacaoApp::PedeNomeArquivo(QString& nome, int idTitulo, bool abrir, int* tipo) {
  return app_->PedeNomeArquivo(nome, idTitulo, abrir, tipo);
}

void ServicosAplicacaoApp::NotificaImpressora(bool atualiza) { app_->NotificaImpressora(atualiza); }

QMetaObject::Connection ServicosAplicacaoApp::AoMudarImpressora(QObject* contexto, std::function<void()> f) {
  // Tied to contexto: Qt drops the connection when contexto is destroyed, and the returned handle
  // lets the caller disconnect earlier.
  return QObject::connect(app_, &CTarsolinApp::impressoraMudou, contexto, std::move(f));
}
