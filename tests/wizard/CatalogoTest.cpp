// The common-variable catalogue editor over copies of the shipped catalogue.
#include "views/wizard/CVariaveisComuns.h"

#include "model/VariaveisComuns.h"
#include "platform/Dialogo.h"
#include "platform/Mensagem.h"
#include "platform/Programa.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

namespace {

// An unreadable file reads as empty, so a comparison against original_ fails instead of aborting
// the test.
QByteArray Le(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Catalogo : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    caminho_ = dir_.filePath("variaveis.cfg");
    // Each test edits its own copy in a fresh temporary directory, so the shipped catalogue is
    // never written.
    ASSERT_TRUE(QFile::copy(plat::CaminhoPrograma("variaveis.cfg"), caminho_));
    // The copy may keep the source's read-only mode; owner read and write let the editor save over
    // it.
    QFile::setPermissions(caminho_, QFile::ReadOwner | QFile::WriteOwner);
    // original_ is the byte image tests compare against; its size divided by 648, the bytes per
    // record, gives the entry count.
    original_ = Le(caminho_);
    // In scripted mode dialogs run the scripts registered with RoteiroPara instead of waiting for
    // the user. TearDown drops the scripts and leaves the mode so nothing carries into the next
    // test.
    plat::DefineModoRoteiro(true);
  }
  void TearDown() override {
    plat::LimpaRoteiros();
    plat::DefineModoRoteiro(false);
  }
  // Runs the editor with `passos`; its exec() result.
  int Edita(const std::function<void(CVariaveisComuns&)>& passos) {
    CVariaveisComuns dlg(caminho_);
    // The script is keyed by the editor's dialog name dlg551 and receives a QDialog, so it casts
    // back to reach Catalogo().
    plat::RoteiroPara("dlg551", [passos](QDialog& d) { passos(static_cast<CVariaveisComuns&>(d)); });
    return plat::ExecutaDialogo(dlg);
  }
  static QListWidget* Lista(QWidget& d) { return qobject_cast<QListWidget*>(plat::Controle(d, 1074)); }

  QTemporaryDir dir_;
  QString caminho_;
  QByteArray original_;
};

TEST_F(Catalogo, OCatalogoDoProgramaEstaOrdenadoEFechaIgual) {
  std::vector<Var> vars;
  ASSERT_TRUE(LeVariaveisComuns(caminho_, vars));
  ASSERT_GE(vars.size(), 70u);
  // Strictly increasing under ComparaVar: the file is sorted and no two entries compare equal.
  for (std::size_t i = 1; i < vars.size(); ++i) EXPECT_LT(ComparaVar(vars[i - 1], vars[i]), 0) << i;
  for (int tipo = 1; tipo <= 7; ++tipo)
    EXPECT_TRUE(std::any_of(vars.begin(), vars.end(), [tipo](const Var& v) { return v.tipoImovel == tipo; })) << tipo;
  for (const Var& v : vars) {
    EXPECT_GE(v.tipo, 1);
    EXPECT_LE(v.tipo, 4);
    EXPECT_LE(v.casasDecimais, 11);
  }
  // OK (id 1) with no edits must rewrite the file byte for byte, so reading and writing
  // round-trip.
  EXPECT_EQ(Edita([](CVariaveisComuns& d) { plat::Pressiona(d, 1); }), QDialog::Accepted);
  EXPECT_EQ(Le(caminho_), original_);
}

TEST_F(Catalogo, NovaEntradaFicaPorUltimoEDepoisEmSeuLugar) {
  // At 648 bytes per record, the new entry's row is total, one past the last existing row.
  const int total = int(original_.size() / 648);
  EXPECT_EQ(Edita([&](CVariaveisComuns& d) {
              // Button 1017 opens the name dialog dlg527, which this nested script fills (1056)
              // and confirms.
              plat::RoteiroPara("dlg527", [](QDialog& n) {
                plat::DefineTexto(n, 1056, "Vista para o Mar");
                plat::Pressiona(n, 1);
              });
              plat::Pressiona(d, 1017);
              QListWidget* l = Lista(d);
              ASSERT_EQ(l->count(), total + 1);
              EXPECT_EQ(l->currentRow(), total);
              EXPECT_EQ(l->item(total)->text(), "Vista para o Mar");
              EXPECT_TRUE(plat::Marcado(d, 1095));
              EXPECT_EQ(plat::Texto(d, 1057), "2");
              EXPECT_EQ(qobject_cast<QComboBox*>(plat::Controle(d, 1037))->currentIndex(), -1);
              plat::Pressiona(d, 1);
            }),
            QDialog::Accepted);
  std::vector<Var> vars;
  ASSERT_TRUE(LeVariaveisComuns(caminho_, vars));
  ASSERT_EQ(int(vars.size()), total + 1);
  EXPECT_EQ(vars.back().Nome(), "Vista para o Mar");
  // The new entry has property type 0. The save keeps list order, so it is still the last record.
  EXPECT_EQ(vars.back().tipoImovel, 0);
  EXPECT_EQ(Edita([&](CVariaveisComuns& d) {
              EXPECT_EQ(Lista(d)->item(0)->text(), "Vista para o Mar");  // type 0 sorts first
              d.reject();
            }),
            QDialog::Rejected);
}

