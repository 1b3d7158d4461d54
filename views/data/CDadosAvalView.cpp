/*
 * Shows the document's dadoP records in a grid and writes the grid back into them. OnInitialUpdate
 * sizes the grid from the header's counts and titles and widens the five text columns 2 to 6. It
 * puts one value column per variable but the last from column 7 on, and fills the cells inside
 * TerminaPreenchimento. ArmazenaGrade recreates the records and copies texts, cell attributes,
 * exact values and column widths back through the row-to-record map, so a sorted grid still stores
 * each row into its own record.
 */
#include "CDadosAvalView.h"

#include "CClassificar.h"
#include "CDadosAdicionar.h"
#include "CDadosFrame.h"

#include "model/CTarsolinDoc.h"
#include "model/CabecalhoModelo.h"
#include "model/TextoNumero.h"
#include "model/dadoP.h"
#include "platform/Dialogo.h"
#include "platform/Mensagem.h"
#include "platform/TabelaTextos.h"
#include "ui/ModeloCorrente.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {
using C = CabecalhoModelo;

// Columns 2 to 6: the record's text fields.
const char* const kTitulosFixas[5] = {"Endereço", "Complemento", "Bairro", "Municipio", "UF"};
}  // namespace

CDadosAvalView::CDadosAvalView(CTarsolinDoc* doc, CDadosFrame* frame, QWidget* parent)
    : PaginaDados(doc, frame, 1108, parent, MaxLinhas, false) {}

// Text columns 2 to 6 take their limit from dadoP::LimiteTexto (column 4 uses entry 2), value
// columns from 7 on allow 18 characters, and columns 0 and 1 allow 50.
int CDadosAvalView::LimiteColuna(int col) const {
  if (col >= 2 && col <= 6) return dadoP::LimiteTexto[col - 2];
  return col >= 7 ? 18 : 50;
}

void CDadosAvalView::OnInitialUpdate() {
  if (!doc_ || !doc_->GetCabecalho()) return;
  const CabecalhoModelo& c = Cab();
  n_ = std::clamp(c.I32(C::OffNumVariaveis), 0, C::MaxVariaveis);
  // With no variables the count stays 0 instead of -1; with n_ = 4 there are 3 value columns, 7 to
  // 9, in a grid of 10 columns.
  const int valores = std::max(0, n_ - 1);
  ComecaPreenchimento(std::clamp(c.I32(C::OffNumDadosP), 0, MaxLinhas), valores, valores + 7, 220, false);
  for (int k = 0; k < 5; ++k) {
    grade_->SetCellText(0, 2 + k, QString::fromUtf8(kTitulosFixas[k]));
    grade_->SetWidthOfColumn(2 + k, Pixels(c.I32(C::OffLargurasFixasAvaliacao + 4 * std::size_t(k))));
  }
  TitulosVariaveis(7, valores, C::OffLargurasAvaliacao);
  for (int r = 1; r <= registros_; ++r) NumeraLinha(r);
  TerminaPreenchimento([&] {
    const dadoP* d = doc_->GetDadosP();
    // Rows past the document's record count are left as the fill made them.
    for (int i = 0; i < std::min(registros_, doc_->NumDadosP()); ++i) {
      const int row = i + 1;
      for (int k = 0; k < 5; ++k) {
        grade_->SetCellText(row, 2 + k, d[i].Texto(k));
        const AtributoCelula& a = d[i].fixas[k];
        AplicaAtributos(row, 2 + k, a.corTexto, a.corFundo, a.negrito, a.italico, a.sublinhado);
      }
      for (int v = 0; v < valores; ++v) {
        MostraValor(row, 7 + v, i, d[i].valor[v]);
        grade_->SetCellFormat(row, 7 + v, DT_RIGHT);
        AplicaAtributos(row, 7 + v, d[i].corTexto[v], d[i].corFundo[v], d[i].negrito[v], d[i].italico[v],
               d[i].sublinhado[v]);
      }
    }
  });
  linha_ = 1;
  coluna_ = 2;
}

bool CDadosAvalView::ArmazenaGrade() {
  if (!doc_ || !doc_->GetCabecalho() || Bloqueado()) return false;
  Espera espera;
  if (!doc_->CarregaRegistros()) return false;
  std::vector<int> registro;
  if (!MapaLinhas(registro, false)) return false;
  const int valores = std::max(0, n_ - 1);
  // Every store starts from zeroed records and writes every value whole.
  if (!doc_->RecriaDadosP(registros_)) return false;
  dadoP* novos = doc_->GetDadosP();
  for (int k = 0; k < 5; ++k) GuardaLargura(C::OffLargurasFixasAvaliacao + 4 * std::size_t(k), 2 + k);
  for (int v = 0; v < valores; ++v) GuardaLargura(C::OffLargurasAvaliacao + 4 * std::size_t(v), 7 + v);
  for (int r = 1; r <= registros_; ++r) {
    // registro maps a grid row to its record index, so each row is written into the slot of its
    // record whatever the sort order.
    dadoP& d = novos[registro[std::size_t(r)]];
    for (int k = 0; k < 5; ++k) {
      d.SetTexto(k, grade_->GetCellText(r, 2 + k));
      AtributoCelula& a = d.fixas[k];
      LeAtributos(r, 2 + k, a.corTexto, a.corFundo, a.negrito, a.italico, a.sublinhado);
    }
    for (int v = 0; v < valores; ++v) {
      LeAtributos(r, 7 + v, d.corTexto[v], d.corFundo[v], d.negrito[v], d.italico[v], d.sublinhado[v]);
      d.valor[v] = Valor(registro[std::size_t(r)], v);
    }
  }
  ModeloCorrente = doc_;
  return true;
}

int CDadosAvalView::ColunaDaChave(int chave) {
  // Keys 1 to 3 keep their own column and key 4 onward jumps past the text columns 4 to 6: key 4
  // gives column 7, key 5 column 8, and keys below 1 give column 1. With 10 columns, key 7 gives
  // 10 and so -1.
  int coluna = chave <= 3 ? chave : 7 + (chave - 4);
  if (chave < 1) coluna = 1;
  // The dependent variable is not shown here: its key leaves the order as it is.
  return coluna < grade_->GetColumnCount() ? coluna : -1;
}
