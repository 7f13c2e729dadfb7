// The loader of Quillthink's exercise files, with a pupil's success table:
// the input is the exercise file, then after a NUL byte the success file.

#include "commun.h"

#include "classe/reussites.h"
#include "exercices/exercicequillthink.h"
#include "support/fakes.h"
#include "support/fixtures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto [exercice, reussites] = quill::fuzz::coupe(quill::fuzz::octets(data, size));
    quill::test::Dossier dossier;
    const QString fichier = dossier.ecrit(QStringLiteral("Groupe/Lecture-1.txt"), exercice);
    quill::FichiersEleve eleve{dossier.chemin(QStringLiteral("Groupe/")), QStringLiteral("Lea")};
    dossier.ecrit(QStringLiteral("Groupe/Lea_QTK_Reussites.txt"), reussites);

    quill::TableReussites table;
    quill::test::FakeMessages messages;
    const auto charge = quill::ChargeExercice(fichier, table, eleve, 3, messages);
    if (!charge)
        quill::fuzz::echec("un fichier d'exercice lisible n'a pas été chargé");
    if (charge->NbItemsChoisis != charge->ListeItems.size() || charge->ListeItems.size() > charge->NbItemsFichier)
        quill::fuzz::echec("les comptes d'items ne concordent pas");
    (void)quill::DocumentAide(fichier);
    return 0;
}
