#pragma once

#include "classe/configuration.h"
#include "classe/programme.h"
#include "classe/session.h"
#include "modeles/dialogues.h"
#include "plateforme/plateforme.h"

#include <QString>

// The settings dialog TfParametrage without its widgets: the values of its
// controls, read from the configuration file and written back to it.
namespace quill {

class Parametrage
{
public:
    struct Services {
        Messages &messages;
        DialoguesFichiers &fichiers;
        DialoguePolice &police;
    };

    // `etat` gives FichierIni and receives the font chosen with bChoixPolice.
    Parametrage(EtatSession &etat, const Programme &programme, Services services);

    // The values the controls show. The teacher password is held as stored
    // (empty, a hash, or an older clear value) until the teacher types a new
    // one; motdepasse::formeAEcrire decides what is written.
    ParametresSaisis controles;

    // Each showing (FormActivate): the controls take the values of the file.
    // A missing file leaves them as they are. False when nothing was read.
    [[nodiscard]] bool ChargeParametres();

    // The teacher typed in the masked password field: the new text replaces
    // the stored value and is written as its hash, whatever it looks like.
    // An empty text removes the password.
    void SaisitMotDePasse(const QString &texte);
    [[nodiscard]] bool motDePasseSaisi() const { return controles.motDePasseSaisi; }
    // A key is about to change the password field. While the field holds the
    // stored value (a hash, shown masked), what the teacher types is a new
    // password, never an addition to it: the stored value is dropped and true
    // is returned, and the field is to be emptied before the key is taken.
    [[nodiscard]] bool CommenceSaisieMotDePasse();

    // bSauve: the whole file from the controls, its font section kept. The
    // teacher password and the box "le même mot de passe pour les trois
    // logiciels" go to the shared file too (reglages::kFichierCommun) when it
    // exists or the box is checked: checked, the three programs ask for it.
    // The dialog closes afterwards whatever happened.
    [[nodiscard]] bool Sauve();

    // bChoixRepExo, bChoixRepBillans: the folder chooser on the current folder;
    // a folder that does not exist yet is created after a confirmation. False
    // when the field did not change.
    [[nodiscard]] bool ChoisitRepertoireExercices();
    [[nodiscard]] bool ChoisitRepertoireBilans();
    // bChoixRepLogSon (Quillhear): the open-file dialog.
    [[nodiscard]] bool ChoisitLogSon();
    // bChoixPolice: the font dialog, then the font section written at once
    // when the font changed. True when it was written.
    [[nodiscard]] bool ChoisitPolice();

    // The filters of the open-file dialog for the recorder program.
    static QString filtresLogSon();

private:
    [[nodiscard]] bool choisitDossier(QString &champ);

    EtatSession &m_etat;
    const Programme &m_programme;
    Services m_services;
    bool m_fichierCommun = false;  // the teachers' shared file exists
};

}  // namespace quill
