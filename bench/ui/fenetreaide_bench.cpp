// Quillthink's help window on help documents at the edge of what a file of
// the classroom may weigh (16 MB) and beyond (20 MB, refused): each shape that
// once held the window for seconds (paragraph marks, a run per letter, one
// endless paragraph, pictures, huge tables of fonts and colours, ignored
// groups, plain text of empty lines). Opening is the window's Prepare and its
// first paint; the yardstick is the raw read of the same file. Also printed:
// the paragraphs built and the resident memory the open window holds. Run
// offscreen.
#include "support/comparaison.h"
#include "quillthink/fenetreaide.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>

#include <benchmark/benchmark.h>

#include <unistd.h>

using namespace quill;

namespace {

constexpr qsizetype kTaille = 16 * 1024 * 1024 - 4096;

// `motif` repeated to the size, inside a document's group.
QByteArray rtfRepete(const QByteArray &debut, const QByteArray &motif, qsizetype taille = kTaille)
{
    QByteArray r = "{\\rtf1\\ansi " + debut;
    r.reserve(taille + 64);
    while (r.size() + motif.size() + 1 < taille)
        r += motif;
    return r + '}';
}

QByteArray imagePng()
{
    // A small PNG (1 x 1, grey) as hexadecimal digits.
    return "89504e470d0a1a0a0000000d4948445200000001000000010800000000376ef9240000000a49444154789c6360000000020001"
           "48afa4710000000049454e44ae426082";
}

struct Forme {
    const char *nom;
    QByteArray octets;
};

QList<Forme> formes()
{
    QByteArray texte(kTaille, 'a');
    QByteArray lignesVides;
    lignesVides.reserve(kTaille);
    while (lignesVides.size() < kTaille)
        lignesVides += "\r\n";
    return {
        {"paragraphes", rtfRepete("", "\\par ")},
        {"un_morceau_par_lettre", rtfRepete("", "a\\b b\\b0 ")},
        {"un_seul_paragraphe", rtfRepete("", "abcdefgh ")},
        {"mots_en_gras", rtfRepete("", "mot \\b gras\\b0 \\par ")},
        {"images", rtfRepete("", "{\\pict\\pngblip\\picwgoal2000000000\\pichgoal20 " + imagePng() + "}")},
        {"polices", rtfRepete("{\\fonttbl", "{\\f1 Arial;}{\\f2 Times;}") + "x"},
        {"couleurs", rtfRepete("{\\colortbl", "\\red1\\green2\\blue3;") + "x"},
        {"groupe_ignore", rtfRepete("{\\*\\cache ", "abcdefgh") + "x"},
        {"texte_simple_lignes_vides", lignesVides},
        {"texte_simple_une_ligne", texte},
        {"20_Mo_refuse", rtfRepete("", "\\par ", 20 * 1024 * 1024)},
    };
}

double residentMo()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> champs = statm.readAll().split(' ');
    return champs.size() > 1 ? champs.at(1).toDouble() * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

void Ouvre(benchmark::State &state, const QString &chemin, const QString &exercice)
{
    EtatSession etat;
    etat.FichierExercice = exercice;
    for (auto _ : state) {
        const double avant = residentMo();
        TformAide f(etat);
        quill::bench::compareABase(
            state,
            [&] {
                f.Prepare();
                f.grab();
            },
            [&] {
                QFile brut(chemin);
                if (brut.open(QIODevice::ReadOnly))
                    benchmark::DoNotOptimize(brut.readAll().size());
            },
            3);
        state.counters["blocks"] = f.eAide->document()->blockCount();
        state.counters["resident_MB"] = residentMo() - avant;
    }
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dossier;
    for (const Forme &forme : formes()) {
        const QString nom = QString::fromLatin1(forme.nom);
        const QString chemin = dossier.filePath(nom + QStringLiteral(".rtf"));
        QFile fichier(chemin);
        if (!fichier.open(QIODevice::WriteOnly) || fichier.write(forme.octets) != forme.octets.size())
            return 1;
        fichier.close();
        const QString exercice = dossier.filePath(nom + QStringLiteral(".txt"));
        QFile ex(exercice);
        if (!ex.open(QIODevice::WriteOnly) || ex.write("a|b\r\n") != 5)
            return 1;
        benchmark::RegisterBenchmark(forme.nom, [chemin, exercice](benchmark::State &state) { Ouvre(state, chemin, exercice); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
