/*
 * Builds, from a type number, the labels, fields, options, frames and grid that the purchase
 * screen shows, and gives the text and look of its balloons. Constructeur appends elements one
 * after the other, and the finished layout goes back as plain values; no state survives a call.
 * The order of the list counts, because a left of -1 refers to the element just before. Field
 * indexes tie the two halves together: texteChamp explains a field by the index DispositionAchat
 * gave it for that type, so moving a field means moving its text.
 */
#include "portfolio/dispositionachat.h"

#include "core/conventions.h"
#include "platform/texte.h"
#include "portfolio/placement.h"

namespace {


// The layout being built. cadre and bleue search the labels already appended, so within a type
// they must be called after the labels they name.
struct Constructeur {
  DispositionType d;
  // Must be set before the first label is added: étiquette reads it at the moment of the call to
  // choose the colour.
  bool encaisse = false;

  // Indexes below 17 (2, 3, 4 and 7 here) are black on every type. cadre and bleue can turn a
  // label blue later; nothing here turns one back to black.
  void étiquette(int i, const char *légende, int g, int h) {
    ÉlémentDisposé e;
    e.sorte = ÉlémentDisposé::Étiquette;
    e.index = i;
    e.légende = depuisUtf8(légende);
    e.gauche = g;
    e.haut = h;
    // Labels 17 and above start blue; the field captions (18 and above)
    // turn black, except on a cash account.
    e.bleu = i >= 17 && (i == 17 || encaisse);
    d.éléments << e;
  }
  // A left of -1 is stored as it is, for the screen to resolve. The height stays 0, since the
  // layout carries one for options and not for fields.
  void champ(int i, int g, int h, int largeur, int longueur) {
    ÉlémentDisposé e;
    e.sorte = ÉlémentDisposé::Champ;
    e.index = i;
    e.gauche = g;
    e.haut = h;
    e.largeur = largeur;
    e.longueurMax = longueur;
    d.éléments << e;
  }
  // Caption above its field.
  void paire(int étiq, const char *légende, int g, int hÉtiq, int champ_, int hChamp, int largeur, int longueur) {
    // Label and field share the left edge and differ by their tops, as 2450 and 2660 for the
    // settlement date.
    étiquette(étiq, légende, g, hÉtiq);
    champ(champ_, g, hChamp, largeur, longueur);
  }
  // "caption field caption" on one line.
  void ligne(int étiq1, const char *avant, int g, int hÉtiq, int champ_, int hChamp, int largeur, int longueur,
             int étiq2, const char *après) {
    // Just the first caption has a real left edge; the field and the second caption chain on it
    // with -1, so nothing may be inserted between these three calls. The field's top is passed
    // apart: in the calls below it is 60 above the captions (4100 against 4160).
    étiquette(étiq1, avant, g, hÉtiq);
    champ(champ_, -1, hChamp, largeur, longueur);
    étiquette(étiq2, après, -1, hÉtiq);
  }
  // The caption exists twice, as the frame's text and as a label, and both must be given the same
  // index and words. If the label is not in the list yet, the loop finds nothing and it keeps its
  // colour.
  void cadre(int index, int étiq, const char *légende, int g, int h, int l, int ht) {
    d.cadres << CadreDisposé{index, étiq, depuisUtf8(légende), g, h, l, ht};
    // A frame caption stays blue.
    for (auto &e : d.éléments)
      if (e.sorte == ÉlémentDisposé::Étiquette && e.index == étiq) e.bleu = true;
  }
  // For a heading that has no frame. An index that matches no label changes nothing.
  void bleue(int étiq) {
    for (auto &e : d.éléments)
      if (e.sorte == ÉlémentDisposé::Étiquette && e.index == étiq) e.bleu = true;
  }
};

constexpr const char *Achat = "Données à l'achat";
constexpr const char *MiseÀJour = "Mise à jour";
constexpr const char *Règlement = "Date du règlement";
constexpr const char *CoûtAchat = "Coût d'achat";
constexpr const char *Échéance = "Date de l'échéance";
// The space at the end here and the one at the start of Mois keep the words off the field that
// ligne puts between them.
constexpr const char *Versés = "Les intérêts sont versés à tous les ";
constexpr const char *Mois = " mois.";

}  // namespace

