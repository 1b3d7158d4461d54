/*
 * Checks that the printer has a usable page, then has the preview widget generate the pages once
 * before the dialog shows. The dialog opens only when drawing succeeded and gave at least one
 * page; every other path ends in the same failure message.
 */
#include "VisualizacaoImpressao.h"

#include "platform/Dialogo.h"
#include "platform/Mensagem.h"

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

namespace {

constexpr int TxtFalhaComando = 61705;

// The preview whose pages were generated before it shows: showing it must
// not draw them all again (the dialog's own first show would).
class DialogoVisualizacao : public QPrintPreviewDialog {
public:
  using QPrintPreviewDialog::QPrintPreviewDialog;
  void setVisible(bool visivel) override { QDialog::setVisible(visivel); }
};

bool PaginaUtilizavel(const QPrinter& impressora) {
  const QPageLayout layout = impressora.pageLayout();
  // A layout whose paint rectangle is empty at the printer's resolution, such as margins covering
  // the whole page, counts as unusable.
  return layout.isValid() && !layout.paintRectPixels(impressora.resolution()).isEmpty();
}

}  // namespace

bool VisualizaImpressao(QPrinter& impressora, QWidget* janela, const std::function<bool(QPrinter&)>& desenha,
                        const std::function<void()>& aoIniciar) {
  bool falhou = !PaginaUtilizavel(impressora);
  if (!falhou) {
    DialogoVisualizacao dlg(&impressora, janela);
    dlg.setObjectName(QStringLiteral("dlgVisualizar"));
    // The lambda captures falhou by reference, so a false from `desenha` during updatePreview
    // below is seen by the checks that follow.
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&](QPrinter* alvo) {
      if (!desenha(*alvo)) falhou = true;
    });
    // The preview dialog's inner widget is found by its type among the dialog's children.
    auto* vista = dlg.findChild<QPrintPreviewWidget*>();
    if (!vista) {
      falhou = true;
    } else {
      vista->updatePreview();
      if (vista->pageCount() == 0) falhou = true;
    }
    if (!falhou) {
      if (aoIniciar) aoIniciar();
      // True once the dialog has been shown, whether the user then prints or just closes it.
      plat::ExecutaDialogo(dlg);
      return true;
    }
  }
  plat::MessageBox(TxtFalhaComando, plat::MB_ICONEXCLAMATION);
  return false;
}
