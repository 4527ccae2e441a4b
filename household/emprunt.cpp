/*
 * Keeps the loan sheet and its fixed-length records in step. The records sit end to end in one
 * text, TexteEmprunts, and PositionEmprunt is the offset from 0 of the sheet's own record, or −1
 * until EcrireChampEmprunt claims one. AfficherEmprunt loads a record into the boxes,
 * EcrireChampEmprunt checks one box and writes it back, and VérifierFinal runs that over the ten
 * fields before the list is rebuilt. The store functions at the end read and save the text as the
 * .EMP section, and EmpruntsModifiés decides whether a save writes anything.
 */
#include "household/emprunt.h"

#include <algorithm>

#include "core/calcul.h"
#include "core/conventions.h"
#include "core/etat.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "household/choixfichier.h"
#include "platform/texte.h"

namespace {

char séparateur() { return paramètres().SéparateurDécimal; }

// Two decimals, cut before the decimal separator beyond 12 characters.
QByteArray montantBoîte(const QByteArray &texte) {
  QByteArray t = FormatNombre(texte, 2, false);
  if (t.size() > 12) {
    const int p = t.indexOf(séparateur());
    if (p >= 0) t = t.left(p);
  }
  return t;
}

}  // namespace

// Takes a box in the user's notation and gives the number with "." for decimals, so the record
// does not depend on the separators chosen: "9,25" is stored as "9.25".
QByteArray NombreStockéEmprunt(const QByteArray &boîte) {
  QByteArray t = boîte;
  const char d = séparateur(), m = paramètres().SéparateurMilliers;
  for (char &c : t) {
    if (c == d) c = '.';
    else if (c == m) c = ' ';
  }
  return Trim(TexteNombre(LireNombre(t)));
}

// Unlike the amounts and the rate, the duration is stored as its box shows it, so the record may
// hold a comma or a point. Both are read here.
double DuréeStockée(const QByteArray &champ) {
  QByteArray t = Trim(champ);
  t.replace(',', '.');
  return LireNombre(t);
}

QByteArray TexteDurée(const QByteArray &texte, bool estNombre) {
  QByteArray t = FormatNombre(texte, 2, estNombre);
  // A whole number of years loses its decimals, "5,00" becoming "5", while "2,50" stays.
  const int p = t.indexOf(QByteArray(1, séparateur()) + "00");
  if (p >= 0) t = t.left(p);
  return t;
}

// ---------------------------------------------------------------------------

void FeuilleEmprunt::réclamerPlace() {
  QByteArray &t = magasinEmprunts().TexteEmprunts;
  if (PositionEmprunt >= 0) return;
  const int n = static_cast<int>(t.size()) / LongueurFicheEmprunt;
  for (int k = 0; k < n; ++k) {
    // Descriptions are trimmed before they are written, so a record starting with a blank has none
    // and can be used again. BlanchirFiche leaves records in that state.
    if (t[k * LongueurFicheEmprunt] == ' ') {
      PositionEmprunt = k * LongueurFicheEmprunt;
      MidSet(t, PositionEmprunt + 1, 30, Space(30));
      return;
    }
  }
  // An incomplete record at the end is cut off before a new one is added, because every position
  // must be a multiple of the record length.
  t.truncate(n * LongueurFicheEmprunt);
  PositionEmprunt = static_cast<int>(t.size());
  t += Space(LongueurFicheEmprunt);
}

