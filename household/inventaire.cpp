/*
 * Keeps a household inventory as one fixed-width text, in which category slots and goods are found
 * by arithmetic on offsets and edited in place. An Inventaire holds just a pointer to that text,
 * and it hands the slot and record work to a CasesCatégories built over the same text. A good is
 * linked to its category by a code letter in its last character, so a category's name is held in
 * its slot and nowhere in the goods. A screen loads the store, takes courant(), finds or appends a
 * good, names it, then writes its fields. Positions are plain offsets, so one held across a cut
 * must be adjusted. The free functions turn typed values into their stored form and build the
 * messages.
 */
#include "household/inventaire.h"

#include "core/calcul.h"
#include "core/etat.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "household/editionbudget.h"
#include "platform/texte.h"

namespace {

// Widths are counted in bytes, so a literal must be in the store's one-byte encoding before it is
// padded: the "é" of "Biens non-classés" takes two bytes in UTF-8 and would shift what follows.
QByteArray cp(const char *utf8) { return depuisÉcran(QString::fromUtf8(utf8)); }

// The values are matched to the members of DispositionCases by position, so their order matters as
// much as their value.
const DispositionCases DispositionInventaire{LongueurEntêteInventaire,
                                             NombreCasesInventaire,
                                             LongueurCaseInventaire,
                                             LongueurNomCatégorieInventaire,
                                             LongueurCaseInventaire,
                                             true,
                                             true,
                                             'Y',
                                             LongueurBien,
                                             PositionCodeBien,
                                             LimiteTexteInventaire + 1};

bool lettreCatégorie(char c) { return c >= 'A' && c <= 'Y'; }
bool lettreOrdre(char c) { return c >= 'A' && c <= 'Z'; }

// Laid out like a real slot, code letter, name on 29 and order letter, 1 + 29 + 1 = 31 characters,
// so that LireOrdreCatégories can read it with the same offsets. It is never written into the
// header.
const QByteArray &pseudoCatégorie() {
  static const QByteArray c = QByteArray(1, CodeSansCatégorie) +
                              LSet(cp("Biens non-classés"), LongueurNomCatégorieInventaire) +
                              QByteArray(1, CodeSansCatégorie);
  return c;
}

}  // namespace

Inventaire Inventaire::courant() { return Inventaire(magasinInventaire().TexteInventaire); }

// The result works on the text itself, not on a copy: what AjouterFiche or BlanchirFiche changes
// through it is changed in *m_texte. Since m_texte is a pointer, a const method can obtain it too.
CasesCatégories Inventaire::cases() const { return CasesCatégories(DispositionInventaire, *m_texte); }

void Inventaire::PréparerEntête() { cases().PréparerEntête(); }

QByteArray Inventaire::CléBien(const QByteArray &nom) { return LSet(LTrim(nom), LongueurNomBien); }

// ---------------------------------------------------------------------------
// Goods

bool Inventaire::bienValide(int position) const { return cases().ficheValide(position); }

// A claimed record still begins with a blank, so it counts as free until InitialiserBien writes a
// name. A second search made before that would claim the same record again. A blank name matches
// no good, because free records are skipped before the comparison, and so it too leads to a claim.
Inventaire::Recherche Inventaire::TrouverBien(const QByteArray &nom) {
  const QByteArray clé = majuscules(CléBien(nom));
  const QByteArray &t = *m_texte;
  int libre = -1;
  // The condition asks for a whole record: in a text of 1250 characters, goods are read at 800 and
  // 1000, and the last 50 characters are ignored.
  for (int p = LongueurEntêteInventaire; p + LongueurBien <= t.size(); p += LongueurBien) {
    if (t[p] == ' ') {
      if (libre < 0) libre = p;
      continue;
    }
    if (majuscules(t.mid(p, LongueurNomBien)) == clé) return {p, false};
  }
  // The claim waits until the whole text has been scanned, since the good sought may stand behind
  // the first free record.
  if (libre < 0) return {};
  m_texte->replace(libre, LongueurBien, Space(LongueurBien - 1) + CodeSansCatégorie);
  return {libre, true};
}

