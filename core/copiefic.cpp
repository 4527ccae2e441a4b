/*
 * Copies the user's data files and shared stores to a backup folder and brings chosen ones back. A
 * backup goes through CopieSécurité::copier, which lists the names, has préparer ready the target
 * and calls copierUn for each name; arrêt, échecs and sansModifications then decide the closing
 * message and whether the backup date moves. A restore goes through restaurerFichiers, which reads
 * the chosen files into memory, asks about newer ones, sets aside what will be replaced and
 * commits the rest together. The signatures it compares must be taken before the screen beneath is
 * saved.
 */
#include "core/copiefic.h"

#include "core/avertissements.h"
#include "core/calcul.h"
#include "core/conteneur.h"
#include "core/conventions.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "platform/avis.h"
#include "platform/chemins.h"
#include "platform/texte.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace copiefic_essai {
std::function<EspaceDisque(const QString &)> espace;
}

namespace {

// The order is shared with règles in fichiersÀCopier, which pairs both arrays by index; changing
// one alone would back up the wrong sections. Upper case, because extensionDe returns upper case.
const char *const Extensions[6] = {".ACH", ".VEN", ".HIS", ".INV", ".BUD", ".EMP"};

// Box -> shared store of the backup (boxes 6 to 15).
struct Magasin {
  // Position of the box in the backup mask. It must stay below 16, the length masqueCopie
  // guarantees.
  int boîte;
  const char *nom;
  // Null when the box stands for a single file; otherwise both files are copied together.
  const char *second;
};
const Magasin magasinsCopiés[] = {
    {6, "Musique.foy", nullptr},  {7, "Films.foy", nullptr},     {8, "Livres.foy", nullptr},
    {9, "Logiciel.foy", nullptr}, {10, "Recettes.foy", "Recette2.foy"}, {11, "Carnet.foy", "Carnet2.foy"},
    {12, "Souvenir.foy", nullptr}, {13, "Bottin.foy", nullptr},  {14, "Symboles.foy", nullptr},
    {15, "Memento.foy", nullptr},
};

// It has no extension, so the functions that sort names by extension compare it by its full name
// first.
const char *const NomParamètresAffichage = "defaut2";

struct Description {
  // Keys are in capitals because they are compared with upper-cased names; a key in lower case
  // would not match.
  const char *clé;
  const char *texte;
};
const Description descriptionsExtensions[] = {
    {".ACH", "fichier obligatoire"}, {".HIS", "historique des placements"}, {".VEN", "bilan des revenus"},
    {".BUD", "budgets"},             {".EMP", "emprunts"},                  {".INV", "inventaire"},
};
const Description descriptionsMagasins[] = {
    {"BOTTIN.FOY", "bottin des contacts"}, {"SYMBOLES.FOY", "liste des symboles"},
    {"MEMENTO.FOY", "agenda et mémento"},  {"SOUVENIR.FOY", "album des souvenirs"},
    {"MUSIQUE.FOY", "musicothèque"},       {"FILMS.FOY", "vidéothèque"},
    {"LIVRES.FOY", "bibliothèque"},        {"LOGICIEL.FOY", "logithèque"},
    {"RECETTES.FOY", "livre de recettes"}, {"RECETTE2.FOY", "livre de recettes"},
    {"CARNET.FOY", "carnet de notes"},     {"CARNET2.FOY", "carnet de notes"},
};

// Keeps the dot and looks at the last one: "maison.2.ach" gives ".ACH", and a name without a dot
// gives an empty string.
QString extensionDe(const QString &nom) {
  const int point = nom.lastIndexOf(QLatin1Char('.'));
  return point < 0 ? QString() : nom.mid(point).toUpper();
}


// Canonical spelling of a listed file name.
QString nomCanonique(const QString &nom) {
  const QString haut = nom.toUpper();
  if (haut == QLatin1String("DEFAUT2")) return QString::fromLatin1(NomParamètresAffichage);
  for (const Magasin &m : magasinsCopiés) {
    if (haut == QString::fromLatin1(m.nom).toUpper()) return QString::fromLatin1(m.nom);
    if (m.second && haut == QString::fromLatin1(m.second).toUpper()) return QString::fromLatin1(m.second);
  }
  // The base name keeps the user's spelling and the extension alone is raised: "Maison.ach"
  // becomes "Maison.ACH".
  if (estSectionDonnées(nom)) return nom.left(nom.lastIndexOf(QLatin1Char('.'))) + extensionDe(nom);
  return nom;
}

// Other spellings of nom in dossier (the one kept aside).
void retirerAutresCasses(const QString &dossier, const QString &nom) {
  // Where the file system tells case apart, "maison.ach" can sit beside "Maison.ACH"; left there,
  // it would be an older copy next to the new one. A removal that fails is ignored.
  for (const QString &e : orthographesDe(dossier, nom))
    if (e != nom) QFile::remove(dossier + e);
}

// A backup copy streamed through a temporary file, with its source's
// modification time, the user's alone as the data files are; false on any
// failure (the target is kept). The backup folder may be anyone's medium: a
// link there is never written through.
bool copierVersLaCopie(const QString &source, const QString &cible) {
  FaçonCopie façon;
  // A restore later compares this time with that of the data folder's file and passes it on with
  // the restored file.
  façon.dateDeLaSource = true;
  façon.cible = Liens::Aucun;
  façon.droits = Droits::Personnels;
  return remplacerParCopie(source, cible, façon);
}

void appeler(const std::function<void(const QString &)> &f, const QString &t) {
  // The labels are optional: an unset one is skipped, as calling an empty std::function would
  // throw.
  if (f) f(t);
}

}  // namespace

