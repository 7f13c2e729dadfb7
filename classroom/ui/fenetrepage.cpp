/*
 * Shows an HTML page in a text browser inside the program. charge reads the bytes, picks the
 * encoding and records the absolute path. suit resolves a clicked link against that path: local
 * pages load in the same window, and other addresses go to the desktop. NavigateurDisponible tells
 * whether the system could show a page itself.
 */
#include "ui/fenetrepage.h"

#include "base/cp1252.h"
#include "base/fichiertexte.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace quill {

FenetrePage::FenetrePage(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FenetrePage"));
    // Closing deletes the window, so the caller must not use it after it is closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    resize(820, 640);
    texte = new QTextBrowser(this);
    texte->setObjectName(QStringLiteral("texte"));
    // With automatic link following off, every click reaches suit through anchorClicked.
    texte->setOpenLinks(false);
    auto *fermer = new QPushButton(QStringLiteral("Fermer"), this);
    fermer->setAutoDefault(false);
    auto *page = new QVBoxLayout(this);
    page->addWidget(texte, 1);
    page->addWidget(fermer, 0, Qt::AlignRight);
    connect(fermer, &QPushButton::clicked, this, &QDialog::close);
    connect(texte, &QTextBrowser::anchorClicked, this, &FenetrePage::suit);
}

bool FenetrePage::charge(const QString &fichier)
{
    const std::optional<QByteArray> octets = fichiertexte::litOctets(fichier);
    // On a read failure, m_fichier keeps the previous page, so later relative links still resolve
    // against it.
    if (!octets) {
        texte->setPlainText(QStringLiteral("La page %1 ne peut pas être lue.").arg(QDir::toNativeSeparators(fichier)));
        return false;
    }
    // The classroom's pages say their encoding; a page of the Web is UTF-8.
    const QByteArray debut = octets->left(1024).toLower();
    // Only the first 1024 bytes are examined, lowercased. A page that declares neither name is
    // decoded as UTF-8.
    const bool cp1252 = debut.contains("windows-1252") || debut.contains("iso-8859-1");
    m_fichier = QFileInfo(fichier).absoluteFilePath();
    // The base URL makes relative images and links in the page resolve next to the file.
    texte->document()->setBaseUrl(QUrl::fromLocalFile(m_fichier));
    texte->setHtml(cp1252 ? cp1252::decode(*octets) : QString::fromUtf8(*octets));
    setWindowTitle(texte->documentTitle().isEmpty() ? QFileInfo(fichier).fileName() : texte->documentTitle());
    return true;
}

void FenetrePage::suit(const QUrl &lien)
{
    // Example: the link "exo2.htm#b" from "/aide/exo1.htm" resolves to "/aide/exo2.htm" with the
    // fragment "b".
    const QUrl cible = QUrl::fromLocalFile(m_fichier).resolved(lien);
    if (!cible.isLocalFile()) {
        QDesktopServices::openUrl(cible);
        return;
    }
    // A link within the same file does not reload the page and only scrolls. A new file that fails
    // to load leaves its error line in the window.
    if (QFileInfo(cible.toLocalFile()) != QFileInfo(m_fichier) && !charge(cible.toLocalFile()))
        return;
    if (!cible.fragment().isEmpty())
        texte->scrollToAnchor(cible.fragment());
}

bool NavigateurDisponible()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Without xdg-open, nothing can open a page, so the answer is false.
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        return false;
    // xdg-open starts even when nothing can show a page: ask for the handler.
    QProcess mime;
    mime.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html")});
    if (!mime.waitForFinished(3000))
        return true;  // too slow to tell: let xdg-open try
    if (!mime.readAllStandardOutput().trimmed().isEmpty())
        return true;
    // Without a desktop's settings, a browser of the usual names.
    for (const char *nom : {"firefox", "firefox-esr", "chromium", "google-chrome", "epiphany-browser", "konqueror",
                            "falkon"})
        if (!QStandardPaths::findExecutable(QString::fromLatin1(nom)).isEmpty())
            return true;
    return false;
#else
    return true;
#endif
}

}  // namespace quill
