/*
 * Builds the main window at fixed positions and sizes, and serves MiseAJour as its log and its
 * progress bar. Nothing shows real texts until attache has run after a successful start. The
 * update button runs verifieVersion synchronously with both buttons disabled, and closing is
 * refused while MiseAJour reports itself unavailable. The about box is a separate modal dialog
 * reached from the context menu or F1.
 */
#include "updater/ui/fenetre.h"

#include "updater/ui/images.h"
#include "updater/core/miseajour.h"

#include <QAction>
#include <QCloseEvent>
#include <QScrollBar>

#include <algorithm>
#include <climits>

namespace qllmaj {

namespace {
QString lignesQt(QString texte)
{
    return texte.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}
}  // namespace

Fenetre::Fenetre(QWidget *parent) : QWidget(parent)
{
    // Every child below is placed with absolute coordinates inside this 560 by 420 area.
    setFixedSize(560, 420);

    iHead = new QLabel(this);
    iHead->setGeometry(0, 0, 560, 64);
    iHead->setPixmap(imageBandeau(560, 64));

    Image1 = new QLabel(this);
    Image1->setGeometry(16, 8, 48, 48);
    Image1->setPixmap(imageTelechargement(48));

    lTitle = new QLabel(this);
    lTitle->setGeometry(76, 8, 470, 48);
    lTitle->setTextFormat(Qt::PlainText);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(16);
    arial.setBold(true);
    lTitle->setFont(arial);
    lTitle->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

    Text2 = new QPlainTextEdit(this);
    Text2->setGeometry(16, 76, 528, 250);
    Text2->setReadOnly(true);
    // Each change to the log, including every call to ajoute, scrolls it to the end.
    connect(Text2, &QPlainTextEdit::textChanged, this, &Fenetre::Text2Change);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setGeometry(16, 336, 528, 20);
    // The range 0 to 100 holds only until MiseAJour sets a maximum through definitMaximum.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    Image2 = new QLabel(this);
    Image2->setGeometry(16, 370, 36, 36);
    Image2->setPixmap(imageLogo(36));

    Command1 = new QPushButton(this);
    Command1->setGeometry(234, 374, 190, 30);
    connect(Command1, &QPushButton::clicked, this, &Fenetre::Command1Click);

    Command2 = new QPushButton(this);
    Command2->setGeometry(434, 374, 110, 30);
    connect(Command2, &QPushButton::clicked, this, &Fenetre::Command2Click);

    // The desktop has no system menu that a program may extend: the window's
    // own context menu (right button anywhere outside the log) and F1 carry
    // the same separator and "about" item.
    auto *separateur = new QAction(this);
    separateur->setSeparator(true);
    aApropos = new QAction(this);
    aApropos->setShortcut(QKeySequence::HelpContents);
    aApropos->setShortcutContext(Qt::WindowShortcut);
    connect(aApropos, &QAction::triggered, this, &Fenetre::AProposClick);
    addAction(separateur);
    addAction(aApropos);
    // A right click on the window lists the actions added to it; the log keeps its own text menu.
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

// Before this call m_miseAJour is null, so the update button does nothing and the window can
// always be closed.
void Fenetre::attache(MiseAJour *miseAJour)
{
    m_miseAJour = miseAJour;
    lTitle->setText(miseAJour->interprete().Titre);
    setWindowTitle(miseAJour->legende());
    remplace(miseAJour->accueil());
    Command1->setText(miseAJour->texte(QStringLiteral("ButtonUpdate")));
    Command2->setText(miseAJour->texte(QStringLiteral("ButtonClose")));
    ProgressBar1->setToolTip(miseAJour->texte(QStringLiteral("ProgressionBar")));
    aApropos->setText(miseAJour->texte(QStringLiteral("SystemMenu.HelpAbout")));
}

void Fenetre::remplace(const QString &texte)
{
    Text2->setPlainText(lignesQt(texte));
}

void Fenetre::ajoute(const QString &texte)
{
    // The whole text is rebuilt with a newline before the new part, so an empty log gains a
    // leading blank line.
    Text2->setPlainText(Text2->toPlainText() + u'\n' + lignesQt(texte));
}

void Fenetre::definitMaximum(qint64 maximum)
{
    // QProgressBar takes an int, so the maximum is clamped to 1 through INT_MAX: zero or a
    // negative size gives 1, and a size of 5000000000 gives INT_MAX.
    ProgressBar1->setMaximum(static_cast<int>(std::clamp<qint64>(maximum, 1, INT_MAX)));
}

void Fenetre::definitValeur(qint64 valeur)
{
    // Values are pinned between 0 and the current maximum, so setting the maximum first keeps a
    // value such as 45000 of 100000 from being cut.
    ProgressBar1->setValue(static_cast<int>(std::clamp<qint64>(valeur, 0, ProgressBar1->maximum())));
}

void Fenetre::Text2Change()
{
    // The newest line stays in view.
    Text2->moveCursor(QTextCursor::End);
    Text2->verticalScrollBar()->setValue(Text2->verticalScrollBar()->maximum());
}

void Fenetre::Command1Click()
{
    // Nothing happens before attache or while MiseAJour says it is unavailable.
    if (!m_miseAJour || !m_miseAJour->disponible())
        return;
    // verifieVersion returns only when the check and its script are done, so the buttons stay
    // disabled for the whole run.
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    const MiseAJour::Issue issue = m_miseAJour->verifieVersion();
    Command1->setEnabled(true);
    Command2->setEnabled(true);
    if (issue == MiseAJour::Issue::FinDuProgramme)
        close();
}

void Fenetre::Command2Click()
{
    close();
}

void Fenetre::AProposClick()
{
    // Before attache the dialog gets an empty title.
    Form2 boite(m_miseAJour ? m_miseAJour->texte(QStringLiteral("HelpAbout.Title")) : QString(), this);
    boite.exec();
}

void Fenetre::closeEvent(QCloseEvent *evenement)
{
    // A close, from the button or from the window frame, is refused while an update is
    // unavailable; without an attached MiseAJour it is always accepted.
    if (m_miseAJour && !m_miseAJour->disponible())
        evenement->ignore();
    else
        evenement->accept();
}

Form2::Form2(const QString &titre, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(titre);
    setFixedSize(380, 210);

    FetchwellLogo = new QLabel(this);
    FetchwellLogo->setGeometry(20, 20, 64, 64);
    FetchwellLogo->setPixmap(imageLogo(64));

    ProductName = new QLabel(QStringLiteral("Fetchwell"), this);
    ProductName->setGeometry(100, 20, 260, 28);
    QFont gras = ProductName->font();
    gras.setBold(true);
    gras.setPointSize(gras.pointSize() + 4);
    ProductName->setFont(gras);

    // The first two fields and the last come from the QLLMAJ_ macros; the third is always 0.
    Version = new QLabel(QStringLiteral("Version : %1.%2.0.%3")
                             .arg(QLLMAJ_VERSION_MAJEURE)
                             .arg(QLLMAJ_VERSION_MINEURE)
                             .arg(QLLMAJ_REVISION),
                         this);
    Version->setGeometry(100, 52, 260, 22);

    ThanksAndBetaTesters = new QLabel(
        QStringLiteral("Merci aux enseignants et aux élèves qui ont essayé les versions de test "
                       "et nous ont fait part de leurs remarques."),
        this);
    ThanksAndBetaTesters->setGeometry(20, 96, 340, 56);
    ThanksAndBetaTesters->setWordWrap(true);

    Ok = new QPushButton(QStringLiteral("OK"), this);
    Ok->setGeometry(280, 166, 80, 28);
    Ok->setDefault(true);
    connect(Ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace qllmaj
