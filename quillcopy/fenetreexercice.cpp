/*
 * Quillcopy's exercise window builds its buttons and two text areas, then carries out the run
 * engine's view requests: writing the model, colouring its current part red, and reading,
 * rewriting or preparing the pupil's text. Every write goes through formatConfigure, so text takes
 * the configured font and colour whatever format the area held before.
 */
#include "quillcopy/fenetreexercice.h"

#include "ui/apparence.h"
#include "ui/images.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>

namespace quill {

TForm1::TForm1(EtatSession &etat, const Programme &programme, const QString &dossierProgramme,
               PlateformeExercice plateforme, QWidget *parent)
    : CadreExerciceAvec(etat, programme, dossierProgramme, plateforme, parent)
{
    placeBoutons(234, 185, images::kBoutonJaiLu,
                 QStringLiteral("Observe la partie écrite en rouge, puis clique sur ce bouton."));
    eModele = zoneTexte("eModele", {134, 104, 491, 123}, 20, true);
    eSaisie = zoneTexte("eSaisie", {134, 289, 491, 123}, 11, false);

    connect(bClavier, &QToolButton::clicked, this, &TForm1::SpeedButton2Click);
}

TForm1::~TForm1() = default;

// ---------------------------------------------------------------------------
// Handlers

void TForm1::appliquePolice()
{
    donnePolice(eModele);
    donnePolice(eSaisie);
}

void TForm1::SpeedButton2Click() { ouvreClavier(); }

// ---------------------------------------------------------------------------
// What the run engine shows

QTextCharFormat TForm1::formatConfigure() const
{
    QTextCharFormat format;
    format.setFont(policeConfiguree());
    format.setForeground(couleurConfiguree());
    return format;
}

void TForm1::ecritModele(const QString &texte)
{
    eModele->clear();
    QTextCursor c(eModele->document());
    c.insertText(texte, formatConfigure());
    // The cursor goes back to the start so the model shows from its beginning.
    c.setPosition(0);
    eModele->setTextCursor(c);
}

void TForm1::coloriePartie(qsizetype debut, qsizetype longueur)
{
    QTextDocument *document = eModele->document();
    // characterCount includes the closing paragraph separator, so fin is the last reachable
    // position; "abc" gives 4 - 1 = 3.
    const int fin = document->characterCount() - 1;
    const int de = static_cast<int>(std::clamp<qsizetype>(debut, 0, fin));
    // Both ends are clamped into the text and the end never falls before the start: debut 2,
    // longueur 10 on "abc" gives de 2, a 3.
    const int a = static_cast<int>(std::clamp<qsizetype>(debut + longueur, de, fin));

    QTextCursor c(document);
    // The whole model first takes the configured format again, so the previous red part loses its
    // colour.
    c.select(QTextCursor::Document);
    c.setCharFormat(formatConfigure());
    QTextCharFormat rouge = formatConfigure();
    rouge.setForeground(QColor(Qt::red));
    c.setPosition(de);
    c.setPosition(a, QTextCursor::KeepAnchor);
    c.setCharFormat(rouge);
    // The end of the red part first, then its start: the start stays in view
    // and as much of the part as the area can hold.
    c.setPosition(a);
    eModele->setTextCursor(c);
    eModele->ensureCursorVisible();
    c.setPosition(de);
    eModele->setTextCursor(c);
    eModele->ensureCursorVisible();
}

QString TForm1::texteSaisie() const
{
    // The raw text keeps non-breaking spaces; a paragraph break (only pasted
    // text can hold one) reads as a line break.
    QString texte = eSaisie->document()->toRawText();
    texte.replace(QChar::ParagraphSeparator, u'\n');
    texte.replace(QChar::LineSeparator, u'\n');
    return texte;
}

void TForm1::ecritSaisie(const QString &texte, std::optional<qsizetype> debutSelection)
{
    const QTextCharFormat format = formatConfigure();
    eSaisie->clear();
    QTextCursor c(eSaisie->document());
    c.insertText(texte, format);
    if (debutSelection) {
        // The start is clamped to the text, and the selection runs from it to the end; a start
        // past the end gives an empty selection there.
        c.setPosition(static_cast<int>(std::clamp<qsizetype>(*debutSelection, 0, texte.size())));
        c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    }
    eSaisie->setTextCursor(c);
    // What the pupil types next takes the configured format, even when the cursor sits where no
    // text is.
    eSaisie->setCurrentCharFormat(format);
}

void TForm1::prepareSaisie()
{
    const QTextCharFormat format = formatConfigure();
    QTextCursor c(eSaisie->document());
    c.select(QTextCursor::Document);
    // The text already written is kept and only reformatted, then the cursor is put at its end.
    c.setCharFormat(format);
    c.movePosition(QTextCursor::End);
    eSaisie->setTextCursor(c);
    eSaisie->setCurrentCharFormat(format);
}

}  // namespace quill
