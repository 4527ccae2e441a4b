/*
 * Builds the options dialog, fills it from the settings in memory and writes the user's choices
 * back to them. Captions, explanations and radio buttons come from constant tables whose indices
 * are also the control numbers used by the rest of the code. Loading starts a one-shot timer that
 * runs remplir, which puts the stored values in the controls; while the user works, guideOption
 * and toucheTexte move the focus down the form and keep the two separators different. enregistrer
 * checks the folders, saves the open work, applies the values and closes the dialog. The value -99
 * in ÉtapeDépart marks the first run, which skips the confirmations and cannot be left with
 * Escape.
 */
#include "core/screens/parametre.h"

#include "core/calcul.h"
#include "core/conteneur.h"
#include "core/conventions.h"
#include "core/screens/messages.h"
#include "core/screens/depart.h"
#include "core/fichierdonnees.h"
#include "core/screens/ecrans.h"
#include "core/etat.h"
#include "core/screens/fenetreprincipale.h"
#include "core/magasins.h"
#include "core/motspasse.h"
#include "core/parametres.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/texte.h"

#include <QKeyEvent>

#include <memory>

namespace {

// Writes the symbol list; when it cannot, asks as a leave asks. false: stay.
bool laisserSymboles() {
  for (;;) {
    // Declared inside the loop so that each try starts with an empty list of failures. A store
    // still marked modified with no failed file listed also counts as done, since there is nothing
    // to ask about.
    ÉchecsÉcritureDifférés échecs;
    enregistrerMagasin(NomMagasin::Symboles);
    if (!magasinModifié(NomMagasin::Symboles) || échecs.fichiers().isEmpty()) return true;
    switch (DemanderAprèsÉchec(échecs.fichiers(), false)) {
      case ChoixAprèsÉchec::Réessayer: continue;
      // Clearing the modified mark gives up the unsaved edits, so the caller can go on to read
      // another list over them.
      case ChoixAprèsÉchec::Abandonner: marquerMagasin(NomMagasin::Symboles, false); return true;
      case ChoixAprèsÉchec::Rester: return false;
    }
  }
}

// A frame's place in the window, in the same units as the window's 9360 by 6480, with its bold
// caption and the explanation under it.
struct DéfinitionCadre {
  int gauche, haut, largeur, hauteur;
  const char *légende;
  const char *explication;
  int hauteurExplication;
};

// The index here is the frame number that options and boîtes refer to. An explanation starts at
// 250, so its height must end above the first control: in frame 0, 250 + 420 = 670 and the first
// option is at 680; in frame 4, 250 + 820 = 1070 and the box is at 1080.
const DéfinitionCadre cadres[9] = {
    {120, 600, 4500, 1340, "Caractère séparateur des milliers",
     "Dans un nombre, pour séparer les groupes des milliers, vous désirez utiliser le caractère suivant :", 420},
    {120, 2010, 4500, 1330, "Caractère séparateur des décimales",
     "Dans un nombre, pour séparer les décimales de la partie entière, vous désirez utiliser le caractère suivant :",
     620},
    {120, 3410, 4500, 830, "Le dossier des fichiers", "Les fichiers seront enregistrés dans le dossier :", 220},
    {120, 4310, 4500, 1030, "Le dossier des copies de sécurité",
     "Les copies de sécurité seront enregistrées dans le dossier suivant :", 420},
    {4740, 600, 4500, 1440, "Le mot de passe",
     "Si vous désirez un mot de passe pour entrer dans le logiciel, tapez-le ci-dessous. Notez ce mot de passe car "
     "sans lui vous n'aurez plus accès au logiciel.",
     820},
    {4740, 2090, 4500, 1000, "Avis d'une échéance",
     "Combien de jours avant son échéance un placement sera mis en évidence?", 420},
    {4740, 3140, 4500, 900, "Fenêtre au démarrage",
     "Au démarrage du logiciel, désirez-vous afficher le dernier bilan consulté?", 420},
    {4740, 4090, 4500, 1130, "Taille de certaines polices",
     "Le tableau présentant le bilan de l'actif, des revenus et du budget utilisera une police dont la taille sera "
     "... ",
     620},
    {4740, 5270, 4500, 1130, "Sortie de l'album de photos",
     "Si vous visionnez le dossier source des photos ou un album, devrez-vous redonner le mot de passe du logiciel "
     "quand vous quitterez ce module?",
     620},
};

// Positions are relative to the frame, because each button is created as its child.
struct DéfinitionOption {
  int cadre;
  int gauche, haut, largeur;
  const char *légende;
};

// The order is fixed: remplir, guideOption and enregistrer use these indices as numbers. 0 to 2
// are the thousands, 3 and 4 the decimals, 5 and 6 the start-up, 7 to 9 the size, 10 and 11 the
// album. In the last pair "Non" comes first, unlike 5 and 6, though "Oui" is drawn on the left.
const DéfinitionOption options[12] = {
    {0, 240, 680, 4100, "un espace  (Exemple : 45 800)"},
    {0, 240, 890, 4100, "une virgule  (Exemple : 45,800)"},
    {0, 240, 1100, 4100, "un point  (Exemple : 45.800)"},
    {1, 240, 890, 4100, "une virgule  (Exemple : 34,85)"},
    {1, 240, 1100, 4100, "un point  (Exemple : 34.85)"},
    {6, 240, 660, 1000, "Oui"},
    {6, 1440, 660, 1000, "Non"},
    {7, 240, 870, 1200, "normale"},
    {7, 1500, 870, 1200, "petite"},
    {7, 2760, 870, 1400, "très petite"},
    {8, 1440, 870, 1000, "Non"},
    {8, 240, 870, 1000, "Oui"},
};

// Calling an empty std::function throws, so a service that was not installed is skipped.
void appeler(const std::function<void()> &f) {
  if (f) f();
}

const QString MessageDossier = QStringLiteral("Impossible de créer le dossier indiqué.");

}  // namespace

