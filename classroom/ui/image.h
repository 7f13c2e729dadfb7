#pragma once

#include <QLabel>

namespace quill {

// A picture of the suite's resource shown at the control's size. The
// pictures are drawn at build time at their own size and at twice it ("@2x",
// taken on screens that count two pixels a point).
class Image : public QLabel
{
    Q_OBJECT
public:
    explicit Image(const QString &fichier, QWidget *parent = nullptr);
};

}  // namespace quill
