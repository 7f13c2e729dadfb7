#pragma once

#include "classe/ligneserreurs.h"
#include "classe/periodes.h"

#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

#include <array>

// What a pupil's mistakes file (classe/ligneserreurs.h) tells: the mistakes
// of the last exercise and of each period of the school year by kind, with
// the words written and expected, and the pupil's own words on them ("Mon
// bilan"). The class overview counts them per pupil the same way.
namespace quill {

// Mistakes counted over some validations.
struct CompteErreurs {
    std::array<int, analyse::kNbCategories> parCategorie{};
    int motsEcrits = 0;  // words written in every validation, right or wrong
    int validations = 0;
    // Quillcopy: the parts copied right, the seconds spent observing them,
    // the times the model was shown again, their words and the seconds spent
    // writing them.
    int parties = 0;
    qint64 observation = 0;
    int modeleRemontre = 0;
    int motsCopies = 0;
    qint64 ecriture = 0;
    // Quillhear: the items done, their listens and of them the slow ones.
    int itemsEcoutes = 0;
    int ecoutes = 0;
    int ecoutesLentes = 0;

    int nombre(analyse::Categorie c) const { return parCategorie.at(size_t(c)); }
    int total() const;
    // Mistakes of the kind per 100 words written; nothing without words.
    std::optional<double> pour100(analyse::Categorie c) const;
    // Words copied right per minute of writing; listens per item.
    std::optional<double> motsParMinute() const;
    std::optional<double> ecoutesParItem() const;
    void ajoute(const CompteErreurs &autre);
    void ajoute(const erreurs::Ligne &ligne);
};

struct ExempleErreur {
    analyse::Categorie categorie;
    QString attendu;
    QString ecrit;
    bool operator==(const ExempleErreur &) const = default;
};

struct ErreursEleve {
    // The last exercise run: its title, day and mistakes.
    QString dernierExercice;
    QDate dateDernier;
    CompteErreurs dernier;
    QList<ExempleErreur> exemplesDernier;
    // Each period's mistakes, by Periode::cle, and the examples of the
    // latest period.
    QMap<int, CompteErreurs> parPeriode;
    QList<ExempleErreur> exemplesDernierePeriode;
    int lignesIgnorees = 0;
};

// The mistakes file's bytes, read by the periods of `calendrier`; without
// `exemples`, the counts alone (the class overview).
ErreursEleve LitErreursEleve(QByteArrayView octets, const periodes::Calendrier &calendrier = {},
                             bool exemples = true);

// The pupil's words for a kind of mistake: "Tu as oublié des accents".
QString PhraseEleve(analyse::Categorie categorie);
// What "Mon bilan" shows of them on `aujourdhui`: the last exercise, then the
// current period, each kind with its count and a few of its words.
QString TexteMesErreurs(const ErreursEleve &erreurs, const QDate &aujourdhui,
                        const periodes::Calendrier &calendrier = {});

}  // namespace quill
