// Every screen the main window's menus open, shown beneath its menu bar:
// Alt and the access key of each of the screen's buttons presses that
// button, not a menu of the bar, whichever of the two claims the key; the
// menu titles whose key no button of the screen has still open their menu.
#include "core/calcul.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "core/tableecrans.h"
#include "organizer/memento.h"
#include "platform/boites.h"
#include "platform/texte.h"
#include "programs/ecrans_foyalis.h"
#include "quotes/configcotes.h"
#include "support/fenetres.h"
#include "support/gestes.h"
#include "support/support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include <memory>

namespace {

MenuIndexe *menuDe(FenetrePrincipale &f, MenuPrincipal m) {
  switch (m) {
    case MenuPrincipal::Fichiers: return f.fichier;
    case MenuPrincipal::Opérations: return f.Opération;
    case MenuPrincipal::Bilans: return f.rapport;
    case MenuPrincipal::Historiques: return f.hist;
    case MenuPrincipal::Recherche: return f.recher;
    case MenuPrincipal::Informations: return f.Aide;
  }
  return nullptr;
}

// The key Alt + letter as the keyboard sends it.
Qt::Key toucheDe(const QKeySequence &accès) { return accès[0].key(); }

QString nomDe(const QAbstractButton *b) { return QStringLiteral("«%1»").arg(b->text()); }

}  // namespace

class TestTouchesEcrans : public QObject {
  Q_OBJECT
  std::unique_ptr<DossierTest> dossier;
  std::unique_ptr<FenetrePrincipaleMontree> montrée;

  // Alt + the key on the focus as a user presses it, the buttons' clicks
  // held back (the press is what is looked at); "" when b went down and no
  // menu opened.
  static QString presser(FenetrePrincipale &f, QAbstractButton *b, const QKeySequence &accès) {
    QWidget *focus = QApplication::focusWidget();
    if (!focus || focus->window() != &f) focus = &f;
    const QSignalBlocker retenu(b);
    QTest::keyClick(focus, toucheDe(accès), Qt::AltModifier);
    const bool enfoncé = b->isDown();
    QString faute;
    if (QWidget *menu = QApplication::activePopupWidget()) {
      faute = QStringLiteral("un menu s'ouvre");
      menu->close();
    } else if (!enfoncé) {
      faute = QStringLiteral("le bouton n'est pas pressé");
    } else if (f.menuBar()->hasFocus()) {
      faute = QStringLiteral("la barre des menus prend les touches");
    }
    // The press lets go after its 100 ms, its click still held back.
    if (!QTest::qWaitFor([b] { return !b->isDown(); }, attente::Borne)) faute = QStringLiteral("le bouton reste enfoncé");
    return faute;
  }

 private slots:
  void initTestCase() {
    brancherAgenda();
    brancherCotes();
    enregistrerÉcransFoyalis();
  }
  void init() {
    réinitialiserPourTests();
    dossier = std::make_unique<DossierTest>();
    QDir().mkpath(dossier->chemin(QStringLiteral("donnees")));
    QDir().mkpath(dossier->chemin(QStringLiteral("prog")));
    paramètres().DossierDonnées = depuisÉcran(dossier->chemin(QStringLiteral("donnees/")));
    paramètres().PortModem = 2;
    fixerDossierLogiciel(dossier->chemin(QStringLiteral("prog")));
    fixerAujourdhui(QDate(2026, 12, 16));
    état().ÉtapeDépart = 0;
    EffaceTables();
    état().NomFichier = "Maison";
    CréerFichier();
    montrée = std::make_unique<FenetrePrincipaleMontree>();
    montrée->fenêtre.activerMenus(true);
    QVERIFY(montrée->active());
  }
  void cleanup() {
    FermerÉcrans();
    montrée.reset();
    Boites::effacer();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Every menu item that opens a screen.
  void touchesDesEcrans_data() {
    QTest::addColumn<int>("menu");
    QTest::addColumn<int>("item");
    for (const FicheÉcran &f : tableÉcrans())
      for (const ItemsMenu &m : f.menus)
        for (int i = m.premier; i <= m.dernier; ++i)
          if (écranDuMenu(m.menu, i) == QLatin1String(f.nom))
            QTest::addRow("%s %d.%d", f.nom, static_cast<int>(m.menu), i) << static_cast<int>(m.menu) << i;
  }
  void touchesDesEcrans() {
    QFETCH(int, menu);
    QFETCH(int, item);
    FenetrePrincipale &f = montrée->fenêtre;
    const QString nom = écranDuMenu(static_cast<MenuPrincipal>(menu), item);
    // Whatever the screen asks on its way in is answered.
    for (int k = 0; k < 20; ++k) Boites::répondre(vbOK);
    QVERIFY(choisirMenu(menuDe(f, static_cast<MenuPrincipal>(menu)), item));
    Ecran *e = écranChargé(nom);
    QVERIFY2(e, qPrintable(nom));
    QTest::qWait(50);
    Boites::effacer();
    // A window of its own has no menu bar.
    if (e->fenêtreSéparée() || e->isWindow()) return;
    QVERIFY(QTest::qWaitForWindowActive(&f, attente::Borne));
    QVERIFY(e->isVisible());

    QStringList fautes;
    QList<QKeySequence> prises;
    for (QAbstractButton *b : e->findChildren<QAbstractButton *>()) {
      const QKeySequence accès = QKeySequence::mnemonic(b->text());
      if (accès.isEmpty() || !b->isVisible() || !b->isEnabled()) continue;
      prises << accès;
      // Twice: Qt hands a key two owners claim to each in turn.
      for (int fois = 1; fois <= 2; ++fois)
        if (const QString faute = presser(f, b, accès); !faute.isEmpty())
          fautes << QStringLiteral("%1 (%2, %3e fois) : %4").arg(nomDe(b), accès.toString()).arg(fois).arg(faute);
    }
    QVERIFY2(fautes.isEmpty(), qPrintable(nom + QStringLiteral(" :\n  ") + fautes.join(QStringLiteral("\n  "))));

    // The titles keep their keys the screen leaves free.
    for (QAction *titre : f.menuBar()->actions()) {
      const QKeySequence accès = QKeySequence::mnemonic(titre->text());
      if (accès.isEmpty() || !titre->isEnabled() || !titre->menu() || prises.contains(accès)) continue;
      QWidget *focus = QApplication::focusWidget();
      QTest::keyClick(focus && focus->window() == &f ? focus : &f, toucheDe(accès), Qt::AltModifier);
      const bool ouvert = QTest::qWaitFor([titre] { return titre->menu()->isVisible(); }, attente::Borne);
      titre->menu()->close();
      QVERIFY2(ouvert, qPrintable(nom + QStringLiteral(" : ") + titre->text()));
      ATTENDRE(!QApplication::activePopupWidget());
    }
  }
};

QTEST_MAIN(TestTouchesEcrans)
#include "tst_touchesecrans.moc"
