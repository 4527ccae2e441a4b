/*
 * Asks for, checks and changes passwords through one dialog with four modes: opening a data file
 * (0), changing its password (1), starting the program (2), and renaming or deleting a file (3).
 * VérifierMotPasse and DemanderMotPasseFichier load the dialog and wait on a flag,
 * MotPasseEnAttente for the first and enCours of the shared request for the second, which the
 * buttons lower. cliquer dispatches both buttons by mode, and m_fini marks a dialog already
 * answered. Results travel through état() and the request instead of the dialog, which may be gone
 * when the waiting caller reads them.
 */
#include "core/screens/motpasse.h"

#include "core/screens/depart.h"
#include "core/screens/ecrans.h"
#include "core/etat.h"
#include "core/screens/fenetreprincipale.h"
#include "core/fichierdonnees.h"
#include "core/screens/gfichier.h"
#include "core/magasins.h"
#include "platform/boites.h"
#include "platform/texte.h"
#include "core/tableecrans.h"

#include <QHash>
#include <QKeyEvent>
#include <QMdiArea>
#include <QPointer>

namespace {

const QString FinLigne = QStringLiteral("\r\n");
const QString NomDialogue = QStringLiteral("motpasse");

// Held inside a function so that the table exists from its first use, whatever the order in which
// screens register.
QHash<QString, std::function<void(const QByteArray &)>> &boîtesFichier() {
  static QHash<QString, std::function<void(const QByteArray &)>> h;
  return h;
}

// Puts the name into the data-file box of the open screen, when it has one.
void remplirBoîteFichier(const QByteArray &nom) {
  // A screen that registered no box gives an empty function, hence the test before the call.
  const auto f = boîtesFichier().value(nomÉcranOuvert());
  if (f) f(nom);
}

// Mode 3: the file whose password DemanderMotPasseFichier asks.
struct DemandeFichier {
  QByteArray nom;
  MotPasseStocké stocké;
  // True while DemanderMotPasseFichier waits; lowering it ends the wait.
  bool enCours = false;
  // Read when the wait is over. It stays false if the dialog is cancelled or unloaded without an
  // answer.
  bool accepté = false;
};
DemandeFichier &demandeFichier() {
  static DemandeFichier d;
  return d;
}

}  // namespace

void InscrireBoîteFichier(const QString &écran, std::function<void(const QByteArray &nom)> remplir) {
  // An empty function withdraws the screen's entry; registering the same screen again replaces the
  // earlier function.
  if (remplir) boîtesFichier().insert(écran, std::move(remplir));
  else boîtesFichier().remove(écran);
}

// ---------------------------------------------------------------------------

EcranMotPasse::EcranMotPasse(const Ouverture &ouverture) : Ecran(4650, 2265) {
  définirFenêtreSéparée(true);
  setWindowTitle(QStringLiteral("Mot de passe"));
  m_mode = ouverture.mode;
  // An unknown mode falls back to asking the password of the current file.
  if (m_mode < 0 || m_mode > 3) m_mode = 0;
  barreTitre(QStringLiteral("Mot de passe"), QColor(255, 0, 0));

  auto *message = Etiquette1.ajouter(1, new QLabel(this));
  message->setWordWrap(true);
  message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Formes::texteDe(message, QColor(0, 0, 255));
  Etiquette1.ajouter(2, new QLabel(QStringLiteral("Mot de passe :"), this));

  Texte1 = new QLineEdit(this);
  Texte1->setEchoMode(QLineEdit::Password);
  Texte1->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
  Texte1->setMaxLength(LongueurMaxMotPasse);
  Texte1->setContextMenuPolicy(Qt::NoContextMenu);
  Texte1->installEventFilter(this);
  // A paste goes through the same filter as typing.
  connect(Texte1, &QLineEdit::textEdited, this, [this](const QString &t) {
    // textEdited answers to the user's edits and not to setText, so putting the filtered text back
    // does not run this again.
    const QString f = versÉcran(FiltrerMotPasse(depuisÉcran(t)));
    if (f != t) Texte1->setText(f);
  });

  Commande1.ajouter(1, new QPushButton(QStringLiteral("&Continuer"), this));
  Commande1.ajouter(2, new QPushButton(QStringLiteral("&Annuler"), this));
  Commande1.surClic([this](int i) { cliquer(i); });
  // Comes last, since it places and fills the controls made above.
  disposer();
}

