#pragma once

#include <QString>

namespace quill {

// The font of the typing and prompt areas, as the configuration file holds
// it. The windows apply it; the core never touches a QFont.
struct Police {
    QString nom = QStringLiteral("Times New Roman");
    int taille = 12;  // points
    bool gras = false;
    bool italique = false;
    bool souligne = false;
    bool barre = false;
    // Colour code: red + 256 * green + 65536 * blue; negative codes are the
    // desktop's own colours.
    qint32 couleur = 0;

    bool operator==(const Police &) const = default;
};

// The state shared by every window of an exercise program for the whole run
// of the program. Folder paths end with a separator.
struct EtatSession {
    QString FichierIni;
    bool PremiereActivation = true;
    QString RepertoireExercices;
    QString RepertoireBilans;
    QString Groupe;
    QString RepertoireGroupe;
    QString Utilisateur;
    QString UtilisateurIdentifie;
    QString FichierExercice;
    QString MotDePasseEnseignant;  // as stored: empty, a hash, or a legacy clear text
    bool MotsDePasseEleves = true;
    bool Bruitage = true;
    bool ImpressionBilan = true;
    bool AjoutNouvelEleve = true;
    bool EnregistrementTexte = false;
    bool EnregistrementSon = false;
    bool PaletteAccents = true;    // the accent palette under the writing areas
    bool LectureVoixHaute = true;  // the read-aloud button and its key
    QString CheminLogSon;
    int ReponsesNecessaires = 0;
    int TempsLecture = 3;
    bool RespectMajuscules = false;
    bool RespectEspaces = false;
    // The mistakes of each validation named by kind in the pupil's mistakes file.
    bool AnalyseErreurs = true;
    bool ModeEnseignant = false;
    int NbItemsChoisis = 0;
    bool EcritureAutorisee = false;

    // The exercise window's font holder.
    Police FontDialog1;
};

}  // namespace quill
