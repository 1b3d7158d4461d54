/*
 * Fills the validation page of a diagnostic window. Its table lists each validation record with
 * its address, complement and variable values, formatted as the data grid keeps them, followed by
 * the spatial and linear estimates. Its two charts plot those estimates against the observed
 * price. The overrides fill in PaginaDiagnostico's steps: Prepara loads the records, Calcula fills
 * r_ through diag::CalculaValidacao, MontaTabela and PreencheTabela build the table from r_, and
 * AtualizaGraficos redraws the charts.
 */
#include "CValidarView.h"
#include "ui/EncaminhamentoModelo.h"
#include "ui/Comandos.h"

#include "PaginasResiduos.h"

#include "views/charts/EstiloGrafico.h"
#include "views/charts/CTChart.h"

#include "ui/ComparadoresValor.h"
#include "controls/CTableCell.h"
#include "controls/CTableCtrlEx.h"
#include "model/CabecalhoModelo.h"
#include "model/TextoNumero.h"
#include "model/dado.h"
#include "platform/Cp1252.h"
#include "platform/Mensagem.h"
#include "platform/TextoNumerico.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTabWidget>
#include <cmath>

namespace {
using C = CabecalhoModelo;
// The model commands handed to the base page in the constructor.
const EncaminhamentoModelo kEncaminhados({ID_CALCULAR_RL, ID_CORRELACOES, ID_RESIDUOS, ID_OUTLIERS, ID_EQUACAO,
                                        ID_RESULTADOS, ID_EDITAR_DADOS, ID_OPERAR_DADOS, ID_RECONSIDERAR,
                                        ID_ALTERAR_NOME, ID_EXCLUIR_VARIAVEL, ID_INCLUIR_VARIAVEL, ID_OPERAR_VARIAVEL,
                                        ID_VARIAVEL_DEPENDENTE, ID_HABILITAR_VARIAVEL, ID_EXIBIR_VARIAVEIS,
                                        ID_ADERENCIA, ID_PROPRIEDADES});

int Pixels(int twips) {
  const QScreen* tela = QGuiApplication::primaryScreen();
  const int ppi = tela ? int(tela->logicalDotsPerInchX()) : 96;
  // Converts twips to screen pixels at 1440 twips per inch, truncating, and uses 96 ppi when there
  // is no screen: 1100 twips give 1100·96/1440 = 73 pixels.
  return twips * ppi / 1440;
}

// A cell as the data grid keeps it in the record: text and back colours
// (0: the grid's own) and bold, italic and underline.
void AplicaFormato(CTableCtrl* g, int linha, int coluna, int32_t texto, int32_t fundo, uint8_t negrito, uint8_t italico,
                   uint8_t sublinhado) {
  g->SetCellTextColour(linha, coluna, texto ? COLORREF(texto) : GridColour::Default);
  g->SetCellBackColour(linha, coluna, fundo ? COLORREF(fundo) : GridColour::Default);
  // A zero colour in the record means the grid's default; a cell with no style gets no font of its
  // own.
  if (!negrito && !italico && !sublinhado) {
    g->SetCellFont(linha, coluna, nullptr);
    return;
  }
  LOGFONT lf = g->GetGridFont();
  // 700 and 400 are the LOGFONT weights for bold and normal; the rest of the grid font is kept.
  lf.lfWeight = negrito ? 700 : 400;
  lf.lfItalic = italico ? 1 : 0;
  lf.lfUnderline = sublinhado ? 1 : 0;
  g->SetCellFont(linha, coluna, &lf);
}
}  // namespace

CValidarView::CValidarView(CTarsolinDoc* doc, JanelaDiagnostico* host, QWidget* parent)
    : PaginaDiagnostico({1107, "Validação", 1081, 8, 8, kEncaminhados, false, false, "", 0, false}, doc, host, parent) {}

bool CValidarView::FechaSemResultados() const {
  // The page has nothing to show only when the model has neither a linear calculation nor a
  // spatial one.
  return Cab().EstadoCalculo() == 0 && Cab().I32(C::OffEspacialCalculado) == 0;
}

