#include "modeles/apercuclasse.h"

#include "base/cp1252.h"
#include "base/enparallele.h"
#include "base/fichiertexte.h"
#include "base/ordrefrancais.h"
#include "base/resolveurnoms.h"
#include "base/texte.h"
#include "classe/eleves.h"
#include "classe/fichierseleve.h"
#include "classe/lignesjournal.h"
#include "classe/lignesreussites.h"

#include <QByteArrayView>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <array>
#include <deque>
#include <utility>
#include <vector>

namespace quill {

namespace {

// The pieces of the result files that the overview keeps are decoded from
// Windows-1252, their CRs dropped (a file saved with lone CRs).
QString decode(QByteArrayView octets)
{
    QString s = cp1252::decode(octets);
    s.remove(u'\r');
    return s;
}

// The piece without its CRs: in `copie` when it held any, else itself.
QByteArrayView sansCr(QByteArrayView octets, QByteArray &copie)
{
    if (!octets.contains('\r'))
        return octets;
    copie = octets.toByteArray();
    copie.replace("\r", "");
    return copie;
}

// Whether a piece of a result file decodes to the text whose bytes, without
// CR, are `texte`: the same bytes once its own CRs are dropped.
bool memeTexte(QByteArrayView octets, QByteArrayView texte)
{
    if (octets == texte)
        return true;
    QByteArray copie;
    return octets.contains('\r') && sansCr(octets, copie) == texte;
}

enum Fichier { kExos, kDetail, kReussites, kErreurs, kFichiers };

// An exercise title of the group: its bytes without CR, its text, and its
// number in the order the titles were met.
struct Titre {
    QByteArrayView octets;
    QString texte;
    qsizetype numero = 0;
};

// An item missed by one pupil: how it was first written, and in how many
// runs.
struct RateEleve {
    QByteArray ecrit;
    int runs = 0;
    qint64 dernierePartie = -1;
};

// One pupil's row of an exercise, until the titles are ranked.
struct LigneEleve {
    const Titre *titre = nullptr;
    int passages = 0;
    int interrompus = 0;
    std::optional<int> dernierScore;
    qint64 temps = 0;
    bool tempsConnu = false;
    QDate dernierPassage;
};

// What one pupil's files give.
struct Eleve {
    QString nom;
    std::array<QString, kFichiers> noms;     // the files' names, for the message
    std::array<QString, kFichiers> chemins;  // empty when a file is missing

    QList<Passage> passages;
    QMap<int, CompteErreurs> erreurs;
    std::vector<LigneEleve> lignes;             // in the order of their first run
    QHash<QByteArray, qsizetype> numerosRates;  // by the item's key, as bytes
    std::vector<RateEleve> rates;
    std::vector<int> reussites;  // for each item missed in the group, its first-try successes here

    int fichiersIgnores = 0;
    int lignesIgnorees = 0;
    QStringList enCause;  // in the order they were met

    void signale(Fichier f)
    {
        if (!enCause.contains(noms[f]))
            enCause << noms[f];
    }
    void ligneIgnoree(Fichier f)
    {
        ++lignesIgnorees;
        signale(f);
    }
    // The bytes of one of the files in `octets`; false when it is missing
    // (no run yet) or cannot be read (counted).
    bool lit(Fichier f, QByteArray &octets)
    {
        if (chemins[f].isEmpty())
            return false;
        if (fichiertexte::litOctets(chemins[f], octets))
            return true;
        ++fichiersIgnores;
        signale(f);
        return false;
    }
};

// What a thread keeps from one pupil to the next: each file is read into one
// buffer, and nothing of it is kept once what it gives is taken.
struct Tampons {
    QByteArray octets;
    std::deque<QByteArray> copies;              // titles written with a CR, without it
    std::vector<QByteArrayView> titres;         // each run's title in _Exos, as bytes without CR
    std::vector<const Titre *> titresPassages;  // each run's title of the group
    std::vector<lignes::PartieDetail> parties;  // the runs of _Detail
    std::vector<qsizetype> ligneDuTitre;        // by title of the group: the pupil's row, or -1
    QByteArray cle;
};

// The runs of _Detail and the items missed at a first try in each.
class LectureDetail : public lignes::LectureDetail
{
public:
    LectureDetail(Eleve &e, Tampons &t) : m_e(e), m_t(t) {}

