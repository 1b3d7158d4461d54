// The library through the binder and the dialog scripts: each ordinal opens its
// dialog on a model file, and what the user does there reaches the file.
#include "ModeloTeste.h"
#include "model/CTarsolinDoc.h"
#include "model/Var.h"
#include "model/pesoW.h"
#include "platform/ArquivoSeguro.h"
#include "platform/Dialogo.h"
#include "platform/Mensagem.h"
#include "platform/Modulo.h"
#include "platform/TabelaTextos.h"
#include "tests/support/OutraInstancia.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QFocusEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <tuple>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Header length in bytes. Data records start right after it: the out-of-memory test writes exactly
// Cab header bytes and puts the records behind them.
constexpr long long Cab = 583248;

// Reads a 4-byte integer at a byte offset through memcpy, so the offset need not be aligned.
// Nothing checks bounds: the caller must know that off + 4 fits inside the buffer.
int32_t I32(const QByteArray& b, long long off) {
  int32_t v;
  std::memcpy(&v, b.constData() + off, 4);
  return v;
}
// Reads an 8-byte double the same way as I32, with the same requirement that off + 8 lies inside
// the buffer.
double F64(const QByteArray& b, long long off) {
  double v;
  std::memcpy(&v, b.constData() + off, 8);
  return v;
}
// Variable names are 31-byte fields starting at 1120, and each is read up to its first NUL as
// Latin-1. For example, v = 2 starts at 1120 + 62 = 1182. A slot that holds only zeros reads as an
// empty string.
QString Nome(const QByteArray& b, int v) { return QString::fromLatin1(b.constData() + 1120 + 31 * v); }
// Record i starts Cab + 2512·i bytes in. For example, i = 2 gives 583248 + 5024 = 588272.
long long Dado(int i) { return Cab + 2512LL * i; }
// Appraisal records follow the data records and are 1728 bytes each. The data record count is read
// from the buffer itself, so after an apply that removes records they are found at their new
// place. For example, with 3 records, j = 1 gives 583248 + 7536 + 1728 = 592512.
long long Avaliando(const QByteArray& b, int j) { return Cab + 2512LL * I32(b, 65576) + 1728LL * j; }

// Fetches a control by its id as a list. The result is null when the control is not a QListWidget.
QListWidget* Lista(QDialog& d, int id) { return qobject_cast<QListWidget*>(plat::Controle(d, id)); }

// Each test gets a fresh temporary directory with one model path, and dialogs run in script mode.
// Tests write the model with Grava, call an export with Chama, and then read the file back byte by
// byte.
class Palvedo : public ::testing::Test {
protected:
  // Scripts left over from an earlier test are cleared first. Script mode makes each dialog run
  // the lambda registered for it instead of waiting for a user.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    caminho_ = dir_.filePath(QStringLiteral("modelo.tsn"));
    plat::LimpaRoteiros();
    plat::DefineModoRoteiro(true);
  }
  void TearDown() override {
    plat::LimpaRoteiros();
    plat::DefineModoRoteiro(false);
    // -1 is passed here so that a simulated write failure set inside one test does not carry over
    // to the next.
    plat::SimulaFalhaGravacao(-1);
  }

  // Keeps the SHA-256 of what was just written, so Inalterado can tell afterwards whether the
  // export wrote anything.
  void Grava(ModeloTeste& m) {
    ASSERT_TRUE(m.Grava(caminho_));
    sha_ = Sha256(caminho_);
  }
  // Calls the export through the binder, as the model window does.
  int Chama(int ordinal, QString caminho = QString()) {
    // A null path means the fixture's own model file. An empty but non-null string would be passed
    // through as it is.
    if (caminho.isNull()) caminho = caminho_;
    int resultado = -1;
    const QByteArray nome = QFile::encodeName(caminho);
    // The binder resolves the ordinal and hands over the export's address, which is called as
    // int(const char*). If the export is never reached, resultado stays -1 and the state check
    // below reports the binder's last error.
    const plat::EstadoModulo estado = plat::ChamaModulo(QStringLiteral("Palvedo.so"), ordinal, [&](void* f) {
      resultado = reinterpret_cast<int (*)(const char*)>(f)(nome.constData());
    });
    EXPECT_EQ(estado, plat::EstadoModulo::Chamado) << plat::UltimoErroModulo().toStdString();
    return resultado;
  }
  // Compares against sha_, which is set by Grava or reassigned by a test after it changes the file
  // on purpose.
  bool Inalterado() const { return Sha256(caminho_) == sha_; }
  QByteArray Arquivo() const { return LeArquivo(caminho_); }
  // Every apply voids the results.
  void ConfereResultadosAnulados(const QByteArray& b) {
    // Both of these result fields must read zero after any apply that was accepted.
    EXPECT_EQ(I32(b, 41560), 0);
    EXPECT_EQ(I32(b, 408704), 0);
  }

  QTemporaryDir dir_;
  QString caminho_;
  QByteArray sha_;
};

// --------------------------------------------------------------- the exports

TEST_F(Palvedo, OrdinaisForaDaTabelaNaoResolvem) {
  // Only ordinals 1 to 4 are exported. 0, 5 and -1 must be refused by the binder, and the empty
  // lambda must never be invoked.
  for (int ordinal : {0, 5, -1})
    EXPECT_EQ(plat::ChamaModulo(QStringLiteral("Palvedo.so"), ordinal, [](void*) {}),
              plat::EstadoModulo::SemOrdinal)
        << ordinal;
}

TEST_F(Palvedo, CadaOrdinalAbreSeuDialogoEFecharNaoMudaNada) {
  // perguntaCancelar marks the dialogs whose Close asks "Deseja Cancelar ?" before going away.
  struct Caso {
    int ordinal;
    const char* dialogo;
    const char* titulo;
    bool perguntaCancelar;
  } casos[] = {
      {1, "dlg130", "Excluir Variáveis", true},
      {2, "dlg131", "Incluir Variáveis", true},
      {3, "dlg148", "Operar dados ", false},
      {4, "dlg146", "Operar Variáveis", false},
  };
  // The arguments are five variables, three data records and two appraisal records. The final true
  // gives the model stored weights, as the record-removal test shows with its 20 elements.
  ModeloTeste m = ModeloTeste::Cria(5, 3, 2, true);
  Grava(m);
  for (const Caso& k : casos) {
    // IDYES answers every message that has no queued reply. The one queued IDNO answers only the
    // first question.
    plat::GravadorMensagens mensagens(plat::IDYES);
    if (k.perguntaCancelar) mensagens.Responde(plat::IDNO);  // first No: the dialog stays
    bool aberto = false;
    plat::RoteiroPara(QString::fromLatin1(k.dialogo), [&](QDialog& d) {
      aberto = true;
      EXPECT_EQ(d.windowTitle(), QString::fromUtf8(k.titulo));
      // OK and Close are image buttons in the exclude and operate-on-records dialogs.
      const bool imagem = k.ordinal == 1 || k.ordinal == 3;
      for (int id : {1, 2})
        EXPECT_EQ(QString::fromLatin1(plat::Controle(d, id)->metaObject()->className()) == "CHoverButton", imagem)
            << k.dialogo << " " << id;
      // With a question, the first Close gets No and the dialog must still be visible. The second
      // Close gets the default Yes and the dialog goes away.
      plat::Pressiona(d, 2);
      if (k.perguntaCancelar) {
        EXPECT_TRUE(d.isVisible()) << k.dialogo;
        plat::Pressiona(d, 2);
      }
    });
    // Closing without applying makes the export return 0.
    EXPECT_EQ(Chama(k.ordinal), 0) << k.dialogo;
    EXPECT_TRUE(aberto) << k.dialogo;
    // Two cancel questions are expected when the dialog asks, and no message at all when it does
    // not.
    const QStringList esperado = k.perguntaCancelar
                                     ? QStringList{QStringLiteral("Deseja Cancelar ?"), QStringLiteral("Deseja Cancelar ?")}
                                     : QStringList{};
    EXPECT_EQ(mensagens.Textos(), esperado) << k.dialogo;
    EXPECT_TRUE(Inalterado()) << k.dialogo;
  }
}

