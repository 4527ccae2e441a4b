#include "platform/ajustement.h"

#include "platform/formes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QVariant>

#include <cmath>

int TaillePoliceQuiTient(const QString &texte, int taille, double largeur) {
  while (taille > 1 &&
         QFontMetrics(QFont(Formes::police(), taille)).horizontalAdvance(texte) + Formes::px(20) > Formes::px(largeur))
    --taille;
  return taille;
}

QMargins débordEncre(const QFont &f, const QString &texte) {
  const QFontMetrics fm(f);
  const auto mesurer = [&](const QString &haut, const QString &bas) {
    return QMargins(0, std::max(0, -fm.boundingRect(haut).top() - fm.ascent()), 0,
                    std::max(0, fm.boundingRect(bas).bottom() + 1 - fm.descent()));
  };
  if (!texte.isEmpty())
    return mesurer(texte.section(QLatin1Char('\n'), 0, 0), texte.section(QLatin1Char('\n'), -1));
  // Measured once a font: rows ask in loops (screens are built and painted
  // on the main thread only).
  static QHash<QString, QMargins> &mesures = *new QHash<QString, QMargins>;
  const QString clé = f.key();
  if (const auto i = mesures.constFind(clé); i != mesures.cend()) return *i;
  const QMargins m = mesurer(QStringLiteral("ÉÈÊÀÇ"), QStringLiteral("gjpqyÇç"));
  mesures.insert(clé, m);
  return m;
}

int hauteurEncre(const QFont &f) {
  const QMargins m = débordEncre(f);
  return QFontMetrics(f).height() + m.top() + m.bottom();
}

namespace {
// How far the ink of any text reaches above and below the baseline.
QPair<int, int> encreDeLaPolice(const QFont &f) {
  static QHash<QString, QPair<int, int>> &mesures = *new QHash<QString, QPair<int, int>>;
  // By the font drawn: fonts loaded later may change what a name gives.
  const QString clé = f.key() + QLatin1Char('/') + QFontInfo(f).family();
  if (const auto i = mesures.constFind(clé); i != mesures.cend()) return *i;
  const QFontMetrics fm(f);
  const QMargins m = débordEncre(f, QStringLiteral("ÀÂÉÈÊËÎÏÔÙÛÜŸÇĖ\ngjpqyÇç"));
  const QPair<int, int> encre{fm.ascent() + m.top(), fm.descent() + m.bottom()};
  mesures.insert(clé, encre);
  return encre;
}
}  // namespace

int pasDesLignes(const QFont &f) {
  const auto [haut, bas] = encreDeLaPolice(f);
  return haut + bas + 1;
}

int hauteurDesLignes(const QFont &f, int n) { return n > 0 ? n * pasDesLignes(f) - 1 : 0; }

std::optional<bool> lignesTiennent(const QFont &f, const QString &texte, const QSize &boîte, bool retour) {
  const QStringList lignes = lignesDuTexte(f, texte, retour ? boîte.width() : 0);
  if (lignes.size() < 2) return std::nullopt;
  const QFontMetrics fm(f);
  for (const QString &l : lignes)
    if (fm.horizontalAdvance(l) > boîte.width()) return false;
  return hauteurDesLignes(f, static_cast<int>(lignes.size())) <= boîte.height();
}

QStringList lignesDuTexte(const QFont &f, const QString &texte, int largeur) {
  QStringList lignes;
  const QFontMetrics fm(f);
  for (const QString &paragraphe : QString(texte).remove(QLatin1Char('\r')).split(QLatin1Char('\n'))) {
    if (largeur <= 0 || paragraphe.isEmpty()) {
      lignes << paragraphe;
      continue;
    }
    QTextLayout mise(paragraphe, f);
    QTextOption o;
    o.setWrapMode(QTextOption::WordWrap);
    mise.setTextOption(o);
    mise.beginLayout();
    for (QTextLine li = mise.createLine(); li.isValid(); li = mise.createLine()) {
      li.setLineWidth(largeur);
      QString l = paragraphe.mid(li.textStart(), li.textLength());
      while (!l.isEmpty() && l.back().isSpace()) l.chop(1);
      lignes << l;
    }
    mise.endLayout();
  }
  return lignes;
}

