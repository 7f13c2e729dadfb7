/*
 * Shows information, error and yes/no boxes through one helper that takes its title from the
 * parent window, turns CRLF into LF and runs the box modally; question is true only for Yes.
 */
#include "updater/ui/boitesqt.h"

#include <QMessageBox>

namespace qllmaj {

namespace {
int montre(QWidget *parent, QMessageBox::Icon icone, const QString &texte,
           QMessageBox::StandardButtons boutons)
{
    // A missing parent or an empty window title falls back to the program's name.
    const QString titre = parent && !parent->windowTitle().isEmpty() ? parent->windowTitle()
                                                                      : QStringLiteral("QLL-Maj");
    QString lignes = texte;
    lignes.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QMessageBox boite(icone, titre, lignes, boutons, parent);
    boite.setTextFormat(Qt::PlainText);
    boite.setWindowFlag(Qt::WindowStaysOnTopHint);
    // Showing, raising and activating before exec brings the box to the front, even over other
    // windows.
    boite.show();
    boite.raise();
    boite.activateWindow();
    return boite.exec();
}
}  // namespace

void BoitesQt::information(const QString &texte)
{
    montre(m_parent, QMessageBox::Information, texte, QMessageBox::Ok);
}

void BoitesQt::erreur(const QString &texte)
{
    montre(m_parent, QMessageBox::Critical, texte, QMessageBox::Ok);
}

bool BoitesQt::question(const QString &texte)
{
    return montre(m_parent, QMessageBox::Question, texte, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

}  // namespace qllmaj
