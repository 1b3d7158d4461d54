/*
 * Tests how CChildFrame routes commands for a model window. Each test writes a small header to a
 * file, opens it in a CTarsolinDoc and wraps a JanelaModeloBasica in a frame. It then sends
 * command ids through OnCmdMsg and OnUpdateCmd. Results are read from the recorded messages, the
 * ids posted to the services, the header read back from the file and the documentUpdated hints.
 * Tests that replace RegistroJanelas entries keep the previous entry and put it back at the end.
 * Several tests pin an order: the lock check comes before every other check, and the checks come
 * before the save offer.
 */
#include "CChildFrame.h"
#include "DriversCalculo.h"
#include "Fixturas.h"
#include "JanelaModeloBasica.h"

#include "platform/Dialogo.h"
#include "platform/Mensagem.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <gtest/gtest.h>

namespace {
using C = CabecalhoModelo;

// mensagens, servicos and pasta are not declared here; they come from AmbienteComandos.
struct Moldura : AmbienteComandos {
  std::unique_ptr<CTarsolinDoc> doc = std::make_unique<CTarsolinDoc>();
  QString caminho;
  // A test's V5 exporter is cleared here so that it cannot reach the next test.
  void TearDown() override {
    CChildFrame::DefineExportadorV5({});
    AmbienteComandos::TearDown();
  }
  // Writes the header as m.tsn in the fixture folder and opens it. caminho is kept so tests can
  // read back what the frame saved.
  void Abre(CabecalhoModelo& cab) {
    caminho = GravaModelo(pasta, "m.tsn", cab);
    ASSERT_TRUE(doc->AbreArquivo(caminho));
  }
};
}  // namespace

TEST_F(Moldura, LockedModelRefusesBeforeAnyOtherCheck) {
  auto cab = CabecalhoPequeno();
  // The model is marked protected, and the dependent is disabled as well. A refusal that comes
  // before the lock check would therefore show another message.
  cab->SetU8(C::OffProtegido, 1);
  cab->SetI32(C::OffHabilitadas + 8, 0);  // the dependent disabled as well
  cab->SetI32(C::OffAcessoSemSenha, 1);
  Abre(*cab);
  // Unlocking is cleared on the loaded header, after the open, so the lock applies to this frame.
  doc->GetCabecalho()->SetU8(C::OffDesbloqueado, 0);
  CChildFrame f(doc.get(), new JanelaModeloBasica(doc.get()));
  for (int id : {32831, 32832, 32913, 32911, 32914, 32816, 32817}) {
    // A yes is queued before each command, so a save question would go ahead if reached; only the
    // lock message may appear.
    mensagens.Responde(plat::IDYES);
    ASSERT_TRUE(f.OnCmdMsg(id));
  }
  EXPECT_EQ(mensagens.Textos(), QStringList(7, QStringLiteral("Modelo protegido por senha !")));
  EXPECT_TRUE(servicos.postados.empty());
}

TEST_F(Moldura, RegressionRunsOnlyWithEnoughDataAndAfterTheSaveOffer) {
  // With three records the regression refuses. The next model has four records and passes the data
  // check.
  auto cab = CabecalhoPequeno(3);
  Abre(*cab);
  CChildFrame f(doc.get(), new JanelaModeloBasica(doc.get()));
  f.OnCmdMsg(32831);
  EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Número de dados insuficiente !")});

  auto quatro = CabecalhoPequeno(4);
  caminho = GravaModelo(pasta, "q.tsn", *quatro);
  ASSERT_TRUE(doc->AbreArquivo(caminho));
  // A modified model makes the frame offer to save before running.
  doc->SetModifiedFlag(true);
  mensagens.Responde(plat::IDNO);  // not saved: the command stops
  f.OnCmdMsg(32831);
  EXPECT_TRUE(servicos.postados.empty());
  mensagens.Responde(plat::IDYES);
  f.OnCmdMsg(32831);
  EXPECT_EQ(servicos.postados, std::vector<int>{32837});
  EXPECT_EQ(doc->GetCabecalho()->I32(C::OffEstadoCalculo), 1);
}

