// Quillcopy's printouts and exports: the exported files byte for byte, the
// pages on a printer of round device units, the dialogs' rules and their
// failures.

#include "base/cp1252.h"
#include "base/fichiertexte.h"
#include "base/resolveurnoms.h"
#include "modeles/dialoguesimpression.h"
#include "modeles/impression.h"
#include "support/fakes.h"
#include "support/fauxenseignant.h"
#include "support/fausseimprimante.h"
#include "support/fixtures.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace quill;
using namespace quill::impression;

namespace {

// The results of two folders of the same group in other capitals (CE1, ce1),
// a group CM2, a folder with a dot; an exercise tree with personal exercises
// and proposals.
struct Ecole {
    // The fixture's members are real folders and fakes. services is declared after the fakes it
    // refers to, so they are constructed before it.
    test::Dossier dossier;
    test::FakeMessages messages;
    test::FakeBureau bureau;
    test::FakeHorloge horloge;
    test::FausseImprimantePages imprimante;
    test::FakeDialoguesFichiers fichiers;
    EtatSession etat;
    ServicesImpression services{messages, bureau, horloge, imprimante, fichiers};

    Ecole()
    {
        // Each pupil has a _Pwd file. Léa's successes include an empty line and a line with no
        // bar, to check how such lines are exported.
        dossier.ecritLignes(QStringLiteral("_Bilans/CE1/Léa_Pwd.txt"), {QString()});
        dossier.ecritLignes(QStringLiteral("_Bilans/CE1/Léa_QCY_Reussites.txt"),
                            {QStringLiteral("le chat|1-3"), QStringLiteral("la maison|2"), QString(),
                             QStringLiteral("sans barre")});
        dossier.ecritLignes(QStringLiteral("_Bilans/CE1/Tom_Pwd.txt"), {QString()});  // no successes yet
        // This folder differs from CE1 only by case and uses a lower-case pwd.TXT. Printing CE1
        // still reaches Zoé, as the rows test shows.
        dossier.ecritLignes(QStringLiteral("_Bilans/ce1/Zoé_pwd.TXT"), {QString()});
        dossier.ecritLignes(QStringLiteral("_Bilans/ce1/Zoé_QCY_Reussites.txt"), {QStringLiteral("le chien|0-2")});
        dossier.ecritLignes(QStringLiteral("_Bilans/CM2/Max_Pwd.txt"), {QString()});
        dossier.ecritLignes(QStringLiteral("_Bilans/CM2/Max_QCY_Reussites.txt"), {QStringLiteral("un|1")});
        dossier.ecritLignes(QStringLiteral("_Bilans/v1.0/Bob_Pwd.txt"), {QString()});

        const QString ex = QStringLiteral("_Exercices_QCY/");
        // The first line "ORDRE" is not an item. The later lower-case "ordre" is printed as one,
        // and "La Maison " keeps its trailing space when printed.
        dossier.ecritLignes(ex + QStringLiteral("CE1/Les sons.txt"),
                            {QStringLiteral("ORDRE"), QStringLiteral("le chat"), QString(), QStringLiteral("La Maison "),
                             QStringLiteral("ordre")});
        dossier.ecritLignes(ex + QStringLiteral("Dictées/a.txt"), {QStringLiteral("une dictée")});
        // The capital extension still counts as an exercise, while notes.doc is left out of the
        // list.
        dossier.ecritLignes(ex + QStringLiteral("Poésie.TXT"), {QStringLiteral("un vers")});
        dossier.ecritLignes(ex + QStringLiteral("notes.doc"), {QStringLiteral("pas un exercice")});
        dossier.ecritLignes(ex + QStringLiteral("[Tous les items à valider]/CE1/Léa_AValider.txt"),
                            {QStringLiteral("une proposition")});
        const QString perso = ex + QStringLiteral("[Tous les exercices personnels]/");
        // Léa's blank line is kept as an item. The personal-items printout shows it as " 0".
        dossier.ecritLignes(perso + QStringLiteral("CE1/Léa.txt"),
                            {QStringLiteral("le chat"), QStringLiteral("un oiseau"), QString(),
                             QStringLiteral("la maison")});
        dossier.ecritLignes(perso + QStringLiteral("CE1/Tom.TXT"), {QStringLiteral("un")});
        dossier.ecritLignes(perso + QStringLiteral("CE1/Max_AValider.txt"), {QStringLiteral("jamais")});
        dossier.ecritLignes(perso + QStringLiteral("a.b/Bob.txt"), {QStringLiteral("jamais")});

        etat.RepertoireBilans = dossier.chemin(QStringLiteral("_Bilans/"));
        etat.RepertoireExercices = dossier.chemin(ex);
        // This is the threshold for elimination: an item whose last count is at least 3 is
        // eliminated.
        etat.ReponsesNecessaires = 3;
        fichiers.aEcrire = dossier.chemin(QStringLiteral("export.txt"));
        // The default answer to "le visualiser ?" is Non, so no test opens a file unless it sets
        // Oui.
        messages.reponses = {Messages::Non};
        // The shared ResolveurNoms instance outlives each fixture. Calling oublie at every
        // construction puts each case in the same starting state.
        ResolveurNoms::instance().oublie();
    }

