/*
 * Builds and splits the lines of a success file, each a key and a history joined by
 * kBarreReussite, and derives the keys under which items are looked up. Keys are trimmed and
 * lowercased; CleDeRecherche then shapes them by the program's CleReussites setting before
 * decoding any "#" codes. Histories are counts joined by kTiretReussite. DernierCompte and
 * TotalComptes read them from text or from raw Windows-1252 bytes, with a copy-free path for plain
 * digits.
 */
#include "classe/lignesreussites.h"

#include "base/cp1252.h"
#include "base/texte.h"
#include "classe/formats.h"
#include "classe/nomsfichiers.h"

#include <algorithm>

namespace quill {

QString LigneReussite(const QString &cle, const QString &historique)
{
    return cle + QLatin1Char(kBarreReussite) + historique;
}

namespace {

template <typename Vue, typename Car>
LigneReussiteCoupee<Vue> coupe(Vue ligne, Car barre)
{
    // Splits at the first bar, so a key never holds one while the history may. Without a bar, the
    // whole line is the history and barre is false.
    const qsizetype i = ligne.indexOf(barre);
    if (i < 0)
        return {Vue(), ligne, false};
    return {ligne.first(i), ligne.sliced(i + 1), true};
}

}  // namespace

LigneReussiteCoupee<QStringView> CoupeLigneReussite(QStringView ligne)
{
    return coupe(ligne, QLatin1Char(kBarreReussite));
}

LigneReussiteCoupee<QByteArrayView> CoupeLigneReussite(QByteArrayView ligne) { return coupe(ligne, kBarreReussite); }

// ---------------------------------------------------------------------------
// Keys

void CleItem(QStringView texte, QString &cle)
{
    texte = texte::rogne(texte);
    // The buffer is resized and overwritten in place so a caller can reuse it. Lowercasing keeps
    // one QChar for each QChar, so the size taken after trimming holds.
    cle.resize(texte.size());
    QChar *d = cle.data();
    for (const QChar c : texte)
        *d++ = texte::minuscule(c);
}

QString CleItem(QStringView texte)
{
    QString cle;
    CleItem(texte, cle);
    return cle;
}

void AjouteCleItem(QString &texte, QByteArrayView octets)
{
    const qsizetype debut = texte.size();
    cp1252::ajoute(texte, texte::rogne(octets));
    // Only the characters just appended are lowercased; text already in texte is left as it was.
    QChar *c = texte.data() + debut;
    for (QChar *fin = texte.data() + texte.size(); c != fin; ++c)
        *c = texte::minuscule(*c);
}

QString CleItem(QByteArrayView octets)
{
    QString cle;
    AjouteCleItem(cle, octets);
    return cle;
}

void CleItemOctets(QByteArrayView octets, QByteArray &cle)
{
    octets = texte::rogne(octets);
    cle.resize(octets.size());
    std::transform(octets.begin(), octets.end(), cle.data(), [](char c) { return texte::minuscule(c); });
}

namespace {

// Removes ".wav" (and ".mp3") wherever they stand in a key. A key holds a dot
// rarely: looking for one first spares the search on nearly every key.
void retireExtensions(QString &cle, bool mp3)
{
    if (!cle.contains(u'.'))
        return;
    // A case-sensitive removal is enough because CleItem has already lowercased the key, so ".WAV"
    // has become ".wav".
    cle.remove(QStringLiteral(".wav"), Qt::CaseSensitive);
    if (mp3)
        cle.remove(QStringLiteral(".mp3"), Qt::CaseSensitive);
}

}  // namespace

void CleDeRecherche(QStringView item, const Programme &programme, QString &cle)
{
    switch (programme.cleReussites) {
    case CleReussites::Question: {
        const qsizetype barre = item.indexOf(u'|');
        // Question keys stop at the first "|": "Chat | cat" gives "chat", the blank before the bar
        // trimmed away.
        CleItem(barre < 0 ? item : item.first(barre), cle);
        break;
    }
    case CleReussites::LigneEntiere:
        CleItem(item, cle);
        retireExtensions(cle, false);
        break;
    case CleReussites::NomDeSon:
        CleItem(item, cle);
        retireExtensions(cle, true);
        break;
    }
    // Every code begins with "#": most keys need no decoding.
    if (cle.contains(u'#'))
        cle = DecodeNomFichier(cle, programme.decodage);
}

QString CleDeRecherche(const QString &item, const Programme &programme)
{
    QString cle;
    CleDeRecherche(QStringView(item), programme, cle);
    return cle;
}

// ---------------------------------------------------------------------------
// Histories

namespace {

int code(QChar c) { return c.unicode(); }
int code(char c) { return uchar(c); }

// A count of at most nine digits, read without a copy; nothing when the text
// is anything else.
template <typename Vue>
std::optional<int> compteSimple(Vue dernier)
{
    // Nine digits reach at most 999,999,999, which fits in an int. Signs, blanks or longer texts
    // are left to the callers' slower fallback.
    if (dernier.isEmpty() || dernier.size() > 9)
        return std::nullopt;
    int n = 0;
    for (const auto c : dernier) {
        const int chiffre = code(c) - '0';
        if (chiffre < 0 || chiffre > 9)
            return std::nullopt;
        n = n * 10 + chiffre;
    }
    return n;
}

}  // namespace

int DernierCompte(const QString &historique)
{
    // With no separator, lastIndexOf gives -1 and the slice starts at 0, so the whole history is
    // the last count. Anything texte::entier cannot read counts as 0.
    const QStringView dernier = QStringView(historique).sliced(historique.lastIndexOf(QLatin1Char(kTiretReussite)) + 1);
    // The programs write plain counts: read them without a copy.
    if (const std::optional<int> n = compteSimple(dernier))
        return *n;
    return texte::entier(texte::rogne(dernier.toString())).value_or(0);
}

int DernierCompte(QByteArrayView historique)
{
    const QByteArrayView dernier = historique.sliced(historique.lastIndexOf(kTiretReussite) + 1);
    if (const std::optional<int> n = compteSimple(dernier))
        return *n;
    // The fallback decodes the whole history and lets the text version find the last count again.
    return DernierCompte(cp1252::decode(historique));
}

std::optional<int> TotalComptes(QByteArrayView historique)
{
    historique = historique.trimmed();
    int total = 0;
    for (qsizetype i = 0;;) {
        const qint64 n = LitNombre(historique, i);
        if (n < 0)
            return std::nullopt;
        // Each count adds at most 1,000,000 to the total. A separator must follow every number but
        // the last, and any other byte makes the whole history unreadable.
        total += int(std::min<qint64>(n, 1'000'000));
        if (i == historique.size())
            return total;
        if (historique[i] != kTiretReussite)
            return std::nullopt;
        ++i;
    }
}

QHash<QString, QString> PremiersHistoriques(const QStringList &lignes)
{
    QHash<QString, QString> historiques;
    historiques.reserve(lignes.size());
    for (const QString &ligne : lignes) {
        const LigneReussiteCoupee<QStringView> l = CoupeLigneReussite(QStringView(ligne));
        if (!l.barre)
            continue;
        QString cle = CleItem(l.cle);
        // Keys are normalised before the lookup, so " Chat|…" and "chat|…" count as the same item
        // and only the first line's history is kept.
        if (!historiques.contains(cle))
            historiques.insert(std::move(cle), l.historique.toString());
    }
    return historiques;
}

}  // namespace quill
