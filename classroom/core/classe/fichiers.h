#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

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

// A lock around the read, merge and rewrite of a file that several posts may
// write at once (the same pupil on two machines): `<file>` less its
// extension + ".lck", beside it. A lock left by a program that died is taken
// over: at once when it ran on this machine, after kVerrouPerime otherwise.
// On a network share the lock file cannot be removed while another post has
// it open to read who holds it: the release tries again for a moment, so the
// other post never waits for the lock to grow stale.
class Verrou
{
public:
    static constexpr int kVerrouPerime = 10'000;  // ms; a rewrite takes a fraction of a second
    static constexpr int kAttenteVerrou = 15'000;  // ms; longer than kVerrouPerime

    // Takes the lock, waiting at most `attente` ms.
    explicit Verrou(const QString &fichier, int attente = kAttenteVerrou);
    ~Verrou();
    Verrou(const Verrou &) = delete;
    Verrou &operator=(const Verrou &) = delete;

    [[nodiscard]] bool pris() const { return m_pris; }
    static QString cheminVerrou(const QString &fichier);

private:
    std::unique_ptr<QLockFile> m_verrou;
    bool m_pris = false;
};

}  // namespace quill
