#include "ui/lancement.h"

#include "classe/demarrage.h"
#include "classe/session.h"
#include "ui/plateformeqt.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace quill {

QString dossierProgramme()
{
    QString d = QCoreApplication::applicationDirPath();
    if (!d.endsWith(u'/'))
        d += u'/';
    return d;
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
    auto *traduction = new QTranslator(QCoreApplication::instance());
    if (traduction->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(traduction);
    else
        delete traduction;
}

int lanceProgramme(int argc, char **argv, const Programme &programme)
{
    prepareEnvironnement();
    QApplication app(argc, argv);
    QApplication::setApplicationName(programme.nom);
    installeTraductions();

    EtatSession etat;
    MessagesQt messages;
    HasardQt hasard;
    const QString dossier = dossierProgramme();

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    demarrage::CreeFenetre(etat, programme, dossier, arguments, messages);

    QWidget fenetre;
    fenetre.setFixedSize(640, 400);
    auto *texte = new QLabel(&fenetre);
    auto *disposition = new QVBoxLayout(&fenetre);
    disposition->addWidget(texte);
    messages.setParent(&fenetre);
    fenetre.show();

    // The first activation: once every window exists, before the pupil acts.
    QTimer::singleShot(0, &fenetre, [&] {
        if (!demarrage::PremiereActivation(etat, programme, dossier, messages, hasard)) {
            fenetre.close();
            QCoreApplication::exit(0);
            return;
        }
        QApplication::setApplicationDisplayName(programme.titre);
        fenetre.setWindowTitle(programme.titre);
        texte->setText(QStringLiteral("Exercices : %1\nBilans : %2")
                           .arg(QDir::toNativeSeparators(etat.RepertoireExercices),
                                QDir::toNativeSeparators(etat.RepertoireBilans)));
        etat.PremiereActivation = false;
    });
    return app.exec();
}

}  // namespace quill
