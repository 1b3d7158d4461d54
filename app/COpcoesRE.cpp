/*
 * Builds and runs the spatial-regression options dialog. The caller fills the public members from
 * the model header with PreencheDoCabecalho, which also records each numeric box's shown text and
 * exact value. showEvent copies the members into the controls once. accept checks the document's
 * W, reads the controls back with LeControles and validates them before closing. GravaNoCabecalho
 * then writes the values into the header, using the exact recorded value for any box whose text
 * the user left as shown, so untouched numbers keep their full precision.
 */
#include "COpcoesRE.h"

#include "CHoverButton.h"
#include "model/CTarsolinDoc.h"
#include "controls/LeituraCaixa.h"
#include "model/CabecalhoModelo.h"
#include "model/TextoNumero.h"
#include "platform/Dialogo.h"
#include "platform/Mensagem.h"
#include "platform/TextoNumerico.h"
#include "views/data/CCalculoW.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <cmath>

namespace {
using C = CabecalhoModelo;

// Creates a numeric box whose object name is its id and keeps its typing limit in the "limite"
// property, so MostraTexto can widen the max length later without losing the original limit.
QLineEdit* Campo(QWidget* pai, int id, int limite) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::number(id));
  e->setMaxLength(limite);
  e->setProperty("limite", limite);
  return e;
}

// The limit bounds what the user types: a longer value from the header is
// shown whole, so that writing it back does not cut its digits.
void MostraTexto(QLineEdit* e, const QString& texto) {
  // For example, a limit of 8 with a 10-character header text gives a max length of 10, while a
  // 5-character text keeps 8.
  e->setMaxLength(std::max(e->property("limite").toInt(), int(texto.size())));
  e->setText(texto);
}

// Default target of AbreCalculoW: runs a CCalculoW on the given document through
// plat::ExecutaDialogo.
void AbreCalculoWPadrao(CTarsolinDoc* doc) {
  CCalculoW dlg;
  dlg.documento = doc;
  plat::ExecutaDialogo(dlg);
}
}  // namespace

// The W button calls this hook only when it is non-null, so setting it to nullptr turns that
// button into a no-op.
void (*COpcoesRE::AbreCalculoW)(CTarsolinDoc*) = AbreCalculoWPadrao;