TEST_F(Palvedo, CabecalhoIlegivelRecusadoAntesDoDialogo) {
  QFile curto(caminho_);
  ASSERT_TRUE(curto.open(QIODevice::WriteOnly));
  // Writes a 12-byte file, far shorter than Cab, so the header cannot be read in full.
  curto.write("Tarsolin 155");
  curto.close();
  struct Caso {
    QString caminho;
    int idTexto;
  } casos[] = {{caminho_, 3044}, {dir_.filePath(QStringLiteral("nao_existe.tsn")), 3000}};
  for (const Caso& k : casos)
    for (int ordinal = 1; ordinal <= 4; ++ordinal) {
      plat::GravadorMensagens mensagens(plat::IDYES);
      bool aberto = false;
      // A script is registered for all four dialogs, so whichever one opened would set aberto.
      for (const char* nome : {"dlg130", "dlg131", "dlg148", "dlg146"})
        plat::RoteiroPara(QString::fromLatin1(nome), [&](QDialog&) { aberto = true; });
      EXPECT_EQ(Chama(ordinal, k.caminho), 0);
      EXPECT_FALSE(aberto);
      ASSERT_EQ(mensagens.Mensagens().size(), 1u);
      EXPECT_EQ(mensagens.Mensagens()[0].texto, plat::Texto(k.idTexto));
      // The text must be non-empty, so the equality above cannot pass by comparing two empty
      // strings.
      EXPECT_FALSE(plat::Texto(k.idTexto).isEmpty());
      // Each pass registers lambdas that capture its own locals by reference. Clearing them keeps
      // a later dialog from calling into a finished iteration.
      plat::LimpaRoteiros();
    }
}

// ----------------------------------------------------------------- exclude

TEST_F(Palvedo, ExcluirPQRSDMenos1e3) {
  ModeloTeste m = ModeloTeste::Cria(5, 3, 2, true);
  const char* nomes[] = {"P", "Q", "R", "S", "D"};
  for (int v = 0; v < 5; ++v) m.cab->SetTexto(1120 + 31 * v, 31, QString::fromLatin1(nomes[v]));
  // 3 is S's index. After S is excluded this field is expected to become -1.
  m.cab->SetI32(41284, 3);  // the area variable goes with S
  // This flag is expected to be cleared to 0 by the exclusion.
  m.cab->SetU8(408692, 1);
  Grava(m);
  const QByteArray antes = Arquivo();

  plat::GravadorMensagens mensagens(plat::IDYES);
  plat::RoteiroPara(QStringLiteral("dlg130"), [&](QDialog& d) {
    QListWidget* l = Lista(d, 1007);
    // Five variables are in the model but only four are offered: the last one, D, is the
    // dependent.
    ASSERT_EQ(l->count(), 4);  // the dependent is not offered
    EXPECT_EQ(l->item(3)->text(), QStringLiteral("S"));
    // Selects Q (row 1) and S (row 3), which leaves P, R and D.
    l->item(1)->setSelected(true);
    l->item(3)->setSelected(true);
    plat::Pressiona(d, 1);
  });
  // 1 means the exclusion was applied and written.
  EXPECT_EQ(Chama(1), 1);
  EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Deseja excluir as variáveis selecionadas !")});

  const QByteArray b = Arquivo();
  EXPECT_EQ(I32(b, 65572), 3);
  EXPECT_EQ(I32(b, 65588), 2);
  EXPECT_EQ(Nome(b, 0), QStringLiteral("P"));
  EXPECT_EQ(Nome(b, 1), QStringLiteral("R"));
  EXPECT_EQ(Nome(b, 2), QStringLiteral("D"));
  EXPECT_EQ(Nome(b, 3), QString());
  // Maps each new slot j to the old slot it came from: P from 0, R from 2 and D from 4.
  const int origem[] = {0, 2, 4};
  for (int j = 0; j < 3; ++j) {
    // The expected value is 100 plus the old index, so each value has moved with its variable.
    EXPECT_EQ(I32(b, 40540 + 4 * j), 100 + origem[j]);
    // The 601-byte blocks at 2980 and the 6-byte blocks at 39040 are per-variable and must follow
    // their variable. The catalogue test shows that 2980 holds the description.
    EXPECT_EQ(std::memcmp(b.constData() + 2980 + 601 * j, antes.constData() + 2980 + 601 * origem[j], 601), 0);
    EXPECT_EQ(std::memcmp(b.constData() + 39040 + 6 * j, antes.constData() + 39040 + 6 * origem[j], 6), 0);
    // Inside each record, every per-variable column has to be compacted the same way. That covers
    // the value slots at 8·j, the int arrays at 1612 and 1852, and the byte arrays at 2092, 2152
    // and 2212.
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(F64(b, Dado(i) + 8 * j), ModeloTeste::ValorDado(i, origem[j]));
      EXPECT_EQ(I32(b, Dado(i) + 1612 + 4 * j), I32(antes, Dado(i) + 1612 + 4 * origem[j]));
      EXPECT_EQ(I32(b, Dado(i) + 1852 + 4 * j), I32(antes, Dado(i) + 1852 + 4 * origem[j]));
      for (int attr : {2092, 2152, 2212}) EXPECT_EQ(b[Dado(i) + attr + j], antes[Dado(i) + attr + origem[j]]);
    }
    // Appraisal records carry their own values at 8·j and ints at 776, and these are compacted the
    // same way.
    for (int p = 0; p < 2; ++p) {
      EXPECT_EQ(F64(b, Avaliando(b, p) + 8 * j), ModeloTeste::ValorAvaliando(p, origem[j]));
      EXPECT_EQ(I32(b, Avaliando(b, p) + 776 + 4 * j), I32(antes, Avaliando(antes, p) + 776 + 4 * origem[j]));
    }
  }
  // The appraisal result slots follow the variables.
  for (int p = 0; p < 2; ++p)
    for (int r = 0; r < 3; ++r) EXPECT_EQ(F64(b, Avaliando(b, p) + 8 * (3 + r)), ModeloTeste::ValorAvaliando(p, 5 + r));
  EXPECT_EQ(I32(b, 41284), -1);
  EXPECT_EQ(static_cast<unsigned char>(b[408692]), 0);
  ConfereResultadosAnulados(b);
  // W stays: the same elements after the records.
  EXPECT_EQ(I32(b, 408708), I32(antes, 408708));
  EXPECT_EQ(b.size(), antes.size());
  // The weight elements are 16 bytes each and sit at the file's end, so the last 16·K bytes of
  // both files must match.
  EXPECT_EQ(b.right(16 * I32(b, 408708)), antes.right(16 * I32(antes, 408708)));
}

TEST_F(Palvedo, ExcluirRecusasDeixamODialogoAberto) {
  struct Caso {
    const char* nome;
    int V;
    std::vector<int> selecao;
    QStringList mensagens;  // before the final "Deseja Cancelar ?"
  } casos[] = {
      {"nenhuma", 5, {}, {QStringLiteral("Selecione pelo menos uma variável a excluir !")}},
      {"minimo_2", 3, {0, 1}, {QStringLiteral("Número mínimo de variáveis não poderá ser menor do que 2 !")}},
      {"confirmacao_nao", 5, {0}, {QStringLiteral("Deseja excluir as variáveis selecionadas !")}},
  };
  for (const Caso& k : casos) {
    // Arguments are k.V variables, two records and one appraisal record. With V = 3, the list
    // offers two variables, and excluding both would leave only the dependent.
    ModeloTeste m = ModeloTeste::Cria(k.V, 2, 1);
    Grava(m);
    // The default No answers the refusal notice or declines the confirmation. Responde(IDYES) then
    // queues Yes for the cancel question that the Close press raises.
    plat::GravadorMensagens mensagens(plat::IDNO);
    plat::RoteiroPara(QStringLiteral("dlg130"), [&](QDialog& d) {
      for (int s : k.selecao) Lista(d, 1007)->item(s)->setSelected(true);
      plat::Pressiona(d, 1);
      EXPECT_TRUE(d.isVisible()) << k.nome;
      mensagens.Responde(plat::IDYES);
      plat::Pressiona(d, 2);
    });
    EXPECT_EQ(Chama(1), 0) << k.nome;
    EXPECT_EQ(mensagens.Textos(), k.mensagens + QStringList{QStringLiteral("Deseja Cancelar ?")}) << k.nome;
    EXPECT_TRUE(Inalterado()) << k.nome;
  }
}

