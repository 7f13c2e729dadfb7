#include "modeles/apercuclasse.h"

#include "base/cp1252.h"
#include "base/fichiertexte.h"
#include "base/resolveurnoms.h"
#include "base/texte.h"
#include "classe/eleves.h"
#include "classe/formats.h"

#include <QByteArrayView>
#include <QCollator>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace quill {

namespace {

// The result files are Windows-1252: their fixed words are compared as bytes,
// and only the pieces that are kept are decoded.
constexpr QByteArrayView kItemReussi("Item r\xE9ussi ");
constexpr QByteArrayView kTempsExercice("Temps exercice : ");
constexpr QByteArrayView kInterrompuApres("Exercice interrompu apr\xE8s ");
constexpr QByteArrayView kEssaiUn(" - 1 essai]");
constexpr QByteArrayView kEssaiUnDejaTente(" - 1 essai (d\xE9j\xE0 tent\xE9)]");

QString decode(QByteArrayView octets)
{
    QString s = cp1252::decode(QByteArray::fromRawData(octets.data(), octets.size()));
    s.remove(u'\r');
    return s;
}

// The line ending at the next LF, without its CR.
struct Lignes {
    QByteArrayView texte;
    qsizetype pos = 0;

    bool suivante(QByteArrayView &ligne)
    {
        if (pos >= texte.size())
            return false;
        const char *debut = texte.data() + pos;
        const void *lf = std::memchr(debut, '\n', size_t(texte.size() - pos));
        qsizetype fin = lf ? static_cast<const char *>(lf) - texte.data() : texte.size();
        pos = fin + 1;
        qsizetype n = fin - (debut - texte.data());
        if (n > 0 && debut[n - 1] == '\r')
            --n;
        ligne = QByteArrayView(debut, n);
        return true;
    }
};

bool chiffre(char c) { return c >= '0' && c <= '9'; }

// "12" from the start of `s` at `i`; -1 when there is no digit.
qint64 nombre(QByteArrayView s, qsizetype &i)
{
    if (i >= s.size() || !chiffre(s[i]))
        return -1;
    qint64 n = 0;
    while (i < s.size() && chiffre(s[i]) && n < 100'000'000)
        n = n * 10 + (s[i++] - '0');
    return n;
}

// A compact duration, "1 h 2 min 3 s", "45 s"; nothing when it is not one.
std::optional<qint64> litDuree(QByteArrayView s)
{
    qsizetype i = 0;
    qint64 total = 0;
    bool secondes = false;
    while (i < s.size() && !secondes) {
        const qint64 n = nombre(s, i);
        if (n < 0 || i >= s.size() || s[i] != ' ')
            return std::nullopt;
        ++i;
        const QByteArrayView reste = s.sliced(i);
        if (reste.startsWith("h")) {
            total += n * 3600;
            i += 1;
        } else if (reste.startsWith("min")) {
            total += n * 60;
            i += 3;
        } else if (reste.startsWith("s")) {
            total += n;
            i += 1;
            secondes = true;
            break;
        } else {
            return std::nullopt;
        }
        if (i >= s.size() || s[i] != ' ')
            return std::nullopt;
        ++i;
    }
    if (!secondes || i != s.size())
        return std::nullopt;
    return total;
}

// "dd/mm/yyyy" at the start of `s`.
QDate litDate(QByteArrayView s)
{
    if (s.size() < 10 || s[2] != '/' || s[5] != '/')
        return {};
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (!chiffre(s[i]))
            return {};
    auto n = [&](int a, int l) {
        int v = 0;
        for (int i = a; i < a + l; ++i)
            v = v * 10 + (s[i] - '0');
        return v;
    };
    return QDate(n(6, 4), n(3, 2), n(0, 2));
}

QTime litHeure(QByteArrayView s)
{
    if (s.size() < 8 || s[2] != ':' || s[5] != ':')
        return {};
    for (int i : {0, 1, 3, 4, 6, 7})
        if (!chiffre(s[i]))
            return {};
    return QTime((s[0] - '0') * 10 + (s[1] - '0'), (s[3] - '0') * 10 + (s[4] - '0'), (s[6] - '0') * 10 + (s[7] - '0'));
}

QString cleItem(const QString &texte) { return texte::minuscules(texte::rogne(texte)); }

// The same key on the file's bytes: one byte a character, codes 32 and below
// trimmed, A to Z lower-cased.
QByteArray cleOctets(QByteArrayView octets)
{
    qsizetype debut = 0, fin = octets.size();
    while (debut < fin && quint8(octets[debut]) <= 32)
        ++debut;
    while (fin > debut && quint8(octets[fin - 1]) <= 32)
        --fin;
    QByteArray cle(octets.data() + debut, fin - debut);
    for (char &c : cle)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return cle;
}

// Titles and items in the order of a French dictionary: "éléphant" before
// "lion". A class shares its exercise titles: each title's sort key is made
// once.
class OrdreFrancais
{
public:
    OrdreFrancais() : m_collation(QLocale(QLocale::French, QLocale::France))
    {
        m_collation.setCaseSensitivity(Qt::CaseInsensitive);
        m_collation.setNumericMode(true);
    }
    QCollatorSortKey cle(const QString &texte)
    {
        auto it = m_cles.constFind(texte);
        if (it == m_cles.constEnd())
            it = m_cles.insert(texte, m_collation.sortKey(texte));
        return *it;
    }
    // A copy of the first key: making the second may move the table's keys.
    bool avant(const QString &a, const QString &b)
    {
        const QCollatorSortKey premiere = cle(a);
        return premiere.compare(cle(b)) < 0;
    }

private:
    QCollator m_collation;
    QHash<QString, QCollatorSortKey> m_cles;
};

// A run as the _Detail file tells it.
struct RunDetail {
    QDate date;
    QTime heure;
    QString titre;
    bool termine = false;
    std::optional<qint64> duree;
};

// An item missed in the group: how it is written, the runs, the pupils.
struct Rate {
    QString item;
    int rates = 0;
    QSet<QString> eleves;
    int reussites = 0;
};

}  // namespace

