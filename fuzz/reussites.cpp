// The success table: read, worked on, written back and read again.

#include "commun.h"

#include "base/cp1252.h"
#include "classe/reussites.h"
#include "support/fakes.h"
#include "support/fixtures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Before the first NUL, the success file as it lies on disk; after it, the items, one per
    // line.
    const auto [fichier, items] = quill::fuzz::coupe(quill::fuzz::octets(data, size));
    quill::test::Dossier dossier;
    const quill::Programme &programme = quill::Programme::quillthink();
    quill::FichiersEleve eleve{dossier.chemin(QStringLiteral("Groupe/")), QStringLiteral("Lea")};
    dossier.ecrit(QStringLiteral("Groupe/Lea_QTK_Reussites.txt"), fichier);

    // Both tables belong to Quillthink, so the reread one uses the same file name as the one that
    // wrote it.
    quill::TableReussites table(programme);
    table.ChargeReussites(eleve);
    for (const QByteArray &ligne : items.split('\n')) {
        // An item as an exercise line gives it: Windows-1252, no control characters.
        QString item = quill::cp1252::decode(ligne);
        // Every code unit below 32 goes, including the "\r" that splitting on "\n" leaves on
        // Windows line ends.
        item.removeIf([](QChar c) { return c.unicode() < 32; });
        (void)table.ItemAReviser(item, 2);
        table.AjouteReussite(item);
        table.MarqueEchec(item);
    }
    // Each entry's history is read once, with any history the loaded file or the loop gave it.
    for (const quill::EntreeReussite &entree : table.entrees())
        (void)quill::DernierCompte(entree.Historique);
    quill::test::FakeMessages messages;
    // Saving into the temporary folder must succeed; a false return is a finding.
    if (!table.EnregistreReussites(messages))
        quill::fuzz::echec("la table n'a pas été enregistrée");

    // A new table loads what was just saved, and must hold as many entries as the table that wrote
    // it.
    quill::TableReussites relue(programme);
    relue.ChargeReussites(eleve);
    if (relue.entrees().size() != table.entrees().size())
        quill::fuzz::echec("la table relue n'a pas autant d'entrées que la table écrite");
    return 0;
}
