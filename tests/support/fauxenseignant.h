#pragma once

// Fakes of the printer, the file and font dialogs and the settings dialog,
// for the tests of the teacher module.

#include "modeles/bilans.h"
#include "modeles/dialogues.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace quill::test {

class FakeImprimante : public Imprimante
{
public:
    int copies = 1;           // answer of the print dialog
    bool miseEnPage = true;   // answer of the printer set-up dialog
    bool reussit = true;
    int dialogues = 0;
    int miseEnPageOuvertes = 0;
    QList<QStringList> travaux;   // each job of ImprimeLignes
    QList<QStringList> documents; // each job of ImprimeDocument

    int DialogueImpression() override
    {
        ++dialogues;
        return copies;
    }
    bool ImprimeLignes(const QStringList &lignes) override
    {
        travaux << lignes;
        return reussit;
    }
    bool DialogueMiseEnPage() override
    {
        ++miseEnPageOuvertes;
        return miseEnPage;
    }
    bool ImprimeDocument(const QStringList &lignes) override
    {
        documents << lignes;
        return reussit;
    }
};

class FakeDialoguesFichiers : public DialoguesFichiers
{
public:
    std::optional<QString> dossier;
    std::optional<QString> fichier;
    QStringList departs;
    QStringList filtres;

    std::optional<QString> ChoisitDossier(const QString &depart) override
    {
        departs << depart;
        return dossier;
    }
    std::optional<QString> ChoisitFichier(const QString &f) override
    {
        filtres << f;
        return fichier;
    }
    // The save dialog: answers `aEcrire`, records what it was opened on.
    std::optional<QString> aEcrire;
    QStringList proposes;
    QStringList extensions;
    std::optional<QString> ChoisitFichierAEcrire(const QString &propose, const QString &f,
                                                 const QString &extension) override
    {
        proposes << propose;
        filtres << f;
        extensions << extension;
        return aEcrire;
    }
};

class FakeDialoguePolice : public DialoguePolice
{
public:
    std::optional<Police> choix;
    QList<Police> departs;
    std::optional<Police> ChoisitPolice(const Police &depart) override
    {
        departs << depart;
        return choix;
    }
};

class FakeFenetreParametrage : public FenetreParametrage
{
public:
    int ouvertures = 0;
    void Ouvre() override { ++ouvertures; }
};

}  // namespace quill::test
