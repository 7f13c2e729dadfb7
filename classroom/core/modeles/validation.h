#pragma once

#include "classe/session.h"
#include "plateforme/plateforme.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// Quillcopy's validation window TfValidation and bulk-add window TfAjoutItems
// without their widgets.
//
// The validation text, which the teacher edits by hand, is built from the
// pupils' proposals and read back into them:
//
//   == Items à ajouter pour toute la sélection ==     (optional, typed at the top)
//   an item for every pupil shown
//   ============================== Groupe CM1==============================
//   == Hugo==============================
//   an item proposed by Hugo
//
// What is read back is checked before anything is written: a group or pupil
// name that could lead outside the folders, a pupil unknown in the group, a
// header out of place are refused with a French message and nothing is
// written for their block; the proposals shown are merged with what the
// pupil added meanwhile (exercicesperso.h).
namespace quill::validation {

inline const QString kTousLesGroupes = QStringLiteral("Tous les groupes");
inline const QString kSeparateur = QStringLiteral("==============================");  // 30 "="
inline const QString kPrefixeGroupe = QStringLiteral("============================== Groupe ");
inline const QString kPrefixeCommuns = QStringLiteral("== Items à ajouter pour toute la sélec");
inline const QString kEnteteCommuns = QStringLiteral("== Items à ajouter pour toute la sélection ==");
inline const QString kPasDItems = QStringLiteral("Il n'y a pas d'items à valider !");

QString EnteteGroupe(const QString &groupe);  // "============================== Groupe CM1============================== "
QString EnteteEleve(const QString &eleve);    // "== Hugo=============================="

// The pupil's block as read back.
struct Bloc {
    QString groupe;
    QString eleve;
    QStringList items;  // non-empty lines, in order
};

// The validation text read back.
struct Lecture {
    QStringList communs;        // the common items, for every pupil of the text
    QList<Bloc> blocs;          // one per pupil; repeated headers merged
    QStringList avertissements; // lines refused or left out, in French
};

// Reads the text back (pure). Names are checked for their form only.
Lecture LitTexteValidation(const QString &texte);

// Whether bValider may be used: some line does not begin with "==" (an empty
// line counts).
bool ValidationPossible(const QString &texte);

class ModeleValidation
{
public:
    ModeleValidation(const EtatSession &etat, Messages &messages);

    // ---- The window's events
    void FormActivate();
    void FormDeactivate() { EnregistreValidation(false); }
    void cChoixGroupeChange(int index);
    void bValiderClick();

    // ---- The text the window shows and the teacher edits
    const QString &texte() const { return m_texte; }
    void metTexte(const QString &texte) { m_texte = texte; }
    // Grows each time the model replaces the text.
    int revision() const { return m_revision; }

    const QStringList &groupes() const { return m_groupes; }
    int groupeChoisi() const { return m_groupe; }
    bool bValiderActif() const { return ValidationPossible(m_texte); }

    // Writes the text back: to the proposals (false), or to the personal
    // exercises (true). Then the text is emptied and the personal exercises
    // cleaned. The messages of what was refused are shown once, at the end.
    void EnregistreValidation(bool valider);

private:
    void AfficheGroupeAValider(const QString &groupe);
    void remplaceTexte(const QString &texte);
    static QString cle(const QString &groupe, const QString &eleve);
    // Empty when the pupil may receive items; else why not.
    QString controleEleve(const Bloc &bloc, bool valider) const;

    const EtatSession &m_etat;
    Messages &m_messages;
    QString m_texte;
    int m_revision = 0;
    QStringList m_groupes;
    int m_groupe = -1;
    // The proposals shown, by pupil: what the teacher's text replaces.
    QHash<QString, QStringList> m_montrees;
};

class ModeleAjoutItems
{
public:
    ModeleAjoutItems(const EtatSession &etat, Messages &messages);

    void FormActivate();  // fills the group list, the first entry chosen
    void cChoixGroupeChange(int index);
    // Adds the items of `texte` to the chosen group or every group; true when
    // every pupil got them (the window then empties its text).
    bool bValiderClick(const QString &texte);

    const QStringList &groupes() const { return m_groupes; }
    int groupeChoisi() const { return m_groupe; }

private:
    const EtatSession &m_etat;
    Messages &m_messages;
    QStringList m_groupes;
    int m_groupe = -1;
};

}  // namespace quill::validation
