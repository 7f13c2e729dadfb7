#include "ui/image.h"

#include <QPixmap>

namespace quill {

Image::Image(const QString &fichier, QWidget *parent) : QLabel(parent)
{
    setScaledContents(true);  // smooth scaling, when the place differs from the picture
    setPixmap(QPixmap(fichier));
}

}  // namespace quill
