#pragma once

#include <QByteArray>
#include <QString>

namespace qllmaj {

class Fichiers;

// Reads one key of an INI-style text: the first line "cle=texte" of the
// section, section and key compared without regard to case; the value loses
// its surrounding blanks and is cut at 1023 characters; empty when missing.
QString LitCleIni(const QByteArray &contenu, const QString &section, const QString &cle);

// The language file QLL-Maj.lng: every text the program shows, in the section
// [Fetchwell]. The file is read at each look-up, as the texts may change while
// an update runs.
class Langue
{
public:
    Langue(const Fichiers &fichiers, QString chemin);

    const QString &chemin() const { return m_chemin; }
    bool existe() const;
    QString texte(const QString &cle) const;
    // For the keys that older language files may lack: the given text when
    // the key is missing or empty.
    QString texte(const QString &cle, const QString &parDefaut) const;

private:
    const Fichiers &m_fichiers;
    QString m_chemin;
};

// Placeholders of the language texts.
QString remplaceCrlf(QString texte);

}  // namespace qllmaj
