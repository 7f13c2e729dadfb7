#pragma once

#include "classe/profilaffichage.h"

#include <QFont>

class QTextEdit;
class QWidget;

// A pupil's display profile on the windows: the font of the texts a pupil
// reads and writes, the spacing of their lines, high contrast. Andika and
// OpenDyslexic are looked up only when a profile names them.
namespace quill::affichage {

// The font with the profile's size (from 100 to 200 % of its own), family
// and letter spacing.
QFont avecProfil(QFont police, const ProfilAffichage &profil);

// Lines of the area spaced by half a line when `espacees`, kept so as the
// text changes; dark text on white when `contraste`.
void appliqueZone(QTextEdit *zone, const ProfilAffichage &profil);

// Tells a screen reader at once what a window that has just opened says (a
// right or wrong answer, the help, the end of an exercise): the text becomes
// the window's and its focused button's description, and an alert is sent.
void annonce(QWidget *fenetre, QWidget *focus, const QString &texte);

// The profile of the visitor, who has no file: kept until the program ends.
ProfilAffichage &profilVisiteur();

// The pupil's profile: the visitor's when `utilisateur` is empty.
ProfilAffichage profilDe(const QString &repertoireGroupe, const QString &utilisateur);

}  // namespace quill::affichage
