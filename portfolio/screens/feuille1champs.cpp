// The purchase screen's fields per investment type: filling them from the
// record, their keys, their validation, the interest modes, the valuation
// lines and the final check.
#include <QKeyEvent>

#include "core/calcul.h"
#include "core/conventions.h"
#include "core/etat.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "platform/boites.h"
#include "platform/grille.h"
#include "platform/texte.h"
#include "portfolio/dispositionachat.h"
#include "portfolio/evaluation.h"
#include "portfolio/revenus.h"
#include "portfolio/screens/feuille1.h"
#include "quotes/symboles.h"
#include "portfolio/fichierportefeuille.h"

namespace {


// The caption placed just before a field in the type's layout.
QString légendeDuChamp(int type, int champ) {
  // The layout lists its elements in order and a caption comes before its field, so the last
  // caption passed when the field turns up is the one wanted. A field that the type's layout does
  // not hold gives an empty text.
  QString légende;
  for (const ÉlémentDisposé &e : DispositionAchat(type).éléments) {
    if (e.sorte == ÉlémentDisposé::Étiquette) légende = e.légende;
    if (e.sorte == ÉlémentDisposé::Champ && e.index == champ) return légende.trimmed();
  }
  return {};
}

}  // namespace

// ---------------------------------------------------------------------------
// Field texts

TextesChamps Feuille1::textesChamps() const {
  // The texts are converted to the bytes of the record but not trimmed; callers that compare them
  // trim them first.
  TextesChamps t;
  for (int i = 0; i < NbChampsAchat; ++i) t[i] = depuisÉcran(Texte1(i)->text());
  return t;
}

// Writes only the boxes whose text differs, because setText moves the cursor to the end and sends
// a change signal.
void Feuille1::montrerTextes(const TextesChamps &t) {
  for (int i = 0; i < NbChampsAchat; ++i) {
    const QString texte = versÉcran(t[i]);
    if (Texte1(i)->text() != texte) Texte1(i)->setText(texte);
  }
}

// Each message box waits for the user, and the screen may be unloaded meanwhile. That is why
// validerChamp and vérifie_final test moi and déchargé() before they touch the screen again.
void Feuille1::montrerMessages(const IssueChamp &r) {
  for (const QString &m : r.messages) MsgBox(m, vbExclamation, TitreMessage);
}

// The type is tested first: outside the certificates the state of the option button counts for
// nothing and the answer is false.
bool Feuille1::àÉchéance() const { return EstCertificatÀTaux(m_typeDisposé) && Option1(1)->isChecked(); }

// ---------------------------------------------------------------------------
// Filling the fields when an investment opens

