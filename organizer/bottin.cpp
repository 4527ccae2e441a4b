/*
 * Keeps contacts as fixed-width records in one byte text and does all reading, writing, sorting
 * and cutting on that text in place. Callers hold a contact as a 0-based offset, while Mid and
 * MidSet count from 1, hence the mix of p + 499 and p + 500 for the same character. Category work
 * goes through a CasesCatégories view of the header, and contacts carry only the category's code
 * letter. Cutting a record shifts the later ones, so the functions that cut take the held
 * positions and correct them. The last part ties the text and its changed flag to the file and to
 * the core's list of stores.
 */
#include "organizer/bottin.h"

#include <algorithm>
#include <vector>

#include "core/calcul.h"
#include "core/casescategories.h"
#include "platform/texte.h"

namespace {

const char *const CatégoriesParDéfaut[] = {"Amis et parents", "Services publics", "Services financiers",
                                           "Particuliers",    "Professionnels",   "Entreprises"};

// Filled by position, so the values must stay in the order of DispositionCases' members. The last
// code 'Y' goes with the 25 slots, "A" to "Y".
const DispositionCases DispositionBottin{LongueurEntêteBottin,
                                         NombreCasesBottin,
                                         LongueurCaseBottin,
                                         LongueurNomCatégorieBottin,
                                         LongueurCaseBottin,
                                         false,
                                         true,
                                         'Y',
                                         LongueurFicheContact,
                                         500,
                                         LimiteAjoutBottin};

// The view works on t itself: a change made through a temporary, as in BlanchirContact, lands in
// the caller's text.
CasesCatégories cases(QByteArray &t) { return CasesCatégories(DispositionBottin, t); }
// Reading only: the table is not changed through it.
CasesCatégories cases(const QByteArray &t) { return cases(const_cast<QByteArray &>(t)); }

QByteArray sansSautsAuxBords(QByteArray v) {
  // Trim comes first so that outer blanks do not hide a line break from the loops. No second Trim
  // follows: blanks uncovered by a removed break stay.
  v = Trim(v);
  while (v.startsWith("\r\n")) v.remove(0, 2);
  while (v.endsWith("\r\n")) v.chop(2);
  return v;
}

// Letters of the sort: upper case, accents folded.
QByteArray cléTri(const QByteArray &t) {
  // Form D splits an accented letter into its base and a combining mark, and the loop drops the
  // mark: "Éric" becomes "ERIC".
  QString s = versÉcran(t).toUpper().normalized(QString::NormalizationForm_D);
  QString r;
  for (QChar c : s)
    if (c.category() != QChar::Mark_NonSpacing) r += c;
  return r.toUtf8();
}

// Names with the same key, such as "Eric" and "Éric", are ordered by their raw bytes, so only
// identical names compare as equal.
bool avant(const QByteArray &a, const QByteArray &b) {
  const QByteArray x = cléTri(a), y = cléTri(b);
  return x != y ? x < y : a < b;
}

}  // namespace

PlaceChampContact placeChampContact(int i) {
  static const PlaceChampContact places[NombreChampsContact] = {
      {1, 30, 30},   {31, 140, 140}, {171, 140, 140}, {311, 20, 20}, {331, 20, 20},
      {351, 20, 20}, {371, 20, 20},  {391, 40, 40},   {431, 60, 67}, {500, 1, 29}};
  return places[std::clamp(i, 0, NombreChampsContact - 1)];
}

// Call it once the record is out of the text. With 1500 removed, a held 1500 becomes -1, 2500
// becomes 2000, and 1000 stays, as do 0 and -1.
void PositionsTenues::suivre(int retirée) const {
  for (int *p : positions) {
    if (!p) continue;
    if (*p == retirée)
      *p = -1;
    else if (*p > retirée)
      *p -= LongueurFicheContact;
  }
}

bool PréparerEntêteBottin(QByteArray &texte) {
  QList<QByteArray> défauts;
  for (const char *n : CatégoriesParDéfaut) défauts << depuisÉcran(QString::fromUtf8(n));
  return cases(texte).PréparerEntête(défauts);
}

QList<CatégorieBottin> CatégoriesBottin(const QByteArray &texte) {
  QList<CatégorieBottin> l;
  for (const CaseNommée &c : cases(texte).casesNommées()) l.append({c.code, c.nom});
  std::stable_sort(l.begin(), l.end(),
                   [](const CatégorieBottin &a, const CatégorieBottin &b) { return avant(a.nom, b.nom); });
  return l;
}

char CodeCatégorieBottin(const QByteArray &texte, const QByteArray &nom) {
  const CasesCatégories c = cases(texte);
  const int k = c.caseDeNom(Trim(nom));
  return k < 0 ? 0 : c.code(k);
}

