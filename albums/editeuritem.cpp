/*
 * Keeps an album's item records, their photo files and the editor's offsets in step while items
 * are written, listed, measured, removed or viewed. The album is one byte array: a header, then
 * records of LongueurItem bytes, so an offset identifies a record and removing one shifts those
 * after it. ÉcrirePhotoItem settles a photo's name, renames or copies the file, then writes the
 * name into the record. MesurerItemsCochés supplies the figures that AideListeItem puts into
 * words. Failures and questions come back as texts or go through a callback, so no window is
 * needed here.
 */
#include "albums/editeuritem.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "albums/album.h"
#include "albums/listediapo.h"
#include "core/calcul.h"
#include "core/etat.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "platform/avis.h"
#include "platform/chemins.h"
#include "platform/recherchegroupee.h"
#include "platform/texte.h"

namespace {

const QByteArray RefusésTitre = QByteArray("<>.,:;&?%$#!/^\xB8`*\\\"");
const QString Marge = QStringLiteral("  ");
const QString FinLigne = QStringLiteral("\r\n");


// The counter as a whole number without blanks.
QByteArray texteCompteur(double n) { return Trim(TexteNombre(std::nearbyint(n))); }

QString mots(int n, const QString &un, const QString &pluriel) {
  // The article belongs to the result: 1 gives "l'item", 3 gives "les 3 items".
  return n == 1 ? un : QStringLiteral("les ") + QString::number(n) + QLatin1Char(' ') + pluriel;
}

// A file of that name (regardless of case) is in the folder.
bool nomPris(const QString &dossier, const QByteArray &nom) {
  if (dossier.isEmpty() || !NomPhotoAcceptable(nom)) return false;
  const QFileInfo f(trouverFichier(dossier + versÉcran(nom)));
  // exists() follows links and is false for a broken one, so isSymLink() is needed for that name
  // to count as taken.
  return f.exists() || f.isSymLink();
}

}  // namespace

QByteArray FiltrerTitrePhoto(const QByteArray &titre) {
  QByteArray r;
  // Trimming comes before the filtering, so a blank next to a refused character at either end
  // remains. "_" is not refused: a title may contain it, which is why NomPhotoRetitrée looks for
  // the last one.
  for (char c : Trim(titre))
    if (!RefusésTitre.contains(c)) r += c;
  return r;
}

double CompteurPhotoSuivant(double compteurPhotos, double compteurAlbum) {
  const double n = std::max(compteurPhotos, compteurAlbum) + 1;
  // The limit is tested after the addition: 999999998 gives 999999999, and the next call gives
  // -99999999.
  return n > 999999999 ? -99999999 : n;
}

QByteArray NomPhotoNouvelle(const QByteArray &titre, const QByteArray &source, double compteur) {
  QByteArray base = FiltrerTitrePhoto(titre);
  // The source must be longer than 4 characters, which ÉcrirePhotoItem checks. With counter 42 and
  // source IMG_0012.jpg, the title "Paris!" gives Paris_42.jpg, and a title with nothing left
  // after filtering gives IMG_0012_42.jpg.
  if (base.isEmpty()) base = Left(Left(source, static_cast<int>(source.size()) - 4), 50);
  return base + '_' + texteCompteur(compteur) + Right(source, 4);
}

QByteArray NomPhotoRetitrée(const QByteArray &stockée, const QByteArray &titre) {
  // The part from the last "_" carries the counter and the extension, so a new title changes only
  // what precedes it: Paris_42.jpg retitled "Rome" becomes Rome_42.jpg.
  const qsizetype souligné = stockée.lastIndexOf('_');
  if (souligné < 0) return stockée;
  const QByteArray filtré = FiltrerTitrePhoto(titre);
  if (filtré == stockée.left(souligné)) return stockée;
  return filtré + stockée.mid(souligné, 20);
}

