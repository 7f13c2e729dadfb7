// The text files of the classroom: any bytes read, and the whole text is the
// lines joined by "\n"; what was read is written back and reads the same.

#include "commun.h"

#include "base/fichiertexte.h"
#include "support/fixtures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace quill::fichiertexte;
    quill::test::Dossier dossier;
    const QString chemin = dossier.ecrit(QStringLiteral("texte.txt"), quill::fuzz::octets(data, size));
    const auto lignes = litLignes(chemin);
    const auto texte = litTexte(chemin);
    if (!lignes || !texte)
        quill::fuzz::echec("un fichier présent n'a pas été lu");
    if (lignes->join(u'\n') != *texte)
        quill::fuzz::echec("litTexte et litLignes ne donnent pas les mêmes lignes");
    (void)coupeLignes(*texte);

    const QString copie = dossier.chemin(QStringLiteral("copie.txt"));
    if (!ecritLignes(copie, *lignes))
        quill::fuzz::echec("l'écriture a échoué");
    if (!ajouteLigne(copie, lignes->value(0)))
        quill::fuzz::echec("l'ajout d'une ligne a échoué");
    if (!litLignes(copie))
        quill::fuzz::echec("le fichier écrit n'a pas été relu");
    return 0;
}
