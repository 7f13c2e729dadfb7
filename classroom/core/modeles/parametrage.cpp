/*
 * Fills the settings dialog's controls from the configuration file, writes them back, and runs the
 * folder, program and font choosers. ChargeParametres maps each known key, through
 * m_programme.cles, to a string or bool member of ParametresSaisis. It also notes in
 * m_fichierCommun whether the shared password file exists, which Sauve uses to decide whether to
 * write it. motDePasseSaisi separates a stored password value from text the teacher typed.
 * SaisitMotDePasse and CommenceSaisieMotDePasse set it, and a successful Sauve clears it.
 */
#include "modeles/parametrage.h"

#include "base/fichiertexte.h"
#include "base/resolveurnoms.h"
#include "base/sanslien.h"
#include "base/texte.h"
#include "classe/motdepasse.h"

#include <QDir>
#include <QFileInfo>

namespace quill {

Parametrage::Parametrage(EtatSession &etat, const Programme &programme, Services services)
    : m_etat(etat), m_programme(programme), m_services(services)
{
    // Before the first reading: empty fields and unchecked boxes.
    controles.motsDePasseEleves = controles.bruitage = controles.ajoutNouvelEleve = controles.impression = false;
}

bool Parametrage::ChargeParametres()
{
    // Without an existing file, false is returned and the controls are left untouched.
    const QString fichier = ResolveurNoms::fichierExistant(m_etat.FichierIni);
    if (fichier.isEmpty())
        return false;
    // The read is capped at kTailleMaxReglages. An unreadable or oversized file gives an error box
    // and false.
    const std::optional<QStringList> lignes = fichiertexte::litLignes(fichier, fichiertexte::kTailleMaxReglages);
    if (!lignes) {
        m_services.messages.affiche(Messages::Icone::Erreur, QString(),
                                    fichiertexte::messageLecture(fichier, fichiertexte::kTailleMaxReglages));
        return false;
    }
    ParametresSaisis &c = controles;
    // After a reading, the password field holds the stored value, not typed text.
    c.motDePasseSaisi = false;
    for (const QString &ligne : *lignes) {
        const reglages::Ligne l = reglages::decoupe(ligne);
        // Lines with an unknown key are skipped. When a key appears twice, the later line wins.
        const reglages::Cle *cle = reglages::cherche(m_programme.cles, l.cle);
        if (!cle)
            continue;
        // A field takes the value as it is; a box, stricter than the
        // program's own reading, is checked only for "OUI".
        if (const auto *champ = std::get_if<QString ParametresSaisis::*>(&cle->controle))
            c.**champ = l.valeur;
        else if (const auto *coche = std::get_if<bool ParametresSaisis::*>(&cle->controle))
            c.**coche = reglages::estOui(l.valeur);
    }
    // The one password of the three programs, when the teachers chose it.
    const std::optional<ReglageCommun> commun = LitReglageCommun(fichier);
    // Remembered for Sauve: an existing shared file is rewritten even when the box is unchecked.
    m_fichierCommun = commun.has_value();
    c.memeMotDePasse = commun && commun->memeMotDePasse;
    // With the box checked, the shared password replaces the one read from this program's file.
    if (c.memeMotDePasse)
        c.motDePasseEnseignant = commun->motDePasse;
    return true;
}

void Parametrage::SaisitMotDePasse(const QString &texte)
{
    controles.motDePasseEnseignant = texte;
    controles.motDePasseSaisi = true;
}

bool Parametrage::CommenceSaisieMotDePasse()
{
    // Nothing is dropped when new text is already being typed or when no password is stored.
    if (controles.motDePasseSaisi || controles.motDePasseEnseignant.isEmpty())
        return false;
    SaisitMotDePasse(QString());
    return true;
}

bool Parametrage::Sauve()
{
    // The values as the file will hold them: saved twice, the password is
    // written the same.
    ParametresSaisis p = controles;
    // The password is turned into its written form here, then treated as stored (saisi false).
    p.motDePasseEnseignant = motdepasse::formeAEcrire(controles.motDePasseEnseignant, controles.motDePasseSaisi);
    p.motDePasseSaisi = false;
    // A failed write returns false before the shared file is touched. The controls keep the typed
    // text and its flag.
    if (!EnregistreParametres(m_etat.FichierIni, p, m_programme, m_services.messages))
        return false;
    // An older classroom without the shared file keeps one password per
    // program until the box is checked.
    if ((m_fichierCommun || p.memeMotDePasse)
        && !EnregistreReglageCommun(m_etat.FichierIni, {p.memeMotDePasse, p.motDePasseEnseignant}, m_services.messages))
        return false;
    // Once the shared file has been written, it exists for the next Sauve.
    m_fichierCommun = m_fichierCommun || p.memeMotDePasse;
    // The controls take the written form only after both writes succeeded.
    controles = p;
    return true;
}

bool Parametrage::choisitDossier(QString &champ)
{
    // The chooser opens on the current folder, and a relative answer is resolved against that
    // folder.
    const QString depart = QDir::currentPath();
    const std::optional<QString> choix = m_services.fichiers.ChoisitDossier(depart);
    // Cancelling, or an answer made only of blanks, leaves the field unchanged.
    if (!choix || texte::rogne(*choix).isEmpty())
        return false;
    QString chemin = QDir::cleanPath(QDir(depart).absoluteFilePath(texte::rogne(*choix)));
    // When the resolver finds an existing folder, its path is kept. Otherwise creation is offered.
    const QString existant = ResolveurNoms::instance().resout(chemin, ResolveurNoms::Genre::Dossier);
    if (!existant.isEmpty()) {
        chemin = QDir::cleanPath(existant);
    } else {
        const QString question = QStringLiteral("Le dossier ") + QDir::toNativeSeparators(chemin)
                                 + QStringLiteral(" n'existe pas.\nVoulez-vous le créer ?");
        if (m_services.messages.demande(Messages::Icone::Question, QString(), question, Messages::Oui | Messages::Non)
            != Messages::Oui)
            return false;
        if (!sanslien::creeDossiers(chemin)) {
            m_services.messages.affiche(Messages::Icone::Erreur, QString(),
                                        QStringLiteral("Impossible de créer le dossier ")
                                            + QDir::toNativeSeparators(chemin) + u'.');
            return false;
        }
    }
    // The field stores the path with the platform's separators.
    champ = QDir::toNativeSeparators(chemin);
    return true;
}

bool Parametrage::ChoisitRepertoireExercices() { return choisitDossier(controles.repertoireExercices); }

bool Parametrage::ChoisitRepertoireBilans() { return choisitDossier(controles.repertoireBilans); }

QString Parametrage::filtresLogSon()
{
#ifdef Q_OS_WIN
    return QStringLiteral("Programmes (*.exe *.bat);;Tous les fichiers (*.*)");
#else
    // Programs carry no extension here.
    return QStringLiteral("Tous les fichiers (*)");
#endif
}

bool Parametrage::ChoisitLogSon()
{
    const std::optional<QString> choix = m_services.fichiers.ChoisitFichier(filtresLogSon());
    if (!choix || choix->isEmpty())
        return false;
    // A relative answer is made absolute before it is stored.
    controles.cheminLogSon = QDir::toNativeSeparators(QFileInfo(*choix).absoluteFilePath());
    return true;
}

bool Parametrage::ChoisitPolice()
{
    const std::optional<Police> choix = m_services.police.ChoisitPolice(m_etat.FontDialog1);
    if (!choix || *choix == m_etat.FontDialog1)
        return false;  // cancelled, or "OK" without a change: nothing to write
    // The exercise window takes the font from its next item on.
    m_etat.FontDialog1 = *choix;
    // The session already holds the new font, even if writing the file fails.
    return EnregistrePolice(m_etat.FichierIni, *choix, m_services.messages);
}

}  // namespace quill