// Object names of the dialog, boxes and buttons are their numeric ids as strings. The layout puts
// the model and optimiser groups on the left, the weights group spanning two rows on the right,
// and rho below.
COpcoesRE::COpcoesRE(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("dlg505"));
  setWindowTitle(QStringLiteral("Opções da Regressão Espacial"));

  auto* gModelo = new QGroupBox(QStringLiteral(" Escolha do Modelo "), this);
  rErro_ = new QRadioButton(QStringLiteral("Modelo erro espacial (sem)"), gModelo);
  rErro_->setObjectName(QStringLiteral("1095"));
  rLag_ = new QRadioButton(QStringLiteral("Modelo auto-regressivo (sar)"), gModelo);
  rLag_->setObjectName(QStringLiteral("1096"));
  auto* lm = new QVBoxLayout(gModelo);
  lm->addWidget(rErro_);
  lm->addWidget(rLag_);

  auto* gPesos = new QGroupBox(QStringLiteral(" Matriz de Pesos "), this);
  cNormaliza_ = new QCheckBox(QStringLiteral("Normalizar matriz pesos"), gPesos);
  cNormaliza_->setObjectName(QStringLiteral("1030"));
  cInverte_ = new QCheckBox(QStringLiteral("Inverter distancia na matriz de pesos"), gPesos);
  cInverte_->setObjectName(QStringLiteral("1031"));
  ePotencia_ = Campo(gPesos, 1063, 8);
  eDistMin_ = Campo(gPesos, 1059, 12);
  eDistMax_ = Campo(gPesos, 1061, 12);
  auto* bW = new QPushButton(QStringLiteral("Calcular distâncias (W)"), gPesos);
  bW->setObjectName(QStringLiteral("1016"));
  auto* lp = new QGridLayout(gPesos);
  lp->addWidget(cNormaliza_, 0, 0, 1, 2);
  lp->addWidget(cInverte_, 1, 0, 1, 2);
  lp->addWidget(new QLabel(QStringLiteral("Potência"), gPesos), 2, 0);
  lp->addWidget(ePotencia_, 2, 1);
  lp->addWidget(new QLabel(QStringLiteral("Dist. Mínima"), gPesos), 3, 0);
  lp->addWidget(eDistMin_, 3, 1);
  lp->addWidget(new QLabel(QStringLiteral("Dist. Máxima"), gPesos), 4, 0);
  lp->addWidget(eDistMax_, 4, 1);
  lp->addWidget(bW, 5, 0, 1, 2);

  auto* gOtim = new QGroupBox(QStringLiteral(" Otimização "), this);
  eIteracoes_ = Campo(gOtim, 1057, 5);
  eCriterio_ = Campo(gOtim, 1058, 8);
  auto* lo = new QGridLayout(gOtim);
  lo->addWidget(new QLabel(QStringLiteral("Máxima Iteração:"), gOtim), 0, 0);
  lo->addWidget(eIteracoes_, 0, 1);
  lo->addWidget(new QLabel(QStringLiteral("Critério de parada:"), gOtim), 1, 0);
  lo->addWidget(eCriterio_, 1, 1);

  auto* gRho = new QGroupBox(QStringLiteral(" rho (matriz de pesos) "), this);
  eRhoInicial_ = Campo(gRho, 1056, 7);
  eRhoMin_ = Campo(gRho, 1060, 7);
  eRhoMax_ = Campo(gRho, 1062, 7);
  auto* lr = new QGridLayout(gRho);
  lr->addWidget(new QLabel(QStringLiteral("Inicial"), gRho), 0, 0);
  lr->addWidget(eRhoInicial_, 0, 1);
  lr->addWidget(new QLabel(QStringLiteral("Mínimo"), gRho), 1, 0);
  lr->addWidget(eRhoMin_, 1, 1);
  lr->addWidget(new QLabel(QStringLiteral("Máximo"), gRho), 2, 0);
  lr->addWidget(eRhoMax_, 2, 1);

  auto* bCalcular = new CHoverButton(QStringLiteral("&Calcular"), this);
  bCalcular->setObjectName(QStringLiteral("1"));
  bCalcular->setDefault(true);
  auto* bFechar = new CHoverButton(QStringLiteral("Fechar"), this);
  bFechar->setObjectName(QStringLiteral("2"));
  for (CHoverButton* b : {bCalcular, bFechar}) {
    b->SetStateIcons(b == bCalcular ? 149 : 137, CHoverButton::RepousoCinza);
    b->ShiftStateColour(CHoverButton::CorFaceAtiva, 30, false);
  }

  auto* grade = new QGridLayout(this);
  grade->addWidget(gModelo, 0, 0);
  grade->addWidget(gOtim, 1, 0);
  grade->addWidget(gPesos, 0, 1, 2, 1);
  grade->addWidget(gRho, 2, 0);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(bCalcular);
  botoes->addWidget(bFechar);
  grade->addLayout(botoes, 3, 0, 1, 2);

  // All controls are read first because AtualizaDistancias looks at the member inverte, not at the
  // check box itself.
  connect(cInverte_, &QCheckBox::clicked, this, [this] { LeControles(); AtualizaDistancias(); });
  // documento may still be null here; the hook receives it as it is.
  connect(bW, &QPushButton::clicked, this, [this] { if (AbreCalculoW) AbreCalculoW(documento); });
  // Calcular goes through the overridden accept, which can refuse and keep the dialog open.
  connect(bCalcular, &QPushButton::clicked, this, &COpcoesRE::accept);
  connect(bFechar, &QPushButton::clicked, this, &COpcoesRE::reject);
}

// Must run before the dialog is first shown, because showEvent loads the controls from these
// members only once. A NaN rho bound becomes its side of the grid, e.g. a NaN minimum is offered
// as -LimiteRho.
void COpcoesRE::PreencheDoCabecalho(const CabecalhoModelo& c) {
  using C = CabecalhoModelo;
  // A stored bound past the log-determinant grid (the new model's -1 and 1)
  // is offered at the grid's edge, so the stored defaults can be calculated.
  auto naGrade = [](double v, double lado) { return std::isnan(v) ? lado : std::clamp(v, -C::LimiteRho, C::LimiteRho); };
  // The exact values are kept beside the formatted texts. For example, a tolerance of 0.000012 is
  // shown as "0.00001" by "%.5f", but if that text is left alone, Valor returns 0.000012.
  oferecidos_[Iteracoes] = c.I32(C::OffMaxIteracoes);
  oferecidos_[Criterio] = c.F64(C::OffTolerancia);
  oferecidos_[RhoInicial] = c.F64(C::OffRho);
  oferecidos_[RhoMinimo] = naGrade(c.F64(C::OffRhoMinimo), -C::LimiteRho);
  oferecidos_[RhoMaximo] = naGrade(c.F64(C::OffRhoMaximo), C::LimiteRho);
  oferecidos_[Potencia] = c.F64(C::OffExpoenteDistancia);
  oferecidos_[DistMinima] = c.F64(C::OffDistanciaMinima);
  oferecidos_[DistMaxima] = c.F64(C::OffDistanciaMaxima);
  potencia = plat::FormataC("%.2f", {oferecidos_[Potencia]});
  distMinima = plat::FormataC("%.2f", {oferecidos_[DistMinima]});
  distMaxima = plat::FormataC("%.2f", {oferecidos_[DistMaxima]});
  // "%4i" pads to width 4, so 30 is shown as "  30". The padding does not matter, since an
  // unchanged text is matched against mostrados_ and not parsed.
  maxIteracoes = plat::FormataC("%4i", {c.I32(C::OffMaxIteracoes)});
  criterio = plat::FormataC("%.5f", {c.F64(C::OffTolerancia)});
  rhoInicial = plat::FormataC("%.4f", {oferecidos_[RhoInicial]});
  rhoMinimo = plat::FormataC("%.4f", {oferecidos_[RhoMinimo]});
  rhoMaximo = plat::FormataC("%.4f", {oferecidos_[RhoMaximo]});
  // Snapshot of the shown texts, taken after all the strings are formatted; Valor compares the
  // current texts against it.
  for (int i = 0; i < NumCampos; ++i) mostrados_[i] = Texto(CampoNumero(i));
  // Any nonzero spatial type means the lag model. erro and lag start as opposites, and
  // GravaNoCabecalho writes 0 for erro and 1 otherwise.
  erro = c.I32(C::OffTipoEspacial) == 0;
  lag = !erro;
  normaliza = c.U8(C::OffNormalizaW) != 0;
  inverte = c.U8(C::OffTransformaDistancias) != 0;
}

