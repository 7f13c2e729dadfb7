/*
 * The start window where a pupil says who they are and picks an exercise, with the list widget it
 * uses. ListeRepertoires turns key and mouse events into its own signals: clic, doubleClic,
 * selectionClavier and entree. TForm2 sends each of these signals and each button to a method of
 * m_modele, then calls synchronise, which copies the model's lists, choices and button states into
 * the widgets. A list is rebuilt only when the model's revision for it has changed. Ouvre runs the
 * model's show and activate steps and then the modal loop. The Affichage menu reads and writes the
 * named pupil's display profile, or changes the visitor profile when no pupil is named.
 */
#include "ui/fenetrechoixdossier.h"

#include "ui/affichage.h"
#include "ui/apparence.h"
#include "ui/fenetrepropositions.h"
#include "ui/images.h"

#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QMenu>
#include <QActionGroup>

namespace quill {

void ListeRepertoires::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter emit entree and are not passed to QListWidget, so the list's own handling
    // of these keys never runs.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit entree();
        return;
    }
    // Space chooses the entry under the focus frame, as a click does: the
    // only way to the first entry of a list of one with the keyboard.
    if (event->key() == Qt::Key_Space && currentRow() >= 0) {
        emit selectionClavier(currentRow());
        return;
    }
    // Other keys, such as the arrows, Home or Page Down, go to QListWidget. The signal is sent
    // only when the current row really moved, so a key that changes nothing reaches no model
    // method.
    const int avant = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != avant)
        emit selectionClavier(currentRow());
}

void ListeRepertoires::mousePressEvent(QMouseEvent *event)
{
    // A new press clears the double-click mark and remembers the row under the pointer, which is
    // -1 on empty space below the entries.
    m_double = false;
    m_ligneAppui = indexAt(event->position().toPoint()).row();
    QListWidget::mousePressEvent(event);
}

void ListeRepertoires::mouseReleaseEvent(QMouseEvent *event)
{
    QListWidget::mouseReleaseEvent(event);
    const int ligne = indexAt(event->position().toPoint()).row();
    // A click counts only for the left button, released on the row it was pressed on, and not as
    // the release that ends a double click. Pressing on row 2 and releasing on row 3 sends no
    // clic.
    const bool clique = !m_double && event->button() == Qt::LeftButton && ligne >= 0 && ligne == m_ligneAppui;
    // Both marks are reset so that the next press starts clean, whatever this release was.
    m_double = false;
    m_ligneAppui = -1;
    if (clique)
        emit clic(ligne);
}

void ListeRepertoires::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The click before it may have filled the list anew: the double click
    // then finds no current row, as the pupil expects.
    m_double = true;
    // The base handler is not called. The row sent is the current row, not the row under the
    // pointer, and it may be -1.
    if (event->button() == Qt::LeftButton)
        emit doubleClic(currentRow());
}

// The model is built from the same services. The two lambdas below are callbacks that the model
// uses to reach back into this window.
TForm2::TForm2(EtatSession &etat, const Programme &programme, TableReussites &reussites,
               const QString &dossierProgramme, ServicesChoixDossier services, QWidget *parent)
    : QDialog(parent, apparence::sansBoutons()),
      m_etat(etat),
      m_messages(services.messages),
      m_modele(etat, programme, reussites, dossierProgramme, services)
{
    initialiseImages();
    // construit makes the widgets that dispose moves, so it must run first.
    construit();
    dispose();
    // The title goes on the parent's top-level window, and only when the dialog has a parent.
    m_modele.titreFenetreExercice = [this](const QString &titre) {
        if (parentWidget())
            parentWidget()->window()->setWindowTitle(titre);
    };
    // The editor of the pupil's proposals, built at its first opening.
    m_modele.editePropositions = [this, &etat, messages = &services.messages](const QString &groupe,
                                                                              const QString &eleve) {
        // One TfPropositions is made, parented to this dialog, and reused on each call. The
        // exercise folder is read from the session each time.
        if (!m_propositions)
            m_propositions = new TfPropositions(*messages, this);
        m_propositions->Ouvre(etat.RepertoireExercices, groupe, eleve);
    };
}

