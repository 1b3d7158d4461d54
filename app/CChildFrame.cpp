/*
 * Hosts a model's main view inside an MDI child and runs the commands that act on that model.
 * TemComando says which ids the frame owns, OnCmdMsg dispatches them, and OnUpdateCmd derives
 * enabled and checked state from the model header. Most commands pass the same guards in turn
 * (locked model, calculation check, offer to save, the data window's consent) and then close the
 * document's auxiliary windows before acting. Registered windows and dialogs come from
 * RegistroJanelas, export needs the exporter set by DefineExportadorV5, and open windows are kept
 * in the document's QPointer slots, so an existing one is brought forward instead of built again.
 */
#include "CChildFrame.h"

#include "CInputSenha.h"
#include "CMainFrame.h"
#include "CTarsolinApp.h"
#include "DriversCalculo.h"
#include "model/ArquivoModelo.h"
#include "model/CTarsolinDoc.h"
#include "model/CabecalhoModelo.h"
#include "model/dado.h"
#include "platform/Dialogo.h"
#include "platform/Mensagem.h"
#include "platform/TabelaTextos.h"
#include "views/data/CDadosFrame.h"
#include "views/equation/CResultados.h"
#include "ui/Comandos.h"
#include "ui/OpcoesAplicacao.h"
#include "views/modelo/CTarsolinView.h"

#include "controls/CListReportSubItemListCtrl.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListWidget>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <cerrno>
#include <unistd.h>

namespace {
using C = CabecalhoModelo;

enum : int {
  CmdCalcularRL = ID_CALCULAR_RL, CmdCalcularRE = ID_CALCULAR_RE, CmdEscolhaEquacao = ID_ESCOLHA_EQUACAO,
  CmdIncluirVariavel = ID_INCLUIR_VARIAVEL, CmdExcluirVariavel = ID_EXCLUIR_VARIAVEL,
  CmdOperarVariavel = ID_OPERAR_VARIAVEL, CmdOperarDados = ID_OPERAR_DADOS,
  CmdReconsiderar = ID_RECONSIDERAR, CmdDesproteger = ID_DESPROTEGER, CmdExportar = ID_EXPORTAR,
  CmdBarraCampos = ID_BARRA_CAMPOS,
  CmdEditarDados = ID_EDITAR_DADOS,
  CmdEquacao = ID_EQUACAO, CmdResiduos = ID_RESIDUOS, CmdExibirVariaveis = ID_EXIBIR_VARIAVEIS,
  CmdCorrelacoes = ID_CORRELACOES,
  CmdAderencia = ID_ADERENCIA, CmdGraficoVariaveis = ID_GRAFICO_VARIAVEIS, CmdProjetar = ID_PROJETAR,
  CmdValidacao = ID_VALIDACAO,
  CmdResultados = ID_RESULTADOS, CmdOutliers = ID_OUTLIERS, CmdDados = ID_DADOS,
  CmdCorrelacaoEspacial = ID_CORRELACAO_ESPACIAL, CmdPropriedades = ID_PROPRIEDADES,
  CmdVariavelDependente = ID_VARIAVEL_DEPENDENTE,
  CmdHabilitar = ID_HABILITAR_VARIAVEL, CmdAlterarNome = ID_ALTERAR_NOME,
};

// Function-local statics, empty until DefineExportadorV5 is called; while the exporter is empty,
// TemComando does not claim the export command.
CChildFrame::ExportadorV5& Exportador() {
  static CChildFrame::ExportadorV5 e;
  return e;
}
CChildFrame::VerificacaoExportacao& VerificaExportacao() {
  static CChildFrame::VerificacaoExportacao v;
  return v;
}
void Posta(int comando) { CTarsolinDoc::Servicos().PostaComando(comando); }
}  // namespace

void CChildFrame::DefineExportadorV5(ExportadorV5 exportador, VerificacaoExportacao verificacao) {
  Exportador() = std::move(exportador);
  VerificaExportacao() = std::move(verificacao);
}

