/*
 * Runs a dictation in which each item is the name of a sound file in the exercise folder.
 * ItemSuivant resets the per-item counters, draws the item and preloads its sound. ecoute plays
 * the sound at normal or slow speed, and on the first listen it starts the clock and shows the
 * companion text and picture. jaiEcrit checks the typed text with VerifieDictee and hands it to
 * itemJuste or itemFaux. An item's detail line in the log is opened by noteEchec at the first
 * failure, extended by later failures and closed by itemJuste, with m_ligneDetailOuverte tracking
 * that state.
 */
#include "parties/partiequillhear.h"

#include "base/resolveurnoms.h"
#include "classe/ligneserreurs.h"
#include "classe/lignesjournal.h"
#include "classe/operationsfichiers.h"
#include "classe/session.h"
#include "exercices/exercicequillhear.h"
#include "parties/bruitages.h"

#include <QDir>
#include <QFileInfo>

namespace quill {

PartieQuillhear::PartieQuillhear(const ServicesPartie &services, VueQuillhear &vue) : Partie(services, vue) {}

QString PartieQuillhear::titreExercice() const
{
    // cleanPath removes a trailing separator, so "…/animaux/" gives "animaux" rather than an empty
    // name.
    return QFileInfo(QDir::cleanPath(etat().FichierExercice)).fileName();
}

void PartieQuillhear::InstalleDossiers()
{
    OperationsFichiersDisque disque;
    InstalleMedias(m_s.dossierProgramme, disque);
}

Commandes PartieQuillhear::commandes(EtatFenetre etat) const
{
    Commandes c = Partie::commandes(etat);
    // The listen button is available in every state except Arret, including while the pupil
    // writes.
    c.jEcoute = etat != EtatFenetre::Arret;
    return c;
}

void PartieQuillhear::videZonesDebutPartie()
{
    vue().ecritZone(VueQuillhear::Zone::Modele, QString());
    vue().ecritZone(VueQuillhear::Zone::Saisie, QString());
    m_item.clear();
}

bool PartieQuillhear::chargeExercice()
{
    // The start window has loaded the pupil's success table.
    const DossierSons dossier = ChargeDossierSons(etat().FichierExercice, m_table, etat().ReponsesNecessaires);
    m_liste = dossier.ListeItems;
    m_ordreAleatoire = dossier.OrdreAleatoire;
    m_nbItemsFichier = dossier.NbItemsFichier;
    etat().NbItemsChoisis = dossier.NbItemsChoisis;
    // The settings may have changed the font while the start window was open.
    vue().appliquePolice(etat().FontDialog1);
    return true;
}

void PartieQuillhear::presenteItem() { passeA(EtatFenetre::Observation); }

bool PartieQuillhear::ItemSuivant()
{
    // The default picture comes back before each item; only the first listen replaces it with the
    // companion image.
    vue().afficheImage(ImageParDefaut(m_s.dossierProgramme, kImageItem));
    m_texteCompagnon.clear();
    vue().afficheMessage({});
    m_premiereEcoute = true;
    // The counters are reset before the draw, so they are zero even when no item is left.
    m_numeroEssai = 0;
    m_ecoutes = 0;
    m_ecoutesLentes = 0;
    m_tempsItem = 0;
    const std::optional<qsizetype> item = tireItem();
    if (!item) {
        // With items in the run, none left means the exercise is over.
        if (m_liste.isEmpty())
            m_s.messages.affiche(Messages::Icone::Information, QString(),
                                 QStringLiteral("Il n'y a plus d'items à retravailler dans ce dossier !"));
        m_item.clear();
        return false;
    }
    m_item = m_liste.at(*item).Texte;
    // Loaded ahead while the pupil reads: "J'écoute." starts it at once.
    m_s.sons.prepare(ResolveurNoms::instance().trouve(etat().FichierExercice, m_item, ResolveurNoms::Genre::Fichier));
    return true;
}

void PartieQuillhear::jEcoute() { ecoute(1.0); }

void PartieQuillhear::bJEcouteLentementClick()
{
    // Whenever "J'écoute." may be used.
    if (commandes(m_etatFenetre).jEcoute && !m_enAttente && !m_finProgramme)
        ecoute(kVitesseLente);
}

void PartieQuillhear::ecoute(double vitesse)
{
    // Nothing to play once the list is exhausted.
    if (m_item.isEmpty())
        return;
    const QString dossier = etat().FichierExercice;
    const QString son = ResolveurNoms::instance().trouve(dossier, m_item, ResolveurNoms::Genre::Fichier);
    if (son.isEmpty()) {
        // Gone since the folder was listed: the listening stops here.
        m_s.messages.affiche(Messages::Icone::Erreur, QString(),
                             MessageSonIllisible(QDir(dossier).filePath(m_item)));
        return;
    }
    // Only a speed other than exactly 1.0 counts as a slow listen; both kinds count in m_ecoutes.
    if (vitesse == 1.0) {
        m_s.sons.joue(son);
    } else {
        m_s.sons.joueAVitesse(son, vitesse);
        ++m_ecoutesLentes;
    }
    ++m_ecoutes;
    passeA(EtatFenetre::Ecriture);
    // Later listens only play the sound again and keep the window in Ecriture.
    if (!m_premiereEcoute)
        return;

    // The first listening starts the clock and brings the item's text and picture.
    m_premiereEcoute = false;
    m_tempsItem = 0;
    demarreHorloge();
    const QString texte = FichierCompagnon(dossier, m_item, Compagnon::Texte);
    if (!texte.isEmpty()) {
        // A companion text that cannot be read gives no lines.
        m_texteCompagnon = LitTexteCompagnon(texte).value_or(QStringList());
        vue().afficheMessage(m_texteCompagnon);
    }
    const QString image = FichierCompagnon(dossier, m_item, Compagnon::Image);
    if (!image.isEmpty())
        vue().afficheImage(image);
}

void PartieQuillhear::jaiEcrit()
{
    if (m_item.isEmpty())
        return;
    ++m_numeroEssai;
    const QString brut = vue().texteSaisie();
    const VerdictDictee verdict = VerifieDictee(m_item, SaisieSurUneLigne(brut), etat().RespectMajuscules, m_ordreAleatoire);
    if (verdict.saisie != brut)
        vue().ecritZone(VueQuillhear::Zone::Saisie, verdict.saisie);
    if (verdict.juste)
        itemJuste(verdict.saisie);
    else
        itemFaux(verdict.saisie);
}

void PartieQuillhear::itemJuste(const QString &saisie)
{
    arreteHorloge();
    m_tempsExercice += m_tempsItem;

    // The mistakes line records the listens made for this item, with the slow ones counted apart.
    erreurs::Ligne ecoutes = ligneErreurs(ReponseNotee(m_item), m_numeroEssai, erreurs::Genre::Ecoutes);
    ecoutes.ecoutes = m_ecoutes;
    ecoutes.lentes = m_ecoutesLentes;
    noteEssaiJuste(ReponseNotee(m_item), saisie, m_numeroEssai, {erreurs::Ecrit(ecoutes)});

    const JournalEleve j = journal();
    const bool premierEssai = m_numeroEssai == 1;
    // A first-try success writes a single detail line. Any other success closes the line that
    // noteEchec opened, through DicteeFin.
    if (premierEssai) {
        const bool nouveau = m_bonus == 5;
        j.AjouteDetail({lignes::DicteeReussie(saisie, m_tempsItem, nouveau)});
        // The table is keyed by what the pupil typed.
        if (nouveau)
            m_table.AjouteReussite(saisie);
    } else {
        // Ends the line that the first wrong answer opened.
        j.AjouteDetail({lignes::DicteeFin(m_tempsItem, m_numeroEssai)});
        m_ligneDetailOuverte = false;
    }

    joueSon(bruitages::kJuste);
    m_s.retours.MessagePerso(QStringLiteral("C'est bien, continue."), kImageBon);
    crediteItem(m_item, premierEssai);
    vue().ecritZone(VueQuillhear::Zone::Saisie, QString());
    videReponse();

    // The next item is chosen before the state change. The writing area is emptied again at the
    // end, after FinExercice when the run is over.
    const bool suivant = ItemSuivant();
    passeA(EtatFenetre::Observation);
    if (!suivant)
        FinExercice();
    vue().ecritZone(VueQuillhear::Zone::Saisie, QString());
}

void PartieQuillhear::itemFaux(const QString &saisie)
{
    static const TextesAide textes{
        QStringLiteral("Ce n'est pas la bonne réponse. Essaie encore."),
        QStringLiteral("Non, la bonne réponse va s'afficher puis disparaître."),
        QStringLiteral("Observe la réponse, puis clique sur <OK>."),
        QStringLiteral("J'essaie encore."),
        QStringLiteral("Observe bien la réponse."),
    };
    // The failure is marked, and logged, under the name as the file gives it.
    const QString nom = ReponseNotee(m_item);
    enregistreEchec({m_item, nom, ReponsesAcceptees(m_item, m_ordreAleatoire), nom, saisie, m_numeroEssai == 1,
                     m_numeroEssai},
                    textes);
    // The whole wrong answer is selected, so typing the next attempt replaces it.
    vue().selectionneSaisie();
}

void PartieQuillhear::noteEchec(const JournalEleve &journal, const Echec &echec)
{
    // The first failure opens the detail line with the model and the typed text; each later
    // failure adds only its typed text.
    const QString notee = lignes::SaisieNotee(echec.essai, m_s.programme);
    if (echec.premier) {
        journal.ContinueDetail(lignes::DicteePremierEchec(echec.modele, notee));
        m_ligneDetailOuverte = true;
    } else {
        journal.ContinueDetail(lignes::DicteeEchecSuivant(notee));
    }
}

analyse::Pardons PartieQuillhear::pardons() const
{
    analyse::Pardons p;
    // Capitals are forgiven only when the settings do not require them; adjusted text and spaces
    // are never forgiven.
    p.majuscules = !etat().RespectMajuscules;
    p.adapte = false;
    p.espaces = false;
    return p;
}

void PartieQuillhear::montreModele(int millisecondes)
{
    // Painted at once.
    vue().ecritZone(VueQuillhear::Zone::Modele, ReponseAffichee(m_item, m_ordreAleatoire));
    // Repaints before the wait, so the answer is visible for the whole duration.
    m_vue.redessine();
    if (millisecondes > 0) {
        attendSansHorloge(millisecondes);
        videReponse();
    }
}

void PartieQuillhear::cacheModele() { videReponse(); }

void PartieQuillhear::videReponse() { vue().ecritZone(VueQuillhear::Zone::Modele, QString()); }

}  // namespace quill

namespace quill {

QStringList PartieQuillhear::texteLisible() const
{
    // Silent until an item exists and the window is in a writing state; the companion lines follow
    // the instruction.
    if (m_item.isEmpty() || !enEcriture(etatFenetre()))
        return {};
    return QStringList{QStringLiteral("Écris ce que tu as entendu, puis clique sur « J'ai écrit. ».")} + m_texteCompagnon;
}

QStringList PartieQuillhear::reponsesItem() const
{
    return m_item.isEmpty() ? QStringList() : ReponsesAcceptees(m_item, m_ordreAleatoire);
}

}  // namespace quill
