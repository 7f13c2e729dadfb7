/*
 * A fixed-size modal dialog where a pupil edits proposed items, one per line, read and saved
 * through exercicesperso. Ouvre reads the proposals and remembers the folder, group and pupil,
 * with the loaded list kept as m_base. It fills the editor and marks it unmodified before exec.
 * bEnregistrerClick splits the edited text and passes both the base and the edited lines to
 * EnregistrePropositions with the to-be-validated suffix; it closes only when no error text comes
 * back. reject asks before dropping a modified text, so Annuler, Escape and the title-bar close
 * all meet the same question.
 */
#include "ui/fenetrepropositions.h"

#include "classe/exercicesperso.h"
#include "ui/apparence.h"
#include "ui/paletteaccents.h"
#include "ui/zonestexte.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace quill {

TfPropositions::TfPropositions(Messages &messages, QWidget *parent) : QDialog(parent), m_messages(messages)
{
    setObjectName(QStringLiteral("TfPropositions"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Provisional size: the height is replaced once the accent palette exists and its bottom edge
    // is known.
    setFixedSize(480, 400);
    apparence::fond(this, apparence::bleuCiel());

    lConsigne = new QLabel(QStringLiteral("Écris les phrases ou les mots que tu veux apprendre à écrire, un par "
                                          "ligne. Ton enseignant les validera, puis tu les retrouveras dans « Mes "
                                          "exercices personnels »."),
                           this);
    lConsigne->setWordWrap(true);
    lConsigne->setGeometry(10, 6, 460, 48);
    lConsigne->setFont(apparence::policePixels(font(), 13));

    eItems = new ZoneTexteBrut(this);
    eItems->setObjectName(QStringLiteral("eItems"));
    eItems->setGeometry(10, 58, 460, 292);
    eItems->setFont(apparence::policePixels(font(), 16));
    // Tab moves focus out of the editor instead of inserting a tab character into an item line.
    eItems->setTabChangesFocus(true);

    bEnregistrer = new QPushButton(QStringLiteral("Enregistrer"), this);
    bEnregistrer->setObjectName(QStringLiteral("bEnregistrer"));
    bEnregistrer->setToolTip(QStringLiteral("Enregistrer mes items et fermer"));
    bEnregistrer->setGeometry(10, 360, 120, 30);
    // Neither button becomes the dialog's default, so Return never closes the window by pressing
    // one.
    bEnregistrer->setAutoDefault(false);
    bAnnuler = new QPushButton(QStringLiteral("Annuler"), this);
    bAnnuler->setObjectName(QStringLiteral("bAnnuler"));
    bAnnuler->setToolTip(QStringLiteral("Fermer sans enregistrer"));
    bAnnuler->setGeometry(370, 360, 100, 30);
    bAnnuler->setAutoDefault(false);

    // The accents, in a strip that the window grows by.
    palette = new PaletteAccents(this, 460);
    palette->move(10, 400);
    // The height follows the palette: its bottom edge plus an 8-pixel margin, so the strip placed
    // at y 400 is never cut off.
    setFixedSize(480, palette->geometry().bottom() + 8);
    eItems->setAccessibleName(QStringLiteral("Mes phrases et mes mots"));
    // Screen readers get the instruction text as the editor's description.
    eItems->setAccessibleDescription(lConsigne->text());

    connect(bEnregistrer, &QPushButton::clicked, this, &TfPropositions::bEnregistrerClick);
    connect(bAnnuler, &QPushButton::clicked, this, &TfPropositions::reject);
}

void TfPropositions::Ouvre(const QString &repertoireExercices, const QString &groupe, const QString &eleve)
{
    const std::optional<QStringList> lignes = exercicesperso::LitPropositions(repertoireExercices, groupe, eleve);
    // When the read fails the pupil sees a warning and the dialog is not shown. The stored folder,
    // group and pupil keep whatever an earlier opening set.
    if (!lignes) {
        m_messages.affiche(Messages::Icone::Avertissement, QString(),
                           QStringLiteral("Tes items n'ont pas pu être lus. Préviens ton enseignant."));
        return;
    }
    m_racine = repertoireExercices;
    m_groupe = groupe;
    m_eleve = eleve;
    // The list as loaded is kept so the save can compare it with the edited lines.
    m_base = *lignes;
    setWindowTitle(QStringLiteral("Mes exercices personnels - ") + eleve);
    eItems->setPlainText(lignes->join(u'\n'));
    // Cleared after filling so reject asks only when the pupil has typed something since opening.
    eItems->document()->setModified(false);
    eItems->moveCursor(QTextCursor::End);
    eItems->setFocus();
    exec();
}

void TfPropositions::bEnregistrerClick()
{
    // Splitting keeps empty parts: an empty editor gives a list of one empty string, and a
    // trailing newline adds an empty last line.
    const QStringList editees = eItems->toPlainText().split(u'\n');
    const QString erreur = exercicesperso::EnregistrePropositions(m_racine, m_groupe, m_eleve, m_base, editees,
                                                                  exercicesperso::kSuffixeAValider);
    // An empty string means success. Otherwise the dialog stays open with the text intact so the
    // pupil can try again.
    if (!erreur.isEmpty()) {
        m_messages.affiche(Messages::Icone::Avertissement, QString(),
                           QStringLiteral("Tes items n'ont pas été enregistrés.\n") + erreur);
        return;
    }
    QDialog::accept();
}

void TfPropositions::reject()
{
    // Only a modified document triggers the question. Any answer other than Oui keeps the dialog
    // open.
    if (eItems->document()->isModified()
        && m_messages.demande(Messages::Icone::Question, QString(),
                              QStringLiteral("Tes changements ne seront pas enregistrés. Veux-tu fermer quand même ?"),
                              Messages::Oui | Messages::Non)
               != Messages::Oui)
        return;
    QDialog::reject();
}

}  // namespace quill
