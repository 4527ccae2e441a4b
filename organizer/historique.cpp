#include "organizer/historique.h"

#include <algorithm>

#include "core/calcul.h"
#include "organizer/memento.h"
#include "platform/imprimante.h"
#include "platform/texte.h"

QDate DébutSemaine(const QDate &jour) { return jour.addDays(-(jour.dayOfWeek() % 7)); }

QByteArray DébutPériode(const QByteArray &saisie, const QByteArray &débutCourant) {
  QByteArray date;
  if (!VérifierDate(Trim(saisie), date)) return débutCourant;
  const QDate d = DateAbaissée(date.left(4).toInt(), date.mid(5, 2).toInt(), date.mid(8, 2).toInt());
  return d.isValid() ? TexteDate(d) : débutCourant;
}

QByteArray FinPériode(const QByteArray &début, int option) {
  const QDate d = LireDate(début);
  if (option == 4) return FinTousÉvénements;
  if (!d.isValid()) return début;
  switch (option) {
    case 1:
      return TexteDate(d.addDays(6));
    case 2:
      return TexteDate(d.addMonths(1).addDays(-1));
    case 3:
      return TexteDate(d.addYears(1).addDays(-1));
    default:
      return début;
  }
}

QByteArray DateEnMots(const QByteArray &date) {
  const QDate d = LireDate(date);
  if (!d.isValid()) return {};
  QByteArray mois = NomMois(d.month());
  mois[0] = static_cast<char>(minuscule(static_cast<unsigned char>(mois[0])));
  return QByteArray::number(d.day()) + ' ' + mois + ' ' + QByteArray::number(d.year());
}

QByteArray TexteAffichageHistorique(const QByteArray &texte, int p) {
  switch (AffichageMémento(texte, p)) {
    // The fixed texts are made once and shared by every row.
    case '0': {
      static const QByteArray pas = "Pas affich\xe9 au d\xe9marrage";
      return pas;
    }
    case '1': {
      static const QByteArray àLaDate = "\xc0 la date de l'\xe9v\xe9nement";
      return àLaDate;
    }
    case '2': {
      const QByteArray jours = Trim(Mid(texte, p + ChampMémento::Jours - 1, 2));
      return jours + (jours == "1" ? " jour" : " jours") + " avant sa date";
    }
    default:
      return {};
  }
}

QByteArray TexteRépétitionHistorique(char répétition) {
  switch (répétition) {
    case '3': {
      static const QByteArray aucune = "aucune";
      return aucune;
    }
    case '4': {
      static const QByteArray mensuelle = "mensuelle";
      return mensuelle;
    }
    case '5': {
      static const QByteArray annuelle = "annuelle";
      return annuelle;
    }
    default:
      return {};
  }
}

QList<LigneHistorique> ConstruireHistorique(const QByteArray &texte, const QByteArray &début, const QByteArray &fin,
                                            const QDate &aujourdhui, QByteArray &dernière) {
  QList<LigneHistorique> lignes;
  for (int p = 1; p <= texte.size(); p += LongueurFicheMémento) {
    const QList<QByteArray> dates = OccurrencesHistorique(texte, p, aujourdhui);
    if (dates.isEmpty()) continue;
    const QByteArray description = DescriptionMémento(texte, p);
    QByteArray affichage, répétition;  // made once for the record's rows
    bool faits = false;
    for (const QByteArray &date : dates) {
      if (date > dernière) dernière = date;
      if (date < début || date > fin) continue;
      if (!faits) {
        affichage = TexteAffichageHistorique(texte, p);
        répétition = TexteRépétitionHistorique(RépétitionMémento(texte, p));
        faits = true;
      }
      lignes.append({"a" + date + description.left(10), date, description, affichage, répétition, p});
    }
  }
  std::stable_sort(lignes.begin(), lignes.end(),
                   [](const LigneHistorique &a, const LigneHistorique &b) { return a.clé < b.clé; });
  return lignes;
}

QByteArray TitreHistorique(const QByteArray &début, const QByteArray &fin, bool avecLignes) {
  QByteArray t = " Historique de l'agenda et du m\xe9mento";
  if (avecLignes) t += " (du " + DateEnMots(début) + " au " + DateEnMots(fin) + ")";
  return t;
}

QByteArray TexteCourtHistorique(const QByteArray &description) {
  const int blanc = InStr(30, description, " ");
  return blanc > 0 && blanc < 46 ? Left(description, blanc) : Left(description, 45);
}

