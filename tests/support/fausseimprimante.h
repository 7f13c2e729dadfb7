#pragma once

// A printed page in round device units and a printer that records what the
// printouts draw on it, for the tests of Quillcopy's printouts.

#include "modeles/dialogues.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace quill::test {

// Text 10 units high, each character 10 units wide.
class FausseSurface : public SurfaceImpression
{
public:
    struct Trace {
        int page;
        int x;
        int y;
        QString texte;
    };

    FausseSurface(int largeur = 2400, int hauteur = 1000) : largeur(largeur), hauteur(hauteur) {}

    int largeur;
    int hauteur;
    int page = 0;  // counted from 0
    QList<Trace> traces;

    int largeurPage() const override { return largeur; }
    int hauteurPage() const override { return hauteur; }
    int hauteurTexte() const override { return 10; }
    int largeurTexte(const QString &texte) const override { return 10 * int(texte.size()); }
    void dessineTexte(int x, int y, const QString &texte) override { traces.append({page, x, y, texte}); }
    void nouvellePage() override { ++page; }

    // The row of a trace: 200 + row x 10.
    static int rang(const Trace &t) { return (t.y - 200) / 10; }
    // The first trace that begins with `debut`; null when none.
    const Trace *trouve(const QString &debut) const
    {
        for (const Trace &t : traces)
            if (t.texte.startsWith(debut))
                return &t;
        return nullptr;
    }
    QStringList textes() const
    {
        QStringList l;
        for (const Trace &t : traces)
            l << t.texte;
        return l;
    }
};

// Draws each job on a FausseSurface of the given size; answers `issue`.
class FausseImprimantePages : public ImprimantePages
{
public:
    int largeur = 2400;
    int hauteur = 1000;
    IssueImpression issue = IssueImpression::Faite;
    QList<FausseSurface> impressions;  // each job that went through
    QStringList pdfs;                  // the PDF files asked for
    int demandes = 0;

    IssueImpression ImprimePages(const DessinImpression &dessin) override
    {
        ++demandes;
        return dessine(dessin);
    }
    IssueImpression EnregistrePdf(const QString &fichier, const DessinImpression &dessin) override
    {
        ++demandes;
        pdfs << fichier;
        return dessine(dessin);
    }

private:
    IssueImpression dessine(const DessinImpression &dessin)
    {
        if (issue == IssueImpression::Faite) {
            FausseSurface surface(largeur, hauteur);
            dessin(surface);
            impressions.append(surface);
        }
        return issue;
    }
};

}  // namespace quill::test
