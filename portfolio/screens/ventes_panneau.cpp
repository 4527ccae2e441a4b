// The sale panel: its layout per investment type, its fields and options,
// and the display of the computation.
#include <QKeyEvent>
#include <QPointer>
#include <QSignalBlocker>

#include "core/calcul.h"
#include "core/conventions.h"
#include "core/parametres.h"
#include "platform/boites.h"
#include "platform/texte.h"
#include "portfolio/enregistrementvente.h"
#include "portfolio/screens/ventes.h"

namespace {


void avertir(const QString &texte) { MsgBox(texte, vbOKOnly | vbExclamation, TitreMessage); }

// Result lines each type shows.
int lignesDuType(int type) {
  // The count is applied in DisposerPanneau, which shows Etiquette1(4) onwards: 2 leaves
  // Etiquette1(4) and (5) on show, 7 the whole run up to Etiquette1(10).
  switch (type) {
    case TypeActions:
    case TypeFondsCommuns:
    case TypeMarchéMonétaire:
      return 7;
    case TypeTauxFixe:
    case TypeTauxVariable:
      return 3;
    case TypeBoursier:
      return 2;
    case TypeFondsProtégé:
    case TypeDivers:
      return 4;
    default:
      return 5;
  }
}

QString nombre(double v, int décimales) { return versÉcran(FormatNombre(v, décimales)); }

}  // namespace

// Builds the panel's widgets without regard to type; DisposerPanneau places and captions them
// later. The parent frames matter: radio buttons exclude each other within one parent, so options
// 0..2 in Frame1(1) and 3..5 in Frame1(2) form two independent choices.
void Ventes::créerPanneau() {
  for (int i = 0; i <= 2; ++i) {
    auto *f = new QGroupBox(this);
    f->setFont(police());
    f->hide();
    Frame1.ajouter(i, f);
  }
  for (int i = 0; i <= 5; ++i) {
    auto *l = new QLabel(Frame1(i == 5 ? 2 : 0));
    l->setFont(police());
    Label1.ajouter(i, l);
  }
  Label1(5)->setWordWrap(true);
  for (int i = 0; i <= 4; ++i) {
    auto *t = new QLineEdit(Frame1(i <= 2 ? 0 : 1));
    t->setFont(police());
    t->installEventFilter(this);
    champ(t, 100 + i, 6 + i);
    t->hide();
    Text1.ajouter(i, t);
    // textEdited follows the user's typing and not setText, so the values the panel offers by
    // itself do not count as a sale typed.
    connect(t, &QLineEdit::textEdited, this, [this] { m_venteSaisie = true; });
    // The date field is left out of the separator correction, which concerns the numeric fields.
    if (i >= 1)
      connect(t, &QLineEdit::textEdited, this, [t] {
        QByteArray texte = depuisÉcran(t->text());
        const int curseur = t->cursorPosition();
        if (RedresserSéparateurs(texte)) {
          t->setText(versÉcran(texte));
          // setText sends the cursor to the end; it is put back so that typing in the middle of a
          // number goes on where it was. setText does not emit textEdited either, so this handler
          // does not call itself.
          t->setCursorPosition(curseur);
        }
      });
  }
  const char *options[] = {"&Tout",
                           "Une p&artie",
                           "Un &montant",
                           "le plus &grand gain en capital possible.",
                           "un gain en capital moy&en.",
                           "le plus &petit gain en capital possible."};
  for (int i = 0; i <= 5; ++i) {
    auto *o = new QRadioButton(depuisUtf8(options[i]), Frame1(i <= 2 ? 1 : 2));
    o->setFont(police());
    o->installEventFilter(this);
    champ(o, 200 + i, 20 + i);
    Option1.ajouter(i, o);
    // clicked is not emitted by setChecked, so the default choice made by the layout leaves the
    // flag alone.
    connect(o, &QRadioButton::clicked, this, [this] { m_venteSaisie = true; });
  }
  for (int i = 3; i <= 5; ++i) Option1(i)->move(Formes::px(60), Formes::px(i == 3 ? 860 : i == 4 ? 1080 : 1320));
  Command1 = new QPushButton(depuisUtf8("OK"), Frame1(1));
  Command1->setFont(police());
  Command1->setAutoDefault(false);
  Command1->hide();
  // OK checks the field that the chosen option opened, and has to pick the same one as
  // champDeOption: 4 for an amount or a type with a current value, 3 otherwise.
  connect(Command1, &QPushButton::clicked, this, [this] {
    const bool montant = Option1(2)->isChecked() || EstTitreÀValeurCourante(m_typeDisposé);
    validerChamp(montant ? 4 : 3);
  });
  for (int i = 4; i <= 10; ++i) Etiquette1(i)->setFont(police());
}

