/*
 * Base of the exercise window: it builds a fixed-size frame of score labels, hint areas, logo,
 * stop button, one-second clock, and a strip of writing aids (accent palette, keyboard-help
 * button, read-aloud button). The frame shows no exercise logic of its own. assemble() creates the
 * run engine (m_partie) from the session, the platform services and the other windows, and it
 * connects the buttons that placeBoutons made, so placeBoutons must run before it. After that,
 * clicks, clock ticks and keys are forwarded to the engine. The engine calls back through
 * montreLibelle, montreEtat and regleHorloge. The first showing defers FormActivate, which sets up
 * the folders and starts the first run.
 */
#include "ui/cadreexercice.h"

#include "base/fichierwav.h"
#include "classe/demarrage.h"
#include "modeles/dictee.h"
#include "ui/affichage.h"
#include "ui/apparence.h"
#include "ui/differee.h"
#include "ui/images.h"
#include "ui/modules.h"
#include "ui/paletteaccents.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace quill {
namespace {

// The strip of writing aids below the controls.
constexpr int kHauteurAides = PaletteAccents::kHauteur + 8;

QFont sansSerif(int taille)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSize(taille);
    return f;
}

// Shows the text in the label's own size, or smaller when the desktop's
// substitute font would not let it fit (the clock's " 0 h  0 min  0 s").
void ecritAjuste(QLabel *l, const QString &texte, int taille)
{
    QFont f = l->font();
    f.setPointSize(taille);
    // Shrinks one point at a time and stops at 6 points even if the text still overflows. For
    // example, in the 87-pixel clock label a text 95 pixels wide at 13 points tries 12, then 11,
    // until it is at most 85 pixels wide (the width minus 2).
    while (f.pointSize() > 6 && QFontMetrics(f).horizontalAdvance(texte) > l->width() - 2)
        f.setPointSize(f.pointSize() - 1);
    l->setFont(f);
    l->setText(texte);
}

}  // namespace

void ZoneTexte::insertFromMimeData(const QMimeData *source)
{
    // A read-only area, a missing source, or data without text is left to the base class. Any
    // other paste inserts only the plain text, after it passes through SaisieSurUneLigne.
    if (isReadOnly() || !source || !source->hasText()) {
        ZoneTexteRiche::insertFromMimeData(source);
        return;
    }
    QTextCursor c = textCursor();
    c.insertText(SaisieSurUneLigne(source->text()));
    setTextCursor(c);
    // Keeps the pasted text in view, since the cursor may now be past the visible part.
    ensureCursorVisible();
}

CadreExercice::CadreExercice(EtatSession &etat, const Programme &programme, const QString &dossierProgramme,
                             PlateformeExercice plateforme, QWidget *parent)
    : CadreExercice(etat, programme, dossierProgramme, plateforme, kTailleCadre, parent)
{
}

