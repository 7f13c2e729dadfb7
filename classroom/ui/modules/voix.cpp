// The module quill_voix: speech and the pronunciation of words through the
// espeak-ng library.
#include "ui/modules.h"
#include "ui/modules/syntheseespeak.h"

#include <QObject>

namespace quill {

class ModuleVoixEspeak : public QObject, public ModuleVoix
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "fr.quill.ModuleVoix/2")
    Q_INTERFACES(quill::ModuleVoix)

public:
    std::unique_ptr<Synthese> creeSynthese() override { return std::make_unique<SyntheseEspeak>(); }
    std::unique_ptr<Prononciation> creePrononciation() override
    {
        auto p = std::make_unique<PrononciationEspeak>();
        if (!p->disponible())
            return nullptr;
        return p;
    }
};

}  // namespace quill

#include "voix.moc"