TEST_F(Palvedo, FalhaAoGravarRelatadaEArquivoIntacto) {
  ModeloTeste m = ModeloTeste::Cria(5, 3, 2, true);
  Grava(m);
  plat::GravadorMensagens mensagens(plat::IDYES);
  plat::RoteiroPara(QStringLiteral("dlg130"), [&](QDialog& d) {
    Lista(d, 1007)->item(0)->setSelected(true);
    // The failure is armed only after the selection, so that only the apply's write is made to
    // fail.
    plat::SimulaFalhaGravacao(4096);
    plat::Pressiona(d, 1);
  });
  EXPECT_EQ(Chama(1), 0);
  // A full disk is a failed write, not a protected file, and says so.
  EXPECT_EQ(mensagens.Textos().last(), QString::fromUtf8("Não foi possível salvar o arquivo %1.\nNão há espaço livre no disco.")
                                           .arg(QDir::toNativeSeparators(caminho_)));
  EXPECT_TRUE(Inalterado());
  // QDir::Hidden also counts dot-files, so a leftover temporary file of any name would make the
  // count exceed one.
  EXPECT_TRUE(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).size() == 1) << "no temporary file left";
}

// While the dialog is open the file is replaced by another model, made
// read-only, or opened by another instance of the program: the apply writes
// nothing and says why.
TEST_F(Palvedo, ArquivoQueMudouOuProtegidoNaoEGravado) {
  enum Evento { Substituido, SomenteLeitura, OutraInstancia };
  struct Caso {
    const char* nome;
    Evento evento;
    const char* mensagem;
  };
  const Caso casos[] = {
      {"substituido", Substituido,
       "O arquivo %1 foi alterado por outro programa depois que o modelo foi lido. Nada foi gravado sobre ele, "
       "para não perder nenhuma das alterações."},
      {"somente leitura", SomenteLeitura,
       "Acesso ao arquivo negado! Verifique se o arquivo está protegido contra gravação."},
      {"aberto em outra instancia", OutraInstancia,
       "Não foi possível salvar o arquivo %1.\nO arquivo está aberto e em uso por outro programa."},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    // The Substituido case renamed outro.tsn onto this path. Removing the file lets each case
    // start from a freshly written model.
    QFile::remove(caminho_);
    ModeloTeste a = ModeloTeste::Cria(5, 3, 2, true);
    Grava(a);
    // The other model: same counts, other values.
    ModeloTeste b = ModeloTeste::Cria(5, 3, 2, true);
    // Only slot 0 of each record differs from the first model, so the replacement has the same
    // counts as the first model but different contents.
    for (dado& d : b.reg.dados) d.valor[0] = -7.0;
    const QString outro = dir_.filePath(QStringLiteral("outro.tsn"));
    ASSERT_TRUE(b.Grava(outro));
    std::unique_ptr<teste::OutraInstancia> instancia;
    plat::GravadorMensagens mensagens(plat::IDYES);
    plat::RoteiroPara(QStringLiteral("dlg130"), [&](QDialog& d) {
      Lista(d, 1007)->item(0)->setSelected(true);
      // The change happens while the dialog is open: after the export has read the model and
      // before the apply.
      if (k.evento == Substituido)
        ::rename(QFile::encodeName(outro).constData(), QFile::encodeName(caminho_).constData());
      else if (k.evento == SomenteLeitura)
        ::chmod(QFile::encodeName(caminho_).constData(), 0444);
      else
        instancia = std::make_unique<teste::OutraInstancia>(caminho_);
      // sha_ is moved to the changed file, so Inalterado now checks that the apply did not write
      // over the change.
      sha_ = Sha256(caminho_);
      plat::Pressiona(d, 1);
      // Close after the refused apply. The default Yes answers the cancel question.
      plat::Pressiona(d, 2);
    });
    EXPECT_EQ(Chama(1), 0);
    // The other instance must still hold the file after the export returns.
    if (instancia) {
      EXPECT_TRUE(instancia->Aberto());
    }
    // Releases the other instance before the next case removes and rewrites the file.
    instancia.reset();
    ASSERT_FALSE(mensagens.Textos().isEmpty());
    // contains is used because the confirmation and cancel questions are recorded along with the
    // reason.
    EXPECT_TRUE(mensagens.Textos().contains(QString::fromUtf8(k.mensagem).arg(QDir::toNativeSeparators(caminho_))))
        << mensagens.Textos().join('|').toStdString();
    EXPECT_TRUE(Inalterado());
    ::chmod(QFile::encodeName(caminho_).constData(), 0644);
    plat::LimpaRoteiros();
  }
}

// GCC and clang say in different ways that the address sanitizer is on.
#if defined(__SANITIZE_ADDRESS__)
#define TARSOLIN_COM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARSOLIN_COM_ASAN 1
#endif
#endif

TEST_F(Palvedo, SemMemoriaParaOsRegistrosRelataEDeixaOArquivo) {
#if defined(TARSOLIN_COM_ASAN)
  GTEST_SKIP() << "an address-space limit cannot be combined with the address sanitizer";
#else
  // The child runs this test from its start, so it builds its own file.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // 46,000 records whose stored weights need a dense W of 46,000 x 46,000
  // (17 GB): the records are a sparse file, the one element at its end is valid.
  constexpr int N = 46000;
  // Arguments are three variables, no records and no appraisal records. The header is then edited
  // to claim N records, N of them considered, and one weight element.
  ModeloTeste m = ModeloTeste::Cria(3, 0, 0);
  m.cab->SetI32(65576, N);
  m.cab->SetI32(65580, N);
  m.cab->SetI32(408704, 1);
  m.cab->SetI32(408708, 1);
  m.cab->SetU8(408272, 0);
  {
    QFile f(caminho_);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(reinterpret_cast<const char*>(m.cab->bytes), Cab), Cab);
    // Resizing to 583248 + 2512·46000 = 116,135,248 bytes leaves the records as holes. They cost
    // almost no disk, but the export still has to load them.
    ASSERT_TRUE(f.resize(Cab + 2512LL * N));
    ASSERT_TRUE(f.seek(Cab + 2512LL * N));
    // One weight of 0.5, stored at the very end of the file, after the N records.
    const pesoW elemento{0.5, 1, 2};
    ASSERT_EQ(f.write(reinterpret_cast<const char*>(&elemento), sizeof elemento), qint64(sizeof elemento));
  }
  // The size is kept so the child can prove that nothing was written.
  const qint64 tamanho = QFileInfo(caminho_).size();

  auto semMemoria = [&] {
        // Room for the records, none for W.
        unsigned long paginas = 0;
        // The first field of statm is the process's virtual size in pages. The limit is that size
        // plus 1 GiB. This leaves room for the roughly 116 MB of records but not for a dense W of
        // 46000·46000·8 ≈ 16.9 GB.
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
          if (std::fscanf(statm, "%lu", &paginas) != 1) paginas = 0;
          std::fclose(statm);
        }
        const rlim_t limite = rlim_t(paginas) * rlim_t(sysconf(_SC_PAGESIZE)) + (rlim_t(1) << 30);
        const rlimit lim{limite, limite};
        // Exit code 2 marks a child that could not set its limit, which keeps it apart from exit
        // code 1 for a wrong outcome.
        if (paginas == 0 || setrlimit(RLIMIT_AS, &lim) != 0) std::_Exit(2);
        plat::GravadorMensagens mensagens(plat::IDYES);
        bool voltou = false;  // the press came back into the dialog's caller
        plat::RoteiroPara(QStringLiteral("dlg148"), [&](QDialog& d) {
          plat::Pressiona(d, 1);
          voltou = true;
        });
        const int r = Chama(3);
        const QByteArray cabecalho = LeArquivo(caminho_).left(int(Cab));
        // Success needs all of the following: the export returned 0 and the OK press came back,
        // the confirmation was followed by "Cálculo indeterminado !", and both the file's size and
        // its header are unchanged.
        const bool ok = r == 0 && voltou &&
                        mensagens.Textos() == QStringList{QStringLiteral("Deseja efetuar a Operação ?"),
                                                          QStringLiteral("Cálculo indeterminado !")} &&
                        QFileInfo(caminho_).size() == tamanho &&
                        std::memcmp(cabecalho.constData(), m.cab->bytes, std::size_t(Cab)) == 0;
        // _Exit ends the child without destructors or test teardown and reports only ok.
        std::_Exit(ok ? 0 : 1);
  };
  // Only exit code 0 passes. The empty pattern accepts any stderr output.
  EXPECT_EXIT(semMemoria(), ::testing::ExitedWithCode(0), "");
#endif
}

// ----------------------------------------------------------------- include

