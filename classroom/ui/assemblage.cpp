#include "ui/assemblage.h"

#include "classe/demarrage.h"
#include "ui/differee.h"
#include "ui/fenetrebilans.h"
#include "ui/fenetrechoixdossier.h"
#include "ui/fenetrechoixnbitems.h"
#include "ui/fenetreclavier.h"
#include "ui/fenetremotdepasse.h"
#include "ui/fenetrenouveleleve.h"
#include "ui/fenetrequitter.h"
#include "ui/retoursqt.h"

#include <QComboBox>
#include <QEvent>
#include <QTimer>

#include <cstdlib>

namespace quill {
namespace {

// Ends the program once the first window the user acts in has been painted.
class FinALAccueil : public QObject
{
public:
    FinALAccueil(const EtatSession &etat, QWidget *principale, QWidget *accueil)
        : QObject(principale), m_etat(etat), m_principale(principale), m_accueil(accueil)
    {
        principale->installEventFilter(this);
        accueil->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override
    {
        if (evenement->type() != QEvent::Paint || m_fin)
            return false;
        // The exercise window counts once its first activation is over and
        // has opened no start window.
        const bool pret = objet == m_accueil
                          || (objet == m_principale && !m_etat.PremiereActivation && !m_accueil->isVisible());
        if (pret) {
            m_fin = true;
            // Once this painting is on screen. The run is left where it is:
            // returning from the event loop would go on with it.
            QTimer::singleShot(0, this, [] { std::_Exit(0); });
        }
        return false;
    }

private:
    const EtatSession &m_etat;
    QWidget *m_principale;
    QWidget *m_accueil;
    bool m_fin = false;
};

}  // namespace

// The windows in their order of creation; each is a child of the exercise
// window and, declared after it, is destroyed before it.
struct Assemblage::Fenetres {
    EtatSession etat;
    std::unique_ptr<FenetreExercice> form1;
    std::unique_ptr<TfMotDePasse> fMotDePasse;
    std::unique_ptr<TfNouvelEleve> fNouvelEleve;
    std::unique_ptr<OuvertureDifferee<FenetreBilans, TfBilans>> fBilans;
    std::unique_ptr<TForm2> form2;
    std::unique_ptr<DialogueDiffere> cpEcr;
    std::unique_ptr<TfChoixNbItems> fChoixNbItems;
    std::unique_ptr<TfQuitter> fQuitter;
    std::unique_ptr<RetoursQt> retours;
    std::unique_ptr<DialogueDiffere> formAide;
};

Assemblage::Assemblage(const DescriptionProgramme &description, const QString &dossierProgramme,
                       const QStringList &arguments, PlateformeExercice plateforme)
    : m(std::make_unique<Fenetres>())
{
    const Programme &programme = description.programme;
    EtatSession &etat = m->etat;

    // The exercise window's creation settles the configuration file.
    demarrage::CreeFenetre(etat, programme, dossierProgramme, arguments, plateforme.messages);
    m->form1 = description.fenetreExercice({etat, programme, dossierProgramme, plateforme});
    QWidget *principale = m->form1.get();

    // The pupils' dialogs come first: the start window asks them.
    m->fMotDePasse = std::make_unique<TfMotDePasse>(plateforme.messages, principale);
    m->fNouvelEleve = std::make_unique<TfNouvelEleve>(programme, plateforme.messages, principale);
    // The report window reads the start window's two lists; the start window
    // opens the report window.
    m->fBilans = std::make_unique<OuvertureDifferee<FenetreBilans, TfBilans>>(
        [this, &etat, &programme, dossierProgramme, principale] {
            return std::make_unique<TfBilans>(etat, programme, dossierProgramme,
                                              [this] {
                                                  return ChoixAccueil{m->form2->cChoixGroupe->currentText(),
                                                                      m->form2->cChoixUtilisateur->currentText()};
                                              },
                                              principale);
        });
    m->form2 = std::make_unique<TForm2>(etat, programme, m->form1->reussites(), dossierProgramme,
                                        ServicesChoixDossier{plateforme.messages, m->form1->sons(), plateforme.attente,
                                                             *m->fMotDePasse, *m->fNouvelEleve, *m->fBilans},
                                        principale);
    m->cpEcr = std::make_unique<DialogueDiffere>(
        [&programme, principale] { return std::make_unique<TCPEcr>(programme, principale); });
    m->fChoixNbItems = std::make_unique<TfChoixNbItems>(programme, principale);
    m->fQuitter = std::make_unique<TfQuitter>(principale);
    m->retours = std::make_unique<RetoursQt>(programme, principale);
    if (description.fenetreAide) {
        m->formAide = std::make_unique<DialogueDiffere>(
            [fabrique = description.fenetreAide, &etat, principale] { return fabrique(etat, principale); });
    }

    m->form1->assemble({*m->retours, *m->form2, *m->fBilans, *m->fChoixNbItems, *m->fQuitter, m->formAide.get(),
                        m->cpEcr.get()});
}

Assemblage::~Assemblage() = default;

EtatSession &Assemblage::etat() { return m->etat; }
FenetreExercice &Assemblage::fenetreExercice() { return *m->form1; }
TForm2 &Assemblage::accueil() { return *m->form2; }
TfBilans *Assemblage::bilans() const { return m->fBilans->existante(); }
QDialog *Assemblage::clavier() const { return m->cpEcr->existante(); }
QDialog *Assemblage::aide() const { return m->formAide ? m->formAide->existante() : nullptr; }

void Assemblage::quitteALAccueil() { new FinALAccueil(m->etat, m->form1.get(), m->form2.get()); }

}  // namespace quill