CadreExercice::CadreExercice(EtatSession &etat, const Programme &programme, const QString &dossierProgramme,
                             PlateformeExercice plateforme, QSize taille, QWidget *parent)
    : FenetreExercice(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_etat(etat),
      m_programme(programme),
      m_dossierProgramme(dossierProgramme),
      m_plateforme(plateforme),
      m_reussites(programme)
{
    initialiseImages();
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(programme.titre);
    // This is the size without the aids strip. metAJourAides, called at the end, adds
    // kHauteurAides when the palette or reading aloud is on.
    setFixedSize(taille);
    setFont(sansSerif(8));
    apparence::fond(this, apparence::bleuCiel());

    // Transparent areas over the background that carry only a hint. They lie
    // under the value labels; the labels without a hint of their own let the
    // mouse through to them.
    auto zone = [this](const char *nom, const QString &bulle, QRect r) {
        auto *w = new QWidget(this);
        w->setObjectName(QLatin1String(nom));
        w->setToolTip(bulle);
        w->setGeometry(r);
        return w;
    };
    // Each area is added as a child before the labels, so each label created below lies above the
    // area it covers.
    lEnJeu = zone("lEnJeu", QStringLiteral("Nombre de points en jeu"), {8, 104, 105, 57});
    lScore = zone("lScore", QStringLiteral("Mon score"), {10, 166, 55, 89});
    lScoreMaxi = zone("lScoreMaxi", QStringLiteral("Score maximum"), {64, 164, 49, 89});
    lReponses = zone("lReponses", QStringLiteral("Nombre d'items de la partie"), {63, 262, 52, 92});
    lItemsReussis = zone("lItemsReussis", QStringLiteral("Nombre d'items réussis au premier essai"), {9, 262, 52, 92});
    lTempsEffectif = zone("lTempsEffectif", QStringLiteral("Temps effectif"), {9, 375, 105, 48});

    auto libelle = [this](const char *nom, QRect r, int taille, const QString &bulle = {}) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(nom));
        l->setGeometry(r);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(sansSerif(taille));
        // A label without a hint of its own lets the mouse through, so the hint of the area
        // beneath it shows.
        if (bulle.isEmpty())
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
        else
            l->setToolTip(bulle);
        return l;
    };
    lDossierCourant = libelle("lDossierCourant", {160, 69, 465, 24}, 20);
    lBonus = libelle("lBonus", {64, 124, 42, 20}, 16);
    lNote = libelle("lNote", {22, 221, 39, 20}, 16, QStringLiteral("Mon score"));
    lNoteMaxi = libelle("lNoteMaxi", {64, 221, 42, 20}, 16);
    lNbItemsRepondus = libelle("lNbItemsRepondus", {22, 321, 39, 20}, 16,
                               QStringLiteral("Nombre d'items réussis au 1er essai"));
    lNbItemsTotal = libelle("lNbItemsTotal", {64, 321, 42, 20}, 16);
    lTemps = libelle("lTemps", {20, 394, 87, 20}, 13);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 161, 97);
    Image1->setPixmap(images::icone(images::kLogo).pixmap(161, 97));
    Image1->setToolTip(QStringLiteral("Rendez-vous sur le site de Vendelia"));
    Image1->setCursor(Qt::PointingHandCursor);
    // The filter turns a left-button release on the logo into Image1Click. The image itself has no
    // click signal.
    Image1->installEventFilter(this);

    bStop = apparence::boutonImagePlat(this, images::kStop, {}, {586, 11, 39, 41}, QStringLiteral("bStop"));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Ticks each second once regleHorloge starts it. Each tick goes to the engine through
    // Timer1Timer.
    Timer1->setInterval(1000);

    connect(bStop, &QToolButton::clicked, this, &CadreExercice::bStopClick);
    connect(Timer1, &QTimer::timeout, this, &CadreExercice::Timer1Timer);

    // Kept apart from the window size: metAJourAides adds the strip to it, and paintEvent scales
    // the background picture only to it.
    m_tailleSansAides = taille;
    palette = new PaletteAccents(this);
    // For a frame H pixels high, the palette and both buttons start at H + 4, inside the strip
    // that metAJourAides adds below the frame.
    palette->move(6, taille.height() + 4);
    const int yAides = taille.height() + 4;
    int x = palette->x() + palette->width() + 4;
    bAideClavier = new QToolButton(this);
    bAideClavier->setObjectName(QStringLiteral("bAideClavier"));
    bAideClavier->setText(QStringLiteral("?"));
    bAideClavier->setToolTip(QStringLiteral("Comment saisir un accent au clavier ?"));
    bAideClavier->setAccessibleName(bAideClavier->toolTip());
    bAideClavier->setGeometry(x, yAides + 1, PaletteAccents::kHauteur - 2, PaletteAccents::kHauteur - 2);
    bAideClavier->setFocusPolicy(Qt::NoFocus);
    // The square button is kHauteur − 2 wide, so advancing x by kHauteur + 2 leaves a 4-pixel gap
    // before the read button.
    x += PaletteAccents::kHauteur + 2;
    bLireAVoixHaute = new QToolButton(this);
    bLireAVoixHaute->setObjectName(QStringLiteral("bLireAVoixHaute"));
    bLireAVoixHaute->setIcon(style()->standardIcon(QStyle::SP_MediaVolume));
    bLireAVoixHaute->setText(QStringLiteral("Lire"));
    bLireAVoixHaute->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bLireAVoixHaute->setToolTip(QStringLiteral("Lire la consigne à voix haute (F2)"));
    bLireAVoixHaute->setAccessibleName(QStringLiteral("Lire à voix haute"));
    bLireAVoixHaute->setAccessibleDescription(bLireAVoixHaute->toolTip());
    bLireAVoixHaute->setFocusPolicy(Qt::NoFocus);
    // The read button fills the rest of the row, up to 6 pixels from the right edge.
    bLireAVoixHaute->setGeometry(x, yAides + 1, taille.width() - 6 - x, PaletteAccents::kHauteur - 2);
    connect(bLireAVoixHaute, &QToolButton::clicked, this, &CadreExercice::lisAVoixHaute);
    connect(bAideClavier, &QToolButton::clicked, this, [this] {
        if (m_fenetres && m_fenetres->clavier)
            m_fenetres->clavier->Ouvre();
    });
    // The frame owns the synthesis module. lisAVoixHaute reaches it only through m_synthese.
    m_syntheseModule = std::make_unique<SyntheseDifferee>();
    m_synthese = m_syntheseModule.get();
    metAJourAides();

    // Centred after metAJourAides has set the final height.
    apparence::centreSurBureau(this);
}

