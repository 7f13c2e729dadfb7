/*
 * Runs a question-and-answer exercise whose items have the form "question|answer|answer…".
 * ItemSuivant splits the current item at its first bar, starts the clock at once and restores the
 * instruction in the model zone. jaiEcrit checks the typed text against every accepted answer,
 * using the case, space, permutation and word settings read from the exercise. A right answer goes
 * through TermineItem to the next item; a wrong one records a failure. The model zone holds the
 * instruction, except while AfficheReponse shows the first accepted answer.
 */
#include "parties/partiequillthink.h"

#include "base/texte.h"
#include "exercices/comparaison.h"
#include "parties/bruitages.h"

namespace quill {

PartieQuillthink::PartieQuillthink(const ServicesPartie &services, VueQuillthink &vue) : Partie(services, vue) {}

void PartieQuillthink::videZonesDebutPartie()
{
    vue().ecritZone(VueQuillthink::Zone::Modele, QString());
    vue().ecritZone(VueQuillthink::Zone::Saisie, QString());
    vue().ecritZone(VueQuillthink::Zone::MotATraduire, QString());
    vue().ecritLibelle(Libelle::DossierCourant, QString());
    m_questionCourante.clear();
    m_reponsesCourantes.clear();
}

bool PartieQuillthink::chargeExercice()
{
    if (etat().FichierExercice.isEmpty())
        return false;
    // An exercise that cannot be read (its message is shown) leaves an empty run.
    const std::optional<Exercice> ex =
        ChargeExercice(etat().FichierExercice, m_table, FichiersEleve::de(etat(), m_s.programme),
                       etat().ReponsesNecessaires, m_s.messages);
    // An unreadable exercise gives a default Exercice, so the run has no items but loading still
    // succeeds.
    const Exercice exercice = ex.value_or(Exercice{});
    m_consigne = exercice.Consigne;
    m_ordreAleatoire = exercice.OrdreAleatoire;
    m_modePermute = exercice.ModePermute;
    m_modeMot = exercice.ModeMot;
    m_nbItemsFichier = exercice.NbItemsFichier;
    m_liste = exercice.ListeItems;
    m_aide = exercice.Aide;
    // Every item in the list counts as chosen, whatever the file asks for.
    etat().NbItemsChoisis = static_cast<int>(m_liste.size());
    vue().ecritZone(VueQuillthink::Zone::Modele, m_consigne);
    vue().ecritLibelle(Libelle::DossierCourant, titreExercice());
    return true;
}

Commandes PartieQuillthink::commandes(EtatFenetre etat) const
{
    Commandes c = Partie::commandes(etat);
    // The listen button is enabled only when the exercise has help.
    c.jEcoute = m_aide.existe();
    return c;
}

bool PartieQuillthink::ItemSuivant()
{
    const std::optional<qsizetype> item = tireItem();
    if (!item) {
        m_questionCourante.clear();
        m_s.messages.affiche(Messages::Icone::Information, QString(),
                             QStringLiteral("Il n'y a plus d'items à retravailler dans cet exercice !"));
        return false;
    }
    m_numeroEssai = 0;
    // A highlight length of 0 clears the highlight left by the previous item.
    vue().surligneSaisie(0);
    m_tempsItem = 0;
    // The clock starts as soon as the item is drawn, not at a listen.
    demarreHorloge();
    vue().ecritZone(VueQuillthink::Zone::Modele, m_consigne);
    const QString &texte = m_liste.at(*item).Texte;
    // Example: "chien|dog|hound" gives the question "chien" and the answers "dog|hound". A text
    // without a bar gives empty answers.
    const qsizetype barre = texte.indexOf(u'|');
    m_questionCourante = barre < 0 ? texte : texte.left(barre);
    m_reponsesCourantes = barre < 0 ? QString() : texte.mid(barre + 1);
    return true;
}

void PartieQuillthink::presenteItem()
{
    passeA(EtatFenetre::Ecriture);
    vue().ecritZone(VueQuillthink::Zone::MotATraduire, m_questionCourante);
}

void PartieQuillthink::AfficheReponse(int millisecondes)
{
    // Only the first accepted answer is shown: "dog" in the example above.
    vue().ecritZone(VueQuillthink::Zone::Modele, m_reponsesCourantes.section(u'|', 0, 0));
    m_vue.redessine();
    if (millisecondes > 0) {
        attendSansHorloge(millisecondes);
        // After the timed display, the instruction takes back the model zone.
        vue().ecritZone(VueQuillthink::Zone::Modele, m_consigne);
    }
}

void PartieQuillthink::jaiEcrit()
{
    ++m_numeroEssai;
    const ReglesComparaison regles{etat().RespectMajuscules, etat().RespectEspaces, m_modePermute, m_modeMot};
    const QString brut = vue().texteSaisie();
    const Verdict verdict = VerifieReponse(m_reponsesCourantes, SaisieSurUneLigne(brut), regles);
    if (verdict.saisie != brut)
        vue().ecritZone(VueQuillthink::Zone::Saisie, verdict.saisie);
    // The verdict sets how much of the typed text is highlighted, on both right and wrong answers.
    vue().surligneSaisie(verdict.longueurSurlignee);

    if (verdict.juste) {
        arreteHorloge();
        m_tempsExercice += m_tempsItem;
        noteEssaiJuste(m_questionCourante, verdict.saisie, m_numeroEssai);
        joueSon(bruitages::kJuste);
        TermineItem();
        return;
    }

    static const TextesAide textes{
        QStringLiteral("As-tu bien saisi la réponse ? Essaie encore."),
        QStringLiteral("Non, la réponse va s'afficher, puis disparaître."),
        QStringLiteral("Oups ! Tu n'as toujours pas saisi précisément la réponse."),
        QStringLiteral("Observe la réponse, puis clique sur <OK>."),
        QStringLiteral("Observe bien la réponse et recopie-la."),
    };
    // The failure is stored under the full item text, with the accepted answers split into a list
    // and the whole answer string as the model.
    enregistreEchec({m_questionCourante + u'|' + m_reponsesCourantes, m_questionCourante,
                     m_reponsesCourantes.split(u'|'), m_reponsesCourantes, verdict.saisie, m_numeroEssai == 1,
                     m_numeroEssai},
                    textes);
}

void PartieQuillthink::montreModele(int millisecondes) { AfficheReponse(millisecondes); }

QStringList PartieQuillthink::texteLisible() const
{
    if (!enEcriture(etatFenetre()))
        return {};
    return {m_consigne, m_questionCourante};
}

analyse::Pardons PartieQuillthink::pardons() const
{
    // Keeps the base pardons and adds only the word mode from the exercise.
    analyse::Pardons p = Partie::pardons();
    p.modeMot = m_modeMot;
    return p;
}

void PartieQuillthink::cacheModele()
{
    vue().ecritZone(VueQuillthink::Zone::Modele, m_consigne);
    m_vue.redessine();
}

void PartieQuillthink::TermineItem()
{
    m_s.retours.MessagePerso(QStringLiteral("C'est bien, item réussi, continue."), kImageBon);
    journal().ItemReussi(m_questionCourante, m_tempsItem);
    // The success table is keyed by the question alone, while crediteItem gets the full item text.
    const bool premierEssai = m_numeroEssai == 1;
    if (premierEssai && m_bonus == 5)
        m_table.AjouteReussite(m_questionCourante);
    crediteItem(m_questionCourante + u'|' + m_reponsesCourantes, premierEssai);

    // The writing area is emptied only when another item follows.
    if (ItemSuivant()) {
        vue().ecritZone(VueQuillthink::Zone::Saisie, QString());
        presenteItem();
        return;
    }
    FinExercice();
}

}  // namespace quill
