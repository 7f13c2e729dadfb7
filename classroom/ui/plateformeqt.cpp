#include "ui/plateformeqt.h"

#include "base/resolveurnoms.h"
#include "exercices/medias.h"

#include <QApplication>
#include <QAudioOutput>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaPlayer>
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

int HasardQt::tire(int borne) { return borne > 0 ? int(QRandomGenerator::global()->bounded(borne)) : 0; }

SonsQt::SonsQt() = default;

SonsQt::~SonsQt() = default;

void SonsQt::joue(const QString &fichier)
{
    const QString reel = ResolveurNoms::instance().resout(fichier, ResolveurNoms::Genre::Fichier);
    if (reel.isEmpty())
        return;
    if (!m_lecteur) {
        m_sortie = std::make_unique<QAudioOutput>();
        m_lecteur = std::make_unique<QMediaPlayer>();
        m_lecteur->setAudioOutput(m_sortie.get());
        QObject::connect(m_lecteur.get(), &QMediaPlayer::errorOccurred, m_lecteur.get(),
                         [this](QMediaPlayer::Error erreur, const QString &) { signale(erreur); });
    }
    m_lecteur->stop();
    m_signale = false;
    m_lecteur->setSource(QUrl::fromLocalFile(QFileInfo(reel).absoluteFilePath()));
    m_lecteur->play();
}

void SonsQt::signale(QMediaPlayer::Error erreur)
{
    // A file that was there when it was played but cannot be decoded or read;
    // nothing else concerns the pupil.
    if (!m_messages
        || (erreur != QMediaPlayer::FormatError && erreur != QMediaPlayer::ResourceError
            && erreur != QMediaPlayer::AccessDeniedError))
        return;
    // Once for a sound, however many errors the backend raises about it.
    const QString fichier = m_lecteur->source().toLocalFile();
    if (m_signale)
        return;
    m_signale = true;
    // Told later: the message box must not open inside the player's own
    // signal, nor before the caller of joue() has done its part.
    QTimer::singleShot(0, m_lecteur.get(), [this, fichier] {
        m_messages->affiche(Messages::Icone::Erreur, QString(), MessageSonIllisible(fichier));
    });
}

void SonsQt::arrete()
{
    if (m_lecteur)
        m_lecteur->stop();
}

void AttenteQt::attend(int millisecondes)
{
    if (millisecondes <= 0)
        return;
    QEventLoop boucle;
    QTimer::singleShot(millisecondes, &boucle, &QEventLoop::quit);
    boucle.exec(QEventLoop::ExcludeUserInputEvents);
}

void BureauQt::ouvre(const QString &fichierOuAdresse)
{
    const QUrl url = fichierOuAdresse.contains(QLatin1String("://"))
                         ? QUrl(fichierOuAdresse)
                         : QUrl::fromLocalFile(fichierOuAdresse);
    QDesktopServices::openUrl(url);
}

bool BureauQt::lance(const QString &programme, const QStringList &arguments)
{
    return QProcess::startDetached(programme, arguments, QFileInfo(programme).absolutePath());
}

}  // namespace quill