void Feuille1::remplirChamps(int index) {
  Portefeuille &p = portefeuille();
  const int type = m_typeDisposé;
  if (index < 0 || index >= NbFiches) return;
  QByteArray &f = p.Placements[index];
  const ContexteSaisie c = ContexteDuJour();

  if (type == TypeTauxVariable) {
    // A record of the bare length has no rate slots yet; they are added as spaces before the slots
    // are read below.
    if (f.size() == LongueurFiche) f += Space(LongueurFicheTaux - LongueurFiche);
    TasserTaux(p);
    int rangée = 0;
    for (int k = 1; k <= NbCasesTaux; ++k) {
      const double taux = TauxCase(f, k);
      // Empty slots do not use up a grid row: rates in slots 1 and 3 alone would land in rows 1
      // and 2.
      if (taux == 0) continue;
      ++rangée;
      grille2->setTextMatrix(rangée, 1, FormatNombre(taux, 3));
      p.TableValeurs[rangée][1] = taux;
    }
    lireGrilleÉcran();
    RemplirAnniversaires();
    // The grid opens on the last filled row with the one above it still in view: 4 rates give row
    // 4 and top row 3. Without a rate both are 1, since the rates start at row 1.
    m_grille.rangée = std::max(1, rangée);
    m_grille.haut = std::max(1, rangée - 1);
    m_grille.colonne = 1;
    synchroniserGrille();
  }

  bool échéance = false;
  std::array<bool, NbChampsAchat> offerts{};
  // Besides the texts, the call hands back the interest mode in échéance and marks in offerts the
  // fields whose text is only an offered value.
  const TextesChamps t = RemplirChampsAchat(f, type, c, échéance, &offerts);
  for (int i = 0; i < NbChampsAchat; ++i) {
    if (offerts[static_cast<std::size_t>(i)]) {
      offrirValeur(Texte1(i), versÉcran(t[i]));
    } else {
      // The offer of an earlier filling is withdrawn first, so that the text set next counts as
      // the field's own.
      retirerOffre(Texte1(i));
      Texte1(i)->setText(versÉcran(t[i]));
    }
  }
  if (EstCertificatÀTaux(type)) {
    Option1(échéance ? 1 : 0)->setChecked(true);
    // The frequency field is field 6 for a fixed rate and field 5 for a variable one. With
    // interest at maturity it has no use, so it is hidden together with its two captions.
    const int fréquence = type == TypeTauxFixe ? 6 : 5;
    Texte1(fréquence)->setVisible(!échéance);
    Etiquette1(22)->setVisible(!échéance);
    Etiquette1(23)->setVisible(!échéance);
  }
  if (type == TypeEncaisse) Commande1(4)->hide();

  // These are the texts that vérifie_final compares with to see whether the user changed
  // something. They are trimmed because the comparison trims too. The loop blanks the entries
  // outside 2 to 8, so entries 9 and 10 must be set after it.
  for (int i = 0; i < NbChampsAchat; ++i) ChampsInitiaux[i] = i >= 2 && i <= 8 ? Trim(t[i]) : QByteArray();
  ChampsInitiaux[9] = Mid(f, LongueurFiche + 1, NbCasesTaux * LongueurCaseTaux);
  ChampsInitiaux[10] = Champ(f, Champs::ModeIntérêts);

  // The valuation is shown at once only if there is enough to work on: a first value in row 1 for
  // the types up to TypeMarchéMonétaire, the required fields for the others.
  const bool remplis = type <= TypeMarchéMonétaire
                           ? p.TableValeurs[1][1] != 0
                           : ChampsRequisRemplis(t, type, true, échéance, p.TableValeurs[1][1] != 0);
  if (remplis) AfficherÉvaluation();
}

// ---------------------------------------------------------------------------
// Focus entry and keys

void Feuille1::focusChamp(int i) {
  if (portefeuille().PlacementCourant < 0) return;
  // Entered only while the buttons are not yet in the title state, that is, when 21 is shown or 20
  // is not. Moving from field to field then leaves them alone. isHidden tells what was asked of
  // the button itself, even while its parent is not on show.
  if (!Commande1(21)->isHidden() || Commande1(20)->isHidden()) {
    for (int c : {17, 20, 21, 22, 23}) Commande1(c)->hide();
    const ComboTrie *b = ListeModifiable1(2);
    // Positions are in twips: the buttons stand 20 to the right of the title box, and the second
    // one 300 below the first, which leaves a gap of 30 under a height of 270.
    const double x = Formes::twips(b->x() + b->width()) + 20, y = Formes::twips(b->y());
    déplacer(Commande1(20), x, y, 980, 270);
    déplacer(Commande1(22), x, y + 300, 980, 270);
    for (int c : {20, 22}) {
      Commande1(c)->raise();
      Commande1(c)->show();
    }
    m_listeActive = 2;
  }
  QLineEdit *t = Texte1(i);
  // Kept trimmed so that validerChampTitre can tell whether the symbol or field 2 changed since
  // the focus came in.
  m_texteAuFocus = depuisÉcran(t->text().trimmed());
  Texte2->hide();
  ChampActif = 100 + i;
  if (m_typeDisposé <= TypeMarchéMonétaire && vérifie_final(false)) return;
  if (m_typeDisposé <= TypeMarchéMonétaire || i == 2) t->setCursorPosition(static_cast<int>(t->text().size()));
}