bool CValidarView::Prepara() {
  setas_->hide();
  caixa_->hide();
  // If the records are not loaded and cannot be loaded, the user is told and the page does not go
  // on.
  if (doc_->RegistrosCarregados() || doc_->CarregaRegistros()) return true;
  plat::MessageBox(QStringLiteral("Acesso ao arquivo negado !"), QString(), plat::MB_ICONEXCLAMATION);
  return false;
}

void CValidarView::Calcula() {
  if (!doc_->RegistrosCarregados() && !doc_->CarregaRegistros()) return;
  // r_.registro holds the indices of the validation records, and y and both estimates are indexed
  // the same way.
  diag::CalculaValidacao(Cab(), doc_->GetDados(), doc_->GetW(), r_);
}

void CValidarView::ConfiguraGraficos() {
  for (CTChart* g : graficos_) ConfiguraGraficoAjuste(g);
}

void CValidarView::MontaTabela() {
  const CabecalhoModelo& c = Cab();
  const int nv = std::clamp(c.NumVariaveis(), 0, C::MaxVariaveis);
  QStringList titulos{"", "Dado", "Endereço", "Complemento"};
  for (int i = 0; i < nv; ++i)
    titulos << (c.I32(C::OffHabilitadas + 4 * std::size_t(i)) ? c.NomeVariavel(i) : QStringLiteral("* ") + c.NomeVariavel(i));
  titulos << "Vr. Espacial" << "Vr. Linear";
  DefineCabecalhos(titulos, int(r_.registro.size()) + 1, 2);
  tabela_->SetSortComparer(&ComparaCelulasValor);
  tabela_->viewport()->installEventFilter(this);
  tabela_->SetWholeRowSelection(false);
  tabela_->SetWidthOfColumn(0, Pixels(230));
  tabela_->SetWidthOfColumn(1, Pixels(566));
  // The address, complement and variable columns as wide as the data grid keeps them.
  tabela_->SetWidthOfColumn(2, Pixels(c.I32(C::OffLargurasFixasDados)));
  tabela_->SetWidthOfColumn(3, Pixels(c.I32(C::OffLargurasFixasDados + 4)));
  for (int i = 0; i < nv; ++i)
    tabela_->SetWidthOfColumn(4 + i, Pixels(c.I32(C::OffLargurasVariavel + 4 * std::size_t(i))));
  tabela_->SetWidthOfColumn(4 + nv, Pixels(1100));
  tabela_->SetWidthOfColumn(5 + nv, Pixels(1100));
}

void CValidarView::PreencheTabela() {
  const CabecalhoModelo& c = Cab();
  const dado* d = doc_->GetDados();
  const int nv = std::clamp(c.NumVariaveis(), 0, C::MaxVariaveis);
  if (!d) return;
  for (std::size_t a = 0; a < r_.registro.size(); ++a) {
    // Row 0 holds the headings, so entry a of r_ goes on row a + 1; r indexes the document's
    // records.
    const int linha = int(a) + 1, r = r_.registro[a];
    const dado& reg = d[r];
    tabela_->SetCellText(linha, 0, QStringLiteral(" "));
    tabela_->SetCellText(linha, 1, plat::FormataC("%4d", {r + 1}));
    tabela_->SetCellText(linha, 2, reg.Endereco());
    tabela_->SetCellText(linha, 3,
                         plat::LeCp1252(reg.complemento, 51));
    for (int k = 0; k < 2; ++k) {
      const AtributoCelula& f = reg.fixas[k];
      AplicaFormato(tabela_, linha, 2 + k, f.corTexto, f.corFundo, f.negrito, f.italico, f.sublinhado);
    }
    for (int i = 0; i < nv; ++i) {
      CelulaNumero(linha, 4 + i, reg.valor[i], c.CasasDecimais(i));
      AplicaFormato(tabela_, linha, 4 + i, reg.corTexto[i], reg.corFundo[i], reg.negrito[i], reg.italico[i],
                    reg.sublinhado[i]);
    }
    // Without a spatial model, the spatial column is left blank on every row.
    if (r_.temEspacial) CelulaNumero(linha, 4 + nv, r_.espacial[a]);
    else Celula(linha, 4 + nv, QString());
    CelulaNumero(linha, 5 + nv, r_.linear[a]);
  }
  // The two estimates are no columns of the data grid: they take their contents' width.
  tabela_->AutoSizeColumn(4 + nv);
  tabela_->AutoSizeColumn(5 + nv);
  // The record number never ends clipped, whatever its digits.
  tabela_->AutoSizeColumn(1);
  // The column is autosized first, then held to at least 566 twips, the width set in MontaTabela.
  tabela_->SetWidthOfColumn(1, std::max(Pixels(566), tabela_->WidthOfColumn(1)));
  tabela_->viewport()->update();
}

