// Number text of grids and property fields: typed texts read with the user's
// decimal character, numbers laid into the picture masks, margin rounding.
#include "model/TextoNumero.h"

#include "platform/TextoNumerico.h"

#include <gtest/gtest.h>

#include <QRect>
#include <QString>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <locale.h>
#include <random>
#include <string>

namespace {

// Decimal comma and thousands point unless a test says otherwise.
class TextoNumero : public ::testing::Test {
protected:
  // Every TEST_F starts from comma and point and gets them back on TearDown, even after a test
  // such as OutroParDeSeparadores swaps them.
  void SetUp() override { plat::DefineSeparadoresUsuario(QChar(u','), QChar(u'.')); }
  void TearDown() override { plat::RestauraSeparadoresUsuario(); }
};

struct CasoLeitura {
  const char* nome;
  QString texto;
  double valor;
  // Expected return; on false the value checked is the -123 sentinel, since a refused text must
  // not write to the output.
  bool ok;
};

// Every typed number reads by one rule: the whole text is one number in the
// program's form, or it is refused and the value is left as it was.
TEST_F(TextoNumero, ConverteStringNumeroTabela) {
  // Expected value for the largest integer part accepted; one more digit, 1000000000000, is
  // refused.
  const double limite = 999999999999.9998779;
  // Per the rows, the point only groups thousands: after a leading group of one to three digits
  // that does not start with 0, each group has exactly three digits. Blanks are allowed only
  // around the number, exponents never, and an empty text reads as 0.
  const CasoLeitura casos[] = {
      {"milhar_e_decimal", "1.234,56", 1234.56, true},
      {"brancos_em_volta", "  -7,5 ", -7.5, true},
      {"vazio", "", 0.0, true},
      {"letras", "abc", -123.0, false},
      {"letras_no_meio", "12abc3", -123.0, false},
      {"moeda", "R$ 7,5", -123.0, false},
      {"expoente", "1e5", -123.0, false},
      {"expoente_enorme", "1e999", -123.0, false},
      {"acima_do_limite", "1000000000000", -123.0, false},
      {"negativo_acima_do_limite", "-1000000000000000", -123.0, false},
      {"no_limite", "999999999999,9999", limite, true},
      {"so_decimais", ",5", 0.5, true},
      {"negativo_so_decimais", "-,5", -0.5, true},
      {"virgula_no_fim", "5,", 5.0, true},
      {"sinal_mais", "+4", 4.0, true},
      {"segundo_sinal", "1-2", -123.0, false},
      {"dois_sinais", "--3", -123.0, false},
      {"so_sinal", "-", -123.0, false},
      {"so_virgula", ",", -123.0, false},
      {"duas_virgulas", "1,2,3", -123.0, false},
      {"pontos_de_milhar", "1.000.000", 1000000.0, true},
      {"milhar_com_decimal", "12.345,5", 12345.5, true},
      {"ponto_nao_e_decimal", "3.5", -123.0, false},
      {"grupo_curto", "12.34", -123.0, false},
      {"grupo_longo", "1.2345", -123.0, false},
      {"primeiro_grupo_longo", "1234.567", -123.0, false},
      {"primeiro_grupo_zero", "0.750", -123.0, false},
      {"primeiro_grupo_com_zero_a_esquerda", "01.234", -123.0, false},
      {"sem_primeiro_grupo", ".500", -123.0, false},
      {"branco_no_meio", "1 000", -123.0, false},
  };
  for (const CasoLeitura& c : casos) {
    SCOPED_TRACE(c.nome);
    // The sentinel shows whether a refused reading left the value as it was.
    double v = -123.0;
    EXPECT_EQ(ConverteStringNumero(c.texto, &v), c.ok);
    // EXPECT_DOUBLE_EQ allows four ulps, which covers the decimal-to-binary rounding of texts such
    // as 1234,56.
    EXPECT_DOUBLE_EQ(v, c.valor);
  }
}

TEST_F(TextoNumero, ConverteInteiroSoNumerosInteiros) {
  const struct {
    const char* texto;
    bool ok;
    int valor;
  } casos[] = {{"5432", true, 5432}, {"1.000", true, 1000}, {"-3", true, -3}, {"", true, 0},  {"7,0", true, 7},
               {"7,5", false, 0},    {"1 0", false, 0},     {"a", false, 0},  {"3000000000", false, 0}};
  for (const auto& c : casos) {
    int v = -1;
    EXPECT_EQ(ConverteInteiro(QString::fromUtf8(c.texto), &v), c.ok) << c.texto;
    // On refusal v is not checked.
    if (c.ok) EXPECT_EQ(v, c.valor) << c.texto;
  }
}

struct CasoFormato {
  const char* nome;
  double x;
  int decimais;
  const char* texto;
};

TEST_F(TextoNumero, FormataNumeroTabela) {
  const double inf = std::numeric_limits<double>::infinity();
  // The number is printed to nine decimals and the extra ones are cut, not rounded: 1.999 at 2
  // gives 1,99, yet 999.9999999999 rounds at the ninth place to 1000 first. From 2e9 up the plain
  // nine-decimal text is used; ten digits plus a sign overflow the picture, and its ends are
  // marked with brackets.
  const CasoFormato casos[] = {
      {"duas_casas", 1234567.891, 2, "1.234.567,89"},
      {"sem_casas_corta", 1234567.891, 0, "1.234.567"},
      {"corta_nao_arredonda", 1.999, 2, "1,99"},
      {"acima_de_1e9_texto_simples", 2e9, 2, "2000000000,000000000"},
      {"abaixo_de_menos_1e9", -2e9, 2, "-2000000000,000000000"},
      {"infinito", inf, 2, "Erro"},
      {"menos_infinito", -inf, 2, "Erro"},
      {"nan", std::nan(""), 2, "Erro"},
      {"zero", 0.0, 2, "0,00"},
      {"zero_sem_casas", 0.0, 0, "0"},
      {"meio_sem_casas", 0.5, 0, "0"},
      {"negativo_sem_inteiros", -0.5, 2, "-0,50"},
      {"negativo_sem_inteiros_sem_casas", -0.5, 0, "-0"},
      {"sinal_antes_do_milhar", -123.456, 2, "-123,45"},
      {"sinal_com_milhar", -1234.5, 1, "-1.234,5"},
      {"nove_digitos_negativo", -999999999.5, 2, "-999.999.999,50"},
      {"dez_digitos_cabem", 1e9, 2, "1.000.000.000,00"},
      {"dez_digitos_e_sinal_transbordam", -1e9, 2, "[.000.000.000,0]"},
      {"onze_casas_alem_das_nove_impressas", 0.123456789012, 11, "0,12345678900"},
      {"arredonda_na_nona_casa_impressa", 999.9999999999, 2, "1.000,00"},
      {"tres_digitos", 100.0, 1, "100,0"},
      {"quatro_digitos", 1000.0, 0, "1.000"},
      {"casas_acima_de_11_usam_11", 1.5, 15, "1,50000000000"},
      {"casas_negativas_usam_0", 1234.5, -3, "1.234"},
  };
  for (const CasoFormato& c : casos) {
    SCOPED_TRACE(c.nome);
    // Starting from junk shows that the output replaces the string rather than appending to it.
    QString s = "lixo";
    FormataNumero(s, c.x, c.decimais);
    EXPECT_EQ(s, QString::fromUtf8(c.texto));
    // Both overloads must yield the same text.
    EXPECT_EQ(FormataNumero(c.x, c.decimais), QString::fromUtf8(c.texto));
  }
}

TEST_F(TextoNumero, FormataNumeroPercentual) {
  EXPECT_EQ(FormataNumeroPercentual(12.5, 1, 1), "12,5%");
  EXPECT_EQ(FormataNumeroPercentual(12.5, 1, 0), "12,5");
  // Only a flag of 1 adds the percent sign.
  EXPECT_EQ(FormataNumeroPercentual(12.5, 1, 2), "12,5");  // only 1 asks for the sign
  EXPECT_EQ(FormataNumeroPercentual(-3.25, 2, 1), "-3,25%");
  // The sign belongs to a number laid in the picture, not to "Erro" nor the plain text.
  EXPECT_EQ(FormataNumeroPercentual(std::numeric_limits<double>::infinity(), 2, 1), "Erro");
  EXPECT_EQ(FormataNumeroPercentual(5e9, 2, 1), "5000000000,000000000");
  QString s;
  FormataNumeroPercentual(s, 0.0, 2, 1);
  EXPECT_EQ(s, "0,00%");
}

TEST_F(TextoNumero, Mascaras) {
  // The integer picture has 13 characters; decimals add the comma and d '@', so the length is 14+d
  // and '@' appears d+1 times, counting the one in the integer part.
  EXPECT_EQ(MascaraNumero(0), "#.###.###.##@");
  EXPECT_EQ(MascaraNumero(1), "#.###.###.##@,@");
  for (int d = 1; d <= 11; ++d) {
    const QString m = MascaraNumero(d);
    EXPECT_EQ(m.size(), 14 + d);
    EXPECT_TRUE(m.startsWith("#.###.###.##@,"));
    EXPECT_EQ(m.count(u'@'), d + 1);
  }
}

// Against an independent construction: the C library's "%.9f" text, its
// integer digits grouped by threes, its decimals cut to the picture.
TEST_F(TextoNumero, FormataNumeroConfereComPrintf) {
  // A fixed seed makes every run draw the same 3000 values.
  std::mt19937_64 gerador(20261210);
  std::uniform_real_distribution<double> expoente(-6.0, 9.0);
  std::uniform_int_distribution<int> casas(0, 11);
  // The C library prints in the C locale on this thread, whatever the process has.
  const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  const locale_t anterior = uselocale(c);
  for (int i = 0; i < 3000; ++i) {
    // Magnitudes run from 1e-6 to below 1e9, so every value fits the picture rather than the plain
    // text; odd iterations are negative.
    double x = std::pow(10.0, expoente(gerador));
    if (i % 2) x = -x;
    const int d = casas(gerador);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9f", x);
    std::string t = buf;
    const bool negativo = t[0] == '-';
    if (negativo) t.erase(0, 1);
    const std::size_t ponto = t.find('.');
    std::string inteiros = t.substr(0, ponto);
    std::string decimais = t.substr(ponto + 1);
    // Cuts the nine printed decimals to d, or pads with zeros for d of 10 or 11, matching the
    // zeros the routine adds past the ninth.
    decimais.resize(std::size_t(d), '0');
    std::string agrupado;
    for (std::size_t k = 0; k < inteiros.size(); ++k) {
      // A point goes before each digit that leaves a multiple of three digits after it: 1234567
      // becomes 1.234.567.
      if (k > 0 && (inteiros.size() - k) % 3 == 0) agrupado += '.';
      agrupado += inteiros[k];
    }
    // A tiny negative with d=0 keeps its sign as -0, as in the table case above.
    std::string esperado = (negativo ? "-" : "") + agrupado + (d ? "," + decimais : "");
    const std::string obtido = FormataNumero(x, d).toStdString();
    if (obtido != esperado) {
      ADD_FAILURE() << "x=" << buf << " d=" << d << ": " << obtido << " != " << esperado;
      // Stops at the first mismatch so that one bad rule does not print thousands of failures.
      break;
    }
  }
  uselocale(anterior);
  freelocale(c);
}

TEST_F(TextoNumero, LeituraDoProprioFormatoVolta) {
  // Each value has at most nine binary-exact decimals (0.001953125 is 2^-9), so cutting to nine
  // loses nothing and the reading must return x.
  const double valores[] = {0.0, 1.5, -1.5, 1234567.125, -987654321.75, 0.001953125};
  for (double x : valores) {
    double v = 0;
    ASSERT_TRUE(ConverteStringNumero(FormataNumero(x, 9), &v));
    EXPECT_DOUBLE_EQ(v, x);
  }
}

// The mask engine lays numbers with whatever pair of characters it is given,
// and the reading follows the same pair.
TEST_F(TextoNumero, OutroParDeSeparadores) {
  // Swapped: point as the decimal character, comma grouping thousands.
  plat::DefineSeparadoresUsuario(QChar(u'.'), QChar(u','));
  double v = 0;
  EXPECT_TRUE(ConverteStringNumero("1234.56", &v));
  EXPECT_DOUBLE_EQ(v, 1234.56);
  EXPECT_TRUE(ConverteStringNumero("1,234.56", &v));
  EXPECT_DOUBLE_EQ(v, 1234.56);
  EXPECT_TRUE(ConverteStringNumero("-0.25", &v));
  EXPECT_DOUBLE_EQ(v, -0.25);
  // The comma is now the thousands character, and a group of one digit is refused.
  EXPECT_FALSE(ConverteStringNumero("3,5", &v));

  EXPECT_EQ(FormataNumero(1234567.891, 2), "1,234,567.89");
  EXPECT_EQ(FormataNumero(-0.5, 2), "-0.50");
  EXPECT_EQ(FormataNumero(-123.456, 2), "-123.45");
  EXPECT_EQ(FormataNumeroPercentual(12.5, 1, 1), "12.5%");
  // The plain text past 1e9 is the program's own, with the decimal comma.
  EXPECT_EQ(FormataNumero(2e9, 2), "2000000000,000000000");
}

TEST_F(TextoNumero, SeparadoresQueNaoSaoDeUmByte) {
  // A narrow no-break space groups the digits in some locales.
  plat::DefineSeparadoresUsuario(QChar(u','), QChar(0x202F));
  // The narrow no-break space is one QChar but several bytes in UTF-8; grouping and reading both
  // handle it as one character.
  EXPECT_EQ(FormataNumero(-1234567.5, 1), QString::fromUtf8("-1\u202F234\u202F567,5"));
  double v = 0;
  EXPECT_TRUE(ConverteStringNumero(QString::fromUtf8("1\u202F234,5"), &v));
  EXPECT_DOUBLE_EQ(v, 1234.5);
}

struct CasoMascara {
  const char* nome;
  const char* fonte;
  const char* mascara;
  const char* saida;
  int inteiros;
};

TEST_F(TextoNumero, FormataMascaraTabela) {
  // The returned count is the integer digits, or letters in the & mode, that were laid: 2 for
  // 0012,3, 0 for -0,25. Overflow marks both ends with brackets, '@' writes zeros where '#' writes
  // blanks, and literals are copied.
  const CasoMascara casos[] = {
      {"transborda_marca_as_pontas", "12345", "#.##@", "[.34]", 5},
      {"zeros_a_esquerda_saem", "0012,3", "###,@@", " 12,30", 2},
      {"brancos_e_zeros_a_esquerda", "  007", "#.##@", "    7", 1},
      {"sinal_sem_separador", "  -7", "#.##@", "   -7", 1},
      {"branco_apaga_separador", "-12,5", "#.##@,@", "  -12,5", 2},
      {"sinal_passa_o_milhar", "-123,5", "#.##@,@", " -123,5", 3},
      {"sinal_sozinho_ganha_zero", "-0,25", "#.##@,@@", "   -0,25", 0},
      {"decimais_em_cerquilha", "5,1", "#@,##", " 5,1 ", 1},
      {"literal_copiado", "123456", "##/##/##", "12/34/56", 6},
      {"modo_letras", "  AB", "&&&-&&", "AB -  ", 2},
  };
  for (const CasoMascara& c : casos) {
    SCOPED_TRACE(c.nome);
    QString s;
    // The count is checked on every row together with the text.
    EXPECT_EQ(FormataMascara(QString::fromUtf8(c.fonte), QString::fromUtf8(c.mascara), s), c.inteiros);
    EXPECT_EQ(s, QString::fromUtf8(c.saida));
  }
}

// The program's pair shows and reads numbers whatever the process locale.
// Under a process locale with a decimal comma the reading is the same.
TEST(TextoCelula, LeituraNaoDependeDoLocaleDoProcesso) {
  locale_t virgula = nullptr;
  // Tries several locales, since the one with a decimal comma that exists depends on the machine.
  for (const char* nome : {"pt_BR.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "pt_PT.UTF-8"}) {
    virgula = newlocale(LC_NUMERIC_MASK, nome, static_cast<locale_t>(nullptr));
    if (virgula) break;
  }
  ASSERT_NE(virgula, nullptr) << "no locale with a decimal comma: scripts/install-deps generates pt_BR.UTF-8";
  // The locale is set only for this thread and restored before any assertion runs, whatever the
  // reading returned.
  const locale_t anterior = uselocale(virgula);
  double lido = 0.0;
  const bool ok = ConverteStringNumero(QStringLiteral("2,75"), &lido);
  uselocale(anterior);
  freelocale(virgula);
  EXPECT_TRUE(ok);
  EXPECT_DOUBLE_EQ(lido, 2.75);
}

TEST(TextoCelula, MostraEReleNaFormaDoPrograma) {
  // Runs without the fixture and asserts that comma and point are the pair in effect here.
  EXPECT_EQ(plat::DecimalUsuario(), QChar(u','));
  EXPECT_EQ(plat::MilharUsuario(), QChar(u'.'));
  EXPECT_EQ(TextoCelula(1234.5678, 2), QStringLiteral("1.234,56"));
  EXPECT_EQ(FormataNumero(0.862, 4), QStringLiteral("0,8620"));
  EXPECT_EQ(TextoCelulaExato(21.975), QStringLiteral("21,975"));
  EXPECT_EQ(TextoCelulaExato(-0.1), QStringLiteral("-0,1"));
  EXPECT_EQ(TextoCelulaExato(1e20), QStringLiteral("100000000000000000000"));
  double v = 0.0;
  // EXPECT_EQ rather than DOUBLE_EQ: the exact text must carry enough digits to read back the very
  // same double.
  ASSERT_TRUE(ConverteStringNumero(TextoCelulaExato(0.1 + 0.2), &v));
  EXPECT_EQ(v, 0.1 + 0.2);
  // The dialogs' texts ("%.2f", "%.4f", "%.5f", "%4i") read back as what they show.
  for (const char* formato : {"%.2f", "%.4f", "%.5f"})
    for (double x : {0.0001, -0.99, 2.5, 1234567.25}) {
      // Each dialog text must read back to a value that prints the same text again.
      const QString t = plat::FormataC(formato, {x});
      ASSERT_TRUE(ConverteStringNumero(t, &v)) << t.toStdString();
      EXPECT_EQ(plat::FormataC(formato, {v}), t);
    }
  int n = 0;
  // %4i pads 30 to four columns with leading blanks, which the reading accepts because blanks
  // around the number are allowed.
  ASSERT_TRUE(ConverteInteiro(plat::FormataC("%4i", {30}), &n));
  EXPECT_EQ(n, 30);
  for (double x : {0.0, 0.75, -1234567.125, 987654321.5})
    for (int casas : {0, 2, 9}) {
      const QString t = FormataNumero(x, casas);
      ASSERT_TRUE(ConverteStringNumero(t, &v)) << t.toStdString();
      // The value read back is x cut, not rounded, to the asked decimals: 0.75 at 0 decimals reads
      // as 0.
      EXPECT_DOUBLE_EQ(v, std::trunc(x * std::pow(10.0, casas)) / std::pow(10.0, casas)) << t.toStdString();
    }
}

// Halves round away from zero (15 to 20, -15 to -20); INT_MAX goes down to 2147483640 because
// 2147483650 would not fit in an int.
TEST(ArredondaDezena, Tabela) {
  struct { int entrada, saida; } casos[] = {
      {15, 20}, {-15, -20}, {14, 10}, {-14, -10}, {0, 0}, {5, 10}, {-5, -10}, {4, 0},
      {1700, 1700}, {1695, 1700}, {1444, 1440}, {INT_MAX, 2147483640}, {INT_MIN, -2147483640},
  };
  for (const auto& c : casos) EXPECT_EQ(ArredondaDezena(c.entrada), c.saida) << c.entrada;
}

TEST(ArredondaRetangulo, QuatroCampos) {
  QRect r;
  r.setCoords(15, -14, 1704, 1445);
  // Each of the four coordinates is rounded on its own: 1704 to 1700 and 1445 to 1450.
  ArredondaRetangulo(&r);
  EXPECT_EQ(r.left(), 20);
  EXPECT_EQ(r.top(), -10);
  EXPECT_EQ(r.right(), 1700);
  EXPECT_EQ(r.bottom(), 1450);
}

TEST(EscalaRetangulo, ArredondaAoMaisProximo) {
  // Against the closed form: round half away from zero of the exact quotient.
  const int campos[] = {1700, 1440, -1700, 15, -15, 1, 0, 7, 123456};
  const struct { int num, den; } escalas[] = {{96, 1440}, {1440, 96}, {1, 10}, {1, -10}, {600, 1440}, {3, 2}, {-7, 3}};
  for (const auto& e : escalas) {
    for (int a : campos) {
      QRect in, out;
      in.setCoords(a, -a, a + 1, 2 * a);
      EscalaRetangulo(&out, &in, e.num, e.den);
      // Traced: 1700*96/1440 is 113.33, giving 113, and 15*1/10 is 1.5, giving 2.
      auto esperado = [&](int v) { return int(std::lround(double(v) * e.num / e.den)); };
      EXPECT_EQ(out.left(), esperado(a)) << a << "*" << e.num << "/" << e.den;
      EXPECT_EQ(out.top(), esperado(-a));
      EXPECT_EQ(out.right(), esperado(a + 1));
      EXPECT_EQ(out.bottom(), esperado(2 * a));
    }
  }
}

TEST(EscalaRetangulo, DivisorZeroOuEstouroDaoMenosUm) {
  QRect in, out;
  in.setCoords(10, 20, 30, 40);
  // A zero divisor sets all four coordinates to -1.
  EscalaRetangulo(&out, &in, 96, 0);
  EXPECT_EQ(out, QRect(QPoint(-1, -1), QPoint(-1, -1)));
  in.setCoords(INT_MAX, 1, -INT_MAX, 0);
  // Only the fields whose product overflows become -1; top scales to 2 and bottom stays 0.
  EscalaRetangulo(&out, &in, 2, 1);
  EXPECT_EQ(out.left(), -1);
  EXPECT_EQ(out.top(), 2);
  EXPECT_EQ(out.right(), -1);
  EXPECT_EQ(out.bottom(), 0);
  // Same rectangle as input and output.
  in.setCoords(1700, 1440, 1700, 1440);
  // Output and input may be the same rectangle: 1700*96/1440 gives 113 and 1440*96/1440 gives 96.
  EscalaRetangulo(&in, &in, 96, 1440);
  EXPECT_EQ(in.left(), 113);
  EXPECT_EQ(in.top(), 96);
}

}  // namespace
