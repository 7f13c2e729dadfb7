/*
 * Reads and writes a program's INI configuration. LitConfiguration fills an EtatSession from the
 * lines of the found file, letting each key's Lecture kind choose how the value is parsed and
 * which field it goes to. It then applies the password from a shared file beside the INI. The
 * writers read the old lines first, so a failed read stops them. They then rebuild the file:
 * parameters are regenerated from the key table while the old font lines are kept, or the reverse
 * for the font. Font style names convert both ways between a Police's four flags and one name.
 */
#include "classe/configuration.h"

#include "base/fichiertexte.h"
#include "base/resolveurnoms.h"
#include "base/texte.h"
#include "classe/fichiers.h"
#include "classe/motdepasse.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace quill {
namespace {

using reglages::Lecture;

// Number rule: greater than "0" and smaller than "9" as texts. The rule
// means a count of one or more: a value that passes it and still reads as
// zero or less ("00", "0xFFFFFFFF") is ignored too, and a value above
// `plafond` is taken as `plafond`.
void regleNombre(const QString &valeur, int &champ, int plafond)
{
    // The comparison is on texts: "12" and "0x10" pass, while "0", "9", "95", "-3" and "$10" do
    // not. The first character must lie from "0" to "8", and a text starting with "9" is not below
    // "9".
    if (!(QString::compare(valeur, QStringLiteral("0"), Qt::CaseSensitive) > 0
          && QString::compare(valeur, QStringLiteral("9"), Qt::CaseSensitive) < 0))
        return;
    // A value that does not read leaves the field unchanged. With a plafond of 10, "25" becomes
    // 10.
    if (const std::optional<int> n = texte::entier(valeur); n && *n > 0)
        champ = std::min(*n, plafond);
}

bool ecrit(const QString &fichierIni, const QStringList &lignes, Messages &messages)
{
    // On failure, the message gives the path with native separators, followed by raisonRefus().
    if (fichiertexte::ecritLignes(fichierIni, lignes))
        return true;
    messages.affiche(Messages::Icone::Erreur, QString(),
                     QStringLiteral("Impossible d'écrire le fichier %1.").arg(QDir::toNativeSeparators(fichierIni))
                         + fichiertexte::raisonRefus());
    return false;
}

// The lines of the configuration being rewritten; an error is reported.
std::optional<QStringList> litAnciennes(const QString &fichier, Messages &messages)
{
    // Reading is limited to kTailleMaxReglages. A failed read is reported here, so callers only
    // return false.
    std::optional<QStringList> lignes = fichiertexte::litLignes(fichier, fichiertexte::kTailleMaxReglages);
    if (!lignes)
        messages.affiche(Messages::Icone::Erreur, QString(),
                         fichiertexte::messageLecture(fichier, fichiertexte::kTailleMaxReglages));
    return lignes;
}

}  // namespace

// Red is in the low byte: (255, 0, 0) gives 255 and (0, 0, 255) gives 16711680. No component is
// bounded.
qint32 CodeCouleur(int rouge, int vert, int bleu) { return rouge + 256 * vert + 65536 * bleu; }

