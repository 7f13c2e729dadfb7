#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QTime>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// The lines of a pupil's mistakes file, <first name>_<abbr>_Erreurs.txt
// (fichierseleve.h), which the three programs add to at each validation of
// a named pupil, and which the pupil's report and the class overview read.
// The programs' result files never hold any of it. Windows-1252, CR LF, one line
// per fact, fields separated by tabs (a tab in a text becomes a blank):
//
//   09/03/2026 09:30:12 <TAB> exercise <TAB> item <TAB> attempt <TAB> kind <TAB> ...
//
// where the kind is one of:
//
//   a category ("accent", "mot manquant"...)   expected word, written word, and
//                                              the categories a missing library left
//                                              undecided for it ("homophone, accord")
//   "essai juste"                              words written
//   "essai faux"                               words written, words expected;
//                                              its mistakes follow on their own lines
//   "partie" (Quillcopy)                       seconds observing, times the model was
//                                              shown again, words of the part, seconds
//                                              writing: a part copied right
//   "écoutes" (Quillhear)                      listens, slow listens: an item done
//
// The item is what _Detail names it by (the prompt, the line of a copy, the
// sound's name); the attempt counts the validations of the item (of the
// part, in Quillcopy).
namespace quill::analyse {

// The kinds of mistakes, in the order the views list them.
enum class Categorie : quint8 {
    Accent,       // the same letters once accents are removed: "ecole" for "école"
    Majuscule,    // differs only by case
    Ponctuation,  // a punctuation mark, or its French spacing
    Homophone,    // another word that sounds the same: "son" for "sont", "verre" for "vert"
    Accord,       // the same word in another form: "petit" for "petits", "manger" for "mangé"
    MotManquant,  // an expected word left out
    MotEnTrop,    // a word added
    Orthographe,  // anything else: letters swapped, missing, doubled
};
inline constexpr int kNbCategories = 8;
inline constexpr std::array<Categorie, kNbCategories> kCategories = {
    Categorie::Accent,    Categorie::Majuscule,   Categorie::Ponctuation, Categorie::Homophone,
    Categorie::Accord,    Categorie::MotManquant, Categorie::MotEnTrop,   Categorie::Orthographe,
};

// The category's word in the mistakes file and the teacher's views
// ("accent", "mot manquant"...), and back.
QString nom(Categorie categorie);
std::optional<Categorie> categorieDeNom(QStringView nom);

// A set of categories.
class Categories
{
public:
    constexpr Categories() = default;
    constexpr void ajoute(Categorie c) { m_bits |= quint8(1u << quint8(c)); }
    constexpr bool contient(Categorie c) const { return m_bits & (1u << quint8(c)); }
    constexpr bool vide() const { return m_bits == 0; }
    constexpr Categories &operator|=(Categories autres)
    {
        m_bits |= autres.m_bits;
        return *this;
    }
    constexpr bool operator==(const Categories &) const = default;
    // Their words, in the order of kCategories, separated by ", "; and back
    // (unknown words are passed over).
    QString noms() const;
    static Categories deNoms(QStringView noms);

private:
    quint8 m_bits = 0;
};

}  // namespace quill::analyse

namespace quill::erreurs {

enum class Genre : quint8 { Faute, EssaiJuste, EssaiFaux, Partie, Ecoutes };

// One line of the file.
struct Ligne {
    // Kept apart: a local date-time costs a look at the time zone.
    QDate date;
    QTime heure;
    QString exercice;
    QString item;
    int essai = 0;
    Genre genre = Genre::Faute;
    // Faute
    analyse::Categorie categorie = analyse::Categorie::Orthographe;
    QString attendu;
    QString ecrit;
    analyse::Categories nonVerifiees;
    // EssaiJuste, EssaiFaux
    int motsEcrits = 0;
    int motsAttendus = 0;  // EssaiFaux
    // Partie
    int observation = 0;     // seconds
    int modeleRemontre = 0;  // times the model was shown again
    int mots = 0;            // words of the part
    int ecriture = 0;        // seconds
    // Ecoutes
    int ecoutes = 0;
    int lentes = 0;

    bool operator==(const Ligne &) const = default;
};

// The line as it is written, without its CR LF.
QString Ecrit(const Ligne &ligne);

// A line of the file's bytes (Windows-1252, without its line break; a CR at
// its end is dropped); nothing when it is not one.
std::optional<Ligne> Lit(QByteArrayView octets);

}  // namespace quill::erreurs
