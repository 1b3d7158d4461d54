/*
 * Builds the residuals window and the adherence window, with their pages. The residual pages
 * (linear residuals, Cook's distance, spatial residuals) show a table above two scatter charts
 * with reference lines at -2, 0 and 2; Cook's second chart has a single line at 1 instead. The
 * adherence pages put the table on the left, beside an observed-against-calculated chart and a
 * histogram drawn with a normal curve. The linear pages read the model's rows into LinhasTrabalho
 * once and then reread the rows or recopy the header for each recomputation; the spatial pages
 * work on the document's loaded records and on W. Each Calcula fills a result struct through the
 * diag routines, and the table and charts are drawn from that struct and the rows. Each window
 * adds its spatial page only when the header marks the spatial model as computed.
 */
#include "PaginasResiduos.h"
#include "ui/EncaminhamentoModelo.h"
#include "ui/Comandos.h"

#include "views/charts/EstiloGrafico.h"
#include "views/charts/CTChart.h"

#include "controls/CTableCtrlEx.h"
#include "model/LinhaDado.h"
#include "model/LinhasDados.h"
#include "model/RotinasCabecalho.h"
#include "model/TextoNumero.h"
#include "model/dado.h"
#include "platform/Mensagem.h"
#include "platform/TextoNumerico.h"

#include <QCheckBox>
#include <QTabWidget>
#include <algorithm>
#include <cmath>

namespace {
using C = CabecalhoModelo;

// These are the ids the residual pages run on the model window. This list holds ID_ADERENCIA and
// the adherence list holds ID_RESIDUOS, so each window forwards the command of the other.
const EncaminhamentoModelo kEncaminhadosResiduos({ID_CALCULAR_RL, ID_CORRELACOES, ID_EQUACAO, ID_OUTLIERS, ID_PROJETAR,
                                                ID_RESULTADOS, ID_EDITAR_DADOS, ID_OPERAR_DADOS, ID_RECONSIDERAR,
                                                ID_ALTERAR_NOME,
                                                ID_EXCLUIR_VARIAVEL, ID_INCLUIR_VARIAVEL, ID_OPERAR_VARIAVEL,
                                                ID_VARIAVEL_DEPENDENTE, ID_HABILITAR_VARIAVEL, ID_DADOS, ID_ADERENCIA,
                                                ID_GRAFICO_VARIAVEIS, ID_EXIBIR_VARIAVEIS, ID_PROPRIEDADES});
const EncaminhamentoModelo kEncaminhadosAderencia({ID_CALCULAR_RL, ID_EQUACAO, ID_OUTLIERS, ID_PROJETAR, ID_RESULTADOS,
                                                 ID_EDITAR_DADOS, ID_OPERAR_DADOS, ID_RECONSIDERAR, ID_ALTERAR_NOME,
                                                 ID_EXCLUIR_VARIAVEL,
                                                 ID_INCLUIR_VARIAVEL, ID_OPERAR_VARIAVEL, ID_VARIAVEL_DEPENDENTE,
                                                 ID_HABILITAR_VARIAVEL, ID_DADOS, ID_GRAFICO_VARIAVEIS,
                                                 ID_EXIBIR_VARIAVEIS, ID_RESIDUOS, ID_CORRELACOES, ID_PROPRIEDADES});

ConfigDiagnostico Residual(int id, const char* aba) { return ConfigResidual(id, aba); }
// The adherence pages use table 1081, chart styles 8 and 9, no residual printout furniture, and
// series 0 as the numbered points.
ConfigDiagnostico Ajustados(int id, const char* aba) {
  return {id, aba, 1081, 8, 9, kEncaminhadosAderencia, false, true, "Teste de Aderência", 0};
}

QString Rotulo(int i) { return plat::FormataC("%i", {i}); }
QString Num(double x, int picture = 2) { return FormataNumero(x, picture); }
QString Pct(double x) { return FormataNumeroPercentual(x, 2, 1); }

// Lines at -2, 0 and 2 across [x0, x1] on series 0-2; vertical range +-(m + 0.5).
void Referencias(CTChart* g, const EstiloGrafico& e, double x0, double x1, double maior) {
  // m is at least 2, so the lines at ±2 always fall inside the axis. Example: a largest magnitude
  // of 3.7 gives ±4.2, and 1.0 gives ±2.5.
  const double m = std::max(2.0, maior);
  g->DefineEixo(Qt::Horizontal, x0, x1);
  g->DefineEixo(Qt::Vertical, -(m + 0.5), m + 0.5);
  const double nivel[] = {-2.0, 0.0, 2.0};
  for (int s = 0; s < 3; ++s) {
    g->AdicionaPonto(s, x0, nivel[s], QString(), e.corLinhas);
    g->AdicionaPonto(s, x1, nivel[s], QString(), e.corLinhas);
  }
}

void Limpa(CTChart* g) {
  // All series and the title are cleared before each redraw.
  for (int s = 0; s < g->NumSeries(); ++s) g->LimpaSerie(s);
  g->LimpaTitulo();
}

void Titulo(CTChart* g, const QString& t) {
  g->LimpaTitulo();
  g->AdicionaLinhaTitulo(t);
  g->DefineFonteTitulo(true, 8);
}

// Scatter of (x, v) with labels, red from |v| >= 2, and the reference lines.
void Dispersao(CTChart* g, const EstiloGrafico& e, const std::vector<double>& x, const std::vector<double>& v,
               const std::vector<int>& rotulos, double x0, double x1, const QString& titulo) {
  Limpa(g);
  double maior = 0.0;
  // Only finite values set the vertical range.
  for (double a : v)
    if (std::isfinite(a)) maior = std::max(maior, std::fabs(a));
  g->DefineRepinturaAutomatica(false);
  // Points go to series 3, the one after EstiloGraficoPadrao's three lines. Pairs with a
  // non-finite member are skipped, and rotulos is read at the same index as x and v.
  for (std::size_t i = 0; i < x.size(); ++i)
    if (std::isfinite(x[i]) && std::isfinite(v[i]))
      g->AdicionaPonto(3, x[i], v[i], Rotulo(rotulos[i]), std::fabs(v[i]) >= 2.0 ? 255 : e.corPontos);
  // An empty, reversed or NaN range falls back to [0, 1]; the negated test also catches NaN.
  if (!(x0 < x1)) x0 = 0.0, x1 = 1.0;
  Referencias(g, e, x0, x1, maior);
  Titulo(g, titulo);
  g->DefineRepinturaAutomatica(true);
}

std::pair<double, double> Faixa(const std::vector<double>& v) {
  double lo = 0.0, hi = 0.0;
  bool primeiro = true;
  for (double a : v) {
    // Non-finite values are skipped; when no value is finite the result is {0, 0}.
    if (!std::isfinite(a)) continue;
    if (primeiro) lo = hi = a, primeiro = false;
    lo = std::min(lo, a);
    hi = std::max(hi, a);
  }
  return {lo, hi};
}

// The horizontal range of the values [lo, hi] widened by 2 % of its span on
// each side, so the outermost points stand inside the axis whatever their
// sign; a single value gets 2 % of its size around it (1 around zero).
std::pair<double, double> FaixaComMargem(const std::vector<double>& v) {
  const auto [lo, hi] = Faixa(v);
  // Examples: values from 10 to 60 give folga 1 and the range [9, 61]; a single 50 gives [49, 51];
  // only zeros, or no finite value, give [-1, 1].
  const double folga = hi > lo ? 0.02 * (hi - lo) : (lo == 0.0 ? 1.0 : 0.02 * std::fabs(lo));
  return {lo - folga, hi + folga};
}

// Record indices of the considered records, in record order.
std::vector<int> Considerados(CTarsolinDoc& doc) {
  std::vector<int> r;
  const dado* d = doc.GetDados();
  // The indices are 0-based, and with no record array the list is empty.
  for (int i = 0; d && i < doc.GetCabecalho()->NumDados(); ++i)
    if (d[i].Considerado()) r.push_back(i);
  return r;
}
}  // namespace

