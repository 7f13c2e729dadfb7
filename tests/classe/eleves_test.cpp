/*
 * Tests the pupil side of a class folder: checking a typed password against the one kept in a
 * pupil's _Pwd.txt file, with the teacher's password as a second key; reading that file; the
 * IdentifieEleve prompts; the checks on a new first name; and registration, which creates the
 * pupil's files. Each test builds its own temporary folder with test::Dossier. FakeSaisie gives
 * its reponses in turn and collects the prompt titles in titres, while FakeMessages collects every
 * notice shown. Most tests are tables of rows with the expected result beside each input, so a new
 * rule becomes one more row.
 */
#include "classe/eleves.h"

#include "base/resolveurnoms.h"
#include "classe/fichierseleve.h"
#include "classe/motdepasse.h"
#include "classe/reussites.h"
#include "support/fakes.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <deque>

using namespace quill;
using namespace quill::eleves;

namespace {

using test::FakeSaisie;

// A fast hash for the tests: the real iteration count is slow in Debug.
QString hacheRapide(const QString &motDePasse) { return motdepasse::hache(motDePasse, QByteArray(16, 'x'), 10); }

}  // namespace

TEST(VerifieMotDePasse, NormalFormsAndTeacherMaster)
{
    // Hashed once with the fast hash, so rows can give the teacher's password either in clear or
    // hashed. The rows show that blanks at both ends are ignored and only A to Z change case, so
    // "chat" opens "Chat " but "élan" does not open "Élan".
    const QString hache = hacheRapide(QStringLiteral("Maitre"));
    // saisie is what the pupil types, stocke the line read from the pupil's file, enseignant the
    // teacher's password as the session holds it, empty for none, and accepte the expected answer.
    struct Cas {
        const char16_t *saisie;
        const char16_t *stocke;
        QString enseignant;
        bool accepte;
    } const cas[] = {
        {u"Chat ", u"Chat ", {}, true},
        {u"chat", u"Chat ", {}, true},           // small letters
        {u"CHAT", u"Chat ", {}, true},           // capitals
        {u" chat", u"Chat ", {}, true},          // leading space
        {u"\tchat\r", u"Chat ", {}, true},       // any blank at the ends
        {u"chât", u"Chat ", {}, false},          // an accent differs
        {u"chien", u"Chat ", {}, false},
        {u"élan", u"Élan", {}, false},           // only A to Z change case
        {u"Élan", u"élan", {}, false},
        {u"Élan", u"Élan", {}, true},
        {u"ch at", u"chat", {}, false},          // inner blanks count
        {u"maitre", u"Chat", QStringLiteral("Maitre"), true},   // legacy clear teacher password
        {u"MAITRE ", u"Chat", QStringLiteral("Maitre"), true},
        {u"maitre", u"Chat", hache, true},                       // hashed teacher password
        {u" MAItre", u"Chat", hache, true},
        {u"maitr", u"Chat", hache, false},
        {u"maitre", u"Chat", {}, false},                         // no teacher password: no master
        {u"", u"Chat", QStringLiteral("Maitre"), false},         // cancelled prompt
        {u"", u"Chat", {}, false},
        {u"", u"   ", {}, true},                                  // blanks only: same normal form as nothing
        {u"", u"Chat", QStringLiteral("  "), true},              // a teacher password of blanks only
        {u"", u"Chat", hacheRapide(QStringLiteral("  ")), true},
    };
    // The last rows show that a stored password or teacher password made only of blanks trims to
    // the same empty form as an empty entry, so an empty entry opens it, hashed or not.
    for (const Cas &c : cas) {
        const QString saisie = QString::fromUtf16(c.saisie);
        const QString stocke = QString::fromUtf16(c.stocke);
        // The message after the assertion names all three inputs, so a failing row can be found in
        // the table.
        EXPECT_EQ(VerifieMotDePasse(saisie, stocke, c.enseignant), c.accepte)
            << saisie.toStdString() << " / " << stocke.toStdString() << " / " << c.enseignant.toStdString();
    }
}

