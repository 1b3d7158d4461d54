#include "LeituraCaixa.h"

#include "PropertyGrid.h"
#include "model/TextoNumero.h"
#include "platform/Mensagem.h"
#include "platform/TabelaTextos.h"

#include <QLineEdit>
#include <QValidator>
#include <QVariant>

namespace {

constexpr int TxtNumeroInvalido = 3072;  // "Este não é um número válido!"
constexpr char kTextoMostrado[] = "numeroMostrado", kValorMostrado[] = "valorMostrado";

// Refuses an edit that makes the text longer than the limit and longer than
// it was, so a text the program set is never cut and may still be shortened.
class LimiteCaixa : public QValidator {
public:
  LimiteCaixa(QLineEdit* caixa, int maximo) : QValidator(caixa), maximo_(maximo), atual_(int(caixa->text().size())) {
    // The box already holds the proposed text while it asks, so the length
    // it had is kept here.
    connect(caixa, &QLineEdit::textChanged, this, [this](const QString& t) { atual_ = int(t.size()); });
  }
  State validate(QString& texto, int&) const override {
    return texto.size() <= maximo_ || texto.size() <= atual_ ? Acceptable : Invalid;
  }

private:
  int maximo_;
  int atual_;  // length of the text before the edit being checked
};

}  // namespace

void LimitaCaixa(QLineEdit* caixa, int maximo) { caixa->setValidator(new LimiteCaixa(caixa, maximo)); }

void AvisaNumeroInvalido() { plat::MessageBox(TxtNumeroInvalido, plat::MB_ICONSTOP); }

void RecusaCaixa(QLineEdit* caixa) {
  AvisaNumeroInvalido();
  if (caixa) {
    caixa->setFocus(Qt::OtherFocusReason);
    caixa->selectAll();
  }
}

void MostraNumeroCaixa(QLineEdit* caixa, const QString& texto, double valor) {
  caixa->setText(texto);
  caixa->setProperty(kTextoMostrado, caixa->text());
  caixa->setProperty(kValorMostrado, valor);
}

bool LeNumeroMostrado(QLineEdit* caixa, double* valor) {
  if (!caixa) return false;
  const QVariant mostrado = caixa->property(kValorMostrado);
  if (mostrado.isValid() && caixa->text() == caixa->property(kTextoMostrado).toString()) {
    *valor = mostrado.toDouble();
    return true;
  }
  return ConverteStringNumero(caixa->text(), valor);
}

bool LeNumeroCaixa(QLineEdit* caixa, double* valor) {
  if (LeNumeroMostrado(caixa, valor)) return true;
  RecusaCaixa(caixa);
  return false;
}

bool LeInteiroCaixa(QLineEdit* caixa, int* valor) {
  if (caixa && ConverteInteiro(caixa->text(), valor)) return true;
  RecusaCaixa(caixa);
  return false;
}

void AvisaCelulasRecusadas(int n, GridBatch tipo) {
  if (n <= 0) return;
  const bool cola = tipo == GridBatch::Paste;
  const QString quantas = n == 1 ? (cola ? QStringLiteral("1 célula não foi colada") : QStringLiteral("1 célula não foi apagada"))
                                 : QStringLiteral("%1 células não foram %2").arg(n).arg(cola ? QStringLiteral("coladas") : QStringLiteral("apagadas"));
  plat::MessageBox(quantas + QStringLiteral(": ") + plat::Texto(TxtNumeroInvalido), QString(), plat::MB_ICONSTOP);
}

void RecusaItem(PropertyGridItem* item) {
  AvisaNumeroInvalido();
  if (!item) return;
  item->SetValue(item->ValorAnterior());
  item->Select();
  // The focus goes back to the grid, on the item, for the value to be typed again.
  if (PropertyGrid* g = item->GetGrid()) g->setFocus(Qt::OtherFocusReason);
}
