/*
 * Shows the document's dado records in a grid, one row each, and writes the grid back into them.
 * Column 0 holds the status ("*" for excluded, with its background marking validation rows),
 * column 1 the record number, 2 and 3 the address texts, and 4 onward one value per variable.
 * origem_ tracks which stored record each row began as, so added and deleted rows can carry the
 * weight matrix W along. ArmazenaGrade writes in place when the row count and values are
 * unchanged, and otherwise builds new records that replace the document's; ExportaPlanilha runs
 * the same writing into copies.
 */
#include "CDadosEditarView.h"
#include "ui/Comandos.h"

#include "AmostraValidacao.h"
#include "CClassificar.h"
#include "CDadosAdicionar.h"
#include "CDadosFrame.h"
#include "CDadosPesosView.h"
#include "CDadosValidar.h"
#include "ExportaPlanilha.h"

#include "model/CTarsolinDoc.h"
#include "model/CabecalhoModelo.h"
#include "model/TextoNumero.h"
#include "model/dado.h"
#include "platform/Dialogo.h"
#include "platform/Mensagem.h"
#include "platform/TabelaTextos.h"
#include "ui/ModeloCorrente.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <memory>

namespace {
using C = CabecalhoModelo;

// Number colour of considered and validation rows; excluded rows take the palette's disabled text
// colour below.
COLORREF CorTextoJanela() { return GridColour::Sys(GridColour::WindowText); }
COLORREF CorTextoCinza() { return GridColour::FromQt(QPalette().color(QPalette::Disabled, QPalette::WindowText)); }
}  // namespace

CDadosEditarView::CDadosEditarView(CTarsolinDoc* doc, CDadosFrame* frame, QWidget* parent)
    : PaginaDados(doc, frame, 1107, parent, MaxLinhas, true) {}

// ------------------------------------------------------------ fill and store

void CDadosEditarView::OnInitialUpdate() {
  if (!doc_ || !doc_->GetCabecalho()) return;
  const CabecalhoModelo& c = Cab();
  n_ = std::clamp(c.I32(C::OffNumVariaveis), 0, C::MaxVariaveis);
  // The grid has n_ + 4 columns: with 3 variables the values sit in columns 4 to 6 of 7.
  ComecaPreenchimento(std::clamp(c.I32(C::OffNumDados), 0, MaxLinhas), n_, n_ + 4, 230, true);
  grade_->SetCellText(0, 2, QStringLiteral("Endereço"));
  grade_->SetCellText(0, 3, QStringLiteral("Complemento"));
  // Widths are read as 32-bit fields 4 bytes apart, address first, then complement.
  grade_->SetWidthOfColumn(2, Pixels(c.I32(C::OffLargurasFixasDados)));
  grade_->SetWidthOfColumn(3, Pixels(c.I32(C::OffLargurasFixasDados + 4)));
  TitulosVariaveis(4, n_, C::OffLargurasVariavel);
  for (int r = 1; r <= registros_; ++r) grade_->SetCellText(r, 1, Numero(r));
  // Taken before the fill, while every row is still the record of the same index.
  IniciaOrigem();
  // A new model starts with one empty row.
  TerminaPreenchimento([this] { PreencheGrade(); });
  SelecionaCelula(1, 2);
}

void CDadosEditarView::PreencheGrade() {
  const dado* d = doc_->GetDados();
  if (!d) return;
  const int N = std::min(registros_, doc_->NumDados());
  for (int i = 0; i < N; ++i) {
    const dado& r = d[i];
    const int row = i + 1;
    // A validacao flag counts only on an excluded record; a considered one shows as plain
    // considered.
    MarcaLinha(row, r.excluido == 0, r.excluido != 0 && r.validacao != 0);
    grade_->SetCellText(row, 2, r.Endereco());
    grade_->SetCellText(row, 3, r.Complemento());
    for (int k = 0; k < 2; ++k) {
      const AtributoCelula& a = r.fixas[k];
      AplicaAtributos(row, 2 + k, a.corTexto, a.corFundo, a.negrito, a.italico, a.sublinhado);
    }
    for (int v = 0; v < n_; ++v) {
      MostraValor(row, 4 + v, i, r.valor[v]);
      grade_->SetCellFormat(row, 4 + v, DT_RIGHT);
      AplicaAtributos(row, 4 + v, r.corTexto[v], r.corFundo[v], r.negrito[v], r.italico[v], r.sublinhado[v]);
    }
  }
}

