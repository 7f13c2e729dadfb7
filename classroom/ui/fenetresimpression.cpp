/*
 * Print dialogs for the report window. The chooser, TfChoixTypeImpression, builds three
 * FenetreImpression subclasses once and opens the one whose radio button is checked. Each subclass
 * mirrors a model object: its controls write straight into the model's fields, and a radio click
 * calls ChoisitRadio. synchronise then redraws the radio captions, their enabled and checked
 * states, and the page-break box from the model. FormActivate runs at each Ouvre and feeds the
 * model the current selection through the LectureChoixBilan callback, or a default ChoixBilan when
 * none is set. Printing, PDF and export call the model's print method, and termine closes the
 * dialog only when it returns true.
 */
#include "ui/fenetresimpression.h"

#include "ui/apparence.h"
#include "ui/dialoguesqt.h"
#include "ui/plateformeqt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace quill {

namespace {

// Shared width of the three print dialogs. kGauche is the left margin, and full-width controls
// span the width minus both margins: 470 − 32 = 438 pixels.
constexpr int kLargeur = 470;
constexpr int kGauche = 16;

// A 12-pixel font named MS Sans Serif, set on each dialog here so its child controls inherit it.
QFont policeDialogues()
{
    QFont police(QStringLiteral("MS Sans Serif"));
    police.setPixelSize(12);
    return police;
}

}  // namespace

// ---------------------------------------------------------------------------
// FenetreImpression

FenetreImpression::FenetreImpression(const QString &titre, LectureChoixBilan choix, QWidget *parent)
    : QDialog(parent), m_choix(std::move(choix))
{
    setWindowTitle(titre);
    setWindowFlags(apparence::boutonFermer());
    setFont(policeDialogues());
}

// Reloads the model from the current selection before every modal show, so a reopening reflects
// the report's latest choice.
void FenetreImpression::Ouvre()
{
    FormActivate();
    exec();
}

QRadioButton *FenetreImpression::radio(const QString &nom, int y)
{
    auto *r = new QRadioButton(this);
    r->setObjectName(nom);
    // Radio captions are left empty here; montreRadios fills them from the model.
    r->setGeometry(kGauche, y, kLargeur - 2 * kGauche, 22);
    return r;
}

QCheckBox *FenetreImpression::caseACocher(const QString &nom, const QString &texte, int y, bool coche)
{
    auto *c = new QCheckBox(texte, this);
    c->setObjectName(nom);
    c->setGeometry(kGauche, y, kLargeur - 2 * kGauche, 22);
    c->setChecked(coche);
    return c;
}

