// The configuration reader of the three programs: the first byte picks the
// program, the rest is its .ini file.

#include "commun.h"

#include "classe/configuration.h"
#include "support/fakes.h"
#include "support/fixtures.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // An empty input has no first byte to pick the program, so it is skipped.
    if (size == 0)
        return 0;
    const quill::Programme *programmes[] = {&quill::Programme::quillthink(), &quill::Programme::quillcopy(),
                                            &quill::Programme::quillhear()};
    // The first byte modulo 3 picks the program: 0 Quillthink, 1 Quillcopy, 2 Quillhear; a byte of
    // 4, for example, gives 4 % 3 = 1, Quillcopy.
    const quill::Programme &programme = *programmes[data[0] % 3];
    // The working directory is kept here and set back after the block, so a run that moves it does
    // not carry into the next input.
    const QString courant = QDir::currentPath();
    {
        quill::test::Dossier dossier;
        dossier.creeDossier(QStringLiteral("_Bilans"));
        quill::EtatSession etat;
        // The .ini file is every byte after the program byte; it is empty when only that byte
        // came.
        etat.FichierIni = dossier.ecrit(QStringLiteral("programme.ini"), quill::fuzz::octets(data + 1, size - 1));
        quill::test::FakeMessages messages;
        // The file was just written, so a false return is a finding.
        if (!quill::LitConfiguration(etat, programme, dossier.chemin(), messages))
            quill::fuzz::echec("un fichier de configuration présent a été dit absent");
        (void)quill::NomStyle(etat.FontDialog1);
    }
    QDir::setCurrent(courant);
    return 0;
}
