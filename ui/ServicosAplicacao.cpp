/*
 * Holds the installed services behind a pointer that falls back to a static default instance.
 * Gives every virtual its do-nothing answer: null widgets and windows, no options, a cancelled
 * file dialog and a connection that never fires.
 */
#include "ServicosAplicacao.h"

namespace {
// A plain base-class instance, so Servicos() has an object to return before any shell installs its
// own.
ServicosAplicacao servicosPadrao;
ServicosAplicacao* servicosAtuais = &servicosPadrao;
}  // namespace

void ServicosAplicacao::DefineServicos(ServicosAplicacao* servicos) {
  // The pointer is not owned: an installed object has to be replaced, or reset with null, before
  // it is destroyed.
  servicosAtuais = servicos ? servicos : &servicosPadrao;
}

ServicosAplicacao& ServicosAplicacao::Servicos() { return *servicosAtuais; }

QWidget* ServicosAplicacao::JanelaPrincipal() { return nullptr; }
QStatusBar* ServicosAplicacao::BarraEstado() { return nullptr; }
void ServicosAplicacao::OcultaBarraFerramentas(int) {}
QAction* ServicosAplicacao::AdicionaEntradaMenu(const QString&, int, const QString&, bool) { return nullptr; }
QDockWidget* ServicosAplicacao::Painel(int) { return nullptr; }
void ServicosAplicacao::AplicaLayoutNormal() {}
void ServicosAplicacao::AplicaLayoutPreview() {}
QMdiSubWindow* ServicosAplicacao::AdicionaJanela(QWidget*, CTarsolinDoc*) { return nullptr; }
void ServicosAplicacao::AtivaJanela(QMdiSubWindow*) {}
QWidget* ServicosAplicacao::MolduraModelo(CTarsolinDoc*) { return nullptr; }
OpcoesAplicacao* ServicosAplicacao::Opcoes() { return nullptr; }
void ServicosAplicacao::AdicionaArquivoRecente(const QString&) {}
bool ServicosAplicacao::PedeNomeArquivo(QString&, int, bool, int*) { return false; }
void ServicosAplicacao::NotificaImpressora(bool) {}
// A default-built Connection is not connected, so `f` is never called.
QMetaObject::Connection ServicosAplicacao::AoMudarImpressora(QObject*, std::function<void()>) { return {}; }
