/*
 * Edits the catalogue of common variables: a list of names and, for the selected entry, its data
 * type, decimal places, tipologia and description. The constructor reads the catalogue from its
 * file into catalogo_ and sorts it, and Fechar writes it back whole. Typed places and description
 * stay in their boxes until focus leaves them or another entry is shown; GravaEdicoes then stores
 * them in the entry on display (mostrada_). The type buttons and the tipologia combo write
 * straight to the selected entry, and mostrando_ marks changes made by the code so their signals
 * neither write back nor re-show. CNomeVariavel asks the name of a new entry.
 */
#include "CVariaveisComuns.h"

#include "controls/LeituraCaixa.h"
#include "model/TextoNumero.h"

#include "ControlesAssistente.h"
#include "model/CTarsolinDoc.h"
#include "model/VariaveisComuns.h"
#include "platform/Dialogo.h"
#include "platform/Mensagem.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

using namespace assistente;

// ---------------------------------------------------------------- name

CNomeVariavel::CNomeVariavel(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("dlg527"));
  setWindowTitle(QStringLiteral("Nome da variável"));
  auto* raiz = new QVBoxLayout(this);
  auto* linha = new QHBoxLayout;
  linha->addWidget(new QLabel(QStringLiteral("Nome da Variável : "), this));
  edit_ = new QLineEdit(this);
  DefineId(edit_, 1056);
  edit_->setMaxLength(25);
  edit_->setMinimumWidth(200);
  linha->addWidget(edit_);
  raiz->addLayout(linha);
  auto* botoes = new QDialogButtonBox(this);
  QPushButton* ok = botoes->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("1"));
  ok->setDefault(true);
  botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("2"));
  connect(botoes, &QDialogButtonBox::accepted, this, &CNomeVariavel::accept);
  connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
  raiz->addWidget(botoes);
}

// nome_ is set only when OK is pressed, never on Cancel.
void CNomeVariavel::accept() {
  nome_ = edit_->text();
  QDialog::accept();
}

// ---------------------------------------------------------------- catalogue

namespace {
// Button i stands for type code i+1, so "Data" is code 2.
const char* const TiposDado[4] = {"Dicotômica", "Data", "Qualitativa", "Quantitativa"};
constexpr int IdsTipo[4] = {1095, 1096, 1097, 1098};
}  // namespace