void TForm2::construit()
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Choix dossier"));
    // Every geometry below is an absolute pixel position inside this fixed 297 by 426 area.
    setFixedSize(297, 426);
    apparence::fond(this, Qt::white);

    // The background is created first and covers the whole dialog. Qt stacks later siblings above
    // earlier ones, so it stays behind every widget made after it.
    Fond = new Image(images::kFondAccueil, this);
    Fond->setGeometry(rect());

    // The frames of the two zones: who you are, which exercise.
    Shape1 = new QFrame(this);
    Shape1->setGeometry(2, 2, 293, 104);
    Shape2 = new QFrame(this);
    Shape2->setGeometry(2, 110, 293, 274);
    for (QFrame *cadre : {Shape1, Shape2}) {
        cadre->setFrameShape(QFrame::Box);
        cadre->setStyleSheet(QStringLiteral("QFrame { border: 1px solid #9db8d9; border-radius: 4px; }"));
    }

    Label1 = new QLabel(QStringLiteral("1 - Qui es-tu ?"), this);
    Label1->setFont(apparence::policePixels(font(), 20));
    Label1->setGeometry(6, 7, 160, 24);

    cChoixGroupe = new QComboBox(this);
    cChoixGroupe->setObjectName(QStringLiteral("cChoixGroupe"));
    cChoixGroupe->setFont(apparence::policePixels(font(), 16));
    cChoixGroupe->setGeometry(100, 35, 182, 28);

    cChoixUtilisateur = new QComboBox(this);
    cChoixUtilisateur->setObjectName(QStringLiteral("cChoixUtilisateur"));
    cChoixUtilisateur->setFont(apparence::policePixels(font(), 16));
    cChoixUtilisateur->setGeometry(100, 67, 182, 28);

    Label2 = new QLabel(QStringLiteral("2 - Choisis un exercice."), this);
    Label2->setFont(apparence::policePixels(font(), 20));
    Label2->setGeometry(7, 117, 240, 24);

    bRemonter = apparence::boutonImage(this, images::kRemonter, QStringLiteral("Revenir au dossier parent"),
                                       QRect(256, 117, 25, 25), QStringLiteral("bRemonter"));

    eRepertoires = new ListeRepertoires(this);
    eRepertoires->setObjectName(QStringLiteral("eRepertoires"));
    eRepertoires->setFont(apparence::policePixels(font(), 16));
    eRepertoires->setGeometry(15, 144, 267, 233);
    // A tab stop too: a pupil who works with the keyboard alone comes back
    // to it from the lists of groups and pupils.
    eRepertoires->setFocusPolicy(Qt::StrongFocus);
    // synchronise gives every item the same 20-pixel hint, so the list can skip measuring each
    // item one by one.
    eRepertoires->setUniformItemSizes(true);

    bValider = apparence::boutonImage(this, images::kCommencer, QStringLiteral("Commencer l'exercice"),
                                      QRect(231, 387, 59, 36), QStringLiteral("bValider"));
    bQuitter = apparence::boutonTexte(this, QStringLiteral("Quitter"), {8, 398, 49, 25},
                                      QStringLiteral("Quitter le logiciel"), QStringLiteral("bQuitter"));
    bSuperviseur = apparence::boutonImage(this, images::kEnseignant, QStringLiteral("Accéder au module enseignant"),
                                          QRect(103, 398, 25, 25), QStringLiteral("bSuperviseur"));
    bNouvelEleve = apparence::boutonImage(this, images::kNouvelEleve, QStringLiteral("Inscrire un nouvel élève"),
                                          QRect(135, 398, 25, 25), QStringLiteral("bNouvelEleve"));
    bBilan = apparence::boutonImage(this, images::kBilan, QStringLiteral("Voir mon bilan"),
                                    QRect(168, 398, 25, 25), QStringLiteral("bBilan"));
    bExoPerso = apparence::boutonImage(this, images::kExoPerso,
                                       QStringLiteral("Créer ou modifier mes exercices personnels"),
                                       QRect(198, 374, 25, 25), QStringLiteral("bExoPerso"));
    construitAffichage();
    cChoixGroupe->setAccessibleName(QStringLiteral("Groupe"));
    cChoixGroupe->setAccessibleDescription(QStringLiteral("1 - Qui es-tu ? Choisis ton groupe."));
    cChoixUtilisateur->setAccessibleName(QStringLiteral("Élève"));
    cChoixUtilisateur->setAccessibleDescription(QStringLiteral("1 - Qui es-tu ? Choisis ton prénom."));
    eRepertoires->setAccessibleName(QStringLiteral("Exercices"));
    eRepertoires->setAccessibleDescription(QStringLiteral("2 - Choisis un exercice ; Entrée le commence."));
    // Only the program with personal exercises shows it.
    bExoPerso->setVisible(m_modele.programme().exercicesPersonnels);
    // Both buttons stay off until the first synchronise applies the model's state.
    bNouvelEleve->setEnabled(false);
    bBilan->setEnabled(false);

    // The code listens to activated, not currentIndexChanged. activated fires only on a user's
    // choice, so synchronise's own setCurrentIndex never loops back into the model.
    connect(cChoixGroupe, &QComboBox::activated, this, [this](int index) {
        m_modele.cChoixGroupeChange(index);
        synchronise();
    });
    connect(cChoixUtilisateur, &QComboBox::activated, this, [this](int index) {
        m_modele.cChoixUtilisateurChange(index);
        synchronise();
    });
    connect(eRepertoires, &ListeRepertoires::clic, this, [this](int ligne) {
        m_modele.eRepertoiresClick(ligne);
        synchronise();
    });
    connect(eRepertoires, &ListeRepertoires::doubleClic, this, [this](int ligne) {
        m_modele.eRepertoiresDblClick(ligne);
        synchronise();
    });
    connect(eRepertoires, &ListeRepertoires::selectionClavier, this, [this](int ligne) {
        m_modele.eRepertoiresSelection(ligne);
        synchronise();
    });
    // Enter starts the exercise when the model accepts it. Otherwise only the widgets are
    // refreshed.
    connect(eRepertoires, &ListeRepertoires::entree, this, [this] {
        if (m_modele.eRepertoiresEntree())
            valide();
        else
            synchronise();
    });
    connect(bRemonter, &QPushButton::clicked, this, [this] {
        m_modele.bRemonterClick();
        synchronise();
    });
    connect(bValider, &QPushButton::clicked, this, [this] {
        if (m_modele.bValiderClick())
            valide();
        else
            synchronise();
    });
    connect(bBilan, &QPushButton::clicked, this, [this] {
        m_modele.bBilanClick();
        synchronise();
    });
    connect(bSuperviseur, &QPushButton::clicked, this, [this] {
        m_modele.bSuperviseurClick();
        synchronise();
    });
    connect(bNouvelEleve, &QPushButton::clicked, this, [this] {
        m_modele.bNouvelEleveClick();
        synchronise();
    });
    connect(bExoPerso, &QPushButton::clicked, this, [this] {
        m_modele.bExoPersoClick();
        synchronise();
    });
    // The dialog closes only when the model agrees. The result Quitte leads Ouvre to call Adieu.
    connect(bQuitter, &QPushButton::clicked, this, [this] {
        if (m_modele.bQuitterClick())
            done(Quitte);
    });
}

