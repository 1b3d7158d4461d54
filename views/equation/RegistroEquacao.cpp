/*
 * Registers the equation-related windows with the window registry: three auxiliary windows built
 * from the document alone, the projection window, which also receives the frame that opens it, and
 * the chart-colour customisation dialog. Each entry pairs a command id with the document's window
 * kind and a factory lambda.
 */
#include "RegistroEquacao.h"
#include "ui/Comandos.h"

#include "CEquacaoViewTab.h"
#include "CExibirVariaveisTab.h"
#include "CGraficoVariaveis.h"
#include "CProjetar.h"

#include "model/CTarsolinDoc.h"
#include "platform/Dialogo.h"
#include "ui/RegistroJanelas.h"
#include "views/charts/CColorGrafico.h"

void RegistraJanelasEquacao() {
  // Each entry names the window kind, false, a numeric field, and the factory that creates the
  // window for a document.
  RegistroJanelas::RegistraJanelaAuxiliar(
      ID_EQUACAO, {CTarsolinDoc::JanelaEquacao, false, 0,
      [](CTarsolinDoc* doc) -> QWidget* { return CEquacaoViewTab::Cria(doc); }});
  RegistroJanelas::RegistraJanelaAuxiliar(ID_EXIBIR_VARIAVEIS, {CTarsolinDoc::JanelaExibirVariaveis, false, 0,
                                          [](CTarsolinDoc* doc) -> QWidget* {
                                          return CExibirVariaveisTab::Cria(doc);
                                        }});
  RegistroJanelas::RegistraJanelaAuxiliar(ID_GRAFICO_VARIAVEIS, {CTarsolinDoc::JanelaGraficoVariaveis, false, 0,
                                          [](CTarsolinDoc* doc) -> QWidget* {
                                          return CGraficoVariaveis::Cria(doc);
                                        }});
  // Projection: the full save offer first, the records it loads are its own;
  // the model window that opens it runs the model commands of its pages.
  RegistroJanelas::RegistraJanelaAuxiliar(ID_PROJETAR, {CTarsolinDoc::JanelaProjetar, false, 2,
                                                   [](CTarsolinDoc* doc, QWidget* moldura) -> QWidget* {
                                                     return CProjetarFrame::Cria(doc, moldura);
                                                   }});
  // The dialog's handler reports true only when the user accepts the colour dialog.
  RegistroJanelas::RegistraDialogo(ID_PERSONALIZAR, [](CTarsolinDoc&) {
    CColorGrafico dlg;
    return plat::ExecutaDialogo(dlg) == QDialog::Accepted;
  });
}