bool Feuille1::toucheChamp(int i, QKeyEvent *e) {
  if (portefeuille().PlacementCourant < 0) return false;
  QLineEdit *t = Texte1(i);
  const int k = e->key();
  // Left leaves the field only from its very start and without a selection; otherwise it moves the
  // cursor as usual. The key is consumed even when there is no visible field before this one.
  if (k == Qt::Key_Up || (k == Qt::Key_Left && t->cursorPosition() == 0 && !t->hasSelectedText())) {
    if (i > 0 && Texte1(i - 1)->isVisible()) Texte1(i - 1)->setFocus();
    return true;
  }
  const QString texte = e->text();
  // Control keys (Backspace, Delete, Ctrl+A ...) are never filtered.
  if (texte.isEmpty() || texte.at(0).unicode() < 30 || !texte.at(0).isPrint()) return false;
  // Shortcuts carry a text on some platforms, so they are let through before the filter sees them.
  if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const SorteChamp sorte = SorteChampAchat(m_typeDisposé, i);
  if (sorte == SorteChamp::Libre) return false;
  unsigned char octet = 0;
  // A character that has no single-byte form cannot be stored in the record, so the key is
  // swallowed.
  if (texte.size() != 1 || !octetDe(texte.at(0).unicode(), octet)) return true;
  // The filter answers with zero to refuse the key, with the same byte to accept it, or with
  // another byte to put in its place. An accepted key goes back to the line edit, which inserts it
  // itself; a replaced one is inserted here and the key is consumed.
  const char permis =
      FiltrerCaractèreChamp(m_typeDisposé, i, static_cast<char>(octet), depuisÉcran(t->text()), t->cursorPosition());
  if (!permis) return true;
  if (permis == static_cast<char>(octet)) return false;
  t->insert(versÉcran(QByteArray(1, permis)));
  return true;
}

// ---------------------------------------------------------------------------
// Validation (Enter, Tab, Down)

void Feuille1::validerChampTitre(int i) {
  Portefeuille &p = portefeuille();
  QByteArray &f = p.Placements[p.PlacementCourant];
  TextesChamps t = textesChamps();
  // Field 0 is the symbol. A changed one is also written into the list of known symbols, if the
  // title is found there, and the title list is marked to be built again.
  if (i == 0) {
    QByteArray &symboles = magasinSymboles().TexteSymboles;
    const QByteArray titre = Mid(f, 3, 30);
    const int position = ChercherSymbole(symboles, titre);
    if (Trim(t[0]) != m_texteAuFocus && position > 0) {
      // LSet fits the symbol to exactly 11 characters, so the list keeps its length and the
      // entries after this one do not shift.
      MidSet(symboles, position + 31, 11, LSet(t[0], 11));
      magasinSymboles().SymbolesModifiés = true;
      m_listeTitresÀRefaire = true;
    }
  }
  const IssueChamp r = EntrerChampTitre(f, m_typeDisposé, t, i);
  montrerTextes(t);
  montrerMessages(r);
  if (r.erreur) {
    Texte1(i)->setFocus();
    return;
  }
  if (i < 2) {
    Texte1(i + 1)->setFocus();
    return;
  }
  // From here on the field is the last one before the grid; the valuation is redone only if its
  // text changed since the focus came in.
  if (Trim(t[2]) != m_texteAuFocus) AfficherÉvaluation();
  int rangée = std::max(1, grille2->Row());
  const auto &v = p.TableValeurs;
  // Skips the rows whose four first columns are all filled, so the editor opens on the first
  // incomplete one. With rows 1 and 2 complete and row 3 lacking its column 4, it opens on row 3.
  // The search stops at MaxTranches.
  while (rangée < MaxTranches && v[rangée][1] != 0 && v[rangée][2] != 0 && v[rangée][3] != 0 && v[rangée][4] != 0)
    ++rangée;
  m_grille.colonne = 1;
  m_grille.rangée = rangée;
  // Two rows stay in view above the current one: row 5 gives top row 3, rows 1 and 2 give 1.
  m_grille.haut = rangée <= 2 ? 1 : rangée - 2;
  PlacerÉditeurCellule();
}

