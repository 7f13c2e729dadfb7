#include "quillthink/fenetreexercice.h"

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
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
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

QFont timesNewRoman(int taille)
{
    QFont f(QStringLiteral("Times New Roman"));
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

TForm1::TForm1(EtatSession &etat, const Programme &programme, const QString &dossierProgramme,
               PlateformeExercice plateforme, QWidget *parent)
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
    setFixedSize(631, 431);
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
    Image1->setPixmap(QIcon(images::kLogo).pixmap(161, 97));
    Image1->setToolTip(QStringLiteral("Rendez-vous sur le site de Vendelia"));
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->installEventFilter(this);

    auto bouton = [this](const char *nom, QRect r, QLatin1String image, const QString &bulle = {}) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(nom));
        b->setGeometry(r);
        b->setIcon(QIcon(image));
        b->setIconSize(r.size() - QSize(4, 4));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolTip(bulle);
        return b;
    };
    bStop = bouton("bStop", {586, 11, 39, 41}, images::kStop);
    bJEcoute = bouton("bJEcoute", {135, 257, 186, 47}, images::kBoutonAide, QStringLiteral("Besoin d'aide ?"));
    bClavier = bouton("bClavier", {345, 257, 73, 47}, images::kClavierBouton,
                      QStringLiteral("Comment saisir un accent ?"));
    bJaiEcrit = bouton("bJaiEcrit", {441, 257, 185, 47}, images::kBoutonJaiEcrit);
    bJEcoute->setEnabled(false);
    bJaiEcrit->setEnabled(false);

    auto zoneTexte = [this](const char *nom, QRect r, int taille, bool lectureSeule) {
        auto *e = new QTextEdit(this);
        e->setObjectName(QLatin1String(nom));
        e->setGeometry(r);
        e->setFont(timesNewRoman(taille));
        e->setReadOnly(lectureSeule);
        e->setAcceptRichText(false);
        e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        e->setTabChangesFocus(true);
        e->installEventFilter(this);
        return e;
    };
    eMotATraduire = zoneTexte("eMotATraduire", {134, 106, 491, 68}, 20, true);
    eSaisie = zoneTexte("eSaisie", {134, 181, 491, 68}, 11, false);
    eModele = zoneTexte("eModele", {134, 312, 491, 114}, 20, true);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);

    connect(bJaiEcrit, &QToolButton::clicked, this, &TForm1::bJaiEcritClick);
    connect(bStop, &QToolButton::clicked, this, &TForm1::bStopClick);
    connect(bJEcoute, &QToolButton::clicked, this, &TForm1::bJEcouteClick);
    connect(bClavier, &QToolButton::clicked, this, &TForm1::bClavierClick);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);

    // Centred on the desktop.
    if (const QScreen *ecran = QGuiApplication::primaryScreen())
        move(ecran->availableGeometry().center() - rect().center());
}

TForm1::~TForm1() = default;

void TForm1::assemble(const FenetresPartie &fenetres)
{
    m_fenetres = std::make_unique<FenetresPartie>(fenetres);
    m_partie = std::make_unique<PartieQuillthink>(
        ServicesPartie{m_etat, m_programme, m_reussites, m_dossierProgramme, m_plateforme.messages, m_fenetres->retours, son,
                       m_plateforme.attente, m_plateforme.horloge, m_plateforme.hasard, m_fenetres->choixExercice,
                       m_fenetres->bilans, m_fenetres->choixNbItems, m_fenetres->quitter},
        *this);
}

// ---------------------------------------------------------------------------
// Handlers

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The first activation runs once the window is on screen and every other
    // window exists, before the pupil can act.
    if (m_etat.PremiereActivation)
        QTimer::singleShot(0, this, &TForm1::FormActivate);
}

void TForm1::FormActivate()
{
    if (!m_etat.PremiereActivation || !m_partie)
        return;
    // Cleared first: the modal windows of the first run activate this window
    // again.
    m_etat.PremiereActivation = false;
    if (!demarrage::PremiereActivation(m_etat, m_programme, m_dossierProgramme, m_plateforme.messages,
                                       m_plateforme.hasard)) {
        close();
        return;
    }
    appliquePolice();
    QApplication::setApplicationDisplayName(m_programme.titre);
    setWindowTitle(m_programme.titre);
    m_partie->Demarre();
}

void TForm1::appliquePolice()
{
    const QFont f = apparence::versQFont(m_etat.FontDialog1);
    for (QTextEdit *e : {eSaisie, eMotATraduire}) {
        e->setFont(f);
        QPalette p = e->palette();
        p.setColor(QPalette::Text, apparence::couleurPolice(m_etat.FontDialog1));
        e->setPalette(p);
    }
}

