// The contacts screen's dialing: the communication settings, the quick-dial
// list and its chooser, the calls from the list and from the fields.
#include <algorithm>

#include "core/etat.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/fin.h"
#include "organizer/screens/ecranbottin.h"
#include "platform/boites.h"
#include "platform/texte.h"
#include "organizer/bottin.h"

namespace {

// Builds the two dialing frames and turns clicks on the quick-dial list, the chooser and the field
// buttons into modem calls. construireAppel runs first, because it creates the modem and the
// widgets that the other methods use without testing them. Each number dialed here passes through
// a hang-up and then Composer, which also refreshes the redial row. Quick-dial slots live inside
// the contact records as a two-character mark. The chooser works on list rows alone, whose user
// data is a record position or 0 for empty, and the records change only when the choice is
// applied.
QByteArray &texteBottin() { return magasinBottin().TexteBottin; }

// The quick-dial slot a record holds (characters 498-499), -1 when none.
int créneau(const QByteArray &t, int position) {
  // Positions count from 1 in Mid and MidSet but from 0 in at(), so character 498 is read at
  // position + 497. The casts matter because a plain char may be signed, and 161 would then
  // compare as negative.
  if (position + 499 > t.size() || static_cast<unsigned char>(t.at(position + 497)) != 161) return -1;
  const int s = static_cast<unsigned char>(t.at(position + 498)) - 162;
  // Codes 162 to 171 give slots 0 to 9: a second character of 165 is slot 3. Other codes fall
  // outside the range and count as no slot.
  return s >= 0 && s <= 9 ? s : -1;
}

// Characters 311 to 351 are tested as one span, so a single non-blank character anywhere in it is
// enough.
bool aUnNuméro(const QByteArray &t, int position) { return !Trim(Mid(t, position + 311, 41)).isEmpty(); }

}  // namespace