bool FeuilleEmprunt::EcrireChampEmprunt(int code, Vérification mode) {
  if (SaisieBloquée || code < 0 || code > 9) return true;
  // Silent mode comes from the argument or from a silent VérifierFinal in progress. It shows no
  // message and refuses nothing.
  const bool muet = mode == Vérification::Silencieuse || m_silencieuse;
  auto &p = paramètres();
  bool refusé = false;
  QByteArray valeur;  // what the record receives
  QByteArray *boîte = code <= 5 ? &Text1[static_cast<size_t>(code)]
                      : code == 7 ? &Text2[0]
                      : code == 8 ? &Text2[1]
                                  : nullptr;
  if (boîte) *boîte = Trim(*boîte);
  switch (code) {
    case 0:
    case 1:
    case 2: valeur = *boîte; break;
    case 3: {
      QByteArray normalisée;
      const bool valide = VérifierDate(*boîte, normalisée);
      if (!valide && !muet) {
        appeler(raccords.bulleDate);
        avertir(QStringLiteral("Écrire l'année, le mois et le jour") + FinLigne +
                QStringLiteral("de la date de l'emprunt.") + FinLigne + QStringLiteral("Exemple : 2000-09-25"));
        if (raccords.focusChamp) raccords.focusChamp(3);
        // Leaves before réclamerPlace, so a refused date neither claims a record nor changes one.
        // The other refusals go on and store a replacement value.
        return false;
      }
      // The silent mode writes the normalised text whatever the check found.
      *boîte = normalisée;
      valeur = normalisée;
      break;
    }
    case 4:
      // A refused amount is replaced by 200 in the box and in the record, yet the method still
      // returns false so that the user sees the change. The rate, the duration and the payment
      // work the same way.
      if (!muet && ValeurSaisie(*boîte) <= 199) {
        avertir(QStringLiteral("Le montant de l'emprunt doit être supérieur à 199."));
        refusé = true;
        *boîte = "200";
      }
      *boîte = montantBoîte(*boîte);
      valeur = NombreStockéEmprunt(*boîte);
      break;
    case 5: {
      const double v = ValeurSaisie(*boîte);
      if (!muet && (v < 1 || v > 90)) {
        avertir(QStringLiteral("Le taux des intérêts doit se situer entre 1 et 90 %."));
        refusé = true;
        *boîte = "1";
      }
      *boîte = FormatNombre(*boîte, 2, false).left(7);
      valeur = NombreStockéEmprunt(*boîte);
      break;
    }
    case 6:
    case 9: {
      // Codes 6 and 9 come from lists, where −1 means no choice and is stored as the first entry.
      // The record gets one digit, so index 3 is stored as "3".
      const int index = std::max(0, code == 6 ? Fréquence : Pays);
      int &dernière = code == 6 ? p.DernièreFréquence : p.DernierPays;
      if (index != dernière) {
        if (!muet) {
          magasinEmprunts().EmpruntsModifiés = true;
          ChoixModifié = true;
        }
        appeler(raccords.Effacegrille);
      }
      // The choice is kept in the parameters, from which NouvelleFiche fills the next sheet.
      dernière = index;
      valeur = Chr(48 + index);
      break;
    }
    case 7:
      if (boîte->isEmpty()) {
        valeur = Space(5);
        break;
      }
      // The duration and the payment exclude each other: filling one empties the other's box, here
      // and in case 8. An empty box leaves the other alone. When VérifierFinal finds both filled,
      // the duration wins, since code 7 comes before code 8.
      Text2[1].clear();
      {
        const double v = ValeurSaisie(*boîte);
        if (!muet && (v < 0.25 || v > 40)) {
          avertir(QStringLiteral("La durée de l'emprunt doit se situer entre 3 mois (0,25 an) et 40 ans."));
          refusé = true;
          *boîte = "1";
        }
      }
      *boîte = TexteDurée(*boîte, false);
      valeur = *boîte;
      break;
    case 8:
      if (boîte->isEmpty()) {
        valeur = "0";
        break;
      }
      Text2[0].clear();
      if (!muet && ValeurSaisie(*boîte) < 2) {
        avertir(QStringLiteral("Le montant des paiements doit être égal ou supérieur à 2."));
        refusé = true;
        *boîte = "2";
      }
      *boîte = montantBoîte(*boîte);
      valeur = NombreStockéEmprunt(*boîte);
      break;
    default: break;
  }
  // The grid no longer matches once a figure it rests on differs from the text at entry. The test
  // on the code comes first because codes 6 and 9 have no box and the pointer is null.
  if ((code == 3 || code == 4 || code == 5 || code == 7 || code == 8) && *boîte != TexteÀLEntrée)
    appeler(raccords.Effacegrille);
  // A sheet not yet tied to a record gets one at its first accepted write.
  réclamerPlace();
  const PlaceChampEmprunt c = ChampsEmprunt[static_cast<size_t>(code)];
  QByteArray &t = magasinEmprunts().TexteEmprunts;
  // The record offset counts from 0 and the field position from 1, so the sum is the field's last
  // character counted from 1. A field that would run past the text is not written.
  if (PositionEmprunt + c.position + c.largeur - 1 <= t.size())
    MidSet(t, PositionEmprunt + c.position, c.largeur, LSet(valeur, c.largeur));
  if (!muet && !refusé) appeler(raccords.AffPaiement);
  if (refusé && raccords.focusChamp) raccords.focusChamp(code);
  return !refusé;
}

