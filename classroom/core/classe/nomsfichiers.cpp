#include "classe/nomsfichiers.h"

#include <array>
#include <utility>

namespace quill {

QString DecodeNomFichier(const QString &name, DecodageNoms table)
{
    static const std::array<std::pair<const char16_t *, const char16_t *>, 14> codes = {{
        {u"#ast#", u"*"}, {u"#eur#", u"€"}, {u"#int#", u"?"}, {u"#sla#", u"/"},
        {u"#ant#", u"\\"}, {u"#2po#", u":"}, {u"#gui#", u"\""}, {u"#inf#", u"<"},
        {u"#sup#", u">"}, {u"#pip#", u"|"}, {u"#liv#", u"£"}, {u"#exc#", u"!"},
        {u"#aro#", u"@"}, {u"#apo#", u"'"},
    }};
    const std::size_t count = table == DecodageNoms::AvecApostrophe ? 14 : 13;
    QString r = name;
    for (std::size_t i = 0; i < count; ++i)
        r.replace(QString::fromUtf16(codes[i].first), QString::fromUtf16(codes[i].second),
                  Qt::CaseSensitive);
    return r;
}

}  // namespace quill
