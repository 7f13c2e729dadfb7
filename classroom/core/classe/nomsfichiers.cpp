#include "classe/nomsfichiers.h"

#include <array>
#include <string_view>
#include <utility>

namespace quill {
namespace {

struct Code {
    std::u16string_view code;
    char16_t caractere;
    bool encode;  // written as its code by EncodeNomFichier
};

// The codes are replaced one after the other in this order: where two codes
// share a "#" ("#eur#ast#"), the earlier row wins. The last row is
// Quillhear's.
constexpr std::array<Code, 14> kCodes = {{
    {u"#ast#", u'*', true}, {u"#eur#", u'€', false}, {u"#int#", u'?', true}, {u"#sla#", u'/', true},
    {u"#ant#", u'\\', true}, {u"#2po#", u':', true}, {u"#gui#", u'"', true}, {u"#inf#", u'<', true},
    {u"#sup#", u'>', true}, {u"#pip#", u'|', true}, {u"#liv#", u'£', true}, {u"#exc#", u'!', false},
    {u"#aro#", u'@', false}, {u"#apo#", u'\'', true},
}};

std::size_t nombreDeCodes(DecodageNoms table) { return table == DecodageNoms::AvecApostrophe ? 14 : 13; }

}  // namespace

QString DecodeNomFichier(const QString &name, DecodageNoms table)
{
    // Every code begins with "#": a name without one is returned as it is,
    // shared, which is the case of nearly every key of a success table.
    if (!name.contains(u'#'))
        return name;
    QString r = name;
    for (std::size_t i = 0; i < nombreDeCodes(table); ++i) {
        const QStringView code(kCodes[i].code.data(), qsizetype(kCodes[i].code.size()));
        const QChar character(kCodes[i].caractere);
        r.replace(code.data(), code.size(), &character, 1, Qt::CaseSensitive);
    }
    return r;
}

QString EncodeNomFichier(const QString &text, DecodageNoms table)
{
    QString r;
    r.reserve(text.size());
    const std::size_t n = nombreDeCodes(table);
    for (const QChar c : text) {
        bool code = false;
        for (std::size_t i = 0; i < n && !code; ++i) {
            if (kCodes[i].encode && c == QChar(kCodes[i].caractere)) {
                r += QStringView(kCodes[i].code.data(), qsizetype(kCodes[i].code.size()));
                code = true;
            }
        }
        if (!code)
            r += c;
    }
    return r;
}

}  // namespace quill
