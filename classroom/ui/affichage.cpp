/*
 * Applies a pupil's display profile to Qt widgets: size, family and letter spacing on fonts, line
 * spacing and contrast on text areas, and announcements for screen readers. appliqueZone stores
 * the line spacing on the area as a dynamic property. The first time it sees an area, it connects
 * that area's document so that espaceLignes runs again on every change, using whatever percentage
 * was stored most recently. Profiles come from a pupil's file, or from a single in-memory visitor
 * profile when no user is named.
 */
#include "ui/affichage.h"

#include <QAccessible>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace quill::affichage {
namespace {

// When the property is present, the area already has its contentsChanged connection.
constexpr char kInterligne[] = "quillInterligne";  // the spacing an area keeps, in percent

void espaceLignes(QTextDocument *document, int pourcent)
{
    QTextCursor c(document);
    c.beginEditBlock();
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next()) {
        // Blocks that already have this proportional height are skipped, so they get no format
        // edit at all.
        if (static_cast<int>(b.blockFormat().lineHeight()) == pourcent
            && b.blockFormat().lineHeightType() == QTextBlockFormat::ProportionalHeight)
            continue;
        QTextBlockFormat f = b.blockFormat();
        f.setLineHeight(pourcent, QTextBlockFormat::ProportionalHeight);
        c.setPosition(b.position());
        c.setBlockFormat(f);
    }
    c.endEditBlock();
}

}  // namespace

QFont avecProfil(QFont police, const ProfilAffichage &profil)
{
    // A size equal to kTailleMin leaves the font alone. Any other size scales it as a percentage:
    // 150 turns 12 pt into 18 pt, and a 13 px font into 19 px, because integer division truncates.
    if (profil.taille != ProfilAffichage::kTailleMin) {
        if (police.pixelSize() > 0)
            police.setPixelSize(police.pixelSize() * profil.taille / 100);
        else
            police.setPointSizeF(police.pointSizeF() * profil.taille / 100.0);
    }
    // An empty family name keeps the font's own family.
    if (const QString famille = ProfilAffichage::famille(profil.police); !famille.isEmpty())
        police.setFamilies({famille});
    if (profil.espacement) {
        police.setLetterSpacing(QFont::PercentageSpacing, 112);
        police.setWordSpacing(3);
    }
    return police;
}

void appliqueZone(QTextEdit *zone, const ProfilAffichage &profil)
{
    const int pourcent = profil.espacement ? 150 : 100;
    // Checked before the property is set; on later calls only the stored percentage changes, and
    // no second connection is made.
    const bool suivie = zone->property(kInterligne).isValid();
    zone->setProperty(kInterligne, pourcent);
    espaceLignes(zone->document(), pourcent);
    if (!suivie) {
        // Text put in later (each item) keeps the spacing.
        QObject::connect(zone->document(), &QTextDocument::contentsChanged, zone, [zone] {
            // The percentage is read again on each change, so a later call of appliqueZone with
            // another profile takes effect.
            const int p = zone->property(kInterligne).toInt();
            // espaceLignes itself changes the document and fires contentsChanged again; this flag,
            // shared by every area, stops that from recursing.
            static bool enCours = false;
            if (enCours)
                return;
            enCours = true;
            espaceLignes(zone->document(), p);
            enCours = false;
        });
    }
    QPalette p = zone->palette();
    if (profil.contraste) {
        for (auto groupe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            p.setColor(groupe, QPalette::Base, Qt::white);
            p.setColor(groupe, QPalette::Text, Qt::black);
        }
    }
    zone->setPalette(p);
}

void annonce(QWidget *fenetre, QWidget *focus, const QString &texte)
{
    fenetre->setAccessibleDescription(texte);
    if (focus)
        focus->setAccessibleDescription(texte);
    QAccessibleEvent alerte(fenetre, QAccessible::Alert);
    QAccessible::updateAccessibility(&alerte);
}

ProfilAffichage &profilVisiteur()
{
    // A function-local static: one instance, and changes made through the returned reference last
    // until the program ends.
    static ProfilAffichage profil;
    return profil;
}

ProfilAffichage profilDe(const QString &repertoireGroupe, const QString &utilisateur)
{
    // The visitor's profile is returned by value, so the caller gets a copy.
    if (utilisateur.isEmpty())
        return profilVisiteur();
    return profil::lit(profil::fichier(repertoireGroupe, utilisateur));
}

}  // namespace quill::affichage