    QByteArray exporte() const { return dossier.lit(QStringLiteral("export.txt")); }
};

QByteArray attendu(const char *nom) { return test::donneesDeTest(QStringLiteral("modeles/impression/") + nom); }

// The group and pupil are in mixed case so that each lookup must ignore case.
const ChoixBilan kCe1Lea{QStringLiteral("Ce1"), QStringLiteral("léa")};

}  // namespace

// ---------------------------------------------------------------------------
// Exports, byte for byte

TEST(ExportReussites, EachScopeGivesItsFile)
{
    struct Cas {
        int radio;
        ChoixBilan choix;
        const char *fichier;
    };
    // The group and the pupil are found without regard to case (A to Z).
    const Cas cas[] = {
        {0, kCe1Lea, "reussites_tous.txt"},
        {1, {QStringLiteral("ce1"), QStringLiteral("Tom")}, "reussites_groupe.txt"},
        {2, kCe1Lea, "reussites_eleve.txt"},
    };
    for (const Cas &c : cas) {
        Ecole e;
        ImpressionReussites m(e.etat, Programme::quillcopy(), e.dossier.chemin(), e.services);
        m.Active(c.choix);
        m.ChoisitRadio(c.radio);
        EXPECT_TRUE(m.ImprimeReussites(Sortie::Export)) << c.fichier;
        EXPECT_EQ(e.exporte(), attendu(c.fichier)) << c.fichier;
        // The export dialog opens on the program's folder, for text files.
        EXPECT_EQ(e.fichiers.proposes, QStringList{e.dossier.chemin()});
        EXPECT_EQ(e.fichiers.extensions, QStringList{QStringLiteral("txt")});
        ASSERT_EQ(e.messages.recus.size(), 1);
        EXPECT_EQ(e.messages.recus[0].texte, QStringLiteral("Export terminé, le visualiser ?"));
        EXPECT_EQ(e.messages.recus[0].titre, QString());
        EXPECT_TRUE(e.bureau.ouverts.isEmpty());
    }
}

TEST(ExportReussites, OneColumnWhateverMulticolumnSaysAndTheFileIsShownOnYes)
{
    Ecole e;
    e.messages.reponses = {Messages::Oui};
    ImpressionReussites m(e.etat, Programme::quillcopy(), e.dossier.chemin(), e.services);
    m.Active(kCe1Lea);
    m.ckMulticol = false;
    ASSERT_TRUE(m.ImprimeReussites(Sortie::Export));
    // The export is byte for byte the same as with multicolumn on, since the file is always one
    // column.
    EXPECT_EQ(e.exporte(), attendu("reussites_tous.txt"));
    EXPECT_EQ(e.bureau.ouverts, QStringList{e.dossier.chemin(QStringLiteral("export.txt"))});
}

TEST(ExportExercice, AloneAndWithTheSuccessesOfAGroup)
{
    Ecole e;
    ImpressionExo m(e.etat, Programme::quillcopy(), e.dossier.chemin(), e.services);
    m.Active(kCe1Lea);
    // The personal exercises and every proposal stay out of the list.
    QStringList entrees;
    // Entries are relative to the exercises folder, start with "/", drop the extension and come in
    // sorted order. The personal-exercise file and the proposal in brackets are excluded, along
    // with notes.doc.
    for (const EntreeExercice &x : std::as_const(m.exercices))
        entrees << x.entree;
    EXPECT_EQ(entrees, (QStringList{QStringLiteral("/CE1/Les sons"), QStringLiteral("/Dictées/a"),
                                    QStringLiteral("/Poésie")}));
    // Activation selects the first exercise.
    EXPECT_EQ(m.exercice, 0);

    EXPECT_TRUE(m.ImprimeExercice(Sortie::Export));
    EXPECT_EQ(e.exporte(), attendu("exercice_seul.txt"));

    // Radio 2 appends the group's successes to the exercise.
    m.ChoisitRadio(2);
    EXPECT_TRUE(m.ImprimeExercice(Sortie::Export));
    EXPECT_EQ(e.exporte(), attendu("exercice_groupe.txt"));

    // Each activation comes back to the exercise alone.
    m.Active(kCe1Lea);
    EXPECT_TRUE(m.radios[0].coche);
}

