// Connection strings: the ones the connect command builds, and their reading
// into the back ends.
#include "dbmanager/RegrasProvedor.h"
#include "dbmanager/TextoConexao.h"

#include "tests/platform/ImprimeQString.h"

#include <gtest/gtest.h>

#include <map>

using namespace brenk;

TEST(TextoConexao, TabelaDosTipos) {
  // The Access path holds a blank, and the expected string carries it unquoted into Data Source.
  const QString f = QStringLiteral("/dados/vendas 2024/base.mdb");
  const QString x = QStringLiteral("/dados/planilha.xls");
  // c is the current folder passed to TextoConexao; the Excel strings use it as DefaultDir, not
  // the file's own folder.
  const QString c = QStringLiteral("/home/ana");
  struct Caso {
    int tipo;
    QString arquivo;
    QString esperado;
  } casos[] = {
      {1, f, QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/dados/vendas 2024/base.mdb;Persist Security Info=False")},
      {2, x, QStringLiteral("Provider=MSDASQL;Persist Security Info=False;Extended Properties=DSN=Arquivos do Excel;"
                            "DBQ=/dados/planilha.xls;DefaultDir=/home/ana;DriverId=790;MaxBufferSize=2048;PageTimeout=5;")},
      {3, QStringLiteral("/dados/dbf/lotes.dbf"),
       QStringLiteral("Provider=MSDASQL.1;Persist Security Info=False;Data Source=Arquivos do dBASE;"
                      "Extended Properties=DefaultDir=/dados/dbf;")},
      {6, x, QStringLiteral("Provider=MSDASQL;Persist Security Info=False;Extended Properties=DSN=Excel Files;"
                            "DBQ=/dados/planilha.xls;DefaultDir=/home/ana;DriverId=790;MaxBufferSize=2048;PageTimeout=5;")},
      {0, x, QString()},
      {4, x, QString()},
  };
  // Types 2 and 6 differ only in the DSN name; type 3 drops the file name and keeps its folder as
  // DefaultDir; types 0 and 4 have no entry and give an empty string.
  for (const Caso& k : casos) EXPECT_EQ(TextoConexao(k.tipo, k.arquivo, c), k.esperado) << "tipo " << k.tipo;

  // Two .dbf files of one folder give the same source.
  EXPECT_EQ(TextoConexao(3, QStringLiteral("/dados/dbf/a.dbf"), c), TextoConexao(3, QStringLiteral("/dados/dbf/b.dbf"), c));
  // The current folder enters the string with at most 260 characters.
  const QString longa = QStringLiteral("/") + QString(300, QLatin1Char('p'));
  // longa has 301 characters; only its first 260 ("/" and 259 letters) may appear, and ";DriverId"
  // right after them shows that nothing more was written.
  EXPECT_TRUE(TextoConexao(2, x, longa).contains(QStringLiteral("DefaultDir=") + longa.left(260) + QStringLiteral(";DriverId")));
}

TEST(TextoConexao, DialogoDeArquivo) {
  // The file dialog's filter text, extension and starting name follow the same type numbers as the
  // connection strings, and unknown types give empty fields.
  EXPECT_EQ(ArquivoDoTipo(1).descricao, "Arquivos do Microsoft Access (*.mdb)");
  EXPECT_EQ(ArquivoDoTipo(1).extensao, "mdb");
  EXPECT_EQ(ArquivoDoTipo(2).descricao, "Arquivos do Microsoft Office Excel (*.xls)");
  EXPECT_EQ(ArquivoDoTipo(3).nomeInicial, "*.dbf");
  EXPECT_EQ(ArquivoDoTipo(6).descricao, "Microsoft Excel Files (*.xls)");
  EXPECT_TRUE(ArquivoDoTipo(0).descricao.isEmpty());
  EXPECT_TRUE(ArquivoDoTipo(4).extensao.isEmpty());
}

TEST(LeTextoConexao, CadaTipoChegaAoSeuMotor) {
  // TextoConexao builds the first four cases' strings, so the connect command's own output must
  // read back into the right engine.
  const QString c = QStringLiteral("/home/ana");
  struct Caso {
    const char* nome;
    QString texto;
    Motor motor;
    QString arquivo;
    QString fonte;
  } casos[] = {
      {"access", TextoConexao(1, QStringLiteral("/d/base.mdb"), c), Motor::Access, QStringLiteral("/d/base.mdb"), QStringLiteral("/d/base.mdb")},
      {"excel 2", TextoConexao(2, QStringLiteral("/d/p.xls"), c), Motor::Excel, QStringLiteral("/d/p.xls"), QStringLiteral("Arquivos do Excel")},
      {"excel 6", TextoConexao(6, QStringLiteral("/d/p.xls"), c), Motor::Excel, QStringLiteral("/d/p.xls"), QStringLiteral("Excel Files")},
      {"dbase", TextoConexao(3, QStringLiteral("/d/dbf/x.dbf"), c), Motor::Dbase, QStringLiteral("/d/dbf"), QStringLiteral("Arquivos do dBASE")},
      {"jet com planilha", QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/d/p.xls;Extended Properties=\"Excel 8.0;HDR=Yes\""),
       Motor::Excel, QStringLiteral("/d/p.xls"), QStringLiteral("/d/p.xls")},
      {"sqlite", QStringLiteral("Provider=SQLite;Data Source=/d/base.db"), Motor::Sqlite, QStringLiteral("/d/base.db"), QStringLiteral("/d/base.db")},
      {"sqlite entre aspas", QStringLiteral("provider=sqlite; data source=\"/d/a;b.db\""), Motor::Sqlite, QStringLiteral("/d/a;b.db"), QStringLiteral("/d/a;b.db")},
  };
  // For dBASE the file field is the folder that TextoConexao put in DefaultDir; a Jet string whose
  // extended properties name Excel goes to the Excel engine; keys match in any case, even with a
  // blank after the semicolon, and a quoted value keeps its semicolon.
  for (const Caso& k : casos) {
    const ParametrosConexao p = LeTextoConexao(k.texto);
    EXPECT_EQ(p.motor, k.motor) << k.nome;
    EXPECT_EQ(p.arquivo, k.arquivo) << k.nome;
    EXPECT_EQ(p.fonteDados, k.fonte) << k.nome;
    // erro must stay empty on success; its text is printed so a failing case shows the reason.
    EXPECT_TRUE(p.erro.isEmpty()) << k.nome << ": " << p.erro.toStdString();
  }
}

