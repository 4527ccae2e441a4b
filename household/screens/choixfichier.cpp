/*
 * Runs the file chooser that a screen embeds: an editable list of data file names with five
 * buttons to open, delete, create, get help and rename. Entering the list saves pending edits,
 * reads the names again and shows the buttons; opening a file hides them and hands over to the
 * screen. The chooser reaches its screen through the optional callbacks in m_r and works on the
 * shared state that holds the open file's name. Callbacks and message boxes may destroy the
 * screen, so the methods keep a guarded pointer to the chooser and test it before using members
 * again.
 */
#include "household/screens/choixfichier.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include "core/screens/motpasse.h"
#include "core/etat.h"
#include "core/screens/fenetreprincipale.h"
#include "core/fichierdonnees.h"
#include "core/gfichier.h"
#include "core/screens/messages.h"
#include "core/magasins.h"
#include "core/screens/gfichier.h"
#include "core/parametres.h"
#include "household/choixfichier.h"
#include "platform/boites.h"
#include "platform/formes.h"
#include "platform/texte.h"

namespace {

const QString FinLigne = QStringLiteral("\r\n");

// Each callback is optional, and calling an empty std::function would throw.
void appeler(const std::function<void()> &f) {
  if (f) f();
}

}  // namespace

// The screen becomes the QObject parent, so the chooser is destroyed with it.
ChoixFichier::ChoixFichier(Ecran *écran, double gauche, double hautÉtiquette, double hautListe, double largeur,
                           Raccords raccords)
    : QObject(écran), m_écran(écran), m_r(std::move(raccords)) {
  Etiquette = écran->placer(new QLabel(QStringLiteral("Noms des fichiers")), gauche, hautÉtiquette, largeur, 200);
  ListeModifiable1 = écran->placer(new QComboBox, gauche, hautListe, largeur, 300);
  ListeModifiable1->setObjectName(QStringLiteral("ListeModifiable1"));
  ListeModifiable1->setEditable(true);
  // Qt must not add typed text to the list by itself: the entries come from lister and ajouterNom
  // alone.
  ListeModifiable1->setInsertPolicy(QComboBox::NoInsert);
  ListeModifiable1->setFocusPolicy(Qt::StrongFocus);
  ListeModifiable1->installEventFilter(this);
  // The text part of an editable combo is a widget of its own, which receives the double-clicks,
  // so it is watched as well.
  ListeModifiable1->lineEdit()->installEventFilter(this);

  // x: the combo's right edge and 20 twips.
  const double x = gauche + largeur + 20;
  struct Place {
    int index;
    const char *légende;
    double x, y, largeur;
  };
  const Place places[] = {{8, "Ouvrir", x, hautListe, 650},          {9, "Supprimer", x + 720, hautListe, 850},
                          {10, "Nouveau", x + 1640, hautListe, 800},  {11, "Aide", x + 1030, hautListe + 300, 550},
                          {12, "Renommer", x, hautListe + 300, 980}};
  for (const Place &p : places) {
    auto *b = écran->placer(new QPushButton(QString::fromUtf8(p.légende)), p.x, p.y, p.largeur, 270);
    b->hide();
    // Buttons are numbered 8 to 12 and stored from 0, so "Aide", number 11, is in m_boutons[3].
    // bouton and commande use the same numbers.
    m_boutons[p.index - 8] = b;
  }
}

QPushButton *ChoixFichier::bouton(int i) const { return i >= 8 && i <= 12 ? m_boutons[i - 8] : nullptr; }

QByteArray ChoixFichier::nom() const { return Trim(depuisÉcran(ListeModifiable1->currentText())); }

QStringList ChoixFichier::noms() const {
  QStringList l;
  for (int i = 0; i < ListeModifiable1->count(); ++i) l << ListeModifiable1->itemText(i);
  return l;
}

void ChoixFichier::montrerNom(const QByteArray &nom) { ListeModifiable1->setEditText(versÉcran(nom)); }

