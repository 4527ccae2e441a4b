#pragma once
// The album screen (screen 31) in its two modes: the view mode, where the user
// picks an album and its sections, sets the slideshow options and starts the
// slideshow, and the edit mode, where albums and sections are created,
// opened, renamed and deleted. The command bar Commande3 serves both; a panel
// open over the screen locks it (only its own buttons and "Fermer" act).
#include <QByteArray>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTimer>
#include <functional>
#include <optional>

#include "albums/copieitems.h"
#include "albums/editeuritem.h"
#include "albums/importdisque.h"
#include "albums/vuealbum.h"
#include "core/magasins.h"
#include "platform/formes.h"

class ArbreDossiers;
class PanneauOptions;

inline constexpr int ModeVisionnement = 0;
inline constexpr int ModeÉdition = 2;

class Album : public Ecran {
  Q_OBJECT
 public:
  Album();
  ~Album() override;

  void aprèsChargement() override;
  SaisieEnCours saisieEnCours() const override;
  bool validerSaisie() override;
  // The viewer's context of the program, its album save after the check.
  ContexteVisionnementCochés contexteVisionnement();
  // Opens the viewer afresh on the play list just built.
  void ouvrirDiaporama();

  int Mode() const { return m_mode; }
  bool Verrouillé() const { return m_verrouillé; }
  // The view mode's per-section counts of the album read last.

  // Both modes.
  Tableau<QPushButton> Commande3;
  Tableau<QLabel> Label2;
  // View mode.
  QListWidget *List3 = nullptr;
  Tableau<QListWidget> List1;  // 0 source photos (edit), 1 sections (view)
  PanneauOptions *Options = nullptr;
  QTimer Timer2;
  // Edit mode.
  Tableau<QComboBox> Combo1;    // 0 albums, 1 sections
  QComboBox *Combo2 = nullptr;  // the item's section
  QListWidget *List2 = nullptr;
  Tableau<QLineEdit> Texte2;  // 0 title, 1 reference
  QPlainTextEdit *Text1 = nullptr;
  Tableau<QLabel> Image1;
  Tableau<QLabel> Label1;      // 0 the album help text, 1 its frame
  QFrame *Picture2 = nullptr;  // the albums-folder panel
  QLabel *Label4 = nullptr;
  QLineEdit *Text4 = nullptr;
  Tableau<QPushButton> Command1;  // 0 "Enregistrer", 1 "Annuler"
  QFrame *Picture3 = nullptr;     // the colour chooser
  Tableau<QLabel> Label5;         // 11 to 16: its squares
  QFrame *Picture1 = nullptr;     // the folder panel
  ArbreDossiers *TreeView1 = nullptr;
  Tableau<QLabel> Label3;  // 0 its prompt, 1 the order's title, 2 the count (red)
  Tableau<QRadioButton> Option1;  // the order of the source photos
  QFrame *Picture4 = nullptr;     // the copy panel
  Tableau<QLabel> Label6;
  QListWidget *List4 = nullptr;
  QListWidget *List5 = nullptr;
  Tableau<QPushButton> Command2;

  // The item editor's state, for tests.
  int PositionItem() const { return m_positionItem; }
  int ItemCourant() const { return m_itemCourant; }
  bool ItemModifié() const { return m_itemModifié; }
  int CouleurTexte() const { return m_couleurTexte; }
  const PhotoÉditeur &Photo() const { return m_photo; }
  // The photo box's picture and the colour sample's lines of "Texte".
  QRect PlacePhoto() const { return m_placePhoto; }
  int LignesÉchantillon() const { return m_lignesÉchantillon; }

 protected:
  void entrée(int code) override;

 private:
  void disposerVisionnement();
  void disposerÉdition();
  QPushButton *bouton(int i, const QString &légende, double gauche, double haut, double largeur, double hauteur,
                      const QString &bulle = QString(), bool gras = false);
  QLabel *étiquette(int i, const QString &texte, double gauche, double haut, double largeur, double hauteur);
  void bulle(int i, const QString &texte);

  void Commande3Click(int i);
  void GérerContrôle(int drapeau);
  void montrerAide();
  void cacherAide();
  void montrerBoutons(std::initializer_list<int> boutons, bool oui);
  void changerMode();
  void fermer();

  // Albums-folder panel.
  void ouvrirPanneauDossier();
  void enregistrerDossier();
  void fermerPanneauDossier();

  // Edit mode.
  bool toucheNom(int boîte, QKeyEvent *e);
  void focusBoîte(int boîte);
  bool retourDeFocus(QWidget *w);
  void entréeAlbum();
  void entréeSection();
  void entréeSectionItem();
  void focusSectionItem();
  void ListeSections(int &drapeau);
  void listerAlbums(QComboBox *boîte);
  void supprimerAlbum(bool depuisSections);
  void renommerAlbum();
  void supprimerSection();
  void renommerSection();
  bool créerSection(const QByteArray &nom, QWidget *boîte);
  void enregistrerSiModifié();
  // Writes the album's text at once (an item committed, a section changed).
  void écrireAlbum();
  // Before the album's text is let go: its edits are written; when they
  // cannot be, the user is asked. false: stay, the text as it was.
  bool laisserAlbum();

