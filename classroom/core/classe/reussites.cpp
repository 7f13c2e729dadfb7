#include "classe/reussites.h"

#include "base/fichiertexte.h"
#include "base/resolveurnoms.h"
#include "base/texte.h"
#include "classe/nomsfichiers.h"
#include "classe/session.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <utility>

namespace quill {
namespace {

// The existing file that `chemin` names without regard to case, or the path
// as built when there is none.
QString existantOuNeuf(const QString &chemin)
{
    const QString trouve = ResolveurNoms::instance().resout(chemin, ResolveurNoms::Genre::Fichier);
    return trouve.isEmpty() ? chemin : trouve;
}

QString existant(const QString &chemin)
{
    return ResolveurNoms::instance().resout(chemin, ResolveurNoms::Genre::Fichier);
}

qsizetype lignesNonVides(const QString &chemin)
{
    if (existant(chemin).isEmpty())
        return 0;
    const std::optional<QStringList> lignes = fichiertexte::litLignes(chemin);
    if (!lignes)
        return 0;
    qsizetype n = 0;
    for (const QString &l : *lignes)
        if (!l.isEmpty())
            ++n;
    return n;
}

// Copies a file over another, byte for byte; the target is replaced whole or
// not at all.
bool copieSur(const QString &source, const QString &cible)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray octets = in.readAll();
    if (in.error() != QFile::NoError)
        return false;
    QSaveFile out(cible);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(octets);
    return out.commit();
}

// The text lower-cased (A to Z) and trimmed, as the table keeps its keys. One
// copy of the trimmed part, lower-cased in place: loading makes one key for
// each line of the table and each item of the exercise.
QString cleSimple(QStringView texte)
{
    const auto blanc = [](QChar c) { return c.unicode() <= 32; };
    while (!texte.isEmpty() && blanc(texte.front()))
        texte = texte.sliced(1);
    while (!texte.isEmpty() && blanc(texte.back()))
        texte.chop(1);
    QString cle = texte.toString();
    for (QChar &c : cle)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return cle;
}

}  // namespace

// ---------------------------------------------------------------------------
// FichiersEleve

FichiersEleve FichiersEleve::de(const EtatSession &etat, const Programme &programme)
{
    return {etat.RepertoireGroupe, etat.Utilisateur, programme.abreviation};
}

QString FichiersEleve::chemin(const QString &suffixe) const
{
    return RepertoireGroupe + Utilisateur + u'_' + abreviation + suffixe;
}

// ---------------------------------------------------------------------------
// Keys and counts

QString CleDeRecherche(const QString &item, const Programme &programme)
{
    QString cle;
    switch (programme.cleReussites) {
    case CleReussites::Question:
        cle = cleSimple(QStringView(item).left(item.indexOf(u'|')));
        break;
    case CleReussites::LigneEntiere:
        cle = cleSimple(item);
        cle.remove(QStringLiteral(".wav"), Qt::CaseSensitive);
        break;
    case CleReussites::NomDeSon:
        cle = cleSimple(item);
        cle.remove(QStringLiteral(".wav"), Qt::CaseSensitive);
        cle.remove(QStringLiteral(".mp3"), Qt::CaseSensitive);
        break;
    }
    return DecodeNomFichier(cle, programme.decodage);
}

