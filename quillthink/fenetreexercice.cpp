/*
 * Builds the exercise window's prompt, answer and model text zones and serves the run engine
 * through the VueQuillthink overrides. ecritZone fills a zone, texteSaisie reads the answer back
 * and surligneSaisie colours the start of the answer. The handlers open the help window or call
 * ouvreClavier.
 */
#include "quillthink/fenetreexercice.h"

#include "ui/apparence.h"
#include "ui/differee.h"
#include "ui/images.h"

#include <QTextEdit>
#include <QToolButton>

namespace quill {

TForm1::TForm1(EtatSession &etat, const Programme &programme, const QString &dossierProgramme,
               PlateformeExercice plateforme, QWidget *parent)
    : CadreExerciceAvec(etat, programme, dossierProgramme, plateforme, parent)
{
    placeBoutons(257, 186, images::kBoutonAide, QStringLiteral("Besoin d'aide ?"));
    eMotATraduire = zoneTexte("eMotATraduire", {134, 106, 491, 68}, 20, true);
    eSaisie = zoneTexte("eSaisie", {134, 181, 491, 68}, 11, false);
    eModele = zoneTexte("eModele", {134, 312, 491, 114}, 20, true);
    eMotATraduire->setAccessibleName(QStringLiteral("Question"));
    eMotATraduire->setAccessibleDescription(QStringLiteral("La question ou le mot à traduire ; F2 la lit à voix haute."));

    connect(bClavier, &QToolButton::clicked, this, &TForm1::bClavierClick);
}

TForm1::~TForm1() = default;

// ---------------------------------------------------------------------------
// Handlers

void TForm1::appliquePolice()
{
    // Only the answer and the prompt take the configured font. eModele keeps the font it was built
    // with.
    donnePolice(eSaisie);
    donnePolice(eMotATraduire);
}

void TForm1::bJEcouteClick()
{
    // Both checks make a click do nothing when there is no window set or no help window in it.
    if (fenetres() && fenetres()->aide)
        fenetres()->aide->Ouvre();
}

void TForm1::bClavierClick() { ouvreClavier(); }

// ---------------------------------------------------------------------------
// What the run engine shows

void TForm1::ecritZone(Zone zone, const QString &texte)
{
    // CR LF pairs become a single LF, so "a\r\nb" shows as the two lines "a" and "b".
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
    // Every character is first reset to black in the configured font, then the first longueur
    // characters turn blue. With 3 on "chien", "chi" is blue and "en" black. A value of 0 or less
    // leaves everything black.
    QTextCharFormat noir;
    noir.setFont(policeConfiguree());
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
    // The caret goes to the end and the typing format is set to black, so the next typed text does
    // not come out blue.
    c.movePosition(QTextCursor::End);
    eSaisie->setTextCursor(c);
    eSaisie->setCurrentCharFormat(noir);
}

}  // namespace quill
