/*
 * Registers the diagnostic windows and dialogs with the window registry, each under its command
 * identifier. Five auxiliary windows are registered, each with a lambda that builds it from the
 * document. Only the correlations entry sets its flag to true and its number to 2. Two dialogs are
 * registered, each built on the stack from the document and run when its command arrives.
 */
#include "RegistroDiagnostico.h"
#include "ui/Comandos.h"

#include "CCorrelacoesView.h"
#include "COutliers.h"
#include "CPropertyGridView.h"
#include "CValidarView.h"
#include "CorrelacaoEsp.h"
#include "PaginasResiduos.h"

#include "model/CTarsolinDoc.h"
#include "platform/Dialogo.h"
#include "ui/RegistroJanelas.h"

void RegistraJanelasDiagnostico() {
  // The factory may return null when the model cannot be shown, and the lambda passes that on as a
  // null widget.
  RegistroJanelas::RegistraJanelaAuxiliar(
      ID_RESIDUOS, {CTarsolinDoc::JanelaResiduos, false, 0,
      [](CTarsolinDoc* doc) -> QWidget* { return CriaJanelaResiduos(doc); }});
  RegistroJanelas::RegistraJanelaAuxiliar(ID_ADERENCIA, {CTarsolinDoc::JanelaValoresAjustados, false, 0,
                                              [](CTarsolinDoc* doc) -> QWidget* { return CriaJanelaAderencia(doc); }});
  RegistroJanelas::RegistraJanelaAuxiliar(
      ID_VALIDACAO, {CTarsolinDoc::JanelaValidar, false, 0,
      [](CTarsolinDoc* doc) -> QWidget* { return CriaJanelaValidacao(doc); }});
  // The library reads the model file: it must hold what the user sees.
  RegistroJanelas::RegistraJanelaAuxiliar(ID_CORRELACOES, {CTarsolinDoc::JanelaCorrelacoes, true, 2,
                                              [](CTarsolinDoc* doc) -> QWidget* { return CriaJanelaCorrelacoes(doc); }});
  RegistroJanelas::RegistraJanelaAuxiliar(
      ID_RESUMO_MODELO, {JanelaResumo, false, 0, [](CTarsolinDoc* doc) -> QWidget* { return CriaJanelaResumo(doc); }});
  // The dialog lives only while ExecutaDialogo runs, and the lambda returns true whatever the
  // dialog's outcome.
  RegistroJanelas::RegistraDialogo(ID_CORRELACAO_ESPACIAL, [](CTarsolinDoc& doc) {
    CorrelacaoEsp dlg(&doc);
    plat::ExecutaDialogo(dlg);
    return true;
  });
  RegistroJanelas::RegistraDialogo(ID_OUTLIERS, [](CTarsolinDoc& doc) {
    COutliers dlg(&doc);
    plat::ExecutaDialogo(dlg);
    return true;
  });
}
