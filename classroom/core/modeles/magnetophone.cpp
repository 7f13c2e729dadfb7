/*
 * Records one take from the microphone and adds it as a WAV file to an exercise folder. Enregistre
 * opens the capture. The dialog's timer then calls Recueille, which appends samples and updates
 * the level and the status. Arrete closes the capture, Ecoute writes the take to the listening
 * folder and plays it, and Garde writes it under a name built from the typed answer. m_enCours and
 * m_son are the shared state: Active, Ecoute and Garde stop a running recording first. A
 * successful Garde forgets the take and the answer. Failures are shown through erreur as a warning
 * titled kTitre.
 */
#include "modeles/magnetophone.h"

#include "base/sanslien.h"
#include "exercices/creationsons.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace quill {

namespace {
const QString kTitre = QStringLiteral("Enregistrer un son");

// Last component of the path, used to name the folder in messages.
QString nomDossier(const QString &chemin) { return QDir(chemin).dirName(); }
}  // namespace

QString DureeSon(double secondes)
{
    // One decimal with a comma as the decimal mark: 2.44 seconds gives "2,4 s".
    return QString::number(secondes, 'f', 1).replace(u'.', u',') + QStringLiteral(" s");
}

Magnetophone::Magnetophone(QString racine, QString dossierEcoute, Services services)
    : m_racine(std::move(racine)), m_dossierEcoute(std::move(dossierEcoute)), m_services(services)
{
}

void Magnetophone::Active()
{
    // The capture is closed before the take is dropped, so it is not left open from the previous
    // showing.
    if (m_enCours)
        Arrete();
    m_dossiers = creationsons::DossiersExercices(m_racine);
    m_son = {};
    m_niveau = 0;
    m_statut = QStringLiteral("Choisir le dossier, taper la réponse, puis enregistrer.");
}

QString Magnetophone::apercuNom() const
{
    const creationsons::NomSon n = creationsons::ConstruitNomSon(creationsons::SepareReponses(reponse));
    if (!n.erreur.isEmpty())
        return reponse.trimmed().isEmpty() ? QString() : n.erreur;
    return QStringLiteral("Fichier : ") + n.nom;
}

void Magnetophone::erreur(const QString &texte)
{
    m_services.messages.affiche(Messages::Icone::Avertissement, kTitre, texte);
}

bool Magnetophone::Enregistre()
{
    // A second press while recording changes nothing and still reports success.
    if (m_enCours)
        return true;
    // Any sound being played is stopped before the microphone opens.
    m_services.sons.arrete();
    if (!m_services.capture.demarre()) {
        const QString raison = m_services.capture.erreur();
        m_statut = QStringLiteral("Pas d'enregistrement.");
        // An empty reason from the capture is reported as no microphone found.
        erreur(raison.isEmpty() ? QStringLiteral("Aucun micro n'a été trouvé sur cet ordinateur : brancher un micro, "
                                                 "puis recommencer.")
                                : raison);
        return false;
    }
    // The previous take is cleared only once the capture has started, so a failed start keeps it.
    m_son = {};
    m_son.frequence = m_services.capture.frequence();
    m_enCours = true;
    m_niveau = 0;
    m_statut = QStringLiteral("Enregistrement en cours…");
    return true;
}

void Magnetophone::Recueille()
{
    if (!m_enCours)
        return;
    const QList<qint16> nouveaux = m_services.capture.lit();
    int crete = 0;
    for (const qint16 e : nouveaux)
        crete = std::max(crete, std::abs(int(e)));
    // The peak of this batch scaled to 0..100: a peak of 16384 gives 50, and -32768 gives 100. An
    // empty batch gives 0.
    m_niveau = crete * 100 / 32768;
    // The cap in samples: 300 seconds at 44100 Hz is 13,230,000.
    const qsizetype max = qsizetype(kSecondesMax) * m_son.frequence;
    // Only what fits under the cap is appended. The count is clamped at 0, so nothing is added
    // once the cap is reached.
    m_son.echantillons.append(nouveaux.mid(0, std::max<qsizetype>(0, max - m_son.echantillons.size())));
    // The error is checked after appending, so the samples of this last read are kept.
    const QString panne = m_services.capture.erreur();
    if (!panne.isEmpty()) {
        // What was recorded before the microphone failed is kept.
        m_services.capture.arrete();
        m_enCours = false;
        m_niveau = 0;
        m_statut = QStringLiteral("Enregistrement interrompu : ") + DureeSon(duree()) + QStringLiteral(" gardées.");
        erreur(panne);
        return;
    }
    if (m_son.echantillons.size() >= max) {
        Arrete();
        // The minute count comes from kSecondesMax: 300 gives 5.
        m_statut = QStringLiteral("Enregistrement arrêté au bout de %1 minutes : ").arg(kSecondesMax / 60)
                   + DureeSon(duree()) + u'.';
        return;
    }
    m_statut = QStringLiteral("Enregistrement en cours… ") + DureeSon(duree());
}

