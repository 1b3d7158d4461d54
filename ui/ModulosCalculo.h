#pragma once
#include "ui/Comandos.h"
// The calculation and data libraries as the windows name them: their file
// names in the program folder, the ordinals of their exports and the commands
// posted around a call, and the locked check every calculation makes first.
#include <QString>

struct CabecalhoModelo;

namespace drivers {

// File names of the libraries; tests point them at stand-ins.
struct NomesModulos {
  QString ostrimo = QStringLiteral("Ostrimo.so");
  QString quenvik = QStringLiteral("Quenvik.so");
  QString palvedo = QStringLiteral("Palvedo.so");
  QString mirsalto = QStringLiteral("Mirsalto.so");
};
NomesModulos& Modulos();

// Commands posted between windows.
enum : int {
  CmdAbreEscolhaEquacao = ID_ESCOLHA_EQUACAO,
  CmdAtualizaPaineis = ID_ATUALIZA_RESULTADOS,
};

// Ordinals of the exports.
enum : int {
  OrdCalcula = 2,  // Dirigido (1) is called by the document after a conversion
  OrdWalds = 1, OrdMoranI = 2, OrdSar = 3, OrdSem = 4,
  OrdExcluiVariavel = 1, OrdIncluiVariavel = 2, OrdOperaDado = 3, OrdOperaVariavel = 4,
};

// The locked check: the model is protected and not unlocked for this run.
bool Bloqueado(const CabecalhoModelo& cab);

}  // namespace drivers
