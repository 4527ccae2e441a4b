/*
 * Carries a screen through three steps, data file, account and title, each held by an editable
 * list box. FiltrerBoîtes turns the boxes' raw events into calls of the screen's entrer and
 * valider, and ValiderBoîte runs the step of the box concerned. The opening functions work on the
 * shared état(): the file name is put there first, then OuvrirAvecHistorique is called without
 * arguments, and a failed opening leaves that name empty. Openings, password checks and messages
 * may let the screen be unloaded meanwhile, so a QPointer to it is tested after them, before a
 * widget is touched.
 */
#include "core/screens/choixselection.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>
#include <utility>

#include "core/calcul.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/gfichier.h"
#include "core/magasins.h"
#include "core/screens/fenetreprincipale.h"
#include "core/screens/messages.h"
#include "platform/boites.h"
#include "platform/formes.h"
#include "platform/listestriees.h"
#include "platform/texte.h"

SélectionTransmise SélectionTransmise::reçue(const Ouverture &o) { return {o.compte, o.type, o.titre}; }

// Hands over by exchange, so a second call gives empty members: a hand-over serves one load and
// does not come back at the next.
SélectionTransmise SélectionTransmise::prendre() { return std::exchange(*this, {}); }

QFont PoliceSélection(int taille, bool gras) {
  QFont f(Formes::police(), taille);
  f.setBold(gras);
  if (QFontInfo(f).family() != Formes::police()) f.setStretch(QFont::SemiCondensed);
  return f;
}

// Measures a real label at each size, from the largest down. At factor 1 the limit is 195 and the
// first size 8: a label 13 pixels high gives 13 x 15 = 195 and is kept, one of 14 gives 210 and
// the size drops to 7. Size 4 is returned without being measured.
int TaillePoliceSélection() {
  const double f = Formes::facteurÉcran();
  const int limite = static_cast<int>(Arrondi(195 * f));
  QLabel essai(QStringLiteral("Noms des fichiers"));
  int taille = static_cast<int>(Arrondi(8 * f));
  for (; taille > 4; --taille) {
    essai.setFont(PoliceSélection(taille));
    essai.adjustSize();
    if (essai.height() * 15 <= limite) break;
  }
  return taille;
}

ComboTrie *NouvelleBoîteSélection(QWidget *parent, const QFont &police,
                                  std::function<bool(const QByteArray &, const QByteArray &)> avant,
                                  std::function<bool(int)> permis, int longueur, QObject *filtre) {
  auto *b = new ComboTrie(parent);
  b->setFont(police);
  // The list holds screen texts while avant compares store texts, so both sides are converted at
  // each comparison.
  b->définirOrdre([avant](const QString &a, const QString &c) { return avant(depuisÉcran(a), depuisÉcran(c)); });
  b->définirFiltre(
      [permis](QChar c) {
        // A character without a one-byte code is refused before permis is asked; octetDe fills o
        // for the others.
        unsigned char o = 0;
        return octetDe(c.unicode(), o) && permis(o);
      },
      longueur);
  // Box and edit are separate objects to Qt: a double click in the text reaches the edit, the
  // focus entry is read on the box. The filter has to be on both.
  b->installEventFilter(filtre);
  b->lineEdit()->installEventFilter(filtre);
  b->hide();
  return b;
}

// e must be a focus event, since its reason is read before its type is looked at.
bool EntréeDansBoîte(const QEvent *e, int boîte, int &boîteEntrée) {
  const auto raison = static_cast<const QFocusEvent *>(e)->reason();
  if (e->type() == QEvent::FocusOut) {
    // Focus lost to the box's list or to another window leaves boîteEntrée as it is. With box 1
    // entered and a message shown over it, the return finds 1 and starts nothing; if the focus
    // came back in box 2 instead, 2 differs from 1 and that is a new entry.
    if (raison != Qt::PopupFocusReason && raison != Qt::ActiveWindowFocusReason) boîteEntrée = -1;
    return false;
  }
  if (e->type() != QEvent::FocusIn || raison == Qt::PopupFocusReason ||
      (raison == Qt::ActiveWindowFocusReason && boîteEntrée == boîte))
    return false;
  boîteEntrée = boîte;
  return true;
}

