#pragma once

// Fakes and a test bench for QLL-Maj: a program folder in a scratch folder,
// a language file whose texts are their own keys, and recorded boxes, log,
// programs and downloads.

#include "updater/core/fichiersdisque.h"
#include "updater/core/interfaces.h"
#include "updater/core/miseajour.h"

#include "support/fixtures.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>

namespace qllmaj::test {

struct Boite
{
    enum Genre { Information, Erreur, Question } genre;
    QString texte;
};

class FakeBoites : public Boites
{
public:
    QList<Boite> boites;
    std::deque<bool> reponses;  // to the questions; Yes when empty
    void information(const QString &texte) override { boites.append({Boite::Information, texte}); }
    void erreur(const QString &texte) override { boites.append({Boite::Erreur, texte}); }
    bool question(const QString &texte) override;
    QStringList erreurs() const;
    QStringList informations() const;
};

class FakeJournal : public Journal
{
public:
    QStringList lignes;  // the log, one entry per text added
    int remplacements = 0;
    void remplace(const QString &texte) override
    {
        lignes = QStringList{texte};
        ++remplacements;
    }
    void ajoute(const QString &texte) override { lignes.append(texte); }
};

class FakeProgression : public Progression
{
public:
    QList<qint64> maximums;
    QList<qint64> valeurs;
    void definitMaximum(qint64 maximum) override { maximums.append(maximum); }
    void definitValeur(qint64 valeur) override { valeurs.append(valeur); }
};

class FakeProcessus : public Processus
{
public:
    struct Appel
    {
        QString programme;
        QStringList arguments;
        bool attendre;
    };
    QList<Appel> appels;
    bool lance = true;
    bool execute(const QString &programme, const QStringList &arguments, bool attendre) override
    {
        appels.append({programme, arguments, attendre});
        return lance;
    }
};

// Serves bodies from memory; an unknown URL fails like a 404.
class FakeClient : public ClientHttp
{
public:
    QMap<QString, QByteArray> corps;
    QStringList demandes;
    std::function<void(const QString &)> pendant;  // called during each download
    ReponseHttp recupere(const QString &url, QIODevice &sortie, qint64 tailleMax,
                         Progression *progression) override;
};

// Lets a test make a file operation fail.
class FichiersPieges : public FichiersDisque
{
public:
    bool echecSuppressionRepertoire = false;
    bool supprimeRepertoire(const QString &dossier) override
    {
        return !echecSuppressionRepertoire && FichiersDisque::supprimeRepertoire(dossier);
    }
};

// The language file of the tests: every key reads as its own name, with the
// placeholders of the keys that have them.
QByteArray langueDeTest();
// Lines joined by CR LF, the script form.
QByteArray script(const QStringList &lignes);

class Banc
{
public:
    explicit Banc(bool avecConfiguration = true);

    // The program folder, without trailing separator, and a path inside it.
    QString programme() const;
    QString chemin(const QString &relatif) const;
    QString ecrit(const QString &relatif, const QByteArray &octets) const;
    QByteArray lit(const QString &relatif) const { return m_dossier.lit(QStringLiteral("prog/") + relatif); }
    bool existe(const QString &relatif) const { return m_dossier.existe(QStringLiteral("prog/") + relatif); }
    // A scratch folder beside the program folder, which scripts must not reach.
    QString dehors(const QString &relatif = {}) const;

    // Builds the program (after the test has laid out its files).
    MiseAJour &miseAJour();
    // Another program on the same folder, boxes and log, with a real client
    // or real processes.
    std::unique_ptr<MiseAJour> construit(ClientHttp &client, Processus &processus);
    Interprete &interprete() { return miseAJour().interprete(); }
    // Runs the lines as a script of that origin.
    void lance(const QStringList &lignes, Origine origine = Origine::Telechargee);

    FichiersPieges fichiers;
    FakeProcessus processus;
    FakeClient client;
    FakeBoites boites;
    FakeJournal journal;
    FakeProgression progression;

private:
    quill::test::Dossier m_dossier;
    std::unique_ptr<MiseAJour> m_miseAJour;
};

}  // namespace qllmaj::test
