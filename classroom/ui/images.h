#pragma once

// The suite's own pictures: SVG drawings (images/*.svg) turned into raw
// pixels at build time (ui/imagesbrutes.h), each at its own size and at
// twice it ("name@2x.qimg", which Qt takes by itself on screens of two pixels
// a point), in the Qt resources "images" and "images2x" under ":/images/".
// Windows take their paths from here and the pictures through pixmap() and
// icone(), e.g.
//     bStop->setIcon(images::icone(images::kStop));
//     Fond->setPixmap(images::pixmap(images::kFondAccueil));
// which use the pixels where the resource holds them (QIcon(path) and
// QPixmap(path) read them too, through an image reader, with a copy).
// quill_ui is a static library: call initialiseImages() once (the program's
// main or the window that shows the first picture) so that the linker keeps
// the resources and the reader of their format, and Qt registers them.

#include <QChar>
#include <QLatin1String>
#include <QString>

#include <array>

class QIcon;
class QPixmap;

void initialiseImages();

namespace images {

// The picture of this resource path, at twice its size on screens of two
// pixels a point; null for a path that holds none of the suite's pictures.
QPixmap pixmap(const QString &chemin);
QIcon icone(const QString &chemin);

// Feedback: the happy and the sad face (TfMessagePerso: "kBon" / "kPasBon").
inline constexpr QLatin1String kBon(":/images/bon.qimg");
inline constexpr QLatin1String kPasBon(":/images/pasbon.qimg");

// The same cartoon child, from triumph (A) to despair (J) (TfMsgOuiNonPerso).
inline constexpr QLatin1String kEnfantA(":/images/enfant_a.qimg");  // shouts with joy, both fists up
inline constexpr QLatin1String kEnfantB(":/images/enfant_b.qimg");  // grins, a clenched fist
inline constexpr QLatin1String kEnfantC(":/images/enfant_c.qimg");  // winks, thumb up (also the settings dialog)
inline constexpr QLatin1String kEnfantD(":/images/enfant_d.qimg");  // smiles
inline constexpr QLatin1String kEnfantE(":/images/enfant_e.qimg");  // shrugs
inline constexpr QLatin1String kEnfantF(":/images/enfant_f.qimg");  // scratches its head, puzzled
inline constexpr QLatin1String kEnfantG(":/images/enfant_g.qimg");  // bites its nails
inline constexpr QLatin1String kEnfantH(":/images/enfant_h.qimg");  // gapes in shock
inline constexpr QLatin1String kEnfantI(":/images/enfant_i.qimg");  // cries, hands on its cheeks
inline constexpr QLatin1String kEnfantJ(":/images/enfant_j.qimg");  // head on the table

// The keyboard chart of TCPEcr (380 x 348): accents, capitals, @ on AZERTY.
inline constexpr QLatin1String kClavier(":/images/clavier.qimg");

// Backgrounds: the exercise window (631 x 431, panels behind the score,
// bonus, item and time labels), the start window (297 x 426), the logo.
inline constexpr QLatin1String kFondEcran(":/images/fond_ecran.qimg");
inline constexpr QLatin1String kFondAccueil(":/images/fond_accueil.qimg");
inline constexpr QLatin1String kLogo(":/images/logo.qimg");

// Exercise window buttons. The wide ones (185 x 47) carry their text;
// the plain pictures are there for buttons that draw their own text.
inline constexpr QLatin1String kStop(":/images/stop.qimg");                   // bStop, 39 x 41
inline constexpr QLatin1String kClavierBouton(":/images/clavier_bouton.qimg"); // bClavier, 73 x 47
inline constexpr QLatin1String kBoutonJaiEcrit(":/images/bouton_jai_ecrit.qimg");
inline constexpr QLatin1String kBoutonJaiLu(":/images/bouton_jai_lu.qimg");       // Quillcopy's bJEcoute
inline constexpr QLatin1String kBoutonJEcoute(":/images/bouton_jecoute.qimg");    // Quillhear's bJEcoute
inline constexpr QLatin1String kBoutonAide(":/images/bouton_aide.qimg");          // Quillthink's bJEcoute
inline constexpr QLatin1String kLivre(":/images/livre.qimg");
inline constexpr QLatin1String kCrayon(":/images/crayon.qimg");
inline constexpr QLatin1String kCasque(":/images/casque.qimg");
inline constexpr QLatin1String kAide(":/images/aide.qimg");                   // also the report window's bAide

// Start window.
inline constexpr QLatin1String kRemonter(":/images/remonter.qimg");          // bRemonter
inline constexpr QLatin1String kCommencer(":/images/commencer.qimg");        // bValider, 59 x 36
inline constexpr QLatin1String kEnseignant(":/images/enseignant.qimg");      // bSuperviseur
inline constexpr QLatin1String kNouvelEleve(":/images/nouvel_eleve.qimg");   // bNouvelEleve
inline constexpr QLatin1String kBilan(":/images/bilan.qimg");                // bBilan
inline constexpr QLatin1String kExoPerso(":/images/exo_perso.qimg");         // bExoPerso

// Report window.
inline constexpr QLatin1String kSupprimer(":/images/supprimer.qimg");        // bSupprimer
inline constexpr QLatin1String kGroupes(":/images/groupes.qimg");            // bGererGroupes, 61 x 25
inline constexpr QLatin1String kImprimer(":/images/imprimer.qimg");          // bImprime, bImprimeItemsPersos
inline constexpr QLatin1String kModifier(":/images/modifier.qimg");          // bModifier
inline constexpr QLatin1String kRafraichir(":/images/rafraichir.qimg");      // bRafraichir
inline constexpr QLatin1String kBanque(":/images/banque.qimg");              // bBanque (web)
inline constexpr QLatin1String kMiseAJour(":/images/mise_a_jour.qimg");      // bApropos
inline constexpr QLatin1String kMicro(":/images/micro.qimg");                // bMagneto
inline constexpr QLatin1String kParametres(":/images/parametres.qimg");      // settings

// Settings dialog and quit dialog.
inline constexpr QLatin1String kPolice(":/images/police.qimg");              // bChoixPolice
inline constexpr QLatin1String kSauver(":/images/sauver.qimg");              // bSauve (validate)
inline constexpr QLatin1String kAnnuler(":/images/annuler.qimg");            // bAnnule
inline constexpr QLatin1String kReprendre(":/images/reprendre.qimg");        // TfQuitter.bAnnuler
inline constexpr QLatin1String kAutreExercice(":/images/autre_exercice.qimg"); // TfQuitter.bNouvelExo
inline constexpr QLatin1String kQuitter(":/images/quitter.qimg");            // TfQuitter.bQuitter

inline constexpr std::array<QLatin1String, 10> kEnfants{kEnfantA, kEnfantB, kEnfantC, kEnfantD, kEnfantE,
                                                       kEnfantF, kEnfantG, kEnfantH, kEnfantI, kEnfantJ};

// The end-of-exercise picture of a letter "A" to "J"; empty for any other.
inline QString enfant(const QString &lettre)
{
    if (lettre.size() != 1 || lettre.at(0) < u'A' || lettre.at(0) > u'J')
        return {};
    return kEnfants[lettre.at(0).unicode() - u'A'];
}

// Every picture above, for checks and contact sheets.
inline constexpr std::array<QLatin1String, 47> kToutes{
    kBon, kPasBon, kEnfantA, kEnfantB, kEnfantC, kEnfantD, kEnfantE, kEnfantF, kEnfantG, kEnfantH, kEnfantI, kEnfantJ,
    kClavier, kFondEcran, kFondAccueil, kLogo,
    kStop, kClavierBouton, kBoutonJaiEcrit, kBoutonJaiLu, kBoutonJEcoute, kBoutonAide, kLivre, kCrayon, kCasque, kAide,
    kRemonter, kCommencer, kEnseignant, kNouvelEleve, kBilan, kExoPerso,
    kSupprimer, kGroupes, kImprimer, kModifier, kRafraichir, kBanque, kMiseAJour, kMicro, kParametres,
    kPolice, kSauver, kAnnuler, kReprendre, kAutreExercice, kQuitter};

}  // namespace images
