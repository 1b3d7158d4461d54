/*
 * Builds the three-page wizard that fills a CabecalhosExportacao: the columns that become
 * variables, each variable's settings, and an optional password. Each page is refilled by its
 * Ativa whenever the wizard shows it, and writes its settings in validatePage or as its buttons
 * change. The names page sets the variable count and their defaults before the types page reads
 * them. Going back from the types page clears the variables through cleanupPage. The flags
 * mostrando_ and ativando_ are raised while a page is filled by the program, so the signals its
 * widgets emit then are not stored as settings.
 */
#include "dbmanager/CAssistenteExportacao.h"

#include "controls/LeituraCaixa.h"
#include "dbmanager/ExportacaoModelo.h"
#include "dbmanager/ModeloGrade.h"
#include "model/TextoNumero.h"
#include "platform/Mensagem.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace brenk {

namespace {

// Makes a child widget whose object name is the decimal id, e.g. 1111 gives "1111". It uses the
// (text, parent) constructor only when the type has one and the text is not null. The accessible
// name is the text without its '&' mnemonic marks, so "A&dicionar" becomes "Adicionar".
template <class W>
W* Cria(QWidget* pai, int id, const QString& texto = QString()) {
  W* w;
  if constexpr (std::is_constructible_v<W, QString, QWidget*>) w = texto.isNull() ? new W(pai) : new W(texto, pai);
  else w = new W(pai);
  w->setObjectName(QString::number(id));
  if (!texto.isEmpty()) w->setAccessibleName(QString(texto).remove(QLatin1Char('&')));
  return w;
}

// An information message with an empty title.
void Informa(const QString& texto) { plat::MessageBox(texto, QString(), plat::MB_ICONINFORMATION); }

}  // namespace

// ------------------------------------------------------------ CNomeVariaveis

CNomeVariaveis::CNomeVariaveis(CabecalhosExportacao& c, const ModeloGrade& grade, QWidget* parent)
    : QWizardPage(parent), c_(c), grade_(grade) {
  setObjectName(QStringLiteral("147"));
  setTitle(QStringLiteral("Variáveis do Modelo"));
  auto* g = new QGridLayout(this);
  g->addWidget(new QLabel(QStringLiteral("Variáveis - Banco de Dados"), this), 0, 0);
  // The grid's header row, one entry per column. It spans rows 1 to 3 beside the add and remove
  // buttons.
  colunas_ = Cria<QListWidget>(this, 1034);
  colunas_->setAccessibleName(QStringLiteral("Variáveis - Banco de Dados"));
  g->addWidget(colunas_, 1, 0, 3, 1);
  adicionar_ = Cria<QPushButton>(this, 1111, QStringLiteral("A&dicionar"));
  remover_ = Cria<QPushButton>(this, 1027, QStringLiteral("&Remover"));
  // Enabled for good once the chosen list first takes the focus (see eventFilter).
  remover_->setEnabled(false);
  auto* botoes = new QVBoxLayout;
  botoes->addStretch();
  botoes->addWidget(adicionar_);
  botoes->addWidget(remover_);
  botoes->addStretch();
  g->addLayout(botoes, 1, 1, 3, 1);
  contagem_ = Cria<QLabel>(this, 1044);
  g->addWidget(contagem_, 0, 2);
  variaveis_ = Cria<QListWidget>(this, 1004);
  variaveis_->setAccessibleName(QStringLiteral("Variáveis do modelo"));
  g->addWidget(variaveis_, 1, 2, 3, 1);
  g->addWidget(new QLabel(QStringLiteral("Endereço"), this), 4, 0);
  endereco_ = Cria<QComboBox>(this, 1015);
  endereco_->setAccessibleName(QStringLiteral("Endereço"));
  g->addWidget(endereco_, 5, 0);
  g->addWidget(new QLabel(QStringLiteral("Complemento"), this), 4, 2);
  complemento_ = Cria<QComboBox>(this, 1016);
  complemento_->setAccessibleName(QStringLiteral("Complemento"));
  g->addWidget(complemento_, 5, 2);
  MostraContagem();
  // Both lists report their focus here, and the column list also reports its keys.
  colunas_->installEventFilter(this);
  variaveis_->installEventFilter(this);
  connect(adicionar_, &QPushButton::clicked, this, [this] { Adiciona(false); });
  connect(colunas_, &QListWidget::itemDoubleClicked, this, [this] { Adiciona(true); });
  connect(remover_, &QPushButton::clicked, this, [this] {
    // With no current row there is nothing to remove. Otherwise the item is deleted and the count
    // label follows.
    const int i = variaveis_->currentRow();
    if (i < 0) return;
    delete variaveis_->takeItem(i);
    --total_;
    MostraContagem();
  });
}

