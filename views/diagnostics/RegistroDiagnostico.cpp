#include "RegistroDiagnostico.h"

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
  RegistroJanelas::RegistraJanelaAuxiliar(
      32840, {CTarsolinDoc::JanelaResiduos, false, 0, [](CTarsolinDoc* doc) -> QWidget* { return CriaJanelaResiduos(doc); }});
  RegistroJanelas::RegistraJanelaAuxiliar(32852, {CTarsolinDoc::JanelaValoresAjustados, false, 0,
                                              [](CTarsolinDoc* doc) -> QWidget* { return CriaJanelaAderencia(doc); }});
  RegistroJanelas::RegistraJanelaAuxiliar(
      32843, {CTarsolinDoc::JanelaValidar, false, 0, [](CTarsolinDoc* doc) -> QWidget* { return CriaJanelaValidacao(doc); }});
  // The library reads the model file: it must hold what the user sees.
  RegistroJanelas::RegistraJanelaAuxiliar(32833, {CTarsolinDoc::JanelaCorrelacoes, true, 2,
                                              [](CTarsolinDoc* doc) -> QWidget* { return CriaJanelaCorrelacoes(doc); }});
  RegistroJanelas::RegistraJanelaAuxiliar(
      32941, {JanelaResumo, false, 0, [](CTarsolinDoc* doc) -> QWidget* { return CriaJanelaResumo(doc); }});
  RegistroJanelas::RegistraDialogo(32834, [](CTarsolinDoc& doc) {
    CorrelacaoEsp dlg(&doc);
    plat::ExecutaDialogo(dlg);
    return true;
  });
  RegistroJanelas::RegistraDialogo(32838, [](CTarsolinDoc& doc) {
    COutliers dlg(&doc);
    plat::ExecutaDialogo(dlg);
    return true;
  });
}
