// Quillcopy's successes printout for a whole school: 30 groups of 30 pupils
// with 300 items each. The export is timed beside two yardsticks measured in
// the same run, in alternation: the same bytes written with plain buffered
// writes, and a raw read of the 900 successes files followed by those writes.
// The same printout into a PDF file gives its time and page count.
//
//   bench_impression_bench [--tours N] [--sans-pdf]
//
// Times are processor time of the thread (system calls included), medians of
// the rounds.

#include "support/comparaison.h"
#include "modeles/dialoguesimpression.h"
#include "ui/dialoguesqt.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace quill;

namespace {

// The school's size: 30 × 30 = 900 pupils, each with a successes file of 300 lines, so each export
// reads 900 files.
constexpr int kGroupes = 30;
constexpr int kEleves = 30;
constexpr int kItems = 300;

// One object fills four of the model's five service slots, so nothing waits on a user: demande
// answers Non, no folder or file is chosen for reading, and the file to write is whatever `cible`
// holds at that moment.
class Silence : public Messages, public Bureau, public Horloge, public DialoguesFichiers
{
public:
    // The path returned as the file to write; main sets it to the export file, then to the PDF,
    // before each printout.
    QString cible;
    Bouton demande(Icone, const QString &, const QString &, Boutons) override { return Non; }
    void ouvre(const QString &) override {}
    bool lance(const QString &, const QStringList &) override { return true; }
    QDateTime maintenant() const override { return QDateTime(QDate(2026, 3, 9), QTime(9, 30)); }
    std::optional<QString> ChoisitDossier(const QString &) override { return std::nullopt; }
    std::optional<QString> ChoisitFichier(const QString &) override { return std::nullopt; }
    std::optional<QString> ChoisitFichierAEcrire(const QString &, const QString &, const QString &) override
    {
        return cible;
    }
};

// Takes the vector by value, so sorting leaves the caller's samples untouched; for an even count
// it picks the upper middle, e.g. 4 samples give index 2. The rounds count is at least 1, so v is
// never empty here.
double mediane(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A raw read of every successes file, as the export reads them.
qint64 lectureBrute(const QString &racine)
{
    qint64 octets = 0;
    // One 64 KiB buffer reused for every file; fread fills it chunk by chunk until it returns 0 at
    // the end of the file.
    std::vector<char> tampon(1 << 16);
    for (int g = 0; g < kGroupes; ++g)
        for (int e = 0; e < kEleves; ++e) {
            // The same names main writes: the group padded to two digits (g = 3 gives G03), the
            // pupil unpadded (E7).
            const QByteArray chemin =
                QFile::encodeName(racine + QStringLiteral("G%1/E%2_QCY_Reussites.txt").arg(g, 2, 10, QChar(u'0')).arg(e));
            FILE *f = std::fopen(chemin.constData(), "rb");
            // A file that cannot be opened is skipped and the count goes on.
            if (!f)
                continue;
            size_t n;
            while ((n = std::fread(tampon.data(), 1, tampon.size(), f)) > 0)
                octets += qint64(n);
            std::fclose(f);
        }
    return octets;
}

// The same bytes as the export, written line by line through stdio's buffer.
void ecritureBrute(const QString &fichier, const QList<QByteArray> &lignes)
{
    // Binary mode writes each line's \r\n as is, so the file gets the export's bytes unchanged.
    FILE *f = std::fopen(QFile::encodeName(fichier).constData(), "wb");
    for (const QByteArray &l : lignes)
        std::fwrite(l.constData(), 1, size_t(l.size()), f);
    std::fclose(f);
}

}  // namespace

int main(int argc, char **argv)
{
    // The offscreen platform unless the caller chose one, so the application and the printer run
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int tours = 5;
    const QStringList args = app.arguments();
    // A value below 1, or one that is not a number (toInt gives 0), sets 1 round.
    if (const qsizetype i = args.indexOf(QStringLiteral("--tours")); i >= 0 && i + 1 < args.size())
        tours = std::max(1, args.at(i + 1).toInt());

    QTemporaryDir dossier;
    const QString racine = dossier.path() + QStringLiteral("/_Bilans/");
    // Builds _Bilans/G00 to G29 with, for each pupil, an empty E<n>_Pwd.txt and a successes file
    // of kItems lines.
    for (int g = 0; g < kGroupes; ++g) {
        const QString groupe = racine + QStringLiteral("G%1/").arg(g, 2, 10, QChar(u'0'));
        QDir().mkpath(groupe);
        for (int e = 0; e < kEleves; ++e) {
            QFile(groupe + QStringLiteral("E%1_Pwd.txt").arg(e)).open(QIODevice::WriteOnly);
            QByteArray contenu;
            // Each line is a text, '|', then 1-(i mod 5)-((i + e) mod 4): i = 7, e = 2 gives
            // 1-2-1. toLatin1 keeps the é as one byte.
            for (int i = 0; i < kItems; ++i)
                contenu += QStringLiteral("le mot numéro %1 de la liste|1-%2-%3\r\n")
                               .arg(i)
                               .arg(i % 5)
                               .arg((i + e) % 4)
                               .toLatin1();
            QFile f(groupe + QStringLiteral("E%1_QCY_Reussites.txt").arg(e));
            f.open(QIODevice::WriteOnly);
            f.write(contenu);
        }
    }

    EtatSession etat;
    etat.RepertoireBilans = racine;
    etat.ReponsesNecessaires = 3;
    Silence s;
    ImprimanteQt imprimante;
    ImpressionReussites modele(etat, Programme::quillcopy(), dossier.path() + u'/',
                               {s, s, s, imprimante, s});
    modele.Active({QStringLiteral("G00"), QStringLiteral("E0")});

    const QString export_ = dossier.path() + QStringLiteral("/export.txt");
    const QString brut = dossier.path() + QStringLiteral("/brut.txt");
    s.cible = export_;
    // The exported bytes, line by line, for the yardsticks.
    modele.ImprimeReussites(Sortie::Export);
    QList<QByteArray> lignes;
    {
        QFile f(export_);
        f.open(QIODevice::ReadOnly);
        const QByteArray tout = f.readAll();
        // Cuts the export after each \n, keeping the \n in the line, so writing the lines back
        // gives exactly the export's bytes.
        qsizetype debut = 0;
        while (debut < tout.size()) {
            const qsizetype fin = tout.indexOf('\n', debut);
            lignes << tout.mid(debut, fin + 1 - debut);
            debut = fin + 1;
        }
    }
    const qint64 octets = QFileInfo(export_).size();

    std::vector<double> tExport, tEcriture, tLectureEcriture;
    // Each round runs the export, then the plain writes, then the read and writes; brut.txt is
    // overwritten every time.
    for (int t = 0; t < tours; ++t) {
        double d = bench::horlogeMs();
        modele.ImprimeReussites(Sortie::Export);
        tExport.push_back(bench::horlogeMs() - d);
        d = bench::horlogeMs();
        ecritureBrute(brut, lignes);
        tEcriture.push_back(bench::horlogeMs() - d);
        d = bench::horlogeMs();
        lectureBrute(racine);
        ecritureBrute(brut, lignes);
        tLectureEcriture.push_back(bench::horlogeMs() - d);
    }
    const double mExport = mediane(tExport);
    const double mEcriture = mediane(tEcriture);
    const double mLecture = mediane(tLectureEcriture);
    std::printf("export of the successes: %d groups x %d pupils x %d items, %lld lines, %.1f MB\n", kGroupes, kEleves,
                kItems, static_cast<long long>(lignes.size()), double(octets) / 1e6);
    std::printf("%-32s %10s %10s %8s\n", "", "ms", "base_ms", "ratio");
    // A ratio above 1 means the export costs more than its yardstick: 120 ms against 40 ms prints
    // 3.00.
    std::printf("%-32s %10.1f %10.1f %8.2f\n", "export / plain writes", mExport, mEcriture, mExport / mEcriture);
    std::printf("%-32s %10.1f %10.1f %8.2f\n", "export / raw read + writes", mExport, mLecture, mExport / mLecture);

    if (args.contains(QStringLiteral("--sans-pdf")))
        return 0;
    // The printout of the same into a PDF file (one round: it is long).
    const QString pdf = dossier.path() + QStringLiteral("/reussites.pdf");
    // Changing cible sends the next printout to the PDF path instead of the export.
    s.cible = pdf;
    // Wall time is kept beside the thread's processor time, and both are printed.
    QElapsedTimer mur;
    mur.start();
    const double debut = bench::horlogeMs();
    modele.ImprimeReussites(Sortie::Pdf);
    const double cpu = bench::horlogeMs() - debut;
    const qint64 murMs = mur.elapsed();
    QFile f(pdf);
    f.open(QIODevice::ReadOnly);
    const QByteArray contenu = f.readAll();
    // Counts page objects: /Type /Page followed by any character other than 's', which leaves the
    // /Pages nodes out. Latin-1 turns each byte into one character, so no byte is lost.
    const qsizetype pages = QString::fromLatin1(contenu).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]")));
    std::printf("PDF of the same: %.0f ms processor, %lld ms wall, %lld pages, %.1f MB\n", cpu,
                static_cast<long long>(murMs), static_cast<long long>(pages), double(contenu.size()) / 1e6);
    return 0;
}