PhotoÉditeur PhotoDeItem(const QByteArray &texte, int position) {
  // Equal names mean that no other photo has been chosen; ÉcrirePhotoItem copies only when they
  // differ.
  const QByteArray nom = NomPhotoItem(texte, position);
  return {nom, nom};
}

// A stored photo keeps its counter and at most changes its title part; only an item without one
// takes a new number. The copy from the source folder comes after the rename, so a newly chosen
// photo goes under the final name. With neither a stored name nor a usable choice, r.nom stays
// empty and the photo field is written empty.
IssuePhotoItem ÉcrirePhotoItem(QByteArray &texte, int position, const QByteArray &titre, PhotoÉditeur &photo,
                               double &compteurPhotos, const LieuxPhotos &lieux) {
  IssuePhotoItem r;
  // Outside names never reach a path: a crafted stored name counts as none.
  const QByteArray enregistrée = NomPhotoAcceptable(photo.enregistrée) ? photo.enregistrée : QByteArray();
  bool renommageÉchoué = false;
  QByteArray ancienNom;
  if (!enregistrée.isEmpty()) {
    r.nom = NomPhotoRetitrée(enregistrée, titre);
    if (r.nom != enregistrée) {
      r.renommée = true;
      ancienNom = enregistrée;
      const QString ancien = trouverFichier(lieux.dossierAlbum + versÉcran(enregistrée));
      const QString nouveau = lieux.dossierAlbum + versÉcran(r.nom);
      // QFile::rename never replaces a file: another item's photo stays.
      renommageÉchoué = !NomPhotoAcceptable(r.nom) || lieux.dossierAlbum.isEmpty() || !QFile::rename(ancien, nouveau);
    }
  } else if (photo.choisie.size() > 4) {
    // Starting from the greater of the two counters keeps the number ahead of both the program's
    // and this album's last one.
    double n = CompteurPhotoSuivant(compteurPhotos, LireCompteurAlbum(texte));
    r.nom = NomPhotoNouvelle(titre, photo.choisie, n);
    // A file of the folder (a copy whose item was never written) keeps its
    // name: the counter goes on to a name no file has.
    for (int essai = 0; essai < 100000 && nomPris(lieux.dossierAlbum, r.nom); ++essai) {
      // Passing n twice makes this a plain step to the next number, with the same wrap. The
      // counters are stored only after the loop, so they record the number finally used and not
      // those skipped.
      n = CompteurPhotoSuivant(n, n);
      r.nom = NomPhotoNouvelle(titre, photo.choisie, n);
    }
    compteurPhotos = n;
    ÉcrireCompteurAlbum(texte, n);
  }

  // True for a first photo and for another one chosen in place of the stored one. In the second
  // case the copy supplies the file under the new name, so its result is the one reported and a
  // failed rename is mentioned only when no copy was due.
  const bool copie = !r.nom.isEmpty() && photo.choisie != enregistrée;
  if (copie) {
    const bool bon =
        NomPhotoAcceptable(r.nom) && NomPhotoAcceptable(photo.choisie) && !lieux.dossierPhotos.isEmpty() &&
        !lieux.dossierAlbum.isEmpty() &&
        remplacerParCopie(trouverFichier(lieux.dossierPhotos + versÉcran(photo.choisie)), lieux.dossierAlbum + versÉcran(r.nom));
    if (!bon)
      r.message = QStringLiteral("La photo « ") + versÉcran(photo.choisie) +
                  QStringLiteral(" » n'a pas pu être copiée dans le dossier de l'album sous le nom « ") + versÉcran(r.nom) +
                  QStringLiteral(" ».") + FinLigne +
                  QStringLiteral("L'item est enregistré, mais sa photo ne pourra pas être affichée.");
  } else if (renommageÉchoué) {
    r.message = QStringLiteral("La photo « ") + versÉcran(ancienNom) +
                QStringLiteral(" » de l'item n'a pas pu être renommée « ") + versÉcran(r.nom) + QStringLiteral(" ».") +
                FinLigne + QStringLiteral("L'item est enregistré, mais sa photo ne pourra pas être affichée.");
  }
  ÉcrireChampItem(texte, position, ChampItem::Photo, r.nom);
  // Both names agree again after the write, so the next one does not take this photo for a new
  // choice.
  photo.enregistrée = r.nom;
  photo.choisie = r.nom;
  return r;
}

