/*
 * Shows one record of the projection grid as an editable form and drives the projection for it.
 * OnInitialUpdate builds property-grid items for variables, coordinates and address from the grid
 * row given by Linha(), then posts a projection command. Edits arrive through Mudou, which writes
 * them back to the grid via frame_->Dados() and clears the stale interval. ProjetaValores and
 * MostraRegistro pass Valores() to calc_ and write its results to the interval pane and the grid's
 * last two columns. ImprimePagina prints the same items on one page, laid out in text lines.
 */
#include "CProjetar.h"

#include "ImpressaoJanela.h"

#include "controls/CTableCtrlEx.h"
#include "controls/ImpressaoPagina.h"
#include "controls/LeituraCaixa.h"
#include "controls/PropertyGrid.h"
#include "model/CabecalhoModelo.h"
#include "model/TextoNumero.h"
#include "platform/Mensagem.h"
#include "platform/TabelaTextos.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace {
using C = CabecalhoModelo;
// Text ids passed to plat::Texto and plat::MessageBox: the form caption and the message for a
// rejected adopted value.
constexpr int TxtCabecalhoForm = 3016, TxtValorInvalido = 3114;
// Captions of the address fields; field c lives in grid column c + 2, and kLimitesEndereco[c] is
// its maximum length, applied in Mudou.
const char* const kEndereco[] = {"Logradouro", "Complemento", "Bairro", "Município", "UF"};
constexpr int kLimitesEndereco[] = {50, 50, 30, 50, 2};

// Builds a Tahoma font for printing; the size is in points and may be fractional, such as 8.5.
QFont Tahoma(double pontos, bool negrito = false, bool sublinhado = false) {
  QFont f(QStringLiteral("Tahoma"));
  f.setPointSizeF(pontos);
  f.setBold(negrito);
  f.setUnderline(sublinhado);
  return f;
}
}  // namespace

// The caption label sits above the property grid with no spacing between them; each value edited
// in the grid reaches Mudou.
CProjetarFormView::CProjetarFormView(CProjetarFrame* frame) : PaginaProjecao(frame, 0) {
  setObjectName(QStringLiteral("1107"));
  legenda_ = new QLabel(this);
  legenda_->setObjectName(QStringLiteral("1024"));
  legenda_->setStyleSheet(QStringLiteral("QLabel { background: #4a6a9a; color: white; font-weight: bold; padding: 4px; }"));
  grade_ = new PropertyGrid(this);
  grade_->setObjectName(QStringLiteral("1093"));
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 1);
  l->setSpacing(0);
  l->addWidget(legenda_);
  l->addWidget(grade_);
  connect(grade_, &PropertyGrid::valueChanged, this, &CProjetarFormView::Mudou);
}

QString CProjetarFormView::Legenda() const { return legenda_->text(); }

// 1-based grid row of the current record, linhaAtual_ + 1, falling back to row 1 when there is no
// document or header, or when NumDadosP() is below that row: linhaAtual_ = 4 with 3 records gives
// 1.
int CProjetarFormView::Linha() const {
  const CTarsolinDoc* doc = Documento();
  if (!doc || !doc->GetCabecalho()) return 1;
  return doc->GetCabecalho()->NumDadosP() < linhaAtual_ + 1 ? 1 : linhaAtual_ + 1;
}

// Caption "text - row/total", such as "… - 2/3" for row 2 of three grid rows.
void CProjetarFormView::AtualizaLegenda(int linha) {
  const int linhas = frame_->Dados()->Linhas();
  // No row to show: none is counted as shown.
  legenda_->setText(QStringLiteral("%1 - %2/%3").arg(plat::Texto(TxtCabecalhoForm)).arg(linhas < 1 ? 0 : linha).arg(linhas));
}

void CProjetarFormView::AtualizaLegenda() { AtualizaLegenda(Linha()); }

