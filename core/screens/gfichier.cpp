/*
 * Creates, opens, renames and deletes data files from one window whose mode, fixed at
 * construction, decides which controls exist and which action the first button runs. A click or
 * Enter reaches cliquer, which dispatches to that action. Create and open end in finOuverture,
 * which reads the file, has its password checked and leaves the window; rename and delete ask the
 * password first, then refresh the list or load the window again. The current file's name and
 * title count live in état(). Each action first makes the open screen give up its input, then
 * saves, then forgets the placement, and only then changes that name.
 */
#include "core/screens/gfichier.h"
#include "core/screens/messages.h"

#include "core/conteneur.h"
#include "core/screens/motpasse.h"
#include "core/screens/ecrans.h"
#include "core/etat.h"
#include "core/screens/fenetreprincipale.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "platform/boites.h"
#include "platform/texte.h"
#include "core/tableecrans.h"

#include <QKeyEvent>

#include <algorithm>

namespace {

const QString FinLigne = QStringLiteral("\r\n");
const QString NomFenêtre = QStringLiteral("gfichier");

// Screens reopened after the window closes: those of a section of the data file.
bool rouvert(const QString &écran) { return sectionDe(écran) != SectionCible::aucune; }

// "&Quitter": closes every screen, reopens the one that was beneath the
// window when a data file is open, and closes the window.
void quitterFenêtre() {
  // The screen beneath is noted before FermerÉcrans, because afterwards there is no open screen
  // left to name. With no current file, after a failed opening or a cancelled password, nothing is
  // reopened.
  auto &é = état();
  const QString dessous = nomÉcranOuvert();
  const bool rouvrir = !é.NomFichier.isEmpty() && rouvert(dessous);
  FermerÉcrans(0);
  if (rouvrir) OuvrirÉcran(dessous);
  déchargerÉcran(NomFenêtre);
}

// Common end of create and open.
void finOuverture() {
  // Expects NomFichier to hold the wanted name already and the former file's data to be saved.
  auto &é = état();
  auto &mg = magasins();
  OublierPlacement();
  // The household screens need only the head of the portfolio file.
  const SectionCible dessous = sectionÉcranOuvert();
  if (dessous == SectionCible::inventaire || dessous == SectionCible::budget || dessous == SectionCible::emprunts) {
    OuvrirFichier(Lecture::Entête);
  } else {
    OuvrirFichier();
    // The name is tested again in case the opening emptied it; the history is read for a named
    // file only.
    if (!é.NomFichier.isEmpty()) LireHistorique();
  }
  // A failure leaves no current file: name and count are reset together, and quitterFenêtre then
  // sees the empty name and reopens no screen.
  if (mg.ÉchecOuverture || é.NomFichier.isEmpty()) {
    é.NomFichier.clear();
    é.NbTitres = 0;
  } else {
    // Returns once the dialog has been answered. NomFichier is then either restored or empty,
    // which is what quitterFenêtre tests next.
    VérifierMotPasse();
  }
  quitterFenêtre();
}

// Names in the order of a sorted list box: capitals first compared.
void trierNoms(QList<QByteArray> &noms) {
  // Names compare in capitals by the rules of the locale; names equal that way fall back to their
  // bytes, so the order is the same at each filling. "Abc" and "ABC" tie in capitals, then "ABC"
  // comes first because B (66) is below b (98).
  std::stable_sort(noms.begin(), noms.end(), [](const QByteArray &a, const QByteArray &b) {
    const QString x = versÉcran(majuscules(a)), y = versÉcran(majuscules(b));
    const int c = QString::localeAwareCompare(x, y);
    return c != 0 ? c < 0 : a < b;
  });
}

}  // namespace

// ---------------------------------------------------------------------------

void AffFichiersRécents() {
  ListeFichiers();
  // A list shorter than nine is passed whole: with four names, mid(0, 9) gives four.
  if (FenetrePrincipale *f = fenêtrePrincipale()) f->afficherFichiersRécents(NomsFichiers().mid(0, 9));
}

