#include "modeles/apercuclasse.h"

#include "base/cp1252.h"
#include "base/enparallele.h"
#include "base/fichiertexte.h"
#include "base/ordrefrancais.h"
#include "base/resolveurnoms.h"
#include "base/texte.h"
#include "classe/eleves.h"
#include "classe/fichierseleve.h"
#include "classe/formats.h"
#include "classe/lignesjournal.h"
#include "classe/lignesreussites.h"

#include <QByteArrayView>
#include <QHash>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <memory>
#include <cstring>
#include <utility>
#include <vector>

namespace quill {

namespace {

QString decode(QByteArrayView octets)
{
    QString s = cp1252::decode(QByteArray::fromRawData(octets.data(), octets.size()));
    s.remove(u'\r');
    return s;
}

// Two pieces of a result file that decode to the same text: the same bytes
// once their CRs are dropped.
bool memesOctets(QByteArrayView a, QByteArrayView b)
{
    if (!a.contains('\r') && !b.contains('\r'))
        return a == b;
    QByteArray sa = a.toByteArray(), sb = b.toByteArray();
    sa.replace("\r", "");
    sb.replace("\r", "");
    return sa == sb;
}

// The key of an item (cleItem) made on the file's bytes, in `cle`, whose
// buffer serves from one item to the next: CRs dropped, codes 32 and below
// trimmed, A to Z lower-cased. Its Windows-1252 decoding is cleItem's key.
void cleItemDans(QByteArrayView octets, QByteArray &cle)
{
    cle.resize(octets.size());
    char *d = cle.data();
    qsizetype n = 0;
    for (const char c : octets)
        if (c != '\r')
            d[n++] = texte::minuscule(c);
    qsizetype debut = 0;
    while (debut < n && quint8(d[debut]) <= 32)
        ++debut;
    while (n > debut && quint8(d[n - 1]) <= 32)
        --n;
    if (debut > 0)
        std::memmove(d, d + debut, size_t(n - debut));
    cle.truncate(n - debut);
}

}  // namespace

// Reads the files of one group into an ApercuClasse. What a pupil's files
// give depends on nothing else: each pupil is read on whichever thread is
// free, and everything is then put together in the order of the pupils, as
// if they had been read one after the other.
class LecteurApercu
{
public:
    LecteurApercu(ApercuClasse &a, const QString &dossier, const Programme &p) : m_a(a), m_dossier(dossier), m_p(p) {}

    // False when the load was cancelled.
    bool lit(const ChargementApercu &suivi)
    {
        const QString suffixes[kFichiers] = {kSuffixeExos, kSuffixeDetail, kSuffixeReussites};
        const QStringList noms = eleves::ListeEleves(m_dossier);
        std::vector<Eleve> eleves(size_t(noms.size()));
        // The files are found here: the name lookup keeps its listings for
        // one thread.
        for (qsizetype i = 0; i < noms.size(); ++i) {
            Eleve &e = eleves[size_t(i)];
            e.apercu.nom = noms.at(i);
            for (int f = 0; f < kFichiers; ++f) {
                e.fichiers[f].nom = FichiersEleve{m_dossier, noms.at(i), m_p.abreviation}.nom(suffixes[f]);
                e.fichiers[f].chemin =
                    ResolveurNoms::instance().trouve(m_dossier, e.fichiers[f].nom, ResolveurNoms::Genre::Fichier);
            }
        }
        const int fils = suivi.fils > 0 ? suivi.fils : std::max(1, QThread::idealThreadCount());
        const auto annule = [&suivi] { return suivi.annule && suivi.annule->load(); };
        EnParallele(
            qsizetype(eleves.size()), fils,
            [&](qsizetype i) {
                if (!annule())
                    litEleve(eleves[size_t(i)]);
            },
            [&](qsizetype faits) {
                if (suivi.progres && !annule())
                    suivi.progres(int(faits), int(eleves.size()));
            });
        if (annule())
            return false;

        for (Eleve &e : eleves) {
            m_a.m_fichiersIgnores += e.fichiersIgnores;
            m_a.m_lignesIgnorees += e.lignesIgnorees;
            for (const QString &nom : e.enCause)
                if (!m_a.m_fichiersEnCause.contains(nom))
                    m_a.m_fichiersEnCause << nom;
            for (auto it = e.rates.cbegin(); it != e.rates.cend(); ++it) {
                Rate &r = m_rates[it.key()];
                if (r.item.isEmpty())
                    r.item = texte::rogne(decode(it->ecrit));
                r.rates += it->runs;
                ++r.eleves;
            }
        }
        compteReussites(eleves, fils);
        if (annule())
            return false;
        construitLignes(eleves);
        for (Eleve &e : eleves)
            m_a.m_eleves << std::move(e.apercu);
        construitItems();
        return true;
    }

private:
    static constexpr int kFichiers = 3;
    enum { kExos, kDetail, kReussites };

