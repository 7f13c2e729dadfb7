#pragma once

#include "classe/session.h"

#include <QString>
#include <QStringList>

#include <optional>

// The platform's printer and standard dialogs, as the teacher module uses
// them. The programs pass the Qt implementations of quill_ui (dialoguesqt.h);
// the tests pass fakes.
namespace quill {

class Imprimante
{
public:
    virtual ~Imprimante() = default;

    // The print dialog. The number of copies asked for; 0 when cancelled.
    virtual int DialogueImpression() = 0;
    // One print job on the printer used as a text output: each line as given
    // (a tab indents), a new page when one is full; the job ends with the last
    // line. False when the printer could not be opened.
    [[nodiscard]] virtual bool ImprimeLignes(const QStringList &lignes) = 0;

    // The printer set-up dialog; true when confirmed.
    [[nodiscard]] virtual bool DialogueMiseEnPage() = 0;
    // One print job: the lines as a formatted document.
    [[nodiscard]] virtual bool ImprimeDocument(const QStringList &lignes) = 0;
};

// The folder chooser and the open-file dialog.
class DialoguesFichiers
{
public:
    virtual ~DialoguesFichiers() = default;
    // Opens on `depart`. The folder chosen, or the name typed, which may name
    // a folder that does not exist yet (relative names are taken from
    // `depart`); nullopt when cancelled.
    [[nodiscard]] virtual std::optional<QString> ChoisitDossier(const QString &depart) = 0;
    // `filtres` in the form "Programmes (*.exe *.bat);;Tous les fichiers (*)".
    // The full path of the chosen file; nullopt when cancelled.
    [[nodiscard]] virtual std::optional<QString> ChoisitFichier(const QString &filtres) = 0;
    // The save dialog, proposing `propose` (a bare name goes to the user's
    // documents); it asks before replacing a file. The full path; nullopt
    // when cancelled.
    [[nodiscard]] virtual std::optional<QString> ChoisitFichierAEnregistrer(const QString &propose, const QString &filtres) = 0;
};

// The font dialog.
class DialoguePolice
{
public:
    virtual ~DialoguePolice() = default;
    // Opens showing `depart`; the font chosen, nullopt when cancelled.
    [[nodiscard]] virtual std::optional<Police> ChoisitPolice(const Police &depart) = 0;
};

}  // namespace quill