bool estSectionDonnées(const QString &nom) {
  const QString e = extensionDe(nom);
  // The dot must come after at least one character: ".ach" alone has the extension but no base
  // name, so it is refused.
  for (const char *x : Extensions)
    if (e == QLatin1String(x)) return nom.lastIndexOf(QLatin1Char('.')) > 0;
  return false;
}

EspaceDisque espaceDisque(const QString &dossier) {
  if (copiefic_essai::espace) return copiefic_essai::espace(dossier);
  // Starts with valide false; the early returns below hand it back that way, and copierUn then
  // asks the user whether to retry.
  EspaceDisque e;
  if (dossier.isEmpty()) return e;
  QStorageInfo s(dossier);
  if (!s.isValid() || !s.isReady()) return e;
  // A block size of zero or less is raised to 1, which keeps the divisions below defined; blocks
  // then simply count bytes.
  e.tailleBloc = std::max<qint64>(1, s.blockSize());
  e.blocsTotal = s.bytesTotal() / e.tailleBloc;
  // bytesAvailable is what this user may still write, which can be less than the free space of the
  // volume.
  e.blocsLibres = s.bytesAvailable() / e.tailleBloc;
  e.valide = true;
  return e;
}

bool copieAmovible(const QByteArray &dossierCopie) {
  if (dossierCopie.isEmpty()) return false;
  // The empty case is already gone, so at(0) is valid. "b:\" gives 'B' and counts as removable;
  // "C:\" and "/home" do not.
  const char c = majuscules(dossierCopie.left(1)).at(0);
  return c >= 'A' && c < 'C';
}

// A short or empty choice therefore selects every box, and callers may index positions 0 to 15
// without a length check.
QByteArray masqueCopie(const QByteArray &choix) { return choix.size() < 16 ? QByteArray(16, '1') : choix; }

QList<QByteArray> tousLesFichiersDonnées() {
  QList<QByteArray> noms;
  const QString dossier = dossierDonnéesNatif();
  if (dossier.isEmpty()) return noms;
  QStringList entrées = QDir(dossier).entryList(QDir::Files, QDir::Name);
  for (const QString &e : entrées) {
    const QString t = e.trimmed();
    if (!t.toUpper().endsWith(QLatin1String(".ACH"))) continue;
    // The search starts at 1 so that a leading dot can't give an empty base: ".ach" finds nothing
    // and is skipped.
    const int point = t.indexOf(QLatin1Char('.'), 1);
    if (point < 1) continue;
    const QByteArray base = depuisÉcran(t.left(point));
    if (!nomDeBaseSûr(base)) continue;
    // Spellings that mêmeClé holds equal give one entry, the first in name order, so their
    // sections aren't listed twice.
    bool déjà = false;
    for (const QByteArray &n : noms) déjà = déjà || mêmeClé(n, base);
    if (!déjà) noms << base;
  }
  return noms;
}

