#pragma once

// What QLL-Maj needs from the platform. The interpreter and the version check
// reach files, programs, HTTP, message boxes, the log and the progress bar only
// through these interfaces; the program passes the real ones, tests pass fakes.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class QIODevice;

namespace qllmaj {

// The log shown to the user (Text2).
class Journal
{
public:
    virtual ~Journal() = default;
    virtual void remplace(const QString &texte) = 0;
    // The log becomes the log, a line break, then the text.
    virtual void ajoute(const QString &texte) = 0;
};

// Message boxes, always brought to the foreground, texts shown as plain text.
class Boites
{
public:
    virtual ~Boites() = default;
    virtual void information(const QString &texte) = 0;
    virtual void erreur(const QString &texte) = 0;
    // Question icon, Yes and No buttons; true for Yes.
    virtual bool question(const QString &texte) = 0;
};

// The download progress bar.
class Progression
{
public:
    virtual ~Progression() = default;
    virtual void definitMaximum(qint64 maximum) = 0;
    virtual void definitValeur(qint64 valeur) = 0;
};

// Starting programs.
class Processus
{
public:
    virtual ~Processus() = default;
    // Starts the program; with attendre, returns once it has ended, letting the
    // window process its events meanwhile. False when it cannot be started.
    virtual bool execute(const QString &programme, const QStringList &arguments, bool attendre) = 0;
};

// The file system, as the script commands use it.
class Fichiers
{
public:
    virtual ~Fichiers() = default;
    virtual bool existeFichier(const QString &chemin) const = 0;
    virtual bool existeDossier(const QString &chemin) const = 0;
    virtual std::optional<QByteArray> lit(const QString &chemin) const = 0;
    // One level: the parent must exist.
    virtual bool creeDossier(const QString &chemin) = 0;
    // The folder must be empty.
    virtual bool supprimeDossierVide(const QString &chemin) = 0;
    // Clears the attributes that protect the file, then deletes it.
    virtual bool supprimeFichier(const QString &chemin) = 0;
    // Deletes the folder with everything in it; a file system root keeps
    // itself and loses only its contents. Links are removed, never followed:
    // a link named as the folder is removed itself, its target left alone.
    virtual bool supprimeRepertoire(const QString &dossier) = 0;
    // Gives a file the right to be run by whoever may read it.
    virtual bool rendExecutable(const QString &chemin) = 0;
    // The absolute path with every link of its existing part resolved and
    // "." and ".." taken away; no trailing separator.
    virtual QString cheminResolu(const QString &chemin) const = 0;
};

// One HTTP GET.
struct ReponseHttp
{
    bool ok = false;
    QString erreur;  // why it failed, for the user
};

class ClientHttp
{
public:
    virtual ~ClientHttp() = default;
    // Fetches the URL and writes its body into sortie. Succeeds only with
    // status 200, a content length no larger than tailleMax, and a body of
    // exactly that length. Progress goes to progression when given.
    virtual ReponseHttp recupere(const QString &url, QIODevice &sortie, qint64 tailleMax,
                                 Progression *progression) = 0;
};

}  // namespace qllmaj
