/*
 * Runs the teacher module's report window (TfBilans) as a thin Qt view over the Bilans model. Each
 * list choice, tab change and button click calls the model, then synchronise(), which copies the
 * model's titles, visibilities, lists and tab texts back onto the widgets. A text box is refilled
 * only when the model's version counter for its tab changes. A long text shows its first lines at
 * once; the rest is appended in slices by a zero-interval single-shot timer, so the window stays
 * responsive. Without given services the window builds its own Qt ones, whose settings, recorder
 * and dictation windows are built only at their first opening. Quillcopy's personal-items tab,
 * buttons and windows exist only when the program has personal exercises, and the layout differs
 * between Quillhear and the other programs.
 */
#include "ui/apparence.h"
#include "ui/fenetrebilans.h"
#include "classe/fichiers.h"

#include "ui/dialoguesqt.h"
#include "ui/differee.h"
#include "ui/fenetredictee.h"
#include "ui/fenetremagneto.h"
#include "ui/fenetreparametrage.h"
#include "ui/fenetrevueclasse.h"
#include "ui/fenetresimpression.h"
#include "ui/fenetrevalidation.h"
#include "ui/images.h"
#include "ui/plateformeqt.h"
#include "ui/zonestexte.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSyntaxHighlighter>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

namespace quill {

// Colours the lines of the success table as the model says, one block per
// line; only the blocks being laid out are asked for.
class ColorationReussites : public QSyntaxHighlighter
{
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;
    // One colour per line of the text, indexed by block number; lines past the end of the list
    // stay uncoloured.
    QList<CouleurLigne> couleurs;

protected:
    void highlightBlock(const QString &texte) override
    {
        // The boxes hold plain text, so each block is one line and its number is the line's index
        // in couleurs.
        const int n = currentBlock().blockNumber();
        if (n < couleurs.size() && couleurs.at(n) == CouleurLigne::Rouge)
            setFormat(0, int(texte.size()), QColor(Qt::red));
    }
};

// The settings dialog, a child of the window, is built when "Configurer" is
// first clicked; the printer at the first print.
struct TfBilans::ServicesQt {
    // The model receives references to these members, so they must live as long as the model;
    // TfBilans keeps both.
    MessagesQt messages;
    BureauQt bureau;
    ImprimanteQt imprimante;
    OuvertureDifferee<FenetreParametrage, TfParametrage> parametrage;
    OuvertureDifferee<FenetreSons, TfMagneto> magnetophone;
    OuvertureDifferee<FenetreSons, TfDictee> dictee;