void TForm2::dispose()
{
    // Standard keeps construit's positions. AvecExoPerso packs the three buttons left in steps of
    // 32 to 33 pixels and lowers bExoPerso from y 374 to their row at 398. Compacte lowers four
    // bottom buttons by 6 pixels to y 392, keeps their x, and changes three tooltips.
    switch (m_modele.programme().dispositionAccueil) {
    case DispositionAccueil::Standard:
        break;
    case DispositionAccueil::AvecExoPerso:
        bSuperviseur->move(85, 398);
        bNouvelEleve->move(117, 398);
        bBilan->move(150, 398);
        bExoPerso->move(182, 398);
        break;
    case DispositionAccueil::Compacte:
        for (QWidget *b : {static_cast<QWidget *>(bQuitter), static_cast<QWidget *>(bSuperviseur),
                           static_cast<QWidget *>(bNouvelEleve), static_cast<QWidget *>(bBilan)})
            b->move(b->x(), 392);
        bValider->setToolTip(QString());
        bQuitter->setToolTip(QString());
        bNouvelEleve->setToolTip(QStringLiteral("Nouvel élève"));
        break;
    }
}

ChoixExercice::Issue TForm2::Ouvre()
{
    // The model's show and activate steps run in this order, then synchronise, so the widgets hold
    // the model's state before exec starts.
    m_modele.FormShow();
    m_modele.FormActivate();
    synchronise();
    eRepertoires->setFocus();
    // Placed by Qt over the exercise window. Moved by the program, before
    // or after it is shown, the dialog was mapped by X11 but never painted
    // (a black rectangle under Xvfb, with or without a window manager).
    const int resultat = exec();
    // A validated exercise returns without Adieu. Every other result goes on to the quitting path.
    if (resultat == Valide)
        return Issue::Valide;
    // repaint paints the parent window at once, not at a later pass of the event loop.
    if (parentWidget())
        parentWidget()->window()->repaint();
    m_modele.Adieu();
    return Issue::Quitte;
}