// Lays out the bottom row of four buttons at y and sizes the dialog to end 14 pixels below them.
// For example, y 170 gives a height of 170 + 28 + 14 = 212. The export button's object name
// differs per dialog, so it is returned for the caller to store and connect, while Imprimer and
// PDF go into base-class fields.
QPushButton *FenetreImpression::boutons(int y, const QString &nomExport)
{
    SpeedButton1 = apparence::boutonTexte(this, QStringLiteral("Imprimer"),
                                          {kGauche, y, 90, 28}, {}, QStringLiteral("SpeedButton1"));
    bPdf = apparence::boutonTexte(this, QStringLiteral("Enregistrer en PDF"),
                                  {kGauche + 96, y, 140, 28}, {}, QStringLiteral("bPdf"));
    auto *exporter = apparence::boutonTexte(this, QStringLiteral("Exporter"),
                                            {kGauche + 242, y, 90, 28}, {}, nomExport);
    SpeedButton2 = apparence::boutonTexte(this, QStringLiteral("Quitter"),
                                          {kLargeur - kGauche - 90, y, 90, 28}, {}, QStringLiteral("SpeedButton2"));
    // Quitter is the only button connected here; each subclass connects the other three to its own
    // imprime.
    connect(SpeedButton2, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(kLargeur, y + 28 + 14);
    return exporter;
}

// N ties the size of the model's radio array to the number of buttons at compile time, so a
// mismatch between model and dialog does not build.
template <std::size_t N>
void FenetreImpression::montreRadios(const std::array<BoutonRadio, N> &modele, QRadioButton *const (&radios)[N])
{
    for (std::size_t i = 0; i < N; ++i) {
        // Signals are blocked while the button is rewritten, so changes driven by the model are
        // not seen as the user's.
        const QSignalBlocker bloque(radios[i]);
        radios[i]->setText(modele[i].legende);
        radios[i]->setEnabled(modele[i].actif);
        // Only a checked entry is applied. Radios sharing a parent are mutually exclusive, so
        // checking one unchecks the others. If no entry is checked, the previously checked button
        // stays checked.
        if (modele[i].coche)
            radios[i]->setChecked(true);
    }
}

// A false result from the model leaves the dialog open for another try.
void FenetreImpression::termine(bool ferme)
{
    if (ferme)
        accept();
}

// ---------------------------------------------------------------------------
// TfImpressionReussites

TfImpressionReussites::TfImpressionReussites(const EtatSession &etat, const Programme &programme,
                                             const QString &dossierProgramme, ServicesImpression services,
                                             LectureChoixBilan choix, QWidget *parent)
    : FenetreImpression(QStringLiteral("Impression des réussites"), std::move(choix), parent),
      m_modele(etat, programme, dossierProgramme, services)
{
    setObjectName(QStringLiteral("TfImpressionReussites"));
    // The three radios are stacked 26 pixels apart, at y 14, 40 and 66.
    RadioButton1 = radio(QStringLiteral("RadioButton1"), 14);
    RadioButton2 = radio(QStringLiteral("RadioButton2"), 40);
    RadioButton3 = radio(QStringLiteral("RadioButton3"), 66);
    ckChgtPage = caseACocher(QStringLiteral("ckChgtPage"), QStringLiteral("Changement de page pour chaque utilisateur"),
                             104, m_modele.ckChgtPage);
    ckMulticol = caseACocher(QStringLiteral("ckMulticol"), QStringLiteral("Impression mutlicolonnes"), 130,
                             m_modele.ckMulticol);
    SpeedButton3 = boutons(170, QStringLiteral("SpeedButton3"));

    // The index passed to ChoisitRadio is the position in this array, which must match the order
    // of m_modele.radios used by synchronise.
    QRadioButton *const radios[] = {RadioButton1, RadioButton2, RadioButton3};
    for (int i = 0; i < 3; ++i)
        connect(radios[i], &QRadioButton::clicked, this, [this, i] {
            m_modele.ChoisitRadio(i);
            synchronise();
        });
    // The check boxes write straight into the model without a resynchronise.
    connect(ckChgtPage, &QCheckBox::toggled, this, [this](bool c) { m_modele.ckChgtPage = c; });
    connect(ckMulticol, &QCheckBox::toggled, this, [this](bool c) { m_modele.ckMulticol = c; });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { imprime(Sortie::Imprimante); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { imprime(Sortie::Export); });
    connect(bPdf, &QPushButton::clicked, this, [this] { imprime(Sortie::Pdf); });
    synchronise();
}

void TfImpressionReussites::FormActivate()
{
    // Without a callback the model gets a value-initialised ChoixBilan.
    m_modele.Active(m_choix ? m_choix() : impression::ChoixBilan{});
    synchronise();
}

void TfImpressionReussites::synchronise()
{
    QRadioButton *const radios[] = {RadioButton1, RadioButton2, RadioButton3};
    montreRadios(m_modele.radios, radios);
    ckChgtPage->setEnabled(m_modele.ckChgtPageActif);
}

// The output kind goes to the model, and its result decides whether the dialog closes.
void TfImpressionReussites::imprime(Sortie sortie) { termine(m_modele.ImprimeReussites(sortie)); }

// ---------------------------------------------------------------------------
// TfImpressionExo

TfImpressionExo::TfImpressionExo(const EtatSession &etat, const Programme &programme, const QString &dossierProgramme,
                                 ServicesImpression services, LectureChoixBilan choix, QWidget *parent)
    : FenetreImpression(QStringLiteral("Impression d'un exercice"), std::move(choix), parent),
      m_modele(etat, programme, dossierProgramme, services)
{
    setObjectName(QStringLiteral("TfImpressionExo"));
    Label1 = new QLabel(QStringLiteral("Exercice"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(kGauche, 16, 60, 22);
    cChoixExercice = new QComboBox(this);
    cChoixExercice->setObjectName(QStringLiteral("cChoixExercice"));
    cChoixExercice->setGeometry(kGauche + 64, 14, kLargeur - 2 * kGauche - 64, 26);
    RadioButton4 = radio(QStringLiteral("RadioButton4"), 52);
    RadioButton1 = radio(QStringLiteral("RadioButton1"), 78);
    RadioButton2 = radio(QStringLiteral("RadioButton2"), 104);
    RadioButton3 = radio(QStringLiteral("RadioButton3"), 130);
    ckChgtPage = caseACocher(QStringLiteral("ckChgtPage"), QStringLiteral("Changement de page pour chaque utilisateur"),
                             168, m_modele.ckChgtPage);
    ckMulticol = caseACocher(QStringLiteral("ckMulticol"), QStringLiteral("Impression mutlicolonnes"), 194,
                             m_modele.ckMulticol);
    bExport = boutons(234, QStringLiteral("bExport"));

    // RadioButton4 comes first: it sits at the top, at y 52, and is index 0 for the model.
    QRadioButton *const radios[] = {RadioButton4, RadioButton1, RadioButton2, RadioButton3};
    for (int i = 0; i < 4; ++i)
        connect(radios[i], &QRadioButton::clicked, this, [this, i] {
            m_modele.ChoisitRadio(i);
            synchronise();
        });
    // The combo's index is stored as is. A clear() would send −1 here, which is why FormActivate
    // blocks the combo's signals while rebuilding it.
    connect(cChoixExercice, &QComboBox::currentIndexChanged, this, [this](int i) { m_modele.exercice = i; });
    connect(ckChgtPage, &QCheckBox::toggled, this, [this](bool c) { m_modele.ckChgtPage = c; });
    connect(ckMulticol, &QCheckBox::toggled, this, [this](bool c) { m_modele.ckMulticol = c; });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { imprime(Sortie::Imprimante); });
    connect(bExport, &QPushButton::clicked, this, [this] { imprime(Sortie::Export); });
    connect(bPdf, &QPushButton::clicked, this, [this] { imprime(Sortie::Pdf); });
    synchronise();
}

void TfImpressionExo::FormActivate()
{
    m_modele.Active(m_choix ? m_choix() : impression::ChoixBilan{});
    {
        // Blocked while the list is rebuilt, so clear and addItem do not overwrite
        // m_modele.exercice before setCurrentIndex restores it.
        const QSignalBlocker bloque(cChoixExercice);
        cChoixExercice->clear();
        for (const impression::EntreeExercice &e : std::as_const(m_modele.exercices))
            cChoixExercice->addItem(e.entree);
        cChoixExercice->setCurrentIndex(m_modele.exercice);
    }
    synchronise();
}

void TfImpressionExo::synchronise()
{
    QRadioButton *const radios[] = {RadioButton4, RadioButton1, RadioButton2, RadioButton3};
    montreRadios(m_modele.radios, radios);
    ckChgtPage->setEnabled(m_modele.ckChgtPageActif);
}

// The exercise dialog prints through ImprimeExercice; the other two dialogs' imprime call their
// own methods.
void TfImpressionExo::imprime(Sortie sortie) { termine(m_modele.ImprimeExercice(sortie)); }

// ---------------------------------------------------------------------------
// TfImpression

TfImpression::TfImpression(const EtatSession &etat, const Programme &programme, const QString &dossierProgramme,
                           ServicesImpression services, LectureChoixBilan choix, QWidget *parent)
    : FenetreImpression(QStringLiteral("Impression des items personnels"), std::move(choix), parent),
      m_modele(etat, programme, dossierProgramme, services)
{
    setObjectName(QStringLiteral("TfImpression"));
    RadioButton1 = radio(QStringLiteral("RadioButton1"), 14);
    RadioButton2 = radio(QStringLiteral("RadioButton2"), 40);
    RadioButton3 = radio(QStringLiteral("RadioButton3"), 66);
    ckItemsElimines = caseACocher(QStringLiteral("ckItemsElimines"), QStringLiteral("Inclure les items éliminés"), 104,
                                  m_modele.ckItemsElimines);
    ckChgtPage = caseACocher(QStringLiteral("ckChgtPage"), QStringLiteral("Changement de page pour chaque utilisateur"),
                             130, m_modele.ckChgtPage);
    ckMulticol = caseACocher(QStringLiteral("ckMulticol"), QStringLiteral("Impression mutlicolonnes"), 156,
                             m_modele.ckMulticol);
    bExporter = boutons(196, QStringLiteral("bExporter"));

    QRadioButton *const radios[] = {RadioButton1, RadioButton2, RadioButton3};
    for (int i = 0; i < 3; ++i)
        connect(radios[i], &QRadioButton::clicked, this, [this, i] {
            m_modele.ChoisitRadio(i);
            synchronise();
        });
    connect(ckItemsElimines, &QCheckBox::toggled, this, [this](bool c) { m_modele.ckItemsElimines = c; });
    connect(ckChgtPage, &QCheckBox::toggled, this, [this](bool c) { m_modele.ckChgtPage = c; });
    connect(ckMulticol, &QCheckBox::toggled, this, [this](bool c) { m_modele.ckMulticol = c; });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { imprime(Sortie::Imprimante); });
    connect(bExporter, &QPushButton::clicked, this, [this] { imprime(Sortie::Export); });
    connect(bPdf, &QPushButton::clicked, this, [this] { imprime(Sortie::Pdf); });
    synchronise();
}

void TfImpression::FormActivate()
{
    m_modele.Active(m_choix ? m_choix() : impression::ChoixBilan{});
    synchronise();
}

void TfImpression::synchronise()
{
    QRadioButton *const radios[] = {RadioButton1, RadioButton2, RadioButton3};
    montreRadios(m_modele.radios, radios);
    ckChgtPage->setEnabled(m_modele.ckChgtPageActif);
}

// Same pattern: the items dialog's output goes through ImprimeItemsPersos.
void TfImpression::imprime(Sortie sortie) { termine(m_modele.ImprimeItemsPersos(sortie)); }

// ---------------------------------------------------------------------------
// TfChoixTypeImpression

struct TfChoixTypeImpression::ServicesQt {
    // Qt-backed services owned by the chooser when it is built without injected ones. The
    // constructor parents the messages, printer and file dialogs to the chooser.
    MessagesQt messages;
    BureauQt bureau;
    HorlogeQt horloge;
    ImprimanteQt imprimante;
    DialoguesFichiersQt fichiers;

    explicit ServicesQt(QWidget *fenetre) : messages(fenetre), imprimante(fenetre), fichiers(fenetre) {}
    ServicesImpression services() { return {messages, bureau, horloge, imprimante, fichiers}; }
};

TfChoixTypeImpression::TfChoixTypeImpression(const EtatSession &etat, const Programme &programme,
                                             const QString &dossierProgramme, LectureChoixBilan choix,
                                             QWidget *parent)
    : QDialog(parent), m_propres(std::make_unique<ServicesQt>(this))
{
    // m_propres is created in the initialiser list, before construit, so its services exist when
    // the three dialogs receive them.
    construit(etat, programme, dossierProgramme, m_propres->services(), std::move(choix));
}

TfChoixTypeImpression::TfChoixTypeImpression(const EtatSession &etat, const Programme &programme,
                                             const QString &dossierProgramme, ServicesImpression services,
                                             LectureChoixBilan choix, QWidget *parent)
    : QDialog(parent)
{
    // With injected services, m_propres stays empty and the caller must keep those services alive
    // for as long as the dialogs.
    construit(etat, programme, dossierProgramme, services, std::move(choix));
}

// The three dialogs are parented to the report window, not to this chooser, so Qt does not delete
// them with it. The destructor body runs before the members, m_propres included, are destroyed.
TfChoixTypeImpression::~TfChoixTypeImpression()
{
    // The dialogs use the services: they go first.
    delete fImpressionReussites;
    delete fImpression;
    delete fImpressionExo;
}

void TfChoixTypeImpression::construit(const EtatSession &etat, const Programme &programme,
                                      const QString &dossierProgramme, ServicesImpression services,
                                      LectureChoixBilan choix)
{
    setObjectName(QStringLiteral("TfChoixTypeImpression"));
    setWindowTitle(QStringLiteral("Choix du type d'impression"));
    setWindowFlags(apparence::boutonFermer());
    setFont(policeDialogues());
    setFixedSize(300, 146);
    // A local variant of radio sized for this 300-pixel-wide dialog: 300 − 32 = 268 pixels.
    auto radio = [this](const QString &nom, const QString &texte, int y) {
        auto *r = new QRadioButton(texte, this);
        r->setObjectName(nom);
        r->setGeometry(kGauche, y, 300 - 2 * kGauche, 22);
        return r;
    };
    ckReussites = radio(QStringLiteral("ckReussites"), QStringLiteral("Impression des réussites"), 14);
    ckItemsPersos = radio(QStringLiteral("ckItemsPersos"), QStringLiteral("Impression des items personnels"), 40);
    ckExercice = radio(QStringLiteral("ckExercice"), QStringLiteral("Impression d'un exercice"), 66);
    // Réussites starts checked, so bValiderClick always finds a choice.
    ckReussites->setChecked(true);
    bValider = apparence::boutonTexte(this, QStringLiteral("Valider"),
                                      {60, 104, 80, 28}, {}, QStringLiteral("bValider"));
    bQuitter = apparence::boutonTexte(this, QStringLiteral("Quitter"),
                                      {160, 104, 80, 28}, {}, QStringLiteral("bQuitter"));
    // Valider is the default button, so Return opens the checked kind of print.
    bValider->setDefault(true);
    connect(bValider, &QPushButton::clicked, this, &TfChoixTypeImpression::bValiderClick);
    connect(bQuitter, &QPushButton::clicked, this, &QDialog::reject);

    // The dialogs are centred on the report window, this one's parent.
    QWidget *fenetre = parentWidget();
    // All three get the same services and callback and are built once here, then reused at each
    // validation.
    fImpressionReussites = new TfImpressionReussites(etat, programme, dossierProgramme, services, choix, fenetre);
    fImpression = new TfImpression(etat, programme, dossierProgramme, services, choix, fenetre);
    fImpressionExo = new TfImpressionExo(etat, programme, dossierProgramme, services, choix, fenetre);
}

void TfChoixTypeImpression::Ouvre()
{
    // The chooser is centred on the desktop, while its three dialogs follow the report window.
    apparence::centreSurBureau(this);
    exec();
}

void TfChoixTypeImpression::bValiderClick()
{
    // This dialog makes way for the chosen one, and is closed when it closes.
    hide();
    // The final else covers ckExercice, the only remaining radio.
    if (ckReussites->isChecked())
        fImpressionReussites->Ouvre();
    else if (ckItemsPersos->isChecked())
        fImpression->Ouvre();
    else
        fImpressionExo->Ouvre();
    // Reached after the chosen dialog's exec returns, so the chooser's own exec ends at the same
    // time.
    accept();
}

}  // namespace quill
