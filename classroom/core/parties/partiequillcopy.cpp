/*
 * Runs a copying exercise in which each item line is cut into parts by DecoupeParties and the
 * pupil copies them one by one. ItemSuivant picks the item, presenteItem shows the whole model
 * with the current part in red, jEcoute hides it and starts the writing, and jaiEcrit judges
 * everything typed so far against the parts up to the current one. A right part moves on through
 * partieJuste; a wrong one goes to partieFausse, which records the failure and, from the fourth
 * try, keeps the model visible. m_partieCourante counts from 1 and indexes m_parties.
 * m_partiesAcquises lasts for the whole run and lets CompleteAcquis skip parts that were already
 * right at their first validation.
 */
#include "parties/partiequillcopy.h"

#include "exercices/comparaison.h"
#include "classe/ligneserreurs.h"
#include "exercices/exercicequillcopy.h"
#include "parties/bruitages.h"

#include <algorithm>

namespace quill {

// jusqua is clamped to 0..size, so a negative count gives an empty text and a count past the end
// gives every part. The first loop sums the lengths so the text is allocated once. Example: {"Le
// ", "chat"} with jusqua 1 gives "Le ".
QString AssembleParties(const QStringList &parties, qsizetype jusqua)
{
    jusqua = std::clamp<qsizetype>(jusqua, 0, parties.size());
    qsizetype longueur = 0;
    for (qsizetype i = 0; i < jusqua; ++i)
        longueur += parties.at(i).size();
    QString texte;
    texte.reserve(longueur);
    for (qsizetype i = 0; i < jusqua; ++i)
        texte += parties.at(i);
    return texte;
}

ModeleColorie CalculeModele(const QStringList &parties, int partieCourante)
{
    ModeleColorie m;
    m.texte = AssembleParties(parties, parties.size());
    // Converts the 1-based part number to an index clamped to 0..size. Example: with parts {"Le ",
    // "chat ", "dort"}, part 2 gives a red range starting at 3 with length 5. Part 4 gives start
    // 12, which is the text length, and length 0. Part 0 is clamped to the first part.
    const qsizetype courante = std::clamp<qsizetype>(partieCourante, 1, parties.size() + 1) - 1;
    for (qsizetype i = 0; i < courante; ++i)
        m.debutRouge += parties.at(i).size();
    m.longueurRouge = courante < parties.size() ? parties.at(courante).size() : 0;
    return m;
}

PartieQuillcopy::PartieQuillcopy(const ServicesPartie &services, VueQuillcopy &vue) : Partie(services, vue) {}

// m_partiesAcquises is kept here; chargeExercice is what clears it.
void PartieQuillcopy::videZonesDebutPartie()
{
    vue().ecritSaisie(QString());
    videModele();
    m_itemCourant.clear();
    m_parties.clear();
}

bool PartieQuillcopy::chargeExercice()
{
    if (etat().FichierExercice.isEmpty())
        return false;
    // A file that cannot be read (its message is shown) leaves a run without items.
    const std::optional<quillcopy::Exercice> ex =
        quillcopy::ChargeExercice(etat().FichierExercice, m_table, FichiersEleve::de(etat(), m_s.programme),
                                  etat().ReponsesNecessaires, m_s.messages);
    // Kept so that ItemSuivant does not add a "no more items" message on top of the read error.
    m_lectureImpossible = !ex;
    // An unreadable file still returns true, but with an empty item list, so the first ItemSuivant
    // ends the run.
    const quillcopy::Exercice exercice = ex.value_or(quillcopy::Exercice{});
    m_ordreAleatoire = exercice.OrdreAleatoire;
    m_nbItemsFichier = exercice.NbItemsFichier;
    m_liste = exercice.ListeItems;
    etat().NbItemsChoisis = exercice.NbItemsChoisis;
    m_partiesAcquises.clear();
    return true;
}

void PartieQuillcopy::presenteItem()
{
    passeA(EtatFenetre::Observation);
    AfficheModele(0);
    observePartie();
}

void PartieQuillcopy::observePartie()
{
    m_debutObservation = m_s.horloge.maintenant();
    // Left invalid until jEcoute, so a part validated without a listen records 0 seconds of
    // writing.
    m_debutEcriture = QDateTime();
    m_observation = 0;
    m_modeleRemontre = 0;
}

bool PartieQuillcopy::ItemSuivant()
{
    const std::optional<qsizetype> item = tireItem();
    if (!item) {
        m_itemCourant.clear();
        m_parties.clear();
        m_partieCourante = 1;
        // A run whose items are all done ends without a word.
        const bool aucunItem = m_liste.isEmpty() || etat().NbItemsChoisis <= 0;
        if (aucunItem && !m_lectureImpossible)
            m_s.messages.affiche(Messages::Icone::Information, QString(),
                                 QStringLiteral("Il n'y a plus d'items à retravailler dans ce dossier !"));
        return false;
    }
    // Per-item counters; m_validationsItem later decides whether the whole item was right at the
    // first try.
    m_essaisPartie = 0;
    m_validationsItem = 0;
    m_premiereEcoute = true;
    // The clock of an item starts at its first reading; until then the time
    // of the previous item must not be counted again.
    m_tempsItem = 0;
    m_itemCourant = m_liste.at(*item).Texte;
    m_parties = quillcopy::DecoupeParties(m_itemCourant);
    m_partieCourante = 1;
    return true;
}

void PartieQuillcopy::AfficheModele(int millisecondes)
{
    const ModeleColorie modele = Modele();
    vue().ecritModele(modele.texte);
    ColoriePartie(modele);
    m_vue.redessine();
    // A positive duration shows the model for that time and then hides it; 0 leaves it shown.
    if (millisecondes > 0) {
        attendSansHorloge(millisecondes);
        videModele();
    }
}

void PartieQuillcopy::ColoriePartie(const ModeleColorie &modele)
{
    vue().coloriePartie(modele.debutRouge, modele.longueurRouge);
}

void PartieQuillcopy::jEcoute()
{
    const QDateTime maintenant = m_s.horloge.maintenant();
    if (m_debutObservation.isValid())
        m_observation += m_debutObservation.msecsTo(maintenant);
    // Reset so that a second "J'ai lu." without a new observePartie does not count the same
    // observation time again.
    m_debutObservation = QDateTime();
    m_debutEcriture = maintenant;
    videModele();
    vue().prepareSaisie();
    passeA(EtatFenetre::Ecriture);
    // The item clock starts only at the item's first listen; later parts keep it running.
    if (m_premiereEcoute) {
        m_tempsItem = 0;
        demarreHorloge();
        m_premiereEcoute = false;
    }
}

void PartieQuillcopy::jaiEcrit()
{
    ++m_essaisPartie;
    ++m_validationsItem;
    const QString brut = vue().texteSaisie();
    // The typed text must contain every part up to the current one, not the current part alone.
    // The verdict's normalised text replaces the writing area only when it differs from what was
    // typed.
    const Verdict verdict = VerifieParties(AssembleParties(m_parties, m_partieCourante), SaisieSurUneLigne(brut),
                                           etat().RespectMajuscules, etat().RespectEspaces);
    if (verdict.saisie != brut)
        vue().ecritSaisie(verdict.saisie);
    if (verdict.juste)
        partieJuste();
    else
        partieFausse(verdict.saisie);
}

void PartieQuillcopy::partieJuste()
{
    const QString partie = m_parties.at(m_partieCourante - 1);
    erreurs::Ligne copie = ligneErreurs(m_itemCourant, m_essaisPartie, erreurs::Genre::Partie);
    // Rounds to the nearest second: 1499 ms gives 1 s and 1500 ms gives 2 s.
    const auto secondes = [](qint64 ms) { return int((ms + 500) / 1000); };
    copie.observation = secondes(m_observation);
    copie.modeleRemontre = m_modeleRemontre;
    copie.mots = analyse::CompteMots(partie);
    copie.ecriture = m_debutEcriture.isValid() ? secondes(m_debutEcriture.msecsTo(m_s.horloge.maintenant())) : 0;
    noteEssaiJuste(m_itemCourant, partie, m_essaisPartie, {erreurs::Ecrit(copie)});
    joueSon(bruitages::kJuste);
    // Only a part right at its first try counts as acquired for later items that share the same
    // line.
    if (m_essaisPartie == 1)
        m_partiesAcquises.insert({m_itemCourant, m_parties.at(m_partieCourante - 1)});
    if (m_partieCourante >= m_parties.size()) {
        TermineItem();
        return;
    }
    // What the pupil typed gives way to the model's own text.
    vue().ecritSaisie(AssembleParties(m_parties, m_partieCourante));
    // After moving on, CompleteAcquis may skip parts that are already acquired, possibly past the
    // last one, which also ends the item.
    ++m_partieCourante;
    CompleteAcquis();
    if (m_partieCourante > m_parties.size()) {
        TermineItem();
        return;
    }
    m_s.retours.MessagePerso(QStringLiteral("C'est bien, continue."), kImageBon);
    m_essaisPartie = 0;
    passeA(EtatFenetre::Observation);
    AfficheModele(0);
    observePartie();
}

void PartieQuillcopy::partieFausse(const QString &saisie)
{
    // valides is the text of the parts already right, and essai is whatever follows it in the
    // typed text. Example: valides "Le " and typed "Le chta" give essai "chta".
    const QString valides = AssembleParties(m_parties, m_partieCourante - 1);
    const QString essai = saisie.mid(valides.size());

    static const TextesAide textes{
        QStringLiteral("As-tu bien saisi la partie écrite en rouge ? Essaie encore."),
        QStringLiteral("Non, la partie écrite en rouge va s'afficher, puis disparaître."),
        QStringLiteral("Oups ! Tu n'as toujours pas saisi précisément la partie écrite en rouge."),
        QStringLiteral("Observe la partie écrite en rouge, puis clique sur <OK>."),
        QStringLiteral("Observe bien la partie écrite en rouge et recopie-la."),
    };
    // Only the item's very first validation logs the model and marks the failure.
    enregistreEchec({m_itemCourant, m_itemCourant, {m_parties.at(m_partieCourante - 1)},
                     AssembleParties(m_parties, m_parties.size()), essai, m_validationsItem == 1, m_essaisPartie},
                    textes);
    // The fourth wrong validation of the same part, and every one after it, keeps the model on
    // screen while the pupil writes.
    if (m_essaisPartie >= 4)
        passeA(EtatFenetre::EcritureAvecModele);

    // The parts already right come back as the model writes them; the attempt
    // stays, selected, so that typing replaces it.
    vue().ecritSaisie(valides + essai, valides.size());
}

void PartieQuillcopy::montreModele(int millisecondes)
{
    // Counted for the mistakes line written in partieJuste; observePartie resets it for each part.
    ++m_modeleRemontre;
    AfficheModele(millisecondes);
}

void PartieQuillcopy::cacheModele() { videModele(); }

void PartieQuillcopy::CompleteAcquis()
{
    // Each skipped part also counts as a validation, so TermineItem can still count the item as
    // right at the first try. Example: with three parts where parts 1 and 2 are acquired, part 1
    // moves on to part 3, the validation count rises by 2, and the writing area shows parts 1 and
    // 2.
    const int avant = m_partieCourante;
    while (m_partieCourante <= m_parties.size()
           && m_partiesAcquises.contains({m_itemCourant, m_parties.at(m_partieCourante - 1)})) {
        ++m_partieCourante;
        ++m_validationsItem;
    }
    if (m_partieCourante != avant)
        vue().ecritSaisie(AssembleParties(m_parties, m_partieCourante - 1));
}

void PartieQuillcopy::TermineItem()
{
    // An item whose every part was right at its first validation earlier in
    // the run is complete as soon as it is chosen: the loop ends it at once.
    for (;;) {
        arreteHorloge();
        m_tempsExercice += m_tempsItem;
        m_s.retours.MessagePerso(QStringLiteral("C'est bien, item réussi, continue."), kImageBon);
        journal().ItemReussi(m_itemCourant, m_tempsItem);
        // Each part right at its first validation, or filled in.
        const bool premierEssai = m_validationsItem == m_parties.size();
        // The success table gets the item only when it was right at the first try and m_bonus is
        // 5.
        if (premierEssai && m_bonus == 5)
            m_table.AjouteReussite(m_itemCourant);
        crediteItem(m_itemCourant, premierEssai);

        if (!ItemSuivant()) {
            FinExercice();
            return;
        }
        vue().ecritSaisie(QString());
        videModele();
        CompleteAcquis();
        // Some part still needs writing, so it is presented; otherwise the loop ends this item as
        // well.
        if (m_partieCourante <= m_parties.size()) {
            presenteItem();
            return;
        }
    }
}

void PartieQuillcopy::arreteFenetre()
{
    videModele();
    Partie::arreteFenetre();
}

}  // namespace quill

namespace quill {

QStringList PartieQuillcopy::texteLisible() const
{
    // In Arret nothing is read aloud.
    switch (etatFenetre()) {
    case EtatFenetre::Observation:
        return {QStringLiteral("Observe la partie écrite en rouge, puis clique sur « J'ai lu. ».")};
    case EtatFenetre::Ecriture:
        return {QStringLiteral("Écris de mémoire la partie que tu as lue en rouge, puis clique sur « J'ai écrit. ».")};
    case EtatFenetre::EcritureAvecModele:
        return {QStringLiteral("Recopie la partie écrite en rouge, puis clique sur « J'ai écrit. ».")};
    case EtatFenetre::Arret: break;
    }
    return {};
}

}  // namespace quill
