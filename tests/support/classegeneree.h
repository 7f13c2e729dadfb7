#pragma once

// A class of pupils with a school year of mistakes files, written through the
// programs' own line writer (classe/ligneserreurs.h) and checked append: for
// the class overview's tests. Each pupil writes `runs` exercises spread over
// the school year 2026-2027, ten validations of eight words each; most pupils
// make a mistake now and then of any kind, and the pupils named in
// `difficultes` make many more of their kinds. Deterministic: no random draw.
#include "base/fichiertexte.h"
#include "classe/ligneserreurs.h"

#include <QDir>
#include <QMap>
#include <QStringList>

namespace quill::test {

struct ClasseGeneree {
    int eleves = 28;
    int runs = 79;  // 28 × 79 = 2,212 runs: about a year of a class
    // The pupils who struggle, and on what.
    QMap<QString, QList<analyse::Categorie>> difficultes;

    // A fixed scrambling of a number (a 32-bit integer hash), in place of a draw.
    static quint32 melange(quint32 x)
    {
        x ^= x >> 16;
        x *= 0x7feb352dU;
        x ^= x >> 15;
        x *= 0x846ca68bU;
        x ^= x >> 16;
        return x;
    }

    static QString nomEleve(int i) { return QStringLiteral("Eleve%1").arg(i + 1, 2, 10, QLatin1Char('0')); }

    // Writes the group's files into `groupe` (ending with '/'), for Quillhear.
    bool ecrit(const QString &groupe) const
    {
        if (!QDir().mkpath(groupe))
            return false;
        const QDate debut(2026, 9, 2);
        for (int e = 0; e < eleves; ++e) {
            const QString nom = nomEleve(e);
            if (!fichiertexte::ecritLignes(groupe + nom + QStringLiteral("_Pwd.txt"), {QStringLiteral("chat")}))
                return false;
            const QList<analyse::Categorie> siennes = difficultes.value(nom);
            QStringList lignes;
            for (int r = 0; r < runs; ++r) {
                erreurs::Ligne l;
                // Spread over 300 days from September on.
                l.date = debut.addDays(qint64(r) * 300 / runs);
                l.heure = QTime(9, 0).addSecs(e * 60);
                l.exercice = QStringLiteral("Dictée %1").arg(r % 12 + 1);
                for (int v = 0; v < 10; ++v) {
                    l.item = QStringLiteral("item %1").arg(v);
                    l.essai = 1;
                    // A mistake of some kind in one validation of seven,
                    // more often for the pupils who struggle.
                    const quint32 tirage = melange(quint32(e * 10000 + r * 10 + v));
                    const bool faux = tirage % 7 == 0 || (!siennes.isEmpty() && v % 2 == 0);
                    l.genre = faux ? erreurs::Genre::EssaiFaux : erreurs::Genre::EssaiJuste;
                    l.motsEcrits = 8;
                    l.motsAttendus = faux ? 8 : 0;
                    lignes << erreurs::Ecrit(l);
                    if (!faux)
                        continue;
                    erreurs::Ligne f = l;
                    f.genre = erreurs::Genre::Faute;
                    f.motsEcrits = f.motsAttendus = 0;
                    if (!siennes.isEmpty() && v % 2 == 0) {
                        f.categorie = siennes.at((r + v) % siennes.size());
                        f.attendu = QStringLiteral("sont");
                        f.ecrit = QStringLiteral("son");
                    } else {
                        f.categorie = analyse::kCategories.at(size_t((tirage / 7) % analyse::kNbCategories));
                        f.attendu = QStringLiteral("école");
                        f.ecrit = QStringLiteral("ecole");
                    }
                    lignes << erreurs::Ecrit(f);
                }
            }
            const QString fichier = groupe + nom + QStringLiteral("_QHR_Erreurs.txt");
            if (!fichiertexte::ajouteLignesOuCree(fichier, lignes))
                return false;
        }
        return true;
    }
};

}  // namespace quill::test
