#pragma once

#include "plateforme/plateforme.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QWidget;

namespace quill {

// The Qt side of the platform interfaces used by the real programs.

// The program's title, which message boxes without a caption take. It is
// kept here, not as the application's display name: Qt would append that
// name to the title of every window.
void fixeTitreProgramme(const QString &titre);
QString titreProgramme();

class MessagesQt : public Messages
{
public:
    // Message boxes are modal to `parent` and take the application's title
    // when no caption is given.
    explicit MessagesQt(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget *parent) { m_parent = parent; }
    Bouton demande(Icone icone, const QString &titre, const QString &texte, Boutons boutons) override;

private:
    QPointer<QWidget> m_parent;
};

class HorlogeQt : public Horloge
{
public:
    QDateTime maintenant() const override;
};

class HasardQt : public Hasard
{
public:
    int tire(int borne) override;
};

class LecteurSons;

// One media player per window; a new sound replaces the one under way. The
// player is made at the first sound, by the module quill_medias loaded then:
// the media libraries and the backend that probes every audio device are
// nothing the pupil should wait for at start-up, and a program run with its
// sounds off never needs them.
class SonsQt : public Sons
{
public:
    SonsQt();
    ~SonsQt() override;
    void joue(const QString &fichier) override;
    void arrete() override;
    // Loads the module and the sound ahead (Quillhear's next item).
    void prepare(const QString &fichier) override;

    // From then on, a sound that the player cannot decode or read is reported
    // through `messages`, once the call that played it has returned; so is,
    // once, a missing media module. A missing file is still skipped without
    // a word.
    void signaleIllisibles(Messages &messages) { m_messages = &messages; }

    // The QMediaPlayer, once a sound has been played by it; whether a sound
    // loaded ahead is ready to start at once (for the tests).
    const QObject *lecteur() const;
    bool pret(const QString &fichier) const;

private:
    // The player, made at the first call; nullptr without the module.
    LecteurSons *lecteurPret();
    void dit(const QString &texte);

    std::unique_ptr<LecteurSons> m_lecteur;
    Messages *m_messages = nullptr;
    bool m_sansModule = false;  // the missing module was told
    QObject m_contexte;         // messages told later die with the player
};

// The window ignores the pupil and its clock does not tick while it waits.
class AttenteQt : public Attente
{
public:
    void attend(int millisecondes) override;
};

class BureauQt : public Bureau
{
public:
    void ouvre(const QString &fichierOuAdresse) override;
    bool lance(const QString &programme, const QStringList &arguments) override;
};

}  // namespace quill