// Adds the heading common to the types, then the body of one type. Indexes are reused with another
// meaning from type to type: field 4 is the maturity on a fixed rate but the purchase price on a
// bond.
DispositionType DispositionAchat(int type) {
  if (!TypeConnu(type)) return {};
  Constructeur c;
  c.encaisse = type == TypeEncaisse;
  c.d.bandeTitre =
      c.encaisse ? depuisUtf8(" Modifier l'encaisse") : depuisUtf8(" Acheter ou modifier des ") + versÉcran(majuscules(NomType(type)));
  c.étiquette(2, c.encaisse ? "Description de l'encaisse" : "Description du titre", 2550, 650);
  c.étiquette(4, "Informations supplémentaires", 2550, 1520);
  // Field 1 is present on every type. From 2550 with a width of 5000 it ends at 7550, which leaves
  // the current price of shares and funds free to start at 7760 on the same line.
  c.champ(1, 2550, 1720, 5000, 60);

  switch (type) {
    case TypeActions:
    case TypeFondsCommuns:
    case TypeMarchéMonétaire: {
      // The money market has no symbol, hence no field 0; the other indexes of the group do not
      // shift for it.
      if (type != TypeMarchéMonétaire) c.paire(3, "Symbole (code)", 7260, 650, 0, 860, 1700, 11);
      // Field 2 is a price in this group and a date in the others, which is why texteChamp tests
      // these types first for index 2.
      c.paire(7, "Cours actuel", 7760, 1520, 2, 1720, 1200, 9);
      auto &g = c.d.grille;
      // Column 0 is hidden and has width 0. The five others add up to 6150 within the 6440 of the
      // grid. An input length of 10 fits a date such as 2000-09-25, and 3 fits Oui or Non.
      g = {true, 2550, 2180, 6440, 1300, {0, 1150, 1500, 1500, 1500, 500}, true, {0, 10, 12, 12, 8, 3}};
      break;
    }
    case TypeTauxFixe:
    case TypeTauxVariable: {
      c.paire(18, Règlement, 2650, 2450, 2, 2660, 1200, 10);
      c.paire(19, CoûtAchat, 2650, 3020, 3, 3200, 1600, 16);
      // Options are numbered apart from fields, so option 1 and field 1 live side by side; sorte
      // tells them apart.
      for (int i = 0; i < 2; ++i) {
        ÉlémentDisposé o;
        o.sorte = ÉlémentDisposé::Option;
        o.index = i;
        o.légende = depuisUtf8(i == 0 ? "Intérêts annuels ou mensuels" : "Intérêts versés à l'échéance");
        o.gauche = 2650;
        o.haut = i == 0 ? 3600 : 3820;
        o.largeur = 3500;
        o.hauteur = 250;
        c.d.éléments << o;
      }
      c.paire(20, Échéance, 4900, 2450, 4, 2660, 1200, 10);
      // A fixed rate is typed in field 5, so the payment frequency is field 6. A variable rate is
      // typed in a grid instead, and the frequency moves down to 5. Cases 5 and 6 of texteChamp
      // follow this shift.
      if (type == TypeTauxFixe) {
        c.paire(21, "Taux des intérêts", 4900, 3020, 5, 3200, 1600, 7);
        c.ligne(22, Versés, 2650, 4160, 6, 4100, 350, 2, 23, Mois);
      } else {
        c.étiquette(21, "Taux des intérêts", 7100, 3220);
        // This heading belongs to the grid and not to a frame, so its blue has to be asked for.
        c.bleue(21);
        c.ligne(22, Versés, 2650, 4160, 5, 4100, 350, 2, 23, Mois);
        // Column 0 stays visible, and column 1 alone has an input length, 7 characters, the same
        // as the rate field of a fixed rate.
        c.d.grille = {true, 6720, 2190, 2300, 1300, {1130, 850}, false, {0, 7, 0, 0, 0, 0}};
      }
      // The left of 0 is a placeholder, as the caption is centred on its frame. It has to be
      // appended before cadre looks for it.
      c.étiquette(17, Achat, 0, HautLégendeCadre);
      // The frame ends at 2550 + 4120 = 6670, just short of the rate grid at 6720, and at 2200 +
      // 2320 = 4520, below the frequency line at 4160.
      c.cadre(0, 17, Achat, 2550, 2200, 4120, 2320);
      break;
    }
    case TypeBoursier:
      c.paire(18, Règlement, 2650, 2450, 2, 2660, 1200, 10);
      c.paire(19, CoûtAchat, 2650, 3020, 3, 3200, 1600, 16);
      c.paire(20, Échéance, 4900, 2450, 4, 2660, 1200, 10);
      c.paire(21, "Cours à l'achat", 4900, 3020, 5, 3200, 1200, 9);
      c.ligne(23, "Le taux de participation est de ", 2650, 3700, 6, 3640, 900, 7, 24, " %.");
      c.paire(25, "Date", 7140, 2450, 7, 2640, 1200, 10);
      // Label numbers do not follow field numbers: label 22 stands over field 8, while 23 and 24
      // surround field 6.
      c.paire(22, "Cours actuel", 7140, 3020, 8, 3200, 1200, 9);
      c.étiquette(17, Achat, 0, HautLégendeCadre);
      c.étiquette(26, MiseÀJour, 0, HautLégendeCadre);
      c.cadre(0, 17, Achat, 2550, 2200, 4200, 1860);
      c.cadre(1, 26, MiseÀJour, 7040, 2200, 1700, 1480);
      break;
    case TypeObligation:
    case TypeCoupons:
    case TypeHypothécaire:
    case TypeBonsTrésor: {
      // Types with interest payments get a frequency in field 8, which pushes the current price
      // from field 8 to field 9. Cases 8 and 9 of texteChamp depend on the same test.
      const bool versements = EstObligationÀTaux(type);
      if (EstObligationCotée(type)) c.paire(3, "Symbole (code)", 7260, 650, 0, 860, 1700, 11);
      c.paire(18, Règlement, 2650, 2450, 2, 2660, 1200, 10);
      c.paire(19, CoûtAchat, 2650, 3020, 3, 3200, 1600, 16);
      c.paire(20, "Cours à l'achat", 2650, 3550, 4, 3740, 1600, 9);
      c.paire(21, Échéance, 4900, 2450, 5, 2660, 1200, 10);
      c.paire(22, type == TypeHypothécaire ? "Quantité" : "Valeur à l'échéance", 4900, 3020, 6, 3200, 1600, 16);
      c.paire(23, "Coupons (taux)", 4900, 3550, 7, 3740, 1600, 7);
      c.paire(25, "Cours actuel", 7270, 2450, versements ? 9 : 8, 2640, 1200, 9);
      if (versements) c.ligne(26, Versés, 2650, 4170, 8, 4110, 350, 2, 27, Mois);
      c.étiquette(17, Achat, 0, HautLégendeCadre);
      c.étiquette(24, MiseÀJour, 0, HautLégendeCadre);
      // The frequency line at 4170 needs the taller frame, which ends at 4530; without that line
      // the frame ends at 4150.
      c.cadre(0, 17, Achat, 2550, 2200, 4200, versements ? 2330 : 1950);
      c.cadre(1, 24, MiseÀJour, 7100, 2200, 1600, 880);
      break;
    }
    case TypeFondsProtégé:
    case TypeDivers: {
      const bool protégé = type == TypeFondsProtégé;
      // x is the left of the update frame and l that of the settlement column. The first frame
      // ends at 2550 + 3700 = 6250 for a protected fund, before x = 6500, and at 3200 + 2300 =
      // 5500 otherwise, before x = 6100.
      const int x = protégé ? 6500 : 6100, l = protégé ? 2670 : 3320;
      c.paire(18, Règlement, l, 2450, 2, 2660, 1200, 10);
      c.paire(19, CoûtAchat, l, 3050, 3, 3270, 1600, 16);
      if (protégé) c.paire(23, Échéance, 4500, 2450, 4, 2660, 1200, 10);
      // The maturity of a protected fund takes field 4 and shifts the date and value to 5 and 6;
      // without it they are 4 and 5.
      c.paire(21, "Date", x + 120, 2450, protégé ? 5 : 4, 2660, 1200, 10);
      c.paire(22, "Valeur à jour", x + 120, 3050, protégé ? 6 : 5, 3270, 1600, 16);
      c.étiquette(17, Achat, 0, HautLégendeCadre);
      c.étiquette(20, MiseÀJour, 0, HautLégendeCadre);
      c.cadre(0, 17, Achat, protégé ? 2550 : 3200, 2200, protégé ? 3700 : 2300, 1500);
      c.cadre(1, 20, MiseÀJour, x, 2200, 2300, 1500);
      break;
    }
    case TypeEncaisse:
      c.paire(18, "Date", 3320, 2450, 2, 2660, 1200, 10);
      c.paire(19, "Montant", 3320, 3050, 3, 3270, 1600, 16);
      // Label 17 carries the update caption here, as cash has a single frame and no purchase data.
      c.étiquette(17, MiseÀJour, 0, HautLégendeCadre);
      c.cadre(0, 17, MiseÀJour, 3200, 2200, 2300, 1500);
      break;
    // A known type without a case of its own keeps the common heading alone.
    default:
      break;
  }
  return c.d;
}

