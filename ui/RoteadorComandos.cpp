/*
 * Routes command ids through an ordered chain of objects. Cadeia builds the active chain from the
 * function the main frame sets, and Alvo turns each object into a command target. DespachaCadeia
 * and EstadoCadeia walk a chain in order. Immediate, queued and window-bound dispatch all share
 * these walkers. After each dispatch the router re-evaluates every registered action, and a 250 ms
 * timer does the same once actions are registered. Actions are held through QPointer and dropped
 * when the action, or the window they are bound to, is gone.
 */
#include "RoteadorComandos.h"

#include "AlvoComando.h"
#include "AlvoDocumento.h"

#include "model/CTarsolinDoc.h"

#include <QAction>
#include <QTimer>
#include <algorithm>

RoteadorComandos& RoteadorComandos::Instancia() {
  // The constructor is private, so this first-call allocation is the only instance.
  static RoteadorComandos* r = new RoteadorComandos;  // lives for the whole run
  return *r;
}

RoteadorComandos::RoteadorComandos() {
  ocioso_ = new QTimer(this);
  // Idle refresh period of 250 ms; the timer only starts once the first action is registered.
  ocioso_->setInterval(250);
  connect(ocioso_, &QTimer::timeout, this, &RoteadorComandos::AtualizaAcoes);
}

void RoteadorComandos::DefineCadeia(std::function<std::vector<QObject*>()> cadeia) { cadeia_ = std::move(cadeia); }

std::vector<QObject*> RoteadorComandos::Cadeia() const {
  std::vector<QObject*> r;
  if (!cadeia_) return r;
  // Null entries are skipped, and an object listed twice is kept only at its first place, so it is
  // asked once.
  for (QObject* o : cadeia_())
    if (o && std::find(r.begin(), r.end(), o) == r.end()) r.push_back(o);
  return r;
}

AlvoComando* RoteadorComandos::Alvo(QObject* o) {
  // An object implementing AlvoComando is its own target; that check comes first, so only
  // documents that do not implement it are answered by AlvoDocumento.
  if (auto* a = dynamic_cast<AlvoComando*>(o)) return a;
  // Model documents come from the engine library: their file commands are answered here.
  if (auto* d = qobject_cast<CTarsolinDoc*>(o)) return AlvoDocumento::Para(d);
  return nullptr;
}

bool RoteadorComandos::DespachaCadeia(const std::vector<QObject*>& cadeia, int id) {
  for (QObject* o : cadeia) {
    AlvoComando* a = Alvo(o);
    // The first target whose OnCmdMsg returns true ends the walk; later objects never see the
    // command.
    if (a && a->OnCmdMsg(id)) return true;
  }
  return false;
}

EstadoComando RoteadorComandos::EstadoCadeia(const std::vector<QObject*>& cadeia, int id) {
  // First pass: the first target whose update handler answers decides the state.
  for (QObject* o : cadeia) {
    AlvoComando* a = Alvo(o);
    EstadoComando e;
    if (a && a->OnUpdateCmd(id, e)) return e;
  }
  // Second pass, only when no update handler answered: any target that merely has the command
  // makes it enabled and unchecked; with neither, the command is disabled.
  for (QObject* o : cadeia) {
    AlvoComando* a = Alvo(o);
    if (a && a->TemComando(id)) return EstadoComando{true, false};
  }
  return EstadoComando{false, false};
}

bool RoteadorComandos::Despacha(int id) {
  const bool tratado = DespachaCadeia(Cadeia(), id);
  // The signal fires for unhandled commands too, with tratado false, and states are refreshed
  // right away because the command may have changed what is enabled.
  emit comandoDespachado(id, tratado);
  AtualizaAcoes();
  return tratado;
}

void RoteadorComandos::Posta(int id) {
  // A queued call on the router's own object, so it runs after the current handler returns, in the
  // order posted.
  QMetaObject::invokeMethod(this, [this, id] { Despacha(id); }, Qt::QueuedConnection);
}

EstadoComando RoteadorComandos::Estado(int id) const { return EstadoCadeia(Cadeia(), id); }

std::vector<QObject*> RoteadorComandos::CadeiaDe(QObject* janela) {
  std::vector<QObject*> r;
  auto* alvo = dynamic_cast<AlvoComando*>(janela);
  if (!alvo) return r;
  // The order is view, document, window. A window that is not an AlvoComando gets an empty chain,
  // so nothing is dispatched to it and every command reads as disabled.
  for (QObject* o : {alvo->VistaAtiva(), alvo->DocumentoAlvo(), janela})
    if (o && std::find(r.begin(), r.end(), o) == r.end()) r.push_back(o);
  return r;
}

bool RoteadorComandos::DespachaEm(QObject* janela, int id) { return DespachaCadeia(CadeiaDe(janela), id); }

void RoteadorComandos::PostaEm(QObject* janela, int id) {
  // QPointer turns a window destroyed before the queued call runs into null, and the call then
  // does nothing.
  QPointer<QObject> alvo(janela);
  PostaEm([alvo]() -> QObject* { return alvo.data(); }, id);
}

void RoteadorComandos::PostaEm(std::function<QObject*()> janela, int id) {
  QMetaObject::invokeMethod(
      this,
      [this, janela = std::move(janela), id] {
        // The window is resolved when the call runs, not when it is posted.
        QObject* alvo = janela ? janela() : nullptr;
        if (!alvo) return;
        const bool tratado = DespachaEm(alvo, id);
        emit comandoDespachado(id, tratado);
        AtualizaAcoes();
      },
      Qt::QueuedConnection);
}

EstadoComando RoteadorComandos::EstadoEm(QObject* janela, int id) { return EstadoCadeia(CadeiaDe(janela), id); }

void RoteadorComandos::RegistraAcao(QAction* acao) {
  acoes_.push_back({acao, nullptr, false});
  // The id is read from data() at trigger time, so changing an action's data later retargets it.
  connect(acao, &QAction::triggered, this, [this, acao] { Despacha(acao->data().toInt()); });
  if (!ocioso_->isActive()) ocioso_->start();
}

void RoteadorComandos::RegistraAcao(QAction* acao, QObject* janela) {
  acoes_.push_back({acao, janela, true});
  QPointer<QObject> alvo(janela);
  connect(acao, &QAction::triggered, this, [this, acao, alvo] {
    // Posted rather than run at once, so the command runs on the window's chain after the
    // trigger's own handling has finished.
    if (alvo) PostaEm(alvo, acao->data().toInt());
  });
  if (!ocioso_->isActive()) ocioso_->start();
}

void RoteadorComandos::AtualizaAcoes() {
  // Dead entries are pruned before the loop, so a->data() below never touches a destroyed action.
  acoes_.erase(std::remove_if(acoes_.begin(), acoes_.end(),
                              [](const AcaoRegistrada& a) { return a.acao.isNull() || (a.propria && a.janela.isNull()); }),
               acoes_.end());
  for (const AcaoRegistrada& r : acoes_) {
    QAction* a = r.acao;
    const int id = a->data().toInt();
    const EstadoComando e = r.propria ? EstadoEm(r.janela, id) : Estado(id);
    a->setEnabled(e.habilitado);
    // Only checkable actions take the checked state; for other actions marcado is ignored.
    if (a->isCheckable()) a->setChecked(e.marcado);
  }
}
