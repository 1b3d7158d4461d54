#pragma once
// The print and preview commands of a window, apart from what it draws: a
// print job is its preparation (fonts and layout for the device; the last
// page number), its page routine and its end; the print dialog (or the
// preview) runs it, and a printer is driven page by page over the printer's
// page range. A job that cannot start, cannot finish or prints no page shows
// the printing failure message.
#include <functional>

class CTarsolinDoc;
class QPainter;
class QPrinter;
class QWidget;
struct CPrintInfo;

struct TrabalhoImpressao {
  // Lays the job out on the painter's device; the last page number.
  std::function<int(QPainter&, CPrintInfo&)> prepara;
  // One page (info.m_nCurPage from the first page, info.m_bPreview in the preview).
  std::function<void(QPainter&, CPrintInfo&)> pagina;
  // After the last page, with the painter still open (optional).
  std::function<void(QPainter&, CPrintInfo&)> fim;
};

// The job of a window that prints through its own three steps
// (PreparaImpressao, ImprimePagina, TerminaImpressao).
template <class Janela>
TrabalhoImpressao TrabalhoDaJanela(Janela* janela) {
  TrabalhoImpressao t;
  t.prepara = [janela](QPainter& p, CPrintInfo& info) { return janela->PreparaImpressao(p, info); };
  t.pagina = [janela](QPainter& p, CPrintInfo& info) { janela->ImprimePagina(p, info); };
  t.fim = [janela](QPainter& p, CPrintInfo& info) { janela->TerminaImpressao(p, info); };
  return t;
}

struct OpcoesImpressao {
  bool dialogo = true;    // the print dialog first; otherwise the printer as it stands
  bool intervalo = true;  // the dialog's page range is the job's pages, counted on the printer's page
  std::function<void()> aoIniciarPrevia;  // the preview's pages are there, the dialog about to show
};

// "&Imprimir ..." or "&Visualizar Impressão ...", over `janela`. True when
// the job printed, or the preview started.
bool ExecutaImpressao(const TrabalhoImpressao& trabalho, QWidget* janela, bool previa,
                      const OpcoesImpressao& opcoes = {});
// The printer's page range (every page when it has none), without dialogs:
// the pages printed, 0 when the printer could not be opened or closed.
int ImprimeTrabalhoEm(const TrabalhoImpressao& trabalho, QPrinter& impressora, bool previa);
// The page commands of a model's window that prints through `imprime(previa)`:
// page options (the model's dialog, where one is registered), print, print
// without the dialog's defaults and preview. False for any other command.
bool ExecutaComandoPagina(int id, CTarsolinDoc* doc, const std::function<void(bool previa)>& imprime);
// The job laid out on a document of the printer's page and resolution: its last page number.
int ContaPaginasTrabalho(const TrabalhoImpressao& trabalho, const QPrinter& impressora);