// Boxes 0 and 1 hold folders and box 2 the password, which is filtered in its stored byte form and
// converted back. Any other box keeps only the digits 0 to 9, so "1a5" becomes "15".
QString filtrerSaisieOptions(int boîte, const QString &texte) {
  if (boîte == 0 || boîte == 1) return filtrerTexteDossier(texte);
  if (boîte == 2) return versÉcran(FiltrerMotPasse(depuisÉcran(texte)));
  QString r;
  for (const QChar c : texte)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) r += c;
  return r;
}

// Filters and limits only the inserted part, leaving the text around it alone. In box 3 (limit 2),
// going from "12" to "132" gives début 1, fin 1 and tapé "3"; the remaining 2 characters already
// fill the limit, so the result is "12" with the caret at 1.
QString saisieOptions(int boîte, const QString &avant, const QString &après, int *curseur) {
  static const int longueurs[4] = {80, 80, 12, 2};
  // The typed (or pasted) part is what differs between the two texts.
  const qsizetype court = std::min(avant.size(), après.size());
  qsizetype début = 0;
  while (début < court && avant[début] == après[début]) ++début;
  // Stopping at court - début keeps the common end from overlapping the common start. From "11" to
  // "111" the start takes 2 characters and the end none, so the typed part is the last "1"; with
  // an overlap its length would come out negative.
  qsizetype fin = 0;
  while (fin < court - début && avant[avant.size() - 1 - fin] == après[après.size() - 1 - fin]) ++fin;
  const QString tapé = après.mid(début, après.size() - début - fin);
  const qsizetype reste = après.size() - tapé.size();
  // When a stored text is already over the limit the difference is negative, and left() would then
  // return everything typed; the floor of 0 refuses additions instead. Deletions still pass, as
  // their typed part is empty.
  const QString gardé = filtrerSaisieOptions(boîte, tapé).left(std::max<qsizetype>(0, longueurs[boîte] - reste));
  if (curseur) *curseur = static_cast<int>(début + gardé.size());
  return après.left(début) + gardé + après.right(fin);
}

