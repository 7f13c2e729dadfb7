/*
 * Starts Quillthink by giving lanceProgramme the program description and two factories. One builds
 * the exercise window TForm1 from the launch context; the other builds the help window TformAide.
 */
#include "quillthink/fenetreaide.h"
#include "quillthink/fenetreexercice.h"
#include "ui/lancement.h"

using namespace quill;

int main(int argc, char **argv)
{
    return lanceProgramme(
        argc, argv,
        {Programme::quillthink(),
         [](const DescriptionProgramme::Contexte &c) {
             return std::make_unique<TForm1>(c.etat, c.programme, c.dossierProgramme, c.plateforme);
         },
         [](const EtatSession &etat, QWidget *parent) { return std::make_unique<TformAide>(etat, parent); }});
}
