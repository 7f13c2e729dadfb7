/*
 * Reads the classroom's pupils, exercise files and successes files, and lays three printouts
 * (successes, one exercise, personal items) out on pages or writes them as text. Name lookups in
 * the folders go through the ResolveurNoms instance, which finds names regardless of case. Each
 * Dessine function walks its blocks with one MiseEnPage, whose LigneCourante row counter is the
 * whole layout state. It places a block's lines through a Cellules in the column count
 * NombreColonnes gives. Page breaks are only requested, and MiseEnPage opens the page when the
 * next non-empty text is drawn, so repeated or trailing breaks print no blank sheet.
 */
#include "modeles/impression.h"

#include "base/fichiertexte.h"
#include "base/resolveurnoms.h"
#include "base/texte.h"
#include "classe/fichierseleve.h"
#include "classe/lignesreussites.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace quill::impression {

namespace {

// Appended to each item when measuring, to leave room for what follows the item on a printed line;
// the column width comes from the widest such text.
constexpr QStringView kSuffixeLargeur = u" | 9999 XXXXXXXXXXXXXX";
const QString kOrdre = QStringLiteral("ORDRE");

ResolveurNoms &resolveur() { return ResolveurNoms::instance(); }

bool finitPar(const QString &nom, QStringView fin) { return nom.endsWith(fin, Qt::CaseInsensitive); }

}  // namespace

// Rounds the remainder half to even. For 7/2: q 3, r 1 is exactly half and q is odd, so 4. For
// 5/2: 2. For 8/3: r 2 is more than half, so 3. A negative num is rounded as its opposite, so -7/2
// gives -4.
qint64 ArrondiBancaire(qint64 num, qint64 den)
{
    if (num < 0)
        return -ArrondiBancaire(-num, den);
    const qint64 q = num / den;
    const qint64 r = num % den;
    if (2 * r > den || (2 * r == den && q % 2 != 0))
        return q + 1;
    return q;
}

bool memeNom(const QString &a, const QString &b) { return texte::majuscules(a) == texte::majuscules(b); }

std::optional<QString> Historiques::de(const QString &item) const
{
    // The lookup uses CleItem(item), not the raw line, so a line is found by its key alone.
    const auto it = parCle.constFind(CleItem(item));
    if (it == parCle.constEnd())
        return std::nullopt;
    return *it;
}

bool estElimine(const std::optional<QString> &historique, int reponsesNecessaires)
{
    // No history means not eliminated, whatever the threshold.
    return historique && DernierCompte(*historique) >= reponsesNecessaires;
}

QString ResumeEliminations(int elimines, int items)
{
    // Both 0 and 1 take the singular, as in French: "0 item éliminé sur 5".
    if (elimines < 2)
        return QStringLiteral("%1 item éliminé sur %2").arg(elimines).arg(items);
    return QStringLiteral("%1 items éliminés sur %2").arg(elimines).arg(items);
}

// The comparison with "ORDRE" is case-sensitive.
bool estItem(const QString &ligne) { return !ligne.isEmpty() && ligne != kOrdre; }

// ---------------------------------------------------------------------------
// MiseEnPage

MiseEnPage::MiseEnPage(SurfaceImpression &surface)
    : m_surface(surface),
      m_h(std::max(1, surface.hauteurTexte())),
      m_largeur(surface.largeurPage()),
      m_hauteur(surface.hauteurPage())
{
}

void MiseEnPage::NouvellePage()
{
    // Nothing happens on the device here; the new page and the page count wait for the next
    // Dessine.
    LigneCourante = 0;
    m_pageEnAttente = true;
}

void MiseEnPage::Dessine(int x, const QString &texte)
{
    // An empty text opens no pending page, so empty lines after a break cannot start a blank
    // sheet.
    if (texte.isEmpty())
        return;
    if (m_pageEnAttente) {
        m_surface.nouvellePage();
        m_pageEnAttente = false;
        ++m_pages;
    }
    // The row's y is 200 + row × h: with h = 50, row 4 is drawn at 400.
    m_surface.dessineTexte(x, kMarge + LigneCourante * m_h, texte);
}

int MiseEnPage::xColonne(int k, int colonnes) const
{
    // The column width is rounded once, then multiplied. A usable width of 4200 in 3 columns gives
    // 1400, so column 2 starts at 200 + 2800 = 3000.
    return kMarge + k * int(ArrondiBancaire(m_largeur - 2 * kMarge, colonnes));
}