int Inventaire::ChercherBien(const QByteArray &nom) const {
  const QByteArray clé = majuscules(CléBien(nom));
  if (Trim(clé).isEmpty()) return -1;
  const QByteArray &t = *m_texte;
  for (int p = LongueurEntêteInventaire; p + LongueurBien <= t.size(); p += LongueurBien)
    if (t[p] != ' ' && majuscules(t.mid(p, LongueurNomBien)) == clé) return p;
  return -1;
}

// Two limits apply because free records lengthen the text without being goods. 2500 goods without
// gaps take 800 + 2500 x 200 = 500800 characters, within the 500900 allowed.
bool Inventaire::ajoutPossible(int biensComptés) const {
  return biensComptés < MaximumBiens && cases().ajoutPossible();
}

int Inventaire::AjouterBien() {
  // The header must exist first, as goods start at offset 800.
  PréparerEntête();
  const int p = cases().AjouterFiche();
  (*m_texte)[p + PositionCodeBien - 1] = CodeSansCatégorie;
  return p;
}

// Writing the name is what turns the record into a used one. CléBien drops leading blanks for that
// reason: a name stored with one would read as a free record. An entirely blank name leaves the
// record free.
void Inventaire::InitialiserBien(int position, const QByteArray &nom, const QByteArray &dateDuJour) {
  if (!bienValide(position)) return;
  écrireChamp(position, ChampNomBien, CléBien(nom));
  écrireChamp(position, ChampDateBien, dateDuJour);
}

bool Inventaire::RetirerBien(int position) { return bienValide(position) && cases().CouperFiche(position); }

// The text keeps its length, so the positions of the other goods stay valid, unlike after
// RetirerBien.
bool Inventaire::LibérerBien(int position) {
  if (!bienValide(position)) return false;
  cases().BlanchirFiche(position);
  return true;
}

// This listing also alters the text, so positions obtained before it are stale unless passed
// through suivie. With goods at 800 and 1200 and a free record at 1000, the cut brings the second
// good to 1000, and a suivie of 1200 becomes 1000.
QList<LigneBien> Inventaire::ListerBiens(int *suivie) {
  QList<LigneBien> l;
  bool coupé = false;
  int p = LongueurEntêteInventaire;
  while (p + LongueurBien <= m_texte->size()) {
    if (m_texte->at(p) == ' ') {
      if (!coupé) {
        coupé = true;
        m_texte->remove(p, LongueurBien);
        if (suivie && *suivie >= 0) {
          if (*suivie == p)
            *suivie = -1;
          else if (*suivie > p)
            *suivie -= LongueurBien;
        }
        // p stays put, because the next record has just moved up to this offset; advancing would
        // skip it.
        continue;
      }
    } else {
      l.append({Trim(m_texte->mid(p, LongueurNomBien)), p});
    }
    p += LongueurBien;
  }
  return l;
}

QByteArray Inventaire::champ(int position, ChampBien c) const {
  if (!bienValide(position)) return {};
  return m_texte->mid(position + c.début - 1, c.largeur);
}

// LSet gives the value exactly the field's width, so the replacement never shifts the text behind
// it. For the good at 800, the price starts at 800 + 181 - 1 = 980 and fills 12 characters.
bool Inventaire::écrireChamp(int position, ChampBien c, const QByteArray &valeur) {
  if (!bienValide(position)) return false;
  m_texte->replace(position + c.début - 1, c.largeur, LSet(valeur, c.largeur));
  return true;
}

char Inventaire::codeCatégorie(int position) const {
  return bienValide(position) ? m_texte->at(position + PositionCodeBien - 1) : 0;
}

bool Inventaire::PoserCatégorie(int position, char code) {
  if (!bienValide(position)) return false;
  (*m_texte)[position + PositionCodeBien - 1] = code;
  return true;
}

// ---------------------------------------------------------------------------
// Categories

char Inventaire::TrouverCatégorie(const QByteArray &nom) const {
  const CasesCatégories c = cases();
  const int k = Trim(nom).isEmpty() ? -1 : c.caseDeNom(nom);
  return k < 0 ? 0 : c.code(k);
}

// The code Z, a good without category, lies outside A to Y and gives an empty name.
QByteArray Inventaire::nomCatégorie(char code) const {
  return lettreCatégorie(code) ? cases().nomDeCode(code) : QByteArray();
}

