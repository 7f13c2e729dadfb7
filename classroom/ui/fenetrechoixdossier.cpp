#include "ui/fenetrechoixdossier.h"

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

namespace quill {

void ListeRepertoires::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit entree();
        return;
    }
    const int avant = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != avant)
        emit selectionClavier(currentRow());
}

void ListeRepertoires::mousePressEvent(QMouseEvent *event)
{
    m_double = false;
    m_ligneAppui = indexAt(event->position().toPoint()).row();
    QListWidget::mousePressEvent(event);
}

void ListeRepertoires::mouseReleaseEvent(QMouseEvent *event)
{
    QListWidget::mouseReleaseEvent(event);
    const int ligne = indexAt(event->position().toPoint()).row();
    const bool clique = !m_double && event->button() == Qt::LeftButton && ligne >= 0 && ligne == m_ligneAppui;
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
    if (event->button() == Qt::LeftButton)
        emit doubleClic(currentRow());
}

namespace {

QPushButton *boutonImage(QWidget *parent, const QString &nom, const QString &image, const QRect &place,
                         const QString &bulle)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(nom);
    b->setGeometry(place);
    b->setIcon(images::icone(image));
    b->setIconSize(place.size() - QSize(4, 4));
    b->setToolTip(bulle);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TForm2::TForm2(EtatSession &etat, const Programme &programme, TableReussites &reussites,
               const QString &dossierProgramme, ServicesChoixDossier services, QWidget *parent)
    : QDialog(parent, apparence::sansBoutons()),
      m_modele(etat, programme, reussites, dossierProgramme, services)
{
    initialiseImages();
    construit();
    dispose();
    m_modele.titreFenetreExercice = [this](const QString &titre) {
        if (parentWidget())
            parentWidget()->window()->setWindowTitle(titre);
    };
    // The editor of the pupil's proposals, built at its first opening.
    m_modele.editePropositions = [this, &etat, messages = &services.messages](const QString &groupe,
                                                                              const QString &eleve) {
        if (!m_propositions)
            m_propositions = new TfPropositions(*messages, this);
        m_propositions->Ouvre(etat.RepertoireExercices, groupe, eleve);
    };
}

void TForm2::construit()
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Choix dossier"));
    setFixedSize(297, 426);
    apparence::fond(this, Qt::white);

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

    bRemonter = boutonImage(this, QStringLiteral("bRemonter"), images::kRemonter, QRect(256, 117, 25, 25),
                            QStringLiteral("Revenir au dossier parent"));

    eRepertoires = new ListeRepertoires(this);
    eRepertoires->setObjectName(QStringLiteral("eRepertoires"));
    eRepertoires->setFont(apparence::policePixels(font(), 16));
    eRepertoires->setGeometry(15, 144, 267, 233);
    eRepertoires->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
    eRepertoires->setUniformItemSizes(true);

    bValider = boutonImage(this, QStringLiteral("bValider"), images::kCommencer, QRect(231, 387, 59, 36),
                           QStringLiteral("Commencer l'exercice"));
    bQuitter = new QPushButton(QStringLiteral("Quitter"), this);
    bQuitter->setObjectName(QStringLiteral("bQuitter"));
    bQuitter->setGeometry(8, 398, 49, 25);
    bQuitter->setToolTip(QStringLiteral("Quitter le logiciel"));
    bQuitter->setAutoDefault(false);
    bSuperviseur = boutonImage(this, QStringLiteral("bSuperviseur"), images::kEnseignant, QRect(103, 398, 25, 25),
                               QStringLiteral("Accéder au module enseignant"));
    bNouvelEleve = boutonImage(this, QStringLiteral("bNouvelEleve"), images::kNouvelEleve, QRect(135, 398, 25, 25),
                               QStringLiteral("Inscrire un nouvel élève"));
    bBilan = boutonImage(this, QStringLiteral("bBilan"), images::kBilan, QRect(168, 398, 25, 25),
                         QStringLiteral("Voir mon bilan"));
    bExoPerso = boutonImage(this, QStringLiteral("bExoPerso"), images::kExoPerso, QRect(198, 374, 25, 25),
                            QStringLiteral("Créer ou modifier mes exercices personnels"));
    // Only the program with personal exercises shows it.
    bExoPerso->setVisible(m_modele.programme().exercicesPersonnels);
    bNouvelEleve->setEnabled(false);
    bBilan->setEnabled(false);

