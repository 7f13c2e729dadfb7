/*
 * Tests InstalleMedias, which merges a new "_medias" folder into "_Exercices_QHR" and settles the
 * help folders, doing every move and removal through the OperationsFichiersDisque it is given.
 * FichiersFautifs makes chosen moves or removals fail by entry name, so the tests can check that a
 * failure keeps the teacher's files. arbre takes a snapshot of every file with its content, and
 * each test compares the whole tree before and after a run.
 */
#include "classe/operationsfichiers.h"
#include "exercices/exercicequillhear.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

using namespace quill;
using quill::test::Dossier;

namespace {

// The disk, with moves and removals that fail on demand (by the name of what
// is moved or removed).
class FichiersFautifs : public OperationsFichiersDisque
{
public:
    // Only the last part of the path is compared, so refusing "nombres" refuses any entry of that
    // name at any depth.
    QSet<QString> deplacementsRefuses;
    QSet<QString> suppressionsRefusees;
    bool deplace(const QString &source, const QString &cible) override
    {
        if (deplacementsRefuses.contains(QFileInfo(source).fileName()))
            return false;
        return OperationsFichiersDisque::deplace(source, cible);
    }
    bool supprime(const QString &chemin) override
    {
        if (suppressionsRefusees.contains(QFileInfo(chemin).fileName()))
            return false;
        return OperationsFichiersDisque::supprime(chemin);
    }
};

// Every file below the folder, relative, with its content: "a/b.wav=old".
QStringList arbre(const Dossier &d)
{
    QStringList r;
    // Hidden files are included so none escapes the snapshot; only files are listed, so empty
    // folders do not show.
    QDirIterator it(d.chemin(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        QFile fichier(f);
        fichier.open(QIODevice::ReadOnly);
        // Each file gives its path made relative by cutting off the folder's own path, then "="
        // and its content; the sort makes the snapshot independent of the walk's order.
        r << f.mid(d.chemin().size()) + u'=' + QString::fromUtf8(fichier.readAll());
    }
    r.sort();
    return r;
}

// A program folder: the teacher's exercises, a new "_medias" that holds a
// folder of the same name as one of the teacher's (whatever its case).
void ecritClasse(const Dossier &d)
{
    // The content "prof" marks the teacher's files and "neuf" the new ones; "_medias/Nombres"
    // matches "_Exercices_QHR/nombres" only when case is ignored.
    d.ecrit("_Exercices_QHR/Animaux/chat.wav", "prof");
    d.ecrit("_Exercices_QHR/nombres/un.wav", "prof");
    d.ecrit("_Exercices_QHR/nombres/deux.wav", "prof");
    d.ecrit("_Exercices_QHR/Mes dictées/phrase.mp3", "prof");
    d.ecrit("_Exercices_QHR/lisez-moi.txt", "prof");
    d.ecrit("_medias/Nombres/trois.wav", "neuf");
    d.ecrit("_medias/Couleurs/rouge.wav", "neuf");
    d.ecrit("quillhear.ini", "ini");
}

// The tree that ecritClasse writes, sorted, for the tests in which nothing may change.
const QStringList avant = {"_Exercices_QHR/Animaux/chat.wav=prof",      "_Exercices_QHR/Mes dictées/phrase.mp3=prof",
                           "_Exercices_QHR/lisez-moi.txt=prof",         "_Exercices_QHR/nombres/deux.wav=prof",
                           "_Exercices_QHR/nombres/un.wav=prof",        "_medias/Couleurs/rouge.wav=neuf",
                           "_medias/Nombres/trois.wav=neuf",            "quillhear.ini=ini"};

}  // namespace

// "Nombres" from the media replaces "nombres" whole (its "un" and "deux" are gone), "Couleurs" is
// added, the other folders and files stay, "aide_quillhear" becomes "_Aide_QHR", and "aide" and
// "_medias" are removed; a second run finds nothing to do.
TEST(InstalleMedias, MediasReplaceTheExerciseFolderOnRealFolders)
{
    Dossier d;
    ecritClasse(d);
    d.ecrit("aide_quillhear/index.htm", "aide");
    d.ecrit("aide/vieux/page.htm", "vieux");
    OperationsFichiersDisque disque;
    InstalleMedias(d.chemin(), disque);
    EXPECT_EQ(arbre(d), (QStringList{"_Aide_QHR/index.htm=aide", "_Exercices_QHR/Animaux/chat.wav=prof",
                                     "_Exercices_QHR/Couleurs/rouge.wav=neuf",
                                     "_Exercices_QHR/Mes dictées/phrase.mp3=prof",
                                     "_Exercices_QHR/Nombres/trois.wav=neuf", "_Exercices_QHR/lisez-moi.txt=prof",
                                     "quillhear.ini=ini"}));
    EXPECT_FALSE(d.existe("aide"));
    EXPECT_FALSE(d.existe("_medias"));

    // The next start has nothing to do.
    const QStringList apres = arbre(d);
    InstalleMedias(d.chemin(), disque);
    EXPECT_EQ(arbre(d), apres);
}

// "Aide_QuillHear" is left as it is when "_aide_qhr" already exists, and the link "AIDE" is
// removed without touching the folder it points to.
TEST(InstalleMedias, HelpFolders)
{
    Dossier d;
    d.ecrit("Aide_QuillHear/index.htm", "nouvelle");
    d.ecrit("_aide_qhr/index.htm", "en place");
    // A link named "aide" goes, never what it points to.
    Dossier ailleurs;
    ailleurs.ecrit("precieux.txt", "x");
    ASSERT_TRUE(QFile::link(ailleurs.chemin(), d.chemin("AIDE")));
    OperationsFichiersDisque disque;
    InstalleMedias(d.chemin(), disque);
    EXPECT_EQ(arbre(d), (QStringList{"Aide_QuillHear/index.htm=nouvelle", "_aide_qhr/index.htm=en place"}));
    EXPECT_FALSE(QFileInfo(d.chemin("AIDE")).isSymLink());
    EXPECT_TRUE(ailleurs.existe("precieux.txt"));
}

// Without an exercise folder, the media's folders become the exercise folder.
TEST(InstalleMedias, MediasWithoutAnExerciseFolder)
{
    Dossier d;
    d.ecrit("_Medias/Couleurs/rouge.wav", "neuf");
    OperationsFichiersDisque disque;
    InstalleMedias(d.chemin(), disque);
    EXPECT_EQ(arbre(d), QStringList{"_Exercices_QHR/Couleurs/rouge.wav=neuf"});
}

// An entry that cannot move stays in the old folder, renamed "_Exercices_QHR.ancien"; on the next
// run that name is taken, so the new kept folder is "_Exercices_QHR.ancien2".
TEST(InstalleMedias, AnEntryThatCannotMoveIsKept)
{
    Dossier d;
    ecritClasse(d);
    FichiersFautifs f;
    f.deplacementsRefuses = {"Mes dictées"};
    InstalleMedias(d.chemin(), f);
    EXPECT_EQ(arbre(d), (QStringList{"_Exercices_QHR.ancien/Mes dictées/phrase.mp3=prof",
                                     "_Exercices_QHR/Animaux/chat.wav=prof", "_Exercices_QHR/Couleurs/rouge.wav=neuf",
                                     "_Exercices_QHR/Nombres/trois.wav=neuf", "_Exercices_QHR/lisez-moi.txt=prof",
                                     "quillhear.ini=ini"}));

    // Another start with new media keeps the first kept folder too.
    d.ecrit("_medias/Verbes/etre.wav", "neuf");
    f.deplacementsRefuses = {"Animaux"};
    InstalleMedias(d.chemin(), f);
    EXPECT_TRUE(d.existe("_Exercices_QHR.ancien/Mes dictées/phrase.mp3"));
    EXPECT_TRUE(d.existe("_Exercices_QHR.ancien2/Animaux/chat.wav"));
    EXPECT_TRUE(d.existe("_Exercices_QHR/Verbes/etre.wav"));
    EXPECT_TRUE(d.existe("_Exercices_QHR/Nombres/trois.wav"));
}

// Whichever of the two moves is refused, the tree ends exactly as ecritClasse wrote it.
TEST(InstalleMedias, NothingIsDeletedWhenMediasCannotTakeThePlace)
{
    // "_medias" cannot be renamed, or the old folder cannot step aside:
    // every moved entry goes back and nothing is deleted.
    for (const char *refus : {"_medias", "_Exercices_QHR"}) {
        SCOPED_TRACE(refus);
        Dossier d;
        ecritClasse(d);
        FichiersFautifs f;
        f.deplacementsRefuses = {QString::fromUtf8(refus)};
        InstalleMedias(d.chemin(), f);
        EXPECT_EQ(arbre(d), avant);
    }
}

// The replaced "nombres" cannot be removed, so it stays under "_Exercices_QHR.ancien" while the
// media's "Nombres" takes its place and "_medias" is still removed.
TEST(InstalleMedias, ReplacedFolderThatCannotBeRemoved)
{
    Dossier d;
    ecritClasse(d);
    FichiersFautifs f;
    f.suppressionsRefusees = {"nombres"};
    InstalleMedias(d.chemin(), f);
    EXPECT_TRUE(d.existe("_Exercices_QHR.ancien/nombres/un.wav"));
    EXPECT_TRUE(d.existe("_Exercices_QHR/Nombres/trois.wav"));
    EXPECT_TRUE(d.existe("_Exercices_QHR/Mes dictées/phrase.mp3"));
    EXPECT_FALSE(d.existe("_medias"));
}

// A plain file named like the exercise folder stops the run: the file and "_medias" both stay as
// they were.
TEST(InstalleMedias, AFileInThePlaceOfTheExerciseFolder)
{
    Dossier d;
    d.ecrit("_Exercices_QHR", "un fichier");
    d.ecrit("_medias/Couleurs/rouge.wav", "neuf");
    OperationsFichiersDisque disque;
    InstalleMedias(d.chemin(), disque);
    EXPECT_EQ(arbre(d), (QStringList{"_Exercices_QHR=un fichier", "_medias/Couleurs/rouge.wav=neuf"}));
}