    struct Fichier {
        QString nom;
        QString chemin;  // empty when there is none
        QByteArray octets;
    };
    // An item missed by one pupil: how it was first written, and in how many
    // runs.
    struct RateEleve {
        QByteArrayView ecrit;
        int runs = 0;
        qint64 dernierRun = -1;
    };
    struct Eleve {
        EleveApercu apercu;
        Fichier fichiers[kFichiers];
        std::vector<QByteArrayView> titresExos;  // each passage's title, as the file writes it
        QList<LigneApercu> lignes;               // in the order of their first run
        QHash<QByteArray, RateEleve> rates;      // by the item's key, as bytes
        std::vector<std::pair<QByteArrayView, int>> reussites;  // key as written, first-try successes
        int fichiersIgnores = 0;
        int lignesIgnorees = 0;
        QStringList enCause;  // in the order they were met
    };
    // An item missed in the group.
    struct Rate {
        QString item;
        int rates = 0;
        int eleves = 0;
        int reussites = 0;
    };

    static void enCause(Eleve &e, const QString &nom)
    {
        if (!e.enCause.contains(nom))
            e.enCause << nom;
    }

    static void ligneIgnoree(Eleve &e, int fichier)
    {
        ++e.lignesIgnorees;
        enCause(e, e.fichiers[fichier].nom);
    }

    // The bytes of one of the pupil's files; false when it is missing (no
    // runs yet) or cannot be read (counted).
    static bool lisFichier(Eleve &e, int f)
    {
        Fichier &fichier = e.fichiers[f];
        if (fichier.chemin.isEmpty())
            return false;
        std::optional<QByteArray> octets = fichiertexte::litOctets(fichier.chemin);
        if (!octets) {
            ++e.fichiersIgnores;
            enCause(e, fichier.nom);
            return false;
        }
        fichier.octets = std::move(*octets);
        return true;
    }

    // Everything that one pupil's files give, on any thread.
    static void litEleve(Eleve &e)
    {
        lisExos(e);
        const std::vector<lignes::PartieDetail> runs = lisDetail(e);
        associe(e, runs);
        lisReussites(e);
        lignesEleve(e);
    }

    // "14/12/2026 | Terminé    |   14 /  15 | animaux"
    static void lisExos(Eleve &e)
    {
        if (!lisFichier(e, kExos))
            return;
        const qsizetype n = e.fichiers[kExos].octets.count('\n') + 1;
        e.apercu.passages.reserve(n);
        e.titresExos.reserve(size_t(n));
        fichiertexte::LignesBrutes lignes{e.fichiers[kExos].octets};
        QByteArrayView l;
        while (lignes.suivante(l)) {
            const QByteArrayView ligne = l.trimmed();
            if (ligne.isEmpty())
                continue;
            const std::optional<lignes::LigneExos> l = lignes::LitExos(ligne);
            if (!l) {
                ligneIgnoree(e, kExos);
                continue;
            }
            Passage p;
            p.date = l->date;
            p.termine = l->termine;
            p.note = l->note;
            p.noteMaxi = l->noteMaxi;
            p.titre = decode(l->titre);
            e.apercu.passages << std::move(p);
            e.titresExos.push_back(l->titre);
        }
    }

    // The runs that ended in the _Detail file, with the items missed at a
    // first try in each run (counted into the pupil's rates). Nothing is
    // copied from the file but the keys of the items missed.
    class LectureRates : public lignes::LectureDetail
    {
    public:
        explicit LectureRates(Eleve &e) : m_e(e) {}
        std::vector<lignes::PartieDetail> parties;

        void partie(const lignes::PartieDetail &p) override { parties.push_back(p); }
        void dureeIllisible() override { ligneIgnoree(m_e, kDetail); }
        void itemRate(QByteArrayView ecrit, qint64 partie) override
        {
            cleItemDans(ecrit, m_cle);
            if (m_cle.isEmpty())
                return;
            auto it = m_e.rates.find(m_cle);
            if (it == m_e.rates.end())
                it = m_e.rates.insert(QByteArray(m_cle.constData(), m_cle.size()), RateEleve{ecrit});
            // An item counts once a run.
            if (it->dernierRun != partie) {
                it->dernierRun = partie;
                ++it->runs;
            }
        }

