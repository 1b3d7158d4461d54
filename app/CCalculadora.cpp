/*
 * Runs the desk calculator as a small state machine over a display string. Tecla is the single
 * entry point: buttons call it from clicked, and key presses on the dialog, its display or its
 * buttons reach it through keyPressEvent or eventFilter and then TrataTecla. digitos_ holds the
 * display without its sign, negativo_ the sign, acumulador_ the first operand and pendente_ the
 * operator waiting for the second. An operator key calculates with the pending operator only right
 * after a number was typed, then becomes the new pending operator. Numbers are read with
 * ConverteStringNumero and written with plat::FormataC, so both use the decimal comma.
 */
#include "CCalculadora.h"

#include "controls/LeituraCaixa.h"
#include "model/TextoNumero.h"
#include "platform/TextoNumerico.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <cmath>
#include <limits>

namespace {

// The keys: caption and character (the control id), in rows of four.
struct Chave {
  const char* texto;
  char caractere;
};
// Each key's character is both what Tecla receives and, as its numeric code, the button's object
// name. For example, '7' becomes "55" and '\b' becomes "8"; BotaoTecla looks the buttons up by
// that name.
constexpr Chave kChaves[5][4] = {
    {{"C", 'C'}, {"<-", '\b'}, {"+/-", '_'}, {"/", '/'}},
    {{"7", '7'}, {"8", '8'}, {"9", '9'}, {"*", '*'}},
    {{"4", '4'}, {"5", '5'}, {"6", '6'}, {"-", '-'}},
    {{"1", '1'}, {"2", '2'}, {"3", '3'}, {"+", '+'}},
    {{"0", '0'}, {",", ','}, {"%", '%'}, {"=", '='}},
};

// Traced: the keys take 4*44+3*6 = 194 by 5*30+4*6 = 174 pixels, and start at 12+34+12 = 58, so
// the fixed dialog size is 218 by 244.
constexpr int kMargem = 12, kLarguraTecla = 44, kAlturaTecla = 30, kEspaco = 6, kAlturaVisor = 34;
constexpr QRgb kAzul = qRgb(0, 0, 255), kAmarelo = qRgb(255, 255, 0);

bool Operador(QChar c) {
  // '\r' counts as an operator in the same way as '='.
  return c == '+' || c == '-' || c == '*' || c == '/' || c == '=' || c == '%' || c == '\r';
}

}  // namespace

