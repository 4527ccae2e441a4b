/*
 * Builds the text that tells the slideshow viewer what to show, and checks that there is something
 * to show before it opens. An album text is walked record by record, the retained records become
 * fixed-width entries, and the entries are grouped by section or shuffled. PréparerVisionnement
 * runs these steps in order, with its refusals and its question in between, and leaves the result
 * in the list its context points to. ContexteProgramme ties that context to the program's own
 * stores.
 */
#include "albums/listediapo.h"

#include "albums/album.h"
#include "core/etat.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "platform/avis.h"
#include "platform/hasard.h"
#include "platform/texte.h"

QByteArray EntréeDiapo(unsigned char code, int index) {
  // Truncation is on, so the index takes exactly 4 characters and the entry 5, the width by which
  // entries are located: code '#' and index 7 give "#0007". An index fits from 0 to 9999.
  return Chr(code) + QByteArray::number(index).rightJustified(4, '0', true);
}

EntréeSource LireEntrée(const QByteArray &liste, int i) {
  EntréeSource e;
  const QByteArray t = liste.mid(qsizetype(i) * LongueurEntréeDiapo, LongueurEntréeDiapo);
  // Past the end of the list the default entry comes back: an Item with a blank code and index 0.
  // Unreadable digits give index -1 instead.
  if (t.isEmpty()) return e;
  e.code = static_cast<unsigned char>(t[0]);
  e.genre = e.code == MarquePhotoSource ? GenreEntrée::PhotoSource
            : e.code == MarqueItemCoché ? GenreEntrée::ItemCoché
                                        : GenreEntrée::Item;
  bool bon = false;
  e.index = t.mid(1).toInt(&bon);
  if (!bon) e.index = -1;
  return e;
}

QByteArray EntréesCochées(char marque, const QList<int> &places) {
  QByteArray r;
  for (int p : places) r += EntréeDiapo(static_cast<unsigned char>(marque), p);
  return r;
}

MotsRecherche LireMotsRecherche(const QByteArray &titre, const QByteArray &commentaire, const QByteArray &référence) {
  return {LireCritère(titre), LireCritère(commentaire), LireCritère(référence)};
}

bool ItemRetenu(const QByteArray &texte, int offset, const QByteArray &codes, const MotsRecherche &mots) {
  const int code = CodeÀ(texte, offset + 1799);
  if (code == 0 || code == ' ' || !codes.contains(static_cast<char>(code))) return false;
  // The title's 50 characters and the first 80 of the description are read as one run, since the
  // fields touch: 81 + 50 = 131, 131 + 1500 = 1631, and 1631 + 168 = 1799, the code.
  const QByteArray début = Mid(texte, offset + 81, 130);
  if (Trim(début).isEmpty()) return false;
  return CritèrePasse(mots.titre, Mid(texte, offset + 81, 50)) &&
         CritèrePasse(mots.commentaire, Mid(texte, offset + 131, 1500)) &&
         CritèrePasse(mots.référence, Mid(texte, offset + 1631, 168));
}

QByteArray ConstruireListeDiapo(const QByteArray &texte, const QByteArray &codes, const MotsRecherche &mots,
                                bool aléatoire) {
  QByteArray liste;
  for (qsizetype o = LongueurEntêteAlbum; o <= texte.size() - 100; o += LongueurItem) {
    const int offset = static_cast<int>(o);
    if (!ItemRetenu(texte, offset, codes, mots)) continue;
    // The byte ItemRetenu has just accepted: its position 1799 counts from 1, this index from 0.
    const unsigned char code = static_cast<unsigned char>(texte[o + 1798]);
    const QByteArray entrée = EntréeDiapo(code, IndexItem(offset));
    qsizetype avant = -1;
    if (!aléatoire) {
      // Entry starts only: a digit code also occurs inside item numbers.
      for (qsizetype p = 0; p < liste.size(); p += LongueurEntréeDiapo)
        if (static_cast<unsigned char>(liste[p]) == code) {
          avant = p;
          break;
        }
    }
    // By section, records with codes A, B, A and indexes 1, 2, 3 give A0001, then A0001B0002, then
    // A0003A0001B0002. In random order avant stays -1 and the entries are appended.
    if (avant < 0)
      liste += entrée;
    else
      liste.insert(avant, entrée);
  }
  return liste;
}

