// Every box of the database manager that takes a typed number, as a user
// fills it: a click into the box, the text typed on the focused box, the
// dialog's button pressed; then what the dialog kept and what it said.
#include "JanelaTeste.h"

#include "dbmanager/CAssistenteExportacao.h"
#include "dbmanager/CDialogoConexao.h"
#include "dbmanager/CGoToLineDlg.h"
#include "dbmanager/ExportacaoModelo.h"
#include "dbmanager/ModeloGrade.h"
#include "platform/Mensagem.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTextBlock>
#include <QWizard>

#include <functional>
#include <vector>

using namespace brenk;

namespace {

const char* const kNaoNumero = "Este não é um número válido!";

// In the active window, a click into the box (it takes the focus as a click
// gives it), its text selected and deleted, and the text typed on the focused
// widget.
void Digita(QLineEdit* caixa, const QString& texto) {
  ASSERT_TRUE(caixa);
  caixa->window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(caixa->window()));
  QTest::mouseClick(caixa, Qt::LeftButton);
  QWidget* foco = QApplication::focusWidget();
  ASSERT_EQ(foco, caixa);
  QTest::keyClick(foco, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(foco, Qt::Key_Delete);
  QTest::keyClicks(foco, texto);
}

void Clica(QWidget* botao) {
  ASSERT_TRUE(botao);
  QTest::mouseClick(botao, Qt::LeftButton);
  // What waits for the click to be done (a refusal said as the focus left a box) happens now.
  QCoreApplication::processEvents();
}

bool ComFoco(const QLineEdit* caixa) { return QApplication::focusWidget() == caixa; }
// The whole text selected, ready to be typed over.
bool Selecionado(const QLineEdit* caixa) { return caixa->selectedText() == caixa->text(); }

struct Resultado {
  QString caixa;     // what the box held once typed
  QString guardado;  // what the dialog kept
  bool aberto = false;      // the dialog still waits on the same box
  bool foco = false;        // ... with the focus in it
  bool selecionado = false;  // ... and its whole text selected
  std::vector<plat::Mensagem> mensagens;
};

struct Caso {
  const char* texto;
  const char* caixa;     // as the box holds it (null: as typed)
  const char* guardado;
  const char* mensagem;  // null: nothing said
};

struct Caixa {
  const char* rotulo;
  std::function<Resultado(const QString&)> preenche;
  std::vector<Caso> casos;
};

class CaixasNumero : public JanelaConsulta {};

}  // namespace