// Focus on the column list arms the Adicionar button, and focus on the chosen list enables
// Remover. Return or Enter in the column list adds its current column and is consumed, so the key
// goes no further.
bool CNomeVariaveis::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusIn) {
    if (o == colunas_) colunasTiveramFoco_ = true;
    if (o == variaveis_) remover_->setEnabled(true);
  } else if (o == colunas_ && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      Adiciona(true);
      return true;
    }
  }
  return QWizardPage::eventFilter(o, e);
}

void CNomeVariaveis::MostraContagem() { contagem_->setText(QStringLiteral("Variáveis do modelo - %1").arg(total_)); }

// Refills the three column widgets from row 0 of the grid, and no dependent is kept. The chosen
// list is left as it was, so choices made before a Back survive.
void CNomeVariaveis::Ativa() {
  colunas_->clear();
  endereco_->clear();
  complemento_->clear();
  for (int c = 0; c < grade_.Colunas(); ++c) {
    const QString h = grade_.Celula(0, c);
    colunas_->addItem(h);
    endereco_->addItem(h);
    complemento_->addItem(h);
  }
  endereco_->setCurrentIndex(0);
  complemento_->setCurrentIndex(0);
  c_.SetDependente(-1);
}

// The maximum is checked before anything else, so a full list says so even with nothing selected.
// The button (semFoco false) adds only once the column list has had the focus. A double click or
// Enter adds directly. The column must be current and selected. Its grid index is kept in
// UserRole, e.g. column 3 is stored as 3.
void CNomeVariaveis::Adiciona(bool semFoco) {
  if (variaveis_->count() >= c_.MaxVariaveis()) {
    Informa(QStringLiteral("Número máximo de variáveis = %1 !").arg(c_.MaxVariaveis()));
    return;
  }
  if (!semFoco && !colunasTiveramFoco_) return;
  const int coluna = colunas_->currentRow();
  if (coluna < 0 || !colunas_->currentItem()->isSelected()) return;
  auto* item = new QListWidgetItem(colunas_->currentItem()->text(), variaveis_);
  item->setData(Qt::UserRole, coluna);
  colunas_->setFocus();
  ++total_;
  MostraContagem();
}

bool CNomeVariaveis::validatePage() {
  // Fewer than two chosen variables keeps the wizard on this page.
  if (variaveis_->count() < 2) {
    Informa(QStringLiteral("É necessário definir no mínimo duas variáveis."));
    return false;
  }
  c_.SetNumVariaveis(variaveis_->count());
  for (int i = 0; i < variaveis_->count(); ++i) {
    // Each variable starts with its name cut to 30 characters, relation 0 (Positivo), 2 decimals,
    // no description and type 4, the fourth button (Proxy) of the next page. Its column is the
    // stored grid index.
    c_.SetNome(i, variaveis_->item(i)->text().left(30));
    c_.SetRelacao(i, 0);
    c_.SetCasas(i, 2);
    c_.SetDescricao(i, QString());
    c_.SetTipo(i, 4);
    c_.SetColuna(i, variaveis_->item(i)->data(Qt::UserRole).toInt());
  }
  // An empty combo reads -1 and is stored as column 0.
  c_.SetColunaEndereco(qMax(0, endereco_->currentIndex()));
  c_.SetColunaComplemento(qMax(0, complemento_->currentIndex()));
  return true;
}

// ------------------------------------------------------------ CTipoVariaveis

