#include "parties/partiequillhear.h"

#include "base/resolveurnoms.h"
#include "classe/formats.h"
#include "classe/session.h"
#include "exercices/medias.h"
#include "parties/bruitages.h"

#include <QDir>
#include <QFileInfo>

namespace quill {

PartieQuillhear::PartieQuillhear(const ServicesPartie &services, VueQuillhear &vue) : Partie(services, vue) {}

QString PartieQuillhear::titreExercice() const
{
    return QFileInfo(QDir::cleanPath(etat().FichierExercice)).fileName();
}

void PartieQuillhear::passeA(EtatFenetre etat)
{
    m_etatFenetre = etat;
    vue().activeJEcoute(etat != EtatFenetre::Arret);
    vue().activeJaiEcrit(etat == EtatFenetre::Ecriture);
    vue().activeSaisie(etat == EtatFenetre::Ecriture);
}

bool PartieQuillhear::DebutPartie()
{
    vue().ecritZone(VueQuillhear::Zone::Modele, QString());
    vue().ecritZone(VueQuillhear::Zone::Saisie, QString());
    m_item.clear();
    preparePartie();
    if (!ouvreChoixExercice())
        return false;

    // The start window has loaded the pupil's success table.
    const DossierSons dossier = ChargeDossierSons(etat().FichierExercice, m_table, etat().ReponsesNecessaires);
    m_liste = dossier.ListeItems;
    m_ordreAleatoire = dossier.OrdreAleatoire;
    m_nbItemsFichier = dossier.NbItemsFichier;
    etat().NbItemsChoisis = dossier.NbItemsChoisis;

    proposeNbItems();
    commencePartie();
    vue().afficheMessage({});
    if (ItemSuivant()) {
        passeA(EtatFenetre::AttenteEcoute);
        annoncePartie();
    } else {
        passeA(EtatFenetre::Arret);
    }
    videReponse();
    vue().appliquePolice(etat().FontDialog1);
    return true;
}

bool PartieQuillhear::ItemSuivant()
{
    vue().afficheImage(ImageParDefaut(m_s.dossierProgramme, kImageItem));
    vue().afficheMessage({});
    m_premiereEcoute = true;
    m_numeroEssai = 0;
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

void PartieQuillhear::bJEcouteClick()
{
    if (m_item.isEmpty() || m_etatFenetre == EtatFenetre::Arret || finProgramme())
        return;
    const QString dossier = etat().FichierExercice;
    const QString son = ResolveurNoms::instance().trouve(dossier, m_item, ResolveurNoms::Genre::Fichier);
    if (son.isEmpty()) {
        // Gone since the folder was listed: the listening stops here.
        m_s.messages.affiche(Messages::Icone::Erreur, QString(),
                             MessageSonIllisible(QDir(dossier).filePath(m_item)));
        return;
    }
    m_s.sons.joue(son);
    passeA(EtatFenetre::Ecriture);
    vue().focaliseSaisie();
    if (!m_premiereEcoute)
        return;

    // The first listening starts the clock and brings the item's text and picture.
    m_premiereEcoute = false;
    m_tempsItem = 0;
    demarreHorloge();
    const QString texte = FichierCompagnon(dossier, m_item, Compagnon::Texte);
    if (!texte.isEmpty())
        vue().afficheMessage(LitTexteCompagnon(texte).value_or(QStringList()));
    const QString image = FichierCompagnon(dossier, m_item, Compagnon::Image);
    if (!image.isEmpty())
        vue().afficheImage(image);
}

void PartieQuillhear::bJaiEcritClick()
{
    if (m_item.isEmpty() || m_etatFenetre != EtatFenetre::Ecriture || finProgramme())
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

    const JournalEleve j = journal();
    const QString duree = FormateDuree(m_tempsItem, FormeDuree::Compacte);
    const bool premierEssai = m_numeroEssai == 1;
    if (premierEssai) {
        const bool nouveau = m_bonus == 5;
        j.AjouteDetail({saisie + QStringLiteral(" : [") + duree + QStringLiteral(" - 1 essai")
                        + (nouveau ? QStringLiteral("]") : QStringLiteral(" (déjà tenté)]"))});
        // The table is keyed by what the pupil typed.
        if (nouveau)
            m_table.AjouteReussite(saisie);
    } else {
        // Ends the line that the first wrong answer opened.
        j.AjouteDetail({QStringLiteral(" [") + duree + QStringLiteral(" - ") + QString::number(m_numeroEssai)
                        + QStringLiteral(" essais]")});
        m_ligneDetailOuverte = false;
    }

    joueSon(bruitages::kJuste);
    m_s.retours.MessagePerso(QStringLiteral("C'est bien, continue."), kImageBon);
    crediteItem(m_item, premierEssai);
    vue().ecritZone(VueQuillhear::Zone::Saisie, QString());
    videReponse();

    const bool suivant = ItemSuivant();
    passeA(EtatFenetre::AttenteEcoute);
    if (!suivant)
        FinExercice();
    vue().ecritZone(VueQuillhear::Zone::Saisie, QString());
}

void PartieQuillhear::itemFaux(const QString &saisie)
{
    const QString notee = lignes::SaisieNotee(saisie, m_s.programme);
    const JournalEleve j = journal();
    if (m_numeroEssai == 1) {
        const QString nom = ReponseNotee(m_item);
        m_table.MarqueEchec(nom);
        j.ContinueDetail(nom + QStringLiteral(" : ") + notee);
        m_ligneDetailOuverte = true;
    } else {
        j.ContinueDetail(QStringLiteral(" - ") + notee);
    }
    joueSon(bruitages::kFaux);
    setBonus(BonusApresEchec(m_bonus, m_numeroEssai));

    Retours &r = m_s.retours;
    switch (m_numeroEssai) {
    case 1:
        r.MessagePerso(QStringLiteral("Ce n'est pas la bonne réponse. Essaie encore."), kImagePasBon);
        break;
    case 2:
        r.MessagePerso(QStringLiteral("Non, la bonne réponse va s'afficher puis disparaître."), kImagePasBon);
        montreReponse();
        attendSansHorloge(etat().TempsLecture < 1 ? 3000 : etat().TempsLecture * 1000);
        videReponse();
        break;
    case 3:
        r.MessagePerso(QStringLiteral("Observe la réponse, puis clique sur <OK>."), kImagePasBon);
        montreReponse();
        r.MessagePerso(QStringLiteral("J'essaie encore."), kImagePasBon);
        videReponse();
        break;
    default:
        // The answer stays until the item is right.
        r.MessagePerso(QStringLiteral("Observe bien la réponse."), kImagePasBon);
        montreReponse();
        break;
    }
    vue().selectionneSaisie();
}

void PartieQuillhear::montreReponse()
{
    vue().ecritZone(VueQuillhear::Zone::Modele, ReponseAffichee(m_item, m_ordreAleatoire));
    m_vue.redessine();
}

void PartieQuillhear::videReponse() { vue().ecritZone(VueQuillhear::Zone::Modele, QString()); }

bool PartieQuillhear::eSaisieKeyPress(Touche touche)
{
    if (touche == Touche::Entree) {
        if (m_etatFenetre == EtatFenetre::Ecriture)
            bJaiEcritClick();
    } else if (!finProgramme()) {
        bStopClick();
    }
    return true;
}

void PartieQuillhear::FormKeyPress(Touche touche)
{
    if (finProgramme())
        return;
    if (touche == Touche::Echap)
        bStopClick();
    else if (m_etatFenetre == EtatFenetre::Ecriture)
        bJaiEcritClick();
    else if (m_etatFenetre == EtatFenetre::AttenteEcoute)
        bJEcouteClick();
}

void PartieQuillhear::videZonesNouvellePartie()
{
    vue().ecritZone(VueQuillhear::Zone::Saisie, QString());
    vue().ecritZone(VueQuillhear::Zone::Modele, QString());
}

void PartieQuillhear::arreteFenetre() { passeA(EtatFenetre::Arret); }

}  // namespace quill