int MiseEnPage::LargeurMaxLigne(const QStringList &lignes) const
{
    int largeur = 0;
    QString mesure;
    for (const QString &ligne : lignes) {
        if (!estItem(ligne))
            continue;
        // One buffer is reused for every measurement instead of building a new string per line.
        mesure.clear();
        mesure.append(ligne).append(kSuffixeLargeur);
        largeur = std::max(largeur, m_surface.largeurTexte(mesure));
    }
    return largeur;
}

int MiseEnPage::NombreColonnes(const QStringList &lignes, bool multicol) const
{
    if (!multicol)
        return 1;
    // Raised to 1 so that a list without items, of width 0, is never a divisor; such a list then
    // reaches the upper bound of 10 columns.
    const int w = std::max(1, LargeurMaxLigne(lignes));
    // Example: a usable width of 4200 and a widest line of 1000 give 4.2, so 4 columns; a widest
    // line of 1500 gives 2.8, so 3.
    return int(std::clamp<qint64>(ArrondiBancaire(m_largeur - 2 * kMarge, w), 1, 10));
}

void Cellules::place(MiseEnPage &page, const QString &texte)
{
    // m_c starts at 0, so the first cell takes column 0 of the current row. With 3 columns, cells
    // 1 to 3 fill columns 0, 1 and 2. The fourth moves one row down to the margin, and m_c becomes
    // 1.
    if (m_c + 1 > m_colonnes) {
        ++page.LigneCourante;
        page.Dessine(MiseEnPage::kMarge, texte);
        m_c = 1;
    } else {
        page.Dessine(page.xColonne(m_c, m_colonnes), texte);
        ++m_c;
    }
}

// ---------------------------------------------------------------------------
// Reading the classroom

QList<EleveEnPortee> ElevesEnPortee(const QString &repertoireBilans, Portee portee, const ChoixBilan &choix)
{
    QList<EleveEnPortee> eleves;
    const QStringList groupes = resolveur().liste(repertoireBilans, QStringLiteral("*"), ResolveurNoms::Genre::Dossier);
    for (const QString &groupe : groupes) {
        if (groupe.contains(u'.'))
            continue;
        // Groupe and Eleve both restrict the listing to the chosen group; only Eleve also filters
        // the pupil below.
        if (portee != Portee::Tous && !memeNom(groupe, choix.groupe))
            continue;
        const QStringList fichiers = resolveur().liste(repertoireBilans + groupe + u'/', u'*' + kSuffixeMotDePasse,
                                                       ResolveurNoms::Genre::Fichier);
        for (QString eleve : fichiers) {
            // The pupil's name is the file name with the password suffix removed, matched in any
            // case.
            eleve.remove(kSuffixeMotDePasse, Qt::CaseInsensitive);
            if (portee == Portee::Eleve && !memeNom(eleve, choix.eleve))
                continue;
            eleves.append({groupe, eleve});
        }
    }
    return eleves;
}

QList<exercicesperso::ExercicePerso> ExercicesPersosEnPortee(const QString &repertoireExercices, Portee portee,
                                                             const ChoixBilan &choix)
{
    QList<exercicesperso::ExercicePerso> fichiers;
    // Entries are moved out of the list ExercicesPersos returns, which range-for keeps alive for
    // the whole loop.
    for (exercicesperso::ExercicePerso &f : exercicesperso::ExercicesPersos(repertoireExercices)) {
        if (portee != Portee::Tous && !memeNom(f.groupe, choix.groupe))
            continue;
        const QString nom = QFileInfo(f.chemin).fileName();
        if (exercicesperso::EstPropositions(nom))
            continue;
        if (portee == Portee::Eleve) {
            // The pupil is matched on the uppercased file name less ".TXT", against the uppercased
            // choice.
            QString eleve = texte::majuscules(nom);
            eleve.remove(QStringLiteral(".TXT"));
            if (eleve != texte::majuscules(choix.eleve))
                continue;
        }
        fichiers.append(std::move(f));
    }
    return fichiers;
}

namespace {

void parcourtExercices(const QString &racine, const QString &dossier, QList<EntreeExercice> &entrees)
{
    const QStringList noms = resolveur().liste(dossier, QStringLiteral("*"), ResolveurNoms::Genre::Tout);
    for (const QString &nom : noms) {
        const QString chemin = dossier + nom;
        if (QFileInfo(chemin).isDir()) {
            // Every subfolder is searched except the personal-exercise folder, whose files
            // ExercicesPersosEnPortee lists.
            if (nom != kExercicesPersonnels)
                parcourtExercices(racine, chemin + u'/', entrees);
            continue;
        }
        if (!finitPar(nom, u".txt") || exercicesperso::EstPropositions(nom))
            continue;
        // With root "/ex/", folder "/ex/CE1/" and file "Les sons.txt", the entry is "/CE1/Les
        // sons".
        QString entree = u'/' + dossier.mid(racine.size()) + nom;
        entree.remove(QStringLiteral(".txt"), Qt::CaseInsensitive);
        entrees.append({entree, chemin});
    }
}

}  // namespace