int Inventaire::caseExacte(const QByteArray &nom) const { return Trim(nom).isEmpty() ? -1 : cases().caseExacte(nom); }

char Inventaire::CréerCatégorie(const QByteArray &nom) {
  // A text too short to hold the slots is first replaced by a blank header.
  PréparerEntête();
  return cases().CréerCatégorie(nom);
}

// Goods carry the code letter and not the name, so none of them is touched. The clash test ignores
// case and includes the slot itself: turning "Outils" into "OUTILS" answers Existe.
Inventaire::Renommage Inventaire::RenommerCatégorie(const QByteArray &ancien, const QByteArray &nouveau) {
  const QByteArray nom = Left(Trim(nouveau), LongueurNomCatégorieInventaire);
  const int k = caseExacte(ancien);
  if (k < 0 || nom.isEmpty()) return Renommage::Introuvable;
  if (TrouverCatégorie(nom)) return Renommage::Existe;
  cases().RenommerCase(k, nom);
  return Renommage::Fait;
}

bool Inventaire::SupprimerCatégorie(const QByteArray &nom) {
  const int k = caseExacte(nom);
  if (k < 0) return false;
  CasesCatégories c = cases();
  // ViderCase yields the code of the slot it clears, and the positions are gathered before the
  // first good is freed. They stay right through the loop because LibérerBien blanks in place;
  // cutting records out would shift the later ones by 200.
  for (int p : c.fichesDuCode(c.ViderCase(k))) LibérerBien(p);
  return true;
}

QList<QByteArray> Inventaire::NomsCatégories() const {
  QList<QByteArray> noms;
  if (m_texte->size() < LongueurEntêteInventaire) return noms;
  const CasesCatégories c = cases();
  for (int k = 0; k < NombreCasesInventaire; ++k)
    if (Trim(Mid(*m_texte, c.débutCase(k), LongueurCaseInventaire)).size() > 0) noms.append(Trim(c.nomCase(k)));
  return noms;
}

// Reading may write: a used slot without an order letter receives one in the header. A text
// shorter than the header gives an empty result, without even the pseudo-category.
OrdreCatégories Inventaire::LireOrdreCatégories() {
  OrdreCatégories o;
  if (m_texte->size() < LongueurEntêteInventaire) return o;
  // One more than the real slots: the last index stands for the pseudo-category, which has no
  // place in the text.
  const int nombre = NombreCasesInventaire + 1;
  const CasesCatégories cs = cases();
  auto caseLue = [&](int k) {
    return k < NombreCasesInventaire ? Mid(*m_texte, cs.débutCase(k), LongueurCaseInventaire) : pseudoCatégorie();
  };
  // Index in the text of slot k's order letter, its last character.
  auto indexLettre = [&](int k) { return cs.débutCase(k) + LongueurCaseInventaire - 2; };
  for (int k = 0; k < nombre; ++k) {
    const QByteArray c = caseLue(k);
    // A slot without a code letter is free and is left out.
    if (!lettreOrdre(c[0])) continue;
    char lettre = c[LongueurCaseInventaire - 1];
    if (!lettreOrdre(lettre) && k < NombreCasesInventaire) {
      lettre = 0;
      for (char l = 'A'; l <= 'Y' && !lettre; ++l) {
        bool prise = false;
        for (int j = 0; j < NombreCasesInventaire && !prise; ++j) prise = m_texte->at(indexLettre(j)) == l;
        if (!prise) lettre = l;
      }
      // Every letter held: the slot keeps its place after the others.
      if (!lettre) lettre = 'Y';
      (*m_texte)[indexLettre(k)] = lettre;
    }
    o.codes.append(c[0]);
    o.noms.append(Trim(c.mid(1, LongueurNomCatégorieInventaire)));
    o.lettres.append(lettre);
  }
  return o;
}

int Inventaire::nombreBiens() const {
  int n = 0;
  for (int p = LongueurEntêteInventaire; p + LongueurBien <= m_texte->size(); p += LongueurBien)
    if (m_texte->at(p) != ' ') ++n;
  return n;
}

