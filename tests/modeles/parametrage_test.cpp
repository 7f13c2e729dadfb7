// The settings dialog's model: reading the file into the controls, writing
// them back, the folder and file choosers and the font.

#include "classe/motdepasse.h"
#include "modeles/parametrage.h"
#include "support/fakes.h"
#include "support/fauxenseignant.h"
#include "support/fixtures.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace quill;

namespace {

// Bench for the settings model: a temporary folder, the fakes, a session state and the Parametrage
// built on them. programme is a reference, so the Programme given must outlive the bench.
struct Dialogue {
    test::Dossier dossier;
    test::FakeMessages messages;
    test::FakeDialoguesFichiers fichiers;
    test::FakeDialoguePolice police;
    EtatSession etat;
    const Programme &programme;
    Parametrage parametrage;
    // The current folder is taken at construction and restored by the destructor, because
    // FolderChooser moves it with QDir::setCurrent.
    QString courantAvant = QDir::currentPath();

    explicit Dialogue(const Programme &p = Programme::quillthink())
        : programme(p), parametrage(etat, p, {messages, fichiers, police})
    {
        // Points the session's ini file into the temporary folder, under the file name the
        // programme gives.
        etat.FichierIni = dossier.chemin(p.fichierIni());
    }
    ~Dialogue() { QDir::setCurrent(courantAvant); }

    void ecrit(const QStringList &lignes) { dossier.ecritLignes(programme.fichierIni(), lignes); }
    QStringList lignes() const { return dossier.litLignes(programme.fichierIni()); }
};

}  // namespace

TEST(Parametrage, RoundTripKeepsTheFileByteForByte)
{
    // Each program's test file is loaded and saved back unchanged. The result must match byte for
    // byte, so the order, spelling and any other lines of the file survive a save that changes
    // nothing.
    for (const Programme *p : {&Programme::quillthink(), &Programme::quillhear()}) {
        SCOPED_TRACE(p->nom.toStdString());
        Dialogue d(*p);
        const QByteArray original = test::donneesDeTest(QStringLiteral("modeles/") + p->fichierIni());
        ASSERT_FALSE(original.isEmpty());
        d.dossier.ecrit(p->fichierIni(), original);
        ASSERT_TRUE(d.parametrage.ChargeParametres());
        // The test files hold a hashed password, and loading keeps it hashed in the control.
        EXPECT_TRUE(motdepasse::estHache(d.parametrage.controles.motDePasseEnseignant));
        EXPECT_EQ(d.parametrage.controles.reponsesNecessaires, QStringLiteral("3"));
        ASSERT_TRUE(d.parametrage.Sauve());
        EXPECT_EQ(d.dossier.lit(p->fichierIni()), original);
        EXPECT_TRUE(d.messages.recus.isEmpty());
    }
}