CCalculadora::CCalculadora(QWidget* parent) : CBitmapDialog(504, parent) {
  setWindowTitle(QStringLiteral("Calculadora"));
  QFont fonte(QStringLiteral("Arial"));
  fonte.setPointSize(9);
  setFont(fonte);
  // The blue dialog behind the tiled bitmap.
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(kAzul));
  setPalette(p);
  SetBackgroundBitmap(129);
  SetBackgroundLayout(Lado);

  const int larguraTeclas = 4 * kLarguraTecla + 3 * kEspaco;
  const int alturaTeclas = 5 * kAlturaTecla + 4 * kEspaco;
  const int topoTeclas = kMargem + kAlturaVisor + 2 * kEspaco;

  visor_ = new QLabel(this);
  visor_->setObjectName(QStringLiteral("32821"));
  visor_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  visor_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  QFont fonteVisor(QStringLiteral("Arial"));
  fonteVisor.setPointSize(12);
  visor_->setFont(fonteVisor);
  visor_->setAutoFillBackground(true);
  QPalette pv = visor_->palette();
  pv.setColor(QPalette::Window, Qt::black);
  pv.setColor(QPalette::WindowText, QColor(kAmarelo));
  visor_->setPalette(pv);
  visor_->setGeometry(kMargem, kMargem, larguraTeclas, kAlturaVisor);
  visor_->setAccessibleName(QStringLiteral("Visor"));

  // The light-grey panel behind the keys, below them in the z-order.
  auto* painel = new QFrame(this);
  painel->setObjectName(QStringLiteral("1069"));
  painel->setAutoFillBackground(true);
  QPalette pp = painel->palette();
  pp.setColor(QPalette::Window, QColor(192, 192, 192));
  painel->setPalette(pp);
  painel->setGeometry(kMargem - 4, topoTeclas - 4, larguraTeclas + 8, alturaTeclas + 8);
  painel->lower();

  for (int linha = 0; linha < 5; ++linha) {
    for (int coluna = 0; coluna < 4; ++coluna) {
      const Chave& k = kChaves[linha][coluna];
      auto* b = new QPushButton(QString::fromUtf8(k.texto), this);
      // All key codes are below 128, so the panel's "1069" and the display's "32821" can never
      // match a key's name.
      b->setObjectName(QString::number(int(k.caractere)));
      b->setAccessibleName(k.caractere == '\b' ? QStringLiteral("Apagar") : QString::fromUtf8(k.texto));
      b->setFocusPolicy(Qt::NoFocus);  // every key press reaches the calculator
      b->setAutoDefault(false);
      b->setStyleSheet(QStringLiteral("QPushButton { color: rgb(0, 0, 255); font-weight: bold; }"));
      b->setGeometry(kMargem + coluna * (kLarguraTecla + kEspaco), topoTeclas + linha * (kAlturaTecla + kEspaco),
                     kLarguraTecla, kAlturaTecla);
      const QChar c = QChar(k.caractere);
      connect(b, &QPushButton::clicked, this, [this, c] { Tecla(c); });
      // Key presses that land on a button or on the display are passed to TrataTecla by
      // eventFilter.
      b->installEventFilter(this);
    }
  }
  visor_->installEventFilter(this);
  setFixedSize(2 * kMargem + larguraTeclas, topoTeclas + alturaTeclas + kMargem);
  AtualizaVisor();
}

QPushButton* CCalculadora::BotaoTecla(QChar c) const {
  return findChild<QPushButton*>(QString::number(int(c.unicode())), Qt::FindDirectChildrenOnly);
}

QString CCalculadora::Visor() const { return visor_->text(); }

// Reads the unsigned digits and then applies the sign. On false, *valor is left unchanged.
bool CCalculadora::Exibido(double* valor) const {
  double v = 0.0;
  if (!ConverteStringNumero(digitos_, &v, std::numeric_limits<double>::max())) return false;
  *valor = negativo_ ? -v : v;
  return true;
}

void CCalculadora::NovoNumero() {
  estado_ = Digitando;
  digitos_ = QStringLiteral("0");
  negativo_ = false;
}

void CCalculadora::MostraResultado(double v) {
  // Rounds to seven decimals. Traced: 2/3 gives floor(6666666.67+0.5)/1e7 = 0.6666667, "%0.10f"
  // writes "0,6666667000", and the trailing zeros are cut to "0,6666667".
  v = std::floor(v * 10000000.0 + 0.5) / 10000000.0;
  QString t = plat::FormataC("%0.10f", {v});
  negativo_ = t.startsWith('-');
  if (negativo_) t.remove(0, 1);
  // More than 15 integer digits, or no number at all, is an error.
  if (!std::isfinite(v) || t.size() > 26) {
    estado_ = Erro;
    digitos_ = QStringLiteral("Erro");
    negativo_ = false;
    return;
  }
  while (t.endsWith('0')) t.chop(1);
  if (t.endsWith(',')) t.chop(1);
  digitos_ = t.left(16);
}

