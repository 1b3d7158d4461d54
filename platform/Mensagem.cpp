/*
 * Routes each message to one place: the handler set by DefineTratadorMensagem, else the widget box
 * when a QApplication runs, else standard error with the style's default answer. The handler, box
 * and default title live in function-local statics. GravadorMensagens swaps in a recording handler
 * for its lifetime and puts the previous one back when destroyed, so nested recorders must end in
 * reverse order.
 */
#include "platform/Mensagem.h"

#include "platform/TabelaTextos.h"

#include <QCoreApplication>
#include <cstdio>

namespace plat {

namespace {
// A function-local static exists before first use, so a static initialiser in another library can
// safely install its box or handler.
TratadorMensagem& Tratador() {
  static TratadorMensagem t;
  return t;
}
QString& Titulo() {
  static QString t = QStringLiteral("Tarsolin");
  return t;
}

TratadorMensagem& Caixa() {
  static TratadorMensagem c;
  return c;
}
}  // namespace

int MessageBox(const QString& texto, const QString& titulo, unsigned estilo) {
  // Deep copies: a text built from a module's static data must outlive the module.
  const QString t = titulo.isEmpty() ? Titulo() : titulo;
  Mensagem m{QString(texto.constData(), texto.size()), QString(t.constData(), t.size()), estilo};
  // An installed handler takes precedence over both the box and standard error.
  if (Tratador()) return Tratador()(m);
  // A box needs a GUI application and the widget half of the platform, which
  // puts its box in place when it is loaded.
  QCoreApplication* app = QCoreApplication::instance();
  if (Caixa() && app && app->inherits("QApplication")) return Caixa()(m);
  std::fprintf(stderr, "%s: %s\n", m.titulo.toLocal8Bit().constData(), m.texto.toLocal8Bit().constData());
  return RespostaPadrao(m.estilo);
}

int MessageBox(int idTexto, unsigned estilo) { return MessageBox(Texto(idTexto), QString(), estilo); }

void DefineTituloPadrao(const QString& titulo) { Titulo() = titulo; }
QString TituloPadrao() { return Titulo(); }

void DefineCaixaMensagem(TratadorMensagem caixa) { Caixa() = std::move(caixa); }

int RespostaPadrao(unsigned estilo) {
  // The low four bits pick the buttons. For example, MB_YESNO | MB_DEFBUTTON2 selects the second
  // button, so the answer is IDNO.
  const unsigned botoes = estilo & 0xF;
  const bool segundo = (estilo & MB_DEFBUTTON2) != 0;
  switch (botoes) {
    case MB_OKCANCEL: return segundo ? IDCANCEL : IDOK;
    case MB_YESNOCANCEL:
    case MB_YESNO: return segundo ? IDNO : IDYES;
    case MB_RETRYCANCEL: return segundo ? IDCANCEL : IDRETRY;
    default: return IDOK;
  }
}

TratadorMensagem DefineTratadorMensagem(TratadorMensagem tratador) {
  // The previous handler is returned so the caller can restore it, as the recorder's destructor
  // does.
  TratadorMensagem anterior = std::move(Tratador());
  Tratador() = std::move(tratador);
  return anterior;
}

GravadorMensagens::GravadorMensagens(int padrao) : padrao_(padrao) {
  anterior_ = DefineTratadorMensagem([this](const Mensagem& m) {
    mensagens_.push_back(m);
    // Queued replies are used first in, first out. Once they run out, each further message gets
    // padrao_.
    if (!respostas_.empty()) {
      const int r = respostas_.front();
      respostas_.erase(respostas_.begin());
      return r;
    }
    return padrao_;
  });
}

GravadorMensagens::~GravadorMensagens() { DefineTratadorMensagem(std::move(anterior_)); }

QStringList GravadorMensagens::Textos() const {
  QStringList l;
  for (const Mensagem& m : mensagens_) l << m.texto;
  return l;
}

}  // namespace plat