// The view is created first and given to the frame; OnInitialUpdate runs only once the view sits
// inside it.
QWidget* CChildFrame::CriaJanelaModelo(CTarsolinDoc* doc) {
  auto* vista = new CTarsolinView(doc);
  auto* moldura = new CChildFrame(doc, vista);
  moldura->resize(800, 500);
  vista->OnInitialUpdate();
  return moldura;
}

CChildFrame::CChildFrame(CTarsolinDoc* doc, QWidget* vista, QWidget* parent)
    : QWidget(parent), doc_(doc), vista_(vista) {
  setObjectName(QStringLiteral("CChildFrame"));
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(vista_);
  // The frame carries the view's title (the model's name).
  setWindowTitle(vista_->windowTitle());
  connect(vista_, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);

  // The column chooser of the model view: a floating bar, hidden until asked for.
  barraCampos_ = new QWidget(this, Qt::Tool);
  barraCampos_->setObjectName(QString::number(CmdBarraCampos));
  barraCampos_->setWindowTitle(QStringLiteral("Campos do Cabeçalho"));
  // The model view attaches its report list to it.
  auto* lista = new CListReportSubItemListCtrl(barraCampos_);
  lista->setObjectName(QStringLiteral("1035"));
  auto* lb = new QVBoxLayout(barraCampos_);
  lb->setContentsMargins(2, 2, 2, 2);
  lb->addWidget(lista);
  const QScreen* tela = QGuiApplication::primaryScreen();
  // With a 1080-pixel-high primary screen the bar starts at (100, 360); with no screen it starts
  // at y 200.
  barraCampos_->move(100, tela ? tela->geometry().height() / 3 : 200);
  barraCampos_->hide();
}

// Closes the document's auxiliary windows so they do not outlive the model's own window.
CChildFrame::~CChildFrame() { FechaJanelasAuxiliares(); }

void CChildFrame::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // A model window opens maximised.
  if (!mostrada_) {
    mostrada_ = true;
    // A window opened meanwhile (the welcome dialog's projection opens right
    // after its model) stays in front.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
      QTimer::singleShot(0, sub, [sub] {
        QMdiArea* area = sub->mdiArea();
        QPointer<QMdiSubWindow> ativa = area ? area->activeSubWindow() : nullptr;
        sub->showMaximized();
        if (area && ativa && ativa != sub) area->setActiveSubWindow(ativa);
      });
  }
}

QObject* CChildFrame::DocumentoAlvo() { return doc_; }

void CChildFrame::FechaJanelasAuxiliares() {
  if (!doc_) return;
  using D = CTarsolinDoc;
  // The slots are closed in this fixed order. Each slot is cleared before its window goes, so code
  // reading the slot meanwhile sees no window. The window is hidden at once and deleted by the
  // event loop later.
  const int ordem[] = {D::JanelaEquacao, D::JanelaResiduos, D::JanelaProjetar, D::JanelaCorrelacoes,
                       D::JanelaExibirVariaveis, D::JanelaDados, D::JanelaValoresAjustados,
                       D::JanelaGraficoVariaveis, D::JanelaValidar, D::JanelaReservada};
  for (int slot : ordem) {
    QPointer<QObject>& janela = doc_->Janela(slot);
    if (!janela) continue;
    QObject* o = janela.data();
    janela.clear();
    if (auto* w = qobject_cast<QWidget*>(o)) {
      // The window is the MDI child holding the view, or the view itself.
      QWidget* moldura = qobject_cast<QMdiSubWindow*>(w) ? w : w->parentWidget();
      if (qobject_cast<QMdiSubWindow*>(moldura)) w = moldura;
      w->hide();
    }
    o->deleteLater();
  }
}