TEST_F(Moldura, CommandStatesFollowTheHeader) {
  auto cab = CabecalhoPequeno();
  Abre(*cab);
  CChildFrame f(doc.get(), new JanelaModeloBasica(doc.get()));
  // Fails the test if the frame does not own a state for id; otherwise returns whether it is
  // enabled.
  auto estado = [&](int id) {
    EstadoComando e;
    EXPECT_TRUE(f.OnUpdateCmd(id, e)) << id;
    return e.habilitado;
  };
  CabecalhoModelo& c = *doc->GetCabecalho();
  // A command with nothing to run has no state of its own (the router greys it).
  for (int id : {32836, 32838, 32843, 32912}) {
    EstadoComando e;
    EXPECT_FALSE(f.OnUpdateCmd(id, e)) << id;
  }
  // Registering windows for these ids gives their commands something to run, so they get a state.
  // The previous entries are kept in anteriores.
  const std::pair<int, int> janelas[] = {{32836, CTarsolinDoc::JanelaEquacao},
                                         {32843, CTarsolinDoc::JanelaValidar},
                                         {32912, CTarsolinDoc::JanelaExibirVariaveis}};
  std::vector<RegistroJanelas::JanelaAuxiliar> anteriores;
  for (const auto& [id, slot] : janelas)
    anteriores.push_back(
        RegistroJanelas::RegistraJanelaAuxiliar(id, {slot, false, 0, [](CTarsolinDoc*) { return new QWidget; }}));
  const RegistroJanelas::DialogoComando outliers = RegistroJanelas::RegistraDialogo(32838, [](CTarsolinDoc&) { return true; });
  // With the calculation state at zero, the result commands are disabled and the variable display
  // is enabled.
  EXPECT_FALSE(estado(32836));
  EXPECT_FALSE(estado(32837));
  EXPECT_FALSE(estado(32817));
  EXPECT_TRUE(estado(32912));
  // Calculation state 1, two equations and four considered records enable the result commands.
  c.SetI32(C::OffEstadoCalculo, 1);
  c.SetI32(C::OffNumEquacoes, 2);
  c.SetI32(C::OffNumConsiderados, 4);
  EXPECT_TRUE(estado(32836));
  EXPECT_TRUE(estado(32837));
  EXPECT_TRUE(estado(32817));
  EXPECT_FALSE(estado(32838));  // no residual beyond two standard errors
  c.SetI32(C::OffForaDe2, 1);
  // The outlier command turns on once OffForaDe2 is nonzero.
  EXPECT_TRUE(estado(32838));
  EXPECT_FALSE(estado(32843));
  EXPECT_FALSE(estado(32835));
  EXPECT_FALSE(f.TemComando(32860));  // no older-format writer here: export disabled
  EstadoComando barra;
  // Command 59502 toggles the field bar. After one toggle it reports itself checked and the bar
  // exists with its title.
  f.OnCmdMsg(59502);
  ASSERT_TRUE(f.OnUpdateCmd(59502, barra));
  EXPECT_TRUE(barra.marcado);
  EXPECT_EQ(f.BarraCampos()->windowTitle(), QStringLiteral("Campos do Cabeçalho"));
  // 32814 keeps its state although the data windows run it.
  EstadoComando dados;
  EXPECT_TRUE(f.OnUpdateCmd(32814, dados));
  EXPECT_TRUE(dados.habilitado);
  // Restores the auxiliary windows in the same order they were saved, then the outlier dialog.
  for (std::size_t i = 0; i < std::size(janelas); ++i) RegistroJanelas::RegistraJanelaAuxiliar(janelas[i].first, anteriores[i]);
  RegistroJanelas::RegistraDialogo(32838, outliers);
}

