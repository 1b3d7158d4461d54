// The database manager's shared routines: the number read back from a cell,
// the text of a value and of a file error, the check of components.
#include "dbmanager/RotinasBrenk.h"

#include <QPoint>
#include <QDateTime>
#include <QTemporaryDir>
#include "tests/platform/ImprimeQString.h"
#include "tests/support/Arquivos.h"

#include <gtest/gtest.h>

using namespace brenk;

TEST(ConverteCelulaNumero, Casos) {
  struct Caso {
    const char* nome;
    QString texto;
    double numero;
    bool ok;
  } casos[] = {
      {"milhar e decimal", QStringLiteral("1.234,5"), 1234.5, true},
      {"ponto decimal", QStringLiteral("12.5"), 12.5, true},
      {"expoente", QStringLiteral("1e5"), 1e5, true},
      {"expoente com virgula", QStringLiteral("1,234E-05"), 1.234e-05, true},
      {"negativo", QStringLiteral("-7,25"), -7.25, true},
      {"espacos em volta", QStringLiteral(" 350 "), 350.0, true},
      {"inteiro grande", QStringLiteral("2500000000000000"), 2.5e15, true},
      // Nothing is dropped to make a number.
      {"unidade em letras", QStringLiteral("350 metros"), 0.0, false},
      {"digito na unidade", QStringLiteral("85,5 m2"), 0.0, false},
      {"valor e moeda", QStringLiteral("R$ 12,75"), 0.0, false},
      {"sem digitos", QStringLiteral("abc"), 0.0, false},
      {"vazio", QString(), 0.0, false},
      // 1.234 in one reading, 1234 in the other.
      {"ambiguo", QStringLiteral("1.234"), 0.0, false},
      {"grupos errados", QStringLiteral("1.23,5"), 0.0, false},
      {"virgula e ponto", QStringLiteral("1,234.5"), 0.0, false},
  };
  for (const Caso& c : casos) {
    // n starts at -1 so that every rejected case, expected to give 0.0, proves a failed read
    // writes 0 rather than leaving n as it was.
    double n = -1;
    EXPECT_EQ(ConverteCelulaNumero(c.texto, n), c.ok) << c.nome;
    EXPECT_EQ(n, c.numero) << c.nome;
  }
}

TEST(TextoValor, Tipos) {
  EXPECT_EQ(TextoValor(QVariant()), "NULL");
  // A variant that has a type but no value also prints as NULL, like the empty one above.
  EXPECT_EQ(TextoValor(QVariant(QMetaType(QMetaType::Int))), "NULL");
  EXPECT_EQ(TextoValor(QVariant(short(-12))), "-12");
  EXPECT_EQ(TextoValor(QVariant(42)), "42");
  // Doubles come out in exponent form with six decimals and a comma as the point, so 1.5 gives
  // 1,500000e+00.
  EXPECT_EQ(TextoValor(QVariant(1.5)), "1,500000e+00");
  EXPECT_EQ(TextoValor(QVariant(true)), "TRUE");
  EXPECT_EQ(TextoValor(QVariant(false)), "FALSE");
  EXPECT_EQ(TextoValor(QVariant(QStringLiteral("Jardim Botânico"))), "Jardim Botânico");
  // Dates and date-times print as weekday, month, day padded with a blank, time and year; a plain
  // date gets midnight.
  EXPECT_EQ(TextoValor(QVariant(QDateTime(QDate(1970, 1, 1), QTime(0, 0)))), "Thu Jan  1 00:00:00 1970");
  EXPECT_EQ(TextoValor(QVariant(QDate(2024, 12, 25))), "Wed Dec 25 00:00:00 2024");
  // A byte array is reported as an array of VT_UI1, and a type with no mapping, such as QPoint,
  // gives <Unknown>.
  EXPECT_EQ(TextoValor(QVariant(QByteArray("\x01\x02"))), "Array of VT_UI1");
  EXPECT_EQ(TextoValor(QVariant::fromValue(QPoint(1, 2))), "<Unknown>");
}

TEST(TextoTipoVariante, Marcas) {
  // The expected strings show the 0x4000 bit adding "Pointer to " and 0x2000 adding "Array of ";
  // with both, as in 0x6000, the array prefix comes first.
  EXPECT_EQ(TextoTipoVariante(0x4000 | 3), "Pointer to VT_I4");
  EXPECT_EQ(TextoTipoVariante(0x2000 | 8), "Array of VT_BSTR");
  EXPECT_EQ(TextoTipoVariante(0x6000 | 17), "Array of Pointer to VT_UI1");
  EXPECT_EQ(TextoTipoVariante(0x2000 | 14), "Array of ");  // a type without a name adds nothing
  EXPECT_EQ(TextoTipoVariante(20), "VT_I8");
  EXPECT_EQ(TextoTipoVariante(72), "VT_CLSID");
  // Type 14 maps to an empty name, the same empty text the flagged case above leaves after its
  // prefix; 40 has no entry and gives <Unknown>.
  EXPECT_EQ(TextoTipoVariante(14), "");
  EXPECT_EQ(TextoTipoVariante(40), "<Unknown>");
}