CVariaveisComuns::CVariaveisComuns(const QString& caminho, QWidget* parent)
    : QDialog(parent), caminho_(caminho.isEmpty() ? CaminhoCatalogoUsuario() : caminho) {
  setObjectName(QStringLiteral("dlg551"));
  setWindowTitle(QStringLiteral("Tipo de Variáveis"));
  auto* g = new QGridLayout(this);
  g->addWidget(new QLabel(QStringLiteral("Variáveis "), this), 0, 0);
  lista_ = new QListWidget(this);
  DefineId(lista_, 1074);
  lista_->setMinimumWidth(200);
  g->addWidget(lista_, 1, 0, 4, 1);

  auto* grupo = new QGroupBox(QStringLiteral("Tipo de Dados "), this);
  auto* lg = new QVBoxLayout(grupo);
  for (int i = 0; i < 4; ++i) {
    tipo_[i] = new QRadioButton(QString::fromUtf8(TiposDado[i]), grupo);
    tipo_[i]->setAutoExclusive(false);  // a code outside 1-4 checks none
    DefineId(tipo_[i], IdsTipo[i]);
    lg->addWidget(tipo_[i]);
    // The buttons form an exclusive group by hand: a click checks only the clicked one and stores
    // code i+1 in the selected entry. With no selection, only the buttons change.
    connect(tipo_[i], &QRadioButton::clicked, this, [this, i] {
      for (int k = 0; k < 4; ++k) tipo_[k]->setChecked(k == i);
      const int sel = lista_->currentRow();
      if (sel >= 0 && std::size_t(sel) < catalogo_.size()) catalogo_[std::size_t(sel)].tipo = i + 1;
    });
  }
  g->addWidget(grupo, 1, 1);

  auto* linhaCasas = new QHBoxLayout;
  linhaCasas->addWidget(new QLabel(QStringLiteral("Casas decimais"), this));
  casas_ = new QLineEdit(this);
  DefineId(casas_, 1057);
  casas_->setMaxLength(2);
  casas_->setMaximumWidth(40);
  linhaCasas->addWidget(casas_);
  linhaCasas->addStretch();
  g->addLayout(linhaCasas, 2, 1);

  auto* colunaTipo = new QVBoxLayout;
  colunaTipo->addWidget(new QLabel(QStringLiteral("Tipologia"), this));
  imovel_ = new QComboBox(this);
  DefineId(imovel_, 1037);
  imovel_->addItems(TiposImovel());
  colunaTipo->addWidget(imovel_);
  g->addLayout(colunaTipo, 3, 1);

  g->addWidget(new QLabel(QStringLiteral("Descrição da variável"), this), 5, 0, 1, 2);
  descricao_ = new QPlainTextEdit(this);
  DefineId(descricao_, 1056);
  descricao_->setTabChangesFocus(true);
  descricao_->setMaximumHeight(90);
  LimitaTexto(descricao_, MaxDescricaoEditor);
  g->addWidget(descricao_, 6, 0, 1, 2);

  auto* botoes = new QHBoxLayout;
  auto* adicionar = new QPushButton(QStringLiteral("&Adicionar"), this);
  DefineId(adicionar, 1017);
  auto* remover = new QPushButton(QStringLiteral("&Remover"), this);
  DefineId(remover, 1016);
  auto* fechar = new QPushButton(QStringLiteral("&Fechar"), this);
  fechar->setObjectName(QStringLiteral("1"));
  botoes->addWidget(adicionar);
  botoes->addWidget(remover);
  botoes->addStretch();
  botoes->addWidget(fechar);
  g->addLayout(botoes, 7, 0, 1, 2);
  for (QPushButton* b : {adicionar, remover, fechar}) b->setAutoDefault(false);

  connect(adicionar, &QPushButton::clicked, this, &CVariaveisComuns::Adiciona);
  connect(remover, &QPushButton::clicked, this, &CVariaveisComuns::Remove);
  connect(fechar, &QPushButton::clicked, this, &CVariaveisComuns::accept);
  // Showing another row first saves pending edits to the old entry, because Mostra calls
  // GravaEdicoes. Rows changed by the code itself are skipped.
  connect(lista_, &QListWidget::currentRowChanged, this, [this](int i) {
    if (!mostrando_) Mostra(i);
  });
  // Combo index i is stored as tipologia code i+1. Index -1 (none) and changes made while Mostra
  // fills the panel are not stored.
  connect(imovel_, &QComboBox::currentIndexChanged, this, [this](int i) {
    const int sel = lista_->currentRow();
    if (!mostrando_ && i >= 0 && sel >= 0 && std::size_t(sel) < catalogo_.size())
      catalogo_[std::size_t(sel)].tipoImovel = i + 1;
  });
  // Edits in these two boxes are saved when they lose focus; see eventFilter.
  casas_->installEventFilter(this);
  descricao_->installEventFilter(this);

  LeVariaveisComuns(caminho_, catalogo_);  // a missing catalogue is an empty one
  // Entries that ComparaVar ranks equal keep their file order. From here on, list rows and
  // catalogue indices match one to one, and every handler relies on that.
  std::stable_sort(catalogo_.begin(), catalogo_.end(), [](const Var& a, const Var& b) { return ComparaVar(a, b) < 0; });
  // Keeps row signals from re-showing while the rows are added; row 0 is then shown explicitly.
  mostrando_ = true;
  for (const Var& v : catalogo_) lista_->addItem(v.Nome());
  mostrando_ = false;
  if (!catalogo_.empty()) {
    lista_->setCurrentRow(0);
    Mostra(0);
  }
  lista_->setFocus();
}

bool CVariaveisComuns::eventFilter(QObject* o, QEvent* e) {
  // The event is still passed on after the save.
  if (e->type() == QEvent::FocusOut && (o == casas_ || o == descricao_)) GravaEdicoes();
  return QDialog::eventFilter(o, e);
}

