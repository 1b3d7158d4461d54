#pragma once
// Grid comparators over cell texts read as numbers (the user's decimal
// character): by value and by absolute value; -1, 0 or 1, 0 when a cell is missing.
class QString;

int ComparaValor(const QString* a, const QString* b);
int ComparaValorAbsoluto(const QString* a, const QString* b);