// After the library excluded variables or operated on the records, the
// result panes refresh; including and deriving refresh them after their
// properties sheet instead.
TEST_F(Moldura, ExcludeAndOperateRefreshTheResultPanes) {
  // Points the palvedo module at the stub library, so these library commands run without the real
  // one.
  drivers::Modulos().palvedo = QStringLiteral("StubPalvedo.so");
  auto cab = CabecalhoPequeno();
  Abre(*cab);
  CChildFrame f(doc.get(), new JanelaModeloBasica(doc.get()));
  // Each command is paired with the exact ids it must post: 32911 and 32816 post 32889, 32913
  // posts 32813, and 32914 posts nothing.
  const std::pair<int, std::vector<int>> casos[] = {
      {32911, {32889}}, {32816, {32889}}, {32913, {32813}}, {32914, {}}};
  for (const auto& [comando, postados] : casos) {
    // Cleared per case, so each comparison sees only that command's posts.
    servicos.postados.clear();
    ASSERT_TRUE(f.OnCmdMsg(comando));
    EXPECT_EQ(servicos.postados, postados) << comando;
  }
  EXPECT_TRUE(mensagens.Textos().isEmpty()) << mensagens.Textos().join('|').toStdString();
}

TEST_F(Moldura, OneAuxiliaryWindowPerModel) {
  auto cab = CabecalhoPequeno();
  Abre(*cab);
  CChildFrame f(doc.get(), new JanelaModeloBasica(doc.get()));
  int criadas = 0;
  QWidget* corrente = nullptr;  // the model window a window is made from, when it asks for it
  // Both factories count their calls. The residual factory also records the frame it is given.
  const RegistroJanelas::JanelaAuxiliar anteriores[] = {
      RegistroJanelas::RegistraJanelaAuxiliar(32836, {CTarsolinDoc::JanelaEquacao, false, 0, [&](CTarsolinDoc*) {
                                                    ++criadas;
                                                    return new QWidget;
                                                  }}),
      RegistroJanelas::RegistraJanelaAuxiliar(32840, {CTarsolinDoc::JanelaResiduos, false, 0,
                                                  [&](CTarsolinDoc*, QWidget* moldura) {
                                                    ++criadas;
                                                    corrente = moldura;
                                                    return new QWidget;
                                                  }})};
  ASSERT_TRUE(f.OnCmdMsg(32836));
  // QPointer turns null when the window object is deleted, which shows when the close really
  // happens.
  QPointer<QObject> equacao = doc->Janela(CTarsolinDoc::JanelaEquacao);
  ASSERT_TRUE(equacao);
  f.OnCmdMsg(32836);  // raises the first one
  EXPECT_EQ(criadas, 1);
  EXPECT_EQ(doc->Janela(CTarsolinDoc::JanelaEquacao), equacao);
  f.OnCmdMsg(32840);  // the residual window closes the equation window
  EXPECT_EQ(criadas, 2);
  // The frame passes itself as the model window.
  EXPECT_EQ(corrente, &f);
  EXPECT_FALSE(doc->Janela(CTarsolinDoc::JanelaEquacao));
  EXPECT_TRUE(doc->Janela(CTarsolinDoc::JanelaResiduos));
  // The equation window is only gone once deferred deletions run: before this the pointer was
  // still valid, after it the pointer is null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(equacao);
  // The open residual window is closed before its factory registration is put back.
  f.FechaJanelasAuxiliares();
  RegistroJanelas::RegistraJanelaAuxiliar(32836, anteriores[0]);
  RegistroJanelas::RegistraJanelaAuxiliar(32840, anteriores[1]);
}

TEST_F(Moldura, ExportOntoTheModelItselfIsRefusedAndAsksAgain) {
  auto cab = CabecalhoPequeno();
  Abre(*cab);
  CChildFrame f(doc.get(), new JanelaModeloBasica(doc.get()));
  QStringList exportados;
  CChildFrame::DefineExportadorV5([&](CTarsolinDoc&, const QString& d) {
    exportados << d;
    return true;
  });
  // Another spelling of the model's own path, then a good name.
  const QString outraGrafia = pasta.path() + QStringLiteral("/./m.tsn");
  const QString bom = pasta.filePath("m - v5.kmr");
  // Two handlers for the same dialog name, used in order. The first answer names the model itself
  // and must be refused; the second is accepted.
  for (const QString& nome : {outraGrafia, bom})
    plat::RoteiroPara(QStringLiteral("dlgExportar"), [nome](QDialog& d) {
      auto& fd = static_cast<QFileDialog&>(d);
      fd.setOption(QFileDialog::DontConfirmOverwrite);  // the refusal must come from the frame
      fd.selectFile(nome);
      d.accept();
    });
  // One refusal message appears. The exporter is called only with the good name, and the model
  // file is still there.
  ASSERT_TRUE(f.OnCmdMsg(32860));
  EXPECT_EQ(mensagens.Textos().value(0),
            QStringLiteral("Nome de arquivo inválido. \nVocê não pode salvar o arquivo com o mesmo nome !"));
  EXPECT_EQ(exportados, QStringList{bom});
  EXPECT_TRUE(QFile::exists(caminho));
}