QSize tailleDesLignes(const QFont &f, const QString &texte, int largeur) {
  const QStringList lignes = lignesDuTexte(f, texte, largeur);
  const QFontMetrics fm(f);
  int l = 0;
  for (const QString &ligne : lignes) l = std::max(l, fm.horizontalAdvance(ligne));
  return {l, hauteurDesLignes(f, static_cast<int>(lignes.size()))};
}

bool dessinerLignes(const QFont &f, const QRect &r, int flags, const QString &texte,
                    const std::function<void(const QRect &, const QString &)> &ligne) {
  // Access key marks: only in lines broken by the text itself.
  if ((flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic)) && (flags & Qt::TextWordWrap) &&
      texte.contains(QLatin1Char('&')))
    return false;
  const QStringList lignes = lignesDuTexte(f, texte, (flags & Qt::TextWordWrap) ? r.width() : 0);
  if (lignes.size() < 2) return false;
  const int hauteur = hauteurDesLignes(f, static_cast<int>(lignes.size()));
  if (hauteur > r.height()) return false;
  int y = r.top();
  if (flags & Qt::AlignBottom) y = r.bottom() + 1 - hauteur;
  else if (flags & Qt::AlignVCenter) y = r.top() + (r.height() - hauteur) / 2;
  const QFontMetrics fm(f);
  const int pas = pasDesLignes(f), dessus = encreDeLaPolice(f).first - fm.ascent();
  for (const QString &l : lignes) {
    if (!l.isEmpty()) ligne(QRect(r.left(), y + dessus, r.width(), fm.height()), l);
    y += pas;
  }
  return true;
}

void mesurerÉtiquetteBulle(QLabel *l) {
  l->adjustSize();
  const QMargins m = débordEncre(l->font(), l->text());
  l->resize(l->width(), l->height() + m.top() + m.bottom());
  // Its lines apart.
  const QSize lignes = tailleDesLignes(l->font(), l->text());
  if (lignes.height() > l->height()) l->resize(std::max(l->width(), lignes.width()), lignes.height());
}

QString texteEnLignes(const QFont &f, const QString &texte) {
  const QStringList paragraphes = QString(texte).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
  // Each line stands at the foot of its pitch: the room above takes the
  // accents; below the last one, its descenders' reach past the descent.
  const int pas = pasDesLignes(f), dessous = encreDeLaPolice(f).second - QFontMetrics(f).descent();
  QString html;
  for (qsizetype i = 0; i < paragraphes.size(); ++i)
    html += QStringLiteral("<p style=\"margin:0px; margin-bottom:%1px; line-height:%2px; white-space:pre-wrap\">%3</p>")
                .arg(i + 1 == paragraphes.size() ? dessous : 0)
                .arg(pas)
                .arg(paragraphes[i].toHtmlEscaped());
  // A document leaves out its last block's bottom margin: a block of a
  // pixel's font keeps it.
  return html + QStringLiteral("<p style=\"margin:0px; font-size:1px; line-height:1px\"></p>");
}

void espacerLignes(QTextEdit *t) {
  const auto espacer = [t] {
    const qreal pas = pasDesLignes(t->font());
    QTextDocument *d = t->document();
    bool fait = true;
    for (QTextBlock b = d->begin(); b.isValid() && fait; b = b.next())
      fait = b.blockFormat().lineHeightType() == QTextBlockFormat::MinimumHeight && b.blockFormat().lineHeight() == pas;
    if (fait) return;
    // A layout of what it holds, not a change of it.
    const QSignalBlocker bloc(t);
    const bool défaire = d->isUndoRedoEnabled(), modifié = d->isModified();
    d->setUndoRedoEnabled(false);
    QTextCursor c(d);
    c.select(QTextCursor::Document);
    QTextBlockFormat f;
    f.setLineHeight(pas, QTextBlockFormat::MinimumHeight);
    c.mergeBlockFormat(f);
    d->setUndoRedoEnabled(défaire);
    d->setModified(modifié);
  };
  QObject::connect(t->document(), &QTextDocument::contentsChanged, t, espacer);
  espacer();
}

