/*
 * Exhaustively searches transformation codes 1 to 7 for each of k columns, the last being the
 * dependent variable, and scores each combination by a regression fit. valores holds k columns of
 * n values one after another. trabalho_ keeps the transformed columns, and atual_ records each
 * column's current code, so Criterio recomputes only the columns whose code changed. Executa steps
 * through the codes like an odometer and hands each score and code vector to the list.
 */
#include "MetodoDireto.h"

#include "model/Transformacoes.h"
#include "modules/regression/engine/Transformacao.h"

#include <cmath>
#include <utility>

namespace bench {

MetodoDireto::MetodoDireto(const double* valores, int k, int n, int criterio)
    : valores_(valores), k_(k), n_(n), criterio_(criterio), trabalho_(std::size_t(k) * n), ajustado_(n) {
  for (int j = 0; j < k; ++j) {
    // Code 1 is recorded for the raw copy below, so the first Criterio call with all codes at 1
    // recomputes nothing.
    atual_[j] = 1;
    for (int i = 0; i < n; ++i)
      trabalho_[std::size_t(j) * n + i] = valores[std::size_t(j) * n + i];
  }
  const double* y = valores + std::size_t(k - 1) * n;
  double soma = 0;
  for (int i = 0; i < n; ++i)
    soma += y[i];
  const double media = soma / n;
  // Total sum of squares of the raw dependent column, used only by the original-scale score.
  for (int i = 0; i < n; ++i)
    sst_ += (y[i] - media) * (y[i] - media);
}

double MetodoDireto::Criterio(const int* d) {
  const int k = k_, n = n_;
  for (int j = 0; j < k; ++j)
    if (atual_[j] != d[j]) {
      const double* x = valores_ + std::size_t(j) * n;
      double* w = trabalho_.data() + std::size_t(j) * n;
      for (int i = 0; i < n; ++i)
        w[i] = ostrimo::TransformaCodigo(x[i], d[j]);
      atual_[j] = d[j];
    }
  // Fixed arrays of 60 limit k to 60. p holds the lower triangle of the raw cross-products and t
  // the column sums.
  double t[60] = {}, p[60][60];
  for (int j = 0; j < k; ++j)
    for (int l = 0; l <= j; ++l)
      p[j][l] = 0.0;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < k; ++j) {
      const double xj = trabalho_[std::size_t(j) * n + i];
      t[j] += xj;
      for (int l = 0; l <= j; ++l)
        p[j][l] += xj * trabalho_[std::size_t(l) * n + i];
    }
  double s[60][60], s0[60][60];
  for (int j = 0; j < k; ++j)
    for (int l = 0; l <= j; ++l)
      s[j][l] = s[l][j] = s0[j][l] = s0[l][j] = p[j][l] - t[j] * t[l] / n;
  // Gaussian elimination over the k−1 regressors, with the dependent column carried as the
  // augmented column. A zero pivot swaps its row with the next one.
  for (int c = 0; c <= k - 3; ++c) {
    if (s[c][c] == 0.0)
      for (int col = 0; col < k; ++col)
        std::swap(s[c][col], s[c + 1][col]);
    for (int r = c + 1; r < k; ++r) {
      const double f = -(s[r][c] / s[c][c]);
      for (int col = 0; col < k; ++col)
        s[r][col] += f * s[c][col];
    }
  }
  // A zero last pivot means the regressors are dependent, and the combination scores NaN.
  if (s[k - 2][k - 2] == 0.0)
    return std::nan("");
  double b[60];
  b[k - 2] = s[k - 2][k - 1] / s[k - 2][k - 2];
  for (int r = k - 3; r >= 0; --r) {
    double soma = s[r][k - 1];
    for (int m = r + 1; m <= k - 2; ++m)
      soma -= b[m] * s[r][m];
    b[r] = soma / s[r][r];
  }
  double ssr = 0;
  for (int v = 0; v < k - 1; ++v)
    ssr += s0[v][k - 1] * b[v];
  // Criterion 0 is sqrt(SSR/SST) on the transformed scale, the multiple correlation coefficient.
  if (criterio_ == 0)
    return std::sqrt(ssr / s0[k - 1][k - 1]);
  // Intercept a = (Σy − Σ b_v·Σx_v)/n, all on the transformed scale.
  double a = t[k - 1];
  for (int v = 0; v < k - 1; ++v)
    a -= b[v] * t[v];
  a /= n;
  double sse = 0;
  for (int i = 0; i < n; ++i) {
    double f = a;
    for (int v = 0; v < k - 1; ++v)
      f += b[v] * trabalho_[std::size_t(v) * n + i];
    // Each prediction is undone with the dependent column's code and compared with the raw y, so
    // the error is in original units.
    const double e = valores_[std::size_t(k - 1) * n + i] - DestransformaValor(f, d[k - 1], 1.0);
    sse += e * e;
  }
  const double r2 = (sst_ - sse) / sst_;
  // The sign is kept for fits worse than the mean: r2 = −0.25 returns −0.5.
  return r2 < 0 ? -std::sqrt(-r2) : std::sqrt(r2);
}

std::uint64_t MetodoDireto::Executa(std::uint64_t limite, ostrimo::ListaEquacoes& lista) {
  int d[60];
  for (int j = 0; j < k_; ++j)
    d[j] = 1;
  std::uint64_t feitas = 0;
  for (; feitas < limite; ++feitas) {
    lista.Oferece(Criterio(d), d, k_);
    // The last column turns fastest: with k = 2 the order is (1,1)…(1,7),(2,1)…(7,7).
    int j = k_ - 1;
    for (; j >= 0; --j) {
      if (++d[j] <= 7)
        break;
      d[j] = 1;
    }
    // After the final combination wraps every column, it is counted and the loop stops, so k = 2
    // returns 49 when limite ≥ 49. Each call restarts from all ones.
    if (j < 0) {
      ++feitas;
      break;
    }
  }
  return feitas;
}

}  // namespace bench
