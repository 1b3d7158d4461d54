#include "LeituraCaixa.h"

#include "model/TextoNumero.h"
#include "platform/Mensagem.h"
#include "platform/TabelaTextos.h"

#include <QLineEdit>
#include <QVariant>

namespace {

constexpr int TxtNumeroInvalido = 3072;  // "Este não é um número válido!"
constexpr char kTextoMostrado[] = "numeroMostrado", kValorMostrado[] = "valorMostrado";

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

void MostraNumeroCaixa(QLineEdit* caixa, const QString& texto, double valor) {
  caixa->setText(texto);
  caixa->setProperty(kTextoMostrado, caixa->text());
  caixa->setProperty(kValorMostrado, valor);
}

bool LeNumeroCaixa(QLineEdit* caixa, double* valor) {
  if (caixa) {
    const QVariant mostrado = caixa->property(kValorMostrado);
    if (mostrado.isValid() && caixa->text() == caixa->property(kTextoMostrado).toString()) {
      *valor = mostrado.toDouble();
      return true;
    }
  }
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
