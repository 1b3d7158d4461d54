#include "LeituraCaixa.h"

#include "model/TextoNumero.h"
#include "platform/Mensagem.h"
#include "platform/TabelaTextos.h"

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

void AvisaCelulasRecusadas(int n, GridBatch tipo) {
  if (n <= 0) return;
  const bool cola = tipo == GridBatch::Paste;
  const QString quantas = n == 1 ? (cola ? QStringLiteral("1 célula não foi colada") : QStringLiteral("1 célula não foi apagada"))
                                 : QStringLiteral("%1 células não foram %2").arg(n).arg(cola ? QStringLiteral("coladas") : QStringLiteral("apagadas"));
  plat::MessageBox(quantas + QStringLiteral(": ") + plat::Texto(TxtNumeroInvalido), QString(), plat::MB_ICONSTOP);
}