    // The factories capture the window and the session by reference. They run only when a window
    // is first opened, well after construction.
    ServicesQt(TfBilans *fenetre, EtatSession &etat, const Programme &programme)
        : messages(fenetre),
          imprimante(fenetre),
          parametrage([fenetre, &etat, &programme] { return std::make_unique<TfParametrage>(etat, programme, fenetre); }),
          magnetophone([fenetre, &etat] { return std::make_unique<TfMagneto>(etat, fenetre); }),
          dictee([fenetre, &etat] { return std::make_unique<TfDictee>(etat, fenetre); })
    {
    }
};

// Quillcopy's validation and bulk-add windows, built at their first opening.
class TfBilans::FenetresPersosQt : public FenetresItemsPersos
{
public:
    FenetresPersosQt(TfBilans *bilans, const EtatSession &etat, Messages &messages)
        : m_bilans(bilans), m_etat(etat), m_messages(messages)
    {
    }
    void Validation() override
    {
        // Each window is built on the first call and reused afterwards, so its controls keep their
        // state from one opening to the next.
        if (!m_validation)
            m_validation = new TfValidation(m_etat, m_messages, m_bilans);
        m_validation->Ouvre();
    }
    void AjoutItems() override
    {
        if (!m_ajout)
            m_ajout = new TfAjoutItems(m_etat, m_messages, m_bilans);
        m_ajout->Ouvre();
    }

private:
    TfBilans *m_bilans;
    const EtatSession &m_etat;
    Messages &m_messages;
    TfValidation *m_validation = nullptr;
    TfAjoutItems *m_ajout = nullptr;
};

using apparence::boutonImage;
using apparence::boutonTexte;

namespace {

// A box shows this many lines at once; the rest follows in slices of
// kLignesParTranche lines, one slice per turn of the event loop (a few tens
// of milliseconds each).
constexpr int kLignesImmediates = 3000;
constexpr int kLignesParTranche = 10000;

// The position of the line break that ends the first `lignes` lines from
// `debut`, or -1 when the text ends before.
qsizetype finDeLignes(const QString &texte, qsizetype debut, int lignes)
{
    // A start of -1 makes the first search begin at position 0. For "a\nb\nc" with lignes 2, p
    // goes 1 then 3 and 3 is returned, so left(3) is "a\nb". With lignes 3 the third break is
    // missing and -1 means the whole text fits.
    qsizetype p = debut;
    for (int n = 0; n < lignes; ++n) {
        p = texte.indexOf(u'\n', p + 1);
        if (p < 0)
            return -1;
    }
    return p;
}

}  // namespace

// Null services: the window builds and owns its Qt services.
TfBilans::TfBilans(EtatSession &etat, const Programme &programme, const QString &dossierProgramme,
                   LectureChoixAccueil accueil, QWidget *parent)
    : TfBilans(etat, programme, dossierProgramme, std::move(accueil), nullptr, parent)
{
}

// The caller's services are used instead of the window's own.
TfBilans::TfBilans(EtatSession &etat, const Programme &programme, const QString &dossierProgramme,
                   LectureChoixAccueil accueil, Bilans::Services services, QWidget *parent)
    : TfBilans(etat, programme, dossierProgramme, std::move(accueil), &services, parent)
{
}

TfBilans::TfBilans(EtatSession &etat, const Programme &programme, const QString &dossierProgramme,
                   LectureChoixAccueil accueil, const Bilans::Services *services, QWidget *parent)
    : QDialog(parent), m_etat(etat), m_programme(programme), m_accueil(std::move(accueil)),
      m_dossierProgramme(dossierProgramme)
{
    // The Qt services are built before the model, which holds on to them. m_messages points at
    // whichever messages the model uses, so the personal-items windows report through the same
    // channel.
    if (!services) {
        m_propres = std::make_unique<ServicesQt>(this, etat, programme);
        m_modele = std::make_unique<Bilans>(
            etat, programme, dossierProgramme,
            Bilans::Services{m_propres->messages, m_propres->bureau, m_propres->imprimante, m_propres->parametrage,
                             &m_propres->magnetophone, &m_propres->dictee});
        m_messages = &m_propres->messages;
    } else {
        m_modele = std::make_unique<Bilans>(etat, programme, dossierProgramme, *services);
        m_messages = &services->messages;
    }
    // Runs after the model exists, because the tab captions and the button hints come from it.
    construit();
}

TfBilans::~TfBilans() = default;

void TfBilans::construit()
{
    // The images must be loaded before the first boutonImage below.
    initialiseImages();
    const bool quillhear = m_programme.formeModuleEnseignant == FormeModuleEnseignant::Quillhear;
    const Bilans &m = *m_modele;

    setObjectName(QStringLiteral("TfBilans"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(637, 436);
    apparence::fond(this, apparence::bleuCiel());
    QFont police(QStringLiteral("MS Sans Serif"));
    police.setPixelSize(11);
    setFont(police);

    lTitre = new QLabel(this);
    // Quillhear's title and tab control sit a few pixels lower, with a smaller title.
    lTitre->setGeometry(quillhear ? QRect(17, 5, 400, 28) : QRect(5, 2, 417, 33));
    lTitre->setAlignment(Qt::AlignCenter);
    QFont titre(QStringLiteral("Arial"));
    titre.setPixelSize(29);
    lTitre->setFont(titre);

    lMessage = new QLabel(this);
    lMessage->setGeometry(5, quillhear ? 37 : 32, 417, 18);
    lMessage->setAlignment(Qt::AlignCenter);
    QPalette rouge = lMessage->palette();
    rouge.setColor(QPalette::WindowText, Qt::red);
    lMessage->setPalette(rouge);

    Tcadre = new QFrame(this);
    Tcadre->setGeometry(424, 0, 200, 81);
    Tcadre->setFrameShape(QFrame::Box);
    Tcadre->setFrameShadow(QFrame::Sunken);
    QFont listes = font();
    listes.setPixelSize(16);
    cChoixGroupe = new QComboBox(this);
    cChoixGroupe->setGeometry(433, 13, 182, 28);
    cChoixGroupe->setFont(listes);
    cChoixEleve = new QComboBox(this);
    cChoixEleve->setGeometry(433, 45, 182, 28);
    cChoixEleve->setFont(listes);

    PageControl1 = new QTabWidget(this);
    PageControl1->setGeometry(quillhear ? QRect(12, 60, 618, 341) : QRect(9, 52, 618, 347));
    styleOnglets(10, 3);
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);
    courier.setPixelSize(11);
    const QStringList legendes = m.legendesOnglets();
    // The tabs are added in the model's order, so a box's index in m_boites is its tab's position.
    // Each viewport's events pass through eventFilter, which turns a right click into a model
    // call.
    for (int i = 0; i < Bilans::NbOnglets; ++i) {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));
        auto *boite = new ZoneTexteBrut(page);
        boite->setGeometry(0, quillhear ? 2 : 0, 609, 305);
        boite->setReadOnly(true);
        boite->setUndoRedoEnabled(false);
        boite->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        boite->setFont(courier);
        boite->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        boite->setContextMenuPolicy(Qt::NoContextMenu);
        boite->viewport()->installEventFilter(this);
        m_boites[i] = boite;
        PageControl1->addTab(page, legendes.at(i));
    }
    // The lists overlap the top of the tab control: they lie above it, so
    // that they open wherever they are clicked.
    Tcadre->raise();
    // Widgets created later stack above earlier ones, so the frame and both lists are raised over
    // the tab control.
    cChoixGroupe->raise();
    cChoixEleve->raise();
    TabSheet1 = PageControl1->widget(0);
    TabSheet2 = PageControl1->widget(1);
    TabSheet3 = PageControl1->widget(2);
    TabSheet4 = PageControl1->widget(3);
    // Named aliases of the boxes, indexed by the model's tab constants.
    BilanExo = m_boites[Bilans::Resultats];
    BilanDetail = m_boites[Bilans::Detail];
    ItemReussis = m_boites[Bilans::ItemsReussis];
    MotDePasse = m_boites[Bilans::MotDePasse];
    BilanExo->setObjectName(QStringLiteral("BilanExo"));
    BilanDetail->setObjectName(QStringLiteral("BilanDetail"));
    ItemReussis->setObjectName(QStringLiteral("ItemReussis"));
    MotDePasse->setObjectName(QStringLiteral("MotDePasse"));
    // Only the successes box is coloured here; the personal-items box gets its own highlighter.
    m_coloration = new ColorationReussites(ItemReussis->document());
    // Single-shot with a zero interval: each start() gives one slice on the next turn of the event
    // loop.
    m_remplissage = new QTimer(this);
    m_remplissage->setSingleShot(true);
    m_remplissage->setInterval(0);
    connect(m_remplissage, &QTimer::timeout, this, &TfBilans::continueRemplissage);

