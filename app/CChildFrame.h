#pragma once
// The frame of a model window: every model command of the menus and tool bars
// reaches it. For each command it decides whether it may run (password state,
// calculation state, counts), offers to save, closes the model's auxiliary
// windows and then opens a window or dialog or drives a library. A model has
// at most one auxiliary window of each kind, kept in the document's slots.
#include "model/CTarsolinDoc.h"
#include "ui/AlvoComando.h"
#include "ui/RegistroJanelas.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QListWidget;
class QMdiSubWindow;

class CChildFrame : public QWidget, public AlvoComando {
  Q_OBJECT
public:
  // The frame shows `vista` (the model's main view) and owns it.
  CChildFrame(CTarsolinDoc* doc, QWidget* vista, QWidget* parent = nullptr);
  ~CChildFrame() override;
  // The window a model opens in: this frame over a new main view of `doc`.
  static QWidget* CriaJanelaModelo(CTarsolinDoc* doc);

  CTarsolinDoc* Documento() const { return doc_; }
  QWidget* Vista() const { return vista_; }
  QWidget* BarraCampos() const { return barraCampos_; }  // "Campos do Cabeçalho" (59502)

  // Destroys the window in every non-empty auxiliary slot, in the fixed order.
  void FechaJanelasAuxiliares();
  // A command is about to close the auxiliary windows: the data window first
  // offers to save its edits. False when the user cancelled (nothing closed).
  bool PodeFecharAuxiliares();

  // Writes a model in the older product's version-5 format; absent until that
  // format is built, and then 32860 is disabled. `verificacao`, when given,
  // runs before the file dialog and refuses (saying why) a model that format
  // cannot hold, before any file is touched.
  using ExportadorV5 = std::function<bool(CTarsolinDoc& doc, const QString& destino)>;
  using VerificacaoExportacao = std::function<bool(CTarsolinDoc& doc)>;
  static void DefineExportadorV5(ExportadorV5 exportador, VerificacaoExportacao verificacao = {});
  bool OnCmdMsg(int id) override;
  bool TemComando(int id) const override;
  bool OnUpdateCmd(int id, EstadoComando& estado) override;
  QObject* VistaAtiva() override { return vista_; }
  QObject* DocumentoAlvo() override;

protected:
  void showEvent(QShowEvent* e) override;

private:
  bool Bloqueado();
  bool VerificaCalculo();
  bool OfertaCompleta();
  bool OfertaLeve();
  void LiberaRegistros();
  bool AbreAuxiliar(const RegistroJanelas::JanelaAuxiliar& janela);
  void RecarregaCabecalho();

  void RegressaoLinear();
  void RegressaoEspacial();
  void EscolheEquacao();
  void OperacaoDados(int comando);
  void Reconsidera();
  void Desprotege();
  void Exporta();
  void ExecutaDialogo(int comando);
  void Propriedades();
  void Fecha();

  QPointer<CTarsolinDoc> doc_;
  QWidget* vista_;
  QWidget* barraCampos_;
  bool mostrada_ = false;
};
