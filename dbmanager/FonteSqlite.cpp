/*
 * Opens an SQLite file through QtSql's QSQLITE driver and works with the raw sqlite3 handle that
 * driver exposes. Abre refuses a missing file before the base opens it; AposAbrir then takes the
 * handle to build the interruptor, checks that the file is a database and fills the property list.
 * Before each statement, AntesDoComando records SQLite's running total of changes; LinhasAfetadas
 * compares against it to decide whether to report a count. Fecha detaches the interruptor from the
 * handle before the base closes the connection.
 */
#include "dbmanager/FonteSqlite.h"

#include "dbmanager/DivisorLote.h"

#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlQuery>
#include <mutex>
#include <sqlite3.h>

namespace brenk {

namespace {

// sqlite3_interrupt may be called from any thread while the connection is open.
class InterruptorSqlite : public Interruptor {
public:
  explicit InterruptorSqlite(sqlite3* db) : db_(db) {}
  // Interrompe may come from another thread while Desliga runs on close, so both take the same
  // mutex; after Desliga, db_ is null and Interrompe does nothing.
  void Interrompe() override {
    std::lock_guard<std::mutex> trava(m_);
    if (db_) sqlite3_interrupt(db_);
  }
  void Desliga() {
    std::lock_guard<std::mutex> trava(m_);
    db_ = nullptr;
  }
private:
  std::mutex m_;
  sqlite3* db_;
};

// The first keyword of a statement, past blanks and comments.
QString PrimeiraPalavra(const QString& c) {
  int i = 0;
  const int n = c.size();
  while (i < n) {
    if (c[i].isSpace()) { ++i; continue; }
    if (c.mid(i, 2) == QLatin1String("--")) { const int f = c.indexOf(QLatin1Char('\n'), i); i = f < 0 ? n : f + 1; continue; }
    if (c.mid(i, 2) == QLatin1String("/*")) { const int f = c.indexOf(QLatin1String("*/"), i); i = f < 0 ? n : f + 2; continue; }
    break;
  }
  // The word stops at the first non-letter, so "replace(" still gives "REPLACE".
  int f = i;
  while (f < n && c[f].isLetter()) ++f;
  return c.mid(i, f - i).toUpper();
}

}  // namespace

FonteSqlite::FonteSqlite(const ParametrosConexao& parametros) : FonteQtSql(QStringLiteral("QSQLITE"), parametros) {}

void FonteSqlite::Configura(QSqlDatabase& db) {
  db.setDatabaseName(p_.arquivo);
}

sqlite3* FonteSqlite::Handle() const {
  // The driver publishes its handle as a QVariant; only one whose type name is exactly "sqlite3*"
  // is read, and anything else gives null.
  const QVariant h = Banco().driver() ? Banco().driver()->handle() : QVariant();
  if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) return nullptr;
  return *static_cast<sqlite3* const*>(h.constData());
}

bool FonteSqlite::AposAbrir() {
  sqlite3* h = Handle();
  // Without the handle there is no interruptor and no change counts, so the open fails.
  if (!h) {
    erros_ << ErroFonte{QStringLiteral("Ocorreram erros."), QString(), 0, OrigemErro()};
    return false;
  }
  interruptor_ = std::make_shared<InterruptorSqlite>(h);
  // A file that is not a database fails here rather than at the first query.
  if (p_.motor == Motor::Sqlite) {
    QSqlQuery q(Banco());
    if (!q.exec(QStringLiteral("select count(*) from sqlite_master"))) {
      erros_ = ErrosDe(q.lastError());
      return false;
    }
  }
  // "Data Source" shows the absolute path even when the connection named a relative one.
  const QString arquivo = QFileInfo(p_.arquivo).absoluteFilePath();
  propriedades_ = {
      {QStringLiteral("Provider Name"), QStringLiteral("QSQLITE")},
      {QStringLiteral("Data Source"), arquivo},
      {QStringLiteral("Current Catalog"), QStringLiteral("main")},
      {QStringLiteral("DBMS Name"), QStringLiteral("SQLite")},
      {QStringLiteral("DBMS Version"), QString::fromLatin1(sqlite3_libversion())},
      {QStringLiteral("Multiple Results"), 1},
  };
  return true;
}

bool FonteSqlite::Abre() {
  // The driver would create a missing file empty: a connection names a
  // database that is there.
  if (p_.motor == Motor::Sqlite && !QFileInfo(p_.arquivo).isFile()) {
    erros_ = {ErroFonte{QStringLiteral("unable to open database file: ") + p_.arquivo, QString(), 14, OrigemErro()}};
    return false;
  }
  return FonteQtSql::Abre();
}

void FonteSqlite::Fecha() {
  // The interruptor may outlive the connection, so it is cut from the handle before the base frees
  // it.
  if (auto i = std::dynamic_pointer_cast<InterruptorSqlite>(interruptor_)) i->Desliga();
  FonteQtSql::Fecha();
}

QList<PropriedadeProvedor> FonteSqlite::FatosServidor() {
  QList<PropriedadeProvedor> l;
  l << FatoProvedor(QStringLiteral("Library Source Id"), QString::fromLatin1(sqlite3_sourceid()))
    << FatoProvedor(QStringLiteral("Thread Safe"), sqlite3_threadsafe());
  QSqlQuery q(Banco());
  for (const char* pragma : {"encoding", "page_size", "journal_mode", "foreign_keys", "query_only"}) {
    QVariant v;
    if (q.exec(QStringLiteral("pragma ") + QLatin1String(pragma)) && q.next()) v = q.value(0);
    q.finish();
    l << FatoProvedor(QString::fromLatin1(pragma), v);
  }
  return l;
}

QStringList FonteSqlite::DivideLote(const QString& lote) const { return DivideLoteSqlite(lote); }

bool FonteSqlite::ColunasTabela(const QString& esquema, const QString& tabela, QStringList& colunas) {
  erros_.clear();
  QSqlQuery q(Banco());
  q.setForwardOnly(true);
  // The names go as values: whatever they hold, they are not the statement's.
  q.prepare(esquema.isEmpty() ? QStringLiteral("select name from pragma_table_info(?) order by cid")
                              : QStringLiteral("select name from pragma_table_info(?, ?) order by cid"));
  // Binding order follows the placeholders: the table first, then the schema. Names are appended
  // to `colunas`, which is not cleared.
  q.addBindValue(tabela);
  if (!esquema.isEmpty()) q.addBindValue(esquema);
  if (!q.exec()) {
    erros_ = ErrosDe(q.lastError());
    return false;
  }
  while (q.next()) colunas << q.value(0).toString();
  return true;
}

void FonteSqlite::AntesDoComando(const QString&) {
  // With no handle, totalAntes_ keeps its earlier value.
  if (sqlite3* h = Handle()) totalAntes_ = sqlite3_total_changes64(h);
}

qint64 FonteSqlite::LinhasAfetadas(const QSqlQuery&, const QString& comando) const {
  sqlite3* h = Handle();
  if (!h) return -1;
  // sqlite3_changes keeps the count of the last change, so a statement that
  // changed nothing reports only when it is itself a change.
  static const QStringList mudancas = {QStringLiteral("INSERT"), QStringLiteral("UPDATE"),
                                       QStringLiteral("DELETE"), QStringLiteral("REPLACE")};
  // Example: "select 1" after an insert leaves the total unchanged and is not a change keyword, so
  // it reports -1. An "update" that matched no rows still reports its count of 0.
  if (sqlite3_total_changes64(h) != totalAntes_ || mudancas.contains(PrimeiraPalavra(comando)))
    return sqlite3_changes64(h);
  return -1;
}

}  // namespace brenk