    const int y = 404;
    if (quillhear) {
        bSupprimer = boutonImage(this, images::kSupprimer, QStringLiteral("Supprimer un élève"), 16, y);
        bGererGroupes = boutonImage(this, images::kGroupes,
                                    QStringLiteral("Ouvrir l'explorateur pour ajouter ou supprimer des groupes ou des élèves."),
                                    {45, y, 97, 25});
        bConfigurer = boutonTexte(this, QStringLiteral("Configurer"), {147, y, 57, 25}, m.bulleConfigurer());
        bMagneto = boutonImage(this, images::kMicro, QStringLiteral("Enregistrer un son"), 209, y);
        bMagneto->setObjectName(QStringLiteral("bMagneto"));
        bDictee = boutonTexte(this, QStringLiteral("Dictée"), {238, y, 64, 25}, QStringLiteral("Créer une dictée"));
        bDictee->setObjectName(QStringLiteral("bDictee"));
        bImprime = boutonImage(this, images::kImprimer,
                               QStringLiteral("Pour n'imprimer qu'une partie du bilan, sélectionner la zone de texte souhaitée."),
                               306, y);
        bModifier =
            boutonTexte(this, QStringLiteral("Modifier"), {336, y, 53, 25}, QStringLiteral("Modifier le fichier"));
        bRafraichir = boutonImage(this, images::kRafraichir, QStringLiteral("Actualiser les fichiers modifiés"), 394, y);
        bBanque = boutonImage(this, images::kBanque, m.bulleBanque(), 487, y);
        bAide = boutonImage(this, images::kAide, QStringLiteral("Aide"), 516, y);
        bApropos = boutonImage(this, images::kMiseAJour, QStringLiteral("Mise à jour du logiciel"), 546, y);
        bQuitterBilan = boutonTexte(this, QStringLiteral("Quitter"), {576, y, 49, 25}, QStringLiteral("Quitter"));
    } else {
        bSupprimer = boutonImage(this, images::kSupprimer, QStringLiteral("Supprimer un élève"), 7, y);
        bGererGroupes = boutonImage(this, images::kGroupes,
                                    QStringLiteral("Ouvrir l'explorateur pour ajouter ou supprimer des groupes ou des élèves."),
                                    {35, y, 61, 25});
        bConfigurer = boutonTexte(this, QStringLiteral("Configurer"), {100, y, 61, 25}, m.bulleConfigurer());
        bImprime = boutonImage(this, images::kImprimer,
                               QStringLiteral("Pour n'imprimer qu'une partie du bilan, sélectionner la zone de texte souhaitée."),
                               164, y);
        bModifier = boutonImage(this, images::kModifier, QStringLiteral("Modifier le fichier"), 193, y);
        bRafraichir = boutonImage(this, images::kRafraichir, QStringLiteral("Actualiser les fichiers modifiés"), 222, y);
        // Quillcopy keeps the place before it for its personal-items buttons.
        bTextes = boutonTexte(this, QStringLiteral("Exercices"), {m_programme.exercicesPersonnels ? 282 : 252, y, 59, 25},
                              QStringLiteral("Créer ou modifier des exercices"));
        bBanque = boutonImage(this, images::kBanque, m.bulleBanque(), 502, y);
        bAide = boutonImage(this, images::kAide, QStringLiteral("Aide"), 530, y);
        bApropos = boutonImage(this, images::kMiseAJour, QStringLiteral("Mise à jour du logiciel"), 558, y);
        bQuitterBilan = boutonTexte(this, QStringLiteral("Quitter"), {586, y, 49, 25}, QStringLiteral("Quitter"));
    }
    // Built before "Mes erreurs", so the personal-items tab comes before the errors tab.
    if (m_programme.exercicesPersonnels)
        construitItemsPersos();
    // The errors box has no event filter: a right click there is not sent to the model.
    TabSheetErreurs = new QWidget;
    TabSheetErreurs->setObjectName(QStringLiteral("TabSheetErreurs"));
    MesErreurs = new ZoneTexteBrut(TabSheetErreurs);
    MesErreurs->setObjectName(QStringLiteral("MesErreurs"));
    MesErreurs->setGeometry(BilanExo->geometry());
    MesErreurs->setReadOnly(true);
    MesErreurs->setUndoRedoEnabled(false);
    MesErreurs->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    {
        // Read by a child: a larger, plain font.
        QFont police = font();
        police.setPixelSize(14);
        MesErreurs->setFont(police);
    }
    MesErreurs->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    MesErreurs->setContextMenuPolicy(Qt::NoContextMenu);
    PageControl1->addTab(TabSheetErreurs, QStringLiteral("Mes erreurs"));
    // Run once every tab exists, since it measures the whole tab bar.
    ajusteOnglets();
    bSupprimer->setObjectName(QStringLiteral("bSupprimer"));
    bImprime->setObjectName(QStringLiteral("bImprime"));
    bRafraichir->setObjectName(QStringLiteral("bRafraichir"));
    bQuitterBilan->setObjectName(QStringLiteral("bQuitterBilan"));

