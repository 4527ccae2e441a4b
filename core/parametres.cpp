/*
 * Moves the settings between their files and the one Paramètres object, as printed values in a
 * fixed order. A reading loads the whole file through lireFichier, then chains one reader call per
 * item with &&: the first item that fails ends the chain, and the items before it are already
 * stored. A writing builds the whole text in memory and hands it to écrireRéglages, which refuses
 * a file that lireFichier has noted as unreadable. Each reading chain and the matching printing
 * code must list the same items in the same order, since nothing in the files names them.
 */
#include "core/parametres.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <cmath>

#include "core/calcul.h"
#include "core/etat.h"
#include "core/avertissements.h"
#include "platform/chemins.h"

namespace {

// Reads values the way they were printed: "input" values end at a comma, a
// carriage return, a line feed or the end; numbers also end at a blank, and
// blanks around them are skipped; a "line" value is the rest of the line.
class Lecteur {
 public:
  explicit Lecteur(QByteArray contenu) : c(std::move(contenu)) {}

  // Only the end of the content fails: two commas in a row give an empty value and true. Blanks
  // are kept as part of the value.
  bool texte(QByteArray &v) {
    if (fin()) return false;
    const int début = p;
    while (p < c.size() && c[p] != ',' && c[p] != '\r' && c[p] != '\n') ++p;
    v = c.mid(début, p - début);
    délimiteur();
    return true;
  }

  // Blanks go first, so a content with only blanks left counts as ended. For " 0 " and a CR, it
  // skips the blank, converts "0", skips the second blank and takes the CR. With "1 2" no
  // delimiter is found after the 1, and the next call starts at the 2.
  bool nombre(double &v) {
    sauterBlancs();
    if (fin()) return false;
    const int début = p;
    while (p < c.size() && c[p] != ',' && c[p] != '\r' && c[p] != '\n' && c[p] != ' ' && c[p] != '\t') ++p;
    v = LireNombre(c.mid(début, p - début));
    sauterBlancs();
    délimiteur();
    return true;
  }

  // The range is checked before the cast, which is undefined for a double that no int can hold. On
  // failure v keeps its value, though the position may already be past the number.
  bool entier(int &v) {
    double d;
    if (!nombre(d)) return false;
    d = std::nearbyint(d);
    if (d < INT32_MIN || d > INT32_MAX) return false;
    v = static_cast<int>(d);
    return true;
  }

  // Steps over a place that is still in the file but has no setting. It must hold a number in the
  // int range, or the chain stops here.
  bool ignoré() {
    int v;
    return entier(v);
  }

  // For values that may contain a comma, where texte would stop and shift the items after it.
  bool ligne(QByteArray &v) {
    if (fin()) return false;
    const int début = p;
    while (p < c.size() && c[p] != '\r' && c[p] != '\n') ++p;
    v = c.mid(début, p - début);
    finDeLigne();
    return true;
  }

 private:
  bool fin() const { return p >= c.size(); }
  void sauterBlancs() {
    while (p < c.size() && (c[p] == ' ' || c[p] == '\t')) ++p;
  }
  // Takes CR LF as one end, so that no empty value appears between the two; a lone CR or a lone LF
  // is also an end.
  void finDeLigne() {
    if (p < c.size() && c[p] == '\r') ++p;
    if (p < c.size() && c[p] == '\n') ++p;
  }
  // Takes a single delimiter: after "a," at the end of a line, the line end stays and the next
  // texte gives an empty value.
  void délimiteur() {
    if (p < c.size() && c[p] == ',')
      ++p;
    else
      finDeLigne();
  }