// Validation is not stored as text: an excluded row is told apart only by column 0's background
// being CorValidacao, which EhValidacao and GravaLinhas read back. An excluded plain row copies
// column 1's background into column 0 and greys its number.
void CDadosEditarView::MarcaLinha(int row, bool considerado, bool validacao) {
  if (considerado) {
    grade_->SetCellText(row, 0, QStringLiteral(" "));
    grade_->SetCellBackColour(row, 0, grade_->GetCellBackColour(row, 1));
    grade_->SetCellTextColour(row, 1, CorTextoJanela());
  } else {
    grade_->SetCellText(row, 0, QStringLiteral("*"));
    grade_->SetCellBackColour(row, 0, validacao ? CorValidacao : grade_->GetCellBackColour(row, 1));
    grade_->SetCellTextColour(row, 1, validacao ? CorTextoJanela() : CorTextoCinza());
  }
}

bool CDadosEditarView::EhValidacao(int row) {
  return grade_->GetCellText(row, 0) == QLatin1String("*") && grade_->GetCellBackColour(row, 0) == CorValidacao;
}

// Five rows, of which two are starred and one of those has the validation background, give
// considerados 3 and validacao 1.
void CDadosEditarView::GravaLinhas(CabecalhoModelo& c, dado* base, const std::vector<int>& registro) {
  int considerados = 0, validacao = 0;
  for (int r = 1; r <= registros_; ++r) {
    dado& d = base[registro[std::size_t(r)]];
    if (grade_->GetCellText(r, 0) == QLatin1String("*")) {
      d.excluido = 1;
      d.validacao = EhValidacao(r) ? 1 : 0;
      validacao += d.validacao;
    } else {
      d.excluido = 0;
      d.validacao = 0;
      ++considerados;
    }
    for (int k = 0; k < 2; ++k) {
      AtributoCelula& a = d.fixas[k];
      LeAtributos(r, 2 + k, a.corTexto, a.corFundo, a.negrito, a.italico, a.sublinhado);
    }
    // Cut to 50 characters, the limit LimiteColuna gives the text columns.
    d.SetEndereco(grade_->GetCellText(r, 2).left(50));
    d.SetComplemento(grade_->GetCellText(r, 3).left(50));
    // The values as read or typed, never as the cells show them cut.
    for (int v = 0; v < n_; ++v) {
      LeAtributos(r, 4 + v, d.corTexto[v], d.corFundo[v], d.negrito[v], d.italico[v], d.sublinhado[v]);
      d.valor[v] = Valor(registro[std::size_t(r)], v);
    }
  }
  c.SetI32(C::OffNumConsiderados, considerados);
  c.SetI32(C::OffNumValidacao, validacao);
}

// Three stored records, with row 2 deleted and one row added, leave origem_ {0, 2, -1}; W(1,2)
// then takes the old W(1,3), and the third row and column are zero.
NEWMAT::Matrix CDadosEditarView::WDasLinhas() {
  NEWMAT::Matrix W;
  const NEWMAT::Matrix& antigo = doc_->GetW();
  // Any mismatch between the old W, NOrigem_ and origem_ returns the empty matrix, which
  // ArmazenaGrade then ignores.
  if (antigo.Nrows() != NOrigem_ || antigo.Ncols() != NOrigem_ || NOrigem_ == 0 || int(origem_.size()) != registros_) return W;
  W.ReSize(registros_, registros_);
  for (int i = 0; i < registros_; ++i)
    for (int j = 0; j < registros_; ++j) {
      const int a = origem_[std::size_t(i)], b = origem_[std::size_t(j)];
      W(i + 1, j + 1) = a >= 0 && b >= 0 ? antigo(a + 1, b + 1) : 0.0;
    }
  return W;
}

void CDadosEditarView::IniciaOrigem() {
  NOrigem_ = registros_;
  origem_.resize(std::size_t(registros_));
  for (int k = 0; k < registros_; ++k) origem_[std::size_t(k)] = k;
}

