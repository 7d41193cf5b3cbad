// Field lists and name comparison.
#include "platform/gis/gis_fields.h"

#include <algorithm>

#include "platform/gis/host_error.h"
#include "platform/sys/text_case.h"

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

}  // namespace

std::shared_ptr<host::Field> GisFields::field(int32_t index) {
    if (index < 0 || index >= fieldCount())
        throw hostError(hosterr::OutOfRange, "There is no attribute at position " + std::to_string(index));
    return std::make_shared<GisField>(m_fields[static_cast<std::size_t>(index)]);
}

int32_t findFieldIn(const std::vector<FieldInfo>& fields, const std::string& name) {
    int32_t found = -1;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].name == name)
            return static_cast<int32_t>(i);
        if (sys::sameIgnoringCase(fields[i].name, name))
            found = found == -1 ? static_cast<int32_t>(i) : -2;
    }
    return found < 0 ? -1 : found;
}

bool nameTaken(const std::vector<FieldInfo>& fields, const std::string& name) {
    return std::any_of(fields.begin(), fields.end(),
                       [&](const FieldInfo& f) { return sys::sameIgnoringCase(f.name, name); });
}

}  // namespace fz::gis
