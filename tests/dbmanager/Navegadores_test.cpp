// The object browsers' report list (rows from "|" texts, cut cells, the sort
// by a heading, the selection drawn across the row), the procedures browser
// and the provider properties dump, on SQLite and on a PostgreSQL server.
#include "JanelaTeste.h"

#include "dbmanager/CListCtrlEx.h"
#include "dbmanager/CProviderPropsDlg.h"
#include "dbmanager/ModeloGrade.h"
#include "dbmanager/CResultView.h"
#include "platform/Mensagem.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QTreeWidget>

using namespace brenk;

namespace {

// Gathers one row's cell texts up to the item's own column count, so a row given fewer cells than
// the list has headings yields a shorter list, as the cases below expect.
QStringList Celulas(const QTreeWidgetItem* item) {
  QStringList l;
  for (int c = 0; c < item->columnCount(); ++c) l << item->text(c);
  return l;
}

// One column's texts down the top-level rows in their shown order, which is how the sort tests
// read the result of a sort.
QStringList Coluna(const QTreeWidget* lista, int coluna) {
  QStringList l;
  for (int i = 0; i < lista->topLevelItemCount(); ++i) l << lista->topLevelItem(i)->text(coluna);
  return l;
}

// The dump file against its fixture: CR LF after every line, and the lines
// equal, except that a fixture line ending in "*" takes any rest (values that
// differ between machines: versions, paths, time zones).
void ComparaComModelo(const QString& caminho, const QString& modelo) {
  // The fixture comes from the source tree's data folder, so TARSOLIN_SOURCE_DIR must be defined
  // when building; `caminho` is the full path of the written dump.
  QFile f(caminho), m(QStringLiteral(TARSOLIN_SOURCE_DIR "/tests/dbmanager/data/") + modelo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
  ASSERT_TRUE(m.open(QIODevice::ReadOnly)) << modelo.toStdString();
  const QByteArray bytes = f.readAll();
  // The last line must end in CR LF too, so splitting on '\n' leaves one empty tail piece, which
  // the next lines drop: "a\r\nb\r\n" gives "a\r", "b\r", "".
  ASSERT_TRUE(bytes.endsWith("\r\n"));
  QList<QByteArray> linhas = bytes.split('\n');
  linhas.removeLast();
  QList<QByteArray> esperadas = m.readAll().split('\n');
  // The fixture may end with or without a newline; only an empty last piece is dropped, and its
  // lines are compared without any '\r'.
  if (!esperadas.isEmpty() && esperadas.last().isEmpty()) esperadas.removeLast();
  // An ASSERT failing here returns from this helper only; the calling test goes on.
  ASSERT_EQ(linhas.size(), esperadas.size());
  for (qsizetype i = 0; i < linhas.size(); ++i) {
    // After the split each dump line still holds its '\r', which chopped(1) then removes before
    // comparing.
    ASSERT_TRUE(linhas[i].endsWith('\r')) << "linha " << i + 1;
    const QByteArray l = linhas[i].chopped(1);
    const QByteArray& e = esperadas[i];
    // A fixture line "Version: *" accepts any dump line that starts with "Version: ".
    if (e.endsWith('*')) EXPECT_TRUE(l.startsWith(e.chopped(1))) << "linha " << i + 1 << ": " << l.toStdString();
    else EXPECT_EQ(l.toStdString(), e.toStdString()) << "linha " << i + 1;
  }
}

// Records the file the dump would open.
struct AbridorTeste {
  // Every path handed to the opener, in order, including those for which it answered false.
  QStringList abertos;
  // The opener's answer; false makes the dump report "Error dumping provider properties." although
  // the file was already written and recorded.
  bool resposta = true;
  CProviderPropsDlg::Abridor anterior;
  AbridorTeste() {
    // The lambda captures `this`, so this object must outlive every dump run in the test; the
    // destructor puts the saved opener back.
    anterior = CProviderPropsDlg::DefineAbridor([this](const QString& c) {
      abertos << c;
      return resposta;
    });
  }
  ~AbridorTeste() { CProviderPropsDlg::DefineAbridor(anterior); }
};

// TMPDIR for one test: a folder whose path holds a blank.
struct PastaTemporaria {
  QTemporaryDir raiz;
  QString pasta, anterior;
  PastaTemporaria() {
    // The blank in the folder checks that the dump keeps the folder path as it is, while blanks
    // are replaced only in the file name.
    pasta = raiz.filePath(QStringLiteral("pasta com espaço"));
    QDir().mkpath(pasta);
    // qEnvironmentVariable gives an empty text both when TMPDIR is unset and when it is empty, and
    // in both cases the destructor unsets it.
    anterior = qEnvironmentVariable("TMPDIR");
    qputenv("TMPDIR", pasta.toUtf8());
  }
  ~PastaTemporaria() {
    if (anterior.isEmpty()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", anterior.toUtf8());
  }
};

}  // namespace

// InsereLinhaLista(list, text, image, row) makes one cell per piece ended by "|", drops what
// follows the last "|", and returns the new row's index, or -1 with no row when there is no "|".
TEST(ListaEx, LinhaDeTextoSeparado) {
  CListCtrlEx lista;
  lista.setHeaderLabels({"A", "B", "C"});
  struct Caso {
    const char* texto;
    int indice;
    QStringList celulas;
  } casos[] = {
      {"sem barra", -1, {}},
      {"um|dois", 0, {"um"}},              // no "|" after the second cell
      {"um|dois|", 0, {"um", "dois"}},
      {"um|dois|tres", 0, {"um", "dois"}},  // text after the last "|" goes
      {"||", 0, {"", ""}},
  };
  // Clearing before each case keeps the new row at index 0.
  for (const Caso& c : casos) {
    lista.clear();
    EXPECT_EQ(InsereLinhaLista(&lista, QString::fromUtf8(c.texto), -1, 0), c.indice) << c.texto;
    if (c.indice < 0) {
      EXPECT_EQ(lista.topLevelItemCount(), 0) << c.texto;
      continue;
    }
    ASSERT_EQ(lista.topLevelItemCount(), 1) << c.texto;
    EXPECT_EQ(Celulas(lista.topLevelItem(0)), c.celulas) << c.texto;
    EXPECT_EQ(CListCtrlEx::ImagemLinha(lista.topLevelItem(0)), -1);
  }
  // At the given row, with its image.
  lista.clear();
  // "a" at row 0 and "c" at row 1; inserting "b" at row 1 with image 3 pushes "c" down to row 2.
  InsereLinhaLista(&lista, "a|", -1, 0);
  InsereLinhaLista(&lista, "c|", -1, 1);
  EXPECT_EQ(InsereLinhaLista(&lista, "b|", 3, 1), 1);
  EXPECT_EQ(Coluna(&lista, 0), (QStringList{"a", "b", "c"}));
  EXPECT_EQ(CListCtrlEx::ImagemLinha(lista.topLevelItem(1)), 3);
}

// AbreviaTexto(metrics, text, width, margin) keeps the longest prefix whose width plus "..." plus
// the margin fits within `width`.
TEST(ListaEx, TextoCortadoComTresPontos) {
  const QFontMetrics fm(QApplication::font());
  const QString texto = QStringLiteral("Jardim Botânico do Centro");
  const int inteira = fm.horizontalAdvance(texto);
  // A width exactly equal to the text plus the 12 margin still counts as fitting, so the text
  // comes back whole.
  EXPECT_EQ(CListCtrlEx::AbreviaTexto(fm, texto, inteira + 12, 12), texto);
  EXPECT_EQ(CListCtrlEx::AbreviaTexto(fm, QString(), 0, 12), QString());
  const int largura = inteira / 2;
  // Half the text's width forces a cut, checked below from both sides: the result fits, and one
  // more character would not.
  const QString cortado = CListCtrlEx::AbreviaTexto(fm, texto, largura, 12);
  ASSERT_TRUE(cortado.endsWith("...")) << cortado.toStdString();
  EXPECT_TRUE(texto.startsWith(cortado.chopped(3)));
  EXPECT_LE(fm.horizontalAdvance(cortado) + 12, largura);
  // One more character would not have fitted.
  const QString maior = texto.left(cortado.size() - 3 + 1) + QStringLiteral("...");
  EXPECT_GT(fm.horizontalAdvance(maior) + 12, largura);
  // Not even the first character fits: it stays, with the dots.
  EXPECT_EQ(CListCtrlEx::AbreviaTexto(fm, texto, 3, 12), QStringLiteral("J..."));
}

// Three rows whose second column holds two numbers and a text that is not a number.
TEST(ListaEx, OrdenaPorColunaEGuardaASelecao) {
  CListCtrlEx lista;
  lista.setHeaderLabels({"Name", "N"});
  for (const char* t : {"beta|10|", "Alfa|9|", "gama|x|"}) InsereLinhaLista(&lista, t, -1, lista.topLevelItemCount());
  // The third row is selected before sorting; the check after the block shows the selection stays
  // with the item, not with the row position.
  lista.topLevelItem(2)->setSelected(true);
  {
    // The third argument picks the comparison: false compares text, true reads numbers;
    // Ordena(true) sorts ascending.
    CListCtrlSorter texto(&lista, 0, false);
    texto.Ordena(true);
    EXPECT_EQ(Coluna(&lista, 0), (QStringList{"Alfa", "beta", "gama"}));  // letter case ignored
    texto.Ordena(false);
    EXPECT_EQ(Coluna(&lista, 0), (QStringList{"gama", "beta", "Alfa"}));
  }
  // The text sorter has been destroyed here, and the selection is still on "gama".
  EXPECT_EQ(lista.selectedItems().value(0)->text(0), "gama");
  CListCtrlSorter numeros(&lista, 1, true);
  numeros.Ordena(true);
  // "x" reads as 0, and 10 comes after 9 as a number, unlike a text sort.
  EXPECT_EQ(Coluna(&lista, 1), (QStringList{"x", "9", "10"}));  // unreadable counts 0
  numeros.Ordena(false);
  EXPECT_EQ(Coluna(&lista, 1), (QStringList{"10", "9", "x"}));
  // Numbers as the program shows them: the thousands dot, the decimal comma.
  InsereLinhaLista(&lista, "delta|1.234|", -1, lista.topLevelItemCount());
  InsereLinhaLista(&lista, "eps|-0,5|", -1, lista.topLevelItemCount());
  numeros.Ordena(true);
  // "1.234" reads as 1234 and "-0,5" as -0.5, giving -0.5 < 0 (x) < 9 < 10 < 1234.
  EXPECT_EQ(Coluna(&lista, 1), (QStringList{"-0,5", "x", "9", "10", "1.234"}));
}

TEST(ListaEx, SelecaoPintadaAteABordaSemFoco) {
  CListCtrlEx lista;
  lista.setHeaderLabels({"Name", "Schema"});
  lista.resize(400, 200);
  lista.setColumnWidth(0, 100);
  lista.setColumnWidth(1, 100);
  InsereLinhaLista(&lista, "um|a|", -1, 0);
  InsereLinhaLista(&lista, "dois|b|", -1, 1);
  lista.show();
  lista.topLevelItem(0)->setSelected(true);
  // With no focus, the selection must still be drawn in the Active highlight colour.
  ASSERT_FALSE(lista.hasFocus());
  const QColor destaque = lista.palette().color(QPalette::Active, QPalette::Highlight);
  const QRect r = lista.visualItemRect(lista.topLevelItem(0));
  // Each call grabs the viewport anew, so a change of the full-row setting is seen by the next
  // call; the pixel is taken at the middle of the first row's height.
  auto cor = [&](int x) { return lista.viewport()->grab().toImage().pixelColor(x, r.center().y()); };
  // Without full-row selection only the first cell's label shows it.
  EXPECT_EQ(cor(150), lista.palette().color(QPalette::Base));
  EXPECT_TRUE(lista.SetFullRowSelection(true));
  // SetFullRowSelection returns true only when the setting changes; asking again for the same
  // value returns false.
  EXPECT_FALSE(lista.SetFullRowSelection(true));
  // With it, past the last column to the list's right edge, focus or not.
  EXPECT_EQ(cor(150), destaque);
  // The columns end at 200 in a 400-wide list, so the row's highlight reaches into the empty space
  // after them.
  EXPECT_EQ(cor(lista.viewport()->width() - 2), destaque);
  const QRect r2 = lista.visualItemRect(lista.topLevelItem(1));
  // The unselected second row is not highlighted, even past the columns.
  EXPECT_NE(lista.viewport()->grab().toImage().pixelColor(350, r2.center().y()), destaque);
}

// LocalizaTexto(text, sought, start) gives the first index at or after `start` where `sought`
// matches in any letter case, or -1.
TEST(LocalizaTexto, IgnoraCaixa) {
  EXPECT_EQ(LocalizaTexto("exec SP_HELPTEXT x", "sp_helptext ", 0), 5);
  // Starting at 1 skips the "use" at 0; "use a; " is 7 characters, so the "USE" found is at 7.
  EXPECT_EQ(LocalizaTexto("use a; USE b", "use ", 1), 7);
  EXPECT_EQ(LocalizaTexto("abc", "d", 0), -1);
  // A start past the end of the text finds nothing.
  EXPECT_EQ(LocalizaTexto("abc", "a", 4), -1);
}

TEST(DumpPropriedades, TextosDeTipoAtributosECaminho) {
  // TextoTipoDado turns a data type code into its name and description; a code it does not know
  // comes back as the number with "= = Unrecognized Type".
  EXPECT_EQ(CProviderPropsDlg::TextoTipoDado(3), "(adInteger) A 4-byte signed integer");
  EXPECT_EQ(CProviderPropsDlg::TextoTipoDado(205), "(adLongVarBinary) A long binary value (Parameter object only)");
  EXPECT_EQ(CProviderPropsDlg::TextoTipoDado(999), "999 = = Unrecognized Type");
  struct { int atributos; const char* texto; } atributos[] = {
      {1536, "Read "}, {1024, "Write "}, {3, "Required "}, {2 | 512, "Optional "}, {0, ""}};
  // Each attribute combination maps to one word followed by a blank, and 0 gives an empty text.
  for (const auto& a : atributos) EXPECT_EQ(CProviderPropsDlg::TextoAtributos(a.atributos), a.texto) << a.atributos;
  // Blanks leave the file's name only; a provider without "." is used whole.
  EXPECT_EQ(CProviderPropsDlg::CaminhoDump("/tmp/pasta com espaço", "Microsoft.Jet.OLEDB.4.0", "MS JET"),
            "/tmp/pasta com espaço/[Microsoft_MS_JET].txt");
  // A folder ending in "/" gets no second slash, and a provider name without "." is kept whole
  // inside the brackets.
  EXPECT_EQ(CProviderPropsDlg::CaminhoDump("/tmp/", "QPSQL", "POSTGRESQL"), "/tmp/[QPSQL_POSTGRESQL].txt");
}

TEST_F(JanelaConsulta, ProcedimentosDeUmaFonteSemProcedimentos) {
  // Before any connection both browser commands are disabled.
  EXPECT_FALSE(frame_->Acao(ID_CONSULTAS)->isEnabled());  // no connection
  EXPECT_FALSE(frame_->Acao(ID_PROPRIEDADES)->isEnabled());
  CChildFrame* j = Abre();
  ASSERT_TRUE(j);
  // The enabled state is only refreshed by AtualizaComandos, so it is called after the connection
  // opens.
  frame_->AtualizaComandos();
  EXPECT_TRUE(frame_->Acao(ID_CONSULTAS)->isEnabled());
  EXPECT_EQ(frame_->Acao(ID_CONSULTAS)->shortcut(), QKeySequence(Qt::Key_F9));
  EXPECT_EQ(frame_->Acao(ID_PROPRIEDADES)->shortcut(), QKeySequence(Qt::Key_F10));
  bool visto = false;
  // In script mode (set in SetUp) the handler runs when the dialog with this id opens, in place of
  // a user.
  plat::RoteiroPara(QStringLiteral("dlg133"), [&](QDialog& d) {
    visto = true;
    EXPECT_EQ(d.windowTitle(), "Procedimentos");
    // Controls are found by object names that hold their numeric ids.
    auto* lista = d.findChild<CListCtrlEx*>(QStringLiteral("1004"));
    EXPECT_EQ(lista->topLevelItemCount(), 0);
    EXPECT_EQ(lista->headerItem()->text(2), "Catálogo");
    // With an empty list button 1 is disabled, and button 2 reads "&Fechar"; in the PostgreSQL
    // test, with rows, it reads "Cancelar".
    EXPECT_FALSE(plat::Habilitado(d, 1));
    EXPECT_EQ(plat::Texto(d, 2), "&Fechar");
    plat::Pressiona(d, 2);
  });
  EXPECT_TRUE(frame_->Despacha(ID_CONSULTAS));
  EXPECT_TRUE(visto);
  // Closing the browser without choosing a row writes nothing into the editor.
  EXPECT_TRUE(j->Editor()->toPlainText().isEmpty());
  // Both commands wait while a batch runs.
  j->Editor()->setPlainText(QStringLiteral("with recursive c(x) as (select 1 union all select x + 1 from c) select count(*) from c"));
  frame_->Despacha(ID_EXECUTAR);
  EXPECT_FALSE(j->Habilitado(ID_CONSULTAS));
  EXPECT_FALSE(j->Habilitado(ID_PROPRIEDADES));
  // Cancels and waits up to 5 s so the run is over before TearDown destroys the window.
  frame_->Despacha(ID_CANCELAR);
  QElapsedTimer t;
  t.start();
  while (j->Executando() && t.elapsed() < 5000) QTest::qWait(10);
}

TEST_F(JanelaConsulta, DumpDePropriedadesNoSqlite) {
  CChildFrame* j = Abre();
  ASSERT_TRUE(j);
  // Declared in this order, the opener is restored before TMPDIR, in reverse order of
  // construction.
  PastaTemporaria tmp;
  AbridorTeste abridor;
  // Message boxes are recorded as texts instead of being shown.
  plat::GravadorMensagens gravador;
  // A statement that returns nothing, then one the source refuses: the dialog stays.
  plat::RoteiroPara(QStringLiteral("dlg148"), [&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Propriedades do Provedor");
    // The statement box starts with this default statement.
    EXPECT_EQ(plat::Texto(d, 1033), "SELECT 2*3");
    plat::DefineTexto(d, 1033, QStringLiteral("create table vazia (a int)"));
    // A statement with no result columns gives the first recorded message, and the dialog stays
    // open.
    plat::Pressiona(d, 1);
    EXPECT_TRUE(d.isVisible());
    // The source's error text comes with its state, native code and source name appended.
    plat::DefineTexto(d, 1033, QStringLiteral("select * from ausente"));
    plat::Pressiona(d, 1);
    EXPECT_TRUE(d.isVisible());
    // The file is written and handed to the opener; the false answer gives the third message, and
    // the path is recorded again.
    abridor.resposta = false;
    plat::DefineTexto(d, 1033, QStringLiteral("SELECT 2*3"));
    plat::Pressiona(d, 1);
    EXPECT_TRUE(d.isVisible());
    abridor.resposta = true;
    // With the opener answering true the dump succeeds and the dialog closes.
    plat::Pressiona(d, 1);
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_TRUE(frame_->Despacha(ID_PROPRIEDADES));
  EXPECT_EQ(gravador.Textos(), (QStringList{"Query returned zero records/columns. Cannot dump provider properties.",
                                             "no such table: ausente\nState: , Native: 1, Source: SQLite",
                                             "Error dumping provider properties."}));
  // In the folder with a blank, named without one.
  const QString esperado = tmp.pasta + QStringLiteral("/[QSQLITE_SQLITE].txt");
  // Only the two runs of "SELECT 2*3" reach the opener, both with the same path, which the second
  // run overwrote.
  EXPECT_EQ(abridor.abertos, (QStringList{esperado, esperado}));
  ComparaComModelo(esperado, QStringLiteral("propriedades_sqlite.txt"));
  // The dump runs no batch in the window, so its status pane stays empty.
  EXPECT_EQ(j->TextoPainel(0), "");
}

// A view whose name holds statements, shown as text from the tables browser
// as a user does it: views and text output ticked with the space bar, the
// view found by typing and taken with Enter. The statement the browser
// writes carries the name quoted, and the run leaves `tabela` in place.
static void VisaoDeNomeHostil(CMainFrame* frame, CChildFrame* j, const QString& nome, const QString& tabela) {
  // Space toggles rather than sets, so the stored browser settings are removed first to make both
  // boxes start from their defaults.
  QSettings().remove(QStringLiteral("Tables"));
  j->Editor()->clear();
  plat::RoteiroPara(QStringLiteral("dlg131"), [&](QDialog& d) {
    QTest::keyClick(d.findChild<QCheckBox*>(QStringLiteral("1012")), Qt::Key_Space);  // &Consultas
    QTest::keyClick(d.findChild<QCheckBox*>(QStringLiteral("1018")), Qt::Key_Space);  // Saída em &Texto
    // Typing the first eight characters moves the current row to the view.
    QTest::keyClicks(d.findChild<QLineEdit*>(QStringLiteral("1025")), nome.left(8));
    auto* lista = d.findChild<CListCtrlEx*>(QStringLiteral("1004"));
    ASSERT_TRUE(lista->currentItem());
    EXPECT_EQ(lista->currentItem()->text(0), nome);
    EXPECT_EQ(lista->currentItem()->text(1), "VIEW");
    QTest::keyClick(lista, Qt::Key_Return);
  });
  EXPECT_TRUE(frame->Despacha(ID_TABELAS));
  QString citado = nome;
  // Inside a double-quoted name each '"' is doubled, as the browser writes it.
  citado.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  // Two empty lines, the quoted name, then the note that text output is not supported for it; the
  // browser runs this text itself.
  EXPECT_EQ(j->Editor()->toPlainText(), "\n\n\"" + citado + "\" // Texto não suportado");
  QElapsedTimer t;
  t.start();
  while (j->Executando() && t.elapsed() < 5000) QTest::qWait(20);
  // The name is one name: the statement fails as a whole, nothing of it runs.
  EXPECT_EQ(j->TextoPainel(0), "Consulta finalizou com erros");
  // Roda returns false if the run is still going after 10 s; a count of 3 shows the table kept all
  // its rows.
  ASSERT_TRUE(JanelaConsulta::Roda(j, QStringLiteral("select count(*) from ") + tabela));
  EXPECT_EQ(j->TextoPainel(0), "Consulta finalizada") << j->Mensagens().toStdString();
  ASSERT_EQ(j->NumeroGrades(), 1);
  // Grids are numbered from 1, and row 0 of a grid is its heading, so (1, 0) is the first value.
  EXPECT_EQ(j->Grade(1)->Celula(1, 0), "3");
}

TEST_F(JanelaConsulta, VisaoDeNomeHostilNaoExecutaNoSqlite) {
  CChildFrame* j = Abre();
  ASSERT_TRUE(j);
  const QString nome = QStringLiteral("select/**/1;drop/**/table/**/imoveis;--");
  // The view selects from the fixture table `imoveis`, whose three rows are counted afterwards.
  ASSERT_TRUE(Roda(j, QStringLiteral("create view \"%1\" as select codigo from imoveis").arg(nome)));
  ASSERT_EQ(j->TextoPainel(0), "Consulta finalizada") << j->Mensagens().toStdString();
  VisaoDeNomeHostil(frame_.get(), j, nome, QStringLiteral("imoveis"));
}

// PostgreSQL: the server scripts/pg-teste starts (TARSOLIN_PG).
class NavegadoresPostgres : public JanelaConsulta {
protected:
  void SetUp() override {
    texto_ = qEnvironmentVariable("TARSOLIN_PG");
    // Skipping here returns before the base SetUp, so no window is made when no server is named.
    if (texto_.isEmpty()) GTEST_SKIP() << "nenhum servidor PostgreSQL de teste (TARSOLIN_PG não definido)";
    JanelaConsulta::SetUp();
    CQueryDoc* doc = frame_->AbreNovaConexao(texto_, QString(), QString());
    // The base SetUp has run by now, so TearDown still destroys the window it created.
    if (!doc) GTEST_SKIP() << "servidor PostgreSQL de teste não responde";
    j_ = qobject_cast<CChildFrame*>(doc->parent());
    QTest::qWait(50);  // the tables browser that follows the connection (cancelled)
  }
  QString texto_;
  // The query window of the connection, owned by the main frame.
  CChildFrame* j_ = nullptr;
};

TEST_F(NavegadoresPostgres, ProcedimentosDoCatalogo) {
  // The process id in the name keeps runs that share one server apart; the schema is dropped with
  // cascade at the end.
  const QString esquema = QStringLiteral("brenk_proc_%1").arg(QCoreApplication::applicationPid());
  // A name with a blank, a name ending in ";1", and a procedure, each shown differently in the
  // browser.
  ASSERT_TRUE(Roda(j_, QStringLiteral("create schema %1;\n"
                                      "create function %1.\"minha func\"() returns int language sql as 'select 1';\n"
                                      "create function %1.\"agrupada;1\"() returns int language sql as 'select 2';\n"
                                      "create procedure %1.zeta() language sql as 'select 3'")
                                   .arg(esquema)));
  ASSERT_EQ(j_->TextoPainel(0), "Consulta finalizada") << j_->Mensagens().toStdString();
  j_->Editor()->clear();
  // Keeps the names of the rows whose column 1 is the test schema, in list order, ignoring the
  // server's other routines.
  auto DoEsquema = [&](QTreeWidget* lista) {
    QStringList l;
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
      if (lista->topLevelItem(i)->text(1) == esquema) l << lista->topLevelItem(i)->text(0);
    return l;
  };
  plat::RoteiroPara(QStringLiteral("dlg133"), [&](QDialog& d) {
    auto* lista = d.findChild<CListCtrlEx*>(QStringLiteral("1004"));
    EXPECT_TRUE(lista->FullRowSelection());
    EXPECT_EQ(lista->columnWidth(2), lista->viewport()->width() / 3);  // a third each
    // The ";1" suffix is not shown and the name with a blank is bracketed; these are the first,
    // ascending, order.
    EXPECT_EQ(DoEsquema(lista), (QStringList{"agrupada", "[minha func]", "zeta"}));
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
      if (lista->topLevelItem(i)->text(1) == esquema) {
        // Column 2 is the catalogue, here the database name.
        EXPECT_EQ(lista->topLevelItem(i)->text(2), "postgres");
      }
    EXPECT_EQ(plat::Texto(d, 2), "Cancelar");
    // The first heading click sorts descending.
    emit lista->header()->sectionClicked(0);
    // In descending order "[" comes after the letters, because it sorts before them.
    EXPECT_EQ(DoEsquema(lista), (QStringList{"zeta", "agrupada", "[minha func]"}));  // "[" before the letters
    // The row found by typing is the one OK returns.
    plat::DefineTexto(d, 1025, QStringLiteral("[MIN"));
    plat::Pressiona(d, 1);
  });
  EXPECT_TRUE(frame_->Despacha(ID_CONSULTAS));
  // Two empty lines, the statement selected and run as text: the server
  // gives the function's definition.
  const QString comando = QStringLiteral(
      "select pg_get_functiondef(p.oid) from pg_proc p join pg_namespace n on n.oid = p.pronamespace "
      "where p.proname = 'minha func' and n.nspname = '%1' order by p.oid").arg(esquema);
  // The statement uses the name without brackets, compared as a text literal, and the ";1" row's
  // name is not involved.
  EXPECT_EQ(j_->Editor()->toPlainText(), "\n\n" + comando);
  EXPECT_EQ(j_->Editor()->textCursor().selectedText(), comando);
  QElapsedTimer t;
  t.start();
  while (j_->Executando() && t.elapsed() < 5000) QTest::qWait(20);
  EXPECT_EQ(j_->TextoPainel(0), "Consulta finalizada") << j_->Mensagens().toStdString();
  EXPECT_TRUE(j_->TextoResultado().startsWith(
      QStringLiteral("CREATE OR REPLACE FUNCTION %1.\"minha func\"()").arg(esquema)))
      << j_->TextoResultado().toStdString();
  EXPECT_TRUE(j_->TextoResultado().contains("select 1"));
  // Text output shows the same text in the result view and makes no grid.
  EXPECT_EQ(j_->Resultado()->Texto(), j_->TextoResultado());
  EXPECT_EQ(j_->NumeroGrades(), 0);
  Roda(j_, QStringLiteral("drop schema %1 cascade").arg(esquema));
}

// TARSOLIN_CAPTURAS names a folder that receives a picture of `w` as `nome`.
static void Captura(QWidget* w, const QString& nome) {
  // Does nothing without TARSOLIN_CAPTURAS or when the folder cannot be made; processEvents lets
  // pending paints land before the grab.
  const QString pasta = qEnvironmentVariable("TARSOLIN_CAPTURAS");
  if (pasta.isEmpty() || !w || !QDir().mkpath(pasta)) return;
  QCoreApplication::processEvents();
  EXPECT_TRUE(w->grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png"))));
}

TEST_F(NavegadoresPostgres, TabelasComEsquemaEMaiusculas) {
  // Process ids again keep names apart; the capital letters and accents make quoting necessary.
  const QString esquema = QStringLiteral("avaliacao_%1").arg(QCoreApplication::applicationPid());
  const QString vendas = QStringLiteral("Vendas_%1").arg(QCoreApplication::applicationPid());
  ASSERT_TRUE(Roda(j_, QStringLiteral("create schema %1;\n"
                                      "create table %1.\"Imóveis Centro\" (\"Código\" int, \"Valor Total\" numeric, area real, \"Bairro\" text);\n"
                                      "insert into %1.\"Imóveis Centro\" values (7, 350000.5, 120.25, 'Centro');\n"
                                      "create table public.\"%2\" (\"Preço\" int);\n"
                                      "insert into public.\"%2\" values (5)")
                                   .arg(esquema, vendas)));
  ASSERT_EQ(j_->TextoPainel(0), "Consulta finalizada") << j_->Mensagens().toStdString();
  // What is typed in the search box, the schema and statement expected, and the result's column
  // count.
  struct Caso {
    QString procura, esquema, sql;
    int colunas;
  } casos[] = {
      {QStringLiteral("[Im"), esquema,
       QStringLiteral("SELECT \"Código\", \"Valor Total\", \"area\", \"Bairro\" FROM \"%1\".\"Imóveis Centro\"").arg(esquema), 4},
      {vendas, QStringLiteral("public"), QStringLiteral("SELECT \"Preço\" FROM \"public\".\"%1\"").arg(vendas), 1},
  };
  for (const Caso& c : casos) {
    j_->Editor()->clear();
    plat::RoteiroPara(QStringLiteral("dlg131"), [&](QDialog& d) {
      auto* lista = d.findChild<CListCtrlEx*>(QStringLiteral("1004"));
      // "[Im" reaches the bracketed "[Imóveis Centro]", bracketed because of its blank.
      QTest::keyClicks(d.findChild<QLineEdit*>(QStringLiteral("1025")), c.procura);
      ASSERT_TRUE(lista->currentItem());
      EXPECT_EQ(lista->currentItem()->text(2), c.esquema);
      EXPECT_EQ(lista->currentItem()->text(3), "postgres");
      Captura(&d, QStringLiteral("tabelas-%1").arg(c.colunas));
      QTest::keyClick(lista, Qt::Key_Return);
    });
    EXPECT_TRUE(frame_->Despacha(ID_TABELAS));
    // Every column, the schema and the table are quoted, so the unquoted column `area` appears as
    // "area".
    EXPECT_EQ(j_->Editor()->toPlainText(), "\n\n" + c.sql);
    QElapsedTimer t;
    t.start();
    while (j_->Executando() && t.elapsed() < 5000) QTest::qWait(20);
    EXPECT_EQ(j_->TextoPainel(0), "Consulta finalizada") << j_->Mensagens().toStdString();
    ASSERT_EQ(j_->NumeroGrades(), 1) << c.sql.toStdString();
    EXPECT_EQ(j_->Grade(1)->Colunas(), c.colunas);
    // Two rows: the heading and the one inserted row.
    EXPECT_EQ(j_->Grade(1)->Linhas(), 2);
    Captura(j_->window(), QStringLiteral("tabelas-resultado-%1").arg(c.colunas));
  }
  // After the loop the grid is the second case's, whose one value is 5.
  EXPECT_EQ(j_->Grade(1)->Celula(1, 0), "5");
  Roda(j_, QStringLiteral("drop schema %1 cascade; drop table public.\"%2\"").arg(esquema, vendas));
}

TEST_F(NavegadoresPostgres, DumpDePropriedades) {
  PastaTemporaria tmp;
  AbridorTeste abridor;
  plat::GravadorMensagens gravador;
  plat::RoteiroPara(QStringLiteral("dlg148"), [&](QDialog& d) {
    // The query returns no rows but two columns, which is enough for a dump, unlike the SQLite
    // statement with no columns.
    plat::DefineTexto(d, 1033, QStringLiteral("select 'Botânico'::text as bairro, 2 as n where 1 = 0"));
    plat::Pressiona(d, 1);
  });
  frame_->Despacha(ID_PROPRIEDADES);
  EXPECT_TRUE(gravador.Textos().isEmpty()) << gravador.Textos().join('|').toStdString();
  const QString esperado = tmp.pasta + QStringLiteral("/[QPSQL_POSTGRESQL].txt");
  // A single run, a single open, with no message recorded.
  ASSERT_EQ(abridor.abertos, QStringList{esperado});
  ComparaComModelo(esperado, QStringLiteral("propriedades_postgres.txt"));
}

TEST_F(NavegadoresPostgres, VisaoDeNomeHostilNaoExecuta) {
  const QString tabela = QStringLiteral("vitima_%1").arg(QCoreApplication::applicationPid());
  // The view's name holds statements that would drop the table if they ran; the check on the count
  // of 3 shows they do not.
  const QString nome = QStringLiteral("select/**/1;drop/**/table/**/%1;--").arg(tabela);
  ASSERT_TRUE(Roda(j_, QStringLiteral("create table %1 (a int);\n"
                                      "insert into %1 values (1), (2), (3);\n"
                                      "create view \"%2\" as select a from %1")
                                   .arg(tabela, nome)));
  ASSERT_EQ(j_->TextoPainel(0), "Consulta finalizada") << j_->Mensagens().toStdString();
  VisaoDeNomeHostil(frame_.get(), j_, nome, tabela);
  // Drops the view before its table.
  Roda(j_, QStringLiteral("drop view \"%1\"; drop table %2").arg(nome, tabela));
}
