// The update-script interpreter, as a server would drive it: the input is the
// update information file, and also the body of every other address it names
// (so CMV runs it again as its update script). The fakes of the file system,
// of HTTP and of programs abort at any path outside the program folder, and
// the files the program later runs or reads as settings must come out as they
// went in.

#include "commun.h"

#include "banc.h"
#include "updater/core/fichiersdisque.h"
#include "updater/core/interfaces.h"
#include "updater/core/miseajour.h"

#include "support/fixtures.h"

#include <QFileDevice>
#include <QIODevice>

using namespace qllmaj;

namespace {

// Holds the program folder resolved once, and ends the run when a path resolved the same way is
// neither that folder nor inside it.
class Confinement
{
public:
    explicit Confinement(const QString &programme) : m_racine(FichiersDisque().cheminResolu(programme)) {}
    // True, or the run stops.
    bool verifie(const QString &chemin, const char *operation) const
    {
        const QString resolu = FichiersDisque().cheminResolu(chemin);
        // The added "/" keeps a sibling such as "prog2" out: it starts with the root "…/prog" but
        // not with "…/prog/".
        if (resolu != m_racine && !resolu.startsWith(m_racine + u'/'))
            quill::fuzz::echec(operation);
        return true;
    }

private:
    QString m_racine;
};

// Each write, delete, mode change and read checks its path against the folder first, then does the
// real disk operation; verifie returns true or ends the run, so the && only sets the order.
class FichiersConfines : public FichiersDisque
{
public:
    explicit FichiersConfines(const Confinement &c) : m_c(c) {}
    bool creeDossier(const QString &c) override
    {
        return m_c.verifie(c, "MKD hors du dossier du programme") && FichiersDisque::creeDossier(c);
    }
    bool supprimeDossierVide(const QString &c) override
    {
        return m_c.verifie(c, "RMD hors du dossier du programme") && FichiersDisque::supprimeDossierVide(c);
    }
    bool supprimeFichier(const QString &c) override
    {
        return m_c.verifie(c, "DEL hors du dossier du programme") && FichiersDisque::supprimeFichier(c);
    }
    bool supprimeRepertoire(const QString &c) override
    {
        return m_c.verifie(c, "ERD hors du dossier du programme") && FichiersDisque::supprimeRepertoire(c);
    }
    bool rendExecutable(const QString &c) override
    {
        return m_c.verifie(c, "droit d'exécution hors du dossier du programme") && FichiersDisque::rendExecutable(c);
    }
    std::optional<QByteArray> lit(const QString &c) const override
    {
        m_c.verifie(c, "lecture hors du dossier du programme");
        // verifie never returns false, so its result is not needed before reading.
        return FichiersDisque::lit(c);
    }

private:
    const Confinement &m_c;
};

// No program is started: execute only checks that the program's path is inside the folder and
// reports success.
class ProcessusConfines : public Processus
{
public:
    explicit ProcessusConfines(const Confinement &c) : m_c(c) {}
    bool execute(const QString &programme, const QStringList &, bool) override
    {
        return m_c.verifie(programme, "EXE hors du dossier du programme");
    }

private:
    const Confinement &m_c;
};

// Every address answers with the input; what is written must be in the folder.
class ClientConfine : public ClientHttp
{
public:
    ClientConfine(const Confinement &c, QByteArray corps) : m_c(c), m_corps(std::move(corps)) {}
    // Every address answers with the same body, the fuzz input, whatever the URL asked.
    ReponseHttp recupere(const QString &, QIODevice &sortie, qint64 tailleMax, Progression *) override
    {
        // Only a download into a file has a name whose place can be checked; any other device ends
        // the run.
        const auto *fichier = qobject_cast<QFileDevice *>(&sortie);
        if (!fichier)
            quill::fuzz::echec("téléchargement ailleurs que dans un fichier");
        m_c.verifie(fichier->fileName(), "DWN hors du dossier du programme");
        // A body larger than tailleMax is refused before anything is written to the file.
        if (m_corps.size() > tailleMax)
            return {false, QStringLiteral("trop gros")};
        sortie.write(m_corps);
        return {true, {}};
    }

private:
    const Confinement &m_c;
    QByteArray m_corps;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    quill::test::Dossier dossier;
    // The returned path of prog is the folder every fake confines to.
    const QString programme = dossier.creeDossier(QStringLiteral("prog"));
    const QByteArray langue = qllmaj::test::langueDeTest();
    const QByteArray configuration = qllmaj::test::script({QStringLiteral("TIT Quill"), QStringLiteral("LOC \\Version.fws")});
    const QByteArray version = qllmaj::test::script({QStringLiteral("VER 3.7"), QStringLiteral("ADR http://s/infos.fws")});
    // The language, configuration and version files, written before the start; a downloaded script
    // must leave all three as they are.
    const QStringList proteges = {QStringLiteral("prog/QLL-Maj.lng"), QStringLiteral("prog/QLL-Maj.cfg"),
                                  QStringLiteral("prog/Version.fws")};
    dossier.ecrit(proteges[0], langue);
    dossier.ecrit(proteges[1], configuration);
    dossier.ecrit(proteges[2], version);

    Confinement confinement(programme);
    FichiersConfines fichiers(confinement);
    ProcessusConfines processus(confinement);
    ClientConfine client(confinement, quill::fuzz::octets(data, size));
    qllmaj::test::FakeBoites boites;
    qllmaj::test::FakeJournal journal;
    MiseAJour miseAJour(programme, fichiers, processus, client, boites, journal, nullptr, 1 << 16);
    // The start reads the files written above; any state but Pret means the run never reached the
    // script.
    if (miseAJour.demarre() != MiseAJour::Demarrage::Pret)
        quill::fuzz::echec("le programme n'a pas démarré");
    const Interprete &it = miseAJour.interprete();
    // FichierVersion is copied before the checks so it can be compared with what they leave.
    const QString fichierVersion = it.FichierVersion;
    miseAJour.verifieVersion();
    // A second check runs with whatever files and settings the first download left behind.
    miseAJour.verifieVersion();

    // ADR must still be the address the version file gave, and LOC the version file found at the
    // start.
    if (it.FichierVersion != fichierVersion || it.AdresseInfos != QLatin1String("http://s/infos.fws"))
        quill::fuzz::echec("un script téléchargé a changé LOC ou ADR");
    if (dossier.lit(proteges[0]) != langue || dossier.lit(proteges[1]) != configuration
        || dossier.lit(proteges[2]) != version)
        quill::fuzz::echec("un script téléchargé a changé un fichier que le programme lit ou exécute");
    // The key file must not appear in the program folder, written by any script.
    if (dossier.existe(QStringLiteral("prog/QLL-Maj.pub")))
        quill::fuzz::echec("un script téléchargé a écrit le fichier de la clé");
    return 0;
}