QByteArray NomCatégorieBottin(const QByteArray &texte, char code) { return cases(texte).nomDeCode(code); }

char CréerCatégorieBottin(QByteArray &texte, const QByteArray &nom) { return cases(texte).CréerCatégorie(Trim(nom)); }

RenommageBottin RenommerCatégorieBottin(QByteArray &texte, const QByteArray &ancien, const QByteArray &nouveau) {
  CasesCatégories c = cases(texte);
  // Cut to the slot's width before the comparisons, so that they see the name as it would be
  // stored. Contacts need no rewriting, since they hold the code and not the name.
  const QByteArray nom = Left(Trim(nouveau), LongueurNomCatégorieBottin);
  if (nom.isEmpty() || nom == ancien || !c.entêtePrésent()) return RenommageBottin::SansEffet;
  if (c.nomPris(nom, true)) return RenommageBottin::Existe;
  const int k = c.caseExacte(ancien);
  if (k < 0) return RenommageBottin::SansEffet;
  c.RenommerCase(k, nom);
  return RenommageBottin::Fait;
}

bool SupprimerCatégorieBottin(QByteArray &texte, const QByteArray &nom) {
  CasesCatégories c = cases(texte);
  const int k = c.caseDeNom(Trim(nom));
  if (k < 0) return false;
  // ViderCase gives back the code the slot had, which picks the contacts to blank. They are
  // blanked and not cut out, so the positions collected for the loop and those held by the screen
  // stay right.
  for (int p : c.fichesDuCode(c.ViderCase(k))) BlanchirContact(texte, p);
  return true;
}

int PlaceLibreBottin(QByteArray &texte) {
  // Records start after the header, so it must exist before a slot is looked for or added.
  if (texte.size() < LongueurEntêteBottin) PréparerEntêteBottin(texte);
  CasesCatégories c = cases(texte);
  if (const int p = c.premièreFicheLibre(); p >= 0) {
    BlanchirContact(texte, p);
    return p;
  }
  // With 2499 contacts the text has 1250500 characters, under the limit, and one more goes in; at
  // 1251000 nothing is added.
  return c.ajoutPossible() ? c.AjouterFiche() : -1;
}

bool ContactValide(const QByteArray &texte, int p) { return cases(texte).ficheValide(p); }

// For ContactCatégorie this gives the code letter, not the name. With p = 1000, the first
// telephone is read by Mid from character 1311, 20 characters wide.
QByteArray LireChampContact(const QByteArray &texte, int p, int i) {
  if (!ContactValide(texte, p)) return {};
  const PlaceChampContact c = placeChampContact(i);
  return Trim(Mid(texte, p + c.début, c.largeur));
}

char CodeDuContact(const QByteArray &texte, int p) { return ContactValide(texte, p) ? texte.at(p + 499) : ' '; }

bool ÉcrireChampContact(QByteArray &texte, int p, int i, const QByteArray &valeur) {
  // Without this test placeChampContact would clamp the index and the value would overwrite a
  // neighbouring field.
  if (i < 0 || i >= NombreChampsContact) return false;
  // Comes before the validity test, because a position equal to the text's length is valid only
  // once the record is appended.
  cases(texte).ÉtendreÀ(p);
  if (!ContactValide(texte, p)) return false;
  const PlaceChampContact c = placeChampContact(i);
  QByteArray v = Trim(valeur);
  bool changée = false;
  switch (i) {
    case ContactAdresse:
    case ContactInformations:
      v = sansSautsAuxBords(v);
      break;
    case ContactSiteWeb:
      if (majuscules(Left(v, 7)) == "HTTP://") v = Trim(v.mid(7));
      break;
    case ContactCatégorie: {
      char code = CodeCatégorieBottin(texte, v);
      if (!code) code = 'A';
      // Compared before MidSet below replaces the old code.
      changée = code != texte.at(p + 499);
      v = Chr(code);
      break;
    }
    default:
      break;
  }
  // LSet gives exactly the field's width, so the fields that follow keep their places.
  MidSet(texte, p + c.début, LSet(v, c.largeur));
  return changée;
}

void BlanchirContact(QByteArray &texte, int p) { cases(texte).BlanchirFiche(p); }

bool RetirerAppelRapideSansNuméro(QByteArray &texte, int p) {
  if (!ContactValide(texte, p)) return false;
  if (static_cast<unsigned char>(texte.at(p + 497)) != MarqueAppelRapide) return false;
  // The 41 characters cover both telephones (311 to 350) and the first one of the cell number
  // (351). That one is enough, since fields are stored trimmed and start at their left edge.
  if (Mid(texte, p + 311, 41) != Space(41)) return false;
  MidSet(texte, p + 498, "  ");
  return true;
}

