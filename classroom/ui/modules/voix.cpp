// The module quill_voix: speech through the espeak-ng library.
#include "ui/modules.h"
#include "ui/modules/syntheseespeak.h"

#include <QObject>

namespace quill {

class ModuleVoixEspeak : public QObject, public ModuleVoix
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "fr.quill.ModuleVoix/1")
    Q_INTERFACES(quill::ModuleVoix)

public:
    std::unique_ptr<Synthese> creeSynthese() override { return std::make_unique<SyntheseEspeak>(); }
};

}  // namespace quill

#include "voix.moc"