TEST(LeTextoConexao, ServidoresEOdbc) {
  // The password is quoted because it holds a semicolon, and the parsed value drops the quotes but
  // keeps the semicolon.
  ParametrosConexao p = LeTextoConexao(QStringLiteral(
      "Provider=PostgreSQL;Data Source=127.0.0.1;Port=5433;Initial Catalog=vendas;User ID=ana;Password=\"a;b\""));
  EXPECT_EQ(p.motor, Motor::Postgres);
  EXPECT_EQ(p.servidor, "127.0.0.1");
  // The Port key is read as a number, 5433 here.
  EXPECT_EQ(p.porta, 5433);
  EXPECT_EQ(p.banco, "vendas");
  EXPECT_EQ(p.usuario, "ana");
  EXPECT_EQ(p.senha, "a;b");

  // With MSDASQL and a DRIVER in the extended properties, the ODBC text is that driver text
  // together with the Database key after it, as written.
  p = LeTextoConexao(QStringLiteral("Provider=MSDASQL;Extended Properties=DRIVER={SQLite3};Database=/d/x.db"));
  EXPECT_EQ(p.motor, Motor::Odbc);
  EXPECT_EQ(p.textoOdbc, "DRIVER={SQLite3};Database=/d/x.db");

  // With MSDASQL.1 and a Data Source, the keys are rewritten in ODBC form: Data Source becomes
  // DSN, User ID becomes UID and Password becomes PWD.
  p = LeTextoConexao(QStringLiteral("Provider=MSDASQL.1;Data Source=Vendas;User ID=ana;Password=x"));
  EXPECT_EQ(p.motor, Motor::Odbc);
  EXPECT_EQ(p.textoOdbc, "DSN=Vendas;UID=ana;PWD=x");
  EXPECT_EQ(p.fonteDados, "Vendas");

  // Without a provider the string is an ODBC one, as the default provider takes it.
  p = LeTextoConexao(QStringLiteral("DSN=Vendas"));
  EXPECT_EQ(p.motor, Motor::Odbc);

  // The SQL Server family's own provider goes through FreeTDS.
  p = LeTextoConexao(QStringLiteral("Provider=SQLOLEDB.1;Data Source=srv;Initial Catalog=pubs;User ID=sa;Password=s"));
  EXPECT_EQ(p.motor, Motor::Odbc);
  EXPECT_EQ(p.textoOdbc, "DRIVER={FreeTDS};SERVER=srv;PORT=1433;DATABASE=pubs;UID=sa;PWD=s");
}

