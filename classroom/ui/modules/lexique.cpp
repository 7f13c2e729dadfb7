// The module quill_lexique: the French dictionary through libhunspell.
#include "ui/modules.h"
#include "ui/modules/lexiquehunspell.h"

#include <QObject>

namespace quill {

class ModuleLexiqueHunspell : public QObject, public ModuleLexique
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "fr.quill.ModuleLexique/1")
    Q_INTERFACES(quill::ModuleLexique)

public:
    std::unique_ptr<Lexique> creeLexique() override { return std::make_unique<LexiqueHunspell>(); }
};

}  // namespace quill

#include "lexique.moc"