std::optional<bool> FiltrerBoîtes(QObject *o, QEvent *e, const Tableau<ComboTrie> &boîtes, int &boîteEntrée,
                                  bool sansÉtape, const std::function<void(int)> &entrer,
                                  const std::function<void(int)> &valider) {
  // The three boxes must exist before the filter is installed, as each is asked for its edit here.
  for (int i = 0; i < 3; ++i) {
    ComboTrie *b = boîtes(i);
    if (o != b && o != b->lineEdit()) continue;
    const QEvent::Type genre = e->type();
    // Focus events of the edit are left out, so that one entry does not run entrer twice. While
    // sansÉtape is set, a FocusIn does not reach EntréeDansBoîte and boîteEntrée keeps its value;
    // a FocusOut is still followed.
    if ((genre == QEvent::FocusIn || genre == QEvent::FocusOut) && o == b) {
      if (!(sansÉtape && genre == QEvent::FocusIn) && EntréeDansBoîte(e, i, boîteEntrée)) entrer(i);
    } else if (genre == QEvent::MouseButtonDblClick) {
      valider(i);
      return true;
    }
    // False is an answer too: the event was a box's and goes on to it. It differs from nullopt, on
    // which the screen looks at its other objects.
    return false;
  }
  return std::nullopt;
}

QString BulleVersÉcran(const char *cible) {
  const QByteArray c(cible ? cible : "");
  if (c == "rapport1") return depuisUtf8("Accéder au module/présentant le bilan/des titres du portefeuille.");
  if (c == "bilanven") return depuisUtf8("Présenter le bilan des/revenus encaissés/pendant une année.");
  if (c == "ventes")
    return depuisUtf8("Accéder au module/permettant la vente/d'un placement/ou le retrait/d'un titre déjà échu.");
  if (c == "hiscours")
    return depuisUtf8("Présenter l'évolution de la valeur/du cours des titres boursiers/de votre portefeuille.");
  if (c == "Feuille1")
    return depuisUtf8("Inscrire un nouveau placement/ou apporter des changements/à un titre existant.");
  return {};
}

void MontrerÉtape(QWidget *étiquette, QWidget *boîte) {
  étiquette->show();
  boîte->show();
  boîte->setFocus();
}

void FinChargementSélection(SélectionTransmise &transmis, ComboTrie *boîteFichier,
                            const std::function<void()> &avecFichier) {
  if (!état().NomFichier.isEmpty()) {
    // Nothing is touched after avecFichier, which may have opened screens or messages of its own.
    avecFichier();
    return;
  }
  transmis.oublier();
  boîteFichier->setFocus();
}

bool MontrerCompteTransmis(QWidget *étiquette, ComboTrie *boîte, char code, const QByteArray &nom) {
  étiquette->show();
  boîte->show();
  // With a code the focus is left alone: the caller goes on to the following step, which places
  // it.
  if (!code) {
    boîte->setFocus();
    return false;
  }
  boîte->définirTexte(versÉcran(nom));
  return true;
}

// findText gives -1 when the former text is gone. In a refilled list of three items, -1 becomes
// index 0; in an empty list there is no index to set and the text is cleared.
void MontrerChoixBoîte(ComboTrie *b, const QString &avant) {
  const int garder = b->findText(avant, Qt::MatchExactly);
  if (garder >= 0 || b->count() > 0) {
    b->setCurrentIndex(std::max(garder, 0));
    b->lineEdit()->selectAll();
  } else {
    b->définirTexte(QString());
  }
}

void ValiderBoîte(Ecran *écran, ComboTrie *boîte, int i, const std::array<std::function<void()>, 3> &étapes) {
  if (boîte->isHidden()) return;
  écran->CacherBulle();
  // Spaces alone count as empty. A step is run last and nothing follows it, as it may change or
  // unload the screen.
  if (!boîte->currentText().trimmed().isEmpty()) {
    étapes[std::clamp(i, 0, 2)]();
    return;
  }
  écran->AfficherBulle(i);
  boîte->setFocus();
}

