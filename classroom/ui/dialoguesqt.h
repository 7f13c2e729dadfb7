#pragma once

#include "modeles/dialogues.h"

#include <QFont>
#include <QPointer>
#include <QPagedPaintDevice>
#include <QPrinter>

#include <memory>

class QWidget;

// The Qt side of the printer and of the standard dialogs of the teacher
// module (dialogues.h).
namespace quill {

// The printer, kept from one print to the next so that the choices of its
// dialogs stay. Prints in the printer's device units. The printer is made at
// its first use: it loads the print system and asks the print server for its
// printers, which the report window need not wait for when it opens.
//
// The printouts laid out page by page (ImprimantePages) are shown in a print
// preview first, from which the printer is chosen and the pages printed; the
// same pages go to a PDF file through QPdfWriter, with the printer's page
// layout.
class ImprimanteQt : public Imprimante, public ImprimantePages
{
public:
    explicit ImprimanteQt(QWidget *parent = nullptr);
    ~ImprimanteQt() override;

    // QPrintDialog. The copies are printed as separate jobs by the caller, so
    // the printer itself is left at one copy.
    int DialogueImpression() override;
    bool ImprimeLignes(const QStringList &lignes) override;
    // QPageSetupDialog.
    bool DialogueMiseEnPage() override;
    bool ImprimeDocument(const QStringList &lignes) override;
    // QPrintPreviewDialog, whose print button opens the print dialog.
    IssueImpression ImprimePages(const DessinImpression &dessin) override;
    IssueImpression EnregistrePdf(const QString &fichier, const DessinImpression &dessin) override;
    // Draws the pages on a printer or a PDF writer; false when the device
    // could not be opened.
    static bool DessinePages(QPagedPaintDevice &device, const DessinImpression &dessin);

    QPrinter &printer();
    // True once the printer has been made.
    bool printerCree() const { return m_printer != nullptr; }
    // The font of the printed text: "Courier New" 10 points, so that the
    // columns of the result files stay aligned.
    static QFont policeImpression();
    // The font of the printouts laid out page by page: "Arial" 10 points.
    static QFont policePages();

private:
    QPointer<QWidget> m_parent;
    std::unique_ptr<QPrinter> m_printer;
};

// QFileDialog. The folder chooser accepts the name of a folder that does not
// exist yet; the caller asks before creating it.
class DialoguesFichiersQt : public DialoguesFichiers
{
public:
    explicit DialoguesFichiersQt(QWidget *parent = nullptr) : m_parent(parent) {}
    std::optional<QString> ChoisitDossier(const QString &depart) override;
    std::optional<QString> ChoisitFichier(const QString &filtres) override;
    std::optional<QString> ChoisitFichierAEcrire(const QString &propose, const QString &filtres,
                                                 const QString &extension) override;

private:
    QPointer<QWidget> m_parent;
};

// QFontDialog, with the effects (underline, strikeout). The colour, which
// the dialog does not offer, stays as it was.
class DialoguePoliceQt : public DialoguePolice
{
public:
    explicit DialoguePoliceQt(QWidget *parent = nullptr) : m_parent(parent) {}
    std::optional<Police> ChoisitPolice(const Police &depart) override;

    // The font the dialog returns, over `depart` (whose colour it keeps).
    static Police depuisQFont(const QFont &font, const Police &depart);

private:
    QPointer<QWidget> m_parent;
};

}  // namespace quill