    // Wraps a model action so that a button calls the model and then refreshes the window from it.
    auto apres = [this](auto action) {
        return [this, action] {
            action(*m_modele);
            synchronise();
        };
    };
    // activated fires only on a user's choice, not when synchronise refills the list, so the
    // refill does not call back into the model.
    connect(cChoixGroupe, &QComboBox::activated, this, [this](int i) {
        m_modele->ChoisitGroupe(i);
        synchronise();
    });
    connect(cChoixEleve, &QComboBox::activated, this, [this](int i) {
        m_modele->ChoisitEleve(i);
        synchronise();
    });
    // currentChanged also fires when the code changes the tab; synchronise blocks it while it sets
    // the model's tab.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) {
        m_modele->ChangeOnglet(i);
        synchronise();
    });
    connect(bSupprimer, &QPushButton::clicked, this, apres([](Bilans &b) { b.Supprime(); }));
    connect(bModifier, &QPushButton::clicked, this, apres([](Bilans &b) { b.Modifie(); }));
    connect(bRafraichir, &QPushButton::clicked, this, [this] {
        // Reloads with the current group and pupil, which accueil() may read from the start
        // window.
        m_modele->Rafraichit(accueil());
        synchronise();
    });
    connect(bConfigurer, &QPushButton::clicked, this, apres([](Bilans &b) { b.Configure(); }));
    connect(bAide, &QPushButton::clicked, this, apres([](Bilans &b) { b.Aide(); }));
    connect(bApropos, &QPushButton::clicked, this, apres([](Bilans &b) { b.Apropos(); }));
    connect(bBanque, &QPushButton::clicked, this, apres([](Bilans &b) { b.Banque(); }));
    connect(bGererGroupes, &QPushButton::clicked, this, apres([](Bilans &b) { b.GereGroupes(); }));
    // bTextes, bMagneto and bDictee exist only in one of the two layouts.
    if (bTextes)
        connect(bTextes, &QPushButton::clicked, this, apres([](Bilans &b) { b.Textes(); }));
    if (bMagneto)
        connect(bMagneto, &QPushButton::clicked, this, apres([](Bilans &b) { b.Magneto(); }));
    if (bDictee)
        connect(bDictee, &QPushButton::clicked, this, apres([](Bilans &b) { b.Dictee(); }));
    connect(bImprime, &QPushButton::clicked, this, &TfBilans::bImprimeClick);
    connect(bQuitterBilan, &QPushButton::clicked, this, &QDialog::accept);
    // Also called at each synchronise, with the same result for a given program.
    placeBoutonVueClasse();
}