TEST(TextoCelula, NumerosComVirgula) {
  // Grid text uses a comma as the decimal point and no grouping; 0.1 + 0.2, stored as
  // 0.30000000000000004, still shows 0,3, and 1e20 switches to an exponent with a capital E.
  EXPECT_EQ(TextoCelula(QVariant(1234.5)), "1234,5");
  EXPECT_EQ(TextoCelula(QVariant(0.1 + 0.2)), "0,3");
  EXPECT_EQ(TextoCelula(QVariant(1e20)), "1E+20");
  EXPECT_EQ(TextoCelula(QVariant(qlonglong(1234567))), "1234567");
  EXPECT_EQ(TextoCelula(QVariant()), "NULL");
  // Dates are day/month/year with two-digit day and month, date-times add a 24-hour time, and
  // binary data is shown as a fixed marker.
  EXPECT_EQ(TextoCelula(QVariant(QDate(2024, 3, 9))), "09/03/2024");
  EXPECT_EQ(TextoCelula(QVariant(QDateTime(QDate(2024, 3, 9), QTime(14, 5, 7)))), "09/03/2024 14:05:07");
  EXPECT_EQ(TextoCelula(QVariant(QByteArray("x"))), "<Binary>/<Raw>");
  // What the grid shows reads back as the number it shows.
  double n = 0;
  // A number formatted for the grid and parsed back must equal the original double exactly, so the
  // grid text keeps every digit this value needs.
  ASSERT_TRUE(ConverteCelulaNumero(TextoCelula(QVariant(98765.4321)), n));
  EXPECT_EQ(n, 98765.4321);
}

TEST(TextoErroArquivo, Causas) {
  EXPECT_EQ(TextoErroArquivo(2), "The file could not be located.");
  EXPECT_EQ(TextoErroArquivo(13), "The disk is full.");
  EXPECT_EQ(TextoErroArquivo(14), "The end of file was reached.");
  EXPECT_EQ(TextoErroArquivo(0), "An unspecified error occurred.");
  EXPECT_EQ(TextoErroArquivo(1), "An unspecified error occurred.");
  EXPECT_EQ(TextoErroArquivo(15), "An unspecified error occurred.");
}

TEST(Componentes, RegistroEClasses) {
  // The first three forms must count as registered; a braced text that isn't a class identifier,
  // and an unknown program name, must not.
  EXPECT_TRUE(ClasseRegistrada(QStringLiteral("Datalinks")));
  EXPECT_TRUE(ClasseRegistrada(QStringLiteral("MSHierarchicalFlexGridLib.MSHFlexGrid.6")));
  EXPECT_TRUE(ClasseRegistrada(QStringLiteral("{2206CDB2-19C1-11D1-89E0-00C04FD7A829}")));
  EXPECT_FALSE(ClasseRegistrada(QStringLiteral("{nao-e-um-identificador}")));
  EXPECT_FALSE(ClasseRegistrada(QStringLiteral("Outro.Componente")));
  // A file that is no library registers nothing.
  QTemporaryDir dir;
  // QTemporaryDir removes the folder and the dummy file when the test ends.
  const QString falso = dir.filePath(QStringLiteral("falso.ocx"));
  ASSERT_TRUE(teste::GravaBytes(falso, "nada"));
  // A file holding four plain bytes and a path that doesn't exist both make RegistraServidor
  // return false.
  EXPECT_FALSE(RegistraServidor(falso));
  EXPECT_FALSE(RegistraServidor(dir.filePath(QStringLiteral("ausente.ocx"))));
  // A real library without the entry point is no server either.
  EXPECT_FALSE(RegistraServidor(QStringLiteral("libsqlite3.so.0")));
  // GaranteRegistro fails when the class isn't registered and the file can't be registered, and
  // succeeds for a registered class whatever file name is given.
  EXPECT_FALSE(GaranteRegistro(QStringLiteral("Outro.Componente"), QStringLiteral("arquivo-que-nao-existe.ocx")));
  EXPECT_TRUE(GaranteRegistro(QStringLiteral("Datalinks"), QStringLiteral("qualquer.ocx")));
}