  QByteArray c;
  int p = 0;
};

// A number as printed: a blank in front when not negative, and one after.
QByteArray nombre(qint64 n) { return (n < 0 ? QByteArray() : QByteArray(" ")) + QByteArray::number(n) + ' '; }
// With a qint64 and a double overload, a plain int argument would be ambiguous; hence the qint64
// conversions in the callers.
QByteArray nombre(double v) { return TexteNombre(v) + ' '; }

// One print statement: its values joined by the separator, then CR LF.
QByteArray impression(std::initializer_list<QByteArray> valeurs, const char *séparateur) {
  QByteArray r;
  // A flag, not a test for an empty r: an empty first value (no data folder yet) must still be
  // followed by its separator, or the reading would be one item short.
  bool premier = true;
  for (const QByteArray &v : valeurs) {
    if (!premier) r += séparateur;
    r += v;
    premier = false;
  }
  return r + "\r\n";
}

// Settings files that were there but could not be read in this run: they
// are not written over with the defaults.
QSet<QString> &réglagesIllisibles() {
  // Holds the paths as trouverFichier gives them; lireFichier and écrireRéglages must both look
  // them up in that form.
  static QSet<QString> s;
  return s;
}

// A missing file is no event: it is neither told nor noted, so it can be created later. Another
// error is told the first time and noted, which blocks the writing until a later reading of the
// same file succeeds.
bool lireFichier(const QString &chemin, QByteArray &contenu) {
  const QString fichier = trouverFichier(chemin);
  const int erreur = lireOctetsFichier(fichier, contenu);
  if (erreur == 0) {
    réglagesIllisibles().remove(fichier);
    return true;
  }
  if (erreurAbsence(erreur) || réglagesIllisibles().contains(fichier)) return false;
  réglagesIllisibles().insert(fichier);
  avertir({QStringLiteral("Le fichier de réglages « ") + QDir::toNativeSeparators(fichier) +
               QStringLiteral(" » ne peut pas être lu : ") + raisonErreur(erreur) +
               QStringLiteral(".\r\nLes réglages par défaut restent en vigueur jusqu'à la fin de cette séance ; ce "
                              "fichier ne sera pas modifié."),
           vbExclamation, QStringLiteral("Message")});
  return false;
}

}  // namespace

// Built with its defaults at the first call, then shared by the whole program: what a reading does
// not reach keeps its former value.
Paramètres &paramètres() {
  static Paramètres p;
  return p;
}

// Worked out at each call, so a change of folder in the settings takes effect at once.
QString dossierDonnéesNatif() { return dossierNatif(paramètres().DossierDonnées); }
QString dossierCopieNatif() { return dossierNatif(paramètres().DossierCopie); }

// The ten required items are the first three lines of contenuDefaut (2 + 2 + 6 values); the
// optional ones are the three of its fourth line.
bool LireParamètres(const QString &chemin) {
  QByteArray contenu;
  if (!lireFichier(chemin, contenu)) return false;
  Paramètres &p = paramètres();
  Lecteur l(contenu);
  // && goes from left to right, so this order is the order of the file. The ignored sixth item is
  // the 0 that contenuDefaut prints after the version.
  const bool dix = l.texte(p.DossierDonnées) && l.texte(p.DossierCopie) && l.entier(p.VirguleDécimale) &&
                   l.entier(p.ChoixMilliers) && l.texte(p.VersionInstallée) && l.ignoré() &&
                   l.texte(p.MémentoAuDémarrage) && l.entier(p.JoursAvisÉchéance) && l.entier(p.OuvrirBilanDépart) &&
                   l.entier(p.DuréeMémento);
  if (!dix) return false;
  // A file of three lines is fine: the last items keep their values.
  (void)(l.entier(p.OptionTaille) && l.entier(p.MotPasseSortieAlbum) && l.ignoré());
  return true;
}

// Must stay in step with LireParamètres. The values of a line are parted by a lone CR and the line
// ends with CR LF, both of which Lecteur takes as one delimiter: -1 and 0 on the second line give
// "-1 ", CR, " 0 ", CR LF.
static QByteArray contenuDefaut() {
  const Paramètres &p = paramètres();
  const char *cr = "\r";
  return impression({p.DossierDonnées, p.DossierCopie}, cr) +
         impression({nombre(qint64(p.VirguleDécimale)), nombre(qint64(p.ChoixMilliers))}, cr) +
         impression({p.VersionInstallée, nombre(qint64(0)), p.MémentoAuDémarrage, nombre(qint64(p.JoursAvisÉchéance)),
                     nombre(qint64(p.OuvrirBilanDépart)), nombre(qint64(p.DuréeMémento))},
                    cr) +
         impression({nombre(qint64(p.OptionTaille)), nombre(qint64(p.MotPasseSortieAlbum)), nombre(qint64(0))}, cr);
}

namespace {

// A settings file that could not be written: the user is told once a run
// per file; the values stay in memory for this run.
QSet<QString> &échecsSignalés() {
  // Never emptied during a run, not even by a successful writing: a later failure on the same path
  // is not told again.
  static QSet<QString> s;
  return s;
}

// Returns false without a message for a file noted as unreadable: its content may still be good,
// and the values in memory may be mere defaults.
bool écrireRéglages(const QString &chemin, const QByteArray &contenu) {
  // The user was told when it could not be read.
  if (réglagesIllisibles().contains(trouverFichier(chemin))) return false;
  if (remplacerFichier(chemin, contenu)) return true;
  QSet<QString> &signalés = échecsSignalés();
  if (!signalés.contains(chemin)) {
    signalés.insert(chemin);
    avertir({QStringLiteral("Le fichier de réglages « ") + QDir::toNativeSeparators(chemin) +
                 QStringLiteral(" » n'a pas pu être enregistré.\r\nLes réglages restent en vigueur jusqu'à la fin "
                                "de cette séance, mais ne seront pas retrouvés au prochain démarrage."),
             vbExclamation, QStringLiteral("Message")});
  }
  return false;
}

}  // namespace