TEST(Parametrage, CheckBoxesAreCheckedOnlyForOui)
{
    Dialogue d;
    // Keys match without regard to case, as "respect majuscules" shows. Only "Oui", in any case,
    // checks a box: "O", an empty value, "Non" and "peut-être" leave it unchecked. For the
    // duplicated key, the later line counts. "Temps lecture =  5 " is trimmed to "5", and
    // "RÉPONSES" is not the same key as "Reponses".
    d.ecrit({QStringLiteral("Bruitage = O"), QStringLiteral("Actif ="), QStringLiteral("Impression = oUi"),
             QStringLiteral("respect majuscules = oui"), QStringLiteral("Ajout nouvel eleve = Non"),
             QStringLiteral("Respect espaces = Oui"), QStringLiteral("Respect espaces = peut-être"),
             QStringLiteral("Temps lecture =  5 "), QStringLiteral("RÉPONSES NECESSAIRES = 4")});
    const ParametresSaisis &c = d.parametrage.controles;
    // The file has no Enregistrement texte key, so loading must leave the value set here
    // untouched.
    d.parametrage.controles.enregistrementTexte = true;  // left as it was: no key in the file
    d.parametrage.controles.reponsesNecessaires = QStringLiteral("7");
    ASSERT_TRUE(d.parametrage.ChargeParametres());
    EXPECT_FALSE(c.bruitage);
    EXPECT_FALSE(c.motsDePasseEleves);
    EXPECT_TRUE(c.impression);
    EXPECT_TRUE(c.respectMajuscules);
    EXPECT_FALSE(c.ajoutNouvelEleve);
    EXPECT_FALSE(c.respectEspaces);  // the last line shows
    EXPECT_TRUE(c.enregistrementTexte);
    EXPECT_EQ(c.tempsLecture, QStringLiteral("5"));
    EXPECT_EQ(c.reponsesNecessaires, QStringLiteral("7"));  // an accented key is another key

    d.parametrage.controles.enregistrementTexte = false;
    // On save, every box is written as Oui or Non in that spelling. "oUi" comes back as
    // "Impression = Oui", and the absent Enregistrement texte key is added.
    ASSERT_TRUE(d.parametrage.Sauve());
    const QStringList l = d.lignes();
    EXPECT_TRUE(l.contains(QStringLiteral("Bruitage = Non")));
    EXPECT_TRUE(l.contains(QStringLiteral("Actif = Non")));
    EXPECT_TRUE(l.contains(QStringLiteral("Enregistrement texte = Non")));
    EXPECT_TRUE(l.contains(QStringLiteral("Impression = Oui")));
}

TEST(Parametrage, MissingFileKeepsTheControlsAndWritesNothing)
{
    Dialogue d;
    d.parametrage.controles.tempsLecture = QStringLiteral("4");
    // With no file, loading fails and keeps the controls as they were. Sauve and ChoisitPolice
    // then fail as well, without creating the file and without any message.
    EXPECT_FALSE(d.parametrage.ChargeParametres());
    EXPECT_EQ(d.parametrage.controles.tempsLecture, QStringLiteral("4"));
    EXPECT_FALSE(d.parametrage.Sauve());
    d.police.choix = Police{};
    EXPECT_FALSE(d.parametrage.ChoisitPolice());
    EXPECT_FALSE(d.dossier.existe(d.programme.fichierIni()));
    EXPECT_TRUE(d.messages.recus.isEmpty());
}

TEST(Parametrage, PasswordKeptWhenUntouchedAndHashedWhenTyped)
{
    Dialogue d;
    // A hash made beforehand, written as the stored value, must survive a load and save unchanged.
    const QString hache = motdepasse::hache(QStringLiteral("tableau"), QByteArray(16, 'x'), 1000);
    d.ecrit({QStringLiteral("Mot de passe = ") + hache});
    ASSERT_TRUE(d.parametrage.ChargeParametres());
    ASSERT_TRUE(d.parametrage.Sauve());
    EXPECT_EQ(d.lignes().at(1), QStringLiteral("Mot de passe = ") + hache);

    // An older clear value is stored as a hash at the next save.
    d.ecrit({QStringLiteral("Mot de passe = Craie")});
    ASSERT_TRUE(d.parametrage.ChargeParametres());
    ASSERT_TRUE(d.parametrage.Sauve());
    // mid(15) drops "Mot de passe = ", which is 15 characters, leaving only the stored value.
    QString stocke = d.lignes().at(1).mid(15);
    EXPECT_TRUE(motdepasse::estHache(stocke));
    // The stored Craie is matched by "craie", just as "Tableau Noir" is later matched by "tableau
    // noir": the password comparison ignores case.
    EXPECT_TRUE(motdepasse::correspond(QStringLiteral("craie"), stocke));

    d.parametrage.SaisitMotDePasse(QStringLiteral("Tableau Noir"));
    ASSERT_TRUE(d.parametrage.Sauve());
    stocke = d.lignes().at(1).mid(15);
    EXPECT_TRUE(motdepasse::correspond(QStringLiteral("tableau noir"), stocke));
    // The typed password appears nowhere in the file in clear, only as a hash.
    EXPECT_FALSE(d.lignes().join(u'\n').contains(QStringLiteral("Tableau Noir")));

    // A typed text that looks like a stored hash is a password like any other.
    d.parametrage.SaisitMotDePasse(hache + QStringLiteral("abc"));
    ASSERT_TRUE(d.parametrage.Sauve());
    stocke = d.lignes().at(1).mid(15);
    EXPECT_TRUE(motdepasse::correspond(hache + QStringLiteral("abc"), stocke));

    d.parametrage.SaisitMotDePasse(QString());
    ASSERT_TRUE(d.parametrage.Sauve());
    // An empty typed password is saved as an empty value after the key.
    EXPECT_EQ(d.lignes().at(1), QStringLiteral("Mot de passe = "));
}

