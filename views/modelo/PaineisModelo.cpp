/*
 * Builds and refreshes the side panes of the model window: a read-only grid of linear-regression
 * results, one of spatial results, a browser for one record's values and address, and a virtual
 * table of every record. TextosResultadosRL and TextosResultadosRE turn the model header into maps
 * from item caption to text, and AtualizaResultados copies each map onto the items with the same
 * caption. The panes follow ModeloCorrente: each refresh calls Acompanha, which ties ModeloMudou
 * to that document's update signal, and ModeloMudou folds a burst of updates into one deferred
 * refresh of all panes. Choosing an entry in the "Correlação" drop-down makes that equation
 * current and saves the model.
 */
#include "PaineisModelo.h"

#include "controls/CCustomItemSpin.h"
#include "controls/CTableCell.h"
#include "controls/CTableCtrlEx.h"
#include "controls/PropertyGrid.h"
#include "model/CTarsolinDoc.h"
#include "model/CabecalhoModelo.h"
#include "model/TabelasEstatisticas.h"
#include "model/TextoNumero.h"
#include "model/dado.h"
#include "platform/TextoNumerico.h"
#include "controls/LeituraCaixa.h"
#include "ui/ComparadoresValor.h"
#include "ui/ModeloCorrente.h"

#include <QApplication>
#include <QPalette>
#include <QTimer>
#include <QTreeWidgetItemIterator>
#include <QFontMetrics>
#include <QWidget>
#include <cmath>

namespace {
using C = CabecalhoModelo;

// These are byte offsets into the model header of the spatial results, read with F64 and I32.
// Unlike the linear figures, they have no per-equation stride.
constexpr std::size_t OffR2Espacial = 409296, OffR2AjustadoEspacial = 409288, OffFEspacial = 410304,
                      OffConfiancaFEspacial = 410312, OffTRho = 410264, OffSigRho = 410320,
                      OffPercentuaisEspaciais = 410276, OffVarianciaEspacial = 409280, OffForaEspacial = 410272,
                      OffLogVerossimilhanca = 409272;

// One figure in a printf picture; a value that is not a number reads "Erro".
QString Numero(const char* formato, double x) {
  return std::isfinite(x) ? plat::FormataC(formato, {x}) : QStringLiteral("Erro");
}

QString Equacao(int e, double a, double b) {
  if (!std::isfinite(a) || !std::isfinite(b)) return QStringLiteral("Erro");
  return plat::FormataC("%i - %5.4f / %5.4f", {e + 1, a, b});
}

// The integer gets at least two digits in a field of three, followed by a percent sign: 7 reads "
// 07%".
QString Faixa(int percentual) { return plat::FormataC("%3.2d%%", {percentual}); }

// The outliers and their share of the considered records; with no considered
// record there is no share to show.
QString Outliers(int c, int n) {
  // For example, 3 outliers of 40 considered records read "3    ( 7.50%)", the count
  // left-justified in four places.
  if (n == 0) return plat::FormataC("%-4.1d", {c});
  return plat::FormataC("%-4.1d (%5.2f%%)", {c, c * 100.0 / n});
}

// Clamps the counts read from the header to the fixed table sizes, so they can index per-variable
// and per-equation slots.
int NumVariaveis(const C& h) { return std::clamp(h.NumVariaveis(), 0, C::MaxVariaveis); }
int Corrente(const C& h) { return std::clamp(h.EquacaoCorrente(), 0, C::MaxEquacoes - 1); }
// Counts enabled variables only within the clamped variable count.
int Habilitadas(const C& h) {
  int k = 0;
  for (int v = 0; v < NumVariaveis(h); ++v) k += h.Habilitada(v) ? 1 : 0;
  return k;
}

// The keys must match the item captions exactly, including the trailing space of "Dados ", or the
// text reaches no item.
void Contagens(const C& h, QMap<QString, QString>& t) {
  t[QStringLiteral("Variáveis")] = plat::FormataC("%-2d", {NumVariaveis(h)});
  t[QStringLiteral("Variáveis Consideradas")] = plat::FormataC("%-2d", {Habilitadas(h)});
  t[QStringLiteral("Dados ")] = plat::FormataC("%-4d", {h.NumDados()});
  t[QStringLiteral("Dados Considerados")] = plat::FormataC("%-4d", {h.NumConsiderados()});
}

// Packs the colour with red in the low byte: (255, 128, 0) becomes 0x000080FF.
COLORREF CorWindows(const QColor& c) {
  return COLORREF(c.red()) | COLORREF(c.green()) << 8 | COLORREF(c.blue()) << 16;
}
}  // namespace