TEST(ExportItemsPersos, AllOrOnePupilWithoutTheEliminatedItems)
{
    Ecole e;
    ImpressionItemsPersos m(e.etat, Programme::quillcopy(), e.dossier.chemin(), e.services);
    m.Active(kCe1Lea);
    // The export leaves the dialog open.
    EXPECT_FALSE(m.ImprimeItemsPersos(Sortie::Export));
    EXPECT_EQ(e.exporte(), attendu("persos_tous.txt"));

    // The scripted answers are reset so that the second export's question also gets Non.
    e.messages.reponses = {Messages::Non};
    m.ChoisitRadio(2);
    m.ckItemsElimines = false;
    EXPECT_FALSE(m.ImprimeItemsPersos(Sortie::Export));
    // The eliminated item is left out, and still counted in the summary.
    EXPECT_EQ(e.exporte(), attendu("persos_eleve_sans_elimines.txt"));
}

TEST(Export, NoPupilInScopeGivesAnEmptyFileAndStillAsks)
{
    Ecole e;
    ImpressionReussites m(e.etat, Programme::quillcopy(), e.dossier.chemin(), e.services);
    // CP has no folder under _Bilans. The export still writes a file, empty, and still asks to
    // show it.
    m.Active({QStringLiteral("CP"), QStringLiteral("Personne")});
    m.ChoisitRadio(1);
    EXPECT_TRUE(m.ImprimeReussites(Sortie::Export));
    EXPECT_TRUE(e.dossier.existe(QStringLiteral("export.txt")));
    EXPECT_EQ(e.exporte(), QByteArray());
    EXPECT_EQ(e.messages.textes(), QStringList{kExportTermine});
}

TEST(Export, CancelledFileDialogWritesNothing)
{
    Ecole e;
    // With no file chosen, each dialog returns its own result: the exercise dialog closes, the
    // others stay open. The PDF path also stops at the file dialog, so the printer is never asked.
    e.fichiers.aEcrire.reset();
    ImpressionReussites r(e.etat, Programme::quillcopy(), e.dossier.chemin(), e.services);
    ImpressionExo x(e.etat, Programme::quillcopy(), e.dossier.chemin(), e.services);
    ImpressionItemsPersos p(e.etat, Programme::quillcopy(), e.dossier.chemin(), e.services);
    r.Active(kCe1Lea);
    x.Active(kCe1Lea);
    p.Active(kCe1Lea);
    EXPECT_FALSE(r.ImprimeReussites(Sortie::Export));  // stays open
    EXPECT_TRUE(x.ImprimeExercice(Sortie::Export));     // closes whatever happened
    EXPECT_FALSE(p.ImprimeItemsPersos(Sortie::Export));
    EXPECT_FALSE(r.ImprimeReussites(Sortie::Pdf));
    EXPECT_FALSE(e.dossier.existe(QStringLiteral("export.txt")));
    EXPECT_TRUE(e.messages.recus.isEmpty());
    EXPECT_EQ(e.imprimante.demandes, 0);
}

TEST(Export, AFullDiskLeavesTheOldFileWholeAndSaysSo)
{
    test::PetitDisque disque;
    if (!disque.monte())
        GTEST_SKIP() << disque.raison().toStdString();
    Ecole e;
    const QString cible = disque.chemin(QStringLiteral("export.txt"));
    // The old export is written before the disk is filled, so the failed export's effect on an
    // existing file can be seen. It reads back unchanged.
    ASSERT_TRUE(fichiertexte::ecritLignes(cible, {QStringLiteral("ancien export")}));
    disque.remplit();
    e.fichiers.aEcrire = cible;
    ImpressionReussites m(e.etat, Programme::quillcopy(), e.dossier.chemin(), e.services);
    m.Active(kCe1Lea);
    EXPECT_FALSE(m.ImprimeReussites(Sortie::Export));  // stays open to choose another file
    EXPECT_EQ(fichiertexte::litLignes(cible), QStringList{QStringLiteral("ancien export")});
    ASSERT_EQ(e.messages.recus.size(), 1);
    // The message names only the file name, not the full path.
    EXPECT_EQ(e.messages.recus[0].texte, kFichierNonEnregistre.arg(QStringLiteral("export.txt")));
}

