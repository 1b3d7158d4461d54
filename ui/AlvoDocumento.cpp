/*
 * Gives a model document the save and save-as commands. Para keeps a single instance per document
 * as a child QObject, so the target is destroyed with its document. OnUpdateCmd enables both
 * commands only while the document has a header.
 */
#include "AlvoDocumento.h"

#include "Comandos.h"
#include "model/CTarsolinDoc.h"

AlvoDocumento::AlvoDocumento(CTarsolinDoc* doc) : QObject(doc), doc_(doc) { setObjectName("AlvoDocumento"); }

AlvoDocumento* AlvoDocumento::Para(CTarsolinDoc* doc) {
  // Looks only at direct children with this object name, which the constructor sets, so repeated
  // calls return the same target instead of adding another.
  if (auto* a = doc->findChild<AlvoDocumento*>("AlvoDocumento", Qt::FindDirectChildrenOnly)) return a;
  return new AlvoDocumento(doc);
}

bool AlvoDocumento::TemComando(int id) const { return id == ID_FILE_SAVE || id == ID_FILE_SAVE_AS; }

bool AlvoDocumento::OnCmdMsg(int id) {
  if (id == ID_FILE_SAVE) {
    // Both commands save under the document's current path; save-as differs only by the true
    // passed to DoSave.
    doc_->DoSave(doc_->GetPathName());
    return true;
  }
  if (id == ID_FILE_SAVE_AS) {
    doc_->DoSave(doc_->GetPathName(), true);
    return true;
  }
  return false;
}

bool AlvoDocumento::OnUpdateCmd(int id, EstadoComando& estado) {
  if (!TemComando(id)) return false;
  // With no header the document holds no model, so both save commands are greyed out.
  estado.habilitado = doc_->GetCabecalho() != nullptr;
  return true;
}