void ChoixFichier::cacherBoutons() {
  for (QPushButton *b : m_boutons) b->hide();
  // With the flag down, the next focus counts as a new entry, even when it comes from the window
  // being activated again.
  m_actif = false;
}

void ChoixFichier::donnerFocus() {
  if (m_écran->déchargé()) return;
  // Already in the combo (buttons that take no focus): it is entered anew all the same.
  if (ListeModifiable1->hasFocus()) focusReçu();
  else ListeModifiable1->setFocus(Qt::OtherFocusReason);
}

// Unlike donnerFocus, this does nothing when the combo already has the focus, so a refused name
// stays there to be corrected.
void ChoixFichier::garderFocus() {
  if (!m_écran->déchargé()) ListeModifiable1->setFocus(Qt::OtherFocusReason);
}

bool ChoixFichier::eventFilter(QObject *o, QEvent *e) {
  const bool liste = o == ListeModifiable1 || o == ListeModifiable1->lineEdit();
  if (!liste) return false;
  if (o == ListeModifiable1 && e->type() == QEvent::FocusIn) {
    // While the chooser is active, the window coming back (after a message
    // box) or the combo's own list closing only gives the focus back: the
    // combo is not entered anew and keeps the typed name.
    const Qt::FocusReason raison = static_cast<QFocusEvent *>(e)->reason();
    const bool retour = raison == Qt::ActiveWindowFocusReason || raison == Qt::PopupFocusReason;
    if (!(retour && m_actif)) focusReçu();
    return false;
  }
  if (e->type() == QEvent::MouseButtonDblClick) {
    ouvrir();
    return true;
  }
  if (e->type() != QEvent::KeyPress) return false;
  auto *k = static_cast<QKeyEvent *>(e);
  // Tab opens the file just as Enter does, instead of moving to the next control.
  if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Tab) {
    ouvrir();
    return true;
  }
  if (k->key() == Qt::Key_Backspace || (k->modifiers() & Qt::ControlModifier)) return false;
  const QString t = k->text();
  if (t.isEmpty()) return false;  // arrows, Home, End, Delete ...
  unsigned char code = 0;
  // A character that has no one-byte code is stopped here, since file names are handled as bytes.
  if (t.size() != 1 || !octetDe(t[0].unicode(), code)) return true;
  // True stops the key, hence the negation. The current length is passed along with the character.
  return !ToucheNomFichierAcceptée(code, static_cast<int>(ListeModifiable1->currentText().size()));
}

// ---------------------------------------------------------------------------

void ChoixFichier::focusReçu() {
  QPointer<ChoixFichier> moi(this);
  ListeModifiable1->setFocusPolicy(Qt::ClickFocus);  // its tab stop goes
  // Pending edits are handed to enregistrer before anything else changes. The callback can close
  // the screen, which the next line checks.
  if (m_r.modifié && m_r.modifié()) appeler(m_r.enregistrer);
  if (!moi || m_écran->déchargé()) return;
  if (!(m_r.bulleMontrée && m_r.bulleMontrée())) appeler(m_r.cacherBulles);
  // The name on display is noted before lister empties the combo, so that it can be selected
  // again.
  const QString noté = ListeModifiable1->currentText();
  m_écran->ChampActif = 0;
  // Set by nouveau and used up here. The emptied field must stay empty for the new name, so
  // nothing is listed or selected this time.
  if (m_nouveauNom) {
    m_nouveauNom = false;
    return;
  }
  appeler(m_r.masquer);
  m_actif = true;
  lister();
  if (ListeModifiable1->count() == 0) {
    ListeModifiable1->setEditText(QString());
    appeler(m_r.bulle);
  } else {
    // The noted name is selected if it is still in the list, otherwise the first one.
    const int choisi = ListeModifiable1->findText(noté, Qt::MatchExactly);
    ListeModifiable1->setCurrentIndex(choisi >= 0 ? choisi : 0);
    // Selected, so that a name typed at once replaces it.
    ListeModifiable1->lineEdit()->selectAll();
  }
  for (QPushButton *b : m_boutons) {
    b->show();
    b->raise();
  }
}

