// Makes Quillhear's spoken words of the sample classroom with the code of the
// report window's "Créer une dictée" and the espeak-ng library.
//
//   sons_classe LISTE DOSSIER_EXERCICES
//
// LISTE is sample/sons.txt. Existing sounds are replaced, so that a build
// after a change of the list or of the code makes them again.

#include "modeles/dictee.h"
#include "ui/modules/syntheseespeak.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <cstdio>

using namespace quill;

namespace {

// Shows the messages on the error output; replaces what exists.
class MessagesConsole : public Messages
{
public:
    bool erreur = false;
    Bouton demande(Icone icone, const QString &, const QString &texte, Boutons boutons) override
    {
        if (icone == Icone::Avertissement || icone == Icone::Erreur) {
            erreur = true;
            std::fprintf(stderr, "%s\n", qPrintable(texte));
        }
        return boutons.testFlag(Oui) ? Oui : Ok;
    }
};

struct Dossier {
    CreationDictee::Options options;
    QStringList lignes;
};

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: sons_classe LISTE DOSSIER_EXERCICES\n");
        return 2;
    }
    QFile liste(args.at(1));
    if (!liste.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s : illisible\n", qPrintable(args.at(1)));
        return 1;
    }
    static const QRegularExpression entete(QStringLiteral("^\\[(.+)\\](?:\\s+ordre=(\\d))?$"));
    QList<Dossier> dossiers;
    for (const QString &brute : QString::fromUtf8(liste.readAll()).split(u'\n')) {
        const QString ligne = brute.trimmed();
        if (ligne.isEmpty() || ligne.startsWith(QStringLiteral("//")))
            continue;
        const QRegularExpressionMatch m = entete.match(ligne);
        if (m.hasMatch()) {
            Dossier d;
            d.options.dossier = m.captured(1);
            d.options.voix = QStringLiteral("fr");
            d.options.vitesse = CreationDictee::kVitesseUsuelle;
            d.options.ordre = !m.captured(2).isEmpty();
            d.options.chiffres = d.options.ordre ? m.captured(2).toInt() : 2;
            d.options.premiereCle = 1;
            dossiers << d;
        } else if (dossiers.isEmpty()) {
            std::fprintf(stderr, "%s : une ligne avant le premier [dossier] : %s\n", qPrintable(args.at(1)),
                         qPrintable(ligne));
            return 1;
        } else {
            dossiers.last().lignes << ligne;
        }
    }

    SyntheseEspeak synthese;
    if (!synthese.disponible()) {
        std::fprintf(stderr, "espeak-ng ne démarre pas.\n");
        return 1;
    }
    MessagesConsole messages;
    CreationDictee dictee(args.at(2), {messages, synthese});
    int total = 0;
    for (const Dossier &d : dossiers) {
        if (!dictee.Prepare(d.lignes.join(u'\n'), d.options))
            return 1;
        while (dictee.Avance()) {
        }
        if (messages.erreur || dictee.fait() != dictee.total())
            return 1;
        total += dictee.fait();
    }
    std::printf("%d sons dans %s\n", total, qPrintable(args.at(2)));
    return 0;
}