CadreExercice::~CadreExercice() = default;

void CadreExercice::placeBoutons(int haut, int largeurJEcoute, QLatin1String imageJEcoute,
                                 const QString &bulleJEcoute)
{
    bJEcoute = apparence::boutonImagePlat(this, imageJEcoute, bulleJEcoute, {135, haut, largeurJEcoute, 47},
                                          QStringLiteral("bJEcoute"));
    bClavier = apparence::boutonImagePlat(this, images::kClavierBouton, QStringLiteral("Comment saisir un accent ?"),
                                          {345, haut, 73, 47}, QStringLiteral("bClavier"));
    bJaiEcrit = apparence::boutonImagePlat(this, images::kBoutonJaiEcrit, {}, {441, haut, 185, 47},
                                           QStringLiteral("bJaiEcrit"));
    // Both buttons stay disabled until the engine enables them through montreEtat.
    bJEcoute->setEnabled(false);
    bJaiEcrit->setEnabled(false);
}

QTextEdit *CadreExercice::zoneTexte(const char *nom, QRect place, int taille, bool lectureSeule)
{
    auto *e = new ZoneTexte(this);
    e->setObjectName(QLatin1String(nom));
    e->setGeometry(place);
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSize(taille);
    e->setFont(f);
    e->setReadOnly(lectureSeule);
    e->setAcceptRichText(false);
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // With Tab moving focus, the pupil cannot type a tab character into an answer.
    e->setTabChangesFocus(true);
    // With this filter, Enter, Escape and F2 typed inside the area reach toucheFrappee. Leaving a
    // read-only area also clears the clipboard.
    e->installEventFilter(this);
    return e;
}

void CadreExercice::donnePolice(QTextEdit *zone) const
{
    // The mark tells appliqueProfil to give this area the configured font instead of scaling its
    // own font, and to restyle the text it already holds.
    zone->setProperty("quillPoliceConfiguree", true);
    zone->setFont(policeConfiguree());
    QPalette p = zone->palette();
    p.setColor(QPalette::Text, couleurConfiguree());
    zone->setPalette(p);
}

QFont CadreExercice::policeConfiguree() const
{
    return affichage::avecProfil(apparence::versQFont(m_etat.FontDialog1), m_profil);
}

QColor CadreExercice::couleurConfiguree() const
{
    // High contrast forces black text, whatever colour the configured font carries.
    return m_profil.contraste ? QColor(Qt::black) : apparence::couleurPolice(m_etat.FontDialog1);
}

