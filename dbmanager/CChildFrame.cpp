/*
 * Hosts one query window: an SQL editor above a result area, split vertically, with a four-pane
 * status bar, and drives one ConexaoConsulta through connecting, running, cancelling and closing.
 * Conecta opens the connection, asking through the dialog when needed, reads the provider
 * properties into regras_ and fills the main frame's database box. OnExecute clears the old
 * results, starts a one-second timer and hands the prepared batch to the connection. The
 * connection's signals then build grids (AoCriarGrade), append rows (AoReceberLinhas) and end the
 * run (AoTerminarExecucao, then OnQueryDone). The text of pane 2 doubles as state: while it reads
 * "Messages", messages are shown in place of a grid. A close asked for during a run becomes a
 * cancel plus one of the fechar* flags, which ExecutaFechamentos carries out once both the run and
 * the cancel have ended.
 */
#include "dbmanager/CChildFrame.h"

#include "dbmanager/CConnectStringDlg.h"
#include "dbmanager/CDialogoConexao.h"
#include "dbmanager/CProceduresDlg.h"
#include "dbmanager/CProviderPropsDlg.h"
#include "dbmanager/CTablesDlg.h"
#include "platform/Dialogo.h"
#include "dbmanager/CMainFrame.h"
#include "dbmanager/CQueryDoc.h"
#include "dbmanager/CQueryView.h"
#include "dbmanager/CResultView.h"
#include "dbmanager/ComandosBrenk.h"
#include "dbmanager/ExportacaoModelo.h"
#include "dbmanager/ModeloGrade.h"
#include "dbmanager/RotinasBrenk.h"
#include "platform/Mensagem.h"
#include "platform/TextoNumerico.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTimerEvent>
#include <QVBoxLayout>

