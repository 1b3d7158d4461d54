#pragma once
// Grid comparators over the numbers cells show: by value and by absolute
// value; -1, 0 or 1, 0 when a cell is missing. A cell's number is the one its
// text begins with (" 12 (34,56%)" is 12), read in the program's form as a
// typed number is (ConverteStringNumero); a cell that shows none counts as 0.
#include <cstdint>

class CTableCellBase;
class CTableCtrl;
class QString;

int ComparaValor(const QString* a, const QString* b);
int ComparaValorAbsoluto(const QString* a, const QString* b);
// The number a cell's text shows at its start.
double ValorMostrado(const QString& texto);

// Keeps x behind cell (row, col) of a grid, whose text shows it cut, so the
// sorts order the cells by the values themselves.
void DefineValorCelula(CTableCtrl* grade, int row, int col, double x);
// What a sort compares: the value kept behind the cell, else the number its
// text shows.
double ValorCelula(const CTableCellBase* c);
// Grid comparers over ValorCelula: by signed value and by magnitude.
int ComparaCelulasValor(const CTableCellBase* a, const CTableCellBase* b, intptr_t);
int ComparaCelulasValorAbsoluto(const CTableCellBase* a, const CTableCellBase* b, intptr_t);