// ---------------------------------------------------------------------------
// Layout per type

void Ventes::ouvrirPanneau() {
  // Opens the panel on the current holding: the fields are emptied, the tranches read, the layout
  // made, then the sale computed. PlacementCourant must already point to the chosen record, since
  // it is used directly as an index.
  m_venteSaisie = false;
  Portefeuille &p = portefeuille();
  const QByteArray &fiche = p.Placements[p.PlacementCourant];
  const int type = NuméroType(TypeCourant);
  Commande1(12)->hide();
  Commande1(13)->hide();
  for (int i = 9; i <= 11; ++i) {
    Commande1(i)->raise();
    Commande1(i)->show();
  }
  for (int i = 0; i <= 2; ++i) {
    Text1(i)->show();
    Option1(i)->show();
  }
  Text1(3)->hide();
  Text1(4)->hide();
  // A quantity or amount left from the preceding holding must not enter the first computation.
  Text1(3)->clear();
  Text1(4)->clear();
  Command1->hide();
  for (int i = 0; i <= 5; ++i) Label1(i)->clear();
  // The screen's work table holds the tranches for the commit; the grid's
  // lengths stay at 0, so that a save before the commit rewrites nothing.
  ViderTableValeurs(p);
  p.LongueursSaisie = {};
  m_tranches = {};
  if (EstTitreÀTranches(type)) {
    m_tranches = LireTranchesVente(fiche);
    for (int r = 0; r < m_tranches.tranches.size() && r < MaxTranches; ++r) {
      // Rows of the table start at 1, so tranche 0 goes to row 1. The columns are those
      // ChargerTranches fills: 1 date, 2 amount, 3 quantity, 4 price, 5 reinvested flag; column 0
      // stays 0.
      const TrancheAchat &t = m_tranches.tranches[r];
      p.TableValeurs[r + 1] = {0, t.date, t.montant, t.quantité, t.prix, double(t.réinvesti)};
    }
  }
  // Comes after the tranches are read, because the layout prints their lowest and highest price,
  // and before CalculVente, which returns at once while m_typeDisposé is negative.
  DisposerPanneau(type);
  m_échecChamp = false;
  CalculVente();
  // The first computation may supply an opening price. It is offered only when the layout left the
  // price empty, and a second computation then takes it into account.
  if (!m_vente.prixOuverture.isEmpty() && Text1(1)->text().isEmpty()) {
    offrirValeur(Text1(1), versÉcran(m_vente.prixOuverture));
    CalculVente();
  }
  Text1(0)->setFocus();
}