QString NomStyle(const Police &p)
{
    // Struck styles have fixed names. With all four flags set, the first test matches, so the name
    // has no UnderLine.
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
    // Without strike, the parts join in the order Bold, Italic, UnderLine, and no flag gives an
    // empty name.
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
    // Upper-cased forms of every name NomStyle can return, except the empty one.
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
    // All four flags are cleared first, so an unknown name leaves plain text.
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
    // Defaults are set first, so keys absent from the file keep them.
    etat.RepertoireExercices = dossierProgramme;
    etat.Bruitage = true;
    etat.TempsLecture = 3;

    const QString fichier = ResolveurNoms::fichierExistant(etat.FichierIni);
    if (fichier.isEmpty()) {
        // A classroom on a share that is not mounted: the folder itself is
        // missing, and the teacher is told what to check.
        if (!dossierProgramme.isEmpty() && !QFileInfo(dossierProgramme).isDir())
            messages.affiche(Messages::Icone::Erreur, QString(), MessageDossierClasseIntrouvable(dossierProgramme));
        else
            messages.affiche(Messages::Icone::Aucune, QString(), QStringLiteral("Fichier INI non trouvé."));
        return false;
    }
    const std::optional<QStringList> lignes = litAnciennes(fichier, messages);
    if (!lignes)
        return false;

    const QString deuxiemeLigne =
        QStringLiteral("\nIl est nécessaire de redéfinir son chemin d'accès dans le fichier INI.");
    auto introuvable = [&](const reglages::Cle &cle) {
        messages.affiche(Messages::Icone::Aucune, QString(),
                         QStringLiteral("Le répertoire où se trouve le dossier [") + reglages::nomDossier(cle, programme)
                             + QStringLiteral("] est introuvable.") + deuxiemeLigne);
    };
    auto dossierExercices = [&](const reglages::Cle &cle, QString valeur) {
        if (valeur.isEmpty())
            valeur = dossierProgramme + programme.dossierExercices() + u'/';
        const QString reel = ResolveurNoms::instance().resout(valeur, ResolveurNoms::Genre::Dossier);
        if (reel.isEmpty()) {
            introuvable(cle);
            return;
        }
        // etat gets the path as the system reports it after the change, not the text written in
        // the file.
        QDir::setCurrent(reel);  // the exercise root is the current folder (plateforme/plateforme.h)
        etat.RepertoireExercices = AvecSeparateur(QDir::currentPath());
    };
    auto dossierBilans = [&](const reglages::Cle &cle, QString valeur) {
        if (valeur.isEmpty())
            valeur = dossierProgramme + QStringLiteral("_Bilans/");
        // Only existence is checked, and the value is stored as written, unlike the exercise
        // folder, which stores the resolved path.
        if (!ResolveurNoms::instance().existe(valeur, ResolveurNoms::Genre::Dossier)) {
            introuvable(cle);
            return;
        }
        etat.RepertoireBilans = AvecSeparateur(valeur);
    };

    for (const QString &brute : *lignes) {
        const reglages::Ligne l = reglages::decoupe(brute);
        // Lines whose key is not in this program's set are ignored. A repeated key is processed
        // again, in file order.
        const reglages::Cle *cle = reglages::cherche(programme.cles, l.cle);
        if (!cle)
            continue;
        const QString &v = l.valeur;
        switch (cle->lecture) {
        case Lecture::Aucune:
            break;
        case Lecture::Texte:
            // The member pointer in cle->champ must have the type its Lecture kind implies, or
            // std::get throws std::bad_variant_access.
            etat.*std::get<QString EtatSession::*>(cle->champ) = v;
            break;
        case Lecture::OuiSaufNon:
            // OuiSaufNon is true unless the value reads as no; SeulementOui is true only when it
            // reads as yes.
            etat.*std::get<bool EtatSession::*>(cle->champ) = !reglages::estNon(v);
            break;
        case Lecture::SeulementOui:
            etat.*std::get<bool EtatSession::*>(cle->champ) = reglages::estOui(v);
            break;
        case Lecture::Nombre:
            regleNombre(v, etat.*std::get<int EtatSession::*>(cle->champ), cle->plafond);
            break;
        case Lecture::DossierExercices:
            dossierExercices(*cle, v);
            break;
        case Lecture::DossierBilans:
            dossierBilans(*cle, v);
            break;
        case Lecture::PoliceNom:
            if (!v.isEmpty())
                etat.FontDialog1.nom = v;
            break;
        case Lecture::PoliceTaille:
            // The leading number is taken, so "12pt" gives 12. Zero or no number keeps the current
            // size, and a negative number is stored.
            if (const std::optional<int> t = texte::entierDeDebut(v); t && *t != 0)
                etat.FontDialog1.taille = *t;
            break;
        case Lecture::PoliceStyle:
            if (!v.isEmpty())
                StyleDepuisNom(v, etat.FontDialog1);
            break;
        case Lecture::PoliceCouleur:
            // The value may be decimal or hexadecimal, so "$FF" gives 255 and "$FFFFFFFF" gives
            // -1. A value that does not read keeps the current colour.
            if (const std::optional<int> code = texte::entier(v))
                etat.FontDialog1.couleur = *code;
            break;
        }
    }
    // One teacher password for the three programs, where the teachers chose it.
    if (const std::optional<ReglageCommun> commun = LitReglageCommun(fichier); commun && commun->memeMotDePasse)
        etat.MotDePasseEnseignant = commun->motDePasse;
    return true;
}

QStringList LignesParametres(const ParametresSaisis &p, const Programme &programme)
{
    QStringList l;
    // Keys come in table order. Keys outside the program and the font keys are left out;
    // EnregistrePolice writes the font keys.
    for (const reglages::Cle &cle : reglages::table()) {
        if (!reglages::concerne(cle, programme.cles) || reglages::estDePolice(cle))
            continue;
        QString valeur;
        // The teacher password goes through motdepasse::formeAEcrire, other text fields are
        // copied, and a control of any other kind writes an empty value.
        if (const auto *champ = std::get_if<QString ParametresSaisis::*>(&cle.controle))
            valeur = *champ == &ParametresSaisis::motDePasseEnseignant
                         ? motdepasse::formeAEcrire(p.motDePasseEnseignant, p.motDePasseSaisi)
                         : p.**champ;
        else if (const auto *coche = std::get_if<bool ParametresSaisis::*>(&cle.controle))
            valeur = reglages::ouiNon(p.**coche);
        // Each key gives three lines: its title, its key line and a blank.
        l << reglages::titre(cle, programme) << reglages::ligne(cle, valeur) << QString();
    }
    return l;
}