  // The item editor.
  void disposerÉditeur();
  bool toucheTexte(int boîte, QKeyEvent *e);
  void focusTexte(int boîte);
  void marquerChangement();
  void VérifierFinal();
  void EcrireChampItem(int champ);
  void LireItem();
  bool TitreVide();
  bool TitreÀDemander();
  void OublierItemSansTitre();
  bool TitrerAvantCommande();
  void TitrerEnPartant();
  void EffaceInfo();
  void ListeItems();
  void NbItem();
  void appliquerBullesItems(const BullesItems &b);
  void AfficheObjets();
  void EffaceObjets(bool garderSections);
  void AffPhoto();
  void clicCouleur(int k);
  void clicList2();
  void toucheList2();
  void ajouterEntréeItem(const QByteArray &titre, int offset);
  QList<QListWidgetItem *> itemsCochés() const;
  void ajouterUnAutreItem();
  void viderLignes();
  void supprimerItems();
  void visionnerItems();
  void sélectionnerTout();
  void copierItems();
  void fermerPanneauCopie();
  void construirePanneau();
  void choisirAlbumCopie();
  // The burn-folder panel (album_gravure.cpp).
  void ouvrirPanneauGravure();
  void enleverAlbumsGravure();
  void viderGravure();
  void fermerPanneauGravure();
  // Placing the chosen sections into the burn folder (album_gravure.cpp).
  void placerSectionsGravure();
  void progrèsGravure(int pourcent);
  void finPlacementGravure();
  // The import from a disc (album_import.cpp).
  void ouvrirPanneauImport();
  void chercherAlbumsImport();
  void copierAlbumsImport();
  void fermerPanneauImport();
  void choisirSectionCopie();
  QString dossierAlbum() const;

  // The source photos.
  void disposerPhotos();
  void listerDossier();
  void clicSource();
  void montrerAperçu();
  void donnerPhoto(bool depuisAperçu);
  void montrerMessageAjout();
  void supprimerPhotos();
  // Mail (album_courriel.cpp).
  void expédierPhotos();
  void expédierItems();
  void ramenerDevant();
  void visionnerDossier();
  void visionnerPhotos();
  void ouvrirPanneauPhotos();
  void clicDossier(const QString &chemin);
  void okPanneauPhotos();
  void annulerPanneauPhotos();

  // View mode.
  void clicList3();
  void ListeSectionsVue();
  void clicList1();
  void Timer2Timer();
  void visionnerSections();
  // The burn folder's size once the chosen sections are placed, and their photos.
  double tailleCalculée(int *photos = nullptr, int *sections = nullptr) const;

  int m_mode = ModeVisionnement;
  bool m_verrouillé = false;
  bool m_nouveauNom = false;
  bool m_premierClic = true;
  bool m_toutesChoisies = false;
  bool m_calculEnCours = false;
  bool m_dossierAlbumsLu = false;
  bool m_chargé = false;
  bool m_gardeTexte = false;  // a mode switch keeps the album's text
  bool m_itemModifié = false;
  QByteArray m_sectionLue;
  // The play list the viewings build for the viewer.
  QByteArray m_listeDiapo;
  // The item editor.
  int m_positionItem = -1;
  int m_itemCourant = -1;
  // The record of the entry clicked in the item list while the commit of the
  // item before it runs (-1 none): a relist moves it as it moves the editor's.
  int m_itemCliqué = -1;
  bool m_lectureItem = false;
  PhotoÉditeur m_photo;
  QString m_cheminPhoto;  // the photo shown: album folder or source folder
  QByteArray m_titreLu;
  int m_couleurTexte = 0;
  bool m_sectionChangée = false;
  int m_sélectionEnCours = 0;
  bool m_avisLimite = false;
  QRect m_placePhoto;
  int m_lignesÉchantillon = 0;
  // Leaving the screen (another screen, the home panel, quitting): a new
  // item still without a title may get one first.
  bool m_écritureAlbum = false;  // écrireAlbum is writing: the commit is done
  // The album's text whose write failed and was told: the same text is tried
  // again without telling it anew.
  QByteArray m_échecTexteAlbum;
  // The source photos.
  int m_relectureDossier = 0;
  QByteArray m_dossierPhotosAvant;
  QString m_dossierCliqué;  // "" until a folder is clicked in the panel
  int m_modePanneau = -1;
  bool m_travailEnCours = false;  // a placement or an import lets events run: no command acts
  AlbumsDisque m_disque;  // the disc's albums while the import panel shows
  CopieItems m_copie;  // the copy of checked items, while its panel is shown
  int m_tailleCopie = 0;
  QString m_marge = QStringLiteral("  ");
  // The sections' photo counts and sizes, asked of the folder when a section is first chosen.
  mutable std::optional<ComptesSections> m_comptes;
  QSet<QWidget *> m_retours;
  QColor m_fond;
};

Album *créerAlbum();
// Registers "Album" (screen 31).
void enregistrerÉcranAlbum();

namespace album_essai {
// Puts back the screen's shared pieces: the notices given since it was opened.
void réinitialiser();
}  // namespace album_essai