TEST_F(Palvedo, IncluirCom58AceitaDuasERecusaATerceira) {
  // Arguments are 58 variables, two records and one appraisal record. The limit of 60 leaves room
  // for exactly two new variables.
  ModeloTeste m = ModeloTeste::Cria(58, 2, 1);
  Grava(m);
  plat::GravadorMensagens mensagens(plat::IDYES);
  plat::RoteiroPara(QStringLiteral("dlg131"), [&](QDialog& d) {
    auto* nome = qobject_cast<QLineEdit*>(plat::Controle(d, 1000));
    // 30 characters are typed but only the first 25 are kept.
    QTest::keyClicks(nome, QStringLiteral("abcdefghijklmnopqrstuvwxyz0123"));
    EXPECT_EQ(nome->text(), QStringLiteral("abcdefghijklmnopqrstuvwxy"));
    // The remove button stays disabled while nothing in the list is chosen.
    EXPECT_FALSE(plat::Habilitado(d, 1010));
    // Each Return adds the typed name. Frente and Fundos bring the count to 60, and Terceira is
    // refused with the one informational message.
    for (const char* t : {"Frente", "Fundos", "Terceira"}) {
      nome->setText(QString::fromLatin1(t));
      QTest::keyClick(nome, Qt::Key_Return);
    }
    // Control 1016 shows how many new variables are pending.
    EXPECT_EQ(plat::Texto(d, 1016), QStringLiteral("2"));
    EXPECT_EQ(Lista(d, 1007)->count(), 2);
    EXPECT_EQ(mensagens.Textos(),
              QStringList{QStringLiteral("Não foi possível incluir novas variáveis. Limite esgotado!")});
    // 0xF0 masks the icon bits of the message style.
    EXPECT_EQ(mensagens.Mensagens()[0].estilo & 0xF0u, unsigned(plat::MB_ICONINFORMATION));
    plat::Pressiona(d, 1);
  });
  EXPECT_EQ(Chama(2), 1);

  const QByteArray b = Arquivo();
  // 58 + 2 = 60 variables. The count at 65588 goes to 59.
  EXPECT_EQ(I32(b, 65572), 60);
  EXPECT_EQ(I32(b, 65588), 59);
  // The last new variable takes the dependent's old slot.
  EXPECT_EQ(Nome(b, 57), QStringLiteral("Fundos"));
  // The first new variable lands just before the dependent, which moves to slot 59 under its model
  // name.
  EXPECT_EQ(Nome(b, 58), QStringLiteral("Frente"));
  EXPECT_EQ(Nome(b, 59), QStringLiteral("Var57"));
  for (int v : {57, 58}) {
    // Each new variable gets the same defaults: 4, 2 and 1 in the three per-variable int arrays,
    // an empty description, 1134 at 41020, and 0.0 in every record.
    EXPECT_EQ(I32(b, 40300 + 4 * v), 4);
    EXPECT_EQ(I32(b, 40780 + 4 * v), 2);
    EXPECT_EQ(I32(b, 40060 + 4 * v), 1);
    EXPECT_EQ(QString::fromLatin1(b.constData() + 2980 + 601 * v), QString());
    EXPECT_EQ(I32(b, 41020 + 4 * v), 1134);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(F64(b, Dado(i) + 8 * v), 0.0);
  }
  // The dependent's data moved with it from slot 57 to slot 59.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(F64(b, Dado(i) + 8 * 59), ModeloTeste::ValorDado(i, 57));
  ConfereResultadosAnulados(b);
}

TEST_F(Palvedo, IncluirRemoverBaixaAContagemEPermiteNovoAdicionar) {
  // Arguments are 59 variables, one record and no appraisal records, so exactly one variable can
  // be added until a pending one is removed.
  ModeloTeste m = ModeloTeste::Cria(59, 1, 0);
  Grava(m);
  plat::GravadorMensagens mensagens(plat::IDYES);
  plat::RoteiroPara(QStringLiteral("dlg131"), [&](QDialog& d) {
    auto* nome = qobject_cast<QLineEdit*>(plat::Controle(d, 1000));
    nome->setText(QStringLiteral("Primeira"));
    QTest::keyClick(nome, Qt::Key_Return);
    nome->setText(QStringLiteral("Recusada"));
    QTest::keyClick(nome, Qt::Key_Return);
    // Recusada hit the limit, so exactly one message was shown.
    EXPECT_EQ(mensagens.Textos().size(), 1);
    // Choosing row 0 enables remove, and removing it frees the one place again.
    Lista(d, 1007)->setCurrentRow(0);
    EXPECT_TRUE(plat::Habilitado(d, 1010));
    plat::Pressiona(d, 1010);
    EXPECT_EQ(plat::Texto(d, 1016), QStringLiteral("0"));
    nome->setText(QStringLiteral("Segunda"));
    QTest::keyClick(nome, Qt::Key_Return);
    EXPECT_EQ(plat::Texto(d, 1016), QStringLiteral("1"));
    // Segunda fills the freed place without any new message.
    EXPECT_EQ(mensagens.Textos().size(), 1);
    plat::Pressiona(d, 1);
  });
  EXPECT_EQ(Chama(2), 1);
  const QByteArray b = Arquivo();
  EXPECT_EQ(I32(b, 65572), 60);
  // Slot 58, the dependent's old slot, now holds Segunda.
  EXPECT_EQ(Nome(b, 58), QStringLiteral("Segunda"));
}

TEST_F(Palvedo, IncluirSemNenhumaPedeUmaEFica) {
  ModeloTeste m = ModeloTeste::Cria(3, 1, 0);
  Grava(m);
  plat::GravadorMensagens mensagens(plat::IDYES);
  plat::RoteiroPara(QStringLiteral("dlg131"), [&](QDialog& d) {
    // OK with nothing added is refused and the dialog stays. Close then asks the cancel question.
    plat::Pressiona(d, 1);
    EXPECT_TRUE(d.isVisible());
    plat::Pressiona(d, 2);
  });
  EXPECT_EQ(Chama(2), 0);
  EXPECT_EQ(mensagens.Textos(), (QStringList{QStringLiteral("Selecione ou inclua pelo menos uma variável !"),
                                             QStringLiteral("Deseja Cancelar ?")}));
  EXPECT_TRUE(Inalterado());
}

