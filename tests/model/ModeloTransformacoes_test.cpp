// Transformations at their edges, back-transformation, and distances to
// weights with row normalisation.
#include "ModeloFixture.h"

#include "model/Transformacoes.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// HUGE_VAL is positive infinity on IEEE doubles; the tables write -Inf for the negative one.
constexpr double Inf = HUGE_VAL;
// NaN rows match any NaN, because Igual and MesmosBits test NaN with isnan rather than ==, which
// is false for NaN against itself.
const double NaN = std::numeric_limits<double>::quiet_NaN();

// NaN equals NaN here; infinities by sign; the rest to a few ulps.
::testing::AssertionResult Igual(double esperado, double obtido) {
  // Both-NaN counts as a match and is tested first, since no comparison further down could ever
  // accept NaN.
  if (std::isnan(esperado) && std::isnan(obtido)) return ::testing::AssertionSuccess();
  // An infinity on either side needs exact equality, sign included; an infinity against a finite
  // value falls through to failure because the else branch is skipped.
  if (std::isinf(esperado) || std::isinf(obtido)) {
    if (esperado == obtido) return ::testing::AssertionSuccess();
  } else if (std::fabs(esperado - obtido) <= 1e-12 * std::max(1.0, std::fabs(esperado))) {
    // The tolerance is 1e-12 times max(1, |esperado|): expecting 0.25 allows 1e-12 off, expecting
    // 1e6 allows 1e-6 off.
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "expected " << esperado << ", got " << obtido;
}

// One value through the three forward routines, which differ at 0 and at negatives.
struct Avanco {
  // Becomes the gtest case suffix through the lambda in INSTANTIATE_TEST_SUITE_P, so each must be
  // unique and only letters, digits or underscores.
  const char* nome;
  double x;
  // Per the rows, 0 is power by p, 1 identity, 2 inverse, 3 log, 4 square, 5 root, 6 inverse
  // square and 7 inverse root.
  int codigo;
  // Only code 0 uses the exponent; the other rows pass 0.
  double p;
  double valor, variavel, dado;  // TransformaValor, TransformaValorVariavel, TransformaDado
};

// The rows where the three columns differ matter most: ZeroInverse gives 0 from TransformaValor,
// +Inf from TransformaValorVariavel and -Inf from TransformaDado, and NegativeRoot gives NaN,
// -Inf, NaN.
const Avanco kAvancos[] = {
  {"ZeroIdentity", 0, 1, 0, 0, 0, 0},
  {"ZeroSquare", 0, 4, 0, 0, 0, 0},
  {"ZeroPowerPositive", 0, 0, 2, 0, 0, 0},
  {"ZeroPowerNegative", 0, 0, -1, 0, Inf, Inf},
  {"ZeroInverse", 0, 2, 0, 0, Inf, -Inf},
  {"ZeroLog", 0, 3, 0, 0, -Inf, -Inf},
  {"NegativeLog", -2, 3, 0, -Inf, -Inf, -Inf},
  {"NegativeRoot", -4, 5, 0, NaN, -Inf, NaN},
  {"ZeroRoot", 0, 5, 0, 0, 0, 0},
  {"ZeroInverseSquare", 0, 6, 0, 0, Inf, -Inf},
  {"ZeroInverseRoot", 0, 7, 0, 0, -Inf, -Inf},
  {"NegativeInverseRoot", -4, 7, 0, NaN, -Inf, -Inf},
  {"NegativeInverse", -4, 2, 0, -0.25, -0.25, -0.25},
  {"NegativeSquare", -3, 4, 0, 9, 9, 9},
  {"PositivePower", 4, 0, 1.5, 8, 8, 8},
  {"PositiveIdentity", 4, 1, 0, 4, 4, 4},
  {"PositiveInverse", 4, 2, 0, 0.25, 0.25, 0.25},
  {"PositiveLog", 4, 3, 0, std::log(4.0), std::log(4.0), std::log(4.0)},
  {"PositiveSquare", 4, 4, 0, 16, 16, 16},
  {"PositiveRoot", 4, 5, 0, 2, 2, 2},
  {"PositiveInverseSquare", 4, 6, 0, 0.0625, 0.0625, 0.0625},
  {"PositiveInverseRoot", 4, 7, 0, 0.5, 0.5, 0.5},
};

class Transformacao : public ::testing::TestWithParam<Avanco> {};

// One row is checked three ways: the bare routine, then both header-driven routines with the
// variable enabled, disabled, and with the model not calculated.
TEST_P(Transformacao, EachRoutineAsItsCallersExpect) {
  const Avanco& a = GetParam();
  EXPECT_TRUE(Igual(a.valor, TransformaValor(a.x, a.codigo, a.p)));

  // Variable 1 of equation 2 carries the code; the model is calculated.
  auto cab = teste::NovoCabecalho(3, 1, 0);
  // With calculation state 0 both header routines return x raw, as the last block checks, so the
  // state is set before any transformed value is expected.
  cab->SetEstadoCalculo(1);
  // Transformation and exponent go on variable 1 of equation 2, and every call below must pass
  // those same indices.
  cab->SetTransformacao(1, 2, a.codigo);
  cab->SetExpoente(1, 2, a.p);
  EXPECT_TRUE(Igual(a.variavel, TransformaValorVariavel(cab.get(), a.x, 1, 2)));
  // Zero-initialised record; only valor[1], the slot of variable 1, is filled, and it holds the
  // row's x.
  dado d{};
  d.valor[1] = a.x;
  EXPECT_TRUE(Igual(a.dado, TransformaDado(cab.get(), &d, 1, 0, 2)));

  // A disabled variable: TransformaValorVariavel still transforms, TransformaDado does not.
  cab->SetHabilitada(1, false);
  EXPECT_TRUE(Igual(a.variavel, TransformaValorVariavel(cab.get(), a.x, 1, 2)));
  // The disabled variable comes back as the raw x from TransformaDado while
  // TransformaValorVariavel above still gives the transformed value.
  EXPECT_TRUE(Igual(a.x, TransformaDado(cab.get(), &d, 1, 0, 2)));

  // No calculation: both leave the value raw.
  cab->SetHabilitada(1, true);
  cab->SetEstadoCalculo(0);
  EXPECT_TRUE(Igual(a.x, TransformaValorVariavel(cab.get(), a.x, 1, 2)));
  EXPECT_TRUE(Igual(a.x, TransformaDado(cab.get(), &d, 1, 0, 2)));
}

// Each instance is suffixed with its row's nome, so a failure names the row, e.g. /ZeroInverse.
INSTANTIATE_TEST_SUITE_P(Casos, Transformacao, ::testing::ValuesIn(kAvancos),
                         [](const auto& i) { return std::string(i.param.nome); });

// The one forward routine under each of its rules, over ordinary, zero,
// negative and huge values: every figure to the bit.
struct PorRegra {
  double x;
  int codigo;
  double p;
  // The expected result under each RegraDominio; zeroFica also serves for the three-argument call,
  // which the test treats as the default rule.
  double aritmetica, zeroFica, projecao, amostra;
};

// At zero, ZeroFica gives 0 for every code, while Projecao and Amostra part from Aritmetica in
// sign only: code 7 at 0 gives +Inf, -Inf and -Inf. At -4, log gives NaN under Aritmetica and -Inf
// under the other three.
const PorRegra kPorRegra[] = {
  // ordinary
  {2.5, 0, 1.5, std::pow(2.5, 1.5), std::pow(2.5, 1.5), std::pow(2.5, 1.5), std::pow(2.5, 1.5)},
  {2.5, 1, 0, 2.5, 2.5, 2.5, 2.5},
  {2.5, 2, 0, 0.4, 0.4, 0.4, 0.4},
  {2.5, 3, 0, std::log(2.5), std::log(2.5), std::log(2.5), std::log(2.5)},
  {2.5, 4, 0, 6.25, 6.25, 6.25, 6.25},
  {2.5, 5, 0, std::sqrt(2.5), std::sqrt(2.5), std::sqrt(2.5), std::sqrt(2.5)},
  {2.5, 6, 0, 0.16, 0.16, 0.16, 0.16},
  {2.5, 7, 0, 1 / std::sqrt(2.5), 1 / std::sqrt(2.5), 1 / std::sqrt(2.5), 1 / std::sqrt(2.5)},
  // zero
  {0, 0, 1.5, 0, 0, 0, 0},
  {0, 0, -1, Inf, 0, Inf, Inf},
  {0, 1, 0, 0, 0, 0, 0},
  {0, 2, 0, Inf, 0, Inf, -Inf},
  {0, 3, 0, -Inf, 0, -Inf, -Inf},
  {0, 4, 0, 0, 0, 0, 0},
  {0, 5, 0, 0, 0, 0, 0},
  {0, 6, 0, Inf, 0, Inf, -Inf},
  {0, 7, 0, Inf, 0, -Inf, -Inf},
  // negative
  {-4, 0, 1.5, NaN, NaN, NaN, NaN},
  {-4, 0, 2, 16, 16, 16, 16},
  {-4, 1, 0, -4, -4, -4, -4},
  {-4, 2, 0, -0.25, -0.25, -0.25, -0.25},
  {-4, 3, 0, NaN, -Inf, -Inf, -Inf},
  {-4, 4, 0, 16, 16, 16, 16},
  {-4, 5, 0, NaN, NaN, -Inf, NaN},
  {-4, 6, 0, 0.0625, 0.0625, 0.0625, 0.0625},
  {-4, 7, 0, NaN, NaN, -Inf, -Inf},
  // huge: squares overflow, their reciprocals underflow to 0
  {1e300, 0, 1.5, Inf, Inf, Inf, Inf},
  {1e300, 1, 0, 1e300, 1e300, 1e300, 1e300},
  {1e300, 2, 0, 1 / 1e300, 1 / 1e300, 1 / 1e300, 1 / 1e300},
  {1e300, 3, 0, std::log(1e300), std::log(1e300), std::log(1e300), std::log(1e300)},
  {1e300, 4, 0, Inf, Inf, Inf, Inf},
  {1e300, 5, 0, std::sqrt(1e300), std::sqrt(1e300), std::sqrt(1e300), std::sqrt(1e300)},
  {1e300, 6, 0, 0, 0, 0, 0},
  {1e300, 7, 0, 1 / std::sqrt(1e300), 1 / std::sqrt(1e300), 1 / std::sqrt(1e300), 1 / std::sqrt(1e300)},
  {-1e300, 3, 0, NaN, -Inf, -Inf, -Inf},
  {-1e300, 4, 0, Inf, Inf, Inf, Inf},
  {-1e300, 5, 0, NaN, NaN, -Inf, NaN},
  {-1e300, 6, 0, 0, 0, 0, 0},
  // an unknown code leaves x as it is
  {-4, 8, 0, -4, -4, -4, -4},
  {0, -1, 0, 0, 0, 0, 0},
};

// -0.0 == 0.0 holds, so signbit is compared as well; distinct NaN payloads still count as equal.
bool MesmosBits(double esperado, double obtido) {
  return (std::isnan(esperado) && std::isnan(obtido)) ||
         (esperado == obtido && std::signbit(esperado) == std::signbit(obtido));
}

TEST(TransformacaoRegras, EveryCodeUnderEveryRule) {
  for (const PorRegra& c : kPorRegra) {
    // Every row runs under all four rules, each paired with its own expected column.
    const std::pair<RegraDominio, double> regras[] = {{RegraDominio::Aritmetica, c.aritmetica},
                                                      {RegraDominio::ZeroFica, c.zeroFica},
                                                      {RegraDominio::Projecao, c.projecao},
                                                      {RegraDominio::Amostra, c.amostra}};
    for (const auto& [regra, esperado] : regras) {
      const double obtido = TransformaValor(c.x, c.codigo, c.p, regra);
      EXPECT_TRUE(MesmosBits(esperado, obtido)) << "x " << c.x << " code " << c.codigo << " p " << c.p << " rule "
                                                << int(regra) << ": expected " << esperado << ", got " << obtido;
    }
    // The call without a rule must agree bit for bit with ZeroFica.
    EXPECT_TRUE(MesmosBits(c.zeroFica, TransformaValor(c.x, c.codigo, c.p))) << "x " << c.x << " code " << c.codigo;
  }
}

TEST(TransformacaoBordas, UnknownCodeNullArgumentsAndBadIndex) {
  // Codes outside 0 to 7, above or below, return x unchanged.
  EXPECT_EQ(TransformaValor(3.0, 9, 0), 3.0);
  EXPECT_EQ(TransformaValor(3.0, -1, 0), 3.0);
  dado d{};
  d.valor[0] = 5;
  auto cab = teste::NovoCabecalho(2, 1, 0);
  // A null header or record gives 0.0, not the input value 5.
  EXPECT_EQ(TransformaValorVariavel(nullptr, 5, 0, 0), 0.0);
  EXPECT_EQ(TransformaDado(nullptr, &d, 0, 0, 0), 0.0);
  EXPECT_EQ(TransformaDado(cab.get(), nullptr, 0, 0, 0), 0.0);
  // For a header from NovoCabecalho(2, 1, 0), both 1 and -1 as the fourth argument throw
  // std::invalid_argument; the other calls in this file pass 0.
  EXPECT_THROW(TransformaDado(cab.get(), &d, 0, 1, 0), std::invalid_argument);
  EXPECT_THROW(TransformaDado(cab.get(), &d, 0, -1, 0), std::invalid_argument);
}

struct Retorno {
  const char* nome;
  double y;
  int codigo;
  double p;
  // The value in original units, i.e. the x that the forward transformation with the same code and
  // p turned into y.
  double esperado;
};

// The one inverse (the model's windows, the diagnostic pages and the
// regression library all call it), against values worked out by hand: each
// code on both sides of zero, and codes that are none, which leave y as the
// forward transformation left x.
const Retorno kRetornos[] = {
  {"PowerExponentOneKeepsNegative", -3, 0, 1, -3},
  {"PowerSquareRoot", 100, 0, 2, 10},
  {"PowerInverse", 0.5, 0, -1, 2},
  {"Identity", -7, 1, 0, -7},
  {"IdentityIgnoresTheExponent", 2.5, 1, 3, 2.5},
  {"Inverse", 4, 2, 0, 0.25},
  {"InverseNegative", -0.5, 2, 0, -2},
  {"InverseOfZero", 0, 2, 0, Inf},
  {"Exponential", 1, 3, 0, 2.718281828459045},
  {"ExponentialOfZero", 0, 3, 0, 1},
  {"ExponentialOfLnTen", 2.302585092994046, 3, 0, 10},
  {"SquareRootPositive", 9, 4, 0, 3},
  {"SquareRootNegative", -4, 4, 0, -2},
  {"SquarePositive", 3, 5, 0, 9},
  {"SquareNegative", -2, 5, 0, -4},
  {"InverseRootPositive", 4, 6, 0, 0.5},
  {"InverseRootNegative", -4, 6, 0, -0.5},
  {"InverseRootOfAHundredth", 0.01, 6, 0, 10},
  {"InverseSquarePositive", 2, 7, 0, 0.25},
  {"InverseSquareNegative", -2, 7, 0, -0.25},
  {"InverseSquareOfAHalf", 0.5, 7, 0, 4},
  {"UnknownCodeLeavesY", 5, 8, 0, 5},
  {"UnknownCodeLeavesANegative", -3.5, 9, 2, -3.5},
  {"NegativeCodeLeavesY", 5, -1, 0, 5},
  {"LargeCodeLeavesZero", 0, 1000, 0, 0},
};

class Destransformacao : public ::testing::TestWithParam<Retorno> {};

TEST_P(Destransformacao, BackToOriginalUnits) {
  const Retorno& r = GetParam();
  // Codes 4 to 7 undo their forward namesakes while keeping the sign of y: code 4 gives -2 for -4,
  // code 5 gives -4 for -2, code 6 gives -0.5 for -4, code 7 gives -0.25 for -2. Code 0 raises to
  // 1/p, so 100 with p=2 gives 10.
  EXPECT_TRUE(Igual(r.esperado, DestransformaValor(r.y, r.codigo, r.p)));
}

INSTANTIATE_TEST_SUITE_P(Casos, Destransformacao, ::testing::ValuesIn(kRetornos),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST(Destransformacao, UndoesEveryForwardCodeOnPositiveValues) {
  for (int codigo = 0; codigo <= 7; ++codigo)
    for (double x : {0.3, 1.0, 2.5, 1234.0}) {
      // p is non-zero only for code 0, the one code that reads it; x stays positive so log and
      // roots are defined, and each round trip must return x within Igual's tolerance.
      const double p = codigo == 0 ? 0.37 : 0.0;
      EXPECT_TRUE(Igual(x, DestransformaValor(TransformaValor(x, codigo, p), codigo, p)))
          << "code " << codigo << " x " << x;
    }
}

std::unique_ptr<CabecalhoModelo> CabecalhoPesos(double minimo, double maximo, double expoente) {
  auto c = teste::NovoCabecalho(2, 3, 0);
  // With this flag at 0, TransformaPesos leaves the matrix untouched, as
  // NothingWhenTheHeaderSaysSoOrNoColumns shows.
  c->SetU8(CabecalhoModelo::OffTransformaDistancias, 1);
  c->SetF64(CabecalhoModelo::OffDistanciaMinima, minimo);
  c->SetF64(CabecalhoModelo::OffDistanciaMaxima, maximo);
  c->SetF64(CabecalhoModelo::OffExpoenteDistancia, expoente);
  return c;
}

// v must hold linhas*colunas values, consumed row by row into NEWMAT's 1-based indices.
NEWMAT::Matrix Matriz(int linhas, int colunas, std::initializer_list<double> v) {
  NEWMAT::Matrix m(linhas, colunas);
  auto it = v.begin();
  for (int i = 1; i <= linhas; ++i)
    for (int j = 1; j <= colunas; ++j) m(i, j) = *it++;
  return m;
}

void ExpectMatriz(const NEWMAT::Matrix& esperado, const NEWMAT::Matrix& obtido) {
  // ASSERT stops the helper on a shape mismatch before the loop indexes past the smaller matrix.
  ASSERT_EQ(esperado.Nrows(), obtido.Nrows());
  ASSERT_EQ(esperado.Ncols(), obtido.Ncols());
  for (int i = 1; i <= esperado.Nrows(); ++i)
    for (int j = 1; j <= esperado.Ncols(); ++j)
      EXPECT_TRUE(Igual(esperado(i, j), obtido(i, j))) << "(" << i << "," << j << ")";
}

// Traced: the diagonal (7, 0, 3) becomes 0; 10 lies below the minimum 50 and is raised to it,
// giving 1/50; 2000 lies above the maximum and gives 0; 1000 equals the maximum and keeps 1/1000;
// the off-diagonal 0 gives 0 rather than 1/50.
TEST(TransformaPesos, MinimumMaximumAndExponent) {
  auto c = CabecalhoPesos(50, 1000, -1);
  NEWMAT::Matrix W = Matriz(3, 3, {7, 10, 2000,
                                   10, 0, 0,
                                   500, 1000, 3});
  TransformaPesos(c.get(), W);
  ExpectMatriz(Matriz(3, 3, {0, 1.0 / 50, 0,
                             1.0 / 50, 0, 0,
                             1.0 / 500, 1.0 / 1000, 0}), W);
}

TEST(TransformaPesos, ZeroMaximumMeansNoMaximum) {
  // A maximum of 0 sets no ceiling: with exponent -2, 4 gives 1/16 and 1e6 gives 1e-12.
  auto c = CabecalhoPesos(0, 0, -2);
  NEWMAT::Matrix W = Matriz(2, 2, {0, 4, 1e6, 0});
  TransformaPesos(c.get(), W);
  ExpectMatriz(Matriz(2, 2, {0, 1.0 / 16, 1e-12, 0}), W);
}

TEST(TransformaPesos, RectangularCutOutKeepsItsFirstElements) {
  // Validation x considered: element (1,1) is a distance between two records.
  auto c = CabecalhoPesos(0, 1000, -1);
  NEWMAT::Matrix W = Matriz(2, 3, {100, 200, 5000,
                                   400, 0, 250});
  TransformaPesos(c.get(), W);
  // (1,1)=100 keeps its weight 0.01 because the matrix is not square; only 5000, beyond the
  // maximum, and the zero at (2,2) become 0.
  ExpectMatriz(Matriz(2, 3, {0.01, 0.005, 0,
                             0.0025, 0, 0.004}), W);
}

TEST(TransformaPesos, SquareCutOutOfDisjointSetsKeepsItsDiagonal) {
  // Two validation records x two considered ones: square by coincidence, yet
  // (i, i) is a distance between two different records.
  auto c = CabecalhoPesos(0, 1000, -1);
  NEWMAT::Matrix V = Matriz(2, 2, {100, 200,
                                   400, 250});
  NEWMAT::Matrix Q = V;
  // false: (1,1) and (2,2) are weighted like any other element.
  TransformaPesos(c.get(), V, false);
  ExpectMatriz(Matriz(2, 2, {0.01, 0.005,
                             0.0025, 0.004}), V);
  // Saying the diagonal is the records' own gives the square rule.
  TransformaPesos(c.get(), Q, true);
  ExpectMatriz(Matriz(2, 2, {0, 0.005,
                             0.0025, 0}), Q);
}

TEST(TransformaPesos, NothingWhenTheHeaderSaysSoOrNoColumns) {
  auto c = CabecalhoPesos(50, 1000, -1);
  // Off switch: the next call must leave every element as given.
  c->SetU8(CabecalhoModelo::OffTransformaDistancias, 0);
  NEWMAT::Matrix W = Matriz(2, 2, {1, 2, 3, 4});
  TransformaPesos(c.get(), W);
  ExpectMatriz(Matriz(2, 2, {1, 2, 3, 4}), W);
  c->SetU8(CabecalhoModelo::OffTransformaDistancias, 1);
  NEWMAT::Matrix vazia(3, 0);
  // A matrix with no columns is left with its shape, 3 by 0.
  TransformaPesos(c.get(), vazia);
  EXPECT_EQ(vazia.Nrows(), 3);
}

// Row sums 8 and 4 divide rows one and three, keeping the sign of -1; the all-zero row becomes 1/4
// in each of its four columns.
TEST(PadronizaLinhas, RowsSumToOneAndAZeroRowWeighsAllEqually) {
  NEWMAT::Matrix W = Matriz(3, 4, {1, 3, 0, 4,
                                   0, 0, 0, 0,
                                   -1, 1, 2, 2});
  // PadronizaLinhas normalises W in place and also returns the result, so both are compared.
  const NEWMAT::Matrix copia = PadronizaLinhas(W);
  const NEWMAT::Matrix esperado = Matriz(3, 4, {0.125, 0.375, 0, 0.5,
                                                0.25, 0.25, 0.25, 0.25,
                                                -0.25, 0.25, 0.5, 0.5});
  ExpectMatriz(esperado, W);
  ExpectMatriz(esperado, copia);
}

}  // namespace