ListeDesItems ListerItems(QByteArray &texte, unsigned char code, PlacesÉditeur &éditeur) {
  ListeDesItems l;
  // The section code is read at this fixed place inside each record, without reading the whole
  // record.
  const int posCode = PlaceDuChamp(ChampItem::Section).début;
  // Only the first record without a title met is considered: the editor's slot stays.
  bool vuSansTitre = false;
  for (qsizetype o = LongueurEntêteAlbum; o < texte.size();) {
    const int offset = static_cast<int>(o);
    const int c = CodeÀ(texte, offset + posCode);
    // A record whose code is blank or zero is listed under every section, so an item without a
    // section can still be reached.
    const bool listé = code == CodeToutesSections || c == code || c == ' ' || c == 0;
    if (listé) {
      const QByteArray titre = TitreItem(texte, offset);
      if (!titre.isEmpty()) {
        l.entrées.append({titre, offset});
      } else if (!vuSansTitre) {
        vuSansTitre = true;
        // The editor's slot uses up the single removal of this listing: vuSansTitre is already
        // set, so later untitled records are left in place too.
        if (offset == éditeur.positionItem) {
          o += LongueurItem;
          continue;
        }
        // Entries already listed lie before this record, so their offsets stay right. o is not
        // advanced, because the next record slides into this place; advancing would skip it.
        texte.remove(o, LongueurItem);
        l.retiré = true;
        // Only offsets beyond the removed record move. The -1 that stands for none must not be
        // shifted, hence the separate test on itemCourant; cliqué needs none, since -1 is never
        // greater than offset.
        if (éditeur.positionItem > offset) {
          éditeur.positionItem -= LongueurItem;
          if (éditeur.itemCourant >= 0) éditeur.itemCourant -= LongueurItem;
        }
        if (éditeur.cliqué > offset) éditeur.cliqué -= LongueurItem;
        continue;  // the next record is now at this offset
      }
    }
    o += LongueurItem;
  }
  return l;
}

QString TexteNombreItems(int entrées) {
  if (entrées <= 1) return QStringLiteral("Liste des items");
  return QStringLiteral("Liste des ") + QString::number(entrées) + QStringLiteral(" items");
}

QString TailleCourriel(double octets) {
  // Multiplying by 100 before the floor and dividing after it cuts to two decimals without
  // rounding up. 2000000 bytes give 2900000 after the factor, then 276.56, cut to 276, shown as
  // "2,76".
  const double mégas = std::floor(octets * 1.45 * 100 / 1048576) / 100;
  QByteArray t = Trim(TexteNombre(mégas));
  if (t.startsWith('.')) t.prepend('0');
  t.replace('.', ',');
  return versÉcran(t);
}

PoidsCochés MesurerItemsCochés(const QByteArray &texte, const QList<int> &offsets, const QString &dossierAlbum) {
  PoidsCochés p;
  const RechercheGroupée recherche;  // the album's folder listed once
  for (int offset : offsets) {
    // Offsets in the header or past the text are skipped, so a stale one adds nothing to the
    // weight.
    if (offset < LongueurEntêteAlbum || offset >= texte.size()) continue;
    const FicheItem f = LireFicheItem(texte, offset);
    const QByteArray nom = NomPhotoItem(texte, offset);
    // Texts count even when the photo is missing, so octets can be above zero while photos is 0.
    p.octets += 200 + f.titre.size() + f.description.size() + f.référence.size() + nom.size();
    if (nom.isEmpty() || dossierAlbum.isEmpty()) continue;
    const QFileInfo fichier(trouverFichier(dossierAlbum + versÉcran(nom)));
    if (!fichier.isFile()) continue;
    p.octets += static_cast<double>(fichier.size());
    p.photos += 1;
  }
  return p;
}