TEST_F(Palvedo, IncluirDoCatalogoPorTipoDeImovel) {
  // The catalogue: the user's copy that the catalogue editor keeps.
  auto entrada = [](const char* nome, const char* desc, int tipo, int decimais, int imovel) {
    Var v{};
    v.SetNome(QString::fromUtf8(nome));
    v.SetDescricao(QString::fromUtf8(desc));
    v.tipo = tipo;
    v.casasDecimais = decimais;
    v.tipoImovel = imovel;
    return v;
  };
  // Property type 2 appears as "Casas" and type 1 as "Apartamentos" in the titles checked below.
  const Var catalogo[] = {
      entrada("Área construída", "Área privativa em m²", 4, 3, 2),
      entrada("Andar", "Andar do apartamento", 4, 0, 1),
      entrada("Padrão", "Padrão construtivo", 3, 0, 2),
  };
  const QString arquivo = CaminhoCatalogoUsuario();
  QDir().mkpath(QFileInfo(arquivo).path());
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  // The catalogue file is the raw bytes of the Var array, with no header of its own.
  f.write(reinterpret_cast<const char*>(catalogo), sizeof catalogo);
  f.close();

  ModeloTeste m = ModeloTeste::Cria(3, 2, 1);  // property type 2, "Casas"
  Grava(m);
  plat::GravadorMensagens mensagens(plat::IDYES);
  plat::RoteiroPara(QStringLiteral("dlg131"), [&](QDialog& d) {
    // Control 1008 lists the catalogue entries for the shown property type. The spin box 1011
    // changes the type, and 1006 shows its title.
    QListWidget* comuns = Lista(d, 1008);
    auto* seta = qobject_cast<QAbstractSpinBox*>(plat::Controle(d, 1011));
    ASSERT_NE(seta, nullptr);
    EXPECT_EQ(plat::Texto(d, 1006), QStringLiteral("Variáveis - Casas"));
    ASSERT_EQ(comuns->count(), 2);
    // Names in byte order of the code page: "P" comes before "Á".
    EXPECT_EQ(comuns->item(0)->text(), QStringLiteral("Padrão"));
    EXPECT_EQ(comuns->item(1)->text(), QStringLiteral("Área construída"));
    // One step down goes from type 2 to type 1.
    seta->stepBy(-1);
    EXPECT_EQ(plat::Texto(d, 1006), QStringLiteral("Variáveis - Apartamentos"));
    ASSERT_EQ(comuns->count(), 1);
    EXPECT_EQ(comuns->item(0)->text(), QStringLiteral("Andar"));
    seta->stepBy(-1);  // already the first type
    EXPECT_EQ(plat::Texto(d, 1006), QStringLiteral("Variáveis - Apartamentos"));
    // Eight steps up from type 1 stop at the last type. Five steps down from there land on type 2
    // again, which fits a last type of 7 (7 − 5 = 2).
    for (int i = 0; i < 8; ++i) seta->stepBy(1);
    EXPECT_EQ(plat::Texto(d, 1006), QStringLiteral("Variáveis - Outras Tipologias"));
    EXPECT_EQ(comuns->count(), 0);
    for (int i = 0; i < 5; ++i) seta->stepBy(-1);
    EXPECT_EQ(plat::Texto(d, 1006), QStringLiteral("Variáveis - Casas"));
    // Enter on the common list with nothing chosen adds nothing.
    comuns->clearSelection();
    comuns->setCurrentItem(nullptr);
    QTest::keyClick(comuns, Qt::Key_Return);
    EXPECT_EQ(plat::Texto(d, 1016), QStringLiteral("0"));
    // Row 1 holds "Área construída" in the byte order noted above.
    comuns->setCurrentRow(1);
    // Entering the list shows the chosen name in the edit.
    QFocusEvent entrada(QEvent::FocusIn);
    QApplication::sendEvent(comuns, &entrada);
    EXPECT_EQ(plat::Texto(d, 1000), QStringLiteral("Área construída"));
    // Return on the common list adds the chosen entry, and the pending count becomes 1.
    QTest::keyClick(comuns, Qt::Key_Return);
    EXPECT_EQ(plat::Texto(d, 1016), QStringLiteral("1"));
    plat::Pressiona(d, 1);
  });
  EXPECT_EQ(Chama(2), 1);
  // Removes the user catalogue so other tests do not see it.
  QFile::remove(arquivo);

  const QByteArray b = Arquivo();
  // Four variables: the catalogue entry goes in slot 2 and the dependent moves to slot 3.
  EXPECT_EQ(I32(b, 65572), 4);
  EXPECT_EQ(QString::fromLatin1(b.constData() + 1120 + 31 * 2), QStringLiteral("Área construída"));
  EXPECT_EQ(QString::fromLatin1(b.constData() + 2980 + 601 * 2), QStringLiteral("Área privativa em m²"));
  EXPECT_EQ(I32(b, 40300 + 4 * 2), 5);  // the catalogue's "Quantitativa"
  // The 3 decimals come from the catalogue entry.
  EXPECT_EQ(I32(b, 40780 + 4 * 2), 3);
  EXPECT_EQ(I32(b, 40060 + 4 * 2), 1);
  ConfereResultadosAnulados(b);
}

// -------------------------------------------------------- operate on records

TEST_F(Palvedo, OperarDadosPeloDialogo) {
  struct Caso {
    const char* nome;
    int comparacao;           // row of combo 1004
    const char* parametro;    // null: the initial "0,00"
    int opcao;                // 1050, 1051 or 1005
    const char* conversao;
    std::vector<int> excluidos;   // byte 1506 per record afterwards
    std::vector<double> valores;  // slot 0 afterwards
  } casos[] = {
      {"inicial_0_00", 0, nullptr, 1051, "", {1, 1, 1, 1, 1}, {50, 100, 100.00001, 150, 12.25}},
      {"desconsiderar_maior_igual", 0, "100", 1051, "", {0, 1, 1, 1, 0}, {50, 100, 100.00001, 150, 12.25}},
      {"igual_exato", 2, "100", 1051, "", {0, 1, 0, 0, 0}, {50, 100, 100.00001, 150, 12.25}},
      {"virgula_decimal", 1, "12,5", 1051, "", {0, 0, 0, 0, 1}, {50, 100, 100.00001, 150, 12.25}},
      {"ponto_de_milhar", 1, "1.000", 1051, "", {1, 1, 1, 1, 1}, {50, 100, 100.00001, 150, 12.25}},
      {"converter", 0, "150", 1005, "7,5", {0, 0, 0, 0, 0}, {50, 100, 100.00001, 7.5, 12.25}},
  };
  // Worked cases, with comparison row 0 as ">=": parameter 100 flags 100, 100.00001 and 150. Row 2
  // flags only the exact 100. Row 1 with "12,5" flags only 12.25. "1.000" reads as 1000, so "<="
  // flags all five. Converting ">= 150" to "7,5" rewrites only record 3, and no record is flagged.
  for (const Caso& k : casos) {
    ModeloTeste m = ModeloTeste::Cria(3, 5, 1);
    const double x[] = {50, 100, 100.00001, 150, 12.25};
    for (int i = 0; i < 5; ++i) m.reg.dados[std::size_t(i)].valor[0] = x[i];
    Grava(m);
    plat::GravadorMensagens mensagens(plat::IDYES);
    plat::RoteiroPara(QStringLiteral("dlg148"), [&](QDialog& d) {
      // The dialog opens with "0,00" in the parameter box and option 1051 marked. The conversion
      // box 1002 starts disabled.
      EXPECT_EQ(plat::Texto(d, 1000), QStringLiteral("0,00"));
      EXPECT_TRUE(plat::Marcado(d, 1051));
      EXPECT_FALSE(plat::Habilitado(d, 1002));
      plat::SelecionaItem(d, 1004, k.comparacao);
      if (k.parametro) plat::DefineTexto(d, 1000, QString::fromLatin1(k.parametro));
      plat::Pressiona(d, k.opcao);
      // The conversion box is enabled only while option 1005 is chosen.
      EXPECT_EQ(plat::Habilitado(d, 1002), k.opcao == 1005);
      plat::DefineTexto(d, 1002, QString::fromLatin1(k.conversao));
      plat::Pressiona(d, 1);
    });
    EXPECT_EQ(Chama(3), 1) << k.nome;
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Deseja efetuar a Operação ?")});
    const QByteArray b = Arquivo();
    // Records flagged 1 at byte 1506 no longer count, so the considered count at 65580 must drop
    // by the same number.
    int considerados = 5;
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(int(b[Dado(i) + 1506]), k.excluidos[std::size_t(i)]) << k.nome << " registro " << i;
      EXPECT_EQ(F64(b, Dado(i)), k.valores[std::size_t(i)]) << k.nome << " registro " << i;
      considerados -= k.excluidos[std::size_t(i)];
    }
    // Flagging removes no records, so the record count stays 5.
    EXPECT_EQ(I32(b, 65576), 5);
    EXPECT_EQ(I32(b, 65580), considerados) << k.nome;
    ConfereResultadosAnulados(b);
  }
}

TEST_F(Palvedo, OperarDadosExcluir2e4DeixaOsPesosDe1_3e5) {
  ModeloTeste m = ModeloTeste::Cria(3, 5, 2, true);
  // With parameter 10 and the default ">=" comparison, option 1050 removes records 2 and 4 (values
  // 20 and 40).
  const double x[] = {1, 20, 3, 40, 5};
  for (int i = 0; i < 5; ++i) m.reg.dados[std::size_t(i)].valor[0] = x[i];
  Grava(m);
  const QByteArray antes = Arquivo();
  // Five records with stored weights give 5·4 = 20 elements, one for each ordered pair.
  ASSERT_EQ(I32(antes, 408708), 20);

  plat::GravadorMensagens mensagens(plat::IDYES);
  plat::RoteiroPara(QStringLiteral("dlg148"), [&](QDialog& d) {
    plat::DefineTexto(d, 1000, QStringLiteral("10"));
    plat::Pressiona(d, 1050);
    plat::Pressiona(d, 1);
  });
  EXPECT_EQ(Chama(3), 1);
  const QByteArray b = Arquivo();
  EXPECT_EQ(I32(b, 65576), 3);
  EXPECT_EQ(I32(b, 65580), 3);
  const int mantidos[] = {1, 3, 5};
  for (int a = 0; a < 3; ++a)
    EXPECT_EQ(std::memcmp(b.constData() + Dado(a), antes.constData() + Dado(mantidos[a] - 1), 2512), 0) << a;
  // The appraisal records are untouched.
  for (int p = 0; p < 2; ++p)
    EXPECT_EQ(std::memcmp(b.constData() + Avaliando(b, p), antes.constData() + Avaliando(antes, p), 1728), 0);
  // W: exactly the weights among records 1, 3 and 5.
  std::set<std::tuple<double, int, int>> pesos, esperados;
  const int K = I32(b, 408708);
  // W starts right after the two appraisal records, and the file ends exactly after its K
  // elements.
  const long long inicio = Avaliando(b, 2);
  ASSERT_EQ(b.size(), inicio + 16LL * K);
  for (int e = 0; e < K; ++e)
    pesos.insert({F64(b, inicio + 16 * e), I32(b, inicio + 16 * e + 8), I32(b, inicio + 16 * e + 12)});
  // The expected weight is 10·from + to, using 1-based old record numbers, with indices renumbered
  // 1 to 3. For example, old records 3 and 5 give (35, 2, 3).
  for (int a = 0; a < 3; ++a)
    for (int c = 0; c < 3; ++c)
      if (a != c) esperados.insert({10.0 * mantidos[a] + mantidos[c], a + 1, c + 1});
  EXPECT_EQ(pesos, esperados);
  ConfereResultadosAnulados(b);
}