TEST(LeTextoConexao, OQueNaoAbre) {
  // An empty string, a blank-only string, an unknown provider, SQLite without a Data Source, and
  // MSDASQL with neither a source nor a driver must each come back with no engine and an error
  // text.
  for (const QString& t : {QString(), QStringLiteral("   "), QStringLiteral("Provider=Desconhecido.1;Data Source=x"),
                           QStringLiteral("Provider=SQLite"), QStringLiteral("Provider=MSDASQL;Persist Security Info=False")}) {
    const ParametrosConexao p = LeTextoConexao(t);
    EXPECT_EQ(p.motor, Motor::Nenhum) << t.toStdString();
    EXPECT_FALSE(p.erro.isEmpty()) << t.toStdString();
  }
  // An unknown provider gets this fixed message.
  EXPECT_EQ(LeTextoConexao(QStringLiteral("Provider=Desconhecido.1")).erro,
            "Provider cannot be found. It may not be properly installed.");
}

TEST(RegrasProvedor, TabelaDeFatos) {
  // Each row gives a provider file or name, the server's name and the ODBC driver file, which may
  // be empty, and expects three flags from them.
  struct Caso {
    const char* nome;
    FatosProvedor fatos;
    bool jet, assincrono, trocaBanco;
  } casos[] = {
      {"jet oledb", {QStringLiteral("MSJETOLEDB40.DLL"), QStringLiteral("MS JET"), {}}, true, false, false},
      {"jet odbc", {QStringLiteral("msdasql.dll"), QStringLiteral("EXCEL"), QStringLiteral("odbcjt32.dll")}, true, false, false},
      {"outro odbc", {QStringLiteral("MSDASQL.DLL"), QStringLiteral("SQLITE"), QStringLiteral("libsqlite3odbc.so")}, false, true, false},
      {"publicacao", {QStringLiteral("MSDAIPP.DLL"), QString(), {}}, false, false, false},
      {"publicacao por nome", {QStringLiteral("Microsoft OLE DB Provider for Internet Publishing"), QString(), {}}, false, false, false},
      {"sql server", {QStringLiteral("MSDASQL.DLL"), QStringLiteral("MICROSOFT SQL SERVER"), QStringLiteral("libtdsodbc.so")}, false, true, true},
      {"sql server curto", {QStringLiteral("SQLOLEDB.DLL"), QStringLiteral("SQL SERVER"), {}}, false, true, true},
      {"anywhere", {QStringLiteral("MSDASQL.DLL"), QStringLiteral("ADAPTIVE SERVER ANYWHERE"), {}}, false, true, true},
      {"postgres", {QStringLiteral("QPSQL"), QStringLiteral("POSTGRESQL"), {}}, false, true, false},
  };
  // Per the table, jet follows either the Jet provider file or the Jet ODBC driver file, in any
  // letter case; other ODBC servers and PostgreSQL are asynchronous; the publishing provider, by
  // file or by name, has every flag off; here only the SQL Server and Anywhere rows switch
  // database.
  for (const Caso& k : casos) {
    const RegrasProvedor r = RegrasDe(k.fatos);
    EXPECT_EQ(r.jet, k.jet) << k.nome;
    EXPECT_EQ(r.assincrono, k.assincrono) << k.nome;
    EXPECT_EQ(r.trocaBanco, k.trocaBanco) << k.nome;
  }
}