// ---------------------------------------------------------------------------
// Balloons

namespace {

// These are the frequencies that fréquenceAdmise accepts in the valuation; the two lists must stay
// alike.
const char *const Fréquence =
    "Indiquer, en mois, à quelle/fréquence les intérêts/vous sont versés.//Ce nombre doit être :/1, 2, 3, 4, 6 ou 12.";
const char *const DateRèglement = "Écrire la date/du règlement./Exemple : 2000-09-25";
const char *const DateMiseÀJour = "Écrire la date/de la mise à jour./Exemple : 2000-09-25";
const char *const ValeurÀDate = "Écrire la valeur de/ce titre à cette date.";
const char *const FinPlacement = "Indiquer la date où/ce placement se termine.";

// One sentence pattern serves the file, account and security lists: a is the adjective, n the noun
// and e an ending of its own. For cash and code 2 it starts "Pour créer un nouvel encaisse".
QString texteSélection(int code, int type) {
  const bool encaisse = type == TypeEncaisse;
  QString a, n, e;
  switch (code) {
    case 0:
      n = depuisUtf8("fichier");
      e = depuisUtf8("//Le nom du fichier pourrait être/celui du propriétaire des placements.");
      break;
    case 1:
      n = depuisUtf8("compte");
      e = depuisUtf8("/Le compte pourrait porter le nom/de l'entreprise où vous effectuez/vos transactions.");
      break;
    default:
      a = depuisUtf8(encaisse ? "nouvel " : "nouveau ");
      n = depuisUtf8(encaisse ? "encaisse" : "titre");
      break;
  }
  // a holds its own trailing space and is empty for a file or an account, so the words join
  // without a double space.
  return depuisUtf8("Pour créer un ") + a + n +
         depuisUtf8(",/écrire son nom et cliquer/sur le bouton «Ouvrir».//Pour ouvrir, renommer ou supprimer/un ") + n +
         depuisUtf8(", cliquer sur la flèche/qui descend vers le bas,/choisir un nom dans la liste et/cliquer sur le bouton "
           "«Ouvrir»,/«Renommer» ou «Supprimer».//En cliquant sur le bouton «Nouveau»,/vous effacez la ligne afin d'y "
           "écrire/un ") +
         a + n + depuisUtf8(".") + e;
}

// i is the field index of DispositionAchat for type t. In each case the first test that matches
// wins, and null means that the field has no balloon.
const char *texteChamp(int i, int t) {
  const bool obligations = EstObligationCotée(t);
  const bool certificats = EstCertificat(t);
  switch (i) {
    case 0:
      if (EstActionOuFondsCommun(t))
        return "Écrire le symbole (le code) de ce titre.//Cette fenêtre peut demeurer vide.";
      return nullptr;
    case 1:
      if (t == TypeBoursier)
        return "Écrire d'autres informations/sur ce placement.//Cette fenêtre peut demeurer vide.//On pourrait "
               "indiquer ici le nom de/l'indice boursier lié à ce titre.";
      return "Écrire d'autres informations/sur ce placement.//Cette fenêtre peut demeurer vide.";
    case 2:
      if (EstActionOuFondsCommun(t))
        return "Écrire le cours actuel/de ce placement.//Cette fenêtre peut demeurer vide.";
      if (t == TypeMarchéMonétaire) return "Écrire le coût d'une part.//Un prix doit être écrit/dans cette fenêtre.";
      return DateRèglement;
    case 3:
      if (certificats) return "Écrire le montant du capital.";
      if (EstObligationÀTaux(t))
        return "Écrire le montant brut/payé à l'achat./Ce montant ne doit pas/contenir les intérêts.";
      if (EstTitreÀEscompte(t)) return "Écrire le montant total de/l'achat incluant les frais.";
      if (t == TypeEncaisse) return "Écrire le montant/contenu dans cet encaisse.//Ce montant peut être négatif.";
      return nullptr;
    case 4:
      // Here field 4 is the maturity; on bonds, mortgage securities and bills it is the purchase
      // price, and the maturity comes at 5.
      if (certificats || t == TypeFondsProtégé) return FinPlacement;
      if (obligations)
        return "Écrire le cours de ces/obligations lors de l'achat.//Si vous n'avez pas ce cours,/ne rien entrer.";
      if (t == TypeHypothécaire)
        return "Écrire le cours de ces/titres lors de l'achat.//Si vous n'avez pas ce cours,/ne rien entrer.";
      if (t == TypeBonsTrésor)
        return "Écrire le cours de ces/bons lors de l'achat.//Si vous n'avez pas ce cours,/ne rien entrer.";
      if (t == TypeDivers) return DateMiseÀJour;
      return nullptr;
    case 5:
      if (t == TypeTauxFixe) return "Indiquer le taux des/intérêts que rapporteront/ce placement.";
      if (t == TypeTauxVariable) return Fréquence;
      if (t == TypeBoursier) return "Écrire la valeur de l'indice/boursier à l'achat du placement. ";
      if (obligations) return "Indiquer la date où/ces obligations se terminent.";
      if (t == TypeHypothécaire) return "Indiquer la date où/ces titres se terminent.";
      if (t == TypeBonsTrésor) return "Indiquer la date où/ces bons se terminent.";
      // Miscellaneous securities have no maturity field, so their value is already at 5 where a
      // protected fund still has its date.
      if (EstTitreÀValeurCourante(t)) return t == TypeDivers ? ValeurÀDate : DateMiseÀJour;
      return nullptr;
    case 6:
      if (t == TypeTauxFixe) return Fréquence;
      if (t == TypeBoursier)
        return "Lors de la vente, une partie seulement/des revenus vous sera versée./Indiquer le pourcentage du "
               "gain/qui vous sera accordé.";
      if (obligations) return "Écrire la valeur de ces/obligations à leur échéance.";
      if (t == TypeHypothécaire) return "À l'achat la quantité égale/la valeur à l'échéance.";
      if (t == TypeBonsTrésor) return "Écrire la valeur de ces/bons à leur échéance.";
      if (t == TypeFondsProtégé) return ValeurÀDate;
      return nullptr;
    case 7:
      if (t == TypeBoursier) return DateMiseÀJour;
      if (EstObligationÀTaux(t) || t == TypeBonsTrésor)
        return "Indiquer le taux des/intérêts qui vous sont versés.";
      if (t == TypeCoupons) return "Indiquer le taux des/intérêts que rapporteront/ces obligations.";
      return nullptr;
    case 8:
      if (t == TypeBoursier) return "Indiquer le cours de/l'indice boursier/à cette date.";
      if (EstObligationÀTaux(t)) return Fréquence;
      if (t == TypeCoupons)
        return "Indiquer le cours actuel de ces/obligations. Cette information/permet le calcul du gain en "
               "capital./Cette fenêtre peut demeurer vide.//Ces obligations rapporteront un/gain en capital si le "
               "cours lors de la/vente est supérieur au cours indicé.";
      if (t == TypeBonsTrésor) return "Indiquer le cours actuel de ces/bons./Cette fenêtre peut demeurer vide.";
      return nullptr;
    case 9:
      if (t == TypeObligation)
        return "Indiquer le cours actuel de ces/obligations./Cette fenêtre peut demeurer vide.//Ces obligations "
               "rapporteront un/gain en capital si le cours lors de la/vente est supérieur au cours à l'achat.";
      if (t == TypeHypothécaire)
        return "Indiquer le cours actuel de ces/titres. Cette information permet/le calcul du gain en capital.//Cette "
               "fenêtre peut demeurer vide.";
      return nullptr;
    default:
      return nullptr;
  }
}

}  // namespace