TEST(VerifieMotDePasse, PasswordWithCharactersOutsideTheCodePageStillOpens)
{
    // The file keeps "?" for a character Windows-1252 cannot hold: the pupil
    // who types the same password again must get in.
    test::Dossier d;
    const QString fichier = d.chemin(QStringLiteral("Lea_Pwd.txt"));
    // ł has no Windows-1252 byte, so the stored line reads back as "ko?o", yet retyping "koło" is
    // accepted against it. œ does have such a byte and "œuf" matches itself.
    ASSERT_TRUE(EnregistreMotDePasse(fichier, QStringLiteral("koło")));
    const QString stocke = *MotDePasseStocke(fichier);
    EXPECT_EQ(stocke, QStringLiteral("ko?o"));
    EXPECT_TRUE(VerifieMotDePasse(QStringLiteral("koło"), stocke, {}));
    EXPECT_TRUE(VerifieMotDePasse(QStringLiteral("œuf"), QStringLiteral("œuf"), {}));
}

TEST(MotDePasseStocke, LastLineOfTheFile)
{
    test::Dossier d;
    struct Cas {
        QByteArray contenu;
        QString attendu;
    } const cas[] = {
        {"", {}},
        {"secret", QStringLiteral("secret")},
        {"secret\r\n", QStringLiteral("secret")},
        {"ancien\r\nnouveau\r\n", QStringLiteral("nouveau")},
        {"secret\r\n\r\n", {}},                 // a teacher's edit left an empty last line
        {"secret\n", QStringLiteral("secret")},
        {"  \r\n", QStringLiteral("  ")},
        {"\xE9t\xE9 \r\n", QStringLiteral("été ")},  // Windows-1252, trailing blank kept
    };
    // Each row overwrites the same file. The password is its last line with CR and LF removed:
    // "ancien\r\nnouveau\r\n" gives "nouveau", a trailing empty line gives an empty password, and
    // blanks inside the line are kept.
    for (const Cas &c : cas) {
        const QString f = d.ecrit(QStringLiteral("Lea_Pwd.txt"), c.contenu);
        EXPECT_EQ(MotDePasseStocke(f), c.attendu) << c.contenu.toStdString();
    }
    // A missing file gives an engaged but empty QString, the same as an empty file, not an empty
    // optional.
    EXPECT_EQ(MotDePasseStocke(d.chemin(QStringLiteral("Personne_Pwd.txt"))), QString());
}

TEST(MotDePasseStocke, FoundWithoutRegardToCase)
{
    test::Dossier d;
    d.ecrit(QStringLiteral("CM1/LEA_pwd.TXT"), "secret\r\n");
    // The file is written as CM1/LEA_pwd.TXT but asked for under cm1/ as Lea. The returned path
    // carries the case found on disk, so reading it works.
    const QString f = FichierMotDePasse(d.chemin(QStringLiteral("cm1/")), QStringLiteral("Lea"));
    EXPECT_EQ(QFileInfo(f).fileName(), QStringLiteral("LEA_pwd.TXT"));
    EXPECT_EQ(MotDePasseStocke(f), QStringLiteral("secret"));
    // A missing file keeps the name as given.
    EXPECT_EQ(FichierMotDePasse(d.chemin(), QStringLiteral("Tom")), d.chemin(QStringLiteral("Tom_Pwd.txt")));
}