ConfigDiagnostico ConfigResidual(int id, const char* aba) {
  // Table 1094, chart styles 4 and 5, and seriePontos -1, so each chart numbers its last series.
  return {id, aba, 1094, 4, 5, kEncaminhadosResiduos, true, true, "Análise dos Resíduos", -1};
}

// ------------------------------------------------------------ working rows

LinhasTrabalho::~LinhasTrabalho() {
  if (!linhas_.empty()) {
    // The rows are owned here; null entries, as left by a failed read, are fine to delete.
    for (LinhaDado* l : linhas_) delete l;
  }
}

bool LinhasTrabalho::Le(CTarsolinDoc& doc) {
  const CabecalhoModelo& cab = *doc.GetCabecalho();
  copia_ = std::make_unique<CabecalhoModelo>();
  // The pages work on their own compacted copy of the header.
  CompactaCabecalho(copia_.get(), cab);
  count_ = 0;
  // count_ counts the variables whose int32 enabled flag at OffHabilitadas is non-zero, looking at
  // no more than MaxVariaveis of them.
  for (int i = 0; i < std::clamp(cab.NumVariaveis(), 0, C::MaxVariaveis); ++i)
    if (cab.I32(C::OffHabilitadas + 4 * std::size_t(i))) ++count_;
  N_ = std::max(0, cab.NumDados());
  // There is one slot per record, all null until LeLinhasDados fills them from the model file.
  linhas_.assign(std::size_t(N_), nullptr);
  if (N_ == 0) return true;
  if (!LeLinhasDados(doc.GetPathName(), &cab, linhas_.data())) {
    // A failed read frees whatever was allocated and leaves no rows and N_ at 0.
    for (LinhaDado*& l : linhas_) delete l, l = nullptr;
    linhas_.clear();
    N_ = 0;
    return false;
  }
  return true;
}

bool LinhasTrabalho::Rele(CTarsolinDoc& doc) {
  CompactaCabecalho(copia_.get(), *doc.GetCabecalho());
  // Refreshes the header copy and refills the rows that Le allocated, in place; with no records it
  // reports success.
  return N_ == 0 || PreencheLinhasDados(doc.GetPathName(), doc.GetCabecalho(), linhas_.data());
}