TEST(Parametrage, FontChosenThenCancelledIsStillWritten)
{
    Dialogue d;
    d.ecrit({QStringLiteral("Bruitage = Oui"), QStringLiteral("[Police utilisée]"), QStringLiteral("Police = Arial")});
    d.etat.FontDialog1.nom = QStringLiteral("Arial");

    // A cancelled font dialog makes ChoisitPolice return false and leaves "Police = Arial" as the
    // last line.
    d.police.choix = std::nullopt;  // the font dialog cancelled: nothing
    EXPECT_FALSE(d.parametrage.ChoisitPolice());
    EXPECT_EQ(d.lignes().last(), QStringLiteral("Police = Arial"));

    Police p;
    p.nom = QStringLiteral("Comic Sans MS");
    p.taille = 18;
    p.gras = p.souligne = true;
    p.couleur = 255;
    d.police.choix = p;
    // The file is loaded first. The dialog opens on etat.FontDialog1, which is Arial, and the
    // chosen font is then stored in etat.
    ASSERT_TRUE(d.parametrage.ChargeParametres());
    EXPECT_TRUE(d.parametrage.ChoisitPolice());
    EXPECT_EQ(d.police.departs.last().nom, QStringLiteral("Arial"));
    EXPECT_EQ(d.etat.FontDialog1, p);
    // bAnnule writes nothing more: the font stays in the file.
    const QStringList attendu{QStringLiteral("[Police utilisée]"), QStringLiteral("Police = Comic Sans MS"),
                              QStringLiteral("Taille police = 18"), QStringLiteral("Style police = BoldUnderLine"),
                              QStringLiteral("Couleur police = 255")};
    EXPECT_EQ(d.lignes().mid(1), attendu);
    // bSauve keeps it as well.
    ASSERT_TRUE(d.parametrage.Sauve());
    // After Sauve, the font block is still the last five lines of the file.
    EXPECT_EQ(d.lignes().mid(d.lignes().size() - 5), attendu);
}

TEST(Parametrage, FontUnchangedWritesNothing)
{
    // "OK" in the font dialog without a change leaves the file as it is,
    // its own spelling and order included; the dialog opens on the
    // configured font.
    Dialogue d;
    const QStringList lignes{QStringLiteral("Bruitage = Oui"), QStringLiteral("[Police utilisée]"),
                             QStringLiteral("Police = Times New Roman"), QStringLiteral("Couleur police = 0"),
                             QStringLiteral("Taille police = 14")};
    d.ecrit(lignes);
    d.etat.FontDialog1.taille = 14;
    const QByteArray avant = d.dossier.lit(d.programme.fichierIni());
    // The dialog returns exactly the font it opened on. Nothing differs, so ChoisitPolice returns
    // false and the bytes stay as they were, Couleur still before Taille.
    d.police.choix = d.etat.FontDialog1;
    EXPECT_FALSE(d.parametrage.ChoisitPolice());
    EXPECT_EQ(d.police.departs.last(), d.etat.FontDialog1);
    EXPECT_EQ(d.dossier.lit(d.programme.fichierIni()), avant);
    EXPECT_TRUE(d.messages.recus.isEmpty());
}