TEST(MotDePasseStocke, UnreadableFileIsNotAnEmptyPassword)
{
    test::Dossier d;
    QString f = d.ecrit(QStringLiteral("Lea_Pwd.txt"), "secret\r\n");
    // With no permission bits, an ordinary user cannot open the file.
    QFile::setPermissions(f, QFileDevice::Permissions());
    if (QFile(f).open(QIODevice::ReadOnly)) {
        // Root reads any file whatever its rights: a file that opens but
        // cannot be read stands in for it (reading a process's memory at
        // offset 0 fails).
        QFile::remove(f);
        ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), f));
    }
    // No value here tells "could not read" apart from the empty string that means "no password
    // yet".
    EXPECT_FALSE(MotDePasseStocke(f).has_value());

    EtatSession etat;
    etat.RepertoireGroupe = d.chemin();
    etat.Utilisateur = QStringLiteral("Lea");
    FakeSaisie saisie;
    saisie.reponses = {QStringLiteral("nouveau")};
    test::FakeMessages messages;
    // Identification must stop with Erreur and one notice, with no prompt at all. Treating the
    // file as empty would instead ask for a new password and write it over the stored one, as the
    // empty-last-line row of the Branches test shows.
    EXPECT_EQ(IdentifieEleve(etat, saisie, messages), Identification::Erreur);
    EXPECT_TRUE(saisie.titres.isEmpty());  // no choice over an unreadable file
    ASSERT_EQ(messages.recus.size(), 1);
    EXPECT_TRUE(messages.recus.at(0).texte.startsWith(QStringLiteral("Impossible de lire le fichier")));
    QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST(IdentifieEleve, Branches)
{
    struct Cas {
        const char *nom;
        std::optional<QByteArray> fichier;  // nullopt: no password file
        QStringList reponses;
        QString enseignant;
        Identification attendu;
        // In the rows where the file holds a password, the prompt is kTitreSaisie. An empty file,
        // a file whose last line is empty and a missing file all lead to kTitreChoix instead.
        QStringList titres;
        // These are the expected bytes of the file after the call, or nullopt when it must not
        // exist. A chosen password is written as typed, blanks around it kept, with CRLF, while
        // typing an existing one leaves the file untouched.
        std::optional<QByteArray> fichierApres;
    } const cas[] = {
        {"right password", QByteArray("Chat\r\n"), {QStringLiteral("chat")}, {}, Identification::Reussie,
         {kTitreSaisie}, QByteArray("Chat\r\n")},
        {"wrong password", QByteArray("Chat\r\n"), {QStringLiteral("chien")}, {}, Identification::Refusee,
         {kTitreSaisie}, QByteArray("Chat\r\n")},
        {"cancelled prompt", QByteArray("Chat\r\n"), {}, {}, Identification::Annulee, {kTitreSaisie},
         QByteArray("Chat\r\n")},
        {"teacher password opens", QByteArray("Chat\r\n"), {QStringLiteral("MAITRE")}, QStringLiteral("maitre"),
         Identification::Reussie, {kTitreSaisie}, QByteArray("Chat\r\n")},
        {"teacher hash opens", QByteArray("Chat\r\n"), {QStringLiteral("maitre")}, hacheRapide(QStringLiteral("Maitre")),
         Identification::Reussie, {kTitreSaisie}, QByteArray("Chat\r\n")},
        {"first password chosen", QByteArray(), {QStringLiteral(" Mon Chat ")}, {}, Identification::Reussie,
         {kTitreChoix}, QByteArray(" Mon Chat \r\n")},
        {"choice cancelled", QByteArray(), {}, {}, Identification::ChoixAnnule, {kTitreChoix}, QByteArray()},
        {"empty last line: choose again", QByteArray("Chat\r\n\r\n"), {QStringLiteral("Souris")}, {},
         Identification::Reussie, {kTitreChoix}, QByteArray("Souris\r\n")},
        {"no password file: choose", std::nullopt, {QStringLiteral("Souris")}, {}, Identification::Reussie,
         {kTitreChoix}, QByteArray("Souris\r\n")},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        test::Dossier d;
        const QString groupe = d.creeDossier(QStringLiteral("CM1"));
        if (c.fichier)
            d.ecrit(QStringLiteral("CM1/Lea_Pwd.txt"), *c.fichier);
        EtatSession etat;
        etat.RepertoireGroupe = groupe;
        etat.Utilisateur = QStringLiteral("Lea");
        // A different pupil is already identified, and every row still expects a prompt, so an
        // earlier identification never lets Lea in unasked.
        etat.UtilisateurIdentifie = QStringLiteral("Tom");
        etat.MotDePasseEnseignant = c.enseignant;
        FakeSaisie saisie;
        // Rows with no answer end as Annulee or ChoixAnnule. An unanswered prompt counts as
        // cancelled, and after a cancelled choice the empty file stays empty.
        saisie.reponses.assign(c.reponses.begin(), c.reponses.end());
        test::FakeMessages messages;
        EXPECT_EQ(IdentifieEleve(etat, saisie, messages), c.attendu);
        EXPECT_EQ(saisie.titres, c.titres);
        // No row shows a notice: refusal and cancellation are reported through the return value
        // alone.
        EXPECT_TRUE(messages.recus.isEmpty());
        if (c.fichierApres)
            EXPECT_EQ(d.lit(QStringLiteral("CM1/Lea_Pwd.txt")), *c.fichierApres);
        else
            EXPECT_FALSE(d.existe(QStringLiteral("CM1/Lea_Pwd.txt")));
    }
}

