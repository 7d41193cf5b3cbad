// The attribute list of a table as the host gives it: name, alias and type code of each field.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/host_interfaces.h"

namespace fz::gis {

struct FieldInfo {
    std::string name;
    std::string alias;
    int16_t type = host::fieldtype::String;
};

class GisFields final : public host::Fields {
  public:
    explicit GisFields(std::vector<FieldInfo> fields) : m_fields(std::move(fields)) {}
    int32_t fieldCount() override { return static_cast<int32_t>(m_fields.size()); }
    // A position outside 0 .. count - 1 is a host error.
    std::shared_ptr<host::Field> field(int32_t index) override;

  private:
    std::vector<FieldInfo> m_fields;
};

// Attribute names compare as dBase names do: without regard to case.
bool sameFieldName(const std::string& a, const std::string& b);

// Position of name in fields, or -1.
int32_t findFieldIn(const std::vector<FieldInfo>& fields, const std::string& name);

}  // namespace fz::gis
