#include "kestrum_common/localizations/locale.h"

#include <QStringList>

namespace kestrum::common {

namespace {

struct Replacement
{
    const char *deprecated;
    const char *preferred;
};

// Deprecated language subtags with a preferred value in the IANA Language Subtag Registry.
constexpr Replacement kLanguageReplacements[] = {
    {"in", "id"},   {"iw", "he"},   {"ji", "yi"},   {"jw", "jv"},   {"mo", "ro"},   {"aam", "aas"},
    {"adp", "dz"},  {"aue", "ktz"}, {"ayx", "nun"}, {"bgm", "bcg"}, {"bjd", "drl"}, {"ccq", "rki"},
    {"cjr", "mom"}, {"cka", "cmr"}, {"cmk", "xch"}, {"coy", "pij"}, {"cqu", "quh"}, {"drh", "khk"},
    {"drw", "prs"}, {"gav", "dev"}, {"gfx", "vaj"}, {"ggn", "gvr"}, {"gti", "nyc"}, {"guv", "duz"},
    {"hrr", "jal"}, {"ibi", "opa"}, {"ilw", "gal"}, {"jeg", "oyb"}, {"kgc", "tdf"}, {"kgh", "kml"},
    {"koj", "kwv"}, {"krm", "bmf"}, {"ktr", "dtp"}, {"kvs", "gdj"}, {"kwq", "yam"}, {"kxe", "tvd"},
    {"kzj", "dtp"}, {"kzt", "dtp"}, {"lii", "raq"}, {"lmm", "rmx"}, {"meg", "cir"}, {"mst", "mry"},
    {"mwj", "vaj"}, {"myt", "mry"}, {"nad", "xny"}, {"ncp", "kdz"}, {"nnx", "ngv"}, {"nts", "pij"},
    {"oun", "vaj"}, {"pcr", "adx"}, {"pmc", "huw"}, {"pmu", "phr"}, {"ppa", "bfy"}, {"ppr", "lcq"},
    {"pry", "prt"}, {"puz", "pub"}, {"sca", "hle"}, {"skk", "oyb"}, {"tdu", "dtp"}, {"thc", "tpo"},
    {"thx", "oyb"}, {"tie", "ras"}, {"tkk", "twm"}, {"tlw", "weo"}, {"tmp", "tyj"}, {"tne", "kak"},
    {"tnf", "prs"}, {"tsf", "taj"}, {"uok", "ema"}, {"xba", "cax"}, {"xia", "acn"}, {"xkh", "waw"},
    {"xsj", "suj"}, {"ybd", "rki"}, {"yma", "lrr"}, {"ymt", "mtm"}, {"yos", "zom"}, {"yuu", "yug"},
};

// Deprecated region subtags with a preferred value.
constexpr Replacement kCountryReplacements[] = {
    {"BU", "MM"}, {"DD", "DE"}, {"FX", "FR"}, {"TP", "TL"}, {"YD", "YE"}, {"ZR", "CD"},
};

template <size_t N> QString replace(const Replacement (&table)[N], const QString &code)
{
    for (const Replacement &entry : table) {
        if (code == QLatin1String(entry.deprecated))
            return QString::fromLatin1(entry.preferred);
    }
    return code;
}

} // namespace

QString canonicalLanguageCode(const QString &code)
{
    return replace(kLanguageReplacements, code);
}

QString canonicalCountryCode(const QString &code)
{
    return replace(kCountryReplacements, code);
}

QString Locale::canonicalLanguageCode() const
{
    return common::canonicalLanguageCode(languageCode);
}

std::optional<QString> Locale::canonicalCountryCode() const
{
    if (!countryCode)
        return std::nullopt;
    return common::canonicalCountryCode(*countryCode);
}

QString Locale::toString() const
{
    QStringList parts{canonicalLanguageCode()};
    if (scriptCode && !scriptCode->isEmpty())
        parts.append(*scriptCode);
    const auto country = canonicalCountryCode();
    if (country && !country->isEmpty())
        parts.append(*country);
    return parts.join(QLatin1Char('_'));
}

bool Locale::operator==(const Locale &other) const
{
    return canonicalLanguageCode() == other.canonicalLanguageCode() &&
           scriptCode == other.scriptCode && canonicalCountryCode() == other.canonicalCountryCode();
}

} // namespace kestrum::common