QStringList fichiersÀCopier(const QByteArray &choix, const QList<QByteArray> &fichiers) {
  const QByteArray m = masqueCopie(choix);
  const auto coché = [&m](int i) { return m.at(i) == '1'; };
  QStringList liste;
  // The ".ACH" file goes along as soon as one of the four section boxes is ticked, whichever it
  // is.
  const bool section = coché(0) || coché(1) || coché(2) || coché(3);
  for (const QByteArray &base : fichiers) {
    const QString b = versÉcran(base);
    // Same order as Extensions. With only box 1 ticked, "Maison" gives Maison.ACH (section) and
    // Maison.INV; box 0 governs both .VEN and .HIS.
    const bool règles[6] = {section, coché(0), coché(0), coché(1), coché(2), coché(3)};
    for (int i = 0; i < 6; ++i)
      if (règles[i]) liste << b + QLatin1String(Extensions[i]);
  }
  // Added whatever the mask says, even when no box is ticked.
  liste << QString::fromLatin1(NomParamètresAffichage);
  for (const Magasin &s : magasinsCopiés) {
    if (!coché(s.boîte)) continue;
    liste << QString::fromLatin1(s.nom);
    if (s.second) liste << QString::fromLatin1(s.second);
  }
  return liste;
}

QByteArray DateCopieDu(const QDate &jour) {
  return QByteArray::number(jour.day()) + ' ' + NomMois(jour.month()).toLower() + ' ' +
         QByteArray::number(jour.year());
}

QString descriptionRestauration(const QString &nom) {
  const QString haut = nom.toUpper();
  if (haut == QLatin1String("DEFAUT2")) return QStringLiteral("paramètres personnels");
  const QString e = extensionDe(nom);
  if (nom.lastIndexOf(QLatin1Char('.')) > 0)
    for (const Description &d : descriptionsExtensions)
      if (e == QLatin1String(d.clé)) return QString::fromUtf8(d.texte);
  // Stores are matched by full name, so a ".FOY" file that isn't in the table falls through to the
  // empty description.
  if (e == QLatin1String(".FOY"))
    for (const Description &d : descriptionsMagasins)
      if (haut == QLatin1String(d.clé)) return QString::fromUtf8(d.texte);
  return {};
}

QString élémentRestauration(const QString &nom) {
  // For display only: lowering the case loses the spelling on disk, so this text can't be used to
  // open the file.
  QString n = nom.toLower();
  if (!n.isEmpty()) n[0] = n[0].toUpper();
  return n + QStringLiteral("  (") + descriptionRestauration(nom) + QLatin1Char(')');
}

QString nomRestauré(const QString &nom) {
  const QString dossier = dossierDonnéesNatif();
  const QString canonique = nomCanonique(nom);
  // If the data folder holds only "maison.ach", restoring "Maison.ACH" writes to "maison.ach"
  // instead of adding a second file that differs by case. The canonical spelling wins when several
  // exist.
  const QStringList orthographes = orthographesDe(dossier, nom);
  if (orthographes.contains(canonique)) return canonique;
  return orthographes.isEmpty() ? canonique : orthographes.first();
}

// ---- Backup ---------------------------------------------------------------------

QString CopieSécurité::lieu() const {
  // The text carries its own full stop, since préparer ends its message with it.
  const QByteArray &c = paramètres().DossierCopie;
  return m_amovible ? QStringLiteral("le lecteur ") + versÉcran(c.left(1)) + QLatin1Char('.')
                    : QStringLiteral("le dossier «") + versÉcran(c) + QStringLiteral("».");
}

