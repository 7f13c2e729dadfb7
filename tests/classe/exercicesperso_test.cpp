// Quillcopy's personal exercises on disk: the merge of proposals, the clean-up
// of personal exercises, the names a hand-edited text may not use, and the
// rewrites of two posts one after the other.

#include "classe/exercicesperso.h"

#include "base/cp1252.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace quill;
using namespace quill::exercicesperso;

namespace {

QStringList L(std::initializer_list<const char *> lignes)
{
    QStringList r;
    for (const char *l : lignes)
        r << QString::fromUtf8(l);
    return r;
}

const QString kGroupe = QStringLiteral("CM1");
const QString kEleve = QStringLiteral("Hugo");

QString cheminAValider() { return kItemsAValider + QStringLiteral("/CM1/Hugo_AValider.txt"); }
QString cheminPerso() { return kExercicesPersonnels + QStringLiteral("/CM1/Hugo.txt"); }

}  // namespace

TEST(ExercicesPerso, MergeOfProposals)
{
    struct Cas {
        const char *nom;
        QStringList actuelles, base, editees, attendu;
    };
    const Cas cas[] = {
        {"unchanged file: the edit replaces it, order and empty lines as typed", L({"a", "", "b"}), L({"a", "b"}),
         L({"b", "", "a2"}), L({"b", "a2"})},
        {"pupil added a line meanwhile: kept after the edit", L({"a", "b", "c"}), L({"a", "b"}), L({"a"}), L({"a", "c"})},
        {"edited line replaced, new line kept", L({"a", "b", "n"}), L({"a", "b"}), L({"a", "B"}),
         L({"a", "n", "B"})},
        {"file validated meanwhile: nothing comes back", L({}), L({"a", "b"}), L({"a", "b"}), L({})},
        {"file validated meanwhile, one item edited: the edit only", L({}), L({"a", "b"}), L({"a", "b2"}), L({"b2"})},
        {"repeated line: one occurrence removed", L({"a", "a", "x"}), L({"a", "a"}), L({"a"}), L({"a", "x"})},
        {"pupil not shown: current proposals kept", L({"p", "q"}), L({}), L({"c"}), L({"p", "q", "c"})},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(FusionnePropositions(c.actuelles, c.base, c.editees), c.attendu) << c.nom;

    EXPECT_EQ(PropositionsRestantes(L({"a", "new", "b", ""}), L({"a", "b"})), L({"new"}));
    EXPECT_EQ(PropositionsRestantes(L({"a"}), L({"a", "b"})), L({}));
}

TEST(ExercicesPerso, DedoublonneSortsWithoutCaseAndDropsExactRepeats)
{
    struct Cas {
        const char *nom;
        QStringList lignes, attendu;
    };
    const Cas cas[] = {
        {"repeats and empty lines", L({"b", "", "a", "b", "", "a"}), L({"a", "b"})},
        {"other capitals stay, exact repeats go even when apart",
         L({"Le chat.", "le chat.", "Le chat.", "LE CHAT.", "le chat."}), L({"le chat.", "Le chat.", "LE CHAT."})},
        {"French order: accents beside their letter", L({"zèbre", "étoile", "Été", "ours", "abeille"}),
         L({"abeille", "Été", "étoile", "ours", "zèbre"})},
        {"blank-only line is a line", L({" ", "a", " "}), L({" ", "a"})},
        {"only empty lines", L({"", ""}), L({})},
    };
    for (const Cas &c : cas) {
        const QStringList r = Dedoublonne(c.lignes);
        // Among lines equal but for case, the order is the collator's: compare as sets there.
        EXPECT_EQ(r.size(), c.attendu.size()) << c.nom;
        for (const QString &l : c.attendu)
            EXPECT_EQ(r.count(l), 1) << c.nom << " " << l.toStdString();
        EXPECT_EQ(Dedoublonne(r), r) << c.nom << ": stable";
    }
    EXPECT_EQ(Dedoublonne(L({"zèbre", "étoile", "ours", "abeille"})), L({"abeille", "étoile", "ours", "zèbre"}));
}

TEST(ExercicesPerso, NamesFromTheTextCannotLeaveTheFolders)
{
    struct Cas {
        const char *nom;
        bool groupeAccepte, eleveAccepte;
    };
    const Cas cas[] = {
        {"CM1", true, true},
        {"Léa", true, true},
        {"Jean-Pierre", true, true},
        {"M.Dupont", false, true},  // a group folder has no dot
        {"..", false, false},
        {".", false, false},
        {"../../etc", false, false},
        {"CM1/../../x", false, false},
        {"a\\b", false, false},
        {"C:", false, false},
        {"C:x", false, false},
        {"", false, false},
        {"   ", false, false},
        {"Hu\tgo", false, false},
        {"Hugo\u202E", false, false},  // a right-to-left override
        {"a*b", false, false},
    };
    for (const Cas &c : cas) {
        const QString nom = QString::fromUtf8(c.nom);
        EXPECT_EQ(ControleGroupe(nom).isEmpty(), c.groupeAccepte) << c.nom;
        EXPECT_EQ(ControleEleve(nom).isEmpty(), c.eleveAccepte) << c.nom;
    }
}

TEST(ExercicesPerso, ListsAndHousekeeping)
{
    test::Dossier d;
    EXPECT_FALSE(ExisteItemsAValider(d.chemin()));
    d.ecrit(kItemsAValider + QStringLiteral("/CM1/Hugo_AValider.txt"), {});  // an empty file counts
    d.ecrit(kItemsAValider + QStringLiteral("/CE2/zoe_avalider.TXT"), "x\r\n");
    d.ecrit(kItemsAValider + QStringLiteral("/a.b/Tom_AValider.txt"), "x\r\n");
    d.creeDossier(kExercicesPersonnels + QStringLiteral("/CM1"));
    EXPECT_TRUE(ExisteItemsAValider(d.chemin()));
    // CE2 has no personal-exercises folder, a.b has a dot.
    EXPECT_EQ(GroupesAValider(d.chemin()), QStringList{QStringLiteral("CM1")});
    d.creeDossier(kExercicesPersonnels + QStringLiteral("/ce2"));
    EXPECT_EQ(GroupesAValider(d.chemin()), (QStringList{QStringLiteral("ce2"), QStringLiteral("CM1")}));
    EXPECT_EQ(ElevesAValider(d.chemin(), QStringLiteral("CE2")), QStringList{QStringLiteral("zoe")});

    // Clean-up: sorted, repeats gone; a UTF-8 file written back in Windows-1252;
    // a file with empty lines only deleted at the start window's activation.
    d.ecrit(kExercicesPersonnels + QStringLiteral("/CM1/Léa.txt"), QStringLiteral("Été\nb\n\nb\n").toUtf8());
    d.ecrit(kExercicesPersonnels + QStringLiteral("/CM1/Vide.txt"), "\r\n\r\n");
    EXPECT_TRUE(DedoublonneExercicesPersos(d.chemin()).isEmpty());
    EXPECT_EQ(d.lit(kExercicesPersonnels + QStringLiteral("/CM1/Léa.txt")), cp1252::encode(QStringLiteral("b\r\nÉté\r\n")));
    SupprimeExercicesPersosVides(d.chemin());
    EXPECT_FALSE(d.existe(kExercicesPersonnels + QStringLiteral("/CM1/Vide.txt")));
    EXPECT_TRUE(d.existe(kExercicesPersonnels + QStringLiteral("/CM1/Léa.txt")));
}

// A pupil who may write in the personal exercises makes "CM9 -> ../CM1", a
// link to the teacher's own exercises, and links a pupil's file to one of
// them: the teacher's clean-up and any pupil's start window leave those
// exercises as they are, and the teacher is told of the links.
TEST(ExercicesPerso, LinksPlantedByAPupilAreLeftAlone)
{
    test::Dossier d;
    const QByteArray exercice = QStringLiteral("Dictée du lundi\nzèbre\nabeille\nabeille\n").toUtf8();
    d.ecrit(QStringLiteral("CM1/Dictée.txt"), exercice);
    d.ecrit(QStringLiteral("CM1/Vide.txt"), "\r\n");
    d.ecrit(kExercicesPersonnels + QStringLiteral("/CE2/Léa.txt"), "b\r\na\r\n");
    // The personal exercises are written by the class, as the classroom's
    // rights make them.
    for (const QString &dossier : {kExercicesPersonnels, kExercicesPersonnels + QStringLiteral("/CE2")})
        QFile::setPermissions(d.chemin(dossier), QFileDevice::Permissions(0x7770));
    ASSERT_TRUE(QFile::link(QStringLiteral("../CM1"), d.chemin(kExercicesPersonnels + QStringLiteral("/CM9"))));
    ASSERT_TRUE(QFile::link(d.chemin(QStringLiteral("CM1/Dictée.txt")),
                            d.chemin(kExercicesPersonnels + QStringLiteral("/CE2/Tom.txt"))));

    QStringList liens;
    const QList<ExercicePerso> fichiers = ExercicesPersos(d.chemin(), &liens);
    ASSERT_EQ(fichiers.size(), 1);  // Léa's own
    EXPECT_EQ(liens.size(), 2);
    const QStringList messages = DedoublonneExercicesPersos(d.chemin());
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages.first().contains(QStringLiteral("lien symbolique")));
    SupprimeExercicesPersosVides(d.chemin());
    EXPECT_EQ(d.lit(QStringLiteral("CM1/Dictée.txt")), exercice);
    EXPECT_TRUE(d.existe(QStringLiteral("CM1/Vide.txt")));
    EXPECT_EQ(d.lit(kExercicesPersonnels + QStringLiteral("/CE2/Léa.txt")), "a\r\nb\r\n");
    EXPECT_TRUE(QFileInfo(d.chemin(kExercicesPersonnels + QStringLiteral("/CM9"))).isSymLink());
    EXPECT_TRUE(QFileInfo(d.chemin(kExercicesPersonnels + QStringLiteral("/CE2/Tom.txt"))).isSymLink());
}