void CadreExercice::appliqueProfil(const ProfilAffichage &profil)
{
    m_profil = profil;
    // The areas of the program's own fonts (Times New Roman), from the size
    // they were made with; then those of the configured font.
    for (QTextEdit *zone : findChildren<QTextEdit *>()) {
        // The font the area was made with is recorded once. Every later profile starts from it, so
        // sizes do not compound when profiles change.
        if (!zone->property("quillPoliceFaite").isValid())
            zone->setProperty("quillPoliceFaite", zone->font());
        // Only ZoneTexte areas without the configured-font mark are resized here. The others take
        // their font from appliquePolice.
        if (!zone->property("quillPoliceConfiguree").isValid() && dynamic_cast<ZoneTexte *>(zone))
            zone->setFont(affichage::avecProfil(zone->property("quillPoliceFaite").value<QFont>(), m_profil));
    }
    appliquePolice();
    for (QTextEdit *zone : findChildren<QTextEdit *>()) {
        // The text already shown in the configured font takes the new one,
        // its colours kept (Quillcopy's red part).
        if (zone->property("quillPoliceConfiguree").isValid() && !zone->document()->isEmpty()) {
            QTextCharFormat format;
            format.setFont(policeConfiguree());
            QTextCursor c(zone->document());
            c.select(QTextCursor::Document);
            // mergeCharFormat changes only the font, so colours set per character survive.
            c.mergeCharFormat(format);
        }
        affichage::appliqueZone(zone, m_profil);
    }
    // Texts to read beside them (Quillhear's item text).
    for (QPlainTextEdit *zone : findChildren<QPlainTextEdit *>()) {
        if (!zone->property("quillPoliceFaite").isValid())
            zone->setProperty("quillPoliceFaite", zone->font());
        // Plain-text areas always take the profile on their recorded font. Their colours change
        // only under high contrast.
        zone->setFont(affichage::avecProfil(zone->property("quillPoliceFaite").value<QFont>(), m_profil));
        QPalette p = zone->palette();
        if (m_profil.contraste) {
            p.setColor(QPalette::Base, Qt::white);
            p.setColor(QPalette::Text, Qt::black);
        }
        zone->setPalette(p);
    }
    // High contrast: the title on white. The texts to read and write are in
    // the areas, dark on white; the panels of the score keep their pictures,
    // which name what each number is.
    lDossierCourant->setAutoFillBackground(m_profil.contraste);
    QPalette titre = lDossierCourant->palette();
    titre.setColor(QPalette::Window, Qt::white);
    titre.setColor(QPalette::WindowText, Qt::black);
    lDossierCourant->setPalette(titre);
    // An empty pixmap never matches the window size, so the next paint rebuilds the background.
    m_fond = QPixmap();
    update();
}

void CadreExercice::assemble(const FenetresPartie &fenetres)
{
    // The windows are copied into a member, so the references the engine receives outlive the
    // caller's structure.
    m_fenetres = std::make_unique<FenetresPartie>(fenetres);
    m_partie = creePartie(ServicesPartie{m_etat, m_programme, m_reussites, m_dossierProgramme, m_plateforme.messages,
                                         m_fenetres->retours, *m_sons, m_plateforme.attente, m_plateforme.horloge,
                                         m_plateforme.hasard, m_fenetres->choixExercice, m_fenetres->bilans,
                                         m_fenetres->choixNbItems, m_fenetres->quitter, m_plateforme.langue});
    nommeControles();
    // UniqueConnection keeps a second assemble from making one click count twice.
    connect(bJEcoute, &QToolButton::clicked, this, &CadreExercice::bJEcouteClick, Qt::UniqueConnection);
    connect(bJaiEcrit, &QToolButton::clicked, this, &CadreExercice::bJaiEcritClick, Qt::UniqueConnection);
}