void CCalculadora::Tecla(QChar tecla) {
  const QChar c = tecla.toUpper();
  // In the error state every key except 'C' is ignored.
  if (estado_ == Erro && c != 'C') return;
  // Only ASCII digits count, so digits from other scripts are not typed. A digit after a result
  // starts a new number, and the lone "0" is replaced rather than extended.
  if (c.isDigit() && c.unicode() < 0x80) {
    if (estado_ == Resultado) NovoNumero();
    if (digitos_ == QLatin1String("0")) digitos_ = c;
    else if (digitos_.size() < MaxCaracteres) digitos_ += c;
  } else if (Operador(c)) {
    double x = 0.0;
    if (!Exibido(&x)) {
      // A number typed with its thousands dots out of place: said, and left
      // on the display to be mended.
      AvisaNumeroInvalido();
      return;
    }
    // Two operators in a row only replace pendente_. Traced: 5, +, *, 3, = gives 15, because the
    // '*' arrives in the Resultado state and simply takes over from '+'.
    if (estado_ == Digitando) {
      estado_ = Resultado;
      // With '+' or '-' pending, a percentage is taken of the first operand: 200 + 10 % gives 200
      // + 20 = 220. With '*' or '/' pending it is a plain fraction: 200 * 10 % gives 200 * 0.1 =
      // 20.
      if (c == '%') {
        if (pendente_ == '*' || pendente_ == '/') x = x / 100.0;
        else if (pendente_ == '+' || pendente_ == '-') x = acumulador_ * x / 100.0;
      }
      if (pendente_ == '+') MostraResultado(acumulador_ + x);
      else if (pendente_ == '-') MostraResultado(acumulador_ - x);
      else if (pendente_ == '*') MostraResultado(acumulador_ * x);
      else if (pendente_ == '/') {
        if (x == 0.0) {
          estado_ = Erro;
          digitos_ = QStringLiteral("Erro");
          negativo_ = false;
        } else {
          MostraResultado(acumulador_ / x);
        }
      }
    }
    pendente_ = c;
    // The first operand becomes whatever is shown now, so 2 + 3 + 4 = shows 5 at the second '+'
    // and ends at 9. After "Erro" the display is no number, so the operand becomes 0.
    if (!Exibido(&acumulador_)) acumulador_ = 0.0;
  } else if (c == ',') {
    if (estado_ == Resultado) NovoNumero();
    if (!digitos_.contains(',') && digitos_.size() < MaxCaracteres) digitos_ += ',';
  } else if (c == '.') {
    // The thousands dot, as every number of the program is written.
    if (estado_ == Resultado) NovoNumero();
    // Dots are only taken before the comma, and their placement is not checked until an operator
    // reads the number.
    if (!digitos_.contains(',') && digitos_.size() < MaxCaracteres) digitos_ += '.';
  } else if (c == '\b') {
    if (estado_ == Resultado) NovoNumero();
    if (digitos_.size() == 1) digitos_ = QStringLiteral("0");
    else digitos_.chop(1);
  } else if (c == 'C') {
    // acumulador_ is left as it is; the next operator overwrites it.
    estado_ = Resultado;
    digitos_ = QStringLiteral("0");
    negativo_ = false;
    pendente_ = '=';
  } else if (c == '_') {
    negativo_ = !negativo_;
  }
  AtualizaVisor();
}

void CCalculadora::AtualizaVisor() { visor_->setText((negativo_ ? QStringLiteral("-") : QString()) + digitos_); }

// Keys with no text, such as F1 or the arrows, return false and go on to the normal handling.
// Every key with text is taken, including keys that Tecla ignores.
bool CCalculadora::TrataTecla(QKeyEvent* e) {
  QChar c;
  switch (e->key()) {
    case Qt::Key_Return: case Qt::Key_Enter: c = '='; break;
    case Qt::Key_Escape: c = 'C'; break;
    case Qt::Key_Backspace: c = '\b'; break;
    default:
      if (e->text().isEmpty()) return false;
      c = e->text().at(0);
      break;
  }
  // The key's button flashes as pressed before the key is taken.
  if (QPushButton* b = BotaoTecla(c == '\r' ? QChar('=') : c.toUpper())) {
    b->setDown(true);
    b->repaint();
    b->setDown(false);
  }
  Tecla(c);
  return true;
}

void CCalculadora::keyPressEvent(QKeyEvent* e) {
  if (!TrataTecla(e)) CBitmapDialog::keyPressEvent(e);
}

bool CCalculadora::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress && TrataTecla(static_cast<QKeyEvent*>(e))) return true;
  return CBitmapDialog::eventFilter(o, e);
}

