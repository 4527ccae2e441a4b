// The album screen's import of albums from a disc (edit mode): the panel that
// asks for the disc, the choice of the albums found and their copy.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <cmath>

#include "albums/importdisque.h"
#include "albums/screens/album.h"
#include "albums/screens/album_outils.h"
#include "core/parametres.h"
#include "platform/boites.h"
#include "platform/formes.h"
#include "platform/lecteurs.h"
#include "platform/texte.h"

using namespace album_outils;

namespace {

// Leads the user through copying albums from a disc into the albums' folder, with Picture4 and its
// widgets serving each step in turn. The opening asks for the disc, the search keeps its result in
// m_disque and lists the names, and the copy takes the checked names together with m_disque. The
// steps must run in that order, as the copy relies on what the search left in m_disque and List4.
// The screen stays locked from the opening until fermerPanneauImport, which also removes the
// marker written at the opening.
int pxRéel(double twips) { return static_cast<int>(std::nearbyint(twips / 15.0)); }

}  // namespace

void Album::ouvrirPanneauImport() {
  const double f = Formes::facteurÉcran();
  auto dans = [f](QWidget *w, double x, double y, double l, double h) {
    w->setGeometry(pxRéel(x * f), pxRéel(y * f), pxRéel(l * f), pxRéel(h * f));
  };
  // The burn panel uses the same box and may have left these visible. Command2(2) has no part in
  // the import and stays hidden throughout.
  for (QWidget *w : {static_cast<QWidget *>(Label6(1)), static_cast<QWidget *>(List4),
                     static_cast<QWidget *>(List5), static_cast<QWidget *>(Command2(2))})
    w->hide();
  QString texte = TexteImportDébut();
  texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  Label6(0)->setFont(policeÉcran(8));
  Label6(0)->setText(texte);
  Label6(0)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  const double largeur = 5000 - 200;
  const double hTexte = hauteurTexte(Label6(0), largeur, f);
  dans(Label6(0), 120, 120, largeur, hTexte);
  const double yBoutons = 120 + hTexte + 220;
  Command2(0)->setText(QStringLiteral("Continuer"));
  Command2(1)->setText(QStringLiteral("Annuler"));
  // This button carries the burn panel's tooltip about removing albums if that panel was opened
  // before.
  Command2(0)->setToolTip(QString());
  dans(Command2(0), 1470, yBoutons, 900, 270);
  dans(Command2(1), 2500, yBoutons, 900, 270);
  for (QWidget *w : {static_cast<QWidget *>(Label6(0)), static_cast<QWidget *>(Command2(0)),
                     static_cast<QWidget *>(Command2(1))})
    w->show();
  déplacer(Picture4, 2240, 2200, 5000, yBoutons + 270 + 540);
  GérerContrôle(-1);
  ÉcrireMarqueurAlbum();
  m_modePanneau = 3;
  Picture4->show();
  Picture4->raise();
}

void Album::chercherAlbumsImport() {
  Picture4->hide();
  m_disque = ChercherAlbumsDisque(racinesOptiques());
  List4->clear();
  // With nothing found, the first step comes back unchanged: m_modePanneau is still 3, so another
  // disc can be tried.
  if (m_disque.albums.isEmpty()) {
    MsgBox(MessageAucunAlbumDisque(), vbExclamation, QStringLiteral("Message"));
    Picture4->show();
    Picture4->raise();
    return;
  }
  // A copy is sorted for display, which leaves m_disque in the order the search gave it.
  QList<QByteArray> albums = m_disque.albums;
  trier(albums);
  for (const QByteArray &nom : albums) {
    // The name is converted for the screen here and back to bytes by depuisÉcran when the copy
    // collects the checked rows.
    auto *it = new QListWidgetItem(versÉcran(nom));
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(Qt::Unchecked);
    List4->addItem(it);
  }
  const double f = Formes::facteurÉcran();
  auto dans = [f](QWidget *w, double x, double y, double l, double h) {
    w->setGeometry(pxRéel(x * f), pxRéel(y * f), pxRéel(l * f), pxRéel(h * f));
  };
  QString texte = TexteChoixAlbumsDisque();
  texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  Label6(0)->setText(texte);
  const double largeur = 5300 - 240;
  const double hTexte = hauteurTexte(Label6(0), largeur, f);
  dans(Label6(0), 120, 120, largeur, hTexte);
  const double yListe = 120 + hTexte + 150;
  dans(List4, 250, yListe, 4740, 1300);
  const double yBoutons = yListe + 1300 + 150;
  Command2(0)->setText(QStringLiteral("Copier les albums choisis"));
  const double l0 = std::max(2020.0, (Command2(0)->sizeHint().width() + 4) * 15.0 / f);
  dans(Command2(0), 1200, yBoutons, l0, 250);
  // The second button keeps its place at 3270 (1200 + 2020 + 50) until the first outgrows 2020.
  // With l0 = 2460 it moves to 3710.
  dans(Command2(1), std::max(3270.0, 1200 + l0 + 50), yBoutons, 750, 250);
  List4->show();
  déplacer(Picture4, 2150, 1400, 5300, yBoutons + 250 + 200);
  m_modePanneau = 4;
  Picture4->show();
  Picture4->raise();
}

void Album::copierAlbumsImport() {
  QList<QByteArray> choisis;
  for (int i = 0; i < List4->count(); ++i)
    if (List4->item(i)->checkState() == Qt::Checked) choisis << depuisÉcran(List4->item(i)->text());
  if (choisis.isEmpty()) {
    MsgBox(MessageAucunAlbumImport(), vbExclamation, QStringLiteral("Message"));
    return;
  }
  // The panel becomes a progress box.
  const double f = Formes::facteurÉcran();
  // The callback below lets events run, so the buttons are hidden first: a second click cannot
  // start another copy during this one.
  for (QWidget *w : {static_cast<QWidget *>(List4), static_cast<QWidget *>(Command2(0)),
                     static_cast<QWidget *>(Command2(1))})
    w->hide();
  Label6(0)->setFont(policeÉcran(9));
  Label6(0)->setAlignment(Qt::AlignCenter);
  Label6(0)->setGeometry(0, pxRéel(250 * f), pxRéel(3980 * f), pxRéel(500 * f));
  déplacer(Picture4, 2700, 2500, 3980, 1000);
  m_travailEnCours = true;
  // Each progress text is drawn at once by processEvents, because the copy holds the thread until
  // ImporterAlbums returns.
  ImporterAlbums(m_disque, choisis, dossierAlbums(), dialogueBoîtes(), [this](const QString &t) {
    QString texte = t;
    Label6(0)->setText(texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QApplication::processEvents();
  });
  m_travailEnCours = false;
  Label6(0)->setFont(policeÉcran(8));
  fermerPanneauImport();
  // The albums copied appear in the album box.
  const QString ouvert = Combo1(0)->currentText();
  listerAlbums(Combo1(0));
  Combo1(0)->setEditText(ouvert);
}

// Serves both a cancelled import and the end of a copy; the marker's removal and the unlocking
// answer the opening's two calls.
void Album::fermerPanneauImport() {
  SupprimerMarqueurAlbum();
  GérerContrôle(0);
  Picture4->hide();
  m_modePanneau = -1;
}