// Lays the panel out for one type. The switch sets what differs (captions, offered values, frame
// sizes, hidden widgets), and the common part after it resets the options and places the result
// lines.
void Ventes::DisposerPanneau(int type) {
  // Set before anything else, as titreBoursier() and champDeOption() read the type from here.
  m_typeDisposé = type;
  Portefeuille &p = portefeuille();
  const QByteArray &fiche = p.Placements[p.PlacementCourant];
  QGroupBox *données = Frame1(0), *objet = Frame1(1), *tranches = Frame1(2);
  données->setTitle(depuisUtf8("Données pour la vente"));
  const auto placerDans = [](QWidget *w, double g, double h) { w->move(Formes::px(g), Formes::px(h)); };
  const auto légende = [&](int i, const QString &texte, double g, double h, bool bleu) {
    Label1(i)->setText(texte);
    Formes::texteDe(Label1(i), bleu ? Qt::blue : Qt::black);
    Label1(i)->adjustSize();
    placerDans(Label1(i), g, h);
    Label1(i)->show();
  };
  // What the panel fills in (today, the price, no fees) is offered.
  const auto texte = [&](int i, double g, double h, const QByteArray &valeur) {
    déplacer(Text1(i), 0, 0, 1095, 285);
    placerDans(Text1(i), g, h);
    offrirValeur(Text1(i), versÉcran(valeur));
  };
  // Hidden first and shown again by légende, so a caption that the new type does not use cannot
  // remain from the previous one.
  for (int i = 0; i <= 5; ++i) Label1(i)->hide();
  const bool parts = type != TypeActions;
  const QString unité = parts ? depuisUtf8("Parts") : depuisUtf8("Actions");
  const QString date = depuisUtf8("Date de la vente :");
  // Result line i stands at this height plus 240 * i, with i starting at 4: 1970 puts the first at
  // 2930. The types with a tranche frame use 2140, hence 3100, which clears the frame's lower edge
  // at 1330 + 1600 = 2930.
  int hautRésultats = 1970;
  switch (type) {
    case TypeActions:
    case TypeFondsCommuns:
    case TypeMarchéMonétaire:
      déplacer(données, 2550, 1330, 2895, 1860);
      légende(0, date, 120, 270, false);
      texte(0, 1680, 240, DateDuJour());
      légende(1, depuisUtf8("Cours à la vente :"), 120, 580, false);
      texte(1, 1680, 560, FormatNombre(ChampNombre(fiche, Champs::Cours), 4));
      légende(2, unité + depuisUtf8(" : ") + nombre(ChampNombre(fiche, Champs::Quantité), 4), 120, 940, true);
      // Placed empty: CalculVente writes the text and adjusts the size.
      légende(3, QString(), 120, 1180, true);
      légende(4, depuisUtf8("Frais de vente :"), 120, 1510, false);
      texte(2, 1680, 1490, "0");
      déplacer(objet, 2550, 3310, 2895, 1240);
      objet->setTitle(unité + depuisUtf8(" vendues"));
      placerDans(Option1(0), 60, 240);
      placerDans(Option1(1), 60, 550);
      placerDans(Option1(2), 60, 880);
      Option1(1)->setText(depuisUtf8("Une p&artie"));
      déplacer(tranches, 5580, 1330, 3830, 1600);
      tranches->setTitle(depuisUtf8("Sélection des ") + (parts ? depuisUtf8("parts") : depuisUtf8("actions")));
      déplacer(Label1(5), 0, 0, 3615, 735);
      placerDans(Label1(5), 120, 225);
      Label1(5)->setText(depuisUtf8("Le cours d'achat de ces ") + (parts ? depuisUtf8("parts") : depuisUtf8("actions")) + depuisUtf8(" a varié entre ") +
                         nombre(m_tranches.prixMinimum, 4) + depuisUtf8(" et ") + nombre(m_tranches.prixMaximum, 4) +
                         depuisUtf8(". Vous désirez vendre celles qui vous donneront ..."));
      Label1(5)->show();
      hautRésultats = 2140;
      break;
    case TypeTauxFixe:
    case TypeTauxVariable:
    case TypeBoursier:
      déplacer(données, 2550, 1330, 2895, 1850);
      légende(0, date, 120, 370, false);
      texte(0, 1680, 340, DateDuJour());
      légende(2, depuisUtf8("Capital : ") + nombre(ChampNombre(fiche, Champs::Coût), 2), 120, 780, false);
      légende(3, depuisUtf8("Date d'échéance : ") + versÉcran(DateAvecTirets(Trim(Champ(fiche, ChampÉchéance(type))))), 120,
              1080, false);
      if (type == TypeBoursier)
        légende(1, depuisUtf8("Montant reçu\nà la vente"), 120, 1380, false);
      else
        légende(1, depuisUtf8("Capital vendu :"), 120, 1430, false);
      texte(1, 1680, 1410, QByteArray());
      // With the fees field hidden, saisie() counts fees of 0 and Terminer skips its check. With
      // the three options hidden, optionChoisie() returns -1 and the whole "objet" frame
      // disappears below.
      Text1(2)->hide();
      Option1(0)->hide();
      Option1(1)->hide();
      Option1(2)->hide();
      break;
    case TypeFondsProtégé:
    case TypeDivers:
      déplacer(données, 2550, 1360, 2895, 1860);
      légende(0, date, 120, 350, false);
      texte(0, 1680, 320, DateDuJour());
      if (type == TypeFondsProtégé)
        légende(1, depuisUtf8("Échéance : ") + versÉcran(DateAvecTirets(Trim(Champ(fiche, Champs::ÉchéanceIndexée)))), 120, 720,
                true);
      else
        légende(1, depuisUtf8("Prix d'achat : ") + nombre(ChampNombre(fiche, Champs::Coût), 2), 120, 720, true);
      légende(2, depuisUtf8("Valeur totale\nlors de la vente"), 120, 1050, false);
      // The second field holds a total value for these two types, not a unit price, and is offered
      // with two decimals from the record's Quantité field.
      texte(1, 1680, 1100, FormatNombre(ChampNombre(fiche, Champs::Quantité), 2));
      légende(3, depuisUtf8("Frais de vente :"), 120, 1520, false);
      texte(2, 1680, 1490, "0");
      déplacer(objet, 2550, 3310, 2895, 1100);
      objet->setTitle(depuisUtf8("Objet de la vente"));
      placerDans(Option1(0), 60, 320);
      placerDans(Option1(1), 60, 680);
      // Only the wording of option 1 changes here; the field it opens is decided in champDeOption,
      // so the two have to be kept in agreement.
      Option1(1)->setText(depuisUtf8("Un &montant"));
      Option1(2)->hide();
      break;
    default:  // bonds, coupon bonds, mortgage securities, treasury bills
      déplacer(données, 2550, 1330, 2895, 1860);
      légende(0, date, 120, 270, false);
      texte(0, 1680, 240, DateDuJour());
      légende(1, depuisUtf8("Cours à la vente :"), 120, 580, false);
      texte(1, 1680, 560, QByteArray());
      // Captions 2 and 3 start empty and receive libellé2 and libellé3 from the computation.
      légende(2, QString(), 120, 940, true);
      légende(3, QString(), 120, 1180, true);
      légende(4, type == TypeHypothécaire ? depuisUtf8("Valeur du capital :") : depuisUtf8("Frais de vente :"), 120, 1510, false);
      // For TypeHypothécaire this field is the value of the capital and starts empty; saisie()
      // still hands it to the engine in frais.
      texte(2, 1680, 1490, type == TypeHypothécaire ? QByteArray() : QByteArray("0"));
      déplacer(objet, 2550, 3310, 2895, 1100);
      objet->setTitle(depuisUtf8("Objet de la vente"));
      placerDans(Option1(0), 60, 320);
      placerDans(Option1(1), 60, 680);
      Option1(1)->setText(depuisUtf8("Une p&artie"));
      Option1(2)->hide();
      break;
  }
  for (int i = 0; i <= 2; ++i) Option1(i)->adjustSize();
  for (int i = 3; i <= 5; ++i) {
    Option1(i)->adjustSize();
    Option1(i)->setChecked(false);
  }
  // Selling everything is the starting choice, which needs neither quantity nor amount.
  Option1(0)->setChecked(true);
  données->show();
  données->raise();
  // isHidden() reads the option's own state. isVisible() would also depend on the frame, which may
  // still be hidden from the preceding type, and the frame would then never come back.
  const bool avecObjet = !Option1(0)->isHidden();
  objet->setVisible(avecObjet);
  if (avecObjet) objet->raise();
  // The tranche choice waits until a field check asks for it through montrerTranches.
  tranches->hide();
  for (int i = 4; i <= 10; ++i) {
    déplacer(Etiquette1(i), 5580, hautRésultats + 240 * i, 3735, 240);
    Etiquette1(i)->clear();
    Etiquette1(i)->setVisible(i - 4 < lignesDuType(type));
    Etiquette1(i)->raise();
  }
}

