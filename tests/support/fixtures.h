#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <ostream>

// Readable QString values in test failures.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList &l, std::ostream *os) { *os << '[' << l.join(QStringLiteral("|")).toStdString() << ']'; }
inline void PrintTo(const QByteArray &b, std::ostream *os) { *os << b.toStdString(); }

namespace quill::test {

// A scratch folder for one test, with helpers to lay out files in it.
class Dossier
{
public:
    Dossier();
    // The folder, with a trailing separator.
    QString chemin() const;
    QString chemin(const QString &relatif) const;
    // Writes raw bytes, creating the sub-folders.
    QString ecrit(const QString &relatif, const QByteArray &octets) const;
    // Writes Windows-1252 lines ended by CR LF.
    QString ecritLignes(const QString &relatif, const QStringList &lignes) const;
    QString creeDossier(const QString &relatif) const;
    QByteArray lit(const QString &relatif) const;
    QStringList litLignes(const QString &relatif) const;
    bool existe(const QString &relatif) const;

private:
    QTemporaryDir m_dir;
};

// A small file system of its own (tmpfs) mounted on a scratch folder, for the
// faults of a real disk: full, refusing new files, read-only. Mounting needs
// root; when it fails, `raison()` says why and the test skips itself.
class PetitDisque
{
public:
    // `options` as mount(8) takes them for tmpfs: "size=64k", "nr_inodes=8"...
    explicit PetitDisque(const QString &options = QStringLiteral("size=64k"));
    ~PetitDisque();
    PetitDisque(const PetitDisque &) = delete;
    PetitDisque &operator=(const PetitDisque &) = delete;

    bool monte() const { return m_monte; }
    QString raison() const { return m_raison; }
    // The mounted folder, with a trailing separator.
    QString chemin() const;
    QString chemin(const QString &relatif) const { return chemin() + relatif; }

    // Writes a filler file until not one more byte fits.
    void remplit() const;
    // Creates empty files until the file system refuses one more.
    void epuiseFichiers() const;
    // Mounts the file system again, read-only.
    bool lectureSeule() const;
    // Mounts it again for writing.
    bool ecriture() const;

private:
    QTemporaryDir m_dir;
    bool m_monte = false;
    QString m_raison;
};

// Reads a file of tests/data.
QByteArray donneesDeTest(const QString &relatif);

}  // namespace quill::test