BullesItems AideListeItem(int photos, double octets) {
  BullesItems b;
  // The choice rests on the photos that could be measured, not on the boxes checked: with a count
  // of 0 the four tooltips are the general instructions.
  if (photos > 0) {
    const QString m = mots(photos, QStringLiteral("l'item"), QStringLiteral("items"));
    const QString s = photos > 1 ? QStringLiteral("s") : QString();
    b.copier = QStringLiteral("Copier ") + m + QStringLiteral(" coché") + s +
               QStringLiteral(" dans une section d'un autre album.");
    b.expédier = QStringLiteral("Expédier ") + m + QStringLiteral(" choisi") + s +
                 QStringLiteral(". (Taille du courriel en Megs : ") + TailleCourriel(octets) + QStringLiteral(")");
    b.supprimer = QStringLiteral("Enlever de l'album ") + m + QStringLiteral(" coché") + s + QStringLiteral(".");
    b.visionner = QStringLiteral("Visionner ") + m + QStringLiteral(" choisi") + s + QStringLiteral(".");
  } else {
    b.copier = QStringLiteral("Copier les items choisis dans une section d'un autre album.");
    b.expédier = QStringLiteral("Cochez les photos que vous désirez expédier par courriel (Mail).");
    b.supprimer = QStringLiteral("Enlever de l'album les items cochés.");
    b.visionner = QStringLiteral("Cochez les items que vous désirez visionner à la grandeur de l'écran.");
  }
  // The loop goes through pointers so that the margin is added to the fields of b themselves and
  // not to copies.
  for (QString *t : {&b.copier, &b.expédier, &b.supprimer, &b.visionner}) *t = Marge + *t + Marge;
  return b;
}

bool TitreVideÀDemander(bool titreVisible, const QByteArray &titre, int itemCourant, const QByteArray &description,
                        const QByteArray &référence) {
  // Blanks around the texts do not count, and the limit is strict: 20 characters raise no
  // question, 21 do.
  return titreVisible && Trim(titre).isEmpty() && itemCourant < 0 &&
         (Trim(description).size() > 20 || Trim(référence).size() > 20);
}

QString QuestionTitreVide() {
  return QStringLiteral("Un item sans titre n'est pas conservé.") + FinLigne +
         QStringLiteral("Désirez-vous donner un titre à votre item pour l'enregistrer ?");
}

bool TitreVide(bool titreVisible, const QByteArray &titre, int itemCourant, const QByteArray &description,
               const QByteArray &référence, const Montrer &demander) {
  // False covers both no need to ask and a refusal, so the caller goes on in the same way in
  // either case.
  if (!TitreVideÀDemander(titreVisible, titre, itemCourant, description, référence)) return false;
  return montrer(demander, {QuestionTitreVide(), vbYesNo}) == vbYes;
}

int SupprimerItemsCochés(QByteArray &texte, const QList<int> &offsets, const QString &dossierAlbum) {
  QList<int> places;
  // An offset must fall on the start of a record, or the removal would cut across two of them.
  // Duplicates are dropped because a second removal at the same offset would take the record that
  // had just moved there.
  for (int offset : offsets)
    if (offset >= LongueurEntêteAlbum && offset < texte.size() && (offset - LongueurEntêteAlbum) % LongueurItem == 0 &&
        !places.contains(offset))
      places.append(offset);
  // From the last: the records before a removed one keep their offsets.
  std::sort(places.begin(), places.end(), std::greater<int>());
  for (int offset : places) {
    // The name has to be read before the record goes. An empty name is tested because the path
    // would then be the album folder itself.
    const QByteArray nom = NomPhotoItem(texte, offset);
    if (!nom.isEmpty() && !dossierAlbum.isEmpty()) QFile::remove(trouverFichier(dossierAlbum + versÉcran(nom)));
    texte.remove(offset, LongueurItem);
  }
  return static_cast<int>(places.size());
}

