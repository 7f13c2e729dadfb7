#include "classe/configuration.h"

#include "base/fichiertexte.h"
#include "base/resolveurnoms.h"
#include "base/texte.h"
#include "classe/fichiers.h"
#include "classe/motdepasse.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace quill {
namespace {

const QString kTitrePolice = QStringLiteral("[Police utilisée]");

struct Ligne {
    QString cle;     // upper-cased A to Z
    QString valeur;  // trimmed
};

Ligne decoupe(const QString &ligne)
{
    const qsizetype egal = ligne.indexOf(u'=');
    if (egal < 0)
        return {};
    return {texte::majuscules(texte::rogne(ligne.left(egal))), texte::rogne(ligne.mid(egal + 1))};
}

bool estNon(const QString &valeur) { return texte::majuscules(valeur) == u"NON"; }
bool estOui(const QString &valeur) { return texte::majuscules(valeur) == u"OUI"; }

// Number rule: greater than "0" and smaller than "9" as texts. The rule
// means a count of one or more: a value that passes it and still reads as
// zero or less ("00", "0xFFFFFFFF") is ignored too, and a value above
// `plafond` is taken as `plafond`.
void regleNombre(const QString &valeur, int &champ, int plafond = std::numeric_limits<int>::max())
{
    if (!(QString::compare(valeur, QStringLiteral("0"), Qt::CaseSensitive) > 0
          && QString::compare(valeur, QStringLiteral("9"), Qt::CaseSensitive) < 0))
        return;
    if (const std::optional<int> n = texte::entier(valeur); n && *n > 0)
        champ = std::min(*n, plafond);
}

// The answer stays on screen this many seconds at most: beyond it, the wait
// in milliseconds would no longer be a number.
constexpr int kTempsLectureMax = 3600;

bool estCleDePolice(const QString &cle)
{
    return cle == u"POLICE" || cle == u"TAILLE POLICE" || cle == u"STYLE POLICE" || cle == u"COULEUR POLICE";
}

bool estLigneDePolice(const QString &ligne)
{
    return ligne == kTitrePolice || estCleDePolice(decoupe(ligne).cle);
}

QString ouiNon(bool v) { return v ? QStringLiteral("Oui") : QStringLiteral("Non"); }

bool ecrit(const QString &fichierIni, const QStringList &lignes, Messages &messages)
{
    if (fichiertexte::ecritLignes(fichierIni, lignes))
        return true;
    messages.affiche(Messages::Icone::Erreur, QString(),
                     QStringLiteral("Impossible d'écrire le fichier %1.").arg(QDir::toNativeSeparators(fichierIni)));
    return false;
}

// The lines of the configuration being rewritten; an error is reported.
std::optional<QStringList> litAnciennes(const QString &fichier, Messages &messages)
{
    std::optional<QStringList> lignes = fichiertexte::litLignes(fichier, fichiertexte::kTailleMaxReglages);
    if (!lignes)
        messages.affiche(Messages::Icone::Erreur, QString(),
                         fichiertexte::messageLecture(fichier, fichiertexte::kTailleMaxReglages));
    return lignes;
}

}  // namespace

qint32 CodeCouleur(int rouge, int vert, int bleu) { return rouge + 256 * vert + 65536 * bleu; }

QString NomStyle(const Police &p)
{
    if (p.barre) {
        if (p.gras && p.italique)
            return QStringLiteral("BoldItalicStrike");
        if (p.gras && p.souligne)
            return QStringLiteral("BoldStrikeUnderLine");
        if (p.italique && p.souligne)
            return QStringLiteral("ItalicUnderLineStrike");
        if (p.gras)
            return QStringLiteral("BoldStrike");
        if (p.italique)
            return QStringLiteral("ItalicStrike");
        if (p.souligne)
            return QStringLiteral("UnderLineStrike");
        return QStringLiteral("StrikeOut");
    }
    QString r;
    if (p.gras)
        r += QStringLiteral("Bold");
    if (p.italique)
        r += QStringLiteral("Italic");
    if (p.souligne)
        r += QStringLiteral("UnderLine");
    return r;
}

