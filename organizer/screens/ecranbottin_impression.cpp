// The contacts screen's printing frame: envelopes addressed to the chosen
// names, or a list of them with the information ticked.
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTextCursor>

#include "core/calcul.h"
#include "core/conventions.h"
#include "core/screens/messages.h"
#include "core/etat.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "organizer/impressionbottin.h"
#include "organizer/screens/ecranbottin.h"
#include "platform/imprimante.h"
#include "platform/texte.h"
#include "organizer/bottin.h"

namespace {

// Builds and runs one frame that serves two kinds of printing, envelopes or a list, with
// m_impressionListe telling which. construireImpression creates the controls of both kinds once;
// ouvrirImpression shows the right set and fills it from the settings, the directory header and
// the names list. Ticks, units and orientation go to the settings as they are changed, while sizes
// and the return address are checked and stored when their box is left. imprimer reads the
// controls again, stops if a size is refused, and otherwise passes the selected record positions
// to the printing function and closes the frame.
QByteArray &texte() { return magasinBottin().TexteBottin; }

// Field codes of the frame's controls (Enter and Tab go through entrée()).
enum : int { CodeHauteur = 30, CodeLargeur = 31, CodeUnité = 32, CodeOrientation = 34, CodeCoche = 40 };

// The order is a contract: box i corresponds to character i of ChoixImpressionBottin.
const char *const Coches[8] = {"Nom (personne ou entreprise)", "Adresse postale",
                               "Informations supplémentaires", "Numéros de téléphone",
                               "Cellulaire et télécopieur",     "Courriel (Émail)",
                               "Site Web (adresse URL)",        "Catégorie"};

// Draws a small white page with lines of text across its middle half. At 24 by 36 pixels, the
// lines stand at y = 9, 13, 17, 21 and 25, from x = 4 to 19.
QPixmap feuille(int largeur, int hauteur) {
  QPixmap p(largeur, hauteur);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setPen(Qt::black);
  g.setBrush(Qt::white);
  // A one-pixel outline extends one pixel beyond the rectangle's size, so 1 is taken off to keep
  // the right and bottom edges inside the picture.
  g.drawRect(0, 0, largeur - 1, hauteur - 1);
  for (int y = hauteur / 4; y < hauteur * 3 / 4; y += 4) g.drawLine(largeur / 5, y, largeur * 4 / 5, y);
  return p;
}

}  // namespace