EcranParametre::EcranParametre() : Ecran(9360, 6480) {
  définirFenêtreSéparée(true);
  setWindowTitle(QStringLiteral("Modifier les options"));
  Formes::fondDe(this, QColor(255, 255, 192));
  barreTitre(QStringLiteral("Modifier les options"));

  Etiquette2 = placer(new QLabel(QStringLiteral("Modifier les options ci-dessous s'il y a lieu.")), 120, 320, 9120, 240);
  policeDe(Etiquette2, 9, true, true);

  for (int i = 0; i < 9; ++i) {
    const DéfinitionCadre &d = cadres[i];
    auto *cadre = placer(new QFrame, d.gauche, d.haut, d.largeur, d.hauteur);
    cadre->setFrameShape(QFrame::Box);
    Formes::fondDe(cadre, QColor(192, 192, 192));
    auto *légende = new QLabel(QString::fromUtf8(d.légende), cadre);
    déplacer(légende, 80, 20, d.largeur - 160, 220);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9 * Formes::facteurÉcran());
    f.setBold(true);
    légende->setFont(f);
    Formes::texteDe(légende, QColor(0, 0, 128));
    auto *expl = new QLabel(QString::fromUtf8(d.explication), cadre);
    expl->setWordWrap(true);
    expl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    déplacer(expl, 120, 250, d.largeur - 240, d.hauteurExplication);
    expl->setFont(policeÉcran(8));
    Cadre.ajouter(i, cadre);
    Etiquette1.ajouter(i, expl);
  }

  for (int i = 0; i < 12; ++i) {
    const DéfinitionOption &o = options[i];
    // Qt makes radio buttons with the same parent exclusive, so having the frame as parent gives
    // one independent choice per frame.
    auto *b = new QRadioButton(QString::fromUtf8(o.légende), Cadre(o.cadre));
    déplacer(b, o.gauche, o.haut, o.largeur, 220);
    b->setFont(policeÉcran(8));
    Option1.ajouter(i, b);
  }
  Option1.surClic([this](int i) { guideOption(i); });
  Option1.surTouche([this](int i, QKeyEvent *e) {
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
    // setChecked() does not emit clicked(), so guideOption is called here explicitly to give the
    // key the same effect as a click.
    Option1(i)->setChecked(true);
    guideOption(i);
    return true;
  });

  const struct {
    int cadre, haut, largeur, longueur;
  } boîtes[4] = {{2, 490, 4260, 80}, {3, 690, 4260, 80}, {4, 1080, 2000, 12}, {5, 660, 500, 2}};
  for (int i = 0; i < 4; ++i) {
    auto *t = new QLineEdit(Cadre(boîtes[i].cadre));
    déplacer(t, 120, boîtes[i].haut, boîtes[i].largeur, 285);
    t->setFont(policeÉcran(8));
    // No maximum length on the box: it would cut a longer stored folder when
    // the box is filled. The limit applies to what is typed.
    if (i == 2) t->setEchoMode(QLineEdit::Password);
    Texte1.ajouter(i, t);
    // Shared by the two connections below, so it lives as long as either of them.
    auto avant = std::make_shared<QString>();
    // The box's text before each edit. A text put back below is signalled
    // twice: with the kept text, then with the one typed; only the box's
    // own text counts.
    QObject::connect(t, &QLineEdit::textChanged, t, [t, avant](const QString &texte) {
      if (texte == t->text()) *avant = texte;
    });
    // textEdited comes only from the user's edits, so the setText calls in remplir are not
    // filtered. QLineEdit emits it before textChanged, which is why avant still holds the previous
    // text here.
    QObject::connect(t, &QLineEdit::textEdited, t, [this, t, i, avant](const QString &texte) {
      // Once edited, the password is the user's own typing, and returning to the box must no
      // longer select it all.
      if (i == 2) m_motPasseMontré = false;
      int curseur = 0;
      const QString gardé = saisieOptions(i, *avant, texte, &curseur);
      // An accepted edit is left alone, so its caret and undo history are not disturbed.
      if (gardé == texte) return;
      t->setText(gardé);
      t->setCursorPosition(curseur);
    });
  }
  Texte1.surTouche([this](int i, QKeyEvent *e) { return toucheTexte(i, e); });
  Texte1.surFocus([this](int i) {
    QLineEdit *t = Texte1(i);
    // Deferred until the focus event is over, because QLineEdit can move the caret or select text
    // while handling it. Passing t as context drops the call if the box is destroyed first.
    QTimer::singleShot(0, t, [this, t, i] {
      // The password shown is selected, the caret at its end: typing replaces it.
      if (i == 2 && m_motPasseMontré) t->setSelection(0, static_cast<int>(t->text().size()));
      else t->setCursorPosition(std::min(40, static_cast<int>(t->text().size())));
    });
  });

  auto *enregistrerB = placer(new QPushButton(QStringLiteral("&Enregistrer ces paramètres")), 120, 5460, 4500, 400);
  auto *annulerB = placer(new QPushButton(QStringLiteral("&Annuler les modifications")), 120, 5960, 4500, 400);
  policeDe(enregistrerB, 8);
  policeDe(annulerB, 8);
  Commande1.ajouter(0, enregistrerB);
  Commande1.ajouter(1, annulerB);
  // "Annuler" does not close the dialog: it reloads the stored values over whatever was typed or
  // chosen.
  Commande1.surClic([this](int i) {
    if (i == 0) enregistrer();
    else remplir();
  });

  // Escape leaves without saving, as going to another screen does; the
  // first run's options must be saved.
  surÉchappement([] {
    if (état().ÉtapeDépart != -99) déchargerÉcran(QStringLiteral("parametre"));
  });

  Minuterie1.setInterval(1);
  Minuterie1.setSingleShot(true);
  QObject::connect(&Minuterie1, &QTimer::timeout, this, [this] { remplir(); });
}

