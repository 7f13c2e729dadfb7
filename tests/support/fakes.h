#pragma once

#include "classe/eleves.h"
#include "classe/session.h"
#include "plateforme/fenetres.h"
#include "plateforme/plateforme.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

namespace quill::test {

// Records every message; answers from a script of buttons, else the first
// button offered (OK, or Oui for a question).
class FakeMessages : public Messages
{
public:
    struct Message {
        Icone icone;
        QString titre;
        QString texte;
        Boutons boutons;
    };
    QList<Message> recus;
    std::deque<Bouton> reponses;

    Bouton demande(Icone icone, const QString &titre, const QString &texte, Boutons boutons) override;
    QStringList textes() const;
};

class FakeHorloge : public Horloge
{
public:
    QDateTime instant = QDateTime(QDate(2026, 3, 9), QTime(9, 30, 0));
    QDateTime maintenant() const override { return instant; }
    void avance(int secondes) { instant = instant.addSecs(secondes); }
};

// Draws from a script; when the script is empty, 0.
class FakeHasard : public Hasard
{
public:
    std::deque<int> tirages;
    QList<int> bornes;
    int tire(int borne) override;
};

class FakeSons : public Sons
{
public:
    QStringList joues;
    int arrets = 0;
    void joue(const QString &fichier) override { joues << fichier; }
    void arrete() override { ++arrets; }
};

class FakeAttente : public Attente
{
public:
    QList<int> attentes;
    void attend(int millisecondes) override { attentes << millisecondes; }
};

class FakeBureau : public Bureau
{
public:
    QStringList ouverts;
    QStringList lances;
    bool reussit = true;
    void ouvre(const QString &f) override { ouverts << f; }
    bool lance(const QString &p, const QStringList &) override
    {
        lances << p;
        return reussit;
    }
};

// The password prompt: answers from a script (then an empty text, as when
// cancelled) and records the captions.
class FakeSaisie : public eleves::SaisieMotDePasse
{
public:
    std::deque<QString> reponses;
    QStringList titres;
    QString demande(const QString &titre) override
    {
        titres << titre;
        if (reponses.empty())
            return {};
        QString r = reponses.front();
        reponses.pop_front();
        return r;
    }
};

// The report window: counts its openings, records the mode of each when it is
// given the session, and runs `pendant` while it is "open".
class FakeBilans : public FenetreBilans
{
public:
    int ouvertures = 0;
    QList<bool> modes;  // ModeEnseignant at each opening, when `etat` is set
    const EtatSession *etat = nullptr;
    std::function<void()> pendant;
    void Ouvre() override
    {
        ++ouvertures;
        if (etat)
            modes << etat->ModeEnseignant;
        if (pendant)
            pendant();
    }
};

}  // namespace quill::test
