/*
 * A dialog that edits the chart style table. On the left is a list of chart kinds; on the right
 * are a sample chart and the colour and check controls. Choosing a kind loads its EstilosGraficos
 * entry into the sample and the controls. Changing a colour or clicking a box writes the entry at
 * once and mirrors the change in the sample, so the table already holds the edits whether the
 * dialog ends with Aplicar or Cancelar. atual_ is the index that all these paths share.
 */
#include "CColorGrafico.h"

#include "CTChart.h"
#include "SeletorCor.h"

#include "EstiloGrafico.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Control ids of the six colour selectors, in the order of the label texts and of the colours set
// in SelecionouTipo; MudouCor switches on these same numbers.
constexpr int kSeletores[] = {1016, 1021, 1017, 1018, 1019, 1022};
// Check box ids in the order of textosMarcas: grey-tone printing, 3D, gradient on; MudouMarca
// switches on them.
constexpr int kMarcas[] = {1030, 1032, 1031};
// The sample's ten values: a fixed walk, the same every time.
constexpr double kAmostra[] = {42, 55, 49, 63, 71, 58, 66, 80, 74, 88};
}  // namespace

// One name per style slot; a name's position is its index into itens_ and EstilosGraficos.
const char* const CColorGrafico::NomesTipos[NumTipos] = {
    "Função Estimativa",       "Equação de Regressão",      "Variaveis - Direta",
    "Variaveis - Transformada", "Resíduos - Calculados",    "Resíduos - Observados",
    "Correlações Isoladas",    "Correlações Influência",    "Valores Observados x Calculados",
    "Distribuição de Frequencia", "Projeção - Valor total", "Projeção - Valor Unitário",
    "Variáveis"};

CColorGrafico::CColorGrafico(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("dlg509"));
  setWindowTitle(QStringLiteral("Personalizar Gráficos"));
  titulo_ = QStringLiteral("Título do Gráfico");

  tipos_ = new QTreeWidget(this);
  tipos_->setObjectName(QStringLiteral("1132"));
  tipos_->setAccessibleName(QStringLiteral("Gráficos"));
  tipos_->setHeaderHidden(true);
  tipos_->setRootIsDecorated(false);
  tipos_->setMinimumWidth(220);
  legenda_ = new QLabel(QStringLiteral("Gráfico de exemplo"), this);
  legenda_->setObjectName(QStringLiteral("1024"));
  legenda_->setAlignment(Qt::AlignCenter);
  legenda_->setFrameShape(QFrame::Box);
  legenda_->setLineWidth(1);
  amostra_ = new CTChart(this);
  amostra_->setObjectName(QStringLiteral("1120"));
  amostra_->setMinimumSize(320, 220);

  const char* const rotulos[] = {"Cor inicial", "Cor meio", "Cor final", "Pontos", "Linhas", "Título do Gráfico"};
  QLabel* etiquetas[6];
  for (int i = 0; i < 6; ++i) {
    seletores_[i] = new SeletorCor(this);
    seletores_[i]->setObjectName(QString::number(kSeletores[i]));
    seletores_[i]->setAccessibleName(QString::fromUtf8(rotulos[i]));
    etiquetas[i] = new QLabel(QString::fromUtf8(rotulos[i]), this);
    etiquetas[i]->setBuddy(seletores_[i]);
    // The id is copied into the lambda, so each selector reports its own control id to MudouCor.
    const int controle = kSeletores[i];
    connect(seletores_[i], &SeletorCor::corEscolhida, this, [this, controle](int32_t cor) { MudouCor(controle, cor); });
  }
  const char* const textosMarcas[] = {"Impressão tons de cinza", "3D", "Ativar"};
  for (int i = 0; i < 3; ++i) {
    marcas_[i] = new QCheckBox(QString::fromUtf8(textosMarcas[i]), this);
    marcas_[i]->setObjectName(QString::number(kMarcas[i]));
    const int controle = kMarcas[i];
    // Only the user's clicks write the table; showing a record sets the boxes silently.
    connect(marcas_[i], &QCheckBox::clicked, this, [this, controle](bool m) { MudouMarca(controle, m); });
  }

  auto* gradiente = new QGroupBox(QStringLiteral("Gradiente"), this);
  auto* gg = new QGridLayout(gradiente);
  // The start, middle and end selectors sit in the gradient box together with the gradient and
  // grey-tone boxes; the title, points, lines and 3D controls go in the grid beside it.
  for (int i = 0; i < 3; ++i) {
    gg->addWidget(etiquetas[i], i, 0);
    gg->addWidget(seletores_[i], i, 1);
  }
  gg->addWidget(marcas_[2], 3, 0, 1, 2);
  gg->addWidget(marcas_[0], 4, 0, 1, 2);
  auto* outros = new QGridLayout;
  outros->addWidget(etiquetas[5], 0, 0);
  outros->addWidget(seletores_[5], 0, 1);
  outros->addWidget(etiquetas[3], 1, 0);
  outros->addWidget(seletores_[3], 1, 1);
  outros->addWidget(etiquetas[4], 2, 0);
  outros->addWidget(seletores_[4], 2, 1);
  outros->addWidget(marcas_[1], 3, 0, 1, 2);

  auto* aplicar = new QPushButton(QStringLiteral("Aplicar"), this);
  aplicar->setObjectName(QStringLiteral("1"));
  aplicar->setDefault(true);
  auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  cancelar->setObjectName(QStringLiteral("2"));
  // Aplicar only accepts the dialog; each edit was written to the table when it was made.
  connect(aplicar, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

  auto* direita = new QVBoxLayout;
  direita->addWidget(legenda_);
  direita->addWidget(amostra_, 1);
  auto* controles = new QHBoxLayout;
  controles->addWidget(gradiente);
  controles->addLayout(outros);
  direita->addLayout(controles);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(aplicar);
  botoes->addWidget(cancelar);
  direita->addLayout(botoes);
  auto* l = new QHBoxLayout(this);
  l->addWidget(tipos_);
  l->addLayout(direita, 1);

  // Items are created in NomesTipos order, so itens_[k] pairs with EstilosGraficos[k].
  for (int k = 0; k < NumTipos; ++k) {
    itens_[k] = new QTreeWidgetItem(tipos_, QStringList{QString::fromUtf8(NomesTipos[k])});
  }
  connect(tipos_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { SelecionouTipo(item); });
  // atual_ starts at 0, so the handlers have a valid index before any selection reaches them.
  atual_ = 0;
  tipos_->setCurrentItem(itens_[0]);
}