// Called by copier before the first file, and by copierUn when a removable medium fills up. It
// returns false after the user declines a retry, with arrêt already set, so callers needn't set
// it.
bool CopieSécurité::préparer() {
  // A new medium: the write test, then the number.
  if (m_amovible) {
    appeler(étiquette2, QStringLiteral("Suppression des fichiers de la nouvelle disquette"));
    // Counted once per call, before the retry loop, so trying the same medium again doesn't change
    // its number.
    ++disquettes;
    appeler(étiquette1, QStringLiteral("Disquette numéro ") + QString::number(disquettes));
    for (;;) {
      // Looked up again on each try, because the user may have plugged a medium in meanwhile.
      // Writing a tiny file is the actual proof that it accepts data; the cleanup at the end
      // removes that file.
      m_cible = dossierCopieNatif();
      if (!m_cible.isEmpty() &&
          remplacerFichier(m_cible + QStringLiteral("w9.w9"), QByteArray("w9\r\n"), Droits::Hérités, Liens::Aucun))
        break;
      const QString lecteur = versÉcran(paramètres().DossierCopie.left(1)) + QLatin1Char(':');
      // No medium mounted: say so, and where one is looked for.
      const QString texte =
          m_cible.isEmpty()
              ? QStringLiteral("Aucun support amovible n'est branché pour le lecteur ") + lecteur + FinLigne +
                    QStringLiteral("Un support est cherché dans : ") + lieuxAmovibles().join(QStringLiteral(", ")) +
                    QLatin1Char('.') + FinLigne + QStringLiteral("Brancher un support avant de réessayer.")
              : QStringLiteral("Impossible d'écrire sur la disquette.") + FinLigne +
                    QStringLiteral("Elle est protégée en écriture.") + FinLigne +
                    QStringLiteral("Retirer la protection avant de réessayer.");
      if (montrer(avis, {texte, vbRetryCancel | vbExclamation, TitreMessage}) != vbRetry) {
        arrêt = true;
        return false;
      }
    }
  }
  // Both kinds of target pass here. For a fixed folder this is the sole check, and it also catches
  // a folder that copier could not create.
  for (;;) {
    m_cible = dossierCopieNatif();
    if (!m_cible.isEmpty() && QFileInfo(m_cible).isDir()) break;
    if (montrer(avis, {QStringLiteral("Impossible d'enregistrer dans ") + FinLigne + lieu(),
                       vbRetryCancel | vbExclamation, TitreMessage}) != vbRetry) {
      arrêt = true;
      return false;
    }
  }
  // Only what this backup writes goes; other files and subfolders stay.
  const QStringList entrées = QDir(m_cible).entryList(QDir::Files | QDir::Hidden | QDir::System);
  // Matching is by extension in any case, so sections of data files outside this run's list go
  // too. Shared stores are left alone: one whose box is not ticked this time keeps its earlier
  // copy.
  for (const QString &e : entrées) {
    const QString haut = e.toUpper();
    if (estSectionDonnées(e) || haut == QLatin1String("DEFAUT2") || haut == QLatin1String("W9.W9"))
      QFile::remove(m_cible + e);
  }
  return true;
}

// Copies one listed file, looping only to try again. Absent and Échec let copier go on with the
// next name, Interrompu comes with arrêt set, and Terminer ends the run at once.
CopieSécurité::Résultat CopieSécurité::copierUn(const QString &nom) {
  const QString disque = m_amovible ? QStringLiteral("la disquette.") : QStringLiteral("le disque.");
  for (;;) {
    // Measured anew on each turn, since a retry may follow a change of medium.
    const EspaceDisque e = espaceDisque(m_cible);
    if (!e.valide) {
      if (montrer(avis, {QStringLiteral("Impossible de copier dans le lecteur choisi."), vbRetryCancel | vbExclamation,
                         TitreMessage}) == vbRetry)
        continue;
      return Résultat::Terminer;
    }
    const QString source = trouverFichier(m_source + nom);
    const QFileInfo info(source);
    // The list names every possible section and store without looking at the disk, so a missing
    // one is normal: no message, and no entry in échecs.
    if (!info.isFile()) return Résultat::Absent;
    const qint64 longueur = info.size();
    // Applied only to file systems under 6000 blocks. With 2000 blocks of 512 bytes (1,024,000), a
    // file of 1,023,500 needs 1,024,524 and is refused. This must precede the free-space test, or
    // a file too big for any such medium would keep asking for another one.
    if (e.blocsTotal < 6000 && e.blocsTotal * e.tailleBloc < longueur + 1024) {
      montrer(avis, {QStringLiteral("Le fichier «") + nom + QStringLiteral("» est trop grand pour être copié sur ") +
                         disque,
                     vbExclamation, TitreMessage});
      échecs << nom;
      return Résultat::Échec;
    }
    // At least 2048 bytes must remain after the copy. With 100 free blocks of 512 bytes (51,200),
    // a file of 50,000 would leave 1,200 and is stopped; one of 49,000 leaves 2,200 and is copied.
    if (e.blocsLibres < 6000 && e.blocsLibres * e.tailleBloc - longueur < 2048) {
      const QString texte = QStringLiteral("Il ne reste pas assez d'espace libre sur ") + disque;
      if (m_amovible) {
        if (montrer(avis, {texte + FinLigne + FinLigne +
                               QStringLiteral("Insérer une autre disquette dans le lecteur et cliquer sur "
                                              "«Réessayer»."),
                           vbRetryCancel | vbExclamation, TitreMessage}) == vbRetry) {
          // The new medium is tested, numbered and cleared, then the same file starts over from
          // the space measurement. Files already copied stay on the previous medium.
          if (!préparer()) return Résultat::Interrompu;
          continue;
        }
      } else {
        montrer(avis, {texte, vbExclamation, TitreMessage});
      }
      // Reached on a full fixed disk or when no other medium is offered: the whole run stops,
      // without trying smaller files further down the list.
      arrêt = true;
      échecs << nom;
      return Résultat::Interrompu;
    }
    appeler(étiquette2, QStringLiteral("Copie du fichier") + FinLigne + QStringLiteral("« ") + nom +
                            QStringLiteral(" »"));
    // nom is the listed spelling, so the backup takes that one even when the source on disk is
    // spelled differently.
    const bool bon = copierVersLaCopie(source, m_cible + nom);
    if (bon) {
      // Done only after a successful copy; otherwise the other spelling could be the last backup
      // left of this file.
      retirerAutresCasses(m_cible, nom);
      copiés << nom;
    } else {
      montrer(avis, {QStringLiteral("Impossible de copier le fichier «") + nom + QStringLiteral("»."), vbExclamation,
                     TitreMessage});
      échecs << nom;
    }
    if (laisserPasser) laisserPasser();
    return bon ? Résultat::Copié : Résultat::Échec;
  }
}