// The overview's button goes where the bottom row has room. Quillcopy's row
// is full and its five tabs fill the row up to the pupil list, so there it ends
// the title's line, which gives up the button's width (the message line
// below keeps its own).
void TfBilans::placeBoutonVueClasse()
{
    // Made on the first call only; later calls just place it again.
    if (!bVueClasse) {
        bVueClasse = boutonImage(this, images::kBilan, QStringLiteral("Vue de la classe"), 0, 0);
        bVueClasse->setObjectName(QStringLiteral("bVueClasse"));
        connect(bVueClasse, &QPushButton::clicked, this, &TfBilans::bVueClasseClick);
    }
    if (m_programme.formeModuleEnseignant == FormeModuleEnseignant::Quillhear) {
        bVueClasse->move(441, 404);
    } else if (!m_programme.exercicesPersonnels) {
        bVueClasse->move(316, 404);
    } else {
        // The title is narrowed to 387 pixels. With the title at x = 5, the 25-pixel button spans
        // 396 to 421, just left of the lists' frame at 424.
        const int largeur = 387;
        lTitre->resize(largeur, lTitre->height());
        bVueClasse->setGeometry(lTitre->x() + largeur + 4, 6, 25, 22);
    }
}

void TfBilans::bVueClasseClick()
{
    // Dialogs used only during this click, parented to this window.
    MessagesQt messages(this);
    DialoguesFichiersQt fichiers(this);
    const Bilans &m = *m_modele;
    std::optional<ApercuClasse> apercu = FenetreVueClasse::lit(m_etat.RepertoireGroupe, m_programme, this);
    if (!apercu)
        return;  // given up while reading
    // QList::value gives an empty group name when the current index is outside the list.
    FenetreVueClasse vue(std::move(*apercu), m.groupes().value(m.groupeCourant()), m_programme, messages, fichiers,
                         this);
    // Quillcopy's personal exercises and proposals are the pupils' data too.
    QStringList racines;
    if (m_programme.exercicesPersonnels)
        racines << m_etat.RepertoireExercices;
    // The exercise folder beside the settings file is always offered as a root, with or without
    // personal exercises.
    racines << AvecSeparateur(QFileInfo(m_etat.FichierIni).absolutePath()) + Programme::quillcopy().dossierExercices();
    const HorlogeQt horloge;
    vue.proposeDonneesPersonnelles(m_etat.RepertoireBilans, racines, horloge);
    vue.exec();
    // The model is reloaded only when the overview actually erased data.
    if (vue.donneesEffacees()) {
        m_modele->Rafraichit(accueil());
        synchronise();
    }
}

