/*
 * Holds the souvenirs and the six collections as long byte strings, fixed-width records behind a
 * category header, and loads, edits, lists and saves them. A constant table describes the layout
 * of each kind, and Catalogue is a light view applying it to texts that the two shared stores own.
 * It edits those texts in place and leaves raising the modified flags to its caller; the save
 * functions write only when a flag is up. In kinds 5 and 6 a record spans two texts at the same
 * position, so a change of length must reach both. The collection's file follows
 * état().TypeCollection at each call, so pending edits must be saved before that value changes.
 */
#include "catalogues/catalogue.h"

#include <algorithm>
#include <array>

#include "core/conteneur.h"
#include "core/etat.h"
#include "core/magasins.h"
#include "platform/texte.h"

namespace {

// The literals are UTF-8, while names are held and compared in the store's own bytes, hence the
// passage through QString and depuisÉcran.
QList<QByteArray> enOctets(std::initializer_list<const char *> noms) {
  QList<QByteArray> l;
  for (const char *n : noms) l << depuisÉcran(QString::fromUtf8(n));
  return l;
}

// Title, short field, field 1, field 2, description (its first part for kinds 5 and 6).
QList<ChampCatalogue> champsCollection() {
  // Starts are 1-based and the fields touch: 1 + 50 = 51, 51 + 10 = 61, 61 + 50 = 111, 111 + 60 =
  // 171. The description ends at 171 + 1008 - 1 = 1178, just before the category code at 1179.
  return {{1, 50}, {51, 10}, {61, 50}, {111, 60}, {171, DescriptionPremièrePartie}};
}

// The aggregate is filled by position, so the values must stay in the order of DispositionCases'
// members. The fifth, 1 + 30 = 31, is the first place after the 30-character name in a slot.
DispositionCases dispositionCatalogue(int tailleFiche, int positionCode, int limiteAjout) {
  return {LongueurEntêteCatalogue,
          NombreCasesCatégories,
          LongueurCaseCatégorie,
          LongueurNomCatégorie,
          1 + LongueurNomCatégorie,
          false,
          false,
          't',
          tailleFiche,
          positionCode,
          limiteAjout};
}

// Kind 0 is filled by hand and kinds 1 to 6 from two parallel tables. An entry's rank in kinds and
// in défauts is its kind less one, the same order as the names in fichierCollection, so a kind
// moved in one table must move in all three.
std::array<GenreCatalogue, 7> construireGenres() {
  std::array<GenreCatalogue, 7> g;
  GenreCatalogue &s = g[0];
  s.type = 0;
  s.tailleFiche = LongueurFicheSouvenir;
  // 51 + 498 = 549: the code comes right after the description, and the record of 550 has one more
  // character behind it.
  s.champs = {{1, 40}, {41, 10}, {51, 498}};
  s.longueurDescription = 498;
  s.positionCatégorie = 549;
  s.disposition = dispositionCatalogue(LongueurFicheSouvenir, 549, LimiteAjoutSouvenirs);
  s.nom = QStringLiteral("l'album des souvenirs");
  s.légende = QStringLiteral(" Ajouter ou modifier des souvenirs");
  s.étiquettes = {QStringLiteral("Titre du souvenir"), QStringLiteral("Date"),
                  QStringLiteral("Description du souvenir")};
  s.catégoriesParDéfaut =
      enOctets({"Voyages", "Naissances", "Décès", "Emplois", "Études", "Mariages", "Rencontres", "Festivités",
                "Événements nationaux", "Événements internationaux", "Premières expériences"});

  struct Kind {
    const char *nom;
    const char *étiquettes[5];
  };
  static const Kind kinds[6] = {
      {"la musicothèque",
       {"Titre du disque ou de la cassette", "Référence", "Interprète", "Compositeur",
        "Liste des chansons ou des pièces"}},
      {"la vidéothèque",
       {"Titre du film ou de l'émission de télévision", "Référence", "Principaux acteurs", "Réalisateur",
        "Description et évaluation du document vidéo"}},
      {"la bibliothèque",
       {"Titre du livre ou de la revue", "Référence", "Auteur", "Éditeur",
        "Résumé et évaluation du livre ou de l'article"}},
      {"la logithèque",
       {"Titre du logiciel", "Référence", "Producteur", "Source d'informations",
        "Principales fonctions et évaluation du logiciel"}},
      {"le livre de recettes",
       {"Titre de la recette", "Portions", "Origine ou auteur", "Ingrédients spécifiques",
        "Description de la recette"}},
      {"le carnet de notes",
       {"Titre de l'information", "Date", "Ressource", "Coordonnées de la ressource", "Information"}},
  };
  const QList<QByteArray> défauts[6] = {
      enOctets({"Classique", "Rap, hip hop, groove", "Rock", "Country et western", "Techno", "Pop", "Disco", "Opéra",
                "Blues", "Musiques de films", "Musiques de danses", "Jazz", "Folklore", "Musique d'ambiance",
                "Musique pour enfants"}),
      enOctets({"Action", "Amour", "Érotique", "Aventure", "Western", "Comédie", "Documentaire", "Drame", "Fantastique",
                "Historique", "Horreur", "Policier", "Musical", "Science-fiction"}),
      enOctets({"Roman",
                "Arts",
                "Érotique",
                "Aventure",
                "Bandes dessinées",
                "Humour",
                "Géographie",
                "Histoire",
                "Informatique",
                "Sciences physiques",
                "Sciences sociales",
                "Roman policier",
                "Technologie",
                "Médecine et santé",
                "Recettes culinaires",
                "Philosophie",
                "Psychologie",
                "Religion",
                "Littérature",
                "Biographie",
                "Langue",
                "Éducation",
                "Pédagogie",
                "Sports",
                "Loisirs",
                "Contes et légendes",
                "Voyages",
                "Musique et chant",
                "Poésie",
                "Sciences de la nature"}),
      enOctets({"Outils pour Internet", "Bureautique", "Finances", "Graphisme et dessins", "Encyclopédie", "Jeux",
                "Éducation", "Musique", "Programmation", "Utilitaires", "Anti-virus", "Base de données", "Chiffrier",
                "Traitement de texte", "Gestionnaire", "Communication", "Papiers peints", "Comptabilité"}),
      enOctets({"Pains",
                "Galettes",
                "Entrées et hors-d'oeuvre",
                "Potages et crèmes",
                "Sauces",
                "Poissons",
                "Crustacés",
                "Viandes",
                "Volailles et gibiers",
                "Légumes",
                "Salades",
                "Fruits",
                "Beignes",
                "Pâtes alimentaires",
                "Pâtes et tartes",
                "Gâteaux",
                "Sandwiches",
                "Confitures et marinades",
                "Boissons et brevages",
                "Oeufs",
                "Vinaigrettes et mayonnaises",
                "Gelées et aspics",
                "Bonbons et friandises",
                "Poudings",
                "Desserts glacés",
                "Fromages",
                "Ragoûts"}),
      enOctets({"Jeux de société",
                "Entretien ménager",
                "Voyages",
                "Vacances",
                "Mobilier et appareils",
                "Maison ou logement",
                "Cartes bancaires",
                "Permis et immatriculations",
                "Assurances",
                "Impôts",
                "Lessive et lingerie",
                "Véhicules à moteur",
                "Hypothèques et emprunts",
                "Sports",
                "Informatique",
                "Alimentation",
                "Éducation",
                "Religion",
                "Animaux domestiques",
                "Vedettes",
                "Personnages historiques",
                "Pays",
                "Villes"}),
  };
  // The five étiquettes are in the order of champsCollection, because field i takes label i.
  for (int t = 1; t <= 6; ++t) {
    GenreCatalogue &c = g[t];
    c.type = t;
    c.tailleFiche = LongueurFicheCollection;
    c.deuxièmeTexte = t == 5 || t == 6;
    c.champs = champsCollection();
    // For kinds 5 and 6 this gives 1008 + 1170 = 2178 characters; the others stop at the 1008 of
    // the main record.
    c.longueurDescription =
        c.deuxièmeTexte ? DescriptionPremièrePartie + DescriptionDeuxièmePartie : DescriptionPremièrePartie;
    c.positionCatégorie = 1179;
    // The collection constant is the last length that still allows an append, the souvenirs' one
    // the first that refuses it; the + 1 brings both to the second meaning. With 2499 records the
    // text has 1650 + 2499 × 1180 = 2950470 characters, below the limit; with 2500 it has 2951650,
    // above it.
    c.disposition = dispositionCatalogue(LongueurFicheCollection, 1179, LimiteAjoutCollection + 1);
    c.nom = QString::fromUtf8(kinds[t - 1].nom);
    c.légende = QStringLiteral(" Modifier ") + c.nom;
    for (const char *e : kinds[t - 1].étiquettes) c.étiquettes << QString::fromUtf8(e);
    c.catégoriesParDéfaut = défauts[t - 1];
  }
  return g;
}

// Built once, on the first call, and never changed after that. Each Catalogue keeps a pointer into
// this array, which therefore has to live as long as the program.
const std::array<GenreCatalogue, 7> &genres() {
  static const std::array<GenreCatalogue, 7> g = construireGenres();
  return g;
}

// Letters of a sort key: upper case without accents.
unsigned char lettreDeTri(unsigned char c) {
  // Starts from the plain upper case of each byte, then overwrites the accented ones with their
  // base letter. The folding must come second, or the first pass would undo it.
  static const std::array<unsigned char, 256> table = [] {
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = majuscule(static_cast<unsigned char>(i));
    auto plier = [&t](const char *accents, char base) {
      const QByteArray a = depuisÉcran(QString::fromUtf8(accents));
      for (char x : a) t[static_cast<unsigned char>(x)] = static_cast<unsigned char>(base);
    };
    plier("ÀÁÂÃÄÅàáâãäå", 'A');
    plier("Çç", 'C');
    plier("ÈÉÊËèéêë", 'E');
    plier("ÌÍÎÏìíîï", 'I');
    plier("Ññ", 'N');
    plier("ÒÓÔÕÖØòóôõöø", 'O');
    plier("ÙÚÛÜùúûü", 'U');
    plier("ÝŸýÿ", 'Y');
    return t;
  }();
  return table[c];
}

}  // namespace