CopieSécurité::Fin CopieSécurité::copier(bool seulementCourant) {
  auto &p = paramètres();
  const QString données = dossierDonnéesNatif();
  // This must come before anything else: if both settings named one folder, préparer would delete
  // the very data files about to be copied.
  if (mêmeDossier(versÉcran(p.DossierDonnées), versÉcran(p.DossierCopie)) ||
      majuscules(p.DossierDonnées) == majuscules(p.DossierCopie)) {
    montrer(avis, {QStringLiteral("Vos fichiers sont enregistrés dans le dossier") + FinLigne + QStringLiteral("« ") +
                       versÉcran(p.DossierDonnées) + QStringLiteral("».") + FinLigne +
                       QStringLiteral("Vous désirez copier vos fichiers dans le dossier") + FinLigne +
                       QStringLiteral("« ") + versÉcran(p.DossierCopie) + QStringLiteral("».") + FinLigne + FinLigne +
                       QStringLiteral("Ces deux dossiers doivent être différents.") + FinLigne +
                       QStringLiteral("Modifier-les dans le menu «Fichiers - Modifier les options»."),
                   vbExclamation, TitreMessage});
    return Fin::Fermer;
  }
  // Clears what an earlier run on this object left. sansModifications is not cleared, because the
  // caller fills it before calling.
  arrêt = false;
  disquettes = 0;
  copiés.clear();
  échecs.clear();
  m_amovible = copieAmovible(p.DossierCopie);
  m_source = données;
  // Asked before the target is touched; anything but OK leaves the medium as it was.
  if (m_amovible &&
      montrer(avis, {QStringLiteral("Insérer une disquette dans le lecteur ") + versÉcran(p.DossierCopie.left(1)) +
                         QLatin1Char('.') + FinLigne + FinLigne +
                         QStringLiteral("Si les disquettes contiennent des fichiers, ceux-ci seront tous détruits."),
                     vbOKCancel | vbExclamation, TitreMessage}) != vbOK)
    return Fin::Fermer;

  const QString cible = dossierCopieNatif();
  // A failure here isn't tested: préparer finds that the folder is missing and asks the user.
  if (!cible.isEmpty() && !m_amovible) CréerDossier(cible);
  const QList<QByteArray> fichiers =
      seulementCourant ? QList<QByteArray>{état().NomFichier} : tousLesFichiersDonnées();
  const QStringList liste = fichiersÀCopier(p.ChoixCopie, fichiers);

  bool terminé = false;
  // When the user gives up here, no file is copied but the closing message still appears, and
  // arrêt makes it say the backup is incomplete.
  if (préparer()) {
    if (prêt) prêt();
    if (laisserPasser) laisserPasser();
    for (const QString &nom : liste) {
      // arrêt is public, so the window can set it while laisserPasser runs events. It is read
      // between files, so a stop doesn't cut a copy short.
      if (arrêt) break;
      const Résultat r = copierUn(nom);
      // Leaves without the closing message, without clearing the labels and without touching the
      // backup date.
      if (r == Résultat::Terminer) return Fin::Rester;
      if (laisserPasser) laisserPasser();
    }
    terminé = !arrêt;
  }
  appeler(étiquette1, QString());
  appeler(étiquette2, QString());
  // The date of the last backup only when every file reached the backup,
  // every edit in it.
  const bool complète = échecs.isEmpty() && !arrêt && sansModifications.isEmpty();
  // Absent files are not failures, so a run that skipped some can still be complete and move the
  // date.
  if (terminé && complète) p.DateCopie = DateCopieDu(aujourdhui());
  QString texte = QStringLiteral("Fin de la copie des fichiers");
  if (!complète) {
    texte += FinLigne + FinLigne + QStringLiteral("La copie de sécurité n'est pas complète.");
    if (!échecs.isEmpty())
      texte += FinLigne + QStringLiteral("Fichiers non copiés : ") + échecs.join(QStringLiteral(", ")) +
               QLatin1Char('.');
    if (!sansModifications.isEmpty()) {
      texte += FinLigne + (sansModifications.size() == 1
                               ? QStringLiteral("Les modifications gardées en mémoire de ce fichier ne sont pas dans "
                                                "la copie :")
                               : QStringLiteral("Les modifications gardées en mémoire de ces fichiers ne sont pas "
                                                "dans la copie :"));
      for (const QString &f : sansModifications)
        texte += FinLigne + QStringLiteral("« ") + QDir::toNativeSeparators(f) + QStringLiteral(" »");
    }
  }
  montrer(avis, {texte, complète ? vbInformation : vbExclamation, TitreMessage});
  return Fin::Fermer;
}

