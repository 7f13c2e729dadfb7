// The suite's pictures: every picture of the resource loads, shows something,
// comes at twice its size for dense screens, and is reachable under the name
// the windows use.

#include "ui/images.h"
#include "ui/imagesbrutes.h"

#include <QBuffer>
#include <QDirIterator>
#include <QImage>
#include <QIcon>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <QSet>

#include <gtest/gtest.h>

namespace {

QSet<QString> fichiersDeLaRessource()
{
    QSet<QString> fichiers;
    QDirIterator it(QStringLiteral(":/images"), QDir::Files);
    while (it.hasNext())
        fichiers.insert(it.next());
    return fichiers;
}

struct Dessin {
    double couverture = 0;  // share of the pixels the picture covers
    qsizetype couleurs = 0; // distinct colours among them
};

Dessin dessine(const QImage &source, QSize taille)
{
    QImage image(taille, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(QPoint(), taille), source);
    p.end();
    int couverts = 0;
    QSet<QRgb> couleurs;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) {
                ++couverts;
                couleurs.insert(image.pixel(x, y));
            }
    return {double(couverts) / (image.width() * image.height()), couleurs.size()};
}

// The same picture at twice the size: "name@2x.qimg".
QString enDouble(QLatin1String nom)
{
    QString r(nom);
    return r.insert(r.lastIndexOf(u'.'), QLatin1String("@2x"));
}

// Read with no name nor format given: the reader is found by the first bytes.
QImage lit(const QByteArray &octets)
{
    QBuffer tampon;
    tampon.setData(octets);
    tampon.open(QIODevice::ReadOnly);
    return QImageReader(&tampon).read();
}

}  // namespace

TEST(Images, TheRawFormatGivesBackTheSamePixelsAndRefusesADamagedFile)
{
    initialiseImages();
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    image.setPixel(0, 0, qRgba(255, 0, 0, 255));
    image.setPixel(2, 1, qRgba(0, 0, 255, 128));
    const QByteArray octets = quill::imagesbrutes::encode(image);
    ASSERT_EQ(octets.size(), quill::imagesbrutes::kTailleEntete + 3 * 2 * 4);
    EXPECT_EQ(lit(octets), image.convertToFormat(QImage::Format_ARGB32_Premultiplied));

    const QList<QByteArray> abimes = {
        octets.left(octets.size() - 1),                           // pixels cut short
        octets.left(quill::imagesbrutes::kTailleEntete - 1),      // header cut short
        QByteArray(octets).replace(0, 1, "X"),                    // not ours
        QByteArray(octets).replace(7, 1, "Z"),                    // a kind of pixels we do not write
        QByteArray(octets).replace(8, 4, QByteArray(4, '\0')),    // no width
        QByteArray(octets).replace(12, 4, QByteArray("\xff\xff\xff\x7f", 4)),  // a height no picture has
    };
    for (const QByteArray &abime : abimes)
        EXPECT_TRUE(lit(abime).isNull());

    // An opaque picture is kept as a pixmap keeps it: no alpha to convert.
    QImage opaque(2, 2, QImage::Format_ARGB32);
    opaque.fill(qRgb(10, 200, 30));
    opaque.setPixel(1, 1, qRgb(250, 0, 5));
    const QImage relu = lit(quill::imagesbrutes::encode(opaque));
    EXPECT_EQ(relu.format(), QImage::Format_RGB32);
    EXPECT_EQ(relu, opaque.convertToFormat(QImage::Format_RGB32));
}