TEST(Export, AMissingFolderIsReportedNotCreated)
{
    Ecole e;
    e.fichiers.aEcrire = e.dossier.chemin(QStringLiteral("absent/export.txt"));
    ImpressionItemsPersos m(e.etat, Programme::quillcopy(), e.dossier.chemin(), e.services);
    m.Active(kCe1Lea);
    EXPECT_FALSE(m.ImprimeItemsPersos(Sortie::Export));
    // The missing parent folder stays missing, and the error is the same one as for a full disk.
    EXPECT_FALSE(e.dossier.existe(QStringLiteral("absent")));
    EXPECT_EQ(e.messages.textes(), QStringList{kFichierNonEnregistre.arg(QStringLiteral("export.txt"))});
}

TEST(Export, AnUnreadableSuccessesFileStopsTheRunWithItsName)
{
    Ecole e;
    // Bigger than any file of the classroom may be.
    QFile gros(e.dossier.chemin(QStringLiteral("_Bilans/CM2/Max_QCY_Reussites.txt")));
    ASSERT_TRUE(gros.open(QIODevice::WriteOnly));
    ASSERT_TRUE(gros.resize(fichiertexte::kTailleMax + 1));
    gros.close();
    ImpressionReussites m(e.etat, Programme::quillcopy(), e.dossier.chemin(), e.services);
    m.Active(kCe1Lea);
    EXPECT_FALSE(m.ImprimeReussites(Sortie::Export));
    EXPECT_FALSE(e.dossier.existe(QStringLiteral("export.txt")));
    ASSERT_EQ(e.messages.recus.size(), 1);
    EXPECT_TRUE(e.messages.recus[0].texte.contains(QStringLiteral("Max_QCY_Reussites.txt")));
}

TEST(ExportExercice, AnEmptyListSaysThereIsNothingToPrint)
{
    Ecole e;
    e.etat.RepertoireExercices = e.dossier.creeDossier(QStringLiteral("vide")) + u'/';
    ImpressionExo m(e.etat, Programme::quillcopy(), e.dossier.chemin(), e.services);
    m.Active(kCe1Lea);
    // An empty exercise folder leaves no selection (-1). Printing then reports that there is
    // nothing to print, without opening the file dialog.
    EXPECT_EQ(m.exercice, -1);
    EXPECT_FALSE(m.ImprimeExercice(Sortie::Export));
    EXPECT_EQ(e.messages.textes(), QStringList{kPasDExercice});
    EXPECT_TRUE(e.fichiers.proposes.isEmpty());
}

TEST(ExportReussites, StraightFromTheBytesAsThroughTheText)
{
    // Line ends of every kind, a lone CR, no final break, accents, the bytes
    // Windows-1252 leaves undefined, lines without "|" or with two, lines
    // that grow the export far beyond the file.
    const QByteArray cas[] = {
        "chat|1-3\r\nchien|2\r\n",
        "chat|1\nchien|2",
        "a|1\r\n\r\n|\r\nsans barre\r\nx|y|z\r\n",
        "\r\n",
        "",
        "\n\n",
        "mi\rlieu|1\r\nfin\r",
        "\xe9t\xe9|2-\x81\x8d\x8f\x90\x9d\r\n\x80uro|1",
        // Lines so short that the export is several times the file.
        QByteArray(3000, '\n'),
        QByteArray("|\r\n").repeated(1000) + "un mot|1",
    };
    for (const QByteArray &octets : cas) {
        QStringList lignes;
        // The reference path decodes the bytes, cuts them into lines, formats each with
        // LigneReussite and encodes again. The byte-level AjouteReussitesExport must give the same
        // result for every case.
        for (const QString &l : fichiertexte::coupeLignes(cp1252::decode(octets)))
            lignes << LigneReussite(l);
        QByteArray sortie("avant\r\n");
        // Bytes already in the output must stay in front, untouched.
        AjouteReussitesExport(octets, sortie);
        EXPECT_EQ(sortie, "avant\r\n" + fichiertexte::encodeLignes(lignes)) << octets.toStdString();
    }
}

// ---------------------------------------------------------------------------
// The rules of the items

TEST(Impression, RoundingHalvesToEven)
{
    const struct {
        qint64 num, den, arrondi;
    } cas[] = {{5, 2, 2}, {7, 2, 4}, {3, 2, 2}, {2600, 1000, 3}, {2400, 1000, 2}, {2000, 3, 667}, {1, 3, 0}, {0, 7, 0}};
    // Halves go to the even neighbour: 5/2 = 2.5 → 2, 7/2 = 3.5 → 4, 3/2 = 1.5 → 2. Other values
    // round to the nearest: 2000/3 = 666.67 → 667, 1/3 → 0.
    for (const auto &c : cas)
        EXPECT_EQ(ArrondiBancaire(c.num, c.den), c.arrondi) << c.num << "/" << c.den;
}