void Feuille1::validerChamp(int i) {
  Portefeuille &p = portefeuille();
  if (p.PlacementCourant < 0 || p.PlacementCourant >= NbFiches || Texte1(i)->isHidden()) return;
  const int type = m_typeDisposé;
  if (type <= TypeMarchéMonétaire) return validerChampTitre(i);
  // The messages and attendre() can let the screen be unloaded or deleted; the guarded pointer
  // becomes null in that case, and nothing of the screen may be used after it.
  QPointer<Feuille1> moi(this);
  QByteArray &f = p.Placements[p.PlacementCourant];
  TextesChamps t = textesChamps();
  const IssueChamp r = EntrerChampAchat(f, type, t, i, true, ContexteDuJour());
  montrerTextes(t);
  montrerMessages(r);
  if (!moi || déchargé()) return;
  if (r.erreur) {
    // Through another field, so that the field's focus entry runs again.
    Texte1(1)->setFocus();
    // Lets the pending focus events run, so that the return to the refused field is a real new
    // entry.
    attendre();
    if (!moi || déchargé()) return;
    Texte1(i)->setFocus();
    if (r.bulle) AfficherBulle(40 + i);
    return;
  }
  const bool premierTaux = p.TableValeurs[1][1] != 0;
  if (type != TypeEncaisse && ChampsRequisRemplis(t, type, false, àÉchéance(), premierTaux)) AfficherÉvaluation();
  // Field 4 settles the years of the rates grid. When they cannot be laid out, the focus goes back
  // to it instead of moving on.
  if (type == TypeTauxVariable && i == 4 && !RemplirAnniversaires()) {
    Texte1(4)->setFocus();
    return;
  }
  // An empty current value starts as a copy of field 3. It passes through EntrerChampFonds like a
  // typed text, so that it is checked and stored and not merely shown.
  if (EstTitreÀValeurCourante(type) && i == 3) {
    const int valeur = type == TypeFondsProtégé ? 6 : 5;
    if (Trim(t[valeur]).isEmpty()) {
      t[valeur] = t[3];
      const IssueChamp v = EntrerChampFonds(f, type, t, valeur, ContexteDuJour());
      montrerTextes(t);
      montrerMessages(v);
      if (!moi || déchargé()) return;
    }
  }
  // The last field depends on the interest mode, since the frequency field is hidden when interest
  // is paid at maturity.
  const int dernier = DernierChampAchat(type, àÉchéance());
  if (type == TypeTauxVariable && i == dernier) {
    m_grille.rangée = m_grille.haut = m_grille.colonne = 1;
    PlacerÉditeurCellule();
    return;
  }
  // After the last field the focus wraps to field 2: with 5 as the last, 4 leads to 5 and 5 to 2.
  Texte1(i >= dernier ? 2 : i + 1)->setFocus();
}

// ---------------------------------------------------------------------------
// Interest modes of certificates

void Feuille1::choisirModeIntérêts(int i) {
  Portefeuille &p = portefeuille();
  if (p.PlacementCourant < 0 || !EstCertificatÀTaux(m_typeDisposé)) return;
  QByteArray &f = p.Placements[p.PlacementCourant];
  if (f.size() < LongueurFiche) return;
  const int fréquence = m_typeDisposé == TypeTauxFixe ? 6 : 5;
  // "1" stands for interest at maturity and a space for the other mode; vérifie_final writes the
  // same two values.
  ÉcrireChamp(f, Champs::ModeIntérêts, i == 1 ? "1" : " ");
  magasinPortefeuille().PortefeuilleModifié = true;
  Texte1(fréquence)->setVisible(i == 0);
  Etiquette1(22)->setVisible(i == 0);
  Etiquette1(23)->setVisible(i == 0);
  if (i == 0) {
    AfficherÉvaluation();
    return;
  }
  // Last field before the frequency, which is the one just hidden. All of 2 to this one must hold
  // a text before the valuation is worth showing.
  const int dernier = m_typeDisposé == TypeTauxFixe ? 5 : 4;
  bool remplis = true;
  for (int c = 2; c <= dernier; ++c)
    if (Texte1(c)->text().trimmed().isEmpty()) remplis = false;
  if (remplis) AfficherÉvaluation();
  Texte1(2)->setFocus();
}

