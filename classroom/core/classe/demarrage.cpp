/*
 * Prepares an exercise program's session before its first run. DossierProgramme fixes the folder
 * that the other paths are built on. CreeFenetre chooses the configuration file and resets the
 * session's start values. PremiereActivation then reads that file and probes whether the folder
 * can be written, by creating and deleting a test file named from a random draw. The probe leaves
 * EcritureAutorisee set, and later checks such as pupil registration rely on it.
 */
#include "classe/demarrage.h"

#include "base/resolveurnoms.h"
#include "base/sanslien.h"
#include "classe/configuration.h"
#include "classe/fichiers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quill::demarrage {

QString DossierProgramme(const QString &dossierExecutable, const QString &dossierClasse)
{
    // A relative classroom folder is taken from the current folder.
    const QString classe = dossierClasse.trimmed();
    // A blank classroom folder falls back to the executable's folder. absolutePath resolves a
    // relative name against the current folder, and cleanPath removes its "." and ".." parts.
    QString d = QDir::cleanPath(QDir(classe.isEmpty() ? dossierExecutable : classe).absolutePath());
    // The trailing '/' lets callers append a file name directly, as CreeFenetre and
    // FichierTestEcriture do.
    if (!d.endsWith(u'/'))
        d += u'/';
    return d;
}

void CreeFenetre(EtatSession &etat, const Programme &programme, const QString &dossierProgramme,
                 const QStringList &arguments, Messages &messages)
{
    // The program's own file is the default. Only the first argument is looked at: when it
    // resolves, its absolute path replaces the default; when it does not, a warning is shown and
    // the default stays.
    etat.FichierIni = dossierProgramme + programme.fichierIni();
    if (!arguments.isEmpty()) {
        const QString argument = arguments.first();
        const QString trouve = ResolveurNoms::fichierExistant(argument);
        if (!trouve.isEmpty())
            etat.FichierIni = QFileInfo(trouve).absoluteFilePath();
        else
            messages.affiche(Messages::Icone::Avertissement, QString(),
                             QStringLiteral("Le fichier INI passé en paramètre (") + argument
                                 + QStringLiteral(") est introuvable"));
    }
    etat.MotDePasseEnseignant.clear();
    etat.RepertoireBilans.clear();
    etat.PremiereActivation = true;
    etat.MotsDePasseEleves = true;
    etat.ImpressionBilan = true;
    etat.AjoutNouvelEleve = true;
    // Only the fields of the program's key set are reset: the sound fields for Quillhear, and the
    // text-recording flag for the other programs.
    if (programme.cles == JeuDeCles::Quillhear) {
        etat.CheminLogSon.clear();
        etat.EnregistrementSon = false;
    } else {
        etat.EnregistrementTexte = false;
    }
}

QString FichierTestEcriture(const QString &dossierProgramme, int n)
{
    // For example, the draw 42 in "/classe/" gives "/classe/Bilan_42.txt".
    return dossierProgramme + QStringLiteral("Bilan_") + QString::number(n) + QStringLiteral(".txt");
}

bool PremiereActivation(EtatSession &etat, const Programme &programme, const QString &dossierProgramme,
                        Messages &messages, Hasard &hasard)
{
    etat.EcritureAutorisee = true;
    if (!LitConfiguration(etat, programme, dossierProgramme, messages))
        return false;
    // A zero or negative count read from the configuration becomes 999.
    if (etat.ReponsesNecessaires <= 0)
        etat.ReponsesNecessaires = 999;

    // One draw below 10,000,000 names the test file for both attempts.
    const int n = hasard.tire(10'000'000);
    const auto essaie = [&](const QString &dossier) {
        etat.EcritureAutorisee = true;
        const QString test = FichierTestEcriture(dossier, n);
        // A file that is already there counts as written. A failed creation clears the flag.
        if (!ResolveurNoms::fichierExiste(test) && !CreeFichierVide(test))
            etat.EcritureAutorisee = false;
        // The test file is removed after a successful write. When the write failed, it is removed
        // only if the program asks for that always, which covers a file that was already present.
        if (ResolveurNoms::fichierExiste(test) && (etat.EcritureAutorisee || programme.effaceTestEcritureToujours))
            (void)sanslien::supprime(ResolveurNoms::fichierExistant(test));
    };
    essaie(dossierProgramme);
    // A classroom prepared for two roles lets pupils write only where results
    // go: registration is allowed when that folder, beside the program
    // folder, can be written.
    if (!etat.EcritureAutorisee && !etat.RepertoireBilans.isEmpty())
        essaie(etat.RepertoireBilans);
    return true;
}

}  // namespace quill::demarrage