QString MessageAucunItemÀSupprimer() {
  return QStringLiteral("Aucun item n'a été choisi.") + FinLigne + FinLigne +
         QStringLiteral("Cochez les items que vous désirez supprimer.");
}

QString QuestionSupprimerItems(int n) {
  return QStringLiteral("Désirez-vous supprimer ") + mots(n, QStringLiteral("l'item"), QStringLiteral("items")) +
         FinLigne + QStringLiteral("que vous avez croché") + (n > 1 ? QStringLiteral("s") : QString()) +
         QStringLiteral(" ?");
}

QString MessageAucunItemÀCopier() {
  return QStringLiteral("Aucun item n'a été choisi.") + FinLigne + FinLigne +
         QStringLiteral("Cochez les items que vous désirez copier dans un autre album.");
}

QString TexteCopieItems(int n) {
  return QStringLiteral("Cliquez sur l'album où vous désirez copier ") +
         mots(n, QStringLiteral("l'item"), QStringLiteral("items")) + QStringLiteral(" que vous avez coché") +
         (n > 1 ? QStringLiteral("s") : QString()) + QStringLiteral(".") + FinLigne +
         QStringLiteral("Votre album choisi, appuyez sur le bouton « Continuer ».");
}

QString MessageAucunItemÀVisionner() {
  return QStringLiteral("Aucun item n'a été choisi dans la liste des items.") + FinLigne + FinLigne +
         QStringLiteral("Pour choisir des items, cliquez dans les petits carreaux") + FinLigne +
         QStringLiteral("placés à la gauche des items.");
}

// The context keeps pointers to liste and to the program's state, so liste must outlive it.
// albumModifié is a copy taken now: a context kept for later would not see the album change. The
// folder, by contrast, is read when the save runs.
ContexteVisionnementCochés ContexteVisionnementProgramme(const Montrer &avis, QByteArray &liste) {
  ContexteVisionnementCochés c;
  c.avis = avis;
  c.échange = &liste;
  c.avisTouchesDonné = &état().AvisTouchesDonné;
  c.albumVisionné = &état().AlbumVisionné;
  c.albumModifié = magasinAlbum().AlbumModifié;
  c.enregistrerAlbum = [] { EnregistrerAlbum(dossierNatif(paramètres().DossierAlbums)); };
  c.écrireParamètres = [] { EcrireParamètresAlbum(); };
  return c;
}

// The play list is replaced before the selection is checked, so a refused viewing does not leave
// the previous list in place. échange must be set on every call, and avisTouchesDonné as soon as
// two items are checked.
bool VisionnerItemsCochés(const QList<int> &indices, const ContexteVisionnementCochés &c) {
  *c.échange = EntréesCochées(MarqueItemCoché, indices);
  if (indices.isEmpty()) {
    montrer(c.avis, {MessageAucunItemÀVisionner(), vbExclamation, QStringLiteral("Message")});
    return false;
  }
  // The keys' notice needs at least two items and appears once, for as long as the shared flag
  // stays set.
  if (indices.size() > 1 && !*c.avisTouchesDonné) {
    montrer(c.avis, {QString::number(indices.size()) + QStringLiteral(" items ont été choisis.") + FinLigne +
                         FinLigne + QStringLiteral("Pour arrêter le diaporama, appuyez sur la touche «Échap» ou «Esc».") +
                         FinLigne + QStringLiteral("Pour connaître la fonction des touches, appuyez sur «F1»."),
                     vbExclamation, QStringLiteral("Message")});
    *c.avisTouchesDonné = true;
  }
  // Unsaved changes are written before a show of three items or more; one or two items open
  // without saving. Either function may be left empty, and that step is then skipped.
  if (indices.size() > 2 && c.albumModifié) {
    if (c.enregistrerAlbum) c.enregistrerAlbum();
    if (c.écrireParamètres) c.écrireParamètres();
  }
  return true;
}
