/*
 * Moves the record's fixed-size text fields to and from QString, encoding them as Windows-1252
 * through the platform helpers. Texto and SetTexto reach the same fields by the number the grids
 * use.
 */
#include "dadoP.h"

#include "platform/Cp1252.h"

QString dadoP::Endereco() const { return plat::LeCp1252(endereco, sizeof endereco); }
void dadoP::SetEndereco(const QString& t) { plat::GravaCp1252(t, endereco, sizeof endereco); }
QString dadoP::Complemento() const { return plat::LeCp1252(complemento, sizeof complemento); }
void dadoP::SetComplemento(const QString& t) { plat::GravaCp1252(t, complemento, sizeof complemento); }
QString dadoP::Bairro() const { return plat::LeCp1252(bairro, sizeof bairro); }
void dadoP::SetBairro(const QString& t) { plat::GravaCp1252(t, bairro, sizeof bairro); }
QString dadoP::Cidade() const { return plat::LeCp1252(cidade, sizeof cidade); }
void dadoP::SetCidade(const QString& t) { plat::GravaCp1252(t, cidade, sizeof cidade); }
QString dadoP::Estado() const { return plat::LeCp1252(estado, sizeof estado); }
void dadoP::SetEstado(const QString& t) { plat::GravaCp1252(t, estado, sizeof estado); }

QString dadoP::Texto(int k) const {
  switch (k) {
    case 0: return Endereco();
    case 1: return Complemento();
    case 2: return Bairro();
    case 3: return Cidade();
    default: return Estado();
  }
}

void dadoP::SetTexto(int k, const QString& t) {
  switch (k) {
    // Each text is cut to its grid limit before it is stored. Each limit is one less than its
    // field's byte size (50 for 51, 30 for 31, 2 for 3).
    case 0: SetEndereco(t.left(LimiteTexto[0])); break;
    case 1: SetComplemento(t.left(LimiteTexto[1])); break;
    case 2: SetBairro(t.left(LimiteTexto[2])); break;
    case 3: SetCidade(t.left(LimiteTexto[3])); break;
    default: SetEstado(t.left(LimiteTexto[4])); break;
  }
}
