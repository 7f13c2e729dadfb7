#pragma once

#include "plateforme/plateforme.h"

#include <QPointer>

class QAudioOutput;
class QMediaPlayer;
class QWidget;

namespace quill {

// The Qt side of the platform interfaces used by the real programs.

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

// One media player per window; a new sound replaces the one under way.
class SonsQt : public Sons
{
public:
    SonsQt();
    ~SonsQt() override;
    void joue(const QString &fichier) override;
    void arrete() override;

private:
    QMediaPlayer *m_lecteur = nullptr;
    QAudioOutput *m_sortie = nullptr;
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
