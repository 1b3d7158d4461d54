// Fuzz target over the rich-text reader: damaged or hostile files (groups
// nested without end, numbers past any range, escapes cut off, binary runs,
// code pages it does not know). What must hold for any input: nothing
// crashes, reads out of bounds or overflows (the sanitizers watch), time and
// memory stay bounded (libFuzzer's limits), bytes that are not rich text
// leave the document as it was, and what was read lays out, is written and
// is read back.
#include "AlvoRtf.h"

#include "report/Rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QTextDocument>

#include <cmath>

namespace fuzz {

namespace {

// The fonts the document lays out with need a GUI application; the replay
// test runs without one. It stays to the process's end: destroyed among the
// exit handlers, after Qt's own globals, it would crash.
void Aplicacao() {
  if (QCoreApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char nome[] = "fuzz_rtf";
  static char* argv[] = {nome, nullptr};
  new QGuiApplication(argc, argv);
}

}  // namespace

std::string VerificaRtf(const uint8_t* dados, std::size_t tamanho) {
  Aplicacao();
  const QByteArray bytes(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
  const QString antes = QStringLiteral("o texto de antes");
  QTextDocument doc;
  doc.setPlainText(antes);
  QStringList perdas;
  const bool lido = rtf::Le(bytes, doc, &perdas);
  if (lido != bytes.startsWith("{\\rtf")) return "the reader's answer does not follow the file's first bytes";
  if (!lido) return doc.toPlainText() == antes ? std::string() : "a refused file changed the document";

  // Laid out at a page's width, as the editor shows it.
  doc.setTextWidth(600);
  const QSizeF tamanhoDoc = doc.documentLayout()->documentSize();
  if (!std::isfinite(tamanhoDoc.width()) || !std::isfinite(tamanhoDoc.height()))
    return "the document read does not lay out";

  // What was read is written and read again.
  const QByteArray escrito = rtf::Escreve(doc);
  QTextDocument deNovo;
  if (!rtf::Le(escrito, deNovo)) return "the reader refuses what the writer wrote";
  // The font cache lets go of the faces laid out on its timer, as the
  // editor's event loop runs it; without it every font met would stay.
  QCoreApplication::processEvents();
  return {};
}

}  // namespace fuzz