TEST(IdentifieEleve, ChosenPasswordIsAskedNextTime)
{
    test::Dossier d;
    d.ecrit(QStringLiteral("Lea_Pwd.txt"), "");  // registered a moment ago
    EtatSession etat;
    etat.RepertoireGroupe = d.chemin();
    etat.Utilisateur = QStringLiteral("Lea");
    FakeSaisie saisie;
    test::FakeMessages messages;
    // The first call finds the empty file and asks to choose, storing "Soleil". The second reads
    // it back and asks to type, and "SOLEIL " matches after trimming and case folding. The third
    // types "Lune" and is refused.
    saisie.reponses = {QStringLiteral("Soleil"), QStringLiteral("SOLEIL "), QStringLiteral("Lune")};
    EXPECT_EQ(IdentifieEleve(etat, saisie, messages), Identification::Reussie);
    EXPECT_EQ(IdentifieEleve(etat, saisie, messages), Identification::Reussie);
    EXPECT_EQ(IdentifieEleve(etat, saisie, messages), Identification::Refusee);
    EXPECT_EQ(saisie.titres, (QStringList{kTitreChoix, kTitreSaisie, kTitreSaisie}));
}

TEST(IdentifieEleve, UnwritablePasswordFileIsSaidAndThePupilGoesOnAndIsAskedAgain)
{
    test::Dossier d;
    // A folder in the place of the file: it cannot be written, whatever the rights.
    d.creeDossier(QStringLiteral("CM1/Lea_Pwd.txt"));
    EtatSession etat;
    etat.RepertoireGroupe = d.chemin(QStringLiteral("CM1/"));
    etat.Utilisateur = QStringLiteral("Lea");
    FakeSaisie saisie;
    test::FakeMessages messages;
    saisie.reponses = {QStringLiteral("Soleil"), QStringLiteral("Soleil")};
    // Writing fails, yet both calls return Reussie, so the pupil gets in with the chosen password.
    // Each call shows one notice naming the file, and since nothing was stored, the second call
    // asks to choose again.
    EXPECT_EQ(IdentifieEleve(etat, saisie, messages), Identification::Reussie);
    EXPECT_EQ(IdentifieEleve(etat, saisie, messages), Identification::Reussie);
    EXPECT_EQ(saisie.titres, (QStringList{kTitreChoix, kTitreChoix}));
    ASSERT_EQ(messages.recus.size(), 2);
    EXPECT_TRUE(messages.recus.first().texte.startsWith(
        QStringLiteral("Ton mot de passe n'a pas pu être enregistré dans le fichier ") + d.chemin(QStringLiteral("CM1/Lea_Pwd.txt"))));
}

TEST(ControleSaisieMotDePasse, EmptyFieldKeepsThePromptOpen)
{
    // Only a truly empty field gets the notice. A single blank passes, because a password of
    // blanks alone is a valid entry.
    EXPECT_EQ(ControleSaisieMotDePasse(QString()), QStringLiteral("Saisis ton mot de passe."));
    EXPECT_EQ(ControleSaisieMotDePasse(QStringLiteral(" ")), QString());
    EXPECT_EQ(ControleSaisieMotDePasse(QStringLiteral("chat")), QString());
}

TEST(ValideNouvelEleve, NamesAndNotices)
{
    const QStringList liste = {QStringLiteral("Visiteur"), QStringLiteral("Léa"), QStringLiteral("Tom")};
    // Quillthink and Quillcopy fold only A to Z, so "tom" clashes with "Tom" but "LÉA" does not
    // clash with "Léa". Quillhear compares exactly. "nouveau" clashes even though it is not in the
    // list.
    const Programme &qtk = Programme::quillthink();
    const Programme &qhr = Programme::quillhear();
    struct Cas {
        const char16_t *nom;
        const Programme &programme;
        // This is the notice the dialog should show, and it is empty when the name is accepted.
        QString notice;
    } const cas[] = {
        {u"", qtk, kSaisisPrenom},
        {u"   ", qtk, kSaisisPrenom},
        {u"Zoé", qtk, {}},
        {u"Jean Paul", qtk, {}},                 // spaces are kept
        {u" Jean ", qtk, {}},
        {u"Marie-Ève", qtk, {}},
        {u"tom", qtk, kPrenomExistant},          // A-Z capitals
        {u"TOM", qtk, kPrenomExistant},
        {u"visiteur", qtk, kPrenomExistant},
        {u"LÉA", qtk, {}},                  // É and é stay different
        {u"LéA", qtk, kPrenomExistant},
        {u"nouveau", qtk, kPrenomExistant},      // a special entry, listed or not
        {u"Tom", Programme::quillcopy(), kPrenomExistant},
        {u"tom", Programme::quillcopy(), kPrenomExistant},
        {u"tom", qhr, {}},                       // Quillhear compares exactly
        {u"visiteur", qhr, {}},
        {u"Tom", qhr, kPrenomExistant},
        {u"Visiteur", qhr, kPrenomExistant},
        {u"Nouveau", qhr, kPrenomExistant},
        {u"Tom/", qtk, kPrenomCaractereInterdit},  // the duplicate test comes first, then the file name
        {u"Tom\u00A0", qtk, {}},
    };
    // The last row's trailing no-break space is accepted: U+00A0 counts neither as an invisible
    // character nor as a blank that would turn the name into "Tom".
    for (const Cas &c : cas) {
        const QString nom = QString::fromUtf16(c.nom);
        EXPECT_EQ(ValideNouvelEleve(nom, liste, c.programme), c.notice)
            << nom.toStdString() << " in " << c.programme.nom.toStdString();
    }
}

