// The container against raw zlib on the same 4 MiB store text: writing
// (compress + head + safe replace) and reading (whole read + inflate + checks).
#include <benchmark/benchmark.h>

#include "bench/rapport.h"
#include <zlib.h>

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "core/conteneur.h"

namespace {

// Fixed-width records as the portfolio holds them: codes, titles, dates,
// amounts, quantities, blank padding, CR LF.
QByteArray texteMagasin() {
  static const char *const titres[] = {"Banque Nationale",
                                       "Hydro Qu\xe9"
                                       "bec 2012",
                                       "Fonds \xe9quilibr\xe9",
                                       "Obligations d'\xe9pargne",
                                       "Soci\xe9t\xe9 G\xe9n\xe9rale",
                                       "T\xe9l\xe9"
                                       "com",
                                       "Caisse populaire",
                                       "Certificat 5 ans"};
  QRandomGenerator g(2008);
  QByteArray t;
  t.reserve(4 * 1024 * 1024 + 512);
  while (t.size() < 4 * 1024 * 1024) {
    QByteArray fiche;
    fiche += char('A' + g.bounded(20));
    fiche += char('0' + g.bounded(10));
    fiche += QByteArray(titres[g.bounded(8)]).leftJustified(30, ' ');
    for (int lot = 0; lot < 4; ++lot) {
      const int an = 1995 + g.bounded(14), mois = 1 + g.bounded(12), jour = 1 + g.bounded(28);
      fiche += QByteArray::number(an) + '-' + QByteArray::number(mois).rightJustified(2, '0') + '-' +
               QByteArray::number(jour).rightJustified(2, '0');
      fiche += QByteArray::number(g.bounded(100000) / 100.0, 'f', 2).leftJustified(12, ' ');
      fiche += QByteArray::number(g.bounded(5000)).leftJustified(10, ' ');
      fiche += QByteArray::number(g.bounded(20000) / 1000.0, 'f', 3).leftJustified(13, ' ');
    }
    fiche = fiche.leftJustified(298, ' ');
    t += fiche + "\r\n";
  }
  t.truncate(4 * 1024 * 1024);
  return t;
}

const QByteArray &texte() {
  static const QByteArray t = texteMagasin();
  return t;
}

QTemporaryDir &dossier() {
  static QTemporaryDir d;
  return d;
}

QString chemin() { return dossier().path() + QStringLiteral("/Portefeuille.ACH"); }

void ÉcritureConteneur(benchmark::State &état) {
  for (auto _ : état) {
    QByteArray copie = texte();
    benchmark::DoNotOptimize(EcrireFichierCompressé(copie, chemin(), QString()));
  }
  état.SetBytesProcessed(état.iterations() * texte().size());
}

void LectureConteneur(benchmark::State &état) {
  QByteArray copie = texte();
  EcrireFichierCompressé(copie, chemin(), QString());
  for (auto _ : état) {
    QByteArray lu;
    benchmark::DoNotOptimize(LireFichierCompressé(lu, chemin()));
    if (lu.size() != texte().size()) état.SkipWithError("lecture incomplète");
  }
  état.SetBytesProcessed(état.iterations() * texte().size());
}

void CompressZlib(benchmark::State &état) {
  const QByteArray &t = texte();
  QByteArray sortie(static_cast<qsizetype>(compressBound(t.size())), Qt::Uninitialized);
  for (auto _ : état) {
    uLongf n = sortie.size();
    benchmark::DoNotOptimize(compress(reinterpret_cast<Bytef *>(sortie.data()), &n,
                                      reinterpret_cast<const Bytef *>(t.constData()), t.size()));
  }
  état.SetBytesProcessed(état.iterations() * t.size());
}

void UncompressZlib(benchmark::State &état) {
  const QByteArray &t = texte();
  QByteArray flux(static_cast<qsizetype>(compressBound(t.size())), Qt::Uninitialized);
  uLongf n = flux.size();
  compress(reinterpret_cast<Bytef *>(flux.data()), &n, reinterpret_cast<const Bytef *>(t.constData()), t.size());
  flux.truncate(static_cast<qsizetype>(n));
  QByteArray sortie(t.size(), Qt::Uninitialized);
  for (auto _ : état) {
    uLongf m = sortie.size();
    benchmark::DoNotOptimize(uncompress(reinterpret_cast<Bytef *>(sortie.data()), &m,
                                        reinterpret_cast<const Bytef *>(flux.constData()), flux.size()));
  }
  état.SetBytesProcessed(état.iterations() * t.size());
}

}  // namespace

BENCHMARK(ÉcritureConteneur)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(CompressZlib)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(LectureConteneur)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(UncompressZlib)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Interleaved pairs, the fastest of each side: on a busy machine this ratio
// moves far less than the one of the separate runs.
template <class A, class B>
double rapportApparié(A a, B b, int paires) {
  double meilleurA = 1e300, meilleurB = 1e300;
  for (int i = 0; i < paires; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    a();
    auto t1 = std::chrono::steady_clock::now();
    b();
    auto t2 = std::chrono::steady_clock::now();
    meilleurA = std::min(meilleurA, std::chrono::duration<double>(t1 - t0).count());
    meilleurB = std::min(meilleurB, std::chrono::duration<double>(t2 - t1).count());
  }
  return meilleurA / meilleurB;
}

void rapportsAppariés() {
  const QByteArray &t = texte();
  QByteArray flux(static_cast<qsizetype>(compressBound(t.size())), Qt::Uninitialized);
  QByteArray sortie(t.size(), Qt::Uninitialized);
  uLongf n = 0;
  const double écriture = rapportApparié(
      [&] {
        QByteArray copie = t;
        EcrireFichierCompressé(copie, chemin(), QString());
      },
      [&] {
        n = flux.size();
        compress(reinterpret_cast<Bytef *>(flux.data()), &n, reinterpret_cast<const Bytef *>(t.constData()), t.size());
      },
      25);
  const double lecture = rapportApparié(
      [&] {
        QByteArray lu;
        LireFichierCompressé(lu, chemin());
      },
      [&] {
        uLongf m = sortie.size();
        uncompress(reinterpret_cast<Bytef *>(sortie.data()), &m, reinterpret_cast<const Bytef *>(flux.constData()), n);
      },
      100);
  std::printf("Paires entrelacées (meilleurs temps) : écriture %.3f, lecture %.3f\n", écriture, lecture);
}

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  Rapport rapport;
  benchmark::RunSpecifiedBenchmarks(&rapport);
  auto &t = rapport.temps;
  if (t.count("ÉcritureConteneur") && t.count("CompressZlib") && t["CompressZlib"] > 0)
    std::printf("Écriture : conteneur / zlib compress = %.3f\n", t["ÉcritureConteneur"] / t["CompressZlib"]);
  if (t.count("LectureConteneur") && t.count("UncompressZlib") && t["UncompressZlib"] > 0)
    std::printf("Lecture : conteneur / zlib uncompress = %.3f\n", t["LectureConteneur"] / t["UncompressZlib"]);
  rapportsAppariés();
  benchmark::Shutdown();
  return 0;
}
