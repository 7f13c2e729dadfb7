// "Créer une dictée" with a scripted synthesiser and real folders.

#include "base/fichierwav.h"
#include "modeles/dictee.h"
#include "support/fakes.h"
#include "support/fixtures.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace quill;

namespace {

// Banc bundles a temporary folder, scripted message boxes and a scripted synthesiser with a
// CreationDictee rooted at the folder's _Exercices_QHR/ path. The dictee member comes last because
// members are built in declaration order, so dossier, messages and synthese exist before it is
// handed them.
struct Banc {
    test::Dossier dossier;
    test::FakeMessages messages;
    test::FakeSynthese synthese;
    CreationDictee dictee{dossier.chemin(QStringLiteral("_Exercices_QHR/")), {messages, synthese}};

    // Every case uses the voice "fr" at speed 120. With ordre true the files take a "##NN#" prefix
    // in list order, as the first test expects.
    CreationDictee::Options options(const QString &dossierExo, bool ordre = false)
    {
        CreationDictee::Options o;
        o.dossier = dossierExo;
        o.voix = QStringLiteral("fr");
        o.vitesse = 120;
        o.ordre = ordre;
        return o;
    }
    // Prepares and runs to the end, as the dialog does.
    bool cree(const QString &texte, const CreationDictee::Options &o)
    {
        // A refused list returns false before any Avance or Termine call. Otherwise Avance is
        // called until it reports nothing left, then Termine runs once, which is where the closing
        // message comes from.
        if (!dictee.Prepare(texte, o))
            return false;
        while (dictee.Avance()) {
        }
        dictee.Termine();
        return true;
    }
    QStringList fichiers(const QString &relatif) const
    {
        // Lists files, hidden ones included, sorted by name. A folder that was never created gives
        // an empty list, which lets the tests check that nothing was made.
        return QDir(dossier.chemin(QStringLiteral("_Exercices_QHR/") + relatif))
            .entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

}  // namespace

TEST(CreationDictee, OneSoundPerLineInANewFolderInFileOrder)
{
    Banc b;
    // The blank line and the spaces-only line give no sound, and "  mardi  " is trimmed. For
    // "vingt | 20" only the part before the bar is said, while the file name keeps both parts
    // joined by "£". The apostrophe is written as "#apo#" in the name, and the CRLF ending is
    // accepted like LF.
    ASSERT_TRUE(b.cree(QStringLiteral("lundi\n\n  mardi  \nvingt | 20\r\nl'ours\n"),
                       b.options(QStringLiteral("Semaine"), true)));
    EXPECT_EQ(b.fichiers(QStringLiteral("Semaine")),
              (QStringList{QStringLiteral("##01#lundi.wav"), QStringLiteral("##02#mardi.wav"),
                           QStringLiteral("##03#vingt£20.wav"), QStringLiteral("##04#l#apo#ours.wav")}));
    // The first answer is said, with the voice and speed chosen.
    EXPECT_EQ(b.synthese.dits, (QStringList{QStringLiteral("lundi"), QStringLiteral("mardi"), QStringLiteral("vingt"),
                                            QStringLiteral("l'ours")}));
    // The speed from the options reaches each of the four calls.
    EXPECT_EQ(b.synthese.vitesses, (QList<int>{120, 120, 120, 120}));
    EXPECT_EQ(b.messages.textes(), QStringList{QStringLiteral("4 sons ont été créés dans « Semaine ».")});
    const auto son = fichierwav::decode(b.dossier.lit(QStringLiteral("_Exercices_QHR/Semaine/##01#lundi.wav")));
    ASSERT_TRUE(son);
    EXPECT_EQ(son->frequence, 22050);
    // Said, padded with silence, brought to -2 dB.
    const qsizetype avant = 3308, apres = 5513;
    EXPECT_EQ(son->echantillons.size(), avant + 500 + apres);
    EXPECT_EQ(son->echantillons.first(), 0);
    EXPECT_EQ(son->echantillons.last(), 0);
    const auto [mini, maxi] = std::minmax_element(son->echantillons.cbegin(), son->echantillons.cend());
    // -2 dB of full scale is 32767 × 10^(-2/20) = 32767 × 0.7943 ≈ 26028. The peak is taken on
    // either sign.
    EXPECT_EQ(std::max(-int(*mini), int(*maxi)), 26028);

    // More words later go on with the order of the folder.
    b.messages.recus.clear();
    // The lower-case "semaine" resolves to the existing "Semaine" folder, and numbering goes on
    // after the four files already there, so the next one is 05.
    ASSERT_TRUE(b.cree(QStringLiteral("jeudi"), b.options(QStringLiteral("semaine"), true)));
    EXPECT_TRUE(b.fichiers(QStringLiteral("Semaine")).contains(QStringLiteral("##05#jeudi.wav")));
}

// CHAT.wav already exists in capitals and the list holds "chat", so the names match without regard
// to case. Oui overwrites it and says both words. Non keeps the old bytes and says only "chien".
// Annuler refuses the whole list. In no case is a second, lower-case chat.wav created beside it.
TEST(CreationDictee, ExistingSoundsAreAskedAboutOnce)
{
    struct Cas {
        Messages::Bouton reponse;
        QStringList dits;
        QByteArray chat;  // what chat.wav holds afterwards
        // This is the result expected from cree, so false means Prepare refused the list.
        bool prepare;
    };
    const Cas cas[] = {
        {Messages::Oui, {QStringLiteral("chat"), QStringLiteral("chien")}, QByteArray(), true},
        {Messages::Non, {QStringLiteral("chien")}, "ancien", true},
        {Messages::Annuler, {}, "ancien", false},
    };
    for (const Cas &c : cas) {
        Banc b;
        b.dossier.ecrit(QStringLiteral("_Exercices_QHR/Animaux/CHAT.wav"), "ancien");
        // A single scripted answer: the question comes once, not once per existing file.
        b.messages.reponses = {c.reponse};
        EXPECT_EQ(b.cree(QStringLiteral("chat\nchien"), b.options(QStringLiteral("Animaux"))), c.prepare);
        ASSERT_FALSE(b.messages.recus.isEmpty());
        EXPECT_TRUE(b.messages.recus[0].texte.startsWith(
            QStringLiteral("1 son de cette liste existe déjà dans le dossier « Animaux » :\nCHAT.wav")))
            << b.messages.recus[0].texte.toStdString();
        EXPECT_EQ(b.synthese.dits, c.dits);
        const QByteArray chat = b.dossier.lit(QStringLiteral("_Exercices_QHR/Animaux/CHAT.wav"));
        // An empty expectation means the file must now be a new, decodable WAV rather than the old
        // bytes.
        if (c.chat.isEmpty())
            EXPECT_TRUE(fichierwav::decode(chat));
        else
            EXPECT_EQ(chat, c.chat);
        EXPECT_FALSE(b.fichiers(QStringLiteral("Animaux")).contains(QStringLiteral("chat.wav")));
    }
}

TEST(CreationDictee, BadListsMakeNothing)
{
    const struct {
        const char *texte;
        const char *message;
    } cas[] = {
        {"\n  \n", "La liste est vide : taper un mot ou une phrase par ligne."},
        {"chat\nun #ast#\nchat", "Aucun son n'a été créé : corriger la liste.\n\nLigne 2 : La réponse « un #ast# »"},
        {"Chat\nchat", "Aucun son n'a été créé : corriger la liste.\n\nLignes 1 et 2 : elles donnent le même fichier « chat.wav »."},
    };
    for (const auto &c : cas) {
        Banc b;
        // The list is refused as a whole: the message names the offending line or lines, nothing
        // is said, and even the exercise folder is not created.
        EXPECT_FALSE(b.cree(QString::fromUtf8(c.texte), b.options(QStringLiteral("Animaux"))));
        ASSERT_EQ(b.messages.recus.size(), 1);
        EXPECT_TRUE(b.messages.recus[0].texte.startsWith(QString::fromUtf8(c.message)))
            << b.messages.recus[0].texte.toStdString();
        EXPECT_TRUE(b.synthese.dits.isEmpty());
        EXPECT_FALSE(b.dossier.existe(QStringLiteral("_Exercices_QHR/Animaux")));
    }
}

TEST(CreationDictee, CancelKeepsWhatIsMadeAndAFailureStops)
{
    Banc b;
    // ordre is left false here, so the files carry no number prefix and sort by name alone.
    ASSERT_TRUE(b.dictee.Prepare(QStringLiteral("un\ndeux\ntrois\nquatre"), b.options(QStringLiteral("Nombres"))));
    EXPECT_TRUE(b.dictee.Avance());
    EXPECT_TRUE(b.dictee.Avance());
    // Annule after two steps makes the next Avance return false. The two files already written
    // stay, and Termine reports 2 of 4.
    b.dictee.Annule();
    EXPECT_FALSE(b.dictee.Avance());
    b.dictee.Termine();
    EXPECT_EQ(b.fichiers(QStringLiteral("Nombres")), (QStringList{QStringLiteral("deux.wav"), QStringLiteral("un.wav")}));
    EXPECT_EQ(b.messages.textes(),
              QStringList{QStringLiteral("Création arrêtée : 2 sons sur 4 ont été créés dans « Nombres ».")});

    // The synthesiser fails on a line: the work stops there, once reported.
    Banc c;
    // The synthesiser is scripted to fail on "deux". The run stops there, so "trois" is never
    // made. The single message gives the line number and how many sounds came before the failure.
    c.synthese.muets = {QStringLiteral("deux")};
    ASSERT_TRUE(c.cree(QStringLiteral("un\ndeux\ntrois"), c.options(QStringLiteral("Nombres"))));
    EXPECT_EQ(c.fichiers(QStringLiteral("Nombres")), QStringList{QStringLiteral("un.wav")});
    ASSERT_EQ(c.messages.recus.size(), 1);
    EXPECT_EQ(c.messages.recus[0].texte, QStringLiteral("La synthèse vocale n'a pas pu dire « deux » (ligne 2).\n"
                                                        "1 son de la liste a été créé avant elle."));
}

TEST(CreationDictee, AFullDiskStopsWithAMessageAndNoHalfFile)
{
    test::PetitDisque disque(QStringLiteral("size=48k"));
    // The test is skipped, with the reason given, where the small disk cannot be mounted.
    if (!disque.monte())
        GTEST_SKIP() << disque.raison().toStdString();
    test::FakeMessages messages;
    test::FakeSynthese synthese;
    CreationDictee d(disque.chemin(), {messages, synthese});
    CreationDictee::Options o;
    o.dossier = QStringLiteral("Phrases");
    o.voix = QStringLiteral("fr");
    // Each sound weighs about 20 kB: the third does not fit.
    ASSERT_TRUE(d.Prepare(QStringLiteral("%1\n%2\n%3").arg(QString(20, u'a'), QString(20, u'b'), QString(20, u'c')), o));
    while (d.Avance()) {
    }
    d.Termine();
    EXPECT_LT(d.fait(), 3);
    ASSERT_EQ(messages.recus.size(), 1);
    EXPECT_TRUE(messages.recus[0].texte.contains(QStringLiteral("n'a pas pu être enregistré")));
    const QStringList restes = QDir(disque.chemin(QStringLiteral("Phrases"))).entryList(QDir::Files | QDir::Hidden);
    // Every file left on the disk is a counted, complete sound: the count equals fait(), and each
    // file decodes.
    EXPECT_EQ(restes.size(), d.fait());
    for (const QString &f : restes) {
        QFile fichier(disque.chemin(QStringLiteral("Phrases/") + f));
        ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
        EXPECT_TRUE(fichierwav::decode(fichier.readAll())) << f.toStdString();
    }
}

// A word said alone that sounds like another of the homophones taught in
// primary school is pointed out: the teacher adds context or goes on.
TEST(CreationDictee, AWordThatSoundsLikeAnotherAsksForContext)
{
    for (const Messages::Bouton reponse : {Messages::Oui, Messages::Non}) {
        Banc b;
        b.messages.reponses = {reponse};
        // Only Oui goes on with the list, and then all three lines are said. Non refuses it, so
        // nothing is said. The warning names "son" first.
        EXPECT_EQ(b.cree(QStringLiteral("son\nils sont partis\nchat"), b.options(QStringLiteral("Sons"))),
                  reponse == Messages::Oui);
        ASSERT_FALSE(b.messages.recus.isEmpty());
        EXPECT_TRUE(b.messages.recus[0].texte.startsWith(QStringLiteral("« son » se dit comme « sont »")))
            << b.messages.recus[0].texte.toStdString();
        EXPECT_EQ(b.synthese.dits.size(), reponse == Messages::Oui ? 3 : 0);
    }
}