TEST(ValideNouvelEleve, DialogsShowTheNotice)
{
    test::FakeMessages messages;
    const QStringList liste = {kVisiteur, QStringLiteral("Tom")};
    // These wrappers show the notice through messages only when the check fails. So the three
    // failures record exactly three texts, in call order, and the two accepted calls add nothing.
    EXPECT_FALSE(AccepteNouvelEleve(QStringLiteral("TOM"), liste, Programme::quillthink(), messages));
    EXPECT_FALSE(AccepteNouvelEleve(QStringLiteral("A:B"), liste, Programme::quillthink(), messages));
    EXPECT_TRUE(AccepteNouvelEleve(QStringLiteral("Lou"), liste, Programme::quillthink(), messages));
    EXPECT_FALSE(AccepteSaisieMotDePasse(QString(), messages));
    EXPECT_TRUE(AccepteSaisieMotDePasse(QStringLiteral("x"), messages));
    EXPECT_EQ(messages.textes(), (QStringList{kPrenomExistant, kPrenomCaractereInterdit, kSaisisMotDePasse}));
}

TEST(ValideNouvelEleve, RefusedFileNames)
{
    // A lone "." or ".." is refused, but "..." and names that start or end with one dot pass. C0
    // and C1 controls, direction marks and overrides, zero-width characters, the soft hyphen and
    // tag characters are refused as invisible. An emoji passes.
    struct Cas {
        const char16_t *nom;
        QString notice;
    } const cas[] = {
        {u"a\\b", kPrenomCaractereInterdit}, {u"a/b", kPrenomCaractereInterdit},
        {u"C:", kPrenomCaractereInterdit},   {u"L*a", kPrenomCaractereInterdit},
        {u"L?a", kPrenomCaractereInterdit},  {u"L\"a", kPrenomCaractereInterdit},
        {u"<Lea>", kPrenomCaractereInterdit}, {u"L|a", kPrenomCaractereInterdit},
        {u"../Tom", kPrenomCaractereInterdit},
        {u"L\ta", kPrenomCaractereInvisible}, {u"Lea\n", kPrenomCaractereInvisible},
        {u"\rLea", kPrenomCaractereInvisible}, {u"L\u007Fa", kPrenomCaractereInvisible},
        {u"L\u0085a", kPrenomCaractereInvisible}, {u"\u0001", kPrenomCaractereInvisible},
        {u".", kPrenomPoints},               {u"..", kPrenomPoints},
        {u"...", {}},                        {u".Lea", {}},
        {u"Lea.", {}},                       {u"O'Neil", {}},
        {u"Anaïs & Lou", {}},          {u"Lea (2)", {}},
        // Invisible characters that make one name look like another.
        {u"Lea\u202E", kPrenomCaractereInvisible}, {u"\u202DTom", kPrenomCaractereInvisible},
        {u"L\u2066ea\u2069", kPrenomCaractereInvisible}, {u"Le\u200Ba", kPrenomCaractereInvisible},
        {u"Le\u200Da", kPrenomCaractereInvisible}, {u"Le\uFEFFa", kPrenomCaractereInvisible},
        {u"Le\u00ADa", kPrenomCaractereInvisible}, {u"Lea\u200F", kPrenomCaractereInvisible},
        {u"Lea\xDB40\xDC41", kPrenomCaractereInvisible},  // U+E0041, a tag character, beyond 16 bits
        {u"Chloé 🙂", {}},
    };
    for (const Cas &c : cas) {
        const QString nom = QString::fromUtf16(c.nom);
        // Each row is checked twice, once through ValideNouvelEleve with only the visitor listed
        // and once through ControleNomFichier alone, and both must give the same notice.
        EXPECT_EQ(ValideNouvelEleve(nom, {kVisiteur}, Programme::quillthink()), c.notice) << nom.toStdString();
        EXPECT_EQ(ControleNomFichier(nom), c.notice) << nom.toStdString();
    }
}