void StyleDepuisNom(const QString &nom, Police &p)
{
    struct Style {
        const char16_t *nom;
        bool gras, italique, souligne, barre;
    };
    static const Style styles[] = {
        {u"BOLD", true, false, false, false},
        {u"ITALIC", false, true, false, false},
        {u"BOLDITALIC", true, true, false, false},
        {u"UNDERLINE", false, false, true, false},
        {u"BOLDUNDERLINE", true, false, true, false},
        {u"ITALICUNDERLINE", false, true, true, false},
        {u"BOLDITALICUNDERLINE", true, true, true, false},
        {u"STRIKEOUT", false, false, false, true},
        {u"BOLDSTRIKE", true, false, false, true},
        {u"ITALICSTRIKE", false, true, false, true},
        {u"BOLDITALICSTRIKE", true, true, false, true},
        {u"UNDERLINESTRIKE", false, false, true, true},
        {u"BOLDSTRIKEUNDERLINE", true, false, true, true},
        {u"ITALICUNDERLINESTRIKE", false, true, true, true},
    };
    const QString cle = texte::majuscules(nom);
    p.gras = p.italique = p.souligne = p.barre = false;
    for (const Style &s : styles) {
        if (cle == QStringView(s.nom)) {
            p.gras = s.gras;
            p.italique = s.italique;
            p.souligne = s.souligne;
            p.barre = s.barre;
            return;
        }
    }
}

