#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// What the classroom programs ask of the platform. The engines and models
// take these by constructor; the programs pass the Qt implementations of
// quill_ui, the tests pass fakes (tests/support/fakes.h).
//
// Four things the logic takes from the process on purpose instead:
// - ResolveurNoms::instance() (base/resolveurnoms.h): the folder listings that
//   every lookup without regard to case shares; the file operations of
//   classe/operationsfichiers.h make it forget them;
// - the current folder, which is the exercise root: LitConfiguration sets it
//   (QDir::setCurrent) and resolves a relative folder against it, every run
//   sets it again (Partie), and the settings dialog's folder chooser opens on
//   it; tests that change it put it back;
// - the salt of the teacher password's hash (motdepasse::hache), drawn from
//   QRandomGenerator::system(): it must not be predictable, as a Hasard is;
// - the QThread::msleep(20) between the tries to delete a lock file that a
//   network share still holds (Verrou, classe/fichiers.h).
namespace quill {

// Modal message boxes.
class Messages
{
public:
    enum class Icone { Aucune, Information, Avertissement, Erreur, Question };
    enum Bouton { Ok = 0x1, Annuler = 0x2, Oui = 0x4, Non = 0x8 };
    Q_DECLARE_FLAGS(Boutons, Bouton)

    virtual ~Messages() = default;
    // Shows the text with the given buttons; returns the button chosen
    // (Annuler, or Non when there is no Annuler, if the box is closed).
    virtual Bouton demande(Icone icone, const QString &titre, const QString &texte, Boutons boutons) = 0;

    void affiche(Icone icone, const QString &titre, const QString &texte)
    {
        demande(icone, titre, texte, Ok);
    }
};

// The current date and time.
class Horloge
{
public:
    virtual ~Horloge() = default;
    virtual QDateTime maintenant() const = 0;
};

// Pseudo-random draws.
class Hasard
{
public:
    virtual ~Hasard() = default;
    // A whole number from 0 to borne - 1 (borne > 0).
    virtual int tire(int borne) = 0;
};

// Sound effects and recorded sounds, played in the background; a new sound
// replaces the one under way; a missing file is skipped silently.
class Sons
{
public:
    virtual ~Sons() = default;
    virtual void joue(const QString &fichier) = 0;
    // The same at another speed (0.75: three quarters), its pitch kept. By
    // default at its own speed.
    virtual void joueAVitesse(const QString &fichier, double vitesse) { joue(fichier); }
    virtual void arrete() = 0;
    // The sound that is likely to be played next, loaded ahead so that it
    // starts at once when joue() asks for it; nothing is heard. Only a hint:
    // a player that cannot load ahead ignores it.
    virtual void prepare(const QString &fichier) { (void)fichier; }
};

// Blocking waits: the window ignores the pupil and its clock does not tick.
class Attente
{
public:
    virtual ~Attente() = default;
    virtual void attend(int millisecondes) = 0;
};

// The desktop: open a file, folder or web address with what the desktop
// associates with it; start a program without waiting.
class Bureau
{
public:
    virtual ~Bureau() = default;
    virtual void ouvre(const QString &fichierOuAdresse) = 0;
    [[nodiscard]] virtual bool lance(const QString &programme, const QStringList &arguments = {}) = 0;
};

}  // namespace quill

Q_DECLARE_OPERATORS_FOR_FLAGS(quill::Messages::Boutons)