TEST(ExercicesPerso, OneReaderForEveryPersonalExercise)
{
    test::Dossier d;
    EXPECT_TRUE(ExercicesPersos(d.chemin()).isEmpty());  // no folder yet
    d.ecrit(kExercicesPersonnels + QStringLiteral("/CM1/Léa.txt"), QStringLiteral("Été\n\nun œuf\n").toUtf8());
    d.ecrit(kExercicesPersonnels + QStringLiteral("/ce2/Tom.TXT"), cp1252::encode(QStringLiteral("à l'école\r\n")));
    d.ecrit(kExercicesPersonnels + QStringLiteral("/a.b/Bob.txt"), "x\r\n");  // a folder with a dot: no group
    d.ecrit(kExercicesPersonnels + QStringLiteral("/CM1/notes.doc"), "x\r\n");

    const QList<ExercicePerso> fichiers = ExercicesPersos(d.chemin());
    ASSERT_EQ(fichiers.size(), 2);
    // Listing order: without regard to case.
    EXPECT_EQ(fichiers[0].groupe, QStringLiteral("ce2"));
    EXPECT_EQ(fichiers[0].eleve, QStringLiteral("Tom"));
    EXPECT_EQ(fichiers[1].groupe, QStringLiteral("CM1"));
    EXPECT_EQ(fichiers[1].eleve, QStringLiteral("Léa"));

    // A teacher's UTF-8 edit and the suite's own Windows-1252 read alike,
    // empty lines kept; a missing file has no item.
    EXPECT_EQ(LitExercicePerso(fichiers[1].chemin), L({"Été", "", "un œuf"}));
    EXPECT_EQ(LitExercicePerso(fichiers[0].chemin), L({"à l'école"}));
    EXPECT_EQ(LitExercicePerso(FichierExercicePerso(d.chemin(), QStringLiteral("cm1"), QStringLiteral("léa"))),
              L({"Été", "", "un œuf"}));
    EXPECT_EQ(LitExercicePerso(d.chemin(kExercicesPersonnels + QStringLiteral("/CM1/Absent.txt"))), QStringList());
}

