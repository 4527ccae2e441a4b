/*
 * Reads the agenda into memory, picks the due events, applies the user's refusals and writes the
 * result back. LireMémento must come first: it keeps the text as read, the path and the file's
 * signature, which the later steps rely on. ÉvénementsDus hands out record positions that Refuser
 * takes back, and both work on TexteMémento alone while raising MémentoModifié. EnregistrerMémento
 * then writes that text as it stands, or merges it when the signature shows that the file has
 * changed.
 */
#include "reminder/rappel.h"

#include <QFile>
#include <algorithm>

#include "core/conteneur.h"
#include "core/parametres.h"
#include "organizer/memento.h"
#include "platform/chemins.h"
#include "platform/texte.h"

namespace {

struct Lu {
  Rappel::Lecture état = Rappel::Lecture::Rien;
  QByteArray texte;
};

Lu lire(const QString &chemin) {
  Lu r;
  if (chemin.isEmpty()) return r;
  qint16 format = -1;
  switch (LireFichierCompressé(r.texte, chemin, 0, format)) {
    case ÉtatLecture::Lu:
      break;
    case ÉtatLecture::Absent:
    case ÉtatLecture::Vide:
      return {};
    case ÉtatLecture::Illisible:
    case ÉtatLecture::Endommagé:
      return {Rappel::Lecture::Illisible, {}};
    case ÉtatLecture::HorsFormat: {
      // A plain agenda text, read whole.
      qint64 taille = 0;
      // At most one byte past the limit is read, and a size above the limit makes the file
      // Illisible instead of passing a cut text on.
      if (lireOctetsFichier(trouverFichier(chemin), r.texte, LongueurMaximaleTexte + 1, &taille) != 0 ||
          taille > LongueurMaximaleTexte)
        return {Rappel::Lecture::Illisible, {}};
      break;
    }
  }
  // Applies to both ways of reading: a text shorter than one record counts as Rien and its bytes
  // are dropped.
  if (r.texte.size() < LongueurFicheMémento) return {};
  r.état = Rappel::Lecture::Lu;
  return r;
}

}  // namespace

double FacteurRappel(int largeurPixels, int twipsParPixel) {
  // With 15 twips per pixel, 640 pixels give 640 x 15 / 9600 = 1 and 1920 give 3; 2560 would give
  // 4 and is held at 3.2.
  return std::clamp(double(largeurPixels) * twipsParPixel / 9600.0, 1.0, 3.2);
}

