// QLL-Maj: checks whether a newer version of the installed product exists and
// carries out its update script.

#include "updater/ui/boitesqt.h"
#include "updater/core/clienthttpqt.h"
#include "updater/ui/fenetre.h"
#include "updater/core/fichiersdisque.h"
#include "updater/core/miseajour.h"
#include "updater/core/processusqt.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

// Control passes to MiseAJour::demarre before any window is shown, and the window opens only when
// that start succeeds.
int main(int argc, char *argv[])
{
    // The application object has to exist before the translator, the message boxes and the widgets
    // below are created.
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QLL-Maj"));
    QApplication::setApplicationDisplayName(QStringLiteral("Fetchwell"));
    // The Yes and No of Qt's message boxes in French.
    QTranslator traduction;
    // The French catalogue is installed only when it loads from Qt's translations directory;
    // otherwise the boxes keep Qt's default button texts.
    if (traduction.load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&traduction);

    // These objects are passed to MiseAJour by reference and live on main's stack, so they outlive
    // it: locals are destroyed in reverse order.
    qllmaj::FichiersDisque fichiers;
    qllmaj::ProcessusQt processus;
    qllmaj::ClientHttpQt client;
    qllmaj::BoitesQt boites;
    qllmaj::Fenetre fenetre;
    qllmaj::MiseAJour miseAJour(QCoreApplication::applicationDirPath(), fichiers, processus, client,
                                boites, fenetre, &fenetre);

    // A failed start shows its error while boites still has no parent, so the box takes the
    // fallback title.
    switch (miseAJour.demarre()) {
    case qllmaj::MiseAJour::Demarrage::LangueManquante:
        boites.erreur(qllmaj::MiseAJour::messageLangueManquante());
        return 1;
    case qllmaj::MiseAJour::Demarrage::ConfigurationManquante:
        boites.erreur(miseAJour.messageConfigurationManquante());
        return 1;
    case qllmaj::MiseAJour::Demarrage::Pret:
        break;
    }

    // attache reads the texts that demarre loaded, so it must come after the Pret case; giving
    // boites its parent afterwards puts every later box over the window.
    fenetre.attache(&miseAJour);
    boites.definitParent(&fenetre);
    fenetre.show();
    return application.exec();
}
