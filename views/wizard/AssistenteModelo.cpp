/*
 * Builds the model wizards over a CabecalhoModelo and registers them with RegistroJanelas. The
 * new-model wizard shows the model, variable-names, types and password pages and opens on the
 * first. The properties sheet leaves out the names page and opens on the types page; it has a
 * title, the default header and the watermark only in its wizard form. Every page is given the
 * address of the same header. Registration also binds ID_TIPOLOGIAS to the common-variables
 * catalogue dialog.
 */
#include "AssistenteModelo.h"
#include "ui/Comandos.h"

#include "CNomeVariaveis.h"
#include "CNovoModelo.h"
#include "CSenhaModelo.h"
#include "CTipoVariaveis.h"
#include "CVariaveisComuns.h"

#include "ui/RegistroJanelas.h"
#include "ui/ServicosAplicacao.h"
#include "model/CabecalhoModelo.h"
#include "platform/Dialogo.h"

namespace {
// In the properties sheet there is no names page, so its pages are model 0, types 1 and password
// 2.
constexpr int PaginaTipos = 1;

QWidget* JanelaPrincipal() { return ServicosAplicacao::Servicos().JanelaPrincipal(); }
}  // namespace

namespace {
// The pages over `cab`, in their order; the variables page only with a catalogue (the new model).
void AdicionaPaginas(CWizard& folha, CabecalhoModelo& cab, const std::vector<Var>* catalogo) {
  auto* novo = new CNovoModelo;
  novo->DefineCabecalho(&cab);
  folha.AddPage(novo);
  if (catalogo) {
    auto* nomes = new CNomeVariaveis;
    nomes->DefineCabecalho(&cab);
    nomes->DefineCatalogo(catalogo);
    folha.AddPage(nomes);
  }
  auto* tipos = new CTipoVariaveis;
  tipos->DefineCabecalho(&cab);
  folha.AddPage(tipos);
  auto* senha = new CSenhaModelo;
  senha->DefineCabecalho(&cab);
  folha.AddPage(senha);
}
}  // namespace

// The names page is given the catalogue's address and uses it while DoModal runs; the result is
// true only when the wizard ends Accepted.
bool ExecutaAssistenteNovoModelo(CabecalhoModelo& cab, const std::vector<Var>& catalogo, QWidget* parent) {
  CWizard folha(QStringLiteral("Novo Modelo"), parent, 0);
  AdicionaPaginas(folha, cab, &catalogo);
  return folha.DoModal() == QDialog::Accepted;
}

// `assistente` picks the wizard form (title, default header and watermark) over the plain sheet
// with no title; both forms open on the types page.
bool ExecutaFolhaPropriedades(CabecalhoModelo& copia, QWidget* parent, bool assistente) {
  CWizard folha(assistente ? QStringLiteral("Propriedades do Modelo") : QString(), parent, PaginaTipos,
                assistente ? CWizard::CabecalhoPadrao : 0, assistente ? CWizard::MarcaDaguaPadrao : 0);
  AdicionaPaginas(folha, copia, nullptr);
  return folha.DoModal() == QDialog::Accepted;
}

// Each lambda ignores the document and parents its dialog to the main window, looked up at every
// call.
void RegistraAssistenteModelo() {
  RegistroJanelas::DefineAssistentePropriedades(
      [](CTarsolinDoc&, CabecalhoModelo& copia) { return ExecutaFolhaPropriedades(copia, JanelaPrincipal(), true); });
  RegistroJanelas::DefineFolhaPropriedades(
      [](CTarsolinDoc&, CabecalhoModelo& copia) { return ExecutaFolhaPropriedades(copia, JanelaPrincipal(), false); });
  RegistroJanelas::RegistraDialogo(ID_TIPOLOGIAS, [](CTarsolinDoc&) {
    // An empty path makes the dialog work on the user's catalogue file.
    CVariaveisComuns dlg(QString(), JanelaPrincipal());
    return plat::ExecutaDialogo(dlg) == QDialog::Accepted;
  });
}