EcranMotPasse::~EcranMotPasse() {
  // Ends the caller's wait if the dialog is destroyed without an answer. After fermer or
  // avantDéchargement m_fini is set, and a request begun since then is left alone.
  if (!m_fini && m_mode == 3) demandeFichier().enCours = false;
}

void EcranMotPasse::disposer() {
  auto &é = état();
  int décalageX = 0, décalageY = 0;
  QLabel *message = Etiquette1(1);
  bool gras = true;
  switch (m_mode) {
    case 0:
    case 3: {
      // This runs from the constructor, while NomFichier still holds the name; aprèsChargement
      // empties it in mode 0. In mode 3 the name comes from the request, as the file need not be
      // the current one.
      const QByteArray nom = m_mode == 0 ? é.NomFichier : demandeFichier().nom;
      message->setText(QStringLiteral("Écrire le mot de passe pour accéder au fichier «") + versÉcran(nom) +
                       QStringLiteral("»."));
      Commande1(1)->setDefault(true);
      break;
    }
    case 1: {
      redimensionner(6000, 4000);
      // The longer text of mode 1 pushes the controls down and to the right. The first button
      // lands at x = 900 + 700 = 1600 and y = 250 + 1560 + 1700 = 3510, and its height of 375 ends
      // at 3885, inside the 4000 set above.
      décalageX = 700;
      décalageY = 1700;
      gras = false;
      const QString nom = versÉcran(é.NomFichier);
      message->setText(QStringLiteral("Pour limiter l'accès au fichier «") + nom +
                       QStringLiteral("», vous pouvez exiger un mot de passe avant de l'ouvrir.") + FinLigne +
                       QStringLiteral("Vous devez bien noter ce mot de passe. Car si vous l'oubliez, vous n'aurez "
                                      "plus accès aux données de ce fichier.") +
                       FinLigne + FinLigne +
                       QStringLiteral("Si vous désirez un mot de passe, l'écrire dans la fenêtre ci-dessous et "
                                      "appuyer sur «Confirmer».") +
                       FinLigne +
                       QStringLiteral("Si vous désirez enlever le mot de passe d'un fichier, ne rien écrire dans la "
                                      "fenêtre et appuyer sur «Confirmer»."));
      Commande1(1)->setText(QStringLiteral("&Confirmer"));
      // Cancel is the default here, so a stray Enter neither changes nor removes a password.
      // eventFilter makes the same choice for Enter in the box, and the two must agree.
      Commande1(2)->setDefault(true);
      break;
    }
    case 2:
      message->setText(QStringLiteral("Écrire le mot de passe pour accéder au logiciel."));
      Commande1(2)->setText(QStringLiteral("&Quitter"));
      Commande1(1)->setDefault(true);
      break;
  }
  // Design places below the 250-twip title band.
  const int haut = 250;
  if (m_mode == 1) déplacer(message, 120, haut + 80, 5700, 2650);
  else déplacer(message, 120, haut + 80, 4410, 900);
  déplacer(Etiquette1(2), 120 + décalageX, haut + 1080 + décalageY, 1400, 300);
  déplacer(Texte1, 1560 + décalageX, haut + 1040 + décalageY, 1700, 330);
  déplacer(Commande1(1), 900 + décalageX, haut + 1560 + décalageY, 1300, 375);
  déplacer(Commande1(2), 2450 + décalageX, haut + 1560 + décalageY, 1300, 375);
  for (QWidget *w : {static_cast<QWidget *>(message), static_cast<QWidget *>(Etiquette1(2)),
                     static_cast<QWidget *>(Texte1), static_cast<QWidget *>(Commande1(1)),
                     static_cast<QWidget *>(Commande1(2))})
    policeDe(w, 10, true, w == message && gras);
  Texte1->setMinimumHeight(0);
}

