// The report's rich text: what the writer puts down the reader gives back.
#include "report/FormatoParagrafo.h"
#include "report/Rtf.h"
#include "tests/support/MemoriaProcesso.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

QTextCharFormat Formato(const QString& fonte, double pontos) {
  QTextCharFormat f;
  f.setFontFamilies({fonte});
  f.setFontPointSize(pontos);
  return f;
}

// The format of the first character of `texto` in the document.
QTextCharFormat FormatoDe(const QTextDocument& d, const QString& texto) {
  const QTextCursor c = d.find(texto);
  EXPECT_FALSE(c.isNull()) << texto.toStdString();
  QTextCursor um(const_cast<QTextDocument*>(&d));
  um.setPosition(c.selectionStart() + 1);
  return um.charFormat();
}

TEST(Rtf, RoundTripOfCharacterAndParagraphFormats) {
  QTextDocument d;
  QTextCursor c(&d);
  QTextCharFormat arial = Formato(QStringLiteral("Arial"), 10);
  QTextCharFormat negrito = arial;
  negrito.setFontWeight(QFont::Bold);
  QTextCharFormat italico = arial;
  italico.setFontItalic(true);
  QTextCharFormat sublinhado = arial;
  sublinhado.setFontUnderline(true);
  QTextCharFormat courier = Formato(QStringLiteral("Courier New"), 12);
  courier.setForeground(QColor(255, 0, 0));
  c.insertText(QStringLiteral("negrito "), negrito);
  c.insertText(QStringLiteral("itálico "), italico);
  c.insertText(QStringLiteral("sublinhado "), sublinhado);
  c.insertText(QStringLiteral("vermelho"), courier);
  FormatoParagrafo centro;
  centro.mascara = FormatoParagrafo::Alinhamento;
  centro.alinhamento = Qt::AlignHCenter;
  AplicaFormatoParagrafo(c, centro);

  c.insertBlock();
  c.insertText(QStringLiteral("recuo\tcom\ttabs {chaves} \\ ção σ"), arial);
  FormatoParagrafo recuo;
  recuo.mascara = FormatoParagrafo::Tudo & ~FormatoParagrafo::Numeracao;
  recuo.alinhamento = Qt::AlignLeft;
  recuo.inicio = 360;        // \li720 \fi-360: the first line at 360, the others at 720
  recuo.deslocamento = 360;
  recuo.tabs = {283, 2834};
  AplicaFormatoParagrafo(c, recuo);

  c.insertBlock();
  c.insertText(QStringLiteral("primeiro marcador"), arial);
  FormatoParagrafo marcador;
  marcador.mascara = FormatoParagrafo::Numeracao | FormatoParagrafo::Tabulacoes;
  marcador.marcador = true;
  AplicaFormatoParagrafo(c, marcador);
  c.insertBlock();
  c.insertText(QStringLiteral("segundo marcador"), arial);

  const QByteArray rtf = rtf::Escreve(d);
  EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
  EXPECT_TRUE(rtf.contains("\\li720\\fi-360\\tx283\\tx2834")) << rtf.constData();
  EXPECT_TRUE(rtf.contains("\\'e7\\'e3o")) << rtf.constData();   // Windows-1252
  EXPECT_TRUE(rtf.contains("\\u963?")) << rtf.constData();       // beyond it
  EXPECT_TRUE(rtf.contains("\\{chaves\\} \\\\")) << rtf.constData();

  QTextDocument lido;
  ASSERT_TRUE(rtf::Le(rtf, lido));
  ASSERT_EQ(lido.blockCount(), 4);
  EXPECT_EQ(lido.toPlainText().toStdString(), d.toPlainText().toStdString());
  EXPECT_EQ(FormatoDe(lido, QStringLiteral("negrito")).fontWeight(), QFont::Bold);
  EXPECT_FALSE(FormatoDe(lido, QStringLiteral("negrito")).fontItalic());
  EXPECT_TRUE(FormatoDe(lido, QStringLiteral("itálico")).fontItalic());
  EXPECT_TRUE(FormatoDe(lido, QStringLiteral("sublinhado")).fontUnderline());
  const QTextCharFormat vermelho = FormatoDe(lido, QStringLiteral("vermelho"));
  EXPECT_EQ(vermelho.fontFamilies().toStringList().value(0), QStringLiteral("Courier New"));
  EXPECT_EQ(vermelho.fontPointSize(), 12);
  EXPECT_EQ(vermelho.foreground().color(), QColor(255, 0, 0));
  EXPECT_EQ(FormatoDe(lido, QStringLiteral("negrito")).fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
  EXPECT_FALSE(FormatoDe(lido, QStringLiteral("recuo")).foreground().style() != Qt::NoBrush);

  const FormatoParagrafo p0 = FormatoDoBloco(lido.findBlockByNumber(0));
  EXPECT_EQ(p0.alinhamento, Qt::AlignHCenter);
  const FormatoParagrafo p1 = FormatoDoBloco(lido.findBlockByNumber(1));
  EXPECT_EQ(p1.inicio, 360);
  EXPECT_EQ(p1.deslocamento, 360);
  EXPECT_EQ(p1.tabs, (std::vector<int>{283, 2834}));
  EXPECT_FALSE(p1.marcador);
  EXPECT_TRUE(FormatoDoBloco(lido.findBlockByNumber(2)).marcador);
  EXPECT_TRUE(FormatoDoBloco(lido.findBlockByNumber(3)).marcador);
  EXPECT_EQ(lido.findBlockByNumber(2).textList(), lido.findBlockByNumber(3).textList());
  // Written again, the same bytes.
  EXPECT_EQ(rtf::Escreve(lido).toStdString(), rtf.toStdString());
}

TEST(Rtf, ReaderSkipsUnknownGroupsAndRefusesOtherBytes) {
  QTextDocument d;
  EXPECT_FALSE(rtf::Le("texto simples", d));
  ASSERT_TRUE(rtf::Le("{\\rtf1\\ansi{\\info{\\title x}}{\\*\\generator y;}{\\stylesheet{\\s0 Normal;}}"
                      "\\pard\\plain A\\par B\\line C\\u8364?\\par}", d));
  ASSERT_EQ(d.blockCount(), 2);
  EXPECT_EQ(d.firstBlock().text(), QStringLiteral("A"));
  EXPECT_EQ(d.lastBlock().text(), QStringLiteral("B") + QChar(QChar::LineSeparator) + QStringLiteral("C€"));
}

// Damaged or hostile files open as the text they hold: escapes cut short keep
// their braces, binary runs are not read as the file's, numbers past any
// range are brought back to the largest the editor takes.
TEST(Rtf, DamagedFilesOpenAsTheTextTheyHold) {
  struct Caso {
    const char* nome;
    QByteArray rtf;
    QString texto;
    std::optional<bool> negritoNoFim;  // the last character's weight, where it tells
  };
  const Caso casos[] = {
      {"hex cortado por chave", "{\\rtf1\\ansi{\\*\\x a\\'4}b\\par}", QStringLiteral("b"), {}},
      {"hex cortado no fim", "{\\rtf1\\ansi texto \\'e", QStringLiteral("texto "), {}},
      {"hex vazio", "{\\rtf1\\ansi a\\'zzb\\par}", QStringLiteral("azzb"), {}},
      {"substituto cortado", "{\\rtf1\\ansi\\uc1{\\b\\u8364\\'4}b\\par}", QStringLiteral("€b"), false},
      {"binario com chaves", "{\\rtf1\\ansi antes{\\pict\\bin5 a}b\\c} depois\\par}", QStringLiteral("antes depois"), {}},
      {"binario cortado", "{\\rtf1\\ansi texto{\\pict\\bin999999 abc", QStringLiteral("texto"), {}},
      {"binario negativo", "{\\rtf1\\ansi{\\pict\\bin-5 ab}texto\\par}", QStringLiteral("texto"), {}},
      {"pagina de codigo desconhecida",
       "{\\rtf1\\ansi\\ansicpg4242{\\fonttbl{\\f0\\fcharset222\\cpg4242 X;}}\\f0 c\\'f3digo\\par}",
       QStringLiteral("código"), {}},
      {"chaves desbalanceadas", "{\\rtf1\\ansi}}}}texto{{\\par", QStringLiteral("texto"), {}},
  };
  for (const Caso& k : casos) {
    QTextDocument d;
    ASSERT_TRUE(rtf::Le(k.rtf, d)) << k.nome;
    EXPECT_EQ(d.toPlainText().toStdString(), k.texto.toStdString()) << k.nome;
    if (k.negritoNoFim) {
      QTextCursor c(&d);
      c.movePosition(QTextCursor::End);
      EXPECT_EQ(c.charFormat().fontWeight() == QFont::Bold, *k.negritoNoFim) << k.nome;
    }
  }

  // Font numbers, sizes, indents and colours past any range.
  QTextDocument d;
  ASSERT_TRUE(rtf::Le("{\\rtf1\\ansi{\\fonttbl{\\f2000000000 Grande;}}{\\colortbl;\\red300\\green-4\\blue99999;}"
                      "\\pard\\li-99999999999\\fi99999999999\\ri4000000000\\tx77777777777"
                      "\\f2000000000\\fs99999999999\\cf1 texto\\par}",
                      d));
  EXPECT_EQ(d.toPlainText(), QStringLiteral("texto"));
  const QTextCharFormat f = FormatoDe(d, QStringLiteral("texto"));
  EXPECT_EQ(f.fontFamilies().toStringList().value(0), QStringLiteral("Grande"));
  EXPECT_EQ(f.fontPointSize(), 1638);
  EXPECT_EQ(f.foreground().color(), QColor(255, 0, 255));
  const FormatoParagrafo p = FormatoDoBloco(d.firstBlock());
  EXPECT_EQ(p.inicio, 0);  // 22 inches back and 22 inches in
  EXPECT_EQ(p.deslocamento, -31680);
  EXPECT_EQ(p.direito, 31680);
  EXPECT_EQ(p.tabs, std::vector<int>{31680});
  // The first line's indent is the two added: at the ends of int they would wrap.
  ASSERT_TRUE(rtf::Le("{\\rtf1\\ansi\\pard\\li2147483647\\fi2147483647 x\\par}", d));
  EXPECT_EQ(FormatoDoBloco(d.firstBlock()).inicio, 63360);
  EXPECT_EQ(FormatoDoBloco(d.firstBlock()).deslocamento, -31680);
}

// Paragraphs of a megabyte, of one format or of many, read whole in time in
// proportion to their length: text goes into the document a run of one
// format at a time, in one edit laid out once, where a character at a time,
// each laying the paragraph out again, took minutes for 80 KB. The document
// is laid out as the editor's is. The bound leaves room for a slow machine
// and the sanitizers; a character at a time would take hours.
TEST(Rtf, ParagraphOfAMegabyteReadsWholeInSeconds) {
  struct Caso {
    const char* nome;
    int trecho;  // characters of each format in turn, 0 for one format throughout
  };
  const Caso casos[] = {{"um formato", 0}, {"negrito a cada 64 KB", 65536}, {"negrito a cada 100 caracteres", 100}};
  const int n = 1 << 20;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    QString texto;
    QByteArray rtf = "{\\rtf1\\ansi ";
    for (int i = 0; i < n; ++i) {
      if (c.trecho > 0 && i % c.trecho == 0) rtf += (i / c.trecho) % 2 ? "\\b " : "\\b0 ";
      const char letra = i % 7 == 6 ? ' ' : char('a' + i % 26);
      texto += QLatin1Char(letra);
      rtf += letra;
    }
    rtf += "\\par}";
    QTextDocument d;
    d.documentLayout();
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(rtf::Le(rtf, d));
    const double segundos = t.nsecsElapsed() / 1e9;
    RecordProperty(std::string("segundos, ") + c.nome, std::to_string(segundos));
    EXPECT_EQ(d.blockCount(), 1);
    EXPECT_TRUE(d.toPlainText() == texto) << d.toPlainText().size() << " characters read of " << n;
    // Each run keeps its format, the odd ones bold: every piece of text of
    // one format lies within one run, and is bold just when that run is.
    int erradas = 0;
    for (auto it = d.firstBlock().begin(); c.trecho > 0 && !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      const int k = f.position() / c.trecho;
      erradas += (f.position() + f.length() - 1) / c.trecho != k ||
                 (f.charFormat().fontWeight() == QFont::Bold) != (k % 2 == 1);
    }
    EXPECT_EQ(erradas, 0) << "pieces of text in the wrong format";
    EXPECT_LT(segundos, 60.0);
  }
}

// Groups nested a million deep cost no memory per group: past a depth the
// reader skips them whole and reads on after them.
TEST(Rtf, DeepNestingIsSkippedInBoundedMemory) {
  const int n = 1000000;
  const QByteArray rtf = "{\\rtf1\\ansi antes " + QByteArray(n, '{') + "fundo" + QByteArray(n, '}') + " depois\\par}";
  QTextDocument d;
  ZeraPico();
  const double antes = MemoriaMB("VmHWM");
  ASSERT_TRUE(rtf::Le(rtf, d));
  const double pico = MemoriaMB("VmHWM") - antes;
  EXPECT_EQ(d.toPlainText(), QStringLiteral("antes  depois"));
  EXPECT_LT(pico, 8.0) << "MB";
}

}  // namespace