// ---------------------------------------------------------------------------
// The computation

int Ventes::optionChoisie(int premier, int dernier) const {
  // A hidden option does not count even when checked, so types without a choice give -1 although
  // Option1(0) is checked.
  for (int i = premier; i <= dernier; ++i)
    if (Option1(i)->isChecked() && !Option1(i)->isHidden()) return i;
  return -1;
}

// Option 0 has no field of its own but would get 4 here, so callers make sure the option is above
// 0 first.
int Ventes::champDeOption(int i) const {
  if (i == 1) return EstTitreÀValeurCourante(m_typeDisposé) ? 4 : 3;
  return 4;
}

TextesVente Ventes::textes() const {
  TextesVente t;
  for (int i = 0; i < NbChampsVente; ++i) t[static_cast<std::size_t>(i)] = depuisÉcran(Text1(i)->text());
  return t;
}

// Gathers the controls into the engine's input. The texts go through ValeurSaisie as they stand;
// the checks belong to validerChamp.
SaisieVente Ventes::saisie() const {
  SaisieVente s;
  s.date = depuisÉcran(Text1(0)->text());
  s.prix = ValeurSaisie(depuisÉcran(Text1(1)->text()));
  // Tells an empty price from a typed 0, which prix alone could not do.
  s.prixVide = Trim(depuisÉcran(Text1(1)->text())).isEmpty();
  s.frais = Text1(2)->isHidden() ? 0 : ValeurSaisie(depuisÉcran(Text1(2)->text()));
  s.quantité = ValeurSaisie(depuisÉcran(Text1(3)->text()));
  s.montant = ValeurSaisie(depuisÉcran(Text1(4)->text()));
  const int o = optionChoisie(0, 2);
  // For option 0 or no option at all, objet keeps its default.
  if (o > 0) s.objet = champDeOption(o) == 4 ? ObjetVente::Montant : ObjetVente::Partie;
  switch (optionChoisie(3, 5)) {
    case 3:
      s.choix = ChoixTranches::PlusGrandGain;
      break;
    case 5:
      s.choix = ChoixTranches::PlusPetitGain;
      break;
    // Covers option 4 and also no choice yet, in agreement with montrerTranches, which puts the
    // focus on option 4 by default.
    default:
      s.choix = ChoixTranches::GainMoyen;
      break;
  }
  return s;
}

