/*
 * Creates, finds and tracks report documents and their windows. A document and its CDocChildFrame
 * are made together, with the frame as the document's parent. The document is listed among the
 * open reports until it is destroyed, and its window gets a close filter that asks whether to
 * save. OnRelatorio builds a report from a model: it opens a new report, links the view to the
 * model and the model's window, takes the model's margins and writes the results. Registra binds
 * that path to the Resultados command.
 */
#include "ModeloRelatorio.h"

#include "CDocChildFrame.h"
#include "CLaudoDoc.h"
#include "CLaudoView.h"
#include "ComandosRelatorio.h"
#include "FileTypeEntry.h"
#include "RelatorioResultados.h"

#include "model/CTarsolinDoc.h"
#include "platform/Mensagem.h"
#include "platform/TipoArquivo.h"
#include "ui/RegistroJanelas.h"
#include "ui/ServicosAplicacao.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <algorithm>

namespace {
// NovoTipoRelatorio returns this type; OnRelatorio sets it back to Word6Gravavel before each
// results report.
int novoTipo = tipos::Word6Gravavel;
int contador = 0;  // numbers the titles of new reports

std::vector<CLaudoDoc*>& Abertos() {
  // The list is built on first use and does not own the documents; the destroyed connection made
  // in OpenDocumentFile removes each entry.
  static std::vector<CLaudoDoc*> v;
  return v;
}

// Closing a report's window offers to save it; the document goes with its window.
class FechamentoRelatorio : public QObject {
public:
  FechamentoRelatorio(CLaudoDoc* doc, QObject* parent) : QObject(parent), doc_(doc) {}
  bool eventFilter(QObject*, QEvent* e) override {
    // Once the document is gone, the QPointer is null and the close passes through unchanged.
    if (e->type() != QEvent::Close || !doc_) return false;
    // When the user cancels the save prompt, the close event is ignored and consumed, so the
    // window stays open; otherwise the document closes first and the event goes on to close the
    // window.
    if (!doc_->SaveModified()) {
      e->ignore();
      return true;
    }
    doc_->OnCloseDocument();
    return false;
  }

private:
  QPointer<CLaudoDoc> doc_;
};
}  // namespace

int ModeloRelatorio::NovoTipoRelatorio() { return novoTipo; }
void ModeloRelatorio::DefineNovoTipoRelatorio(int tipo) { novoTipo = tipo; }
// These return references to function statics, so callers set the flags directly, as OnRelatorio
// does with ForcaTexto.
bool& ModeloRelatorio::ForcaTexto() {
  static bool f = false;
  return f;
}
bool& ModeloRelatorio::ForcaOem() {
  static bool f = false;
  return f;
}

const std::vector<CLaudoDoc*>& ModeloRelatorio::Documentos() { return Abertos(); }

CDocChildFrame* ModeloRelatorio::Moldura(CLaudoDoc* doc) {
  // Returns null when there is no document, when it has no view, or when the view's parent is not
  // a CDocChildFrame.
  return doc && doc->FirstView() ? qobject_cast<CDocChildFrame*>(doc->FirstView()->parentWidget()) : nullptr;
}

// An rtf or txt extension, in any case, is accepted without reading the file; any other file must
// be a regular file whose first five bytes are "{\rtf". For example, "laudo.RTF" passes at once,
// while "notas" with RTF content passes only after it is read.
bool ModeloRelatorio::EhRelatorio(const QString& caminho) {
  const QString ext = QFileInfo(caminho).suffix().toLower();
  if (ext == QStringLiteral("rtf") || ext == QStringLiteral("txt")) return true;
  if (!plat::ArquivoComum(caminho)) return false;  // never opened: a FIFO would block
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) && f.read(5) == "{\\rtf";
}

bool ModeloRelatorio::RespondeAbertura(const QString& caminho) {
  for (CLaudoDoc* d : Abertos())
    if (CDocChildFrame* m = Moldura(d); m && m->RespondeAbertura(caminho)) return true;
  return false;
}

