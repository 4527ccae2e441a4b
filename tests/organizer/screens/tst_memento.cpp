/*
 * Drives the agenda editor, with its two month calendars, day list, description field and option
 * buttons, through simulated clicks and keys. Most tests put records in
 * magasinMémento().TexteMémento, open the screen, choose a day with jour, perhaps an event with
 * item, type, and then read the text back byte by byte. A typed event goes into the text when the
 * day or the screen is left or a button ends the entry, so the checks on records come after such a
 * step. Later tests cover the settings files, the save on leaving and a failed write.
 */
#include <QDir>
#include <QFile>
#include <QtTest>

#include "core/calcul.h"
#include "core/etat.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "organizer/memento.h"
#include "organizer/screens/histmemo.h"
#include "organizer/screens/memento.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/texte.h"
#include "support/controles.h"
#include "support/gestes.h"
#include "support/support.h"

namespace {

// The year xxxx is replaced before xx, which would otherwise match inside it; xxxx/xx/31 gives
// 2026-03-31. The text is converted before LSet pads it: é takes two bytes in UTF-8 and one in the
// agenda, so padding first would spoil the 120-byte field and the record's 160 bytes.
QByteArray fiche(const QByteArray &motif, const QByteArray &texte, char affichage = '1', char répétition = '3') {
  QByteArray date = motif;
  date.replace('/', '-');
  if (date.startsWith("xxxx")) date = "2026" + date.mid(4);
  date.replace("xx", "03");
  return Chr(30) + motif + date + date + " 0" + affichage + répétition + Space(4) +
         LSet(depuisÉcran(QString::fromUtf8(texte)), 120) + Chr(31);
}
const QByteArray vide = Space(159) + Chr(31);

QStringList lignes(QListWidget *l) {
  QStringList r;
  for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
  return r;
}

}  // namespace

class TestEcranMemento : public QObject {
  Q_OBJECT
  DossierTest *dossier = nullptr;

