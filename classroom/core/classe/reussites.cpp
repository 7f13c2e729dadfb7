#include "classe/reussites.h"

#include "base/cp1252.h"
#include "base/fichiertexte.h"
#include "base/resolveurnoms.h"
#include "classe/fichiers.h"

#include <QDir>

#include <limits>
#include <tuple>
#include <utility>

namespace quill {
namespace {

qsizetype lignesNonVides(const QString &chemin)
{
    if (!ResolveurNoms::fichierExiste(chemin))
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
[[nodiscard]] bool copieSur(const QString &source, const QString &cible)
{
    const std::optional<QByteArray> octets = fichiertexte::litOctets(source);
    return octets && fichiertexte::remplace(cible, *octets);
}

}  // namespace

// ---------------------------------------------------------------------------
// TableReussites

TableReussites::TableReussites(const Programme &programme) : m_programme(&programme) {}

void TableReussites::vide()
{
    m_entrees.clear();
    m_index.clear();
    m_lue.reset();
}

const QList<EntreeReussite> &TableReussites::entrees() const
{
    deplie();
    return m_entrees;
}

void TableReussites::deplie() const
{
    if (!m_lue)
        return;
    const QByteArray octets = std::move(m_lue->octets);
    m_lue.reset();
    remplit(octets, m_entrees, m_index);
}

void TableReussites::ChargeReussites(const FichiersEleve &eleve)
{
    vide();
    m_evenements.clear();
    m_eleve = eleve;
    if (!eleve.nomme())
        return;
    const QString fichier = ResolveurNoms::fichierExistant(eleve.reussites());
    if (fichier.isEmpty())
        return;
    if (std::optional<QByteArray> octets = fichiertexte::litOctets(fichier))
        m_lue = TableLue::indexe(std::move(*octets));
}

void TableReussites::remplit(QByteArrayView octets, QList<EntreeReussite> &entrees,
                             QHash<QString, qsizetype> &index)
{
    entrees.clear();
    index.clear();
    const qsizetype lignes = octets.count('\n') + 1;
    entrees.reserve(lignes);
    index.reserve(lignes);
    // Each line is cut and decoded in place: its key and its history are the
    // only copies made.
    fichiertexte::pourChaqueLigne(octets, [&](QByteArrayView ligne) {
        const LigneReussiteCoupee<QByteArrayView> l = CoupeLigneReussite(ligne);
        EntreeReussite e;
        if (l.barre)
            e.Cle = CleItem(l.cle);
        e.Historique = cp1252::decode(l.historique);
        // One lookup: the first entry of a key is the one found.
        const qsizetype avant = index.size();
        qsizetype &premiere = index[e.Cle];
        if (index.size() != avant)
            premiere = entrees.size();
        entrees.append(std::move(e));
    });
}

TableReussites::TableLue TableReussites::TableLue::indexe(QByteArray octets)
{
    TableLue t;
    const qsizetype lignes = octets.count('\n') + 1;
    t.cles = BlocDeCles(lignes);
    t.cles.texte().reserve(octets.size());
    t.comptes.reserve(lignes);
    fichiertexte::pourChaqueLigne(QByteArrayView(octets), [&](QByteArrayView ligne) {
        const LigneReussiteCoupee<QByteArrayView> l = CoupeLigneReussite(ligne);
        // The key written after the others.
        const qsizetype debut = t.cles.texte().size();
        if (l.barre)
            AjouteCleItem(t.cles.texte(), l.cle);
        // A later entry of a key already seen counts for nothing here.
        if (t.cles.ajoute(debut) == t.comptes.size())
            t.comptes.append(DernierCompte(l.historique));
    });
    t.octets = std::move(octets);
    return t;
}

std::optional<int> TableReussites::TableLue::compte(const QString &cle) const
{
    const qsizetype n = cles.cherche(cle);
    return n < 0 ? std::nullopt : std::optional<int>(comptes.at(n));
}

const EntreeReussite *TableReussites::cherche(const QString &cle) const
{
    deplie();
    const auto it = m_index.constFind(cle);
    return it == m_index.cend() ? nullptr : &m_entrees.at(*it);
}

EntreeReussite *TableReussites::premiere(const QString &cle)
{
    deplie();
    const auto it = m_index.constFind(cle);
    return it == m_index.cend() ? nullptr : &m_entrees[*it];
}

bool TableReussites::CleAReviser(const QString &cle, int reponsesNecessaires) const
{
    if (!m_eleve.nomme() || reponsesNecessaires >= 999)
        return true;
    if (m_lue) {
        const std::optional<int> compte = m_lue->compte(cle);
        return !compte || *compte < reponsesNecessaires;
    }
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

bool TableReussites::ItemAReviser(QStringView item, int reponsesNecessaires, QString &cle) const
{
    if (!m_eleve.nomme() || reponsesNecessaires >= 999)
        return true;
    CleDeRecherche(item, *m_programme, cle);
    return CleAReviser(cle, reponsesNecessaires);
}

void TableReussites::applique(const QString &cle, Evenement evenement)
{
    EntreeReussite *e = premiere(cle);
    if (evenement == Evenement::Echec) {
        // Only an item already counted keeps a trace, and a single "-0".
        if (e && !e->Historique.endsWith(QStringLiteral("-0")))
            e->Historique += QStringLiteral("-0");
        return;
    }
    if (!e) {
        m_index.insert(cle, m_entrees.size());
        m_entrees.append(EntreeReussite{cle, QStringLiteral("1")});
        return;
    }
    const qsizetype tiret = e->Historique.lastIndexOf(u'-');
    const QString avant = tiret < 0 ? QString() : e->Historique.left(tiret + 1);
    // A count edited up to the largest number stays there.
    const int compte = DernierCompte(e->Historique);
    e->Historique = avant + QString::number(compte == std::numeric_limits<int>::max() ? compte : compte + 1);
}

void TableReussites::AjouteReussite(const QString &texte)
{
    if (!m_eleve.nomme() || texte.isEmpty())
        return;
    const QString cle = CleItem(QStringView(texte));
    applique(cle, Evenement::Reussite);
    m_evenements.append({cle, Evenement::Reussite});
}

void TableReussites::MarqueEchec(const QString &texte)
{
    if (!m_eleve.nomme() || texte.isEmpty())
        return;
    const QString cle = CleItem(QStringView(texte));
    applique(cle, Evenement::Echec);
    m_evenements.append({cle, Evenement::Echec});
}

bool TableReussites::EnregistreReussites(Messages &messages)
{
    if (!m_eleve.nomme())
        return true;
    // The lock is named after the file as it is built, so that every post
    // and every program of the suite takes the same one.
    const Verrou verrou(m_eleve.reussites());
    if (!verrou.pris()) {
        messages.affiche(Messages::Icone::Erreur, QStringLiteral("Erreur"),
                         kReussitesNonEnregistrees.arg(QDir::toNativeSeparators(m_eleve.reussites())));
        return false;
    }
    return enregistreSousVerrou(messages);
}

bool TableReussites::enregistreSousVerrou(Messages &messages)
{
    const QString fichier = ResolveurNoms::fichierExistantOu(m_eleve.reussites());
    auto echec = [&] {
        messages.affiche(Messages::Icone::Erreur, QStringLiteral("Erreur"),
                         kReussitesNonEnregistrees.arg(QDir::toNativeSeparators(fichier))
                             + fichiertexte::raisonRefus());
        return false;
    };

    // The file as the other posts have left it, with this table's events
    // replayed on it.
    const bool existe = ResolveurNoms::fichierExiste(fichier);
    QByteArray actuel;
    if (existe) {
        const std::optional<QByteArray> octets = fichiertexte::litOctets(fichier);
        if (!octets)
            return echec();
        actuel = *octets;
    }
    TableReussites fusion(*m_programme);
    fusion.m_eleve = m_eleve;
    fusion.remplitDepuis(actuel);
    for (const auto &[cle, evenement] : std::as_const(m_evenements))
        fusion.applique(cle, evenement);

    QStringList lignes;
    lignes.reserve(fusion.m_entrees.size());
    for (const EntreeReussite &e : std::as_const(fusion.m_entrees))
        lignes << LigneReussite(e.Cle, e.Historique);

    if (!m_programme->reussitesAvecSauvegarde) {
        if (!fichiertexte::ecritLignes(fichier, lignes))
            return echec();
    } else {
        const QString sauvegarde = ResolveurNoms::fichierExistantOu(m_eleve.sauvegarde());
        // A backup that cannot be refreshed stays as it was: the rewrite
        // below replaces the file whole or not at all.
        if (existe)
            (void)fichiertexte::remplace(sauvegarde, actuel);
        if (!lignes.isEmpty() && !fichiertexte::ecritLignes(fichier, lignes))
            return echec();
        // Entries are never removed: a shorter file is a write that went
        // wrong in spite of its checks (a post that writes without the lock).
        if (lignesNonVides(fichier) < lignesNonVides(sauvegarde)) {
            messages.affiche(Messages::Icone::Erreur, QStringLiteral("Erreur"),
                             QStringLiteral("Attention, le programme ne peut enregistrer tes résultats et va "
                                            "récupérer la sauvegarde"));
            // The backup stays whole either way: a copy that fails leaves the
            // short file, which the next rewrite finds short again.
            std::ignore = copieSur(sauvegarde, fichier);
            return false;
        }
    }
    m_lue.reset();
    m_entrees = std::move(fusion.m_entrees);
    m_index = std::move(fusion.m_index);
    m_evenements.clear();
    return true;
}

}  // namespace quill