bool CDadosEditarView::ArmazenaGrade() {
  if (!doc_ || !doc_->GetCabecalho()) return false;
  if (Bloqueado()) return false;
  Espera espera;
  CabecalhoModelo& c = Cab();
  if (!doc_->CarregaRegistros()) return false;
  std::vector<int> registro;
  if (!MapaLinhas(registro, true)) return false;
  std::vector<dado> novos;
  // A changed row count or edited values rebuild every record and clear the header's two
  // calculation flags; otherwise flags, texts and attributes are written over the document's own
  // records and those flags are kept.
  const bool refaz = c.I32(C::OffNumDados) != registros_ || valoresAlterados_;
  if (refaz) {
    novos.assign(std::size_t(registros_), dado{});
    valoresAlterados_ = true;
    c.SetI32(C::OffEstadoCalculo, 0);
    c.SetI32(C::OffEspacialCalculado, 0);
  }
  for (int v = 0; v < n_; ++v) GuardaLargura(C::OffLargurasVariavel + 4 * std::size_t(v), 4 + v);
  GuardaLargura(C::OffLargurasFixasDados, 2);
  GuardaLargura(C::OffLargurasFixasDados + 4, 3);
  GravaLinhas(c, refaz ? novos.data() : doc_->GetDados(), registro);
  if (refaz) {
    // W keeps pairing the records it pairs: without a weights page to hold
    // it, deleted records take their row and column along, added ones get zeros.
    if (!pesos_) {
      NEWMAT::Matrix W = WDasLinhas();
      // An empty or zero-sized result leaves the document's W as it was.
      if (W.Nrows() == registros_ && registros_ > 0) doc_->GetW() = W;
    }
    // The rebuilt records replace the document's, whose residuals no longer apply.
    c.SetI32(C::OffNumDados, registros_);
    doc_->SubstituiDados(std::move(novos));
  }
  // The stored records are now the document's, so the origins start over from them.
  IniciaOrigem();
  ModeloCorrente = doc_;
  // The three commands are posted only after a successful store; every failure above returns
  // before them.
  for (int id : {ID_ATUALIZA_RESULTADOS, ID_AJUSTA_LISTA,
  ID_ATUALIZA_PAINEL_DADOS}) CTarsolinDoc::Servicos().PostaComando(id);
  return true;
}

// ------------------------------------------------------------ bar

void CDadosEditarView::AtualizaBarra(int row, int col) {
  if (!MostraCelula(row, col)) return;
  CDadosBar* b = Barra();
  b->Considerado()->setChecked(grade_->GetCellText(row, 0) != QLatin1String("*"));
  b->Validacao()->setChecked(EhValidacao(row));
}

// ------------------------------------------------------------ rows

void CDadosEditarView::RegistrosAdicionados(int quantas) {
  // registros_ already counts the new rows, which get origin -1: with origem_ {0, 1, 2} and two
  // rows added, it becomes {0, 1, 2, -1, -1}.
  origem_.resize(std::size_t(registros_), -1);
  // An empty row is no edit until it is typed into (the weights page's neither).
  if (pesos_) pesos_->AdicionaLinhas(quantas);
}

void CDadosEditarView::RegistroExcluido(int k) {
  // k is the 1-based row; a row past origem_ leaves it unchanged.
  if (k - 1 < int(origem_.size())) origem_.erase(origem_.begin() + (k - 1));
  // The row and every record after it move: the records are rebuilt on saving.
  if (pesos_) pesos_->ExcluiLinha(k);
}

void CDadosEditarView::AlternaConsiderado(bool considerado) {
  if (RecusaBloqueado()) return;
  if (linha_ < 1 || linha_ > registros_) return;
  // Toggling considered always clears validation, in the grid and on the bar.
  MarcaLinha(linha_, considerado, false);
  if (CDadosBar* b = Barra()) {
    b->Considerado()->setChecked(considerado);
    b->Validacao()->setChecked(false);
  }
  MarcaEdicao(true);
  grade_->viewport()->update();
  grade_->setFocus();
}

int CDadosEditarView::ColunaDaChave(int chave) {
  // A key beyond the variables is the record number; the column sorted
  // becomes the current one.
  coluna_ = chave < 1 || chave > n_ + 3 ? 1 : chave;
  return coluna_;
}

// ------------------------------------------------------------ validation

void CDadosEditarView::MarcaValidacao(bool validacao) {
  if (RecusaBloqueado()) return;
  // Marking is refused with a message while the grid has fewer than two rows.
  if (registros_ <= 1) {
    plat::MessageBox(3015, plat::MB_ICONEXCLAMATION);
    return;
  }
  if (linha_ < 1 || linha_ > registros_) return;
  MarcaLinha(linha_, !validacao, validacao);
  if (CDadosBar* b = Barra()) {
    b->Considerado()->setChecked(!validacao);
    b->Validacao()->setChecked(validacao);
  }
  MarcaEdicao(true);
  if (pesos_) pesos_->DefineModificado(true);
  grade_->viewport()->update();
  grade_->setFocus();
}

int CDadosEditarView::SelecionaAmostra(int percentual) {
  if (RecusaBloqueado()) return 0;
  std::vector<bool> considerados(static_cast<std::size_t>(registros_));
  // Validation rows carry "*" too, so they are never drawn again.
  for (int r = 1; r <= registros_; ++r) considerados[std::size_t(r - 1)] = grade_->GetCellText(r, 0) != QLatin1String("*");
  const std::vector<int> linhas = SorteiaAmostra(considerados, percentual);
  // SorteiaAmostra returns 0-based indexes into considerados, while rows are 1-based.
  for (int i : linhas) MarcaLinha(i + 1, false, true);
  if (!linhas.empty()) {
    MarcaEdicao(true);
    grade_->viewport()->update();
    grade_->setFocus();
  }
  return int(linhas.size());
}

