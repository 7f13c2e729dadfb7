/*
 * Puts the teacher module's printer and standard dialogs on Qt. One QPrinter, made at the first
 * call to printer(), serves the paper print, the page setup, the preview and the PDF. The PDF
 * borrows the printer's resolution and layout, so saving a PDF also creates the printer. The
 * preview and the PDF both draw through DessinePages, which wraps a QPainter in the
 * SurfaceImpression interface, so the layout code gives the same pages on any device. The folder,
 * file and font choosers return std::nullopt when the user gives up.
 */
#include "ui/dialoguesqt.h"

#include "ui/apparence.h"

#include "base/fichiertexte.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontInfo>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QStandardPaths>
#include <QPrintPreviewDialog>
#include <QTextDocument>

namespace quill {
namespace {

// A folder chooser in which a folder that does not exist may be typed.
class SelecteurDossier : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;

protected:
    // Goes straight to QDialog::accept when the typed folder does not exist, skipping
    // QFileDialog's own checks on the name, so the dialog closes with that name as its selection;
    // the caller then decides whether to create it.
    void accept() override
    {
        const QStringList choix = selectedFiles();
        if (!choix.isEmpty() && !QFileInfo::exists(choix.first())) {
            QDialog::accept();
            return;
        }
        QFileDialog::accept();
    }
};

// A page of a printer or of a PDF writer, in its device units.
class SurfaceQt : public SurfaceImpression
{
public:
    // Holds references only, so it must not outlive the painter or the device. The font metrics
    // are taken here, so the painter's font must be set before construction, as DessinePages does.
    SurfaceQt(QPainter &peintre, QPagedPaintDevice &device)
        : m_peintre(peintre), m_device(device), m_mesures(peintre.fontMetrics())
    {
    }
    int largeurPage() const override { return m_device.width(); }
    int hauteurPage() const override { return m_device.height(); }
    int hauteurTexte() const override { return m_mesures.height(); }
    int largeurTexte(const QString &texte) const override { return m_mesures.horizontalAdvance(texte); }
    void dessineTexte(int x, int y, const QString &texte) override
    {
        // Callers give the top of the line; drawText wants the baseline, so the ascent is added.
        m_peintre.drawText(x, y + m_mesures.ascent(), texte);
    }
    void nouvellePage() override { m_device.newPage(); }

private:
    QPainter &m_peintre;
    QPagedPaintDevice &m_device;
    QFontMetrics m_mesures;
};

}  // namespace

// ---------------------------------------------------------------------------
// ImprimanteQt

ImprimanteQt::ImprimanteQt(QWidget *parent) : m_parent(parent) {}

ImprimanteQt::~ImprimanteQt() = default;

QPrinter &ImprimanteQt::printer()
{
    // HighResolution makes the device units the printer's own dots, in which every layout here is
    // measured.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

QFont ImprimanteQt::policeImpression()
{
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSize(10);
    return f;
}

QFont ImprimanteQt::policePages()
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSize(10);
    return f;
}

bool ImprimanteQt::DessinePages(QPagedPaintDevice &device, const DessinImpression &dessin)
{
    QPainter peintre;
    if (!peintre.begin(&device))
        return false;
    // Set before SurfaceQt is built, because the surface measures text with the metrics of the
    // font current at its construction.
    peintre.setFont(policePages());
    SurfaceQt surface(peintre, device);
    dessin(surface);
    // end() also reports a failure while finishing the pages, not only the opening checked above.
    return peintre.end();
}

IssueImpression ImprimanteQt::ImprimePages(const DessinImpression &dessin)
{
    QPrinter &imprimante = printer();
    QPrintPreviewDialog apercu(&imprimante, m_parent);
    apercu.setWindowTitle(QStringLiteral("Aperçu avant impression"));
    bool echec = false;
    // The preview asks for the pages each time it redraws or prints, so echec holds the outcome of
    // the last drawing.
    QObject::connect(&apercu, &QPrintPreviewDialog::paintRequested, &apercu, [&](QPrinter *p) {
        echec = !DessinePages(*p, dessin);
    });
    // A closed preview counts as cancelled, even when the last drawing failed.
    if (apercu.exec() != QDialog::Accepted)
        return IssueImpression::Annulee;
    return echec ? IssueImpression::Echouee : IssueImpression::Faite;
}