void EcranParametre::aprèsChargement() {
  déchargerÉcran(QStringLiteral("depart"));
  Minuterie1.start();
}

// Qt refuses to uncheck the checked button of an exclusive group, so exclusivity is lifted for the
// moment. The group may end up with nothing checked; enregistrer reads that as choice 0 for the
// thousands, the space.
void EcranParametre::décocher(int i) {
  QRadioButton *b = Option1(i);
  b->setAutoExclusive(false);
  b->setChecked(false);
  b->setAutoExclusive(true);
}

void EcranParametre::focusOption(int i) {
  if (Option1(i)) Option1(i)->setFocus();
}

// Runs after loading and again on "Annuler", so it must reset everything guideOption may have
// hidden or changed.
void EcranParametre::remplir() {
  Minuterie1.stop();
  Commande1(0)->setDefault(false);
  Commande1(0)->setAutoDefault(false);
  auto &p = paramètres();
  auto &é = état();
  Texte1(0)->setText(versÉcran(p.DossierDonnées));
  Texte1(1)->setText(versÉcran(p.DossierCopie));
  LireMotPasseDépart();
  Texte1(2)->setText(versÉcran(é.MotPasseDépart));
  // Set after setText, which does not emit textEdited and so cannot clear the flag.
  m_motPasseMontré = !é.MotPasseDépart.isEmpty();
  if (m_motPasseMontré) Texte1(2)->setSelection(0, static_cast<int>(Texte1(2)->text().size()));
  Texte1(3)->setText(QString::number(p.JoursAvisÉchéance));

  for (int i = 0; i <= 4; ++i) Option1(i)->show();
  // An out-of-range choice falls back to the space. This correction and the two below are made in
  // the settings themselves, even if the user never saves.
  if (p.ChoixMilliers < 0 || p.ChoixMilliers > 2) p.ChoixMilliers = 0;
  Option1(p.ChoixMilliers)->setChecked(true);
  // The two separators may not be the same character: a comma for thousands forces a decimal point
  // (0), and a point forces a decimal comma (-1).
  if (p.ChoixMilliers == 1) p.VirguleDécimale = 0;
  if (p.ChoixMilliers == 2) p.VirguleDécimale = -1;
  // In these yes/no settings -1 is yes and 0 is no. With another value, such as 1, both tests of a
  // pair hold and the second wins, because the group is exclusive.
  if (p.VirguleDécimale != 0) Option1(3)->setChecked(true);
  if (p.VirguleDécimale != -1) Option1(4)->setChecked(true);
  if (p.OuvrirBilanDépart != 0) Option1(5)->setChecked(true);
  if (p.OuvrirBilanDépart != -1) Option1(6)->setChecked(true);
  // Clamping keeps the index within the three size buttons: a stored 5 gives 2, hence option 9.
  Option1(7 + std::clamp(p.OptionTaille, 0, 2))->setChecked(true);
  if (p.MotPasseSortieAlbum != 0) Option1(11)->setChecked(true);
  if (p.MotPasseSortieAlbum != -1) Option1(10)->setChecked(true);
  focusOption(p.ChoixMilliers);
}

