// The reader of help documents in rich text: any bytes give a document.

#include "commun.h"

#include "exercices/rtf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray entree = quill::fuzz::octets(data, size);
    const quill::rtf::Document document = quill::rtf::lit(entree);
    (void)document.texte();
    (void)quill::rtf::versHtml(document);
    (void)quill::rtf::documentHtml(entree);
    return 0;
}