// The envelope controls and the list's check boxes occupy the same area of Frame3, so only one of
// the two sets may be visible at a time.
void EcranBottin::construireImpression() {
  Frame3 = placer(new QGroupBox, 1200, 700, 7100, 5050);
  Frame3->setAutoFillBackground(true);
  Formes::fondDe(Frame3, QColor(255, 255, 225));
  auto dans = [this](QWidget *parent, QWidget *w, double x, double y, double l, double h) {
    w->setParent(parent);
    déplacer(w, x, y, l, h);
    w->setFont(policeÉcran(8));
    return w;
  };
  // Registers the label under its index and returns it, so that wrapping or color can be set in
  // the same expression.
  auto étiquette = [&](Tableau<QLabel> &t, int i, QWidget *parent, const QString &texte, double x, double y,
                       double l, double h = 240) {
    auto *w = static_cast<QLabel *>(dans(parent, new QLabel(texte), x, y, l, h));
    t.ajouter(i, w);
    return w;
  };
  étiquette(Label6, 0, Frame3, QString(), 150, 260, 6800, 420)->setWordWrap(true);
  Formes::texteDe(étiquette(Label6, 1, Frame3, QString(), 150, 720, 3000), QColor(0, 0, 192));
  policeDe(Label6(1), 8, true, true);
  List3 = static_cast<QListWidget *>(dans(Frame3, new QListWidget, 150, 980, 3000, 2650));
  List3->setSelectionMode(QAbstractItemView::MultiSelection);
  étiquette(Label6, 3, Frame3, QString(), 150, 3670, 3000);
  const QStringList boutons = {QStringLiteral("&Choisir tous les noms"), QStringLiteral("Annuler la &sélection"),
                               QStringLiteral("I&mprimer"), QStringLiteral("&Annuler")};
  const double gauches[4] = {150, 150, 3450, 5300};
  const double hauts[4] = {3960, 4380, 4520, 4520};
  const double largeurs[4] = {3000, 3000, 1750, 1650};
  for (int i = 0; i < 4; ++i)
    Command4.ajouter(i, static_cast<QPushButton *>(dans(Frame3, new QPushButton(boutons[i]), gauches[i], hauts[i],
                                                        largeurs[i], i < 2 ? 345 : 375)));
  policeDe(Command4(2), 8, true, true);

  // Envelopes.
  Frame4.ajouter(0, static_cast<QGroupBox *>(dans(Frame3, new QGroupBox(QStringLiteral("Format des enveloppes")),
                                                  3450, 720, 3500, 1300)));
  étiquette(Label5, 0, Frame4(0), QStringLiteral("Les mesures sont en "), 150, 330, 1900);
  // The unit buttons are children of Frame4(0) and the orientation buttons of Frame4(1). Radio
  // buttons exclude each other within one parent, so the two choices stay independent.
  Option1.ajouter(0, static_cast<QRadioButton *>(dans(Frame4(0), new QRadioButton(QStringLiteral("cm")), 2080, 300,
                                                      640, 300)));
  Option1.ajouter(1, static_cast<QRadioButton *>(dans(Frame4(0), new QRadioButton(QStringLiteral("po.")), 2740,
                                                      300, 700, 300)));
  étiquette(Label5, 1, Frame4(0), QStringLiteral("Hauteur :"), 150, 810, 800);
  étiquette(Label5, 2, Frame4(0), QStringLiteral("Largeur :"), 1800, 810, 800);
  for (int i = 0; i < 2; ++i) {
    auto *t = static_cast<QLineEdit *>(dans(Frame4(0), new QLineEdit, i == 0 ? 950 : 2600, 780, 750, 300));
    t->setMaxLength(6);
    Text3.ajouter(i, t);
  }
  Frame4.ajouter(1, static_cast<QGroupBox *>(dans(Frame3, new QGroupBox(QStringLiteral("Orientation de l'impression")),
                                                  3450, 2120, 3500, 1050)));
  Option3.ajouter(0, static_cast<QRadioButton *>(dans(Frame4(1), new QRadioButton(QStringLiteral("Portrait")), 150,
                                                      450, 1100, 300)));
  Option3.ajouter(1, static_cast<QRadioButton *>(dans(Frame4(1), new QRadioButton(QStringLiteral("Paysage")), 1800,
                                                      450, 1100, 300)));
  for (int i = 0; i < 2; ++i) {
    // The landscape picture is the portrait one with its sides exchanged.
    const double l = i == 0 ? 360 : 540, h = i == 0 ? 540 : 360;
    auto *image = étiquette(Image2, i, Frame4(1), QString(), i == 0 ? 1250 : 2900, i == 0 ? 330 : 420, l, h);
    image->setPixmap(feuille(Formes::px(l), Formes::px(h)));
  }
  Formes::texteDe(étiquette(Label6, 2, Frame3, QStringLiteral("Adresse de retour"), 3450, 3260, 3500), QColor(0, 0, 192));
  policeDe(Label6(2), 8, true, true);
  Text4 = static_cast<QPlainTextEdit *>(dans(Frame3, new ChampMultiligne([] { return 140; }), 3450, 3500, 3500, 900));
  // Tab moves on to the next control instead of entering a tab character in the address.
  Text4->setTabChangesFocus(true);

  // The list.
  for (int i = 0; i < 8; ++i) {
    auto *c = static_cast<QCheckBox *>(dans(Frame3, new QCheckBox(QString::fromUtf8(Coches[i])), 3450, 760 + 360 * i,
                                            3500, 300));
    Check1.ajouter(i, c);
    // Box 0 gets no code because it is ticked and disabled below and cannot take the focus. The
    // others receive 41 to 47.
    if (i > 0) champ(c, CodeCoche + i);
  }
  Check1(0)->setChecked(true);
  Check1(0)->setEnabled(false);
  Frame3->hide();

  // Behaviour.
  connect(List3, &QListWidget::itemSelectionChanged, this, [this] { TotalEnv(); });
  Command4.surClic([this](int i) {
    switch (i) {
      case 0:
        List3->selectAll();
        break;
      case 1:
        List3->clearSelection();
        break;
      case 2:
        imprimer();
        break;
      default:
        fermerImpression();
        break;
    }
  });
  // Each pair takes two consecutive codes: 30 and 31 for the sizes, 32 and 33 for the units, 34
  // and 35 for the orientation. This is why the enum skips 33.
  for (int i = 0; i < 2; ++i) {
    champ(Text3(i), CodeHauteur + i);
    champ(Option1(i), CodeUnité + i);
    champ(Option3(i), CodeOrientation + i);
  }
  Text3.surTouche([this](int i, QKeyEvent *e) { return filtrerDimension(i, e); });
  Text3.surFocus([this](int i) {
    QPointer<QLineEdit> t = Text3(i);
    // Deferred until the focus event is finished, since Qt may still select the text or place the
    // caret after it. The QPointer covers a box deleted in the meantime.
    QTimer::singleShot(0, this, [t] {
      if (t) t->end(false);
    });
  });
  // Leaving a box checks it, unless the frame is closing or printing (which checks it too).
  Text3.surSignal(&QLineEdit::editingFinished, [this](int i) {
    QPointer<EcranBottin> moi(this);
    // The check waits for the event loop so that focusWidget() tells where the focus has settled.
    QTimer::singleShot(0, this, [moi, i] {
      // The screen may be gone or the frame hidden by the time this runs. The flag means that a
      // warning about a size is already on display.
      if (!moi || moi->déchargé() || !moi->Frame3->isVisible() || moi->m_vérifieDimension) return;
      QWidget *f = QApplication::focusWidget();
      // No check either when the focus came back to the same box or left the frame altogether.
      if (f == moi->Text3(i) || f == moi->Command4(2) || f == moi->Command4(3) || !moi->Frame3->isAncestorOf(f)) return;
      moi->VérifieText3(i);
    });
  });
  // A change of unit makes both buttons emit toggled, and only the one switched on writes the
  // setting. Yes is stored as -1 and no as 0, so readers compare with 0.
  Option1.surSignal(&QRadioButton::toggled, [](int i, bool oui) {
    if (oui) paramètres().EnveloppePouces = i == 1 ? -1 : 0;
  });
  Option3.surSignal(&QRadioButton::toggled, [](int i, bool oui) {
    if (oui) paramètres().EnveloppePaysage = i == 1 ? -1 : 0;
  });
  Check1.surSignal(&QCheckBox::toggled, [](int i, bool oui) {
    QByteArray &choix = paramètres().ChoixImpressionBottin;
    // The setting passes through ChoixListe before a character is replaced by index. Character 0
    // is never written here, as the name is always printed.
    choix = ChoixListe(choix);
    if (i > 0 && i < 8) choix[i] = oui ? '1' : '0';
  });
  auto *f = new FiltreEvenements(Text4);
  f->gestionnaire = [this](QObject *, QEvent *e) {
    if (e->type() == QEvent::KeyPress) {
      const QString t = static_cast<QKeyEvent *>(e)->text();
      // Characters 161 to 190 are swallowed. The quick-dial marks in the records use codes from
      // this range, 161 followed by 162 to 171.
      for (QChar c : t)
        if (c.unicode() >= 161 && c.unicode() <= 190) return true;
      m_ficheModifiée = true;
      magasinBottin().BottinModifié = true;
    } else if (e->type() == QEvent::FocusOut) {
      // The address is stored when the field loses the focus. The event is not consumed, so the
      // field still handles it.
      VérifieText4();
    }
    return false;
  };
  Text4->installEventFilter(f);
  connect(Text4, &QPlainTextEdit::textChanged, this, [this] {
    // Pasted text is cut to the 140 characters of the store.
    couperÀLongueur(Text4, 140);
  });
}

