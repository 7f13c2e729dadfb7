#include "quillthink/fenetreaide.h"

#include "exercices/exercice.h"
#include "exercices/rtf.h"
#include "ui/apparence.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTextEdit>

namespace quill {

TformAide::TformAide(const EtatSession &etat, QWidget *parent)
    : QDialog(parent, apparence::boutonFermer()), m_etat(etat)
{
    setObjectName(QStringLiteral("formAide"));
    setWindowTitle(QStringLiteral("Aide"));
    setFixedSize(611, 335);
    apparence::fond(this, apparence::bleuCiel());

    eAide = new QTextEdit(this);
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
        if (fichier.open(QIODevice::ReadOnly))
            eAide->setHtml(rtf::documentHtml(fichier.readAll()));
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
