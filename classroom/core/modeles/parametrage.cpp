#include "modeles/parametrage.h"

#include "base/fichiertexte.h"
#include "base/resolveurnoms.h"
#include "base/texte.h"
#include "classe/motdepasse.h"

#include <QDir>
#include <QFileInfo>

namespace quill {
namespace {

// The stricter rule of the dialog: checked only for "OUI", in any capitals.
bool coche(const QString &valeur) { return texte::majuscules(valeur) == u"OUI"; }

}  // namespace

Parametrage::Parametrage(EtatSession &etat, const Programme &programme, Services services)
    : m_etat(etat), m_programme(programme), m_services(services)
{
    // Before the first reading: empty fields and unchecked boxes.
    controles.motsDePasseEleves = controles.bruitage = controles.ajoutNouvelEleve = controles.impression = false;
}

bool Parametrage::ChargeParametres()
{
    const QString fichier = ResolveurNoms::instance().resout(m_etat.FichierIni, ResolveurNoms::Genre::Fichier);
    if (fichier.isEmpty())
        return false;
    const std::optional<QStringList> lignes = fichiertexte::litLignes(fichier, fichiertexte::kTailleMaxReglages);
    if (!lignes) {
        m_services.messages.affiche(Messages::Icone::Erreur, QString(),
                                    fichiertexte::messageLecture(fichier, fichiertexte::kTailleMaxReglages));
        return false;
    }
    const bool quillhear = m_programme.cles == JeuDeCles::Quillhear;
    m_motDePasseSaisi = false;
    ParametresSaisis &c = controles;
    for (const QString &ligne : *lignes) {
        const qsizetype egal = ligne.indexOf(u'=');
        if (egal < 0)
            continue;
        const QString cle = texte::majuscules(texte::rogne(ligne.left(egal)));
        const QString v = texte::rogne(ligne.mid(egal + 1));
        if (cle == u"MOT DE PASSE")
            c.motDePasseEnseignant = v;
        else if (cle == u"REPONSES NECESSAIRES")
            c.reponsesNecessaires = v;
        else if (cle == u"TEMPS LECTURE")
            c.tempsLecture = v;
        else if (cle == u"ACTIF")
            c.motsDePasseEleves = coche(v);
        else if (cle == u"BRUITAGE")
            c.bruitage = coche(v);
        else if (cle == u"AJOUT NOUVEL ELEVE")
            c.ajoutNouvelEleve = coche(v);
        else if (cle == u"IMPRESSION")
            c.impression = coche(v);
        else if (cle == u"ENREGISTREMENT TEXTE")
            c.enregistrementTexte = coche(v);
        else if (cle == u"RESPECT MAJUSCULES")
            c.respectMajuscules = coche(v);
        else if (!quillhear) {
            if (cle == u"RESPECT ESPACES")
                c.respectEspaces = coche(v);
            else if (cle == u"REPERTOIRE TEXTES")
                c.repertoireExercices = v;
            else if (cle == u"REPERTOIRE BILANS")
                c.repertoireBilans = v;
        } else {
            if (cle == u"REPERTOIRE")
                c.repertoireExercices = v;
            else if (cle == u"BILAN")
                c.repertoireBilans = v;
            else if (cle == u"ENREGISTREMENT SON")
                c.enregistrementSon = coche(v);
            else if (cle == u"CHEMINLOGSON")
                c.cheminLogSon = v;
        }
    }
    return true;
}

void Parametrage::SaisitMotDePasse(const QString &texte)
{
    controles.motDePasseEnseignant = texte;
    m_motDePasseSaisi = true;
}

bool Parametrage::Sauve()
{
    ParametresSaisis p = controles;
    // A typed password is always hashed, even one that looks like a stored
    // hash; the value read from the file is written back as it is (an older
    // clear value is hashed by the writer).
    if (m_motDePasseSaisi && !p.motDePasseEnseignant.isEmpty())
        p.motDePasseEnseignant = motdepasse::hache(p.motDePasseEnseignant);
    if (!EnregistreParametres(m_etat.FichierIni, p, m_programme, m_services.messages))
        return false;
    controles.motDePasseEnseignant = p.motDePasseEnseignant;
    m_motDePasseSaisi = false;
    return true;
}

bool Parametrage::choisitDossier(QString &champ)
{
    const QString depart = QDir::currentPath();
    const std::optional<QString> choix = m_services.fichiers.ChoisitDossier(depart);
    if (!choix || texte::rogne(*choix).isEmpty())
        return false;
    QString chemin = QDir::cleanPath(QDir(depart).absoluteFilePath(texte::rogne(*choix)));
    const QString existant = ResolveurNoms::instance().resout(chemin, ResolveurNoms::Genre::Dossier);
    if (!existant.isEmpty()) {
        chemin = QDir::cleanPath(existant);
    } else {
        const QString question = QStringLiteral("Le dossier ") + QDir::toNativeSeparators(chemin)
                                 + QStringLiteral(" n'existe pas.\nVoulez-vous le créer ?");
        if (m_services.messages.demande(Messages::Icone::Question, QString(), question, Messages::Oui | Messages::Non)
            != Messages::Oui)
            return false;
        if (!QDir().mkpath(chemin)) {
            m_services.messages.affiche(Messages::Icone::Erreur, QString(),
                                        QStringLiteral("Impossible de créer le dossier ")
                                            + QDir::toNativeSeparators(chemin) + u'.');
            return false;
        }
    }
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
    return EnregistrePolice(m_etat.FichierIni, *choix, m_services.messages);
}

}  // namespace quill