// The range test keeps the index inside the array; callers that must tell an unknown kind from the
// souvenirs have to check the type themselves.
const GenreCatalogue &genreCatalogue(int type) { return genres()[(type >= 0 && type <= 6) ? type : 0]; }

QString fichierCatalogue(int type) {
  if (type == 0) return QStringLiteral("Souvenir.foy");
  return fichierCollection(type);
}

// Compares folded letters first, then length, then raw bytes: "Eau" comes before "Été" because A <
// T, and "Art" before "Arts" because it is shorter. The last step separates names that differ only
// by case or accents, so two entries tie only when identical, and the order stays a valid one for
// sorting.
bool avantDansListe(const QByteArray &a, const QByteArray &b) {
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i) {
    const unsigned char x = lettreDeTri(static_cast<unsigned char>(a[i]));
    const unsigned char y = lettreDeTri(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

// ---------------------------------------------------------------------------

Catalogue::Catalogue(int type, QByteArray &texte, QByteArray *texte2)
    : m_genre(&genreCatalogue(type)), m_texte(&texte), m_texte2(m_genre->deuxièmeTexte ? texte2 : nullptr) {}

Catalogue Catalogue::souvenirs() { return Catalogue(0, magasinSouvenirs().TexteSouvenirs); }

// A type outside 1 to 6 falls back to kind 1. The second text is handed over for every kind; the
// constructor keeps it only where the kind has one, so a null m_texte2 means a single-text store
// everywhere else.
Catalogue Catalogue::collection() {
  const int t = état().TypeCollection;
  return Catalogue(t >= 1 && t <= 6 ? t : 1, magasinCollection().TexteCollection, &magasinCollection().TexteCollection2);
}

// The second text runs beside the first, with the same length.
void Catalogue::aligner() {
  // The main text decides the length. With 4010 characters there and 2830 here, 1180 blanks are
  // added; a longer second text loses its end. Methods that append or cut call this first, so that
  // one position names the same record in both.
  if (!m_texte2) return;
  const qsizetype n = m_texte->size();
  if (m_texte2->size() > n)
    m_texte2->truncate(n);
  else if (m_texte2->size() < n)
    m_texte2->append(QByteArray(n - m_texte2->size(), ' '));
}

bool Catalogue::PréparerEntête() {
  // Only the length is tested: a text cut short inside its header is replaced whole, along with
  // its second text.
  if (m_texte->size() < LongueurEntêteCatalogue) {
    *m_texte = Space(LongueurEntêteCatalogue);
    if (m_texte2) *m_texte2 = Space(LongueurEntêteCatalogue);
  }
  aligner();
  return cases().PréparerEntête(m_genre->catégoriesParDéfaut);
}

QList<Catégorie> Catalogue::catégories() const {
  QList<Catégorie> l;
  for (const CaseNommée &c : cases().casesNommées()) l.append({c.code, c.nom, c.case_});
  // The stable sort leaves identical names in the order casesNommées gave them.
  std::stable_sort(l.begin(), l.end(),
                   [](const Catégorie &a, const Catégorie &b) { return avantDansListe(a.nom, b.nom); });
  return l;
}

int Catalogue::caseDeNom(const QByteArray &nom) const { return cases().caseDeNom(nom); }

// 0 stands for "no such category" here but for "all categories" in ListerFiches, so test the
// result before passing it on.
char Catalogue::codeDeNom(const QByteArray &nom) const {
  const int k = caseDeNom(nom);
  return k < 0 ? 0 : cases().code(k);
}

QByteArray Catalogue::nomDeCode(char code) const { return cases().nomDeCode(code); }

char Catalogue::CréerCatégorie(const QByteArray &nom) { return cases().CréerCatégorie(Trim(nom)); }

Catalogue::Renommage Catalogue::RenommerCatégorie(const QByteArray &ancien, const QByteArray &nouveau) {
  CasesCatégories c = cases();
  // Trimmed and cut to 30 characters before the tests, so that they see the name as the slot would
  // hold it.
  const QByteArray nouveauNom = Left(Trim(nouveau), LongueurNomCatégorie);
  if (nouveauNom.isEmpty() || nouveauNom == ancien || !c.entêtePrésent()) return Renommage::SansEffet;
  // The check is not told which slot is being renamed, so that slot's own name counts as taken
  // too.
  if (c.nomPris(nouveauNom, true)) return Renommage::Existe;
  const int cible = c.caseExacte(ancien, true);
  if (cible < 0) return Renommage::SansEffet;
  // The records need no change: they carry the category's code, not its name.
  c.RenommerCase(cible, nouveauNom);
  return Renommage::Fait;
}

// The slot is emptied first, and the code it gives back then finds the records. They are blanked
// where they stand, not cut out, so the positions in the list stay right throughout the loop;
// PlaceLibre can use them again later.
void Catalogue::SupprimerCatégorie(const QByteArray &nom) {
  CasesCatégories c = cases();
  const int k = c.caseDeNom(nom);
  if (k < 0) return;
  const char code = c.ViderCase(k);
  aligner();
  for (int p : c.fichesDuCode(code)) BlanchirFiche(p);
}

int Catalogue::nombreFiches() const { return cases().nombreFiches(); }

bool Catalogue::ajoutPossible() const { return cases().ajoutPossible(); }

bool Catalogue::ficheValide(int p) const { return cases().ficheValide(p); }

// Prefers a blank record to a longer text. The caller gets a position whose record is blank in
// both texts, or -1 when the header is missing or the limit is reached.
int Catalogue::PlaceLibre() {
  if (m_texte->size() < LongueurEntêteCatalogue) return -1;
  aligner();
  CasesCatégories c = cases();
  if (const int p = c.premièreFicheLibre(); p >= 0) {
    // Clears the second text's slot as well, where the end of an old description could otherwise
    // show up in the new record.
    BlanchirFiche(p);
    return p;
  }
  if (!c.ajoutPossible()) return -1;
  const int p = c.AjouterFiche();
  // The second text is cut at the same p before its blank slot is added, since AjouterFiche may
  // have dropped an incomplete record at the end of the main text.
  if (m_texte2) {
    m_texte2->truncate(p);
    m_texte2->append(Space(tailleFiche()));
  }
  return p;
}

// The position is a count of characters and the fields start at 1, so p + début is the 1-based
// place: the date of the first souvenir is at 1650 + 41 = 1691. A bad field number, or a position
// inside the header, gives an empty value.
QByteArray Catalogue::LireChamp(int p, int i) const {
  if (i < 0 || i >= m_genre->champs.size() || p < LongueurEntêteCatalogue) return {};
  const ChampCatalogue c = m_genre->champs[i];
  QByteArray v = Mid(*m_texte, p + c.début, c.largeur);
  // The parts are joined before the trim, so blanks that fall at the seam between the two texts
  // stay in the description.
  if (m_texte2 && i == m_genre->champs.size() - 1) v += Mid(*m_texte2, p + 1, DescriptionDeuxièmePartie);
  return Trim(v);
}

char Catalogue::codeCatégorie(int p) const { return cases().codeFiche(p); }

// Taking off line breaks can uncover blanks and the reverse, so both are repeated until a pass
// changes nothing: " \r\n \r\nabc" becomes "abc". A pass that changes something shortens the text,
// so the loop ends. Blanks and line breaks between words are kept.
QByteArray Catalogue::NettoyerDescription(const QByteArray &texte) {
  QByteArray t = texte;
  for (;;) {
    const QByteArray avant = t;
    t = Trim(t);
    while (t.startsWith("\r\n")) t.remove(0, 2);
    while (t.endsWith("\r\n")) t.chop(2);
    if (t == avant) return t;
  }
}

void Catalogue::ÉcrireChamp(int p, int i, const QByteArray &valeur) {
  if (i < 0 || i >= m_genre->champs.size()) return;
  aligner();
  // ÉtendreÀ has to stay on the left of &&: it lengthens the main text for every kind, while the
  // append on the right concerns only those with a second text.
  if (cases().ÉtendreÀ(p) && m_texte2) m_texte2->append(Space(tailleFiche()));
  if (!ficheValide(p)) return;
  const ChampCatalogue c = m_genre->champs[i];
  const bool description = i == m_genre->champs.size() - 1;
  const QByteArray v = description ? NettoyerDescription(valeur) : Trim(valeur);
  // LSet fills the whole width, so a shorter value leaves nothing of the one before it.
  MidSet(*m_texte, p + c.début, LSet(v, c.largeur));
  // The rest starts at character 1009. A description of 1500 characters puts 1008 in the main
  // record and 492 here, padded to 1170; one of 1008 or fewer writes only blanks, which wipes an
  // older ending.
  if (description && m_texte2) MidSet(*m_texte2, p + 1, LSet(Mid(v, c.largeur + 1), DescriptionDeuxièmePartie));
}

void Catalogue::ÉcrireCatégorie(int p, char code) {
  if (!ficheValide(p)) return;
  (*m_texte)[p + m_genre->positionCatégorie - 1] = code;
}

// There is no call to aligner here, hence the test that the second text holds the whole slot
// before it is overwritten.
void Catalogue::BlanchirFiche(int p) {
  if (!ficheValide(p)) return;
  cases().BlanchirFiche(p);
  if (m_texte2 && m_texte2->size() >= p + tailleFiche()) MidSet(*m_texte2, p + 1, Space(tailleFiche()));
}

// Both texts are level before the cut and lose the same range. Records behind p move down by one
// record, so positions kept by the caller must be lowered, as ListerFiches does for its own.
bool Catalogue::SupprimerFiche(int p) {
  aligner();
  if (!cases().CouperFiche(p)) return false;
  if (m_texte2) m_texte2->remove(p, tailleFiche());
  return true;
}

void Catalogue::ViderTout() {
  m_texte->clear();
  if (m_texte2) m_texte2->clear();
}

// Walks the records once, collecting titles and cutting out at most one untitled record on the
// way. It can therefore change the texts, and the caller's positions with them.
QList<LigneFiche> Catalogue::ListerFiches(char code, bool transmissionEnAttente, int &courante, int &listée,
                                          int *autre) {
  QList<LigneFiche> l;
  aligner();
  const int s = tailleFiche();
  // Starting as true, when a hand-over is pending, blocks the removal for the whole walk.
  bool retiré = transmissionEnAttente;
  for (int p = LongueurEntêteCatalogue; p + s <= m_texte->size();) {
    const char c = codeCatégorie(p);
    const bool catégorie = code == 0 || c == code || c == ' ';
    const QByteArray t = Trim(Mid(*m_texte, p + 1, m_genre->champs[0].largeur));
    if (!catégorie) {
      p += s;
      continue;
    }
    if (!t.isEmpty()) {
      l.append({t, p});
      p += s;
      continue;
    }
    // An empty title alone makes a record a candidate for removal, whatever its other fields hold.
    // The one at courante is spared, since it may be a new record not yet titled.
    if (retiré || p == courante) {
      p += s;
      continue;
    }
    // The scan goes on with the record that moves into its place.
    SupprimerFiche(p);
    // p does not advance here. Rows already in l stand before p, so their positions remain right.
    retiré = true;
    // With souvenirs, cutting at 1650 turns a courante of 2750 into 2200, the same record in its
    // new place. A position equal to p is left alone and then names the record that moved in.
    if (courante > p) courante -= s;
    if (listée > p) listée -= s;
    if (autre && *autre > p) *autre -= s;
  }
  // Rows with the same title keep their order in the store.
  std::stable_sort(l.begin(), l.end(),
                   [](const LigneFiche &a, const LigneFiche &b) { return avantDansListe(a.titre, b.titre); });
  return l;
}

// ---------------------------------------------------------------------------

QString MessageLimiteFiches(int type) {
  // The figure is written out in both sentences, so it must be changed together with the append
  // limits.
  if (type == 0) return QStringLiteral("L'album des souvenirs contient 2500 événements; c'est le maximum.");
  return genreCatalogue(type).nomCapitale() + QStringLiteral(" contient 2500 items; c'est le maximum.");
}

QString MessageLimiteCatégories(int type) {
  return genreCatalogue(type).nomCapitale() + QStringLiteral(" contient 50 catégories différentes; c'est le maximum.");
}

// ---------------------------------------------------------------------------
// The stores

ÉtatSouvenirs &magasinSouvenirs() {
  // One shared object, made on the first call; the references and pointers given out stay valid
  // until the program ends.
  static ÉtatSouvenirs s;
  return s;
}

ÉtatCollection &magasinCollection() {
  static ÉtatCollection c;
  return c;
}

QString fichierCollection(int type) {
  static const char *const noms[] = {"Musique", "Films", "Livres", "Logiciel", "Recettes", "Carnet"};
  // Callers take the empty name as "this kind has no file" and stop there.
  if (type < 1 || type > 6) return {};
  return QString::fromLatin1(noms[type - 1]) + QStringLiteral(".foy");
}

QString fichierCollection2(int type) {
  if (type == 5) return QStringLiteral("Recette2.foy");
  if (type == 6) return QStringLiteral("Carnet2.foy");
  return {};
}

// The readers leave the other stores' flags alone: an edit kept after a
// failed write is written by the next save.
void LireSouvenirs() {
  auto &m = magasinSouvenirs();
  m.TexteSouvenirs.clear();
  m.TexteSouvenirs = lireMagasin(cheminDonnées(QStringLiteral("Souvenir.foy")));
}

void EnregistrerSouvenirs() {
  auto &m = magasinSouvenirs();
  if (!m.SouvenirsModifiés) return;
  // Lowered before the write, which receives the flag itself; lowering it afterwards would erase
  // what the write has put there.
  m.SouvenirsModifiés = false;
  const QString nom = QStringLiteral("Souvenir.foy");
  écrireMagasinSuivi(m.SouvenirsModifiés, m.TexteSouvenirs, cheminDonnées(nom), dossierDonnées(),
                     dossierDonnées() + nom);
}

void LireCollection() {
  auto &m = magasinCollection();
  m.TexteCollection.clear();
  m.TexteCollection2.clear();
  // The flag goes down with the old texts, so unsaved edits are gone once this reader runs; save
  // first.
  m.CollectionModifiée = false;
  const int type = état().TypeCollection;
  const QString nom = fichierCollection(type);
  if (nom.isEmpty()) return;
  m.TexteCollection = lireMagasin(cheminDonnées(nom));
  const QString nom2 = fichierCollection2(type);
  if (nom2.isEmpty()) return;
  m.TexteCollection2 = lireMagasin(cheminDonnées(nom2));
  // The second text runs beside the first: same length. Two that differ
  // were not saved together (a save stopped between the two files).
  const qsizetype n = m.TexteCollection.size();
  // With 4010 and 2830 characters the pair is reported and the second text dropped, because its
  // descriptions might belong to other records. An empty second text is no mismatch: it is filled
  // with blanks below without a report.
  if (n > 0 && !m.TexteCollection2.isEmpty() && m.TexteCollection2.size() != n) {
    signalerPaireDésaccordée(cheminDonnées(nom), cheminDonnées(nom2));
    m.TexteCollection2.clear();
  }
  if (m.TexteCollection2.size() > n)
    m.TexteCollection2.truncate(n);
  else
    m.TexteCollection2.append(Space(static_cast<int>(n - m.TexteCollection2.size())));
}

void EnregistrerCollection() {
  auto &m = magasinCollection();
  const int type = état().TypeCollection;
  if (!m.CollectionModifiée || type <= 0) return;
  m.CollectionModifiée = false;
  const QString nom = fichierCollection(type);
  if (nom.isEmpty()) return;  // kinds 7 to 10 have no file
  const QString nom2 = fichierCollection2(type);
  if (nom2.isEmpty()) {
    écrireMagasinSuivi(m.CollectionModifiée, m.TexteCollection, cheminDonnées(nom), dossierDonnées(),
                       dossierDonnées() + nom);
    return;
  }
  // The two texts are written as one save.
  const QString chemin = cheminDonnées(nom), chemin2 = cheminDonnées(nom2);
  // Without both paths neither file is written, since LireCollection drops a second text whose
  // length differs from the first. The flag goes up again so that the next save tries once more.
  if (chemin.isEmpty() || chemin2.isEmpty()) {
    signalerÉchecÉcriture(dossierDonnées() + (chemin.isEmpty() ? nom : nom2));
    m.CollectionModifiée = true;
    return;
  }
  if (!écrireMagasins(m.TexteCollection, chemin, m.TexteCollection2, chemin2, dossierDonnées()))
    m.CollectionModifiée = true;
}

void inscrireMagasinsCatalogues() {
  EntréeMagasin &s = magasin(NomMagasin::Souvenirs);
  // Resets the entry first, so that a second registration keeps nothing from an earlier one.
  s = {};
  s.lire = [] { LireSouvenirs(); };
  s.modifié = [] { return magasinSouvenirs().SouvenirsModifiés; };
  s.marquer = [](bool oui) { magasinSouvenirs().SouvenirsModifiés = oui; };
  s.texte = [] { return &magasinSouvenirs().TexteSouvenirs; };
  s.fichier = [] { return cheminDonnées(QStringLiteral("Souvenir.foy")); };
  s.vider = [] { magasinSouvenirs().TexteSouvenirs.clear(); };
  s.enregistrer = [] {
    if (magasinSouvenirs().SouvenirsModifiés) EnregistrerSouvenirs();
    return true;
  };
  s.écrans = {QStringLiteral("souvenir"), QStringLiteral("histsouv")};
  s.videAprèsEnregistrement = true;

  EntréeMagasin &c = magasin(NomMagasin::Collection);
  c = {};
  c.lire = [] { LireCollection(); };
  c.modifié = [] { return magasinCollection().CollectionModifiée; };
  c.marquer = [](bool oui) { magasinCollection().CollectionModifiée = oui; };
  // The kind is read when the function is called, not when it is registered, so the path follows
  // the collection in use.
  c.fichier = [] { return cheminDonnées(fichierCollection(état().TypeCollection)); };
  c.vider = [] {
    magasinCollection().TexteCollection.clear();
    magasinCollection().TexteCollection2.clear();
  };
  // The result is true whether or not the write succeeded; a failure shows in the flag, which
  // EnregistrerCollection raises again.
  c.enregistrer = [] {
    if (état().TypeCollection > 0 && magasinCollection().CollectionModifiée) EnregistrerCollection();
    return true;
  };
  // Its screen gives way: its edits are written, or asked about.
  c.écrireAvantDeLaisser = [] {
    // False means there was nothing to write; true means a save was attempted.
    if (état().TypeCollection <= 0 || !magasinCollection().CollectionModifiée) return false;
    EnregistrerCollection();
    return true;
  };
  // The recipes and the notebook are two texts, saved together.
  c.textes = [] {
    // A kind without a file gives an empty list, kinds 1 to 4 one text, kinds 5 and 6 two.
    const auto &m = magasinCollection();
    const int type = état().TypeCollection;
    QList<TexteÀÉcrire> t;
    if (const QString nom = fichierCollection(type); !nom.isEmpty()) t.append({cheminDonnées(nom), m.TexteCollection});
    if (const QString nom2 = fichierCollection2(type); !nom2.isEmpty())
      t.append({cheminDonnées(nom2), m.TexteCollection2});
    return t;
  };
}
