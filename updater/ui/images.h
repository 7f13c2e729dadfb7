#pragma once

#include <QPixmap>

namespace qllmaj {

// The fixed pictures of the window and of the about box, drawn once.
QPixmap imageBandeau(int largeur, int hauteur);  // iHead
QPixmap imageTelechargement(int cote);            // Image1
QPixmap imageLogo(int cote);                      // Image2, FetchwellLogo

}  // namespace qllmaj