CLaudoDoc* ModeloRelatorio::OpenDocumentFile(const QString& caminho) {
  // A report already open is brought to the front.
  if (!caminho.isEmpty()) {
    for (CLaudoDoc* d : Abertos())
      if (CDocChildFrame* m = Moldura(d); m && m->RespondeAbertura(caminho)) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(m->parentWidget())) sub->mdiArea()->setActiveSubWindow(sub);
        return d;
      }
  }
  auto* doc = new CLaudoDoc;
  auto* moldura = new CDocChildFrame(doc);
  // Because the frame owns the document, deleting the frame on a failed new or open below also
  // deletes the document.
  doc->setParent(moldura);  // the document lives as long as its window
  if (caminho.isEmpty()) {
    doc->SetTitle(QStringLiteral("Relatorio %1").arg(++contador));
    // A new report's view gets its initial update before OnNewDocument; an opened file's view gets
    // it only after the file has loaded.
    moldura->Vista()->OnInitialUpdate();
    if (!doc->OnNewDocument()) {
      delete moldura;
      return nullptr;
    }
  } else {
    if (!doc->OnOpenDocument(caminho)) {
      delete moldura;
      return nullptr;
    }
    moldura->Vista()->OnInitialUpdate();
  }
  // A document is listed only after it was created or loaded successfully, so a failure leaves the
  // list unchanged.
  Abertos().push_back(doc);
  // The lambda only compares the pointer and never dereferences it.
  QObject::connect(doc, &QObject::destroyed, [doc] {
    auto& v = Abertos();
    v.erase(std::remove(v.begin(), v.end(), doc), v.end());
  });
  ServicosAplicacao& servicos = ServicosAplicacao::Servicos();
  // When the frame becomes an MDI sub-window, the close filter sits on that sub-window; otherwise
  // the frame stands alone and deletes itself, and with it the document, when it closes.
  if (QMdiSubWindow* sub = servicos.AdicionaJanela(moldura, nullptr)) {
    sub->installEventFilter(new FechamentoRelatorio(doc, sub));
    servicos.AtivaJanela(sub);
    sub->showMaximized();
    // Only opened files go into the recent list; a new report has no path yet.
    if (!caminho.isEmpty()) servicos.AdicionaArquivoRecente(doc->GetPathName());
  } else {
    moldura->installEventFilter(new FechamentoRelatorio(doc, moldura));
    moldura->setAttribute(Qt::WA_DeleteOnClose);
  }
  moldura->Vista()->setFocus();
  return doc;
}

CLaudoDoc* ModeloRelatorio::OnRelatorio(CTarsolinDoc& modelo, QWidget* janelaModelo) {
  DefineNovoTipoRelatorio(tipos::Word6Gravavel);
  ForcaTexto() = false;
  CLaudoDoc* doc = OpenDocumentFile();
  if (!doc) {
    plat::MessageBox(QStringLiteral("Não foi possível criar o relatório !"), QString(), plat::MB_ICONEXCLAMATION);
    return nullptr;
  }
  // The model link is made after OpenDocumentFile has run the view's initial update, and the
  // margins come from the model once the link exists.
  CLaudoView* vista = doc->FirstView();
  vista->DefineModelo(&modelo, janelaModelo);
  vista->ApplyModelMargins();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The report is returned even when EscreveResultados returns false, so it stays open with
  // whatever was written before the stop.
  EscreveResultados(*vista, modelo);
  QApplication::restoreOverrideCursor();
  return doc;
}

void ModeloRelatorio::Registra() {
  RegistroJanelas::RegistraDialogo(relatorio::Resultados, [](CTarsolinDoc& modelo) {
    // The model window that issued the command: the one showing this model.
    QWidget* janela = ServicosAplicacao::Servicos().MolduraModelo(&modelo);
    // This returns true when a report was made.
    return OnRelatorio(modelo, janela) != nullptr;
  });
}