TEST(ExercicesPerso, ValidationMovesItemsAndKeepsWhatWasNotShown)
{
    test::Dossier d;
    const QString racine = d.chemin();
    d.ecritLignes(cheminAValider(), L({"Le football est mon sport.", "Mon frère a huit ans."}));

    // Two posts show the same proposals; the pupil adds one meanwhile.
    const QStringList montrees = L({"Le football est mon sport.", "Mon frère a huit ans."});
    d.ecritLignes(cheminAValider(), montrees + L({"J'aime le vélo."}));

    // Post A validates: the items shown move, the new proposal stays.
    EXPECT_EQ(ValidePropositions(racine, kGroupe, kEleve, montrees, montrees), QString());
    EXPECT_EQ(d.litLignes(cheminPerso()), montrees);
    EXPECT_EQ(d.litLignes(cheminAValider()), L({"J'aime le vélo."}));

    // Post B, which showed the old text, saves its edit: nothing validated comes back.
    EXPECT_EQ(EnregistrePropositions(racine, kGroupe, kEleve, montrees, montrees), QString());
    EXPECT_EQ(d.litLignes(cheminAValider()), L({"J'aime le vélo."}));

    // Post B validates too: the repeats are appended, the clean-up removes them.
    EXPECT_EQ(ValidePropositions(racine, kGroupe, kEleve, montrees, montrees), QString());
    EXPECT_TRUE(DedoublonneExercicesPersos(racine).isEmpty());
    EXPECT_EQ(d.litLignes(cheminPerso()), L({"Le football est mon sport.", "Mon frère a huit ans."}));
    EXPECT_EQ(d.litLignes(cheminAValider()), L({"J'aime le vélo."}));

    // Everything validated: the proposals file goes.
    EXPECT_EQ(ValidePropositions(racine, kGroupe, kEleve, L({"J'aime le vélo."}), L({"J'aime le vélo."})), QString());
    EXPECT_FALSE(d.existe(cheminAValider()));
    EXPECT_FALSE(QFile::exists(d.chemin(kItemsAValider + QStringLiteral("/CM1/HUGO_AVALIDER.lck"))));
}