bool CValidarView::eventFilter(QObject* o, QEvent* e) {
  if (tabela_ && o == tabela_->viewport() && e->type() == QEvent::MouseButtonPress) {
    const CCellID c = tabela_->GetCellFromPt(static_cast<QMouseEvent*>(e)->position().toPoint());
    // The address and the complement are texts; every other column holds numbers.
    if (c.row == 0 && c.col >= 0)
      tabela_->SetSortComparer(c.col == 2 || c.col == 3 ? &CTableCtrl::CompareCellText : &ComparaCelulasValor);
  }
  return PaginaDiagnostico::eventFilter(o, e);
}

void CValidarView::AtualizaGraficos() {
  const EstiloGrafico& e = EstilosGraficos[8];
  // When there is no spatial estimate, the first chart keeps its series cleared and shows only its
  // titles.
  const std::vector<double>* estimativas[2] = {r_.temEspacial ? &r_.espacial : nullptr, &r_.linear};
  const char* titulos[2] = {"Regressão Espacial", "Regressão Linear"};
  for (int k = 0; k < 2; ++k) {
    CTChart* g = graficos_[k];
    // Repainting is held off while the series are rebuilt and turned back on at the end.
    g->DefineRepinturaAutomatica(false);
    g->LimpaSerie(0);
    g->LimpaSerie(1);
    if (const std::vector<double>* v = estimativas[k]) {
      double lo = 0.0, hi = 0.0;
      bool primeiro = true;
      for (std::size_t a = 0; a < v->size(); ++a) {
        const double x = r_.y[a], y = (*v)[a];
        // Points with a non-finite observed or estimated value are left out of the chart and out
        // of the range.
        if (!std::isfinite(x) || !std::isfinite(y)) continue;
        g->AdicionaPonto(0, x, y, plat::FormataC("%i", {r_.registro[a] + 1}), e.corPontos);
        if (primeiro) lo = hi = x, primeiro = false;
        lo = std::min({lo, x, y});
        hi = std::max({hi, x, y});
      }
      // Series 1 is the line estimated = observed, across the range of both axes. Points (100, 90)
      // and (200, 230) give lo 90 and hi 230, so the line runs from (90, 90) to (230, 230). With
      // no finite point, no line is drawn.
      if (!primeiro) {
        g->AdicionaPonto(1, lo, lo, QString(), 0);
        g->AdicionaPonto(1, hi, hi, QString(), 0);
      }
    }
    g->LimpaTitulo();
    g->AdicionaLinhaTitulo(QString::fromUtf8(titulos[k]));
    g->DefineFonteTitulo(true, 8);
    g->DefineTituloEixo(Qt::Vertical, QStringLiteral("Valor Estimado"));
    g->DefineTituloEixo(Qt::Horizontal, QStringLiteral("Preço Observado"));
    g->DefineRepinturaAutomatica(true);
  }
}

JanelaDiagnostico* CriaJanelaValidacao(CTarsolinDoc* doc) {
  // No window is made without a model header; the page is added to the window's tabs before Inicia
  // runs.
  if (!doc || !doc->GetCabecalho()) return nullptr;
  auto* janela = new JanelaDiagnostico(doc, QStringLiteral("CValidarView"), QStringLiteral(" - Validação"));
  janela->AdicionaPagina(new CValidarView(doc, janela, janela->Abas()));
  janela->Inicia();
  return janela;
}
