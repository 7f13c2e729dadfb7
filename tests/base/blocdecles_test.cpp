// The block of keys: numbers in the order of first addition, an equal key
// given back its number and its copy taken off, and the index growing far
// past what was announced.

#include "base/blocdecles.h"

#include <gtest/gtest.h>

using namespace quill;

namespace {

qsizetype ajoute(BlocDeCles &b, const QString &cle)
{
    const qsizetype debut = b.texte().size();
    b.texte() += cle;
    return b.ajoute(debut);
}

}  // namespace

TEST(BlocDeCles, EqualKeysShareANumberAndTheIndexGrows)
{
    BlocDeCles b(2);
    EXPECT_EQ(ajoute(b, QStringLiteral("chat")), 0);
    EXPECT_EQ(ajoute(b, QString()), 1);
    EXPECT_EQ(ajoute(b, QStringLiteral("chat")), 0);
    EXPECT_EQ(b.texte(), QStringLiteral("chat"));
    EXPECT_EQ(ajoute(b, QStringLiteral("Chat")), 2);  // no folding here: the callers fold

    for (int i = 0; i < 5000; ++i)
        ASSERT_EQ(ajoute(b, QStringLiteral("élève%1").arg(i)), 3 + i);
    EXPECT_EQ(b.taille(), 5003);
    for (int i = 0; i < 5000; i += 499)
        EXPECT_EQ(b.cherche(QStringLiteral("élève%1").arg(i)), 3 + i);
    EXPECT_EQ(b.cherche(QStringLiteral("chat")), 0);
    EXPECT_EQ(b.cherche(QString()), 1);
    EXPECT_EQ(b.cle(2), QStringLiteral("Chat"));
    EXPECT_EQ(b.cherche(QStringLiteral("élève5000")), -1);
    EXPECT_EQ(b.cherche(QStringLiteral("cha")), -1);
}