TEST(ExercicesPerso, ProposalsStayWhenThePersonalExerciseCannotBeWritten)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes in read-only folders";
    test::Dossier d;
    d.ecritLignes(cheminAValider(), L({"a"}));
    const QString persos = d.creeDossier(kExercicesPersonnels + QStringLiteral("/CM1"));
    QFile::setPermissions(persos, QFile::ReadOwner | QFile::ExeOwner);
    const QString erreur = ValidePropositions(d.chemin(), kGroupe, kEleve, L({"a"}), L({"a"}));
    QFile::setPermissions(persos, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(erreur.contains(QStringLiteral("n'a pas pu être enregistré"))) << erreur.toStdString();
    EXPECT_EQ(d.litLignes(cheminAValider()), L({"a"}));
    EXPECT_FALSE(d.existe(cheminPerso()));
}

TEST(ExercicesPerso, ProposalsStayOnAFullDisk)
{
    test::PetitDisque disque(QStringLiteral("size=16k"));
    if (!disque.monte())
        GTEST_SKIP() << disque.raison().toStdString();
    const QString racine = disque.chemin();
    QDir().mkpath(racine + kItemsAValider + QStringLiteral("/CM1"));
    QDir().mkpath(racine + kExercicesPersonnels + QStringLiteral("/CM1"));
    {
        QFile f(racine + cheminAValider());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("a\r\nb\r\n");
    }
    disque.remplit();
    const QStringList items{QString(30000, u'x')};
    const QString erreur = ValidePropositions(racine, kGroupe, kEleve, L({"a", "b"}), items);
    EXPECT_FALSE(erreur.isEmpty());
    QFile f(racine + cheminAValider());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("a\r\nb\r\n"));
}