CTipoVariaveis::CTipoVariaveis(CabecalhosExportacao& c, QWidget* parent) : QWizardPage(parent), c_(c) {
  setObjectName(QStringLiteral("284"));
  setTitle(QStringLiteral("Tipo de Variáveis"));
  auto* g = new QGridLayout(this);
  g->addWidget(new QLabel(QStringLiteral("Variáveis do Modelo"), this), 0, 0);
  lista_ = Cria<QListWidget>(this, 1004);
  lista_->setAccessibleName(QStringLiteral("Variáveis do Modelo"));
  g->addWidget(lista_, 1, 0, 4, 1);

  auto* tipos = new QGroupBox(QStringLiteral("Tipo de Dados "), this);
  auto* gt = new QGridLayout(tipos);
  // Button ids 1 to 5 are the type numbers stored in the headers; radio k has id k+1.
  grupoTipos_ = new QButtonGroup(this);
  const char* nomes[5] = {"Dicotômica", "Data", "Qualitativa", "Proxy", "Quantitativa"};
  for (int k = 0; k < 5; ++k) {
    tipos_[k] = Cria<QRadioButton>(tipos, 1035 + k, QString::fromUtf8(nomes[k]));
    grupoTipos_->addButton(tipos_[k], k + 1);
    gt->addWidget(tipos_[k], k, 0);
  }
  data_ = Cria<QDateEdit>(tipos, 1122);
  data_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  data_->setCalendarPopup(true);
  // Enabled only while the type is 2 (Data).
  data_->setEnabled(false);
  gt->addWidget(data_, 1, 1);
  g->addWidget(tipos, 1, 1);

  auto* cresc = new QGroupBox(QStringLiteral("Crescimento "), this);
  auto* gc = new QHBoxLayout(cresc);
  positivo_ = Cria<QRadioButton>(cresc, 1040, QStringLiteral("Positivo"));
  negativo_ = Cria<QRadioButton>(cresc, 1042, QStringLiteral("Negativo"));
  gc->addWidget(positivo_);
  gc->addWidget(negativo_);
  g->addWidget(cresc, 2, 1);

  auto* dep = new QGroupBox(this);
  auto* gd = new QGridLayout(dep);
  dependente_ = Cria<QCheckBox>(dep, 1045, QStringLiteral("Variável Dependente"));
  // Entry 0 is blank, so entry i stores area i-1, and the blank entry stores -1.
  area_ = Cria<QComboBox>(dep, 1015);
  area_->setAccessibleName(QStringLiteral("Variável de área"));
  unitario_ = Cria<QRadioButton>(dep, 1124, QStringLiteral("Unitário"));
  total_ = Cria<QRadioButton>(dep, 1125, QStringLiteral("Total"));
  gd->addWidget(dependente_, 0, 0, 1, 2);
  gd->addWidget(unitario_, 1, 0);
  gd->addWidget(total_, 1, 1);
  gd->addWidget(area_, 2, 0, 1, 2);
  g->addWidget(dep, 3, 1);

  auto* gn = new QGridLayout;
  gn->addWidget(new QLabel(QStringLiteral("Casas Decimais"), this), 0, 0);
  casas_ = Cria<QLineEdit>(this, 1030);
  casas_->setAccessibleName(QStringLiteral("Casas Decimais"));
  // One digit, 0 to 9; a longer paste is refused whole, never cut.
  LimitaCaixa(casas_, 1);
  // Its focus-out is caught in eventFilter to store or refuse the typed decimals.
  casas_->installEventFilter(this);
  gn->addWidget(casas_, 0, 1);
  gn->addWidget(new QLabel(QStringLiteral("Descrição"), this), 1, 0);
  descricao_ = Cria<QLineEdit>(this, 1029);
  descricao_->setAccessibleName(QStringLiteral("Descrição"));
  gn->addWidget(descricao_, 1, 1);
  g->addLayout(gn, 4, 1);

  connect(lista_, &QListWidget::currentRowChanged, this, [this] { Mostra(); });
  // The buttons answer to their state, not to the click: a toggle through the
  // keyboard or an assistive technology counts the same.
  connect(grupoTipos_, &QButtonGroup::idToggled, this, [this](int tipo, bool marcado) {
    const int i = Atual();
    // Unchecks and toggles made while the page is being filled are ignored.
    if (!marcado || mostrando_ || i < 0) return;
    c_.SetTipo(i, tipo);
    data_->setEnabled(tipo == 2);
    // Choosing Data stores the date shown right away, so the variable has a date even if it is
    // never edited.
    if (tipo == 2) c_.SetData(i, data_->date().toString(QStringLiteral("dd/MM/yyyy")));
  });
  connect(data_, &QDateEdit::dateChanged, this, [this](const QDate& d) {
    if (!mostrando_ && Atual() >= 0) c_.SetData(Atual(), d.toString(QStringLiteral("dd/MM/yyyy")));
  });
  connect(positivo_, &QRadioButton::toggled, this, [this](bool m) {
    if (m && !mostrando_ && Atual() >= 0) c_.SetRelacao(Atual(), 0);
  });
  connect(negativo_, &QRadioButton::toggled, this, [this](bool m) {
    if (m && !mostrando_ && Atual() >= 0) c_.SetRelacao(Atual(), 1);
  });
  connect(descricao_, &QLineEdit::editingFinished, this, [this] {
    // Stores only a text the user changed, not one set by Mostra.
    if (Atual() >= 0 && descricao_->isModified()) c_.SetDescricao(Atual(), descricao_->text());
  });
  connect(unitario_, &QRadioButton::toggled, this, [this](bool m) {
    if (m && !mostrando_) c_.SetUnitario(true);
  });
  connect(total_, &QRadioButton::toggled, this, [this](bool m) {
    if (m && !mostrando_) c_.SetUnitario(false);
  });
  connect(area_, &QComboBox::currentIndexChanged, this, [this](int i) {
    // The disabled combo, shown for a variable that is not the dependent, never stores an area.
    if (!mostrando_ && area_->isEnabled()) c_.SetArea(i - 1);
  });
  connect(dependente_, &QCheckBox::toggled, this, [this](bool m) {
    if (!mostrando_) MarcaDependente(m);
  });
}