void FeuilleEmprunt::ChoixPris(int code, int index) {
  if (m_silencieuse || (code != 6 && code != 9)) return;
  // A choice in the sheet's own list puts the sheet in use again.
  SaisieBloquée = false;
  const auto &p = paramètres();
  // The parameters are compared but not updated, so EcrireChampEmprunt still sees the change and
  // clears the grid.
  const int enVigueur = code == 6 ? p.DernièreFréquence : p.DernierPays;
  if (index >= 0 && index != enVigueur && !magasinEmprunts().EmpruntsModifiés) magasinEmprunts().EmpruntsModifiés = true;
}

bool FeuilleEmprunt::VérifierFinal(Vérification mode) {
  if (!FeuilleVisible) return true;
  const bool muet = mode == Vérification::Silencieuse;
  // A choice the walk makes in a list is no choice of the user's.
  const bool avant = m_silencieuse;
  // The flag goes back to its earlier value on leaving the method, so a silent check made inside
  // another one does not end the outer one's silence.
  m_silencieuse = muet;
  struct Rétablir {
    bool &drapeau;
    bool valeur;
    ~Rétablir() { drapeau = valeur; }
  } rétablir{m_silencieuse, avant};
  bool erreur = false;
  int mauvais = -1;
  auto focus = raccords.focusChamp;
  // Set aside for the walk and put back after it, so that the focus moves once, to the first field
  // refused.
  raccords.focusChamp = nullptr;  // the walk moves no focus; step 4 does
  for (int code = 0; code <= 9 && !erreur; ++code)
    if (!EcrireChampEmprunt(code, mode)) erreur = true, mauvais = code;
  raccords.focusChamp = focus;
  // The walk can stop before it reaches the duration and leave both boxes filled; the payment then
  // wins, as it does in CalculPaiements.
  if (!muet && !Text2[1].isEmpty()) Text2[0].clear();
  if (!muet && !erreur && Text2[0].isEmpty() && Text2[1].isEmpty()) {
    erreur = true;
    mauvais = 7;
    avertir(QStringLiteral("Indiquer la durée du prêt ou le montant des paiements."));
  }
  if (erreur && raccords.focusChamp) raccords.focusChamp(mauvais);
  const QByteArray description = Trim(Text1[0]);
  // The list is rebuilt only when the description differs from the one it was built with.
  // ListerEmprunts drops the selection, so the row is found again by record position, which still
  // works when two loans share a description.
  if (description != DescriptionListée) {
    DescriptionListée = description;
    ListerEmprunts();
    // The sheet's loan stays the one selected, so that its deletion asks.
    for (int l = 1; l < Liste.size() && PositionEmprunt >= 0; ++l)
      if (Liste[l].position == PositionEmprunt) LigneChoisie = l;
    if (LigneChoisie < 0) LigneChoisie = 0;
  }
  // A loan without a description does not stay in the file: its record is blanked and its place
  // can be claimed again. This happens even when the check failed.
  if (description.isEmpty()) BlanchirFiche();
  return !erreur;
}

void FeuilleEmprunt::NouvelleFiche() {
  auto &p = paramètres();
  // No record is tied to the sheet any more, so the first field written claims a place instead of
  // overwriting the loan shown before.
  PositionEmprunt = -1;
  for (QByteArray &t : Text1) t.clear();
  for (QByteArray &t : Text2) t.clear();
  if (!Liste.isEmpty()) LigneChoisie = 0;
  Fréquence = std::clamp(p.DernièreFréquence, 0, 8);
  Pays = p.DernierPays < 0 || p.DernierPays > 1 ? 0 : p.DernierPays;
  Text1[3] = DateDuJour();
  DateOfferte = true;
}