void TForm2::construitAffichage()
{
    bAffichage = apparence::boutonTexte(this, QStringLiteral("Affichage"), {8, 42, 86, 26},
                                        QStringLiteral("Choisir la taille, la police et les couleurs du texte"),
                                        QStringLiteral("bAffichage"));
    bAffichage->setAccessibleName(QStringLiteral("Affichage"));
    bAffichage->setAccessibleDescription(bAffichage->toolTip());
    // The menu belongs to the button and drops down from it.
    auto *menu = new QMenu(bAffichage);
    menu->setObjectName(QStringLiteral("mAffichage"));
    // choix adds a checkable action and puts it in the given group, which QActionGroup makes
    // exclusive by default. The two toggles have no group, so each is checked on its own. When
    // triggered, the action hands `change` and the new checked state to choisitAffichage.
    auto choix = [this, menu](QActionGroup *groupe, const QString &texte, auto &&change) {
        QAction *a = menu->addAction(texte);
        a->setCheckable(true);
        if (groupe)
            groupe->addAction(a);
        connect(a, &QAction::triggered, this, [this, change](bool coche) {
            choisitAffichage([&](ProfilAffichage &p) { change(p, coche); });
        });
        return a;
    };
    auto *tailles = new QActionGroup(menu);
    // Each size action stores its percentage as an int, for example 150 for "Texte plus grand".
    // aboutToShow recognises size actions by that int type.
    for (const auto &[pourcent, texte] : {std::pair{100, QStringLiteral("Texte habituel")},
                                          std::pair{150, QStringLiteral("Texte plus grand")},
                                          std::pair{200, QStringLiteral("Texte très grand")}})
        choix(tailles, texte, [t = pourcent](ProfilAffichage &p, bool) { p.taille = t; })->setData(pourcent);
    menu->addSeparator();
    auto *polices = new QActionGroup(menu);
    // Each font action stores "police" followed by the enum's number, as a string. aboutToShow
    // builds the same string from the profile's font to compare.
    for (const auto &[police, texte] :
         {std::pair{ProfilAffichage::Police::Configuree, QStringLiteral("Police habituelle")},
          std::pair{ProfilAffichage::Police::Andika, QStringLiteral("Police Andika (lettres d'école)")},
          std::pair{ProfilAffichage::Police::OpenDyslexic, QStringLiteral("Police OpenDyslexic")}})
        choix(polices, texte, [f = police](ProfilAffichage &p, bool) { p.police = f; })
            ->setData(QStringLiteral("police%1").arg(static_cast<int>(police)));
    menu->addSeparator();
    choix(nullptr, QStringLiteral("Lettres et lignes espacées"), [](ProfilAffichage &p, bool c) { p.espacement = c; })
        ->setData(QStringLiteral("espacement"));
    choix(nullptr, QStringLiteral("Contraste élevé (noir sur blanc)"), [](ProfilAffichage &p, bool c) { p.contraste = c; })
        ->setData(QStringLiteral("contraste"));
    // The menu shows the chosen pupil's profile as it is on disk.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        const ProfilAffichage p = m_modele.eleveNomme()
                                      ? profil::lit(profil::fichier(m_etat.RepertoireGroupe, m_modele.texteEleve()))
                                      : affichage::profilVisiteur();
        for (QAction *a : menu->actions()) {
            const QVariant d = a->data();
            // Only the size actions hold an int. All the others are told apart by their string.
            if (d.typeId() == QMetaType::Int)
                a->setChecked(d.toInt() == p.taille);
            else if (d.toString() == QLatin1String("espacement"))
                a->setChecked(p.espacement);
            else if (d.toString() == QLatin1String("contraste"))
                a->setChecked(p.contraste);
            else if (d.toString().startsWith(QLatin1String("police")))
                a->setChecked(d.toString() == QStringLiteral("police%1").arg(static_cast<int>(p.police)));
        }
    });
    bAffichage->setMenu(menu);
}

