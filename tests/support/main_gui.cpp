#ifdef QUILL_DOSSIER_MODULES
#include "ui/modules.h"
#endif

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
#ifdef QUILL_DOSSIER_MODULES
    // The modules the windows load at their first use, as built.
    quill::modules::fixeDossier(QStringLiteral(QUILL_DOSSIER_MODULES));
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
