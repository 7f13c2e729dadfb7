#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace quill {

// Creates the file empty (an existing file is emptied); says whether it worked.
[[nodiscard]] bool CreeFichierVide(const QString &path);

// A folder path with its trailing separator ("/" added unless it already
// ends with "/" or "\"); an empty path stays empty.
QString AvecSeparateur(const QString &dossier);

// Whether a new file can be created and written in the folder: a file of a
// unique name is created, written, flushed and deleted. A read-only folder, a
// full disk or a folder that refuses new files answer false.
[[nodiscard]] bool DossierAccepteEcriture(const QString &dossier);

// Whether a folder of the classroom can be reached: false when it is gone or
// its server does not answer (a share that dropped: no such folder, an
// input/output error, a stale handle, a host down or not connected); true
// when it is there, even read-only, full or closed to this account.
[[nodiscard]] bool DossierJoignable(const QString &dossier);

// A lock around the read, merge and rewrite of a file that several posts may
// write at once (the same pupil on two machines): `<file>` less its
// extension + ".lck", beside it, created only when no such file exists. It
// holds who took it: the process number, the machine's name, the boot of
// the system it runs on (QSysInfo::bootUniqueId), the process's start time and
// a token of its own, one a line; a holder may add lines of its own after
// them (ajouteLigne).
//
// A lock left behind by a program that died is taken over:
//   - at once when it was taken during this boot of this machine and its
//     process is gone (or its number now belongs to a later process);
//   - otherwise (another post, an earlier boot, a file that cannot be read)
//     once it has stayed the same for kVerrouPerime ms, as measured by this
//     process's own steady clock while it waits, never by the file's date
//     (the server's clock may be minutes away from the post's).
// A live holder on this machine is never taken over. Two posts never take a
// stale lock over together: its removal happens under a second lock,
// "<lock>.rm", after the stale one is read again unchanged. A holder that
// took longer than the age limit (a share that stalled under it) may have
// been taken over: confirme() tells it before it puts a rewrite in place.
//
// On a network share the lock file cannot be removed while another post has
// it open to read who holds it: the release tries again for a moment, so the
// other post never waits for the lock to grow stale.
class Verrou
{
public:
    static constexpr int kVerrouPerime = 10'000;  // ms; a rewrite takes a fraction of a second
    static constexpr int kAttenteVerrou = 15'000;  // ms; longer than kVerrouPerime

    // Why a lock was not taken.
    enum class Echec {
        Aucun,        // taken
        Occupe,       // another program held it for the whole wait
        Injoignable,  // the folder is gone or its server does not answer
        Refuse,       // the folder refuses new files (read-only, full, closed)
    };

    // Called with the content of a stale lock before it is removed, while no
    // one else can take it over: false leaves it in place and the lock is
    // not taken (what the dead holder left unsettled could not be settled).
    using SurReprise = std::function<bool(const QByteArray &contenu)>;

    // Takes the lock, waiting at most `attente` ms.
    explicit Verrou(const QString &fichier, int attente = kAttenteVerrou, SurReprise surReprise = {},
                    int perime = kVerrouPerime);
    ~Verrou();
    Verrou(const Verrou &) = delete;
    Verrou &operator=(const Verrou &) = delete;

    [[nodiscard]] bool pris() const { return m_echec == Echec::Aucun; }
    [[nodiscard]] Echec echec() const { return m_echec; }
    // Whether the lock file is still this one's, read again from the disk.
    [[nodiscard]] bool confirme() const;
    // Adds a line to the lock file while it is held; whoever takes it over
    // after a crash reads it (SurReprise).
    [[nodiscard]] bool ajouteLigne(const QByteArray &ligne) const;

    static QString cheminVerrou(const QString &fichier);

private:
    QString m_chemin;
    QByteArray m_contenu;  // what this process wrote in the lock file
    Echec m_echec = Echec::Occupe;
};

}  // namespace quill