int LinhasTrabalho::Considerados() const {
  int n = 0;
  // Null rows count as not considered.
  for (const LinhaDado* l : linhas_) n += l && !l->excluido ? 1 : 0;
  return n;
}

// ------------------------------------------------------------ linear residuals

CResiduosView::CResiduosView(CTarsolinDoc* doc, JanelaDiagnostico* host, QWidget* parent)
    : PaginaDiagnostico(Residual(1107, "Regressão Linear"), doc, host, parent) {}

bool CResiduosView::Prepara() {
  if (!t_.Le(*doc_)) return false;
  // O_ starts at the last enabled variable, which MoveSetas treats as the dependent.
  O_ = t_.Habilitadas() - 1;
  modo_ = 0;
  // lida_ lets the first Calcula use the rows that Le has just read.
  lida_ = true;
  caixa_->setChecked(true);
  // The box starts hidden because the first variable shown is the dependent.
  caixa_->hide();
  return true;
}

void CResiduosView::Calcula() {
  // The rows are read once per recomputation: the values are transformed in place.
  if (!lida_) t_.Rele(*doc_);
  // Clearing lida_ makes every later Calcula reread the rows before computing.
  lida_ = false;
  diag::CalculaResiduos(t_.Copia(), t_.Linhas(), t_.N(), t_.Habilitadas(), O_, modo_, r_);
}

void CResiduosView::MontaTabela() {
  // One row per considered record, plus the heading row.
  DefineCabecalhos({"Dado", "Preço Observado", "Valor Estimado", "Resíduo", "Resíduo Relativo", "Resíduo/DP"},
                   t_.Considerados() + 1);
}

void CResiduosView::PreencheTabela() {
  // J is the current equation, clamped to the header's range of equation slots.
  const int J = std::clamp(t_.Copia().EquacaoCorrente(), 0, C::MaxEquacoes - 1);
  // u indexes the dependent's value in each row; when no variable is enabled the loop does not
  // run.
  const int u = t_.Habilitadas() - 1;
  int linha = 1;
  for (int i = 0; i < t_.N() && u >= 0; ++i) {
    const LinhaDado& l = *t_.Linhas()[i];
    if (l.excluido) continue;
    const double y = l.valor[u], e = l.residuo[J];
    Celula(linha, 0, plat::FormataC("%d", {l.linha}));
    CelulaNumero(linha, 1, y);
    // The estimate is the observed value minus the residual. For example, y 200 and e 10 give 190
    // and a relative residual of 5 %; a y of 0 is divided by 1 instead.
    CelulaNumero(linha, 2, y - e);
    CelulaNumero(linha, 3, e);
    CelulaNumero(linha, 4, e / (y == 0.0 ? 1.0 : y) * 100.0);
    // The standardised residual is looked up by the record's 1-based number l.linha, clamped at
    // index 0.
    CelulaNumero(linha, 5, r_.Z[std::size_t(std::max(0, l.linha - 1))]);
    ++linha;
  }
  tabela_->viewport()->update();
}

void CResiduosView::AtualizaGraficos() {
  const int u = t_.Habilitadas() - 1;
  if (u < 0) return;
  std::vector<double> F, Z;
  std::vector<int> rotulos;
  for (int i = 0; i < t_.N(); ++i) {
    // Excluded rows are skipped, but F and Z are still taken at the row's position i and labelled
    // i + 1.
    if (t_.Linhas()[i]->excluido) continue;
    F.push_back(r_.F[std::size_t(i)]);
    Z.push_back(r_.Z[std::size_t(i)]);
    rotulos.push_back(i + 1);
  }
  const QString nome = t_.Copia().NomeVariavel(O_);  // names stay in place; only the values and codes moved
  const QString titulo = (modo_ == 1 ? QStringLiteral("Resíduos do modelo para %1")
                                     : QStringLiteral("Resíduos da variável %1")).arg(nome);
  // Chart 0 plots the standardised residuals against F; chart 1 plots RO against XO for variable
  // O_.
  const auto [lo, hi] = FaixaComMargem(F);
  Dispersao(graficos_[0], EstilosGraficos[4], F, Z, rotulos, lo, hi, titulo);
  const auto [xo, xh] = FaixaComMargem(r_.XO);
  Dispersao(graficos_[1], EstilosGraficos[5], r_.XO, r_.RO, rotulos, xo, xh, QStringLiteral("Residuos p/%1").arg(nome));
}

void CResiduosView::MoveSetas(int delta) {
  const int antes = O_;
  // The arrows move O_ by one step, staying within 0 to the last enabled variable.
  if (delta <= 0 && O_ > 0) --O_;
  if (delta > 0 && O_ < t_.Habilitadas() - 1) ++O_;
  if (O_ == antes) return;
  // Reaching the dependent hides the box and sets modo_ 0. Any other variable shows the box
  // checked and sets modo_ 1, which the chart titles call the model's residuals.
  const bool dependente = O_ == t_.Habilitadas() - 1;
  caixa_->setVisible(!dependente);
  caixa_->setChecked(!dependente);
  modo_ = dependente ? 0 : 1;
  Atualiza();
  AjustaColunas();  // another variable's values: other widths
}

