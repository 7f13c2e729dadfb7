#pragma once

#include "classe/session.h"

#include <QString>
#include <QStringList>

#include <functional>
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
    // The save dialog of every export. It opens on `propose`: a folder, or a
    // file name (a bare name goes to the user's documents). The name chosen
    // always ends with ".`extension`" ("txt", "pdf", "csv"), added when it
    // ends otherwise; a file of that name that exists is replaced only once
    // the user has said so. The full path; nullopt when cancelled.
    [[nodiscard]] virtual std::optional<QString> ChoisitFichierAEcrire(const QString &propose, const QString &filtres,
                                                                       const QString &extension) = 0;
};

// A printed page as the printouts of Quillcopy draw on it, in the printer's
// device units, the origin at the top left of the printable area.
class SurfaceImpression
{
public:
    virtual ~SurfaceImpression() = default;
    virtual int largeurPage() const = 0;
    virtual int hauteurPage() const = 0;
    // The height of a line of text in the printout's font.
    virtual int hauteurTexte() const = 0;
    virtual int largeurTexte(const QString &texte) const = 0;
    // The text with its top left corner at (x, y).
    virtual void dessineTexte(int x, int y, const QString &texte) = 0;
    virtual void nouvellePage() = 0;
};

// Draws a whole printout from its first page; called again whenever the
// pages are needed again (the preview, then the printer).
using DessinImpression = std::function<void(SurfaceImpression &)>;

enum class IssueImpression { Faite, Annulee, Echouee };

// The printer of the printouts laid out page by page.
class ImprimantePages
{
public:
    virtual ~ImprimantePages() = default;
    // Shows the pages before they are printed; the printer is chosen and set
    // up from there. Annulee when the teacher gave up, Echouee when the
    // printer could not be opened.
    virtual IssueImpression ImprimePages(const DessinImpression &dessin) = 0;
    // The same pages into a PDF file, written whole or not at all.
    virtual IssueImpression EnregistrePdf(const QString &fichier, const DessinImpression &dessin) = 0;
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
