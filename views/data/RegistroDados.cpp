/*
 * Registers the data windows and two dialog commands with the window registry. The data window is
 * registered twice, under ID_EDITAR_DADOS and ID_DADOS_PESOS, and its factory passes that choice
 * to CDadosFrame::Cria as the `pesos` flag. Each dialog command runs its dialog modally on the
 * document and reports success only when the dialog was accepted.
 */
#include "RegistroDados.h"
#include "ui/Comandos.h"

#include "CAlterarNome.h"
#include "CDadosFrame.h"
#include "CReconsiderarVariaveis.h"

#include "model/CTarsolinDoc.h"
#include "platform/Dialogo.h"
#include "ui/RegistroJanelas.h"

void RegistraJanelasDados() {
  for (const bool pesos : {false, true})
    RegistroJanelas::RegistraJanelaAuxiliar(pesos ? ID_DADOS_PESOS : ID_EDITAR_DADOS,
                                        {CTarsolinDoc::JanelaDados, true, 2, [pesos](CTarsolinDoc* doc) -> QWidget* {
                                           return CDadosFrame::Cria(doc, pesos);
                                         }});
  RegistroJanelas::RegistraDialogo(ID_ALTERAR_NOME, [](CTarsolinDoc& doc) {
    CAlterarNome dlg(&doc);
    return plat::ExecutaDialogo(dlg) == QDialog::Accepted;
  });
  RegistroJanelas::RegistraDialogo(ID_HABILITAR_VARIAVEL, [](CTarsolinDoc& doc) {
    CReconsiderarVariaveis dlg(&doc);
    return plat::ExecutaDialogo(dlg) == QDialog::Accepted;
  });
}