int CDadosEditarView::ReconsideraValidacao() {
  if (RecusaBloqueado()) return 0;
  int mudou = 0;
  for (int r = 1; r <= registros_; ++r) {
    // Plain excluded rows stay excluded; only validation rows become considered.
    if (!EhValidacao(r)) continue;
    MarcaLinha(r, true, false);
    ++mudou;
  }
  if (mudou > 0) {
    MarcaEdicao(true);
    grade_->viewport()->update();
    grade_->setFocus();
  }
  return mudou;
}

bool CDadosEditarView::ExportaPlanilha() {
  // The files describe the rows as the grid holds them: the grid is stored
  // first, into a copy of the model, so that edits the user may still decline
  // never reach the document.
  std::vector<int> registro;
  if (!MapaLinhas(registro, true)) return false;
  // Records are loaded only if they were not already loaded, and are released below only in that
  // case, leaving the document as it was.
  const bool carregados = doc_->RegistrosCarregados();
  if (!carregados && !doc_->CarregaRegistros()) {  // the stored W comes with the records
    plat::MessageBox(QStringLiteral("Acesso ao arquivo negado !"));
    return false;
  }
  // A copy of the header takes the counts GravaLinhas writes, leaving the document's header
  // untouched.
  auto cab = std::make_unique<CabecalhoModelo>(Cab());
  cab->SetI32(C::OffNumDados, registros_);
  std::vector<dado> dados(std::size_t(registros_), dado{});
  GravaLinhas(*cab, dados.data(), registro);
  // An open weights page supplies its own matrix; otherwise W is derived from the stored one and
  // may be empty.
  const NEWMAT::Matrix W = pesos_ ? pesos_->Matriz() : WDasLinhas();
  if (!carregados) doc_->LiberaRegistros();
  return ::ExportaPlanilha(doc_->GetPathName(), *grade_, [this](int row) { return EhValidacao(row); },
                           [this](int row, int col) { return TextoExato(row, col); }, *cab, dados.data(), W);
}

// ------------------------------------------------------------ commands

bool CDadosEditarView::TemComando(int id) const {
  switch (id) {
    case kBarraConsiderado: case kBarraValidacao:
    case ID_CONSIDERAR_REGISTRO: case ID_SELECIONAR_AMOSTRA: case ID_RECONSIDERAR_VALIDACAO:
    case ID_EXPORTAR:
      return true;
    default:
      return PaginaDados::TemComando(id);
  }
}

bool CDadosEditarView::OnUpdateCmd(int id, EstadoComando& estado) {
  switch (id) {
    case kBarraConsiderado: case kBarraValidacao:
    case ID_CONSIDERAR_REGISTRO: case ID_SELECIONAR_AMOSTRA: case ID_RECONSIDERAR_VALIDACAO:
      // ID_EXPORTAR is not listed, so its state comes from the base page.
      estado.habilitado = !Bloqueado();
      return true;
    default:
      return PaginaDados::OnUpdateCmd(id, estado);
  }
}

bool CDadosEditarView::OnCmdMsg(int id) {
  if (!doc_ || !doc_->GetCabecalho()) return false;
  CDadosBar* b = Barra();
  switch (id) {
    // A click has already flipped the box, so its new state is applied; without a bar, the row
    // becomes considered.
    case kBarraConsiderado: AlternaConsiderado(b ? b->Considerado()->isChecked() : true); return true;
    case ID_CONSIDERAR_REGISTRO:
      // The menu command flips the bar's box itself and then applies the result.
      if (b) b->Considerado()->setChecked(!b->Considerado()->isChecked());
      AlternaConsiderado(b ? b->Considerado()->isChecked() : true);
      return true;
    case kBarraValidacao: MarcaValidacao(b ? b->Validacao()->isChecked() : false); return true;
    case ID_SELECIONAR_AMOSTRA: {
      if (RecusaBloqueado()) return true;
      CDadosValidar dlg(this);
      // The dialog opens at 25 percent; a cancelled dialog leaves the grid unchanged.
      dlg.m_nPercentual = 25;
      if (plat::ExecutaDialogo(dlg) != QDialog::Accepted) return true;
      SelecionaAmostra(dlg.m_nPercentual);
      return true;
    }
    case ID_RECONSIDERAR_VALIDACAO: ReconsideraValidacao(); return true;
    case ID_EXPORTAR: ExportaPlanilha(); return true;
    default: return PaginaDados::OnCmdMsg(id);
  }
}
