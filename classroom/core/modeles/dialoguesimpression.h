#pragma once

#include "classe/programme.h"
#include "classe/session.h"
#include "modeles/dialogues.h"
#include "modeles/impression.h"
#include "plateforme/plateforme.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

// The models of Quillcopy's printing dialogs: the successes
// (TfImpressionReussites), an exercise (TfImpressionExo) and the personal
// items (TfImpression). Each holds the state of its controls, applies the
// activation and click rules, and runs a printout, an export or a PDF.
namespace quill {

struct ServicesImpression {
    Messages &messages;
    Bureau &bureau;
    Horloge &horloge;
    ImprimantePages &imprimante;
    DialoguesFichiers &dialogues;
};

// Where a run goes: the printer (after its preview), a text export, a PDF.
enum class Sortie { Imprimante, Export, Pdf };

struct BoutonRadio {
    QString legende;
    bool coche = false;
    bool actif = true;
};

inline const QString kExportTermine = QStringLiteral("Export terminé, le visualiser ?");
inline const QString kFichierNonEnregistre =
    QStringLiteral("Le fichier %1 n'a pas été enregistré : le disque est peut-être plein ou protégé en écriture.");
inline const QString kImpressionImpossible =
    QStringLiteral("L'impression n'a pas pu se faire : l'imprimante n'a pas pu être ouverte.");
inline const QString kPasDExercice = QStringLiteral("Il n'y a pas d'exercice à imprimer.");

// What the three dialogs share: the files they read and where a run goes.
class SortieImpression
{
public:
    // The date of the headers, "dd/mm/yyyy".
    QString date() const;

protected:
    SortieImpression(const EtatSession &etat, const Programme &programme, QString dossierProgramme,
                     ServicesImpression services);

    // The export or PDF file; nullopt when the dialog was cancelled.
    std::optional<QString> demandeFichier(Sortie sortie);
    // Writes the lines whole, or reports that nothing was written.
    IssueImpression exporte(const QString &fichier, const QStringList &lignes);
    IssueImpression exporte(const QString &fichier, const QByteArray &octets);
    // The printer or the PDF file; a failure is reported.
    IssueImpression imprime(Sortie sortie, const QString &fichier, const DessinImpression &dessin);
    // "Export terminé, le visualiser ?", and the file opened on yes.
    void proposeVisualiser(const QString &fichier);
    // The successes of a pupil; nullopt, after a message, when the file
    // cannot be read.
    std::optional<impression::Historiques> historiques(const QString &groupe, const QString &eleve);
    void signaleLecture(const QString &fichier);

    const EtatSession &m_etat;
    const Programme &m_programme;
    QString m_dossierProgramme;
    ServicesImpression m_services;
};

// TfImpressionReussites.
class ImpressionReussites : public SortieImpression
{
public:
    ImpressionReussites(const EtatSession &etat, const Programme &programme, QString dossierProgramme,
                        ServicesImpression services);

    // RadioButton1 to RadioButton3.
    std::array<BoutonRadio, 3> radios;
    bool ckChgtPage = false;
    bool ckChgtPageActif = true;
    bool ckMulticol = true;

    // Each showing, with the texts of the report window's lists.
    void Active(const impression::ChoixBilan &choix);
    // A click on radio 0 to 2.
    void ChoisitRadio(int radio);
    // SpeedButton1 (printer), SpeedButton3 (export), PDF. True when the
    // dialog closes: after a completed run.
    bool ImprimeReussites(Sortie sortie);

    impression::Portee portee() const;
    // The blocks of the pupils in scope; nullopt after a message when a file
    // cannot be read.
    std::optional<QList<impression::BlocReussites>> Releve();
    // The export written to `fichier` as the successes files are read, whole
    // or not at all; Echouee after a message when a file cannot be read or
    // the export cannot be written.
    IssueImpression Exporte(const QString &fichier);

private:
    impression::ChoixBilan m_choix;
};

// TfImpressionExo.
class ImpressionExo : public SortieImpression
{
public:
    ImpressionExo(const EtatSession &etat, const Programme &programme, QString dossierProgramme,
                  ServicesImpression services);

    // RadioButton4 (the exercise alone), RadioButton1, RadioButton2, RadioButton3.
    std::array<BoutonRadio, 4> radios;
    bool ckChgtPage = false;
    bool ckChgtPageActif = false;
    bool ckMulticol = true;
    // cChoixExercice.
    QList<impression::EntreeExercice> exercices;
    int exercice = -1;

    void Active(const impression::ChoixBilan &choix);
    void ChoisitRadio(int radio);
    // SpeedButton1, bExport, PDF. True when the dialog closes: always, but
    // after a failure.
    bool ImprimeExercice(Sortie sortie);

    std::optional<impression::ReleveExercice> Releve();

private:
    impression::ChoixBilan m_choix;
};

// TfImpression, the personal items.
class ImpressionItemsPersos : public SortieImpression
{
public:
    ImpressionItemsPersos(const EtatSession &etat, const Programme &programme, QString dossierProgramme,
                          ServicesImpression services);

    // RadioButton1 to RadioButton3.
    std::array<BoutonRadio, 3> radios;
    bool ckItemsElimines = true;
    bool ckChgtPage = false;
    bool ckChgtPageActif = true;
    bool ckMulticol = true;

    void Active(const impression::ChoixBilan &choix);
    void ChoisitRadio(int radio);
    // SpeedButton1, bExporter, PDF. True when the dialog closes: after the
    // printer, whether it printed or not; the exports leave it open.
    bool ImprimeItemsPersos(Sortie sortie);

    impression::Portee portee() const;
    std::optional<QList<impression::BlocItemsPersos>> Releve();

private:
    impression::ChoixBilan m_choix;
};

}  // namespace quill
