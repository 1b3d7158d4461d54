#pragma once
// What the model window can open, registered by the windows and dialogs that
// provide it: the auxiliary windows of its commands, the dialogs of its
// commands and the properties sheets. The model window asks here; a command
// with nothing registered is not handled.
#include <QString>
#include <functional>
#include <type_traits>

class CTarsolinDoc;
class QWidget;
struct CabecalhoModelo;

class RegistroJanelas {
public:
  // How a kind of auxiliary window is made: from the document alone, or from
  // the document and the model window that opens it (a window that runs its
  // model commands on that frame keeps it as its current frame).
  class CriaJanela {
  public:
    using Funcao = std::function<QWidget*(CTarsolinDoc*, QWidget*)>;
    CriaJanela() = default;
    template <typename F>
      requires std::is_invocable_r_v<QWidget*, F&, CTarsolinDoc*, QWidget*>
    CriaJanela(F f) : f_(std::move(f)) {}
    template <typename F>
      requires(!std::is_invocable_r_v<QWidget*, F&, CTarsolinDoc*, QWidget*> &&
               std::is_invocable_r_v<QWidget*, F&, CTarsolinDoc*>)
    CriaJanela(F f) : f_([g = std::move(f)](CTarsolinDoc* doc, QWidget*) mutable -> QWidget* { return g(doc); }) {}
    explicit operator bool() const { return bool(f_); }
    QWidget* operator()(CTarsolinDoc* doc, QWidget* moldura) const { return f_(doc, moldura); }

  private:
    Funcao f_;
  };

  // A kind of auxiliary window: its slot and how to make it. An empty `cria`
  // removes the kind. Returns what was registered before (an empty `cria`
  // when nothing was).
  struct JanelaAuxiliar {
    int slot = 0;
    bool liberaRegistros = false;  // free the records before opening (data windows)
    int oferta = 0;                // 0 none, 1 light, 2 full save offer
    CriaJanela cria;
  };
  static JanelaAuxiliar RegistraJanelaAuxiliar(int comando, JanelaAuxiliar janela);
  // The kind registered for `comando` (an empty `cria` when none).
  static JanelaAuxiliar JanelaAuxiliarRegistrada(int comando);
  static bool TemJanelaAuxiliar(int comando);

  // The model window's own steps around a command's dialog, in their order:
  // locked check, calculation checks, save offer (0 none, 1 light, 2 full),
  // close the auxiliary windows, free the records.
  struct PassosDialogo {
    int comando;
    bool bloqueio;
    bool calculo;
    int oferta;
    bool fecha;
    bool libera;
  };
  // The steps of `comando`; null for a command that has no dialog.
  static const PassosDialogo* Passos(int comando);

  // The dialog of a model command (spatial correlation, dependent variable,
  // enable/disable, rename, outliers, catalogue, chart styles, page options,
  // calculator, results report); true when the user confirmed it. Only
  // commands with steps take one. An empty function removes it. Returns what
  // was registered before.
  using DialogoComando = std::function<bool(CTarsolinDoc& doc)>;
  static DialogoComando RegistraDialogo(int comando, DialogoComando dialogo);
  // The dialog registered for `comando` (empty when none): auxiliary windows
  // that run a model dialog themselves (page options) without the frame's steps.
  static DialogoComando DialogoRegistrado(int comando);

  // The properties sheet over a copy of the header, starting at the types page
  // after variables were included or derived; false when cancelled. Absent
  // until the wizard pages exist, and then the step is skipped.
  using FolhaPropriedades = std::function<bool(CTarsolinDoc& doc, CabecalhoModelo& copia)>;
  static void DefineFolhaPropriedades(FolhaPropriedades folha);
  static const FolhaPropriedades& Folha();
  // The properties sheet of 32862 over a copy of the header, starting at its
  // second page; false when cancelled. Absent until the wizard pages exist.
  static void DefineAssistentePropriedades(FolhaPropriedades folha);
  static const FolhaPropriedades& AssistentePropriedades();
};
