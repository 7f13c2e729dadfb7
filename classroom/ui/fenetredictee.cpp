/*
 * Builds the dictation-making dialog over a CreationDictee model that does the work. The dialog
 * gathers the words and options, then drives the model one step per tick of a zero-interval timer,
 * so the window stays responsive and Annuler or closing can reach the model between steps.
 * Services are either handed in or made and owned by the dialog, and the voices listed come from
 * the same synthesis the model uses.
 */
#include "ui/fenetredictee.h"

#include "exercices/creationsons.h"
#include "ui/apparence.h"
#include "ui/plateformeqt.h"
#include "ui/modules.h"
#include "ui/zonestexte.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>

namespace quill {

// Services owned by the dialog when the caller gives none; the message service is parented to the
// dialog.
struct TfDictee::ServicesQt {
    MessagesQt messages;
    SyntheseDifferee synthese;
    explicit ServicesQt(QWidget *parent) : messages(parent) {}
};

TfDictee::TfDictee(EtatSession &etat, QWidget *parent) : TfDictee(etat, nullptr, parent) {}

TfDictee::TfDictee(EtatSession &etat, CreationDictee::Services services, QWidget *parent)
    : TfDictee(etat, &services, parent)
{
}

TfDictee::TfDictee(EtatSession &etat, const CreationDictee::Services *services, QWidget *parent)
    : QDialog(parent), m_etat(etat)
{
    // m_propres is made before the model, so the services handed to the model live in an object
    // that lasts as long as the dialog.
    if (!services) {
        m_propres = std::make_unique<ServicesQt>(this);
        m_synthese = &m_propres->synthese;
        m_modele = std::make_unique<CreationDictee>(
            etat.RepertoireExercices, CreationDictee::Services{m_propres->messages, m_propres->synthese});
    } else {
        m_synthese = &services->synthese;
        m_modele = std::make_unique<CreationDictee>(etat.RepertoireExercices, *services);
    }
    construit();
}

// Defined here, where ServicesQt is complete, so that the unique_ptr can destroy it.
TfDictee::~TfDictee() = default;

void TfDictee::construit()
{
    setObjectName(QStringLiteral("TfDictee"));
    setWindowTitle(QStringLiteral("Créer une dictée"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(500, 430);
    apparence::fond(this, apparence::bleuCiel());
    QFont police(QStringLiteral("MS Sans Serif"));
    police.setPixelSize(12);
    setFont(police);

    lMots = apparence::etiquette(this, QStringLiteral("Un mot ou une phrase par ligne ; plusieurs écritures : vingt | 20"), 16, 12);
    eMots = new ZoneTexteBrut(this);
    eMots->setObjectName(QStringLiteral("eMots"));
    eMots->setGeometry(16, 32, 468, 170);
    eMots->setTabChangesFocus(true);
    eMots->setPlaceholderText(QStringLiteral("lundi\nmardi\nvingt | 20"));

    lDossier = apparence::etiquette(this, QStringLiteral("Dossier de l'exercice :"), 16, 218);
    cDossier = new QComboBox(this);
    cDossier->setObjectName(QStringLiteral("cDossier"));
    cDossier->setEditable(true);
    // A typed folder name is not added to the list but stays as currentText, which bCreerClick
    // passes on as the folder to use.
    cDossier->setInsertPolicy(QComboBox::NoInsert);
    cDossier->setGeometry(160, 214, 324, 24);
    cDossier->setToolTip(QStringLiteral("Choisir un dossier, ou taper le nom d'un nouveau dossier."));

    lVoix = apparence::etiquette(this, QStringLiteral("Voix :"), 16, 252);
    cVoix = new QComboBox(this);
    cVoix->setObjectName(QStringLiteral("cVoix"));
    cVoix->setGeometry(160, 248, 324, 24);
    lVitesse = apparence::etiquette(this, QStringLiteral("Vitesse :"), 16, 286);
    eVitesse = new QSpinBox(this);
    eVitesse->setObjectName(QStringLiteral("eVitesse"));
    eVitesse->setGeometry(160, 282, 170, 24);
    eVitesse->setRange(CreationDictee::kVitesseMin, CreationDictee::kVitesseMax);
    eVitesse->setSingleStep(10);
    eVitesse->setValue(CreationDictee::kVitesseUsuelle);
    eVitesse->setSuffix(QStringLiteral(" mots par minute"));
    ckOrdre = new QCheckBox(QStringLiteral("Numéroter les sons (##01#…) : ils passeront dans l'ordre de la liste"),
                            this);
    ckOrdre->setObjectName(QStringLiteral("ckOrdre"));
    ckOrdre->setGeometry(16, 316, 468, 22);

    pProgression = new QProgressBar(this);
    pProgression->setObjectName(QStringLiteral("pProgression"));
    pProgression->setGeometry(16, 346, 468, 18);
    pProgression->setFormat(QStringLiteral("%v / %m"));
    pProgression->setTextVisible(false);  // until a list is made
    pProgression->setValue(0);
    lStatut = apparence::etiquette(this, QString(), 16, 368);
    lStatut->setObjectName(QStringLiteral("lStatut"));
    lStatut->setFixedWidth(468);

    bCreer = apparence::boutonTexte(this, QStringLiteral("Créer les sons"), 16, 392, 130);
    bCreer->setObjectName(QStringLiteral("bCreer"));
    bAnnuler = apparence::boutonTexte(this, QStringLiteral("Annuler"), 156, 392, 90);
    bAnnuler->setObjectName(QStringLiteral("bAnnuler"));
    bAnnuler->setEnabled(false);
    bAnnuler->setToolTip(QStringLiteral("Arrêter la création : les sons déjà faits sont gardés."));
    bFermer = apparence::boutonTexte(this, QStringLiteral("Fermer"), 404, 392, 80);
    bFermer->setObjectName(QStringLiteral("bFermer"));

    tCreation = new QTimer(this);
    // With a zero interval the timer fires whenever the event loop is idle, giving one model step
    // per tick.
    tCreation->setInterval(0);
    connect(tCreation, &QTimer::timeout, this, &TfDictee::avance);
    connect(bCreer, &QPushButton::clicked, this, &TfDictee::bCreerClick);
    // Annuler only tells the model; the timer stops in avance once Avance returns false.
    connect(bAnnuler, &QPushButton::clicked, this, [this] { m_modele->Annule(); });
    connect(bFermer, &QPushButton::clicked, this, &TfDictee::reject);
}

void TfDictee::FormActivate()
{
    m_modele->changeRacine(m_etat.RepertoireExercices);
    // The typed or chosen folder is kept across the refill of the list.
    const QString avant = cDossier->currentText();
    cDossier->clear();
    cDossier->addItems(creationsons::DossiersExercices(m_etat.RepertoireExercices));
    cDossier->setCurrentText(avant);
    // Voices are listed once; later openings keep the list and the current choice.
    if (cVoix->count() == 0) {
        for (const Voix &v : m_synthese->voix())
            cVoix->addItem(v.nom, v.identifiant);
    }
    if (cVoix->count() == 0) {
        lStatut->setText(QStringLiteral("La synthèse vocale (espeak-ng) n'est pas disponible sur cet ordinateur."));
        bCreer->setEnabled(false);
    }
    eMots->setFocus();
}

void TfDictee::Ouvre()
{
    FormActivate();
    exec();
}

void TfDictee::enCours(bool oui)
{
    // While sounds are made, every input and both bCreer and bFermer are off, leaving Annuler and
    // the window's close button.
    for (QWidget *w : std::initializer_list<QWidget *>{eMots, cDossier, cVoix, eVitesse, ckOrdre, bCreer, bFermer})
        w->setEnabled(!oui);
    bAnnuler->setEnabled(oui);
}

void TfDictee::bCreerClick()
{
    CreationDictee::Options o;
    o.dossier = cDossier->currentText();
    o.voix = cVoix->currentData().toString();
    o.vitesse = eVitesse->value();
    o.ordre = ckOrdre->isChecked();
    // When Prepare refuses the list or options, nothing starts and the controls stay as they are.
    if (!m_modele->Prepare(eMots->toPlainText(), o))
        return;
    // The bar counts finished sounds against the total, shown as "3 / 12" for example by the %v /
    // %m format.
    pProgression->setRange(0, m_modele->total());
    pProgression->setValue(0);
    pProgression->setTextVisible(true);
    enCours(true);
    tCreation->start();
}

void TfDictee::avance()
{
    // One model step per tick; the bar and status line follow the model's counts after each.
    const bool encore = m_modele->Avance();
    pProgression->setValue(m_modele->fait());
    lStatut->setText(m_modele->statut());
    if (encore)
        return;
    tCreation->stop();
    // Termine runs only after the timer has stopped, and the status is read again after it.
    m_modele->Termine();
    lStatut->setText(m_modele->statut());
    enCours(false);
    // The folder, new or not, is now in the list.
    const QString dossier = cDossier->currentText();
    // The combo box's signals are blocked while it is cleared and refilled, so the refill fires no
    // selection changes.
    const QSignalBlocker b(cDossier);
    cDossier->clear();
    cDossier->addItems(creationsons::DossiersExercices(m_etat.RepertoireExercices));
    cDossier->setCurrentText(dossier);
}

void TfDictee::reject()
{
    // Closing while sounds are made stops the work, as "Annuler" does.
    if (tCreation->isActive()) {
        m_modele->Annule();
        // The dialog stays open here; a later close, once the timer has stopped, goes through to
        // QDialog::reject.
        return;
    }
    QDialog::reject();
}

}  // namespace quill