// List1(2) must already exist, since its click is connected here; Command2 is only reached later,
// when the callbacks run.
void EcranBottin::construireAppel() {
  m_modem = std::make_shared<Modem>();
  m_modem->avis = montrerAvis;
  // Coordinates are relative to the given parent. The result is a bare QWidget, which each caller
  // casts back to the type it has just created.
  auto dans = [this](QWidget *parent, QWidget *w, double x, double y, double l, double h) {
    w->setParent(parent);
    déplacer(w, x, y, l, h);
    w->setFont(policeÉcran(8));
    return w;
  };
  // The filled background hides the lists lying beneath the frame. Children are added while the
  // frame is still hidden, so they appear with it and need no show() of their own.
  auto cadre = [this](const QString &titre, double x, double y, double l, double h) {
    auto *f = placer(new QGroupBox(titre), x, y, l, h);
    f->setAutoFillBackground(true);
    Formes::fondDe(f, QColor(255, 255, 225));
    f->hide();
    return f;
  };

  // Communication settings.
  Frame1 = cadre(QStringLiteral("Paramètres de communication"), 1700, 1300, 6400, 2800);
  Label1.ajouter(0, static_cast<QLabel *>(dans(Frame1,
                                               new QLabel(QStringLiteral("Port du modem où le téléphone est branché :")),
                                               200, 400, 4100, 240)));
  Combo1.ajouter(0, static_cast<QComboBox *>(dans(Frame1, new QComboBox, 4400, 360, 1300, 315)));
  Combo1(0)->setMaxVisibleItems(16);
  Label1.ajouter(1, static_cast<QLabel *>(
                        dans(Frame1, new QLabel(QStringLiteral("Ce lieu utilise une numérotation")), 200, 900, 2800, 240)));
  // The two buttons exclude each other because they share Frame1 as parent.
  Option2.ajouter(0, static_cast<QRadioButton *>(
                         dans(Frame1, new QRadioButton(QStringLiteral("par tonalité")), 3450, 870, 2000, 300)));
  Option2.ajouter(1, static_cast<QRadioButton *>(
                         dans(Frame1, new QRadioButton(QStringLiteral("par impulsion")), 3450, 1190, 2000, 300)));
  Label7 = static_cast<QLabel *>(dans(
      Frame1, new QLabel(QStringLiteral("Le modem doit être fermé, sinon le résultat sera faussé.")), 200, 1650, 6000, 240));
  Formes::texteDe(Label7, QColor(255, 0, 0));
  policeDe(Label7, 8, true, true);
  const QStringList légendes1 = {QStringLiteral("Appliquer"), QStringLiteral("Chercher les paramètres ci-dessus"),
                                 QStringLiteral("Annuler")};
  const double x1[3] = {150, 1600, 4900}, l1[3] = {1300, 3150, 1300};
  for (int i = 0; i < 3; ++i)
    Command1.ajouter(i, static_cast<QPushButton *>(dans(Frame1, new QPushButton(légendes1[i]), x1[i], 2200, l1[i], 375)));
  Command1.surClic([this](int i) {
    Paramètres &p = paramètres();
    switch (i) {
      case 0:
        // Rows count from 0 and ports from 1, so row 2 stores port 3.
        p.PortModem = Combo1(0)->currentIndex() + 1;
        // The port is closed under its old number before the new one is set.
        m_modem->port().fermer();
        p.ModeNumérotation = Option2(1)->isChecked() ? 1 : 0;
        m_modem->port().setCommPort(p.PortModem);
        Frame1->hide();
        focusChamp(0);
        break;
      case 1:
        // Zero is the value that makes PhoneParametre start a search before it fills the frame.
        p.PortModem = 0;
        PhoneParametre();
        Command1(0)->setFocus();
        break;
      default:
        Frame1->hide();
        focusChamp(0);
        break;
    }
  });

  // The quick-dial chooser.
  Frame2 = cadre(QStringLiteral("Choisir les appels rapides"), 1400, 700, 6800, 5000);
  Label4.ajouter(0, static_cast<QLabel *>(
                        dans(Frame2, new QLabel(QStringLiteral("Liste de tous les noms")), 150, 300, 3100, 240)));
  Label4.ajouter(1, static_cast<QLabel *>(
                        dans(Frame2, new QLabel(QStringLiteral("Appels rapides (Maximum : 10)")), 3500, 300, 3100, 240)));
  for (int i = 0; i < 2; ++i) {
    auto *l = static_cast<QListWidget *>(dans(Frame2, new QListWidget, i == 0 ? 150 : 3500, 540, 3100, 2800));
    // Several names can be added or removed with one press of a button.
    l->setSelectionMode(QAbstractItemView::MultiSelection);
    List2.ajouter(i, l);
  }
  policeDe(List2(1), 8, true, true);
  const QStringList légendes3 = {QStringLiteral("Appliquer"), QStringLiteral("Annuler"),
                                 QStringLiteral("Ajouter les noms choisis"), QStringLiteral("Enlever les noms choisis")};
  const double x3[4] = {3500, 5150, 150, 3500}, y3[4] = {4450, 4450, 3400, 3400}, l3[4] = {1550, 1450, 3100, 3100};
  for (int i = 0; i < 4; ++i)
    Command3.ajouter(i, static_cast<QPushButton *>(dans(Frame2, new QPushButton(légendes3[i]), x3[i], y3[i], l3[i],
                                                        i < 2 ? 375 : 345)));
  auto *explication = static_cast<QLabel *>(dans(
      Frame2,
      new QLabel(QStringLiteral(
          "En cliquant sur un nom de la liste des appels rapides, son numéro sera immédiatement composé. Pour placer "
          "un nom sur ce tableau, cliquer dessus dans la liste de gauche, puis appuyer sur «Ajouter les noms choisis».")),
      150, 3820, 6450, 560));
  explication->setWordWrap(true);
  Label4.ajouter(2, explication);
  // Adding and removing touch only the rows of List2. Cancelling can therefore just hide the
  // frame, as the next opening rebuilds both lists from the records.
  Command3.surClic([this](int i) {
    switch (i) {
      case 0:
        appliquerAppelsRapides();
        break;
      case 2:
        ajouterAppelsRapides();
        break;
      case 3:
        enleverAppelsRapides();
        break;
      default:
        Frame2->hide();
        focusChamp(0);
        break;
    }
  });

  // The quick-dial list dials at a click.
  connect(List1(2), &QListWidget::itemClicked, this, [this](QListWidgetItem *it) { appelRapideCliqué(List1(2)->row(it)); });

  // The screen's part of a call.
  RappelsAppel &r = m_modem->rappels;
  r.ligne = [this](bool v) { Command2(12)->setVisible(v); };
  // The balloon is taken away only if it is still the dialing one; another may have replaced it
  // meanwhile.
  r.combiné = [this](bool v) {
    if (v)
      AfficherBulle(19);
    else if (bulleAffichée() == 19)
      CacherBulle();
  };
  r.composerPermis = [this] { Command2(0)->setEnabled(true); };
  // Undoes what a call changed on the screen: the quick-dial row loses its highlight and the five
  // call buttons can be pressed again.
  r.aprèsRaccrocher = [this] {
    List1(2)->clearSelection();
    List1(2)->setCurrentRow(-1, QItemSelectionModel::Clear);
    for (int i = 0; i <= 4; ++i) Command2(i)->setEnabled(true);
  };
  r.retourChamp = [this] { revenirAuChamp(); };
  // A port number announces the port being examined; 0 ends the search and removes the balloon.
  r.bulleRecherche = [this](int j) {
    if (j == 0) {
      CacherBulle();
      return;
    }
    m_texteRecherche = QStringLiteral("Examen des ports de communication/de votre ordinateur.//Recherche du port numéro ") +
                       QString::number(j) + QLatin1Char('.');
    Image1->hide();
    AfficherBulle(10);
  };
  r.raccrocherInternet = [] { RaccrocherInternet(); };
}

