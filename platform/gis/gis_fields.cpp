// Field lists and name comparison.
#include "platform/gis/gis_fields.h"

#include <locale.h>
#include <clocale>
#include <cwctype>

#include "platform/gis/host_error.h"

namespace fz::gis {

namespace {

class GisField final : public host::Field {
  public:
    explicit GisField(FieldInfo info) : m_info(std::move(info)) {}
    std::string name() override { return m_info.name; }
    std::string aliasName() override { return m_info.alias; }
    int16_t type() override { return m_info.type; }

  private:
    FieldInfo m_info;
};

// Decodes one UTF-8 character at text[i], advancing i; a broken byte stands for itself.
char32_t nextChar(const std::string& text, std::size_t& i) {
    const auto c = static_cast<unsigned char>(text[i++]);
    const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra == 0 || i + extra > text.size())
        return c;
    char32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k)
        cp = cp << 6 | (static_cast<unsigned char>(text[i++]) & 0x3F);
    return cp;
}

char32_t fold(char32_t c) {
    // Accented letters fold too, so that "DENSITÉ" and "densité" are one name.
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + 32 : c;
    return utf8 ? static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), utf8)) : c;
}

}  // namespace

std::shared_ptr<host::Field> GisFields::field(int32_t index) {
    if (index < 0 || index >= fieldCount())
        throw hostError(hosterr::OutOfRange, "There is no attribute at position " + std::to_string(index));
    return std::make_shared<GisField>(m_fields[static_cast<std::size_t>(index)]);
}

bool sameFieldName(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size())
        if (fold(nextChar(a, i)) != fold(nextChar(b, j)))
            return false;
    return i == a.size() && j == b.size();
}

int32_t findFieldIn(const std::vector<FieldInfo>& fields, const std::string& name) {
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (sameFieldName(fields[i].name, name))
            return static_cast<int32_t>(i);
    return -1;
}

}  // namespace fz::gis