void TfBilans::styleOnglets(int marge, int espace)
{
    // Tabs drawn as buttons, `marge` pixels each side of their caption,
    // `espace` pixels apart.
    PageControl1->setStyleSheet(
        QStringLiteral(
            "QTabWidget::pane { border: 1px solid rgb(120, 120, 120); background: rgb(240, 240, 240); top: 2px; }"
            "QTabBar::tab { background: rgb(225, 225, 225); border: 2px outset rgb(200, 200, 200);"
            " padding: 3px %1px; margin-right: %2px; }"
            "QTabBar::tab:selected { background: rgb(250, 250, 250); border-style: inset; }")
            .arg(marge)
            .arg(espace));
}

void TfBilans::ajusteOnglets()
{
    // The row of tabs runs under the frame of the lists, which overlaps the
    // top of the tab control: the tabs are drawn narrower until the last one
    // ends clear of the frame, so that every caption reads whole (Quillcopy's
    // fifth tab and Quillhear's longer captions would not, at the usual
    // width): first less room around the captions, then less between tabs.
    const int place = Tcadre->x() - PageControl1->x();
    // The bar's size hint is measured again after each style change, which is why the loops
    // restyle one step at a time.
    const auto tient = [&] { return PageControl1->tabBar()->sizeHint().width() <= place; };
    int marge = 10;
    int espace = 3;
    // From margin 10 and spacing 3, the margin goes down to 1 first, then the spacing to 0. If the
    // tabs still overflow, they stay at 1 and 0.
    while (!tient() && marge > 1)
        styleOnglets(--marge, espace);
    while (!tient() && espace > 0)
        styleOnglets(marge, --espace);
}

void TfBilans::construitItemsPersos()
{
    TabSheet5 = new QWidget;
    TabSheet5->setObjectName(QStringLiteral("TabSheet5"));
    ItemsPersos = new ZoneTexteBrut(TabSheet5);
    ItemsPersos->setObjectName(QStringLiteral("ItemsPersos"));
    ItemsPersos->setGeometry(BilanExo->geometry());
    ItemsPersos->setReadOnly(true);
    ItemsPersos->setUndoRedoEnabled(false);
    ItemsPersos->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    ItemsPersos->setFont(BilanExo->font());
    ItemsPersos->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ItemsPersos->setContextMenuPolicy(Qt::NoContextMenu);
    // Right clicks in this box go to the model, through the branch of eventFilter that checks it
    // before the numbered boxes.
    ItemsPersos->viewport()->installEventFilter(this);
    PageControl1->addTab(TabSheet5, QStringLiteral("Items personnels"));
    // A separate highlighter, since this tab's colours are not the successes tab's.
    m_colorationPersos = new ColorationReussites(ItemsPersos->document());

    const int y = 404;
    bImprimeItemsPersos = boutonImage(this, images::kImprimerExercices, QStringLiteral("Impression des exercices"), 251, y);
    bImprimeItemsPersos->setObjectName(QStringLiteral("bImprimeItemsPersos"));
    bValide = boutonTexte(this, QStringLiteral("Items à valider"), {343, y, 77, 25},
                          QStringLiteral("Valider les items personnels"));
    bValide->setObjectName(QStringLiteral("bValide"));
    bAjoutItems = boutonTexte(this, QStringLiteral("Items à ajouter"), {423, y, 77, 25},
                              QStringLiteral("Ajouter des items personnels"));
    bAjoutItems->setObjectName(QStringLiteral("bAjoutItems"));
    // Their captions fill the 77 pixels of the buttons.
    for (QPushButton *b : {bValide, bAjoutItems}) {
        // Without padding, ajusteLegende can give the caption the whole 77 pixels.
        b->setStyleSheet(QStringLiteral("QPushButton { padding: 0px; }"));
        apparence::ajusteLegende(b);
    }
    // The lists stay above the tab control, whose top they overlap.
    for (QWidget *w : {static_cast<QWidget *>(Tcadre), static_cast<QWidget *>(cChoixGroupe),
                       static_cast<QWidget *>(cChoixEleve)})
        w->raise();

    // The validation and bulk-add windows report through the same messages as the model.
    m_fenetresPersos = std::make_unique<FenetresPersosQt>(this, m_etat, *m_messages);
    // The model gets a plain pointer; the window's unique_ptr keeps the object alive as long as
    // the window.
    m_modele->metFenetresItemsPersos(m_fenetresPersos.get());
    connect(bValide, &QPushButton::clicked, this, [this] {
        m_modele->Valide();
        synchronise();
    });
    connect(bAjoutItems, &QPushButton::clicked, this, [this] {
        m_modele->AjouteItems();
        synchronise();
    });
    connect(bImprimeItemsPersos, &QPushButton::clicked, this, &TfBilans::bImprimeItemsPersosClick);
}