// Only the data window can refuse to close: its CDadosFrame, either the slot's own object or a
// descendant of it, decides through OfereceSalvar. With no data window the answer is yes.
bool CChildFrame::PodeFecharAuxiliares() {
  if (!doc_) return true;
  QWidget* w = qobject_cast<QWidget*>(doc_->Janela(CTarsolinDoc::JanelaDados).data());
  if (!w) return true;
  auto* dados = qobject_cast<CDadosFrame*>(w);
  if (!dados) dados = w->findChild<CDadosFrame*>();
  return !dados || dados->OfereceSalvar();
}

// ---------------------------------------------------------------- checks

bool CChildFrame::Bloqueado() {
  // Warns and returns true when the header is locked, so callers can stop at once.
  if (!drivers::Bloqueado(*doc_->GetCabecalho())) return false;
  plat::MessageBox(3080, plat::MB_ICONEXCLAMATION);
  return true;
}

bool CChildFrame::VerificaCalculo() {
  const QString erro = drivers::VerificaCalculo(*doc_->GetCabecalho());
  if (erro.isEmpty()) return true;
  plat::MessageBox(erro, QString(), plat::MB_ICONEXCLAMATION);
  return false;
}

// True only when no unsaved change is left. Here a failing SaveModified stops at once; OfertaLeve
// ignores that return value and judges only by IsModified afterwards.
bool CChildFrame::OfertaCompleta() {
  if (doc_->IsModified() && !doc_->SaveModified()) return false;
  return !doc_->IsModified();
}

bool CChildFrame::OfertaLeve() {
  doc_->SaveModified();
  return !doc_->IsModified();
}

void CChildFrame::LiberaRegistros() {
  if (doc_->RegistrosCarregados()) doc_->LiberaRegistros();
}

void CChildFrame::RecarregaCabecalho() { doc_->RelerCabecalho(); }

// ---------------------------------------------------------------- routing

bool CChildFrame::TemComando(int id) const {
  // Besides the fixed set, export needs an exporter and properties need a registered wizard. Any
  // other id is owned only when the registry knows it as an auxiliary window or a dialog.
  switch (id) {
    case CmdCalcularRL: case CmdCalcularRE: case CmdEscolhaEquacao:
    case CmdIncluirVariavel: case CmdExcluirVariavel: case CmdOperarVariavel: case CmdOperarDados:
    case CmdReconsiderar: case CmdDesproteger: case CmdBarraCampos: case ID_FILE_CLOSE:
      return true;
    case CmdExportar:
      return bool(Exportador());
    case CmdPropriedades:
      return bool(RegistroJanelas::AssistentePropriedades());
    default:
      return RegistroJanelas::TemJanelaAuxiliar(id) || bool(RegistroJanelas::DialogoRegistrado(id));
  }
}

bool CChildFrame::OnCmdMsg(int id) {
  // Returns false without a document or header, or for an id the frame does not own, so the router
  // can offer the command elsewhere.
  if (!doc_ || !doc_->GetCabecalho() || !TemComando(id)) return false;
  switch (id) {
    case CmdCalcularRL: RegressaoLinear(); break;
    case CmdCalcularRE: RegressaoEspacial(); break;
    case CmdEscolhaEquacao: EscolheEquacao(); break;
    case CmdIncluirVariavel: case CmdExcluirVariavel: case CmdOperarVariavel: case CmdOperarDados:
      OperacaoDados(id);
      break;
    case CmdReconsiderar: Reconsidera(); break;
    case CmdDesproteger: Desprotege(); break;
    case CmdExportar: Exporta(); break;
    case CmdBarraCampos: barraCampos_->setVisible(!barraCampos_->isVisible()); break;
    case CmdPropriedades: Propriedades(); break;
    case ID_FILE_CLOSE: Fecha(); break;
    default:
      // For an id known to both parts of the registry, the dialog is run, not the window.
      if (RegistroJanelas::DialogoRegistrado(id)) ExecutaDialogo(id);
      else AbreAuxiliar(RegistroJanelas::JanelaAuxiliarRegistrada(id));
      break;
  }
  return true;
}