QList<EntreeExercice> ListeExercices(const QString &repertoireExercices)
{
    QList<EntreeExercice> entrees;
    // The root is found regardless of case; a root that cannot be found gives an empty list.
    const QString racine = resolveur().resout(repertoireExercices, ResolveurNoms::Genre::Dossier);
    if (racine.isEmpty())
        return entrees;
    // The trailing slash makes the root end exactly where each folder's relative part begins for
    // the mid() call in parcourtExercices.
    const QString avecSeparateur = racine.endsWith(u'/') ? racine : racine + u'/';
    parcourtExercices(avecSeparateur, avecSeparateur, entrees);
    return entrees;
}

QString fichierReussites(const QString &repertoireBilans, const QString &groupe, const QString &eleve,
                         const QString &abreviation)
{
    const QString chemin = FichiersEleve{repertoireBilans + groupe + u'/', eleve, abreviation}.reussites();
    const QString trouve = resolveur().resout(chemin, ResolveurNoms::Genre::Fichier);
    return trouve.isEmpty() ? chemin : trouve;
}

std::optional<Historiques> LitHistoriques(const QString &chemin)
{
    Historiques h;
    // A missing file is not an error: it gives an empty table with fichierExiste false.
    if (!QFileInfo(chemin).isFile())
        return h;
    const std::optional<QStringList> lignes = fichiertexte::litLignes(chemin);
    if (!lignes)
        return std::nullopt;
    h.fichierExiste = true;
    h.parCle = PremiersHistoriques(*lignes);
    return h;
}

// ---------------------------------------------------------------------------
// The successes printout

QString EnteteReussites(const QString &groupe, const QString &eleve, const QString &date)
{
    return QStringLiteral("[Groupe : ") + groupe + QStringLiteral("]        [Utilisateur : ") + eleve
           + QStringLiteral("]              Date : ") + date;
}

QString LigneReussite(const QString &ligne)
{
    const LigneReussiteCoupee<QStringView> l = CoupeLigneReussite(QStringView(ligne));
    QString sortie;
    // The result holds the key, the three characters " | " and the history, all taken from the
    // line, so the line's size plus 3 is enough room.
    sortie.reserve(ligne.size() + 3);
    sortie.append(l.cle).append(u" | ").append(l.historique);
    return sortie;
}

void DessineReussites(SurfaceImpression &surface, const QList<BlocReussites> &blocs, OptionsPages options, int *pages)
{
    MiseEnPage page(surface);
    const int h = page.h();
    const int hauteur = page.hauteurPage();
    for (const BlocReussites &bloc : blocs) {
        // A missing successes file prints in one column and skips the keep-together test below.
        const int colonnes = bloc.fichierExiste ? page.NombreColonnes(bloc.lignes, options.ckMulticol) : 1;
        // A new page when fewer than 10 rows remain below the current one.
        if (hauteur < h * (page.LigneCourante + 10))
            page.NouvellePage();
        if (bloc.fichierExiste) {
            // The keep-together test. For example, 200 lines in 2 columns give r = 110. With a
            // page height of 6000 and h = 50, 5500 fits on one page, but starting from row 20 the
            // block would reach 6500. The block therefore starts on a new page instead of being
            // split.
            const qint64 r = bloc.lignes.size() / colonnes + 10;
            if (r * h < hauteur && (page.LigneCourante + r) * h > hauteur)
                page.NouvellePage();
        }
        // Tested after the other breaks: a break already requested has set the row to 0, so this
        // one adds no second page.
        if (options.ckChgtPage && page.LigneCourante != 0)
            page.NouvellePage();
        page.LigneCourante += 2;
        page.Dessine(MiseEnPage::kMarge, bloc.entete);
        page.LigneCourante += 2;  // the header, an empty row
        Cellules cellules(colonnes);
        for (const QString &ligne : bloc.lignes) {
            cellules.place(page, LigneReussite(ligne));
            // Checked after every cell; fewer than 6 rows left means a new page.
            if (hauteur < h * (page.LigneCourante + 6))
                page.NouvellePage();
        }
        // An empty row between blocks, but none at the top of a fresh page.
        if (page.LigneCourante != 0)
            ++page.LigneCourante;
    }
    // The page count is written only when a pointer is given.
    if (pages)
        *pages = page.pages();
}

