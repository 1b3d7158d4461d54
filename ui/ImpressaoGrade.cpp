/*
 * Prints a grid by wrapping the grid's BeginPrinting, PrintPage and EndPrinting in a print job and
 * handing it to the shared job runner. The job captures the grid by reference, so the grid must
 * outlive any print run or preview made with it.
 */
#include "ImpressaoGrade.h"
#include "ImpressaoTrabalho.h"

#include "controls/CTableCtrl.h"
#include "controls/ImpressaoPagina.h"

#include <QPainter>

namespace {

TrabalhoImpressao Trabalho(CTableCtrl& grade, const CTarsolinDoc* doc) {
  TrabalhoImpressao t;
  t.prepara = [&grade](QPainter& p, CPrintInfo& info) {
    grade.BeginPrinting(&p, &info);
    // BeginPrinting fills in the page count in info, which becomes the job's last page number.
    return info.GetMaxPage();
  };
  t.pagina = [&grade, doc](QPainter& p, CPrintInfo& info) {
    if (info.m_bPreview && doc) {
      // save and restore keep the margin drawing's pen and transform out of the grid's own page
      // drawing.
      p.save();
      DesenhaMargens(doc, &p);
      p.restore();
    }
    grade.PrintPage(&p, &info);
  };
  t.fim = [&grade](QPainter& p, CPrintInfo& info) { grade.EndPrinting(&p, &info); };
  return t;
}

}  // namespace

bool ImprimeGradeEm(CTableCtrl& grade, const CTarsolinDoc* doc, QPrinter& impressora, bool previa) {
  // Succeeds only when at least one page was printed.
  return ImprimeTrabalhoEm(Trabalho(grade, doc), impressora, previa) > 0;
}

void ImprimeGrade(CTableCtrl& grade, const CTarsolinDoc* doc, QWidget* janela, bool previa) {
  OpcoesImpressao opcoes;
  // No page range is offered in the dialog, which also skips the extra layout pass used to count
  // pages.
  opcoes.intervalo = false;
  ExecutaImpressao(Trabalho(grade, doc), janela, previa, opcoes);
}