// Delegates to the const overload, so the field-to-member mapping exists only once.
QString& COpcoesRE::Texto(CampoNumero c) {
  return const_cast<QString&>(static_cast<const COpcoesRE*>(this)->Texto(c));
}

// The default branch covers DistMaxima and any other value, NumCampos included.
const QString& COpcoesRE::Texto(CampoNumero c) const {
  switch (c) {
    case Iteracoes: return maxIteracoes;
    case Criterio: return criterio;
    case RhoInicial: return rhoInicial;
    case RhoMinimo: return rhoMinimo;
    case RhoMaximo: return rhoMaximo;
    case Potencia: return potencia;
    case DistMinima: return distMinima;
    default: return distMaxima;
  }
}

// The array order must match the CampoNumero enum, and c indexes it directly, so c must be below
// NumCampos.
QLineEdit* COpcoesRE::Caixa(CampoNumero c) const {
  QLineEdit* const caixas[NumCampos] = {eIteracoes_, eCriterio_, eRhoInicial_, eRhoMin_,
                                        eRhoMax_,    ePotencia_, eDistMin_,    eDistMax_};
  return caixas[c];
}

// When the current text equals the shown one, even after being retyped identically, the exact
// offered value is returned. Otherwise the text is parsed.
bool COpcoesRE::Valor(CampoNumero c, double* valor) const {
  if (Texto(c) == mostrados_[c]) {
    *valor = oferecidos_[c];
    return true;
  }
  // Iteracoes is read with ConverteInteiro; the other fields go through ConverteStringNumero.
  // Either failure returns false and leaves the field counted as no number.
  if (c == Iteracoes) {
    int n = 0;
    if (!ConverteInteiro(Texto(c), &n)) return false;
    *valor = n;
    return true;
  }
  return ConverteStringNumero(Texto(c), valor);
}

// Yields 0.0 for text that is no number. accept only completes after ValoresValidos has refused
// such text.
double COpcoesRE::Valor(CampoNumero c) const {
  double x = 0.0;
  return Valor(c, &x) ? x : 0.0;
}

// Called after an accepted dialog, it reads the members that LeControles filled. Each call also
// resets the spatial counter to 0 and sets the Monte Carlo iterations to 30, whatever the dialog
// held.
void COpcoesRE::GravaNoCabecalho(CabecalhoModelo& c) const {
  using C = CabecalhoModelo;
  c.SetU8(C::OffNormalizaW, normaliza ? 1 : 0);
  c.SetU8(C::OffTransformaDistancias, inverte ? 1 : 0);
  c.SetI32(C::OffContadorEspacial, 0);
  // int() truncates toward zero. An offered or integer-parsed value is already whole.
  c.SetI32(C::OffMaxIteracoes, int(Valor(Iteracoes)));
  c.SetF64(C::OffTolerancia, Valor(Criterio));
  c.SetF64(C::OffRho, Valor(RhoInicial));
  c.SetF64(C::OffRhoMinimo, Valor(RhoMinimo));
  c.SetF64(C::OffRhoMaximo, Valor(RhoMaximo));
  c.SetF64(C::OffExpoenteDistancia, Valor(Potencia));
  c.SetF64(C::OffDistanciaMinima, Valor(DistMinima));
  c.SetF64(C::OffDistanciaMaxima, Valor(DistMaxima));
  c.SetI32(C::OffIteracoesMonteCarlo, 30);
  c.SetI32(C::OffTipoEspacial, erro ? 0 : 1);
}

