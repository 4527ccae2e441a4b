/*
 * Builds one window in two forms, backup or restore, and drops from memory what a restore has
 * replaced on disk. In a backup, commande calls copier, which stores the ticks, saves the pending
 * edits and then hands over to the engine copie, whose callbacks write back into the window's
 * labels. In a restore, remplirListe fills the list and restaurer saves, replaces the chosen files
 * and calls aprèsRestauration. Saving comes before copying or replacing in both. These calls can
 * close the window itself, so they are followed by a test of moi or use local values alone.
 */
#include "core/screens/copiefic.h"

#include "core/calcul.h"
#include "core/conventions.h"
#include "core/screens/messages.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/texte.h"

#include <QDir>
#include <QFileInfo>

// ---- After a restore ---------------------------------------------------------

bool aprèsRestauration(const QStringList &noms) {
  // Sorts the restored names into three groups. A data section counts when its name up to the last
  // dot is the current file's key: sections of another file change nothing in memory. SYMBOLES.FOY
  // is passed over, and any other name counts as a shared store. A list of only passed-over names
  // returns false and leaves the screens open.
  auto &é = état();
  bool fichierCourant = false, affichage = false, partagé = false;
  for (const QString &nom : noms) {
    const QString haut = nom.toUpper();
    if (haut == QLatin1String("DEFAUT2")) affichage = true;
    else if (estSectionDonnées(nom))
      fichierCourant = fichierCourant || (!é.NomFichier.isEmpty() &&
                                          mêmeClé(depuisÉcran(nom.left(nom.lastIndexOf(QLatin1Char('.')))),
                                                  é.NomFichier));
    else if (haut != QLatin1String("SYMBOLES.FOY"))
      partagé = true;
  }
  if (!fichierCourant && !affichage && !partagé) return false;

  // The screens go first, while the stores they show still exist. The backup window is closed with
  // them, so a caller inside it must not touch its members after a true answer.
  FermerÉcrans(0);
  // The texts are read again by the next screen; nothing in memory writes over the files.
  for (NomMagasin n : {NomMagasin::Mémento, NomMagasin::Bottin, NomMagasin::Souvenirs, NomMagasin::Collection})
    oublierMagasin(n);
  if (fichierCourant) {
    EffaceTables();
    for (int section = 1; section <= 4; ++section) {
      // Either function may be unset for a section. marquer(false) comes after vider, so the mark
      // ends false whatever the emptying did to it.
      if (const auto &f = magasinDeSection(section)->vider) f();
      if (const auto &f = magasinDeSection(section)->marquer) f(false);
    }
    // The password block and the loaded section belong to the replaced file; kept, they would be
    // taken for those of the restored one.
    donnéesFichier().BlocMotPasse.clear();
    é.SectionChargée = 0;
  }
  if (affichage) {
    // The restored display settings, the open data file kept.
    const QByteArray nom = é.NomFichier;
    LireParamètresAffichage();
    é.NomFichier = nom;
  }
  return true;
}

// ---- The window ----------------------------------------------------------------

