/*
 * Serves document requests: password and new-model dialogs, the save path, recent files, posted
 * commands, the wait cursor and default margins. Dialogs take the main window as parent when there
 * is an application, and none otherwise. Commands go through the RoteadorComandos singleton.
 * Commands for a model find their target window only when they run. Each method also works when
 * app_ is null: recent files are skipped, model commands are posted without a target, and margins
 * come from the base class.
 */
#include "ServicosDocumentoApp.h"

#include "CInputSenha.h"
#include "CMainFrame.h"
#include "CTarsolinApp.h"
#include "ui/RoteadorComandos.h"

#include "platform/Dialogo.h"
#include "views/wizard/AssistenteModelo.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>

bool ServicosDocumentoApp::AssistenteNovoModelo(CabecalhoModelo& cabecalho, std::vector<Var>& catalogo) {
  return ExecutaAssistenteNovoModelo(cabecalho, catalogo, app_ ? app_->MainFrame() : nullptr);
}

bool ServicosDocumentoApp::PedeSenha(CTarsolinDoc& doc) {
  CInputSenha dlg(&doc, app_ ? app_->MainFrame() : nullptr);
  // True only when the user accepts the dialog; any other result counts as refusal.
  return plat::ExecutaDialogo(dlg) == QDialog::Accepted;
}

bool ServicosDocumentoApp::PedeCaminhoSalvar(CTarsolinDoc& doc, QString& caminho) {
  QFileDialog dlg(app_ ? app_->MainFrame() : nullptr, "Salvar como");
  dlg.setObjectName("dlgSalvarModelo");
  dlg.setOption(QFileDialog::DontUseNativeDialog);
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setNameFilter("Arquivos Tarsolin (*.tsn)");
  dlg.setDefaultSuffix("tsn");
  // An existing path is preselected so the dialog starts at that file; an empty one leaves the
  // dialog's own default.
  if (!caminho.isEmpty()) dlg.selectFile(caminho);
  // Cancelling, or accepting with nothing selected, returns false and leaves caminho unchanged.
  if (plat::ExecutaDialogo(dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return false;
  // The dialog adds the default suffix when the typed name has none, so "casa" comes back as an
  // absolute path ending in "casa.tsn".
  caminho = QFileInfo(dlg.selectedFiles().first()).absoluteFilePath();
  return true;
}

void ServicosDocumentoApp::AdicionaArquivoRecente(const QString& caminho) {
  if (!app_) return;
  app_->Recentes().Adiciona(caminho);
  app_->Recentes().Grava(*CTarsolinApp::Configuracoes());
}

void ServicosDocumentoApp::PostaComando(int comando) { RoteadorComandos::Instancia().Posta(comando); }

void ServicosDocumentoApp::PostaComandoModelo(CTarsolinDoc& doc, int comando) {
  // The model window is looked for when the command runs: a new model's
  // window is created after its document posts, and closing a window of the
  // model activates whichever window QMdiArea's order names next.
  if (!app_) return PostaComando(comando);
  // QPointer turns into null if the document or the application is destroyed before the command
  // runs, so the deferred lookup then yields no target instead of using a dead object.
  QPointer<CTarsolinDoc> modelo(&doc);
  QPointer<CTarsolinApp> app(app_);
  RoteadorComandos::Instancia().PostaEm(
      [modelo, app]() -> QObject* {
        CMainFrame* principal = app && modelo ? app->MainFrame() : nullptr;
        return principal ? principal->AtivaJanelaModelo(modelo) : nullptr;
      },
      comando);
}

void ServicosDocumentoApp::CursorEspera(bool ligado) {
  // Each true pushes one wait cursor onto Qt's override stack and each false pops one, so calls
  // must come in pairs or a cursor is left on.
  if (ligado) QApplication::setOverrideCursor(Qt::WaitCursor);
  else QApplication::restoreOverrideCursor();
}

void ServicosDocumentoApp::MargensPadrao(int& esquerda, int& direita, int& superior, int& inferior) {
  // With no application, the base class supplies the defaults.
  if (!app_) return ServicosDocumento::MargensPadrao(esquerda, direita, superior, inferior);
  const Retangulo& m = app_->Opcoes().PageMargin;
  esquerda = m.left;
  direita = m.right;
  superior = m.top;
  inferior = m.bottom;
}