QFont policePlancher(const QFont &départ) {
  QFont f = départ;
  const double points = départ.pointSizeF() > 0 ? départ.pointSizeF() : QFontInfo(départ).pointSizeF();
  if (points <= 0) return f;
  const double plancher = std::min(points, std::max(points - 2, 7.0));
  if (départ.pointSizeF() > 0) f.setPointSizeF(plancher);
  else f.setPixelSize(std::max(1, static_cast<int>(std::ceil(départ.pixelSize() * plancher / points - 0.01))));
  return f;
}

bool réduireJusquÀTenir(QFont &f, const std::function<bool(const QFont &)> &tient) {
  if (tient(f)) return true;
  const QFont bas = policePlancher(f);
  const bool enPixels = f.pointSizeF() <= 0;
  double taille = enPixels ? f.pixelSize() : f.pointSizeF();
  const double plancher = enPixels ? bas.pixelSize() : bas.pointSizeF();
  while (taille > plancher) {
    taille = std::max(plancher, taille - (enPixels ? 1 : 0.5));
    if (enPixels) f.setPixelSize(static_cast<int>(taille));
    else f.setPointSizeF(taille);
    if (tient(f)) return true;
  }
  return false;
}

QRect placeDansLigne(const QLineEdit *t) {
  QStyleOptionFrame o;
  o.initFrom(t);
  o.rect = t->rect();
  o.lineWidth = t->hasFrame() ? t->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, t) : 0;
  // Inside the frame and the text margins, less the two pixels a line edit keeps each side.
  return t->style()
      ->subElementRect(QStyle::SE_LineEditContents, &o, t)
      .marginsRemoved(t->textMargins())
      .adjusted(2, 0, -2, 0);
}

QString sansAccélérateur(const QString &t) {
  QString r;
  r.reserve(t.size());
  for (qsizetype i = 0; i < t.size(); ++i) {
    if (t[i] == QLatin1Char('&') && i + 1 < t.size()) ++i;
    r += t[i];
  }
  return r;
}

namespace {

const char *const PoliceDonnée = "foyalisPoliceDonnee";  // the font the screen set
bool g_ajustement = false;                              // our own setFont runs
const char *const TexteCoupé = "foyalisTexteCoupe";      // the hover text of a cut caption


// Whether texte (lines split on "\n") fits in the box in font f; espacées:
// its lines, when it has several, apart at their pitch (pasDesLignes).
bool tient(const QFont &f, const QString &texte, const QSize &boîte, bool retour, int alignement, bool espacées) {
  const QFontMetrics fm(f);
  if (espacées)
    if (const std::optional<bool> apart = lignesTiennent(f, texte, boîte, retour)) return *apart;
  if (retour) {
    const QRect r = fm.boundingRect(QRect(0, 0, boîte.width(), 100000), Qt::TextWordWrap | alignement, texte);
    const QMargins m = débordEncre(f, texte);
    const int plus = m.top() + m.bottom();
    return r.width() <= boîte.width() && r.height() + plus <= boîte.height() + (plus > 0 ? 0 : 2);
  }
  const QStringList lignes = texte.split(QLatin1Char('\n'));
  for (const QString &l : lignes) {
    // Blanks ending a line take no room, as the line is laid out.
    qsizetype n = l.size();
    while (n > 0 && l[n - 1].isSpace()) --n;
    if (fm.horizontalAdvance(l, static_cast<int>(n)) > boîte.width()) return false;
  }
  // Ink beyond the ascent or the descent leaves no slack.
  if (const QMargins m = débordEncre(f, texte); m.top() + m.bottom() > 0)
    return lignes.size() * fm.height() + (lignes.size() - 1) * fm.leading() + m.top() + m.bottom() <= boîte.height();
  // The lines' block: their heights and the leading between them (negative in some sizes).
  return lignes.size() * fm.height() + (lignes.size() - 1) * fm.leading() <= boîte.height() + 2;
}

// The room of the caption in w, and its text; false when w shows none.
bool placeDuTexte(QWidget *w, QString &texte, QSize &boîte, bool &retour, int &alignement) {
  retour = false;
  alignement = Qt::AlignLeft;
  if (auto *l = qobject_cast<QLabel *>(w)) {
    texte = l->text();
    if (texte.isEmpty() || !l->pixmap().isNull()) return false;
    if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(texte))) return false;
    const int marge = l->margin() * 2 + std::max(0, l->indent());
    boîte = l->contentsRect().size() - QSize(marge, l->margin() * 2);
    retour = l->wordWrap();
    alignement = static_cast<int>(l->alignment() & Qt::AlignHorizontal_Mask);
    return true;
  }
  // The box of a list that shows a stored name (an account, a title).
  if (auto *t = qobject_cast<QLineEdit *>(w)) {
    if (!qobject_cast<QComboBox *>(t->parentWidget()) || t->text().isEmpty()) return false;
    texte = t->text();
    boîte = placeDansLigne(t).size();
    boîte.setHeight(std::max(boîte.height(), QFontMetrics(t->font()).height()));
    return true;
  }
  auto *b = qobject_cast<QAbstractButton *>(w);
  if (!b || b->text().isEmpty()) return false;
  texte = sansAccélérateur(b->text());
  QStyleOptionButton opt;
  opt.initFrom(b);
  opt.text = b->text();
  opt.icon = b->icon();
  opt.iconSize = b->iconSize();
  QRect r;
  if (qobject_cast<QCheckBox *>(b)) {
    r = b->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, b);
  } else if (qobject_cast<QRadioButton *>(b)) {
    r = b->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, b);
  } else if (qobject_cast<QPushButton *>(b)) {
    r = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b).adjusted(2, 0, -2, 0);
    if (!b->icon().isNull()) r.setWidth(r.width() - b->iconSize().width() - 4);
  } else {
    return false;
  }
  boîte = r.size();
  return true;
}

