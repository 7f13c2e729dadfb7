#pragma once

#include "classe/programme.h"
#include "classe/session.h"
#include "modeles/dialogues.h"
#include "plateforme/plateforme.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

// The report window TfBilans without its widgets: the pupil's own report
// (pupil mode) and the teacher module (teacher mode) of the three programs.
// The window shows what this model holds and forwards every event to it.
namespace quill {

// What the start window shows in its two lists when the report window opens
// or is refreshed: the texts of cChoixGroupe and cChoixUtilisateur.
struct ChoixAccueil {
    QString groupe;
    QString eleve;
};
using LectureChoixAccueil = std::function<ChoixAccueil()>;

// The settings dialog TfParametrage, opened modally by bConfigurer.
class FenetreParametrage
{
public:
    virtual ~FenetreParametrage() = default;
    virtual void Ouvre() = 0;
};

// Quillhear's own recorder and its word-list dialog ("Créer une dictée"),
// opened modally from the report window.
class FenetreSons
{
public:
    virtual ~FenetreSons() = default;
    virtual void Ouvre() = 0;
};

enum class CouleurLigne : quint8 { Noir, Rouge };

// Quillcopy's windows of personal items, opened modally by the teacher module.
class FenetresItemsPersos
{
public:
    virtual ~FenetresItemsPersos() = default;
    virtual void Validation() = 0;  // TfValidation
    virtual void AjoutItems() = 0;  // TfAjoutItems
};

// The "Items personnels" tab: each item of the pupil's personal exercise
// followed by "|" and its history in the success table ("0" when it has
// none); red when the item is eliminated (its count reached `seuil`).
struct ItemsPersosAffiches {
    QString texte;
    QList<CouleurLigne> couleurs;
};
ItemsPersosAffiches AfficheItemsPersos(const QString &fichierPerso, const QString &fichierReussites, int seuil);

// The colours of the success table's lines, one per line of the text: red
// for an eliminated item. `seuil` is ReponsesNecessaires; from 999 on nothing
// is eliminated and every line is black.
QList<CouleurLigne> ColoreItemsReussis(QStringView texte, int seuil);

// A result file as its box shows it: Windows-1252 decoded, one '\n' between
// lines (CR LF, LF and lone CR read as for every text file). Empty when the
// file is missing.
QString ChargeTexte(const QString &chemin);

// The controls whose visibility depends on the mode and the settings.
struct Visibilites {
    bool listes = false;  // cChoixGroupe, cChoixEleve and their frame Tcadre
    bool bSupprimer = false;
    bool bGererGroupes = false;
    bool bConfigurer = false;
    bool bImprime = false;
    bool bModifier = false;
    bool bTextes = false;
    bool bBanque = false;
    bool bAide = false;
    bool bMagneto = false;  // Quillhear
    bool bDictee = false;   // Quillhear, teacher mode
    bool itemsPersos = false;  // Quillcopy: bValide, bAjoutItems, bImprimeItemsPersos
    bool operator==(const Visibilites &) const = default;
};

class Bilans
{
public:
    // The file tabs; Quillcopy adds "Items personnels" after them.
    enum Onglet { Resultats = 0, Detail = 1, ItemsReussis = 2, MotDePasse = 3, NbOnglets = 4, ItemsPersos = 4 };

    struct Services {
        Messages &messages;
        Bureau &bureau;
        Imprimante &imprimante;
        FenetreParametrage &parametrage;
        // Quillhear: the suite's recorder, opened by bMagneto when no recorder
        // program is set, and "Créer une dictée". Without them the buttons
        // stay hidden.
        FenetreSons *magnetophone = nullptr;
        FenetreSons *dictee = nullptr;
    };

    Bilans(EtatSession &etat, const Programme &programme, QString dossierProgramme, Services services);

    // --- events of the window
    // Each showing (FormActivate); the mode is ModeEnseignant of the session.
    void Active(const ChoixAccueil &accueil);
    void ChoisitGroupe(int index);  // cChoixGroupeChange, teacher mode
    void ChoisitEleve(int index);   // cChoixEleveChange, teacher mode
    void ChangeOnglet(int onglet);  // PageControl1Change
    // bImprime: `selection` is the text selected in the active tab's box,
    // lines separated by '\n', empty when nothing is selected.
    void Imprime(const QString &selection);
    void Supprime();                // bSupprimer
    void Modifie();                 // bModifier: the active tab's file
    void ClicDroit(int onglet);     // right button pressed on a box
    void Rafraichit(const ChoixAccueil &accueil);  // bRafraichir
    void Configure();               // bConfigurer
    void Aide();                    // bAide
    void Apropos();                 // bApropos
    void Banque();                  // bBanque
    void GereGroupes();             // bGererGroupes
    void Textes();                  // bTextes
    void Magneto();                 // bMagneto
    void Dictee();                  // bDictee

    // Where bApropos looks for the update program: the program folder unless
    // told otherwise (an installed suite whose classroom lies elsewhere keeps
    // QLL-Maj beside the executables, out of the pupils' reach).
    void indiqueDossierMiseAJour(const QString &dossier) { m_dossierMiseAJour = dossier; }
    // How many runs wait on this post for the classroom folder (attente.h):
    // the teacher's message line says it first.
    void indiqueAttente(std::function<int()> partiesEnAttente) { m_partiesEnAttente = std::move(partiesEnAttente); }