    private:
        Eleve &m_e;
        QByteArray m_cle;
    };

    static std::vector<lignes::PartieDetail> lisDetail(Eleve &e)
    {
        if (!lisFichier(e, kDetail))
            return {};
        LectureRates lecture(e);
        lignes::LitDetail(e.fichiers[kDetail].octets, lecture);
        return std::move(lecture.parties);
    }

    // Gives each run of _Exos its start and time from the _Detail run of the
    // same title and end, taken in order: both files gain their line when a
    // run ends, so they follow each other. A _Detail run without an _Exos
    // line (a missing file then) is passed over.
    static void associe(Eleve &e, const std::vector<lignes::PartieDetail> &runs)
    {
        constexpr size_t kRecherche = 64;
        size_t j = 0;
        for (qsizetype i = 0; i < e.apercu.passages.size(); ++i) {
            Passage &p = e.apercu.passages[i];
            for (size_t k = j; k < runs.size() && k < j + kRecherche; ++k) {
                const lignes::PartieDetail &r = runs[k];
                if (r.termine == p.termine && memesOctets(r.titre, e.titresExos[size_t(i)])) {
                    p.dateDebut = r.date;
                    p.heureDebut = r.heure;
                    p.duree = r.duree;
                    j = k + 1;
                    break;
                }
            }
        }
    }

    // The first-try successes of each item: every count of its history.
    static void lisReussites(Eleve &e)
    {
        if (!lisFichier(e, kReussites))
            return;
        fichiertexte::LignesBrutes lignes{e.fichiers[kReussites].octets};
        QByteArrayView ligne;
        while (lignes.suivante(ligne)) {
            if (ligne.trimmed().isEmpty())
                continue;
            const LigneReussiteCoupee<QByteArrayView> l = CoupeLigneReussite(ligne);
            const std::optional<int> total = l.cle.isEmpty() ? std::nullopt : TotalComptes(l.historique);
            if (!total) {
                ligneIgnoree(e, kReussites);
                continue;
            }
            e.reussites.emplace_back(l.cle, *total);
        }
    }

    // The successes of the items missed in the group, summed over every
    // pupil's table.
    void compteReussites(const std::vector<Eleve> &eleves, int fils)
    {
        if (m_rates.isEmpty())
            return;
        QHash<QByteArray, qsizetype> index;
        std::vector<Rate *> rates;
        for (auto it = m_rates.begin(); it != m_rates.end(); ++it) {
            index.insert(it.key(), qsizetype(rates.size()));
            rates.push_back(&*it);
        }
        std::vector<std::vector<int>> totaux(eleves.size());
        EnParallele(
            qsizetype(eleves.size()), fils,
            [&](qsizetype i) {
                std::vector<int> &t = totaux[size_t(i)];
                t.assign(rates.size(), 0);
                QByteArray cle;
                for (const auto &[ecrit, total] : eleves[size_t(i)].reussites) {
                    CleItemOctets(ecrit, cle);
                    const auto it = index.constFind(cle);
                    if (it != index.cend())
                        t[size_t(*it)] += total;
                }
            },
            [](qsizetype) {});
        for (const std::vector<int> &t : totaux)
            for (size_t k = 0; k < t.size(); ++k)
                rates[k]->reussites += t[k];
    }

    // The pupil's rows, one per exercise, in the order of their first run.
    static void lignesEleve(Eleve &e)
    {
        QHash<QString, qsizetype> parTitre;
        for (const Passage &p : std::as_const(e.apercu.passages)) {
            qsizetype n = parTitre.value(p.titre, -1);
            if (n < 0) {
                n = e.lignes.size();
                parTitre.insert(p.titre, n);
                LigneApercu l;
                l.eleve = e.apercu.nom;
                l.exercice = p.titre;
                e.lignes << l;
            }
            LigneApercu &l = e.lignes[n];
            ++l.passages;
            if (!p.termine)
                ++l.interrompus;
            else
                l.dernierScore = p.pourcentage();
            if (p.duree) {
                l.temps += *p.duree;
                l.tempsConnu = true;
            }
            if (!l.dernierPassage.isValid() || p.date >= l.dernierPassage)
                l.dernierPassage = p.date;
        }
    }

