#pragma once

#include <QString>
#include <QStringList>

// What Quillhear's recorder and spoken word lists share: the name of a new
// sound file built from the answers the teacher types, and the exercise folder
// it goes to. A sound's name is its answer (exercices/exercicequillhear.h): these build
// names that read back as exactly the answers typed.
namespace quill::creationsons {

// The answers a teacher types on one line, "|" between the accepted
// spellings: "vingt | 20". Each is trimmed; empty ones are dropped.
QStringList SepareReponses(const QString &ligne);

// A sound file name, or why there is none.
struct NomSon {
    QString nom;     // "vingt£20.wav", "##03#mercredi.wav"
    QString erreur;  // French, empty when `nom` is good
};

// The name of the sound whose accepted answers are `reponses`: each written
// with the escape codes of file names, "£" between them, ".wav" after, and
// the order prefix "##<cle>#" in front when `cle` is not empty.
NomSon ConstruitNomSon(const QStringList &reponses, const QString &cle = {});

// The order key of the n-th sound (from 1) on `chiffres` digits: "03".
QString CleOrdre(int n, int chiffres = 2);

// The highest numeric order key among the sound files of the folder
// ("##07#...wav" gives 7); 0 when there is none.
int DerniereCleOrdre(const QString &dossier);

// The exercise folders under the root, as paths relative to it with "/"
// between folders, sorted as the start window lists them; hidden folders
// left out.
QStringList DossiersExercices(const QString &racine);

// The folder that the teacher chose or typed, below the root.
struct Dossier {
    QString chemin;  // full path with a trailing "/", the existing one whatever its case
    bool nouveau = false;
    QString erreur;  // French, empty when `chemin` is good
};
Dossier ResoutDossier(const QString &racine, const QString &saisie);

// Makes a new folder (and the root) when it does not exist yet; false when it
// cannot be made.
bool CreeDossier(const Dossier &dossier);

// The sound of `dossier` that the name designates whatever its case, or empty.
QString SonExistant(const QString &dossier, const QString &nom);

}  // namespace quill::creationsons