void EcranBottin::avantDéchargement() {
  if (!m_modem) return;
  // The hang-up runs while the callbacks are still in place. They are emptied only afterwards,
  // because they capture this screen.
  m_modem->raccrocher();
  // A call still waiting finishes without the screen.
  m_modem->rappels = {};
}

void EcranBottin::raccrocher() { m_modem->raccrocher(); }

// The port receives whatever number the settings hold once the search is over.
void EcranBottin::ChercherPort() {
  m_modem->ChercherPort();
  m_modem->port().setCommPort(paramètres().PortModem);
}

// Fills the settings frame from the stored parameters, searching for the port first when none is
// stored. Frame2 is hidden because the two frames overlap.
void EcranBottin::PhoneParametre() {
  Paramètres &p = paramètres();
  Frame2->hide();
  if (p.PortModem == 0) ChercherPort();
  Combo1(0)->clear();
  for (int i = 1; i <= 16; ++i) Combo1(0)->addItem(QStringLiteral("Com") + QString::number(i));
  // This follows the search, so a number still outside 1 to 16 is also caught. With 0 left over,
  // the port becomes 2 and row 1, Com2, is selected.
  if (p.PortModem <= 0 || p.PortModem > 16) p.PortModem = 2;
  Combo1(0)->setCurrentIndex(p.PortModem - 1);
  Option2(p.ModeNumérotation == 1 ? 1 : 0)->setChecked(true);
  Frame1->show();
  Frame1->raise();
}