TEST(Impression, EliminationAndSummary)
{
    // Only the last count counts.
    EXPECT_FALSE(estElimine(QStringLiteral("3-0-1"), 3));
    EXPECT_TRUE(estElimine(QStringLiteral("0-3"), 3));
    EXPECT_TRUE(estElimine(QStringLiteral("1-3"), 3));
    EXPECT_TRUE(estElimine(QStringLiteral("4"), 3));
    EXPECT_FALSE(estElimine(std::nullopt, 0));  // never answered
    EXPECT_FALSE(estElimine(QStringLiteral("2-x"), 3));  // edited by hand
    // The singular form is used for both 0 and 1, and the plural from 2.
    EXPECT_EQ(ResumeEliminations(0, 12), QStringLiteral("0 item éliminé sur 12"));
    EXPECT_EQ(ResumeEliminations(1, 12), QStringLiteral("1 item éliminé sur 12"));
    EXPECT_EQ(ResumeEliminations(2, 12), QStringLiteral("2 items éliminés sur 12"));
}

TEST(Impression, HeadersHaveTheirBlanks)
{
    // The gap after the group field is 8 spaces for successes and 14 for personal items. The gap
    // before the date is 14 in both.
    EXPECT_EQ(EnteteReussites(QStringLiteral("G"), QStringLiteral("P"), QStringLiteral("D")),
              QStringLiteral("[Groupe : G]") + QString(8, u' ') + QStringLiteral("[Utilisateur : P]") + QString(14, u' ')
                  + QStringLiteral("Date : D"));
    EXPECT_EQ(EnteteItemsPersos(QStringLiteral("G"), QStringLiteral("P"), QStringLiteral("D")),
              QStringLiteral("[Groupe : G]") + QString(14, u' ') + QStringLiteral("[Utilisateur : P]")
                  + QString(14, u' ') + QStringLiteral("Date : D"));
}

// ---------------------------------------------------------------------------
// Pages

TEST(Pages, ColumnsFollowTheWidestItem)
{
    // Each width is counted with " | 9999 XXXXXXXXXXXXXX" (22 characters,
    // 220 units); empty lines and "ORDRE" do not count.
    const struct {
        int largeurPage;
        int caracteres;  // of the widest item
        bool multicol;
        int colonnes;
    } cas[] = {
        {2400, 3, true, 8},     // 2000 / 250
        {2400, 58, true, 2},    // 2000 / 800 = 2.5, to the even
        {2400, 2, true, 8},     // 8.33
        {2400, 1, true, 9},     // 8.7
        {4400, 1, true, 10},    // 16.7, at most 10
        {2400, 0, true, 10},    // no item: a width of 1
        {2400, 277, true, 1},   // 0.67
        {2400, 477, true, 1},   // 0.4: at least 1
        {2400, 2, false, 1},
    };
    for (const auto &c : cas) {
        test::FausseSurface s(c.largeurPage);
        MiseEnPage page(s);
        // The empty line and "ORDRE" are always present and must not widen the columns. The
        // one-letter "a" is never the widest once caracteres is at least 1.
        QStringList lignes{QString(), QStringLiteral("ORDRE")};
        if (c.caracteres > 0)
            lignes << QString(c.caracteres, u'a') << QStringLiteral("a");
        EXPECT_EQ(page.NombreColonnes(lignes, c.multicol), c.colonnes) << c.largeurPage << " " << c.caracteres;
    }
    test::FausseSurface s(2400);
    // Three columns over 2000 units are 2000/3 = 666.67, rounded to 667 each. The third column
    // (index 2) therefore starts at 200 + 2 × 667.
    EXPECT_EQ(MiseEnPage(s).xColonne(2, 3), 200 + 2 * 667);
}

TEST(Pages, RowsOfTheSuccessesPrintout)
{
    Ecole e;
    ImpressionReussites m(e.etat, Programme::quillcopy(), e.dossier.chemin(), e.services);
    m.Active({QStringLiteral("ce1"), QStringLiteral("Léa")});
    m.ChoisitRadio(1);
    m.ckMulticol = false;
    // Printing the CE1 group gathers the pupils of both CE1 and ce1.
    EXPECT_TRUE(m.ImprimeReussites(Sortie::Imprimante));
    ASSERT_EQ(e.imprimante.impressions.size(), 1);
    const test::FausseSurface &s = e.imprimante.impressions[0];
    // Header on row 2, an empty row, the items; an empty row closes a block.
    const QStringList textes = s.textes();
    ASSERT_EQ(textes.size(), 8);
    const int rangs[] = {2, 4, 5, 6, 7, 10, 15, 17};
    for (int i = 0; i < 8; ++i) {
        // Rows come from trace heights in steps of 10 units. Every trace is at the left margin, on
        // the first page.
        EXPECT_EQ(test::FausseSurface::rang(s.traces[i]), rangs[i]) << textes[i].toStdString();
        EXPECT_EQ(s.traces[i].x, 200);
        EXPECT_EQ(s.traces[i].page, 0);
    }
    EXPECT_TRUE(textes[5].contains(QStringLiteral("[Utilisateur : Tom]")));
    // This item comes from Zoé's file in the lower-case ce1 folder.
    EXPECT_EQ(textes[7], QStringLiteral("le chien | 0-2"));
    // Printing asks nothing afterwards.
    EXPECT_TRUE(e.messages.recus.isEmpty());
}

