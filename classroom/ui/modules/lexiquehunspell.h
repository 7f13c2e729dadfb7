#pragma once

#include "plateforme/langue.h"

#include <QString>
#include <QStringList>

#include <future>
#include <memory>

class Hunspell;

// The French dictionary hunspell-fr through libhunspell: the lemma of a form
// is the "st:" field of its analysis ("chantent": "st:chanter"). Its 80,000
// entries take a quarter of a second to load: they are read on a thread of
// their own from the moment the object is made, and the first question waits
// for them. Qt Core only, like the speech.
namespace quill {

class LexiqueHunspell : public Lexique
{
public:
    // `aff` and `dic`: the dictionary's two files; empty: the first French
    // one installed (hunspell-fr).
    explicit LexiqueHunspell(const QString &aff = {}, const QString &dic = {});
    ~LexiqueHunspell() override;

    QStringList lemmes(const QString &mot) override;
    bool connu(const QString &mot) override;

    // Whether a dictionary was found and loaded (waits for it).
    bool disponible();
    // Where the system keeps French dictionaries, the first found: the .aff
    // file's path, or empty.
    static QString dictionnaireInstalle();

private:
    Hunspell *dictionnaire();

    std::future<std::unique_ptr<Hunspell>> m_chargement;
    std::unique_ptr<Hunspell> m_dictionnaire;
    bool m_attendu = false;
};

}  // namespace quill
