#include "Medida.h"

#include "UnidadesMedida.h"

#include "platform/Mensagem.h"
#include "platform/TabelaTextos.h"
#include "ui/OpcoesAplicacao.h"
#include "ui/ServicosAplicacao.h"

#include <QFormLayout>
#include <QLineEdit>

namespace medida {

int UnidadeAtual() {
  const OpcoesAplicacao* opcoes = ServicosAplicacao::Servicos().Opcoes();
  const int u = opcoes ? opcoes->Units : UnidadePadrao();
  return u >= 0 && u < NumUnidades ? u : 0;
}

bool Le(const QString& texto, int* twips) {
  if (texto.trimmed().isEmpty()) return false;
  return LeMedidaTexto(texto.trimmed(), UnidadeAtual(), twips);
}

QString Escreve(int twips, int decimais) { return EscreveMedidaTexto(twips, decimais, UnidadeAtual()); }

namespace {
// What MostraCaixa put in a box: its text and the twips behind it.
constexpr char kTextoMostrado[] = "medidaMostrada", kTwipsMostrado[] = "twipsMostrado";
}  // namespace

bool LeCaixa(QLineEdit* caixa, int* twips) {
  const QString texto = caixa->text().left(63);
  // A box the user left as shown keeps its value whole, not the value cut to
  // the two decimals it shows.
  const QVariant twipsMostrados = caixa->property(kTwipsMostrado);
  if (twipsMostrados.isValid() && caixa->text() == caixa->property(kTextoMostrado).toString()) {
    *twips = twipsMostrados.toInt();
    return true;
  }
  if (texto.trimmed().isEmpty()) {
    *twips = SemValor;
    return true;
  }
  int v = 0;
  if (!Le(texto, &v)) {
    plat::MessageBox(3059, plat::MB_ICONINFORMATION);
    caixa->setFocus();
    caixa->selectAll();
    return false;
  }
  // The value kept is the one the text shows.
  int mostrado = v;
  if (Le(Escreve(v, 2), &mostrado)) v = mostrado;
  *twips = v;
  return true;
}

void MostraCaixa(QLineEdit* caixa, int twips) {
  if (twips == SemValor) return;
  caixa->setText(Escreve(twips, 2));
  caixa->setProperty(kTextoMostrado, caixa->text());
  caixa->setProperty(kTwipsMostrado, twips);
}

bool Valida(QLineEdit* caixa, int valor, int minimo, int maximo) {
  if (valor >= minimo && valor <= maximo) return true;
  plat::MessageBox(plat::Texto(3067).arg(Escreve(minimo, 2), Escreve(maximo, 2)), QString(),
                   plat::MB_ICONEXCLAMATION);
  if (caixa) {
    caixa->setFocus();
    caixa->selectAll();
  }
  return false;
}

QLineEdit* NovaCaixa(QFormLayout* formulario, QWidget* pai, int id, const char* rotulo) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::number(id));
  e->setMaxLength(63);
  formulario->addRow(QString::fromUtf8(rotulo), e);
  return e;
}

}  // namespace medida
