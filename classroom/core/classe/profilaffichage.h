#pragma once

#include <QString>
#include <QStringList>

// A pupil's display profile: how the exercise windows show text to this
// pupil (size, font, spacing, contrast). One file per pupil beside the
// pupil's other files, "<pupil>_Affichage.txt", shared by the three
// programs, written only by this module:
//
//     Taille = 150          percent of the usual text size, 100 to 200
//     Police = Andika       Configuree, Andika or OpenDyslexic
//     Espacement = Oui      extra space between letters and lines
//     Contraste = Oui       dark text on white, no picture behind text
//
// UTF-8, one "key = value" a line, CR LF. A missing file, a missing key or
// a value out of its range reads as the usual display.
namespace quill {

struct ProfilAffichage {
    enum class Police { Configuree, Andika, OpenDyslexic };
    static constexpr int kTailleMin = 100;
    static constexpr int kTailleMax = 200;

    int taille = kTailleMin;
    Police police = Police::Configuree;
    bool espacement = false;
    bool contraste = false;

    bool operator==(const ProfilAffichage &) const = default;
    [[nodiscard]] bool usuel() const { return *this == ProfilAffichage{}; }
    // The family a font choice names; empty for the configured font.
    static QString famille(Police police);
};

namespace profil {

inline const QString kSuffixe = QStringLiteral("_Affichage.txt");

// The pupil's profile file in the group folder (ending with a separator).
QString fichier(const QString &repertoireGroupe, const QString &utilisateur);

QStringList lignes(const ProfilAffichage &profil);
ProfilAffichage depuisLignes(const QStringList &lignes);

// The profile of the file; the usual display when it is missing or unreadable.
ProfilAffichage lit(const QString &fichier);
// Rewrites the file atomically (every write and the flush checked). False
// when it could not be written: the old file is left whole.
[[nodiscard]] bool ecrit(const QString &fichier, const ProfilAffichage &profil);

// The French message of a profile that could not be written.
QString messageEchec(const QString &fichier);

}  // namespace profil
}  // namespace quill