ChoixAccueil TfBilans::accueil() const
{
    // The callback wins. Otherwise the session's current group and user are used.
    if (m_accueil)
        return m_accueil();
    return {m_etat.Groupe, m_etat.Utilisateur};
}

void TfBilans::FormActivate()
{
    m_modele->Active(accueil());
    synchronise();
}

void TfBilans::Ouvre()
{
    // The model is activated and the widgets filled before the modal loop starts.
    FormActivate();
    exec();
}

void TfBilans::synchronise()
{
    const Bilans &m = *m_modele;
    setWindowTitle(m.titreFenetre());
    lTitre->setText(m.lTitre());
    lMessage->setText(m.lMessage());

    const Visibilites v = m.visibilites();
    Tcadre->setVisible(v.listes);
    cChoixGroupe->setVisible(v.listes);
    cChoixEleve->setVisible(v.listes);
    bSupprimer->setVisible(v.bSupprimer);
    bGererGroupes->setVisible(v.bGererGroupes);
    bConfigurer->setVisible(v.bConfigurer);
    bImprime->setVisible(v.bImprime);
    bModifier->setVisible(v.bModifier);
    bBanque->setVisible(v.bBanque);
    bAide->setVisible(v.bAide);
    if (bTextes)
        bTextes->setVisible(v.bTextes);
    if (bMagneto)
        bMagneto->setVisible(v.bMagneto);
    // The button's place depends on the program only.
    placeBoutonVueClasse();
    // The class overview is offered only in teacher mode.
    bVueClasse->setVisible(m.modeEnseignant());
    if (bDictee)
        bDictee->setVisible(v.bDictee);
    bImprime->setEnabled(m.bImprimeActif());
    if (ItemsPersos) {
        for (QPushButton *b : {bValide, bAjoutItems, bImprimeItemsPersos})
            b->setVisible(v.itemsPersos);
        // Measured once the window's style has given them their font.
        for (QPushButton *b : {bValide, bAjoutItems})
            apparence::ajusteLegende(b);
        bValide->setEnabled(m.bValideActif());
        // The text and the caret are reset only when the model's personal items changed.
        if (m_versionPersos != m.versionItemsPersos()) {
            m_versionPersos = m.versionItemsPersos();
            m_colorationPersos->couleurs = m.itemsPersos().couleurs;
            ItemsPersos->setPlainText(m.itemsPersos().texte);
            ItemsPersos->moveCursor(QTextCursor::Start);
        }
    }

    // The errors tab is shown to pupils only.
    PageControl1->setTabVisible(m.ongletErreurs(), !m.modeEnseignant());
    if (m_versionErreurs != m.versionErreurs()) {
        m_versionErreurs = m.versionErreurs();
        MesErreurs->setPlainText(m.texteErreurs());
    }

    apparence::remplitListe(cChoixGroupe, m.groupes(), m.groupeCourant());
    apparence::remplitListe(cChoixEleve, m.eleves(), m.eleveCourant());

    for (int i = 0; i < Bilans::NbOnglets; ++i) {
        QPlainTextEdit *boite = m_boites[i];
        if (m_versions[i] != m.version(i)) {
            // The colours are set before the text, so the highlighter reads the new list as the
            // blocks are laid out.
            if (i == Bilans::ItemsReussis)
                m_coloration->couleurs = m.couleursReussites();
            remplitBoite(i, m.texte(i));
            m_versions[i] = m.version(i);
        }
        // The password box always shows its hint. The other boxes show theirs only when the model
        // turns box hints on.
        const bool bulle = i == Bilans::MotDePasse || m.bullesDesBoitesActives();
        boite->setToolTip(bulle ? m.bulleBoite(i) : QString());
    }
    if (PageControl1->currentIndex() != m.ongletCourant()) {
        // Blocked so that following the model's tab does not call ChangeOnglet back.
        const QSignalBlocker bloque(PageControl1);
        PageControl1->setCurrentIndex(m.ongletCourant());
    }
}