    // Each pupil's rows in the order of a French dictionary. A class shares
    // its exercise titles: each title's sort key is made once, and the titles
    // are ranked once; equal keys rank equal and keep their order.
    void construitLignes(std::vector<Eleve> &eleves)
    {
        QHash<QString, qsizetype> rangs;
        std::vector<std::pair<QCollatorSortKey, QString>> titres;
        qsizetype lignes = 0;
        for (const Eleve &e : eleves) {
            lignes += std::max<qsizetype>(1, e.lignes.size());
            for (const LigneApercu &l : e.lignes) {
                const qsizetype avant = rangs.size();
                rangs[l.exercice];
                if (rangs.size() != avant)
                    titres.emplace_back(m_ordre.cle(l.exercice), l.exercice);
            }
        }
        m_a.m_lignes.reserve(lignes);
        std::sort(titres.begin(), titres.end(),
                  [](const auto &a, const auto &b) { return a.first.compare(b.first) < 0; });
        qsizetype rang = 0;
        for (size_t i = 0; i < titres.size(); ++i) {
            if (i > 0 && titres[i - 1].first.compare(titres[i].first) != 0)
                ++rang;
            rangs[titres[i].second] = rang;
        }
        for (Eleve &e : eleves) {
            std::vector<std::pair<qsizetype, qsizetype>> ordre;
            ordre.reserve(size_t(e.lignes.size()));
            for (qsizetype i = 0; i < e.lignes.size(); ++i)
                ordre.emplace_back(rangs.value(e.lignes.at(i).exercice), i);
            std::stable_sort(ordre.begin(), ordre.end(),
                             [](const auto &a, const auto &b) { return a.first < b.first; });
            for (const auto &[r, i] : ordre)
                m_a.m_lignes << std::move(e.lignes[i]);
            if (e.lignes.isEmpty()) {
                LigneApercu l;
                l.eleve = e.apercu.nom;
                m_a.m_lignes << l;
            }
        }
    }

    void construitItems()
    {
        for (auto it = m_rates.cbegin(); it != m_rates.cend(); ++it) {
            ItemRate i;
            i.item = it->item;
            i.rates = it->rates;
            i.eleves = it->eleves;
            i.reussites = it->reussites;
            m_a.m_items << i;
        }
        std::sort(m_a.m_items.begin(), m_a.m_items.end(), [this](const ItemRate &a, const ItemRate &b) {
            if (a.rates != b.rates)
                return a.rates > b.rates;
            if (a.eleves != b.eleves)
                return a.eleves > b.eleves;
            // Items the dictionary order cannot tell apart ("Été", "été")
            // keep one order from a read to the next.
            if (m_ordre.avant(a.item, b.item))
                return true;
            return !m_ordre.avant(b.item, a.item) && a.item < b.item;
        });
    }

    ApercuClasse &m_a;
    QString m_dossier;
    const Programme &m_p;
    QHash<QByteArray, Rate> m_rates;  // by the item's key, as bytes
    OrdreFrancais m_ordre;
};

std::optional<int> Passage::pourcentage() const
{
    if (noteMaxi <= 0)
        return std::nullopt;
    return int(qint64(note) * 100 / noteMaxi);
}

QDateTime Passage::instant() const
{
    if (dateDebut.isValid() && heureDebut.isValid())
        return QDateTime(dateDebut, heureDebut);
    return QDateTime(date, QTime(12, 0));
}

ApercuClasse ApercuClasse::charge(const QString &dossierGroupe, const Programme &programme)
{
    return *charge(dossierGroupe, programme, ChargementApercu{});
}

std::optional<ApercuClasse> ApercuClasse::charge(const QString &dossierGroupe, const Programme &programme,
                                                 const ChargementApercu &suivi)
{
    ApercuClasse a;
    if (!LecteurApercu(a, dossierGroupe, programme).lit(suivi))
        return std::nullopt;
    return a;
}

QString ApercuClasse::messageIgnores() const
{
    if (m_lignesIgnorees == 0 && m_fichiersIgnores == 0)
        return {};
    QStringList quoi;
    if (m_lignesIgnorees > 0)
        quoi << QStringLiteral("%1 ligne%2").arg(m_lignesIgnorees).arg(m_lignesIgnorees > 1 ? "s" : "");
    if (m_fichiersIgnores > 0)
        quoi << QStringLiteral("%1 fichier%2").arg(m_fichiersIgnores).arg(m_fichiersIgnores > 1 ? "s" : "");
    QStringList noms = m_fichiersEnCause.mid(0, 3);
    if (m_fichiersEnCause.size() > 3)
        noms << QStringLiteral("…");
    return QStringLiteral("Illisibles, donc ignorés : ") + quoi.join(QStringLiteral(" et ")) + QStringLiteral(" (")
           + noms.join(QStringLiteral(", ")) + QStringLiteral(").");
}

}  // namespace quill
