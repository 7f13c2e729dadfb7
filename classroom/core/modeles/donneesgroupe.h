#pragma once

#include "modeles/dialogues.h"
#include "plateforme/plateforme.h"

#include <QString>
#include <QStringList>

// The actions of the teacher module on one group's personal data, each
// confirmed and told in French: the group's results archived in one file,
// the group erased, one pupil erased entirely (classe/donneespersonnelles.h).
namespace quill {

class DonneesGroupe
{
public:
    struct Services {
        Messages &messages;
        DialoguesFichiers &fichiers;
        const Horloge &horloge;
    };

    // `racinesExercicesPersos`: the folders of Quillcopy's exercises whose
    // personal exercises and proposals belong to the pupils too.
    DonneesGroupe(QString repertoireBilans, QString groupe, QStringList racinesExercicesPersos, Services services);

    // The save dialog on "<group>_<date>.tar", then the archive; true when written.
    bool Archive();
    // After a confirmation; true when the group's folder is gone.
    bool EffaceGroupe();
    // After a confirmation; true when nothing of the pupil remains.
    bool EffaceEleve(const QString &eleve);

private:
    [[nodiscard]] bool confirme(const QString &question);

    QString m_bilans;
    QString m_groupe;
    QStringList m_racines;
    Services m_services;
};

}  // namespace quill
