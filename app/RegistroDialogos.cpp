/*
 * Wires the small dialogs and hooks into the rest of the program. The calculator and
 * dependent-variable dialogs go into the window registry, the Kolmar Windows 5 export pair goes to
 * the child frame, and the tip of the day goes to the application. The export checks the variable
 * count, loads the records for the write and leaves them loaded or freed as it found them.
 */
#include "RegistroDialogos.h"
#include "ui/Comandos.h"

#include "CCalculadora.h"
#include "CChildFrame.h"
#include "CMainFrame.h"
#include "CTarsolinApp.h"
#include "CTermo.h"
#include "CTipDlg.h"

#include "model/CTarsolinDoc.h"
#include "model/CabecalhoModelo.h"
#include "model/FormatosAntigos.h"
#include "platform/Dialogo.h"
#include "platform/Mensagem.h"

#include <QDir>

namespace {

QWidget* JanelaPrincipal() {
  // With no application instance the dialogs open with no parent.
  CTarsolinApp* app = CTarsolinApp::Instancia();
  return app ? app->MainFrame() : nullptr;
}

void AvisaVariaveisDemais(int variaveis) {
  plat::MessageBox(QStringLiteral("O Kolmar Windows 5 admite no máximo %1 variáveis e o modelo tem %2: "
                                  "não é possível exportá-lo !")
                       .arg(CabecalhoKmr5::MaxVariaveis)
                       .arg(variaveis),
                   QString(), plat::MB_ICONEXCLAMATION);
}

}  // namespace

bool PodeExportarKmr5(CTarsolinDoc& doc) {
  // A model without a header counts as zero variables and may be exported.
  const int variaveis = doc.GetCabecalho() ? doc.GetCabecalho()->NumVariaveis() : 0;
  if (variaveis <= CabecalhoKmr5::MaxVariaveis) return true;
  AvisaVariaveisDemais(variaveis);
  return false;
}

bool ExportaModeloKmr5(CTarsolinDoc& doc, const QString& destino) {
  if (!doc.GetCabecalho()) return false;
  // Remembers whether the records were already loaded, so the export leaves them as it found them.
  const bool carregados = doc.RegistrosCarregados();
  if (!doc.CarregaRegistros()) {
    plat::MessageBox(QStringLiteral("Acesso ao arquivo negado !"), QString(), plat::MB_ICONSTOP);
    return false;
  }
  const ResultadoExportacao r = ExportaKmr5(*doc.GetCabecalho(), doc.GetDados(), destino);
  // Frees only records this call loaded, and does so before any outcome is reported.
  if (!carregados) doc.LiberaRegistros();
  switch (r) {
    case ResultadoExportacao::Feito:
      return true;
    case ResultadoExportacao::VariaveisDemais:
      // The writer can still refuse on the count; the same message as the pre-check is shown.
      AvisaVariaveisDemais(doc.GetCabecalho()->NumVariaveis());
      return false;
    case ResultadoExportacao::Falha:
      break;
  }
  plat::MessageBox(QStringLiteral("Não foi possível exportar o modelo para %1 !").arg(QDir::toNativeSeparators(destino)),
                   QString(), plat::MB_ICONSTOP);
  return false;
}

void RegistraDialogosPequenos() {
  // The calculator of the model window is its own modal window, with no parent.
  RegistroJanelas::RegistraDialogo(ID_CALCULADORA, [](CTarsolinDoc&) {
    CCalculadora calculadora(nullptr);
    plat::ExecutaDialogo(calculadora);
    return true;
  });
  RegistroJanelas::RegistraDialogo(ID_VARIAVEL_DEPENDENTE, [](CTarsolinDoc& doc) {
    CTermo termo(&doc, JanelaPrincipal());
    return plat::ExecutaDialogo(termo) == QDialog::Accepted;
  });
  CChildFrame::DefineExportadorV5(ExportaModeloKmr5, PodeExportarKmr5);
  CTarsolinApp::DefineDicaDoDia([](bool inicio) {
    // At start-up the tip obeys its own option; from the command it always shows.
    if (inicio && !CTipDlg::ExibeNoInicio()) return;
    CTipDlg dica(JanelaPrincipal());
    plat::ExecutaDialogo(dica);
  });
}
