/*
 * Keeps the registrations in function-local statics, one per kind, which the providers of windows
 * and dialogs fill and the model window reads. A fixed table gives each command that may have a
 * dialog the frame's steps around it. Each registering call returns what the slot held before, so
 * a caller can put it back, and an empty function clears the slot.
 */
#include "RegistroJanelas.h"
#include "ui/Comandos.h"

#include <QMap>
#include <iterator>

namespace {

// The fields are comando, bloqueio, calculo, oferta, fecha and libera in that order; for example,
// the dependent-variable row asks the locked check, a full save offer (2) and closing the
// auxiliary windows, and frees the records.
constexpr RegistroJanelas::PassosDialogo kPassosDialogo[] = {
    {ID_CORRELACAO_ESPACIAL, true, true, 2, true, false},    // spatial correlation
    {ID_VARIAVEL_DEPENDENTE, true, false, 2, true, true},    // dependent variable
    {ID_HABILITAR_VARIAVEL, true, false, 1, true, false},   // enable/disable
    {ID_ALTERAR_NOME, false, false, 0, true, false},  // rename
    {ID_RESULTADOS, false, false, 0, false, false}, // results report
    {ID_OUTLIERS, false, false, 0, true, false},  // outliers
    {ID_TIPOLOGIAS, false, false, 0, true, false},  // common variables
    {ID_PERSONALIZAR, false, false, 0, true, false},  // chart styles
    {ID_FILE_PAGE_SETUP, false, false, 0, true, false},  // page options
    {ID_CALCULADORA, false, false, 0, false, false}, // calculator
};

// Function-local statics are built on first use, so registrations made during other files' static
// initialisation find the map ready.
QMap<int, RegistroJanelas::JanelaAuxiliar>& Auxiliares() {
  static QMap<int, RegistroJanelas::JanelaAuxiliar> m;
  return m;
}
QMap<int, RegistroJanelas::DialogoComando>& Dialogos() {
  static QMap<int, RegistroJanelas::DialogoComando> m;
  return m;
}
RegistroJanelas::FolhaPropriedades& FolhaAtual() {
  static RegistroJanelas::FolhaPropriedades f;
  return f;
}
RegistroJanelas::FolhaPropriedades& AssistenteAtual() {
  static RegistroJanelas::FolhaPropriedades f;
  return f;
}

}  // namespace

RegistroJanelas::JanelaAuxiliar RegistroJanelas::RegistraJanelaAuxiliar(int comando, JanelaAuxiliar janela) {
  // take removes any old entry first, so registering an empty `cria` leaves no entry and
  // TemJanelaAuxiliar turns false; take gives a default-built value when nothing was there.
  JanelaAuxiliar anterior = Auxiliares().take(comando);
  if (janela.cria) Auxiliares().insert(comando, std::move(janela));
  return anterior;
}

RegistroJanelas::JanelaAuxiliar RegistroJanelas::JanelaAuxiliarRegistrada(int comando) {
  return Auxiliares().value(comando);
}

bool RegistroJanelas::TemJanelaAuxiliar(int comando) { return Auxiliares().contains(comando); }

// Linear search over the table; the first row with a matching command is returned.
const RegistroJanelas::PassosDialogo* RegistroJanelas::Passos(int comando) {
  for (const PassosDialogo& p : kPassosDialogo)
    if (p.comando == comando) return &p;
  return nullptr;
}

RegistroJanelas::DialogoComando RegistroJanelas::RegistraDialogo(int comando, DialogoComando dialogo) {
  // A command with no row in the table stores nothing and gets an empty function back.
  if (!Passos(comando)) return {};
  DialogoComando anterior = Dialogos().take(comando);
  if (dialogo) Dialogos().insert(comando, std::move(dialogo));
  return anterior;
}

RegistroJanelas::DialogoComando RegistroJanelas::DialogoRegistrado(int comando) { return Dialogos().value(comando); }

// Replaces the current sheet outright; passing an empty function makes the sheet absent again.
void RegistroJanelas::DefineFolhaPropriedades(FolhaPropriedades folha) { FolhaAtual() = std::move(folha); }
const RegistroJanelas::FolhaPropriedades& RegistroJanelas::Folha() { return FolhaAtual(); }
void RegistroJanelas::DefineAssistentePropriedades(FolhaPropriedades folha) { AssistenteAtual() = std::move(folha); }
const RegistroJanelas::FolhaPropriedades& RegistroJanelas::AssistentePropriedades() { return AssistenteAtual(); }
