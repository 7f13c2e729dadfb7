#pragma once

// The suite's own pictures: SVG drawings (images/*.svg) made into PNG at
// build time, each at its own size and at twice it ("name@2x.png", which Qt
// takes by itself on screens of two pixels a point), in the Qt resource
// "images" under ":/images/". Windows take their paths from here, e.g.
//     bStop->setIcon(QIcon(images::kStop));
//     iBon->setPixmap(QIcon(images::kBon).pixmap(80, 80));
// quill_ui is a static library: call initialiseImages() once (the program's
// main or the window that shows the first picture) so that the linker keeps
// the resource and Qt registers it.

#include <QChar>
#include <QLatin1String>
#include <QString>

#include <array>

inline void initialiseImages()
{
    static const bool fait = [] {
        Q_INIT_RESOURCE(images);
        return true;
    }();
    (void)fait;
}

namespace images {

// Feedback: the happy and the sad face (TfMessagePerso: "kBon" / "kPasBon").
inline constexpr QLatin1String kBon(":/images/bon.png");
inline constexpr QLatin1String kPasBon(":/images/pasbon.png");

// The same cartoon child, from triumph (A) to despair (J) (TfMsgOuiNonPerso).
inline constexpr QLatin1String kEnfantA(":/images/enfant_a.png");  // shouts with joy, both fists up
inline constexpr QLatin1String kEnfantB(":/images/enfant_b.png");  // grins, a clenched fist
inline constexpr QLatin1String kEnfantC(":/images/enfant_c.png");  // winks, thumb up (also the settings dialog)
inline constexpr QLatin1String kEnfantD(":/images/enfant_d.png");  // smiles
inline constexpr QLatin1String kEnfantE(":/images/enfant_e.png");  // shrugs
inline constexpr QLatin1String kEnfantF(":/images/enfant_f.png");  // scratches its head, puzzled
inline constexpr QLatin1String kEnfantG(":/images/enfant_g.png");  // bites its nails
inline constexpr QLatin1String kEnfantH(":/images/enfant_h.png");  // gapes in shock
inline constexpr QLatin1String kEnfantI(":/images/enfant_i.png");  // cries, hands on its cheeks
inline constexpr QLatin1String kEnfantJ(":/images/enfant_j.png");  // head on the table

// The keyboard chart of TCPEcr (380 x 348): accents, capitals, @ on AZERTY.
inline constexpr QLatin1String kClavier(":/images/clavier.png");

// Backgrounds: the exercise window (631 x 431, panels behind the score,
// bonus, item and time labels), the start window (297 x 426), the logo.
inline constexpr QLatin1String kFondEcran(":/images/fond_ecran.png");
inline constexpr QLatin1String kFondAccueil(":/images/fond_accueil.png");
inline constexpr QLatin1String kLogo(":/images/logo.png");

// Exercise window buttons. The wide ones (185 x 47) carry their text;
// the plain pictures are there for buttons that draw their own text.
inline constexpr QLatin1String kStop(":/images/stop.png");                   // bStop, 39 x 41
inline constexpr QLatin1String kClavierBouton(":/images/clavier_bouton.png"); // bClavier, 73 x 47
inline constexpr QLatin1String kBoutonJaiEcrit(":/images/bouton_jai_ecrit.png");
inline constexpr QLatin1String kBoutonJaiLu(":/images/bouton_jai_lu.png");       // Quillcopy's bJEcoute
inline constexpr QLatin1String kBoutonJEcoute(":/images/bouton_jecoute.png");    // Quillhear's bJEcoute
inline constexpr QLatin1String kBoutonAide(":/images/bouton_aide.png");          // Quillthink's bJEcoute
inline constexpr QLatin1String kLivre(":/images/livre.png");
inline constexpr QLatin1String kCrayon(":/images/crayon.png");
inline constexpr QLatin1String kCasque(":/images/casque.png");
inline constexpr QLatin1String kAide(":/images/aide.png");                   // also the report window's bAide

// Start window.
inline constexpr QLatin1String kRemonter(":/images/remonter.png");          // bRemonter
inline constexpr QLatin1String kCommencer(":/images/commencer.png");        // bValider, 59 x 36
inline constexpr QLatin1String kEnseignant(":/images/enseignant.png");      // bSuperviseur
inline constexpr QLatin1String kNouvelEleve(":/images/nouvel_eleve.png");   // bNouvelEleve
inline constexpr QLatin1String kBilan(":/images/bilan.png");                // bBilan
inline constexpr QLatin1String kExoPerso(":/images/exo_perso.png");         // bExoPerso

// Report window.
inline constexpr QLatin1String kSupprimer(":/images/supprimer.png");        // bSupprimer
inline constexpr QLatin1String kGroupes(":/images/groupes.png");            // bGererGroupes, 61 x 25
inline constexpr QLatin1String kImprimer(":/images/imprimer.png");          // bImprime, bImprimeItemsPersos
inline constexpr QLatin1String kModifier(":/images/modifier.png");          // bModifier
inline constexpr QLatin1String kRafraichir(":/images/rafraichir.png");      // bRafraichir
inline constexpr QLatin1String kBanque(":/images/banque.png");              // bBanque (web)
inline constexpr QLatin1String kMiseAJour(":/images/mise_a_jour.png");      // bApropos
inline constexpr QLatin1String kMicro(":/images/micro.png");                // bMagneto
inline constexpr QLatin1String kParametres(":/images/parametres.png");      // settings

// Settings dialog and quit dialog.
inline constexpr QLatin1String kPolice(":/images/police.png");              // bChoixPolice
inline constexpr QLatin1String kSauver(":/images/sauver.png");              // bSauve (validate)
inline constexpr QLatin1String kAnnuler(":/images/annuler.png");            // bAnnule
inline constexpr QLatin1String kReprendre(":/images/reprendre.png");        // TfQuitter.bAnnuler
inline constexpr QLatin1String kAutreExercice(":/images/autre_exercice.png"); // TfQuitter.bNouvelExo
inline constexpr QLatin1String kQuitter(":/images/quitter.png");            // TfQuitter.bQuitter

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