IssueImpression ImprimanteQt::EnregistrePdf(const QString &fichier, const DessinImpression &dessin)
{
    // The document is made in memory and written by the checked atomic
    // rewrite: a full disk leaves no half PDF behind.
    QBuffer tampon;
    tampon.open(QIODevice::WriteOnly);
    {
        // The inner scope ends the writer before the buffer's bytes are handed on. A failed
        // drawing returns before the file is touched.
        QPdfWriter pdf(&tampon);
        pdf.setResolution(printer().resolution());
        pdf.setPageLayout(printer().pageLayout());
        pdf.setCreator(QStringLiteral("Quillcopy"));
        // The document title is the file name up to its last dot: "classe.bilan.pdf" gives
        // "classe.bilan".
        pdf.setTitle(QFileInfo(fichier).completeBaseName());
        if (!DessinePages(pdf, dessin))
            return IssueImpression::Echouee;
    }
    return fichiertexte::remplace(fichier, tampon.data()) ? IssueImpression::Faite : IssueImpression::Echouee;
}

int ImprimanteQt::DialogueImpression()
{
    QPrinter &imprimante = printer();
    QPrintDialog dialogue(&imprimante, m_parent);
    if (dialogue.exec() != QDialog::Accepted)
        return 0;
    // A cancelled dialog returns 0 copies. Otherwise the count is read, then the printer is reset
    // to 1, so each job the caller sends prints a single copy.
    const int copies = imprimante.copyCount();
    imprimante.setCopyCount(1);
    return copies;
}

bool ImprimanteQt::ImprimeLignes(const QStringList &lignes)
{
    QPrinter &imprimante = printer();
    QPainter p;
    if (!p.begin(&imprimante))
        return false;
    p.setFont(policeImpression());
    const QFontMetrics fm = p.fontMetrics();
    const int hauteur = fm.lineSpacing();
    // Tab stops every eight characters, as on a line printer.
    const int tabulation = qMax(1, 8 * fm.horizontalAdvance(QLatin1Char(' ')));
    // The usable height of the page in printer pixels, the same units as y and the line spacing.
    const int hauteurPage = imprimante.pageLayout().paintRectPixels(imprimante.resolution()).height();
    int y = 0;
    for (const QString &ligne : lignes) {
        // A new page starts when the next line would overflow. The y > 0 test keeps a line taller
        // than the page from producing an endless run of blank pages.
        if (y + hauteur > hauteurPage && y > 0) {
            imprimante.newPage();
            y = 0;
        }
        int x = 0;
        const QStringList morceaux = ligne.split(u'\t');
        for (qsizetype i = 0; i < morceaux.size(); ++i) {
            // Each tab moves x to the next stop strictly after it. With a stop every 80 pixels, x
            // = 130 goes to 160 and x = 160 goes to 240. An empty piece between two tabs only
            // advances the stop.
            if (i > 0)
                x = (x / tabulation + 1) * tabulation;
            if (!morceaux.at(i).isEmpty()) {
                p.drawText(x, y + fm.ascent(), morceaux.at(i));
                x += fm.horizontalAdvance(morceaux.at(i));
            }
        }
        y += hauteur;
    }
    return p.end();
}

bool ImprimanteQt::DialogueMiseEnPage()
{
    // True only when the user confirmed the page setup. The printer keeps the new layout for later
    // prints.
    QPageSetupDialog dialogue(&printer(), m_parent);
    return dialogue.exec() == QDialog::Accepted;
}

bool ImprimanteQt::ImprimeDocument(const QStringList &lignes)
{
    // The document lays out and paginates itself on the printer. Success is judged only by the
    // printer not being in its error state afterwards.
    QTextDocument document;
    document.setDefaultFont(policeImpression());
    document.setPlainText(lignes.join(u'\n'));
    QPrinter &imprimante = printer();
    document.print(&imprimante);
    return imprimante.printerState() != QPrinter::Error;
}

// ---------------------------------------------------------------------------
// DialoguesFichiersQt