// ---------------------------------------------------------------------------
// Valuation lines

void Feuille1::AfficherÉvaluation() {
  // All the lines are cleared first, as the previous valuation may have had more of them. Word
  // wrap is reset because label 16 may have been left wrapping by the note at the end of this
  // method.
  for (int j = 8; j <= 16; ++j) {
    QLabel *l = Etiquette1(j);
    l->hide();
    l->setFont(police());
    l->setWordWrap(false);
    Formes::texteDe(l, Qt::blue);
  }
  ÉvaluerPlacement();
  const RésultatÉvaluation &r = évaluation();
  const int type = m_typeDisposé;
  if (type != TypeEncaisse) {
    int haut = 4100;
    if (EstTitreÀValeurCourante(type)) haut = 4350;
    else if (PorteIntérêts(type))
      haut = 4550;
    else if (type == TypeBoursier || EstTitreÀEscompte(type))
      haut = 4200;
    if (EstTitreÀEscompte(type)) {
      QLabel *l = Etiquette1(15);
      l->setText(versÉcran(r.Libellés[15]));
      l->adjustSize();
      l->move(Formes::px(7000), Formes::px(3120));
      l->show();
    }
    // Label 16 is the last one available for detail lines, whatever number the valuation gives.
    const int dernière = std::min(r.NbLignesDétail, 16);
    // The widths are measured in a first pass because one line over 5700 twips moves the whole
    // block left, from 3100 to 2800, to keep the lines aligned.
    bool large = false;
    for (int j = 8; j <= dernière; ++j) {
      QLabel *l = Etiquette1(j);
      l->setText(versÉcran(r.Libellés[j]));
      l->adjustSize();
      if (Formes::twips(l->width()) > 5700) large = true;
    }
    for (int j = 8; j <= dernière; ++j) {
      QLabel *l = Etiquette1(j);
      const bool rouge = r.LigneEnRouge > 0 && (j == r.LigneEnRouge || j == r.LigneEnRouge + 1);
      Formes::texteDe(l, rouge ? QColor(Qt::red) : QColor(Qt::blue));
      // Lines are 210 twips apart counting from label 8, so label 10 sits 420 below the top chosen
      // for the type.
      l->move(Formes::px(large ? 2800 : 3100), Formes::px(haut + 210 * (j - 8)));
      l->raise();
      l->show();
    }
  }
  if (r.DétailÉtendu) {
    QLabel *l = Etiquette1(16);
    l->setWordWrap(true);
    l->setText(depuisUtf8("Le taux annuel varie selon la durée du placement."));
    déplacer(l, 50, 5530, 2400, 500);
    l->raise();
    l->show();
    if (r.ArgFormulaire2) AfficherBulle(BulleDurée);
  }
}

// ---------------------------------------------------------------------------
// The final check

bool Feuille1::demanderRetrait(int champ) {
  const QString titre = versÉcran(Trim(Mid(portefeuille().Placements[portefeuille().PlacementCourant], 3, 30)));
  const QString manque = champ == AucunAchatComplet
                            ? depuisUtf8(" » n'a plus aucun achat complet.")
                            : depuisUtf8(" » est incomplet : la donnée « ") + légendeDuChamp(m_typeDisposé, champ) +
                                  depuisUtf8(" » est manquante.");
  const QString suite = champ == AucunAchatComplet ? depuisUtf8("S'il est quitté ainsi, il sera supprimé avec l'historique "
                                                       "de ses cours.")
                                                   : depuisUtf8("S'il est quitté ainsi, il sera supprimé.");
  const QString texte = depuisUtf8("Le placement « ") + titre + manque + QLatin1String(CRLF) + suite + QLatin1String(CRLF) +
                        QLatin1String(CRLF) + depuisUtf8("Désirez-vous supprimer ce placement?");
  // No is the default button, so a hasty Enter keeps the investment.
  return MsgBox(texte, vbYesNo | vbExclamation | vbDefaultButton2, TitreMessage) == vbYes;
}