void EcranBottin::cacherCadres() {
  Frame1->hide();
  Frame2->hide();
  Frame3->hide();
}

void EcranBottin::mousePressEvent(QMouseEvent *e) {
  const QPoint p = e->position().toPoint();
  // A press on a frame's own background is ignored by the group box and can come up to the screen,
  // hence the test of the position before hiding.
  if (!Frame1->geometry().contains(p) && !Frame2->geometry().contains(p) && !Frame3->geometry().contains(p))
    cacherCadres();
  Ecran::mousePressEvent(e);
}

// Prepares the frame for one of its two uses each time it is opened. The names are copied from the
// names list as it stands, with their record positions, so later steps no longer depend on that
// list.
void EcranBottin::ouvrirImpression(bool liste) {
  m_impressionListe = liste;
  Paramètres &p = paramètres();
  Frame3->setTitle(liste ? QStringLiteral("Imprimer les informations sur les personnes ou entreprises")
                         : QStringLiteral("Imprimer des enveloppes"));
  Label6(0)->setText(liste ? QStringLiteral("Ce module imprime les informations crochetées pour chacune des personnes "
                                            "ou entreprises choisies dans la liste.")
                           : QStringLiteral("Une enveloppe sera adressée aux personnes ou entreprises choisies dans "
                                            "la liste."));
  for (QWidget *w : {static_cast<QWidget *>(Frame4(0)), static_cast<QWidget *>(Frame4(1)),
                     static_cast<QWidget *>(Label6(2)), static_cast<QWidget *>(Text4)})
    w->setVisible(!liste);
  for (QCheckBox *c : Check1) c->setVisible(liste);
  if (liste) {
    p.ChoixImpressionBottin = ChoixListe(p.ChoixImpressionBottin);
    for (int i = 1; i < 8; ++i) {
      // Without the blocker, each setChecked would run the toggled handler, which writes the very
      // setting being read.
      const QSignalBlocker b(Check1(i));
      Check1(i)->setChecked(p.ChoixImpressionBottin.at(i) == '1');
    }
  } else {
    const bool pouces = p.EnveloppePouces != 0;
    DimensionsParDéfaut(p.HauteurEnveloppe, p.LargeurEnveloppe, pouces);
    const char s = p.SéparateurDécimal;
    // Sizes are stored with a point and shown with the chosen separator: 11.4 appears as 11,4 when
    // that is a comma. The argument is a copy, so the stored value keeps its point.
    auto affiché = [s](QByteArray t) {
      if (const qsizetype i = t.indexOf('.'); i >= 0) t[i] = s;
      return versÉcran(t);
    };
    Text3(0)->setText(affiché(p.HauteurEnveloppe));
    Text3(1)->setText(affiché(p.LargeurEnveloppe));
    // Kept aside because setChecked can run the toggled handler, which writes -1 or 0. The
    // original value is put back afterwards, so opening the frame does not alter it.
    const int paysage = p.EnveloppePaysage;
    Option1(pouces ? 1 : 0)->setChecked(true);
    Option3(paysage ? 1 : 0)->setChecked(true);
    p.EnveloppePaysage = paysage;
    const QByteArray &t = texte();
    // The return address fills characters 801 to 940 of the directory header, with CR LF between
    // lines where the field uses a single line feed. A text shorter than the header gives an empty
    // address.
    Text4->setPlainText(
        t.size() >= LongueurEntêteBottin ? versÉcran(Trim(Mid(t, 801, 140))).replace(QStringLiteral("\r\n"), "\n")
                                         : QString());
  }
  // Common part.
  Label6(1)->setText(Label3(1)->text());
  Frame3->show();
  Frame3->raise();
  {
    // Clearing and selecting would otherwise call TotalEnv for each change; it is called once
    // after the list is filled.
    const QSignalBlocker b(List3);
    List3->clear();
    // A row can be current without being selected. Only a name that is really highlighted starts
    // out chosen here; -1 matches no row.
    const int choisi = List1(1)->currentItem() && List1(1)->currentItem()->isSelected() ? List1(1)->currentRow() : -1;
    // Row r and m_positionsNoms[r] describe the same contact, so the copy stops at the shorter of
    // the two.
    for (int r = 0; r < List1(1)->count() && r < m_positionsNoms.size(); ++r) {
      auto *it = new QListWidgetItem(List1(1)->item(r)->text(), List3);
      it->setData(Qt::UserRole, m_positionsNoms[r]);
      if (r == choisi) it->setSelected(true);
    }
  }
  TotalEnv();
  if (liste)
    Check1(1)->setFocus();
  else
    Option1(p.EnveloppePouces ? 1 : 0)->setFocus();
}

