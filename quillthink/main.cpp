#include "fenetrechoixnbitems.h"
#include "fenetreexercice.h"
#include "fenetrequitter.h"
#include "images.h"
#include "lancement.h"
#include "plateformeqt.h"
#include "provisoire.h"
#include "demarrage.h"

#include <QApplication>

using namespace quill;

int main(int argc, char **argv)
{
    prepareEnvironnement();
    QApplication app(argc, argv);
    const Programme &programme = Programme::quillthink();
    QApplication::setApplicationName(programme.nom);
    initialiseImages();

    const QString dossier = dossierProgramme();
    EtatSession etat;
    MessagesQt messages;
    HorlogeQt horloge;
    HasardQt hasard;
    AttenteQt attente;
    BureauQt bureau;

    // The windows, in their order of creation; the exercise window is the
    // main window and settles the configuration file from the command line.
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    demarrage::CreeFenetre(etat, programme, dossier, arguments, messages);
    TForm1 form1(etat, programme, dossier, {messages, horloge, hasard, attente, bureau});
    messages.setParent(&form1);
    provisoire::ChoixParFichier form2(etat, &form1);
    TfChoixNbItems fChoixNbItems(programme, &form1);
    TfQuitter fQuitter(&form1);
    provisoire::RetoursBoites retours(&form1);
    provisoire::SansBilans fBilans;

    form1.assemble({retours, form2, fBilans, fChoixNbItems, fQuitter, nullptr, nullptr});
    form1.show();
    return app.exec();
}