void Feuille1::recalculerIntérêts() {
  Portefeuille &p = portefeuille();
  QByteArray &f = p.Placements[p.PlacementCourant];
  // The booked records carry the stored names, whatever the boxes show.
  const QByteArray compte = NomCompte(p.ListeComptes, static_cast<unsigned char>(f.at(0)));
  // The second byte of the record goes into the key with the 30 characters of the title; at()
  // counts from 0 while Mid counts from 1.
  const QByteArray clé = CléRevenu(compte, f.at(1), Mid(f, 3, 30));
  // The interest was booked from the date the investment had when it opened, so that date is used
  // to withdraw it and not the one now in the field.
  QByteArray date = ChampsInitiaux[2];
  RetirerIntérêtsVentes(date, clé);
  // The record's booking marks are emptied after the old entries are withdrawn and before the new
  // valuation, which then starts without them.
  ViderChamp(f, Champs::Inscriptions);
  ÉvaluerPlacement();
  PlacementÀVérifier = false;
}

bool Feuille1::questionRetrait(bool garderLaMain) {
  // A new investment goes without a question, and a Yes already given is remembered so that later
  // checks do not ask again.
  if (!m_placementExistant || m_retraitAccepté) return true;
  const int manquant = ChampManquantDuPlacementOuvert(portefeuille(), m_typeDisposé);
  if (manquant < 0) return true;
  QPointer<Feuille1> moi(this);
  if (demanderRetrait(manquant)) {
    m_retraitAccepté = true;
    return true;
  }
  // After a No the focus goes to what is missing: the grid when no purchase is complete, otherwise
  // the field, if it is visible.
  if (!moi || déchargé() || !garderLaMain) return false;
  if (manquant == AucunAchatComplet) {
    if (grille2->isVisible()) grille2->setFocus();
  } else if (Texte1.contient(manquant) && Texte1(manquant)->isVisible()) {
    Texte1(manquant)->setFocus();
  }
  return false;
}

