/*
 * Writes the scratch classroom once per process and hands out session states that point into it,
 * while Silence answers every dialog and print request at once so that no window blocks a timed
 * run. The data is built in the private constructor, reached only through instance(), so the first
 * benchmark to ask pays the writing cost and every later one shares the same files.
 */
#pragma once

// A pupil with a year of results, for the report-window benchmarks: a _Detail
// file of 200,000 lines, one _Exos line per run and a success table of 20,000
// lines (a third of them with a history), in group CM1 of a scratch results
// root; and platform services that answer without showing anything.
#include "base/fichiertexte.h"
#include "modeles/bilans.h"

#include <QDir>
#include <QTemporaryDir>

namespace quill::bench {

class Silence : public Messages, public Bureau, public Imprimante, public FenetreParametrage
{
public:
    // Always answers Oui, so any confirmation the code under test asks for goes ahead.
    Bouton demande(Icone, const QString &, const QString &, Boutons) override { return Oui; }
    void ouvre(const QString &) override {}
    bool lance(const QString &, const QStringList &) override { return true; }
    int DialogueImpression() override { return 0; }
    bool ImprimeLignes(const QStringList &) override { return true; }
    bool DialogueMiseEnPage() override { return false; }
    bool ImprimeDocument(const QStringList &) override { return true; }
    void Ouvre() override {}
};

struct AnneeDeBilans {
    QTemporaryDir dir;
    // Built from dir, which is declared just above and so is initialised first; swapping the two
    // fields would read an unmade dir.
    QString groupe = dir.path() + QStringLiteral("/CM1/");

    static AnneeDeBilans &instance()
    {
        static AnneeDeBilans a;
        return a;
    }

    // The session's root ends with a slash, as the group folder does.
    EtatSession etat(bool modeEnseignant) const
    {
        EtatSession e;
        e.RepertoireBilans = dir.path() + u'/';
        e.Groupe = QStringLiteral("CM1");
        e.RepertoireGroupe = groupe;
        e.Utilisateur = QStringLiteral("Lea");
        e.ReponsesNecessaires = 3;
        e.ModeEnseignant = modeEnseignant;
        return e;
    }

private:
    AnneeDeBilans()
    {
        QStringList detail;
        detail.reserve(200'000);
        QStringList exos;
        // Each run adds 24 lines: 1 header, 10 items, 3 groups of 3 for i = 0, 4 and 8, and 4
        // closing lines. 8333 runs give 199,992, so the loop ends after 8334 runs with 200,016
        // lines, and exos gets 8334.
        for (int n = 0; detail.size() < 200'000; ++n) {
            detail << QStringLiteral("14/12/2026 à 10:15:32 - 10 items - Exercice [animaux %1]").arg(n);
            for (int i = 0; i < 10; ++i) {
                if (i % 4 == 0)
                    detail << QString() << QStringLiteral("le cheval %1").arg(i) << QStringLiteral("  le chevale");
                detail << QStringLiteral("Item réussi le cheval numéro %1 en 12 s.").arg(i);
            }
            detail << QString() << QStringLiteral("Temps exercice : 2 min 5 s.") << QStringLiteral("Score : 42/50.")
                   << QString(68, u'-');
            exos << QStringLiteral("14/12/2026 | Terminé    |   42 /  50 | animaux %1").arg(n);
        }
        QStringList reussites;
        for (int i = 0; i < 20'000; ++i)
            reussites << QStringLiteral("le mot numéro %1|%2").arg(i).arg(i % 3 == 0 ? QStringLiteral("2-0-3")
                                                                                       : QString::number(i % 5));
        QDir().mkpath(groupe);
        // qFatal ends the process, so no benchmark runs on a partly written set.
        if (!fichiertexte::ecritLignes(groupe + QStringLiteral("Lea_QTK_Detail.txt"), detail))
            qFatal("Écriture impossible du jeu d'essai");
        if (!fichiertexte::ecritLignes(groupe + QStringLiteral("Lea_QTK_Exos.txt"), exos))
            qFatal("Écriture impossible du jeu d'essai");
        if (!fichiertexte::ecritLignes(groupe + QStringLiteral("Lea_QTK_Reussites.txt"), reussites))
            qFatal("Écriture impossible du jeu d'essai");
        if (!fichiertexte::ecritLignes(groupe + QStringLiteral("Lea_Pwd.txt"), {QStringLiteral("chat")}))
            qFatal("Écriture impossible du jeu d'essai");
    }
};

}  // namespace quill::bench