EcranCopiefic::EcranCopiefic(const Ouverture &ouverture)
    : Ecran(ouverture.mode == 1 ? 7100 : 6950, ouverture.mode == 1 ? 4950 : 4830), m_sauvegarde(ouverture.mode == 1) {
  // Both forms fill the same control arrays, but an index has a different meaning in each:
  // Command1(2) stops a copy in a backup and restores files in a restore. commande splits on
  // m_sauvegarde for that reason.
  auto &p = paramètres();
  const int largeur = largeurDessin();
  Formes::fondDe(this, QColor(255, 255, 192));
  barreTitre(m_sauvegarde ? QStringLiteral("Copie de sécurité des fichiers") : QStringLiteral("Restaurer des fichiers"),
             QColor(255, 0, 0));
  Label1 = Label40;

  // Lays a wrapped label with 240 left free on both sides, whatever the window's width, and files
  // it in Label2 under i.
  const auto étiquette = [this, largeur](int i, double haut, double hauteur, double points) {
    auto *l = placer(new QLabel, 240, haut, largeur - 480, hauteur);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    policeDe(l, points);
    Label2.ajouter(i, l);
    return l;
  };

  if (m_sauvegarde) {
    // Passed through masqueCopie first, as positions 0 to 15 are read further down.
    p.ChoixCopie = masqueCopie(p.ChoixCopie);
    const bool amovible = copieAmovible(p.DossierCopie);
    // A folder on a fixed disk gets a full copy: the sixteen positions are set to '1' over the
    // stored choice, and stocker hides the boxes at the end of this branch.
    if (!amovible) p.ChoixCopie = QByteArray(16, '1');
    étiquette(0, 350, 800, 9)->setText(
        QStringLiteral("Avant d'effectuer la copie de sécurité, le logiciel détruira les") + FinLigne +
        QStringLiteral("anciennes copies des fichiers de données et de paramètres du dossier « ") + versÉcran(p.DossierCopie) +
        QStringLiteral(" »."));
    étiquette(1, 950, 300, 8)->setText(QStringLiteral("Indiquer votre choix des fichiers à copier."));
    auto *o0 = placer(new QRadioButton(QStringLiteral("Copier les fichiers de TOUS les utilisateurs.")), 480, 1250,
                      6000, 250);
    auto *o1 = placer(new QRadioButton(QStringLiteral("Copier seulement les fichiers de «") +
                                       versÉcran(état().NomFichier) + QStringLiteral("».")),
                      480, 1650, 6000, 250);
    // The choice of one user's files makes sense only with a data file named; without one it is
    // hidden and the first button stays the one checked.
    o0->setChecked(true);
    if (état().NomFichier.isEmpty()) o1->hide();
    Option1.ajouter(0, o0);
    Option1.ajouter(1, o1);
    étiquette(2, 2000, 300, 8)->setText(QStringLiteral("Placer un crochet devant les modules que vous désirez copier."));
    static const char *const légendes[16] = {
        "Copier les titres de placements.",   "Copier les inventaires des biens.",
        "Copier les budgets.",                "Copier les emprunts.",
        nullptr,                              nullptr,
        "Copier la musicothèque.",            "Copier la vidéothèque.",
        "Copier la bibliothèque.",            "Copier la logithèque.",
        "Copier le livre des recettes.",      "Copier le carnet de notes.",
        "Copier l'album des souvenirs",       "Copier le bottin des contacts.",
        "Copier la liste des symboles/codes.", "Copier l'agenda et le mémento."};
    int rang = 0;
    // i is the position in the mask, rang the place on the window; the two empty captions make
    // them differ. Position 6 has rank 4 and stands in the first column at 2300 + 4 x 250 = 3300;
    // position 9 has rank 7 and opens the second column at 3600, 2300.
    for (int i = 0; i < 16; ++i) {
      if (!légendes[i]) continue;
      const int colonne = rang / 7, ligne = rang % 7;
      auto *c = placer(new QCheckBox(QString::fromUtf8(légendes[i])), colonne ? 3600 : 240, 2300 + ligne * 250,
                       3300, 250);
      c->setChecked(p.ChoixCopie.at(i) == '1');
      Check1.ajouter(i, c);
      ++rang;
    }
    // The fourth button lies outside the window, from -3000 to -1000. It exists to hold the focus
    // during a copy, so that a key does not press a visible button.
    const char *const boutons[4] = {"&Copier les fichiers", "&Annuler", "&Arrêter", ""};
    const int xs[4] = {1200, 3900, 2550, -3000};
    for (int i = 0; i < 4; ++i) {
      auto *b = placer(new QPushButton(QString::fromUtf8(boutons[i])), xs[i], 4200, 2000, 400);
      Command1.ajouter(i, b);
    }
    Command1(0)->setDefault(true);
    Command1(2)->hide();
    if (!amovible) {
      // stocker also hides the text and the two buttons needed to start, hence the three calls
      // that show them again.
      stocker();
      Label2(0)->show();
      Command1(0)->show();
      Command1(1)->show();
    }
  } else {
    étiquette(0, 400, 500, 8)->setText(
        QStringLiteral("Dans la liste, sélectionner les fichiers que vous désirez copier dans") + FinLigne +
        QStringLiteral("« ") + versÉcran(p.DossierDonnées) + QStringLiteral(" »."));
    étiquette(1, 950, 450, 8)->setText(QStringLiteral("Liste des fichiers de « ") + versÉcran(p.DossierCopie) +
                                       QStringLiteral(" »"));
    étiquette(2, 1450, 500, 8);
    // Stands over Label2(2), which has the same left and top. When montrerRestauration hides the
    // list, the progress text appears in its place.
    List1 = placer(new QListWidget, 240, 1450, 3900, 3150);
    List1->setSortingEnabled(true);
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    const char *const boutons[5] = {"&Sélectionner tous les fichiers", "&Annuler la sélection",
                                    "Res&taurer les fichiers choisis", "&Quitter", "&Lire la disquette"};
    for (int i = 0; i < 5; ++i) {
      auto *b = placer(new QPushButton(QString::fromUtf8(boutons[i])), 4260, 1450 + i * 520, 2550, 400);
      Command1.ajouter(i, b);
    }
    // Reading the folder again is of use only when the disk in the drive can be changed.
    if (!copieAmovible(p.DossierCopie)) Command1(4)->hide();
  }
  for (auto it = Command1.begin(); it != Command1.end(); ++it) policeDe(it.value(), 8);
  Command1.surClic([this](int i) { commande(i); });
  boutonÉchappement(Command1(m_sauvegarde ? 1 : 3));

  // The engine knows no widget and speaks through these functions. They hold this, which is sound
  // because copie is a member and does not outlive the window.
  copie.étiquette1 = [this](const QString &t) { Label2(1)->setText(t); };
  copie.étiquette2 = [this](const QString &t) { Label2(2)->setText(t); };
  copie.laisserPasser = [] { Formes::laisserPasser(); };
  copie.avis = montrerAvis;
  copie.prêt = [this] {
    Command1(2)->show();
    Command1(3)->setFocus();
  };
  // Filling the list may show messages and wait for an answer, so it is left until the constructor
  // is over and events run again. The call is dropped if the window is destroyed first.
  if (!m_sauvegarde) QTimer::singleShot(0, this, [this] { remplirListe(); });
}

