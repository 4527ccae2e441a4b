// The purchase journal's correction, the symbol list, the purchases, the
// sale, the asset report and the quotes by every way out, a marker typed
// and its box not left: the marker reaches its store once, or
// the question about its unwritable file is asked and Oui writes it.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>

#include "platform/grille.h"
#include "platform/listestriees.h"
#include "platform/texte.h"
#include "portfolio/achats.h"
#include "portfolio/screens/feuille1.h"
#include "portfolio/fichierportefeuille.h"
#include "portfolio/placement.h"
#include "portfolio/screens/histacha.h"
#include "portfolio/screens/ventes.h"
#include "quotes/screens/cotes.h"
#include "reports/screens/rapport1.h"
#include "quotes/screens/symboles.h"
#include "quotes/symboles.h"
#include "sortiestable.h"
#include "support/fichesachat.h"

namespace {

using table::Scénario;

// Code of the account, the same byte as the Chr(161) that opens its entry in ListeComptes; the two
// must agree for the holdings to belong to "Banque". Where char is signed it reads as -95, so
// compare it with a char, not with the number 161.
const char Banque = char(161);
const QString Question = QString::fromUtf8("Désirez-vous effectuer cette transaction?");

// The data file's portfolio: the account "Banque" holding the share
// "Acier" (price 100), the certificate "Certificat" (capital 4800) and the
// cash "Caisse".
void portefeuilleMaison() {
  Portefeuille &p = portefeuille();
  // An entry is the code byte followed by the name padded to 30, 31 bytes in all.
  p.ListeComptes = Chr(161) + LSet("Banque", 30);
  // The key joins account code, type and name. The types used here are 0 for the share, 4 for the
  // certificate and 24 for the cash.
  QByteArray acier = NouvelleFiche(FaireClé(Banque, CodeType(0), "Acier"));
  ÉcrireChamp(acier, Champs::Symbole, "ACI");
  ÉcrireChamp(acier, Champs::Coût, "1000");
  ÉcrireChamp(acier, Champs::Quantité, "10");
  ÉcrireChamp(acier, Champs::Cours, "100");
  // Counted back from today, so the purchase is 200 days old whenever the test runs, while the
  // other holdings have fixed dates.
  ÉcrireChamp(acier, Champs::Règlement, QByteArray::number(JourDuJour() - 200));
  QByteArray certificat = NouvelleFiche(FaireClé(Banque, CodeType(4), "Certificat"));
  ÉcrireChamp(certificat, Champs::Quantité, " 5000");
  // The sale scenario starts from this capital: 4800 less the 1000 it sells gives the 3800 it
  // looks for on disk.
  ÉcrireChamp(certificat, Champs::Coût, " 4800");
  ÉcrireChamp(certificat, Champs::Règlement, "20200101");
  ÉcrireChamp(certificat, Champs::Échéance, "20300101");
  QByteArray caisse = NouvelleFiche(FaireClé(Banque, CodeType(24), "Caisse"));
  ÉcrireChamp(caisse, Champs::Coût, "80.00");
  ÉcrireChamp(caisse, Champs::Échéance, "20260301");
  p.Placements[0] = acier;
  p.Placements[1] = certificat;
  p.Placements[2] = caisse;
  // Must match the slots filled above, 0 to 2.
  état().NbTitres = 3;
  // The holdings were written straight into the array, so the change flag is raised by hand before
  // the save.
  magasinPortefeuille().PortefeuilleModifié = true;
  EnregistrerTout();
  // Memory is emptied only after the save: the screens then have to read the portfolio back from
  // its file, and cannot pass on data left here.
  ViderPortefeuille(p);
  état().NbTitres = 0;
  état().SectionChargée = 0;
}

// "Maison" gives "Maison.ACH". Shared by the four scenarios whose marker ends in the portfolio's
// file.
QString fichierAchats(const QByteArray &f) { return QString::fromLatin1(f + ".ACH"); }

// Gives no result when the text is not in the list: the Return is just not sent. The callers
// notice it by checking the effect, a focus that moves or a holding that becomes current.
void choisirEtEntrée(ComboTrie *b, const QString &texte) {
  if (!choisirDansListe(b, texte)) return;
  QTest::keyClick(b->lineEdit(), Qt::Key_Return);
}

// The data file's account chosen on a purchase or sale screen, then the
// type of that text in its list.
bool compteEtType(ComboTrie *fichier, ComboTrie *compte, QListWidget *types, const QString &type) {
  // The screen may open on the file box or go straight to the account; either is accepted, and the
  // file is chosen only in the first case.
  if (!QTest::qWaitFor([&] { return fichier->hasFocus() || compte->hasFocus(); }, attente::Borne)) return false;
  if (fichier->hasFocus()) choisirEtEntrée(fichier, QStringLiteral("Maison"));
  if (!QTest::qWaitFor([&] { return compte->hasFocus(); }, attente::Borne)) return false;
  choisirEtEntrée(compte, QStringLiteral("Banque"));
  // The type list takes the focus once the account is accepted, so this wait also catches an
  // account that was not found.
  if (!QTest::qWaitFor([&] { return types->hasFocus(); }, attente::Borne)) return false;
  const auto l = types->findItems(type, Qt::MatchExactly);
  // Exactly one row may carry the text: none or several make the caller give up.
  if (l.size() != 1) return false;
  QTest::mouseClick(types->viewport(), Qt::LeftButton, {}, types->visualItemRect(l[0]).center());
  return true;
}

void cliquerCellule(Grille *g, int r, int c) {
  // The cell's centre is shifted by the viewport's position, as the click is given in the
  // viewport's own coordinates. With a viewport at (1, 1), a centre at (50, 20) is clicked at (49,
  // 19).
  const QRect rc = g->rectangleCellule(r, c);
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, rc.center() - g->viewport()->pos());
}

