/*
 * Runs print jobs. ExecutaImpressao either opens the preview or shows the print dialog and then
 * prints. ImprimeTrabalhoEm drives a printer: prepara first, then one pagina call per page in
 * range, then fim. ContaPaginasTrabalho lays the job out once on an in-memory PDF so the dialog
 * can offer a page range. ExecutaComandoPagina maps the page commands onto a window's own print
 * routine.
 */
#include "ImpressaoTrabalho.h"
#include "VisualizacaoImpressao.h"
#include "ui/Comandos.h"
#include "ui/RegistroJanelas.h"

#include "controls/ImpressaoPagina.h"
#include "platform/Dialogo.h"
#include "platform/Mensagem.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>

int ContaPaginasTrabalho(const TrabalhoImpressao& trabalho, const QPrinter& impressora) {
  // Laid out on a document of the printer's page and resolution, so the print
  // dialog can offer the pages there are before the printer is opened.
  QBuffer memoria;
  memoria.open(QIODevice::WriteOnly);
  QPdfWriter medida(&memoria);
  medida.setResolution(impressora.resolution());
  medida.setPageLayout(impressora.pageLayout());
  QPainter p(&medida);
  CPrintInfo info;
  const int paginas = trabalho.prepara(p, info);
  // fim undoes what prepara set up; pagina is never called, so nothing is drawn.
  if (trabalho.fim) trabalho.fim(p, info);
  p.end();
  return paginas;
}

int ImprimeTrabalhoEm(const TrabalhoImpressao& trabalho, QPrinter& impressora, bool previa) {
  QPainter p;
  if (!p.begin(&impressora)) return 0;
  CPrintInfo info;
  info.m_bPreview = previa;
  const int total = trabalho.prepara(p, info);
  info.SetMaxPage(total);
  // A printer page of 0 means no range was chosen. For example, from 2 to 9 with 5 pages prints
  // pages 2 to 5, four pages in all.
  const int de = impressora.fromPage() > 0 ? impressora.fromPage() : info.GetMinPage();
  const int ate = std::min(impressora.toPage() > 0 ? impressora.toPage() : total, total);
  int feitas = 0;
  // The page routine can clear m_bContinuePrinting to stop early; the pages already printed are
  // still counted.
  for (int pagina = de; pagina <= ate && info.m_bContinuePrinting; ++pagina) {
    // Every page after the first needs a new sheet; the first page uses the sheet opened by begin.
    if (pagina > de) impressora.newPage();
    info.m_nCurPage = pagina;
    trabalho.pagina(p, info);
    ++feitas;
  }
  // fim runs whenever begin succeeded, even when no page was in range. In that case the result is
  // 0, which callers treat as a failure.
  if (trabalho.fim) trabalho.fim(p, info);
  return p.end() ? feitas : 0;
}

bool ExecutaImpressao(const TrabalhoImpressao& trabalho, QWidget* janela, bool previa, const OpcoesImpressao& opcoes) {
  QPrinter impressora(QPrinter::HighResolution);
  if (previa)
    return VisualizaImpressao(
        impressora, janela, [&trabalho](QPrinter& alvo) { return ImprimeTrabalhoEm(trabalho, alvo, true) > 0; },
        opcoes.aoIniciarPrevia);
  if (opcoes.dialogo) {
    QPrintDialog dlg(&impressora, janela);
    dlg.setObjectName(QStringLiteral("dlgImprimir"));
    if (opcoes.intervalo) {
      dlg.setOption(QAbstractPrintDialog::PrintPageRange, true);
      // The upper bound is at least 1, so a job that counts no pages still gets a valid 1-to-1
      // range.
      dlg.setMinMax(1, std::max(1, ContaPaginasTrabalho(trabalho, impressora)));
    }
    if (plat::ExecutaDialogo(dlg) != QDialog::Accepted) return false;
  }
  if (ImprimeTrabalhoEm(trabalho, impressora, false) > 0) return true;
  plat::MessageBox(QStringLiteral("Não foi possível imprimir !"), QString(), plat::MB_ICONEXCLAMATION);
  return false;
}

bool ExecutaComandoPagina(int id, CTarsolinDoc* doc, const std::function<void(bool previa)>& imprime) {
  switch (id) {
    case ID_FILE_PAGE_SETUP:
      // The command counts as handled even when no page-setup dialog is registered or there is no
      // document.
      if (auto dialogo = RegistroJanelas::DialogoRegistrado(ID_FILE_PAGE_SETUP); dialogo && doc) dialogo(*doc);
      return true;
    // Printing directly and printing through the dialog both reach imprime(false); which dialog
    // appears is decided by the caller's routine.
    case ID_FILE_PRINT: case ID_FILE_PRINT_DIRECT: imprime(false); return true;
    case ID_FILE_PRINT_PREVIEW: imprime(true); return true;
    default: return false;
  }
}
