#include "classe/nomsfichiers.h"

#include <array>
#include <string_view>
#include <utility>

namespace quill {

QString DecodeNomFichier(const QString &name, DecodageNoms table)
{
    // Every code begins with "#": a name without one is returned as it is,
    // shared, which is the case of nearly every key of a success table.
    if (!name.contains(u'#'))
        return name;
    // The codes are replaced one after the other in this order: where two
    // codes share a "#" ("#eur#ast#"), the earlier row wins.
    static constexpr std::array<std::pair<std::u16string_view, char16_t>, 14> codes = {{
        {u"#ast#", u'*'}, {u"#eur#", u'€'}, {u"#int#", u'?'}, {u"#sla#", u'/'},
        {u"#ant#", u'\\'}, {u"#2po#", u':'}, {u"#gui#", u'"'}, {u"#inf#", u'<'},
        {u"#sup#", u'>'}, {u"#pip#", u'|'}, {u"#liv#", u'£'}, {u"#exc#", u'!'},
        {u"#aro#", u'@'}, {u"#apo#", u'\''},
    }};
    const std::size_t count = table == DecodageNoms::AvecApostrophe ? 14 : 13;
    QString r = name;
    for (std::size_t i = 0; i < count; ++i) {
        const QStringView code(codes[i].first.data(), qsizetype(codes[i].first.size()));
        const QChar character(codes[i].second);
        r.replace(code.data(), code.size(), &character, 1, Qt::CaseSensitive);
    }
    return r;
}

}  // namespace quill
