// The message box of the widget half of the platform: loading this library puts
// it in place of the text on standard error (see DefineCaixaMensagem).
#include "platform/Mensagem.h"

#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace plat {

namespace {
int MostraCaixa(const Mensagem& m) {
  QMessageBox caixa;
  caixa.setWindowTitle(m.titulo);
  caixa.setText(m.texto);
  switch (m.estilo & 0xF0) {
    case MB_ICONSTOP: caixa.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: caixa.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: caixa.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: caixa.setIcon(QMessageBox::Information); break;
    default: break;
  }
  struct Botao { QMessageBox::StandardButton qt; int id; };
  std::vector<Botao> botoes;
  switch (m.estilo & 0xF) {
    case MB_OKCANCEL: botoes = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_YESNOCANCEL: botoes = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_YESNO: botoes = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    case MB_RETRYCANCEL: botoes = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}}; break;
    default: botoes = {{QMessageBox::Ok, IDOK}}; break;
  }
  QMessageBox::StandardButtons conjunto;
  for (const Botao& b : botoes) conjunto |= b.qt;
  caixa.setStandardButtons(conjunto);
  // Portuguese captions on every button.
  if (auto* b = caixa.button(QMessageBox::Yes)) b->setText(QStringLiteral("&Sim"));
  if (auto* b = caixa.button(QMessageBox::No)) b->setText(QStringLiteral("&Não"));
  if (auto* b = caixa.button(QMessageBox::Cancel)) b->setText(QStringLiteral("Cancelar"));
  if (auto* b = caixa.button(QMessageBox::Retry)) b->setText(QStringLiteral("&Repetir"));
  const int padrao = RespostaPadrao(m.estilo);
  for (const Botao& b : botoes)
    if (b.id == padrao) caixa.setDefaultButton(b.qt);
  const int r = caixa.exec();
  for (const Botao& b : botoes)
    if (b.qt == r) return b.id;
  // Closed by Escape or the window's close button.
  return (m.estilo & 0xF) == MB_YESNO ? IDNO : (botoes.size() > 1 ? IDCANCEL : IDOK);
}

// Installed when the library is loaded; the library is linked -z nodelete, so
// the box stays valid after a module that brought it in is unloaded.
const struct InstalaCaixa {
  InstalaCaixa() { DefineCaixaMensagem(MostraCaixa); }
} instalaCaixa;
}  // namespace

}  // namespace plat
