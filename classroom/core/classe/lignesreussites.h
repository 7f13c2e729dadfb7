#pragma once

#include "classe/programme.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The lines of a success table (<first name>_<abbr>_Reussites.txt), written by
// TableReussites and read by it, the report window, the printouts and the
// class overview: an item's key, "|", and its history, the counts of its
// successes at a first try separated by "-" ("3-0-2": a failure at a first
// try starts a new count at 0). Keys are lower-cased (A to Z only) and
// trimmed (codes 32 and below), in the text or in its Windows-1252 bytes,
// where those characters are the same codes.
namespace quill {

inline constexpr char kBarreReussite = '|';  // between the key and the history
inline constexpr char kTiretReussite = '-';  // between two counts

// "cle|historique".
QString LigneReussite(const QString &cle, const QString &historique);

// A line cut at its first "|": the key as written and the history. A line
// without "|" is all history, with an empty key.
template <typename Vue>
struct LigneReussiteCoupee {
    Vue cle;
    Vue historique;
    bool barre = false;  // the line holds a "|"
};
LigneReussiteCoupee<QStringView> CoupeLigneReussite(QStringView ligne);
LigneReussiteCoupee<QByteArrayView> CoupeLigneReussite(QByteArrayView ligne);

// --- Keys

// The key of an item's text as the table keeps it.
QString CleItem(QStringView texte);
// The same made in `cle`, whose buffer is kept from one item to the next.
void CleItem(QStringView texte, QString &cle);
// The key of a piece of a file, decoded from Windows-1252.
QString CleItem(QByteArrayView octets);
// The same key appended to `texte`.
void AjouteCleItem(QString &texte, QByteArrayView octets);
// The same key left in Windows-1252 bytes, made in `cle`.
void CleItemOctets(QByteArrayView octets, QByteArray &cle);

// The key under which an item of an exercise is looked up: the program's
// rule (prompt, whole line or sound name) applied, then lower-cased, trimmed
// and with its escape codes decoded.
QString CleDeRecherche(const QString &item, const Programme &programme);
// The same key made in `cle`, a buffer that the caller keeps from one item to
// the next: a loader makes one key per line of the exercise.
void CleDeRecherche(QStringView item, const Programme &programme, QString &cle);

// --- Histories

// The last count of a history: the number after its last "-". A history
// edited by hand whose last part is not a number, or a number beyond 32 bits,
// counts 0.
int DernierCompte(const QString &historique);
// The same on a history still in a file's bytes.
int DernierCompte(QByteArrayView historique);

// Every count of a history added up, each taken up to a million; nothing
// when the history, trimmed, is not counts separated by "-".
std::optional<int> TotalComptes(QByteArrayView historique);

// The history of each key in a table's lines, the first line of a key
// winning; lines without "|" are left out.
QHash<QString, QString> PremiersHistoriques(const QStringList &lignes);

}  // namespace quill
