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

// Reads a file of tests/data.
QByteArray donneesDeTest(const QString &relatif);

}  // namespace quill::test