namespace {

// A successes file of n lines of 74 characters: 96 with the width suffix,
// two columns on 2000 units.
QStringList lignesLongues(int n)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << QStringLiteral("%1|1-2").arg(i, 70, 10, QChar(u'x'));
    return l;
}

BlocReussites bloc(const QString &nom, int lignes)
{
    return {QStringLiteral("[Utilisateur : ") + nom + u']', true, lignesLongues(lignes)};
}

}  // namespace

TEST(Pages, ABlockThatFitsAnEmptyPageStartsOnANewOne)
{
    // 50 rows a page. The first block takes rows 2 to 28; 25 lines in two
    // columns need 25 div 2 + 10 = 22 rows, not left under row 29.
    test::FausseSurface s(2400, 500);
    // Block A's 50 lines fill 25 rows in two columns, rows 4 to 28. That leaves 21 rows on a
    // 50-row page, fewer than the 22 block B needs, so B starts page 1 at row 2.
    DessineReussites(s, {bloc(QStringLiteral("A"), 50), bloc(QStringLiteral("B"), 25)}, {});
    const auto *b = s.trouve(QStringLiteral("[Utilisateur : B]"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->page, 1);
    EXPECT_EQ(test::FausseSurface::rang(*b), 2);
    // Two columns: 1000 wide each.
    const qsizetype premier = (b - s.traces.constData()) + 1;
    // Items fill a row from left to right before moving down.
    EXPECT_EQ(s.traces[premier].x, 200);
    EXPECT_EQ(s.traces[premier + 1].x, 1200);
    EXPECT_EQ(test::FausseSurface::rang(s.traces[premier + 1]), 4);
    // 25 items in two columns take 13 rows, from row 4 to row 16. The odd last item sits alone in
    // the left column.
    EXPECT_EQ(test::FausseSurface::rang(s.traces.last()), 4 + 12);
    EXPECT_EQ(s.traces.last().x, 200);

    // With 24 rows left the same block stays.
    test::FausseSurface t(2400, 500);
    // A's 30 lines take rows 4 to 18, so B's 22 rows fit below it on page 0.
    DessineReussites(t, {bloc(QStringLiteral("A"), 30), bloc(QStringLiteral("B"), 25)}, {});
    EXPECT_EQ(t.trouve(QStringLiteral("[Utilisateur : B]"))->page, 0);
}

TEST(Pages, ANewPageForEachPupilButNoBlankFirstOrLastPage)
{
    test::FausseSurface s(2400, 500);
    OptionsPages options;
    options.ckChgtPage = true;
    int pages = 0;
    DessineReussites(s, {bloc(QStringLiteral("A"), 2), bloc(QStringLiteral("B"), 2), bloc(QStringLiteral("C"), 2)},
                     options, &pages);
    // With ckChgtPage set, each pupil starts a page. The counter ends at 3 and the surface on page
    // index 2, with no trailing blank page.
    EXPECT_EQ(s.trouve(QStringLiteral("[Utilisateur : A]"))->page, 0);
    EXPECT_EQ(s.trouve(QStringLiteral("[Utilisateur : B]"))->page, 1);
    EXPECT_EQ(s.trouve(QStringLiteral("[Utilisateur : C]"))->page, 2);
    EXPECT_EQ(s.page, 2);
    EXPECT_EQ(pages, 3);

    // A block whose last row fills the page: the break after it prints no
    // blank sheet. 30 rows a page: the items take rows 4 to 25, and the
    // page is full after row 25 (300 < 10 x (25 + 6)).
    test::FausseSurface t(2400, 300);
    OptionsPages uneColonne;
    uneColonne.ckMulticol = false;
    // One column of 22 items takes rows 4 to 25, which fills a 30-row page. Still, the surface
    // stays on page 0 and only one page is counted.
    DessineReussites(t, {bloc(QStringLiteral("A"), 22)}, uneColonne, &pages);
    EXPECT_EQ(test::FausseSurface::rang(t.traces.last()), 25);
    EXPECT_EQ(t.page, 0);
    EXPECT_EQ(pages, 1);
}

TEST(Pages, TheExerciseBreaksBeforeItsTwentyLastRowsWithoutABlankPage)
{
    Ecole e;
    e.imprimante.hauteur = 250;  // 25 rows
    ImpressionExo m(e.etat, Programme::quillcopy(), e.dossier.chemin(), e.services);
    m.Active(kCe1Lea);
    // Radio 3 prints the exercise with Léa's successes. An item with no success line, here
    // "ordre", shows 0.
    m.ChoisitRadio(3);
    ASSERT_TRUE(m.ImprimeExercice(Sortie::Imprimante));
    const test::FausseSurface &s = e.imprimante.impressions[0];
    // Header row 2, summary row 4, items from row 6; no blank page after.
    EXPECT_EQ(s.textes(), (QStringList{EnteteExercice(QStringLiteral("/CE1/Les sons"), QStringLiteral("CE1"),
                                                      QStringLiteral("Léa"), QStringLiteral("09/03/2026")),
                                       QStringLiteral("1 item éliminé sur 3"), QStringLiteral("le chat | 1-3"),
                                       QStringLiteral("La Maison  | 2"), QStringLiteral("ordre | 0")}));
    // The summary counts "le chat" as eliminated: its last count, 3, meets the threshold of 3. The
    // list total is 3 items.
    EXPECT_EQ(test::FausseSurface::rang(s.traces[1]), 4);
    EXPECT_EQ(test::FausseSurface::rang(s.traces[2]), 6);
    // On a 25-row page, the short exercise ends on page 0 without a new page.
    EXPECT_EQ(s.page, 0);
}

TEST(Pages, PersonalItemsInColumnsWithoutTheEliminatedOnes)
{
    Ecole e;
    ImpressionItemsPersos m(e.etat, Programme::quillcopy(), e.dossier.chemin(), e.services);
    m.Active(kCe1Lea);
    m.ChoisitRadio(2);
    // "le chat" is eliminated and left out. The blank line stays as " 0", and "la maison" takes
    // its count from Léa's successes.
    m.ckItemsElimines = false;
    EXPECT_TRUE(m.ImprimeItemsPersos(Sortie::Imprimante));  // printing closes the dialog
    const test::FausseSurface &s = e.imprimante.impressions[0];
    // "un oiseau" is the widest item: 31 characters with the suffix, so six
    // columns of 333 units.
    ASSERT_EQ(s.traces.size(), 5);
    EXPECT_EQ(test::FausseSurface::rang(s.traces[0]), 2);
    EXPECT_EQ(test::FausseSurface::rang(s.traces[1]), 4);
    const QStringList items{QStringLiteral("un oiseau 0"), QStringLiteral(" 0"), QStringLiteral("la maison 2")};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s.traces[2 + i].texte, items[i]);
        EXPECT_EQ(test::FausseSurface::rang(s.traces[2 + i]), 6);
        // 31 characters make 310 units, and 2000 / 310 = 6.45 rounds to 6 columns of 333. The
        // three items fill the first three columns of row 6.
        EXPECT_EQ(s.traces[2 + i].x, 200 + i * 333);
    }
}