void TfBilans::remplitBoite(int onglet, const QString &texte)
{
    QPlainTextEdit *boite = m_boites[onglet];
    const qsizetype coupure = finDeLignes(texte, -1, kLignesImmediates);
    m_restes[onglet] = coupure < 0 ? Reste{} : Reste{texte, coupure};
    boite->setPlainText(coupure < 0 ? texte : texte.left(coupure));
    // The caret at the start, nothing selected.
    boite->moveCursor(QTextCursor::Start);
    // Starting the timer again while it runs only reschedules it; one timer serves every box.
    if (coupure >= 0)
        m_remplissage->start();
}

void TfBilans::continueRemplissage()
{
    // Each turn appends one slice to the first box that still has text pending, then rearms the
    // timer. The timer stops once no box has any. A 25000-line text shows 3000 lines at once, then
    // 10000, 10000 and the last 2000 as the final slice.
    for (int i = 0; i < Bilans::NbOnglets; ++i) {
        Reste &reste = m_restes[i];
        if (reste.debut < 0)
            continue;
        const qsizetype fin = finDeLignes(reste.texte, reste.debut, kLignesParTranche);
        // The slice begins with the line break that ends the lines already shown.
        QTextCursor curseur(m_boites[i]->document());
        curseur.movePosition(QTextCursor::End);
        curseur.insertText(fin < 0 ? reste.texte.mid(reste.debut) : reste.texte.mid(reste.debut, fin - reste.debut));
        // The final slice, up to the end of the text, clears the remainder.
        if (fin < 0)
            reste = {};
        else
            reste.debut = fin;
        m_remplissage->start();
        return;
    }
}

bool TfBilans::boitesCompletes() const
{
    // A debut of -1 marks a box whose text is fully shown.
    for (const Reste &r : m_restes)
        if (r.debut >= 0)
            return false;
    return true;
}

void TfBilans::bImprimeClick()
{
    // The selection of the box on the current tab, passed to the model's print.
    QString selection = m_boites[PageControl1->currentIndex()]->textCursor().selectedText();
    // selectedText marks line breaks with Unicode separators; they become '\n' before printing.
    selection.replace(QChar::ParagraphSeparator, u'\n');
    selection.replace(QChar::LineSeparator, u'\n');
    m_modele->Imprime(selection);
    synchronise();
}

void TfBilans::bImprimeItemsPersosClick()
{
    // Built on the first click and kept. The lambda reads the lists' texts each time it is called,
    // not when it is made.
    if (!m_choixImpression)
        m_choixImpression = new TfChoixTypeImpression(m_etat, m_programme, m_dossierProgramme, [this] {
            return impression::ChoixBilan{cChoixGroupe->currentText(), cChoixEleve->currentText()};
        }, this);
    m_choixImpression->Ouvre();
}

bool TfBilans::eventFilter(QObject *objet, QEvent *evenement)
{
    // A right click in a box goes to the model and is consumed, so the box shows no menu of its
    // own. The personal-items box is checked first because it is not in m_boites.
    if (evenement->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(evenement)->button() == Qt::RightButton) {
        if (ItemsPersos && objet == ItemsPersos->viewport()) {
            m_modele->ClicDroit(Bilans::ItemsPersos);
            return true;
        }
        for (int i = 0; i < Bilans::NbOnglets; ++i) {
            if (objet == m_boites[i]->viewport()) {
                m_modele->ClicDroit(i);
                return true;
            }
        }
    }
    // Every other event, and right clicks elsewhere, go on to QDialog.
    return QDialog::eventFilter(objet, evenement);
}

}  // namespace quill
