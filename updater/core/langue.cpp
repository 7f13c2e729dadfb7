/*
 * Looks up one key's text in an INI-style file and serves the language texts through that lookup.
 * Langue keeps no text of its own: each texte call reads the whole file again through Fichiers and
 * passes the bytes to LitCleIni with the section Fetchwell.
 */
#include "updater/core/langue.h"

#include "base/cp1252.h"
#include "updater/core/interfaces.h"

namespace qllmaj {

namespace {
constexpr qsizetype longueurMaximale = 1023;

QStringView sansBlancs(QStringView texte)
{
    // Only spaces and tabs count as blanks, so "  Titre\t" becomes "Titre", but a carriage return
    // stays, which is why LitCleIni drops it first.
    auto blanc = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (!texte.isEmpty() && blanc(texte.front()))
        texte = texte.mid(1);
    while (!texte.isEmpty() && blanc(texte.back()))
        texte.chop(1);
    return texte;
}
}  // namespace

QString LitCleIni(const QByteArray &contenu, const QString &section, const QString &cle)
{
    const QString texte = quill::cp1252::decode(contenu);
    bool dansSection = false;
    for (QStringView ligne : QStringView(texte).split(u'\n')) {
        if (ligne.endsWith(u'\r'))
            ligne.chop(1);
        ligne = sansBlancs(ligne);
        if (ligne.startsWith(u'[')) {
            const qsizetype fin = ligne.indexOf(u']');
            // Every header ends the current section, whether it matches or not, so a later header
            // of the same name opens the section again; a line with "[" but no "]" also closes it.
            dansSection = fin > 0
                && sansBlancs(ligne.mid(1, fin - 1)).compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!dansSection || ligne.startsWith(u';'))
            continue;
        const qsizetype egal = ligne.indexOf(u'=');
        // Only the first "=" splits the line: "Titre = a=b" gives the key "Titre" and the value
        // "a=b".
        if (egal < 0 || sansBlancs(ligne.left(egal)).compare(cle, Qt::CaseInsensitive) != 0)
            continue;
        // The first match wins; a key found with no value gives an empty string, the same as a
        // missing key.
        return sansBlancs(ligne.mid(egal + 1)).left(longueurMaximale).toString();
    }
    return {};
}

Langue::Langue(const Fichiers &fichiers, QString chemin)
    : m_fichiers(fichiers), m_chemin(std::move(chemin))
{
}

bool Langue::existe() const
{
    return m_fichiers.existeFichier(m_chemin);
}

QString Langue::texte(const QString &cle) const
{
    const auto contenu = m_fichiers.lit(m_chemin);
    return contenu ? LitCleIni(*contenu, QStringLiteral("Fetchwell"), cle) : QString();
}

QString Langue::texte(const QString &cle, const QString &parDefaut) const
{
    const QString lu = texte(cle);
    return lu.isEmpty() ? parDefaut : lu;
}

QString remplaceCrlf(QString texte)
{
    return texte.replace(QLatin1String("%CRLF%"), QLatin1String("\r\n"));
}

}  // namespace qllmaj