void SupprimerFichiers(const QByteArray &nom) {
  if (!SupprimerSixFichiers(nom))
    MsgBox(QStringLiteral("Les fichiers « ") + versÉcran(nom) +
               QStringLiteral(" » n'ont pas pu être tous supprimés."),
           vbExclamation, QStringLiteral("Message"));
  // The names are read again even after a failure, since part of the files may be gone.
  AffFichiersRécents();
}

int ConfirmerSuppression(const QByteArray &nom) {
  // With No as the default button, a stray Enter keeps the files.
  return MsgBox(QStringLiteral("La suppression d'un fichier détruit toutes ses données : l'historique des achats, les "
                               "placements, le bilan des revenus, l'inventaire des biens, les budgets et les "
                               "informations sur les emprunts.") +
                    FinLigne + FinLigne + QStringLiteral("Désirez-vous supprimer les fichiers") + FinLigne +
                    QStringLiteral("« ") + versÉcran(nom) + QStringLiteral(" » ?"),
                vbYesNo | vbExclamation | vbDefaultButton2, QStringLiteral("Message"));
}

int DemanderCréation() {
  const QString nom = versÉcran(état().NomFichier);
  // Raised before the box opens, so that it already holds while the question is up.
  état().FichierEnCréation = true;
  const int réponse =
      MsgBox(QStringLiteral("Le fichier « ") + nom + QStringLiteral(" » n'existe pas.") + FinLigne +
                 QStringLiteral("Désirez-vous créer un fichier au nom de « ") + nom + QStringLiteral(" ».?"),
             vbYesNo | vbExclamation, QStringLiteral("Message"));
  // On Oui the creation that follows ends the flag.
  if (réponse != vbYes) état().FichierEnCréation = false;
  return réponse;
}

MotPasseStocké MotPasseDuFichier(const QByteArray &nom) {
  const auto &d = donnéesFichier();
  // For the current file the block in memory counts, since it can be ahead of the disk while a new
  // password is being saved. A block of any other length falls through to the file.
  if (mêmeClé(nom, état().NomFichier) && d.BlocMotPasse.size() == LongueurBloc)
    return LireBlocMotPasse(d.BlocMotPasse, d.BlocSansMotPasse);
  const QString chemin = cheminDeBase(dossierDonnéesNatif(), nom, QStringLiteral(".ACH"));
  if (chemin.isEmpty()) return {};
  QByteArray texte;
  LireFichierCompressé(texte, chemin, LimiteEntête);
  const QList<QByteArray> lignes = texte.split('\n');
  // A head that does not read holds no password this program could check.
  if (lignes.size() < 4) return {};
  // Splitting at the line feed leaves a carriage return at the end of CRLF lines; it is cut off,
  // so "abc\r" gives "abc".
  auto ligne = [&](int i) {
    QByteArray l = lignes[i];
    if (l.endsWith('\r')) l.chop(1);
    return l;
  };
  return LireBlocMotPasse(ligne(0), AvecChampsCohérence(ModèleBloc(), ligne(2)));
}

// ---------------------------------------------------------------------------

