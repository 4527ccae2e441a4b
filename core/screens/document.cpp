/*
 * Shows the documentation text of an investment type in a fixed-size window of its own, and prints
 * it. The constructor settles mode and type and builds the controls; once the window is up,
 * aprèsChargement has AfficherTexte read the file. In mode 1 a list also offers the types, and a
 * choice there goes back through AfficherTexte. The type in use is copied to
 * état().TypeDocumentation, where a later opening that names no type picks it up.
 */
#include "core/screens/document.h"

#include "core/etat.h"
#include "core/screens/ecrans.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/imprimante.h"
#include "platform/texte.h"

#include <QDir>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>

// ---------------------------------------------------------------------------
// The window

EcranDocument::EcranDocument(const Ouverture &ouverture) : Ecran(8880, 3735) {
  setObjectName(QStringLiteral("document"));
  définirFenêtreSéparée(true);
  // With these flags the title bar has no close button, so Commande1(1) has to offer the way out.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle(QStringLiteral("Documentation de Foyalis"));
  Formes::fondDe(this, QColor(192, 192, 192));
  setFixedSize(size());
  m_mode = ouverture.mode;
  m_type = ouverture.typePlacement.value_or(état().TypeDocumentation);
  état().TypeDocumentation = m_type;

  barreTitre(QString());
  // Controls lie 250 twips lower, under the title strip.
  Texte1 = placer(new QPlainTextEdit, 100, 100 + 250, 6150, 3250);
  Texte1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Texte1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Texte1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Texte1->hide();
  Commande1.ajouter(0, placer(new QPushButton(QStringLiteral("&Imprimer")), 6380, 100 + 250, 2400, 350));
  Commande1.ajouter(1, placer(new QPushButton(QStringLiteral("&Fermer")), 6380, 500 + 250, 2400, 350));
  Label1 = placer(new QLabel(QStringLiteral("Types de placement")), 6380, 950 + 250, 2400, 220);
  Liste1 = placer(new QListWidget, 6380, 1170 + 250, 2400, 1900);
  // "&Afficher" stands just under the list.
  Commande1.ajouter(2, placer(new QPushButton(QStringLiteral("&Afficher")), 6380, 3090 + 250, 2400, 300));
  for (QWidget *w : std::initializer_list<QWidget *>{Texte1, Label1, Liste1, Commande1(0), Commande1(1), Commande1(2)})
    policeDe(w, 8);
  Label1->hide();
  Liste1->hide();
  Commande1(2)->hide();
  boutonÉchappement(Commande1(1));

  // An entry is one type character followed by its name: "3Abc" is listed as "Abc". Entries
  // without a name are left out.
  for (const QByteArray &t : TypesDocumentés())
    if (Mid(t, 2).size() > 0 && t != "Z") Liste1->addItem(versÉcran(Mid(t, 2)));

  Commande1.surClic([this](int i) {
    if (i == 0) Imprimer();
    else if (i == 1) déchargerÉcran(QStringLiteral("document"));
    else AfficherType();
  });
  auto *filtre = new FiltreEvenements(this);
  // Enter is consumed here; other keys return false and still reach the list, so the arrows keep
  // moving the selection.
  filtre->gestionnaire = [this](QObject *, QEvent *e) {
    if (e->type() != QEvent::KeyPress) return false;
    const int touche = static_cast<QKeyEvent *>(e)->key();
    if (touche != Qt::Key_Return && touche != Qt::Key_Enter) return false;
    AfficherType();
    return true;
  };
  Liste1->installEventFilter(filtre);

  if (m_mode == 1) {
    Liste1->show();
    Label1->show();
    Commande1(2)->show();
  }
}

QPoint EcranDocument::position(const QSize &) const { return QPoint(Formes::px(200), Formes::px(600)); }

void EcranDocument::aprèsChargement() { AfficherTexte(); }

void EcranDocument::AfficherTexte() {
  const TexteDocumentation doc = LireDocumentation(m_mode, m_type);
  if (doc.défectueux) {
    MsgBox(QStringLiteral("Le fichier « %1 » est absent ou défectueux.")
               .arg(QDir::toNativeSeparators(FichierDocumentation())),
           vbOKOnly, QStringLiteral("Foyalis"));
    // Emptied so that a text read earlier does not stay on view after the failure.
    Texte1->clear();
    Texte1->show();
    return;
  }
  // In mode 1 a type without a text leaves the titles as they were; the other modes take doc.titre
  // either way.
  if (m_mode != 1 || doc.trouvé) {
    Label40->setText(QLatin1Char(' ') + versÉcran(doc.titre));
    setWindowTitle(versÉcran(doc.titre) + QStringLiteral(" - Documentation de Foyalis"));
  }
  if (!doc.trouvé) return;
  Texte1->setPlainText(versÉcran(doc.texte));
  Texte1->verticalScrollBar()->setValue(0);
  Texte1->show();
  Texte1->setFocus();
}

void EcranDocument::AfficherType() {
  QListWidgetItem *choisi = Liste1->currentItem();
  // A list can have a current item that is not selected, hence both tests.
  if (!choisi || !choisi->isSelected()) {
    MsgBox(QStringLiteral("Cliquer sur l'un des types de placements ci-dessus.\r\n"
                          "Puis appuyer sur le bouton « Afficher »."),
           vbExclamation, QStringLiteral("Message"));
    return;
  }
  const QByteArray nom = depuisÉcran(choisi->text());
  m_type = 0;
  for (const QByteArray &t : TypesDocumentés()) {
    if (t.size() > 1 && Mid(t, 2) == nom) {
      // The character code less 48 gives the number: '3' is 51, so 3. The first entry with the
      // name wins, and 0 remains if none matches.
      m_type = static_cast<unsigned char>(t[0]) - 48;
      break;
    }
  }
  état().TypeDocumentation = m_type;
  AfficherTexte();
}

void EcranDocument::Imprimer() {
  QString texte = Texte1->toPlainText();
  // toPlainText separates lines with "\n" alone; the printing routine is handed "\r\n".
  texte.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  imprimante().setTitreDocument(Label40 ? Label40->text().trimmed() : QString());
  ImprimerDocumentation(imprimante(), depuisÉcran(texte), Texte1->font().family());
  Texte1->setFocus();
}

void enregistrerÉcransDocument() {
  // The opening's mode and type count only when the window is created: chargerÉcran returns an
  // already loaded one unchanged, so switching mode takes rechargerÉcran.
  enregistrerÉcran(QStringLiteral("document"), [](const Ouverture &o) { return new EcranDocument(o); });
}
