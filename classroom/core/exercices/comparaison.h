#pragma once

#include <QString>
#include <QStringList>

namespace quill {

// The teacher's rules that a typed answer is judged by: two settings of the
// configuration and two keywords of the exercise.
struct ReglesComparaison {
    bool RespectMajuscules = false;
    bool RespectEspaces = false;
    bool ModePermute = false;
    bool ModeMot = false;
};

// The one-line rule, under which an answer is judged and written: every line
// or paragraph break (CR LF, CR, LF, U+0085, U+2028, U+2029) and every other
// control character (a tab...) becomes a blank, so a pasted text of several
// lines never breaks a line of the result files. The model the answer is
// judged against goes under the same rule, so that a model holding a tab is
// answered by the blank a tab typed becomes.
QString SaisieSurUneLigne(const QString &saisie);

// Removes the blanks around punctuation: each replacement of the table runs
// once over the whole text, left to right, so two blanks before a comma
// leave one.
QString NormaliseTypographie(const QString &texte);

// Cuts a text into words: blanks and control characters separate them; a
// word that opens with a double quote runs to the closing one (a doubled
// quote inside stands for one quote), and the quotes are removed.
QStringList DecoupeMots(const QString &texte);

// One accepted answer against the typed text, under the capitals rule and
// the PERMUTE and MOT modes.
[[nodiscard]] bool CompareReponse(const QString &reponse, const QString &saisie, const ReglesComparaison &regles);

// The number of leading characters of `saisie` typed right against `modele`.
int LongueurDebutJuste(const QString &modele, const QString &saisie, bool respectMajuscules);

// How many leading characters of the typing area are coloured blue: the
// longest right beginning against any accepted answer of `reponsesCourantes`
// (the answer part of the item as written, alternatives cut at "|").
int LongueurSurlignee(const QString &reponsesCourantes, const QString &saisie, bool respectMajuscules);

// The typing area follows the answer's spelling of "œ": when `reponse` holds
// "œ", every "oe" typed becomes "œ"; when it holds "oe", every "œ" typed
// becomes "oe".
QString SuitOeDeLaReponse(const QString &reponse, const QString &saisie);

// The adaptations made before any verdict. `modele` is the text judged
// against (Quillthink: the answer part of the item; Quillcopy: the parts
// written so far), `saisie` the typing area's text; both are taken on one
// line first (SaisieSurUneLigne).
struct TextesAdaptes {
    QString modele;  // blanks around punctuation normalised unless RespectEspaces; straight apostrophes
    QString tape;    // the typed text judged: "oe"/"œ" as the model, straight apostrophes, blanks normalised likewise
    QString saisie;  // the typing area's text to give back: "oe"/"œ" as the model, straight apostrophes
};
TextesAdaptes AdapteTextes(const QString &modele, const QString &saisie, bool respectEspaces);

struct Verdict {
    bool juste = false;
    QString saisie;            // the typing area's text after the adaptations
    int longueurSurlignee = 0; // its first characters to colour blue
};

// Judges the typing area's text `saisie` against the answer part of the
// current item. The typing area must be given `Verdict::saisie` back: "oe"
// and "œ" follow the answer, curly apostrophes become straight ones.
Verdict VerifieReponse(const QString &reponsesCourantes, const QString &saisie, const ReglesComparaison &regles);

// Quillcopy's verdict on the parts written so far: the same adaptations, then
// one plain comparison, trimmed, lower-cased unless RespectMajuscules. No
// alternatives ("|" is an ordinary character), no PERMUTE or MOT, no
// highlight (`Verdict::longueurSurlignee` stays 0).
Verdict VerifieParties(const QString &attendu, const QString &saisie, bool respectMajuscules, bool respectEspaces);

}  // namespace quill