// Holds five groups of up to four captions, with null slots padding the shorter groups. These
// captions are the item names of the linear grid, the keys of TextosResultadosRL and the lines of
// printed page 1.
const GrupoResultados GruposResultadosRL[5] = {
    {"Dados e Variáveis", {"Dados ", "Dados Considerados", "Variáveis", "Variáveis Consideradas"}},
    {"Coeficientes", {"Correlação", "Determinação", "R2 Ajustado", nullptr}},
    {"Testes de Hipóteses", {"F Calculado", "Significância Modelo", "D Calculado", "Durbin Watson"}},
    {"Normalidade dos Resíduos",
     {"-1 e +1 desvios padrões", "-1,64 e +1,64 desvios padrões", "-1,96 e +1,96 desvios padrões", nullptr}},
    {"Diversos", {"Desvio Padrão", "Outliers do Modelo", "Método de Cálculo", nullptr}},
};

// Gives one entry per stored equation, up to MaxEquacoes. An entry's position equals its equation
// index, which the drop-down uses as its constraint index. The list is empty with no header or
// before calculation.
QStringList EntradasCorrelacao(const CabecalhoModelo* h) {
  QStringList l;
  if (!h || h->EstadoCalculo() == 0) return l;
  const int kept = std::clamp(h->NumEquacoes(), 0, C::MaxEquacoes);
  for (int e = 0; e < kept; ++e)
    l << Equacao(e, h->F64(C::OffCorrelacao + 8 * std::size_t(e)),
                 h->F64(C::OffEstatisticasEquacao + 8 * std::size_t(e)));
  return l;
}

// The counts are filled in always; the other figures only once the model has been calculated, and
// all of them for the current equation. e8 and e4 step through per-equation arrays of 8-byte and
// 4-byte values.
QMap<QString, QString> TextosResultadosRL(const CabecalhoModelo* h) {
  QMap<QString, QString> t;
  if (!h) return t;
  Contagens(*h, t);
  const int metodo = h->EstadoCalculo();
  if (metodo == 0) return t;
  const int cur = Corrente(*h), nv = NumVariaveis(*h), k = Habilitadas(*h), n = h->NumConsiderados();
  const std::size_t e8 = 8 * std::size_t(cur), e4 = 4 * std::size_t(cur);
  const double r = h->F64(C::OffCorrelacao + e8);
  // Ro² keeps the sign of Ro, as the equation windows show it: a back-transformed
  // fit worse than the mean must not read as a good one.
  const double r2 = r * r, ro2 = h->DeterminacaoOriginal(cur);
  t[QStringLiteral("Correlação")] = Equacao(cur, r, h->F64(C::OffEstatisticasEquacao + e8));
  t[QStringLiteral("Determinação")] = Equacao(cur, r2, ro2);
  // n = k leaves no degree of freedom: no adjusted figure.
  if (n != k)
    t[QStringLiteral("R2 Ajustado")] =
        Equacao(cur, 1.0 - (n - 1) * (1.0 - r2) / (n - k), 1.0 - (n - 1) * (1.0 - ro2) / (n - k));
  t[QStringLiteral("F Calculado")] = Numero("%-9.4G", h->F64(C::OffF + e8));
  // The stored figure is a confidence, so the significance shown is its complement.
  t[QStringLiteral("Significância Modelo")] = Numero("%3.2f", 1.0 - h->F64(C::OffConfiancaF + e8));
  // D is read from the slot just past the last variable. A stored -1 leaves both Durbin-Watson
  // items without text.
  const double d = h->F64VE(C::OffEstatisticasEquacao, nv, cur);
  if (d != -1.0) {
    const char* veredito = "";
    const char* nivel = "";
    // The verdict and level strings returned are appended to the D figure as they come.
    VerificaDurbinWatson(*h, &veredito, &nivel);
    t[QStringLiteral("D Calculado")] = Numero("%-9.2f", d) + QString::fromUtf8(veredito) + QString::fromUtf8(nivel);
    const int ordem = h->I32(C::OffVariavelDurbinWatson);
    // The ordering variable is named only when its stored index lies among the variables.
    if (ordem >= 0 && ordem < nv) t[QStringLiteral("Durbin Watson")] = h->NomeVariavel(ordem);
  }
  t[QStringLiteral("-1 e +1 desvios padrões")] = Faixa(h->I32(C::OffPercentual1 + e4));
  t[QStringLiteral("-1,64 e +1,64 desvios padrões")] = Faixa(h->I32(C::OffPercentual164 + e4));
  t[QStringLiteral("-1,96 e +1,96 desvios padrões")] = Faixa(h->I32(C::OffPercentual196 + e4));
  t[QStringLiteral("Desvio Padrão")] = Numero("%-9.5G", h->F64(C::OffErroPadrao + e8));
  t[QStringLiteral("Outliers do Modelo")] = Outliers(h->I32(C::OffForaDe2 + e4), n);
  // The method names are padded to one width. A state outside 1 to 3 leaves the item blank.
  static const char* const metodos[] = {"Geral       ", "Simplificado", "Dirigido    "};
  if (metodo >= 1 && metodo <= 3) t[QStringLiteral("Método de Cálculo")] = QString::fromUtf8(metodos[metodo - 1]);
  return t;
}