// Gives other units the same checks and the same two sets as the writings here.
bool EcrireFichierRéglages(const QString &chemin, const QByteArray &contenu) { return écrireRéglages(chemin, contenu); }

// The sets last as long as the process: without this, a file made unreadable by one test would
// refuse the writings of the next.
void parametres_essai::réinitialiser() {
  réglagesIllisibles().clear();
  échecsSignalés().clear();
}

// The copy goes first: if its writing fails, defaut is still as it was, and it is the one
// ChargerParamètres tries first.
bool EcrireParamètres() {
  const QByteArray contenu = contenuDefaut();
  const QString dossier = dossierLogiciel();
  return écrireRéglages(dossier + QStringLiteral("defaut1"), contenu) &&
         écrireRéglages(dossier + QStringLiteral("defaut"), contenu);
}

// A defaut that breaks off midway has already changed some values; defaut1 then replaces those it
// can supply. The rewriting is tried even when both failed, and its own failure does not change
// the answer, which speaks of the reading only. A defaut that was there but unreadable is not
// rewritten.
ChargementParamètres ChargerParamètres() {
  const QString dossier = dossierLogiciel();
  if (LireParamètres(dossier + QStringLiteral("defaut"))) return ChargementParamètres::Lu;
  const bool copie = LireParamètres(dossier + QStringLiteral("defaut1"));
  EcrireParamètres();
  return copie ? ChargementParamètres::Copie : ChargementParamètres::Aucun;
}

void RéparerParamètres() {
  Paramètres &p = paramètres();
  // The texts compare byte by byte: an empty one sorts before "6", so a first run gets "6", as "8"
  // does.
  if (p.MémentoAuDémarrage > QByteArray("7") || p.MémentoAuDémarrage < QByteArray("6")) p.MémentoAuDémarrage = "6";
  // Outside 8 to 11 the period becomes 9: a stored 0 or 12 both give a month.
  if (p.DuréeMémento < 8 || p.DuréeMémento > 11) p.DuréeMémento = 9;
  p.FacteurTaille = p.OptionTaille == 1 ? 0.825 : (p.OptionTaille == 2 ? 0.7 : 1.0);
  // Any value but 0 means the comma, not just -1; likewise an unknown ChoixMilliers gives the
  // blank.
  p.SéparateurDécimal = p.VirguleDécimale != 0 ? ',' : '.';
  p.SéparateurMilliers = p.ChoixMilliers == 1 ? ',' : (p.ChoixMilliers == 2 ? '.' : ' ');
  // LireParamètresAffichage may replace this with the value of defaut2, so it has to run after
  // this method; the other way round, the value read would be lost.
  p.AffichageÉvénement = 2;
}

