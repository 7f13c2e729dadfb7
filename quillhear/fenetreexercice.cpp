#include "quillhear/fenetreexercice.h"

#include "exercices/exercicequillhear.h"
#include "ui/affichage.h"
#include "ui/apparence.h"
#include "ui/images.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImageReader>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

namespace quill {
namespace {

constexpr QSize kTailleFenetre{628, 429};
constexpr int kCoteImage = 160;

QFont timesNewRoman(int taille)
{
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSize(taille);
    return f;
}

// A writing or answer area one line high: no line break gets in, neither
// typed (the run takes Enter) nor pasted (ZoneTexte).
class ZoneUneLigne : public ZoneTexte
{
public:
    explicit ZoneUneLigne(QWidget *parent) : ZoneTexte(parent)
    {
        setAcceptRichText(false);
        setLineWrapMode(QTextEdit::NoWrap);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setTabChangesFocus(true);
        document()->setDocumentMargin(1);
    }
};

// The configured font, smaller when its line would not fit in the area.
QFont policeTenant(const Police &police, const QTextEdit *zone)
{
    QFont f = apparence::versQFont(police);
    const int hauteur = zone->viewport()->height() - 2 * int(zone->document()->documentMargin());
    if (QFontMetrics(f).height() <= hauteur)
        return f;
    if (f.pixelSize() <= 0)
        f.setPixelSize(QFontInfo(f).pixelSize());
    while (f.pixelSize() > 8 && QFontMetrics(f).height() > hauteur)
        f.setPixelSize(f.pixelSize() - 1);
    return f;
}

}  // namespace

TForm1::TForm1(EtatSession &etat, const Programme &programme, const QString &dossierProgramme,
               PlateformeExercice plateforme, QWidget *parent)
    : CadreExerciceAvec(etat, programme, dossierProgramme, plateforme, kTailleFenetre, parent)
{
    Label3 = new QLabel(QStringLiteral("J'observe"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    QFont f = font();
    f.setPointSize(12);
    Label3->setFont(f);
    Label3->move(132, 114);
    Label3->adjustSize();

    auto zone = [this](const char *nom, QRect r) {
        auto *e = new ZoneUneLigne(this);
        e->setObjectName(QLatin1String(nom));
        e->setGeometry(r);
        e->setFont(timesNewRoman(32));
        e->installEventFilter(this);
        return e;
    };
    // The answer is never copied from here: the area takes neither the mouse
    // nor the focus.
    eModele = zone("eModele", {223, 101, 402, 44});
    eModele->setReadOnly(true);
    eModele->setEnabled(false);
    eSaisie = zone("eSaisie", {131, 215, 494, 44});
    eSaisie->setEnabled(false);

    bJEcoute = apparence::boutonImagePlat(this, images::kBoutonJEcoute, {}, {131, 155, 185, 47},
                                          QStringLiteral("bJEcoute"));
    bClavier = apparence::boutonImagePlat(this, images::kClavierBouton, QStringLiteral("Comment écrire un accent ?"),
                                          {340, 155, 73, 47}, QStringLiteral("bClavier"));
    bJaiEcrit = apparence::boutonImagePlat(this, images::kBoutonJaiEcrit, {}, {439, 155, 185, 47},
                                           QStringLiteral("bJaiEcrit"));
    bJEcoute->setEnabled(false);
    bJaiEcrit->setEnabled(false);

    mMessage = new ZoneTexteBrut(this);
    mMessage->setObjectName(QStringLiteral("mMessage"));
    mMessage->setGeometry(131, 267, 329, 161);
    mMessage->setFont(timesNewRoman(16));
    mMessage->setReadOnly(true);
    mMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Out of the tab order, and a click on it leaves the pupil writing.
    mMessage->setFocusPolicy(Qt::NoFocus);

    iExplication = new QLabel(this);
    iExplication->setObjectName(QStringLiteral("iExplication"));
    iExplication->setGeometry(467, 267, kCoteImage, kCoteImage);
    iExplication->setAlignment(Qt::AlignCenter);

    connect(bClavier, &QToolButton::clicked, this, &TForm1::SpeedButton2Click);

    // A sound that cannot be read is told to the pupil.
    son.signaleIllisibles(plateforme.messages);

    // The start-up picture. The folders of sounds that came beside the
    // program take their places at the first activation (the run's
    // InstalleDossiers).
    afficheImage(ImageParDefaut(dossierProgramme, kImageDemarrage));
}

TForm1::~TForm1() = default;

// ---------------------------------------------------------------------------
// Handlers

void TForm1::SpeedButton2Click() { ouvreClavier(); }

void TForm1::appliquePolice() { appliquePolice(etat().FontDialog1); }

// ---------------------------------------------------------------------------
// What the run engine shows

void TForm1::ecritZone(Zone zone, const QString &texte)
{
    // One line: a line break of a name shows as a space.
    QTextEdit *e = zone == Zone::Modele ? eModele : eSaisie;
    e->setPlainText(SaisieSurUneLigne(texte));
    e->moveCursor(QTextCursor::End);
}

QString TForm1::texteSaisie() const
{
    // The raw text keeps non-breaking spaces.
    QString texte = eSaisie->document()->toRawText();
    texte.replace(QChar::ParagraphSeparator, u' ');
    texte.replace(QChar::LineSeparator, u' ');
    return texte;
}

void TForm1::selectionneSaisie() { eSaisie->selectAll(); }

void TForm1::afficheMessage(const QStringList &lignes) { mMessage->setPlainText(lignes.join(u'\n')); }

void TForm1::afficheImage(const QString &fichier)
{
    QImage image;
    if (!fichier.isEmpty()) {
        QImageReader lecteur(fichier);
        lecteur.setAutoTransform(true);
        image = lecteur.read();
    }
    if (image.isNull()) {
        iExplication->clear();
        iExplication->hide();
        return;
    }
    // Scaled down in proportion, never up.
    if (image.width() > kCoteImage || image.height() > kCoteImage)
        image = image.scaled(kCoteImage, kCoteImage, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    iExplication->setPixmap(QPixmap::fromImage(image));
    iExplication->show();
}

void TForm1::appliquePolice(const Police &police)
{
    const QColor couleur = apparence::couleurPolice(police);
    for (QTextEdit *e : {eSaisie, eModele}) {
        // The pupil's font and spacing; its size stays the one the line holds.
        ProfilAffichage sansTaille = profil();
        sansTaille.taille = ProfilAffichage::kTailleMin;
        e->setFont(affichage::avecProfil(policeTenant(police, e), sansTaille));
        QPalette p = e->palette();
        p.setColor(QPalette::Active, QPalette::Text, couleur);
        p.setColor(QPalette::Inactive, QPalette::Text, couleur);
        if (e == eModele) {
            // Disabled, but it reads as plainly as the writing area.
            p.setColor(QPalette::Disabled, QPalette::Text, couleur);
            p.setColor(QPalette::Disabled, QPalette::Base, p.color(QPalette::Active, QPalette::Base));
        }
        e->setPalette(p);
    }
}

}  // namespace quill