void TForm2::choisitAffichage(const std::function<void(ProfilAffichage &)> &change)
{
    // With no named pupil, the visitor profile returned by reference is changed in place and is
    // not written to any file.
    if (!m_modele.eleveNomme()) {
        change(affichage::profilVisiteur());
        return;
    }
    // For a named pupil the profile is read, changed and written back. A failed write shows an
    // error, but the change is not undone.
    const QString fichier = profil::fichier(m_etat.RepertoireGroupe, m_modele.texteEleve());
    ProfilAffichage p = profil::lit(fichier);
    change(p);
    if (!profil::ecrit(fichier, p))
        m_messages.affiche(Messages::Icone::Erreur, QString(), profil::messageEchec(fichier));
}

void TForm2::valide() { done(Valide); }

// An empty reject means Escape and closing the window do not end the dialog. Only done(Valide) or
// done(Quitte) end it.
void TForm2::reject() {}

void TForm2::synchronise()
{
    // A list is cleared and refilled only when the model's revision differs from the one last
    // seen. Otherwise only its selection is set again.
    if (m_revGroupes != m_modele.revisionGroupes()) {
        m_revGroupes = m_modele.revisionGroupes();
        cChoixGroupe->clear();
        cChoixGroupe->addItems(m_modele.groupes());
    }
    // setCurrentIndex does not emit activated, so this does not call back into the model.
    cChoixGroupe->setCurrentIndex(m_modele.groupeChoisi());

    if (m_revEleves != m_modele.revisionEleves()) {
        m_revEleves = m_modele.revisionEleves();
        cChoixUtilisateur->clear();
        cChoixUtilisateur->addItems(m_modele.eleves());
    }
    cChoixUtilisateur->setCurrentIndex(m_modele.eleveChoisi());

    if (m_revEntrees != m_modele.revisionEntrees()) {
        m_revEntrees = m_modele.revisionEntrees();
        eRepertoires->clear();
        const QSize hauteur(0, 20);
        // An entry too long for the list (the desktop's font is wider than
        // the one the list was measured for) is written smaller, down to 11
        // pixels, and its hint tells it whole: the list never cuts a name.
        const int marge = 2 * (eRepertoires->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, eRepertoires) + 1);
        const int largeur = eRepertoires->width() - 2 * eRepertoires->frameWidth()
                            - eRepertoires->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, eRepertoires) - marge;
        for (const ModeleChoixDossier::Entree &entree : m_modele.entrees()) {
            auto *item = new QListWidgetItem(entree.texte, eRepertoires);
            item->setSizeHint(hauteur);
            QFont police = eRepertoires->font();
            // An entry that fits keeps the list's font and gets no tooltip.
            if (QFontMetrics(police).horizontalAdvance(entree.texte) <= largeur)
                continue;
            // The font shrinks one pixel at a time from its size, 16 at construit, and stops at 11
            // even if the text is still too wide.
            while (police.pixelSize() > 11 && QFontMetrics(police).horizontalAdvance(entree.texte) > largeur)
                police.setPixelSize(police.pixelSize() - 1);
            item->setFont(police);
            item->setToolTip(entree.texte);
        }
    }
    // The current row is set only when it differs from the model's choice. The blocker silences
    // the list's own change signals while it is set.
    if (eRepertoires->currentRow() != m_modele.entreeChoisie()) {
        const QSignalBlocker bloque(eRepertoires);
        eRepertoires->setCurrentRow(m_modele.entreeChoisie());
    }

    // All five buttons take their state from the model on every call, so no action leaves a stale
    // enabled state behind.
    bValider->setEnabled(m_modele.bValiderActif());
    bRemonter->setEnabled(m_modele.bRemonterActif());
    bBilan->setEnabled(m_modele.bBilanActif());
    bNouvelEleve->setEnabled(m_modele.bNouvelEleveActif());
    bExoPerso->setEnabled(m_modele.bExoPersoActif());
}

}  // namespace quill
