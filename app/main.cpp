// Tarsolin: the mass-appraisal workbench.
#include "CChildFrame.h"
#include "CTarsolinApp.h"
#include "RegistroDialogos.h"

#include "platform/Icones.h"
#include "platform/Mensagem.h"

#include <QApplication>
#include <QSettings>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName("Tarsolin");
  QApplication::setApplicationName("Tarsolin");
  plat::DefineTemaIcones();
  QSettings::setDefaultFormat(QSettings::IniFormat);
  plat::DefineTituloPadrao("Tarsolin Windows");

  // Dialogs and the model-window factory are registered before the application object is built, so
  // they are in place when InitInstance runs.
  RegistraDialogosPequenos();
  // Every model opens in its main view.
  CTarsolinApp::DefineFabricaJanelaModelo(CChildFrame::CriaJanelaModelo);
  CTarsolinApp tarsolin;
  // The executable's name is dropped from the arguments. A failed start ends with exit code 0 and
  // never enters the event loop.
  if (!tarsolin.InitInstance(app.arguments().mid(1))) return 0;
  const int r = app.exec();
  // ExitInstance runs after the event loop ends and before tarsolin is destroyed.
  tarsolin.ExitInstance();
  return r;
}