ChoixAprèsÉchec DemanderAvantCopie(const QStringList &fichiers, const Montrer &avis) {
  const QString texte = FichiersNonEnregistrés(fichiers) + FinLigne + FinLigne +
                        QStringLiteral("Oui : essayer de nouveau de les enregistrer.") + FinLigne +
                        QStringLiteral("Non : faire la copie de sécurité sans elles ; elles restent gardées en "
                                       "mémoire.") +
                        FinLigne + QStringLiteral("Annuler : ne pas faire la copie.");
  const int réponse = montrer(avis, {texte, vbYesNoCancel | vbExclamation, TitreMessage});
  // Tested once the message has been through montrer, and it overrides the value returned: without
  // a person present, that value isn't a real choice.
  if (const auto &personne = avertissements().personne; personne && personne()) return ChoixAprèsÉchec::Rester;
  switch (réponse) {
    case vbYes: return ChoixAprèsÉchec::Réessayer;
    case vbNo: return ChoixAprèsÉchec::Abandonner;
    // Cancel, or any answer other than Yes and No, makes no copy.
    default: return ChoixAprèsÉchec::Rester;
  }
}

// ---- Restore ---------------------------------------------------------------------

namespace {

// The folder of the replaced files made ready: a folder itself (never a
// link), emptied of the files of the last restore.
bool préparerDossierAvant(const QString &dossier) {
  // With a trailing slash the path would be resolved through a link, and the link test below would
  // look at its target. A lone "/" is kept.
  QString sans = dossier;
  while (sans.size() > 1 && sans.endsWith(QLatin1Char('/'))) sans.chop(1);
  const QFileInfo info(sans);
  // exists() follows links and is false for a dangling one, so isSymLink is tested too; otherwise
  // mkdir would be tried on a name already taken.
  if (info.exists() || info.isSymLink()) {
    if (!dossierOrdinaire(sans)) return false;
  } else {
    if (!QDir().mkdir(sans)) return false;
    // Open to the owner alone, since it will hold copies of personal files.
    QFile::setPermissions(sans, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  // One file that can't be removed fails the whole step, so that files of two different restores
  // don't end up mixed.
  const QStringList entrées = QDir(sans).entryList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QString &e : entrées)
    if (!QFile::remove(dossier + e)) return false;
  return true;
}

// One chosen file: the backup's bytes and time, its name in the data folder
// and the data-folder files it replaces (every spelling of that name).
struct Pièce {
  QString nom, vers;
  // The whole file stays in memory until the commit, so a restore holds all the accepted files at
  // once.
  QByteArray contenu;
  QDateTime date;
  QStringList remplacés;
};

}  // namespace

QString DateRestauration(const QDateTime &date) { return date.toString(QStringLiteral("dd/MM/yyyy HH:mm")); }

QString élémentRestauration(const QString &nom, const QDateTime &date) {
  const QString e = élémentRestauration(nom);
  return date.isValid() ? e + QStringLiteral("  ") + DateRestauration(date) : e;
}

QString dossierAvantRestauration() {
  const QString d = dossierDonnéesNatif();
  // Ends with a slash, so file names can be appended directly; empty when there is no data folder.
  return d.isEmpty() ? QString() : d + QString::fromLatin1(NomDossierAvantRestauration) + QLatin1Char('/');
}

QHash<QString, QByteArray> signaturesAvantRestauration(const QStringList &noms) {
  QHash<QString, QByteArray> h;
  const QString cible = dossierDonnéesNatif();
  if (cible.isEmpty()) return h;
  // Keyed by the name in the backup, not by the data folder's spelling, because restaurerFichiers
  // looks it up with the same nom.
  for (const QString &nom : noms) h.insert(nom, signatureFichier(cible + nomRestauré(nom)));
  return h;
}

// Works in three passes: read and ask, set aside, commit. No existing data file is replaced before
// the last pass, so a failure in the first two leaves those files as they were.
Restauration restaurerFichiers(const QStringList &noms, const std::function<void(const QString &)> &étiquette,
                               const Montrer &avis, const QHash<QString, QByteArray> &avant) {
  Restauration r;
  const QString source = dossierCopieNatif();
  const QString cible = dossierDonnéesNatif();
  if (!cible.isEmpty()) CréerDossier(cible);
  const auto impossible = [&avis](const QString &nom, const QString &suite = QString()) {
    montrer(avis, {QStringLiteral("Impossible de copier le fichier «") + nom + QStringLiteral("».") + suite,
                   vbExclamation, TitreMessage});
  };
  QStringList liens;
  QList<Pièce> pièces;
  for (const QString &nom : noms) {
    appeler(étiquette, QStringLiteral("Copie du fichier") + FinLigne + QStringLiteral("« ") + nom +
                           QStringLiteral(" »"));
    // Only the backup's regular files come in, never what a link points to.
    if (!source.isEmpty() && QFileInfo(source + nom).isSymLink()) {
      // Collected for a single message at the end, rather than one box per link.
      liens << nom;
      r.échecs << nom;
      continue;
    }
    Pièce p{nom, nomRestauré(nom), {}, {}, {}};
    // The empty-folder tests come first: with an empty folder the path would be a bare name,
    // resolved against the current directory. The reader returns 0 on success and fills both the
    // bytes and the time.
    if (source.isEmpty() || cible.isEmpty() || lireFichierOrdinaire(source + nom, p.contenu, &p.date) != 0) {
      impossible(nom);
      r.échecs << nom;
      continue;
    }
    p.remplacés = orthographesDe(cible, p.vers);
    const QFileInfo actuel(cible + p.vers);
    if (p.remplacés.contains(p.vers) && actuel.exists()) {
      // Rewritten by the save of the screen beneath: an edit the copy lacks.
      const bool réécrit = avant.contains(nom) && avant.value(nom) != signatureFichier(cible + p.vers);
      const QDateTime date = actuel.lastModified();
      // Newer means by more than 2000 ms: against a backup of 14:30:00, a file of 14:30:01.5 is
      // replaced without a question, one of 14:30:03 is asked about. A rewritten file is asked
      // about whatever its time.
      if (réécrit || date.toMSecsSinceEpoch() > p.date.toMSecsSinceEpoch() + ToléranceDatesMs) {
        const int réponse = montrer(
            avis, {QStringLiteral("Le fichier «") + p.vers + QStringLiteral("» du dossier des fichiers a été modifié le ") +
                       DateRestauration(date) + QLatin1Char(',') + FinLigne +
                       QStringLiteral("après sa copie de sécurité du ") + DateRestauration(p.date) +
                       QLatin1Char('.') + FinLigne + FinLigne +
                       QStringLiteral("Désirez-vous le remplacer par sa copie de sécurité?"),
                   vbYesNo | vbQuestion | vbDefaultButton2, TitreMessage});
        // No is the default button, and any answer but Yes keeps the newer file. It goes to
        // refusés, not échecs, since the user chose it.
        if (réponse != vbYes) {
          r.refusés << nom;
          continue;
        }
      }
    }
    pièces << p;
    // Events run after each file, as the window does between its steps.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }

  // What is replaced goes aside first; then every restored file is one commit.
  QStringList àGarder;
  for (const Pièce &p : pièces) àGarder << p.remplacés;
  bool prêt = true;
  // When nothing would be replaced, the folder isn't touched, so the files kept by an earlier
  // restore survive.
  if (!àGarder.isEmpty()) {
    const QString aside = dossierAvantRestauration();
    const QString refus = FinLigne + QStringLiteral("Aucun des fichiers choisis n'a été restauré.");
    if (!préparerDossierAvant(aside)) {
      montrer(avis, {QStringLiteral("Impossible de préparer le dossier") + FinLigne + QStringLiteral("« ") + aside +
                         QStringLiteral(" »") + FinLigne +
                         QStringLiteral("où sont gardés les fichiers remplacés.") + refus,
                     vbExclamation, TitreMessage});
      prêt = false;
    }
    for (const QString &n : àGarder) {
      // After one failure the remaining files are skipped, and prêt also blocks the commit: a file
      // is not replaced unless its old version has been kept.
      if (!prêt) break;
      // The data folder's file itself: a link there is not followed either.
      FaçonCopie façon;
      façon.sourceOrdinaire = true;
      façon.cible = Liens::Aucun;
      façon.dateDeLaSource = true;
      façon.droits = Droits::Personnels;
      if (remplacerParCopie(cible + n, aside + n, façon)) {
        r.gardés << n;
        continue;
      }
      montrer(avis, {QStringLiteral("Impossible de garder une copie du fichier «") + n +
                         QStringLiteral("» dans le dossier") + FinLigne + QStringLiteral("« ") + aside +
                         QStringLiteral(" ».") + refus,
                     vbExclamation, TitreMessage});
      prêt = false;
    }
  }
  if (prêt && !pièces.isEmpty()) {
    QList<FichierEnsemble> ensemble;
    // Parallel to ensemble: the piece each entry came from. If piece 0 has two spellings and piece
    // 1 has one, rangs is 0, 0, 1, so a failure at entry 2 names piece 1.
    QList<int> rangs;
    for (int i = 0; i < pièces.size(); ++i) {
      const Pièce &p = pièces[i];
      ensemble.append({cible + p.vers, p.contenu, p.date});
      rangs << i;
      for (const QString &autre : p.remplacés) {
        if (autre == p.vers) continue;
        // Another spelling of the same file is entered without content, in the same commit as the
        // file that takes its place.
        ensemble.append({cible + autre, std::nullopt});
        rangs << i;
      }
    }
    int échec = -1;
    if (engagerFichiers(ensemble, Droits::Personnels, &échec)) {
      for (const Pièce &p : pièces) r.restaurés << p.nom;
    } else {
      // Falls back to the first piece when the commit gives no usable index; the guard above
      // ensures there is one.
      impossible(pièces[échec >= 0 && échec < rangs.size() ? rangs[échec] : 0].nom,
                 FinLigne + QStringLiteral("Aucun des fichiers choisis n'a été restauré."));
      prêt = false;
    }
  }
  if (!prêt) {
    // Links, unreadable files and refused ones never entered pièces, so no name is added twice.
    // gardés is emptied because nothing was replaced, and callers shouldn't announce kept files.
    for (const Pièce &p : pièces) r.échecs << p.nom;
    r.gardés.clear();
  }
  if (!liens.isEmpty()) montrer(avis, {MessageLiensRestauration(liens), vbExclamation, TitreMessage});
  // Runs whatever the outcome, so that the symbol list in memory follows the file on disk.
  relireMagasin(NomMagasin::Symboles);
  return r;
}

QString MessageFinRestauration(bool avecGardés) {
  QString t = QStringLiteral("Fin de la restauration des fichiers.");
  if (avecGardés)
    t += FinLigne + FinLigne + QStringLiteral("Les fichiers remplacés sont gardés jusqu'à la prochaine restauration dans le dossier") +
         FinLigne + QStringLiteral("« ") + dossierAvantRestauration() + QStringLiteral(" ».");
  return t;
}

QString MessageLiensRestauration(const QStringList &noms) {
  QStringList cités;
  for (const QString &n : noms) cités << QStringLiteral("«") + n + QStringLiteral("»");
  // An empty list would take the plural wording with no names in it; restaurerFichiers calls this
  // only when there is at least one link.
  if (noms.size() == 1)
    return QStringLiteral("Le fichier ") + cités.first() +
           QStringLiteral(" n'a pas été restauré : dans le dossier de sécurité, c'est un lien symbolique.") +
           FinLigne + QStringLiteral("Seuls les fichiers ordinaires sont restaurés.");
  return QStringLiteral("Les fichiers ") + cités.join(QStringLiteral(", ")) +
         QStringLiteral(" n'ont pas été restaurés : dans le dossier de sécurité, ce sont des liens symboliques.") +
         FinLigne + QStringLiteral("Seuls les fichiers ordinaires sont restaurés.");
}
