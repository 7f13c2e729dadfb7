/*
 * A placeholder main window that runs the program's first activation once it is shown, then
 * displays the exercise and results folders. showEvent defers FormActivate to the event loop while
 * PremiereActivation is set. FormActivate runs demarrage::PremiereActivation and closes the window
 * if that fails; otherwise it sets the titles and text and clears the flag.
 */
#include "ui/fenetreprovisoire.h"

#include "classe/demarrage.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace quill {

FenetreProvisoire::FenetreProvisoire(const DescriptionProgramme::Contexte &contexte)
    : m_etat(contexte.etat),
      m_programme(contexte.programme),
      m_dossierProgramme(contexte.dossierProgramme),
      m_messages(contexte.plateforme.messages),
      m_hasard(contexte.plateforme.hasard),
      m_reussites(contexte.programme),
      m_texte(new QLabel(this))
{
    setFixedSize(640, 400);
    auto *disposition = new QVBoxLayout(this);
    disposition->addWidget(m_texte);
}

void FenetreProvisoire::showEvent(QShowEvent *event)
{
    FenetreExercice::showEvent(event);
    // The first activation: once every window exists, before the pupil acts.
    if (m_etat.PremiereActivation)
        QTimer::singleShot(0, this, &FenetreProvisoire::FormActivate);
}

void FenetreProvisoire::FormActivate()
{
    // Guards against a second queued call once the flag has been cleared.
    if (!m_etat.PremiereActivation)
        return;
    if (!demarrage::PremiereActivation(m_etat, m_programme, m_dossierProgramme, m_messages, m_hasard)) {
        close();
        return;
    }
    fixeTitreProgramme(m_programme.titre);
    setWindowTitle(m_programme.titre);
    m_texte->setText(QStringLiteral("Exercices : %1\nBilans : %2")
                         .arg(QDir::toNativeSeparators(m_etat.RepertoireExercices),
                              QDir::toNativeSeparators(m_etat.RepertoireBilans)));
    // Cleared only on success; after a failure the window is closed with the flag still set.
    m_etat.PremiereActivation = false;
    update();
}

}  // namespace quill
