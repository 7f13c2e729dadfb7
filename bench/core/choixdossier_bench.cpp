// Filling the exercise list of the start window for a big folder: 5,000
// exercise files and 200 sub-folders, each of which is looked into to decide
// whether it is listed. Printed beside a raw listing of the folder and of
// each of its sub-folders ("ratio").
#include "modeles/choixdossier.h"
#include "support/comparaison.h"
#include "support/lecturebrute.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace quill;

namespace {

struct Muet : Messages, Sons, Attente, eleves::SaisieMotDePasse, DemandeNouvelEleve, FenetreBilans {
    Bouton demande(Icone, const QString &, const QString &, Boutons) override { return Ok; }
    void joue(const QString &) override {}
    void arrete() override {}
    void attend(int) override {}
    QString demande(const QString &) override { return {}; }
    QString demande(const QStringList &) override { return {}; }
    void Ouvre() override {}
};

struct GrosDossier {
    QTemporaryDir dir;
    GrosDossier()
    {
        QDir racine(dir.path());
        for (int i = 0; i < 5'000; ++i) {
            QFile f(dir.path() + QStringLiteral("/Exercice %1.txt").arg(i, 4, 10, QLatin1Char('0')));
            f.open(QIODevice::WriteOnly);
        }
        // Most sub-folders hold exercises; some hold only proposals or nothing.
        for (int i = 0; i < 200; ++i) {
            const QString nom = QStringLiteral("Dossier %1").arg(i, 3, 10, QLatin1Char('0'));
            racine.mkdir(nom);
            const QString fichier = i % 10 == 0   ? QStringLiteral("notes.doc")
                                    : i % 10 == 1 ? QStringLiteral("Hugo_AValider.txt")
                                                  : QStringLiteral("dictee.txt");
            for (int j = 0; j < 20; ++j) {
                QFile f(dir.path() + u'/' + nom + u'/' + QString::number(j) + fichier);
                f.open(QIODevice::WriteOnly);
            }
        }
    }
    static GrosDossier &instance()
    {
        static GrosDossier d;
        return d;
    }
};

void RemplitExercices5000Fichiers200Dossiers(benchmark::State &state)
{
    GrosDossier &d = GrosDossier::instance();
    EtatSession etat;
    etat.RepertoireExercices = d.dir.path() + u'/';
    etat.RepertoireBilans = d.dir.path() + u'/';
    Muet muet;
    TableReussites reussites;
    ModeleChoixDossier modele(etat, Programme::quillthink(), reussites, d.dir.path(),
                              ServicesChoixDossier{muet, muet, muet, muet, muet, muet});
    modele.FormShow();
    for (auto _ : state) {
        modele.RemplitExercices();
        benchmark::DoNotOptimize(modele.entrees().size());
    }
    bench::compareABase(
        state,
        [&] {
            modele.RemplitExercices();
            benchmark::DoNotOptimize(modele.entrees().size());
        },
        [&] { benchmark::DoNotOptimize(bench::arbreBrut(d.dir.path())); });
    state.counters["entrees"] = double(modele.entrees().size());
}
BENCHMARK(RemplitExercices5000Fichiers200Dossiers)->Unit(benchmark::kMillisecond);

}  // namespace