// Requires a document with a header, both dereferenced without checks; the data page must be
// initialised first, since rows are read from its grid.
void CProjetarFormView::OnInitialUpdate() {
  CTarsolinDoc* doc = Documento();
  const CabecalhoModelo& cab = *doc->GetCabecalho();
  // nv is clamped to 0..MaxVariaveis so that variaveis_ and the column arithmetic below stay in
  // range.
  const int nv = std::clamp(cab.NumVariaveis(), 0, C::MaxVariaveis);
  linhaAtual_ = cab.I32(C::OffLinhaProjecao);
  // A stored row the grid does not hold opens on the first, as it shows.
  if (linhaAtual_ < 0 || linhaAtual_ > 1000 || linhaAtual_ >= frame_->Dados()->Linhas()) linhaAtual_ = 0;
  CTableCtrlEx* g = frame_->Dados()->Grade();
  const int r = Linha();
  grade_->ResetContent();
  variaveis_.assign(std::size_t(nv), nullptr);
  catVariaveis_ = grade_->AddCategory(QStringLiteral("Variáveis"));
  // Every variable but the last gets an item if it is enabled; disabled ones leave nullptr, so
  // variaveis_[v] stays aligned with variable v, whose value is in grid column v + 7.
  for (int v = 0; v < nv - 1; ++v) {
    if (!cab.Habilitada(v)) continue;
    variaveis_[std::size_t(v)] = catVariaveis_->AddChildItem(new PropertyGridItem(cab.NomeVariavel(v), g->GetCellText(r, v + 7)));
  }
  catVariaveis_->Expand();
  coordX_ = cab.I32(C::OffVariavelX);
  coordY_ = cab.I32(C::OffVariavelY);
  x_ = y_ = nullptr;
  // The coordinate category exists only when the X variable is in range; its values are filled and
  // editable only for a calculated spatial model of nonzero type with Y also in range, otherwise
  // both stay empty and read-only.
  if (coordX_ >= 0 && coordX_ < nv) {
    PropertyGridItem* cat = grade_->AddCategory(QStringLiteral("Coordernadas"));
    x_ = cat->AddChildItem(new PropertyGridItem(QStringLiteral("x")));
    y_ = cat->AddChildItem(new PropertyGridItem(QStringLiteral("y")));
    const bool lag = cab.EspacialCalculado() && cab.I32(C::OffTipoEspacial) != 0;
    if (lag && coordY_ >= 0 && coordY_ < nv) {
      x_->SetValue(g->GetCellText(r, coordX_ + 7));
      y_->SetValue(g->GetCellText(r, coordY_ + 7));
      cat->Expand();
    } else {
      x_->SetReadOnly(true);
      y_->SetReadOnly(true);
    }
  }
  catEndereco_ = grade_->AddCategory(QStringLiteral("Endereço"));
  // The address fields are read from grid columns 2 to 6.
  for (int c = 0; c < 5; ++c)
    endereco_[c] = catEndereco_->AddChildItem(new PropertyGridItem(QString::fromUtf8(kEndereco[c]), g->GetCellText(r, c + 2)));
  catEndereco_->Expand();
  AtualizaLegenda(r);
  grade_->setFocus();

  // When loading the records fails, the preparation counts as indeterminate and no statistics are
  // prepared.
  CargaRegistros carga(*doc);
  const PreparoProjecao preparo =
      carga.Ok() ? calc_.PreparaEstatisticasProjecao(cab, doc->GetDados()) : PreparoProjecao::Indeterminado;
  // A singular preparation and any other result but Pronto show the same message.
  if (preparo == PreparoProjecao::Singular)
    plat::MessageBox(QStringLiteral("Cálculo indeterminado !"), QString(), plat::MB_ICONEXCLAMATION);
  else if (preparo != PreparoProjecao::Pronto)
    plat::MessageBox(QStringLiteral("Cálculo indeterminado !"), QString(), plat::MB_ICONEXCLAMATION);
  if (calc_.Lag() && calc_.SemCoordenadas())
    plat::MessageBox(QStringLiteral("Sem variáveis de coordenadas: a estimativa espacial (RE) não pode ser "
                                    "calculada !"),
                     QString(), plat::MB_ICONEXCLAMATION);
  // Each variable's tooltip, on both caption and value columns, describes the range of its
  // regressor.
  for (int v = 0; v < nv; ++v)
    if (PropertyGridItem* it = variaveis_[std::size_t(v)]) {
      it->setToolTip(0, calc_.DescreveFaixaVariavel(calc_.PosicaoRegressor(v)));
      it->setToolTip(1, it->toolTip(0));
    }
  CFrameIntervalo* intervalo = frame_->Intervalo();
  // Without a spatial estimate the RE categories of the interval pane are collapsed.
  if (!calc_.Espacial()) intervalo->RecolheRE();
  calc_.DefineNivelConfianca(intervalo->Nivel());
  // The tendency choice is locked unless the transformation of the last mapped regressor is 3.
  if (calc_.K() > 0 && calc_.Cabecalho()->Transformacao(calc_.Mapa(calc_.K() - 1), calc_.Equacao()) != 3)
    intervalo->TendenciaSomenteLeitura();
  // One estimate slot per grid row.
  calc_.RedimensionaEstimativas(frame_->Dados()->Linhas());
  // Selects the first variable that has an item.
  for (PropertyGridItem* it : variaveis_)
    if (it) {
      it->Select();
      break;
    }
  // The first projection runs once the posted command is delivered, after every page is set up.
  frame_->Posta(CmdProjetarValores);
}

