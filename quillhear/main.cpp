/*
 * Starts Quillhear: lanceProgramme is given the program and a factory that builds its TForm1
 * window from the launch context's state, program, folder and platform.
 */
#include "quillhear/fenetreexercice.h"
#include "ui/lancement.h"

using namespace quill;

int main(int argc, char **argv)
{
    return lanceProgramme(argc, argv, {Programme::quillhear(), [](const DescriptionProgramme::Contexte &c) {
                                           return std::make_unique<TForm1>(c.etat, c.programme, c.dossierProgramme,
                                                                           c.plateforme);
                                       }});
}