std::optional<QString> DialoguesFichiersQt::ChoisitDossier(const QString &depart)
{
    SelecteurDossier dialogue(m_parent, QStringLiteral("Rechercher un dossier"), depart);
    dialogue.setFileMode(QFileDialog::Directory);
    // Qt's own dialog is required: a native dialog would not call the accept override above.
    dialogue.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    // A refusal, or an acceptance with nothing selected, gives std::nullopt.
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return std::nullopt;
    return dialogue.selectedFiles().constFirst();
}

std::optional<QString> DialoguesFichiersQt::ChoisitFichier(const QString &filtres)
{
    const QString fichier = QFileDialog::getOpenFileName(m_parent, QStringLiteral("Ouvrir"), QString(), filtres);
    // An empty name from getOpenFileName means the user cancelled.
    if (fichier.isEmpty())
        return std::nullopt;
    return fichier;
}

std::optional<QString> DialoguesFichiersQt::ChoisitFichierAEcrire(const QString &propose, const QString &filtres,
                                                                const QString &extension)
{
    const QString titre = QStringLiteral("Enregistrer sous");
    QString depart = propose;
    if (QFileInfo(propose).isRelative())
        depart = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + u'/' + propose;
    const QString fin = u'.' + extension;
    // The dialog is shown again until a name is taken or the user cancels. With extension "csv",
    // "notes.txt" becomes "notes.txt.csv". If that file exists and the user answers No, the dialog
    // reopens on "notes.txt.csv".
    for (;;) {
        // Qt's own dialog on every desktop: it asks before replacing the
        // file it names, the extension added when the name has none.
        QFileDialog dialogue(m_parent, titre, depart, filtres);
        dialogue.setAcceptMode(QFileDialog::AcceptSave);
        dialogue.setFileMode(QFileDialog::AnyFile);
        dialogue.setDefaultSuffix(extension);
        dialogue.setOption(QFileDialog::DontUseNativeDialog);
        if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
            return std::nullopt;
        QString fichier = dialogue.selectedFiles().constFirst();
        // Compared without case, so "NOTES.CSV" is taken as it stands.
        if (fichier.endsWith(fin, Qt::CaseInsensitive))
            return fichier;
        // A name with another extension gets this one too: the file written
        // is then another one, which the dialog did not ask about.
        fichier += fin;
        if (!QFileInfo::exists(fichier))
            return fichier;
        // The question uses QFileDialog's translation context, so it matches the wording of Qt's
        // own replace prompt in whatever language Qt has loaded.
        const QString question = QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
                                     .arg(QFileInfo(fichier).fileName());
        // No is the default button: pressing Enter does not replace the file.
        if (QMessageBox::warning(&dialogue, titre, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            == QMessageBox::Yes)
            return fichier;
        depart = fichier;  // asked again, on the name refused
    }
}

// ---------------------------------------------------------------------------
// DialoguePoliceQt

Police DialoguePoliceQt::depuisQFont(const QFont &font, const Police &depart)
{
    // Starts from depart, so the colour and any field the dialog does not set carry over.
    Police p = depart;
    // The family the configured name stands for on this desktop ("Times New
    // Roman" drawn as Liberation Serif) keeps the configured name.
    if (font.family() != QFontInfo(apparence::versQFont(depart)).family())
        p.nom = font.family();
    // pointSize() is -1 for a font sized in pixels; depart's size is then kept.
    if (font.pointSize() > 0)
        p.taille = font.pointSize();
    p.gras = font.bold();
    p.italique = font.italic();
    p.souligne = font.underline();
    p.barre = font.strikeOut();
    return p;
}

std::optional<Police> DialoguePoliceQt::ChoisitPolice(const Police &depart)
{
    // The dialog lists the families installed: it opens on the one the
    // configured name is drawn with, not on its first family.
    QFont police = apparence::versQFont(depart);
    // The family is replaced by the one actually drawn, so the dialog's list can select it.
    police.setFamily(QFontInfo(police).family());
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, police, m_parent, QStringLiteral("Police"));
    if (!ok)
        return std::nullopt;
    return depuisQFont(f, depart);
}

}  // namespace quill