TEST(ValideNouvelEleve, LongestNameWhoseFilesFit)
{
    // 255 bytes a name, less the temporary suffix of a rewrite (7) and the
    // longest file of a pupil, "_QTK_Reussites.txt" (18).
    EXPECT_EQ(OctetsMaxPrenom(), 230);
    const QString ascii(230, u'a');
    EXPECT_EQ(ValideNouvelEleve(ascii, {kVisiteur}, Programme::quillthink()), QString());
    // 231 ASCII characters exceed the limit by one byte, here checked under Quillhear.
    EXPECT_EQ(ValideNouvelEleve(ascii + u'a', {kVisiteur}, Programme::quillhear()), kPrenomTropLong);
    // Counted in bytes: "é" takes two.
    EXPECT_EQ(ValideNouvelEleve(QString(115, u'é'), {kVisiteur}, Programme::quillthink()), QString());
    EXPECT_EQ(ValideNouvelEleve(QString(116, u'é'), {kVisiteur}, Programme::quillthink()), kPrenomTropLong);
    EXPECT_EQ(ValideNouvelEleve(QString(300, u'x'), {kVisiteur}, Programme::quillcopy()), kPrenomTropLong);

    // The longest accepted name is registered with all its files, in each
    // program, and its success table can be rewritten.
    test::Dossier d;
    for (const Programme *p : {&Programme::quillthink(), &Programme::quillcopy(), &Programme::quillhear()}) {
        // For each program, the longest name is registered and its success table rewritten, so the
        // longest file name plus the rewrite suffix is really written to disk.
        ASSERT_TRUE(InscritEleve(d.chemin(), ascii, *p)) << p->nom.toStdString();
        TableReussites t(*p);
        t.ChargeReussites({d.chemin(), ascii, p->abreviation});
        t.AjouteReussite(QStringLiteral("chat"));
        test::FakeMessages messages;
        EXPECT_TRUE(t.EnregistreReussites(messages));
    }
    // Every file that the programs made is named in the one list of a
    // pupil's files.
    const QStringList faits = QDir(d.chemin()).entryList(QDir::Files);
    // After the rewrite, a .old copy of the success table stays beside it. The loop then requires
    // NomsFichiersEleve to name that copy and every other file that the three programs left.
    EXPECT_TRUE(faits.contains(ascii + QStringLiteral("_QTK_Reussites.old")));
    for (const QString &f : faits)
        EXPECT_TRUE(NomsFichiersEleve(ascii).contains(f)) << f.toStdString();
}

TEST(Inscription, ReadOnlyFolderSaysSo)
{
    // The test is skipped, with the reason given, when the small disk cannot be mounted, and the
    // disk must be read-only for the test to mean anything.
    test::PetitDisque disque;
    if (!disque.monte())
        GTEST_SKIP() << disque.raison().toStdString();
    ASSERT_TRUE(disque.lectureSeule());
    EXPECT_FALSE(InscritEleve(disque.chemin(), QStringLiteral("Lea"), Programme::quillthink()));
    // A failed registration leaves no password file, so the pupil does not appear registered.
    EXPECT_FALSE(QFileInfo::exists(disque.chemin(QStringLiteral("Lea_Pwd.txt"))));
}

TEST(Inscription, RefusedWhenTheProgramCannotWrite)
{
    EtatSession etat;
    test::FakeMessages messages;
    etat.EcritureAutorisee = false;
    // The refusal shows "Accès refusé" once. Once writing is allowed the check passes silently, so
    // the count stays at one.
    EXPECT_FALSE(InscriptionAutorisee(etat, messages));
    EXPECT_EQ(messages.textes(), QStringList{QStringLiteral("Accès refusé")});
    etat.EcritureAutorisee = true;
    EXPECT_TRUE(InscriptionAutorisee(etat, messages));
    EXPECT_EQ(messages.recus.size(), 1);
}

