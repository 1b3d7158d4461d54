// What the README tells a newcomer and what the guide tells the user agree:
// the README's list of what the system does not do is the guide's page
// "Limites desta versão", item for item; the programs it names are those the
// build makes; the spatial page starts with what a first spatial fit needs.
#include "Ajuda.h"

#include "platform/TabelaTextos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QString Le(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString Leiame() { return Le(QStringLiteral(TARSOLIN_SOURCE_DIR "/README.md")); }

// HTML as the reader sees it: no tags, entities resolved, single spaces.
QString SemMarcas(QString html) {
  html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
  html.replace(QStringLiteral("&gt;"), QStringLiteral(">"))
      .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
      .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
  return html.simplified();
}

// The items of the README's "What the system does not do", in single spaces:
// a "- " line and the indented lines that continue it.
QStringList ItensDoLeiame() {
  const QString texto = Leiame();
  const qsizetype inicio = texto.indexOf(QStringLiteral("\n## What the system does not do\n"));
  if (inicio < 0) return {};
  const qsizetype fim = texto.indexOf(QStringLiteral("\n#"), inicio + 1);
  QStringList itens;
  bool continua = false;
  for (const QString& linha : texto.mid(inicio, fim < 0 ? -1 : fim - inicio).split(QLatin1Char('\n'))) {
    if (linha.startsWith(QStringLiteral("- "))) {
      itens << linha.mid(2);
      continua = true;
    } else if (continua && linha.startsWith(QStringLiteral("  "))) {
      itens.last() += QLatin1Char(' ') + linha;
    } else {
      continua = false;
    }
  }
  for (QString& i : itens) i = i.simplified();
  return itens;
}

QString PaginaDoGuia(const char* nome) { return Le(QDir(ajuda::PastaGuia()).filePath(QString::fromLatin1(nome))); }

QStringList ItensDoGuia() {
  static const QRegularExpression item(QStringLiteral("<li>(.*?)</li>"), QRegularExpression::DotMatchesEverythingOption);
  QStringList itens;
  for (auto it = item.globalMatch(PaginaDoGuia("limites.html")); it.hasNext();) itens << SemMarcas(it.next().captured(1));
  return itens;
}

// How many of `itens` hold every phrase of `frases`.
int Com(const QStringList& itens, const QStringList& frases) {
  int n = 0;
  for (const QString& i : itens) {
    bool todas = true;
    for (const QString& f : frases) todas = todas && i.contains(f);
    n += todas ? 1 : 0;
  }
  return n;
}

TEST(Leiame, OsLimitesSaoOsDoGuiaItemPorItem) {
  // Each limit by the phrases that carry it, in the README's English and the guide's Portuguese.
  struct Limite { QStringList leiame, guia; };
  const Limite limites[] = {
      {{"variogram"}, {"variograma"}},
      {{"W grid", "rebuilds W"}, {"grade da matriz W", "reconstrói a matriz W"}},
      {{"not encryption", "erases the stored password"}, {"não uma criptografia", "apaga a senha guardada"}},
      {{"\"Lista de Dados\"", "starts hidden", "context menu"}, {"\"Lista de Dados\"", "começa escondido", "menu de contexto"}},
      {{"3D switch", "marks are visible", "cannot be rotated"}, {"opção 3D", "marcas visíveis", "não pode ser girado"}},
      {{"60 variables", "64,000 records", "100 equations"}, {"60 variáveis", "64.000 dados", "100 equações"}},
      {{"10,000 considered records", "2.4 GB", "600 MB"}, {"10.000 dados considerados", "2,4 GB", "600 MB"}},
      {{"−0,99 … 0,99"}, {"−0,99 e 0,99"}},
      {{"Kolmar", "Zelvar", "30 variables", "99 equations"}, {"Kolmar", "Zelvar", "30 variáveis", "99 equações"}},
      {{"Word 6", "OLE", "RTF"}, {"Word 6", "incorporados", "RTF"}},
      {{"paragraph and tab dialogs"}, {"diálogos de parágrafo e de tabulações"}},
      {{"read-only snapshot", "own connection dialog", "cache size", "priority", "greyed"},
       {"somente leitura", "próprio diálogo de conexão", "tamanho do cache", "prioridade", "em cinza"}},
  };
  const QStringList leiame = ItensDoLeiame();
  const QStringList guia = ItensDoGuia();
  EXPECT_EQ(leiame.size(), qsizetype(std::size(limites)));
  EXPECT_EQ(guia.size(), leiame.size()) << "README:\n" << leiame.join('\n').toStdString() << "\nguide:\n"
                                        << guia.join('\n').toStdString();
  for (const Limite& l : limites) {
    EXPECT_EQ(Com(leiame, l.leiame), 1) << "README: " << l.leiame.join(" + ").toStdString();
    EXPECT_EQ(Com(guia, l.guia), 1) << "guide: " << l.guia.join(" + ").toStdString();
  }
  // The page says what it says in its items: no paragraph beside its link back to the contents.
  static const QRegularExpression paragrafo(QStringLiteral("<p[ >]"));
  EXPECT_EQ(PaginaDoGuia("limites.html").count(paragrafo), 1);
  // And the README points to it by its title.
  EXPECT_TRUE(Leiame().contains(QStringLiteral("\"Limites desta versão\"")));
}

TEST(Leiame, NomeiaOsProgramasQueACompilacaoFaz) {
  const QString leiame = Leiame().simplified();
  for (const char* programa : {"tarsolin", "brenk"}) {
    const QString nome = QString::fromLatin1(programa);
    EXPECT_TRUE(leiame.contains(QStringLiteral("`build/bin/%1`").arg(nome))) << programa;
    EXPECT_TRUE(QFileInfo(QCoreApplication::applicationDirPath() + QLatin1Char('/') + nome).isExecutable()) << programa;
  }
  // The copy of the sample scripts/run opens, and how to get a fresh one.
  EXPECT_TRUE(leiame.contains(QStringLiteral("delete `build/exemplos/baltimore.tsn`")));
  EXPECT_TRUE(Le(QStringLiteral(TARSOLIN_SOURCE_DIR "/scripts/run")).contains(QStringLiteral("$build/exemplos/baltimore.tsn")));
}

TEST(Leiame, PaginaEspacialComecaPeloCalculoDeW) {
  // What the page says before its first section: the refusal a fit without W
  // meets, and the button that computes W, as the program writes them.
  const QString pagina = PaginaDoGuia("espacial.html");
  const qsizetype titulo = pagina.indexOf(QStringLiteral("</h1>"));
  ASSERT_GE(titulo, 0);
  const QString inicio = SemMarcas(pagina.mid(titulo, pagina.indexOf(QStringLiteral("<h2"), titulo) - titulo));
  const QString vazia = plat::Texto(3035);
  ASSERT_FALSE(vazia.isEmpty());
  EXPECT_TRUE(inicio.contains(vazia)) << inicio.toStdString();
  EXPECT_TRUE(inicio.contains(QStringLiteral("\"Calcular distâncias (W)\""))) << inicio.toStdString();
  EXPECT_TRUE(inicio.contains(QStringLiteral("Modelo > Calcular RE"))) << inicio.toStdString();
}

}  // namespace