// Looks in column 0 from row 1 on, leaving out row 0. Titles are trimmed because cells may be
// padded; -1 when no row matches.
int rangée(Grille *g, const QByteArray &titre) {
  for (int r = 1; r < g->Rows(); ++r)
    if (Trim(g->TextMatrix(r, 0)) == titre) return r;
  return -1;
}

// Types into the grid's editor over the cell of that title and column.
bool taperCellule(Grille *g, QLineEdit *éditeur, const QByteArray &titre, int colonne, const QString &texte) {
  const int r = rangée(g, titre);
  if (r < 0) return false;
  cliquerCellule(g, r, colonne);
  // The click makes the screen lay its editor over the cell. Visible is not enough: keys sent
  // before it has the focus could come ahead of its setup.
  if (!QTest::qWaitFor([éditeur] { return éditeur->isVisible() && éditeur->hasFocus(); }, attente::Borne)) return false;
  // The old price has to go first, or the new digits would be mixed with it.
  QTest::keyClick(éditeur, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(éditeur, Qt::Key_Delete);
  frapper(éditeur, texte);
  return true;
}

// The click comes first so that the box has the focus, and keeps it on return: the typed text is
// still pending in the box.
void remplacer(QLineEdit *t, const QString &texte) {
  QTest::mouseClick(t, Qt::LeftButton);
  QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(t, Qt::Key_Delete);
  frapper(t, texte);
}

// Built on the first call and then reused, so the rows and the body see the same scenarios.
const QList<Scénario> &scénarios() {
  static const QList<Scénario> l = {
      // The title of the purchase "Moyen" in "Modifier la rangée".
      {"journal des achats", QStringLiteral("histacha"), 3,
       [](const QByteArray &f) { return QString::fromLatin1(f + ".HIS"); }, true,
       [](FenetreEssai &w) {
         // The order is fixed because the row is clicked by number: "Moyen", of January, is
         // expected at row 1 although the file holds "Zeta", of March, before it.
         paramètres().OrdreHistorique = 0;
         QVERIFY(poserConteneur(w.données("Maison.HIS"), ficheAchat("2025-03-12|Zeta|0|1234.5|100|12.345") +
                                                             ficheAchat("2025-01-05|Moyen|4|500|500") + "\r\n"));
       },
       [](FenetreEssai &w) -> Ecran * {
         if (!choisirMenu(w.f->hist, 1)) return nullptr;
         auto *e = qobject_cast<EcranHistacha *>(écranChargé(QStringLiteral("histacha")));
         if (!e) return nullptr;
         const QRect rc = e->Grille2->rectangleCellule(1, 1);
         // The pause outlasts the double-click interval, so this click stays a single one; the
         // double click that follows it opens the correction frame.
         QTest::mouseClick(e->Grille2->viewport(), Qt::LeftButton, {}, rc.center(),
                           QApplication::doubleClickInterval() + 1);
         QTest::mouseDClick(e->Grille2->viewport(), Qt::LeftButton, {}, rc.center());
         if (!QTest::qWaitFor([e] { return e->Frame2->isVisible(); }, attente::Borne)) return nullptr;
         // Stops here if the sort order put another purchase on row 1, before the wrong one is
         // changed.
         if (e->Text1(0)->text() != QLatin1String("Moyen")) return nullptr;
         remplacer(e->Text1(0), QStringLiteral("Zorglub"));
         return e;
       },
       [](Ecran *e) { cliquerÀGauche(static_cast<EcranHistacha *>(e)->Commande1(0)); },
       {}},
      // The title of the first symbol.
      {"symboles", QStringLiteral("symboles"), 0, [](const QByteArray &) { return QStringLiteral("Symboles.foy"); },
       false,
       [](FenetreEssai &w) {
         QVERIFY(poserConteneur(w.données(QStringLiteral("Symboles.foy")),
                                FicheSymbole("Acme", "ACM") + FicheSymbole("Beta", "BET")));
         // Loads the file just placed into the symbol store in memory; without it the store would
         // still hold what it had before.
         LireSymboles();
       },
       [](FenetreEssai &w) -> Ecran * {
         if (!choisirMenu(w.f->Opération, 3)) return nullptr;
         auto *e = qobject_cast<EcranSymboles *>(écranChargé(QStringLiteral("symboles")));
         // No row is picked: the box with the focus on opening is the one edited, the title of
         // "Acme".
         if (!e || !QTest::qWaitFor([e] { return e->Texte2->hasFocus(); }, attente::Borne)) return nullptr;
         QTest::keyClick(e->Texte2, Qt::Key_A, Qt::ControlModifier);
         QTest::keyClick(e->Texte2, Qt::Key_Delete);
         frapper(e->Texte2, QStringLiteral("Zorglub"));
         return e;
       },
       [](Ecran *e) { cliquerÀGauche(static_cast<EcranSymboles *>(e)->Commande1(0)); },
       {}, true},
      // The further information of the cash "Caisse".
      {"achats", QStringLiteral("Feuille1"), 3, fichierAchats, true,
       [](FenetreEssai &) {
         paramètres().AideCachéeAchat = -1;
         portefeuilleMaison();
       },
       [](FenetreEssai &w) -> Ecran * {
         if (!choisirMenu(w.f->Opération, 0)) return nullptr;
         auto *f = qobject_cast<Feuille1 *>(écranChargé(QStringLiteral("Feuille1")));
         if (!f || !compteEtType(f->ListeModifiable1(0), f->ListeModifiable1(1), f->Liste1, QStringLiteral("Encaisse")))
           return nullptr;
         // The click on the type only selects it; Return confirms it and brings the focus to the
         // box of holdings.
         QTest::keyClick(f->Liste1, Qt::Key_Return);
         if (!QTest::qWaitFor([f] { return f->ListeModifiable1(2)->hasFocus(); }, attente::Borne)) return nullptr;
         choisirEtEntrée(f->ListeModifiable1(2), QStringLiteral("Caisse"));
         // A negative PlacementCourant means that "Caisse" was not taken as the current holding,
         // and the text would then be typed for nothing.
         if (portefeuille().PlacementCourant < 0 || !f->Texte1(1)->isVisible()) return nullptr;
         remplacer(f->Texte1(1), QStringLiteral("Zorglub"));
         return f;
       },
       [](Ecran *e) { cliquerÀGauche(static_cast<Feuille1 *>(e)->Commande1(0)); },
       {}},
      // 1000 of the certificate's capital sold, the sale not yet made: its
      // capital 3800 on disk once made.
      {"vente", QStringLiteral("ventes"), 3, fichierAchats, true,
       [](FenetreEssai &) {
         paramètres().AideCachéeVente = -1;
         portefeuilleMaison();
       },
       [](FenetreEssai &w) -> Ecran * {
         if (!choisirMenu(w.f->Opération, 1)) return nullptr;
         auto *v = qobject_cast<Ventes *>(écranChargé(QStringLiteral("ventes")));
         if (!v || !compteEtType(v->ListeModifiable1(0), v->ListeModifiable1(1), v->Liste1,
                                 QString::fromUtf8("Certificats à taux fixe")))
           return nullptr;
         // With the type chosen, this button leads on to the box of holdings, whose focus is
         // awaited before a name is chosen.
         cliquerÀGauche(v->Commande1(14));
         if (!QTest::qWaitFor([v] { return v->ListeModifiable1(2)->hasFocus(); }, attente::Borne)) return nullptr;
         choisirEtEntrée(v->ListeModifiable1(2), QStringLiteral("Certificat"));
         // Focus on the first box shows that the certificate was accepted; the amount goes into
         // the second, which therefore needs its own click.
         if (!QTest::qWaitFor([v] { return v->Text1(0)->hasFocus(); }, attente::Borne)) return nullptr;
         cliquerÀGauche(v->Text1(1));
         // Selecting all is enough here, as the first digit typed replaces the selection.
         QTest::keyClick(v->Text1(1), Qt::Key_A, Qt::ControlModifier);
         frapper(v->Text1(1), QStringLiteral("1000"));
         return v;
       },
       [](Ecran *e) { cliquerÀGauche(static_cast<Ventes *>(e)->Commande1(0)); },
       {}, false, "3800", Question,
       // The windows opened over it leave the sale on its screen (the
       // options window asks, as it may read another folder).
       {table::Copie, table::Restaurer, table::MotDePasse},
       // The end from outside shows the question without waiting and takes
       // its default: the sale typed is dropped, and nobody is told.
       {table::Signal}},
      // A new price of the share "Acier" in the asset report.
      {"bilan de l'actif", QStringLiteral("rapport1"), 3, fichierAchats, true,
       [](FenetreEssai &) { portefeuilleMaison(); },
       [](FenetreEssai &w) -> Ecran * {
         if (!choisirMenu(w.f->rapport, 0)) return nullptr;
         auto *e = qobject_cast<EcranRapport1 *>(écranChargé(QStringLiteral("rapport1")));
         // Column 6 holds the price in this report. It is typed with a decimal comma, "4321,5",
         // but is looked for on disk with a point, "4321.5", as the scenario's marker says.
         if (!e || !taperCellule(e->Grille2, e->Texte2, "Acier", 6, QStringLiteral("4321,5"))) return nullptr;
         return e;
       },
       [](Ecran *e) { cliquerÀGauche(static_cast<EcranRapport1 *>(e)->Commande1(0)); },
       {}, false, "4321.5"},
      // A new price of the share "Acier" in the quotes.
      {"cotes", QStringLiteral("cotes"), 3, fichierAchats, true,
       [](FenetreEssai &) {
         // The market is set before the screen opens, so that the grid does not depend on an
         // earlier choice.
         paramètres().DernierMarché = 0;
         portefeuilleMaison();
       },
       [](FenetreEssai &w) -> Ecran * {
         if (!choisirMenu(w.f->Opération, 2)) return nullptr;
         auto *e = qobject_cast<EcranCotes *>(écranChargé(QStringLiteral("cotes")));
         // The same price as in the asset report, but in column 3 of this grid.
         if (!e || !taperCellule(e->Grille2, e->Texte2, "Acier", 3, QStringLiteral("4321,5"))) return nullptr;
         return e;
       },
       [](Ecran *e) { cliquerÀGauche(static_cast<EcranCotes *>(e)->Commande1(0)); },
       {}, false, "4321.5"},
  };
  return l;
}

}  // namespace

// Runs each scenario through the shared frame, which holds the state common to the rows: installed
// once, cleaned after every row.
class TestSortiesPortefeuille : public QObject {
  Q_OBJECT
  table::Cadre cadre;

 private slots:
  // Registers the screens of all the scenarios in the list; one added there needs its own
  // registration here, or opening it by its menu would find no screen.
  void initTestCase() {
    enregistrerÉcransAchat();
    enregistrerÉcranHistoriqueAchats();
    enregistrerÉcransSymboles();
    enregistrerÉcransVente();
    enregistrerÉcransCotes();
    enregistrerÉcransRapportActif();
    cadre.installer();
  }
  void cleanup() { cadre.nettoyer(); }

  // Qt Test finds the rows by the "_data" suffix, so the two slots must be renamed together.
  void sorties_data() { table::lignes(scénarios()); }
  void sorties() { cadre.ligneCourante(scénarios()); }
};

QTEST_MAIN(TestSortiesPortefeuille)
#include "tst_sorties_portefeuille.moc"
