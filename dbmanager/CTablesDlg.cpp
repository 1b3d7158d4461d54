/*
 * Lists a connection's tables for its query window and builds SQL text from the chosen rows. The
 * constructor restores the three check boxes from the "Tables" settings and fills the list through
 * AtualizaLista, which asks the window's connection for its tables and keeps those the boxes
 * allow. On confirm, accept turns the selected rows into SELECT statements through MontaColunas,
 * or into one view's text, and leaves the result in sql_. The box states are saved only when that
 * succeeds.
 */
#include "dbmanager/CTablesDlg.h"

#include "dbmanager/CChildFrame.h"
#include "dbmanager/CListCtrlEx.h"
#include "dbmanager/RegrasProvedor.h"
#include "dbmanager/RotinasBrenk.h"
#include "platform/Mensagem.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QTreeWidget>

namespace brenk {

namespace {
// Shows the wait cursor for the lifetime of the object, so every return path restores it.
struct CursorEspera {
  CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~CursorEspera() { QApplication::restoreOverrideCursor(); }
};
// Table types from the driver are compared ignoring case, so "view" and "VIEW" match.
bool Igual(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }
enum Coluna { ColNome, ColTipo, ColEsquema, ColCatalogo };
}  // namespace

CTablesDlg::CTablesDlg(CChildFrame* janela, QWidget* parent) : QDialog(parent), janela_(janela) {
  setObjectName(QStringLiteral("dlg131"));
  setWindowTitle(QStringLiteral("Tabelas"));
  auto* g = new QGridLayout(this);
  procura_ = new QLineEdit(this);
  procura_->setObjectName(QStringLiteral("1025"));
  procura_->setAccessibleName(QStringLiteral("Procurar"));
  g->addWidget(procura_, 0, 0, 1, 3);
  lista_ = new CListCtrlEx(this);
  lista_->setObjectName(QStringLiteral("1004"));
  lista_->setAccessibleName(QStringLiteral("Tabelas"));
  lista_->setHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Tipo"), QStringLiteral("Esquema"), QStringLiteral("Catálogo")});
  g->addWidget(lista_, 1, 0, 1, 3);
  sistema_ = new QCheckBox(QStringLiteral("Tabelas do &sistema"), this);
  sistema_->setObjectName(QStringLiteral("1010"));
  visoes_ = new QCheckBox(QStringLiteral("&Consultas"), this);
  visoes_->setObjectName(QStringLiteral("1012"));
  saidaTexto_ = new QCheckBox(QStringLiteral("Saída em &Texto"), this);
  saidaTexto_->setObjectName(QStringLiteral("1018"));
  g->addWidget(sistema_, 2, 0);
  g->addWidget(visoes_, 2, 1);
  g->addWidget(saidaTexto_, 2, 2);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("1"));
  ok_->setDefault(true);
  cancelar_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancelar_->setObjectName(QStringLiteral("2"));
  auto* botoes = new QDialogButtonBox(this);
  botoes->addButton(ok_, QDialogButtonBox::AcceptRole);
  botoes->addButton(cancelar_, QDialogButtonBox::RejectRole);
  connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
  g->addWidget(botoes, 3, 0, 1, 3);
  resize(620, 420);

  if (janela_) janela_->DefineTextoPainel(0, QStringLiteral("Aguarde..."));
  QSettings ini;
  sistema_->setChecked(ini.value(QStringLiteral("Tables/SystemTables"), 0).toInt() != 0);
  visoes_->setChecked(ini.value(QStringLiteral("Tables/Views"), 0).toInt() != 0);
  saidaTexto_->setChecked(ini.value(QStringLiteral("Tables/TextOnly"), 0).toInt() != 0);
  // Text output only applies to views, so its box is usable only while "&Consultas" is checked.
  saidaTexto_->setEnabled(visoes_->isChecked());
  // falhou_ records whether the first table fetch failed; the error message has already been shown
  // by then.
  falhou_ = !AtualizaLista();
  RegraSaidaTexto();
  lista_->SetFullRowSelection(true);

