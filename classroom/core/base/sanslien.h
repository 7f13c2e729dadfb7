#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace quill {

// Opening, writing, creating, renaming and deleting the classroom's files
// without being led elsewhere by a link.
//
// A folder of the classroom is written by several accounts (the pupils', the
// teachers'). One of them could put there, in place of a file or a folder,
// a symbolic link to another account's file, or a second name (a hard link)
// of a file of its own: the next account that writes "its" file would then
// write the other file, or give its own results to the one who made the
// link. So, in a folder that an account other than this one and root may
// write (group or others have the right to write in it, or it belongs to
// another account), a symbolic link is never followed and a file that has
// more than one name is never written: the operation is refused, the entry
// is left as it is, and raison() says why in French. In a folder that only
// this account or root can write, links are followed as usual (an
// administrator's link to a mounted share, a teacher's own folders).
//
// Every folder on the way is opened in turn, relative to the one before it,
// so that no folder can be swapped for a link between a check and a write.
namespace sanslien {

// The French reason of the last refusal on this thread that came from a
// link or a file with several names; empty when the last operation was not
// refused for that reason (it failed for another, or succeeded).
QString raison();

// A file opened for reading, or -1 (errno set). The file is a regular file
// (a pipe or a device planted under a classroom name is refused: reading it
// would block or never end). The caller closes it.
[[nodiscard]] int ouvreEnLecture(const QString &chemin);

// Appends the bytes to an existing regular file; creates nothing. The file's
// close is checked; a failed append is cut off again, so the file never ends
// in half a block.
[[nodiscard]] bool ajoute(const QString &chemin, const QByteArray &octets);

// Creates the file empty, or empties an existing one.
[[nodiscard]] bool creeVide(const QString &chemin);

// Creates the folder and the folders above it that are missing (as mkpath).
// True when the folder exists afterwards.
[[nodiscard]] bool creeDossiers(const QString &chemin);

// Deletes a file (never a folder). A symbolic link in a shared folder is
// refused and left in place.
[[nodiscard]] bool supprime(const QString &chemin);

// Deletes a folder and everything in it. The links found inside are deleted
// as entries, never followed; the folder itself must not be a link.
[[nodiscard]] bool supprimeDossier(const QString &chemin);

// Gives `source` the name `cible` when that name is free; never replaces an
// existing entry (a file, a folder or a link). Both in one file system.
[[nodiscard]] bool renommeSansRemplacer(const QString &source, const QString &cible);

// Whether `chemin` is a symbolic link, or lies below one, that this account
// would refuse to follow (see above): listings of folders to sort or clean
// leave such entries out.
[[nodiscard]] bool lienRefuse(const QString &chemin);

// Whether an existing entry at `chemin` may be replaced or written: it is
// reached without a refused link and, when it exists, is a regular file
// with one name or lies in a folder that only this account or root writes.
// True also when nothing is there yet (its folder being reachable).
[[nodiscard]] bool remplacable(const QString &chemin);

// A file written under a temporary name beside the target, then given the
// target's name: a crash, a full disk or a refused write leaves the target
// as it was and nothing else behind. The new file gets the rights of a new
// file of its folder (its default rights, or the umask), or those of the
// file it replaces.
class Ecriture
{
public:
    enum class Mode {
        Remplace,  // the target is replaced when it exists
        Nouveau,   // the target must not exist: another post may take the name meanwhile
    };

    Ecriture(const QString &chemin, Mode mode);
    ~Ecriture();
    Ecriture(const Ecriture &) = delete;
    Ecriture &operator=(const Ecriture &) = delete;

    // False once anything failed (from the opening on).
    [[nodiscard]] bool bon() const { return m_bon; }
    [[nodiscard]] bool ecrit(const char *donnees, qint64 taille);
    // Every byte written and flushed to the disk, then the name given.
    [[nodiscard]] bool valide();

private:
    void abandonne();

    struct Etat;
    std::unique_ptr<Etat> m_etat;
    bool m_bon = false;
};

}  // namespace sanslien
}  // namespace quill