// Called after an option is chosen: hides the choices that conflict with it, then focuses the next
// question. The checked button of that question gets the focus, so passing through does not
// suggest a different answer.
void EcranParametre::guideOption(int i) {
  const auto versDémarrage = [this] { focusOption(Option1(6)->isChecked() ? 6 : 5); };
  switch (i) {
    case 0:
      // A space conflicts with neither decimal separator, so all the choices come back and the
      // user is asked for the decimals.
      for (int k = 1; k <= 4; ++k) Option1(k)->show();
      focusOption(Option1(3)->isChecked() ? 3 : 4);
      break;
    case 1:
      // With a comma for thousands only the point is left for decimals. Option 2 is hidden as
      // well, since the point is now taken, and the decimals question is skipped because its
      // answer is settled.
      Option1(3)->hide();
      Option1(2)->hide();
      Option1(4)->setChecked(true);
      Option1(4)->show();
      versDémarrage();
      break;
    case 2:
      Option1(4)->hide();
      Option1(1)->hide();
      Option1(3)->setChecked(true);
      Option1(3)->show();
      versDémarrage();
      break;
    case 3:
      // A decimal comma rules out the comma for thousands. If that was the checked choice, nothing
      // stays checked in the group and the space will be saved; option 2 returns in case an
      // earlier choice hid it.
      Option1(1)->hide();
      décocher(1);
      Option1(2)->show();
      versDémarrage();
      break;
    case 4:
      Option1(2)->hide();
      décocher(2);
      Option1(1)->show();
      versDémarrage();
      break;
    case 5:
    case 6:
      focusOption(Option1(9)->isChecked() ? 9 : (Option1(8)->isChecked() ? 8 : 7));
      break;
    case 7:
    case 8:
    case 9:
      Texte1(0)->setFocus();
      break;
    case 10:
    case 11:
      Commande1(0)->setFocus();
      break;
    default:
      break;
  }
}

// Return and Down lead through the four boxes, then to the album question. Other keys return false
// and are left for normal handling.
bool EcranParametre::toucheTexte(int i, QKeyEvent *e) {
  if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter && e->key() != Qt::Key_Down) return false;
  if (i < 3) Texte1(i + 1)->setFocus();
  else focusOption(Option1(11)->isChecked() ? 11 : 10);
  return true;
}

