/*
 * Hosts the equation pages in one tabbed window. Cria builds the window and prepares the equation
 * statistics from the document's header, rows and W matrix. If preparation fails, it discards the
 * window and explains why. Otherwise it adds two pages, plus two more for a calculated spatial
 * model, and initialises them. Estatisticas re-prepares the statistics whenever the equation in
 * force changes and closes the window if they cannot be rebuilt. FechaJanela defers the close.
 */
#include "CEquacaoViewTab.h"

#include "CEquacaoView.h"
#include "CEquacaoViewRE.h"
#include "CEquacaoViewRET.h"
#include "CEquacaoViewT.h"
#include "ui/EncaminhamentoModelo.h"

#include "model/CTarsolinDoc.h"
#include "model/CabecalhoModelo.h"
#include "platform/Mensagem.h"

#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTimer>

namespace {
using C = CabecalhoModelo;

// The equation the statistics stand on: the spatial model's when it exists.
int EquacaoEmVigor(const CabecalhoModelo& cab) {
  // With a spatial model the stored spatial equation governs, otherwise the current one. Either
  // index is clamped into 0..MaxEquacoes-1.
  return std::clamp(cab.EspacialCalculado() ? cab.I32(C::OffEquacaoEspacial) : cab.EquacaoCorrente(), 0,
                    C::MaxEquacoes - 1);
}
}  // namespace

CEquacaoViewTab::CEquacaoViewTab(CTarsolinDoc* doc, QWidget* parent) : JanelaAbas(parent), doc_(doc) {
  setObjectName(QStringLiteral("CEquacaoViewTab"));
  setWindowTitle(doc->GetTitle() + QStringLiteral(":2"));
  setAccessibleName(QStringLiteral("Equação de regressão"));
  resize(900, 640);
}

CEquacaoViewTab::~CEquacaoViewTab() = default;

CEquacaoViewTab* CEquacaoViewTab::Cria(CTarsolinDoc* doc, QWidget* parent) {
  if (!doc || !doc->GetCabecalho()) return nullptr;
  auto* host = new CEquacaoViewTab(doc, parent);
  const PreparoEquacao r = host->PreparaEstatisticasEquacao();
  // The host is deleted before any page exists, so a failed preparation leaves nothing behind.
  if (r != PreparoEquacao::Pronto) {
    delete host;
    plat::MessageBox(MensagemPreparo(r), QString(), plat::MB_ICONEXCLAMATION);
    return nullptr;
  }
  if (host->estatisticas_.semW)
    plat::MessageBox(QStringLiteral("Matriz de pesos W não construída: o termo de defasagem espacial não é "
                                    "considerado !"),
                     QString(), plat::MB_ICONEXCLAMATION);
  host->CriaPaginas();
  // The result panes that belong to the model window step aside.
  AfastaPaineisModelo();
  // Pages are initialised only after every tab exists.
  for (PaginaEquacao* p : host->paginas_) p->OnInitialUpdate();
  return host;
}

PreparoEquacao CEquacaoViewTab::PreparaEstatisticasEquacao() {
  // With no rows available, statistics are still prepared from the header alone, but the result
  // reports SemRegistros so Cria refuses the window.
  if (!doc_->RegistrosCarregados() && !doc_->CarregaRegistros()) {
    ::PreparaEstatisticasEquacao(estatisticas_, *doc_->GetCabecalho(), nullptr, doc_->GetW());
    return PreparoEquacao::SemRegistros;
  }
  return ::PreparaEstatisticasEquacao(estatisticas_, *doc_->GetCabecalho(), doc_->GetDados(), doc_->GetW());
}

const EstatisticasEquacao& CEquacaoViewTab::Estatisticas() {
  // A k of 0 marks statistics never prepared. Otherwise they are rebuilt only when the equation in
  // force differs from the one they describe.
  if (doc_ && doc_->GetCabecalho() && estatisticas_.k > 0 &&
      EquacaoEmVigor(*doc_->GetCabecalho()) != estatisticas_.equacao) {
    const EstatisticasEquacao anteriores = estatisticas_;
    if (PreparaEstatisticasEquacao() != PreparoEquacao::Pronto) {
      // The new equation cannot be analysed: the window goes rather than mixing two equations.
      estatisticas_ = anteriores;
      FechaJanela();
    }
  }
  return estatisticas_;
}

void CEquacaoViewTab::CriaPaginas() {
  // Updates stay off while tabs are added, avoiding repaints of a half-built window.
  setUpdatesEnabled(false);
  const bool espacial = doc_->GetCabecalho()->EspacialCalculado();
  paginas_.push_back(new CEquacaoView(doc_, this, abas_));
  paginas_.push_back(new CEquacaoViewT(doc_, this, abas_));
  if (espacial) {
    paginas_.push_back(new CEquacaoViewRE(doc_, this, abas_));
    paginas_.push_back(new CEquacaoViewRET(doc_, this, abas_));
  }
  for (PaginaEquacao* p : paginas_) abas_->addTab(p, QString::fromUtf8(p->Config().aba));
  abas_->setCurrentIndex(0);
  setUpdatesEnabled(true);
}

PaginaEquacao* CEquacaoViewTab::Pagina(int i) const {
  return i >= 0 && i < int(paginas_.size()) ? paginas_[std::size_t(i)] : nullptr;
}

PaginaEquacao* CEquacaoViewTab::PaginaAtiva() const { return qobject_cast<PaginaEquacao*>(abas_->currentWidget()); }

QObject* CEquacaoViewTab::VistaAtiva() { return PaginaAtiva(); }
QObject* CEquacaoViewTab::DocumentoAlvo() { return doc_; }

QWidget* CEquacaoViewTab::MolduraModelo() const { return EncaminhamentoModelo::Moldura(doc_); }

void CEquacaoViewTab::FechaJanela() {
  // The flag makes repeated calls close only once.
  if (fechando_) return;
  fechando_ = true;
  // Closing the MDI frame rather than the inner widget removes the whole window. The close is
  // queued so that it runs after the caller, possibly a page, has returned.
  QWidget* janela = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
  QTimer::singleShot(0, janela, [janela] { janela->close(); });
}