TEST(Inscription, CreatesTheFourFilesEmpty)
{
    struct Cas {
        const Programme &programme;
        const char *abreviation;
    } const cas[] = {{Programme::quillthink(), "QTK"}, {Programme::quillcopy(), "QCY"}, {Programme::quillhear(), "QHR"}};
    for (const Cas &c : cas) {
        test::Dossier d;
        const QString groupe = d.creeDossier(QStringLiteral("CM1"));
        // A name with a space and an accent must reach the file names unchanged.
        const QString nom = QStringLiteral("Zoé Marie");
        EXPECT_TRUE(InscritEleve(groupe, nom, c.programme));
        const QString a = QString::fromLatin1(c.abreviation);
        const QStringList attendus = {nom + QStringLiteral("_Pwd.txt"), nom + u'_' + a + QStringLiteral("_Reussites.txt"),
                                      nom + u'_' + a + QStringLiteral("_Detail.txt"),
                                      nom + u'_' + a + QStringLiteral("_Exos.txt")};
        QStringList presents = QDir(groupe).entryList(QDir::Files);
        presents.sort();
        QStringList tries = attendus;
        tries.sort();
        EXPECT_EQ(presents, tries);
        for (const QString &f : attendus)
            EXPECT_EQ(QFileInfo(groupe + f).size(), 0) << f.toStdString();
        // The registered pupil has no password yet.
        EXPECT_EQ(MotDePasseStocke(FichierMotDePasse(groupe, nom)), QString());
    }
}

TEST(Inscription, KeepsFilesThatExistInAnyCase)
{
    test::Dossier d;
    d.ecrit(QStringLiteral("CM1/lea_qtk_detail.TXT"), "ligne\r\n");
    d.ecrit(QStringLiteral("CM1/Lea_QTK_Exos.txt"), "exo\r\n");
    const QString groupe = d.chemin(QStringLiteral("cm1/"));  // the group folder found without regard to case
    // ResolveurNoms is used through one shared instance, and oublie() is called on it before
    // registering so that earlier tests in the same process do not bear on this lookup.
    ResolveurNoms::instance().oublie();
    EXPECT_TRUE(InscritEleve(groupe, QStringLiteral("Lea"), Programme::quillthink()));
    // Files already present in another case are reused and keep their content, with no second file
    // in the usual case beside them. Only the missing files are created, in the usual case.
    EXPECT_EQ(d.lit(QStringLiteral("CM1/lea_qtk_detail.TXT")), "ligne\r\n");
    EXPECT_EQ(d.lit(QStringLiteral("CM1/Lea_QTK_Exos.txt")), "exo\r\n");
    EXPECT_TRUE(d.existe(QStringLiteral("CM1/Lea_Pwd.txt")));
    EXPECT_TRUE(d.existe(QStringLiteral("CM1/Lea_QTK_Reussites.txt")));
    EXPECT_FALSE(d.existe(QStringLiteral("CM1/Lea_QTK_Detail.txt")));
}

TEST(Inscription, ResultFilesCreatedWhereMissingOnly)
{
    test::Dossier d;
    d.ecrit(QStringLiteral("Lea_QCY_Reussites.txt"), "cle=1\r\n");
    // Only the three result files are created, and an existing one keeps its content. The password
    // file is not this function's concern.
    CreeFichiersResultats(d.chemin(), QStringLiteral("Lea"), Programme::quillcopy());
    EXPECT_EQ(d.lit(QStringLiteral("Lea_QCY_Reussites.txt")), "cle=1\r\n");
    EXPECT_TRUE(d.existe(QStringLiteral("Lea_QCY_Detail.txt")));
    EXPECT_TRUE(d.existe(QStringLiteral("Lea_QCY_Exos.txt")));
    EXPECT_FALSE(d.existe(QStringLiteral("Lea_Pwd.txt")));
}

TEST(Inscription, MissingGroupFolderCreatesNothing)
{
    test::Dossier d;
    // A missing group folder makes registration fail without creating the folder.
    EXPECT_FALSE(InscritEleve(d.chemin(QStringLiteral("Absent/")), QStringLiteral("Lea"), Programme::quillthink()));
    EXPECT_FALSE(d.existe(QStringLiteral("Absent")));
}