void ChoixFichier::lister() {
  ListeModifiable1->clear();
  for (const QByteArray &n : NomsDesFichiersDonnées(dossierDonnéesNatif())) ListeModifiable1->addItem(versÉcran(n));
}

void ChoixFichier::ajouterNom(const QByteArray &nom) {
  const QString t = versÉcran(nom);
  if (ListeModifiable1->findText(t, Qt::MatchExactly) >= 0) return;
  // The entry goes before the first name that does not precede it, or at the end if there is none.
  // A name already listed was left alone above.
  int i = 0;
  while (i < ListeModifiable1->count() && AvantDansLaListe(depuisÉcran(ListeModifiable1->itemText(i)), nom)) ++i;
  ListeModifiable1->insertItem(i, t);
}

// A refusal is reported here and the focus given back, so the callers simply return.
bool ChoixFichier::nomAccepté(const QByteArray &nom) {
  if (NomFichierAcceptable(nom)) return true;
  RefuserNomFichier(versÉcran(nom));
  garderFocus();
  return false;
}

void ChoixFichier::commande(int i) {
  switch (i) {
    case 8: ouvrir(); break;
    case 9: supprimer(); break;
    case 10: nouveau(); break;
    case 11: appeler(m_r.bulle); break;
    case 12: renommer(); break;
    default: break;
  }
}

// The file is read first; if that fails, the user is asked whether to create it. Whatever the
// path, the screen is shown only if the last test finds a name, no failure and a loaded section.
void ChoixFichier::ouvrir() {
  auto &é = état();
  auto &mg = magasins();
  QPointer<ChoixFichier> moi(this);
  appeler(m_r.cacherBulles);
  const QByteArray n = nom();
  if (n.isEmpty()) {
    appeler(m_r.bulle);
    garderFocus();
    return;
  }
  if (!nomAccepté(n)) return;
  // The open file's edits that could not be written are asked about before
  // the other file is read.
  if (!LaisserSection()) {
    if (moi) garderFocus();
    return;
  }
  // lire takes no argument, so the name has to be in the shared state before the call.
  é.NomFichier = n;
  é.NbTitres = 0;
  appeler(m_r.lire);
  if (mg.ÉchecOuverture) {
    // Declining the creation clears the name, the failure flag and the title count, so that no
    // half-open file remains.
    if (DemanderCréation() != vbYes) {
      é.NomFichier.clear();
      mg.ÉchecOuverture = false;
      é.NbTitres = 0;
      if (moi) garderFocus();
      return;
    }
    CréerFichier();
    // A file just created is read like any other. Either step can raise the flag, which is why it
    // is tested twice.
    if (!mg.ÉchecOuverture) appeler(m_r.lire);
    if (mg.ÉchecOuverture) {
      é.NomFichier.clear();
      mg.ÉchecOuverture = false;
    } else if (moi) {
      ajouterNom(n);
    }
    appeler(servicesÉcrans().AffFichiersRécents);
  } else if (!é.NomFichier.isEmpty()) {
    appeler(servicesÉcrans().VérifierMotPasse);
  }
  if (!moi || m_écran->déchargé()) return;
  // Also catches the case where an earlier step cleared the name or left no section loaded; the
  // focus then returns to the list.
  if (!é.NomFichier.isEmpty() && !mg.ÉchecOuverture && é.SectionChargée > 0) {
    montrerNom(é.NomFichier);
    cacherBoutons();
    appeler(m_r.afficher);
  } else {
    é.NomFichier.clear();
    garderFocus();
  }
}