TEST(Pages, CancelledOrFailedPrinter)
{
    Ecole e;
    ImpressionReussites r(e.etat, Programme::quillcopy(), e.dossier.chemin(), e.services);
    ImpressionExo x(e.etat, Programme::quillcopy(), e.dossier.chemin(), e.services);
    ImpressionItemsPersos p(e.etat, Programme::quillcopy(), e.dossier.chemin(), e.services);
    r.Active(kCe1Lea);
    x.Active(kCe1Lea);
    p.Active(kCe1Lea);
    e.imprimante.issue = IssueImpression::Annulee;
    // A cancelled printer shows no message. The successes dialog stays open while the other two
    // close.
    EXPECT_FALSE(r.ImprimeReussites(Sortie::Imprimante));
    EXPECT_TRUE(x.ImprimeExercice(Sortie::Imprimante));
    EXPECT_TRUE(p.ImprimeItemsPersos(Sortie::Imprimante));
    EXPECT_TRUE(e.messages.recus.isEmpty());

    e.imprimante.issue = IssueImpression::Echouee;
    EXPECT_FALSE(r.ImprimeReussites(Sortie::Imprimante));
    // A failed printer reports the same message once per call and keeps both dialogs open. The
    // personal-items dialog is not called again.
    EXPECT_FALSE(x.ImprimeExercice(Sortie::Imprimante));
    EXPECT_EQ(e.messages.textes(), (QStringList{kImpressionImpossible, kImpressionImpossible}));
}

