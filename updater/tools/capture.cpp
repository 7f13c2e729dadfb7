// Renders the QLL-Maj window in the middle of an update into a PNG, for the
// documentation: qllmaj_capture <folder of QLL-Maj.lng and QLL-Maj.cfg> <image.png>
//
// The downloads are served from memory; the picture is taken while the last
// file of the update is coming in.

#include "updater/ui/fenetre.h"
#include "updater/core/fichiersdisque.h"
#include "updater/core/miseajour.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Shows nothing and answers yes to every question, so the update runs through without anyone at
// the screen.
class BoitesSilencieuses : public qllmaj::Boites
{
public:
    void information(const QString &) override {}
    void erreur(const QString &) override {}
    bool question(const QString &) override { return true; }
};

// Reports every program run as successful without starting anything.
class ProcessusInactifs : public qllmaj::Processus
{
public:
    bool execute(const QString &, const QStringList &, bool) override { return true; }
};

// Answers each request from memory by the end of its URL: a version line, a script of one folder
// and one download, and 100000 filler bytes for anything else.
class ServeurEnMemoire : public qllmaj::ClientHttp
{
public:
    // Stays null until the window is shown; until then no picture is taken.
    QWidget *fenetre = nullptr;
    QString image;
    // Becomes true only when the picture has been saved, and it decides the exit status.
    bool prise = false;

    qllmaj::ReponseHttp recupere(const QString &url, QIODevice &sortie, qint64,
                                 qllmaj::Progression *progression) override
    {
        QByteArray corps;
        if (url.endsWith(QLatin1String("infos.fws")))
            corps = "CMV 3.8;Nouveaux exercices de conjugaison.;https://maj.quill-classe.example/Script.fws\r\n";
        else if (url.endsWith(QLatin1String("Script.fws")))
            corps = "MKD \\Sons\r\nDWN https://maj.quill-classe.example/sons.zip;\\Sons\\sons.zip\r\n";
        else
            corps = QByteArray(100000, 'x');
        // The bar is left at 45 percent while the request is served: for the 100000 filler bytes,
        // 100000 * 45 / 100 = 45000.
        if (progression) {
            progression->definitMaximum(corps.size());
            progression->definitValeur(corps.size() * 45 / 100);
        }
        // Pending events are processed first so the log and the bar are repainted before the grab.
        if (url.endsWith(QLatin1String("sons.zip")) && fenetre) {
            QApplication::processEvents();
            prise = fenetre->grab().save(image);
        }
        sortie.write(corps);
        if (progression)
            progression->definitValeur(0);
        return {true, {}};
    }
};

// QFile::copy does not overwrite an existing file, so any old target is removed first.
bool copie(const QString &source, const QString &cible)
{
    QFile::remove(cible);
    return QFile::copy(source, cible);
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc != 3) {
        QTextStream(stderr) << "usage : qllmaj_capture <dossier des fichiers livrés> <image.png>\n";
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    // The temporary folder acts as the program folder, so the update writes only into copies that
    // go away with it.
    QTemporaryDir programme;
    // If any of the three files cannot be copied, the tool exits with 1.
    for (const char *nom : {"QLL-Maj.lng", "QLL-Maj.cfg", "Version.fws"})
        if (!copie(source + u'/' + QLatin1String(nom), programme.filePath(QLatin1String(nom))))
            return 1;

    qllmaj::FichiersDisque fichiers;
    ProcessusInactifs processus;
    ServeurEnMemoire serveur;
    BoitesSilencieuses boites;
    qllmaj::Fenetre fenetre;
    qllmaj::MiseAJour miseAJour(programme.path(), fichiers, processus, serveur, boites, fenetre, &fenetre);
    if (miseAJour.demarre() != qllmaj::MiseAJour::Demarrage::Pret)
        return 1;
    fenetre.attache(&miseAJour);
    fenetre.show();
    serveur.fenetre = &fenetre;
    serveur.image = QString::fromLocal8Bit(argv[2]);
    // The click runs the whole version check synchronously; once it returns, the downloads are
    // over and prise tells whether the picture was taken.
    fenetre.Command1Click();
    return serveur.prise ? 0 : 1;
}