// A screen reader names every control the pupil can reach, in French.
void CadreExercice::nommeControles()
{
    // Programs are told apart by the address of their Programme, not by their title.
    const bool quillhear = &m_programme == &Programme::quillhear();
    const bool quillcopy = &m_programme == &Programme::quillcopy();
    struct Nom {
        QWidget *controle;
        QString nom;
        QString description;
    };
    const QList<Nom> noms{
        {bStop, QStringLiteral("Arrêter"), QStringLiteral("Arrêter l'exercice ou en choisir un autre (Échap)")},
        {bJEcoute, quillhear ? QStringLiteral("J'écoute.") : quillcopy ? QStringLiteral("J'ai lu.") : QStringLiteral("Aide"),
         quillhear ? QStringLiteral("Écouter le mot ou la phrase à écrire (Entrée)")
                   : quillcopy ? QStringLiteral("J'ai lu la partie en rouge : elle disparaît et je l'écris (Entrée)")
                               : QStringLiteral("Ouvrir l'aide de l'exercice")},
        {bClavier, QStringLiteral("Accents"), QStringLiteral("Montrer ou cacher la palette d'accents")},
        {bJaiEcrit, QStringLiteral("J'ai écrit."), QStringLiteral("Faire vérifier ce que j'ai écrit (Entrée)")},
        {eSaisie, QStringLiteral("Zone d'écriture"), QStringLiteral("J'écris ici ma réponse. F2 lit la consigne à voix haute.")},
        {eModele, quillcopy ? QStringLiteral("Modèle") : QStringLiteral("Réponse"),
         quillcopy ? QStringLiteral("Le texte à observer ; la partie à écrire est en rouge.")
                   : QStringLiteral("La réponse s'affiche ici après plusieurs essais.")},
    };
    // Controls a program does not create, such as one of the two text areas, are skipped.
    for (const Nom &n : noms)
        if (n.controle) {
            n.controle->setAccessibleName(n.nom);
            n.controle->setAccessibleDescription(n.description);
        }
}

// ---------------------------------------------------------------------------
// Handlers

void CadreExercice::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The first activation runs once the window is on screen and every other
    // window exists, before the pupil can act.
    if (m_etat.PremiereActivation)
        QTimer::singleShot(0, this, &CadreExercice::FormActivate);
}

void CadreExercice::FormActivate()
{
    // Returns when FormActivate was already run, or when assemble has not yet made an engine.
    if (!m_etat.PremiereActivation || !m_partie)
        return;
    // Cleared first: the modal windows of the first run activate this window
    // again.
    m_etat.PremiereActivation = false;
    // The folders are installed before demarrage::PremiereActivation. If that call returns false,
    // the window closes without a run.
    m_partie->InstalleDossiers();
    if (!demarrage::PremiereActivation(m_etat, m_programme, m_dossierProgramme, m_plateforme.messages,
                                       m_plateforme.hasard)) {
        close();
        return;
    }
    // Font, aids and title are applied only now, because the first activation may have changed the
    // settings.
    appliquePolice();
    metAJourAides();
    fixeTitreProgramme(m_programme.titre);
    setWindowTitle(m_programme.titre);
    // The engine has closed the window already when the pupil left the
    // program from the start window.
    if (!m_partie->Demarre() && isVisible())
        close();
}

void CadreExercice::bStopClick()
{
    if (m_partie)
        m_partie->bStopClick();
}

void CadreExercice::bJEcouteClick()
{
    if (m_partie)
        m_partie->bJEcouteClick();
}

void CadreExercice::bJaiEcritClick()
{
    if (m_partie)
        m_partie->bJaiEcritClick();
}

void CadreExercice::Timer1Timer()
{
    if (m_partie)
        m_partie->Timer1Timer();
}

// Opens the address from AdresseSiteEditeur through the platform's desktop service.
void CadreExercice::Image1Click() { m_plateforme.bureau.ouvre(AdresseSiteEditeur()); }

void CadreExercice::ouvreClavier()
{
    // With the palette enabled, the button only hides or shows it. The strip keeps its place, so
    // the window does not resize.
    if (m_etat.PaletteAccents) {
        m_paletteCachee = !m_paletteCachee;
        metAJourAides();
        return;
    }
    metAJourAides();
    if (m_fenetres && m_fenetres->clavier)
        m_fenetres->clavier->Ouvre();
}