TEST(Parametrage, FolderChooser)
{
    Dialogue d;
    const QString courant = d.dossier.creeDossier(QStringLiteral("courant"));
    QDir::setCurrent(courant);
    d.dossier.creeDossier(QStringLiteral("courant/Exos"));
    d.parametrage.controles.repertoireExercices = QStringLiteral("avant");

    // Cancelled: unchanged; the chooser opens on the current folder.
    EXPECT_FALSE(d.parametrage.ChoisitRepertoireExercices());
    EXPECT_EQ(d.parametrage.controles.repertoireExercices, QStringLiteral("avant"));
    EXPECT_EQ(QDir(d.fichiers.departs.value(0)).canonicalPath(), QDir(courant).canonicalPath());

    // An existing folder, found whatever its case, without a final separator.
    d.fichiers.dossier = QStringLiteral("exos/");
    EXPECT_TRUE(d.parametrage.ChoisitRepertoireExercices());
    EXPECT_EQ(QDir(d.parametrage.controles.repertoireExercices).canonicalPath(),
              QDir(d.dossier.chemin(QStringLiteral("courant/Exos"))).canonicalPath());
    EXPECT_FALSE(d.parametrage.controles.repertoireExercices.endsWith(u'/'));
    EXPECT_TRUE(d.messages.recus.isEmpty());

    // A new folder: created after "Oui", not after "Non".
    d.fichiers.dossier = d.dossier.chemin(QStringLiteral("Nouveaux/Bilans"));
    // For a folder that does not exist, a Oui/Non question is asked. After Non the call fails,
    // nothing is created, and the question names the path with native separators.
    d.messages.reponses = {Messages::Non};
    EXPECT_FALSE(d.parametrage.ChoisitRepertoireBilans());
    EXPECT_FALSE(d.dossier.existe(QStringLiteral("Nouveaux")));
    ASSERT_EQ(d.messages.recus.size(), 1);
    EXPECT_EQ(d.messages.recus.at(0).texte,
              QStringLiteral("Le dossier ") + QDir::toNativeSeparators(d.dossier.chemin(QStringLiteral("Nouveaux/Bilans")))
                  + QStringLiteral(" n'existe pas.\nVoulez-vous le créer ?"));
    // The second call creates the whole chain Nouveaux/Bilans and stores the path with native
    // separators.
    EXPECT_TRUE(d.parametrage.ChoisitRepertoireBilans());
    EXPECT_TRUE(d.dossier.existe(QStringLiteral("Nouveaux/Bilans")));
    EXPECT_EQ(d.parametrage.controles.repertoireBilans,
              QDir::toNativeSeparators(d.dossier.chemin(QStringLiteral("Nouveaux/Bilans"))));
}

TEST(Parametrage, QuillhearKeysAndRecorderProgram)
{
    Dialogue d(Programme::quillhear());
    // These are Quillhear's key names. "Respect espaces = Oui" in its file still reads as false
    // for Quillhear.
    d.ecrit({QStringLiteral("Repertoire = /a"), QStringLiteral("Bilan = /b"), QStringLiteral("Repertoire Textes = /x"),
             QStringLiteral("Enregistrement Son = oui"), QStringLiteral("CheminLogSon = /usr/bin/enregistreur"),
             QStringLiteral("Respect espaces = Oui")});
    ASSERT_TRUE(d.parametrage.ChargeParametres());
    const ParametresSaisis &c = d.parametrage.controles;
    EXPECT_EQ(c.repertoireExercices, QStringLiteral("/a"));
    EXPECT_EQ(c.repertoireBilans, QStringLiteral("/b"));
    EXPECT_TRUE(c.enregistrementSon);
    EXPECT_EQ(c.cheminLogSon, QStringLiteral("/usr/bin/enregistreur"));
    EXPECT_FALSE(c.respectEspaces);

    // A cancelled file chooser keeps the old path. The filters passed to the chooser are those of
    // filtresLogSon().
    EXPECT_FALSE(d.parametrage.ChoisitLogSon());
    EXPECT_EQ(c.cheminLogSon, QStringLiteral("/usr/bin/enregistreur"));
    EXPECT_EQ(d.fichiers.filtres.value(0), Parametrage::filtresLogSon());
    d.fichiers.fichier = QStringLiteral("/opt/son/magneto");
    EXPECT_TRUE(d.parametrage.ChoisitLogSon());
    // The chosen program path is stored with native separators.
    EXPECT_EQ(c.cheminLogSon, QDir::toNativeSeparators(QStringLiteral("/opt/son/magneto")));
}