// Builds a P by max(nv, 1) matrix with 1-based rows matching the grid's records; columns 1 to nv -
// 1 hold variable values, while the last column and rows with no record stay zero.
NEWMAT::Matrix CProjetarFormView::Valores() const {
  const CProjetarDadosView* dados = frame_->Dados();
  const int P = frame_->Dados()->Linhas();
  const int nv = std::clamp(Documento()->GetCabecalho()->NumVariaveis(), 0, C::MaxVariaveis);
  NEWMAT::Matrix m(std::max(P, 0), std::max(nv, 1));
  m = 0.0;
  for (int i = 1; i <= P; ++i)
    if (const dadoP* d = dados->Registro(i))
      for (int v = 0; v < nv - 1; ++v) m(i, v + 1) = d->valor[v];
  if (P == 0) m.ReSize(0, std::max(nv, 1));
  return m;
}

// Shows the interval texts, then writes the RL column at nv + 6 and RE at nv + 7, one value per
// grid row from row 1, never past the grid's row count: for nv = 4 the variables fill columns 7 to
// 9, RL goes to 10 and RE to 11.
void CProjetarFormView::AplicaResultado(const ResultadoProjecao& r) {
  frame_->Intervalo()->Mostra(r.itens);
  CTableCtrlEx* g = frame_->Dados()->Grade();
  const int nv = std::clamp(Documento()->GetCabecalho()->NumVariaveis(), 0, C::MaxVariaveis);
  for (std::size_t i = 0; i < r.colunaRL.size() && int(i) < frame_->Dados()->Linhas(); ++i)
    g->SetCellText(int(i) + 1, nv + 6, r.colunaRL[i]);
  for (std::size_t i = 0; i < r.colunaRE.size() && int(i) < frame_->Dados()->Linhas(); ++i)
    g->SetCellText(int(i) + 1, nv + 7, r.colunaRE[i]);
  g->viewport()->update();
}

// Pending grid edits are saved first so Valores() reads them; with no rows the whole interval is
// cleared instead.
void CProjetarFormView::ProjetaValores() {
  if (frame_->Dados()->Editada()) frame_->Dados()->GravaGrade();
  if (frame_->Dados()->Linhas() < 1) {
    LimpaIntervalo(true, true);
    return;
  }
  ResultadoProjecao r;
  const int linhaAtual = linhaAtual_ + 1;
  // The row is passed 1-based, together with the level and tendency indices chosen in the interval
  // pane.
  calc_.ProjetaValores(Valores(), frame_->Intervalo()->Nivel(), frame_->Intervalo()->Tendencia(), linhaAtual,
                       Documento()->GetCabecalho()->NumDadosP(), r);
  // A linear result with a valid interval but a Student value of zero means the t table could not
  // be read.
  if (calc_.LinearCalculado() && calc_.IntervaloValido() && calc_.T() == 0.0)
    plat::MessageBox(QStringLiteral("Tabela de Student (stdt.dat) não encontrada: os intervalos de confiança "
                                    "não podem ser calculados !"),
                     QString(), plat::MB_ICONEXCLAMATION);
  AplicaResultado(r);
}