QString DateLongue(const QDate &jour) {
  static const char *const jours[] = {"lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche"};
  static const char *const mois[] = {"janvier", "février", "mars",      "avril",   "mai",      "juin",
                                     "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};
  // Must come before the tables are indexed: an invalid date has day of week 0, which would read
  // jours[-1].
  if (!jour.isValid()) return {};
  return QString::fromUtf8(jours[jour.dayOfWeek() - 1]) + QStringLiteral(", ") + QString::number(jour.day()) +
         QLatin1Char(' ') + QString::fromUtf8(mois[jour.month() - 1]) + QLatin1Char(' ') + QString::number(jour.year());
}

void Rappel::lireparamètre(const QString &dossierProgramme) {
  // The file names are appended directly, so dossierProgramme must end with its separator.
  if (!LireParamètres(dossierProgramme + QStringLiteral("defaut")))
    LireParamètres(dossierProgramme + QStringLiteral("defaut1"));
  DossierDonnées = paramètres().DossierDonnées;
  MémentoAuDémarrage = paramètres().MémentoAuDémarrage;
}

QString Rappel::cheminAgenda() const {
  const QString dossier = dossierNatif(DossierDonnées);
  // An empty folder gives an empty path, which lire() answers with Rien, rather than a bare file
  // name looked up elsewhere.
  return dossier.isEmpty() ? QString() : dossier + QStringLiteral("Memento.foy");
}

Rappel::Lecture Rappel::LireMémento(const QString &chemin) {
  MémentoModifié = false;
  TexteMémento.clear();
  m_lu.clear();
  m_refus.clear();
  RéponsesNonRetenues.clear();
  m_chemin = chemin;
  // Taken before the text is read: a rewrite between the two steps then shows as a changed
  // signature when saving and leads to a merge.
  m_signature = signatureFichier(trouverFichier(chemin));
  Lu l = lire(chemin);
  TexteMémento = l.texte;
  // This second copy stays untouched by the edits and serves as the common base of the merge.
  m_lu = l.texte;
  return l.état;
}

QList<Rappel::Ligne> Rappel::ÉvénementsDus(const QDate &aujourdhui) {
  const ::ÉvénementsDus dus = SélectionnerDus(TexteMémento, aujourdhui);
  if (!dus.déplacés.isEmpty()) MémentoModifié = true;
  QList<Ligne> lignes;
  for (int p : dus.positions)
    lignes.append({DateÉvénementMémento(TexteMémento, p), DescriptionMémento(TexteMémento, p), p});
  return lignes;
}

// The strict move starts from the event's own date; when that date cannot be read, the move starts
// from today instead.
void Rappel::moisannée(int p, const QDate &aujourdhui, bool strictement) {
  const QDate date = LireDate(DateÉvénementMémento(TexteMémento, p));
  if (strictement && date.isValid())
    DéplacerÉvénement(TexteMémento, p, date, true);
  else
    DéplacerÉvénement(TexteMémento, p, aujourdhui, false);
  MémentoModifié = true;
}

void Rappel::Refuser(int p, const QDate &aujourdhui) {
  MémentoModifié = true;
  if (p <= 0 || p > TexteMémento.size()) return;
  if (!m_refus.contains(p)) m_refus.append(p);
  switch (RépétitionMémento(TexteMémento, p)) {
    case '3':
      // Ten blanks replace the ten characters of the date, so the text keeps its length and the
      // other positions stay valid.
      MidSet(TexteMémento, p + ChampMémento::DateÉvénement - 1, QByteArray(10, ' '));
      break;
    case '4':
    case '5':
      moisannée(p, aujourdhui, true);
      break;
    default:
      break;
  }
}

Rappel::Écriture Rappel::EnregistrerMémento(const Montrer &montrer) {
  RéponsesNonRetenues.clear();
  if (!MémentoModifié) return Écriture::Rien;
  // Lowered before the write, and the text is cleared after it: one save belongs to one
  // LireMémento, and a second call returns Rien.
  MémentoModifié = false;
  const QString chemin = trouverFichier(m_chemin);
  QByteArray àÉcrire = TexteMémento;
  if (signatureFichier(chemin) != m_signature) {
    // Rewritten meanwhile (the main program): the answers go onto it as it is now.
    const Lu maintenant = lire(chemin);
    // The answers cannot be merged into a file that does not read now.
    if (maintenant.état == Lecture::Illisible) return Écriture::Échec;
    auto nonRetenues = [this](const QList<int> &positions) {
      for (int p : positions)
        RéponsesNonRetenues.append({DateÉvénementMémento(m_lu, p), DescriptionMémento(m_lu, p), p});
    };
    if (maintenant.état != Lecture::Lu) {
      // The agenda emptied there: none of the answers has its event any more.
      nonRetenues(m_refus);
      return Écriture::Rien;
    }
    àÉcrire = maintenant.texte;
    FusionMémento f;
    f.cibleÀCeProgramme = false;
    f.ceProgramme = QStringLiteral("le mémento du démarrage");
    f.autreProgramme = QStringLiteral("Foyalis");
    f.montrer = montrer;
    f.réponse = [this](int p) { return m_refus.contains(p); };
    const IssueFusionMémento issue = FusionnerMémento(àÉcrire, m_lu, TexteMémento, f);
    nonRetenues(issue.nonReportées);
    // The merge may leave the file's text as it was; nothing is written then, though
    // RéponsesNonRetenues may have been filled.
    if (!issue.changé) return Écriture::Rien;
  }
  // The data folder is not created when it is missing.
  const RésultatÉcriture r = EcrireFichierCompressé(àÉcrire, chemin, QString(), Droits::Personnels);
  TexteMémento.clear();
  return r == RésultatÉcriture::Écrit ? Écriture::Écrit : Écriture::Échec;
}