void EcranBottin::TotalEnv() {
  // French keeps the singular for zero: "0 nom choisi", "1 nom choisi", "2 noms choisis".
  const auto n = List3->selectedItems().size();
  Label6(3)->setText(QString::number(n) + (n > 1 ? QStringLiteral(" noms choisis") : QStringLiteral(" nom choisi")));
}

// Returns true to swallow the key and false to let the box handle it.
bool EcranBottin::filtrerDimension(int, QKeyEvent *e) {
  const int k = e->key();
  if (k == Qt::Key_Return || k == Qt::Key_Enter) return false;  // the field's Enter
  const QString t = e->text();
  // Keys without text and control characters pass, which keeps the arrows, Backspace and Delete
  // working.
  if (t.isEmpty() || t.at(0).unicode() < 32 || t.at(0) == QChar(127)) return false;
  // Text of several characters or beyond ASCII is refused before the narrowing to char below.
  if (t.size() != 1 || t.at(0).unicode() > 127) return true;
  const char c = CaractèreDimension(static_cast<char>(t.at(0).unicode()), paramètres().SéparateurDécimal);
  if (c == 0) return true;
  // When the filter answers with a different character, that one is inserted at the caret and the
  // typed one is dropped.
  if (c != t.at(0).unicode()) {
    if (auto *b = qobject_cast<QLineEdit *>(QApplication::focusWidget())) b->insert(QString(QLatin1Char(c)));
    return true;
  }
  return false;
}

