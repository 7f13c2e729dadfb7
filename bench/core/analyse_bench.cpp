// The analyser of mistakes on a 60-word dictation sentence with about a dozen
// mistakes, with the real espeak-ng and hunspell-fr: the first analysis (every
// word said and looked up) and the next ones (from the cache), beside the
// run's own verdict of the same attempt measured in the same run.
#include "exercices/analyse.h"
#include "exercices/comparaison.h"
#include "ui/modules/lexiquehunspell.h"
#include "ui/modules/syntheseespeak.h"

#include <QElapsedTimer>

#include <cstdio>

using namespace quill;

int main()
{
    const QString attendu = QStringLiteral(
        "Ce matin, les enfants de la classe sont partis à la ferme avec leur maîtresse. Ils ont vu des vaches, "
        "des moutons et des poules qui picoraient dans la cour. Le fermier leur a montré comment on trait une "
        "vache et où l'on range le foin. À midi, ils ont mangé sous un grand arbre, près de la rivière, puis "
        "ils sont rentrés à l'école, fatigués mais très contents de leur journée.");
    const QString essai = QStringLiteral(
        "Ce matin les enfant de la classe son partis a la ferme avec leurs maitresse. Il ont vu des vache, "
        "des mouton et des poules qui picorait dans la cour. Le fermier leur a montrer comment on trait une "
        "vache et ou l'on range le foin. A midi, ils on mangé sous un grand arbre près de la rivière, puis "
        "ils sont rentré à l'école, fatigué mais très content de leur journée.");
    PrononciationEspeak prononciation;
    LexiqueHunspell lexique;
    if (!prononciation.disponible() || !lexique.disponible()) {
        std::printf("espeak-ng ou hunspell-fr absent : rien de mesuré\n");
        return 0;
    }
    analyse::LangueEnCache cache({&prononciation, &lexique});
    const analyse::Pardons pardons;
    std::printf("%d mots attendus\n", analyse::CompteMots(attendu));

    QElapsedTimer t;
    t.start();
    // The cache is still empty here, so this single call measures the cold analysis: each word's
    // phonemes and lemmas are asked of espeak-ng and hunspell through cache.langue().
    const analyse::Resultat premier = analyse::Analyse({attendu}, essai, pardons, cache.langue());
    // nsecsElapsed is in nanoseconds, so dividing by 1e6 gives milliseconds; for example,
    // 3,500,000 ns becomes 3.5 ms.
    const double froid = double(t.nsecsElapsed()) / 1e6;

    constexpr int n = 200;
    t.restart();
    int fautes = 0;
    // Every one of these 200 analyses reuses the cache filled by the first call, so this average
    // is the warm cost.
    for (int i = 0; i < n; ++i)
        fautes += int(analyse::Analyse({attendu}, essai, pardons, cache.langue()).fautes.size());
    // The time is averaged per run: a total of 400 ms over 200 runs prints as 2.000 ms.
    const double chaud = double(t.nsecsElapsed()) / 1e6 / n;

    t.restart();
    int justes = 0;
    // The same attempt is timed through VerifieParties as the reference verdict, and the runs it
    // judges right are counted.
    for (int i = 0; i < n; ++i)
        justes += VerifieParties(attendu, essai, false, false).juste ? 1 : 0;
    const double verdict = double(t.nsecsElapsed()) / 1e6 / n;

    std::printf("%lld fautes nommées (%d)\n", qlonglong(premier.fautes.size()), fautes / n);
    std::printf("première analyse (phonèmes et lemmes demandés) : %.3f ms\n", froid);
    std::printf("analyse suivante (cache)                        : %.3f ms\n", chaud);
    std::printf("verdict de la même réponse (référence)          : %.3f ms  (%d)\n", verdict, justes);
    return 0;
}