EcranGfichier::EcranGfichier(const Ouverture &ouverture) : Ecran(6660, 3990) {
  m_mode = ouverture.mode;
  // The mode indexes the four-entry tables below, so it must stay within 0 to 3. Any other value,
  // 7 for example, becomes 1, opening.
  if (m_mode < 0 || m_mode > 3) m_mode = 1;
  static const char *const titres[] = {"Créer un nouveau fichier", "Ouvrir un fichier existant", "Renommer un fichier",
                                       "Supprimer un fichier"};
  barreTitre(QString::fromUtf8(titres[m_mode]), QColor(255, 0, 0));
  Label40->setFont(policeÉcran(10, false, true));

  auto étiquette = [this](int i, const QString &texte, double x, double y, double l, double h) {
    auto *e = Label1.ajouter(i, placer(new QLabel(texte), x, y, l, h));
    policeDe(e, 9);
    return e;
  };
  étiquette(0, QStringLiteral("Noms des fichiers"), 120, 340, 2655, 250);
  List1 = placer(new QListWidget, 120, 610, 2655, 3180);
  policeDe(List1, 9);
  List1->installEventFilter(this);

  static const char *const consignes[] = {
      "Écrire le nom du nouveau fichier dans la fenêtre ci-dessous.\r\nPuis, cliquer sur le bouton «Créer».",
      "Dans la fenêtre de gauche, cliquer sur le nom d'un fichier.\r\nPuis, cliquer sur le bouton «Ouvrir».",
      "Dans la fenêtre de gauche, cliquer sur le nom du fichier à renommer.\r\nÉcrire le nouveau nom du "
      "fichier.\r\nCliquer sur le bouton «Renommer».",
      "Dans la fenêtre de gauche, cliquer sur le nom du fichier à supprimer.\r\nPuis, cliquer sur le bouton "
      "«Supprimer»."};
  QLabel *consigne = étiquette(1, QString::fromUtf8(consignes[m_mode]), 2880, 320, 3750, 1100);
  consigne->setWordWrap(true);
  consigne->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  static const char *const légendes[] = {"Nom du nouveau fichier", "Nom du fichier à ouvrir",
                                         "Nom du fichier à renommer", "Fichier à supprimer"};
  étiquette(2, QString::fromUtf8(légendes[m_mode]), 2880, m_mode == 2 ? 1650 : 1750, 3615, 250);
  if (m_mode != 0) {
    // This label is more than display: nomChoisi reads the chosen name back from it.
    QLabel *choisi = étiquette(3, QString(), 2880, m_mode == 2 ? 1900 : 2000, 3615, 330);
    choisi->setFrameShape(QFrame::Box);
    Formes::texteDe(choisi, Qt::black);
  }
  if (m_mode == 0 || m_mode == 2) {
    if (m_mode == 2) étiquette(4, QStringLiteral("Nouveau nom du fichier"), 2880, 2350, 3615, 250);
    auto *boîte = Text1.ajouter(0, placer(new QLineEdit, 2880, m_mode == 0 ? 1980 : 2600, 3615, 360));
    policeDe(boîte, 9);
    boîte->setMaxLength(LongueurMaxNomFichier);
    // The filter judges typed keys only. A pasted name is judged by NomFichierAcceptable when the
    // action runs.
    boîte->installEventFilter(this);
  }

  static const char *const boutons[] = {"&Créer", "&Ouvrir", "&Renommer", "&Supprimer"};
  static const int largeurs[] = {800, 850, 1350, 1300};
  auto *action =
      Command1.ajouter(0, placer(new QPushButton(QString::fromUtf8(boutons[m_mode])), 3120,
                                 m_mode == 0 ? 3360 : 3370, largeurs[m_mode], 375));
  if (m_mode == 1) action->setDefault(true);
  Command1.ajouter(1, placer(new QPushButton(QStringLiteral("&Quitter")), 4950, 3370, 1200, 375));
  for (int i : {0, 1}) policeDe(Command1(i), 9);
  Command1.surClic([this](int i) { cliquer(i); });
  boutonÉchappement(Command1(1));

  // Follows moves made with the keyboard too. Emptying the list reports row -1, for which there is
  // no item to read.
  connect(List1, &QListWidget::currentRowChanged, this, [this](int r) {
    if (Label1.contient(3) && r >= 0) Label1(3)->setText(List1->item(r)->text());
  });
  connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem *it) { cliquerListe(List1->row(it)); });
  connect(List1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *it) {
    // Renaming: the second press took the focus back to the list; the name
    // goes to the box again, selected, as after one click.
    if (m_mode == 2) cliquerListe(List1->row(it));
    // Only opening acts on a double click; when deleting, it does no more than choose the name.
    if (m_mode != 1) return;
    cliquerListe(List1->row(it));
    cliquer(0);
  });
}

