#pragma once

// What the tests of the exercise loaders share: a scratch folder, the
// messages, a success table and a pupil of one program.

#include "classe/reussites.h"
#include "exercices/exercice.h"
#include "support/fakes.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

namespace quill::test {

struct BancChargement {
    Dossier dossier;
    FakeMessages messages;
    TableReussites table;
    FichiersEleve eleve;  // the visitor until a name is given

    explicit BancChargement(const Programme &programme = Programme::quillthink())
        : table(programme), eleve{dossier.chemin(), QString(), programme.abreviation}
    {
    }
};

// The texts of a freshly loaded list, whose entries are all still to do.
inline QStringList textes(const QList<ElementListe> &liste)
{
    QStringList r;
    for (const ElementListe &e : liste) {
        EXPECT_EQ(e.Etat, EtatItem::N);
        r << e.Texte;
    }
    return r;
}

}  // namespace quill::test
