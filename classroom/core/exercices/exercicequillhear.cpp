#include "exercices/exercicequillhear.h"

#include "base/cp1252.h"
#include "base/fichiertexte.h"
#include "base/resolveurnoms.h"
#include "base/texte.h"
#include "classe/nomsfichiers.h"
#include "classe/operationsfichiers.h"
#include "classe/programme.h"
#include "classe/reussites.h"
#include "exercices/comparaison.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>

namespace quill {
namespace {

const QString kLivre = QStringLiteral("£");
const QString kCinqEspaces = QStringLiteral("     ");

QString decode(const QString &texte) { return DecodeNomFichier(texte, DecodageNoms::AvecApostrophe); }

// The name less its last four characters: the extension, dot included.
QString sansExtension(const QString &nomFichier) { return nomFichier.left(std::max<qsizetype>(0, nomFichier.size() - 4)); }

QString dossierAvecSeparateur(const QString &dossier)
{
    return dossier.endsWith(u'/') || dossier.endsWith(QDir::separator()) ? dossier : dossier + u'/';
}

}  // namespace

// ---------------------------------------------------------------------------
// What a file name says

bool EstFichierSon(const QString &nom)
{
    const qsizetype point = nom.lastIndexOf(u'.');
    if (point < 0)
        return false;
    const QString extension = texte::majuscules(nom.mid(point));
    return extension == u".WAV" || extension == u".MP3";
}

QString RetirePrefixeOrdre(const QString &texte, bool ordreAleatoire)
{
    if (ordreAleatoire || !texte.startsWith(QStringLiteral("##")))
        return texte;
    const qsizetype diese = texte.indexOf(u'#', 2);
    return diese < 0 ? texte : texte.mid(diese + 1);
}

QStringList ReponsesAcceptees(const QString &nomFichier, bool ordreAleatoire)
{
    // Decoding comes after the cut, so that "#liv#" stands for a "£" of the answer.
    QStringList pieces = RetirePrefixeOrdre(sansExtension(nomFichier), ordreAleatoire).split(kLivre);
    for (QString &p : pieces)
        p = decode(p);
    return pieces;
}

QString ReponseAffichee(const QString &nomFichier, bool ordreAleatoire)
{
    QString t = nomFichier;
    t.remove(QStringLiteral(".WAV"), Qt::CaseInsensitive);
    t.remove(QStringLiteral(".MP3"), Qt::CaseInsensitive);
    t.replace(kLivre, kCinqEspaces);
    t = RetirePrefixeOrdre(decode(t), ordreAleatoire);
    t.replace(QStringLiteral("oe"), QStringLiteral("œ"));
    return t;
}

QString ReponseNotee(const QString &nomFichier)
{
    QString t = nomFichier;
    for (const char *wav : {".WAV", ".wav", ".Wav"})
        t.remove(QLatin1StringView(wav), Qt::CaseSensitive);
    t.replace(kLivre, kCinqEspaces);
    for (const char *mp3 : {".MP3", ".mp3", ".Mp3"})
        t.remove(QLatin1StringView(mp3), Qt::CaseSensitive);
    return t;
}

QString CleSon(const QString &nomFichier) { return CleDeRecherche(nomFichier, Programme::quillhear()); }

VerdictDictee VerifieDictee(const QString &nomFichier, const QString &saisie, bool respectMajuscules,
                            bool ordreAleatoire)
{
    // The answer shown writes every "oe" as "œ": a pupil who copies it must
    // be right, so the typed "œ" follows the name's "oe" as well.
    // A name may hold a tab or another control character: it is judged on one
    // line, as the typed text is.
    VerdictDictee v;
    v.saisie = SuitOeDeLaReponse(RetirePrefixeOrdre(sansExtension(nomFichier), ordreAleatoire),
                                 SaisieSurUneLigne(saisie));
    const auto forme = [respectMajuscules](const QString &t) {
        const QString ligne = SaisieSurUneLigne(t);
        return respectMajuscules ? texte::rogne(ligne) : texte::minuscules(texte::rogne(ligne));
    };
    const QString tape = forme(v.saisie);
    const QStringList acceptees = ReponsesAcceptees(nomFichier, ordreAleatoire);
    v.juste = std::any_of(acceptees.cbegin(), acceptees.cend(),
                          [&](const QString &r) { return forme(r) == tape; });
    return v;
}

// ---------------------------------------------------------------------------
// The folder

DossierSons ChargeDossierSons(const QString &dossier, const TableReussites &table, int reponsesNecessaires)
{
    DossierSons r;
    if (dossier.isEmpty())
        return r;
    const QStringList noms = ResolveurNoms::instance().liste(dossier, QStringLiteral("*"), ResolveurNoms::Genre::Tout);
    QString cle;  // the buffer of the success table's keys
    for (const QString &nom : noms) {
        if (!EstFichierSon(nom))
            continue;
        ++r.NbItemsFichier;
        if (!table.ItemAReviser(nom, reponsesNecessaires, cle))
            continue;
        if (r.ListeItems.isEmpty() && nom.startsWith(QStringLiteral("##")))
            r.OrdreAleatoire = false;
        r.ListeItems.append({nom, EtatItem::N});
    }
    r.NbItemsChoisis = static_cast<int>(r.ListeItems.size());
    return r;
}

QString FichierCompagnon(const QString &dossier, const QString &nomSon, Compagnon compagnon)
{
    const QString extension = compagnon == Compagnon::Texte ? QStringLiteral(".TXT") : QStringLiteral(".JPG");
    QString nom = texte::majuscules(nomSon);
    nom.replace(QStringLiteral(".WAV"), extension);
    nom.replace(QStringLiteral(".MP3"), extension);
    if (nom == texte::majuscules(nomSon))  // never the sound itself
        return {};
    return ResolveurNoms::instance().trouve(dossier, nom, ResolveurNoms::Genre::Fichier);
}

std::optional<QStringList> LitTexteCompagnon(const QString &fichier)
{
    return fichiertexte::litLignesEnseignant(fichier);
}

QString ImageParDefaut(const QString &dossierProgramme, const QString &nom)
{
    return ResolveurNoms::instance().trouve(dossierProgramme, nom, ResolveurNoms::Genre::Fichier);
}

QString MessageSonIllisible(const QString &fichier)
{
    return QStringLiteral("Impossible de lire le fichier %1.").arg(QDir::toNativeSeparators(fichier));
}

// ---------------------------------------------------------------------------
// Start-up set-up

namespace {

void installeAide(const QString &programme, OperationsFichiers &f)
{
    const QString ancienne = f.trouve(programme, QStringLiteral("aide_quillhear"), ResolveurNoms::Genre::Dossier);
    if (!ancienne.isEmpty() && f.trouve(programme, QStringLiteral("_Aide_QHR")).isEmpty())
        (void)f.deplace(ancienne, programme + QStringLiteral("_Aide_QHR"));
    const QString aide = f.trouve(programme, QStringLiteral("aide"), ResolveurNoms::Genre::Dossier);
    if (!aide.isEmpty())
        (void)f.supprime(aide);
}

// A name beside the program that nothing holds yet.
QString nomLibre(const QString &programme, const QString &base, OperationsFichiers &f)
{
    QString nom = base;
    for (int n = 2; !f.trouve(programme, nom).isEmpty(); ++n)
        nom = base + QString::number(n);
    return programme + nom;
}

void remplaceExercices(const QString &programme, OperationsFichiers &f)
{
    const QString medias = f.trouve(programme, QStringLiteral("_medias"), ResolveurNoms::Genre::Dossier);
    if (medias.isEmpty())
        return;
    const QString nomExercices = QStringLiteral("_Exercices_QHR");
    const QString nouveau = programme + nomExercices;
    const QString ancien = f.trouve(programme, nomExercices);
    if (ancien.isEmpty()) {
        (void)f.deplace(medias, nouveau);
        return;
    }
    const std::optional<QStringList> entrees = f.entrees(ancien);
    if (!entrees)
        return;  // a file of that name, or a folder that cannot be read: left alone

    // The teacher's entries join the new folder, except those that it holds
    // already: they are replaced whole.
    const QString de = dossierAvecSeparateur(ancien);
    const QString vers = dossierAvecSeparateur(medias);
    QStringList deplaces, remplaces;
    for (const QString &nom : *entrees) {
        if (!f.trouve(medias, nom).isEmpty())
            remplaces << nom;
        else if (f.deplace(de + nom, vers + nom))
            deplaces << nom;
        // else: it stays where it was.
    }
    const auto remetEnPlace = [&] {
        for (const QString &nom : std::as_const(deplaces))
            (void)f.deplace(vers + nom, de + nom);
    };

    // The old folder steps aside before "_medias" takes its name, so that
    // nothing is deleted until the new folder is in place.
    const QString cote = nomLibre(programme, nomExercices + QStringLiteral(".ancien"), f);
    if (!f.deplace(ancien, cote)) {
        remetEnPlace();
        return;
    }
    if (!f.deplace(medias, nouveau)) {
        if (f.deplace(cote, ancien))
            remetEnPlace();
        return;
    }
    const QString coteSep = dossierAvecSeparateur(cote);
    for (const QString &nom : std::as_const(remplaces))
        (void)f.supprime(coteSep + nom);
    // What could not be moved stays in the old folder, kept under its new name.
    const std::optional<QStringList> restes = f.entrees(cote);
    if (restes && restes->isEmpty())
        (void)f.supprime(cote);
}

}  // namespace

void InstalleMedias(const QString &dossierProgramme, OperationsFichiers &fichiers)
{
    const QString programme = dossierAvecSeparateur(dossierProgramme);
    installeAide(programme, fichiers);
    remplaceExercices(programme, fichiers);
}

}  // namespace quill