QByteArray LégendeSupprimerUn(const QByteArray &description) {
  return QByteArray("Supprimer seulement l'\xe9v\xe9nement") + CRLF + "\xab " + TexteCourtHistorique(description) +
         "... \xbb .";
}

QByteArray QuestionSuppression(const QByteArray &légende) {
  QByteArray l = Trim(légende);
  if (l.isEmpty()) return "D\xe9sirez-vous  ?";
  l[0] = static_cast<char>(minuscule(static_cast<unsigned char>(l[0])));
  l.chop(1);
  return "D\xe9sirez-vous " + l + " ?";
}

void SupprimerLignes(QByteArray &texte, const QList<int> &positions) {
  for (int p : positions)
    if (p >= 1) EffacerÉvénement(texte, p);
  if (positions.size() == 1 && positions.first() >= 1) RetirerÉvénement(texte, positions.first());
}

QList<QByteArray> CouperCelluleHistorique(const Imprimante &p, const QByteArray &texte, double largeur) {
  if (texte.size() < 5 || p.TextWidth(texte) <= largeur) return {texte};
  int coupe = 0;
  for (int i = 4; i < texte.size(); ++i)
    if (texte[i] == ' ' && p.TextWidth(texte.left(i)) <= largeur) coupe = i;
  if (coupe == 0) {
    // No blank to cut at: as many characters as fit, at least one.
    coupe = 1;
    while (coupe < texte.size() && p.TextWidth(texte.left(coupe + 1)) <= largeur) ++coupe;
  }
  return {Trim(texte.left(coupe)), Trim(texte.mid(coupe))};
}

namespace {

constexpr double GaucheDate = 850, LargeurDate = 960 * 1.45;
constexpr double GaucheTexte = GaucheDate + LargeurDate, LargeurTexte = 6100 * 1.45;
constexpr double FinTrait = 11180;  // (960 + 6100 + 650) x 1.45, rounded
constexpr double HautPage = 800, PasLigne = 520;

class ImpressionHistorique {
 public:
  ImpressionHistorique(Imprimante &p, const QByteArray &titre) : p(p), titre(titre), limite(p.Height() - 1800) {}

  void page() {
    p.CurrentY = HautPage;
    p.CurrentX = GaucheDate;
    p.FontSize = 11;
    p.FontBold = true;
    p.Print(titre);
    y = HautPage + 500;
    rangée("Date de l'\xe9v\xe9nement", "\xc9v\xe9nements", true);
  }

  void rangée(const QByteArray &date, const QByteArray &description, bool entête) {
    if (!entête && y >= limite) {
      numéro();
      p.NewPage();
      page();
    }
    p.FontSize = 10;
    p.FontBold = entête;
    cellule(date, GaucheDate, LargeurDate, entête);
    cellule(description, GaucheTexte, LargeurTexte, entête);
    p.Line(GaucheDate, y + 500, FinTrait, y + 500);
    y += PasLigne;
  }

  void numéro() {
    if (p.Page() < 2) return;
    p.FontSize = 10;
    p.FontBold = false;
    p.CurrentX = p.Width() / 2 - 200;
    p.CurrentY = limite + 500;
    p.Print(QByteArray::number(p.Page()));
  }

 private:
  void cellule(const QByteArray &texte, double gauche, double largeur, bool entête) {
    const QList<QByteArray> lignes = CouperCelluleHistorique(p, texte, largeur);
    for (int i = 0; i < lignes.size(); ++i) {
      double x = gauche;
      if (entête && i == 1) x += std::max(0.0, (largeur - p.TextWidth(lignes[i])) / 2);
      p.CurrentX = x;
      p.CurrentY = y + 260 * i;
      p.Print(lignes[i]);
    }
  }

  Imprimante &p;
  const QByteArray titre;
  const double limite;
  double y = HautPage;
};

}  // namespace

bool ImprimerHistorique(Imprimante &p, const QByteArray &titre, const QList<LigneImpriméeHistorique> &lignes) {
  p.setOrientation(vbPRORPortrait);
  if (!p.setFontName(QStringLiteral("Arial"))) p.setFontName(QStringLiteral("Times New Roman"));
  p.DrawWidth = 1;
  p.ForeColor = Qt::black;
  p.FontItalic = false;
  ImpressionHistorique impression(p, titre);
  impression.page();
  for (const LigneImpriméeHistorique &l : lignes) impression.rangée(l.date, l.description, false);
  impression.numéro();
  return p.EndDoc();
}