void ChoixFichier::supprimer() {
  auto &é = état();
  QPointer<ChoixFichier> moi(this);
  const QByteArray n = nom();
  if (n.isEmpty()) return;
  if (!nomAccepté(n)) return;
  // The password is asked for before the confirmation. If it is not given, nothing is deleted and
  // the list is entered anew.
  if (!DemanderMotPasseFichier(n, MotPasseDuFichier(n))) {
    if (moi) donnerFocus();
    return;
  }
  if (!moi || m_écran->déchargé()) return;
  if (ConfirmerSuppression(n) == vbYes) {
    SupprimerFichiers(n);
    // The open data file is closed whichever name went.
    é.NomFichier.clear();
    é.NbTitres = 0;
    OublierPlacement();
    é.FichierProtégé = false;
    donnéesFichier().BlocMotPasse.clear();
    appeler(m_r.vider);
    if (!moi || m_écran->déchargé()) return;
    ListeModifiable1->setEditText(QString());
  }
  // Entering the combo again reads the folder anew, so a deleted name leaves the list. A declined
  // confirmation ends here too.
  donnerFocus();
}

void ChoixFichier::nouveau() {
  ListeModifiable1->setEditText(QString());
  // The flag must be up before donnerFocus, because that call leads to focusReçu, which reads it.
  m_nouveauNom = true;
  donnerFocus();
}

void ChoixFichier::renommer() {
  auto &é = état();
  QPointer<ChoixFichier> moi(this);
  const QByteArray n = nom();
  if (n.isEmpty()) return;
  const double f = Formes::facteurÉcran();
  const QPoint coin = m_écran->mapToGlobal(QPoint(0, 0));
  // The box is placed in twips, 15 to a pixel: a screen corner at x = 200 with f = 1 gives 3000 +
  // 2500 = 5500.
  const QString réponse =
      InputBox(QStringLiteral("Écrire le nouveau nom du fichier."), QStringLiteral("Renommer un fichier"),
               versÉcran(n), coin.x() * 15 + qRound(2500 * f), coin.y() * 15 + qRound(500 * f));
  if (!moi || m_écran->déchargé()) return;
  const QString m = réponse.trimmed().left(LongueurMaxNomFichier);
  const QByteArray nouveauNom = depuisÉcran(m);
  // The common ending of nearly every path: the field is emptied and entering the combo reads the
  // names again.
  auto fin = [&] {
    OublierPlacement();
    ListeModifiable1->setEditText(QString());
    donnerFocus();
  };
  // An empty answer or the same name ends the command before any password is asked.
  if (m.isEmpty() || nouveauNom == n) return fin();
  if (!NomFichierAcceptable(m) || !NomFichierAcceptable(n)) {
    // The message names the new name if that is the one refused, and the old name otherwise.
    RefuserNomFichier(NomFichierAcceptable(m) ? versÉcran(n) : m);
    if (moi) fin();
    return;
  }
  if (!DemanderMotPasseFichier(n, MotPasseDuFichier(n))) {
    if (moi) fin();
    return;
  }
  if (!moi || m_écran->déchargé()) return;
  // Each outcome leads to the common ending below. Only a completed rename changes the name of the
  // open file, and AucunFichier passes without a message.
  switch (RenommerFichierDonnées(n, nouveauNom)) {
    case RésultatRenommage::CibleExiste:
      MsgBox(QStringLiteral("Le fichier «") + versÉcran(n) + QStringLiteral("» ne peut pas être remplacé par «") + m +
                 QStringLiteral("» car ce dernier existe déjà."),
             vbExclamation, QStringLiteral("Message"));
      break;
    case RésultatRenommage::NomRefusé: RefuserNomFichier(m); break;
    case RésultatRenommage::Échec:
      MsgBox(QStringLiteral("Le fichier «") + versÉcran(n) + QStringLiteral("» n'a pas pu être renommé.") + FinLigne +
                 QStringLiteral("Ses fichiers gardent leur nom."),
             vbExclamation, QStringLiteral("Message"));
      break;
    case RésultatRenommage::AucunFichier: break;
    case RésultatRenommage::Renommé:
      // The open data file follows its new name (caption, recent files, defaut2).
      if (!é.NomFichier.isEmpty() && mêmeClé(n, é.NomFichier)) é.NomFichier = nouveauNom;
      appeler(servicesÉcrans().AffFichiersRécents);
      break;
  }
  if (moi && !m_écran->déchargé()) fin();
}