void CResiduosView::CaixaMudou(bool marcada) {
  // Checked gives modo_ 1 (the model's residuals) and unchecked gives modo_ 0 (the variable's).
  modo_ = marcada ? 1 : 0;
  Atualiza();
  AjustaColunas();
}

// ------------------------------------------------------------ Cook's distance

CDCookView::CDCookView(CTarsolinDoc* doc, JanelaDiagnostico* host, QWidget* parent)
    : PaginaDiagnostico(Residual(1108, "Distância de Cook"), doc, host, parent) {}

bool CDCookView::Prepara() {
  if (!t_.Le(*doc_)) return false;
  lida_ = true;
  // This page has no arrows and no box.
  setas_->hide();
  caixa_->hide();
  return true;
}

void CDCookView::Calcula() {
  if (!lida_) t_.Rele(*doc_);
  lida_ = false;
  const bool regular = diag::CalculaDistanciaCook(t_.Copia(), t_.Linhas(), t_.N(), t_.Habilitadas(), r_);
  // Dependent regressors: the distances show as errors, said once.
  if (!regular && !singular_) plat::MessageBox(QStringLiteral("Cálculo indeterminado !"), QString(), plat::MB_ICONEXCLAMATION);
  // singular_ keeps the last outcome, so a later regular result re-arms the warning.
  singular_ = !regular;
}

// Chart 1 has a single line as series 0, for the reference at 1, and the points as series 1, which
// numbering reaches as the last series.
void CDCookView::ConfiguraGraficos() {
  EstiloGraficoPadrao(graficos_[0], EstilosGraficos[4], true);
  CTChart* g = graficos_[1];
  const EstiloGrafico& e = EstilosGraficos[5];
  g->DefineRepinturaAutomatica(false);
  g->RemoveSeries();
  g->AdicionaSerie(CTChart::SerieLinhaRapida);
  g->DefineCorSerie(0, e.corLinhas);
  g->AdicionaSerie(CTChart::SeriePontos);
  g->DefinePonteiro(1, CTChart::PonteiroCirculo, 4, 4);
  g->DefineMarcasVisiveis(1, false);
  g->AplicaEstilo(e);
  g->DefineRepinturaAutomatica(true);
}

void CDCookView::MontaTabela() {
  DefineCabecalhos({"Dado", "Preço Observado", "Valor Estimado", "Resíduo", "Resíduo Relativo", "Resíduo/DP",
                    "Distância de Cook"},
                   t_.Considerados() + 1);
}

void CDCookView::PreencheTabela() {
  const CabecalhoModelo& c = t_.Copia();
  const int J = std::clamp(c.EquacaoCorrente(), 0, C::MaxEquacoes - 1);
  const int u = t_.Habilitadas() - 1;
  if (u < 0) return;
  // The places are the dependent's own decimal places when its transformation in equation J is 1,
  // and 8 otherwise.
  const int P = c.Transformacao(u, J) == 1 ? c.CasasDecimais(u) : 8;
  int linha = 1, k = 0;
  for (int i = 0; i < t_.N(); ++i) {
    const LinhaDado& l = *t_.Linhas()[i];
    if (l.excluido) continue;
    // r_.y and r_.D are packed by considered record (k), Z is looked up by record number, and the
    // residual comes from the row.
    const double y = r_.y[std::size_t(k)], e = l.residuo[J];
    Celula(linha, 0, plat::FormataC("%d", {l.linha}));
    CelulaNumero(linha, 1, y, P);
    CelulaNumero(linha, 2, y - e, P);
    CelulaNumero(linha, 3, e, P);
    CelulaNumero(linha, 4, e / (y == 0.0 ? 1.0 : y) * 100.0);
    CelulaNumero(linha, 5, r_.Z[std::size_t(std::max(0, l.linha - 1))]);
    CelulaNumero(linha, 6, r_.D[std::size_t(k)], 4);
    ++linha, ++k;
  }
  tabela_->viewport()->update();
}

