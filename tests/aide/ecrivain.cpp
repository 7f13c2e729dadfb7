// A second post for the tests of concurrent and interrupted writes: it works
// on one pupil's files as a program of the suite would, while the test
// process does the same or kills it.
//
//   ecrivain reussites GROUPE ELEVE PREFIXE N
//       N runs: read the success table, one success on "PREFIXE<i>" and one
//       on "commun", write the table back.
//   ecrivain boucle GROUPE ELEVE
//       runs without end (one success on "commun" each), printing "pret"
//       after the first; meant to be killed.
//   ecrivain propose RACINE GROUPE ELEVE PREFIXE N
//       N times, as the pupil's editor: reads the proposals, adds
//       "PREFIXE<i>" and saves (Quillcopy's personal exercises).
//   ecrivain valide RACINE GROUPE ELEVE N
//       N times, as the validation window: reads the proposals and
//       validates all of them.
//   ecrivain charge GROUPE ELEVE PREFIXE N ATTENTE
//       N exercises as a run writes them: the _Detail header, three items
//       passed, the end lines and _Exos line, three successes on
//       "PREFIXE<i>-<k>" and one on "commun", written back; what the folder
//       cannot take waits in ATTENTE (this post's own folder), sent between
//       exercises and at the end until nothing waits (60 s at most). Prints
//       how many runs had to wait.
//   ecrivain rejoue DOSSIER
//       sends what waits in this account's folder DOSSIER (attente.h), as a
//       program does at start, after printing "pret"; meant to be killed
//       in the middle.
//   ecrivain motdepasse GROUPE ELEVE MOT
//       the pupil chooses MOT as first password (ChoixMotDePasse); fails
//       when another post chose another one first.
// Messages go to the standard error stream; the exit code is the number of
// failed writes (at most 100).

#include "classe/attente.h"
#include "classe/eleves.h"
#include "classe/journal.h"
#include "classe/exercicesperso.h"
#include "classe/programme.h"
#include "classe/reussites.h"
#include "plateforme/plateforme.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>
#include <QString>
#include <QTextStream>

#include <algorithm>
#include <memory>
#include <tuple>
#include <cstdio>
#include <utility>

namespace {

class MessagesErreur : public quill::Messages
{
public:
    Bouton demande(Icone, const QString &titre, const QString &texte, Boutons) override
    {
        QTextStream(stderr) << titre << ": " << texte << '\n';
        return Ok;
    }
};

class HorlogeSysteme : public quill::Horloge
{
public:
    QDateTime maintenant() const override { return QDateTime::currentDateTime(); }
};

class SaisieFixe : public quill::eleves::SaisieMotDePasse
{
public:
    explicit SaisieFixe(QString texte) : m_texte(std::move(texte)) {}
    QString demande(const QString &) override { return m_texte; }

private:
    QString m_texte;
};

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    MessagesErreur messages;
    int echecs = 0;
    const QString mode = args.value(0);
    if ((mode == QLatin1String("reussites") && args.size() == 5) || (mode == QLatin1String("boucle") && args.size() == 3)) {
        const quill::FichiersEleve eleve{args.at(1), args.at(2), QStringLiteral("QTK")};
        const bool boucle = mode == QLatin1String("boucle");
        const int n = boucle ? -1 : args.at(4).toInt();
        quill::TableReussites table;
        for (int i = 0; n < 0 || i < n; ++i) {
            table.ChargeReussites(eleve);
            if (!boucle)
                table.AjouteReussite(args.at(3) + QString::number(i));
            table.AjouteReussite(QStringLiteral("commun"));
            if (!table.EnregistreReussites(messages))
                ++echecs;
            if (boucle && i == 0) {
                std::puts("pret");
                std::fflush(stdout);
            }
        }
    } else if ((mode == QLatin1String("propose") && args.size() == 6) || (mode == QLatin1String("valide") && args.size() == 5)) {
        namespace perso = quill::exercicesperso;
        const bool propose = mode == QLatin1String("propose");
        const int n = args.at(propose ? 5 : 4).toInt();
        for (int i = 0; i < n; ++i) {
            const QStringList lignes = perso::LitPropositions(args.at(1), args.at(2), args.at(3)).value_or(QStringList());
            const QString erreur =
                propose ? perso::EnregistrePropositions(args.at(1), args.at(2), args.at(3), lignes,
                                                        lignes + QStringList{args.at(4) + QString::number(i)},
                                                        perso::kSuffixeAValider)
                        : perso::ValidePropositions(args.at(1), args.at(2), args.at(3), lignes, lignes);
            if (!erreur.isEmpty()) {
                QTextStream(stderr) << erreur << '\n';
                ++echecs;
            }
        }
    } else if (mode == QLatin1String("charge") && args.size() == 6) {
        const quill::FichiersEleve eleve{args.at(1), args.at(2), QStringLiteral("QTK")};
        auto attente = std::make_shared<quill::ResultatsEnAttente>(args.at(5));
        quill::TableReussites table;
        table.utiliseAttente(attente);
        HorlogeSysteme horloge;
        int gardees = 0;
        for (int i = 0, n = args.at(4).toInt(); i < n; ++i) {
            attente->partieCourante(args.at(3) + QString::number(i));
            attente->rearme();
            if (!attente->vide())
                attente->rejoue();
            table.ChargeReussites(eleve);
            quill::JournalEleve journal(eleve, quill::Programme::quillthink(), horloge);
            journal.utiliseAttente(attente.get());
            bool garde = false;
            journal.surGarde([&] { garde = true; });
            const QString titre = args.at(3) + QString::number(i);
            // A line or a table not written now is kept and written later:
            // only what is still unwritten at the end counts.
            journal.DebutPartie(3, titre);
            for (int k = 0; k < 3; ++k) {
                const QString item = QStringLiteral("%1%2-%3").arg(args.at(3)).arg(i).arg(k);
                journal.ItemReussi(item, 2);
                table.AjouteReussite(item);
            }
            table.AjouteReussite(QStringLiteral("commun"));
            journal.FinPartie(6, 3, 3, titre);
            std::ignore = table.EnregistreReussites(messages);
            if (garde)
                ++gardees;
        }
        QElapsedTimer montre;
        montre.start();
        bool ecrite = table.EnregistreReussites(messages);
        while ((!ecrite || !attente->vide()) && montre.elapsed() < 60'000) {
            QThread::msleep(200);
            attente->rejoue();
            ecrite = ecrite || table.EnregistreReussites(messages);
        }
        if (!ecrite || !attente->vide())
            ++echecs;
        std::printf("%d\n", gardees);
    } else if (mode == QLatin1String("rejoue") && args.size() == 2) {
        quill::ResultatsEnAttente attente(args.at(1));
        std::puts("pret");
        std::fflush(stdout);
        echecs = attente.rejoue().restants;
    } else if (mode == QLatin1String("motdepasse") && args.size() == 4) {
        quill::EtatSession etat;
        etat.RepertoireGroupe = args.at(1);
        etat.Utilisateur = args.at(2);
        SaisieFixe saisie(args.at(3));
        if (!quill::eleves::ChoixMotDePasse(etat, saisie, messages))
            ++echecs;
    } else {
        QTextStream(stderr) << "usage: ecrivain reussites|boucle|motdepasse ...\n";
        return 100;
    }
    return std::min(echecs, 100);
}