bool CChildFrame::OnUpdateCmd(int id, EstadoComando& estado) {
  if (!doc_ || !doc_->GetCabecalho()) return false;
  const CabecalhoModelo& c = *doc_->GetCabecalho();
  const bool calculado = c.I32(C::OffEstadoCalculo) != 0;
  const int n = c.I32(C::OffNumDados);
  // The equation index is clamped before it is used in an offset: a stored -3 reads equation 0.
  // For equation 2 the outlier count is read 8 bytes after OffForaDe2.
  const int e = std::clamp(c.I32(C::OffEquacaoCorrente), 0, C::MaxEquacoes - 1);
  // The state of a command nobody runs is the router's: disabled. 32814 is
  // the exception, run by the data windows while the frame decides its state.
  if (id != CmdDados && !TemComando(id)) return false;
  switch (id) {
    case CmdCorrelacoes: case CmdEquacao: case CmdProjetar: case CmdResiduos: case CmdResultados: case CmdAderencia:
      estado.habilitado = calculado;
      return true;
    case CmdOutliers:
      estado.habilitado = calculado && c.I32(C::OffForaDe2 + 4 * e) != 0;
      return true;
    case CmdValidacao:
      estado.habilitado = calculado && c.I32(C::OffNumValidacao) != 0;
      return true;
    case CmdEscolhaEquacao:
      estado.habilitado = calculado && c.I32(C::OffNumEquacoes) > 1;
      return true;
    case CmdReconsiderar:
      // Enabled while some records are still left out of the calculation.
      estado.habilitado = c.I32(C::OffNumConsiderados) < n;
      return true;
    case CmdDados:
      estado.habilitado = n != 0;
      return true;
    case CmdExibirVariaveis:
      estado.habilitado = n > 1;
      return true;
    case CmdDesproteger:
      estado.habilitado = drivers::Bloqueado(c);
      return true;
    case CmdBarraCampos:
      estado.habilitado = true;
      estado.marcado = barraCampos_->isVisible();
      return true;
    // An owned command with no rule here leaves its state to the router.
    default:
      return false;
  }
}

// ---------------------------------------------------------------- commands

void CChildFrame::Fecha() {
  // The MDI window holding the frame closes, through the same path as its
  // close button: the save offer, the auxiliary windows, the document.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
  else close();
}

// The guards run in order, and a refusal at any of them leaves the model untouched. The loaded
// records are released before the linear regression runs.
void CChildFrame::RegressaoLinear() {
  if (Bloqueado() || !VerificaCalculo() || !OfertaCompleta()) return;
  if (!PodeFecharAuxiliares()) return;
  FechaJanelasAuxiliares();
  LiberaRegistros();
  drivers::RegressaoLinear(*doc_);
}

// Same guards as the linear regression, but the records are kept and the top-level window is
// passed to the driver.
void CChildFrame::RegressaoEspacial() {
  if (Bloqueado() || !VerificaCalculo() || !OfertaCompleta()) return;
  if (!PodeFecharAuxiliares()) return;
  FechaJanelasAuxiliares();
  drivers::RegressaoEspacial(*doc_, window());
}

void CChildFrame::EscolheEquacao() {
  if (!OfertaLeve()) return;
  if (!PodeFecharAuxiliares()) return;
  FechaJanelasAuxiliares();
  CabecalhoModelo* cab = doc_->GetCabecalho();
  const int antes = cab->I32(C::OffEquacaoCorrente);
  CResultados dlg(cab);
  plat::ExecutaDialogo(dlg);
  // Only a change of the current equation marks the model modified, saves it and redraws the views
  // with hint 3; reopening the same equation changes nothing.
  if (cab->I32(C::OffEquacaoCorrente) != antes) {
    doc_->SetModifiedFlag(true);
    doc_->DoSave(doc_->GetPathName());
    doc_->UpdateAllViews(nullptr, 3);
  }
}

