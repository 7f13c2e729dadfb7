#include "ui/image.h"

#include "ui/images.h"

#include <QPixmap>
#include <QtPlugin>

// The reader of the pictures' raw format (ui/imagesbrutes.cpp), a static
// image plugin of this library.
Q_IMPORT_PLUGIN(ExtensionImagesBrutes)

void initialiseImages()
{
    static const bool fait = [] {
        Q_INIT_RESOURCE(images);
        Q_INIT_RESOURCE(images2x);
        return true;
    }();
    (void)fait;
}

namespace quill {

Image::Image(const QString &fichier, QWidget *parent) : QLabel(parent)
{
    setScaledContents(true);  // smooth scaling, when the place differs from the picture
    setPixmap(QPixmap(fichier));
}

}  // namespace quill
