/*
 * Holds the table of configuration keys and the helpers around it. Each Cle row links a key as
 * compared (upper case) and as written, the key sets it belongs to (Pour), a dialog title, a
 * settings field, how the value is read (Lecture), a session field, a ceiling for numbers and a
 * folder name. Static asserts check at compile time that every row's parts agree and that the font
 * rows come last. cherche finds a row by compared key and key set, decoupe cuts a line into an
 * upper-cased key and a trimmed value, and the other helpers build titles and lines from a row.
 */
#include "classe/reglages.h"

#include "base/texte.h"

#include <algorithm>
#include <array>

namespace quill::reglages {
namespace {

using P = ParametresSaisis;
using E = EtatSession;

// titre fills %1 with the row's folder name, "_Bilans" or "_bilans".
constexpr QStringView kTitreDossierBilans = u"[Répertoire où se trouve le dossier [%1], contenant l'enregistrement des bilans]";

// Row order matters: cherche returns the first match, cleMemeMotDePasse takes index 1, and the
// font rows must stay last. The two "ENREGISTREMENT TEXTE" rows are told apart by Pour, so a given
// key set finds only one of them. The folder rows have no session field; their ceiling is the
// largest int, and the reports rows also name their own folder.
constexpr std::array kTable{
    Cle{Pour::Tous, u"MOT DE PASSE", u"Mot de passe", u"[Mot de passe enseignant]", &P::motDePasseEnseignant,
        Lecture::Texte, &E::MotDePasseEnseignant},
    Cle{Pour::Commun, u"MEME MOT DE PASSE", u"Meme mot de passe",
        u"[Le même mot de passe pour les trois logiciels]", &P::memeMotDePasse, Lecture::Aucune},
    Cle{Pour::Tous, u"ACTIF", u"Actif", u"[Mot de passe élève]", &P::motsDePasseEleves, Lecture::OuiSaufNon,
        &E::MotsDePasseEleves},
    Cle{Pour::Tous, u"REPONSES NECESSAIRES", u"Reponses necessaires",
        u"[Nombre de réponses justes nécessaires pour qu'un item soit supprimé de la liste]", &P::reponsesNecessaires,
        Lecture::Nombre, &E::ReponsesNecessaires},
    // The answer stays on screen this many seconds at most: beyond an hour,
    // the wait in milliseconds would no longer be a number.
    Cle{Pour::Tous, u"TEMPS LECTURE", u"Temps lecture", u"[Temps de lecture en secondes suite à un second échec]",
        &P::tempsLecture, Lecture::Nombre, &E::TempsLecture, 3600},
    Cle{Pour::Tous, u"BRUITAGE", u"Bruitage", u"[Activer les bruitages oui/non]", &P::bruitage, Lecture::OuiSaufNon,
        &E::Bruitage},
    Cle{Pour::Tous, u"AJOUT NOUVEL ELEVE", u"Ajout nouvel eleve", u"[Proposer aux élèves de s'inscrire]",
        &P::ajoutNouvelEleve, Lecture::OuiSaufNon, &E::AjoutNouvelEleve},
    Cle{Pour::Tous, u"IMPRESSION", u"Impression",
        u"[Proposer aux élèves l'impression de leur bilan en fin de session oui/non]", &P::impression,
        Lecture::OuiSaufNon, &E::ImpressionBilan},
    Cle{Pour::Standard, u"REPERTOIRE TEXTES", u"Repertoire Textes",
        u"[Répertoire où se trouve le dossier [%1], contenant les exercices]", &P::repertoireExercices,
        Lecture::DossierExercices},
    Cle{Pour::Quillhear, u"REPERTOIRE", u"Repertoire",
        u"[Répertoire où se trouve le dossier [%1], contenant les exercices]", &P::repertoireExercices,
        Lecture::DossierExercices},
    Cle{Pour::Standard, u"REPERTOIRE BILANS", u"Repertoire Bilans", kTitreDossierBilans, &P::repertoireBilans,
        Lecture::DossierBilans, {}, std::numeric_limits<int>::max(), u"_Bilans"},
    Cle{Pour::Quillhear, u"BILAN", u"Bilan", kTitreDossierBilans, &P::repertoireBilans, Lecture::DossierBilans, {},
        std::numeric_limits<int>::max(), u"_bilans"},
    Cle{Pour::Standard, u"ENREGISTREMENT TEXTE", u"Enregistrement texte",
        u"[Proposer aux élèves l'enregistrement de fichiers textes]]", &P::enregistrementTexte, Lecture::SeulementOui,
        &E::EnregistrementTexte},
    // Quillhear writes it and its dialog shows it, but it does not use it.
    Cle{Pour::Quillhear, u"ENREGISTREMENT TEXTE", u"Enregistrement texte",
        u"[Permettre aux élèves d'accéder au répertoire contenant les exercices]", &P::enregistrementTexte,
        Lecture::Aucune},
    Cle{Pour::Standard, u"RESPECT ESPACES", u"Respect espaces", u"[Respect des espaces]", &P::respectEspaces,
        Lecture::OuiSaufNon, &E::RespectEspaces},
    Cle{Pour::Quillhear, u"CHEMINLOGSON", u"CheminLogSon",
        u"[Chemin du logiciel utilisé pour l'enregistrement de fichiers sons]", &P::cheminLogSon, Lecture::Texte,
        &E::CheminLogSon},
    Cle{Pour::Tous, u"RESPECT MAJUSCULES", u"Respect majuscules", u"[Respect des majuscules]", &P::respectMajuscules,
        Lecture::OuiSaufNon, &E::RespectMajuscules},
    Cle{Pour::Quillhear, u"ENREGISTREMENT SON", u"Enregistrement Son",
        u"[Proposer aux élèves l'enregistrement de fichiers sons]", &P::enregistrementSon, Lecture::SeulementOui,
        &E::EnregistrementSon},
    Cle{Pour::Tous, u"POLICE", u"Police", {}, {}, Lecture::PoliceNom},
    Cle{Pour::Tous, u"TAILLE POLICE", u"Taille police", {}, {}, Lecture::PoliceTaille},
    Cle{Pour::Tous, u"STYLE POLICE", u"Style police", {}, {}, Lecture::PoliceStyle},
    Cle{Pour::Tous, u"COULEUR POLICE", u"Couleur police", {}, {}, Lecture::PoliceCouleur},
};

// The four font rows, the only rows with neither a title nor a control.
constexpr bool policeParSaLecture(Lecture l)
{
    return l == Lecture::PoliceNom || l == Lecture::PoliceTaille || l == Lecture::PoliceStyle
           || l == Lecture::PoliceCouleur;
}

// A row whose parts agree: the session's field of the kind its reading
// writes, and a title and a control for every key but the font's.
constexpr bool coherente(const Cle &c)
{
    // A Texte row needs a QString session field, the yes/no readings a bool field, and a Nombre
    // row an int field with a positive ceiling. Every other reading (folders, Aucune, font) must
    // have no session field.
    bool champ = false;
    switch (c.lecture) {
    case Lecture::Texte: champ = std::holds_alternative<QString EtatSession::*>(c.champ); break;
    case Lecture::OuiSaufNon:
    case Lecture::SeulementOui: champ = std::holds_alternative<bool EtatSession::*>(c.champ); break;
    case Lecture::Nombre: champ = std::holds_alternative<int EtatSession::*>(c.champ) && c.plafond > 0; break;
    default: champ = std::holds_alternative<std::monostate>(c.champ); break;
    }
    const bool police = policeParSaLecture(c.lecture);
    // Both key spellings must be non-empty, the font rows must be exactly the rows without a title
    // and a control, and the font rows must belong to Pour::Tous.
    return champ && !c.comparee.isEmpty() && !c.ecrite.isEmpty()
           && police == (c.titre.isEmpty() && std::holds_alternative<std::monostate>(c.controle))
           && (police ? c.pour == Pour::Tous : true);
}

// A row that breaks these rules stops the build instead of failing at run time.
static_assert(std::all_of(kTable.begin(), kTable.end(), coherente));
// The font section comes last, after the keys the settings writer writes.
static_assert(std::is_partitioned(kTable.begin(), kTable.end(),
                                  [](const Cle &c) { return !policeParSaLecture(c.lecture); }));

}  // namespace

// A view over the static array, valid for the whole run.
std::span<const Cle> table() { return kTable; }

bool concerne(const Cle &cle, JeuDeCles jeu)
{
    switch (cle.pour) {
    case Pour::Tous: return true;
    case Pour::Standard: return jeu == JeuDeCles::Standard;
    case Pour::Quillhear: return jeu == JeuDeCles::Quillhear;
    // The shared-password row belongs to no key set, so cherche never returns it; only
    // cleMemeMotDePasse reaches it.
    case Pour::Commun: return false;
    }
    // Reached only for a value outside the enumerators.
    return false;
}

// Index 1 is the "MEME MOT DE PASSE" row; reordering the table means changing this index.
const Cle &cleMemeMotDePasse() { return kTable[1]; }

const Cle *cherche(JeuDeCles jeu, QStringView comparee)
{
    // An empty key finds no row, whatever the table holds.
    if (comparee.isEmpty())
        return nullptr;
    for (const Cle &c : kTable)
        if (c.comparee == comparee && concerne(c, jeu))
            return &c;
    return nullptr;
}

Ligne decoupe(const QString &ligne)
{
    // The cut is at the first "=": "  Temps lecture = 5" gives "TEMPS LECTURE" and "5". A line
    // without "=" gives an empty Ligne.
    const qsizetype egal = ligne.indexOf(u'=');
    if (egal < 0)
        return {};
    return {texte::majuscules(texte::rogne(ligne.left(egal))), texte::rogne(ligne.mid(egal + 1))};
}

bool estDePolice(const Cle &cle) { return policeParSaLecture(cle.lecture); }

bool estLigneDePolice(const QString &ligne)
{
    // The font section's title line counts as a font line even though it has no "=".
    if (ligne == kTitrePolice)
        return true;
    // The font keys are the same for every program.
    const Cle *cle = cherche(JeuDeCles::Standard, decoupe(ligne).cle);
    return cle && estDePolice(*cle);
}

QString nomDossier(const Cle &cle, const Programme &programme)
{
    // A row without a folder of its own uses the program's exercise folder, "_Exercices_QHR" for
    // abbreviation QHR.
    return cle.dossier.isEmpty() ? programme.dossierExercices() : cle.dossier.toString();
}

QString titre(const Cle &cle, const Programme &programme)
{
    // Only the folder rows have a %1 in their title.
    if (cle.lecture == Lecture::DossierExercices || cle.lecture == Lecture::DossierBilans)
        return cle.titre.toString().arg(nomDossier(cle, programme));
    return cle.titre.toString();
}

QString ligne(const Cle &cle, const QString &valeur) { return cle.ecrite.toString() + QStringLiteral(" = ") + valeur; }

// Writes "Oui" or "Non", which estOui and estNon read back.
QString ouiNon(bool valeur) { return valeur ? QStringLiteral("Oui") : QStringLiteral("Non"); }

// Case is ignored ("oui", "OUI"), but blanks are not, so the value must already be trimmed, as
// decoupe does.
bool estOui(const QString &valeur) { return texte::majuscules(valeur) == u"OUI"; }

bool estNon(const QString &valeur) { return texte::majuscules(valeur) == u"NON"; }

}  // namespace quill::reglages
