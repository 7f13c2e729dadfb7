#pragma once

#include "storage.h"

#include <QString>

namespace quill {

// Which configuration keys a program reads and writes.
enum class JeuDeCles { Standard, Quillhear };

// Everything that tells the three classroom programs apart. Shared code reads
// these values; it never tests a program's name.
struct Programme {
    QString nom;                  // "quillthink": executable, configuration, help page
    QString titre;                // application title and window caption
    QString abreviation;          // QTK, QCY, QHR: in folder and file names
    JeuDeCles cles = JeuDeCles::Standard;
    DecodageNoms decodage = DecodageNoms::Standard;
    QString adresseBanqueExercices;

    bool exercicesPersonnels = false;  // personal exercises, printing and export
    bool aideExercice = false;         // help document beside an exercise
    bool enregistrementSon = false;    // sound recording from the report window
    bool effaceTestEcritureToujours = false;  // the start-up test file is deleted even when the test failed
    bool doublonEleveExact = false;    // registration: a name is a duplicate only when exactly equal (else A-Z capitals)

    QString fichierIni() const { return nom + QStringLiteral(".ini"); }
    QString fichierTemporaire() const { return nom + QStringLiteral(".tmp"); }
    QString dossierExercices() const { return QStringLiteral("_Exercices_") + abreviation; }
    QString pageAide() const { return QStringLiteral("_Aide/") + nom + QStringLiteral("/index.htm"); }

    static const Programme &quillthink();
    static const Programme &quillcopy();
    static const Programme &quillhear();
};

// The maker's web site, opened by the logo of every exercise window.
QString AdresseSiteEditeur();

}  // namespace quill