void FeuilleEmprunt::AfficherEmprunt() {
  if (!FeuilleVisible || !ListeVisible) return;
  auto &p = paramètres();
  // The sheet is first reset as for a new loan, so whatever the record does not supply keeps a
  // usable value.
  PositionEmprunt = -1;
  for (QByteArray &t : Text1) t.clear();
  for (QByteArray &t : Text2) t.clear();
  Fréquence = std::clamp(p.DernièreFréquence, 0, 8);
  Pays = p.DernierPays < 0 || p.DernierPays > 1 ? 0 : p.DernierPays;
  Text1[3] = DateDuJour();
  DateOfferte = true;
  if (LigneChoisie < 0 || LigneChoisie >= Liste.size()) {
    ListerEmprunts();
    LigneChoisie = 0;
  }
  if (EmpruntChoisi()) {
    PositionEmprunt = Liste[LigneChoisie].position;
    const QByteArray &t = magasinEmprunts().TexteEmprunts;
    // A position that leaves less than a whole record is not read, and the sheet then stays blank.
    if (PositionEmprunt >= 0 && PositionEmprunt + LongueurFicheEmprunt <= t.size()) {
      const QByteArray f = t.mid(PositionEmprunt, LongueurFicheEmprunt);
      auto champ = [&](int code) {
        const PlaceChampEmprunt c = ChampsEmprunt[static_cast<size_t>(code)];
        return Mid(f, c.position, c.largeur);
      };
      Text1[0] = Trim(champ(0));
      Text1[1] = Trim(champ(1));
      Text1[2] = Trim(champ(2));
      // Only a full ten-character date replaces today's; DateOfferte stays true while the date is
      // merely proposed.
      if (Trim(champ(3)).size() == 10) {
        Text1[3] = Trim(champ(3));
        DateOfferte = false;
      }
      Text1[4] = FormatNombre(Trim(champ(4)), 2, true);
      Text1[5] = FormatNombre(Trim(champ(5)), 2, true);
      Text2[1] = FormatNombre(Trim(champ(8)), 2, true);
      const int fr = Asc(champ(6)) - 48;
      // The parameter takes the loaded value too, so a later EcrireChampEmprunt does not mistake
      // it for a new choice and clear the grid. A character outside "0" to "8" leaves the last
      // frequency in place.
      if (fr >= 0 && fr <= 8) Fréquence = p.DernièreFréquence = fr;
      const int pa = Asc(champ(9)) - 48;
      if (pa >= 0 && pa <= 1) Pays = p.DernierPays = pa;
      // Written in the notation of its day: read with either separator.
      if (!Trim(champ(7)).isEmpty()) Text2[0] = TexteDurée(Trim(TexteNombre(DuréeStockée(champ(7)))), true);
      // Writes the description just read back to its record. Unless entry is blocked or silent,
      // the call also ends in AffPaiement, which must therefore wait until the other fields are
      // loaded.
      EcrireChampEmprunt(0);
    }
  }
  DescriptionListée = Text1[0];
  if (raccords.focusChamp) raccords.focusChamp(0);
}

void FeuilleEmprunt::ListerEmprunts() {
  const QByteArray &t = magasinEmprunts().TexteEmprunts;
  Liste.clear();
  QList<LigneListeEmprunt> prêts;
  // Each row keeps the offset of its record, because the sorting that follows breaks the link
  // between row number and place in the text. Records without a description are left out.
  for (int k = 0; k * LongueurFicheEmprunt < t.size(); ++k) {
    const QByteArray d = LTrim(Mid(t, k * LongueurFicheEmprunt + 1, 30));
    if (!RTrim(d).isEmpty()) prêts.append({RTrim(d), k * LongueurFicheEmprunt});
  }
  // The sort is stable, so loans that compare equal stay in file order and each keeps a row.
  std::stable_sort(prêts.begin(), prêts.end(),
                   [](const LigneListeEmprunt &a, const LigneListeEmprunt &b) { return AvantDansLaListe(a.texte, b.texte); });
  Liste.append({LigneTirets, -1});
  Liste.append(prêts);
  // Nothing is selected after a rebuild; the caller chooses the row again, as VérifierFinal and
  // AfficherEmprunt do.
  LigneChoisie = -1;
  ÉtiquetteListe = "Emprunts enregistr" + Chr(0xE9) + "s (" + QByteArray::number(prêts.size()) + ")";
  appeler(raccords.listeReconstruite);
}