void EcranMotPasse::aprèsChargement() {
  auto &é = état();
  é.MotPasseAffiché = true;
  if (m_mode == 0) {
    // No data file counts as open until its password is given.
    m_nomGardé = é.NomFichier;
    // continuerMode0 puts the name back from m_nomGardé; annulerMode0 leaves it empty.
    é.NomFichier.clear();
  } else if (m_mode == 2) {
    if (auto *f = fenêtrePrincipale()) f->Aide->setEnabled(false);
    // Stays set until continuerMode2 accepts an entry. Quitting or failing leaves it set.
    é.AccèsRefusé = true;
  } else if (m_mode == 1) {
    const auto &d = donnéesFichier();
    // Without a complete block the box stays empty. Otherwise the start password is tried before
    // the last one typed.
    if (d.BlocMotPasse.size() == LongueurBloc) {
      const MotPasseStocké s = LireBlocMotPasse(d.BlocMotPasse, d.BlocSansMotPasse);
      // The remembered password that opens it, verified against its digest.
      if (MotPasseRetenuOuvre(s, é.MotPasseDépart)) Texte1->setText(versÉcran(é.MotPasseDépart));
      else if (MotPasseRetenuOuvre(s, é.MotPasseTapé)) Texte1->setText(versÉcran(é.MotPasseTapé));
    }
  }
  show();
  Texte1->setFocus();
  // The caret at the end; a password shown is selected, so that typing replaces it.
  Texte1->end(false);
  if (!Texte1->text().isEmpty()) Texte1->setSelection(0, static_cast<int>(Texte1->text().size()));
}

void EcranMotPasse::avantDéchargement() {
  // Unloading from outside counts as a cancellation: the wait ends and accepté keeps its false.
  // Setting m_fini stops the destructor, which may run later, from lowering the flag again.
  if (m_mode == 3 && !m_fini) {
    demandeFichier().enCours = false;
    m_fini = true;
  }
}

bool EcranMotPasse::eventFilter(QObject *o, QEvent *e) {
  if (o == Texte1 && e->type() == QEvent::KeyPress) {
    auto *k = static_cast<QKeyEvent *>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      // Enter runs the default button of the mode.
      cliquer(m_mode == 1 ? 2 : 1);
      return true;
    }
    if (k->matches(QKeySequence::Paste)) return false;  // filtered by textEdited
    const QString t = k->text();
    if (t.size() == 1 && t[0].isPrint()) {
      unsigned char octet = 0;
      // A character with no byte in the program's character set becomes 0 and is dropped below.
      // The filter's result is what gets inserted, not the key itself.
      const int gardé = octetDe(t[0].unicode(), octet) ? FiltrerToucheMotPasse(octet) : 0;
      // Selected characters do not count, because insert replaces them. In a full box with three
      // selected, the size less three is under the limit and the key is taken.
      if (gardé > 8 && Texte1->text().size() - Texte1->selectedText().size() < LongueurMaxMotPasse)
        Texte1->insert(QString(QChar(gardé)));
      // The key is consumed whether kept or refused; passing it on would let the box insert the
      // raw character as well.
      return true;
    }
  }
  return Ecran::eventFilter(o, e);
}

void EcranMotPasse::cacherTout() {
  Texte1->hide();
  for (auto it = Commande1.begin(); it != Commande1.end(); ++it)
    if (it.value()) it.value()->hide();
  for (auto it = Etiquette1.begin(); it != Etiquette1.end(); ++it)
    if (it.value()) it.value()->hide();
}

void EcranMotPasse::fermer() {
  auto &é = état();
  // Set before unloading, so that avantDéchargement and the destructor see an answered dialog and
  // cliquer ignores further clicks.
  m_fini = true;
  é.MotPasseAffiché = false;
  déchargerÉcran(NomDialogue);
}