bool Feuille1::vérifie_final(bool question) {
  // A field refused in the types with a simple list of fields is reported through this flag and
  // not through the result, so it must be reset on each check.
  m_erreurChamp = false;
  bool erreur = false;
  Portefeuille &p = portefeuille();
  if (p.PlacementCourant < 0 || p.PlacementCourant >= NbFiches) return false;
  QByteArray &f = p.Placements[p.PlacementCourant];
  const int type = m_typeDisposé;
  QPointer<Feuille1> moi(this);

  if (type <= TypeMarchéMonétaire) {
    // The row after r is read below, hence the strict limit under MaxTranches.
    const int r = grille2->Row();
    if (grille2->isVisible() && Texte2->isVisible() && r >= 1 && r < MaxTranches) {
      if (!stockerRangéeGrille()) {
        erreur = true;
      } else {
        const auto &v = p.TableValeurs;
        // A row counts as kept when its first four values are above zero and the fifth is not
        // negative.
        const auto gardée = [&](int x) {
          return v[x][1] > 0 && v[x][2] > 0 && v[x][3] > 0 && v[x][4] > 0 && v[x][5] >= 0;
        };
        // An incomplete row may not stand just before a complete one: row 2 incomplete with row 3
        // complete is an error and keeps the editor open, while row 2 incomplete with nothing
        // complete in row 3 passes.
        if (!gardée(r) && gardée(r + 1)) erreur = true;
      }
      if (erreur) {
        Texte2->show();
        Texte2->setFocus();
      } else {
        CacherBulle();
        Texte2->hide();
      }
    }
    // No complete purchase left: asked before the record and its quotes go.
    if (question && !erreur && !questionRetrait(true)) return true;
    return erreur;
  }

  const ContexteSaisie c = ContexteDuJour();
  TextesChamps t = textesChamps();
  // Each call works on the same texts, so a field sees the corrections made to those stored before
  // it.
  const auto stocker = [&](int i) {
    const IssueChamp r = EntrerChampAchat(f, type, t, i, false, c);
    montrerTextes(t);
    montrerMessages(r);
    return r;
  };
  // The comparison must not go past 8: entries 9 and 10 of ChampsInitiaux hold the rate slots and
  // the interest mode, not field texts.
  const auto changé = [&](int dernier) {
    for (int i = 2; i <= dernier; ++i)
      if (Trim(t[i]) != ChampsInitiaux[i]) return true;
    return false;
  };
  switch (type) {
    case TypeTauxFixe:
    case TypeTauxVariable: {
      bool sansPremierTaux = false;
      if (type == TypeTauxVariable) {
        if (f.size() < LongueurFiche + NbCasesTaux * LongueurCaseTaux) break;
        if (grille2->isVisible() && Texte2->isVisible() && grille2->Row() >= 1) stockerRangéeGrille();
        // Without a first yearly rate the record is kept without valuation,
        // with the fields typed stored all the same.
        sansPremierTaux = p.TableValeurs[1][1] == 0;
        if (!sansPremierTaux) {
          CacherBulle();
          Texte2->hide();
        }
      } else if (f.size() < LongueurFiche) {
        break;
      }
      ÉcrireChamp(f, Champs::ModeIntérêts, àÉchéance() ? "1" : " ");
      const int dernier = DernierChampAchat(type, àÉchéance());
      for (int i = 1; i <= dernier; ++i) {
        stocker(i);
        if (!moi || déchargé()) return false;
      }
      // Leaves before the interest is booked again and before the removal question.
      if (sansPremierTaux) return false;
      const bool modifié = changé(dernier) || Champ(f, Champs::ModeIntérêts) != ChampsInitiaux[10] ||
                           (type == TypeTauxVariable &&
                            Mid(f, LongueurFiche + 1, NbCasesTaux * LongueurCaseTaux) != ChampsInitiaux[9]);
      // Booking again is needed only if the investment was flagged and its terms really changed;
      // otherwise the booked payments stay as they are.
      if (PlacementÀVérifier && modifié) recalculerIntérêts();
      break;
    }
    case TypeBoursier:
      for (int i = 1; i <= 6; ++i) {
        stocker(i);
        if (!moi || déchargé()) return false;
      }
      break;
    case TypeObligation:
    case TypeHypothécaire:
      for (int i = 1; i <= 9; ++i) {
        stocker(i);
        if (!moi || déchargé()) return false;
      }
      // Field 9 is stored by the loop but left out of the comparison, as entry 9 belongs to the
      // rate slots.
      if (PlacementÀVérifier && changé(8)) recalculerIntérêts();
      break;
    case TypeCoupons:
    case TypeBonsTrésor:
      for (int i = 1; i <= 8; ++i) {
        stocker(i);
        if (!moi || déchargé()) return false;
      }
      break;
    case TypeFondsProtégé:
    case TypeDivers:
    case TypeEncaisse: {
      const int dernier = type == TypeEncaisse ? 3 : 5;
      for (int i = 1; i <= dernier; ++i) {
        const IssueChamp r = stocker(i);
        if (!moi || déchargé()) return false;
        // The first refused field ends the loop, so its balloon stays the one on show and the
        // later fields are not stored. The removal question is skipped too.
        if (r.erreur) {
          if (r.bulle) AfficherBulle(40 + i);
          m_erreurChamp = true;
          break;
        }
      }
      break;
    }
    default:
      break;
  }

  // An existing investment that the save would remove: the user says so.
  if (question && !erreur && !m_erreurChamp && !questionRetrait(true)) return true;
  return erreur;
}