TEST_F(Moldura, ReconsiderKeepsTheValidationSampleHeldOut) {
  auto cab = CabecalhoPequeno(6);
  Abre(*cab);
  ASSERT_TRUE(doc->CarregaRegistros());
  dado* d = doc->GetDados();
  // Of six records, 1 and 4 are excluded and 4 is also validation. So the header says four
  // considered and one held out.
  d[1].excluido = 1;
  d[4].excluido = 1;
  d[4].validacao = 1;
  doc->GetCabecalho()->SetI32(C::OffNumConsiderados, 4);
  doc->GetCabecalho()->SetI32(C::OffNumValidacao, 1);
  doc->GetCabecalho()->SetI32(C::OffEstadoCalculo, 2);
  doc->GetCabecalho()->SetI32(C::OffEspacialCalculado, 1);
  doc->SetModifiedFlag(true);
  // The flags are saved so that the reconsider works from what is on disk.
  ASSERT_TRUE(doc->DoSave(caminho));
  CChildFrame f(doc.get(), new JanelaModeloBasica(doc.get()));
  // The yes answers the question "reconsider all data".
  mensagens.Responde(plat::IDYES);
  ASSERT_TRUE(f.OnCmdMsg(32817));
  EXPECT_EQ(mensagens.Textos().value(0), QStringLiteral("Deseja reconsiderar todos os dados ? "));
  auto lido = std::make_unique<CabecalhoModelo>();
  ASSERT_TRUE(LeCabecalhoModelo(caminho, lido.get()));
  // 6 records minus the one validation record gives 5. The calculation and spatial states go back
  // to 0.
  EXPECT_EQ(lido->I32(C::OffNumConsiderados), 5);
  EXPECT_EQ(lido->I32(C::OffEstadoCalculo), 0);
  EXPECT_EQ(lido->I32(C::OffEspacialCalculado), 0);
  EXPECT_EQ(servicos.postados, std::vector<int>{32889});
}