int Inventaire::nombreCatégories() const { return cases().nombreUtilisées(); }

// ---------------------------------------------------------------------------
// Fields

QByteArray InformationBien(const QByteArray &saisie) {
  QByteArray t = Trim(saisie);
  // Blanks and line breaks can alternate at the ends, and removing one kind may uncover the other,
  // so the passes repeat until the length no longer changes.
  for (;;) {
    const qsizetype avant = t.size();
    while (t.startsWith(CRLF)) t.remove(0, 2);
    while (t.endsWith(CRLF)) t.chop(2);
    t = Trim(t);
    if (t.size() == avant) break;
  }
  if (t.size() > ChampInformationBien.largeur) {
    t.truncate(ChampInformationBien.largeur);
    // A line break is never cut in two, nor left at the end.
    if (t.endsWith('\r')) t.chop(1);
    while (t.endsWith(CRLF)) t.chop(2);
    t = RTrim(t);
  }
  return t;
}

// In silent mode the replacement date equals today's and so passes the test for a future date.
DateAchat VérifierDateAchat(const QByteArray &saisie, const QByteArray &dateDuJour, bool silencieux) {
  DateAchat d;
  QByteArray date;
  if (!VérifierDate(Trim(saisie), date, 1900)) {
    if (!silencieux) return d;
    date = dateDuJour;
  }
  // Comparing the texts orders the dates, because year, month and day come in that order with
  // fixed widths: "2024-03-09" sorts before "2024-03-10".
  if (date > dateDuJour) {
    d.future = true;
    return d;
  }
  d.valide = true;
  d.date = date;
  return d;
}

QString MessageDateFuture() {
  return QStringLiteral("Le moment de l'achat ne peut pas se situer après la date du jour.");
}

// The stored number is derived from the text shown, so decimals dropped from the display are
// dropped from the store too. With a comma as decimal separator, "1234567,89" has 10 characters
// and becomes "1234567", while "123456,78" has 9 and stays whole.
PrixBien VérifierPrix(const QByteArray &saisie) {
  const Paramètres &p = paramètres();
  PrixBien r;
  r.affiché = FormatNombre(Trim(saisie), 2, false);
  if (r.affiché.size() > 9) {
    const int i = r.affiché.indexOf(p.SéparateurDécimal);
    if (i >= 0) r.affiché.truncate(i);
  }
  QByteArray normalisé;
  for (char c : r.affiché) normalisé += c == p.SéparateurDécimal ? '.' : c == p.SéparateurMilliers ? ' ' : c;
  // The number text of every store: ".5", "1234.5", "0".
  r.stocké = Trim(TexteNombre(LireNombre(normalisé)));
  r.stocké.truncate(ChampPrixBien.largeur);
  return r;
}

QByteArray PrixAffiché(const QByteArray &stocké) {
  const QByteArray t = Trim(stocké);
  if (t.isEmpty()) return {};
  return FormatNombre(t, 2, true);
}

// The minus sign is refused here, before the general amount filter is asked, and control codes
// such as backspace pass without reaching it.
int FiltrerTouchePrix(int code, int avant, int après) {
  if (code == '-') return 0;
  if (code < 32) return code;
  return FiltrerToucheMontant(code, avant, après);
}

bool ToucheDateAcceptée(int code) { return code < 32 || code == '-' || (code >= '0' && code <= '9'); }

// In cp1252, "É" (201) and "é" (233) pass, while "À" (192) falls in the refused range.
bool CaractèreNomBienAccepté(int code) { return code >= 32 && !(code >= 160 && code <= 199) && code != 127; }

// ---------------------------------------------------------------------------
// Messages

QString QuestionCréationCatégorie(const QByteArray &nom) {
  return QStringLiteral("La catégorie « ") + versÉcran(Trim(nom)) + QStringLiteral(" » n'existe pas.\r\n") +
         QStringLiteral("Désirez-vous créer cette nouvelle catégorie?");
}

// The 25 is written out in the text and must follow NombreCasesInventaire if that changes; the
// 2500 of MessageMaximumBiens likewise follows MaximumBiens.
QString MessageMaximumCatégories(const QByteArray &fichier) {
  return QStringLiteral("Le fichier « ") + versÉcran(fichier) +
         QStringLiteral(" » contient 25 catégories différentes; c'est le maximum.");
}

