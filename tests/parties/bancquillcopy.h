#pragma once

// Quillcopy's run on the shared test bench: a fake window that keeps what
// eModele and eSaisie show, and a pupil who reads and writes.

#include "banc.h"
#include "parties/partiequillcopy.h"

namespace quill::test {

class FakeVueQuillcopy : public FakeVuePartie<VueQuillcopy>
{
public:
    QString modele;
    std::optional<std::pair<qsizetype, qsizetype>> rouge;  // the red range, while the model is shown
    QStringList modeles;  // every non-empty text eModele received, in order
    QString saisie;
    std::optional<qsizetype> selection;  // eSaisie's text from there to the end is selected
    int preparations = 0;                // prepareSaisie

    void ecritModele(const QString &t) override
    {
        modele = t;
        rouge.reset();
        if (!t.isEmpty())
            modeles << t;
    }
    void coloriePartie(qsizetype debut, qsizetype longueur) override { rouge = std::pair{debut, longueur}; }
    QString texteSaisie() const override { return saisie; }
    void ecritSaisie(const QString &t, std::optional<qsizetype> debutSelection) override
    {
        saisie = t;
        selection = debutSelection;
    }
    void prepareSaisie() override
    {
        ++preparations;
        selection.reset();
    }
    // The red part of the model shown.
    QString partieRouge() const { return rouge ? modele.mid(rouge->first, rouge->second) : QString(); }
};

struct BancQuillcopy : BancDe<FakeVueQuillcopy, PartieQuillcopy> {
    BancQuillcopy() : BancDe(Programme::quillcopy()) {}

    // "J'ai lu." after `secondes` ticks of the clock.
    void lit(int secondes = 0)
    {
        tic(secondes);
        partie.bJEcouteClick();
    }
    // The pupil types `texte` behind what is written, or over the selection,
    // and clicks "J'ai écrit." after `secondes` ticks.
    void ecrit(const QString &texte, int secondes = 0)
    {
        tic(secondes);
        if (vue.selection)
            vue.saisie.truncate(*vue.selection);
        vue.selection.reset();
        vue.saisie += texte;
        partie.bJaiEcritClick();
    }
    // Reads the current part, then writes it right.
    void ecritJuste(int secondes = 0)
    {
        lit();
        ecrit(partie.Parties().at(partie.PartieCourante() - 1), secondes);
    }
};

}  // namespace quill::test
