#pragma once

#include <QDialog>

class QTextBrowser;

namespace quill {

// A help page of the classroom shown by the program itself, where no web
// browser is installed: the page in its own encoding (the classroom's pages
// are in Windows-1252), its links followed inside the window, an address on
// the Internet handed to the system.
class FenetrePage : public QDialog
{
    Q_OBJECT

public:
    explicit FenetrePage(QWidget *parent = nullptr);

    // False, with a line in the window saying so, when the page cannot be read.
    bool charge(const QString &fichier);
    QString fichier() const { return m_fichier; }

    QTextBrowser *texte;

private:
    void suit(const QUrl &lien);

    QString m_fichier;
};

// Whether this computer has a program to show a web page (on Linux: xdg-open
// and a handler of text/html).
bool NavigateurDisponible();

}  // namespace quill
