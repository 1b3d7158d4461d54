#pragma once
// The application: start-up in its fixed order, the program-wide options, the
// open documents, the file dialogs, the measurement units and the commands of
// the application (new, open, recent files, about, exit).
#include "ListaArquivosRecentes.h"
#include "ui/AlvoComando.h"
#include "ui/OpcoesAplicacao.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CMainFrame;
class CTarsolinDoc;
class InstanciaUnica;
class QSettings;
class QWidget;
class ServicosAplicacaoApp;
class ServicosDocumentoApp;

class CTarsolinApp : public QObject, public AlvoComando {
  Q_OBJECT
public:
  explicit CTarsolinApp(QObject* parent = nullptr);
  ~CTarsolinApp() override;
  static CTarsolinApp* Instancia();

  // Start-up with the program's arguments (without the program name);
  // false when this instance must end (another one took the file).
  bool InitInstance(const QStringList& argumentos);
  void ExitInstance();

  // Options. `tela` is the screen area the saved frame placement must meet.
  void LoadOptions(QSettings& s, const QRect& tela);
  void SaveOptions(QSettings& s) const;
  OpcoesAplicacao& Opcoes() { return opcoes_; }
  static QSettings* Configuracoes() { return ConfiguracoesPrograma(); }

  // Measurement units in the current unit ("Units").
  void CarregaUnidades();
  bool LeMedida(const QString& texto, int* twips) const;
  QString EscreveMedida(int twips, int decimais) const;
  OpcoesTipoRelatorio& ObtemOpcoesDocumento(int tipo);

  // File dialog over the file-type table; `tipo` receives the chosen type.
  bool PedeNomeArquivo(QString& nome, int idTitulo, bool abrir, int* tipo);

  // Documents.
  CTarsolinDoc* OpenDocumentFile(const QString& caminho);
  CTarsolinDoc* DocumentoAberto(const QString& caminho) const;
  bool FechaDocumento(CTarsolinDoc* doc);  // false when the user kept it open
  const std::vector<CTarsolinDoc*>& Documentos() const { return documentos_; }
  ListaArquivosRecentes& Recentes() { return recentes_; }
  bool EntregaArquivoInstancia(const QString& arquivo);
  CMainFrame* MainFrame() const;

  // The window a model opens in; the default shows the model's main facts.
  using FabricaJanelaModelo = std::function<QWidget*(CTarsolinDoc*)>;
  static void DefineFabricaJanelaModelo(FabricaJanelaModelo fabrica);
  // The tip of the day (command 4009, and at start-up when `inicio`, where it
  // shows itself only when its own start-up option is on).
  using DicaDoDia = std::function<void(bool inicio)>;
  static void DefineDicaDoDia(DicaDoDia dica);

  // Refreshes the default printer (when `atualiza`) and tells every window that listens.
  void NotificaImpressora(bool atualiza);
  // The printer chosen in a page-setup dialog becomes the program's; the change is announced.
  void SelecionaImpressora(const QString& nome);
  // Puts back a printer choice (an empty name too) and announces it when it changes.
  void RestauraImpressora(const QString& nome);
  QString ImpressoraPadrao() const { return impressora_; }

  // Commands.
  bool OnCmdMsg(int id) override;
  bool TemComando(int id) const override;
  bool OnUpdateCmd(int id, EstadoComando& estado) override;
  void OnFileNew();
  void OnFileOpen();
  void OnFileMru(int indice);

signals:
  void documentoAberto(CTarsolinDoc* doc);
  void impressoraMudou();  // the printer-changed notification

private:
  bool CriaJanela(CTarsolinDoc* doc);
  bool AceitaArquivoDeOutraInstancia(const QString& caminho);

  OpcoesAplicacao opcoes_;
  ListaArquivosRecentes recentes_;
  std::vector<CTarsolinDoc*> documentos_;
  QPointer<CMainFrame> frame_;
  std::unique_ptr<ServicosDocumentoApp> servicos_;
  std::unique_ptr<ServicosAplicacaoApp> servicosJanelas_;  // what the windows ask, while this application lives
  InstanciaUnica* instancia_ = nullptr;
  int posicaoFiltroAbrir_ = 0;  // remembered filter of the open dialog
  QString impressora_;          // the printer the program prints to
};