TEST_F(Palvedo, ParametrosMostradosComQuatroDecimaisAoSairDaEdicao) {
  struct Caso {
    const char* dialogo;
    int ordinal, edicao;
    const char* digitado;
    const char* mostrado;
  } casos[] = {
      {"dlg148", 3, 1000, "-3,14159", "-3,1416      "},
      {"dlg146", 4, 1000, "1.234.567,891", "1234567,8910 "},
      // What is no number is left as typed, for the apply to refuse.
      {"dlg148", 3, 1000, "12.5", "12.5"},
      {"dlg148", 3, 1002, "abc", "abc"},
      // The widest number, written with its thousands: the 21 characters the
      // user may type.
      {"dlg148", 3, 1000, "-999.999.999.999,9999", "-999999999999,9999"},
      {"dlg146", 4, 1000, "999.999.999.999,9999", "999999999999,9999"},
  };
  ModeloTeste m = ModeloTeste::Cria(3, 1, 0);
  Grava(m);
  // Leaving the box reformats a number to four decimals, without thousands separators and padded
  // with spaces to 13 characters. For example, "-3,14159" becomes "-3,1416" plus six spaces. The
  // 18-character widest numbers are not padded.
  for (const Caso& k : casos) {
    plat::GravadorMensagens mensagens(plat::IDYES);
    plat::RoteiroPara(QString::fromLatin1(k.dialogo), [&](QDialog& d) {
      plat::DefineTexto(d, k.edicao, QString::fromLatin1(k.digitado));
      QFocusEvent saida(QEvent::FocusOut);
      QApplication::sendEvent(plat::Controle(d, k.edicao), &saida);
      EXPECT_EQ(plat::Texto(d, k.edicao), QString::fromLatin1(k.mostrado)) << k.digitado;
      if (k.edicao == 1000) {
        // What the user types is cut at 21 characters, and a shown text can
        // still be shortened by hand.
        auto* e = qobject_cast<QLineEdit*>(plat::Controle(d, k.edicao));
        // Enabled by hand because the operate-on-variables dialog opens this box disabled.
        e->setEnabled(true);
        e->setFocus();
        e->end(false);
        // Backspace at the end removes one character, which is a padding space for the padded
        // cases.
        QTest::keyClick(e, Qt::Key_Backspace);
        EXPECT_EQ(e->text(), QString::fromLatin1(k.mostrado).chopped(1)) << k.digitado;
        e->clear();
        // 24 characters are typed and only the first 21 are kept.
        QTest::keyClicks(e, QStringLiteral("1.234.567.890.123,456789"));
        EXPECT_EQ(e->text(), QStringLiteral("1.234.567.890.123,456")) << k.dialogo;
      }
      plat::Pressiona(d, 2);
    });
    EXPECT_EQ(Chama(k.ordinal), 0);
  }
  // Closing after every case must have left the file untouched.
  EXPECT_TRUE(Inalterado());
}

TEST_F(Palvedo, OperarDadosConfirmacaoNaoDeixaODialogo) {
  ModeloTeste m = ModeloTeste::Cria(3, 2, 0);
  Grava(m);
  // The default No declines "Deseja efetuar a Operação ?", so the dialog must stay open.
  plat::GravadorMensagens mensagens(plat::IDNO);
  plat::RoteiroPara(QStringLiteral("dlg148"), [&](QDialog& d) {
    plat::Pressiona(d, 1);
    EXPECT_TRUE(d.isVisible());
    plat::Pressiona(d, 2);
  });
  EXPECT_EQ(Chama(3), 0);
  EXPECT_TRUE(Inalterado());
}

// -------------------------------------------------------- operate on variables

TEST_F(Palvedo, OperarVariaveisPeloDialogo) {
  ModeloTeste m = ModeloTeste::Cria(4, 2, 1);
  Grava(m);
  plat::GravadorMensagens mensagens(plat::IDYES);
  plat::RoteiroPara(QStringLiteral("dlg146"), [&](QDialog& d) {
    // The dialog opens with row 0 chosen as A and row 1 as B.
    EXPECT_EQ(Lista(d, 1007)->currentRow(), 0);
    EXPECT_EQ(Lista(d, 1008)->currentRow(), 1);
    EXPECT_EQ(plat::Texto(d, 1000), QStringLiteral("0,00"));
    EXPECT_FALSE(plat::Habilitado(d, 1000));
    EXPECT_TRUE(plat::Habilitado(d, 1008));
    // "Log" takes no second operand, so the parameter, operand choice and B list are all disabled.
    plat::SelecionaItem(d, 1036, 4);  // "Log"
    for (int id : {1000, 1001, 1003, 1008, 1045}) EXPECT_FALSE(plat::Habilitado(d, id)) << id;
    plat::SelecionaItem(d, 1036, 2);  // "*"
    EXPECT_TRUE(plat::Habilitado(d, 1045));
    EXPECT_TRUE(plat::Habilitado(d, 1008));
    // Operand row 1 is the parameter, which enables the parameter box 1000 and disables the B
    // list.
    plat::SelecionaItem(d, 1045, 1);  // "Parâmetro X"
    EXPECT_TRUE(plat::Habilitado(d, 1000));
    EXPECT_FALSE(plat::Habilitado(d, 1008));
    plat::DefineTexto(d, 1000, QStringLiteral("2,5"));
    plat::Pressiona(d, 1);  // no name yet
    EXPECT_TRUE(d.isVisible());
    plat::DefineTexto(d, 1002, QStringLiteral("Produto"));
    plat::Pressiona(d, 1);
  });
  EXPECT_EQ(Chama(4), 1);
  EXPECT_EQ(mensagens.Textos(), (QStringList{QStringLiteral("Nome para variável inválido !"),
                                             QStringLiteral("Deseja efetuar a Operação ?")}));
  const QByteArray b = Arquivo();
  // Five variables: the result "Produto" goes in slot 3 and the dependent moves to slot 4.
  EXPECT_EQ(I32(b, 65572), 5);
  EXPECT_EQ(Nome(b, 3), QStringLiteral("Produto"));
  EXPECT_EQ(Nome(b, 4), QStringLiteral("Var3"));
  for (int i = 0; i < 2; ++i) {
    // A is slot 0, so each record's new value is its slot-0 value times 2.5. The same holds for
    // the appraisal record.
    EXPECT_DOUBLE_EQ(F64(b, Dado(i) + 8 * 3), ModeloTeste::ValorDado(i, 0) * 2.5);
    EXPECT_EQ(F64(b, Dado(i) + 8 * 4), ModeloTeste::ValorDado(i, 3));
  }
  EXPECT_DOUBLE_EQ(F64(b, Avaliando(b, 0) + 8 * 3), ModeloTeste::ValorAvaliando(0, 0) * 2.5);
  ConfereResultadosAnulados(b);
}