// Centred across, and at a quarter of the free height: a window of 400 x 280 in an area of 800 x
// 600 goes to (200, 80). One larger than the area starts at 0, so that its title stays in view.
QPoint EcranCopiefic::position(const QSize &zone) const {
  return QPoint(std::max(0, (zone.width() - width()) / 2), std::max(0, (zone.height() - height()) / 4));
}

// Writes each tick at its own position of the mask. The positions without a box keep the value
// they had.
void EcranCopiefic::stocker() {
  auto &p = paramètres();
  p.ChoixCopie = masqueCopie(p.ChoixCopie);
  for (auto it = Check1.begin(); it != Check1.end(); ++it) {
    p.ChoixCopie[it.key()] = it.value()->isChecked() ? '1' : '0';
    it.value()->hide();
  }
  for (auto it = Option1.begin(); it != Option1.end(); ++it) it.value()->hide();
  Command1(0)->hide();
  Command1(1)->hide();
  Label2(0)->hide();
  Label2(1)->hide();
  Label2(2)->clear();
}

void EcranCopiefic::copier() {
  // The choice needs a data file still named, since the name could otherwise be empty when the
  // engine uses it.
  const bool seulementCourant = Option1(1) && Option1(1)->isChecked() && !état().NomFichier.isEmpty();
  stocker();
  // What the screen beneath holds is saved first, so that the copy has it,
  // the symbol list too; edits that cannot be written are asked about.
  QPointer<EcranCopiefic> moi(this);
  // No copy: the window waits for another try.
  const auto rester = [this] {
    Label2(0)->show();
    Command1(0)->show();
    Command1(1)->show();
  };
  // A field of the screen beneath refused what is typed: it is told there.
  const bool validé = engagerÉcranOuvert(Engagement::Enregistrement);
  // rester works on this window's controls, so it may be called only once the window is known to
  // be still there.
  if (!moi || moi->déchargé()) return;
  if (!validé) return rester();
  copie.sansModifications.clear();
  for (;;) {
    // Made anew at each turn, so a retry judges its own failures and not those of the try before.
    ÉchecsÉcritureDifférés échecs;
    EnregistrerTout(AprèsEnregistrement::GarderÉcranOuvert);
    enregistrerMagasin(NomMagasin::Symboles);
    if (!moi || moi->déchargé()) return;
    if (échecs.fichiers().isEmpty()) break;
    const ChoixAprèsÉchec choix = DemanderAvantCopie(échecs.fichiers(), copie.avis);
    if (!moi || moi->déchargé()) return;
    if (choix == ChoixAprèsÉchec::Réessayer) continue;
    if (choix == ChoixAprèsÉchec::Rester) return rester();
    // Going on without the edits: the engine is given the list of files whose latest changes are
    // not on disk.
    copie.sansModifications = échecs.fichiers();
    break;
  }
  // stocker hid this label; the two now serve as progress lines, in larger type.
  Label2(1)->show();
  policeDe(Label2(1), 10);
  policeDe(Label2(2), 10);
  const CopieSécurité::Fin fin = copie.copier(seulementCourant);
  if (!moi || moi->déchargé()) return;
  if (fin == CopieSécurité::Fin::Fermer) {
    déchargerÉcran(QStringLiteral("copiefic"));
    return;
  }
  // Back to the state before the start. The module boxes stay hidden but keep their ticks, so a
  // second try stores the same choices.
  Command1(2)->hide();
  Label2(0)->show();
  Command1(0)->show();
  Command1(1)->show();
}