    // Quillcopy's personal items, teacher mode.
    void metFenetresItemsPersos(FenetresItemsPersos *fenetres) { m_fenetresPersos = fenetres; }
    void Valide();                  // bValide: TfValidation, then the tab and bValide again
    void AjouteItems();             // bAjoutItems: TfAjoutItems, then the tab again

    // --- what the window shows
    int nbOnglets() const { return m_programme.exercicesPersonnels ? NbOnglets + 1 : NbOnglets; }
    bool bValideActif() const { return m_bValideActif; }
    const ItemsPersosAffiches &itemsPersos() const { return m_itemsPersos; }
    quint64 versionItemsPersos() const { return m_versionItemsPersos; }
    // The personal exercise of a pupil of the group shown.
    QString fichierItemsPersos(const QString &eleve) const;
    [[nodiscard]] bool modeEnseignant() const { return m_enseignant; }
    QString titreFenetre() const { return m_titreFenetre; }
    QString lTitre() const;
    QString lMessage() const { return m_message; }
    Visibilites visibilites() const { return m_visibles; }
    [[nodiscard]] bool bImprimeActif() const { return m_imprimeActif; }
    // Quillhear shows "Clic droit pour modifier" on the first three boxes in
    // teacher mode only.
    [[nodiscard]] bool bullesDesBoitesActives() const { return m_enseignant; }

    const QStringList &groupes() const { return m_groupes; }
    int groupeCourant() const { return m_groupe; }
    const QStringList &eleves() const { return m_eleves; }
    int eleveCourant() const { return m_eleve; }
    // The pupil whose files the tabs show.
    QString eleveAffiche() const { return m_eleveAffiche; }
    int ongletCourant() const { return m_onglet; }

    const QString &texte(int onglet) const { return m_textes.at(onglet); }
    // Grows each time the text of a tab is loaded again, so that the window
    // refills a box only when its text changed.
    quint64 version(int onglet) const { return m_versions.at(onglet); }
    // The "Mes erreurs" tab, after the others: the pupil's mistakes by kind
    // (bilanerreurs.h), in the pupil's words.
    int ongletErreurs() const { return nbOnglets(); }
    const QString &texteErreurs() const { return m_texteErreurs; }
    quint64 versionErreurs() const { return m_versionErreurs; }
    // The colours of the lines of the "Items réussis" tab.
    const QList<CouleurLigne> &couleursReussites() const { return m_couleurs; }
    // The last print buffer (Tampon).
    const QStringList &tampon() const { return m_tampon; }

    // The file a tab shows for a pupil of the current group folder.
    QString fichierOnglet(int onglet, const QString &eleve) const;

    // --- texts that depend on the program
    QStringList legendesOnglets() const;
    QString bulleConfigurer() const;
    QString bulleBanque() const;
    QString bulleBoite(int onglet) const;  // Quillhear's hints on the boxes

    // The buffer the print button fills for a tab, before printing.
    QStringList TamponImpression(int onglet, const QString &selection) const;
    // What ImprimeTampon sends to the printer for one copy.
    static QStringList LignesImprimees(const QStringList &tampon);

private:
    // Starts a program the report window names; says so when it cannot.
    void lanceOuDit(const QString &programme);
    [[nodiscard]] bool quillhear() const;
    // The recorder program that CheminLogSon names, when it exists.
    [[nodiscard]] std::optional<QString> programmeMagneto() const;
    QString nomProgramme() const;
    void RemplitGroupesBilan();
    void RemplitElevesBilan();
    void ChargeBilan(const QString &eleve);
    void changeGroupe(int index);  // the group change without its pupil change
    void videBoites();
    void ImprimeTampon();
    void metTitre(const QString &eleve);
    void metMessage();
    void selectionneGroupe(const QString &groupe);
    void selectionneEleve(const QString &eleve);
    QString eleveSelectionne() const;
    QString groupeSelectionne() const;
    void ouvreFichierOnglet(int onglet, const QString &eleve);
    void ouvreItemsPersos();

    EtatSession &m_etat;
    const Programme &m_programme;
    QString m_dossierProgramme;
    std::function<int()> m_partiesEnAttente;
    QString m_dossierMiseAJour;
    Services m_services;

    bool m_enseignant = false;
    QString m_titreFenetre;
    QString m_message;
    Visibilites m_visibles;
    bool m_imprimeActif = true;
    ChoixAccueil m_accueil;

    QStringList m_groupes;
    int m_groupe = -1;
    QStringList m_eleves;
    int m_eleve = -1;
    QString m_eleveAffiche;
    int m_onglet = Resultats;

    std::array<QString, NbOnglets> m_textes;
    std::array<quint64, NbOnglets> m_versions{};
    QList<CouleurLigne> m_couleurs;
    QString m_texteErreurs;
    quint64 m_versionErreurs = 0;
    QStringList m_tampon;
    FenetresItemsPersos *m_fenetresPersos = nullptr;
    bool m_bValideActif = false;
    ItemsPersosAffiches m_itemsPersos;
    quint64 m_versionItemsPersos = 0;
};

}  // namespace quill