TEST(RegrasProvedor, SpHelptextENomes) {
  // The fourth fact, the server's quote character, is left out here and given in the next test.
  const RegrasProvedor sql = RegrasDe({QStringLiteral("MSDASQL.DLL"), QStringLiteral("MICROSOFT SQL SERVER"), {}});
  const RegrasProvedor asa = RegrasDe({QStringLiteral("MSDASQL.DLL"), QStringLiteral("SYBASE SQL ANYWHERE"), {}});
  const RegrasProvedor jet = RegrasDe({QString(), QStringLiteral("MS JET"), {}});
  const RegrasProvedor ora = RegrasDe({QString(), QStringLiteral("ORACLE"), {}});

  // Lowercase sp_helptext on SQL Server turns on text mode, takes the word after it as the object
  // name and leaves the whole batch unchanged, later lines included.
  LotePreparado l = PreparaLote(QStringLiteral("sp_helptext dbo.Vendas\nselect 1"), sql);
  EXPECT_TRUE(l.modoTexto);
  EXPECT_EQ(l.nomeObjeto, "dbo.Vendas");
  EXPECT_EQ(l.texto, "sp_helptext dbo.Vendas\nselect 1");
  // Written in capitals it is an ordinary query.
  EXPECT_FALSE(PreparaLote(QStringLiteral("SP_HELPTEXT Vendas"), sql).modoTexto);
  EXPECT_FALSE(PreparaLote(QStringLiteral("sp_helptext Vendas"), jet).modoTexto);
  // On Anywhere the same command is rewritten as a select on syscomments, and the trailing tab is
  // not part of the name.
  l = PreparaLote(QStringLiteral("sp_helptext Vendas\t"), asa);
  EXPECT_TRUE(l.modoTexto);
  EXPECT_EQ(l.texto, "SELECT text FROM syscomments where id = object_id('Vendas') order by number, colid2, colid");

  // Only a "use" statement on a server that switches database counts; a select whose text contains
  // "us" does not.
  EXPECT_TRUE(LoteTrocaBanco(QStringLiteral("use pubs"), sql));
  EXPECT_FALSE(LoteTrocaBanco(QStringLiteral("use pubs"), jet));
  EXPECT_FALSE(LoteTrocaBanco(QStringLiteral("select usuario from t"), sql));

  // A plain name needs no quoting on SQL Server; Oracle reads ALL_SOURCE with the name as a
  // literal; Jet has no procedure text and gets the name followed by a note.
  EXPECT_EQ(TextoProcedimento(QStringLiteral("p"), sql), "sp_helptext p");
  EXPECT_EQ(TextoProcedimento(QStringLiteral("P"), ora), "select TEXT from ALL_SOURCE where type = 'PROCEDURE' and NAME = 'P'");
  EXPECT_EQ(TextoProcedimento(QStringLiteral("p"), jet), "p // Procedure text not supported");
  // The view form carries a Portuguese note and two line breaks.
  EXPECT_EQ(TextoVisao(QStringLiteral("v"), jet), "v // Texto não suportado\n\n");

  // Jet brackets every listed table name, even one with no blank; SQL Server brackets only a name
  // that needs it, such as one with a blank.
  EXPECT_EQ(NomeTabelaLista(QStringLiteral("Plan1$"), jet), "[Plan1$]");
  EXPECT_EQ(NomeTabelaLista(QStringLiteral("Plan1"), sql), "Plan1");
  EXPECT_EQ(NomeTabelaLista(QStringLiteral("Order Details"), sql), "[Order Details]");
  // Jet brackets each part of a dotted column name; SQL Server brackets a name with a blank and
  // leaves a plain one as it is; each column ends with a comma and a blank for the select list.
  EXPECT_EQ(ColunaSelect(QStringLiteral("a.b"), jet), "[a].[b], ");
  EXPECT_EQ(ColunaSelect(QStringLiteral("Preco Unit"), sql), "[Preco Unit], ");
  EXPECT_EQ(ColunaSelect(QStringLiteral("preco"), sql), "preco, ");
}