int DernierCompte(const QString &historique)
{
    const QStringView dernier = QStringView(historique).sliced(historique.lastIndexOf(u'-') + 1);
    // The programs write plain counts: read them without a copy.
    if (!dernier.isEmpty() && dernier.size() <= 9
        && std::all_of(dernier.begin(), dernier.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        int n = 0;
        for (const QChar c : dernier)
            n = n * 10 + (c.unicode() - u'0');
        return n;
    }
    return texte::entier(texte::rogne(dernier.toString())).value_or(0);
}

// ---------------------------------------------------------------------------
// TableReussites

TableReussites::TableReussites(const Programme &programme) : m_programme(&programme) {}

void TableReussites::vide()
{
    m_entrees.clear();
    m_index.clear();
}

void TableReussites::ChargeReussites(const FichiersEleve &eleve)
{
    vide();
    m_eleve = eleve;
    if (!eleve.nomme())
        return;
    const QString fichier = existant(eleve.reussites());
    if (fichier.isEmpty())
        return;
    std::optional<QStringList> lignes = fichiertexte::litLignes(fichier);
    if (!lignes)
        return;
    m_entrees.reserve(lignes->size());
    for (QString &ligne : *lignes) {
        const qsizetype barre = ligne.indexOf(u'|');
        EntreeReussite e;
        if (barre >= 0) {
            e.Cle = cleSimple(QStringView(ligne).first(barre));
            ligne.remove(0, barre + 1);  // the line is ours: the history stays in its buffer
        }
        e.Historique = std::move(ligne);
        m_entrees.append(std::move(e));
    }
    // The index names the first entry of each key: filled from the end, the
    // first entry is the last to be written.
    m_index.reserve(m_entrees.size());
    for (qsizetype i = m_entrees.size() - 1; i >= 0; --i)
        m_index.insert(m_entrees.at(i).Cle, i);
}

const EntreeReussite *TableReussites::cherche(const QString &cle) const
{
    const auto it = m_index.constFind(cle);
    return it == m_index.cend() ? nullptr : &m_entrees.at(*it);
}

EntreeReussite *TableReussites::premiere(const QString &cle)
{
    const auto it = m_index.constFind(cle);
    return it == m_index.cend() ? nullptr : &m_entrees[*it];
}

bool TableReussites::CleAReviser(const QString &cle, int reponsesNecessaires) const
{
    if (!m_eleve.nomme() || reponsesNecessaires >= 999)
        return true;
    const EntreeReussite *e = cherche(cle);
    if (!e)
        return true;
    return DernierCompte(e->Historique) < reponsesNecessaires;
}

bool TableReussites::ItemAReviser(const QString &item, int reponsesNecessaires) const
{
    if (!m_eleve.nomme() || reponsesNecessaires >= 999)
        return true;
    return CleAReviser(CleDeRecherche(item, *m_programme), reponsesNecessaires);
}

void TableReussites::AjouteReussite(const QString &texte)
{
    if (!m_eleve.nomme() || texte.isEmpty())
        return;
    const QString cle = cleSimple(texte);
    if (EntreeReussite *e = premiere(cle)) {
        const qsizetype tiret = e->Historique.lastIndexOf(u'-');
        const QString avant = tiret < 0 ? QString() : e->Historique.left(tiret + 1);
        e->Historique = avant + QString::number(DernierCompte(e->Historique) + 1);
        return;
    }
    m_entrees.append({cle, QStringLiteral("1")});
    m_index.insert(m_entrees.constLast().Cle, m_entrees.size() - 1);
}

void TableReussites::MarqueEchec(const QString &texte)
{
    if (!m_eleve.nomme() || texte.isEmpty())
        return;
    if (EntreeReussite *e = premiere(cleSimple(texte)))
        if (!e->Historique.endsWith(QStringLiteral("-0")))
            e->Historique += QStringLiteral("-0");
}

void TableReussites::EnregistreReussites(Messages &messages) const
{
    if (!m_eleve.nomme())
        return;
    QStringList lignes;
    lignes.reserve(m_entrees.size());
    for (const EntreeReussite &e : m_entrees)
        lignes << e.Cle + u'|' + e.Historique;

    const QString fichier = existantOuNeuf(m_eleve.reussites());
    if (!m_programme->reussitesAvecSauvegarde) {
        fichiertexte::ecritLignes(fichier, lignes);
        return;
    }

    const QString sauvegarde = existantOuNeuf(m_eleve.sauvegarde());
    if (!existant(fichier).isEmpty())
        copieSur(fichier, sauvegarde);
    if (!lignes.isEmpty())
        fichiertexte::ecritLignes(fichier, lignes);

    // Entries are never removed during a run: a shorter file is a failed write.
    if (lignesNonVides(fichier) < lignesNonVides(sauvegarde)) {
        messages.affiche(Messages::Icone::Erreur, QStringLiteral("Erreur"),
                         QStringLiteral("Attention, le programme ne peut enregistrer tes résultats et va "
                                        "récupérer la sauvegarde"));
        copieSur(sauvegarde, fichier);
    }
}

}  // namespace quill