void CColorGrafico::MontaTitulo() {
  // The title is cleared and rebuilt as one line each time, so repeated calls do not add lines;
  // its colour comes from the current entry, which lets a title colour change redraw through here.
  amostra_->LimpaTitulo();
  amostra_->AdicionaLinhaTitulo(titulo_);
  amostra_->DefineFonteTitulo(true, 8);
  amostra_->DefineCorTitulo(EstilosGraficos[atual_].corTitulo);
}

void CColorGrafico::SelecionouTipo(QTreeWidgetItem* item) {
  int k = -1;
  // Linear search over itens_; a null or unknown item leaves the dialog as it is.
  for (int i = 0; i < NumTipos; ++i)
    if (itens_[i] == item) k = i;
  if (k < 0) return;
  atual_ = k;
  const EstiloGrafico& r = EstilosGraficos[k];
  // Automatic repaint stays off while the sample is rebuilt; AplicaEstilo turns it back on, so the
  // series and the style reach the chart together.
  amostra_->DefineRepinturaAutomatica(false);
  amostra_->RemoveSeries();
  MontaTitulo();
  // After RemoveSeries this is series 0, the index MudouCor recolours.
  const int s = amostra_->AdicionaSerie(CTChart::SerieLinhaRapida);
  amostra_->DefineLarguraLinha(s, 2);
  amostra_->DefineCorSerie(s, r.corLinhas);
  for (int i = 0; i < 10; ++i) amostra_->AdicionaPonto(s, i, kAmostra[i]);
  // Applied after the points are added, so the repaint it turns on includes them.
  amostra_->AplicaEstilo(r);
  const int32_t cores[] = {r.corInicial, r.corMeio, r.corFinal, r.corPontos, r.corLinhas, r.corTitulo};
  // Same order as kSeletores and the labels: start, middle, end, points, lines, title.
  for (int i = 0; i < 6; ++i) seletores_[i]->DefineCor(cores[i]);
  marcas_[0]->setChecked(r.tonsCinza != 0);
  marcas_[1]->setChecked(r.tresD != 0);
  marcas_[2]->setChecked(r.gradiente != 0);
}

void CColorGrafico::MudouCor(int controle, int32_t cor) {
  // Writes the current entry first, then changes only the matching part of the sample.
  EstiloGrafico& r = EstilosGraficos[atual_];
  switch (controle) {
    case 1016: r.corInicial = cor; amostra_->DefineCorInicialGradiente(cor); break;
    case 1021: r.corMeio = cor; amostra_->DefineCorMeioGradiente(cor); break;
    case 1017: r.corFinal = cor; amostra_->DefineCorFinalGradiente(cor); break;
    case 1022: r.corTitulo = cor; MontaTitulo(); break;
    // The sample's one series shows the points colour too, until another control resets it.
    case 1018: r.corPontos = cor; amostra_->DefineCorSerie(0, cor); break;
    case 1019: r.corLinhas = cor; amostra_->DefineCorSerie(0, cor); break;
    default: break;
  }
}

void CColorGrafico::MudouMarca(int controle, bool marcado) {
  // Stored as 1 or 0, and SelecionouTipo reads any non-zero value as checked.
  EstiloGrafico& r = EstilosGraficos[atual_];
  switch (controle) {
    case 1032: r.tresD = marcado ? 1 : 0; amostra_->DefineTresD(marcado); break;
    case 1031: r.gradiente = marcado ? 1 : 0; amostra_->DefineGradienteVisivel(marcado); break;
    case 1030: r.tonsCinza = marcado ? 1 : 0; break;  // printing only: the sample stays as it is
    default: break;
  }
}