TEST_F(Moldura, BothRegressionsCheckInOrderBeforeTheSaveOffer) {
  // Each case is tried on both regression commands, 32831 and 32832.
  struct Caso {
    const char* nome;
    bool bloqueado;
    int habilitadas;  // the first regressors enabled (variables 0 and 1)
    bool dependente;
    int considerados;
    const char* esperado;  // empty: the options dialog opens
  };
  const Caso casos[] = {
      {"locked first", true, 0, false, 0, "Modelo protegido por senha !"},
      {"dependent before the counts", false, 0, false, 0, "A variável dependente não está habilitada !"},
      {"variables before data", false, 0, true, 0, "Número de variáveis insuficiente ! "},
      {"three enabled, three considered", false, 2, true, 3, "Número de dados insuficiente !"},
      {"three enabled, four considered", false, 2, true, 4, ""},
  };
  auto cab = CabecalhoPequeno();
  cab->SetI32(C::OffAcessoSemSenha, 1);
  Abre(*cab);
  CChildFrame f(doc.get(), new JanelaModeloBasica(doc.get()));
  for (const Caso& c : casos) {
    for (int comando : {32831, 32832}) {
      SCOPED_TRACE(std::string(c.nome) + " " + std::to_string(comando));
      CabecalhoModelo& h = *doc->GetCabecalho();
      h.SetU8(C::OffProtegido, c.bloqueado ? 1 : 0);
      h.SetU8(C::OffDesbloqueado, 0);
      // Variables 0 and 1 are at OffHabilitadas and +4; the dependent is at +8. So "three enabled"
      // means both regressors and the dependent: with three, three records are refused and four
      // are accepted.
      for (int v = 0; v < 2; ++v) h.SetI32(C::OffHabilitadas + 4 * v, v < c.habilitadas ? 1 : 0);
      h.SetI32(C::OffHabilitadas + 8, c.dependente ? 1 : 0);
      h.SetI32(C::OffNumConsiderados, c.considerados);
      // A refused command never gets as far as the save question.
      const bool recusado = *c.esperado != '\0';
      if (!recusado && comando == 32831) continue;  // the linear run is covered elsewhere
      // Only refused cases are marked modified. A refusal that came after the save offer would
      // then show an extra question.
      doc->SetModifiedFlag(recusado);
      bool opcoes = false;
      // Records that the options dialog opened, then closes it.
      plat::RoteiroPara("dlg505", [&](QDialog& d) {
        opcoes = true;
        plat::Pressiona(d, 2);
      });
      // Messages pile up across cases, so only those after this point are compared.
      const int antes = int(mensagens.Textos().size());
      ASSERT_TRUE(f.OnCmdMsg(comando));
      const QStringList novas = mensagens.Textos().mid(antes);
      if (recusado) {
        EXPECT_EQ(novas, QStringList{QString::fromUtf8(c.esperado)});
        EXPECT_FALSE(opcoes);
      } else {
        EXPECT_TRUE(novas.isEmpty()) << novas.join('|').toStdString();
        EXPECT_TRUE(opcoes);
      }
      // The handler is dropped so it cannot answer the next case.
      plat::LimpaRoteiros();
    }
  }
  // No case, refused or run, posts anything.
  EXPECT_TRUE(servicos.postados.empty());
}

namespace {
// Registers a recording dialog for each command and puts back what was
// registered before afterwards.
struct DialogosGravados {
  // Ids of the dialogs run, in call order.
  std::vector<int> executados;
  std::vector<int> ids;
  std::vector<RegistroJanelas::DialogoComando> anteriores;
  // What each recorded dialog returns, standing for OK (true) or Cancel.
  bool resposta = true;
  DialogosGravados(std::initializer_list<int> comandos) : ids(comandos) {
    for (int id : ids)
      anteriores.push_back(RegistroJanelas::RegistraDialogo(id, [this, id](CTarsolinDoc&) {
        executados.push_back(id);
        return resposta;
      }));
  }
  ~DialogosGravados() {
    for (std::size_t i = 0; i < ids.size(); ++i) RegistroJanelas::RegistraDialogo(ids[i], anteriores[i]);
  }
};
}  // namespace

TEST_F(Moldura, DialogCommandsRefuseALockedModelFirst) {
  // Three records would also fail the data check. A lock message therefore shows that the lock is
  // checked first.
  auto cab = CabecalhoPequeno(3);  // also too few data for the calculation checks
  cab->SetU8(C::OffProtegido, 1);
  cab->SetI32(C::OffAcessoSemSenha, 1);
  Abre(*cab);
  doc->GetCabecalho()->SetU8(C::OffDesbloqueado, 0);
  CChildFrame f(doc.get(), new JanelaModeloBasica(doc.get()));
  DialogosGravados dialogos{32834, 32915, 32908, 32909, 32838};
  bool assistente = false;
  // Sets assistente only if the properties wizard is reached.
  RegistroJanelas::DefineAssistentePropriedades([&](CTarsolinDoc&, CabecalhoModelo&) { return assistente = true; });
  // 32862 is the properties command; the other three are recorded dialogs. All four refuse before
  // any dialog opens.
  for (int id : {32834, 32862, 32915, 32908}) ASSERT_TRUE(f.OnCmdMsg(id)) << id;
  EXPECT_EQ(mensagens.Textos(), QStringList(4, QStringLiteral("Modelo protegido por senha !")));
  EXPECT_TRUE(dialogos.executados.empty());
  EXPECT_FALSE(assistente);
  // Commands without the locked check still run.
  f.OnCmdMsg(32838);
  EXPECT_EQ(dialogos.executados, std::vector<int>{32838});
  RegistroJanelas::DefineAssistentePropriedades({});
  // Once the properties wizard is cleared, the frame no longer has the command.
  EXPECT_FALSE(f.TemComando(32862));
}

