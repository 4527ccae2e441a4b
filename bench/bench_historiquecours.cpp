// Reading a history page at the answer's size bound (4 MiB): a page of daily
// prices, and pages whose markers make every search of a marker-by-marker
// reader run to the end (dates without prices, dates with no end marker).
//
//   bench_historiquecours
#include <benchmark/benchmark.h>

#include "platform/http.h"
#include "quotes/historiquecours.h"

namespace {

ConfigHistorique config() {
  // Markers <D> / </D>, columns | / </P>, day/month/year, one column.
  return ConfigHistoriqueDeChamps("", "", "321", "", "", "1");
}

ConfigHistorique marqueurs() {
  ConfigHistorique c = config();
  c.a = "<D>";
  c.b = "</D>";
  c.c = "|";
  c.d = "</P>";
  c.utilisable = true;
  return c;
}

QByteArray remplir(const QByteArray &motif) {
  QByteArray page;
  page.reserve(Inet::TailleMaximale);
  while (page.size() + motif.size() <= Inet::TailleMaximale) page += motif;
  return page;
}

void lire(benchmark::State &s, const QByteArray &page) {
  const ConfigHistorique c = marqueurs();
  qsizetype n = 0;
  for (auto _ : s) {
    const LectureHistorique l = LirePageHistorique(page, c, 2008);
    n = l.cours.size();
    benchmark::DoNotOptimize(n);
  }
  s.counters["cours"] = static_cast<double>(n);
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations()) * page.size());
}

void BM_PageDeCours(benchmark::State &s) { lire(s, remplir("<d>15/03/07</d><td>|12,50</p></tr>\r\n")); }
void BM_DatesSansPrix(benchmark::State &s) {
  QByteArray page = remplir("<d>15/03/07</d> ");
  page.replace(page.size() - 8, 8, "|12</p> ");
  lire(s, page);
}
void BM_SansFinDeDate(benchmark::State &s) { lire(s, "<d>" + remplir("<d>15/03/07 ")); }
void BM_SansColonne(benchmark::State &s) {
  QByteArray page = remplir("<d>15/03/07</d>12</p>");
  lire(s, page);
}

}  // namespace

BENCHMARK(BM_PageDeCours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DatesSansPrix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SansFinDeDate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SansColonne)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