// Reads the files of one group into an ApercuClasse.
class LecteurApercu
{
public:
    LecteurApercu(ApercuClasse &a, const QString &dossier, const Programme &p) : m_a(a), m_dossier(dossier), m_p(p) {}

    void lit()
    {
        const QStringList noms = eleves::ListeEleves(m_dossier);
        for (const QString &nom : noms) {
            EleveApercu eleve;
            eleve.nom = nom;
            lisExos(eleve);
            const QList<RunDetail> runs = lisDetail(nom);
            associe(eleve, runs);
            lisReussites(nom);
            m_a.m_eleves << eleve;
        }
        construitLignes();
        construitItems();
    }

private:
    // The bytes of one of the pupil's files; nothing when it is missing (no
    // runs yet) or cannot be read (counted).
    std::optional<QByteArray> fichier(const QString &eleve, const QString &suffixe)
    {
        const QString nom = eleve + u'_' + m_p.abreviation + suffixe;
        const QString chemin = ResolveurNoms::instance().trouve(m_dossier, nom, ResolveurNoms::Genre::Fichier);
        if (chemin.isEmpty())
            return std::nullopt;
        std::optional<QByteArray> octets = fichiertexte::litOctets(chemin);
        if (!octets) {
            ++m_a.m_fichiersIgnores;
            enCause(nom);
        }
        return octets;
    }

    void enCause(const QString &nom)
    {
        if (!m_a.m_fichiersEnCause.contains(nom))
            m_a.m_fichiersEnCause << nom;
    }

    void ligneIgnoree(const QString &eleve, const QString &suffixe)
    {
        ++m_a.m_lignesIgnorees;
        enCause(eleve + u'_' + m_p.abreviation + suffixe);
    }

    // "14/12/2026 | Terminé    |   14 /  15 | animaux"
    void lisExos(EleveApercu &eleve)
    {
        static const QString suffixe = QStringLiteral("_Exos.txt");
        const std::optional<QByteArray> octets = fichier(eleve.nom, suffixe);
        if (!octets)
            return;
        Lignes lignes{*octets};
        QByteArrayView l;
        while (lignes.suivante(l)) {
            const QByteArrayView ligne = l.trimmed();
            if (ligne.isEmpty())
                continue;
            std::optional<Passage> p = litPassage(ligne);
            if (p)
                eleve.passages << *p;
            else
                ligneIgnoree(eleve.nom, suffixe);
        }
    }