void AjouteReussitesExport(const QByteArray &fichier, QByteArray &sortie)
{
    const char *const d = fichier.constData();
    const qsizetype n = fichier.size();
    // An empty file adds nothing, not even a line break.
    if (n == 0)
        return;
    // Each line grows by at most 5 bytes (" | " for "|" or for nothing, CR LF
    // for LF); a successes line, some thirty bytes, by 2. Room is made for
    // that, and made again, geometrically, only when a file of very short
    // lines needs more: the bytes are not counted first.
    const qsizetype debutSortie = sortie.size();
    // The room starts at the input size plus an eighth plus 64 bytes; o is the write position and
    // finSortie its end.
    sortie.resize(debutSortie + n + n / 8 + 64);
    char *o = sortie.data() + debutSortie;
    char *finSortie = sortie.data() + sortie.size();
    // Copies without bound checks; the test before each line keeps taille + 5 bytes free.
    const auto copie = [&o](const char *source, qsizetype taille) {
        std::memcpy(o, source, size_t(taille));
        o += taille;
    };
    QByteArray ligne;
    for (qsizetype debut = 0; debut < n;) {
        const char *lf = static_cast<const char *>(std::memchr(d + debut, '\n', size_t(n - debut)));
        const qsizetype fin = lf ? lf - d : n;
        const char *l = d + debut;
        qsizetype taille = fin - debut;
        // A CR just before the LF is cut from the line; other CRs are handled below.
        if (lf && taille > 0 && l[taille - 1] == '\r')
            --taille;
        if (taille > 0 && std::memchr(l, '\r', size_t(taille))) {
            // A lone CR is dropped.
            ligne = QByteArray(l, taille);
            ligne.replace("\r", "");
            l = ligne.constData();
            taille = ligne.size();
        }
        // debut moves past the LF; on a last line without one it moves past n and the loop ends.
        debut = fin + 1;
        if (!lf && taille == 0)
            break;  // the last line need not end with a break, but an empty one is no line
        // resize can move the buffer, so the write position is kept as an offset and both pointers
        // are rebuilt. The new size is at least double, or enough for this line plus the estimate
        // for the rest of the input.
        if (finSortie - o < taille + 5) {
            const qsizetype ecrits = o - sortie.constData();
            sortie.resize(std::max(2 * sortie.size(), ecrits + taille + 5 + (n - debut) + (n - debut) / 8 + 64));
            o = sortie.data() + ecrits;
            finSortie = sortie.data() + sortie.size();
        }
        // Only the first kBarreReussite splits the line into the bytes before it, " | " and the
        // bytes after it. A line without one gets " | " in front, as though its key were empty.
        const char *barre = static_cast<const char *>(std::memchr(l, kBarreReussite, size_t(taille)));
        if (!barre) {
            copie(" | ", 3);
            copie(l, taille);
        } else {
            copie(l, barre - l);
            copie(" | ", 3);
            copie(barre + 1, l + taille - barre - 1);
        }
        copie("\r\n", 2);
    }
    // Cut back to the bytes written, dropping the unused room.
    sortie.resize(o - sortie.constData());
}

// ---------------------------------------------------------------------------
// The exercise printout

QString EnteteExercice(const QString &entree, const QString &groupe, const QString &eleve, const QString &date)
{
    // Without a pupil, the header names only the exercise and the date.
    if (eleve.isEmpty())
        return QStringLiteral("[Exercice : ") + entree + QStringLiteral("]              Date : ") + date;
    return QStringLiteral("[Exercice : ") + entree + QStringLiteral("]        [Groupe : ") + groupe
           + QStringLiteral("]        [Utilisateur : ") + eleve + QStringLiteral("]              Date : ") + date;
}