// Recomputes the sale from the controls and writes the result back to them. m_vente is replaced as
// a whole, and it is this record that Terminer stores.
void Ventes::CalculVente() {
  Portefeuille &p = portefeuille();
  if (p.PlacementCourant < 0 || m_typeDisposé < 0 || m_calculEnCours) return;
  // A handler that runs while the controls are changed below and calls CalculVente again returns
  // at once, instead of recursing.
  m_calculEnCours = true;
  const int o = optionChoisie(0, 2);
  if (o > 0 && Text1(champDeOption(o))->isHidden()) {
    // The option lost its field: everything is sold.
    Option1(0)->setChecked(true);
    Option1(0)->setFocus();
  }
  // The leading :: reaches the engine's free function, since the method of the same name hides it.
  m_vente = ::CalculVente(p.Placements[p.PlacementCourant], p.ListeComptes, m_tranches, saisie());
  if (titreBoursier()) {
    Label1(3)->setText(m_vente.valeurTitre);
    Label1(3)->adjustSize();
  } else {
    // The corrections of the computation: a date past the maturity, a
    // capital withdrawn out of bounds, an index-linked amount received.
    const QSignalBlocker b0(Text1(0)), b1(Text1(1));
    // The text is replaced only when it differs, as setText would move the cursor to the end.
    if (!m_vente.date.isEmpty() && depuisÉcran(Text1(0)->text()) != m_vente.date)
      Text1(0)->setText(versÉcran(m_vente.date));
    if (!m_vente.champ1.isEmpty() && !Text1(1)->isHidden()) Text1(1)->setText(versÉcran(m_vente.champ1));
    for (int i : {2, 3}) {
      const QString &t = i == 2 ? m_vente.libellé2 : m_vente.libellé3;
      // An empty label from the engine means no change: the caption set by the layout stays.
      if (t.isEmpty()) continue;
      Label1(i)->setText(t);
      Label1(i)->adjustSize();
    }
  }
  // All seven lines are written; those beyond the type's count stay hidden.
  for (int i = 0; i < 7; ++i) Etiquette1(4 + i)->setText(m_vente.lignes[static_cast<std::size_t>(i)]);
  m_calculEnCours = false;
}

