/*
 * Copies the data files, display settings and shared stores to a backup folder or diskette, copies
 * chosen ones back, and provides the window that drives both. For a backup, the window stores the
 * ticks in ChoixCopie, then CopieSécurité turns them into a list of names, prepares the target and
 * copies name by name, reporting through callbacks. For a restore, the window lists recognised
 * files, restaurerFichiers replaces the data files, and aprèsRestauration then drops what memory
 * holds of them; that order matters, since texts kept in memory would otherwise hide the restored
 * ones. Both directions replace a target only after its source was read whole.
 */
#include "core/sauvegarde.h"

#include "core/calcul.h"
#include "core/conteneur.h"
#include "core/conventions.h"
#include "core/ecrans.h"
#include "core/etat.h"
#include "core/fenetreprincipale.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/texte.h"
#include "portfolio/placement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace sauvegarde_essai {
// When set, it answers in place of the system in espaceDisque, so the space checks of copierUn can
// be run against chosen block counts.
std::function<EspaceDisque(const QString &)> espace;
}

namespace {

// The order is tied to the array règles of fichiersÀCopier, which pairs rule i with extension i; a
// change here must be made there too. Upper case is required, as estSectionDonnées compares with
// an upper-cased extension.
const char *const Extensions[6] = {".ACH", ".VEN", ".HIS", ".INV", ".BUD", ".EMP"};

// Box -> shared store of the backup (boxes 6 to 15).
struct Magasin {
  // Index of the store's tick in the 16-character mask ChoixCopie, and also the key of its box in
  // Check1.
  int boîte;
  const char *nom;
  // A second file that follows the same tick, or null when the store has one file.
  const char *second;
};
const Magasin magasinsCopiés[] = {
    {6, "Musique.foy", nullptr},  {7, "Films.foy", nullptr},     {8, "Livres.foy", nullptr},
    {9, "Logiciel.foy", nullptr}, {10, "Recettes.foy", "Recette2.foy"}, {11, "Carnet.foy", "Carnet2.foy"},
    {12, "Souvenir.foy", nullptr}, {13, "Bottin.foy", nullptr},  {14, "Symboles.foy", nullptr},
    {15, "Memento.foy", nullptr},
};

// Spelling written to disk; comparisons elsewhere upper-case the name and test against DEFAUT2.
const char *const NomParamètresAffichage = "defaut2";

struct Description {
  // Must be in upper case: descriptionRestauration looks it up with an upper-cased extension or
  // name.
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

// Gives the part from the last dot, dot included, in upper case: "Dupont.ach" gives ".ACH", and a
// name without a dot gives an empty string.
QString extensionDe(const QString &nom) {
  const int point = nom.lastIndexOf(QLatin1Char('.'));
  return point < 0 ? QString() : nom.mid(point).toUpper();
}

// The dot must come after at least one character, so a file called just ".ACH" is not taken for a
// data section and préparer leaves it alone.
bool estSectionDonnées(const QString &nom) {
  const QString e = extensionDe(nom);
  for (const char *x : Extensions)
    if (e == QLatin1String(x)) return nom.lastIndexOf(QLatin1Char('.')) > 0;
  return false;
}

// Canonical spelling of a listed file name.
QString nomCanonique(const QString &nom) {
  const QString haut = nom.toUpper();
  if (haut == QLatin1String("DEFAUT2")) return QString::fromLatin1(NomParamètresAffichage);
  for (const Magasin &m : magasinsCopiés) {
    if (haut == QString::fromLatin1(m.nom).toUpper()) return QString::fromLatin1(m.nom);
    if (m.second && haut == QString::fromLatin1(m.second).toUpper()) return QString::fromLatin1(m.second);
  }
  // The base name keeps its case and just the extension is raised: "Dupont.ven" becomes
  // "Dupont.VEN".
  if (estSectionDonnées(nom)) return nom.left(nom.lastIndexOf(QLatin1Char('.'))) + extensionDe(nom);
  return nom;
}

// Other spellings of nom in dossier (the one kept aside).
void retirerAutresCasses(const QString &dossier, const QString &nom) {
  // Called once the copy under nom has been written; a failed copy therefore leaves an older
  // spelling in place as the surviving version.
  for (const QString &e : orthographesDe(dossier, nom))
    if (e != nom) QFile::remove(dossier + e);
}

// Whole copy through a temporary file; false on any failure (the target is kept).
bool copierFichier(const QString &source, const QString &cible) {
  QFile f(source);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray contenu = f.readAll();
  // readAll returns whatever it got before an error, so without this test a partly read source
  // would replace a good target.
  if (f.error() != QFileDevice::NoError) return false;
  return remplacerFichier(cible, contenu);
}

// The callbacks are optional, and calling an empty std::function would throw.
void appeler(const std::function<void(const QString &)> &f, const QString &t) {
  if (f) f(t);
}

}  // namespace

// Measures the volume in blocks, which copierUn multiplies back by tailleBloc. valide is set last,
// after the volume has answered; an empty path or a volume that is not ready returns early without
// it.
EspaceDisque espaceDisque(const QString &dossier) {
  if (sauvegarde_essai::espace) return sauvegarde_essai::espace(dossier);
  EspaceDisque e;
  if (dossier.isEmpty()) return e;
  QStorageInfo s(dossier);
  if (!s.isValid() || !s.isReady()) return e;
  // A block size of zero or below is raised to 1, which keeps the two divisions below defined; the
  // counts are then plain bytes.
  e.tailleBloc = std::max<qint64>(1, s.blockSize());
  e.blocsTotal = s.bytesTotal() / e.tailleBloc;
  e.blocsLibres = s.bytesAvailable() / e.tailleBloc;
  e.valide = true;
  return e;
}

// Decides by the first letter of the path alone: "a:\copie" and "B:" are removable, "C:\copie" is
// not. The empty path is answered first because at(0) needs a character.
bool copieAmovible(const QByteArray &dossierCopie) {
  if (dossierCopie.isEmpty()) return false;
  const char c = majuscules(dossierCopie.left(1)).at(0);
  return c >= 'A' && c < 'C';
}

// Guarantees at least 16 characters, so that indexes 0 to 15 can be read without a further check.
// A shorter mask is not padded but replaced: 15 characters, whatever they hold, become 16 ticks.
QByteArray masqueCopie(const QByteArray &choix) { return choix.size() < 16 ? QByteArray(16, '1') : choix; }

// Builds the list of base names from the .ACH files of the data folder, whatever the case of the
// extension. Names refused by nomDeBaseSûr are passed over, and an empty list results when the
// folder has no path.
QList<QByteArray> tousLesFichiersDonnées() {
  QList<QByteArray> noms;
  const QString dossier = dossierDonnéesNatif();
  if (dossier.isEmpty()) return noms;
  QStringList entrées = QDir(dossier).entryList(QDir::Files, QDir::Name);
  for (const QString &e : entrées) {
    const QString t = e.trimmed();
    if (!t.toUpper().endsWith(QLatin1String(".ACH"))) continue;
    // The search starts at index 1 so that the base has at least one character; for ".ACH" no dot
    // is found and the entry is skipped.
    const int point = t.indexOf(QLatin1Char('.'), 1);
    if (point < 1) continue;
    const QByteArray base = depuisÉcran(t.left(point));
    if (!nomDeBaseSûr(base)) continue;
    bool déjà = false;
    // Two spellings that mêmeClé holds equal count as one data file; the first in the sorted
    // listing is kept.
    for (const QByteArray &n : noms) déjà = déjà || mêmeClé(n, base);
    if (!déjà) noms << base;
  }
  return noms;
}

// Expands the ticks into file names without looking at the disk; copierUn later passes over those
// that do not exist. With only box 1 ticked and the base DUPONT, the list is DUPONT.ACH,
// DUPONT.INV and defaut2.
QStringList fichiersÀCopier(const QByteArray &choix, const QList<QByteArray> &fichiers) {
  const QByteArray m = masqueCopie(choix);
  const auto coché = [&m](int i) { return m.at(i) == '1'; };
  QStringList liste;
  // The .ACH file goes along as soon as one of its modules is ticked, since it is the mandatory
  // file of the set.
  const bool section = coché(0) || coché(1) || coché(2) || coché(3);
  for (const QByteArray &base : fichiers) {
    const QString b = versÉcran(base);
    // Box 0 brings two files, .VEN and .HIS; boxes 1, 2 and 3 bring .INV, .BUD and .EMP.
    const bool règles[6] = {section, coché(0), coché(0), coché(1), coché(2), coché(3)};
    for (int i = 0; i < 6; ++i)
      if (règles[i]) liste << b + QLatin1String(Extensions[i]);
  }
  // The display settings have no box and are in the list whatever the ticks.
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

// An empty result means the name does not belong to a backup, and remplirListe relies on that to
// filter the folder. A .FOY file must be one of the known stores, while a data section is
// recognised by its extension alone.
QString descriptionRestauration(const QString &nom) {
  const QString haut = nom.toUpper();
  if (haut == QLatin1String("DEFAUT2")) return QStringLiteral("paramètres personnels");
  const QString e = extensionDe(nom);
  if (nom.lastIndexOf(QLatin1Char('.')) > 0)
    for (const Description &d : descriptionsExtensions)
      if (e == QLatin1String(d.clé)) return QString::fromUtf8(d.texte);
  if (e == QLatin1String(".FOY"))
    for (const Description &d : descriptionsMagasins)
      if (haut == QLatin1String(d.clé)) return QString::fromUtf8(d.texte);
  return {};
}

// Text for display only: "DUPONT.ACH" shows as "Dupont.ach  (fichier obligatoire)". The case on
// disk is lost here, which is why the list keeps the real name separately.
QString élémentRestauration(const QString &nom) {
  QString n = nom.toLower();
  if (!n.isEmpty()) n[0] = n[0].toUpper();
  return n + QStringLiteral("  (") + descriptionRestauration(nom) + QLatin1Char(')');
}

// Chooses the spelling to write in the data folder. The canonical one wins if it is there or if no
// spelling exists; otherwise the first existing one is reused, so a file already present under
// another case is replaced rather than doubled.
QString nomRestauré(const QString &nom) {
  const QString dossier = dossierDonnéesNatif();
  const QString canonique = nomCanonique(nom);
  const QStringList orthographes = orthographesDe(dossier, nom);
  if (orthographes.contains(canonique)) return canonique;
  return orthographes.isEmpty() ? canonique : orthographes.first();
}

// ---- Backup ---------------------------------------------------------------------

QString CopieSécurité::lieu() const {
  const QByteArray &c = paramètres().DossierCopie;
  return m_amovible ? QStringLiteral("le lecteur ") + versÉcran(c.left(1)) + QLatin1Char('.')
                    : QStringLiteral("le dossier «") + versÉcran(c) + QStringLiteral("».");
}

// Makes m_cible ready to receive copies: checks it, then deletes the earlier backup in it. It runs
// at the start and again from copierUn for each further diskette. On false, arrêt is already set,
// so copier ends the run and reports it as incomplete.
bool CopieSécurité::préparer() {
  // A new medium: the write test, then the number.
  if (m_amovible) {
    appeler(étiquette2, QStringLiteral("Suppression des fichiers de la nouvelle disquette"));
    // Counted outside the loop, so a diskette refused by the write test and tried again keeps the
    // same number.
    ++disquettes;
    appeler(étiquette1, QStringLiteral("Disquette numéro ") + QString::number(disquettes));
    for (;;) {
      m_cible = dossierCopieNatif();
      // A real write is the test for protection. The small file it leaves is removed by the
      // clean-up further down, which lists W9.W9 for that purpose.
      if (!m_cible.isEmpty() && remplacerFichier(m_cible + QStringLiteral("w9.w9"), QByteArray("w9\r\n"))) break;
      if (MsgBox(QStringLiteral("Impossible d'écrire sur la disquette.") + FinLigne +
                     QStringLiteral("Elle est protégée en écriture.") + FinLigne +
                     QStringLiteral("Retirer la protection avant de réessayer."),
                 vbRetryCancel | vbExclamation, TitreMessage) != vbRetry) {
        arrêt = true;
        return false;
      }
    }
  }
  for (;;) {
    // The path is worked out again on each attempt, so a folder made available while the box was
    // open is found on retry.
    m_cible = dossierCopieNatif();
    if (!m_cible.isEmpty() && QFileInfo(m_cible).isDir()) break;
    if (MsgBox(QStringLiteral("Impossible d'enregistrer dans ") + FinLigne + lieu(), vbRetryCancel | vbExclamation,
               TitreMessage) != vbRetry) {
      arrêt = true;
      return false;
    }
  }
  // Only what this backup writes goes; other files and subfolders stay.
  const QStringList entrées = QDir(m_cible).entryList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QString &e : entrées) {
    const QString haut = e.toUpper();
    // The .FOY stores are not deleted here: an older copy stays until copierUn replaces it, so a
    // store left unticked keeps its previous backup.
    if (estSectionDonnées(e) || haut == QLatin1String("DEFAUT2") || haut == QLatin1String("W9.W9"))
      QFile::remove(m_cible + e);
  }
  return true;
}

// Copies one file, measuring the space afresh for each since earlier copies use it up. The loop
// starts over after a retry or a change of diskette; the other paths return. Terminer gives up the
// whole run without a closing message, Interrompu stops it with arrêt set, and Échec lets the next
// file go on.
CopieSécurité::Résultat CopieSécurité::copierUn(const QString &nom) {
  const QString disque = m_amovible ? QStringLiteral("la disquette.") : QStringLiteral("le disque.");
  for (;;) {
    const EspaceDisque e = espaceDisque(m_cible);
    if (!e.valide) {
      if (MsgBox(QStringLiteral("Impossible de copier dans le lecteur choisi."), vbRetryCancel | vbExclamation,
                 TitreMessage) == vbRetry)
        continue;
      return Résultat::Terminer;
    }
    const QString source = trouverFichier(m_source + nom);
    const QFileInfo info(source);
    // Not a failure: a data file need not have every section. It is left out of échecs, so it does
    // not hold back the date of the last backup.
    if (!info.isFile()) return Résultat::Absent;
    const qint64 longueur = info.size();
    // Asks whether the file could fit on an empty medium, with 1024 bytes to spare. With 2847
    // blocks of 512 bytes, 1,457,664 in all, a file above 1,456,640 bytes is refused, and changing
    // diskettes would not help. Volumes of 6000 blocks or more skip the test.
    if (e.blocsTotal < 6000 && e.blocsTotal * e.tailleBloc < longueur + 1024) {
      MsgBox(QStringLiteral("Le fichier «") + nom + QStringLiteral("» est trop grand pour être copié sur ") + disque,
             vbExclamation, TitreMessage);
      échecs << nom;
      return Résultat::Échec;
    }
    // At least 2048 bytes must remain after the copy. With 100 free blocks of 512 bytes, 51,200 in
    // all, a file of 50,000 would leave 1,200, so it is not copied.
    if (e.blocsLibres < 6000 && e.blocsLibres * e.tailleBloc - longueur < 2048) {
      const QString texte = QStringLiteral("Il ne reste pas assez d'espace libre sur ") + disque;
      if (m_amovible) {
        if (MsgBox(texte + FinLigne + FinLigne +
                       QStringLiteral("Insérer une autre disquette dans le lecteur et cliquer sur «Réessayer»."),
                   vbRetryCancel | vbExclamation, TitreMessage) == vbRetry) {
          // The same file is tried again on the new diskette once that is emptied; continue also
          // rereads its free space.
          if (!préparer()) return Résultat::Interrompu;
          continue;
        }
      } else {
        MsgBox(texte, vbExclamation, TitreMessage);
      }
      arrêt = true;
      échecs << nom;
      return Résultat::Interrompu;
    }
    appeler(étiquette2, QStringLiteral("Copie du fichier") + FinLigne + QStringLiteral("« ") + nom +
                            QStringLiteral(" »"));
    const bool bon = copierFichier(source, m_cible + nom);
    if (bon) {
      retirerAutresCasses(m_cible, nom);
      copiés << nom;
    } else {
      MsgBox(QStringLiteral("Impossible de copier le fichier «") + nom + QStringLiteral("»."), vbExclamation,
             TitreMessage);
      échecs << nom;
    }
    // Lets waiting events through, so that a click on the stop button can set arrêt before the
    // next file.
    if (laisserPasser) laisserPasser();
    return bon ? Résultat::Copié : Résultat::Échec;
  }
}

// Runs a whole backup. Fermer tells the window to close, including after a refusal or a cancelled
// prompt; Rester, which comes from Terminer, keeps it open for another try.
CopieSécurité::Fin CopieSécurité::copier(bool seulementCourant) {
  auto &p = paramètres();
  const QString données = dossierDonnéesNatif();
  // Essential guard: préparer deletes data sections in the target, so with a shared folder it
  // would delete the user's own files. The paths are compared as folders and as upper-cased text.
  if (mêmeDossier(versÉcran(p.DossierDonnées), versÉcran(p.DossierCopie)) ||
      majuscules(p.DossierDonnées) == majuscules(p.DossierCopie)) {
    MsgBox(QStringLiteral("Vos fichiers sont enregistrés dans le dossier") + FinLigne + QStringLiteral("« ") +
               versÉcran(p.DossierDonnées) + QStringLiteral("».") + FinLigne +
               QStringLiteral("Vous désirez copier vos fichiers dans le dossier") + FinLigne + QStringLiteral("« ") +
               versÉcran(p.DossierCopie) + QStringLiteral("».") + FinLigne + FinLigne +
               QStringLiteral("Ces deux dossiers doivent être différents.") + FinLigne +
               QStringLiteral("Modifier-les dans le menu «Fichiers - Modifier les options»."),
           vbExclamation, TitreMessage);
    return Fin::Fermer;
  }
  // The object lives as long as its window and may run more than once, so the results of the
  // previous run are cleared.
  arrêt = false;
  disquettes = 0;
  copiés.clear();
  échecs.clear();
  m_amovible = copieAmovible(p.DossierCopie);
  m_source = données;
  if (m_amovible &&
      MsgBox(QStringLiteral("Insérer une disquette dans le lecteur ") + versÉcran(p.DossierCopie.left(1)) +
                 QLatin1Char('.') + FinLigne + FinLigne +
                 QStringLiteral("Si les disquettes contiennent des fichiers, ceux-ci seront tous détruits."),
             vbOKCancel | vbExclamation, TitreMessage) != vbOK)
    return Fin::Fermer;

  const QString cible = dossierCopieNatif();
  // A diskette path is not created here, because préparer first has to ask for a usable medium.
  if (!cible.isEmpty() && !m_amovible) CréerDossier(cible);
  const QList<QByteArray> fichiers =
      seulementCourant ? QList<QByteArray>{état().NomFichier} : tousLesFichiersDonnées();
  const QStringList liste = fichiersÀCopier(p.ChoixCopie, fichiers);

  bool terminé = false;
  if (préparer()) {
    if (prêt) prêt();
    if (laisserPasser) laisserPasser();
    for (const QString &nom : liste) {
      // Stopping takes effect between two files; the one being copied is finished first.
      if (arrêt) break;
      const Résultat r = copierUn(nom);
      if (r == Résultat::Terminer) return Fin::Rester;
      if (laisserPasser) laisserPasser();
    }
    // True only if the target was prepared and the list ran to its end; the date below depends on
    // it.
    terminé = !arrêt;
  }
  appeler(étiquette1, QString());
  appeler(étiquette2, QString());
  // The date of the last backup only when every file reached the backup.
  if (terminé && échecs.isEmpty()) p.DateCopie = DateCopieDu(aujourdhui());
  QString texte = QStringLiteral("Fin de la copie des fichiers");
  if (!échecs.isEmpty() || arrêt) {
    texte += FinLigne + FinLigne + QStringLiteral("La copie de sécurité n'est pas complète.");
    if (!échecs.isEmpty())
      texte += FinLigne + QStringLiteral("Fichiers non copiés : ") + échecs.join(QStringLiteral(", ")) +
               QLatin1Char('.');
  }
  MsgBox(texte, vbExclamation, TitreMessage);
  return Fin::Fermer;
}

// ---- Restore ---------------------------------------------------------------------

QStringList restaurerFichiers(const QStringList &noms, const std::function<void(const QString &)> &étiquette) {
  // Collects the names that failed; each failure is shown at once and the remaining files are
  // still tried.
  QStringList échecs;
  const QString source = dossierCopieNatif();
  const QString cible = dossierDonnéesNatif();
  if (!cible.isEmpty()) CréerDossier(cible);
  for (const QString &nom : noms) {
    appeler(étiquette, QStringLiteral("Copie du fichier") + FinLigne + QStringLiteral("« ") + nom +
                           QStringLiteral(" »"));
    const QString vers = nomRestauré(nom);
    // nom must be the exact name in the backup folder, since it is joined to the path as it
    // stands; only the target name is adapted.
    if (source.isEmpty() || cible.isEmpty() || !copierFichier(source + nom, cible + vers)) {
      MsgBox(QStringLiteral("Impossible de copier le fichier «") + nom + QStringLiteral("»."), vbExclamation,
             TitreMessage);
      échecs << nom;
      continue;
    }
    retirerAutresCasses(cible, vers);
    Formes::laisserPasser();
  }
  // Symbols are reloaded here, which is why aprèsRestauration does not count SYMBOLES.FOY as a
  // reason to close the screens.
  LireSymboles();
  return échecs;
}

// Sorts the restored names into current data file, display settings and shared stores, then resets
// what memory holds. It returns true when the screens were closed, and false when nothing open was
// concerned, such as sections of another user's file or the symbols alone.
bool aprèsRestauration(const QStringList &noms) {
  auto &é = état();
  bool fichierCourant = false, affichage = false, partagé = false;
  for (const QString &nom : noms) {
    const QString haut = nom.toUpper();
    if (haut == QLatin1String("DEFAUT2")) affichage = true;
    else if (estSectionDonnées(nom))
      fichierCourant = fichierCourant || (!é.NomFichier.isEmpty() &&
                                          mêmeClé(depuisÉcran(nom.left(nom.lastIndexOf(QLatin1Char('.')))),
                                                  é.NomFichier));
    else if (haut != QLatin1String("SYMBOLES.FOY"))
      partagé = true;
  }
  if (!fichierCourant && !affichage && !partagé) return false;

  // The screens go before the texts are emptied, so that none stays open on data that has just
  // been cleared.
  FermerÉcrans(0);
  auto &m = magasins();
  // The texts are read again by the next screen; nothing in memory writes over the files.
  m.TexteMémento.clear();
  m.MémentoModifié = 0;
  m.TexteBottin.clear();
  m.BottinModifié = 0;
  m.TexteSouvenirs.clear();
  m.SouvenirsModifiés = 0;
  m.TexteCollection.clear();
  m.TexteCollection2.clear();
  m.CollectionModifiée = 0;
  // Tables, inventory, budget, loans and password block belong to the open data file, so they are
  // dropped only if one of its sections was restored. SectionChargée at 0 marks no section as
  // loaded.
  if (fichierCourant) {
    EffaceTables();
    portefeuille().PortefeuilleModifié = 0;
    m.TexteInventaire.clear();
    m.InventaireModifié = 0;
    m.BudgetModifié = 0;
    m.TexteEmprunts.clear();
    m.EmpruntsModifiés = 0;
    donnéesFichier().BlocMotPasse.clear();
    é.SectionChargée = 0;
  }
  if (affichage) {
    // The restored display settings, the open data file kept.
    const QByteArray nom = é.NomFichier;
    LireParamètresAffichage();
    é.NomFichier = nom;
  }
  return true;
}

// ---- The window ----------------------------------------------------------------

EcranCopiefic::EcranCopiefic()
    : Ecran(état().ArgFormulaire == 1 ? 7100 : 6950, état().ArgFormulaire == 1 ? 4950 : 4830),
      m_sauvegarde(état().ArgFormulaire == 1) {
  auto &p = paramètres();
  const int largeur = largeurDessin();
  Formes::fondDe(this, QColor(255, 255, 192));
  barreTitre(m_sauvegarde ? QStringLiteral("Copie de sécurité des fichiers") : QStringLiteral("Restaurer des fichiers"),
             QColor(255, 0, 0));
  Label1 = Label40;

  // Creates a label and registers it in Label2 under i. Indexes 1 and 2 serve twice: fixed text at
  // first, then progress during a copy.
  const auto étiquette = [this, largeur](int i, double haut, double hauteur, double points) {
    auto *l = placer(new QLabel, 240, haut, largeur - 480, hauteur);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    policeDe(l, points);
    Label2.ajouter(i, l);
    return l;
  };

  if (m_sauvegarde) {
    // Normalised before the boxes are built, because they read positions up to 15.
    p.ChoixCopie = masqueCopie(p.ChoixCopie);
    const bool amovible = copieAmovible(p.DossierCopie);
    // With a fixed folder everything is copied, so earlier ticks are overridden and the boxes are
    // hidden below.
    if (!amovible) p.ChoixCopie = QByteArray(16, '1');
    étiquette(0, 350, 800, 9)->setText(
        QStringLiteral("Avant d'effectuer la copie de sécurité, le logiciel détruira les") + FinLigne +
        QStringLiteral("anciennes copies des fichiers de données et de paramètres du dossier « ") + versÉcran(p.DossierCopie) +
        QStringLiteral(" »."));
    étiquette(1, 950, 300, 8)->setText(QStringLiteral("Indiquer votre choix des fichiers à copier."));
    auto *o0 = placer(new QRadioButton(QStringLiteral("Copier les fichiers de TOUS les utilisateurs.")), 480, 1250,
                      6000, 250);
    auto *o1 = placer(new QRadioButton(QStringLiteral("Copier seulement les fichiers de «") +
                                       versÉcran(état().NomFichier) + QStringLiteral("».")),
                      480, 1650, 6000, 250);
    o0->setChecked(true);
    // Without an open data file there is no current user to copy; the other option stays selected.
    if (état().NomFichier.isEmpty()) o1->hide();
    Option1.ajouter(0, o0);
    Option1.ajouter(1, o1);
    étiquette(2, 2000, 300, 8)->setText(QStringLiteral("Placer un crochet devant les modules que vous désirez copier."));
    // The position is the mask index. The null entries, 4 and 5, get no box but keep their place,
    // so the later indexes still match magasinsCopiés.
    static const char *const légendes[16] = {
        "Copier les titres de placements.",   "Copier les inventaires des biens.",
        "Copier les budgets.",                "Copier les emprunts.",
        nullptr,                              nullptr,
        "Copier la musicothèque.",            "Copier la vidéothèque.",
        "Copier la bibliothèque.",            "Copier la logithèque.",
        "Copier le livre des recettes.",      "Copier le carnet de notes.",
        "Copier l'album des souvenirs",       "Copier le bottin des contacts.",
        "Copier la liste des symboles/codes.", "Copier l'agenda et le mémento."};
    int rang = 0;
    for (int i = 0; i < 16; ++i) {
      if (!légendes[i]) continue;
      // rang counts the boxes shown, seven to a column: index 6 has rang 4 and goes to row 4 of
      // the left column, index 9 has rang 7 and starts the right one.
      const int colonne = rang / 7, ligne = rang % 7;
      auto *c = placer(new QCheckBox(QString::fromUtf8(légendes[i])), colonne ? 3600 : 240, 2300 + ligne * 250,
                       3300, 250);
      c->setChecked(p.ChoixCopie.at(i) == '1');
      Check1.ajouter(i, c);
      ++rang;
    }
    const char *const boutons[4] = {"&Copier les fichiers", "&Annuler", "&Arrêter", ""};
    // Button 3 lies outside the window at -3000; it takes the focus during a copy, so that a key
    // press does not trigger the stop button.
    const int xs[4] = {1200, 3900, 2550, -3000};
    for (int i = 0; i < 4; ++i) {
      auto *b = placer(new QPushButton(QString::fromUtf8(boutons[i])), xs[i], 4200, 2000, 400);
      Command1.ajouter(i, b);
    }
    Command1(0)->setDefault(true);
    Command1(2)->hide();
    if (!amovible) {
      // stocker records the ticks and hides the controls; the explanation and the two buttons
      // still needed are then shown again.
      stocker();
      Label2(0)->show();
      Command1(0)->show();
      Command1(1)->show();
    }
  } else {
    étiquette(0, 400, 500, 8)->setText(
        QStringLiteral("Dans la liste, sélectionner les fichiers que vous désirez copier dans") + FinLigne +
        QStringLiteral("« ") + versÉcran(p.DossierDonnées) + QStringLiteral(" »."));
    étiquette(1, 950, 450, 8)->setText(QStringLiteral("Liste des fichiers de « ") + versÉcran(p.DossierCopie) +
                                       QStringLiteral(" »"));
    // It shares its place with the list and becomes visible in effect when the list is hidden, to
    // show the file being restored.
    étiquette(2, 1450, 500, 8);
    List1 = placer(new QListWidget, 240, 1450, 3900, 3150);
    List1->setSortingEnabled(true);
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    const char *const boutons[5] = {"&Sélectionner tous les fichiers", "&Annuler la sélection",
                                    "&Restaurer les fichiers choisis", "&Quitter", "&Lire la disquette"};
    for (int i = 0; i < 5; ++i) {
      auto *b = placer(new QPushButton(QString::fromUtf8(boutons[i])), 4260, 1450 + i * 520, 2550, 400);
      Command1.ajouter(i, b);
    }
    if (!copieAmovible(p.DossierCopie)) Command1(4)->hide();
  }
  for (auto it = Command1.begin(); it != Command1.end(); ++it) policeDe(it.value(), 8);
  Command1.surClic([this](int i) { commande(i); });

  copie.étiquette1 = [this](const QString &t) { Label2(1)->setText(t); };
  copie.étiquette2 = [this](const QString &t) { Label2(2)->setText(t); };
  copie.laisserPasser = [] { Formes::laisserPasser(); };
  // Called after the target is prepared, so the stop button appears only when there are files to
  // interrupt.
  copie.prêt = [this] {
    Command1(2)->show();
    Command1(3)->setFocus();
  };
  // Delayed until the event loop runs, because filling the list may open message boxes and the
  // window must be fully built by then.
  if (!m_sauvegarde) QTimer::singleShot(0, this, [this] { remplirListe(); });
}

// Centred across, with a quarter of the spare height above: a 600 by 400 window in a 1000 by 800
// area goes to (200, 100). A window larger than the area starts at 0.
QPoint EcranCopiefic::position(const QSize &zone) const {
  return QPoint(std::max(0, (zone.width() - width()) / 2), std::max(0, (zone.height() - height()) / 4));
}

// Moves the ticks into ChoixCopie, by box key so that positions 4 and 5 stay as they were, and
// hides the input controls. The constructor also uses it for a fixed folder.
void EcranCopiefic::stocker() {
  auto &p = paramètres();
  p.ChoixCopie = masqueCopie(p.ChoixCopie);
  for (auto it = Check1.begin(); it != Check1.end(); ++it) {
    p.ChoixCopie[it.key()] = it.value()->isChecked() ? '1' : '0';
    it.value()->hide();
  }
  for (auto it = Option1.begin(); it != Option1.end(); ++it) it.value()->hide();
  Command1(0)->hide();
  Command1(1)->hide();
  Label2(0)->hide();
  Label2(1)->hide();
  Label2(2)->clear();
}

void EcranCopiefic::copier() {
  const bool seulementCourant = Option1(1) && Option1(1)->isChecked() && !état().NomFichier.isEmpty();
  stocker();
  Label2(1)->show();
  policeDe(Label2(1), 10);
  policeDe(Label2(2), 10);
  // The copy lets events through, so the window may be unloaded or destroyed meanwhile; this
  // pointer tells before a member is touched again.
  QPointer<EcranCopiefic> moi(this);
  const CopieSécurité::Fin fin = copie.copier(seulementCourant);
  if (!moi || moi->déchargé()) return;
  if (fin == CopieSécurité::Fin::Fermer) {
    déchargerÉcran(QStringLiteral("copiefic"));
    return;
  }
  Command1(2)->hide();
  Label2(0)->show();
  Command1(0)->show();
  Command1(1)->show();
}

// Rebuilds the list from the backup folder, on opening and on a click on button 4. A missing fixed
// folder ends with a warning, while a removable one asks for the diskette until it is found or the
// user cancels.
void EcranCopiefic::remplirListe() {
  List1->clear();
  if (paramètres().DossierCopie.isEmpty()) {
    Avertir(QStringLiteral("Le dossier de sécurité n'existe pas ou n'a pas été défini."));
    return;
  }
  const bool amovible = copieAmovible(paramètres().DossierCopie);
  QString dossier;
  for (;;) {
    dossier = dossierCopieNatif();
    if (!dossier.isEmpty() && QFileInfo(dossier).isDir()) break;
    if (!amovible) {
      Avertir(QStringLiteral("Le dossier de sécurité n'existe pas ou n'a pas été défini."));
      return;
    }
    if (MsgBox(QStringLiteral("Placer dans le lecteur la disquette contenant les fichiers à restaurer."),
               vbRetryCancel | vbExclamation, TitreMessage) != vbRetry)
      return;
  }
  const QStringList entrées = QDir(dossier).entryList(QDir::Files, QDir::Name);
  for (const QString &e : entrées) {
    if (descriptionRestauration(e).isEmpty()) continue;
    auto *item = new QListWidgetItem(élémentRestauration(e));
    item->setData(Qt::UserRole, e);  // the name on disk, whatever its case
    List1->addItem(item);
  }
}

// Button 4 returns only for a removable drive. Label2(2) is left out, since it shows the progress
// while the rest is hidden.
void EcranCopiefic::montrerRestauration(bool oui) {
  for (auto it = Command1.begin(); it != Command1.end(); ++it)
    it.value()->setVisible(oui && (it.key() != 4 || copieAmovible(paramètres().DossierCopie)));
  Label2(0)->setVisible(oui);
  Label2(1)->setVisible(oui);
  List1->setVisible(oui);
}

void EcranCopiefic::restaurer() {
  // The symbols window is closed first because restaurerFichiers reloads the symbols it works on.
  déchargerÉcran(QStringLiteral("symboles"));
  QStringList noms;
  for (QListWidgetItem *item : List1->selectedItems()) noms << item->data(Qt::UserRole).toString();
  if (noms.isEmpty()) {
    Avertir(QStringLiteral("Aucun fichier n'a été choisi.") + FinLigne +
            QStringLiteral("Cliquer sur le nom des fichiers que vous désirez copier."));
    return;
  }
  noms.sort();
  montrerRestauration(false);
  QPointer<EcranCopiefic> moi(this);
  restaurerFichiers(noms, [this](const QString &t) { Label2(2)->setText(t); });
  if (aprèsRestauration(noms)) {
    // Every screen was closed: the restored files are read again when used.
    Message(QStringLiteral("Fin de la restauration des fichiers."));
    return;
  }
  // Reached when the other screens could stay open; this window may still have been closed while
  // events were let through.
  if (!moi || moi->déchargé()) return;
  montrerRestauration(true);
  Label2(2)->clear();
}

void EcranCopiefic::commande(int i) {
  if (m_sauvegarde) {
    if (i == 0) copier();
    else if (i == 1) déchargerÉcran(QStringLiteral("copiefic"));
    else if (i == 2) {
      // Only raises the flag: the running loop of CopieSécurité::copier reads it before its next
      // file.
      copie.arrêt = true;
      Formes::laisserPasser();
    }
    return;
  }
  switch (i) {
    case 0: List1->selectAll(); break;
    case 1: List1->clearSelection(); break;
    case 2: restaurer(); break;
    case 3: déchargerÉcran(QStringLiteral("copiefic")); break;
    case 4: remplirListe(); break;
    default: break;
  }
}

void enregistrerÉcransSauvegarde() {
  // The name must match the one given to déchargerÉcran. The constructor picks backup or restore
  // from ArgFormulaire, so that value has to be set before the screen is created.
  enregistrerÉcran(QStringLiteral("copiefic"), [] { return new EcranCopiefic; });
}
