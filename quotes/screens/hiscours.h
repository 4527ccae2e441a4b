#pragma once
// The quote history screen "hiscours" (screen 7): the choice of a data file,
// an account and a share or fund, its current price and weekly chart, and
// the download of its price history (quotes/historiquecours.h).
#include <QByteArray>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QTimer>

#include "core/screens/choixselection.h"
#include "platform/formes.h"
#include "platform/listestriees.h"
#include "quotes/historiquecours.h"

class GraphiqueCours;

// Ends the history session: when a download was under way and no request
// is running, offers to hang up the dial-up line; then the busy flag is
// cleared.
void TerminerRecherche();

class Hiscours : public Ecran {
  Q_OBJECT
 public:
  explicit Hiscours(const Ouverture &ouverture = {});
  ~Hiscours() override;
  QPoint position(const QSize &zone) const override;
  void aprèsChargement() override;
  void avantDéchargement() override;

  // Controls (names and indexes of the design).
  QLabel *Label4 = nullptr;             // banner
  Tableau<QPushButton> Commande1;       // 0..5 command bar, 12 "Ouvrir", 13 "Aide"
  Tableau<QLabel> Etiquette1;           // 0..2 captions, 3 current price, 4 price range
  Tableau<ComboTrie> ListeModifiable1;  // 0 data file, 1 account, 2 title
  GraphiqueCours *Picture1 = nullptr;
  QGroupBox *Frame1 = nullptr;          // progress of a download
  Tableau<QLabel> Label2;               // 0 market, 1 progress text
  QPushButton *Command1 = nullptr;      // "&Arrêter"
  QTimer Timer2;                        // keeps the frame in front after a stop

  char CompteCourant = 0;
  char TypeCourant = 0;
  // The title list: title padded to 30 + type code, in the title box's order.
  const QList<QByteArray> &titres() const { return m_titres; }
  int marché() const { return m_marché; }
  TelechargementHistorique &téléchargement() { return m_run; }

  void MasquerSélection(int niveau);
  void CréerHistorique();
  void AfficherBulle(int code) override;

 protected:
  QString texteBulle(int code) const override;
  QPoint placeBulle(int code) const override;
  void entrée(int code) override;
  bool eventFilter(QObject *o, QEvent *e) override;

 private:
  void créerContrôles();
  void calculerPolice();
  QFont police() const;
  void chargerAvecFichier();
  void commande(int index);
  void arrêter();
  void focusBoîte(int boîte);
  void donnerFocus(int boîte);
  void validerBoîte(int boîte);
  void étapeFichier();
  void étapeCompte();
  void étapeTitre();
  bool TrouverPlacement();
  void effacerGraphique();
  void placerBoutonsListe(int boîte);
  void finTéléchargement(TelechargementHistorique::Issue issue, int points);
  void finHistorique();
  QString texteBoîte(int boîte) const;
  QByteArray octetsBoîte(int boîte) const;

  TelechargementHistorique m_run;
  QList<QByteArray> m_titres;
  int m_marché = 0;
  // The record a running download was started for (-1: none): its points go there.
  int m_placementTéléchargé = -1;
  void verrouillerSélection(bool verrou);
  int m_taillePolice = 8;
  int m_listeActive = 0;
  int m_boîteEntrée = -1;
  bool m_focusSansÉtape = false;
  bool m_prêt = false;
  SélectionTransmise m_transmis;
};

void enregistrerÉcransHistoriqueCours();