void EcranMotPasse::refuser() {
  MsgBox(QStringLiteral("Le mot de passe est incorrect."), vbExclamation, QStringLiteral("Message"));
  // The box may have outlasted the dialog, whose controls are then left alone.
  if (déchargé()) return;
  Texte1->clear();
  Texte1->setFocus();
}

void EcranMotPasse::cliquer(int index) {
  // Button 1 continues or confirms; any other index cancels or quits. A dialog already answered
  // ignores both.
  if (m_fini || déchargé()) return;
  switch (m_mode) {
    case 0:
      if (index == 1) continuerMode0();
      else annulerMode0();
      break;
    case 1:
      if (index == 1) confirmerMode1();
      else {
        // Leaving mode 1 this way changes neither the block nor the file.
        état().MotPasseEnAttente = false;
        fermer();
      }
      break;
    case 2:
      if (index == 1) continuerMode2();
      else {
        m_fini = true;
        if (servicesÉcrans().Quitter) servicesÉcrans().Quitter();
      }
      break;
    case 3:
      if (index == 1) continuerMode3();
      else {
        demandeFichier().accepté = false;
        demandeFichier().enCours = false;
        fermer();
      }
      break;
  }
}

void EcranMotPasse::continuerMode0() {
  auto &é = état();
  const QByteArray tapé = Trim(depuisÉcran(Texte1->text()));
  if (tapé.isEmpty()) {
    Texte1->setFocus();
    return;
  }
  // The file was loaded before the question, so its block is already in memory; only its name is
  // withheld.
  const auto &d = donnéesFichier();
  if (!MotPasseFichierAccepté(d.BlocMotPasse, d.BlocSansMotPasse, tapé)) {
    refuser();  // no limit on the tries
    return;
  }
  cacherTout();
  // Lowers the flag on which VérifierMotPasse waits; its wait can end once this handler has
  // returned.
  é.MotPasseEnAttente = false;
  é.NomFichier = m_nomGardé;
  // An older clear password is stored as a digest from now on.
  ChiffrerMotPasseFichierClair(tapé);
  // A local copy, because the dialog may no longer exist after fermer, while the name is still
  // needed for the open screen's box.
  const QByteArray nom = m_nomGardé;
  déchargerÉcran(QStringLiteral("gfichier"));
  fermer();
  remplirBoîteFichier(nom);
}

void EcranMotPasse::annulerMode0() {
  auto &é = état();
  // The file's data was loaded before the password was asked, so a cancellation must empty the
  // tables as well as the name, the count and the block.
  EffaceTables();
  donnéesFichier().BlocMotPasse.clear();
  é.NomFichier.clear();
  m_nomGardé.clear();
  é.NbTitres = 0;
  fermer();
  MsgBox(QStringLiteral("Annulation du mot de passe"), vbExclamation, QStringLiteral("Message"));
  é.MotPasseEnAttente = false;
  déchargerÉcran(QStringLiteral("gfichier"));
  // The empty name clears the data-file box of the open screen.
  remplirBoîteFichier(QByteArray());
}

