/*
 * Dialog that takes one model variable, a comparison and a selection parameter, and applies one of
 * three actions (Excluir, Desconsiderar, Converter) to the data that the selection picks. The
 * constructor fills the variable list from the header the base read, the radio buttons set acao_,
 * and the event filter reformats both number edits when they lose the focus. OnAplicar reads the
 * numbers again, asks for confirmation, packs an OperacaoDado and hands OperaDados to
 * AplicaNoArquivo; the dialog then closes whether or not the file was rewritten.
 */
#include "COperarDados.h"

#include "CHoverButton.h"
#include "controls/LeituraCaixa.h"
#include "RegistrosModelo.h"
#include "SlotsVariavel.h"
#include "model/CabecalhoModelo.h"
#include "platform/Mensagem.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

namespace palvedo {

COperarDados::COperarDados(const QString& caminho, QWidget* parent)
    : CDialogoModelo(caminho, 148, QStringLiteral("Operar dados "), parent) {
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Variáveis do Modelo"), this), 0, 0);
  variaveis_ = new QListWidget(this);
  DefineId(variaveis_, 1007);
  layout->addWidget(variaveis_, 1, 0, 5, 1);

  layout->addWidget(new QLabel(QStringLiteral("Operação"), this), 0, 1);
  comparacao_ = new QComboBox(this);
  DefineId(comparacao_, 1004);
  layout->addWidget(comparacao_, 1, 1);
  layout->addWidget(new QLabel(QStringLiteral("Parâmetro de seleção"), this), 2, 1);
  parametro_ = new QLineEdit(this);
  DefineId(parametro_, 1000);
  LimitaCaixa(parametro_, MaxParametro);
  layout->addWidget(parametro_, 3, 1);

  auto* opcoes = new QGroupBox(QStringLiteral("Opções"), this);
  auto* lo = new QVBoxLayout(opcoes);
  auto* excluir = new QRadioButton(QStringLiteral("Excluir do Modelo"), opcoes);
  DefineId(excluir, 1050);
  auto* desconsiderar = new QRadioButton(QStringLiteral("Desconsiderar "), opcoes);
  DefineId(desconsiderar, 1051);
  auto* converter = new QRadioButton(QStringLiteral("Converter para :"), opcoes);
  DefineId(converter, 1005);
  conversao_ = new QLineEdit(opcoes);
  DefineId(conversao_, 1002);
  lo->addWidget(excluir);
  lo->addWidget(desconsiderar);
  auto* linhaConv = new QHBoxLayout;
  linhaConv->addWidget(converter);
  linhaConv->addWidget(conversao_);
  lo->addLayout(linhaConv);
  layout->addWidget(opcoes, 4, 1);

  auto* botoes = new QHBoxLayout;
  auto* aplicar = new CHoverButton(QStringLiteral("&Aplicar"), this);
  DefineId(aplicar, 1);
  auto* fechar = new CHoverButton(QStringLiteral("&Fechar"), this);
  DefineId(fechar, 2);
  PreparaBotaoImagem(aplicar, true);
  PreparaBotaoImagem(fechar, false);
  aplicar->setDefault(true);
  botoes->addStretch();
  botoes->addWidget(aplicar);
  botoes->addWidget(fechar);
  layout->addLayout(botoes, 6, 0, 1, 2);

  // Clicks on the radio buttons are what change acao_; the setChecked call in the constructor
  // emits no clicked signal.
  connect(excluir, &QRadioButton::clicked, this, [this] { EscolheAcao(AcaoDado::Excluir); });
  connect(desconsiderar, &QRadioButton::clicked, this, [this] { EscolheAcao(AcaoDado::Desconsiderar); });
  connect(converter, &QRadioButton::clicked, this, [this] { EscolheAcao(AcaoDado::Converter); });
  connect(aplicar, &QPushButton::clicked, this, &COperarDados::OnAplicar);
  connect(fechar, &QPushButton::clicked, this, &COperarDados::reject);
  // The filter receives the edits' FocusOut events, so the reformatting happens in eventFilter and
  // not in a slot.
  parametro_->installEventFilter(this);
  conversao_->installEventFilter(this);

  // NomesVariaveis clamps the header's count to 0..MaxVariaveis.
  variaveis_->addItems(NomesVariaveis(cab_->I32(cab::NumVariaveis)));
  // The entries must stay in the order of Comparacao, because OnAplicar casts the combo index
  // straight to it.
  comparacao_->addItems({QStringLiteral(">="), QStringLiteral("<="), QStringLiteral(" =")});
  if (variaveis_->count() > 0) variaveis_->setCurrentRow(0);
  comparacao_->setCurrentIndex(0);
  parametro_->setText(QStringLiteral("0,00"));
  desconsiderar->setChecked(true);
  // The conversion edit is enabled only while Converter is the chosen action (see EscolheAcao).
  conversao_->setEnabled(false);
  variaveis_->setFocus();
}

void COperarDados::EscolheAcao(AcaoDado acao) {
  acao_ = acao;
  conversao_->setEnabled(acao == AcaoDado::Converter);
  if (acao == AcaoDado::Converter) conversao_->setFocus();
}

bool COperarDados::eventFilter(QObject* alvo, QEvent* evento) {
  if (evento->type() == QEvent::FocusOut) {
    // valorParametro_ and valorConversao_ change only when the text reads as a number.
    if (alvo == parametro_) ReformataParametro(parametro_, valorParametro_);
    else if (alvo == conversao_) ReformataParametro(conversao_, valorConversao_);
  }
  return CDialogoModelo::eventFilter(alvo, evento);
}

void COperarDados::OnAplicar() {
  // The texts as they stand, also when an edit still has the focus; the first
  // that is no number is refused and nothing is done.
  if (!LeNumeroCaixa(parametro_, &valorParametro_)) return;
  // The conversion text is checked only for Converter.
  if (acao_ == AcaoDado::Converter && !LeNumeroCaixa(conversao_, &valorConversao_)) return;
  if (plat::MessageBox(QStringLiteral("Deseja efetuar a Operação ?"), QString(),
                       plat::MB_YESNO | plat::MB_ICONQUESTION) != plat::IDYES)
    return;
  OperacaoDado op;
  op.variavel = variaveis_->currentRow();
  // With no variables in the list, the row is -1 and nothing happens, even after the user has said
  // yes.
  if (op.variavel < 0) return;
  // max(0, …) turns the -1 of an empty combo into the first comparison.
  op.comparacao = static_cast<Comparacao>(std::max(0, comparacao_->currentIndex()));
  op.parametro = valorParametro_;
  op.acao = acao_;
  op.conversao = valorConversao_;

  // The change always returns true, so a confirmed operation rewrites the file unless one of the
  // frame's checks fails.
  const bool gravado = AplicaNoArquivo([&](CabecalhoModelo& c, RegistrosModelo& r) {
    OperaDados(c, r, op);
    return true;
  });
  // reject also closes the dialog; AplicaNoArquivo has already reported any failure.
  if (gravado) accept();
  else reject();
}

}  // namespace palvedo
