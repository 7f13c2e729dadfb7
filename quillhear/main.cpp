#include "ui/lancement.h"

int main(int argc, char **argv)
{
    return quill::lanceProgramme(argc, argv, quill::Programme::quillhear());
}