  // Besides an active window this waits for chargementTerminé, so that the tests do not click on
  // days while the screen is still loading. A nullptr means that one of these waits ran out.
  EcranMemento *ouvrir() {
    auto *e = qobject_cast<EcranMemento *>(chargerÉcran("Memento"));
    if (!e) return nullptr;
    e->activateWindow();
    if (!QTest::qWaitForWindowActive(e, attente::Borne)) return nullptr;
    if (!QTest::qWaitFor([e] { return e->chargementTerminé(); }, attente::Borne)) return nullptr;
    return e;
  }
  // A press on day d of calendar c.
  static void jour(EcranMemento *e, int c, int d) {
    // Calendar 0 is the left one, 1 the right. A day the month does not have has no visible label
    // and fails here.
    QLabel *l = e->étiquetteDuJour(c, d);
    QVERIFY2(l && l->isVisible(), "day not shown");
    QTest::mouseClick(l, Qt::LeftButton);
  }
  // Press and release on item i of the list.
  static void item(EcranMemento *e, int i) {
    QListWidgetItem *it = e->List1->item(i);
    QVERIFY(it);
    QTest::mouseClick(e->List1->viewport(), Qt::LeftButton, {}, e->List1->visualItemRect(it).center(),
                      QApplication::doubleClickInterval() + 1);
  }
  // The focus is tested first and not set, so each call also proves that the screen itself had put
  // the cursor in the right field.
  static void taper(QWidget *w, const QString &t) {
    QVERIFY(w->hasFocus());
    frapper(w, t);
  }
  static void effacerTexte(EcranMemento *e) {
    QTest::mouseClick(e->Text1->viewport(), Qt::LeftButton);
    QVERIFY(e->Text1->hasFocus());
    QTest::keyClick(e->Text1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(e->Text1, Qt::Key_Delete);
  }
  QString donnée(const QString &nom) const { return dossier->chemin(QStringLiteral("donnees/") + nom); }
  static QStringList titresDuTexte() {
    QStringList r;
    const QByteArray &t = magasinMémento().TexteMémento;
    // Walks the records in the order they are stored, which is not the order of the list on
    // screen. p counts from 1, p + 159 is the record's last byte, and blank slots are skipped.
    for (int p = 1; p + 159 <= t.size(); p += 160)
      if (t.at(p - 1) == char(30)) r << versÉcran(DescriptionMémento(t, p));
    return r;
  }

 private slots:
  void initTestCase() {
    préparerBoîtesDeTest();
    enregistrerÉcransRemplaçants();
    enregistrerÉcransAgenda();
  }
  void init() {
    FermerÉcrans(0);
    delete dossier;
    dossier = new DossierTest;
    QDir().mkpath(dossier->chemin("donnees"));
    // The program folder is needed as well as the data folder: the settings files that
    // optionsDuMemento reads back are found there.
    QDir().mkpath(dossier->chemin("prog"));
    réinitialiserPourTests();
    état().ÉtapeDépart = 0;
    paramètres().DossierDonnées = depuisÉcran(dossier->chemin("donnees/"));
    fixerDossierLogiciel(dossier->chemin("prog"));
    fixerAujourdhui(QDate(2026, 3, 10));
  }
  void cleanup() {
    FermerÉcrans(0);
    QCOMPARE(Boites::réponsesEnAttente(), 0);
  }
  void cleanupTestCase() { delete dossier; }

  void calendriers_data() {
    QTest::addColumn<QDate>("aujourdhui");
    QTest::addColumn<QString>("titre1");
    QTest::addColumn<QString>("titre2");
    QTest::addColumn<int>("premier");  // label of the 1st
    QTest::addColumn<int>("jours");
    QTest::addColumn<QString>("liste");
    // premier is the index of the label that shows the 1st, with weeks starting on Sunday: 1
    // February 2024 was a Thursday, so 4, and the 29 days fill labels 4 to 32. 1 March 2026 is a
    // Sunday and starts at 0. The other labels of the six weeks must be hidden.
    QTest::newRow("fevrier bissextile") << QDate(2024, 2, 10) << "Février 2024"
                                        << "Mars 2024" << 4 << 29 << "Liste des événements du 10 février 2024";
    QTest::newRow("mois commencant un dimanche")
        << QDate(2026, 3, 1) << "Mars 2026" << "Avril 2026" << 0 << 31 << "Liste des événements du 1 mars 2026";
    QTest::newRow("decembre") << QDate(2026, 12, 31) << "Décembre 2026"
                              << "Janvier 2027" << 2 << 31 << "Liste des événements du 31 décembre 2026";
  }
  void calendriers() {
    QFETCH(QDate, aujourdhui);
    QFETCH(QString, titre1);
    QFETCH(QString, titre2);
    QFETCH(int, premier);
    QFETCH(int, jours);
    QFETCH(QString, liste);
    fixerAujourdhui(aujourdhui);
    auto *e = ouvrir();
    QVERIFY(e);
    QCOMPARE(nomÉcranOuvert(), QStringLiteral("Memento"));
    QCOMPARE(e->Label3(3)->text(), " Agenda et mémento");
    QCOMPARE(e->Picture1(0)->titre(), titre1);
    QCOMPARE(e->Picture1(1)->titre(), titre2);
    for (int k = 0; k < 42; ++k) {
      QLabel *l = e->Label1(k);
      const bool montré = k >= premier && k < premier + jours;
      QCOMPARE(l->isVisible(), montré);
      if (montré) QCOMPARE(l->text(), QString::number(k - premier + 1));
    }
    // Today is the chosen day, ready for a new event.
    QCOMPARE(e->Label3(0)->text(), liste);
    QVERIFY(e->étiquetteDuJour(0, aujourdhui.day())->autoFillBackground());
    QVERIFY(e->Text1->hasFocus());
    QVERIFY(e->Option1(2)->isChecked() && e->Option1(3)->isChecked());
    QVERIFY(e->Frame1(0)->isHidden() && e->Commande1(13)->isHidden());
    QCOMPARE(e->Combo1->currentText(), "3");
  }

  // The arrows move the left calendar by two months or one year: March to May 2026, back to May
  // 2025, then March 2025. A monthly event on the 31st is framed only in months that have one,
  // unlike the history, which lists it on 30 June.
  void joursEncadres() {
    magasinMémento().TexteMémento = fiche("2026/03/05", "une fois") + fiche("xxxx/xx/31", "fin de mois", '1', '4') +
                              fiche("xxxx/03/20", "anniversaire", '1', '5') + vide;
    auto *e = ouvrir();
    QVERIFY(e);
    auto encadrés = [e](int c) {
      QList<int> r;
      for (int d = 1; d <= 31; ++d)
        if (e->jourEncadré(c, d)) r << d;
      return r;
    };
    QCOMPARE(encadrés(0), (QList<int>{5, 20, 31}));
    QCOMPARE(encadrés(1), QList<int>());  // April: no 31st
    capturer(e, "memento_encadres.png");
    cliquer(e->Commande1(12));
    QCOMPARE(e->Picture1(0)->titre(), "Mai 2026");
    QCOMPARE(encadrés(0), QList<int>{31});
    QCOMPARE(encadrés(1), QList<int>());
    QCOMPARE(e->Label3(0)->text(), "Liste des événements");
    cliquer(e->Commande1(6));
    QCOMPARE(e->Picture1(0)->titre(), "Mai 2025");
    cliquer(e->Commande1(11));
    QCOMPARE(e->Picture1(0)->titre(), "Mars 2025");
    // The yearly event shows in every year, the one-time event only in its own.
    QCOMPARE(encadrés(0), (QList<int>{20, 31}));
  }

  void bornesDeNavigation_data() {
    QTest::addColumn<QDate>("aujourdhui");
    QTest::addColumn<int>("bouton");
    QTest::addColumn<int>("fois");
    QTest::addColumn<QString>("titre1");
    QTest::addColumn<QString>("titre2");
    // The left calendar must stop at its limits however often the button is pressed. From June 102
    // the first press reaches 101 and two more change nothing. In the next row the steps of two
    // months give April and February 101, and a further one stops at January instead of leaving
    // the year.
    QTest::newRow("annee 101") << QDate(102, 6, 1) << 6 << 3 << "Juin 101"
                               << "Juillet 101";
    QTest::newRow("janvier 101") << QDate(101, 6, 1) << 11 << 4 << "Janvier 101"
                                 << "Février 101";
    QTest::newRow("annee 9998") << QDate(9997, 12, 1) << 7 << 3 << "Décembre 9998"
                                << "Janvier 9999";
    QTest::newRow("novembre 9999, le second vide") << QDate(9998, 10, 1) << 12 << 4 << "Novembre 9999" << "";
  }
  void bornesDeNavigation() {
    QFETCH(QDate, aujourdhui);
    QFETCH(int, bouton);
    QFETCH(int, fois);
    QFETCH(QString, titre1);
    QFETCH(QString, titre2);
    fixerAujourdhui(aujourdhui);
    auto *e = ouvrir();
    QVERIFY(e);
    for (int i = 0; i < fois; ++i) cliquer(e->Commande1(bouton));
    QCOMPARE(e->Picture1(0)->titre(), titre1);
    QCOMPARE(e->Picture1(1)->titre(), titre2);
    bool unJour = false;
    for (int k = 0; k < 42; ++k) unJour = unJour || e->Label2(k)->isVisible();
    // An empty second title stands for a calendar without a month, which must then show no day
    // label at all.
    QCOMPARE(unJour, !titre2.isEmpty());
  }

  void nouvelEvenementEtChangementDeJour() {
    magasinMémento().TexteMémento = fiche("2026/03/12", "10h00 existant");
    auto *e = ouvrir();
    QVERIFY(e);
    // A day with events: they are listed and the description stays empty.
    jour(e, 0, 12);
    QCOMPARE(lignes(e->List1), QStringList{"10h00 existant"});
    QVERIFY(e->Text1->toPlainText().isEmpty());
    taper(e->Text1, "09h00 café");
    QVERIFY(e->Frame1(0)->isVisible() && e->Frame1(1)->isVisible());
    QVERIFY(magasinMémento().MémentoModifié);
    // Another day: the event is written on the first one, which stays framed.
    jour(e, 0, 13);
    // The new event is added behind the existing record although its hour is earlier; only the
    // list on screen is sorted. It therefore starts at 161, and the event of the 13th after it at
    // 321.
    QCOMPARE(titresDuTexte(), (QStringList{"10h00 existant", "09h00 café"}));
    QCOMPARE(MotifMémento(magasinMémento().TexteMémento, 161), QByteArray("2026/03/12"));
    QVERIFY(e->jourEncadré(0, 12));
    QVERIFY(!e->jourEncadré(0, 13));
    QCOMPARE(e->Label3(0)->text(), "Liste des événements du 13 mars 2026");
    // A new event on a day without any, then "Terminer cette date".
    taper(e->Text1, "anniversaire");
    cliquer(e->Option1(5));
    QVERIFY(e->Text1->hasFocus());
    cliquer(e->Commande1(10));
    QVERIFY(e->jourEncadré(0, 13));
    QCOMPARE(e->Label3(0)->text(), "Liste des événements");
    QCOMPARE(MotifMémento(magasinMémento().TexteMémento, 321), QByteArray("xxxx/03/13"));
    // With no day chosen typing is refused and a click says why.
    Boites::répondre(vbOK);
    QTest::mouseClick(e->Text1->viewport(), Qt::LeftButton);
    QCOMPARE(Boites::vues().last().texte,
             "Avant d'écrire un événement,\r\nchoisir une date en cliquant\r\ndans calendrier de gauche.");
    // frapper is called directly because taper would insist on the focus; here it only matters
    // that the keys leave nothing in the field.
    frapper(e->Text1, "x");
    QVERIFY(e->Text1->toPlainText().isEmpty());
  }

  void modifierEtViderUnEvenement() {
    magasinMémento().TexteMémento = fiche("2026/03/12", "b deuxième") + fiche("2026/03/12", "c troisième") + vide;
    auto *e = ouvrir();
    QVERIFY(e);
    jour(e, 0, 12);
    // Listing cut the blank record out.
    QCOMPARE(magasinMémento().TexteMémento.size(), 320);
    item(e, 1);
    QCOMPARE(e->Text1->toPlainText(), "c troisième");
    QVERIFY(e->Text1->hasFocus());
    QVERIFY(e->Commande1(13)->isVisible());
    QVERIFY(e->Option1(1)->isChecked() && e->Option1(3)->isChecked());
    effacerTexte(e);
    taper(e->Text1, "a premier");
    cliquer(e->Commande1(8));
    // The list is sorted again, so the renamed event moves to the top, but its record is rewritten
    // where it stood. That is why the text gives the two in the opposite order.
    QCOMPARE(lignes(e->List1), (QStringList{"a premier", "b deuxième"}));
    QCOMPARE(titresDuTexte(), (QStringList{"b deuxième", "a premier"}));
    // Emptied, then the day left: the records go blank and the day unframed.
    for (int i : {0, 0}) {
      item(e, i);
      effacerTexte(e);
      cliquer(e->Commande1(8));
    }
    QVERIFY(e->List1->count() == 0);
    QVERIFY(!e->jourEncadré(0, 12));
    QCOMPARE(magasinMémento().TexteMémento, vide + vide);
    capturer(e, "memento_vide.png");
  }

  void supprimerParLeBouton() {
    magasinMémento().TexteMémento = fiche("2026/03/12", "dentiste");
    auto *e = ouvrir();
    QVERIFY(e);
    jour(e, 0, 12);
    item(e, 0);
    Boites::répondre(vbNo);
    cliquer(e->Commande1(9));
    QCOMPARE(Boites::vues().last().texte, "Désirez-vous supprimer l'événement ...\r\n«dentiste» ?");
    QCOMPARE(titresDuTexte(), QStringList{"dentiste"});
    Boites::répondre(vbYes);
    cliquer(e->Commande1(9));
    // The record is blanked and not cut out: the text is still 160 bytes long. The refusal before
    // it left the event chosen, so the button is pressed again directly.
    QCOMPARE(magasinMémento().TexteMémento, vide);
    QCOMPARE(e->List1->count(), 0);
    QVERIFY(!e->jourEncadré(0, 12));
    QVERIFY(e->Text1->hasFocus());
  }

  void affichageParDefaut() {
    paramètres().AffichageÉvénement = 2;
    auto *e = ouvrir();
    QVERIFY(e);
    jour(e, 0, 12);
    QVERIFY(e->Option1(2)->isChecked());
    taper(e->Text1, "premier");
    // Choosing option 0 also stores it in the settings as the starting choice for the next event,
    // as day 13 shows. Choosing option 2 there changes that event only: the setting stays 0, and
    // day 14 starts on option 0 again.
    cliquer(e->Option1(0));
    QCOMPARE(paramètres().AffichageÉvénement, 0);
    // The focus went on to the repetition.
    QVERIFY(e->Option1(3)->hasFocus());
    jour(e, 0, 13);
    QVERIFY(e->Option1(0)->isChecked());
    taper(e->Text1, "second");
    cliquer(e->Option1(2));
    QVERIFY(e->Combo1->hasFocus());
    jour(e, 0, 14);
    QVERIFY(e->Option1(0)->isChecked());
    QCOMPARE(paramètres().AffichageÉvénement, 0);
    const QByteArray &t = magasinMémento().TexteMémento;
    // at counts from 0 and Mid from 1. at(33) is the 34th byte of the first record, its display
    // digit; Mid from 160 + 32 reads bytes 32 and 33 of the second, the number of days,
    // right-aligned in two characters.
    QCOMPARE(t.at(33), '0');
    QCOMPARE(t.at(160 + 33), '2');
    QCOMPARE(Mid(t, 160 + 32, 2), QByteArray(" 3"));
  }

  void joursEtRepetition() {
    auto *e = ouvrir();
    QVERIFY(e);
    jour(e, 0, 31);
    taper(e->Text1, "loyer");
    QVERIFY(choisirDansListe(e->Combo1, "7"));
    QCOMPARE(e->Combo1->currentText(), "7");
    QVERIFY(e->Option1(2)->isChecked());
    // Enter on the list goes on to the repetition.
    QTest::keyClick(e->Combo1, Qt::Key_Return);
    QVERIFY(e->Option1(3)->hasFocus());
    QTest::keyClick(e->Option1(3), Qt::Key_Down);
    QVERIFY(e->Option1(4)->isChecked());
    cliquer(e->Commande1(10));
    const QByteArray &t = magasinMémento().TexteMémento;
    QCOMPARE(MotifMémento(t, 1), QByteArray("xxxx/xx/31"));
    // The warning date is the event's date less the chosen days: 31 March less 7 gives the 24th.
    // The four bytes checked next are the days " 7", the display digit 2 and the repetition digit
    // 4 for monthly.
    QCOMPARE(DateAvertirMémento(t, 1), QByteArray("2026-03-24"));
    QCOMPARE(Mid(t, 32, 4), QByteArray(" 724"));
    // A monthly event on the 31st: not on the 30th of April.
    QVERIFY(e->jourEncadré(0, 31));
    QVERIFY(!e->jourEncadré(1, 30));
    cliquer(e->Commande1(12));
    QVERIFY(e->jourEncadré(0, 31));  // May
  }

  void tabulationRejoueEntree() {
    auto *e = ouvrir();
    QVERIFY(e);
    jour(e, 0, 12);
    taper(e->Text1, "x");
    // Tab in the description goes to the display option, Tab on it chooses it.
    QTest::keyClick(e->Text1, Qt::Key_Tab);
    QVERIFY(e->Option1(2)->hasFocus());
    QTest::keyClick(e->Option1(2), Qt::Key_Tab);
    ATTENDRE(e->Combo1->hasFocus());
    QTest::keyClick(e->Combo1, Qt::Key_Tab);
    ATTENDRE(e->Option1(3)->hasFocus());
    QTest::keyClick(e->Option1(3), Qt::Key_Tab);
    ATTENDRE(e->Text1->hasFocus());
  }

  void changementDeDate_data() {
    QTest::addColumn<QString>("saisie");
    QTest::addColumn<bool>("valide");
    QTest::addColumn<QString>("corrigée");
    QTest::addColumn<int>("calendrier");
    QTest::addColumn<int>("jourEncadré");
    QTest::newRow("mois 13") << "2026-13-01" << false << "" << 0 << 0;
    QTest::newRow("jour 32") << "2026-04-32" << false << "" << 0 << 0;
    QTest::newRow("avant 1900") << "1899-04-01" << false << "" << 0 << 0;
    QTest::newRow("31 avril abaisse") << "2026-04-31" << true << "2026-04-30" << 1 << 30;
    QTest::newRow("valide") << "2026-03-20" << true << "2026-03-20" << 0 << 20;
    // The field drops the letters as they are typed, so what is left reads 2026-03-20.
    QTest::newRow("lettres refusees") << "2026-0a3-2b0" << true << "2026-03-20" << 0 << 20;
  }
  void changementDeDate() {
    QFETCH(QString, saisie);
    QFETCH(bool, valide);
    QFETCH(QString, corrigée);
    QFETCH(int, calendrier);
    QFETCH(int, jourEncadré);
    // Stored with réunion first but listed after autre, so item 1 on screen is record 1 in the
    // text. The checks below read position 1 for that reason. autre stays on the 12th, which must
    // keep its frame once réunion has moved.
    magasinMémento().TexteMémento = fiche("2026/03/12", "réunion") + fiche("2026/03/12", "autre");
    auto *e = ouvrir();
    QVERIFY(e);
    jour(e, 0, 12);
    item(e, 1);
    QCOMPARE(e->Text1->toPlainText(), "réunion");
    cliquer(e->Commande1(13));
    QVERIFY(e->Frame3->isVisible());
    QCOMPARE(e->Text2(0)->text(), "2026-03-12");
    QVERIFY(e->Text2(0)->hasFocus());
    QTest::keyClick(e->Text2(0), Qt::Key_End);
    QTest::keyClick(e->Text2(0), Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClick(e->Text2(0), Qt::Key_Backspace);
    frapper(e->Text2(0), saisie);
    if (QTest::currentDataTag() == QByteArray("31 avril abaisse")) capturer(e, "memento_changer_date.png");
    if (!valide) {
      Boites::répondre(vbOK);
      cliquer(e->Command2(0));
      QCOMPARE(Boites::vues().last().texte, "Écrire l'année, le mois et le jour\r\nde la date.\r\nExemple : 2002-10-25");
      QVERIFY(e->Frame3->isVisible());
      QVERIFY(e->Text2(0)->hasFocus());
      // A refused date leaves the record as it was and the panel open for another try. The rest of
      // the test is for accepted dates only.
      QCOMPARE(MotifMémento(magasinMémento().TexteMémento, 1), QByteArray("2026/03/12"));
      return;
    }
    cliquer(e->Command2(0));
    QVERIFY(e->Frame3->isHidden());
    QCOMPARE(e->Text2(0)->text(), corrigée);
    const QByteArray &t = magasinMémento().TexteMémento;
    QCOMPARE(t.size(), 320);
    QCOMPARE(DescriptionMémento(t, 1), QByteArray("r\xe9union"));
    QCOMPARE(DateÉvénementMémento(t, 1), corrigée.toLatin1());
    QCOMPARE(MotifMémento(t, 1), QString(corrigée).replace('-', '/').toLatin1());
    // The day listed again, the moved event no longer on it.
    QCOMPARE(lignes(e->List1), QStringList{"autre"});
    QVERIFY(e->Text1->toPlainText().isEmpty());
    QVERIFY(e->jourEncadré(calendrier, jourEncadré));
    QVERIFY(e->jourEncadré(0, 12));
  }

  void optionsDuMemento() {
    paramètres().MémentoAuDémarrage = "6";
    paramètres().DuréeMémento = 3;  // out of range: shown as 9
    auto *e = ouvrir();
    QVERIFY(e);
    cliquer(e->Commande1(1));
    QVERIFY(e->Frame2->isVisible());
    // An option's index is the value stored: 6 or 7 as text for the display at start, and 9 to 11
    // as a number for the duration. Choosing one in the first group moves the focus to the second,
    // and from there to the confirm button.
    QVERIFY(e->Option1(6)->isChecked() && e->Option1(6)->hasFocus());
    QVERIFY(e->Option1(9)->isChecked());
    capturer(e, "memento_options.png");
    cliquer(e->Option1(7));
    QVERIFY(e->Option1(9)->hasFocus());
    cliquer(e->Option1(11));
    QVERIFY(e->Command1(0)->hasFocus());
    cliquer(e->Command1(0));
    QVERIFY(e->Frame2->isHidden());
    QCOMPARE(paramètres().MémentoAuDémarrage, QByteArray("7"));
    QCOMPARE(paramètres().DuréeMémento, 11);
    // Both settings files hold the two options, as the reminder reads them.
    for (const char *nom : {"defaut", "defaut1"}) {
      // Other values are put in memory before each file is read; without that, the checks would
      // pass on what the panel had just set, even if the file held nothing.
      paramètres().MémentoAuDémarrage = "6";
      paramètres().DuréeMémento = 9;
      QVERIFY(LireParamètres(dossier->chemin(QStringLiteral("prog/")) + QLatin1String(nom)));
      QCOMPARE(paramètres().MémentoAuDémarrage, QByteArray("7"));
      QCOMPARE(paramètres().DuréeMémento, 11);
    }
    // "Annuler" changes nothing.
    cliquer(e->Commande1(1));
    QVERIFY(e->Option1(7)->isChecked() && e->Option1(11)->isChecked());
    cliquer(e->Option1(6));
    cliquer(e->Command1(1));
    QCOMPARE(paramètres().MémentoAuDémarrage, QByteArray("7"));
  }

  void changementDEcranEnregistre() {
    auto *e = ouvrir();
    QVERIFY(e);
    jour(e, 0, 12);
    taper(e->Text1, "09h30 banque");
    // No button ends the entry here. The change of screen alone has to put the typed event into
    // the text and write the file before the history opens.
    QVERIFY(ChangerÉcran(QStringLiteral("histmemo")));
    QVERIFY(QFile::exists(donnée("Memento.foy")));
    const QByteArray lu = lireMagasin(FichierMémento());
    QCOMPARE(lu.size(), 160);
    QCOMPARE(DescriptionMémento(lu, 1), QByteArray("09h30 banque"));
    QCOMPARE(MotifMémento(lu, 1), QByteArray("2026/03/12"));
    QCOMPARE(nomÉcranOuvert(), QStringLiteral("histmemo"));
  }

  void fermerEtHistorique() {
    magasinMémento().TexteMémento = fiche("2026/03/12", "réunion");
    auto *e = ouvrir();
    QVERIFY(e);
    // Nothing changed: nothing written.
    cliquer(e->Commande1(0));
    QVERIFY(!QFile::exists(donnée("Memento.foy")));
    QVERIFY(magasinMémento().TexteMémento.isEmpty());
    // Closing emptied the text in memory, and nothing was written to read it back from, so the
    // record is put in again before the second opening.
    magasinMémento().TexteMémento = fiche("2026/03/12", "réunion");
    e = ouvrir();
    QVERIFY(e);
    jour(e, 0, 11);
    taper(e->Text1, "midi");
    cliquer(e->Commande1(2));
    QVERIFY(écranChargé("histmemo"));
    QVERIFY(!écranChargé("Memento"));
    QCOMPARE(lireMagasin(FichierMémento()).size(), 320);
    QCOMPARE(magasinMémento().TexteMémento.size(), 320);
  }

  void ecritureEchoueeGardeLeTexte() {
    auto *e = ouvrir();
    QVERIFY(e);
    jour(e, 0, 12);
    taper(e->Text1, "gardé");
    // Makes the write fail before its first byte. It is set back to -1 right after the click and
    // before the checks, because a check that fails returns from the test at once and would leave
    // later tests unable to save.
    chemins_essai::échecAprèsOctets = 0;
    Boites::répondre(vbOK);
    cliquer(e->Commande1(0));
    chemins_essai::échecAprèsOctets = -1;
    QVERIFY(Boites::vues().last().texte.contains("Memento.foy"));
    // The typed event stays in memory, still to be saved.
    QVERIFY(magasinMémento().MémentoModifié);
    QCOMPARE(DescriptionMémento(magasinMémento().TexteMémento, 1), QByteArray("gard\xe9"));
    QVERIFY(!QFile::exists(donnée("Memento.foy")));
  }

  void reglesEtBulles() {
    auto *e = ouvrir();
    QVERIFY(e);
    Boites::répondre(vbOK);
    cliquer(e->Commande1(3));
    QVERIFY(Boites::vues().last().texte.startsWith("Pour que les événements soient ordonnés selon leur heure"));
    QVERIFY(Boites::vues().last().texte.endsWith("permet d'imprimer votre agenda."));
    QTest::mouseMove(e->Commande1(2));
    ATTENDRE(e->bulleVisible());
    QCOMPARE(e->texteBulleAffichée(), "Présenter tous les événements\nen ordre chronologique.");
    // Its place, 540 twips from the top, is taken by the list's title: it
    // goes to the nearest place beside its button that covers least.
    const QString défaut = défautBulle(e->Image1, e, e->Commande1(2));
    // défautBulle returns a description of what is wrong with the balloon's place, and an empty
    // text if nothing is; the description becomes the failure message.
    QVERIFY2(défaut.isEmpty(), qPrintable(défaut));
    QTest::mouseMove(e->List1->viewport(), QPoint(20, 20));
    ATTENDRE(!e->bulleVisible());
  }
};

QTEST_MAIN(TestEcranMemento)
#include "tst_memento.moc"