    connect(cChoixGroupe, &QComboBox::activated, this, [this](int index) {
        m_modele.cChoixGroupeChange(index);
        actualise();
    });
    connect(cChoixUtilisateur, &QComboBox::activated, this, [this](int index) {
        m_modele.cChoixUtilisateurChange(index);
        actualise();
    });
    connect(eRepertoires, &ListeRepertoires::clic, this, [this](int ligne) {
        m_modele.eRepertoiresClick(ligne);
        actualise();
    });
    connect(eRepertoires, &ListeRepertoires::doubleClic, this, [this](int ligne) {
        m_modele.eRepertoiresDblClick(ligne);
        actualise();
    });
    connect(eRepertoires, &ListeRepertoires::selectionClavier, this, [this](int ligne) {
        m_modele.eRepertoiresSelection(ligne);
        actualise();
    });
    connect(eRepertoires, &ListeRepertoires::entree, this, [this] {
        if (m_modele.eRepertoiresEntree())
            valide();
        else
            actualise();
    });
    connect(bRemonter, &QPushButton::clicked, this, [this] {
        m_modele.bRemonterClick();
        actualise();
    });
    connect(bValider, &QPushButton::clicked, this, [this] {
        if (m_modele.bValiderClick())
            valide();
        else
            actualise();
    });
    connect(bBilan, &QPushButton::clicked, this, [this] {
        m_modele.bBilanClick();
        actualise();
    });
    connect(bSuperviseur, &QPushButton::clicked, this, [this] {
        m_modele.bSuperviseurClick();
        actualise();
    });
    connect(bNouvelEleve, &QPushButton::clicked, this, [this] {
        m_modele.bNouvelEleveClick();
        actualise();
    });
    connect(bExoPerso, &QPushButton::clicked, this, [this] {
        m_modele.bExoPersoClick();
        actualise();
    });
    connect(bQuitter, &QPushButton::clicked, this, [this] {
        if (m_modele.bQuitterClick())
            done(Quitte);
    });
}

void TForm2::dispose()
{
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
    m_modele.FormShow();
    m_modele.FormActivate();
    actualise();
    eRepertoires->setFocus();
    const int resultat = exec();
    if (resultat == Valide)
        return Issue::Valide;
    if (parentWidget())
        parentWidget()->window()->repaint();
    m_modele.Adieu();
    return Issue::Quitte;
}

void TForm2::valide() { done(Valide); }

void TForm2::reject() {}

void TForm2::actualise()
{
    if (m_revGroupes != m_modele.revisionGroupes()) {
        m_revGroupes = m_modele.revisionGroupes();
        cChoixGroupe->clear();
        cChoixGroupe->addItems(m_modele.groupes());
    }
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
        for (const ModeleChoixDossier::Entree &entree : m_modele.entrees()) {
            auto *item = new QListWidgetItem(entree.texte, eRepertoires);
            item->setSizeHint(hauteur);
        }
    }
    if (eRepertoires->currentRow() != m_modele.entreeChoisie()) {
        const QSignalBlocker bloque(eRepertoires);
        eRepertoires->setCurrentRow(m_modele.entreeChoisie());
    }

    bValider->setEnabled(m_modele.bValiderActif());
    bRemonter->setEnabled(m_modele.bRemonterActif());
    bBilan->setEnabled(m_modele.bBilanActif());
    bNouvelEleve->setEnabled(m_modele.bNouvelEleveActif());
    bExoPerso->setEnabled(m_modele.bExoPersoActif());
}

}  // namespace quill
