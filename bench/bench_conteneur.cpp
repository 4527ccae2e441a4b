// The container against raw zlib on the same 4 MiB store text, in interleaved
// pairs: writing (compress + head + safe replace) and reading (whole read +
// inflate + checks).
#include <benchmark/benchmark.h>

#include "bench/paires.h"
#include <zlib.h>

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "core/conteneur.h"
#include "platform/chemins.h"

namespace {

// Fixed-width records as the portfolio holds them: codes, titles, dates,
// amounts, quantities, blank padding, CR LF.
QByteArray texteMagasin() {
  // Latin-1 bytes. Some literals are split because a hex escape takes every hex digit after it:
  // unsplit, "\xe9bec" would read b, e and c as part of the escape.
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
  // The fixed seed makes every run compress the same text, so times from separate runs can be
  // compared.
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
    // The fields take 2 + 30 + 4 x 45 = 212 bytes; padding to 298 plus CR LF gives records of
    // exactly 300. A wider field in the loop above must stay within that padding, since
    // leftJustified does not shorten a longer text.
    fiche = fiche.leftJustified(298, ' ');
    t += fiche + "\r\n";
  }
  // The loop stops at 13 982 records, 4 194 600 bytes, so the cut drops 296 bytes and leaves 4 of
  // the last record. The overshoot stays under one record, well within the 512 spare bytes
  // reserved.
  t.truncate(4 * 1024 * 1024);
  return t;
}

// Built on the first call and kept; main asks for it before any timing, so its generation is in no
// measure.
const QByteArray &texte() {
  static const QByteArray t = texteMagasin();
  return t;
}

QTemporaryDir &dossier() {
  static QTemporaryDir d;
  return d;
}

QString chemin() { return dossier().path() + QStringLiteral("/Portefeuille.ACH"); }

}  // namespace

int main(int argc, char **argv) {
  const int paires = argc > 1 ? std::atoi(argv[1]) : 41;
  const QByteArray &t = texte();
  // compressBound gives the worst case for this input, so compress cannot run out of room.
  QByteArray flux(static_cast<qsizetype>(compressBound(t.size())), Qt::Uninitialized);
  QByteArray sortie(t.size(), Qt::Uninitialized);
  uLongf n = 0;
  const QString brut = dossier().path() + QStringLiteral("/brut.ACH");
  const auto compresser = [&] {
    // n goes in as the buffer's capacity and comes out as the compressed size. Without this reset
    // the second run would offer only the first one's result as capacity. The raw file write and
    // uncompress both read the n left here.
    n = flux.size();
    compress(reinterpret_cast<Bytef *>(flux.data()), &n, reinterpret_cast<const Bytef *>(t.constData()), t.size());
  };
  const auto écrire = [&] {
    return chronométrer([&] {
      // The container gets its own QByteArray, so whatever it does to its argument, the shared
      // text stays as it was for the next pair.
      QByteArray copie = t;
      EcrireFichierCompressé(copie, chemin(), QString());
    });
  };
  std::printf("4 MiB store text; %d pairs, order alternating, medians\n", paires);
  afficherPaires("container write / zlib compress", mesurerPaires(paires, écrire, [&] { return chronométrer(compresser); }),
                 1.05);
  afficherPaires("container write / zlib compress + the same flushed write",
                 mesurerPaires(
                     paires, écrire,
                     [&] {
                       // Compression must come first: it sets both the bytes and the length n that
                       // the file write uses.
                       return chronométrer([&] {
                         compresser();
                         remplacerFichier(brut, flux.constData(), static_cast<qint64>(n));
                       });
                     }),
                 1.05);
  // Untimed preparation for the reading pairs: the container file is written and flux and n are
  // filled from the same text, so both sides decode the same content.
  QByteArray copie = t;
  EcrireFichierCompressé(copie, chemin(), QString());
  compresser();
  afficherPaires("container read / zlib uncompress",
                 mesurerPaires(
                     paires,
                     [&] {
                       return chronométrer([&] {
                         QByteArray lu;
                         LireFichierCompressé(lu, chemin());
                         benchmark::DoNotOptimize(lu);
                       });
                     },
                     [&] {
                       return chronométrer([&] {
                         // Capacity in, inflated size out, hence set anew on each run. sortie has
                         // the length of the text, just enough for the whole result.
                         uLongf m = sortie.size();
                         uncompress(reinterpret_cast<Bytef *>(sortie.data()), &m,
                                    reinterpret_cast<const Bytef *>(flux.constData()), n);
                       });
                     }),
                 1.05);
  return 0;
}