void EcranCopiefic::remplirListe() {
  List1->clear();
  if (paramètres().DossierCopie.isEmpty()) {
    Avertir(QStringLiteral("Le dossier de sécurité n'existe pas ou n'a pas été défini."));
    return;
  }
  const bool amovible = copieAmovible(paramètres().DossierCopie);
  QString dossier;
  // A fixed folder is tested once and its absence ends the filling. A removable one is tested
  // again after each Retry, until the disk answers or the user cancels.
  for (;;) {
    dossier = dossierCopieNatif();
    if (!dossier.isEmpty() && QFileInfo(dossier).isDir()) break;
    if (!amovible) {
      Avertir(QStringLiteral("Le dossier de sécurité n'existe pas ou n'a pas été défini."));
      return;
    }
    if (MsgBox(QStringLiteral("Placer dans le lecteur la disquette contenant les fichiers à restaurer."),
               vbRetryCancel | vbExclamation, TitreMessage) != vbRetry)
      return;
  }
  const QStringList entrées = QDir(dossier).entryList(QDir::Files, QDir::Name);
  for (const QString &e : entrées) {
    // A file without a description is not one of the program's and is left out of the list.
    if (descriptionRestauration(e).isEmpty()) continue;
    const QFileInfo copie(dossier + e);
    // A link gets an empty date: lastModified would give the date of the file it points to.
    auto *item = new QListWidgetItem(élémentRestauration(e, copie.isSymLink() ? QDateTime() : copie.lastModified()));
    item->setData(Qt::UserRole, e);  // the name on disk, whatever its case
    List1->addItem(item);
  }
}

void EcranCopiefic::montrerRestauration(bool oui) {
  // Button 4 follows the same rule as in the constructor, otherwise showing the controls again
  // would bring it out for a fixed folder.
  for (auto it = Command1.begin(); it != Command1.end(); ++it)
    it.value()->setVisible(oui && (it.key() != 4 || copieAmovible(paramètres().DossierCopie)));
  Label2(0)->setVisible(oui);
  Label2(1)->setVisible(oui);
  List1->setVisible(oui);
}

void EcranCopiefic::restaurer() {
  // aprèsRestauration passes over the symbols file, so the screen that shows it is closed here,
  // before a file can be replaced under it.
  déchargerÉcran(QStringLiteral("symboles"));
  QStringList noms;
  // The text of an item is made for reading; the file name is the one stored with it.
  for (QListWidgetItem *item : List1->selectedItems()) noms << item->data(Qt::UserRole).toString();
  if (noms.isEmpty()) {
    Avertir(QStringLiteral("Aucun fichier n'a été choisi.") + FinLigne +
            QStringLiteral("Cliquer sur le nom des fichiers que vous désirez copier."));
    return;
  }
  noms.sort();
  // What the screen beneath holds is saved first: the restore drops the
  // texts in memory, the edits not yet written with them. A file that save
  // rewrites is newer than its copy: its replacement is asked.
  const QHash<QString, QByteArray> avant = signaturesAvantRestauration(noms);
  QPointer<EcranCopiefic> moi(this);
  const bool validé = engagerÉcranOuvert(Engagement::Enregistrement);
  if (!moi || moi->déchargé() || !validé) return;
  EnregistrerTout(AprèsEnregistrement::GarderÉcranOuvert);
  if (!moi || moi->déchargé()) return;
  // The buttons are hidden while files are replaced, so that no second command starts from a
  // message or a pause.
  montrerRestauration(false);
  const Restauration r =
      restaurerFichiers(noms, [this](const QString &t) { Label2(2)->setText(t); }, montrerAvis, avant);
  // On true this window has been closed, so what follows uses the local r and no member.
  if (aprèsRestauration(r.restaurés)) {
    // Every screen was closed: the restored files are read again when used.
    Message(MessageFinRestauration(!r.gardés.isEmpty()));
    return;
  }
  if (!moi || moi->déchargé()) return;
  montrerRestauration(true);
  Label2(2)->clear();
  if (!r.gardés.isEmpty()) Message(MessageFinRestauration(true));
}

void EcranCopiefic::commande(int i) {
  if (m_sauvegarde) {
    // copier may end by unloading the window; nothing is done with it after the call.
    if (i == 0) copier();
    else if (i == 1) déchargerÉcran(QStringLiteral("copiefic"));
    else if (i == 2) {
      // Stopping is a request: the flag is raised here, inside a pause of the running copy, and
      // takes effect when the engine next looks at it.
      copie.arrêt = true;
      Formes::laisserPasser();
    }
    return;
  }
  switch (i) {
    case 0: List1->selectAll(); break;
    case 1: List1->clearSelection(); break;
    case 2: restaurer(); break;
    case 3: déchargerÉcran(QStringLiteral("copiefic")); break;
    case 4: remplirListe(); break;
    default: break;
  }
}

void enregistrerÉcransSauvegarde() {
  // The name must be the one given to déchargerÉcran above, as the screens are found by it.
  enregistrerÉcran(QStringLiteral("copiefic"), [](const Ouverture &o) { return new EcranCopiefic(o); });
}