// Without a data folder it returns before touching anything. Otherwise the choices below go back
// to their defaults first, as those of a previous data folder would stay when the new one has no
// defaut2 or a short one. Items not listed here, such as DernierMarché, keep their values in that
// case.
bool LireParamètresAffichage() {
  Paramètres &p = paramètres();
  if (p.DossierDonnées.isEmpty()) return false;
  p.ActifParType = -1;
  p.ActifEnBarres = 0;
  p.RevenusParType = -1;
  p.RevenusEnBarres = 0;
  p.GrouperParType = 0;
  p.OrdreHistorique = 0;
  p.BilanAbrégé = 0;
  p.AideCachéeAchat = 0;
  p.AideCachéeVente = 0;
  p.ColonnesActif = QByteArray(11, '1');
  p.ColonnesRevenus = QByteArray(10, '1');
  p.ColonnesBudget = QByteArray(14, '1');

  bool lu = false;
  const QString dossier = dossierDonnéesNatif();
  QByteArray contenu;
  if (!dossier.isEmpty() && lireFichier(dossier + QStringLiteral("defaut2"), contenu)) {
    Lecteur l(contenu);
    // A reference into the program's state: the name is replaced as soon as it is read, even if a
    // later item fails.
    QByteArray &nomFichier = état().NomFichier;
    // Same order as EcrireParamètresAffichage: 41 items here, then ten pairs, 61 in all. The two
    // ignored places are the zeros printed there.
    lu = l.entier(p.AideCachéeAchat) && l.entier(p.DernierMarché) && l.entier(p.BilanAbrégé) &&
         l.entier(p.DernierBilan) && l.entier(p.AffichageÉvénement) && l.entier(p.AideCachéeVente) &&
         l.entier(p.GrouperParType) && l.entier(p.OrdreHistorique) && l.entier(p.ActifParType) &&
         l.entier(p.ActifEnBarres) && l.entier(p.RevenusParType) && l.entier(p.RevenusEnBarres) &&
         l.entier(p.InventaireParCatégorie) && l.entier(p.AideCachéeBudget) && l.entier(p.DernierModeBudget) &&
         l.entier(p.DernierBilanBudget) && l.ignoré() && l.entier(p.PortModem) && l.ligne(nomFichier) &&
         l.ligne(p.ColonnesActif) && l.texte(p.ColonnesRevenus) && l.texte(p.ColonnesBudget) && l.ligne(p.ChoixCopie) &&
         l.entier(p.DernierJour) && l.entier(p.DernierContact) && l.ignoré() && l.ligne(p.DateCopie) &&
         l.entier(p.ModeNumérotation) && l.entier(p.CatégorieBottin) && l.entier(p.AideCachéeBottin) &&
         l.ligne(p.DernierNuméro) && l.entier(p.EnveloppePouces) && l.entier(p.EnveloppePaysage) &&
         l.entier(p.AideCachéeEmprunts) && l.ligne(p.HauteurEnveloppe) && l.ligne(p.LargeurEnveloppe) &&
         l.texte(p.ChoixImpressionBottin) && l.entier(p.DernierPays) && l.entier(p.DernièreFréquence) &&
         l.entier(p.AideCachéeSouvenirs) && l.entier(p.CatégorieSouvenirs);
    // lu is in the condition, so the loop does not start after a broken chain and stops at the
    // first missing pair.
    for (int k = 1; lu && k <= 10; ++k)
      lu = l.entier(p.AideCachéeCollections[k]) && l.entier(p.CatégoriesCollections[k]);
  }
  // Done with or without a file. Only short texts are replaced: ten characters become eleven "1",
  // twelve stay as read.
  if (p.ColonnesActif.size() <= 10) p.ColonnesActif = QByteArray(11, '1');
  if (p.ColonnesRevenus.size() < 10) p.ColonnesRevenus = QByteArray(10, '1');
  if (p.ColonnesBudget.size() < 14) p.ColonnesBudget = QByteArray(14, '1');
  return lu;
}

bool EcrireParamètresAffichage() {
  const Paramètres &p = paramètres();
  const QString dossier = dossierDonnéesNatif();
  if (dossier.isEmpty()) return false;
  auto n = [](qint64 v) { return nombre(v); };
  // CR LF as separator puts each value on its own line, which the items read with ligne need:
  // after a lone comma or blank they would swallow their neighbours.
  QByteArray c = impression({n(p.AideCachéeAchat),
                             n(p.DernierMarché),
                             n(p.BilanAbrégé),
                             n(p.DernierBilan),
                             n(p.AffichageÉvénement),
                             n(p.AideCachéeVente),
                             n(p.GrouperParType),
                             n(p.OrdreHistorique),
                             n(p.ActifParType),
                             n(p.ActifEnBarres),
                             n(p.RevenusParType),
                             n(p.RevenusEnBarres),
                             n(p.InventaireParCatégorie),
                             n(p.AideCachéeBudget),
                             n(p.DernierModeBudget),
                             n(p.DernierBilanBudget),
                             n(0),
                             n(p.PortModem),
                             état().NomFichier,
                             p.ColonnesActif,
                             p.ColonnesRevenus,
                             p.ColonnesBudget,
                             p.ChoixCopie,
                             n(p.DernierJour),
                             n(p.DernierContact),
                             n(0),
                             p.DateCopie,
                             n(p.ModeNumérotation),
                             n(p.CatégorieBottin),
                             n(p.AideCachéeBottin),
                             p.DernierNuméro,
                             n(p.EnveloppePouces),
                             n(p.EnveloppePaysage),
                             n(p.AideCachéeEmprunts),
                             p.HauteurEnveloppe,
                             p.LargeurEnveloppe,
                             p.ChoixImpressionBottin,
                             n(p.DernierPays),
                             n(p.DernièreFréquence),
                             n(p.AideCachéeSouvenirs),
                             n(p.CatégorieSouvenirs)},
                            "\r\n");
  // A pair shares a line, parted by blanks only (" 0 ", a blank, " 0 "); Lecteur::nombre skips
  // them and finds the second number without a comma.
  for (int k = 1; k <= 10; ++k) c += impression({n(p.AideCachéeCollections[k]), n(p.CatégoriesCollections[k])}, " ");
  return écrireRéglages(dossier + QStringLiteral("defaut2"), c);
}

