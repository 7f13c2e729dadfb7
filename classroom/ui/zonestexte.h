#pragma once

#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace quill {

// A text area that takes from the clipboard or a drop only what holds text.
// Qt 6.4 reads the first format of what is pasted without checking that
// there is one, and the clipboard holds none once the program has emptied
// it (as it does when the pupil leaves a model): a Ctrl+V would then end the
// program. Anything without text (nothing, a picture) adds nothing.
template <class Zone>
class ZoneTexteSure : public Zone
{
public:
    using Zone::Zone;

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override
    {
        return source && source->hasText() && Zone::canInsertFromMimeData(source);
    }

    void insertFromMimeData(const QMimeData *source) override
    {
        if (source && source->hasText())
            Zone::insertFromMimeData(source);
    }
};

using ZoneTexteRiche = ZoneTexteSure<QTextEdit>;
using ZoneTexteBrut = ZoneTexteSure<QPlainTextEdit>;

}  // namespace quill