void poser(QWidget *w, const QFont &f) {
  if (w->font() == f) return;
  g_ajustement = true;
  w->setFont(f);
  g_ajustement = false;
}

class FiltreAjustement : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject *o, QEvent *e) override {
    switch (e->type()) {
      case QEvent::FontChange:
        // A font the screen sets becomes the one the caption starts from.
        if (!g_ajustement && o->isWidgetType()) o->setProperty(PoliceDonnée, QVariant());
        break;
      case QEvent::Paint:
      case QEvent::Show:
        if (o->isWidgetType() &&
            (qobject_cast<QLabel *>(o) || qobject_cast<QAbstractButton *>(o) || qobject_cast<QLineEdit *>(o)))
          ajusterTexte(static_cast<QWidget *>(o));
        break;
      default: break;
    }
    return false;
  }
};

}  // namespace

void ajusterTexte(QWidget *w) {
  QString texte;
  QSize boîte;
  bool retour;
  int alignement;
  if (!placeDuTexte(w, texte, boîte, retour, alignement) || boîte.width() <= 0 || boîte.height() <= 0) return;
  const QVariant donnée = w->property(PoliceDonnée);
  const QFont départ = donnée.isValid() ? donnée.value<QFont>() : w->font();
  if (!donnée.isValid()) w->setProperty(PoliceDonnée, départ);
  QFont f = départ;
  // Down to a readable size; past it the style cuts the caption with an
  // ellipsis and the whole text shows on hover.
  // Lines apart first; where even the smallest size cannot hold them so, as
  // close as the font sets them.
  bool entier = réduireJusquÀTenir(f, [&](const QFont &essai) { return tient(essai, texte, boîte, retour, alignement, true); });
  if (!entier) {
    f = départ;
    entier = réduireJusquÀTenir(f, [&](const QFont &essai) { return tient(essai, texte, boîte, retour, alignement, false); });
  }
  poser(w, f);
  const QString avant = w->property(TexteCoupé).toString(), bulle = entier ? QString() : texte;
  if (avant != bulle) {
    // The hover text is ours only where the screen gave none.
    QWidget *porteur = qobject_cast<QComboBox *>(w->parentWidget()) ? w->parentWidget() : w;
    if (porteur->toolTip().isEmpty() || porteur->toolTip() == avant) porteur->setToolTip(bulle);
    w->setProperty(TexteCoupé, bulle);
  }
}

void installerAjustementTextes() {
  static FiltreAjustement *filtre = nullptr;
  if (filtre || !qApp) return;
  filtre = new FiltreAjustement(qApp);
  qApp->installEventFilter(filtre);
}