    void partie(const lignes::PartieDetail &p) override { m_t.parties.push_back(p); }
    void dureeIllisible() override { m_e.ligneIgnoree(kDetail); }
    void itemRate(QByteArrayView ecrit, qint64 partie) override
    {
        RateEleve *rate = recent(ecrit);
        if (!rate) {
            CleItemOctets(sansCr(ecrit, m_copie), m_t.cle);
            if (m_t.cle.isEmpty())
                return;
            auto it = m_e.numerosRates.constFind(m_t.cle);
            if (it == m_e.numerosRates.cend()) {
                it = m_e.numerosRates.insert(QByteArray(m_t.cle.constData(), m_t.cle.size()),
                                             qsizetype(m_e.rates.size()));
                m_e.rates.push_back({ecrit.toByteArray()});
            }
            rate = &m_e.rates[size_t(*it)];
            m_recents[m_prochain] = {ecrit, *it};
            m_prochain = (m_prochain + 1) % m_recents.size();
        }
        // An item counts once a run.
        if (rate->dernierePartie != partie) {
            rate->dernierePartie = partie;
            ++rate->runs;
        }
    }

private:
    // A pupil misses the same items run after run: the forms last met are
    // looked up as they are written before a key is made.
    RateEleve *recent(QByteArrayView ecrit)
    {
        for (const Recent &r : m_recents)
            if (r.numero >= 0 && r.ecrit == ecrit)
                return &m_e.rates[size_t(r.numero)];
        return nullptr;
    }

