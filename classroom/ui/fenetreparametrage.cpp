/*
 * The teacher's settings dialog over the Parametrage model. construit lays out the controls, with
 * positions and some rows that differ in Quillhear's form. FormActivate loads the stored settings
 * and copies them into the widgets with synchronise. Before a save or a folder choice, versModele
 * copies the widgets back. An event filter on the teacher password field lets the model drop the
 * stored password on the first edit. In Quillhear, m_sortieParBouton makes the two image buttons
 * the only way out.
 */
#include "ui/fenetreparametrage.h"

#include "ui/apparence.h"
#include "ui/dialoguesqt.h"
#include "ui/images.h"
#include "ui/plateformeqt.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <tuple>

#include <algorithm>
#include <vector>

#if defined(Q_OS_UNIX)
#include <grp.h>
#include <unistd.h>
#endif

namespace quill {

// The dialogs made for the window when the caller gives no services, all parented to it. They are
// handed to the model as one Parametrage::Services.
struct TfParametrage::ServicesQt {
    MessagesQt messages;
    DialoguesFichiersQt fichiers;
    DialoguePoliceQt police;
    explicit ServicesQt(QWidget *parent) : messages(parent), fichiers(parent), police(parent) {}
};

using apparence::boutonImage;
using apparence::etiquette;

namespace {

// A label that would run into the control beside it gets a smaller font,
// down to 9 pixels.
void ajuste(QLabel *libelle, int largeur) { apparence::ajusteLargeur(libelle, largeur, 9); }

// A bare 17 × 17 check box; the text beside it is a separate label.
QCheckBox *caseACocher(QWidget *parent, int x, int y)
{
    auto *c = new QCheckBox(parent);
    c->setGeometry(x, y, 17, 17);
    return c;
}

QLineEdit *champ(QWidget *parent, int x, int y, int w, int h)
{
    auto *e = new QLineEdit(parent);
    e->setGeometry(x, y, w, h);
    return e;
}

}  // namespace

// Whether pupils and teachers have the same rights on the classroom folder as
// far as this account can tell: no teachers' group on the computer (the
// folder was not prepared for two roles), or this account is a pupil too.
static bool CompteCommun()
{
#if defined(Q_OS_UNIX)
    // No teachers' group means one set of rights for everyone. A pupils' group that is missing
    // while the teachers' group exists counts as separate rights.
    const group *enseignants = ::getgrnam("quill-enseignant");
    if (!enseignants)
        return true;
    const group *eleves = ::getgrnam("quill");
    if (!eleves)
        return false;
    const gid_t gidEleves = eleves->gr_gid;
    // The effective group is checked first, then the supplementary groups.
    if (::getegid() == gidEleves)
        return true;
    // The first call only counts the groups; the second fills the vector. The search covers only
    // the entries actually returned.
    const int n = ::getgroups(0, nullptr);
    if (n <= 0)
        return false;
    std::vector<gid_t> groupes(static_cast<size_t>(n));
    const int lus = ::getgroups(n, groupes.data());
    return lus > 0 && std::find(groupes.begin(), groupes.begin() + lus, gidEleves) != groupes.begin() + lus;
#else
    // Outside Unix, the warning label is never shown.
    return false;
#endif
}

TfParametrage::TfParametrage(EtatSession &etat, const Programme &programme, QWidget *parent)
    : TfParametrage(etat, programme, nullptr, parent)
{
}

TfParametrage::TfParametrage(EtatSession &etat, const Programme &programme, Parametrage::Services services,
                             QWidget *parent)
    : TfParametrage(etat, programme, &services, parent)
{
}

TfParametrage::TfParametrage(EtatSession &etat, const Programme &programme, const Parametrage::Services *services,
                             QWidget *parent)
    : QDialog(parent), m_programme(programme)
{
    if (!services) {
        m_propres = std::make_unique<ServicesQt>(this);
        m_modele = std::make_unique<Parametrage>(
            etat, programme, Parametrage::Services{m_propres->messages, m_propres->fichiers, m_propres->police});
    } else {
        m_modele = std::make_unique<Parametrage>(etat, programme, *services);
    }
    construit();
}

TfParametrage::~TfParametrage() = default;

void TfParametrage::construit()
{
    initialiseImages();
    // Quillhear's form differs in layout, in its extra rows for recording sounds and the sound
    // program, and in how the dialog is left.
    const bool quillhear = m_programme.formeModuleEnseignant == FormeModuleEnseignant::Quillhear;
    setObjectName(QStringLiteral("TfParametrage"));
    setWindowTitle(QStringLiteral("Paramétrage"));
    // Quillhear's dialog has no close box; see reject.
    if (quillhear)
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    else
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Two rows more than the program's own settings: the shared password,
    // and what it protects when everyone uses one account.
    setFixedSize(497, (quillhear ? 321 : 316) + 40);
    apparence::fond(this, apparence::bleuCiel());
    QFont police(QStringLiteral("MS Sans Serif"));
    police.setPixelSize(11);
    setFont(police);

    // Rows that move down a few pixels in Quillhear.
    const int yMdpEleve = quillhear ? 111 : 107, yCkSons = quillhear ? 126 : 123, yNewUser = quillhear ? 141 : 139,
              yImpress = quillhear ? 157 : 155, yAcces = quillhear ? 172 : 171;
    const int yRepExo = quillhear ? 242 : 236, yRepBilans = quillhear ? 266 : 260;

    // Fixed coordinates in pixels. The labels that follow may be shrunk by ajuste to fit before
    // the control beside them.
    Label1 = etiquette(this, QStringLiteral("Mot de passe enseignant"), 24, 24);
    eMotDePasseEnseignant = champ(this, 152, 20, 113, 21);
    eMotDePasseEnseignant->setEchoMode(QLineEdit::Password);
    eNbReponsesNecessaires = champ(this, 24, 49, 25, 21);
    Label3 = etiquette(this, QStringLiteral("réponses sont nécessaires pour éliminer un item."), 56, 53);
    eTpsLEcture = champ(this, 24, 72, 25, 21);
    Label13 = etiquette(this, QStringLiteral("secondes disponibles pour lecture suite au second essai"), 56, 76);

    ckMotPasseUtilisateur = caseACocher(this, 24, yMdpEleve);
    Label2 = etiquette(this, QStringLiteral("Un mot de passe est demandé aux élèves."), 48, yMdpEleve + 2);
    ckSons = caseACocher(this, 24, yCkSons);
    Label4 = etiquette(this, QStringLiteral("Des bruitages sont émis selon les réponses de l'élève."), 48,
                       yCkSons + 2);
    ckNewUser = caseACocher(this, 24, yNewUser);
    Label5 = etiquette(this, QStringLiteral("Il est possible d'inscrire un élève depuis l'écran d'accueil."), 48,
                       yNewUser + 2);
    ckImpress = caseACocher(this, 24, yImpress);
    Label6 = etiquette(this, QStringLiteral("Les élèves peuvent imprimer leur bilan en fin d'exercice."), 48,
                       yImpress + 2);
    ckAccesRepertItems = caseACocher(this, 24, yAcces);
    Label9 = etiquette(this, QStringLiteral("Les élèves peuvent accéder au dossier des exercices."), 48, yAcces + 2);
    // Row 187 holds either the permission to record sounds (Quillhear) or the spacing rule (other
    // programs). The widget of the other form is never created.
    if (quillhear) {
        ckEnregSon = caseACocher(this, 24, 187);
        Label12 = etiquette(this, QStringLiteral("Les élèves peuvent enregistrer de nouveaux sons."), 48, 190);
    } else {
        ckRespectEspaces = caseACocher(this, 24, 187);
        Label10 = etiquette(
            this, QStringLiteral("Dans les exercices, il faut respecter les espaces (règles typographiques)."), 48, 189);
    }
    ckRespectMaj = caseACocher(this, 24, 203);
    Label11 = etiquette(this, QStringLiteral("Dans les exercices, il faut respecter les majuscules."), 48, 205);

    Label7 = etiquette(this, QStringLiteral("Chemin du dossier des exercices "), 24, quillhear ? yRepExo + 4 : 244);
    eRepertoireExercice = champ(this, 184, yRepExo, 289, 21);
    bChoixRepExo = new QPushButton(QStringLiteral("..."), this);
    bChoixRepExo->setGeometry(474, yRepExo + 1, 17, 20);
    Label8 = etiquette(this, QStringLiteral("Chemin du dossier des bilans "), 24, yRepBilans);
    eRepertoireBilans = champ(this, 184, yRepBilans, 289, 21);
    bChoixRepBillans = new QPushButton(QStringLiteral("..."), this);
    bChoixRepBillans->setGeometry(474, yRepBilans + 1, 17, 20);
    // Label10 is reused: in Quillhear it labels the sound program's path instead of the spacing
    // rule.
    if (quillhear) {
        Label10 = etiquette(this, QStringLiteral("Chemin du logiciel \"son\""), 24, 290);
        eLogSon = champ(this, 184, 290, 289, 21);
        bChoixRepLogSon = new QPushButton(QStringLiteral("..."), this);
        bChoixRepLogSon->setGeometry(474, 291, 17, 20);
    }

    // The shared-password box comes after the last path row: y 318 below the sound program in
    // Quillhear, 292 otherwise.
    const int yMeme = quillhear ? 318 : 292;
    ckMemeMotDePasse = caseACocher(this, 24, yMeme);
    lMemeMotDePasse = etiquette(
        this, QStringLiteral("Le même mot de passe enseignant pour les trois logiciels."),
        48, yMeme + 2);
    lCompteCommun = etiquette(this,
                              QStringLiteral("Élèves et enseignants ont les mêmes droits ici : seul ce mot de passe "
                                             "protège le module enseignant."),
                              24, yMeme + 20);
    ajuste(lCompteCommun, 497 - 24 - 8);
    lCompteCommun->setObjectName(QStringLiteral("lCompteCommun"));
    // The warning is shown only when CompteCommun finds that pupils and teachers share rights.
    lCompteCommun->setVisible(CompteCommun());

    // The font row's label is Label14 in Quillhear and Label12 otherwise, since Label12 is taken
    // by the sound permission there.
    bChoixPolice = boutonImage(this, images::kPolice, QStringLiteral("Paramétrer la police"), 450, 19);
    (quillhear ? Label14 : Label12) = etiquette(this, QStringLiteral("Paramétrage police"), 352, 24);

    Image1 = new Image(images::kEnfantC, this);
    Image1->setGeometry(384, quillhear ? 97 : 88, 97, 81);
    Shape1 = new QFrame(this);
    Shape1->setGeometry(407, quillhear ? 190 : 181, 68, 38);
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setStyleSheet(QStringLiteral("QFrame { border: 1px solid rgb(80, 120, 170); }"));
    const int yBoutons = quillhear ? 196 : 187;
    bSauve = boutonImage(this, images::kSauver, QStringLiteral("Valider les modifications et quitter"), 414, yBoutons);
    bAnnule = boutonImage(this, images::kAnnuler, QStringLiteral("Quitter sans valider les modifications"), 443, yBoutons);
    // Each width runs from the label's x to the control beside it, less 2. For example, Label1
    // gets 152 − 24 − 2 = 126 pixels.
    ajuste(Label1, 152 - 24 - 2);
    ajuste(Label7, 184 - 24 - 2);
    Label8->setFont(Label7->font());  // the two folder labels alike
    ajuste(Label8, 184 - 24 - 2);
    if (quillhear)
        Label10->setFont(Label7->font());
    // In Quillhear, Label10 ends at the path field. Otherwise it labels a check box and may run to
    // the frame at x 407: 407 − 48 − 2 = 357.
    ajuste(Label10, quillhear ? 184 - 24 - 2 : 407 - 48 - 2);
    ajuste(quillhear ? Label14 : Label12, 450 - 352 - 2);
    // Enter on the focused font button opens the font dialog, as it does on
    // the folder buttons.
    bChoixPolice->setAutoDefault(true);

    // The filter sees each key before the field does; see eventFilter.
    eMotDePasseEnseignant->installEventFilter(this);
    // textEdited fires only on user edits, so setText in synchronise does not report the loaded
    // password as typed.
    connect(eMotDePasseEnseignant, &QLineEdit::textEdited, this,
            [this](const QString &t) { m_modele->SaisitMotDePasse(t); });
    connect(bSauve, &QPushButton::clicked, this, &TfParametrage::bSauveClick);
    connect(bAnnule, &QPushButton::clicked, this, &TfParametrage::bAnnuleClick);
    // The model's controls are brought up to date before it chooses. The field takes the new path
    // only when a folder was chosen.
    connect(bChoixRepExo, &QPushButton::clicked, this, [this] {
        versModele();
        if (m_modele->ChoisitRepertoireExercices())
            eRepertoireExercice->setText(m_modele->controles.repertoireExercices);
    });
    connect(bChoixRepBillans, &QPushButton::clicked, this, [this] {
        versModele();
        if (m_modele->ChoisitRepertoireBilans())
            eRepertoireBilans->setText(m_modele->controles.repertoireBilans);
    });
    // The sound program's button exists only in Quillhear's form.
    if (bChoixRepLogSon)
        connect(bChoixRepLogSon, &QPushButton::clicked, this, [this] {
            versModele();
            if (m_modele->ChoisitLogSon())
                eLogSon->setText(m_modele->controles.cheminLogSon);
        });
    // The font is written at once; a refused write has been told.
    connect(bChoixPolice, &QPushButton::clicked, this, [this] { std::ignore = m_modele->ChoisitPolice(); });
}

// Copies the model's controls into the widgets. Controls that exist in only one form are tested
// before use.
void TfParametrage::synchronise()
{
    const ParametresSaisis &c = m_modele->controles;
    eMotDePasseEnseignant->setText(c.motDePasseEnseignant);
    eNbReponsesNecessaires->setText(c.reponsesNecessaires);
    eTpsLEcture->setText(c.tempsLecture);
    ckMotPasseUtilisateur->setChecked(c.motsDePasseEleves);
    ckSons->setChecked(c.bruitage);
    ckNewUser->setChecked(c.ajoutNouvelEleve);
    ckImpress->setChecked(c.impression);
    ckAccesRepertItems->setChecked(c.enregistrementTexte);
    if (ckRespectEspaces)
        ckRespectEspaces->setChecked(c.respectEspaces);
    ckRespectMaj->setChecked(c.respectMajuscules);
    eRepertoireExercice->setText(c.repertoireExercices);
    eRepertoireBilans->setText(c.repertoireBilans);
    if (ckEnregSon)
        ckEnregSon->setChecked(c.enregistrementSon);
    if (eLogSon)
        eLogSon->setText(c.cheminLogSon);
    ckMemeMotDePasse->setChecked(c.memeMotDePasse);
}

// The reverse of synchronise. Every control goes back to the model, including the password field.
void TfParametrage::versModele()
{
    ParametresSaisis &c = m_modele->controles;
    c.motDePasseEnseignant = eMotDePasseEnseignant->text();
    c.reponsesNecessaires = eNbReponsesNecessaires->text();
    c.tempsLecture = eTpsLEcture->text();
    c.motsDePasseEleves = ckMotPasseUtilisateur->isChecked();
    c.bruitage = ckSons->isChecked();
    c.ajoutNouvelEleve = ckNewUser->isChecked();
    c.impression = ckImpress->isChecked();
    c.enregistrementTexte = ckAccesRepertItems->isChecked();
    if (ckRespectEspaces)
        c.respectEspaces = ckRespectEspaces->isChecked();
    c.respectMajuscules = ckRespectMaj->isChecked();
    c.memeMotDePasse = ckMemeMotDePasse->isChecked();
    c.repertoireExercices = eRepertoireExercice->text();
    c.repertoireBilans = eRepertoireBilans->text();
    if (ckEnregSon)
        c.enregistrementSon = ckEnregSon->isChecked();
    if (eLogSon)
        c.cheminLogSon = eLogSon->text();
}

bool TfParametrage::eventFilter(QObject *objet, QEvent *evenement)
{
    if (objet == eMotDePasseEnseignant && evenement->type() == QEvent::KeyPress) {
        // A key that changes the text: the model says whether the field held
        // the stored password, which the new one replaces.
        const auto *touche = static_cast<QKeyEvent *>(evenement);
        const QString texte = touche->text();
        // A key counts as an edit when it types a printable character, deletes, pastes or cuts.
        // Arrow keys and Tab leave the stored password in place.
        const bool modifie = (!texte.isEmpty() && texte.at(0).isPrint()) || touche->key() == Qt::Key_Backspace
                             || touche->key() == Qt::Key_Delete || touche->matches(QKeySequence::Paste)
                             || touche->matches(QKeySequence::Cut);
        // Clearing happens before the field handles the key, so the first edit starts a new
        // password instead of changing the stored one.
        if (modifie && m_modele->CommenceSaisieMotDePasse())
            eMotDePasseEnseignant->clear();
    }
    // The base result lets the key continue on to the field.
    return QDialog::eventFilter(objet, evenement);
}

void TfParametrage::FormActivate()
{
    // A missing file leaves the controls as they are.
    std::ignore = m_modele->ChargeParametres();
    synchronise();
}

void TfParametrage::Ouvre()
{
    FormActivate();
    // The flag is reset before each modal run, so the rule in reject starts anew.
    m_sortieParBouton = false;
    exec();
}

void TfParametrage::bSauveClick()
{
    versModele();
    // The dialog closes either way; a file that could not be written has been
    // told to the teacher.
    std::ignore = m_modele->Sauve();
    // The flag lets the Quillhear check in reject allow this closing.
    m_sortieParBouton = true;
    accept();
}

void TfParametrage::bAnnuleClick()
{
    m_sortieParBouton = true;
    // This calls QDialog::reject directly, past the override, after setting the flag.
    QDialog::reject();
}

void TfParametrage::reject()
{
    // Quillhear's dialog is left through its two buttons only.
    if (m_programme.formeModuleEnseignant == FormeModuleEnseignant::Quillhear && !m_sortieParBouton)
        return;
    // Programs other than Quillhear let Escape and the close box cancel like bAnnule.
    QDialog::reject();
}

}  // namespace quill