void DessineExercice(SurfaceImpression &surface, const ReleveExercice &releve, OptionsPages options, int *pages)
{
    MiseEnPage page(surface);
    const int h = page.h();
    const int hauteur = page.hauteurPage();
    // The column count comes once from the whole exercise file and holds for every block; rangs is
    // the number of rows that file takes in those columns.
    const int colonnes = page.NombreColonnes(releve.fichier, options.ckMulticol);
    const qint64 rangs = releve.fichier.size() / colonnes;
    for (const BlocExercice &bloc : releve.blocs) {
        if (hauteur < h * (page.LigneCourante + 10))
            page.NouvellePage();
        // Keeps a block on one page when rangs + 10 rows fit on a page but not in what is left of
        // this one.
        if ((rangs + 10) * h < hauteur && hauteur < h * (page.LigneCourante + rangs + 10))
            page.NouvellePage();
        if (options.ckChgtPage && page.LigneCourante != 0)
            page.NouvellePage();
        page.LigneCourante += 2;
        page.Dessine(MiseEnPage::kMarge, bloc.entete);
        page.LigneCourante += 2;
        if (releve.avecEleves) {
            // The summary line is drawn only when the printout has pupils.
            page.Dessine(MiseEnPage::kMarge, bloc.resume);
            page.LigneCourante += 2;
        }
        Cellules cellules(colonnes);
        for (const QString &ligne : bloc.lignes) {
            cellules.place(page, ligne);
            if (hauteur < h * (page.LigneCourante + 6))
                page.NouvellePage();
        }
        // After each block, a new page when fewer than 20 rows remain, a wider margin than the 10
        // rows tested at a block's start.
        if (hauteur < h * (page.LigneCourante + 20))
            page.NouvellePage();
        if (page.LigneCourante != 0)
            ++page.LigneCourante;
    }
    if (pages)
        *pages = page.pages();
}

QStringList ExporteExercice(const ReleveExercice &releve)
{
    QStringList sortie;
    for (const BlocExercice &bloc : releve.blocs) {
        // Each part is followed by an empty line, and the summary is written only with pupils, as
        // in the printout.
        sortie << bloc.entete << QString();
        if (releve.avecEleves)
            sortie << bloc.resume << QString();
        sortie << bloc.lignes << QString();
    }
    return sortie;
}

// ---------------------------------------------------------------------------
// The personal-items printout

QString EnteteItemsPersos(const QString &groupe, const QString &eleve, const QString &date)
{
    return QStringLiteral("[Groupe : ") + groupe + QStringLiteral("]              [Utilisateur : ") + eleve
           + QStringLiteral("]              Date : ") + date;
}

void DessineItemsPersos(SurfaceImpression &surface, const QList<BlocItemsPersos> &blocs, OptionsItemsPersos options,
                        int *pages)
{
    MiseEnPage page(surface);
    const int h = page.h();
    const int hauteur = page.hauteurPage();
    for (const BlocItemsPersos &bloc : blocs) {
        const int colonnes = page.NombreColonnes(bloc.fichier, options.ckMulticol);
        // n counts the items that will print: all of them, or only those not eliminated when
        // eliminated items are hidden.
        const qint64 n = options.ckItemsElimines
                             ? bloc.items.size()
                             : std::count_if(bloc.items.begin(), bloc.items.end(),
                                             [](const ItemPerso &i) { return !i.elimine; });
        const qint64 m = n / colonnes;
        // The keep-together test uses 12 rows of margin and runs before the per-pupil and 10-row
        // breaks.
        if ((m + 12) * h < hauteur && hauteur < h * (page.LigneCourante + m + 12))
            page.NouvellePage();
        if (options.ckChgtPage && page.LigneCourante != 0)
            page.NouvellePage();
        if (hauteur < h * (page.LigneCourante + 10))
            page.NouvellePage();
        page.LigneCourante += 2;  // two empty rows
        page.Dessine(MiseEnPage::kMarge, bloc.entete);
        page.LigneCourante += 2;
        page.Dessine(MiseEnPage::kMarge, bloc.resume);
        page.LigneCourante += 2;
        Cellules cellules(colonnes);
        for (const ItemPerso &item : bloc.items) {
            // Hidden items take no cell, but the row test below still runs for each of them.
            if (options.ckItemsElimines || !item.elimine)
                cellules.place(page, item.sortie);
            if (hauteur < h * (page.LigneCourante + 6))
                page.NouvellePage();
        }
        if (page.LigneCourante != 0)
            ++page.LigneCourante;
    }
    if (pages)
        *pages = page.pages();
}

QStringList ExporteItemsPersos(const QList<BlocItemsPersos> &blocs, bool ckItemsElimines)
{
    QStringList sortie;
    for (const BlocItemsPersos &bloc : blocs) {
        // Each block opens with two empty lines. No empty line follows its items, because the next
        // block's opening lines separate them.
        sortie << QString() << QString() << bloc.entete << QString() << bloc.resume << QString();
        for (const ItemPerso &item : bloc.items)
            if (ckItemsElimines || !item.elimine)
                sortie << item.sortie;
    }
    return sortie;
}

}  // namespace quill::impression
