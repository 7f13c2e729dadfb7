/*
 * Starts one of the suite's programs. It sets the environment and then makes the QApplication, the
 * application name, the French locale with Qt's translations and the pictures. It then builds the
 * platform services on the stack and passes them to an Assemblage, which makes the exercise window
 * that is shown before the event loop runs.
 */
#include "ui/lancement.h"

#include "classe/demarrage.h"
#include "ui/images.h"
#include "ui/modules.h"
#include "ui/plateformeqt.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace quill {

QString dossierProgramme()
{
    // An unset QUILL_DOSSIER_CLASSE comes back as an empty string.
    return demarrage::DossierProgramme(QCoreApplication::applicationDirPath(),
                                       qEnvironmentVariable("QUILL_DOSSIER_CLASSE"));
}

void prepareEnvironnement()
{
    // Qt's ffmpeg backend crashes on machines without a sound device; the
    // GStreamer one plays everywhere.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
}

void installeTraductions()
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // The translator is owned by the application object. It is deleted at once when the French Qt
    // catalogue is not found, which leaves Qt's own strings.
    auto *traduction = new QTranslator(QCoreApplication::instance());
    if (traduction->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(traduction);
    else
        delete traduction;
}

int lanceProgramme(int argc, char **argv, const DescriptionProgramme &description)
{
    // Runs before the QApplication is made, so the variable is already set when Qt starts up.
    prepareEnvironnement();
    QApplication app(argc, argv);
    QApplication::setApplicationName(description.programme.nom);
    installeTraductions();
    initialiseImages();

    // These services are declared before the assemblage, so as locals they are destroyed after it.
    MessagesQt messages;
    HorlogeQt horloge;
    HasardQt hasard;
    AttenteQt attente;
    BureauQt bureau;
    LangueModules langue;
    QStringList arguments = QApplication::arguments();
    // Drops the program's own path and keeps only the arguments it was given.
    arguments.removeFirst();
    Assemblage assemblage(description, dossierProgramme(), arguments, {messages, horloge, hasard, attente, bureau, &langue});
    messages.setParent(&assemblage.fenetreExercice());
    // A classroom folder apart from the executables: QLL-Maj is the one
    // installed beside them, never a file of that name in the classroom.
    const QString dossierExecutables = demarrage::DossierProgramme(QCoreApplication::applicationDirPath(), {});
    // With no override, DossierProgramme gives the executables' folder, so a difference means a
    // separate classroom folder is in use.
    if (dossierExecutables != dossierProgramme())
        assemblage.indiqueDossierMiseAJour(dossierExecutables);
    // Only the exact value "1" turns this on.
    if (qEnvironmentVariable("QUILL_QUITTE_A_L_ACCUEIL") == QLatin1String("1"))
        assemblage.quitteALAccueil();

    assemblage.fenetreExercice().show();
    return app.exec();
}

}  // namespace quill
