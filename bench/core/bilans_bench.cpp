// Cost of opening the report window on a pupil with a year of results: a
// _Detail file of 200,000 lines and a success table of 20,000 lines, loaded
// and coloured. LoadPupil is what the window waits for before it fills its
// boxes; the other rows split it into its parts.
#include "bilans.h"
#include "textfile.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace quill;

namespace {

class Silence : public Messages, public Bureau, public Imprimante, public FenetreParametrage
{
public:
    Bouton demande(Icone, const QString &, const QString &, Boutons) override { return Oui; }
    void ouvre(const QString &) override {}
    bool lance(const QString &, const QStringList &) override { return true; }
    int DialogueImpression() override { return 0; }
    bool ImprimeLignes(const QStringList &) override { return true; }
    bool DialogueMiseEnPage() override { return false; }
    bool ImprimeDocument(const QStringList &) override { return true; }
    void Ouvre() override {}
};

struct Annee {
    QTemporaryDir dir;
    QString groupe;

    Annee()
    {
        groupe = dir.path() + QStringLiteral("/CM1/");
        QStringList detail;
        detail.reserve(200'000);
        QStringList exos;
        int n = 0;
        while (detail.size() < 200'000) {
            detail << QStringLiteral("14/12/2026 \u00E0 10:15:32 - 10 items - Exercice [animaux %1]").arg(n);
            for (int i = 0; i < 10; ++i) {
                if (i % 4 == 0)
                    detail << QString() << QStringLiteral("le cheval %1").arg(i) << QStringLiteral("  le chevale");
                detail << QStringLiteral("Item r\u00E9ussi le cheval num\u00E9ro %1 en 12 s.").arg(i);
            }
            detail << QString() << QStringLiteral("Temps exercice : 2 min 5 s.") << QStringLiteral("Score : 42/50.")
                   << QString(68, u'-');
            exos << QStringLiteral("14/12/2026 | Termin\u00E9    |   42 /  50 | animaux %1").arg(n++);
        }
        QStringList reussites;
        for (int i = 0; i < 20'000; ++i)
            reussites << QStringLiteral("le mot num\u00E9ro %1|%2").arg(i).arg(i % 3 == 0 ? QStringLiteral("2-0-3")
                                                                                       : QString::number(i % 5));
        QDir().mkpath(groupe);
        textfile::writeLines(groupe + QStringLiteral("Lea_QTK_Detail.txt"), detail);
        textfile::writeLines(groupe + QStringLiteral("Lea_QTK_Exos.txt"), exos);
        textfile::writeLines(groupe + QStringLiteral("Lea_QTK_Reussites.txt"), reussites);
        textfile::writeLines(groupe + QStringLiteral("Lea_Pwd.txt"), {QStringLiteral("chat")});
    }
};

Annee &annee()
{
    static Annee a;
    return a;
}

void LoadPupil(benchmark::State &state)
{
    Annee &a = annee();
    Silence s;
    EtatSession etat;
    etat.RepertoireBilans = a.dir.path() + u'/';
    etat.Groupe = QStringLiteral("CM1");
    etat.RepertoireGroupe = a.groupe;
    etat.Utilisateur = QStringLiteral("Lea");
    etat.ReponsesNecessaires = 3;
    etat.ModeEnseignant = state.range(0) != 0;
    Bilans bilans(etat, Programme::quillthink(), a.dir.path() + u'/', {s, s, s, s});
    for (auto _ : state) {
        bilans.Active({QStringLiteral("CM1"), QStringLiteral("Lea")});
        benchmark::DoNotOptimize(bilans.couleursReussites().size());
    }
    state.counters["detail_lines"] = double(bilans.texte(Bilans::Detail).count(u'\n') + 1);
    state.counters["success_lines"] = double(bilans.couleursReussites().size());
}
BENCHMARK(LoadPupil)->Arg(0)->Arg(1)->ArgName("teacher")->Unit(benchmark::kMillisecond);

void LoadDetail(benchmark::State &state)
{
    Annee &a = annee();
    for (auto _ : state)
        benchmark::DoNotOptimize(ChargeTexte(a.groupe + QStringLiteral("Lea_QTK_Detail.txt")).size());
}
BENCHMARK(LoadDetail)->Unit(benchmark::kMillisecond);

void ColourSuccesses(benchmark::State &state)
{
    Annee &a = annee();
    const QString texte = ChargeTexte(a.groupe + QStringLiteral("Lea_QTK_Reussites.txt"));
    for (auto _ : state)
        benchmark::DoNotOptimize(ColoreItemsReussis(texte, int(state.range(0))).size());
}
BENCHMARK(ColourSuccesses)->Arg(3)->Arg(999)->ArgName("threshold")->Unit(benchmark::kMillisecond);

}  // namespace
