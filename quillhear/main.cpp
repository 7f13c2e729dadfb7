#include "ui/fenetreprovisoire.h"
#include "ui/lancement.h"

using namespace quill;

int main(int argc, char **argv)
{
    return lanceProgramme(argc, argv,
                          {Programme::quillhear(), [](const DescriptionProgramme::Contexte &c) {
                               return std::make_unique<FenetreProvisoire>(c);
                           }});
}