TEST(Parametrage, EveryKeyWrittenIsReadBackByBothReaders)
{
    // Every setting the other way from its start value: a key that the writer
    // writes and a reader misses, or reads into another field, shows.
    for (const Programme *p : {&Programme::quillthink(), &Programme::quillcopy(), &Programme::quillhear()}) {
        SCOPED_TRACE(p->nom.toStdString());
        // Decides which fields this program's round trip sets and expects: the sound keys for
        // Quillhear, Respect espaces for the others.
        const bool quillhear = p->cles == JeuDeCles::Quillhear;
        Dialogue d(*p);
        const QString exos = d.dossier.creeDossier(QStringLiteral("Exos"));  // with its separator
        const QString bilans = d.dossier.creeDossier(QStringLiteral("Bilans"));
        ParametresSaisis s;
        s.motDePasseEnseignant = motdepasse::hache(QStringLiteral("tableau"), QByteArray(16, 'x'), 1000);
        s.motsDePasseEleves = s.bruitage = s.ajoutNouvelEleve = s.impression = false;
        s.reponsesNecessaires = QStringLiteral("4");
        s.tempsLecture = QStringLiteral("7");
        s.repertoireExercices = exos;
        s.repertoireBilans = bilans;
        s.enregistrementTexte = s.respectMajuscules = true;
        if (quillhear) {
            s.cheminLogSon = QStringLiteral("/usr/bin/enregistreur");
            s.enregistrementSon = true;
        } else {
            s.respectEspaces = true;
        }
        // An empty ini file is written before EnregistreParametres fills it from s.
        d.ecrit({});
        ASSERT_TRUE(EnregistreParametres(d.etat.FichierIni, s, *p, d.messages));

        ASSERT_TRUE(d.parametrage.ChargeParametres());
        // The model's reader must give back s field for field, so a key that is written but not
        // read, or read into another field, fails here.
        EXPECT_EQ(d.parametrage.controles, s);

        EtatSession &e = d.etat;
        // The session reader converts the same file: "4" becomes 4 and "7" becomes 7, and the
        // folders come back as written.
        ASSERT_TRUE(LitConfiguration(e, *p, d.dossier.chemin(), d.messages));
        EXPECT_EQ(e.MotDePasseEnseignant, s.motDePasseEnseignant);
        EXPECT_FALSE(e.MotsDePasseEleves || e.Bruitage || e.AjoutNouvelEleve || e.ImpressionBilan);
        EXPECT_EQ(e.ReponsesNecessaires, 4);
        EXPECT_EQ(e.TempsLecture, 7);
        EXPECT_EQ(e.RepertoireExercices, exos);
        EXPECT_EQ(e.RepertoireBilans, bilans);
        EXPECT_EQ(e.EnregistrementTexte, !quillhear);  // Quillhear writes it and does not use it
        EXPECT_TRUE(e.RespectMajuscules);
        // s sets RespectEspaces only for the other programs, and Quillhear reads it as false in
        // any case.
        EXPECT_EQ(e.RespectEspaces, !quillhear);
        EXPECT_EQ(e.CheminLogSon, s.cheminLogSon);
        EXPECT_EQ(e.EnregistrementSon, quillhear);
        EXPECT_TRUE(d.messages.recus.isEmpty());
    }
}

