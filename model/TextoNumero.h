#pragma once
// Numbers typed into and shown by the windows of both programs. One pair of
// characters shows and reads them everywhere: the decimal comma and the
// thousands dot (plat::DecimalUsuario, plat::MilharUsuario), so a text a
// window shows always reads back as the number it shows.
#include <QRect>
#include <QString>
#include <QStringView>
#include <cstddef>

// Largest magnitude a typed text may give.
inline constexpr double LimiteTextoNumero = 999999999999.9998779;

// Reads a number a user typed or pasted: every box and cell of both programs
// reads through this one rule. The whole text (blanks around it aside) must be
// one number in the program's form: an optional sign, digits with thousands
// characters only between groups of three after a first group that does not
// begin with 0 ("1.234.567", never "1.5" or "0.750"), an optional decimal
// character with decimals. No exponent, no other character, nothing beyond
// ±limite (the calculator passes its own: it holds 15 integer digits). An
// empty text is 0 (a box whose empty text means something else looks at the
// text first). Returns false, leaving *valor untouched, for a text that is no
// such number.
bool ConverteStringNumero(const QString& texto, double* valor, double limite = LimiteTextoNumero);
// The same for a box that holds a whole number: an integral value within int.
bool ConverteInteiro(const QString& texto, int* valor);

// A number in the picture of `decimais` decimal places (0 to 11): integer part
// grouped by threes, decimals cut (not rounded). "Erro" for values that are not
// finite; beyond ±1e9 the plain nine-decimal text with a decimal comma.
void FormataNumero(QString& saida, double x, int decimais);
QString FormataNumero(double x, int decimais);
// As FormataNumero; with percentual == 1 a "%" follows a number laid in the picture.
void FormataNumeroPercentual(QString& saida, double x, int decimais, int percentual);
QString FormataNumeroPercentual(double x, int decimais, int percentual);

// The picture mask of `decimais` places in its stored form ('.' thousands,
// ',' decimal): "#.###.###.##@" and "#.###.###.##@," + decimais × '@'.
QString MascaraNumero(int decimais);

// The mask engine. `mascara` holds the user's thousands and decimal characters
// where it groups and splits; '#' is a digit shown blank when unused, '@' a
// digit shown as 0, '&' a letter position (letter mode: the source fills the
// positions from the left), anything else is copied. `saida` gets as many
// characters as the mask; an integer part too long for the mask is marked by
// '[' and ']' at its ends. Returns the number of integer digits of the source.
int FormataMascara(QStringView digitos, QStringView mascara, QString& saida);

// The number text of the data grids: TextoCelula lays x in the picture of
// `decimais` places as FormataNumero does.
QString TextoCelula(double x, int decimais);
// The shortest text (decimal character, no grouping) that reads back as x bit for bit.
QString TextoCelulaExato(double x);

// Page margins in twips are kept in tens: nearest multiple of 10, halves away
// from zero.
int ArredondaDezena(int valor);
// Applies ArredondaDezena to the four fields (left, top, right, bottom) as stored.
void ArredondaRetangulo(QRect* retangulo);
// Each of the four fields × numerador / denominador, rounded to nearest with
// halves away from zero; a zero denominator or a result beyond 32 bits gives -1.
void EscalaRetangulo(QRect* saida, const QRect* entrada, int numerador, int denominador);