void CVariaveisComuns::GravaEdicoes() {
  // What was typed belongs to the entry it was typed for, whichever is selected now.
  if (mostrada_ < 0 || std::size_t(mostrada_) >= catalogo_.size()) return;
  Var& v = catalogo_[std::size_t(mostrada_)];
  // Only typing sets isModified, so text put in by Mostra is never saved back.
  if (casas_->isModified()) {
    int casas = 0;
    const bool numero = ConverteInteiro(casas_->text(), &casas);
    // The number formatting has pictures for 0 to 11 places only.
    if (numero) v.casasDecimais = CasasDecimaisValidas(casas);
    // The box is rewritten with the stored places in both cases, so rejected text is replaced by
    // the entry's current value.
    casas_->setText(QString::number(v.casasDecimais));
    casas_->setModified(false);
    if (!numero) {
      // The entry keeps its places; the box shows them again.
      AvisaNumeroInvalido();
      casas_->setFocus(Qt::OtherFocusReason);
      casas_->selectAll();
    }
  }
  if (descricao_->document()->isModified()) {
    // Text past MaxDescricaoEditor characters is dropped before it is stored.
    v.SetDescricao(descricao_->toPlainText().left(MaxDescricaoEditor));
    descricao_->document()->setModified(false);
  }
}

void CVariaveisComuns::Mostra(int i) {
  GravaEdicoes();
  mostrando_ = true;
  // Cleared first, so that no save can reach an entry while the boxes are refilled. It is set
  // again only for a valid row.
  mostrada_ = -1;
  for (QRadioButton* b : tipo_) b->setChecked(false);
  // An index out of range, such as -1 after the last entry is removed, clears the panel and leaves
  // no entry shown.
  if (i >= 0 && std::size_t(i) < catalogo_.size()) {
    const Var& v = catalogo_[std::size_t(i)];
    if (v.tipo >= 1 && v.tipo <= 4) tipo_[v.tipo - 1]->setChecked(true);
    imovel_->setCurrentIndex(v.tipoImovel - 1);  // -1 (none) for a type not yet chosen
    casas_->setText(QString::number(v.casasDecimais));
    descricao_->setPlainText(v.Descricao());
    mostrada_ = i;
  } else {
    imovel_->setCurrentIndex(-1);
    casas_->clear();
    descricao_->clear();
  }
  casas_->setModified(false);
  descricao_->document()->setModified(false);
  mostrando_ = false;
}

void CVariaveisComuns::Adiciona() {
  GravaEdicoes();
  CNomeVariavel dlg(this);
  if (plat::ExecutaDialogo(dlg) != QDialog::Accepted) return;
  Var v;
  // The entry is zeroed byte by byte before its fields are set. A new entry gets type 1
  // (Dicotômica), 2 places and tipologia 0, which Mostra shows as no combo selection.
  std::memset(&v, 0, sizeof v);
  v.SetNome(dlg.Nome());
  v.casasDecimais = 2;
  v.tipoImovel = 0;
  v.tipo = 1;
  // Appended without re-sorting, so the new entry is both the last catalogue index and the last
  // row.
  catalogo_.push_back(v);
  mostrando_ = true;
  lista_->addItem(dlg.Nome());
  lista_->setCurrentRow(lista_->count() - 1);
  mostrando_ = false;
  Mostra(lista_->count() - 1);
  tipo_[0]->setFocus();
}

void CVariaveisComuns::Remove() {
  // Nothing happens with an empty catalogue or with no current row.
  if (catalogo_.empty()) return;
  const int sel = lista_->currentRow();
  if (sel < 0) return;
  if (plat::MessageBox(QStringLiteral("Deseja excluir a variável selecionada ?"), QString(),
                       plat::MB_YESNO | plat::MB_ICONQUESTION) != plat::IDYES)
    return;
  // Pending edits are saved before the erase. mostrada_ is then reset, since after the erase its
  // index could name a different entry.
  GravaEdicoes();
  mostrada_ = -1;
  catalogo_.erase(catalogo_.begin() + sel);
  mostrando_ = true;
  delete lista_->takeItem(sel);
  // Picks the row that took the removed one's place, or else the new last row. Removing row 2 of 3
  // leaves rows 0-1, so min(2, 1) = 1. With the list empty it is -1, and Mostra clears the panel.
  const int proxima = std::min(sel, lista_->count() - 1);
  lista_->setCurrentRow(proxima);
  mostrando_ = false;
  Mostra(proxima);
}

void CVariaveisComuns::accept() {
  GravaEdicoes();
  // If the write fails, the dialog stays open and keeps catalogo_ with every edit.
  if (!GravaVariaveisComuns(caminho_, catalogo_)) {
    plat::MessageBox(QStringLiteral("Não foi possível gravar o catálogo de variáveis comuns\n%1 !")
                         .arg(QDir::toNativeSeparators(caminho_)),
                     QString(), plat::MB_ICONSTOP);
    return;
  }
  catalogo_.clear();
  QDialog::accept();
}