TEST(Parametrage, AKeyInTheFieldReplacesTheStoredPasswordOnce)
{
    Dialogue d;
    d.ecrit({QStringLiteral("Mot de passe = Craie")});
    ASSERT_TRUE(d.parametrage.ChargeParametres());
    // With a password stored, the first key clears the field and returns true, so the typed text
    // replaces the hash instead of being appended to it.
    EXPECT_TRUE(d.parametrage.CommenceSaisieMotDePasse());
    EXPECT_TRUE(d.parametrage.controles.motDePasseEnseignant.isEmpty());
    EXPECT_TRUE(d.parametrage.motDePasseSaisi());
    d.parametrage.SaisitMotDePasse(QStringLiteral("T"));
    EXPECT_FALSE(d.parametrage.CommenceSaisieMotDePasse());  // the next keys add to it
    EXPECT_EQ(d.parametrage.controles.motDePasseEnseignant, QStringLiteral("T"));

    // No stored password: nothing to replace.
    d.ecrit({QStringLiteral("Mot de passe =")});
    ASSERT_TRUE(d.parametrage.ChargeParametres());
    EXPECT_FALSE(d.parametrage.motDePasseSaisi());
    EXPECT_FALSE(d.parametrage.CommenceSaisieMotDePasse());
}

// The box "le même mot de passe pour les trois logiciels": checked, the
// dialog shows and writes the shared password; unchecked again, the shared
// file says so and each program's own password serves again. A classroom
// without the shared file gets none until the box is checked.
TEST(Parametrage, SharedTeacherPassword)
{
    Dialogue d;
    const QString propre = motdepasse::hache(QStringLiteral("propre"));
    d.ecrit({QStringLiteral("Mot de passe = ") + propre});
    ASSERT_TRUE(d.parametrage.ChargeParametres());
    EXPECT_FALSE(d.parametrage.controles.memeMotDePasse);
    ASSERT_TRUE(d.parametrage.Sauve());
    // With the box unchecked, saving writes no shared file quill-enseignant.ini.
    EXPECT_FALSE(d.dossier.existe(QStringLiteral("quill-enseignant.ini")));

    // Checked in Quillthink: Quillcopy's dialog then shows it checked, with the password.
    d.parametrage.controles.memeMotDePasse = true;
    // With the box checked, saving here writes the shared file in the same folder, where
    // Quillcopy's dialog finds it.
    ASSERT_TRUE(d.parametrage.Sauve());
    Dialogue copie(Programme::quillcopy());
    copie.etat.FichierIni = d.dossier.chemin(QStringLiteral("quillcopy.ini"));
    // Quillcopy's own file has an empty password, so both the checked box and the hash can only
    // come from the shared file.
    d.dossier.ecritLignes(QStringLiteral("quillcopy.ini"), {QStringLiteral("Mot de passe = ")});
    ASSERT_TRUE(copie.parametrage.ChargeParametres());
    EXPECT_TRUE(copie.parametrage.controles.memeMotDePasse);
    EXPECT_TRUE(motdepasse::correspond(QStringLiteral("propre"), copie.parametrage.controles.motDePasseEnseignant));

    // A new password typed in Quillcopy serves the three.
    copie.parametrage.SaisitMotDePasse(QStringLiteral("Nouveau"));
    // Saved from Quillcopy with the box checked, the new password also reaches Quillthink's
    // session read, matched in lower case.
    ASSERT_TRUE(copie.parametrage.Sauve());
    EtatSession etat;
    etat.FichierIni = d.etat.FichierIni;
    test::FakeMessages lecture;  // the folders of this bare file are missing: said there
    ASSERT_TRUE(LitConfiguration(etat, Programme::quillthink(), d.dossier.chemin(), lecture));
    EXPECT_TRUE(motdepasse::correspond(QStringLiteral("nouveau"), etat.MotDePasseEnseignant));

    // Unchecked: Quillthink's own password again.
    copie.parametrage.controles.memeMotDePasse = false;
    // Saved unchecked, the shared file no longer supplies the password, and Quillthink reads its
    // own "propre" again.
    ASSERT_TRUE(copie.parametrage.Sauve());
    ASSERT_TRUE(LitConfiguration(etat, Programme::quillthink(), d.dossier.chemin(), lecture));
    EXPECT_TRUE(motdepasse::correspond(QStringLiteral("propre"), etat.MotDePasseEnseignant));
    EXPECT_TRUE(d.messages.recus.isEmpty());
    EXPECT_TRUE(copie.messages.recus.isEmpty());
}