// Rebuilds the whole list from the records, so it must run after a slot mark changes. The redial
// row is added last, and the click handler and Composer expect it at row 10.
void EcranBottin::AppelRapide() {
  const auto rangs = RangsAppelRapide(texteBottin());
  List1(2)->clear();
  for (const auto &r : rangs) {
    auto *it = new QListWidgetItem(r.position >= 0 ? versÉcran(r.nom) : QStringLiteral(" "), List1(2));
    // An empty slot has a negative position, stored as 0, which the click handler rejects.
    it->setData(Qt::UserRole, std::max(0, r.position));
  }
  const QByteArray &dernier = paramètres().DernierNuméro;
  auto *it = new QListWidgetItem(dernier.isEmpty() ? QStringLiteral(" ") : QStringLiteral("Rappeler au ") + versÉcran(dernier),
                                 List1(2));
  it->setData(Qt::UserRole, dernier.isEmpty() ? 0 : paramètres().DernierContact);
}

// The redial row is altered in place. A rebuild through AppelRapide would delete the items while a
// click on one of them may still be under way.
void EcranBottin::Composer(const QString &numéro, int position) {
  m_modem->Composer(depuisÉcran(numéro), position);
  // The redial row follows the last call.
  if (auto *it = List1(2)->item(10); it && !paramètres().DernierNuméro.isEmpty()) {
    it->setText(QStringLiteral("Rappeler au ") + versÉcran(paramètres().DernierNuméro));
    it->setData(Qt::UserRole, paramètres().DernierContact);
  }
}

void EcranBottin::appelRapideCliqué(int rang) {
  cacherCadres();
  // The pending edit is committed before LireItem fills the fields with another contact.
  VérifierFinal();
  // The item is looked up by row after the commit, so no older pointer is relied on.
  QListWidgetItem *it = List1(2)->item(rang);
  if (!it) return;
  const QByteArray &t = texteBottin();
  if (rang < 10) {
    const int position = it->data(Qt::UserRole).toInt();
    // Empty slots carry 0 and stop here, as does a position that no longer leads to a valid
    // contact.
    if (position < 1000 || !ContactValide(t, position)) return;
    m_positionFiche = m_positionListée = position;
    LireItem(false);
    // The first filled field wins. If Text1(3) is blank and Text1(4) holds a number, that number
    // is dialed and button 1 is disabled.
    for (int i : {3, 4, 5}) {
      const QString n = Text1(i)->text().trimmed();
      if (n.isEmpty()) continue;
      raccrocher();
      // Disabled after the hang-up, whose callback enables buttons 0 to 4 again.
      Command2(i - 3)->setEnabled(false);
      Composer(n, m_positionFiche);
      return;
    }
    return;
  }
  // A copy, so the number being dialed does not change if the setting is rewritten during the
  // call.
  const QByteArray numéro = paramètres().DernierNuméro;
  if (numéro.isEmpty()) return;
  // A number typed in the fields was no contact's: the call stamps none.
  int contact = paramètres().DernierContact;
  // When the last call's contact is still valid it becomes the current one. Otherwise the
  // displayed contact stays and the call goes out with position -1.
  if (contact >= 1000 && ContactValide(t, contact)) {
    m_positionFiche = contact;
  } else {
    contact = -1;
  }
  m_positionListée = m_positionFiche;
  if (ContactValide(t, m_positionFiche)) LireItem(false);
  raccrocher();
  Composer(versÉcran(numéro), contact);
}

// Button n dials Text1(n + 3), so button 2 dials Text1(5). A blank field returns before the
// hang-up and leaves a call in progress alone.
void EcranBottin::composerChamp(int bouton) {
  const QString n = Text1(3 + bouton)->text().trimmed();
  if (n.isEmpty()) return;
  raccrocher();
  revenirAuChamp();
  Command2(bouton)->setEnabled(false);
  Composer(n, m_positionFiche);
}

// ---------------------------------------------------------------------------
// The quick-dial chooser

