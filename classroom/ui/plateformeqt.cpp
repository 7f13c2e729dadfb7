/*
 * Implements the platform services on Qt: message boxes, the clock, random numbers, sounds,
 * pauses, and the opening of documents or programs. The program's title is kept in one static
 * string, which message boxes without a caption read. Sounds go through a player made on first use
 * from the media module. A missing module is told once, sounds then do nothing, and each message
 * is posted to run after the current call returns. A help page opens in the program's own window
 * when no browser is available.
 */
#include "ui/plateformeqt.h"

#include "base/resolveurnoms.h"
#include "exercices/exercicequillhear.h"
#include "ui/fenetrepage.h"
#include "ui/modules.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrl>

namespace quill {

namespace {
QString &titreDuProgramme()
{
    static QString titre;
    return titre;
}
}  // namespace

void fixeTitreProgramme(const QString &titre) { titreDuProgramme() = titre; }

QString titreProgramme()
{
    return titreDuProgramme().isEmpty() ? QCoreApplication::applicationName() : titreDuProgramme();
}

Messages::Bouton MessagesQt::demande(Icone icone, const QString &titre, const QString &texte, Boutons boutons)
{
    QMessageBox box(m_parent);
    switch (icone) {
    case Icone::Aucune: box.setIcon(QMessageBox::NoIcon); break;
    case Icone::Information: box.setIcon(QMessageBox::Information); break;
    case Icone::Avertissement: box.setIcon(QMessageBox::Warning); break;
    case Icone::Erreur: box.setIcon(QMessageBox::Critical); break;
    case Icone::Question: box.setIcon(QMessageBox::Question); break;
    }
    box.setWindowTitle(titre.isEmpty() ? titreProgramme() : titre);
    box.setTextFormat(Qt::PlainText);
    box.setText(texte);
    struct Choix {
        Bouton bouton;
        const char16_t *libelle;
        QMessageBox::ButtonRole role;
    };
    // This order sets the order in which buttons are added and which one is the default: the first
    // one asked for. Asking for Non | Annuler makes Non the default.
    const Choix choix[] = {
        {Oui, u"Oui", QMessageBox::YesRole},
        {Non, u"Non", QMessageBox::NoRole},
        {Ok, u"OK", QMessageBox::AcceptRole},
        {Annuler, u"Annuler", QMessageBox::RejectRole},
    };
    QHash<QAbstractButton *, Bouton> parBouton;
    for (const Choix &c : choix) {
        if (boutons & c.bouton) {
            QPushButton *b = box.addButton(QString::fromUtf16(c.libelle), c.role);
            parBouton.insert(b, c.bouton);
            if (!box.defaultButton())
                box.setDefaultButton(b);
        }
    }
    box.exec();
    // When no button of the map was clicked, the answer falls back to Annuler if it was offered,
    // else Non, else Ok, even if Ok was not offered.
    const auto it = parBouton.constFind(box.clickedButton());
    if (it != parBouton.constEnd())
        return *it;
    if (boutons & Annuler)
        return Annuler;
    if (boutons & Non)
        return Non;
    return Ok;
}

QDateTime HorlogeQt::maintenant() const { return QDateTime::currentDateTime(); }

// A bound of 0 or less gives 0; any other bound gives a value from 0 to borne - 1.
int HasardQt::tire(int borne) { return borne > 0 ? int(QRandomGenerator::global()->bounded(borne)) : 0; }

SonsQt::SonsQt() = default;

SonsQt::~SonsQt() = default;

LecteurSons *SonsQt::lecteurPret()
{
    // After a failure m_lecteur stays null, so each later sound looks for the module again, but
    // only the first failure is told.
    if (!m_lecteur) {
        QString erreur;
        ModuleMedias *module = modules::medias(&erreur);
        if (!module) {
            if (!m_sansModule)
                dit(QStringLiteral("Les sons ne peuvent pas être joués. ") + erreur);
            m_sansModule = true;
            return nullptr;
        }
        // The callback reads m_messages when a sound proves unreadable, not when the player is
        // made, so signaleIllisibles() still takes effect after the player exists.
        m_lecteur = module->creeLecteur([this](const QString &illisible) {
            if (m_messages)
                m_messages->affiche(Messages::Icone::Erreur, QString(), MessageSonIllisible(illisible));
        });
    }
    return m_lecteur.get();
}

void SonsQt::joue(const QString &fichier)
{
    // An unresolved name returns before any module is loaded.
    const QString reel = ResolveurNoms::fichierExistant(fichier);
    if (reel.isEmpty())
        return;
    if (LecteurSons *lecteur = lecteurPret())
        lecteur->joue(QFileInfo(reel).absoluteFilePath());
}

void SonsQt::prepare(const QString &fichier)
{
    if (fichier.isEmpty())
        return;
    const QString reel = ResolveurNoms::fichierExistant(fichier);
    if (reel.isEmpty())
        return;
    if (LecteurSons *lecteur = lecteurPret())
        lecteur->prepare(QFileInfo(reel).absoluteFilePath());
}

void SonsQt::arrete()
{
    // Before any sound has been played there is no player, and stopping loads nothing.
    if (m_lecteur)
        m_lecteur->arrete();
}

const QObject *SonsQt::lecteur() const { return m_lecteur ? m_lecteur->lecteur() : nullptr; }

bool SonsQt::pret(const QString &fichier) const
{
    const QString reel = ResolveurNoms::fichierExistant(fichier);
    // Never loads the module: with no player, nothing counts as ready.
    return m_lecteur && !reel.isEmpty() && m_lecteur->pret(QFileInfo(reel).absoluteFilePath());
}

void SonsQt::dit(const QString &texte)
{
    // Told later: the message box must not open before the caller of joue()
    // has done its part.
    if (m_messages)
        QTimer::singleShot(0, &m_contexte, [this, texte] { m_messages->affiche(Messages::Icone::Erreur, QString(), texte); });
}

void AttenteQt::attend(int millisecondes)
{
    if (millisecondes <= 0)
        return;
    // A local event loop keeps timers, painting and other events running, while the pupil's keys
    // and clicks are held back until it ends.
    QEventLoop boucle;
    QTimer::singleShot(millisecondes, &boucle, &QEventLoop::quit);
    boucle.exec(QEventLoop::ExcludeUserInputEvents);
}

void BureauQt::ouvre(const QString &fichierOuAdresse)
{
    // Anything with a scheme separator is taken as an address; anything else, relative or
    // absolute, as a local file.
    const QUrl url = fichierOuAdresse.contains(QLatin1String("://"))
                         ? QUrl(fichierOuAdresse)
                         : QUrl::fromLocalFile(fichierOuAdresse);
    // A help page where no browser is installed: shown by the program itself.
    const QString suffixe = QFileInfo(fichierOuAdresse).suffix().toLower();
    if (url.isLocalFile() && (suffixe == QLatin1String("htm") || suffixe == QLatin1String("html"))
        && !NavigateurDisponible()) {
        // The page opens over the active window, if there is one.
        auto *page = new FenetrePage(QApplication::activeWindow());
        (void)page->charge(url.toLocalFile());
        page->show();
        return;
    }
    QDesktopServices::openUrl(url);
}

bool BureauQt::lance(const QString &programme, const QStringList &arguments)
{
    // The program starts detached, in its own folder; the result only says whether it could start.
    return QProcess::startDetached(programme, arguments, QFileInfo(programme).absolutePath());
}

}  // namespace quill
