#pragma once

#include "classe/fichierseleve.h"
#include "plateforme/plateforme.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include <utility>

// Results that could not reach the classroom folder, kept until they can.
namespace quill {

// The message shown once a run when results are kept on this computer.
inline const QString kResultatsGardes =
    QStringLiteral("Le dossier de la classe ne répond plus : tes résultats sont gardés sur cet ordinateur.\n"
                   "Ils seront envoyés dès que le dossier de la classe sera de nouveau accessible. "
                   "Tu peux continuer.");

// A success or a failure at a first attempt on an item's key, as a success
// table records them (reussites.h): true for a success.
using EvenementsReussite = QList<std::pair<QString, bool>>;

// What a run could not write, in the order it came:
//   - lines for a _Detail or _Exos file whose folder refused them (read-only,
//     full, closed) wait in memory and are written first at the next line for
//     that file or the next rejoue();
//   - lines and success-table events whose folder is gone or does not answer
//     (a share that dropped) wait on this computer, in the account's folder
//     given to the constructor, and survive the program: any program of the
//     suite sends them at start and on a timer (rejoue()).
//
// The folder holds one file a record, "<number>.json" (numbered in order,
// twelve digits), written atomically and checked: {"genre": "lignes",
// "fichier", "octets" (base64), "partie"} or {"genre": "reussites", "groupe",
// "eleve", "abreviation", "evenements": [[key, success]...], "partie"}; and
// "attente.lck", the lock that orders the programs of this account.
//
// Sent exactly once: before sending, rejoue() writes "<number>.encours"
// beside the first record of what it sends to one file (all its records for
// that file, in order, as one append or one merge): for lines, the file's
// size before the append; for a success table, a digest of the table it is
// about to write. A program killed in the middle finds it at the next replay
// and looks: the bytes found after that size (or the table equal to that
// digest) mean it was done, and the records are only removed; a half append
// left at the end of the file is cut before it is made again.
class ResultatsEnAttente
{
public:
    enum class Issue {
        Ecrit,     // written to the classroom folder
        Garde,     // kept on this computer, to be sent
        NonEcrit,  // refused by the folder: kept in memory only
    };

    // `dossier`: this account's folder for what waits (made when first
    // needed, for this account only); empty: nothing is kept beyond memory.
    explicit ResultatsEnAttente(QString dossier = {});

    const QString &dossier() const { return m_dossier; }

    // What the records made from now on belong to: one run of a pupil.
    void partieCourante(const QString &partie) { m_partie = partie; }

    // Appends bytes to an existing file of the classroom, after whatever
    // waits for it.
    Issue ajoute(const QString &fichier, const QByteArray &octets);
    // Keeps events of a pupil's success table that could not be merged: on
    // this computer when its folder does not answer, else in memory unless
    // `enMemoireSinon` is false (the caller keeps them).
    Issue gardeReussites(const FichiersEleve &eleve, const EvenementsReussite &evenements, bool enMemoireSinon = true);

    struct Bilan {
        int envoyes = 0;   // records sent (or found sent) and removed
        int restants = 0;  // records still waiting, on disk and in memory
    };
    // Sends what waits, in order, each file's records after the ones before
    // them; what cannot be sent yet stays. Another program of this account
    // replaying at the same moment makes this one wait for the next time.
    Bilan rejoue();

    // Whether anything waits, on this computer or in memory.
    [[nodiscard]] bool vide() const;
    // The number of runs whose results wait on this computer.
    [[nodiscard]] int partiesEnAttente() const;

    // Shows kResultatsGardes unless it was shown since rearme().
    void annonce(Messages &messages);
    void rearme() { m_annonce = false; }

private:
    struct EnMemoire {
        QString fichier;  // lines; empty for a success table
        QByteArray octets;
        FichiersEleve eleve;
        EvenementsReussite evenements;
    };
    [[nodiscard]] bool surDisque(const QByteArray &record);
    [[nodiscard]] bool attendSurDisque(const QString &fichier) const;
    void videMemoire(const QString &fichier);

    QString m_dossier;
    QString m_partie;
    QList<EnMemoire> m_memoire;
    bool m_annonce = false;
};

}  // namespace quill