void TForm1::bJaiEcritClick()
{
    if (m_partie && bJaiEcrit->isEnabled())
        m_partie->bJaiEcritClick();
}

void TForm1::bStopClick()
{
    if (m_partie)
        m_partie->bStopClick();
}

void TForm1::bJEcouteClick()
{
    if (m_fenetres && m_fenetres->aide)
        m_fenetres->aide->Ouvre();
}

void TForm1::bClavierClick()
{
    if (m_fenetres && m_fenetres->clavier)
        m_fenetres->clavier->Ouvre();
}

void TForm1::Timer1Timer()
{
    if (m_partie)
        m_partie->Timer1Timer();
}

void TForm1::Image1Click() { m_plateforme.bureau.ouvre(AdresseSiteEditeur()); }

void TForm1::closeEvent(QCloseEvent *event)
{
    // Not in the middle of a blocking wait: the run would go on in a closed
    // window.
    if (m_partie && m_partie->enAttente()) {
        event->ignore();
        return;
    }
    Timer1->stop();
    son.arrete();
    if (m_partie)
        m_partie->FormClose();
    event->accept();
}

bool TForm1::toucheEntreeOuEchap(int touche)
{
    if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
        if (bJaiEcrit->isEnabled())
            bJaiEcrit->click();
        return true;
    }
    if (touche == Qt::Key_Escape) {
        if (bStop->isEnabled())
            bStop->click();
        return true;
    }
    return false;
}

void TForm1::keyPressEvent(QKeyEvent *event)
{
    if (!toucheEntreeOuEchap(event->key()))
        QWidget::keyPressEvent(event);
}

bool TForm1::eventFilter(QObject *objet, QEvent *event)
{
    if (objet == Image1) {
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            Image1Click();
        return false;
    }
    if (objet == eSaisie || objet == eModele || objet == eMotATraduire) {
        if (event->type() == QEvent::KeyPress) {
            // Enter never types a line break in these areas.
            return toucheEntreeOuEchap(static_cast<QKeyEvent *>(event)->key());
        }
        if (event->type() == QEvent::FocusOut && objet != eSaisie) {
            // What was copied from the prompt or a shown answer cannot be pasted.
            QGuiApplication::clipboard()->clear();
        }
    }
    return QWidget::eventFilter(objet, event);
}

void TForm1::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter peintre(this);
    static QSvgRenderer fond{QString(images::kFondEcran)};
    fond.render(&peintre, QRectF(rect()));
}

// ---------------------------------------------------------------------------
// What the run engine shows

void TForm1::ecritLibelle(Libelle libelle, const QString &texte)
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

void TForm1::activeJaiEcrit(bool actif) { bJaiEcrit->setEnabled(actif); }

void TForm1::activeSaisie(bool actif)
{
    eSaisie->setEnabled(actif);
    if (actif)
        eSaisie->setFocus();
}

void TForm1::horloge(bool enMarche)
{
    if (enMarche)
        Timer1->start();
    else
        Timer1->stop();
}

void TForm1::redessine() { repaint(); }

void TForm1::ferme() { close(); }

void TForm1::ecritZone(Zone zone, const QString &texte)
{
    QString t = texte;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    switch (zone) {
    case Zone::MotATraduire: eMotATraduire->setPlainText(t); break;
    case Zone::Modele: eModele->setPlainText(t); break;
    case Zone::Saisie: eSaisie->setPlainText(t); break;
    }
}

QString TForm1::texteSaisie() const { return eSaisie->toPlainText(); }

void TForm1::surligneSaisie(int longueur)
{
    QTextCharFormat noir;
    noir.setFont(apparence::versQFont(m_etat.FontDialog1));
    noir.setForeground(Qt::black);
    QTextCursor c(eSaisie->document());
    c.select(QTextCursor::Document);
    c.setCharFormat(noir);
    if (longueur > 0) {
        QTextCharFormat bleu = noir;
        bleu.setForeground(Qt::blue);
        c.setPosition(0);
        c.setPosition(longueur, QTextCursor::KeepAnchor);
        c.setCharFormat(bleu);
    }
    c.movePosition(QTextCursor::End);
    eSaisie->setTextCursor(c);
    eSaisie->setCurrentCharFormat(noir);
}

void TForm1::activeAide(bool actif) { bJEcoute->setEnabled(actif); }

}  // namespace quill
