#pragma once

// The suite's own pictures: SVG drawings in the Qt resource images.qrc, under
// ":/images/". Windows take their paths from here, e.g.
//     bStop->setIcon(QIcon(images::Stop));
//     iBon->setPixmap(QIcon(images::Bon).pixmap(80, 80));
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

// Feedback: the happy and the sad face (TfMessagePerso: "Bon" / "PasBon").
inline constexpr QLatin1String Bon(":/images/bon.svg");
inline constexpr QLatin1String PasBon(":/images/pasbon.svg");

// The same cartoon child, from triumph (A) to despair (J) (TfMsgOuiNonPerso).
inline constexpr QLatin1String EnfantA(":/images/enfant_a.svg");  // shouts with joy, both fists up
inline constexpr QLatin1String EnfantB(":/images/enfant_b.svg");  // grins, a clenched fist
inline constexpr QLatin1String EnfantC(":/images/enfant_c.svg");  // winks, thumb up (also the settings dialog)
inline constexpr QLatin1String EnfantD(":/images/enfant_d.svg");  // smiles
inline constexpr QLatin1String EnfantE(":/images/enfant_e.svg");  // shrugs
inline constexpr QLatin1String EnfantF(":/images/enfant_f.svg");  // scratches its head, puzzled
inline constexpr QLatin1String EnfantG(":/images/enfant_g.svg");  // bites its nails
inline constexpr QLatin1String EnfantH(":/images/enfant_h.svg");  // gapes in shock
inline constexpr QLatin1String EnfantI(":/images/enfant_i.svg");  // cries, hands on its cheeks
inline constexpr QLatin1String EnfantJ(":/images/enfant_j.svg");  // head on the table

// The keyboard chart of TCPEcr (380 x 348): accents, capitals, @ on AZERTY.
inline constexpr QLatin1String Clavier(":/images/clavier.svg");

// Backgrounds: the exercise window (631 x 431, panels behind the score,
// bonus, item and time labels), the start window (297 x 426), the logo.
inline constexpr QLatin1String FondEcran(":/images/fond_ecran.svg");
inline constexpr QLatin1String FondAccueil(":/images/fond_accueil.svg");
inline constexpr QLatin1String Logo(":/images/logo.svg");

// Exercise window buttons. The wide ones (185 x 47) carry their text;
// the plain pictures are there for buttons that draw their own text.
inline constexpr QLatin1String Stop(":/images/stop.svg");                   // bStop, 39 x 41
inline constexpr QLatin1String ClavierBouton(":/images/clavier_bouton.svg"); // bClavier, 73 x 47
inline constexpr QLatin1String BoutonJaiEcrit(":/images/bouton_jai_ecrit.svg");
inline constexpr QLatin1String BoutonJaiLu(":/images/bouton_jai_lu.svg");       // Quillcopy's bJEcoute
inline constexpr QLatin1String BoutonJEcoute(":/images/bouton_jecoute.svg");    // Quillhear's bJEcoute
inline constexpr QLatin1String BoutonAide(":/images/bouton_aide.svg");          // Quillthink's bJEcoute
inline constexpr QLatin1String Livre(":/images/livre.svg");
inline constexpr QLatin1String Crayon(":/images/crayon.svg");
inline constexpr QLatin1String Casque(":/images/casque.svg");
inline constexpr QLatin1String Aide(":/images/aide.svg");                   // also the report window's bAide

// Start window.
inline constexpr QLatin1String Remonter(":/images/remonter.svg");          // bRemonter
inline constexpr QLatin1String Commencer(":/images/commencer.svg");        // bValider, 59 x 36
inline constexpr QLatin1String Enseignant(":/images/enseignant.svg");      // bSuperviseur
inline constexpr QLatin1String NouvelEleve(":/images/nouvel_eleve.svg");   // bNouvelEleve
inline constexpr QLatin1String Bilan(":/images/bilan.svg");                // bBilan
inline constexpr QLatin1String ExoPerso(":/images/exo_perso.svg");         // bExoPerso

// Report window.
inline constexpr QLatin1String Supprimer(":/images/supprimer.svg");        // bSupprimer
inline constexpr QLatin1String Groupes(":/images/groupes.svg");            // bGererGroupes, 61 x 25
inline constexpr QLatin1String Imprimer(":/images/imprimer.svg");          // bImprime, bImprimeItemsPersos
inline constexpr QLatin1String Modifier(":/images/modifier.svg");          // bModifier
inline constexpr QLatin1String Rafraichir(":/images/rafraichir.svg");      // bRafraichir
inline constexpr QLatin1String Banque(":/images/banque.svg");              // bBanque (web)
inline constexpr QLatin1String MiseAJour(":/images/mise_a_jour.svg");      // bApropos
inline constexpr QLatin1String Micro(":/images/micro.svg");                // bMagneto
inline constexpr QLatin1String Parametres(":/images/parametres.svg");      // settings

// Settings dialog and quit dialog.
inline constexpr QLatin1String Police(":/images/police.svg");              // bChoixPolice
inline constexpr QLatin1String Sauver(":/images/sauver.svg");              // bSauve (validate)
inline constexpr QLatin1String Annuler(":/images/annuler.svg");            // bAnnule
inline constexpr QLatin1String Reprendre(":/images/reprendre.svg");        // TfQuitter.bAnnuler
inline constexpr QLatin1String AutreExercice(":/images/autre_exercice.svg"); // TfQuitter.bNouvelExo
inline constexpr QLatin1String Quitter(":/images/quitter.svg");            // TfQuitter.bQuitter

inline constexpr std::array<QLatin1String, 10> Enfants{EnfantA, EnfantB, EnfantC, EnfantD, EnfantE,
                                                       EnfantF, EnfantG, EnfantH, EnfantI, EnfantJ};

// The end-of-exercise picture of a letter "A" to "J"; empty for any other.
inline QString enfant(const QString &lettre)
{
    if (lettre.size() != 1 || lettre.at(0) < u'A' || lettre.at(0) > u'J')
        return {};
    return Enfants[lettre.at(0).unicode() - u'A'];
}

// Every picture above, for checks and contact sheets.
inline constexpr std::array<QLatin1String, 47> Toutes{
    Bon, PasBon, EnfantA, EnfantB, EnfantC, EnfantD, EnfantE, EnfantF, EnfantG, EnfantH, EnfantI, EnfantJ,
    Clavier, FondEcran, FondAccueil, Logo,
    Stop, ClavierBouton, BoutonJaiEcrit, BoutonJaiLu, BoutonJEcoute, BoutonAide, Livre, Crayon, Casque, Aide,
    Remonter, Commencer, Enseignant, NouvelEleve, Bilan, ExoPerso,
    Supprimer, Groupes, Imprimer, Modifier, Rafraichir, Banque, MiseAJour, Micro, Parametres,
    Police, Sauver, Annuler, Reprendre, AutreExercice, Quitter};

}  // namespace images
