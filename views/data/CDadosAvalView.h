#pragma once
// The page "Projeções" of the data window: one grid row per property to
// appraise (address, complement, district, town, state and every variable
// but the dependent one). Built like the data page, without exclusions,
// validation or weights.
#include "PaginaDados.h"

class CDadosAvalView : public PaginaDados {
  Q_OBJECT
public:
  static constexpr int MaxLinhas = 10000;

  CDadosAvalView(CTarsolinDoc* doc, CDadosFrame* frame, QWidget* parent);

  int NumDadosP() const { return registros_; }
  void OnInitialUpdate() override;
  bool ArmazenaGrade() override;

  int VariavelDaColuna(int col) const override { return col >= 7 && col < n_ + 6 ? col - 7 : -1; }
  int LimiteColuna(int col) const override;

private:
  int ColunaDaChave(int chave) override;

  int n_ = 0;
};