void CDCookView::AtualizaGraficos() {
  const int J = std::clamp(t_.Copia().EquacaoCorrente(), 0, C::MaxEquacoes - 1);
  std::vector<double> F, Z, D;
  std::vector<int> rotulos, numeros;
  int k = 0;
  for (int i = 0; i < t_.N(); ++i) {
    const LinhaDado& l = *t_.Linhas()[i];
    if (l.excluido) continue;
    // The fitted value is the observed value minus the row's residual.
    F.push_back(r_.y[std::size_t(k)] - l.residuo[J]);
    Z.push_back(r_.Z[std::size_t(i)]);
    D.push_back(r_.D[std::size_t(k)]);
    rotulos.push_back(i + 1);
    // numeros holds the record numbers used as the Cook chart's x; rotulos holds the position plus
    // 1.
    numeros.push_back(l.linha);
    ++k;
  }
  const auto [lo, hi] = FaixaComMargem(F);
  Dispersao(graficos_[0], EstilosGraficos[4], F, Z, rotulos, lo, hi,
            QStringLiteral("Resíduo Padronizado x Valor Estimado"));
  CTChart* g = graficos_[1];
  const EstiloGrafico& e = EstilosGraficos[5];
  Limpa(g);
  const auto [dlo, dhi] = Faixa(D);
  const double N = t_.N();
  // Both axes reach 2 % of their span beyond the first and last record and
  // below the distances' floor, so the markers there are drawn whole.
  const double base = std::min(0.0, dlo), topo = 1.1 * std::max(1.0, dhi), folga = 0.02 * (N + 1);
  g->DefineRepinturaAutomatica(false);
  // Example: an N of 49 gives folga 1 and a horizontal axis of [-1, 51]. Distances up to 0.5 give
  // topo 1.1 and base 0, so the vertical axis is [-0.022, 1.1] and the line at 1 stays inside.
  g->DefineEixo(Qt::Horizontal, -folga, N + 1 + folga);
  g->DefineEixo(Qt::Vertical, base - 0.02 * (topo - base), topo);
  for (std::size_t i = 0; i < D.size(); ++i)
    if (std::isfinite(D[i])) g->AdicionaPonto(1, numeros[i], D[i], Rotulo(rotulos[i]), D[i] >= 1.0 ? 255 : e.corPontos);
  // The reference line at a distance of 1 spans the whole horizontal axis.
  g->AdicionaPonto(0, -folga, 1.0, QString(), e.corLinhas);
  g->AdicionaPonto(0, N + 1 + folga, 1.0, QString(), e.corLinhas);
  Titulo(g, QStringLiteral("Distância de Cook"));
  g->DefineRepinturaAutomatica(true);
}

// ------------------------------------------------------------ spatial residuals

namespace {
// Why the spatial fitted values are missing: no memory for the lag term's
// solve, or a singular I - rho W.
void AvisaFalhaEspacial(const diag::AjusteEspacial& r) {
  plat::MessageBox(r.semMemoria ? QStringLiteral("Memória Insuficiente.") : QStringLiteral("Cálculo indeterminado !"),
                   QString(), plat::MB_ICONEXCLAMATION);
}
}  // namespace

CResiduosViewRE::CResiduosViewRE(CTarsolinDoc* doc, JanelaDiagnostico* host, QWidget* parent)
    : PaginaDiagnostico(Residual(1109, "Regressão Espacial"), doc, host, parent) {}

bool CResiduosViewRE::Prepara() {
  setas_->hide();
  caixa_->hide();
  // Succeeds when the records are already loaded or can be loaded now.
  return doc_->RegistrosCarregados() || doc_->CarregaRegistros();
}

void CResiduosViewRE::Calcula() {
  // When the records cannot be loaded, the previous results stay as they are.
  if (!doc_->RegistrosCarregados() && !doc_->CarregaRegistros()) return;
  registros_ = Considerados(*doc_);
  const bool ok = diag::CalculaAjusteEspacial(Cab(), doc_->GetDados(), doc_->GetW(), solucao_, r_);
  // On failure the warning is shown, but the sums below are still computed from whatever r_ holds.
  if (!ok) AvisaFalhaEspacial(r_);
  const std::size_t n = r_.y.size();
  media_ = 0.0;
  for (double y : r_.y) media_ += y;
  // max(n, 1) keeps the mean at 0 instead of dividing by zero when there are no records.
  media_ /= std::max<std::size_t>(n, 1);
  sst_ = sse_ = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    // Example: y values 100, 200 and 300 with e values 10, -20 and 10 give a mean of 200, an sst
    // of 20000 and an sse of 600.
    sst_ += (r_.y[i] - media_) * (r_.y[i] - media_);
    sse_ += r_.e[i] * r_.e[i];
  }
}

void CResiduosViewRE::MontaTabela() {
  // The two "Resíduo/DP" columns hold e/s (column 5) and eT/sT (column 6).
  DefineCabecalhos({"Dado", "Preço Observado", "Valor Estimado", "Resíduo", "Resíduo Relativo", "Resíduo/DP",
                    "Resíduo/DP", "Variação Inicial", "Variação Residual", "Variação Explicada"},
                   int(r_.y.size()) + 1);
}

void CResiduosViewRE::PreencheTabela() {
  // Rows stop at the shorter of the results and the record list.
  for (std::size_t i = 0; i < r_.y.size() && i < registros_.size(); ++i) {
    const int linha = int(i) + 1;
    const double y = r_.y[i], e = r_.e[i], d = (y - media_) * (y - media_);
    Celula(linha, 0, plat::FormataC("%d", {registros_[i] + 1}));
    CelulaNumero(linha, 1, y);
    CelulaNumero(linha, 2, r_.yhat[i]);
    CelulaNumero(linha, 3, e);
    // The percent columns are set as text only, without the stored value that CelulaNumero adds.
    Celula(linha, 4, Pct(e * 100.0 / y));
    CelulaNumero(linha, 5, e / r_.s);
    CelulaNumero(linha, 6, r_.eT[i] / r_.sT);
    // Columns 7–9 are shares: the record's squared deviation within sst, its squared residual
    // within sse, and their difference within sst - sse. With the numbers above, record 1 gives 50
    // %, 16.67 % and 9900/19400 = 51.03 %.
    Celula(linha, 7, Pct(d * 100.0 / sst_));
    Celula(linha, 8, Pct(e * e * 100.0 / sse_));
    Celula(linha, 9, Pct((d - e * e) * 100.0 / (sst_ - sse_)));
  }
  tabela_->viewport()->update();
}

