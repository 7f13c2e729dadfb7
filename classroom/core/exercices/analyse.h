#pragma once

#include "classe/ligneserreurs.h"
#include "plateforme/langue.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>

// The mistakes of one wrong attempt, named by kind: the pupil's words are
// aligned with the expected words (so that a word left out or added does not
// shift the words after it), and each word that differs gets one category.
// A pure function of the texts and of the language services it is given.
namespace quill::analyse {

struct Faute {
    Categorie categorie;
    QString attendu;  // the expected word (empty for a word added)
    QString ecrit;    // the pupil's word (empty for a word left out)
    // The categories that a missing library left undecided for this word:
    // "homophone" for a word that may sound like the expected one, "accord"
    // when the form was told by its ending alone.
    Categories nonVerifiees;
    bool operator==(const Faute &) const = default;
};

// What the run forgives before it judges, the analyser forgives too: a
// mistake is only what the verdict saw.
struct Pardons {
    // Capitals A to Z folded (the run's capitals rule off).
    bool majuscules = true;
    // The texts adapted as Quillthink's and Quillcopy's verdicts adapt them
    // (straight apostrophes, "oe" as the answer writes it; false for
    // Quillhear, which compares what is typed).
    bool adapte = true;
    // ...and the blanks around punctuation normalised (the blanks rule off).
    bool espaces = true;
    // Quillthink's MOT mode: a single word of an answer is accepted too.
    bool modeMot = false;
};

struct Resultat {
    QList<Faute> fautes;        // in the order of the expected text
    QString reponse;            // the accepted answer the attempt was compared with
    int motsEcrits = 0;         // words of the attempt (punctuation not counted)
    int motsAttendus = 0;       // words of that answer
    // What the missing libraries left undecided in this analysis.
    Categories nonDecidees;
};

// Compares the attempt with the closest of the accepted answers.
Resultat Analyse(const QStringList &reponses, const QString &essai, const Pardons &pardons, const Langue &langue);

// The words of a text as the analyser counts them.
int CompteMots(const QString &texte);

// The pairs of grammatical homophones that primary school teaches (a / à,
// et / est, son / sont, ces / ses / c'est / s'est, on / ont, ou / où, ce / se,
// la / là / l'a, mes / mais, leur / leurs, peu / peut...): whether these two
// different words form one, compared in lower case with straight
// apostrophes.
[[nodiscard]] bool HomophonesGrammaticaux(const QString &a, const QString &b);
// The words that the list pairs with this one.
QStringList PartenairesGrammaticaux(const QString &mot);

// The language services with what they answered kept: a word is said or
// looked up once a process. Either service may be missing.
class LangueEnCache : public Prononciation, public Lexique
{
public:
    explicit LangueEnCache(const Langue &source = {}) : m_source(source) {}
    void change(const Langue &source);
    // Itself, for each service its source has.
    Langue langue();

    QString phonemes(const QString &mot) override;
    QStringList lemmes(const QString &mot) override;
    bool connu(const QString &mot) override;

private:
    Langue m_source;
    QHash<QString, QString> m_phonemes;
    QHash<QString, QStringList> m_lemmes;
    QHash<QString, bool> m_connus;
};

}  // namespace quill::analyse