// Codes fall into ranges: 0 to 2 for the name lists, 6 to 10 for purchase entries, 20 to 26 for
// buttons, 40 to 50 for fields. A code outside the known ones gives an empty text.
QString TexteBulleAchat(int code, int type, bool listeTitres) {
  const bool parts = EstEnParts(type);
  const QString unité = depuisUtf8(parts ? "part" : "action");
  switch (code) {
    case 0:
    case 1:
    case 2:
      // The list of known titles takes precedence over the usual text for the three codes alike.
      if (listeTitres)
        return depuisUtf8(
            "Vous pouvez choisir votre titre/boursier dans la liste ci-dessous./S'il n'est pas dans cette "
            "liste,/écrivez-le.");
      return texteSélection(code, type);
    case 6:
      return depuisUtf8("Écrire la date du règlement. Exemple : 2000-09-25");
    case BulleGrilleTaux:
      return depuisUtf8("Écrire le taux des/intérêts à chaque année.");
    case 7:
      return depuisUtf8("Écrire le montant total de l'achat incluant les frais.");
    case 8:
      return depuisUtf8("Indiquer le nombre ") + depuisUtf8(parts ? "de parts" : "d'actions") + depuisUtf8(" achetées.");
    case 9:
      return depuisUtf8("Indiquer le prix de chaque ") + unité + depuisUtf8(".");
    case 10:
      return depuisUtf8("Ces ") + unité + depuisUtf8("s sont-elles des dividendes réinvestis? (Oui ou Non)");
    case 20:
      return TexteFermer;
    case 21:
      return depuisUtf8("Présenter le bilan des/titres du portefeuille.");
    case 22:
      return depuisUtf8("Présenter le bilan des/revenus encaissés/pendant une année.");
    case 23:
      return depuisUtf8("Présenter l'évolution de la valeur/du cours des titres boursiers/de votre portefeuille.");
    case 24:
      return depuisUtf8("Accéder au module/permettant la vente/d'un placement/ou le retrait/d'un titre déjà échu.");
    case 25:
      return depuisUtf8("Accéder au journal contenant/le résumé de chacun des achats/effectués pendant une année.");
    case 26:
      return depuisUtf8("Écrire, dans l'aide-mémoire,/un événement dont vous désirez/être avisé avant ou le jour même.");
    case BulleTypes:
      return depuisUtf8(
          "Cliquer sur un des types de placements/ et, ensuite, sur le bouton « Choisir ».//Pour obtenir des "
          "renseignements/sur les types de placements,/cliquer sur «Informations».");
    case BulleDurée:
      return depuisUtf8(
          "Si la durée du placement/est inférieure à 30 jours,/son rendement annuel est/calculé comme si sa "
          "durée/était de 30 jours.");
    default:
      // The field index is the code less 40: code 45 on a fixed rate asks texteChamp for field 5,
      // the rate. Code 50 gives index 10, which has no text.
      if (code >= 40 && code <= 50) {
        const char *t = texteChamp(code - 40, type);
        return t ? depuisUtf8(t) : QString();
      }
      return {};
  }
}

StyleBulle StyleBulleAchat(int code) {
  StyleBulle s;
  if (code == BulleDurée) {
    s.second = true;
    s.fond = 0xFF00FF;
    s.texte = 0xFFFFFF;
    s.gras = true;
    return s;
  }
  if (code >= 6 && code <= 10) {
    // Blue comes first in this order, so 0x80FFFF is full red and green with half blue, a pale
    // yellow.
    s.fond = 0x80FFFF;
    s.gras = true;
  }
  // The range runs to 60 so that the rate grid's balloon is placed like those of the fields.
  s.coinÉcran = code >= 40 && code <= 60;
  return s;
}
