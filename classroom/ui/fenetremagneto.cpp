/*
 * Shows the Magnetophone model as a recording dialog and keeps the two in step by hand. Every user
 * action first copies the folder and answer fields into the model with versModele, then calls the
 * model, then copies the model's state back into the widgets with synchronise. While a recording
 * runs, the timer tRecueil calls Recueille every 100 ms, which updates the level bar and the
 * status. FormActivate must run before each showing, and Ouvre does this. Without caller services,
 * the window builds its own message boxes, capture and player, and plays recordings back from a
 * temporary folder.
 */
#include "ui/fenetremagneto.h"

#include "ui/apparence.h"
#include "ui/images.h"
#include "ui/modules.h"
#include "ui/plateformeqt.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

namespace quill {

// The services made for the window when the caller gives none. m_propres is declared before
// m_modele, so these are destroyed after the model they were handed to.
struct TfMagneto::ServicesQt {
    MessagesQt messages;
    CaptureDifferee capture;
    SonsQt sons;
    explicit ServicesQt(QWidget *parent) : messages(parent) {}
};

TfMagneto::TfMagneto(EtatSession &etat, QWidget *parent) : TfMagneto(etat, nullptr, parent) {}

TfMagneto::TfMagneto(EtatSession &etat, Magnetophone::Services services, QWidget *parent)
    : TfMagneto(etat, &services, parent)
{
}

TfMagneto::TfMagneto(EtatSession &etat, const Magnetophone::Services *services, QWidget *parent)
    : QDialog(parent), m_etat(etat)
{
    // m_ecoute is built before this body runs; if its temporary folder could not be made, playback
    // uses a fixed name under the system temporary folder instead.
    const QString ecoute = m_ecoute.isValid() ? m_ecoute.path() : QDir::tempPath() + QStringLiteral("/quill-ecoute");
    // A null pointer comes only from the one-argument public constructor; the other constructor
    // passes the caller's services straight to the model.
    if (!services) {
        m_propres = std::make_unique<ServicesQt>(this);
        m_modele = std::make_unique<Magnetophone>(
            etat.RepertoireExercices, ecoute,
            Magnetophone::Services{m_propres->messages, m_propres->capture, m_propres->sons});
    } else {
        m_modele = std::make_unique<Magnetophone>(etat.RepertoireExercices, ecoute, *services);
    }
    construit();
}

TfMagneto::~TfMagneto() = default;

void TfMagneto::construit()
{
    initialiseImages();
    setObjectName(QStringLiteral("TfMagneto"));
    setWindowTitle(QStringLiteral("Enregistrer un son"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(460, 262);
    apparence::fond(this, apparence::bleuCiel());
    QFont police(QStringLiteral("MS Sans Serif"));
    police.setPixelSize(12);
    setFont(police);

    lDossier = apparence::etiquette(this, QStringLiteral("Dossier de l'exercice :"), 16, 18);
    cDossier = new QComboBox(this);
    cDossier->setObjectName(QStringLiteral("cDossier"));
    cDossier->setEditable(true);
    cDossier->setInsertPolicy(QComboBox::NoInsert);
    cDossier->setGeometry(150, 14, 294, 24);
    cDossier->setToolTip(QStringLiteral("Choisir un dossier, ou taper le nom d'un nouveau dossier."));

    lReponse = apparence::etiquette(this, QStringLiteral("Réponse attendue :"), 16, 56);
    eReponse = new QLineEdit(this);
    eReponse->setObjectName(QStringLiteral("eReponse"));
    eReponse->setGeometry(150, 52, 294, 24);
    eReponse->setPlaceholderText(QStringLiteral("par exemple : vingt | 20"));
    eReponse->setToolTip(QStringLiteral("Ce que l'élève devra écrire. Plusieurs écritures acceptées : les séparer "
                                        "par « | »."));
    lNomFichier = apparence::etiquette(this, QString(), 150, 80, 294);
    lNomFichier->setObjectName(QStringLiteral("lNomFichier"));
    lNomFichier->setWordWrap(true);
    lNomFichier->resize(294, 30);
    lNomFichier->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    bEnregistrer = apparence::boutonTexte(this, QStringLiteral("Enregistrer"), 16, 120, 130);
    bEnregistrer->setObjectName(QStringLiteral("bEnregistrer"));
    bEnregistrer->setIcon(images::icone(images::kMicro));
    bEcouter = apparence::boutonTexte(this, QStringLiteral("Écouter"), 165, 120, 130);
    bEcouter->setObjectName(QStringLiteral("bEcouter"));
    bGarder = apparence::boutonTexte(this, QStringLiteral("Ajouter à l'exercice"), 314, 120, 130);
    bGarder->setObjectName(QStringLiteral("bGarder"));
    jNiveau = new QProgressBar(this);
    jNiveau->setObjectName(QStringLiteral("jNiveau"));
    jNiveau->setGeometry(16, 158, 428, 10);
    jNiveau->setRange(0, 100);
    jNiveau->setTextVisible(false);
    lStatut = apparence::etiquette(this, QString(), 16, 176, 428);
    lStatut->setObjectName(QStringLiteral("lStatut"));
    lStatut->setWordWrap(true);
    lStatut->resize(428, 40);
    lStatut->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    bFermer = apparence::boutonTexte(this, QStringLiteral("Fermer"), 364, 224, 80);
    bFermer->setObjectName(QStringLiteral("bFermer"));

    // While a recording runs, the timeout below collects the captured sound and level ten times a
    // second.
    tRecueil = new QTimer(this);
    tRecueil->setInterval(100);

    // Each keystroke in the answer pushes both fields to the model, so the file-name preview
    // follows the typing.
    connect(eReponse, &QLineEdit::textChanged, this, [this] {
        versModele();
        lNomFichier->setText(m_modele->apercuNom());
    });
    connect(bEnregistrer, &QPushButton::clicked, this, &TfMagneto::bEnregistrerClick);
    connect(bEcouter, &QPushButton::clicked, this, [this] {
        versModele();
        m_modele->Ecoute();
        synchronise();
    });
    connect(bGarder, &QPushButton::clicked, this, [this] {
        versModele();
        m_modele->Garde();
        synchronise();
    });
    connect(tRecueil, &QTimer::timeout, this, [this] {
        m_modele->Recueille();
        synchronise();
    });
    connect(bFermer, &QPushButton::clicked, this, &TfMagneto::reject);
}

// Copies the folder and the answer into the model. Every action calls this first, so the model
// works from what is on screen.
void TfMagneto::versModele()
{
    m_modele->dossier = cDossier->currentText();
    m_modele->reponse = eReponse->text();
}

// One button toggles: it calls Arrete while recording and Enregistre otherwise. synchronise then
// swaps its label between "Arrêter" and "Enregistrer".
void TfMagneto::bEnregistrerClick()
{
    versModele();
    if (m_modele->enregistrement())
        m_modele->Arrete();
    else
        m_modele->Enregistre();
    synchronise();
}

// Brings the widgets up to date from the model. Listening and adding need a sound and no recording
// in progress, and the folder stays fixed while recording.
void TfMagneto::synchronise()
{
    const Magnetophone &m = *m_modele;
    const bool enCours = m.enregistrement();
    bEnregistrer->setText(enCours ? QStringLiteral("Arrêter") : QStringLiteral("Enregistrer"));
    bEnregistrer->setToolTip(enCours ? QStringLiteral("Arrêter l'enregistrement")
                                     : QStringLiteral("Enregistrer depuis le micro (un nouvel essai remplace le "
                                                      "précédent)"));
    bEcouter->setEnabled(m.aUnSon() && !enCours);
    bGarder->setEnabled(m.aUnSon() && !enCours);
    cDossier->setEnabled(!enCours);
    jNiveau->setValue(m.niveau());
    lStatut->setText(m.statut());
    // The timer runs exactly while the model reports a recording: the first sync that sees one
    // starts it, and the first that does not stops it.
    if (enCours && !tRecueil->isActive())
        tRecueil->start();
    else if (!enCours)
        tRecueil->stop();

    // After a save: the folder it went to, and an empty answer.
    if (cDossier->findText(m.dossier) < 0 || cDossier->count() != m.dossiers().size()) {
        // The list is rebuilt when the model's folder is missing from it or the folder count
        // differs. If the model's folder is empty, the text typed before the rebuild is put back.
        const QSignalBlocker b(cDossier);
        const QString texte = cDossier->currentText();
        cDossier->clear();
        cDossier->addItems(m.dossiers());
        cDossier->setCurrentText(m.dossier.isEmpty() ? texte : m.dossier);
    }
    if (eReponse->text() != m.reponse) {
        // The block keeps the textChanged handler from running versModele in the middle of this
        // sync.
        const QSignalBlocker b(eReponse);
        eReponse->setText(m.reponse);
    }
    lNomFichier->setText(m.apercuNom());
}

// The root is read from the session on each activation. The folder text typed before stays in
// place when the list is refilled, and it is then pushed to the model.
void TfMagneto::FormActivate()
{
    m_modele->changeRacine(m_etat.RepertoireExercices);
    const QString avant = cDossier->currentText();
    m_modele->Active();
    {
        const QSignalBlocker b(cDossier);
        cDossier->clear();
        cDossier->addItems(m_modele->dossiers());
        cDossier->setCurrentText(avant);
    }
    versModele();
    synchronise();
    eReponse->setFocus();
}

void TfMagneto::Ouvre()
{
    FormActivate();
    exec();
}

// Escape, the close box and "Fermer" all come here. A running recording is stopped and the timer
// halted before the dialog closes.
void TfMagneto::reject()
{
    if (m_modele->enregistrement())
        m_modele->Arrete();
    tRecueil->stop();
    QDialog::reject();
}

}  // namespace quill
