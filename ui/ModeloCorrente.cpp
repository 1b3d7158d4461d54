/*
 * The current model pointer; it is shared globally and does not own the document.
 */
#include "ModeloCorrente.h"

CTarsolinDoc* ModeloCorrente = nullptr;