QPoint EcranGfichier::position(const QSize &) const { return QPoint(Formes::px(800), 0); }

void EcranGfichier::aprèsChargement() {
  VérifierAccès();
  // The access check can unload this window, and filling it would then be pointless.
  if (déchargé()) return;
  RemplissageListe = -99;
  // Must come before remplirListe, which takes the names from NomsFichiers without looking for new
  // ones.
  ListeFichiers();
  remplirListe();
  if (m_mode == 0) Text1(0)->setFocus();
  else List1->setFocus();
}

void EcranGfichier::remplirListe() {
  // As long as this is -99, cliquerListe does not copy a name into the rename box.
  RemplissageListe = -99;
  QList<QByteArray> noms = NomsFichiers();
  noms.removeAll(QByteArray());
  trierNoms(noms);
  List1->clear();
  for (const QByteArray &n : noms) List1->addItem(versÉcran(n));
  // Mode 0 has no label for a chosen name, and an empty list has no first row to show.
  if (m_mode != 0 && List1->count() > 0) {
    List1->setCurrentRow(0);
    Label1(3)->setText(List1->item(0)->text());
  }
  RemplissageListe = 0;
}

void EcranGfichier::cliquerListe(int rangée) {
  // In mode 0 the list is for reading only and Label1(3) does not exist. Rows outside the list are
  // ignored.
  if (m_mode == 0 || rangée < 0 || rangée >= List1->count()) return;
  List1->setCurrentRow(rangée);
  Label1(3)->setText(List1->item(rangée)->text());
  // Choosing a name offers it as the starting text of the new name, so a small change needs little
  // typing.
  if (m_mode == 2 && RemplissageListe != -99) {
    offrirValeur(Text1(0), List1->item(rangée)->text());
    Text1(0)->setFocus();
  }
  RemplissageListe = 1;
}

bool EcranGfichier::eventFilter(QObject *o, QEvent *e) {
  if (e->type() == QEvent::KeyPress) {
    auto *k = static_cast<QKeyEvent *>(e);
    // Text1(0) is missing in modes 1 and 3, so its presence is tested first.
    if (Text1.contient(0) && o == Text1(0)) {
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        cliquer(0);
        return true;
      }
      // Keys without text, such as the arrows, match neither test below and go on to the base
      // class.
      const QString t = k->text();
      if (t.size() == 1 && t[0].isPrint()) {
        unsigned char octet = 0;
        // A refused character is dropped as it is typed.
        if (!octetDe(t[0].unicode(), octet) || !CaractèreNomPermis(octet)) return true;
      } else if (t.size() == 1 && t[0].unicode() < 32 && k->key() != Qt::Key_Backspace &&
                 k->key() != Qt::Key_Tab && k->key() != Qt::Key_Escape && !(k->modifiers() & Qt::ControlModifier)) {
        // Other control characters are swallowed. Ctrl combinations pass, so Ctrl+C, whose text is
        // character 3, still reaches the box.
        return true;
      }
    } else if (o == List1 && m_mode == 1 && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
      // Enter on the list acts in open mode only; when renaming or deleting it is left to the base
      // class.
      cliquer(0);
      return true;
    }
  }
  return Ecran::eventFilter(o, e);
}

bool EcranGfichier::ouvert(const QByteArray &nom) {
  // An empty current name means that no data file is open, so nothing matches then, not even an
  // empty nom.
  return !état().NomFichier.isEmpty() && mêmeClé(nom, état().NomFichier);
}

QByteArray EcranGfichier::nomChoisi() const {
  // Gives an empty name in mode 0, or when no row has been chosen; callers stop on it.
  return Label1.contient(3) ? Trim(depuisÉcran(Label1(3)->text())) : QByteArray();
}

