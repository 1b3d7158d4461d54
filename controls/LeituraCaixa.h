#pragma once
// Reading a number from a box the user typed into, the same way in every
// dialog of both programs: the text reads by ConverteStringNumero's rule (an
// empty box is for the caller to look at first); a text that is no number is
// refused with "Este não é um número válido!", the focus goes back to the box
// with its text selected, and the caller stores nothing.
#include "CTableDefs.h"

class PropertyGridItem;
class QLineEdit;
class QString;

bool LeNumeroCaixa(QLineEdit* caixa, double* valor);
// The same read, saying nothing: false when the box holds no number.
bool LeNumeroMostrado(QLineEdit* caixa, double* valor);
// Shows `texto` for `valor`: while the box holds that text, reading it gives
// `valor` back whole (a value the user did not change is not cut to the
// decimals the box shows).
void MostraNumeroCaixa(QLineEdit* caixa, const QString& texto, double valor);
// The same for a box that holds a whole number (see ConverteInteiro).
bool LeInteiroCaixa(QLineEdit* caixa, int* valor);
// Says that a typed text is no number, once for one action.
void AvisaNumeroInvalido();
// Says it of a box: the message, then the focus back in the box with its text selected.
void RecusaCaixa(QLineEdit* caixa);
// Says, once when a grid's paste or clear ends, how many of its cells took no
// number: "1 célula não foi colada: Este não é um número válido!".
void AvisaCelulasRecusadas(int n, GridBatch tipo);
// At most `maximo` characters typed or pasted into a number box: an edit that
// would pass the limit is refused whole, never cut (a paste cut short could
// read as another number), and a longer text the program sets stays whole.
void LimitaCaixa(QLineEdit* caixa, int maximo);
// Refuses the user's edit of a property item that is no number: says so,
// shows the value the item held before and selects it again.
void RecusaItem(PropertyGridItem* item);