namespace {

// defaut3 takes its values in order, each ended by a lone carriage return or
// by the end of its line: a comma is a character of the value (a folder name
// may hold one). Numbers are read leniently.
class LecteurAlbum {
 public:
  explicit LecteurAlbum(QByteArray contenu) : c(std::move(contenu)) {}

  // An empty line is an empty value and succeeds; only the end of the content fails.
  bool texte(QByteArray &v) {
    if (p >= c.size()) return false;
    const qsizetype début = p;
    while (p < c.size() && c[p] != '\r' && c[p] != '\n') ++p;
    v = c.mid(début, p - début);
    if (p < c.size() && c[p] == '\r') ++p;
    if (p < c.size() && c[p] == '\n') ++p;
    return true;
  }

  bool nombre(double &v) {
    QByteArray t;
    if (!texte(t)) return false;
    v = LireNombre(t);
    return true;
  }

  // Same rounding, range check and untouched v on failure as in Lecteur.
  bool entier(int &v) {
    double d;
    if (!nombre(d)) return false;
    d = std::nearbyint(d);
    if (d < INT32_MIN || d > INT32_MAX) return false;
    v = static_cast<int>(d);
    return true;
  }

  // Takes any text, unlike Lecteur::ignoré, which needs a number.
  bool ignoré() {
    QByteArray t;
    return texte(t);
  }

 private:
  QByteArray c;
  qsizetype p = 0;
};

}  // namespace

// Expects 22 values, the count that ContenuParamètresAlbum prints on its seven lines (2 + 2 + 6 +
// 3 + 4 + 4 + 1). The first one ignored is troisième.
bool LireFichierParamètresAlbum(const QString &chemin) {
  Paramètres &p = paramètres();
  QByteArray contenu;
  if (!lireFichier(chemin, contenu)) return false;
  LecteurAlbum l(contenu);
  return l.entier(p.DispositionPhoto) && l.entier(p.OrdreAléatoire) && l.texte(p.DossierPhotos) &&
         l.texte(p.DernierAlbum) && l.texte(p.DossierAlbums) && l.texte(p.VitesseLecture) &&
         l.texte(p.DélaiMinimum) && l.entier(p.TaillePolice) && l.entier(p.DéfilementParClic) &&
         l.entier(p.PhotoParClic) && l.entier(p.SectionCourante) && l.entier(p.OrdrePhotos) && l.ignoré() &&
         l.texte(p.InfosAffichées) && l.ignoré() && l.ignoré() && l.ignoré() && l.nombre(p.CompteurPhotos) &&
         l.ignoré() && l.ignoré() && l.ignoré() && l.ignoré();
}

// CompteurPhotos goes straight to the double overload of nombre; through n it would be cut to a
// whole number.
QByteArray ContenuParamètresAlbum(int troisième) {
  const Paramètres &p = paramètres();
  auto n = [](qint64 v) { return nombre(v); };
  const char *cr = "\r";
  return impression({n(p.DispositionPhoto), n(p.OrdreAléatoire)}, cr) +
         impression({p.DossierPhotos, p.DernierAlbum}, cr) +
         impression({p.DossierAlbums, p.VitesseLecture, p.DélaiMinimum, n(p.TaillePolice), n(p.DéfilementParClic),
                     n(p.PhotoParClic)},
                    cr) +
         impression({n(p.SectionCourante), n(p.OrdrePhotos), n(troisième)}, cr) +
         impression({p.InfosAffichées, n(0), n(0), n(0)}, cr) +
         impression({nombre(p.CompteurPhotos), n(0), n(0), n(0)}, cr) + impression({n(0)}, cr);
}

bool LireParamètresAlbum() {
  Paramètres &p = paramètres();
  p.DossierTemp = dossierTemp();
  const bool lu = LireFichierParamètresAlbum(dossierLogiciel() + QStringLiteral("defaut3"));
  // Comes after the reading because it depends on DossierAlbums; when the reading failed, the
  // folder in memory serves.
  const QString albums = dossierNatif(p.DossierAlbums);
  // Without the test, an empty folder would give the relative path "~DISQUE~/", under whatever the
  // current folder is.
  p.DossierGravure = albums.isEmpty() ? QString() : albums + QStringLiteral("~DISQUE~/");
  return lu;
}

bool EcrireParamètresAlbum() {
  return écrireRéglages(dossierLogiciel() + QStringLiteral("defaut3"), ContenuParamètresAlbum(-1));
}
