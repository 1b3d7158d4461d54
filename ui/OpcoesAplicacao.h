#pragma once
// The process-wide options the settings keep (section "Options"), the
// program's settings file and the default measurement unit.
#include <QByteArray>
#include <cstdint>

class QSettings;
class QString;

// A Windows RECT as the options store it: 16 bytes, left, top, right, bottom.
struct Retangulo {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  int Largura() const { return right - left; }
  int Altura() const { return bottom - top; }
  bool operator==(const Retangulo&) const = default;
  QByteArray Bytes() const;
  static Retangulo DeBytes(const QByteArray& b, const Retangulo& padrao);
};

// Options of one report type ("Text", "RTF", "Word6", "Write").
struct OpcoesTipoRelatorio {
  int wrap = 1;  // word-wrap mode: 0 none, 1 to the window, 2 to the ruler
};

struct OpcoesAplicacao {
  int WordSel = 1;
  int Units = 1;
  int Maximized = 0;
  Retangulo FrameRect;
  Retangulo PageMargin{1700, 1440, 1700, 1440};
  OpcoesTipoRelatorio texto{0}, rtf{1}, word6{2}, write{2};

  // The block of report type `tipo` (the file-type codes); the types with no
  // stored block share a scratch block of their defaults.
  OpcoesTipoRelatorio& DoTipo(int tipo);
};

// The program's settings (INI form).
QSettings* ConfiguracoesPrograma();
// 0 (inches) where the locale measures in inches, else 1 (cm).
int UnidadePadrao();
// Two paths name one file when they reach the same device and inode (a link,
// another spelling); false when either cannot be reached.
bool MesmoArquivo(const QString& a, const QString& b);