// Returns only the counts until the spatial-calculated flag is set. The spatial figures are single
// values, so the current equation plays no part.
QMap<QString, QString> TextosResultadosRE(const CabecalhoModelo* h) {
  QMap<QString, QString> t;
  if (!h) return t;
  Contagens(*h, t);
  if (h->I32(C::OffEspacialCalculado) == 0) return t;
  const double r2 = h->F64(OffR2Espacial), variancia = h->F64(OffVarianciaEspacial);
  // A negative R² or variance has no square root to show.
  t[QStringLiteral("Correlação")] = r2 >= 0 ? Numero("%5.4f", std::sqrt(r2)) : QStringLiteral("Erro");
  t[QStringLiteral("Determinação")] = Numero("%5.4f", r2);
  t[QStringLiteral("R2 Ajustado")] = Numero("%5.4f", h->F64(OffR2AjustadoEspacial));
  t[QStringLiteral("F Calculado")] = Numero("%-9.4G", h->F64(OffFEspacial));
  t[QStringLiteral("Significância Modelo")] = Numero("%3.2f", 1.0 - h->F64(OffConfiancaFEspacial));
  t[QStringLiteral("rho")] = Numero("%-9.4G", h->F64(C::OffRho));
  t[QStringLiteral("t. rho")] = Numero("%-9.4G", h->F64(OffTRho));
  // As on the linear side, the stored rho figure is turned into 100 minus itself.
  t[QStringLiteral("Sig. rho (%)")] = Numero("%-9.4G", 100.0 - h->F64(OffSigRho));
  t[QStringLiteral("-1 e +1 desvios padrões")] = Faixa(h->I32(OffPercentuaisEspaciais));
  t[QStringLiteral("-1,64 e +1,64 desvios padrões")] = Faixa(h->I32(OffPercentuaisEspaciais + 4));
  t[QStringLiteral("-1,96 e +1,96 desvios padrões")] = Faixa(h->I32(OffPercentuaisEspaciais + 8));
  t[QStringLiteral("Desvio Padrão")] = variancia >= 0 ? Numero("%-9.5G", std::sqrt(variancia)) : QStringLiteral("Erro");
  t[QStringLiteral("Variância")] = Numero("%-9.5G", variancia);
  t[QStringLiteral("Outliers do Modelo")] = Outliers(h->I32(OffForaEspacial), h->NumConsiderados());
  t[QStringLiteral("Log-likelihood")] = Numero("%-9.5G", h->F64(OffLogVerossimilhanca));
  // A non-zero spatial type reads "sar"; zero reads "sem".
  t[QStringLiteral("Modelo Espacial")] = h->I32(C::OffTipoEspacial) != 0 ? QStringLiteral("sar") : QStringLiteral("sem");
  t[QStringLiteral("Método de Cálculo")] = QStringLiteral("Máxima Verossimilhança");
  return t;
}

// ------------------------------------------------------------------ panes

