#pragma once

// The suite's own pictures: SVG drawings in the Qt resource images.qrc, under
// ":/images/". Windows take their paths from here, e.g.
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
inline constexpr QLatin1String kBon(":/images/bon.svg");
inline constexpr QLatin1String kPasBon(":/images/pasbon.svg");

// The same cartoon child, from triumph (A) to despair (J) (TfMsgOuiNonPerso).
inline constexpr QLatin1String kEnfantA(":/images/enfant_a.svg");  // shouts with joy, both fists up
inline constexpr QLatin1String kEnfantB(":/images/enfant_b.svg");  // grins, a clenched fist
inline constexpr QLatin1String kEnfantC(":/images/enfant_c.svg");  // winks, thumb up (also the settings dialog)
inline constexpr QLatin1String kEnfantD(":/images/enfant_d.svg");  // smiles
inline constexpr QLatin1String kEnfantE(":/images/enfant_e.svg");  // shrugs
inline constexpr QLatin1String kEnfantF(":/images/enfant_f.svg");  // scratches its head, puzzled
inline constexpr QLatin1String kEnfantG(":/images/enfant_g.svg");  // bites its nails
inline constexpr QLatin1String kEnfantH(":/images/enfant_h.svg");  // gapes in shock
inline constexpr QLatin1String kEnfantI(":/images/enfant_i.svg");  // cries, hands on its cheeks
inline constexpr QLatin1String kEnfantJ(":/images/enfant_j.svg");  // head on the table

// The keyboard chart of TCPEcr (380 x 348): accents, capitals, @ on AZERTY.
inline constexpr QLatin1String kClavier(":/images/clavier.svg");

// Backgrounds: the exercise window (631 x 431, panels behind the score,
// bonus, item and time labels), the start window (297 x 426), the logo.
inline constexpr QLatin1String kFondEcran(":/images/fond_ecran.svg");
inline constexpr QLatin1String kFondAccueil(":/images/fond_accueil.svg");
inline constexpr QLatin1String kLogo(":/images/logo.svg");

// Exercise window buttons. The wide ones (185 x 47) carry their text;
// the plain pictures are there for buttons that draw their own text.
inline constexpr QLatin1String kStop(":/images/stop.svg");                   // bStop, 39 x 41
inline constexpr QLatin1String kClavierBouton(":/images/clavier_bouton.svg"); // bClavier, 73 x 47
inline constexpr QLatin1String kBoutonJaiEcrit(":/images/bouton_jai_ecrit.svg");
inline constexpr QLatin1String kBoutonJaiLu(":/images/bouton_jai_lu.svg");       // Quillcopy's bJEcoute
inline constexpr QLatin1String kBoutonJEcoute(":/images/bouton_jecoute.svg");    // Quillhear's bJEcoute
inline constexpr QLatin1String kBoutonAide(":/images/bouton_aide.svg");          // Quillthink's bJEcoute
inline constexpr QLatin1String kLivre(":/images/livre.svg");
inline constexpr QLatin1String kCrayon(":/images/crayon.svg");
inline constexpr QLatin1String kCasque(":/images/casque.svg");
inline constexpr QLatin1String kAide(":/images/aide.svg");                   // also the report window's bAide

// Start window.
inline constexpr QLatin1String kRemonter(":/images/remonter.svg");          // bRemonter
inline constexpr QLatin1String kCommencer(":/images/commencer.svg");        // bValider, 59 x 36
inline constexpr QLatin1String kEnseignant(":/images/enseignant.svg");      // bSuperviseur
inline constexpr QLatin1String kNouvelEleve(":/images/nouvel_eleve.svg");   // bNouvelEleve
inline constexpr QLatin1String kBilan(":/images/bilan.svg");                // bBilan
inline constexpr QLatin1String kExoPerso(":/images/exo_perso.svg");         // bExoPerso

// Report window.
inline constexpr QLatin1String kSupprimer(":/images/supprimer.svg");        // bSupprimer
inline constexpr QLatin1String kGroupes(":/images/groupes.svg");            // bGererGroupes, 61 x 25
inline constexpr QLatin1String kImprimer(":/images/imprimer.svg");          // bImprime, bImprimeItemsPersos
inline constexpr QLatin1String kModifier(":/images/modifier.svg");          // bModifier
inline constexpr QLatin1String kRafraichir(":/images/rafraichir.svg");      // bRafraichir
inline constexpr QLatin1String kBanque(":/images/banque.svg");              // bBanque (web)
inline constexpr QLatin1String kMiseAJour(":/images/mise_a_jour.svg");      // bApropos
inline constexpr QLatin1String kMicro(":/images/micro.svg");                // bMagneto
inline constexpr QLatin1String kParametres(":/images/parametres.svg");      // settings

// Settings dialog and quit dialog.
inline constexpr QLatin1String kPolice(":/images/police.svg");              // bChoixPolice
inline constexpr QLatin1String kSauver(":/images/sauver.svg");              // bSauve (validate)
inline constexpr QLatin1String kAnnuler(":/images/annuler.svg");            // bAnnule
inline constexpr QLatin1String kReprendre(":/images/reprendre.svg");        // TfQuitter.bAnnuler
inline constexpr QLatin1String kAutreExercice(":/images/autre_exercice.svg"); // TfQuitter.bNouvelExo
inline constexpr QLatin1String kQuitter(":/images/quitter.svg");            // TfQuitter.bQuitter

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