void CResiduosViewRE::AtualizaGraficos() {
  std::vector<double> z;
  std::vector<int> rotulos;
  for (std::size_t i = 0; i < r_.eT.size(); ++i) {
    z.push_back(r_.eT[i] / r_.sT);
    // The label is the record number when one is known, and the position plus 1 otherwise.
    rotulos.push_back(i < registros_.size() ? registros_[i] + 1 : int(i) + 1);
  }
  const int u = Cab().Dependente();
  const QString titulo = QStringLiteral("Resíduos do modelo para %1").arg(Cab().NomeVariavel(u));
  const auto [lo, hi] = FaixaComMargem(r_.yhatT);
  // Both charts plot the same values eT/sT, against yhatT on chart 0 and against yT on chart 1.
  Dispersao(graficos_[0], EstilosGraficos[4], r_.yhatT, z, rotulos, lo, hi, titulo);
  const auto [ylo, yhi] = FaixaComMargem(r_.yT);
  Dispersao(graficos_[1], EstilosGraficos[5], r_.yT, z, rotulos, ylo, yhi, titulo);
}

// ------------------------------------------------------------ adherence pages

void ConfiguraGraficoAjuste(CTChart* g) {
  const EstiloGrafico& e8 = EstilosGraficos[8];
  g->DefineRepinturaAutomatica(false);
  g->RemoveSeries();
  // 0 the points, 1 the line of equality, 2 the least-squares line over the points.
  g->AdicionaSerie(CTChart::SeriePontos);
  g->AdicionaSerie(CTChart::SerieLinhaRapida);
  g->DefinePonteiro(0, CTChart::PonteiroCirculo, 4, 4);
  g->DefineMarcasVisiveis(0, false);
  // The trend series' index comes from AdicionaTendencia and takes the style's line colour; the
  // equality line (series 1) gets colour 0.
  g->DefineCorSerie(g->AdicionaTendencia(0), e8.corLinhas);
  g->DefineCorSerie(1, 0);
  g->AplicaEstilo(e8);
  g->DefineLegenda(false);
  g->DefineRepinturaAutomatica(true);
}

void PaginaAderencia::ConfiguraGraficos() {
  ConfiguraGraficoAjuste(graficos_[0]);
  const EstiloGrafico& e9 = EstilosGraficos[9];
  CTChart* h = graficos_[1];
  h->DefineRepinturaAutomatica(false);
  h->RemoveSeries();
  h->AdicionaSerie(CTChart::SerieHistograma);  // the histogram
  h->AdicionaSerie(CTChart::SerieLinhaRapida);
  h->DefineCorSerie(0, 0x00FF00);
  h->DefineCorSerie(1, 0xFF0000);
  h->DefineTituloSerie(0, QStringLiteral("Freqüência relativa"));
  h->DefineTituloSerie(1, QStringLiteral("Curva normal"));
  h->AplicaEstilo(e9);
  h->DefineRepinturaAutomatica(true);
}

void PaginaAderencia::IniciaClasses(int n) {
  // c_ starts at the count that NumeroClasses gives for n, and cmax_ keeps that count as the most
  // the arrows allow.
  c_ = diag::NumeroClasses(n);
  cmax_ = c_;
  // With three classes or fewer the arrows are hidden, and a cmax_ of -1 makes MoveSetas return at
  // once.
  if (c_ <= 3) {
    setas_->hide();
    cmax_ = -1;
  } else {
    setas_->show();
  }
  caixa_->hide();
}

void PaginaAderencia::MoveSetas(int delta) {
  if (cmax_ == -1) return;
  const int antes = c_;
  // The arrows never go below 3 classes. Example: 7 classes at the start let them choose from 3 to
  // 7.
  if (delta <= 0 && c_ >= 4) --c_;
  if (delta > 0 && c_ < cmax_) ++c_;
  if (c_ != antes) {
    // Only the charts change; the table and the computation stay as they are.
    AtualizaGraficos();
    DefineRotulos();
  }
}