bool LitConfiguration(EtatSession &etat, const Programme &programme, const QString &dossierProgramme,
                      Messages &messages)
{
    etat.RepertoireExercices = dossierProgramme;
    etat.Bruitage = true;
    etat.TempsLecture = 3;

    const QString fichier = ResolveurNoms::instance().resout(etat.FichierIni, ResolveurNoms::Genre::Fichier);
    if (fichier.isEmpty()) {
        messages.affiche(Messages::Icone::Aucune, QString(), QStringLiteral("Fichier INI non trouvé."));
        return false;
    }
    const std::optional<QStringList> lignes = litAnciennes(fichier, messages);
    if (!lignes)
        return false;

    const bool quillhear = programme.cles == JeuDeCles::Quillhear;
    const QString deuxiemeLigne =
        QStringLiteral("\nIl est nécessaire de redéfinir son chemin d'accès dans le fichier INI.");

    auto dossierExercices = [&](QString valeur) {
        if (valeur.isEmpty())
            valeur = dossierProgramme + programme.dossierExercices() + u'/';
        const QString reel = ResolveurNoms::instance().resout(valeur, ResolveurNoms::Genre::Dossier);
        if (reel.isEmpty()) {
            messages.affiche(Messages::Icone::Aucune, QString(),
                             QStringLiteral("Le répertoire où se trouve le dossier [")
                                 + programme.dossierExercices() + QStringLiteral("] est introuvable.")
                                 + deuxiemeLigne);
            return;
        }
        QDir::setCurrent(reel);
        etat.RepertoireExercices = AvecSeparateur(QDir::currentPath());
    };
    auto dossierBilans = [&](QString valeur) {
        if (valeur.isEmpty())
            valeur = dossierProgramme + QStringLiteral("_Bilans/");
        if (!ResolveurNoms::instance().existe(valeur, ResolveurNoms::Genre::Dossier)) {
            messages.affiche(Messages::Icone::Aucune, QString(),
                             QStringLiteral("Le répertoire où se trouve le dossier [")
                                 + (quillhear ? QStringLiteral("_bilans") : QStringLiteral("_Bilans"))
                                 + QStringLiteral("] est introuvable.") + deuxiemeLigne);
            return;
        }
        etat.RepertoireBilans = AvecSeparateur(valeur);
    };

    for (const QString &brute : *lignes) {
        const Ligne l = decoupe(brute);
        const QString &c = l.cle;
        const QString &v = l.valeur;
        if (c.isEmpty())
            continue;
        if (c == u"MOT DE PASSE")
            etat.MotDePasseEnseignant = v;
        else if (c == u"ACTIF")
            etat.MotsDePasseEleves = !estNon(v);
        else if (c == u"REPONSES NECESSAIRES")
            regleNombre(v, etat.ReponsesNecessaires);
        else if (c == u"TEMPS LECTURE")
            regleNombre(v, etat.TempsLecture, kTempsLectureMax);
        else if (c == u"BRUITAGE")
            etat.Bruitage = !estNon(v);
        else if (c == u"AJOUT NOUVEL ELEVE")
            etat.AjoutNouvelEleve = !estNon(v);
        else if (c == u"IMPRESSION")
            etat.ImpressionBilan = !estNon(v);
        else if (c == u"RESPECT MAJUSCULES")
            etat.RespectMajuscules = !estNon(v);
        else if (c == u"POLICE") {
            if (!v.isEmpty())
                etat.FontDialog1.nom = v;
        } else if (c == u"TAILLE POLICE") {
            if (const std::optional<int> t = texte::entierDeDebut(v); t && *t != 0)
                etat.FontDialog1.taille = *t;
        } else if (c == u"STYLE POLICE") {
            if (!v.isEmpty())
                StyleDepuisNom(v, etat.FontDialog1);
        } else if (c == u"COULEUR POLICE") {
            if (const std::optional<int> code = texte::entier(v))
                etat.FontDialog1.couleur = *code;
        } else if (!quillhear) {
            if (c == u"REPERTOIRE TEXTES")
                dossierExercices(v);
            else if (c == u"REPERTOIRE BILANS")
                dossierBilans(v);
            else if (c == u"ENREGISTREMENT TEXTE")
                etat.EnregistrementTexte = estOui(v);
            else if (c == u"RESPECT ESPACES")
                etat.RespectEspaces = !estNon(v);
        } else {
            if (c == u"REPERTOIRE")
                dossierExercices(v);
            else if (c == u"BILAN")
                dossierBilans(v);
            else if (c == u"ENREGISTREMENT SON")
                etat.EnregistrementSon = estOui(v);
            else if (c == u"CHEMINLOGSON")
                etat.CheminLogSon = v;
        }
    }
    return true;
}

