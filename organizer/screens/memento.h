#pragma once
// The agenda editor "Memento" (screen 21): two month calendars, the chosen
// day's events, the event being typed with its start-up display and its
// repetition, the change-date panel and the agenda options.
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "core/magasins.h"
#include "organizer/memento.h"
#include "platform/formes.h"

// One month calendar: the month and year, the day initials and its two
// lines are painted; the 42 day labels are children of it.
class CalendrierMemento : public QFrame {
  Q_OBJECT
 public:
  explicit CalendrierMemento(QWidget *parent = nullptr);
  void définirTitre(const QString &titre);
  QString titre() const { return m_titre; }

 protected:
  void paintEvent(QPaintEvent *e) override;

 private:
  QString m_titre;
};

class EcranMemento : public Ecran {
  Q_OBJECT
 public:
  EcranMemento();
  ~EcranMemento() override;
  void aprèsChargement() override;
  SaisieEnCours saisieEnCours() const override;
  bool validerSaisie() override;

  Tableau<QPushButton> Commande1;  // 0 to 3, 6 to 13
  Tableau<QPushButton> Command1;   // options panel: 0 Appliquer, 1 Annuler
  Tableau<QPushButton> Command2;   // change-date panel: 0 Appliquer, 1 Annuler
  Tableau<QLabel> Label1;          // days of the first calendar, 0 to 41
  Tableau<QLabel> Label2;          // days of the second calendar
  Tableau<QLabel> Label3;          // 0 list title, 1 description title, 2 instructions, 3 title band
  Tableau<QLabel> Label5;          // change-date panel
  Tableau<QRadioButton> Option1;   // 0 to 5 the event, 6 to 11 the options panel
  Tableau<CalendrierMemento> Picture1;  // 0 and 1 the calendars
  Tableau<QGroupBox> Frame1;       // 0 start-up display, 1 repetition
  Tableau<QLineEdit> Text2;        // 0 the new date
  QFrame *Cadre = nullptr;         // Picture1(2), frame of the calendars
  QListWidget *List1 = nullptr;
  QTextEdit *Text1 = nullptr;
  QComboBox *Combo1 = nullptr;
  QLabel *Label4 = nullptr;
  QGroupBox *Frame2 = nullptr;  // options
  QGroupBox *Frame3 = nullptr;  // change of date

  // The final check: commits the event being typed.
  void VérifieChang21();

  const ÉditionMémento &édition() const { return m_é; }
  bool chargementTerminé() const { return m_chargé; }
  // Month and year shown by calendar c.
  int moisCalendrier(int c) const { return m_mois[c]; }
  int annéeCalendrier(int c) const { return m_année[c]; }
  // The day label k of calendar c.
  QLabel *étiquetteJour(int c, int k) const { return c == 0 ? Label1(k) : Label2(k); }
  // The label showing day d of calendar c (nullptr when none).
  QLabel *étiquetteDuJour(int c, int jour) const;
  bool jourEncadré(int c, int jour) const;
  int calendrierChoisi() const { return m_calChoisi; }

 protected:
  void entrée(int code) override;
  QString texteBulle(int index) const override;
  QPoint placeBulle(int index) const override;

 private:
  void construire();
  void construireOptions();
  void construireChangementDate();
  template <class W>
  W *dans(QWidget *cadre, W *w, double gauche, double haut, double largeur, double hauteur);
  void DessinerCalendriers(int &mois, int &année);
  void dessinerUn(int c, int mois, int année, bool vide);
  void ListerÉvénementsDuJour(int c, int k);
  void AfficherÉvénement(int index);
  void ChoisirOption(int n);
  void commande(int n);
  void étapeListe();
  void quitterLeJour();
  void afficherListe();
  void lireContrôles();
  void encadrer(QLabel *l, bool oui);
  void choisirÉtiquette(QLabel *l, bool oui);
  void pressionJour(int c, int k);
  void pressionListe(QMouseEvent *e);
  void relâchementListe();
  bool toucheTexte(QKeyEvent *e);
  void viderTexte();
  void focusAffichage();
  void focusRépétition();
  void ouvrirOptions();
  void appliquerOptions();
  void appliquerDate();
  void messageSansJour();
  bool jourChoisi() const { return m_é.jour.isValid() && m_calChoisi >= 0; }
  int optionCochée(int premier, int dernier) const;
  void cacherSurSurvol(QWidget *w);

  ÉditionMémento m_é;
  QList<ÉvénementListé> m_liste;
  int m_mois[2] = {1, 2}, m_année[2] = {2000, 2000};
  int m_calChoisi = -1, m_étiquetteChoisie = -1;
  int m_calListé = -1, m_étiquetteListée = -1;
  bool m_marque = false;
  int m_indexPressé = -1;
  int m_positionPressée = 0;  // the record of the item pressed
  bool m_programme = false;  // texts set by the screen, not typed
  bool m_chargé = false;
};

void enregistrerÉcransAgenda();