namespace {
PropertyGrid* NovaGrade(QWidget* pai, const QString& nome) {
  auto* g = new PropertyGrid(pai);
  g->setObjectName(nome);
  g->setMinimumSize(280, 140);
  return g;
}

// The caption column as wide as its widest caption, so none ends clipped.
void AjustaLegendas(PropertyGrid* g) {
  const QFontMetrics fm(g->font());
  int largura = 0;
  for (QTreeWidgetItemIterator it(g); *it; ++it) {
    int nivel = 0;
    for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent()) ++nivel;
    // Nesting depth is counted by walking up the parents, and each level adds one indentation. A
    // caption of 150 pixels at depth 1 with indentation 20 needs 190 pixels.
    largura = std::max(largura, fm.horizontalAdvance((*it)->text(0)) + (nivel + 1) * g->indentation());
  }
  g->SetCaptionWidth(largura + 12);
  // The minimum width leaves room for about 28 average characters of value beside the captions.
  g->setMinimumWidth(std::max(280, largura + 12 + 28 * fm.averageCharWidth()));
}

// QMap::insert replaces an earlier item with the same caption, so the captions within one grid
// must differ.
PropertyGridItem* NovoItem(PropertyGridItem* categoria, const char* legenda, QMap<QString, PropertyGridItem*>& itens,
                           const QString& valor = QString()) {
  auto* it = categoria->AddChildItem(new PropertyGridItem(QString::fromUtf8(legenda), valor));
  it->SetReadOnly(true);
  itens.insert(it->GetCaption(), it);
  return it;
}
}  // namespace

// The linear grid is built from GruposResultadosRL, so its captions match the results map and the
// printed page.
PaineisModelo::PaineisModelo(QWidget* pai) : QObject(pai) {
  rl_ = NovaGrade(pai, QStringLiteral("ResultadosRL"));
  for (const GrupoResultados& g : GruposResultadosRL) {
    PropertyGridItem* cat = rl_->AddCategory(QString::fromUtf8(g.categoria));
    for (const char* item : g.itens)
      if (item) NovoItem(cat, item, itensRL_);
    cat->Expand();
  }
  itensRL_.value(QStringLiteral("Dados "))->SetValue(QStringLiteral("aaa"));
  PropertyGridItem* correlacao = itensRL_.value(QStringLiteral("Correlação"));
  // "Correlação" is the only editable item: its drop-down lists the equations, and a pick reaches
  // EscolheEquacao.
  correlacao->SetReadOnly(false);
  correlacao->SetFlags(PropertyGridItem::HasComboButton);
  connect(rl_, &PropertyGrid::valueChanged, this, &PaineisModelo::EscolheEquacao);

  re_ = NovaGrade(pai, QStringLiteral("ResultadosRE"));
  // The spatial grid has its own layout. Its "D Calculado" and "Durbin Watson" items stay blank,
  // because TextosResultadosRE gives them no text.
  static const struct { const char* categoria; const char* itens[6]; } grupos[] = {
      {"Dados e Variáveis", {"Dados ", "Dados Considerados", "Variáveis", "Variáveis Consideradas"}},
      {"Coeficientes", {"Correlação", "Determinação", "R2 Ajustado"}},
      {"Testes de Hipóteses", {"F Calculado", "Significância Modelo", "D Calculado", "Durbin Watson", "rho"}},
      {"Normalidade dos Resíduos",
       {"-1 e +1 desvios padrões", "-1,64 e +1,64 desvios padrões", "-1,96 e +1,96 desvios padrões"}},
      {"Diversos", {"Desvio Padrão", "Variância", "Outliers do Modelo", "Log-likelihood", "Modelo Espacial",
                    "Método de Cálculo"}},
  };
  for (const auto& g : grupos) {
    PropertyGridItem* cat = re_->AddCategory(QString::fromUtf8(g.categoria));
    for (const char* item : g.itens)
      if (item) NovoItem(cat, item, itensRE_);
    cat->Expand();
  }
  PropertyGridItem* rho = itensRE_.value(QStringLiteral("rho"));
  // "t. rho" and "Sig. rho (%)" nest under "rho" but share the flat caption map used for updates.
  for (const char* filho : {"t. rho", "Sig. rho (%)"}) NovoItem(rho, filho, itensRE_);
  rho->Expand();
  AjustaLegendas(rl_);
  AjustaLegendas(re_);

  dados_ = NovaGrade(pai, QStringLiteral("Dados"));
  // The record browser shows the grid's tool bar (the two orders of its items).
  dados_->ShowToolBar(true);
  connect(dados_, &PropertyGrid::valueChanged, this, &PaineisModelo::MudaRegistro);

  // A virtual table: it stores no cells and asks PedidoCelula for each one it draws. The document
  // set here is replaced in AjustaColunasLista.
  lista_ = new CTableCtrlEx(0, 0, 0, 0);
  lista_->Create(QRect(0, 0, 400, 150), pai, 1082, false);
  lista_->setFrameShape(QFrame::NoFrame);
  lista_->SetDocument(ModeloCorrente);
  lista_->SetCellClass(&CTableCellLimText::classe);
  lista_->SetPrintAtScreenScale(true);
  lista_->SetSortComparer(ComparaCelulasValor);
  lista_->SetStoreSortInModel(false);
  lista_->SetTrackFocusCell(false);
  lista_->SetWholeRowSelection(true);
  // The grid lines take the palette's inactive mid colour, packed as the table expects.
  lista_->SetGridLineColour(CorWindows(QApplication::palette().color(QPalette::Inactive, QPalette::Mid)));
  lista_->SetVirtual(true);
  lista_->SetCallbackFunc([this](GridDisplayRequest* p, intptr_t) { return PedidoCelula(p); }, 0);
}

