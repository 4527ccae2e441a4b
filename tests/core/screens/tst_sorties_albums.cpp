// The album's item editor by every way out, a marker typed into an item's
// title and its box not left: the marker reaches the album's file once, or
// the question about its unwritable file is asked and Oui writes it.
#include <QApplication>
#include <QDir>
#include <QListWidget>

#include "albums/album.h"
#include "albums/gestionalbums.h"
#include "albums/screens/album.h"
#include "albums/screens/album2.h"
#include "core/conteneur.h"
#include "platform/texte.h"
#include "quotes/screens/symboles.h"
#include "sortiestable.h"

namespace {

using table::Scénario;

// Sections '-' Divers and '.' Sapin; items Boule (Sapin) and Neige (Divers).
QByteArray albumNoël() {
  QByteArray t = Space(LongueurEntêteAlbum);
  MidSet(t, 1, 1, "-");
  MidSet(t, 2, 30, LSet("Divers", 30));
  MidSet(t, 1 + LongueurCaseSection, 1, ".");
  MidSet(t, 2 + LongueurCaseSection, 30, LSet("Sapin", 30));
  for (const auto &[code, titre] : {std::pair{'.', "Boule"}, std::pair{'-', "Neige"}}) {
    const int offset = static_cast<int>(t.size());
    ÉcrireChampItem(t, offset, ChampItem::Titre, titre);
    ÉcrireChampItem(t, offset, ChampItem::Section, QByteArray(1, code));
  }
  return t;
}

const QList<Scénario> &scénarios() {
  static const QList<Scénario> l = {
      // " Zorglub" at the end of the title of the item "Boule"; the albums'
      // folder is the data folder, one album for all data files.
      {"album", QStringLiteral("Album"), 3, [](const QByteArray &) { return QStringLiteral("Noel.ALB"); }, false,
       [](FenetreEssai &w) {
         const QString dossier = w.données() + QLatin1Char('/');
         QByteArray t = albumNoël();
         QCOMPARE(EcrireFichierCompressé(t, dossier + QStringLiteral("Noel.ALB"), dossier), RésultatÉcriture::Écrit);
         QVERIFY(QDir().mkpath(dossier + QStringLiteral("Noel")));
         paramètres().DossierAlbums = depuisÉcran(dossier);
         paramètres().DernierAlbum = "Noel";
         QVERIFY(EcrireParamètresAlbum());
         état().ModeAlbum = ModeÉdition;
       },
       [](FenetreEssai &w) -> Ecran * {
         if (!choisirMenu(w.f->Opération, 24)) return nullptr;
         auto *a = qobject_cast<Album *>(écranChargé(QStringLiteral("Album")));
         if (!a || !QTest::qWaitFor([a] { return a->Texte2(0)->isVisible() && a->List2->count() == 2; }, attente::Borne))
           return nullptr;
         const auto b = a->List2->findItems(QStringLiteral("Boule"), Qt::MatchExactly);
         if (b.size() != 1) return nullptr;
         QTest::mouseClick(a->List2->viewport(), Qt::LeftButton, {}, a->List2->visualItemRect(b[0]).center());
         if (!QTest::qWaitFor([a] { return a->Texte2(0)->text() == QLatin1String("Boule"); }, attente::Borne))
           return nullptr;
         QTest::mouseClick(a->Texte2(0), Qt::LeftButton);
         QTest::keyClick(a->Texte2(0), Qt::Key_End);
         frapper(a->Texte2(0), QStringLiteral(" Zorglub"));
         return a;
       },
       [](Ecran *e) { cliquerÀGauche(static_cast<Album *>(e)->Commande3(20)); },
       // The backup copies the data files, not the albums' folder.
       {table::Copie}, false, table::Marque, QString(), {}, {},
       // Its write on the way out is not refused by a fault on its name
       // (the file is written whole anyway): not yet understood.
       false},
  };
  return l;
}

}  // namespace

class TestSortiesAlbums : public QObject {
  Q_OBJECT
  table::Cadre cadre;

 private slots:
  void initTestCase() {
    enregistrerÉcransAlbums();
    enregistrerÉcransSymboles();
    cadre.installer();
  }
  void cleanup() { cadre.nettoyer(); }

  void sorties_data() { table::lignes(scénarios()); }
  void sorties() { cadre.ligneCourante(scénarios()); }
};

QTEST_MAIN(TestSortiesAlbums)
#include "tst_sorties_albums.moc"