void EcranMotPasse::confirmerMode1() {
  auto &é = état();
  auto &mg = magasins();
  const QByteArray p = Trim(depuisÉcran(Texte1->text()));
  // Only a new password is confirmed by a question. An empty box means removal and goes straight
  // on.
  if (!p.isEmpty()) {
    const int r = MsgBox(QStringLiteral("Désirez-vous que le mot de passe") + FinLigne + QStringLiteral("du fichier «") +
                             versÉcran(é.NomFichier) + QStringLiteral("»") + FinLigne +
                             QStringLiteral("soit celui que vous venez d'écrire?"),
                         vbYesNo | vbExclamation | vbDefaultButton2, QStringLiteral("Message"));
    if (déchargé()) return;
    if (r != vbYes) {
      Texte1->setFocus();
      return;
    }
  }
  const int section = é.SectionChargée;
  // With another section loaded, possibly only the head of the portfolio file is in memory. It is
  // opened in full, with its history, before it is marked for writing.
  if (section != 1) {
    OuvrirFichier();
    if (é.NomFichier.isEmpty() || mg.ÉchecOuverture) {
      é.MotPasseEnAttente = false;
      if (!déchargé()) fermer();
      return;
    }
    LireHistorique();
  }
  auto &d = donnéesFichier();
  // The three former values are kept so that a failed save can put them back together.
  const QByteArray ancienBloc = d.BlocMotPasse;
  const bool ancienProtégé = é.FichierProtégé;
  const QByteArray ancienTapé = é.MotPasseTapé;
  // The model block carries no password, so an empty entry stores it as it is.
  QByteArray nouveau = ModèleBloc();
  if (!p.isEmpty()) {
    nouveau = BlocAvecMotPasse(ModèleBloc(), p, IdentifiantInstallation());
    // An empty result means that the block could not be made. Nothing has been changed yet, so the
    // user can simply try again.
    if (nouveau.isEmpty()) {
      MsgBox(QStringLiteral("Le mot de passe n'a pas pu être enregistré.") + FinLigne +
                 QStringLiteral("Le fichier garde son mot de passe précédent."),
             vbExclamation, QStringLiteral("Message"));
      if (!déchargé()) Texte1->setFocus();
      return;
    }
  }
  d.BlocMotPasse = nouveau;
  // The mark makes EnregistrerTout write the portfolio. If it is still there after the save, the
  // write failed, and the former values are restored below.
  marquerMagasin(NomMagasin::Portefeuille, true);
  é.FichierProtégé = !p.isEmpty();
  if (!p.isEmpty()) é.MotPasseTapé = p;
  for (NomMagasin n : {NomMagasin::Inventaire, NomMagasin::Budget, NomMagasin::Emprunts}) marquerMagasin(n, false);
  engagerÉcranOuvert(Engagement::Enregistrement);
  EnregistrerTout(AprèsEnregistrement::GarderÉcranOuvert);
  if (magasinModifié(NomMagasin::Portefeuille)) {
    // The portfolio file could not be written (the user was told): the file
    // keeps its former password, in memory as on disk.
    d.BlocMotPasse = ancienBloc;
    é.FichierProtégé = ancienProtégé;
    é.MotPasseTapé = ancienTapé;
  }
  // The section that was loaded is read again.
  if (section >= 2 && section <= 4)
    if (const auto &lire = magasinDeSection(section)->lire) lire();
  é.MotPasseEnAttente = false;
  if (!déchargé()) fermer();
}

void EcranMotPasse::continuerMode2() {
  auto &é = état();
  const QByteArray tapé = Trim(depuisÉcran(Texte1->text()));
  if (tapé.isEmpty()) return;
  const bool stocké = MotPasseDépartStocké().correspond(tapé);
  // The recovery code is tried only when the stored password does not match.
  if (!stocké && !CodeSecoursAccepté(tapé)) {
    ++m_refus;
    refuser();
    // The first and second refusals leave the dialog ready for another try; the third ends it.
    if (m_refus >= 3) {
      m_fini = true;
      VérifierAccès();  // AccèsRefusé is still set: the message, then the end
    }
    return;
  }
  // The recovery code opens the program without making the password known.
  if (stocké) {
    é.MotPasseDépart = tapé;
    // An older clear record is stored as a digest from now on.
    ChiffrerMotPasseDépartClair(tapé);
  }
  cacherTout();
  é.AccèsRefusé = false;
  FenetrePrincipale *f = fenêtrePrincipale();
  if (f) f->Aide->setEnabled(true);
  é.MotPasseEnAttente = false;
  // Set before the next screens are shown, so that a click arriving meanwhile does nothing.
  m_fini = true;
  // The home panel, or the first-run notice when the first run is pending.
  AprèsMotPasseDépart();
  if (f) f->arrangerÉcrans();
  fermer();
}