TEST_F(CaixasNumero, CadaCaixaLeOTextoInteiroOuRecusa) {
  CChildFrame* j = Abre();
  ASSERT_TRUE(j);

  // "Porta:" of the connection dialog: the string it hands on, then the box
  // of the dialog opened again on that string.
  auto porta = [&](const QString& texto) {
    Resultado r;
    plat::GravadorMensagens gravador(plat::IDOK);
    QString conexao = QStringLiteral("Provider=PostgreSQL;Data Source=servidor");
    plat::RoteiroPara(QStringLiteral("dlgConexao"), [&](QDialog& d) {
      auto* caixa = d.findChild<QLineEdit*>(QStringLiteral("4004"));
      Digita(caixa, texto);
      r.caixa = caixa->text();
      Clica(plat::Controle(d, 1));
      r.aberto = d.isVisible();
      r.foco = ComFoco(caixa);
      r.selecionado = Selecionado(caixa);
    });
    CDialogoConexao::Pede(frame_.get(), conexao);
    QString reaberta;
    plat::RoteiroPara(QStringLiteral("dlgConexao"), [&](QDialog& d) { reaberta = plat::Texto(d, 4004); });
    QString copia = conexao;
    CDialogoConexao::Pede(frame_.get(), copia);
    r.guardado = conexao + QStringLiteral(" | ") + reaberta;
    r.mensagens = gravador.Mensagens();
    return r;
  };

  // "Casas Decimais" of the export wizard's second page, for the first of two
  // variables (the second is the dependent): the page Next leaves on and the
  // decimals the export's header holds. Next is clicked (the focus leaves the
  // box first) or Enter pressed in the box.
  auto casas = [&](const QString& texto, bool enter) {
    Resultado r;
    ModeloGrade grade({{QStringLiteral("a"), 10, false}, {QStringLiteral("b"), 10, false}});
    CabecalhosExportacao c;
    c.tipo = ExportaTarsolin;
    PreparaCabecalhos(c);
    plat::GravadorMensagens gravador(plat::IDOK);
    CAssistenteExportacao w(c, grade, frame_.get());
    w.show();
    w.activateWindow();
    auto* colunas = w.PaginaNomes()->findChild<QListWidget*>(QStringLiteral("1034"));
    for (int k : {0, 1}) {
      colunas->setCurrentRow(k);
      QTest::keyClick(colunas, Qt::Key_Return);
    }
    w.next();
    CTipoVariaveis* p2 = w.PaginaTipos();
    EXPECT_EQ(w.currentPage(), p2);
    auto* lista = p2->findChild<QListWidget*>(QStringLiteral("1004"));
    lista->setCurrentRow(1);
    plat::Pressiona(*p2, 1045);
    lista->setCurrentRow(0);
    auto* caixa = p2->findChild<QLineEdit*>(QStringLiteral("1030"));
    EXPECT_EQ(caixa->text(), "2");
    Digita(caixa, texto);
    r.caixa = caixa->text();
    if (enter) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QCoreApplication::processEvents();
    } else {
      Clica(w.button(QWizard::NextButton));
    }
    r.aberto = w.currentPage() == p2;
    r.foco = ComFoco(caixa);
    r.selecionado = Selecionado(caixa);
    r.guardado = QStringLiteral("página %1, casas %2").arg(w.currentPage()->objectName()).arg(c.Casas(0));
    r.mensagens = gravador.Mensagens();
    return r;
  };

  // "Tempo limite da consulta (segundos):" of the options sheet: the profile's value.
  auto tempo = [&](const QString& texto) {
    Resultado r;
    QSettings().setValue(QStringLiteral("Configure/QueryTimeOut"), 7);
    plat::GravadorMensagens gravador(plat::IDOK);
    plat::RoteiroPara(QStringLiteral("dlgConfigure"), [&](QDialog& d) {
      auto* caixa = d.findChild<QLineEdit*>(QStringLiteral("1019"));
      EXPECT_EQ(caixa->text(), "7");
      Digita(caixa, texto);
      r.caixa = caixa->text();
      Clica(plat::Controle(d, 1));
      r.aberto = d.isVisible();
      r.foco = ComFoco(caixa);
      r.selecionado = Selecionado(caixa);
    });
    frame_->Despacha(ID_CONFIGURAR);
    r.guardado = QSettings().value(QStringLiteral("Configure/QueryTimeOut")).toString();
    r.mensagens = gravador.Mensagens();
    return r;
  };

  // "Número da Linha:" of go to line: the line of the editor's cursor, from
  // line 1 of 5, and the box after the press.
  auto linha = [&](const QString& texto) {
    Resultado r;
    j->Editor()->setPlainText(QStringLiteral("um\ndois\ntres\nquatro\ncinco"));
    j->Editor()->setFocus();
    plat::GravadorMensagens gravador(plat::IDOK);
    frame_->Despacha(ID_IR_PARA);
    CGoToLineDlg* ir = frame_->DialogoIrPara();
    if (!ir) return r;
    ir->Atualiza();
    auto* caixa = ir->findChild<QLineEdit*>(QStringLiteral("1001"));
    EXPECT_EQ(caixa->text(), "1");
    Digita(caixa, texto);
    r.caixa = caixa->text();
    Clica(plat::Controle(*ir, 1005));
    r.aberto = ir->isVisible();
    r.foco = ComFoco(caixa);
    r.selecionado = Selecionado(caixa);
    r.guardado = QStringLiteral("linha %1, caixa %2").arg(j->Editor()->textCursor().blockNumber() + 1).arg(caixa->text());
    r.mensagens = gravador.Mensagens();
    ir->close();
    return r;
  };

  const std::vector<Caixa> caixas = {
      {"Porta:", porta,
       {{"abc", nullptr, "Provider=PostgreSQL;Data Source=servidor | ", kNaoNumero},
        {"12abc3", nullptr, "Provider=PostgreSQL;Data Source=servidor | ", kNaoNumero},
        {"1.234,5", nullptr, "Provider=PostgreSQL;Data Source=servidor | ", kNaoNumero},
        {"0.750", nullptr, "Provider=PostgreSQL;Data Source=servidor | ", kNaoNumero},
        {"1e999", nullptr, "Provider=PostgreSQL;Data Source=servidor | ", kNaoNumero},
        {"", nullptr, "Provider=PostgreSQL;Data Source=servidor | ", nullptr},  // the server's default
        {"5.433", nullptr, "Provider=PostgreSQL;Data Source=servidor;Port=5433 | 5433", nullptr},
        {" 5433 ", nullptr, "Provider=PostgreSQL;Data Source=servidor;Port=5433 | 5433", nullptr}}},
      // One character: the box refuses every key after the first.
      {"Casas Decimais", [&](const QString& t) { return casas(t, false); },
       {{"abc", "a", "página 284, casas 2", kNaoNumero},
        {"12abc3", "1", "página 288, casas 1", nullptr},
        {"1.234,5", "1", "página 288, casas 1", nullptr},
        {"0.750", "0", "página 288, casas 0", nullptr},
        {"1e999", "1", "página 288, casas 1", nullptr},
        {"", nullptr, "página 288, casas 0", nullptr},
        {"-", nullptr, "página 284, casas 2", kNaoNumero}}},
      {"Casas Decimais, Enter", [&](const QString& t) { return casas(t, true); },
       {{"abc", "a", "página 284, casas 2", kNaoNumero},
        {"7", nullptr, "página 288, casas 7", nullptr}}},
      {"Tempo limite da consulta (segundos):", tempo,
       {{"abc", nullptr, "7", kNaoNumero},
        {"12abc3", nullptr, "7", kNaoNumero},
        {"1.234,5", nullptr, "7", kNaoNumero},
        {"0.750", nullptr, "7", kNaoNumero},
        {"1e999", nullptr, "7", kNaoNumero},
        {"", nullptr, "7", "<Query Timeout> is a required field. The default value is Zero."},
        {"1 0", nullptr, "7", kNaoNumero},
        {"123456", nullptr, "7", "Please enter an integer between 0 and 99999."},
        {"10.000", nullptr, "10000", nullptr}}},
      {"Número da Linha:", linha,
       {{"abc", nullptr, "linha 1, caixa abc", kNaoNumero},
        {"12abc3", nullptr, "linha 1, caixa 12abc3", kNaoNumero},
        {"1.234,5", nullptr, "linha 1, caixa 1.234,5", kNaoNumero},
        {"0.750", nullptr, "linha 1, caixa 0.750", kNaoNumero},
        {"1e999", nullptr, "linha 1, caixa 1e999", kNaoNumero},
        {"", nullptr, "linha 2, caixa ", nullptr},  // empty: the next line
        {"3", nullptr, "linha 3, caixa 3", nullptr},
        {"1.000", nullptr, "linha 5, caixa 5", nullptr}}},  // past the end: the last line
  };

  for (const Caixa& cx : caixas) {
    for (const Caso& k : cx.casos) {
      SCOPED_TRACE(std::string(cx.rotulo) + " \"" + k.texto + "\"");
      const Resultado r = cx.preenche(QString::fromUtf8(k.texto));
      EXPECT_EQ(r.caixa, QString::fromUtf8(k.caixa ? k.caixa : k.texto));
      EXPECT_EQ(r.guardado, QString::fromUtf8(k.guardado));
      QStringList textos;
      for (const plat::Mensagem& m : r.mensagens) textos << m.texto;
      EXPECT_EQ(textos, k.mensagem ? QStringList{QString::fromUtf8(k.mensagem)} : QStringList());
      // A box whose text is refused (by the reading or the dialog's own
      // checks) keeps the focus; refused as no number, its text is selected.
      if (k.mensagem) {
        EXPECT_TRUE(r.aberto);
        EXPECT_TRUE(r.foco);
      }
      if (k.mensagem && QString::fromUtf8(k.mensagem) == QString::fromUtf8(kNaoNumero)) {
        EXPECT_TRUE(r.selecionado);
        EXPECT_EQ(r.mensagens.empty() ? 0u : r.mensagens[0].estilo, unsigned(plat::MB_ICONSTOP));
      }
    }
  }
}