void CChildFrame::OperacaoDados(int comando) {
  if (Bloqueado()) return;
  const CabecalhoModelo& c = *doc_->GetCabecalho();
  // The variable limit is checked before any save offer, so a model already at MaxVariaveis is
  // refused without prompting.
  if ((comando == CmdIncluirVariavel || comando == CmdOperarVariavel) &&
      c.I32(C::OffNumVariaveis) >= C::MaxVariaveis) {
    plat::MessageBox(plat::Texto(3065).arg(C::MaxVariaveis), QString(), plat::MB_ICONEXCLAMATION);
    return;
  }
  if (!OfertaCompleta()) return;
  if (!PodeFecharAuxiliares()) return;
  FechaJanelasAuxiliares();
  LiberaRegistros();
  const int ordinal = comando == CmdIncluirVariavel ? drivers::OrdIncluiVariavel
                      : comando == CmdExcluirVariavel ? drivers::OrdExcluiVariavel
                      : comando == CmdOperarVariavel  ? drivers::OrdOperaVariavel
                                                      : drivers::OrdOperaDado;
  // Hint 3 for the data operation and 1 for the variable operations, passed on to the driver.
  const int hint = comando == CmdOperarDados ? 3 : 1;
  if (!drivers::OperacaoDados(*doc_, ordinal, hint)) return;
  if (comando != CmdIncluirVariavel && comando != CmdOperarVariavel) {
    // The results the panes show went with the variables or records.
    Posta(drivers::CmdAtualizaPaineis);
    return;
  }
  // The new variables get their types on the properties sheet.
  if (const RegistroJanelas::FolhaPropriedades& folha = RegistroJanelas::Folha()) {
    // The sheet edits a copy; its bytes replace the header only when the sheet accepts, so a
    // cancelled sheet leaves the model as it was.
    auto copia = std::make_unique<CabecalhoModelo>(*doc_->GetCabecalho());
    if (folha(*doc_, *copia)) {
      std::memcpy(doc_->GetCabecalho()->bytes, copia->bytes, C::Tamanho);
      doc_->SetModifiedFlag(true);
      doc_->DoSave(doc_->GetPathName());
      if (comando == CmdOperarVariavel) doc_->UpdateAllViews(nullptr, 0);
      Posta(drivers::CmdAtualizaPaineis);
    }
  }
  // A newly included variable opens the data editing window next, through a posted command.
  if (comando == CmdIncluirVariavel) CTarsolinDoc::Servicos().PostaComandoModelo(*doc_, CmdEditarDados);
}

void CChildFrame::Reconsidera() {
  if (Bloqueado() || !OfertaLeve()) return;
  if (plat::MessageBox(QStringLiteral("Deseja reconsiderar todos os dados ? "), QString(),
                       plat::MB_YESNO | plat::MB_ICONQUESTION) != plat::IDYES)
    return;
  if (!PodeFecharAuxiliares()) return;
  FechaJanelasAuxiliares();
  if (!doc_->CarregaRegistros()) return;
  CabecalhoModelo& c = *doc_->GetCabecalho();
  dado* d = doc_->GetDados();
  const int n = doc_->NumDados();
  // Validation records stay held out: they are the sample the model is tested on.
  int considerados = 0;
  for (int i = 0; i < n; ++i) {
    if (d[i].Validacao()) continue;
    d[i].excluido = 0;
    ++considerados;
  }
  c.SetI32(C::OffNumConsiderados, considerados);
  c.SetI32(C::OffEstadoCalculo, 0);
  c.SetI32(C::OffEspacialCalculado, 0);  // the considered set changed: no result stands
  doc_->SetModifiedFlag(true);
  // When writing fails, the model stays marked modified and nothing is reread.
  if (!doc_->GravaRegistros()) {
    plat::MessageBox(QStringLiteral("Acesso ao arquivo negado !"), QString(), plat::MB_ICONSTOP);
    return;
  }
  doc_->SetModifiedFlag(false);
  // The header is reread from the file just written before the views and panes refresh.
  RecarregaCabecalho();
  doc_->UpdateAllViews(nullptr, 3);
  Posta(drivers::CmdAtualizaPaineis);
}

