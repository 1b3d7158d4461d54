#pragma once
// What the windows and the report editor ask of the program, answered by the
// application and its main window (while there is one).
#include "ui/ServicosAplicacao.h"

class CMainFrame;
class CTarsolinApp;

class ServicosAplicacaoApp : public ServicosAplicacao {
public:
  explicit ServicosAplicacaoApp(CTarsolinApp* app) : app_(app) {}
  QWidget* JanelaPrincipal() override;
  QStatusBar* BarraEstado() override;
  void OcultaBarraFerramentas(int id) override;
  QAction* AdicionaEntradaMenu(const QString& menu, int id, const QString& texto, bool marcavel) override;
  QDockWidget* Painel(int id) override;
  void AplicaLayoutNormal() override;
  void AplicaLayoutPreview() override;
  QMdiSubWindow* AdicionaJanela(QWidget* janela, CTarsolinDoc* doc) override;
  void AtivaJanela(QMdiSubWindow* sub) override;
  QWidget* MolduraModelo(CTarsolinDoc* doc) override;
  OpcoesAplicacao* Opcoes() override;
  void AdicionaArquivoRecente(const QString& caminho) override;
  bool PedeNomeArquivo(QString& nome, int idTitulo, bool abrir, int* tipo) override;
  void NotificaImpressora(bool atualiza) override;
  QMetaObject::Connection AoMudarImpressora(QObject* contexto, std::function<void()> f) override;

private:
  CMainFrame* Principal() const;
  CTarsolinApp* app_;
};