int CTipoVariaveis::Atual() const { return lista_->currentRow(); }

bool CTipoVariaveis::GuardaCasas() {
  // Nothing to store counts as success. The modified flag is cleared after storing, so a second
  // call stores nothing again.
  if (Atual() < 0 || !casas_->isModified()) return true;
  int n = 0;
  if (!ConverteInteiro(casas_->text(), &n)) return false;
  c_.SetCasas(Atual(), n);
  casas_->setModified(false);
  return true;
}

bool CTipoVariaveis::eventFilter(QObject* o, QEvent* e) {
  // Leaving the box stores what it reads. A text that is no number is refused
  // once the event that moved the focus is done, so the message never comes
  // in the middle of a click, and Next in that same click says nothing more.
  // The focus leaving with the window (to a message box) reads nothing.
  if (o == casas_ && e->type() == QEvent::FocusOut && !recusaPendente_) {
    // Activation and popup reasons are the focus moving to another window or a popup, not the user
    // leaving the box.
    const Qt::FocusReason razao = static_cast<QFocusEvent*>(e)->reason();
    if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason && !GuardaCasas()) {
      recusaPendente_ = true;
      // The box is the context object, so the refusal is dropped if the box is gone.
      QTimer::singleShot(0, casas_, [this] {
        recusaPendente_ = false;
        if (casas_->isVisible()) RecusaCaixa(casas_);  // a page left by Back or Cancel keeps nothing
      });
    }
  }
  return QWizardPage::eventFilter(o, e);
}

void CTipoVariaveis::Ativa() {
  // Adding entries to the area combo emits currentIndexChanged; the flag keeps that from storing
  // an area.
  mostrando_ = true;
  lista_->clear();
  area_->clear();
  area_->addItem(QString());
  for (int i = 0; i < c_.NumVariaveis(); ++i) {
    lista_->addItem(c_.Nome(i));
    area_->addItem(c_.Nome(i));
  }
  mostrando_ = false;
  // The list was just cleared, so row 0 becomes current and triggers Mostra. The direct call still
  // shows the variable if no signal fires.
  lista_->setCurrentRow(0);
  Mostra();
}