  connect(saidaTexto_, &QCheckBox::clicked, this, &CTablesDlg::RegraSaidaTexto);
  // Rebuilds the list with or without views. When text output becomes unavailable, a window with
  // multiple results gets extended selection. Otherwise the current selection mode is kept.
  connect(visoes_, &QCheckBox::clicked, this, [this] {
    AtualizaLista();
    saidaTexto_->setEnabled(visoes_->isChecked());
    if (saidaTexto_->isEnabled()) RegraSaidaTexto();
    else if (janela_ && janela_->MultiplosResultados()) lista_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  });
  // Repainting is held off while the list is cleared and refilled.
  connect(sistema_, &QCheckBox::clicked, this, [this] {
    lista_->setUpdatesEnabled(false);
    AtualizaLista();
    lista_->setUpdatesEnabled(true);
  });
  connect(procura_, &QLineEdit::textChanged, this, &CTablesDlg::Procura);
  connect(lista_->header(), &QHeaderView::sectionClicked, this, [this](int coluna) {
    // Every header click flips the direction, whichever column was clicked, so clicking a new
    // column may sort it descending first.
    crescente_ = !crescente_;
    CListCtrlSorter ordem(lista_, coluna, false);
    ordem.Ordena(crescente_);
  });
  connect(lista_, &QTreeWidget::itemDoubleClicked, this, [this] {
    // OK is enabled only when the list has rows, so a double-click on an empty list does nothing.
    if (ok_->isEnabled()) accept();
  });
}

void CTablesDlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Splits the visible width evenly over the four columns. For example, a 600-pixel viewport gives
  // each column 150 pixels.
  const int largura = lista_->viewport()->width() / 4;
  for (int c = 0; c < 4; ++c) lista_->setColumnWidth(c, largura);
}

// Text output allows one table only, so a single selection is forced. Multi-row selection is
// offered only when the window supports multiple results.
void CTablesDlg::RegraSaidaTexto() {
  if (saidaTexto_->isChecked()) lista_->setSelectionMode(QAbstractItemView::SingleSelection);
  else if (janela_ && janela_->MultiplosResultados()) lista_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  else lista_->setSelectionMode(QAbstractItemView::SingleSelection);
  lista_->setFocus();
}

// Selects and scrolls to the first row whose name starts with the trimmed text. An empty text
// matches the first row, and no match leaves the selection unchanged.
void CTablesDlg::Procura(const QString& texto) {
  const QString t = texto.trimmed();
  for (int i = 0; i < lista_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = lista_->topLevelItem(i);
    if (item->text(ColNome).startsWith(t, Qt::CaseInsensitive)) {
      lista_->clearSelection();
      lista_->setCurrentItem(item);
      item->setSelected(true);
      lista_->scrollToItem(item);
      return;
    }
  }
}

bool CTablesDlg::AtualizaLista() {
  CursorEspera espera;
  lista_->clear();
  QList<TabelaEsquema> tabelas;
  bool ok = false;
  QString erro;
  // Without a query window, ok stays false, the list stays empty and the generic error is shown.
  if (janela_) {
    janela_->Conexao()->NaConexao([&](DataSource& f) {
      ok = f.Tabelas(tabelas);
      if (!ok) erro = TextoErros(f.Erros());
    });
  }
  const RegrasProvedor regras = janela_ ? janela_->Regras() : RegrasProvedor{};
  for (const TabelaEsquema& t : tabelas) {
    // Plain tables are always kept. Views and system tables are kept only with their boxes
    // checked, and any other type is dropped.
    const bool manter = (Igual(t.tipo, "VIEW") && visoes_->isChecked()) || (Igual(t.tipo, "SYSTEM TABLE") && sistema_->isChecked()) ||
                        Igual(t.tipo, "TABLE");
    if (!manter) continue;
    // Each row is passed as one '|'-separated string with a trailing '|' and appended after the
    // current last row.
    InsereLinhaLista(lista_, QStringList{NomeTabelaLista(t.nome, regras), t.tipo, TextoValor(t.esquema), TextoValor(t.catalogo)}.join(QLatin1Char('|')) + QLatin1Char('|'),
                     -1, lista_->topLevelItemCount());
  }
  if (lista_->topLevelItemCount() > 0) {
    lista_->setCurrentItem(lista_->topLevelItem(0));
    lista_->topLevelItem(0)->setSelected(true);
  }
  const bool linhas = lista_->topLevelItemCount() > 0;
  ok_->setEnabled(linhas);
  // With no rows, Cancel is relabelled "&Fechar", since nothing can be confirmed.
  cancelar_->setText(linhas ? QStringLiteral("Cancelar") : QStringLiteral("&Fechar"));
  // The error is reported after the list and buttons are updated, so a failed fetch leaves an
  // empty list with OK disabled.
  if (!ok) {
    plat::MessageBox(erro.isEmpty() ? QStringLiteral("Ocorreram Erros.") : erro);
    return false;
  }
  return true;
}

