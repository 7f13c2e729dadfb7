#pragma once

#include <QString>
#include <QStringList>

// What the analyser of mistakes (exercices/analyse.h) asks of the French
// language: how a word sounds, and which word a form belongs to. The
// programs answer through espeak-ng and hunspell-fr, in modules loaded at
// their first use (ui/modules.h); the tests through fakes or the real
// libraries. Either may be missing: the analyser then says what it could not
// decide.
namespace quill {

// The pronunciation of one French word.
class Prononciation
{
public:
    virtual ~Prononciation() = default;
    // The word's phonemes, without stress, length or pause marks: two words
    // that sound the same give the same text ("vert", "verre": "vEr").
    // Empty when the word cannot be said.
    virtual QString phonemes(const QString &mot) = 0;
};

// A French morphological dictionary.
class Lexique
{
public:
    virtual ~Lexique() = default;
    // The lemmas of a form: "chantent" gives "chanter", "petits" "petit",
    // "vers" both "vers" and "ver". Empty when the dictionary does not know
    // the word.
    virtual QStringList lemmes(const QString &mot) = 0;
    // Whether the dictionary knows the word.
    virtual bool connu(const QString &mot) { return !lemmes(mot).isEmpty(); }
};

// The two, either of which may be missing (nullptr).
struct Langue {
    Prononciation *prononciation = nullptr;
    Lexique *lexique = nullptr;
};

// Where a run finds them: loaded when a run that analyses its mistakes
// starts (prepare), asked at the first mistake (langue).
class SourceLangue
{
public:
    virtual ~SourceLangue() = default;
    virtual void prepare() {}
    virtual Langue langue() = 0;
};

}  // namespace quill