void PaginaAderencia::GraficosAderencia(const std::vector<double>& obs, const std::vector<double>& calc,
                                        const std::vector<int>& rotulos, const std::vector<double>& z, int n) {
  const EstiloGrafico& e8 = EstilosGraficos[8];
  CTChart* g = graficos_[0];
  g->DefineRepinturaAutomatica(false);
  g->LimpaSerie(0);
  g->LimpaSerie(1);
  for (std::size_t i = 0; i < obs.size(); ++i)
    if (std::isfinite(obs[i]) && std::isfinite(calc[i])) g->AdicionaPonto(0, obs[i], calc[i], Rotulo(rotulos[i]), e8.corPontos);
  // The equality line spans the finite range of the observed and calculated values taken together,
  // so it crosses the whole cloud of points.
  std::vector<double> todos = obs;
  todos.insert(todos.end(), calc.begin(), calc.end());
  const auto [lo, hi] = Faixa(todos);
  g->AdicionaPonto(1, lo, lo, QString(), 0);
  g->AdicionaPonto(1, hi, hi, QString(), 0);
  g->DefineTituloEixo(Qt::Vertical, QStringLiteral("Valor Estimado"));
  g->DefineTituloEixo(Qt::Horizontal, QStringLiteral("Preço Observado"));
  g->LimpaTitulo();
  g->EixoAutomatico(Qt::Horizontal);
  g->EixoAutomatico(Qt::Vertical);
  g->DefineRepinturaAutomatica(true);

  CTChart* h = graficos_[1];
  h->DefineRepinturaAutomatica(false);
  h->LimpaSerie(0);
  h->LimpaSerie(1);
  // The horizontal axis is fixed at -3.5 to 3.5 for the standardised values.
  h->DefineEixo(Qt::Horizontal, -3.5, 3.5);
  double topo = 0.0;
  for (const auto& [x, y] : diag::CurvaNormal()) {
    h->AdicionaPonto(1, x, y, QString(), 0xFF0000);
    topo = std::max(topo, y);
  }
  // One bar per class, on the class's centre; the classes touch.
  const diag::Histograma hist = diag::CalculaHistograma(z, c_, n);
  for (std::size_t k = 0; k < hist.centro.size(); ++k) {
    h->AdicionaPonto(0, hist.centro[k], hist.frequencia[k], QString(), 0x00FF00);
    if (std::isfinite(hist.frequencia[k])) topo = std::max(topo, hist.frequencia[k]);
  }
  // The vertical top is the highest point of the curve or of the finite frequencies, plus 5 %.
  h->DefineEixo(Qt::Vertical, 0.0, topo * 1.05);
  Titulo(h, QStringLiteral("Distribuição Freqüências"));
  h->DefineRepinturaAutomatica(true);
}

void PaginaAderencia::Dispoe() {
  if (!tabela_) return;
  const int w = width(), h = height();
  // Example at 1000 by 700: the table is 499 by 698 on the left, and the charts are 500 by 348 at
  // (500, 0) and at (500, 350). The arrows sit at the lower chart's top-right corner, and the box
  // is not placed.
  tabela_->setGeometry(0, 0, w / 2 - 1, h - 2);
  graficos_[0]->setGeometry(w / 2, 0, w - w / 2, h / 2 - 2);
  graficos_[1]->setGeometry(w / 2, h / 2, w - w / 2, h - 2 - h / 2);
  setas_->move(w - 2 - setas_->width(), h / 2 + 2);
  setas_->raise();
}

CValoresAjustados::CValoresAjustados(CTarsolinDoc* doc, JanelaDiagnostico* host, QWidget* parent)
    : PaginaAderencia(Ajustados(1107, "Regressão Linear"), doc, host, parent) {}

bool CValoresAjustados::Prepara() {
  if (!t_.Le(*doc_)) return false;
  // The class count comes from the header's count of considered records.
  IniciaClasses(Cab().NumConsiderados());
  return true;
}

void CValoresAjustados::Calcula() {
  // The rows are kept as read; a copy of the dependent is transformed.
  const int J = std::clamp(Cab().EquacaoCorrente(), 0, C::MaxEquacoes - 1);
  CompactaCabecalho(&t_.Copia(), Cab());
  // The standard error for equation J is read as a double at OffErroPadrao + 8 J.
  diag::CalculaAderencia(t_.Copia(), t_.Linhas(), t_.N(), t_.Habilitadas(), Cab().F64(C::OffErroPadrao + 8 * std::size_t(J)), r_);
}

void CValoresAjustados::MontaTabela() {
  DefineCabecalhos({"", "Valor Observado", "Valor Calculado", "Resíduo Absoluto", "Resíduo/DP"}, t_.Considerados() + 1);
}

void CValoresAjustados::PreencheTabela() {
  int linha = 1;
  for (int i = 0; i < t_.N(); ++i) {
    const LinhaDado& l = *t_.Linhas()[i];
    if (l.excluido) continue;
    // r_.y, r_.A and r_.B are indexed by record position i, not by table row.
    const double y = r_.y[std::size_t(i)], a = r_.A[std::size_t(i)];
    Celula(linha, 0, plat::FormataC("%d", {l.linha}));
    CelulaNumero(linha, 1, y, 4);
    CelulaNumero(linha, 2, y - a, 4);
    CelulaNumero(linha, 3, a, 4);
    // Non-finite standardised residuals show as "Erro".
    Celula(linha, 4, std::isfinite(r_.B[std::size_t(i)]) ? plat::FormataC("%5.2f", {r_.B[std::size_t(i)]}) : QStringLiteral("Erro"));
    ++linha;
  }
  tabela_->viewport()->update();
}

