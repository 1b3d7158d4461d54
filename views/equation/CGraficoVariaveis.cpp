/*
 * A three-variable view: a grid of the considered records with the chosen x, y and z values plus
 * address and observation, a list of each variable's mean, minimum and maximum, and a 3D scatter
 * chart of the three choices, each moved by its own up-down control. OnInitialUpdate takes a
 * snapshot of the names, enabled flags, decimal places and considered records into members, and
 * every later fill reads only that snapshot. Preenche computes the statistics itself from the
 * snapshot, and moving a choice refills only the grid and chart. Forwarded commands go to the
 * model window; sorting, numbering and copying are handled here.
 */
#include "CGraficoVariaveis.h"

#include "ui/ComparadoresValor.h"
#include "ui/Comandos.h"

#include "CExibirVariaveis.h"
#include "ControleSetas.h"
#include "ui/EncaminhamentoModelo.h"
#include "GradeVariaveis.h"

#include "controls/CTableCtrlEx.h"
#include "model/CTarsolinDoc.h"
#include "model/CabecalhoModelo.h"
#include "model/TextoNumero.h"
#include "model/dado.h"
#include "platform/Dialogo.h"
#include "platform/TextoNumerico.h"
#include "ui/ServicosAplicacao.h"
#include "views/charts/CGrafico3D.h"
#include "views/charts/CopiaGrafico.h"
#include "views/charts/EstiloGrafico.h"
#include "views/data/CClassificar.h"

#include <QApplication>
#include <QHeaderView>
#include <QTreeWidget>
#include <algorithm>

namespace {
using C = CabecalhoModelo;

constexpr int kClassificar = ID_CLASSIFICAR, kNumerar = ID_NUMERAR_PONTOS, kCopiar = ID_EDIT_COPY;
// The same style entry styles the chart in OnInitialUpdate and gives the point colour in
// PreencheGrafico.
constexpr int kEstilo = 12;  // "Variáveis"

const EncaminhamentoModelo& Encaminhados() {
  static const EncaminhamentoModelo e({ID_EXIBIR_VARIAVEIS, ID_EDITAR_DADOS, ID_DADOS, ID_OPERAR_DADOS,
                                      ID_RECONSIDERAR, ID_CALCULAR_RL, ID_CORRELACOES, ID_EQUACAO, ID_OUTLIERS,
                                      ID_PROJETAR, ID_RESIDUOS,
                                       ID_RESULTADOS, ID_ADERENCIA, ID_ALTERAR_NOME, ID_EXCLUIR_VARIAVEL,
                                       ID_INCLUIR_VARIAVEL, ID_OPERAR_VARIAVEL, ID_VARIAVEL_DEPENDENTE},
                                      {ID_CORRELACOES, ID_EQUACAO, ID_OUTLIERS, ID_PROJETAR, ID_RESIDUOS,
                                      ID_RESULTADOS, ID_ADERENCIA});
  return e;
}

constexpr uint32_t kDireita = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
// Numbers are right-aligned; the address and observation columns are left-aligned.
constexpr uint32_t kEsquerda = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
}  // namespace

CGraficoVariaveis::CGraficoVariaveis(CTarsolinDoc* doc, QWidget* parent) : QWidget(parent), doc_(doc) {
  setObjectName(QStringLiteral("CGraficoVariaveis"));
  setWindowTitle(doc->GetTitle() + QStringLiteral(":2"));
  setAccessibleName(QStringLiteral("Gráfico de variáveis"));
  lista_ = CriaListaVariaveis(this, 1074, QStringLiteral("Médias e extremos das variáveis"));
  // Six grid columns: record number, x, y, z, address and observation.
  grade_ = CriaGradeVariaveis(this, 6);
  grafico_ = new CGrafico3D(this);
  grafico_->setObjectName(QStringLiteral("1121"));
  grafico_->setAccessibleName(QStringLiteral("Gráfico de três variáveis"));
  grafico_->setFocusPolicy(Qt::StrongFocus);
  setasY_ = new ControleSetas(this, 1112, QStringLiteral("Variável y"), [this](int d) { MoveY(d); });
  setasX_ = new ControleSetas(this, 1113, QStringLiteral("Variável x"), [this](int d) { MoveX(d); });
  setasZ_ = new ControleSetas(this, 1114, QStringLiteral("Variável z"), [this](int d) { MoveZ(d); });
  resize(900, 640);
}