QStringList LignesParametres(const ParametresSaisis &p, const Programme &programme,
                             const std::function<QString(const QString &)> &hacheMotDePasse)
{
    QString motDePasse = p.motDePasseEnseignant;
    if (!motDePasse.isEmpty() && !motdepasse::estHache(motDePasse))
        motDePasse = hacheMotDePasse ? hacheMotDePasse(motDePasse) : motdepasse::hache(motDePasse);

    QStringList l;
    auto paire = [&l](const QString &titre, const QString &ligne) {
        l << titre << ligne << QString();
    };
    paire(QStringLiteral("[Mot de passe enseignant]"), QStringLiteral("Mot de passe = ") + motDePasse);
    paire(QStringLiteral("[Mot de passe élève]"), QStringLiteral("Actif = ") + ouiNon(p.motsDePasseEleves));
    paire(QStringLiteral("[Nombre de réponses justes nécessaires pour qu'un item soit supprimé de la liste]"),
          QStringLiteral("Reponses necessaires = ") + p.reponsesNecessaires);
    paire(QStringLiteral("[Temps de lecture en secondes suite à un second échec]"),
          QStringLiteral("Temps lecture = ") + p.tempsLecture);
    paire(QStringLiteral("[Activer les bruitages oui/non]"), QStringLiteral("Bruitage = ") + ouiNon(p.bruitage));
    paire(QStringLiteral("[Proposer aux élèves de s'inscrire]"),
          QStringLiteral("Ajout nouvel eleve = ") + ouiNon(p.ajoutNouvelEleve));
    paire(QStringLiteral("[Proposer aux élèves l'impression de leur bilan en fin de session oui/non]"),
          QStringLiteral("Impression = ") + ouiNon(p.impression));

    const QString dossier = QStringLiteral("[Répertoire où se trouve le dossier [") + programme.dossierExercices()
                            + QStringLiteral("], contenant les exercices]");
    if (programme.cles == JeuDeCles::Standard) {
        paire(dossier, QStringLiteral("Repertoire Textes = ") + p.repertoireExercices);
        paire(QStringLiteral("[Répertoire où se trouve le dossier [_Bilans], contenant l'enregistrement des bilans]"),
              QStringLiteral("Repertoire Bilans = ") + p.repertoireBilans);
        paire(QStringLiteral("[Proposer aux élèves l'enregistrement de fichiers textes]]"),
              QStringLiteral("Enregistrement texte = ") + ouiNon(p.enregistrementTexte));
        paire(QStringLiteral("[Respect des espaces]"), QStringLiteral("Respect espaces = ") + ouiNon(p.respectEspaces));
        paire(QStringLiteral("[Respect des majuscules]"),
              QStringLiteral("Respect majuscules = ") + ouiNon(p.respectMajuscules));
    } else {
        paire(dossier, QStringLiteral("Repertoire = ") + p.repertoireExercices);
        paire(QStringLiteral("[Répertoire où se trouve le dossier [_bilans], contenant l'enregistrement des bilans]"),
              QStringLiteral("Bilan = ") + p.repertoireBilans);
        paire(QStringLiteral("[Permettre aux élèves d'accéder au répertoire contenant les exercices]"),
              QStringLiteral("Enregistrement texte = ") + ouiNon(p.enregistrementTexte));
        paire(QStringLiteral("[Chemin du logiciel utilisé pour l'enregistrement de fichiers sons]"),
              QStringLiteral("CheminLogSon = ") + p.cheminLogSon);
        paire(QStringLiteral("[Respect des majuscules]"),
              QStringLiteral("Respect majuscules = ") + ouiNon(p.respectMajuscules));
        paire(QStringLiteral("[Proposer aux élèves l'enregistrement de fichiers sons]"),
              QStringLiteral("Enregistrement Son = ") + ouiNon(p.enregistrementSon));
    }
    return l;
}

bool EnregistreParametres(const QString &fichierIni, const ParametresSaisis &p, const Programme &programme,
                          Messages &messages, const std::function<QString(const QString &)> &hacheMotDePasse)
{
    const QString fichier = ResolveurNoms::instance().resout(fichierIni, ResolveurNoms::Genre::Fichier);
    if (fichier.isEmpty())
        return false;
    const std::optional<QStringList> anciennes = litAnciennes(fichier, messages);
    if (!anciennes)
        return false;
    QStringList lignes = LignesParametres(p, programme, hacheMotDePasse);
    for (const QString &l : *anciennes)
        if (estLigneDePolice(l))
            lignes << l;
    return ecrit(fichier, lignes, messages);
}

bool EnregistrePolice(const QString &fichierIni, const Police &police, Messages &messages)
{
    const QString fichier = ResolveurNoms::instance().resout(fichierIni, ResolveurNoms::Genre::Fichier);
    if (fichier.isEmpty())
        return false;
    const std::optional<QStringList> anciennes = litAnciennes(fichier, messages);
    if (!anciennes)
        return false;
    QStringList lignes;
    for (const QString &l : *anciennes)
        if (!estLigneDePolice(l))
            lignes << l;
    lignes << kTitrePolice << QStringLiteral("Police = ") + police.nom
           << QStringLiteral("Taille police = ") + QString::number(police.taille)
           << QStringLiteral("Style police = ") + NomStyle(police)
           << QStringLiteral("Couleur police = ") + QString::number(police.couleur);
    return ecrit(fichier, lignes, messages);
}

}  // namespace quill