void CTipoVariaveis::Mostra() {
  const int i = Atual();
  if (i < 0) return;
  mostrando_ = true;
  // An exclusive group will not leave all its buttons unchecked. Turning exclusivity off for a
  // moment clears every type.
  grupoTipos_->setExclusive(false);
  for (QRadioButton* r : tipos_) r->setChecked(false);
  grupoTipos_->setExclusive(true);
  casas_->setText(QString::number(c_.Casas(i)));
  casas_->setModified(false);
  // The dependent variable's type and direction are locked, and only it can edit unit or total and
  // the area.
  const bool dep = c_.Dependente() == i;
  positivo_->setEnabled(!dep);
  negativo_->setEnabled(!dep);
  for (QRadioButton* r : tipos_) r->setEnabled(!dep);
  dependente_->setChecked(dep);
  unitario_->setEnabled(dep);
  total_->setEnabled(dep);
  area_->setEnabled(dep);
  if (dep) {
    (c_.Unitario() ? unitario_ : total_)->setChecked(true);
    // The stored area -1 leaves the combo as it is; area k selects entry k+1.
    if (c_.Area() >= 0) area_->setCurrentIndex(c_.Area() + 1);
  }
  descricao_->setText(c_.Descricao(i));
  descricao_->setModified(false);
  const int tipo = c_.Tipo(i);
  if (tipo >= 1 && tipo <= 5) tipos_[tipo - 1]->setChecked(true);
  if (tipo == 2) {
    data_->setEnabled(true);
    QString t = c_.Data(i);
    // An empty date shows as 01/01/1997 and is written back, so the page and the headers agree.
    if (t.isEmpty()) {
      t = QStringLiteral("01/01/1997");
      c_.tarsolin->SetTexto(39400 + 11 * std::size_t(i), 11, t);
    }
    // The text is read as dd/MM/yyyy: "01/01/1997" gives year mid(6) = 1997, month mid(3,2) = 1
    // and day left(2) = 1.
    data_->setDate(QDate(t.mid(6).toInt(), t.mid(3, 2).toInt(), t.left(2).toInt()));
  } else if (tipo >= 1 && tipo <= 5) {
    data_->setEnabled(false);
  }
  (c_.Relacao(i) != 0 ? negativo_ : positivo_)->setChecked(true);
  mostrando_ = false;
}

// Checking makes the current variable the dependent and stores the combo's area. If Unitário is
// already checked it is written as the unit choice, and the button for the stored choice is then
// checked. Unchecking leaves no dependent.
void CTipoVariaveis::MarcaDependente(bool marcado) {
  unitario_->setEnabled(marcado);
  total_->setEnabled(marcado);
  area_->setEnabled(marcado);
  if (marcado) {
    c_.SetDependente(Atual());
    if (unitario_->isChecked()) c_.tarsolin->SetU8(41288, 1);
    (c_.tarsolin->U8(41288) ? unitario_ : total_)->setChecked(true);
    c_.SetArea(area_->currentIndex() - 1);
  } else {
    c_.SetDependente(-1);
  }
  positivo_->setEnabled(!marcado);
  negativo_->setEnabled(!marcado);
}

bool CTipoVariaveis::validatePage() {
  // A pending edit of the decimals or the description counts; decimals
  // refused as the focus left the box are said once, after this click.
  if (recusaPendente_) return false;
  if (!GuardaCasas()) {
    RecusaCaixa(casas_);
    return false;
  }
  // Runs the store in the editingFinished handler for a description the user changed but never
  // left.
  if (descricao_->isModified()) emit descricao_->editingFinished();
  // Next is refused until some variable is the dependent.
  if (c_.Dependente() < 0) {
    plat::MessageBox(QStringLiteral("É necessário definir a Variável Dependente"));
    lista_->setFocus();
    return false;
  }
  return true;
}

// Going back to the names page discards the variables; its Next defines them again.
void CTipoVariaveis::cleanupPage() { c_.LimpaVariaveis(); }

// ------------------------------------------------------------ CSenhaModelo