void FeuilleEmprunt::BlanchirFiche() {
  QByteArray &t = magasinEmprunts().TexteEmprunts;
  if (PositionEmprunt < 0 || t.isEmpty() || PositionEmprunt >= t.size()) return;
  // The record is emptied but keeps its length, so the positions held in the list for the other
  // loans stay valid.
  MidSet(t, PositionEmprunt + 1, LongueurFicheEmprunt, Space(LongueurFicheEmprunt));
}

void FeuilleEmprunt::RetirerFiche() {
  QByteArray &t = magasinEmprunts().TexteEmprunts;
  if (PositionEmprunt < 0 || t.isEmpty() || PositionEmprunt >= t.size()) return;
  // The records after this one move back by one length, so positions taken earlier no longer fit
  // and the list has to be rebuilt.
  t.remove(PositionEmprunt, LongueurFicheEmprunt);
  PositionEmprunt = -1;
}

// ---------------------------------------------------------------------------
// The store

ÉtatEmprunts &magasinEmprunts() {
  static ÉtatEmprunts e;
  return e;
}

void LireEmprunts() {
  auto &m = magasinEmprunts();
  ouvrirEntêteFichierDonnées();
  marquerMagasin(NomMagasin::Portefeuille, false);
  m.EmpruntsModifiés = false;
  // Emptied before the early return, so a failed opening or an unnamed file leaves no loans from
  // the previous file on show.
  m.TexteEmprunts.clear();
  if (magasins().ÉchecOuverture || état().NomFichier.isEmpty()) return;
  m.TexteEmprunts = lireMagasin(cheminFichierDonnées(QStringLiteral(".EMP")));
  // Set only once the text has been read. EnregistrerEmprunts writes nothing under another value,
  // which keeps this text out of the .EMP file while another section is the loaded one.
  état().SectionChargée = 4;
}

void EnregistrerEmprunts() {
  auto &m = magasinEmprunts();
  // Counts every call, including those that find nothing to save.
  ++m.AppelsEnregistrerEmprunts;
  if (!m.EmpruntsModifiés) return;
  m.EmpruntsModifiés = false;
  if (état().NomFichier.isEmpty() || état().SectionChargée != 4) return;
  écrireSectionDonnées(m.EmpruntsModifiés, m.TexteEmprunts, QStringLiteral(".EMP"));
}

void inscrireMagasinEmprunts() {
  EntréeMagasin &m = magasin(NomMagasin::Emprunts);
  // The entry is reset before it is filled, so registering again leaves nothing from before. The
  // functions capture nothing and reach the store through magasinEmprunts().
  m = {};
  m.lire = [] { LireEmprunts(); };
  m.modifié = [] { return magasinEmprunts().EmpruntsModifiés; };
  m.marquer = [](bool oui) { magasinEmprunts().EmpruntsModifiés = oui; };
  m.texte = [] { return &magasinEmprunts().TexteEmprunts; };
  m.fichier = [] { return cheminFichierDonnées(QStringLiteral(".EMP")); };
  m.vider = [] { magasinEmprunts().TexteEmprunts.clear(); };
  m.enregistrer = [] {
    if (magasinEmprunts().EmpruntsModifiés) EnregistrerEmprunts();
    return true;
  };
  // Tells the caller whether there were changes to save, while the function above returns true in
  // either case.
  m.écrireAvantDeLaisser = [] {
    if (!magasinEmprunts().EmpruntsModifiés) return false;
    EnregistrerEmprunts();
    return true;
  };
  m.écrans = {QStringLiteral("emprunt")};
  m.videAprèsEnregistrement = true;
}
