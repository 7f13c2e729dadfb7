#include "classe/nomsfichiers.h"

#include <array>
#include <utility>

namespace quill {

QString DecodeNomFichier(const QString &name, DecodageNoms table)
{
    // Every code starts with "#": most names have none and are returned as
    // they are, and the table is built once (a folder of sounds decodes
    // thousands of names).
    if (!name.contains(u'#'))
        return name;
    static const std::array<std::pair<QString, QString>, 14> codes = {{
        {u"#ast#"_qs, u"*"_qs}, {u"#eur#"_qs, u"€"_qs}, {u"#int#"_qs, u"?"_qs}, {u"#sla#"_qs, u"/"_qs},
        {u"#ant#"_qs, u"\\"_qs}, {u"#2po#"_qs, u":"_qs}, {u"#gui#"_qs, u"\""_qs}, {u"#inf#"_qs, u"<"_qs},
        {u"#sup#"_qs, u">"_qs}, {u"#pip#"_qs, u"|"_qs}, {u"#liv#"_qs, u"£"_qs}, {u"#exc#"_qs, u"!"_qs},
        {u"#aro#"_qs, u"@"_qs}, {u"#apo#"_qs, u"'"_qs},
    }};
    const std::size_t count = table == DecodageNoms::AvecApostrophe ? 14 : 13;
    QString r = name;
    for (std::size_t i = 0; i < count; ++i)
        r.replace(codes[i].first, codes[i].second, Qt::CaseSensitive);
    return r;
}

}  // namespace quill
