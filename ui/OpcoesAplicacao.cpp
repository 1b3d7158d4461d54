/*
 * Packs a rectangle into the 16-byte little-endian form the settings keep and reads it back. Picks
 * the per-report-type options block by file-type code. Opens the one INI settings object, picks
 * the default unit from the locale, and compares two paths by device and inode.
 */
#include "OpcoesAplicacao.h"

#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QString>
#include <QtEndian>
#include <sys/stat.h>

QByteArray Retangulo::Bytes() const {
  // Each field takes four little-endian bytes at offsets 0, 4, 8 and 12, whatever the host order;
  // for example, left = 1 stores 01 00 00 00 at offset 0.
  QByteArray b(16, '\0');
  auto* p = reinterpret_cast<uchar*>(b.data());
  qToLittleEndian<int32_t>(left, p);
  qToLittleEndian<int32_t>(top, p + 4);
  qToLittleEndian<int32_t>(right, p + 8);
  qToLittleEndian<int32_t>(bottom, p + 12);
  return b;
}

Retangulo Retangulo::DeBytes(const QByteArray& b, const Retangulo& padrao) {
  // Any other length, including an empty value or a truncated one, gives `padrao` instead of
  // reading partial fields.
  if (b.size() != 16) return padrao;
  const auto* p = reinterpret_cast<const uchar*>(b.constData());
  return Retangulo{qFromLittleEndian<int32_t>(p), qFromLittleEndian<int32_t>(p + 4),
                   qFromLittleEndian<int32_t>(p + 8), qFromLittleEndian<int32_t>(p + 12)};
}

OpcoesTipoRelatorio& OpcoesAplicacao::DoTipo(int tipo) {
  static OpcoesTipoRelatorio padrao;
  switch (tipo) {
    case 4: case 5: return word6;
    case 6: return write;
    case 7: return rtf;
    case 8: case 9: return texto;
    // The scratch block is reset to wrap 0 on every call, so edits made through the returned
    // reference for one unlisted type do not carry over to the next call.
    default: padrao = OpcoesTipoRelatorio{0}; return padrao;  // the other types' block is never stored
  }
}

QSettings* ConfiguracoesPrograma() {
  // Created on the first call and never deleted, so every caller shares this one object for the
  // whole run.
  static QSettings* s = new QSettings(QSettings::IniFormat, QSettings::UserScope,
                                      QStringLiteral("Tarsolin"), QStringLiteral("Tarsolin"));
  return s;
}

int UnidadePadrao() {
  return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? 0 : 1;
}

bool MesmoArquivo(const QString& a, const QString& b) {
  // stat follows symbolic links, so a link and its target give the same device and inode.
  struct stat sa, sb;
  if (::stat(QFile::encodeName(a).constData(), &sa) != 0 || ::stat(QFile::encodeName(b).constData(), &sb) != 0)
    return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}
