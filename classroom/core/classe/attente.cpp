/*
 * Keeps results that could not be written to the classroom folder and sends them later. ajoute and
 * gardeReussites first try to write directly. When the target's folder is unreachable, they fall
 * back to numbered JSON records in the account's folder, or else to the in-memory list m_memoire.
 * rejoue flushes memory, then, while holding the folder lock, groups disk records by target and
 * appends or merges each group in one step. It records progress in a ".encours" note, so an
 * interrupted replay can tell whether its work landed.
 */
#include "classe/attente.h"

#include "base/fichiertexte.h"
#include "base/resolveurnoms.h"
#include "classe/fichiers.h"
#include "classe/reussites.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <map>

namespace quill {
namespace {

const QString kGenreLignes = QStringLiteral("lignes");
const QString kGenreReussites = QStringLiteral("reussites");

QString dossierDe(const QString &fichier)
{
    // Either separator counts and the later one wins: "a/b\\c.txt" gives "a/b\\" with its
    // separator, and a bare name gives ".".
    const qsizetype separateur = std::max(fichier.lastIndexOf(u'/'), fichier.lastIndexOf(u'\\'));
    return separateur < 0 ? QStringLiteral(".") : fichier.left(separateur + 1);
}

// The records of the folder, by number.
std::map<qint64, QString> records(const QString &dossier)
{
    std::map<qint64, QString> r;
    const QStringList noms = QDir(dossier).entryList({QStringLiteral("*.json")}, QDir::Files);
    for (const QString &nom : noms) {
        bool nombre = false;
        // chopped(5) drops ".json", and names that are not a non-negative number are skipped. The
        // map orders the rest by value, so the twelve-digit names come out in creation order.
        const qint64 n = QStringView(nom).chopped(5).toLongLong(&nombre);
        if (nombre && n >= 0)
            r.emplace(n, dossier + u'/' + nom);
    }
    return r;
}

QString cheminEnCours(const QString &dossier, qint64 numero)
{
    // The name is zero-padded like the records, so 7 gives "<dossier>/000000000007.encours".
    // rejoue finds the note again by the number of a group's first record.
    return dossier + QStringLiteral("/%1.encours").arg(numero, 12, 10, QLatin1Char('0'));
}

QJsonObject litJson(const QString &chemin)
{
    const std::optional<QByteArray> octets = fichiertexte::litOctets(chemin);
    // An unreadable or malformed file gives an empty object, so all its fields read as empty
    // strings.
    return octets ? QJsonDocument::fromJson(*octets).object() : QJsonObject();
}

// The key of a record's target: the file for lines, the pupil's table for
// successes.
QString cible(const QJsonObject &r)
{
    // Any object whose "genre" is not "lignes", an empty one included, is keyed as a table. The
    // newlines keep "ab"+"c" apart from "a"+"bc".
    if (r.value(QStringLiteral("genre")).toString() == kGenreLignes)
        return r.value(QStringLiteral("fichier")).toString();
    return r.value(QStringLiteral("groupe")).toString() + u'\n' + r.value(QStringLiteral("eleve")).toString() + u'\n'
           + r.value(QStringLiteral("abreviation")).toString();
}

QByteArray empreinte(const QByteArray &octets)
{
    // The hex SHA-256 of a table's bytes, in the form stored as "attendu" in a note and compared
    // at the next replay.
    return QCryptographicHash::hash(octets, QCryptographicHash::Sha256).toHex();
}

// Fait means the bytes are already there, AFaire means they must be appended now, and Bloque means
// the file cannot be read or cut, so the group waits.
enum class Envoi { Fait, AFaire, Bloque };

// Whether `octets`, appended at `debut` by a replay that was interrupted,
// are in the file; when only their beginning ends the file, it is cut back to
// `debut` so that they are appended whole again.
Envoi dejaAjoutes(const QString &fichier, qint64 debut, const QByteArray &octets)
{
    QFile f(fichier);
    if (!f.open(QIODevice::ReadOnly))
        return Envoi::Bloque;
    // Nothing lies past the recorded size, so the append never started.
    if (f.size() <= debut)
        return Envoi::AFaire;
    if (!f.seek(debut))
        return Envoi::Bloque;
    const QByteArray suite = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return Envoi::Bloque;
    // The bytes are looked for anywhere after debut, since other lines may have been appended
    // after them.
    if (suite.contains(octets))
        return Envoi::Fait;
    // Only a tail that is the start of octets is taken as a half append; any other tail stays and
    // the bytes are appended after it. For example, with debut 100 and 30 bytes to add, a 110-byte
    // file whose last 10 bytes are their first 10 is cut back to 100.
    if (!octets.startsWith(suite))
        return Envoi::AFaire;
    f.close();
    // A cut that fails leaves the half: nothing is added after it.
    return QFile::resize(fichier, debut) ? Envoi::AFaire : Envoi::Bloque;
}

}  // namespace

ResultatsEnAttente::ResultatsEnAttente(QString dossier) : m_dossier(std::move(dossier)) {}

// Writes one record under the next number. Returns false when there is no folder, it cannot be
// made, the lock is not taken or the write fails.
bool ResultatsEnAttente::surDisque(const QByteArray &record)
{
    if (m_dossier.isEmpty() || !QDir().mkpath(m_dossier))
        return false;
    // The folder is restricted to its owner on each call, and the result of this call is not
    // checked.
    QFile::setPermissions(m_dossier, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The Verrou object lives until the return, so the numbering and the write both happen while
    // it is held.
    const Verrou verrou(m_dossier + QStringLiteral("/attente.txt"), 5'000);
    if (!verrou.pris())
        return false;
    const std::map<qint64, QString> r = records(m_dossier);
    // The number is one past the highest, or 1 in an empty folder. For example, records 3 and 8
    // give 9, even when 4 to 7 are gone.
    const qint64 numero = r.empty() ? 1 : r.rbegin()->first + 1;
    return fichiertexte::remplace(m_dossier + QStringLiteral("/%1.json").arg(numero, 12, 10, QLatin1Char('0')), record);
}

bool ResultatsEnAttente::attendSurDisque(const QString &fichier) const
{
    if (m_dossier.isEmpty())
        return false;
    for (const auto &[numero, chemin] : records(m_dossier))
        if (cible(litJson(chemin)) == fichier)
            return true;
    return false;
}

void ResultatsEnAttente::videMemoire(const QString &fichier)
{
    // i only moves past entries that stay, because removeAt shifts the next entry into place.
    for (qsizetype i = 0; i < m_memoire.size();) {
        const EnMemoire &e = m_memoire.at(i);
        // Table entries have an empty file, so they are never written here, even when the argument
        // is empty.
        if (e.fichier != fichier || e.fichier.isEmpty()) {
            ++i;
            continue;
        }
        // Stops at the first failure, so later lines for the file are not written before the one
        // that failed.
        if (!fichiertexte::ajouteOctets(e.fichier, e.octets))
            return;
        m_memoire.removeAt(i);
    }
}

ResultatsEnAttente::Issue ResultatsEnAttente::ajoute(const QString &fichier, const QByteArray &octets)
{
    videMemoire(fichier);
    // Lines still in memory after the flush mean the file refused them, and the new lines must not
    // overtake them.
    const bool enMemoire = std::any_of(m_memoire.cbegin(), m_memoire.cend(),
                                       [&](const EnMemoire &e) { return e.fichier == fichier; });
    // The lambda reads m_partie when it is called, so each record carries the run that was current
    // at that call.
    const auto record = [&](const QByteArray &o) {
        return QJsonDocument(QJsonObject{{QStringLiteral("genre"), kGenreLignes},
                                         {QStringLiteral("fichier"), fichier},
                                         {QStringLiteral("octets"), QString::fromLatin1(o.toBase64())},
                                         {QStringLiteral("partie"), m_partie}})
            .toJson(QJsonDocument::Compact);
    };
    // After lines already kept on this computer, so that they arrive in order.
    if (attendSurDisque(fichier) && surDisque(record(octets)))
        return Issue::Garde;
    // A direct append happens only when nothing for this file waits in memory. It is also tried
    // when the disk record above failed.
    if (!enMemoire && fichiertexte::ajouteOctets(fichier, octets))
        return Issue::Ecrit;
    // Disk records are used only when the file's folder is unreachable. A reachable folder that
    // refused the write leaves the lines in memory.
    if (!DossierJoignable(dossierDe(fichier)) && !m_dossier.isEmpty()) {
        // What waited in memory goes first.
        bool garde = true;
        // The loop stops at the first entry that could not be stored, keeping memory order on
        // disk. The new lines are then not stored either and go to memory behind what is left.
        for (qsizetype i = 0; garde && i < m_memoire.size();) {
            if (m_memoire.at(i).fichier != fichier) {
                ++i;
                continue;
            }
            garde = surDisque(record(m_memoire.at(i).octets));
            if (garde)
                m_memoire.removeAt(i);
        }
        if (garde && surDisque(record(octets)))
            return Issue::Garde;
    }
    // Reached when every disk path failed or was not taken; the lines wait behind any older ones
    // for the same file.
    m_memoire.append({fichier, octets, {}, {}});
    return Issue::NonEcrit;
}

ResultatsEnAttente::Issue ResultatsEnAttente::gardeReussites(const FichiersEleve &eleve,
                                                            const EvenementsReussite &evenements,
                                                            bool enMemoireSinon)
{
    // An unnamed pupil or an empty event list leaves nothing to keep, so the call reports Ecrit.
    if (!eleve.nomme() || evenements.isEmpty())
        return Issue::Ecrit;
    if (!m_dossier.isEmpty() && !DossierJoignable(eleve.RepertoireGroupe)) {
        QJsonArray liste;
        // Each event becomes a two-element array [key, success], which rejoue reads back by
        // position.
        for (const auto &[cle, reussite] : evenements)
            liste.append(QJsonArray{cle, reussite});
        const QJsonObject r{{QStringLiteral("genre"), kGenreReussites},
                            {QStringLiteral("groupe"), eleve.RepertoireGroupe},
                            {QStringLiteral("eleve"), eleve.Utilisateur},
                            {QStringLiteral("abreviation"), eleve.abreviation},
                            {QStringLiteral("evenements"), liste},
                            {QStringLiteral("partie"), m_partie}};
        if (surDisque(QJsonDocument(r).toJson(QJsonDocument::Compact)))
            return Issue::Garde;
    }
    // NonEcrit is returned in both cases. With enMemoireSinon false, nothing here keeps the
    // events.
    if (enMemoireSinon)
        m_memoire.append({QString(), QByteArray(), eleve, evenements});
    return Issue::NonEcrit;
}

ResultatsEnAttente::Bilan ResultatsEnAttente::rejoue()
{
    Bilan bilan;
    // Folder listings kept from while the classroom folder was away would
    // hide the files that are back.
    ResolveurNoms::instance().oublie();
    // What waits in memory: lines first written again, then tables merged.
    QSet<QString> fichiers;
    // Each distinct file is flushed once, its entries in their order.
    for (const EnMemoire &e : std::as_const(m_memoire))
        if (!e.fichier.isEmpty())
            fichiers.insert(e.fichier);
    for (const QString &f : std::as_const(fichiers))
        videMemoire(f);
    // Table entries are removed only when the merge reports Fusion::Ecrite. The two empty
    // callbacks mean no note is involved.
    for (qsizetype i = 0; i < m_memoire.size();) {
        const EnMemoire e = m_memoire.at(i);
        if (!e.fichier.isEmpty()
            || TableReussites::FusionneGardes(e.eleve, e.evenements, {}, {}) != TableReussites::Fusion::Ecrite) {
            ++i;
            continue;
        }
        m_memoire.removeAt(i);
    }
    // Counts the memory entries left; disk records are added at each return below.
    bilan.restants = int(m_memoire.size());

    if (m_dossier.isEmpty() || !QFileInfo(m_dossier).isDir())
        return bilan;
    // The lock is asked for with 0 instead of surDisque's 5'000. When it is not taken, nothing on
    // disk is sent this time.
    const Verrou verrou(m_dossier + QStringLiteral("/attente.txt"), 0);
    if (!verrou.pris()) {
        bilan.restants += int(records(m_dossier).size());
        return bilan;
    }
    const std::map<qint64, QString> r = records(m_dossier);
    // Each target's records, in order.
    std::map<QString, QList<std::pair<qint64, QJsonObject>>> parCible;
    QList<QString> ordre;
    for (const auto &[numero, chemin] : r) {
        const QJsonObject o = litJson(chemin);
        const QString c = cible(o);
        if (!parCible.count(c))
            ordre.append(c);
        parCible[c].append({numero, o});
    }
    // A progress note whose records are gone was left between the removals.
    for (const QString &nom : QDir(m_dossier).entryList({QStringLiteral("*.encours")}, QDir::Files)) {
        // chopped(8) drops ".encours"; a note whose number matches no record is removed.
        const qint64 n = QStringView(nom).chopped(8).toLongLong();
        if (!r.count(n))
            QFile::remove(m_dossier + u'/' + nom);
    }

    for (const QString &c : std::as_const(ordre)) {
        const QList<std::pair<qint64, QJsonObject>> &liste = parCible[c];
        // Every list was built from at least one record, so first() and last() are valid.
        const qint64 premier = liste.first().first;
        const QString encours = cheminEnCours(m_dossier, premier);
        const QJsonObject note = litJson(encours);
        // An interrupted replay covered the records up to its "jusqua".
        const qint64 jusqua = note.isEmpty() ? liste.last().first
                                             : qint64(note.value(QStringLiteral("jusqua")).toDouble());
        QList<std::pair<qint64, QJsonObject>> lot;
        for (const auto &p : liste)
            if (p.first <= jusqua)
                lot.append(p);
        bool fait = false;
        if (liste.first().second.value(QStringLiteral("genre")).toString() == kGenreLignes) {
            QByteArray octets;
            for (const auto &p : std::as_const(lot))
                octets += QByteArray::fromBase64(p.second.value(QStringLiteral("octets")).toString().toLatin1());
            // When the target file no longer exists, its records and note stay for the next
            // replay.
            const QString fichier = ResolveurNoms::fichierExistant(c);
            if (fichier.isEmpty())
                continue;
            // Without a note, nothing was started. With one, dejaAjoutes may already have cut a
            // half append.
            const Envoi envoi = note.isEmpty() ? Envoi::AFaire
                                               : dejaAjoutes(fichier, qint64(note.value(QStringLiteral("debut")).toDouble()),
                                                             octets);
            if (envoi == Envoi::Bloque)
                continue;
            if (envoi == Envoi::Fait) {
                fait = true;
            } else {
                // debut is the file's size before this append, the point dejaAjoutes checks after
                // an interruption.
                const QJsonObject n{{QStringLiteral("debut"), double(QFileInfo(fichier).size())},
                                    {QStringLiteral("jusqua"), double(jusqua)}};
                // An existing note is kept, since its debut and jusqua still describe this lot.
                // When a new note cannot be written, the bytes are not appended.
                if (note.isEmpty()
                    && !fichiertexte::remplace(encours, QJsonDocument(n).toJson(QJsonDocument::Compact)))
                    continue;
                fait = fichiertexte::ajouteOctets(fichier, octets);
            }
        } else {
            const QJsonObject &o = liste.first().second;
            // Group, pupil and abbreviation come from the first record; cible built the key from
            // these fields, so every record of the target shares them.
            const FichiersEleve eleve{o.value(QStringLiteral("groupe")).toString(),
                                      o.value(QStringLiteral("eleve")).toString(),
                                      o.value(QStringLiteral("abreviation")).toString()};
            EvenementsReussite evenements;
            for (const auto &p : std::as_const(lot))
                for (const QJsonValue v : p.second.value(QStringLiteral("evenements")).toArray())
                    evenements.append({v.toArray().at(0).toString(), v.toArray().at(1).toBool()});
            // Empty when there is no note, so the first callback then always answers false.
            const QByteArray attendu = note.value(QStringLiteral("attendu")).toString().toLatin1();
            const TableReussites::Fusion fusion = TableReussites::FusionneGardes(
                eleve, evenements,
                [&](const QByteArray &avant) { return !attendu.isEmpty() && empreinte(avant) == attendu; },
                [&](const QByteArray &apres) {
                    const QJsonObject n{{QStringLiteral("attendu"), QString::fromLatin1(empreinte(apres))},
                                        {QStringLiteral("jusqua"), double(jusqua)}};
                    return fichiertexte::remplace(encours, QJsonDocument(n).toJson(QJsonDocument::Compact));
                });
            // Any result other than NonEcrite counts as done, and the records are removed.
            fait = fusion != TableReussites::Fusion::NonEcrite;
        }
        if (!fait)
            continue;
        // The last first: the note lies beside the first, so that records
        // left by a program killed here are still known as sent.
        bool retire = true;
        for (auto p = lot.crbegin(); retire && p != lot.crend(); ++p)
            retire = QFile::remove(r.at(p->first));
        if (retire)
            QFile::remove(encours);
        // The whole lot is counted, even when a removal failed; the recount below gives what
        // stays.
        bilan.envoyes += int(lot.size());
    }
    // Recounted from the folder after the removals.
    bilan.restants += int(records(m_dossier).size());
    return bilan;
}

bool ResultatsEnAttente::vide() const
{
    return m_memoire.isEmpty() && (m_dossier.isEmpty() || records(m_dossier).empty());
}

int ResultatsEnAttente::partiesEnAttente() const
{
    if (m_dossier.isEmpty())
        return 0;
    QSet<QString> parties;
    int sansPartie = 0;
    // Each record with no partie counts as a run of its own.
    for (const auto &[numero, chemin] : records(m_dossier)) {
        const QString p = litJson(chemin).value(QStringLiteral("partie")).toString();
        if (p.isEmpty())
            ++sansPartie;
        else
            parties.insert(p);
    }
    return int(parties.size()) + sansPartie;
}

void ResultatsEnAttente::annonce(Messages &messages)
{
    // Shown once, until rearme() is called.
    if (m_annonce)
        return;
    m_annonce = true;
    messages.affiche(Messages::Icone::Avertissement, QStringLiteral("Résultats gardés"), kResultatsGardes);
}

}  // namespace quill