TEST_F(Palvedo, OperarVariaveisDivisaoPorZero) {
  struct Caso {
    const char* nome;
    int dados;
    int esperado;
  } casos[] = {{"com_dados_falha", 2, 0}, {"sem_dados_grava_zero", 0, 1}};
  for (const Caso& k : casos) {
    ModeloTeste m = ModeloTeste::Cria(3, k.dados, 2);
    Grava(m);
    plat::GravadorMensagens mensagens(plat::IDYES);
    plat::RoteiroPara(QStringLiteral("dlg146"), [&](QDialog& d) {
      plat::SelecionaItem(d, 1036, 3);  // "/"
      plat::SelecionaItem(d, 1045, 1);  // "Parâmetro X"
      plat::DefineTexto(d, 1000, QStringLiteral("0"));
      plat::DefineTexto(d, 1002, QStringLiteral("Razao"));
      plat::Pressiona(d, 1);
    });
    EXPECT_EQ(Chama(4), k.esperado) << k.nome;
    if (k.esperado == 0) {
      EXPECT_EQ(mensagens.Textos().last(), QStringLiteral("Operação matemática ilegal !"));
      EXPECT_TRUE(Inalterado()) << k.nome;
    } else {
      const QByteArray b = Arquivo();
      EXPECT_EQ(I32(b, 65572), 4);
      // The new variable sits in slot 2 of each appraisal record and is 0.0.
      for (int p = 0; p < 2; ++p) EXPECT_EQ(F64(b, Avaliando(b, p) + 8 * 2), 0.0);
      ConfereResultadosAnulados(b);
    }
  }
}

TEST_F(Palvedo, OperarVariaveisComSessentaRecusa) {
  // Arguments are 60 variables, one record and no appraisal records. 60 is already the maximum, so
  // no new variable can be made.
  ModeloTeste m = ModeloTeste::Cria(60, 1, 0);
  Grava(m);
  plat::GravadorMensagens mensagens(plat::IDYES);
  plat::RoteiroPara(QStringLiteral("dlg146"), [&](QDialog& d) {
    plat::DefineTexto(d, 1002, QStringLiteral("C"));
    plat::Pressiona(d, 1);
    EXPECT_TRUE(d.isVisible());
    plat::Pressiona(d, 2);
  });
  EXPECT_EQ(Chama(4), 0);
  EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Número máximo de variáveis = 60 !")});
  EXPECT_TRUE(Inalterado());
}

// -------------------------------------------------------------- typed numbers

