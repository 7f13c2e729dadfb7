/*
 * Implements the bench's fakes and helpers. The fake boxes record every box and answer questions
 * from a queue, and the fake client serves bodies from an in-memory map keyed by URL. The bench
 * lays out a scratch program folder holding a language file and, unless told otherwise, a
 * configuration. The program under test is built on the first call to miseAJour, so a test writes
 * its files before that call. construit builds a second program over the same folder, boxes, log
 * and progression. lance decodes the lines script produces as CP1252 and hands them to that
 * program's interpreter.
 */
#include "banc.h"

#include "base/cp1252.h"

#include <QDir>
#include <QIODevice>

namespace qllmaj::test {

bool FakeBoites::question(const QString &texte)
{
    // Every question is recorded before its answer is chosen, so the box list shows it whatever
    // the answer.
    boites.append({Boite::Question, texte});
    // An empty queue answers Yes, so tests that ignore questions accept every one.
    if (reponses.empty())
        return true;
    // Answers are used in order, one per question: with reponses {false, true}, the first question
    // gets false and the second gets true.
    const bool reponse = reponses.front();
    reponses.pop_front();
    return reponse;
}

QStringList FakeBoites::erreurs() const
{
    QStringList textes;
    // Keeps the order the boxes were shown in and drops information boxes and questions.
    for (const Boite &b : boites)
        if (b.genre == Boite::Erreur)
            textes << b.texte;
    return textes;
}

QStringList FakeBoites::informations() const
{
    QStringList textes;
    for (const Boite &b : boites)
        if (b.genre == Boite::Information)
            textes << b.texte;
    return textes;
}

ReponseHttp FakeClient::recupere(const QString &url, QIODevice &sortie, qint64 tailleMax,
                                 Progression *progression)
{
    // The URL is recorded before the lookup, so demandes also lists failed requests; an empty list
    // proves no download was attempted.
    demandes << url;
    // pendant runs before the body is written, which lets a test act while a download is in
    // progress.
    if (pendant)
        pendant(url);
    const auto trouve = corps.constFind(url);
    // An unknown URL fails with the message 404 and writes nothing to sortie.
    if (trouve == corps.constEnd())
        return {false, QStringLiteral("404")};
    // A body larger than tailleMax is refused whole; a body of exactly tailleMax passes.
    if (trouve->size() > tailleMax)
        return {false, QStringLiteral("trop gros")};
    // The body size is reported as the maximum, then 0 as the value after the write;
    // FakeProgression keeps both calls.
    if (progression)
        progression->definitMaximum(trouve->size());
    sortie.write(*trouve);
    if (progression)
        progression->definitValeur(0);
    return {true, {}};
}

QByteArray langueDeTest()
{
    // Each of these keys maps to its own name, so a box shows the key itself, e.g.
    // ForbiddenPathError=ForbiddenPathError.
    const QStringList simples = {
        QStringLiteral("ButtonUpdate"), QStringLiteral("ButtonClose"), QStringLiteral("ProgressionBar"),
        QStringLiteral("SystemMenu.HelpAbout"), QStringLiteral("HelpAbout.Title"),
        QStringLiteral("UpdateInformationsFileResearchMessage"),
        QStringLiteral("UpdateInformationsFileFoundAndDownloadedMessage"),
        QStringLiteral("UpdateInformationsFileScanMessage"), QStringLiteral("NoUpdateAvailableMessage"),
        QStringLiteral("UpdateInformationsFileEndScanMessage"), QStringLiteral("UpdateFailedErrorMessage"),
        QStringLiteral("InstallUpdate"), QStringLiteral("UpdateCanceledByUser"),
        QStringLiteral("UpdateFinished"), QStringLiteral("DownloadUpdateScriptError"),
        QStringLiteral("InvalidVersionNumberError"), QStringLiteral("LaunchError"),
        QStringLiteral("EraseDirectoryError"), QStringLiteral("DownloadError"),
        QStringLiteral("UnknownCommand"), QStringLiteral("CreateDirectory"),
        QStringLiteral("DirectoryCreated"), QStringLiteral("DeleteMessage"),
        QStringLiteral("EndDeleteMessage"), QStringLiteral("EndDownloadMessage"),
        QStringLiteral("ForbiddenPathError"), QStringLiteral("SignatureError"),
        QStringLiteral("UnverifiedUpdateMessage"), QStringLiteral("ProtectedFileError"),
        QStringLiteral("ForbiddenCommandError"), QStringLiteral("NestingError"),
    };
    QStringList lignes = {QStringLiteral("[Fetchwell]")};
    for (const QString &cle : simples)
        lignes << cle + u'=' + cle;
    // These keys keep their placeholders so tests can see the substitution: GenericErrorDialog
    // gives Erreur, CR LF, the error text, CR LF and %CML%, which the tests expect to become the
    // failing line.
    lignes << QStringLiteral("WindowsCaption=Caption %TITLE%")
           << QStringLiteral("WelcomeMessage=Welcome%CRLF%%TITLE%")
           << QStringLiteral("ConfigurationFileError=ConfigurationFileError%CRLF%!")
           << QStringLiteral("VersionFileError=VersionFileError%CRLF%!")
           << QStringLiteral("UdpateInformationsFileErrorMessage=UdpateInformationsFileErrorMessage%CRLF%!")
           << QStringLiteral("UpdateFound=UpdateFound %TITLE%")
           << QStringLiteral("UpdateFoundDescriptionDialog=Found %TITLE%%CRLF%%DESCRIPTION%")
           << QStringLiteral("Updating=Updating%CRLF%!")
           << QStringLiteral("GenericErrorDialog=Erreur%CRLF%%ERROR%%CRLF%%CML%")
           << QStringLiteral("InvalidVersionNumberInVersionFileError=InvalidVersionNumberInVersionFileError%CRLF%!")
           << QStringLiteral("DownloadMessage=DownloadMessage%CRLF%!");
    return script(lignes);
}

QByteArray script(const QStringList &lignes)
{
    QByteArray octets;
    // Every line, the last one included, ends with CR LF; an empty list gives an empty array;
    // characters outside Latin-1 become '?' under toLatin1.
    for (const QString &ligne : lignes)
        octets += ligne.toLatin1() + "\r\n";
    return octets;
}

Banc::Banc(bool avecConfiguration)
{
    // The two folders sit side by side, so dehors is reached from the program folder as ..\dehors.
    m_dossier.creeDossier(QStringLiteral("prog"));
    m_dossier.creeDossier(QStringLiteral("dehors"));
    ecrit(QStringLiteral("QLL-Maj.lng"), langueDeTest());
    // The default configuration names the title Quill and puts the version file at Version.fws in
    // the program folder; Banc(false) leaves it out so a test can write its own.
    if (avecConfiguration)
        ecrit(QStringLiteral("QLL-Maj.cfg"),
              script({QStringLiteral("TIT Quill"), QStringLiteral("LOC \\Version.fws")}));
}

QString Banc::programme() const
{
    return m_dossier.chemin(QStringLiteral("prog"));
}

QString Banc::chemin(const QString &relatif) const
{
    return m_dossier.chemin(QStringLiteral("prog/") + relatif);
}

QString Banc::ecrit(const QString &relatif, const QByteArray &octets) const
{
    return m_dossier.ecrit(QStringLiteral("prog/") + relatif, octets);
}

QString Banc::dehors(const QString &relatif) const
{
    return m_dossier.chemin(QStringLiteral("dehors/") + relatif);
}

MiseAJour &Banc::miseAJour()
{
    // The program is built on the first call only, so later calls, interprete and lance all share
    // one program and its state.
    if (!m_miseAJour)
        m_miseAJour = std::make_unique<MiseAJour>(programme(), fichiers, processus, client, boites,
                                                  journal, &progression);
    return *m_miseAJour;
}

std::unique_ptr<MiseAJour> Banc::construit(ClientHttp &client, Processus &processus)
{
    // Unlike miseAJour, each call makes a new program owned by the caller; it shares the bench's
    // files, boxes, log and progression but not m_miseAJour.
    return std::make_unique<MiseAJour>(programme(), fichiers, processus, client, boites, journal, &progression);
}

void Banc::lance(const QStringList &lignes, Origine origine)
{
    // Goes through interprete, which builds the program if no call has built it yet.
    Interprete &it = interprete();
    // The lines are encoded by script and then decoded as CP1252, so the interpreter gets the text
    // it would read from a script file.
    it.Text1 = quill::cp1252::decode(script(lignes));
    it.InterpreteScript(origine);
}

}  // namespace qllmaj::test