// Copies the pane's current values and captions, lets CalculoProjecao blank the spatial and/or
// linear parts, and shows the result.
void CProjetarFormView::LimpaIntervalo(bool espacial, bool linear) {
  TextosIntervalo t;
  CFrameIntervalo* f = frame_->Intervalo();
  for (int i = 0; i < NumItensIntervalo; ++i) {
    t.valor[i] = f->Valor(i);
    t.legenda[i] = f->Item(i)->GetCaption();
  }
  CalculoProjecao::LimpaIntervalo(t, espacial, linear);
  f->Mostra(t);
}

// Refreshes address and coordinates for the current row, then either reloads the variable items
// and projects from scratch, or reuses the existing fit and recomputes only this row's projection
// and curve.
void CProjetarFormView::MostraRegistro(bool recarrega) {
  const int r = Linha();
  AtualizaLegenda(r);
  CTableCtrlEx* g = frame_->Dados()->Grade();
  if (frame_->Dados()->Linhas() < 1) {
    LimpaIntervalo(true, true);
    return;
  }
  for (int c = 0; c < 5; ++c) endereco_[c]->SetValue(g->GetCellText(r, c + 2));
  const int nv = std::clamp(Documento()->GetCabecalho()->NumVariaveis(), 0, C::MaxVariaveis);
  if (x_ && y_) {
    const bool ok = coordX_ >= 0 && coordX_ < nv && coordY_ >= 0 && coordY_ < nv && !x_->GetReadOnly();
    x_->SetValue(ok ? g->GetCellText(r, coordX_ + 7) : QString());
    y_->SetValue(ok ? g->GetCellText(r, coordY_ + 7) : QString());
  }
  if (recarrega || !calc_.Projetado()) {
    for (int v = 0; v < nv; ++v)
      if (PropertyGridItem* it = variaveis_[std::size_t(v)]) it->SetValue(g->GetCellText(r, v + 7));
    ProjetaValores();
    return;
  }
  ResultadoProjecao res;
  const NEWMAT::Matrix m = Valores();
  // m.Row(r) is the record's 1-based row, the same index as grid row r.
  calc_.CalculaProjecao(r, frame_->Intervalo()->Tendencia(), m.Row(r), res);
  if (calc_.Projetado()) calc_.CalculaCurvaArea(m.Row(r));
  AplicaResultado(res);
}

// Moves by delta records and reloads, ignoring moves that leave 0..P - 1: at the first record,
// delta -1 does nothing.
void CProjetarFormView::NavegaRegistro(int delta) {
  const int P = frame_->Dados()->Linhas();
  if (!Documento() || linhaAtual_ < 0 || P < 1) return;
  const int nova = linhaAtual_ + delta;
  if (nova < 0 || nova >= P) return;
  linhaAtual_ = nova;
  MostraRegistro(true);
}

// Reads the mean RL text, unit or total as calc_ reports, as a number.
double CProjetarFormView::EstimativaRL() const {
  double E = 0.0;
  ConverteStringNumero(frame_->Intervalo()->Valor(calc_.ValorUnitario() ? UnitarioRLMedio : TotalRLMedio), &E);
  return E;
}

// Checks the adopted value typed in the pane against the RL estimate; ArbitraValor returning no
// value leaves the pane as it is.
void CProjetarFormView::ValidaValorArbitrado() {
  CFrameIntervalo* f = frame_->Intervalo();
  double v = 0.0;
  if (!ConverteStringNumero(f->Valor(Adotado), &v)) {
    // What is no number changes nothing: the item shows what it held.
    RecusaItem(f->Item(Adotado));
    return;
  }
  const double E = EstimativaRL();
  const std::optional<Arbitragem> a = ArbitraValor(v, E);
  if (!a) return;
  if (!a->aceito) {
    plat::MessageBox(TxtValorInvalido, plat::MB_ICONEXCLAMATION);
    // The estimate back in "Adotado", and with it no deviation.
    f->DefineValor(Adotado, f->Valor(calc_.ValorUnitario() ? UnitarioRLMedio : TotalRLMedio));
    f->DefineDesvio(0);
    f->SelecionaAdotado();
    return;
  }
  // The deviation shows in "Desvio" only: the grid's last column keeps the
  // row's spatial estimate.
  f->DefineValor(Adotado, a->adotado);
  f->DefineDesvio(a->desvio);
}