    static std::optional<Passage> litPassage(QByteArrayView ligne)
    {
        Passage p;
        p.date = litDate(ligne);
        if (!p.date.isValid())
            return std::nullopt;
        qsizetype i = 10;
        auto separateur = [&] {
            while (i < ligne.size() && ligne[i] == ' ')
                ++i;
            if (i >= ligne.size() || ligne[i] != '|')
                return false;
            ++i;
            while (i < ligne.size() && ligne[i] == ' ')
                ++i;
            return true;
        };
        if (!separateur())
            return std::nullopt;
        const QByteArrayView reste = ligne.sliced(i);
        if (reste.startsWith("Termin\xE9")) {
            i += 7;
        } else if (reste.startsWith("Interrompu")) {
            p.termine = false;
            i += 10;
        } else {
            return std::nullopt;
        }
        if (!separateur())
            return std::nullopt;
        const qint64 note = nombre(ligne, i);
        while (i < ligne.size() && ligne[i] == ' ')
            ++i;
        if (note < 0 || i >= ligne.size() || ligne[i] != '/')
            return std::nullopt;
        ++i;
        while (i < ligne.size() && ligne[i] == ' ')
            ++i;
        const qint64 maxi = nombre(ligne, i);
        if (maxi < 0)
            return std::nullopt;
        while (i < ligne.size() && ligne[i] == ' ')
            ++i;
        if (i >= ligne.size() || ligne[i] != '|')
            return std::nullopt;
        ++i;
        if (i < ligne.size() && ligne[i] == ' ')
            ++i;
        p.note = int(note);
        p.noteMaxi = int(maxi);
        p.titre = decode(ligne.sliced(i));
        return p;
    }

    // The runs that ended in the _Detail file, with the items missed at a
    // first try in each run (counted into m_rates).
    QList<RunDetail> lisDetail(const QString &eleve)
    {
        static const QString suffixe = QStringLiteral("_Detail.txt");
        QList<RunDetail> runs;
        const std::optional<QByteArray> octets = fichier(eleve, suffixe);
        if (!octets)
            return runs;

        std::optional<RunDetail> courant;
        QHash<QString, QString> ratesDuRun;  // key -> as written
        bool apresVide = false;
        bool echecOuvert = false;  // answers of a first miss seen, its item not yet
        QString reponsesEchec;

        auto noteRate = [&](const QString &ecrit) {
            const QString cle = cleItem(ecrit);
            if (!cle.isEmpty() && !ratesDuRun.contains(cle))
                ratesDuRun.insert(cle, texte::rogne(ecrit));
        };
        auto fermeEchec = [&] {
            if (echecOuvert)
                noteRate(reponsesEchec);
            echecOuvert = false;
        };
        auto fermeRun = [&] {
            fermeEchec();
            for (auto it = ratesDuRun.cbegin(); it != ratesDuRun.cend(); ++it) {
                Rate &r = m_rates[it.key()];
                if (r.item.isEmpty())
                    r.item = it.value();
                ++r.rates;
                r.eleves.insert(eleve);
            }
            ratesDuRun.clear();
            courant.reset();
        };

        Lignes lignes{*octets};
        QByteArrayView ligne;
        while (lignes.suivante(ligne)) {
            if (ligne.isEmpty()) {
                apresVide = true;
                continue;
            }
            const bool suiteDeVide = apresVide;
            apresVide = false;

            if (ligne.startsWith(kItemReussi)) {
                if (echecOuvert) {
                    // "Item réussi <prompt> en <duration>." names the item missed.
                    QByteArrayView texte = ligne.sliced(kItemReussi.size());
                    if (texte.endsWith('.'))
                        texte.chop(1);
                    const qsizetype en = texte.lastIndexOf(QByteArrayView(" en "));
                    if (en >= 0 && litDuree(texte.sliced(en + 4)))
                        texte.truncate(en);
                    echecOuvert = false;
                    noteRate(decode(texte));
                }
                continue;
            }
            if (ligne.startsWith("  "))
                continue;  // a wrong attempt
            if (ligne.startsWith(kTempsExercice) || ligne.startsWith(kInterrompuApres)) {
                const bool termine = ligne.startsWith(kTempsExercice);
                QByteArrayView d = ligne.sliced(termine ? kTempsExercice.size() : kInterrompuApres.size());
                if (d.endsWith('.'))
                    d.chop(1);
                const std::optional<qint64> duree = litDuree(d);
                if (!duree)
                    ligneIgnoree(eleve, suffixe);
                if (courant) {
                    courant->termine = termine;
                    courant->duree = duree;
                    runs << *courant;
                }
                fermeRun();
                continue;
            }
            if (chiffre(ligne[0]) && ligne.size() > 10 && ligne[2] == '/') {
                std::optional<RunDetail> run = litEntete(ligne);
                if (run) {
                    fermeRun();  // a run that never ended: its misses still count
                    courant = run;
                    continue;
                }
            }
            if (!courant)
                continue;  // the end of a run: "Score : ...", the dashes
            if (suiteDeVide) {
                // The answers of an item missed at its first try.
                fermeEchec();
                echecOuvert = true;
                reponsesEchec = decode(ligne);
                continue;
            }
            // Quillhear's item lines: "text : [3 s - 1 essai]", and for a
            // miss "noted : wrong - wrong [9 s - 3 essais]".
            const qsizetype deuxPoints = ligne.indexOf(QByteArrayView(" : "));
            if (deuxPoints > 0 && !ligne.endsWith(kEssaiUn) && !ligne.endsWith(kEssaiUnDejaTente))
                noteRate(decode(ligne.first(deuxPoints)));
        }
        fermeRun();
        return runs;
    }