void EcranGfichier::cliquer(int index) {
  if (déchargé()) return;
  if (index == 1) {
    // Every screen closes: what the one beneath holds is saved first.
    if (!quitterÉcranOuvert(Engagement::Fermeture) || déchargé()) return;
    // The texts can be emptied here, because every screen is closed next. The four actions ask to
    // keep the open screen instead.
    EnregistrerTout(AprèsEnregistrement::ViderTextes);
    OublierPlacement();
    if (déchargé()) return;
    quitterFenêtre();
    return;
  }
  switch (m_mode) {
    case 0: créer(); break;
    case 1: ouvrir(); break;
    case 2: renommer(); break;
    case 3: supprimer(); break;
  }
}

void EcranGfichier::créer() {
  auto &é = état();
  auto &mg = magasins();
  const QString texte = Text1(0)->text().trimmed();
  if (texte.isEmpty()) {
    Text1(0)->setFocus();
    return;
  }
  if (!NomFichierAcceptable(texte)) {
    RefuserNomFichier(texte);
    // The window may have been unloaded while the box was up, so its controls are touched only
    // after this test.
    if (!déchargé()) Text1(0)->setFocus();
    return;
  }
  // The data file gives way: what is typed goes into it, and what of it
  // cannot be written is asked about.
  if (!quitterÉcranOuvert(Engagement::AutreFichier) || déchargé()) return;
  // The screen beneath stays open: its store's text must stay with it.
  EnregistrerTout(AprèsEnregistrement::GarderÉcranOuvert);
  OublierPlacement();
  // The name changes only after the save, while the data in memory still belongs to the former
  // file.
  é.NomFichier = depuisÉcran(texte);
  é.NbTitres = 0;
  // Opening is tried first, so typing the name of a file that opens leads to that file instead of
  // a new one.
  OuvrirFichier();
  if (mg.ÉchecOuverture) CréerFichier();
  AffFichiersRécents();
  // The first try may have left this flag set, and finOuverture must not take it for a failure of
  // its own opening.
  mg.ÉchecOuverture = false;
  finOuverture();
}

void EcranGfichier::ouvrir() {
  auto &é = état();
  // An empty list leaves no chosen name, and the button then does nothing.
  const QByteArray nom = nomChoisi();
  if (nom.isEmpty()) return;
  // The data file gives way: what is typed goes into it, and what of it
  // cannot be written is asked about.
  if (!quitterÉcranOuvert(Engagement::AutreFichier) || déchargé()) return;
  // The screen beneath stays open: its store's text must stay with it.
  EnregistrerTout(AprèsEnregistrement::GarderÉcranOuvert);
  OublierPlacement();
  é.NomFichier = nom;
  é.NbTitres = 0;
  finOuverture();
}