// Names that hold quotes, brackets, backslashes and statements, on each back
// end: the statement that shows a procedure's or a view's text carries the
// name as one literal or one quoted name, by that server's rules, written
// out here by hand.
TEST(RegrasProvedor, NomesHostisCitadosEmCadaServidor) {
  const RegrasProvedor sql = RegrasDe({QStringLiteral("MSDASQL.DLL"), QStringLiteral("MICROSOFT SQL SERVER"), {}});
  const RegrasProvedor asa = RegrasDe({QStringLiteral("MSDASQL.DLL"), QStringLiteral("ADAPTIVE SERVER ANYWHERE"), {}});
  // The fourth fact is the server's quote character; with a blank there, as for semAspas, the rows
  // expect names in double quotes.
  const RegrasProvedor ora = RegrasDe({QStringLiteral("MSDASQL.DLL"), QStringLiteral("ORACLE"), {}, QStringLiteral("\"")});
  const RegrasProvedor pg = RegrasDe({QStringLiteral("QPSQL"), QStringLiteral("POSTGRESQL"), {}, QStringLiteral("\"")});
  const RegrasProvedor lite = RegrasDe({QStringLiteral("QSQLITE"), QStringLiteral("SQLite"), {}, QStringLiteral("\"")});
  const RegrasProvedor mysql = RegrasDe({QStringLiteral("MSDASQL.DLL"), QStringLiteral("MYSQL"), {}, QStringLiteral("`")});
  const RegrasProvedor semAspas = RegrasDe({QStringLiteral("MSDASQL.DLL"), QStringLiteral("TEXT"), {}, QStringLiteral(" ")});
  const RegrasProvedor jet = RegrasDe({QStringLiteral("Microsoft.Jet.OLEDB.4.0"), QStringLiteral("MS Jet"), {}, QStringLiteral("\"")});
  // Each hostile name tries to close the literal or quoted name around it and add a statement;
  // every expected text keeps the whole name inside one literal or one quoted name.
  const QString aspa = QStringLiteral("x'; drop table y; --");
  const QString colchete = QStringLiteral("a]; drop table y; --");
  const QString dupla = QStringLiteral("v\"; drop table y; --");
  const QString barra = QStringLiteral("x\\'; drop table y; --");
  // pgAntes and pgDepois surround the name literal in the PostgreSQL procedure query, so each
  // postgres row only states how the name itself is written.
  const QString pgAntes = QStringLiteral("select pg_get_functiondef(p.oid) from pg_proc p join pg_namespace n on n.oid = p.pronamespace "
                                         "where p.proname = ");
  const QString pgDepois = QStringLiteral(" and pg_function_is_visible(p.oid) order by p.oid");
  struct Caso {
    const char* servidor;
    QString nome;
    QString procedimento, visao;
  } casos[] = {
      {"sql server", aspa, "sp_helptext N'[x''; drop table y; --]'", "sp_helptext N'[x''; drop table y; --]'\n\n"},
      {"sql server", colchete, "sp_helptext N'[a]]; drop table y; --]'", "sp_helptext N'[a]]; drop table y; --]'\n\n"},
      {"sql server", QStringLiteral("[minha proc]"), "sp_helptext N'[minha proc]'", "sp_helptext N'[minha proc]'\n\n"},
      {"anywhere", barra, "sp_helptext N'[x\\''; drop table y; --]'", "sp_helptext N'[x\\''; drop table y; --]'\n\n"},
      {"oracle", aspa, "select TEXT from ALL_SOURCE where type = 'PROCEDURE' and NAME = 'x''; drop table y; --'",
       "SELECT text FROM user_views WHERE view_name = 'x''; drop table y; --'\n\n"},
      {"oracle", barra, "select TEXT from ALL_SOURCE where type = 'PROCEDURE' and NAME = 'x\\''; drop table y; --'",
       "SELECT text FROM user_views WHERE view_name = 'x\\''; drop table y; --'\n\n"},
      {"postgres", aspa, pgAntes + "'x''; drop table y; --'" + pgDepois, "\"x'; drop table y; --\" // Texto não suportado\n\n"},
      {"postgres", barra, pgAntes + "E'x\\\\''; drop table y; --'" + pgDepois,
       "\"x\\'; drop table y; --\" // Texto não suportado\n\n"},
      {"postgres", dupla, pgAntes + "'v\"; drop table y; --'" + pgDepois, "\"v\"\"; drop table y; --\" // Texto não suportado\n\n"},
      {"sqlite", dupla, "\"v\"\"; drop table y; --\" // Procedure text not supported",
       "\"v\"\"; drop table y; --\" // Texto não suportado\n\n"},
      {"sqlite", QStringLiteral("select/**/1;drop/**/table/**/y;--"),
       "\"select/**/1;drop/**/table/**/y;--\" // Procedure text not supported",
       "\"select/**/1;drop/**/table/**/y;--\" // Texto não suportado\n\n"},
      {"mysql", QStringLiteral("v`; drop table y; --"), "`v``; drop table y; --` // Procedure text not supported",
       "`v``; drop table y; --` // Texto não suportado\n\n"},
      {"sem aspas", aspa, "\"x'; drop table y; --\" // Procedure text not supported",
       "\"x'; drop table y; --\" // Texto não suportado\n\n"},
      {"jet", QStringLiteral("[a]]"), "\"a]\" // Procedure text not supported", "\"a]\" // Texto não suportado\n\n"},
      {"jet", QStringLiteral("[a b]"), "[a b] // Procedure text not supported", "[a b] // Texto não suportado\n\n"},
  };
  // at throws for a server name missing from the map, so a mistyped case fails the test instead of
  // using other rules.
  const std::map<std::string, RegrasProvedor> servidores = {
      {"sql server", sql}, {"anywhere", asa}, {"oracle", ora}, {"postgres", pg}, {"sqlite", lite},
      {"mysql", mysql}, {"sem aspas", semAspas}, {"jet", jet}};
  // On SQL Server the name goes in brackets with ] doubled, then in an N'' literal with ' doubled,
  // and a name already in brackets is kept; Oracle doubles ' but not the backslash; PostgreSQL
  // uses an E'' literal with the backslash doubled when the name holds one; where text isn't
  // supported, the name is quoted with the server's character and that character is doubled.
  for (const Caso& k : casos) {
    const RegrasProvedor& r = servidores.at(k.servidor);
    EXPECT_EQ(TextoProcedimento(k.nome, r).toStdString(), k.procedimento.toStdString()) << k.servidor;
    EXPECT_EQ(TextoVisao(k.nome, r).toStdString(), k.visao.toStdString()) << k.servidor;
  }

  // The Anywhere servers take the text as a select on syscomments: the name
  // goes as their literal, the backslash doubled.
  LotePreparado l = PreparaLote(TextoProcedimento(barra, asa), asa);
  EXPECT_TRUE(l.modoTexto);
  EXPECT_EQ(l.nomeObjeto, "[x\\'; drop table y; --]");
  EXPECT_EQ(l.texto.toStdString(),
            "SELECT text FROM syscomments where id = object_id('[x\\\\''; drop table y; --]') order by number, colid2, colid");
  // A name with no blanks runs to the end of the line, semicolons and comments included, and its
  // quote is doubled inside the literal.
  l = PreparaLote(QStringLiteral("sp_helptext x');drop/**/table/**/y;--"), asa);
  EXPECT_EQ(l.texto.toStdString(),
            "SELECT text FROM syscomments where id = object_id('x'');drop/**/table/**/y;--') order by number, colid2, colid");
  // A name in brackets keeps its blanks.
  l = PreparaLote(QStringLiteral("sp_helptext [minha proc]\nselect 1"), sql);
  EXPECT_EQ(l.nomeObjeto, "[minha proc]");

  // Columns of the file snapshots: a closing bracket goes in double quotes.
  EXPECT_EQ(ColunaSelect(colchete, jet).toStdString(), "\"a]; drop table y; --\", ");
  EXPECT_EQ(ColunaSelect(QStringLiteral("t.a]b"), jet).toStdString(), "[t].\"a]b\", ");
  // CitaNome wraps the name in the given opening character and doubles the matching closing one: ]
  // for [, and " for ".
  EXPECT_EQ(CitaNome(colchete, QLatin1Char('[')).toStdString(), "[a]]; drop table y; --]");
  EXPECT_EQ(CitaNome(dupla, QLatin1Char('"')).toStdString(), "\"v\"\"; drop table y; --\"");
  // The browsers' brackets undone: only where the list put them.
  EXPECT_EQ(NomeDaLista(QStringLiteral("[a b]"), sql), "a b");
  EXPECT_EQ(NomeDaLista(QStringLiteral("[ab]"), sql), "[ab]");
  EXPECT_EQ(NomeDaLista(QStringLiteral("[[a b]]"), sql), "[a b]");
  EXPECT_EQ(NomeDaLista(QStringLiteral("[ab]"), jet), "ab");
}
