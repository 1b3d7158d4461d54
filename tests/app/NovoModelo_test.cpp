// New through the program's document services: the wizard runs first, and
// only a finished wizard is offered for saving; the properties sheet and the
// catalogue editor are the model window's commands once registered.
#include "views/wizard/AssistenteModelo.h"

#include "ui/RegistroJanelas.h"
#include "app/ServicosDocumentoApp.h"
#include "controls/CWizard.h"
#include "model/ArquivoModelo.h"
#include "model/CTarsolinDoc.h"
#include "model/CabecalhoModelo.h"
#include "platform/Dialogo.h"
#include "platform/Mensagem.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Fixture for the cases below: each test runs in script mode with this fixture's document services
// installed on CTarsolinDoc, and TearDown undoes both.
class NovoModelo : public ::testing::Test {
protected:
  void SetUp() override {
    // Script mode goes on first so that the dialogs a test opens are answered by the handlers
    // given to RoteiroPara.
    plat::DefineModoRoteiro(true);
    CTarsolinDoc::DefineServicos(&servicos_);
  }
  void TearDown() override {
    // The services are removed first, in reverse of SetUp. servicos_ is a member, so a pointer
    // left installed would outlive it.
    CTarsolinDoc::DefineServicos(nullptr);
    plat::LimpaRoteiros();
    plat::DefineModoRoteiro(false);
  }
  // Passed by address to CTarsolinDoc::DefineServicos, so it must live as long as any document a
  // test makes.
  ServicosDocumentoApp servicos_{nullptr};
};

TEST_F(NovoModelo, AssistenteCanceladoNaoPedeParaSalvar) {
  bool salvar = false;
  // The save handler only records that it was reached; cancelling the wizard must leave it
  // unreached.
  plat::RoteiroPara("dlgSalvarModelo", [&](QDialog& d) {
    salvar = true;
    d.reject();
  });
  plat::RoteiroPara("dlgWizard", [](QDialog& d) { d.reject(); });
  plat::GravadorMensagens msgs;
  CTarsolinDoc doc;
  // A cancelled wizard makes OnNewDocument fail without a message.
  EXPECT_FALSE(doc.OnNewDocument());
  EXPECT_TRUE(msgs.Textos().isEmpty());
  EXPECT_FALSE(salvar);
}

TEST_F(NovoModelo, ModeloDoAssistenteESalvoComoFoiDefinido) {
  QTemporaryDir dir;
  const QString destino = dir.filePath("novo.tsn");
  // The script goes through three pages. First it types two variable names, each confirmed with
  // Return. Then it presses two controls on the second page. On the third it presses one control
  // and fills two fields with the same text, then finishes.
  plat::RoteiroPara("dlgWizard", [](QDialog& d) {
    auto& w = static_cast<CWizard&>(d);
    auto pagina = [&w]() -> QWidget& { return *w.currentPage(); };
    w.next();
    for (const char* nome : {"VALOR", "AREA"}) {
      auto* e = qobject_cast<QLineEdit*>(plat::Controle(pagina(), 1056));
      e->setText(nome);
      QTest::keyClick(e, Qt::Key_Return);
    }
    w.next();
    plat::Pressiona(pagina(), 1030);  // VALOR, the first, is the dependent
    plat::Pressiona(pagina(), 1101);
    w.next();
    plat::Pressiona(pagina(), 1030);
    plat::DefineTexto(pagina(), 1056, "abcdef");
    plat::DefineTexto(pagina(), 1057, "abcdef");
    w.button(QWizard::FinishButton)->click();
  });
  plat::RoteiroPara("dlgSalvarModelo", [&](QDialog& d) {
    static_cast<QFileDialog&>(d).selectFile(destino);
    d.accept();
  });
  // Questions asked while saving are answered with IDYES.
  plat::GravadorMensagens msgs(plat::IDYES);
  CTarsolinDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  auto cab = std::make_unique<CabecalhoModelo>();
  // The model is checked as it was written to disk, not as the document holds it.
  ASSERT_TRUE(LeCabecalhoModelo(destino, cab.get()));
  EXPECT_EQ(cab->NumVariaveis(), 2);
  EXPECT_EQ(cab->Dependente(), 1);
  EXPECT_EQ(cab->Texto(1120 + 31, 31), "VALOR");
  EXPECT_EQ(cab->U8(41288), 1);
  EXPECT_EQ(cab->U8(1109), 1);
  EXPECT_EQ(cab->Texto(1096, 13), "abcdef");
  EXPECT_EQ(cab->I32(1112), 1);
}

TEST_F(NovoModelo, ComandosDaJanelaDoModeloRegistrados) {
  // Registration installs command 32910; the calls after it clear what was registered so later
  // tests start without it.
  RegistraAssistenteModelo();
  EXPECT_TRUE(bool(RegistroJanelas::DialogoRegistrado(32910)));
  RegistroJanelas::RegistraDialogo(32910, {});
  RegistroJanelas::DefineAssistentePropriedades({});
  RegistroJanelas::DefineFolhaPropriedades({});
}

}  // namespace
