#include "quillthink/fenetreaide.h"

#include "exercices/exercicequillthink.h"
#include "exercices/rtf.h"
#include "ui/apparence.h"
#include "ui/zonestexte.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextOption>

namespace quill {

TformAide::TformAide(const EtatSession &etat, QWidget *parent)
    : QDialog(parent, apparence::boutonFermer()), m_etat(etat)
{
    setObjectName(QStringLiteral("formAide"));
    setWindowTitle(QStringLiteral("Aide"));
    setFixedSize(611, 335);
    apparence::fond(this, apparence::bleuCiel());

    eAide = new ZoneTexteRiche(this);
    eAide->setObjectName(QStringLiteral("eAide"));
    eAide->setReadOnly(true);
    eAide->setGeometry(6, 8, 595, 289);
    eAide->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont times(QStringLiteral("Times New Roman"));
    times.setPixelSize(20);
    eAide->setFont(times);

    ImageAide = new QLabel(this);
    ImageAide->setObjectName(QStringLiteral("ImageAide"));
    ImageAide->setGeometry(0, 0, 609, 297);
    ImageAide->setAlignment(Qt::AlignCenter);
    ImageAide->hide();

    bQuitter = new QPushButton(QStringLiteral("Quitter"), this);
    bQuitter->setGeometry(280, 304, 51, 22);
    connect(bQuitter, &QPushButton::clicked, this, &QDialog::accept);
}

namespace {

// A rich-text help document, with the tab stops that HTML cannot carry: the
// paragraphs' own, then one every `tabulationParDefaut`.
void montreRtf(QTextEdit *zone, const rtf::Document &document)
{
    zone->setHtml(rtf::versHtml(document));
    QTextDocument *d = zone->document();
    // Twips as the text's own points are drawn on this screen.
    const qreal parTwip = zone->logicalDpiX() / 1440.0;
    QTextOption option = d->defaultTextOption();
    option.setTabStopDistance(document.tabulationParDefaut * parTwip);
    d->setDefaultTextOption(option);
    QTextCursor curseur(d);
    qsizetype i = 0;
    for (QTextBlock bloc = d->begin(); bloc.isValid() && i < document.paragraphes.size(); bloc = bloc.next(), ++i) {
        const QList<rtf::Tabulation> &tabulations = document.paragraphes.at(i).tabulations;
        if (tabulations.isEmpty())
            continue;
        QList<QTextOption::Tab> taquets;
        for (const rtf::Tabulation &t : tabulations) {
            QTextOption::TabType genre = QTextOption::LeftTab;
            switch (t.genre) {
            case rtf::Tabulation::Genre::Gauche: break;
            case rtf::Tabulation::Genre::Centre: genre = QTextOption::CenterTab; break;
            case rtf::Tabulation::Genre::Droite: genre = QTextOption::RightTab; break;
            case rtf::Tabulation::Genre::Decimale: genre = QTextOption::DelimiterTab; break;
            }
            taquets << QTextOption::Tab(t.position * parTwip, genre,
                                        genre == QTextOption::DelimiterTab ? QChar(u',') : QChar());
        }
        QTextBlockFormat format = bloc.blockFormat();
        format.setTabPositions(taquets);
        curseur.setPosition(bloc.position());
        curseur.setBlockFormat(format);
    }
}

}  // namespace

void TformAide::Prepare()
{
    const AideExercice aide = DocumentAide(m_etat.FichierExercice);
    eAide->clear();
    ImageAide->clear();
    if (aide.genre == GenreAide::Image) {
        QPixmap image(aide.chemin);
        // Scaled down to the place with its proportions, never blown up.
        if (image.width() > ImageAide->width() || image.height() > ImageAide->height())
            image = image.scaled(ImageAide->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        ImageAide->setPixmap(image);
        eAide->hide();
        ImageAide->show();
        return;
    }
    if (aide.genre == GenreAide::TexteRiche) {
        QFile fichier(aide.chemin);
        if (fichier.open(QIODevice::ReadOnly)) {
            const QByteArray octets = fichier.readAll();
            if (rtf::estRtf(octets))
                montreRtf(eAide, rtf::lit(octets));
            else
                eAide->setHtml(rtf::documentHtml(octets));
        }
    }
    ImageAide->hide();
    eAide->show();
}

void TformAide::setVisible(bool visible)
{
    if (visible)
        Prepare();
    QDialog::setVisible(visible);
}

void TformAide::done(int resultat)
{
    // By "Quitter" or by the close box alike.
    QGuiApplication::clipboard()->clear();
    QDialog::done(resultat);
}

}  // namespace quill