// The setting and the box both take the checker's result, even when the size is refused. The
// warning comes after that, and the box gets the focus back for another try.
bool EcranBottin::VérifieText3(int index) {
  Paramètres &p = paramètres();
  const ContrôleDimension c =
      VérifierDimensionEnveloppe(depuisÉcran(Text3(index)->text()), index, p.EnveloppePouces != 0, p.SéparateurDécimal);
  (index == 0 ? p.HauteurEnveloppe : p.LargeurEnveloppe) = c.valeur;
  Text3(index)->setText(versÉcran(c.affiché));
  if (c.accepté) return false;
  // Raised while the warning is open, because the box loses the focus to it and the deferred check
  // would otherwise add a second warning.
  m_vérifieDimension = true;
  Avertir(c.message);
  Text3(index)->setFocus();
  m_vérifieDimension = false;
  return true;
}

// Enter leads from height to width, then to the chosen orientation. A refused size keeps the focus
// where VérifieText3 put it.
void EcranBottin::EntréeText3(int index) {
  if (VérifieText3(index)) return;
  if (index == 0)
    Text3(1)->setFocus();
  else
    Option3(paramètres().EnveloppePaysage ? 1 : 0)->setFocus();
}

void EcranBottin::VérifieText4() {
  const QByteArray adresse = AdresseDeRetour(depuisÉcran(Text4->toPlainText().replace('\n', QStringLiteral("\r\n"))));
  // The field shows the address as it will be kept, without outer blanks and with its line breaks
  // turned back to the field's own.
  const QString montré = versÉcran(Trim(adresse)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // The text is replaced only if it differs, since setPlainText would move the caret and clear the
  // undo history. The blocker keeps the length check from running on it.
  if (Text4->toPlainText() != montré) {
    const QSignalBlocker b(Text4);
    Text4->setPlainText(montré);
  }
  QByteArray &t = texte();
  // Written in place over the 140 characters reserved in the header, and only if the header is
  // complete.
  if (t.size() >= LongueurEntêteBottin) MidSet(t, 801, 140, adresse);
}

void EcranBottin::imprimer() {
  Paramètres &p = paramètres();
  // Positions follow the order of the displayed list, not the order in which the names were
  // clicked.
  QList<int> positions;
  for (int r = 0; r < List3->count(); ++r)
    if (List3->item(r)->isSelected()) positions << List3->item(r)->data(Qt::UserRole).toInt();
  if (m_impressionListe) {
    QByteArray &choix = p.ChoixImpressionBottin;
    choix = ChoixListe(choix);
    // The ticks are read again from the boxes, so the printed list matches what is on the screen.
    for (int i = 1; i < 8; ++i) choix[i] = Check1(i)->isChecked() ? '1' : '0';
    ImprimerListe(imprimante(), texte(), positions, choix, aujourdhui(), état().PoliceÉcran);
  } else {
    // The unit must be stored first, because VérifieText3 passes it to the size check.
    p.EnveloppePouces = Option1(1)->isChecked() ? -1 : 0;
    // The height comes first, and the width is not examined if the height is refused. The frame
    // then stays open and nothing is printed.
    if (VérifieText3(0) || VérifieText3(1)) return;
    VérifieText4();
    p.EnveloppePaysage = Option3(1)->isChecked() ? -1 : 0;
    ChoixEnveloppes c;
    // Read from the settings just updated by the check, not from the boxes, whose text uses the
    // chosen decimal separator.
    c.hauteur = LireNombre(p.HauteurEnveloppe);
    c.largeur = LireNombre(p.LargeurEnveloppe);
    c.pouces = p.EnveloppePouces != 0;
    c.paysage = p.EnveloppePaysage != 0;
    c.adresseRetour = AdresseDeRetour(depuisÉcran(Text4->toPlainText().replace('\n', QStringLiteral("\r\n"))));
    c.police = état().PoliceÉcran;
    ImprimerEnveloppes(imprimante(), texte(), positions, c);
  }
  // Reached by both kinds of printing, but not after a refused size.
  fermerImpression();
}

void EcranBottin::fermerImpression() {
  // Hidden before the focus moves, so a size check still waiting finds the frame invisible and
  // gives up.
  Frame3->hide();
  revenirAuChamp();
}