void SignalerInconnu(const QString &message, ComboTrie *boîte) {
  QPointer<Ecran> écran;
  // The screen is looked for before the message, while the box surely exists. Afterwards écran is
  // null if the screen was destroyed, and the box, its descendant, is not touched.
  for (QWidget *w = boîte; w && !écran; w = w->parentWidget()) écran = qobject_cast<Ecran *>(w);
  MsgBox(message, vbOKOnly, QStringLiteral("Foyalis"));
  if (écran && !écran->déchargé()) boîte->setFocus();
}

QString TexteBulleBoîte(int boîte) {
  return boîte == 2 ? QStringLiteral("Cliquer sur la flèche et/choisir un titre de la liste.")
                    : QStringLiteral("Cliquer sur la flèche et/choisir un nom de la liste.");
}

char CompteChoisi(ComboTrie *boîte, int code) {
  if (!code)
    SignalerInconnu(QStringLiteral("Le compte « ") + boîte->currentText().trimmed() + QStringLiteral(" » n'existe pas."),
                    boîte);
  return static_cast<char>(code);
}

// Takes the name from état(), not from the box, which is filled only once the file is open.
bool OuvrirFichierNommé(Ecran *écran, ComboTrie *boîte) {
  auto &é = état();
  QPointer<Ecran> moi(écran);
  const IssueOuverture issue = OuvrirAvecHistorique();
  if (!moi || moi->déchargé()) return false;
  if (issue != IssueOuverture::Ouvert) {
    é.NomFichier.clear();
    boîte->setFocus();
    return false;
  }
  boîte->définirTexte(versÉcran(é.NomFichier));
  return true;
}

IssueFichierChoisi OuvrirFichierChoisi(const QString &nom) {
  // A name pasted or dropped must not lead out of the data folder.
  if (!NomFichierAcceptable(nom)) {
    RefuserNomFichier(nom);
    return IssueFichierChoisi::Refusé;
  }
  auto &é = état();
  EffaceTables();
  é.NomFichier = depuisÉcran(nom);
  é.NbTitres = 0;
  switch (OuvrirAvecHistorique()) {
    case IssueOuverture::Ouvert:
      return IssueFichierChoisi::Ouvert;
    case IssueOuverture::Absent:
      return IssueFichierChoisi::Absent;
    case IssueOuverture::Fermé:
      break;
  }
  return IssueFichierChoisi::Fermé;
}

bool OuvrirFichierDeBoîte(Ecran *écran, ComboTrie *boîte) {
  auto &é = état();
  QPointer<Ecran> moi(écran);
  // The name is copied before the opening, since the box may be gone after it and the message
  // still needs the text typed.
  const QString nom = boîte->currentText().trimmed();
  // The opening asks the password before it books any interest.
  const IssueFichierChoisi issue = OuvrirFichierChoisi(nom);
  if (!moi || moi->déchargé()) return false;
  if (issue == IssueFichierChoisi::Ouvert) {
    if (const auto &vérifier = servicesÉcrans().VérifierMotPasse) vérifier();
    if (!moi || moi->déchargé()) return false;
    // The password check has no result of its own: a name emptied by it means refusal, and the
    // code falls through to give the box the focus.
    if (!é.NomFichier.isEmpty()) return true;
  } else if (issue != IssueFichierChoisi::Refusé) {
    // Refusé does not come here, because nothing was changed for it. For Absent and Fermé the
    // state is brought back to no file; the failure mark is lowered too, so that it does not
    // outlive this try.
    é.NomFichier.clear();
    magasins().ÉchecOuverture = false;
    é.NbTitres = 0;
    if (issue == IssueFichierChoisi::Absent) {
      SignalerInconnu(QStringLiteral("Le fichier « ") + nom + QStringLiteral(" » n'existe pas ou est abîmé."), boîte);
      return false;
    }
  }
  if (moi && !moi->déchargé()) boîte->setFocus();
  return false;
}