    struct Recent {
        QByteArrayView ecrit;
        qsizetype numero = -1;
    };
    Eleve &m_e;
    Tampons &m_t;
    std::array<Recent, 4> m_recents;
    size_t m_prochain = 0;
    QByteArray m_copie;
};

// Gives each run of _Exos its start and time from the _Detail run of the
// same title and end, taken in order: both files gain their line when a run
// ends, so they follow each other. A _Detail run without an _Exos line (a
// missing file then) is passed over.
void associe(Eleve &e, const Tampons &t)
{
    constexpr size_t kRecherche = 64;
    size_t j = 0;
    for (qsizetype i = 0; i < e.passages.size(); ++i) {
        Passage &p = e.passages[i];
        const QByteArrayView titre = t.titresPassages[size_t(i)]->octets;
        for (size_t k = j; k < t.parties.size() && k < j + kRecherche; ++k) {
            const lignes::PartieDetail &r = t.parties[k];
            if (r.termine == p.termine && memeTexte(r.titre, titre)) {
                p.dateDebut = r.date;
                p.heureDebut = r.heure;
                p.duree = r.duree;
                j = k + 1;
                break;
            }
        }
    }
}

// The pupil's rows, one per exercise, in the order of their first run.
// `titres`: how many titles the group has met so far.
void lignesEleve(Eleve &e, Tampons &t, qsizetype titres)
{
    if (qsizetype(t.ligneDuTitre.size()) < titres)
        t.ligneDuTitre.resize(size_t(titres), -1);
    for (qsizetype i = 0; i < e.passages.size(); ++i) {
        const Passage &p = e.passages.at(i);
        const Titre *titre = t.titresPassages[size_t(i)];
        qsizetype &n = t.ligneDuTitre[size_t(titre->numero)];
        if (n < 0) {
            n = qsizetype(e.lignes.size());
            e.lignes.emplace_back().titre = titre;
        }
        LigneEleve &l = e.lignes[size_t(n)];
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
    for (const LigneEleve &l : e.lignes)
        t.ligneDuTitre[size_t(l.titre->numero)] = -1;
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
        static const std::array<QString, kFichiers> suffixes = {kSuffixeExos, kSuffixeDetail, kSuffixeReussites,
                                                                kSuffixeErreurs};
        const QStringList noms = eleves::ListeEleves(m_dossier);
        std::vector<Eleve> eleves(size_t(noms.size()));
        // The files are found here: the name lookup keeps its listings for
        // one thread.
        for (qsizetype i = 0; i < noms.size(); ++i) {
            Eleve &e = eleves[size_t(i)];
            e.nom = noms.at(i);
            const FichiersEleve fichiers{m_dossier, e.nom, m_p.abreviation};
            for (int f = 0; f < kFichiers; ++f) {
                e.noms[f] = fichiers.nom(suffixes[f]);
                e.chemins[f] = ResolveurNoms::instance().trouve(m_dossier, e.noms[f], ResolveurNoms::Genre::Fichier);
            }
        }
        const int fils = suivi.fils > 0 ? suivi.fils : std::max(1, QThread::idealThreadCount());
        std::vector<Tampons> tampons(static_cast<size_t>(fils));
        const auto annule = [&suivi] { return suivi.annule && suivi.annule->load(); };

        // The runs and the items missed, pupil by pupil.
        EnParallele(
            qsizetype(eleves.size()), fils,
            [&](qsizetype i, int fil) {
                if (!annule())
                    litEleve(eleves[size_t(i)], tampons[size_t(fil)]);
            },
            [&](qsizetype faits) {
                if (suivi.progres && !annule())
                    suivi.progres(int(faits), int(eleves.size()));
            });
        if (annule())
            return false;
        rassembleRates(eleves);
        // The success tables, once the items missed in the group are known.
        EnParallele(qsizetype(eleves.size()), fils, [&](qsizetype i, int fil) {
            if (!annule())
                lisReussites(eleves[size_t(i)], tampons[size_t(fil)]);
        });
        if (annule())
            return false;
        rassemble(eleves);
        construitLignes(eleves);
        construitItems();
        return true;
    }

private:
    // An item missed in the group.
    struct Rate {
        QString item;
        int rates = 0;
        int eleves = 0;
        int reussites = 0;
    };

    // Everything that one pupil's _Exos and _Detail give, on any thread.
    void litEleve(Eleve &e, Tampons &t)
    {
        const qsizetype titres = lisExos(e, t);
        lisDetail(e, t);
        lignesEleve(e, t, titres);
        lisErreurs(e, t);
    }

    // The mistakes file: the counts of each period.
    void lisErreurs(Eleve &e, Tampons &t)
    {
        if (!e.lit(kErreurs, t.octets))
            return;
        ErreursEleve lues = LitErreursEleve(t.octets, {}, false);
        for (int i = 0; i < lues.lignesIgnorees; ++i)
            e.ligneIgnoree(kErreurs);
        e.erreurs = std::move(lues.parPeriode);
    }

    // The runs of _Exos: "14/12/2026 | Terminé    |   14 /  15 | animaux".
    // Returns how many titles the group has met.
    qsizetype lisExos(Eleve &e, Tampons &t)
    {
        t.titres.clear();
        t.titresPassages.clear();
        t.copies.clear();
        if (!e.lit(kExos, t.octets))
            return 0;
        // About one run for each 40 bytes: room for them all but in a file
        // of long titles.
        e.passages.reserve(t.octets.size() / 40 + 16);
        t.titres.reserve(size_t(t.octets.size() / 40 + 16));
        fichiertexte::LignesBrutes lignes(t.octets);
        QByteArray copie;
        for (QByteArrayView ligne; lignes.suivante(ligne);) {
            const std::optional<lignes::LigneExos> l = lignes::LitExos(ligne);
            if (!l) {
                if (!ligne.trimmed().isEmpty())  // an empty line is no run
                    e.ligneIgnoree(kExos);
                continue;
            }
            if (const QByteArrayView titre = sansCr(l->titre, copie); copie.isEmpty())
                t.titres.push_back(titre);
            else
                t.titres.push_back(t.copies.emplace_back(std::exchange(copie, QByteArray())));
            Passage p;
            p.date = l->date;
            p.termine = l->termine;
            p.note = l->note;
            p.noteMaxi = l->noteMaxi;
            e.passages.append(p);
        }
        const qsizetype titres = numeroteTitres(t);
        for (qsizetype i = 0; i < e.passages.size(); ++i)
            e.passages[i].titre = t.titresPassages[size_t(i)]->texte;
        return titres;
    }

    // The group's title of each run read, each title kept once with its text;
    // how many titles the group has met.
    qsizetype numeroteTitres(Tampons &t)
    {
        t.titresPassages.reserve(t.titres.size());
        const QMutexLocker verrou(&m_verrouTitres);
        for (const QByteArrayView octets : t.titres) {
            const auto it = m_parOctets.constFind(octets);
            if (it != m_parOctets.cend()) {
                t.titresPassages.push_back(*it);
                continue;
            }
            // A new title: its bytes are copied, the table's key with them.
            const QByteArray &copie = m_octetsTitres.emplace_back(octets.toByteArray());
            const Titre *titre = &m_titres.emplace_back(Titre{copie, cp1252::decode(copie), qsizetype(m_titres.size())});
            m_parOctets.insert(copie, titre);
            t.titresPassages.push_back(titre);
        }
        return qsizetype(m_titres.size());
    }

    void lisDetail(Eleve &e, Tampons &t)
    {
        t.parties.clear();
        if (!e.lit(kDetail, t.octets))
            return;
        // About one run of _Detail for each of _Exos.
        t.parties.reserve(size_t(e.passages.size()) + 16);
        LectureDetail lecture(e, t);
        lignes::LitDetail(t.octets, lecture);
        associe(e, t);
    }

    // The items missed, in the order of the pupils: each named as its first
    // pupil first wrote it.
    void rassembleRates(const std::vector<Eleve> &eleves)
    {
        for (const Eleve &e : eleves) {
            for (auto it = e.numerosRates.cbegin(); it != e.numerosRates.cend(); ++it) {
                const RateEleve &re = e.rates[size_t(*it)];
                Rate &r = m_rates[it.key()];
                if (r.item.isEmpty())
                    r.item = texte::rogne(decode(re.ecrit));
                r.rates += re.runs;
                ++r.eleves;
            }
        }
        for (auto it = m_rates.begin(); it != m_rates.end(); ++it) {
            m_numerosRates.insert(it.key(), qsizetype(m_ratesNumerotes.size()));
            m_ratesNumerotes.push_back(&*it);
            const size_t n = size_t(it.key().size());
            if (m_longueursRates.size() <= n)
                m_longueursRates.resize(n + 1);
            m_longueursRates[n] = true;
        }
    }

    // The success table: "chat|3-0-2". Each entry of an item missed in the
    // group adds every count of its history to the item's successes.
    void lisReussites(Eleve &e, Tampons &t) const
    {
        e.reussites.assign(m_ratesNumerotes.size(), 0);
        if (!e.lit(kReussites, t.octets))
            return;
        fichiertexte::LignesBrutes lignes(t.octets);
        for (QByteArrayView ligne; lignes.suivante(ligne);) {
            const LigneReussiteCoupee<QByteArrayView> l = CoupeLigneReussite(ligne);
            const std::optional<int> total = l.cle.isEmpty() ? std::nullopt : TotalComptes(l.historique);
            if (!total) {
                if (!ligne.trimmed().isEmpty())  // an empty line is no entry
                    e.ligneIgnoree(kReussites);
                continue;
            }
            // Most entries are of no item missed: one whose key has no
            // missed item's length is passed over before its key is made.
            const size_t n = size_t(texte::rogne(l.cle).size());
            if (n >= m_longueursRates.size() || !m_longueursRates[n])
                continue;
            CleItemOctets(l.cle, t.cle);
            const auto it = m_numerosRates.constFind(t.cle);
            if (it != m_numerosRates.cend())
                e.reussites[size_t(*it)] += *total;
        }
    }

    // What was skipped and the successes, in the order of the pupils.
    void rassemble(const std::vector<Eleve> &eleves)
    {
        for (const Eleve &e : eleves) {
            m_a.m_fichiersIgnores += e.fichiersIgnores;
            m_a.m_lignesIgnorees += e.lignesIgnorees;
            for (const QString &nom : e.enCause)
                if (!m_a.m_fichiersEnCause.contains(nom))
                    m_a.m_fichiersEnCause << nom;
            for (size_t k = 0; k < e.reussites.size(); ++k)
                m_ratesNumerotes[k]->reussites += e.reussites[k];
        }
    }

    // Each pupil's rows in the order of a French dictionary: the titles of
    // the group are ranked once, equal keys ranking equal, and each pupil's
    // rows keep their order within a rank. A pupil without any run has one
    // row without an exercise. And the pupils' runs.
    void construitLignes(std::vector<Eleve> &eleves)
    {
        std::vector<std::pair<QCollatorSortKey, qsizetype>> cles;
        cles.reserve(m_titres.size());
        for (const Titre &t : m_titres)
            cles.emplace_back(m_ordre.cle(t.texte), t.numero);
        std::sort(cles.begin(), cles.end(), [](const auto &a, const auto &b) { return a.first.compare(b.first) < 0; });
        std::vector<qsizetype> rangs(m_titres.size());
        qsizetype rang = 0;
        for (size_t i = 0; i < cles.size(); ++i) {
            if (i > 0 && cles[i - 1].first.compare(cles[i].first) != 0)
                ++rang;
            rangs[size_t(cles[i].second)] = rang;
        }

        qsizetype lignes = 0;
        for (const Eleve &e : eleves)
            lignes += std::max<qsizetype>(1, qsizetype(e.lignes.size()));
        m_a.m_lignes.reserve(lignes);
        m_a.m_eleves.reserve(qsizetype(eleves.size()));
        std::vector<std::pair<qsizetype, const LigneEleve *>> ordre;
        for (Eleve &e : eleves) {
            ordre.clear();
            for (const LigneEleve &l : e.lignes)
                ordre.emplace_back(rangs[size_t(l.titre->numero)], &l);
            std::stable_sort(ordre.begin(), ordre.end(),
                             [](const auto &a, const auto &b) { return a.first < b.first; });
            for (const auto &[r, l] : ordre) {
                LigneApercu &ligne = m_a.m_lignes.emplace_back();
                ligne.eleve = e.nom;
                ligne.exercice = l->titre->texte;
                ligne.passages = l->passages;
                ligne.interrompus = l->interrompus;
                ligne.dernierScore = l->dernierScore;
                ligne.temps = l->temps;
                ligne.tempsConnu = l->tempsConnu;
                ligne.dernierPassage = l->dernierPassage;
            }
            if (e.lignes.empty())
                m_a.m_lignes.emplace_back().eleve = e.nom;
            m_a.m_eleves << EleveApercu{e.nom, std::move(e.passages), std::move(e.erreurs)};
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

    // The group's exercise titles, met by whichever thread reads a pupil:
    // kept where they are, each with its number.
    QMutex m_verrouTitres;
    std::deque<QByteArray> m_octetsTitres;
    std::deque<Titre> m_titres;
    QHash<QByteArrayView, const Titre *> m_parOctets;  // keys: views of m_octetsTitres

    QHash<QByteArray, Rate> m_rates;  // by the item's key, as bytes
    QHash<QByteArray, qsizetype> m_numerosRates;
    std::vector<Rate *> m_ratesNumerotes;
    std::vector<bool> m_longueursRates;  // the lengths of their keys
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

QList<int> ApercuClasse::periodes() const
{
    QList<int> r;
    for (const EleveApercu &e : m_eleves)
        for (auto it = e.erreurs.cbegin(); it != e.erreurs.cend(); ++it)
            if (!r.contains(it.key()))
                r << it.key();
    std::sort(r.begin(), r.end());
    return r;
}

CompteErreurs ApercuClasse::erreursEleve(const EleveApercu &eleve, int periode)
{
    if (periode != 0)
        return eleve.erreurs.value(periode);
    CompteErreurs r;
    for (const CompteErreurs &c : eleve.erreurs)
        r.ajoute(c);
    return r;
}

CompteErreurs ApercuClasse::erreursClasse(int periode) const
{
    CompteErreurs r;
    for (const EleveApercu &e : m_eleves)
        r.ajoute(erreursEleve(e, periode));
    return r;
}

QList<analyse::Categorie> ApercuClasse::chantiers(int periode) const
{
    const CompteErreurs classe = erreursClasse(periode);
    QList<analyse::Categorie> r;
    for (const analyse::Categorie c : analyse::kCategories)
        if (classe.nombre(c) > 0)
            r << c;
    // Equal counts keep the order of the kinds.
    std::stable_sort(r.begin(), r.end(), [&](analyse::Categorie a, analyse::Categorie b) {
        return classe.nombre(a) > classe.nombre(b);
    });
    return r.mid(0, 3);
}

QList<LigneErreurs> ApercuClasse::lignesErreurs(int periode) const
{
    const CompteErreurs classe = erreursClasse(periode);
    QList<LigneErreurs> r;
    r.reserve(m_eleves.size());
    for (const EleveApercu &e : m_eleves) {
        LigneErreurs l;
        l.eleve = e.nom;
        l.compte = erreursEleve(e, periode);
        if (l.compte.motsEcrits > 0)
            l.pour100 = 100.0 * l.compte.total() / l.compte.motsEcrits;
        std::vector<std::pair<double, analyse::Categorie>> ecarts;
        for (const analyse::Categorie c : analyse::kCategories) {
            const std::optional<double> moyenne = classe.pour100(c);
            if (!moyenne || *moyenne <= 0 || l.compte.motsEcrits <= 0)
                continue;
            // What the pupil would make at the class's rate, and what chance
            // alone would add to it (three standard deviations of a count).
            const double attendu = *moyenne * l.compte.motsEcrits / 100.0;
            const double n = l.compte.nombre(c);
            if (n >= 3 && n >= 2 * attendu && n - attendu >= 3 * std::sqrt(attendu))
                ecarts.emplace_back(n / attendu, c);
        }
        std::stable_sort(ecarts.begin(), ecarts.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        for (size_t i = 0; i < ecarts.size() && i < 2; ++i)
            l.aTravailler << ecarts[i].second;
        r << l;
    }
    std::stable_sort(r.begin(), r.end(), [](const LigneErreurs &a, const LigneErreurs &b) {
        if (a.pour100.has_value() != b.pour100.has_value())
            return a.pour100.has_value();
        return a.pour100 && *a.pour100 > *b.pour100;
    });
    return r;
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
