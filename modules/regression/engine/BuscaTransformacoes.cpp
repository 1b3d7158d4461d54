/*
 * Searches combinations of transformation codes 1..7, one per column with the last column as the
 * dependent, fitting each through AjusteEquacao over a shared TabelaProdutos and keeping the
 * highest criterion in melhor_. Executa validates the sizes, forces code 1 on columns that have
 * values ≤ 0, computes statistics and the dependent's SST, builds the table and then runs either
 * Sequencial or, for method 1, GeralParalela. For method 1 both walks visit the same odometer
 * order, and both end with a final fit of the best combination. An indeterminate fit stops the
 * search and leaves the failing combination in digitos_.
 */
#include "modules/regression/engine/BuscaTransformacoes.h"

#include "modules/regression/engine/ListaEquacoes.h"
#include "modules/regression/engine/ProgressoBusca.h"

#include "model/ThreadsCalculo.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <thread>

namespace ostrimo {

namespace {
// Below this many combinations per thread a worker costs more than it saves.
constexpr std::uint64_t CombinacoesPorBloco = 8192;
}  // namespace

// Defaulted here, where AjusteEquacao is a complete type for the deleter of ajuste_.
BuscaTransformacoes::BuscaTransformacoes() = default;
BuscaTransformacoes::~BuscaTransformacoes() = default;

// Returns the next allowed code above digito; 8 means none is left. Example: with only 1 and 3
// allowed, Proximo(1) is 3 and Proximo(3) is 8.
int BuscaTransformacoes::Proximo(int digito) const {
  for (int c = digito + 1; c <= 7; ++c)
    if (opcoes_.permitido[c])
      return c;
  return 8;
}

// Criterion 1 outside statistics mode scores the fit by CorrelacaoOriginal against the raw
// dependent (the last column of dados_.valores) and sst_; every other case takes the fit's R.
double BuscaTransformacoes::Criterio(AjusteEquacao& ajuste) const {
  if (opcoes_.criterio == 1 && !opcoes_.estatistica)
    return ajuste.CorrelacaoOriginal(dados_.valores + std::size_t(k_ - 1) * dados_.n, sst_);
  return ajuste.R();
}

void BuscaTransformacoes::Conta(ProgressoBusca* progresso) {
  iteracoes_ += 1.0;
  // Only methods 1 and 2 show progress. The bar has 40 steps and a step is sent only when it
  // changes: with 1000 combinations the 25th count gives floor(25/1000·40) = 1.
  if (progresso && (metodo_ == 1 || metodo_ == 2)) {
    const int pos = int(std::floor(iteracoes_ / combinacoes_ * 40.0));
    if (pos != posicaoBarra_) {
      posicaoBarra_ = pos;
      progresso->Posicao(pos);
    }
  }
}

BuscaTransformacoes::Estado BuscaTransformacoes::Executa(const DadosBusca& dados,
                                                        const OpcoesBusca& opcoes,
                                                        ListaEquacoes* lista,
                                                        ProgressoBusca* progresso,
                                                        ObservadorBusca* observador) {
  opcoes_ = opcoes;
  dados_ = dados;
  k_ = dados.k;
  metodo_ = opcoes.metodo;
  iteracoes_ = 0.0;
  posicaoBarra_ = -1;
  const int k = k_, n = dados.n;
  // 60 is the size of the per-position arrays used here; n ≥ 1 keeps x[0] and the divisions by n
  // valid.
  if (k < 2 || k > 60 || n < 1)
    return MetodoInvalido;
  // Method 3 and statistics mode lift every restriction on codes, and code 1 is always allowed, so
  // m is at least 1.
  if (metodo_ == 3 || opcoes_.estatistica)
    std::fill(std::begin(opcoes_.permitido), std::end(opcoes_.permitido), 1);
  opcoes_.permitido[1] = 1;
  // Because criterion 1 starts just below zero, a first score of exactly 0 still becomes the best;
  // for the other criteria only a positive score replaces the starting digits.
  melhorCriterio_ = opcoes_.criterio == 1 ? -1.7e-307 : 0.0;

  // A value ≤ 0 cannot take 1/x, ln or the roots: its position keeps "x".
  for (int j = 0; j < k; ++j) {
    codigos_[j] = opcoes.codigos[j];
    const double* x = dados.valores + std::size_t(j) * n;
    for (int i = 0; i < n; ++i)
      if (x[i] <= 0.0) {
        codigos_[j] = 1;
        break;
      }
    // A code of 0 marks a free position; any other code, including a forced 1, fixes the position.
    fixo_[j] = codigos_[j] != 0;
  }

  // Means, extremes and binary marks of the regressors; SST of the raw dependent.
  for (int j = 0; j < k - 1; ++j) {
    const double* x = dados.valores + std::size_t(j) * n;
    long double soma = 0.0L;
    double mn = x[0], mx = x[0];
    for (int i = 0; i < n; ++i) {
      soma += x[i];
      mn = std::min(mn, x[i]);
      mx = std::max(mx, x[i]);
    }
    media_[j] = double(soma / n);
    minimo_[j] = mn;
    maximo_[j] = mx;
    // Also true for a constant column, where the minimum equals the maximum.
    bool binaria = true;
    for (int i = 0; i < n && binaria; ++i)
      binaria = x[i] == mn || x[i] == mx;
    binaria_[j] = binaria;
  }
  {
    const double* y = dados.valores + std::size_t(k - 1) * n;
    long double soma = 0.0L;
    for (int i = 0; i < n; ++i)
      soma += y[i];
    const long double media = soma / n;
    long double sst = 0.0L;
    for (int i = 0; i < n; ++i)
      sst += (y[i] - media) * (y[i] - media);
    sst_ = sst;
  }

  // The general odometer resets every position it passes, fixed or not, so any fixed position
  // turns the search into method 2.
  if (metodo_ == 1 && std::any_of(fixo_, fixo_ + k, [](bool f) { return f; }))
    metodo_ = 2;
  if (metodo_ == 1 || metodo_ == 2) {
    for (int j = 0; j < k; ++j)
      digitos_[j] = melhor_[j] = 1;
  } else if (metodo_ == 3) {
    for (int j = 0; j < k; ++j)
      digitos_[j] = melhor_[j] = codigos_[j] == 0 ? 1 : codigos_[j];
  } else {
    return MetodoInvalido;
  }

  // Columns each position can take: its fixed code, or every allowed one;
  // "x" always, since an untouched best digit is 1.
  unsigned mascaras[60];
  // Bit c stands for code c: with codes 1, 2 and 5 allowed, permitidos is 0b100110 = 38.
  unsigned permitidos = 0;
  for (int c = 1; c <= 7; ++c)
    if (opcoes_.permitido[c])
      permitidos |= 1u << c;
  for (int j = 0; j < k; ++j) {
    const int d = digitos_[j];
    const unsigned fixa = d >= 1 && d <= 7 ? 1u << d : 0u;
    mascaras[j] = (fixo_[j] ? fixa : permitidos) | (1u << 1);
  }
  // The flag is the same condition under which Criterio calls CorrelacaoOriginal.
  tabela_.Monta(dados.valores, n, k, mascaras, opcoes_.criterio == 1 && !opcoes_.estatistica,
                opcoes_.threads);
  // Statistics mode takes the fit's long double path; the other modes take the double path.
  ajuste_ = std::make_unique<AjusteEquacao>(tabela_, k, opcoes_.estatistica);

  int m = 0;
  for (int c = 1; c <= 7; ++c)
    m += opcoes_.permitido[c] ? 1 : 0;
  int fixos = 0;
  for (int j = 0; j < k; ++j)
    fixos += fixo_[j] ? 1 : 0;
  // combinacoes_ only scales the progress bar. For method 2 with k = 4, no fixed position and m =
  // 3: 3·9 − 2·3 + 3 = 24.
  if (metodo_ == 1)
    combinacoes_ = std::pow(double(m), double(k));
  else if (metodo_ == 2)
    combinacoes_ = double(k - fixos - 1) * m * m - double(k - fixos - 2) * m + m;
  else
    combinacoes_ = 1.0;

  const bool comJanela = progresso && (metodo_ == 1 || metodo_ == 2);
  if (comJanela)
    progresso->Inicia(40);
  Estado estado;
  // The 4e18 bound keeps m^k within the unsigned 64-bit total that GeralParalela computes.
  if (metodo_ == 1 && !opcoes_.sequencial && !opcoes_.estatistica &&
      std::pow(double(m), double(k)) < 4.0e18)
    estado = GeralParalela(lista, progresso, observador);
  else
    estado = Sequencial(lista, progresso, observador);
  if (comJanela)
    progresso->Termina();
  return estado;
}

BuscaTransformacoes::Estado BuscaTransformacoes::Sequencial(ListaEquacoes* lista,
                                                           ProgressoBusca* progresso,
                                                           ObservadorBusca* observador) {
  const int k = k_;
  const bool dependenteFixo = fixo_[k - 1];
  const bool oferece = lista && !opcoes_.estatistica && (metodo_ == 1 || metodo_ == 2);
  // d aliases digitos_, so the combination fitted last (the best after the final step, or the one
  // found indeterminate) is left there.
  int* d = digitos_;
  int p = k - 1;
  bool calculou = false;  // ends the search even when no criterion rises above 0
  for (;;) {
    bool final = false;
    // The dependent turns fastest and has its own step at the end of the loop; only after it
    // passes 7, or when it is fixed, does the inner loop move another position.
    if (!dependenteFixo && d[k - 1] <= 7) {
      // the dependent alone takes its next code
    } else if (!calculou) {
      // the first combination, as it stands
    } else {
      for (;;) {
        // When position 0 is exhausted or fixed the walk ends, and the final pass refits melhor_.
        if (p == 0 && (fixo_[0] || d[0] >= 7)) {
          final = true;
          break;
        }
        if (metodo_ == 1) {
          // Method 1 works as an odometer: positions from p rightwards go back to 1 and the carry
          // moves one place left.
          for (int j = p; j < k; ++j)
            d[j] = 1;
          --p;
        } else {
          // Method 2 varies one free non-dependent position at a time, starting from the right. A
          // position whose codes have run out goes back to its best code and the next free
          // position to its left takes over, and the dependent restarts at 1 for each step.
          if (p == k - 1)
            --p;
          while (fixo_[p] && p > 0)
            --p;
          if (d[p] >= 7 && !fixo_[p]) {
            d[p] = melhor_[p];
            --p;
            while (fixo_[p] && p > 0)
              --p;
          }
          if (!dependenteFixo)
            d[k - 1] = 1;
        }
        if (!fixo_[p])
          d[p] = Proximo(d[p]);
        // No allowed code is left at p, so the loop runs again to move the carry on.
        if (d[p] >= 8)
          continue;
        if (metodo_ == 1)
          p = k - 1;
        break;
      }
      if (final)
        for (int j = 0; j < k; ++j)
          d[j] = melhor_[j];
    }

    // Any indeterminate combination stops the whole search.
    if (ajuste_->Ajusta(d) != AjusteEquacao::Ok)
      return Indeterminada;
    const double r = Criterio(*ajuste_);
    calculou = true;
    Conta(progresso);
    if (observador)
      observador->Combinacao(d, k, r, final);
    if (final)
      return Concluida;
    // Strictly greater, so on equal scores the first combination met stays the best.
    if (r > melhorCriterio_) {
      melhorCriterio_ = r;
      std::copy(d, d + k, melhor_);
      if (progresso && (metodo_ == 1 || metodo_ == 2))
        progresso->MelhorCriterio(r);
    }
    // The final combination returns before this point, so the best is not offered a second time.
    if (oferece)
      lista->Oferece(r, d, k);
    // Reaching 8 here sends the next iteration into the inner loop.
    if (!dependenteFixo)
      d[k - 1] = Proximo(d[k - 1]);
  }
}

// The general method is a plain odometer over the allowed codes, the
// dependent turning fastest. Worker threads take runs of consecutive
// combinations from a shared counter and score them into a ring of slots; this
// thread meets the scores run by run in odometer order and does with each
// exactly what the one-thread walk does, then frees the slot. So the kept list
// and the best combination do not depend on the number of threads, and a
// worker that is held up delays nobody but the runs behind its own.
BuscaTransformacoes::Estado BuscaTransformacoes::GeralParalela(ListaEquacoes* lista,
                                                              ProgressoBusca* progresso,
                                                              ObservadorBusca* observador) {
  const int k = k_;
  int codigosPermitidos[8];
  int m = 0;
  for (int c = 1; c <= 7; ++c)
    if (opcoes_.permitido[c])
      codigosPermitidos[m++] = c;
  std::uint64_t total = 1;
  for (int j = 0; j < k; ++j)
    total *= std::uint64_t(m);

  constexpr std::uint64_t Trecho = 256;  // combinations per run
  // Example: total 59049 (m = 3, k = 10) gives 231 runs, the last of them 169 combinations long.
  const std::uint64_t trechos = (total + Trecho - 1) / Trecho;
  int threads = opcoes_.threads > 0 ? opcoes_.threads : ThreadsCalculo();
  // Capped at 64 threads and at one per 8192 combinations plus one: 59049 combinations allow at
  // most 59049/8192 + 1 = 8 threads.
  threads = std::max(1, std::min<int>(threads, int(std::min<std::uint64_t>(64, total / CombinacoesPorBloco + 1))));
  const bool comTrabalhadores = threads > 1;
  // Runs scored ahead of the one being met, at most.
  const std::uint64_t janela = std::min<std::uint64_t>(trechos, comTrabalhadores ? 4096 : 1);

  std::vector<double> criterios(janela * Trecho);
  std::vector<unsigned char> indeterminada(janela * Trecho);
  // feito[slot] holds run + 1 once the slot holds that run's scores; the starting 0 is never
  // written by any run.
  std::unique_ptr<std::atomic<std::uint64_t>[]> feito(new std::atomic<std::uint64_t>[janela]);
  for (std::uint64_t i = 0; i < janela; ++i)
    feito[i].store(0);
  std::vector<std::unique_ptr<AjusteEquacao>> ajustes;
  // Each worker gets its own AjusteEquacao, because a fit keeps its matrices and digits in the
  // object; with one thread ajuste_ is used.
  if (comTrabalhadores)
    for (int t = 0; t < threads; ++t)
      ajustes.push_back(std::make_unique<AjusteEquacao>(tabela_, k, opcoes_.estatistica));

  // Base-m index with the last position least significant, so the dependent turns fastest. With
  // codes 1 and 3 (m = 2) and k = 3, index 5 = 101₂ gives the digits 3, 1, 3.
  auto decodifica = [&](std::uint64_t indice, int* digitos, int* posicoes) {
    for (int j = k - 1; j >= 0; --j) {
      const int q = int(indice % std::uint64_t(m));
      indice /= std::uint64_t(m);
      if (posicoes)
        posicoes[j] = q;
      digitos[j] = codigosPermitidos[q];
    }
  };

  // Scores run `trecho` into its slot of the ring.
  auto calculaTrecho = [&](std::uint64_t trecho, AjusteEquacao& ajuste) {
    const std::uint64_t inicio = trecho * Trecho;
    const std::uint64_t fim = std::min(total, inicio + Trecho);
    double* crit = criterios.data() + (trecho % janela) * Trecho;
    unsigned char* indet = indeterminada.data() + (trecho % janela) * Trecho;
    int digitos[60], posicoes[60];
    // Decoded once per run, then stepped in place after each fit.
    decodifica(inicio, digitos, posicoes);
    for (std::uint64_t i = inicio; i < fim; ++i) {
      const std::uint64_t local = i - inicio;
      if (ajuste.Ajusta(digitos) == AjusteEquacao::Ok) {
        crit[local] = Criterio(ajuste);
        indet[local] = 0;
      } else {
        crit[local] = 0.0;
        // The flag marks the combination, and the main thread stops when it meets it.
        indet[local] = 1;
      }
      for (int j = k - 1; j >= 0; --j) {
        if (++posicoes[j] < m) {
          digitos[j] = codigosPermitidos[posicoes[j]];
          break;
        }
        posicoes[j] = 0;
        digitos[j] = codigosPermitidos[0];
      }
    }
  };

  std::atomic<std::uint64_t> proximo{0};        // next run to take
  // Run r may use slot r % janela only after run r − janela has been met; the first janela runs
  // can start at once.
  std::atomic<std::uint64_t> liberado{janela};  // runs below this may be scored
  std::atomic<bool> parar{false};
  std::vector<std::thread> trabalhadores;
  if (comTrabalhadores)
    for (int t = 0; t < threads; ++t)
      trabalhadores.emplace_back([&, t] {
        for (;;) {
          const std::uint64_t trecho = proximo.fetch_add(1);
          if (trecho >= trechos)
            return;
          // Waits while this run's slot is still taken, unless the search is being stopped.
          for (std::uint64_t l = liberado.load(); trecho >= l && !parar.load(); l = liberado.load())
            liberado.wait(l);
          if (parar.load())
            return;
          calculaTrecho(trecho, *ajustes[t]);
          // Stored after the scores; the main thread is the only thread that waits on a slot.
          feito[trecho % janela].store(trecho + 1);
          feito[trecho % janela].notify_one();
        }
      });
  // Raising the bound to its maximum wakes every waiting worker; the join is needed before
  // returning, because the workers use this function's locals by reference.
  auto encerra = [&] {
    parar.store(true);
    liberado.store(~std::uint64_t(0));
    liberado.notify_all();
    for (auto& t : trabalhadores)
      t.join();
  };

  const bool oferece = lista != nullptr;
  int digitos[60];
  for (std::uint64_t trecho = 0; trecho < trechos; ++trecho) {
    std::atomic<std::uint64_t>& pronto = feito[trecho % janela];
    if (comTrabalhadores) {
      // Waits until the slot holds exactly this run, not an older one.
      for (std::uint64_t v = pronto.load(); v != trecho + 1; v = pronto.load())
        pronto.wait(v);
    } else {
      calculaTrecho(trecho, *ajuste_);
    }
    const std::uint64_t inicio = trecho * Trecho;
    const std::uint64_t tamanho = std::min(total, inicio + Trecho) - inicio;
    const double* crit = criterios.data() + (trecho % janela) * Trecho;
    const unsigned char* indet = indeterminada.data() + (trecho % janela) * Trecho;
    for (std::uint64_t local = 0; local < tamanho; ++local) {
      // The first indeterminate combination in odometer order stops the search, the same one the
      // one-thread walk would stop at; its digits go to digitos_.
      if (indet[local]) {
        encerra();
        decodifica(inicio + local, digitos_, nullptr);
        return Indeterminada;
      }
      const double r = crit[local];
      Conta(progresso);
      if (observador) {
        decodifica(inicio + local, digitos, nullptr);
        observador->Combinacao(digitos, k, r, false);
      }
      if (r > melhorCriterio_) {
        melhorCriterio_ = r;
        decodifica(inicio + local, melhor_, nullptr);
        if (progresso)
          progresso->MelhorCriterio(r);
      }
      // A combination is decoded and offered only when its score is finite and the list either has
      // room or this score beats the criterion of its last kept entry.
      if (oferece && std::isfinite(r) &&
          (lista->Quantidade() < ListaEquacoes::Capacidade ||
           r > (*lista)[ListaEquacoes::Capacidade - 1].criterio)) {
        decodifica(inicio + local, digitos, nullptr);
        lista->Oferece(r, digitos, k);
      }
    }
    if (comTrabalhadores) {
      // This run's slot is now free for run trecho + janela.
      liberado.store(trecho + 1 + janela);
      liberado.notify_all();
    }
  }
  // Every run has been met; encerra joins the workers before the ring is released.
  encerra();

  // The final pass recomputes the best combination.
  std::copy(melhor_, melhor_ + k, digitos_);
  if (ajuste_->Ajusta(digitos_) != AjusteEquacao::Ok)
    return Indeterminada;
  const double r = Criterio(*ajuste_);
  Conta(progresso);
  // Only this last call passes true as the final flag.
  if (observador)
    observador->Combinacao(digitos_, k, r, true);
  return Concluida;
}

}  // namespace ostrimo
