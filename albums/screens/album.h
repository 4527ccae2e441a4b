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
#include <QSet>
#include <QTimer>
#include <functional>

#include "albums/vuealbum.h"
#include "platform/formes.h"

class PanneauOptions;

inline constexpr int ModeVisionnement = 0;
inline constexpr int ModeÉdition = 2;

class Album : public Ecran {
  Q_OBJECT
 public:
  Album();
  ~Album() override;

  void aprèsChargement() override;

  int Mode() const { return m_mode; }
  bool Verrouillé() const { return m_verrouillé; }
  // The view mode's per-section counts of the album read last.
  const ComptesSections &Comptes() const { return m_comptes; }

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
  void cacherObjets();
  void afficherObjets();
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

  // Item editor seams (the item editor fills them).
  void VérifierFinal();
  bool TitreVide();
  void EffaceInfo();
  void ListeItems();

  // View mode.
  void clicList3();
  void ListeSectionsVue();
  void clicList1();
  void Timer2Timer();
  void visionnerSections();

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
  QString m_marge = QStringLiteral("  ");
  ComptesSections m_comptes;
  QSet<QWidget *> m_retours;
  QList<QWidget *> m_objets;  // the item editor's controls
  QColor m_fond;
};

Album *créerAlbum();
// Registers "Album" (screen 31).
void enregistrerÉcranAlbum();

namespace album_essai {
// Called where the item editor will commit the item being typed.
void fixerVérifierFinal(std::function<void()> f);
void réinitialiser();
}  // namespace album_essai
