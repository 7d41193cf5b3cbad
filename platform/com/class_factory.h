// Creatable classes handed out by programmatic identifier ("Library.Class"), as a host asks a
// component for them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/com/unknown.h"

namespace fz::com {

class ClassFactory {
  public:
    using Create = std::function<std::shared_ptr<Unknown>()>;

    // A second class under the same identifier is a programming error (std::logic_error).
    void add(std::string progId, Create create);
    // A new object of the class, or nullptr when no class has that identifier (compared exactly).
    std::shared_ptr<Unknown> create(std::string_view progId) const;

  private:
    std::map<std::string, Create, std::less<>> m_classes;
};

}  // namespace fz::com