// Fills colunas with the column names joined by ", " and origem with the table name, prefixed by
// "schema." when a schema is given. Non-Jet sources quote inside the connection call with their
// own quoting. Jet sources are quoted afterwards by the provider rules.
bool CTablesDlg::MontaColunas(const QString& esquema, const QString& nome, QString& colunas, QString& origem) {
  const RegrasProvedor regras = janela_->Regras();
  const QString tabela = NomeDaLista(nome, regras);
  const bool jet = regras.jet;
  QStringList nomes;
  bool ok = false;
  QString erro;
  janela_->Conexao()->NaConexao([&](DataSource& f) {
    ok = f.ColunasTabela(esquema, tabela, nomes);
    if (!ok) {
      erro = TextoErros(f.Erros());
      return;
    }
    if (jet) return;
    // Every other source quotes with its own quote character, so letter
    // case, blanks and accents reach the server as they are and a name,
    // whatever it holds, stays one name.
    for (QString& c : nomes) c = f.CitaIdentificador(c);
    origem = f.CitaIdentificador(tabela);
    if (!esquema.isEmpty()) origem = f.CitaIdentificador(esquema) + QLatin1Char('.') + origem;
  });
  if (!ok) {
    plat::MessageBox(erro.isEmpty() ? QStringLiteral("Errors occurred.") : erro);
    return false;
  }
  if (jet) {
    // Keeps what ColunaSelect returns minus its last two characters, and joins the names with ", "
    // below.
    for (QString& c : nomes) c = ColunaSelect(c, regras).chopped(2);
    origem = CitaNome(tabela, regras);
    if (!esquema.isEmpty()) origem = CitaNome(esquema, regras) + QLatin1Char('.') + origem;
  }
  colunas = nomes.join(QStringLiteral(", "));
  return true;
}

void CTablesDlg::accept() {
  CursorEspera espera;
  janela_->DefineTextoPainel(0, QStringLiteral("Aguarde..."));
  // Clears status panel 0 on every exit from accept, including the early returns.
  struct Fim {
    CChildFrame* j;
    ~Fim() { j->DefineTextoPainel(0, QString()); }
  } fim{janela_};
  // A checked but greyed text-output box (views unchecked) does not count.
  texto_ = saidaTexto_->isChecked() && saidaTexto_->isEnabled();
  QList<QTreeWidgetItem*> linhas;
  for (int i = 0; i < lista_->topLevelItemCount(); ++i)
    if (lista_->topLevelItem(i)->isSelected()) linhas << lista_->topLevelItem(i);
  // If no row is marked selected, the current row is used. With neither, the dialog stays open.
  if (linhas.isEmpty() && lista_->currentItem()) linhas << lista_->currentItem();
  if (linhas.isEmpty()) return;
  QString resultado = QStringLiteral("\n\n");
  tipo_ = linhas.first()->text(ColTipo);
  // The first row's type decides the branch. Text output of a view uses only that first row, while
  // every other case builds one SELECT per selected row.
  if (!texto_ || !Igual(tipo_, "VIEW")) {
    for (QTreeWidgetItem* l : linhas) {
      const QString esquema = l->text(ColEsquema);
      // A schema shown as empty or "NULL" is treated as no schema, so the statement uses the bare
      // table name.
      const bool temEsquema = !esquema.isEmpty() && esquema != QLatin1String("NULL");
      QString colunas, origem;
      // A failed column fetch leaves the dialog open, with sql_ and the saved settings unchanged.
      if (!MontaColunas(temEsquema ? esquema : QString(), l->text(ColNome), colunas, origem)) return;
      QString comando = QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM ") + origem;
      if (Igual(janela_->Dbms(), "VISUAL FOXPRO")) comando += QLatin1Char(';');
      resultado += comando + QStringLiteral("\n\n");
    }
  } else {
    visao_ = linhas.first()->text(ColNome);
    resultado += TextoVisao(visao_, janela_->Regras());
  }
  // The text starts with "\n\n" and each statement adds "\n\n". Dropping the last two characters
  // removes the trailing separator, so two tables give "\n\nSELECT a FROM t1\n\nSELECT b FROM t2".
  resultado.chop(2);
  sql_ = resultado;
  QSettings ini;
  ini.setValue(QStringLiteral("Tables/Views"), visoes_->isChecked() ? 1 : 0);
  ini.setValue(QStringLiteral("Tables/SystemTables"), sistema_->isChecked() ? 1 : 0);
  ini.setValue(QStringLiteral("Tables/TextOnly"), saidaTexto_->isChecked() ? 1 : 0);
  QDialog::accept();
}

}  // namespace brenk
