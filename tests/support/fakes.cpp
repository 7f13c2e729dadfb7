/*
 * Implements the scripted fakes: each call is recorded first, then answered from the front of its
 * script, with a fixed fallback once the script is used up.
 */
#include "support/fakes.h"

namespace quill::test {

Messages::Bouton FakeMessages::demande(Icone icone, const QString &titre, const QString &texte, Boutons boutons)
{
    recus.append({icone, titre, texte, boutons});
    if (!reponses.empty()) {
        const Bouton b = reponses.front();
        reponses.pop_front();
        return b;
    }
    for (Bouton b : {Ok, Oui, Non, Annuler})
        if (boutons & b)
            return b;
    return Ok;
}

QStringList FakeMessages::textes() const
{
    QStringList r;
    for (const Message &m : recus)
        r << m.texte;
    return r;
}

int FakeHasard::tire(int borne)
{
    bornes << borne;
    if (tirages.empty())
        return 0;
    const int v = tirages.front();
    tirages.pop_front();
    // A scripted 23 with borne 10 gives 3; a zero or negative borne gives 0.
    return borne > 0 ? v % borne : 0;
}

}  // namespace quill::test