// In the active window, a click into the box (it takes the focus as a click
// gives it), its text selected and deleted, and the text typed on the focused
// widget.
void Digita(QDialog& d, int id, const QString& texto) {
  auto* caixa = qobject_cast<QLineEdit*>(plat::Controle(d, id));
  ASSERT_TRUE(caixa) << id;
  // Activation and the wait are needed so the mouse click below gives focus as a real click would.
  d.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  QTest::mouseClick(caixa, Qt::LeftButton);
  QWidget* foco = QApplication::focusWidget();
  ASSERT_EQ(foco, caixa) << id;
  // Ctrl+A selects the whole text and Delete clears it before typing.
  QTest::keyClick(foco, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(foco, Qt::Key_Delete);
  QTest::keyClicks(foco, texto);
}

// Every box of the two dialogs that takes a number, filled with real keys and
// applied with the mouse: the whole text is one number or it is refused with
// one message, the focus back in the box with its text selected, and the file
// left as it was; an empty box reads 0.
TEST_F(Palvedo, CaixasDeNumeroLeemOTextoInteiroOuRecusam) {
  const double x[] = {50, 100, 100.00001, 150, 12.25};
  // Joins slot values at the given column of the first n records, each printed with 15 significant
  // digits.
  auto numeros = [](const QByteArray& b, long long coluna, int n) {
    QStringList t;
    for (int i = 0; i < n; ++i) t << QString::number(F64(b, Dado(i) + coluna), 'g', 15);
    return t.join(u' ');
  };
  struct Caixa {
    const char* rotulo;
    const char* dialogo;
    int ordinal, id;
    std::function<void(QDialog&)> prepara;  // what comes before the box
    std::function<QString(const QByteArray&)> guardado;
  };
  const Caixa caixas[] = {
      // "<=" and "Desconsiderar": the records' flags.
      {"Parâmetro de seleção", "dlg148", 3, 1000, [](QDialog& d) { plat::SelecionaItem(d, 1004, 1); },
       [](const QByteArray& b) {
         QString t;
         for (int i = 0; i < 5; ++i) t += QString::number(int(b[Dado(i) + 1506]));
         return t;
       }},
      // The records <= 100 take the number: slot 0.
      {"Converter para :", "dlg148", 3, 1002,
       [](QDialog& d) {
         plat::SelecionaItem(d, 1004, 1);
         Digita(d, 1000, QStringLiteral("100"));
         QTest::mouseClick(plat::Controle(d, 1005), Qt::LeftButton);
       },
       [&](const QByteArray& b) { return numeros(b, 0, 5); }},
      // "*" by the parameter: the new variable C (slot 3) of record 1 is 50 × X.
      {"Parâmetro  X", "dlg146", 4, 1000,
       [](QDialog& d) {
         plat::SelecionaItem(d, 1036, 2);
         plat::SelecionaItem(d, 1045, 1);
         Digita(d, 1002, QStringLiteral("Produto"));
       },
       [&](const QByteArray& b) { return numeros(b, 8 * 3, 1); }},
  };
  // Worked numbers with "1.234,5" = 1234.5: "<=" flags all five records, the records at or below
  // 100 become 1234.5, and 50·1234.5 = 61725. "100,00001" flags record 2, whose value equals it,
  // though the four-decimal display would read 100,0000. "0.750", "1.5", "12abc3" and "1e999" are
  // each refused whole.
  struct Caso {
    const char* texto;
    const char* guardado[3];  // per box; null: refused, the file as it was
  } casos[] = {
      {"abc", {nullptr, nullptr, nullptr}},
      {"12abc3", {nullptr, nullptr, nullptr}},
      {"1.234,5", {"11111", "1234.5 1234.5 100.00001 150 1234.5", "61725"}},
      {"0.750", {nullptr, nullptr, nullptr}},
      {"1e999", {nullptr, nullptr, nullptr}},
      {"", {"00000", "0 0 100.00001 150 0", "0"}},
      {"100,0001", {"11101", "100.0001 100.0001 100.00001 150 100.0001", "5000.005"}},
      // Leaving the box shows four decimals; the number typed is the one used.
      {"100,00001", {"11101", "100.00001 100.00001 100.00001 150 100.00001", "5000.0005"}},
      {"-2,5", {"00000", "-2.5 -2.5 100.00001 150 -2.5", "-125"}},
      {"1.5", {nullptr, nullptr, nullptr}},
  };
  // Every box is tried with every text, each time on a freshly written model with the same five
  // values.
  for (int c = 0; c < 3; ++c) {
    const Caixa& cx = caixas[c];
    for (const Caso& k : casos) {
      SCOPED_TRACE(std::string(cx.rotulo) + " \"" + k.texto + "\"");
      ModeloTeste m = ModeloTeste::Cria(4, 5, 1);
      for (int i = 0; i < 5; ++i) m.reg.dados[std::size_t(i)].valor[0] = x[i];
      Grava(m);
      plat::GravadorMensagens mensagens(plat::IDYES);
      bool aberto = false, foco = false, selecionado = false;
      QString digitado;
      plat::RoteiroPara(QString::fromLatin1(cx.dialogo), [&](QDialog& d) {
        cx.prepara(d);
        // The text is kept before OK, so the assertion below proves the box held exactly what was
        // typed.
        Digita(d, cx.id, QString::fromUtf8(k.texto));
        auto* caixa = qobject_cast<QLineEdit*>(plat::Controle(d, cx.id));
        digitado = caixa->text();
        // A mouse click on OK takes the focus out of the box, as a user's click does.
        QTest::mouseClick(plat::Controle(d, 1), Qt::LeftButton);
        // The dialog's state has to be captured here, while the script still has the dialog.
        aberto = d.isVisible();
        foco = QApplication::focusWidget() == caixa;
        selecionado = caixa->selectedText() == caixa->text();
        // A box whose text was accepted has already closed the dialog, so Close is pressed only
        // when it is still open.
        if (aberto) plat::Pressiona(d, 2);
      });
      const int resultado = Chama(cx.ordinal);
      EXPECT_EQ(digitado, QString::fromUtf8(k.texto));
      if (!k.guardado[c]) {
        EXPECT_EQ(resultado, 0);
        EXPECT_TRUE(aberto);
        EXPECT_TRUE(foco);
        EXPECT_TRUE(selecionado);
        EXPECT_TRUE(Inalterado());
        EXPECT_EQ(mensagens.Textos(), QStringList{QString::fromUtf8("Este não é um número válido!")});
        // The refusal uses the stop icon. The empty guard keeps the index from running past an
        // empty list.
        EXPECT_EQ(mensagens.Mensagens().empty() ? 0u : mensagens.Mensagens()[0].estilo, unsigned(plat::MB_ICONSTOP));
      } else {
        EXPECT_EQ(resultado, 1);
        EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Deseja efetuar a Operação ?")});
        EXPECT_EQ(cx.guardado(Arquivo()), QString::fromLatin1(k.guardado[c]));
      }
    }
  }
}

// ------------------------------------------------------------ damaged input

// A header that fails its checks (a variable count of INT_MIN) is refused
// before any dialog is built from it; the file stays as it was.
TEST_F(Palvedo, CabecalhoDanificadoRecusadoAntesDeMontarODialogo) {
  ModeloTeste m = ModeloTeste::Cria(3, 2, 0);
  // INT_MIN as the variable count must fail the header checks.
  m.cab->SetI32(65572, INT_MIN);
  Grava(m);
  for (int ordinal = 1; ordinal <= 4; ++ordinal) {
    plat::GravadorMensagens mensagens(plat::IDYES);
    bool aberto = false;
    for (const char* nome : {"dlg130", "dlg131", "dlg148", "dlg146"})
      plat::RoteiroPara(QString::fromLatin1(nome), [&](QDialog&) { aberto = true; });
    EXPECT_EQ(Chama(ordinal), 0) << ordinal;
    EXPECT_FALSE(aberto) << ordinal;
    // The damaged header gets the same text 3044 as the short file.
    EXPECT_EQ(mensagens.Textos(), QStringList{plat::Texto(3044)}) << ordinal;
    plat::LimpaRoteiros();
  }
  EXPECT_TRUE(Inalterado());
}

// A property type out of 1..7 (INT_MIN here) opens the include dialog on the
// first type, not on whatever an overflowed subtraction gives.
TEST_F(Palvedo, IncluirComTipoDeImovelDanificado) {
  ModeloTeste m = ModeloTeste::Cria(3, 1, 0);
  // The property type at 364 is set to INT_MIN, which lies outside 1 to 7.
  m.cab->SetI32(364, INT_MIN);
  Grava(m);
  plat::GravadorMensagens mensagens(plat::IDYES);
  QString titulo;
  plat::RoteiroPara(QStringLiteral("dlg131"), [&](QDialog& d) {
    titulo = plat::Texto(d, 1006);
    plat::Pressiona(d, 2);
  });
  EXPECT_EQ(Chama(2), 0);
  // Type 1, "Apartamentos", is the first type.
  EXPECT_EQ(titulo, QString::fromUtf8("Variáveis - Apartamentos"));
  EXPECT_TRUE(Inalterado());
}

// Removing records from a header whose counts were damaged (0 considered,
// more validation records than the file holds) leaves counts that agree with
// the records, and the program opens the file again.
TEST_F(Palvedo, OperarDadosDeixaUmArquivoQueAbre) {
  // Six records hold values 0 to 5. Records 1 and 5 are validation records and record 2 is
  // excluded. The considered count is damaged to 0 and the validation count to 6.
  ModeloTeste m = ModeloTeste::Cria(3, 6, 1);
  for (int i = 0; i < 6; ++i) m.reg.dados[std::size_t(i)].valor[0] = i;
  m.reg.dados[1].validacao = 1;
  m.reg.dados[5].validacao = 1;
  m.reg.dados[2].excluido = 1;
  m.cab->SetI32(65580, 0);
  m.cab->SetI32(408240, 6);
  Grava(m);
  plat::GravadorMensagens mensagens(plat::IDYES);
  plat::RoteiroPara(QStringLiteral("dlg148"), [&](QDialog& d) {
    plat::DefineTexto(d, 1000, QStringLiteral("4"));
    // Removing x >= 4 drops records 4 and 5. That leaves 4 records, of which 3 are considered (all
    // but record 2), and 1 validation record (record 1).
    plat::Pressiona(d, 1050);  // remove the records with x >= 4
    plat::Pressiona(d, 1);
  });
  ASSERT_EQ(Chama(3), 1);
  const QByteArray b = Arquivo();
  EXPECT_EQ(I32(b, 65576), 4);
  EXPECT_EQ(I32(b, 65580), 3);
  EXPECT_EQ(I32(b, 408240), 1);
  // Reopening the file with the program's own reader shows that the rewritten counts agree with
  // the records.
  CTarsolinDoc doc;
  EXPECT_TRUE(doc.AbreArquivo(caminho_));
  EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Deseja efetuar a Operação ?")});
}

// A number typed with an exponent ("1e999" would read as infinity) is refused
// in every edit that is read: the dialog stays open and nothing is written.
TEST_F(Palvedo, ParametroInfinitoRecusado) {
  struct Caso {
    const char* dialogo;
    int ordinal;
    void (*prepara)(QDialog&);
    int edicao;
  } casos[] = {
      {"dlg148", 3, [](QDialog&) {}, 1000},
      {"dlg148", 3, [](QDialog& d) { plat::Pressiona(d, 1005); }, 1002},
      {"dlg146", 4,
       [](QDialog& d) {
         plat::SelecionaItem(d, 1045, 1);  // "Parâmetro X"
         plat::DefineTexto(d, 1002, QStringLiteral("C"));
       },
       1000},
  };
  ModeloTeste m = ModeloTeste::Cria(3, 2, 1);
  Grava(m);
  for (const Caso& k : casos) {
    plat::GravadorMensagens mensagens(plat::IDYES);
    bool aberto = false;
    plat::RoteiroPara(QString::fromLatin1(k.dialogo), [&](QDialog& d) {
      k.prepara(d);
      plat::DefineTexto(d, k.edicao, QStringLiteral("1e999"));
      QFocusEvent saida(QEvent::FocusOut);
      QApplication::sendEvent(plat::Controle(d, k.edicao), &saida);
      EXPECT_EQ(plat::Texto(d, k.edicao), QStringLiteral("1e999")) << k.dialogo;  // not shown as "inf"
      plat::Pressiona(d, 1);
      aberto = d.isVisible();
      plat::Pressiona(d, 2);
    });
    EXPECT_EQ(Chama(k.ordinal), 0) << k.dialogo;
    EXPECT_TRUE(aberto) << k.dialogo;
    EXPECT_EQ(mensagens.Textos(), QStringList{QString::fromUtf8("Este não é um número válido!")}) << k.dialogo;
    EXPECT_TRUE(Inalterado()) << k.dialogo;
  }
}

// A model with only the dependent has no variable B: "Log" reads none and
// runs; "+" with operand B says why it cannot.
TEST_F(Palvedo, OperarVariaveisSemVariavelB) {
  ModeloTeste m = ModeloTeste::Cria(1, 2, 1);
  Grava(m);
  {
    plat::GravadorMensagens mensagens(plat::IDYES);
    plat::RoteiroPara(QStringLiteral("dlg146"), [&](QDialog& d) {
      // With only the dependent there is no row to choose as B.
      EXPECT_EQ(Lista(d, 1008)->currentRow(), -1);
      plat::DefineTexto(d, 1002, QStringLiteral("Soma"));
      plat::Pressiona(d, 1);
      EXPECT_TRUE(d.isVisible());
      plat::Pressiona(d, 2);
    });
    EXPECT_EQ(Chama(4), 0);
    EXPECT_EQ(mensagens.Textos(), QStringList{QString::fromUtf8("Selecione a variável B !")});
    EXPECT_TRUE(Inalterado());
  }
  plat::GravadorMensagens mensagens(plat::IDYES);
  plat::RoteiroPara(QStringLiteral("dlg146"), [&](QDialog& d) {
    // "Log" reads no B, so the same model can be applied.
    plat::SelecionaItem(d, 1036, 4);  // "Log"
    plat::DefineTexto(d, 1002, QStringLiteral("LogV"));
    plat::Pressiona(d, 1);
  });
  EXPECT_EQ(Chama(4), 1);
  EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Deseja efetuar a Operação ?")});
  const QByteArray b = Arquivo();
  // Two variables: "LogV" in slot 0 and the dependent in slot 1.
  EXPECT_EQ(I32(b, 65572), 2);
  EXPECT_EQ(Nome(b, 0), QStringLiteral("LogV"));
  // The dependent was the only variable and is the operand A, so the new slot 0 holds the log of
  // its old value.
  EXPECT_DOUBLE_EQ(F64(b, Dado(1)), std::log(ModeloTeste::ValorDado(1, 0)));
}

}  // namespace