void Magnetophone::Arrete()
{
    if (!m_enCours)
        return;
    // Samples still waiting in the capture are collected before it closes.
    Recueille();
    if (!m_enCours)
        return;  // the microphone failed while its last samples were taken
    m_services.capture.arrete();
    m_enCours = false;
    m_niveau = 0;
    // The status depends on whether any sample arrived during the whole take.
    m_statut = aUnSon() ? QStringLiteral("Son enregistré : ") + DureeSon(duree())
                              + QStringLiteral(". L'écouter, le refaire ou l'ajouter à l'exercice.")
                        : QStringLiteral("Le micro n'a rien donné : recommencer l'enregistrement.");
}

void Magnetophone::Ecoute()
{
    if (m_enCours)
        Arrete();
    if (!aUnSon())
        return;
    // Each listening overwrites the same ecoute.wav in the private folder.
    const QString fichier = QDir(m_dossierEcoute).filePath(QStringLiteral("ecoute.wav"));
    // The listening folder is created when missing. Nothing is played if it or the file cannot be
    // written.
    if (!sanslien::creeDossiers(m_dossierEcoute) || !fichierwav::remplace(fichier, m_son)) {
        erreur(QStringLiteral("Le son ne peut pas être écouté : le dossier temporaire « %1 » refuse l'écriture.")
                   .arg(QDir::toNativeSeparators(m_dossierEcoute)));
        return;
    }
    m_services.sons.joue(fichier);
}

bool Magnetophone::Garde()
{
    if (m_enCours)
        Arrete();
    if (!aUnSon()) {
        erreur(QStringLiteral("Il faut d'abord enregistrer le son."));
        return false;
    }
    // The checks run in this order: take, folder, then name. A wrong name therefore creates no
    // folder on disk.
    const creationsons::Dossier d = creationsons::ResoutDossier(m_racine, dossier);
    if (!d.erreur.isEmpty()) {
        erreur(d.erreur);
        return false;
    }
    const creationsons::NomSon n = creationsons::ConstruitNomSon(creationsons::SepareReponses(reponse));
    if (!n.erreur.isEmpty()) {
        erreur(n.erreur);
        return false;
    }
    if (d.nouveau && !creationsons::CreeDossier(d)) {
        erreur(QStringLiteral("Le dossier « %1 » n'a pas pu être créé : le son n'est pas enregistré.")
                   .arg(QDir::toNativeSeparators(d.chemin)));
        return false;
    }
    // A folder just created cannot hold an older sound, so no search is made. Otherwise
    // SonExistant gives the path of a sound already there for this name.
    const QString existant = d.nouveau ? QString() : creationsons::SonExistant(d.chemin, n.nom);
    bool ecrit = false;
    if (!existant.isEmpty()) {
        const Messages::Bouton b = m_services.messages.demande(
            Messages::Icone::Question, kTitre,
            QStringLiteral("Le son « %1 » existe déjà dans le dossier « %2 ».\nLe remplacer par ce nouvel "
                           "enregistrement ?")
                .arg(QFileInfo(existant).fileName(), nomDossier(d.chemin)),
            Messages::Oui | Messages::Non);
        // Any answer but Oui keeps the existing file and sets only the status, with no message.
        if (b != Messages::Oui) {
            m_statut = QStringLiteral("Rien n'a été remplacé.");
            return false;
        }
        ecrit = fichierwav::remplace(existant, m_son);
    } else {
        // When creation fails and a sound of that name is now found, it appeared between the
        // search and the write.
        ecrit = fichierwav::creeNouveau(d.chemin + n.nom, m_son);
        if (!ecrit && !creationsons::SonExistant(d.chemin, n.nom).isEmpty()) {
            erreur(QStringLiteral("Le son « %1 » vient d'être créé dans « %2 » depuis un autre poste : le nouvel "
                                  "enregistrement n'a pas pris sa place. Cliquer à nouveau sur « Ajouter à "
                                  "l'exercice » pour le remplacer.")
                       .arg(n.nom, nomDossier(d.chemin)));
            return false;
        }
    }
    if (!ecrit) {
        erreur(QStringLiteral("Le son « %1 » n'a pas pu être enregistré dans « %2 » (disque plein ou dossier "
                              "protégé en écriture). Rien n'a été modifié dans le dossier.")
                   .arg(n.nom, QDir::toNativeSeparators(d.chemin)));
        return false;
    }
    // A replacement keeps the file name already on disk, which may differ from n.nom.
    const QString nomFinal = existant.isEmpty() ? n.nom : QFileInfo(existant).fileName();
    m_statut = QStringLiteral("Son « %1 » ajouté à « %2 ».").arg(nomFinal, nomDossier(d.chemin));
    // The list is reloaded so the new folder appears in it.
    if (d.nouveau)
        m_dossiers = creationsons::DossiersExercices(m_racine);
    // The field is set to the folder relative to the root, without a trailing slash: root /ex and
    // /ex/animaux/ give "animaux". The next take then goes to the same folder.
    dossier = QDir(m_racine).relativeFilePath(d.chemin);
    if (dossier.endsWith(u'/'))
        dossier.chop(1);
    // The take and the answer are cleared only after the file was written.
    m_son = {};
    reponse.clear();
    return true;
}

}  // namespace quill