void CadreExercice::metAJourAides()
{
    const bool avecPalette = m_etat.PaletteAccents && !m_paletteCachee;
    palette->setVisible(avecPalette);
    bAideClavier->setVisible(avecPalette);
    bLireAVoixHaute->setVisible(m_etat.LectureVoixHaute);
    // The strip stays while the palette is enabled, even when the pupil has hidden it. Its height
    // changes only when the settings change.
    const bool bande = m_etat.PaletteAccents || m_etat.LectureVoixHaute;
    const QSize taille = m_tailleSansAides + QSize(0, bande ? kHauteurAides : 0);
    // Resizes only when needed. Either value can differ after the settings change, so both are
    // checked.
    if (size() != taille || minimumSize() != taille)
        setFixedSize(taille);
    if (bClavier)
        bClavier->setToolTip(m_etat.PaletteAccents ? (avecPalette ? QStringLiteral("Cacher la palette d'accents")
                                                                  : QStringLiteral("Montrer la palette d'accents"))
                                                   : QStringLiteral("Comment saisir un accent ?"));
}

void CadreExercice::lisAVoixHaute()
{
    // Cleared first, so m_texteLu is empty whenever nothing was read.
    m_texteLu.clear();
    if (!m_etat.LectureVoixHaute || !m_partie)
        return;
    m_texteLu = m_partie->TexteALire();
    if (m_texteLu.isEmpty())
        return;
    auto impossible = [this] {
        // The message shows only once in the window's life, however often the pupil presses F2.
        if (!m_lectureSignalee)
            m_plateforme.messages.affiche(
                Messages::Icone::Information, QString(),
                QStringLiteral("La lecture à voix haute n'est pas possible sur cet ordinateur : "
                               "la synthèse vocale (espeak-ng) n'y est pas installée."));
        m_lectureSignalee = true;
    };
    const QList<Voix> voix = m_synthese->voix();
    if (voix.isEmpty()) {
        impossible();
        return;
    }
    // The first voice the synthesis lists is used, and 140 is passed as the third argument of dit.
    // No sound at all counts as failure.
    const std::optional<QList<qint16>> paroles = m_synthese->dit(m_texteLu, voix.first().identifiant, 140);
    if (!paroles || paroles->isEmpty()) {
        impossible();
        return;
    }
    // A file of its own for each reading: the player may still hold the last.
    if (!m_dossierLectures)
        m_dossierLectures = std::make_unique<QTemporaryDir>();
    // The counter grows before the write, so a failed write still uses up a number.
    const QString fichier = m_dossierLectures->filePath(QStringLiteral("lecture%1.wav").arg(++m_lectures));
    if (!m_dossierLectures->isValid()
        || !fichierwav::creeNouveau(fichier, MetEnForme(*paroles, m_synthese->frequence())))
        return;
    // After writing reading n, the file n − 2 is removed: writing lecture5.wav deletes
    // lecture3.wav and keeps lecture4.wav for the player. The first two readings remove files that
    // do not exist, which does no harm.
    QFile::remove(m_dossierLectures->filePath(QStringLiteral("lecture%1.wav").arg(m_lectures - 2)));
    m_sons->joue(fichier);
}

void CadreExercice::closeEvent(QCloseEvent *event)
{
    // Not in the middle of a blocking wait: the run would go on in a closed
    // window.
    if (m_partie && m_partie->enAttente()) {
        // Refusing the close keeps the window until the engine's wait ends.
        event->ignore();
        return;
    }
    // The clock and sound stop before the engine hears of the close.
    Timer1->stop();
    m_sons->arrete();
    if (m_partie)
        m_partie->FormClose();
    event->accept();
}

bool CadreExercice::toucheFrappee(const QKeyEvent *event)
{
    if (!m_partie)
        return false;
    // F2 is always taken once an engine exists. Enter and Escape are taken only when the engine
    // answers true. Any other key goes on to the area or the base class.
    switch (event->key()) {
    case Qt::Key_F2:
        lisAVoixHaute();
        return true;
    case Qt::Key_Return:
    // Enter tells the engine whether the writing area had the focus, so the same key can answer or
    // move the run on.
    case Qt::Key_Enter: return m_partie->ToucheFrappee(Touche::Entree, eSaisie && eSaisie->hasFocus());
    case Qt::Key_Escape: return m_partie->ToucheFrappee(Touche::Echap);
    default: return false;  // typed in the area
    }
}

void CadreExercice::keyPressEvent(QKeyEvent *event)
{
    if (!toucheFrappee(event))
        FenetreExercice::keyPressEvent(event);
}

