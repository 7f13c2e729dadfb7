#include "ui/assemblage.h"

#include "classe/attente.h"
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
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

#include <cstdlib>

namespace quill {
namespace {

// The pupils' dialogs and the item-count dialog, created at their first use.
class MotDePasseDiffere final : public eleves::SaisieMotDePasse, public Differee<TfMotDePasse>
{
public:
    using Differee::Differee;
    QString demande(const QString &titre) override { return fenetre().demande(titre); }
};

class NouvelEleveDiffere final : public DemandeNouvelEleve, public Differee<TfNouvelEleve>
{
public:
    using Differee::Differee;
    QString demande(const QStringList &listeEleves) override { return fenetre().demande(listeEleves); }
};

class ChoixNbItemsDiffere final : public ChoixNbItems, public Differee<TfChoixNbItems>
{
public:
    using Differee::Differee;
    int Ouvre(const PresentationChoixNbItems &presentation, int nbItemsChoisis) override
    {
        return fenetre().Ouvre(presentation, nbItemsChoisis);
    }
};

}  // namespace

// Ends the program once the first window the user acts in has been painted.
class Assemblage::FinALAccueil : public QObject
{
public:
    FinALAccueil(const EtatSession &etat, QWidget *principale) : QObject(principale), m_etat(etat), m_principale(principale)
    {
        principale->installEventFilter(this);
    }
    void surveilleAccueil(QWidget *accueil)
    {
        m_accueil = accueil;
        accueil->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override
    {
        if (evenement->type() != QEvent::Paint || m_fin)
            return false;
        // The exercise window counts once its first activation is over and
        // has opened no start window.
        const bool pret = (m_accueil && objet == m_accueil)
                          || (objet == m_principale && !m_etat.PremiereActivation
                              && !(m_accueil && m_accueil->isVisible()));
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
    QPointer<QWidget> m_accueil;
    bool m_fin = false;
};

// The windows in their order of creation; each is a child of the exercise
// window and, declared after it, is destroyed before it.
struct Assemblage::Fenetres {
    EtatSession etat;
    // What could not reach the classroom folder (attente.h), shared by the
    // success table, the runs and the report window.
    std::shared_ptr<ResultatsEnAttente> attente;
    std::unique_ptr<FenetreExercice> form1;
    FinALAccueil *finALAccueil = nullptr;  // a child of form1
    QString dossierMiseAJour;              // empty: the program folder
    std::unique_ptr<MotDePasseDiffere> fMotDePasse;
    std::unique_ptr<NouvelEleveDiffere> fNouvelEleve;
    std::unique_ptr<OuvertureDifferee<FenetreBilans, TfBilans>> fBilans;
    std::unique_ptr<OuvertureDifferee<ChoixExercice, TForm2>> form2;
    std::unique_ptr<DialogueDiffere> cpEcr;
    std::unique_ptr<ChoixNbItemsDiffere> fChoixNbItems;
    std::unique_ptr<OuvertureDifferee<Quitter, TfQuitter>> fQuitter;
    std::unique_ptr<RetoursQt> retours;
    std::unique_ptr<DialogueDiffere> formAide;
};

Assemblage::Assemblage(const DescriptionProgramme &description, const QString &dossierProgramme,
                       const QStringList &arguments, PlateformeExercice plateforme)
    : m(std::make_unique<Fenetres>())
{
    const Programme &programme = description.programme;
    EtatSession &etat = m->etat;
    Messages &messages = plateforme.messages;

    // The exercise window's creation settles the configuration file.
    demarrage::CreeFenetre(etat, programme, dossierProgramme, arguments, messages);
    m->form1 = description.fenetreExercice({etat, programme, dossierProgramme, plateforme});
    QWidget *principale = m->form1.get();

    // Results kept while the classroom folder did not answer wait in this
    // account's data folder, the same for the three programs; they are sent
    // once the event loop runs, and every 30 s while something waits.
    m->attente = std::make_shared<ResultatsEnAttente>(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/quill/attente"));
    m->form1->reussites().utiliseAttente(m->attente);
    const auto envoie = [attente = m->attente] {
        if (!attente->vide())
            attente->rejoue();
    };
    auto *envoi = new QTimer(principale);
    envoi->setObjectName(QStringLiteral("envoiResultats"));
    envoi->setInterval(30'000);
    QObject::connect(envoi, &QTimer::timeout, principale, envoie);
    envoi->start();
    QTimer::singleShot(0, principale, envoie);

    m->fMotDePasse = std::make_unique<MotDePasseDiffere>(
        [&messages, principale] { return std::make_unique<TfMotDePasse>(messages, principale); });
    m->fNouvelEleve = std::make_unique<NouvelEleveDiffere>(
        [&programme, &messages, principale] { return std::make_unique<TfNouvelEleve>(programme, messages, principale); });
    // The report window reads the start window's two lists; the start window
    // opens the report window.
    m->fBilans = std::make_unique<OuvertureDifferee<FenetreBilans, TfBilans>>(
        [this, &etat, &programme, dossierProgramme, principale] {
            auto bilans = std::make_unique<TfBilans>(etat, programme, dossierProgramme,
                                                     [this] {
                                                         const TForm2 *accueil = m->form2->existante();
                                                         return accueil
                                                                    ? ChoixAccueil{accueil->cChoixGroupe->currentText(),
                                                                                   accueil->cChoixUtilisateur->currentText()}
                                                                    : ChoixAccueil{};
                                                     },
                                                     principale);
            if (!m->dossierMiseAJour.isEmpty())
                bilans->modele().indiqueDossierMiseAJour(m->dossierMiseAJour);
            bilans->modele().indiqueAttente([attente = m->attente] { return attente->partiesEnAttente(); });
            return bilans;
        });
    m->form2 = std::make_unique<OuvertureDifferee<ChoixExercice, TForm2>>(
        [this, &etat, &programme, dossierProgramme, plateforme, principale] {
            auto accueil = std::make_unique<TForm2>(
                etat, programme, m->form1->reussites(), dossierProgramme,
                ServicesChoixDossier{plateforme.messages, m->form1->sons(), plateforme.attente, *m->fMotDePasse,
                                     *m->fNouvelEleve, *m->fBilans},
                principale);
            if (m->finALAccueil)
                m->finALAccueil->surveilleAccueil(accueil.get());
            return accueil;
        });
    m->cpEcr = std::make_unique<DialogueDiffere>(
        [&programme, principale] { return std::make_unique<TCPEcr>(programme, principale); });
    m->fChoixNbItems = std::make_unique<ChoixNbItemsDiffere>(
        [&programme, principale] { return std::make_unique<TfChoixNbItems>(programme, principale); });
    m->fQuitter = std::make_unique<OuvertureDifferee<Quitter, TfQuitter>>(
        [principale] { return std::make_unique<TfQuitter>(principale); });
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
TForm2 *Assemblage::accueil() const { return m->form2->existante(); }
TfBilans *Assemblage::bilans() const { return m->fBilans->existante(); }
QDialog *Assemblage::clavier() const { return m->cpEcr->existante(); }
QDialog *Assemblage::aide() const { return m->formAide ? m->formAide->existante() : nullptr; }

void Assemblage::quitteALAccueil()
{
    if (!m->finALAccueil)
        m->finALAccueil = new FinALAccueil(m->etat, m->form1.get());
    if (TForm2 *accueil = m->form2->existante())
        m->finALAccueil->surveilleAccueil(accueil);
}

void Assemblage::indiqueDossierMiseAJour(const QString &dossier)
{
    m->dossierMiseAJour = dossier;
    if (TfBilans *bilans = m->fBilans->existante())
        bilans->modele().indiqueDossierMiseAJour(dossier);
}

}  // namespace quill
