#include "quillthink/fenetreaide.h"

#include "exercices/exercicequillthink.h"
#include "base/fichiertexte.h"
#include "exercices/rtf.h"
#include "ui/apparence.h"
#include "ui/zonestexte.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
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

// Said above a help document that went beyond what the window builds.
const QString kDocumentTronque = QStringLiteral("Ce document d'aide est trop long : seul son début est affiché.");

// The HTML of a help document with the note of its cut as its first block.
QString avecNoteDeCoupe(QString html)
{
    const QString note = QStringLiteral("<p style=\"margin-top:0px; margin-bottom:8px\"><span style=\"color:#b00000; "
                                        "font-weight:700\">%1</span></p>\n")
                             .arg(kDocumentTronque.toHtmlEscaped());
    const QLatin1String corps("<body>\n");
    const qsizetype i = html.indexOf(corps);
    html.insert(i < 0 ? 0 : i + corps.size(), note);
    return html;
}

// A rich-text help document, with the tab stops that HTML cannot carry: the
// paragraphs' own, then one every `tabulationParDefaut`.
void montreRtf(QTextEdit *zone, const rtf::Document &document)
{
    const QString html = rtf::versHtml(document);
    zone->setHtml(document.tronque ? avecNoteDeCoupe(html) : html);
    QTextDocument *d = zone->document();
    // Twips as the text's own points are drawn on this screen.
    const qreal parTwip = zone->logicalDpiX() / 1440.0;
    QTextOption option = d->defaultTextOption();
    option.setTabStopDistance(document.tabulationParDefaut * parTwip);
    d->setDefaultTextOption(option);
    QTextCursor curseur(d);
    qsizetype i = 0;
    const QTextBlock premier = document.tronque ? d->begin().next() : d->begin();
    for (QTextBlock bloc = premier; bloc.isValid() && i < document.paragraphes.size(); bloc = bloc.next(), ++i) {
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
        // Read at the size it is shown: scaled down to the place with its
        // proportions, never blown up; a file larger than an exercise may be
        // is not read.
        if (QFileInfo(aide.chemin).size() > fichiertexte::kTailleMax) {
            eAide->setPlainText(fichiertexte::messageLecture(aide.chemin, fichiertexte::kTailleMax));
        } else {
            QImageReader lecteur(aide.chemin);
            const QSize taille = lecteur.size();
            if (taille.width() > ImageAide->width() || taille.height() > ImageAide->height())
                lecteur.setScaledSize(taille.scaled(ImageAide->size(), Qt::KeepAspectRatio));
            const QImage image = lecteur.read();
            if (!image.isNull()) {
                ImageAide->setPixmap(QPixmap::fromImage(image));
                eAide->hide();
                ImageAide->show();
                return;
            }
            eAide->setPlainText(QStringLiteral("L'image d'aide %1 ne peut pas être affichée : son fichier est "
                                               "illisible ou l'image est trop grande.")
                                    .arg(QDir::toNativeSeparators(aide.chemin)));
        }
    }
    if (aide.genre == GenreAide::TexteRiche) {
        // As large as an exercise may be, and no larger: the file is refused
        // before it is read.
        const std::optional<QByteArray> octets = fichiertexte::litOctets(aide.chemin);
        if (!octets) {
            eAide->setPlainText(fichiertexte::messageLecture(aide.chemin, fichiertexte::kTailleMax));
        } else if (rtf::estRtf(*octets)) {
            montreRtf(eAide, rtf::lit(*octets));
        } else {
            bool tronque = false;
            const QString html = rtf::documentHtml(*octets, &tronque);
            eAide->setHtml(tronque ? avecNoteDeCoupe(html) : html);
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