void CValoresAjustados::AtualizaGraficos() {
  std::vector<double> obs, calc, z;
  std::vector<int> rotulos;
  for (int i = 0; i < t_.N(); ++i) {
    if (t_.Linhas()[i]->excluido) continue;
    obs.push_back(r_.y[std::size_t(i)]);
    calc.push_back(r_.y[std::size_t(i)] - r_.A[std::size_t(i)]);
    z.push_back(r_.B[std::size_t(i)]);
    rotulos.push_back(i + 1);
  }
  GraficosAderencia(obs, calc, rotulos, z, Cab().NumConsiderados());
}

CValoresAjustadosRE::CValoresAjustadosRE(CTarsolinDoc* doc, JanelaDiagnostico* host, QWidget* parent)
    : PaginaAderencia(Ajustados(1108, "Regressão Espacial"), doc, host, parent) {}

bool CValoresAjustadosRE::Prepara() {
  // When the records cannot be loaded, the page stays empty.
  if (!doc_->RegistrosCarregados() && !doc_->CarregaRegistros()) return false;
  IniciaClasses(Cab().NumConsiderados());
  return true;
}

void CValoresAjustadosRE::Calcula() {
  if (!doc_->RegistrosCarregados() && !doc_->CarregaRegistros()) return;
  registros_ = Considerados(*doc_);
  // On failure the warning is shown, and r_ keeps whatever the call left in it.
  if (!diag::CalculaAjusteEspacial(Cab(), doc_->GetDados(), doc_->GetW(), solucao_, r_)) AvisaFalhaEspacial(r_);
}

void CValoresAjustadosRE::MontaTabela() {
  DefineCabecalhos({"", "Preço Observado", "Valor Calculado", "Resíduo Absoluto", "Resíduo Relativo", "Resíduo/DP"},
                   int(r_.y.size()) + 1);
}

void CValoresAjustadosRE::PreencheTabela() {
  for (std::size_t i = 0; i < r_.y.size() && i < registros_.size(); ++i) {
    const int linha = int(i) + 1;
    Celula(linha, 0, plat::FormataC("%d", {registros_[i] + 1}));
    CelulaNumero(linha, 1, r_.y[i]);
    CelulaNumero(linha, 2, r_.yhat[i]);
    CelulaNumero(linha, 3, r_.e[i]);
    // The relative residual is set as text only.
    Celula(linha, 4, Pct(100.0 * r_.e[i] / r_.y[i]));
    CelulaNumero(linha, 5, r_.eT[i] / r_.sT);
  }
  tabela_->viewport()->update();
}

void CValoresAjustadosRE::AtualizaGraficos() {
  std::vector<double> z;
  std::vector<int> rotulos;
  for (std::size_t i = 0; i < r_.eT.size(); ++i) {
    z.push_back(r_.eT[i] / r_.sT);
    rotulos.push_back(i < registros_.size() ? registros_[i] + 1 : int(i) + 1);
  }
  // The observed values are r_.y and the calculated values are r_.yhat, passed as they are.
  GraficosAderencia(r_.y, r_.yhat, rotulos, z, Cab().NumConsiderados());
}

// ------------------------------------------------------------ windows

JanelaDiagnostico* CriaJanelaResiduos(CTarsolinDoc* doc) {
  // Returns nullptr without a document or a model header.
  if (!doc || !doc->GetCabecalho()) return nullptr;
  auto* janela = new JanelaDiagnostico(doc, QStringLiteral("CResiduosViewTab"), QStringLiteral(" - Resíduos"));
  // The pages are parented to the tab widget; Inicia runs their initial updates only after all of
  // them have been added.
  janela->AdicionaPagina(new CResiduosView(doc, janela, janela->Abas()));
  janela->AdicionaPagina(new CDCookView(doc, janela, janela->Abas()));
  // The spatial page is added only when OffEspacialCalculado is non-zero, and with it the tab bar
  // appears.
  if (doc->GetCabecalho()->I32(C::OffEspacialCalculado) != 0)
    janela->AdicionaPagina(new CResiduosViewRE(doc, janela, janela->Abas()));
  janela->Inicia();
  return janela;
}

JanelaDiagnostico* CriaJanelaAderencia(CTarsolinDoc* doc) {
  if (!doc || !doc->GetCabecalho()) return nullptr;
  auto* janela = new JanelaDiagnostico(doc, QStringLiteral("CValoresAjustadosTab"), QStringLiteral(" - Aderência"));
  janela->AdicionaPagina(new CValoresAjustados(doc, janela, janela->Abas()));
  // As with the residuals window, the spatial page is added only when OffEspacialCalculado is
  // non-zero.
  if (doc->GetCabecalho()->I32(C::OffEspacialCalculado) != 0)
    janela->AdicionaPagina(new CValoresAjustadosRE(doc, janela, janela->Abas()));
  janela->Inicia();
  return janela;
}
