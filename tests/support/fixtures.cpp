#include "support/fixtures.h"

#include "base/cp1252.h"
#include "base/fichiertexte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quill::test {

Dossier::Dossier() { m_dir.setAutoRemove(true); }

QString Dossier::chemin() const { return m_dir.path() + u'/'; }

QString Dossier::chemin(const QString &relatif) const { return chemin() + relatif; }

QString Dossier::ecrit(const QString &relatif, const QByteArray &octets) const
{
    const QString p = chemin(relatif);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(octets);
    return p;
}

QString Dossier::ecritLignes(const QString &relatif, const QStringList &lignes) const
{
    return ecrit(relatif, fichiertexte::encodeLignes(lignes));
}

QString Dossier::creeDossier(const QString &relatif) const
{
    const QString p = chemin(relatif);
    QDir().mkpath(p);
    return p.endsWith(u'/') ? p : p + u'/';
}

QByteArray Dossier::lit(const QString &relatif) const
{
    QFile f(chemin(relatif));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList Dossier::litLignes(const QString &relatif) const
{
    return fichiertexte::coupeLignes(cp1252::decode(lit(relatif)));
}

bool Dossier::existe(const QString &relatif) const { return QFileInfo::exists(chemin(relatif)); }

QByteArray donneesDeTest(const QString &relatif)
{
    QFile f(QStringLiteral(QUILL_TEST_DATA "/") + relatif);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace quill::test