namespace brenk {

namespace {

// The wait cursor of a long operation.
struct CursorEspera {
  // The cursor is pushed on construction and popped on destruction, so every way out of the scope
  // restores it; nested instances stack.
  CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~CursorEspera() { QApplication::restoreOverrideCursor(); }
};

// These three texts are items placed in the database box and also markers that SelecionaBanco and
// OnNovaConsulta compare against, so changing one changes both uses.
const QString kSemInformacao = QStringLiteral("Sem Informação");
const QString kNaoSuportado = QStringLiteral("Não suportado");
const QString kAtualizar = QStringLiteral("Atualizar");

// Case-insensitive equality, used for property names, priority names and the box markers.
bool Igual(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

// The document and the connection are children of this window; the settings are read before any
// view is built.
CChildFrame::CChildFrame(CMainFrame* principal, QWidget* parent)
    : QWidget(parent), principal_(principal), doc_(new CQueryDoc(this)), conexao_(new ConexaoConsulta(this)) {
  setObjectName(QStringLiteral("janelaConsulta"));
  // Settings as the options sheet stores them; their ranges are checked when connecting.
  QSettings ini;
  cache_ = ini.value(QStringLiteral("Configure/CacheSize"), 100).toInt();
  tempoLimite_ = ini.value(QStringLiteral("Configure/QueryTimeOut"), 0).toInt();
  // An empty or unknown ThreadPriority text maps to -2 through PrioridadeDeTexto.
  prioridade_ = PrioridadeDeTexto(ini.value(QStringLiteral("Configure/ThreadPriority")).toString());
  conexao_->DefinePrioridade(prioridade_);
  // CarregaFonte reports whether a stored font was found; without one, grids keep the default
  // font.
  temFonteGrade_ = CarregaFonte(QStringLiteral("Grid/Font"), fonteGrade_, true);

  editor_ = new CQueryView(this);
  resultado_ = new CResultView(this);
  divisor_ = new QSplitter(Qt::Vertical, this);
  divisor_->setObjectName(QStringLiteral("59648"));
  divisor_->addWidget(editor_);
  divisor_->addWidget(resultado_);
  // Neither the editor nor the result area can be dragged down to zero height.
  divisor_->setChildrenCollapsible(false);

  status_ = new QStatusBar(this);
  status_->setObjectName(QStringLiteral("59393"));
  status_->setSizeGripEnabled(false);
  // Pane indexes matter throughout: 0 is the status text and stretches; 1 (time), 2 (connection,
  // grid or messages) and 3 (cursor position) are permanent panes on the right with minimum widths
  // of 100, 230 and 100.
  const char* const textos[4] = {"Ready", "Exec time: 00:00:00", "Conexão fechada", "Ln 1, Col 1"};
  const int larguras[4] = {0, 100, 230, 100};
  for (int i = 0; i < 4; ++i) {
    paineis_[i] = new QLabel(QString::fromUtf8(textos[i]), status_);
    paineis_[i]->setObjectName(QStringLiteral("painel%1").arg(i));
    if (i == 0) {
      status_->addWidget(paineis_[i], 1);
    } else {
      paineis_[i]->setMinimumWidth(larguras[i]);
      status_->addPermanentWidget(paineis_[i]);
    }
  }
  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(0, 0, 0, 0);
  raiz->setSpacing(0);
  raiz->addWidget(divisor_, 1);
  raiz->addWidget(status_);

  // These four signals carry a run from grid creation, through row blocks, to the end of execution
  // and the end of a cancel.
  connect(conexao_, &ConexaoConsulta::gradeNova, this, &CChildFrame::AoCriarGrade);
  connect(conexao_, &ConexaoConsulta::blocoNovo, this, &CChildFrame::AoReceberLinhas);
  connect(conexao_, &ConexaoConsulta::execucaoTerminada, this, &CChildFrame::AoTerminarExecucao);
  connect(conexao_, &ConexaoConsulta::cancelamentoTerminado, this, &CChildFrame::AoTerminarCancelamento);
  connect(editor_, &QPlainTextEdit::cursorPositionChanged, this, &CChildFrame::AtualizaPosicao);
  connect(doc_, &CQueryDoc::tituloMudou, this, &QWidget::setWindowTitle);
  resultado_->DefineJanela(this);
  editor_->DefineJanela(this);
  doc_->DefineEditor(editor_);
  // The editor is the active view until another filtered widget receives the focus.
  vistaAtiva_ = editor_;
  // The view that last had the focus receives the view commands.
  editor_->installEventFilter(this);
  resultado_->Editor()->installEventFilter(this);
}

bool CChildFrame::eventFilter(QObject* o, QEvent* e) {
  // Only FocusIn is acted on; every filtered object other than the editor (the result editor and
  // each grid view) counts as the result view, and the event passes on unchanged.
  if (e->type() == QEvent::FocusIn) vistaAtiva_ = o == editor_ ? static_cast<QWidget*>(editor_) : resultado_;
  return QWidget::eventFilter(o, e);
}

CMainFrame* CChildFrame::Principal() const { return principal_.data(); }

// When the tracked view no longer exists, the editor receives the view commands.
QWidget* CChildFrame::VistaAtiva() const { return vistaAtiva_ ? vistaAtiva_.data() : editor_; }

void CChildFrame::AposLimpar() {
  // The panes go back to their idle texts only when no messages, grids or text result are left;
  // pane 2 then shows the connection state.
  if (!mensagens_.isEmpty() || !grades_.isEmpty() || !textoResultado_.isEmpty()) return;
  DefineTextoPainel(0, QStringLiteral("Ready"));
  DefineTextoPainel(1, QStringLiteral("Exec time: 00:00:00"));
  DefineTextoPainel(2, estadoConexao_ == 1 ? QStringLiteral("Conexão aberta") : QStringLiteral("Conexão fechada"));
}

void CChildFrame::resizeEvent(QResizeEvent* e) {
  // The editor takes the upper half at every resize.
  // (QSplitter spreads the sizes given over its height in proportion.)
  divisor_->setSizes({1, 1});
  QWidget::resizeEvent(e);
}

CChildFrame::~CChildFrame() {
  // Order of teardown: grids, then the timer, then the connection, and the main frame is told to
  // drop this window only if it still exists.
  DestroiGrades();
  ParaTimer();
  // The connection waits at most 30 s for each of its threads.
  delete conexao_;
  conexao_ = nullptr;
  if (principal_) principal_->RemoveJanela(this);
}

// ------------------------------------------------------------ connecting

bool CChildFrame::Conecta(const QString& s, bool editaConexao, const QString& banco) {
  CursorEspera espera;
  if (principal_) principal_->DefineTextoStatus(0, QStringLiteral("Estabelecendo nova conexão..."));
  // The clock is started here so MostraTempo shows how long the connection took.
  inicio_.start();
  const bool ok = AbreConexao(s, editaConexao);
  if (ok) {
    estadoConexao_ = 1;
    // Out-of-range settings are reset: a timeout outside 0 to 99999 becomes 0 and a cache outside
    // 1 to 999999 becomes 100, so a stored cache of 0 becomes 100.
    if (tempoLimite_ < 0 || tempoLimite_ > 99999) tempoLimite_ = 0;
    if (cache_ < 1 || cache_ > 999999) cache_ = 100;
    conexao_->DefineTempoLimite(tempoLimite_);
    LeInfoProvedor(banco);
    if (fonteDados_.isEmpty()) fonteDados_ = QStringLiteral("Desconhecido");
    DefineTextoPainel(2, QStringLiteral("Conexão aberta"));
    MostraTempo();
    // The tables browser opens as soon as the window is idle.
    QMetaObject::invokeMethod(this, [this] { OnCmdMsg(ID_TABELAS); }, Qt::QueuedConnection);
  }
  // The main frame's status text is cleared whether or not the connection opened.
  if (principal_) principal_->DefineTextoStatus(0, QString());
  return ok;
}

bool CChildFrame::AbreConexao(const QString& s, bool editaConexao) {
  QString texto = s;
  // Only a null string brings up the dialog; an empty but non-null string is passed to the
  // connection as it is.
  if (s.isNull()) {
    // No string: the connection dialog, empty or filled with the last attempt.
    texto = editaConexao ? textoConexao_ : QString();
    if (!CDialogoConexao::Pede(this, texto)) {
      // A dialog cancelled by the user leaves temConexao_ false and no connection attempt is made.
      temConexao_ = false;
      return false;
    }
  }
  temConexao_ = true;
  // The text is kept so that a retry, or a later edit, opens the dialog filled with it.
  textoConexao_ = texto;
  QString erro;
  bool ok;
  {
    CursorEspera espera;
    if (principal_) principal_->DefineTextoStatus(0, QStringLiteral("Estabelecendo nova conexão..."));
    ok = conexao_->Conecta(texto, erro);
  }
  if (ok) return true;
  if (erro.isEmpty()) erro = QStringLiteral("Ocorreram erros.");
  // Retry calls this method again with a null string and editaConexao set, so the dialog reopens
  // with the failed text; each retry is one more level of recursion, and Cancel returns false.
  if (plat::MessageBox(erro, QString(), plat::MB_RETRYCANCEL | plat::MB_ICONQUESTION) == plat::IDRETRY)
    return AbreConexao(QString(), true);
  return false;
}

bool CChildFrame::LeInfoProvedor(const QString& banco) {
  const QList<DataSource::Propriedade> props = conexao_->Propriedades();
  // Looks a property up by case-insensitive name, taking the first match; a missing property gives
  // an invalid QVariant, which reads as an empty string or 0.
  auto valor = [&](const char* nome) {
    for (const auto& p : props)
      if (Igual(p.first, QString::fromLatin1(nome))) return p.second;
    return QVariant();
  };
  provedor_ = valor("Provider Name").toString();
  fonteDados_ = valor("Data Source").toString();
  // When Data Source is empty, the current catalog stands in as the data source name.
  if (fonteDados_.isEmpty()) fonteDados_ = valor("Current Catalog").toString();
  multiplos_ = valor("Multiple Results").toInt() != 0;
  const QVariant dbms = valor("DBMS Name");
  dbms_ = dbms.isValid() ? TextoValor(dbms).toUpper() : QString();
  // The driver name is read only for the MSDASQL.DLL provider; for any other provider driver_
  // keeps whatever it held before.
  if (Igual(provedor_, QStringLiteral("MSDASQL.DLL"))) driver_ = valor("Driver Name").toString();
  QChar aspas = QLatin1Char('"');
  // The identifier quote defaults to a double quote unless the connection reports another one.
  conexao_->NaConexao([&](DataSource& f) { aspas = f.AspasIdentificador(); });
  regras_ = RegrasDe({provedor_, dbms_, driver_, QString(aspas)});
  QComboBox* caixa = principal_ ? principal_->CaixaBancos() : nullptr;
  // When switching is supported, the requested database is tried first and its error is ignored;
  // the box is then filled, which also selects the catalog actually in use. Otherwise the box
  // holds only the "not supported" marker.
  if (regras_.trocaBanco) {
    if (!banco.isEmpty() && banco != kSemInformacao) {
      QString erro;
      UsaBanco(banco, erro);
    }
    PreencheBancos();
  } else if (caixa) {
    caixa->clear();
    caixa->addItem(kNaoSuportado);
    caixa->setCurrentIndex(0);
  }
  // The result is always true; failures here show up only in the box.
  return true;
}

bool CChildFrame::UsaBanco(const QString& nome, QString& erro) {
  bool ok = false;
  // The box lists a name that holds a blank in brackets.
  const QString banco = NomeDaLista(nome, regras_);
  // The switch runs inside NaConexao, and error text is collected only when it fails.
  conexao_->NaConexao([&](DataSource& f) {
    ok = f.UsaBanco(banco);
    if (!ok) erro = TextoErros(f.Erros());
  });
  return ok;
}

bool CChildFrame::PreencheBancos() {
  QComboBox* caixa = principal_ ? principal_->CaixaBancos() : nullptr;
  if (!caixa) return false;
  // Signals are blocked so that clearing and refilling the box emits no selection changes.
  QSignalBlocker bloqueio(caixa);
  caixa->clear();
  QStringList nomes;
  bool ok = false;
  QString erro;
  conexao_->NaConexao([&](DataSource& f) {
    ok = f.Bancos(nomes);
    if (!ok) erro = TextoErros(f.Erros());
  });
  if (!ok) {
    // A failed listing leaves one placeholder item, "_com_error" when there is no error text and
    // "Provider Error" otherwise, with no refresh item after it.
    caixa->addItem(erro.isEmpty() ? QStringLiteral("_com_error") : QStringLiteral("Provider Error"));
    caixa->setCurrentIndex(0);
    return false;
  }
  if (nomes.isEmpty()) {
    caixa->addItem(kSemInformacao);
    caixa->setCurrentIndex(0);
  } else {
    for (const QString& n : nomes)
      caixa->addItem(n.contains(QLatin1Char(' ')) ? QLatin1Char('[') + n + QLatin1Char(']') : n);
  }
  // The refresh item is always last, so choosing it refills the list.
  caixa->addItem(kAtualizar);
  caixa->setEnabled(true);
  // The current database is read only when the list has names to select from.
  if (!nomes.isEmpty()) LeBancoAtual();
  return true;
}

void CChildFrame::LeBancoAtual() {
  const QString atual = TextoValor(conexao_->Propriedade(QStringLiteral("Current Catalog")));
  bancoAtual_ = atual;
  if (QComboBox* caixa = principal_ ? principal_->CaixaBancos() : nullptr) {
    QSignalBlocker bloqueio(caixa);
    // Prefix match: the first item starting with the catalog name is selected; with no match the
    // selection stays as it was.
    const int i = caixa->findText(atual, Qt::MatchStartsWith);
    if (i >= 0) caixa->setCurrentIndex(i);
  }
}

bool CChildFrame::AtualizaBancoAtual() {
  QVariant nome;
  bool ok = false;
  conexao_->NaConexao([&](DataSource& f) {
    // The server is asked for its database and the answer is written back into the Current Catalog
    // property, so later reads of the property agree with it.
    ok = f.ValorUnico(QStringLiteral("select db_name()"), nome);
    if (ok) f.DefinePropriedade(QStringLiteral("Current Catalog"), nome);
  });
  // On failure bancoAtual_ and the box are left unchanged.
  if (!ok) return false;
  bancoAtual_ = TextoValor(nome);
  if (QComboBox* caixa = principal_ ? principal_->CaixaBancos() : nullptr) {
    QSignalBlocker bloqueio(caixa);
    const int i = caixa->findText(bancoAtual_, Qt::MatchStartsWith);
    if (i >= 0) caixa->setCurrentIndex(i);
  }
  return true;
}

void CChildFrame::SelecionaBanco(const QString& texto) {
  CursorEspera espera;
  QComboBox* caixa = principal_ ? principal_->CaixaBancos() : nullptr;
  // The marker items are shown but never switch anything.
  if (Igual(texto, kSemInformacao) || Igual(texto, kNaoSuportado)) return;
  if (Igual(texto, kAtualizar)) {
    PreencheBancos();
    return;
  }
  // Choosing the database already in use does nothing.
  if (texto == bancoAtual_) return;
  QString erro;
  if (UsaBanco(texto, erro)) {
    bancoAtual_ = texto;
    if (caixa) {
      QSignalBlocker bloqueio(caixa);
      // On success the exact text is selected; if findText returns -1 the box is left with no
      // selection.
      caixa->setCurrentIndex(caixa->findText(texto));
    }
    return;
  }
  if (caixa) {
    QSignalBlocker bloqueio(caixa);
    // On failure the box goes back to the previous database before the error is shown.
    caixa->setCurrentIndex(caixa->findText(bancoAtual_));
  }
  plat::MessageBox(erro.isEmpty() ? QStringLiteral("Errors occurred.") : erro);
}

// ------------------------------------------------------------ options

int CChildFrame::PrioridadeDeTexto(const QString& t) {
  // Names match case-insensitively; any other text, the empty text included, gives -2.
  if (Igual(t, QStringLiteral("Time critical"))) return 15;
  if (Igual(t, QStringLiteral("Highest"))) return 2;
  if (Igual(t, QStringLiteral("Above Normal"))) return 1;
  if (Igual(t, QStringLiteral("Normal"))) return 0;
  if (Igual(t, QStringLiteral("Below Normal"))) return -1;
  return -2;
}

void CChildFrame::DefineTempoLimite(int segundos) {
  // Ignored while not connected; Conecta later applies the stored value.
  if (estadoConexao_ != 1) return;
  tempoLimite_ = segundos;
  conexao_->DefineTempoLimite(segundos);
}

// A change asked for during a run is dropped.
void CChildFrame::DefineCache(int linhas) {
  // The drivers fetch as they need; the value is kept for the settings.
  if (!executando_) cache_ = linhas;
}

void CChildFrame::DefinePrioridade(const QString& texto) {
  prioridade_ = PrioridadeDeTexto(texto);
  conexao_->DefinePrioridade(prioridade_);
}

// ------------------------------------------------------------ commands

bool CChildFrame::OnCmdMsg(int id) {
  // This window's own commands are handled here; any other id goes to the view that last had the
  // focus.
  switch (id) {
    case ID_EXECUTAR: OnExecute(); return true;
    case ID_CANCELAR: OnCancelQuery(); return true;
    case ID_NOVA_CONSULTA: OnNovaConsulta(); return true;
    case ID_MENSAGENS: AlternaMensagens(); return true;
    // Grid numbers start at 1, and mostrada_ 0 means no grid has been chosen. With 3 grids and
    // mostrada_ at 2, Next moves to 3, and Last at 3 does nothing.
    case ID_PRIMEIRA: if (mostrada_ >= 2) MostraGrade(mostrada_ = 1); return true;
    case ID_ANTERIOR: if (mostrada_ >= 2) MostraGrade(--mostrada_); return true;
    case ID_PROXIMA: if (mostrada_ > 0 && mostrada_ < grades_.size()) MostraGrade(++mostrada_); return true;
    case ID_ULTIMA: if (mostrada_ > 0 && mostrada_ < grades_.size()) MostraGrade(mostrada_ = int(grades_.size())); return true;
    case ID_EXPORTAR_MODELO:
      // The export format follows the main frame's option; without a main frame the Zelvar export
      // is used.
      if (principal_ && principal_->OpcaoExportacao() != 0) ExportaModeloTarsolin();
      else ExportaModeloZelvar();
      return true;
    // The command reports whether the save succeeded.
    case ID_SALVAR: return doc_->Salva(false);
    case ID_TABELAS: OnTabelas(); return true;
    case ID_CONSULTAS: OnConsultas(); return true;
    case ID_PROPRIEDADES: OnPropriedades(); return true;
    case ID_OBJETOS_SQL: return true;  // the split button itself does nothing; its drop-down does
    case ID_TEXTO_CONEXAO: {
      CConnectStringDlg dlg(conexao_->TextoConexao());
      plat::ExecutaDialogo(dlg);
      return true;
    }
    case ID_SALVAR_COMO:
      // Save As belongs to the result view when it is active, otherwise to the query document.
      if (VistaAtiva() == resultado_) return resultado_->OnCmdMsg(id);
      doc_->Salva(true);
      return true;
    default:
      if (VistaAtiva() == resultado_) return resultado_->OnCmdMsg(id);
      return editor_->OnCmdMsg(id);
  }
}

bool CChildFrame::Habilitado(int id, bool* marcado) const {
  const bool conectada = estadoConexao_ == 1;
  // marcado is cleared first, and only the messages toggle ever sets it.
  if (marcado) *marcado = false;
  switch (id) {
    // Running needs an open connection, a non-empty editor and no run already going.
    case ID_EXECUTAR: return conectada && !editor_->document()->isEmpty() && !executando_;
    // Cancel is offered once per run, until the run ends.
    case ID_CANCELAR: return conectada && executando_ && !cancelPedido_;
    case ID_NOVA_CONSULTA: return conectada;
    case ID_CAIXA_BANCOS: return conectada && regras_.trocaBanco && !executando_;
    case ID_MENSAGENS:
      if (marcado) *marcado = conectada && !mensagens_.isEmpty() && MostrandoMensagens();
      return conectada && !mensagens_.isEmpty();
    case ID_PRIMEIRA:
    // These conditions match the ones OnCmdMsg checks before moving between grids.
    case ID_ANTERIOR: return mostrada_ > 1;
    case ID_PROXIMA:
    case ID_ULTIMA: return mostrada_ > 0 && mostrada_ < grades_.size();
    // The export works on the grid on show, once its run has ended.
    case ID_EXPORTAR_MODELO: {
      const ModeloGrade* m = resultado_->ModeloAtual();
      return conectada && !executando_ && m && m->Colunas() > 0 && resultado_->ModoGrade();
    }
    case ID_TEXTO_CONEXAO: return conectada;
    case ID_TABELAS:
    case ID_CONSULTAS:
    case ID_PROPRIEDADES:
    case ID_OBJETOS_SQL: return conectada && !executando_;
    case ID_SALVAR: return VistaAtiva() != resultado_;
    // Save As of the document (the editor's) is always there.
    case ID_SALVAR_COMO: return VistaAtiva() == resultado_ ? resultado_->Habilitado(id, marcado) : true;
    default:
      if (VistaAtiva() == resultado_) return resultado_->Habilitado(id, marcado);
      return editor_->Habilitado(id, marcado);
  }
}

void CChildFrame::OnExecute(bool modoTexto, const QString& objeto) {
  // A second execute during a run is ignored.
  if (executando_) return;
  DefineTextoPainel(0, QStringLiteral("Executando consulta..."));
  // Clearing also resets the close flags and stops any old timer before the new one starts.
  LimpaResultados(QString());
  inicio_.start();
  // Each tick updates the elapsed time and, in grid mode, the grid status.
  timer_ = startTimer(1000);
  DefineTextoPainel(1, QStringLiteral("Tempo Exe: 00:00:00"));
  DefineTextoPainel(2, QStringLiteral("Grade de Res. 0 de 0; 0 lin(s); 0 col(s)"));
  mensagens_.clear();
  textoResultado_.clear();
  executando_ = true;
  cancelPedido_ = false;
  cancelTerminado_ = false;
  conexao_->LimpaCancelamento();
  // The database box stays disabled for the run; OnQueryDone enables it again.
  if (regras_.trocaBanco && principal_ && principal_->CaixaBancos()) principal_->CaixaBancos()->setEnabled(false);
  const LotePreparado lote = PreparaLote(editor_->TextoConsulta(), regras_);
  // Text mode comes either from the batch or from the caller; the title is the batch's object name
  // when the batch asked for text mode, otherwise the caller's objeto.
  modoTexto_ = lote.modoTexto || modoTexto;
  if (modoTexto_) {
    resultado_->DefineTitulo(lote.modoTexto ? lote.nomeObjeto : objeto);
    DefineTextoPainel(2, QStringLiteral("linhas de texto: 0"));
  }
  ExecutaLote(lote.texto);
}

bool CChildFrame::ExecutaLote(const QString& texto) {
  // The batch text is held until OnQueryDone clears it; the third argument tells whether the batch
  // switches database.
  loteTexto_ = texto;
  conexao_->Executa(texto, modoTexto_, LoteTrocaBanco(texto, regras_));
  // Always true: the results arrive later through the connection's signals.
  return true;
}

void CChildFrame::OnTabelas() {
  if (estadoConexao_ != 1 || executando_) return;
  CTablesDlg dlg(this, this);
  // Nothing happens if the dialog could not be built, was cancelled or produced no SQL.
  if (dlg.Falhou() || plat::ExecutaDialogo(dlg) != QDialog::Accepted || dlg.Sql().isEmpty()) return;
  // The statements go after the editor's text, selected, and run.
  QTextCursor c = editor_->textCursor();
  c.movePosition(QTextCursor::End);
  const int inicio = c.position();
  c.insertText(dlg.Sql());
  c.setPosition(inicio);
  c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  editor_->setTextCursor(c);
  // A chosen view name becomes the title of the result area.
  if (!dlg.NomeVisao().isEmpty()) resultado_->DefineTitulo(dlg.NomeVisao());
  OnExecute();
}

void CChildFrame::OnConsultas() {
  if (estadoConexao_ != 1 || executando_) return;
  CursorEspera espera;
  CProceduresDlg dlg(this, this);
  // Nothing happens if the dialog failed, was cancelled or returned no name.
  if (dlg.Falhou() || plat::ExecutaDialogo(dlg) != QDialog::Accepted || dlg.Nome().isEmpty()) return;
  // Two empty lines, then the statement, selected and run as text.
  const QString comando = TextoProcedimento(dlg.Nome(), regras_, dlg.Esquema());
  QTextCursor c = editor_->textCursor();
  c.movePosition(QTextCursor::End);
  c.insertText(QStringLiteral("\n\n"));
  const int inicio = c.position();
  c.insertText(comando);
  c.setPosition(inicio);
  c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  editor_->setTextCursor(c);
  // Text mode is forced, and the procedure's name titles the result.
  OnExecute(true, dlg.Nome());
}

void CChildFrame::OnPropriedades() {
  if (estadoConexao_ != 1 || executando_) return;
  CProviderPropsDlg dlg(this);
  plat::ExecutaDialogo(dlg);
}

void CChildFrame::OnCancelQuery() {
  // A cancel from the user is not a close, so any pending close of this window is dropped.
  fecharEsta_ = false;
  CancelaConsulta();
}

void CChildFrame::CancelaConsulta() {
  // With no run going, pending closes are carried out at once.
  if (!executando_) {
    ExecutaFechamentos();
    return;
  }
  // A repeated request, or one after the run has been finalised, is ignored.
  if (cancelPedido_ || execFinalizada_) return;
  cancelPedido_ = true;
  DefineTextoPainel(0, QStringLiteral("Attempting to cancel query batch..."));
  conexao_->Cancela();
}

void CChildFrame::OnNovaConsulta() {
  if (!principal_) return;
  QString banco;
  // The box text is passed on as the database unless nothing is selected or the box shows the "not
  // supported" marker.
  if (QComboBox* caixa = principal_->CaixaBancos(); caixa && caixa->currentIndex() >= 0 && caixa->currentText() != kNaoSuportado)
    banco = caixa->currentText();
  principal_->AbreNovaConexao(conexao_->TextoConexao(), QString(), banco);
}

// ------------------------------------------------------------ the run's end

void CChildFrame::AoTerminarExecucao(const FimExecucao& fim) {
  // The cancel state is read before OnQueryDone clears it through LimpaCancelamento.
  const bool cancelada = conexao_->Cancelado();
  mensagens_ = fim.mensagens;
  textoResultado_ = fim.textoResultado;
  // Trims the row that was half read: 10 rows at the cancel become 9, while 1 stays 1.
  if (fim.linhasNoCancelamento > 0 && gradeNova_) {
    // The row that was being read when the cancel came goes.
    int n = fim.linhasNoCancelamento;
    if (n > 1) --n;
    gradeNova_->DefineLinhas(n);
  }
  // The grids show every row they hold.
  for (int k = 1; k <= grades_.size(); ++k)
    if (ModeloGrade* m = Grade(k)) m->Publica();
  // When the run read the database again, the box follows it without emitting selection changes.
  if (fim.bancoRelido) {
    bancoAtual_ = fim.bancoAtual;
    if (QComboBox* caixa = principal_ ? principal_->CaixaBancos() : nullptr) {
      QSignalBlocker bloqueio(caixa);
      const int i = caixa->findText(bancoAtual_, Qt::MatchStartsWith);
      if (i >= 0) caixa->setCurrentIndex(i);
    }
  }
  OnQueryDone(fim.erros);
  modoTexto_ = false;
  // Pending closes run only when the run was cancelled and the cancel has also ended; otherwise
  // AoTerminarCancelamento runs them later.
  if (cancelada && cancelTerminado_) ExecutaFechamentos();
}

void CChildFrame::AoTerminarCancelamento() {
  cancelTerminado_ = true;
  // If the run is still going, AoTerminarExecucao runs the closes instead.
  if (!executando_) ExecutaFechamentos();
}

void CChildFrame::OnQueryDone(bool erros) {
  // Runs once per run; LimpaResultados clears the guard when the next run starts.
  if (execFinalizada_) return;
  execFinalizada_ = true;
  loteTexto_.clear();
  bool semResultado;
  if (modoTexto_) {
    semResultado = textoResultado_.isEmpty();
    // The text result is shown only while messages are not on show.
    if (!semResultado && !MostrandoMensagens()) {
      resultado_->DefineTexto(textoResultado_);
      DefineTextoPainel(2, QStringLiteral("# of lines of text: %1").arg(resultado_->LinhasTexto()));
    }
  } else {
    semResultado = grades_.isEmpty();
    if (!semResultado) {
      AtualizaStatusGrade();
      // With no grid chosen yet, the first grid is shown.
      if (!MostrandoMensagens()) MostraGrade(qMax(mostrada_, 1));
    }
  }
  QString status;
  if (conexao_->Cancelado()) {
    status = QStringLiteral("Consulta cancelada");
    // The cancel note is appended after a blank line to any messages already there.
    if (!mensagens_.isEmpty()) mensagens_ += QStringLiteral("\n\n");
    mensagens_ += QStringLiteral("Consulta cancelada pelo usuário.");
  } else if (erros) {
    status = QStringLiteral("Consulta finalizou com erros");
  } else {
    status = QStringLiteral("Consulta finalizada");
    // The success note is added only when the run produced neither a result nor messages.
    if (semResultado && mensagens_.isEmpty()) mensagens_ = QStringLiteral("O comando foi concluído com successo.");
  }
  DefineTextoPainel(0, status);
  // With no result, the area switches to messages; if messages are already on show, they are
  // refreshed with the final text.
  if (semResultado && !MostrandoMensagens()) AlternaMensagens();
  else if (MostrandoMensagens()) resultado_->DefineTexto(mensagens_);
  MostraTempo();
  ParaTimer();
  executando_ = false;
  cancelPedido_ = false;
  conexao_->LimpaCancelamento();
  if (regras_.trocaBanco && principal_ && principal_->CaixaBancos()) principal_->CaixaBancos()->setEnabled(true);
  // The main frame's command states are refreshed now that executando_ is false.
  if (principal_) principal_->AtualizaComandos();
}

void CChildFrame::ExecutaFechamentos() {
  // Carries out one pending close per call, in the order application, all windows, this window;
  // each flag is cleared before it acts.
  if (fecharAplicacao_) {
    fecharAplicacao_ = false;
    if (principal_) principal_->close();
  } else if (fecharTodas_) {
    fecharTodas_ = false;
    if (principal_) principal_->FechaTodas();
  } else if (fecharEsta_) {
    fecharEsta_ = false;
    // Deferred to the event loop so the close happens after the current call returns; inside an
    // MDI sub-window, the sub-window is closed.
    QMetaObject::invokeMethod(this, [this] {
      if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
      else close();
    }, Qt::QueuedConnection);
  }
}

void CChildFrame::closeEvent(QCloseEvent* e) {
  if (cancelPedido_) {
    // A close during a pending cancel goes ahead only once the connection reports the cancel;
    // otherwise it waits for ExecutaFechamentos.
    fecharEsta_ = true;
    // The window goes once the cancel has taken hold.
    if (!conexao_->Cancelado()) {
      e->ignore();
      return;
    }
    e->accept();
    return;
  }
  // The window is restored before any question is asked.
  if (isMinimized()) showNormal();
  if (executando_) {
    if (plat::MessageBox(QStringLiteral("A query execution is in progress. Are you sure you wish to cancel this query?"),
                         QString(), plat::MB_YESNO | plat::MB_ICONQUESTION) != plat::IDYES) {
      e->ignore();
      return;
    }
    // Once confirmed, the close is marked pending, the cancel is requested and this close is
    // refused; ExecutaFechamentos closes the window later.
    fecharEsta_ = true;
    CancelaConsulta();
    e->ignore();
    return;
  }
  // A modified query is offered for saving under its plain name.
  if (!doc_->SaveModified()) {
    e->ignore();
    return;
  }
  e->accept();
}

// ------------------------------------------------------------ result area

void CChildFrame::AoCriarGrade(const QList<ColunaResultado>& colunas) {
  // The model is parented to this window, not to the view, so LimpaResultados deletes the models
  // separately after DestroiGrades.
  gradeNova_ = new ModeloGrade(colunas, this);
  auto* vista = new QTableView(resultado_);
  // Object names are numbered from proximoId_, which LimpaResultados resets to 2000.
  vista->setObjectName(QString::number(proximoId_++));
  vista->setAccessibleName(QStringLiteral("Grade de Resultados"));
  // The filter makes a grid that receives the focus count as the result view.
  vista->installEventFilter(this);
  vista->setModel(gradeNova_);
  // Pane 3 follows the grid's current cell (the heading is row 0).
  connect(vista->selectionModel(), &QItemSelectionModel::currentChanged, this, [this, vista](const QModelIndex& i) {
    if (i.isValid() && resultado_->GradeAtual() == vista)
      DefineTextoPainel(3, QStringLiteral("Ln %1, Col %2").arg(i.row() + 1).arg(i.column() + 1));
  });
  if (temFonteGrade_) vista->setFont(fonteGrade_.ParaQFont(true));
  // Row height is the font height plus 4 pixels; DefineFonteGrade applies the same rule.
  vista->verticalHeader()->setDefaultSectionSize(vista->fontMetrics().height() + 4);
  // Rows of one height: a grid of a million rows keeps no size per row.
  vista->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  for (int i = 0; i < colunas.size(); ++i)
    vista->horizontalHeader()->resizeSection(i, ModeloGrade::LarguraTwips(colunas[i]) / 15);
  // Hidden until MostraGrade shows it.
  vista->setVisible(false);
  resultado_->AdicionaGrade(vista);
  grades_ << vista;
  // When the first grid arrives while the focus is in the result area, the focus returns to the
  // editor.
  if (grades_.size() == 1 && resultado_->isAncestorOf(QApplication::focusWidget())) editor_->setFocus();
  // The second grid moves mostrada_ from 0 to 1, which makes Next and Last available; grid 1 stays
  // on show.
  if (grades_.size() == 2) {
    ++mostrada_;
    if (!MostrandoMensagens()) MostraGrade(mostrada_);
  }
}

void CChildFrame::AoReceberLinhas(const BlocoPtr& bloco) {
  if (!gradeNova_ || !bloco) return;
  // Computed before the rows are appended: true only for the first block of the newest grid, whose
  // view is the last one in grades_.
  const bool primeiras = gradeNova_->Vazia() && !grades_.isEmpty();
  gradeNova_->AcrescentaBloco(bloco);
  if (primeiras) {
    // A column whose size the source does not define is widened to its first
    // rows, up to the width of 50 characters.
    QTableView* v = grades_.last();
    // The cap is the width the model gives a 50-character column.
    const int maximo = ModeloGrade::LarguraTwips({QString(50, QLatin1Char('x')), 50, false}) / 15;
    const QList<ColunaResultado>& cols = gradeNova_->DefinicaoColunas();
    for (int i = 0; i < cols.size(); ++i) {
      if (cols[i].tamanho >= 0) continue;
      const int antes = v->horizontalHeader()->sectionSize(i);
      v->resizeColumnToContents(i);
      // The width never falls below the preset one and never passes the cap: with a preset of 80,
      // contents of 500 and a cap of 350, the column gets 350.
      v->horizontalHeader()->resizeSection(i, qMin(maximo, qMax(antes, v->horizontalHeader()->sectionSize(i))));
    }
  }
  // A lone grid is shown as its rows arrive, unless messages are on show.
  if (grades_.size() == 1 && !MostrandoMensagens()) MostraGrade(1);
}

void CChildFrame::DefineFonteGrade(const FonteLogica& fonte) {
  // The font is also kept for grids created later.
  fonteGrade_ = fonte;
  temFonteGrade_ = true;
  const QFont f = fonte.ParaQFont(true);
  for (QTableView* g : grades_) {
    g->setFont(f);
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 4);
  }
}

ModeloGrade* CChildFrame::Grade(int indice) const {
  QTableView* v = VistaGrade(indice);
  return v ? qobject_cast<ModeloGrade*>(v->model()) : nullptr;
}

QTableView* CChildFrame::VistaGrade(int indice) const {
  // Grid numbers start at 1; any number out of range gives null.
  return indice >= 1 && indice <= grades_.size() ? grades_[indice - 1] : nullptr;
}

void CChildFrame::MostraGrade(int indice) {
  QTableView* v = VistaGrade(indice);
  if (!v) return;
  for (QTableView* g : grades_)
    if (g != v) g->setVisible(false);
  resultado_->MostraGrade(v);
  v->setVisible(true);
  const ModeloGrade* m = Grade(indice);
  // The row count leaves out the heading row, so a model of 11 rows shows "10 lin(s)".
  DefineTextoPainel(2, QStringLiteral("Grade de Res. %1 de %2; %3 lin(s); %4 col(s)")
                           .arg(indice).arg(grades_.size()).arg(m->Linhas() - 1).arg(m->Colunas()));
}

void CChildFrame::AtualizaStatusGrade() {
  // Skipped while messages are on show, because pane 2 then holds the "Messages" marker.
  if (MostrandoMensagens()) return;
  const int i = qMax(mostrada_, 1);
  if (const ModeloGrade* m = Grade(i))
    DefineTextoPainel(2, QStringLiteral("Grade de Res. %1 de %2; %3 lin(s); %4 col(s)")
                             .arg(i).arg(grades_.size()).arg(m->Linhas() - 1).arg(m->Colunas()));
}

// Pane 2's text is the only record of whether messages are on show; any other text there means
// they are not.
bool CChildFrame::MostrandoMensagens() const { return Igual(paineis_[2]->text(), QStringLiteral("Messages")); }

void CChildFrame::AlternaMensagens() {
  // Turning messages on hides every grid. Turning them off shows the text result if there is one,
  // else the current grid, else an empty area.
  if (!MostrandoMensagens()) {
    for (QTableView* g : grades_) g->setVisible(false);
    resultado_->DefineTexto(mensagens_);
    DefineTextoPainel(2, QStringLiteral("Messages"));
  } else if (!textoResultado_.isEmpty()) {
    // Wrapping is switched off for the text result.
    resultado_->DesligaQuebra();
    resultado_->DefineTexto(textoResultado_);
    DefineTextoPainel(2, QStringLiteral("# of lines of text: %1").arg(resultado_->LinhasTexto()));
  } else if (VistaGrade(qMax(mostrada_, 1))) {
    MostraGrade(qMax(mostrada_, 1));
  } else {
    resultado_->DefineTexto(QString());
    DefineTextoPainel(2, QStringLiteral("Grade de Res. 0 de 0; 0 lin(s); 0 col(s)"));
  }
}

void CChildFrame::DestroiGrades() {
  // Only the views are deleted here; their models are children of this window and survive.
  for (QTableView* g : grades_) delete g;
  grades_.clear();
  gradeNova_ = nullptr;
}

void CChildFrame::LimpaResultados(const QString& texto) {
  DestroiGrades();
  // Removes the models that DestroiGrades left behind.
  for (ModeloGrade* m : findChildren<ModeloGrade*>(QString(), Qt::FindDirectChildrenOnly)) delete m;
  resultado_->DefineTexto(texto);
  proximoId_ = 2000;
  mostrada_ = 0;
  execFinalizada_ = false;
  fecharEsta_ = fecharTodas_ = fecharAplicacao_ = false;
  ParaTimer();
}

void CChildFrame::MostraTempo() {
  // Elapsed whole seconds, for example 3725 s shows as 01:02:05; hours wrap at 24, and a clock
  // never started shows zeros.
  const qint64 s = inicio_.isValid() ? inicio_.elapsed() / 1000 : 0;
  DefineTextoPainel(1, QStringLiteral("Exec time: %1:%2:%3")
                           .arg((s / 3600) % 24, 2, 10, QLatin1Char('0'))
                           .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
                           .arg(s % 60, 2, 10, QLatin1Char('0')));
}

void CChildFrame::ParaTimer() {
  // Safe to call repeatedly: a zero id means there is no timer to stop.
  if (timer_) killTimer(timer_);
  timer_ = 0;
}

void CChildFrame::timerEvent(QTimerEvent* e) {
  // Timers other than the run's own go to the base class.
  if (e->timerId() != timer_) {
    QWidget::timerEvent(e);
    return;
  }
  // A tick that arrives after the run ended is ignored.
  if (!executando_) return;
  MostraTempo();
  if (!modoTexto_) AtualizaStatusGrade();
}

QString CChildFrame::TextoPainel(int painel) const {
  // A pane number out of range gives an empty text.
  return painel >= 0 && painel < 4 ? paineis_[painel]->text() : QString();
}

void CChildFrame::DefineTextoPainel(int painel, const QString& texto) {
  if (painel >= 0 && painel < 4) paineis_[painel]->setText(texto);
}

void CChildFrame::AtualizaPosicao() {
  const QTextCursor c = editor_->textCursor();
  // Block and column are counted from zero by QTextCursor and shown counted from one.
  DefineTextoPainel(3, QStringLiteral("Ln %1, Col %2").arg(c.blockNumber() + 1).arg(c.positionInBlock() + 1));
}

}  // namespace brenk