// Deleting the grid here also takes it out of this widget's children before QWidget's destructor
// runs.
CGraficoVariaveis::~CGraficoVariaveis() { delete grade_; }

CGraficoVariaveis* CGraficoVariaveis::Cria(CTarsolinDoc* doc, QWidget* parent) {
  // Returns null without a document or header; no window is created.
  if (!doc || !doc->GetCabecalho()) return nullptr;
  auto* janela = new CGraficoVariaveis(doc, parent);
  ServicosAplicacao::Servicos().AplicaLayoutPreview();
  janela->OnInitialUpdate();
  return janela;
}

void CGraficoVariaveis::OnInitialUpdate() {
  const EstiloGrafico& estilo = EstilosGraficos[kEstilo];
  grafico_->DefineRepinturaAutomatica(false);
  grafico_->DefineMarcasVisiveis(false);
  grafico_->AplicaEstilo(estilo);
  grafico_->DefineRepinturaAutomatica(true);

  const CabecalhoModelo& c = *doc_->GetCabecalho();
  // The count is clamped so that every per-variable vector below has exactly nv_ entries.
  nv_ = std::clamp(c.NumVariaveis(), 0, C::MaxVariaveis);
  for (int v = 0; v < nv_; ++v) {
    nomes_.push_back(c.NomeVariavel(v));
    habilitadas_.push_back(c.Habilitada(v));
    // Decimal places are clamped to the range 0 to 11.
    casas_.push_back(std::clamp(c.CasasDecimais(v), 0, 11));
  }
  // The records as they are now: the window keeps them until it closes.
  carregado_ = doc_->RegistrosCarregados() || doc_->CarregaRegistros();
  // When the records can't be loaded, linhas_ stays empty and the grid gets only its header row.
  if (carregado_) {
    const dado* dados = doc_->GetDados();
    const int n = doc_->NumDados();
    for (int r = 0; r < n; ++r) {
      if (!dados[r].Considerado()) continue;
      // Copies the first nv_ values of each considered record, with its address and complement, so
      // later changes to the records don't reach this window.
      linhas_.push_back({r, std::vector<double>(dados[r].valor, dados[r].valor + nv_), dados[r].Endereco(),
                         dados[r].Complemento()});
    }
  }
  x_ = 0;
  y_ = std::max(0, nv_ - 1);
  // x is the first variable, y the last and z the second. For example, with 5 variables the
  // choices are 0, 4 and 1; with one variable all three are 0.
  z_ = std::min(1, std::max(0, nv_ - 1));

  // One header row plus one row per snapshot row, with the widths given for the six columns.
  ConfiguraGradeVariaveis(*grade_, doc_, int(linhas_.size()) + 1, {40, 80, 80, 80, 160, 120});
  grade_->SetCellText(0, 4, QStringLiteral("Endereço"));
  grade_->SetCellText(0, 5, QStringLiteral("Observação"));
  if (!linhas_.empty()) Preenche(true);
  grade_->FitColumnsToContents();
  grade_->setFocus();
  resizeEvent(nullptr);
}

QString CGraficoVariaveis::Cabecalho(const char* eixo, int v) const {
  // An out-of-range choice gives an empty heading.
  if (v < 0 || v >= nv_) return QString();
  const QString formato = habilitadas_[std::size_t(v)] ? QStringLiteral("%1 = %2") : QStringLiteral("%1 = * %2");
  return formato.arg(QLatin1String(eixo), nomes_[std::size_t(v)]);
}

