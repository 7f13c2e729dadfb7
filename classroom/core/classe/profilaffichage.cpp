/*
 * Reads and writes a pupil's display profile as "key = value" lines. lignes turns a
 * ProfilAffichage into four lines with fixed keys. ecrit joins them with CR LF and hands the bytes
 * to fichiertexte::remplace. lit reads the file's bytes, decodes them as UTF-8, cuts them into
 * lines and passes them to depuisLignes, which starts from the usual profile and overrides only
 * the keys it recognises.
 */
#include "classe/profilaffichage.h"

#include "base/fichiertexte.h"
#include "base/texte.h"

#include <QDir>

#include <algorithm>

namespace quill {
namespace {

// The most bytes lit asks litOctets for; when it gets nothing back, the usual profile is returned.
constexpr qint64 kTailleFichierMax = 4096;

const QString kTaille = QStringLiteral("Taille");
const QString kPolice = QStringLiteral("Police");
const QString kEspacement = QStringLiteral("Espacement");
const QString kContraste = QStringLiteral("Contraste");

QString nomPolice(ProfilAffichage::Police p)
{
    switch (p) {
    case ProfilAffichage::Police::Andika: return QStringLiteral("Andika");
    case ProfilAffichage::Police::OpenDyslexic: return QStringLiteral("OpenDyslexic");
    case ProfilAffichage::Police::Configuree: break;
    }
    // Configuree is also the name written for the configured font.
    return QStringLiteral("Configuree");
}

}  // namespace

QString ProfilAffichage::famille(Police police)
{
    // The configured font names no family: an empty string tells the caller to keep its own font.
    return police == Police::Configuree ? QString() : nomPolice(police);
}

namespace profil {

QString fichier(const QString &repertoireGroupe, const QString &utilisateur)
{
    return repertoireGroupe + utilisateur + kSuffixe;
}

QStringList lignes(const ProfilAffichage &p)
{
    auto ouiNon = [](bool b) { return b ? QStringLiteral("Oui") : QStringLiteral("Non"); };
    return {kTaille + QStringLiteral(" = ") + QString::number(p.taille),
            kPolice + QStringLiteral(" = ") + nomPolice(p.police),
            kEspacement + QStringLiteral(" = ") + ouiNon(p.espacement),
            kContraste + QStringLiteral(" = ") + ouiNon(p.contraste)};
}

ProfilAffichage depuisLignes(const QStringList &lignes)
{
    ProfilAffichage p;
    for (const QString &ligne : lignes) {
        // A line without "=" is skipped. The cut is at the first "=", so "Taille = 1=2" has the
        // value "1=2", which toInt refuses.
        const qsizetype egal = ligne.indexOf(u'=');
        if (egal < 0)
            continue;
        const QString cle = ligne.left(egal).trimmed();
        const QString valeur = ligne.mid(egal + 1).trimmed();
        // Only "oui", in any case, turns an option on; any other value, empty included, turns it
        // off.
        const bool oui = valeur.compare(QLatin1String("oui"), Qt::CaseInsensitive) == 0;
        if (cle.compare(kTaille, Qt::CaseInsensitive) == 0) {
            bool ok = false;
            const int t = valeur.toInt(&ok);
            if (ok)
                p.taille = std::clamp(t, ProfilAffichage::kTailleMin, ProfilAffichage::kTailleMax);
        } else if (cle.compare(kPolice, Qt::CaseInsensitive) == 0) {
            // Configuree is not tried here, so "Configuree" or an unknown name leaves the font as
            // it was. When a key appears twice, the later line wins.
            for (auto police : {ProfilAffichage::Police::Andika, ProfilAffichage::Police::OpenDyslexic})
                if (valeur.compare(nomPolice(police), Qt::CaseInsensitive) == 0)
                    p.police = police;
        } else if (cle.compare(kEspacement, Qt::CaseInsensitive) == 0) {
            p.espacement = oui;
        } else if (cle.compare(kContraste, Qt::CaseInsensitive) == 0) {
            p.contraste = oui;
        }
    }
    return p;
}

ProfilAffichage lit(const QString &fichier)
{
    const std::optional<QByteArray> octets = fichiertexte::litOctets(fichier, kTailleFichierMax);
    if (!octets)
        return {};
    return depuisLignes(fichiertexte::coupeLignes(QString::fromUtf8(*octets)));
}

bool ecrit(const QString &fichier, const ProfilAffichage &profil)
{
    // The last line also ends with CR LF.
    return fichiertexte::remplace(fichier, (lignes(profil).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

QString messageEchec(const QString &fichier)
{
    return QStringLiteral("L'affichage choisi n'a pas pu être enregistré dans « %1 ». "
                          "Il servira jusqu'à la fermeture du logiciel.")
        .arg(QDir::toNativeSeparators(fichier));
}

}  // namespace profil
}  // namespace quill
