/*
 * Checks the item-count dialog and the trimming of a run's list. PresenteChoixNbItems takes a
 * pupil name, the number of items loaded, the number still left and a program, and yields named
 * buttons with labels, an active flag each, a label for all the items left, and an information
 * line. AfficheChoixNbItems decides whether the dialog is shown at all. ChoisitItems shrinks a
 * list and its count in place, either in file order or by draws from a FakeHasard whose recorded
 * bounds show how many draws were made.
 */
#include "parties/choixnbitems.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

using namespace quill;
using quill::test::FakeHasard;

namespace {

// One flag per button, in button order, so a comparison also checks how many buttons there are.
QList<bool> actifs(const PresentationChoixNbItems &p)
{
    QList<bool> r;
    for (const BoutonChoixNbItems &b : p.boutons)
        r << b.actif;
    return r;
}

// Items "item1|r" to "itemN|r", each in state N, with the text to compare before the '|'.
QList<ElementListe> liste(int n)
{
    QList<ElementListe> r;
    for (int i = 1; i <= n; ++i)
        r.append({QStringLiteral("item%1|r").arg(i), EtatItem::N});
    return r;
}

// Also fails if a kept item left state N; "item3|r" gives "item3".
QStringList textes(const QList<ElementListe> &l)
{
    QStringList r;
    for (const ElementListe &e : l) {
        EXPECT_EQ(e.Etat, EtatItem::N);
        r << e.Texte.section(u'|', 0, 0);
    }
    return r;
}

}  // namespace

TEST(ChoixNbItems, CaptionsOfEachCountSet)
{
    const PresentationChoixNbItems qtk = PresenteChoixNbItems("Tom", 2, 2, Programme::quillthink());
    QStringList noms, libelles;
    for (const BoutonChoixNbItems &b : qtk.boutons) {
        noms << b.nom;
        libelles << b.libelle;
    }
    // Quillthink has seven buttons and no rChoix4; each item is worth five points, so 3 items give
    // 15.
    EXPECT_EQ(noms, QStringList({"rChoix1", "rChoix2", "rChoix3", "rChoix5", "rChoix6", "rChoix7", "rChoix8"}));
    EXPECT_EQ(libelles, QStringList({"1 item (5 points)", "3 items (15 points)", "5 items (25 points)",
                                     "7 items (35 points)", "10 items (50 points)", "15 items (75 points)",
                                     "20 items (100 points)"}));
    // The all-items label follows the count left, here 2, and is separate from the fixed counts.
    EXPECT_EQ(qtk.libelleTous, "2 items (10 points)");

    // Quillhear's fixed counts run from 4 to 100, still at five points an item.
    const PresentationChoixNbItems qhr = PresenteChoixNbItems("Tom", 5, 5, Programme::quillhear());
    EXPECT_EQ(qhr.boutons.first().libelle, "4 items (20 points)");
    EXPECT_EQ(qhr.boutons.last().libelle, "100 items (500 points)");
    EXPECT_EQ(Programme::quillcopy().comptesChoixNbItems, Programme::quillthink().comptesChoixNbItems);
}