    // "14/12/2026 à 10:15:32 - 3 items - Exercice [animaux]"; Quillhear
    // writes "Exercice sur [".
    static std::optional<RunDetail> litEntete(QByteArrayView ligne)
    {
        const QDate date = litDate(ligne);
        if (!date.isValid() || !ligne.sliced(10).startsWith(" \xE0 "))
            return std::nullopt;
        const QTime heure = litHeure(ligne.sliced(13));
        if (!heure.isValid())
            return std::nullopt;
        const qsizetype crochet = ligne.indexOf('[', 21);
        if (crochet < 0 || !ligne.endsWith(']'))
            return std::nullopt;
        RunDetail r;
        r.date = date;
        r.heure = heure;
        r.titre = decode(ligne.sliced(crochet + 1, ligne.size() - crochet - 2));
        return r;
    }

    // Gives each run of _Exos its start and time from the _Detail run of the
    // same title and end, taken in order: both files gain their line when a
    // run ends, so they follow each other. A _Detail run without an _Exos
    // line (a missing file then) is passed over.
    static void associe(EleveApercu &eleve, const QList<RunDetail> &runs)
    {
        constexpr int kRecherche = 64;
        qsizetype j = 0;
        for (Passage &p : eleve.passages) {
            for (qsizetype k = j; k < runs.size() && k < j + kRecherche; ++k) {
                const RunDetail &r = runs.at(k);
                if (r.termine == p.termine && r.titre == p.titre) {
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
    void lisReussites(const QString &eleve)
    {
        static const QString suffixe = QStringLiteral("_Reussites.txt");
        const std::optional<QByteArray> octets = fichier(eleve, suffixe);
        if (!octets)
            return;
        Lignes lignes{*octets};
        QByteArrayView ligne;
        while (lignes.suivante(ligne)) {
            if (ligne.trimmed().isEmpty())
                continue;
            const qsizetype barre = ligne.indexOf('|');
            int total = 0;
            bool lu = barre > 0;
            if (lu) {
                const QByteArrayView historique = ligne.sliced(barre + 1).trimmed();
                qsizetype i = 0;
                while (lu) {
                    const qint64 n = nombre(historique, i);
                    if (n < 0) {
                        lu = false;
                        break;
                    }
                    total += int(std::min<qint64>(n, 1'000'000));
                    if (i == historique.size())
                        break;
                    if (historique[i] != '-')
                        lu = false;
                    ++i;
                }
            }
            if (!lu) {
                ligneIgnoree(eleve, suffixe);
                continue;
            }
            m_reussites[cleOctets(ligne.first(barre))] += total;
        }
    }

    void construitLignes()
    {
        for (const EleveApercu &e : std::as_const(m_a.m_eleves)) {
            QList<LigneApercu> lignes;
            QHash<QString, qsizetype> parTitre;
            for (const Passage &p : e.passages) {
                qsizetype n = parTitre.value(p.titre, -1);
                if (n < 0) {
                    n = lignes.size();
                    parTitre.insert(p.titre, n);
                    LigneApercu l;
                    l.eleve = e.nom;
                    l.exercice = p.titre;
                    lignes << l;
                }
                LigneApercu &l = lignes[n];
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
            // Sorted on keys made once per row.
            std::vector<std::pair<QCollatorSortKey, qsizetype>> cles;
            cles.reserve(size_t(lignes.size()));
            for (qsizetype i = 0; i < lignes.size(); ++i)
                cles.emplace_back(m_ordre.cle(lignes.at(i).exercice), i);
            std::stable_sort(cles.begin(), cles.end(),
                             [](const auto &a, const auto &b) { return a.first.compare(b.first) < 0; });
            for (const auto &c : cles)
                m_a.m_lignes << std::move(lignes[c.second]);
            if (lignes.isEmpty()) {
                LigneApercu l;
                l.eleve = e.nom;
                m_a.m_lignes << l;
            }
        }
    }

    void construitItems()
    {
        for (auto it = m_rates.begin(); it != m_rates.end(); ++it) {
            ItemRate i;
            i.item = it->item;
            i.rates = it->rates;
            i.eleves = int(it->eleves.size());
            i.reussites = m_reussites.value(cp1252::encode(it.key()));
            m_a.m_items << i;
        }
        std::sort(m_a.m_items.begin(), m_a.m_items.end(), [this](const ItemRate &a, const ItemRate &b) {
            if (a.rates != b.rates)
                return a.rates > b.rates;
            if (a.eleves != b.eleves)
                return a.eleves > b.eleves;
            return m_ordre.avant(a.item, b.item);
        });
    }

    ApercuClasse &m_a;
    QString m_dossier;
    const Programme &m_p;
    QHash<QString, Rate> m_rates;
    QHash<QByteArray, int> m_reussites;  // by the item's key, as bytes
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
    ApercuClasse a;
    LecteurApercu(a, dossierGroupe, programme).lit();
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

QString ChampCsv(const QString &texte, bool estTexte)
{
    QString champ = texte;
    if (estTexte && !champ.isEmpty()
        && (champ[0] == u'=' || champ[0] == u'+' || champ[0] == u'-' || champ[0] == u'@' || champ[0] == u'\t'
            || champ[0] == u'\r'))
        champ.prepend(u'\'');
    const bool guillemets = champ.contains(u';') || champ.contains(u'"') || champ.contains(u'\n')
                            || champ.contains(u'\r') || (!champ.isEmpty() && (champ.front().isSpace() || champ.back().isSpace()));
    if (!guillemets)
        return champ;
    champ.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + champ + u'"';
}

namespace {

// A time as a spreadsheet reads a duration: "1:02:05".
QString dureeTableur(qint64 s)
{
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600)
        .arg((s % 3600) / 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

QByteArray ApercuClasse::csv() const
{
    QString texte;
    texte += QStringLiteral("Élève;Exercice;Passages;Interrompus;Dernier score (%);Temps;Dernier passage\r\n");
    for (const LigneApercu &l : m_lignes) {
        QStringList champs;
        champs << ChampCsv(l.eleve) << ChampCsv(l.exercice) << QString::number(l.passages)
               << QString::number(l.interrompus)
               << (l.dernierScore ? QString::number(*l.dernierScore) : QString())
               << (l.tempsConnu ? dureeTableur(l.temps) : QString())
               << (l.dernierPassage.isValid() ? FormateDate(l.dernierPassage) : QString());
        texte += champs.join(u';') + QStringLiteral("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + texte.toUtf8();
}

std::optional<QString> ExportApercu::Exporte(const ApercuClasse &apercu, const QString &nomPropose)
{
    std::optional<QString> chemin = m_fichiers.ChoisitFichierAEcrire(
        nomPropose, QStringLiteral("Tableur CSV (*.csv);;Tous les fichiers (*)"), QStringLiteral("csv"));
    if (!chemin || chemin->isEmpty())
        return std::nullopt;
    // Always a ".csv": the export never takes the name of a result file.
    if (!chemin->endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        *chemin += QStringLiteral(".csv");
    if (!fichiertexte::remplace(*chemin, apercu.csv())) {
        m_messages.affiche(Messages::Icone::Erreur, QStringLiteral("Vue de la classe"),
                           QStringLiteral("Le tableau n'a pas pu être enregistré dans « ") + *chemin
                               + QStringLiteral(" ».\nVérifiez que le dossier existe, qu'il accepte "
                                                "l'écriture et que le disque n'est pas plein."));
        return std::nullopt;
    }
    return chemin;
}

}  // namespace quill