// ---------------------------------------------------------------------------
// Fields

void Ventes::focusChamp(int i) {
  if (i <= 2) Command1->hide();
  QLineEdit *t = Text1(i);
  t->setCursorPosition(static_cast<int>(t->text().size()));
  // Going back to the date, price or fees of a title with tranches drops an unfinished partial
  // sale. If option 1 is checked and its field is empty, both fields are hidden and the sale
  // reverts to everything; if the field holds 25, it stays, and so does the option.
  if (titreBoursier() && i <= 2) {
    const int o = optionChoisie(0, 2);
    for (int k = 1; k <= 2; ++k)
      if (k != o || Text1(champDeOption(k))->text().isEmpty()) Text1(champDeOption(k))->hide();
    if (o <= 0 || Text1(champDeOption(o))->isHidden()) {
      Option1(0)->setChecked(true);
      Frame1(2)->hide();
      CalculVente();
    }
  }
}

// Returns true when the key has been dealt with here, false when the field should handle it
// itself.
bool Ventes::toucheChamp(int i, QKeyEvent *e) {
  const int k = e->key();
  if (k == Qt::Key_Up) {
    // The nearest visible field above.
    const int y = Text1(i)->mapTo(this, QPoint()).y();
    QLineEdit *au_dessus = nullptr;
    int meilleur = -1;
    for (int c = 0; c < NbChampsVente; ++c) {
      const int yc = Text1(c)->mapTo(this, QPoint()).y();
      if (c != i && Text1(c)->isVisible() && yc < y && yc > meilleur) {
        meilleur = yc;
        au_dessus = Text1(c);
      }
    }
    if (au_dessus) au_dessus->setFocus();
    return true;
  }
  const QString tapé = e->text();
  // Backspace and other control characters, as well as Ctrl and Alt shortcuts, go to the field
  // unfiltered.
  if (tapé.size() != 1 || tapé[0].unicode() < 32 || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
    return false;
  unsigned char o = 0;
  if (!octetDe(tapé[0].unicode(), o)) return true;
  QLineEdit *t = Text1(i);
  // The filter answers with 0 to refuse the character, the same character to let the field insert
  // it, or another one to insert in its place.
  const char c = FiltrerCaractèreVente(i, static_cast<char>(o), depuisÉcran(t->text()), t->cursorPosition());
  if (!c) return true;
  if (c != static_cast<char>(o)) {
    t->insert(QString(QLatin1Char(c)));
    // Makes the substituted character count as typing for the handlers attached in créerPanneau.
    emit t->textEdited(t->text());
    return true;
  }
  return false;
}

// Checks one field and applies the verdict in a fixed order: corrected text, failure flag,
// message, options, computation, then focus. A hidden field is not checked and leaves m_échecChamp
// as it was.
void Ventes::validerChamp(int i) {
  Portefeuille &p = portefeuille();
  if (p.PlacementCourant < 0 || Text1(i)->isHidden()) return;
  const IssueChampVente r = VérifierChampVente(p.Placements[p.PlacementCourant], i, textes(), m_tranches);
  if (versÉcran(r.texte) != Text1(i)->text()) Text1(i)->setText(versÉcran(r.texte));
  m_échecChamp = r.échec;
  if (!r.message.isEmpty()) avertir(r.message);
  // The qualified name calls the base class version and bypasses the override in Ventes.
  if (r.bulle >= 0) Ecran::AfficherBulle(r.bulle);
  if (r.prixTranchesÀZéro) m_tranches.prixMinimum = m_tranches.prixMaximum = 0;
  // Done before the computation, which reads the options and must already see that everything is
  // sold.
  if (r.suite == SuiteVente::Tout) {
    Text1(i)->hide();
    Option1(0)->setChecked(true);
    Frame1(2)->hide();
  }
  if (r.calculer) CalculVente();
  switch (r.suite) {
    case SuiteVente::Rester:
      Text1(i)->setFocus();
      break;
    case SuiteVente::Prix: {
      // The focus falls back to a neighbouring field when the type hides the intended one.
      QLineEdit *t = Text1(1)->isHidden() ? Text1(2) : Text1(1);
      t->setFocus();
      if (r.sélectionnerPrix) t->selectAll();
      break;
    }
    case SuiteVente::Frais:
      (Text1(2)->isHidden() ? Text1(0) : Text1(2))->setFocus();
      break;
    case SuiteVente::Option: {
      const int o = optionChoisie(0, 2);
      if (o >= 0)
        Option1(o)->setFocus();
      else
        Text1(0)->setFocus();
      break;
    }
    case SuiteVente::OptionMontant:
      Option1(2)->setFocus();
      break;
    case SuiteVente::Tranches:
      montrerTranches();
      break;
    case SuiteVente::Tout:
    case SuiteVente::Date:
      Command1->hide();
      Text1(0)->setFocus();
      break;
  }
}

void Ventes::montrerTranches() {
  Frame1(2)->show();
  Frame1(2)->raise();
  const int o = optionChoisie(3, 5);
  QRadioButton *b = Option1(o >= 0 ? o : 4);
  b->setFocus();
}

// ---------------------------------------------------------------------------
// Options

void Ventes::focusOption(int i) {
  // Focus alone selects the option. Option 0 closes the partial sale, 1 and 2 open their field,
  // 3..5 choose the tranches.
  Option1(i)->setChecked(true);
  if (i == 0 || i >= 3) Command1->hide();
  if (i == 0) {
    Text1(3)->hide();
    Text1(4)->hide();
    Frame1(2)->hide();
    CalculVente();
  } else if (i <= 2) {
    montrerChampOption(i);
  } else {
    const int o = optionChoisie(1, 2);
    // The tranche choice changes the figures only for a partial sale, so nothing is recomputed
    // until a quantity or amount is there.
    if (o > 0 && !Text1(champDeOption(o))->text().isEmpty()) CalculVente();
  }
}

// Field, option and OK button share Frame1(1) as parent, so the option's y can serve directly to
// put them on one row. While OK is showing, Terminer refuses to commit.
void Ventes::montrerChampOption(int i) {
  const int f = champDeOption(i);
  Text1(f == 3 ? 4 : 3)->hide();
  QLineEdit *t = Text1(f);
  déplacer(t, 0, 0, 1095, 285);
  t->move(Formes::px(f == 4 && titreBoursier() ? 1350 : 1300),
          Option1(i)->y() - Formes::px(20));
  t->show();
  déplacer(Command1, 0, 0, 370, 285);
  Command1->move(Formes::px(2500), t->y());
  Command1->show();
  Command1->setDefault(true);
  t->setFocus();
}

void Ventes::entréeOption(int i) {
  if (i == 0) {
    CalculVente();
    Text1(0)->setFocus();
  } else if (i >= 3) {
    Text1(0)->setFocus();
  } else if (!Text1(champDeOption(i))->isHidden()) {
    Text1(champDeOption(i))->setFocus();
  }
}

// ---------------------------------------------------------------------------
// The commit

bool Ventes::proposerVente(bool rester) {
  if (!m_venteSaisie) return true;
  // Cleared before the question, so that a second call while a message box is open does not ask
  // again.
  m_venteSaisie = false;
  QPointer<Ventes> moi(this);
  const IssueVente issue = Terminer(true);
  if (!moi || déchargé()) return true;
  if (issue == IssueVente::Refus && rester) {
    // Refused but still on screen: the sale counts as typed again, and the next attempt to leave
    // will ask once more.
    m_venteSaisie = true;
    return false;
  }
  // Stored or dropped: the panel is left as the title step leaves it.
  effacerPanneau();
  return true;
}

// Rechecks everything, asks, then stores. Rien means there was nothing to commit, Non that the
// user declined, Refus that the sale was not stored.
IssueVente Ventes::Terminer(bool départ) {
  using enum IssueVente;
  Portefeuille &p = portefeuille();
  if (m_typeDisposé < 0 || p.PlacementCourant < 0 || p.PlacementCourant >= NbFiches ||
      p.Placements[p.PlacementCourant].size() < LongueurFiche)
    return Rien;
  QPointer<Ventes> moi(this);
  // A message box runs its own event loop, during which the screen can be unloaded or destroyed.
  // This is tested after each one, before any member is touched again.
  const auto parti = [&] { return !moi || déchargé(); };
  if (Command1->isVisible()) {
    avertir(depuisUtf8("Cliquer sur « OK » pour confirmer la quantité ou le montant."));
    if (parti()) return Refus;
    (Text1(4)->isVisible() ? Text1(4) : Text1(3))->setFocus();
    return Refus;
  }
  // A bond whose frequency does not read gives no figures to check.
  if (m_vente.fréquenceInvalide) {
    avertir(MotifRefusVente(m_vente));
    if (parti()) return Refus;
    Text1(0)->setFocus();
    return Refus;
  }
  for (int i = 0; i < NbChampsVente; ++i) {
    // Visibility is tested on each turn because validerChamp can hide a quantity or amount field
    // when it falls back to selling everything.
    if (!Text1(i)->isVisible()) continue;
    validerChamp(i);
    if (parti()) return Refus;
    if (m_échecChamp) {
      Text1(i)->setFocus();
      return Refus;
    }
  }
  QByteArray date;
  if (!VérifierDate(depuisÉcran(Text1(0)->text()), date)) {
    avertir(depuisUtf8("Vérifier la date de la vente."));
    if (parti()) return Refus;
    Text1(0)->setFocus();
    AfficherBulle(6);
    return Refus;
  }
  // What cannot be stored is said before the question.
  if (const QString motif = MotifRefusVente(m_vente); !motif.isEmpty()) {
    avertir(motif);
    if (parti()) return Refus;
    Text1(0)->setFocus();
    return Refus;
  }
  const QByteArray &f = m_vente.fiche;
  // No complete sale record was produced, or no figures for a title without tranches: nothing is
  // asked and the focus returns to the title list.
  if (f.size() != LongueurFicheVente || Trim(f).isEmpty() || (!titreBoursier() && !m_vente.chiffres)) {
    ListeModifiable1(2)->setFocus();
    return Rien;
  }
  const int réponse =
      MsgBox(depuisUtf8("Désirez-vous effectuer cette transaction?"), vbYesNo | vbExclamation | vbDefaultButton2, TitreMessage);
  if (parti()) return Non;
  if (réponse != vbYes) {
    if (!départ) Text1(0)->setFocus();
    return Non;
  }
  const IssueEnregistrementVente issue = EnregistrerVente(m_vente);
  // issue is a local copy, so the outcome can still be reported when the screen itself is gone.
  if (parti()) return issue.enregistrée ? Faite : Refus;
  if (!issue.message.isEmpty()) {
    avertir(issue.message);
    if (parti()) return issue.enregistrée ? Faite : Refus;
  }
  // A failure that was explained brings the user back to the date; without a message, the code
  // below still returns Refus.
  if (!issue.enregistrée && !issue.message.isEmpty()) {
    Text1(0)->setFocus();
    return Refus;
  }
  if (!départ) ListeModifiable1(2)->setFocus();
  return issue.enregistrée ? Faite : Refus;
}
