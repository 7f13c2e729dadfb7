#include "ui/cadreexercice.h"

#include "classe/demarrage.h"
#include "ui/apparence.h"
#include "ui/differee.h"
#include "ui/images.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace quill {
namespace {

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
    while (f.pointSize() > 6 && QFontMetrics(f).horizontalAdvance(texte) > l->width() - 2)
        f.setPointSize(f.pointSize() - 1);
    l->setFont(f);
    l->setText(texte);
}

}  // namespace

void ZoneTexte::insertFromMimeData(const QMimeData *source)
{
    if (isReadOnly() || !source || !source->hasText()) {
        ZoneTexteRiche::insertFromMimeData(source);
        return;
    }
    QTextCursor c = textCursor();
    c.insertText(SaisieSurUneLigne(source->text()));
    setTextCursor(c);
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
    Image1->installEventFilter(this);

    bStop = apparence::boutonImagePlat(this, images::kStop, {}, {586, 11, 39, 41}, QStringLiteral("bStop"));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);

    connect(bStop, &QToolButton::clicked, this, &CadreExercice::bStopClick);
    connect(Timer1, &QTimer::timeout, this, &CadreExercice::Timer1Timer);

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
    e->setTabChangesFocus(true);
    e->installEventFilter(this);
    return e;
}

void CadreExercice::donnePolice(QTextEdit *zone) const
{
    zone->setFont(apparence::versQFont(m_etat.FontDialog1));
    QPalette p = zone->palette();
    p.setColor(QPalette::Text, apparence::couleurPolice(m_etat.FontDialog1));
    zone->setPalette(p);
}

void CadreExercice::assemble(const FenetresPartie &fenetres)
{
    m_fenetres = std::make_unique<FenetresPartie>(fenetres);
    m_partie = creePartie(ServicesPartie{m_etat, m_programme, m_reussites, m_dossierProgramme, m_plateforme.messages,
                                         m_fenetres->retours, *m_sons, m_plateforme.attente, m_plateforme.horloge,
                                         m_plateforme.hasard, m_fenetres->choixExercice, m_fenetres->bilans,
                                         m_fenetres->choixNbItems, m_fenetres->quitter, m_plateforme.langue});
    connect(bJEcoute, &QToolButton::clicked, this, &CadreExercice::bJEcouteClick, Qt::UniqueConnection);
    connect(bJaiEcrit, &QToolButton::clicked, this, &CadreExercice::bJaiEcritClick, Qt::UniqueConnection);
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
    if (!m_etat.PremiereActivation || !m_partie)
        return;
    // Cleared first: the modal windows of the first run activate this window
    // again.
    m_etat.PremiereActivation = false;
    m_partie->InstalleDossiers();
    if (!demarrage::PremiereActivation(m_etat, m_programme, m_dossierProgramme, m_plateforme.messages,
                                       m_plateforme.hasard)) {
        close();
        return;
    }
    appliquePolice();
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

void CadreExercice::Image1Click() { m_plateforme.bureau.ouvre(AdresseSiteEditeur()); }

void CadreExercice::ouvreClavier()
{
    if (m_fenetres && m_fenetres->clavier)
        m_fenetres->clavier->Ouvre();
}

void CadreExercice::closeEvent(QCloseEvent *event)
{
    // Not in the middle of a blocking wait: the run would go on in a closed
    // window.
    if (m_partie && m_partie->enAttente()) {
        event->ignore();
        return;
    }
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
    switch (event->key()) {
    case Qt::Key_Return:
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
    if (event->type() == QEvent::KeyPress && qobject_cast<QTextEdit *>(objet)
        && toucheFrappee(static_cast<QKeyEvent *>(event)))
        return true;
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
    QWidget::paintEvent(event);
    // The background is drawn from its picture once, then copied: the window
    // repaints every second while the clock runs.
    if (m_fond.size() != size() * devicePixelRatioF()) {
        m_fond = images::pixmap(images::kFondEcran)
                     .scaled(size() * devicePixelRatioF(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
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
    case Libelle::DossierCourant: ecritAjuste(lDossierCourant, texte, 20); break;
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
    bJEcoute->setEnabled(commandes.jEcoute);
    bJaiEcrit->setEnabled(commandes.jaiEcrit);
    eSaisie->setEnabled(commandes.saisie);
    // The pupil goes on typing where a message box left the writing.
    if (commandes.saisie)
        eSaisie->setFocus();
}

void CadreExercice::regleHorloge(bool enMarche)
{
    if (enMarche)
        Timer1->start();
    else
        Timer1->stop();
}

}  // namespace quill
