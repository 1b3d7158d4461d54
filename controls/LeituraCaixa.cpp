#include "LeituraCaixa.h"

#include "model/TextoNumero.h"
#include "platform/Mensagem.h"

#include <QLineEdit>

namespace {

constexpr int TxtNumeroInvalido = 3072;  // "Este não é um número válido!"

bool Recusa(QLineEdit* caixa) {
  AvisaNumeroInvalido();
  if (caixa) {
    caixa->setFocus(Qt::OtherFocusReason);
    caixa->selectAll();
  }
  return false;
}

}  // namespace

void AvisaNumeroInvalido() { plat::MessageBox(TxtNumeroInvalido, plat::MB_ICONSTOP); }

bool LeNumeroCaixa(QLineEdit* caixa, double* valor) {
  if (caixa && ConverteStringNumero(caixa->text(), valor)) return true;
  return Recusa(caixa);
}

bool LeInteiroCaixa(QLineEdit* caixa, int* valor) {
  if (caixa && ConverteInteiro(caixa->text(), valor)) return true;
  return Recusa(caixa);
}
