#include "classe/demarrage.h"
#include "quillthink/fenetreaide.h"
#include "quillthink/fenetreexercice.h"
#include "ui/fenetrebilans.h"
#include "ui/fenetrechoixdossier.h"
#include "ui/fenetrechoixnbitems.h"
#include "ui/fenetreclavier.h"
#include "ui/fenetremessageperso.h"
#include "ui/fenetremotdepasse.h"
#include "ui/fenetremsgouinonperso.h"
#include "ui/fenetrenouveleleve.h"
#include "ui/fenetrequitter.h"
#include "ui/images.h"
#include "ui/lancement.h"
#include "ui/plateformeqt.h"
#include "ui/retoursqt.h"

#include <QApplication>
#include <QComboBox>

using namespace quill;

int main(int argc, char **argv)
{
    prepareEnvironnement();
    QApplication app(argc, argv);
    const Programme &programme = Programme::quillthink();
    QApplication::setApplicationName(programme.nom);
    installeTraductions();
    initialiseImages();

    const QString dossier = dossierProgramme();
    EtatSession etat;
    MessagesQt messages;
    HorlogeQt horloge;
    HasardQt hasard;
    AttenteQt attente;
    BureauQt bureau;

    // Every window is created at start, in this order, and stays hidden until
    // it is needed; the exercise window is the main window. Its creation
    // settles the configuration file from the command line.
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    demarrage::CreeFenetre(etat, programme, dossier, arguments, messages);
    TForm1 form1(etat, programme, dossier, {messages, horloge, hasard, attente, bureau});
    messages.setParent(&form1);
    TfMotDePasse fMotDePasse(messages, &form1);
    TfNouvelEleve fNouvelEleve(programme, messages, &form1);
    // The report window reads the start window's two lists; the start window
    // opens the report window: each is given the other.
    TForm2 *accueil = nullptr;
    TfBilans fBilans(etat, programme, dossier,
                     [&accueil] {
                         return accueil ? ChoixAccueil{accueil->cChoixGroupe->currentText(),
                                                       accueil->cChoixUtilisateur->currentText()}
                                        : ChoixAccueil{};
                     },
                     &form1);
    TForm2 form2(etat, programme, form1.reussites(), dossier,
                 ServicesChoixDossier{messages, form1.son, attente, fMotDePasse, fNouvelEleve, fBilans}, &form1);
    accueil = &form2;
    TCPEcr cpEcr(programme, &form1);
    TfChoixNbItems fChoixNbItems(programme, &form1);
    TfQuitter fQuitter(&form1);
    RetoursQt retours(programme, &form1);
    TformAide formAide(etat, &form1);

    form1.assemble({retours, form2, fBilans, fChoixNbItems, fQuitter, &formAide, &cpEcr});
    form1.show();
    return app.exec();
}
