#include "dbmanager/RegrasProvedor.h"

#include <algorithm>

namespace brenk {

namespace {
bool Igual(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }
}  // namespace

RegrasProvedor RegrasDe(const FatosProvedor& f) {
  RegrasProvedor r;
  r.jet = Igual(f.dbms, "MS JET") || (Igual(f.provedor, "MSDASQL.DLL") && Igual(f.driver, "ODBCJT32.DLL"));
  r.assincrono = !(r.jet || Igual(f.provedor, "MSDAIPP.DLL") ||
                   Igual(f.provedor, "MICROSOFT OLE DB PROVIDER FOR INTERNET PUBLISHING"));
  r.anywhere = Igual(f.dbms, "SYBASE SQL ANYWHERE") || Igual(f.dbms, "ADAPTIVE SERVER ANYWHERE");
  r.trocaBanco = r.anywhere || Igual(f.dbms, "SQL SERVER") || Igual(f.dbms, "MICROSOFT SQL SERVER") ||
                 Igual(f.dbms, "MS SQL SERVER");
  r.oracle = f.dbms.contains(QLatin1String("ORACLE"), Qt::CaseInsensitive);
  r.postgres = Igual(f.dbms, "POSTGRESQL");
  // Brackets hold any name on these servers, whatever the session's settings;
  // a driver that quotes with nothing (a blank) still gets the standard's.
  const QString aspas = f.aspas.trimmed();
  if (r.jet || r.trocaBanco) r.aspas = QLatin1Char('[');
  else if (!aspas.isEmpty()) r.aspas = aspas[0];
  return r;
}

namespace {

// A name a statement may carry as it stands: an ASCII letter or underscore,
// then letters, digits and underscores.
bool Palavra(const QString& nome) {
  if (nome.isEmpty()) return false;
  for (qsizetype i = 0; i < nome.size(); ++i) {
    const char16_t c = nome[i].unicode();
    const bool letra = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    if (!letra && !(i > 0 && c >= '0' && c <= '9')) return false;
  }
  return true;
}

// The name of an object as sp_helptext takes it: a word as it stands,
// anything else as a text holding the name in brackets, so that the server
// reads it whole as one name. On the Anywhere servers PreparaLote reads it
// back and writes it as their literal.
QString ArgumentoObjeto(const QString& nome) {
  if (Palavra(nome)) return nome;
  QString s = CitaNome(nome, QLatin1Char('['));
  s.replace(QLatin1Char('\''), QStringLiteral("''"));
  return QStringLiteral("N'") + s + QLatin1Char('\'');
}

// A name where a statement only shows it: a word as it stands, anything else quoted.
QString NomeNoTexto(const QString& nome, const RegrasProvedor& regras) {
  return Palavra(nome) ? nome : CitaNome(nome, regras);
}

// Reads the object named after "sp_helptext " from `inicio`: a text in
// quotes gives its value, a name in brackets or double quotes itself, a word
// runs to the next blank. `fim` receives where it ends.
QString ObjetoDoLote(const QString& texto, qsizetype inicio, qsizetype& fim) {
  auto fechado = [&](qsizetype abre, QChar fecha, bool valor) {
    QString v;
    qsizetype i = abre + 1;
    for (; i < texto.size(); ++i) {
      if (texto[i] != fecha) { v += texto[i]; continue; }
      if (i + 1 < texto.size() && texto[i + 1] == fecha) { v += fecha; ++i; continue; }
      break;
    }
    fim = std::min(i + 1, texto.size());
    return valor ? v : texto.mid(inicio, fim - inicio);
  };
  const QChar c = inicio < texto.size() ? texto[inicio] : QChar();
  if (c == QLatin1Char('\'')) return fechado(inicio, QLatin1Char('\''), true);
  if ((c == QLatin1Char('N') || c == QLatin1Char('n')) && inicio + 1 < texto.size() && texto[inicio + 1] == QLatin1Char('\''))
    return fechado(inicio + 1, QLatin1Char('\''), true);
  if (c == QLatin1Char('[')) return fechado(inicio, QLatin1Char(']'), false);
  if (c == QLatin1Char('"')) return fechado(inicio, QLatin1Char('"'), false);
  fim = inicio;
  while (fim < texto.size() && !QStringLiteral("\n\r\t ").contains(texto[fim])) ++fim;
  return texto.mid(inicio, fim - inicio);
}

}  // namespace

LotePreparado PreparaLote(const QString& texto, const RegrasProvedor& regras) {
  LotePreparado l{texto, false, QString()};
  static const QString prefixo = QStringLiteral("sp_helptext ");
  if (!regras.trocaBanco || !texto.startsWith(prefixo)) return l;
  l.modoTexto = true;
  qsizetype fim = prefixo.size();
  l.nomeObjeto = ObjetoDoLote(texto, prefixo.size(), fim);
  if (regras.anywhere)
    l.texto = QStringLiteral("SELECT text FROM syscomments where id = object_id(") + LiteralSql(l.nomeObjeto, regras) +
              QStringLiteral(") order by number, colid2, colid");
  return l;
}

bool LoteTrocaBanco(const QString& texto, const RegrasProvedor& regras) {
  return regras.trocaBanco && texto.contains(QLatin1String("USE "), Qt::CaseInsensitive);
}

QString CitaNome(const QString& nome, QChar aspas) {
  const QChar fecha = aspas == QLatin1Char('[') ? QLatin1Char(']') : aspas;
  QString s = nome;
  s.replace(fecha, QString(2, fecha));
  return aspas + s + fecha;
}

QString CitaNome(const QString& nome, const RegrasProvedor& regras) {
  if (regras.jet) return nome.contains(QLatin1Char(']')) ? CitaNome(nome, QLatin1Char('"')) : QLatin1Char('[') + nome + QLatin1Char(']');
  return CitaNome(nome, regras.aspas);
}

QString LiteralSql(const QString& texto, const RegrasProvedor& regras) {
  QString s = texto;
  s.replace(QLatin1Char('\''), QStringLiteral("''"));
  const bool barras = (regras.postgres || regras.anywhere) && s.contains(QLatin1Char('\\'));
  if (barras) s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  // The E'' literal reads backslashes as escapes whatever standard_conforming_strings says.
  const QString prefixo = regras.postgres && barras ? QStringLiteral("E")
                          : regras.trocaBanco && !regras.anywhere ? QStringLiteral("N")
                                                                  : QString();
  return prefixo + QLatin1Char('\'') + s + QLatin1Char('\'');
}

QString TextoProcedimento(const QString& nome, const RegrasProvedor& regras, const QString& esquema) {
  const QString n = NomeDaLista(nome, regras);
  if (regras.trocaBanco) return QStringLiteral("sp_helptext ") + ArgumentoObjeto(n);
  if (regras.postgres) {
    QString s = QStringLiteral("select pg_get_functiondef(p.oid) from pg_proc p join pg_namespace n on n.oid = p.pronamespace "
                               "where p.proname = ") + LiteralSql(n, regras);
    s += esquema.isEmpty() ? QStringLiteral(" and pg_function_is_visible(p.oid)")
                           : QStringLiteral(" and n.nspname = ") + LiteralSql(esquema, regras);
    return s + QStringLiteral(" order by p.oid");
  }
  if (regras.oracle)
    return QStringLiteral("select TEXT from ALL_SOURCE where type = 'PROCEDURE' and NAME = ") + LiteralSql(n, regras);
  return NomeNoTexto(n, regras) + QStringLiteral(" // Procedure text not supported");
}

QString TextoVisao(const QString& nome, const RegrasProvedor& regras) {
  const QString n = NomeDaLista(nome, regras);
  if (regras.oracle)
    return QStringLiteral("SELECT text FROM user_views WHERE view_name = ") + LiteralSql(n, regras) + QStringLiteral("\n\n");
  if (regras.trocaBanco) return QStringLiteral("sp_helptext ") + ArgumentoObjeto(n) + QStringLiteral("\n\n");
  return NomeNoTexto(n, regras) + QStringLiteral(" // Texto não suportado\n\n");
}

QString NomeTabelaLista(const QString& nome, const RegrasProvedor& regras) {
  if (regras.jet || nome.contains(QLatin1Char(' '))) return QLatin1Char('[') + nome + QLatin1Char(']');
  return nome;
}

QString NomeDaLista(const QString& texto, const RegrasProvedor& regras) {
  if (texto.size() < 2 || !texto.startsWith(QLatin1Char('[')) || !texto.endsWith(QLatin1Char(']'))) return texto;
  const QString dentro = texto.mid(1, texto.size() - 2);
  return regras.jet || dentro.contains(QLatin1Char(' ')) ? dentro : texto;
}

QString ColunaSelect(const QString& coluna, const RegrasProvedor& regras) {
  if (regras.jet) {
    // Jet names a column of a joined table as "table.column".
    const qsizetype ponto = coluna.indexOf(QLatin1Char('.'));
    if (ponto >= 0)
      return CitaNome(coluna.left(ponto), regras) + QLatin1Char('.') + CitaNome(coluna.mid(ponto + 1), regras) +
             QStringLiteral(", ");
    return CitaNome(coluna, regras) + QStringLiteral(", ");
  }
  return NomeNoTexto(coluna, regras) + QStringLiteral(", ");
}

}  // namespace brenk
