/*
 * Turns a typed list into one sound file per line. Prepare resets all state, checks every line and
 * settles the list in m_sons, asking about lone homophones and existing files before creating the
 * folder; only a true return sets m_enCours. The dialog then calls Avance once per sound until it
 * returns false, may call Annule between calls, and ends with Termine. The counters m_suivant,
 * m_faits and m_gardes and the flags m_annule and m_echec carry the progress from Prepare through
 * the Avance calls to the final message.
 */
#include "modeles/dictee.h"

#include "base/texte.h"
#include "exercices/analyse.h"
#include "exercices/creationsons.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <cmath>

namespace quill {

namespace {
const QString kTitre = QStringLiteral("Créer une dictée");

// Picks the singular for one; e.g. 1 gives "1 son" and 3 gives "3 sons".
QString nombreSons(int n) { return n == 1 ? QStringLiteral("1 son") : QStringLiteral("%1 sons").arg(n); }
}  // namespace

// Scales the samples so the loudest one reaches the target, then pads them with zeros at both
// ends.
fichierwav::Son MetEnForme(const QList<qint16> &echantillons, int frequence)
{
    fichierwav::Son son;
    son.frequence = frequence;
    int crete = 0;
    for (const qint16 e : echantillons)
        crete = std::max(crete, std::abs(int(e)));
    // -2 dB of full scale.
    const double cible = 32767.0 * std::pow(10.0, -2.0 / 20.0);
    // The target is about 26028. A peak of 13014 gives a gain of about 2.0. An all-zero input
    // keeps a gain of 1 rather than dividing by zero.
    const double gain = crete > 0 ? cible / crete : 1.0;
    // At 22050 Hz, lround gives 3308 samples before and 5513 after.
    const qsizetype avant = qsizetype(std::lround(0.15 * frequence));
    const qsizetype apres = qsizetype(std::lround(0.25 * frequence));
    son.echantillons.reserve(avant + echantillons.size() + apres);
    son.echantillons.resize(avant, 0);
    for (const qint16 e : echantillons)
        son.echantillons.append(qint16(std::clamp<long>(std::lround(e * gain), -32768, 32767)));
    son.echantillons.resize(son.echantillons.size() + apres, 0);
    return son;
}

CreationDictee::CreationDictee(QString racine, Services services)
    : m_racine(std::move(racine)), m_services(services)
{
}

void CreationDictee::erreur(const QString &texte)
{
    // Every problem in this model shows as a warning titled kTitre.
    m_services.messages.affiche(Messages::Icone::Avertissement, kTitre, texte);
}

bool CreationDictee::Prepare(const QString &texte, const Options &options)
{
    // Clears the previous run, so a failed Prepare leaves Avance returning false at once.
    m_sons.clear();
    m_suivant = m_faits = m_gardes = 0;
    m_enCours = m_annule = m_echec = false;
    m_options = options;
    m_statut.clear();

    const creationsons::Dossier d = creationsons::ResoutDossier(m_racine, options.dossier);
    if (!d.erreur.isEmpty()) {
        erreur(d.erreur);
        return false;
    }
    m_dossier = d.chemin;

    // The lines, their answers and their names.
    const QStringList lignes = texte.split(u'\n');
    // The numbering is incremented before each key is built. premiereCle 5 starts at 4, so the
    // first line gets key 5. Otherwise an ordered list in an existing folder continues after its
    // last key, and anything else starts from key 1.
    int numero = options.premiereCle > 0 ? options.premiereCle - 1
                 : options.ordre && !d.nouveau ? creationsons::DerniereCleOrdre(d.chemin)
                                               : 0;
    QHash<QString, int> lignesParNom;  // folded name -> line
    QStringList problemes;
    for (int i = 0; i < lignes.size(); ++i) {
        const QStringList reponses = creationsons::SepareReponses(lignes.at(i));
        // Blank lines are skipped before ++numero, so they use up no order key.
        if (reponses.isEmpty())
            continue;
        const QString cle = options.ordre ? creationsons::CleOrdre(++numero, options.chiffres) : QString();
        const creationsons::NomSon n = creationsons::ConstruitNomSon(reponses, cle);
        if (!n.erreur.isEmpty()) {
            problemes << QStringLiteral("Ligne %1 : %2").arg(i + 1).arg(n.erreur);
            continue;
        }
        // Names are compared in capitals, so two lines whose names differ only in case are
        // reported as one file.
        const QString plie = texte::majuscules(n.nom);
        if (lignesParNom.contains(plie)) {
            problemes << QStringLiteral("Lignes %1 et %2 : elles donnent le même fichier « %3 ».")
                             .arg(lignesParNom.value(plie))
                             .arg(i + 1)
                             .arg(n.nom);
            continue;
        }
        // Stores the first line seen under a name, which the duplicate message quotes first.
        lignesParNom.insert(plie, i + 1);
        m_sons.append({i + 1, reponses.first(), n.nom, d.chemin + n.nom, false});
    }
    // Any problem cancels the whole list. At most 8 are shown; 11 problems show 8 lines plus "… et
    // 3 autres."
    if (!problemes.isEmpty()) {
        const int montres = 8;
        QStringList texteProblemes = problemes.mid(0, montres);
        if (problemes.size() > montres)
            texteProblemes << QStringLiteral("… et %1 autres.").arg(problemes.size() - montres);
        erreur(QStringLiteral("Aucun son n'a été créé : corriger la liste.\n\n") + texteProblemes.join(u'\n'));
        m_sons.clear();
        return false;
    }
    if (m_sons.isEmpty()) {
        erreur(QStringLiteral("La liste est vide : taper un mot ou une phrase par ligne."));
        return false;
    }
    // The voice is checked only after the list itself is found correct.
    if (options.voix.isEmpty()) {
        erreur(QStringLiteral("La synthèse vocale n'est pas disponible sur cet ordinateur (espeak-ng)."));
        m_sons.clear();
        return false;
    }

    // A word said alone that sounds like another word taught with it ("son",
    // "sont"): the pupil cannot tell which to write without some context.
    QStringList homophones;
    for (const Son &s : m_sons) {
        // Only single words are checked; any entry containing a space is taken to carry enough
        // context.
        const QString mot = s.texte.trimmed();
        if (mot.contains(u' '))
            continue;
        const QStringList autres = analyse::PartenairesGrammaticaux(mot);
        if (!autres.isEmpty())
            homophones << QStringLiteral("« %1 » se dit comme « %2 »").arg(mot, autres.join(QStringLiteral(" », « ")));
    }
    if (!homophones.isEmpty()) {
        QStringList liste = homophones.mid(0, 8);
        if (homophones.size() > 8)
            liste << QStringLiteral("…");
        const Messages::Bouton b = m_services.messages.demande(
            Messages::Icone::Question, kTitre,
            liste.join(u'\n')
                + QStringLiteral("\n\nSeul, un tel mot ne dit pas à l'élève lequel écrire : ajoutez-lui un peu de "
                                 "contexte (« ils sont », « son chat »).\n\nOui : créer la dictée quand même.\n"
                                 "Non : revenir à la liste."),
            Messages::Oui | Messages::Non);
        // Any answer but Oui, including closing the box, returns to the list.
        if (b != Messages::Oui) {
            m_sons.clear();
            return false;
        }
    }

    // Files that exist already: asked about once for the whole list.
    if (!d.nouveau) {
        QStringList existants;
        for (Son &s : m_sons) {
            const QString e = creationsons::SonExistant(d.chemin, s.nom);
            if (!e.isEmpty()) {
                // The path of the existing file replaces the built one, so Avance overwrites that
                // file rather than creating a new one.
                s.chemin = e;
                s.remplace = true;
                existants << QFileInfo(e).fileName();
            }
        }
        if (!existants.isEmpty()) {
            QStringList liste = existants.mid(0, 8);
            if (existants.size() > 8)
                liste << QStringLiteral("…");
            const Messages::Bouton b = m_services.messages.demande(
                Messages::Icone::Question, kTitre,
                (existants.size() == 1 ? QStringLiteral("1 son de cette liste existe déjà")
                                       : QStringLiteral("%1 sons de cette liste existent déjà").arg(existants.size()))
                    + QStringLiteral(" dans le dossier « %1 » :\n%2\n\n"
                                     "Oui : les remplacer.\nNon : les garder et ne créer que les autres.\n"
                                     "Annuler : ne rien faire.")
                          .arg(QDir(d.chemin).dirName(), liste.join(u'\n')),
                Messages::Oui | Messages::Non | Messages::Annuler);
            if (b == Messages::Annuler) {
                m_sons.clear();
                return false;
            }
            if (b == Messages::Non) {
                // removeIf returns how many entries were removed. That number becomes m_gardes,
                // which Termine reports as kept.
                m_gardes = int(m_sons.removeIf([](const Son &s) { return s.remplace; }));
                if (m_sons.isEmpty()) {
                    m_services.messages.affiche(Messages::Icone::Information, kTitre,
                                                QStringLiteral("Tous les sons de la liste existent déjà : aucun n'a "
                                                               "été créé."));
                    return false;
                }
            }
        }
    }
    // The folder is created only after every question has been answered, so giving up earlier
    // never leaves a new empty folder.
    if (d.nouveau && !creationsons::CreeDossier(d)) {
        erreur(QStringLiteral("Le dossier « %1 » n'a pas pu être créé : aucun son n'a été créé.")
                   .arg(QDir::toNativeSeparators(d.chemin)));
        m_sons.clear();
        return false;
    }
    m_enCours = true;
    return true;
}

bool CreationDictee::Avance()
{
    if (!m_enCours)
        return false;
    // A cancel takes effect here, at the next call, before any further sound is said.
    if (m_annule || m_suivant >= m_sons.size()) {
        m_enCours = false;
        return false;
    }
    const Son &s = m_sons.at(m_suivant++);
    // m_suivant is already incremented, so the first sound shows as "1 / 3 : …".
    m_statut = QStringLiteral("%1 / %2 : %3").arg(m_suivant).arg(m_sons.size()).arg(s.texte);
    const std::optional<QList<qint16>> parole =
        m_services.synthese.dit(s.texte, m_options.voix, std::clamp(m_options.vitesse, kVitesseMin, kVitesseMax));
    if (!parole || parole->isEmpty()) {
        m_enCours = false;
        // m_echec tells Termine that the message has already been shown.
        m_echec = true;
        erreur(QStringLiteral("La synthèse vocale n'a pas pu dire « %1 » (ligne %2).\n%3")
                   .arg(s.texte)
                   .arg(s.ligne)
                   .arg(m_faits == 0 ? QStringLiteral("Aucun son n'a été créé.")
                                     : (m_faits == 1 ? QStringLiteral("1 son de la liste a été créé avant elle.")
                                                  : QStringLiteral("%1 sons de la liste ont été créés avant elle.")
                                                        .arg(m_faits))));
        return false;
    }
    const fichierwav::Son son = MetEnForme(*parole, m_services.synthese.frequence());
    // Files marked with remplace are overwritten; the others go through creeNouveau.
    const bool ecrit = s.remplace ? fichierwav::remplace(s.chemin, son) : fichierwav::creeNouveau(s.chemin, son);
    if (!ecrit) {
        m_enCours = false;
        m_echec = true;
        erreur(QStringLiteral("Le son « %1 » n'a pas pu être enregistré dans « %2 » (disque plein, dossier protégé "
                              "en écriture, ou fichier créé entre-temps depuis un autre poste).\n%3")
                   .arg(s.nom, QDir::toNativeSeparators(m_dossier))
                   .arg(m_faits == 0 ? QStringLiteral("Aucun son n'a été créé.")
                                     : m_faits == 1 ? QStringLiteral("Le son précédent est gardé.")
                                                  : QStringLiteral("Les %1 sons précédents sont gardés.").arg(m_faits)));
        return false;
    }
    ++m_faits;
    if (m_suivant >= m_sons.size())
        m_enCours = false;
    // Returns false right after the last sound is written. With 3 sounds, the calls return true,
    // true, false.
    return m_enCours;
}

void CreationDictee::Annule()
{
    // The flag is set only during a run, so a late click cannot turn a finished run's message into
    // "Création arrêtée".
    if (m_enCours)
        m_annule = true;
}

void CreationDictee::Termine()
{
    m_enCours = false;
    // After a failure, Avance has already said what was made, so nothing more is shown.
    if (m_echec)
        return;  // already told
    const QString dossier = QDir(m_dossier).dirName();
    const QString faits = m_faits == 1 ? QStringLiteral("1 son") : QStringLiteral("%1 sons").arg(m_faits);
    const QString verbe = m_faits == 1 ? QStringLiteral("a été créé") : QStringLiteral("ont été créés");
    QString texte;
    if (m_annule)
        texte = QStringLiteral("Création arrêtée : ") + faits + QStringLiteral(" sur %1 ").arg(m_sons.size()) + verbe;
    else
        texte = faits + u' ' + verbe;
    texte += QStringLiteral(" dans « ") + dossier + QStringLiteral(" ».");
    if (m_gardes > 0)
        texte += QStringLiteral(" %1 déjà là %2 été gardé%3.")
                     .arg(nombreSons(m_gardes), m_gardes == 1 ? QStringLiteral("a") : QStringLiteral("ont"),
                          m_gardes == 1 ? QString() : QStringLiteral("s"));
    m_statut = texte;
    m_services.messages.affiche(Messages::Icone::Information, kTitre, texte);
}

}  // namespace quill
