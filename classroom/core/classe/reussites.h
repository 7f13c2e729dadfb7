#pragma once

#include "base/blocdecles.h"
#include "classe/attente.h"
#include "classe/fichierseleve.h"
#include "classe/lignesreussites.h"
#include "classe/programme.h"
#include "plateforme/plateforme.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace quill {

struct EntreeReussite {
    QString Cle;         // lower-cased (A to Z) and trimmed
    QString Historique;  // counts separated by "-": "3-0-2"
    bool operator==(const EntreeReussite &) const = default;
};

// The message shown when a pupil's success table could not be written.
inline const QString kReussitesNonEnregistrees =
    QStringLiteral("Attention, le programme ne peut enregistrer tes résultats dans le fichier %1.\n"
                   "Préviens ton enseignant : le disque est peut-être plein ou protégé en écriture.");

// The current pupil's success table. It remembers whose table it is, so that
// writing it back always goes to the pupil it was read for. Lookups by key are
// hashed.
class TableReussites
{
public:
    explicit TableReussites(const Programme &programme = Programme::quillthink());

    // Reads the pupil's success file; an empty table for the visitor or when
    // the file is missing. The successes and failures not yet written stay:
    // replayed on the table read for the same pupil, handed to attente() for
    // another one.
    void ChargeReussites(const FichiersEleve &eleve);

    // Where what could not be written waits (attente.h); by default in memory
    // only. A table whose folder does not answer is kept there.
    void utiliseAttente(std::shared_ptr<ResultatsEnAttente> attente) { m_attente = std::move(attente); }
    ResultatsEnAttente &attente() const { return *m_attente; }

    // Merges events kept aside (attente.h) into a pupil's table under its lock,
    // with no message: `dejaFaite(table as read)` true means they are in it
    // already; `avantEcriture(table to write)` false leaves the file alone.
    enum class Fusion { Ecrite, DejaFaite, NonEcrite };
    static Fusion FusionneGardes(const FichiersEleve &eleve, const EvenementsReussite &evenements,
                                 const std::function<bool(const QByteArray &)> &dejaFaite,
                                 const std::function<bool(const QByteArray &)> &avantEcriture);

    // True when the item (a line of the exercise, or a sound file name) is
    // still to be worked on; false when it is eliminated.
    [[nodiscard]] bool ItemAReviser(const QString &item, int reponsesNecessaires) const;
    // The same for a line still in the text it was read from, its key made in
    // the caller's buffer `cle` (see CleDeRecherche).
    [[nodiscard]] bool ItemAReviser(QStringView item, int reponsesNecessaires, QString &cle) const;
    // The same test with a key already made by CleDeRecherche.
    [[nodiscard]] bool CleAReviser(const QString &cle, int reponsesNecessaires) const;

    // One more success at the first attempt for the item whose text (prompt,
    // line or typed text) is given.
    void AjouteReussite(const QString &texte);
    // A failure at a first attempt: "-0" once, only on an item already counted.
    void MarqueEchec(const QString &texte);

    // Writes the table back to the pupil's success file, in the program's form
    // (see Programme::reussitesAvecSauvegarde). The same pupil may be working
    // on another post: under a lock, the file is read again and this table's
    // successes and failures since it was read are applied to it, so that
    // neither post's entries are lost. The table then holds what was written.
    // False, after a message, when the file could not be written; the
    // successes are kept for the next attempt. When the pupil's folder does
    // not answer, they are kept on this computer (attente()), the pupil is
    // told once, and the answer is true.
    [[nodiscard]] bool EnregistreReussites(Messages &messages);

    const FichiersEleve &eleve() const { return m_eleve; }
    const QList<EntreeReussite> &entrees() const;
    // The first entry with this key, or null.
    const EntreeReussite *cherche(const QString &cle) const;
    void vide();

private:
    enum class Evenement { Reussite, Echec };
    EntreeReussite *premiere(const QString &cle);
    // The entries of a success file, from its bytes, and the index of the
    // first entry of each key.
    static void remplit(QByteArrayView octets, QList<EntreeReussite> &entrees, QHash<QString, qsizetype> &index);
    void remplitDepuis(QByteArrayView octets) { remplit(octets, m_entrees, m_index); }
    // The table as read, until its entries are needed: loading an exercise
    // only looks keys up, so the file is kept as it is with an index of the
    // first entry of each key and its last count, all in a few blocks. The
    // first call that needs the entries (entrees(), cherche(), a success or a
    // failure) makes them from the bytes.
    struct TableLue {
        QByteArray octets;
        BlocDeCles cles;      // each key once, numbered in the order of the file
        QList<int> comptes;   // for each key, the last count of its first entry
        static TableLue indexe(QByteArray octets);
        // The last count of the first entry with this key; nothing when there is none.
        std::optional<int> compte(const QString &cle) const;
    };
    void deplie() const;
    void applique(const QString &cle, Evenement evenement);
    [[nodiscard]] bool enregistreSousVerrou(Messages &messages,
                                            const std::function<bool(const QByteArray &)> &dejaFaite = {},
                                            const std::function<bool(const QByteArray &)> &avantEcriture = {});
    // Hands the events not yet written to attente(): true when they are kept
    // on this computer (the pupil is told).
    [[nodiscard]] bool garde(Messages *messages);
    EvenementsReussite evenementsGardes() const;

    const Programme *m_programme;
    FichiersEleve m_eleve;
    // Made from m_lue at the first call that needs them, const or not.
    mutable QList<EntreeReussite> m_entrees;
    mutable QHash<QString, qsizetype> m_index;  // key -> first entry with it
    mutable std::optional<TableLue> m_lue;
    // What happened since the table was read or written, in order: replayed
    // on the file as it is when the table is written back.
    QList<std::pair<QString, Evenement>> m_evenements;
    std::shared_ptr<ResultatsEnAttente> m_attente = std::make_shared<ResultatsEnAttente>();
    bool m_deja = false;
    bool m_enRejeu = false;  // a merge of what was kept aside: never kept aside again  // set by enregistreSousVerrou when dejaFaite said so
};

}  // namespace quill