void COpcoesRE::showEvent(QShowEvent* e) {
  // Loaded once, when the dialog opens: showing it again (restored from
  // minimised) keeps what the user typed.
  if (!carregado_) {
    carregado_ = true;
    Carrega();
    // Enables the distance boxes from the member inverte that PreencheDoCabecalho set.
    AtualizaDistancias();
  }
  QDialog::showEvent(e);
}

// Uses MostraTexto so that a header value longer than a box's limit is shown whole.
void COpcoesRE::Carrega() {
  rErro_->setChecked(erro);
  rLag_->setChecked(lag);
  cNormaliza_->setChecked(normaliza);
  cInverte_->setChecked(inverte);
  MostraTexto(ePotencia_, potencia);
  MostraTexto(eDistMin_, distMinima);
  MostraTexto(eDistMax_, distMaxima);
  MostraTexto(eIteracoes_, maxIteracoes);
  MostraTexto(eCriterio_, criterio);
  MostraTexto(eRhoInicial_, rhoInicial);
  MostraTexto(eRhoMin_, rhoMinimo);
  MostraTexto(eRhoMax_, rhoMaximo);
}

// Texts are copied as typed, spaces included. Valor's comparison with mostrados_ then decides
// whether the exact value is kept.
void COpcoesRE::LeControles() {
  erro = rErro_->isChecked();
  lag = rLag_->isChecked();
  normaliza = cNormaliza_->isChecked();
  inverte = cInverte_->isChecked();
  potencia = ePotencia_->text();
  distMinima = eDistMin_->text();
  distMaxima = eDistMax_->text();
  maxIteracoes = eIteracoes_->text();
  criterio = eCriterio_->text();
  rhoInicial = eRhoInicial_->text();
  rhoMinimo = eRhoMin_->text();
  rhoMaximo = eRhoMax_->text();
}

void COpcoesRE::AtualizaDistancias() {
  // The power and distance boxes are editable only while distances are inverted.
  for (QLineEdit* e : {ePotencia_, eDistMin_, eDistMax_}) e->setEnabled(inverte);
}

bool COpcoesRE::ValoresValidos() {
  // Settings the optimiser cannot work with are refused here rather than
  // failing deep inside the calculation.
  // What is no number is said first, in the box that holds it.
  for (int i = 0; i < NumCampos; ++i) {
    double x = 0.0;
    if (Valor(CampoNumero(i), &x)) continue;
    RecusaCaixa(Caixa(CampoNumero(i)));
    return false;
  }
  const double minimo = Valor(RhoMinimo), maximo = Valor(RhoMaximo), inicial = Valor(RhoInicial);
  QString erroTexto;
  // The checks run in order and only the first failing message is shown. The negated comparisons
  // also fail on NaN, and equal bounds such as 0.5 and 0.5 fail the minimum-below-maximum check.
  if (Valor(Iteracoes) < 1)
    erroTexto = QStringLiteral("A máxima iteração deve ser pelo menos 1 !");
  else if (!(Valor(Criterio) > 0.0))
    erroTexto = QStringLiteral("O critério de parada deve ser maior que zero !");
  else if (minimo < -C::LimiteRho || maximo > C::LimiteRho)
    erroTexto = QStringLiteral("Os limites de rho devem estar entre -0,99 e 0,99 !");
  else if (!(minimo < maximo))
    erroTexto = QStringLiteral("O mínimo de rho deve ser menor que o máximo !");
  else if (inicial < minimo || inicial > maximo)
    erroTexto = QStringLiteral("O valor inicial de rho deve estar entre o mínimo e o máximo !");
  if (erroTexto.isEmpty()) return true;
  plat::MessageBox(erroTexto, QString(), plat::MB_ICONEXCLAMATION);
  return false;
}

// Refuses to close while the document has no W, or W has no rows or columns, or W is all zeros,
// and shows message 3035. Only after that are the controls read and validated. lag_ is copied only
// on success, so ModeloLag reflects the last accepted choice.
void COpcoesRE::accept() {
  const NEWMAT::Matrix* w = documento ? &documento->GetW() : nullptr;
  bool vazia = !w || w->Nrows() < 1 || w->Ncols() < 1;
  if (!vazia) {
    vazia = true;
    const double* p = w->Store();
    // The scan stops at the first nonzero entry; for example, a 3x3 W with a single nonzero
    // element is not empty.
    for (int i = 0, n = w->Storage(); i < n && vazia; ++i) vazia = p[i] == 0.0;
  }
  if (vazia) {
    plat::MessageBox(3035, plat::MB_ICONEXCLAMATION);
    return;
  }
  LeControles();
  if (!ValoresValidos()) return;
  lag_ = lag;
  QDialog::accept();
}