QList<ContactListé> ListerContacts(QByteArray &texte, char code, const PositionsTenues &tenues) {
  QList<ContactListé> l;
  bool retiré = false;
  // The size is read again at each turn because a cut shortens the text; an incomplete record at
  // the end is ignored.
  for (int p = LongueurEntêteBottin; p + LongueurFicheContact <= texte.size();) {
    const char c = texte.at(p + 499);
    if (code != 0 && c != code && c != ' ') {
      p += LongueurFicheContact;
      continue;
    }
    const QByteArray nom = Trim(Mid(texte, p + 1, 30));
    if (nom.isEmpty()) {
      // One cut at most per call; further blank records are left out of the list but stay in the
      // text. Contacts already listed lie before the cut, so their positions remain true.
      if (!retiré) {
        // The scan goes on with the contact that moves into its place.
        texte.remove(p, LongueurFicheContact);
        tenues.suivre(p);
        retiré = true;
        continue;
      }
    } else {
      l.append({nom, p});
    }
    p += LongueurFicheContact;
  }
  // Each name's key is made once, not at every comparison.
  struct Trié {
    QByteArray clé;
    ContactListé contact;
  };
  std::vector<Trié> triés;
  triés.reserve(static_cast<size_t>(l.size()));
  // Braced values are evaluated from left to right, so the key is made before c is moved.
  for (ContactListé &c : l) triés.push_back({cléTri(c.nom), std::move(c)});
  std::stable_sort(triés.begin(), triés.end(), [](const Trié &a, const Trié &b) {
    return a.clé != b.clé ? a.clé < b.clé : a.contact.nom < b.contact.nom;
  });
  for (qsizetype i = 0; i < l.size(); ++i) l[i] = std::move(triés[static_cast<size_t>(i)].contact);
  return l;
}

bool SupprimerContact(QByteArray &texte, int p, const PositionsTenues &tenues) {
  if (!cases(texte).CouperFiche(p)) return false;
  tenues.suivre(p);
  return true;
}

// Positions below 1000 already mean no contact and are left as they are. A blank name is enough to
// count the record as lost, whatever its other fields hold.
void OublierContactPerdu(const QByteArray &texte, int &position) {
  if (position < LongueurEntêteBottin) return;
  if (!ContactValide(texte, position) || Trim(Mid(texte, position + 1, 30)).isEmpty()) position = 0;
}

QByteArray TamponDernierAppel(const QDateTime &m) {
  const QDate d = m.date();
  const QTime h = m.time();
  QByteArray t;
  // Adding 33 keeps each byte above the blank, so even hour 0 differs from an empty stamp. 14
  // March 2008 at 9:05 gives the bytes 47, 36, 53, 41, 42 and 38.
  for (int v : {d.day(), d.month(), d.year() / 100, d.year() % 100, h.hour(), h.minute()}) t += Chr(v + 33);
  return t;
}

QString TexteDernierAppel(const QByteArray &tampon) {
  if (tampon.size() != 6 || tampon.contains(' ')) return {};
  int v[6];
  // Read as unsigned: the year part 99 is stored as 132, which a signed char would make negative.
  for (int i = 0; i < 6; ++i) v[i] = static_cast<unsigned char>(tampon[i]) - 33;
  if (v[1] < 1 || v[1] > 12) return {};
  QString mois = versÉcran(NomMois(v[1]));
  mois = mois.left(1).toLower() + mois.mid(1);
  return QString::number(v[0]) + QLatin1Char(' ') + mois + QLatin1Char(' ') + QString::number(v[2]) +
         QStringLiteral("%1").arg(v[3], 2, 10, QLatin1Char('0')) + QStringLiteral(" à ") + QString::number(v[4]) +
         QStringLiteral(" h ") + QStringLiteral("%1").arg(v[5], 2, 10, QLatin1Char('0'));
}

QUrl AdresseLien(const QString &texte, bool courriel) {
  const QString t = texte.trimmed();
  if (t.isEmpty()) return {};
  if (courriel) {
    if (t.contains(QLatin1Char(':'))) return {};
    const QUrl u(QStringLiteral("mailto:") + t, QUrl::StrictMode);
    if (!u.isValid() || u.path().isEmpty() || !u.path().contains(QLatin1Char('@'))) return {};
    // The address alone: a query or fragment ("?attach=...") would reach the mail program.
    QUrl adresse;
    adresse.setScheme(QStringLiteral("mailto"));
    // The path is taken encoded and set in TolerantMode, which keeps its percent escapes; the
    // default mode would encode each "%" again.
    adresse.setPath(u.path(QUrl::FullyEncoded), QUrl::TolerantMode);
    return adresse;
  }
  const QUrl u(t, QUrl::StrictMode);
  const QString schéma = u.scheme().toLower();
  if (!u.isValid() || (schéma != QLatin1String("http") && schéma != QLatin1String("https")) || u.host().isEmpty())
    return {};
  return u;
}

