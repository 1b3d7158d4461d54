#pragma once
// Numbers as text the way the program shows them: printf formatting in
// the C locale with the decimal point turned into a comma, never by changing
// the process locale (Qt and the libraries share it).
#include <QChar>
#include <QString>
#include <initializer_list>
#include <string>

namespace plat {

// One printf argument.
struct ArgFormato {
  enum Tipo { Inteiro, Real, Texto } tipo;
  long long i = 0;
  double d = 0.0;
  std::string s;
  ArgFormato(int v) : tipo(Inteiro), i(v) {}
  ArgFormato(long v) : tipo(Inteiro), i(v) {}
  ArgFormato(long long v) : tipo(Inteiro), i(v) {}
  ArgFormato(unsigned v) : tipo(Inteiro), i(v) {}
  ArgFormato(double v) : tipo(Real), d(v) {}
  // UTF-8 texts, as C strings in the program are.
  ArgFormato(const char* v);
  ArgFormato(const std::string& v);
  ArgFormato(const QString& v);  // stored in Windows-1252, one byte a character
};

// printf-style formatting in the C locale; the decimal point of every
// floating conversion (%f %e %g %E %G) becomes a comma. Literal text is kept.
// Non-finite values print as the C library prints them ("nan", "inf").
QString FormataC(const char* formato, std::initializer_list<ArgFormato> args);
// The same, keeping the point (C locale, as printf under "C").
std::string FormataPonto(const char* formato, std::initializer_list<ArgFormato> args);

// The decimal and thousands characters every window shows and reads numbers
// with: the decimal comma and the thousands dot, under every locale, as the
// program's texts are Portuguese (a test may set others to exercise the masks).
QChar DecimalUsuario();
QChar MilharUsuario();
void DefineSeparadoresUsuario(QChar decimal, QChar milhar);
void RestauraSeparadoresUsuario();

}  // namespace plat