void CChildFrame::Desprotege() {
  if (!PodeFecharAuxiliares()) return;
  FechaJanelasAuxiliares();
  CInputSenha dlg(doc_);
  if (plat::ExecutaDialogo(dlg) != QDialog::Accepted) return;
  // The unlocked flag is set in memory, then SaveModified and a redraw of the views with hint 0
  // follow.
  doc_->GetCabecalho()->SetU8(C::OffDesbloqueado, 1);
  doc_->SaveModified();
  doc_->UpdateAllViews(nullptr, 0);
}

void CChildFrame::Exporta() {
  if (!OfertaLeve()) return;
  if (!PodeFecharAuxiliares()) return;
  FechaJanelasAuxiliares();
  if (VerificaExportacao() && !VerificaExportacao()(*doc_)) return;
  // The title names the model file: its ".tsn" would hide the default ".kmr".
  QString titulo = doc_->GetTitle();
  // Example: the title "Casa.tsn" gives the suggested name "Casa - v5", to which the dialog adds
  // ".kmr".
  if (titulo.endsWith(QStringLiteral(".tsn"), Qt::CaseInsensitive)) titulo.chop(4);
  QString nome = titulo + QStringLiteral(" - v5");
  // The loop repeats only when the model's own file was chosen; the dialog then reopens with that
  // name. Cancelling, or an empty choice, ends the export.
  for (;;) {
    QFileDialog dlg(window(), QStringLiteral("Exportar dados - Salvar Como"),
                    QFileInfo(doc_->GetPathName()).dir().filePath(nome),
                    QStringLiteral("Kolmar Windows 5 (*.kmr)"));
    dlg.setObjectName(QStringLiteral("dlgExportar"));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(QStringLiteral("kmr"));
    if (plat::ExecutaDialogo(dlg) != QDialog::Accepted || dlg.selectedFiles().value(0).isEmpty()) return;
    const QString destino = dlg.selectedFiles().value(0);
    // Another spelling of the model's own path must not delete the model.
    if (destino == doc_->GetPathName() || MesmoArquivo(destino, doc_->GetPathName())) {
      plat::MessageBox(3069, plat::MB_ICONEXCLAMATION);
      nome = QFileInfo(destino).fileName();
      continue;
    }
    // An existing target is removed first. Only a denied removal stops the export; any other
    // failure, such as no file existing there, goes on to export.
    if (::unlink(destino.toLocal8Bit().constData()) != 0 && (errno == EACCES || errno == EPERM)) {
      plat::MessageBox(QStringLiteral("Não foi possível criar o arquivo. Acesso negado!"), QString(), plat::MB_ICONSTOP);
      return;
    }
    Exportador()(*doc_, destino);
    return;
  }
}

bool CChildFrame::AbreAuxiliar(const RegistroJanelas::JanelaAuxiliar& janela) {
  QPointer<QObject>& slot = doc_->Janela(janela.slot);
  CMainFrame* principal = CTarsolinApp::Instancia() ? CTarsolinApp::Instancia()->MainFrame() : nullptr;
  // An open window is brought forward with no save offer or closing of other windows, and the call
  // counts as a success.
  if (slot) {
    if (auto* w = qobject_cast<QWidget*>(slot.data())) {
      auto* sub = qobject_cast<QMdiSubWindow*>(w) ? qobject_cast<QMdiSubWindow*>(w)
                                                  : qobject_cast<QMdiSubWindow*>(w->parentWidget());
      if (sub && principal) principal->Mdi()->setActiveSubWindow(sub);
      else w->raise();
    }
    return true;
  }
  // oferta 2 asks for the full save offer, 1 for the light one, and any other value for none. A
  // refusal at any step, or a null window from cria, returns false.
  if (janela.oferta == 2 && !OfertaCompleta()) return false;
  if (janela.oferta == 1 && !OfertaLeve()) return false;
  if (!PodeFecharAuxiliares()) return false;
  if (janela.liberaRegistros) LiberaRegistros();
  FechaJanelasAuxiliares();
  QWidget* w = janela.cria ? janela.cria(doc_, this) : nullptr;
  if (!w) return false;
  // With no main frame, the bare widget is stored in the slot. Otherwise the slot holds the MDI
  // subwindow that wraps it.
  if (!principal) {
    slot = w;
    return true;
  }
  QMdiSubWindow* sub = principal->AdicionaJanela(w, doc_);
  slot = sub;
  principal->Mdi()->setActiveSubWindow(sub);  // the new window is the one the user works in
  return true;
}

