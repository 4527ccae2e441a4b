// The purchase journal's correction and the symbol list by every way out, a
// marker typed and its box not left: the marker reaches its store once, or
// the question about its unwritable file is asked and Oui writes it.
#include <QApplication>
#include <QLineEdit>

#include "platform/grille.h"
#include "platform/texte.h"
#include "portfolio/achats.h"
#include "portfolio/screens/feuille1.h"
#include "portfolio/screens/histacha.h"
#include "quotes/screens/symboles.h"
#include "quotes/symboles.h"
#include "sortiestable.h"

namespace {

using table::Scénario;

// "date|title|code|cost|quantity|price"
QByteArray achat(const QByteArray &champs) {
  const QList<QByteArray> c = champs.split('|');
  FicheAchat f;
  f.poser(ChampsAchat::Date, c.value(0));
  f.poser(ChampsAchat::Titre, c.value(1));
  f.poser(ChampsAchat::Type, c.value(2, "0"));
  f.poser(ChampsAchat::Coût, c.value(3));
  f.poser(ChampsAchat::Quantité, c.value(4));
  f.poser(ChampsAchat::Prix, c.value(5));
  return f.texte();
}

void remplacer(QLineEdit *t, const QString &texte) {
  QTest::mouseClick(t, Qt::LeftButton);
  QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(t, Qt::Key_Delete);
  frapper(t, texte);
}

const QList<Scénario> &scénarios() {
  static const QList<Scénario> l = {
      // The title of the purchase "Moyen" in "Modifier la rangée".
      {"journal des achats", QStringLiteral("histacha"), 3,
       [](const QByteArray &f) { return QString::fromLatin1(f + ".HIS"); }, true,
       [](FenetreEssai &w) {
         paramètres().OrdreHistorique = 0;
         QVERIFY(poserConteneur(w.données("Maison.HIS"), achat("2025-03-12|Zeta|0|1234.5|100|12.345") +
                                                             achat("2025-01-05|Moyen|4|500|500") + "\r\n"));
       },
       [](FenetreEssai &w) -> Ecran * {
         if (!choisirMenu(w.f->hist, 1)) return nullptr;
         auto *e = qobject_cast<EcranHistacha *>(écranChargé(QStringLiteral("histacha")));
         if (!e) return nullptr;
         const QRect rc = e->Grille2->rectangleCellule(1, 1);
         QTest::mouseClick(e->Grille2->viewport(), Qt::LeftButton, {}, rc.center(),
                           QApplication::doubleClickInterval() + 1);
         QTest::mouseDClick(e->Grille2->viewport(), Qt::LeftButton, {}, rc.center());
         if (!QTest::qWaitFor([e] { return e->Frame2->isVisible(); }, attente::Borne)) return nullptr;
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
         LireSymboles();
       },
       [](FenetreEssai &w) -> Ecran * {
         if (!choisirMenu(w.f->Opération, 3)) return nullptr;
         auto *e = qobject_cast<EcranSymboles *>(écranChargé(QStringLiteral("symboles")));
         if (!e || !QTest::qWaitFor([e] { return e->Texte2->hasFocus(); }, attente::Borne)) return nullptr;
         QTest::keyClick(e->Texte2, Qt::Key_A, Qt::ControlModifier);
         QTest::keyClick(e->Texte2, Qt::Key_Delete);
         frapper(e->Texte2, QStringLiteral("Zorglub"));
         return e;
       },
       [](Ecran *e) { cliquerÀGauche(static_cast<EcranSymboles *>(e)->Commande1(0)); },
       {}, true},
  };
  return l;
}

}  // namespace

class TestSortiesPortefeuille : public QObject {
  Q_OBJECT
  table::Cadre cadre;

 private slots:
  void initTestCase() {
    enregistrerÉcransAchat();
    enregistrerÉcranHistoriqueAchats();
    enregistrerÉcransSymboles();
    cadre.installer();
  }
  void cleanup() { cadre.nettoyer(); }

  void sorties_data() { table::lignes(scénarios()); }
  void sorties() { cadre.ligneCourante(scénarios()); }
};

QTEST_MAIN(TestSortiesPortefeuille)
#include "tst_sorties_portefeuille.moc"