bool EnregistreParametres(const QString &fichierIni, const ParametresSaisis &p, const Programme &programme,
                          Messages &messages)
{
    const QString fichier = ResolveurNoms::fichierExistant(fichierIni);
    if (fichier.isEmpty())
        return false;
    const std::optional<QStringList> anciennes = litAnciennes(fichier, messages);
    if (!anciennes)
        return false;
    QStringList lignes = LignesParametres(p, programme);
    // The old file's font lines are kept, now placed after all parameters.
    for (const QString &l : *anciennes)
        if (reglages::estLigneDePolice(l))
            lignes << l;
    return ecrit(fichier, lignes, messages);
}

bool EnregistrePolice(const QString &fichierIni, const Police &police, Messages &messages)
{
    const QString fichier = ResolveurNoms::fichierExistant(fichierIni);
    if (fichier.isEmpty())
        return false;
    const std::optional<QStringList> anciennes = litAnciennes(fichier, messages);
    if (!anciennes)
        return false;
    QStringList lignes;
    // Every line except the font lines is kept in place, then the font section is appended anew.
    for (const QString &l : *anciennes)
        if (!reglages::estLigneDePolice(l))
            lignes << l;
    lignes << reglages::kTitrePolice.toString();
    // Writes one line for each font key, in table order.
    for (const reglages::Cle &cle : reglages::table()) {
        switch (cle.lecture) {
        case Lecture::PoliceNom: lignes << reglages::ligne(cle, police.nom); break;
        case Lecture::PoliceTaille: lignes << reglages::ligne(cle, QString::number(police.taille)); break;
        case Lecture::PoliceStyle: lignes << reglages::ligne(cle, NomStyle(police)); break;
        case Lecture::PoliceCouleur: lignes << reglages::ligne(cle, QString::number(police.couleur)); break;
        default: break;
        }
    }
    return ecrit(fichier, lignes, messages);
}

QString FichierCommun(const QString &fichierIni)
{
    // The shared file sits in the INI file's absolute folder.
    return AvecSeparateur(QFileInfo(fichierIni).absolutePath()) + reglages::kFichierCommun;
}

std::optional<ReglageCommun> LitReglageCommun(const QString &fichierIni)
{
    const QString fichier = ResolveurNoms::fichierExistant(FichierCommun(fichierIni));
    if (fichier.isEmpty())
        return std::nullopt;
    const std::optional<QStringList> lignes = fichiertexte::litLignes(fichier, fichiertexte::kTailleMaxReglages);
    if (!lignes)
        return std::nullopt;
    ReglageCommun r;
    // The lookup result is dereferenced without a check, so the Standard key set must contain "MOT
    // DE PASSE".
    const reglages::Cle &motDePasse = *reglages::cherche(JeuDeCles::Standard, u"MOT DE PASSE");
    // Only these two keys are read, and a later line overrides an earlier one. A file with neither
    // key gives ReglageCommun's defaults.
    for (const QString &brute : *lignes) {
        const reglages::Ligne l = reglages::decoupe(brute);
        if (l.cle == reglages::cleMemeMotDePasse().comparee)
            r.memeMotDePasse = reglages::estOui(l.valeur);
        else if (l.cle == motDePasse.comparee)
            r.motDePasse = l.valeur;
    }
    return r;
}

bool EnregistreReglageCommun(const QString &fichierIni, const ReglageCommun &reglage, Messages &messages)
{
    const reglages::Cle &meme = reglages::cleMemeMotDePasse();
    const reglages::Cle &motDePasse = *reglages::cherche(JeuDeCles::Standard, u"MOT DE PASSE");
    // The whole shared file is rewritten: for each of the two keys, a title, the key line and a
    // blank.
    const QStringList lignes{meme.titre.toString(), reglages::ligne(meme, reglages::ouiNon(reglage.memeMotDePasse)),
                             QString(), motDePasse.titre.toString(), reglages::ligne(motDePasse, reglage.motDePasse),
                             QString()};
    // Unlike the other writers, this one does not stop when fichierExistant would find nothing; it
    // writes to the path that fichierExistantOu returns.
    const QString fichier = ResolveurNoms::fichierExistantOu(FichierCommun(fichierIni));
    return ecrit(fichier, lignes, messages);
}

QString MessageDossierClasseIntrouvable(const QString &dossier)
{
    // The path is cleaned and shown with native separators.
    return QStringLiteral("Le dossier de la classe %1 est introuvable.\n\n"
                          "Vérifiez que le partage réseau de la classe est bien monté sur ce poste "
                          "(ou que le disque qui le porte est branché), puis relancez le programme. "
                          "Le dossier utilisé est celui de la ligne « DossierClasse » de /etc/quill/quill.conf.")
        .arg(QDir::toNativeSeparators(QDir::cleanPath(dossier)));
}

}  // namespace quill
