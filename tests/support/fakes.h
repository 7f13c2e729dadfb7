#pragma once

#include "classe/eleves.h"
#include "classe/session.h"
#include "plateforme/audio.h"
#include "plateforme/fenetres.h"
#include "plateforme/plateforme.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>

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
    QStringList prepares;  // the sounds said to come next
    int arrets = 0;
    void joue(const QString &fichier) override { joues << fichier; }
    void arrete() override { ++arrets; }
    void prepare(const QString &fichier) override { prepares << fichier; }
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

// A microphone that gives, at each lit(), the next block of a script; it
// fails to start when `present` is false, and reports `panne` once its
// blocks are given.
class FakeCapture : public CaptureAudio
{
public:
    bool present = true;
    int hertz = 16000;
    std::deque<QList<qint16>> blocs;
    QString panne;
    bool enCours = false;
    int demarrages = 0;
    bool demarre() override
    {
        ++demarrages;
        enCours = present;
        return present;
    }
    QList<qint16> lit() override
    {
        if (blocs.empty())
            return {};
        QList<qint16> b = blocs.front();
        blocs.pop_front();
        return b;
    }
    void arrete() override { enCours = false; }
    int frequence() const override { return hertz; }
    QString erreur() const override
    {
        if (!present)
            return {};
        return blocs.empty() ? panne : QString();
    }
};

// Says each text as a ramp of as many samples as it has characters times
// 100; the texts in `muets` fail. Records what it was asked.
class FakeSynthese : public Synthese
{
public:
    QList<Voix> voixOffertes = {{QStringLiteral("Français"), QStringLiteral("fr")}};
    QStringList dits;
    QStringList voixDemandees;
    QList<int> vitesses;
    QStringList muets;
    std::function<void()> pendant;  // runs at each text, before it is said
    QList<Voix> voix() override { return voixOffertes; }
    std::optional<QList<qint16>> dit(const QString &texte, const QString &v, int motsParMinute) override
    {
        if (pendant)
            pendant();
        dits << texte;
        voixDemandees << v;
        vitesses << motsParMinute;
        if (muets.contains(texte))
            return std::nullopt;
        QList<qint16> r;
        for (qsizetype i = 0; i < texte.size() * 100; ++i)
            r << qint16((i % 200) * 50 - 5000);
        return r;
    }
    int frequence() const override { return 22050; }
};

}  // namespace quill::test