TEST(ChoixNbItems, CountsOfferedOnlyWhenThatManyItemsAreLeft)
{
    struct Cas {
        const Programme &programme;
        int n;
        QList<bool> actifs;
    };
    // A count is active only when at least that many items are left. Quillthink's 20 turns on at
    // 20 but not at 19; Quillhear has two counts at or below 19 and a third that only 20 reaches.
    const Cas cas[] = {
        {Programme::quillthink(), 2, {true, false, false, false, false, false, false}},
        {Programme::quillthink(), 3, {true, true, false, false, false, false, false}},
        {Programme::quillthink(), 19, {true, true, true, true, true, true, false}},
        {Programme::quillthink(), 20, {true, true, true, true, true, true, true}},
        {Programme::quillhear(), 5, {true, false, false, false, false, false, false}},
        {Programme::quillhear(), 19, {true, true, false, false, false, false, false}},
        {Programme::quillhear(), 20, {true, true, true, false, false, false, false}},
        {Programme::quillhear(), 100, {true, true, true, true, true, true, true}},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(actifs(PresenteChoixNbItems("Tom", c.n, c.n, c.programme)), c.actifs)
            << c.programme.abreviation.toStdString() << " " << c.n;

    // The dialog shows from two items for Quillthink and Quillcopy, and from five for Quillhear.
    EXPECT_FALSE(AfficheChoixNbItems(1, Programme::quillthink()));
    EXPECT_TRUE(AfficheChoixNbItems(2, Programme::quillcopy()));
    EXPECT_FALSE(AfficheChoixNbItems(4, Programme::quillhear()));
    EXPECT_TRUE(AfficheChoixNbItems(5, Programme::quillhear()));
}

TEST(ChoixNbItems, InformationLine)
{
    const Programme &p = Programme::quillthink();
    // Eliminated is loaded minus left, 12 − 8 = 4. "item" stays singular for 0 and 1, and an empty
    // pupil name gets an empty line.
    EXPECT_EQ(PresenteChoixNbItems("Tom", 12, 8, p).lInfo, QStringLiteral("Tu as éliminé 4 items sur 12."));
    EXPECT_EQ(PresenteChoixNbItems("Tom", 12, 11, p).lInfo, QStringLiteral("Tu as éliminé 1 item sur 12."));
    EXPECT_EQ(PresenteChoixNbItems("Tom", 12, 12, p).lInfo, QStringLiteral("Tu as éliminé 0 item sur 12."));
    EXPECT_EQ(PresenteChoixNbItems("", 12, 8, p).lInfo, "");
}

TEST(ChoisitItems, InFileOrderWithOrdre)
{
    QList<ElementListe> l = liste(8);
    int n = 8;
    FakeHasard hasard;
    // With the fourth argument false, the first five items are kept in file order, n becomes 5 and
    // nothing is drawn.
    ChoisitItems(l, n, 5, false, hasard);
    EXPECT_EQ(n, 5);
    EXPECT_EQ(textes(l), QStringList({"item1", "item2", "item3", "item4", "item5"}));
    EXPECT_TRUE(hasard.bornes.isEmpty());
}

TEST(ChoisitItems, DrawnAmongTheItemsNotYetPicked)
{
    QList<ElementListe> l = liste(8);
    int n = 8;
    FakeHasard hasard;
    // Each draw indexes the items not yet picked. 7 of 8 gives item8; 0 among item1..item7 gives
    // item1; 3 among item2..item7 gives item5. The bounds fall 8, 7, 6.
    hasard.tirages = {7, 0, 3};
    ChoisitItems(l, n, 3, true, hasard);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(textes(l), QStringList({"item8", "item1", "item5"}));
    EXPECT_EQ(hasard.bornes, QList<int>({8, 7, 6}));
}

TEST(ChoisitItems, DuplicatesLeaveFromTheFirstOne)
{
    QList<ElementListe> l = {{"a|x", EtatItem::N}, {"b|x", EtatItem::N}, {"a|x", EtatItem::N}};
    int n = 3;
    FakeHasard hasard;
    hasard.tirages = {2, 1};  // the second "a" is drawn; the first "a" leaves: then [b, a]
    ChoisitItems(l, n, 2, true, hasard);
    EXPECT_EQ(textes(l), QStringList({"a", "a"}));
}

TEST(ChoisitItems, AllItemsLeaveTheListAsLoaded)
{
    QList<ElementListe> l = liste(4);
    const QList<ElementListe> avant = l;
    int n = 4;
    FakeHasard hasard;
    // Asking for every item keeps the list as it was and draws nothing, even in random order.
    ChoisitItems(l, n, 4, true, hasard);
    EXPECT_EQ(l, avant);
    EXPECT_EQ(n, 4);
    EXPECT_TRUE(hasard.bornes.isEmpty());
}