// What the windows show, taken from the resource without a reader, is the
// picture the reader gives, in the form of a pixmap of this screen, and the
// opaque backgrounds need no alpha.
TEST(Images, ThePixmapsOfTheWindowsAreThePicturesAsRead)
{
    initialiseImages();
    for (const QLatin1String nom : images::kToutes) {
        SCOPED_TRACE(nom.data());
        const QImage lue{QString(nom)};
        const QPixmap pixmap = images::pixmap(nom);
        ASSERT_FALSE(pixmap.isNull());
        EXPECT_EQ(pixmap.toImage().convertToFormat(lue.format()), lue);
        EXPECT_FALSE(images::icone(nom).isNull());
    }
    // The backgrounds of the windows a program starts with are shown from
    // where the program holds them: no pixel is inflated, converted or copied.
    for (const QLatin1String fond : {images::kFondEcran, images::kFondAccueil}) {
        EXPECT_FALSE(QImage(QString(fond)).hasAlphaChannel()) << fond.data();
        const QResource ressource{QString(fond)};
        ASSERT_EQ(ressource.compressionAlgorithm(), QResource::NoCompression) << fond.data();
        EXPECT_EQ(images::pixmap(fond).toImage().constBits(), ressource.data() + quill::imagesbrutes::kTailleEntete)
            << fond.data();
    }
    EXPECT_TRUE(images::pixmap(QStringLiteral(":/images/absente.qimg")).isNull());
}

TEST(Images, EveryNamedPictureIsAValidDrawing)
{
    initialiseImages();
    for (const QLatin1String nom : images::kToutes) {
        SCOPED_TRACE(nom.data());
        const QImage image{QString(nom)};
        ASSERT_FALSE(image.isNull());
        // Shown as small as a button, a picture is neither empty nor a plain block.
        const Dessin d = dessine(image, image.size().scaled(25, 25, Qt::KeepAspectRatio).expandedTo({8, 8}));
        EXPECT_GT(d.couverture, 0.05);
        EXPECT_GT(d.couleurs, 3);
        // The same picture, drawn anew at twice the size.
        EXPECT_EQ(QImage(enDouble(nom)).size(), image.size() * 2);
    }
}

TEST(Images, TheResourceHoldsExactlyTheNamedPictures)
{
    initialiseImages();
    QSet<QString> noms;
    for (const QLatin1String nom : images::kToutes)
        noms.insert(QString(nom));
    EXPECT_EQ(noms.size(), qsizetype(images::kToutes.size())) << "a name is listed twice";
    for (const QLatin1String nom : images::kToutes)
        noms.insert(enDouble(nom));
    EXPECT_EQ(fichiersDeLaRessource(), noms);
}

TEST(Images, SizesOfTheWindowsPictures)
{
    initialiseImages();
    const struct {
        QLatin1String nom;
        QSize taille;
    } cas[] = {
        {images::kClavier, {380, 348}},       {images::kFondEcran, {631, 431}}, {images::kFondAccueil, {297, 426}},
        {images::kLogo, {161, 97}},           {images::kBoutonJaiEcrit, {185, 47}}, {images::kBoutonJaiLu, {185, 47}},
        {images::kBoutonJEcoute, {185, 47}},  {images::kBoutonAide, {185, 47}},  {images::kClavierBouton, {73, 47}},
        {images::kCommencer, {59, 36}},       {images::kGroupes, {61, 25}},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom.data());
        EXPECT_EQ(QImage(QString(c.nom)).size(), c.taille);
    }
    // The ten pictures of the end of an exercise share one place (101 x 87).
    for (const QLatin1String nom : images::kEnfants) {
        const QSize s = QImage(QString(nom)).size();
        EXPECT_EQ(s.width() * 87, s.height() * 101) << nom.data();
    }
}

TEST(Images, PictureOfAnEndOfExerciseLetter)
{
    EXPECT_EQ(images::enfant(QStringLiteral("A")), QString(images::kEnfantA));
    EXPECT_EQ(images::enfant(QStringLiteral("E")), QString(images::kEnfantE));
    EXPECT_EQ(images::enfant(QStringLiteral("J")), QString(images::kEnfantJ));
    for (const char *autre : {"", "K", "a", "AB", "@"})
        EXPECT_TRUE(images::enfant(QString::fromLatin1(autre)).isEmpty()) << autre;
}