void CChildFrame::ExecutaDialogo(int comando) {
  const RegistroJanelas::PassosDialogo* p = RegistroJanelas::Passos(comando);
  const RegistroJanelas::DialogoComando dialogo = RegistroJanelas::DialogoRegistrado(comando);
  // The registry's flags choose which guards and closing steps run, in the same order as the fixed
  // commands use them.
  if (!p || !dialogo) return;
  if (p->bloqueio && Bloqueado()) return;
  if (p->calculo && !VerificaCalculo()) return;
  if (p->oferta == 2 && !OfertaCompleta()) return;
  if (p->oferta == 1 && !OfertaLeve()) return;
  if (p->fecha && !PodeFecharAuxiliares()) return;
  // The data window is closed for a rename even when the flags ask for no closing.
  if (comando == CmdAlterarNome) {
    // The data window goes first: it holds the names in its grid.
    QPointer<QObject>& dados = doc_->Janela(CTarsolinDoc::JanelaDados);
    if (QObject* o = dados.data()) {
      dados.clear();
      if (auto* w = qobject_cast<QWidget*>(o)) {
        QWidget* moldura = qobject_cast<QMdiSubWindow*>(w) ? w : w->parentWidget();
        (qobject_cast<QMdiSubWindow*>(moldura) ? moldura : w)->hide();
      }
      o->deleteLater();
    }
  }
  if (p->fecha) FechaJanelasAuxiliares();
  if (p->libera) LiberaRegistros();
  const bool ok = dialogo(*doc_);
  if (!doc_) return;
  switch (comando) {
    // A new dependent variable invalidates all results: the windows close, the header is reread,
    // the views and panes refresh, and a linear regression is posted to run again.
    case CmdVariavelDependente:
      if (!ok) return;
      FechaJanelasAuxiliares();
      RecarregaCabecalho();
      doc_->UpdateAllViews(nullptr, 1);
      Posta(drivers::CmdAtualizaPaineis);
      CTarsolinDoc::Servicos().PostaComandoModelo(*doc_, CmdCalcularRL);  // the linear regression runs again
      break;
    case CmdHabilitar:
      if (ok) Posta(drivers::CmdAtualizaPaineis);
      break;
    case CmdAlterarNome:
      // Also when the dialog was cancelled.
      doc_->SetModifiedFlag(true);
      doc_->UpdateAllViews(nullptr, 3);
      break;
    default:
      break;
  }
}

void CChildFrame::Propriedades() {
  if (Bloqueado()) return;
  // Only a model with no pending change may have its properties edited.
  if (!doc_->SaveModified() || doc_->IsModified()) return;
  if (!PodeFecharAuxiliares()) return;
  FechaJanelasAuxiliares();
  auto copia = std::make_unique<CabecalhoModelo>(*doc_->GetCabecalho());
  if (!RegistroJanelas::AssistentePropriedades()(*doc_, *copia)) return;
  std::memcpy(doc_->GetCabecalho()->bytes, copia->bytes, C::Tamanho);
  doc_->SetModifiedFlag(true);
  doc_->DoSave(doc_->GetPathName());
  doc_->UpdateAllViews(nullptr, 0);
}