// Turns the slider's integer deviation into an adopted value around the RL estimate; text that is
// not a number is refused.
void CProjetarFormView::AplicaDesvio() {
  auto* desvio = static_cast<PropertyGridItemNumber*>(frame_->Intervalo()->Item(::Desvio));
  int d = 0;
  if (!desvio->LeNumero(&d)) {
    RecusaItem(desvio);
    return;
  }
  if (const std::optional<QString> t = ValorDoDesvio(EstimativaRL(), d))
    frame_->Intervalo()->DefineValor(Adotado, *t);
}

// Edits are matched in order against variable items, then coordinate items, then address fields;
// an item in none of them is ignored.
void CProjetarFormView::Mudou(PropertyGridItem* item) {
  CTarsolinDoc* doc = Documento();
  if (!doc) return;
  const CabecalhoModelo& cab = *doc->GetCabecalho();
  CTableCtrlEx* g = frame_->Dados()->Grade();
  const int r = Linha();
  for (std::size_t v = 0; v < variaveis_.size(); ++v) {
    if (variaveis_[v] != item) continue;
    double x = 0.0;
    if (!ConverteStringNumero(item->GetValue(), &x)) {
      // What is no number changes nothing: the item shows the row's value again.
      RecusaItem(item);
      return;
    }
    // The interval and projection are cleared before the extrapolation question, so they stay
    // cleared even when it is declined.
    LimpaIntervalo(true, true);
    calc_.LimpaProjetado();
    // The value is reformatted with the variable's own decimal places.
    const QString texto = FormataNumero(x, cab.CasasDecimais(int(v)));
    if (calc_.Extrapola(calc_.PosicaoRegressor(int(v)), x) &&
        plat::MessageBox(QStringLiteral("Deseja Extrapolar ?"), QString(), plat::MB_YESNO | plat::MB_ICONQUESTION) !=
            plat::IDYES) {
      // Declining restores the row's stored value and keeps the item selected.
      item->SetValue(g->GetCellText(r, int(v) + 7));
      item->Select();
      return;
    }
    item->SetValue(texto);
    frame_->Dados()->DefineValor(r, int(v), x);
    // Selection moves on to the next variable that has an item.
    for (std::size_t w = v + 1; w < variaveis_.size(); ++w)
      if (variaveis_[w]) {
        variaveis_[w]->Select();
        break;
      }
    return;
  }
  if (item == x_ || item == y_) {
    const int coluna = item == x_ ? coordX_ : coordY_;
    double x = 0.0;
    if (!ConverteStringNumero(item->GetValue(), &x)) {
      RecusaItem(item);
      return;
    }
    // A coordinate change clears only the spatial part of the interval; the value is kept with two
    // decimals.
    LimpaIntervalo(true, false);
    calc_.LimpaProjetado();
    item->SetValue(FormataNumero(x, 2));
    frame_->Dados()->DefineValor(r, coluna, x);
    return;
  }
  for (int c = 0; c < 5; ++c) {
    if (item != endereco_[c]) continue;
    // Text longer than the field's limit is cut: "SPX" in the UF field becomes "SP".
    const QString texto = item->GetValue().left(kLimitesEndereco[c]);
    item->SetValue(texto);
    g->SetCellText(r, c + 2, texto);
    frame_->Dados()->MarcaEditada();
    // Selection moves to the next address field, except after the last one.
    if (c < 4) endereco_[c + 1]->Select();
    return;
  }
}

// "Adicionar" belongs to the "Projeções" page: the form does not offer it.
bool CProjetarFormView::TemComandoProprio(int id) const {
  // Only these ids reach Comando for this page, apart from the shared ones PaginaProjecao accepts.
  return id == CmdProjAdotado || id == CmdProjDesvio || id == CmdProjAvancar || id == CmdProjVoltar;
}

// Runs a page command and returns true when it is one of the five handled here.
bool CProjetarFormView::Comando(int id) {
  switch (id) {
    case CmdProjetarValores: ProjetaValores(); return true;
    case CmdProjAdotado: ValidaValorArbitrado(); return true;
    case CmdProjDesvio: AplicaDesvio(); return true;
    case CmdProjAvancar: NavegaRegistro(1); return true;
    case CmdProjVoltar: NavegaRegistro(-1); return true;
    default: return false;
  }
}