CSenhaModelo::CSenhaModelo(CabecalhosExportacao& c, QWidget* parent) : QWizardPage(parent), c_(c) {
  setObjectName(QStringLiteral("288"));
  setTitle(QStringLiteral("Informe a Senha para o Modelo"));
  auto* g = new QGridLayout(this);
  protegido_ = Cria<QCheckBox>(this, 1045, QStringLiteral("Modelo protegido por Senha"));
  g->addWidget(protegido_, 0, 0, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("Senha"), this), 1, 0);
  senha_ = Cria<QLineEdit>(this, 1029);
  senha_->setAccessibleName(QStringLiteral("Senha"));
  g->addWidget(senha_, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("» entre 6 e 12 caracteres"), this), 1, 2);
  g->addWidget(new QLabel(QStringLiteral("Redigite"), this), 2, 0);
  redigite_ = Cria<QLineEdit>(this, 1030);
  redigite_->setAccessibleName(QStringLiteral("Redigite"));
  g->addWidget(redigite_, 2, 1);
  g->addWidget(new QLabel(QStringLiteral("» redigite a mesma senha"), this), 2, 2);
  // Both boxes hide what is typed and take at most 12 characters.
  for (QLineEdit* e : {senha_, redigite_}) {
    e->setMaxLength(12);
    e->setEchoMode(QLineEdit::Password);
  }
  auto* opcoes = new QGroupBox(QStringLiteral("Opções"), this);
  auto* go = new QVBoxLayout(opcoes);
  leitura_ = Cria<QRadioButton>(opcoes, 1035, QStringLiteral("Somente Leitura"));
  completo_ = Cria<QRadioButton>(opcoes, 1036, QStringLiteral("Acesso completo"));
  go->addWidget(leitura_);
  go->addWidget(completo_);
  g->addWidget(opcoes, 3, 0, 1, 3);
  g->setRowStretch(4, 1);
  // The password and its options stay off until protection is checked.
  Habilita(false);
  connect(protegido_, &QCheckBox::toggled, this, [this](bool m) {
    // Setting the box in Ativa changes no setting.
    if (ativando_) return;
    Habilita(m);
    c_.SetProtegido(m);
    // Protecting starts in read-only mode (1) and moves the focus to the password.
    if (m) {
      leitura_->setChecked(true);
      c_.SetModoAcesso(1);
      senha_->setFocus();
    }
  });
  connect(leitura_, &QRadioButton::toggled, this, [this](bool m) {
    if (m && !ativando_) c_.SetModoAcesso(1);
  });
  connect(completo_, &QRadioButton::toggled, this, [this](bool m) {
    if (m && !ativando_) c_.SetModoAcesso(2);
  });
}

void CSenhaModelo::Habilita(bool sim) {
  for (QWidget* w : std::initializer_list<QWidget*>{senha_, redigite_, leitura_, completo_}) w->setEnabled(sim);
}

// Fills the page from the headers under ativando_, so the checks it sets are not written back.
// Without protection both boxes are emptied.
void CSenhaModelo::Ativa() {
  ativando_ = true;
  const bool p = c_.Protegido();
  protegido_->setChecked(p);
  Habilita(p);
  if (p) {
    (c_.ModoAcesso() == 1 ? leitura_ : completo_)->setChecked(true);
    senha_->setText(c_.Senha());
    redigite_->setText(c_.Senha());
  } else {
    senha_->clear();
    redigite_->clear();
  }
  ativando_ = false;
}

bool CSenhaModelo::validatePage() {
  // An unprotected model needs no password.
  if (!c_.Protegido()) return true;
  const QString s = senha_->text();
  // Shorter than 6 is refused; more than 12 cannot be typed.
  if (s.size() < 6) {
    plat::MessageBox(QStringLiteral("Senha inválida !"));
    return false;
  }
  if (s != redigite_->text()) {
    plat::MessageBox(QStringLiteral("Senha redigitada não confere !"));
    return false;
  }
  // The password is stored only after both checks pass.
  c_.SetDesbloqueado(true);
  c_.SetSenha(s);
  c_.MoveDependente();
  return true;
}

// ------------------------------------------------------------ the wizard

CAssistenteExportacao::CAssistenteExportacao(CabecalhosExportacao& c, const ModeloGrade& grade, QWidget* parent)
    : QWizard(parent) {
  setObjectName(QStringLiteral("dlgNovoModelo"));
  setWindowTitle(QStringLiteral("Novo Modelo"));
  setWizardStyle(QWizard::ClassicStyle);
  // The first page shows no Back button.
  setOption(QWizard::NoBackButtonOnStartPage);
  setButtonText(QWizard::BackButton, QStringLiteral("< &Voltar"));
  setButtonText(QWizard::NextButton, QStringLiteral("&Avançar >"));
  setButtonText(QWizard::FinishButton, QStringLiteral("Concluir"));
  setButtonText(QWizard::CancelButton, QStringLiteral("Cancelar"));
  nomes_ = new CNomeVariaveis(c, grade, this);
  tipos_ = new CTipoVariaveis(c, this);
  senha_ = new CSenhaModelo(c, this);
  addPage(nomes_);
  addPage(tipos_);
  addPage(senha_);
  // Each page is filled whenever it comes on show, going forward or back.
  connect(this, &QWizard::currentIdChanged, this, [this](int) {
    if (currentPage() == nomes_) nomes_->Ativa();
    else if (currentPage() == tipos_) tipos_->Ativa();
    else if (currentPage() == senha_) senha_->Ativa();
  });
  // Starting size of the dialog.
  resize(640, 460);
}

}  // namespace brenk