TEST(ExercicesPerso, BulkAddAndPreparation)
{
    test::Dossier d;
    const QString racine = d.chemin();
    // A personal file a teacher saved in UTF-8: the items are added without mixing encodings.
    d.ecrit(cheminPerso(), QStringLiteral("Été\n").toUtf8());
    EXPECT_EQ(AjouteItemsEleve(racine, kGroupe, kEleve, L({"", "Noël"})), QString());
    EXPECT_EQ(d.lit(cheminPerso()), cp1252::encode(QStringLiteral("Été\r\nNoël\r\n")));
    EXPECT_EQ(AjouteItemsEleve(racine, QStringLiteral("CE2"), QStringLiteral("Zoé"), L({"x"})), QString());
    EXPECT_EQ(d.litLignes(kExercicesPersonnels + QStringLiteral("/CE2/Zoé.txt")), L({"x"}));

    EXPECT_EQ(PreparePropositions(racine, QStringLiteral("CE1"), QStringLiteral("Tom")), QString());
    EXPECT_TRUE(d.existe(kExercicesPersonnels + QStringLiteral("/CE1")));
    EXPECT_EQ(d.lit(kItemsAValider + QStringLiteral("/CE1/Tom_AValider.txt")), QByteArray());
    // An existing file, whatever the case of its name, is neither emptied nor doubled.
    d.ecrit(kItemsAValider + QStringLiteral("/CE1/lou_avalider.txt"), "x\r\n");
    EXPECT_EQ(PreparePropositions(racine, QStringLiteral("CE1"), QStringLiteral("Lou")), QString());
    EXPECT_EQ(d.lit(kItemsAValider + QStringLiteral("/CE1/lou_avalider.txt")), QByteArray("x\r\n"));
    EXPECT_FALSE(d.existe(kItemsAValider + QStringLiteral("/CE1/Lou_AValider.txt")));
}

TEST(ExercicesPerso, TwoPupilPostsAndATeacherPostLoseNoProposal)
{
    // Two posts of the same pupil propose while a teacher's post validates:
    // every proposal ends in the personal exercise or still waits.
    test::Dossier d;
    const int n = 30;
    QList<QProcess *> postes;
    const QList<QStringList> arguments{
        {QStringLiteral("propose"), d.chemin(), kGroupe, kEleve, QStringLiteral("a"), QString::number(n)},
        {QStringLiteral("propose"), d.chemin(), kGroupe, kEleve, QStringLiteral("b"), QString::number(n)},
        {QStringLiteral("valide"), d.chemin(), kGroupe, kEleve, QString::number(n)},
    };
    for (const QStringList &a : arguments) {
        auto *p = new QProcess;
        p->setProgram(QStringLiteral(QUILL_ECRIVAIN));
        p->setArguments(a);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start();
        postes << p;
    }
    for (QProcess *p : postes) {
        EXPECT_TRUE(p->waitForFinished(240'000));
        EXPECT_EQ(p->exitCode(), 0) << "failed writes";
        delete p;
    }
    QSet<QString> trouves;
    for (const QString &f : {cheminPerso(), cheminAValider()})
        if (d.existe(f))
            for (const QString &l : d.litLignes(f))
                trouves << l;
    QSet<QString> attendus;
    for (int i = 0; i < n; ++i)
        attendus << QStringLiteral("a%1").arg(i) << QStringLiteral("b%1").arg(i);
    EXPECT_EQ(trouves, attendus);
}