// ---------------------------------------------------------------- printing

namespace {
// Fonts for printing, with L the height of one 10-point line on the device.
struct ImpressaoForm {
  QFont f85, f85b, f10, f10bs, f16;
  int L = 1;
};
}  // namespace

// Draws margins in preview only, optional header and footer, then writes each text at a line
// number times L, measured from the printable area's top-left corner.
void CProjetarFormView::ImprimePagina(QPainter& p, const CPrintInfo& info) {
  const CTarsolinDoc* doc = Documento();
  const CabecalhoModelo* cab = doc->GetCabecalho();
  if (info.m_bPreview) DesenhaMargens(doc, &p);
  if (cab->U8(C::OffImprimeCabecalho)) ImprimeCabecalho(doc, &p);
  RetanguloImpressao area;
  CalculaAreaImpressao(&area, doc, &p, false);
  if (cab->U8(C::OffImprimeRodape)) ImprimeRodape(doc, &p, &info);
  ImpressaoForm f{Tahoma(8.5), Tahoma(8.5, true), Tahoma(10), Tahoma(10, true, true), Tahoma(16)};
  f.L = AlturaLinhaImpressao(f.f10, p.device());
  p.save();
  p.translate(area.left, area.top);
  auto linha = [&](int l, const QFont& fonte, const QString& t) {
    p.setFont(fonte);
    EscreveImpressao(p, 0, l * f.L, t);
  };
  p.setFont(f.f16);
  EscreveCentroImpressao(p, area.Largura() / 2, 4 * f.L, QStringLiteral("Projeção de Valores"));
  linha(7, f.f10bs, QStringLiteral("Modelo"));
  linha(8, f.f85, cab->Texto(C::OffNome, C::TamNome));
  linha(10, f.f10bs, catEndereco_->GetCaption());
  for (int c = 0; c < 5; ++c)
    linha(11 + c, f.f85, QStringLiteral("%1: %2").arg(endereco_[c]->GetCaption(), endereco_[c]->GetValue()));
  linha(17, f.f10bs, catVariaveis_->GetCaption());
  // m counts printed variables; everything below them shifts by m lines.
  int m = 0;
  for (PropertyGridItem* it : variaveis_)
    if (it) {
      ++m;
      linha(17 + m, f.f85, QStringLiteral("%1 = %2").arg(it->GetCaption(), it->GetValue()));
    }
  CFrameIntervalo* iv = frame_->Intervalo();
  const int base = 17 + m;
  const struct { int l; const char* titulo; int primeiro; } blocos[] = {{base + 2, "Valor unitário - RL", UnitarioRLMinimo},
                                                                         {base + 7, "Valor total - RL", TotalRLMinimo}};
  for (const auto& b : blocos) {
    linha(b.l, f.f10bs, QString::fromUtf8(b.titulo));
    for (int i = 0; i < 3; ++i) {
      const int item = b.primeiro + 2 - i;  // Máximo, Médio, Mínimo
      linha(b.l + 1 + i, f.f85, QStringLiteral("%1: %2").arg(iv->Item(item)->GetCaption(), iv->Valor(item)));
    }
  }
  linha(base + 12, f.f10bs, QStringLiteral("Parâmetros"));
  linha(base + 13, f.f85, QStringLiteral("%1: %2").arg(iv->ItemNivel()->GetCaption(), iv->ItemNivel()->GetValue()));
  linha(base + 14, f.f85,
        QStringLiteral("%1: %2").arg(iv->ItemTendencia()->GetCaption(), iv->ItemTendencia()->GetValue()));
  p.restore();
}

// The preparation step returns 1, and the page is drawn by ImprimePagina.
TrabalhoImpressao CProjetarFormView::Trabalho() {
  TrabalhoImpressao t;
  t.prepara = [](QPainter&, CPrintInfo&) { return 1; };
  t.pagina = [this](QPainter& p, const CPrintInfo& info) { ImprimePagina(p, info); };
  return t;
}