TEST_F(Catalogo, EdicoesFicamNaEntradaEditadaEEscNaoGrava) {
  EXPECT_EQ(Edita([&](CVariaveisComuns& d) {
              QListWidget* l = Lista(d);
              l->setCurrentRow(0);
              auto* desc = qobject_cast<QPlainTextEdit*>(plat::Controle(d, 1056));
              desc->setPlainText("Nova descrição");
              // setPlainText and setText leave the modified flags clear, so they are raised by
              // hand as typing would.
              desc->document()->setModified(true);
              auto* casas = qobject_cast<QLineEdit*>(plat::Controle(d, 1057));
              casas->setText("15");
              casas->setModified(true);
              plat::Pressiona(d, 1098);
              // Combo index 6 is stored as property type 7 and button 1098 as tipo 4, as checked
              // below.
              plat::SelecionaItem(d, 1037, 6);
              l->setCurrentRow(1);  // another entry: the first keeps its changes
              EXPECT_EQ(d.Catalogo()[0].Descricao(), "Nova descrição");
              // The 15 typed is stored as 11.
              EXPECT_EQ(d.Catalogo()[0].casasDecimais, 11);
              EXPECT_EQ(d.Catalogo()[0].tipo, 4);
              EXPECT_EQ(d.Catalogo()[0].tipoImovel, 7);
              EXPECT_NE(d.Catalogo()[1].Descricao(), "Nova descrição");
              d.reject();
            }),
            QDialog::Rejected);
  // Rejecting drops every edit, so the file stays unchanged.
  EXPECT_EQ(Le(caminho_), original_);
}

TEST_F(Catalogo, RemoverAUltimaSelecionaANovaUltima) {
  const int total = int(original_.size() / 648);
  // Answers come from the queue: first No, then the default Yes for every later question.
  plat::GravadorMensagens msgs(plat::IDYES);
  msgs.Responde(plat::IDNO);
  EXPECT_EQ(Edita([&](CVariaveisComuns& d) {
              QListWidget* l = Lista(d);
              l->setCurrentRow(total - 1);
              plat::Pressiona(d, 1016);  // No: stays
              EXPECT_EQ(l->count(), total);
              const QString penultima = l->item(total - 2)->text();
              // Answered Yes: the last row goes, and the former penultimate row becomes current.
              plat::Pressiona(d, 1016);
              ASSERT_EQ(l->count(), total - 1);
              EXPECT_EQ(l->currentRow(), total - 2);
              EXPECT_EQ(l->currentItem()->text(), penultima);
              plat::Pressiona(d, 1);
            }),
            QDialog::Accepted);
  // Exactly one record, 648 bytes, fewer.
  EXPECT_EQ(Le(caminho_).size(), original_.size() - 648);
  EXPECT_EQ(msgs.Textos().value(0), "Deseja excluir a variável selecionada ?");
}

TEST_F(Catalogo, FalhaAoGravarEDitaEMantemAJanela) {
  plat::GravadorMensagens msgs;
  // The directories do not exist, so the save on OK must fail.
  CVariaveisComuns dlg(dir_.filePath("nao/existe/variaveis.cfg"));
  plat::RoteiroPara("dlg551", [](QDialog& d) {
    plat::Pressiona(d, 1);
    // After the failed save the editor stays open, so the script can still reject it.
    EXPECT_TRUE(d.isVisible());
    d.reject();
  });
  EXPECT_EQ(plat::ExecutaDialogo(dlg), QDialog::Rejected);
  ASSERT_EQ(msgs.Textos().size(), 1);
  EXPECT_TRUE(msgs.Textos()[0].startsWith("Não foi possível gravar o catálogo")) << msgs.Textos()[0].toStdString();
}

}  // namespace

// "Casas decimais" (two characters) reads what is typed as every box reads a
// number: a text that is no number is said once when the entry is left, the
// entry keeps its places and the box shows them again.
TEST_F(Catalogo, CasasDecimaisLeOTextoDigitadoOuRecusa) {
  const struct {
    const char* texto;
    int casas;  // -1: refused
  } casos[] = {{"abc", -1}, {"12abc3", 11}, {"1.234,5", -1}, {"0.750", -1}, {"1e999", -1}, {"", 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    // A recorder per case, so each case's messages are checked on their own.
    plat::GravadorMensagens mensagens;
    int antes = -1, depois = -1;
    QString mostrado;
    bool foco = false;
    Edita([&](CVariaveisComuns& d) {
      QListWidget* l = Lista(d);
      l->setCurrentRow(0);
      antes = d.Catalogo()[0].casasDecimais;
      // The dialog is made active so setFocus really moves the keyboard focus and the box sees
      // itself left.
      QApplication::setActiveWindow(&d);
      auto* casas = qobject_cast<QLineEdit*>(plat::Controle(d, 1057));
      casas->setFocus();
      casas->selectAll();
      // Backspace over the selection empties the box before typing, so the empty case leaves it
      // blank.
      QTest::keyClick(casas, Qt::Key_Backspace);
      QTest::keyClicks(casas, QString::fromUtf8(c.texto));
      l->setFocus();  // the box is left
      depois = d.Catalogo()[0].casasDecimais;
      mostrado = casas->text();
      foco = QApplication::focusWidget() == casas;
      d.reject();
    });
    if (c.casas < 0) {
      EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Este não é um número válido!")});
      EXPECT_EQ(depois, antes);
      // A refused text keeps the focus in the box.
      EXPECT_TRUE(foco);
    } else {
      EXPECT_TRUE(mensagens.Textos().isEmpty());
      EXPECT_EQ(depois, c.casas);  // 12 places become the 11 the pictures hold
    }
    // Whether read or refused, the box ends up showing the places actually stored.
    EXPECT_EQ(mostrado, QString::number(depois));
  }
  // Every case ends in reject, so the file is never written.
  EXPECT_EQ(Le(caminho_), original_);
}