CTarsolinDoc* PaineisModelo::Documento() const { return ModeloCorrente; }

// Keeps at most one connection. Calling again with the tracked document does nothing, and a new
// document first drops the old link.
void PaineisModelo::Acompanha(CTarsolinDoc* doc) {
  if (acompanhado_ == doc) return;
  disconnect(conexaoModelo_);
  acompanhado_ = doc;
  if (doc)
    conexaoModelo_ =
        connect(doc, &plat::Documento::documentUpdated, this, [this](QObject*, int dica) { ModeloMudou(dica); });
}

// atualizacaoPendente_ folds several updates in one event-loop pass into a single refresh.
void PaineisModelo::ModeloMudou(int dica) {
  // Hint 4 only asks the views to store their edits: nothing changed yet.
  if (dica == 4 || atualizacaoPendente_) return;
  atualizacaoPendente_ = true;
  // After the handler that changed the model, as the posted refreshes run.
  QTimer::singleShot(0, this, [this] {
    atualizacaoPendente_ = false;
    // The refresh is dropped if the model tracked when it was scheduled is no longer the current
    // one.
    if (!acompanhado_ || Documento() != acompanhado_) return;
    AtualizaResultados();
    AjustaColunasLista();
    AtualizaPainelDados();
  });
}

// Every item gets its map text or an empty string, so figures left from an earlier model or state
// are cleared. Calling Acompanha here makes the pane follow whichever model is current.
void PaineisModelo::AtualizaResultados() {
  CTarsolinDoc* doc = Documento();
  Acompanha(doc);
  const CabecalhoModelo* h = doc ? doc->GetCabecalho() : nullptr;
  const QMap<QString, QString> rl = TextosResultadosRL(h), re = TextosResultadosRE(h);
  for (auto it = itensRL_.cbegin(); it != itensRL_.cend(); ++it) it.value()->SetValue(rl.value(it.key()));
  for (auto it = itensRE_.cbegin(); it != itensRE_.cend(); ++it) it.value()->SetValue(re.value(it.key()));
  PropertyGridItem* correlacao = itensRL_.value(QStringLiteral("Correlação"));
  // The choice is reset before the current equation's entry is selected again, and it stays unset
  // when there is nothing calculated to choose from.
  correlacao->GetConstraints() = EntradasCorrelacao(h);
  correlacao->SetConstraintIndex(-1);
  if (h && h->EstadoCalculo() != 0) {
    const int cur = Corrente(*h);
    correlacao->SetValue(correlacao->GetConstraints().value(cur));
    correlacao->SetConstraintIndex(cur);
    correlacao->Select();
  }
}

