/*
 * Reads and writes the teacher's editable text for validating pupils' personal items, and adds
 * items to whole groups. The text holds group headers (kPrefixeGroupe), pupil headers ("== " name
 * kSeparateur) and item lines. An optional common header, placed before the first group, gives
 * lines added to every pupil. LitTexteValidation turns the text into per-pupil blocks, common
 * lines and warnings. ModeleValidation builds the text from the proposals on disk and keeps in
 * m_montrees what each pupil had shown. EnregistreValidation reads the text back and saves or
 * validates each block against that base, and changing the group saves first. ModeleAjoutItems
 * adds the same lines to every accepted pupil of one group or of all groups.
 */
#include "modeles/validation.h"

#include "base/resolveurnoms.h"
#include "base/texte.h"
#include "classe/eleves.h"
#include "classe/exercicesperso.h"
#include "classe/fichiers.h"

#include <QDir>

namespace quill::validation {
namespace {

namespace perso = exercicesperso;

const QString kTitre = QStringLiteral("Validation des items personnels");

QString guillemets(const QString &texte) { return QStringLiteral("« ") + texte + QStringLiteral(" »"); }

// Splits on newlines and removes a trailing carriage return, so CRLF text gives the same lines. An
// empty text gives one empty line.
QStringList lignesDe(const QString &texte)
{
    QStringList lignes = texte.split(u'\n');
    for (QString &l : lignes)
        if (l.endsWith(u'\r'))
            l.chop(1);
    return lignes;
}

// Only the first 38 characters are compared, exactly and with case. A shorter line is compared
// whole.
bool estEnteteGroupe(const QString &ligne) { return ligne.left(38) == kPrefixeGroupe; }
bool estEnteteCommuns(const QString &ligne) { return ligne.left(38) == kPrefixeCommuns; }

}  // namespace

// The group header ends with the separator followed by a blank.
QString EnteteGroupe(const QString &groupe) { return kPrefixeGroupe + groupe + kSeparateur + u' '; }
QString EnteteEleve(const QString &eleve) { return QStringLiteral("== ") + eleve + kSeparateur; }

// True as soon as one line is not a header, even an empty one. A text made only of "==" lines
// gives false.
bool ValidationPossible(const QString &texte)
{
    if (texte.isEmpty())
        return false;  // no line at all
    for (const QString &l : lignesDe(texte))
        if (!l.startsWith(QStringLiteral("==")))
            return true;
    return false;
}

Lecture LitTexteValidation(const QString &texte)
{
    Lecture lecture;
    QHash<QString, int> index;  // pupil (group and name, in capitals) -> block
    // While set, item lines go to the common list.
    bool communs = false;
    // A common header counts only before the first group. Later it is handled as a misplaced
    // header.
    bool groupeVu = false;
    bool refus = false;         // the lines that follow belong to a refused header
    QString groupe;
    // Index of the current pupil's block in lecture.blocs, or -1 when lines have no pupil.
    int bloc = -1;
    QStringList orphelines;
    if (texte.isEmpty())
        return lecture;

    for (const QString &ligne : lignesDe(texte)) {
        if (estEnteteCommuns(ligne) && !groupeVu) {
            communs = true;
            continue;
        }
        // Group headers are recognised before pupil headers. One ends the common section and
        // leaves no current pupil.
        if (estEnteteGroupe(ligne)) {
            communs = false;
            groupeVu = true;
            bloc = -1;
            QString nom = ligne;
            // Prefix and separator are removed wherever they occur, ignoring case, and the rest is
            // trimmed.
            nom.remove(kPrefixeGroupe, Qt::CaseInsensitive);
            nom.remove(kSeparateur, Qt::CaseInsensitive);
            nom = texte::rogne(nom);
            if (const QString raison = perso::ControleGroupe(nom); !raison.isEmpty()) {
                lecture.avertissements << QStringLiteral("Le groupe %1 est refusé (%2) : rien n'a été enregistré "
                                                         "pour ses élèves.")
                                              .arg(guillemets(nom), raison);
                // With the group cleared, its pupil headers reach the "no group" branch, where
                // refus keeps them silent.
                groupe.clear();
                refus = true;
            } else {
                groupe = nom;
                refus = false;
            }
            continue;
        }
        if (ligne.startsWith(QStringLiteral("=="))) {
            // Pupil headers inside the common section are ignored, and their lines stay common.
            if (communs)
                continue;
            bloc = -1;
            if (estEnteteCommuns(ligne)) {
                lecture.avertissements << QStringLiteral("La ligne %1 doit être placée en tête du texte, avant le "
                                                         "premier groupe : les lignes qui la suivent n'ont pas été "
                                                         "enregistrées.")
                                              .arg(guillemets(ligne));
                refus = true;
                continue;
            }
            // Warned once; refus then silences the following headers until one is accepted.
            if (groupe.isEmpty()) {
                if (!refus)
                    lecture.avertissements << QStringLiteral("L'en-tête %1 n'est sous aucun groupe : ses items n'ont "
                                                             "pas été enregistrés.")
                                                  .arg(guillemets(ligne));
                refus = true;
                continue;
            }
            QString eleve = ligne;
            eleve.remove(kSeparateur, Qt::CaseInsensitive);
            // The name is not trimmed here: "== Hugo " keeps its blank, and EnregistreValidation
            // retries it trimmed.
            eleve.remove(QStringLiteral("== "), Qt::CaseInsensitive);
            if (const QString raison = perso::ControleEleve(eleve); !raison.isEmpty()) {
                lecture.avertissements << QStringLiteral("L'élève %1 du groupe %2 est refusé (%3) : ses items n'ont "
                                                         "pas été enregistrés.")
                                              .arg(guillemets(eleve), guillemets(groupe), raison);
                refus = true;
                continue;
            }
            refus = false;
            // Case-insensitive key, built the same way as ModeleValidation::cle.
            const QString cle = texte::majuscules(groupe) + u'/' + texte::majuscules(eleve);
            // A pupil named again is merged into the first block, with a warning.
            if (const auto it = index.constFind(cle); it != index.cend()) {
                bloc = *it;
                lecture.avertissements << QStringLiteral("L'élève %1 du groupe %2 figure deux fois dans le texte : "
                                                         "ses items ont été réunis.")
                                              .arg(guillemets(eleve), guillemets(groupe));
            } else {
                bloc = int(lecture.blocs.size());
                index.insert(cle, bloc);
                lecture.blocs.append(Bloc{groupe, eleve, {}});
            }
            continue;
        }
        // Empty lines are dropped wherever they are.
        if (ligne.isEmpty())
            continue;
        // A line goes to the common list, else the current pupil, else the orphans. Lines under a
        // refused header are dropped silently, since their header was already warned about.
        if (communs)
            lecture.communs << ligne;
        else if (bloc >= 0)
            lecture.blocs[bloc].items << ligne;
        else if (!refus)
            orphelines << ligne;
    }
    // All orphans go into one warning, each line quoted.
    if (!orphelines.isEmpty()) {
        QStringList citees;
        for (const QString &l : std::as_const(orphelines))
            citees << guillemets(l);
        lecture.avertissements << QStringLiteral("Ces lignes ne sont sous aucun élève et n'ont pas été "
                                                 "enregistrées : %1.")
                                      .arg(citees.join(QStringLiteral(", ")));
    }
    return lecture;
}

// ---------------------------------------------------------------------------
// ModeleValidation

ModeleValidation::ModeleValidation(const EtatSession &etat, Messages &messages) : m_etat(etat), m_messages(messages) {}

QString ModeleValidation::cle(const QString &groupe, const QString &eleve)
{
    return texte::majuscules(groupe) + u'/' + texte::majuscules(eleve);
}

void ModeleValidation::remplaceTexte(const QString &texte)
{
    m_texte = texte;
    // m_revision counts each change of the text.
    ++m_revision;
}

void ModeleValidation::FormActivate()
{
    // Duplicates are removed before anything is listed, and the problems found are shown.
    const QStringList erreurs = perso::DedoublonneExercicesPersos(m_etat.RepertoireExercices);
    if (!erreurs.isEmpty())
        m_messages.affiche(Messages::Icone::Avertissement, kTitre, erreurs.join(u'\n'));
    // Entry 0 is kTousLesGroupes, meaning all groups.
    m_groupes = QStringList{kTousLesGroupes} + perso::GroupesAValider(m_etat.RepertoireExercices);
    m_groupe = 0;
    // This also saves any text left from the previous showing.
    cChoixGroupeChange(0);
}

void ModeleValidation::cChoixGroupeChange(int index)
{
    // The edited text is saved, not validated, before the selection changes, and then cleared.
    EnregistreValidation(false);
    // An index out of range falls back to all groups.
    m_groupe = index >= 0 && index < m_groupes.size() ? index : 0;
    m_montrees.clear();
    QStringList aMontrer;
    if (m_groupe > 0)
        aMontrer << m_groupes.at(m_groupe);
    else
        aMontrer = perso::GroupesAValider(m_etat.RepertoireExercices);
    m_texte.clear();
    for (const QString &groupe : std::as_const(aMontrer))
        AfficheGroupeAValider(groupe);
    ++m_revision;
}

void ModeleValidation::AfficheGroupeAValider(const QString &groupe)
{
    QStringList lignes{EnteteGroupe(groupe)};
    QStringList illisibles;
    // Unreadable files are skipped and reported once the text is built.
    for (const QString &eleve : perso::ElevesAValider(m_etat.RepertoireExercices, groupe)) {
        const std::optional<QStringList> propositions = perso::LitPropositions(m_etat.RepertoireExercices, groupe, eleve);
        if (!propositions) {
            illisibles << perso::FichierAValider(m_etat.RepertoireExercices, groupe, eleve);
            continue;
        }
        lignes << EnteteEleve(eleve);
        // The entry is created even without proposals, so the pupil counts as proposed in
        // controleEleve.
        QStringList &montrees = m_montrees[cle(groupe, eleve)];
        for (const QString &l : *propositions) {
            // A proposal that looks like a header would be read back as one:
            // it is shown, and kept, behind a blank.
            lignes << (l.startsWith(QStringLiteral("==")) ? u' ' + l : l);
            // The base keeps each proposal as read, without the added blank, and leaves out empty
            // lines.
            if (!l.isEmpty())
                montrees << l;
        }
    }
    // Groups are joined by a newline.
    if (!m_texte.isEmpty())
        m_texte += u'\n';
    m_texte += lignes.join(u'\n');
    for (const QString &f : std::as_const(illisibles))
        m_messages.affiche(Messages::Icone::Avertissement, kTitre,
                           QStringLiteral("Le fichier %1 n'a pas pu être lu : ses items ne sont pas montrés.")
                               .arg(QDir::toNativeSeparators(f)));
}

QString ModeleValidation::controleEleve(const Bloc &bloc, bool valider) const
{
    ResolveurNoms &resolveur = ResolveurNoms::instance();
    // A pupil is registered when the pupil's password file exists in the group's folder under the
    // reports root.
    const QString groupeBilans = AvecSeparateur(m_etat.RepertoireBilans) + bloc.groupe + u'/';
    const bool inscrit = resolveur.existe(eleves::FichierMotDePasse(groupeBilans, bloc.eleve), ResolveurNoms::Genre::Fichier);
    const bool propose = m_montrees.contains(cle(bloc.groupe, bloc.eleve))
                         || resolveur.existe(perso::FichierAValider(m_etat.RepertoireExercices, bloc.groupe, bloc.eleve),
                                             ResolveurNoms::Genre::Fichier);
    // A registered pupil is accepted. An unregistered pupil with proposals is accepted for saving
    // but refused for validation, so the items remain to validate. With neither, the block is
    // refused.
    if (inscrit || (propose && !valider))
        return {};
    if (propose)
        return QStringLiteral("L'élève %1 n'est plus inscrit dans le groupe %2 : ses items n'ont pas été validés, "
                              "ils restent à valider.")
            .arg(guillemets(bloc.eleve), guillemets(bloc.groupe));
    return QStringLiteral("Il n'y a pas d'élève %1 dans le groupe %2 : ses items n'ont pas été enregistrés.")
        .arg(guillemets(bloc.eleve), guillemets(bloc.groupe));
}

void ModeleValidation::EnregistreValidation(bool valider)
{
    if (m_texte.isEmpty())
        return;
    const Lecture lecture = LitTexteValidation(m_texte);
    QStringList avertissements = lecture.avertissements;
    // Taken by value, so the block can be replaced by its trimmed form.
    for (Bloc bloc : lecture.blocs) {
        QString refus = controleEleve(bloc, valider);
        // Retried only when refused and the name has surrounding blanks: "Hugo " is refused, then
        // "Hugo" is accepted.
        if (!refus.isEmpty() && texte::rogne(bloc.eleve) != bloc.eleve) {
            // "== Hugo ==..." names Hugo, not "Hugo ".
            Bloc rogne = bloc;
            rogne.eleve = texte::rogne(bloc.eleve);
            if (!rogne.eleve.isEmpty() && controleEleve(rogne, valider).isEmpty()) {
                bloc = rogne;
                refus.clear();
            }
        }
        if (!refus.isEmpty()) {
            avertissements << refus;
            continue;
        }
        // The base is what was shown. It is empty for a pupil added by hand in the text.
        const QStringList base = m_montrees.value(cle(bloc.groupe, bloc.eleve));
        // The common lines are appended to each accepted pupil's items.
        const QStringList items = bloc.items + lecture.communs;
        const QString erreur =
            valider ? perso::ValidePropositions(m_etat.RepertoireExercices, bloc.groupe, bloc.eleve, base, items)
                    : perso::EnregistrePropositions(m_etat.RepertoireExercices, bloc.groupe, bloc.eleve, base, items);
        if (!erreur.isEmpty())
            avertissements << erreur;
    }
    // Text and base are cleared, so a second call does nothing until the text is built again.
    m_montrees.clear();
    remplaceTexte(QString());
    // Duplicates are removed after writing, and the problems are reported with the other warnings.
    avertissements << perso::DedoublonneExercicesPersos(m_etat.RepertoireExercices);
    if (!avertissements.isEmpty())
        m_messages.affiche(Messages::Icone::Avertissement, kTitre, avertissements.join(QStringLiteral("\n\n")));
}

void ModeleValidation::bValiderClick()
{
    // Ignored unless bValiderActif allows it.
    if (!bValiderActif())
        return;
    EnregistreValidation(true);
}

// ---------------------------------------------------------------------------
// ModeleAjoutItems

ModeleAjoutItems::ModeleAjoutItems(const EtatSession &etat, Messages &messages) : m_etat(etat), m_messages(messages) {}

void ModeleAjoutItems::FormActivate()
{
    // Groups come from the reports folder, not from the proposals.
    m_groupes = QStringList{kTousLesGroupes} + eleves::ListeGroupes(m_etat.RepertoireBilans);
    m_groupe = 0;
}

void ModeleAjoutItems::cChoixGroupeChange(int index) { m_groupe = index >= 0 && index < m_groupes.size() ? index : 0; }

bool ModeleAjoutItems::bValiderClick(const QString &texte)
{
    QStringList items;
    // Empty lines are dropped. With nothing left, an information box is shown and false returned.
    for (const QString &l : lignesDe(texte))
        if (!l.isEmpty())
            items << l;
    if (items.isEmpty()) {
        m_messages.affiche(Messages::Icone::Information, QString(), kPasDItems);
        return false;
    }
    // Index 0, or an index out of range, means all groups.
    const bool unGroupe = m_groupe > 0 && m_groupe < m_groupes.size();
    const QString question = unGroupe ? QStringLiteral("Valider pour le groupe ") + m_groupes.at(m_groupe) + QStringLiteral(" ?")
                                      : QStringLiteral("Valider pour tous les groupes ?");
    if (m_messages.demande(Messages::Icone::Question, QString(), question, Messages::Oui | Messages::Non) != Messages::Oui)
        return false;

    // For all groups, the list is read again at the time of the click.
    const QStringList groupes = unGroupe ? QStringList{m_groupes.at(m_groupe)} : eleves::ListeGroupes(m_etat.RepertoireBilans);
    QStringList erreurs;
    for (const QString &groupe : groupes) {
        // Groups and pupils refused by the controls are skipped without a message.
        if (!perso::ControleGroupe(groupe).isEmpty())
            continue;
        for (const QString &eleve : eleves::ListeEleves(AvecSeparateur(m_etat.RepertoireBilans) + groupe + u'/')) {
            if (!perso::ControleEleve(eleve).isEmpty())
                continue;
            if (const QString erreur = perso::AjouteItemsEleve(m_etat.RepertoireExercices, groupe, eleve, items);
                !erreur.isEmpty())
                erreurs << erreur;
        }
    }
    // Duplicates are removed in every case, and any error, including one from that step, makes the
    // call return false.
    erreurs << perso::DedoublonneExercicesPersos(m_etat.RepertoireExercices);
    if (!erreurs.isEmpty()) {
        m_messages.affiche(Messages::Icone::Avertissement, QStringLiteral("Ajout d'items personnels en masse"),
                           erreurs.join(QStringLiteral("\n\n")));
        return false;
    }
    return true;
}

}  // namespace quill::validation
