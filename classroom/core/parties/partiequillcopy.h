#pragma once

#include "parties/partie.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace quill {

// The model as eModele shows it: all the parts joined, and the current part,
// to be coloured red and scrolled into view. Positions and lengths count
// UTF-16 code units, as QString and QTextCursor::setPosition do.
struct ModeleColorie {
    QString texte;
    qsizetype debutRouge = 0;
    qsizetype longueurRouge = 0;
    bool operator==(const ModeleColorie &) const = default;
};

// The parts from the first to `jusqua` (counted from 1) joined, without "/".
QString AssembleParties(const QStringList &parties, qsizetype jusqua);

// The whole model with part `partieCourante` (from 1) in red; past the last
// part, an empty red range at the end of the text.
ModeleColorie CalculeModele(const QStringList &parties, int partieCourante);

// What Quillcopy's run asks of its window besides the common part. The window
// applies the configured font (FontDialog1) to every text it is given.
class VueQuillcopy : public VuePartie
{
public:
    // eModele: replaces its text (an empty text empties it), all of it in the
    // configured font, nothing selected.
    virtual void ecritModele(const QString &texte) = 0;
    // eModele: the range takes the configured font with red as its colour,
    // the rest the configured font unchanged; the start of the range is
    // scrolled into view; nothing stays selected.
    virtual void coloriePartie(qsizetype debut, qsizetype longueur) = 0;

    // eSaisie's text, as the pupil left it.
    virtual QString texteSaisie() const = 0;
    // Replaces eSaisie's text, in the configured font. With `debutSelection`,
    // the text from there to the end is selected (so that typing replaces
    // it); without, the caret is put at the end with nothing selected.
    virtual void ecritSaisie(const QString &texte, std::optional<qsizetype> debutSelection = std::nullopt) = 0;
    // eSaisie takes the configured font, the caret goes to the end of its
    // text with nothing selected, and what is typed next has the configured
    // font.
    virtual void prepareSaisie() = 0;
};

// Quillcopy's run: the pupil observes a model whose current part is red
// (Observation: bJEcoute, "J'ai lu."), writes that part from memory behind
// what is already written (Ecriture: the model hidden; from the fourth wrong
// validation of a part, EcritureAvecModele: the model stays shown), and goes
// on part after part. The items are the lines of the exercise file.
class PartieQuillcopy : public Partie
{
public:
    PartieQuillcopy(const ServicesPartie &services, VueQuillcopy &vue);

    // The run's state, for the window and the tests.
    // The current item line, empty when no item is shown.
    const QString &ItemCourant() const { return m_itemCourant; }
    const QStringList &Parties() const { return m_parties; }
    int PartieCourante() const { return m_partieCourante; }
    int EssaisPartie() const { return m_essaisPartie; }
    int ValidationsItem() const { return m_validationsItem; }
    [[nodiscard]] bool PremiereEcoute() const { return m_premiereEcoute; }
    qsizetype NbPartiesAcquises() const { return m_partiesAcquises.size(); }
    // The model shown now: all the parts, the current one red.
    ModeleColorie Modele() const { return CalculeModele(m_parties, m_partieCourante); }

protected:
    void videZonesDebutPartie() override;
    [[nodiscard]] bool chargeExercice() override;
    // Chooses the next item and cuts it into its parts; false when none is left.
    [[nodiscard]] bool ItemSuivant() override;
    void presenteItem() override;
    // "J'ai lu.": the model disappears and the pupil writes.
    void jEcoute() override;
    // "J'ai écrit.": the parts written so far are judged.
    void jaiEcrit() override;
    void arreteFenetre() override;
    void montreModele(int millisecondes) override;
    void cacheModele() override;
    // Read aloud: what to do in the present state; never the model, which
    // is written from memory.
    QStringList texteLisible() const override;
    QStringList reponsesItem() const override { return m_parties; }

    void AfficheModele(int millisecondes);
    void ColoriePartie(const ModeleColorie &modele);
    void CompleteAcquis();
    void TermineItem();

private:
    VueQuillcopy &vue() { return static_cast<VueQuillcopy &>(m_vue); }
    void partieJuste();
    void partieFausse(const QString &saisie);
    void videModele() { vue().ecritModele(QString()); }
    // The current part is put before the pupil to observe: its clocks start.
    void observePartie();

    bool m_lectureImpossible = false;  // the exercise file could not be read: its message is shown
    // (item line, part text) of the parts right at their first validation in this run.
    QSet<std::pair<QString, QString>> m_partiesAcquises;

    QString m_itemCourant;
    QStringList m_parties;
    int m_partieCourante = 1;
    int m_essaisPartie = 0;
    int m_validationsItem = 0;
    bool m_premiereEcoute = false;
    // What the mistakes file says of the current part: when its observation
    // and its writing began, the time observed, the model shown again.
    QDateTime m_debutObservation;
    QDateTime m_debutEcriture;
    qint64 m_observation = 0;  // milliseconds
    int m_modeleRemontre = 0;
};

}  // namespace quill