void EcranGfichier::renommer() {
  auto &é = état();
  const QString texte = Text1(0)->text().trimmed();
  const QByteArray ancien = nomChoisi();
  if (texte.isEmpty() || ancien.isEmpty()) {
    Text1(0)->setFocus();
    return;
  }
  if (!NomFichierAcceptable(texte)) {
    RefuserNomFichier(texte);
    if (!déchargé()) Text1(0)->setFocus();
    return;
  }
  const QByteArray nouveau = depuisÉcran(texte);
  // Renaming the open file replaces it: it is left as another file is.
  if (!quitterÉcranOuvert(ouvert(ancien) ? Engagement::AutreFichier : Engagement::Enregistrement) || déchargé()) return;
  EnregistrerTout(AprèsEnregistrement::GarderÉcranOuvert);
  OublierPlacement();
  // The password dialog and the message boxes let other events run, which may destroy this window.
  // moi becomes null in that case, while déchargé covers a window unloaded but still in memory;
  // moi must be tested first.
  QPointer<EcranGfichier> moi(this);
  // The password asked is that of the old name, before any file is touched.
  if (!DemanderMotPasseFichier(ancien, MotPasseDuFichier(ancien))) {
    if (moi && !déchargé()) Text1(0)->setFocus();
    return;
  }
  if (!moi || déchargé()) return;
  switch (RenommerFichierDonnées(ancien, nouveau)) {
    case RésultatRenommage::CibleExiste:
      MsgBox(QStringLiteral("Le fichier «") + versÉcran(ancien) + QStringLiteral("» ne peut pas être remplacé par «") +
                 versÉcran(nouveau) + QStringLiteral("» car ce dernier existe déjà."),
             vbExclamation, QStringLiteral("Message"));
      if (moi && !déchargé()) Text1(0)->setFocus();
      return;
    case RésultatRenommage::NomRefusé:
      RefuserNomFichier(texte);
      if (moi && !déchargé()) Text1(0)->setFocus();
      return;
    case RésultatRenommage::Échec:
      MsgBox(QStringLiteral("Le fichier «") + versÉcran(ancien) + QStringLiteral("» n'a pas pu être renommé.") +
                 FinLigne + QStringLiteral("Ses fichiers gardent leur nom."),
             vbExclamation, QStringLiteral("Message"));
      if (moi && !déchargé()) Text1(0)->setFocus();
      return;
    // When no file bears the old name, the end is the same as after a success: the list is read
    // again and loses the stale name.
    case RésultatRenommage::AucunFichier:
    case RésultatRenommage::Renommé:
      break;
  }
  if (ouvert(ancien)) {
    // The current name follows the files at once, so that later work finds them under the new
    // name.
    é.NomFichier = nouveau;
    // Closing every screen closes this window too: it comes back, refreshed.
    FermerÉcrans(0);
    if (!moi || déchargé()) {
      // The old window must not be used from here on; a new one is loaded in the same mode and
      // fills its own list.
      chargerÉcran(NomFenêtre, Ouverture::enMode(2));
      AffFichiersRécents();
      return;
    }
  }
  rafraîchir();
}

void EcranGfichier::supprimer() {
  auto &é = état();
  const QByteArray nom = nomChoisi();
  if (nom.isEmpty()) return;
  QPointer<EcranGfichier> moi(this);
  if (!DemanderMotPasseFichier(nom, MotPasseDuFichier(nom))) return;
  if (!moi || déchargé()) return;
  // Confirmation comes after the password, and before the open screen is disturbed.
  if (ConfirmerSuppression(nom) != vbYes) return;
  // Kept in a variable because ouvert no longer recognises the file once NomFichier is cleared
  // below.
  const bool courant = ouvert(nom);
  if (!quitterÉcranOuvert(courant ? Engagement::AutreFichier : Engagement::Enregistrement) || !moi || déchargé())
    return;
  EnregistrerTout(AprèsEnregistrement::GarderÉcranOuvert);
  OublierPlacement();
  if (courant) {
    // The loaded file is forgotten before its files are deleted: name, count, protection and
    // password block go, then the screens close and the tables are emptied.
    é.NomFichier.clear();
    é.NbTitres = 0;
    é.FichierProtégé = false;
    donnéesFichier().BlocMotPasse.clear();
    FermerÉcrans(0);
    EffaceTables();
  }
  SupprimerFichiers(nom);
  if (!moi || déchargé()) {
    // Unlike renommer, no call to AffFichiersRécents is needed here: SupprimerFichiers has already
    // made it.
    chargerÉcran(NomFenêtre, Ouverture::enMode(3));
    return;
  }
  rafraîchir();
}

void EcranGfichier::rafraîchir() {
  AffFichiersRécents();
  remplirListe();
  if (Text1.contient(0)) Text1(0)->clear();
  if (Label1.contient(3)) Label1(3)->clear();
  if (List1->count() > 0) {
    // remplirListe has already chosen row 0, so this call signals no change. The label cleared
    // above must therefore be filled by hand.
    List1->setCurrentRow(0);
    Label1(3)->setText(List1->item(0)->text());
  }
  List1->setFocus();
}

void enregistrerÉcranFichiers() {
  // The opening is handed to the constructor, which takes the mode from it.
  enregistrerÉcran(NomFenêtre, [](const Ouverture &o) { return new EcranGfichier(o); });
}