bool EcranParametre::enregistrer() {
  auto &p = paramètres();
  auto &é = état();
  const bool premierDépart = é.ÉtapeDépart == -99;

  // Every folder is checked before any value is applied: a refusal leaves
  // the settings, the open data file and the password as they were.

  // The data folder: outside the first run a changed text is confirmed
  // first, so that "Non" keeps the old folder whatever the box holds.
  const QString ancienDossier = versÉcran(p.DossierDonnées);
  const QString texteDonnées = Texte1(0)->text().trimmed();
  const QString données = normaliserDossierDonnées(texteDonnées);
  // A text that cannot be normalised is compared as typed. Otherwise another spelling of the same
  // folder does not count as a change, so no question is asked for it.
  const bool autre = données.isEmpty() ? texteDonnées != ancienDossier
                                       : depuisÉcran(données) != p.DossierDonnées && !mêmeDossier(données, ancienDossier);
  bool changer = premierDépart;
  if (!premierDépart && autre)
    changer = MsgBox(QStringLiteral("Le nom du dossier des fichiers a été modifié.") + FinLigne + FinLigne +
                         QStringLiteral("Tous fichiers du dossier") + FinLigne + QStringLiteral("« ") + ancienDossier +
                         QStringLiteral(" »") + FinLigne +
                         QStringLiteral("ne pourront plus être utilisés. Toutefois, ces fichiers ne seront pas "
                                        "détruits.") +
                         FinLigne + FinLigne +
                         QStringLiteral("Voulez-vous toujours modifier le nom du dossier des fichiers?"),
                     vbYesNo | vbQuestion | vbDefaultButton2, TitreMessage) == vbYes;
  // After "Non" the box is ignored even if its text is invalid, and the other options are still
  // saved.
  if (changer && données.isEmpty()) {
    Texte1(0)->setFocus();
    Avertir(MessageDossier);
    return false;
  }
  // The data folder that will be in force after saving; the backup folder must differ from this
  // one, not merely from the old one.
  const QString dossierDonnées = changer ? données : ancienDossier;

  // The backup folder.
  const QString copie = normaliserDossierCopie(Texte1(1)->text());
  if (copie.isEmpty()) {
    Texte1(1)->setFocus();
    Avertir(MessageDossier);
    return false;
  }
  if (mêmeDossier(copie, dossierDonnées) || mêmeDossier(copie, dossierLogiciel())) {
    MsgBox(QStringLiteral("Le dossier des copies de sécurité ne peut pas être") + FinLigne + QStringLiteral("« ") +
               copie + QStringLiteral(" ».") + FinLigne + QStringLiteral("Indiquer un autre nom de dossier."),
           vbOKOnly, QStringLiteral("Foyalis"));
    Texte1(1)->setFocus();
    return false;
  }

  // Both folders exist before anything changes.
  if (changer && !estAmovible(données) && !CréerDossier(données)) {
    Texte1(0)->setFocus();
    Avertir(MessageDossier);
    return false;
  }
  if (!estAmovible(copie) && !CréerDossier(copie)) {
    Texte1(1)->setFocus();
    Avertir(MessageDossier);
    return false;
  }

  // The screen beneath closes below: what it holds is saved first, into the
  // folder its stores were read from.
  if (!premierDépart) {
    // If the open screen refuses to close, saving stops before any setting has been assigned.
    if (!quitterÉcranOuvert(Engagement::Fermeture)) return false;
    EnregistrerTout(AprèsEnregistrement::ViderTextes);
    OublierPlacement();
  }

  // 1. Days of warning.
  p.JoursAvisÉchéance = static_cast<int>(Arrondi(LireNombre(depuisÉcran(Texte1(3)->text()))));

  // 2. The program password, when it changed.
  const QByteArray motPasse = depuisÉcran(Texte1(2)->text().trimmed());
  // Both sides are trimmed, so surrounding spaces alone do not rewrite the password. An emptied
  // box differs from a stored password and is passed on as an empty one.
  if (motPasse != é.MotPasseDépart.trimmed()) {
    // A failure is only reported; the remaining options are still applied.
    if (!ÉcrireMotPasseDépart(motPasse))
      Avertir(QStringLiteral("Le mot de passe n'a pas pu être enregistré.") + FinLigne +
              QStringLiteral("L'ancien mot de passe reste en vigueur."));
  }

  // 3. The data folder; the symbol edits go to the old folder's list first.
  if (changer) {
    // Edits of the list that cannot be written are not let go by the read
    // of the new folder's list without the user's word.
    if (!premierDépart && !laisserSymboles()) return false;
    // Must come before relireMagasin, which would otherwise read the symbol list of the old folder
    // again.
    p.DossierDonnées = depuisÉcran(données);
    if (!premierDépart) {
      // The open data file belonged to the old folder, so its name and its count are dropped.
      é.NomFichier.clear();
      é.NbTitres = 0;
      relireMagasin(NomMagasin::Symboles);
      // The collection in memory is the old folder's: read again from the new one.
      if (!magasinModifié(NomMagasin::Collection)) {
        if (const auto &f = magasin(NomMagasin::Collection).vider) f();
        é.TypeCollection = 0;
      }
    }
  }

  // 4. The backup folder.
  p.DossierCopie = depuisÉcran(copie);

  // 5. The choices.
  p.ChoixMilliers = Option1(1)->isChecked() ? 1 : (Option1(2)->isChecked() ? 2 : 0);
  p.VirguleDécimale = Option1(3)->isChecked() ? -1 : 0;
  p.OuvrirBilanDépart = Option1(5)->isChecked() ? -1 : 0;
  p.OptionTaille = Option1(8)->isChecked() ? 1 : (Option1(9)->isChecked() ? 2 : 0);
  p.FacteurTaille = p.OptionTaille == 1 ? 0.825 : (p.OptionTaille == 2 ? 0.7 : 1.0);
  // The characters are derived from the choices just stored, so both must be set first. Choice 1
  // with option 4 gives ',' and '.', as in 45,800 and 34.85.
  p.SéparateurDécimal = p.VirguleDécimale != 0 ? ',' : '.';
  p.SéparateurMilliers = p.ChoixMilliers == 1 ? ',' : (p.ChoixMilliers == 2 ? '.' : ' ');
  p.MotPasseSortieAlbum = Option1(11)->isChecked() ? -1 : 0;

  // 6. The settings files (the writer tells a failure).
  EcrireParamètres();

  // 7. Back to the home panel, or the start-up again on the first run.
  if (auto *f = fenêtrePrincipale()) {
    f->fichier->setEnabled(true);
    f->Opération->setEnabled(true);
  }
  appeler(servicesÉcrans().AffFichiersRécents);
  aucunÉcranOuvert();
  déchargerÉcran(QStringLiteral("parametre"));
  FermerÉcrans(0);
  déchargerÉcran(QStringLiteral("gfichier"));
  // Uses the local taken at the start, so the closings above cannot change whether the start-up is
  // resumed.
  if (premierDépart) AprèsOptionsPremierDépart();
  return true;
}

void enregistrerÉcransOptions() {
  enregistrerÉcran(QStringLiteral("parametre"), [] { return new EcranParametre; });
}