QString MessageMaximumBiens(const QByteArray &fichier) {
  return QStringLiteral("L'inventaire du fichier «") + versÉcran(fichier) +
         QStringLiteral(
             "» contient 2500 biens; c'est le maximum.\r\nCréer un "
             "nouveau fichier.");
}

QString MessageCatégorieExistante(const QByteArray &ancien, const QByteArray &nouveau) {
  return QStringLiteral("La catégorie «") + versÉcran(ancien) + QStringLiteral("» ne peut pas être remplacée par «") +
         versÉcran(nouveau) + QStringLiteral("» car cette dernière existe déjà.");
}

QString MessageBienExistant(const QByteArray &ancien, const QByteArray &nouveau) {
  return QStringLiteral("Le bien «") + versÉcran(ancien) + QStringLiteral("» ne peut pas être remplacé par «") +
         versÉcran(nouveau) + QStringLiteral("» car ce dernier existe déjà.");
}

QString QuestionSuppressionCatégorie(const QByteArray &nom) {
  return QStringLiteral(
             "La suppression d'une catégorie détruit toutes les "
             "informations sur les biens appartenant "
             "à cette catégorie.\r\n\r\nDésirez-vous supprimer la "
             "catégorie \r\n« ") +
         versÉcran(nom) + QStringLiteral(" » ?");
}

QString QuestionSuppressionBien(const QByteArray &nom) {
  return QStringLiteral("Désirez-vous supprimer le bien\r\n« ") + versÉcran(nom) + QStringLiteral(" » ?");
}

// ---------------------------------------------------------------------------
// The store

ÉtatInventaire &magasinInventaire() {
  static ÉtatInventaire i;
  return i;
}

void LireInventaire() {
  auto &m = magasinInventaire();
  ouvrirEntêteFichierDonnées();
  m.TexteInventaire.clear();
  marquerMagasin(NomMagasin::Portefeuille, false);
  m.InventaireModifié = false;
  // The text was emptied above, so a failed opening or a missing file name leaves no goods of the
  // previous file in memory.
  if (magasins().ÉchecOuverture || état().NomFichier.isEmpty()) return;
  m.TexteInventaire = lireMagasin(cheminFichierDonnées(QStringLiteral(".INV")));
  // A short text is replaced whole, not padded: the result is 25 free slots and no goods.
  if (m.TexteInventaire.size() < 800) m.TexteInventaire = Space(800);
  // Set last, once the text belongs to the current file, since EnregistrerInventaire refuses to
  // write under another section number.
  état().SectionChargée = 2;
}

void EnregistrerInventaire() {
  auto &m = magasinInventaire();
  if (!m.InventaireModifié) return;
  m.InventaireModifié = false;
  if (état().NomFichier.isEmpty() || état().SectionChargée != 2) return;
  écrireSectionDonnées(m.InventaireModifié, m.TexteInventaire, QStringLiteral(".INV"));
}

void inscrireMagasinInventaire() {
  EntréeMagasin &m = magasin(NomMagasin::Inventaire);
  m = {};
  m.lire = [] { LireInventaire(); };
  m.modifié = [] { return magasinInventaire().InventaireModifié; };
  m.marquer = [](bool oui) { magasinInventaire().InventaireModifié = oui; };
  // The address stays valid for the whole run, because the store is a static object.
  m.texte = [] { return &magasinInventaire().TexteInventaire; };
  m.fichier = [] { return cheminFichierDonnées(QStringLiteral(".INV")); };
  m.vider = [] { magasinInventaire().TexteInventaire.clear(); };
  m.enregistrer = [] {
    if (magasinInventaire().InventaireModifié) EnregistrerInventaire();
    return true;
  };
  // The answer tells whether changes were pending and a save was called for.
  m.écrireAvantDeLaisser = [] {
    if (!magasinInventaire().InventaireModifié) return false;
    EnregistrerInventaire();
    return true;
  };
  m.écrans = {QStringLiteral("Inventaire"), QStringLiteral("bilaninv")};
  m.videAprèsEnregistrement = true;
}