void CGraficoVariaveis::Preenche(bool comEstatisticas) {
  // With no variables, indexing the per-variable vectors by the choices would be invalid, so
  // nothing is filled.
  if (nv_ == 0) return;
  grafico_->DefineTituloEixo(0, nomes_[std::size_t(x_)]);
  grafico_->DefineTituloEixo(1, nomes_[std::size_t(y_)]);
  grafico_->DefineTituloEixo(2, nomes_[std::size_t(z_)]);
  grade_->SetCellText(0, 1, Cabecalho("x", x_));
  grade_->SetCellText(0, 2, Cabecalho("y", y_));
  grade_->SetCellText(0, 3, Cabecalho("z", z_));
  std::vector<double> soma(std::size_t(nv_), 0.0), minimo(std::size_t(nv_), 0.0), maximo(std::size_t(nv_), 0.0);
  for (std::size_t k = 0; k < linhas_.size(); ++k) {
    const Linha& l = linhas_[k];
    const int linha = int(k) + 1;
    grade_->SetCellText(linha, 0, plat::FormataC("%4d", {l.registro + 1}));
    const int vs[3] = {x_, y_, z_};
    for (int c = 0; c < 3; ++c)
      grade_->SetCellText(linha, c + 1, FormataNumero(l.valores[std::size_t(vs[c])], casas_[std::size_t(vs[c])]));
    grade_->SetCellText(linha, 4, l.endereco);
    grade_->SetCellText(linha, 5, l.complemento);
    for (int c = 0; c < 4; ++c) grade_->SetCellFormat(linha, c, kDireita);
    grade_->SetCellFormat(linha, 4, kEsquerda);
    grade_->SetCellFormat(linha, 5, kEsquerda);
    if (!comEstatisticas) continue;
    for (int v = 0; v < nv_; ++v) {
      const double x = l.valores[std::size_t(v)];
      // The first row seeds the minimum and maximum, so they don't start from 0. For example,
      // values 5, 3 and 8 give a minimum of 3, a maximum of 8 and a sum of 16.
      if (k == 0) minimo[std::size_t(v)] = maximo[std::size_t(v)] = x;
      minimo[std::size_t(v)] = std::min(minimo[std::size_t(v)], x);
      maximo[std::size_t(v)] = std::max(maximo[std::size_t(v)], x);
      soma[std::size_t(v)] += x;
    }
  }
  if (comEstatisticas) {
    lista_->clear();
    lista_->setColumnCount(4);
    lista_->setHeaderLabels({QStringLiteral("Variável"), QStringLiteral("Valor Médio"), QStringLiteral("Valor Mínimo"),
                             QStringLiteral("Valor Máximo")});
    lista_->header()->resizeSection(0, 100);
    for (int c = 1; c < 4; ++c) {
      lista_->header()->resizeSection(c, 95);
      lista_->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    // The mean is the sum over the number of snapshot rows, always shown with 4 decimals (16 over
    // 3 gives 5.3333); the minimum and maximum use the variable's own places.
    const double k = double(linhas_.size());
    for (int v = 0; v < nv_; ++v) {
      const QString nome = habilitadas_[std::size_t(v)] ? nomes_[std::size_t(v)] : QStringLiteral("* ") + nomes_[std::size_t(v)];
      auto* item = new QTreeWidgetItem(
          lista_, {nome, plat::FormataC("%15.4f", {soma[std::size_t(v)] / k}).trimmed(),
                   FormataNumero(minimo[std::size_t(v)], casas_[std::size_t(v)]),
                   FormataNumero(maximo[std::size_t(v)], casas_[std::size_t(v)])});
      for (int c = 1; c < 4; ++c) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
  }
  grade_->viewport()->update();
  PreencheGrafico();
}

void CGraficoVariaveis::PreencheGrafico() {
  grafico_->DefineRepinturaAutomatica(false);
  grafico_->LimpaPontos();
  const int32_t cor = EstilosGraficos[kEstilo].corPontos;
  // Each point is labelled with its 1-based record number.
  for (const Linha& l : linhas_)
    grafico_->AdicionaPonto(l.valores[std::size_t(x_)], l.valores[std::size_t(y_)], l.valores[std::size_t(z_)],
                            QString::number(l.registro + 1), cor);
  grafico_->DefineRepinturaAutomatica(true);
  grafico_->LimpaTitulo();
}

// Shared by all three controls, this clamps the choice to the range 0 to nv_ - 1 (this view has no
// Wy) and refills only when the choice changed. For example, with 3 variables a step up from 2
// stays at 2.
void CGraficoVariaveis::Move(int& indice, int passo) {
  if (nv_ == 0) return;
  const int antes = indice;
  indice = passo > 0 ? std::min(indice + 1, nv_ - 1) : std::max(indice - 1, 0);
  if (indice != antes) Preenche(false);
}

void CGraficoVariaveis::MoveX(int passo) { Move(x_, passo); }
void CGraficoVariaveis::MoveY(int passo) { Move(y_, passo); }
void CGraficoVariaveis::MoveZ(int passo) { Move(z_, passo); }

// The grid takes the left half at full height, the list the top right and the chart the bottom
// right; the y, x and z controls sit at the chart's top-left, bottom-right and bottom-left
// corners. For example, at 900 by 640 the grid is 449 by 638, the list 444 by 318, and the chart
// sits at (452, 322) and is 444 by 316.
void CGraficoVariaveis::resizeEvent(QResizeEvent* e) {
  if (e) QWidget::resizeEvent(e);
  const int w = width(), h = height();
  grade_->setGeometry(0, 0, w / 2 - 1, h - 2);
  const int gx = w / 2 + 2;
  lista_->setGeometry(gx, 0, w - gx - 4, h / 2 - 2);
  const int gy = h / 2 + 2;
  grafico_->setGeometry(gx, gy, w - gx - 4, (h - 2) - gy);
  setasY_->move(gx, gy);
  setasX_->move(w - setasX_->width() - 4, h - setasX_->height() - 2);
  setasZ_->move(gx, h - setasZ_->height() - 2);
  for (QWidget* s : {static_cast<QWidget*>(setasX_), static_cast<QWidget*>(setasY_), static_cast<QWidget*>(setasZ_)})
    s->raise();
}

// ------------------------------------------------------------ commands

bool CGraficoVariaveis::TemComando(int id) const {
  if (Encaminhados().Encaminha(id)) return EncaminhamentoModelo::Moldura(doc_) != nullptr;
  // The local commands are offered without any check on the model.
  return id == kClassificar || id == kNumerar || id == kCopiar;
}

bool CGraficoVariaveis::OnUpdateCmd(int id, EstadoComando& estado) {
  if (Encaminhados().Estado(doc_, id, estado)) return true;
  QWidget* foco = QApplication::focusWidget();
  switch (id) {
    case kNumerar:
      estado.habilitado = true;
      estado.marcado = numerar_;
      return true;
    case kCopiar:
      // Copying is disabled only while the focus is in the statistics list or inside it; with no
      // focus widget, it stays enabled.
      estado.habilitado = foco != lista_ && !lista_->isAncestorOf(foco);
      return true;
    case kClassificar:
      // Sorting is offered only when there are rows to sort.
      estado.habilitado = !linhas_.empty();
      return true;
    default:
      return false;
  }
}

bool CGraficoVariaveis::OnCmdMsg(int id) {
  if (!TemComando(id)) return false;
  if (Encaminhados().Executa(doc_, id)) return true;
  switch (id) {
    case kNumerar:
      numerar_ = !numerar_;
      grafico_->DefineMarcasVisiveis(numerar_);
      break;
    case kCopiar: Copia(); break;
    case kClassificar: Classifica(); break;
    default: break;
  }
  return true;
}

void CGraficoVariaveis::Classifica() {
  if (nv_ == 0) return;
  CClassificarVar dlg(&chave_, &descendente_, nomes_[std::size_t(x_)], nomes_[std::size_t(y_)], nullptr);
  if (plat::ExecutaDialogo(dlg) == QDialog::Rejected) return;
  // 1 and 2 the x and y columns by value; 3 the address and 4 the observation, as texts.
  const int coluna = chave_ <= 2 ? chave_ : chave_ + 1;
  const GridCompareFunc compara = chave_ <= 2 ? &ComparaCelulasValor : &CTableCtrl::CompareCellText;
  grade_->SortRowsByColumn(compara, coluna, descendente_ == 0);
  grade_->viewport()->update();
}

void CGraficoVariaveis::Copia() {
  // When the chart doesn't take the copy, the grid's selection is copied instead.
  if (!CopiaGraficoComFoco(grafico_)) grade_->OnEditCopy();
}