QByteArray AdresseSiteWeb(const QByteArray &site) {
  return LongueurSchémaWeb(versÉcran(site)) ? site : "http://" + site;
}

int LongueurSchémaWeb(const QString &texte) {
  if (texte.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)) return 7;
  if (texte.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) return 8;
  return 0;
}

SaisieSiteWeb CorrigerSaisieSiteWeb(const QString &avant, int début, const QString &après, int curseur) {
  const QString http = QStringLiteral("http://");
  SaisieSiteWeb r{après, curseur};
  if (!LongueurSchémaWeb(après)) {
    // The edit: avant's characters s to e became ins.
    const int n = static_cast<int>(avant.size()), m = static_cast<int>(après.size());
    int communs = 0;
    while (communs < n && communs < m && avant[communs] == après[communs]) ++communs;
    // The common start can run past the edit when the typed character equals the one that follows,
    // so début caps it.
    const int s = std::clamp(début, 0, communs);
    int fin = 0;
    while (fin < n - s && fin < m - s && avant[n - 1 - fin] == après[m - 1 - fin]) ++fin;
    const QString ins = après.mid(s, m - fin - s);
    r.texte = http + ins + avant.mid(std::max(n - fin, LongueurSchémaWeb(avant)));
    r.curseur = static_cast<int>(http.size() + ins.size());
  }
  while (r.texte.startsWith(http, Qt::CaseInsensitive) && LongueurSchémaWeb(r.texte.mid(http.size()))) {
    r.texte.remove(0, http.size());
    r.curseur = std::max(0, r.curseur - static_cast<int>(http.size()));
  }
  const int schéma = LongueurSchémaWeb(r.texte);
  const int site = static_cast<int>(r.texte.size()) - (schéma == 7 ? 7 : 0);
  const int trop = site - placeChampContact(ContactSiteWeb).largeur;
  if (trop > 0) {
    // Nothing of the scheme or of what stood before goes.
    if (r.curseur - trop < schéma) return {avant, début};
    // The excess just before the caret goes: with 3 too many and the caret at 30, characters 27 to
    // 29 are removed and the caret ends at 27.
    r.texte.remove(r.curseur - trop, trop);
    r.curseur -= trop;
  }
  return r;
}

QList<ContactListé> RangsAppelRapide(QByteArray &texte) {
  QList<ContactListé> rangs(10);
  for (int p = LongueurEntêteBottin; p + LongueurFicheContact <= texte.size(); p += LongueurFicheContact) {
    if (static_cast<unsigned char>(texte.at(p + 497)) != MarqueAppelRapide) continue;
    const int s = static_cast<unsigned char>(texte.at(p + 498)) - 162;
    if (s < 0 || s > 9) continue;
    // Tested before the row is filled, so a contact without a number does not displace an earlier
    // one in the same slot. Only marks are blanked, so p stays right.
    if (RetirerAppelRapideSansNuméro(texte, p)) continue;
    rangs[s] = {Trim(Mid(texte, p + 1, 30)), p};
  }
  return rangs;
}

// ---------------------------------------------------------------------------
// The store

ÉtatBottin &magasinBottin() {
  static ÉtatBottin b;
  return b;
}

void LireBottin() {
  auto &m = magasinBottin();
  m.TexteBottin.clear();
  m.BottinModifié = false;
  m.TexteBottin = lireMagasin(cheminDonnées(QStringLiteral("Bottin.foy")));
}

void EnregistrerBottin() {
  auto &m = magasinBottin();
  if (!m.BottinModifié) return;
  m.BottinModifié = false;
  const QString nom = QStringLiteral("Bottin.foy");
  écrireMagasinSuivi(m.BottinModifié, m.TexteBottin, cheminDonnées(nom), dossierDonnées(), dossierDonnées() + nom);
}

void inscrireMagasinBottin() {
  EntréeMagasin &m = magasin(NomMagasin::Bottin);
  // Resets the whole entry first, so members not set below have their defaults. The functions
  // reach the store through magasinBottin() when called and capture nothing.
  m = {};
  m.lire = [] { LireBottin(); };
  m.modifié = [] { return magasinBottin().BottinModifié; };
  m.marquer = [](bool oui) { magasinBottin().BottinModifié = oui; };
  m.texte = [] { return &magasinBottin().TexteBottin; };
  m.fichier = [] { return cheminDonnées(QStringLiteral("Bottin.foy")); };
  m.vider = [] { magasinBottin().TexteBottin.clear(); };
  m.enregistrer = [] {
    if (magasinBottin().BottinModifié) EnregistrerBottin();
    return true;
  };
  m.écrans = {QStringLiteral("bottin")};
  m.videAprèsEnregistrement = true;
}