// Reacts only to the "Correlação" item, since other grid edits also emit valueChanged.
void PaineisModelo::EscolheEquacao(PropertyGridItem* item) {
  CTarsolinDoc* doc = Documento();
  if (!doc || !doc->GetCabecalho() || item != itensRL_.value(QStringLiteral("Correlação"))) return;
  CabecalhoModelo& h = *doc->GetCabecalho();
  const int escolhida = item->GetConstraintIndex();
  doc->SaveModified();
  // SaveModified is called first. If the document is still modified afterwards, or the index is
  // outside the list, the current equation is not changed.
  if (doc->IsModified() || escolhida < 0 || escolhida >= item->GetConstraints().size()) {
    // Pending changes kept (or nothing chosen): the list goes back to the equation in force.
    item->SetConstraintIndex(Corrente(h));
    item->SetValue(item->GetConstraints().value(Corrente(h)));
    return;
  }
  // The new current equation is written to the model file before the views are told of hint 3.
  h.SetEquacaoCorrente(escolhida);
  doc->OnSaveDocument(doc->GetPathName());
  doc->UpdateAllViews(nullptr, 3);
  AtualizaResultados();
}

// Loads records on demand. A document whose load failed is remembered, so the virtual table, which
// asks per cell, does not retry for every cell. AjustaColunasLista clears this memory so that a
// new layout tries again.
bool PaineisModelo::Registros(CTarsolinDoc* doc) {
  if (doc->RegistrosCarregados()) return true;
  if (falhaCarga_ == doc) return false;
  if (doc->CarregaRegistros()) return true;
  falhaCarga_ = doc;
  return false;
}

void PaineisModelo::AtualizaPainelDados() {
  CTarsolinDoc* doc = Documento();
  Acompanha(doc);
  const CabecalhoModelo* h = doc ? doc->GetCabecalho() : nullptr;
  if (!h) {
    dados_->ResetContent();
    return;
  }
  // If the records cannot be loaded, the pane keeps what it already shows.
  if (!doc->RegistrosCarregados() && !doc->CarregaRegistros()) return;
  // N is the smaller of the header's record count and the loaded count, so the record index stays
  // inside GetDados.
  const int N = std::min(h->NumDados(), doc->NumDados());
  if (N <= 0) {
    dados_->ResetContent();
    return;
  }
  // Clamps the chosen record to 1..N: 0 becomes 1, and 500 with N 120 becomes 120.
  registro_ = std::max(std::min(registro_, N), 1);
  const dado& d = doc->GetDados()[registro_ - 1];
  // The grid is rebuilt whole for each record, so any item pointer held from before is stale.
  dados_->ResetContent();
  PropertyGridItem* id = dados_->AddCategory(QStringLiteral("Id. dado"));
  auto* spin = new CCustomItemSpin(QStringLiteral("Dado no."), N, 1);
  id->AddChildItem(spin);
  // Record 42 shows as "00042".
  spin->SetValue(plat::FormataC("%.5i", {registro_}));
  PropertyGridItem* vars = dados_->AddCategory(QStringLiteral("Variáveis"));
  for (int v = 0; v < NumVariaveis(*h); ++v) {
    auto* it = vars->AddChildItem(new PropertyGridItem(h->NomeVariavel(v), FormataNumero(d.valor[v], h->CasasDecimais(v))));
    it->SetReadOnly(true);
  }
  PropertyGridItem* endereco = dados_->AddCategory(QStringLiteral("Endereço"));
  endereco->AddChildItem(new PropertyGridItem(QStringLiteral("Logradouro"), d.Endereco()))->SetReadOnly(true);
  endereco->AddChildItem(new PropertyGridItem(QStringLiteral("Complemento"), d.Complemento()))->SetReadOnly(true);
  for (PropertyGridItem* c : {vars, endereco, id}) c->Expand();
  AjustaLegendas(dados_);
  dados_->viewport()->update();
  spin->Select();
}

void PaineisModelo::MudaRegistro(PropertyGridItem* item) {
  auto* spin = dynamic_cast<CCustomItemSpin*>(item);
  if (!spin) return;
  int n = 0;
  if (!spin->LeNumero(&n)) {
    // Any number that is read is taken as given; AtualizaPainelDados clamps it to the record
    // range.
    RecusaItem(spin);  // no number: the pane keeps the record it shows
    return;
  }
  registro_ = n;
  // The grid is rebuilt after the edit that changed it has finished.
  QTimer::singleShot(0, this, &PaineisModelo::AtualizaPainelDados);
}

