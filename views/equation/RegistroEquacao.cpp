#include "RegistroEquacao.h"

#include "CEquacaoViewTab.h"
#include "CExibirVariaveisTab.h"
#include "CGraficoVariaveis.h"
#include "CProjetar.h"

#include "model/CTarsolinDoc.h"
#include "platform/Dialogo.h"
#include "ui/RegistroJanelas.h"
#include "views/charts/CColorGrafico.h"

void RegistraJanelasEquacao() {
  RegistroJanelas::RegistraJanelaAuxiliar(
      32836, {CTarsolinDoc::JanelaEquacao, false, 0, [](CTarsolinDoc* doc) -> QWidget* { return CEquacaoViewTab::Cria(doc); }});
  RegistroJanelas::RegistraJanelaAuxiliar(32912, {CTarsolinDoc::JanelaExibirVariaveis, false, 0, [](CTarsolinDoc* doc) -> QWidget* {
                                          return CExibirVariaveisTab::Cria(doc);
                                        }});
  RegistroJanelas::RegistraJanelaAuxiliar(32853, {CTarsolinDoc::JanelaGraficoVariaveis, false, 0, [](CTarsolinDoc* doc) -> QWidget* {
                                          return CGraficoVariaveis::Cria(doc);
                                        }});
  // Projection: the full save offer first, the records it loads are its own;
  // the model window that opens it runs the model commands of its pages.
  RegistroJanelas::RegistraJanelaAuxiliar(32839, {CTarsolinDoc::JanelaProjetar, false, 2,
                                                   [](CTarsolinDoc* doc, QWidget* moldura) -> QWidget* {
                                                     return CProjetarFrame::Cria(doc, moldura);
                                                   }});
  RegistroJanelas::RegistraDialogo(32850, [](CTarsolinDoc&) {
    CColorGrafico dlg;
    return plat::ExecutaDialogo(dlg) == QDialog::Accepted;
  });
}