TEST(Pages, APdfGoesToTheChosenFileAndIsOffered)
{
    Ecole e;
    e.fichiers.aEcrire = e.dossier.chemin(QStringLiteral("réussites.pdf"));
    e.messages.reponses = {Messages::Oui};
    ImpressionReussites m(e.etat, Programme::quillcopy(), e.dossier.chemin(), e.services);
    m.Active(kCe1Lea);
    // The file dialog offers pdf. The chosen path goes to the printer as the PDF target and one
    // page set is drawn. On Oui the PDF is opened.
    EXPECT_TRUE(m.ImprimeReussites(Sortie::Pdf));
    EXPECT_EQ(e.fichiers.extensions, QStringList{QStringLiteral("pdf")});
    EXPECT_EQ(e.imprimante.pdfs, QStringList{*e.fichiers.aEcrire});
    EXPECT_EQ(e.imprimante.impressions.size(), 1);
    EXPECT_EQ(e.bureau.ouverts, QStringList{*e.fichiers.aEcrire});
}

// ---------------------------------------------------------------------------
// The controls

TEST(Dialogues, ActivationAndClickRules)
{
    Ecole e;
    ImpressionReussites r(e.etat, Programme::quillcopy(), e.dossier.chemin(), e.services);
    r.Active({QStringLiteral("CE1"), QStringLiteral("Léa")});
    // The captions carry the group and pupil names as given in the choice.
    EXPECT_EQ(r.radios[1].legende, QStringLiteral("Pour les utilisateurs du groupe CE1"));
    EXPECT_EQ(r.radios[2].legende, QStringLiteral("Pour l'utilisateur Léa"));
    r.ChoisitRadio(2);
    // In the successes dialog, the page-break box is enabled for the group radio and disabled for
    // the pupil radio.
    EXPECT_FALSE(r.ckChgtPageActif);
    r.ChoisitRadio(1);
    EXPECT_TRUE(r.ckChgtPageActif);
    // The radio chosen stays chosen, even when the next opening disables it.
    r.ChoisitRadio(2);
    // A pupil this test gives no files leaves the pupil radio checked but disabled, with a generic
    // caption.
    r.Active({QStringLiteral("CE1"), QStringLiteral("Nouveau")});
    EXPECT_TRUE(r.radios[2].coche);
    EXPECT_FALSE(r.radios[2].actif);
    EXPECT_EQ(r.radios[2].legende, QStringLiteral("Pour l'utilisateur courant"));
    // A group with no folder disables the group radio and drops the name from its caption.
    r.Active({QStringLiteral("Choisis ton groupe"), QStringLiteral("Visiteur")});
    EXPECT_FALSE(r.radios[1].actif);
    EXPECT_EQ(r.radios[1].legende, QStringLiteral("Pour les utilisateurs du groupe"));

    ImpressionExo x(e.etat, Programme::quillcopy(), e.dossier.chemin(), e.services);
    x.Active({QStringLiteral("CE1"), QStringLiteral("Léa")});
    // The exercise dialog enables the page-break box only for radios 1 and 2. Activation returns
    // to radio 0, so the box starts disabled.
    EXPECT_FALSE(x.ckChgtPageActif);
    EXPECT_EQ(x.radios[2].legende, QStringLiteral("Avec les réussites du groupe CE1"));
    EXPECT_EQ(x.radios[3].legende, QStringLiteral("Avec les réussites de Léa"));
    for (int radio : {1, 2}) {
        x.ChoisitRadio(radio);
        EXPECT_TRUE(x.ckChgtPageActif) << radio;
    }
    for (int radio : {0, 3}) {
        x.ChoisitRadio(radio);
        EXPECT_FALSE(x.ckChgtPageActif) << radio;
    }

    ImpressionItemsPersos p(e.etat, Programme::quillcopy(), e.dossier.chemin(), e.services);
    // Before any activation, radio 2 disables the box. Active then goes back to radio 0 and
    // enables it.
    p.ChoisitRadio(2);
    EXPECT_FALSE(p.ckChgtPageActif);
    p.Active({QStringLiteral("CE1"), QStringLiteral("Léa")});
    EXPECT_TRUE(p.radios[0].coche);
    EXPECT_TRUE(p.ckChgtPageActif);
    EXPECT_EQ(p.radios[1].legende, QStringLiteral("Tous les items personnels du groupe CE1"));
    EXPECT_EQ(p.radios[2].legende, QStringLiteral("Tous les items personnels de Léa"));
    // An empty group list leaves the group caption as it was.
    p.Active({QString(), QString()});
    EXPECT_FALSE(p.radios[1].actif);
    EXPECT_FALSE(p.radios[2].actif);
    EXPECT_EQ(p.radios[1].legende, QStringLiteral("Tous les items personnels du groupe CE1"));
}