// Columns are the exclusion mark, the record number, the address, the complement and then one per
// variable. Rows are one heading row plus one per record in the header.
void PaineisModelo::AjustaColunasLista() {
  falhaCarga_.clear();
  CTarsolinDoc* doc = Documento();
  Acompanha(doc);
  const CabecalhoModelo* h = doc ? doc->GetCabecalho() : nullptr;
  if (!h) {
    lista_->ClearAll();
    return;
  }
  lista_->SetDocument(doc);
  const int nv = NumVariaveis(*h);
  lista_->SetNumberOfColumns(nv + 4);
  lista_->SetNumberOfRows(std::max(h->NumDados(), 0) + 1);
  lista_->SetNumberOfFixedColumns(2);
  lista_->SetNumberOfFixedRows(1);
  LOGFONT negrito = *lista_->GetDefaultCell(true, false)->FontData();
  // Weight 700 makes the default cells of the fixed row and the fixed column bold.
  negrito.lfWeight = 700;
  lista_->GetDefaultCell(true, false)->AssignFont(&negrito);
  lista_->GetDefaultCell(false, true)->AssignFont(&negrito);
  const QWidget* janela = lista_->window();
  const int p = janela ? janela->logicalDpiX() : 96;
  // Converts twips to pixels: at 96 dpi, 230 twips give 15 pixels and 566 give 37.
  auto largura = [p](int twips) { return p * twips / 1440; };
  lista_->SetWidthOfColumn(0, largura(230));
  // Column 1 keeps room for its bold heading, whatever the font.
  const QFont cabecalho = *lista_->GetDefaultCell(true, false)->FontObject();
  lista_->SetWidthOfColumn(1, std::max(largura(566), QFontMetrics(cabecalho).horizontalAdvance(QStringLiteral("Dado")) + 8));
  // The address, complement and variable widths come from the header in twips.
  lista_->SetWidthOfColumn(2, largura(h->I32(C::OffLargurasFixasDados)));
  lista_->SetWidthOfColumn(3, largura(h->I32(C::OffLargurasFixasDados + 4)));
  for (int v = 0; v < nv; ++v) lista_->SetWidthOfColumn(4 + v, largura(h->I32(C::OffLargurasVariavel + 4 * std::size_t(v))));
  lista_->viewport()->update();
}

// Returning false leaves the cell empty, which is what happens with no header or no loaded
// records.
bool PaineisModelo::PedidoCelula(GridDisplayRequest* pedido) {
  CTarsolinDoc* doc = Documento();
  const CabecalhoModelo* h = doc ? doc->GetCabecalho() : nullptr;
  if (!h || !Registros(doc)) return false;
  GridItem& it = pedido->item;
  const int r = it.row, c = it.col, nv = NumVariaveis(*h);
  if (c < 0 || c >= nv + 4) return false;
  if (r == 0) {
    switch (c) {
      case 0: return false;
      case 1: it.strText = QStringLiteral("Dado"); break;
      case 2: it.strText = QStringLiteral("Logradouro"); break;
      case 3: it.strText = QStringLiteral("Complemento"); break;
      default:
        // A disabled variable's heading is prefixed with "*".
        it.strText = (h->Habilitada(c - 4) ? QString() : QStringLiteral("*")) + h->NomeVariavel(c - 4);
        break;
    }
    return true;
  }
  // Data rows are 1-based: row r shows record r-1, and rows past the loaded records stay empty.
  if (r > doc->NumDados()) return false;
  const dado& d = doc->GetDados()[r - 1];
  switch (c) {
    case 0: it.strText = d.excluido ? QStringLiteral("*") : QStringLiteral(" "); break;
    case 1:
      it.strText = QString::number(r);
      // Only the two low format bits change, to 1 for record numbers and to 2 for values; all
      // other bits are kept.
      it.nFormat = (it.nFormat & ~3u) | 1u;
      break;
    case 2: it.strText = d.Endereco(); break;
    case 3: it.strText = d.Complemento(); break;
    default:
      it.strText = FormataNumero(d.valor[c - 4], h->CasasDecimais(c - 4));
      it.nFormat = (it.nFormat & ~3u) | 2u;
      break;
  }
  return true;
}
