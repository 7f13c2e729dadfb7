#pragma once

#include "classe/programme.h"

#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTime>

#include <optional>

// The lines of a pupil's _Detail and _Exos files (fichierseleve.h): their
// words, how a run writes them (JournalEleve in journal.h appends them) and
// how they are read back (the class overview). A run in _Detail:
//
//   14/12/2026 à 10:15:32 - 3 items - Exercice [animaux]
//   Item réussi chat en 4 s.                 an item right at its first try
//                                            a first wrong answer: an empty line,
//   dog                                      the answers,
//     dgo                                    each wrong attempt, indented
//   Item réussi chien en 12 s.               until the item is right
//
//   Temps exercice : 1 min 15 s.             or "Exercice interrompu après 9 s."
//   Score : 14/15.
//   --------------------------------------------------------------------
//
// Quillhear writes "Exercice sur [" and one line an item: "chat : [3 s - 1
// essai]", "chat : [3 s - 1 essai (déjà tenté)]", or for an item missed at
// first "chien : chein - ... [5 s - 3 essais]". The run's line in _Exos:
//
//   14/12/2026 | Terminé    |   14 /  15 | animaux      (or "Interrompu")
namespace quill::lignes {

// A fixed word of the lines, as text for the writers and as the bytes that
// the readers meet in a file. Its characters are all of Latin-1 outside
// 0x80-0x9F, where Windows-1252 gives them the same byte.
template <qsizetype N>
struct Mot {
    char16_t unites[N]{};
    char octets[N]{};

    consteval Mot(const char16_t (&texte)[N])
    {
        for (qsizetype i = 0; i < N; ++i) {
            if (texte[i] > 0xFF || (texte[i] >= 0x80 && texte[i] < 0xA0))
                throw "un mot des fichiers de résultats hors de Latin-1";
            unites[i] = texte[i];
            octets[i] = char(texte[i]);
        }
    }
    static constexpr qsizetype taille = N - 1;
    // The word as a text, without a copy.
    QString texte() const { return QString::fromRawData(reinterpret_cast<const QChar *>(unites), taille); }
    constexpr QByteArrayView enOctets() const { return QByteArrayView(octets, taille); }
};

// _Detail
inline constexpr Mot kA(u" à ");                       // between the date and the time of a run's start
inline constexpr Mot kSeparateur(u" - ");              // between the parts of a run's start
inline constexpr Mot kItem(u" item");                  // "s" after it from 2 on
inline constexpr Mot kOuvreTitre(u" [");               // the title of the exercise, up to the last "]"
inline constexpr Mot kFermeTitre(u"]");
inline constexpr Mot kRetrait(u"  ");                  // in front of a wrong attempt
inline constexpr Mot kSaisieVide(u"...");              // an empty attempt, in the programs that say so
inline constexpr Mot kItemReussi(u"Item réussi ");     // its prompt, kEn, its time, kPoint
inline constexpr Mot kEn(u" en ");
inline constexpr Mot kPoint(u".");
inline constexpr Mot kTempsExercice(u"Temps exercice : ");
inline constexpr Mot kInterrompuApres(u"Exercice interrompu après ");
inline constexpr Mot kScore(u"Score : ");
inline constexpr qsizetype kTirets = 68;               // the dashes that close a run
// Quillhear's item lines
inline constexpr Mot kDeuxPoints(u" : ");              // after the item, before the typed texts
inline constexpr Mot kOuvreTemps(u" [");               // the time and the attempts, to the end of the line
inline constexpr Mot kUnEssai(u" - 1 essai]");
inline constexpr Mot kUnEssaiDejaTente(u" - 1 essai (déjà tenté)]");
inline constexpr Mot kEssais(u" essais]");             // after " - " and their number
// _Exos
inline constexpr Mot kBarre(u" | ");                   // between the fields
inline constexpr Mot kTermine(u"Terminé");             // each state padded to 10
inline constexpr Mot kInterrompu(u"Interrompu");
inline constexpr Mot kSur(u" /");                      // between the score and its maximum, each padded to 4

// --- Writing

QString DebutPartie(const QDateTime &instant, int nbItems, const QString &titre, const Programme &programme);
QStringList PremierEchec(const QString &reponses, const QString &saisie, const Programme &programme);
QString EchecSuivant(const QString &saisie, const Programme &programme);
// The typed text as a wrong answer is logged: "..." for an empty one in the
// programs that say so.
QString SaisieNotee(const QString &saisie, const Programme &programme);
QString ItemReussi(const QString &question, qint64 dureeItem);
QStringList FinPartie(qint64 dureeExercice, int note, int noteMaxi);
QStringList Interruption(qint64 dureeExercice);
QString Tirets();
// Quillhear's line of an item right at its first try; `nouveau` when it had
// not been tried before.
QString DicteeReussie(const QString &saisie, qint64 dureeItem, bool nouveau);
// Quillhear's line of an item missed at first, written in pieces: the item and
// the first wrong text, then each further one, then its time and attempts,
// which end the line.
QString DicteePremierEchec(const QString &item, const QString &saisieNotee);
QString DicteeEchecSuivant(const QString &saisieNotee);
QString DicteeFin(qint64 dureeItem, int essais);

// The line of a run in _Exos: the date padded to 10, the state, the score.
QString Exos(const QDate &date, bool termine, int note, int noteMaxi, const QString &titre);

// --- Reading, from the bytes of a file (Windows-1252, cut at LF; a CR that
// stays in a piece read is the reader's to drop)

// A line of _Exos, blanks allowed around it and between its fields; nothing
// when it is not one. The title is the rest of the line after one blank.
struct LigneExos {
    QDate date;
    bool termine = true;  // false: "Interrompu"
    int note = 0;
    int noteMaxi = 0;
    QByteArrayView titre;
};
std::optional<LigneExos> LitExos(QByteArrayView ligne);

// A run of _Detail: its start line, and what its end line says.
struct PartieDetail {
    QDate date;
    QTime heure;
    QByteArrayView titre;  // between the first "[" after the time and the last "]"
    bool termine = false;  // "Temps exercice"; false: interrupted
    std::optional<qint64> duree;  // nothing when the end line's time cannot be read
};
// The start line of a run, with its date, time and title; nothing when the
// line is not one.
std::optional<PartieDetail> LitDebutPartie(QByteArrayView ligne);

// What reading a _Detail file finds, told in the order of the file.
class LectureDetail
{
public:
    virtual ~LectureDetail() = default;
    // A run that ended: read from its start line to its end line.
    virtual void partie(const PartieDetail &partie) = 0;
    // An item missed at its first try in the run numbered `partie` (the runs
    // of the file counted from 0, whether they ended or not), named as the
    // run names it: the prompt of the "Item réussi" line that follows, the
    // answers when no such line follows, the text in front of " : " in
    // Quillhear's form. A run's misses are told before the run itself.
    virtual void itemRate(QByteArrayView item, qint64 partie) = 0;
    // An end line whose time cannot be read.
    virtual void dureeIllisible() = 0;
};
void LitDetail(QByteArrayView octets, LectureDetail &lecture);

}  // namespace quill::lignes