void EcranBottin::ouvrirAppelsRapides() {
  Frame2->raise();
  List2(0)->clear();
  List2(1)->clear();
  // Ten blank rows are created first, so that a slot number can serve directly as a row number
  // below.
  for (int s = 0; s < 10; ++s) (new QListWidgetItem(QStringLiteral(" "), List2(1)))->setData(Qt::UserRole, 0);
  // Remembers which record held each slot at opening; applying the choice uses it to erase the old
  // marks.
  m_anciensAppelsRapides = QList<int>(10, 0);
  Frame2->show();
  const QByteArray &t = texteBottin();
  QList<ContactListé> noms;
  // Records have a fixed length, and an incomplete one at the end is not read.
  for (int p = LongueurEntêteBottin; p + LongueurFicheContact <= t.size(); p += LongueurFicheContact) {
    const QByteArray nom = Trim(Mid(t, p + 1, 30));
    if (nom.isEmpty() || !aUnNuméro(t, p)) continue;
    noms.append({nom, p});
    if (const int s = créneau(t, p); s >= 0) {
      List2(1)->item(s)->setText(versÉcran(nom));
      List2(1)->item(s)->setData(Qt::UserRole, p);
      m_anciensAppelsRapides[s] = p;
    }
  }
  // Names are compared as displayed, without regard to case. The stable sort keeps contacts of
  // equal name in record order.
  std::stable_sort(noms.begin(), noms.end(), [](const ContactListé &a, const ContactListé &b) {
    return QString::compare(versÉcran(a.nom), versÉcran(b.nom), Qt::CaseInsensitive) < 0;
  });
  for (const ContactListé &c : noms) (new QListWidgetItem(versÉcran(c.nom), List2(0)))->setData(Qt::UserRole, c.position);
}

// Each selected name goes to the first empty slot. With slots 0 and 2 taken, two new names land in
// 1 and 3. A name already present, or one that finds no empty slot, is skipped but still loses its
// selection.
void EcranBottin::ajouterAppelsRapides() {
  QListWidget *tous = List2(0), *rapides = List2(1);
  for (int r = 0; r < tous->count(); ++r) {
    QListWidgetItem *it = tous->item(r);
    if (!it->isSelected()) continue;
    it->setSelected(false);
    const int position = it->data(Qt::UserRole).toInt();
    bool déjà = false;
    QListWidgetItem *libre = nullptr;
    for (int s = 0; s < rapides->count(); ++s) {
      const int p = rapides->item(s)->data(Qt::UserRole).toInt();
      if (p == position) déjà = true;
      if (p == 0 && !libre) libre = rapides->item(s);
    }
    if (déjà || !libre) continue;
    libre->setText(it->text());
    libre->setData(Qt::UserRole, position);
  }
}

// The row is blanked rather than deleted, so the other names keep their slot numbers.
void EcranBottin::enleverAppelsRapides() {
  for (int s = 0; s < List2(1)->count(); ++s) {
    QListWidgetItem *it = List2(1)->item(s);
    if (!it->isSelected()) continue;
    it->setSelected(false);
    it->setText(QStringLiteral(" "));
    it->setData(Qt::UserRole, 0);
  }
}

void EcranBottin::appliquerAppelsRapides() {
  QByteArray &t = texteBottin();
  // Old marks are erased before new ones are written, so a contact taken off the list keeps none
  // and one that changed slot gets only its new one.
  for (int p : m_anciensAppelsRapides)
    if (p >= LongueurEntêteBottin && p + LongueurFicheContact <= t.size()) MidSet(t, p + 498, "  ");
  for (int s = 0; s < List2(1)->count() && s < 10; ++s) {
    const int p = List2(1)->item(s)->data(Qt::UserRole).toInt();
    // Skips the empty rows, whose position is 0, and a record that would run past the end of the
    // text.
    if (p < LongueurEntêteBottin || p + LongueurFicheContact > t.size()) continue;
    // The reverse of créneau: slot 3 is written as codes 161 and 165. Two characters replace two,
    // so the records behind do not move.
    MidSet(t, p + 498, QByteArray(1, '\xa1') + char(162 + s));
  }
  AppelRapide();
  Frame2->hide();
  focusChamp(0);
  magasinBottin().BottinModifié = true;
}