void EcranMotPasse::continuerMode3() {
  const QByteArray tapé = Trim(depuisÉcran(Texte1->text()));
  if (tapé.isEmpty()) {
    Texte1->setFocus();
    return;
  }
  DemandeFichier &dm = demandeFichier();
  bool oui = dm.stocké.correspond(tapé);
  // Only the file's real password is remembered for later openings; the recovery code is accepted
  // without being kept.
  if (oui) état().MotPasseTapé = tapé;
  else oui = CodeSecoursAccepté(tapé);
  if (!oui) {
    refuser();
    return;
  }
  // The answer is stored before the flag drops, because the waiting caller reads it as soon as the
  // wait ends.
  dm.accepté = true;
  dm.enCours = false;
  fermer();
}

// ---------------------------------------------------------------------------

void VérifierMotPasse() {
  auto &é = état();
  const auto &d = donnéesFichier();
  // Works on the block of the file just loaded, so it must follow the opening. A file that needs
  // no question returns here with its name untouched.
  if (!MotPasseFichierÀDemander(d.BlocMotPasse, d.BlocSansMotPasse)) return;
  if (EmpreinteDuBlocAbîmée(d.BlocMotPasse))
    MsgBox(QStringLiteral("Le mot de passe du fichier « ") + versÉcran(é.NomFichier) +
               QStringLiteral(" » est abîmé.\r\nSeul le code de secours permet de l'ouvrir."),
           vbExclamation, QStringLiteral("Message"));
  const Formes::ActivationRendue activation;
  déchargerÉcran(NomDialogue);
  // Unloading by name does not pass through fermer, which is what normally lowers this.
  é.MotPasseAffiché = false;
  // Raised before the dialog is loaded, so that an answer given at once is not overwritten.
  é.MotPasseEnAttente = true;
  Ecran *dialogue = chargerÉcran(NomDialogue, Ouverture::enMode(0));
  if (!dialogue) {
    // Nothing can ask the password: the file stays closed.
    é.NomFichier.clear();
    é.NbTitres = 0;
    EffaceTables();
    é.MotPasseEnAttente = false;
    return;
  }
  // On return NomFichier tells the outcome: restored if the password was accepted, empty if it was
  // cancelled.
  Formes::attendreTantQue(dialogue, [] { return état().MotPasseEnAttente; });
}

bool DemanderMotPasseFichier(const QByteArray &nom, const MotPasseStocké &stocké) {
  // No dialog is shown when the file has no password, or when one already given in this session
  // opens it.
  if (!stocké.défini() || MotPassesRetenusOuvrent(stocké)) return true;
  DemandeFichier &dm = demandeFichier();
  dm.nom = nom;
  dm.stocké = stocké;
  // Starts as a refusal, so that any end other than an accepted password returns false.
  dm.accepté = false;
  dm.enCours = true;
  const Formes::ActivationRendue activation;
  déchargerÉcran(NomDialogue);
  Ecran *dialogue = chargerÉcran(NomDialogue, Ouverture::enMode(3));
  if (!dialogue) {
    dm.enCours = false;
    return false;
  }
  Formes::attendreTantQue(dialogue, [] { return demandeFichier().enCours; });
  dm.enCours = false;
  const bool oui = dm.accepté;
  // The request outlives this call, so the stored password is not left in it.
  dm.stocké = MotPasseStocké();
  return oui;
}

// Returns the shared request to its starting values: no name, no wait, nothing accepted.
void motpasse_essai::réinitialiser() { demandeFichier() = DemandeFichier{}; }

void enregistrerÉcransMotsPasse() {
  enregistrerÉcran(NomDialogue, [](const Ouverture &o) { return new EcranMotPasse(o); });
  // Other code reaches the check through this service or through the function installed below,
  // without depending on the dialog's class.
  servicesÉcrans().VérifierMotPasse = [] { VérifierMotPasse(); };
  servicesÉcrans().AffFichiersRécents = [] { AffFichiersRécents(); };
  InstallerContrôleMotPasse([] { VérifierMotPasse(); });
  enregistrerÉcranFichiers();
}