TEST_F(Moldura, DialogCommandsTakeTheirStepsAroundTheDialog) {
  auto cab = CabecalhoPequeno(3);
  Abre(*cab);
  CChildFrame f(doc.get(), new JanelaModeloBasica(doc.get()));
  EXPECT_FALSE(f.TemComando(32915));  // no dialog, no command
  DialogosGravados dialogos{32834, 32915, 32908, 32909};
  EXPECT_TRUE(f.TemComando(32915));
  std::vector<int> hints;
  // Collects every hint the document sends to its views.
  QObject::connect(doc.get(), &plat::Documento::documentUpdated, [&](QObject*, int h) { hints.push_back(h); });

  // Spatial correlation runs the calculation checks first.
  f.OnCmdMsg(32834);
  EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Número de dados insuficiente !")});
  EXPECT_TRUE(dialogos.executados.empty());

  // Dependent variable: on OK the header is read again from the file, the
  // views hear of new variables and the regression is asked for again.
  ASSERT_TRUE(doc->CarregaRegistros());
  doc->GetCabecalho()->SetI32(C::OffEstadoCalculo, 9);  // not in the file
  // OK on the dependent dialog unloads the records and rereads the header. It sends hint 1, posts
  // 32889, then asks for the regression again with 32831.
  f.OnCmdMsg(32915);
  EXPECT_FALSE(doc->RegistrosCarregados());
  EXPECT_EQ(doc->GetCabecalho()->I32(C::OffEstadoCalculo), 0);
  EXPECT_EQ(hints, std::vector<int>{1});
  EXPECT_EQ(servicos.postados, (std::vector<int>{32889, 32831}));

  // Cancelled: enable/disable posts nothing; renaming marks the model
  // modified and refreshes the views all the same.
  dialogos.resposta = false;
  hints.clear();
  servicos.postados.clear();
  f.OnCmdMsg(32908);
  f.OnCmdMsg(32909);
  EXPECT_TRUE(servicos.postados.empty());
  EXPECT_TRUE(doc->IsModified());
  // Only the rename sends a hint, 3, although both dialogs were cancelled.
  EXPECT_EQ(hints, std::vector<int>{3});
  dialogos.resposta = true;
  mensagens.Responde(plat::IDNO);  // the light offer: not saved, the command stops
  f.OnCmdMsg(32908);
  // 32834 never ran because of the data check. The second 32908 stopped at the save offer, before
  // its dialog.
  EXPECT_EQ(dialogos.executados, (std::vector<int>{32915, 32908, 32909}));
}

TEST_F(Moldura, PropertiesEditACopyAndSaveUnlessCancelled) {
  auto cab = CabecalhoPequeno();
  Abre(*cab);
  CChildFrame f(doc.get(), new JanelaModeloBasica(doc.get()));
  bool aceita = false;
  // The wizard edits the header it is given and returns aceita.
  RegistroJanelas::DefineAssistentePropriedades([&](CTarsolinDoc&, CabecalhoModelo& copia) {
    copia.SetI32(C::OffTipoEspacial, 7);
    return aceita;
  });
  int hint = -1;
  QObject::connect(doc.get(), &plat::Documento::documentUpdated, [&](QObject*, int h) { hint = h; });
  // Cancelled: the document's header keeps 0 and no hint is sent, so the wizard edited only a
  // copy.
  f.OnCmdMsg(32862);
  EXPECT_EQ(doc->GetCabecalho()->I32(C::OffTipoEspacial), 0);
  EXPECT_EQ(hint, -1);
  aceita = true;
  // Accepted: the file holds 7, the model is no longer modified because it was saved, and the
  // views get hint 0.
  f.OnCmdMsg(32862);
  auto lido = std::make_unique<CabecalhoModelo>();
  ASSERT_TRUE(LeCabecalhoModelo(caminho, lido.get()));
  EXPECT_EQ(lido->I32(C::OffTipoEspacial), 7);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(hint, 0);
  RegistroJanelas::DefineAssistentePropriedades({});
}
