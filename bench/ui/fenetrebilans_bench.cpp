// What the teacher waits for when the report window opens on a pupil with a
// year of results (a _Detail file of 200,000 lines, a success table of
// 20,000 lines): OpenWindow is the model's loading and colouring and the
// boxes' first lines, up to the first paint; FillBoxes goes on until the boxes
// hold the whole files, which they do between events while the window is
// already in use. Run offscreen.
#include "fenetrebilans.h"
#include "textfile.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>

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
        for (int n = 0; detail.size() < 200'000; ++n) {
            detail << QStringLiteral("14/12/2026 \u00E0 10:15:32 - 10 items - Exercice [animaux %1]").arg(n);
            for (int i = 0; i < 10; ++i)
                detail << QStringLiteral("Item r\u00E9ussi le cheval num\u00E9ro %1 en 12 s.").arg(i);
            detail << QString() << QStringLiteral("Temps exercice : 2 min 5 s.") << QStringLiteral("Score : 42/50.")
                   << QString(68, u'-');
        }
        QStringList reussites;
        for (int i = 0; i < 20'000; ++i)
            reussites << QStringLiteral("le mot num\u00E9ro %1|%2").arg(i).arg(i % 5);
        QDir().mkpath(groupe);
        textfile::writeLines(groupe + QStringLiteral("Lea_QTK_Detail.txt"), detail);
        textfile::writeLines(groupe + QStringLiteral("Lea_QTK_Exos.txt"), {QStringLiteral("x")});
        textfile::writeLines(groupe + QStringLiteral("Lea_QTK_Reussites.txt"), reussites);
        textfile::writeLines(groupe + QStringLiteral("Lea_Pwd.txt"), {QStringLiteral("chat")});
    }
};

EtatSession etatEnseignant(const Annee &a)
{
    EtatSession etat;
    etat.RepertoireBilans = a.dir.path() + u'/';
    etat.Groupe = QStringLiteral("CM1");
    etat.RepertoireGroupe = a.groupe;
    etat.Utilisateur = QStringLiteral("Lea");
    etat.ReponsesNecessaires = 3;
    etat.ModeEnseignant = true;
    return etat;
}

Annee &annee()
{
    static Annee a;
    return a;
}

void OpenWindow(benchmark::State &state)
{
    Annee &a = annee();
    Silence s;
    EtatSession etat = etatEnseignant(a);
    const bool complet = state.range(1) != 0;
    for (auto _ : state) {
        TfBilans f(etat, Programme::quillthink(), a.dir.path() + u'/',
                   [] { return ChoixAccueil{QStringLiteral("CM1"), QStringLiteral("Lea")}; }, {s, s, s, s});
        f.FormActivate();
        f.PageControl1->setCurrentIndex(state.range(0));
        f.show();
        QCoreApplication::processEvents();
        f.grab();  // the first paint
        while (complet && !f.boitesCompletes())
            QCoreApplication::processEvents();
        benchmark::DoNotOptimize(f.BilanDetail->document()->blockCount());
    }
}
BENCHMARK(OpenWindow)
    ->Args({1, 0})
    ->Args({2, 0})
    ->ArgNames({"tab", "filled"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(OpenWindow)->Name("FillBoxes")->Args({1, 1})->ArgNames({"tab", "filled"})->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