void MélangerListeDiapo(QByteArray &liste) {
  const int n = NombreEntrées(liste);
  for (int k = 0; k < n; ++k) {
    const int i = static_cast<int>(Rnd() * n);
    const int j = static_cast<int>(Rnd() * n);
    if (i == j) continue;
    // Both entries are copied out before either is overwritten. As their lengths are equal, the
    // replacements move no other entry.
    const QByteArray a = liste.mid(qsizetype(i) * LongueurEntréeDiapo, LongueurEntréeDiapo);
    const QByteArray b = liste.mid(qsizetype(j) * LongueurEntréeDiapo, LongueurEntréeDiapo);
    liste.replace(qsizetype(i) * LongueurEntréeDiapo, LongueurEntréeDiapo, b);
    liste.replace(qsizetype(j) * LongueurEntréeDiapo, LongueurEntréeDiapo, a);
  }
}

QString MessageAucuneSection() {
  return QStringLiteral("Aucune section n'a été choisie.\r\n\r\nCliquez sur une ou plusieurs sections.");
}

QString MessageAucunItem() { return QStringLiteral("Aucun item ne répond aux critères que vous avez indiqués."); }

QString QuestionVisionnement(int n) {
  return QString::number(n) +
         (n == 1 ? QStringLiteral(" item répond") : QStringLiteral(" items répondent")) +
         QStringLiteral(
             " aux critères que vous avez indiqués.\r\n\r\n"
             "Pour arrêter le diaporama, appuyez sur la touche «Échap» ou «Esc».\r\n"
             "Pour connaître la fonction des touches, appuyez sur «F1».\r\n\r\n"
             "Désirez-vous visionner ces photos?");
}

IssueVisionnement PréparerVisionnement(const DemandeVisionnement &demande, const ContexteVisionnement &c) {
  auto écrire = [&] {
    if (c.écrireParamètres) c.écrireParamètres();
  };
  écrire();
  // The count includes the entry for all sections, so 1 means that no section is listed.
  if (demande.entréesListe <= 1) return IssueVisionnement::Rien;
  if (demande.codes.isEmpty()) {
    montrer(c.avis, {MessageAucuneSection(), vbExclamation, QStringLiteral("Message")});
    return IssueVisionnement::AucuneSection;
  }
  const MotsRecherche mots = LireMotsRecherche(demande.boîteTitre, demande.boîteCommentaire, demande.boîteRéférence);
  const bool aléatoire = c.ordreAléatoire == 1;
  QByteArray &liste = *c.liste;
  liste = ConstruireListeDiapo(*c.texteAlbum, demande.codes, mots, aléatoire);
  const int n = NombreEntrées(liste);
  if (n == 0) {
    montrer(c.avis, {MessageAucunItem(), vbExclamation, QStringLiteral("Message")});
    return IssueVisionnement::AucunItem;
  }
  // A null pointer asks at each call. Otherwise the flag is raised whatever the answer, so after a
  // No the next slideshow starts without the question.
  if (!c.avisTouchesDonné || !*c.avisTouchesDonné) {
    const int réponse = montrer(c.avis, {QuestionVisionnement(n), vbYesNo, QStringLiteral("Message")});
    if (c.avisTouchesDonné) *c.avisTouchesDonné = true;
    if (réponse != vbYes) return IssueVisionnement::Refusé;
  }
  écrire();
  // Shuffled only once the user has agreed, so a refusal draws no random numbers.
  if (aléatoire) MélangerListeDiapo(liste);
  if (c.albumVisionné) *c.albumVisionné = true;
  return IssueVisionnement::ÀOuvrir;
}

ContexteVisionnement ContexteProgramme(const Montrer &avis, QByteArray &liste) {
  ContexteVisionnement c;
  c.avis = avis;
  c.texteAlbum = &magasinAlbum().TexteAlbum;
  // Copied when the context is built, while the album text and the flags are reached by pointer:
  // build the context just before using it. The list passed in must outlive it.
  c.ordreAléatoire = paramètres().OrdreAléatoire;
  c.liste = &liste;
  c.avisTouchesDonné = &état().AvisTouchesDonné;
  c.albumVisionné = &état().AlbumVisionné;
  c.écrireParamètres = [] { EcrireParamètresAlbum(); };
  return c;
}