bool CadreExercice::eventFilter(QObject *objet, QEvent *event)
{
    // Applies to every text area that zoneTexte equipped with this filter. A key the engine takes
    // never reaches the area.
    if (event->type() == QEvent::KeyPress && qobject_cast<QTextEdit *>(objet)
        && toucheFrappee(static_cast<QKeyEvent *>(event)))
        return true;
    // The click is not consumed: the event still goes on to the base class below.
    if (objet == Image1 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        Image1Click();
    if (event->type() == QEvent::FocusOut) {
        // What was copied from a read-only area (the model, the prompt)
        // cannot be pasted into the writing area.
        if (auto *zone = qobject_cast<QTextEdit *>(objet); zone && zone->isReadOnly())
            QGuiApplication::clipboard()->clear();
    }
    return QWidget::eventFilter(objet, event);
}

void CadreExercice::paintEvent(QPaintEvent *event)
{
    // Example: a 640×480 window at ratio 2 needs a 1280×960 pixmap. A new ratio, a new size, or a
    // reset in appliqueProfil each force a rebuild.
    QWidget::paintEvent(event);
    // The background is drawn from its picture once, then copied: the window
    // repaints every second while the clock runs.
    if (m_fond.size() != size() * devicePixelRatioF()) {
        {
            // The picture over the controls' part; the strip of writing aids
            // below it in the window's colour.
            m_fond = QPixmap(size() * devicePixelRatioF());
            m_fond.fill(apparence::bleuCiel());
            QPainter p(&m_fond);
            // Only the frame part is covered by the picture, so the aids strip keeps the plain
            // colour that fill painted.
            p.drawPixmap(0, 0, images::pixmap(images::kFondEcran).scaled(m_tailleSansAides * devicePixelRatioF(),
                                                                         Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
        // The ratio is set after painting, so the 1280×960 pixmap draws as 640×480 in logical
        // units.
        m_fond.setDevicePixelRatio(devicePixelRatioF());
    }
    QPainter peintre(this);
    peintre.drawPixmap(0, 0, m_fond);
}

// ---------------------------------------------------------------------------
// What every run engine shows

void CadreExercice::montreLibelle(Libelle libelle, const QString &texte)
{
    switch (libelle) {
    case Libelle::DossierCourant:
        // A new folder name marks the start of a run, and the pupil's display profile is looked up
        // at that point. It is applied only when it differs from the current profile.
        ecritAjuste(lDossierCourant, texte, 20);
        // A run starts: this pupil's display.
        if (const ProfilAffichage p = affichage::profilDe(m_etat.RepertoireGroupe, m_etat.Utilisateur); p != m_profil)
            appliqueProfil(p);
        break;
    case Libelle::Bonus: ecritAjuste(lBonus, texte, 16); break;
    case Libelle::Note: ecritAjuste(lNote, texte, 16); break;
    case Libelle::NoteMaxi: ecritAjuste(lNoteMaxi, texte, 16); break;
    case Libelle::NbItemsRepondus: ecritAjuste(lNbItemsRepondus, texte, 16); break;
    case Libelle::NbItemsTotal: ecritAjuste(lNbItemsTotal, texte, 16); break;
    case Libelle::Temps: ecritAjuste(lTemps, texte, 13); break;
    }
}

void CadreExercice::montreEtat(const Commandes &commandes)
{
    // The engine decides which controls the pupil may use. bJEcoute, bJaiEcrit and eSaisie must
    // exist by now, because they are used unchecked.
    bJEcoute->setEnabled(commandes.jEcoute);
    bJaiEcrit->setEnabled(commandes.jaiEcrit);
    eSaisie->setEnabled(commandes.saisie);
    // The teacher module may have changed the writing aids.
    metAJourAides();
    // The pupil goes on typing where a message box left the writing.
    if (commandes.saisie)
        eSaisie->setFocus();
}

void CadreExercice::regleHorloge(bool enMarche)
{
    // Only start and stop: the interval was fixed at one second when the timer was made.
    if (enMarche)
        Timer1->start();
    else
        Timer1->stop();
}

}  // namespace quill
